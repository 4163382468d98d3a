// Cached updates: the change log per row, applying it through an update object or through
// statements generated for one table, and what happens when a write fails.
#include "tests/platform/db/db_fixture.h"

using namespace vex::platform;
using vex::test::DbTest;

class CachedUpdatesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->Exec("CREATE TABLE dbt.item (id integer PRIMARY KEY, nome varchar2(40) NOT NULL, "
                 "qtd integer, preco numeric(12,2), grupo integer DEFAULT 7)");
        db->Exec("INSERT INTO dbt.item VALUES (1, 'Parafuso', 10, 1.50, 1), "
                 "(2, 'Porca', 20, 0.25, 2), (3, 'Arruela', 30, 0.10, 2)");
    }
    Query &ItemQuery(bool withUpdateObject)
    {
        Query &q = NewQuery("SELECT id, nome, qtd, preco, grupo FROM dbt.item ORDER BY id");
        q.setObjectName("Q_Item");
        q.SetCachedUpdates(true);
        if (withUpdateObject) {
            upd = std::make_unique<UpdateSQL>();
            upd->InsertSQL.SetText("INSERT INTO dbt.item (id, nome, qtd, preco) "
                                   "VALUES (:ID, :NOME, :QTD, :PRECO)");
            upd->ModifySQL.SetText("UPDATE dbt.item SET id = :ID, nome = :NOME, qtd = :QTD, "
                                   "preco = :PRECO WHERE id = :OLD_ID");
            upd->DeleteSQL.SetText("DELETE FROM dbt.item WHERE id = :OLD_ID");
            q.SetUpdateObject(upd.get());
        }
        q.Open();
        return q;
    }
    // The item query with the first row's quantity and the second row's name changed and
    // posted, the second row current.
    Query &DuasLinhasAlteradas()
    {
        Query &q = ItemQuery(true);
        q.Edit();
        q.FieldByName("QTD")->SetAsInteger(99);
        q.Post();
        q.Next();
        q.Edit();
        q.FieldByName("NOME")->SetAsString("Porca nova");
        q.Post();
        return q;
    }
    std::string Items()
    {
        return Server("SELECT string_agg(id || ':' || nome || ':' || "
                      "COALESCE(qtd::text, '-'), ',' ORDER BY id) FROM dbt.item");
    }
    std::unique_ptr<UpdateSQL> upd;
};

TEST_F(CachedUpdatesTest, UpdateObjectWritesEachKind)
{
    Query &q = ItemQuery(true);
    q.Edit();
    q.FieldByName("ID")->SetAsInteger(11); // the key itself changes: :OLD_ID finds the row
    q.FieldByName("QTD")->SetAsInteger(15);
    q.Post();
    q.Next();
    q.Delete();
    q.Append();
    q.FieldByName("ID")->SetAsInteger(4);
    q.FieldByName("NOME")->SetAsString("Rebite");
    q.Post();
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(q.UpdateStatusAt(0), usModified);
    EXPECT_EQ(q.UpdateStatusAt(2), usInserted);
    EXPECT_EQ(Items(), "1:Parafuso:10,2:Porca:20,3:Arruela:30"); // nothing written yet
    EXPECT_EQ(q.ApplyUpdates(), 0);
    EXPECT_EQ(Items(), "3:Arruela:30,4:Rebite:-,11:Parafuso:15");
    q.CommitUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(q.GetUpdateStatus(), usUnmodified);
}

// An update object whose statement for a kind is empty writes nothing for that kind.
TEST_F(CachedUpdatesTest, EmptyStatementWritesNothing)
{
    Query &q = ItemQuery(true);
    upd->ModifySQL.Clear();
    q.Edit();
    q.FieldByName("QTD")->SetAsInteger(99);
    q.Post();
    EXPECT_EQ(q.ApplyUpdates(), 0);
    q.CommitUpdates();
    EXPECT_EQ(Server("SELECT qtd FROM dbt.item WHERE id = 1"), "10");
    EXPECT_EQ(q.FieldByName("QTD")->AsInteger(), 99);
}

