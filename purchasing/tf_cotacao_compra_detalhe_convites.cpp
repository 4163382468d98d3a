// How each participant of the purchase process detail form is asked for prices: printed, by
// e-mail with the request attached, or through the suppliers' portal; the slot's sending type box
// and what its send button, payment conditions button and format box show.
#include "core/notify/tf_notify.h"
#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/connect.h"
#include "platform/ui/dialog_service.h"
#include "purchasing/tf_cotacao_compra.h"
#include "purchasing/tf_cotacao_compra_detalhe.h"

#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>

using namespace vex::platform;

namespace {

// The send button of each sending type, by the box's index.
struct TipoEnvio {
    const char *rotulo;
    const char *dica;
    const char *figura;
    bool condicoes;
    bool formato;
};

// The order is the contract with ItensTipoEnvio: row 0 is Impresso, 1 is E-Mail and 2 is Web.
// ComboPropostaClick indexes this table straight from the box and stops at 2, so a new sending
// type needs its item, its row and that limit changed together.
const TipoEnvio TiposEnvio[] = {
    {"Imprimir Proposta", "Imprimir a Proposta Compra", "document-print", true, false},
    {"Enviar Proposta", "Enviar por E-mail a Proposta Compra", "mail-send", true, true},
    {"Enviar Convite", "Enviar Convite por E-mail da Proposta Compra", "applications-internet",
     false, false},
};

} // namespace

// Any value but zero counts here, while ProcessoWebAtivo wants exactly 1. With 2, for instance,
// the Web item is offered, but links and message templates are still those of a process without
// the portal. No open parameter row means no portal.
bool TF_CotacaoCompraDetalhe::UsaProcessoWeb() const
{
    return Q_Parametros->Active() && !Q_Parametros->IsEmpty() &&
           Q_Parametros->FieldByName(QStringLiteral("UTILIZA_PROCESSO_WEB"))->AsInteger() != 0;
}

// The stricter test, used where the portal has to work and not merely be listed: for the link, the
// template and the reading of a stored W.
bool TF_CotacaoCompraDetalhe::ProcessoWebAtivo() const
{
    return Q_Parametros->Active() && !Q_Parametros->IsEmpty() &&
           Q_Parametros->FieldByName(QStringLiteral("UTILIZA_PROCESSO_WEB"))->AsInteger() == 1;
}

void TF_CotacaoCompraDetalhe::ItensTipoEnvio(int slot)
{
    SlotFornecedor *s = Slot(slot);
    if (!s)
        return;
    // Refilling is not a choice by the user, so the box's signals are held back until the end of
    // the method.
    const QSignalBlocker bloqueio(s->ComboProposta);
    s->ComboProposta->clear();
    s->ComboProposta->addItems({QStringLiteral("Impresso"), QStringLiteral("E-Mail")});
    if (UsaProcessoWeb())
        s->ComboProposta->addItem(QStringLiteral("Web"));
    // Qt selects the first item added to an empty box, which would read as Impresso; -1 leaves the
    // type unchosen until the supplier's row or the user sets it.
    s->ComboProposta->setCurrentIndex(-1);
}

void TF_CotacaoCompraDetalhe::ExibeTipoEnvioFornecedor(int slot)
{
    SlotFornecedor *s = Slot(slot);
    if (!s || !s->Q_Fornecedor->Active() || s->Q_Fornecedor->IsEmpty())
        return;
    const QString tipo =
        s->Q_Fornecedor->FieldByName(QStringLiteral("TIPO_ENVIO_PROPOSTA"))->AsString();
    const bool web = ProcessoWebAtivo();
    int indice = -1;
    if (tipo.startsWith(u'E'))
        indice = 1;
    else if (tipo.startsWith(u'I'))
        indice = 0;
    else if (tipo.startsWith(u'W'))
        indice = web ? 2 : 1;
    // The box has two items when it was filled without the portal, so index 2 must be checked
    // against what it really holds.
    if (indice < 0 || indice >= s->ComboProposta->count())
        return;
    {
        const QSignalBlocker bloqueio(s->ComboProposta);
        s->ComboProposta->setCurrentIndex(indice);
    }
    // QComboBox emits activated for a user's choice, not for setCurrentIndex, so the button is
    // brought into line by hand.
    ComboPropostaClick(slot);
}

