/*
 * Sends the purchase orders of one process to their suppliers, as a PDF by e-mail or on paper
 * through a preview. b_EnviarClick drives a run: it copies the ticked rows, asks about orders
 * already sent, splits the numbers over two IN-list keys, queues the e-mails and then shows the
 * paper orders. Both ways share one report object, which notes the orders it places in
 * produzidas_, and an order is marked sent only after it was queued or printed. FormShow has to
 * come first, as it opens the senders, the parameters and the separate attachment connection.
 */
#include "purchasing/envio/tf_cotacao_compra_enviar_ordem_compra.h"

#include "core/bases/barra_ferramentas.h"
#include "core/notify/tnotificacoes.h"
#include "core/notify/u_notify.h"
#include "core/reports/tf_preview.h"
#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/ui/application.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialog_service.h"
#include "purchasing/comum/query_nomeada.h"
#include "purchasing/envio/relatorio_ordem_compra.h"
#include "purchasing/envio/sql_cotacao_compra_enviar_ordem_compra.h"

#include <libpq-fe.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>

using namespace vex::platform;

TF_CotacaoCompraEnviarOrdemCompra *F_CotacaoCompraEnviarOrdemCompra = nullptr;

namespace {

// Also the grid's pick list value. b_EnviarClick compares with this text, so a row set to "E-Mail"
// or to "Web" goes out by e-mail.
const QString Impresso = QStringLiteral("Impresso");
// The name the supplier sees on the attachment. It is the same for each order, which is why each
// PDF is written to a folder of its own.
const QString ArquivoOrdem = QStringLiteral("ORDEM_COMPRA.PDF");
// Paper and e-mail orders go under separate IN-list keys, so opening the report with one key
// leaves the orders of the other kind out.
constexpr int ChaveImpressas = 1;
constexpr int ChaveEletronicas = 2;

// Identifies an order by year and number as integers, so a value read from the grid and one read
// from the report compare equal whatever type their variants hold.
std::pair<long long, long long> Chave(const Variant &ano, const Variant &numero)
{
    return {ano.AsInteger(), numero.AsInteger()};
}

} // namespace

TF_CotacaoCompraEnviarOrdemCompra::TF_CotacaoCompraEnviarOrdemCompra(QWidget *owner)
    : TF_Single_Form(owner)
{
    setObjectName(QStringLiteral("F_CotacaoCompraEnviarOrdemCompra"));
    setWindowTitle(QStringLiteral("Enviar Orden(s) de Compra"));
    CriaDatasets();
    CriaControles();
    Relatorio = new RelatorioOrdemCompra(this);
    // Collects what the report has placed. Being a set, it counts an order once even if its header
    // comes up again. GeraPdf and ImprimeOrdens share it and each clears it before its own output.
    Relatorio->OnCabecalhoOrdem = [this](const Variant &ano, const Variant &numero) {
        produzidas_.insert(Chave(ano, numero));
    };
    // Last, because it writes to the buttons and grid columns that CriaControles makes.
    Retranslate();
}

void TF_CotacaoCompraEnviarOrdemCompra::Retranslate()
{
    const auto traduz = [this](const char *texto) {
        return App().Language().Translate("TF_CotacaoCompraEnviarOrdemCompra", texto);
    };
    setWindowTitle(traduz("Enviar Orden(s) de Compra"));
    B_Sair->setText(traduz("&Sair"));
    b_Enviar->setText(traduz("&Enviar"));
    b_SelecionarTodos->setText(traduz("Se&lecionar Todos"));
    // The indexes follow the order of the AddColumn calls in CriaControles, so a new column in
    // between shifts them. Column 2, the way of sending, gets its caption in FormShow.
    DBTVFornecedor->Column(0).SetCaption(traduz("Código"));
    DBTVFornecedor->Column(1).SetCaption(traduz("Fornecedor"));
    DBTVFornecedor->Column(3).SetCaption(traduz("Enviar"));
}

TF_CotacaoCompraEnviarOrdemCompra::~TF_CotacaoCompraEnviarOrdemCompra()
{
    // Cleared only when it points at this very form; a form destroyed late must not wipe the
    // pointer to a newer one.
    if (F_CotacaoCompraEnviarOrdemCompra == this)
        F_CotacaoCompraEnviarOrdemCompra = nullptr;
}

