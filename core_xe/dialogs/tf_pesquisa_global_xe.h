#pragma once
// The search dialog of the second and third libraries: lists the rows of an SQL text given by the
// caller on the library's connection, lets the user narrow them by one column, and returns one
// column of the chosen row. One global instance, created when the library loads.
#include "platform/ui/pesquisa_global_localiza.h"

class TF_PesquisaGlobalXE : public TPesquisaGlobalLocaliza {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobalXE(QWidget *owner = nullptr);

    // The condition text for one operator and value: the value always travels as a parameter.
    QString Predicado(const QString &operador, const QString &valor) const;
};

extern TF_PesquisaGlobalXE *F_PesquisaGlobalXE;
