/*
 * Lets the user choose how the approved purchase orders of each supplier go out, then queues the
 * e-mailed ones as notifications and shows the printed ones in a preview. Two cached queries hold
 * the choices: one row per supplier behind the grid, one row per order behind the sending. Posting
 * a supplier row copies its choice to that supplier's orders, and opening the supplier query
 * reloads the orders. The current row of the order query is an unspoken input of the e-mail
 * methods, so whoever calls them must have positioned it. Sending deals with e-mail first and
 * paper second, and an order gets its sent mark after its notification is queued or the preview
 * reports a print.
 */
#include "directorder/ordem/tf_ordem_compra_direta_enviar.h"

#include "core_xe/bases/botoes_xe.h"
#include "core_xe/notify/u_notify_xe.h"
#include "core_xe/reports/tcf_preview_xe.h"
#include "core_xe/routines/u_orbeq7.h"
#include "core_xe/shell/tglobal_library.h"
#include "directorder/ordem/regras_ordem.h"
#include "directorder/ordem/relatorio_ordem_compra_direta.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialog_service.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>

using namespace vex::platform;

TF_OrdemCompraDiretaEnviar *F_OrdemCompraDiretaEnviar = nullptr;

namespace {

// The approved orders whose (number, year) pairs stand under key 20.
const char *const OrdensMarcadas = R"(
  FROM ORBEQ_MAT.ORDEM_COMPRA O
  JOIN ORBEQ_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = O.CODIGO_FORNECEDOR
 WHERE O.APROVADO = 'S'
   AND EXISTS (SELECT 1 FROM ORBEQ.CLAUSULA_IN C
                WHERE C.CHAVE = 20
                  AND C.NUMERO = O.NUMERO_ORDEM_COMPRA
                  AND C.CARACTER = CAST(O.ANO_ORDEM_COMPRA AS VARCHAR2(10)))
)";

// 'F' becomes Impresso, 'W' becomes Web, and any other value, NULL included, falls to E-Mail. The
// words must match the grid's pick list and the Impresso constant letter for letter; the width of
// 10 holds the longest, which has eight letters.
const char *const FormaEnvio =
    "CAST(CASE F.FORMA_ENVIO_COTACAO WHEN 'F' THEN 'Impresso' WHEN 'W' THEN 'Web' ELSE 'E-Mail' END "
    "AS VARCHAR2(10)) FORMA_ENVIO";

// Row 1 is the notification process's own sender; the user's addresses follow with ORDEM 2, so the
// process default is the one preselected. TRIM on both sides keeps padding in either user name
// from breaking the match.
const char *const SqlRemetentes = R"(
SELECT 1 ORDEM, P.REMETENTE_DEFAULT
  FROM ORBEQ.PROCESSO_NOTIFICACAO P
 WHERE P.ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO
UNION ALL
SELECT 2 ORDEM, EE.EMAIL
  FROM ORBEQ_RH.FUNCIONARIO FU
  JOIN ORBEQ_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = FU.ID_ENTIDADE
 WHERE TRIM(FU.USERNAME) = TRIM(:USUARIO)
 ORDER BY 1
)";

// The buyer is the employee whose user name equals the database session's user. The joins are
// inner, so a session user without an employee or entity record gives no row at all, and
// EnviaPorEmail then fills the company tags with empty text.
const char *const SqlDadosEmpresa = R"(
SELECT PM.LINK_COTACAO_WEB, EN.NOME NOME_COMPRADOR, E.E_MAIL_COMPRADOR, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,
       E.FONE FONE_EMPRESA, CONCAT(E.ENDERECO, ' ', E.NUMERO) ENDERECO_EMPRESA
  FROM ORBEQ_MAT.PARAMETRO_MATERIAIS PM
  JOIN ORBEQ_FIS.EMPRESA E ON E.CODIGO_EMPRESA = PM.CODIGO_EMPRESA
  JOIN ORBEQ_RH.FUNCIONARIO FU ON FU.USERNAME = SESSION_USER
  JOIN ORBEQ_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = FU.ID_ENTIDADE
 WHERE PM.CODIGO_EMPRESA = :CODIGO_EMPRESA
)";

