#pragma once
// The host's own database session, which it lends to the library: opened as a login user with
// the application role switched on, the session's formats and company set, and the rows the
// library reads at hand-over ("*BDE*" + name) written into the session table. The table is
// private to each session, and the library deletes the rows once it has read them.
#include "host/host_settings.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

typedef struct pg_conn PGconn;

namespace vex::host {

// One parameter row for the library: its name (without the marker) and its value.
using LibraryRow = std::pair<QString, QString>;

class HostSession {
public:
    explicit HostSession(const HostSettings &settings);
    ~HostSession();
    HostSession(const HostSession &) = delete;
    HostSession &operator=(const HostSession &) = delete;

    // Connects. A user that bypasses row-level security would hand the library every session's
    // rows, passwords included, so it is refused.
    void Open();
    PGconn *Handle() const { return conn_; }

    // Switches the application role on, clears the rows of ended sessions and sets the session's
    // formats and company.
    void PrepareForLibrary();

    // "SERVER NAME" (the database), "USER NAME", "PASSWORD", "DEFAULT COMPANY" and "LANGUAGE".
    // A connection the library opens with the first three finds the server as this one did,
    // through libpq's environment.
    std::vector<LibraryRow> LibraryRows() const;
    // Writes the rows in their order (N_VALUE 1, 2, …).
    void WriteLibraryRows(const std::vector<LibraryRow> &rows);

    // The connection text of the second and third libraries, in UTF-8 with CR LF between lines:
    // "SERVER NAME" (the database), "USER NAME", "PASSWORD" (as libpq read it from the password
    // file) and "DEFAULT COMPANY". Never to be printed.
    QByteArray ConnectionText() const;

    // Runs a statement with text parameters; throws HostError with the server's message.
    void Exec(const char *sql, const std::vector<QByteArray> &params = {});

private:
    HostSettings settings_;
    PGconn *conn_ = nullptr;
};

} // namespace vex::host
