/*
 * Builds the two queries behind the materials of a purchase process. SqlMaterialCotacao starts
 * from the requests and gives the requested totals and the latest purchase of each material;
 * SqlCotacoesMaterial gives what each participant quoted for it. The results meet on
 * codigo_material, with ordem telling the participants apart. Both functions only return lines of
 * text, which the caller joins, binds and runs. The first query compares no quoted prices, so its
 * winner and lowest value columns carry nulls or zeros.
 */
#include "purchasing/processo/sql_material_cotacao.h"

#include <QString>

namespace {

// One row per request of the process. The server's quotation unit and purchase factors are asked
// once per request: the fence (OFFSET 0) keeps the planner from repeating the calls where their
// result is used.
const char *const SqlSolicitacoes =
    R"(  FROM (SELECT R.codigo_material,
               R.nome_material,
               R.quantidade_solicitacao,
               CASE WHEN ORBEQ_MAT.F_FATOR_CONVERSAO_COMPRA(R.codigo_material, R.codigo_unidade_medida) = 1
                    THEN R.quantidade_solicitacao
                    ELSE R.quantidade_solicitacao / ORBEQ_MAT.F_FATOR_CONVERSAO_COMPRA(R.codigo_material, R.unidade_solicitacao)
               END qtde_convertida_solicitacao,
               R.marca_solicitacao,
               R.codigo_unidade_medida,
               R.id_tipo_material_brc,
               R.desc_tipo_material_brc
          FROM (SELECT S.codigo_material,
                       SUBSTR(M.nome, 1, 250) nome_material,
                       S.quantidade quantidade_solicitacao,
                       S.marca marca_solicitacao,
                       MAX(S.codigo_unidade_medida) unidade_solicitacao,
                       PKG_COTACAO_COMPRA_MATERIAL.RETORNA_UNIDADE_COTACAO(C.id_cotacao_compra, S.codigo_material, MAX(S.codigo_unidade_medida)) codigo_unidade_medida,
                       M.id_tipo_material_brc,
                       B.descricao desc_tipo_material_brc
                  FROM ORBEQ_MAT.SOLICITACAO_COMPRA S
                  JOIN ORBEQ_MAT.MATERIAL M ON M.codigo_material = S.codigo_material
                  JOIN ORBEQ_MAT.COTACAO_COMPRA C ON C.ano_processo = S.ano_processo
                                                AND C.numero_processo = S.numero_processo
                  LEFT JOIN ORBEQ_MAT.BRC_TIPO_MATERIAL B ON B.id_tipo_material_brc = M.id_tipo_material_brc
                 WHERE S.ano_processo = :ano_processo
                   AND S.numero_processo = :numero_processo
                 GROUP BY S.codigo_material, M.nome, S.quantidade, S.ano_solicitacao,
                          S.numero_solicitacao, S.marca, M.codigo_unidade_medida,
                          C.id_cotacao_compra, M.id_tipo_material_brc, B.descricao
                OFFSET 0) R) X)";

// Each requested material's latest entry (the latest date, then the highest note of that date,
// with every item of the material in that note), kept only when its supplier is a participant
// quoting the material. One pass over the items of the requested materials ranks their notes;
// each latest entry then looks its supplier up among the participants by their keys (a lateral
// probe: a supplier has one participant row and one row per material, so it finds one row or
// none, and the planner cannot turn it into a read of the process's quotation rows whole).
const char *const SqlUltimaCompra =
    R"(  LEFT JOIN (SELECT U.data_entrada, f.razao_social, U.valor_ultima_compra, U.codigo_material
               FROM (SELECT n.data_entrada, n.codigo_fornecedor, i.codigo_material,
                            i.valor_total / CASE WHEN i.quantidade = 0 THEN 1
                                                 ELSE i.quantidade END valor_ultima_compra,
                            RANK() OVER (PARTITION BY i.codigo_material
                                         ORDER BY n.data_entrada DESC,
                                                  n.sequencial_nota_entrada DESC) posicao
                       FROM ORBEQ_MAT.ITEM_ENTRADA i
                       JOIN ORBEQ_MAT.NOTA_ENTRADA n
                         ON n.sequencial_nota_entrada = i.sequencial_nota_entrada
                      WHERE i.codigo_material IN (SELECT S.codigo_material
                                                    FROM ORBEQ_MAT.SOLICITACAO_COMPRA S
                                                   WHERE S.ano_processo = :ano_processo
                                                     AND S.numero_processo = :numero_processo)
                        AND n.data_entrada IS NOT NULL) U
               JOIN ORBEQ_MAT.FORNECEDOR f ON f.codigo_fornecedor = U.codigo_fornecedor
              CROSS JOIN LATERAL
                    (SELECT 1
                       FROM ORBEQ_MAT.COTACAO_COMPRA QC
                       JOIN ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR QF
                         ON QF.id_cotacao_compra = QC.id_cotacao_compra
                       JOIN ORBEQ_MAT.COTACAO_COMPRA_MATERIAL QM
                         ON QM.id_cotacao_compra_fornecedor = QF.id_cotacao_compra_fornecedor
                      WHERE QC.ano_processo = :ano_processo
                        AND QC.numero_processo = :numero_processo
                        AND QF.codigo_fornecedor = U.codigo_fornecedor
                        AND QM.codigo_material = U.codigo_material
                      LIMIT 1) P
              WHERE U.posicao = 1) UC
    ON UC.codigo_material = X.codigo_material)";