// The notification key is the year followed by the number: order 57 of 2024 gives 202457.
// AUTO_TEXTO is an inner join, so a company with no auto text set gives no row instead of a row
// with a NULL; EnviarEmailOrdemCompra relies on this when it explains an empty result.
const char *const SqlDadosEmail = R"(
SELECT CAST(CAST(O.ANO_ORDEM_COMPRA AS VARCHAR2(4)) || CAST(O.NUMERO_ORDEM_COMPRA AS VARCHAR2(10)) AS NUMERIC)
           ID_ORDEM_COMPRA,
       PM.ID_AUTO_TEXTO_ORDEM_COMPRA, AT.ASSUNTO, AT.MENSAGEM, PN.REMETENTE_DEFAULT, PN.ID_PROCESSO_NOTIFICACAO,
       F.ID_ENTIDADE, F.RAZAO_SOCIAL, F.CGC CLIENTE_CNPJ,
       E.CODIGO_EMPRESA, E.CGC EMPRESA_CNPJ, E.RAZAO_SOCIAL EMPRESA_RAZAO_SOCIAL, E.ENDERECO EMPRESA_ENDERECO,
       E.CEP EMPRESA_CEP, E.UF EMPRESA_UF, E.CIDADE EMPRESA_CIDADE, PM.TAMANHO_MAXIMO_ANEXO
  FROM ORBEQ_MAT.ORDEM_COMPRA O
  JOIN ORBEQ_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = O.CODIGO_FORNECEDOR
  JOIN ORBEQ_MAT.PARAMETRO_MATERIAIS PM ON PM.CODIGO_EMPRESA = :CODIGO_EMPRESA
  JOIN ORBEQ_FIS.EMPRESA E ON E.CODIGO_EMPRESA = PM.CODIGO_EMPRESA
  JOIN ORBEQ.AUTO_TEXTO AT ON AT.ID_AUTO_TEXTO = PM.ID_AUTO_TEXTO_ORDEM_COMPRA
  JOIN ORBEQ.PROCESSO_NOTIFICACAO PN ON PN.ID_PROCESSO_NOTIFICACAO = AT.ID_PROCESSO_NOTIFICACAO
 WHERE PN.ID_PROCESSO_NOTIFICACAO = 2
   AND O.APROVADO = 'S'
   AND O.ANO_ORDEM_COMPRA = :ANO_ORDEM_COMPRA
   AND O.NUMERO_ORDEM_COMPRA = :NUMERO_ORDEM_COMPRA
   AND F.ID_ENTIDADE = :ID_ENTIDADE
)";

// Just the entity's addresses of type 'CP' count as recipients. A supplier with other kinds of
// address but none of this type is treated as having no e-mail.
const char *const SqlEmailsCompras = R"(
SELECT EN.CODIGO_ENTIDADE, EN.NOME, EE.EMAIL, EE.TIPO_MAIL
  FROM ORBEQ_VEN.ENTIDADE EN
  JOIN ORBEQ_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = EN.ID_ENTIDADE
 WHERE EN.ID_ENTIDADE = :id_entidade
   AND EE.TIPO_MAIL = 'CP'
 ORDER BY EE.ID_ENTIDADE_EMAIL
)";

// Decides the route of an order: text equal to this is printed, everything else, Web included, is
// e-mailed. If it differed from the word produced by FormaEnvio, printed orders would take the
// e-mail route.
const QString Impresso = QStringLiteral("Impresso");

Query *NovaQuery(QObject *dono, const char *nome, const QString &sql)
{
    auto *query = new Query(dono);
    query->setObjectName(QString::fromLatin1(nome));
    query->SetDatabaseName(QString::fromLatin1(NomeConexaoXE));
    query->SQL.SetText(sql);
    return query;
}

// Reads the query's current row, so the result depends on where the last loop or MoveTo left the
// cursor.
Variant Valor(Query *q, const char *campo)
{
    return q->FieldByName(QString::fromLatin1(campo))->Value();
}

QString Texto(Query *q, const char *campo)
{
    return q->FieldByName(QString::fromLatin1(campo))->AsString();
}

// Frees a form of this library when it goes out of scope.
struct Liberador {
    void operator()(Form *form) const { form->Free(); }
};

} // namespace

