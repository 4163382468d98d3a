// Opening a query of 100,000 rows × 10 mixed columns and reading every value, against raw libpq
// doing the same (PQexec, then every value read). Prints both times, their ratio, and the
// memory the dataset holds against the raw text size of the rows.
//
// Run by hand against a private cluster:
//   VEX_CLUSTER_DIR=/tmp/vex-bench VEX_DATABASE=vexbench scripts/cluster.sh create
//   VEX_CLUSTER_DIR=/tmp/vex-bench VEX_DATABASE=vexbench scripts/cluster.sh start
//   eval "$(VEX_CLUSTER_DIR=/tmp/vex-bench VEX_DATABASE=vexbench scripts/cluster.sh env)"
//   PGUSER=postgres build/bench/db/db_open_query_bench
// The table bench_rows is created and filled on first run.
#include "platform/db/db.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace vex::platform;

namespace {

constexpr int Rows = 100000;
const char *Select = "SELECT id, codigo, nome, descricao, preco, quantidade, fator, criado, "
                     "alterado, ativo FROM bench_rows ORDER BY id";

PGconn *Connect()
{
    PGconn *conn = PQconnectdb("");
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "cannot connect (set PGHOST, PGDATABASE, PGUSER, PGPASSFILE): %s",
                     PQerrorMessage(conn));
        std::exit(1);
    }
    return conn;
}

void Exec(PGconn *conn, const char *sql)
{
    PGresult *r = PQexec(conn, sql);
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "%s: %s", sql, PQresultErrorMessage(r));
        std::exit(1);
    }
    PQclear(r);
}

void PrepareTable(PGconn *conn)
{
    Exec(conn, "CREATE EXTENSION IF NOT EXISTS orafce");
    Exec(conn, R"(CREATE TABLE IF NOT EXISTS bench_rows (
        id integer PRIMARY KEY, codigo bigint, nome oracle.varchar2(40), descricao text,
        preco numeric(12,2), quantidade numeric(14,3), fator float8, criado oracle.date,
        alterado timestamp, ativo boolean))");
    PGresult *r = PQexec(conn, "SELECT count(*) FROM bench_rows");
    bool filled = std::atoi(PQgetvalue(r, 0, 0)) == Rows;
    PQclear(r);
    if (filled)
        return;
    Exec(conn, "TRUNCATE bench_rows");
    Exec(conn, R"(INSERT INTO bench_rows
        SELECT i, i * 7919::bigint, 'Material ' || i, 'Descrição do material número ' || i,
               round((i % 10000) * 1.37, 2), round(i / 7.0, 3), i / 3.0,
               CAST(timestamp '2020-01-01' + i * interval '37 minutes' AS oracle.date),
               timestamp '2020-01-01' + i * interval '1 second',
               i % 2 = 0
          FROM generate_series(1, 100000) AS i)");
    Exec(conn, "ANALYZE bench_rows");
}

long long RawTextBytes(PGconn *conn)
{
    PGresult *r = PQexec(conn, Select);
    long long total = 0;
    for (int row = 0; row < PQntuples(r); ++row)
        for (int col = 0; col < PQnfields(r); ++col)
            total += PQgetlength(r, row, col);
    PQclear(r);
    return total;
}

std::pair<double, double> &Interleaved()
{
    static std::pair<double, double> medians;
    return medians;
}

double &OpenMedian()
{
    static double median = 0;
    return median;
}

struct Shared {
    PGconn *conn = nullptr;
    long long rawBytes = 0;
};

Shared &Setup()
{
    static Shared shared = [] {
        Shared s;
        s.conn = Connect();
        PrepareTable(s.conn);
        s.rawBytes = RawTextBytes(s.conn);
        return s;
    }();
    return shared;
}

// Raw libpq: the result as text, every value read.
long long RawOpenAndRead(PGconn *conn)
{
    PGresult *r = PQexec(conn, Select);
    long long sum = 0;
    const int rows = PQntuples(r), cols = PQnfields(r);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            const char *v = PQgetvalue(r, row, col);
            sum += PQgetisnull(r, row, col) ? 0 : (unsigned char)v[0] + PQgetlength(r, row, col);
        }
    PQclear(r);
    return sum;
}

