/*
 * Runs the detail screen of one purchase process: a materials grid on the left and, beside it, one
 * panel (a slot) for each quotation participant, all of whose grids read the same materials query
 * through columns suffixed with the slot number. Showing the form binds the header to the list's
 * current process, creates missing slots, opens the materials, then the participants, and finally
 * derives the state (quoting, winner determined, closed) from the database. Slots start as a shell
 * with datasets and get their controls when they are needed, so code that touches a slot's
 * controls first tests Completo. The button captions hold the state the screen shows; actions
 * compare it with the database before they write, because another user may have moved the process
 * on. Read-only mode is applied again after steps that enable controls.
 */
#include "purchasing/processo/tf_cotacao_compra_detalhe.h"

#include "core/bases/barra_ferramentas.h"
#include "core/dialogs/tf_pesquisa_global2.h"
#include "core/reports/tf_loading.h"
#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/shared_rows_query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/application.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_control.h"
#include "platform/ui/db_date_edit.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/db_radio_group.h"
#include "platform/ui/db_text.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/search_key.h"
#include "platform/ui/tcolor.h"
#include "purchasing/comum/pasta_anexos.h"
#include "purchasing/comum/transacao_sessao.h"
#include "purchasing/convite/convite_cotacao.h"
#include "purchasing/fechamento/tf_cotacao_compra_detalhe_fechamento_tela.h"
#include "purchasing/processo/leitura_participantes.h"
#include "purchasing/processo/query_material_cotacao.h"
#include "purchasing/processo/sql_cotacao_compra_detalhe.h"
#include "purchasing/processo/sql_material_cotacao.h"
#include "purchasing/processo/tf_cotacao_compra.h"
#include "purchasing/processo/tf_cotacao_compra_observacao.h"
#include "purchasing/solicitacao/tf_cotacao_compra_detalhe_solicitacao.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vex::platform;

// Cleared by the destructor, but only while it still points to the instance being destroyed.
TF_CotacaoCompraDetalhe *F_CotacaoCompraDetalhe = nullptr;

namespace {

// Stands in when ExibeCarregando is called without a message.
const QString MensagemCarregando = QStringLiteral("Carregando dados. Por favor aguarde...");
// These captions are more than labels: EstadoAtual, VerificaEstadoVencedor,
// VerificaEstadoFechamento and b_vencedorClick compare the buttons' texts with them to learn which
// state the screen shows. A button given any other text makes those comparisons answer
// differently, so captions are changed through AplicaEstado.
const QString ObterVencedor = QStringLiteral("&Obter Vencedor");
const QString LimparVencedor = QStringLiteral("Limpar Venced&or");
const QString FecharCompra = QStringLiteral("&Fechar Compra");
const QString ReabrirCompra = QStringLiteral("&Reabrir Compra");
const QString RotuloEncerrar = QStringLiteral("Encerrar Cotação");
const QString DesfazerEncerramento = QStringLiteral("Desfazer Encerramento Cotação");

// The messages from here on mostly report a screen that has fallen behind the database. They ask
// the user to leave and come back because the state is worked out from the database when the form
// is shown, not by the refresh button.
const QString MensagemCancelamentoFeito = QStringLiteral(
    "O processo de cancelamento da Apuração do Vencedor já foi feito por outro usuário! Por "
    "favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! ");
const QString MensagemVencedorApurado = QStringLiteral(
    "O Vencedor já foi apurado por outro usuário! Por favor, saia e entre novamente neste "
    "Processo de Compra para Atualizar sua tela! ");
const QString MensagemSemVencedor = QStringLiteral(
    "Não é possível Fechar a Compra sem antes Apurar o Vencedor! Por favor, saia e entre "
    "novamente neste Processo de Compra para Atualizar sua tela! ");
const QString MensagemReaberta = QStringLiteral(
    "Esta Compra já foi reaberta por outro usuário! Por favor, saia e entre novamente neste "
    "Processo de Compra para Atualizar sua tela! ");
const QString MensagemFechada = QStringLiteral(
    "Esta Compra já foi fechada por outro usuário! Por favor, saia e entre novamente neste "
    "Processo de Compra para Atualizar sua tela! ");
const QString MensagemJaEncerrada = QStringLiteral(
    "Cotação já encerrada por Outro Usuário! Por favor, saia e entre novamente neste Processo "
    "de Compra para Atualizar a sua tela! ");
const QString MensagemJaDesfeita = QStringLiteral(
    "Cotação já Desfeita por Outro Usuário! Por favor, saia e entre novamente neste Processo "
    "de Compra para Atualizar a sua tela! ");
const QString MensagemCotacaoEncerrada =
    QStringLiteral("Não é possível alterar os dados, a cotação está encerrada!");

// Keys of the session's IN-list rows that carry the detach picker's process and material.
constexpr int ChaveAnoProcesso = 71311;
constexpr int ChaveNumeroProcesso = 71312;
constexpr int ChaveMaterial = 71313;

// The ten price columns of a participant that are writable while it is open.
const char *const CamposEditaveis[] = {
    "QUANTIDADE_COMPRA", "UNIDADE_COMPRA", "VALOR_UNITARIO", "VALOR_IMPOSTO",
    "PERCENTUAL_ICMS",   "TIPO_IMPOSTO",   "MARCA",          "PRAZO_ENTREGA",
    "VALOR_ACRESCIMO",   "VALOR_DESCONTO", "VALOR_ICMS_ST",
};

// Name of a slot's own column or component: Campo("ENCERRADA", 3) gives "ENCERRADA_3".
// SufixoNomeComponente goes the other way, so the underscore and the plain number have to stay in
// step in both.
QString Campo(const char *nome, int n)
{
    return QString::fromLatin1(nome) + u'_' + QString::number(n);
}

// The form becomes the parent and frees the query with itself. The object name matters, since
// BuscaComponenteFornecedor and the slot code find components by it.
Query *NovaQuery(QObject *form, const char *nome, const char *sql)
{
    auto *q = new Query(form);
    q->setObjectName(QString::fromLatin1(nome));
    q->SetDatabaseName(QString::fromLatin1(NomeSessaoBiblioteca));
    q->SQL.SetText(QString::fromUtf8(sql));
    return q;
}

DataSource *NovaFonte(QObject *form, const char *nome, Dataset *dataset)
{
    auto *ds = new DataSource(form);
    ds->setObjectName(QString::fromLatin1(nome));
    ds->SetDataSet(dataset);
    return ds;
}

// Both Base and Window are set because entry fields paint their background with one and plain
// widgets with the other. The automatic fill is switched on before the early return, so it also
// holds for a control whose palette already has the colour.
void Colore(QWidget *w, const QColor &cor)
{
    w->setAutoFillBackground(true);
    // A control already in the colour keeps its palette: a new one is handed down to its children.
    if (w->palette().color(QPalette::Base) == cor && w->palette().color(QPalette::Window) == cor)
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
}

// The state pictures of a slot: a dot in the state's colour, shaded by the slot's parity.
QPixmap Figura(const QColor &cor)
{
    QPixmap figura(16, 16);
    // A new pixmap has undefined contents, so it is cleared before anything is painted. The 12
    // pixel circle placed at 2,2 then leaves a transparent margin of 2 pixels on each side of the
    // 16 pixel picture.
    figura.fill(Qt::transparent);
    QPainter pintor(&figura);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setBrush(cor);
    pintor.setPen(Qt::NoPen);
    pintor.drawEllipse(2, 2, 12, 12);
    return figura;
}

// Edit and insert are the two states in which fields accept values. Callers ask this before
// writing a field, before Cancel, and to tell a user's change from a mere display refresh.
bool EmEdicao(const Dataset *d)
{
    return d->State() == dsEdit || d->State() == dsInsert;
}

} // namespace

TF_CotacaoCompraDetalhe::TF_CotacaoCompraDetalhe(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Compra de Suprimentos"));
    resize(1200, 760);
    // The order of these steps counts. The datasets come first because the grids are bound to
    // DS_Material as they are built, and the header comes before the materials column, which
    // connects the header's two buttons to the participants' scroll bar.
    CriaDatasets();
    CriaBarra();
    CriaCabecalho();
    CriaColunaMateriais();
    LigaGrades();
    // The focus in a slot builds the next one shown, so that the tab key goes on to it.
    Connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
        // Climbs from the newly focused widget towards this form until a panel carries the slot
        // number that LigaSlot gave it. A widget without the property reads as 0 and the climb
        // goes on; when the application loses focus the widget is null and nothing happens.
        for (QWidget *w = agora; w && w != this; w = w->parentWidget()) {
            const int n = w->property("SlotFornecedor").toInt();
            if (n <= 0)
                continue;
            // With the focus in slot 2, slot 3 is completed. A hidden panel is left as a shell,
            // since it is surplus for the process shown and the tab key cannot reach it.
            SlotFornecedor *proximo = SlotCriado(n + 1);
            if (proximo && !proximo->Completo() && !proximo->pnlFornecedor->isHidden())
                CompletaSlot(*proximo);
            return;
        }
    });
}

TF_CotacaoCompraDetalhe::~TF_CotacaoCompraDetalhe()
{
    // The pointer may already name another instance of the form, which must not be cleared from
    // here. The two checks that follow are of the same kind: only forms whose parent is this one
    // are freed.
    if (F_CotacaoCompraDetalhe == this)
        F_CotacaoCompraDetalhe = nullptr;
    // Freed while this form is still whole: they read this form as their owner.
    if (F_CotacaoCompraDetalheFechamento && F_CotacaoCompraDetalheFechamento->parent() == this)
        FreeAndNil(F_CotacaoCompraDetalheFechamento);
    if (F_CotacaoCompraObservacao && F_CotacaoCompraObservacao->parent() == this)
        FreeAndNil(F_CotacaoCompraObservacao);
    LiberaCarregando();
}

// Builds the datasets without opening any. The SQL of most of them is fixed here, while the
// materials query gets its text later from MontaParaParticipantes, because its columns depend on
// how many participants the process has.
void TF_CotacaoCompraDetalhe::CriaDatasets()
{
    Q_Material = new QueryMaterialCotacao(this);
    Q_Material->setObjectName(QStringLiteral("Q_Material"));
    Q_Material->SetDatabaseName(QString::fromLatin1(NomeSessaoBiblioteca));
    // Changes stay in the dataset's cache until they are written. That is why FormClose asks
    // UpdatesPending and why DescartaMateriaisEParticipantes needs CancelUpdates besides Cancel.
    Q_Material->SetCachedUpdates(true);
    // Rows are written by statements of their own, never by the update object.
    Upd_Material = new UpdateSQL(this);
    Upd_Material->setObjectName(QStringLiteral("Upd_Material"));
    Q_Material->SetUpdateObject(Upd_Material);
    DS_Material = NovaFonte(this, "DS_Material", Q_Material);
    Q_Material->BeforeOpen = [this](Dataset &d) { Q_MaterialBeforeOpen(d); };
    Q_Material->AfterOpen = [this](Dataset &d) { Q_MaterialAfterOpen(d); };
    Q_Material->BeforePost = [this](Dataset &d) { Q_MaterialBeforePost(d); };
    Q_Material->AfterPost = [this](Dataset &d) { Q_MaterialAfterPost(d); };
    Q_Material->BeforeScroll = [this](Dataset &d) { Q_MaterialBeforeScroll(d); };
    Q_Material->AfterInsert = [this](Dataset &d) { Q_MaterialAfterInsert(d); };

    // This query, its update object and Q_PrazoPagamento are handed to each slot as models by
    // ModelosSlot. The participants' rows themselves live in each slot's own datasets, so opening
    // or editing this one does not change what a slot shows.
    Q_Fornecedor = NovaQuery(this, "Q_Fornecedor", SqlFornecedor);
    Q_Fornecedor->SetCachedUpdates(true);
    Upd_Fornecedor = new UpdateSQL(this);
    Upd_Fornecedor->setObjectName(QStringLiteral("Upd_Fornecedor"));
    Upd_Fornecedor->ModifySQL.SetText(QString::fromUtf8(SqlAlteraFornecedor));
    Upd_Fornecedor->DeleteSQL.SetText(QString::fromUtf8(SqlExcluiFornecedor));
    Q_Fornecedor->SetUpdateObject(Upd_Fornecedor);
    DS_Fornecedor = NovaFonte(this, "DS_Fornecedor", Q_Fornecedor);
    Q_PrazoPagamento = NovaQuery(this, "Q_PrazoPagamento", SqlPrazoPagamento);
    DS_PrazoPagamento = NovaFonte(this, "DS_PrazoPagamento", Q_PrazoPagamento);

    Q_TotalFornecedores = NovaQuery(this, "Q_TotalFornecedores", SqlTotalFornecedores);
    Q_VerificaConversao = NovaQuery(this, "Q_VerificaConversao", SqlVerificaConversao);
    Q_ValorIndice = NovaQuery(this, "Q_ValorIndice", SqlValorIndice);
    Q_ExisteVencedor = NovaQuery(this, "Q_ExisteVencedor", SqlExisteVencedor);
    Q_ExisteOrdemCompra = NovaQuery(this, "Q_ExisteOrdemCompra", SqlExisteOrdemCompra);
    Q_VerificaSolicitacao = NovaQuery(this, "Q_VerificaSolicitacao", SqlVerificaSolicitacao);
    Q_Parametros = NovaQuery(this, "Q_Parametros", SqlParametrosDetalhe);
    DS_Parametros = NovaFonte(this, "DS_Parametros", Q_Parametros);
    Q_Parametro_Cotacao_Participante =
        NovaQuery(this, "Q_Parametro_Cotacao_Participante", SqlParametroCotacaoParticipante);
    Q_GeraCotacao = NovaQuery(this, "Q_GeraCotacao", SqlGeraCotacao);
    Q_FornecedorHomologBRC = NovaQuery(this, "Q_FornecedorHomologBRC", SqlFornecedorHomologBRC);
    Q_TipoMaterialHomologBRC =
        NovaQuery(this, "Q_TipoMaterialHomologBRC", SqlTipoMaterialHomologBRC);
    convite_ = new ConviteCotacao(this);
}