// A modify or delete must touch exactly one row: a vanished row is an error, and the change
// log keeps the row so that nothing typed is lost and the save can be tried again.
TEST_F(CachedUpdatesTest, ModifyOfAVanishedRowFailsAndKeepsTheLog)
{
    for (bool generated : {false, true}) {
        SCOPED_TRACE(generated ? "generated statements" : "update object");
        ServerExec("DELETE FROM dbt.item; INSERT INTO dbt.item VALUES (1, 'Parafuso', 10, 1.5, 1)");
        queries.clear();
        Query &q = ItemQuery(!generated);
        q.UpdateOptions.KeyFields = "ID";
        q.Edit();
        q.FieldByName("QTD")->SetAsInteger(11);
        q.Post();
        ServerExec("DELETE FROM dbt.item WHERE id = 1");
        try {
            q.ApplyUpdates();
            FAIL() << "the apply reported success";
        } catch (const UpdateError &e) {
            EXPECT_EQ(e.SqlState(), sqlstate::RowNotFound);
            EXPECT_EQ(e.RowsAffected(), 0);
            EXPECT_TRUE(e.Message().startsWith("Q_Item: Record not found")) << e.what();
        }
        EXPECT_TRUE(q.UpdatesPending());
        EXPECT_EQ(q.GetUpdateStatus(), usModified);
        EXPECT_EQ(q.FieldByName("QTD")->AsInteger(), 11);
        ASSERT_EQ(q.FailedUpdates().size(), 1u);
        EXPECT_EQ(q.FailedUpdates()[0].row, 0);
        // The row comes back: the same log applies.
        ServerExec("INSERT INTO dbt.item VALUES (1, 'Parafuso', 10, 1.5, 1)");
        EXPECT_EQ(q.ApplyUpdates(), 0);
        q.CommitUpdates();
        EXPECT_EQ(Server("SELECT qtd FROM dbt.item WHERE id = 1"), "11");
    }
}

TEST_F(CachedUpdatesTest, ModifyHittingSeveralRowsFails)
{
    Query &q = ItemQuery(true);
    upd->ModifySQL.SetText("UPDATE dbt.item SET qtd = :QTD WHERE grupo = :OLD_GRUPO");
    q.Next(); // grupo 2 holds two rows
    q.Edit();
    q.FieldByName("QTD")->SetAsInteger(0);
    q.Post();
    try {
        q.ApplyUpdates();
        FAIL();
    } catch (const UpdateError &e) {
        EXPECT_EQ(e.SqlState(), sqlstate::RowsAmbiguous);
        EXPECT_EQ(e.RowsAffected(), 2);
    }
    EXPECT_TRUE(q.UpdatesPending());
}

// The save protocol of the detail forms: a failed apply inside a transaction rolls back, and
// after the user fixes the row the same log applies again with nothing lost or doubled.
TEST_F(CachedUpdatesTest, FailedApplyInATransactionCanBeRetried)
{
    Query &q = ItemQuery(true);
    q.Append();
    q.FieldByName("ID")->SetAsInteger(5);
    q.FieldByName("NOME")->SetAsString("Prego");
    q.Post();
    q.Append();
    q.FieldByName("ID")->SetAsInteger(2); // already taken
    q.FieldByName("NOME")->SetAsString("Duplicado");
    q.Post();
    db->StartTransaction();
    EXPECT_THROW(q.ApplyUpdates(), DatabaseError);
    db->Rollback();
    EXPECT_EQ(Server("SELECT count(*) FROM dbt.item"), "3");
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(q.RecordCount(), 5);
    // The user corrects the second row and saves again.
    q.Last();
    q.Edit();
    q.FieldByName("ID")->SetAsInteger(6);
    q.Post();
    db->StartTransaction();
    EXPECT_EQ(q.ApplyUpdates(), 0);
    db->Commit();
    q.CommitUpdates();
    EXPECT_EQ(Items(), "1:Parafuso:10,2:Porca:20,3:Arruela:30,5:Prego:-,6:Duplicado:-");
    EXPECT_FALSE(q.UpdatesPending());
}

