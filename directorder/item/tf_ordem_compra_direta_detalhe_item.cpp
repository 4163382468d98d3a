/*
 * Edits one item of a direct purchase order and, when it is of direct application, the cost lines
 * that split its value. The item comes from the order's Q_ItemCompra; Q_Distrib holds its cost
 * lines and Q_TotalDistrib what is left to split, both read from the database by item ID. For that
 * reason an item being edited is stored before a line is added, changed or generated. Showing the
 * form or choosing another application rebuilds the distribution group and its line form. Closing
 * compares the stored lines with the item's total, and saving a stored item as a stock one deletes
 * its lines.
 */
#include "directorder/item/tf_ordem_compra_direta_detalhe_item.h"

#include "core_xe/bases/botoes_xe.h"
#include "core_xe/bases/controles_xe.h"
#include "core_xe/dialogs/tf_pesquisa_global_xe.h"
#include "core_xe/routines/u_orbeq7.h"
#include "core_xe/shell/tglobal_library.h"
#include "directorder/item/campos_item.h"
#include "directorder/item/sql_item_compra.h"
#include "directorder/item/tf_ordem_compra_direta_detalhe_item_distribuicao.h"
#include "directorder/ordem/linha_ordem.h"
#include "directorder/ordem/tf_ordem_compra_direta_detalhe.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "platform/ui/db_radio_group.h"
#include "platform/ui/db_text.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/geometria_janela.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

using namespace vex::platform;
using namespace item_compra;

// Points to the item form created last; the destructor clears it only when it still points to the
// form being destroyed.
TF_OrdemCompraDiretaDetalheItem *F_OrdemCompraDiretaDetalheItem = nullptr;

namespace {

const QString FormatoValor = QStringLiteral("###,###,##0.00");

// The query is left closed, since its parameters are set just before each opening. The text is
// read as UTF-8 because the statements may hold accented column titles.
Query *NovaQuery(QObject *dono, const char *nome, const char *sql)
{
    auto *q = new Query(dono);
    q->setObjectName(QString::fromLatin1(nome));
    q->SetDatabaseName(QString::fromLatin1(NomeConexaoXE));
    q->SQL.SetText(QString::fromUtf8(sql));
    return q;
}

// Fills the IPI type list: 'P' shows as % and 'V' as $. calculaItem branches on these letters.
const char *const SqlTipoAcrescimoDesconto =
    "SELECT 'P' TIPO, '%' DESCRICAO FROM DUAL UNION ALL SELECT 'V' TIPO, '$' DESCRICAO FROM DUAL";

} // namespace

