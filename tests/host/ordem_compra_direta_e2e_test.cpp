// Direct orders as a buyer handles them: the real libvexord.so loaded through vexhost's loader on
// the demo data, the order opened from the list; items added through the item editor, orders
// closed with "&Fechar" answered Yes, and the list located again.
#include "host/library_plugin.h"
#include "tests/host/sessao_host.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using vex::host::LibraryPlugin;
using vex::test::SuiteDatabase;

namespace {

class OrdemDiretaPeloHost : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(vex::test::CarregaDemo(), ""); }

    void TearDown() override
    {
        if (plugin.Loaded()) {
            plugin.LibExit();
            plugin.Unload();
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    static QWidget *Janela(const QString &nome)
    {
        for (QWidget *janela : QApplication::topLevelWidgets()) {
            if (janela->objectName() == nome && janela->isVisible())
                return janela;
        }
        return nullptr;
    }

    static std::string Valor(const std::string &sql) { return SuiteDatabase::Get().Admin().Value(sql); }

    // The list of company 1 shown through the library, as the login user.
    QWidget *AbreLista(const std::string &usuario)
    {
        plugin.Load(vex::test::BibliotecaVexord());
        plugin.DBSyncXE(vex::test::TextoConexaoXE(usuario, 1));
        plugin.ShowScreen("Ex_F_OrdemCompraDireta", false);
        return Janela("F_OrdemCompraDireta");
    }

    static int Coluna(QTableView *grade, const QString &titulo)
    {
        for (int coluna = 0; coluna < grade->model()->columnCount(); ++coluna)
            if (grade->model()->headerData(coluna, Qt::Horizontal).toString() == titulo)
                return coluna;
        return -1;
    }

    // The row of an order in the list's grid, -1 when it is not listed.
    static int Linha(QTableView *grade, const QString &documento)
    {
        const int coluna = Coluna(grade, "Documento");
        for (int linha = 0; linha < grade->model()->rowCount(); ++linha)
            if (grade->model()->index(linha, coluna).data().toString() == documento)
                return linha;
        return -1;
    }

    static QString Situacao(QTableView *grade, const QString &documento)
    {
        const int linha = Linha(grade, documento);
        return linha < 0 ? QString() : grade->model()->index(linha, Coluna(grade, "Situação")).data().toString();
    }

    // Opens the order from the list, closes it answering Yes to every question, and leaves the
    // editor; returns the texts of the questions and messages shown.
    static QStringList FechaPeloEditor(QWidget *lista, const QString &documento)
    {
        auto *grade = lista->findChild<QTableView *>();
        const int linha = Linha(grade, documento);
        if (linha < 0)
            return {"not listed"};
        grade->setCurrentIndex(grade->model()->index(linha, Coluna(grade, "Documento")));
        QStringList mostrados;
        bool fechou = false;
        QTimer espera;
        QObject::connect(&espera, &QTimer::timeout, [&] {
            for (QWidget *janela : QApplication::topLevelWidgets()) {
                if (auto *pergunta = qobject_cast<QMessageBox *>(janela); pergunta && pergunta->isVisible()) {
                    mostrados << pergunta->text();
                    // The first button, Yes of a question or OK of a message.
                    pergunta->defaultButton()->click();
                    return;
                }
            }
            QWidget *editor = Janela("F_OrdemCompraDiretaDetalhe");
            if (!editor)
                return;
            // Queued: a modal question inside this handler would stop the timer.
            auto *botao = editor->findChild<QToolButton *>("B_FecharReabrir");
            if (!fechou) {
                fechou = true;
                QMetaObject::invokeMethod(botao, &QToolButton::click, Qt::QueuedConnection);
            } else if (botao->text() == "&Reabrir") {
                QMetaObject::invokeMethod(editor, &QWidget::close, Qt::QueuedConnection);
            }
        });
        espera.start(20);
        lista->findChild<QToolButton *>("btnAltera")->click();
        espera.stop();
        lista->findChild<QToolButton *>("btnLocaliza")->click();
        return mostrados;
    }

    // Types a text into an edit of a window and leaves the edit, as a user tabbing on.
    static void Digita(QWidget *janela, const char *edit, const QString &texto)
    {
        auto *campo = janela->findChild<QLineEdit *>(edit);
        ASSERT_NE(campo, nullptr) << edit;
        campo->setFocus(Qt::TabFocusReason);
        QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(campo, &entrada);
        campo->selectAll();
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, texto);
        QApplication::sendEvent(campo, &tecla);
        QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(campo, &saida);
    }

    static void Clica(QWidget *janela, const char *botao)
    {
        auto *b = janela->findChild<QToolButton *>(botao);
        ASSERT_NE(b, nullptr) << botao;
        b->click();
    }

    // One step of a user's session: when `janela` is the topmost of the order windows, `acao`
    // runs in it.
    struct Passo {
        const char *janela;
        std::function<void(QWidget *)> acao;
    };

    // Opens the order from the list and runs the steps, each once its window is on top; every
    // message box is answered with its first button. Returns the texts of the boxes shown, and
    // "steps left" when the editor closed before the last step.
    static QStringList NoEditor(QWidget *lista, const QString &documento, const std::vector<Passo> &passos)
    {
        auto *grade = lista->findChild<QTableView *>();
        const int linha = Linha(grade, documento);
        if (linha < 0)
            return {"not listed"};
        grade->setCurrentIndex(grade->model()->index(linha, Coluna(grade, "Documento")));
        QStringList mostrados;
        size_t proximo = 0;
        int parado = 0;
        QTimer espera;
        QObject::connect(&espera, &QTimer::timeout, [&] {
            for (QWidget *janela : QApplication::topLevelWidgets()) {
                if (auto *pergunta = qobject_cast<QMessageBox *>(janela); pergunta && pergunta->isVisible()) {
                    mostrados << pergunta->text();
                    pergunta->defaultButton()->click();
                    return;
                }
            }
            QWidget *topo = nullptr;
            for (const char *nome : {"F_OrdemCompraDiretaDetalheItemDistribuicao", "F_OrdemCompraDiretaDetalheItem",
                                     "F_OrdemCompraDiretaDetalhe"}) {
                if ((topo = Janela(nome)))
                    break;
            }
            if (topo && ++parado > 1500) {
                // Stuck for 30 seconds: the window on top is left, so that the test ends.
                mostrados << "stuck at step " + QString::number(proximo) + " in " + topo->objectName();
                ADD_FAILURE() << mostrados.join('\n').toStdString();
                parado = 0;
                QMetaObject::invokeMethod(topo, &QWidget::close, Qt::QueuedConnection);
                return;
            }
            if (!topo || proximo >= passos.size() || topo->objectName() != passos[proximo].janela)
                return;
            parado = 0;
            // Queued: a modal window opened by the step would stop the timer.
            const Passo &passo = passos[proximo++];
            QMetaObject::invokeMethod(topo, [topo, &passo] { passo.acao(topo); }, Qt::QueuedConnection);
        });
        espera.start(20);
        lista->findChild<QToolButton *>("btnAltera")->click();
        espera.stop();
        if (proximo < passos.size())
            mostrados << "steps left";
        lista->findChild<QToolButton *>("btnLocaliza")->click();
        return mostrados;
    }

    LibraryPlugin plugin;
};

