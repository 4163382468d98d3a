/*
 * Shows and edits one direct purchase order, with its items, commercial conditions, delivery data
 * and justification on separate tabs. The controls are bound through dsOrdem to the MainTable row,
 * while items and instalments come from their own queries keyed by the order's year and number.
 * FormShow settles whether the order may change (permiteAlteracao) before it opens those queries,
 * because the totals and the instalments depend on that mode. Changes to header, discount or
 * payment condition flow through calculaTotais into VALOR_TOTAL, which geraParcelas cuts into
 * instalments and validaGravacao compares with them. Saves go through GravaOrdem or GravaParcela,
 * which lock the stored order and compare it with what was read before writing.
 */
#include "directorder/ordem/tf_ordem_compra_direta_detalhe.h"

#include "core_xe/bases/botoes_xe.h"
#include "core_xe/bases/controles_xe.h"
#include "core_xe/dialogs/tf_pesquisa_global_xe.h"
#include "core_xe/routines/u_orbeq7.h"
#include "core_xe/shell/tglobal_library.h"
#include "directorder/item/itens_ordem.h"
#include "directorder/ordem/linha_ordem.h"
#include "directorder/ordem/menu_da_grade.h"
#include "directorder/ordem/regras_ordem.h"
#include "directorder/ordem/sql_ordem_compra_direta.h"
#include "directorder/ordem/tf_ordem_compra_direta.h"
#include "directorder/ordem/tf_ordem_compra_direta_detalhe_pagamento_dados_bancarios.h"
#include "platform/db/cached_save.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/ui/barra_ferramentas.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_date_edit.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/db_radio_group.h"
#include "platform/ui/db_text.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/focus_tracker.h"
#include "platform/ui/user_message.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace vex::platform;

// Holds the most recently constructed detail form; the constructor overwrites it, so with two
// instances it refers to the later one.
TF_OrdemCompraDiretaDetalhe *F_OrdemCompraDiretaDetalhe = nullptr;

namespace {

// Two decimals, shared by the grid columns, the instalment footer and the amounts quoted in
// validaGravacao's message, so that the user compares like with like.
const QString FormatoValor = QStringLiteral("###,###,##0.00");

// Reads from the row the dataset stands on. The name is looked up at run time, so a misspelt
// column is not found by the compiler.
Variant Campo(Query *q, const char *nome)
{
    return q->FieldByName(QString::fromLatin1(nome))->Value();
}

// Sets the value without opening an edit first. Callers that may run while the row is only being
// browsed call Altera beforehand or test Editando.
void Define(Query *q, const char *nome, const Variant &valor)
{
    q->FieldByName(QString::fromLatin1(nome))->SetValue(valor);
}

// A null column counts as zero, so the totals treat an order with no discount, surcharge or
// freight filled in exactly like one holding 0. Use Campo instead where null and zero must stay
// apart.
Decimal Numero(Query *q, const char *nome)
{
    const Variant valor = Campo(q, nome);
    return valor.IsNull() ? Decimal(0) : valor.AsDecimal();
}

const char *const SqlPesquisaFornecedor =
    "SELECT CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Razão Social\", CGC \"CNPJ\", "
    "CIDADE \"Cidade\" FROM ORBEQ_MAT.FORNECEDOR";
// Leaves out category 1, which edtCategoriaExit refuses. The filter covers just the search window;
// a code typed by hand is still checked there, so both places must change together.
const char *const SqlPesquisaCategoria =
    "SELECT CODIGO \"Código\", DESCRICAO \"Descrição\" FROM ORBEQ_MAT.CATEGORIA_COMPRA_DIRETA "
    "WHERE ID_CATEGORIA_COMPRA_DIRETA > 1";
const char *const SqlPesquisaMoeda = "SELECT CODIGO_INDICE \"Código\", CIFRA \"Cifra\", DESCRICAO "
                                     "\"Descrição\" FROM ORBEQ_FIN.INDICE";
const char *const SqlPesquisaLocal =
    "SELECT SEQUENCIAL_LOCAL_ENTREGA \"Código\", DESCRICAO_LOCAL \"Descrição\" "
    "FROM ORBEQ_MAT.LOCAL_ENTREGA";
const char *const SqlPesquisaTransportadora =
    "SELECT SEQUENCIAL_TRANSPORTADORA \"Código\", RAZAO_SOCIAL \"Razão Social\" "
    "FROM ORBEQ_VEN.TRANSPORTADORA";

} // namespace

// Creates the data sources and queries before the controls, because Ligado receives a data source
// that must already exist. No query is opened here: their parameters come from the order's row,
// which FormShow attaches to dsOrdem.
TF_OrdemCompraDiretaDetalhe::TF_OrdemCompraDiretaDetalhe(QWidget *owner) : TCF_DetailGridXE(owner)
{
    setObjectName(QStringLiteral("F_OrdemCompraDiretaDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Compra Direta"));
    resize(900, 620);
    F_OrdemCompraDiretaDetalhe = this;

    B_FecharReabrir = CriaBotaoXE(ToolBar1, "B_FecharReabrir", QStringLiteral("&Fechar"),
                                  QStringLiteral("Fechar/Reabrir Compra Direta"));
    // Gets no dataset yet; FormShow attaches MainTable to it, and the bound controls have no row
    // before that.
    dsOrdem = new DataSource(this);
    dsOrdem->setObjectName(QStringLiteral("dsOrdem"));

    Q_ItemCompra = new Query(this);
    Q_ItemCompra->setObjectName(QStringLiteral("Q_ItemCompra"));
    Q_ItemCompra->SetDatabaseName(QString::fromLatin1(NomeConexaoXE));
    Q_ItemCompra->SQL.SetText(QString::fromUtf8(SqlItensOrdem));
    Q_ItemCompra->UpdateOptions.UpdateTableName = QStringLiteral("ORBEQ_MAT.ITEM_COMPRA");
    Q_ItemCompra->SetCachedUpdates(true);
    // Runs after each opening of the items, which means twice in one calculaTotais when the order
    // has items. Whatever the handler does must therefore bear repetition.
    Q_ItemCompra->AfterOpen = [this](Dataset &) { Q_ItemCompraAfterOpen(); };
    DS_ItemCompra = new DataSource(this);
    DS_ItemCompra->SetDataSet(Q_ItemCompra);

    Q_ListaCondicaoPagamento = new Query(this);
    Q_ListaCondicaoPagamento->setObjectName(QStringLiteral("Q_ListaCondicaoPagamento"));
    Q_ListaCondicaoPagamento->SetDatabaseName(QString::fromLatin1(NomeConexaoXE));
    Q_ListaCondicaoPagamento->SQL.SetText(QString::fromUtf8(SqlListaCondicoes));

    Q_CondicaoPagamento = new Query(this);
    Q_CondicaoPagamento->setObjectName(QStringLiteral("Q_CondicaoPagamento"));
    Q_CondicaoPagamento->SetDatabaseName(QString::fromLatin1(NomeConexaoXE));
    Q_CondicaoPagamento->SQL.SetText(QString::fromUtf8(SqlParcelasOrdem));
    Q_CondicaoPagamento->UpdateOptions.UpdateTableName =
        QStringLiteral("ORBEQ_MAT.PAGAMENTO_ORDEM");
    // The key, flags and formats are set after each opening, since the query is closed and
    // reopened whenever the instalments are reread.
    Q_CondicaoPagamento->AfterOpen = [this](Dataset &) {
        SetFlagKey(Q_CondicaoPagamento, {QStringLiteral("ID_PAGAMENTO_ORDEM")});
        SetFlagField(
            Q_CondicaoPagamento,
            {QStringLiteral("DIAS"), QStringLiteral("MEDIA"), QStringLiteral("TOTAL_PARCELAS")}, 0);
        for (const char *nome : {"TOTAL_PARCELAS", "VALOR_PARCELA"})
            Q_CondicaoPagamento->FieldByName(QString::fromLatin1(nome))
                ->SetDisplayFormat(FormatoValor);
    };
    // A changed instalment is written at once, checked against its stored row; the grid goes
    // back to read-only.
    Q_CondicaoPagamento->SetCachedUpdates(true);
    // Ties the post of an instalment to its write in the database: btnAlteraParcelaClick starts
    // the edit, the post ends it, and GravaParcela stores it.
    Q_CondicaoPagamento->AfterPost = [this](Dataset &) { GravaParcela(); };
    DS_CondicaoPagamento = new DataSource(this);
    DS_CondicaoPagamento->SetDataSet(Q_CondicaoPagamento);

    auto *cabecalho = new QWidget(this);
    cabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    CriaCabecalho(cabecalho);
    layout()->addWidget(cabecalho);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout()->addWidget(PageControl1);
    // The order of these calls is the order of the tabs. CriaItens and CriaCondicoes wire menus
    // and grids to members created earlier in the constructor, so the queries have to come first.
    CriaItens();
    CriaCondicoes();
    CriaEntrega();
    CriaObservacao();
    CriaDivergencias();

    Connect(B_FecharReabrir, &QToolButton::clicked, this,
            &TF_OrdemCompraDiretaDetalhe::B_FecharReabrirClick);
    // The supplier's payment data, asked for while they are incomplete at a closing.
    AbreDadosPagamento = [this](const Variant &codigoFornecedor) {
        // The deleter calls Free instead of delete, the way the form class is released here.
        // Holding the form in a unique_ptr releases it also when AbreFornecedor or ShowModal
        // throws.
        std::unique_ptr<TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios, void (*)(Form *)> form(
            CreateForm<TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios>(this),
            [](Form *f) { f->Free(); });
        form->AbreFornecedor(codigoFornecedor);
        form->ShowModal();
    };
    // Connected after the tabs are added, since adding the first page already makes QTabWidget
    // emit currentChanged, at a time when there is no order to calculate.
    Connect(PageControl1, &QTabWidget::currentChanged, this,
            &TF_OrdemCompraDiretaDetalhe::PageControl1Change);
    // The item editor, owned by this form, and the items dataset's handlers.
    LigaItensOrdem(*this);
}