// Creates the queries and data sources first, since the controls are bound to them, and connects
// the events last. The order is kept by pointer and read throughout, so it has to outlive this
// form.
TF_OrdemCompraDiretaDetalheItem::TF_OrdemCompraDiretaDetalheItem(TF_OrdemCompraDiretaDetalhe *ordem)
    : TCF_DetailGridXE(ordem), ordem_(ordem)
{
    setObjectName(QStringLiteral("F_OrdemCompraDiretaDetalheItem"));
    setWindowTitle(QStringLiteral("Detalhes Itens Compra Direta"));
    resize(720, 560);
    F_OrdemCompraDiretaDetalheItem = this;

    DS_ItemCompra = new DataSource(this);
    DS_ItemCompra->SetDataSet(ordem->Q_ItemCompra);

    Q_Distrib = NovaQuery(this, "Q_Distrib", SqlDistribuicaoItem);
    // The select joins three tables, so the one that receives the updates is named here.
    Q_Distrib->UpdateOptions.UpdateTableName = QStringLiteral("ORBEQ_MAT.ITEM_COMPRA_CUSTO");
    // A posted line stays in the dataset until it is applied, and the totals, which are read from
    // the database, count it only from then on.
    Q_Distrib->SetCachedUpdates(true);
    Q_Distrib->AfterOpen = [this](Dataset &) { Q_DistribAfterOpen(); };
    Q_Distrib->BeforeInsert = [this](Dataset &) { Q_DistribBeforeInsert(); };
    Q_Distrib->AfterInsert = [this](Dataset &) { Q_DistribAfterInsert(); };
    Q_Distrib->BeforeEdit = [this](Dataset &) { Q_DistribBeforeEdit(); };
    Q_Distrib->BeforePost = [this](Dataset &) { Q_DistribBeforePost(); };
    DS_Distrib = new DataSource(this);
    DS_Distrib->SetDataSet(Q_Distrib);
    // Opened by AbreDistribuicao and read again around each line edit, because it does not follow
    // changes by itself.
    Q_TotalDistrib = NovaQuery(this, "Q_TotalDistrib", SqlTotalDistribuicao);
    Q_TotalDistrib->AfterOpen = [this](Dataset &) { Q_TotalDistribAfterOpen(); };
    DS_TotalDistrib = new DataSource(this);
    DS_TotalDistrib->SetDataSet(Q_TotalDistrib);
    // Stays closed until Q_DistribBeforePost needs the first stored line for the approval-rule
    // comparison.
    Q_DadosPrimeiroItemIncluido = NovaQuery(this, "Q_DadosPrimeiroItemIncluido", SqlPrimeiraDistribuicao);
    Q_TipoAcrescimoDesconto = NovaQuery(this, "Q_TipoAcrescimoDesconto", SqlTipoAcrescimoDesconto);
    DS_TipoAcrescimoDesconto = new DataSource(this);
    DS_TipoAcrescimoDesconto->SetDataSet(Q_TipoAcrescimoDesconto);

    // The item panel.
    auto *item = new QWidget(this);
    item->setObjectName(QStringLiteral("pnlItem"));
    auto *grade = new QGridLayout(item);
    int linha = 0;
    rgAplicacao = Ligado<DBRadioGroup>(item, "rgAplicacao", DS_ItemCompra, "TIPO_APLICACAO");
    rgAplicacao->setTitle(QStringLiteral("Aplicação"));
    rgAplicacao->SetItems({QStringLiteral("Estoque"), QStringLiteral("Aplicação Direta")});
    // The values go with the labels by position: Estoque stores 'E' and Aplicação Direta stores
    // 'A'.
    rgAplicacao->SetValues({QStringLiteral("E"), QStringLiteral("A")});
    rgAplicacao->SetColumns(2);
    // Starts locked; FormShow unlocks it when the order's category leaves the choice to the user.
    rgAplicacao->setEnabled(false);
    grade->addWidget(rgAplicacao, linha++, 0, 1, 6);
    // Captures linha by reference, so a label lands on the row being filled. The last widget of
    // each row advances it with linha++, so labels must come before that widget.
    auto rotulo = [&](const char *texto, int coluna) {
        grade->addWidget(new QLabel(QString::fromUtf8(texto), item), linha, coluna);
    };
    rotulo("Material", 0);
    edtMaterial = Ligado<DBEdit>(item, "edtMaterial", DS_ItemCompra, "CODIGO_MATERIAL");
    btnMaterial = new QToolButton(item);
    btnMaterial->setObjectName(QStringLiteral("btnMaterial"));
    btnMaterial->setText(QStringLiteral("..."));
    txtDescricaoMaterial = Ligado<DBText>(item, "txtDescricaoMaterial", DS_ItemCompra, "DESCRICAO_MATERIAL");
    txtUnidadeMedida = Ligado<DBText>(item, "txtUnidadeMedida", DS_ItemCompra, "CODIGO_UNIDADE_MEDIDA");
    grade->addWidget(edtMaterial, linha, 1);
    grade->addWidget(btnMaterial, linha, 2);
    grade->addWidget(txtDescricaoMaterial, linha, 3, 1, 2);
    grade->addWidget(txtUnidadeMedida, linha++, 5);
    rotulo("Quantidade", 0);
    edtQuantidade = Ligado<DBEdit>(item, "edtQuantidade", DS_ItemCompra, "QUANTIDADE");
    grade->addWidget(edtQuantidade, linha, 1);
    rotulo("Valor Unitário", 3);
    edtValorUnitario = Ligado<DBEdit>(item, "edtValorUnitario", DS_ItemCompra, "VALOR_UNITARIO");
    grade->addWidget(edtValorUnitario, linha++, 4);
    rotulo("IPI", 0);
    // Holds what the user types, a percentage or an amount depending on cmbTipo; calculaItem
    // derives PERCENTUAL_IPI and VALOR_IPI from it.
    edtIPI = Ligado<DBEdit>(item, "edtIPI", DS_ItemCompra, "IPI");
    cmbTipo = Ligado<DBLookupComboBox>(item, "cmbTipo", DS_ItemCompra, "TIPO_IPI");
    cmbTipo->SetListSource(DS_TipoAcrescimoDesconto);
    cmbTipo->SetKeyField(QStringLiteral("TIPO"));
    cmbTipo->SetListField(QStringLiteral("DESCRICAO"));
    grade->addWidget(edtIPI, linha, 1);
    grade->addWidget(cmbTipo, linha, 2);
    rotulo("ST", 3);
    edtST = Ligado<DBEdit>(item, "edtST", DS_ItemCompra, "VALOR_ICMS_ST");
    grade->addWidget(edtST, linha++, 4);
    rotulo("Acréscimo", 0);
    edtAcrescimo = Ligado<DBEdit>(item, "edtAcrescimo", DS_ItemCompra, "ACRESCIMO_VALOR");
    grade->addWidget(edtAcrescimo, linha, 1);
    rotulo("Desconto", 3);
    edtDesconto = Ligado<DBEdit>(item, "edtDesconto", DS_ItemCompra, "DESCONTO_VALOR");
    grade->addWidget(edtDesconto, linha++, 4);
    rotulo("Valor Total", 0);
    edtValorTotal = Ligado<DBEdit>(item, "edtValorTotal", DS_ItemCompra, "VALOR_TOTAL");
    // The total is computed by calculaItem and cannot be typed.
    edtValorTotal->SetReadOnly(true);
    grade->addWidget(edtValorTotal, linha++, 1);
    layout()->addWidget(item);

    // The cost lines.
    gbDistribuicao = new QGroupBox(QStringLiteral("Distribuição Financeira"), this);
    gbDistribuicao->setObjectName(QStringLiteral("gbDistribuicao"));
    auto *coluna = new QVBoxLayout(gbDistribuicao);
    auto *tabela = new QHBoxLayout();
    tabela->addWidget(new QLabel(QStringLiteral("Tabela"), gbDistribuicao));
    edtTabelaDistribuicao = new QLineEdit(gbDistribuicao);
    edtTabelaDistribuicao->setObjectName(QStringLiteral("edtTabelaDistribuicao"));
    btnTabelaDistribuicao = new QToolButton(gbDistribuicao);
    btnTabelaDistribuicao->setObjectName(QStringLiteral("btnTabelaDistribuicao"));
    btnTabelaDistribuicao->setText(QStringLiteral("..."));
    lblTabelaDistribuicao = new QLabel(gbDistribuicao);
    lblTabelaDistribuicao->setObjectName(QStringLiteral("lblTabelaDistribuicao"));
    btnGerarDistribuicao = CriaBotaoXE(gbDistribuicao, "btnGerarDistribuicao", QStringLiteral("Gerar"),
                                       QStringLiteral("Gerar Distribuição Financeira"));
    tabela->addWidget(edtTabelaDistribuicao);
    tabela->addWidget(btnTabelaDistribuicao);
    tabela->addWidget(lblTabelaDistribuicao, 1);
    tabela->addWidget(btnGerarDistribuicao);
    coluna->addLayout(tabela);
    auto *botoes = new QHBoxLayout();
    B_Adiciona = CriaBotaoXE(gbDistribuicao, "B_Adiciona", QStringLiteral("Adiciona"),
                             QStringLiteral("Inclui Itens Pedido"));
    B_Altera = CriaBotaoXE(gbDistribuicao, "B_Altera", QStringLiteral("Altera"),
                           QStringLiteral("Altera Itens Pedido"));
    B_Exclui = CriaBotaoXE(gbDistribuicao, "B_Exclui", QStringLiteral("Exclui"),
                           QStringLiteral("Exclui Itens Pedido"));
    botoes->addWidget(B_Adiciona);
    botoes->addWidget(B_Altera);
    botoes->addWidget(B_Exclui);
    botoes->addStretch();
    coluna->addLayout(botoes);
    gridDistribuicao = new DBGrid(gbDistribuicao);
    gridDistribuicao->setObjectName(QStringLiteral("gridDistribuicao"));
    gridDistribuicao->SetDataSource(DS_Distrib);
    // Lines are changed through the line form and not in the grid, so that each edit passes
    // through EditaLinha.
    gridDistribuicao->SetReadOnly(true);
    const struct {
        const char *campo, *titulo;
        int largura;
    } colunas[] = {{"CODIGO_OBJETO_CUSTO", "Objeto Custo", 80}, {"DESCRICAO_EMPENHO", "Descrição", 180},
                   {"CODIGO_EMPENHO", "Conta Contábil", 90},    {"DESCRICAO_OBJ", "Descrição", 180},
                   {"VALOR", "Valor", 90}};
    for (const auto &c : colunas)
        gridDistribuicao->AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    coluna->addWidget(gridDistribuicao);
    layout()->addWidget(gbDistribuicao);

    // Events.
    Connect(btnMaterial, &QToolButton::clicked, this, &TF_OrdemCompraDiretaDetalheItem::btnMaterialClick);
    new TeclaPesquisa(edtMaterial, btnMaterial);
    edtMaterial->OnExit = [this](QObject *) { edtMaterialExit(); };
    // The total is worked out on leaving a field, not at each key, so half-typed numbers are not
    // calculated.
    for (DBEdit *edit : {edtQuantidade, edtValorUnitario, edtIPI, edtST, edtAcrescimo, edtDesconto})
        edit->OnExit = [this](QObject *) { calculaItem(); };
    // The activated signal comes only from a choice by the user, so loading a record does not
    // start a calculation.
    Connect(cmbTipo, &QComboBox::activated, this, [this](int) { calculaItem(); });
    cmbTipo->OnExit = [this](QObject *) { calculaItem(); };
    rgAplicacao->OnExit = [this](QObject *) { rgAplicacaoExit(); };
    // The focus rests on the group's buttons, not on the group: a choice shows or hides the
    // distribution at once as well.
    rgAplicacao->OnClick = [this](QObject *) { rgAplicacaoExit(); };
    Connect(btnTabelaDistribuicao, &QToolButton::clicked, this,
            &TF_OrdemCompraDiretaDetalheItem::btnTabelaDistribuicaoClick);
    new TeclaPesquisa(edtTabelaDistribuicao, btnTabelaDistribuicao);
    // Qt emits editingFinished on Enter as well as on loss of focus, so the table is looked up in
    // both cases.
    Connect(edtTabelaDistribuicao, &QLineEdit::editingFinished, this,
            &TF_OrdemCompraDiretaDetalheItem::edtTabelaDistribuicaoExit);
    Connect(btnGerarDistribuicao, &QToolButton::clicked, this,
            &TF_OrdemCompraDiretaDetalheItem::btnGerarDistribuicaoClick);
    Connect(B_Adiciona, &QToolButton::clicked, this, &TF_OrdemCompraDiretaDetalheItem::B_AdicionaClick);
    Connect(B_Altera, &QToolButton::clicked, this, &TF_OrdemCompraDiretaDetalheItem::B_AlteraClick);
    Connect(B_Exclui, &QToolButton::clicked, this, &TF_OrdemCompraDiretaDetalheItem::B_ExcluiClick);
    // A double click takes the same path as the button, and so obeys its enabled state.
    Connect(gridDistribuicao->View(), &QTableView::doubleClicked, this,
            [this](const QModelIndex &) { B_AlteraClick(); });
}

