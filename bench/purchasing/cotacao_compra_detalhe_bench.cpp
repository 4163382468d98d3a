// Showing a purchase process of 300 materials and 20 participants in its detail form (the slots
// already built), against the form's own statements run directly with libpq with every value
// read: the materials query for 20 participants, the 20 participant queries and payment
// condition lists, and the state reads. Prints both medians and their ratio, and the first
// showing (which builds the 20 slots) apart.
//
// Run by hand against the test cluster, as the list's benchmark says; the database
// vex_bench_detalhe is cloned from the template and filled on first run.
#include "bench/purchasing/banco_bench.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "purchasing/sql_cotacao_compra_detalhe.h"
#include "purchasing/sql_material_cotacao.h"
#include "purchasing/tf_cotacao_compra.h"
#include "purchasing/tf_cotacao_compra_detalhe.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QCheckBox>
#include <QGroupBox>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace vex::platform;
using namespace bench;

namespace {

constexpr int Materiais = 300;
constexpr int Participantes = 20;
const char *Banco = "vex_bench_detalhe";
const char *Comprador = "COMPRADOR_BENCH";

// One process of company 1 with 300 requested materials and 20 participants, half of them in
// dollars, each with a priced row for every material.
void PreparaBanco()
{
    const std::string m = std::to_string(Materiais), p = std::to_string(Participantes);
    PreparaBancoUmaVez(Banco, Comprador, "SELECT count(*) FROM orbeq_mat.cotacao_compra_material",
                       std::to_string(Materiais * Participantes), std::string(R"(
TRUNCATE orbeq_mat.processo_compra, orbeq_mat.cotacao_compra, orbeq_mat.cotacao_compra_fornecedor,
         orbeq_mat.solicitacao_compra, orbeq_mat.material, orbeq_mat.fornecedor,
         orbeq_fin.indice, orbeq_fin.cotacao_indice, orbeq_mat.condicao_pagamento_compra CASCADE;
INSERT INTO orbeq_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'EMPRESA DO BENCHMARK')
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq.empresa_usuario (username, codigo_empresa) VALUES (')") +
                   Comprador + R"(', 0) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.local_entrega (sequencial_local_entrega, descricao_local, local_default)
    VALUES (1, 'ALMOXARIFADO', 1) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_fin.indice (codigo_indice, descricao, cifra) VALUES (1, 'REAL', 'R$'),
    (2, 'DOLAR', 'US$');
INSERT INTO orbeq_fin.cotacao_indice SELECT 2, trunc(sysdate()) - d, 5 + d / 100.0
  FROM generate_series(0, 60) d;
INSERT INTO orbeq_mat.processo_compra (ano_processo, numero_processo, data_abertura, descricao,
    situacao, codigo_usuario, codigo_empresa, sequencial_local_entrega)
    VALUES (2024, 1, trunc(sysdate()) - 2, 'PROCESSO DO BENCHMARK', 'D', ')" +
                   Comprador + R"(', 1, 1);
INSERT INTO orbeq_mat.cotacao_compra VALUES (1, 2024, 1);
INSERT INTO orbeq_mat.fornecedor (codigo_fornecedor, razao_social, nome_vendedor, fone)
SELECT k, 'FORNECEDOR ' || k, 'VENDEDOR ' || k, '1100' || k FROM generate_series(1, )" +
                   p + R"() k;
INSERT INTO orbeq_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao, desconto,
    codigo_fornecedor)
SELECT k, 'CONDICAO ' || k, 0, CASE WHEN k > 5 THEN k END FROM generate_series(1, 30) k;
INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo,
    codigo_unidade_medida)
SELECT k, 'MATERIAL DO BENCHMARK ' || k, 1, 1, 'UN' FROM generate_series(1, )" +
                   m + R"() k;
INSERT INTO orbeq_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa,
    codigo_material, codigo_unidade_medida, quantidade, ano_processo, numero_processo)
SELECT 2024, k, 1, k, 'UN', 10 + k % 7, 2024, 1 FROM generate_series(1, )" +
                   m + R"() k;
INSERT INTO orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra,
    codigo_fornecedor, ordem, codigo_moeda, id_condicao_pagamento_compra, encerrada)
SELECT k, 1, k, k, 1 + k % 2, 1, 0 FROM generate_series(1, )" +
                   p + R"() k;
INSERT INTO orbeq_mat.cotacao_compra_material (id_cotacao_compra_material,
    id_cotacao_compra_fornecedor, codigo_material, codigo_unidade_medida, quantidade,
    quantidade_compra, valor_unitario, valor_total)
SELECT f * 1000 + k, f, k, 'UN', 10, 10, (f * 7 + k * 3) % 97 + 1,
       ((f * 7 + k * 3) % 97 + 1) * 10
  FROM generate_series(1, )" +
                   p + R"() f, generate_series(1, )" + m + R"() k;
ANALYZE;
)");
}

// A statement with its named parameters as $1, $2, … in the order given.
std::string Numerado(QString sql, const QStringList &nomes)
{
    for (int i = 0; i < nomes.size(); ++i)
        sql.replace(u':' + nomes[i], u'$' + QString::number(i + 1));
    return sql.toStdString();
}

// Runs a statement with text parameters and reads every value.
long long Le(PGconn *conn, const std::string &sql, const std::vector<std::string> &valores)
{
    std::vector<const char *> ponteiros;
    for (const std::string &v : valores)
        ponteiros.push_back(v.c_str());
    PGresult *r = PQexecParams(conn, sql.c_str(), int(ponteiros.size()), nullptr, ponteiros.data(),
                               nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "%s\n%s", sql.c_str(), PQresultErrorMessage(r));
        std::exit(1);
    }
    long long soma = 0;
    const int linhas = PQntuples(r), colunas = PQnfields(r);
    for (int l = 0; l < linhas; ++l)
        for (int c = 0; c < colunas; ++c)
            soma += PQgetisnull(r, l, c) ? 0 : PQgetlength(r, l, c);
    PQclear(r);
    return soma;
}

// The statements the form runs to show the process, each once.
struct SqlDireto {
    std::string material = Numerado(SqlMaterialCotacao(Participantes).join(u'\n'),
                                    {"ano_processo", "numero_processo", "data_base", "converter"});
    std::string fornecedor =
        Numerado(QString::fromUtf8(SqlFornecedor), {"ano_processo", "numero_processo", "ordem"});
    std::string prazo = Numerado(QString::fromUtf8(SqlPrazoPagamento), {"codigo_fornecedor"});
    std::string total =
        Numerado(QString::fromUtf8(SqlTotalFornecedores), {"ano_processo", "numero_processo"});
    std::string conversao =
        Numerado(QString::fromUtf8(SqlVerificaConversao), {"id_cotacao_compra"});
    std::string parametros = Numerado(QString::fromUtf8(SqlParametrosDetalhe), {"codigo_empresa"});
    std::string funcionario = Numerado(QString::fromUtf8(SqlPermiteAlterar), {"username"});
    std::string ordens =
        Numerado(QString::fromUtf8(SqlExisteOrdemCompra), {"ano_processo", "numero_processo"});
    std::string vencedor = Numerado(QString::fromUtf8(SqlExisteVencedor), {"id_cotacao_compra"});

    long long Executa(PGconn *conn, const std::string &dataBase) const
    {
        long long soma = Le(conn, funcionario, {Comprador});
        soma += Le(conn, conversao, {"1"});
        soma += Le(conn, parametros, {"1"});
        soma += Le(conn, total, {"2024", "1"});
        soma += Le(conn, material, {"2024", "1", dataBase, "S"});
        for (int n = 1; n <= Participantes; ++n) {
            soma += Le(conn, fornecedor, {"2024", "1", std::to_string(n)});
            soma += Le(conn, prazo, {std::to_string(n)});
        }
        soma += Le(conn, ordens, {"2024", "1"});
        soma += Le(conn, vencedor, {"1"});
        return soma;
    }
};

// Both workloads in turn, so that a busy machine slows both alike; the medians are compared.
void BM_MostraProcessoContraSqlDireto(benchmark::State &state)
{
    PreparaBanco();
    Sessao sessao(Banco, Comprador);
    TF_CotacaoCompra *lista = CreateForm<TF_CotacaoCompra>();
    lista->Show();
    if (!lista->Q_Maintable->Locate(QStringLiteral("NUMERO_PROCESSO"), Variant(1))) {
        state.SkipWithError("the list does not hold the process");
        return;
    }
    TF_CotacaoCompraDetalhe *detalhe = F_CotacaoCompraDetalhe;
    detalhe->MainTable = lista->Q_Maintable;
    lista->Q_Maintable->Edit();
    const std::string dataBase = lista->Q_Maintable->FieldByName(QStringLiteral("DATA_ABERTURA"))
                                     ->AsDateTime()
                                     .ToQDate()
                                     .toString(Qt::ISODate)
                                     .toStdString();

    const auto c0 = std::chrono::steady_clock::now();
    detalhe->FormShow();
    const double primeira =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - c0).count();
    if (detalhe->FUltimoIndiceFornecedorCriado != Participantes ||
        detalhe->Q_Material->RecordCount() != Materiais)
        state.SkipWithError("the form does not show the whole process");

    const SqlDireto sql;
    std::vector<double> direto, mostra;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(sql.Executa(sessao.conn, dataBase));
        auto t1 = std::chrono::steady_clock::now();
        detalhe->FormShow();
        auto t2 = std::chrono::steady_clock::now();
        direto.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        mostra.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    lista->Q_Maintable->Cancel();
    lista->Free();
    const double d = Mediana(direto), m = Mediana(mostra);
    state.counters["direct_sql_ms"] = d;
    state.counters["show_ms"] = m;
    state.counters["first_show_ms"] = primeira;
    state.counters["ratio"] = d > 0 ? m / d : 0;
    std::printf("direct SQL %.1f ms, showing %.1f ms, ratio %.2f; first showing (20 slots built) "
                "%.1f ms\n",
                d, m, d > 0 ? m / d : 0, primeira);
}
BENCHMARK(BM_MostraProcessoContraSqlDireto)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace
