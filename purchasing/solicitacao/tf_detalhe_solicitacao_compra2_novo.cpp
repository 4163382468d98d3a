/*
 * Edits one purchase request, the current row of MainTable, with its data on one tab and its
 * attachments on the other. The constructor builds the controls bound to field names only;
 * FormShow supplies the dataset and then decides, from the row's state, its approval, its process
 * number and the configuration, what may be edited. TIPO (1 stock, 2 direct application) and
 * plano_contas_unificado together drive the work order fields, the consumption box and the window
 * height. Saving runs the exit handlers first, then the required-field checks, then a comparison
 * with the stored row, and only then the base class's save. The list form's situacao carries the
 * mode between the two forms: "N" for a new request, "A" once a save is under way.
 */
#include "purchasing/solicitacao/tf_detalhe_solicitacao_compra2_novo.h"

#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/data_source.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_date_edit.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/db_radio_group.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/geometria_janela.h"
#include "platform/ui/search_key.h"
#include "purchasing/comum/linha_gravada.h"
#include "purchasing/comum/pasta_anexos.h"
#include "purchasing/solicitacao/sql_detalhe_solicitacao_compra.h"
#include "purchasing/solicitacao/tf_solicitacao_compra2_novo.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vex::platform;

TF_Detalhe_Solicitacao_Compra2_Novo *F_Detalhe_Solicitacao_Compra2_Novo = nullptr;

namespace {

// The form's height with "Classificação Consumo" shown.
constexpr int AlturaFormulario = 660;

// The object name is set to the member's or label's name so that the widget can be found by it;
// the parent widget owns the label and deletes it.
QLabel *Rotulo(const char *nome, const QString &texto, QWidget *pai)
{
    auto *rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(QString::fromLatin1(nome));
    return rotulo;
}

// With no focus policy the button is skipped by Tab and a click on it leaves the focus in the edit
// beside it, so typing goes from one field to the next without stopping at the "..." buttons.
QToolButton *Botao(const char *nome, const QString &texto, QWidget *pai)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Read-only edits keep a grey background; editable ones the window's.
void CorSomenteLeitura(QWidget *w, bool somenteLeitura)
{
    // An empty style sheet removes the grey again, so the same call serves both directions when a
    // control is locked and later released.
    w->setStyleSheet(somenteLeitura ? QStringLiteral("background-color: silver;") : QString());
}

} // namespace

// The order of the calls matters. DS_Solicitacao must exist before the controls bind to it,
// CriaDatasets must run before CriaAnexos because the grid takes DS_Anexos, and LigaEventos comes
// last because it dereferences the edits, buttons and queries made by the others.
TF_Detalhe_Solicitacao_Compra2_Novo::TF_Detalhe_Solicitacao_Compra2_Novo(QWidget *owner)
    : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Detalhe_Solicitacao_Compra2_Novo"));
    setWindowTitle(QStringLiteral("Detalhe Solicitação de Compra"));
    // Wide enough for the descriptions beside the codes.
    resize(820, AlturaFormulario);
    DS_Solicitacao = new DataSource(this);
    DS_Solicitacao->setObjectName(QStringLiteral("DS_Solicitacao"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabGeral = new QWidget(PageControl1);
    TabGeral->setObjectName(QStringLiteral("TabGeral"));
    TabAnexos = new QWidget(PageControl1);
    TabAnexos->setObjectName(QStringLiteral("TabAnexos"));
    PageControl1->addTab(TabGeral, QStringLiteral("Geral"));
    PageControl1->addTab(TabAnexos, QStringLiteral("Anexos"));
    // This layout has to be set before the three calls below, since each of them adds its panel
    // through pai->layout().
    auto *geral = new QVBoxLayout(TabGeral);
    CriaCabecalho(TabGeral);
    CriaClassificacao(TabGeral);
    CriaFiguras(TabGeral);
    geral->addStretch();
    layout()->addWidget(PageControl1);
    CriaDatasets();
    CriaAnexos();
    LigaEventos();

    // The menu's "Novo" and "Grava" act also while their buttons are hidden (the read-only view).
    QObject::disconnect(Novo1, &QAction::triggered, B_Novo, nullptr);
    QObject::disconnect(Grava1, &QAction::triggered, B_Grava, nullptr);
    // Both actions go to this form's own handlers, so a save or a new request started from the
    // menu passes the same checks as one started elsewhere through them.
    Connect(Novo1, &QAction::triggered, this, &TF_Detalhe_Solicitacao_Compra2_Novo::B_NovoClick);
    Connect(Grava1, &QAction::triggered, this,
            &TF_Detalhe_Solicitacao_Compra2_Novo::B_GravaClick);
}

TF_Detalhe_Solicitacao_Compra2_Novo::~TF_Detalhe_Solicitacao_Compra2_Novo() = default;

// Builds the request's main fields. Nothing is loaded here: each control only learns its data
// source and field name, and shows data once FormShow gives DS_Solicitacao its dataset.
void TF_Detalhe_Solicitacao_Compra2_Novo::CriaCabecalho(QWidget *pai)
{
    auto *painel = new QWidget(pai);
    painel->setObjectName(QStringLiteral("Panel1"));
    auto *g = new QGridLayout(painel);
    const auto edit = [&](const char *nome, const char *campo) {
        auto *e = new DBEdit(painel);
        e->setObjectName(QString::fromLatin1(nome));
        e->SetDataSource(DS_Solicitacao);
        e->SetDataField(QString::fromLatin1(campo));
        return e;
    };
    // For fields the user never types, such as the year, the number and the material's
    // description. They also leave the tab order, unlike an edit that is only read-only.
    const auto somenteLeitura = [](DBEdit *e) {
        e->SetReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        CorSomenteLeitura(e, true);
    };

    DBEdit1 = edit("DBEdit1", "CODIGO_EMPRESA");
    b_Empresa = Botao("b_Empresa", QStringLiteral("..."), painel);
    lblEmpresa = Rotulo("lblEmpresa", QString(), painel);
    DBEdit8 = edit("DBEdit8", "ANO_SOLICITACAO");
    DBEdit7 = edit("DBEdit7", "NUMERO_SOLICITACAO");
    somenteLeitura(DBEdit8);
    somenteLeitura(DBEdit7);
    AdrockDBDateTimeEdit1 = new DBDateEdit(painel);
    AdrockDBDateTimeEdit1->setObjectName(QStringLiteral("AdrockDBDateTimeEdit1"));
    AdrockDBDateTimeEdit1->SetDataSource(DS_Solicitacao);
    AdrockDBDateTimeEdit1->SetDataField(QStringLiteral("DATA"));
    AdrockDBRadioGroup1 = new DBRadioGroup(painel);
    AdrockDBRadioGroup1->setObjectName(QStringLiteral("AdrockDBRadioGroup1"));
    AdrockDBRadioGroup1->setTitle(QStringLiteral("Tipo Solicitação"));
    AdrockDBRadioGroup1->SetItems({QStringLiteral("Estoque"), QStringLiteral("Aplicação Direta")});
    // The values stored in TIPO, in the order of the captions above: "Estoque" writes 1 and
    // "Aplicação Direta" writes 2. The rest of the form compares TIPO with these numbers, so they
    // must change together.
    AdrockDBRadioGroup1->SetValues({QStringLiteral("1"), QStringLiteral("2")});
    AdrockDBRadioGroup1->SetColumns(2);
    AdrockDBRadioGroup1->SetDataSource(DS_Solicitacao);
    AdrockDBRadioGroup1->SetDataField(QStringLiteral("TIPO"));

    DBEdit2 = edit("DBEdit2", "CODIGO_MATERIAL");
    SpeedButton6 = Botao("SpeedButton6", QStringLiteral("..."), painel);
    DBEdit4 = edit("DBEdit4", "MATERIAL");
    DBEdit6 = edit("DBEdit6", "FAMILIA");
    DBEdit9 = edit("DBEdit9", "GRUPO");
    DBEdit10 = edit("DBEdit10", "UNIDADE_MEDIDA");
    for (DBEdit *e : {DBEdit4, DBEdit6, DBEdit9, DBEdit10})
        somenteLeitura(e);
    DBEdit3 = edit("DBEdit3", "QUANTIDADE");
    DBEdit5 = edit("DBEdit5", "MARCA");
    DBEdit13 = edit("DBEdit13", "CODIGO_ALMOXARIFADO");
    B_Almoxarifado = Botao("B_Almoxarifado", QStringLiteral("..."), painel);
    lblAlmoxarifado = Rotulo("lblAlmoxarifado", QString(), painel);
    DBEdit11 = edit("DBEdit11", "CODIGO_FUNCIONARIO");
    b_usuario = Botao("b_usuario", QStringLiteral("..."), painel);
    lblSolicitante = Rotulo("lblSolicitante", QString(), painel);
    AdrockDBDateTimeEdit2 = new DBDateEdit(painel);
    AdrockDBDateTimeEdit2->setObjectName(QStringLiteral("AdrockDBDateTimeEdit2"));
    AdrockDBDateTimeEdit2->SetDataSource(DS_Solicitacao);
    AdrockDBDateTimeEdit2->SetDataField(QStringLiteral("PREVISAO_ENTREGA"));
    DBCheckBox1 = new DBCheckBox(painel);
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
    DBCheckBox1->setText(QStringLiteral("Prioridade Compra?"));
    // PRIORIDADE holds 1 when ticked and 0 when not.
    DBCheckBox1->SetValueChecked(QStringLiteral("1"));
    DBCheckBox1->SetValueUnchecked(QStringLiteral("0"));
    DBCheckBox1->SetDataSource(DS_Solicitacao);
    DBCheckBox1->SetDataField(QStringLiteral("PRIORIDADE"));
    DBMemo1 = new DBMemo(painel);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->SetDataSource(DS_Solicitacao);
    DBMemo1->SetDataField(QStringLiteral("OBSERVACAO"));
    DBMemo1->SetMaxLength(4000);
    DBMemo2 = new DBMemo(painel);
    DBMemo2->setObjectName(QStringLiteral("DBMemo2"));
    DBMemo2->SetDataSource(DS_Solicitacao);
    DBMemo2->SetDataField(QStringLiteral("USO_INTERNO"));
    DBMemo2->SetMaxLength(4000);
    edtOrdemServico = edit("edtOrdemServico", "SEQUENCIAL_ORDEM_SERVICO");
    btnOrdemServico = Botao("btnOrdemServico", QStringLiteral("..."), painel);
    txtOrdemServico = Rotulo("txtOrdemServico", QString(), painel);

    int linha = 0;
    // Lays out one row: the caption in column 0, the widgets from column 1 on, then moves to the
    // next row. For "Empresa" that gives DBEdit1 in column 1, the button in column 2 and the
    // company's name in column 3.
    const auto poe = [&](const char *nome, const QString &texto, std::initializer_list<QWidget *> ws) {
        g->addWidget(Rotulo(nome, texto, painel), linha, 0);
        int coluna = 1;
        for (QWidget *w : ws)
            g->addWidget(w, linha, coluna++);
        ++linha;
    };
    poe("Label1", QStringLiteral("Empresa"), {DBEdit1, b_Empresa, lblEmpresa});
    poe("Label2", QStringLiteral("Solicitação"), {DBEdit8, DBEdit7});
    poe("Label3", QStringLiteral("Data"), {AdrockDBDateTimeEdit1});
    // The radio group brings its own title, so it bypasses poe and has to advance the row itself.
    // After three captions linha is 3: the group takes row 3 across columns 1 to 3, and "Material"
    // follows in row 4.
    g->addWidget(AdrockDBRadioGroup1, linha++, 1, 1, 3);
    poe("Label4", QStringLiteral("Material"), {DBEdit2, SpeedButton6, DBEdit4});
    poe("Label5", QStringLiteral("Família / Grupo"), {DBEdit6, DBEdit9, DBEdit10});
    poe("Label6", QStringLiteral("Qtde"), {DBEdit3});
    poe("Label7", QStringLiteral("Marca"), {DBEdit5});
    poe("Label8", QStringLiteral("Almoxarifado"), {DBEdit13, B_Almoxarifado, lblAlmoxarifado});
    poe("Label9", QStringLiteral("Solicitante"), {DBEdit11, b_usuario, lblSolicitante});
    poe("Label10", QStringLiteral("Prev. Entrega"), {AdrockDBDateTimeEdit2, DBCheckBox1});
    poe("Label11", QStringLiteral("Observação"), {DBMemo1});
    poe("Label12", QStringLiteral("Uso Interno"), {DBMemo2});
    poe("Label13", QStringLiteral("Ordem Serviço"), {edtOrdemServico, btnOrdemServico,
                                                      txtOrdemServico});
    // Column 3 holds the descriptions looked up for the codes, so it receives the extra width when
    // the window grows.
    g->setColumnStretch(3, 1);
    pai->layout()->addWidget(painel);
}

// Keeps the cost object and the commitment inside one group box, so that AjustaClassificacao can
// show or hide them together and measure the height they take. LabelEmpenho is a member because
// FormShow changes its caption with the chart of accounts in use.
void TF_Detalhe_Solicitacao_Compra2_Novo::CriaClassificacao(QWidget *pai)
{
    GroupBox1 = new QGroupBox(QStringLiteral("Classificação Consumo"), pai);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *g = new QGridLayout(GroupBox1);
    const auto edit = [&](const char *nome, const char *campo) {
        auto *e = new DBEdit(GroupBox1);
        e->setObjectName(QString::fromLatin1(nome));
        e->SetDataSource(DS_Solicitacao);
        e->SetDataField(QString::fromLatin1(campo));
        return e;
    };
    DBEdit12 = edit("DBEdit12", "CODIGO_OBJETO_CUSTO_ORCAMENTO");
    SpeedButton4 = Botao("SpeedButton4", QStringLiteral("..."), GroupBox1);
    lblObjetoCusto = Rotulo("lblObjetoCusto", QString(), GroupBox1);
    DBEdit14 = edit("DBEdit14", "CODIGO_EMPENHO");
    SpeedButton5 = Botao("SpeedButton5", QStringLiteral("..."), GroupBox1);
    lblEmpenho = Rotulo("lblEmpenho", QString(), GroupBox1);
    LabelEmpenho = Rotulo("LabelEmpenho", QStringLiteral("Empenho"), GroupBox1);
    g->addWidget(Rotulo("LabelObjetoCusto", QStringLiteral("Objeto Custo"), GroupBox1), 0, 0);
    g->addWidget(DBEdit12, 0, 1);
    g->addWidget(SpeedButton4, 0, 2);
    g->addWidget(lblObjetoCusto, 0, 3);
    g->addWidget(LabelEmpenho, 1, 0);
    g->addWidget(DBEdit14, 1, 1);
    g->addWidget(SpeedButton5, 1, 2);
    g->addWidget(lblEmpenho, 1, 3);
    g->setColumnStretch(3, 1);
    pai->layout()->addWidget(GroupBox1);
}

// Builds the three boxes of figures about the material. They are plain labels, not bound to a
// field, so they keep "0.00" until code writes a text to them.
void TF_Detalhe_Solicitacao_Compra2_Novo::CriaFiguras(QWidget *pai)
{
    auto *painel = new QWidget(pai);
    auto *h = new QHBoxLayout(painel);
    // Each entry pairs a caption with the address of the member that is to receive its value
    // label, so the member pointers are valid only after the grupo call that names them.
    const auto grupo = [&](const char *nome, const QString &titulo,
                           std::initializer_list<std::pair<QString, QLabel **>> figuras) {
        auto *caixa = new QGroupBox(titulo, painel);
        caixa->setObjectName(QString::fromLatin1(nome));
        auto *g = new QGridLayout(caixa);
        int linha = 0;
        for (const auto &[texto, rotulo] : figuras) {
            g->addWidget(new QLabel(texto, caixa), linha, 0);
            *rotulo = new QLabel(QStringLiteral("0.00"), caixa);
            (*rotulo)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The row advances here and not at the caption, which keeps caption and value side by
            // side.
            g->addWidget(*rotulo, linha++, 1);
        }
        h->addWidget(caixa);
        return caixa;
    };
    GroupBoxEstoque = grupo("GroupBoxEstoque", QStringLiteral("Estoque"),
                            {{QStringLiteral("Atual"), &lblEstoqueAtual},
                             {QStringLiteral("Mínimo"), &lblEstoqueMinimo},
                             {QStringLiteral("Máximo"), &lblEstoqueMaximo}});
    GroupBoxConsumo = grupo("GroupBoxConsumo", QStringLiteral("Consumo"),
                            {{QStringLiteral("Mês atual"), &lblConsumoMesAtual},
                             {QStringLiteral("Mês anterior"), &lblConsumoMesAnterior},
                             {QStringLiteral("Consumo Médio"), &lblConsumoMedio}});
    GroupBoxPendencias =
        grupo("GroupBoxPendencias", QString(),
              {{QStringLiteral("Solicitações Pendentes"), &lblSolicitacoesPendentes},
               {QStringLiteral("Ordens Pendentes"), &lblOrdensPendentes},
               {QStringLiteral("Preço da última compra"), &lblUltimaCompra}});
    // The object names are given afterwards because grupo receives only the address of each
    // pointer, not the member's name.
    lblEstoqueAtual->setObjectName(QStringLiteral("lblEstoqueAtual"));
    lblEstoqueMinimo->setObjectName(QStringLiteral("lblEstoqueMinimo"));
    lblEstoqueMaximo->setObjectName(QStringLiteral("lblEstoqueMaximo"));
    lblConsumoMesAtual->setObjectName(QStringLiteral("lblConsumoMesAtual"));
    lblConsumoMesAnterior->setObjectName(QStringLiteral("lblConsumoMesAnterior"));
    lblConsumoMedio->setObjectName(QStringLiteral("lblConsumoMedio"));
    lblSolicitacoesPendentes->setObjectName(QStringLiteral("lblSolicitacoesPendentes"));
    lblOrdensPendentes->setObjectName(QStringLiteral("lblOrdensPendentes"));
    lblUltimaCompra->setObjectName(QStringLiteral("lblUltimaCompra"));
    B_SolicitacoesPendentes =
        Botao("B_SolicitacoesPendentes", QStringLiteral("Solicitações Pendentes"),
              GroupBoxPendencias);
    // Starts hidden; its place in the grid is row 0, column 2, next to the pending requests
    // figure.
    B_SolicitacoesPendentes->setVisible(false);
    // The cast holds because grupo always gives its box a QGridLayout; changing the layout there
    // would break this line.
    static_cast<QGridLayout *>(GroupBoxPendencias->layout())
        ->addWidget(B_SolicitacoesPendentes, 0, 2);
    pai->layout()->addWidget(painel);
}

// Creates the queries on the library session without opening them; they are opened where their
// parameters are known, as ValidaAplicacaoDireta does with Q_Pesquisa_Material.
void TF_Detalhe_Solicitacao_Compra2_Novo::CriaDatasets()
{
    const QString sessao = QString::fromLatin1(NomeSessaoBiblioteca);
    const auto query = [&](const char *nome, const char *sql) {
        auto *q = new Query(this);
        q->setObjectName(QString::fromLatin1(nome));
        q->SetDatabaseName(sessao);
        q->SQL.SetText(QString::fromUtf8(sql));
        return q;
    };
    Q_ContaContabil = query("Q_ContaContabil", SqlContaContabil);
    Q_Pesquisa_Material = query("Q_Pesquisa_Material", SqlPesquisaMaterialDados);
    q_validacao = query("q_validacao", SqlValidacaoMaterial);
    Q_DadosEstoque = query("Q_DadosEstoque", SqlDadosEstoque);
    Q_Anexos = query("Q_Anexos", SqlAnexos);
    // Changes to attachments are cached and sent through UpdateAnexos, which has a statement for
    // altering and one for deleting a row. The AfterPost handler set in LigaEventos applies the
    // cache, so a posted row does not wait for the request itself to be saved.
    Q_Anexos->SetCachedUpdates(true);
    Q_Anexos->UpdateOptions.KeyFields = QStringLiteral("ID_SOLICITACAO_COMPRA_ANEXOS");
    UpdateAnexos = new UpdateSQL(Q_Anexos);
    UpdateAnexos->setObjectName(QStringLiteral("UpdateAnexos"));
    UpdateAnexos->ModifySQL.SetText(QString::fromUtf8(SqlAlteraAnexo));
    UpdateAnexos->DeleteSQL.SetText(QString::fromUtf8(SqlExcluiAnexo));
    Q_Anexos->SetUpdateObject(UpdateAnexos);
    DS_Anexos = new DataSource(this);
    DS_Anexos->setObjectName(QStringLiteral("DS_Anexos"));
    DS_Anexos->SetDataSet(Q_Anexos);
}

// Builds the attachments tab. Buttons, context menu and shortcuts lead to the same three actions;
// the buttons hold the enabled state, so disabling a button also stops its menu entry and
// shortcut.
void TF_Detalhe_Solicitacao_Compra2_Novo::CriaAnexos()
{
    auto *caixa = new QVBoxLayout(TabAnexos);
    auto *botoes = new QHBoxLayout();
    B_AdicionaAnexo = Botao("B_AdicionaAnexo", QStringLiteral("+"), TabAnexos);
    B_AdicionaAnexo->setToolTip(QStringLiteral("Adiciona Anexo"));
    B_ExcluiAnexo = Botao("B_ExcluiAnexo", QStringLiteral("-"), TabAnexos);
    B_ExcluiAnexo->setToolTip(QStringLiteral("Exclui Anexo"));
    B_VisualizaAnexo = Botao("B_VisualizaAnexo", QStringLiteral("Ver"), TabAnexos);
    B_VisualizaAnexo->setToolTip(QStringLiteral("Visualizar Anexo"));
    for (QToolButton *b : {B_AdicionaAnexo, B_ExcluiAnexo, B_VisualizaAnexo})
        botoes->addWidget(b);
    botoes->addStretch();
    caixa->addLayout(botoes);

    DBGridAnexos = new DBGrid(TabAnexos);
    DBGridAnexos->setObjectName(QStringLiteral("DBGridAnexos"));
    DBGridAnexos->SetDataSource(DS_Anexos);
    // The description and the supplier tick are the columns left editable; file name, user and
    // date are read-only.
    DBGridAnexos->AddColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("Descrição"), 220);
    DBGridAnexos->AddColumn(QStringLiteral("NOME_ARQUIVO"), QStringLiteral("Nome Arquivo"), 200)
        .SetReadOnly(true);
    // The tick stores 1 or 0 in ENVIAR_FORNECEDOR.
    DBGridAnexos
        ->AddColumn(QStringLiteral("ENVIAR_FORNECEDOR"), QStringLiteral("Envia p/ Fornecedor"), 110)
        .SetCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    DBGridAnexos->AddColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 100)
        .SetReadOnly(true);
    DBGridAnexos->AddColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80).SetReadOnly(true);
    caixa->addWidget(DBGridAnexos);

    PopupMenuAnexos = new QMenu(this);
    PopupMenuAnexos->setObjectName(QStringLiteral("PopupMenuAnexos"));
    Adiciona2 = PopupMenuAnexos->addAction(QStringLiteral("&Adiciona"));
    Adiciona2->setObjectName(QStringLiteral("Adiciona2"));
    Adiciona2->setShortcut(QKeySequence(Qt::Key_Insert));
    Exclui2 = PopupMenuAnexos->addAction(QStringLiteral("&Exclui"));
    Exclui2->setObjectName(QStringLiteral("Exclui2"));
    Exclui2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    VisualizaAnexo1 = PopupMenuAnexos->addAction(QStringLiteral("Visualiza Anexo"));
    VisualizaAnexo1->setObjectName(QStringLiteral("VisualizaAnexo1"));
    for (QAction *a : {Adiciona2, Exclui2, VisualizaAnexo1}) {
        // Limits Insert and Ctrl+Delete to the time the focus is in the grid. With Qt's default
        // window-wide context, pressing Insert in an edit of the other tab could start adding an
        // attachment.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // A shortcut works only through a widget that owns the action, so being in the popup menu
        // is not enough for it to act while the menu is closed.
        DBGridAnexos->View()->addAction(a);
    }
    // Makes the view emit customContextMenuRequested instead of handling the right click itself;
    // the connection below depends on it.
    DBGridAnexos->View()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridAnexos->View(), &QWidget::customContextMenuRequested, PopupMenuAnexos,
            [this](const QPoint &pos) {
                // For a scrolling view the signal's position is relative to the viewport, not to
                // the outer widget. Mapping from the view itself would shift the menu by the
                // headers and frame.
                PopupMenuAnexos->popup(DBGridAnexos->View()->viewport()->mapToGlobal(pos));
            });
    // The menu does what the buttons do, only while they are enabled.
    connect(Adiciona2, &QAction::triggered, B_AdicionaAnexo, [this] { B_AdicionaAnexo->click(); });
    connect(Exclui2, &QAction::triggered, B_ExcluiAnexo, [this] { B_ExcluiAnexo->click(); });
    connect(VisualizaAnexo1, &QAction::triggered, B_VisualizaAnexo,
            [this] { B_VisualizaAnexo->click(); });
}

// Connects the controls to the handlers. For each code the search key in the edit and the "..."
// button call the same method, so the two ways of searching cannot drift apart.
void TF_Detalhe_Solicitacao_Compra2_Novo::LigaEventos()
{
    using F = TF_Detalhe_Solicitacao_Compra2_Novo;
    DBEdit1->OnExit = [this](QObject *) { DBEdit1Exit(); };
    DBEdit2->OnExit = [this](QObject *) { DBEdit2Exit(); };
    DBEdit11->OnExit = [this](QObject *) { DBEdit11Exit(); };
    DBEdit12->OnExit = [this](QObject *) { DBEdit12Exit(); };
    DBEdit13->OnExit = [this](QObject *) { DBEdit13Exit(); };
    DBEdit14->OnExit = [this](QObject *) { DBEdit14Exit(); };
    edtOrdemServico->OnExit = [this](QObject *) { edtOrdemServicoExit(); };
    OnSearchKey(DBEdit1, [this] { b_EmpresaClick(); });
    OnSearchKey(DBEdit2, [this] { SpeedButton6Click(); });
    OnSearchKey(DBEdit13, [this] { B_AlmoxarifadoClick(); });
    OnSearchKey(DBEdit11, [this] { b_usuarioClick(); });
    OnSearchKey(DBEdit12, [this] { SpeedButton4Click(); });
    OnSearchKey(DBEdit14, [this] { SpeedButton5Click(); });
    OnSearchKey(edtOrdemServico, [this] { btnOrdemServicoClick(); });
    Connect(b_Empresa, &QToolButton::clicked, this, &F::b_EmpresaClick);
    Connect(SpeedButton6, &QToolButton::clicked, this, &F::SpeedButton6Click);
    Connect(B_Almoxarifado, &QToolButton::clicked, this, &F::B_AlmoxarifadoClick);
    Connect(b_usuario, &QToolButton::clicked, this, &F::b_usuarioClick);
    Connect(SpeedButton4, &QToolButton::clicked, this, &F::SpeedButton4Click);
    Connect(SpeedButton5, &QToolButton::clicked, this, &F::SpeedButton5Click);
    Connect(btnOrdemServico, &QToolButton::clicked, this, &F::btnOrdemServicoClick);
    Connect(B_SolicitacoesPendentes, &QToolButton::clicked, this, &F::B_SolicitacoesPendentesClick);
    Connect(B_AdicionaAnexo, &QToolButton::clicked, this, &F::B_AdicionaAnexoClick);
    Connect(B_ExcluiAnexo, &QToolButton::clicked, this, &F::B_ExcluiAnexoClick);
    Connect(B_VisualizaAnexo, &QToolButton::clicked, this, &F::B_VisualizaAnexoClick);
    AdrockDBRadioGroup1->OnClick = [this](QObject *) { AdrockDBRadioGroup1Click(); };
    // Writes an attachment row as soon as it is posted.
    Q_Anexos->AfterPost = [this](Dataset &) {
        try {
            Q_Anexos->ApplyUpdates(0);
        } catch (...) {
            // After a failed write the row goes back to edit state, so the user can correct it or
            // cancel. Edit is called only from browse state and on a row that exists; the
            // exception then continues, so the failure is still reported.
            if (Q_Anexos->State() == dsBrowse && !Q_Anexos->IsEmpty())
                Q_Anexos->Edit();
            throw;
        }
        // Reached only when ApplyUpdates did not throw, so changes that failed to be written stay
        // in the cache.
        Q_Anexos->CommitUpdates();
    };
}