// Applying with no limit on errors still reports the rows that failed, and committing the
// log keeps them, so that a save that failed cannot pass for one that worked.
TEST_F(CachedUpdatesTest, UnlimitedApplyReportsAndKeepsFailedRows)
{
    Query &q = ItemQuery(true);
    q.Edit();
    q.FieldByName("QTD")->SetAsInteger(1);
    q.Post();
    q.Next();
    q.Edit();
    q.FieldByName("ID")->SetAsInteger(3); // collides with the third row
    q.Post();
    q.Next();
    q.Edit();
    q.FieldByName("QTD")->SetAsInteger(3);
    q.Post();
    EXPECT_EQ(q.ApplyUpdates(-1), 1);
    ASSERT_EQ(q.FailedUpdates().size(), 1u);
    EXPECT_EQ(q.FailedUpdates()[0].row, 1);
    EXPECT_EQ(q.FailedUpdates()[0].kind, ukModify);
    EXPECT_EQ(q.FailedUpdates()[0].sqlState, "23505");
    EXPECT_EQ(Items(), "1:Parafuso:1,2:Porca:20,3:Arruela:3");
    q.CommitUpdates();
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(q.UpdateStatusAt(1), usModified);
    EXPECT_EQ(q.UpdateStatusAt(0), usUnmodified);
    // Fixed and applied again: only the failed row is written.
    q.MoveTo(1);
    q.Edit();
    q.FieldByName("ID")->SetAsInteger(20);
    q.Post();
    EXPECT_EQ(q.ApplyUpdates(), 0);
    q.CommitUpdates();
    EXPECT_EQ(Items(), "1:Parafuso:1,3:Arruela:3,20:Porca:20");
    // maxErrors 0 stops at the first failure; a limit of 1 lets one pass.
    q.First();
    q.Edit();
    q.FieldByName("ID")->SetAsInteger(3);
    q.Post();
    EXPECT_THROW(q.ApplyUpdates(0), DatabaseError);
    EXPECT_EQ(q.ApplyUpdates(1), 1);
    EXPECT_THROW(q.ApplyUpdates(), DatabaseError);
}

TEST_F(CachedUpdatesTest, CancelUpdatesRestoresEveryRow)
{
    Query &q = ItemQuery(true);
    q.Edit();
    q.FieldByName("NOME")->SetAsString("Mudado");
    q.Post();
    q.Next();
    q.Delete();
    q.Append();
    q.FieldByName("ID")->SetAsInteger(9);
    q.FieldByName("NOME")->SetAsString("Novo");
    q.Post();
    EXPECT_EQ(q.RecordCount(), 3);
    q.CancelUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    std::vector<std::string> rows;
    for (q.First(); !q.Eof(); q.Next())
        rows.push_back(q.FieldByName("NOME")->AsString().toStdString());
    EXPECT_EQ(rows, (std::vector<std::string>{"Parafuso", "Porca", "Arruela"}));
    q.First();
    q.Edit();
    q.FieldByName("QTD")->SetAsInteger(0);
    q.Post();
    q.RevertRecord();
    EXPECT_EQ(q.FieldByName("QTD")->AsInteger(), 10);
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(q.ApplyUpdates(), 0);
    EXPECT_EQ(Items(), "1:Parafuso:10,2:Porca:20,3:Arruela:30");
}

// Generated statements locate rows by the key fields only and write only the changed fields:
// two sessions changing different columns of the same rows both keep their change.
TEST_F(CachedUpdatesTest, GeneratedStatementsWriteOnlyChangedColumns)
{
    Query &q = ItemQuery(false);
    q.SetFlagKey({"ID"});
    q.Edit();
    q.FieldByName("QTD")->SetAsInteger(11);
    q.Post();
    q.Next();
    q.Edit();
    q.FieldByName("PRECO")->SetAsDecimal(Decimal::Parse("9.99"));
    q.Post();
    // Meanwhile another session changes other columns of both rows.
    ServerExec("UPDATE dbt.item SET nome = 'Outro ' || id, preco = 5 WHERE id = 1");
    ServerExec("UPDATE dbt.item SET qtd = 77 WHERE id = 2");
    EXPECT_EQ(q.ApplyUpdates(), 0);
    q.CommitUpdates();
    EXPECT_EQ(ServerRows("SELECT id, nome, qtd, preco FROM dbt.item WHERE id <= 2 ORDER BY id"),
              (std::vector<std::vector<std::string>>{{"1", "Outro 1", "11", "5.00"},
                                                     {"2", "Porca", "77", "9.99"}}));
    // A post that changes nothing writes nothing.
    q.Edit();
    q.Post();
    EXPECT_EQ(q.ApplyUpdates(), 0);
}