// COMPRADOR1 adds to the pending order of paper a stock item, and a direct-application item
// charged to one cost line, through the order editor's item buttons, generates the instalments
// again and saves the order: both items and the line are in the database, with the order's new
// total.
TEST_F(OrdemDiretaPeloHost, ItemsAddedThroughTheItemEditorAreStored)
{
    const QString documento = QString::fromStdString(
        Valor("SELECT numero_ordem FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 12"));
    QWidget *lista = AbreLista("COMPRADOR1");
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(Situacao(lista->findChild<QTableView *>(), documento), "Pendente");
    const char *const Ordem = "F_OrdemCompraDiretaDetalhe";
    const char *const Item = "F_OrdemCompraDiretaDetalheItem";
    const char *const Distribuicao = "F_OrdemCompraDiretaDetalheItemDistribuicao";
    auto aplicacao = [](const QString &texto) {
        return [texto](QWidget *item) {
            for (QRadioButton *opcao : item->findChildren<QRadioButton *>())
                if (opcao->text() == texto)
                    opcao->click();
        };
    };
    const std::vector<Passo> passos = {
        {Ordem, [](QWidget *o) { Clica(o, "B_Adiciona"); }},
        {Item, aplicacao("Estoque")},
        {Item,
         [](QWidget *i) {
             Digita(i, "edtMaterial", "2002");
             Digita(i, "edtQuantidade", "3");
             Digita(i, "edtValorUnitario", "10");
             Clica(i, "B_Grava");
         }},
        {Ordem, [](QWidget *o) { Clica(o, "B_Adiciona"); }},
        {Item, aplicacao("Aplicação Direta")},
        {Item,
         [](QWidget *i) {
             Digita(i, "edtMaterial", "3002");
             Digita(i, "edtQuantidade", "4");
             Digita(i, "edtValorUnitario", "5");
             Clica(i, "B_Adiciona");
         }},
        {Distribuicao,
         [](QWidget *l) {
             Digita(l, "dbEmpenho", "3110103");
             Digita(l, "dbObjCusto", "103");
             Digita(l, "dbValor", "20");
             Clica(l, "B_Grava");
         }},
        {Item, [](QWidget *i) { Clica(i, "B_Grava"); }},
        // The instalments still add up to the old total: they are generated again.
        {Ordem, [](QWidget *o) { Clica(o, "btnGeraParcelas"); }},
        {Ordem, [](QWidget *o) { Clica(o, "B_Grava"); }},
    };
    EXPECT_EQ(NoEditor(lista, documento, passos), QStringList{"Deseja regerar as Parcelas?"});
    EXPECT_EQ(Valor("SELECT string_agg(codigo_material || '/' || tipo_aplicacao || '/' || trim_scale(quantidade) "
                    "|| '/' || trim_scale(valor_unitario) || '/' || trim_scale(valor_total), ',' "
                    "ORDER BY codigo_material) FROM orbeq_mat.item_compra WHERE numero_ordem_compra = 12"),
              "2002/E/3/10/30,3001/A/8/245/1960,3002/A/4/5/20");
    EXPECT_EQ(Valor("SELECT string_agg(c.codigo_empenho || '/' || c.codigo_objeto_custo || '/' || trim_scale(c.valor), "
                    "',') FROM orbeq_mat.item_compra_custo c JOIN orbeq_mat.item_compra i "
                    "ON i.id_item_compra = c.id_item_compra "
                    "WHERE i.numero_ordem_compra = 12 AND i.codigo_material = 3002"),
              "3110103/103/20");
    EXPECT_EQ(Valor("SELECT trim_scale(valor_total) FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 12"),
              "2010");
    EXPECT_EQ(Valor("SELECT trim_scale(sum(valor_parcela)) FROM orbeq_mat.pagamento_ordem "
                    "WHERE numero_ordem_compra = 12"),
              "2010");
    lista->close();
}

