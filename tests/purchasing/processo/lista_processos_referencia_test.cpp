// The process list's statement against the reference statement it replaced: the same fields
// with the same types, the same rows in the same order and the same values, on the demo's
// processes and on a generated set that reaches every status, the processes the list leaves out
// and order lists longer than the column shows.
#include "platform/db/db.h"
#include "purchasing/processo/sql_cotacao_compra.h"
#include "tests/database/database_support.h"
#include "tests/purchasing/processo/sql_cotacao_compra_referencia.h"
#include "tests/support/suite_database.h"
#include "tests/support/texto_valor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace vex::platform;
using vex::test::Connection;
using vex::test::ScratchDatabase;
using vex::test::TextoDoValor;

namespace {

// Which status codes the IN-list of the list holds.
void MarcaSituacoes(Connection &conexao, const std::vector<int> &codigos)
{
    conexao.Exec("DELETE FROM orbeq.clausula_in WHERE chave = 99");
    for (int codigo : codigos)
        conexao.Exec("INSERT INTO orbeq.clausula_in (chave, numero) VALUES (99, " +
                     std::to_string(codigo) + ")");
}

// What the reference gave: the status codes of its rows and its longest order list.
struct Listados {
    std::set<int> codigos;
    int maiorOrdemCompra = 0;
};

// Opens both statements for a company and a period and checks fields, types, rows and values
// of the list's statement against the reference.
Listados ComparaComReferencia(Database &db, int empresa, const Variant &inicio, const Variant &fim,
                              const std::string &rotulo)
{
    const auto abre = [&](Query &q, const char *sql) {
        q.SetDatabase(&db);
        q.SQL.SetText(QString::fromUtf8(sql));
        q.ParamByName(QStringLiteral("codigo_empresa")).SetValue(Variant(empresa));
        q.ParamByName(QStringLiteral("data_inicial")).SetAsDate(inicio.AsDateTime().DatePart());
        q.ParamByName(QStringLiteral("data_final")).SetAsDate(fim.AsDateTime().DatePart());
        q.Open();
    };
    Query referencia, lista;
    abre(referencia, SqlMaintableReferencia);
    abre(lista, SqlMaintable);

    Listados listados;
    EXPECT_EQ(lista.FieldNames(), referencia.FieldNames()) << rotulo;
    if (lista.FieldNames() != referencia.FieldNames())
        return listados;
    for (int i = 0; i < referencia.FieldCount(); ++i) {
        const Field *a = referencia.Fields()[size_t(i)];
        const Field *b = lista.Fields()[size_t(i)];
        const std::string campo = rotulo + ": " + a->FieldName().toStdString();
        EXPECT_EQ(b->DataType(), a->DataType()) << campo;
        EXPECT_EQ(b->Size(), a->Size()) << campo;
        EXPECT_EQ(b->Precision(), a->Precision()) << campo;
        EXPECT_EQ(b->Scale(), a->Scale()) << campo;
    }
    EXPECT_EQ(lista.RecordCount(), referencia.RecordCount()) << rotulo;
    const int linhas = std::min(lista.RecordCount(), referencia.RecordCount());
    const int situacao = referencia.FieldByName(QStringLiteral("CODIGO_SITUACAO_COMPRA"))->Index();
    const int ordens = referencia.FieldByName(QStringLiteral("ORDEM_COMPRA"))->Index();
    for (int r = 0; r < linhas; ++r) {
        listados.codigos.insert(int(referencia.ValueAt(r, situacao).AsInteger()));
        listados.maiorOrdemCompra = std::max(listados.maiorOrdemCompra,
                                             int(referencia.ValueAt(r, ordens).AsString().size()));
        for (int i = 0; i < referencia.FieldCount(); ++i) {
            const Variant esperado = referencia.ValueAt(r, i);
            const Variant lido = lista.ValueAt(r, i);
            EXPECT_TRUE(esperado == lido)
                << rotulo << ", row " << r << ", "
                << referencia.Fields()[size_t(i)]->FieldName().toStdString() << ": expected "
                << TextoDoValor(esperado) << ", read " << TextoDoValor(lido);
        }
    }
    return listados;
}

// Processes of companies 1 and 2 opened over the last 60 days and a few long before, with zero
// to three orders each (one process in fifty has twelve, more than the order column shows), the
// orders approved, refused or undecided, sent or not, due before, on or after today or without a
// date, written off or not, delivered or not, with zero to three items received in none, in part,
// in full or beyond, some without an ordered quantity. Some processes are left out by the list:
// of a user who cannot log in, without a delivery place, without a quotation record.
const char *const Gerados = R"(
INSERT INTO orbeq_fis.empresa (codigo_empresa, razao_social)
    VALUES (1, 'EMPRESA UM'), (2, 'EMPRESA DOIS') ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.local_entrega (sequencial_local_entrega, descricao_local, local_default)
    VALUES (1, 'ALMOXARIFADO', 1), (2, 'OBRA', 0) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.processo_compra (ano_processo, numero_processo, data_abertura, descricao,
    situacao, codigo_usuario, codigo_empresa, sequencial_local_entrega, redespacho)
SELECT 2024, i,
       trunc(sysdate()) - CASE WHEN i % 11 = 0 THEN 400 ELSE i % 60 END,
       'PROCESSO ' || i,
       CASE i % 4 WHEN 0 THEN 'E' WHEN 1 THEN 'D' WHEN 2 THEN NULL ELSE 'E' END,
       CASE WHEN i % 13 = 0 THEN 'NINGUEM' ELSE 'postgres' END,
       CASE WHEN i % 7 = 0 THEN 2 ELSE 1 END,
       CASE WHEN i % 17 = 0 THEN NULL ELSE 1 + i % 2 END,
       CASE WHEN i % 3 = 0 THEN '1' ELSE '0' END
  FROM generate_series(1, 600) i;
INSERT INTO orbeq_mat.cotacao_compra
SELECT 1000 + (i * 7919) % 600, 2024, i FROM generate_series(1, 600) i WHERE i % 19 <> 0;
INSERT INTO orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra,
    codigo_fornecedor, ordem, encerrada)
