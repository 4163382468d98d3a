// The purchase and consumption history of requests: the selection dialog (dates, request range
// as (year, number) pairs, permitted companies, selecting all, the print guard), the report on
// the page model and in print, and "Últimas Compras" of the request picker.
#include "core/dialogs/tf_pesquisa_global2.h"
#include "core/reports/tf_preview.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/print_job.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "purchasing/tf_historico_consumo_compras.h"
#include "tests/core/reports/logotipo_teste.h"
#include "tests/platform/report/report_files.h"
#include "tests/purchasing/historico_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace vex::test;
using namespace vex::platform;

namespace {

// Drives the history dialog through its own edits and buttons and checks what it lists, previews
// and prints. The first fixture owns one dialog per test, which has to be created before a search
// can fill it. The second adds a data set small enough to work out averages, stock and open items
// by hand, and reads the results from the preview's page model or from a PDF's text. Expected
// message boxes, modal forms and print dialogs are announced on `dialogs` before the action that
// opens them, and checked with Verify() afterwards.
const char *const DataNula = "Data Inicial ou Data Final não pode ser nula !";
const char *const DataInvertida = "Data Inicial não pode ser maior que Data Final !";
const char *const SemSelecao = "É necessário selecionar as solicitações !";

class HistoricoConsumo : public HistoricoTeste {
protected:
    void TearDown() override
    {
        // The form is still null in tests that call MostraUltimasCompras directly without creating
        // the dialog. It is freed before the base class tears down, so that it does not outlive
        // what the fixture set up for it.
        if (form)
            form->Free();
        form = nullptr;
        HistoricoTeste::TearDown();
    }

    // Creates the dialog and keeps it in `form`, which Pesquisa(), Encontradas() and TearDown()
    // use. Call it once per test: a second call overwrites the pointer, and TearDown() would then
    // free only the newer dialog.
    TF_Historico_Consumo_Compras &Dialogo()
    {
        form = CreateForm<TF_Historico_Consumo_Compras>();
        return *form;
    }

    // Fills the dialog and runs its search button.
    void Pesquisa(const QDate &inicio, const QDate &fim, int anoInicial, int numeroInicial,
                  int anoFinal, int numeroFinal, const QString &empresa = QString(),
                  const QString &material = QString())
    {
        // Needs Dialogo() to have run, as `form` is null before that. Every criterion is written
        // on each call, so nothing is left over from an earlier search; an omitted company or
        // material becomes an empty edit.
        form->SetPeriodo(inicio, fim);
        form->Edit_Ano_Sol_Inicial->setValue(anoInicial);
        form->Edit_Numero_Sol_Inicial->setValue(numeroInicial);
        form->Edit_Ano_Sol_Final->setValue(anoFinal);
        form->Edit_Numero_Sol_Final->setValue(numeroFinal);
        form->Edit2->setText(empresa);
        form->Edit1->setText(material);
        // click() runs the button's handler before it returns, so the query can be read right
        // after Pesquisa().
        form->SpeedButton2->click();
    }

    QStringList Encontradas()
    {
        // The rows come as text with the fields joined by "|", so year 2024 and number 5 give
        // "2024|5", turned here into "2024/5", the way the report writes a request. The list keeps
        // the query's order, which the comparisons therefore check too.
        return Linhas(*form->Q_Solicitacao, {"ANO_SOLICITACAO", "NUMERO_SOLICITACAO"})
            .replaceInStrings("|", "/");
    }