// Builds the queries, report and controls without opening any data. AbreFornecedores fills the
// grid and FormShow fills the list of senders.
TF_OrdemCompraDiretaEnviar::TF_OrdemCompraDiretaEnviar(QWidget *owner) : TCF_Single_FormXE(owner)
{
    setObjectName(QStringLiteral("F_OrdemCompraDiretaEnviar"));
    setWindowTitle(QStringLiteral("Enviar Orden(s) de Compra"));
    resize(720, 420);
    F_OrdemCompraDiretaEnviar = this;

    b_Enviar = CriaBotaoXE(ToolBar1, "b_Enviar", QStringLiteral("&Enviar"), QStringLiteral("Enviar a(s) orden(s) de compra"));
    b_SelecionarTodos = CriaBotaoXE(ToolBar1, "b_SelecionarTodos", QStringLiteral("Se&lecionar Todos"),
                                    QStringLiteral("Selecionar todos os fornecedores"));
    auto *enviar = Main_PopupMenu->addAction(QStringLiteral("&Enviar"));
    enviar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    auto *todos = Main_PopupMenu->addAction(QStringLiteral("Se&lecionar Todos"));
    todos->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    // The actions are added to the form as well as to the popup menu, so that their shortcuts work
    // while the menu is closed.
    addAction(enviar);
    addAction(todos);
    // Going through the button's click() keeps one path for both: a disabled button also stops the
    // menu item and the shortcut.
    Connect(enviar, &QAction::triggered, this, [this] { b_Enviar->click(); });
    Connect(todos, &QAction::triggered, this, [this] { b_SelecionarTodos->click(); });

    const QString ordens = QString::fromUtf8(OrdensMarcadas);
    // A supplier starts ticked while one of its orders is unsent: flags 1 and 0 have the minimum
    // 0, which gives 1, while 1 and 1 give 0. The grouping yields one grid row per supplier,
    // however many orders it has.
    Q_FornecedorGrid = NovaQuery(
        this, "Q_FornecedorGrid",
        QStringLiteral("SELECT O.CODIGO_FORNECEDOR, COALESCE(F.NOME_FANTASIA, F.RAZAO_SOCIAL) RAZAO_SOCIAL_FORNECEDOR, ") +
            QString::fromUtf8(FormaEnvio) +
            QStringLiteral(", CASE WHEN MIN(O.ENVIADA) = 1 THEN 0 ELSE 1 END ENVIAR_ORDEM") + ordens +
            QStringLiteral(" GROUP BY O.CODIGO_FORNECEDOR, F.NOME_FANTASIA, F.RAZAO_SOCIAL, F.FORMA_ENVIO_COTACAO "
                           "ORDER BY O.CODIGO_FORNECEDOR"));
    // Here the tick is worked out order by order, so an order already sent starts at 0 even when
    // its supplier's grid row starts at 1. The two agree once the grid row is posted or everything
    // is selected.
    Q_Fornecedor = NovaQuery(
        this, "Q_Fornecedor",
        QStringLiteral("SELECT O.CODIGO_FORNECEDOR, COALESCE(F.NOME_FANTASIA, F.RAZAO_SOCIAL) RAZAO_SOCIAL_FORNECEDOR, ") +
            QString::fromUtf8(FormaEnvio) +
            QStringLiteral(", F.E_MAIL E_MAIL_FORNECEDOR, F.NOME_VENDEDOR, F.ID_ENTIDADE, "
                           "CASE WHEN O.ENVIADA = 1 THEN 0 ELSE 1 END ENVIAR_ORDEM, O.CODIGO_EMPRESA, "
                           "O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA, "
                           "O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA ORDEM_COMPRA_FORNECEDOR") +
            ordens + QStringLiteral(" ORDER BY O.CODIGO_FORNECEDOR, O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA"));
    // The choices live only here: posted into the cache, never written.
    for (Query *escolhas : {Q_FornecedorGrid, Q_Fornecedor}) {
        escolhas->SetCachedUpdates(true);
        escolhas->AfterOpen = [](Dataset &d) {
            for (Field *f : d.Fields())
                f->SetProviderFlags(0);
        };
    }
    // This replaces the handler set in the loop above, so the provider flags have to be cleared
    // here again.
    Q_FornecedorGrid->AfterOpen = [this](Dataset &d) {
        for (Field *f : d.Fields())
            f->SetProviderFlags(0);
        // The orders are read again together with the suppliers, so both start from the same
        // marked list and no choice from an earlier opening survives in one of them.
        Q_Fornecedor->Close();
        Q_Fornecedor->Open();
    };
    // A supplier's choice applies to all of its orders on the screen.
    Q_FornecedorGrid->AfterPost = [this](Dataset &) {
        if (propagando_)
            return;
        // Both values are passed on whichever was edited, so after a post all of the supplier's
        // orders carry the grid row's format and tick.
        AplicaAoFornecedor("FORMA_ENVIO", Valor(Q_FornecedorGrid, "FORMA_ENVIO"));
        AplicaAoFornecedor("ENVIAR_ORDEM", Valor(Q_FornecedorGrid, "ENVIAR_ORDEM"));
    };
    DS_FornecedorGrid = new DataSource(this);
    DS_FornecedorGrid->SetDataSet(Q_FornecedorGrid);

    qryRemetente = NovaQuery(this, "qryRemetente", QString::fromUtf8(SqlRemetentes));
    Q_Dados_Empresa = NovaQuery(this, "Q_Dados_Empresa", QString::fromUtf8(SqlDadosEmpresa));
    qryDadosEmail = NovaQuery(this, "qryDadosEmail", QString::fromUtf8(SqlDadosEmail));
    qryEntidade = NovaQuery(this, "qryEntidade", QString::fromUtf8(SqlEmailsCompras));
    Relatorio = new RelatorioOrdemCompraDireta(this);

    auto *painel = new QWidget(this);
    auto *linha = new QHBoxLayout(painel);
    linha->addWidget(new QLabel(QStringLiteral("Remetente"), painel));
    cmbRemetente = new QComboBox(painel);
    cmbRemetente->setObjectName(QStringLiteral("cmbRemetente"));
    cmbRemetente->setMinimumWidth(320);
    linha->addWidget(cmbRemetente);
    linha->addStretch();
    layout()->addWidget(painel);
    // Choosing a sender makes its row the current one.
    Connect(cmbRemetente, &QComboBox::activated, this, [this](int indice) { qryRemetente->MoveTo(indice); });

    cxGrid = new DBGrid(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->SetDataSource(DS_FornecedorGrid);
    cxGrid->AddColumn(QStringLiteral("CODIGO_FORNECEDOR"), QStringLiteral("Código"), 70).SetReadOnly(true);
    cxGrid->AddColumn(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), QStringLiteral("Fornecedor"), 330).SetReadOnly(true);
    // Immediate posting matters in both editable columns: AfterPost carries the choice to the
    // orders, and b_EnviarClick reads the orders, not the grid.
    cxGrid->AddColumn(QStringLiteral("FORMA_ENVIO"), QStringLiteral("Formato Envio"), 110)
        .SetPickList({Impresso, QStringLiteral("E-Mail"), QStringLiteral("Web")})
        .SetImmediatePost(true);
    cxGrid->AddColumn(QStringLiteral("ENVIAR_ORDEM"), QStringLiteral("Enviar"), 60).SetCheckBox().SetImmediatePost(true);
    layout()->addWidget(cxGrid);

    Connect(b_Enviar, &QToolButton::clicked, this, &TF_OrdemCompraDiretaEnviar::b_EnviarClick);
    Connect(b_SelecionarTodos, &QToolButton::clicked, this, &TF_OrdemCompraDiretaEnviar::b_SelecionarTodosClick);
}

