// Showing a purchase process in its detail form, in a database of thousands of processes, for
// three shapes of the same 6,000 quoted cells: 300 materials × 20 participants, 150 × 40 and
// 600 × 10. For each shape, interleaved in one run (VEX_BENCH_ROUNDS rounds, at least 30):
//   - the floor: the plainest reads of the same values with libpq, every value read: the requested
//     materials joined once with each participant's quotation row, each material's latest entry,
//     the participants with their suppliers, and the payment conditions they may be given (four
//     statements, no server function called);
//   - the same floor with the server functions the shown values rely on (the quotation unit and
//     the conversion factor), called once per request;
//   - the detail's statements: what the form runs for one showing, each once, with libpq;
//   - a later showing: the form, closed, opened again on the process;
//   - the first showing: a new form opened on the process.
// A showing is what opening the form does: its show handler, the window put on screen at a
// laptop's size, and the events that follow handled (the panels in view built, laid out and
// painted), so panels built only as they come into view are measured as a buyer meets them.
// It prints each one's minimum and median with the load they were measured under, then
// "showing/floor <ratio>" and "first/later <ratio>" from the minimums. VEX_BENCH_FORMA=150x40
// measures one shape only.
//
// Run by hand against a cluster with the schema in its template database:
//   export VEX_CLUSTER_DIR=$PWD/build/bench-cluster VEX_DATABASE=vex_template
//   bash tests/support/test-cluster.sh setup
//   eval "$(bash scripts/cluster.sh env)"
//   build/bench/purchasing/cotacao_compra_detalhe_bench
// The database vex_bench_detalhe is cloned from the template and filled on first run (drop it
// after a schema change).
#include "bench/common/rounds.h"
#include "bench/purchasing/banco_bench.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "purchasing/convite/sql_proposta.h"
#include "purchasing/processo/sql_cotacao_compra_detalhe.h"
#include "purchasing/processo/sql_material_cotacao.h"
#include "purchasing/processo/tf_cotacao_compra.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace vex::platform;
using namespace bench;

namespace {

const char *Banco = "vex_bench_detalhe";
const char *Comprador = "COMPRADOR_BENCH";

// The measured processes (year 2024, numbers 1 to 3), opened two days ago.
struct Forma {
    int processo;
    int materiais;
    int participantes;
};
constexpr Forma Formas[] = {{1, 300, 20}, {2, 150, 40}, {3, 600, 10}};
constexpr int ProcessosDeFundo = 4000;

// Company 1 with 4,000 older processes (10 to 30 materials, 3 to 8 participants, every one
// priced), 20,000 entry notes of its suppliers, and the three measured processes, half of their
// participants quoting in dollars.
void PreparaBanco()
{
    std::string medidos;
    for (const Forma &f : Formas) {
        const std::string p = std::to_string(f.processo), m = std::to_string(f.materiais),
                          n = std::to_string(f.participantes);
        medidos += R"(
INSERT INTO orbeq_mat.processo_compra (ano_processo, numero_processo, data_abertura, descricao,
    situacao, codigo_usuario, codigo_empresa, sequencial_local_entrega)
    VALUES (2024, )" +
                   p + R"(, trunc(sysdate()) - 2, 'PROCESSO MEDIDO', 'D', ')" + Comprador +
                   R"(', 1, 1);
INSERT INTO orbeq_mat.cotacao_compra VALUES ()" +
                   p + ", 2024, " + p + R"();
INSERT INTO orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra,
    codigo_fornecedor, ordem, codigo_moeda, id_condicao_pagamento_compra, encerrada)
SELECT )" + p + " * 1000 + k, " +
                   p + ", k, k, 1 + k % 2, 1, 0 FROM generate_series(1, " + n +
                   R"() k;
INSERT INTO orbeq_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa,
    codigo_material, codigo_unidade_medida, quantidade, ano_processo, numero_processo)