    // Owned by the fixture from Dialogo() until TearDown().
    TF_Historico_Consumo_Compras *form = nullptr;
};

// ---- the selection dialog

TEST_F(HistoricoConsumo, EmptyOrInvertedPeriodIsRefused)
{
    Solicitacao(2024, 5, 1, 1, "1", "2024-03-10");
    TF_Historico_Consumo_Compras &f = Dialogo();
    EXPECT_EQ(f.windowTitle(), "Consulta e Impressão de Solicitações de Compra");
    EXPECT_FALSE(f.Button1->isEnabled());

    // The dialog has just been created and no period was set, so this first click tests the dates
    // it starts with.
    dialogs->Expect(Message::Error, DataNula);
    f.SpeedButton2->click();
    // A start date alone is not enough; an invalid QDate stands for the empty end date.
    f.SetPeriodo(QDate(2024, 1, 1), QDate());
    dialogs->Expect(Message::Error, DataNula);
    f.SpeedButton2->click();
    // Inverted by a single day, the smallest period that has to be refused. The same day on both
    // sides is accepted further down, which fixes the limit between the two.
    f.SetPeriodo(QDate(2024, 3, 11), QDate(2024, 3, 10));
    dialogs->Expect(Message::Error, DataInvertida);
    f.SpeedButton2->click();
    dialogs->Verify();
    // The refusals must come before the query is opened: it is still inactive after three clicks,
    // and the button that selects all rows stays disabled because there is nothing to select.
    EXPECT_FALSE(f.Q_Solicitacao->Active());
    EXPECT_FALSE(f.Button1->isEnabled());

    // One day: the request's day counts.
    Pesquisa(QDate(2024, 3, 10), QDate(2024, 3, 10), 2024, 1, 2024, 999999);
    EXPECT_EQ(Encontradas(), QStringList({"2024/5"}));
    EXPECT_TRUE(f.Button1->isEnabled());
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// One search of the dialog: the two ends of the request range, the company and material as typed,
// and the requests expected in the order of the list.
struct CasoFaixa {
    const char *nome;
    int anoInicial, numeroInicial, anoFinal, numeroFinal;
    const char *empresa;
    const char *material;
    QStringList esperadas;
};

// Ranges compare (year, number) pairs; an empty company means every permitted company and a
// forbidden one is never listed; material 0 or empty means any.
TEST_F(HistoricoConsumo, RangeCompanyAndMaterialSelectRequests)
{
    Solicitacao(2023, 999, 1, 1, "1", "2023-12-20");
    Solicitacao(2024, 5, 1, 1, "1", "2024-03-10");
    Solicitacao(2024, 15, 1, 1, "1", "2024-03-11");
    Solicitacao(2024, 150, 1, 2, "1", "2024-03-12");
    Solicitacao(2025, 1, 1, 1, "1", "2025-01-02");
    Solicitacao(2024, 20, 2, 1, "1", "2024-03-13");
    Solicitacao(2024, 21, 3, 1, "1", "2024-03-14");
    Solicitacao(2024, 22, 1, 1, "1", "2022-03-14"); // outside the period
    // For 2023/500 to 2025/1, request 2023/999 belongs to the range because its year is lower than
    // the final one, although 999 is greater than 1; limits applied to year and number separately
    // would find nothing. For 2024/6 to 2024/20, numbers 5 and 150 stay out, which a comparison as
    // text would get wrong. Company 2's 2024/20 is expected after company 1's 2024/150, so the
    // list goes by company before number.
    const CasoFaixa casos[] = {
        {"one year's whole range leaves other years out",
         2024,
         1,
         2024,
         999999,
         "",
         "",
         {"2024/5", "2024/15", "2024/150", "2024/20"}},
        {"5 falls below 15", 2024, 6, 2024, 20, "1", "", {"2024/15"}},
        {"a single request", 2024, 5, 2024, 5, "", "", {"2024/5"}},
        {"across years",
         2023,
         500,
         2025,
         1,
         "1",
         "",
         {"2023/999", "2024/5", "2024/15", "2024/150", "2025/1"}},
        {"one permitted company", 2000, 0, 2030, 999999, "2", "", {"2024/20"}},
        {"a forbidden company lists nothing", 2000, 0, 2030, 999999, "3", "", {}},
        {"one material", 2000, 0, 2030, 999999, "", "2", {"2024/150"}},
        {"material 0 is any", 2024, 20, 2024, 999999, "0", "0", {"2024/150", "2024/20"}},
    };
    TF_Historico_Consumo_Compras &f = Dialogo();
    for (const CasoFaixa &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The period is the same in every case, so the differences come from the range, the
        // company and the material alone. It starts in 2023, which keeps 2024/22 out although its
        // number lies within several of the ranges. The cases share one dialog, so each search
        // also has to replace the rows of the one before.
        Pesquisa(QDate(2023, 1, 1), QDate(2025, 12, 31), caso.anoInicial, caso.numeroInicial,
                 caso.anoFinal, caso.numeroFinal, caso.empresa, caso.material);
        EXPECT_EQ(Encontradas(), caso.esperadas);
    }
    // The last case ends on request 2024/20, whose sequential is its year followed by its number:
    // 202420. Adding a case after it, or changing its rows, changes this value as well.
    EXPECT_EQ(f.Q_Solicitacao->FieldByName("SEQUENCIAL_SOLICITACAO")->AsString(), "202420");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Leaving the code edits shows the names, "< Todos >" and "< Todas >" when emptied.
TEST_F(HistoricoConsumo, LeavingTheCodesShowsTheirNames)
{
    TF_Historico_Consumo_Compras &f = Dialogo();
    EXPECT_EQ(f.Label4->text(), "< Todas >");
    EXPECT_EQ(f.Label8->text(), "< Todas >");
    EXPECT_EQ(f.Edit_Ano_Sol_Inicial->value(), 2000);
    EXPECT_EQ(f.Edit_Ano_Sol_Final->value(), 2000);
    EXPECT_EQ(f.Edit_Numero_Sol_Final->value(), 999999);
    EXPECT_EQ(f.Edit_Ano_Sol_Inicial->minimum(), 1999);
    EXPECT_EQ(f.Edit_Ano_Sol_Final->maximum(), 9999);

    f.Edit1->setText("2");
    // The exit handler is called directly because setText() does not move the focus, and the label
    // would otherwise keep its previous text.
    f.Edit1Exit();
    EXPECT_EQ(f.Label4->text(), "PERFIL U 4 POLEGADAS");
    f.Edit1->clear();
    f.Edit1Exit();
    EXPECT_EQ(f.Label4->text(), "< Todos >");
    f.Edit2->setText("2");
    f.Edit2Exit();
    EXPECT_EQ(f.Label8->text(), "ALIMENTOS TESTE S.A.");
    f.Edit2->setText("3"); // not permitted: no name
    f.Edit2Exit();
    EXPECT_EQ(f.Label8->text(), "");
    f.Edit2->clear();
    f.Edit2Exit();
    EXPECT_EQ(f.Label8->text(), "< Todas >");
}

// F3 searches: the company search offers only the permitted companies, the material search
// returns the code; either shows the chosen one's name.
TEST_F(HistoricoConsumo, F3SearchesFillTheCodes)
{
    TF_Historico_Consumo_Compras &f = Dialogo();
    QStringList oferecidas;
    // The handler is registered before the key press, since the modal search runs inside
    // keyClick() and has to be answered from there.
    dialogs->ExpectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &pesquisa) {
        Query &q = *pesquisa.Query;
        // Every offered row is collected before one is chosen, so that the test can show that
        // company 3, which is not permitted, is absent and not merely unselected.
        for (int linha = 0; linha < q.RecordCount(); ++linha)
            oferecidas << q.ValueAt(linha, q.FieldByName("Razão Social")).AsString();
        // Locate makes company 2 the current row, the one that B_OK hands back. If it fails,
        // ASSERT_TRUE leaves only this handler, without pressing the button.
        ASSERT_TRUE(q.Locate("Codigo Empresa", Variant(2)));
        pesquisa.B_OK->click();
    });
    QTest::keyClick(f.Edit2, Qt::Key_F3);
    dialogs->Verify();
    EXPECT_EQ(oferecidas, QStringList({"ALIMENTOS TESTE S.A.", "METALURGICA TESTE LTDA"}));
    EXPECT_EQ(f.Edit2->text(), "2");
    EXPECT_EQ(f.Label8->text(), "ALIMENTOS TESTE S.A.");

    dialogs->ExpectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &pesquisa) {
        ASSERT_TRUE(pesquisa.Query->Locate("Material", Variant("PERFIL U 4 POLEGADAS")));
        pesquisa.B_OK->click();
    });
    QTest::keyClick(f.Edit1, Qt::Key_F3);
    dialogs->Verify();
    EXPECT_EQ(f.Edit1->text(), "2");
    EXPECT_EQ(f.Label4->text(), "PERFIL U 4 POLEGADAS");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Nothing selected: the message and no report; the print dialog cancelled: nothing at all.
