// The purchase and consumption history: the dialog's date checks, request range and companies,
// "Selecionar tudo", the report on its page model and printed, and the request picker's "Últimas
// Compras".
#include "core/reports/tf_preview.h"
#include "platform/db/datetime.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/page_model.h"
#include "platform/report/print_job.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "purchasing/solicitacao/tf_historico_consumo_compras.h"
#include "tests/platform/report/page_texts.h"
#include "tests/platform/report/report_files.h"
#include "tests/purchasing/solicitacao/solicitacao_compra_fixture.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

namespace vex::test {
namespace {

using namespace vex::platform;

// Runs the history dialog and its report against rows whose dates, companies and processes are
// chosen so that the filters have something to leave out. SetUp adds these rows to those of the
// base fixture, Dialogo builds the form with a date range covering 2024, and the tests fill in the
// rest, search with SpeedButton2, select with Button1, then preview or print. Expected messages
// and modal forms are registered before the click that raises them and settled by Verify
// afterwards. The dialogo pointer is shared by Dialogo, Listadas and TearDown, so Listadas works
// only after Dialogo has run.
class HistoricoTeste : public SolicitacaoCompraTeste {
protected:
    void SetUp() override
    {
        // The base rows must exist first: the UPDATE on estoque below needs a row for material 100
        // in warehouse 50, and an UPDATE that matches nothing passes without an error.
        SolicitacaoCompraTeste::SetUp();
        // Orders 31 to 34 each have a row in ordem_compra_entregue; order 35 has none, which makes
        // it the undelivered one. Order 31 shares process 2024/7 and supplier 10 with JOANA's row
        // in participante_compra, while 32 and 34 have no such row, so their contact is DANI, the
        // seller of supplier 20. The 1000 stored for warehouse 60 is there to be left out: the
        // report must show 90,00 for May, not 1.090,00.
        SuiteDatabase::Get().Admin().Exec(R"(
TRUNCATE orbeq_mat.fornecedor, orbeq_mat.participante_compra, orbeq_mat.ordem_compra_entregue;
UPDATE orbeq_mat.estoque SET quantidade_atual = 40 WHERE codigo_material = 100 AND codigo_almoxarifado = 50;
INSERT INTO orbeq_mat.fornecedor (codigo_fornecedor, razao_social, cgc, fone, nome_vendedor) VALUES
    (10, 'ACOS DO SUL LTDA', '12.345.678/0001-90', '1133334444', 'CARLOS'),
    (20, 'METAIS NORTE LTDA', '98.765.432/0001-10', '2144445555', 'DANI');
INSERT INTO orbeq_mat.participante_compra VALUES (2024, 7, 10, 'JOANA');
INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, sequencial_ordem_compra,
    codigo_empresa, codigo_fornecedor, ano_processo, numero_processo, data_emissao,
    previsao_entrega) VALUES
    (2024, 31, 31, 1, 10, 2024, 7, DATE '2024-02-01', DATE '2024-02-08'),
    (2024, 32, 32, 1, 20, 2024, 8, DATE '2024-03-01', DATE '2024-03-08'),
    (2024, 33, 33, 1, 10, NULL, NULL, DATE '2024-01-01', DATE '2024-01-08'),
    (2024, 34, 34, 1, 20, NULL, NULL, DATE '2024-04-01', DATE '2024-04-08'),
    (2024, 35, 35, 1, 10, 2024, 9, DATE '2024-05-30', DATE '2024-06-08');
INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra,
    codigo_material, quantidade) VALUES (351, 2024, 35, 100, 7);
INSERT INTO orbeq_mat.nota_entrada (sequencial_nota_entrada, data_entrada, codigo_empresa) VALUES
    (1, DATE '2024-01-10', 1), (2, DATE '2024-02-10', 1), (3, DATE '2024-03-10', 1),
    (4, DATE '2024-04-10', 1);
INSERT INTO orbeq_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada,
    codigo_material, quantidade, valor_unitario, valor_total) VALUES
    (1, 1, 100, 1, 10, 10), (2, 2, 100, 2, 20, 40), (3, 3, 100, 3, 30, 90), (4, 4, 100, 4, 1234.5, 4938);
INSERT INTO orbeq_mat.ordem_compra_entregue VALUES (2024, 33, 1), (2024, 31, 2), (2024, 32, 3),
    (2024, 34, 4);
INSERT INTO orbeq_mat.saldo_estoque VALUES
    (100, 50, DATE '2024-03-01', 30), (100, 50, DATE '2024-04-01', 60), (100, 50, DATE '2024-05-01', 90),
    (100, 60, DATE '2024-05-01', 1000);
)");
        const struct {
            int numero;
            const char *data;
        } pedidos[] = {{5, "2024-05-10"}, {15, "2024-05-12"}, {20, "2024-05-01"},
                       {21, "2024-05-02"}, {22, "2024-04-01"}};
        // These five are approved and get no process here, so they qualify for the report's list
        // of requests without a process.
        for (const auto &p : pedidos)
            InsereSolicitacao(p.numero, "aprovado", "'S'");
        // Request 2025/1 crosses the year boundary although its date lies in 2024, 2024/16 belongs
        // to the forbidden company 3, and 2024/17 differs in both company and material. Requests
        // 30 and 31 carry process 2024/9, the one order 35 was made from, so they must not show up
        // as requests without a process.
        SuiteDatabase::Get().Admin().Exec(R"(
UPDATE orbeq_mat.solicitacao_compra SET data = DATE '2024-05-12', observacao = 'Prensa 2'
 WHERE numero_solicitacao = 15;
UPDATE orbeq_mat.solicitacao_compra SET data = DATE '2024-05-01' WHERE numero_solicitacao = 20;
UPDATE orbeq_mat.solicitacao_compra SET data = DATE '2024-05-02' WHERE numero_solicitacao = 21;
UPDATE orbeq_mat.solicitacao_compra SET data = DATE '2024-04-01' WHERE numero_solicitacao = 22;
INSERT INTO orbeq_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa,
    codigo_material, quantidade, data, aprovado, ano_processo, numero_processo) VALUES
    (2025, 1, 1, 100, 1, DATE '2024-05-11', 'S', NULL, NULL),
    (2024, 16, 3, 100, 1, DATE '2024-04-20', 'S', NULL, NULL),
    (2024, 17, 2, 101, 1, DATE '2024-05-14', 'S', NULL, NULL),
    (2024, 30, 1, 100, 3, DATE '2024-01-05', 'S', 2024, 9),
    (2024, 31, 1, 100, 4, DATE '2024-01-06', 'S', 2024, 9);
)");
    }

    // Call it once per test: a second call would overwrite the pointer, and TearDown would free
    // only the newer form. The final request number is left alone, so a test that depends on the
    // upper bound sets it itself.
    TF_Historico_Consumo_Compras &Dialogo()
    {
        dialogo = CreateForm<TF_Historico_Consumo_Compras>();
        dialogo->DateEdit1->setDate(QDate(2024, 1, 1));
        dialogo->DateEdit2->setDate(QDate(2024, 12, 31));
        dialogo->Edit_Ano_Sol_Inicial->setValue(2024);
        dialogo->Edit_Ano_Sol_Final->setValue(2024);
        dialogo->Edit_Numero_Sol_Inicial->setText("1");
        return *dialogo;
    }

    // "ano/numero" of the rows the dialog lists.
    std::vector<std::string> Listadas()
    {
        // Walks the dialog's own query, so the cursor is left at the end, and the order returned
        // is the query's order, which the comparisons check too.
        std::vector<std::string> r;
        Query *q = dialogo->Q_Solicitacao;
        for (q->First(); !q->Eof(); q->Next())
            r.push_back(q->FieldByName("ANO_SOLICITACAO")->AsString().toStdString() + "/" +
                        q->FieldByName("NUMERO_SOLICITACAO")->AsString().toStdString());
        return r;
    }

    void TearDown() override
    {
        // The pointer is still null in a test that never calls Dialogo, such as
        // LastPurchasesOfTheRequestPicker, which uses only the static entry point.
        if (dialogo)
            dialogo->Free();
        dialogo = nullptr;
        // The form goes before the base fixture is taken down, the reverse of the order in which
        // they were set up.
        SolicitacaoCompraTeste::TearDown();
    }

    TF_Historico_Consumo_Compras *dialogo = nullptr;
};

