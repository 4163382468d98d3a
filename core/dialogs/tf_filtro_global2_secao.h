#pragma once
// The SQL the criteria dialog writes: the list's SQL lines split at the condition and ordering
// markers, and the condition section built from the criteria rows, one line per row, with every
// value a parameter.
#include "core/dialogs/tf_filtro_global_valores.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// One criteria row as the dialog holds it.
struct LinhaCriterio {
    QString Conector;
    QString Campo;
    QString Operador;
    QString Valor1;
    QString Valor2;
};

// The lines before the condition section (from the last "/* Clausula WHERE */" line on, which
// goes), and the ordering section (from the last "/* Clausula ORDER BY */" line on, which is kept
// aside). A marker on the first line counts as absent.
struct SecoesSQL {
    QStringList Base;
    QStringList Ordenacao;
};
SecoesSQL SeparaSecoes(const QStringList &Linhas);

// A field as the section writes it: its SQL name and the class its values take.
struct CampoCriterio {
    QString NomeSQL;
    ClasseCampo Classe = ClasseCampo::Outro;
};

enum class FalhaSecao { Nenhuma, DataInvalida, OperadorDesconhecido };

struct SecaoWhere {
    QStringList Linhas;
    FalhaSecao Falha = FalhaSecao::Nenhuma;
};

// The condition section for the rows: "/* Clausula WHERE */", "WHERE " and one line per row (the
// connector "AND" or "OR" from the second row on, two blanks, the field, the operator and the
// value parameters). No rows give no lines. The values go into Valores.
SecaoWhere MontaSecaoWhere(const std::vector<LinhaCriterio> &Linhas,
                           const std::function<CampoCriterio(const QString &)> &Campo,
                           ValoresFiltro &Valores);

// The operators of the criteria rows, as the operator list offers them.
const QStringList &OperadoresCriterio();
