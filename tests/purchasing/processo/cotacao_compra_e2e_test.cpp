// The purchase process list opened as a person opens it: the real libvexmat.so loaded through
// vexhost's loader, on a session of a demo buyer over the demo data.
#include "host/vexmat_plugin.h"
#include "tests/host/sessao_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QProcess>
#include <QTabBar>
#include <QTableView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using vex::host::VexmatPlugin;
using vex::test::SuiteDatabase;

namespace {

const QStringList Caixas = {"ckbPendente",  "ckbLiberadoAprovacao",     "ckbAprovado",
                            "ckbReprovado", "ckbAguardandoRecebimento", "ckbRecebidas",
                            "ckbBaixadas"};

class ListaPeloHost : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The demo's login users belong to the whole cluster: another binary loading the demo
        // at the same time can make the load fail (it keeps nothing then), so it is tried again.
        QString saida;
        int codigo = -1;
        for (int tentativa = 0; tentativa < 3 && codigo != 0; ++tentativa) {
            QProcess carga;
            carga.setProcessChannelMode(QProcess::MergedChannels);
            carga.start("bash",
                        {QString::fromStdString(vex::test::SourceDir()) + "/scripts/cluster.sh",
                         "load-demo", QString::fromStdString(SuiteDatabase::Get().Name())});
            ASSERT_TRUE(carga.waitForFinished(120000));
            codigo = carga.exitCode();
            saida = QString::fromUtf8(carga.readAll());
        }
        ASSERT_EQ(codigo, 0) << saida.toStdString();
    }

    void TearDown() override { vex::test::DescarregaSemJanelas(plugin); }

    // The list's window while it is shown.
    static QWidget *Tela() { return vex::test::JanelaVisivel("F_CotacaoCompra"); }

    // The list's windows alive, shown or not.
    static int Listas()
    {
        int total = 0;
        for (QWidget *janela : QApplication::topLevelWidgets())
            total += janela->objectName() == "F_CotacaoCompra";
        return total;
    }

    static QTableView *Grade(QWidget *tela)
    {
        QWidget *grade = tela->findChild<QWidget *>("DTVMaintable");
        return grade ? grade->findChild<QTableView *>() : nullptr;
    }

    // The "Processo" texts of the grid's rows.
    static QStringList Processos(QWidget *tela)
    {
        QStringList processos;
        QTableView *grade = Grade(tela);
        for (int linha = 0; linha < grade->model()->rowCount(); ++linha)
            processos << grade->model()->index(linha, 2).data().toString().section('/', 1);
        return processos;
    }

    static void MarcaSomente(QWidget *tela, const QStringList &marcadas)
    {
        for (const QString &nome : Caixas)
            tela->findChild<QCheckBox *>(nome)->setChecked(marcadas.contains(nome));
    }

    // The list shown through the real library on a demo process; nullptr when either is missing.
    QWidget *ListaNoProcesso(const QString &processo)
    {
        plugin.Load(vex::test::BibliotecaVexmat());
        sessao->WriteLibraryRows(sessao->LibraryRows());
        plugin.DBSync(sessao->Handle());
        plugin.ShowScreen("Ex_F_CotacaoCompra", false);
        QWidget *tela = Tela();
        const int linha = tela ? static_cast<int>(Processos(tela).indexOf(processo)) : -1;
        if (linha < 0)
            return nullptr;
        Grade(tela)->setCurrentIndex(Grade(tela)->model()->index(linha, 0));
        return tela;
    }

    std::unique_ptr<vex::host::HostSession> sessao = vex::test::SessaoHost("COMPRADOR1");
    VexmatPlugin plugin;
};