SELECT 2024, )" + p +
                   " * 10000 + k, 1, k, 'UN', 10 + k % 7, 2024, " + p +
                   " FROM generate_series(1, " + m + R"() k;
INSERT INTO orbeq_mat.cotacao_compra_material (id_cotacao_compra_material,
    id_cotacao_compra_fornecedor, codigo_material, codigo_unidade_medida, quantidade,
    quantidade_compra, valor_unitario, valor_total)
SELECT )" + p + " * 1000000 + f * 1000 + k, " +
                   p + R"( * 1000 + f, k, 'UN', 10, 10,
       (f * 7 + k * 3) % 97 + 1, ((f * 7 + k * 3) % 97 + 1) * 10
  FROM generate_series(1, )" +
                   n + ") f, generate_series(1, " + m + ") k;";
    }
    const std::string fundo = std::to_string(ProcessosDeFundo);
    const std::string carga = std::string(R"(
TRUNCATE orbeq_mat.processo_compra, orbeq_mat.cotacao_compra, orbeq_mat.cotacao_compra_fornecedor,
         orbeq_mat.solicitacao_compra, orbeq_mat.material, orbeq_mat.fornecedor,
         orbeq_fin.indice, orbeq_fin.cotacao_indice, orbeq_mat.condicao_pagamento_compra,
         orbeq_mat.nota_entrada, orbeq_mat.item_entrada CASCADE;
INSERT INTO orbeq_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'EMPRESA DO BENCHMARK')
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq.empresa_usuario (username, codigo_empresa) VALUES (')") +
                              Comprador + R"(', 0) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.local_entrega (sequencial_local_entrega, descricao_local, local_default)
    VALUES (1, 'ALMOXARIFADO', 1) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_fin.indice (codigo_indice, descricao, cifra) VALUES (1, 'REAL', 'R$'),
    (2, 'DOLAR', 'US$');
INSERT INTO orbeq_fin.cotacao_indice SELECT 2, trunc(sysdate()) - d, 5 + d / 100.0
  FROM generate_series(0, 400) d;
INSERT INTO orbeq_mat.fornecedor (codigo_fornecedor, razao_social, nome_vendedor, fone)
SELECT k, 'FORNECEDOR ' || k, 'VENDEDOR ' || k, '1100' || k FROM generate_series(1, 60) k;
INSERT INTO orbeq_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao, desconto,
    codigo_fornecedor)
SELECT k, 'CONDICAO ' || k, 0, CASE WHEN k > 5 THEN k END FROM generate_series(1, 30) k;
INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo,
    codigo_unidade_medida)
SELECT k, 'MATERIAL DO BENCHMARK ' || k, 1, 1, 'UN' FROM generate_series(1, 2000) k;
INSERT INTO orbeq_mat.processo_compra (ano_processo, numero_processo, data_abertura, descricao,
    situacao, codigo_usuario, codigo_empresa, sequencial_local_entrega)
SELECT 2024, p, trunc(sysdate()) - 40 - p % 360, 'PROCESSO ' || p, 'D', ')" +
                              Comprador + R"(', 1, 1
  FROM generate_series(1001, 1000 + )" +
                              fundo + R"() p;
INSERT INTO orbeq_mat.cotacao_compra SELECT 10000 + p, 2024, p
  FROM generate_series(1001, 1000 + )" +
                              fundo + R"() p;
INSERT INTO orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra,
    codigo_fornecedor, ordem, codigo_moeda, id_condicao_pagamento_compra, encerrada)
SELECT p * 100 + k, 10000 + p, 1 + (p + k) % 60, k, 1 + k % 2, 1, 1
  FROM generate_series(1001, 1000 + )" +
                              fundo + R"() p,
       generate_series(1, 8) k
 WHERE k <= 3 + p % 6;
INSERT INTO orbeq_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa,
    codigo_material, codigo_unidade_medida, quantidade, ano_processo, numero_processo)