// Cuts a block of SQL into lines so that it can be appended to a list built line by line. The
// blocks neither begin nor end with a line break, so no empty lines arise.
QStringList Linhas(const char *texto)
{
    return QString::fromUtf8(texto).split(u'\n');
}

} // namespace

// Adds up the requests per material and quotation unit: requests of 10 and 5 in the same unit give
// one row with 15. For the converted quantity, a request stays as it is when the factor of the
// quotation unit is 1; otherwise it is divided by the factor of the requested unit, so 24 with a
// factor of 12 counts as 2. The number of participants changes three placeholder columns, never
// which rows return.
QStringList SqlMaterialCotacao(int participantes)
{
    QStringList sql;
    // Brand and last purchase are not grouping columns, so they need an aggregate. When requests
    // name different brands, MAX shows the one that sorts last.
    sql << QStringLiteral("SELECT /*PRG# 7131*/ X.codigo_material,")
        << QStringLiteral("       X.nome_material,")
        << QStringLiteral("       SUM(X.quantidade_solicitacao) quantidade_solicitacao,")
        << QStringLiteral("       SUM(X.qtde_convertida_solicitacao) qtde_convertida_solicitacao,")
        << QStringLiteral("       MAX(X.marca_solicitacao) marca_solicitacao,")
        << QStringLiteral("       X.codigo_unidade_medida,")
        << QStringLiteral("       X.id_tipo_material_brc,")
        << QStringLiteral("       X.desc_tipo_material_brc,")
        << QStringLiteral("       MAX(UC.razao_social) fornecedor_ultima_compra,")
        << QStringLiteral("       MAX(UC.valor_ultima_compra) valor_ultima_compra,")
        << QStringLiteral("       MAX(UC.data_entrada) data_ultima_compra,");
    // The casts give the empty columns a numeric type; a bare NULL would reach the caller without
    // one.
    if (participantes > 0) {
        sql << QStringLiteral("       CAST(NULL AS integer) vencedor,")
            << QStringLiteral("       CAST(NULL AS numeric) menor_valor,")
            << QStringLiteral("       CAST(NULL AS numeric) total_menor_valor,");
    } else {
        // With no participants there is nothing to compare, so the columns hold 0 instead of null.
        // The windowed sum of zeros is 0 on every row as well.
        sql << QStringLiteral("       0 vencedor,") << QStringLiteral("       0 menor_valor,")
            << QStringLiteral("       SUM(0) OVER () total_menor_valor,");
    }
    // The window runs after the grouping, so it counts result rows, not requests, and repeats the
    // count on each: with 2 of 5 rows having a BRC type, all 5 show 2. This is the last column and
    // has no trailing comma, so new columns go above it.
    sql << QStringLiteral("       SUM(CASE WHEN X.id_tipo_material_brc IS NOT NULL THEN 1 ELSE 0 "
                          "END) OVER () itens_brc_rastreado");
    // The order is fixed: the first block opens FROM and ends with the alias X, which the second
    // block joins on. The LEFT JOIN keeps materials without a last purchase. The latest entry is
    // chosen before its supplier is checked, so if that supplier is not quoting the material the
    // columns are null and no older entry is tried. The unit price is total over quantity, 120 /
    // 10 = 12; a quantity of 0 divides by 1, which avoids a division error and shows the total.
    sql << Linhas(SqlSolicitacoes) << Linhas(SqlUltimaCompra);
    // Every selected column of X outside an aggregate must be listed here. A material whose
    // requests resolve to two quotation units therefore takes two rows. Only the name is sorted,
    // so rows with equal names have no fixed order.
    sql << QStringLiteral(" GROUP BY X.codigo_material, X.nome_material, X.codigo_unidade_medida,")
        << QStringLiteral("          X.id_tipo_material_brc, X.desc_tipo_material_brc")
        << QStringLiteral(" ORDER BY X.nome_material");
    // The process year and number occur three times each in the text, so every occurrence has to
    // receive the same value.
    return sql;
}

