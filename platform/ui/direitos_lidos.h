#pragma once
// The session's three rights as the list and detail bases of both generations keep them, in the
// flags their forms read (NO_Insert, NO_Update, NO_Delete), and a list's check of a write
// against them.
#include "platform/db/dataset.h"
#include "platform/db/direitos_sessao.h"

namespace vex::platform {

// The rights as read for the form's last entry call or showing.
class DireitosLidos {
public:
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

protected:
    ~DireitosLidos() = default;
    // Keeps the rights read in the flags and hands them on.
    const DireitosSessao &GuardaDireitos(const DireitosSessao &direitos);
};

// A list form's rights: a handler of the list that writes refuses, telling the user which right
// is missing, what they deny.
class DireitosLista : public DireitosLidos {
public:
    bool Permite(UpdateKind kind) const;
    void VerificaDireito(UpdateKind kind) const;

protected:
    ~DireitosLista() = default;
};

} // namespace vex::platform