// Gives null when the parent is not the list form. FormShow and VerificaExclusao use the result
// directly and so need that parent, while Q_ItemCompraAfterOpen and GravaOrdem also handle null.
TF_OrdemCompraDireta *TF_OrdemCompraDiretaDetalhe::Lista() const
{
    return qobject_cast<TF_OrdemCompraDireta *>(parent());
}

// Lays the header out row by row, then wires the three searchable codes in one loop. The lookup
// descriptions beside the codes are bound texts, filled by the exit handlers rather than by the
// edits themselves.
void TF_OrdemCompraDiretaDetalhe::CriaCabecalho(QWidget *pai)
{
    auto *grade = new QGridLayout(pai);
    auto botao = [pai](const char *nome) {
        auto *b = new QToolButton(pai);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(QStringLiteral("..."));
        return b;
    };
    int linha = 0;
    // Captures linha by reference, so a label lands on the row current at the time of the call.
    // Increment linha before the row's first label, or it falls on the row above.
    auto rotulo = [&](const QString &texto, int coluna) {
        grade->addWidget(new QLabel(texto, pai), linha, coluna);
    };
    rotulo(QStringLiteral("Empresa"), 0);
    grade->addWidget(Ligado<DBText>(pai, "txtEmpresa", dsOrdem, "DESCRICAO_EMPRESA"), linha, 1, 1,
                     3);
    ++linha;
    rotulo(QStringLiteral("Fornecedor"), 0);
    edtFornecedor = Ligado<DBEdit>(pai, "edtFornecedor", dsOrdem, "CODIGO_FORNECEDOR");
    btnFornecedor = botao("btnFornecedor");
    grade->addWidget(edtFornecedor, linha, 1);
    grade->addWidget(btnFornecedor, linha, 2);
    grade->addWidget(Ligado<DBText>(pai, "txtFornecedor", dsOrdem, "RAZAO_SOCIAL_FORNECEDOR"),
                     linha, 3);
    ++linha;
    rotulo(QStringLiteral("Categoria"), 0);
    edtCategoria = Ligado<DBEdit>(pai, "edtCategoria", dsOrdem, "CODIGO_CATEGORIA");
    btnCategoria = botao("btnCategoria");
    grade->addWidget(edtCategoria, linha, 1);
    grade->addWidget(btnCategoria, linha, 2);
    grade->addWidget(Ligado<DBText>(pai, "txtCategoria", dsOrdem, "DESCRICAO_CATEGORIA"), linha, 3);
    ++linha;
    rotulo(QStringLiteral("Emissão"), 0);
    edtEmissao = Ligado<DBDateEdit>(pai, "edtEmissao", dsOrdem, "DATA_EMISSAO");
    grade->addWidget(edtEmissao, linha, 1);
    rotulo(QStringLiteral("Faturamento"), 2);
    edtFaturamento = Ligado<DBDateEdit>(pai, "edtFaturamento", dsOrdem, "DATA_FATURAMENTO");
    grade->addWidget(edtFaturamento, linha, 3);
    ++linha;
    rotulo(QStringLiteral("Moeda"), 0);
    edtMoeda = Ligado<DBEdit>(pai, "edtMoeda", dsOrdem, "CODIGO_INDICE");
    btnMoeda = botao("btnMoeda");
    grade->addWidget(edtMoeda, linha, 1);
    grade->addWidget(btnMoeda, linha, 2);
    grade->addWidget(Ligado<DBText>(pai, "txtMoeda", dsOrdem, "DESCRICAO_MOEDA_CIFRA"), linha, 3);
    ++linha;
    rotulo(QStringLiteral("Total"), 0);
    edtValorTotal = Ligado<DBEdit>(pai, "edtValorTotal", dsOrdem, "VALOR_TOTAL");
    // The total is the result of calculaTotais and is never typed; a value entered here would be
    // replaced at the next calculation.
    edtValorTotal->SetReadOnly(true);
    grade->addWidget(edtValorTotal, linha, 1);
    chkRedespacho = Ligado<DBCheckBox>(pai, "chkRedespacho", dsOrdem, "REDESPACHO");
    chkRedespacho->setText(QStringLiteral("Redespacho"));
    // The column stores the texts 1 and 0, and chkRedespachoClick compares with the same "1".
    // Changing the stored value means changing both.
    chkRedespacho->SetValueChecked(QStringLiteral("1"));
    chkRedespacho->SetValueUnchecked(QStringLiteral("0"));
    grade->addWidget(chkRedespacho, linha, 2);
    lblDestino = new QLabel(QStringLiteral("Destino"), pai);
    lblDestinoValor = new QLabel(pai);
    lblDestinoValor->setObjectName(QStringLiteral("lblDestinoValor"));
    grade->addWidget(lblDestino, linha, 3);
    grade->addWidget(lblDestinoValor, linha, 4);
    ++linha;
    auto *caixa = new QGroupBox(pai);
    auto *formulario = new QFormLayout(caixa);
    formulario->addRow(QStringLiteral("Ordem Compra"),
                       Ligado<DBText>(caixa, "txtNumeroOrdem", dsOrdem, "NUMERO_ORDEM"));
    txtSituacao = Ligado<DBText>(caixa, "txtSituacao", dsOrdem, "SITUACAO_COMPRA");
    formulario->addRow(QStringLiteral("Situação"), txtSituacao);
    formulario->addRow(QStringLiteral("Origem"),
                       Ligado<DBText>(caixa, "txtOrigem", dsOrdem, "ORIGEM_DESCRICAO"));
    lblOrdemVenda = new QLabel(QStringLiteral("Ordem Venda"), caixa);
    txtOrdemVenda = Ligado<DBText>(caixa, "txtOrdemVenda", dsOrdem, "ID_ORDEM_VENDA");
    formulario->addRow(lblOrdemVenda, txtOrdemVenda);
    // Spans the rows used so far, beside them in column 5. After six increments linha is 6, so the
    // box covers rows 0 to 5; a row added above stretches it without further change.
    grade->addWidget(caixa, 0, 5, linha, 1);
    imgBRCFOOD = new QLabel(QStringLiteral("BRC"), pai);
    imgBRCFOOD->setObjectName(QStringLiteral("imgBRCFOOD"));
    grade->addWidget(imgBRCFOOD, 0, 6);

    // Keeps edit, button, search and exit handler together, so that a new searchable header code
    // needs one more entry here and its handler method.
    const struct {
        DBEdit *edit;
        QToolButton *botao;
        const char *sql;
        void (TF_OrdemCompraDiretaDetalhe::*saida)();
    } pesquisas[] = {
        {edtFornecedor, btnFornecedor, SqlPesquisaFornecedor,
         &TF_OrdemCompraDiretaDetalhe::edtFornecedorExit},
        {edtCategoria, btnCategoria, SqlPesquisaCategoria,
         &TF_OrdemCompraDiretaDetalhe::edtCategoriaExit},
        {edtMoeda, btnMoeda, SqlPesquisaMoeda, &TF_OrdemCompraDiretaDetalhe::edtMoedaExit},
    };
    for (const auto &p : pesquisas) {
        // Copies the method pointer, and below it the edit and the SQL, out of the table entry.
        // The lambdas run long after this method has returned and the local table is gone, so they
        // must not refer to p.
        auto saida = p.saida;
        p.edit->OnExit = [this, saida](QObject *) { (this->*saida)(); };
        DBEdit *edit = p.edit;
        const QString sql = QString::fromUtf8(p.sql);
        const char *campo = nullptr;
        Connect(p.botao, &QToolButton::clicked, this,
                [this, edit, sql, campo] { Pesquisa(edit, sql, campo); });
        new TeclaPesquisa(p.edit, p.botao);
    }
    Connect(chkRedespacho, &QCheckBox::clicked, this,
            &TF_OrdemCompraDiretaDetalhe::chkRedespachoClick);
}

// Builds the items page: the three item buttons, the read-only grid and the line of totals below
// it. Button, menu and double click all end in BotaoItens, which is told by button which action is
// meant.
void TF_OrdemCompraDiretaDetalhe::CriaItens()
{
    // Created without a parent because addTab hands the page to the tab widget, which then owns
    // it. The controls are children of the page and go with it.
    tsItens = new QWidget();
    tsItens->setObjectName(QStringLiteral("tsItens"));
    auto *coluna = new QVBoxLayout(tsItens);
    auto *botoes = new QHBoxLayout();
    B_Adiciona = CriaBotaoXE(tsItens, "B_Adiciona", QStringLiteral("Adiciona"),
                             QStringLiteral("Inclui Itens Compra"));
    B_Altera = CriaBotaoXE(tsItens, "B_Altera", QStringLiteral("Altera"),
                           QStringLiteral("Altera Itens Compra"));
    B_Exclui = CriaBotaoXE(tsItens, "B_Exclui", QStringLiteral("Exclui"),
                           QStringLiteral("Exclui Itens Compra"));
    for (QToolButton *b : {B_Adiciona, B_Altera, B_Exclui}) {
        botoes->addWidget(b);
        // The three buttons share one slot, and BotaoItensClick finds out which was pressed
        // through sender().
        Connect(b, &QToolButton::clicked, this, &TF_OrdemCompraDiretaDetalhe::BotaoItensClick);
    }
    botoes->addStretch();
    coluna->addLayout(botoes);
    gridItens = new DBGrid(tsItens);
    gridItens->setObjectName(QStringLiteral("gridItens"));
    gridItens->SetDataSource(DS_ItemCompra);
    // Items are not typed into the grid; they change through the item buttons.
    gridItens->SetReadOnly(true);
    const struct {
        const char *campo, *titulo;
        int largura;
    } colunas[] = {{"CODIGO_MATERIAL", "Material", 70},
                   {"DESCRICAO_MATERIAL", "Descrição", 220},
                   {"MARCA", "Marca", 80},
                   {"QUANTIDADE", "Qtde", 70},
                   {"CODIGO_UNIDADE_MEDIDA", "Und", 40},
                   {"VALOR_UNITARIO", "Vlr. Unit.", 80},
                   {"PERCENTUAL_IPI", "% IPI", 50},
                   {"VALOR_ICMS_ST", "ST", 60},
                   {"TOTAL_ITEM", "Valor Total", 90}};
    for (const auto &c : colunas)
        gridItens->AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    coluna->addWidget(gridItens);
    // Double click changes the item; the child menu runs the three buttons.
    Connect(gridItens->View(), &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &) { BotaoItens(*this, B_Altera); });
    // Pairs the menu entries with the buttons they stand for. The lambdas pass the button
    // explicitly, because for a menu signal sender() would be the action and the cast to
    // QToolButton would give null.
    const struct {
        QAction *item;
        QToolButton *botao;
    } menu[] = {{Adiciona1, B_Adiciona}, {Modifica1, B_Altera}, {Exclui1, B_Exclui}};
    for (const auto &m : menu) {
        QToolButton *botao = m.botao;
        Connect(m.item, &QAction::triggered, this, [this, botao] { BotaoItens(*this, botao); });
    }
    LigaMenuNaGrade(gridItens, Child_PopupMenu);
    auto *totais = new QHBoxLayout();
    // Pairs captions with columns of the items query. The column name also serves as the object
    // name of the text control.
    const struct {
        const char *rotulo, *campo;
    } campos[] = {{"SubTotal", "SUBTOTAL"},           {"(+) Valor Frete", "TOTAL_FRETE"},
                  {"(-) Desconto", "TOTAL_DESCONTO"}, {"(+) Acréscimo", "TOTAL_ACRESCIMO"},
                  {"(+) IPI", "TOTAL_IPI"},           {"(+) ST", "TOTAL_ST"},
                  {"Total Compra", "TOTAL_GERAL"}};
    for (const auto &c : campos) {
        totais->addWidget(new QLabel(QString::fromUtf8(c.rotulo), tsItens));
        // Bound to the items dataset, not to the order: the totals are columns that the items
        // query delivers with the item rows. An order without items therefore has no row to show
        // them from.
        totais->addWidget(Ligado<DBText>(tsItens, c.campo, DS_ItemCompra, c.campo));
    }
    coluna->addLayout(totais);
    PageControl1->addTab(tsItens, QStringLiteral("Itens Comprados"));
}

