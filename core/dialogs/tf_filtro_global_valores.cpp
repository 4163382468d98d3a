/*
 * Turns typed texts into typed values and keeps them as named parameters of a condition. A field's
 * class picks the conversion, ValoresFiltro finds a free name for the value and answers the
 * reference to write into the SQL, and AtribuiParametros later hands the values to the query by
 * name. Inside ValoresFiltro, parametros_ and textos_ are matched by index, so they must grow and
 * be cleared together.
 */
#include "core/dialogs/tf_filtro_global_valores.h"

#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/sql_parser.h"
#include "platform/db/user_number.h"

using namespace vex::platform;

ClasseCampo ClasseDoCampo(const Field *Campo)
{
    if (!Campo)
        return ClasseCampo::Outro;
    switch (Campo->DataType()) {
    case FieldType::String:
    case FieldType::Memo:
        return ClasseCampo::Texto;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return ClasseCampo::Data;
    default:
        return ClasseCampo::Outro;
    }
}

std::optional<Variant> ValorDaClasse(ClasseCampo Classe, const QString &Texto)
{
    switch (Classe) {
    case ClasseCampo::Texto:
        return Variant(Texto);
    case ClasseCampo::Data: {
        // Only a calendar date in the short date format: a time alone is no date.
        if (!Texto.contains(ProcessFormat().DateSeparator))
            return std::nullopt;
        const auto data = TryStrToDateTime(Texto);
        if (!data)
            return std::nullopt;
        // A time typed after the date is dropped, so the comparison is with the day alone.
        return Variant(data->DatePart());
    }
    case ClasseCampo::Outro:
        break;
    }
    // A number as users type it, grouping separators included ("1.234,56").
    if (const auto numero = ReadUserNumber(Texto))
        return Variant(*numero);
    return Variant(Texto);
}

// usados_ copies fixos_ and not the argument, which has been moved from by then; this works
// because fixos_ is declared first.
ValoresFiltro::ValoresFiltro(QStringList NomesUsados, const QList<ValorFiltro> &Iniciais)
    : fixos_(std::move(NomesUsados)), usados_(fixos_)
{
    for (const ValorFiltro &valor : Iniciais) {
        // An empty name is skipped, and of two equal names the first wins. Skipping before either
        // list grows keeps their indexes in step.
        if (valor.Nome.isEmpty() || parametros_.FindParam(valor.Nome))
            continue;
        Param &parametro = parametros_.Add(valor.Nome);
        parametro.SetValue(valor.Valor);
        parametro.SetBound(true);
        textos_ << valor.Texto;
    }
}

void ValoresFiltro::Reserva(const QStringList &Nomes)
{
    // Not added to fixos_, so Limpa forgets these names while those given to the constructor stay
    // taken.
    usados_ += Nomes;
}

void ValoresFiltro::Limpa()
{
    // Values passed to the constructor go as well and are not restored.
    parametros_.Clear();
    textos_.clear();
    usados_ = fixos_;
}

QList<ValorFiltro> ValoresFiltro::Lista() const
{
    QList<ValorFiltro> lista;
    for (int i = 0; i < parametros_.Count(); ++i)
        lista.append({parametros_[i].Name(), parametros_[i].Value(), textos_.value(i)});
    return lista;
}

QString ValoresFiltro::Adiciona(const Variant &Valor, const QString &Texto)
{
    QString nome;
    // Takes the lowest free number. Both tests are needed, since names given here are not entered
    // in usados_: with FILTRO_1 in usados_ and FILTRO_2 among the parameters, the answer is
    // ":FILTRO_3".
    for (int n = 1;; ++n) {
        nome = QStringLiteral("FILTRO_%1").arg(n);
        if (!usados_.contains(nome, Qt::CaseInsensitive) && !parametros_.FindParam(nome))
            break;
    }
    Param &parametro = parametros_.Add(nome);
    parametro.SetValue(Valor);
    parametro.SetBound(true);
    textos_ << Texto;
    return QLatin1Char(':') + nome;
}

QStringList NomesParametros(const QString &Sql)
{
    QStringList nomes;
    for (const QString &nome : ParseSql(Sql).names)
        nomes << nome;
    return nomes;
}

void AtribuiParametros(Query &Query, const Params &Valores, const Params &Mantidos)
{
    Params &parametros = Query.GetParams();
    for (int i = 0; i < parametros.Count(); ++i) {
        Param &parametro = parametros[i];
        // The filter's own value wins over a kept one of the same name. A parameter found in
        // neither set is left as it is.
        if (const Param *valor = Valores.FindParam(parametro.Name())) {
            parametro.SetValue(valor->Value());
        } else if (const Param *mantido = Mantidos.FindParam(parametro.Name())) {
            parametro.SetValue(mantido->Value());
            parametro.SetDataType(mantido->DataType());
        }
    }
}