// Releases the line form before the data sources it was linked to. After FormDestroy has done the
// same, the call finds nothing left to release.
TF_OrdemCompraDiretaDetalheItem::~TF_OrdemCompraDiretaDetalheItem()
{
    LiberaDistribuicao();
    if (F_OrdemCompraDiretaDetalheItem == this)
        F_OrdemCompraDiretaDetalheItem = nullptr;
}

void TF_OrdemCompraDiretaDetalheItem::FormCreate()
{
    TCF_DetailGridXE::FormCreate();
    // Both heights are taken once, before the group is ever hidden. With a form of 560 and a group
    // of 250, the form shrinks to 310 for a stock item and returns to 560 for a direct-application
    // one.
    tamanhoOriginalTela = height();
    tamanhoOriginalGrupoDistribuicao = gbDistribuicao->sizeHint().height();
}

void TF_OrdemCompraDiretaDetalheItem::FormDestroy()
{
    LiberaDistribuicao();
}

// Without a main table the answer is false, so callers can ask before the form is bound to one.
bool TF_OrdemCompraDiretaDetalheItem::EditandoItem() const
{
    return MainTable && (MainTable->State() == dsInsert || MainTable->State() == dsEdit);
}

// Answers from the choice shown in the radio group, whereas the material handlers read the
// TIPO_APLICACAO field.
bool TF_OrdemCompraDiretaDetalheItem::AplicacaoDireta() const
{
    return rgAplicacao->Value() == QLatin1String("A");
}

