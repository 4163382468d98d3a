// The material picker: the filters and their labels, the materials it offers, the ticks handed
// back through IN-list key 1, its grouped list, its searches, and its life as a one-use dialog.
#include "core/dialogs/tf_pesquisa_global.h"
#include "core/dialogs/tf_pesquisa_global2.h"
#include "parameters/tf_pesquisa_material_familia_grupo.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/db_grouped_grid.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/core/routines/sessao_teste.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStandardItem>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vex::test;
using vex::platform::Message;
using vex::platform::Variant;

namespace {

constexpr const char *Usuario = "SELECIONADOR";

class PesquisaMaterial : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SuiteDatabase &banco = SuiteDatabase::Get();
        banco.EnsureLoginUser(Usuario);
        banco.Admin().Exec(R"(
INSERT INTO orbeq_mat.familia (codigo_familia, nome) VALUES
    (1, 'FERRAGENS'), (2, 'ELÉTRICOS'), (10, 'QUÍMICOS');
INSERT INTO orbeq_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES
    (1, 1, 'PARAFUSOS'), (1, 2, 'PORCAS'), (2, 1, 'CABOS'), (10, 1, 'SOLVENTES');
INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo) VALUES
    (101, 'PARAFUSO SEXTAVADO', 1, 1), (102, 'PARAFUSO ALLEN', 1, 1), (103, 'PORCA M8', 1, 2),
    (201, 'CABO FLEXÍVEL', 2, 1), (1001, 'THINNER', 10, 1);
-- Already read by barcode at another company: never offered.
INSERT INTO orbeq_mat.material_saida_codbarras VALUES (1, 2, 102, 0);
)");
    }

    void SetUp() override
    {
        sessao = std::make_unique<SessaoDaBiblioteca>(Usuario);
        dialogs = std::make_unique<vex::platform::ScriptedDialogs>();
        vex::platform::Application::Instance().SetOnException(
            [this](QObject *, const std::exception &erro) {
                erros << vex::platform::ExceptionMessage(erro);
            });
        if (!F_PesquisaGlobal)
            vex::platform::Application::Instance().CreateForm(F_PesquisaGlobal);
        if (!F_PesquisaGlobal2)
            vex::platform::Application::Instance().CreateForm(F_PesquisaGlobal2);
        tela = vex::platform::CreateForm<TF_PesquisaMaterialFamiliaGrupo>();
    }

    void TearDown() override
    {
        if (tela)
            tela->Free();
        QCoreApplication::sendPostedEvents();
        dialogs.reset();
        vex::platform::Application::Instance().ClearOnException();
        EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
        sessao.reset();
    }

    // The materials of key 1 as this session sees them.
    std::vector<std::string> Chave1()
    {
        std::vector<std::string> codigos;
        for (const auto &linha : sessao->Conexao().Rows(
                 "SELECT CAST(c.numero AS text) FROM orbeq.clausula_in c WHERE c.chave = 1 "
                 "ORDER BY c.numero"))
            codigos.push_back(linha[0]);
        return codigos;
    }

    // The codes the list shows, in its order, with their ticks.
    std::vector<std::pair<long long, int>> Lista()
    {
        std::vector<std::pair<long long, int>> linhas;
        vex::platform::Query *q = tela->Q_Material;
        if (!q->Active())
            return linhas;
        for (int i = 0; i < q->RecordCount(); ++i)
            linhas.emplace_back(q->FieldByName("CODIGO_MATERIAL")->ValueAt(i).AsInteger(),
                                int(q->FieldByName("SELECIONA")->ValueAt(i).AsInteger()));
        return linhas;
    }

    std::vector<long long> Codigos()
    {
        std::vector<long long> codigos;
        for (const auto &l : Lista())
            codigos.push_back(l.first);
        return codigos;
    }

    // Types a code into a filter edit and leaves it.
    static void Digita(QLineEdit *edicao, const QString &texto)
    {
        edicao->setText(texto);
        emit edicao->editingFinished();
    }

    // Ticks a row through its box in the grid, as a click does.
    void ClicaMarca(long long material)
    {
        const int linha = tela->Q_Material->FindRow("CODIGO_MATERIAL", {Variant(material)});
        ASSERT_GE(linha, 0);
        QStandardItem *caixa = tela->grdMaterial->ItemOfRow(linha, 0);
        ASSERT_NE(caixa, nullptr);
        caixa->setCheckState(caixa->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }

    std::unique_ptr<SessaoDaBiblioteca> sessao;
    std::unique_ptr<vex::platform::ScriptedDialogs> dialogs;
    TF_PesquisaMaterialFamiliaGrupo *tela = nullptr;
    QStringList erros;
};