// COMPRADOR1 closes the grease order within his limit: approved at once and counted as sent,
// in the database and in the list after "Localiza".
TEST_F(OrdemDiretaPeloHost, AnOrderWithinTheBuyersLimitIsApprovedAtOnce)
{
    const QString documento = QString::fromStdString(
        Valor("SELECT numero_ordem FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 20"));
    QWidget *lista = AbreLista("COMPRADOR1");
    ASSERT_NE(lista, nullptr);
    auto *grade = lista->findChild<QTableView *>();
    ASSERT_EQ(Situacao(grade, documento), "Pendente");
    EXPECT_EQ(FechaPeloEditor(lista, documento),
              QStringList{"Confirma o Fechamento da Ordem de Compra Direta?"});
    EXPECT_EQ(Valor("SELECT aprovado || '/' || enviada || '/' || workflow || '/' || situacao_compra "
                    "FROM orbeq_mat.v_ordem_compra_direta WHERE numero_ordem_compra = 20"),
              "S/1/0/Aguardando Recebimento");
    EXPECT_EQ(Valor("SELECT string_agg(aprovado || '/' || usuario, ',') FROM orbeq_mat.item_compra "
                    "WHERE numero_ordem_compra = 20"),
              "1/COMPRADOR1");
    EXPECT_EQ(Situacao(grade, documento), "Aguardando Recebimento");
    lista->close();
}