// The steps depend on one another: the application is settled first, then the distribution is
// shown for it, then the editing rights are applied, and last the starting values are recorded.
void TF_OrdemCompraDiretaDetalheItem::FormShow()
{
    // Set ahead of the base FormShow so that it is already there when the base code runs.
    FirstTabField = edtMaterial;
    TCF_DetailGridXE::FormShow();
    // Each showing starts with the total check on; a refusal by an approval rule may have switched
    // it off before.
    vNaoValidarDistribuicao = false;
    Q_TipoAcrescimoDesconto->Close();
    Q_TipoAcrescimoDesconto->Open();
    // The category's kind is the first letter of its APLICACAO ("ESTOQUE", "APLICACAO DIRETA",
    // "DIRETA"), as when the item was inserted.
    const QString aplicacao = Campo(ordem_->MainTable, "APLICACAO").AsString().left(1);
    // "ESTOQUE" fixes 'E' and "DIRETA" fixes 'A', both with the choice locked. "APLICACAO DIRETA"
    // unlocks the choice and keeps the item's current value. An empty category ends as 'A',
    // locked. The field is written only while the item is being edited.
    if (aplicacao != QLatin1String("A")) {
        if (EditandoItem())
            Define(MainTable, "TIPO_APLICACAO",
                   Variant(aplicacao == QLatin1String("E") ? QStringLiteral("E") : QStringLiteral("A")));
        rgAplicacao->setEnabled(false);
    } else {
        rgAplicacao->setEnabled(true);
    }
    edtTabelaDistribuicao->clear();
    lblTabelaDistribuicao->clear();
    mostraDistribuicao();
    // Comes after the choice was unlocked above, because an order that may not be changed has to
    // lock it again.
    habilitaEdicaoItem();
    // Taken once the defaults are in place, so that FormClose can recognise a new item the user
    // left untouched. For an existing item the list stays empty.
    padroesNovo_ = MainTable && MainTable->State() == dsInsert ? ValoresDaLinha(*MainTable)
                                                               : std::vector<Variant>();
}

// The base close handling runs only when there was no untouched new item to discard.
void TF_OrdemCompraDiretaDetalheItem::FormClose(CloseAction &Action)
{
    if (!DescartaNovaIntocada(*this, padroesNovo_))
        TCF_DetailGridXE::FormClose(Action);
}

// The global pointer is cleared before Free, so code that runs during the destruction already
// finds no line form, and a second call returns at once.
void TF_OrdemCompraDiretaDetalheItem::LiberaDistribuicao()
{
    if (!F_OrdemCompraDiretaDetalheItemDistribuicao)
        return;
    TF_OrdemCompraDiretaDetalheItemDistribuicao *linha = F_OrdemCompraDiretaDetalheItemDistribuicao;
    F_OrdemCompraDiretaDetalheItemDistribuicao = nullptr;
    linha->Free();
}