void TF_CotacaoCompraEnviarOrdemCompra::CriaDatasets()
{
    const auto query = [this](const char *nome, const char *sql, const char *banco) {
        return QueryNomeada(this, nome, sql, banco);
    };
    Q_Fornecedor = query("Q_Fornecedor", SqlFornecedoresEnvio, NomeSessaoBiblioteca);
    // Ticks and ways of sending stay on the screen: nothing of them is ever written.
    Q_Fornecedor->SetCachedUpdates(true);
    UPD_Fornecedor = new UpdateSQL(Q_Fornecedor);
    UPD_Fornecedor->setObjectName(QStringLiteral("UPD_Fornecedor"));
    Q_Fornecedor->SetUpdateObject(UPD_Fornecedor);
    DS_Fornecedor = new DataSource(this);
    DS_Fornecedor->setObjectName(QStringLiteral("DS_Fornecedor"));
    DS_Fornecedor->SetDataSet(Q_Fornecedor);
    qryRemetente = query("qryRemetente", SqlRemetente, NomeSessaoBiblioteca);
    qryDadosEmail = query("qryDadosEmail", SqlDadosEmail, NomeSessaoBiblioteca);
    qryEntidade = query("qryEntidade", SqlEntidadeEnvio, NomeSessaoBiblioteca);
    Q_Dados_Empresa = query("Q_Dados_Empresa", SqlDadosEmpresaEnvio, NomeSessaoBiblioteca);
    Q_Parametros = query("Q_Parametros", SqlParametrosEnvio, NomeSessaoBiblioteca);

    // A second connection just for the attachments, with blob limits of its own. It gets its name
    // before qryAnexos is created, because that query refers to it by the name; ConectaAnexos
    // opens it.
    DBSolicitacao = new Database(this);
    DBSolicitacao->setObjectName(QStringLiteral("DBSolicitacao"));
    DBSolicitacao->SetDatabaseName(QStringLiteral("dbAnexo"));
    qryAnexos = query("qryAnexos", SqlAnexosEnvio, "dbAnexo");
}

void TF_CotacaoCompraEnviarOrdemCompra::CriaControles()
{
    b_Enviar = CriaBotao(ToolBar1, "b_Enviar", QStringLiteral("&Enviar"),
                         QStringLiteral("Enviar as ordens de compra"), B_Sair);
    b_Enviar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    b_SelecionarTodos =
        CriaBotao(ToolBar1, "b_SelecionarTodos", QStringLiteral("Se&lecionar Todos"),
                  QStringLiteral("Selecionar todos"), B_Sair);
    b_SelecionarTodos->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    Connect(b_Enviar, &QAbstractButton::clicked, this,
            &TF_CotacaoCompraEnviarOrdemCompra::b_EnviarClick);
    Connect(b_SelecionarTodos, &QAbstractButton::clicked, this,
            &TF_CotacaoCompraEnviarOrdemCompra::b_SelecionarTodosClick);

    auto *linha = new QHBoxLayout();
    lblRemetente = new QLabel(QStringLiteral("Remetente"), this);
    cmbRemetente = new QComboBox(this);
    cmbRemetente->setObjectName(QStringLiteral("cmbRemetente"));
    linha->addWidget(lblRemetente);
    linha->addWidget(cmbRemetente, 1);
    layout()->addItem(linha);

    DBTVFornecedor = new DBGrid(this);
    DBTVFornecedor->setObjectName(QStringLiteral("DBTVFornecedor"));
    DBTVFornecedor->SetDataSource(DS_Fornecedor);
    DBTVFornecedor->AddColumn(QStringLiteral("CODIGO_FORNECEDOR"), QStringLiteral("Código"), 60)
        .SetReadOnly(true);
    DBTVFornecedor
        ->AddColumn(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), QStringLiteral("Fornecedor"), 260)
        .SetReadOnly(true);
    // The first choice is the constant that b_EnviarClick compares with; a different spelling here
    // would send paper orders by e-mail.
    DBTVFornecedor->AddColumn(QStringLiteral("FORMA_ENVIO"), QStringLiteral("Formato Envio"), 100)
        .SetPickList({Impresso, QStringLiteral("E-Mail"), QStringLiteral("Web")});
    // The tick is posted at once, so sending, which reads the dataset and not the grid, sees it
    // without the user leaving the row.
    DBTVFornecedor->AddColumn(QStringLiteral("ENVIAR_ORDEM"), QStringLiteral("Enviar"), 50)
        .SetCheckBox(QStringLiteral("1"), QStringLiteral("0"))
        .SetImmediatePost(true);
    layout()->addWidget(DBTVFornecedor);
}

// Reads the current row of the main table, so that table has to stay on the process being sent
// during the whole run.
Variant TF_CotacaoCompraEnviarOrdemCompra::Processo(const char *campo) const
{
    return MainTable->FieldByName(QString::fromLatin1(campo))->Value();
}

void TF_CotacaoCompraEnviarOrdemCompra::AbreRemetentes()
{
    qryRemetente->Close();
    qryRemetente->ParamByName(QStringLiteral("ID_PROCESSO")).SetValue(Variant(2));
    qryRemetente->ParamByName(QStringLiteral("USUARIO"))
        .SetValue(Variant(UsuarioAtual().trimmed()));
    qryRemetente->Open();
    cmbRemetente->clear();
    // The field object follows the cursor, so it is looked up once and read again on each row.
    Field *remetente = qryRemetente->FieldByName(QStringLiteral("REMETENTE_DEFAULT"));
    for (qryRemetente->First(); !qryRemetente->Eof(); qryRemetente->Next())
        cmbRemetente->addItem(remetente->AsString());
    // The first sender is chosen at start. With no sender the box has no text, and EnviaEmail
    // refuses to go on.
    cmbRemetente->setCurrentIndex(cmbRemetente->count() > 0 ? 0 : -1);
}

