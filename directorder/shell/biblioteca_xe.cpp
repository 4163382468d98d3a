/*
 * Decodes a connection text for Global_Library to connect with, and sets the company by a
 * procedure call on a query from NovaQueryXE.
 */
#include "directorder/shell/biblioteca_xe.h"

#include "directorder/shell/tglobal_library.h"
#include "directorder/shell/texto_conexao.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"

#include <QByteArray>

void SincronizaConexao(const char *Texto)
{
    if (!Global_Library)
        throw vex::platform::Exception(
            QStringLiteral("A biblioteca já foi finalizada (LibExit)."));
    // A null text is decoded as an empty one, since QByteArray would not tell them apart.
    Global_Library->Conecta(DecodificaTextoConexao(QByteArray(Texto ? Texto : "")));
}

void DefineEmpresa(double Empresa)
{
    auto query = NovaQueryXE(QStringLiteral("CALL pkg_orbeq.set_empresa(:empresa)"));
    query->ParamByName(QStringLiteral("empresa")).SetAsFloat(Empresa);
    query->ExecSQL();
}
