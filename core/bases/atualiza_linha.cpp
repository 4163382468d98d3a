#include "core/bases/atualiza_linha.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

#include <algorithm>
#include <vector>

using namespace vex::platform;

void AtualizaLinhaCorrente(Query &tabela, const Dataset &origem)
{
    // Values go by position, as the row read again has the list's own columns in its order.
    std::vector<Variant> valores;
    const int campos = std::min(origem.FieldCount(), tabela.FieldCount());
    for (int i = 0; i < campos; ++i)
        if (tabela.FieldByNumber(i)->Kind() == FieldKind::Data)
            valores.push_back(origem.FieldByNumber(i)->Value());
    tabela.RefreshRecord(valores);
}
