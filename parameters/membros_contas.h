#pragma once
// The lookup fields of accounting accounts and cost objects: the advance accounts, whose cost
// object follows the account, and the DIFAL supplier, account and cost object.
#include "parameters/campo_pesquisa.h"

#include <vector>

class TF_Parametros_Materiais_Detalhe;

void AcrescentaMembrosContas(std::vector<DefinicaoPesquisa> &membros);

// Where an advance account's cost object is kept.
struct ContaAdiantamento {
    const char *conta;     // the account number shown
    const char *chave;     // the account's key
    const char *possui;    // whether the account demands a cost object
    const char *objeto;    // the cost object
    const char *descricao; // its description
    const char *edicao;    // the cost object's edit
};
ContaAdiantamento ContaAdiantamentoOC();
ContaAdiantamento ContaAdiantamentoDevolucao();

// The cost object follows the account: stored whether the account demands one, filled and locked
// when exactly one is linked, open when it demands one, cleared and locked when it does not.
void AplicaObjetoCustoDaConta(TF_Parametros_Materiais_Detalhe &editor,
                              const ContaAdiantamento &conta);