TF_OrdemCompraDiretaEnviar::~TF_OrdemCompraDiretaEnviar()
{
    // A newer instance may have taken over the global pointer; clearing it unconditionally would
    // lose that one.
    if (F_OrdemCompraDiretaEnviar == this)
        F_OrdemCompraDiretaEnviar = nullptr;
}

// The (number, year) pairs must already stand under key 20, since the query selects by them.
// Closing first makes the query run again, and its AfterOpen loads the orders, so Q_Fornecedor
// needs no call of its own.
void TF_OrdemCompraDiretaEnviar::AbreFornecedores()
{
    Q_FornecedorGrid->Close();
    Q_FornecedorGrid->Open();
}

void TF_OrdemCompraDiretaEnviar::FormShow()
{
    B_Sair->setToolTip(QStringLiteral("Fechar a tela"));
    Sair1->setText(QStringLiteral("&Sair"));
    qryRemetente->Close();
    // The same process number that SqlDadosEmail demands; a change in one place needs the other.
    qryRemetente->ParamByName(QStringLiteral("ID_PROCESSO")).SetValue(Variant(2));
    qryRemetente->ParamByName(QStringLiteral("USUARIO")).SetValue(Variant(UsuarioAtual().trimmed()));
    qryRemetente->Open();
    cmbRemetente->clear();
    // One item per row, blank or repeated addresses included, because the combo's index is later
    // handed to MoveTo as the row number. Skipping a row here would make a choice select the wrong
    // sender.
    for (int linha = 0; linha < qryRemetente->RecordCount(); ++linha)
        cmbRemetente->addItem(qryRemetente->FieldByName(QStringLiteral("REMETENTE_DEFAULT"))->ValueAt(linha).AsString());
    // QComboBox::activated fires on the user's choice and not on setCurrentIndex, so the query is
    // put on its first row here to agree with index 0. With no rows the combo shows nothing.
    qryRemetente->First();
    cmbRemetente->setCurrentIndex(qryRemetente->IsEmpty() ? -1 : 0);
}