void TF_CotacaoCompraEnviarOrdemCompra::FormShow()
{
    TF_Single_Form::FormShow();
    B_Sair->setToolTip(QStringLiteral("Fechar a tela"));
    Sair1->setText(QStringLiteral("&Sair"));
    DBTVFornecedor->Column(2).SetCaption(QStringLiteral("Formato Envio"));
    AbreRemetentes();
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("codigo_empresa"))
        .SetValue(Processo("CODIGO_EMPRESA"));
    Q_Parametros->Open();
    // A maximum of 10 gives (10 + 5) * 1024 = 15360, and a company without a parameters row gives
    // 0. It has to be set before ConectaAnexos, which passes it on as both blob limits.
    TamanhoBlob =
        Q_Parametros->IsEmpty()
            ? 0
            : (Q_Parametros->FieldByName(QStringLiteral("TAMANHO_MAXIMO_ANEXO"))->AsInteger() + 5) *
                  1024;
    ConectaAnexos();
}

void TF_CotacaoCompraEnviarOrdemCompra::ConectaAnexos()
{
    // Query first, then its connection, both before the parameters change: they are read when the
    // connection opens.
    qryAnexos->Close();
    DBSolicitacao->Close();
    // The login of the main connection, with blob limits of its own; the application role is
    // switched on without any secret in the statement.
    DBSolicitacao->Params.Clear();
    bool temServidor = false;
    Database *principal = Database::Find(QString::fromLatin1(NomeSessaoBiblioteca));
    if (principal)
        for (const QString &linha : principal->Params) {
            // Only the part before the first "=" is compared, trimmed and in upper case, so "Blob
            // Size = 64" is recognised. Both blob lines are left out because this connection adds
            // its own below; everything else is copied as it stands.
            const QString nome = linha.section(u'=', 0, 0).trimmed().toUpper();
            temServidor = temServidor || nome == QLatin1String("HOST");
            if (nome != QLatin1String("BLOB SIZE") && nome != QLatin1String("BLOBS TO CACHE"))
                DBSolicitacao->Params.Add(linha);
        }
    // The same server as the main connection, wherever the host reached it.
    if (!temServidor && principal && principal->Connected()) {
        // Asked of the open libpq connection, since its host and port can come from the
        // environment or from defaults and then appear in no parameter line.
        PGconn *conexao = principal->Handle();
        DBSolicitacao->Params.Add(QStringLiteral("host=") + QString::fromUtf8(PQhost(conexao)));
        DBSolicitacao->Params.Add(QStringLiteral("port=") + QString::fromUtf8(PQport(conexao)));
    }
    DBSolicitacao->Params.Add(QStringLiteral("BLOB SIZE=") + QString::number(TamanhoBlob));
    DBSolicitacao->Params.Add(QStringLiteral("BLOBS TO CACHE=") + QString::number(TamanhoBlob));
    DBSolicitacao->Open();
    // Role and session settings belong to a single connection, so what the main one has does not
    // carry over. Both statements must run after Open and before the first query.
    DBSolicitacao->Exec(QStringLiteral("SET ROLE orbeq_user"));
    DBSolicitacao->Exec(QStringLiteral("CALL orbeq.set_nls_parameters()"));
    // The query's parameters are named after the request but receive the year and number of the
    // process.
    qryAnexos->ParamByName(QStringLiteral("ano_solicitacao")).SetValue(Processo("ANO_PROCESSO"));
    qryAnexos->ParamByName(QStringLiteral("numero_solicitacao"))
        .SetValue(Processo("NUMERO_PROCESSO"));
    qryAnexos->Open();
}

void TF_CotacaoCompraEnviarOrdemCompra::FormClose(CloseAction &Action)
{
    TF_Single_Form::FormClose(Action);
    // The attachment connection lives only while the form is shown; the next FormShow opens it
    // again.
    qryAnexos->Close();
    DBSolicitacao->Close();
}

// Ticks each row, orders already sent included; ConfirmaReenvio asks about those when sending
// starts. The edits stay in the cached dataset.
void TF_CotacaoCompraEnviarOrdemCompra::b_SelecionarTodosClick()
{
    Field *enviar = Q_Fornecedor->FieldByName(QStringLiteral("ENVIAR_ORDEM"));
    for (Q_Fornecedor->First(); !Q_Fornecedor->Eof(); Q_Fornecedor->Next()) {
        Q_Fornecedor->Edit();
        enviar->SetValue(Variant(1));
        Q_Fornecedor->Post();
    }
}

