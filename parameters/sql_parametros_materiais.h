#pragma once
// The statements of the parameters row: the list's query with every stored column, the codes and
// descriptions the editor shows beside them and the runs of the row's server jobs, and the insert,
// update and delete that write it. All are generated from one column list, so that reading and
// writing never disagree on a column.
#include <QString>

#include <vector>

// A stored column of the parameters row, with the value read for an empty one and the value
// written for an empty one (SQL literals; nullptr for none).
struct ColunaParametro {
    const char *nome;
    const char *padraoLeitura;
    const char *padraoGravacao;
};

// The stored columns, in the table's order. The InvoiceCare password is not among them: no control
// edits it, so it is neither read to the client nor written back, and a save keeps what is stored.
const std::vector<ColunaParametro> &ColunasParametros();

QString SqlParametros();
QString SqlInsereParametros();
QString SqlAlteraParametros();
QString SqlExcluiParametros();
// The stored columns of one row, read as the list's query reads them, locked for the save that
// reads them (parameter ID_PARAMETRO_MATERIAIS).
QString SqlParametrosGravados();
