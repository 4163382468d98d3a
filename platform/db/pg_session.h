#pragma once
// One libpq connection as the datasets use it: statements with typed parameters (the server
// tells each parameter's type, and values are sent in its canonical, locale-free form),
// transactions, and the server's errors turned into DatabaseError.
#include "platform/db/field_type.h"
#include "platform/db/variant.h"

#include <libpq-fe.h>

#include <QByteArray>
#include <QHash>
#include <QString>

#include <chrono>
#include <list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace vex::platform {

struct PgResultDeleter {
    void operator()(PGresult *result) const { PQclear(result); }
};
using PgResult = std::unique_ptr<PGresult, PgResultDeleter>;

// The outcome of a transaction, so that rows applied inside one that rolled back are applied again.
struct TransactionToken {
    enum State { Open, Committed, RolledBack } state = Open;
};

// What the server said about a statement: the types of its parameters and result columns.
struct StatementShape {
    QByteArray name; // the session's prepared statement
    std::vector<Oid> paramTypes;
    std::vector<Oid> resultTypes;
    bool binaryResults = false;
    bool replan = false; // it ran long: planned for its values at every run
};

struct BoundValue {
    Variant value;
    FieldType declared = FieldType::Unknown;
};

class PgSession {
public:
    PgSession(PGconn *connection, bool owned);
    ~PgSession();
    PgSession(const PgSession &) = delete;
    PgSession &operator=(const PgSession &) = delete;

    PGconn *Connection() const { return conn_; }
    bool Owned() const { return owned_; }
    // Forgets the connection without closing it; with `deallocate` (the connection stays open
    // and usable) the statements prepared in it go too.
    PGconn *Release(bool deallocate = false);

    // Runs a statement. A text is prepared once per session, under a name of this object's
    // own: the server parses it and describes its parameters and columns once, and may keep its
    // plan for the later runs; once a run of it takes long, it is planned for its values at
    // every run instead. With wantRows the result may come in binary form (see
    // PQbinaryTuples). A statement without parameters or rows runs as it is (it may hold
    // several).
    PgResult Execute(const QByteArray &text, const std::vector<BoundValue> &params, bool wantRows);
    // How many times a statement was prepared and described (diagnostics and tests).
    long long Describes() const { return describes_; }
    // A statement without parameters (BEGIN, COMMIT...).
    PgResult Simple(const char *sql);

    void Begin();
    void Commit();
    void Rollback();
    bool InTransaction() const;
    // The transaction statements run in now; null outside one (each statement commits).
    std::shared_ptr<TransactionToken> CurrentToken();

    // Type OIDs of orafce found by name once per connection (0 when absent).
    Oid OracleDateOid();
    Oid Varchar2Oid();
    Oid NVarchar2Oid();

    // For each (table, column): true when the column is NOT NULL without a default, so that a
    // row without its value is refused at the post. Kept per connection.
    std::vector<bool> RequiredColumns(const std::vector<std::pair<Oid, int>> &columns);
    // The OID of a table named as in SQL ("orbeq_mat.item_compra"), 0 when there is none.
    Oid TableOid(const QString &name);

    FieldType FieldTypeOf(Oid type);
    bool BinaryDecodable(Oid type);

    [[noreturn]] void ThrowError(const PGresult *result) const;
    [[noreturn]] void ThrowConnectionError() const;

private:
    struct Bound;
    const StatementShape &Prepare(const QByteArray &text, const std::vector<BoundValue> &params);
    Bound Bind(const std::vector<BoundValue> &params, const StatementShape &shape) const;
    void LoadTypeOids();
    StatementShape Describe(const QByteArray &text, const std::vector<BoundValue> &params);
    // Forgets a prepared text (it failed, or its result changed shape); the statement is
    // deallocated at the next chance.
    void Forget(const QByteArray &text);
    void DeallocateRetired();
    QByteArray NextName();
    PgResult Check(PGresult *result) const;

    PGconn *conn_;
    bool owned_;
    bool typesLoaded_ = false;
    Oid oracleDate_ = 0, varchar2_ = 0, nvarchar2_ = 0;
    std::shared_ptr<TransactionToken> token_;
    std::map<std::pair<Oid, int>, bool> required_;
    std::map<QString, Oid> tables_;
    // The shapes of the texts run lately, the most recent last in `recent_`; at most
    // MaxShapes are kept.
    static constexpr size_t MaxShapes = 256;
    // A run longer than this makes a statement be planned afresh at every later run.
    static constexpr std::chrono::milliseconds LongStatement{10};
    struct Shape {
        StatementShape shape;
        std::list<QByteArray>::iterator recent;
    };
    QHash<QByteArray, Shape> shapes_;
    std::list<QByteArray> recent_;
    std::vector<QByteArray> retired_; // prepared statements to deallocate
    QByteArray nonce_;                // this object's part of its statements' names
    long long names_ = 0;
    long long describes_ = 0;
};

// OIDs of the built-in types the layer reads.
namespace pgtype {
inline constexpr Oid Bool = 16, Bytea = 17, Char = 18, Name = 19, Int8 = 20, Int2 = 21, Int4 = 23,
                     Text = 25, OidType = 26, Float4 = 700, Float8 = 701, Unknown = 705,
                     Bpchar = 1042, Varchar = 1043, Date = 1082, Time = 1083, Timestamp = 1114,
                     TimestampTz = 1184, Numeric = 1700;
}

} // namespace vex::platform