// Reduces a stored name to its last part, because it becomes a path inside the run's folder: both
// "C:\docs\a.pdf" and "x/y/a.pdf" give "a.pdf". Gives an empty string, which the caller skips, for
// a name with control characters, for "." and "..", and for a blank one such as what remains of
// "docs/".
QString TF_CotacaoCompraEnviarOrdemCompra::NomeSeguro(const QString &nome)
{
    QString base = nome;
    // Backslashes become slashes first, so that one split handles both kinds of path on any
    // platform.
    base.replace(u'\\', u'/');
    base = base.section(u'/', -1);
    for (QChar c : base)
        if (c.category() == QChar::Other_Control)
            return {};
    if (base == QLatin1String(".") || base == QLatin1String("..") || base.trimmed().isEmpty())
        return {};
    return base;
}

void TF_CotacaoCompraEnviarOrdemCompra::MarcaEnviada(const Variant &ano, const Variant &numero)
{
    // insert tells whether the order is new to this run. A second print from the same preview
    // therefore does not write the mark again.
    if (!marcadas_.insert(Chave(ano, numero)).second)
        return;
    const std::unique_ptr<Query> marca = NovaQuerySessao(QString::fromUtf8(SqlMarcaEnviada));
    marca->ParamByName(QStringLiteral("ano_ordem_compra")).SetValue(ano);
    marca->ParamByName(QStringLiteral("numero_ordem_compra")).SetValue(numero);
    marca->ExecSQL();
    // The first order sent moves the process from "Aprovado" to "Aguardando Recebimento". Later
    // orders find the status already changed, and any other status is left as it is.
    Field *situacao = MainTable->FieldByName(QStringLiteral("SITUACAO_COMPRA"));
    if (situacao->AsString() == QLatin1String("Aprovado")) {
        // An edit already open on the process is carried on rather than started again; the Post
        // below then stores it together with the status.
        if (MainTable->State() != dsEdit && MainTable->State() != dsInsert)
            MainTable->Edit();
        situacao->SetValue(Variant(QStringLiteral("Aguardando Recebimento")));
        MainTable->Post();
    }
}

QString TF_CotacaoCompraEnviarOrdemCompra::GeraPdf(const Linha &linha, const QString &pasta)
{
    QDir().mkpath(pasta);
    const QString arquivo = QDir(pasta).filePath(ArquivoOrdem);
    // Emptied before the print, so the test afterwards speaks of this order and not of an earlier
    // one.
    produzidas_.clear();
    // Year and number narrow the key down to one order. The number must already be in the e-mail
    // key, which b_EnviarClick fills before any PDF is made.
    Relatorio->Abre(linha.ano, linha.numero, ChaveEletronicas, Processo("ANO_PROCESSO"),
                    Processo("NUMERO_PROCESSO"));
    Report &relatorio = *Relatorio->ppReport1;
    // The report object also serves the preview, which sets it to the screen, so device and file
    // are set anew for each PDF.
    relatorio.device = ReportDevice::PdfFile;
    relatorio.fileName = arquivo;
    relatorio.showPrintDialog = false;
    relatorio.Print();
    // Two conditions: the report must have placed this very order, and the file must hold data.
    // When the query has no rows nothing is printed, and the empty result tells the caller not to
    // send the e-mail.
    if (!produzidas_.count(Chave(linha.ano, linha.numero)) || TamanhoArquivoBytes(arquivo) <= 0)
        return {};
    return arquivo;
}

// Gathers the values for the tags of the message text. Q_Dados_Empresa must be open, which
// EnviaEmails sees to just before; order and supplier data come from the copied line, not from the
// grid's cursor.
std::shared_ptr<TEntidade> TF_CotacaoCompraEnviarOrdemCompra::Destinatario(const Linha &linha)
{
    const auto dado = [this](const char *campo) {
        return Q_Dados_Empresa->FieldByName(QString::fromLatin1(campo))->Value();
    };
    auto entidade = std::make_shared<TEntidade>(linha.idEntidade.AsInteger());
    // The order's own file comes first under this tag; EnviaEmail adds the tag again for each
    // further attachment it accepts.
    entidade->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), Variant(ArquivoOrdem));
    entidade->adicionarTag(QStringLiteral("<NUMERO_PROCESSO>"), Processo("PROCESSO_COMPRA"));
    entidade->adicionarTag(QStringLiteral("<NUMERO_ORDEM_COMPRA>"), Variant(linha.ordem));
    entidade->adicionarTag(QStringLiteral("<LINK_COTACAO>"), dado("LINK_COTACAO_WEB"));
    entidade->adicionarTag(QStringLiteral("<NOME_COMPRADOR>"), dado("NOME_COMPRADOR"));
    entidade->adicionarTag(QStringLiteral("<E_MAIL_COMPRADOR>"), dado("E_MAIL_COMPRADOR"));
    entidade->adicionarTag(QStringLiteral("<RAZAO_SOCIAL_EMPRESA>"), dado("RAZAO_SOCIAL_EMPRESA"));
    entidade->adicionarTag(QStringLiteral("<ENDERECO_EMPRESA>"), dado("ENDERECO_EMPRESA"));
    entidade->adicionarTag(QStringLiteral("<FONE_EMPRESA>"), dado("FONE_EMPRESA"));
    entidade->adicionarTag(QStringLiteral("<RAZAO_SOCIAL_FORNECEDOR>"), Variant(linha.razaoSocial));
    entidade->adicionarTag(QStringLiteral("<NOME_VENDEDOR>"), Variant(linha.vendedor));
    return entidade;
}

