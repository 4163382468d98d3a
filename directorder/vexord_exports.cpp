// The entry points of libvexord.so of its own; DBSyncXE and SetEmpresa are in xe_exports.cpp.
#include "core_xe/shell/vexxe_export.h"
#include "directorder/vexord_biblioteca.h"

VEXXE_EXPORT void LibExit()
{
    FinalizaBiblioteca();
}
