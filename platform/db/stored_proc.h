#pragma once
// Calls of the server stand-ins: "CALL pkg.proc(…)" for procedures and "SELECT * FROM pkg.func(…)"
// for functions, with typed input values and the output values read back by position.
#include "platform/db/param.h"

#include <QString>

#include <vector>

namespace vex::platform {

class Database;

class StoredProc {
public:
    enum class Kind { Procedure, Function };

    StoredProc(Database &database, const QString &name, Kind kind = Kind::Procedure);

    // "schema.name" or "name"; anything else is refused before reaching the server.
    const QString &ProcName() const { return name_; }
    // Arguments in the routine's order. Input and InputOutput values are passed; Output ones are
    // passed as NULL (procedures) or left out (functions) and receive the results in order,
    // a Result parameter first.
    Params &GetParams() { return params_; }
    Param &ParamByName(const QString &name) { return params_.ParamByName(name); }
    Param &AddParam(const QString &name, ParamType type, const Variant &value = Variant());

    // Runs the call; the output parameters take the values of the result row.
    void ExecProc();

    // Shorthands: a procedure with input values; a function's single result.
    static void Call(Database &database, const QString &name, const std::vector<Variant> &inputs);
    static Variant CallFunction(Database &database, const QString &name,
                                const std::vector<Variant> &inputs);

private:
    Database &database_;
    QString name_;
    Kind kind_;
    Params params_;
};

} // namespace vex::platform