// Writes one value into all orders of the grid's current supplier, found by comparing the codes as
// text. It walks the whole order query and leaves its cursor at the end, so callers must not count
// on the earlier position.
void TF_OrdemCompraDiretaEnviar::AplicaAoFornecedor(const char *campo, const Variant &valor)
{
    const Variant fornecedor = Valor(Q_FornecedorGrid, "CODIGO_FORNECEDOR");
    for (Q_Fornecedor->First(); !Q_Fornecedor->Eof(); Q_Fornecedor->Next()) {
        if (Valor(Q_Fornecedor, "CODIGO_FORNECEDOR").AsString() != fornecedor.AsString())
            continue;
        Q_Fornecedor->Edit();
        Q_Fornecedor->FieldByName(QString::fromLatin1(campo))->SetValue(valor);
        Q_Fornecedor->Post();
    }
}

void TF_OrdemCompraDiretaEnviar::b_SelecionarTodosClick()
{
    // Every order first, then the grid rows, which then have nothing more to pass on.
    propagando_ = true;
    // The flag must fall even when a post fails: left true, it would make AfterPost return early
    // from then on, and later grid choices would no longer reach the orders.
    try {
        for (Query *q : {Q_Fornecedor, Q_FornecedorGrid})
            for (q->First(); !q->Eof(); q->Next()) {
                q->Edit();
                q->FieldByName(QStringLiteral("ENVIAR_ORDEM"))->SetValue(Variant(1));
                q->Post();
            }
    } catch (...) {
        propagando_ = false;
        throw;
    }
    propagando_ = false;
}

// Sorts the ticked orders into list 1 for paper and list 2 for e-mail, then runs both routes. It
// reads the choices from the order rows, so each order goes by its own tick and format.
void TF_OrdemCompraDiretaEnviar::b_EnviarClick()
{
    // Both lists are emptied first so that orders from an earlier click are not sent again. Key
    // 20, which feeds the grid, is left alone.
    LimpaClausulaIn(1);
    LimpaClausulaIn(2);
    int contados = 0;
    bool email = false;
    for (Q_Fornecedor->First(); !Q_Fornecedor->Eof(); Q_Fornecedor->Next()) {
        if (Texto(Q_Fornecedor, "ENVIAR_ORDEM") != QLatin1String("1"))
            continue;
        ++contados;
        const bool impresso = Texto(Q_Fornecedor, "FORMA_ENVIO") == Impresso;
        email = email || !impresso;
        RelatorioOrdemCompraDireta::InsereOrdem(impresso ? 1 : 2, Valor(Q_Fornecedor, "NUMERO_ORDEM_COMPRA"),
                                               Valor(Q_Fornecedor, "ANO_ORDEM_COMPRA"));
    }
    if (contados == 0) {
        Dialogs().Error(QStringLiteral("É necessário informar o(s) fornecedor(es) que deseja enviar a ordem de compra !"));
        Abort();
    }
    // The question appears once for the whole selection, and only if at least one ticked order is
    // not for paper. Answering No skips the e-mails but not the printing.
    if (email && Dialogs().Confirmation(QStringLiteral("Deseja enviar o E-Mail para todos os fornecedores selecionados ?"),
                                        Buttons::YesNo) == mrYes)
        EnviaPorEmail();
    // Runs even when all the orders went by e-mail; ImprimeOrdens returns at once if its list
    // gives no rows. An Abort during the e-mail pass ends the click before this point.
    ImprimeOrdens();
}

