// Refreshing the purchase process list (Localiza with every status box ticked) over 50,000 and
// over 200,000 processes, against the list's own statement run directly with libpq and against
// the floor: a plain read of the same processes joined with their quotation, their orders
// aggregated once (count and numbers) and their participants counted. Every value is read in
// each. The six workloads run interleaved in one run (VEX_BENCH_ROUNDS rounds, at least 30), the
// session of each size taking the library's database name in turn, so that the machine's load
// weighs on both sizes alike. Prints each one's minimum and median with the load they were
// measured under, Localiza over its statement and over its floor at each size and the growth
// from 50,000 to 200,000 of Localiza, its statement and the floor, each with the loads its
// figures were measured under.
//
// Run by hand against a cluster with the schema in its template database:
//   export VEX_CLUSTER_DIR=$PWD/build/bench-cluster VEX_DATABASE=vex_template
//   bash tests/support/test-cluster.sh setup
//   eval "$(bash scripts/cluster.sh env)"
//   build/bench/purchasing/cotacao_compra_bench
// The databases vex_bench_cotacao (50,000) and vex_bench_cotacao_200k are cloned from the
// template and filled on first run (drop them after a schema change, so that they are cloned
// again with the new indexes).
#include "bench/common/rounds.h"
#include "bench/purchasing/banco_bench.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "purchasing/processo/sql_cotacao_compra.h"
#include "purchasing/processo/tf_cotacao_compra.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace vex::platform;
using namespace bench;

namespace {

const char *Comprador = "COMPRADOR_BENCH";

// The two sizes measured.
struct Tamanho {
    int processos;
    const char *banco;
};
constexpr Tamanho Tamanhos[] = {{50000, "vex_bench_cotacao"}, {200000, "vex_bench_cotacao_200k"}};

// `Processos` processes of company 1 opened in the last 30 days, each with its quotation record
// and two participants; nine in ten have an order with two items, spread over every status.
void PreparaBanco(const char *Banco, int Processos)
{
    PreparaBancoUmaVez(Banco, Comprador, "SELECT count(*) FROM orbeq_mat.processo_compra",
                       std::to_string(Processos),
                       std::string(R"(
TRUNCATE orbeq_mat.processo_compra, orbeq_mat.cotacao_compra, orbeq_mat.cotacao_compra_fornecedor,
         orbeq_mat.ordem_compra, orbeq_mat.item_compra, orbeq_mat.ordem_compra_entregue CASCADE;
INSERT INTO orbeq_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'EMPRESA DO BENCHMARK')
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq.empresa_usuario (username, codigo_empresa) VALUES (')") +
                           Comprador + R"(', 0)
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.local_entrega (sequencial_local_entrega, descricao_local, local_default)
    VALUES (1, 'ALMOXARIFADO', 1) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.processo_compra (ano_processo, numero_processo, data_abertura, descricao,
    situacao, codigo_usuario, codigo_empresa, sequencial_local_entrega)
SELECT 2024, i, trunc(sysdate()) - i % 30, 'PROCESSO DE COMPRA ' || i,
       CASE WHEN i % 10 IN (0, 1) THEN 'D' ELSE 'E' END, ')" +
                           Comprador + R"(', 1, 1
  FROM generate_series(1, )" +
                           std::to_string(Processos) + R"() i;
INSERT INTO orbeq_mat.cotacao_compra SELECT i, 2024, i FROM generate_series(1, )" +
                           std::to_string(Processos) + R"() i;
INSERT INTO orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra,
    codigo_fornecedor, ordem, encerrada)
SELECT i * 10 + k, i, k, k, CASE WHEN k <= i % 3 THEN 1 ELSE 0 END
  FROM generate_series(1, )" +
                           std::to_string(Processos) + R"() i, generate_series(1, 2) k;
INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, sequencial_ordem_compra,
    codigo_empresa, codigo_fornecedor, ano_processo, numero_processo, aprovado, enviada,
    previsao_entrega, data_baixa)
SELECT 2024, i, i, 1, 1, 2024, i,
       CASE WHEN i % 10 IN (1, 2) THEN NULL WHEN i % 10 = 4 THEN 'N' ELSE 'S' END,
       CASE WHEN i % 10 IN (5, 6, 7, 8, 9) THEN 1 ELSE 0 END,
       trunc(sysdate()) + CASE WHEN i % 10 = 5 THEN 5 ELSE -5 END,
       CASE WHEN i % 10 = 9 THEN trunc(sysdate()) - 1 END
  FROM generate_series(1, )" +
                           std::to_string(Processos) + R"() i
 WHERE i % 10 <> 0;
INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra,
    codigo_material, quantidade, quantidade_recebida)
SELECT o.numero_ordem_compra * 10 + k, 2024, o.numero_ordem_compra, k, 10,
       CASE WHEN o.numero_ordem_compra % 10 = 7 AND k = 1 THEN 5
            WHEN o.numero_ordem_compra % 10 = 8 THEN 10 ELSE 0 END
  FROM orbeq_mat.ordem_compra o, generate_series(1, 2) k;
INSERT INTO orbeq_mat.ordem_compra_entregue
SELECT 2024, o.numero_ordem_compra, 1 FROM orbeq_mat.ordem_compra o
 WHERE o.numero_ordem_compra % 10 IN (7, 8, 9);
ANALYZE;
)");
}