// Builds the commercial conditions page and its wiring. Discount, surcharge and their types
// recalculate the totals at once, whereas a new payment condition goes through
// cmbPrazoPagamentoCloseUp, because it also replaces the instalments.
void TF_OrdemCompraDiretaDetalhe::CriaCondicoes()
{
    tsCondicoes = new QWidget();
    tsCondicoes->setObjectName(QStringLiteral("tsCondicoes"));
    auto *formulario = new QFormLayout(tsCondicoes);
    cmbPrazoPagamento = new QComboBox(tsCondicoes);
    cmbPrazoPagamento->setObjectName(QStringLiteral("cmbPrazoPagamento"));
    formulario->addRow(QStringLiteral("Prazo Pagamento"), cmbPrazoPagamento);
    // The entries show % and $ but carry P and V, the values stored in the order. Their positions
    // matter: FormShow selects index 1 for V and index 0 otherwise, so reordering them would show
    // the wrong type.
    auto tipo = [this](const char *nome) {
        auto *caixa = new QComboBox(tsCondicoes);
        caixa->setObjectName(QString::fromLatin1(nome));
        caixa->addItem(QStringLiteral("%"), QStringLiteral("P"));
        caixa->addItem(QStringLiteral("$"), QStringLiteral("V"));
        return caixa;
    };
    edtDesconto = Ligado<DBEdit>(tsCondicoes, "edtDesconto", dsOrdem, "DESCONTO");
    cmbTipoDesconto = tipo("cmbTipoDesconto");
    auto *linhaDesconto = new QHBoxLayout();
    linhaDesconto->addWidget(edtDesconto);
    linhaDesconto->addWidget(cmbTipoDesconto);
    formulario->addRow(QStringLiteral("Desconto"), linhaDesconto);
    edtAcrescimo = Ligado<DBEdit>(tsCondicoes, "edtAcrescimo", dsOrdem, "ACRESCIMOS");
    cmbTipoAcrescimo = tipo("cmbTipoAcrescimo");
    auto *linhaAcrescimo = new QHBoxLayout();
    linhaAcrescimo->addWidget(edtAcrescimo);
    linhaAcrescimo->addWidget(cmbTipoAcrescimo);
    formulario->addRow(QStringLiteral("Acréscimo"), linhaAcrescimo);
    auto *desconto2 = Ligado<DBText>(tsCondicoes, "txtDesconto2", dsOrdem, "DESCONTO2");
    auto *linhaDesconto2 = new QHBoxLayout();
    linhaDesconto2->addWidget(desconto2);
    linhaDesconto2->addWidget(new QLabel(QStringLiteral("%"), tsCondicoes));
    formulario->addRow(QStringLiteral("Desconto Prazo Pagamento"), linhaDesconto2);
    edtPrevisaoEntrega =
        Ligado<DBDateEdit>(tsCondicoes, "edtPrevisaoEntrega", dsOrdem, "PREVISAO_ENTREGA");
    formulario->addRow(QStringLiteral("Previsão de Entrega"), edtPrevisaoEntrega);
    auto *parcelas = new QGroupBox(QStringLiteral("Parcelas"), tsCondicoes);
    auto *coluna = new QVBoxLayout(parcelas);
    auto *botoes = new QHBoxLayout();
    btnAlteraParcela = CriaBotaoXE(parcelas, "btnAlteraParcela", QStringLiteral("Altera"),
                                   QStringLiteral("Altera Parcela"));
    btnGeraParcelas = CriaBotaoXE(parcelas, "btnGeraParcelas", QStringLiteral("Regerar"),
                                  QStringLiteral("Regerar Parcelas"));
    botoes->addWidget(btnAlteraParcela);
    botoes->addWidget(btnGeraParcelas);
    botoes->addStretch();
    coluna->addLayout(botoes);
    gridParcelas = new DBGrid(parcelas);
    gridParcelas->setObjectName(QStringLiteral("gridParcelas"));
    gridParcelas->SetDataSource(DS_CondicaoPagamento);
    gridParcelas->SetReadOnly(true);
    gridParcelas->AddColumn(QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Data Pagamento"),
                            110);
    // The footer adds up the rows in the grid, while validaGravacao compares TOTAL_PARCELAS from
    // the query with the order's total.
    gridParcelas->AddColumn(QStringLiteral("VALOR_PARCELA"), QStringLiteral("Valor Parcela"), 110)
        .SetFooter(Summary::Sum, FormatoValor);
    coluna->addWidget(gridParcelas);
    formulario->addRow(parcelas);
    // The instalment grid's menu: Adiciona regenerates; Modifica and Exclui run the item buttons.
    Parcelas_PopupMenu = CriaMenuAuxiliar(this, "Parcelas_PopupMenu");
    AdicionaParcela1 = CriaItemMenu(Parcelas_PopupMenu, "AdicionaParcela1",
                                    QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert));
    ModificaParcela1 =
        CriaItemMenu(Parcelas_PopupMenu, "ModificaParcela1", QStringLiteral("&Modifica"));
    ModificaParcela1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    ExcluiParcela1 = CriaItemMenu(Parcelas_PopupMenu, "ExcluiParcela1", QStringLiteral("&Exclui"),
                                  QKeySequence(Qt::CTRL | Qt::Key_Delete));
    LigaMenuNaGrade(gridParcelas, Parcelas_PopupMenu);
    // Tests the button's state because habilitaEdicao disables the button and not this menu entry.
    // Without the test, the Insert shortcut could regenerate the instalments of a read-only order.
    Connect(AdicionaParcela1, &QAction::triggered, this, [this] {
        if (btnGeraParcelas->isEnabled())
            btnGeraParcelasClick();
    });
    Connect(ModificaParcela1, &QAction::triggered, this, [this] { BotaoItens(*this, B_Altera); });
    Connect(ExcluiParcela1, &QAction::triggered, this, [this] { BotaoItens(*this, B_Exclui); });
    PageControl1->addTab(tsCondicoes, QStringLiteral("Condições Comerciais"));

    // Recalculates on leaving the edit, not on each keystroke, since calculaTotais opens the items
    // query up to twice.
    edtDesconto->OnExit = [this](QObject *) { calculaTotais(); };
    edtAcrescimo->OnExit = [this](QObject *) { calculaTotais(); };
    // These boxes are not bound to the dataset, so the choice is written by hand. The activated
    // signal comes from the user's choice and not from setCurrentIndex, so FormShow can position
    // the boxes without changing the row.
    auto tipoEscolhido = [this](QComboBox *caixa, const char *campo) {
        Connect(caixa, &QComboBox::activated, this, [this, caixa, campo](int) {
            if (!MainTable || !permiteAlteracao)
                return;
            if (!Editando())
                Altera();
            Define(MainTable, campo, Variant(caixa->currentData().toString()));
            calculaTotais();
        });
    };
    tipoEscolhido(cmbTipoDesconto, "TIPO_DESCONTO");
    tipoEscolhido(cmbTipoAcrescimo, "TIPO_ACRESCIMO");
    // The condition held on entry is what cmbPrazoPagamentoCloseUp later compares the choice with.
    FocusEvents::Of(cmbPrazoPagamento).OnEnter = [this](QObject *) { cmbPrazoPagamentoEnter(); };
    Connect(cmbPrazoPagamento, &QComboBox::activated, this,
            &TF_OrdemCompraDiretaDetalhe::cmbPrazoPagamentoCloseUp);
    Connect(btnGeraParcelas, &QToolButton::clicked, this,
            &TF_OrdemCompraDiretaDetalhe::btnGeraParcelasClick);
    Connect(btnAlteraParcela, &QToolButton::clicked, this,
            &TF_OrdemCompraDiretaDetalhe::btnAlteraParcelaClick);
}

