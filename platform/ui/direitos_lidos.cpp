/*
 * Copies the three denial flags of a rights record into the form's own members, and rebuilds a
 * record from them for each check, so later changes to the flags count.
 */
#include "platform/ui/direitos_lidos.h"

#include "platform/ui/direitos_formulario.h"

namespace vex::platform {

const DireitosSessao &DireitosLidos::GuardaDireitos(const DireitosSessao &direitos)
{
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
    return direitos;
}

bool DireitosLista::Permite(UpdateKind kind) const
{
    return DireitosSessao{NO_Insert, NO_Update, NO_Delete}.Permite(kind);
}

void DireitosLista::VerificaDireito(UpdateKind kind) const
{
    if (!Permite(kind))
        RecusaSemDireito(false, kind);
}

} // namespace vex::platform