TEST_F(HistoricoTeste, SearchChecksTheDates)
{
    auto &d = Dialogo();
    // Dialogo has already filled both dates, so the final one has to be emptied again to reach the
    // null check.
    TF_Historico_Consumo_Compras::LimpaData(d.DateEdit2);
    dialogs->Expect(Message::Error, "Data Inicial ou Data Final não pode ser nula !");
    d.SpeedButton2->click();
    // One day before the initial date of 2024-01-01, the smallest step that puts the range in the
    // wrong order.
    d.DateEdit2->setDate(QDate(2023, 12, 31));
    dialogs->Expect(Message::Error, "Data Inicial não pode ser maior que Data Final !");
    d.SpeedButton2->click();
    dialogs->Verify();
    // A refused search must not open the query, and the select-all button must stay disabled
    // because there is nothing to select.
    EXPECT_FALSE(d.Q_Solicitacao->Active());
    EXPECT_FALSE(d.Button1->isEnabled());
}

// The range compares (year, number) pairs; an empty company takes every permitted company and a
// forbidden company is never listed.
TEST_F(HistoricoTeste, RangeAndCompanies)
{
    auto &d = Dialogo();
    EXPECT_EQ(d.Label4->text(), "< Todas >");
    EXPECT_EQ(d.Label8->text(), "< Todas >");
    // The third case proves the pair comparison: from 2024/1 to 2025/1 every company 1 request of
    // 2024 is listed, although comparing the numbers alone would demand a number of exactly 1. In
    // the first case 2024/17 comes last, after 2024/31, because the rows are grouped by company
    // before number. The fourth case names company 3, which does own request 2024/16, and still
    // expects an empty list.
    const struct {
        int anoInicial;
        const char *numeroInicial;
        int anoFinal;
        const char *numeroFinal;
        const char *empresa;
        std::vector<std::string> esperado;
    } casos[] = {
        {2024, "1", 2024, "999999", "",
         {"2024/5", "2024/15", "2024/20", "2024/21", "2024/22", "2024/30", "2024/31", "2024/17"}},
        {2024, "10", 2024, "20", "1", {"2024/15", "2024/20"}},
        {2024, "1", 2025, "1", "1",
         {"2024/5", "2024/15", "2024/20", "2024/21", "2024/22", "2024/30", "2024/31", "2025/1"}},
        {2024, "1", 2024, "999999", "3", {}},
        {2024, "1", 2024, "999999", "2", {"2024/17"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.numeroInicial) + "-" + c.numeroFinal + " empresa " + c.empresa);
        d.Edit_Ano_Sol_Inicial->setValue(c.anoInicial);
        d.Edit_Numero_Sol_Inicial->setText(c.numeroInicial);
        d.Edit_Ano_Sol_Final->setValue(c.anoFinal);
        d.Edit_Numero_Sol_Final->setText(c.numeroFinal);
        d.Edit2->setText(c.empresa);
        d.SpeedButton2->click();
        EXPECT_EQ(Listadas(), c.esperado);
    }
    // The last case left a single row, 2024/17, so selecting everything must give exactly one
    // selected row.
    EXPECT_TRUE(d.Button1->isEnabled());
    d.Button1->click();
    EXPECT_EQ(d.DBGrid1->SelectedRows().size(), 1);
    // Edit2 still holds "2" from the last case. Setting the text in code moves no focus, so the
    // exit handler that looks up the name is called directly.
    d.Edit2Exit();
    EXPECT_EQ(d.Label8->text(), "FILIAL TESTE LTDA");
    d.Edit2->clear();
    d.Edit2Exit();
    EXPECT_EQ(d.Label8->text(), "< Todas >");
    d.Edit1->clear();
    d.Edit1Exit();
    EXPECT_EQ(d.Label4->text(), "< Todos >");
}

