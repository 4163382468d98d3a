// The search dialog that builds its own condition: every operator and case mode over text,
// number and date columns, values that try to break out of the SQL, cancel, the returned value,
// and the sorting by a column title.
#include "core/dialogs/tf_pesquisa_global2.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/db_grid.h"
#include "tests/core/dialogs/pesquisa_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <memory>

using namespace vex::platform;

namespace {

enum class Modo { Maiusculas, Minusculas, Identico };

struct Busca {
    const char *rotulo;
    const char *campo;
    const char *operador;
    Modo modo;
    const char *texto;
    std::vector<long long> esperado;
};

void Escolhe(TPesquisaGlobalCampos &f, const Busca &b)
{
    f.ComboBox1->setCurrentIndex(f.ComboBox1->findText(b.campo));
    f.ComboBox2->setCurrentIndex(f.ComboBox2->findText(b.operador));
    QRadioButton *modo[] = {f.RadioMaiuscula, f.RadioMinuscula, f.RadioIdentico};
    modo[int(b.modo)]->setChecked(true);
    f.Word_Search->setText(QString::fromUtf8(b.texto));
}

class PesquisaGlobal2Test : public PesquisaFixture {
protected:
    // Runs one search in an open dialog and returns the codes listed, cancelling afterwards.
    std::vector<long long> Pesquisa(const Busca &b)
    {
        std::vector<long long> achados;
        dialogs.ExpectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &f) {
            Escolhe(f, b);
            f.B_PesquisaClick();
            achados = Codigos(*f.Query);
            f.B_Cancela->click();
        });
        EXPECT_TRUE(form->Open(SqlMateriais, 1, 2, 1, pgWordSearch).IsNull());
        std::sort(achados.begin(), achados.end());
        return achados;
    }

    std::unique_ptr<TF_PesquisaGlobal2, void (*)(TF_PesquisaGlobal2 *)> form{
        CreateForm<TF_PesquisaGlobal2>(), [](TF_PesquisaGlobal2 *f) { f->Free(); }};
};

// Each row of the table is a search the user can make; the rows listed are what the server finds
// for it. Upper/lower case modes compare texts (numbers and dates through their text), "Idêntico"
// compares the column with the value read as the column's type.
TEST_F(PesquisaGlobal2Test, SearchesFindTheRowsOfEachOperatorAndMode)
{
    const Busca casos[] = {
        {"contendo em maiusculas", "NOME", "Contendo", Modo::Maiusculas, "sextava", {1, 2}},
        {"contendo em minusculas", "NOME", "Contendo", Modo::Minusculas, "SEXTAVA", {1, 2}},
        {"contendo identico", "NOME", "Contendo", Modo::Identico, "sextava", {1}},
        {"iniciado em maiusculas", "NOME", "Iniciado", Modo::Maiusculas, "tubo", {20, 22}},
        {"iniciado identico", "NOME", "Iniciado", Modo::Identico, "tubo", {}},
        {"finalizado", "NOME", "Finalizado", Modo::Maiusculas, " lisa ", {10}},
        {"igual a texto", "NOME", "=", Modo::Maiusculas, "arruela lisa", {10}},
        {"diferente de texto", "NOME", "<>", Modo::Identico, "arruela lisa", {1, 2, 20, 21, 22}},
        {"vazio lista todos os preenchidos",
         "NOME",
         "Contendo",
         Modo::Maiusculas,
         "",
         {1, 2, 10, 20, 21, 22}},
        {"igual a numero", "CODIGO", "=", Modo::Identico, "10", {10}},
        {"numero com virgula", "CODIGO", "=", Modo::Identico, "10,0", {10}},
        {"menor que numero", "CODIGO", "<", Modo::Identico, "10", {1, 2}},
        {"menor ou igual", "CODIGO", "<=", Modo::Identico, "10", {1, 2, 10}},
        {"maior que", "CODIGO", ">", Modo::Identico, "20", {21, 22, 23}},
        {"maior ou igual", "CODIGO", ">=", Modo::Identico, "20", {20, 21, 22, 23}},
        {"diferente de numero", "CODIGO", "<>", Modo::Identico, "1", {2, 10, 20, 21, 22, 23}},
        {"numero como texto", "CODIGO", "<", Modo::Maiusculas, "10", {1}},
        {"numero contendo", "CODIGO", "Contendo", Modo::Maiusculas, "2", {2, 20, 21, 22, 23}},
        {"numero finalizado", "CODIGO", "Finalizado", Modo::Identico, "0", {10, 20}},
        {"data igual", "DATA", "=", Modo::Identico, "05/01/2024", {1}},
        {"data maior", "DATA", ">", Modo::Identico, "01/03/2024", {10, 22}},
        {"data contendo", "DATA", "Contendo", Modo::Maiusculas, "2024-01", {1, 21}},
        {"aspas", "NOME", "Contendo", Modo::Identico, "d'água", {21}},
        {"aspas igual", "NOME", "=", Modo::Identico, "Luva d'água", {21}},
        {"percentual continua curinga", "NOME", "Contendo", Modo::Identico, "50%", {20, 22}},
        {"percentual igual", "NOME", "=", Modo::Identico, "Tubo 50% PVC", {20}},
        {"injecao com comentario", "NOME", "Contendo", Modo::Maiusculas, "' or 1=1 --", {}},
        {"injecao fechando parenteses",
         "NOME",
         "=",
         Modo::Identico,
         "x'); delete from pesquisa_teste; --",
         {}},
        {"injecao em minusculas", "NOME", "Iniciado", Modo::Minusculas, "') or ('a' = 'a", {}},
    };
    const std::string antes = ConteudoDaTabela();
    for (const Busca &b : casos) {
        SCOPED_TRACE(b.rotulo);
        EXPECT_EQ(Pesquisa(b), b.esperado);
    }
    EXPECT_EQ(ConteudoDaTabela(), antes);
}

