#pragma once
// The criteria rows of the second-generation filter: connector, field, operator and one or two
// values per row, held in memory only (the statements of its update object are comments, and
// nothing ever applies them).
#include <QString>

class QObject;

namespace vex::platform {
class Dataset;
class Query;
} // namespace vex::platform

// A closed query of the criteria shape, on the library's session, with cached updates and its
// update object "Upd_Criterio".
vex::platform::Query *CriaQueryCriterios(QObject *owner, const QString &nome);

// Re-opens the target empty, then appends each row of the source with its fields copied by
// position.
void CopiaCriterios(vex::platform::Dataset &origem, vex::platform::Dataset &destino);