void TF_OrdemCompraDiretaEnviar::EnviaPorEmail()
{
    // Each PDF goes to a file of its own in a private folder, removed once queued.
    QTemporaryDir pasta;
    // QTemporaryDir deletes the folder and its contents when the method is left, also when an
    // exception ends the loop midway.
    if (!pasta.isValid())
        throw std::runtime_error("no temporary folder for the order documents");
    Report &relatorio = *Relatorio->ppReport1;
    for (Q_Fornecedor->First(); !Q_Fornecedor->Eof(); Q_Fornecedor->Next()) {
        if (Texto(Q_Fornecedor, "ENVIAR_ORDEM") != QLatin1String("1") || Texto(Q_Fornecedor, "FORMA_ENVIO") == Impresso)
            continue;
        // Reopened for each order because the selected orders may belong to different companies.
        Q_Dados_Empresa->Close();
        Q_Dados_Empresa->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(Valor(Q_Fornecedor, "CODIGO_EMPRESA"));
        Q_Dados_Empresa->Open();
        const Variant numero = Valor(Q_Fornecedor, "NUMERO_ORDEM_COMPRA");
        const Variant ano = Valor(Q_Fornecedor, "ANO_ORDEM_COMPRA");
        // List 2 holds all the e-mailed orders, so number and year are passed to narrow the report
        // to this one; each supplier must receive just its own document.
        Relatorio->Abre(2, numero, ano);
        relatorio.device = ReportDevice::PdfFile;
        // Order 57 of 2024 is written as 2024_57.pdf. The year is part of the name because the
        // same number can occur in two years.
        relatorio.fileName = pasta.filePath(QStringLiteral("%1_%2.pdf").arg(ano.AsString(), numero.AsString()));
        relatorio.showPrintDialog = false;
        relatorio.Print();
        // An order without approved items has no page: nothing to send.
        if (Relatorio->OrdensProduzidas().empty()) {
            QFile::remove(relatorio.fileName);
            continue;
        }

        auto entidade = std::make_shared<TEntidade>(Valor(Q_Fornecedor, "ID_ENTIDADE").AsString().toLongLong());
        auto empresa = [this](const char *campo) {
            return Q_Dados_Empresa->IsEmpty() ? Variant(QString()) : Valor(Q_Dados_Empresa, campo);
        };
        // Must stay equal to the attachment name given in EnviarEmailOrdemCompra, since this tag
        // tells the reader what is attached.
        entidade->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), Variant(QStringLiteral("ORDEM_COMPRA.PDF")));
        entidade->adicionarTag(QStringLiteral("<NUMERO_ORDEM_COMPRA>"), Valor(Q_Fornecedor, "ORDEM_COMPRA_FORNECEDOR"));
        entidade->adicionarTag(QStringLiteral("<LINK_COTACAO>"), empresa("LINK_COTACAO_WEB"));
        entidade->adicionarTag(QStringLiteral("<NOME_COMPRADOR>"), empresa("NOME_COMPRADOR"));
        entidade->adicionarTag(QStringLiteral("<E_MAIL_COMPRADOR>"), empresa("E_MAIL_COMPRADOR"));
        entidade->adicionarTag(QStringLiteral("<RAZAO_SOCIAL_EMPRESA>"), empresa("RAZAO_SOCIAL_EMPRESA"));
        entidade->adicionarTag(QStringLiteral("<ENDERECO_EMPRESA>"), empresa("ENDERECO_EMPRESA"));
        entidade->adicionarTag(QStringLiteral("<FONE_EMPRESA>"), empresa("FONE_EMPRESA"));
        entidade->adicionarTag(QStringLiteral("<RAZAO_SOCIAL_FORNECEDOR>"), Valor(Q_Fornecedor, "RAZAO_SOCIAL_FORNECEDOR"));
        entidade->adicionarTag(QStringLiteral("<NOME_VENDEDOR>"), Valor(Q_Fornecedor, "NOME_VENDEDOR"));
        // The result is not needed: after a missing recipient or a failed queueing the user has
        // been told, and the loop moves on. Each order has its own transaction, so those queued
        // earlier stay queued if a later one fails.
        EnviarEmailOrdemCompra(entidade, relatorio.fileName);
        QFile::remove(relatorio.fileName);
    }
}

