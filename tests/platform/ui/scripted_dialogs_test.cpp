// The scripted dialog service every form test relies on: it answers what was declared and fails
// the test, with the text, on anything else.
#include "platform/ui/scripted_dialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/platform/ui/qstring_printer.h"

using namespace vex::platform;

// Declared dialogs are answered in order with the scripted answers.
TEST(ScriptedDialogsTest, AnswersDeclaredDialogsInOrder)
{
    ScriptedDialogs dialogs;
    dialogs.Expect(Message::Warning, "Informe o fornecedor!");
    dialogs.Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrYes);
    dialogs.Expect(Message::Confirmation, "Dados alterados. Deseja gravar o registro?")
        .WithButtons(Buttons::YesNoCancel)
        .Answer(mrCancel);
    dialogs.Expect(Message::Information, "Não Houve Compras").Title("Informação");
    dialogs.ExpectInput("Valor igual a").Answer("10");
    dialogs.ExpectInput("Contendo").Cancel();
    dialogs.ExpectOpenFile().Answer("/tmp/anexo.pdf");
    dialogs.ExpectSaveFile().Cancel();
    dialogs.ExpectPrint().Copies(3);

    Dialogs().Warning("Informe o fornecedor!");
    EXPECT_EQ(Dialogs().Confirmation("Deseja excluir registro?"), mrYes);
    EXPECT_EQ(
        Dialogs().Confirmation("Dados alterados. Deseja gravar o registro?", Buttons::YesNoCancel),
        mrCancel);
    EXPECT_EQ(
        Dialogs().MessageBox("Não Houve Compras", "Informação", Message::Information, Buttons::Ok),
        mrOk);
    EXPECT_EQ(Dialogs().InputBox("Valor igual a", "Valor", ""), "10");
    QString value = "antes";
    EXPECT_FALSE(Dialogs().InputQuery("Contendo", "Valor", value));
    EXPECT_EQ(value, "antes");
    EXPECT_EQ(Dialogs().OpenFileName("", "All Files (*.*)|*.*", ""), "/tmp/anexo.pdf");
    EXPECT_EQ(Dialogs().SaveFileName("", "*.pdf", ""), "");
    PrintRequest request;
    EXPECT_TRUE(Dialogs().PrintDialog(request));
    EXPECT_EQ(request.copies, 3);
    EXPECT_EQ(dialogs.Pending(), 0);
}

// A choice list answers with the items scripted; a cancel leaves the choice as it was.
TEST(ScriptedDialogsTest, ChoiceListsAnswerTheScriptedItems)
{
    ScriptedDialogs dialogs;
    dialogs.ExpectChoice("Filtrar").Offering({"A", "B", "C"}).Choose({"C", "A"});
    dialogs.ExpectChoice("Filtrar").Cancel();
    QStringList chosen{"B"};
    EXPECT_TRUE(Dialogs().ChooseItems("Filtrar", "Situação", {"A", "B", "C"}, chosen));
    EXPECT_EQ(chosen, QStringList({"C", "A"}));
    EXPECT_FALSE(Dialogs().ChooseItems("Filtrar", "Situação", {"A", "B"}, chosen));
    EXPECT_EQ(chosen, QStringList({"C", "A"}));
}

// A dialog nobody declared fails the test, quoting its text.
TEST(ScriptedDialogsTest, UnexpectedDialogFailsWithItsText)
{
    ScriptedDialogs dialogs;
    int answer = -1;
    EXPECT_NONFATAL_FAILURE(answer = Dialogs().Confirmation("Deseja fechar a compra?"),
                            "Unexpected dialog: Confirmation message \"Deseja fechar a compra?\"");
    // The answer that changes least.
    EXPECT_EQ(answer, mrNo);
}