TEST_F(CachedUpdatesTest, GeneratedInsertAndDelete)
{
    Query &q = ItemQuery(false);
    q.UpdateOptions.UpdateTableName = "dbt.item";
    q.Append();
    q.FieldByName("ID")->SetAsInteger(8);
    q.FieldByName("NOME")->SetAsString("Bucha");
    q.Post();
    q.First();
    q.Delete();
    EXPECT_EQ(q.ApplyUpdates(), 0); // keys from the table's primary key
    q.CommitUpdates();
    EXPECT_EQ(ServerRows("SELECT id, grupo FROM dbt.item WHERE id = 8"),
              (std::vector<std::vector<std::string>>{{"8", "7"}})); // the column default applied
    EXPECT_EQ(Server("SELECT count(*) FROM dbt.item WHERE id = 1"), "0");
    // A delete whose row is gone is an error.
    q.First();
    q.Delete();
    ServerExec("DELETE FROM dbt.item WHERE id = 2");
    EXPECT_THROW(q.ApplyUpdates(), UpdateError);
}

// A view read and a table written; columns of another table are shown but never written,
// and fields whose flags leave out pfInUpdate are not written either.
TEST_F(CachedUpdatesTest, ViewReadTableWrittenDisplayColumnsNeverWritten)
{
    db->Exec("CREATE TABLE dbt.grupo (codigo integer PRIMARY KEY, descricao varchar2(20))");
    db->Exec("INSERT INTO dbt.grupo VALUES (1, 'Fixação'), (2, 'Porcas')");
    db->Exec("CREATE VIEW dbt.v_item AS SELECT id, nome, qtd, preco, grupo FROM dbt.item");
    Query &q = NewQuery("SELECT v.id, v.nome, v.qtd, v.grupo, g.descricao, v.preco * 2 AS dobro "
                        "FROM dbt.v_item v JOIN dbt.grupo g ON g.codigo = v.grupo ORDER BY v.id");
    q.SetCachedUpdates(true);
    q.UpdateOptions.UpdateTableName = "dbt.item";
    q.Open();
    q.SetFlagKey({"ID"});
    q.SetFlagField({"QTD"}, 0);
    q.Edit();
    q.FieldByName("NOME")->SetAsString("Parafuso Novo");
    q.FieldByName("DESCRICAO")->SetAsString("Não gravar");
    q.FieldByName("QTD")->SetAsInteger(0);
    q.FieldByName("DOBRO")->SetAsInteger(0);
    q.Post();
    EXPECT_EQ(q.ApplyUpdates(), 0);
    EXPECT_EQ(ServerRows("SELECT nome, qtd, preco FROM dbt.item WHERE id = 1"),
              (std::vector<std::vector<std::string>>{{"Parafuso Novo", "10", "1.50"}}));
    EXPECT_EQ(Server("SELECT descricao FROM dbt.grupo WHERE codigo = 1"), "Fixação");
}

// SetFlagKey: every key field is written and key; only the last key keeps the compared role,
// and the names compare with their case.
TEST_F(CachedUpdatesTest, FlagsTable)
{
    db->Exec("CREATE TABLE dbt.ordem (ano integer, numero integer, valor numeric)");
    Query &q = NewQuery("SELECT ano, numero, valor FROM dbt.ordem");
    q.Open();
    struct Row {
        const char *label;
        std::function<void()> call;
        ProviderFlags ano, numero, valor;
    } rows[] = {
        {"keys ANO and NUMERO",
         [&] {
             q.SetFlagKey({"ANO", "NUMERO"});
         },
         pfInUpdate | pfInKey, pfInUpdate | pfInWhere | pfInKey, pfInUpdate},
        {"key in another case", [&] { q.SetFlagKey({"ano"}); }, pfInUpdate, pfInUpdate, pfInUpdate},
        {"empty flags", [&] { q.SetFlagField({"VALOR"}, 0); }, pfInUpdate | pfInWhere,
         pfInUpdate | pfInWhere, 0},
    };
    for (const Row &r : rows) {
        for (Field *f : q.Fields()) {
            f->SetProviderFlags(pfInUpdate | pfInWhere);
            f->SetRequired(true);
        }
        r.call();
        EXPECT_EQ(q.FieldByName("ANO")->GetProviderFlags(), r.ano) << r.label;
        EXPECT_EQ(q.FieldByName("NUMERO")->GetProviderFlags(), r.numero) << r.label;
        EXPECT_EQ(q.FieldByName("VALOR")->GetProviderFlags(), r.valor) << r.label;
    }
    EXPECT_FALSE(q.FieldByName("VALOR")->Required());
    EXPECT_THROW(q.SetFlagField({"NADA"}, 0), DatasetError);
}