// Shows the look of the current type; it sends nothing and stores nothing. It can be called again
// at will, since it depends on the box's index alone.
void TF_CotacaoCompraDetalhe::ComboPropostaClick(int slot)
{
    SlotFornecedor *s = Slot(slot);
    if (!s)
        return;
    const int indice = s->ComboProposta->currentIndex();
    // With nothing chosen the index is -1, which must not reach the table.
    if (indice < 0 || indice > 2)
        return;
    const TipoEnvio &t = TiposEnvio[indice];
    s->btnEnviarProposta->setText(QString::fromUtf8(t.rotulo));
    s->btnEnviarProposta->setToolTip(QString::fromUtf8(t.dica));
    s->btnEnviarProposta->setIcon(QIcon::fromTheme(QString::fromLatin1(t.figura)));
    s->btnCadastroPrazoPagamento->setVisible(t.condicoes);
    s->cmbFormatoAnexo->setVisible(t.formato);
}

void TF_CotacaoCompraDetalhe::LigaConvites(SlotFornecedor &s)
{
    // The handlers keep the slot's number, not the reference, and find the slot anew at each
    // event; ComboPropostaClick returns if it no longer exists.
    const int n = s.n;
    Connect(s.ComboProposta, &QComboBox::activated, this, [this, n] { ComboPropostaClick(n); });
    Connect(s.cmbFormatoAnexo, &QComboBox::activated, this, [this, n] { ComboPropostaClick(n); });
}

// ---------------------------------------------------------------------------------------------
// Inviting by e-mail

namespace {

// The company, the session's buyer and the message templates of quotations.
const char *const SqlDadosEmpresa = R"(
SELECT /*PRG# 7131*/ EMP.FONE FONE_EMPRESA,
       EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,
       CONCAT_WS(' ', EMP.ENDERECO, EMP.NUMERO) ENDERECO_EMPRESA,
       EN.NOME NOME_COMPRADOR,
       EMP.E_MAIL_COMPRADOR,
       PR.LINK_COTACAO_WEB,
       PR.ID_AUTO_TEXTO_COTACAO,
       ATC.ASSUNTO ASSUNTO_AT_COTACAO,
       ATC.MENSAGEM MENSAGEM_AT_COTACAO,
       ATW.ASSUNTO ASSUNTO_AT_PROCESSO_WEB,
       ATW.MENSAGEM MENSAGEM_AT_PROCESSO_WEB
  FROM ORBEQ_MAT.PARAMETRO_MATERIAIS PR
  JOIN ORBEQ_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = PR.CODIGO_EMPRESA
  JOIN ORBEQ_RH.FUNCIONARIO FU ON FU.USERNAME = :username
  JOIN ORBEQ_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = FU.ID_ENTIDADE
  LEFT JOIN ORBEQ.AUTO_TEXTO ATC ON ATC.ID_AUTO_TEXTO = PR.ID_AUTO_TEXTO_COTACAO
  LEFT JOIN ORBEQ.AUTO_TEXTO ATO ON ATO.ID_AUTO_TEXTO = PR.ID_AUTO_TEXTO_ORDEM_COMPRA
  LEFT JOIN ORBEQ.AUTO_TEXTO ATW ON ATW.ID_AUTO_TEXTO = PR.ID_AUTO_TEXTO_PROCESSO_WEB
 WHERE PR.CODIGO_EMPRESA = :CODIGO_EMPRESA
)";

