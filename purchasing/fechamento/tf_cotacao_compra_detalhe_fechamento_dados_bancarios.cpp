/*
 * Edits the payment preference and bank data of the suppliers behind a set of orders, one order
 * per tab. A single cached-update query serves the tabs: CarregaFornecedor reopens it for the
 * order named in a tab's caption and puts the row in edit, so the previous row must be saved
 * before that. Posting runs the rules in BeforePost, and AfterPost then writes the row and its
 * audit entry in one transaction. V_Alterou tells a tab change whether there is something to save,
 * and V_IndiceAbaErro which tab to return to if saving fails. The tabs must exist, with their
 * captions, before FormShow, which loads the first one.
 */
#include "purchasing/fechamento/tf_cotacao_compra_detalhe_fechamento_dados_bancarios.h"

#include "core/bases/barra_ferramentas.h"
#include "core/bases/direitos_sessao.h"
#include "core/dialogs/tf_pesquisa_global2.h"
#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/data_source.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/db_radio_group.h"
#include "platform/ui/db_text.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/focus_tracker.h"
#include "platform/ui/search_key.h"
#include "purchasing/comum/query_nomeada.h"
#include "purchasing/comum/transacao_sessao.h"
#include "purchasing/fechamento/sql_cotacao_compra_detalhe_fechamento.h"
#include "purchasing/fechamento/tf_cotacao_compra_detalhe_fechamento_tela.h"

#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTextCursor>
#include <QToolButton>

using namespace vex::platform;

TF_CotacaoCompraDetalheFechamentoDadosBancarios *F_CotacaoCompraDetalheFechamentoDadosBancarios =
    nullptr;

namespace {

const char *const FormaLancamento = "FORMA_LANCAMENTO";
const char *const CodigoBanco = "CODIGO_BANCO";
const char *const DescricaoBanco = "DESCRICAO_BANCO";
const char *const TipoChave = "TIPO_CHAVE";
const char *const ChavePix = "CHAVE_PIX";

// The eight payment columns, in the order the audit lists them.
const char *const ColunasPagamento[] = {
    "FORMA_LANCAMENTO",          "CODIGO_BANCO",          "CODIGO_AGENCIA", "DIGITO_AGENCIA",
    "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_CORRENTE", "TIPO_CHAVE",     "CHAVE_PIX"};

// Guards the calls that need a row in edit, such as Post and Clear, and tells when Edit must be
// called first.
bool Editando(const Dataset *d)
{
    return d->State() == dsEdit || d->State() == dsInsert;
}

// Null and empty text give the same result, so a column that goes from one to the other does not
// show up as a change in the audit text.
QString Texto(const Variant &valor)
{
    return valor.IsNull() ? QString() : valor.AsString();
}

// Passed to the payment rules as their bank check. A code counts as registered when the lookup
// finds a name for it, so a Null name is treated like a missing bank.
bool BancoExiste(const QString &codigo)
{
    return !BuscaValor(QStringLiteral("ORBEQ_FIN.BANCO"), QStringLiteral("NOME"),
                       QStringLiteral("CODIGO_BANCO"), QString(), Variant(codigo))
                .IsNull();
}

} // namespace

TF_CotacaoCompraDetalheFechamentoDadosBancarios::TF_CotacaoCompraDetalheFechamentoDadosBancarios(
    QWidget *owner)
    : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheFechamentoDadosBancarios"));
    setWindowTitle(QStringLiteral("Preferência de Pagamento e Dados Bancários"));
    // The datasets come first because the controls bind to DS_FornecedorDadosBancario as they are
    // created.
    CriaDatasets();
    CriaControles();
}

TF_CotacaoCompraDetalheFechamentoDadosBancarios::~TF_CotacaoCompraDetalheFechamentoDadosBancarios()
{
    // Clears the global pointer only when it refers to this instance, so destroying one form does
    // not drop the pointer to another.
    if (F_CotacaoCompraDetalheFechamentoDadosBancarios == this)
        F_CotacaoCompraDetalheFechamentoDadosBancarios = nullptr;
}

