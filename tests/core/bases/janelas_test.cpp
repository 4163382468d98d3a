// The single-window bases and the OK/Cancel dialog base: leaving, their modal results, the Enter
// key of each base, and committing the value being typed before a search.
#include "tests/core/bases/bases_fixture.h"
#include "tests/core/bases/formularios_teste.h"

#include "core/bases/tf_consult_form5.h"
#include "core/bases/tf_single_form.h"
#include "core/bases/tf_single_form5.h"
#include "core/bases/tfilter.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace vex::test {
namespace {

using namespace vex::platform;

// OK closes the dialog with mrOk, Cancela with mrCancel.
TEST(TFilterTeste, OkAndCancelaCloseWithTheirResults)
{
    ScriptedDialogs dialogs;
    auto dialogo = CriaFormulario<TFilter>();
    dialogs.ExpectModal<TFilter>([](TFilter &f) { f.B_OK->click(); });
    EXPECT_EQ(dialogo->ShowModal(), mrOk);
    dialogs.ExpectModal<TFilter>([](TFilter &f) { f.B_Cancela->click(); });
    EXPECT_EQ(dialogo->ShowModal(), mrCancel);
}

// A derived dialog that refuses its input does not call the base's OK: the dialog stays open.
TEST(TFilterTeste, DerivedCheckCanKeepTheDialogOpen)
{
    struct Dialogo : TFilter {
        bool aceita = false;
        void B_OKClick() override
        {
            if (aceita)
                TFilter::B_OKClick();
        }
    };
    ScriptedDialogs dialogs;
    auto dialogo = CriaFormulario<Dialogo>();
    dialogs.ExpectModal<Dialogo>([](Dialogo &f) {
        f.B_OK->click();
        EXPECT_EQ(f.ModalResult(), mrNone);
        f.aceita = true;
        f.B_OK->click();
    });
    EXPECT_EQ(dialogo->ShowModal(), mrOk);
}

// B_Sair and the Sair1 menu item close the single windows.
template <class Janela> void SairFecha()
{
    ScriptedDialogs dialogs;
    auto janela = CriaFormulario<Janela>();
    dialogs.template ExpectModal<Janela>([](Janela &f) { f.B_Sair->click(); });
    EXPECT_EQ(janela->ShowModal(), mrCancel);
    dialogs.template ExpectModal<Janela>([](Janela &f) { f.Sair1->trigger(); });
    EXPECT_EQ(janela->ShowModal(), mrCancel);
}

TEST(JanelaUnicaTeste, SairClosesTheWindow)
{
    SairFecha<TF_Single_Form>();
    SairFecha<TF_Single_Form5>();
    SairFecha<TF_Consult_Form5>();
}

// ---- Enter key

// An edit box, a memo, a grid of three columns and a last edit box, put on a base's form.
struct ControlesEnter {
    QLineEdit *edit;
    QPlainTextEdit *memo;
    QTableView *grade;
    QLineEdit *ultimo;
    QStandardItemModel modelo{2, 3};

