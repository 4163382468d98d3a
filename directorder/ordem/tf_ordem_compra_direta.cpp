/*
 * Shows the direct purchase orders of one company and period, and lets the user create, open,
 * delete, mark and send them. The current row of qryEmpresa decides the company both for the
 * search and for new orders, so the company box does nothing but move that row. MainTable holds
 * the order rows: the handlers set here fill in a new row and check a row before it is posted,
 * while Detalhe edits the same dataset. Marks live in the SELECIONADO field of the loaded rows;
 * sending turns them into (number, year) pairs under an IN-list key and then opens the sending
 * form. FormCreate has to run before FormShow, because the first search needs the origin set
 * there.
 */
#include "directorder/ordem/tf_ordem_compra_direta.h"

#include "core_xe/bases/botoes_xe.h"
#include "core_xe/routines/u_orbeq7.h"
#include "core_xe/shell/tglobal_library.h"
#include "directorder/ordem/regras_ordem.h"
#include "directorder/ordem/relatorio_ordem_compra_direta.h"
#include "directorder/ordem/sql_ordem_compra_direta.h"
#include "directorder/ordem/tf_ordem_compra_direta_detalhe.h"
#include "directorder/ordem/tf_ordem_compra_direta_enviar.h"
#include "platform/db/data_source.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialog_service.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

using namespace vex::platform;

TF_OrdemCompraDireta *F_OrdemCompraDireta = nullptr;

namespace {

// Shared by the marking check and the send button, so both refuse with the same words.
const QString TextoPrevisao = QStringLiteral(
    "OPERAÇÃO NÃO PERMITIDA! É obrigatório preencher a Previsão de Entrega da Ordem de Compra. "
    "Por favor verifique.");
const QString TextoItens = QStringLiteral(
    "OPERAÇÃO NÃO PERMITIDA! É obrigatório informar o(s) Iten(s) da Ordem de Compra. Por favor "
    "verifique.");

Variant Campo(Query *q, const char *nome)
{
    return q->FieldByName(QString::fromLatin1(nome))->Value();
}

// Goes through the field's normal assignment, so the dataset has to be inserting or editing. The
// mark takes another way, in defineMarca, because it must not count as a change.
void Define(Query *q, const char *nome, const Variant &valor)
{
    q->FieldByName(QString::fromLatin1(nome))->SetValue(valor);
}

} // namespace

TF_OrdemCompraDireta::TF_OrdemCompraDireta(QWidget *owner) : TCF_EntryGridXE(owner)
{
    setObjectName(QStringLiteral("F_OrdemCompraDireta"));
    setWindowTitle(QStringLiteral("Compra Direta"));
    resize(1000, 560);

    MainTable->SQL.SetText(QString::fromUtf8(SqlOrdensDiretas));
    // The select also brings descriptions of the company and the currency, so the table to write
    // is named here.
    MainTable->UpdateOptions.UpdateTableName = QStringLiteral("ORBEQ_MAT.ORDEM_COMPRA");
    MainTable->SetCachedUpdates(true);
    // This handler calls the base MainTableAfterOpen itself before it sets up the order fields.
    MainTable->AfterOpen = [this](Dataset &) { MainTableAfterOpenOrdem(); };
    MainTable->AfterInsert = [this](Dataset &) { MainTableAfterInsert(); };
    MainTable->BeforePost = [this](Dataset &) { MainTableBeforePost(); };
    qryEmpresa->SQL.SetText(QString::fromUtf8(SqlEmpresasOrdem));

    Q_Parametros = new Query(this);
    Q_Parametros->setObjectName(QStringLiteral("Q_Parametros"));
    Q_Parametros->SetDatabaseName(QString::fromLatin1(NomeConexaoXE));
    Q_Parametros->SQL.SetText(QString::fromUtf8(SqlParametrosOrdem));

    btnEnviarOrdemCompra =
        CriaBotaoXE(ToolBar1, "btnEnviarOrdemCompra", QStringLiteral("En&viar O.C."),
                    QStringLiteral("Enviar a(s) orden(s) de compra do processo selecionado"));
    // Each of the three adds its panel to the end of the form's layout, so the order of these
    // calls is the order on the screen: filter, grid, selection buttons.
    CriaFiltro();
    CriaGrade();
    CriaRodape();

    Connect(btnNovo, &QToolButton::clicked, this, &TF_OrdemCompraDireta::B_NovoClick);
    Connect(btnAltera, &QToolButton::clicked, this, &TF_OrdemCompraDireta::B_AlteraClick);
    Connect(btnExclui, &QToolButton::clicked, this, &TF_OrdemCompraDireta::B_ExcluiClick);
    Connect(btnLocaliza, &QToolButton::clicked, this, &TF_OrdemCompraDireta::B_LocalizaClick);
    Connect(btnEnviarOrdemCompra, &QToolButton::clicked, this,
            &TF_OrdemCompraDireta::btnEnviarOrdemCompraClick);
}

