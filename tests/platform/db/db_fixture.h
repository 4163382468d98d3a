#pragma once
// A dataset test on the binary's own database: a fresh schema "dbt" per test, a session named
// "Data_Base" that adopts a connection the test owns, and queries on it.
#include "platform/db/db.h"
#include "tests/support/suite_database.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vex::test {

class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A query on the session, owned by the test.
    vex::platform::Query &NewQuery(const QString &sql = {});
    // What the server holds, read on a connection of its own.
    std::string Server(const std::string &sql);
    std::vector<std::vector<std::string>> ServerRows(const std::string &sql);
    void ServerExec(const std::string &sql);

    std::unique_ptr<Connection> connection;
    std::unique_ptr<vex::platform::Database> db;
    std::vector<std::unique_ptr<vex::platform::Query>> queries;
};

// Records the dataset events in order ("BeforePost", "AfterPost"...).
struct EventLog {
    std::vector<std::string> events;
    void Attach(vex::platform::Dataset &ds);
    std::string Joined() const;
};

} // namespace vex::test
