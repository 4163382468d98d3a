// The search dialog of the second and third libraries: the library's singleton on its own
// connection, the search by operator, case mode and typed value, the title-click ordering, the
// single hit and the cancel.
#include "core_xe/dialogs/tf_pesquisa_global_xe.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/core_xe/conexao_xe_teste.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vex::platform;
using vex::test::SuiteDatabase;

namespace {

constexpr const char *SqlItens = "select codigo, nome, valor, data from pesquisa_xe";

std::string ConteudoDaTabela()
{
    std::string conteudo;
    for (const auto &linha : SuiteDatabase::Get().Admin().Rows(
             "SELECT codigo, nome, valor FROM public.pesquisa_xe ORDER BY codigo"))
        for (const auto &coluna : linha)
            conteudo += coluna + "|";
    return conteudo;
}

class PesquisaGlobalXETest : public vex::test::BibliotecaXETest {
protected:
    static void SetUpTestSuite()
    {
        SuiteDatabase::Get().Admin().Exec(R"(
            DROP TABLE IF EXISTS public.pesquisa_xe;
            CREATE TABLE public.pesquisa_xe (
                codigo numeric(10) PRIMARY KEY, nome varchar2(100), valor numeric(12, 2),
                data oracle.date);
            GRANT SELECT ON public.pesquisa_xe TO orbeq_user;
            INSERT INTO public.pesquisa_xe VALUES
                (1, 'Parafuso sextavado', 10.5, '2024-01-05'),
                (2, 'PORCA SEXTAVADA', 3.25, '2024-02-10'),
                (10, 'arruela lisa', 0.1, '2024-03-15'),
                (20, 'Tubo 50% PVC', 120, '2023-12-31'),
                (21, 'Luva d''agua', 8, '2024-01-20'),
                (22, 'Ação inox', 105, '2024-06-01');
        )");
    }

    void SetUp() override
    {
        BibliotecaXETest::SetUp();
        Conecta("XE_PESQUISA");
    }

    // Runs a search in the dialog and returns the codes listed (the dialog is cancelled).
    std::vector<long long> Pesquisa(const QString &campo, const QString &operador,
                                    QRadioButton *TF_PesquisaGlobalXE::*modo, const QString &valor)
    {
        std::vector<long long> codigos;
        dialogs.ExpectModal<TF_PesquisaGlobalXE>([&](TF_PesquisaGlobalXE &f) {
            f.ComboBox1->setCurrentText(campo);
            f.ComboBox2->setCurrentText(operador);
            (f.*modo)->setChecked(true);
            f.Word_Search->setText(valor);
            f.B_Localiza->click();
            if (!f.isVisible()) { // a single hit closed the dialog
                codigos.push_back(f.Query->FieldByName("CODIGO")->AsInteger());
                return;
            }
            for (f.Query->First(); !f.Query->Eof(); f.Query->Next())
                codigos.push_back(f.Query->FieldByName("CODIGO")->AsInteger());
            f.B_Cancela->click();
        });
        F_PesquisaGlobalXE->Open(SqlItens, 1, 2, 3, pgWordSearch, "codigo");
        dialogs.Verify();
        return codigos;
    }

