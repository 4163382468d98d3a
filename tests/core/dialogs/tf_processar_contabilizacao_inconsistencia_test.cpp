// The list of accounting inconsistencies: its header texts come from the current company and the
// server's date, and its report prints every row with the full description.
#include "core/dialogs/tf_processar_contabilizacao_inconsistencia.h"
#include "platform/db/query.h"
#include "platform/report/print_job.h"
#include "platform/report/report.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/core/routines/sessao_teste.h"
#include "tests/platform/report/report_files.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace vex::platform;
using vex::test::SuiteDatabase;

namespace {

class InconsistenciaTest : public testing::Test {
protected:
    InconsistenciaTest()
    {
        SuiteDatabase::Get().Admin().Exec(
            "INSERT INTO orbeq_fis.empresa (codigo_empresa, razao_social) "
            "VALUES (5, 'Orbeq Teste Ltda') ON CONFLICT DO NOTHING");
        sessao.Conexao().Exec("CALL pkg_orbeq.set_empresa(5)");
        sessao.Conexao().Exec(
            "INSERT INTO orbeq_fis.inconsistencia_contabilizacao "
            "(codigo_empresa, data, chave, especie, documento, descricao_erro) VALUES "
            "(5, to_date('03/05/2024', 'DD/MM/YYYY'), 'NF 300', 'NFE', '300', 'Conta " +
            std::string(260, 'a') + " fim da descrição')");
        form.reset(CreateForm<TF_ProcessarContabilizacaoInconsistencia>());
    }
    ~InconsistenciaTest() override
    {
        if (form)
            form.release()->Free();
    }

    vex::test::SessaoDaBiblioteca sessao{"INCONSISTENCIA_TESTE"};
    ScriptedDialogs dialogs;
    std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> form;
};

// The header shows the company in capitals and the server's day as the period.
TEST_F(InconsistenciaTest, HeaderTextsComeFromCompanyAndServerDate)
{
    const QString hoje =
        QString::fromStdString(sessao.Conexao().Value("SELECT to_char(sysdate(), 'DD/MM/YYYY')"));
    EXPECT_EQ(form->sEmpresaContabil, "ORBEQ TESTE LTDA");
    EXPECT_EQ(form->sPeriodoContabil, hoje + " a " + hoje);
    EXPECT_TRUE(form->Q_Inconsistencia->Active());

    const PageModel paginas = form->Relatorio->Produce();
    ASSERT_EQ(paginas.pages.size(), 1u);
    const ModelPage &pagina = paginas.pages[0];
    ASSERT_NE(pagina.Find("pplbEmpresa"), nullptr);
    EXPECT_EQ(pagina.Find("pplbEmpresa")->text, "ORBEQ TESTE LTDA");
    EXPECT_EQ(pagina.Find("pplbPeriodo")->text, hoje + " a " + hoje);
    EXPECT_EQ(pagina.Find("ppLabelTitulo")->text, "Relação Inconsistências Contabilização");
    // The report prints the whole description, not the grid's first 250 characters.
    ASSERT_NE(pagina.Find("Campo_DESCRICAO_ERRO"), nullptr);
    EXPECT_TRUE(pagina.Find("Campo_DESCRICAO_ERRO")->text.endsWith("fim da descrição"));
    EXPECT_EQ(pagina.Find("Campo_DOCUMENTO")->text, "300");
    // The footer: the maker, the moment of issue and the page number.
    ASSERT_NE(pagina.Find("ppLabelPagina"), nullptr);
    EXPECT_EQ(pagina.Find("ppLabelPagina")->text, "Pag.:");
    EXPECT_EQ(pagina.Find("ppSystemDataPagina")->text, "1");
    EXPECT_EQ(pagina.Find("ppLabelEmissao")->text, "Emissão:");
}

// The print button sends the report to the printer the user confirms.
TEST_F(InconsistenciaTest, PrintButtonPrintsTheList)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("inconsistencias.pdf");
    PrinterFactory anterior = InstallPrinterFactory([&](const PrintRequest &) {
        auto impressora = std::make_unique<QPrinter>();
        impressora->setOutputFormat(QPrinter::PdfFormat);
        impressora->setOutputFileName(arquivo);
        return impressora;
    });
    dialogs.ExpectPrint();
    form->B_Imprime->click();
    InstallPrinterFactory(anterior);

    const QStringList paginas = vex::test::PdfPages(arquivo);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].contains("ORBEQ TESTE LTDA")) << paginas[0].toStdString();
    EXPECT_TRUE(paginas[0].contains("NF 300"));
    EXPECT_TRUE(paginas[0].contains("Orbeq - Sistemas Corporativos - RB"));
}

} // namespace
