// The server's quotation unit and purchase factor are asked for every request each time a process
// is shown, so their bodies are written for speed. They must answer as the plain bodies they
// replaced (kept here, created under a schema of the test's own) for every input: quoted and
// unquoted materials, several units, empty units, materials quoted in two processes, materials
// with and without conversion rows, and unknown ones. Values are compared as the server prints
// them, so a different scale fails too.
#include "tests/support/suite_database.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using vex::test::Connection;
using vex::test::SuiteDatabase;

namespace {

const char *const FuncoesAnteriores = R"(
CREATE SCHEMA IF NOT EXISTS anterior;
CREATE OR REPLACE FUNCTION anterior.retorna_unidade_cotacao(p_id_cotacao_compra numeric,
                                                            p_codigo_material numeric,
                                                            p_unidade varchar2)
RETURNS varchar2
LANGUAGE sql STABLE
AS $$
    SELECT COALESCE((SELECT MAX(cm.codigo_unidade_medida)
                       FROM orbeq_mat.cotacao_compra_material cm
                       JOIN orbeq_mat.cotacao_compra_fornecedor cf
                         ON cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
                      WHERE cf.id_cotacao_compra = p_id_cotacao_compra
                        AND cm.codigo_material = p_codigo_material), p_unidade)
$$;
CREATE OR REPLACE FUNCTION anterior.f_fator_conversao_compra(p_codigo_material numeric,
                                                             p_unidade varchar2)
RETURNS numeric
LANGUAGE sql STABLE
AS $$
    WITH estoque (unidade, por_unidade) AS (
        SELECT m.codigo_unidade_medida, CAST(1 AS numeric)
          FROM orbeq_mat.material m
         WHERE m.codigo_material = p_codigo_material
        UNION ALL
        SELECT c.unidade_medida_conversao, c.fator_conversao
          FROM orbeq_mat.conversao_unidade c
          JOIN orbeq_mat.material m ON m.codigo_material = c.codigo_material
         WHERE c.codigo_material = p_codigo_material
           AND c.unidade_medida_conversao <> m.codigo_unidade_medida),
    compra (unidade) AS (
        SELECT COALESCE((SELECT min(c.unidade_medida_conversao)
                           FROM orbeq_mat.conversao_unidade c
                          WHERE c.codigo_material = p_codigo_material
                            AND c.unidade_default = 1),
                        (SELECT m.codigo_unidade_medida
                           FROM orbeq_mat.material m
                          WHERE m.codigo_material = p_codigo_material)))
    SELECT CASE WHEN p_unidade IS NULL OR p_unidade = (SELECT unidade FROM compra) THEN 1
                ELSE COALESCE(COALESCE((SELECT e.por_unidade FROM estoque e
                                         WHERE e.unidade = p_unidade), 1)
                              / NULLIF((SELECT e.por_unidade FROM estoque e
                                         WHERE e.unidade = (SELECT unidade FROM compra)), 0),
                              1)
           END
$$;
)";

// The units asked for: the ones the data below uses, one nobody uses, and none.
Connection &Admin()
{
    return SuiteDatabase::Get().Admin();
}

const char *const Unidades = "VALUES ('UN'), ('KG'), ('BR'), ('PC'), ('CX'), ('AA'), ('ZZ'), "
                             "(CAST(NULL AS varchar2))";

class FuncoesUnidade : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Admin().Exec(FuncoesAnteriores);
        Admin().Exec(R"(
INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo,
                                codigo_unidade_medida)
VALUES (20, 'BARRA', 1, 1, 'KG'), (21, 'PARAFUSO', 1, 1, 'UN'), (22, 'ARRUELA', 1, 1, 'UN'),
       (23, 'SEM UNIDADE', 1, 1, NULL), (24, 'DOIS PADROES', 1, 1, 'KG'),
       (25, 'FATOR ZERO', 1, 1, 'KG'), (28, 'SEM CONVERSAO', 1, 1, 'UN'),
       (30, 'COTADO POR TODOS', 1, 1, 'UN'), (31, 'COTADO POR UM', 1, 1, 'UN'),
       (32, 'COTADO COM E SEM UNIDADE', 1, 1, 'UN'), (33, 'COTADO SEM UNIDADE', 1, 1, 'UN'),
       (34, 'COTADO NO OUTRO PROCESSO', 1, 1, 'UN'), (35, 'COTADO EM DUAS UNIDADES', 1, 1, 'UN'),
       (36, 'NAO COTADO', 1, 1, 'UN');
-- 20: bars of 24 kg (the purchase unit) and pieces of 2 kg; 21: boxes of 12, no purchase unit;
-- 22: its own unit marked as the purchase unit; 23: no own unit; 24: two purchase units (the
-- lowest name counts); 25: a purchase unit of factor 0; 26: conversion rows of a material that
-- does not exist; 27: neither.
INSERT INTO orbeq_mat.conversao_unidade (codigo_material, unidade_medida_conversao,
                                         unidade_default, fator_conversao)
VALUES (20, 'BR', 1, 24), (20, 'PC', 0, 2), (21, 'CX', 0, 12), (22, 'UN', 1, 5),
       (22, 'CX', 0, 12), (23, 'CX', 1, 6), (23, 'PC', 0, 2), (24, 'BR', 1, 24),
       (24, 'AA', 1, 3), (24, 'PC', 0, 2), (25, 'BR', 1, 0), (25, 'PC', 0, 2),
       (26, 'CX', 1, 10), (26, 'PC', 0, 2);
