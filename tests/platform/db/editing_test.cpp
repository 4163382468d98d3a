// Editing a dataset: states and their events, a silent Abort in a Before… event, old and new
// values, required and read-only fields, field events, calculated and lookup fields.
#include "tests/platform/db/db_fixture.h"

using namespace vex::platform;
using vex::test::DbTest;
using vex::test::EventLog;

// Fixture for tests that start on the first of three rows, with cached updates on, so posts go to
// the update log and not to the table. Row 3 is there for the edge cases: qtd and preco are NULL,
// and its grupo 9 has no match in the lookup table a later test creates. The label, action and
// expectation tables below lean on these exact values.
class EditingTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->Exec("CREATE TABLE dbt.item (id integer PRIMARY KEY, nome varchar2(40), "
                 "qtd integer, preco numeric(12,2), grupo integer)");
        db->Exec("INSERT INTO dbt.item VALUES (1, 'Parafuso', 10, 1.50, 1), "
                 "(2, 'Porca', 20, 0.25, 2), (3, 'Arruela', NULL, NULL, 9)");
        // Only borrowed: NewQuery keeps ownership in the fixture's list, so the pointer must not
        // be deleted here.
        q = &NewQuery("SELECT id, nome, qtd, preco, grupo FROM dbt.item ORDER BY id");
        q->SetCachedUpdates(true);
        q->Open();
    }
    Query *q = nullptr;
};

// The rows are one script, not independent cases: each action starts from the state the previous
// one left (Post needs the Edit before it, Cancel the Insert), so a row can't be moved or removed
// alone.
TEST_F(EditingTest, EventsInOrderTable)
{
    EventLog log;
    // Attached after SetUp has opened the query, so that opening is not in the log.
    log.Attach(*q);
    struct Row {
        const char *label;
        std::function<void()> action;
        const char *events;
        DataSetState state;
    } rows[] = {
        {"edit", [&] { q->Edit(); }, "BeforeEdit AfterEdit", dsEdit},
        {"post", [&] { q->Post(); }, "BeforePost AfterPost", dsBrowse},
        {"next", [&] { q->Next(); }, "BeforeScroll AfterScroll", dsBrowse},
        {"insert", [&] { q->Insert(); },
         "BeforeInsert BeforeScroll OnNewRecord AfterInsert AfterScroll", dsInsert},
        {"cancel", [&] { q->Cancel(); }, "BeforeCancel AfterCancel", dsBrowse},
        {"scroll posts a modified edit",
         [&] {
             q->Edit();
             q->FieldByName("QTD")->SetAsInteger(5);
             // Drops the events of the Edit just made, leaving in the log only what Next raises:
             // the implicit post first, then the scroll.
             log.events.clear();
             q->Next();
         },
         "BeforePost AfterPost BeforeScroll AfterScroll", dsBrowse},
        {"delete", [&] { q->Delete(); }, "BeforeDelete BeforeScroll AfterDelete AfterScroll",
         dsBrowse},
        {"close", [&] { q->Close(); }, "BeforeClose AfterClose", dsInactive},
        {"open", [&] { q->Open(); }, "BeforeOpen AfterOpen AfterScroll", dsBrowse},
    };
    for (const Row &r : rows) {
        log.events.clear();
        r.action();
        EXPECT_EQ(log.Joined(), r.events) << r.label;
        EXPECT_EQ(q->State(), r.state) << r.label;
    }
}