// Closing first makes the query run again for the current item. The totals are read in the same
// step, so the grid and the balance describe the same item.
void TF_OrdemCompraDiretaDetalheItem::AbreDistribuicao()
{
    Q_Distrib->Close();
    Q_Distrib->ParamByName(QStringLiteral("ID_ITEM_COMPRA")).SetValue(Campo(MainTable, "ID_ITEM_COMPRA"));
    Q_Distrib->Open();
    atualizaTotalDistribuicao();
}

// Discards the current line form each time and creates another only for direct application.
// EditaLinha and B_ExcluiClick take the null pointer as a sign that no lines can be edited.
void TF_OrdemCompraDiretaDetalheItem::mostraDistribuicao()
{
    LiberaDistribuicao();
    if (AplicacaoDireta()) {
        AbreDistribuicao();
        auto *linha = CreateForm<TF_OrdemCompraDiretaDetalheItemDistribuicao>(this);
        F_OrdemCompraDiretaDetalheItemDistribuicao = linha;
        // The line form is linked after both queries have been opened for this item.
        linha->Liga(DS_TotalDistrib, DS_Distrib);
        gbDistribuicao->show();
        RedimensionaJanela(this, QSize(width(), tamanhoOriginalTela));
    } else {
        gbDistribuicao->hide();
        // Takes the hidden group's height off the original height, not off the current one, so
        // repeated changes of application do not shrink the form further.
        RedimensionaJanela(this,
                           QSize(width(), tamanhoOriginalTela - tamanhoOriginalGrupoDistribuicao));
    }
}

// Applies the order's permission to the whole form. The handlers test whether their button is
// enabled, so these flags also stop calls that come from a double click or from leaving a field.
void TF_OrdemCompraDiretaDetalheItem::habilitaEdicaoItem()
{
    const bool pode = ordem_->permiteAlteracao;
    const QString fundo = pode ? QStringLiteral("background: white;") : QStringLiteral("background: #d4d0c8;");
    for (DBEdit *edit : {edtMaterial, edtQuantidade, edtValorUnitario, edtIPI, edtST, edtAcrescimo, edtDesconto}) {
        edit->SetReadOnly(!pode);
        edit->setStyleSheet(fundo);
    }
    cmbTipo->SetReadOnly(!pode);
    cmbTipo->setStyleSheet(fundo);
    edtTabelaDistribuicao->setReadOnly(!pode);
    edtTabelaDistribuicao->setStyleSheet(fundo);
    for (QToolButton *botao : {btnMaterial, btnTabelaDistribuicao, btnGerarDistribuicao, B_Adiciona,
                               B_Altera, B_Exclui, B_Novo, B_Grava})
        botao->setEnabled(pode);
    // Only ever locks the choice; when changes are allowed, what FormShow decided stands.
    if (!pode)
        rgAplicacao->setEnabled(false);
}

void TF_OrdemCompraDiretaDetalheItem::rgAplicacaoExit()
{
    mostraDistribuicao();
}

void TF_OrdemCompraDiretaDetalheItem::btnMaterialClick()
{
    if (!btnMaterial->isEnabled())
        return;
    edtMaterial->setFocus();
    // The search must use the same application as the check in edtMaterialExit, or a material
    // picked here could be refused there.
    const bool aplicacao = Campo(MainTable, "TIPO_APLICACAO").AsString() == QLatin1String("A");
    const Variant codigo = F_PesquisaGlobalXE->Open(
        QString::fromUtf8(aplicacao ? SqlPesquisaMaterialAplicacao : SqlPesquisaMaterial), 1, 2, 1,
        pgWordSearch, QString());
    if (codigo.IsNull())
        return;
    // The item has to be in edit state before the code is written to it, since the search can also
    // be opened while browsing.
    if (!EditandoItem())
        Altera();
    Define(MainTable, "CODIGO_MATERIAL", codigo);
    // Writing the field does not pass through the edit's exit event, so the check and the filling
    // of the description are called here.
    edtMaterialExit();
}