SELECT c.id_cotacao_compra * 10 + k, c.id_cotacao_compra, k, k,
       CASE WHEN k <= c.numero_processo % 4 - 1 THEN 1 ELSE 0 END
  FROM orbeq_mat.cotacao_compra c, generate_series(1, 3) k
 WHERE k <= c.numero_processo % 4;
INSERT INTO orbeq_mat.hist_alt_cotacao_compra (id_cotacao_compra, nome_campo)
SELECT c.id_cotacao_compra, 'DATA_ENCERRAMENTO'
  FROM orbeq_mat.cotacao_compra c, generate_series(1, 2) k
 WHERE k <= c.numero_processo % 5 - 2;
INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, sequencial_ordem_compra,
    codigo_empresa, codigo_fornecedor, ano_processo, numero_processo, aprovado, enviada,
    previsao_entrega, data_baixa)
SELECT 2023 + k % 2, i * 20 + 13 - k, i * 20 + k, 1, 1, 2024, i,
       CASE (i / 2 + k) % 4 WHEN 0 THEN NULL WHEN 2 THEN 'N' ELSE 'S' END,
       (i / 5 + k) % 2,
       CASE (i + 2 * k) % 5 WHEN 0 THEN NULL WHEN 1 THEN trunc(sysdate()) - 3
            WHEN 2 THEN trunc(sysdate()) WHEN 3 THEN trunc(sysdate()) + 2
            ELSE trunc(sysdate()) - 1 END,
       CASE WHEN (i + k) % 6 = 0 THEN trunc(sysdate()) - 1 END
  FROM generate_series(1, 600) i, generate_series(1, 12) k
 WHERE k <= CASE WHEN i % 50 = 1 THEN 12 ELSE (i / 3) % 4 END;
INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra,
    codigo_material, quantidade, quantidade_recebida)
SELECT o.sequencial_ordem_compra * 10 + j, o.ano_ordem_compra, o.numero_ordem_compra, j,
       CASE WHEN (o.sequencial_ordem_compra + j) % 9 = 0 THEN NULL ELSE 10 END,
       CASE (o.sequencial_ordem_compra / 3 + j) % 5 WHEN 0 THEN 0 WHEN 1 THEN 5 WHEN 3 THEN 12
            ELSE 10 END
  FROM orbeq_mat.ordem_compra o, generate_series(1, 3) j
 WHERE j <= (o.sequencial_ordem_compra / 2) % 4;
