#pragma once
// Loads one of the system's libraries and calls its exports in the order the ERP host does. The
// two kinds are told apart by their exports:
// - the first library (DBSync): DBSync once with the host's open session, screen exports any
//   number of times, LibExit before unloading;
// - the second and third (DBSyncXE): DBSyncXE once with the connection text, SetEmpresa at any
//   time, screen exports any number of times, LibExit before unloading.
// An export that fails raises HostError with the library's message, taken while the library is
// still loaded.
#include <QByteArray>
#include <QString>

typedef struct pg_conn PGconn;

namespace vex::host {

class LibraryPlugin {
public:
    enum class Kind { Session, ConnectionText };

    LibraryPlugin() = default;
    // A library still loaded is shut down (LibExit) and unloaded.
    ~LibraryPlugin();
    LibraryPlugin(const LibraryPlugin &) = delete;
    LibraryPlugin &operator=(const LibraryPlugin &) = delete;

    // Loads the library (its main block runs); throws HostError when it cannot be loaded or
    // lacks LibExit and one of DBSync or DBSyncXE (the second kind also needs SetEmpresa).
    void Load(const QString &path);
    bool Loaded() const { return handle_ != nullptr; }
    // Session for DBSync, ConnectionText for DBSyncXE.
    Kind LibraryKind() const { return kind_; }

    // The address of an export, or nullptr.
    void *Symbol(const QString &name) const;
    bool HasExport(const QString &name) const { return Symbol(name) != nullptr; }

    // First kind: hands the host's open session over; the library uses it but never closes it.
    void DBSync(PGconn *session);
    // Second kind: the NUL-terminated 8-bit text of KEY=VALUE lines the library connects with.
    void DBSyncXE(const QByteArray &connectionText);
    void SetEmpresa(double company);
    // Calls a screen export; throws HostError when the library has no such screen.
    void ShowScreen(const QString &name, bool modal);
    void LibExit();
    // Unloads the library (after LibExit).
    void Unload();

private:
    void *Require(const char *name) const;

    void *handle_ = nullptr;
    Kind kind_ = Kind::Session;
    bool exited_ = false;
};

} // namespace vex::host
