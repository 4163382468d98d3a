/*
 * Runs short statements, each on a new query from the factory that is freed when the routine
 * returns or throws, so what a caller keeps is a copy, except for the open query OpenKeyLookup
 * hands over. LookupAsParams chains OpenKeyLookup and RowAsParams, and ColumnValue builds a
 * statement for FirstValue. Keys, the sequence name and list values travel as bound parameters.
 * ClearInList and InsertInList work on the table given to the constructor, with an integer key
 * grouping the rows of one list.
 */
#include "platform/db/session_routines.h"

#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/sql_name.h"

namespace vex::platform {

// The list table may be left out, but ClearInList and InsertInList paste its names into their
// statements, so it must be filled in before either is called.
SessionRoutines::SessionRoutines(QueryFactory newQuery, InListTable inList)
    : newQuery_(std::move(newQuery)), inList_(std::move(inList))
{
}

std::unique_ptr<Query> SessionRoutines::OpenKeyLookup(const QString &table, const QString &fields,
                                                      const QString &keyField,
                                                      const QString &condition, const Variant &key,
                                                      KeyBinding binding) const
{
    // The names become part of the statement, so they are checked before a query is even created;
    // the third check takes a single name, as one key is compared.
    RequireSqlName(table, QStringLiteral("Tabela"));
    RequireSqlNameList(fields, QStringLiteral("Campo"));
    RequireSqlName(keyField, QStringLiteral("CampoChave"));
    auto query = newQuery_(QString());
    query->SQL.Add("SELECT " + fields + " FROM " + table + " WHERE " + keyField + " = :1");
    // The parentheses keep an OR inside the condition: with "A = 1 OR B = 2" and no parentheses,
    // AND would bind first and rows with B = 2 would match whatever their key.
    if (!condition.isEmpty())
        query->SQL.Add("AND (" + condition + ")");
    Param &param = query->ParamByName(QStringLiteral("1"));
    if (binding == KeyBinding::AsText)
        param.SetAsString(key.AsString());
    else
        param.SetValue(key);
    query->Open();
    return query;
}

std::unique_ptr<Params> SessionRoutines::RowAsParams(const Query &query)
{
    // The null pointer tells "no row" apart from a row whose columns are all empty.
    if (query.IsEmpty())
        return nullptr;
    auto valores = std::make_unique<Params>();
    for (const auto *field : query.Fields()) {
        auto &param = valores->Add(field->FieldName());
        param.SetValue(Variant(field->AsString()));
        // The value stays text while the parameter carries the column's type, so a reader must not
        // take the type as that of the value held.
        param.SetDataType(field->DataType());
        // StoredProc::ExecProc both sends an InputOutput parameter and overwrites it with a
        // result.
        param.SetParamType(ParamType::InputOutput);
    }
    return valores;
}

std::unique_ptr<Params> SessionRoutines::LookupAsParams(const QString &table, const QString &fields,
                                                        const QString &keyField,
                                                        const QString &condition,
                                                        const Variant &key) const
{
    // The temporary query lives until the end of this full expression, long enough for RowAsParams
    // to read the row.
    return RowAsParams(
        *OpenKeyLookup(table, fields, keyField, condition, key, KeyBinding::OwnType));
}

Variant SessionRoutines::ColumnValue(const QString &table, const QString &column) const
{
    RequireSqlName(column, QStringLiteral("Coluna"));
    return FirstValue("SELECT " + column + " FROM " + table);
}

Variant SessionRoutines::FirstValue(const QString &sql) const
{
    auto query = newQuery_(sql);
    query->Open();
    if (query->IsEmpty())
        return Variant();
    // A Null in the first column gives the same answer as no row, so a caller cannot tell the two
    // apart.
    return query->FieldByNumber(0)->Value();
}

// Failures of the draw are caught and raised again under one message. The Null check stands after
// the try block, so its own error is not caught and wrapped a second time.
double SessionRoutines::NextSequenceValue(const QString &sequence) const
{
    const QString nome = sequence.trimmed();
    const QString mensagem = "Sequence " + nome + " não existe!";
    Variant valor;
    try {
        // The name is a value for the server to resolve, never part of the statement.
        auto query = newQuery_(QStringLiteral("SELECT nextval(:1) SEQUENCIAL FROM DUAL"));
        query->ParamByName(QStringLiteral("1")).SetAsString(nome);
        query->Open();
        valor = query->FieldByName(QStringLiteral("SEQUENCIAL"))->Value();
    } catch (const DatabaseError &erro) {
        // This handler comes before the general one so that the server's SQLSTATE is kept; the
        // other has only the exception's text and leaves the state empty.
        throw DatabaseError(mensagem, erro.SqlState(), erro.Message());
    } catch (const std::exception &erro) {
        throw DatabaseError(mensagem, QString(), QString::fromUtf8(erro.what()));
    }
    // An empty name draws nothing: nextval of NULL is NULL.
    if (valor.IsNull())
        throw DatabaseError(mensagem, QStringLiteral("42P01"),
                            QStringLiteral("nextval(NULL): nenhuma sequência informada"));
    // A double holds whole numbers exactly only up to 9007199254740992 (2^53).
    return valor.AsFloat();
}

DateTime SessionRoutines::ServerDateTime() const
{
    // PostgreSQL folds unquoted names to lower case; the quotes keep the alias as it is looked up
    // below.
    auto query = newQuery_(QStringLiteral(R"(SELECT sysdate() "Data" FROM DUAL)"));
    query->Open();
    return query->FieldByName(QStringLiteral("Data"))->AsDateTime();
}

QString SessionRoutines::SessionUser() const
{
    // USER is a key word of SQL, and the quotes make it an ordinary alias.
    auto query = newQuery_(QStringLiteral(R"(select session_user "USER" from dual)"));
    query->Open();
    return query->FieldByName(QStringLiteral("USER"))->AsString();
}

std::unique_ptr<QImage> SessionRoutines::ImageOrNull(const QStringList &sql,
                                                     const QString &column) const
{
    // A report prints without the image rather than fail: every error is swallowed.
    try {
        auto query = newQuery_(QString());
        for (const QString &linha : sql)
            query->SQL.Add(linha);
        query->Open();
        // The empty test must come first, as the column can only be read when there is a row.
        if (query->IsEmpty() || query->FieldByName(column)->IsNull())
            return nullptr;
        auto imagem = std::make_unique<QImage>();
        // Qt recognises the image format from the bytes themselves, and returns false when they
        // are no image it can read.
        if (!imagem->loadFromData(query->FieldByName(column)->AsBlob()))
            return nullptr;
        return imagem;
    } catch (...) {
        return nullptr;
    }
}

void SessionRoutines::ClearInList(int key) const
{
    auto query =
        newQuery_("DELETE FROM " + inList_.table + " WHERE " + inList_.keyColumn + " = :Chave");
    query->ParamByName(QStringLiteral("Chave")).SetAsInteger(key);
    // A key without rows deletes nothing and is no error.
    query->ExecSQL();
}

// Adds one row per call and does not look for an equal value already under the key; a list used
// again under the same key needs ClearInList first. The value's type alone picks the column, and
// the other value columns are not named in the statement.
void SessionRoutines::InsertInList(int key, const Variant &value) const
{
    QString coluna;
    switch (value.GetType()) {
    // Numbers read from the server come as 64-bit integers or exact decimals; they are numbers
    // all the same.
    case Variant::Type::Integer:
    case Variant::Type::Decimal:
    case Variant::Type::Float:
        coluna = inList_.numberColumn;
        break;
    case Variant::Type::DateTime:
        coluna = inList_.dateColumn;
        break;
    case Variant::Type::Text:
        coluna = inList_.textColumn;
        break;
    default:
        throw Exception(QStringLiteral("Tipo de dado inválido!"));
    }
    auto query = newQuery_(QString());
    query->SQL.Add("INSERT INTO " + inList_.table + " ( " + inList_.keyColumn + " , ");
    query->SQL.Add(coluna + " ) ");
    query->SQL.Add(QStringLiteral("VALUES ( :CHAVE , :DADOS )"));
    query->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(key);
    // The value travels with its own type, so that no client number or date format reaches the
    // server.
    query->ParamByName(QStringLiteral("DADOS")).SetValue(value);
    query->ExecSQL();
}

} // namespace vex::platform