// Returns one row per quoted material of a participant, in no fixed order, so the reader must
// place rows by codigo_material and ordem. A participant without quotation rows yields none. With
// :converter 'N' the converted total is the quoted total; otherwise it is multiplied by the index
// and rounded to cents, so 100.00 at 5.4321 gives 543.21, and a null index gives null. Both tests
// of :converter must stay alike, because the inner one leaves the index null exactly when the
// outer one does not use it. Tax type 'P' becomes '%', anything else '$'.
QStringList SqlCotacoesMaterial()
{
    // The currency's index is read once per participant (the fence keeps it out of the rows),
    // and only when the participants quote in more than one currency. The columns take the
    // types the slots' columns have (numbers without a declared precision, texts).
    return {
        QStringLiteral("SELECT /*PRG# 7131*/ CM.codigo_material, F.ordem,"),
        QStringLiteral("       CAST(CM.codigo_unidade_medida AS text) unidade_compra,"),
        QStringLiteral("       CAST(CM.quantidade AS numeric) quantidade,"),
        QStringLiteral("       CAST(CM.quantidade_compra AS numeric) quantidade_compra,"),
        QStringLiteral("       CAST(CM.valor_unitario AS numeric) valor_unitario,"),
        QStringLiteral("       CAST(DECODE(CM.tipo_imposto, 'P', '%', '$') AS text) tipo_imposto,"),
        QStringLiteral("       CAST(CM.valor_imposto AS numeric) valor_imposto,"),
        QStringLiteral("       CAST(CM.percentual_icms AS numeric) percentual_icms,"),
        QStringLiteral("       CAST(CM.valor_acrescimo AS numeric) valor_acrescimo,"),
        QStringLiteral("       CAST(CM.valor_desconto AS numeric) valor_desconto,"),
        QStringLiteral("       CAST(CM.valor_icms_st AS numeric) valor_icms_st,"),
        QStringLiteral("       CAST(CM.valor_total AS numeric) valor_total,"),
        QStringLiteral(
            "       CASE WHEN CAST(:converter AS varchar2) = 'N' THEN CAST(CM.valor_total "
            "AS numeric)"),
        QStringLiteral("            ELSE ROUND(CM.valor_total * F.valor_indice, 2)"),
        QStringLiteral("       END valor_total_convertido,"),
        QStringLiteral("       CAST(CM.vencedor AS numeric) vencedor,"),
        QStringLiteral("       CAST(F.encerrada AS numeric) encerrada,"),
        QStringLiteral("       CAST(CM.prazo_entrega AS numeric) prazo_entrega,"),
        QStringLiteral("       CAST(CM.marca AS text) marca,"),
        QStringLiteral("       CAST(NULL AS numeric) percentual_menor_valor"),
        QStringLiteral("  FROM (SELECT CF.id_cotacao_compra_fornecedor, CF.ordem, CF.encerrada,"),
        QStringLiteral("               CASE WHEN CAST(:converter AS varchar2) = 'N' THEN NULL"),
        QStringLiteral(
            "                    ELSE ORBEQ_FIN.VALOR_INDICE(CF.codigo_moeda, :data_base)"),
        QStringLiteral("               END valor_indice"),
        QStringLiteral("          FROM ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR CF"),
        QStringLiteral("          JOIN ORBEQ_MAT.COTACAO_COMPRA C ON C.id_cotacao_compra = "
                       "CF.id_cotacao_compra"),
        QStringLiteral("         WHERE C.ano_processo = :ano_processo"),
        QStringLiteral("           AND C.numero_processo = :numero_processo"),
        QStringLiteral("        OFFSET 0) F"),
        QStringLiteral("  JOIN ORBEQ_MAT.COTACAO_COMPRA_MATERIAL CM"),
        QStringLiteral("    ON CM.id_cotacao_compra_fornecedor = F.id_cotacao_compra_fornecedor"),
    };
}