void TF_CotacaoCompraDetalheFechamentoDadosBancarios::CriaDatasets()
{
    Qr_FornecedorDadosBancario =
        QueryNomeada(this, "Qr_FornecedorDadosBancario", SqlFornecedorDadosBancario);
    // With cached updates a Post stays in memory until AfterPost applies it, which lets the row
    // and its audit entry share one transaction.
    Qr_FornecedorDadosBancario->SetCachedUpdates(true);
    UPD_FornecedorDadosBancario = new UpdateSQL(Qr_FornecedorDadosBancario);
    UPD_FornecedorDadosBancario->setObjectName(QStringLiteral("UPD_FornecedorDadosBancario"));
    UPD_FornecedorDadosBancario->ModifySQL.SetText(
        QString::fromUtf8(SqlAlteraFornecedorDadosBancario));
    Qr_FornecedorDadosBancario->SetUpdateObject(UPD_FornecedorDadosBancario);
    DS_FornecedorDadosBancario = new DataSource(this);
    DS_FornecedorDadosBancario->setObjectName(QStringLiteral("DS_FornecedorDadosBancario"));
    DS_FornecedorDadosBancario->SetDataSet(Qr_FornecedorDadosBancario);
    Qr_FornecedorDadosBancario->AfterOpen = [this](Dataset &d) {
        Qr_FornecedorDadosBancarioAfterOpen(d);
    };
    Qr_FornecedorDadosBancario->AfterScroll = [this](Dataset &d) {
        Qr_FornecedorDadosBancarioAfterScroll(d);
    };
    Qr_FornecedorDadosBancario->BeforePost = [this](Dataset &d) {
        Qr_FornecedorDadosBancarioBeforePost(d);
    };
    Qr_FornecedorDadosBancario->AfterPost = [this](Dataset &d) {
        Qr_FornecedorDadosBancarioAfterPost(d);
    };
}

