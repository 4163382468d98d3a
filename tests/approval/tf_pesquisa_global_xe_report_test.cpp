// The third library's picker: whole rows as text, the status filter on the active flag, the text
// remembered between calls, no row accepted by the opening listing, and errors shown.
#include "approval/dialogs/tf_pesquisa_global_xe_report.h"
#include "approval/vexalc_biblioteca.h"

#include "core_xe/shell/biblioteca_xe.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/core_xe/conexao_xe_teste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vex::platform;
using vex::test::SuiteDatabase;

namespace {

constexpr const char *SqlAprovadores =
    "select codigo, nome, username, ativo from public.aprovadores_xe order by codigo";

class PesquisaReportTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SuiteDatabase::Get().Admin().Exec(R"(
            DROP TABLE IF EXISTS public.aprovadores_xe;
            CREATE TABLE public.aprovadores_xe (codigo numeric(10), nome varchar2(50),
                username varchar2(30), ativo numeric(1));
            GRANT SELECT ON public.aprovadores_xe TO orbeq_user;
            INSERT INTO public.aprovadores_xe VALUES
                (1, 'Ana Chefe', 'ANA', 1), (2, 'Bruno Gerente', 'BRUNO', 1),
                (3, 'Carla Antiga', 'CARLA', 0), (4, 'Bruna Nova', NULL, 1),
                (5, NULL, 'SEM_NOME', 1);
        )");
    }
    void SetUp() override
    {
        InicializaBiblioteca();
        SincronizaConexao(vex::test::TextoConexao("XE_PICKER").constData());
    }
    void TearDown() override
    {
        dialogs.Verify();
        FinalizaBiblioteca();
    }

    // Codes listed now.
    static std::vector<long long> Codigos(TF_PesquisaGlobalXEReport &f)
    {
        std::vector<long long> codigos;
        for (f.Query->First(); !f.Query->Eof(); f.Query->Next())
            codigos.push_back(f.Query->FieldByName("CODIGO")->AsInteger());
        f.Query->First();
        return codigos;
    }

    ScriptedDialogs dialogs;
};

// Created at load after the other dialog; the whole chosen row comes back as text, the active
// flag column hidden from the choice and the status boxes filtering by it. The first listing, with
// no text, leaves out the row whose second column is NULL.
TEST_F(PesquisaReportTest, ReturnsTheWholeRowAndFiltersByStatus)
{
    ASSERT_NE(F_PesquisaGlobalXEReport, nullptr);
    F_PesquisaGlobalXEReport->parametrosPesquisa.Sql = SqlAprovadores;
    dialogs.ExpectModal<TF_PesquisaGlobalXEReport>([&](TF_PesquisaGlobalXEReport &f) {
        EXPECT_TRUE(f.pnlAtivo->isVisible());
        EXPECT_EQ(f.ComboBox1->findText("ATIVO"), -1);
        EXPECT_EQ(f.ComboBox2->currentText(), "Contendo");
        EXPECT_EQ(Codigos(f), (std::vector<long long>{1, 2, 4}));
        f.chkInativos->click();
        EXPECT_EQ(Codigos(f), (std::vector<long long>{1, 2, 3, 4}));
        f.chkAtivos->click();
        // Only the inactive one: a search the user starts accepts a single row.
        EXPECT_EQ(f.ModalResult(), mrOk);
    });
    const auto linha = F_PesquisaGlobalXEReport->Open();
    ASSERT_TRUE(linha.has_value());
    EXPECT_EQ(*linha, (QStringList{"3", "Carla Antiga", "CARLA", "0"}));
    EXPECT_TRUE(F_PesquisaGlobalXEReport->parametrosPesquisa.Sql.isEmpty());
}

// A search the user starts: each operator with the three case choices and the status boxes; no
// row and many rows keep the dialog open, a single row closes it with that row.
TEST_F(PesquisaReportTest, OperatorsCaseAndStatus)
{
    enum Caixa { Maiusculas, Minusculas, Identico };
    const struct {
        const char *operador;
        Caixa caixa;
        const char *texto;
        bool ativos;
        bool inativos;
        std::vector<long long> codigos;
    } casos[] = {
        {"Iniciado", Maiusculas, "bru", true, false, {2, 4}},
        {"Iniciado", Minusculas, "BRU", true, false, {2, 4}},
        {"Iniciado", Identico, "bru", true, false, {}},
        {"Iniciado", Identico, "Bru", true, false, {2, 4}},
        {"Finalizado", Maiusculas, "antiga", true, false, {}},
        {"Finalizado", Maiusculas, "antiga", true, true, {3}},
        {"Contendo", Maiusculas, "n", false, true, {3}},
        {"Contendo", Minusculas, "N", true, true, {1, 2, 3, 4}},
        {"=", Identico, "Ana Chefe", true, false, {1}},
        {"=", Identico, "ana chefe", true, false, {}},
        {"<", Maiusculas, "bruno", true, false, {1, 4}},
        {"<=", Maiusculas, "bruna nova", true, false, {1, 4}},
        {">", Maiusculas, "bruna nova", true, true, {2, 3}},
        {">=", Minusculas, "CARLA ANTIGA", true, true, {3}},
        {"<>", Maiusculas, "ana chefe", true, false, {2, 4}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.operador) + " " + std::to_string(caso.caixa) + " " +
                     caso.texto + (caso.ativos ? " ativos" : "") +
                     (caso.inativos ? " inativos" : ""));
        F_PesquisaGlobalXEReport->parametrosPesquisa.Sql = SqlAprovadores;
        std::vector<long long> listados;
        bool fechou = false;
        dialogs.ExpectModal<TF_PesquisaGlobalXEReport>([&](TF_PesquisaGlobalXEReport &f) {
            QRadioButton *radios[] = {f.RadioMaiuscula, f.RadioMinuscula, f.RadioIdentico};
            radios[caso.caixa]->setChecked(true);
            f.ComboBox2->setCurrentIndex(f.ComboBox2->findText(caso.operador));
            ASSERT_EQ(f.ComboBox2->currentText(), caso.operador);
            f.chkAtivos->setChecked(caso.ativos);
            f.chkInativos->setChecked(caso.inativos);
            f.Word_Search->setText(caso.texto);
            f.B_Localiza->click();
            fechou = f.ModalResult() == mrOk;
            if (!fechou) {
                listados = Codigos(f);
                f.B_Cancela->click();
            }
        });
        const auto linha = F_PesquisaGlobalXEReport->Open();
        if (caso.codigos.size() == 1) {
            EXPECT_TRUE(fechou);
            ASSERT_TRUE(linha.has_value());
            EXPECT_EQ(linha->at(0).toLongLong(), caso.codigos.front());
        } else {
            EXPECT_FALSE(fechou);
            EXPECT_FALSE(linha.has_value());
            EXPECT_EQ(listados, caso.codigos);
        }
    }
}

