// Every screen of the three libraries on a real X display with a window manager (tela-real.sh
// starts them): the real libraries loaded as the host loads them, on the demo data, each screen
// export opened and the forms the README's road reaches clicked open. Every window must open
// within the screen's available area, the working screens maximized, with the tool bar's buttons
// on screen; the process detail shows its participants side by side and the grids of prices show
// their values whole. Each window is captured into the folder the wrapper gives.
#include "host/library_plugin.h"
#include "tests/host/sessao_host.h"
#include "tests/platform/ui/qstring_printer.h"
#include "tests/screens/percurso_telas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using vex::host::LibraryPlugin;
using vex::test::PercursoTelas;
using vex::test::SuiteDatabase;

namespace {

// The whole walk of one library is given this long.
constexpr int SegundosPorBiblioteca = 60;

QSize Tela()
{
    return QGuiApplication::primaryScreen()->size();
}

QString Pasta()
{
    return qEnvironmentVariable("VEX_CAPTURAS");
}

// A button of the window, clicked as the user clicks it.
void Clica(QWidget *janela, const char *nome)
{
    auto *botao = janela->findChild<QAbstractButton *>(QString::fromLatin1(nome));
    if (!botao || !botao->isVisible() || !botao->isEnabled()) {
        ADD_FAILURE() << nome << " of " << janela->objectName().toStdString()
                      << " cannot be clicked";
        return;
    }
    botao->click();
}

// A label that reacts to a click (a supplier's name).
void ClicaRotulo(QWidget *janela, const char *nome)
{
    auto *rotulo = janela->findChild<QLabel *>(QString::fromLatin1(nome));
    if (!rotulo) {
        ADD_FAILURE() << nome << " is missing from " << janela->objectName().toStdString();
        return;
    }
    QTest::mouseClick(rotulo, Qt::LeftButton, {}, QPoint(4, rotulo->height() / 2));
}

// The grid inside the named one, or the largest grid shown in the window.
QTableView *Grade(QWidget *janela, const char *nome = nullptr)
{
    if (nome) {
        auto *dono = janela->findChild<QWidget *>(QString::fromLatin1(nome));
        return dono ? dono->findChild<QTableView *>() : nullptr;
    }
    QTableView *maior = nullptr;
    for (QTableView *grade : janela->findChildren<QTableView *>()) {
        const auto area = [](const QWidget *w) { return w->width() * w->height(); };
        if (grade->isVisible() && (!maior || area(grade) > area(maior)))
            maior = grade;
    }
    return maior;
}

// Makes current the row whose column of that title shows that text.
void EscolheLinha(QWidget *janela, const QString &titulo, const QString &texto,
                  const char *grade = nullptr)
{
    QTableView *vista = Grade(janela, grade);
    ASSERT_NE(vista, nullptr);
    const QAbstractItemModel *modelo = vista->model();
    for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
        if (modelo->headerData(coluna, Qt::Horizontal).toString() != titulo)
            continue;
        for (int linha = 0; linha < modelo->rowCount(); ++linha) {
            if (modelo->index(linha, coluna).data().toString() == texto) {
                vista->setCurrentIndex(modelo->index(linha, coluna));
                return;
            }
        }
    }
    ADD_FAILURE() << "no row " << texto.toStdString() << " under " << titulo.toStdString();
}