TEST_F(HistoricoConsumo, SelectionIsRequiredAndCancelledPrintDoesNothing)
{
    Solicitacao(2024, 5, 1, 1, "1", "2024-03-10");
    Solicitacao(2024, 6, 1, 1, "1", "2024-03-10");
    int trabalhos = 0;
    // Counts the printers requested, so that a cancelled dialog can be shown to have started no
    // job. The previous factory is kept and put back at the end, because this one refers to a
    // local variable of the test.
    PrinterFactory anterior = InstallPrinterFactory([&](const PrintRequest &) {
        ++trabalhos;
        auto impressora = std::make_unique<QPrinter>();
        // Should a job start after all, it writes a PDF to the temporary folder and does not reach
        // a real printer.
        impressora->setOutputFormat(QPrinter::PdfFormat);
        impressora->setOutputFileName(QDir::temp().filePath("historico_nao_usado.pdf"));
        return impressora;
    });
    TF_Historico_Consumo_Compras &f = Dialogo();
    Pesquisa(QDate(2024, 1, 1), QDate(2024, 12, 31), 2024, 1, 2024, 999999);

    dialogs->Expect(Message::Error, SemSelecao);
    f.B_Visualiza->click();
    // With nothing selected, a cancelled print dialog must end the action quietly: no SemSelecao
    // message is announced here, unlike for the preview above.
    dialogs->ExpectPrint().Cancel();
    f.B_Imprime->click();
    dialogs->Verify();

    // Selects both rows, so the second cancellation is tested with a selection that could be
    // printed. The counter still has to be 0 after both.
    f.Button1->click();
    EXPECT_EQ(f.DBGrid1->SelectedRows(), QList<int>({0, 1}));
    dialogs->ExpectPrint().Cancel();
    f.B_Imprime->click();
    dialogs->Verify();
    EXPECT_EQ(trabalhos, 0);
    InstallPrinterFactory(anterior);
}

