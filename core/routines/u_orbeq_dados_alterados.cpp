// DadosAlterados: whether the current record of a dataset holds a change.
#include "core/routines/u_orbeq.h"

#include "platform/db/record_changed.h"

bool DadosAlterados(vex::platform::Dataset *DataSet)
{
    return vex::platform::RecordChanged(DataSet);
}