// Shown without waiting, the list opens on the buyer's company with the pending processes of the
// last 30 days; every status box lists some demo process, and all of them the company's 13.
// A second call while it is open shows the same window. Closed, and run modally after the host
// switched to Spanish, it shows its Spanish caption over the same rows and is freed when it
// closes. (One load of the library serves both, as in the host.)
TEST_F(ListaPeloHost, OpensTheListOnTheDemoData)
{
    plugin.Load(vex::test::BibliotecaVexmat());
    sessao->WriteLibraryRows(sessao->LibraryRows());
    plugin.DBSync(sessao->Handle());
    plugin.ShowScreen("Ex_F_CotacaoCompra", false);
    QWidget *tela = Tela();
    ASSERT_NE(tela, nullptr);
    // A second call while the list is open brings that same window to the front.
    plugin.ShowScreen("Ex_F_CotacaoCompra", false);
    EXPECT_EQ(Tela(), tela);
    EXPECT_EQ(Listas(), 1);
    EXPECT_EQ(tela->windowTitle(), "Compra de Suprimentos");
    QStringList pendentes = Processos(tela);
    pendentes.sort();
    EXPECT_EQ(pendentes, (QStringList{"1", "11", "14", "15", "2"}));
    for (const QString &caixa : Caixas) {
        SCOPED_TRACE(caixa.toStdString());
        MarcaSomente(tela, {caixa});
        EXPECT_GT(Grade(tela)->model()->rowCount(), 0);
    }
    MarcaSomente(tela, Caixas);
    EXPECT_EQ(Grade(tela)->model()->rowCount(), 13);
    tela->close();
    EXPECT_EQ(Tela(), nullptr);

    sessao->WriteLibraryRows({{"LANGUAGE", "2"}});
    plugin.DBSync(sessao->Handle());
    QString titulo;
    int linhas = -1;
    // Looks at the window once the modal run shows it, then closes it.
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
        QWidget *modal = Tela();
        if (!modal)
            return;
        espera.stop();
        titulo = modal->windowTitle();
        linhas = Grade(modal)->model()->rowCount();
        modal->close();
    });
    espera.start(20);
    plugin.ShowScreen("Ex_F_CotacaoCompra", true);
    EXPECT_EQ(titulo, "Compra de Suministros");
    EXPECT_EQ(linhas, 5);
    EXPECT_EQ(Tela(), nullptr);
    EXPECT_EQ(Listas(), 0);
}

// Altera on a demo process quoting in two currencies opens its detail form over the real
// library: the materials of its requests, one panel per participant, the quoting state.
TEST_F(ListaPeloHost, AlteraOpensTheProcessDetail)
{
    QWidget *tela = ListaNoProcesso("15");
    ASSERT_NE(tela, nullptr);

    QString titulo;
    int materiais = -1;
    QStringList fornecedores;
    QString vencedor;
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
        QWidget *detalhe = vex::test::JanelaVisivel("F_CotacaoCompraDetalhe");
        if (!detalhe)
            return;
        espera.stop();
        titulo = detalhe->windowTitle();
        materiais = detalhe->findChild<QWidget *>("cxGridMaterial")
                        ->findChild<QTableView *>()
                        ->model()
                        ->rowCount();
        for (int n = 1; n <= 3; ++n) {
            auto *nome = detalhe->findChild<QLabel *>(QStringLiteral("txtRazaoFornecedor_%1").arg(n));
            if (nome && nome->isVisibleTo(detalhe))
                fornecedores << nome->text();
        }
        vencedor = detalhe->findChild<QToolButton *>("b_vencedor")->text();
        detalhe->close();
    });
    espera.start(20);
    tela->findChild<QToolButton *>("B_Altera")->click();
    EXPECT_EQ(titulo, "Detalhes Compra de Suprimentos");
    EXPECT_EQ(materiais, 2);
    EXPECT_EQ(fornecedores.size(), 2);
    EXPECT_EQ(vencedor, "&Obter Vencedor");
    tela->close();
    EXPECT_EQ(Tela(), nullptr);
}