void TF_OrdemCompraDireta::CriaFiltro()
{
    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("pnlFiltro"));
    auto *linha = new QHBoxLayout(painel);
    auto *rotuloEmpresa = new QLabel(QStringLiteral("Empresa"), painel);
    cmbEmpresa = new QComboBox(painel);
    cmbEmpresa->setObjectName(QStringLiteral("cmbEmpresa"));
    cmbEmpresa->setMinimumWidth(320);
    rotuloEmpresa->setBuddy(cmbEmpresa);
    auto *rotuloPeriodo = new QLabel(QStringLiteral("Período"), painel);
    edtDateInicial = new QDateEdit(painel);
    edtDateInicial->setObjectName(QStringLiteral("edtDateInicial"));
    edtDateFinal = new QDateEdit(painel);
    edtDateFinal->setObjectName(QStringLiteral("edtDateFinal"));
    for (QDateEdit *data : {edtDateInicial, edtDateFinal}) {
        data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        data->setCalendarPopup(true);
    }
    rotuloPeriodo->setBuddy(edtDateInicial);
    linha->addWidget(rotuloEmpresa);
    linha->addWidget(cmbEmpresa);
    linha->addWidget(rotuloPeriodo);
    linha->addWidget(edtDateInicial);
    linha->addWidget(edtDateFinal);
    linha->addStretch();
    layout()->addWidget(painel);
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // filling the box in FormShow does not call the handler.
    Connect(cmbEmpresa, &QComboBox::activated, this, &TF_OrdemCompraDireta::cmbEmpresaChange);
}

void TF_OrdemCompraDireta::CriaGrade()
{
    cxGridPrincipal = new DBGrid(this);
    cxGridPrincipal->setObjectName(QStringLiteral("cxGridPrincipal"));
    cxGridPrincipal->SetDataSource(dsMainTable);
    // The user sorts, filters and groups by any column but the mark.
    cxGridPrincipal->SetUserOptions(true);
    GridColumn &marca = cxGridPrincipal->AddColumn(QStringLiteral("SELECIONADO"), QString(), 24);
    marca.SetCheckBox(QStringLiteral("1"), QStringLiteral("0")).SetImmediatePost(true);
    // With filtering and sorting off for this column, changing a mark cannot move a row or drop it
    // from the filtered rows while MarcaLinhasFiltradas walks through them.
    marca.SetSorting(false).SetFiltering(false).SetGrouping(false).SetMoving(false);
    // The columns after the mark, from left to right. They are all read-only, which leaves the
    // mark as the one cell a click can change; the last entry is loaded but hidden below.
    const struct {
        const char *campo;
        const char *titulo;
        int largura;
    } colunas[] = {{"ANO_ORDEM_COMPRA", "Ano", 50},
                   {"NUMERO_ORDEM_COMPRA", "Número", 70},
                   {"NUMERO_ORDEM", "Documento", 90},
                   {"REDESPACHO", "Redespacho", 80},
                   {"DATA_EMISSAO", "Emissão", 80},
                   {"USUARIO_CRIACAO", "Usuário", 100},
                   {"SITUACAO_COMPRA", "Situação", 150},
                   {"PREVISAO_ENTREGA", "Previsão Entrega", 100},
                   {"LOCAL_ENTREGA", "Local Entrega", 150},
                   {"FRETE", "Frete", 80},
                   {"VALOR_TOTAL", "Valor Total", 100},
                   {"SEQUENCIAL_ORDEM_COMPRA", "", 0}};
    for (const auto &coluna : colunas)
        cxGridPrincipal->AddColumn(QString::fromLatin1(coluna.campo),
                                   QString::fromUtf8(coluna.titulo), coluna.largura)
            .SetReadOnly(true);
    // The field holds the texts "1" and "0", and a new order starts with "0". The column is found
    // by its field name, so reordering the table above does not break this.
    cxGridPrincipal->Column(cxGridPrincipal->ColumnIndex(QStringLiteral("REDESPACHO")))
        .SetCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    cxGridPrincipal->Column(cxGridPrincipal->ColumnIndex(QStringLiteral("SEQUENCIAL_ORDEM_COMPRA")))
        .SetVisible(false);
    // A tick is checked before it counts; it is kept by the list itself, never as a change.
    cxGridPrincipal->OnCheckClick = [this](int, int coluna, bool marcado) {
        // REDESPACHO is drawn as a check box as well, so a click there arrives here too and is
        // refused.
        if (cxGridPrincipal->Column(coluna).FieldName() != QLatin1String("SELECIONADO"))
            Abort();
        if (marcado) {
            // The reason is worked out for the dataset's current row, so the row clicked has to be
            // the current one by now. Removing a mark needs no check.
            const QString motivo = motivoRecusaMarca();
            if (!motivo.isEmpty()) {
                Dialogs().Error(motivo);
                Abort();
            }
        }
        defineMarca(marcado ? 1 : 0);
        // Reached after an accepted click too: defineMarca has already put the new mark in the
        // row, and the abort keeps the grid from storing it a second time as an edit.
        Abort();
    };
    Connect(cxGridPrincipal->View(), &QAbstractItemView::doubleClicked, this,
            &TF_OrdemCompraDireta::B_AlteraClick);
    layout()->addWidget(cxGridPrincipal);
    Grid = cxGridPrincipal;
}