// Turns the typed code into name, unit and BRC type. An empty code clears them quietly; an unknown
// one shows an error, clears them and aborts. The code itself stays in the field for the user to
// correct.
void TF_OrdemCompraDiretaDetalheItem::edtMaterialExit()
{
    if (!btnMaterial->isEnabled() || !EditandoItem())
        return;
    const auto limpa = [this] {
        for (const char *nome : {"DESCRICAO_MATERIAL", "CODIGO_UNIDADE_MEDIDA", "ID_TIPO_MATERIAL_BRC",
                                 "DESCRICAO_TIPO_MATERIAL_BRC"})
            Define(MainTable, nome, Variant());
    };
    const Variant codigo = Campo(MainTable, "CODIGO_MATERIAL");
    if (CodigoVazio(codigo)) {
        limpa();
        return;
    }
    const bool aplicacao = Campo(MainTable, "TIPO_APLICACAO").AsString() == QLatin1String("A");
    auto material = NovaQueryXE(QString::fromUtf8(aplicacao ? SqlMaterialItemAplicacao : SqlMaterialItem));
    material->ParamByName(QStringLiteral("CODIGO_MATERIAL")).SetValue(codigo);
    material->Open();
    if (material->IsEmpty()) {
        Dialogs().Error(QStringLiteral("ATENÇÃO! Material não localizada. Por favor verifique."));
        // Has to come before Abort, after which nothing here runs; otherwise the previous
        // material's description would stay beside the new code.
        limpa();
        Abort();
    }
    Define(MainTable, "DESCRICAO_MATERIAL", Campo(material.get(), "NOME"));
    Define(MainTable, "CODIGO_UNIDADE_MEDIDA", Campo(material.get(), "CODIGO_UNIDADE_MEDIDA"));
    Define(MainTable, "ID_TIPO_MATERIAL_BRC", Campo(material.get(), "ID_TIPO_MATERIAL_BRC"));
    Define(MainTable, "DESCRICAO_TIPO_MATERIAL_BRC", Campo(material.get(), "DESCRICAO_TIPO_MATERIAL_BRC"));
}

// Recalculates the derived fields of the item. For 3 units at 10.50 the gross is 31.50: type P
// with 10 gives an IPI value of 3.15, and type V with 3.15 gives 10.00 %. An order closed to
// changes keeps its stored numbers.
void TF_OrdemCompraDiretaDetalheItem::calculaItem()
{
    if (!ordem_->permiteAlteracao || !EditandoItem())
        return;
    const Decimal bruto = (Numero(MainTable, "QUANTIDADE") * Numero(MainTable, "VALOR_UNITARIO")).Round(2);
    const Decimal ipi = Numero(MainTable, "IPI");
    if (Campo(MainTable, "TIPO_IPI").AsString() == QLatin1String("P")) {
        Define(MainTable, "PERCENTUAL_IPI", Variant(ipi));
        Define(MainTable, "VALOR_IPI", Variant((bruto * ipi).Divide(Decimal(100)).Round(2)));
    } else {
        // A value typed before the gross is known carries 0 %, computed again once it is.
        Define(MainTable, "PERCENTUAL_IPI",
               Variant(bruto.IsZero() ? Decimal(0) : (ipi * Decimal(100)).Divide(bruto).Round(2)));
        Define(MainTable, "VALOR_IPI", Variant(ipi));
    }
    // With the gross of 31.50, an addition of 2.00 and a discount of 1.50, the total is 32.00. The
    // IPI and ST values do not enter it, and this is the total the cost lines must add up to.
    Define(MainTable, "VALOR_TOTAL",
           Variant((bruto + Numero(MainTable, "ACRESCIMO_VALOR") - Numero(MainTable, "DESCONTO_VALOR")).Round(2)));
}

// Reads the stored lines and the stored item value again; edits that have not been saved do not
// show in the result.
void TF_OrdemCompraDiretaDetalheItem::atualizaTotalDistribuicao()
{
    Q_TotalDistrib->Close();
    Q_TotalDistrib->ParamByName(QStringLiteral("ID_ITEM_COMPRA")).SetValue(Campo(MainTable, "ID_ITEM_COMPRA"));
    Q_TotalDistrib->Open();
}

void TF_OrdemCompraDiretaDetalheItem::Q_TotalDistribAfterOpen()
{
    for (const char *nome : {"VALOR_DISTRIBUIDO", "VALOR_A_DISTRIBUIR"})
        Q_TotalDistrib->FieldByName(QString::fromLatin1(nome))->SetDisplayFormat(FormatoValor);
}

void TF_OrdemCompraDiretaDetalheItem::Q_DistribAfterOpen()
{
    // The two descriptions come from joined tables and not from the table that Q_Distrib updates,
    // so they are flagged apart from the line's own columns.
    SetFlagKey(Q_Distrib, {QStringLiteral("ID_ITEM_COMPRA_CUSTO")});
    SetFlagField(Q_Distrib, {QStringLiteral("DESCRICAO_OBJ"), QStringLiteral("DESCRICAO_EMPENHO")}, 0);
    Q_Distrib->FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(FormatoValor);
}

// A new line replaces no earlier amount, so its whole value has to fit in what is left.
void TF_OrdemCompraDiretaDetalheItem::Q_DistribBeforeInsert()
{
    Valor_Antigo_Distrib = Decimal(0);
}

// The line gets its ID and its item here, before the user types. The starting value of 0 has to be
// replaced, because Q_DistribBeforePost refuses it.
void TF_OrdemCompraDiretaDetalheItem::Q_DistribAfterInsert()
{
    Define(Q_Distrib, "ID_ITEM_COMPRA_CUSTO",
           Variant(static_cast<long long>(ProximoSequencial(QStringLiteral("ORBEQ_MAT.SQ_ITEM_COMPRA_CUSTO")))));
    Define(Q_Distrib, "ID_ITEM_COMPRA", Campo(MainTable, "ID_ITEM_COMPRA"));
    Define(Q_Distrib, "VALOR", Variant(Decimal(0)));
}

