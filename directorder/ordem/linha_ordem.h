#pragma once
// The current row of a direct order screen's dataset: what the user changed in it, what it goes
// back to after a failed save, and its save checked against the stored row, so that no save
// undoes what another session saved meanwhile.
#include "platform/db/variant.h"

#include <QString>

#include <functional>
#include <vector>

namespace vex::platform {
class Dataset;
class Query;
} // namespace vex::platform

class TCF_DetailGridXE;

// The values of the current row's data fields, in field order: what the screen shows now.
std::vector<vex::platform::Variant> ValoresDaLinha(const vex::platform::Dataset &Tabela);
// Whether a data field of the current row holds another value than in `Valores` (taken with
// ValoresDaLinha): what changed since then.
bool LinhaDifere(const vex::platform::Dataset &Tabela,
                 const std::vector<vex::platform::Variant> &Valores);
// Closing a detail form whose row is being inserted: when the row still holds `Padroes` (its
// values once the form was shown) after the focused edit was left, the user typed nothing, so the
// row is dropped and true returned: nothing to ask.
bool DescartaNovaIntocada(TCF_DetailGridXE &Form,
                          const std::vector<vex::platform::Variant> &Padroes);
// After a failed save of the current row: the row goes back to its stored state with nothing
// pending, and the values the screen showed before (`Valores`) come back as an edit of their own
// where they differ from it; a row that was being edited is in edit again.
void VoltaLinha(vex::platform::Query &Tabela, bool Editando,
                const std::vector<vex::platform::Variant> &Valores);

// Whether saving the current row would undo another session's change: a column the row writes
// and changes holds, in `Gravada` (the stored row, read under lock), neither the value the row
// read nor the one it writes.
bool AlteradaPorOutro(const vex::platform::Dataset &Tabela, const vex::platform::Dataset &Gravada);

// Locks and reads the stored row that `Sql` selects by `Id` (parameter :ID, ending FOR UPDATE)
// and refuses, rolling back the transaction, with the error `Excluida` when it is gone or
// `Alterada` when saving the current row of `Tabela` would undo another session's change.
void VerificaLinhaGravada(const vex::platform::Dataset &Tabela, const QString &Sql,
                          const vex::platform::Variant &Id, const QString &Excluida,
                          const QString &Alterada);

// Saves the current row of `Tabela` as the detail forms do: post, write its change log and
// commit, joining the caller's transaction; `Verifica` runs after the post, inside the
// transaction, and refuses by raising. On any failure the transaction is rolled back and the row
// stays in edit with what was typed, its change pending.
void GravaLinhaVerificada(vex::platform::Query &Tabela, const std::function<void()> &Verifica);