const QString MensagemSemFornecedor =
    QStringLiteral("ATENÇÃO: Não existe(m) Fornecedor(es) Selecionado(s).");
const QString MensagemErroPortal =
    QStringLiteral("Erro ao comunicar com o servidor referente ao Processo WEB!");

} // namespace

// Created at the first use and owned by the form, then closed and bound again on each call, so the
// row follows the process's present company and user. The inner joins leave no row if the user has
// no employee record or the company no parameters, which is why the readers test IsEmpty; a
// missing template still leaves the row.
void TF_CotacaoCompraDetalhe::AbreDadosEmpresa()
{
    if (!Q_Dados_Empresa) {
        Q_Dados_Empresa = new Query(this);
        Q_Dados_Empresa->setObjectName(QStringLiteral("Q_Dados_Empresa"));
        Q_Dados_Empresa->SetDatabaseName(QString::fromLatin1(NomeSessaoBiblioteca));
        Q_Dados_Empresa->SQL.SetText(QString::fromUtf8(SqlDadosEmpresa));
    }
    Q_Dados_Empresa->Close();
    Q_Dados_Empresa->ParamByName(QStringLiteral("username")).SetValue(Variant(UsuarioAtual()));
    Q_Dados_Empresa->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .SetValue(Processo("CODIGO_EMPRESA"));
    Q_Dados_Empresa->Open();
}

// Gives a participant's own portal link when the portal is active and the slot is set to Web;
// otherwise the general link of the parameters, or an empty text when there is no company row.
// AbreDadosEmpresa must have run before.
QString TF_CotacaoCompraDetalhe::LinkCotacao(SlotFornecedor &s)
{
    const bool web = ProcessoWebAtivo();
    if (web && s.ComboProposta->currentIndex() == 2) {
        auto *lista = qobject_cast<TF_CotacaoCompra *>(parentWidget());
        if (!lista)
            return QString();
        // The call leaves its result in the list form's URLcriptografado, which is therefore read
        // right after it, before another participant's call replaces it.
        lista->LinkCotacaoWebFornecedor(
            s.Q_Fornecedor->FieldByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR"))
                ->AsString());
        // A link without the portal's token leads to no quotation.
        if (lista->URLcriptografado.size() <= 2) {
            // A result of up to two characters counts as a failed call. Abort stops the sending
            // before the notification window opens, as that waits for the whole list.
            Dialogs().Error(MensagemErroPortal);
            Abort();
        }
        return lista->URLcriptografado;
    }
    return Q_Dados_Empresa && Q_Dados_Empresa->Active() && !Q_Dados_Empresa->IsEmpty()
               ? Q_Dados_Empresa->FieldByName(QStringLiteral("LINK_COTACAO_WEB"))->AsString()
               : QString();
}