-- Quotation 1 with three participants, quotation 2 (another process) with two, supplier 1 in
-- both, quotation 3 without participants.
INSERT INTO orbeq_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo)
VALUES (1, 2024, 901), (2, 2024, 902), (3, 2024, 903);
INSERT INTO orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra,
                                                 codigo_fornecedor, ordem)
VALUES (11, 1, 1, 1), (12, 1, 2, 2), (13, 1, 3, 3), (21, 2, 1, 1), (24, 2, 4, 2);
-- 30: every participant of 1 in boxes, those of 2 in units; 31: one participant of 1 in kg;
-- 32: one without a unit, one in units; 33: only without a unit; 34: only in quotation 2;
-- 35: bars and pieces; 36: nobody.
INSERT INTO orbeq_mat.cotacao_compra_material (id_cotacao_compra_material,
    id_cotacao_compra_fornecedor, codigo_material, codigo_unidade_medida)
VALUES (1, 11, 30, 'CX'), (2, 12, 30, 'CX'), (3, 13, 30, 'CX'), (4, 21, 30, 'UN'),
       (5, 24, 30, 'UN'), (6, 12, 31, 'KG'), (7, 11, 32, NULL), (8, 13, 32, 'UN'),
       (9, 12, 33, NULL), (10, 21, 34, 'PC'), (11, 24, 34, 'PC'), (12, 11, 35, 'BR'),
       (13, 13, 35, 'PC');
)");
    }
};

// Each input (named by the expression rotulo over the columns of "entrada") where the two bodies
// differ, as "input: former -> now"; empty when they agree. entradas defines "entrada" with the
// columns "antes" and "agora".
std::vector<std::string> Diferencas(const std::string &entradas, const std::string &rotulo)
{
    std::vector<std::string> linhas;
    for (const std::vector<std::string> &l :
         Admin().Rows(entradas + " SELECT " + rotulo +
                      ", coalesce(antes, 'null'), coalesce(agora, 'null') FROM entrada WHERE "
                      "antes IS DISTINCT FROM agora ORDER BY 1"))
        linhas.push_back(l[0] + ": " + l[1] + " -> " + l[2]);
    return linhas;
}

// The distinct answers the former body gives over the inputs, so that a grid whose inputs all
// answer alike cannot pass for a comparison.
std::set<std::string> Respostas(const std::string &entradas)
{
    std::set<std::string> respostas;
    for (const std::vector<std::string> &l :
         Admin().Rows(entradas + " SELECT DISTINCT coalesce(antes, 'null') FROM entrada"))
        respostas.insert(l[0]);
    return respostas;
}

TEST_F(FuncoesUnidade, QuotationUnitAnswersAsTheFormerBody)
{
    const std::string entradas = std::string(R"(
WITH entrada AS (
    SELECT c.id, m.material, u.unidade,
           anterior.retorna_unidade_cotacao(c.id, m.material, u.unidade) antes,
           pkg_cotacao_compra_material.retorna_unidade_cotacao(c.id, m.material, u.unidade) agora
      FROM (VALUES (1), (2), (3), (99)) c (id),
           generate_series(30, 37) m (material),
           ()") + Unidades + R"() u (unidade)))";
    EXPECT_EQ(Diferencas(entradas, "id || '/' || material || '/' || coalesce(unidade, 'null')"),
              std::vector<std::string>{});
    EXPECT_EQ(Respostas(entradas),
              (std::set<std::string>{"AA", "BR", "CX", "KG", "PC", "UN", "ZZ", "null"}));
    // Spot checks of what the values mean, beside the comparison.
    const struct {
        const char *rotulo;
        const char *chamada;
        const char *unidade;
    } casos[] = {
        {"every participant in boxes", "1, 30, 'UN'", "CX"},
        {"the other process quotes in units", "2, 30, 'KG'", "UN"},
        {"a unit beats no unit", "1, 32, 'KG'", "UN"},
        {"only rows without a unit: the given one", "1, 33, 'KG'", "KG"},
        {"quoted in the other process only", "1, 34, 'KG'", "KG"},
        {"two units: the greatest", "1, 35, 'UN'", "PC"},
        {"not quoted, no unit given", "1, 36, NULL", "null"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Admin().Value(std::string("SELECT coalesce(pkg_cotacao_compra_material."
                                            "retorna_unidade_cotacao(") +
                                c.chamada + "), 'null')"),
                  c.unidade)
            << c.rotulo;
}

TEST_F(FuncoesUnidade, PurchaseFactorAnswersAsTheFormerBody)
{
    const std::string entradas = std::string(R"(
WITH entrada AS (
    SELECT m.material, u.unidade,
           CAST(anterior.f_fator_conversao_compra(m.material, u.unidade) AS text) antes,
           CAST(orbeq_mat.f_fator_conversao_compra(m.material, u.unidade) AS text) agora
      FROM generate_series(20, 31) m (material),
           ()") + Unidades + R"() u (unidade)))";
    EXPECT_EQ(Diferencas(entradas, "material || '/' || coalesce(unidade, 'null')"),
              std::vector<std::string>{});
    EXPECT_EQ(Respostas(entradas),
              // 1 as it stands, or as 1 over 1; a kilogram and a piece of a 24 kg bar; a box of
              // 12 units; a bar, a piece and a kilogram in units of 3 kg.
              (std::set<std::string>{"1", "1.00000000000000000000", "0.04166666666666666667",
                                     "0.08333333333333333333", "12.0000000000000000",
                                     "8.0000000000000000", "0.66666666666666666667",
                                     "0.33333333333333333333"}));
}

} // namespace