// The list form's after-post step applies and commits the log, then edits and posts the same
// row again from inside the handler.
TEST_F(CachedUpdatesTest, ApplyingFromInsideAfterPost)
{
    Query &q = ItemQuery(true);
    bool again = false;
    q.AfterPost = [&](Dataset &ds) {
        if (again)
            return;
        again = true;
        db->StartTransaction();
        ds.ApplyUpdates();
        db->Commit();
        ds.CommitUpdates();
        ds.Edit();
        ds.FieldByName("QTD")->SetAsInteger(ds.FieldByName("ID")->AsInteger() * 100);
        ds.Post();
    };
    q.Append();
    q.FieldByName("ID")->SetAsInteger(7);
    q.FieldByName("NOME")->SetAsString("Cravo");
    q.Post();
    EXPECT_EQ(Server("SELECT COALESCE(qtd::text, '-') FROM dbt.item WHERE id = 7"), "-");
    EXPECT_EQ(q.GetUpdateStatus(), usModified);
    EXPECT_EQ(q.ApplyUpdates(), 0);
    q.CommitUpdates();
    EXPECT_EQ(Server("SELECT qtd FROM dbt.item WHERE id = 7"), "700");
}

// An applied row outside a transaction is written once: a second apply before the commit of
// the log does not write it again.
TEST_F(CachedUpdatesTest, RowsAppliedOutsideATransactionAreNotWrittenTwice)
{
    Query &q = ItemQuery(true);
    q.Append();
    q.FieldByName("ID")->SetAsInteger(12);
    q.FieldByName("NOME")->SetAsString("Chaveta");
    q.Post();
    EXPECT_EQ(q.ApplyUpdates(), 0);
    EXPECT_EQ(q.ApplyUpdates(), 0); // no duplicate key
    q.Edit();
    q.FieldByName("QTD")->SetAsInteger(4);
    q.Post();
    EXPECT_EQ(q.GetUpdateStatus(), usModified);
    EXPECT_EQ(q.ApplyUpdates(), 0);
    q.CommitUpdates();
    EXPECT_EQ(Server("SELECT qtd FROM dbt.item WHERE id = 12"), "4");
}

TEST_F(CachedUpdatesTest, UpdateObjectAppliesTheCurrentRow)
{
    Query &q = ItemQuery(true);
    upd->ModifySQL.SetText("UPDATE dbt.item SET qtd = qtd + 1 WHERE id = :ID");
    q.Last();
    upd->Apply(ukModify);
    EXPECT_EQ(Server("SELECT qtd FROM dbt.item WHERE id = 3"), "31");
    upd->DeleteSQL.SetText("DELETE FROM dbt.item WHERE id = :OLD_NADA");
    EXPECT_THROW(upd->Apply(ukDelete), DatasetError);
}

