// Switching the controls of a window between editable and not.
#include "core/routines/u_orbeq.h"

#include "platform/ui/db_check_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/db_radio_group.h"
#include "platform/ui/numeric_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace vex::platform;

// A window with one control of each kind, some of them inside a panel and on a tab.
struct Janela {
    // Declared first because members are built in order and the initializers below need its
    // address. As the Qt parent it also deletes the controls, so the raw pointers need no cleanup.
    QWidget janela;
    QLineEdit *edit = new QLineEdit(&janela);
    DBEdit *dbEdit = new DBEdit(&janela);
    QLineEdit *mascara = new QLineEdit(&janela);
    NumericEdit *numero = new NumericEdit(&janela);
    QPlainTextEdit *memo = new QPlainTextEdit(&janela);
    DBMemo *dbMemo = new DBMemo(&janela);
    QPushButton *botao = new QPushButton(&janela);
    QToolButton *speed = new QToolButton(&janela);
    QCheckBox *check = new QCheckBox(&janela);
    DBCheckBox *dbCheck = new DBCheckBox(&janela);
    DBRadioGroup *radio = new DBRadioGroup(&janela);
    QGroupBox *opcoes = new QGroupBox(&janela);
    QDateEdit *data = new QDateEdit(&janela);
    DBLookupComboBox *lookup = new DBLookupComboBox(&janela);
    QTableView *grade = new QTableView(&janela);
    QSpinBox *spin = new QSpinBox(&janela);
    QComboBox *combo = new QComboBox(&janela);
    QLabel *rotulo = new QLabel(&janela);
    QGroupBox *painel = new QGroupBox(&janela);
    // Parented to the panel, not the window, so it is reached only if the switch descends into
    // containers.
    QLineEdit *editNoPainel = new QLineEdit(painel);
    QPushButton *botaoNoPainel = new QPushButton(painel);
    QTabWidget *abas = new QTabWidget(&janela);
    // Starts without a parent; addTab in the constructor brings it, and the check box on it, into
    // the window's tree.
    QWidget *pagina = new QWidget();
    QCheckBox *checkNaAba = new QCheckBox(pagina);

    Janela()
    {
        // The mask is all that sets this edit apart from the plain one: with it the edit is
        // disabled, without it the edit turns read-only.
        mascara->setInputMask("99:99");
        radio->SetItems({"Sim", "Não"});
        // Installing the layout makes the radio buttons children of this group box. It is expected
        // to be disabled, while the other group box, which holds an edit and a button, must stay
        // enabled.
        auto *layout = new QVBoxLayout(opcoes);
        layout->addWidget(new QRadioButton("A"));
        layout->addWidget(new QRadioButton("B"));
        abas->addTab(pagina, "Geral");
    }
};

// Edit boxes become read-only and stay enabled; every other input control is disabled; panels,
// tabs, labels and plain combo boxes keep their state.
TEST(HabilitaControles, DisablesInputControlsAndLeavesContainers)
{
    Janela j;
    HabilitaControles(&j.janela, false);

    EXPECT_TRUE(j.edit->isReadOnly());
    EXPECT_TRUE(j.edit->isEnabled());
    EXPECT_TRUE(j.dbEdit->ReadOnly());
    EXPECT_TRUE(j.dbEdit->isEnabled());
    EXPECT_TRUE(j.editNoPainel->isReadOnly());
    for (QWidget *desabilitado : std::initializer_list<QWidget *>{
             j.mascara, j.numero, j.memo, j.dbMemo, j.botao, j.speed, j.check, j.dbCheck, j.radio,
             j.opcoes, j.data, j.lookup, j.grade, j.spin, j.botaoNoPainel, j.checkNaAba}) {
        SCOPED_TRACE(desabilitado->metaObject()->className());
        // In Qt a widget also reads as disabled when an ancestor is, so for the controls in the
        // panel and on the tab this proves something only together with the next loop, where those
        // containers must still be enabled.
        EXPECT_FALSE(desabilitado->isEnabled());
    }
    for (QWidget *intacto :
         std::initializer_list<QWidget *>{j.combo, j.rotulo, j.painel, j.abas, j.pagina}) {
        SCOPED_TRACE(intacto->metaObject()->className());
        EXPECT_TRUE(intacto->isEnabled());
    }
    // The inner edit of a spin box is part of it, not a control of the window.
    EXPECT_FALSE(j.spin->findChild<QLineEdit *>()->isReadOnly());
    // A masked edit gets one treatment, not both: it is disabled above, and its read-only flag
    // stays untouched.
    EXPECT_FALSE(j.mascara->isReadOnly());
}

TEST(HabilitaControles, SwitchingOnAgainMakesEverythingEditable)
{
    Janela j;
    // New controls are already editable, so without switching off first the checks below would
    // pass even if switching on did nothing.
    HabilitaControles(&j.janela, false);
    HabilitaControles(&j.janela, true);
    EXPECT_FALSE(j.edit->isReadOnly());
    EXPECT_FALSE(j.dbEdit->ReadOnly());
    EXPECT_FALSE(j.editNoPainel->isReadOnly());
    for (QWidget *controle :
         std::initializer_list<QWidget *>{j.mascara, j.memo, j.botao, j.check, j.radio, j.data,
                                          j.lookup, j.grade, j.spin, j.botaoNoPainel, j.checkNaAba})
        EXPECT_TRUE(controle->isEnabled());
}

} // namespace