// The floor: what any list of these processes must at least read.
const char *const SqlPiso = R"(
SELECT p.*, c.id_cotacao_compra, o.ordens, o.numeros, f.participantes, f.encerrados
  FROM orbeq_mat.processo_compra p
  JOIN orbeq_mat.cotacao_compra c ON c.ano_processo = p.ano_processo
                                 AND c.numero_processo = p.numero_processo
  LEFT JOIN (SELECT o.ano_processo, o.numero_processo, count(*) ordens,
                    string_agg(o.ano_ordem_compra || '/' || o.numero_ordem_compra, '; ') numeros
               FROM orbeq_mat.ordem_compra o
              GROUP BY o.ano_processo, o.numero_processo) o
         ON o.ano_processo = p.ano_processo AND o.numero_processo = p.numero_processo
  LEFT JOIN (SELECT x.id_cotacao_compra, count(*) participantes, sum(x.encerrada) encerrados
               FROM orbeq_mat.cotacao_compra_fornecedor x
              GROUP BY x.id_cotacao_compra) f ON f.id_cotacao_compra = c.id_cotacao_compra
 WHERE p.codigo_empresa = $1
   AND p.data_abertura BETWEEN $2 AND $3
)";

// A statement as the server receives it from libpq (company 1 and the period as parameters,
// typed by the server), every value read; it must return every process.
long long SqlDireto(PGconn *conn, const std::string &sql, const std::string &inicio,
                    const std::string &fim, const char *nome, int Processos)
{
    const char *valores[] = {"1", inicio.c_str(), fim.c_str()};
    PGresult *r = PQexecParams(conn, sql.c_str(), 3, nullptr, valores, nullptr, nullptr, 0);
    long long soma = 0;
    const int linhas = PQntuples(r), colunas = PQnfields(r);
    for (int l = 0; l < linhas; ++l)
        for (int c = 0; c < colunas; ++c)
            soma += PQgetisnull(r, l, c) ? 0 : PQgetlength(r, l, c);
    if (linhas != Processos) {
        std::fprintf(stderr, "%s: %d rows (%s)\n", nome, linhas, PQresultErrorMessage(r));
        std::exit(1);
    }
    PQclear(r);
    return soma;
}

// The list's statement with the server's parameter markers; the IN-list rows are the ones the
// refresh leaves.
std::string SqlComParametrosNumerados()
{
    QString sql = QString::fromUtf8(SqlMaintable);
    sql.replace(QStringLiteral(":codigo_empresa"), QStringLiteral("$1"));
    sql.replace(QStringLiteral(":data_inicial"), QStringLiteral("$2"));
    sql.replace(QStringLiteral(":data_final"), QStringLiteral("$3"));
    return sql.toStdString();
}

// One size: its session, its list and its workloads. Before each of its runs, its session takes
// the library's database name, which the list's queries find their session by.
struct Medida {
    Tamanho tamanho;
    Sessao sessao;
    TF_CotacaoCompra *lista = nullptr;
    std::string inicio, fim;
    bool completa = true;

    explicit Medida(const Tamanho &t) : tamanho(t), sessao(Preparado(t), Comprador) {}
    static const char *Preparado(const Tamanho &t)
    {
        PreparaBanco(t.banco, t.processos);
        return t.banco;
    }
};