void TF_OrdemCompraDireta::CriaRodape()
{
    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("pnlSelecao"));
    auto *linha = new QHBoxLayout(painel);
    b_SelecionarTodos = CriaBotaoXE(painel, "b_SelecionarTodos", QStringLiteral("Selecionar"),
                                    QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = CriaBotaoXE(painel, "b_DesmarcarTodos", QStringLiteral("Desmarcar"),
                                   QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = CriaBotaoXE(painel, "b_InverterSelecao", QStringLiteral("Inverter"),
                                    QStringLiteral("Inverter Seleção"));
    for (QToolButton *botao : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
        linha->addWidget(botao);
    linha->addStretch();
    layout()->addWidget(painel);
    // The lambdas drop the checked flag that clicked carries. Connected directly, that flag would
    // arrive as the selection argument, and a plain button sends false, which is 0.
    Connect(b_SelecionarTodos, &QToolButton::clicked, this, [this] { SelecionaTodos(1); });
    Connect(b_DesmarcarTodos, &QToolButton::clicked, this, [this] { SelecionaTodos(0); });
    Connect(b_InverterSelecao, &QToolButton::clicked, this, &TF_OrdemCompraDireta::InverterSelecao);
}

void TF_OrdemCompraDireta::FormCreate()
{
    TCF_EntryGridXE::FormCreate();
    Detalhe = CreateForm<TF_OrdemCompraDiretaDetalhe>(this);
    // Goes into the search as :ORIGEM and into each new order as ORIGEM, so the orders created
    // here are found again by the same list.
    OrigemOrdemCompra = QStringLiteral("C");
}

void TF_OrdemCompraDireta::FormDestroy()
{
    if (Detalhe)
        Detalhe->Free();
    // Cleared so that later code testing Detalhe, as MainTableAfterInsert does, finds no editor
    // instead of a freed one.
    Detalhe = nullptr;
    TCF_EntryGridXE::FormDestroy();
}

void TF_OrdemCompraDireta::FormShow()
{
    TCF_EntryGridXE::FormShow();
    // The period ends today by the server's date, not the workstation's, and starts 30 days
    // earlier: on 31 March it runs from 1 March to 31 March.
    const QDate hoje = DataServidor().ToQDate();
    edtDateFinal->setDate(hoje);
    edtDateInicial->setDate(hoje.addDays(-30));
    qryEmpresa->Close();
    qryEmpresa->Open();
    cmbEmpresa->clear();
    Field *nome = qryEmpresa->FieldByName(QStringLiteral("RAZAO_SOCIAL"));
    // Adds one entry per row in the query's own order, so entry n of the box is row n of
    // qryEmpresa. cmbEmpresaChange depends on this match; sorting the box or skipping a row would
    // select the wrong company.
    for (int linha = 0; linha < qryEmpresa->RecordCount(); ++linha)
        cmbEmpresa->addItem(nome->DisplayTextAt(linha));
    // A company the session may not use leaves the box on the first company listed, which the
    // list and new orders then use, so that what is shown is what is used.
    const Variant atual = EmpresaAtual();
    if (!qryEmpresa->Locate(QStringLiteral("CODIGO_EMPRESA"), atual))
        qryEmpresa->First();
    // The query already stands on the right row, and the box is made to follow it. With no company
    // at all, -1 leaves the box without a selection.
    cmbEmpresa->setCurrentIndex(qryEmpresa->IsEmpty() ? -1 : qryEmpresa->CurrentRow());
    // Runs last because the search reads the dates and the company row set above.
    B_LocalizaClick();
}

// Moves the company row and nothing else. The list keeps its rows until the next search, while an
// order created from now on already takes the new company.
void TF_OrdemCompraDireta::cmbEmpresaChange(int indice)
{
    if (indice >= 0 && indice < qryEmpresa->RecordCount())
        qryEmpresa->MoveTo(indice);
}

void TF_OrdemCompraDireta::B_LocalizaClick()
{
    // Closed first so that the new parameter values take effect when the query opens again.
    MainTable->Close();
    // Without a company the code sent is -1 and not 0, because 0 asks the statement for the orders
    // of every company.
    MainTable->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .SetValue(qryEmpresa->Active() && !qryEmpresa->IsEmpty()
                      ? Campo(qryEmpresa, "CODIGO_EMPRESA")
                      : Variant(-1));
    MainTable->ParamByName(QStringLiteral("DATA_INICIAL"))
        .SetValue(Variant(DateTime::FromQDate(edtDateInicial->date())));
    MainTable->ParamByName(QStringLiteral("DATA_FINAL"))
        .SetValue(Variant(DateTime::FromQDate(edtDateFinal->date())));
    MainTable->ParamByName(QStringLiteral("ORIGEM")).SetValue(Variant(OrigemOrdemCompra));
    MainTable->Open();
}

// Runs at each opening, so every search sets up the key, the field flags and the number formats
// again.
void TF_OrdemCompraDireta::MainTableAfterOpenOrdem()
{
    MainTableAfterOpen();
    // A number is unique within its year, so both fields together identify an order.
    SetFlagKey(MainTable, {QStringLiteral("ANO_ORDEM_COMPRA"), QStringLiteral("NUMERO_ORDEM_COMPRA")});
    // These are descriptions and other shown values, along with the mark. Flag 0 keeps them out of
    // what is written to the order table, although the code may still set them in the row.
    SetFlagField(MainTable,
                 {QStringLiteral("ORIGEM_DESCRICAO"), QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"),
                  QStringLiteral("CODIGO_CATEGORIA"), QStringLiteral("DESCRICAO_CATEGORIA"),
                  QStringLiteral("APLICACAO"), QStringLiteral("SOLICITA_JUSTIFICATIVA"),
                  QStringLiteral("DESCRICAO_MOEDA"), QStringLiteral("CIFRA"),
                  QStringLiteral("RAZAO_SOCIAL_EMPRESA"), QStringLiteral("LOCAL_ENTREGA"),
                  QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"),
                  QStringLiteral("SELECIONADO"), QStringLiteral("DESCRICAO_EMPRESA"),
                  QStringLiteral("DESCRICAO_MOEDA_CIFRA"), QStringLiteral("SITUACAO_COMPRA")},
                 0);
    for (const char *nome : {"FRETE", "VALOR_TOTAL", "ACRESCIMOS", "DESCONTO", "DESCONTO2"})
        MainTable->FieldByName(QString::fromLatin1(nome))
            ->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
}

void TF_OrdemCompraDireta::MainTableAfterInsert()
{
    // Read once, so the year in the key, the creation time and the emission date of one order
    // cannot disagree around midnight.
    const DateTime agora = DataServidor();
    Define(MainTable, "SELECIONADO", Variant(0));
    // A number another order already holds would show that order's items and instalments as
    // this one's: the new order takes a free one.
    const double numero = NumeroLivre(agora.Year());
    Define(MainTable, "SEQUENCIAL_ORDEM_COMPRA", Variant(numero));
    Define(MainTable, "NUMERO_ORDEM_COMPRA", Variant(numero));
    Define(MainTable, "ANO_ORDEM_COMPRA", Variant(agora.Year()));
    Define(MainTable, "DIRETA", Variant(1));
    // With 0 the order goes through all the checks of MainTableBeforePost; another value skips
    // them.
    Define(MainTable, "WORKFLOW", Variant(0));
    Define(MainTable, "ENVIADA", Variant(0));
    Define(MainTable, "TIPO_ACRESCIMO", Variant(QStringLiteral("P")));
    Define(MainTable, "TIPO_DESCONTO", Variant(QStringLiteral("P")));
    Define(MainTable, "TIPO_FRETE", Variant(QStringLiteral("C")));
    Define(MainTable, "CODIGO_INDICE", Campo(qryEmpresa, "CODIGO_INDICE"));
    Define(MainTable, "SITUACAO_COMPRA", Variant(QStringLiteral("Pendente")));
    Define(MainTable, "USUARIO_CRIACAO", Variant(UsuarioAtual()));
    Define(MainTable, "DATA_CRIACAO", Variant(agora));
    // Stored without the time of day, so a delivery forecast for the same date is not taken as
    // earlier than the emission.
    Define(MainTable, "DATA_EMISSAO", Variant(agora.DatePart()));
    Define(MainTable, "CODIGO_EMPRESA", Campo(qryEmpresa, "CODIGO_EMPRESA"));
    Define(MainTable, "DESCRICAO_EMPRESA", Campo(qryEmpresa, "DESCRICAO_EMPRESA"));
    // The shown document number is year/number, for example 2024/153. The cast matters because a
    // double would be formatted in the short notation, turning 1000000 into 1e+06.
    Define(MainTable, "NUMERO_ORDEM",
           Variant(QStringLiteral("%1/%2").arg(agora.Year()).arg(static_cast<long long>(numero))));
    // An order saved before it has items is worth 0.
    for (const char *nome : {"ACRESCIMOS", "DESCONTO", "DESCONTO2", "IPI", "FRETE", "VALOR_TOTAL"})
        Define(MainTable, nome, Variant(0));
    Define(MainTable, "ORIGEM", Variant(OrigemOrdemCompra));
    Define(MainTable, "ORIGEM_DESCRICAO", Variant(QStringLiteral("Cadastro")));
    // Category 2 is proposed when the table has it. Otherwise the three category fields stay
    // empty, and MainTableBeforePost refuses the order until the user picks a category.
    if (auto categoria = BuscaValores(QStringLiteral("ORBEQ_MAT.CATEGORIA_COMPRA_DIRETA"),
                                      QStringLiteral("CODIGO, DESCRICAO"),
                                      QStringLiteral("ID_CATEGORIA_COMPRA_DIRETA"), QString(),
                                      Variant(2))) {
        Define(MainTable, "ID_CATEGORIA_COMPRA_DIRETA", Variant(2));
        Define(MainTable, "CODIGO_CATEGORIA", categoria->ParamByName(QStringLiteral("CODIGO")).Value());
        Define(MainTable, "DESCRICAO_CATEGORIA",
               categoria->ParamByName(QStringLiteral("DESCRICAO")).Value());
    }
    // Proposes the delivery place flagged as default. Without one the place stays empty, which the
    // check before posting accepts.
    if (auto local = BuscaValores(QStringLiteral("ORBEQ_MAT.LOCAL_ENTREGA"),
                                  QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA, DESCRICAO_LOCAL"),
                                  QStringLiteral("LOCAL_DEFAULT"), QString(), Variant(1))) {
        Define(MainTable, "SEQUENCIAL_LOCAL_ENTREGA",
               local->ParamByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")).Value());
        Define(MainTable, "LOCAL_ENTREGA",
               local->ParamByName(QStringLiteral("DESCRICAO_LOCAL")).Value());
    }
    Define(MainTable, "REDESPACHO", Variant(QStringLiteral("0")));
    // Called after CODIGO_INDICE has received the company's currency. The test covers an insert
    // made while no editor exists.
    if (Detalhe)
        Detalhe->edtMoedaExit();
}

// Draws from the sequence at least once and goes on until the year has no order with that number:
// if 118 and 119 are taken, it returns 120. Numbers drawn and rejected are not given back.
double TF_OrdemCompraDireta::NumeroLivre(int ano)
{
    double numero;
    do
        numero = ProximoSequencial(QStringLiteral("ORBEQ_MAT.SQ_NUMERO_ORDEM_COMPRA"));
    while (ordemCompraExiste(ano, numero));
    return numero;
}

void TF_OrdemCompraDireta::RenumeraOrdem(bool novoNumero)
{
    // The number was free when the insert began, but another order may have taken it before this
    // post. With novoNumero the lookup is skipped and a new number is drawn in any case.
    if (novoNumero ||
        ordemCompraExiste(Campo(MainTable, "ANO_ORDEM_COMPRA").AsDecimal().ToDouble(),
                          Campo(MainTable, "NUMERO_ORDEM_COMPRA").AsDecimal().ToDouble())) {
        // The year is read again along with the number. An order begun on 31 December and posted
        // on 1 January keeps its old year while its key is free, and moves to the new year when it
        // is renumbered.
        const int ano = DataServidor().Year();
        const double numero = NumeroLivre(ano);
        Define(MainTable, "SEQUENCIAL_ORDEM_COMPRA", Variant(numero));
        Define(MainTable, "NUMERO_ORDEM_COMPRA", Variant(numero));
        Define(MainTable, "ANO_ORDEM_COMPRA", Variant(ano));
        Define(MainTable, "NUMERO_ORDEM",
               Variant(QStringLiteral("%1/%2").arg(ano).arg(static_cast<long long>(numero))));
    }
}

// Each Abort here stops the post, so a row that fails a check is not stored. The renumbering of a
// new row comes before the WORKFLOW test and therefore applies to every inserted order.
void TF_OrdemCompraDireta::MainTableBeforePost()
{
    if (MainTable->State() == dsInsert)
        RenumeraOrdem();
    if (Campo(MainTable, "WORKFLOW").AsDecimal() != Decimal(0))
        return;
    if (Campo(MainTable, "ID_CATEGORIA_COMPRA_DIRETA").IsNull()) {
        Dialogs().Error(QStringLiteral("ATENÇÃO! É obrigatório informar a Categoria da Compra "
                                       "Direta. Por favor verifique."));
        Abort();
    }
    const Variant emissao = Campo(MainTable, "DATA_EMISSAO");
    if (DataNulaOuNegativa(emissao)) {
        Dialogs().Error(QStringLiteral(
            "ATENÇÃO! Data de Emissão precisa estar preenchida. Por favor verifique."));
        Abort();
    }
    const Variant previsao = Campo(MainTable, "PREVISAO_ENTREGA");
    // The forecast may still be missing when an order is saved; it becomes compulsory for marking
    // and sending. Equal dates pass, since the comparison refuses just an earlier forecast.
    if (!DataNulaOuNegativa(previsao)) {
        if (emissao.AsDateTime() > previsao.AsDateTime()) {
            Dialogs().Error(QStringLiteral(
                "ATENÇÃO! Data de Previsão de Entrega precisa ser maior ou igual a Data de "
                "Emissão. Por favor verifique."));
            Abort();
        }
        // The term counts from the moment of saving and not from the emission date, so saving the
        // same order again some days later stores a shorter term.
        Define(MainTable, "PRAZO_ENTREGA",
               Variant(DiasInteirosEntre(DataServidor(), previsao.AsDateTime())));
    }
    // An empty place, or a code of 0 or less, passes without a lookup. A positive code must lead
    // to a description.
    const Variant local = Campo(MainTable, "SEQUENCIAL_LOCAL_ENTREGA");
    if (!local.IsNull() && local.AsDecimal() > Decimal(0) &&
        BuscaValor(QStringLiteral("ORBEQ_MAT.LOCAL_ENTREGA"), QStringLiteral("DESCRICAO_LOCAL"),
                   QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"), QString(), local)
            .IsNull()) {
        Dialogs().Error(
            QStringLiteral("ATENÇÃO! Local de Entrega não localizado. Por favor verifique."));
        // Clears the shown name, so the row does not go on displaying a place that was not found.
        Define(MainTable, "LOCAL_ENTREGA", Variant());
        Abort();
    }
}

bool TF_OrdemCompraDireta::possuiItens(double anoOrdemCompra, double numeroOrdemCompra)
{
    auto q = NovaQueryXE(QString::fromUtf8(SqlPossuiItens));
    q->ParamByName(QStringLiteral("ANO_ORDEM_COMPRA")).SetValue(Variant(anoOrdemCompra));
    q->ParamByName(QStringLiteral("NUMERO_ORDEM_COMPRA")).SetValue(Variant(numeroOrdemCompra));
    q->Open();
    return !q->IsEmpty();
}

bool TF_OrdemCompraDireta::ordemCompraExiste(double ano, double numero)
{
    auto q = NovaQueryXE(QString::fromUtf8(SqlOrdemExiste));
    q->ParamByName(QStringLiteral("ANO_ORDEM_COMPRA")).SetValue(Variant(ano));
    q->ParamByName(QStringLiteral("NUMERO_ORDEM_COMPRA")).SetValue(Variant(numero));
    q->Open();
    return !q->IsEmpty();
}

// The checks run from top to bottom and a later one replaces the text of an earlier one. A
// "Pendente" order that has a forecast but no items is therefore refused for its items, not for
// its state. The item check queries the database on each call.
QString TF_OrdemCompraDireta::motivoRecusaMarca()
{
    QString motivo;
    const QString situacao = Campo(MainTable, "SITUACAO_COMPRA").AsString();
    if (situacao == QLatin1String("Pendente") || situacao == QStringLiteral("Liberado Aprovação") ||
        situacao == QLatin1String("Reprovado"))
        motivo = QStringLiteral("OPERAÇÃO NÃO PERMITIDA! Não é permitido selecionar uma Ordem de "
                                "Compra com a situação ") +
                 situacao + QStringLiteral(". Por favor verifique!");
    if (!DataPreenchida(Campo(MainTable, "PREVISAO_ENTREGA")))
        motivo = TextoPrevisao;
    if (!possuiItens(Campo(MainTable, "ANO_ORDEM_COMPRA").AsDecimal().ToDouble(),
                     Campo(MainTable, "NUMERO_ORDEM_COMPRA").AsDecimal().ToDouble()))
        motivo = TextoItens;
    return motivo;
}

// Applies the same rule as a single click, but without a message, so marking many rows passes over
// the refused ones quietly.
bool TF_OrdemCompraDireta::podeMarcar()
{
    return motivoRecusaMarca().isEmpty();
}

void TF_OrdemCompraDireta::defineMarca(int marca)
{
    // The mark is a selection, never a change to write.
    MostraNaLinha(*MainTable, MainTable->FieldByName(QStringLiteral("SELECIONADO")), Variant(marca));
}

void TF_OrdemCompraDireta::MarcaLinhasFiltradas(const std::function<int(bool marcada)> &novaMarca)
{
    if (!MainTable->Active())
        return;
    const Bookmark posicao = MainTable->GetBookmark();
    // Keeps the grid still while the current row travels through the list.
    MainTable->DisableControls();
    try {
        // The rows the grid's filter passes, in the grid's order; the dataset keeps its own.
        for (int linha : cxGridPrincipal->FilteredRows()) {
            // The check and defineMarca both work on the current row, so the dataset has to move
            // there first.
            MainTable->MoveTo(linha);
            const bool marcada = Campo(MainTable, "SELECIONADO").AsString() == QLatin1String("1");
            const int marca = novaMarca(marcada);
            // A row that already has the wanted mark is left alone, which also saves the item
            // query behind podeMarcar.
            if (marca == (marcada ? 1 : 0))
                continue;
            // Unmarking is always allowed; the order has to qualify just for gaining a mark.
            if (marca == 0 || podeMarcar())
                defineMarca(marca);
        }
    } catch (...) {
        // The controls must be released on failure too, or the grid would stay frozen after a
        // query error.
        MainTable->EnableControls();
        throw;
    }
    // The user's row is restored before the controls come back, so the grid does not show the
    // walk. The bookmark is tested first because it may not point to a row.
    if (MainTable->BookmarkValid(posicao))
        MainTable->GotoBookmark(posicao);
    MainTable->EnableControls();
}

void TF_OrdemCompraDireta::SelecionaTodos(int selecao)
{
    MarcaLinhasFiltradas([selecao](bool) { return selecao; });
}

void TF_OrdemCompraDireta::InverterSelecao()
{
    // An unmarked order that does not qualify stays unmarked, so inverting twice does not always
    // give back the first selection.
    MarcaLinhasFiltradas([](bool marcada) { return marcada ? 0 : 1; });
}

int TF_OrdemCompraDireta::contaSelecionados()
{
    if (!MainTable->Active())
        return 0;
    Field *marca = MainTable->FieldByName(QStringLiteral("SELECIONADO"));
    int marcadas = 0;
    // Reads the marks by row number without moving the current row. A marked order hidden by the
    // grid's filter is not counted, just as preparaClausulaEnvio does not send it.
    for (int linha : cxGridPrincipal->FilteredRows())
        if (marca->DisplayTextAt(linha) == QLatin1String("1"))
            ++marcadas;
    return marcadas;
}

void TF_OrdemCompraDireta::preparaClausulaEnvio()
{
    // The key may still hold the pairs of an earlier sending, which would otherwise go out again
    // with this one.
    LimpaClausulaIn(TF_OrdemCompraDiretaEnviar::ChaveOrdens);
    cxGridPrincipal->ExpandAll();
    Field *marca = MainTable->FieldByName(QStringLiteral("SELECIONADO"));
    Field *numero = MainTable->FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"));
    Field *ano = MainTable->FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"));
    // Each marked order the grid shows travels as its (number, year) pair.
    for (int linha : cxGridPrincipal->FilteredRows()) {
        if (marca->DisplayTextAt(linha) != QLatin1String("1"))
            continue;
        // The year travels with the number because the same number can exist in different years.
        RelatorioOrdemCompraDireta::InsereOrdem(TF_OrdemCompraDiretaEnviar::ChaveOrdens, numero->ValueAt(linha),
                                               ano->ValueAt(linha));
    }
}

void TF_OrdemCompraDireta::btnEnviarOrdemCompraClick()
{
    // Tested before anything is written under the IN-list key, so a refused click leaves the
    // earlier pairs as they were.
    if (contaSelecionados() == 0) {
        Dialogs().Error(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É obrigatório é necessário "
                                       "Selecionar uma Ordem de Compra. Por favor verifique."));
        Abort();
    }
    if (!DataPreenchida(Campo(MainTable, "PREVISAO_ENTREGA"))) {
        Dialogs().Error(TextoPrevisao);
        Abort();
    }
    if (!possuiItens(Campo(MainTable, "ANO_ORDEM_COMPRA").AsDecimal().ToDouble(),
                     Campo(MainTable, "NUMERO_ORDEM_COMPRA").AsDecimal().ToDouble())) {
        Dialogs().Error(TextoItens);
        Abort();
    }
    if (!MainTable->IsEmpty())
        preparaClausulaEnvio();
    // The form is released through Free when the pointer goes out of scope, also when opening the
    // suppliers or the dialog throws.
    std::unique_ptr<TF_OrdemCompraDiretaEnviar, void (*)(Form *)> envio(CreateForm<TF_OrdemCompraDiretaEnviar>(this),
                                                                        [](Form *f) { f->Free(); });
    envio->Lista = MainTable;
    // Comes after the marked orders are under their key and the list has been handed over, and
    // before the form is shown.
    envio->AbreFornecedores();
    envio->ShowModal();
}

void TF_OrdemCompraDireta::B_NovoClick()
{
    Detalhe->NovoRegistro(MainTable);
}

void TF_OrdemCompraDireta::B_AlteraClick()
{
    // A double click in the grid also ends here, so the button's state has to be tested for it to
    // obey the same permission.
    if (btnAltera->isEnabled())
        Detalhe->AlteraRegistro(MainTable);
}

void TF_OrdemCompraDireta::B_ExcluiClick()
{
    try {
        Detalhe->ExcluiRegistro(MainTable, true, 0);
    } catch (const DatabaseError &erro) {
        // The keys refused the delete: nothing of the order went, and the user is told which
        // rows still depend on it (the table a key names, or what the database says in words).
        if (erro.SqlState() != QLatin1String("23503"))
            throw;
        // SQLSTATE 23503 is a foreign key violation; other database errors have been passed on
        // above. The table name is shown in capitals when the error carries one, otherwise the
        // database's own detail text is used.
        const QString dependentes = erro.Table().isEmpty() ? erro.Detail() : erro.Table().toUpper();
        Dialogs().Error(QStringLiteral("ATENÇÃO! A Ordem de Compra não pode ser excluída porque "
                                       "há registros que dependem dela (") +
                        dependentes + QStringLiteral(")."));
    }
}
