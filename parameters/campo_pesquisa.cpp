/*
 * Runs one code field of the parameters editor as its definition says: BotaoClick searches and
 * writes the choice into the row, then Saida looks the code up and brings its description. The
 * user's leaving the edit ends in the same Saida, so a code is treated alike however it arrived.
 * Saida picks an exit routine by definicao_.saida. The exits read the code from the editor's
 * MainTable and write the description, and for some the stored key, back to that row; K4 writes
 * the label only. A refusal may end in Abort, so code placed after an exit must not count on
 * running.
 */
#include "parameters/campo_pesquisa.h"

#include "core/dialogs/tf_pesquisa_global.h"
#include "core/dialogs/tf_pesquisa_global5.h"
#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "parameters/tf_parametros_materiais.h"
#include "parameters/tf_parametros_materiais_detalhe.h"
#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_text.h"
#include "platform/ui/search_key.h"

#include <QAbstractButton>
#include <QScopeGuard>
#include <QToolButton>

#include <memory>

using namespace vex::platform;

namespace {

// The fallback for K3, used when the definition brings no mensagem of its own.
const QString MensagemTipoInexistente =
    QStringLiteral("É necessário informar um tipo de movimentação!");
const QString MensagemAutoTexto =
    QStringLiteral("ATENÇÃO! Auto Texto não localizado. Por favor verifique.");
const QString MensagemAgenteInativo = QStringLiteral(
    "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");

} // namespace

// The definition is copied, but its texts are plain pointers, so they must outlive this object;
// string literals do. The editor is the Qt parent and deletes this object with itself. The column
// must have a DBEdit and a search button on the form, because both are used below without a null
// check.
CampoPesquisa::CampoPesquisa(TF_Parametros_Materiais_Detalhe &editor,
                             const DefinicaoPesquisa &definicao)
    : QObject(&editor), editor_(editor), definicao_(definicao)
{
    const QString coluna = QString::fromLatin1(definicao.coluna);
    edicao_ = nullptr;
    // A column may be shown by several controls; the last DBEdit among them becomes the edit
    // served here.
    for (QWidget *controle : editor.ControlesDaColuna(coluna)) {
        if (auto *edicao = dynamic_cast<DBEdit *>(controle))
            edicao_ = edicao;
    }
    botao_ = editor.BotaoDaColuna(coluna);
    Connect(botao_, &QAbstractButton::clicked, this, &CampoPesquisa::BotaoClick);
    edicao_->OnExit = [this](QObject *) { Saida(); };
    if (definicao.f3) {
        // A locked field is not searched into.
        OnSearchKey(edicao_, [this] {
            if (botao_->isEnabled() && !edicao_->isReadOnly())
                BotaoClick();
        });
    }
}

Field *CampoPesquisa::Campo(const char *coluna) const
{
    return editor_.MainTable->FieldByName(QString::fromLatin1(coluna));
}

// Linha and Escolhida both read the row's CODIGO_EMPRESA, while Sessao takes the company of the
// session. Nenhuma gives an empty text, so a definition that uses %EMPRESA% must also name a
// company, or its SQL is left with a gap.
QString CampoPesquisa::Empresa() const
{
    // A number from the data, never typed text.
    Variant codigo;
    switch (definicao_.empresa) {
    case EmpresaPesquisa::Nenhuma:
        return QString();
    case EmpresaPesquisa::Linha:
    case EmpresaPesquisa::Escolhida:
        codigo = editor_.MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
        break;
    case EmpresaPesquisa::Sessao:
        codigo = EmpresaAtual();
        break;
    }
    return QString::number(codigo.AsInteger());
}

// The company goes into the statement as text, not as a bound parameter: with company 3,
// "CODIGO_EMPRESA = %EMPRESA%" becomes "CODIGO_EMPRESA = 3". Every occurrence is replaced.
QString CampoPesquisa::ComEmpresa(const char *texto) const
{
    QString resultado = QString::fromUtf8(texto);
    resultado.replace(QStringLiteral("%EMPRESA%"), Empresa());
    return resultado;
}

bool CampoPesquisa::Editando() const
{
    const DataSetState estado = editor_.MainTable->State();
    return estado == dsEdit || estado == dsInsert;
}

