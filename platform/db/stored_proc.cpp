/*
 * Builds and runs one routine call from a parameter list. ExecProc walks the parameters once,
 * collecting bound inputs, the argument text and the outputs, then copies the first result row
 * into the outputs by position. Call and CallFunction set up a temporary object for the common
 * cases.
 */
#include "platform/db/stored_proc.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/pg_result_reader.h"
#include "platform/db/pg_session.h"

#include <QRegularExpression>

namespace vex::platform {

StoredProc::StoredProc(Database &database, const QString &name, Kind kind)
    : database_(database), name_(name.trimmed()), kind_(kind)
{
}

Param &StoredProc::AddParam(const QString &name, ParamType type, const Variant &value)
{
    Param &p = params_.Add(name);
    p.SetParamType(type);
    // A Null is not set, so the parameter stays as it was created.
    if (!value.IsNull())
        p.SetValue(value);
    return p;
}

void StoredProc::ExecProc()
{
    // The routine's name goes into the statement: only a plain (schema-qualified) name will do.
    static const QRegularExpression valid(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*){0,2}$"));
    // One to three parts separated by dots are accepted, and "$" is allowed after a part's first
    // character.
    if (!valid.match(name_).hasMatch())
        throw DatasetError(QStringLiteral("'%1' is not a routine name").arg(name_));
    std::vector<BoundValue> values;
    QStringList arguments;
    std::vector<Param *> outputs;
    for (int i = 0; i < params_.Count(); ++i) {
        Param &p = params_[i];
        ParamType type = p.GetParamType();
        if (type == ParamType::Result) {
            // The result goes to the front wherever it was declared, as it takes the first column.
            outputs.insert(outputs.begin(), &p);
            continue;
        }
        if (type == ParamType::Output) {
            outputs.push_back(&p);
            // CALL needs an argument in the place of each output, while a function's call lists
            // only its inputs.
            if (kind_ == Kind::Procedure)
                arguments << QStringLiteral("NULL");
            continue;
        }
        if (type == ParamType::InputOutput)
            outputs.push_back(&p);
        // The size after the push is the marker's number, since markers count from 1. Input,
        // Output, InputOutput gives "CALL p($1, NULL, $2)" for a procedure and "SELECT * FROM
        // p($1, $2)" for a function; in both, the Output takes column 0 and the InputOutput column
        // 1.
        values.push_back({p.Value(), p.DataType()});
        arguments << u'$' + QString::number(values.size());
    }
    QString text =
        kind_ == Kind::Procedure
            ? QStringLiteral("CALL %1(%2)").arg(name_, arguments.join(QStringLiteral(", ")))
            : QStringLiteral("SELECT * FROM %1(%2)")
                  .arg(name_, arguments.join(QStringLiteral(", ")));
    PgSession &session = database_.Session();
    PgResult r = session.Execute(text.toUtf8(), values, true);
    // Without a result row the outputs keep the values they had.
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) == 0)
        return;
    std::vector<ResultColumn> columns = ReadColumns(session, r.get());
    const bool binary = PQbinaryTuples(r.get()) != 0;
    // Stops at the shorter of the two lists: surplus outputs stay untouched and surplus columns
    // are ignored.
    for (size_t i = 0; i < outputs.size() && int(i) < PQnfields(r.get()); ++i) {
        outputs[i]->SetValue(ReadCell(columns[i], r.get(), 0, int(i), binary));
        outputs[i]->SetDataType(columns[i].type);
    }
}

void StoredProc::Call(Database &database, const QString &name, const std::vector<Variant> &inputs)
{
    StoredProc proc(database, name, Kind::Procedure);
    // The names P1, P2 and so on only label the parameters; the routine receives them by position.
    for (size_t i = 0; i < inputs.size(); ++i)
        proc.AddParam(QStringLiteral("P%1").arg(i + 1), ParamType::Input, inputs[i]);
    proc.ExecProc();
}

Variant StoredProc::CallFunction(Database &database, const QString &name,
                                 const std::vector<Variant> &inputs)
{
    StoredProc proc(database, name, Kind::Function);
    proc.AddParam(QStringLiteral("RESULT"), ParamType::Result);
    for (size_t i = 0; i < inputs.size(); ++i)
        proc.AddParam(QStringLiteral("P%1").arg(i + 1), ParamType::Input, inputs[i]);
    proc.ExecProc();
    return proc.ParamByName(QStringLiteral("RESULT")).Value();
}

} // namespace vex::platform