// A validation that calls Abort() in a Before… event leaves the dataset as it was.
TEST_F(EditingTest, AbortInBeforeEventsTable)
{
    // Each row names one event through a pointer to member, so a single loop can hook whichever
    // Before… event the operation raises.
    struct Row {
        const char *label;
        std::function<void()> prepare; // puts the dataset where the operation starts
        Dataset::DatasetEvent Dataset::*event;
        std::function<void()> operation;
        DataSetState state;
        // Counts the row being inserted too: an insert whose post was aborted still shows 3 + 1 =
        // 4.
        int records;
        const char *nome; // NOME of the current record afterwards
    } rows[] = {
        {"post stays in edit with the typed value",
         [&] {
             q->Edit();
             q->FieldByName("NOME")->SetAsString("Digitado");
         },
         &Dataset::BeforePost, [&] { q->Post(); }, dsEdit, 3, "Digitado"},
        {"post of an insert stays in insert",
         [&] {
             q->Insert();
             q->FieldByName("NOME")->SetAsString("Novo");
         },
         &Dataset::BeforePost, [&] { q->Post(); }, dsInsert, 4, "Novo"},
        {"insert adds no row", [] {}, &Dataset::BeforeInsert, [&] { q->Insert(); }, dsBrowse, 3,
         "Parafuso"},
        {"edit stays in browse", [] {}, &Dataset::BeforeEdit, [&] { q->Edit(); }, dsBrowse, 3,
         "Parafuso"},
        {"delete keeps the row", [] {}, &Dataset::BeforeDelete, [&] { q->Delete(); }, dsBrowse, 3,
         "Parafuso"},
        {"cancel keeps the typing",
         [&] {
             q->Edit();
             q->FieldByName("NOME")->SetAsString("Mantido");
         },
         &Dataset::BeforeCancel, [&] { q->Cancel(); }, dsEdit, 3, "Mantido"},
        {"scroll stays", [] {}, &Dataset::BeforeScroll, [&] { q->Next(); }, dsBrowse, 3,
         "Parafuso"},
    };
    for (const Row &r : rows) {
        // Reopening puts the cursor back on 'Parafuso' with the server's values, so no row sees
        // the typing of the one before. This holds because no case writes to the table.
        q->Close();
        q->Open();
        // Runs before the aborting handler is installed, so only the operation under test can meet
        // it.
        r.prepare();
        (q->*r.event) = [](Dataset &) { Abort(); };
        EXPECT_THROW(r.operation(), EAbort) << r.label;
        (q->*r.event) = nullptr;
        EXPECT_EQ(q->State(), r.state) << r.label;
        EXPECT_EQ(q->RecordCount(), r.records) << r.label;
        EXPECT_EQ(q->FieldByName("NOME")->AsString(), r.nome) << r.label;
        // Values typed but not posted don't count as pending updates, even in the cases that stay
        // in edit or insert.
        EXPECT_FALSE(q->UpdatesPending()) << r.label;
        // Ends the edit or insert some rows stay in. The handler must be removed by now: with
        // BeforeCancel still set, this call would abort too, outside the EXPECT_THROW. In browse
        // state the call does no harm.
        q->Cancel();
    }
}

// Follows QTD through 10, 11 and 12 to show which value counts as old at each step.
TEST_F(EditingTest, OldAndNewValues)
{
    Field *qtd = q->FieldByName("QTD");
    q->Edit();
    EXPECT_FALSE(q->Modified());
    qtd->SetAsInteger(11);
    EXPECT_TRUE(q->Modified());
    // The flag is kept per field as well as per dataset: writing QTD marks the dataset and QTD,
    // but not NOME.
    EXPECT_TRUE(qtd->Modified());
    EXPECT_FALSE(q->FieldByName("NOME")->Modified());
    EXPECT_EQ(qtd->OldValue().AsInteger(), 10);
    EXPECT_EQ(qtd->NewValue().AsInteger(), 11);
    EXPECT_TRUE(qtd->IsChanged());
    q->Post();
    // With cached updates the old value is the database's until the log is committed.
    EXPECT_EQ(qtd->OldValue().AsInteger(), 10);
    EXPECT_EQ(q->GetUpdateStatus(), usModified);
    // A second edit of a row already in the log keeps the first old value: after 10, 11, 12 it is
    // still 10, not 11.
    q->Edit();
    qtd->SetAsInteger(12);
    q->Post();
    EXPECT_EQ(qtd->OldValue().AsInteger(), 10);
    // Committing the log makes the current values the new base, so the old value jumps from 10 to
    // 12 and the row counts as unmodified.
    q->CommitUpdates();
    EXPECT_EQ(qtd->OldValue().AsInteger(), 12);
    EXPECT_EQ(q->GetUpdateStatus(), usUnmodified);
    // An inserted row has nothing behind it in the database, so its old value is NULL.
    q->Insert();
    EXPECT_TRUE(qtd->OldValue().IsNull());
    q->Cancel();
}

