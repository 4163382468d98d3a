#include "core/dialogs/tf_filtro_global_leitura.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/server_columns.h"

using vex::platform::Database;
using vex::platform::Query;

QString MensagemTempoLimiteEsgotado()
{
    return QStringLiteral("A consulta passou do tempo limite de %1 segundos e foi cancelada. "
                          "Simplifique o critério do filtro.")
        .arg(TempoLimiteSomenteLeitura());
}

QStringList ColunasServidorSomenteLeitura(Query &Query)
{
    QStringList nomes;
    Database *db = Query.GetDatabase();
    if (db && db->Connected())
        ExecutaSomenteLeitura(*db, [&] { nomes = NomesColunasServidor(Query); });
    return nomes;
}
