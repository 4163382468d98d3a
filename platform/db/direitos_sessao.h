#pragma once
// The session's rights to insert, update and delete, as the server decides them for its user;
// the base forms of both generations read them when a list is shown and each time a detail form
// opens a row.
#include "platform/db/dataset.h"

namespace vex::platform {
class Database;
} // namespace vex::platform

struct DireitosSessao {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // Whether the rights allow writing a row of this kind.
    bool Permite(vex::platform::UpdateKind kind) const
    {
        return kind == vex::platform::ukInsert   ? !NO_Insert
               : kind == vex::platform::ukDelete ? !NO_Delete
                                                 : !NO_Update;
    }
};

// Reads the three rights on a short-lived query of the session (freed also on failure). A right
// is denied when the server answers 1.
DireitosSessao LeDireitosSessao(vex::platform::Database &Sessao);
