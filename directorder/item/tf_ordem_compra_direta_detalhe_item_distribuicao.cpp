/*
 * Runs the form that edits one cost line of an order item: its value, its account or commitment
 * code and its cost object. Liga binds the controls to the caller's data sources, and FormShow
 * then reads the company and the chart-of-accounts setting that the later lookups rely on. Leaving
 * a code field checks the code and fills in its description, while the search buttons write a
 * chosen code into the same row. Under the unified chart of accounts, the account also decides
 * whether the cost object is filled in, open or cleared. Saving first compares an existing line
 * with its stored row, and save-and-new then refreshes the item's totals.
 */
#include "directorder/item/tf_ordem_compra_direta_detalhe_item_distribuicao.h"

#include "core_xe/bases/controles_xe.h"
#include "core_xe/dialogs/tf_pesquisa_global_xe.h"
#include "core_xe/routines/u_orbeq7.h"
#include "core_xe/shell/tglobal_library.h"
#include "directorder/item/campos_item.h"
#include "directorder/item/sql_item_compra.h"
#include "directorder/item/tf_ordem_compra_direta_detalhe_item.h"
#include "directorder/ordem/linha_ordem.h"
#include "directorder/ordem/tf_ordem_compra_direta_detalhe.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_text.h"
#include "platform/ui/dialog_service.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

using namespace vex::platform;
using namespace item_compra;

// Null while no form exists; the destructor sets it back, so code that uses it must test it first.
TF_OrdemCompraDiretaDetalheItemDistribuicao *F_OrdemCompraDiretaDetalheItemDistribuicao = nullptr;

namespace {

const QString TituloAdvertencia = QStringLiteral(".:: Advertência ::.");

QToolButton *BotaoPesquisa(QWidget *pai, const char *nome)
{
    auto *botao = new QToolButton(pai);
    botao->setObjectName(QString::fromLatin1(nome));
    botao->setText(QStringLiteral("..."));
    return botao;
}

// Null counts as 0, so an unset setting reads as "not unified" and an unset code can still go into
// a query or a search text.
long long Inteiro(const Variant &valor)
{
    return valor.IsNull() ? 0 : valor.AsDecimal().ToInt64();
}

} // namespace

// The line form has no owner: the library's end may free it before the item editor lets it
// go, so its reference never outlives it.
TF_OrdemCompraDiretaDetalheItemDistribuicao::~TF_OrdemCompraDiretaDetalheItemDistribuicao()
{
    // Only the instance the global points to clears it; destroying another one leaves the
    // reference alone.
    if (F_OrdemCompraDiretaDetalheItemDistribuicao == this)
        F_OrdemCompraDiretaDetalheItemDistribuicao = nullptr;
}