// Ticks the first column of the current row, a mark check box.
void MarcaLinhaAtual(QWidget *janela)
{
    QTableView *vista = Grade(janela);
    ASSERT_NE(vista, nullptr);
    const QModelIndex marca = vista->model()->index(vista->currentIndex().row(), 0);
    vista->model()->setData(marca, int(Qt::Checked), Qt::CheckStateRole);
    EXPECT_EQ(marca.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

// Clicks the button drawn at the right end of a cell.
void ClicaBotaoDaCelula(QWidget *janela, const char *grade, int linha, int coluna)
{
    QTableView *vista = Grade(janela, grade);
    ASSERT_NE(vista, nullptr);
    const QRect celula = vista->visualRect(vista->model()->index(linha, coluna));
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {},
                      QPoint(celula.right() - 4, celula.center().y()));
}

// Participant slots shown whole, side by side, in the participants' scroll box.
int SlotsLadoALado(QWidget *detalhe)
{
    auto *caixa = detalhe->findChild<QScrollArea *>(QStringLiteral("sbFornecedores"));
    if (!caixa)
        return 0;
    const QRect visivel(caixa->viewport()->mapToGlobal(QPoint()), caixa->viewport()->size());
    int inteiros = 0;
    for (int n = 1;; ++n) {
        auto *slot = detalhe->findChild<QWidget *>(QStringLiteral("pnlFornecedor_%1").arg(n));
        if (!slot)
            return inteiros;
        inteiros +=
            slot->isVisible() && visivel.contains(QRect(slot->mapToGlobal(QPoint()), slot->size()));
    }
}

void SemTextosCortados(QWidget *janela)
{
    const QStringList cortados = vex::test::TextosCortados(janela);
    EXPECT_TRUE(cortados.isEmpty()) << janela->objectName().toStdString() << ":\n"
                                    << cortados.join('\n').toStdString();
}

void SemValoresCortados(QWidget *janela)
{
    const QStringList cortados = vex::test::ValoresCortados(janela);
    EXPECT_TRUE(cortados.isEmpty()) << janela->objectName().toStdString() << ":\n"
                                    << cortados.join('\n').toStdString();
}

// The grids' values and the texts of a window's part whole.
void SemCortes(QWidget *parte)
{
    SemValoresCortados(parte);
    SemTextosCortados(parte);
}

// The participant slots of the process detail.
QWidget *Participantes(QWidget *detalhe)
{
    return detalhe->findChild<QWidget *>(QStringLiteral("pnlFornecedores"));
}

// A step that opens a demo process of the list in its detail.
void AbreProcesso(PercursoTelas &percurso, int numero)
{
    percurso.Em("F_CotacaoCompra", QStringLiteral("Altera on process %1").arg(numero),
                [numero](QWidget *lista) {
                    EscolheLinha(lista, "Processo", QStringLiteral("2026/%1").arg(numero));
                    Clica(lista, "B_Altera");
                });
}

class TelasReais : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run through tela-real.sh";
        ASSERT_EQ(vex::test::CarregaDemo(), "");
        // A third participant in the process quoted in dollars, as the server adds one.
        auto &banco = SuiteDatabase::Get().Admin();
        const std::string cotacao = banco.Value(
            "SELECT id_cotacao_compra FROM orbeq_mat.cotacao_compra WHERE numero_processo = 15");
        const std::string id =
            banco.Value("SELECT nextval('orbeq_mat.sq_cotacao_compra_fornecedor')");
        ASSERT_EQ(banco.Value("SELECT orbeq_mat.insere_fornecedor_cotacao(" + id + ", " + cotacao +
                              ", 14, 3, 2003, 1)"),
                  "1");
        banco.Exec("CALL pkg_cotacao_compra_material.gera_cotacao_material(" + cotacao + ", 'F', " +
                   id + ")");
    }

    void TearDown() override { vex::test::DescarregaSemJanelas(plugin); }

    // Walks a library's screen export, shown as the host shows it without waiting.
    void Percorre(PercursoTelas &percurso, const QString &tela)
    {
        percurso.Percorre([&] { plugin.ShowScreen(tela, false); }, SegundosPorBiblioteca);
        EXPECT_TRUE(percurso.falhas.isEmpty()) << percurso.falhas.join('\n').toStdString();
        EXPECT_TRUE(percurso.pendentes.isEmpty())
            << "steps never reached:\n"
            << percurso.pendentes.join('\n').toStdString()
            << "\nwindows seen: " << percurso.vistas.join(", ").toStdString()
            << "\nmessages: " << percurso.mensagens.join(" | ").toStdString();
    }

    void CarregaVexmat(const std::string &usuario)
    {
        sessao = vex::test::SessaoHost(usuario);
        plugin.Load(vex::test::BibliotecaVexmat());
        sessao->WriteLibraryRows(sessao->LibraryRows());
        plugin.DBSync(sessao->Handle());
    }

    void CarregaXE(const QString &biblioteca, const std::string &usuario)
    {
        plugin.Load(biblioteca);
        plugin.DBSyncXE(vex::test::TextoConexaoXE(usuario, 1));
    }

    std::unique_ptr<vex::host::HostSession> sessao;
    LibraryPlugin plugin;
};

