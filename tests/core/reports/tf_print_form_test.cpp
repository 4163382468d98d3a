// The print dialog base: a second preview or print while one runs is dropped silently, the guard
// is released after a run that fails, and Enter moves on.
#include "core/reports/tf_print_form.h"
#include "platform/ui/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vex::platform;

namespace {

// A report selection dialog as the derived forms make them: one handler serves both buttons.
class F_Selecao : public TF_Print_Form {
public:
    F_Selecao()
    {
        setObjectName("F_Selecao");
        Edit1 = new QLineEdit(this);
        Edit2 = new QLineEdit(this);
        layout()->addWidget(Edit1);
        layout()->addWidget(Edit2);
        B_VisualizaClick = [this](QObject *Sender) { Imprime_Relatorio(Sender); };
        B_ImprimeClick = [this](QObject *Sender) { Imprime_Relatorio(Sender); };
    }

    void Imprime_Relatorio(QObject *Sender)
    {
        remetentes << (Sender == B_Visualiza ? "Visualiza" : Sender == B_Imprime ? "Imprime" : "?");
        if (durante)
            durante();
    }

    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QStringList remetentes;
    std::function<void()> durante;
};

class PrintFormTest : public testing::Test {
protected:
    PrintFormTest() : form(CreateForm<F_Selecao>()) {}
    ~PrintFormTest() override { form->Free(); }

    ScriptedDialogs dialogs;
    F_Selecao *form;
};

// Clicking preview or print again while the first run is still going does nothing; the running
// one goes on, and each button tells the handler who called it.
TEST_F(PrintFormTest, SecondClickWhileRunningIsDropped)
{
    int dentro = 0;
    form->durante = [&] {
        ++dentro;
        form->B_Visualiza->click();
        form->B_Imprime->click();
        EXPECT_EQ(form->remetentes.size(), 1);
    };
    form->B_Visualiza->click();
    EXPECT_EQ(dentro, 1);
    EXPECT_EQ(form->remetentes, QStringList({"Visualiza"}));

    form->durante = nullptr;
    form->B_Imprime->click(); // the run is over: the next click runs
    EXPECT_EQ(form->remetentes, QStringList({"Visualiza", "Imprime"}));
}

// A run that fails shows its error and frees the buttons for the next run.
TEST_F(PrintFormTest, FailedRunReleasesTheButtons)
{
    form->durante = [] { throw std::runtime_error("Falha ao gerar o relatório"); };
    dialogs.Expect(Message::Error, "Falha ao gerar o relatório");
    form->B_Imprime->click();
    dialogs.Verify();

    form->durante = nullptr;
    form->B_Imprime->click();
    EXPECT_EQ(form->remetentes, QStringList({"Imprime", "Imprime"}));
}

// The print dialog offers page ranges and returns the user's choice.
TEST_F(PrintFormTest, PrintDialogOffersPageRanges)
{
    dialogs.ExpectPrint().Copies(3).Pages(2, 4);
    ASSERT_TRUE(form->PrintDialog1Execute());
    EXPECT_TRUE(form->PrintDialog1.offerPageRange);
    EXPECT_EQ(form->PrintDialog1.copies, 3);
    EXPECT_TRUE(form->PrintDialog1.pageRange);
    EXPECT_EQ(form->PrintDialog1.fromPage, 2);
    EXPECT_EQ(form->PrintDialog1.toPage, 4);

    dialogs.ExpectPrint().Cancel();
    EXPECT_FALSE(form->PrintDialog1Execute());
}

// Shown, the buttons follow the print right; Sair closes the form.
TEST_F(PrintFormTest, ShowEnablesButtonsAndSairCloses)
{
    EXPECT_EQ(form->windowTitle(), "Relatorio");
    form->B_Imprime->setEnabled(false);
    form->B_Visualiza->setEnabled(false);
    form->Show();
    EXPECT_TRUE(form->B_Imprime->isEnabled());
    EXPECT_TRUE(form->B_Visualiza->isEnabled());
    form->B_Sair->click();
    EXPECT_FALSE(form->isVisible());
}

// Enter moves the focus on, except in a grid, where it moves to the next column, wrapping.
TEST_F(PrintFormTest, EnterMovesOnAndWalksGridColumns)
{
    QStandardItemModel modelo(2, 3);
    auto *grade = new QTableView(form);
    grade->setModel(&modelo);
    form->layout()->addWidget(grade);
    form->Show();
    QApplication::setActiveWindow(form);

    form->Edit1->setFocus();
    QApplication::processEvents();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(form->Edit1, &enter);
    EXPECT_EQ(form->focusWidget(), form->Edit2);

    grade->setFocus();
    grade->setCurrentIndex(modelo.index(0, 2));
    QKeyEvent enterGrade(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(grade, &enterGrade);
    EXPECT_EQ(grade->currentIndex().column(), 0);
    form->Close();
}

} // namespace