void CampoPesquisa::BotaoClick()
{
    // The handler can also be called from code, where Qt's own blocking of clicks on a disabled
    // button does not apply, so the guard is checked here.
    if (definicao_.guarda == GuardaPesquisa::Botao && !botao_->isEnabled())
        return;
    if (definicao_.guarda == GuardaPesquisa::Edicao && !edicao_->isEnabled())
        return;
    if (edicao_->isEnabled() && edicao_->isVisible())
        edicao_->setFocus();
    const QString sql =
        definicao_.sqlProprio ? definicao_.sqlProprio(*this) : ComEmpresa(definicao_.sql);
    Variant escolhido;
    // The two search dialogs are shared globals. The older one is closed and given its statement,
    // result column and word search before it opens; the newer one takes everything as arguments.
    if (definicao_.pesquisaPalavra) {
        F_PesquisaGlobal->Query->Close();
        F_PesquisaGlobal->Query->SQL.SetText(sql);
        F_PesquisaGlobal->ResultField = definicao_.retorno;
        F_PesquisaGlobal->WordSearch = true;
        escolhido = F_PesquisaGlobal->Open();
    } else {
        escolhido = F_PesquisaGlobal5->Open(sql, definicao_.retorno, definicao_.campo,
                                            definicao_.operador, pgWordSearch, QString());
    }
    // A null result means nothing was chosen. Leaving here, before Edit, keeps a cancelled search
    // from putting the row into edit.
    if (escolhido.IsNull())
        return;
    if (!Editando())
        editor_.MainTable->Edit();
    if (definicao_.gravacaoPropria) {
        definicao_.gravacaoPropria(*this, escolhido);
    } else {
        Field *campo = Campo(definicao_.coluna);
        // Numero turns the choice into an integer and Texto into a string; ComoRetornado keeps the
        // type the dialog gave.
        switch (definicao_.gravacao) {
        case GravacaoPesquisa::Numero:
            campo->SetValue(Variant(escolhido.AsInteger()));
            break;
        case GravacaoPesquisa::Texto:
            campo->SetAsString(escolhido.AsString());
            break;
        case GravacaoPesquisa::ComoRetornado:
            campo->SetValue(escolhido);
            break;
        }
    }
    // The exit is run by hand so that the description follows the new code at once, without
    // waiting for the focus to leave the edit.
    if (!definicao_.semValidarObjetoCusto) {
        Saida();
        return;
    }
    // The flag belongs to the editor and is shared by all its lookups, so it may stay off only
    // during this one exit. It ends as true whatever it was before.
    editor_.ValidaObjetoCustoDaContaContabil = false;
    // On again whatever the exit does, an abort included.
    const auto religa = qScopeGuard([this] { editor_.ValidaObjetoCustoDaContaContabil = true; });
    Saida();
}

// K1 and K1Chave share a routine that tells them apart by the same definition value. A definition
// with Propria must set saidaPropria, since calling an empty std::function throws.
void CampoPesquisa::Saida()
{
    switch (definicao_.saida) {
    case SaidaPesquisa::K1:
    case SaidaPesquisa::K1Chave:
        SaidaK1();
        break;
    case SaidaPesquisa::K2:
        SaidaK2();
        break;
    case SaidaPesquisa::K3:
        SaidaK3();
        break;
    case SaidaPesquisa::K4:
        SaidaK4();
        break;
    case SaidaPesquisa::Layout:
        SaidaLayout();
        break;
    case SaidaPesquisa::Propria:
        definicao_.saidaPropria(*this);
        break;
    }
}

// The description column is not named in the definition; it is the DataField of the label tied to
// the code's column. That label must exist here, whereas LimpaDescricao accepts a column without
// one.
Field *CampoPesquisa::CampoDescricao() const
{
    DBText *rotulo = editor_.DescricaoDaColuna(QString::fromLatin1(definicao_.coluna));
    return Campo(rotulo->DataField().toLatin1().constData());
}

void CampoPesquisa::VoltaFoco()
{
    if (edicao_->isEnabled() && edicao_->isVisible())
        edicao_->setFocus();
}

// Clears the stored key along with the description, so that a refused code does not leave the key
// of the previous one in the row.
void CampoPesquisa::LimpaDescricao()
{
    if (DBText *descricao = editor_.DescricaoDaColuna(QString::fromLatin1(definicao_.coluna)))
        Campo(descricao->DataField().toLatin1().constData())->Clear();
    if (definicao_.colunaChave)
        Campo(definicao_.colunaChave)->Clear();
}

