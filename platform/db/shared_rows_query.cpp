/*
 * Lets a query open on rows already fetched. ReadShared fetches the common rows, ResultRows copies
 * out one query's share, and OpenOn parks that share in given_ and calls Open, where the FetchRows
 * override hands it over in place of running the SQL.
 */
#include "platform/db/shared_rows_query.h"

#include <QScopeGuard>

#include <new>

namespace vex::platform {

PgResult ResultRows(const PGresult *source, int columns, const std::vector<int> &rows)
{
    PgResult result(PQmakeEmptyPGresult(nullptr, PGRES_TUPLES_OK));
    std::vector<PGresAttDesc> descricoes(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        PGresAttDesc &d = descricoes[size_t(c)];
        d.name = PQfname(source, c);
        d.tableid = PQftable(source, c);
        d.columnid = PQftablecol(source, c);
        d.format = PQfformat(source, c);
        d.typid = PQftype(source, c);
        d.typlen = PQfsize(source, c);
        d.atttypmod = PQfmod(source, c);
    }
    // PQsetResultAttrs copies the descriptions, so the names borrowed from the source need to last
    // only until here.
    if (!result || !PQsetResultAttrs(result.get(), columns, descricoes.data()))
        throw std::bad_alloc();
    int destino = 0;
    for (int linha : rows) {
        for (int c = 0; c < columns; ++c) {
            // libpq returns an empty string for a NULL cell, so NULL has to be asked for
            // separately; length -1 stores it as NULL.
            const bool nulo = PQgetisnull(source, linha, c) != 0;
            if (!PQsetvalue(result.get(), destino, c, nulo ? nullptr : PQgetvalue(source, linha, c),
                            nulo ? -1 : PQgetlength(source, linha, c)))
                throw std::bad_alloc();
        }
        // PQsetvalue adds a row only right after the last one, so the target is counted without
        // gaps: source rows 4 and 7 become 0 and 1.
        ++destino;
    }
    return result;
}

PgResult SharedRowsQuery::ReadShared(const QString &sql)
{
    return RunWithParams(sql, true);
}

void SharedRowsQuery::OpenOn(PgResult rows)
{
    given_ = std::move(rows);
    // Whatever the Open does, the rows serve it alone.
    const auto esquece = qScopeGuard([this] { given_.reset(); });
    Open();
}

PgResult SharedRowsQuery::FetchRows(PgSession &session, const QByteArray &text,
                                    const std::vector<BoundValue> &values)
{
    if (!given_)
        return Query::FetchRows(session, text, values);
    // The session, text and values play no part here.
    return std::move(given_);
}

} // namespace vex::platform
