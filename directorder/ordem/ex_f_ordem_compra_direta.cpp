// The screen export of libvexord.so: the direct purchase order list.
#include "core_xe/shell/exibe_formulario.h"
#include "core_xe/shell/vexxe_export.h"
#include "directorder/ordem/tf_ordem_compra_direta.h"

VEXXE_EXPORT void Ex_F_OrdemCompraDireta(void *, unsigned char Modal)
{
    CriaEExibeFormulario(F_OrdemCompraDireta, Modal);
}