void TF_CotacaoCompraEnviarOrdemCompra::b_EnviarClick()
{
    // Numbers left from an earlier run would otherwise be printed or sent again along with the new
    // ones.
    LimpaClausulaIn(ChaveImpressas);
    LimpaClausulaIn(ChaveEletronicas);
    std::vector<Linha> linhas;
    const auto campo = [this](const char *nome) {
        return Q_Fornecedor->FieldByName(QString::fromLatin1(nome));
    };
    // The way of sending is not posted at once like the tick, so a choice just made may still be
    // pending in the row.
    if (Q_Fornecedor->State() == dsEdit)
        Q_Fornecedor->Post();
    // The ticked rows are copied out, so the rest of the run does not depend on where the
    // dataset's cursor stands.
    for (Q_Fornecedor->First(); !Q_Fornecedor->Eof(); Q_Fornecedor->Next()) {
        if (campo("ENVIAR_ORDEM")->AsInteger() != 1)
            continue;
        Linha l;
        l.ano = campo("ANO_ORDEM_COMPRA")->Value();
        l.numero = campo("NUMERO_ORDEM_COMPRA")->Value();
        l.idEntidade = campo("ID_ENTIDADE")->Value();
        l.razaoSocial = campo("RAZAO_SOCIAL_FORNECEDOR")->AsString();
        l.vendedor = campo("NOME_VENDEDOR")->AsString();
        l.ordem = campo("ORDEM_COMPRA_FORNECEDOR")->AsString();
        l.impresso = campo("FORMA_ENVIO")->AsString() == Impresso;
        linhas.push_back(l);
    }
    if (linhas.empty()) {
        Dialogs().Error(QStringLiteral(
            "É necessário informar o(s) fornecedor(es) que deseja enviar a ordem de compra !"));
        return;
    }
    // Comes before the keys are filled, because it can take lines out. The paper orders are
    // printed by key as a whole, so an order the user declined must not get into it.
    if (!ConfirmaReenvio(linhas))
        return;
    bool querEmail = false;
    bool querImpressao = false;
    for (const Linha &l : linhas) {
        // Only the number goes into the list; the year is not part of the key.
        InsereClausulaIn(l.impresso ? ChaveImpressas : ChaveEletronicas, l.numero);
        (l.impresso ? querImpressao : querEmail) = true;
    }
    // The memory of marked orders covers one run only. If it were kept, an order sent again on
    // purpose would not be marked a second time.
    marcadas_.clear();
    // Every file of the run lives in a private folder that goes with the run.
    pastaExecucao_ = std::make_unique<QTemporaryDir>();
    // Removes the folder on each way out, exceptions included. Whatever needs the PDF or the
    // attachments must have read them by the time this method returns.
    const auto limpa = qScopeGuard([this] { pastaExecucao_.reset(); });
    try {
        // Answering no skips only the e-mails; the paper orders are still printed.
        if (querEmail &&
            Dialogs().Confirmation(QStringLiteral(
                "Deseja enviar o E-Mail para todos os fornecedores selecionados ?")) == mrYes) {
            // Declared outside the inner try and filled by reference, so the orders queued before
            // an exception are still known in the handler.
            QStringList enfileirados;
            try {
                EnviaEmails(linhas, enfileirados);
            } catch (...) {
                // A run stopped half-way still says what it had queued.
                if (!enfileirados.isEmpty())
                    InformaEnfileirados(enfileirados);
                throw;
            }
            // Also reached with an empty list, when each order was skipped or failed; the user is
            // then told that nothing was queued.
            InformaEnfileirados(enfileirados);
        }
        if (querImpressao)
            ImprimeOrdens();
    } catch (...) {
        // Needed on failure too: orders queued or printed before the error are already marked, and
        // leaving them ticked would offer them again.
        AtualizaMarcasEnvio();
        throw;
    }
    // What this run (or another user) sent is no longer ticked.
    AtualizaMarcasEnvio();
}

