#include "core/bases/atualiza_linha.h"

#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"

#include <algorithm>
#include <vector>

using namespace vex::platform;

void AtualizaLinhaCorrente(Query &tabela, const Dataset &origem)
{
    if (tabela.GetUpdateStatus() != usUnmodified)
        tabela.RevertRecord();
    if (tabela.UpdatesPending())
        throw DatasetError(QStringLiteral("%1: other rows hold changes not yet applied; the "
                                          "current row cannot be read again without them")
                               .arg(tabela.objectName()));

    // The row goes through the change log with statements that are all empty: nothing reaches
    // the database, and committing the log makes the new values the row's stored ones. Only this
    // row is in the log, so no other row is touched.
    UpdateSQL semEscrita;
    UpdateSQL *anterior = tabela.UpdateObject();
    std::vector<Field *> liberados;
    const auto restaura = [&] {
        if (tabela.State() == dsEdit)
            tabela.Cancel();
        for (Field *campo : liberados)
            campo->SetReadOnly(true);
        tabela.SetUpdateObject(anterior);
    };
    tabela.SetUpdateObject(&semEscrita);
    try {
        tabela.Edit();
        const int campos = std::min(origem.FieldCount(), tabela.FieldCount());
        for (int i = 0; i < campos; ++i) {
            Field *campo = tabela.FieldByNumber(i);
            if (campo->Kind() != FieldKind::Data)
                continue;
            if (campo->ReadOnly()) {
                campo->SetReadOnly(false);
                liberados.push_back(campo);
            }
            campo->SetValue(origem.FieldByNumber(i)->Value());
        }
        tabela.Post();
        tabela.ApplyUpdates(0);
        tabela.CommitUpdates();
    } catch (...) {
        restaura();
        throw;
    }
    restaura();
}