void TF_CotacaoCompraDetalheFechamentoDadosBancarios::CriaControles()
{
    SpB_Gravar = CriaBotao(ToolBar1, "SpB_Gravar", QStringLiteral("&Grava"),
                           QStringLiteral("Grava e fecha a tela"), B_Sair);
    Connect(SpB_Gravar, &QAbstractButton::clicked, this,
            &TF_CotacaoCompraDetalheFechamentoDadosBancarios::SpB_GravarClick);

    TabOCFornecedor = new QTabBar(this);
    TabOCFornecedor->setObjectName(QStringLiteral("TabOCFornecedor"));
    TabOCFornecedor->setExpanding(false);
    layout()->addWidget(TabOCFornecedor);
    // Qt also emits currentChanged while tabs are being added to a hidden form. The visibility
    // test ignores those signals, and FormShow loads the first tab itself.
    Connect(TabOCFornecedor, &QTabBar::currentChanged, this, [this](int aba) {
        if (isVisible())
            TabOCFornecedorChange(aba);
    });

    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("pnlDados"));
    auto *g = new QGridLayout(painel);
    // Makes an edit bound to one column of the supplier row. The length limit is given in
    // characters of the typed text.
    const auto edit = [&](const char *nome, const char *campo, int tamanho) {
        auto *e = new DBEdit(painel);
        e->setObjectName(QString::fromLatin1(nome));
        e->SetDataSource(DS_FornecedorDadosBancario);
        e->SetDataField(QString::fromLatin1(campo));
        e->setMaxLength(tamanho);
        return e;
    };
    DBT_Fornecedor = new DBText(painel);
    DBT_Fornecedor->setObjectName(QStringLiteral("DBT_Fornecedor"));
    DBT_Fornecedor->SetDataSource(DS_FornecedorDadosBancario);
    DBT_Fornecedor->SetDataField(QStringLiteral("NOME_FORNECEDOR"));

    DBRG_FormaLancamento = new DBRadioGroup(painel);
    DBRG_FormaLancamento->setObjectName(QStringLiteral("DBRG_FormaLancamento"));
    DBRG_FormaLancamento->setTitle(QStringLiteral("Forma de Pagamento"));
    DBRG_FormaLancamento->SetColumns(3);
    DBRG_FormaLancamento->SetItems(
        {QStringLiteral("Depósito"), QStringLiteral("Boleto Bancário"), QStringLiteral("PIX")});
    // The stored values follow the order of the captions above: D for Depósito, B for Boleto
    // Bancário, P for PIX. HabilitaPorForma compares against these letters, so they must change
    // together.
    DBRG_FormaLancamento->SetValues(
        {QStringLiteral("D"), QStringLiteral("B"), QStringLiteral("P")});
    DBRG_FormaLancamento->SetDataSource(DS_FornecedorDadosBancario);
    DBRG_FormaLancamento->SetDataField(QString::fromLatin1(FormaLancamento));
    DBRG_FormaLancamento->OnClick = [this](QObject *) { DBRG_FormaLancamentoClick(); };

    // Bank, branch and account are numbers in the supplier master: only digits get in, typed or
    // pasted.
    DBE_Banco = edit("DBE_Banco", CodigoBanco, 3);
    DBE_Agencia = edit("DBE_Agencia", "CODIGO_AGENCIA", 10);
    DBE_ContaCorrente = edit("DBE_ContaCorrente", "CONTA_CORRENTE_FORNECEDOR", 15);
    // The pattern also accepts empty text, so a number can be erased. Each validator is owned by
    // its edit and goes away with it.
    for (DBEdit *numero : {DBE_Banco, DBE_Agencia, DBE_ContaCorrente})
        numero->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), numero));
    DBE_DigitoAgencia = edit("DBE_DigitoAgencia", "DIGITO_AGENCIA", 10);
    DBE_DigitoConta = edit("DBE_DigitoConta", "DIGITO_CONTA_CORRENTE", 10);
    // Check digits may be letters and are kept in upper case: typing x leaves X. textEdited is
    // emitted for user edits and not for setText, so the handler does not call itself.
    for (DBEdit *digito : {DBE_DigitoAgencia, DBE_DigitoConta})
        Connect(digito, &QLineEdit::textEdited, this, [digito](const QString &texto) {
            if (texto != texto.toUpper()) {
                // setText moves the cursor to the end, so the position is saved and put back to
                // let the user go on typing in the middle of the text.
                const int cursor = digito->cursorPosition();
                digito->setText(texto.toUpper());
                digito->setCursorPosition(cursor);
            }
        });
    SB_Banco = new QToolButton(painel);
    SB_Banco->setObjectName(QStringLiteral("SB_Banco"));
    SB_Banco->setText(QStringLiteral("..."));
    // Without a focus policy, clicking the button does not take the focus from the bank edit, so
    // the click by itself does not run that edit's exit check.
    SB_Banco->setFocusPolicy(Qt::NoFocus);
    Connect(SB_Banco, &QAbstractButton::clicked, this,
            &TF_CotacaoCompraDetalheFechamentoDadosBancarios::SB_BancoClick);
    OnSearchKey(DBE_Banco, [this] { SB_BancoClick(); });
    DBT_DescricaoBanco = new DBText(painel);
    DBT_DescricaoBanco->setObjectName(QStringLiteral("DBT_DescricaoBanco"));
    DBT_DescricaoBanco->SetDataSource(DS_FornecedorDadosBancario);
    DBT_DescricaoBanco->SetDataField(QString::fromLatin1(DescricaoBanco));

    DBRG_TipoChavePix = new DBRadioGroup(painel);
    DBRG_TipoChavePix->setObjectName(QStringLiteral("DBRG_TipoChavePix"));
    DBRG_TipoChavePix->setTitle(QStringLiteral("Tipo Chave Pix"));
    DBRG_TipoChavePix->SetColumns(4);
    DBRG_TipoChavePix->SetItems({QStringLiteral("Telefone"), QStringLiteral("E-mail"),
                                 QStringLiteral("CPF/CNPJ"), QStringLiteral("Chave Aleatória")});
    // The values pair with the captions by position, so both lists must keep the same order.
    DBRG_TipoChavePix->SetValues({QString::fromLatin1(RegrasDadosBancarios::Telefone),
                                  QString::fromLatin1(RegrasDadosBancarios::Email),
                                  QString::fromLatin1(RegrasDadosBancarios::CpfCnpj),
                                  QString::fromLatin1(RegrasDadosBancarios::Aleatoria)});
    DBRG_TipoChavePix->SetDataSource(DS_FornecedorDadosBancario);
    DBRG_TipoChavePix->SetDataField(QString::fromLatin1(TipoChave));
    // Stays disabled until HabilitaPorForma finds the payment form to be Pix.
    DBRG_TipoChavePix->setEnabled(false);
    DBRG_TipoChavePix->OnClick = [this](QObject *) { DBRG_TipoChavePixClick(); };
    // The key's maximum length follows the type whenever it changes, loaded or chosen.
    DBRG_TipoChavePix->OnChange = [this](QObject *) {
        DBM_ChavePix->SetMaxLength(RegrasDadosBancarios::TamanhoMaximoChave(
            DBRG_TipoChavePix->Value(), DBM_ChavePix->MaxLength()));
    };
    DBM_ChavePix = new DBMemo(painel);
    DBM_ChavePix->setObjectName(QStringLiteral("DBM_ChavePix"));
    DBM_ChavePix->SetDataSource(DS_FornecedorDadosBancario);
    DBM_ChavePix->SetDataField(QString::fromLatin1(ChavePix));
    DBM_ChavePix->setEnabled(false);
    DBM_ChavePix->setMaximumHeight(50);

    g->addWidget(new QLabel(QStringLiteral("Fornecedor"), painel), 0, 0);
    g->addWidget(DBT_Fornecedor, 0, 1, 1, 5);
    g->addWidget(DBRG_FormaLancamento, 1, 0, 1, 6);
    g->addWidget(new QLabel(QStringLiteral("Banco"), painel), 2, 0);
    g->addWidget(DBE_Banco, 2, 1);
    g->addWidget(SB_Banco, 2, 2);
    g->addWidget(DBT_DescricaoBanco, 2, 3, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Agência"), painel), 3, 0);
    g->addWidget(DBE_Agencia, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Digito"), painel), 3, 3);
    g->addWidget(DBE_DigitoAgencia, 3, 4);
    g->addWidget(new QLabel(QStringLiteral("Conta"), painel), 4, 0);
    g->addWidget(DBE_ContaCorrente, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Digito"), painel), 4, 3);
    g->addWidget(DBE_DigitoConta, 4, 4);
    g->addWidget(DBRG_TipoChavePix, 5, 0, 1, 6);
    g->addWidget(new QLabel(QStringLiteral("Chave Pix"), painel), 6, 0);
    g->addWidget(DBM_ChavePix, 6, 1, 1, 5);
    layout()->addWidget(painel);

    // The bank is not wired through LigaRastreio because leaving it must also look up the bank's
    // name before the change is recorded.
    DBE_Banco->OnEnter = [this](QObject *) { Old_Banco = ValorRastreado(RastreioBanco()); };
    DBE_Banco->OnExit = [this](QObject *) { DBE_BancoExit(); };
    // The last member says how Null is read: as "0" for the branch, account and digit columns, and
    // as empty text for the Pix key.
    LigaRastreio({DBE_Agencia, "CODIGO_AGENCIA", &Old_Agencia, &New_Agencia, true});
    LigaRastreio(
        {DBE_DigitoAgencia, "DIGITO_AGENCIA", &Old_DigitoAgencia, &New_DigitoAgencia, true});
    LigaRastreio({DBE_ContaCorrente, "CONTA_CORRENTE_FORNECEDOR", &Old_ContaCorrente,
                  &New_ContaCorrente, true});
    LigaRastreio(
        {DBE_DigitoConta, "DIGITO_CONTA_CORRENTE", &Old_DigitoConta, &New_DigitoConta, true});
    LigaRastreio({DBM_ChavePix, ChavePix, &Old_ChavePix, &New_ChavePix, false});
}

// Describes the bank's tracking for the handlers that are wired by hand. The method is const, yet
// SaiDoRastreio writes through these pointers, hence the casts.
TF_CotacaoCompraDetalheFechamentoDadosBancarios::Rastreio
TF_CotacaoCompraDetalheFechamentoDadosBancarios::RastreioBanco() const
{
    return {DBE_Banco, CodigoBanco, const_cast<QString *>(&Old_Banco),
            const_cast<QString *>(&New_Banco), true};
}

// Remembers a column's value when its control gains focus and compares it on leaving. The handlers
// capture the record by copy, so a temporary may be passed in, but the strings it points to must
// live as long as the controls do.
void TF_CotacaoCompraDetalheFechamentoDadosBancarios::LigaRastreio(const Rastreio &r)
{
    const auto entra = [this, r](QObject *) { *r.antigo = ValorRastreado(r); };
    const auto sai = [this, r](QObject *) { SaiDoRastreio(r); };
    if (auto *edit = qobject_cast<DBEdit *>(r.controle)) {
        edit->OnEnter = entra;
        edit->OnExit = sai;
    } else if (auto *memo = qobject_cast<DBMemo *>(r.controle)) {
        memo->OnEnter = entra;
        memo->OnExit = sai;
    }
}

// Reads the column, not the text on screen. A closed query gives empty text. With nuloComoZero a
// Null becomes "0", so a Null branch in which the user types 0 compares as equal and is not taken
// for a change.
QString TF_CotacaoCompraDetalheFechamentoDadosBancarios::ValorRastreado(const Rastreio &r) const
{
    if (!Qr_FornecedorDadosBancario->Active())
        return {};
    const Field *f = Qr_FornecedorDadosBancario->FieldByName(QString::fromLatin1(r.campo));
    if (f->IsNull())
        return r.nuloComoZero ? QStringLiteral("0") : QString();
    return f->AsString();
}

// Marks the tab as changed when the value differs from the one seen on entry. Entering with 123
// and leaving with 456 sets V_Alterou, stores the current tab and makes 456 the new starting
// value, so leaving again without typing reports nothing.
void TF_CotacaoCompraDetalheFechamentoDadosBancarios::SaiDoRastreio(const Rastreio &r)
{
    *r.novo = ValorRastreado(r);
    if (*r.novo != *r.antigo) {
        V_Alterou = true;
        V_IndiceAbaErro = TabOCFornecedor->currentIndex();
        *r.antigo = *r.novo;
    }
}

void TF_CotacaoCompraDetalheFechamentoDadosBancarios::FormShow()
{
    TF_Single_Form5::FormShow();
    // Payment data routes money: without the update right nothing here is written.
    somenteLeitura_ = LeDireitosSessao().NO_Update;
    // somenteLeitura_ must be set before CarregaFornecedor and HabilitaPorForma run, since both
    // read it to decide on edit mode and on which controls to enable.
    Qr_FornecedorDadosBancario->ReadOnly = somenteLeitura_;
    // The two Pix controls are left out because HabilitaPorForma sets them from the right and the
    // payment form together. It also narrows the branch and account edits enabled here.
    for (QWidget *controle :
         {static_cast<QWidget *>(DBRG_FormaLancamento), static_cast<QWidget *>(DBE_Banco),
          static_cast<QWidget *>(SB_Banco), static_cast<QWidget *>(DBE_Agencia),
          static_cast<QWidget *>(DBE_DigitoAgencia), static_cast<QWidget *>(DBE_ContaCorrente),
          static_cast<QWidget *>(DBE_DigitoConta), static_cast<QWidget *>(SpB_Gravar)})
        controle->setEnabled(!somenteLeitura_);
    {
        // The signal is blocked so that returning to the first tab does not run
        // TabOCFornecedorChange, which could save a row left from an earlier showing. The load is
        // done explicitly below.
        const QSignalBlocker semTroca(TabOCFornecedor);
        TabOCFornecedor->setCurrentIndex(0);
    }
    CarregaFornecedor(0);
    // Called again after the load because the row is now in edit, so a key type left on a supplier
    // that is not paid by Pix can be cleared.
    HabilitaPorForma(Qr_FornecedorDadosBancario->FieldByName(QString::fromLatin1(FormaLancamento))
                         ->AsString()
                         .trimmed());
    // Reset last, so that nothing done while loading counts as a change by the user.
    V_Alterou = false;
    V_IndiceAbaErro = 0;
}

// The tab's caption is the only link to the order: its year and number are parsed from it and
// become the query's parameters. A caption in another format than AnoDaAba and NumeroDaAba expect
// would load the wrong order or none.
void TF_CotacaoCompraDetalheFechamentoDadosBancarios::CarregaFornecedor(int aba)
{
    const QString caption = TabOCFornecedor->tabText(aba);
    Qr_FornecedorDadosBancario->Close();
    Qr_FornecedorDadosBancario->ParamByName(QStringLiteral("ANO_PROCESSO"))
        .SetValue(Variant(TF_CotacaoCompraDetalheFechamento::AnoDaAba(caption).toLongLong()));
    Qr_FornecedorDadosBancario->ParamByName(QStringLiteral("numero_ordem_compra"))
        .SetValue(Variant(TF_CotacaoCompraDetalheFechamento::NumeroDaAba(caption).toLongLong()));
    Qr_FornecedorDadosBancario->Open();
    // A read-only session or an order without a supplier row stays out of edit mode, and
    // GravaFornecedor then has nothing to post.
    if (!somenteLeitura_ && !Qr_FornecedorDadosBancario->IsEmpty())
        Qr_FornecedorDadosBancario->Edit();
}

// Starts each old and new pair equal for the supplier just loaded. Null is empty text here and "0"
// in ValorRastreado, but that causes no false change, because entering a control reads its old
// value again with the same conversion used on leaving.
void TF_CotacaoCompraDetalheFechamentoDadosBancarios::Qr_FornecedorDadosBancarioAfterOpen(Dataset &)
{
    V_Alterou = false;
    const auto valor = [this](const char *campo) {
        return Texto(Qr_FornecedorDadosBancario->FieldByName(QString::fromLatin1(campo))->Value());
    };
    Old_FormaLancamento = New_FormaLancamento = valor(FormaLancamento);
    Old_Banco = New_Banco = valor(CodigoBanco);
    Old_Agencia = New_Agencia = valor("CODIGO_AGENCIA");
    Old_DigitoAgencia = New_DigitoAgencia = valor("DIGITO_AGENCIA");
    Old_ContaCorrente = New_ContaCorrente = valor("CONTA_CORRENTE_FORNECEDOR");
    Old_DigitoConta = New_DigitoConta = valor("DIGITO_CONTA_CORRENTE");
    Old_ChavePix = New_ChavePix = valor(ChavePix);
    Old_TipoChavePix = New_TipoChavePix = valor(TipoChave);
}

// When this runs during Open the row is not in edit yet, so HabilitaPorForma sets the controls but
// leaves the key type as stored.
void TF_CotacaoCompraDetalheFechamentoDadosBancarios::Qr_FornecedorDadosBancarioAfterScroll(
    Dataset &)
{
    HabilitaPorForma(Qr_FornecedorDadosBancario->FieldByName(QString::fromLatin1(FormaLancamento))
                         ->AsString()
                         .trimmed());
}

// Form D opens the branch and account edits, P opens the key type, and B opens neither. The bank
// edit is not affected.
void TF_CotacaoCompraDetalheFechamentoDadosBancarios::HabilitaPorForma(const QString &forma)
{
    const bool pix = forma == QLatin1String("P");
    Field *tipo = Qr_FornecedorDadosBancario->Active()
                      ? Qr_FornecedorDadosBancario->FieldByName(QString::fromLatin1(TipoChave))
                      : nullptr;
    // Leaving Pix drops the key type, but only in edit mode, where the row may be changed. For
    // example, switching from P to B with type 03 leaves TIPO_CHAVE Null. The key's text is not
    // touched here.
    if (!pix && tipo && !tipo->IsNull() && Editando(Qr_FornecedorDadosBancario))
        tipo->Clear();
    DBRG_TipoChavePix->setEnabled(pix && !somenteLeitura_);
    // The key stays closed until a type is chosen, because the type decides its length and the
    // characters it accepts.
    DBM_ChavePix->setEnabled(pix && !somenteLeitura_ && tipo && !tipo->IsNull());
    const bool deposito = forma == QLatin1String("D");
    for (DBEdit *conta : {DBE_Agencia, DBE_DigitoAgencia, DBE_ContaCorrente, DBE_DigitoConta}) {
        conta->setEnabled(deposito && !somenteLeitura_);
        // The background is set by hand: the form's Base colour for an open edit and its Button
        // colour for a closed one, so the difference is visible.
        QPalette cores = conta->palette();
        cores.setColor(QPalette::Base, conta->isEnabled() ? palette().color(QPalette::Base)
                                                          : palette().color(QPalette::Button));
        conta->setPalette(cores);
    }
}

// Uses the group's value, which is the user's choice, to set the controls. The tab is marked as
// changed without comparing with the stored form.
void TF_CotacaoCompraDetalheFechamentoDadosBancarios::DBRG_FormaLancamentoClick()
{
    HabilitaPorForma(DBRG_FormaLancamento->Value());
    V_Alterou = true;
    V_IndiceAbaErro = TabOCFornecedor->currentIndex();
}

void TF_CotacaoCompraDetalheFechamentoDadosBancarios::DBRG_TipoChavePixClick()
{
    DBM_ChavePix->setEnabled(!somenteLeitura_);
    // Focus can only go to a visible, enabled control. The same test keeps a call made while the
    // form is hidden from marking a change.
    if (DBM_ChavePix->isEnabled() && DBM_ChavePix->isVisible()) {
        DBM_ChavePix->setFocus();
        V_Alterou = true;
    }
}

// Checks the code and refreshes the bank's name before the change is tracked. An empty code or one
// of zeros, such as 000, needs no lookup and only clears the name.
void TF_CotacaoCompraDetalheFechamentoDadosBancarios::DBE_BancoExit()
{
    Field *descricao = Qr_FornecedorDadosBancario->FieldByName(QString::fromLatin1(DescricaoBanco));
    const QString codigo =
        Qr_FornecedorDadosBancario->FieldByName(QString::fromLatin1(CodigoBanco))->AsString();
    if (!RegrasDadosBancarios::CodigoVazio(codigo)) {
        const Variant nome = BuscaValor(QStringLiteral("ORBEQ_FIN.BANCO"), QStringLiteral("NOME"),
                                        QStringLiteral("CODIGO_BANCO"), QString(), Variant(codigo));
        if (nome.IsNull()) {
            Dialogs().Error(RegrasDadosBancarios::BancoNaoCadastrado);
            descricao->Clear();
            // Abort leaves the handler by exception, so an unknown bank never reaches the tracking
            // call below.
            Abort();
        }
        descricao->SetValue(nome);
    } else if (!descricao->IsNull()) {
        descricao->Clear();
    }
    SaiDoRastreio(RastreioBanco());
}

void TF_CotacaoCompraDetalheFechamentoDadosBancarios::SB_BancoClick()
{
    // The search key on the bank edit calls this method directly, so the disabled state of the
    // button has to be tested here too.
    if (!SB_Banco->isEnabled())
        return;
    // Moving the focus first runs the edit's OnEnter, which stores the old bank code before the
    // search replaces it.
    DBE_Banco->setFocus();
    // The search form is shared through its global pointer and created on first use.
    if (!F_PesquisaGlobal2)
        App().CreateForm(F_PesquisaGlobal2);
    const Variant codigo =
        F_PesquisaGlobal2->Open(QString::fromUtf8(SqlPesquisaBanco), 2, 2, 1, pgWordSearch);
    // Null means no bank was picked, so the current code stays as it is.
    if (codigo.IsNull())
        return;
    if (!Editando(Qr_FornecedorDadosBancario))
        Qr_FornecedorDadosBancario->Edit();
    Qr_FornecedorDadosBancario->FieldByName(QString::fromLatin1(CodigoBanco))->SetValue(codigo);
    // Setting the field from code does not make the edit lose focus, so the exit check is run by
    // hand to fill in the name and record the change.
    DBE_BancoExit();
}

// Filters keys for the Pix key alone; other controls receive theirs unchanged.
void TF_CotacaoCompraDetalheFechamentoDadosBancarios::FormKeyPress(QChar &Key)
{
    if (focusWidget() == DBM_ChavePix)
        DBM_ChavePixKeyPress(Key);
}

// Works on a copy of the text. A refused key is replaced with a null character, which discards it.
// For a telephone, typing 1 into an empty key puts +55 in the memo first, and the 1 itself, left
// in Key, is then inserted after it.
void TF_CotacaoCompraDetalheFechamentoDadosBancarios::DBM_ChavePixKeyPress(QChar &Key)
{
    QString texto = DBM_ChavePix->toPlainText();
    if (!RegrasDadosBancarios::AceitaTecla(DBRG_TipoChavePix->Value(), Key, texto)) {
        Key = QChar();
        return;
    }
    if (texto != DBM_ChavePix->toPlainText()) {
        DBM_ChavePix->setPlainText(texto);
        // setPlainText puts the cursor at the start, so without this move the pending digit would
        // land before the +55.
        DBM_ChavePix->moveCursor(QTextCursor::End);
    }
}

// The values fill DadosPagamento by position, so their order must match the order of its members.
// They come from the row's current state, including edits not yet posted.
DadosPagamento TF_CotacaoCompraDetalheFechamentoDadosBancarios::Dados() const
{
    const auto valor = [this](const char *campo) {
        return Texto(Qr_FornecedorDadosBancario->FieldByName(QString::fromLatin1(campo))->Value());
    };
    return {valor(FormaLancamento),
            valor(CodigoBanco),
            valor("CODIGO_AGENCIA"),
            valor("DIGITO_AGENCIA"),
            valor("CONTA_CORRENTE_FORNECEDOR"),
            valor("DIGITO_CONTA_CORRENTE"),
            valor(TipoChave),
            valor(ChavePix)};
}

// Gives the control to focus for a refused column. A new CampoPagamento needs a case both here and
// in Coluna; otherwise this returns null, which the caller tests for.
QWidget *TF_CotacaoCompraDetalheFechamentoDadosBancarios::Controle(CampoPagamento campo) const
{
    switch (campo) {
    case CampoPagamento::Banco:
        return DBE_Banco;
    case CampoPagamento::Agencia:
        return DBE_Agencia;
    case CampoPagamento::DigitoAgencia:
        return DBE_DigitoAgencia;
    case CampoPagamento::Conta:
        return DBE_ContaCorrente;
    case CampoPagamento::DigitoConta:
        return DBE_DigitoConta;
    case CampoPagamento::TipoChave:
        return DBRG_TipoChavePix;
    case CampoPagamento::ChavePix:
        return DBM_ChavePix;
    }
    return nullptr;
}

// The column behind each CampoPagamento, used to clear what a payment form leaves empty. The empty
// string at the end names no column and would be reached only by a value without a case.
const char *TF_CotacaoCompraDetalheFechamentoDadosBancarios::Coluna(CampoPagamento campo) const
{
    switch (campo) {
    case CampoPagamento::Banco:
        return CodigoBanco;
    case CampoPagamento::Agencia:
        return "CODIGO_AGENCIA";
    case CampoPagamento::DigitoAgencia:
        return "DIGITO_AGENCIA";
    case CampoPagamento::Conta:
        return "CONTA_CORRENTE_FORNECEDOR";
    case CampoPagamento::DigitoConta:
        return "DIGITO_CONTA_CORRENTE";
    case CampoPagamento::TipoChave:
        return TipoChave;
    case CampoPagamento::ChavePix:
        return ChavePix;
    }
    return "";
}

void TF_CotacaoCompraDetalheFechamentoDadosBancarios::Qr_FornecedorDadosBancarioBeforePost(
    Dataset &)
{
    // Repeats the right's check at the last step before the row is posted, independently of which
    // controls were enabled.
    if (somenteLeitura_)
        Abort();
    // The rules see the row as the user left it. Clearing comes afterwards, so a refused row keeps
    // what was typed.
    const DadosPagamento dados = Dados();
    if (const auto recusa = RegrasDadosBancarios::Valida(dados, BancoExiste)) {
        Dialogs().Error(recusa->mensagem);
        QWidget *controle = Controle(recusa->foco);
        // The refused control may be disabled for the current payment form, and then only the
        // message is shown.
        if (controle && controle->isEnabled() && controle->isVisible())
            controle->setFocus();
        // Ends the post by exception, so AfterPost does not run and nothing is written.
        Abort();
    }
    for (CampoPagamento campo : RegrasDadosBancarios::Limpos(dados.formaLancamento)) {
        Field *f = Qr_FornecedorDadosBancario->FieldByName(QString::fromLatin1(Coluna(campo)));
        if (!f->IsNull())
            f->Clear();
    }
}

// Lists the columns whose value differs from the one loaded, each on its own line after a carriage
// return. A branch changed from 12 to 34 adds "CODIGO_AGENCIA: 12 => 34". With no differences the
// result is empty, which tells AfterPost to write no audit entry.
QString TF_CotacaoCompraDetalheFechamentoDadosBancarios::TextoAuditoria() const
{
    QString alteracoes;
    for (const char *coluna : ColunasPagamento) {
        const Field *f = Qr_FornecedorDadosBancario->FieldByName(QString::fromLatin1(coluna));
        const QString antes = Texto(f->OldValue());
        const QString depois = Texto(f->Value());
        if (antes != depois)
            alteracoes += QChar(13) + QString::fromLatin1(coluna) + QStringLiteral(": ") + antes +
                          QStringLiteral(" => ") + depois;
    }
    if (alteracoes.isEmpty())
        return {};
    return QStringLiteral("Alterada a Preferência de Pagamento do Fornecedor: ") +
           Qr_FornecedorDadosBancario->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))
               ->AsString() +
           QStringLiteral(".") + alteracoes;
}