// Queues the e-mail for the order on Q_Fornecedor's current row, which must be the one entidade
// and arquivo were made for. Returns true once the queue rows and the sent mark are committed, and
// false without a recipient or after a queueing error. Missing settings abort instead, because
// they would usually stop the following orders too.
bool TF_OrdemCompraDiretaEnviar::EnviarEmailOrdemCompra(std::shared_ptr<TEntidade> entidade, const QString &arquivo)
{
    const Variant numero = Valor(Q_Fornecedor, "NUMERO_ORDEM_COMPRA");
    const Variant ano = Valor(Q_Fornecedor, "ANO_ORDEM_COMPRA");
    const Variant empresa = Valor(Q_Fornecedor, "CODIGO_EMPRESA");
    qryDadosEmail->Close();
    qryDadosEmail->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(empresa);
    qryDadosEmail->ParamByName(QStringLiteral("ID_ENTIDADE")).SetValue(Variant(entidade->idEntidade));
    qryDadosEmail->ParamByName(QStringLiteral("ANO_ORDEM_COMPRA")).SetValue(ano);
    qryDadosEmail->ParamByName(QStringLiteral("NUMERO_ORDEM_COMPRA")).SetValue(numero);
    qryDadosEmail->Open();
    if (qryDadosEmail->IsEmpty()) {
        // The empty result does not say which join failed, so the parameter is read by itself: 1
        // means the auto text is not set, and anything else, including no parameter row, gets the
        // general warning.
        const Variant parametros = ConexaoXE().Value(
            QStringLiteral("SELECT CASE WHEN ID_AUTO_TEXTO_ORDEM_COMPRA IS NULL THEN 1 ELSE 0 END FROM "
                           "ORBEQ_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = :1"),
            {empresa});
        if (parametros.AsString() == QLatin1String("1"))
            Dialogs().Error(QStringLiteral("ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra, aba Compras "
                                           "nos Parâmetros Materiais. Por favor verifique."));
        else
            Dialogs().Warning(QStringLiteral("ATENÇÃO: Não existe dados para o Envio do email. Por favor verifique os "
                                             "parâmetros no Cadastro de Empresa."));
        Abort();
    }
    // Takes the sender chosen in the combo, through the query's current row. qryDadosEmail has a
    // REMETENTE_DEFAULT column too, but that is the process default and would ignore the user's
    // choice.
    const QString remetente =
        qryRemetente->IsEmpty() ? QString() : Texto(qryRemetente, "REMETENTE_DEFAULT");
    if (remetente.trimmed().isEmpty()) {
        Dialogs().Error(QStringLiteral("ATENÇÃO! O Remetente não foi informado no cadastro de Processo notificação. "
                                       "Por favor verifique."));
        Abort();
    }
    // A NULL id never gets this far, as the join drops it; this catches zero and negative ids.
    if (Valor(qryDadosEmail, "ID_AUTO_TEXTO_ORDEM_COMPRA").AsString().toDouble() <= 0) {
        Dialogs().Error(QStringLiteral("ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra nos Parâmetros "
                                       "Materiais. Por favor verifique."));
        Abort();
    }
    // The limit is in whole megabytes and a fraction is cut off, so 2.5 counts as 2. Text that is
    // not a number becomes 0, which any non-empty file exceeds.
    const long long maximo = static_cast<long long>(Valor(qryDadosEmail, "TAMANHO_MAXIMO_ANEXO").AsString().toDouble());

    qryEntidade->Close();
    qryEntidade->ParamByName(QStringLiteral("id_entidade")).SetValue(Variant(entidade->idEntidade));
    qryEntidade->Open();
    QStringList destinatarios;
    for (qryEntidade->First(); !qryEntidade->Eof(); qryEntidade->Next())
        destinatarios << Texto(qryEntidade, "EMAIL");
    // No e-mail without a recipient: the order stays unsent.
    if (destinatarios.isEmpty()) {
        Dialogs().Warning(QStringLiteral("ATENÇÃO: O Fornecedor ") + Texto(Q_Fornecedor, "RAZAO_SOCIAL_FORNECEDOR") +
                          QStringLiteral(" não possui e-mail de Compras cadastrado. A Ordem de Compra ") +
                          Texto(Q_Fornecedor, "ORDEM_COMPRA_FORNECEDOR") + QStringLiteral(" não foi enviada."));
        return false;
    }

    std::unique_ptr<TF_NotifyXE, Liberador> notificador(CreateForm<TF_NotifyXE>());
    auto notificacao = std::make_unique<TNotificacoes>();
    notificacao->chave = Texto(qryDadosEmail, "ID_ORDEM_COMPRA");
    notificacao->tabela = QStringLiteral("ORBEQ_MAT.ORDEM_COMPRA");
    notificacao->remetente = remetente;
    notificacao->destinatario = destinatarios.join(u';');
    notificacao->assunto = Texto(qryDadosEmail, "ASSUNTO");
    notificacao->mensagem = Texto(qryDadosEmail, "MENSAGEM");
    notificacao->nome = Texto(qryDadosEmail, "RAZAO_SOCIAL");
    notificacao->codigoEmpresa = Texto(qryDadosEmail, "CODIGO_EMPRESA").toLongLong();
    notificacao->idProcesso = Texto(qryDadosEmail, "ID_PROCESSO_NOTIFICACAO").toInt();
    // The parameter is empty after this move, so idEntidade has to be read before it. The caller's
    // own pointer still shares the object.
    notificacao->Entidade = std::move(entidade);
    QString recusado;
    if (!arquivo.isEmpty()) {
        auto anexo = std::make_shared<TAnexo>();
        anexo->caminhoArquivo = arquivo;
        anexo->nomeArquivo = QStringLiteral("ORDEM_COMPRA.PDF");
        anexo->tamanhoArquivo = notificador->getTamanhoArquivoFormatado(arquivo);
        // With a limit of 5 the largest accepted file has 5 × 1048576 = 5242880 bytes, and exactly
        // that size still passes. A larger file is left out with a warning, but the message is
        // queued all the same.
        if (notificador->TamanhoArquivoBytes(arquivo) > maximo * 1048576)
            recusado = QStringLiteral("Arquivo: ") + anexo->nomeArquivo + QStringLiteral(" Ordem Compra: ") +
                       numero.AsString();
        else
            notificacao->ListaAnexos.push_back(anexo);
    }
    if (!recusado.isEmpty())
        Dialogs().Warning(QStringLiteral("ATENÇÃO: Cada arquivo anexado deverá ter no máximo ") + QString::number(maximo) +
                          QStringLiteral(" Mb.\rOs Arquivos abaixo não serão anexados.\r") + recusado);
    TListaNotificacoes lista;
    lista.push_back(std::move(notificacao));
    // The queue rows and the sent mark together, or neither.
    Database &banco = ConexaoXE();
    banco.StartTransaction();
    bool enfileirado = false;
    try {
        enfileirado = notificador->notificar(lista);
        // A plain false from notificar skips the mark and the commit, and leads to the same
        // rollback and message as an exception.
        if (enfileirado) {
            MarcaEnviada(numero, ano);
            banco.Commit();
        }
    } catch (const std::exception &) {
        // Also reached when MarcaEnviada or Commit throws after notificar returned true. Without
        // this reset the rollback below would be skipped and the method would report success.
        enfileirado = false;
    }
    if (!enfileirado) {
        if (banco.InTransaction())
            banco.Rollback();
        Dialogs().Error(QStringLiteral("ATENÇÃO: Erro ao gerar a notificação de email. Por favor tente novamente."));
    }
    return enfileirado;
}