SELECT 2024, 100000 + p * 100 + j, 1, 1 + (p * 7 + j) % 2000, 'UN', 1 + j, 2024, p
  FROM generate_series(1001, 1000 + )" +
                              fundo + R"() p,
       generate_series(1, 30) j
 WHERE j <= 10 + p % 21;
INSERT INTO orbeq_mat.cotacao_compra_material (id_cotacao_compra_material,
    id_cotacao_compra_fornecedor, codigo_material, codigo_unidade_medida, quantidade,
    quantidade_compra, valor_unitario, valor_total, vencedor)
SELECT 1000000000 + f.id_cotacao_compra_fornecedor * 100 + j, f.id_cotacao_compra_fornecedor,
       1 + (p * 7 + j) % 2000, 'UN', 1 + j, 1 + j, 1 + (p + j + f.ordem) % 50,
       (1 + j) * (1 + (p + j + f.ordem) % 50), CASE WHEN f.ordem = 1 THEN 1 ELSE 0 END
  FROM generate_series(1001, 1000 + )" +
                              fundo + R"() p
  JOIN orbeq_mat.cotacao_compra_fornecedor f ON f.id_cotacao_compra = 10000 + p,
       generate_series(1, 30) j
 WHERE j <= 10 + p % 21;
INSERT INTO orbeq_mat.nota_entrada (sequencial_nota_entrada, codigo_fornecedor, data_entrada)
SELECT n, 1 + n % 60, trunc(sysdate()) - n % 500 FROM generate_series(1, 20000) n;
INSERT INTO orbeq_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada,
    codigo_material, quantidade, valor_total)
SELECT n * 2 + i, n, 1 + (n * CASE WHEN i = 0 THEN 13 ELSE 29 END) % 2000, 5, 50 + n % 100
  FROM generate_series(1, 20000) n, generate_series(0, 1) i;
)" + medidos + "\nANALYZE;\n";
    PreparaBancoUmaVez(Banco, Comprador, "SELECT count(*) FROM orbeq_mat.processo_compra",
                       std::to_string(ProcessosDeFundo + 3), carga);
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