// The purchase process list, the detail of the process quoted in dollars with three participants
// and the dialogs it opens, the request picker and a request's view, the list's filter, listing
// and the sending form of an approved process.
TEST_F(TelasReais, PurchaseProcessesAndTheirDialogs)
{
    CarregaVexmat("COMPRADOR1");
    PercursoTelas percurso(Pasta() + QStringLiteral("/vexmat"));
    const char *detalhe = "F_CotacaoCompraDetalhe";
    AbreProcesso(percurso, 15);
    percurso.Em(detalhe, "request picker", [](QWidget *d) { Clica(d, "b_AdicionaSolicitacao"); })
        .Em("F_CotacaoCompraDetalheSolicitacao", "a request's view",
            [](QWidget *p) { Clica(p, "BtnDetalhe"); })
        .Em(detalhe, "participant picker", [](QWidget *d) { Clica(d, "btnAdicionaFornecedor"); })
        .Em(detalhe, "supplier contacts",
            [](QWidget *d) { ClicaRotulo(d, "txtRazaoFornecedor_1"); })
        .Em(detalhe, "observations", [](QWidget *d) { Clica(d, "btnObservacao_1"); })
        .Em(detalhe, "payment conditions register",
            [](QWidget *d) { Clica(d, "btnCadastroPrazoPagamento_1"); })
        .Em("F_CondicaoPagamentoCompra", "a new payment condition",
            [](QWidget *l) { Clica(l, "B_Novo"); })
        .Em(detalhe, "delivery place search", [](QWidget *d) { Clica(d, "btnLocalEntrega_1"); })
        .Em(detalhe, "a material's last purchases",
            [](QWidget *d) { ClicaBotaoDaCelula(d, "cxGridMaterial", 0, 3); })
        .Em(detalhe, "the quotation request printed",
            [](QWidget *d) {
                auto *tipo = d->findChild<QComboBox *>(QStringLiteral("ComboProposta_3"));
                ASSERT_NE(tipo, nullptr);
                tipo->setCurrentIndex(tipo->findText(QStringLiteral("Impresso")));
                Clica(d, "btnEnviarProposta_3");
            })
        .Em(detalhe, "restored from maximized",
            [](QWidget *d) {
                // The user restores it: it takes a size that fits the screen.
                d->showNormal();
                QElapsedTimer espera;
                espera.start();
                while ((d->isMaximized() || d->frameGeometry().width() >= Tela().width()) &&
                       espera.elapsed() < 3000)
                    QApplication::processEvents(QEventLoop::AllEvents, 50);
                EXPECT_FALSE(d->isMaximized());
                // Within the screen, the tool bar in view; maximized no more, as asked.
                QStringList falhas = vex::test::VerificaJanela(d);
                falhas.removeIf([](const QString &f) { return f.contains("not maximized"); });
                EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
                d->showMaximized();
            })
        .Em("F_CotacaoCompra", "filter", [](QWidget *lista) { Clica(lista, "B_Filtro"); })
        .Em("F_CotacaoCompra", "sending form of the approved process",
            [](QWidget *lista) {
                lista->findChild<QCheckBox *>(QStringLiteral("ckbAprovado"))->setChecked(true);
                EscolheLinha(lista, "Processo", "2026/4");
                Clica(lista, "b_EnviarOrdemCompra");
            })
        .AoVerificar(detalhe, [](QWidget *d) {
            // Three participants side by side on a full HD screen, two on a laptop's.
            EXPECT_GE(SlotsLadoALado(d), Tela().width() >= 1920 ? 3 : 2);
            SemCortes(Participantes(d));
        });
    Percorre(percurso, QStringLiteral("Ex_F_CotacaoCompra"));
    for (const char *janela : {"F_CotacaoCompraDetalhe", "F_Detalhe_Solicitacao_Compra2_Novo",
                               "F_CotacaoCompraUltimasCompras", "F_CotacaoCompraEnviarOrdemCompra"})
        EXPECT_TRUE(percurso.vistas.contains(janela)) << janela;
}