// The order matters: the row is cleared before the message, the focus goes back after it, and
// Abort comes last. With aborta off this returns normally, which is why the callers return right
// after it.
void CampoPesquisa::Recusa(const QString &mensagem, Message tipo)
{
    LimpaDescricao();
    Dialogs().MessageDlg(mensagem, tipo, Buttons::Ok);
    if (definicao_.foco && edicao_->isEnabled() && edicao_->isVisible())
        edicao_->setFocus();
    if (definicao_.aborta)
        Abort();
}

void CampoPesquisa::SaidaK1()
{
    const bool comChave = definicao_.saida == SaidaPesquisa::K1Chave;
    if (!definicao_.sempre && !Editando())
        return;
    const Variant codigo = Campo(definicao_.coluna)->Value();
    // An empty code leaves plain K1 without touching the description. K1Chave goes on, so the
    // description and the key are both rewritten from the lookup of the empty code.
    if (codigo.IsNullOrEmpty() && !comChave)
        return;
    const QString condicao = definicao_.condicao ? ComEmpresa(definicao_.condicao) : QString();
    const QString descricao =
        BuscaValor(QString::fromLatin1(definicao_.tabela),
                   QString::fromLatin1(definicao_.campoDescricao),
                   QString::fromLatin1(definicao_.campoCodigo), condicao, codigo)
            .AsString();
    DBText *rotulo = editor_.DescricaoDaColuna(QString::fromLatin1(definicao_.coluna));
    Campo(rotulo->DataField().toLatin1().constData())->SetAsString(descricao);
    if (comChave) {
        Campo(definicao_.colunaChave)
            ->SetValue(BuscaValor(QString::fromLatin1(definicao_.tabela),
                                  QString::fromLatin1(definicao_.campoChave),
                                  QString::fromLatin1(definicao_.campoCodigo), condicao, codigo));
    }
}

void CampoPesquisa::SaidaK2()
{
    if (!definicao_.sempre && !Editando())
        return;
    // Emptiness is judged by the text in the edit, while the lookup below uses the column's value.
    if (edicao_->text().trimmed().isEmpty()) {
        LimpaDescricao();
        return;
    }
    const Variant codigo = Campo(definicao_.coluna)->Value();
    const QString condicao = definicao_.condicao ? ComEmpresa(definicao_.condicao) : QString();
    // The order of this list fixes the indexes read below: position 0 is the description and
    // position 1 the key. A definition that sets campoChave must set colunaChave too.
    QString campos = QString::fromLatin1(definicao_.campoDescricao);
    if (definicao_.campoChave)
        campos += QStringLiteral(", ") + QString::fromLatin1(definicao_.campoChave);
    const std::unique_ptr<Params> achado =
        BuscaValores(QString::fromLatin1(definicao_.tabela), campos,
                     QString::fromLatin1(definicao_.campoCodigo), condicao, codigo);
    if (!achado) {
        Recusa(QString::fromUtf8(definicao_.mensagem), definicao_.tipo);
        return;
    }
    DBText *rotulo = editor_.DescricaoDaColuna(QString::fromLatin1(definicao_.coluna));
    Campo(rotulo->DataField().toLatin1().constData())->SetAsString((*achado)[0].AsString());
    if (definicao_.campoChave)
        Campo(definicao_.colunaChave)->SetAsString((*achado)[1].AsString());
    // The agent's check runs only for a code that was found. The entity's number is read first,
    // then its status, and 0 means inactive. It aborts whatever aborta says.
    if (definicao_.agente) {
        const Variant entidade =
            BuscaValor(QStringLiteral("ORBEQ_FIN.REPRESENTANTE"), QStringLiteral("ID_ENTIDADE"),
                       QStringLiteral("CODIGO_REPRESENTANTE"), QString(), codigo);
        if (EntidadeAtiva(entidade.AsFloat()) == 0) {
            Dialogs().Error(MensagemAgenteInativo);
            Abort();
        }
    }
}