void TF_CotacaoCompraDetalhe::CriaBarra()
{
    // Taking "Sair" out and adding it again after each new button keeps it at the end: base
    // buttons, then "Localiza", then "Sair"; on the next call "Enviar Convites" goes between the
    // last two.
    const auto botao = [this](const char *nome, const QString &texto, const QString &dica) {
        QToolButton *b = CriaBotao(ToolBar1, nome, texto);
        b->setToolTip(dica);
        // After the base's buttons, before "&Sair".
        ToolBar1->layout()->removeWidget(B_Sair);
        ToolBar1->layout()->addWidget(b);
        ToolBar1->layout()->addWidget(B_Sair);
        return b;
    };
    B_Localiza = botao("B_Localiza", QStringLiteral("Localiza"), QStringLiteral("Atualiza Tela"));
    b_EnviarConvite = botao("b_EnviarConvite", QStringLiteral("Enviar Convites"), QString());
    b_vencedor = botao("b_vencedor", ObterVencedor, QString());
    // This caption is only the starting one. AplicaEstado replaces it with FecharCompra or
    // ReabrirCompra as soon as the form is shown, and the state checks recognise just those two.
    b_FecharCotacao =
        botao("b_FecharCotacao", QStringLiteral("&Liberar para Aprovação"), QString());
    Connect(B_Localiza, &QAbstractButton::clicked, this, &TF_CotacaoCompraDetalhe::B_LocalizaClick);
    Connect(b_EnviarConvite, &QAbstractButton::clicked, this,
            &TF_CotacaoCompraDetalhe::b_EnviarConviteClick);
    Connect(b_vencedor, &QAbstractButton::clicked, this, &TF_CotacaoCompraDetalhe::b_vencedorClick);
    Connect(b_FecharCotacao, &QAbstractButton::clicked, this,
            &TF_CotacaoCompraDetalhe::b_FecharCotacaoClick);
}