void TF_OrdemCompraDiretaEnviar::ImprimeOrdens()
{
    // The zeros stand where the e-mail pass gives a single order: here the whole of list 1 goes
    // into one report.
    Relatorio->Abre(1, Variant(0), Variant(0));
    if (Relatorio->Q_Relatorio->IsEmpty())
        return;
    // The e-mail pass leaves this same report object set to a PDF file, so the device has to be
    // set again before the preview.
    Relatorio->ppReport1->device = ReportDevice::Screen;
    std::unique_ptr<TCF_PreviewXE, Liberador> previa(CreateForm<TCF_PreviewXE>(this));
    previa->Execute(*Relatorio->ppReport1);
    // Marked only once printed from the preview.
    if (!previa->Imprimiu)
        return;
    // Goes by what the report produced, not by what was ticked, so an order that gave no page
    // stays unsent.
    for (const auto &[numero, ano] : Relatorio->OrdensProduzidas())
        MarcaEnviada(numero, ano);
}

// Shared end of both routes. From the e-mail route it runs inside the open transaction, so an
// exception here also undoes the queue rows; the print route opens none around it.
void TF_OrdemCompraDiretaEnviar::MarcaEnviada(const Variant &numero, const Variant &ano)
{
    RelatorioOrdemCompraDireta::AtualizarOrdemCompra(numero, ano, Lista);
}