// ---- the report

class RelatorioHistorico : public HistoricoConsumo {
protected:
    // Requests 2024/5 (company 1, material 1) and 2024/6 (company 2, material 2); material 1 with
    // three months of issues in company 1, four receipts and five open items; material 2 with
    // eight months of issues in company 2 and neither receipts nor orders.
    void SetUp() override
    {
        HistoricoConsumo::SetUp();
        Solicitacao(2024, 5, 1, 1, "12.5", "2024-03-10");
        Solicitacao(2024, 6, 2, 2, "3", "2024-03-11");
        // Requests 2024/7 and 2023/90 belong to no process and count as open items of material 1.
        // 2023/90 is the oldest of the five, so it is the one that the limit of four drops.
        Solicitacao(2024, 7, 1, 1, "3", "2024-02-20");
        Solicitacao(2023, 90, 1, 1, "1", "2023-06-01");
        // Requests 8 and 9 are put in process 2024/42 below, whose order 2024/304 buys 5 + 6 = 11.
        // They must therefore show up once, as that undelivered order, and not as two requests
        // without a process. Request 10 goes the same way through process 43 and order 305.
        Solicitacao(2024, 8, 1, 1, "5", "2024-03-01");
        Solicitacao(2024, 9, 1, 1, "6", "2024-03-01");
        Solicitacao(2024, 10, 1, 1, "2", "2024-01-10");
        // Each block has rows that must be left out. Issues of 1000 and a stock of 500 are in
        // warehouse 20, which does not count for company 1; the stock row of 100 is inactive.
        // Orders 300 to 303 are linked to a receipt, while 304 and 305 are not and so remain open.
        // The participant of process 41 is supplier 502 although its order 303 went to 501, so
        // that contact must not be used.
        Exec(R"(
UPDATE orbeq_mat.solicitacao_compra SET ano_processo = 2024, numero_processo = 42
 WHERE numero_solicitacao IN (8, 9);
UPDATE orbeq_mat.solicitacao_compra SET ano_processo = 2024, numero_processo = 43
 WHERE numero_solicitacao = 10;
INSERT INTO orbeq_mat.saldo_estoque (codigo_material, codigo_almoxarifado, mes, quantidade_saida)
VALUES (1, 10, to_date('2024-01-01', 'YYYY-MM-DD'), 30),
       (1, 10, to_date('2024-02-01', 'YYYY-MM-DD'), 40),
       (1, 11, to_date('2024-02-01', 'YYYY-MM-DD'), 20),
       (1, 10, to_date('2024-03-01', 'YYYY-MM-DD'), 90),
       (1, 20, to_date('2024-03-01', 'YYYY-MM-DD'), 1000);
INSERT INTO orbeq_mat.saldo_estoque (codigo_material, codigo_almoxarifado, mes, quantidade_saida)
SELECT 2, 20, add_months(to_date('2023-07-01', 'YYYY-MM-DD'), k - 1), 10 * k
  FROM generate_series(1, 8) k;
INSERT INTO orbeq_mat.estoque (id_estoque, codigo_material, codigo_almoxarifado, quantidade_atual,
        ativo)
VALUES (1, 1, 10, 40, 1), (2, 1, 11, 15, 1), (3, 1, 20, 500, 1), (4, 1, 10, 100, 0),
       (5, 2, 20, 7, 1);
INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, sequencial_ordem_compra,
        codigo_empresa, codigo_fornecedor, ano_processo, numero_processo, data_emissao,
        previsao_entrega)
VALUES (2024, 300, 1, 1, 502, NULL, NULL, to_date('2023-12-20', 'YYYY-MM-DD'), to_date('2024-01-04', 'YYYY-MM-DD')),
       (2024, 301, 2, 1, 502, NULL, NULL, to_date('2024-01-20', 'YYYY-MM-DD'), to_date('2024-02-04', 'YYYY-MM-DD')),
       (2024, 302, 3, 1, 501, 2024, 40, to_date('2024-02-20', 'YYYY-MM-DD'), to_date('2024-02-28', 'YYYY-MM-DD')),
       (2024, 303, 4, 1, 501, 2024, 41, to_date('2024-02-25', 'YYYY-MM-DD'), to_date('2024-03-04', 'YYYY-MM-DD')),
       (2024, 304, 5, 1, 501, 2024, 42, to_date('2024-03-08', 'YYYY-MM-DD'), NULL),
       (2024, 305, 6, 1, 502, 2024, 43, to_date('2024-01-15', 'YYYY-MM-DD'), NULL);
INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra,
        codigo_material, quantidade)
VALUES (1, 2024, 300, 1, 11), (2, 2024, 301, 1, 22), (3, 2024, 302, 1, 33), (4, 2024, 303, 1, 44),
       (5, 2024, 304, 1, 11), (6, 2024, 305, 1, 2);
INSERT INTO orbeq_mat.participante_compra (ano_processo, numero_processo, codigo_fornecedor, contato)
VALUES (2024, 40, 501, 'JOSE CONTATO'), (2024, 41, 502, 'DE OUTRO FORNECEDOR');
INSERT INTO orbeq_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, data_entrada,
        codigo_empresa, codigo_fornecedor)
