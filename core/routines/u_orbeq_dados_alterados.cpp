// DadosAlterados: whether the current record of a dataset holds a change.
#include "core/routines/u_orbeq.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"

using vex::platform::Dataset;
using vex::platform::Field;

namespace {

bool CampoAlterado(const Field &campo, vex::platform::DataSetState estado)
{
    if (campo.IsBlob())
        return campo.Modified();
    switch (estado) {
    case vex::platform::dsEdit:
        return campo.NewValue().AsString() != campo.OldValue().AsString();
    case vex::platform::dsInsert:
        // Defaults given to a new record count as changes.
        return !campo.IsNull();
    default:
        return false;
    }
}

} // namespace

bool DadosAlterados(Dataset *DataSet)
{
    if (!DataSet || !DataSet->Active() || DataSet->CurrentRow() < 0)
        return false;
    for (const Field *campo : DataSet->Fields()) {
        if (CampoAlterado(*campo, DataSet->State()))
            return true;
    }
    return false;
}