// A buyer's whole quotation of demo process 1 over the real library: the open participant is
// closed, the winners determined, the process closed into orders and its closing form shown on
// them; the orders, their items and
// instalments are then in the database.
TEST_F(ListaPeloHost, QuotationClosedIntoOrders)
{
    QWidget *tela = ListaNoProcesso("1");
    ASSERT_NE(tela, nullptr);

    // Each step clicks one button of the detail form; every question is answered Yes and every
    // message acknowledged, their texts kept.
    QStringList mensagens;
    int passo = 0;
    int voltas = 0;
    bool clicando = false;
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
        for (QWidget *janela : QApplication::topLevelWidgets()) {
            if (auto *caixa = qobject_cast<QMessageBox *>(janela); caixa && caixa->isVisible()) {
                mensagens << caixa->text();
                for (QAbstractButton *botao : caixa->buttons()) {
                    const auto papel = caixa->buttonRole(botao);
                    if (papel == QMessageBox::YesRole || papel == QMessageBox::AcceptRole) {
                        botao->click();
                        break;
                    }
                }
                return;
            }
        }
        // An error shown by the error form fails the test with its text.
        if (QWidget *erro = vex::test::JanelaVisivel("F_Erro")) {
            if (auto *texto = erro->findChild<QPlainTextEdit *>())
                mensagens << texto->toPlainText();
            mensagens << QStringLiteral("F_Erro");
            erro->close();
            return;
        }
        // The closing form shows the new orders, one tab each: their captions kept, then left.
        if (QWidget *fechamento = vex::test::JanelaVisivel("F_CotacaoCompraDetalheFechamento")) {
            if (auto *abas = fechamento->findChild<QTabBar *>("tabOC"))
                mensagens << QStringLiteral("Abas: %1").arg(abas->count());
            fechamento->close();
            return;
        }
        QWidget *detalhe = vex::test::JanelaVisivel("F_CotacaoCompraDetalhe");
        if (++voltas > 1500) {
            // Something else holds the screen: give up instead of waiting for ever.
            espera.stop();
            for (QWidget *janela : QApplication::topLevelWidgets()) {
                if (janela->isVisible()) {
                    mensagens << janela->objectName();
                    janela->close();
                }
            }
            return;
        }
        if (!detalhe || clicando)
            return;
        // The click runs outside this handler, so that the timer answers its questions.
        const auto clica = [&](QAbstractButton *botao) {
            ASSERT_NE(botao, nullptr);
            clicando = true;
            ++passo;
            QTimer::singleShot(0, botao, [&clicando, botao] {
                botao->click();
                clicando = false;
            });
        };
        switch (passo) {
        case 0:
            clica(detalhe->findChild<QPushButton *>("btnEncerrarCotacao_2"));
            break;
        case 1:
            clica(detalhe->findChild<QToolButton *>("b_vencedor"));
            break;
        case 2:
            clica(detalhe->findChild<QToolButton *>("b_FecharCotacao"));
            break;
        default:
            espera.stop();
            detalhe->close();
        }
    });
    espera.start(20);
    tela->findChild<QToolButton *>("B_Altera")->click();
    EXPECT_EQ(passo, 3) << mensagens.join('\n').toStdString();
    EXPECT_FALSE(mensagens.contains("F_Erro")) << mensagens.join('\n').toStdString();
    EXPECT_TRUE(mensagens.contains("Deseja apurar o vencedor deste processo de compra ?"))
        << mensagens.join('\n').toStdString();
    EXPECT_TRUE(mensagens.contains("Deseja fechar a compra?")) << mensagens.join('\n').toStdString();
    EXPECT_TRUE(mensagens.contains("Abas: 2")) << mensagens.join('\n').toStdString();
    tela->close();

    auto &banco = SuiteDatabase::Get().Admin();
    // Each material goes to its cheapest participant: the steel to supplier 1, the bars to 11.
    EXPECT_EQ(banco.Value("SELECT string_agg(o.codigo_fornecedor || ':' || i.codigo_material || "
                          "':' || i.quantidade::numeric(10,0) || ':' || i.valor_total, ' ' ORDER "
                          "BY o.codigo_fornecedor) FROM orbeq_mat.ordem_compra o JOIN "
                          "orbeq_mat.item_compra i USING (ano_ordem_compra, numero_ordem_compra) "
                          "WHERE o.numero_processo = 1"),
              "1:1001:3000:23760.00 11:1003:20:2258.00");
    // Each order's instalments add up to its total.
    EXPECT_EQ(banco.Value("SELECT count(*) FROM orbeq_mat.ordem_compra o WHERE "
                          "o.numero_processo = 1 AND o.valor_total = (SELECT sum(p.valor_parcela) "
                          "FROM orbeq_mat.pagamento_compra p WHERE p.numero_processo = 1 AND "
                          "p.codigo_fornecedor = o.codigo_fornecedor)"),
              "2");
    EXPECT_EQ(banco.Value("SELECT count(*) FROM orbeq_mat.solicitacao_compra WHERE "
                          "numero_processo = 1 AND id_item_compra IS NULL"),
              "0");
}