VALUES (1, 1001, to_date('2024-01-05', 'YYYY-MM-DD'), 1, 502),
       (2, 1002, to_date('2024-02-05', 'YYYY-MM-DD'), 1, 502),
       (3, 1003, to_date('2024-03-01', 'YYYY-MM-DD'), 1, 501),
       (4, 1004, to_date('2024-03-05', 'YYYY-MM-DD'), 1, 501);
INSERT INTO orbeq_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada,
        codigo_material, quantidade, valor_unitario)
VALUES (1, 1, 1, 11, 1.5), (2, 2, 1, 22, 2.5), (3, 3, 1, 33, 3.5), (4, 4, 1, 44, 1234.5);
INSERT INTO orbeq_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra,
        sequencial_nota_entrada)
VALUES (2024, 300, 1), (2024, 301, 2), (2024, 302, 3), (2024, 303, 4);
)");
    }

    // The dialog searched for requests 2024/5 and 2024/6, both selected.
    TF_Historico_Consumo_Compras &Selecionadas()
    {
        TF_Historico_Consumo_Compras &f = Dialogo();
        // The period covers all of 2024, so only the number range 5 to 6 keeps requests 7 to 10
        // out of the selection.
        Pesquisa(QDate(2024, 1, 1), QDate(2024, 12, 31), 2024, 5, 2024, 6);
        EXPECT_EQ(Encontradas(), QStringList({"2024/5", "2024/6"}));
        f.Button1->click();
        return f;
    }

    // Previews through the dialog and returns the preview's pages.
    PageModel Visualiza(std::function<void()> executa)
    {
        PageModel modelo;
        // `executa` has to open exactly the preview announced here. The page model is taken inside
        // the handler, while the preview is still open, because B_Sair closes it before the caller
        // looks at the pages.
        dialogs->ExpectModal<TF_Preview>([&](TF_Preview &p) {
            p.NumEdit1Enter();
            modelo = p.ppViewer1->Model();
            p.B_Sair->click();
        });
        executa();
        dialogs->Verify();
        return modelo;
    }

    static QStringList Textos(const PageModel &modelo, const QString &item)
    {
        // Texts come page by page, one for each time the item was placed. The length of the list
        // thus tells how often a band was printed, which is how the tests notice a missing or an
        // extra row.
        QStringList textos;
        for (const ModelPage &pagina : modelo.pages)
            for (const PlacedItem *colocado : pagina.FindAll(item))
                textos << colocado->text;
        return textos;
    }
};