// The plainest reads of what the form shows.
const char *const SqlPisoMateriais = R"(
SELECT s.codigo_material, m.nome, s.quantidade, s.codigo_unidade_medida, s.marca,
       m.id_tipo_material_brc, q.*
  FROM orbeq_mat.solicitacao_compra s
  JOIN orbeq_mat.material m ON m.codigo_material = s.codigo_material
  LEFT JOIN (SELECT cf.ordem, cf.encerrada, cm.codigo_material, cm.codigo_unidade_medida,
                    cm.quantidade, cm.quantidade_compra, cm.valor_unitario, cm.tipo_imposto,
                    cm.valor_imposto, cm.percentual_icms, cm.valor_acrescimo, cm.valor_desconto,
                    cm.valor_icms_st, cm.valor_total, cm.vencedor, cm.prazo_entrega, cm.marca
               FROM orbeq_mat.cotacao_compra c
               JOIN orbeq_mat.cotacao_compra_fornecedor cf
                 ON cf.id_cotacao_compra = c.id_cotacao_compra
               JOIN orbeq_mat.cotacao_compra_material cm
                 ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
              WHERE c.ano_processo = $1 AND c.numero_processo = $2) q
         ON q.codigo_material = s.codigo_material
 WHERE s.ano_processo = $1 AND s.numero_processo = $2
)";
const char *const SqlPisoParticipantes = R"(
SELECT cf.*, f.razao_social, f.nome_fantasia, f.nome_vendedor, f.fone, f.e_mail, i.descricao,
       i.cifra, p.descricao, l.descricao_local
  FROM orbeq_mat.cotacao_compra c
  JOIN orbeq_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra = c.id_cotacao_compra
  LEFT JOIN orbeq_mat.fornecedor f ON f.codigo_fornecedor = cf.codigo_fornecedor
  LEFT JOIN orbeq_fin.indice i ON i.codigo_indice = cf.codigo_moeda
  LEFT JOIN orbeq_mat.condicao_pagamento_compra p
         ON p.id_condicao_pagamento_compra = cf.id_condicao_pagamento_compra
  LEFT JOIN orbeq_mat.local_entrega l ON l.sequencial_local_entrega = cf.sequencial_local_entrega
 WHERE c.ano_processo = $1 AND c.numero_processo = $2
)";
const char *const SqlPisoUltimasCompras = R"(
SELECT s.codigo_material, u.*
  FROM orbeq_mat.solicitacao_compra s
 CROSS JOIN LATERAL (SELECT n.data_entrada, n.codigo_fornecedor, i.valor_total, i.quantidade
                       FROM orbeq_mat.item_entrada i
                       JOIN orbeq_mat.nota_entrada n
                         ON n.sequencial_nota_entrada = i.sequencial_nota_entrada
                      WHERE i.codigo_material = s.codigo_material
                        AND n.data_entrada IS NOT NULL
                      ORDER BY n.data_entrada DESC, n.sequencial_nota_entrada DESC
                      LIMIT 1) u
 WHERE s.ano_processo = $1 AND s.numero_processo = $2
)";
const char *const SqlPisoCondicoes = R"(
SELECT p.id_condicao_pagamento_compra, p.descricao, p.desconto, p.codigo_fornecedor
  FROM orbeq_mat.condicao_pagamento_compra p
 WHERE p.codigo_fornecedor IS NULL
    OR p.codigo_fornecedor IN (SELECT cf.codigo_fornecedor
                                 FROM orbeq_mat.cotacao_compra_fornecedor cf
                                 JOIN orbeq_mat.cotacao_compra c
                                   ON c.id_cotacao_compra = cf.id_cotacao_compra
                                WHERE c.ano_processo = $1 AND c.numero_processo = $2)
)";

// The server functions the shown values rely on, each called once per request: the quotation
// unit and the purchase conversion factor. No plain read gives these values, so a second floor
// adds them.
const char *const SqlPisoFuncoes = R"(
SELECT pkg_cotacao_compra_material.retorna_unidade_cotacao(c.id_cotacao_compra,
                                                           s.codigo_material,
                                                           s.codigo_unidade_medida),
       orbeq_mat.f_fator_conversao_compra(s.codigo_material, s.codigo_unidade_medida)
  FROM orbeq_mat.solicitacao_compra s
  JOIN orbeq_mat.cotacao_compra c ON c.ano_processo = s.ano_processo
                                 AND c.numero_processo = s.numero_processo
 WHERE s.ano_processo = $1 AND s.numero_processo = $2
)";

long long Piso(PGconn *conn, const std::string &processo)
{
    return Le(conn, SqlPisoMateriais, {"2024", processo}) +
           Le(conn, SqlPisoUltimasCompras, {"2024", processo}) +
           Le(conn, SqlPisoParticipantes, {"2024", processo}) +
           Le(conn, SqlPisoCondicoes, {"2024", processo});
}