    explicit ControlesEnter(QWidget *form)
        : edit(new QLineEdit(form)), memo(new QPlainTextEdit(form)), grade(new QTableView(form)),
          ultimo(new QLineEdit(form))
    {
        grade->setModel(&modelo);
        for (QWidget *w : {static_cast<QWidget *>(edit), static_cast<QWidget *>(memo),
                           static_cast<QWidget *>(grade), static_cast<QWidget *>(ultimo)})
            form->layout()->addWidget(w);
    }
};

enum class Destino { ProximoControle, Permanece };

struct CasoEnter {
    const char *rotulo;
    std::function<Form *()> cria;
    bool move;               // Enter in an edit box moves to the next control
    Destino memo;            // Enter in a memo
    bool gradeProximaColuna; // Enter in a grid moves to its next column (else next control)
};

template <class T> std::function<Form *()> Fabrica(std::function<void(T &)> ajusta = {})
{
    return [ajusta] {
        T *form = CreateForm<T>();
        if (ajusta)
            ajusta(*form);
        return form;
    };
}

const CasoEnter CasosEnter[] = {
    {"TF_Single_Form", Fabrica<TF_Single_Form>(), true, Destino::ProximoControle, true},
    {"TF_Single_Form5", Fabrica<TF_Single_Form5>(), true, Destino::Permanece, true},
    {"TFilter", Fabrica<TFilter>(), true, Destino::Permanece, true},
    {"TF_DetailGrid2", Fabrica<TF_DetailGrid2>(), true, Destino::Permanece, true},
    {"TF_DetailGrid5", Fabrica<TF_DetailGrid5>(), true, Destino::Permanece, true},
    {"TF_EntryGrid2", Fabrica<TF_EntryGrid2>(), true, Destino::ProximoControle, false},
    {"TF_EntryGrid5 with key preview",
     Fabrica<TF_EntryGrid5>([](TF_EntryGrid5 &f) { f.SetKeyPreview(true); }), true,
     Destino::ProximoControle, true},
    {"TF_EntryGrid5 without key preview", Fabrica<TF_EntryGrid5>(), false, Destino::Permanece,
     false},
};

TEST_F(BasesTeste, EnterKeyOfEachBase)
{
    for (const CasoEnter &caso : CasosEnter) {
        SCOPED_TRACE(caso.rotulo);
        Formulario<Form> form(caso.cria(), [](Form *f) { f->Free(); });
        ControlesEnter controles(form.get());
        // The list bases open their query when shown; here they show an empty one.
        if (auto *lista = dynamic_cast<TF_EntryGridBase *>(form.get())) {
            if (!lista->MainTable) {
                lista->MainTable = new Query(lista);
                lista->MainTable->SetDatabaseName("Data_Base");
            }
            lista->MainTable->SQL.SetText("SELECT 1 AS UM FROM DUAL WHERE 1 = 0");
        }
        form->Show();
        Ativa(form.get());

        controles.edit->setFocus();
        QTest::keyClick(controles.edit, Qt::Key_Return);
        EXPECT_EQ(controles.memo->hasFocus(), caso.move);

        controles.memo->setFocus();
        QTest::keyClick(controles.memo, Qt::Key_Return);
        if (caso.memo == Destino::ProximoControle) {
            EXPECT_TRUE(controles.grade->hasFocus());
            EXPECT_TRUE(controles.memo->toPlainText().isEmpty());
        } else {
            EXPECT_TRUE(controles.memo->hasFocus());
        }

        controles.grade->setFocus();
        controles.grade->setCurrentIndex(controles.modelo.index(0, 2));
        QTest::keyClick(controles.grade, Qt::Key_Return);
        if (caso.gradeProximaColuna) {
            // From the last column back to the first.
            EXPECT_TRUE(controles.grade->hasFocus());
            EXPECT_EQ(controles.grade->currentIndex().column(), 0);
        } else if (caso.move) {
            EXPECT_TRUE(controles.ultimo->hasFocus());
        }
    }
}

// Localizar takes the focus off the control being typed in, so that its value reaches the field.
TEST_F(BasesTeste, LocalizarCommitsTheValueBeingTyped)
{
    InsereItem(1, "Anel", "1.00");
    auto consulta = CriaFormulario<TF_Consult_Form5>();
    Query query;
    query.SetDatabaseName("Data_Base");
    query.SQL.SetText(SqlListaTeste);
    DataSource fonte;
    fonte.SetDataSet(&query);
    auto *edit = new DBEdit(consulta.get());
    edit->SetDataSource(&fonte);
    edit->SetDataField("DESCRICAO");
    consulta->layout()->addWidget(edit);
    query.Open();
    consulta->Show();
    Ativa(consulta.get());

    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "Arruela");
    EXPECT_EQ(query.FieldByName("DESCRICAO")->AsString(), "Anel");
    consulta->B_Localiza->click();
    EXPECT_EQ(query.FieldByName("DESCRICAO")->AsString(), "Arruela");
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_TRUE(consulta->b_grafico->isHidden());
}

} // namespace
} // namespace vex::test