// Gives the header controls their field names but no data source. FormShow supplies the sources,
// because they belong to the list that is the form's parent and are looked up again at each
// showing.
void TF_CotacaoCompraDetalhe::CriaCabecalho()
{
    auto *cabecalho = new QWidget(this);
    cabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    auto *g = new QGridLayout(cabecalho);
    const auto rotulo = [cabecalho](const QString &texto) {
        auto *l = new QLabel(texto, cabecalho);
        return l;
    };
    const auto edit = [cabecalho](const char *nome) {
        auto *e = new DBEdit(cabecalho);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    DBEProcessoCompra = edit("DBEProcessoCompra");
    DBEProcessoCompra->SetDataField(QStringLiteral("PROCESSO_COMPRA"));
    DBEProcessoCompra->SetReadOnly(true);
    DBEDataAbertura = edit("DBEDataAbertura");
    DBEDataAbertura->SetDataField(QStringLiteral("DATA_ABERTURA"));
    DBEDataAbertura->SetReadOnly(true);
    DBEDescricao = edit("DBEDescricao");
    DBEDescricao->SetDataField(QStringLiteral("DESCRICAO"));
    // The description is kept in upper case.
    Connect(DBEDescricao, &QLineEdit::textEdited, this, [this](const QString &texto) {
        if (texto != texto.toUpper()) {
            const int cursor = DBEDescricao->cursorPosition();
            // setText moves the cursor to the end, so its place is saved and put back; otherwise
            // typing in the middle of the text would jump after each letter. setText does not emit
            // textEdited, so this handler is not entered again.
            DBEDescricao->setText(texto.toUpper());
            DBEDescricao->setCursorPosition(cursor);
        }
    });
    DBELocalEntrega = edit("DBELocalEntrega");
    DBELocalEntrega->SetDataField(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"));
    DBELocalEntrega->OnExit = [this](QObject *) { DBELocalEntregaExit(); };
    btnLocalEntrega = new QPushButton(QStringLiteral("..."), cabecalho);
    btnLocalEntrega->setObjectName(QStringLiteral("btnLocalEntrega"));
    Connect(btnLocalEntrega, &QAbstractButton::clicked, this,
            &TF_CotacaoCompraDetalhe::btnLocalEntregaClick);
    OnSearchKey(DBELocalEntrega, [this] {
        // The key goes through the button rather than straight to the search, so whatever disables
        // the button, such as read-only mode, also stops the key.
        if (btnLocalEntrega->isEnabled())
            btnLocalEntrega->click();
    });
    DBTxtLocalEntrega = new DBText(cabecalho);
    DBTxtLocalEntrega->setObjectName(QStringLiteral("DBTxtLocalEntrega"));
    DBTxtLocalEntrega->SetDataField(QStringLiteral("DESCRICAO_LOCAL"));
    DBCkbRedespacho = new DBCheckBox(cabecalho);
    DBCkbRedespacho->setObjectName(QStringLiteral("DBCkbRedespacho"));
    DBCkbRedespacho->setText(QStringLiteral("Redespacho"));
    DBCkbRedespacho->SetDataField(QStringLiteral("REDESPACHO"));
    DBCkbRedespacho->SetValueChecked(QStringLiteral("1"));
    DBCkbRedespacho->SetValueUnchecked(QStringLiteral("0"));
    DBCkbRedespacho->OnClick = [this](QObject *) { DBCkbRedespachoClick(); };
    lblDestino = rotulo(QStringLiteral("Destino"));
    lblDestino->setObjectName(QStringLiteral("lblDestino"));
    DBTxtDestino = new DBText(cabecalho);
    DBTxtDestino->setObjectName(QStringLiteral("DBTxtDestino"));
    DBTxtDestino->SetDataField(QStringLiteral("RAZAO_SOCIAL"));
    lbOrdemCompra = rotulo(QStringLiteral("Ordem Compra"));
    lbOrdemCompra->setObjectName(QStringLiteral("lbOrdemCompra"));
    DBTxtOrdemCompra = new DBText(cabecalho);
    DBTxtOrdemCompra->setObjectName(QStringLiteral("DBTxtOrdemCompra"));
    DBTxtOrdemCompra->SetDataField(QStringLiteral("ORDEM_COMPRA"));
    btnInicioFornecedores = new QPushButton(QStringLiteral("Inicio dos Fornecedores"), cabecalho);
    btnInicioFornecedores->setObjectName(QStringLiteral("btnInicioFornecedores"));
    btnFinalFornecedores = new QPushButton(QStringLiteral("Final dos Fornecedores"), cabecalho);
    btnFinalFornecedores->setObjectName(QStringLiteral("btnFinalFornecedores"));

    g->addWidget(rotulo(QStringLiteral("Processo Compra")), 0, 0);
    g->addWidget(DBEProcessoCompra, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Data Abertura")), 0, 2);
    g->addWidget(DBEDataAbertura, 0, 3);
    g->addWidget(rotulo(QStringLiteral("Descrição")), 0, 4);
    g->addWidget(DBEDescricao, 0, 5, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Local Entrega")), 1, 0);
    g->addWidget(DBELocalEntrega, 1, 1);
    g->addWidget(btnLocalEntrega, 1, 2);
    g->addWidget(DBTxtLocalEntrega, 1, 3, 1, 2);
    g->addWidget(DBCkbRedespacho, 1, 5);
    g->addWidget(lblDestino, 1, 6);
    g->addWidget(DBTxtDestino, 1, 7);
    g->addWidget(lbOrdemCompra, 2, 0);
    g->addWidget(DBTxtOrdemCompra, 2, 1, 1, 3);
    g->addWidget(btnInicioFornecedores, 2, 5);
    g->addWidget(btnFinalFornecedores, 2, 6);
    layout()->addWidget(cabecalho);
}

// Builds the body as three parts side by side: materials with their captions, the lowest value
// column, and the scrolling row of participant panels. They look like one table, so row heights,
// bottom space and vertical scrolling have to agree between them.
void TF_CotacaoCompraDetalhe::CriaColunaMateriais()
{
    auto *corpo = new QWidget(this);
    corpo->setObjectName(QStringLiteral("pnlCorpo"));
    auto *linha = new QHBoxLayout(corpo);
    linha->setContentsMargins(0, 0, 0, 0);

    auto *esquerda = new QWidget(corpo);
    esquerda->setObjectName(QStringLiteral("pnlMateriais"));
    esquerda->setFixedWidth(260);
    // No spacing: the grid and the captions stand exactly where a slot's grid and terms do.
    auto *coluna = new QVBoxLayout(esquerda);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    // The buttons take the height of a slot's title, so that the grid starts level with its grid.
    pnlBotoesMateriais = new QWidget(esquerda);
    pnlBotoesMateriais->setObjectName(QStringLiteral("pnlBotoesMateriais"));
    auto *botoes = new QHBoxLayout(pnlBotoesMateriais);
    botoes->setContentsMargins(0, 0, 0, 0);
    const auto botao = [this](const char *nome, const QString &texto, const QString &dica) {
        auto *b = new QPushButton(texto, pnlBotoesMateriais);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        return b;
    };
    b_AdicionaSolicitacao =
        botao("b_AdicionaSolicitacao", QStringLiteral("+"), QStringLiteral("Incluir Solicitação"));
    b_ExcluiSolicitacao =
        botao("b_ExcluiSolicitacao", QStringLiteral("-"), QStringLiteral("Excluir Solicitação"));
    btnAdicionaFornecedor = botao("btnAdicionaFornecedor", QStringLiteral("Participante"),
                                  QStringLiteral("Incluir Participante"));
    imgBRCFOOD = new QLabel(QStringLiteral("BRC"), pnlBotoesMateriais);
    imgBRCFOOD->setObjectName(QStringLiteral("imgBRCFOOD"));
    imgBRCFOOD->hide();
    botoes->addWidget(b_AdicionaSolicitacao);
    botoes->addWidget(b_ExcluiSolicitacao);
    botoes->addWidget(btnAdicionaFornecedor);
    botoes->addWidget(imgBRCFOOD);
    coluna->addWidget(pnlBotoesMateriais);
    Connect(b_AdicionaSolicitacao, &QAbstractButton::clicked, this,
            &TF_CotacaoCompraDetalhe::b_AdicionaSolicitacaoClick);
    Connect(b_ExcluiSolicitacao, &QAbstractButton::clicked, this,
            &TF_CotacaoCompraDetalhe::b_ExcluiSolicitacaoClick);
    Connect(btnAdicionaFornecedor, &QAbstractButton::clicked, this,
            &TF_CotacaoCompraDetalhe::btnAdicionaFornecedorClick);

    cxGridMaterial = new DBGrid(esquerda);
    cxGridMaterial->setObjectName(QStringLiteral("cxGridMaterial"));
    // The same row height is given to cxGridValorIdeal below. The grids are kept together by
    // copying the scroll bar's value, which lines rows up only while their heights are equal.
    cxGridMaterial->SetRowHeight(19);
    cxGridMaterial->AddColumn(QStringLiteral("NOME_MATERIAL"), QStringLiteral("Material"), 138)
        .SetReadOnly(true);
    cxGridMaterial->AddColumn(QStringLiteral("QUANTIDADE_SOLICITACAO"), QStringLiteral("Qtde"), 33)
        .SetReadOnly(true);
    cxGridMaterial->AddColumn(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QStringLiteral("Und"), 27)
        .SetReadOnly(true);
    // No field: a details button in every row, a picture for a title.
    cxGridMaterial->AddColumn(QString(), QString(), 22)
        .SetReadOnly(true)
        .SetHeaderIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView))
        .SetCellButton({}, [this] { btnDetalhesMaterialClick(); });
    cxGridMaterial->AddColumn(QStringLiteral("CODIGO_MATERIAL"), QString()).SetVisible(false);
    cxGridMaterial->SetDataSource(DS_Material);
    coluna->addWidget(cxGridMaterial, 1);

    pnlLabels = new QWidget(esquerda);
    pnlLabels->setObjectName(QStringLiteral("pnlLabels"));
    // The same sum is the bottom margin of pnlFornecedorTotal, so both grids end at the same
    // level. Changing one without the other would give them different numbers of visible rows.
    pnlLabels->setFixedHeight(262 + 85);
    // No layout: each caption takes the height of its row in the slots, its text centred
    // (NivelaLegendas); until a slot shows, the rows are spread over the column.
    pnlLabels->setProperty("LegendaFornecedor", true);
    // Integer division, so a few pixels can stay free at the bottom. Caption i starts at passo
    // times i; with a step of 20, for example, caption 3 covers the pixels from 60 to 79.
    const int passo = pnlLabels->height() / int(legendas_.size());
    for (std::size_t i = 0; i < legendas_.size(); ++i) {
        legendas_[i] = new QLabel(QString::fromUtf8(LegendasFornecedor[i]), pnlLabels);
        legendas_[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        linhasLegendas_[i] = {passo * int(i), passo};
    }
    NivelaLegendas();
    coluna->addWidget(pnlLabels);

    pnlFornecedorTotal = new QWidget(corpo);
    pnlFornecedorTotal->setObjectName(QStringLiteral("pnlFornecedorTotal"));
    pnlFornecedorTotal->setFixedWidth(110);
    auto *total = new QVBoxLayout(pnlFornecedorTotal);
    total->setContentsMargins(0, 0, 0, 262 + 85);
    cxGridValorIdeal = new DBGrid(pnlFornecedorTotal);
    cxGridValorIdeal->setObjectName(QStringLiteral("cxGridValorIdeal"));
    cxGridValorIdeal->SetRowHeight(19);
    cxGridValorIdeal->SetReadOnly(true);
    cxGridValorIdeal->AddColumn(QStringLiteral("MENOR_VALOR"), QStringLiteral("Valor Ideal"), 100)
        .SetFooter(Summary::Sum, QStringLiteral(",0.00"));
    cxGridValorIdeal->SetDataSource(DS_Material);
    total->addWidget(cxGridValorIdeal);

    sbFornecedores = new QScrollArea(corpo);
    sbFornecedores->setObjectName(QStringLiteral("sbFornecedores"));
    sbFornecedores->setWidgetResizable(true);
    // Created without a parent because setWidget below makes the scroll area its owner.
    pnlFornecedores = new QWidget();
    pnlFornecedores->setObjectName(QStringLiteral("pnlFornecedores"));
    auto *paineis = new QHBoxLayout(pnlFornecedores);
    paineis->setContentsMargins(0, 0, 0, 0);
    paineis->setSpacing(0);
    // The stretch takes up the free width to the right, so few panels stay at the left edge.
    // CriaPainelFornecedor relies on it being the last item and inserts its panels before it.
    paineis->addStretch();
    sbFornecedores->setWidget(pnlFornecedores);

    linha->addWidget(esquerda);
    linha->addWidget(pnlFornecedorTotal);
    linha->addWidget(sbFornecedores, 1);
    layout()->addWidget(corpo);

    Connect(btnInicioFornecedores, &QAbstractButton::clicked, this,
            [this] { sbFornecedores->horizontalScrollBar()->setValue(0); });
    Connect(btnFinalFornecedores, &QAbstractButton::clicked, this,
            [this] { sbFornecedores->horizontalScrollBar()->setValue(817); });
    // These two grids exist once; the slots' grids are connected to the same method in LigaSlot,
    // when their controls are built.
    for (DBGrid *grade : {cxGridMaterial, cxGridValorIdeal}) {
        Connect(grade->View()->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this, grade](int valor) { SincronizaRolagem(grade, valor); });
    }
}

// ---------------------------------------------------------------------------------------------
// Members other forms use

Variant TF_CotacaoCompraDetalhe::Processo(const char *campo) const
{
    // Reads the process row the main dataset stands on at the moment of the call. The value stays
    // a Variant, so the queries receive it as a parameter without a detour through text.
    return MainTable->FieldByName(QString::fromLatin1(campo))->Value();
}

// Counts the process's participants in the database. The count is what decides how many slots
// exist, how many are visible and how many column groups the materials query gets, so callers ask
// for it again instead of keeping it.
int TF_CotacaoCompraDetalhe::TotalFornecedores(bool AForcaAtualizacao)
{
    if (AForcaAtualizacao || !Q_TotalFornecedores->Active()) {
        Q_TotalFornecedores->Close();
        Q_TotalFornecedores->ParamByName(QStringLiteral("ano_processo"))
            .SetValue(Processo("ANO_PROCESSO"));
        Q_TotalFornecedores->ParamByName(QStringLiteral("numero_processo"))
            .SetValue(Processo("NUMERO_PROCESSO"));
        Q_TotalFornecedores->Open();
    }
    // Closes the query on any way out, including an exception, so the next call finds it inactive
    // and counts afresh. The total has to be read before the guard runs, which is why it is copied
    // into a local.
    const auto fecha = qScopeGuard([this] { Q_TotalFornecedores->Close(); });
    const long long total =
        Q_TotalFornecedores->FieldByName(QStringLiteral("total_fornecedor"))->AsInteger();
    // Anything below 1 is reported as 0, so the loops from 1 to the total simply do not run.
    return total < 1 ? 0 : static_cast<int>(total);
}

QObject *TF_CotacaoCompraDetalhe::BuscaComponenteFornecedor(const QString &ANome) const
{
    // A search without a name would match any child, so an empty name is answered here with null.
    if (ANome.isEmpty())
        return nullptr;
    return findChild<QObject *>(ANome);
}

// Cuts at the last underscore, since the names contain others: "Q_Fornecedor_12" gives "_12". A
// name without an underscore comes back whole. Callers that want the number drop the first
// character and convert the rest; for "Q_Fornecedor" that yields 0, which is no slot.
QString TF_CotacaoCompraDetalhe::SufixoNomeComponente(const QString &ANome)
{
    const int posicao = ANome.lastIndexOf(u'_');
    return posicao < 0 ? ANome : ANome.mid(posicao);
}

// Looks a slot up without building anything. The result may be a shell, so controls may be touched
// only after Completo; it is null for a number that has no slot yet. Use Slot when the controls
// are needed.
SlotFornecedor *TF_CotacaoCompraDetalhe::SlotCriado(int n)
{
    const auto achado = slots_.find(n);
    return achado == slots_.end() ? nullptr : &achado->second;
}

// Like SlotCriado, but the controls are there on return. Completing a slot also completes the ones
// before it, so asking for a high number can build several.
SlotFornecedor *TF_CotacaoCompraDetalhe::Slot(int n)
{
    SlotFornecedor *s = SlotCriado(n);
    if (s && !s->Completo())
        CompletaSlot(*s);
    return s;
}

// Repaints without reading data: the cell styles are asked for again as the cells are drawn. Slots
// that are still shells have no grid and take their styles when they are completed.
void TF_CotacaoCompraDetalhe::AtualizaGridsFornecedor()
{
    AtualizaBotoesVencedor();
    for (auto &[n, s] : slots_) {
        if (!s.Completo())
            continue;
        // The cells are painted on the viewport, a widget of its own inside the view, so it needs
        // its own update.
        s.cxGrid->View()->viewport()->update();
        s.cxGrid->View()->update();
    }
}

// Asks the database each time instead of trusting the screen, because another user may have
// determined or cleared the winner meanwhile. The query is closed first so that the new parameter
// takes effect when it opens.
bool TF_CotacaoCompraDetalhe::ExisteVencedor()
{
    Q_ExisteVencedor->Close();
    Q_ExisteVencedor->ParamByName(QStringLiteral("id_cotacao_compra"))
        .SetValue(Processo("ID_COTACAO_COMPRA"));
    Q_ExisteVencedor->Open();
    return !Q_ExisteVencedor->IsEmpty();
}

// The counterpart of ExisteVencedor for the closed purchase. The process is identified here by
// year and number, not by its ID_COTACAO_COMPRA.
bool TF_CotacaoCompraDetalhe::ExisteOrdemCompra()
{
    Q_ExisteOrdemCompra->Close();
    Q_ExisteOrdemCompra->ParamByName(QStringLiteral("ano_processo"))
        .SetValue(Processo("ANO_PROCESSO"));
    Q_ExisteOrdemCompra->ParamByName(QStringLiteral("numero_processo"))
        .SetValue(Processo("NUMERO_PROCESSO"));
    Q_ExisteOrdemCompra->Open();
    return !Q_ExisteOrdemCompra->IsEmpty();
}

// Returns only when there is no winner. Like the other Verifica methods it gives no result:
// callers rely on Abort to leave them, so it must run before their first change.
void TF_CotacaoCompraDetalhe::VerificaCotacaoEncerrada()
{
    if (ExisteVencedor()) {
        Dialogs().Information(MensagemCotacaoEncerrada);
        Abort();
    }
}

// Getting the winner requires that each participant be closed, while requests may be added or
// removed only until then. With three participants of whom two are closed, b_vencedor is off and
// the + and - buttons are on; closing the third swaps them. Slots whose dataset is closed or empty
// do not count.
void TF_CotacaoCompraDetalhe::HabilitaDesabilitaBotaoVencedor()
{
    int comLinha = 0;
    int encerrados = 0;
    for (auto &[n, s] : slots_) {
        if (!s.Q_Fornecedor->Active() || s.Q_Fornecedor->IsEmpty())
            continue;
        ++comLinha;
        if (s.Q_Fornecedor->FieldByName(QStringLiteral("ENCERRADA"))->AsInteger() == 1)
            ++encerrados;
    }
    // The first test keeps a process without participants from passing, since 0 closed out of 0
    // would otherwise count as all closed.
    const bool todosEncerrados = comLinha > 0 && encerrados == comLinha;
    b_vencedor->setEnabled(todosEncerrados);
    b_AdicionaSolicitacao->setEnabled(!todosEncerrados);
    b_ExcluiSolicitacao->setEnabled(!todosEncerrados);
    // The state enables them; read-only mode keeps them off.
    AplicaSomenteLeitura();
}

// Compares what the button offers with what the database says. "Limpar" on screen without a winner
// means another user cancelled it; "Obter" on screen with a winner means another user determined
// it. When both agree the method returns and the caller goes on.
void TF_CotacaoCompraDetalhe::VerificaEstadoVencedor()
{
    const bool existe = ExisteVencedor();
    const bool mostraObter = b_vencedor->text() == ObterVencedor;
    if (!existe && !mostraObter) {
        Dialogs().Error(MensagemCancelamentoFeito);
        Abort();
    }
    if (existe && mostraObter) {
        Dialogs().Error(MensagemVencedorApurado);
        Abort();
    }
}

// Four cases arise from the caption and the database. "Fechar" without an order passes only if
// there is a winner; "Fechar" with an order means the purchase was closed elsewhere; "Reabrir"
// without an order means it was reopened elsewhere; "Reabrir" with an order passes.
void TF_CotacaoCompraDetalhe::VerificaEstadoFechamento()
{
    const bool mostraFechar = b_FecharCotacao->text() == FecharCompra;
    if (!ExisteOrdemCompra()) {
        if (mostraFechar && !ExisteVencedor()) {
            Dialogs().Error(MensagemSemVencedor);
            Abort();
        }
        if (!mostraFechar) {
            Dialogs().Error(MensagemReaberta);
            Abort();
        }
    } else if (mostraFechar) {
        Dialogs().Error(MensagemFechada);
        Abort();
    }
}

namespace {

// The participant's closed flag as the database holds it now.
long long EncerradaNoBanco(Query &participante)
{
    // A separate query is used because the slot's dataset still holds the flag as it was when it
    // was opened, and the point is to notice a change made since.
    const std::unique_ptr<Query> q = NovaQuerySessao(
        QStringLiteral("SELECT /*PRG# 7131*/ ENCERRADA FROM ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR "
                       "WHERE ID_COTACAO_COMPRA_FORNECEDOR = :id_cotacao_compra_fornecedor"));
    q->ParamByName(QStringLiteral("id_cotacao_compra_fornecedor"))
        .SetValue(
            participante.FieldByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR"))->Value());
    q->Open();
    // A participant row that is no longer there reads as 0. The check before closing then passes,
    // while the check before undoing a closing refuses.
    return q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("ENCERRADA"))->AsInteger();
}

// Gives up the edit in progress before the message, so that the refused change does not stay in
// the dataset waiting to be posted. Abort then ends the action that called the check.
void Recusa(Query &participante, const QString &mensagem)
{
    if (EmEdicao(&participante))
        participante.Cancel();
    Dialogs().Error(mensagem);
    Abort();
}

} // namespace

// To be passed before a participant is closed: refuses when the database already has it closed,
// whatever the slot shows. A number without a slot returns without a check.
void TF_CotacaoCompraDetalhe::VerificaEncerramentoFornecedor(int slot)
{
    SlotFornecedor *s = SlotCriado(slot);
    if (!s)
        return;
    if (EncerradaNoBanco(*s->Q_Fornecedor) == 1)
        Recusa(*s->Q_Fornecedor, MensagemJaEncerrada);
}

// The reverse check, for undoing a closing: refuses when the database already shows the
// participant as open.
void TF_CotacaoCompraDetalhe::VerificaDesfazerEncerramentoFornecedor(int slot)
{
    SlotFornecedor *s = SlotCriado(slot);
    if (!s)
        return;
    if (EncerradaNoBanco(*s->Q_Fornecedor) == 0)
        Recusa(*s->Q_Fornecedor, MensagemJaDesfeita);
}

// Changing a winner makes sense only between two events: the winner has been determined and no
// purchase order exists yet. The order is tested first, so a closed purchase is reported as such
// and not as a cancelled winner.
void TF_CotacaoCompraDetalhe::VerificaAlteracaoVencedor()
{
    if (ExisteOrdemCompra()) {
        Dialogs().Error(MensagemFechada);
        Abort();
    }
    if (!ExisteVencedor()) {
        Dialogs().Error(MensagemCancelamentoFeito);
        Abort();
    }
}

// Null and inactive datasets count as not new, so this can be asked before the process is open.
bool TF_CotacaoCompraDetalhe::ProcessoNovo() const
{
    return MainTable && MainTable->Active() && MainTable->RowInsertedHere();
}

// Passes on to the general rights check whether the process row was inserted here, so that a new
// process can be judged differently from an existing one.
void TF_CotacaoCompraDetalhe::VerificaDireitoProcesso(UpdateKind kind) const
{
    VerificaDireito(kind, ProcessoNovo());
}

// An empty result means the quotation may still change. The order is tested before the winner, so
// when both exist the message is that of the closed purchase.
QString TF_CotacaoCompraDetalhe::MotivoEstadoCotacao()
{
    if (ExisteOrdemCompra())
        return MensagemFechada;
    if (ExisteVencedor())
        return MensagemVencedorApurado;
    return QString();
}

// Called twice on the way to a detachment or inclusion: by the button, to refuse early, and by the
// Desvincula methods inside their transaction, because the state can change while the user is
// choosing.
void TF_CotacaoCompraDetalhe::VerificaEstadoSolicitacoes()
{
    const QString motivo = MotivoEstadoCotacao();
    if (!motivo.isEmpty()) {
        Dialogs().Error(motivo);
        Abort();
    }
}

// Has to run inside a transaction and before the state check, as both Desvincula methods do. That
// way the check and the writes after it belong to the same transaction as the statement opened
// here.
void TF_CotacaoCompraDetalhe::BloqueiaCotacao()
{
    const std::unique_ptr<Query> bloqueio = NovaQuerySessao(QString::fromUtf8(SqlBloqueiaCotacao));
    bloqueio->ParamByName(QStringLiteral("id_cotacao_compra"))
        .SetValue(Processo("ID_COTACAO_COMPRA"));
    bloqueio->Open();
}

// ---------------------------------------------------------------------------------------------
// States

TF_CotacaoCompraDetalhe::Estado TF_CotacaoCompraDetalhe::EstadoAtual() const
{
    // The closed state is tested first because in it b_vencedor also reads "Limpar Vencedor"; the
    // other way round a closed purchase would be taken for one with only its winner determined.
    if (b_FecharCotacao->text() == ReabrirCompra)
        return Estado::Fechada;
    if (b_vencedor->text() == LimparVencedor)
        return Estado::VencedorApurado;
    return Estado::Cotando;
}

// Sets captions and buttons for one state. Quoting: "Obter", closing off, invitations and new
// participants on. Winner determined: "Limpar" and "Fechar", both on. Closed: "Limpar" off,
// "Reabrir" on, order number visible, redispatch locked. EstadoAtual reads the state back from the
// captions, so they must be set together here.
void TF_CotacaoCompraDetalhe::AplicaEstado(Estado estado)
{
    const bool cotando = estado == Estado::Cotando;
    const bool apurado = estado == Estado::VencedorApurado;
    const bool fechada = estado == Estado::Fechada;
    b_vencedor->setText(cotando ? ObterVencedor : LimparVencedor);
    b_FecharCotacao->setText(fechada ? ReabrirCompra : FecharCompra);
    b_FecharCotacao->setEnabled(!cotando);
    b_EnviarConvite->setEnabled(cotando);
    btnAdicionaFornecedor->setEnabled(cotando);
    // While quoting, the three buttons depend on how many participants are closed, so that method
    // decides them. In the other two states they follow from the state alone.
    if (cotando) {
        HabilitaDesabilitaBotaoVencedor();
    } else {
        b_vencedor->setEnabled(apurado);
        b_AdicionaSolicitacao->setEnabled(false);
        b_ExcluiSolicitacao->setEnabled(false);
    }
    // Remembered for the slots that are still shells: AplicaEstadoSlot passes them over now, and
    // SincronizaSlot applies this state once they have controls.
    estadoAplicado_ = estado;
    for (auto &[n, s] : slots_)
        AplicaEstadoSlot(s, estado);
    lbOrdemCompra->setVisible(fechada);
    DBTxtOrdemCompra->setVisible(fechada);
    DBCkbRedespacho->setEnabled(!fechada);
    // The lines above enable controls without regard to read-only mode, so it has the last word.
    AplicaSomenteLeitura();
}

// The winner's buttons work only between determining the winner and closing the purchase, the
// participant's closing button only while quoting. The button panel is disabled as a whole in a
// closed purchase, and with it the buttons inside.
void TF_CotacaoCompraDetalhe::AplicaEstadoSlot(SlotFornecedor &s, Estado estado)
{
    if (!s.Completo())
        return;
    const bool apurado = estado == Estado::VencedorApurado;
    s.btnVencedor->setEnabled(apurado);
    s.btnAlteraVencedor->setEnabled(apurado);
    s.btnEncerrarCotacao->setEnabled(estado == Estado::Cotando);
    s.PanelFornecedorBotoes->setEnabled(estado != Estado::Fechada);
}

// ---------------------------------------------------------------------------------------------
// Participant slots

void TF_CotacaoCompraDetalhe::CriaPainelFornecedor(int n)
{
    // A slot's datasets are the form's own children: no need to search its whole tree.
    if (findChild<QObject *>(Campo("Upd_Fornecedor", n), Qt::FindDirectChildrenOnly))
        return;
    // The materials query is built for a given number of participants, so it does not stay open
    // while a slot is added. MontarAbrirQueryMaterial builds and opens it again, which is why it
    // calls GaranteSlots before anything else.
    if (Q_Material->Active())
        Q_Material->Close();
    // A partly built slot is still counted and laid out.
    const auto conta = qScopeGuard([this] { ++FUltimoIndiceFornecedorCriado; });
    // Makes the shell with its datasets only. CompletaSlot adds the controls later, so opening a
    // process with many participants does not build all their panels at once.
    SlotFornecedor s = CriaSlotFornecedor(this, pnlFornecedores, n, ModelosSlot());
    auto *paineis = static_cast<QHBoxLayout *>(pnlFornecedores->layout());
    // Slots stay in slot order, before the closing stretch.
    int posicao = 0;
    // Counts the slots with a lower number. With slots 1, 2 and 4 present, slot 3 gets position 2,
    // between 2 and 4.
    for (auto &[outro, existente] : slots_) {
        if (outro < n)
            ++posicao;
    }
    paineis->insertWidget(posicao, s.pnlFornecedor);
    LigaDadosSlot(slots_.emplace(n, s).first->second);
}

// The heights are passed by address, so the slots work on one common set instead of a copy each.
ModelosFornecedor TF_CotacaoCompraDetalhe::ModelosSlot()
{
    return {Q_Fornecedor, Upd_Fornecedor, Q_PrazoPagamento, &alturasSlot_};
}

// Connected as soon as the shell exists, because the participants are opened before most slots
// have controls. The handlers therefore run for shells too and must not assume that a control is
// there.
void TF_CotacaoCompraDetalhe::LigaDadosSlot(SlotFornecedor &s)
{
    s.Q_Fornecedor->AfterOpen = [this](Dataset &d) { Q_FornecedorAfterOpen(d); };
    s.Q_Fornecedor->BeforePost = [this](Dataset &d) { Q_FornecedorBeforePost(d); };
    s.Q_Fornecedor->AfterPost = [this](Dataset &d) { Q_FornecedorAfterPost(d); };
}

// Completes the wanted slot and each unfinished one before it, so a shell never stands to the left
// of a finished slot. With slot 1 finished and slot 4 wanted, slots 2, 3 and 4 are built in that
// order.
void TF_CotacaoCompraDetalhe::CompletaSlot(SlotFornecedor &alvo)
{
    for (auto &[n, s] : slots_) {
        // The slots are walked in ascending number, so the first one beyond the target ends the
        // work.
        if (n > alvo.n)
            break;
        if (s.Completo())
            continue;
        // Built hidden and shown again as it was: its controls show with it, laid out once.
        const bool oculto = s.pnlFornecedor->isHidden();
        s.pnlFornecedor->hide();
        CompletaSlotFornecedor(s, ModelosSlot());
        LigaSlot(s);
        // Bound once its cells' styles are given: its columns are measured in them.
        s.cxGrid->SetDataSource(DS_Material);
        // Comes after LigaSlot and the grid's data source, since it brings the new controls up to
        // the data, state and scroll position that the shell missed.
        SincronizaSlot(s);
        s.pnlFornecedor->setVisible(!oculto);
        // The slots not built yet take the width of the last one built, so that the scroll bar
        // keeps about the range it will have.
        const int largura = s.pnlFornecedor->minimumWidth();
        for (auto &[m, outro] : slots_) {
            if (!outro.Completo() && outro.pnlFornecedor->minimumWidth() != largura)
                outro.pnlFornecedor->setFixedWidth(largura);
        }
    }
}

// Completing the last slot completes all those before it as well.
void TF_CotacaoCompraDetalhe::CompletaTodos()
{
    if (!slots_.empty())
        CompletaSlot(slots_.rbegin()->second);
}

// Catches up on what happened while the slot had no controls: sending types, participant data,
// title, freight, state, scroll position and read-only mode. Whatever else is applied to finished
// slots alone has to be repeated here, or late slots will differ from early ones.
void TF_CotacaoCompraDetalhe::SincronizaSlot(SlotFornecedor &s)
{
    if (s.tiposEnvioPendentes)
        ItensTipoEnvio(s.n);
    SharedRowsQuery *q = s.Q_Fornecedor;
    // The participant may have been opened long before the controls were built, so what
    // Q_FornecedorAfterOpen could not show is shown now. Freight reads a field of the row and is
    // skipped when there is none.
    if (q->Active()) {
        AplicaParticipante(s, *q);
        AplicaTituloParticipante(s);
        if (!q->IsEmpty())
            AplicaFrete(s, s.rdgFretePorConta->ItemIndex());
    }
    // Empty until AplicaEstado has run for the first time; that call then reaches the slot itself.
    if (estadoAplicado_)
        AplicaEstadoSlot(s, *estadoAplicado_);
    // The grid at the rows the others show.
    s.cxGrid->View()->verticalScrollBar()->setValue(
        cxGridMaterial->View()->verticalScrollBar()->value());
    // Read-only as the view made every control there was when it began.
    if (somenteLeitura_ && SavedObjectsCount() > 0) {
        for (QWidget *w : s.pnlFornecedor->findChildren<QWidget *>()) {
            auto *controle = dynamic_cast<DataAwareControl *>(w);
            if (!controle || controle->ReadOnly())
                continue;
            // Controls changed here are noted in controlesLiberar_, so RestauraEdicao can make
            // exactly these writable again. Those already read-only are skipped above and so
            // remain read-only afterwards.
            controle->SetReadOnly(true);
            controlesLiberar_.push_back(w);
        }
    }
    AplicaSomenteLeitura();
}

void TF_CotacaoCompraDetalhe::CompletaVisiveis()
{
    // Completing slots shows panels and changes widths, which can lead back here; the flag turns
    // such nested calls into nothing. Without a visible viewport there is no area to compare the
    // panels with.
    if (completando_ || !sbFornecedores->viewport()->isVisible())
        return;
    completando_ = true;
    const auto fim = qScopeGuard([this] { completando_ = false; });
    // The slots' places as the row of panels lays them out now.
    pnlFornecedores->layout()->activate();
    // The part of the panel row that is in view, in that row's own coordinates. Scrolled 300
    // pixels to the right, the row stands at x = -300, so the view begins at 300 and is as wide as
    // the viewport.
    const QRect vista(-pnlFornecedores->pos(), sbFornecedores->viewport()->size());
    SlotFornecedor *ultimo = nullptr;
    // Only the last panel in view has to be found, because CompletaSlot also builds the ones
    // before it. Hidden panels are surplus and do not count.
    for (auto &[n, s] : slots_) {
        if (!s.pnlFornecedor->isHidden() && s.pnlFornecedor->geometry().intersects(vista))
            ultimo = &s;
    }
    if (ultimo && !ultimo->Completo())
        CompletaSlot(*ultimo);
}

// Connects the controls of a freshly completed slot, once in its life. The handlers keep the
// slot's number rather than its controls and look the slot up when they run.
void TF_CotacaoCompraDetalhe::LigaSlot(SlotFornecedor &s)
{
    const int n = s.n;
    Connect(s.btnEncerrarCotacao, &QAbstractButton::clicked, this,
            [this, n] { btnEncerrarCotacaoClick(n); });
    Connect(s.btnVencedor, &QAbstractButton::clicked, this, [this, n] { AlterarVencedor(n); });
    Connect(s.btnAlteraVencedor, &QAbstractButton::clicked, this,
            [this, n] { AdicionarRemoverVencedor(n); });
    s.rdgFretePorConta->OnClick = [this, n](QObject *) { rdgFretePorContaClick(n); };
    s.cxGrid->OnGetCellStyle = [this, n](int row, int, CellStyle &style) {
        cxGridForStylesGetContentStyle(n, row, style);
    };
    // A participant's hint comes only with a click.
    s.cxGrid->SetHintTriggers(false, true);
    s.cxGrid->OnGetHint = [this, n](int row, int column) { return HintGrade(n, row, column); };
    s.cxGrid->Hints().SetHidePause(5000);
    // The property is how the form's focus handler recognises a slot: it climbs from the focused
    // control until it meets this number.
    s.pnlFornecedor->setProperty("SlotFornecedor", n);
    for (QWidget *campo : s.CamposLegendas())
        campo->setProperty("LegendaFornecedor", true);
    Connect(s.cxGrid->View()->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this, grade = s.cxGrid](int valor) { SincronizaRolagem(grade, valor); });
    LigaTermos(s);
    LigaParticipante(s);
    LigaConvites(s);
    // The buttons of this slot were not there when the others were last updated.
    AtualizaBotoesVencedor();
    // A slot completed after the form was shown gets the company's delivery term here; slots
    // finished earlier get it from FormShow.
    if (Q_Parametros->Active())
        s.txtPrazoEntrega->setText(
            Q_Parametros->FieldByName(QStringLiteral("DESCRICAO_PRAZO_ENTREGA"))->AsString());
}

// Adds the missing slots and never removes any. After a process with 3 participants, one with 5
// adds slots 4 and 5; a later one with 2 keeps all five, and PosicionaPaineisFornecedor hides the
// surplus.
void TF_CotacaoCompraDetalhe::GaranteSlots()
{
    const int total = TotalFornecedores(true);
    for (int n = 1; n <= total; ++n) {
        if (!SlotCriado(n))
            CriaPainelFornecedor(n);
    }
}

// Carries the scroll position of one grid over to the others, so that a material's row is level
// across the screen. Slots without a grid are left out and take the position in SincronizaSlot.
void TF_CotacaoCompraDetalhe::SincronizaRolagem(QWidget *origem, int valor)
{
    if (sincronizando_)
        return;
    // Setting the other scroll bars makes each of them report a change and call this method again.
    // The flag ends those calls at the top.
    sincronizando_ = true;
    const auto fim = qScopeGuard([this] { sincronizando_ = false; });
    std::vector<DBGrid *> grades{cxGridMaterial, cxGridValorIdeal};
    for (auto &[n, s] : slots_) {
        if (s.Completo())
            grades.push_back(s.cxGrid);
    }
    for (DBGrid *grade : grades) {
        if (grade != origem)
            grade->View()->verticalScrollBar()->setValue(valor);
    }
}

// Hiding all needs no count. Otherwise the slots up to the process's number of participants are
// shown and the rest hidden, so with five slots created and two participants, slots 3 to 5
// disappear.
void TF_CotacaoCompraDetalhe::PosicionaPaineisFornecedor(Posicao modo)
{
    if (modo == Posicao::EsconderTodos) {
        for (auto &[n, s] : slots_)
            s.pnlFornecedor->hide();
        return;
    }
    const int total = TotalFornecedores(true);
    for (int n = 1; n <= FUltimoIndiceFornecedorCriado; ++n) {
        SlotFornecedor *s = SlotCriado(n);
        if (s)
            s->pnlFornecedor->setVisible(n <= total);
    }
}

// Opens each slot's participant for the current process. It may create slots, which closes the
// materials query, so callers that need both call MontarAbrirQueryMaterial first; the slots then
// already exist.
void TF_CotacaoCompraDetalhe::OpenQueryFornecedor()
{
    GaranteSlots();
    // The panels are placed once at the end (the slots of the process shown, the surplus hidden):
    // hiding every one first and showing each again would lay the whole row of panels out once
    // per participant, to the same end.
    const auto posiciona = qScopeGuard([this] {
        // Runs when the method ends, also after an exception, so the panels are placed even if a
        // participant could not be opened.
        PosicionaPaineisFornecedor(Posicao::Posicionar);
        AplicaSomenteLeitura();
    });
    const int total = TotalFornecedores(true);
    // The slots' participants, their conditions and homologations are read once for all of them.
    std::optional<LeituraParticipantes> leitura;
    // Declared after the shared reading and therefore run before it is destroyed, so
    // leituraParticipantes_ never points to an object that is gone.
    const auto esquece = qScopeGuard([this] { leituraParticipantes_ = nullptr; });
    for (int n = 1; n <= total; ++n) {
        SlotFornecedor *s = SlotCriado(n);
        if (!s)
            continue;
        SharedRowsQuery *q = s->Q_Fornecedor;
        // The slot's controls follow its participant once, when it is open again, rather than as
        // it closes and again as it opens.
        q->DisableControls();
        const auto segue = qScopeGuard([q] { q->EnableControls(); });
        q->Close();
        q->ParamByName(QStringLiteral("ano_processo")).SetValue(Processo("ANO_PROCESSO"));
        q->ParamByName(QStringLiteral("numero_processo")).SetValue(Processo("NUMERO_PROCESSO"));
        // The order number ties slot to participant: slot n shows the participant whose order is
        // n.
        q->ParamByName(QStringLiteral("ordem")).SetValue(Variant(n));
        // Built at the first slot, because it takes that slot's query with its parameters already
        // set. The following slots only pick their own row from it.
        if (!leitura) {
            leitura.emplace(*q);
            leituraParticipantes_ = &*leitura;
        }
        // The opening leads to Q_FornecedorAfterOpen, which takes the conditions and the
        // homologation from the shared reading while the pointer to it is set.
        q->OpenOn(leitura->Participante(n));
        // Needed for an empty participant as well: AplicaParticipante leaves those alone, so the
        // former name and panels would otherwise stay visible.
        AplicaTituloParticipante(*s);
    }
}

// Without a row the names are cleared and the inner panels hidden; the slot's own panel is left to
// PosicionaPaineisFornecedor.
void TF_CotacaoCompraDetalhe::AplicaTituloParticipante(SlotFornecedor &s)
{
    if (!s.Completo())
        return;
    const SharedRowsQuery *q = s.Q_Fornecedor;
    const bool temLinha = !q->IsEmpty();
    s.txtRazaoFornecedor->setText(
        temLinha ? q->FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"))->AsString()
                 : QString());
    s.txtVendedorFornecedor->setText(
        temLinha ? q->FieldByName(QStringLiteral("VENDEDOR"))->AsString() : QString());
    s.PanelFornecedorBotoes->setVisible(temLinha);
    s.PanelFornecedorCotacao->setVisible(temLinha);
    s.imgFornecedor->setVisible(temLinha);
}

// Serves the participant dataset of each slot. It sets the formats, refreshes the list of payment
// conditions and then shows the participant, using the shared reading when OpenQueryFornecedor is
// running and queries of its own otherwise.
void TF_CotacaoCompraDetalhe::Q_FornecedorAfterOpen(Dataset &DataSet)
{
    // The dataset's name is what tells the slots apart: a suffix of "_7" becomes 7. A name without
    // a number gives 0, for which there is no slot.
    const int n = SufixoNomeComponente(DataSet.objectName()).mid(1).toInt();
    SlotFornecedor *s = SlotCriado(n);
    if (!s)
        return;
    for (const char *campo : {"DESCONTO", "ACRESCIMO", "VALOR_FRETE", "VALOR_TOTAL"})
        DataSet.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral(",0.00"));
    // No document is stored as NULL; "Nenhum" is only what the label shows.
    DataSet.FieldByName(QStringLiteral("NOME_ANEXO"))->OnGetText = [](Field &campo, QString &texto,
                                                                      bool) {
        if (campo.IsNull())
            texto = QStringLiteral("Nenhum");
    };
    const QString fornecedor =
        DataSet.IsEmpty() ? QString()
                          : DataSet.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsString();
    {
        // The condition list follows its rows once, as they are open again.
        SharedRowsQuery *lista = s->Q_PrazoPagamento;
        lista->DisableControls();
        const auto segue = qScopeGuard([lista] { lista->EnableControls(); });
        lista->Close();
        // Without a participant the code is passed as null, so the list is opened again for nobody
        // instead of keeping the former supplier's conditions.
        lista->ParamByName(QStringLiteral("codigo_fornecedor"))
            .SetValue(DataSet.IsEmpty()
                          ? Variant()
                          : DataSet.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
        std::optional<PgResult> prazos;
        // The shared reading exists only while OpenQueryFornecedor runs. If it is absent or has no
        // answer for this supplier, the list runs its own query below.
        if (leituraParticipantes_ && !DataSet.IsEmpty())
            prazos = leituraParticipantes_->Prazos(fornecedor);
        if (prazos)
            lista->OpenOn(std::move(*prazos));
        else
            lista->Open();
    }
    // Placed after the condition list on purpose: that list has to be refreshed for an empty slot
    // too, whereas everything below needs a row.
    if (DataSet.IsEmpty())
        return;
    AplicaParticipante(*s, DataSet);
    const double codigo = DataSet.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat();
    std::optional<int> homologacao;
    if (leituraParticipantes_ && codigo > 0)
        homologacao = leituraParticipantes_->Homologacao(fornecedor);
    // The result is kept on the panel, which also exists for a shell. The test asks whether the
    // shared reading answered at all, so an answer of 0 is used as it is and does not cause a
    // second query.
    s->pnlFornecedor->setProperty("Tag",
                                  homologacao ? *homologacao : VerificaHologBRCFornecedor(codigo));
    AplicaSomenteLeitura();
}

// Shows one participant as closed or open: what may be edited, the colours, the caption of the
// closing button and the state picture. It enables controls regardless of read-only mode, so its
// callers apply that mode afterwards.
void TF_CotacaoCompraDetalhe::AplicaParticipante(SlotFornecedor &slot, Dataset &DataSet)
{
    if (!slot.Completo() || DataSet.IsEmpty())
        return;
    SlotFornecedor *s = &slot;
    // A closed participant's fields take the slot's own colour and an open one's the normal field
    // colour, so that it is visible at a glance what can be typed in.
    const QColor corSlot = ColorFromTColor(s->Cor());
    const QColor janela = palette().color(QPalette::Base);
    const bool encerrada = DataSet.FieldByName(QStringLiteral("ENCERRADA"))->AsInteger() == 1;
    const QList<QWidget *> termos{s->edtLocalEntrega,  s->btnLocalEntrega, s->edtMoeda,
                                  s->btnMoeda,         s->edtObservacao,   s->edtValidade,
                                  s->rdgFretePorConta, s->ComboProposta};
    const QList<QWidget *> coloridos{s->edtMoeda, s->edtObservacao, s->edtValorFrete,
                                     s->edtValidade, s->edtLocalEntrega};
    if (encerrada) {
        for (QWidget *w : termos)
            w->setEnabled(false);
        s->edtValorFrete->setEnabled(false);
        // The term and the condition of a closed participant stay open to users who may extend
        // them.
        for (QWidget *w : {static_cast<QWidget *>(s->edtPrazoEntrega),
                           static_cast<QWidget *>(s->cmbPrazoPagamento)}) {
            // The right was read in FormShow. Field and colour follow it together: with the right,
            // the two fields look and work as in an open quotation.
            w->setEnabled(v_permiteAlterar != 0);
            Colore(w, v_permiteAlterar != 0 ? janela : corSlot);
        }
        s->btnEnviarProposta->setEnabled(false);
        s->btnExcluiFornecedor->setEnabled(false);
        for (QWidget *w : coloridos)
            Colore(w, corSlot);
        s->btnEncerrarCotacao->setText(DesfazerEncerramento);
        // Odd slots get blue shades and even ones yellow shades, here and in the two pictures
        // below, so neighbouring participants are easier to tell apart.
        s->imgFornecedor->setPixmap(Figura(s->n % 2 ? QColor(0, 0, 160) : QColor(160, 120, 0)));
        s->imgFornecedor->setToolTip(QStringLiteral("Cotação encerrada"));
        s->btnAdicDocumento->setEnabled(false);
        s->btnExcDocumento->setEnabled(false);
    } else {
        for (QWidget *w : termos)
            w->setEnabled(true);
        s->edtPrazoEntrega->setEnabled(true);
        s->cmbPrazoPagamento->setEnabled(true);
        s->btnEnviarProposta->setEnabled(true);
        s->btnExcluiFornecedor->setEnabled(true);
        // Read from the field: the group may not have followed the dataset yet.
        s->edtValorFrete->setEnabled(
            s->rdgFretePorConta->IndexOf(*DataSet.FieldByName(QStringLiteral("TIPO_FRETE"))) == 1);
        for (QWidget *w : coloridos)
            Colore(w, janela);
        Colore(s->edtPrazoEntrega, janela);
        Colore(s->cmbPrazoPagamento, janela);
        s->btnEncerrarCotacao->setText(RotuloEncerrar);
        // The first condition that holds decides. A supplier that has finished typing also has its
        // proposal released, so testing ENVIOU_PROPOSTA first would hide the more advanced state.
        // Without either, the picture and its hint are removed.
        if (DataSet.FieldByName(QStringLiteral("ENCERRADA_WEB"))->AsInteger() == 1) {
            s->imgFornecedor->setPixmap(
                Figura(s->n % 2 ? QColor(0, 128, 255) : QColor(255, 200, 0)));
            s->imgFornecedor->setToolTip(QStringLiteral("Fornecedor finalizou digitação"));
        } else if (DataSet.FieldByName(QStringLiteral("ENVIOU_PROPOSTA"))->AsInteger() != 1) {
            s->imgFornecedor->setPixmap(QPixmap());
            s->imgFornecedor->setToolTip(QString());
        } else {
            s->imgFornecedor->setPixmap(
                Figura(s->n % 2 ? QColor(0, 200, 200) : QColor(230, 230, 0)));
            s->imgFornecedor->setToolTip(QStringLiteral("Liberado para digitação de preços"));
        }
        s->btnAdicDocumento->setEnabled(true);
        s->btnExcDocumento->setEnabled(true);
    }
    // Credit is shown for closed and open participants alike, hence outside both branches.
    s->lblCreditoFornecedor->setVisible(
        DataSet.FieldByName(QStringLiteral("TEM_CREDITO"))->AsInteger() > 0);
    ExibeTipoEnvioFornecedor(s->n);
}

// ---------------------------------------------------------------------------------------------
// The materials query

void TF_CotacaoCompraDetalhe::MontarAbrirQueryMaterial()
{
    // Comes first because creating a slot closes the materials query; done later, it would undo
    // the opening below.
    GaranteSlots();
    const int participantes = TotalFornecedores(true);
    // The grids over the query (the materials', the lowest values' and every slot's) follow it
    // once, when it is open again, rather than once as it closes and again as it opens.
    Q_Material->DisableControls();
    const auto segue = qScopeGuard([this] { Q_Material->EnableControls(); });
    Q_Material->Close();
    // Has to precede the parameters, since it builds the SQL that contains them.
    Q_Material->MontaParaParticipantes(participantes);
    Q_Material->ParamByName(QStringLiteral("ano_processo")).SetValue(Processo("ANO_PROCESSO"));
    Q_Material->ParamByName(QStringLiteral("numero_processo"))
        .SetValue(Processo("NUMERO_PROCESSO"));
    // These two parameters are set only when there are participants, so a process without any sets
    // just its year and number.
    if (participantes > 0) {
        Q_Material->ParamByName(QStringLiteral("data_base"))
            .SetAsDate(
                MainTable->FieldByName(QStringLiteral("DATA_ABERTURA"))->AsDateTime().DatePart());
        // When the conversion query is closed or has no row, "N" is passed, meaning no conversion.
        // FormShow opens that query before it calls this method.
        const bool conversao = Q_VerificaConversao->Active() && !Q_VerificaConversao->IsEmpty();
        Q_Material->ParamByName(QStringLiteral("converter"))
            .SetValue(conversao
                          ? Q_VerificaConversao->FieldByName(QStringLiteral("converter"))->Value()
                          : Variant(QStringLiteral("N")));
    }
    Q_Material->Open();
}

// The flag stays on until Q_MaterialAfterOpen is done, so other handlers can tell the query's own
// movements from those of the user.
void TF_CotacaoCompraDetalhe::Q_MaterialBeforeOpen(Dataset &)
{
    FConsultandoMaterial = true;
}

void TF_CotacaoCompraDetalhe::Q_MaterialAfterOpen(Dataset &)
{
    const auto fim = qScopeGuard([this] { FConsultandoMaterial = false; });
    // While a participant is being included the formats and permissions are not set; the guard
    // above still switches the flag off.
    if (FInserindoFornecedor)
        return;
    for (const char *campo : {"MENOR_VALOR", "TOTAL_MENOR_VALOR", "VALOR_ULTIMA_COMPRA"})
        Q_Material->FieldByName(QString::fromLatin1(campo))
            ->SetDisplayFormat(QStringLiteral(",0.00"));
    // The number of participants is taken from the query itself: the loop ends at the first n for
    // which there is no ENCERRADA_n column.
    for (int n = 1; Q_Material->FindField(Campo("ENCERRADA", n)); ++n) {
        Q_Material->FieldByName(Campo("VALOR_UNITARIO", n))
            ->SetDisplayFormat(QStringLiteral(",0.00000"));
        for (const char *campo : {"VALOR_IMPOSTO", "PERCENTUAL_ICMS", "VALOR_TOTAL",
                                  "VALOR_ACRESCIMO", "VALOR_DESCONTO", "VALOR_ICMS_ST"})
            Q_Material->FieldByName(Campo(campo, n))->SetDisplayFormat(QStringLiteral(",0.00"));
        // A closed flag of 0 makes the participant's price columns writable and 1 makes them
        // read-only. Null also makes them read-only, because without a flag there is no sign that
        // the participant is open.
        const Variant encerrada = Q_Material->FieldByName(Campo("ENCERRADA", n))->Value();
        const bool aberta = !encerrada.IsNull() && encerrada.AsInteger() <= 0;
        for (const char *campo : CamposEditaveis)
            Q_Material->FieldByName(Campo(campo, n))->SetReadOnly(!aberta);
    }
    const bool brc =
        Q_Parametros->Active() && !Q_Parametros->IsEmpty() &&
        Q_Parametros->FieldByName(QStringLiteral("UTILIZA_NORMATIVA_BRC"))->AsInteger() == 1;
    if (!brc) {
        imgBRCFOOD->hide();
        // -1 means that tracing does not apply, as opposed to 0, which means it applies and no
        // item is traced. The same value is set for an empty list and at the start of FormShow.
        FItensRastreados = -1;
    } else if (Q_Material->IsEmpty()) {
        imgBRCFOOD->hide();
        FItensRastreados = -1;
    } else {
        // Read from the first row by position, so the dataset's cursor is not moved.
        const Variant primeiro =
            Q_Material->ValueAt(0, Q_Material->FieldByName(QStringLiteral("ITENS_BRC_RASTREADO")));
        FItensRastreados = static_cast<int>(primeiro.AsInteger());
        imgBRCFOOD->setVisible(FItensRastreados > 0);
    }
}

// ---------------------------------------------------------------------------------------------
// Showing and closing

void TF_CotacaoCompraDetalhe::ExibeCarregando(const QString &mensagem)
{
    // Ends a former notice first, as the single pointer could not free two of them.
    LiberaCarregando();
    FLoading = CreateForm<TF_Loading>();
    FLoading->ExecutaLoading(this, mensagem.isEmpty() ? MensagemCarregando : mensagem,
                             QColor(Qt::black), 170);
}

void TF_CotacaoCompraDetalhe::LiberaCarregando()
{
    // Can be called when no notice is up, so scope guards, the destructor and ExibeCarregando call
    // it without asking.
    if (FLoading)
        FLoading->Free();
    FLoading = nullptr;
}

void TF_CotacaoCompraDetalhe::FormCreate()
{
    TF_DetailGrid2::FormCreate();
    FUltimoIndiceFornecedorCriado = 0;
    // The closing and observations forms live with this form, which owns them.
    App().CreateForm(F_CotacaoCompraDetalheFechamento, this);
    App().CreateForm(F_CotacaoCompraObservacao, this);
}

// Prepares the form for the process the list stands on. The order matters: leftovers of the last
// showing are undone, sources bound, the parameters read that the materials query needs, then
// materials and participants opened, and the state applied last, because it works on the slots and
// their rows.
void TF_CotacaoCompraDetalhe::FormShow()
{
    // Read-only mode starts only for Altera without the update right.
    somenteLeitura_ = SaveObjectsNow;
    estilosParticipante_ = {};
    // The same form can be shown more than once. What an earlier read-only showing disabled is
    // released here, before the base and the steps below set the controls up anew.
    RestauraEdicao();
    setWindowState(windowState() | Qt::WindowMaximized);
    // If the parent is not the list, the sources become null and the controls simply show nothing.
    TF_CotacaoCompra *lista = qobject_cast<TF_CotacaoCompra *>(parentWidget());
    DataSource *processo = lista ? lista->DS_Maintable : nullptr;
    for (DBEdit *controle : {DBEProcessoCompra, DBEDataAbertura, DBEDescricao, DBELocalEntrega})
        controle->SetDataSource(processo);
    DBTxtLocalEntrega->SetDataSource(processo);
    DBCkbRedespacho->SetDataSource(processo);
    DBTxtOrdemCompra->SetDataSource(processo);
    DBTxtDestino->SetDataSource(lista ? lista->DSEmpresa : nullptr);
    FirstTabField = DBEDescricao;
    TF_DetailGrid2::FormShow();

    ExibeCarregando();
    // Takes the notice away on any exit, including a failed query.
    const auto libera = qScopeGuard([this] { LiberaCarregando(); });
    FInserindoFornecedor = false;
    FItensRastreados = -1;

    const std::unique_ptr<Query> funcionario =
        NovaQuerySessao(QString::fromUtf8(SqlPermiteAlterar));
    funcionario->ParamByName(QStringLiteral("username")).SetValue(Variant(UsuarioAtual()));
    funcionario->Open();
    // A user without a row has no right to extend terms. AplicaParticipante reads this value, so
    // it has to be set before the participants are opened.
    v_permiteAlterar =
        funcionario->IsEmpty()
            ? 0
            : static_cast<int>(
                  funcionario->FieldByName(QStringLiteral("PERMITE_PRORROGAR_ENTR_VENC"))
                      ->AsInteger());

    // Opened ahead of the materials because MontarAbrirQueryMaterial takes its "converter"
    // parameter from here.
    Q_VerificaConversao->Close();
    Q_VerificaConversao->ParamByName(QStringLiteral("id_cotacao_compra"))
        .SetValue(Processo("ID_COTACAO_COMPRA"));
    Q_VerificaConversao->Open();
    // Also needed before the materials: Q_MaterialAfterOpen decides from these parameters whether
    // the BRC mark applies.
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("codigo_empresa"))
        .SetValue(Processo("CODIGO_EMPRESA"));
    Q_Parametros->Open();
    const QString prazo =
        Q_Parametros->IsEmpty()
            ? QString()
            : Q_Parametros->FieldByName(QStringLiteral("DESCRICAO_PRAZO_ENTREGA"))->AsString();
    for (auto &[n, s] : slots_) {
        if (s.Completo())
            s.txtPrazoEntrega->setText(prazo);
    }
    AtualizaBotoesVencedor();

    // The slots come before the materials so that none is created once that query is open, and the
    // sending types are loaded for the slots of this process.
    GaranteSlots();
    for (auto &[n, s] : slots_)
        ItensTipoEnvio(n);
    MontarAbrirQueryMaterial();
    OpenQueryFornecedor();
    // Run once the participants are open, since the freight field depends on each one's freight
    // type. The datasets are not being edited at this point, so no value is changed.
    for (auto &[n, s] : slots_)
        rdgFretePorContaClick(n);

    // The state is taken from the database here, not from the captions, which may still show the
    // last process. An order means closed; without one, a winner means determined; otherwise the
    // process is being quoted.
    Estado estado = Estado::Fechada;
    if (!ExisteOrdemCompra()) {
        HabilitaDesabilitaBotaoVencedor();
        estado = ExisteVencedor() ? Estado::VencedorApurado : Estado::Cotando;
    }
    AplicaEstado(estado);
    DBCkbRedespachoClick();
    convite_->AbreDadosEmpresa(Processo("CODIGO_EMPRESA").AsInteger());
    AtualizaGridsFornecedor();
    sbFornecedores->horizontalScrollBar()->setValue(0);
}

