// Input masks in the desktop toolkit's notation, as the hour and date edits of the forms use them.
#include "platform/ui/edit_mask.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include "tests/platform/ui/qstring_printer.h"

using namespace vex::platform;

// Each mask becomes Qt's mask, and what the user typed becomes the value stored.
TEST(EditMaskTest, MasksAndStoredValues)
{
    struct Case {
        const char *label;
        const char *mask;
        const char *qtMask;
        const char *typed;
        const char *stored;
    };
    const Case cases[] = {
        {"hours, optional digits", "99:99", "00:00;_", "0830", "08:30"},
        {"hours of the parameters editor", "!90:00;1; ", "09:99; ", "1745", "17:45"},
        {"literals not saved", "!99/99/9999;0;_", "00/00/0000;_", "01022024", "01022024"},
        {"nothing typed is empty", "99:99", "00:00;_", "", ""},
        {"letters upper case", ">LL-000", ">AA-999;_", "ab123", "AB-123"},
        {"escaped literal", "\\A-00", "\\A-99;_", "12", "A-12"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EditMask mask(QString::fromUtf8(c.mask));
        EXPECT_EQ(mask.QtMask(), QString::fromUtf8(c.qtMask));
        QLineEdit edit;
        edit.setInputMask(mask.QtMask());
        edit.setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(mask.ValueOf(edit.displayText()), QString::fromUtf8(c.stored));
    }
}

// A half-typed value keeps blanks as spaces, so that it cannot pass for a full one.
TEST(EditMaskTest, PartlyTypedValueKeepsItsBlanks)
{
    EditMask mask("99:99");
    QLineEdit edit;
    edit.setInputMask(mask.QtMask());
    edit.setText("8");
    EXPECT_FALSE(mask.IsBlank(edit.displayText()));
    EXPECT_EQ(mask.ValueOf(edit.displayText()), "8 :  ");
}

// No mask: the text is stored as typed.
TEST(EditMaskTest, EmptyMaskKeepsTheText)
{
    EditMask mask("");
    EXPECT_TRUE(mask.IsEmpty());
    EXPECT_EQ(mask.ValueOf("abc"), "abc");
}
