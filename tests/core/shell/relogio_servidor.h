#pragma once
// Stops the server's clock for one connection: a sysdate() of a test schema, placed first on the
// connection's search path, answers a fixed moment.
#include "tests/support/suite_database.h"

#include <string>

namespace vex::test {

// Creates the test schema in the binary's database (once) and points the connection at it.
void ParaRelogioDoServidor(Connection &conexao, const std::string &momento);

} // namespace vex::test
