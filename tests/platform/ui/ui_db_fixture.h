#pragma once
// Data-aware tests on the binary's own database: a schema "uit" with a table of materials, a
// session "Data_Base" adopting a connection the test owns, a query on the table and its data
// source, and a shown, active form to put controls on (so that focus moves as for a user).
#include "platform/db/db.h"
#include "platform/ui/form.h"
#include "tests/platform/ui/qstring_printer.h"
#include "tests/support/suite_database.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vex::test {

class UiDbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens Q on "SELECT * FROM uit.material ORDER BY codigo".
    void OpenMaterials();
    // What the server holds, read on another connection.
    std::string Server(const std::string &sql);
    // Shows the form and makes it the active window.
    void ShowForm();

    std::unique_ptr<Connection> connection;
    std::unique_ptr<vex::platform::Database> db;
    std::unique_ptr<vex::platform::Query> Q;
    std::unique_ptr<vex::platform::DataSource> DS;
    vex::platform::Form *form = nullptr;
};

} // namespace vex::test
