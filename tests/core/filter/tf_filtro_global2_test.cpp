// The second generation's criteria dialog, driven on a list form through its navigator and its
// row controls: each operator, both connectors, the condition section it writes, its test, the
// removal of the filter, and the criteria the list keeps between filters.
#include "tests/core/filter/filtro_fixture.h"
#include "tests/core/filter/listas_filtro.h"

#include "core/dialogs/tf_filtro_global2.h"
#include "core/dialogs/tf_filtro_global2_grade.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_edit.h"

#include <QTest>
#include <QToolButton>

#include <functional>

namespace vex::test {
namespace {

using namespace vex::platform;

struct Criterio {
    const char *conector; // nullptr: as the new row has it
    const char *campo;
    const char *operador;
    const char *valor1;
    const char *valor2;
};

class FiltroGlobal2Teste : public FiltroTeste {
protected:
    void Filtra(ListaFiltro5 &lista, std::function<void(TF_FiltroGlobal2 &)> conduz)
    {
        dialogs.ExpectModal<TF_FiltroGlobal2>(std::move(conduz));
        lista.B_Filtro->click();
        dialogs.Verify();
    }

    // A new row through the navigator, filled through the row's controls as a user does.
    static void Adiciona(TF_FiltroGlobal2 &f, const Criterio &c)
    {
        f.nbInsert->click();
        if (c.conector)
            Escolhe(f.DBComboBox3, c.conector);
        Escolhe(f.DBComboBox1, c.campo);
        Escolhe(f.DBComboBox2, c.operador);
        if (*c.valor1)
            QTest::keyClicks(f.DBEdit1, c.valor1);
        if (*c.valor2)
            QTest::keyClicks(f.DBEdit2, c.valor2);
    }

    // Filters the list with the rows, and answers the list's rows. The navigator inserts before
    // the current row, so the rows are added from the last to the first.
    std::vector<int> FiltraCom(ListaFiltro5 &lista, const std::vector<Criterio> &criterios)
    {
        Filtra(lista, [&](TF_FiltroGlobal2 &f) {
            for (auto c = criterios.rbegin(); c != criterios.rend(); ++c)
                Adiciona(f, *c);
            f.B_OK->click();
        });
        return CodigosOrdenados(*lista.MainTable);
    }

