/*
 * Builds, as lists of text lines, two SELECTs about the quotations of one purchase process.
 * SqlMaterialCotacao gives the material side: it writes the column list, has SelectSolicitacoes
 * append the process's requests as the derived table X, joins SqlUltimaCompra to it as UC, and
 * groups the result. SqlCotacoesMaterial gives the quotation side, with codigo_material and ordem
 * telling where each row belongs. The pieces of the first statement use each other's aliases, so
 * they must be appended in that order. Both statements pick the process through :ano_processo and
 * :numero_processo, and the functions keep no state between calls.
 */
#include "purchasing/sql_material_cotacao.h"

#include <QString>

namespace {

// One row per request of the process. The server's quotation unit is asked once per request:
// the fence (OFFSET 0) keeps the planner from repeating the call where its result is used.
void SelectSolicitacoes(QStringList &sql)
{
    // Starts with FROM, so the column list must be complete before this is appended. Grouping by
    // the request's year and number keeps two equal requests of 10 apart; without them they would
    // merge and the outer sum would be 10, not 20. The converted quantity is the plain one when
    // the quotation unit's factor is 1; otherwise it is divided by the factor of the request's own
    // unit, so 24 with a factor of 12 gives 2. A process without a quotation returns no rows, and
    // a second quotation for it would repeat each request.
    sql << QStringLiteral("  FROM (SELECT R.codigo_material,")
        << QStringLiteral("               R.nome_material,")
        << QStringLiteral("               R.quantidade_solicitacao,")
        << QStringLiteral("               CASE WHEN ORBEQ_MAT.F_FATOR_CONVERSAO_COMPRA("
                          "R.codigo_material, R.codigo_unidade_medida) = 1")
        << QStringLiteral("                    THEN R.quantidade_solicitacao")
        << QStringLiteral("                    ELSE R.quantidade_solicitacao / "
                          "ORBEQ_MAT.F_FATOR_CONVERSAO_COMPRA(R.codigo_material, "
                          "R.unidade_solicitacao)")
        << QStringLiteral("               END qtde_convertida_solicitacao,")
        << QStringLiteral("               R.marca_solicitacao,")
        << QStringLiteral("               R.codigo_unidade_medida,")
        << QStringLiteral("               R.id_tipo_material_brc,")
        << QStringLiteral("               R.desc_tipo_material_brc")
        << QStringLiteral("          FROM (SELECT S.codigo_material,")
        << QStringLiteral("                       SUBSTR(M.nome, 1, 250) nome_material,")
        << QStringLiteral("                       S.quantidade quantidade_solicitacao,")
        << QStringLiteral("                       S.marca marca_solicitacao,")
        << QStringLiteral(
               "                       MAX(S.codigo_unidade_medida) unidade_solicitacao,")
        << QStringLiteral(
               "                       PKG_COTACAO_COMPRA_MATERIAL.RETORNA_UNIDADE_COTACAO("
               "C.id_cotacao_compra, S.codigo_material, MAX(S.codigo_unidade_medida)) "
               "codigo_unidade_medida,")
        << QStringLiteral("                       M.id_tipo_material_brc,")
        << QStringLiteral("                       B.descricao desc_tipo_material_brc")
        << QStringLiteral("                  FROM ORBEQ_MAT.SOLICITACAO_COMPRA S")
        << QStringLiteral("                  JOIN ORBEQ_MAT.MATERIAL M ON M.codigo_material = "
                          "S.codigo_material")
        << QStringLiteral("                  JOIN ORBEQ_MAT.COTACAO_COMPRA C ON C.ano_processo = "
                          "S.ano_processo")
        << QStringLiteral("                                                AND C.numero_processo = "
                          "S.numero_processo")
        << QStringLiteral("                  LEFT JOIN ORBEQ_MAT.BRC_TIPO_MATERIAL B ON "
                          "B.id_tipo_material_brc = M.id_tipo_material_brc")
        << QStringLiteral("                 WHERE S.ano_processo = :ano_processo")
        << QStringLiteral("                   AND S.numero_processo = :numero_processo")
        << QStringLiteral("                 GROUP BY S.codigo_material, M.nome, S.quantidade, "
                          "S.ano_solicitacao,")
        << QStringLiteral("                          S.numero_solicitacao, S.marca, "
                          "M.codigo_unidade_medida,")
        << QStringLiteral("                          C.id_cotacao_compra, M.id_tipo_material_brc, "
                          "B.descricao")
        << QStringLiteral("                OFFSET 0) R) X");
}

// Each quoted material's latest entry (the latest date, then the highest note of that date),
// kept only when its supplier is a participant quoting the material. The latest entry is looked
// up once per material through the material's items, and only then matched with the
// participants (the fence keeps the planner from repeating the lookup per participant).
const char *const SqlUltimaCompra =
    R"(  LEFT JOIN (SELECT U.data_entrada, U.sequencial_nota_entrada, U.razao_social,
                    U.valor_ultima_compra, U.codigo_material
               FROM (SELECT n.data_entrada, n.sequencial_nota_entrada, n.codigo_fornecedor,
                            f.razao_social,
                            i.valor_total / CASE WHEN i.quantidade = 0 THEN 1
                                                 ELSE i.quantidade END valor_ultima_compra,
                            i.codigo_material
                       FROM (SELECT DISTINCT UM.codigo_material
                               FROM ORBEQ_MAT.COTACAO_COMPRA UC
                               JOIN ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR UF
                                 ON UF.id_cotacao_compra = UC.id_cotacao_compra
                               JOIN ORBEQ_MAT.COTACAO_COMPRA_MATERIAL UM
                                 ON UM.id_cotacao_compra_fornecedor = UF.id_cotacao_compra_fornecedor
                              WHERE UC.ano_processo = :ano_processo
                                AND UC.numero_processo = :numero_processo) Q
                      CROSS JOIN LATERAL (SELECT n2.sequencial_nota_entrada
                                            FROM ORBEQ_MAT.ITEM_ENTRADA i2
                                            JOIN ORBEQ_MAT.NOTA_ENTRADA n2
                                              ON n2.sequencial_nota_entrada = i2.sequencial_nota_entrada
                                           WHERE i2.codigo_material = Q.codigo_material
                                             AND n2.data_entrada IS NOT NULL
                                           ORDER BY n2.data_entrada DESC, n2.sequencial_nota_entrada DESC
                                           LIMIT 1) L
                       JOIN ORBEQ_MAT.NOTA_ENTRADA n
                         ON n.sequencial_nota_entrada = L.sequencial_nota_entrada
                       JOIN ORBEQ_MAT.ITEM_ENTRADA i
                         ON i.sequencial_nota_entrada = n.sequencial_nota_entrada
                        AND i.codigo_material = Q.codigo_material
                       JOIN ORBEQ_MAT.FORNECEDOR f ON f.codigo_fornecedor = n.codigo_fornecedor
                     OFFSET 0) U
              WHERE EXISTS (SELECT 1
                              FROM ORBEQ_MAT.COTACAO_COMPRA PC
                              JOIN ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR PF
                                ON PF.id_cotacao_compra = PC.id_cotacao_compra
                              JOIN ORBEQ_MAT.COTACAO_COMPRA_MATERIAL PM
                                ON PM.id_cotacao_compra_fornecedor = PF.id_cotacao_compra_fornecedor
                             WHERE PC.ano_processo = :ano_processo
                               AND PC.numero_processo = :numero_processo
                               AND PF.codigo_fornecedor = U.codigo_fornecedor
                               AND PM.codigo_material = U.codigo_material)) UC
    ON UC.codigo_material = X.codigo_material)";

} // namespace

