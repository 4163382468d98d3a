// The entry points the host calls, and the main block that runs when the host loads the library.
// This file is compiled into libvexmat.so itself.
#include "core/shell/vexmat_biblioteca.h"
#include "core/shell/vexmat_export.h"

namespace {

// Runs the main block once the library's own units are initialised.
struct CargaBiblioteca {
    CargaBiblioteca() { InicializaBiblioteca(); }
} carga;

} // namespace

// The first and third arguments are not used; the second is the host's open session.
VEXMAT_EXPORT void DBSync(void *, PGconn *Handle, void *)
{
    SincronizaSessao(Handle);
}

VEXMAT_EXPORT void LibExit()
{
    FinalizaBiblioteca();
}