struct Measured {
    long long sum = 0;
    size_t held = 0, heapGrowth = 0;
    int rows = 0;
    double openMs = 0, readMs = 0;
};

// The dataset: opened, then every value of every row read through its field on the current row.
Measured QueryOpenAndRead(Database &db)
{
    Measured m;
    Query q;
    q.SetDatabase(&db);
    q.SQL.SetText(Select);
    size_t before = mallinfo2().uordblks;
    auto t0 = std::chrono::steady_clock::now();
    q.Open();
    auto t1 = std::chrono::steady_clock::now();
    m.heapGrowth = mallinfo2().uordblks - before;
    m.held = q.MemoryUsage();
    const auto &fields = q.Fields();
    for (q.First(); !q.Eof(); q.Next())
        for (Field *f : fields) {
            Variant v = f->Value();
            benchmark::DoNotOptimize(v);
            m.sum += v.IsNull() ? 0 : 1;
        }
    m.rows = q.RecordCount();
    auto t2 = std::chrono::steady_clock::now();
    m.openMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
    m.readMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
    return m;
}

void BM_RawLibpq(benchmark::State &state)
{
    PGconn *conn = Setup().conn;
    for (auto _ : state)
        benchmark::DoNotOptimize(RawOpenAndRead(conn));
    state.counters["rows"] = Rows;
}

void BM_QueryOpen(benchmark::State &state)
{
    Shared &shared = Setup();
    Database db;
    db.Adopt(shared.conn);
    Measured m;
    for (auto _ : state) {
        m = QueryOpenAndRead(db);
        benchmark::DoNotOptimize(m.sum);
        if (m.rows != Rows)
            state.SkipWithError("wrong row count");
    }
    db.Detach();
    state.counters["open_ms"] = m.openMs;
    state.counters["read_ms"] = m.readMs;
    state.counters["raw_text_MB"] = double(shared.rawBytes) / 1e6;
    state.counters["held_MB"] = double(m.held) / 1e6;
    state.counters["heap_growth_MB"] = double(m.heapGrowth) / 1e6;
    state.counters["memory_ratio"] =
        double(std::max(m.held, m.heapGrowth)) / double(shared.rawBytes);
}

// Both workloads in turn, so that a busy machine slows both alike; the medians are compared.
void BM_Interleaved(benchmark::State &state)
{
    Shared &shared = Setup();
    Database db;
    db.Adopt(shared.conn);
    std::vector<double> raw, ours, opens;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(RawOpenAndRead(shared.conn));
        auto t1 = std::chrono::steady_clock::now();
        Measured m = QueryOpenAndRead(db);
        benchmark::DoNotOptimize(m.sum);
        auto t2 = std::chrono::steady_clock::now();
        raw.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        ours.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        opens.push_back(m.openMs);
    }
    db.Detach();
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["raw_ms"] = median(raw);
    state.counters["query_ms"] = median(ours);
    state.counters["ratio"] = median(ours) / median(raw);
    state.counters["open_ms"] = median(opens);
    Interleaved() = {median(raw), median(ours)};
    OpenMedian() = median(opens);
}

BENCHMARK(BM_RawLibpq)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_QueryOpen)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Interleaved)->Unit(benchmark::kMillisecond)->Iterations(21);

// Keeps each run's time so that the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto raw = reporter.times.find("BM_RawLibpq/min_time:3.000");
    auto ours = reporter.times.find("BM_QueryOpen/min_time:3.000");
    if (raw != reporter.times.end() && ours != reporter.times.end())
        std::printf("\nseparate runs: raw libpq %.1f ms, query open and read %.1f ms, ratio %.2f\n",
                    raw->second, ours->second, ours->second / raw->second);
    auto [rawMedian, oursMedian] = Interleaved();
    if (rawMedian > 0) {
        std::printf("interleaved medians: raw libpq %.1f ms, query open and read %.1f ms, "
                    "ratio %.2f (target <= 1.30)\n",
                    rawMedian, oursMedian, oursMedian / rawMedian);
        std::printf("                     query open alone %.1f ms, ratio %.2f\n", OpenMedian(),
                    OpenMedian() / rawMedian);
    }
    benchmark::Shutdown();
    return 0;
}