    ScriptedDialogs dialogs;
};

// The library creates the dialog at load on its own connection and frees it at LibExit.
TEST_F(PesquisaGlobalXETest, IsTheLibrarysSingletonOnItsConnection)
{
    ASSERT_NE(F_PesquisaGlobalXE, nullptr);
    EXPECT_EQ(F_PesquisaGlobalXE->windowTitle(), "Pesquisa ");
    dialogs.ExpectModal<TF_PesquisaGlobalXE>([](TF_PesquisaGlobalXE &f) {
        EXPECT_EQ(f.Query->RecordCount(), 1);
        f.B_OK->click();
    });
    EXPECT_EQ(F_PesquisaGlobalXE->Open("select session_user usuario", 1, 1, 1, pgSingle, ""),
              Variant("XE_PESQUISA"));
}

// Operator × case mode × value × column type: the rows found. The value is a parameter, so a
// quote or an accent is only text (a percent sign stays LIKE's wildcard); numbers and dates
// compare through their text.
TEST_F(PesquisaGlobalXETest, SearchesByOperatorCaseAndValue)
{
    using M = QRadioButton *TF_PesquisaGlobalXE::*;
    const M mai = &TF_PesquisaGlobalXE::RadioMaiuscula, min = &TF_PesquisaGlobalXE::RadioMinuscula,
            ide = &TF_PesquisaGlobalXE::RadioIdentico;
    const struct {
        const char *rotulo;
        QString campo, operador;
        M modo;
        QString valor;
        std::vector<long long> codigos;
    } casos[] = {
        {"contains, upper", "NOME", "Contendo", mai, "sextavad", {1, 2}},
        {"contains, lower", "NOME", "Contendo", min, "SEXTAVAD", {1, 2}},
        {"contains, identical", "NOME", "Contendo", ide, "sextavad", {1}},
        {"starts", "NOME", "Iniciado", mai, "tubo", {20}},
        {"ends", "NOME", "Finalizado", mai, "lisa", {10}},
        {"quote in the value", "NOME", "Contendo", mai, "d'agua", {21}},
        {"percent is LIKE's own wildcard", "NOME", "Contendo", mai, "%", {1, 2, 10, 20, 21, 22}},
        {"accented text", "NOME", "Iniciado", ide, "Ação", {22}},
        {"equal, identical", "NOME", "=", ide, "arruela lisa", {10}},
        {"number as text", "VALOR", "Iniciado", mai, "10", {1, 22}},
        {"number compared", "VALOR", ">", ide, "100", {20, 22}},
        {"date as text", "DATA", "Contendo", mai, "2024-01", {1, 21}},
        {"no row", "NOME", "Contendo", mai, "nada disso", {}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        EXPECT_EQ(Pesquisa(caso.campo, caso.operador, caso.modo, caso.valor), caso.codigos);
    }
}

// Typed injection attempts are values like any other: they find nothing and change nothing.
TEST_F(PesquisaGlobalXETest, TypedTextNeverChangesTheStatement)
{
    const std::string antes = ConteudoDaTabela();
    for (const QString &valor :
         {QStringLiteral("' or ''='"), QStringLiteral("x'); DELETE FROM public.pesquisa_xe; --"),
          QStringLiteral(":VALOR_PESQUISA"), QStringLiteral("\" or 1=1 --")}) {
        SCOPED_TRACE(valor.toStdString());
        EXPECT_TRUE(Pesquisa("NOME", "=", &TF_PesquisaGlobalXE::RadioIdentico, valor).empty());
    }
    EXPECT_EQ(ConteudoDaTabela(), antes);
}

// A second search replaces the first condition and keeps the title-click order; the search
// button follows the typed text.
TEST_F(PesquisaGlobalXETest, SecondSearchKeepsTheTitleClickOrder)
{
    dialogs.ExpectModal<TF_PesquisaGlobalXE>([](TF_PesquisaGlobalXE &f) {
        EXPECT_FALSE(f.B_Localiza->isEnabled());
        f.Word_Search->setText("a");
        EXPECT_TRUE(f.B_Localiza->isEnabled());
        f.ComboBox1->setCurrentText("NOME");
        f.ComboBox2->setCurrentText("Contendo");
        f.B_Localiza->click();
        f.DBGrid1->OnTitleClick(2); // VALOR
        std::vector<long long> codigos;
        for (f.Query->First(); !f.Query->Eof(); f.Query->Next())
            codigos.push_back(f.Query->FieldByName("CODIGO")->AsInteger());
        EXPECT_EQ(codigos, (std::vector<long long>{10, 2, 21, 1, 22}));
        f.Word_Search->setText("o");
        f.B_Localiza->click();
        codigos.clear();
        for (f.Query->First(); !f.Query->Eof(); f.Query->Next())
            codigos.push_back(f.Query->FieldByName("CODIGO")->AsInteger());
        EXPECT_EQ(codigos, (std::vector<long long>{2, 1, 22, 20}));
        f.Query->First();
        f.Word_Search->clear();
        EXPECT_FALSE(f.B_Localiza->isEnabled());
        f.B_OK->click();
    });
    EXPECT_EQ(F_PesquisaGlobalXE->Open(SqlItens, 2, 2, 3, pgWordSearch, ""),
              Variant("PORCA SEXTAVADA"));
}

// A single hit returns at once; Cancel and Esc give Null.
TEST_F(PesquisaGlobalXETest, SingleHitReturnsAndCancelGivesNull)
{
    dialogs.ExpectModal<TF_PesquisaGlobalXE>([](TF_PesquisaGlobalXE &f) {
        f.Word_Search->setText("porca");
        f.B_Localiza->click();
    });
    EXPECT_EQ(F_PesquisaGlobalXE->Open(SqlItens, 1, 2, 3, pgWordSearch, ""), Variant(2));
    dialogs.ExpectModal<TF_PesquisaGlobalXE>([](TF_PesquisaGlobalXE &f) { f.B_Cancela->click(); });
    EXPECT_TRUE(F_PesquisaGlobalXE->Open(SqlItens, 1, 2, 3, pgWordSearch, "").IsNull());
    dialogs.ExpectModal<TF_PesquisaGlobalXE>([](TF_PesquisaGlobalXE &f) { f.Cancela1->trigger(); });
    EXPECT_TRUE(F_PesquisaGlobalXE->Open(SqlItens, 1, 2, 3, pgSingle, "").IsNull());
    EXPECT_FALSE(F_PesquisaGlobalXE->Query->Active());
}

} // namespace