// Handles the e-mail orders one by one. A supplier without an address or an order without a PDF is
// reported and skipped, and the loop goes on; an exception or Abort from EnviaEmail ends it for
// the remaining orders.
void TF_CotacaoCompraEnviarOrdemCompra::EnviaEmails(const std::vector<Linha> &linhas,
                                                    QStringList &enfileirados)
{
    int n = 0;
    for (const Linha &l : linhas) {
        if (l.impresso)
            continue;
        // Counts e-mail orders only and names their folders: of three lines with the second on
        // paper, the others get ordem1 and ordem2.
        ++n;
        Q_Dados_Empresa->Close();
        Q_Dados_Empresa->ParamByName(QStringLiteral("codigo_empresa"))
            .SetValue(Processo("CODIGO_EMPRESA"));
        Q_Dados_Empresa->Open();
        qryEntidade->Close();
        qryEntidade->ParamByName(QStringLiteral("id_entidade")).SetValue(l.idEntidade);
        qryEntidade->Open();
        // Tested before the PDF is made, so no report is run for a supplier who cannot receive it.
        // EnviaEmail relies on this query staying open on the same supplier.
        if (qryEntidade->IsEmpty()) {
            Dialogs().Warning(QStringLiteral("ATENÇÃO! O Fornecedor ") + l.razaoSocial +
                              QStringLiteral(" não possui e-mail de Compras cadastrado. Por "
                                             "favor verifique."));
            continue;
        }
        const QString arquivo =
            GeraPdf(l, QDir(pastaExecucao_->path()).filePath(QStringLiteral("ordem%1").arg(n)));
        if (arquivo.isEmpty()) {
            Dialogs().Error(QStringLiteral("ATENÇÃO: Não foi possível gerar a Ordem de Compra ") +
                            l.ordem + QStringLiteral(". O e-mail não foi enviado."));
            continue;
        }
        QString destinatarios;
        // The order is marked only once its notification is queued. After a failure it is neither
        // marked nor listed, and its tick stays for another try.
        if (EnviaEmail(Destinatario(l), arquivo, l.ano, l.numero, &destinatarios) ==
            ResultadoEmail::Enfileirado) {
            MarcaEnviada(l.ano, l.numero);
            enfileirados << QStringLiteral("Ordem de Compra ") + l.ordem + QStringLiteral(" - ") +
                                l.razaoSocial + QStringLiteral(": ") + destinatarios;
        }
    }
}

void TF_CotacaoCompraEnviarOrdemCompra::InformaEnfileirados(const QStringList &enfileirados)
{
    if (enfileirados.isEmpty()) {
        Dialogs().Information(QStringLiteral("Nenhum e-mail foi enfileirado para envio."));
        return;
    }
    Dialogs().Information(
        QStringLiteral("%1 e-mail(s) enfileirado(s) para envio:").arg(enfileirados.size()) +
        QChar(13) + enfileirados.join(QChar(13)));
}

// Tells whether there is still something to send, and may shorten `linhas`. With orders 10, 11 and
// 12 ticked and 11 already sent, yes keeps all three and any other answer leaves 10 and 12. If all
// of them were sent and the user declines, the result is false and the run ends.
bool TF_CotacaoCompraEnviarOrdemCompra::ConfirmaReenvio(std::vector<Linha> &linhas)
{
    // The marks as they stand now: another user, or an earlier run, may have sent an order
    // since the list was read.
    QStringList enviadas;
    for (const Linha &l : linhas)
        if (OrdemEnviada(l.ano, l.numero))
            enviadas << l.ordem;
    if (enviadas.isEmpty())
        return true;
    if (Dialogs().Confirmation(QStringLiteral("A(s) Ordem(ns) de Compra ") +
                               enviadas.join(QStringLiteral(", ")) +
                               QStringLiteral(" já foi(ram) enviada(s). Deseja enviá-la(s) "
                                              "novamente?")) == mrYes)
        return true;
    std::erase_if(linhas, [&enviadas](const Linha &l) { return enviadas.contains(l.ordem); });
    return !linhas.empty();
}

bool TF_CotacaoCompraEnviarOrdemCompra::OrdemEnviada(const Variant &ano, const Variant &numero)
{
    const std::unique_ptr<Query> enviada = NovaQuerySessao(QString::fromUtf8(SqlOrdemEnviada));
    enviada->ParamByName(QStringLiteral("ano_ordem_compra")).SetValue(ano);
    enviada->ParamByName(QStringLiteral("numero_ordem_compra")).SetValue(numero);
    enviada->Open();
    // An order that the query does not find counts as not sent.
    return !enviada->IsEmpty() && enviada->FieldByName(QStringLiteral("ENVIADA"))->AsInteger() == 1;
}

void TF_CotacaoCompraEnviarOrdemCompra::AtualizaMarcasEnvio()
{
    if (!Q_Fornecedor->Active())
        return;
    Field *enviar = Q_Fornecedor->FieldByName(QStringLiteral("ENVIAR_ORDEM"));
    Field *ano = Q_Fornecedor->FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"));
    Field *numero = Q_Fornecedor->FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"));
    for (Q_Fornecedor->First(); !Q_Fornecedor->Eof(); Q_Fornecedor->Next()) {
        // The tick is tested first, so unticked rows cost no query. Ticked orders that are still
        // unsent, because they failed or the user declined, keep their tick.
        if (enviar->AsInteger() == 0 || !OrdemEnviada(ano->Value(), numero->Value()))
            continue;
        Q_Fornecedor->Edit();
        enviar->SetValue(Variant(0));
        Q_Fornecedor->Post();
    }
    Q_Fornecedor->First();
}