// Builds the delivery page. Its two codes follow the same pattern as the header's: edit, search
// button, description text and an exit handler that checks the code.
void TF_OrdemCompraDiretaDetalhe::CriaEntrega()
{
    tsEntrega = new QWidget();
    tsEntrega->setObjectName(QStringLiteral("tsEntrega"));
    auto *grade = new QGridLayout(tsEntrega);
    auto botao = [this](const char *nome) {
        auto *b = new QToolButton(tsEntrega);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(QStringLiteral("..."));
        return b;
    };
    grade->addWidget(new QLabel(QStringLiteral("Local de Entrega"), tsEntrega), 0, 0);
    edtLocalEntrega =
        Ligado<DBEdit>(tsEntrega, "edtLocalEntrega", dsOrdem, "SEQUENCIAL_LOCAL_ENTREGA");
    btnLocalEntrega = botao("btnLocalEntrega");
    grade->addWidget(edtLocalEntrega, 0, 1);
    grade->addWidget(btnLocalEntrega, 0, 2);
    grade->addWidget(Ligado<DBText>(tsEntrega, "txtLocalEntrega", dsOrdem, "LOCAL_ENTREGA"), 0, 3);
    grade->addWidget(new QLabel(QStringLiteral("Transportadora"), tsEntrega), 1, 0);
    edtTransportadora =
        Ligado<DBEdit>(tsEntrega, "edtTransportadora", dsOrdem, "SEQUENCIAL_TRANSPORTADORA");
    btnTransportadora = botao("btnTransportadora");
    grade->addWidget(edtTransportadora, 1, 1);
    grade->addWidget(btnTransportadora, 1, 2);
    grade->addWidget(
        Ligado<DBText>(tsEntrega, "txtTransportadora", dsOrdem, "RAZAO_SOCIAL_TRANSPORTADORA"), 1,
        3);
    // Labels and values are matched by position: Emitente stores C, Destinatário stores F and A
    // Retirar stores R. Insert or move an entry in both lists alike.
    rgTipoFrete = Ligado<DBRadioGroup>(tsEntrega, "rgTipoFrete", dsOrdem, "TIPO_FRETE");
    rgTipoFrete->setTitle(QStringLiteral("Frete por Conta"));
    rgTipoFrete->SetItems(
        {QStringLiteral("Emitente"), QStringLiteral("Destinatário"), QStringLiteral("A Retirar")});
    rgTipoFrete->SetValues({QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("R")});
    grade->addWidget(rgTipoFrete, 2, 0, 1, 4);
    grade->addWidget(new QLabel(QStringLiteral("Valor Frete"), tsEntrega), 3, 0);
    // AbreItens passes FRETE from the row to the items query, so a new freight value enters the
    // totals at the next calculaTotais, for instance on returning to the items page.
    edtValorFrete = Ligado<DBEdit>(tsEntrega, "edtValorFrete", dsOrdem, "FRETE");
    grade->addWidget(edtValorFrete, 3, 1);
    // Row 4 is empty and takes the spare height, which keeps the fields together at the top.
    grade->setRowStretch(4, 1);
    PageControl1->addTab(tsEntrega, QStringLiteral("Entrega"));

    edtLocalEntrega->OnExit = [this](QObject *) { edtLocalEntregaExit(); };
    edtTransportadora->OnExit = [this](QObject *) { edtTransportadoraExit(); };
    Connect(btnLocalEntrega, &QToolButton::clicked, this,
            [this] { Pesquisa(edtLocalEntrega, QString::fromUtf8(SqlPesquisaLocal), nullptr); });
    Connect(btnTransportadora, &QToolButton::clicked, this, [this] {
        Pesquisa(edtTransportadora, QString::fromUtf8(SqlPesquisaTransportadora), nullptr);
    });
    new TeclaPesquisa(edtLocalEntrega, btnLocalEntrega);
    new TeclaPesquisa(edtTransportadora, btnTransportadora);
}

void TF_OrdemCompraDiretaDetalhe::CriaObservacao()
{
    tsObservacao = new QWidget();
    tsObservacao->setObjectName(QStringLiteral("tsObservacao"));
    auto *coluna = new QVBoxLayout(tsObservacao);
    auto *grupo = new QGroupBox(QStringLiteral("Justificativa"), tsObservacao);
    auto *dentro = new QVBoxLayout(grupo);
    // The justification is stored in OBSERVACAO, the column whose length validaGravacao checks
    // when the category asks for a justification.
    edtJustificativa = Ligado<DBMemo>(grupo, "edtJustificativa", dsOrdem, "OBSERVACAO");
    dentro->addWidget(edtJustificativa);
    coluna->addWidget(grupo);
    PageControl1->addTab(tsObservacao, QStringLiteral("Observação"));
}

// True while the row is being inserted or edited, and false with no table attached, so callers
// need no null test of their own before it.
bool TF_OrdemCompraDiretaDetalhe::Editando() const
{
    return MainTable && (MainTable->State() == dsInsert || MainTable->State() == dsEdit);
}

// Prepares the form for the order just opened and runs at each showing, so it resets whatever an
// earlier order left behind. The order of the steps matters: parameters, then mode, then totals
// and instalments, and the snapshot of a new row at the end.
void TF_OrdemCompraDiretaDetalhe::FormShow()
{
    FirstTabField = edtFornecedor;
    dsOrdem->SetDataSet(MainTable);
    TCF_DetailGridXE::FormShow();
    TF_OrdemCompraDireta *lista = Lista();
    // Reopened for the current company before the totals, because opening the items runs
    // Q_ItemCompraAfterOpen, which reads UTILIZA_NORMATIVA_BRC from here.
    lista->Q_Parametros->Close();
    lista->Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .SetValue(Campo(lista->qryEmpresa, "CODIGO_EMPRESA"));
    lista->Q_Parametros->Open();
    // Forgets the count of the order shown before; -1 stands for no count known.
    FItensRastreados = -1;
    PageControl1->setCurrentWidget(tsItens);
    const QString situacao = Campo(MainTable, "SITUACAO_COMPRA").AsString();
    // The mode comes first: the totals of a read-only order never change its row.
    B_FecharReabrir->setEnabled(situacao == QLatin1String("Pendente") ||
                                situacao == QStringLiteral("Liberado Aprovação") ||
                                situacao == QLatin1String("Aguardando Recebimento") ||
                                situacao == QStringLiteral("Recebimento em Atraso"));
    // The caption doubles as the form's mode. Pendente gives Fechar and an editable order;
    // Liberado Aprovação gives Reabrir and a read-only one; Reprovado is also read-only, with the
    // button disabled.
    B_FecharReabrir->setText(situacao == QLatin1String("Pendente") ? QStringLiteral("&Fechar")
                                                                   : QStringLiteral("&Reabrir"));
    // Derived from the caption, which B_FecharReabrirClick tests as well. Rewording the button, or
    // moving its & mark, breaks both unless the comparisons change with it.
    permiteAlteracao = B_FecharReabrir->text() == QLatin1String("&Fechar");
    calculaTotais();
    abreCondicoesPagamento();
    const bool vendas = Campo(MainTable, "ORIGEM").AsString() == QLatin1String("O");
    lblOrdemVenda->setVisible(vendas);
    txtOrdemVenda->setVisible(vendas);
    // Gives cmbPrazoPagamentoCloseUp a starting value for the order now shown, in place of the
    // previous order's condition.
    condicaoPagamentoCompraOld = Numero(MainTable, "ID_CONDICAO_PAGAMENTO_COMPRA").ToDouble();
    pintaSituacao();
    edtCategoriaExit();
    // A type other than V, null included, is shown as a percentage. Setting the index here writes
    // nothing to the order.
    cmbTipoDesconto->setCurrentIndex(Campo(MainTable, "TIPO_DESCONTO").AsString() == "V" ? 1 : 0);
    cmbTipoAcrescimo->setCurrentIndex(Campo(MainTable, "TIPO_ACRESCIMO").AsString() == "V" ? 1 : 0);
    lblDestinoValor->setText(Campo(lista->qryEmpresa, "RAZAO_SOCIAL").AsString());
    chkRedespachoClick();
    habilitaEdicao();
    // Gives -1 when the page is not in the tab widget, so the page is added or removed only on a
    // real change. removeTab takes the page out without deleting it, which lets a later showing
    // add it again.
    const int divergencias = PageControl1->indexOf(tsDivergencias);
    const bool console = !lista->Q_Parametros->IsEmpty() &&
                         Numero(lista->Q_Parametros, "UTILIZA_CONSOLE_DIVERGENCIA") == Decimal(1);
    if (console && divergencias < 0)
        PageControl1->addTab(tsDivergencias, QStringLiteral("Ocorrências de Divergências"));
    else if (!console && divergencias >= 0)
        PageControl1->removeTab(divergencias);
    situacaoAberta_ = situacao;
    // Taken last, after the steps above have filled in their own values, so that those count as
    // defaults and not as the user's input. For an order that is not new the list stays empty.
    padroesNova_ =
        MainTable->State() == dsInsert ? ValoresDaLinha(*MainTable) : std::vector<Variant>();
}

// Hands the snapshot from FormShow to DescartaNovaIntocada. The base class's closing steps run
// only when that call reports that it discarded nothing.
void TF_OrdemCompraDiretaDetalhe::FormClose(CloseAction &Action)
{
    if (!DescartaNovaIntocada(*this, padroesNova_))
        TCF_DetailGridXE::FormClose(Action);
}

// Red marks Pendente and Reprovado; any other situation, such as Aguardando Recebimento, is shown
// in navy.
void TF_OrdemCompraDiretaDetalhe::pintaSituacao()
{
    const QString situacao = Campo(MainTable, "SITUACAO_COMPRA").AsString();
    const bool vermelho =
        situacao == QLatin1String("Pendente") || situacao == QLatin1String("Reprovado");
    txtSituacao->setStyleSheet(vermelho ? QStringLiteral("color: red;")
                                        : QStringLiteral("color: navy;"));
}