// COMPRADOR3 has neither a limit nor an approver entry: his closing sends the steel order to the
// workflow, whose approval the list then shows.
TEST_F(OrdemDiretaPeloHost, AnOrderBeyondTheBuyersLimitGoesToTheWorkflow)
{
    const QString documento = QString::fromStdString(
        Valor("SELECT numero_ordem FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 21"));
    QWidget *lista = AbreLista("COMPRADOR3");
    ASSERT_NE(lista, nullptr);
    auto *grade = lista->findChild<QTableView *>();
    ASSERT_EQ(Situacao(grade, documento), "Pendente");
    EXPECT_EQ(FechaPeloEditor(lista, documento),
              QStringList{"Confirma o Fechamento da Ordem de Compra Direta?"});
    EXPECT_EQ(Valor("SELECT coalesce(aprovado, '-') || '/' || enviada || '/' || workflow || '/' || "
                    "situacao_compra FROM orbeq_mat.v_ordem_compra_direta WHERE numero_ordem_compra = 21"),
              "-/0/1/Liberado Aprovação");
    EXPECT_EQ(Situacao(grade, documento), "Liberado Aprovação");

    Valor("SELECT orbeq_ger.responde_workflow_teste(sequencial_ordem_compra, 'A', 'APROVADOR1') IS NULL "
          "FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 21");
    lista->findChild<QToolButton *>("btnLocaliza")->click();
    EXPECT_EQ(Situacao(grade, documento), "Aprovado");
    lista->close();
}

// COMPRADOR1 marks the approved orders and sends them: the approved order of the bearings is
// e-mailed, its "ORDEM_COMPRA.PDF" queued with the e-mail, and it is marked sent; every question
// is answered Yes and every printed order's preview closed without printing.
TEST_F(OrdemDiretaPeloHost, AnApprovedOrderIsEmailedWithItsPdf)
{
    const QString documento = QString::fromStdString(
        Valor("SELECT numero_ordem FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 14"));
    const std::string chave = Valor("SELECT ano_ordem_compra || '' || numero_ordem_compra FROM "
                                    "orbeq_mat.ordem_compra WHERE numero_ordem_compra = 14");
    QWidget *lista = AbreLista("COMPRADOR1");
    ASSERT_NE(lista, nullptr);
    auto *grade = lista->findChild<QTableView *>();
    ASSERT_EQ(Situacao(grade, documento), "Aprovado");
    grade->setCurrentIndex(grade->model()->index(Linha(grade, documento), Coluna(grade, "Documento")));
    lista->findChild<QToolButton *>("b_SelecionarTodos")->click();
    bool enviou = false;
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
        for (QWidget *janela : QApplication::topLevelWidgets()) {
            if (auto *pergunta = qobject_cast<QMessageBox *>(janela); pergunta && pergunta->isVisible()) {
                pergunta->defaultButton()->click();
                return;
            }
        }
        if (QWidget *previa = Janela("CF_PreviewXE")) {
            QMetaObject::invokeMethod(previa, &QWidget::close, Qt::QueuedConnection);
            return;
        }
        QWidget *envio = Janela("F_OrdemCompraDiretaEnviar");
        if (!envio)
            return;
        if (!enviou) {
            enviou = true;
            QMetaObject::invokeMethod(envio->findChild<QToolButton *>("b_Enviar"), &QToolButton::click,
                                      Qt::QueuedConnection);
        } else {
            QMetaObject::invokeMethod(envio, &QWidget::close, Qt::QueuedConnection);
        }
    });
    espera.start(20);
    lista->findChild<QToolButton *>("btnEnviarOrdemCompra")->click();
    espera.stop();
    EXPECT_TRUE(enviou);
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq.notificacao n JOIN orbeq.notificacao_anexo a "
                    "ON a.id_notificacao = n.id_notificacao WHERE n.chave = '" + chave + "' AND "
                    "n.tabela = 'ORBEQ_MAT.ORDEM_COMPRA' AND a.nome_arquivo = 'ORDEM_COMPRA.PDF' AND "
                    "substr(a.anexo, 1, 4) = '%PDF'::bytea"),
              "1");
    EXPECT_EQ(Valor("SELECT enviada || '/' || (data_envio = trunc(sysdate())) FROM orbeq_mat.ordem_compra "
                    "WHERE numero_ordem_compra = 14"),
              "1/true");
    lista->close();
}

} // namespace