// NOT NULL columns without a default are required: a row without their value is refused at
// the post with the field's name, before anything reaches the server; columns shown from
// another table are not.
TEST_F(CachedUpdatesTest, NotNullColumnsOfTheWrittenTableAreRequired)
{
    db->Exec("CREATE TABLE dbt.situacao (codigo integer PRIMARY KEY, nome varchar2(20) NOT NULL)");
    db->Exec("ALTER TABLE dbt.item ADD COLUMN ativo varchar2(1) NOT NULL DEFAULT 'S'");
    Query &q = NewQuery("SELECT i.id, i.nome, i.qtd, i.grupo, i.ativo, s.nome AS situacao "
                        "FROM dbt.item i LEFT JOIN dbt.situacao s ON s.codigo = i.grupo");
    q.SetCachedUpdates(true);
    q.Open();
    struct Row {
        const char *field;
        bool required;
    } rows[] = {
        {"ID", true}, {"NOME", true}, {"QTD", false}, {"ATIVO", false}, {"SITUACAO", false}};
    for (const Row &r : rows)
        EXPECT_EQ(q.FieldByName(r.field)->Required(), r.required) << r.field;
    q.Append();
    q.FieldByName("ID")->SetAsInteger(50);
    try {
        q.Post();
        FAIL();
    } catch (const FieldValueError &e) {
        EXPECT_EQ(e.Message(), "Field 'NOME' must have a value");
        EXPECT_EQ(e.GetReason(), FieldValueError::Reason::Required);
    }
    EXPECT_EQ(q.State(), dsInsert);
    q.SetFlagField({"NOME"}, pfInUpdate); // clears the mark, as the second generation does
    EXPECT_NO_THROW(q.Post());
}

// Refreshing the current row from values read again takes them as the row's stored state: its own
// pending change goes, other rows keep theirs, and nothing reaches the database.
TEST_F(CachedUpdatesTest, RefreshRecordTouchesOnlyTheCurrentRow)
{
    Query &q = DuasLinhasAlteradas();
    ServerExec("UPDATE dbt.item SET qtd = 12 WHERE id = 2");

    q.RefreshRecord({Variant(qint64(2)), Variant(QStringLiteral("Porca")), Variant(qint64(12)),
                     Variant(Decimal::Parse("0.25")), Variant(qint64(2))});
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "Porca");
    EXPECT_EQ(q.FieldByName("QTD")->AsInteger(), 12);
    EXPECT_EQ(q.GetUpdateStatus(), usUnmodified);
    EXPECT_EQ(Items(), "1:Parafuso:10,2:Porca:12,3:Arruela:30");

    // The first row's change is still pending and is the only one written.
    EXPECT_TRUE(q.UpdatesPending());
    q.First();
    EXPECT_EQ(q.GetUpdateStatus(), usModified);
    EXPECT_EQ(q.ApplyUpdates(), 0);
    q.CommitUpdates();
    EXPECT_EQ(Items(), "1:Parafuso:99,2:Porca:12,3:Arruela:30");
}

// A row a form wrote by statements of its own leaves the change log with its values kept; other
// rows keep their pending changes, and the controls hear of the row whose state changed.
TEST_F(CachedUpdatesTest, CommitRecordTouchesOnlyTheCurrentRow)
{
    Query &q = DuasLinhasAlteradas();
    std::vector<int> avisadas;
    QObject::connect(&q, &Dataset::recordChanged, [&](int row) { avisadas.push_back(row); });

    q.CommitRecord();
    EXPECT_EQ(avisadas, std::vector<int>{1});
    EXPECT_EQ(q.GetUpdateStatus(), usUnmodified);
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "Porca nova");
    EXPECT_EQ(q.FieldByName("NOME")->OldValue().AsString(), "Porca nova");
    // Committing a row without a change, or while the row is being edited, changes nothing.
    q.CommitRecord();
    q.Edit();
    q.FieldByName("QTD")->SetAsInteger(5);
    q.CommitRecord();
    EXPECT_EQ(avisadas, std::vector<int>{1});
    EXPECT_EQ(q.State(), dsEdit);
    q.Cancel();

    EXPECT_TRUE(q.UpdatesPending());
    q.First();
    EXPECT_EQ(q.GetUpdateStatus(), usModified);
    EXPECT_EQ(q.ApplyUpdates(), 0);
    q.CommitUpdates();
    EXPECT_EQ(Items(), "1:Parafuso:99,2:Porca:20,3:Arruela:30");
}

// Fewer values than data fields is refused and leaves the row as it was.
TEST_F(CachedUpdatesTest, RefreshRecordWithTooFewValuesIsRefused)
{
    Query &q = ItemQuery(true);
    EXPECT_THROW(q.RefreshRecord({Variant(qint64(1))}), DatasetError);
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "Parafuso");
}