// The three filters, alone and together; a family of 0 means every family and then no group
// filters either, whatever its edit still holds. Materials on any company's barcode list never
// appear, and the list runs by family and group as numbers.
TEST_F(PesquisaMaterial, FiltersChooseTheMaterialsOffered)
{
    const struct {
        const char *nome;
        const char *familia;
        const char *grupo;
        const char *material;
        std::vector<long long> esperados;
    } casos[] = {
        {"everything", "0", "0", "0", {101, 103, 201, 1001}},
        {"a family", "1", "0", "0", {101, 103}},
        {"a family and group", "1", "2", "0", {103}},
        {"a material", "0", "0", "201", {201}},
        {"a material outside the family", "1", "0", "201", {}},
        {"group left behind family 0", "0", "2", "0", {101, 103, 201, 1001}},
        {"the barcode material itself", "0", "0", "102", {}},
        {"text that is no number", "x", "0", "0", {101, 103, 201, 1001}},
    };
    tela->FormShow();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        tela->edtFamilia->setText(caso.familia);
        tela->edtGrupo->setText(caso.grupo);
        tela->edtMaterial->setText(caso.material);
        tela->B_Localiza->click();
        EXPECT_EQ(Codigos(), caso.esperados);
    }
}

// A search that finds one material returns it ticked, so OK hands it back without a click.
TEST_F(PesquisaMaterial, SingleMatchComesTicked)
{
    dialogs->ExpectModal<TF_PesquisaMaterialFamiliaGrupo>(
        [this](TF_PesquisaMaterialFamiliaGrupo &f) {
            f.edtMaterial->setText("1001");
            f.B_Localiza->click();
            EXPECT_EQ(Lista(), (std::vector<std::pair<long long, int>>{{1001, 1}}));
            f.B_Ok->click();
        });
    QPointer<TF_PesquisaMaterialFamiliaGrupo> guarda(tela);
    EXPECT_EQ(tela->ShowModal(), vex::platform::mrOk);
    EXPECT_EQ(Chave1(), std::vector<std::string>{"1001"});
    // Closing released the dialog.
    QCoreApplication::processEvents();
    EXPECT_TRUE(guarda.isNull());
    tela = nullptr;
}

// Key 1 follows the ticks: all, one unticked in the grid, inverted, none.
TEST_F(PesquisaMaterial, KeyOneFollowsTheTicks)
{
    tela->FormShow();
    tela->B_Localiza->click();
    tela->btnSelecionarTodos->click();
    EXPECT_EQ(Chave1(), (std::vector<std::string>{"101", "103", "201", "1001"}));
    ClicaMarca(103);
    EXPECT_EQ(Chave1(), (std::vector<std::string>{"101", "201", "1001"}));
    EXPECT_EQ(tela->grdMaterial->ItemOfRow(1, 0)->checkState(), Qt::Unchecked);
    tela->btnInverterSelecao->click();
    EXPECT_EQ(Chave1(), std::vector<std::string>{"103"});
    EXPECT_EQ(Lista(),
              (std::vector<std::pair<long long, int>>{{101, 0}, {103, 1}, {201, 0}, {1001, 0}}));
    ClicaMarca(201);
    EXPECT_EQ(Chave1(), (std::vector<std::string>{"103", "201"}));
    tela->btnDesmarcarTodos->click();
    EXPECT_EQ(Chave1(), std::vector<std::string>());
    EXPECT_EQ(Lista(),
              (std::vector<std::pair<long long, int>>{{101, 0}, {103, 0}, {201, 0}, {1001, 0}}));
}