void TF_CotacaoCompraDetalhe::FormActivate()
{
    TF_DetailGrid2::FormActivate();
    AplicaSomenteLeitura();
}

// Saves what is outstanding and returns to the list. Without the right to change, pending data is
// dropped without a question; with it, failed material rows are asked about, then the row in edit
// and the changed participants are posted. Once a winner exists, the materials and participants
// are not posted here.
void TF_CotacaoCompraDetalhe::FormClose(CloseAction &Action)
{
    // Text still in the focused control has not reached its field yet, and the tests below look
    // only at the datasets.
    EscreveTextoDigitado();
    // What the session may not write is left unsaved, and closing asks nothing about it.
    const bool grava = Permite(ukModify, ProcessoNovo());
    // Materials rows whose write failed are asked about with the process row, in one question.
    if (grava && Q_Material->Active() && Q_Material->UpdatesPending())
        PerguntaPendentesAoFechar(Action);
    else
        TF_DetailGrid2::FormClose(Action);
    // The user chose to stay, so nothing may be dropped or posted.
    if (Action == CloseAction::caNone)
        return;
    // Dropped, nothing is left for the saves below.
    if (!grava)
        DescartaMateriaisEParticipantes();
    const bool vencedor = ExisteVencedor();
    if (!vencedor && Q_Material->Active() && Q_Material->State() == dsEdit &&
        DadosAlterados(Q_Material))
        Q_Material->Post();
    for (auto &[n, s] : slots_) {
        Query *q = s.Q_Fornecedor;
        if (vencedor || !q->Active() || q->IsEmpty())
            continue;
        // Edit and Post are used for pending rows too, so that they pass through the participant's
        // BeforePost and AfterPost handlers like any other change.
        if (q->UpdatesPending() || DadosAlterados(q)) {
            q->Edit();
            q->Post();
        }
    }
    // The documents written for viewing go with the form's closing.
    pastaAnexos_.reset();
    // The list reads its rows again, so that it shows what was changed here.
    if (auto *lista = qobject_cast<TF_CotacaoCompra *>(parentWidget()))
        lista->B_LocalizaClick();
}

