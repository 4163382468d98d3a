#pragma once
// The values the filter dialogs put into a condition. Each value is a typed parameter of the
// statement, never text formatted into it: a text field compares with a text, a date field with
// a date read in the process's short date format, any other field with a number when the typed
// text reads as one as users type numbers (a decimal comma and grouping included) and with a text
// otherwise, which the server then refuses when the test runs.
#include "core/bases/dialogo_filtro.h"
#include "platform/db/param.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vex::platform {
class Field;
class Query;
} // namespace vex::platform

enum class ClasseCampo { Texto, Data, Outro };

ClasseCampo ClasseDoCampo(const vex::platform::Field *Campo);

// The typed value of a text for a field class; nothing for a text that is not a date when the
// field holds dates.
std::optional<vex::platform::Variant> ValorDaClasse(ClasseCampo Classe, const QString &Texto);

// The parameters a filter adds to a statement, named FILTRO_1, FILTRO_2... skipping the names
// the statement already uses, each with the text the user gave for it.
class ValoresFiltro {
public:
    explicit ValoresFiltro(QStringList NomesUsados = {}, const QList<ValorFiltro> &Iniciais = {});

    // Adds a parameter with the value and answers its reference (":FILTRO_3").
    QString Adiciona(const vex::platform::Variant &Valor, const QString &Texto = QString());
    // Names taken since, so that later values do not reuse them.
    void Reserva(const QStringList &Nomes);
    const vex::platform::Params &Parametros() const { return parametros_; }
    // The values with their texts, in the order they were added.
    QList<ValorFiltro> Lista() const;
    bool Contem(const QString &Nome) const { return parametros_.FindParam(Nome) != nullptr; }
    // Drops every value and the names reserved since: the numbering starts again.
    void Limpa();

private:
    QStringList fixos_;
    QStringList usados_;
    vex::platform::Params parametros_;
    QStringList textos_;
};

// The parameter names written in an SQL text, in order of first appearance.
QStringList NomesParametros(const QString &Sql);

// Gives each parameter of the query its value: the filter's own value of that name, else the
// value and data type that the list's query had under that name.
void AtribuiParametros(vex::platform::Query &Query, const vex::platform::Params &Valores,
                       const vex::platform::Params &Mantidos);
