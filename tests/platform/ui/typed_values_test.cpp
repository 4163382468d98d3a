// What a user types into the numeric, date and masked controls of the platform and into a grid
// cell, in each language: the value stored, or a message in that language naming the field by
// its caption on screen, with the typed text left in the control to be corrected.
#include "platform/ui/application.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_date_edit.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_numeric_edit.h"
#include "platform/ui/db_text.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/platform/ui/ui_db_fixture.h"

#include <QClipboard>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace vex::platform;
using vex::test::UiDbTest;

namespace {

// The values are the numbers SetActiveLanguage takes, and the enum is unscoped so that they
// convert to the int language of the case tables.
enum Language { Pt = 1, Es = 2, En = 3 };

// The application object outlives each test, so a language left on it would leak into the next
// one; a destructor also runs when an ASSERT leaves the test early.
struct LanguageGuard {
    ~LanguageGuard() { Application::Instance().Language().SetActiveLanguage(Pt); }
};

// Binds four labelled controls and a grid to the single row of uit.condicao. A test types with
// TypeInto or TypeIntoCell, moves the focus away with Leave where a control must commit, and reads
// the outcome from the dataset with Stored. The table is rebuilt in SetUp, so each test starts
// from the same row.
class TypedValuesTest : public UiDbTest {
protected:
    void SetUp() override
    {
        // Goes first because the query, data source and form used below are inherited from the
        // base fixture.
        UiDbTest::SetUp();
        Admin().Exec("DROP TABLE IF EXISTS uit.condicao");
        // The column sizes set the limits the messages quote: numeric(9,4) leaves five digits
        // before the point, so 99999.9999 is the largest percentage, and numeric(10) ends at
        // 9999999999.
        Admin().Exec("CREATE TABLE uit.condicao (id integer PRIMARY KEY, percentual numeric(9,4), "
                     "codigo_fornecedor numeric(10), vencimento oracle.date, hora varchar2(5))");
        // The tests of the percentage name its starting value 10 literally as what must remain
        // after a refusal, so changing this row means changing them too.
        Admin().Exec("INSERT INTO uit.condicao VALUES (1, 10, 7, '2026-03-01 00:00:00', '08:30')");
        Q->SQL.SetText("SELECT * FROM uit.condicao ORDER BY id");
        Q->UpdateOptions.UpdateTableName = "uit.condicao";
        // With cached updates an accepted value stays pending, and CancelUpdates can bring the row
        // back between two cases without rebuilding the table.
        Q->SetCachedUpdates(true);
        Q->Open();

        auto *layout = new QGridLayout(form);
        // Puts the label in the same row as its control, which is where the messages get the
        // field's name. They are expected without the decoration: "% Pagamento:" is quoted as "%
        // Pagamento" and "&Fornecedor" as "Fornecedor".
        const auto labelled = [&](int row, const char *caption, QWidget *control) {
            layout->addWidget(new QLabel(QString::fromUtf8(caption), form), row, 0);
            layout->addWidget(control, row, 1);
        };
        percentual = new DBNumericEdit(form);
        percentual->SetDecimals(4);
        fornecedor = new DBEdit(form);
        vencimento = new DBDateEdit(form);
        hora = new DBEdit(form);
        // Only digits are typed into this control: "0945" is stored as "09:45", and a lone "9"
        // stands as "9_:__" and is refused as incomplete.
        hora->SetEditMask("!90:00;1;_");
        labelled(0, "% Pagamento:", percentual);
        labelled(1, "&Fornecedor", fornecedor);
        labelled(2, "Vencimento", vencimento);
        labelled(3, "Horário Execução", hora);
        percentual->SetDataField("PERCENTUAL");
        fornecedor->SetDataField("CODIGO_FORNECEDOR");
        vencimento->SetDataField("VENCIMENTO");
        hora->SetDataField("HORA");
        percentual->SetDataSource(DS.get());
        fornecedor->SetDataSource(DS.get());
        vencimento->SetDataSource(DS.get());
        hora->SetDataSource(DS.get());
        grid = new DBGrid(form);
        // The column shows the same field as the percentage edit under another title, so a message
        // tells whether the caption came from the grid or from the edit's label.
        grid->AddColumn("PERCENTUAL", "% Parcela", 80);
        grid->SetDataSource(DS.get());
        layout->addWidget(grid, 4, 0, 1, 2);
        // Bound to no field, so it can take the focus without adding a dialog or a value of its
        // own.
        other = new QLineEdit(form);
        layout->addWidget(other, 5, 1);
        ShowForm();
    }
    static vex::test::Connection &Admin() { return vex::test::SuiteDatabase::Get().Admin(); }

