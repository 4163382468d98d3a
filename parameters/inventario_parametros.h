#pragma once
// Where each column of the parameters row is shown in the editor: its tab, the kind of control,
// the caption, the codes it stores, the stored key behind a visible code, the description beside
// a lookup, and the control's name. The editor builds its tabs from this table.
#include <vector>

enum class TipoControle {
    Check,  // stores 1 ticked, 0 not
    Radio,  // stores the code of the chosen item
    Lookup, // code edit, search button and description
    Hora,   // masked "HH:MM" edit
    Combo,  // fixed items, the item's text stored
    Lista,  // items of a query: key stored, description shown
    Edit,
    Data,
    Spin,
    Memo,
    Texto, // read-only
};

struct ItemInventario {
    const char *coluna;
    // The tab, and inner tabs, separated by '/' (a " / " belongs to a tab's name).
    const char *aba;
    TipoControle controle;
    const char *legenda;
    // The control's name.
    const char *objeto;
    // Lookup: the description column; Lista: the list's query.
    const char *descricao = nullptr;
    // The stored key a visible code stands for.
    const char *chave = nullptr;
    // Radio: the codes and their captions, separated by '|'.
    const char *codigos = nullptr;
    const char *itens = nullptr;
    int colunas = 1;
    // The group box the control stands in, if any.
    const char *grupo = nullptr;
};

// The eleven tabs in order, then the inner tabs of each, as paths.
const std::vector<const char *> &AbasParametros();
const std::vector<ItemInventario> &InventarioParametros();

// Columns of the row that no control shows (keys written by handlers, hours, derived values,
// auxiliary and carried columns).
const std::vector<const char *> &ColunasSemControle();
