#pragma once
// Refreshing one cached row of a query from values read again from the database, leaving every
// other row and its pending changes as they are, and writing nothing.
namespace vex::platform {
class Dataset;
class Query;
} // namespace vex::platform

// The current row of `tabela` takes the values of the current row of `origem`, field by field in
// order, as the row's stored state: a change of the row not yet applied is dropped, and the row
// holds nothing pending afterwards; other rows keep their pending changes.
void AtualizaLinhaCorrente(vex::platform::Query &tabela, const vex::platform::Dataset &origem);