// A quotation closed into orders as the buyer does it: the open participant closed, the winners
// determined and the process closed; the closing form shows the new orders' values whole.
TEST_F(TelasReais, ClosingOfAPurchaseProcess)
{
    CarregaVexmat("COMPRADOR1");
    PercursoTelas percurso(Pasta() + QStringLiteral("/fechamento"));
    const char *detalhe = "F_CotacaoCompraDetalhe";
    AbreProcesso(percurso, 1);
    percurso
        .Em(detalhe, "closing the second participant",
            [](QWidget *d) { Clica(d, "btnEncerrarCotacao_2"); })
        .Em(detalhe, "the winners", [](QWidget *d) { Clica(d, "b_vencedor"); })
        .ResponderSim(detalhe, "Deseja apurar o vencedor")
        .Em(detalhe, "changing a winner", [](QWidget *d) { Clica(d, "btnVencedor_1"); })
        .Em(detalhe, "several winners", [](QWidget *d) { Clica(d, "btnAlteraVencedor_1"); })
        .Em("F_CotacaoCompraDetalheVencedores", "confirmed", [](QWidget *v) { Clica(v, "B_OK"); })
        .Em(detalhe, "the supplier's credits",
            [](QWidget *d) { ClicaRotulo(d, "lblCreditoFornecedor_1"); })
        .Em(detalhe, "closing the process", [](QWidget *d) { Clica(d, "b_FecharCotacao"); })
        .ResponderSim(detalhe, "Deseja fechar a compra?")
        .Em("F_CotacaoCompraDetalheFechamento", "an instalment's due date",
            [](QWidget *f) { Clica(f, "B_AlteraServico"); })
        .Em("F_CotacaoCompraDetalheFechamento", "sent to approval",
            [](QWidget *f) { Clica(f, "btnEnviarParaAprovacao"); })
        .ResponderSim("F_CotacaoCompraDetalheFechamento", "enviados para aprovação")
        .AoVerificar(detalhe, [](QWidget *d) { SemCortes(Participantes(d)); })
        .AoVerificar("F_CotacaoCompraDetalheFechamento", SemCortes);
    Percorre(percurso, QStringLiteral("Ex_F_CotacaoCompra"));
    for (const char *janela :
         {"F_CotacaoCompraDetalheJustificativa", "F_CotacaoCompraDetalheVencedores",
          "F_CotacaoCompraDetalheVencedoresJustificativa", "F_CotacaoCompraDetalheCredito",
          "F_CotacaoCompraDetalheFechamento"})
        EXPECT_TRUE(percurso.vistas.contains(janela)) << janela;
}

// The materials parameters: the list and the editor, every tab of it.
TEST_F(TelasReais, MaterialsParameters)
{
    CarregaVexmat("COMPRADOR1");
    PercursoTelas percurso(Pasta() + QStringLiteral("/parametros"));
    percurso.Em("F_Parametros_Materiais", "Altera", [](QWidget *l) { Clica(l, "B_Altera"); });
    for (int aba = 1; aba < 8; ++aba) {
        percurso.Em("F_Parametros_Materiais_Detalhe", QStringLiteral("tab %1").arg(aba),
                    [aba](QWidget *editor) {
                        auto *abas = editor->findChild<QTabWidget *>();
                        if (abas && aba < abas->count())
                            abas->setCurrentIndex(aba);
                        EXPECT_TRUE(vex::test::VerificaJanela(editor).isEmpty());
                    });
    }
    percurso.AoVerificar("F_Parametros_Materiais_Detalhe", [](QWidget *editor) {
        // The tabs stay in view: each page scrolls on its own, not the whole editor.
        auto *abas = editor->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        ASSERT_NE(abas, nullptr);
        EXPECT_EQ(editor->findChild<QScrollArea *>(QStringLiteral("sbConteudo"),
                                                   Qt::FindDirectChildrenOnly),
                  nullptr);
        for (int aba = 0; aba < abas->count(); ++aba)
            EXPECT_NE(abas->widget(aba)->findChild<QScrollArea *>(QStringLiteral("sbConteudo"),
                                                                  Qt::FindDirectChildrenOnly),
                      nullptr)
                << abas->tabText(aba).toStdString();
    });
    Percorre(percurso, QStringLiteral("ex_F_Parametros_Materiais"));
    EXPECT_TRUE(percurso.vistas.contains("F_Parametros_Materiais_Detalhe"));
}