void TF_CotacaoCompraDetalheFechamentoDadosBancarios::Qr_FornecedorDadosBancarioAfterPost(Dataset &)
{
    // Built before the updates are applied and committed, because it depends on the old values the
    // query still holds.
    const QString auditoria = TextoAuditoria();
    try {
        // The supplier's row and its audit entry are written together.
        EmTransacaoSessao(QStringLiteral("vex_dados_bancarios"), [&] {
            Qr_FornecedorDadosBancario->ApplyUpdates(0);
            if (!auditoria.isEmpty())
                GravaLogAuditoria(auditoria, QStringLiteral("UPDATE"),
                                  QStringLiteral("F_CotacaoCompraDetalheFechamentoDadosBancarios"));
        });
    } catch (...) {
        // The post has already ended edit mode. Going back to it lets the user correct the data
        // and lets the next GravaFornecedor post again, as it skips a row that is not being
        // edited.
        Qr_FornecedorDadosBancario->Edit();
        throw;
    }
    // Reached only after the transaction succeeded, so the cached change is not dropped while it
    // could still be needed for another try.
    Qr_FornecedorDadosBancario->CommitUpdates();
}

// Moves the tab bar without running TabOCFornecedorChange, so no row is saved or loaded by the
// move.
void TF_CotacaoCompraDetalheFechamentoDadosBancarios::SelecionaAba(int aba)
{
    const QSignalBlocker semTroca(TabOCFornecedor);
    TabOCFornecedor->setCurrentIndex(aba);
}