    static QString Valor(Dataset &dados, const char *campo)
    {
        return dados.FieldByName(campo)->AsString().trimmed();
    }
};

// Each operator narrows the list to the rows that compare so; values keep their types (a
// decimal comma and a date are read before they are bound) and the list keeps its own parameter.
TEST_F(FiltroGlobal2Teste, EachOperatorFiltersTheList)
{
    const struct {
        const char *rotulo;
        Criterio criterio;
        std::vector<int> esperado;
    } casos[] = {
        {"IGUAL text", {nullptr, "DESCRICAO", "IGUAL", "Porca", ""}, {2}},
        {"IGUAL date", {nullptr, "CADASTRO", "IGUAL", "31/01/2024", ""}, {2}},
        {"DIFERENTE", {nullptr, "CODIGO", "DIFERENTE", "2", ""}, {1, 3, 4, 5}},
        {"MAIOR decimal comma", {nullptr, "PRECO", "MAIOR", "10,50", ""}, {4, 5}},
        {"MAIOR IGUAL", {nullptr, "PRECO", "MAIOR IGUAL", "10,50", ""}, {1, 4, 5}},
        {"MENOR", {nullptr, "PRECO", "MENOR", "2", ""}, {3}},
        {"MENOR IGUAL", {nullptr, "PRECO", "MENOR IGUAL", "2,00", ""}, {2, 3}},
        {"INICIADO", {nullptr, "DESCRICAO", "INICIADO", " Parafuso", ""}, {1, 5}},
        {"FINALIZADO", {nullptr, "DESCRICAO", "FINALIZADO", "lisa", ""}, {3}},
        {"CONTENDO with a quote", {nullptr, "DESCRICAO", "CONTENDO", "O'Brien", ""}, {4}},
        {"CONTENDO on a number", {nullptr, "CODIGO", "CONTENDO", "5", ""}, {5}},
        {"ENTRE dates", {nullptr, "CADASTRO", "ENTRE", "01/01/2024", "31/01/2024"}, {1, 2}},
        {"ENTRE numbers", {nullptr, "PRECO", "ENTRE", "1", "11"}, {1, 2}},
        {"NULO", {nullptr, "OBS", "NULO", "", ""}, {1, 3}},
        {"DENTRO numbers", {nullptr, "CODIGO", "DENTRO", "1, 3,5", ""}, {1, 3, 5}},
        {"DENTRO texts", {nullptr, "DESCRICAO", "DENTRO", "Porca,Arruela lisa", ""}, {2, 3}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        auto lista = MostraLista<ListaFiltro5>();
        EXPECT_EQ(FiltraCom(*lista, {caso.criterio}), caso.esperado);
        EXPECT_EQ(lista->MainTable->ParamByName("limite").AsInteger(), 1000);
        EXPECT_EQ(lista->Q_Criterio_Filtro2->RecordCount(), 1);
        EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    }
}

// "E" joins rows with AND and "OU" with OR.
TEST_F(FiltroGlobal2Teste, BothConnectorsJoinRows)
{
    const struct {
        const char *rotulo;
        std::vector<Criterio> criterios;
        std::vector<int> esperado;
    } casos[] = {
        {"E",
         {{nullptr, "DESCRICAO", "INICIADO", "Parafuso", ""}, {"E", "PRECO", "MAIOR", "11", ""}},
         {5}},
        {"OU", {{nullptr, "CODIGO", "IGUAL", "2", ""}, {"OU", "CODIGO", "IGUAL", "4", ""}}, {2, 4}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        auto lista = MostraLista<ListaFiltro5>();
        EXPECT_EQ(FiltraCom(*lista, caso.criterios), caso.esperado);
    }
}

// The section replaces the list's condition section with one line per row, keeps the ordering
// section after it, and holds parameters where the values go.
TEST_F(FiltroGlobal2Teste, SectionIsWrittenUnderTheMarkerWithParameters)
{
    auto lista = MostraLista<ListaFiltro5>();
    FiltraCom(*lista, {{nullptr, "DESCRICAO", "CONTENDO", "O'Brien", ""},
                       {"OU", "CADASTRO", "ENTRE", "01/01/2024", "31/01/2024"},
                       {"E", "OBS", "NULO", "", ""}});
    const QStringList esperado = {
        "",
        "SELECT I.CODIGO, I.DESCRICAO, I.PRECO, I.CADASTRO, I.OBS",
        "  FROM (SELECT * FROM teste_filtro.item WHERE codigo < :limite) I",
        "/* Clausula WHERE */",
        "WHERE ",
        "  \"descricao\" LIKE :FILTRO_1",
        "OR  \"cadastro\" BETWEEN :FILTRO_2 AND :FILTRO_3",
        "AND  \"obs\" IS NULL ",
        "/* Clausula ORDER BY */",
        " ORDER BY I.CODIGO",
    };
    EXPECT_EQ(lista->MainTable->SQL.Lines().join('\n').toStdString(),
              esperado.join('\n').toStdString());
    EXPECT_EQ(lista->MainTable->ParamByName("FILTRO_1").Value(), Variant("%O'Brien%"));
    EXPECT_EQ(lista->MainTable->ParamByName("FILTRO_3").Value(),
              Variant(DateTime::EncodeDate(2024, 1, 31)));
    // AND binds before OR, as the rows read.
    EXPECT_EQ(CodigosOrdenados(*lista->MainTable), (std::vector<int>{1, 4}));

    // A second filter replaces the section instead of adding another.
    Filtra(*lista, [&](TF_FiltroGlobal2 &f) {
        while (!f.Q_Criterio->IsEmpty())
            f.nbDelete->click();
        Adiciona(f, {nullptr, "CODIGO", "MENOR", "3", ""});
        f.B_OK->click();
    });
    EXPECT_EQ(lista->MainTable->SQL.Text().count("/* Clausula WHERE */"), 1);
    EXPECT_EQ(lista->MainTable->SQL.Text().count("/* Clausula ORDER BY */"), 1);
    EXPECT_EQ(CodigosOrdenados(*lista->MainTable), (std::vector<int>{1, 2}));
}

// Removing every row and confirming removes the filter: all rows again, in the list's order.
TEST_F(FiltroGlobal2Teste, NoRowsRemoveTheFilter)
{
    auto lista = MostraLista<ListaFiltro5>();
    EXPECT_EQ(FiltraCom(*lista, {{nullptr, "CODIGO", "IGUAL", "2", ""}}), std::vector<int>{2});
    Filtra(*lista, [&](TF_FiltroGlobal2 &f) {
        ASSERT_EQ(f.Q_Criterio->RecordCount(), 1);
        f.nbDelete->click();
        EXPECT_EQ(f.Q_Criterio->RecordCount(), 0);
        f.B_OK->click();
    });
    EXPECT_EQ(Codigos(*lista->MainTable), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(lista->MainTable->SQL.Text().contains("FILTRO_"));
    EXPECT_TRUE(lista->MainTable->SQL.Text().contains("ORDER BY I.CODIGO"));
    EXPECT_EQ(lista->Q_Criterio_Filtro2->RecordCount(), 0);
}

// A criterion the database refuses shows "Erro no Critério de Seleção!" and a date field's value
// that is not a date shows the date message; either way the list and its saved criteria stay.
TEST_F(FiltroGlobal2Teste, FailingCriterionLeavesTheListAsItWas)
{
    const struct {
        const char *rotulo;
        Criterio criterio;
        const char *mensagem;
    } casos[] = {
        {"text for a number",
         {nullptr, "CODIGO", "IGUAL", "abc", ""},
         "Erro no Critério de Seleção!"},
        {"bad date",
         {nullptr, "CADASTRO", "MAIOR", "31/02/2024", ""},
         "Data Inválida!\n\rFormato válido : DD/MM/AAAA"},
        {"like on a date",
         {nullptr, "CADASTRO", "CONTENDO", "2024", ""},
         "Data Inválida!\n\rFormato válido : DD/MM/AAAA"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        auto lista = MostraLista<ListaFiltro5>();
        FiltraCom(*lista, {{nullptr, "CODIGO", "MAIOR", "3", ""}});
        const QString sql = lista->MainTable->SQL.Text();
        Filtra(*lista, [&](TF_FiltroGlobal2 &f) {
            f.nbDelete->click();
            Adiciona(f, caso.criterio);
            // Shown once the dialog has closed, when the criteria are applied.
            dialogs.Expect(Message::Error, caso.mensagem);
            f.B_OK->click();
        });
        EXPECT_EQ(lista->MainTable->SQL.Text(), sql);
        EXPECT_EQ(CodigosOrdenados(*lista->MainTable), (std::vector<int>{4, 5}));
        ASSERT_EQ(lista->Q_Criterio_Filtro2->RecordCount(), 1);
        EXPECT_EQ(Valor(*lista->Q_Criterio_Filtro2, "VALOR1"), "3");
    }
}

// The criteria stay with the list while it lives: a cancelled dialog leaves the applied ones for
// the next time; closing the list forgets them.
TEST_F(FiltroGlobal2Teste, CriteriaAreKeptWhileTheListLives)
{
    auto lista = MostraLista<ListaFiltro5>();
    FiltraCom(*lista, {{nullptr, "DESCRICAO", "INICIADO", "Parafuso", ""}});
    const auto confere = [&](TF_FiltroGlobal2 &f) {
        ASSERT_EQ(f.Q_Criterio->RecordCount(), 1);
        f.Q_Criterio->First();
        EXPECT_EQ(Valor(*f.Q_Criterio, "CAMPO"), "DESCRICAO");
        EXPECT_EQ(Valor(*f.Q_Criterio, "OPERADOR"), "INICIADO");
        EXPECT_EQ(Valor(*f.Q_Criterio, "VALOR1"), "Parafuso");
    };
    Filtra(*lista, [&](TF_FiltroGlobal2 &f) {
        confere(f);
        Adiciona(f, {"OU", "CODIGO", "IGUAL", "2", ""});
        f.B_Cancela->click();
    });
    EXPECT_EQ(CodigosOrdenados(*lista->MainTable), (std::vector<int>{1, 5}));
    Filtra(*lista, [&](TF_FiltroGlobal2 &f) {
        confere(f);
        f.B_Cancela->click();
    });
    lista->Close();
    EXPECT_FALSE(lista->Q_Criterio_Filtro2->Active());
}

// A new row gets "E", "IGUAL" and the list's first field; "NULO" clears both values and locks
// them, any operator but "ENTRE" clears and locks the second value.
TEST_F(FiltroGlobal2Teste, RowEditingFollowsTheOperator)
{
    auto lista = MostraLista<ListaFiltro5>();
    Filtra(*lista, [&](TF_FiltroGlobal2 &f) {
        EXPECT_EQ(f.CampoDefault, "CODIGO");
        f.nbInsert->click();
        EXPECT_EQ(Valor(*f.Q_Criterio, "CONECTOR"), "E");
        EXPECT_EQ(Valor(*f.Q_Criterio, "OPERADOR"), "IGUAL");
        EXPECT_EQ(Valor(*f.Q_Criterio, "CAMPO"), "CODIGO");
        EXPECT_TRUE(f.DBEdit2->ReadOnly());
        EXPECT_FALSE(f.DBEdit1->ReadOnly());

        Escolhe(f.DBComboBox2, "ENTRE");
        EXPECT_FALSE(f.DBEdit2->ReadOnly());
        QTest::keyClicks(f.DBEdit1, "1");
        QTest::keyClicks(f.DBEdit2, "9");
        f.Q_Criterio->Post();
        EXPECT_EQ(Valor(*f.Q_Criterio, "VALOR2"), "9");

        Escolhe(f.DBComboBox2, "MAIOR");
        EXPECT_TRUE(Valor(*f.Q_Criterio, "VALOR2").isEmpty());
        EXPECT_EQ(Valor(*f.Q_Criterio, "VALOR1"), "1");
        EXPECT_TRUE(f.DBEdit2->ReadOnly());
        EXPECT_EQ(f.DBEdit2->cursor().shape(), Qt::ForbiddenCursor);

        Escolhe(f.DBComboBox2, "NULO");
        EXPECT_TRUE(Valor(*f.Q_Criterio, "VALOR1").isEmpty());
        EXPECT_TRUE(f.DBEdit1->ReadOnly());
        f.B_Cancela->click();
    });
}

// The control grid shows the other rows' values in their panels, the current row's in its
// controls; a click on a panel makes its row current, and the panels scroll with the rows.
TEST_F(FiltroGlobal2Teste, ControlGridFollowsTheRows)
{
    auto lista = MostraLista<ListaFiltro5>();
    Filtra(*lista, [&](TF_FiltroGlobal2 &f) {
        GradeControles &grade = *f.DBCtrlGrid1;
        ASSERT_EQ(grade.LinhasVisiveis(), 8);
        // Each insert goes before the current row: the rows read 9, 8, ... 0.
        for (int i = 0; i < 10; ++i)
            Adiciona(f, {nullptr, "PRECO", "MAIOR", std::to_string(i).c_str(), ""});
        f.Q_Criterio->Post();
        EXPECT_EQ(grade.LinhaNoTopo(), 0);
        EXPECT_EQ(grade.PainelAtivo(), 0);
        EXPECT_EQ(f.DBEdit1->text(), "9");
        EXPECT_EQ(grade.TextoDoPainel(0, 3), "");
        EXPECT_EQ(grade.TextoDoPainel(1, 1), "PRECO");
        EXPECT_EQ(grade.TextoDoPainel(1, 3), "8");

        f.Q_Criterio->Last();
        EXPECT_EQ(grade.LinhaNoTopo(), 2);
        EXPECT_EQ(grade.PainelAtivo(), 7);
        EXPECT_EQ(grade.TextoDoPainel(0, 3), "7");

        grade.ClicaPainel(1);
        EXPECT_EQ(f.Q_Criterio->CurrentRow(), 3);
        EXPECT_EQ(f.DBEdit1->text(), "6");
        EXPECT_EQ(grade.PainelAtivo(), 1);
        EXPECT_EQ(grade.TextoDoPainel(7, 3), "0");
        f.B_Cancela->click();
    });
}

// Escape cancels the dialog: an edit with a typed value gives its own Escape back first (the
// value returns), the next Escape closes the dialog, and the list keeps its rows.
TEST_F(FiltroGlobal2Teste, EscapeCancelsTheDialog)
{
    auto lista = MostraLista<ListaFiltro5>();
    const QString sql = lista->MainTable->SQL.Text();
    Filtra(*lista, [&](TF_FiltroGlobal2 &f) {
        Adiciona(f, {nullptr, "DESCRICAO", "IGUAL", "", ""});
        f.DBEdit1->setFocus();
        QTest::keyClicks(f.DBEdit1, "Porca");
        QTest::keyClick(f.DBEdit1, Qt::Key_Escape);
        EXPECT_EQ(f.ModalResult(), mrNone);
        EXPECT_EQ(f.DBEdit1->text().trimmed(), "");
        QTest::keyClick(f.DBEdit1, Qt::Key_Escape);
        EXPECT_EQ(f.ModalResult(), mrCancel);
    });
    EXPECT_EQ(lista->MainTable->SQL.Text(), sql);
    EXPECT_EQ(CodigosOrdenados(*lista->MainTable), (std::vector<int>{1, 2, 3, 4, 5}));
}

} // namespace
} // namespace vex::test
