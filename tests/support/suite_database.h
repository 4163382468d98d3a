#pragma once
// A test binary's own database, cloned from the test run's template, so that suites that
// commit cannot disturb each other. Connections are plain libpq; the platform layer adopts them.
#include <libpq-fe.h>

#include <memory>
#include <string>
#include <vector>

namespace vex::test {

// Owns one libpq connection; closes it when it goes.
class Connection {
public:
    explicit Connection(PGconn *conn) : conn_(conn) {}
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    ~Connection();

    PGconn *get() const { return conn_; }
    operator PGconn *() const { return conn_; }

    // Runs a statement (or several, without parameters); throws with the server's message on failure.
    void Exec(const std::string &sql) const;
    // The first column of the first row, or "" for NULL; throws when there is no row.
    std::string Value(const std::string &sql) const;
    // Every row of the result, each as its columns' texts ("" for NULL).
    std::vector<std::vector<std::string>> Rows(const std::string &sql) const;
    // The error message the statement fails with, or "" when it succeeds.
    std::string ErrorOf(const std::string &sql) const;

private:
    PGconn *conn_;
};

class SuiteDatabase {
public:
    // The binary's database, made on first use and dropped when the binary ends.
    static SuiteDatabase &Get();

    const std::string &Name() const { return name_; }
    // Connection string for this database as the given user (the superuser by default).
    std::string ConnInfo(const std::string &user = "postgres") const;
    // A new connection as the given user.
    std::unique_ptr<Connection> Connect(const std::string &user = "postgres") const;
    // The superuser's connection, kept for the binary's lifetime.
    Connection &Admin();
    // A login user (upper-case name) with the cluster's password, member of orbeq_user without
    // inherited rights; created once per cluster.
    void EnsureLoginUser(const std::string &user);

    ~SuiteDatabase();

private:
    SuiteDatabase();
    std::string name_;
    std::unique_ptr<Connection> admin_;
};

// A new database cloned from the template, dropped when the object goes (for tests that need two).
class ScratchDatabase {
public:
    explicit ScratchDatabase(const std::string &prefix);
    ~ScratchDatabase();
    const std::string &Name() const { return name_; }
    std::unique_ptr<Connection> Connect(const std::string &user = "postgres") const;

private:
    std::string name_;
};

// Environment of the test run.
std::string ClusterSocketDir();
std::string SourceDir();
std::string BinaryDir();

}  // namespace vex::test
