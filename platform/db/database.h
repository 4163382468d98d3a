#pragma once
// A database session over libpq. It opens a connection from name=value parameters, or adopts a
// connection that someone else opened and keeps (never closed here). Outside a transaction every
// statement commits on its own. Sessions are found by name without regard to case ("Data_Base").
#include "platform/db/param.h"
#include "platform/db/string_list.h"
#include "platform/db/variant.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

typedef struct pg_conn PGconn;

namespace vex::platform {

class Dataset;
class PgSession;

class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(QObject *parent = nullptr);
    ~Database() override;

    // The name datasets use to find this session; lookups ignore case.
    const QString &DatabaseName() const { return name_; }
    void SetDatabaseName(const QString &name);
    // The session registered under that name (without regard to case), or nullptr.
    static Database *Find(const QString &name);

    // name=value lines. Open reads "USER NAME"/"User_Name", "PASSWORD"/"Password",
    // "SERVER NAME"/"Database" (the database name), and libpq's own keywords (host, port, dbname,
    // user, password, sslmode, application_name…) given in lower case. Other lines stay for the
    // code that reads them ("DEFAULT COMPANY", "LANGUAGE"). Host and port default to PGHOST/PGPORT.
    StringList Params;

    // Connects with Params; throws DatabaseError (the message never contains the password).
    void Open();
    // Uses a connection opened elsewhere; its owner keeps it and Close never closes it.
    void Adopt(PGconn *connection);
    // Forgets an adopted connection without closing it: its datasets are closed, and the
    // statements this session prepared in it are deallocated (it must still be open).
    void Detach();
    // Closes the datasets of this session, then the connection (unless adopted).
    void Close();
    bool Connected() const;
    // Opened once and gone since (the server stopped, the session was ended).
    bool Lost() const { return Handle() && !Connected(); }
    bool Adopted() const { return adopted_; }
    PGconn *Handle() const;

    // Transactions. StartTransaction fails when one is open; Commit and Rollback do nothing
    // without one. Commit of a transaction that the server already aborted rolls back and raises.
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // Runs a statement with ":name" / ":1" parameters bound in order of first appearance;
    // returns the rows affected.
    long long Exec(const QString &sql, const std::vector<Variant> &params = {});
    // The first column of the first row, or Null without rows.
    Variant Value(const QString &sql, const std::vector<Variant> &params = {});

    // Open datasets of this session (Close closes them).
    const std::vector<Dataset *> &DataSets() const { return datasets_; }
    void RegisterDataSet(Dataset *dataset);
    void UnregisterDataSet(Dataset *dataset);
    void CloseDataSets();

    // The libpq session used by statements of this database (throws when not connected).
    PgSession &Session();

signals:
    void connectedChanged(bool connected);

private:
    QString name_;
    std::unique_ptr<PgSession> session_;
    bool adopted_ = false;
    std::vector<Dataset *> datasets_;
};

} // namespace vex::platform
