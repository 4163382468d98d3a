// The materials statement that widens every quotation row to the columns of every slot and
// groups them on the server: slow, but plainly what the slots' columns mean. The tests hold the
// materials query to what it gives.
#include "tests/purchasing/processo/sql_material_cotacao_referencia.h"

#include <QString>

namespace {

// Turns a slot number into the suffix of a column name, so slot 3 of quantidade becomes
// quantidade_3. The inner columns and both levels of MAX that read them build their names through
// it and must agree on the suffix.
QString N(int n)
{
    return QString::number(n);
}

// The per-participant columns of the quotation rows, as V selects them for slot n.
void ColunasParticipante(QStringList &sql, int n)
{
    // A quotation row belongs to the one slot in CF.ordem, so it fills that slot's columns and
    // leaves filler in the others: a row with ordem 2 gives quantidade_1 = 0 and its own quantity
    // in quantidade_2. The slot number is put in before the column text is appended, so the '%'
    // inside the tipo_imposto expression never passes through arg here.
    const QString se = QStringLiteral("       CASE WHEN CF.ordem = %1 THEN ").arg(n);
    // Numeric columns use 0 as filler, so a slot that did not quote a material which another slot
    // quoted ends up with 0 after MAX. The lowest-value and percentage expressions read that 0 as
    // no offer.
    const auto numero = [&](const char *coluna, const char *alias) {
        sql << se + QString::fromLatin1(coluna) + QStringLiteral(" ELSE 0 END ") +
                   QString::fromLatin1(alias) + u'_' + N(n) + u',';
    };
    // Text columns use NULL as filler because MAX skips nulls, which leaves the text of the slot's
    // own row whatever the other rows hold.
    const auto texto = [&](const char *coluna, const char *alias) {
        sql << se + QString::fromLatin1(coluna) + QStringLiteral(" ELSE NULL END ") +
                   QString::fromLatin1(alias) + u'_' + N(n) + u',';
    };
    // The aliases from here on must be the same set as ColunasMaximas, since the outer levels read
    // every name in that array from this subquery. Each column ends in a comma, so the caller has
    // to add one more column after the last slot.
    texto("CM.codigo_unidade_medida", "unidade_compra");
    numero("CM.quantidade", "quantidade");
    numero("CM.quantidade_compra", "quantidade_compra");
    numero("CM.valor_unitario", "valor_unitario");
    // Any type other than 'P', a null one included, shows as '$' in the row's own slot; the other
    // slots stay NULL.
    texto("DECODE(CM.tipo_imposto, 'P', '%', '$')", "tipo_imposto");
    numero("CM.valor_imposto", "valor_imposto");
    numero("CM.percentual_icms", "percentual_icms");
    numero("CM.valor_acrescimo", "valor_acrescimo");
    numero("CM.valor_desconto", "valor_desconto");
    numero("CM.valor_icms_st", "valor_icms_st");
    numero("CM.valor_total", "valor_total");
    // The total in the common currency: unchanged while every participant quotes in one
    // currency, otherwise at the currency's index on the process's opening date.
    numero("CASE WHEN CAST(:converter AS varchar2) = 'N' THEN CM.valor_total "
           "ELSE ROUND(CM.valor_total * ORBEQ_FIN.VALOR_INDICE(CF.codigo_moeda, :data_base), 2) "
           "END",
           "valor_total_convertido");
    numero("CM.vencedor", "vencedor");
    // Handled as text although it is a flag, so that a slot with no row for the material gives
    // NULL and not 0, which would read as a participant still open.
    texto("CF.encerrada", "encerrada");
    numero("CM.prazo_entrega", "prazo_entrega");
    texto("CM.marca", "marca");
}

// Base names of the columns repeated for each slot, read once by MAX(V...) in SelectX and again by
// MAX(X...) in the outer select. A name added here also needs its expression in
// ColunasParticipante, or the statement refers to a column that does not exist.
const char *const ColunasMaximas[] = {
    "unidade_compra", "quantidade",    "quantidade_compra", "valor_unitario",
    "tipo_imposto",   "valor_imposto", "percentual_icms",   "valor_acrescimo",
    "valor_desconto", "valor_icms_st", "valor_total",       "valor_total_convertido",
    "vencedor",       "encerrada",     "prazo_entrega",     "marca",
};

// The converted total of slot k, or when it is 0 that of the first other slot (ascending) that
// is not 0, else 0: so LEAST over all slots gives the smallest non-zero total.
QString ArgumentoMenorValor(int k, int participantes)
{
    // The aggregate is spelled out because menor_valor is computed in the same select that defines
    // the valor_total_convertido aliases, where those aliases cannot be used yet.
    const auto total = [](int n) {
        return QStringLiteral("MAX(V.valor_total_convertido_%1)").arg(n);
    };
    // With totals 0, 50 and 40 in slots 1 to 3, the arguments become 50, 50 and 40, and LEAST
    // gives 40. Passing the raw totals would give 0, the filler of the slot that made no offer.
    QString e = QStringLiteral("CASE WHEN %1 <> 0 THEN %1").arg(total(k));
    // Each argument gets one WHEN per slot, so the whole LEAST grows with the square of the number
    // of slots: 3 slots need 9 conditions, 10 slots need 100.
    for (int outro = 1; outro <= participantes; ++outro) {
        if (outro != k)
            e += QStringLiteral(" WHEN %1 <> 0 THEN %1").arg(total(outro));
    }
    // Reached when every total is 0, and also when all are NULL because nobody quoted the
    // material; the argument is therefore never NULL.
    return e + QStringLiteral(" ELSE 0 END");
}

// Builds the derived table X with one row per material and purchase request. The join to V repeats
// a request once for each participant quoting it, and the GROUP BY folds those copies before the
// outer SUM: a request for 10 quoted by three participants still counts as 10, and a second
// request for 5 makes 15. Summing here directly would multiply the quantities.
void SelectX(QStringList &sql, int participantes)
{
    // The request's unit is wrapped in MAX because it is not part of the GROUP BY. A conversion
    // factor of 1 keeps the requested quantity as it is.
    sql << QStringLiteral("  FROM (SELECT S.codigo_material,")
        << QStringLiteral("               SUBSTR(M.nome, 1, 250) nome_material,")
        << QStringLiteral("               S.quantidade quantidade_solicitacao,")
        << QStringLiteral(
               "               CASE WHEN ORBEQ_MAT.F_FATOR_CONVERSAO_COMPRA(S.codigo_material, "
               "PKG_COTACAO_COMPRA_MATERIAL.RETORNA_UNIDADE_COTACAO(C.id_cotacao_compra, "
               "S.codigo_material, MAX(S.codigo_unidade_medida))) = 1")
        << QStringLiteral("                    THEN S.quantidade")
        << QStringLiteral(
               "                    ELSE S.quantidade / ORBEQ_MAT.F_FATOR_CONVERSAO_COMPRA("
               "S.codigo_material, MAX(S.codigo_unidade_medida))")
        << QStringLiteral("               END qtde_convertida_solicitacao,")
        << QStringLiteral("               S.marca marca_solicitacao,")
        << QStringLiteral("               PKG_COTACAO_COMPRA_MATERIAL.RETORNA_UNIDADE_COTACAO("
                          "C.id_cotacao_compra, S.codigo_material, MAX(S.codigo_unidade_medida)) "
                          "codigo_unidade_medida,")
        << QStringLiteral("               M.id_tipo_material_brc,")
        << QStringLiteral("               B.descricao desc_tipo_material_brc,");
    // A comma can close each of these columns because vencedor and menor_valor always follow,
    // whatever the number of slots.
    for (int n = 1; n <= participantes; ++n) {
        for (const char *coluna : ColunasMaximas)
            sql << QStringLiteral("               MAX(V.%1_%2) %1_%2,")
                       .arg(QString::fromLatin1(coluna), N(n));
    }
    // Without slots there would be a CASE with no WHEN and a LEAST with no argument, neither of
    // which is valid SQL. The constants keep both columns present for the outer select, which
    // reads them in every case.
    if (participantes == 0) {
        sql << QStringLiteral("               0 vencedor,")
            << QStringLiteral("               0 menor_valor");
    } else {
        // The lowest slot that won the material, 0 when none did.
        QString vencedor = QStringLiteral("               CASE");
        // Ascending order decides ties: if slots 2 and 3 are both marked as winners of the
        // material, the result is 2.
        for (int n = 1; n <= participantes; ++n)
            vencedor += QStringLiteral(" WHEN MAX(V.vencedor_%1) = 1 THEN %1").arg(n);
        sql << vencedor + QStringLiteral(" ELSE 0 END vencedor,");
        QStringList argumentos;
        for (int k = 1; k <= participantes; ++k)
            argumentos << ArgumentoMenorValor(k, participantes);
        sql << QStringLiteral("               LEAST(") +
                   argumentos.join(QStringLiteral(",\n                     ")) +
                   QStringLiteral(") menor_valor");
    }
    // The join to the BRC type is a left one, so a material without a type stays in the list and
    // only its type columns are null.
    sql << QStringLiteral("          FROM ORBEQ_MAT.SOLICITACAO_COMPRA S")
        << QStringLiteral(
               "          JOIN ORBEQ_MAT.MATERIAL M ON M.codigo_material = S.codigo_material")
        << QStringLiteral(
               "          JOIN ORBEQ_MAT.COTACAO_COMPRA C ON C.ano_processo = S.ano_processo")
        << QStringLiteral(
               "                                        AND C.numero_processo = S.numero_processo")
        << QStringLiteral("          LEFT JOIN ORBEQ_MAT.BRC_TIPO_MATERIAL B ON "
                          "B.id_tipo_material_brc = M.id_tipo_material_brc");
    // With no slots nothing reads V, so the subquery is left out, and with it the parameters
    // :converter and :data_base, which appear only in its columns. The left join keeps requested
    // materials that nobody has quoted.
    if (participantes > 0) {
        sql << QStringLiteral("          LEFT JOIN (SELECT CM.codigo_material,");
        for (int n = 1; n <= participantes; ++n)
            ColunasParticipante(sql, n);
        // The constant column ends the list, since each participant column before it leaves a
        // trailing comma.
        sql << QStringLiteral("                            1 linha")
            << QStringLiteral("                       FROM ORBEQ_MAT.COTACAO_COMPRA_MATERIAL CM")
            << QStringLiteral("                       JOIN ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR CF")
            << QStringLiteral("                         ON CF.id_cotacao_compra_fornecedor = "
                              "CM.id_cotacao_compra_fornecedor")
            << QStringLiteral("                       JOIN ORBEQ_MAT.COTACAO_COMPRA C")
            << QStringLiteral(
                   "                         ON C.id_cotacao_compra = CF.id_cotacao_compra")
            << QStringLiteral("                      WHERE C.ano_processo = :ano_processo")
            << QStringLiteral("                        AND C.numero_processo = :numero_processo) V")
            << QStringLiteral("            ON V.codigo_material = S.codigo_material");
    }
    // The process parameters appear here, in V and in SelectUC, and all of them must name the same
    // process for the quotations and last purchases to fit the requests.
    sql << QStringLiteral("         WHERE S.ano_processo = :ano_processo")
        << QStringLiteral("           AND S.numero_processo = :numero_processo")
        << QStringLiteral(
               "         GROUP BY S.codigo_material, M.nome, S.quantidade, S.ano_solicitacao,")
        << QStringLiteral(
               "                  S.numero_solicitacao, S.marca, M.codigo_unidade_medida,")
        << QStringLiteral(
               "                  C.id_cotacao_compra, M.id_tipo_material_brc, B.descricao) X");
}

// Picks the latest entry in two steps: the highest date for the material, then the highest
// sequence number on that date, so of entries 7 and 9 on the same day 9 is taken, even if entry 12
// has an earlier date. Both steps look at all suppliers; when the latest entry came from a
// non-participant, the material gets no row and its last-purchase columns are null. A quantity of
// 0 is divided as 1, so the unit value is then the item's total.
void SelectUC(QStringList &sql)
{
    // The material's latest entry, kept only when its supplier is a participant quoting it.
    sql << QStringLiteral(
               "  LEFT JOIN (SELECT n.data_entrada, n.sequencial_nota_entrada, f.razao_social,")
        << QStringLiteral("                    i.valor_total / CASE WHEN i.quantidade = 0 THEN 1 "
                          "ELSE i.quantidade END valor_ultima_compra,")
        << QStringLiteral("                    i.codigo_material")
        << QStringLiteral("               FROM ORBEQ_MAT.NOTA_ENTRADA n")
        << QStringLiteral("               JOIN ORBEQ_MAT.ITEM_ENTRADA i ON "
                          "i.sequencial_nota_entrada = n.sequencial_nota_entrada")
        << QStringLiteral("               JOIN ORBEQ_MAT.FORNECEDOR f ON f.codigo_fornecedor = "
                          "n.codigo_fornecedor")
        << QStringLiteral("               JOIN ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR UF ON "
                          "UF.codigo_fornecedor = n.codigo_fornecedor")
        << QStringLiteral("               JOIN ORBEQ_MAT.COTACAO_COMPRA_MATERIAL UM")
        << QStringLiteral("                 ON UM.id_cotacao_compra_fornecedor = "
                          "UF.id_cotacao_compra_fornecedor")
        << QStringLiteral("                AND UM.codigo_material = i.codigo_material")
        << QStringLiteral("               JOIN ORBEQ_MAT.COTACAO_COMPRA UC ON UC.id_cotacao_compra "
                          "= UF.id_cotacao_compra")
        << QStringLiteral("              WHERE UC.ano_processo = :ano_processo")
        << QStringLiteral("                AND UC.numero_processo = :numero_processo")
        << QStringLiteral("                AND n.sequencial_nota_entrada =")
        << QStringLiteral("                    (SELECT MAX(n2.sequencial_nota_entrada)")
        << QStringLiteral("                       FROM ORBEQ_MAT.NOTA_ENTRADA n2")
        << QStringLiteral("                       JOIN ORBEQ_MAT.ITEM_ENTRADA i2 ON "
                          "i2.sequencial_nota_entrada = n2.sequencial_nota_entrada")
        << QStringLiteral("                      WHERE i2.codigo_material = i.codigo_material")
        << QStringLiteral("                        AND n2.data_entrada =")
        << QStringLiteral("                            (SELECT MAX(n3.data_entrada)")
        << QStringLiteral("                               FROM ORBEQ_MAT.NOTA_ENTRADA n3")
        << QStringLiteral("                               JOIN ORBEQ_MAT.ITEM_ENTRADA i3 ON "
                          "i3.sequencial_nota_entrada = n3.sequencial_nota_entrada")
        << QStringLiteral(
               "                              WHERE i3.codigo_material = i.codigo_material))) UC")
        << QStringLiteral("    ON UC.codigo_material = X.codigo_material");
}

} // namespace