// One detail per request with its data; three months listed and divided by 6, six of eight
// months listed; minimum, current stock and lead time; the three newest receipts with contact
// and phone; the four newest open items; the sub-details' headings even when empty.
TEST_F(RelatorioHistorico, PreviewShowsEachRequestWithItsHistory)
{
    // The logo is set up before the report is built and is plain blue, so a single pixel of
    // QRImage1 is enough to recognise it.
    LogotipoDeTeste logotipo(LogotipoDeTeste::Azul);
    TF_Historico_Consumo_Compras &f = Selecionadas();
    const PageModel modelo = Visualiza([&] { f.B_Visualiza->click(); });
    ASSERT_FALSE(modelo.pages.empty());
    EXPECT_EQ(modelo.pages[0].Find("QRLabel1")->text, "Solicitação de Compras");
    // Fatal, since the next line dereferences the image item.
    ASSERT_NE(modelo.pages[0].Find("QRImage1"), nullptr);
    EXPECT_EQ(modelo.pages[0].Find("QRImage1")->image.pixelColor(0, 0), QColor(Qt::blue));

    EXPECT_EQ(Textos(modelo, "QRLabelSolicitacao"), QStringList({"2024/5", "2024/6"}));
    EXPECT_EQ(Textos(modelo, "QRDBRAZAO_SOCIAL"),
              QStringList({"( 01) METALURGICA TESTE LTDA", "( 02) ALIMENTOS TESTE S.A."}));
    EXPECT_EQ(Textos(modelo, "QRDBSOLICITANTE"),
              QStringList({"MARIA REQUISITANTE", "MARIA REQUISITANTE"}));
    // Only the first text is compared. mid(0, 1) gives an empty list when the item was never
    // placed, so its absence shows up as a failed comparison and not as an access out of range.
    EXPECT_EQ(Textos(modelo, "QRDBQUANTIDADE").mid(0, 1), QStringList({"12,50"}));
    EXPECT_EQ(Textos(modelo, "QRDBDATA").mid(0, 1), QStringList({"10/03/2024"}));
    EXPECT_EQ(Textos(modelo, "QRDBPREVISAO_ENTREGA").mid(0, 1), QStringList({"30/03/2024"}));
    // Months run from the newest back and add up the company's warehouses: February is 40 + 20 =
    // 60. Material 2 has issues from July 2023 (10) to February 2024 (80), but only the six newest
    // months are listed, so July and August are missing.
    EXPECT_EQ(Textos(modelo, "QRLabelConsumo"),
              QStringList({"MAR/2024: 90,00 - FEV/2024: 60,00 - JAN/2024: 30,00 - ",
                           "FEV/2024: 80,00 - JAN/2024: 70,00 - DEZ/2023: 60,00 - "
                           "NOV/2023: 50,00 - OUT/2023: 40,00 - SET/2023: 30,00 - "}));
    // The divisor is 6 even when fewer months have issues: (90 + 60 + 30) / 6 = 30, where dividing
    // by the three months listed would give 60. For material 2 it is (80 + 70 + 60 + 50 + 40 + 30)
    // / 6 = 55.
    EXPECT_EQ(Textos(modelo, "QRLabelMedia"), QStringList({"30,00", "55,00"}));
    EXPECT_EQ(Textos(modelo, "QRLabelEstoqueMinimo"), QStringList({"25,00", "4,00"}));
    // 40 + 15 = 55 from warehouses 10 and 11, leaving out the inactive 100 and the 500 in
    // warehouse 20.
    EXPECT_EQ(Textos(modelo, "QRLabelEstoque"), QStringList({"55,00", "7,00"}));
    EXPECT_EQ(Textos(modelo, "QRLabelLeadTime"), QStringList({"12", "30"}));

    EXPECT_EQ(Textos(modelo, "QRSubUltimaCompraNome"),
              QStringList({"3 Últimas Compras", "3 Últimas Compras"}));
    // The receipts of 5 March, 1 March and 5 February. The one of 5 January, order 2024/300, is
    // the fourth and falls off. Request 2024/6 adds nothing, because material 2 was never
    // received, yet its heading is counted above.
    EXPECT_EQ(Textos(modelo, "QRDBORDEM_COMPRA"),
              QStringList({"2024/303", "2024/302", "2024/301"}));
    // Order 302 takes the contact from the participant of its process. Order 303 has a participant
    // too, but of another supplier, and order 301 has no process, so these two show a different
    // contact.
    EXPECT_EQ(Textos(modelo, "QRDBVENDEDOR"),
              QStringList({"CARLOS VENDAS", "JOSE CONTATO", "ANA VENDAS"}));
    EXPECT_EQ(Textos(modelo, "QRDBFONE"), QStringList({"1133445566", "1133445566", "4133221100"}));
    // The expected text ends in a space and is 40 characters long, so a name trimmed by the report
    // would fail here.
    EXPECT_EQ(Textos(modelo, "QRDBFORNECEDOR")[0], "ACOS DO SUL COMERCIO DE CHAPAS E PERFIS ");
    EXPECT_EQ(Textos(modelo, "QRDBVALOR_UNITARIO")[0], "1.234,50");
    EXPECT_EQ(Textos(modelo, "QRDBDATA_ENTRADA")[0], "05/03/2024");

    EXPECT_EQ(Textos(modelo, "QRSubUltimoPedidoNome"),
              QStringList({"4 Últimas Solicitações", "4 Últimas Solicitações"}));
    // The first four belong to request 2024/5, newest first: 10 March, 8 March, 20 February and 15
    // January, with requests and orders merged by date. The fifth line is the only open item of
    // request 2024/6, which is the request itself.
    EXPECT_EQ(Textos(modelo, "QRDBSITUACAO"),
              QStringList({"PEDIDOS SEM PROCESSO, SOLICITAÇÃO Nº:2024/5",
                           "ORDEM_COMPRA NÃO ENTREGUE, Nº:2024/304",
                           "PEDIDOS SEM PROCESSO, SOLICITAÇÃO Nº:2024/7",
                           "ORDEM_COMPRA NÃO ENTREGUE, Nº:2024/305",
                           "PEDIDOS SEM PROCESSO, SOLICITAÇÃO Nº:2024/6"}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Printing goes to the printer after the dialog, with its copies: the same pages twice.
TEST_F(RelatorioHistorico, PrintsTheChosenCopies)
{
    LogotipoDeTeste logotipo(LogotipoDeTeste::Azul);
    // The folder and the PDF in it are deleted when this object goes out of scope, so the pages
    // have to be read within the test.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("historico.pdf");
    int trabalhos = 0;
    PrinterFactory anterior = InstallPrinterFactory([&](const PrintRequest &) {
        ++trabalhos;
        auto impressora = std::make_unique<QPrinter>(QPrinter::HighResolution);
        impressora->setOutputFormat(QPrinter::PdfFormat);
        impressora->setOutputFileName(arquivo);
        return impressora;
    });
    TF_Historico_Consumo_Compras &f = Selecionadas();
    dialogs->ExpectPrint().Copies(2);
    f.B_Imprime->click();
    dialogs->Verify();
    // Put back before the first ASSERT, since a fatal failure leaves the test at once and would
    // keep a factory that refers to destroyed locals.
    InstallPrinterFactory(anterior);
    // Both copies have to come from a single print job.
    EXPECT_EQ(trabalhos, 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();

    const QStringList paginas = PdfPages(arquivo);
    ASSERT_FALSE(paginas.isEmpty());
    // Two copies always give an even number of pages; without this, the halves compared below
    // would not line up.
    ASSERT_EQ(paginas.size() % 2, 0);
    const int copia = paginas.size() / 2;
    // Expects the whole report followed by the whole report again: with four pages, page 0 equals
    // page 2 and page 1 equals page 3.
    for (int p = 0; p < copia; ++p)
        EXPECT_EQ(paginas[p], paginas[p + copia]);
    // Searches the first copy only, so the count at the end is one heading per request (2) and not
    // doubled by the second copy.
    const QString texto = paginas.mid(0, copia).join('\n');
    for (const char *esperado : {"Solicitação de Compras",
                                 "Solicitação:",
                                 "2024/5",
                                 "2024/6",
                                 "Data de Necessidade:",
                                 "MAR/2024: 90,00 - FEV/2024: 60,00 - JAN/2024: 30,00 -",
                                 "Média de Consumo:",
                                 "Est. Mínimo:",
                                 "Qtd Estoque:",
                                 "Lead Time:",
                                 "3 Últimas Compras",
                                 "CNPJ / CPF",
                                 "Contato:",
                                 "JOSE CONTATO",
                                 "Telefone:",
                                 "Ordem Compra:",
                                 "2024/303",
                                 "4 Últimas Solicitações",
                                 "Qtde Solicitada",
                                 "ORDEM_COMPRA NÃO ENTREGUE, Nº:2024/304"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_EQ(texto.count("3 Últimas Compras"), 2);
}

// ---- "Últimas Compras" of the request picker

// Nothing in the six calendar months back to the request's day: the information box with the
// dates; a month end goes back to the shorter month's end.
TEST_F(RelatorioHistorico, NothingInThePeriodShowsTheDates)
{
    Solicitacao(2024, 30, 3, 1, "1", "2024-08-31"); // of a forbidden company
    dialogs->Expect(Message::Information, "Não Houve Compras no Período de 29/02/2024 à 31/08/2024")
        .Title("Informação");
    // Six months before 31 August would be 31 February, which becomes 29 February in the leap year
    // 2024. Request 2024/30 lies in this period but its company is not permitted, and the March
    // requests and receipts in it belong to other companies, so none of them may prevent the
    // message.
    MostraUltimasCompras(nullptr, Variant(1), Variant(3),
                         DateTime::EncodeDateTime(2024, 8, 31, 15, 30, 0), 2024, 30);
    dialogs->Verify();
}

// Otherwise the preview of that request alone, though the period holds other requests.
TEST_F(RelatorioHistorico, PreviewOfThePickedRequest)
{
    LogotipoDeTeste logotipo(LogotipoDeTeste::Azul);
    const PageModel modelo = Visualiza([] {
        // Requests 2024/7 to 2024/10 have the same company and material and also fall in the six
        // months up to 10 March, so the single expected title shows that year and number narrow
        // the report to the picked request.
        MostraUltimasCompras(nullptr, Variant(1), Variant(1),
                             DateTime::EncodeDateTime(2024, 3, 10, 18, 0, 0), 2024, 5);
    });
    EXPECT_EQ(Textos(modelo, "QRLabelSolicitacao"), QStringList({"2024/5"}));
    // The average is the same as through the dialog, 180 / 6, so both ways into the report agree.
    EXPECT_EQ(Textos(modelo, "QRLabelMedia"), QStringList({"30,00"}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace
