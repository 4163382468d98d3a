/*
 * Runs shell commands and opens the login sessions of the database tests. The cluster script goes
 * through the same shell runner as other commands, and application sessions hold the rights of
 * orbeq_user from their first statement.
 */
#include "tests/database/database_support.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace vex::test {

std::pair<int, std::string> RunShell(const std::string &cmd)
{
    std::string out;
    FILE *p = popen((cmd + " 2>&1").c_str(), "r");
    std::array<char, 256> buf{};
    while (p && std::fgets(buf.data(), buf.size(), p))
        out += buf.data();
    // A failed popen gives -1, which WEXITSTATUS turns into 255.
    int status = p ? pclose(p) : -1;
    return {WEXITSTATUS(status), out};
}

std::pair<int, std::string> RunClusterScript(const std::string &args)
{
    return RunShell("bash " + SourceDir() + "/scripts/cluster.sh " + args);
}

std::unique_ptr<Connection> AppSession(const std::string &user)
{
    auto conn = SuiteDatabase::Get().Connect(user);
    conn->Exec("SET ROLE orbeq_user");
    return conn;
}

std::string BackendPid(const Connection &conn)
{
    return conn.Value("SELECT pg_backend_pid()");
}

} // namespace vex::test