void Assume(std::vector<std::unique_ptr<Medida>> &medidas, Medida &atual)
{
    for (auto &m : medidas)
        m->sessao.database.SetDatabaseName(m.get() == &atual ? QStringLiteral("Data_Base")
                                                             : QStringLiteral("Outra_Base"));
}

void BM_LocalizaContraSqlDiretoEPiso(benchmark::State &state)
{
    std::vector<std::unique_ptr<Medida>> medidas;
    for (const Tamanho &t : Tamanhos)
        medidas.push_back(std::make_unique<Medida>(t));
    const std::string sql = SqlComParametrosNumerados();
    std::vector<vex::bench::Workload> cargas;
    for (auto &m : medidas) {
        Medida &medida = *m;
        Assume(medidas, medida);
        medida.lista = CreateForm<TF_CotacaoCompra>();
        medida.lista->Show();
        for (QCheckBox *caixa : medida.lista->GroupBox1->findChildren<QCheckBox *>())
            caixa->setChecked(true);
        medida.inicio = medida.lista->cxDateEdit1->date().toString(Qt::ISODate).toStdString();
        medida.fim = medida.lista->cxDateEdit2->date().toString(Qt::ISODate).toStdString();
        const std::string n = std::to_string(medida.tamanho.processos);
        const auto assume = [&medidas, &medida] { Assume(medidas, medida); };
        cargas.push_back({"floor " + n,
                          [&medida] {
                              benchmark::DoNotOptimize(SqlDireto(medida.sessao.conn, SqlPiso,
                                                                 medida.inicio, medida.fim, "floor",
                                                                 medida.tamanho.processos));
                          },
                          {},
                          assume});
        cargas.push_back({"list statement " + n,
                          [&medida, &sql] {
                              benchmark::DoNotOptimize(
                                  SqlDireto(medida.sessao.conn, sql, medida.inicio, medida.fim,
                                            "list statement", medida.tamanho.processos));
                          },
                          {},
                          assume});
        cargas.push_back({"Localiza " + n,
                          [&medida] {
                              medida.lista->B_LocalizaClick();
                              medida.completa =
                                  medida.completa && medida.lista->Q_Maintable->RecordCount() ==
                                                         medida.tamanho.processos;
                          },
                          {},
                          assume});
    }
    const int rodadas = vex::bench::Rounds();
    for (auto _ : state)
        vex::bench::RunInterleaved(cargas, rodadas);
    for (auto &m : medidas) {
        Assume(medidas, *m);
        m->lista->Free();
        if (!m->completa)
            state.SkipWithError("the list does not hold every process");
    }
    vex::bench::PrintInterleaved(cargas, rodadas);
    const auto &piso50 = cargas[0], &sql50 = cargas[1], &localiza50 = cargas[2];
    const auto &piso200 = cargas[3], &sql200 = cargas[4], &localiza200 = cargas[5];
    // Each ratio with the load its two minimums were measured under.
    const auto razao = [](const char *rotulo, const vex::bench::Workload &a,
                          const vex::bench::Workload &b, const char *nota) {
        std::printf("  %s: min %.2f (%s; %.1f ms at load %.2f, %.1f ms at load %.2f)\n", rotulo,
                    a.Minimum() / b.Minimum(), nota, a.Minimum(), a.LoadAtMinimum(), b.Minimum(),
                    b.LoadAtMinimum());
    };
    razao("Localiza / list statement at 50,000", localiza50, sql50, "bar <= 1.2");
    razao("Localiza / list statement at 200,000", localiza200, sql200,
          "the form's share at the larger size");
    razao("Localiza / floor at 50,000", localiza50, piso50, "bar <= 3");
    razao("Localiza / floor at 200,000", localiza200, piso200, "no bar");
    razao("growth 50,000 -> 200,000: Localiza", localiza200, localiza50, "bar <= 4.4");
    razao("growth 50,000 -> 200,000: list statement", sql200, sql50, "no bar");
    razao("growth 50,000 -> 200,000: floor", piso200, piso50, "no bar");
    vex::bench::PrintLoad();
    state.counters["localiza_per_floor_50k"] = localiza50.Minimum() / piso50.Minimum();
    state.counters["localiza_growth_200k"] = localiza200.Minimum() / localiza50.Minimum();
}
BENCHMARK(BM_LocalizaContraSqlDiretoEPiso)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