// Both field settings stay on for the whole table, so each action has to fail for its own reason
// and with its exact text.
TEST_F(EditingTest, WritesAreCheckedTable)
{
    q->FieldByName("ID")->SetReadOnly(true);
    q->FieldByName("NOME")->SetRequired(true);
    struct Row {
        const char *label;
        std::function<void()> action;
        const char *message;
    } rows[] = {
        {"browse state", [&] { q->FieldByName("NOME")->SetAsString("x"); },
         "dataset: Dataset not in edit or insert mode"},
        {"read-only field",
         [&] {
             q->Edit();
             q->FieldByName("ID")->SetAsInteger(9);
         },
         "Field 'ID' cannot be modified"},
        {"conversion names the field",
         [&] {
             q->Edit();
             q->FieldByName("QTD")->SetAsString("abc");
         },
         "'abc' is not a valid integer value for field 'QTD'"},
        {"required field",
         [&] {
             // The empty text is accepted here, as NULL; the required check comes only at Post.
             q->Edit();
             q->FieldByName("NOME")->SetAsString("");
             q->Post();
         },
         "Field 'NOME' must have a value"},
        {"post in browse", [&] { q->Post(); }, "dataset: Dataset not in edit or insert mode"},
    };
    for (const Row &r : rows) {
        // A try block instead of EXPECT_THROW, because the message is compared and the rows throw
        // different classes under Exception.
        try {
            r.action();
            ADD_FAILURE() << r.label << ": no error";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), r.message) << r.label;
        }
        // Back to browse after each failure, which the rows that expect the "not in edit or insert
        // mode" error depend on.
        q->Cancel();
    }
    // Read-only switches at run time.
    q->FieldByName("ID")->SetReadOnly(false);
    q->Edit();
    q->FieldByName("ID")->SetAsInteger(9);
    q->Cancel();
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 1);
}

// Oracle stored an empty text as NULL: so does the dataset.
TEST_F(EditingTest, EmptyTextIsNull)
{
    q->Edit();
    q->FieldByName("NOME")->SetAsString("");
    EXPECT_TRUE(q->FieldByName("NOME")->IsNull());
    q->FieldByName("QTD")->SetText("");
    EXPECT_TRUE(q->FieldByName("QTD")->IsNull());
    // A value written by code is rounded to the column's scale; one a user typed is refused.
    q->FieldByName("PRECO")->SetAsString("1234,567");
    EXPECT_EQ(q->FieldByName("PRECO")->AsDecimal(), Decimal::Parse("1234.57"));
    // The third decimal is what gets refused. The field keeps the 1234.57 that code wrote before,
    // so a failed typing loses nothing.
    EXPECT_THROW(q->FieldByName("PRECO")->SetText("1234,567"), FieldValueError);
    EXPECT_EQ(q->FieldByName("PRECO")->AsDecimal(), Decimal::Parse("1234.57"));
    q->Post();
}