void TF_CotacaoCompraDetalhe::TagsParticipante(SlotFornecedor &s, TEntidade &e)
{
    // Without a company row each tag still gets an empty text, so it is registered all the same.
    const auto dado = [this](const char *campo) {
        return Q_Dados_Empresa && Q_Dados_Empresa->Active() && !Q_Dados_Empresa->IsEmpty()
                   ? Q_Dados_Empresa->FieldByName(QString::fromLatin1(campo))->Value()
                   : Variant(QString());
    };
    e.adicionarTag(QStringLiteral("<NUMERO_PROCESSO>"), Processo("PROCESSO_COMPRA"));
    e.adicionarTag(QStringLiteral("<NUMERO_ORDEM_COMPRA>"), Processo("ORDEM_COMPRA"));
    e.adicionarTag(QStringLiteral("<NOME_COMPRADOR>"), dado("NOME_COMPRADOR"));
    e.adicionarTag(QStringLiteral("<E_MAIL_COMPRADOR>"), dado("E_MAIL_COMPRADOR"));
    e.adicionarTag(QStringLiteral("<RAZAO_SOCIAL_EMPRESA>"), dado("RAZAO_SOCIAL_EMPRESA"));
    e.adicionarTag(QStringLiteral("<ENDERECO_EMPRESA>"), dado("ENDERECO_EMPRESA"));
    e.adicionarTag(QStringLiteral("<FONE_EMPRESA>"), dado("FONE_EMPRESA"));
    e.adicionarTag(QStringLiteral("<RAZAO_SOCIAL_FORNECEDOR>"),
                   s.Q_Fornecedor->FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"))->Value());
    e.adicionarTag(QStringLiteral("<NOME_VENDEDOR>"),
                   s.Q_Fornecedor->FieldByName(QStringLiteral("NOME_VENDEDOR"))->Value());
}

// Runs the two updates and opens the company data before the loop, because tags and links read
// from them. All recipients are gathered first and handed over in one go.
void TF_CotacaoCompraDetalhe::b_EnviarConviteClick()
{
    AtualizaDadosMateriais();
    AtualizaDadosFornecedor(0);
    AbreDadosEmpresa();
    TListaEntidades destinatarios;
    for (auto &[n, s] : slots_) {
        Query *q = s.Q_Fornecedor;
        const int tipo = s.ComboProposta->currentIndex();
        // Printed (0) and unchosen (-1) slots are left out, as are closed quotations and slots
        // without a supplier row; this also guarantees the row that TagsParticipante reads.
        if (!q->Active() || q->IsEmpty() || (tipo != 1 && tipo != 2) ||
            q->FieldByName(QStringLiteral("ENCERRADA"))->AsInteger() != 0)
            continue;
        auto e = std::make_shared<TEntidade>(
            q->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsInteger());
        TagsParticipante(s, *e);
        e->adicionarTag(QStringLiteral("<LINK_COTACAO>"), Variant(LinkCotacao(s)));
        destinatarios.push_back(e);
    }
    AbrirNotificacaoEmail(destinatarios);
    // Reached after the modal window closes, and also after the warning that nobody was selected.
    OpenQueryFornecedor();
}

void TF_CotacaoCompraDetalhe::AbrirNotificacaoEmail(const TListaEntidades &destinatarios)
{
    if (destinatarios.empty()) {
        Dialogs().Warning(MensagemSemFornecedor);
        return;
    }
    auto *notify = CreateForm<TF_Notify>(this);
    // Frees the window on every way out, an exception included, but not before ShowModal has
    // returned.
    const auto libera = qScopeGuard([notify] { notify->Free(); });
    notify->gerenciarNotificacoes(2, QStringLiteral("ORBEQ_MAT.PROCESSO_COMPRA"), destinatarios,
                                  Processo("CODIGO_EMPRESA").AsInteger(), true);
    if (Q_Dados_Empresa && Q_Dados_Empresa->Active() && !Q_Dados_Empresa->IsEmpty()) {
        const auto texto = [this](const char *campo) {
            return Q_Dados_Empresa->FieldByName(QString::fromLatin1(campo))->AsString();
        };
        const bool web = ProcessoWebAtivo();
        // One template serves the whole list, chosen by the process and not by each slot's type:
        // with the portal active, e-mail slots get the portal's text too. Without it, the
        // quotation template needs an id above zero. The subject is replaced, while the message is
        // added after what the window already holds.
        if (!web && Q_Dados_Empresa->FieldByName(QStringLiteral("ID_AUTO_TEXTO_COTACAO"))
                            ->AsInteger() > 0) {
            notify->edtAssunto->setText(texto("ASSUNTO_AT_COTACAO"));
            notify->meMensagens->appendPlainText(texto("MENSAGEM_AT_COTACAO"));
        } else if (web) {
            notify->edtAssunto->setText(texto("ASSUNTO_AT_PROCESSO_WEB"));
            notify->meMensagens->appendPlainText(texto("MENSAGEM_AT_PROCESSO_WEB"));
        }
    }
    notify->ShowModal();
}
