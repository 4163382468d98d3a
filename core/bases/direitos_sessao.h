#pragma once
// The session's rights to insert, update and delete, as the server decides them for this session;
// the bases read them when a list is shown and each time a detail form opens a row.

struct DireitosSessao {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Reads the three rights on the library's session. A right is denied when the server answers 1.
DireitosSessao LeDireitosSessao();
