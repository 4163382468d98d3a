// The direct purchase order document rendered to PDF for one approved order of 100 items and one
// of 1,000, each item with a purchase request. Prints each one's minimum and median over
// interleaved rounds (VEX_BENCH_ROUNDS, at least 30), the time per item at each size and their
// ratio (bar <= 1.2: the time grows linearly with the items).
//
// Run by hand against the test cluster (its template database holds the schema):
//   export VEX_CLUSTER_DIR=$PWD/build/test-cluster VEX_DATABASE=vex_template
//   bash tests/support/test-cluster.sh setup
//   eval "$(bash scripts/cluster.sh env)"
//   build/bench/directorder/relatorio_ordem_compra_bench
// The database vex_bench_ordem_direta is cloned from the template and filled on first run (drop
// it after a schema change).
#include "bench/common/documento_por_item.h"
#include "bench/purchasing/banco_bench.h"
#include "core_xe/shell/tglobal_library.h"
#include "directorder/ordem/relatorio_ordem_compra_direta.h"
#include "platform/db/query.h"
#include "platform/report/report.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QTemporaryDir>

#include <string>

using namespace vex::platform;
using namespace bench;

namespace {

const char *Banco = "vex_bench_ordem_direta";
const char *Comprador = "COMPRADOR_BENCH";

// Order 1 with 100 approved items, order 2 with 1,000, each item served by one request.
void PreparaBanco()
{
    PreparaBancoUmaVez(Banco, Comprador, "SELECT count(*) FROM orbeq_mat.item_compra", "1100", R"(
TRUNCATE orbeq_mat.ordem_compra, orbeq_mat.item_compra, orbeq_mat.solicitacao_compra CASCADE;
INSERT INTO orbeq_fin.indice (codigo_indice, descricao, cifra) VALUES (1, 'REAL', 'R$') ON CONFLICT DO NOTHING;
INSERT INTO orbeq_fis.empresa (codigo_empresa, razao_social, cidade, uf) VALUES (1, 'EMPRESA DO BENCHMARK', 'JOINVILLE', 'SC')
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq.empresa_usuario (username, codigo_empresa) VALUES ('COMPRADOR_BENCH', 1) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.fornecedor (codigo_fornecedor, razao_social, cgc) VALUES (1, 'FORNECEDOR DO BENCHMARK', '12345678000190')
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo)
SELECT m, 'MATERIAL DE TESTE NUMERO ' || m || ' COM UM NOME LONGO QUE OCUPA DUAS LINHAS NA COLUNA DO PRODUTO', 1, 1
  FROM generate_series(1, 1000) m ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, sequencial_ordem_compra, numero_ordem,
    codigo_empresa, codigo_fornecedor, codigo_indice, data_emissao, previsao_entrega, aprovado, direta, origem)
VALUES (2026, 1, 1, '2026/1', 1, 1, 1, trunc(sysdate()), trunc(sysdate()) + 10, 'S', 1, 'C'),
       (2026, 2, 2, '2026/2', 1, 1, 1, trunc(sysdate()), trunc(sysdate()) + 10, 'S', 1, 'C');
INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra, codigo_material,
    codigo_unidade_medida, quantidade, valor_unitario, valor_total, percentual_ipi, valor_ipi, valor_icms_st, aprovado)
SELECT o.numero * 10000 + m, 2026, o.numero, m, 'PC', 2, 10.5, 21, 5, 1.05, 0, 1
  FROM (VALUES (1, 100), (2, 1000)) o (numero, itens)
 CROSS JOIN LATERAL generate_series(1, o.itens) m;
INSERT INTO orbeq_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material,
    quantidade, id_item_compra, observacao)
SELECT 2026, i.id_item_compra, 1, i.codigo_material, 2, i.id_item_compra, 'REPOSICAO DE ESTOQUE'
  FROM orbeq_mat.item_compra i;
ANALYZE;
)");
}

void BM_DocumentoPor100E1000Itens(benchmark::State &state)
{
    PreparaBanco();
    // The library's global connection, on the buyer's session as the host's text would open it.
    PGconn *conn = Conecta(std::string("dbname=") + Banco + " user=" + Comprador);
    Exec(conn, "SET ROLE orbeq_user");
    Exec(conn, "CALL pkg_orbeq.set_empresa(1)");
    TGlobal_Library global;
    Global_Library = &global;
    global.DBXConnection->Adopt(conn);
    RelatorioOrdemCompraDireta relatorio;
    QTemporaryDir pasta;
    relatorio.ppReport1->device = ReportDevice::PdfFile;
    relatorio.ppReport1->showPrintDialog = false;
    relatorio.ppReport1->fileName = pasta.filePath("ORDEM_COMPRA.PDF");
    Exec(conn, "DELETE FROM orbeq.clausula_in WHERE chave = 2");
    RelatorioOrdemCompraDireta::InsereOrdem(2, Variant(1), Variant(2026));
    RelatorioOrdemCompraDireta::InsereOrdem(2, Variant(2), Variant(2026));
    bool completo = true;
    auto gera = [&](int numero, int itens) {
        relatorio.Abre(2, Variant(numero), Variant(2026));
        completo = completo && relatorio.Q_Relatorio->RecordCount() == itens;
        relatorio.ppReport1->Print();
    };
    vex::bench::MedeDocumentoPorItem(state, [&] { gera(1, 100); }, [&] { gera(2, 1000); });
    if (!completo)
        state.SkipWithError("the document does not hold every item");
    global.DBXConnection->Detach();
    Global_Library = nullptr;
    PQfinish(conn);
}
BENCHMARK(BM_DocumentoPor100E1000Itens)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