// A value that is no number, typed for a number column, fails on the server like any other
// value; nothing of it runs as SQL, the cursor comes back and the dialog stays open.
TEST_F(PesquisaGlobal2Test, InjectionIntoANumberColumnFailsAndChangesNothing)
{
    const std::string antes = ConteudoDaTabela();
    dialogs.ExpectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &f) {
        Escolhe(f, {"", "CODIGO", "=", Modo::Identico, "1; delete from pesquisa_teste", {}});
        EXPECT_THROW(f.B_PesquisaClick(), DatabaseError);
        EXPECT_FALSE(BusyCursor::Active());
        EXPECT_FALSE(f.Query->Active());
        EXPECT_TRUE(f.isVisible());
        f.B_Cancela->click();
    });
    form->Open(SqlMateriais, 1, 1, 4, pgWordSearch);
    EXPECT_EQ(ConteudoDaTabela(), antes);
}

// Cancel gives Null even with a row chosen; OK gives the chosen column of the current row, with
// the column's type; the query is closed either way.
TEST_F(PesquisaGlobal2Test, ReturnsTheColumnOfTheConfirmedRowOrNull)
{
    dialogs.ExpectModal<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2 &f) {
        f.Query->MoveTo(2);
        f.B_Cancela->click();
    });
    EXPECT_TRUE(form->Open(SqlMateriais, 1, 2, 1, pgWordSearch).IsNull());
    EXPECT_FALSE(form->Query->Active());

    dialogs.ExpectModal<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2 &f) {
        ASSERT_TRUE(f.Query->Locate("CODIGO", Variant(21)));
        f.B_OK->click();
    });
    const Variant nome = form->Open(SqlMateriais, 2, 2, 1, pgWordSearch);
    EXPECT_EQ(nome.GetType(), Variant::Type::Text);
    EXPECT_EQ(nome.AsString(), "Luva d'água");
    EXPECT_FALSE(form->Query->Active());

    dialogs.ExpectModal<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2 &f) {
        ASSERT_TRUE(f.Query->Locate("CODIGO", Variant(10)));
        f.OK1->trigger(); // Enter in the grid
    });
    const Variant data = form->Open(SqlMateriais, 3, 2, 1, pgSingle);
    EXPECT_EQ(data.GetType(), Variant::Type::DateTime);
    EXPECT_EQ(data.AsDateTime(), DateTime::EncodeDate(2024, 3, 15));

    dialogs.ExpectModal<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2 &f) {
        ASSERT_TRUE(f.Query->Locate("CODIGO", Variant(2)));
        f.Cancela1->trigger(); // Esc
    });
    EXPECT_TRUE(form->Open(SqlMateriais, 1, 2, 1, pgWordSearch).IsNull());
}

