#pragma once
// Helpers of the database tests: running the cluster script, and sessions of login users that
// switch on the application role as the libraries do.
#include "tests/support/suite_database.h"

#include <memory>
#include <string>
#include <utility>

namespace vex::test {

// Runs a shell command; returns its exit status and its output (stdout and stderr).
std::pair<int, std::string> RunShell(const std::string &cmd);

// Runs scripts/cluster.sh with the given arguments against the test cluster.
std::pair<int, std::string> RunClusterScript(const std::string &args);

// A new session of a login user on the binary's database, after SET ROLE orbeq_user.
std::unique_ptr<Connection> AppSession(const std::string &user);

// The backend pid of a session.
std::string BackendPid(const Connection &conn);

} // namespace vex::test