void TF_CotacaoCompraEnviarOrdemCompra::ImprimeOrdens()
{
    // Every ticked paper order of this process, whatever its year.
    Relatorio->Abre(Variant(0), Variant(0), ChaveImpressas, Processo("ANO_PROCESSO"),
                    Processo("NUMERO_PROCESSO"));
    // None of the orders in the key has rows to print, so the preview is not opened at all.
    if (Relatorio->Q_Relatorio->IsEmpty())
        return;
    // Taken from the first row, so one choice holds for the whole paper run: "D" prints due dates,
    // any other value the number of days. It must be settled before the preview draws the pages.
    Relatorio->PrazoEmData(
        Relatorio->Q_Relatorio->FieldByName(QStringLiteral("IMPRIME_PRAZO_PGTO_OC"))->AsString() ==
        QLatin1String("D"));
    Report &relatorio = *Relatorio->ppReport1;
    relatorio.device = ReportDevice::Screen;
    // The report fills the set again while it draws the pages for the preview, so orders left from
    // the last PDF must not stay in it.
    produzidas_.clear();
    auto *preview = vex::platform::CreateForm<TF_Preview>(this);
    const auto libera = qScopeGuard([preview] { preview->Free(); });
    // Only pages that went to the printer mark their orders sent, each once per run.
    QObject::connect(preview->ppViewer1, &ReportViewer::printed, this, [this] {
        // Goes through the orders the report has placed up to this moment, and MarcaEnviada passes
        // over those already marked. Closing the preview without printing marks nothing.
        for (const auto &[ano, numero] : produzidas_)
            MarcaEnviada(Variant(ano), Variant(numero));
    });
    // Has to last until the user closes the preview, because the guard above frees the form as
    // soon as this method ends.
    preview->Execute(relatorio);
}