TEST_F(EditingTest, FieldEvents)
{
    Field *qtd = q->FieldByName("QTD");
    std::vector<std::string> seen;
    // While the handler runs, the field already reads as the new value, which is how it can judge
    // -1 before it is stored. Throwing drops that value and brings back the earlier one.
    qtd->OnValidate = [&](Field &f) {
        seen.push_back("validate " + f.AsString().toStdString());
        if (f.AsInteger() < 0)
            throw DatasetError("Quantidade negativa");
    };
    qtd->OnChange = [&](Field &f) { seen.push_back("change " + f.AsString().toStdString()); };
    q->Edit();
    qtd->SetAsInteger(7);
    EXPECT_THROW(qtd->SetAsInteger(-1), DatasetError);
    EXPECT_EQ(qtd->AsInteger(), 7); // a refused value is not stored
    // An accepted 7 gives validate and then change; the refused -1 gives validate alone, since
    // OnChange follows only a stored value.
    EXPECT_EQ(seen, (std::vector<std::string>{"validate 7", "change 7", "validate -1"}));
    q->Cancel();

    Field *preco = q->FieldByName("PRECO");
    preco->SetDisplayFormat(",0.00");
    EXPECT_EQ(preco->DisplayText(), "1,50");
    // Takes precedence over the display format set above. The flag is true for DisplayText and
    // false for Text, the text meant for editing, so 1.50 shows as "R$ 1,50" but is edited as
    // "1,5".
    preco->OnGetText = [](Field &f, QString &text, bool display) {
        text = display ? "R$ " + FormatDecimal(",0.00", f.AsDecimal()) : f.AsString();
    };
    // Undoes what OnGetText adds: SetText hands "R$ 3,75" to this handler, which strips the prefix
    // and stores "3,75" through SetAsString.
    preco->OnSetText = [](Field &f, const QString &text) {
        f.SetAsString(QString(text).remove("R$").trimmed());
    };
    EXPECT_EQ(preco->DisplayText(), "R$ 1,50");
    EXPECT_EQ(preco->Text(), "1,5");
    // Position 1 is the second row (0.25): the handler is given that row's value, not the current
    // one's.
    EXPECT_EQ(preco->DisplayTextAt(1), "R$ 0,25");
    q->Edit();
    preco->SetText("R$ 3,75");
    EXPECT_EQ(preco->AsDecimal(), Decimal::Parse("3.75"));
    q->Cancel();
}

TEST_F(EditingTest, InsertAndAppendPlaceTheRow)
{
    q->Next();
    q->Insert();
    // Insert puts the new row before the current one, so it takes position 2 and the old second
    // row moves down. RecNo counts from 1 and ValueAt from 0, so the same row is read below as
    // index 1.
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(q->RecordCount(), 4);
    q->FieldByName("ID")->SetAsInteger(10);
    q->Post();
    EXPECT_EQ(q->ValueAt(1, q->FieldByName("ID")).AsInteger(), 10);
    // Append goes to the end whatever the current row is: position 5 of 5. Cancelling leaves the
    // cursor on the last remaining row, 4.
    q->Append();
    EXPECT_EQ(q->RecNo(), 5);
    q->Cancel();
    EXPECT_EQ(q->RecordCount(), 4);
    EXPECT_EQ(q->RecNo(), 4);
    // OnNewRecord defaults count as changes; a failing OnNewRecord cancels the insert.
    q->OnNewRecord = [](Dataset &ds) { ds.FieldByName("QTD")->SetAsInteger(1); };
    q->Insert();
    EXPECT_TRUE(q->Modified());
    EXPECT_EQ(q->FieldByName("QTD")->AsInteger(), 1);
    q->Cancel();
    q->OnNewRecord = [](Dataset &) { throw DatasetError("sem padrão"); };
    // The half-made row is taken out again: the state returns to browse and the count stays at 4.
    EXPECT_THROW(q->Insert(), DatasetError);
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_EQ(q->RecordCount(), 4);
    // Edit of an empty dataset inserts.
    Query &empty = NewQuery("SELECT id FROM dbt.item WHERE id < 0");
    empty.SetCachedUpdates(true);
    empty.Open();
    empty.Edit();
    EXPECT_EQ(empty.State(), dsInsert);
    empty.Cancel();
    // Unlike Edit, Delete has no fallback on an empty dataset and throws.
    EXPECT_THROW(empty.Delete(), DatasetError);
}

