// The entry points the two libraries share: the hand-over of the host's connection text and the
// switch of the current company. This file is compiled into libvexord.so and libvexalc.so
// themselves. Failures raise to the host, which reports them.
#include "core_xe/shell/biblioteca_xe.h"
#include "core_xe/shell/vexxe_export.h"

// The first two arguments are not used; the third is the NUL-terminated connection text.
VEXXE_EXPORT void DBSyncXE(void *, void *, const char *Texto)
{
    SincronizaConexao(Texto);
}

VEXXE_EXPORT void SetEmpresa(double Empresa)
{
    DefineEmpresa(Empresa);
}