// Without a selection the report is refused; a cancelled print dialog prints nothing.
TEST_F(HistoricoTeste, NeedsASelectionAndAConfirmedPrintDialog)
{
    auto &d = Dialogo();
    d.SpeedButton2->click();
    int impressos = 0;
    // The counter goes up as soon as a printer is asked for, so a zero at the end shows that
    // cancelling stops the job before any printer is created.
    const PrinterFactory anterior = InstallPrinterFactory([&](const PrintRequest &) {
        ++impressos;
        return std::make_unique<QPrinter>();
    });
    dialogs->Expect(Message::Error, "É necessário selecionar as solicitações !");
    d.B_Visualiza->click();
    d.Button1->click();
    dialogs->ExpectPrint().Cancel();
    d.B_Imprime->click();
    // The factory is installed globally and its lambda refers to local variables, so the previous
    // one has to be back before this test returns.
    InstallPrinterFactory(anterior);
    dialogs->Verify();
    EXPECT_EQ(impressos, 0);
}

// The preview of two requests: title, one detail per request with the months of issues, their
// total over six, minimum stock, stock and lead time; the three newest purchases with their
// contact; the four newest open requests and undelivered orders.
TEST_F(HistoricoTeste, ReportOnThePageModel)
{
    // The session's company has a logo for the header.
    QImage logo(4, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    // PostgreSQL reads a bytea literal in hexadecimal when it starts with \x; the backslash is
    // doubled only for the C++ string.
    SuiteDatabase::Get().Admin().Exec("UPDATE orbeq_fis.empresa SET logotipo = '\\x" +
                                      png.toHex().toStdString() + "' WHERE codigo_empresa = 1");
    auto &d = Dialogo();
    d.Edit_Numero_Sol_Inicial->setText("5");
    d.Edit_Numero_Sol_Final->setText("15");
    d.SpeedButton2->click();
    ASSERT_EQ(Listadas(), (std::vector<std::string>{"2024/5", "2024/15"}));
    d.Button1->click();
    PageModel modelo;
    // The pages are taken inside the handler, while the preview is still open, and Generate has to
    // run before Model. Clicking B_Sair ends the modal loop so that the click on B_Visualiza can
    // return.
    dialogs->ExpectModal<TF_Preview>([&](TF_Preview &p) {
        p.ppViewer1->Generate();
        modelo = p.ppViewer1->Model();
        p.B_Sair->click();
    });
    d.B_Visualiza->click();
    dialogs->Verify();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    ASSERT_FALSE(modelo.pages.empty());
    EXPECT_EQ(modelo.pages[0].Find("QRLabel1")->text, "Solicitação de Compras");
    EXPECT_NE(modelo.pages[0].Find("QRImage1"), nullptr);
    EXPECT_EQ(ItemTexts(modelo, "QRLabelSolicitacao"),
              (std::vector<std::string>{"2024/5", "2024/15"}));
    EXPECT_EQ(
        ItemTexts(modelo, "QRDBTextEmpresa"),
        (std::vector<std::string>{"(01) METALURGICA TESTE LTDA", "(01) METALURGICA TESTE LTDA"}));
    // Newest month first, with the separator kept after the last one. The average below divides by
    // six even though only three months have issues: (90 + 60 + 30) / 6 = 30,00.
    const std::string meses = "MAI/2024: 90,00 - ABR/2024: 60,00 - MAR/2024: 30,00 - ";
    EXPECT_EQ(ItemTexts(modelo, "QRLabelMeses"), (std::vector<std::string>{meses, meses}));
    EXPECT_EQ(ItemTexts(modelo, "QRLabelMedia"), (std::vector<std::string>{"30,00", "30,00"}));
    EXPECT_EQ(ItemTexts(modelo, "QRLabelEstoqueMinimo"),
              (std::vector<std::string>{"5,00", "5,00"}));
    EXPECT_EQ(ItemTexts(modelo, "QRLabelEstoque"), (std::vector<std::string>{"40,00", "40,00"}));
    EXPECT_EQ(ItemTexts(modelo, "QRLabelLeadTime"), (std::vector<std::string>{"12", "12"}));
    EXPECT_EQ(ItemTexts(modelo, "QRDBTextObservacao"), (std::vector<std::string>{"", "Prensa 2"}));
    // These follow the orders 34, 32 and 31 checked below; 33 has the oldest issue date of the
    // four delivered orders and drops out of the three.
    const std::vector<std::string> contatos = {"DANI", "DANI", "JOANA"};
    std::vector<std::string> duas = contatos;
    duas.insert(duas.end(), contatos.begin(), contatos.end());
    EXPECT_EQ(ItemTexts(modelo, "QRDBTextContato"), duas);
    const auto ordens = ItemTexts(modelo, "QRDBTextOrdemCompra");
    // Three purchases for each of the two requests; the size is asserted first because the range
    // below would otherwise run past the end.
    ASSERT_EQ(ordens.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(ordens.begin(), ordens.begin() + 3),
              (std::vector<std::string>{"2024/34", "2024/32", "2024/31"}));
    const auto valores = ItemTexts(modelo, "QRDBTextValor");
    ASSERT_EQ(valores.size(), 6u);
    // This is the unit price of entry 4, which belongs to order 34, and not its total of 4938.
    EXPECT_EQ(valores[0], "1.234,50");
    const auto situacoes = ItemTexts(modelo, "QRDBTextSituacao");
    ASSERT_EQ(situacoes.size(), 8u);
    // Orders and requests are merged into one list by date, newest first: order 35 of 30 May, then
    // 2024/15 of 12 May and 2025/1 of 11 May. Sorting by year and number would have put 2025/1
    // ahead of 2024/15. Two requests with four lines each give the eight above.
    EXPECT_EQ(std::vector<std::string>(situacoes.begin(), situacoes.begin() + 4),
              (std::vector<std::string>{"ORDEM_COMPRA NÃO ENTREGUE, Nº:2024/35",
                                        "PEDIDOS SEM PROCESSO, SOLICITAÇÃO Nº:2024/15",
                                        "PEDIDOS SEM PROCESSO, SOLICITAÇÃO Nº:2025/1",
                                        "PEDIDOS SEM PROCESSO, SOLICITAÇÃO Nº:2024/5"}));
    EXPECT_EQ(ItemTexts(modelo, "QRDBTextQuantidadePedido")[0], "7,00");
}

// Printing two copies on the printer the dialog confirms gives every page twice.
TEST_F(HistoricoTeste, PrintsTheCopiesAsked)
{
    // The folder is deleted when this object goes out of scope, so the PDF has to be read within
    // the test.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("historico.pdf");
    const PrinterFactory anterior = InstallPrinterFactory([&](const PrintRequest &) {
        auto impressora = std::make_unique<QPrinter>();
        impressora->setOutputFormat(QPrinter::PdfFormat);
        impressora->setOutputFileName(arquivo);
        return impressora;
    });
    auto &d = Dialogo();
    d.Edit_Numero_Sol_Inicial->setText("5");
    d.Edit_Numero_Sol_Final->setText("5");
    d.SpeedButton2->click();
    d.Button1->click();
    dialogs->ExpectPrint().Copies(2);
    d.B_Imprime->click();
    InstallPrinterFactory(anterior);
    dialogs->Verify();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    const QStringList paginas = PdfPages(arquivo);
    // One request fills one page, so two copies make two pages; each must carry the whole content,
    // which the loop checks.
    ASSERT_EQ(paginas.size(), 2);
    for (const QString &pagina : paginas) {
        EXPECT_TRUE(pagina.contains("Solicitação de Compras")) << pagina.toStdString();
        EXPECT_TRUE(pagina.contains("2024/5"));
        EXPECT_TRUE(pagina.contains("MAI/2024: 90,00 - ABR/2024: 60,00"));
        EXPECT_TRUE(pagina.contains("3 Últimas Compras"));
        EXPECT_TRUE(pagina.contains("4 Últimas Solicitações"));
    }
}

// The picker's "Últimas Compras": nothing in the period gives the "Informação" box with the
// six calendar months back to the request's date; a request in it is previewed.
TEST_F(HistoricoTeste, LastPurchasesOfTheRequestPicker)
{
    dialogs
        ->Expect(Message::Information,
                 "Não Houve Compras no Período de 10/11/2023 à 10/05/2024")
        .Title("Informação");
    // No request 2024/999 exists, so there is nothing to report. The period keeps the day of the
    // month: six months back from 10/05/2024 is 10/11/2023, whatever the number of days between.
    TF_Historico_Consumo_Compras::ExibeUltimasCompras(nullptr, Variant(100), Variant(1),
                                                      Variant(DateTime::EncodeDate(2024, 5, 10)),
                                                      Variant(2024), Variant(999));
    dialogs->Verify();
    PageModel modelo;
    dialogs->ExpectModal<TF_Preview>([&](TF_Preview &p) {
        p.ppViewer1->Generate();
        modelo = p.ppViewer1->Model();
        p.B_Sair->click();
    });
    // Request 15 exists and carries this very date, so the same call now opens the preview with
    // that request alone, without any search or selection in the dialog.
    TF_Historico_Consumo_Compras::ExibeUltimasCompras(nullptr, Variant(100), Variant(1),
                                                      Variant(DateTime::EncodeDate(2024, 5, 12)),
                                                      Variant(2024), Variant(15));
    dialogs->Verify();
    EXPECT_EQ(ItemTexts(modelo, "QRLabelSolicitacao"), (std::vector<std::string>{"2024/15"}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace
} // namespace vex::test
