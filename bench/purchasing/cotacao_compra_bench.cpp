// Refreshing the purchase process list (Localiza with every status box ticked) over 50,000
// processes, against the list's own statement run directly with libpq and against the floor: a
// plain read of the same processes joined with their quotation, their orders aggregated once
// (count and numbers) and their participants counted. Every value is read in each. Prints each
// one's minimum and median over interleaved rounds (VEX_BENCH_ROUNDS, at least 30) and the ratios.
//
// Run by hand against the test cluster (its template database holds the schema):
//   export VEX_CLUSTER_DIR=$PWD/build-list/test-cluster VEX_DATABASE=vex_template
//   bash tests/support/test-cluster.sh setup
//   eval "$(bash scripts/cluster.sh env)"
//   build-list/bench/purchasing/cotacao_compra_bench
// The database vex_bench_cotacao is cloned from the template and filled on first run (drop it
// after a schema change, so that it is cloned again with the new indexes).
#include "bench/common/rounds.h"
#include "bench/purchasing/banco_bench.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "purchasing/sql_cotacao_compra.h"
#include "purchasing/tf_cotacao_compra.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace vex::platform;
using namespace bench;

namespace {

constexpr int Processos = 50000;
const char *Banco = "vex_bench_cotacao";
const char *Comprador = "COMPRADOR_BENCH";

// 50,000 processes of company 1 opened in the last 30 days, each with its quotation record and
// two participants; nine in ten have an order with two items, spread over every status.
void PreparaBanco()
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

Sessao &Compartilhada()
{
    static Sessao *sessao = [] {
        PreparaBanco();
        return new Sessao(Banco, Comprador);
    }();
    return *sessao;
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
                    const std::string &fim, const char *nome)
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

// The three workloads in turn, round after round, so that a busy machine slows them alike.
void BM_LocalizaContraSqlDiretoEPiso(benchmark::State &state)
{
    Sessao &sessao = Compartilhada();
    TF_CotacaoCompra *lista = CreateForm<TF_CotacaoCompra>();
    lista->Show();
    for (QCheckBox *caixa : lista->GroupBox1->findChildren<QCheckBox *>())
        caixa->setChecked(true);
    const std::string sql = SqlComParametrosNumerados();
    const std::string inicio = lista->cxDateEdit1->date().toString(Qt::ISODate).toStdString();
    const std::string fim = lista->cxDateEdit2->date().toString(Qt::ISODate).toStdString();
    bool completa = true;
    std::vector<vex::bench::Workload> cargas = {
        {"floor query (libpq, every value)",
         [&] { benchmark::DoNotOptimize(SqlDireto(sessao.conn, SqlPiso, inicio, fim, "floor")); },
         {}},
        {"list statement (libpq, every value)",
         [&] {
             benchmark::DoNotOptimize(SqlDireto(sessao.conn, sql, inicio, fim, "list statement"));
         },
         {}},
        {"Localiza (the form's refresh)",
         [&] {
             lista->B_LocalizaClick();
             completa = completa && lista->Q_Maintable->RecordCount() == Processos;
         },
         {}},
    };
    const int rodadas = vex::bench::Rounds();
    for (auto _ : state)
        vex::bench::RunInterleaved(cargas, rodadas);
    lista->Free();
    if (!completa)
        state.SkipWithError("the list does not hold every process");
    vex::bench::PrintInterleaved(cargas, rodadas);
    const double direto = cargas[1].Minimum(), localiza = cargas[2].Minimum();
    std::printf("  Localiza / list statement: min %.2f  median %.2f (bar <= 1.2)\n",
                direto > 0 ? localiza / direto : 0,
                cargas[1].Median() > 0 ? cargas[2].Median() / cargas[1].Median() : 0);
    std::printf("  Localiza / floor: min %.2f (bar <= 4)\n",
                cargas[0].Minimum() > 0 ? localiza / cargas[0].Minimum() : 0);
    vex::bench::PrintLoad();
    state.counters["floor_min_ms"] = cargas[0].Minimum();
    state.counters["direct_sql_min_ms"] = direto;
    state.counters["localiza_min_ms"] = localiza;
}
BENCHMARK(BM_LocalizaContraSqlDiretoEPiso)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