// Shorthand for a field of the request. It needs MainTable to be set, so code that may run without
// a table tests Editando() or MainTable first, as HabilitaDados does.
Field *TF_Detalhe_Solicitacao_Compra2_Novo::Campo(const char *Nome) const
{
    return MainTable->FieldByName(QString::fromLatin1(Nome));
}

// True while the row is being inserted or changed, and false when there is no table at all, which
// lets callers use it as a guard before Campo.
bool TF_Detalhe_Solicitacao_Compra2_Novo::Editando() const
{
    return MainTable && (MainTable->State() == dsInsert || MainTable->State() == dsEdit);
}

// Asks whether the box itself was hidden, not whether it is on screen. isVisible() would answer
// false while the attachments tab is in front, and ContaESolicitanteInformados would then skip the
// required commitment.
bool TF_Detalhe_Solicitacao_Compra2_Novo::ClassificacaoConsumoVisivel() const
{
    return !GroupBox1->isHidden();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::FormCreate()
{
    TF_DetailGrid2::FormCreate();
    FirstTabField = AdrockDBDateTimeEdit1;
}

// Prepares the form for the current row. The steps depend on their order: later ones narrow or
// replace what earlier ones enabled, and the last ones need the configuration values read at the
// start.
void TF_Detalhe_Solicitacao_Compra2_Novo::FormShow()
{
    // Gives the controls their data; before this line they are bound to field names without a
    // dataset.
    DS_Solicitacao->SetDataSet(MainTable);
    TF_DetailGrid2::FormShow();
    const auto config = NovaQuerySessao(QString::fromUtf8(SqlConfiguracao));
    config->Open();
    // Without a configuration row every setting counts as 0: the date is locked, replication is
    // off and the chart of accounts is not the unified one.
    const auto valor = [&](const char *coluna) {
        return config->IsEmpty() ? 0
                                 : config->FieldByName(QString::fromLatin1(coluna))->AsInteger();
    };
    const QString situacao =
        F_Solicitacao_Compra2_Novo ? F_Solicitacao_Compra2_Novo->situacao : QString();
    // Both conditions are needed: the list must have asked for a new request and the table must
    // really be inserting. Otherwise the defaults would be written over an existing row or to a
    // table that is not in insert state.
    const bool novo = situacao == QLatin1String("N") && MainTable->State() == dsInsert;

    // 1. The date is typed only where the configuration allows it.
    PageControl1->setCurrentWidget(TabGeral);
    const bool dataFixa = valor("DATA_SOLICITACAO_COMPRA") == 0;
    AdrockDBDateTimeEdit1->SetReadOnly(dataFixa);
    CorSomenteLeitura(AdrockDBDateTimeEdit1, dataFixa);
    // 2.
    AtualizaRotulos();
    // Records the material the row holds on opening, before the user can type another.
    materialDaSaida_ = Campo("CODIGO_MATERIAL")->Value();
    // 3.
    if (Editando()) {
        if (situacao == QLatin1String("N"))
            AdrockDBRadioGroup1->setFocus();
        else
            AdrockDBDateTimeEdit1->setFocus();
    } else {
        // Outside insert and edit the work order cannot be changed, whatever the type of the
        // request.
        edtOrdemServico->setEnabled(false);
        btnOrdemServico->setEnabled(false);
    }
    // 4.
    if (novo) {
        // The type can be chosen only while the request is new; on an existing one the radio group
        // is disabled here and again after HabilitaDados below.
        AdrockDBRadioGroup1->setEnabled(true);
        DefaultsNovaSolicitacao();
    } else {
        AdrockDBRadioGroup1->setEnabled(false);
    }
    // 5.
    AtualizaDadosEstoque();
    // 6.
    if (Editando()) {
        // A process number above zero means the request is already in a purchase process, so its
        // material and quantity are fixed. With 0 they stay open, with 1520 they are locked.
        const bool emProcesso = Campo("NUMERO_PROCESSO")->AsFloat() > 0;
        for (QWidget *w : {static_cast<QWidget *>(DBEdit2), static_cast<QWidget *>(DBEdit3),
                           static_cast<QWidget *>(SpeedButton6)})
            w->setEnabled(!emProcesso);
        // 7.
        if (Campo("APROVADO")->AsString() == QLatin1String("S")) {
            // An approved request has its data controls disabled as a group.
            HabilitaDados(false);
        } else {
            // This enables the whole group, including the type, the material and the quantity, so
            // the narrower locks have to be applied again after it. Moving them before this call
            // would undo them.
            HabilitaDados(true);
            AdrockDBRadioGroup1->setEnabled(novo);
            if (emProcesso) {
                DBEdit2->setEnabled(false);
                DBEdit3->setEnabled(false);
                SpeedButton6->setEnabled(false);
            }
            // Changing the commitment depends on a permission of the current user, asked of the
            // database each time the form is shown for an editable request.
            const bool conta = PermiteAlterarEmpenho();
            DBEdit14->setEnabled(conta);
            SpeedButton5->setEnabled(conta);
        }
    } else {
        const bool browse = MainTable->State() == dsBrowse;
        for (QWidget *w : {static_cast<QWidget *>(DBEdit2), static_cast<QWidget *>(DBEdit3),
                           static_cast<QWidget *>(SpeedButton6)})
            w->setEnabled(!browse);
    }
    // 8. Under data replication the company is chosen only for a new request.
    const bool replicacao = valor("UTILIZA_REPLICACAO_DADOS") == 1;
    // With replication off, the company can be chosen while inserting or editing. With it on,
    // dsInsert gives true and dsEdit gives false. The result replaces what HabilitaDados set for
    // these two controls.
    const bool empresa = Editando() && (!replicacao || MainTable->State() == dsInsert);
    DBEdit1->setEnabled(empresa);
    b_Empresa->setEnabled(empresa);
    if (replicacao && empresa)
        DBEdit1->setFocus();
    // 9.
    plano_contas_unificado = static_cast<int>(valor("PLANO_CONTAS_UNIFICADO"));
    // With the unified chart of accounts the same field, CODIGO_EMPENHO, is presented as an
    // accounting account; only the caption changes, not the column.
    LabelEmpenho->setText(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil")
                                                      : QStringLiteral("Empenho"));
    if (Editando() && plano_contas_unificado == 1)
        verifica_conta_contabil(Campo("CODIGO_EMPENHO")->Value());
    // Must follow the reading of plano_contas_unificado, which decides whether the box is shown.
    AjustaClassificacao();
    // 10.
    AbreAnexos();
}

// Turns the form into a viewer: everything is disabled first, then the few controls that stay
// useful are released one by one. PageControl1 must be among them, because in Qt a child of a
// disabled widget stays disabled too. HabilitaDados(true) lifts the read-only marks set here.
void TF_Detalhe_Solicitacao_Compra2_Novo::PreparaVisualizacao()
{
    HabilitaControles(this, false);
    B_Novo->setVisible(false);
    B_Grava->setVisible(false);
    B_Sair->setEnabled(true);
    // The memos are enabled but read-only, so a long text can still be scrolled and selected.
    DBMemo1->setEnabled(true);
    DBMemo2->setEnabled(true);
    AdrockDBRadioGroup1->setEnabled(true);
    DBMemo1->SetReadOnly(true);
    DBMemo2->SetReadOnly(true);
    AdrockDBRadioGroup1->SetReadOnly(true);
    B_Grava->setEnabled(false);
    DBCheckBox1->setEnabled(false);
    B_AdicionaAnexo->setEnabled(false);
    B_ExcluiAnexo->setEnabled(false);
    B_VisualizaAnexo->setEnabled(true);
    // The attachments can still be chosen and viewed.
    PageControl1->setEnabled(true);
    DBGridAnexos->setEnabled(true);
    DBGridAnexos->SetReadOnly(true);
    // Clears the field chosen in FormCreate, since the date edit is no longer one the user should
    // start in.
    FirstTabField = nullptr;
}

// Fills the fields a new request starts with. The row must be in insert or edit state, because the
// values are written straight to its fields.
void TF_Detalhe_Solicitacao_Compra2_Novo::DefaultsNovaSolicitacao()
{
    // Year and date come from the server's clock: the date may not be typed, and a
    // workstation's clock may be off.
    const DateTime agora = DataServidor();
    Campo("TIPO")->SetValue(Variant(1));
    // The number is drawn from the sequence only while it is null. Running the defaults again on
    // the same row therefore keeps its number and uses up no further one.
    if (Campo("NUMERO_SOLICITACAO")->IsNull())
        Campo("NUMERO_SOLICITACAO")
            ->SetValue(Variant(static_cast<long long>(
                ProximoSequencial(QStringLiteral("ORBEQ_MAT.SQ_SOLICITACAO_COMPRA")))));
    // Year and date come from the same reading of the clock, so they agree even when the request
    // is created around midnight on 31 December.
    Campo("ANO_SOLICITACAO")->SetValue(Variant(agora.Year()));
    Campo("FORMA")->SetValue(Variant(1));
    Campo("DATA")->SetValue(Variant(agora));
}

// Enables or disables the request's data controls as a group. Locks that depend on the process,
// the user or the company are not known here, so FormShow applies them after the call.
void TF_Detalhe_Solicitacao_Compra2_Novo::HabilitaDados(bool Habilita)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             DBEdit1, b_Empresa, AdrockDBDateTimeEdit1, AdrockDBRadioGroup1, DBEdit2, SpeedButton6,
             DBEdit3, DBEdit5, DBEdit13, B_Almoxarifado, DBEdit11, b_usuario,
             AdrockDBDateTimeEdit2, DBCheckBox1, DBMemo1, DBMemo2, edtOrdemServico,
             btnOrdemServico, DBEdit12, SpeedButton4, DBEdit14, SpeedButton5, B_AdicionaAnexo,
             B_ExcluiAnexo})
        w->setEnabled(Habilita);
    // Disabling leaves the read-only marks as they are; only enabling has to clear them. The
    // request date is not among the controls made editable below, so a date locked by the
    // configuration stays read-only.
    if (!Habilita)
        return;
    // What the read-only view made read-only becomes editable again.
    for (DBEdit *e : {DBEdit1, DBEdit2, DBEdit3, DBEdit5, DBEdit13, DBEdit11, edtOrdemServico,
                      DBEdit12, DBEdit14})
        e->SetReadOnly(false);
    DBMemo1->SetReadOnly(false);
    DBMemo2->SetReadOnly(false);
    AdrockDBRadioGroup1->SetReadOnly(false);
    AdrockDBDateTimeEdit2->SetReadOnly(false);
    DBGridAnexos->SetReadOnly(false);
    DBCheckBox1->SetReadOnly(false);
    // The work order belongs to direct application only.
    const bool direta = MainTable && MainTable->Active() && Campo("TIPO")->AsInteger() == 2;
    // Replaces the general setting made above for these two: with TIPO 1, or with no open table,
    // they end up disabled even when everything else is enabled.
    edtOrdemServico->setEnabled(direta);
    btnOrdemServico->setEnabled(direta);
}

