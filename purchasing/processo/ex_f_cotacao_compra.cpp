// The screen export of the purchase process list. This file is compiled into libvexmat.so itself.
#include "core/shell/exibe_formulario.h"
#include "core/shell/vexmat_export.h"
#include "purchasing/processo/tf_cotacao_compra.h"

// The first argument is not used; the second is the modal flag (non-zero: modal).
VEXMAT_EXPORT void Ex_F_CotacaoCompra(void *, unsigned char Modal)
{
    CriaEExibeFormulario(F_CotacaoCompra, Modal);
}
