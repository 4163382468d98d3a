/*
 * Gives test programs PostgreSQL databases of their own, cloned from a template and dropped when
 * their owner object goes. Environment variables name the cluster and the template; ConnInfoFor
 * turns them into a connection string, OpenOrThrow opens it and a Connection owns the result.
 * SuiteDatabase is one clone shared by the whole program, ScratchDatabase one clone per object.
 * Failures surface as std::runtime_error, except when dropping a database.
 */
#include "tests/support/suite_database.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace vex::test {
namespace {

std::string Env(const char *name)
{
    // An empty variable counts as unset.
    const char *v = std::getenv(name);
    if (!v || !*v)
        throw std::runtime_error(std::string("test environment variable ") + name
                                 + " is not set: run the tests through ctest");
    return v;
}

std::string ConnInfoFor(const std::string &db, const std::string &user)
{
    // A host that is a path makes libpq use a Unix socket in that directory, where the port is
    // part of the socket's file name. The values are quoted but not escaped, so they must hold no
    // quote or backslash.
    return "host='" + ClusterSocketDir() + "' port=5432 dbname='" + db + "' user='" + user
           + "' application_name='vex-test'";
}

PGconn *OpenOrThrow(const std::string &info)
{
    PGconn *c = PQconnectdb(info.c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        // The text belongs to the connection, so it is copied before PQfinish, which is due even
        // after a failed connect.
        std::string msg = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error("cannot connect to the test cluster: " + msg);
    }
    return c;
}

std::string UniqueName(const std::string &prefix)
{
    static std::atomic<int> counter{0};
    std::string p;
    for (char ch : prefix)
        p += (std::isalnum(static_cast<unsigned char>(ch)) ? static_cast<char>(std::tolower(ch)) : '_');
    // In process 4321 the prefix "Db-Suite" first gives t_db_suite_4321_0. Cutting the prefix at
    // 30 keeps the name below PostgreSQL's 63-byte limit, past which the telling numbers at the
    // end would be cut off. Lower case, digits and underscores need no quoting in SQL.
    return "t_" + p.substr(0, 30) + "_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
}

void CloneTemplate(const std::string &name)
{
    // Connects to "postgres" because PostgreSQL refuses to clone a template that has other
    // sessions; tests must not stay connected to it.
    Connection pg(OpenOrThrow(ConnInfoFor("postgres", "postgres")));
    pg.Exec("CREATE DATABASE " + name + " TEMPLATE " + Env("VEX_TEST_TEMPLATE"));
}

void DropDatabase(const std::string &name)
{
    // Called from destructors, which must not throw. FORCE ends sessions that a test still holds
    // open on the database.
    try {
        Connection pg(OpenOrThrow(ConnInfoFor("postgres", "postgres")));
        pg.Exec("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
    } catch (...) {
        // The cluster goes with the run; a database left behind harms nothing.
    }
}

std::string ProgramName()
{
    char buf[512];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return "suite";
    // readlink adds no terminating NUL, so the length comes from its result.
    std::string path(buf, static_cast<size_t>(n));
    return path.substr(path.find_last_of('/') + 1);
}

}  // namespace

std::string ClusterSocketDir() { return Env("VEX_TEST_CLUSTER_DIR") + "/socket"; }
std::string SourceDir() { return Env("VEX_SOURCE_DIR"); }
std::string BinaryDir() { return Env("VEX_BINARY_DIR"); }

Connection::~Connection()
{
    if (conn_)
        PQfinish(conn_);
}

void Connection::Exec(const std::string &sql) const
{
    PGresult *r = PQexec(conn_, sql.c_str());
    auto status = PQresultStatus(r);
    // The message lives in the result and must be copied before PQclear. libpq ends it with a line
    // break, so "in: " starts a new line.
    std::string msg = PQresultErrorMessage(r);
    PQclear(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error("statement failed: " + msg + "in: " + sql);
}

std::vector<std::vector<std::string>> Connection::Rows(const std::string &sql) const
{
    PGresult *r = PQexec(conn_, sql.c_str());
    // A statement that returns no row set, such as a plain UPDATE, throws here even when it
    // succeeds.
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::string msg = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error("query failed: " + msg + "in: " + sql);
    }
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < PQntuples(r); ++i) {
        std::vector<std::string> row;
        for (int j = 0; j < PQnfields(r); ++j)
            row.emplace_back(PQgetisnull(r, i, j) ? "" : PQgetvalue(r, i, j));
        rows.push_back(std::move(row));
    }
    PQclear(r);
    return rows;
}

