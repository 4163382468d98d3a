#pragma once
// The connection user's rights to insert, update and delete, as the server decides them.
struct DireitosXE {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Reads the three rights on a short-lived query of the library's connection (freed also on
// failure). A right is denied when the server answers 1.
DireitosXE LeDireitosXE();