// A changed filter empties the list but keeps the ticks until the next search, which starts
// them anew.
TEST_F(PesquisaMaterial, ChangedFilterKeepsTheTicksUntilTheNextSearch)
{
    tela->FormShow();
    tela->B_Localiza->click();
    ClicaMarca(201);
    tela->edtFamilia->setText("1");
    EXPECT_FALSE(tela->Q_Material->Active());
    EXPECT_EQ(Chave1(), std::vector<std::string>{"201"});
    tela->B_Localiza->click();
    EXPECT_EQ(Chave1(), std::vector<std::string>());
}

// Cancel leaves key 1 as it was; showing the dialog clears it; another session's key 1 is its
// own.
TEST_F(PesquisaMaterial, CancelLeavesKeyOneAndSessionsKeepTheirOwn)
{
    auto outra = ConexaoDeUsuario(Usuario);
    outra->Exec("INSERT INTO orbeq.clausula_in (chave, numero) VALUES (1, 999)");
    sessao->Conexao().Exec("INSERT INTO orbeq.clausula_in (chave, numero) VALUES (1, 555)");
    dialogs->ExpectModal<TF_PesquisaMaterialFamiliaGrupo>(
        [this](TF_PesquisaMaterialFamiliaGrupo &f) {
            EXPECT_EQ(Chave1(), std::vector<std::string>()); // cleared when shown
            f.B_Localiza->click();
            ClicaMarca(101);
            f.B_Cancelar->click();
        });
    QPointer<TF_PesquisaMaterialFamiliaGrupo> guarda(tela);
    EXPECT_EQ(tela->ShowModal(), vex::platform::mrCancel);
    QCoreApplication::processEvents();
    EXPECT_TRUE(guarda.isNull()); // freed by its close
    tela = nullptr;
    EXPECT_EQ(Chave1(), std::vector<std::string>{"101"});
    EXPECT_EQ(outra->Value("SELECT string_agg(CAST(numero AS text), ',') FROM orbeq.clausula_in "
                           "WHERE chave = 1"),
              "999");
}

// Leaving a filter names what it holds; the group is open only once a family is given.
TEST_F(PesquisaMaterial, LeavingAFilterShowsItsName)
{
    EXPECT_EQ(tela->windowTitle(), "Pesquisa Material");
    EXPECT_EQ(tela->lblFamilia->text(), "< Todas >");
    EXPECT_EQ(tela->lblGrupo->text(), "< Todos >");
    EXPECT_EQ(tela->lblMaterial->text(), "< Todos >");
    EXPECT_FALSE(tela->edtGrupo->isEnabled());
    EXPECT_FALSE(tela->btnGrupo->isEnabled());

    Digita(tela->edtFamilia, "1");
    EXPECT_EQ(tela->lblFamilia->text(), "FERRAGENS");
    EXPECT_TRUE(tela->edtGrupo->isEnabled());
    EXPECT_TRUE(tela->btnGrupo->isEnabled());
    EXPECT_EQ(tela->lblGrupo->text(), "");
    Digita(tela->edtGrupo, "2");
    EXPECT_EQ(tela->lblGrupo->text(), "PORCAS");
    Digita(tela->edtMaterial, "101");
    EXPECT_EQ(tela->lblMaterial->text(), ""); // not in group 2
    Digita(tela->edtMaterial, "103");
    EXPECT_EQ(tela->lblMaterial->text(), "PORCA M8");
    Digita(tela->edtGrupo, "1");
    EXPECT_EQ(tela->lblGrupo->text(), "PARAFUSOS");
    Digita(tela->edtFamilia, "2");
    Digita(tela->edtGrupo, "2");
    EXPECT_EQ(tela->lblGrupo->text(), ""); // family 2 has no group 2
    Digita(tela->edtFamilia, "0");
    EXPECT_EQ(tela->lblFamilia->text(), "< Todas >");
    EXPECT_FALSE(tela->edtGrupo->isEnabled());
    EXPECT_EQ(tela->lblGrupo->text(), "< Todos >");
    EXPECT_EQ(tela->edtGrupo->text(), "2"); // kept
    Digita(tela->edtFamilia, "77");
    EXPECT_EQ(tela->lblFamilia->text(), "");
    Digita(tela->edtMaterial, "0");
    EXPECT_EQ(tela->lblMaterial->text(), "< Todos >");
}

