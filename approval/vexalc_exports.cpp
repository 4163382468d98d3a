// The entry points of libvexalc.so of its own; DBSyncXE and SetEmpresa are the second library's
// (core_xe/shell/xe_exports.cpp).
#include "approval/forms/tf_alcadas_compra.h"
#include "approval/vexalc_biblioteca.h"
#include "core_xe/shell/exibe_formulario.h"
#include "core_xe/shell/vexxe_export.h"

VEXXE_EXPORT void LibExit()
{
    FinalizaBiblioteca();
}

VEXXE_EXPORT void Ex_F_Alcadas_Compra(void *, unsigned char Modal)
{
    CriaEExibeFormulario(F_Alcadas_Compra, Modal);
}
