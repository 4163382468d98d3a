// The demo list/detail pair, end to end: opening the list, inserting through the detail, a
// validation that refuses with a message, saving, the unsaved-changes question, a failed save
// and deleting with its question; every dialog scripted, the database checked afterwards.
#include "platform/ui/scripted_dialogs.h"
#include "tests/platform/ui/demo/tf_demo_material.h"
#include "tests/platform/ui/demo/tf_demo_material_detalhe.h"
#include "tests/platform/ui/ui_db_fixture.h"

#include <QApplication>
#include <QTest>

using namespace vex::platform;
using vex::test::UiDbTest;

namespace {

class DemoTest : public UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        list = CreateForm<TF_DemoMaterial>(*db);
        list->Show();
        QApplication::setActiveWindow(list);
    }
    void TearDown() override
    {
        list->Free();
        UiDbTest::TearDown();
    }
    // Types into a control of the detail as a user would.
    static void Type(QWidget *control, const QString &text)
    {
        control->setFocus(Qt::TabFocusReason);
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->selectAll();
        QTest::keyClicks(control, text);
    }
    // The detail form as the test's script receives it: made the active window first.
    static TF_DemoMaterialDetalhe &Active(TF_DemoMaterialDetalhe &detail)
    {
        QApplication::setActiveWindow(&detail);
        return detail;
    }
    std::string NameOf(int codigo)
    {
        return Server("SELECT coalesce(max(nome), '<none>') FROM uit.material WHERE codigo = " +
                      std::to_string(codigo));
    }

    TF_DemoMaterial *list = nullptr;
};

} // namespace

// The list opens on the table; a new material typed in the detail and saved is in the database.
TEST_F(DemoTest, InsertThroughTheDetailAndSave)
{
    EXPECT_EQ(list->Grid->Model()->rowCount(), 3);
    EXPECT_EQ(list->Grid->FooterText(2), "1.244,50");

    ScriptedDialogs dialogs;
    dialogs.ExpectModal<TF_DemoMaterialDetalhe>([](TF_DemoMaterialDetalhe &form) {
        Active(form);
        EXPECT_EQ(form.MainTable->State(), dsInsert);
        Type(form.DBE_Codigo, "4");
        QTest::keyClick(form.DBE_Codigo, Qt::Key_Return); // Enter moves on
        EXPECT_TRUE(form.DBE_Nome->hasFocus());
        QTest::keyClicks(form.DBE_Nome, "PREGO");
        Type(form.DBE_Quantidade, "2,5");
        form.B_Grava->click();
    });
    list->B_Novo->click();

    EXPECT_EQ(NameOf(4), "PREGO");
    EXPECT_EQ(Server("SELECT quantidade FROM uit.material WHERE codigo = 4"), "2.50");
    EXPECT_EQ(list->Grid->Model()->rowCount(), 4);
    EXPECT_EQ(list->Grid->FooterText(2), "1.247,00");
    EXPECT_EQ(list->MainTable->State(), dsBrowse);
    EXPECT_FALSE(list->MainTable->UpdatesPending());
}

// A refused validation shows its message, aborts the save silently and keeps the form open with
// what was typed; nothing reaches the database until the user completes it.
TEST_F(DemoTest, ValidationRefusesWithAMessageAndKeepsTheForm)
{
    ScriptedDialogs dialogs;
    dialogs.ExpectModal<TF_DemoMaterialDetalhe>([&](TF_DemoMaterialDetalhe &form) {
        Active(form);
        Type(form.DBE_Codigo, "5");
        dialogs.Expect(Message::Warning, "Informe o nome do material!");
        form.B_Grava->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.ModalResult(), mrNone);
        EXPECT_EQ(form.MainTable->State(), dsInsert);
        EXPECT_EQ(form.DBE_Codigo->text(), "5");
        EXPECT_EQ(NameOf(5), "<none>");

        Type(form.DBE_Nome, "BUCHA");
        form.B_Grava->click();
    });
    list->B_Novo->click();
    EXPECT_EQ(NameOf(5), "BUCHA");
}

