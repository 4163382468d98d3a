// A data-aware spin: it shows what its field holds, an empty field and a value outside its range
// included, and what the user steps or types is what the field then holds.
#include "platform/db/field.h"
#include "platform/ui/db_spin_edit.h"
#include "tests/platform/ui/ui_db_fixture.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace vex::platform;
using vex::test::UiDbTest;

namespace {

class DBSpinEditTest : public UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        auto *layout = new QVBoxLayout(form);
        spin = new DBSpinEdit(form);
        other = new QLineEdit(form);
        layout->addWidget(spin);
        layout->addWidget(other);
        spin->SetDataSource(DS.get());
    }
    // The spin on `field` with the range given, on the row of material `codigo`.
    void On(const char *field, int lowest, int highest, int codigo)
    {
        spin->setRange(lowest, highest);
        spin->SetDataField(QString::fromLatin1(field));
        OpenMaterials();
        ASSERT_TRUE(Q->Locate("CODIGO", Variant(codigo)));
        ShowForm();
    }
    QString Held(const char *field) const
    {
        Field *f = Q->FieldByName(QString::fromLatin1(field));
        return f->IsNull() ? QStringLiteral("<null>") : QString::number(f->AsInteger());
    }
    void Leave() { other->setFocus(Qt::TabFocusReason); }

    DBSpinEdit *spin = nullptr;
    QLineEdit *other = nullptr;
};

// ATIVO: 1 on material 1, 0 on material 2. QUANTIDADE: 1234.5 on 1, 10 on 2, empty on 3.
struct CasoSpin {
    const char *rotulo;
    const char *campo;
    int codigo;
    const char *mostrado;  // the spin's text as shown
    Qt::Key tecla;         // an arrow the user presses, or Key_unknown for none
    const char *aposTecla; // the text and the field afterwards
};

// The spin shows the field as it is; the first arrow from outside the range brings the nearest
// end of the range into the field, and the spin never shows what the field does not hold.
TEST_F(DBSpinEditTest, ShowsWhatTheFieldHoldsAndStepsIntoTheRange)
{
    const CasoSpin casos[] = {
        {"in range", "QUANTIDADE", 2, "10", Qt::Key_Up, "11"},
        {"empty, arrow up", "QUANTIDADE", 3, "", Qt::Key_Up, "1"},
        {"empty, arrow down", "QUANTIDADE", 3, "", Qt::Key_Down, "1"},
        {"below the range", "ATIVO", 2, "0", Qt::Key_Up, "1"},
        {"above the range", "QUANTIDADE", 1, "1234,5", Qt::Key_Down, "99"},
    };
    for (const CasoSpin &c : casos) {
        SCOPED_TRACE(c.rotulo);
        Q->Close();
        On(c.campo, 1, 99, c.codigo);
        EXPECT_EQ(spin->text(), QString::fromLatin1(c.mostrado));
        spin->setFocus(Qt::TabFocusReason);
        QTest::keyClick(spin, c.tecla);
        Leave();
        EXPECT_EQ(spin->text(), QString::fromLatin1(c.aposTecla));
        EXPECT_EQ(Held(c.campo), QString::fromLatin1(c.aposTecla));
        EXPECT_EQ(Q->State(), dsEdit);
        Q->Cancel();
        // Given up, the spin shows the field as stored again.
        EXPECT_EQ(spin->text(), QString::fromLatin1(c.mostrado));
    }
}

// Typing over a value out of range writes what was typed, also the end of the range the spin
// stood at; a text the range refuses leaves the field as it was, and shown.
TEST_F(DBSpinEditTest, TypedOverAValueOutOfRange)
{
    const struct {
        const char *rotulo;
        int codigo;
        const char *digitado;
        const char *campo; // the field afterwards
    } casos[] = {
        {"the lowest value", 2, "1", "1"},
        {"another value", 2, "7", "7"},
        {"out of range again", 2, "0", "0"},
        {"on an empty field", 3, "1", "1"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.rotulo);
        Q->Close();
        On(c.codigo == 3 ? "QUANTIDADE" : "ATIVO", 1, 9, c.codigo);
        spin->setFocus(Qt::TabFocusReason);
        spin->selectAll();
        QTest::keyClicks(spin, QString::fromLatin1(c.digitado));
        Leave();
        const char *campo = c.codigo == 3 ? "QUANTIDADE" : "ATIVO";
        EXPECT_EQ(Held(campo), QString::fromLatin1(c.campo));
        EXPECT_EQ(spin->text(), QString::fromLatin1(c.campo));
        if (Q->State() == dsEdit)
            Q->Cancel();
    }
}

} // namespace