// The list is grouped by family, then group, and opens fully after a search; the two buttons
// open and close every group.
TEST_F(PesquisaMaterial, GroupedByFamilyThenGroup)
{
    tela->show();
    tela->FormShow();
    tela->B_Localiza->click();
    vex::platform::DBGroupedGrid *grade = tela->grdMaterial;
    EXPECT_EQ(grade->FirstLevelGroups(),
              (QStringList{"1 - FERRAGENS", "2 - ELÉTRICOS", "10 - QUÍMICOS"}));
    EXPECT_EQ(grade->SecondLevelGroups(0), (QStringList{"1 - PARAFUSOS", "2 - PORCAS"}));
    EXPECT_EQ(grade->RowsOf(0, 1), QList<int>{1});
    EXPECT_TRUE(grade->IsExpanded(0) && grade->IsExpanded(0, 1) && grade->IsExpanded(2, 0));
    tela->btnRetrair->click();
    EXPECT_FALSE(grade->IsExpanded(0) || grade->IsExpanded(1) || grade->IsExpanded(0, 0));
    tela->btnExpandir->click();
    EXPECT_TRUE(grade->IsExpanded(1) && grade->IsExpanded(1, 0));
    // The whole-list buttons keep the groups as they were.
    tela->btnSelecionarTodos->click();
    EXPECT_TRUE(grade->IsExpanded(2, 0));
    EXPECT_EQ(grade->ItemOfRow(3, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(grade->ItemOfRow(3, 1)->text(), "1001");
    EXPECT_EQ(grade->ItemOfRow(3, 2)->text(), "THINNER");
}

// The family search writes the chosen code and runs the edit's exit; F3 clicks the search; the
// group's search, while disabled, does not open.
TEST_F(PesquisaMaterial, SearchesWriteTheChosenCode)
{
    tela->show();
    dialogs->ExpectModal<TF_PesquisaGlobal>([](TF_PesquisaGlobal &f) {
        f.Word_Search->setText("FERR");
        f.B_Pesquisa->click();
        ASSERT_EQ(f.Query->RecordCount(), 1);
        f.SetModalResult(vex::platform::mrOk);
    });
    QTest::keyClick(tela->edtGrupo, Qt::Key_F3); // disabled: nothing opens
    tela->edtFamilia->setFocus();
    QTest::keyClick(tela->edtFamilia, Qt::Key_F3);
    EXPECT_EQ(tela->edtFamilia->text(), "1");
    EXPECT_EQ(tela->lblFamilia->text(), "FERRAGENS");
    EXPECT_TRUE(tela->edtGrupo->isEnabled());
    Digita(tela->edtGrupo, "2");

    dialogs->ExpectModal<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2 &f) {
        EXPECT_EQ(f.Query->RecordCount(), 1); // only the material of the family and group
        f.SetModalResult(vex::platform::mrOk);
    });
    tela->btnMaterial->click();
    EXPECT_EQ(tela->edtMaterial->text(), "103");
    EXPECT_EQ(tela->lblMaterial->text(), "PORCA M8");

    dialogs->ExpectModal<TF_PesquisaGlobal2>(
        [](TF_PesquisaGlobal2 &f) { f.SetModalResult(vex::platform::mrCancel); });
    tela->btnMaterial->click();
    EXPECT_EQ(tela->edtMaterial->text(), "103");
}

} // namespace