// Unlike K1 and K2, this exit does not consult sempre: it acts only while the row is edited or
// inserted and a code is present.
void CampoPesquisa::SaidaK3()
{
    const Variant codigo = Campo(definicao_.coluna)->Value();
    if (codigo.IsNullOrEmpty() || !Editando())
        return;
    // The outer join keeps a movement type without a species in the result, so it is not reported
    // as nonexistent.
    const std::unique_ptr<Query> tipo = NovaQuerySessao(
        QStringLiteral("SELECT T.CLASSIFICACAO, T.OPERACAO, T.DESCRICAO, E.INCIDE_VALOR_CUSTO,\n"
                       "       E.ATRIBUIR_VALOR_ZERO\n"
                       "  FROM ORBEQ_MAT.TIPO_MOVIMENTACAO T\n"
                       "  LEFT JOIN ORBEQ_MAT.ESPECIE E ON E.CODIGO_ESPECIE = T.CODIGO_ESPECIE\n"
                       " WHERE T.CODIGO_TIPO_MOVIMENTACAO = :CODIGO"));
    tipo->ParamByName(QStringLiteral("CODIGO")).SetValue(Variant(codigo.AsInteger()));
    tipo->Open();
    if (tipo->IsEmpty()) {
        Recusa(definicao_.mensagem ? QString::fromUtf8(definicao_.mensagem)
                                   : MensagemTipoInexistente,
               Message::Error);
        return;
    }
    // Trimmed so that blanks padding the stored value do not spoil the comparison with the
    // definition.
    const auto texto = [&tipo](const char *coluna) {
        return tipo->FieldByName(QString::fromLatin1(coluna))->AsString().trimmed();
    };
    const auto numero = [&tipo](const char *coluna) {
        return tipo->FieldByName(QString::fromLatin1(coluna))->AsInteger();
    };
    // Each restriction left unset passes. With only incide set to 1, a type whose
    // INCIDE_VALOR_CUSTO is 1 is accepted and one with 0 is refused with mensagemDivergente, which
    // is therefore needed as soon as a restriction is set.
    const bool confere =
        (!definicao_.classificacao ||
         texto("CLASSIFICACAO") == QString::fromLatin1(definicao_.classificacao)) &&
        (!definicao_.operacao || texto("OPERACAO") == QString::fromLatin1(definicao_.operacao)) &&
        (definicao_.incide < 0 || numero("INCIDE_VALOR_CUSTO") == definicao_.incide) &&
        (definicao_.atribuiZero < 0 || numero("ATRIBUIR_VALOR_ZERO") == definicao_.atribuiZero);
    if (!confere) {
        Recusa(QString::fromUtf8(definicao_.mensagemDivergente), Message::Error);
        return;
    }
    DBText *rotulo = editor_.DescricaoDaColuna(QString::fromLatin1(definicao_.coluna));
    Campo(rotulo->DataField().toLatin1().constData())
        ->SetValue(tipo->FieldByName(QStringLiteral("DESCRICAO"))->Value());
}

// The name goes into the label's text and no column is written. That is why Recusa is not used: it
// would clear the column behind the label. Its focus and abort steps are repeated here instead.
void CampoPesquisa::SaidaK4()
{
    DBText *rotulo = editor_.DescricaoDaColuna(QString::fromLatin1(definicao_.coluna));
    if (edicao_->text().trimmed().isEmpty()) {
        rotulo->clear();
        return;
    }
    const Variant nome = BuscaValor(
        QStringLiteral("ORBEQ.AUTO_TEXTO"), QStringLiteral("NOME"), QStringLiteral("ID_AUTO_TEXTO"),
        QStringLiteral("ID_PROCESSO_NOTIFICACAO = 2"), Campo(definicao_.coluna)->Value());
    if (nome.IsNull()) {
        rotulo->clear();
        Dialogs().Warning(MensagemAutoTexto);
        if (definicao_.foco && edicao_->isEnabled() && edicao_->isVisible())
            edicao_->setFocus();
        if (definicao_.aborta)
            Abort();
        return;
    }
    rotulo->setText(nome.AsString());
}

// The active check comes first and works on the typed text, in any state of the row. An empty edit
// skips it, and an empty column then leaves the description as it was.
void CampoPesquisa::SaidaLayout()
{
    const QString texto = edicao_->text().trimmed();
    if (!texto.isEmpty() && LayoutExportacaoAtivo(texto.toDouble()) == 0) {
        LimpaDescricao();
        Dialogs().Error(QStringLiteral("O Layout (") + texto +
                        QStringLiteral(") encontra-se inativo! Por favor, verifique! "));
        Abort();
    }
    const Variant codigo = Campo(definicao_.coluna)->Value();
    if (codigo.IsNullOrEmpty())
        return;
    DBText *rotulo = editor_.DescricaoDaColuna(QString::fromLatin1(definicao_.coluna));
    Campo(rotulo->DataField().toLatin1().constData())
        ->SetValue(BuscaValor(QStringLiteral("ORBEQ_VEN.LAYOUT_EXP"), QStringLiteral("DESCRICAO"),
                              QStringLiteral("ID_LAYOUT_EXP"), QString(),
                              Variant(codigo.AsInteger())));
}