// The statements the form runs to show a process, each once.
struct SqlDetalhe {
    std::string materiais =
        Numerado(SqlMaterialCotacao(1).join(u'\n'), {"ano_processo", "numero_processo"});
    std::string cotacoes = Numerado(SqlCotacoesMaterial().join(u'\n'),
                                    {"ano_processo", "numero_processo", "data_base", "converter"});
    // The participants, their conditions and homologations, read once for every slot.
    std::string fornecedores =
        Numerado(SqlFornecedoresProcesso(), {"ano_processo", "numero_processo"});
    std::string prazos = Numerado(QString::fromUtf8(SqlPrazosPagamentoProcesso),
                                  {"ano_processo", "numero_processo"});
    std::string homologacoes = Numerado(QString::fromUtf8(SqlFornecedoresHomologBRCProcesso),
                                        {"ano_processo", "numero_processo"});
    std::string total =
        Numerado(QString::fromUtf8(SqlTotalFornecedores), {"ano_processo", "numero_processo"});
    std::string conversao =
        Numerado(QString::fromUtf8(SqlVerificaConversao), {"id_cotacao_compra"});
    std::string parametros = Numerado(QString::fromUtf8(SqlParametrosDetalhe), {"codigo_empresa"});
    std::string funcionario = Numerado(QString::fromUtf8(SqlPermiteAlterar), {"username"});
    std::string ordens =
        Numerado(QString::fromUtf8(SqlExisteOrdemCompra), {"ano_processo", "numero_processo"});
    std::string vencedor = Numerado(QString::fromUtf8(SqlExisteVencedor), {"id_cotacao_compra"});
    std::string empresa = Numerado(QString::fromUtf8(SqlDadosEmpresa), {"CODIGO_EMPRESA"});

    long long Executa(PGconn *conn, const Forma &f, const std::string &dataBase) const
    {
        const std::string p = std::to_string(f.processo);
        long long soma = Le(conn, funcionario, {Comprador});
        soma += Le(conn, conversao, {p});
        soma += Le(conn, parametros, {"1"});
        soma += Le(conn, total, {"2024", p});
        soma += Le(conn, materiais, {"2024", p});
        soma += Le(conn, cotacoes, {"2024", p, dataBase, "S"});
        soma += Le(conn, fornecedores, {"2024", p});
        soma += Le(conn, prazos, {"2024", p});
        soma += Le(conn, homologacoes, {"2024", p});
        soma += Le(conn, ordens, {"2024", p});
        soma += Le(conn, vencedor, {p});
        soma += Le(conn, empresa, {"1"});
        return soma;
    }
};

// The list opened on the measured processes, its detail form on one of them, as Altera leaves
// them.
TF_CotacaoCompra *AbreLista(int processo)
{
    TF_CotacaoCompra *lista = CreateForm<TF_CotacaoCompra>();
    lista->Show();
    if (!lista->Q_Maintable->Locate(QStringLiteral("NUMERO_PROCESSO"), Variant(processo))) {
        std::fprintf(stderr, "the list does not hold process %d\n", processo);
        std::exit(1);
    }
    F_CotacaoCompraDetalhe->MainTable = lista->Q_Maintable;
    lista->Q_Maintable->Edit();
    return lista;
}

void Fecha(TF_CotacaoCompra *lista)
{
    lista->Q_Maintable->Cancel();
    lista->Free();
}

// Opens the detail form as the list does (show handler, then the window on screen), the screen a
// laptop's, and handles what the opening posted.
void Abre(TF_CotacaoCompraDetalhe *d)
{
    d->setGeometry(0, 0, 1366, 768);
    d->Show();
    QCoreApplication::processEvents();
}

// Closes it as its user does, outside the measured time.
void FechaDetalhe(TF_CotacaoCompraDetalhe *d)
{
    d->hide();
    QCoreApplication::processEvents();
}

