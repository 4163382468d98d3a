// The entry points the host calls. This file is compiled into libvexmat.so itself.
#include "core/shell/vexmat_biblioteca.h"
#include "core/shell/vexmat_export.h"

// The first and third arguments are not used; the second is the host's open session.
VEXMAT_EXPORT void DBSync(void *, PGconn *Handle, void *)
{
    SincronizaSessao(Handle);
}

VEXMAT_EXPORT void LibExit()
{
    FinalizaBiblioteca();
}