// Applies permiteAlteracao to the controls. Text edits become read-only instead of disabled, so
// their contents can still be selected, while buttons and boxes are disabled. A new editable
// control has to be added to one of these lists.
void TF_OrdemCompraDiretaDetalhe::habilitaEdicao()
{
    const bool pode = permiteAlteracao;
    const QString fundo =
        pode ? QStringLiteral("background: white;") : QStringLiteral("background: #d4d0c8;");
    for (DBEdit *edit : {edtFornecedor, edtCategoria, edtMoeda, edtDesconto, edtAcrescimo,
                         edtLocalEntrega, edtTransportadora, edtValorFrete}) {
        edit->SetReadOnly(!pode);
        edit->setStyleSheet(fundo);
    }
    for (DBDateEdit *data : {edtEmissao, edtFaturamento, edtPrevisaoEntrega}) {
        data->SetReadOnly(!pode);
        data->setStyleSheet(fundo);
    }
    edtJustificativa->SetReadOnly(!pode);
    edtJustificativa->setStyleSheet(fundo);
    // The list type is spelled out because the pointers are of different widget classes, from
    // which the compiler could not deduce a common element type.
    for (QWidget *w : std::initializer_list<QWidget *>{
             btnFornecedor, btnCategoria, btnMoeda, btnLocalEntrega, btnTransportadora,
             cmbPrazoPagamento, cmbTipoDesconto, cmbTipoAcrescimo, btnGeraParcelas,
             btnAlteraParcela, rgTipoFrete, B_Adiciona, B_Exclui, chkRedespacho})
        w->setEnabled(pode);
    // The instalments stay locked even in an editable order; btnAlteraParcelaClick unlocks them
    // for one edit.
    gridParcelas->SetReadOnly(true);
    // Left enabled in a read-only order too, so BotaoItens is reached there and must itself take
    // account of the mode.
    B_Altera->setEnabled(true);
}

// Reads the stored field instead of the box, so FormShow can call it as well to match the labels
// to the order just opened.
void TF_OrdemCompraDiretaDetalhe::chkRedespachoClick()
{
    const bool marcado = Campo(MainTable, "REDESPACHO").AsString() == QLatin1String("1");
    lblDestino->setVisible(marcado);
    lblDestinoValor->setVisible(marcado);
}

// Null, blanks and zero all mean that no code was given: " 0 " is trimmed to "0" and counts as
// empty, while "00" does not. The value comes from the table's field, not from the text in the
// edit.
bool TF_OrdemCompraDiretaDetalhe::CodigoVazio(DBEdit *edit) const
{
    const Variant codigo = MainTable->FieldByName(edit->DataField())->Value();
    return codigo.IsNull() || codigo.AsString().trimmed().isEmpty() ||
           codigo.AsString().trimmed() == QLatin1String("0");
}

// Runs the search window for a code and treats the choice as if it had been typed. The last
// parameter is unnamed and not used; the target is the field bound to the edit.
void TF_OrdemCompraDiretaDetalhe::Pesquisa(DBEdit *edit, const QString &sql, const char *)
{
    if (!edit->isEnabled() || edit->ReadOnly())
        return;
    edit->setFocus();
    const Variant valor = F_PesquisaGlobalXE->Open(sql, 1, 2, 1, pgWordSearch, QString());
    // Nothing was chosen. Returning before Altera keeps a cancelled search from putting the order
    // into editing.
    if (valor.IsNull())
        return;
    if (!Editando())
        Altera();
    edit->GetField()->SetValue(valor);
    // Called directly so that the chosen code is checked and its description filled in at once,
    // without waiting for the focus to move. The handler may abort, and the exception then leaves
    // this method too.
    edit->OnExit(edit);
}

// Checks the supplier's code and fills in the name. An empty code clears the name and is accepted;
// an unknown one clears the name, keeps the code for correction and aborts.
void TF_OrdemCompraDiretaDetalhe::edtFornecedorExit()
{
    if (edtFornecedor->ReadOnly())
        return;
    if (CodigoVazio(edtFornecedor)) {
        Define(MainTable, "RAZAO_SOCIAL_FORNECEDOR", Variant());
        return;
    }
    const Variant nome = BuscaValor(
        QStringLiteral("ORBEQ_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
        QStringLiteral("CODIGO_FORNECEDOR"), QString(), Campo(MainTable, "CODIGO_FORNECEDOR"));
    if (nome.IsNull()) {
        Dialogs().Error(QStringLiteral("ATENÇÃO! Fornecedor não localizado. Por favor verifique."));
        Define(MainTable, "RAZAO_SOCIAL_FORNECEDOR", Variant());
        // Raises EAbort to stop whatever the exit was part of. The message has already been shown,
        // so handlers such as the one in cmbPrazoPagamentoCloseUp add none.
        Abort();
    }
    Define(MainTable, "RAZAO_SOCIAL_FORNECEDOR", nome);
    // The list of payment conditions is queried by supplier, so a new supplier needs a new list,
    // and the box must be matched to it again.
    abreCondicoesPagamento();
}

// Checks the category's code and copies the category's data into the order. SOLICITA_JUSTIFICATIVA
// matters beyond display: validaGravacao reads it to decide whether a justification is required.
// FormShow calls this too, so it must not change a row whose data already agree.
void TF_OrdemCompraDiretaDetalhe::edtCategoriaExit()
{
    // Clears the four columns that come from the category together, so none is left over from
    // another one. Columns already null are skipped and cause no change to the row.
    auto limpa = [this] {
        for (const char *nome : {"ID_CATEGORIA_COMPRA_DIRETA", "DESCRICAO_CATEGORIA",
                                 "SOLICITA_JUSTIFICATIVA", "APLICACAO"})
            if (Campo(MainTable, nome).IsNull() == false)
                Define(MainTable, nome, Variant());
    };
    if (edtCategoria->ReadOnly())
        return;
    if (CodigoVazio(edtCategoria)) {
        if (Editando())
            limpa();
        return;
    }
    auto categoria = BuscaValores(
        QStringLiteral("ORBEQ_MAT.CATEGORIA_COMPRA_DIRETA"),
        QStringLiteral("ID_CATEGORIA_COMPRA_DIRETA, DESCRICAO, SOLICITA_JUSTIFICATIVA, APLICACAO"),
        QStringLiteral("CODIGO"), QString(), Campo(MainTable, "CODIGO_CATEGORIA"));
    if (!categoria) {
        Dialogs().Error(QStringLiteral("ATENÇÃO! Categoria não localizada. Por favor verifique."));
        limpa();
        Abort();
    }
    const QString id =
        categoria->ParamByName(QStringLiteral("ID_CATEGORIA_COMPRA_DIRETA")).Value().AsString();
    // Category 1 is missing from the search window, but its code can still be typed, so it is
    // refused here as well.
    if (id == QLatin1String("1")) {
        Dialogs().Error(QStringLiteral("ATENÇÃO! Categoria (") +
                        Campo(MainTable, "CODIGO_CATEGORIA").AsString() + QStringLiteral(" - ") +
                        categoria->ParamByName(QStringLiteral("DESCRICAO")).Value().AsString() +
                        QStringLiteral(") não permitida. Por favor verifique."));
        limpa();
        Abort();
    }
    // Only a changed category changes the row, so that showing an order leaves it untouched.
    const struct {
        // Pairs the order's column with the category's. Only the description has a different name
        // on the two sides.
        const char *campo, *coluna;
    } pares[] = {{"ID_CATEGORIA_COMPRA_DIRETA", "ID_CATEGORIA_COMPRA_DIRETA"},
                 {"DESCRICAO_CATEGORIA", "DESCRICAO"},
                 {"SOLICITA_JUSTIFICATIVA", "SOLICITA_JUSTIFICATIVA"},
                 {"APLICACAO", "APLICACAO"}};
    for (const auto &par : pares) {
        const QString texto =
            categoria->ParamByName(QString::fromLatin1(par.coluna)).Value().AsString();
        if (Campo(MainTable, par.campo).AsString() != texto)
            MainTable->FieldByName(QString::fromLatin1(par.campo))->SetAsString(texto);
    }
}

// Checks the currency's code and builds its label from symbol and description. An empty code
// clears the label only during an edit, so leaving the field of a browsed order writes nothing.
void TF_OrdemCompraDiretaDetalhe::edtMoedaExit()
{
    if (!MainTable || edtMoeda->ReadOnly() || !edtMoeda->isEnabled())
        return;
    if (CodigoVazio(edtMoeda)) {
        if (Editando())
            Define(MainTable, "DESCRICAO_MOEDA_CIFRA", Variant());
        return;
    }
    auto moeda =
        BuscaValores(QStringLiteral("ORBEQ_FIN.INDICE"), QStringLiteral("CIFRA, DESCRICAO"),
                     QStringLiteral("CODIGO_INDICE"), QString(), Campo(MainTable, "CODIGO_INDICE"));
    if (!moeda) {
        Dialogs().Error(QStringLiteral("ATENÇÃO! Moeda não localizada. Por favor verifique."));
        Define(MainTable, "DESCRICAO_MOEDA_CIFRA", Variant());
        Abort();
    }
    // With CIFRA R$ and DESCRICAO Real the label is "(R$) Real". It is written only when it
    // differs, so leaving the edit without a change does not touch the row.
    const QString texto =
        QStringLiteral("(") + moeda->ParamByName(QStringLiteral("CIFRA")).Value().AsString() +
        QStringLiteral(") ") + moeda->ParamByName(QStringLiteral("DESCRICAO")).Value().AsString();
    if (Campo(MainTable, "DESCRICAO_MOEDA_CIFRA").AsString() != texto)
        Define(MainTable, "DESCRICAO_MOEDA_CIFRA", Variant(texto));
}

// Same pattern as the supplier: empty clears the description, unknown reports and aborts. The
// typed code stays in the row in both cases.
void TF_OrdemCompraDiretaDetalhe::edtLocalEntregaExit()
{
    if (edtLocalEntrega->ReadOnly())
        return;
    if (CodigoVazio(edtLocalEntrega)) {
        Define(MainTable, "LOCAL_ENTREGA", Variant());
        return;
    }
    const Variant nome =
        BuscaValor(QStringLiteral("ORBEQ_MAT.LOCAL_ENTREGA"), QStringLiteral("DESCRICAO_LOCAL"),
                   QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"), QString(),
                   Campo(MainTable, "SEQUENCIAL_LOCAL_ENTREGA"));
    if (nome.IsNull()) {
        Dialogs().Error(
            QStringLiteral("ATENÇÃO! Local de Entrega não localizado. Por favor verifique."));
        Define(MainTable, "LOCAL_ENTREGA", Variant());
        Abort();
    }
    Define(MainTable, "LOCAL_ENTREGA", nome);
}

// The carrier is optional here: an empty code or 0 clears the name and passes without a message,
// while an unknown code stops the user.
void TF_OrdemCompraDiretaDetalhe::edtTransportadoraExit()
{
    if (edtTransportadora->ReadOnly())
        return;
    if (CodigoVazio(edtTransportadora)) {
        Define(MainTable, "RAZAO_SOCIAL_TRANSPORTADORA", Variant());
        return;
    }
    const Variant nome =
        BuscaValor(QStringLiteral("ORBEQ_VEN.TRANSPORTADORA"), QStringLiteral("RAZAO_SOCIAL"),
                   QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), QString(),
                   Campo(MainTable, "SEQUENCIAL_TRANSPORTADORA"));
    if (nome.IsNull()) {
        Dialogs().Error(
            QStringLiteral("ATENÇÃO! Transportadora não localizada. Por favor verifique."));
        Define(MainTable, "RAZAO_SOCIAL_TRANSPORTADORA", Variant());
        Abort();
    }
    Define(MainTable, "RAZAO_SOCIAL_TRANSPORTADORA", nome);
}