// Builds one notification and queues it. A fault of this order alone, a PDF over the limit or a
// refused notification, returns Falhou and lets the next order go on. Missing setup, such as data,
// sender or auto text, calls Abort instead, since it would stop the other orders in the same way.
TF_CotacaoCompraEnviarOrdemCompra::ResultadoEmail
TF_CotacaoCompraEnviarOrdemCompra::EnviaEmail(const std::shared_ptr<TEntidade> &entidade,
                                              const QString &arquivo, const Variant &ano,
                                              const Variant &numero, QString *destinatarios)
{
    qryDadosEmail->Close();
    qryDadosEmail->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .SetValue(Processo("CODIGO_EMPRESA"));
    qryDadosEmail->ParamByName(QStringLiteral("ID_ENTIDADE"))
        .SetValue(Variant(entidade->idEntidade));
    qryDadosEmail->ParamByName(QStringLiteral("ANO_PROCESSO")).SetValue(Processo("ANO_PROCESSO"));
    qryDadosEmail->ParamByName(QStringLiteral("NUMERO_PROCESSO"))
        .SetValue(Processo("NUMERO_PROCESSO"));
    qryDadosEmail->Open();
    const auto dado = [this](const char *campo) {
        return qryDadosEmail->FieldByName(QString::fromLatin1(campo));
    };
    if (qryDadosEmail->IsEmpty()) {
        // Tells the two cases of an empty result apart: a parameters row that lacks the auto text
        // gets the message naming that parameter, anything else the general one.
        if (!Q_Parametros->IsEmpty() &&
            Q_Parametros->FieldByName(QStringLiteral("ID_AUTO_TEXTO_ORDEM_COMPRA"))->IsNull())
            Dialogs().Error(QStringLiteral(
                "ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra, aba Compras nos "
                "Parâmetros Materiais. Por favor verifique."));
        else
            Dialogs().Warning(QStringLiteral(
                "ATENÇÃO: Não existe dados para o Envio do email. Por favor verifique os "
                "parâmetros no Cadastro de Empresa."));
        Abort();
    }
    if (cmbRemetente->currentText().trimmed().isEmpty()) {
        Dialogs().Error(QStringLiteral("ATENÇÃO! O Remetente não foi informado no cadastro de "
                                       "Processo notificação. Por favor verifique."));
        Abort();
    }
    if (dado("ID_AUTO_TEXTO_ORDEM_COMPRA")->AsInteger() <= 0) {
        Dialogs().Error(QStringLiteral("ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem "
                                       "Compra nos Parâmetros Materiais. Por favor verifique."));
        Abort();
    }
    const long long maximo = dado("TAMANHO_MAXIMO_ANEXO")->AsInteger();
    // The limit is kept in megabytes and compared in bytes: 5 gives 5242880. The 64-bit factor
    // matters from 2048 on, whose 2147483648 bytes no longer fit a 32-bit int.
    const long long limite = maximo * 1048576LL;
    const auto aviso = [maximo](const QString &lista) {
        Dialogs().Warning(QStringLiteral("ATENÇÃO: Cada arquivo anexado deverá ter no máximo ") +
                          QString::number(maximo) + QStringLiteral(" Mb.") + QChar(13) +
                          QStringLiteral("Os Arquivos abaixo não serão anexados.") + QChar(13) +
                          lista);
    };

    auto notificacao = std::make_unique<TNotificacoes>();
    // The key is the order being sent, not the supplier's first order of the process.
    notificacao->chave = QString::number(ano.AsInteger()) + QString::number(numero.AsInteger());
    // Together with the key above, this says what the notification is about: year 2024 and number
    // 15 give the key "202415" in this table.
    notificacao->tabela = QStringLiteral("ORBEQ_MAT.ORDEM_COMPRA");
    notificacao->remetente = cmbRemetente->currentText();
    QStringList enderecos;
    for (qryEntidade->First(); !qryEntidade->Eof(); qryEntidade->Next())
        enderecos << qryEntidade->FieldByName(QStringLiteral("EMAIL"))->AsString();
    // One e-mail goes to all the purchasing addresses of the supplier, separated by semicolons.
    notificacao->destinatario = enderecos.join(u';');
    // Handed back for the closing message. It is filled even when the order then fails, so the
    // caller uses it only for a queued one.
    if (destinatarios)
        *destinatarios = notificacao->destinatario;
    notificacao->assunto = dado("ASSUNTO")->AsString();
    notificacao->mensagem = dado("MENSAGEM")->AsString();
    notificacao->nome = dado("RAZAO_SOCIAL")->AsString();
    notificacao->codigoEmpresa = dado("CODIGO_EMPRESA")->AsInteger();
    notificacao->idProcesso = static_cast<int>(dado("ID_PROCESSO_NOTIFICACAO")->AsInteger());
    notificacao->Entidade = entidade;

    // Without its own order the e-mail is not worth sending.
    if (TamanhoArquivoBytes(arquivo) > limite) {
        aviso(QStringLiteral("Arquivo: ") + QFileInfo(arquivo).fileName() +
              QStringLiteral(" Processo: ") + Processo("PROCESSO_COMPRA").AsString());
        return ResultadoEmail::Falhou;
    }
    const auto anexo = [](const QString &caminho) {
        auto a = std::make_shared<TAnexo>();
        a->caminhoArquivo = caminho;
        a->nomeArquivo = QFileInfo(caminho).fileName();
        a->tamanhoArquivo = getTamanhoArquivoFormatado(caminho);
        a->idEntidade = 0;
        return a;
    };
    notificacao->ListaAnexos.push_back(anexo(arquivo));

    QStringList recusados;
    // Kept beside the order's PDF, so the paths look like ordem1/anexos/1/name and go away with
    // the run's folder.
    const QString pastaAnexos = QFileInfo(arquivo).dir().filePath(QStringLiteral("anexos"));
    int n = 0;
    // Rewinds at each call: the attachments belong to the process, so each order's e-mail gets the
    // same ones, written out again.
    for (qryAnexos->First(); !qryAnexos->Eof(); qryAnexos->Next()) {
        const QString nome =
            NomeSeguro(qryAnexos->FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString());
        // NomeSeguro gave no usable name, so the attachment is passed over and takes no folder
        // number.
        if (nome.isEmpty())
            continue;
        // Each attachment in a folder of its own: two files of one name both arrive.
        const QString pasta = QDir(pastaAnexos).filePath(QString::number(++n));
        QDir().mkpath(pasta);
        const QString caminho = QDir(pasta).filePath(nome);
        QFile saida(caminho);
        // A file that cannot be opened or written ends the run instead of letting the e-mail leave
        // without it; b_EnviarClick still reports what was queued before.
        if (!saida.open(QIODevice::WriteOnly) ||
            saida.write(qryAnexos->FieldByName(QStringLiteral("ANEXO"))->AsBlob()) < 0)
            throw Exception(QStringLiteral("Não foi possível gravar o anexo ") + nome);
        // Closed before the size is measured, so that buffered bytes have reached the file.
        saida.close();
        // Unlike the order itself, an attachment over the limit does not hold the e-mail back. It
        // is left out and listed, and a single warning after the loop names all of them.
        if (TamanhoArquivoBytes(caminho) > limite) {
            recusados
                << QStringLiteral("Arquivo: ") + nome + QStringLiteral(" Solicitação: ") +
                       qryAnexos->FieldByName(QStringLiteral("ANO_SOLICITACAO"))->AsString() +
                       QStringLiteral("/") +
                       qryAnexos->FieldByName(QStringLiteral("NUMERO_SOLICITACAO"))->AsString();
            continue;
        }
        notificacao->ListaAnexos.push_back(anexo(caminho));
        entidade->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), Variant(nome));
    }
    if (!recusados.isEmpty())
        aviso(recusados.join(QStringLiteral(", ")));

    TListaNotificacoes lista;
    // Ownership moves into the list, so `notificacao` is empty from here on.
    lista.push_back(std::move(notificacao));
    // Until this succeeds nothing has been queued; on failure the caller leaves the order
    // unmarked, ready to be sent again.
    if (!notificar(lista)) {
        Dialogs().Error(QStringLiteral(
            "ATENÇÃO: Erro ao gerar a notificação de email. Por favor tente novamente."));
        return ResultadoEmail::Falhou;
    }
    return ResultadoEmail::Enfileirado;
}