// Builds the controls unbound; they show nothing until Liga gives them their data sources. The
// item editor is kept as a plain pointer and is read for the company, the material and the
// application type, so it must stay alive while this form is in use.
TF_OrdemCompraDiretaDetalheItemDistribuicao::TF_OrdemCompraDiretaDetalheItemDistribuicao(
    TF_OrdemCompraDiretaDetalheItem *item)
    : TCF_DetailGridXE(nullptr), item_(item)
{
    setObjectName(QStringLiteral("F_OrdemCompraDiretaDetalheItemDistribuicao"));
    setWindowTitle(QStringLiteral("Distribuição Financeira"));
    resize(560, 260);

    // The SQL is set once here; verifica_conta_contabil reopens the query with new parameters, and
    // b_ObjCustoClick reads the row it left open.
    Q_ContaContabil = new Query(this);
    Q_ContaContabil->setObjectName(QStringLiteral("Q_ContaContabil"));
    Q_ContaContabil->SetDatabaseName(QString::fromLatin1(NomeConexaoXE));
    Q_ContaContabil->SQL.SetText(QString::fromUtf8(SqlContaContabil));

    auto *painel = new QWidget(this);
    auto *grade = new QGridLayout(painel);
    grade->addWidget(new QLabel(QStringLiteral("Distribuído"), painel), 0, 0);
    txtDistribuido = new DBText(painel);
    txtDistribuido->setObjectName(QStringLiteral("txtDistribuido"));
    grade->addWidget(txtDistribuido, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("A Distribuir"), painel), 0, 2);
    txtADistribuir = new DBText(painel);
    txtADistribuir->setObjectName(QStringLiteral("txtADistribuir"));
    grade->addWidget(txtADistribuir, 0, 3);
    grade->addWidget(new QLabel(QStringLiteral("Valor"), painel), 1, 0);
    dbValor = new DBEdit(painel);
    dbValor->setObjectName(QStringLiteral("dbValor"));
    grade->addWidget(dbValor, 1, 1);
    layout()->addWidget(painel);

    gbDestino = new QGroupBox(QStringLiteral("Destino"), this);
    auto *destino = new QGridLayout(gbDestino);
    lblEmpenho = new QLabel(QStringLiteral("Empenho"), gbDestino);
    lblEmpenho->setObjectName(QStringLiteral("lblEmpenho"));
    dbEmpenho = new DBEdit(gbDestino);
    dbEmpenho->setObjectName(QStringLiteral("dbEmpenho"));
    b_Empenho = BotaoPesquisa(gbDestino, "b_Empenho");
    txtDescricaoEmpenho = new DBText(gbDestino);
    txtDescricaoEmpenho->setObjectName(QStringLiteral("txtDescricaoEmpenho"));
    destino->addWidget(lblEmpenho, 0, 0);
    destino->addWidget(dbEmpenho, 0, 1);
    destino->addWidget(b_Empenho, 0, 2);
    destino->addWidget(txtDescricaoEmpenho, 0, 3);
    destino->addWidget(new QLabel(QStringLiteral("Objeto Custo"), gbDestino), 1, 0);
    dbObjCusto = new DBEdit(gbDestino);
    dbObjCusto->setObjectName(QStringLiteral("dbObjCusto"));
    b_ObjCusto = BotaoPesquisa(gbDestino, "b_ObjCusto");
    txtDescricaoObjeto = new DBText(gbDestino);
    txtDescricaoObjeto->setObjectName(QStringLiteral("txtDescricaoObjeto"));
    destino->addWidget(dbObjCusto, 1, 1);
    destino->addWidget(b_ObjCusto, 1, 2);
    destino->addWidget(txtDescricaoObjeto, 1, 3);
    layout()->addWidget(gbDestino);

    dbEmpenho->OnExit = [this](QObject *) { dbEmpenhoExit(); };
    dbObjCusto->OnExit = [this](QObject *) { dbObjCustoExit(); };
    Connect(b_Empenho, &QToolButton::clicked, this, &TF_OrdemCompraDiretaDetalheItemDistribuicao::b_EmpenhoClick);
    Connect(b_ObjCusto, &QToolButton::clicked, this, &TF_OrdemCompraDiretaDetalheItemDistribuicao::b_ObjCustoClick);
    new TeclaPesquisa(dbEmpenho, b_Empenho);
    new TeclaPesquisa(dbObjCusto, b_ObjCusto);
    // Save-and-new also re-reads what is left to distribute.
    B_Novo->disconnect(this);
    // The disconnect above drops the base's link from this button to the form. B_NovoLinhaClick
    // calls B_NovoClick itself, so with both links in place one click would save and start a new
    // line twice.
    Connect(B_Novo, &QToolButton::clicked, this, &TF_OrdemCompraDiretaDetalheItemDistribuicao::B_NovoLinhaClick);
    FirstTabField = dbValor;
}

// The totals and the line's fields come from two separate sources. The handlers write codes and
// descriptions to MainTable, so the controls follow them only when linhas serves that same
// dataset.
void TF_OrdemCompraDiretaDetalheItemDistribuicao::Liga(DataSource *totais, DataSource *linhas)
{
    txtDistribuido->SetDataSource(totais);
    txtDistribuido->SetDataField(QStringLiteral("VALOR_DISTRIBUIDO"));
    txtADistribuir->SetDataSource(totais);
    txtADistribuir->SetDataField(QStringLiteral("VALOR_A_DISTRIBUIR"));
    const struct {
        QWidget *controle;
        const char *campo;
    } campos[] = {{dbValor, "VALOR"},
                  {dbEmpenho, "CODIGO_EMPENHO"},
                  {txtDescricaoEmpenho, "DESCRICAO_EMPENHO"},
                  {dbObjCusto, "CODIGO_OBJETO_CUSTO"},
                  {txtDescricaoObjeto, "DESCRICAO_OBJ"}};
    for (const auto &c : campos) {
        // The table holds plain widgets because edits and texts are bound through different
        // classes; the cast picks the right one. A control of another type added to the table
        // would be skipped without any message.
        if (auto *edit = qobject_cast<DBEdit *>(c.controle)) {
            edit->SetDataSource(linhas);
            edit->SetDataField(QString::fromLatin1(c.campo));
        } else if (auto *texto = qobject_cast<DBText *>(c.controle)) {
            texto->SetDataSource(linhas);
            texto->SetDataField(QString::fromLatin1(c.campo));
        }
    }
}