// Returns the statement as a list of lines in SQL order. Slots run from 1 to participantes, so a
// quotation whose CF.ordem lies above that number gets no columns and does not count for the
// winner or the lowest value.
QStringList SqlMaterialCotacaoReferencia(int participantes)
{
    QStringList sql;
    // The two OVER () sums run after the grouping, over all result rows, and repeat the same total
    // on each: lowest values of 40 and 25 put 65 in total_menor_valor on both rows. The BRC count
    // likewise counts result rows, not requests.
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
        << QStringLiteral("       MAX(UC.data_entrada) data_ultima_compra,")
        << QStringLiteral("       MAX(X.vencedor) vencedor,")
        << QStringLiteral("       MAX(X.menor_valor) menor_valor,")
        << QStringLiteral("       SUM(MAX(X.menor_valor)) OVER () total_menor_valor,")
        << QStringLiteral("       SUM(CASE WHEN X.id_tipo_material_brc IS NOT NULL THEN 1 ELSE 0 "
                          "END) OVER () itens_brc_rastreado");
    // The column before each slot is written without a comma and receives one only when a slot
    // follows, so the list ends cleanly before FROM even with no participants.
    for (int n = 1; n <= participantes; ++n) {
        sql.last() += u',';
        for (const char *coluna : ColunasMaximas)
            sql << QStringLiteral("       MAX(X.%1_%2) %1_%2,")
                       .arg(QString::fromLatin1(coluna), N(n));
        // How far the participant's converted total lies from the lowest, in percent.
        const QString total = QStringLiteral("MAX(X.valor_total_convertido_%1)").arg(n);
        // Against a lowest value of 100, a total of 120 gives 20 and a total of 100 gives 0. A
        // total of 0 means no offer and gives NULL, while a material nobody quoted has NULL
        // totals, meets no comparison and falls to the ELSE with 0.
        const QString menor = QStringLiteral("MAX(X.menor_valor)");
        sql << QStringLiteral("       CASE WHEN %1 = 0 THEN NULL").arg(total)
            << QStringLiteral("            WHEN %1 = %2 THEN 0").arg(total, menor)
            << QStringLiteral("            WHEN %1 > %2 THEN (%1 - %2) * 100 / NULLIF(%2, 0)")
                   .arg(total, menor)
            << QStringLiteral(
                   "            WHEN %1 < %2 THEN (100 - %1 * 100 / NULLIF(%2, 0)) * (-1)")
                   .arg(total, menor)
            << QStringLiteral("            ELSE 0")
            << QStringLiteral("       END percentual_menor_valor_%1").arg(n);
    }
    // SelectX opens the FROM clause and names the table X, which the join added by SelectUC refers
    // to, so the two calls cannot be swapped, and both must come before the GROUP BY.
    SelectX(sql, participantes);
    SelectUC(sql);
    // Merges the requests of a material into one row. Slot values are the same in each of its X
    // rows, because V is joined by material alone, so the outer MAX merely carries them through
    // while the quantities are added up.
    sql << QStringLiteral(" GROUP BY X.codigo_material, X.nome_material, X.codigo_unidade_medida,")
        << QStringLiteral("          X.id_tipo_material_brc, X.desc_tipo_material_brc")
        << QStringLiteral(" ORDER BY X.nome_material");
    return sql;
}