void MedeForma(Sessao &sessao, const Forma &f, benchmark::State &state)
{
    const SqlDetalhe sql;
    const std::string processo = std::to_string(f.processo);
    const std::string dataBase = bench::Valor(sessao.conn, "SELECT to_char(data_abertura, "
                                                           "'YYYY-MM-DD') FROM "
                                                           "orbeq_mat.processo_compra WHERE "
                                                           "ano_processo = 2024 AND "
                                                           "numero_processo = " +
                                                               processo);
    TF_CotacaoCompra *lista = AbreLista(f.processo);
    Abre(F_CotacaoCompraDetalhe);
    bool inteiro = true;
    const auto confere = [&] {
        TF_CotacaoCompraDetalhe *d = F_CotacaoCompraDetalhe;
        inteiro = inteiro && d->Q_Material->RecordCount() == f.materiais &&
                  d->TotalFornecedores() == f.participantes;
    };
    std::vector<vex::bench::Workload> cargas = {
        {"floor (libpq, 4 plain reads)",
         [&] { benchmark::DoNotOptimize(Piso(sessao.conn, processo)); }},
        {"floor with the server functions",
         [&] {
             benchmark::DoNotOptimize(Piso(sessao.conn, processo) +
                                      Le(sessao.conn, SqlPisoFuncoes, {"2024", processo}));
         }},
        {"detail's statements (libpq)",
         [&] { benchmark::DoNotOptimize(sql.Executa(sessao.conn, f, dataBase)); }},
        {"later showing",
         [&] {
             Abre(F_CotacaoCompraDetalhe);
             confere();
         },
         {},
         [&] { FechaDetalhe(F_CotacaoCompraDetalhe); }},
        {"first showing",
         [&] {
             Abre(F_CotacaoCompraDetalhe);
             confere();
         },
         {},
         // A new list and detail form, its panels not built yet; the form it replaces goes.
         [&] {
             FechaDetalhe(F_CotacaoCompraDetalhe);
             TF_CotacaoCompra *anterior = lista;
             lista = AbreLista(f.processo);
             Fecha(anterior);
         }},
    };
    const int rodadas = vex::bench::Rounds();
    vex::bench::RunInterleaved(cargas, rodadas);
    const QSize janela = F_CotacaoCompraDetalhe->size();
    Fecha(lista);
    if (!inteiro)
        state.SkipWithError("the form does not show the whole process");
    const QSize tela = QGuiApplication::primaryScreen()->size();
    std::printf("\n%d materials x %d participants (process 2024/%d among %d; screen %dx%d, "
                "window %dx%d)",
                f.materiais, f.participantes, f.processo, ProcessosDeFundo + 3, tela.width(),
                tela.height(), janela.width(), janela.height());
    vex::bench::PrintInterleaved(cargas, rodadas);
    const vex::bench::Workload &piso = cargas[0], &pisoFuncoes = cargas[1], &depois = cargas[3],
                               &primeira = cargas[4];
    std::printf("showing/floor %.2f   (bar <= 2: later showing %.1f ms at load %.2f, floor %.1f "
                "ms at load %.2f; paired %.2f)\n",
                depois.Minimum() / piso.Minimum(), depois.Minimum(), depois.LoadAtMinimum(),
                piso.Minimum(), piso.LoadAtMinimum(), vex::bench::PairedRatio(depois, piso));
    std::printf("showing/floor with the server functions %.2f   (floor %.1f ms at load %.2f)\n",
                depois.Minimum() / pisoFuncoes.Minimum(), pisoFuncoes.Minimum(),
                pisoFuncoes.LoadAtMinimum());
    std::printf("first/later %.2f   (bar <= 1.3: first showing %.1f ms at load %.2f)\n",
                primeira.Minimum() / depois.Minimum(), primeira.Minimum(),
                primeira.LoadAtMinimum());
    const std::string nome = std::to_string(f.materiais) + "x" + std::to_string(f.participantes);
    state.counters["showing_per_floor_" + nome] = depois.Minimum() / piso.Minimum();
    state.counters["first_per_later_" + nome] = primeira.Minimum() / depois.Minimum();
}

// VEX_BENCH_FORMA ("150x40") measures one shape only.
bool Escolhida(const Forma &f)
{
    const char *escolha = std::getenv("VEX_BENCH_FORMA");
    return !escolha ||
           std::to_string(f.materiais) + "x" + std::to_string(f.participantes) == escolha;
}

void BM_MostraProcesso(benchmark::State &state)
{
    PreparaBanco();
    Sessao sessao(Banco, Comprador);
    for (auto _ : state)
        for (const Forma &f : Formas)
            if (Escolhida(f))
                MedeForma(sessao, f, state);
}
BENCHMARK(BM_MostraProcesso)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
