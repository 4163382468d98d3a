// What a dataset tells its data sources as it opens, closes, reads again, filters or gets its
// controls back: the same signals in the same order around the same events, each whole change
// numbered so that a listener can follow it once; and the fields kept when a statement is
// opened again.
#include "tests/platform/db/db_fixture.h"

#include "platform/db/whole_change_filter.h"

#include <functional>
#include <set>

using namespace vex::platform;
using vex::test::DbTest;

namespace {

class NotificationsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->Exec("CREATE TABLE dbt.peca (id integer PRIMARY KEY, nome varchar2(20), "
                 "preco numeric(8,2))");
        db->Exec("INSERT INTO dbt.peca VALUES (1, 'Eixo', 10.5), (2, 'Mola', 2), (3, 'Pino', "
                 "NULL)");
    }
};

// Every signal a data source relays and every dataset event, in order, with the number of the
// whole change each signal belongs to.
struct Heard {
    std::string log;
    std::vector<unsigned long long> numbers;

    void Attach(Dataset &ds, DataSource &source)
    {
        const auto note = [this, &ds](const char *what) {
            return [this, &ds, what] {
                log += std::string(log.empty() ? "" : " ") + what;
                numbers.push_back(ds.WholeChange());
            };
        };
        QObject::connect(&source, &DataSource::stateChanged, note("state"));
        QObject::connect(&source, &DataSource::layoutChanged, note("layout"));
        QObject::connect(&source, &DataSource::scrolled, note("scrolled"));
        QObject::connect(&source, &DataSource::dataChanged, [this, &ds](Field *field) {
            log += field ? " field" : " record";
            numbers.push_back(ds.WholeChange());
        });
        const auto event = [this](const char *what) {
            return [this, what](Dataset &) { log += std::string(log.empty() ? "" : " ") + what; };
        };
        ds.BeforeOpen = event("BeforeOpen");
        ds.AfterOpen = event("AfterOpen");
        ds.AfterScroll = event("AfterScroll");
        ds.BeforeClose = event("BeforeClose");
        ds.AfterClose = event("AfterClose");
        ds.AfterRefresh = event("AfterRefresh");
    }
    void Clear()
    {
        log.clear();
        numbers.clear();
    }
};

} // namespace

// Each whole change sends the signals and events it always sent, in their order; all its signals
// carry one number of its own, and a plain move carries none.
TEST_F(NotificationsTest, WholeChangesAreNumberedAndSendTheirSignalsInOrder)
{
    Query &q = NewQuery("SELECT * FROM dbt.peca ORDER BY id");
    DataSource source;
    source.SetDataSet(&q);
    Heard heard;
    heard.Attach(q, source);
    const struct {
        const char *label;
        std::function<void()> action;
        std::string log;
        bool whole;
    } cases[] = {
        {"open", [&] { q.Open(); },
         "BeforeOpen state layout record scrolled record AfterOpen AfterScroll", true},
        {"move", [&] { q.Next(); }, "scrolled record AfterScroll", false},
        {"read again", [&] { q.Refresh(); }, "layout record scrolled record AfterRefresh", true},
        {"filter",
         [&] {
             q.OnFilterRecord = [](Dataset &ds) { return ds.FieldByName("ID")->AsInteger() > 1; };
             q.SetFiltered(true);
         },
         "layout record scrolled record AfterScroll", true},
        {"controls back",
         [&] {
             q.DisableControls();
             q.Close();
             q.Open();
             q.Last();
             q.EnableControls();
         },
         "BeforeClose AfterClose BeforeOpen AfterOpen AfterScroll AfterScroll state layout record "
         "scrolled record",
         true},
        {"close", [&] { q.Close(); }, "BeforeClose state layout record AfterClose", true},
    };
    std::set<unsigned long long> seen;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        heard.Clear();
        c.action();
        EXPECT_EQ(heard.log, c.log);
        ASSERT_FALSE(heard.numbers.empty());
        for (unsigned long long n : heard.numbers)
            EXPECT_EQ(n, heard.numbers.front());
        if (c.whole) {
            EXPECT_NE(heard.numbers.front(), 0u);
            EXPECT_TRUE(seen.insert(heard.numbers.front()).second) << "a number used before";
        } else {
            EXPECT_EQ(heard.numbers.front(), 0u);
        }
        EXPECT_EQ(q.WholeChange(), 0u);
    }
}