// The style decides whether the search panel and button are offered; the default field and
// operator are chosen by position, and a position outside the lists chooses nothing.
TEST_F(PesquisaGlobal2Test, StyleAndDefaultChoices)
{
    dialogs.ExpectModal<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2 &f) {
        EXPECT_TRUE(f.Panel1->isVisible());
        EXPECT_TRUE(f.B_Pesquisa->isVisible());
        EXPECT_TRUE(f.Pesquisar1->isEnabled());
        EXPECT_EQ(f.ComboBox1->count(), 3);
        EXPECT_EQ(f.ComboBox1->currentText(), "NOME");
        EXPECT_EQ(f.ComboBox2->currentText(), "Finalizado");
        EXPECT_EQ(f.ComboBox2->itemText(0), "Contendo");
        EXPECT_EQ(f.windowTitle(), "Pesquisa ");
        f.B_Cancela->click();
    });
    form->Open(SqlMateriais, 1, 2, 3, pgWordSearch);

    dialogs.ExpectModal<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2 &f) {
        EXPECT_EQ(f.ComboBox1->currentIndex(), -1);
        EXPECT_EQ(f.ComboBox2->currentIndex(), -1);
        f.B_Cancela->click();
    });
    form->Open(SqlMateriais, 1, 4, 10, pgWordSearch);

    dialogs.ExpectModal<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2 &f) {
        EXPECT_FALSE(f.Panel1->isVisible());
        EXPECT_FALSE(f.B_Pesquisa->isVisible());
        EXPECT_FALSE(f.Pesquisar1->isEnabled());
        EXPECT_EQ(Codigos(*f.Query), (std::vector<long long>{1, 2, 10, 20, 21, 22, 23}));
        f.B_Cancela->click();
    });
    form->Open(QString(SqlMateriais) + " order by codigo", 1, 1, 1, pgSingle);
}

// A title click sorts ascending by its column and keeps the search; a later search keeps the
// order; and the names of quoted aliases reach the server as the caller spelt them.
TEST_F(PesquisaGlobal2Test, TitleClickSortsAndKeepsTheSearch)
{
    dialogs.ExpectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &f) {
        EXPECT_EQ(f.DBGrid1->Column(0).Caption(), "Código");
        EXPECT_EQ(f.DBGrid1->Column(1).Caption(), "Descrição");
        Escolhe(f, {"", "DESCRIÇÃO", "Iniciado", Modo::Maiusculas, "p", {}});
        f.B_PesquisaClick();
        EXPECT_EQ(Codigos(*f.Query, "CÓDIGO"), (std::vector<long long>{1, 2}));

        f.DBGrid1TitleClick(1); // "Descrição": PORCA before Parafuso
        EXPECT_EQ(Codigos(*f.Query, "CÓDIGO"), (std::vector<long long>{2, 1}));

        Escolhe(f, {"", "DESCRIÇÃO", "Contendo", Modo::Maiusculas, "sextava", {}});
        f.B_PesquisaClick();
        EXPECT_EQ(Codigos(*f.Query, "CÓDIGO"), (std::vector<long long>{2, 1}));

        f.DBGrid1TitleClick(0); // "Código", and still only the two rows found
        EXPECT_EQ(Codigos(*f.Query, "CÓDIGO"), (std::vector<long long>{1, 2}));
        f.B_Cancela->click();
    });
    form->Open("select codigo \"Código\", nome \"Descrição\" from pesquisa_teste "
               "order by nome desc",
               1, 2, 1, pgWordSearch);
}

} // namespace