// Reopens the items with freight, discount and surcharge as parameters, leaving the totals to the
// query. Both adjustments are amounts of money, already converted from a percentage by the caller
// where needed.
void TF_OrdemCompraDiretaDetalhe::AbreItens(const Decimal &desconto, const Decimal &acrescimo)
{
    Q_ItemCompra->Close();
    Q_ItemCompra->ParamByName(QStringLiteral("ANO_ORDEM_COMPRA"))
        .SetValue(Campo(MainTable, "ANO_ORDEM_COMPRA"));
    Q_ItemCompra->ParamByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))
        .SetValue(Campo(MainTable, "NUMERO_ORDEM_COMPRA"));
    Q_ItemCompra->ParamByName(QStringLiteral("VALOR_FRETE"))
        .SetValue(Variant(Numero(MainTable, "FRETE")));
    Q_ItemCompra->ParamByName(QStringLiteral("DESCONTO_COMERCIAL")).SetValue(Variant(desconto));
    Q_ItemCompra->ParamByName(QStringLiteral("ACRESCIMO_COMERCIAL")).SetValue(Variant(acrescimo));
    Q_ItemCompra->Open();
}

// Works in two passes. The first opens the items with no adjustments to get the plain sum, from
// which discount and surcharge are derived; the second opens them again with those amounts to get
// TOTAL_GERAL. An order without items stops after the first pass and keeps its VALOR_TOTAL.
void TF_OrdemCompraDiretaDetalhe::calculaTotais()
{
    if (!MainTable)
        return;
    AbreItens(Decimal(0), Decimal(0));
    if (Q_ItemCompra->IsEmpty())
        return;
    // Must be read before the second opening, which replaces this row. It is the base for both the
    // discount and the surcharge, so the surcharge is not calculated on the discounted sum.
    const Decimal S = Numero(Q_ItemCompra, "VALOR_TOTAL_ITEM");
    const Decimal desconto =
        ValorDesconto(S, Numero(MainTable, "DESCONTO"),
                      Campo(MainTable, "TIPO_DESCONTO").AsString(), Numero(MainTable, "DESCONTO2"));
    const Decimal acrescimo = ValorAcrescimo(S, Numero(MainTable, "ACRESCIMOS"),
                                             Campo(MainTable, "TIPO_ACRESCIMO").AsString());
    AbreItens(desconto, acrescimo);
    // Showing an order or changing pages also comes through here, so the total is stored only
    // while an editable order is being edited, and then only if it differs. Otherwise merely
    // looking at an order would alter it.
    if (permiteAlteracao && Editando()) {
        const Decimal total = Numero(Q_ItemCompra, "TOTAL_GERAL");
        if (Numero(MainTable, "VALOR_TOTAL") != total)
            Define(MainTable, "VALOR_TOTAL", Variant(total));
    }
}

// Sets the items dataset up after each opening and refreshes the BRC mark. FItensRastreados ends
// as -1 when the BRC rule is off or there are no items, and otherwise as the count: 2 tracked
// items show the mark and store 2, none hides it and stores 0.
void TF_OrdemCompraDiretaDetalhe::Q_ItemCompraAfterOpen()
{
    SetFlagKey(Q_ItemCompra, {QStringLiteral("ANO_ORDEM_COMPRA"), QStringLiteral("CODIGO_MATERIAL"),
                              QStringLiteral("NUMERO_ORDEM_COMPRA")});
    SetFlagField(
        Q_ItemCompra,
        {QStringLiteral("TOTAL_GERAL"), QStringLiteral("ITENS_BRC_RASTREADO"),
         QStringLiteral("IPI"), QStringLiteral("TOTAL_ITEM"), QStringLiteral("DESCRICAO_MATERIAL"),
         QStringLiteral("SUBTOTAL"), QStringLiteral("VALOR_TOTAL_ITEM"), QStringLiteral("TOTAL_ST"),
         QStringLiteral("TOTAL_FRETE"), QStringLiteral("TOTAL_DESCONTO"),
         QStringLiteral("TOTAL_ACRESCIMO"), QStringLiteral("TOTAL_IPI"),
         QStringLiteral("ID_TIPO_MATERIAL_BRC"), QStringLiteral("DESCRICAO_TIPO_MATERIAL_BRC"),
         QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("CODIGO_GRUPO")},
        0);
    for (const char *nome : {"VALOR_TOTAL", "TOTAL_ITEM", "SUBTOTAL", "VALOR_TOTAL_ITEM",
                             "TOTAL_ST", "TOTAL_FRETE", "TOTAL_DESCONTO", "TOTAL_ACRESCIMO",
                             "TOTAL_IPI", "TOTAL_GERAL", "VALOR_ICMS_ST", "VALOR_IPI"})
        Q_ItemCompra->FieldByName(QString::fromLatin1(nome))->SetDisplayFormat(FormatoValor);
    // Unit prices show four decimals: 1.2345 would appear as 1.23 in the format used for the
    // totals, and quantity times price would seem not to match.
    Q_ItemCompra->FieldByName(QStringLiteral("VALOR_UNITARIO"))
        ->SetDisplayFormat(QStringLiteral("###,###,##0.0000"));
    // The parameters may be missing, closed or empty when the items are opened; each of these
    // cases counts as the BRC rule being off.
    Query *parametros = Lista() ? Lista()->Q_Parametros : nullptr;
    const bool brc = parametros && parametros->Active() && !parametros->IsEmpty() &&
                     Numero(parametros, "UTILIZA_NORMATIVA_BRC") == Decimal(1);
    if (!brc) {
        imgBRCFOOD->setVisible(false);
        FItensRastreados = -1;
        return;
    }
    const int rastreados =
        Q_ItemCompra->IsEmpty()
            ? 0
            : static_cast<int>(Numero(Q_ItemCompra, "ITENS_BRC_RASTREADO").ToInt64());
    imgBRCFOOD->setVisible(rastreados > 0);
    // An empty order gets -1 and not 0, which keeps "no items" apart from "items, none of them
    // tracked".
    FItensRastreados = Q_ItemCompra->IsEmpty() ? -1 : rastreados;
}

// Rereads the stored instalments of the current order. It serves both to show them after a change
// and to compare fresh values in validaGravacao.
void TF_OrdemCompraDiretaDetalhe::AbreParcelas()
{
    Q_CondicaoPagamento->Close();
    Q_CondicaoPagamento->ParamByName(QStringLiteral("ANO_ORDEM_COMPRA"))
        .SetValue(Campo(MainTable, "ANO_ORDEM_COMPRA"));
    Q_CondicaoPagamento->ParamByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))
        .SetValue(Campo(MainTable, "NUMERO_ORDEM_COMPRA"));
    Q_CondicaoPagamento->Open();
}