// Each way a shown dialog can differ from the declaration fails the test.
TEST(ScriptedDialogsTest, MismatchesFail)
{
    struct Case {
        const char *label;
        std::function<void(ScriptedDialogs &)> declare;
        std::function<void()> show;
        const char *failure;
    };
    const Case cases[] = {
        {"other text", [](ScriptedDialogs &d) { d.Expect(Message::Warning, "Texto A"); },
         [] { Dialogs().Warning("Texto B"); }, "but was shown Warning message \"Texto B\""},
        {"other kind", [](ScriptedDialogs &d) { d.Expect(Message::Warning, "Texto"); },
         [] { Dialogs().Error("Texto"); }, "Expected Warning message \"Texto\""},
        {"other buttons",
         [](ScriptedDialogs &d) {
             d.Expect(Message::Confirmation, "Q").WithButtons(Buttons::YesNoCancel).Answer(mrNo);
         },
         [] { Dialogs().Confirmation("Q"); }, "Expected the buttons Yes/No/Cancel"},
        {"answer not offered",
         [](ScriptedDialogs &d) { d.Expect(Message::Confirmation, "Q").Answer(mrCancel); },
         [] { Dialogs().Confirmation("Q"); }, "is not a button of"},
        {"question without answer",
         [](ScriptedDialogs &d) { d.Expect(Message::Confirmation, "Q"); },
         [] { Dialogs().Confirmation("Q"); }, "No answer scripted"},
        {"other title",
         [](ScriptedDialogs &d) { d.Expect(Message::Warning, "T").Title(".:: Advertência ::."); },
         [] { Dialogs().MessageBox("T", "Atenção", Message::Warning, Buttons::Ok); },
         "Expected the title"},
        {"other dialog type", [](ScriptedDialogs &d) { d.ExpectInput("Valor"); },
         [] { Dialogs().Information("Info"); }, "A different dialog was shown"},
        {"other input caption", [](ScriptedDialogs &d) { d.ExpectInput("Menor que").Answer("1"); },
         [] { Dialogs().InputBox("Maior que", "", ""); }, "Expected input box \"Menor que\""},
        {"other items offered",
         [](ScriptedDialogs &d) { d.ExpectChoice("Filtrar").Offering({"A", "B"}).Choose({"A"}); },
         [] {
             QStringList chosen;
             Dialogs().ChooseItems("Filtrar", "Local", {"A", "C"}, chosen);
         },
         "Expected the items \"A|B\""},
        {"item chosen not offered",
         [](ScriptedDialogs &d) { d.ExpectChoice("Filtrar").Choose({"Z"}); },
         [] {
             QStringList chosen;
             Dialogs().ChooseItems("Filtrar", "Local", {"A", "C"}, chosen);
         },
         "The scripted item \"Z\" is not offered"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ScriptedDialogs dialogs;
        c.declare(dialogs);
        EXPECT_NONFATAL_FAILURE(c.show(), c.failure);
    }
}

// A declaration never used fails the test when the script ends: the code skipped a message.
TEST(ScriptedDialogsTest, LeftoverDeclarationsFailAtTheEnd)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.Expect(Message::Warning, "Nunca mostrada");
        },
        "Expected dialog never shown: Warning message \"Nunca mostrada\"");
}

// The service in use goes back to the previous one when the script ends.
TEST(ScriptedDialogsTest, RestoresThePreviousService)
{
    DialogService *before = &Dialogs();
    {
        ScriptedDialogs outer;
        {
            ScriptedDialogs inner;
            EXPECT_EQ(&Dialogs(), &inner);
        }
        EXPECT_EQ(&Dialogs(), &outer);
    }
    EXPECT_EQ(&Dialogs(), before);
}

// Clipboard text and opened documents are kept for the test to check.
TEST(ScriptedDialogsTest, KeepsClipboardAndOpenedDocuments)
{
    ScriptedDialogs dialogs;
    Dialogs().SetClipboardText("****** Mensagem Exibida ******");
    EXPECT_TRUE(Dialogs().OpenDocument("/tmp/COTACAO.PDF"));
    EXPECT_EQ(dialogs.Clipboard(), "****** Mensagem Exibida ******");
    EXPECT_EQ(Dialogs().ClipboardText(), "****** Mensagem Exibida ******");
    EXPECT_EQ(dialogs.OpenedDocuments(), QStringList({"/tmp/COTACAO.PDF"}));
}

namespace {
class FormA : public Form {
public:
    FormA() : Form(nullptr) {}
};
class FormB : public Form {
public:
    FormB() : Form(nullptr) {}
};
} // namespace

// A modal form of another class than declared fails the test and is not run.
TEST(ScriptedDialogsTest, ModalFormOfAnotherClassFails)
{
    auto *form = CreateForm<FormB>();
    ScriptedDialogs dialogs;
    bool driven = false;
    dialogs.ExpectModal<FormA>([&](FormA &) { driven = true; });
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = form->ShowModal(), "Expected modal form");
    EXPECT_FALSE(driven);
    EXPECT_EQ(result, mrCancel);
    form->Free();
}
