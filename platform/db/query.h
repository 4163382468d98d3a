#pragma once
// A dataset read with an SQL statement. The SQL is a list of lines that code may change (each
// change closes the query and keeps parameter values by name). Parameters are ":name" or ":1";
// "::" is a literal colon. Rows are fetched into memory on Open.
#include "platform/db/dataset.h"
#include "platform/db/param.h"
#include "platform/db/pg_session.h"
#include "platform/db/string_list.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

namespace vex::platform {

class Database;
class DataSource;
class UpdateSQL;
struct ParsedSql;
struct ResultColumn;

// How rows are written when no update object is set: statements generated for one table.
struct UpdateOptions {
    // The table written ("orbeq_mat.item_compra"); empty: the table read, when the SELECT reads
    // one.
    QString UpdateTableName;
    // Key fields separated by ';'. Empty: the fields whose provider flags hold pfInKey.
    QString KeyFields;
    // Only fields whose value changed are written (the platform's default).
    bool UpdateChangedFields = true;
    // A modify or delete must affect exactly one row.
    bool CountUpdatedRecords = true;
};

class Query : public Dataset {
    Q_OBJECT
public:
    explicit Query(QObject *parent = nullptr);
    ~Query() override;

    StringList SQL;

    // The session: a Database set directly, or found by DatabaseName when the query opens.
    Database *GetDatabase() const;
    void SetDatabase(Database *database);
    const QString &DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString &name);

    Params &GetParams() { return params_; }
    const Params &GetParams() const { return params_; }
    Param &ParamByName(const QString &name) { return params_.ParamByName(name); }
    int ParamCount() const { return params_.Count(); }

    // Runs a statement that returns no rows; RowsAffected tells how many it touched.
    void ExecSQL();
    long long RowsAffected() const { return rowsAffected_; }

    // Master–detail: parameters named like a field of the master's dataset take that field's
    // value, and the query re-opens when the master moves. MasterFields (';'-separated) limits
    // the link to those names; empty links every parameter that has a same-named master field.
    DataSource *GetDataSource() const;
    void SetDataSource(DataSource *master);
    QString MasterFields;

    // Writes of cached rows: through an update object when set, else generated statements.
    UpdateSQL *UpdateObject() const;
    void SetUpdateObject(UpdateSQL *updateObject);
    vex::platform::UpdateOptions UpdateOptions;

    // For each named field: its provider flags become exactly `flags`, and it is no longer
    // required. Throws DatasetError for a name the dataset lacks.
    void SetFlagField(const QStringList &fields, ProviderFlags flags);
    // For every field in order, the keys in order: a field named exactly like a key (case counts)
    // becomes pfInUpdate|pfInWhere|pfInKey; otherwise it loses pfInWhere.
    void SetFlagKey(const QStringList &keys);

    // The statement text as the server receives it (parameters as $n), for diagnostics.
    QString ServerText() const;

protected:
    // The names of the parameters the query offers: those of its SQL. A query that runs more
    // statements offers theirs too (and calls RebuildParams when they change).
    virtual std::vector<QString> ParameterNames() const;
    // The parameters follow ParameterNames; values are kept by name.
    void RebuildParams();
    // Runs another statement in the query's session, with the query's parameters by name.
    PgResult RunWithParams(const QString &sql, bool wantRows);
    // Reads the rows of SQL into the dataset: the result's columns become the fields. A query
    // that adds columns of its own to the rows overrides it.
    virtual void ReadResult(PgSession &session, const PGresult *result,
                            const std::vector<ResultColumn> &columns);
    // Runs the statement an Open reads (the SQL as the server receives it, with its values). A
    // query that is given its rows another way overrides it.
    virtual PgResult FetchRows(PgSession &session, const QByteArray &text,
                               const std::vector<BoundValue> &values);

    void InternalOpen() override;
    void InternalClose() override;
    void ApplyRow(UpdateKind kind, int slot) override;
    void BeginApply() override;
    void EndApply() override;
    std::shared_ptr<TransactionToken> CurrentTransaction() override;
    QStringList KeyFieldNames() const override;

private:
    friend class UpdateSQL;
    friend class QueryWriter;
    const ParsedSql &Parsed() const;
    std::vector<BoundValue> BoundParams();
    void FillFromMaster();
    void MasterChanged();
    void ApplyStatements(const UpdateSQL &statements, UpdateKind kind);
    void MarkRequiredFields(class PgSession &session);
    struct Private;
    std::unique_ptr<Private> q_;
    Params params_;
    QString databaseName_;
    long long rowsAffected_ = -1;
};

} // namespace vex::platform