// Covers the materials and each slot's participant. Datasets that are not open are skipped.
void TF_CotacaoCompraDetalhe::DescartaMateriaisEParticipantes()
{
    std::vector<Query *> dados{Q_Material};
    for (auto &[n, s] : slots_)
        dados.push_back(s.Q_Fornecedor);
    for (Query *q : dados) {
        if (!q->Active())
            continue;
        // The row being edited is given up first; CancelUpdates then throws away the rows already
        // posted to the cache.
        if (EmEdicao(q))
            q->Cancel();
        q->CancelUpdates();
    }
}

// Reads materials and participants again for the process shown. The order is the same as in
// FormShow: materials first, as their opening also creates missing slots.
void TF_CotacaoCompraDetalhe::B_LocalizaClick()
{
    // Rows still to be written are written before the grids are read again.
    AtualizaDadosMateriais();
    ExibeCarregando();
    const auto libera = qScopeGuard([this] { LiberaCarregando(); });
    MontarAbrirQueryMaterial();
    OpenQueryFornecedor();
    // The state is read back from the captions, so this refresh keeps the one on screen. It has to
    // be applied again because opening the participants has just enabled their controls.
    AplicaEstado(EstadoAtual());
    AtualizaGridsFornecedor();
}

// ---------------------------------------------------------------------------------------------
// Header