// "Enviar O.C." on the demo's approved process over the real library: its supplier's order is
// e-mailed, queued with the order's PDF and the request's attachment, marked sent, and the run
// says so.
TEST_F(ListaPeloHost, SendsTheApprovedOrdersByEmail)
{
    plugin.Load(vex::test::BibliotecaVexmat());
    sessao->WriteLibraryRows(sessao->LibraryRows());
    plugin.DBSync(sessao->Handle());
    plugin.ShowScreen("Ex_F_CotacaoCompra", false);
    QWidget *tela = Tela();
    ASSERT_NE(tela, nullptr);
    MarcaSomente(tela, Caixas);
    const int linha = static_cast<int>(Processos(tela).indexOf("4"));
    ASSERT_GE(linha, 0);
    Grade(tela)->setCurrentIndex(Grade(tela)->model()->index(linha, 0));
    auto &admin = SuiteDatabase::Get().Admin();
    const int antes = std::stoi(admin.Value("SELECT count(*) FROM orbeq.notificacao"));

    bool enviou = false;
    QStringList mensagens;
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
        // The question about the e-mail is answered Yes; any other message is noted and closed.
        for (QWidget *janela : QApplication::topLevelWidgets()) {
            auto *caixa = qobject_cast<QMessageBox *>(janela);
            if (!caixa || !caixa->isVisible())
                continue;
            for (QAbstractButton *botao : caixa->buttons())
                if (caixa->buttonRole(botao) == QMessageBox::YesRole) {
                    botao->click();
                    return;
                }
            mensagens << caixa->text();
            caixa->buttons().front()->click();
            return;
        }
        if (QWidget *erro = vex::test::JanelaVisivel("F_Erro")) {
            mensagens << "F_Erro";
            erro->close();
            return;
        }
        QWidget *envio = vex::test::JanelaVisivel("F_CotacaoCompraEnviarOrdemCompra");
        if (!envio)
            return;
        // The click is posted, so that this timer goes on ticking while its question is shown.
        if (!enviou) {
            enviou = true;
            QMetaObject::invokeMethod(envio->findChild<QToolButton *>("b_Enviar"), "click",
                                      Qt::QueuedConnection);
            return;
        }
        envio->close();
    });
    espera.start(20);
    tela->findChild<QToolButton *>("b_EnviarOrdemCompra")->click();
    espera.stop();
    EXPECT_TRUE(enviou);
    // The run ends saying what it queued, and to whom.
    const std::string ordem = admin.Value("SELECT ano_ordem_compra || '/' || numero_ordem_compra "
                                          "FROM orbeq_mat.ordem_compra WHERE numero_processo = 4");
    EXPECT_EQ(mensagens,
              QStringList{QStringLiteral("1 e-mail(s) enfileirado(s) para envio:") + QChar(13) +
                          "Ordem de Compra " + QString::fromStdString(ordem) +
                          " - ROLASUL: vendas@rolasul.example"})
        << mensagens.join('\n').toStdString();
    EXPECT_EQ(std::stoi(admin.Value("SELECT count(*) FROM orbeq.notificacao")), antes + 1);
    EXPECT_EQ(admin.Value("SELECT string_agg(a.nome_arquivo, ',' ORDER BY a.id_notificacao_anexo) "
                          "FROM orbeq.notificacao_anexo a WHERE a.id_notificacao = (SELECT "
                          "max(id_notificacao) FROM orbeq.notificacao)"),
              "ORDEM_COMPRA.PDF,especificacao_rolamentos.txt");
    EXPECT_EQ(admin.Value("SELECT enviada FROM orbeq_mat.ordem_compra WHERE numero_processo = 4"),
              "1");
    tela->close();
    EXPECT_EQ(Tela(), nullptr);
}

} // namespace