// Closing with unsaved changes asks; Yes saves, No drops the changes, Cancel keeps the form open.
TEST_F(DemoTest, UnsavedChangesQuestion)
{
    struct Case {
        const char *label;
        int answer;
        const char *stored;
    };
    const Case cases[] = {
        {"Yes saves", mrYes, "PORCA M8"},
        {"No drops the changes", mrNo, "PORCA"},
        {"Cancel keeps the form open", mrCancel, "PORCA"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        vex::test::SuiteDatabase::Get().Admin().Exec(
            "UPDATE uit.material SET nome = 'PORCA' WHERE codigo = 2");
        list->MainTable->Close();
        list->MainTable->Open();
        list->MainTable->Locate("CODIGO", 2);
        ScriptedDialogs dialogs;
        dialogs.ExpectModal<TF_DemoMaterialDetalhe>([&](TF_DemoMaterialDetalhe &form) {
            Active(form);
            Type(form.DBE_Nome, "PORCA M8");
            dialogs.Expect(Message::Confirmation, "Dados alterados. Deseja gravar o registro?")
                .WithButtons(Buttons::YesNoCancel)
                .Answer(c.answer);
            form.B_Sair->click();
            if (c.answer == mrCancel) {
                EXPECT_TRUE(form.isVisible());
                EXPECT_EQ(form.MainTable->FieldByName("NOME")->AsString(), "PORCA M8");
                dialogs.Expect(Message::Confirmation, "Dados alterados. Deseja gravar o registro?")
                    .Answer(mrNo);
                form.B_Sair->click();
            }
        });
        list->B_Altera->click();
        EXPECT_EQ(NameOf(2), c.stored);
        EXPECT_EQ(list->MainTable->FieldByName("NOME")->AsString(), c.stored);
        EXPECT_FALSE(list->MainTable->UpdatesPending());
    }
}

// A save the database refuses is rolled back, shown in words naming the field by its label (not
// in the server's text), and leaves the user's values in the form to be corrected and saved again.
TEST_F(DemoTest, FailedSaveRollsBackAndKeepsTheValues)
{
    ScriptedDialogs dialogs;
    dialogs.ExpectModal<TF_DemoMaterialDetalhe>([&](TF_DemoMaterialDetalhe &form) {
        Active(form);
        Type(form.DBE_Codigo, "1");
        Type(form.DBE_Nome, "DUPLICADO");
        dialogs.Expect(Message::Error, "O valor do campo \"Código\" já está cadastrado.");
        form.B_Grava->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(form.MainTable->GetDatabase()->InTransaction());
        EXPECT_EQ(form.MainTable->State(), dsEdit);
        EXPECT_EQ(form.MainTable->FieldByName("NOME")->AsString(), "DUPLICADO");
        EXPECT_EQ(NameOf(1), "PARAFUSO");

        Type(form.DBE_Codigo, "6");
        form.B_Grava->click();
    });
    list->B_Novo->click();
    EXPECT_EQ(NameOf(6), "DUPLICADO");
    EXPECT_EQ(NameOf(1), "PARAFUSO");
}

// Deleting asks first; Yes removes the row from the database, No leaves it.
TEST_F(DemoTest, DeleteWithItsQuestion)
{
    list->MainTable->Locate("CODIGO", 3);
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrNo);
        list->B_Exclui->click();
    }
    EXPECT_EQ(NameOf(3), "ARRUELA");
    EXPECT_EQ(list->Grid->Model()->rowCount(), 3);
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrYes);
        list->B_Exclui->click();
    }
    EXPECT_EQ(NameOf(3), "<none>");
    EXPECT_EQ(list->Grid->Model()->rowCount(), 2);
    EXPECT_FALSE(list->MainTable->UpdatesPending());
}