    // Leaving is what makes a bound control hand its text to the field, so the checks on stored
    // values come after this call.
    void Leave() { other->setFocus(Qt::TabFocusReason); }
    // Replaces the whole content, as the selected text gives way to the first key. An empty text
    // sends no keys at all, so Delete has to erase the selection instead.
    void TypeInto(QWidget *control, const QString &text)
    {
        control->setFocus(Qt::TabFocusReason);
        if (auto *line = qobject_cast<QLineEdit *>(control))
            line->selectAll();
        if (text.isEmpty())
            QTest::keyClick(control, Qt::Key_Delete);
        QTest::keyClicks(control, text);
    }
    // The editor open in the grid: it has the focus (closed ones go first).
    QLineEdit *CellEditor() const
    {
        // Item views dispose of closed editors with deleteLater, and processEvents does not
        // deliver those deletions, so they are sent explicitly here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        // The focus may be in a line edit of the form itself, such as percentual; only one inside
        // the grid's viewport counts, and otherwise the result is null.
        return editor && grid->View()->viewport()->isAncestorOf(editor) ? editor : nullptr;
    }
    // Opens the first cell, replaces its text and commits it with Enter. The ASSERT inside ends
    // only this helper, not the test that called it.
    void TypeIntoCell(const QString &text)
    {
        QTableView *view = grid->View();
        const QModelIndex cell = grid->Model()->index(0, 0);
        view->setFocus(Qt::TabFocusReason);
        view->setCurrentIndex(cell);
        view->edit(cell);
        QLineEdit *editor = CellEditor();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
        // Enter commits the cell through a queued call; a refused cell opens again after it.
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Gives the field's value as text that does not depend on the language for decimals: 0.5 in a
    // column of four decimals reads "0.5", without trailing zeros. A null field gives a null
    // QString, which compares equal to the "" of the emptied cases.
    QString Stored(const char *field) const
    {
        const Field *f = Q->FieldByName(field);
        if (f->IsNull())
            return {};
        return f->DataType() == FieldType::FMTBcd ? f->AsDecimal().ToNormalizedString()
                                                  : f->AsString();
    }

    // The controls are children of the form, which deletes them; the fixture only keeps pointers.
    DBNumericEdit *percentual = nullptr;
    DBEdit *fornecedor = nullptr;
    DBDateEdit *vencimento = nullptr;
    DBEdit *hora = nullptr;
    DBGrid *grid = nullptr;
    QLineEdit *other = nullptr;
};

// In stored, "" and nullptr differ: the first expects the field to become null, the second expects
// it to stay at 10.
struct Typed {
    const char *label;
    int language;
    const char *typed;
    const char *stored;  // nullptr: refused, the field keeps its value
    const char *message; // shown when refused (or nullptr: refused without a word)
};

} // namespace

// The numeric edit of the percentage: its separators are the language's, the column holds four
// decimals and at most 99.999,9999, and a refused value stays typed with the focus.
TEST_F(TypedValuesTest, NumericEditInEachLanguage)
{
    LanguageGuard guard;
    // The same sign can change its role. In Spanish "100.000" has a lone dot, read as the decimal
    // point, and stores 100; in "100.000,5" the comma makes the dot grouping, so the value is
    // 100000.5 and exceeds 99999.9999. In English the comma can only group, so "0,5" is refused.
    const Typed cases[] = {
        {"pt dot decimal", Pt, "0.5", "0.5", nullptr},
        {"pt comma decimal", Pt, "0,5", "0.5", nullptr},
        {"pt money", Pt, "1.234,56", "1234.56", nullptr},
        {"pt negative", Pt, "-5", "-5", nullptr},
        {"pt empty", Pt, "", "", nullptr},
        {"pt too many decimals", Pt, "33,33335", nullptr,
         "O campo \"% Pagamento\" aceita no máximo 4 casas decimais (\"33,33335\" tem mais)."},
        {"pt too large", Pt, "123456", nullptr,
         "O valor 123456 excede o limite do campo \"% Pagamento\". O maior valor aceito é "
         "99.999,9999."},
        {"pt too small", Pt, "-123456", nullptr,
         "O valor -123456 excede o limite do campo \"% Pagamento\". O menor valor aceito é "
         "-99.999,9999."},
        {"pt letters never get in", Pt, "abc", "10", nullptr},
        {"es comma decimal", Es, "0,25", "0.25", nullptr},
        {"es too many decimals", Es, "1,123456", nullptr,
         "El campo \"% Pagamento\" acepta como máximo 4 decimales (\"1,123456\" tiene más)."},
        {"es lone dot is the decimal point", Es, "100.000", "100", nullptr},
        {"es too large", Es, "100.000,5", nullptr,
         "El valor 100.000,5 excede el límite del campo \"% Pagamento\". El mayor valor "
         "aceptado es 99.999,9999."},
        {"en money", En, "1,234.56", "1234.56", nullptr},
        {"en dot decimal", En, "0.5", "0.5", nullptr},
        {"en comma is grouping", En, "0,5", nullptr,
         "\"0,5\" is not a valid number for the field \"% Pagamento\"."},
        {"en too large", En, "100000", nullptr,
         "The value 100000 exceeds the limit of the field \"% Pagamento\". The largest value it "
         "takes is 99,999.9999."},
    };
    for (const Typed &c : cases) {
        SCOPED_TRACE(c.label);
        Application::Instance().Language().SetActiveLanguage(c.language);
        // Drops the value the previous case stored, so that a refused one is compared with 10 and
        // not with a leftover.
        Q->CancelUpdates();
        // Built anew for each case: when none is declared, any dialog shown fails the case, so
        // accepted values are also proved to be silent.
        ScriptedDialogs dialogs;
        if (c.message)
            dialogs.Expect(Message::Error, QString::fromUtf8(c.message));
        TypeInto(percentual, QString::fromUtf8(c.typed));
        Leave();
        dialogs.Verify();
        EXPECT_EQ(Stored("PERCENTUAL"), QString::fromUtf8(c.stored ? c.stored : "10"));
        if (c.message) {
            EXPECT_TRUE(percentual->hasFocus()) << "a refused value keeps the focus";
            EXPECT_EQ(percentual->text(), QString::fromUtf8(c.typed));
            // Gives up the refused text. Otherwise the control would carry it into the next case
            // and could refuse it again at a moment when another message is declared.
            QTest::keyClick(percentual, Qt::Key_Escape);
        }
    }
}

// A code typed into a plain edit, a date and a masked time: what a user types in each language.
TEST_F(TypedValuesTest, EditDateAndMaskInEachLanguage)
{
    LanguageGuard guard;
    // The rows hold the fixture's control pointers, so the table can only be built inside the
    // test, after SetUp has created them.
    const struct {
        const char *label;
        int language;
        QWidget *control;
        const char *field;
        const char *typed;
        const char *stored;
        const char *message;
    } cases[] = {
        {"code", Pt, fornecedor, "CODIGO_FORNECEDOR", "1.234", nullptr,
         "O campo \"Fornecedor\" aceita apenas números inteiros (\"1.234\" tem casas decimais)."},
        {"code money", Pt, fornecedor, "CODIGO_FORNECEDOR", "1.234,56", nullptr,
         "O campo \"Fornecedor\" aceita apenas números inteiros (\"1.234,56\" tem casas "
         "decimais)."},
        {"code letters", Es, fornecedor, "CODIGO_FORNECEDOR", "abc", nullptr,
         "\"abc\" no es un número válido para el campo \"Fornecedor\"."},
        {"code too large", En, fornecedor, "CODIGO_FORNECEDOR", "12345678901", nullptr,
         "The value 12345678901 exceeds the limit of the field \"Fornecedor\". The largest value "
         "it takes is 9,999,999,999."},
        {"code", En, fornecedor, "CODIGO_FORNECEDOR", "42", "42", nullptr},
        {"code negative", Pt, fornecedor, "CODIGO_FORNECEDOR", "-3", "-3", nullptr},
        {"code emptied", Pt, fornecedor, "CODIGO_FORNECEDOR", "", "", nullptr},
        {"date", Pt, vencimento, "VENCIMENTO", "31122026", "31/12/2026", nullptr},
        {"impossible date", Pt, vencimento, "VENCIMENTO", "31022026", nullptr,
         "\"31/02/2026\" não é uma data válida para o campo \"Vencimento\"."},
        {"impossible date", Es, vencimento, "VENCIMENTO", "00012026", nullptr,
         "\"00/01/2026\" no es una fecha válida para el campo \"Vencimento\"."},
        {"impossible date", En, vencimento, "VENCIMENTO", "15132026", nullptr,
         "\"15/13/2026\" is not a valid date for the field \"Vencimento\"."},
        {"time", Pt, hora, "HORA", "0945", "09:45", nullptr},
        {"unfinished time", Pt, hora, "HORA", "9", nullptr,
         "O valor \"9_:__\" do campo \"Horário Execução\" está incompleto."},
        {"unfinished time", En, hora, "HORA", "12", nullptr,
         "The value \"12:__\" of the field \"Horário Execução\" is incomplete."},
    };
    for (const auto &c : cases) {
        // Labels such as "impossible date" repeat between languages, so the number is needed to
        // tell which row failed.
        SCOPED_TRACE(std::string(c.label) + " " + std::to_string(c.language));
        Application::Instance().Language().SetActiveLanguage(c.language);
        Q->CancelUpdates();
        // The three fields start from different values, so the one to keep is read here, after the
        // cancel and before any typing.
        const QString before = Stored(c.field);
        ScriptedDialogs dialogs;
        if (c.message)
            dialogs.Expect(Message::Error, QString::fromUtf8(c.message));
        // A whole date is read at its last digit, and refused again at the leaving.
        if (c.message && c.control == vencimento)
            dialogs.Expect(Message::Error, QString::fromUtf8(c.message));
        c.control->setFocus(Qt::TabFocusReason);
        if (auto *line = qobject_cast<QLineEdit *>(c.control)) {
            line->selectAll();
            if (!*c.typed)
                QTest::keyClick(line, Qt::Key_Delete);
        } else {
            // The date edit is not a QLineEdit itself; the line holding its text is a child, and
            // selecting there lets the typed digits replace the whole date.
            c.control->findChild<QLineEdit *>()->selectAll();
        }
        // The date cases type digits alone and the control supplies the separators: "31122026"
        // becomes 31/12/2026. The order is day first in English too, so "15132026" fails for its
        // month 13.
        QTest::keyClicks(c.control, QString::fromUtf8(c.typed));
        Leave();
        dialogs.Verify();
        EXPECT_EQ(Stored(c.field), c.stored ? QString::fromUtf8(c.stored) : before);
        if (c.message) {
            EXPECT_TRUE(c.control->hasFocus()) << "a refused value keeps the focus";
            QTest::keyClick(c.control, Qt::Key_Escape);
        }
    }
}

// A grid cell reads what was typed with the process's separators; a refused value is shown in
// the language and the cell opens again with it.
TEST_F(TypedValuesTest, GridCellInEachLanguage)
{
    LanguageGuard guard;
    // Unlike the numeric edit, which drops letters as they are typed, the cell editor takes "dez"
    // and the refusal comes at the commit. "1.234,5678" uses all four decimals and is still
    // accepted.
    const Typed cases[] = {
        {"pt dot decimal", Pt, "0.5", "0.5", nullptr},
        {"pt money", Pt, "1.234,5678", "1234.5678", nullptr},
        {"pt negative", Pt, "-12,5", "-12.5", nullptr},
        {"pt too many decimals", Pt, "33,33335", nullptr,
         "O campo \"% Parcela\" aceita no máximo 4 casas decimais (\"33,33335\" tem mais)."},
        {"pt too large", Pt, "123456", nullptr,
         "O valor 123456 excede o limite do campo \"% Parcela\". O maior valor aceito é "
         "99.999,9999."},
        {"pt letters", Pt, "dez", nullptr,
         "\"dez\" não é um número válido para o campo \"% Parcela\"."},
        {"es letters", Es, "diez", nullptr,
         "\"diez\" no es un número válido para el campo \"% Parcela\"."},
        {"en too many decimals", En, "0.123456", nullptr,
         "The field \"% Parcela\" takes at most 4 decimals (\"0.123456\" has more)."},
        {"en empty", En, "", "", nullptr},
    };
    for (const Typed &c : cases) {
        SCOPED_TRACE(c.label);
        Application::Instance().Language().SetActiveLanguage(c.language);
        Q->CancelUpdates();
        ScriptedDialogs dialogs;
        if (c.message)
            dialogs.Expect(Message::Error, QString::fromUtf8(c.message));
        TypeIntoCell(QString::fromUtf8(c.typed));
        dialogs.Verify();
        EXPECT_EQ(Stored("PERCENTUAL"), QString::fromUtf8(c.stored ? c.stored : "10"));
        if (c.message) {
            // Looked up again because the editor typed into has been closed; this is the one
            // opened after the refusal.
            QLineEdit *editor = CellEditor();
            ASSERT_NE(editor, nullptr) << "the cell opens again";
            EXPECT_EQ(editor->text(), QString::fromUtf8(c.typed));
            // Closes the reopened editor without a commit, and the events are run so that the next
            // case finds the cell closed.
            QTest::keyClick(editor, Qt::Key_Escape);
            QCoreApplication::processEvents();
        }
    }
}

// A text holding control characters (a NUL pasted from another program) is stored without
// them, whole, and the user is told; line breaks and tabs stay.
TEST_F(TypedValuesTest, ControlCharactersAreLeftOutAndSaid)
{
    auto *nome = new DBEdit(form);
    // The cast holds because SetUp gave the form a QGridLayout; row 6 is the first one free below
    // its controls.
    static_cast<QGridLayout *>(form->layout())->addWidget(new QLabel("Observação", form), 6, 0);
    static_cast<QGridLayout *>(form->layout())->addWidget(nome, 6, 1);
    nome->SetDataSource(DS.get());
    // The same column as hora, but this edit has no mask, so it accepts free text.
    nome->SetDataField("HORA");
    // A child created after the form was shown stays hidden at first, and a hidden widget cannot
    // take the focus.
    nome->show();
    ScriptedDialogs dialogs;
    // No language is set in this test: the Portuguese message relies on language 1, which the
    // guards of the other tests put back.
    dialogs.Expect(Message::Information,
                   "Caracteres de controle foram retirados do texto do campo \"Observação\".");
    nome->setFocus(Qt::TabFocusReason);
    nome->selectAll();
    // The NUL is joined as a QChar because a string literal would be cut at it.
    QApplication::clipboard()->setText(QString("nu") + QChar(0) + "x");
    QTest::keyClick(nome, Qt::Key_V, Qt::ControlModifier);
    // Proves the NUL reached the control: n, u, NUL and x make four characters. Without this the
    // test could pass on a paste that had already lost it.
    ASSERT_EQ(nome->text().size(), 4) << "the NUL was pasted";
    Leave();
    dialogs.Verify();
    // The x after the NUL must survive, which shows that the character is removed and the text is
    // not cut there.
    EXPECT_EQ(Q->FieldByName("HORA")->AsString(), "nux");
}

// A bound text, an edit without the focus and a grid take the field's display format whenever it
// is set, also when the form sets it after the query opened (money shown formatted at once).
TEST_F(TypedValuesTest, BoundTextsFollowTheFieldsDisplayFormat)
{
    auto *total = new DBText(form);
    static_cast<QGridLayout *>(form->layout())->addWidget(total, 7, 1);
    total->SetDataSource(DS.get());
    total->SetDataField("PERCENTUAL");
    total->show();
    // Keeps the focus on the unbound edit, so that the bound ones show their display format and
    // not a text being edited.
    Leave();
    Q->Close();
    Q->Open();
    EXPECT_EQ(total->text(), "10");
    // Taken after the query was reopened, since an index from before might no longer be valid for
    // the model.
    const QModelIndex celula = grid->Model()->index(0, 0);
    // In the format the dot marks the decimals whatever the language; the comma in "10,00" is the
    // Portuguese separator put in its place.
    for (const auto &[formato, mostrado] :
         {std::pair{",0.00", "10,00"}, std::pair{"#,##0.0000", "10,0000"}}) {
        SCOPED_TRACE(formato);
        Q->FieldByName("PERCENTUAL")->SetDisplayFormat(formato);
        // No events are run after the format is set, so the text must have changed within that
        // call.
        EXPECT_EQ(total->text(), mostrado);
        EXPECT_EQ(grid->Model()->data(celula, Qt::DisplayRole).toString(), mostrado);
    }
    // An edit not focused shows the display format; the field's new one at once.
    auto *valor = new DBEdit(form);
    static_cast<QGridLayout *>(form->layout())->addWidget(valor, 8, 1);
    valor->SetDataSource(DS.get());
    valor->SetDataField("PERCENTUAL");
    valor->show();
    Q->FieldByName("PERCENTUAL")->SetDisplayFormat(",0.0");
    // The focus is still on other since Leave, so this edit shows the formatted text, with one
    // decimal for ",0.0".
    EXPECT_EQ(valor->text(), "10,0");
    // The bound text created earlier must follow the same change, so one field's format reaches
    // several controls.
    EXPECT_EQ(total->text(), "10,0");
}