// Also false when there is no MainTable, so a caller that reacts by calling Edit must have ruled
// out a null table before.
bool TF_OrdemCompraDiretaDetalheItemDistribuicao::Editando() const
{
    return MainTable && (MainTable->State() == dsInsert || MainTable->State() == dsEdit);
}

// Changes only the controls, never the field's value. Disabling the button also stops
// b_ObjCustoClick, which tests that state before it does anything.
void TF_OrdemCompraDiretaDetalheItemDistribuicao::BloqueiaObjeto(bool bloqueado)
{
    dbObjCusto->SetReadOnly(bloqueado);
    dbObjCusto->setStyleSheet(bloqueado ? QStringLiteral("background: #d4d0c8;") : QStringLiteral("background: white;"));
    b_ObjCusto->setEnabled(!bloqueado);
}

void TF_OrdemCompraDiretaDetalheItemDistribuicao::FormShow()
{
    TCF_DetailGridXE::FormShow();
    // The company and the setting must be read before verifica_conta_contabil runs, since it
    // passes Empresa to its query.
    Empresa = static_cast<int>(Inteiro(Campo(item_->Ordem()->MainTable, "CODIGO_EMPRESA")));
    plano_contas_unificado = static_cast<int>(Inteiro(ValorConfig(QStringLiteral("PLANO_CONTAS_UNIFICADO"))));
    // Clears a lock left by the line shown before; the check below sets it again if this line's
    // account calls for it.
    BloqueiaObjeto(false);
    // Only an existing line is checked here. A new line starts with the cost object open and gets
    // its check when an account is entered.
    if (MainTable && MainTable->State() == dsEdit && plano_contas_unificado == 1)
        verifica_conta_contabil(static_cast<double>(Inteiro(Campo(MainTable, "CODIGO_EMPENHO"))));
    lblEmpenho->setText(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
}

// Applies the account's rule to the cost object, working from two numbers in the query. With
// centre 1 and objects 1, the single object is filled in and locked. With centre 1 and objects 3,
// the field is opened and its present value kept. With centre 0, the object is cleared and locked.
// It needs a MainTable and may change its row.
void TF_OrdemCompraDiretaDetalheItemDistribuicao::verifica_conta_contabil(double codigo_empenho)
{
    Q_ContaContabil->Close();
    Q_ContaContabil->ParamByName(QStringLiteral("CODIGO_EMPENHO")).SetValue(Variant(static_cast<long long>(codigo_empenho)));
    Q_ContaContabil->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(Variant(Empresa));
    Q_ContaContabil->Open();
    // The branches below write to the row, and b_ObjCustoClick can get here with a line that is
    // only being browsed.
    if (!Editando())
        MainTable->Edit();
    // An account with no row counts as 0 and 0, so it takes the last branch: cost object cleared
    // and locked.
    const bool vazio = Q_ContaContabil->IsEmpty();
    const Decimal centroCusto = vazio ? Decimal(0) : Numero(Q_ContaContabil, "POSSUI_CENTRO_CUSTO");
    const Decimal objetos = vazio ? Decimal(0) : Numero(Q_ContaContabil, "POSSUI_OBJETO_CUSTO");
    if (centroCusto == Decimal(1) && objetos == Decimal(1)) {
        Define(MainTable, "CODIGO_OBJETO_CUSTO", Campo(Q_ContaContabil, "CODIGO_OBJETO_CUSTO"));
        Define(MainTable, "DESCRICAO_OBJ", Campo(Q_ContaContabil, "DESCRICAO_OBJ"));
        BloqueiaObjeto(true);
    } else if (!centroCusto.IsZero()) {
        BloqueiaObjeto(false);
    } else {
        Define(MainTable, "CODIGO_OBJETO_CUSTO", Variant());
        Define(MainTable, "DESCRICAO_OBJ", Variant());
        BloqueiaObjeto(true);
    }
}

// An empty code only clears the description and is not refused. Any other code first settles the
// cost object under the unified chart, then must be found by the query that fits the item.
void TF_OrdemCompraDiretaDetalheItemDistribuicao::dbEmpenhoExit()
{
    if (!Editando())
        return;
    const Variant conta = Campo(MainTable, "CODIGO_EMPENHO");
    if (conta.IsNull() || conta.AsString().trimmed().isEmpty()) {
        Define(MainTable, "DESCRICAO_EMPENHO", Variant());
        return;
    }
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(static_cast<double>(Inteiro(conta)));
    // An application type other than "E" is checked against the item's material, whatever the
    // chart setting. For "E" the setting picks the query: 1 takes the unified one, anything else
    // the commitment one.
    const bool estoque = Campo(item_->MainTable, "TIPO_APLICACAO").AsString() == QLatin1String("E");
    const char *sql = !estoque ? SqlContaGrupoMaterial
                      : plano_contas_unificado == 1 ? SqlContaUnificada
                                                    : SqlEmpenhoFuncionario;
    auto valida = NovaQueryXE(QString::fromUtf8(sql));
    valida->ParamByName(QStringLiteral("EMPENHO")).SetValue(conta);
    // The parameter has to match the query chosen above: the material query takes the material,
    // the two others take the company.
    if (!estoque)
        valida->ParamByName(QStringLiteral("CODIGO_MATERIAL")).SetValue(Campo(item_->MainTable, "CODIGO_MATERIAL"));
    else
        valida->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(Variant(Empresa));
    valida->Open();
    if (valida->IsEmpty()) {
        Dialogs().Warning(
            !estoque ? QStringLiteral("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou pode não "
                                      "estar no grupo famila deste material! Verifique o cadastro de Conta Contábil!")
            : plano_contas_unificado == 1
                ? QStringLiteral("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar "
                                 "marcada como visível para o módulo financeiro! Verifique o cadastro de Conta "
                                 "Contábil!")
                : QStringLiteral("Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode "
                                 "não estar ativo ou não ser um empenho financeiro! Verifique no cadastro de "
                                 "empenho!"));
        // Focus returns to the field and Abort leaves the handler, so no description is looked up
        // for a refused code.
        dbEmpenho->setFocus();
        Abort();
    }
    Define(MainTable, "DESCRICAO_EMPENHO",
           BuscaValor(QStringLiteral("ORBEQ_GER.EMPENHO"), QStringLiteral("DESCRICAO"),
                      QStringLiteral("CODIGO_EMPENHO"), QString(), conta));
}

void TF_OrdemCompraDiretaDetalheItemDistribuicao::b_EmpenhoClick()
{
    if (!b_Empenho->isEnabled() || !MainTable)
        return;
    dbEmpenho->setFocus();
    // The same three cases as in dbEmpenhoExit. Change them together, or the search could offer
    // accounts that the check then refuses.
    const bool estoque = Campo(item_->MainTable, "TIPO_APLICACAO").AsString() == QLatin1String("E");
    // Only numbers read from the database enter the search's text.
    const QString sql =
        !estoque ? QString::fromUtf8(SqlPesquisaContaGrupoMaterial)
                       .arg(Inteiro(Campo(item_->MainTable, "CODIGO_MATERIAL")))
        : plano_contas_unificado == 1 ? QString::fromUtf8(SqlPesquisaContaUnificada).arg(Empresa)
                                      : QString::fromUtf8(SqlPesquisaEmpenhoFuncionario).arg(Empresa);
    const Variant conta = F_PesquisaGlobalXE->Open(sql, 2, 2, 1, pgWordSearch, QString());
    // Null means nothing was chosen. The row goes into edit only after this test, so a cancelled
    // search does not touch it.
    if (conta.IsNull())
        return;
    if (!Editando())
        MainTable->Edit();
    Define(MainTable, "CODIGO_EMPENHO", conta);
    Define(MainTable, "DESCRICAO_EMPENHO",
           BuscaValor(QStringLiteral("ORBEQ_GER.EMPENHO"), QStringLiteral("DESCRICAO"),
                      QStringLiteral("CODIGO_EMPENHO"), QStringLiteral("ATIVO = 1"), conta));
    // Writing the field from code does not count as leaving it, so the exit handler is called
    // directly to give a chosen account the same checks as a typed one.
    dbEmpenhoExit();
}

// Unlike dbEmpenhoExit, a refused code here warns, returns the focus and ends with a plain return
// instead of Abort, so a caller would carry on.
void TF_OrdemCompraDiretaDetalheItemDistribuicao::dbObjCustoExit()
{
    if (!Editando())
        return;
    const Variant objeto = Campo(MainTable, "CODIGO_OBJETO_CUSTO");
    if (objeto.IsNull() || objeto.AsString().trimmed().isEmpty()) {
        Define(MainTable, "DESCRICAO_OBJ", Variant());
        return;
    }
    // One lookup brings both the description and the active flag; it yields nothing when the code
    // does not exist.
    const auto cadastro = BuscaValores(QStringLiteral("ORBEQ_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO, ATIVO"),
                                       QStringLiteral("CODIGO_OBJETO_CUSTO"), QString(), objeto);
    if (!cadastro) {
        Dialogs().MessageBox(QStringLiteral("\"Objeto de Custo\" não encontrado!"), TituloAdvertencia,
                             Message::Warning, Buttons::Ok);
        dbObjCusto->setFocus();
        return;
    }
    // Only the value "0" is refused as inactive; anything else passes.
    if (cadastro->ParamByName(QStringLiteral("ATIVO")).Value().AsString() == QLatin1String("0")) {
        Dialogs().MessageBox(QStringLiteral("\"Objeto de Custo\" não ativado!"), TituloAdvertencia,
                             Message::Warning, Buttons::Ok);
        dbObjCusto->setFocus();
        return;
    }
    Define(MainTable, "DESCRICAO_OBJ", cadastro->ParamByName(QStringLiteral("DESCRICAO")).Value());
}

void TF_OrdemCompraDiretaDetalheItemDistribuicao::b_ObjCustoClick()
{
    if (!b_ObjCusto->isEnabled() || !MainTable)
        return;
    dbObjCusto->setFocus();
    QString sql = QString::fromUtf8(SqlPesquisaObjetoAtivo);
    if (plano_contas_unificado == 1) {
        // Run again so that Q_ContaContabil holds the row of the line's current account before it
        // is read below. This can also fill, clear or lock the cost object.
        verifica_conta_contabil(static_cast<double>(Inteiro(Campo(MainTable, "CODIGO_EMPENHO"))));
        // The search is narrowed to the account's own objects only when it has more than one. With
        // 3 objects the list is limited by the account's code; with 1, 0 or no row the general
        // search stays.
        if (!Q_ContaContabil->IsEmpty() && Numero(Q_ContaContabil, "POSSUI_OBJETO_CUSTO") > Decimal(1))
            sql = QString::fromUtf8(SqlPesquisaObjetoConta)
                      .arg(Inteiro(Campo(Q_ContaContabil, "CODIGO_CONTA_CONTABIL")));
    }
    const Variant objeto = F_PesquisaGlobalXE->Open(sql, 1, 2, 1, pgWordSearch, QString());
    if (objeto.IsNull())
        return;
    if (!Editando())
        MainTable->Edit();
    Define(MainTable, "CODIGO_OBJETO_CUSTO", objeto);
    Define(MainTable, "DESCRICAO_OBJ",
           BuscaValor(QStringLiteral("ORBEQ_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO"),
                      QStringLiteral("CODIGO_OBJETO_CUSTO"), QStringLiteral("ATIVO = 1"), objeto));
}

void TF_OrdemCompraDiretaDetalheItemDistribuicao::GravaRegistro()
{
    GravaLinhaVerificada(*MainTable, [this] {
        // A line being inserted has no stored row to compare with. For the others the key's old
        // value finds the row as it was read, and the two messages tell a line deleted by another
        // session from one changed there.
        if (MainTable->GetUpdateStatus() != usInserted)
            VerificaLinhaGravada(
                *MainTable, QString::fromUtf8(SqlLinhaGravada),
                MainTable->FieldByName(QStringLiteral("ID_ITEM_COMPRA_CUSTO"))->OldValue(),
                QStringLiteral("ATENÇÃO! Esta Distribuição Financeira foi excluída por outro "
                               "usuário. Por favor verifique."),
                QStringLiteral("ATENÇÃO! Esta Distribuição Financeira foi alterada por outro "
                               "usuário! Por favor, saia e entre novamente neste Item para "
                               "Atualizar sua tela!"));
    });
}

void TF_OrdemCompraDiretaDetalheItemDistribuicao::B_NovoLinhaClick()
{
    // The order matters: the totals are re-read after the line is saved, otherwise the amounts
    // shown for the next line would leave this one out.
    B_NovoClick();
    item_->atualizaTotalDistribuicao();
}