TEST_F(EditingTest, CalculatedFieldsFollowTheirRow)
{
    q->Close();
    Field *total = q->AddField("TOTAL", FieldType::FMTBcd, FieldKind::Calculated);
    int scrolls = 0;
    q->AfterScroll = [&](Dataset &) { ++scrolls; };
    // The handler runs in the state dsCalcFields, and there it may write TOTAL; the same write
    // from outside is refused below, even in edit.
    q->OnCalcFields = [](Dataset &ds) {
        EXPECT_EQ(ds.State(), dsCalcFields);
        ds.FieldByName("TOTAL")->SetValue(ds.FieldByName("QTD")->AsDecimal() *
                                          ds.FieldByName("PRECO")->AsDecimal());
    };
    q->Open();
    // Row 1 gives 10 * 1.50 = 15.00 and row 2 gives 20 * 0.25 = 5.00. After typing 4 in QTD, row 1
    // gives 6.00 before any post.
    EXPECT_EQ(total->AsDecimal(), Decimal::Parse("15.00"));
    scrolls = 0;
    EXPECT_EQ(q->ValueAt(1, total).AsDecimal(), Decimal::Parse("5.00"));
    // Calculating another row for ValueAt must not look like a move: no AfterScroll, and the
    // cursor stays on row 1.
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(q->RecNo(), 1);
    q->Edit();
    q->FieldByName("QTD")->SetAsInteger(4);
    EXPECT_EQ(total->AsDecimal(), Decimal::Parse("6.00")); // recalculated while typing
    EXPECT_THROW(total->SetValue(1), DatasetError);
    q->Post();
    EXPECT_EQ(total->AsDecimal(), Decimal::Parse("6.00"));
    // Declared before the statement's fields exist, yet listed after them.
    EXPECT_EQ(q->FieldNames().last(), "TOTAL");
}

TEST_F(EditingTest, LookupFieldsReadTheirDataset)
{
    db->Exec("CREATE TABLE dbt.grupo (codigo integer, descricao varchar2(20))");
    db->Exec("INSERT INTO dbt.grupo VALUES (1, 'Fixação'), (2, 'Porcas')");
    Query &grupos = NewQuery("SELECT codigo, descricao FROM dbt.grupo");
    grupos.Open();
    q->Close();
    // The value of GRUPO in the current row is searched in CODIGO of grupos, and DESCRICAO of the
    // row found is the result. Group 1 gives "Fixação", group 2 "Porcas", and 9 gives NULL while
    // no row matches.
    Field *desc =
        q->AddLookupField("DESC_GRUPO", FieldType::String, "GRUPO", &grupos, "CODIGO", "DESCRICAO");
    q->Open();
    EXPECT_EQ(desc->AsString(), "Fixação");
    EXPECT_EQ(q->ValueAt(1, desc).AsString(), "Porcas");
    EXPECT_TRUE(q->ValueAt(2, desc).IsNull());
    q->Edit();
    q->FieldByName("GRUPO")->SetAsInteger(2);
    EXPECT_EQ(desc->AsString(), "Porcas");
    q->Cancel();
    EXPECT_EQ(desc->AsString(), "Fixação");
    // New rows in the lookup dataset are seen.
    ServerExec("INSERT INTO dbt.grupo VALUES (9, 'Arruelas')");
    // The new row was inserted outside this dataset, so grupos has to read again; q itself needs
    // no reopening to show it.
    grupos.Refresh();
    EXPECT_EQ(q->ValueAt(2, desc).AsString(), "Arruelas");
}