void TF_CotacaoCompraDetalhe::DBELocalEntregaExit()
{
    // The description belongs to the code in the process row, so it is looked up whenever the
    // field is left and also after a choice in the search, which calls this method itself.
    Field *codigo = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"));
    const Variant descricao =
        BuscaValor(QStringLiteral("ORBEQ_MAT.LOCAL_ENTREGA"), QStringLiteral("DESCRICAO_LOCAL"),
                   QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"), QString(), codigo->Value());
    // A field can be written only in edit or insert state, and leaving the control without typing
    // does not bring the dataset into either.
    if (!EmEdicao(MainTable))
        MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("DESCRICAO_LOCAL"))->SetValue(descricao);
}

void TF_CotacaoCompraDetalhe::btnLocalEntregaClick()
{
    VerificaDireitoProcesso(ukModify);
    DBELocalEntrega->setFocus();
    const Variant escolhido =
        F_PesquisaGlobal2->Open(QString::fromUtf8(SqlPesquisaLocalEntrega), 1, 2, 3, pgWordSearch);
    // The search was left without a choice; the process row stays untouched and is not put into
    // edit.
    if (escolhido.IsNullOrEmpty())
        return;
    if (!EmEdicao(MainTable))
        MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))->SetValue(escolhido);
    // Writing the field from code does not fire the control's exit event, so the description is
    // fetched here.
    DBELocalEntregaExit();
}

// The destination is visible only for a redispatch. FormShow also calls this, because the box may
// already be ticked when the process opens.
void TF_CotacaoCompraDetalhe::DBCkbRedespachoClick()
{
    lblDestino->hide();
    DBTxtDestino->hide();
    if (DBCkbRedespacho->Checked()) {
        lblDestino->show();
        DBTxtDestino->show();
    }
}

// ---------------------------------------------------------------------------------------------
// Requests

void TF_CotacaoCompraDetalhe::b_AdicionaSolicitacaoClick()
{
    // The requests are other records, which the process takes over; their materials become the
    // process's rows.
    VerificaDireito(ukModify);
    // Two rights are asked, since the action changes existing requests and adds rows to the
    // process. Both come before the pending rows are written, so a refusal leaves everything as it
    // was.
    VerificaDireitoProcesso(ukInsert);
    AtualizaDadosMateriais();
    VerificaEstadoSolicitacoes();
    // The process row is saved before the picker works with it, and then put back into edit, as
    // the user left it.
    if (EmEdicao(MainTable)) {
        Grava();
        MainTable->Edit();
    }
    LiberaCarregando();
    FLoading = CreateForm<TF_Loading>();
    // The picker finds the process through its owners (picker, detail, list).
    F_CotacaoCompraDetalheSolicitacao = CreateForm<TF_CotacaoCompraDetalheSolicitacao>(this);
    // Runs after the modal picker has closed, or when something fails, and clears the global
    // pointer so that nobody reaches a freed form.
    const auto libera = qScopeGuard([this] {
        if (F_CotacaoCompraDetalheSolicitacao)
            F_CotacaoCompraDetalheSolicitacao->Free();
        F_CotacaoCompraDetalheSolicitacao = nullptr;
        LiberaCarregando();
    });
    // The new materials and participants, and the participants' totals over them.
    F_CotacaoCompraDetalheSolicitacao->OnSolicitacoesIncluidas = [this] {
        // The participants are opened twice: the totals can be computed only on open participants
        // over the new materials, and the second opening shows the values as they were posted.
        MontarAbrirQueryMaterial();
        OpenQueryFornecedor();
        AtualizaTotaisFornecedores();
        OpenQueryFornecedor();
        HabilitaDesabilitaBotaoVencedor();
    };
    F_CotacaoCompraDetalheSolicitacao->ShowModal();
}

