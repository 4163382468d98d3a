/*
 * Gives each test an empty dbt schema and a session over its own connection, and records dataset
 * events as text. SetUp works through the suite's admin connection, which the Server helpers
 * share, so they see just what the test's session has committed. TearDown leaves the schema for
 * the next SetUp to drop.
 */
#include "tests/platform/db/db_fixture.h"

namespace vex::test {

using namespace vex::platform;

void DbTest::SetUp()
{
    SuiteDatabase &suite = SuiteDatabase::Get();
    suite.Admin().Exec("DROP SCHEMA IF EXISTS dbt CASCADE");
    suite.Admin().Exec("CREATE SCHEMA dbt");
    connection = suite.Connect();
    db = std::make_unique<Database>();
    db->SetDatabaseName("Data_Base");
    db->Adopt(connection->get());
}

void DbTest::TearDown()
{
    // Queries point at the session, and the session uses the connection's handle, so users go
    // before what they use.
    queries.clear();
    db.reset();
    connection.reset();
}

Query &DbTest::NewQuery(const QString &sql)
{
    // Each query is allocated separately, so the returned reference survives growth of the vector.
    queries.push_back(std::make_unique<Query>());
    Query &q = *queries.back();
    q.SetDatabase(db.get());
    if (!sql.isEmpty())
        q.SQL.SetText(sql);
    return q;
}

std::string DbTest::Server(const std::string &sql)
{
    return SuiteDatabase::Get().Admin().Value(sql);
}

std::vector<std::vector<std::string>> DbTest::ServerRows(const std::string &sql)
{
    return SuiteDatabase::Get().Admin().Rows(sql);
}

void DbTest::ServerExec(const std::string &sql)
{
    SuiteDatabase::Get().Admin().Exec(sql);
}

void EventLog::Attach(Dataset &ds)
{
    // The handlers keep this log's address, so it must outlive their use by the dataset.
    auto log = [this](const char *name) {
        return [this, name](Dataset &) { events.push_back(name); };
    };
    ds.BeforeOpen = log("BeforeOpen");
    ds.AfterOpen = log("AfterOpen");
    ds.BeforeClose = log("BeforeClose");
    ds.AfterClose = log("AfterClose");
    ds.BeforeInsert = log("BeforeInsert");
    ds.AfterInsert = log("AfterInsert");
    ds.OnNewRecord = log("OnNewRecord");
    ds.BeforeEdit = log("BeforeEdit");
    ds.AfterEdit = log("AfterEdit");
    ds.BeforePost = log("BeforePost");
    ds.AfterPost = log("AfterPost");
    ds.BeforeCancel = log("BeforeCancel");
    ds.AfterCancel = log("AfterCancel");
    ds.BeforeDelete = log("BeforeDelete");
    ds.AfterDelete = log("AfterDelete");
    ds.BeforeScroll = log("BeforeScroll");
    ds.AfterScroll = log("AfterScroll");
}

std::string EventLog::Joined() const
{
    std::string s;
    // BeforeOpen then AfterOpen gives "BeforeOpen AfterOpen"; no events give an empty string.
    for (const auto &e : events)
        s += (s.empty() ? "" : " ") + e;
    return s;
}

} // namespace vex::test