// Remembers the value before the user changes it; Q_DistribBeforePost counts only the difference
// against the balance.
void TF_OrdemCompraDiretaDetalheItem::Q_DistribBeforeEdit()
{
    Valor_Antigo_Distrib = Numero(Q_Distrib, "VALOR");
}

// Stores the item and puts it back into edit state, so the lines have a stored item to belong to
// and the balance sees its latest value. If the save raises an error, neither Altera nor the
// caller's remaining steps run.
void TF_OrdemCompraDiretaDetalheItem::SalvaItemEmEdicao()
{
    if (!EditandoItem())
        return;
    GravaRegistro();
    Altera();
}

void TF_OrdemCompraDiretaDetalheItem::btnTabelaDistribuicaoClick()
{
    if (!btnTabelaDistribuicao->isEnabled())
        return;
    edtTabelaDistribuicao->setFocus();
    const Variant tabela = F_PesquisaGlobalXE->Open(QString::fromUtf8(SqlPesquisaTabelaRateio), 1, 2, 1,
                                                    pgWordSearch, QString());
    if (tabela.IsNull())
        return;
    edtTabelaDistribuicao->setText(tabela.AsString());
    // Qt does not emit editingFinished when the text is set by code, so the lookup is called here.
    edtTabelaDistribuicaoExit();
}

// The description label doubles as the result of the check: btnGerarDistribuicaoClick refuses to
// run while it is empty. Each path that finds no table therefore clears it.
void TF_OrdemCompraDiretaDetalheItem::edtTabelaDistribuicaoExit()
{
    if (!btnTabelaDistribuicao->isEnabled())
        return;
    const QString texto = edtTabelaDistribuicao->text().trimmed();
    if (texto.isEmpty()) {
        lblTabelaDistribuicao->clear();
        return;
    }
    bool numero = false;
    const long long id = texto.toLongLong(&numero);
    if (!numero) {
        lblTabelaDistribuicao->clear();
        return;
    }
    try {
        const Variant descricao = BuscaValor(QStringLiteral("ORBEQ_GER.TABELA_RATEIO"), QStringLiteral("DESCRICAO"),
                                             QStringLiteral("ID_TABELA_RATEIO"), QString(), Variant(id));
        if (descricao.IsNull()) {
            Dialogs().Error(QStringLiteral("ATENÇÃO! Tabela Distribuição não localizada. Por favor verifique."));
            lblTabelaDistribuicao->clear();
            return;
        }
        lblTabelaDistribuicao->setText(descricao.AsString());
    } catch (const std::exception &) {
        // A failed lookup shows no message at this point; the empty label makes the later
        // generation refuse the table.
        lblTabelaDistribuicao->clear();
    }
}

// Adds the lines of a distribution table to the item by a procedure on the server. The right to
// insert is checked before anything is stored, and the item is saved first because the procedure
// works from the database.
void TF_OrdemCompraDiretaDetalheItem::btnGerarDistribuicaoClick()
{
    if (!btnGerarDistribuicao->isEnabled())
        return;
    // The cost lines the table gives are added to the item's.
    VerificaDireito(ukInsert);
    SalvaItemEmEdicao();
    const QString texto = edtTabelaDistribuicao->text().trimmed();
    if (texto.isEmpty())
        return;
    bool numero = false;
    const long long tabela = texto.toLongLong(&numero);
    // The label test catches a number that was typed but not found as a table.
    if (!numero || lblTabelaDistribuicao->text().isEmpty()) {
        Dialogs().Error(QStringLiteral("ATENÇÃO! Tabela Distribuição não localizada. Por favor verifique."));
        return;
    }
    if (Dialogs().Confirmation(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela ") +
                                   lblTabelaDistribuicao->text() + QStringLiteral("?"),
                               Buttons::YesNo) != mrYes)
        return;
    Database &banco = ConexaoXE();
    // A transaction that is already open is used as it is, and the Commit below then ends that
    // one.
    if (!banco.InTransaction())
        banco.StartTransaction();
    try {
        auto bloco = NovaQueryXE(QString::fromUtf8(SqlGeraDistribuicao));
        bloco->ParamByName(QStringLiteral("P_ID_TABELA_RATEIO")).SetValue(Variant(tabela));
        bloco->ParamByName(QStringLiteral("P_ID_ITEM_COMPRA")).SetValue(Campo(MainTable, "ID_ITEM_COMPRA"));
        bloco->ExecSQL();
        banco.Commit();
    } catch (...) {
        // The error may have ended the transaction already, so its state is asked before rolling
        // back. The original exception then goes on to the caller.
        if (banco.InTransaction())
            banco.Rollback();
        throw;
    }
    // The server created the lines, so the grid and the totals are read again from the database.
    AbreDistribuicao();
}