// Refreshes the descriptions beside the codes from the codes now in the row. Each one costs a
// lookup in the database, except where the code is null and the label is simply emptied.
void TF_Detalhe_Solicitacao_Compra2_Novo::AtualizaRotulos()
{
    const auto busca = [&](const char *tabela, const char *coluna, const char *chave,
                           const char *campo) {
        const Variant codigo = Campo(campo)->Value();
        if (codigo.IsNull())
            return QString();
        return BuscaValor(QString::fromLatin1(tabela), QString::fromLatin1(coluna),
                          QString::fromLatin1(chave), QString(), codigo)
            .AsString();
    };
    // The company needs a code above zero and not only one that is not null, so a 0 shows no name
    // instead of starting a lookup.
    lblEmpresa->setText(Campo("CODIGO_EMPRESA")->AsFloat() > 0
                            ? busca("ORBEQ_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA",
                                    "CODIGO_EMPRESA")
                            : QString());
    lblObjetoCusto->setText(busca("ORBEQ_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO",
                                  "CODIGO_OBJETO_CUSTO_ORCAMENTO"));
    lblEmpenho->setText(
        busca("ORBEQ_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "CODIGO_EMPENHO"));
    lblSolicitante->setText(
        busca("ORBEQ_RH.FUNCIONARIO", "NOME", "CODIGO_FUNCIONARIO", "CODIGO_FUNCIONARIO"));
    txtOrdemServico->setText(busca("ORBEQ_MAN.ORDEM_SERVICO", "DESCRICAO",
                                   "SEQUENCIAL_ORDEM_SERVICO", "SEQUENCIAL_ORDEM_SERVICO"));
    lblAlmoxarifado->setText(busca("ORBEQ_MAT.V_ALMOXARIFADO", "NOME", "CODIGO_ALMOXARIFADO",
                                   "CODIGO_ALMOXARIFADO"));
}

// Empties the descriptions only; the codes in the row are untouched. Used when the row they
// describe has been replaced or the form closes.
void TF_Detalhe_Solicitacao_Compra2_Novo::LimpaRotulos()
{
    for (QLabel *l : {lblEmpresa, lblObjetoCusto, lblEmpenho, lblSolicitante, txtOrdemServico,
                      lblAlmoxarifado})
        l->clear();
}

// Shows or hides the consumption box and fits the window to it. Call it whenever TIPO or
// plano_contas_unificado changes.
void TF_Detalhe_Solicitacao_Compra2_Novo::AjustaClassificacao()
{
    // Without the unified chart of accounts the box is always shown. With it, only a direct
    // application (TIPO 2) shows it; a stock request does not, and then the commitment is not
    // required on saving either.
    const bool visivel = plano_contas_unificado != 1 ||
                         (MainTable && MainTable->Active() && Campo("TIPO")->AsInteger() == 2);
    GroupBox1->setVisible(visivel);
    // The group's height as laid out, whether it has been shown yet or not.
    const int grupo = GroupBox1->sizeHint().height();
    // The height is worked out from the constant and not from the present height, so repeated
    // calls do not shrink the window further. If the box measured 90, hiding it would give 660 -
    // 90 = 570, and showing it 660 again.
    RedimensionaJanela(this, QSize(width(), visivel ? AlturaFormulario : AlturaFormulario - grupo));
}

// Reacts to a change of the request's type by adjusting the work order fields and the consumption
// box.
void TF_Detalhe_Solicitacao_Compra2_Novo::AdrockDBRadioGroup1Click()
{
    // Comes first because it may turn the type back to 2; the test below must read the type that
    // finally holds, not the one clicked.
    ValidaAplicacaoDireta();
    if (Campo("TIPO")->AsInteger() == 1) {
        edtOrdemServico->setEnabled(false);
        btnOrdemServico->setEnabled(false);
        // A stock request has no work order, so number and description are cleared in the row.
        // Only disabling the edit would leave the old order to be saved with the request.
        Campo("SEQUENCIAL_ORDEM_SERVICO")->Clear();
        Campo("DESCRICAO_ORDEM_SERVICO")->Clear();
        txtOrdemServico->clear();
    } else {
        edtOrdemServico->setEnabled(true);
        btnOrdemServico->setEnabled(true);
    }
    AjustaClassificacao();
}

// Forces direct application when the material demands it. It acts only on a row being edited, with
// a material, whose type is still stock; after the switch to 2 a further call returns at once, so
// the warning is not repeated.
void TF_Detalhe_Solicitacao_Compra2_Novo::ValidaAplicacaoDireta()
{
    if (!Editando() || Campo("CODIGO_MATERIAL")->IsNull() || Campo("TIPO")->AsInteger() != 1)
        return;
    // Closed before the parameter changes, so that the opening below reads the row of the present
    // material and not of the one checked before.
    Q_Pesquisa_Material->Close();
    Q_Pesquisa_Material->ParamByName(QStringLiteral("CODIGO_MATERIAL"))
        .SetValue(Campo("CODIGO_MATERIAL")->Value());
    Q_Pesquisa_Material->Open();
    if (Q_Pesquisa_Material->IsEmpty())
        return;
    const bool servico =
        Q_Pesquisa_Material->FieldByName(QStringLiteral("TIPO_MATERIAL"))->AsString() ==
        QLatin1String("S");
    // A service (TIPO_MATERIAL "S") may stay as stock even when marked for direct application. A
    // material that is not a service, with APLICACAO_DIRETA 1, goes on to have its type changed
    // from 1 to 2.
    if (servico ||
        Q_Pesquisa_Material->FieldByName(QStringLiteral("APLICACAO_DIRETA"))->AsInteger() != 1)
        return;
    Campo("TIPO")->SetValue(Variant(2));
    AdrockDBRadioGroup1->setFocus();
    Dialogs().Warning(QStringLiteral("Para o material informado, o tipo de Aplicação deve ser Direta."));
}

// No row for the user counts as no permission; only ALTERAR equal to 1 allows the change.
bool TF_Detalhe_Solicitacao_Compra2_Novo::PermiteAlterarEmpenho()
{
    const auto q = NovaQuerySessao(QString::fromUtf8(SqlAlterarEmpenho));
    q->ParamByName(QStringLiteral("USUARIO")).SetValue(Variant(UsuarioAtual()));
    q->Open();
    return !q->IsEmpty() && q->FieldByName(QStringLiteral("ALTERAR"))->AsInteger() == 1;
}

// ---- saving, a new request, closing

void TF_Detalhe_Solicitacao_Compra2_Novo::ExecutaSaidas()
{
    // Exit handling is run explicitly so that the checks made next by B_GravaClick and B_NovoClick
    // read the row after the handlers have acted, wherever the focus was.
    ExecutaOnExit();
    // One of the two handlers is run in any case: the commitment's when something is typed there,
    // otherwise the material's. A text of blanks only is trimmed to empty and so counts as nothing
    // typed.
    if (!DBEdit14->text().trimmed().isEmpty())
        DBEdit14Exit();
    else
        DBEdit2Exit();
}

// Checks what both saving and starting another request require. It stops at the first missing
// value, shows its message and moves the focus, so the user sees one message at a time.
bool TF_Detalhe_Solicitacao_Compra2_Novo::ContaESolicitanteInformados()
{
    // The commitment is required only while its box is shown; a request whose box
    // AjustaClassificacao has hidden passes without it.
    if (ClassificacaoConsumoVisivel() && Campo("CODIGO_EMPENHO")->IsNull()) {
        Dialogs().Error(QStringLiteral("É necessário informar o Empenho !"));
        DBEdit12->setFocus();
        return false;
    }
    if (Campo("CODIGO_FUNCIONARIO")->IsNull()) {
        Dialogs().Error(QStringLiteral("Precisa digitar Solicitante !"));
        DBEdit11->setFocus();
        return false;
    }
    return true;
}

// Validates and saves. The delivery date is tested for null before the comparison that uses it,
// and each failed check returns with the row still unsaved and being edited.
void TF_Detalhe_Solicitacao_Compra2_Novo::B_GravaClick()
{
    ExecutaSaidas();
    if (Campo("PREVISAO_ENTREGA")->IsNull()) {
        Dialogs().Error(QStringLiteral(
            "Atenção! A Previsão de Entrega deve ser preenchida. Por favor, verifique!"));
        return;
    }
    // Only the days are compared, because DATA is filled with the time of day as well. A request
    // of 10 May 15:30 with delivery on 10 May 00:00 is accepted; compared with their times it
    // would be refused.
    const DateTime data = Campo("DATA")->AsDateTime().DatePart();
    const DateTime previsao = Campo("PREVISAO_ENTREGA")->AsDateTime().DatePart();
    if (data.Value() > previsao.Value()) {
        Dialogs().Warning(QStringLiteral("A data de solicitação (%1)\rnão pode ser maior do que a"
                                         "\rdata prevista para entrega (%2).")
                              .arg(FormatDateTime(QStringLiteral("dd/mm/yyyy"), data),
                                   FormatDateTime(QStringLiteral("dd/mm/yyyy"), previsao)));
        return;
    }
    if (!ContaESolicitanteInformados())
        return;
    // Changed only after all checks have passed, so a refused save of a new request leaves the
    // list form in mode "N".
    F_Solicitacao_Compra2_Novo->situacao = QStringLiteral("A");
    TF_DetailGrid2::B_GravaClick();
}

// Compares the stored row with the one that was read before handing over to the base class. The
// stored row is looked for by the old values of year and number, which still identify it if the
// key fields were changed in the form. There is one message for a row altered meanwhile and
// another for a row deleted.
void TF_Detalhe_Solicitacao_Compra2_Novo::Grava()
{
    // The list's modify statement writes the whole row: a column another user saved meanwhile
    // would be lost.
    if (MainTable && EscreveLinhaLida(*MainTable))
        ExigeLinhaInalterada(
            SqlSolicitacaoGravada,
            {{"ANO_SOLICITACAO", Campo("ANO_SOLICITACAO")->OldValue()},
             {"NUMERO_SOLICITACAO", Campo("NUMERO_SOLICITACAO")->OldValue()}},
            *MainTable,
            {QStringLiteral(
                 "ATENÇÃO! Esta Solicitação de Compra foi alterada por outro usuário! Por "
                 "favor, saia e entre novamente nesta Solicitação de Compra para "
                 "Atualizar sua tela!"),
             QStringLiteral(
                 "ATENÇÃO! Esta Solicitação de Compra foi excluída por outro usuário. Por "
                 "favor verifique.")},
            {QStringLiteral("DATA"), QStringLiteral("PREVISAO_ENTREGA")});
    TF_DetailGrid2::Grava();
}

// Saves the current request and opens a new one, carrying the delivery date over so that several
// requests for the same date can be entered in a row.
void TF_Detalhe_Solicitacao_Compra2_Novo::B_NovoClick()
{
    // A row that is only being viewed has nothing to check, so the new request is started
    // directly.
    if (Editando()) {
        ExecutaSaidas();
        if (!ContaESolicitanteInformados())
            return;
    }
    F_Solicitacao_Compra2_Novo->situacao = QStringLiteral("N");
    // Read before Grava and Novo, since afterwards the fields belong to the new row. With no
    // current row it stays null, and the new request starts without a delivery date.
    const Variant previsao = MainTable->Active() && !MainTable->IsEmpty()
                                 ? Campo("PREVISAO_ENTREGA")->Value()
                                 : Variant();
    Grava();
    Novo();
    Campo("PREVISAO_ENTREGA")->SetValue(previsao);
    // The descriptions still belong to the previous request and are not bound to the row, so they
    // have to be emptied by hand.
    LimpaRotulos();
    B_Grava->setEnabled(true);
    // Lifts the locks the previous request may have left, for instance when it was approved or
    // already in a process.
    HabilitaDados(true);
    DBEdit11Exit();
    DefaultsNovaSolicitacao();
    ExecutaShow();
}

// Runs the base class first, because it may refuse the closing. The cleaning up happens only once
// the form is really going to close.
void TF_Detalhe_Solicitacao_Compra2_Novo::FormClose(CloseAction &Action)
{
    TF_DetailGrid2::FormClose(Action);
    // On a refused closing the form stays open with its row, so labels, locks and the files opened
    // for viewing must remain as they are.
    if (Action == CloseAction::caNone)
        return;
    // Comes after the refusal test and before the controls are reset, so that an attachment still
    // being edited is dealt with while its state is intact.
    GravaAnexoPendente();
    LimpaRotulos();
    // From here the controls are released again, so that the locks of this request do not carry
    // over if the form is shown for another one.
    AdrockDBRadioGroup1->setEnabled(true);
    SpeedButton6->setEnabled(true);
    HabilitaDados(true);
    // The files written for viewing go with the form's closing.
    pastaAnexos_.reset();
}
