// The screen export of the materials parameters list. This file is compiled into libvexmat.so
// itself.
#include "core/shell/exibe_formulario.h"
#include "core/shell/vexmat_export.h"
#include "parameters/tf_parametros_materiais.h"

// The first argument is not used; the second is the modal flag (non-zero: modal).
VEXMAT_EXPORT void ex_F_Parametros_Materiais(void *, unsigned char Modal)
{
    CriaEExibeFormulario(F_Parametros_Materiais, Modal);
}
