// The entry points of libvexalc.so of its own; DBSyncXE and SetEmpresa are the second library's
// (directorder/shell/xe_exports.cpp).
#include "approval/vexalc_biblioteca.h"
#include "directorder/shell/vexxe_export.h"

VEXXE_EXPORT void LibExit()
{
    FinalizaBiblioteca();
}