// Fills the box with one entry per row of the query, in the query's order. The box's index is
// therefore the row number, and both cmbPrazoPagamentoCloseUp and geraParcelas pass it to MoveTo;
// sorting or filtering the box would pick the wrong condition.
void TF_OrdemCompraDiretaDetalhe::abreCondicoesPagamento()
{
    Q_ListaCondicaoPagamento->Close();
    Q_ListaCondicaoPagamento->ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))
        .SetValue(Campo(MainTable, "CODIGO_FORNECEDOR"));
    Q_ListaCondicaoPagamento->Open();
    cmbPrazoPagamento->clear();
    Field *descricao =
        Q_ListaCondicaoPagamento->FieldByName(QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO"));
    for (int linha = 0; linha < Q_ListaCondicaoPagamento->RecordCount(); ++linha)
        cmbPrazoPagamento->addItem(descricao->DisplayTextAt(linha));
    const Variant condicao = Campo(MainTable, "ID_CONDICAO_PAGAMENTO_COMPRA");
    // Locate also moves the query to the row found, which gives the box its index. With no
    // condition, or one that the supplier's list does not contain, nothing is selected.
    if (!condicao.IsNull() &&
        Q_ListaCondicaoPagamento->Locate(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"), condicao))
        cmbPrazoPagamento->setCurrentIndex(Q_ListaCondicaoPagamento->CurrentRow());
    else
        cmbPrazoPagamento->setCurrentIndex(-1);
    AbreParcelas();
}

void TF_OrdemCompraDiretaDetalhe::cmbPrazoPagamentoEnter()
{
    condicaoPagamentoCompraOld = Numero(MainTable, "ID_CONDICAO_PAGAMENTO_COMPRA").ToDouble();
}

// Changes the payment condition and regenerates the instalments. Rights and confirmation come
// before the order is touched, so a refusal only has to put the box back.
void TF_OrdemCompraDiretaDetalhe::cmbPrazoPagamentoCloseUp(int indice)
{
    if (indice < 0 || indice >= Q_ListaCondicaoPagamento->RecordCount())
        return;
    Q_ListaCondicaoPagamento->MoveTo(indice);
    const Variant escolhida = Campo(Q_ListaCondicaoPagamento, "ID_CONDICAO_PAGAMENTO_COMPRA");
    // Picking the current condition again does nothing. The null test is needed because an order
    // with no condition is remembered as 0, which must not be mistaken for a choice already made.
    if (escolhida.AsDecimal().ToDouble() == condicaoPagamentoCompraOld &&
        !Campo(MainTable, "ID_CONDICAO_PAGAMENTO_COMPRA").IsNull())
        return;
    // The box shows the order's condition again when the change does not go on.
    const auto mostraCondicaoDaOrdem = [this] {
        const Variant anterior = Campo(MainTable, "ID_CONDICAO_PAGAMENTO_COMPRA");
        if (!anterior.IsNull() && Q_ListaCondicaoPagamento->Locate(
                                      QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"), anterior))
            cmbPrazoPagamento->setCurrentIndex(Q_ListaCondicaoPagamento->CurrentRow());
        else
            cmbPrazoPagamento->setCurrentIndex(-1);
    };
    try {
        VerificaDireitoParcelas();
    } catch (const EAbort &) {
        mostraCondicaoDaOrdem();
        throw;
    }
    // Asked after the rights check, so that nobody confirms a change that would then be refused.
    if (Dialogs().Confirmation(
            QStringLiteral("Esta mudança irá regerar as parcelas! Deseja prosseguir?"),
            Buttons::YesNo) != mrYes) {
        mostraCondicaoDaOrdem();
        return;
    }
    if (!Editando())
        Altera();
    // Set before the generation, because geraParcelas takes the condition from the order's row and
    // not from the box.
    Define(MainTable, "ID_CONDICAO_PAGAMENTO_COMPRA", escolhida);
    try {
        geraParcelas();
        // Reached only on success. If the order had 3 and generating for 5 fails, 3 stays
        // remembered, so picking 5 again while still in the box tries once more instead of
        // returning early.
        condicaoPagamentoCompraOld = escolhida.AsDecimal().ToDouble();
    } catch (const EAbort &) {
    } catch (const std::exception &erro) {
        // An EAbort is dropped because its message has been shown already; other errors get theirs
        // here. In both cases the chosen condition stays in the row.
        Dialogs().Error(ShownMessage(erro, this));
    }
}

// Regenerates with the condition already in the order. The question is asked only when there are
// instalments to lose, and after the rights check.
void TF_OrdemCompraDiretaDetalhe::btnGeraParcelasClick()
{
    if (!Q_CondicaoPagamento->Active())
        AbreParcelas();
    VerificaDireitoParcelas();
    if (!Q_CondicaoPagamento->IsEmpty() &&
        Dialogs().Confirmation(QStringLiteral("Deseja regerar as Parcelas?"), Buttons::YesNo) !=
            mrYes)
        return;
    geraParcelas();
}

void TF_OrdemCompraDiretaDetalhe::VerificaDireitoParcelas()
{
    // Generating removes the order's instalments and adds new ones, which the rights must allow
    // (removing them is a change of the order's own when this form added the order).
    if (!Q_CondicaoPagamento->Active())
        AbreParcelas();
    // The right to delete matters only when instalments exist; a first generation needs just the
    // right to insert.
    if (!Q_CondicaoPagamento->IsEmpty())
        VerificaDireito(ukDelete, MainTable->RowInsertedHere());
    VerificaDireito(ukInsert);
}

// Replaces the order's instalments by running SqlGeraParcelas with the values of the current row.
// A pending edit is saved first, so that the instalments are cut from a total that is also the
// stored one.
void TF_OrdemCompraDiretaDetalhe::geraParcelas()
{
    // The forecast is checked before anything is written.
    if (!DataPreenchida(Campo(MainTable, "PREVISAO_ENTREGA"))) {
        Dialogs().Error(
            QStringLiteral("ATENÇÃO! É necessário informar o Prazo de Entrega na aba Entrega "
                           "antes de Gerar as Parcelas Pagamento. Por favor verifique."));
        Abort();
    }
    if (Editando()) {
        const int linha = cmbPrazoPagamento->currentIndex();
        if (linha >= 0 && linha < Q_ListaCondicaoPagamento->RecordCount()) {
            Q_ListaCondicaoPagamento->MoveTo(linha);
            // Takes the discount that belongs to the selected condition. It must precede
            // calculaTotais, which reads DESCONTO2 when it works out the discount.
            Define(MainTable, "DESCONTO2", Variant(Numero(Q_ListaCondicaoPagamento, "DESCONTO")));
        }
        // The new discount enters the total the instalments are cut from.
        calculaTotais();
        GravaOrdem();
        // GravaOrdem ends the edit, so it is opened again and the user can go on as before.
        Altera();
    }
    Database &banco = ConexaoXE();
    // Remembered before the work starts, since a savepoint is set and released only if a
    // transaction was already open at this point.
    const bool emTransacao = banco.InTransaction();
    try {
        // Inside a transaction the block is one unit of its own.
        if (emTransacao)
            banco.Exec(QStringLiteral("SAVEPOINT gera_parcelas"));
        auto bloco = NovaQueryXE(QString::fromUtf8(SqlGeraParcelas));
        bloco->ParamByName(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"))
            .SetValue(Campo(MainTable, "ID_CONDICAO_PAGAMENTO_COMPRA"));
        bloco->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            .SetValue(Campo(MainTable, "CODIGO_EMPRESA"));
        bloco->ParamByName(QStringLiteral("PREVISAO_ENTREGA"))
            .SetValue(Variant(Campo(MainTable, "PREVISAO_ENTREGA").AsDateTime()));
        bloco->ParamByName(QStringLiteral("VALOR_TOTAL"))
            .SetValue(Variant(Numero(MainTable, "VALOR_TOTAL")));
        bloco->ParamByName(QStringLiteral("ANO_ORDEM_COMPRA"))
            .SetValue(Campo(MainTable, "ANO_ORDEM_COMPRA"));
        bloco->ParamByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))
            .SetValue(Campo(MainTable, "NUMERO_ORDEM_COMPRA"));
        bloco->Open();
        if (emTransacao)
            banco.Exec(QStringLiteral("RELEASE SAVEPOINT gera_parcelas"));
    } catch (...) {
        // Tested again because the failure may have ended the transaction, and the savepoint with
        // it. Rolling back comes before AbreParcelas, as a database may refuse further queries in
        // a failed transaction until then.
        if (emTransacao && banco.InTransaction())
            banco.Exec(QStringLiteral("ROLLBACK TO SAVEPOINT gera_parcelas"));
        // Shows the instalments as they now stand in the database, then passes the error on for
        // the caller to report.
        AbreParcelas();
        throw;
    }
    AbreParcelas();
}

// Unlocks the grid for one instalment and starts the edit. Nothing is saved here: posting the row
// runs GravaParcela, which stores it and locks the grid again.
void TF_OrdemCompraDiretaDetalhe::btnAlteraParcelaClick()
{
    if (!Q_CondicaoPagamento->Active() || Q_CondicaoPagamento->IsEmpty())
        return;
    // An edit is already under way, and starting over could disturb what has been typed.
    if (Q_CondicaoPagamento->State() == dsEdit)
        return;
    gridParcelas->SetReadOnly(false);
    // Columns 0 and 1 are the due date and the amount, by the order in which CriaCondicoes adds
    // them.
    gridParcelas->Column(0).SetReadOnly(false);
    gridParcelas->Column(1).SetReadOnly(false);
    Q_CondicaoPagamento->Edit();
}

// Checks whether the order can be saved for closing, and goes on after a failed check so that the
// user sees all the messages in one go. A read-only order passes unchecked, since nothing in it
// can have changed.
bool TF_OrdemCompraDiretaDetalhe::validaGravacao()
{
    if (!permiteAlteracao)
        return true;
    bool valido = true;
    // Total and instalments are both brought up to date before they are compared: the first from
    // the items, the second from the database.
    calculaTotais();
    AbreParcelas();
    const Decimal parcelas = Q_CondicaoPagamento->IsEmpty()
                                 ? Decimal(0)
                                 : Numero(Q_CondicaoPagamento, "TOTAL_PARCELAS").Round(2);
    // Both sides are rounded to cents, so a total of 100.004 agrees with instalments adding up to
    // 100.00, while 100.01 does not. Without instalments the other side is 0, which fails for an
    // order with a value.
    const Decimal total = Numero(MainTable, "VALOR_TOTAL").Round(2);
    // A pending edit is saved even though the check fails, so the user's changes are kept while
    // the instalments are put right. The result is still false.
    if (parcelas != total) {
        if (Editando())
            GravaOrdem();
        Dialogs().Error(
            QStringLiteral("ATENÇÃO! O Valor Total das Parcelas das Condições Comerciais(R$ ") +
            FormatDecimal(FormatoValor, parcelas) +
            QStringLiteral(") está divergente do Valor Total da Compra(R$ ") +
            FormatDecimal(FormatoValor, total) + QStringLiteral("). Por favor verifique."));
        valido = false;
    }
    // Counts the characters as typed, spaces included: nine are refused and ten accepted. A null
    // SOLICITA_JUSTIFICATIVA reads as 0 and asks for nothing.
    if (Numero(MainTable, "SOLICITA_JUSTIFICATIVA") == Decimal(1) &&
        Campo(MainTable, "OBSERVACAO").AsString().length() < 10) {
        Dialogs().Warning(
            QStringLiteral("ATENÇÃO! A Categoria da Compra solicita que seja informado uma "
                           "justificativa com mais de 10 caracteres. Por favor verifique."));
        valido = false;
    }
    if (DataNulaOuNegativa(Campo(MainTable, "PREVISAO_ENTREGA"))) {
        Dialogs().Error(
            QStringLiteral("ATENÇÃO! É obrigatório informar o Prazo Entrega. Por favor verifique"));
        valido = false;
    }
    return valido;
}

// Makes sure nobody else has deleted, closed or changed the order since it was read. GravaOrdem
// passes it to GravaLinhaVerificada; a new order has no stored row to compare and is skipped.
void TF_OrdemCompraDiretaDetalhe::VerificaOrdemGravada()
{
    if (MainTable->GetUpdateStatus() == usInserted || MainTable->State() == dsInsert)
        return;
    // Locks the order before reading it. Reading first would leave a gap in which another session
    // could change the order between the comparison and the write.
    ConexaoXE().Exec(
        QStringLiteral("SELECT 1 FROM ORBEQ_MAT.ORDEM_COMPRA WHERE ANO_ORDEM_COMPRA = :1 AND "
                       "NUMERO_ORDEM_COMPRA = :2 FOR UPDATE"),
        {Campo(MainTable, "ANO_ORDEM_COMPRA"), Campo(MainTable, "NUMERO_ORDEM_COMPRA")});
    auto gravada = NovaQueryXE(QString::fromUtf8(SqlOrdemGravada));
    gravada->ParamByName(QStringLiteral("ANO_ORDEM_COMPRA"))
        .SetValue(Campo(MainTable, "ANO_ORDEM_COMPRA"));
    gravada->ParamByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))
        .SetValue(Campo(MainTable, "NUMERO_ORDEM_COMPRA"));
    gravada->Open();
    // Stays empty when all is well. The reasons are tried from the most to the least specific, and
    // the test for a closed order applies only in editable mode, because a read-only order is
    // expected to be in another situation.
    QString motivo;
    if (gravada->IsEmpty())
        motivo = QStringLiteral("ATENÇÃO! Esta Ordem de Compra foi excluída por outro usuário. Por favor verifique.");
    else if (permiteAlteracao && Campo(gravada.get(), "SITUACAO_COMPRA").AsString() != QLatin1String("Pendente"))
        motivo = QStringLiteral("ATENÇÃO! Esta Ordem de Compra já foi fechada por outro usuário! Por favor, saia "
                                "e entre novamente nesta Ordem de Compra para Atualizar sua tela!");
    else if (AlteradaPorOutro(*MainTable, *gravada))
        motivo = QStringLiteral(
            "ATENÇÃO! Esta Ordem de Compra foi alterada por outro usuário! Por favor, saia e "
            "entre novamente nesta Ordem de Compra para Atualizar sua tela!");
    if (!motivo.isEmpty()) {
        // Ends the transaction before the message appears; otherwise the lock would be held, and
        // other users kept waiting, until the dialog was closed.
        ConexaoXE().Rollback();
        Dialogs().Error(motivo);
        Abort();
    }
}

// Writes the posted instalment, with VerificaParcelaGravada as the check before the write. The
// last callback serves a write that fails: it puts the row back into editing if the post had ended
// that.
void TF_OrdemCompraDiretaDetalhe::GravaParcela()
{
    ApplyInTransaction(
        *Q_CondicaoPagamento, [this] { VerificaParcelaGravada(); }, nullptr,
        [this] {
            // The user keeps what was typed.
            if (Q_CondicaoPagamento->State() == dsBrowse && !Q_CondicaoPagamento->IsEmpty())
                Q_CondicaoPagamento->Edit();
        });
    // Reached only when ApplyInTransaction returns normally; an exception skips it and leaves the
    // grid unlocked for a correction.
    gridParcelas->SetReadOnly(true);
}

// Checks the order first and the instalment second. Locking the order's row, as
// VerificaOrdemGravada does, makes saves of the order and of its instalments wait for each other.
void TF_OrdemCompraDiretaDetalhe::VerificaParcelaGravada()
{
    const std::vector<Variant> chave{Campo(MainTable, "ANO_ORDEM_COMPRA"),
                                     Campo(MainTable, "NUMERO_ORDEM_COMPRA")};
    ConexaoXE().Exec(
        QStringLiteral("SELECT 1 FROM ORBEQ_MAT.ORDEM_COMPRA WHERE ANO_ORDEM_COMPRA = :1 AND "
                       "NUMERO_ORDEM_COMPRA = :2 FOR UPDATE"),
        chave);
    // No value means that the order no longer exists. An instalment may change only while the
    // order is Pendente, whatever this form showed when it was opened.
    const Variant situacao = ConexaoXE().Value(
        QStringLiteral("SELECT SITUACAO_COMPRA FROM ORBEQ_MAT.V_ORDEM_COMPRA_DIRETA WHERE "
                       "ANO_ORDEM_COMPRA = :1 "
                       "AND NUMERO_ORDEM_COMPRA = :2"),
        chave);
    QString motivo;
    if (situacao.IsNull())
        motivo = QStringLiteral(
            "ATENÇÃO! Esta Ordem de Compra foi excluída por outro usuário. Por favor verifique.");
    else if (situacao.AsString() != QLatin1String("Pendente"))
        motivo = QStringLiteral(
            "ATENÇÃO! Esta Ordem de Compra já foi fechada por outro usuário! Por favor, saia "
            "e entre novamente nesta Ordem de Compra para Atualizar sua tela!");
    else {
        // The instalment must still be there, as it was read.
        auto gravada = NovaQueryXE(
            QStringLiteral("SELECT DATA_VENCIMENTO, VALOR_PARCELA FROM ORBEQ_MAT.PAGAMENTO_ORDEM "
                           "WHERE ID_PAGAMENTO_ORDEM = :ID_PAGAMENTO_ORDEM FOR UPDATE"));
        gravada->ParamByName(QStringLiteral("ID_PAGAMENTO_ORDEM"))
            .SetValue(Campo(Q_CondicaoPagamento, "ID_PAGAMENTO_ORDEM"));
        gravada->Open();
        // Starts as false when the instalment is gone, and the && then keeps the loop from reading
        // a row that is not there.
        bool igual = !gravada->IsEmpty();
        // Compares the stored values with those read earlier, not with those typed. If 100.00 was
        // read, 120.00 typed and another user has stored 150.00 meanwhile, OldValue gives 100.00,
        // the comparison fails and the other change is not overwritten.
        for (const char *nome : {"DATA_VENCIMENTO", "VALOR_PARCELA"})
            igual = igual && gravada->FieldByName(QString::fromLatin1(nome))->Value().AsString() ==
                                 Q_CondicaoPagamento->FieldByName(QString::fromLatin1(nome))
                                     ->OldValue()
                                     .AsString();
        if (!igual)
            motivo = QStringLiteral(
                "ATENÇÃO! As Parcelas desta Ordem de Compra foram alteradas por outro usuário! "
                "Por favor, saia e entre novamente nesta Ordem de Compra para Atualizar sua tela!");
    }
    if (!motivo.isEmpty()) {
        Dialogs().Error(motivo);
        Abort();
    }
}

// Saves the order and, for a new one, deals with a number that another session has just used.
// Failures leave as exceptions, so a normal return means that the row was saved.
void TF_OrdemCompraDiretaDetalhe::GravaOrdem()
{
    TF_OrdemCompraDireta *lista = Lista();
    // The loop has no condition of its own and ends by return or throw. Attempts 0 to 9 may
    // renumber and try again; a failure at attempt 10 is passed on, which makes eleven saves at
    // most.
    for (int tentativa = 0;; ++tentativa) {
        try {
            // The stored row is checked once the post has set every column it writes (the
            // delivery term included).
            GravaLinhaVerificada(*MainTable, [this] { VerificaOrdemGravada(); });
            return;
        } catch (const DatabaseError &erro) {
            // Another session took this number after it was checked: the next free one is used.
            const bool nova = MainTable->GetUpdateStatus() == usInserted;
            // 23505 is the SQLSTATE for a unique violation. Only a new order can be given another
            // number; for a stored one the number is its identity, so the error goes to the
            // caller.
            if (erro.SqlState() != QLatin1String("23505") || !nova || !lista || tentativa >= 10)
                throw;
            // The failed save may have left the row posted, and the new number can be written only
            // to a row in editing.
            if (MainTable->State() == dsBrowse)
                MainTable->Edit();
            lista->RenumeraOrdem(true);
        }
    }
}

// Tests existence before the situation, so that an order deleted meanwhile gets its own message
// instead of one about being closed. Either refusal is meant to stop the caller by exception, not
// by a return value.
void TF_OrdemCompraDiretaDetalhe::VerificaExclusao()
{
    if (!Lista()->ordemCompraExiste(
            Campo(MainTable, "ANO_ORDEM_COMPRA").AsDecimal().ToDouble(),
            Campo(MainTable, "NUMERO_ORDEM_COMPRA").AsDecimal().ToDouble())) {
        Dialogs().Error(QStringLiteral(
            "ATENÇÃO! Esta Ordem de Compra foi excluída por outro usuário. Por favor "
            "verifique."));
        Abort();
    }
    VerificaSituacaoGravada(QStringLiteral("fechada"));
}

// False means that validaGravacao has already told the user why. A failed save does not return
// false but leaves as an exception.
bool TF_OrdemCompraDiretaDetalhe::GravaAoFechar()
{
    if (!validaGravacao())
        return false;
    GravaOrdem();
    return true;
}

// Chooses by the caption that FormShow set, so the action matches what the user read on the
// button. The enabled test also covers calls that do not come from a click.
void TF_OrdemCompraDiretaDetalhe::B_FecharReabrirClick()
{
    if (!B_FecharReabrir->isEnabled())
        return;
    if (B_FecharReabrir->text() == QLatin1String("&Fechar"))
        FechaOrdem();
    else
        ReabreOrdem();
}

void TF_OrdemCompraDiretaDetalhe::BotaoItensClick()
{
    // sender() is valid only while a signal is being delivered, so this slot cannot be called
    // directly; code that knows the button calls BotaoItens.
    BotaoItens(*this, qobject_cast<QToolButton *>(sender()));
}

// Brings the page just opened up to date. Freight, discount and surcharge are edited on other
// pages, so returning to the items recalculates the totals; pages without a branch need no
// refresh.
void TF_OrdemCompraDiretaDetalhe::PageControl1Change(int pagina)
{
    // Leaves out page changes made while the form is hidden or has no order yet, for which there
    // is nothing to calculate.
    if (!MainTable || !isVisible())
        return;
    if (PageControl1->widget(pagina) == tsItens)
        calculaTotais();
    else if (PageControl1->widget(pagina) == tsDivergencias)
        abreDivergencias();
}
