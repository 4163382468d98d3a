// The screen export of libvexord.so: the direct purchase order list.
#include "directorder/ordem/tf_ordem_compra_direta.h"
#include "directorder/shell/exibe_formulario.h"
#include "directorder/shell/vexxe_export.h"

VEXXE_EXPORT void Ex_F_OrdemCompraDireta(void *, unsigned char Modal)
{
    CriaEExibeFormulario(F_OrdemCompraDireta, Modal);
}
