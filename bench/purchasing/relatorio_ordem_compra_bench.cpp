// The purchase order document of one order with 100 and with 1 000 approved items (one request
// each), produced to PDF from the test cluster in interleaved rounds (VEX_BENCH_ROUNDS, at least
// 30): the time per item of both and their ratio. A request sub-report that read its rows from the
// first for each item would grow with the square of the items and miss the bar of 1.2.
//
// Run by hand against the test cluster, as the list's benchmark says; the database
// vex_bench_ordem is cloned from the template and filled on first run.
#include "bench/common/documento_por_item.h"
#include "bench/purchasing/banco_bench.h"
#include "platform/db/variant.h"
#include "platform/report/report.h"
#include "purchasing/envio/relatorio_ordem_compra.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <string>

using namespace vex::platform;
using namespace bench;

namespace {

const char *Banco = "vex_bench_ordem";
const char *Comprador = "COMPRADOR_BENCH";

// Process 1 with order 1 of 100 items and order 2 of 1 000, each item with its request.
void PreparaBanco()
{
    PreparaBancoUmaVez(Banco, Comprador, "SELECT count(*) FROM orbeq_mat.item_compra", "1100",
                       std::string(R"(
TRUNCATE orbeq_mat.processo_compra, orbeq_mat.cotacao_compra, orbeq_mat.cotacao_compra_fornecedor,
         orbeq_mat.solicitacao_compra, orbeq_mat.material, orbeq_mat.fornecedor,
         orbeq_mat.ordem_compra, orbeq_mat.item_compra, orbeq_fin.indice CASCADE;
INSERT INTO orbeq_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'EMPRESA DO BENCHMARK')
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq.empresa_usuario (username, codigo_empresa) VALUES (')") +
                           Comprador + R"(', 0) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.local_entrega (sequencial_local_entrega, descricao_local, local_default)
    VALUES (1, 'ALMOXARIFADO', 1) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_fin.indice (codigo_indice, descricao, cifra) VALUES (1, 'REAL', 'R$');
INSERT INTO orbeq_mat.processo_compra (ano_processo, numero_processo, data_abertura, descricao,
    situacao, codigo_usuario, codigo_empresa, sequencial_local_entrega)
    VALUES (2024, 1, trunc(sysdate()) - 2, 'PROCESSO DO BENCHMARK', 'E', ')" +
                           Comprador + R"(', 1, 1);
INSERT INTO orbeq_mat.cotacao_compra VALUES (1, 2024, 1);
INSERT INTO orbeq_mat.fornecedor (codigo_fornecedor, razao_social) VALUES (1, 'FORNECEDOR');
INSERT INTO orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra,
    codigo_fornecedor, ordem, encerrada) VALUES (1, 1, 1, 1, 1);
INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo,
    codigo_unidade_medida)
SELECT k, 'MATERIAL DO BENCHMARK ' || k, 1, 1, 'UN' FROM generate_series(1, 1000) k;
INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, sequencial_ordem_compra,
    codigo_empresa, codigo_fornecedor, ano_processo, numero_processo, codigo_indice,
    data_emissao, previsao_entrega, sequencial_local_entrega, aprovado)
SELECT 2024, o, o, 1, 1, 2024, 1, 1, trunc(sysdate()), trunc(sysdate()) + 10, 1, 'S'
  FROM generate_series(1, 2) o;
INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra,
    codigo_material, codigo_unidade_medida, quantidade, valor_unitario, valor_total,
    percentual_icms, percentual_ipi, aprovado)
SELECT o * 10000 + k, 2024, o, k, 'UN', 2, 1.5, 3, 12, 5, 1
  FROM generate_series(1, 2) o, generate_series(1, 1000) k
 WHERE o = 2 OR k <= 100;
INSERT INTO orbeq_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa,
    codigo_material, codigo_unidade_medida, quantidade, ano_processo, numero_processo,
    id_item_compra)
SELECT 2024, id_item_compra, 1, codigo_material, 'UN', 2, 2024, 1, id_item_compra
  FROM orbeq_mat.item_compra;
ANALYZE;
)");
}

// Produces order `numero` to a PDF.
void Produz(RelatorioOrdemCompra &relatorio, Sessao &sessao, int numero)
{
    Exec(sessao.conn, "DELETE FROM orbeq.clausula_in WHERE chave = 2");
    Exec(sessao.conn, "INSERT INTO orbeq.clausula_in (chave, numero) VALUES (2, " +
                          std::to_string(numero) + ")");
    relatorio.Abre(Variant(2024), Variant(numero), 2, Variant(2024), Variant(1));
    relatorio.ppReport1->Print();
}

void BM_OrdemDe100E1000Itens(benchmark::State &state)
{
    PreparaBanco();
    Sessao sessao(Banco, Comprador);
    RelatorioOrdemCompra relatorio;
    QTemporaryDir pasta;
    relatorio.ppReport1->device = ReportDevice::PdfFile;
    relatorio.ppReport1->fileName = pasta.filePath(QStringLiteral("ORDEM_COMPRA.PDF"));
    vex::bench::MedeDocumentoPorItem(
        state, [&] { Produz(relatorio, sessao, 1); }, [&] { Produz(relatorio, sessao, 2); });
}
BENCHMARK(BM_OrdemDe100E1000Itens)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