void TF_CotacaoCompraDetalhe::b_ExcluiSolicitacaoClick()
{
    // The request is given back, and its material's rows go.
    VerificaDireito(ukModify);
    VerificaDireitoProcesso(ukDelete);
    // Anything but a clear yes ends here, and so does a list without a material to work on.
    if (Dialogs().Confirmation(QStringLiteral("Deseja excluir a solicitação?")) != mrYes ||
        !Q_Material->Active() || Q_Material->IsEmpty())
        return;
    AtualizaDadosMateriais();
    // Kept in a local because the query is closed and opened again below, after which its current
    // row may be another material.
    const Variant material = Q_Material->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value();
    Q_VerificaSolicitacao->Close();
    Q_VerificaSolicitacao->ParamByName(QStringLiteral("ano_processo"))
        .SetValue(Processo("ANO_PROCESSO"));
    Q_VerificaSolicitacao->ParamByName(QStringLiteral("numero_processo"))
        .SetValue(Processo("NUMERO_PROCESSO"));
    Q_VerificaSolicitacao->ParamByName(QStringLiteral("codigo_material")).SetValue(material);
    Q_VerificaSolicitacao->Open();

    // With rows found, the user picks which request to detach and the material stays. Without any,
    // the material itself leaves the process.
    if (!Q_VerificaSolicitacao->IsEmpty()) {
        // The keys belong to the session, so values left by an earlier pick are removed first;
        // otherwise the picker would list requests of other processes or materials too.
        LimpaClausulaIn(ChaveAnoProcesso);
        LimpaClausulaIn(ChaveNumeroProcesso);
        LimpaClausulaIn(ChaveMaterial);
        InsereClausulaIn(ChaveAnoProcesso, Processo("ANO_PROCESSO"));
        InsereClausulaIn(ChaveNumeroProcesso, Processo("NUMERO_PROCESSO"));
        InsereClausulaIn(ChaveMaterial, material);
        const Variant escolhido = F_PesquisaGlobal2->Open(
            QString::fromUtf8(SqlSolicitacoesMaterial), 1, 1, 3, pgWordSearch);
        if (!escolhido.IsNullOrEmpty()) {
            DesvinculaSolicitacao(escolhido.AsString());
            Q_Material->DisableControls();
            const auto habilita = qScopeGuard([this] { Q_Material->EnableControls(); });
            MontarAbrirQueryMaterial();
            // Opening the query again loses the position, so the cursor returns to the material
            // before its row is edited.
            Q_Material->Locate(QStringLiteral("CODIGO_MATERIAL"), material);
            Q_Material->Edit();
            // The remaining requests give a new quantity, which replaces that of each participant
            // still open. If 10 remain of 15, open participants go to 10, while closed ones are
            // skipped because their columns are read-only.
            for (int n = 1; Q_Material->FindField(Campo("QUANTIDADE_COMPRA", n)); ++n) {
                Field *quantidade = Q_Material->FieldByName(Campo("QUANTIDADE_COMPRA", n));
                if (!quantidade->ReadOnly())
                    quantidade->SetValue(
                        Q_Material->FieldByName(QStringLiteral("QTDE_CONVERTIDA_SOLICITACAO"))
                            ->Value());
            }
            Q_Material->Post();
        }
    } else {
        DesvinculaMaterial(material);
        MontarAbrirQueryMaterial();
        if (Q_Material->IsEmpty())
            FItensRastreados = -1;
    }
    // Both branches change what the totals are made of, so they are computed again, the
    // participants reopened to show them, and the state's buttons set once more.
    AtualizaTotaisFornecedores();
    OpenQueryFornecedor();
    AplicaEstado(EstadoAtual());
}

// Takes the request as the picker returns it and detaches it from the process, under the checks of
// the transaction.
void TF_CotacaoCompraDetalhe::DesvinculaSolicitacao(const QString &numero)
{
    // " 2024/15": the year with its sign position, "/", the number.
    bool anoOk = false;
    bool numeroOk = false;
    // In " 2024/15" the first five characters trim to 2024, position 5 is the slash, and what
    // follows from position 6 is 15.
    const long long ano = numero.mid(0, 5).trimmed().toLongLong(&anoOk);
    const long long solicitacao = numero.mid(6, 20).trimmed().toLongLong(&numeroOk);
    // A text that does not split into two numbers is refused before the transaction begins, so
    // nothing is written for it.
    if (!anoOk || !numeroOk)
        throw vex::platform::Exception(QStringLiteral("Número de solicitação inválido: ") + numero);
    // The state is checked again inside the transaction: the user may have spent a while in the
    // picker, and another session can have determined the winner or closed the purchase meanwhile.
    EmTransacaoSessao(QStringLiteral("desvincula_solicitacao"), [&] {
        BloqueiaCotacao();
        VerificaEstadoSolicitacoes();
        const std::unique_ptr<Query> desvincula =
            NovaQuerySessao(QString::fromUtf8(SqlDesvinculaSolicitacao));
        desvincula->ParamByName(QStringLiteral("ano_solicitacao")).SetValue(Variant(ano));
        desvincula->ParamByName(QStringLiteral("numero_solicitacao"))
            .SetValue(Variant(solicitacao));
        desvincula->ExecSQL();
    });
}

// Detaches the material from the process and then deletes its quotation rows. Both statements
// share one transaction with the state check, so the process is not left with only half of the
// change.
void TF_CotacaoCompraDetalhe::DesvinculaMaterial(const Variant &material)
{
    EmTransacaoSessao(QStringLiteral("desvincula_solicitacao"), [&] {
        BloqueiaCotacao();
        VerificaEstadoSolicitacoes();
        const std::unique_ptr<Query> desvincula =
            NovaQuerySessao(QString::fromUtf8(SqlDesvinculaMaterial));
        desvincula->ParamByName(QStringLiteral("ano_processo")).SetValue(Processo("ANO_PROCESSO"));
        desvincula->ParamByName(QStringLiteral("numero_processo"))
            .SetValue(Processo("NUMERO_PROCESSO"));
        desvincula->ParamByName(QStringLiteral("codigo_material")).SetValue(material);
        desvincula->ExecSQL();
        const std::unique_ptr<Query> exclui =
            NovaQuerySessao(QString::fromUtf8(SqlExcluiCotacaoMaterial));
        exclui->ParamByName(QStringLiteral("codigo_material")).SetValue(material);
        exclui->ParamByName(QStringLiteral("id_cotacao_compra"))
            .SetValue(Processo("ID_COTACAO_COMPRA"));
        exclui->ExecSQL();
    });
}

// Recomputes and posts each participant that is open and has a row. The posted values reach the
// screen in full when the callers reopen the participants.
void TF_CotacaoCompraDetalhe::AtualizaTotaisFornecedores()
{
    for (auto &[n, s] : slots_) {
        Query *q = s.Q_Fornecedor;
        if (!q->Active() || q->IsEmpty())
            continue;
        ValorTotalFornecedor(q);
        q->Post();
    }
}

// ---------------------------------------------------------------------------------------------
// Actions of other screens

void TF_CotacaoCompraDetalhe::b_vencedorClick()
{
    VerificaDireitoProcesso(ukModify);
    // Stands before the guard below, so a click refused because of an outdated screen ends without
    // repainting the grids.
    VerificaEstadoVencedor();
    // The grids are refreshed whatever the answers were.
    const auto atualiza = qScopeGuard([this] { AtualizaGridsFornecedor(); });
    // The check above has confirmed that the caption agrees with the database, so the caption can
    // choose between determining and cancelling.
    if (b_vencedor->text() == ObterVencedor)
        ApuraVencedor();
    else
        CancelaApuracaoVencedor();
}

void TF_CotacaoCompraDetalhe::btnAdicionaFornecedorClick()
{
    IncluiParticipante();
}

void TF_CotacaoCompraDetalhe::btnEncerrarCotacaoClick(int slot)
{
    EncerrarCotacao(slot);
}

// Called by a click and also from FormShow for each slot. Values are changed only when the
// participant is being edited, so showing a process adjusts the freight field without altering
// data.
void TF_CotacaoCompraDetalhe::rdgFretePorContaClick(int slot)
{
    SlotFornecedor *s = SlotCriado(slot);
    if (!s || !s->Q_Fornecedor->Active() || s->Q_Fornecedor->IsEmpty())
        return;
    // A slot whose controls are not built follows the participant's row.
    const int item =
        s->Completo()
            ? s->rdgFretePorConta->ItemIndex()
            : IndiceFretePorConta(*s->Q_Fornecedor->FieldByName(QStringLiteral("TIPO_FRETE")));
    // The second option, or none chosen, leaves the freight value to be typed in. Any other option
    // makes it meaningless, and it is set to 0.
    const bool destinatario = item == 1 || item < 0;
    if (!destinatario && EmEdicao(s->Q_Fornecedor))
        s->Q_Fornecedor->FieldByName(QStringLiteral("VALOR_FRETE"))->SetValue(Variant(0));
    AplicaFrete(*s, item);
    // Comes after the freight value has been cleared, so the total no longer contains it.
    if (EmEdicao(s->Q_Fornecedor))
        ValorTotalFornecedor(s->Q_Fornecedor);
    AplicaSomenteLeitura();
}

// Three outcomes: the second option or none on an open participant enables the field; any other
// option disables it and greys it; the second option on a closed participant changes nothing,
// leaving the look AplicaParticipante gave it.
void TF_CotacaoCompraDetalhe::AplicaFrete(SlotFornecedor &s, int item)
{
    if (!s.Completo())
        return;
    const bool aberta = s.Q_Fornecedor->FieldByName(QStringLiteral("ENCERRADA"))->AsInteger() == 0;
    const bool destinatario = item == 1 || item < 0;
    if (destinatario && aberta) {
        s.edtValorFrete->setEnabled(true);
        Colore(s.edtValorFrete, palette().color(QPalette::Base));
    } else if (!destinatario) {
        s.edtValorFrete->setEnabled(false);
        Colore(s.edtValorFrete, palette().color(QPalette::Button));
    }
}

// ---------------------------------------------------------------------------------------------
// Read-only mode

void TF_CotacaoCompraDetalhe::AplicaSomenteLeitura()
{
    // May be called any number of times. Only what is still enabled or writable is changed and
    // noted, so nothing is noted twice, and a control disabled for a reason of its own is not
    // released by RestauraEdicao.
    if (!somenteLeitura_)
        return;
    // These stay usable because they only read, scroll or leave.
    const QList<QWidget *> livres{B_Localiza, B_Sair, btnInicioFornecedores, btnFinalFornecedores};
    for (QWidget *w : findChildren<QWidget *>()) {
        // The forms this form owns (closing, observations) show their own read-only view.
        if (livres.contains(w) || w->window() != this)
            continue;
        // A grid is made read-only rather than disabled, so the user can still scroll it and
        // select rows.
        if (auto *grade = qobject_cast<DBGrid *>(w)) {
            if (!grade->ReadOnly()) {
                grade->SetReadOnly(true);
                gradesLiberar_.push_back(grade);
            }
            continue;
        }
        const bool entrada = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) ||
                             qobject_cast<QAbstractSpinBox *>(w) ||
                             qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QComboBox *>(w) ||
                             qobject_cast<QGroupBox *>(w);
        // A control inside a group box that was just disabled already reports itself disabled and
        // is passed over. It needs no entry of its own, since it comes back together with the box.
        if (!entrada || !w->isEnabled())
            continue;
        // Inside a grid the view's own editors are left alone.
        if (qobject_cast<QTableView *>(w->parentWidget()))
            continue;
        w->setEnabled(false);
        desabilitados_.push_back(w);
    }
    // AplicaEstado and the base may have changed this button; refreshing is meant to work in
    // read-only mode too.
    B_Localiza->setEnabled(true);
}

// Undoes exactly what AplicaSomenteLeitura and SincronizaSlot noted, then empties the lists so
// that the next showing starts from nothing. The entries are guarded pointers, which turn null
// when a widget has been destroyed in between, hence the tests.
void TF_CotacaoCompraDetalhe::RestauraEdicao()
{
    for (const QPointer<QWidget> &w : desabilitados_) {
        if (w)
            w->setEnabled(true);
    }
    desabilitados_.clear();
    for (const QPointer<DBGrid> &grade : gradesLiberar_) {
        if (grade)
            grade->SetReadOnly(false);
    }
    gradesLiberar_.clear();
    for (const QPointer<QWidget> &w : controlesLiberar_) {
        if (auto *controle = dynamic_cast<DataAwareControl *>(w.data()))
            controle->SetReadOnly(false);
    }
    controlesLiberar_.clear();
}