// Without cached updates a post writes at once; a failed write leaves the user's typing in edit.
TEST_F(EditingTest, PostWithoutCachedUpdatesWritesAtOnce)
{
    Query &live = NewQuery("SELECT id, nome, qtd FROM dbt.item ORDER BY id");
    live.Open();
    live.Edit();
    live.FieldByName("QTD")->SetAsInteger(99);
    live.Post();
    EXPECT_EQ(Server("SELECT qtd FROM dbt.item WHERE id = 1"), "99");
    EXPECT_FALSE(live.UpdatesPending());
    live.Edit();
    // The server refuses the key at Post; the typed 2 stays in the field until Cancel brings back
    // 1.
    live.FieldByName("ID")->SetAsInteger(2); // duplicate key
    EXPECT_THROW(live.Post(), DatabaseError);
    EXPECT_EQ(live.State(), dsEdit);
    EXPECT_EQ(live.FieldByName("ID")->AsInteger(), 2);
    live.Cancel();
    EXPECT_EQ(live.FieldByName("ID")->AsInteger(), 1);
    // The delete reaches the server at once too, leaving 2 of the 3 rows, and shows the session
    // still works after the refused write.
    live.Last();
    live.Delete();
    EXPECT_EQ(Server("SELECT count(*) FROM dbt.item"), "2");
}

// Data-aware controls hear every change through a data source, one signal per observer.
TEST_F(EditingTest, DataSourceRelaysChanges)
{
    DataSource ds;
    ds.SetDataSet(q);
    std::vector<std::string> heard;
    QObject::connect(&ds, &DataSource::stateChanged,
                     [&] { heard.push_back("state " + std::to_string(int(ds.State()))); });
    // A null field means the whole record changed, not one field.
    QObject::connect(&ds, &DataSource::dataChanged, [&](Field *f) {
        heard.push_back(f ? "field " + f->FieldName().toStdString() : "record");
    });
    ds.OnDataChange = [&](DataSource &, Field *f) {
        if (f)
            heard.push_back("handler " + f->FieldName().toStdString());
    };
    ds.Edit();
    q->FieldByName("NOME")->SetAsString("X");
    q->Post();
    // Typing reaches the connected observers before the OnDataChange handler. The post then
    // reports the state change first and the record after it.
    EXPECT_EQ(heard, (std::vector<std::string>{"state 2", "field NOME", "handler NOME", "state 1",
                                               "record"}));
    heard.clear();
    ds.SetEnabled(false);
    q->Next();
    // A disabled source reports itself inactive once and relays nothing more: the Next on the
    // dataset, which is still open, is not heard.
    EXPECT_EQ(heard, std::vector<std::string>{"state 0"});
    EXPECT_EQ(ds.State(), dsInactive);
}

// A data field declared before opening keeps its settings and events, and its pointer stays
// valid across re-opening; a declared field the statement does not return is an error.
TEST_F(EditingTest, DeclaredFieldsKeepTheirSettings)
{
    Query &decl = NewQuery("SELECT id, qtd FROM dbt.item ORDER BY id");
    decl.SetCachedUpdates(true);
    // Names match without regard to case: declared as "qtd", the field is the one found as "QTD".
    Field *qtd = decl.AddField("qtd", FieldType::Integer);
    int changes = 0;
    qtd->OnChange = [&](Field &) { ++changes; };
    qtd->SetDisplayFormat("#,##0 un");
    decl.Open();
    EXPECT_EQ(decl.FieldByName("QTD"), qtd);
    EXPECT_EQ(qtd->DisplayText(), "10 un");
    decl.Close();
    decl.Open();
    EXPECT_EQ(decl.FieldByName("QTD"), qtd);
    decl.Edit();
    qtd->SetAsInteger(1234);
    // Exactly one: loading rows in the two openings doesn't count as a change, only the write
    // does.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(qtd->DisplayText(), "1.234 un");
    decl.Cancel();
    decl.Close();
    // ID was never declared, but the earlier opening created it and Close keeps it, so the name is
    // taken.
    EXPECT_THROW(decl.AddField("ID", FieldType::Integer), DatasetError); // already there
    decl.AddField("NADA", FieldType::String);
    EXPECT_THROW(decl.Open(), DatasetError);
    EXPECT_FALSE(decl.Active());
}