INSERT INTO orbeq_mat.ordem_compra_entregue
SELECT o.ano_ordem_compra, o.numero_ordem_compra, s
  FROM orbeq_mat.ordem_compra o, generate_series(1, 2) s
 WHERE (o.sequencial_ordem_compra / 7) % 3 <> 0 AND s <= 1 + o.sequencial_ordem_compra % 2;
ANALYZE;
)";

struct Caso {
    const char *rotulo;
    int empresa;
    const char *inicio; // server expressions
    const char *fim;
    std::vector<int> situacoes;
    bool todasAparecem = false; // every status code is among the rows
};

// The generated set: every status appears, each company and period gives the same rows, and an
// IN-list of some codes keeps the same processes.
TEST(ListaProcessosReferenciaTest, TheGeneratedProcessesListTheSame)
{
    ScratchDatabase banco("lista_gerada");
    std::unique_ptr<Connection> conexao = banco.Connect();
    conexao->Exec(Gerados);
    Database db;
    db.Adopt(conexao->get());

    const std::vector<int> todas = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const Caso casos[] = {
        {"company 1, every status, 90 days", 1, "trunc(sysdate()) - 90", "trunc(sysdate())", todas},
        {"company 1, every status, two years", 1, "trunc(sysdate()) - 730", "trunc(sysdate())",
         todas, true},
        {"company 2, every status", 2, "trunc(sysdate()) - 730", "trunc(sysdate())", todas},
        {"company 1, the last 10 days", 1, "trunc(sysdate()) - 10", "trunc(sysdate())", todas},
        {"company 1, received and written off only",
         1,
         "trunc(sysdate()) - 730",
         "trunc(sysdate())",
         {6, 7, 8, 9}},
        {"company 1, pending and released only",
         1,
         "trunc(sysdate()) - 730",
         "trunc(sysdate())",
         {1, 2}},
    };
    for (const Caso &caso : casos) {
        MarcaSituacoes(*conexao, caso.situacoes);
        const Variant inicio =
            db.Value(QStringLiteral("SELECT %1 FROM dual").arg(QString::fromLatin1(caso.inicio)));
        const Variant fim =
            db.Value(QStringLiteral("SELECT %1 FROM dual").arg(QString::fromLatin1(caso.fim)));
        const Listados listados = ComparaComReferencia(db, caso.empresa, inicio, fim, caso.rotulo);
        EXPECT_FALSE(listados.codigos.empty()) << caso.rotulo;
        if (caso.todasAparecem) {
            EXPECT_EQ(listados.codigos, std::set<int>(todas.begin(), todas.end()))
                << "the generated set must reach every status";
            // A process with twelve orders fills the order column to its cut.
            EXPECT_EQ(listados.maiorOrdemCompra, 100);
        }
    }
    db.Detach();
}

// The demo's processes, company by company over the whole span of their opening dates.
TEST(ListaProcessosReferenciaTest, TheDemosProcessesListTheSame)
{
    ScratchDatabase demo("lista_demo");
    const auto [status, saida] = vex::test::RunClusterScript("load-demo " + demo.Name());
    ASSERT_EQ(status, 0) << saida;
    std::unique_ptr<Connection> conexao = demo.Connect();
    Database db;
    db.Adopt(conexao->get());
    MarcaSituacoes(*conexao, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    const std::vector<std::vector<std::string>> empresas =
        conexao->Rows("SELECT codigo_empresa, count(*) FROM orbeq_mat.processo_compra "
                      "GROUP BY codigo_empresa ORDER BY 1");
    ASSERT_FALSE(empresas.empty());
    for (const auto &e : empresas) {
        const int empresa = std::stoi(e[0]);
        const QString faixa =
            QStringLiteral("FROM orbeq_mat.processo_compra WHERE codigo_empresa = %1").arg(empresa);
        const Variant inicio = db.Value(QStringLiteral("SELECT min(data_abertura) ") + faixa);
        const Variant fim = db.Value(QStringLiteral("SELECT max(data_abertura) ") + faixa);
        const Listados listados =
            ComparaComReferencia(db, empresa, inicio, fim, "demo company " + e[0]);
        EXPECT_FALSE(listados.codigos.empty()) << "demo company " << e[0];
    }
    db.Detach();
}

} // namespace
