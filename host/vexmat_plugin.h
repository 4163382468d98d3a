#pragma once
// Loads the first library and calls its exports in the order the ERP host does: DBSync once,
// screen exports any number of times, LibExit before unloading.
#include <QString>

typedef struct pg_conn PGconn;

namespace vex::host {

class VexmatPlugin {
public:
    VexmatPlugin() = default;
    // A library still loaded is shut down (LibExit) and unloaded.
    ~VexmatPlugin();
    VexmatPlugin(const VexmatPlugin &) = delete;
    VexmatPlugin &operator=(const VexmatPlugin &) = delete;

    // Loads the library (its main block runs); throws HostError when it cannot be loaded or
    // lacks DBSync or LibExit.
    void Load(const QString &path);
    bool Loaded() const { return handle_ != nullptr; }

    // The address of an export, or nullptr.
    void *Symbol(const QString &name) const;
    bool HasExport(const QString &name) const { return Symbol(name) != nullptr; }

    // Hands the host's open session over; the library keeps using it but never closes it.
    void DBSync(PGconn *session);
    // Calls a screen export; throws HostError when the library has no such screen.
    void ShowScreen(const QString &name, bool modal);
    void LibExit();
    // Unloads the library (after LibExit).
    void Unload();

private:
    void *handle_ = nullptr;
    bool exited_ = false;
};

} // namespace vex::host