// The selected row white on dark blue; with the status panel an inactive row in red.
TEST_F(PesquisaReportTest, PaintsSelectedAndInactiveRows)
{
    F_PesquisaGlobalXEReport->parametrosPesquisa.Sql = SqlAprovadores;
    dialogs.ExpectModal<TF_PesquisaGlobalXEReport>([&](TF_PesquisaGlobalXEReport &f) {
        f.chkInativos->click();
        ASSERT_EQ(Codigos(f), (std::vector<long long>{1, 2, 3, 4}));
        f.DBGrid1->View()->setCurrentIndex(f.DBGrid1->View()->model()->index(1, 0));
        const auto cor = [&](int linha, int papel) {
            const QAbstractItemModel *modelo = f.DBGrid1->View()->model();
            return modelo->data(modelo->index(linha, 1), papel).value<QColor>();
        };
        EXPECT_EQ(cor(1, Qt::BackgroundRole), QColor(10, 36, 106));
        EXPECT_EQ(cor(1, Qt::ForegroundRole), QColor(Qt::white));
        EXPECT_EQ(cor(0, Qt::ForegroundRole), QColor(Qt::black));
        EXPECT_EQ(cor(2, Qt::ForegroundRole), QColor(Qt::red));
        EXPECT_EQ(cor(3, Qt::ForegroundRole), QColor(Qt::black));
        f.B_Cancela->click();
    });
    F_PesquisaGlobalXEReport->Open();
}

// Neither box ticked: the message, and nothing searched.
TEST_F(PesquisaReportTest, ARequiredStatus)
{
    F_PesquisaGlobalXEReport->parametrosPesquisa.Sql = SqlAprovadores;
    dialogs.ExpectModal<TF_PesquisaGlobalXEReport>([&](TF_PesquisaGlobalXEReport &f) {
        dialogs.Expect(Message::Information,
                       "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
        f.chkAtivos->click();
        EXPECT_EQ(Codigos(f), (std::vector<long long>{1, 2, 4}));
        f.B_Cancela->click();
    });
    EXPECT_FALSE(F_PesquisaGlobalXEReport->Open().has_value());
}

// The typed text stays for the next call and filters its first listing, which never accepts a
// single row by itself; the user's OK takes it.
TEST_F(PesquisaReportTest, RememberedTextFiltersButNeverAcceptsAlone)
{
    F_PesquisaGlobalXEReport->parametrosPesquisa.Sql = SqlAprovadores;
    dialogs.ExpectModal<TF_PesquisaGlobalXEReport>([&](TF_PesquisaGlobalXEReport &f) {
        f.Word_Search->setText("brun");
        f.B_Localiza->click();
        EXPECT_EQ(Codigos(f), (std::vector<long long>{2, 4}));
        f.B_Cancela->click();
    });
    EXPECT_FALSE(F_PesquisaGlobalXEReport->Open().has_value());

    F_PesquisaGlobalXEReport->parametrosPesquisa.Sql =
        "select codigo, nome from public.aprovadores_xe where codigo <> 4";
    dialogs.ExpectModal<TF_PesquisaGlobalXEReport>([&](TF_PesquisaGlobalXEReport &f) {
        EXPECT_EQ(f.Word_Search->text(), "brun");
        EXPECT_FALSE(f.pnlAtivo->isVisible());
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(Codigos(f), (std::vector<long long>{2}));
        f.B_OK->click();
    });
    EXPECT_EQ(F_PesquisaGlobalXEReport->Open(), (QStringList{"2", "Bruno Gerente"}));
}

// A statement that fails shows the error instead of looking like a cancel.
TEST_F(PesquisaReportTest, AnErrorIsShown)
{
    F_PesquisaGlobalXEReport->parametrosPesquisa.Sql = "select nada from tabela_que_nao_existe";
    dialogs.Expect(Message::Error, "relation \"tabela_que_nao_existe\" does not exist");
    EXPECT_FALSE(F_PesquisaGlobalXEReport->Open().has_value());
    EXPECT_TRUE(F_PesquisaGlobalXEReport->parametrosPesquisa.Sql.isEmpty());
}

} // namespace
