// The entry points of libvexord.so of its own; DBSyncXE and SetEmpresa are in xe_exports.cpp.
#include "directorder/shell/vexord_biblioteca.h"
#include "directorder/shell/vexxe_export.h"

VEXXE_EXPORT void LibExit()
{
    FinalizaBiblioteca();
}
