// The Enter key on the second generation's windows: an edit box moves on; a memo moves on in the
// root and list windows and keeps the key in the detail window; a grid moves to its next column,
// from the last back to the first.
#include "core_xe/bases/tcf_detail_grid_xe.h"
#include "core_xe/bases/tcf_entry_grid_xe.h"
#include "core_xe/bases/tcf_single_form_xe.h"

#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace vex::platform;

namespace {

TEST(TeclaEnterXE, EnterOnEachBase)
{
    const struct {
        const char *rotulo;
        std::function<Form *()> cria;
        bool memoGuardaTecla;
    } casos[] = {
        {"TCF_Global_FormXE", [] { return CreateForm<TCF_Global_FormXE>(); }, false},
        {"TCF_Single_FormXE", [] { return CreateForm<TCF_Single_FormXE>(); }, false},
        {"TCF_EntryGridXE", [] { return CreateForm<TCF_EntryGridXE>(); }, false},
        {"TCF_DetailGridXE", [] { return CreateForm<TCF_DetailGridXE>(); }, true},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        Form *form = caso.cria();
        auto *edit = new QLineEdit(form);
        auto *memo = new QPlainTextEdit(form);
        auto *grade = new QTableView(form);
        QStandardItemModel modelo(2, 3);
        grade->setModel(&modelo);
        for (QWidget *w : {static_cast<QWidget *>(edit), static_cast<QWidget *>(memo),
                           static_cast<QWidget *>(grade)})
            form->layout()->addWidget(w);
        form->show();
        QApplication::setActiveWindow(form);
        form->activateWindow();

        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(memo->hasFocus());

        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Return);
        EXPECT_EQ(memo->hasFocus(), caso.memoGuardaTecla);
        EXPECT_EQ(memo->toPlainText() == "\n", caso.memoGuardaTecla);

        grade->setFocus();
        grade->setCurrentIndex(modelo.index(0, 2));
        QTest::keyClick(grade, Qt::Key_Return);
        EXPECT_TRUE(grade->hasFocus());
        EXPECT_EQ(grade->currentIndex().column(), 0);
        form->Free();
    }
}

} // namespace