// A filter follows each whole change once, unless something between its notifications moves the
// dataset: a listener that closes the dataset or moves its row as it opens is followed again.
TEST_F(NotificationsTest, FilterFollowsEachWholeChangeOnce)
{
    const struct {
        const char *label;
        // Runs on the open's layout notification.
        std::function<void(Dataset &)> meanwhile;
        int followed;
        bool activeAfter;
    } cases[] = {
        {"nothing meanwhile", [](Dataset &) {}, 1, true},
        {"row moved meanwhile", [](Dataset &ds) { ds.Last(); }, 2, true},
        // The open's state and the close's two notifications, then the open's rest.
        {"closed meanwhile", [](Dataset &ds) { ds.Close(); }, 3, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        Query &q = NewQuery("SELECT * FROM dbt.peca ORDER BY id");
        DataSource source;
        source.SetDataSet(&q);
        WholeChangeFilter filter;
        int followed = 0, notifications = 0;
        bool once = false;
        const auto hear = [&] {
            ++notifications;
            if (!filter.Repeats(&q))
                ++followed;
        };
        QObject::connect(&source, &DataSource::stateChanged, hear);
        QObject::connect(&source, &DataSource::scrolled, hear);
        QObject::connect(&source, &DataSource::layoutChanged, [&] {
            hear();
            if (!once) {
                once = true;
                c.meanwhile(q);
            }
        });
        q.Open();
        EXPECT_EQ(followed, c.followed);
        EXPECT_GT(notifications, followed);
        EXPECT_EQ(q.Active(), c.activeAfter);
        // Outside a whole change nothing repeats.
        EXPECT_FALSE(filter.Repeats(&q));
        EXPECT_FALSE(filter.Repeats(nullptr));
    }
}

// A statement opened again keeps its fields (a control holding one still shows it); a statement
// of other columns gets fields by their names, its values where they belong.
TEST_F(NotificationsTest, FieldsKeptWhenTheColumnsAreTheSame)
{
    const struct {
        const char *label;
        const char *second;
        bool sameFields;
        int fieldCount;
        const char *nome;
        const char *preco;
    } cases[] = {
        {"same statement", "SELECT * FROM dbt.peca ORDER BY id", true, 4, "Eixo", "10,5"},
        {"other rows", "SELECT * FROM dbt.peca WHERE id > 1 ORDER BY id", true, 4, "Mola", "2"},
        {"columns reordered", "SELECT preco, nome, id FROM dbt.peca ORDER BY id", true, 4, "Eixo",
         "10,5"},
        {"a column more", "SELECT id, nome, preco, id * 2 AS dobro FROM dbt.peca ORDER BY id", true,
         5, "Eixo", "10,5"},
        {"a column less", "SELECT id, nome FROM dbt.peca ORDER BY id", false, 3, "Eixo", ""},
        {"a name in other case", "SELECT id, nome AS \"Nome\", preco FROM dbt.peca ORDER BY id",
         true, 4, "Eixo", "10,5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        Query &q = NewQuery("SELECT * FROM dbt.peca ORDER BY id");
        Field *calculado = q.AddField("ROTULO", FieldType::String, FieldKind::Calculated, 30);
        q.OnCalcFields = [](Dataset &ds) {
            ds.FieldByName("ROTULO")->SetAsString(ds.FieldByName("NOME")->AsString() + "!");
        };
        q.Open();
        Field *nome = q.FieldByName("NOME");
        Field *preco = q.FieldByName("PRECO");
        q.Close();
        q.SQL.SetText(c.second);
        q.Open();
        EXPECT_EQ(q.FindField("NOME") == nome && q.FindField("PRECO") == preco, c.sameFields);
        EXPECT_EQ(q.FieldCount(), c.fieldCount);
        EXPECT_EQ(q.FieldByName("NOME")->AsString(), c.nome);
        Field *precoAgora = q.FindField("PRECO");
        EXPECT_EQ(precoAgora ? precoAgora->AsString().toStdString() : std::string(), c.preco);
        EXPECT_EQ(q.FieldByName("ROTULO"), calculado);
        EXPECT_EQ(q.FieldByName("ROTULO")->AsString(), QString(c.nome) + "!");
        EXPECT_EQ(q.FieldCount(), int(q.FieldNames().size()));
        for (int i = 0; i < q.FieldCount(); ++i)
            EXPECT_EQ(q.FieldByNumber(i)->Index(), i);
    }
}
