// Opening a query of 100,000 rows × 10 mixed columns and reading every value, against raw libpq
// doing the same (PQexec, then every value read) and against QSqlQuery over Qt's PostgreSQL driver
// (the reader a Qt developer would pick). Prints each one's minimum and median over interleaved
// rounds (VEX_BENCH_ROUNDS, at least 30), their ratios to raw libpq, the load and the page
// faults of a run, and the memory the dataset holds against the raw text size of the rows.
//
// The verdict is the paired ratio of the interleaved rounds: the median over the rounds of the
// dataset's time over raw libpq's time in the same round. Separate runs of each workload (run
// after, for comparison) and interleaved rounds used to disagree because of page faults: the
// dataset's row buffers are large allocations, which the allocator takes from the system as
// fresh pages and gives back when freed, and whether it gives them back depends on what ran
// before (a workload repeated on its own settles the allocator's thresholds; another workload in
// between does not). The dataset layer now keeps its large buffers for reuse (BufferPool), and
// the page faults of each workload are printed beside its times.
//
// Run by hand against a private cluster:
//   VEX_CLUSTER_DIR=/tmp/vex-bench VEX_DATABASE=vexbench scripts/cluster.sh create
//   VEX_CLUSTER_DIR=/tmp/vex-bench VEX_DATABASE=vexbench scripts/cluster.sh start
//   eval "$(VEX_CLUSTER_DIR=/tmp/vex-bench VEX_DATABASE=vexbench scripts/cluster.sh env)"
//   PGUSER=postgres build/bench/db/db_open_query_bench
// The table bench_rows is created and filled on first run.
#include "bench/common/rounds.h"
#include "platform/db/db.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <malloc.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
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

// Qt's SQL module: a forward-only QSqlQuery over the QPSQL driver, every value read as a QVariant.
// The connection comes from libpq's environment, as the raw reader's does.
QSqlDatabase QtConnection()
{
    const QString name = QStringLiteral("bench");
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    if (!db.open()) {
        std::fprintf(stderr, "QPSQL cannot connect (is libqt6sql6-psql installed?): %s\n",
                     qPrintable(db.lastError().text()));
        std::exit(1);
    }
    return db;
}

long long QtSqlOpenAndRead(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QString::fromLatin1(Select))) {
        std::fprintf(stderr, "QSqlQuery: %s\n", qPrintable(q.lastError().text()));
        std::exit(1);
    }
    long long sum = 0;
    int rows = 0;
    while (q.next()) {
        ++rows;
        for (int col = 0; col < 10; ++col) {
            QVariant v = q.value(col);
            benchmark::DoNotOptimize(v);
            sum += v.isNull() ? 0 : 1;
        }
    }
    if (rows != Rows) {
        std::fprintf(stderr, "QSqlQuery read %d rows\n", rows);
        std::exit(1);
    }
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
    const long faults = vex::bench::PageFaults();
    for (auto _ : state)
        benchmark::DoNotOptimize(RawOpenAndRead(conn));
    state.counters["rows"] = Rows;
    state.counters["page_faults"] = benchmark::Counter(double(vex::bench::PageFaults() - faults),
                                                       benchmark::Counter::kAvgIterations);
}

void BM_QueryOpen(benchmark::State &state)
{
    Shared &shared = Setup();
    Database db;
    db.Adopt(shared.conn);
    Measured m;
    const long faults = vex::bench::PageFaults();
    for (auto _ : state) {
        m = QueryOpenAndRead(db);
        benchmark::DoNotOptimize(m.sum);
        if (m.rows != Rows)
            state.SkipWithError("wrong row count");
    }
    db.Detach();
    state.counters["page_faults"] = benchmark::Counter(double(vex::bench::PageFaults() - faults),
                                                       benchmark::Counter::kAvgIterations);
    state.counters["open_ms"] = m.openMs;
    state.counters["read_ms"] = m.readMs;
    state.counters["raw_text_MB"] = double(shared.rawBytes) / 1e6;
    state.counters["held_MB"] = double(m.held) / 1e6;
    state.counters["heap_growth_MB"] = double(m.heapGrowth) / 1e6;
    state.counters["memory_ratio"] =
        double(std::max(m.held, m.heapGrowth)) / double(shared.rawBytes);
}

// The three readers in turn, round after round, so that a busy machine slows them alike.
void BM_Interleaved(benchmark::State &state)
{
    Shared &shared = Setup();
    Database db;
    db.Adopt(shared.conn);
    QSqlDatabase qt = QtConnection();
    std::vector<double> opens;
    std::vector<vex::bench::Workload> workloads = {
        {"raw libpq (PQexec, every value)",
         [&] { benchmark::DoNotOptimize(RawOpenAndRead(shared.conn)); },
         {}},
        {"dataset open and read",
         [&] {
             Measured m = QueryOpenAndRead(db);
             benchmark::DoNotOptimize(m.sum);
             opens.push_back(m.openMs);
         },
         {}},
        {"QSqlQuery over QPSQL", [&] { benchmark::DoNotOptimize(QtSqlOpenAndRead(qt)); }, {}},
    };
    const int rounds = vex::bench::Rounds();
    for (auto _ : state)
        vex::bench::RunInterleaved(workloads, rounds);
    db.Detach();
    vex::bench::PrintInterleaved(workloads, rounds);
    std::printf("dataset/raw libpq %.2f  (paired, bar <= 1.30)\n",
                vex::bench::PairedRatio(workloads[1], workloads[0]));
    auto sorted = opens;
    std::sort(sorted.begin(), sorted.end());
    if (!sorted.empty())
        std::printf("  %-34s min %8.1f ms  median %8.1f ms   ratio min %5.2f  (target <= 1.30 "
                    "for open and read)\n",
                    "dataset open alone", sorted.front(), sorted[sorted.size() / 2],
                    sorted.front() / workloads[0].Minimum());
    vex::bench::PrintLoad();
    state.counters["raw_min_ms"] = workloads[0].Minimum();
    state.counters["query_min_ms"] = workloads[1].Minimum();
    state.counters["qtsql_min_ms"] = workloads[2].Minimum();
    state.counters["ratio_min"] = workloads[1].Minimum() / workloads[0].Minimum();
    state.counters["qtsql_ratio_min"] = workloads[2].Minimum() / workloads[0].Minimum();
}

// The verdict comes from the interleaved rounds, run first: the separate runs after them only show
// how far a run of one workload on its own drifts from it.
BENCHMARK(BM_Interleaved)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RawLibpq)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_QueryOpen)->Unit(benchmark::kMillisecond)->MinTime(3.0);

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
    QCoreApplication app(argc, argv); // Qt loads its SQL driver as a plug-in
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto raw = reporter.times.find("BM_RawLibpq/min_time:3.000");
    auto ours = reporter.times.find("BM_QueryOpen/min_time:3.000");
    if (raw != reporter.times.end() && ours != reporter.times.end())
        std::printf("\nseparate runs: raw libpq %.1f ms, query open and read %.1f ms, ratio %.2f\n",
                    raw->second, ours->second, ours->second / raw->second);
    benchmark::Shutdown();
    return 0;
}