std::string Connection::Value(const std::string &sql) const
{
    // Further rows and columns are ignored.
    auto rows = Rows(sql);
    if (rows.empty() || rows[0].empty())
        throw std::runtime_error("query returned no row: " + sql);
    return rows[0][0];
}

std::string Connection::ErrorOf(const std::string &sql) const
{
    PGresult *r = PQexec(conn_, sql.c_str());
    auto status = PQresultStatus(r);
    // Gives the server's primary message without severity or detail, so tests can compare it
    // exactly. A failure that did not come from the server has no such field, and the full text
    // stands in. Success gives an empty string.
    std::string msg = (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
                          ? std::string()
                          : std::string(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)
                                            ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)
                                            : PQresultErrorMessage(r));
    PQclear(r);
    return msg;
}

SuiteDatabase &SuiteDatabase::Get()
{
    // Cloned at the first call and dropped at program exit, so changes one test commits are seen
    // by the later ones.
    static SuiteDatabase db;
    return db;
}

SuiteDatabase::SuiteDatabase() : name_(UniqueName(ProgramName()))
{
    CloneTemplate(name_);
}

SuiteDatabase::~SuiteDatabase()
{
    // Closes the object's own session before its database is dropped.
    admin_.reset();
    DropDatabase(name_);
}

std::string SuiteDatabase::ConnInfo(const std::string &user) const { return ConnInfoFor(name_, user); }

std::unique_ptr<Connection> SuiteDatabase::Connect(const std::string &user) const
{
    return std::make_unique<Connection>(OpenOrThrow(ConnInfo(user)));
}

Connection &SuiteDatabase::Admin()
{
    // Opened at first use; the reference stays good as long as this object lives.
    if (!admin_)
        admin_ = Connect();
    return *admin_;
}

void SuiteDatabase::EnsureLoginUser(const std::string &user)
{
    // The cluster's login password is the pgpass line that matches any user.
    std::string pass;
    if (FILE *f = std::fopen(Env("PGPASSFILE").c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, f)) {
            std::string l(line);
            // The prefix is 8 characters long: in "*:*:*:*:abc" the line break is found at 11, and
            // 11 - 8 leaves "abc". If several lines match, the last one wins.
            if (l.rfind("*:*:*:*:", 0) == 0)
                pass = l.substr(8, l.find_first_of("\r\n") - 8);
        }
        std::fclose(f);
    }
    if (pass.empty())
        throw std::runtime_error("the cluster's pgpass file has no login password line");
    // Test programs run in parallel against one cluster: two of them creating or altering the same
    // role at once can fail with "tuple concurrently updated" or a duplicate role; a second try
    // then finds the role made by the other program.
    for (int tentativa = 1;; ++tentativa) {
        try {
            // A role is made with its password at once: a loader that gives every login role
            // still without a password one (cluster.sh) must never meet it half made.
            Admin().Exec("DO $$ BEGIN IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '" + user
                         + "') THEN ALTER ROLE \"" + user + "\" PASSWORD '" + pass
                         + "'; ELSE CREATE ROLE \"" + user + "\" LOGIN NOINHERIT PASSWORD '" + pass
                         + "' IN ROLE orbeq_user; END IF; END $$");
            return;
        } catch (const std::exception &) {
            if (tentativa == 5)
                throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(50 * tentativa));
        }
    }
}

ScratchDatabase::ScratchDatabase(const std::string &prefix) : name_(UniqueName(prefix))
{
    // If cloning throws, the object was never made and its destructor does not run.
    CloneTemplate(name_);
}

ScratchDatabase::~ScratchDatabase() { DropDatabase(name_); }

std::unique_ptr<Connection> ScratchDatabase::Connect(const std::string &user) const
{
    // A new session at each call, owned by the caller.
    return std::make_unique<Connection>(OpenOrThrow(ConnInfoFor(name_, user)));
}

}  // namespace vex::test