// Serves both buttons. It does nothing when the button is locked, when there is no line form, or
// when there is no line to change.
void TF_OrdemCompraDiretaDetalheItem::EditaLinha(bool nova)
{
    QToolButton *botao = nova ? B_Adiciona : B_Altera;
    if (!botao->isEnabled() || !F_OrdemCompraDiretaDetalheItemDistribuicao || (!nova && Q_Distrib->IsEmpty()))
        return;
    SalvaItemEmEdicao();
    // Q_DistribBeforePost opens the totals only when they are closed and otherwise trusts what is
    // there, so they have to be current before the line form opens. The second call afterwards
    // brings the new balance to the screen.
    atualizaTotalDistribuicao();
    if (nova)
        F_OrdemCompraDiretaDetalheItemDistribuicao->NovoRegistro(Q_Distrib);
    else
        F_OrdemCompraDiretaDetalheItemDistribuicao->AlteraRegistro(Q_Distrib);
    atualizaTotalDistribuicao();
}

void TF_OrdemCompraDiretaDetalheItem::B_AdicionaClick()
{
    EditaLinha(true);
}

void TF_OrdemCompraDiretaDetalheItem::B_AlteraClick()
{
    EditaLinha(false);
}

void TF_OrdemCompraDiretaDetalheItem::B_ExcluiClick()
{
    if (!B_Exclui->isEnabled() || !F_OrdemCompraDiretaDetalheItemDistribuicao || Q_Distrib->IsEmpty())
        return;
    F_OrdemCompraDiretaDetalheItemDistribuicao->ExcluiRegistro(Q_Distrib, true, 0);
    // The removed line frees its amount, which the balance shows only after being read again.
    atualizaTotalDistribuicao();
}

// Compares the stored lines with the total on the form. Both have two decimals, so an exact
// comparison works: lines of 60.00 and 39.99 against 100.00 show the message and return false.
bool TF_OrdemCompraDiretaDetalheItem::validaDistribuicao()
{
    // An item that is no longer a direct-application one loses its lines when it is saved.
    if (!AplicacaoDireta() || !ordem_->permiteAlteracao)
        return true;
    auto soma = NovaQueryXE(QString::fromUtf8(SqlSomaDistribuicao));
    soma->ParamByName(QStringLiteral("ID_ITEM_COMPRA")).SetValue(Campo(MainTable, "ID_ITEM_COMPRA"));
    soma->Open();
    const Decimal distribuido = Numero(soma.get(), "VALOR");
    const Decimal valor = Numero(MainTable, "VALOR_TOTAL");
    if (distribuido == valor)
        return true;
    Dialogs().Error(QStringLiteral("Valor da distribuição divergente!") + QChar(u'\r') +
                    QStringLiteral("Valor do Item: ") +
                    FormatDecimal(QStringLiteral("##,###,###,##0.00"), valor) +
                    QStringLiteral(" , Valor distribuido: ") + Campo(soma.get(), "VALOR_TEXTO").AsString());
    return false;
}

// GravaRegistro does not call this itself, which lets SalvaItemEmEdicao store an item whose lines
// do not add up yet.
bool TF_OrdemCompraDiretaDetalheItem::ValidaGravacao()
{
    return validaDistribuicao();
}

void TF_OrdemCompraDiretaDetalheItem::GravaRegistro()
{
    // Worked out before the write, because saving changes the state of the table. An item still
    // being inserted has no stored lines to delete.
    const bool excluiLinhas =
        ordem_->permiteAlteracao && !AplicacaoDireta() && MainTable->State() != dsInsert;
    // One transaction: a failed item write brings the lines back.
    GravaLinhaVerificada(*MainTable, [this, excluiLinhas] {
        // A row not yet in the database has nothing to be compared with. For the others the old ID
        // is used, the one under which the row is stored, and the lock taken by the statement
        // lasts until this transaction ends.
        if (MainTable->GetUpdateStatus() != usInserted)
            VerificaLinhaGravada(
                *MainTable, QString::fromUtf8(SqlItemGravado),
                MainTable->FieldByName(QStringLiteral("ID_ITEM_COMPRA"))->OldValue(),
                QStringLiteral(
                    "ATENÇÃO! Este Item da Ordem de Compra foi excluído por outro usuário. "
                    "Por favor verifique."),
                QStringLiteral(
                    "ATENÇÃO! Este Item da Ordem de Compra foi alterado por outro usuário! "
                    "Por favor, saia e entre novamente nesta Ordem de Compra para "
                    "Atualizar sua tela!"));
        // The lines go in the same transaction as the item, so a stock item is not left with a
        // distribution.
        if (excluiLinhas) {
            auto exclui = NovaQueryXE(QString::fromUtf8(SqlExcluiDistribuicao));
            exclui->ParamByName(QStringLiteral("ID_ITEM_COMPRA")).SetValue(Campo(MainTable, "ID_ITEM_COMPRA"));
            exclui->ExecSQL();
        }
    });
}

void TF_OrdemCompraDiretaDetalheItem::FormCloseQuery(bool &canClose)
{
    // The flag is tested first, so after a refusal by an approval rule the form closes without
    // running the sum or showing its message.
    canClose = vNaoValidarDistribuicao || validaDistribuicao();
}