// Posts the current row, which must belong to the tab given. On failure it shows that tab again,
// makes sure the row can be edited, and passes the exception on so that the caller stops.
void TF_CotacaoCompraDetalheFechamentoDadosBancarios::GravaFornecedor(int aba)
{
    try {
        if (Editando(Qr_FornecedorDadosBancario))
            Qr_FornecedorDadosBancario->Post();
    } catch (...) {
        SelecionaAba(aba);
        if (!Editando(Qr_FornecedorDadosBancario) && !Qr_FornecedorDadosBancario->IsEmpty())
            Qr_FornecedorDadosBancario->Edit();
        throw;
    }
}

void TF_CotacaoCompraDetalheFechamentoDadosBancarios::TabOCFornecedorChange(int aba)
{
    // The tab bar has already moved to the new tab while the query still holds the previous
    // supplier. If saving fails, the exception skips the load below and the unsaved row stays in
    // the query. Without a change the row is reloaded without saving.
    if (V_Alterou && !somenteLeitura_)
        GravaFornecedor(V_IndiceAbaErro);
    CarregaFornecedor(aba);
}

// Saves the supplier on screen first, then loads and posts the others in turn, so suppliers whose
// tab was never opened also go through the rules. The first failure ends the method by exception,
// with the form still open on the tab that failed.
void TF_CotacaoCompraDetalheFechamentoDadosBancarios::SpB_GravarClick()
{
    if (somenteLeitura_)
        return;
    const int mostrada = TabOCFornecedor->currentIndex();
    GravaFornecedor(mostrada);
    // The post above left edit mode, so the row is opened for editing again.
    if (!Editando(Qr_FornecedorDadosBancario))
        Qr_FornecedorDadosBancario->Edit();
    // With three tabs and the first one shown, tab 0 is posted here and the loop covers 1 and 2.
    // With the last one shown, the loop covers 0, 1 and 2.
    int inicio = 0;
    if (mostrada == 0) {
        GravaFornecedor(0);
        inicio = 1;
    }
    for (int aba = inicio; aba < TabOCFornecedor->count(); ++aba) {
        SelecionaAba(aba);
        CarregaFornecedor(aba);
        // The row is in edit by now, so a key type stored for a supplier not paid by Pix is
        // cleared before the rules see it.
        HabilitaPorForma(Dados().formaLancamento.trimmed());
        GravaFornecedor(aba);
    }
    // Closes the form with success only once the loop has finished without an exception. Suppliers
    // saved before a failure stay saved, since each one has its own transaction.
    SetModalResult(mrOk);
}
