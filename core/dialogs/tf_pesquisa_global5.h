#pragma once
// The newest search dialog of the first library: as TF_PesquisaGlobal2, with an initial ordering,
// a "ROWID" column of the caller's SQL kept out of sight, and a search that finds a single row
// confirming it at once.
#include "platform/ui/pesquisa_global_localiza.h"

class TF_PesquisaGlobal5 : public TPesquisaGlobalLocaliza {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *owner = nullptr);
};

extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