// Direct orders: the list, the editor of an order of direct application with its item and cost
// line forms, the sending form and the order report, and the closing of order 20.
TEST_F(TelasReais, DirectOrders)
{
    CarregaXE(vex::test::BibliotecaVexord(), "COMPRADOR1");
    PercursoTelas percurso(Pasta() + QStringLiteral("/vexord"));
    const char *editor = "F_OrdemCompraDiretaDetalhe";
    percurso
        .Em("F_OrdemCompraDireta", "Altera on order 12",
            [](QWidget *lista) {
                EscolheLinha(lista, "Documento", "2026/12");
                Clica(lista, "btnAltera");
            })
        .Em(editor, "an item",
            [](QWidget *e) {
                SemValoresCortados(e->findChild<QWidget *>(QStringLiteral("gridItens")));
                Clica(e, "B_Altera");
            })
        .Em("F_OrdemCompraDiretaDetalheItem", "its cost line",
            [](QWidget *i) { Clica(i, "B_Altera"); })
        .Em("F_OrdemCompraDireta", "Altera on order 20",
            [](QWidget *lista) {
                EscolheLinha(lista, "Documento", "2026/20");
                Clica(lista, "btnAltera");
            })
        .Em(editor, "closing it", [](QWidget *e) { Clica(e, "B_FecharReabrir"); })
        .ResponderSim(editor, "Confirma o Fechamento")
        .Em("F_OrdemCompraDireta", "sending form of the closed order",
            [](QWidget *lista) {
                EscolheLinha(lista, "Documento", "2026/20");
                MarcaLinhaAtual(lista);
                Clica(lista, "btnEnviarOrdemCompra");
            })
        .Em("F_OrdemCompraDireta", "listing", [](QWidget *lista) { Clica(lista, "btnImprime"); });
    // The editor keeps its size and place: after its item editor, the second time it opens.
    QList<QRect> lugares;
    percurso.AoVerificar(editor, [&lugares](QWidget *e) { lugares << e->geometry(); });
    percurso.AoVerificar("F_OrdemCompraDiretaDetalheItem", [&lugares](QWidget *i) {
        lugares << i->parentWidget()->window()->geometry();
    });
    Percorre(percurso, QStringLiteral("Ex_F_OrdemCompraDireta"));
    EXPECT_GE(lugares.size(), 3);
    for (const QRect &lugar : lugares)
        EXPECT_EQ(lugar, lugares.first());
    for (const char *janela : {"F_OrdemCompraDiretaDetalhe", "F_OrdemCompraDiretaDetalheItem",
                               "F_OrdemCompraDiretaEnviar"})
        EXPECT_TRUE(percurso.vistas.contains(janela)) << janela;
}

// Approval rule sets: the list, a rule set's detail and the copy dialog.
TEST_F(TelasReais, ApprovalRuleSets)
{
    CarregaXE(vex::test::BibliotecaVexalc(), "COMPRADOR1");
    PercursoTelas percurso(Pasta() + QStringLiteral("/vexalc"));
    percurso.Em("F_Alcadas_Compra", "Altera", [](QWidget *l) { Clica(l, "btnAltera"); })
        .Em("F_Alcadas_Compra", "copy", [](QWidget *l) { Clica(l, "btnCopiar"); });
    Percorre(percurso, QStringLiteral("Ex_F_Alcadas_Compra"));
    for (const char *janela : {"F_Alcadas_Compra_Detalhe", "F_Alcadas_Compra_Copia"})
        EXPECT_TRUE(percurso.vistas.contains(janela)) << janela;
}

} // namespace
