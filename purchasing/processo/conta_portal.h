#pragma once
// The suppliers' portal account with which the quotation links are asked for. Its user and secret
// are settings of the library, never part of the code: the environment variables
// VEX_PORTAL_USUARIO and VEX_PORTAL_SENHA, or else the keys "usuario" and "senha" of the settings
// file named by VEX_PORTAL_ARQUIVO (by default vex/portal.ini in the user's configuration folder).
#include <QString>

struct ContaPortal {
    QString Usuario;
    QString Senha;
    // Seconds a call to the portal may take before it fails.
    long TempoLimite = 30;

    bool Configurada() const { return !Usuario.isEmpty() && !Senha.isEmpty(); }
};

// The account as the settings give it now; empty texts for what is not set.
ContaPortal LeContaPortal();