// Rows are grouped by material and quotation unit, so a material whose requests resolve to two
// units comes out twice, each row with its own sums. The count is only tested for being above 0: 1
// and 6 give the same text, and a negative count acts as 0. Whatever the count, the only
// parameters are :ano_processo and :numero_processo.
QStringList SqlMaterialCotacao(int participantes)
{
    QStringList sql;
    // The UC columns go through MAX because they are not in the GROUP BY. They are null when the
    // supplier of the material's latest entry is not quoting it: if that entry came from A and
    // only B takes part, an older entry from B is not used instead. The last unit price is the
    // item's total over its quantity, 300 / 12 = 25; a quantity of 0 is replaced by 1, so 300
    // stays 300 instead of the division failing.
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
    // Both branches must yield the same three names in the same order, so that the result has one
    // shape with or without participants.
    if (participantes > 0) {
        // A bare NULL carries no type, so the casts fix the type of each column. The winner and
        // the lowest values are left open here; the figures of the single quotations come from
        // SqlCotacoesMaterial.
        sql << QStringLiteral("       CAST(NULL AS integer) vencedor,")
            << QStringLiteral("       CAST(NULL AS numeric) menor_valor,")
            << QStringLiteral("       CAST(NULL AS numeric) total_menor_valor,");
    } else {
        // Without participants there is nothing to compare, so the three columns are zeros, and
        // SUM(0) OVER () is 0 on each row too. The last purchase columns are then null, because UC
        // takes its materials from the participants' items.
        sql << QStringLiteral("       0 vencedor,") << QStringLiteral("       0 menor_valor,")
            << QStringLiteral("       SUM(0) OVER () total_menor_valor,");
    }
    // The window is evaluated after the GROUP BY, so it counts result rows, not requests, and
    // repeats the count on each: of three materials, two with a type, all three rows show 2. As
    // the last column it ends without a comma; a column added behind it needs one here.
    sql << QStringLiteral("       SUM(CASE WHEN X.id_tipo_material_brc IS NOT NULL THEN 1 ELSE 0 "
                          "END) OVER () itens_brc_rastreado");
    // X has to stand before the next piece, whose last line joins on X.codigo_material.
    SelectSolicitacoes(sql);
    // The raw text is split at its line breaks, so it adds one list entry per line like the other
    // pieces.
    sql << QString::fromUtf8(SqlUltimaCompra).split(u'\n');
    // Any column of X selected without an aggregate has to be named here as well. Materials of the
    // same name have no fixed order among themselves.
    sql << QStringLiteral(" GROUP BY X.codigo_material, X.nome_material, X.codigo_unidade_medida,")
        << QStringLiteral("          X.id_tipo_material_brc, X.desc_tipo_material_brc")
        << QStringLiteral(" ORDER BY X.nome_material");
    return sql;
}

// Gives one row per participant and material quoted, with no ORDER BY, so the reader must place
// rows by codigo_material and ordem. DECODE turns 'P' into '%' and anything else, null included,
// into '$'. With :converter = 'N' the total stays as quoted; any other value, null too, multiplies
// it by the index at :data_base and rounds to two decimals: 200.00 * 5.4321 = 1086.42. The inner
// query repeats the test to skip the index call, and the two tests must agree, or the total is
// multiplied by null. percentual_menor_valor is null on each row.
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
