/*
 * Shows the pending purchase requests of one material in a read-only grid, with the total of their
 * quantities. The constructor wires the chain once: the query holds the statement, the data source
 * passes its rows on, and the grid draws them. It opens nothing itself; rows come when
 * atualiza_Grid binds the six parameters and opens the query, and a further call runs it again
 * with new values. The statement reads the write-off setting on its own, so callers need not know
 * which of its two halves applies.
 */
#include "purchasing/solicitacao/tf_solicitacoes_pendentes.h"

#include "core/routines/sessao_biblioteca.h"
#include "platform/db/data_source.h"
#include "platform/db/datetime.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/grid_column.h"

#include <QLayout>
#include <QToolButton>

using namespace vex::platform;

// Starts null and is not set by the constructor, so test it before use.
TF_SolicitacoesPendentes *F_SolicitacoesPendentes = nullptr;

namespace {

// With the write-off in use, each request of the material that has a stock row, counted once,
// less what was written off up to the base date; without it, each request whose own process
// ordered no item of its material, the request being entered left out. Company and warehouse
// 0 take all.
const char *const SqlSolicitacoesPendentes =
    R"(SELECT P.CODIGO_EMPRESA, P.NUMERO_SOLICITACAO, P.ANO_SOLICITACAO, P.DATA, P.QUANTIDADE
  FROM (SELECT S.CODIGO_EMPRESA, S.NUMERO_SOLICITACAO, S.ANO_SOLICITACAO, TRUNC(S.DATA) DATA,
               S.QUANTIDADE - CASE WHEN S.DATA_BAIXA IS NOT NULL
                                        AND TRUNC(S.DATA_BAIXA) <= :p_data_base
                                   THEN S.QUANTIDADE ELSE 0 END QUANTIDADE
          FROM ORBEQ_MAT.SOLICITACAO_COMPRA S
         WHERE (SELECT NVL(MAX(C.UTILIZA_BAIXA_SOLICIT_COMPRA), 0) FROM ORBEQ.CONFIG_ORBEQ C) = 1
           AND S.CODIGO_MATERIAL = :p_codigo_material
           AND S.APROVADO IN ('S', 'P')
           AND S.ID_ITEM_COMPRA IS NULL
           AND TRUNC(S.DATA) <= :p_data_base
           AND (:p_codigo_empresa = 0 OR S.CODIGO_EMPRESA = :p_codigo_empresa)
           AND (:p_codigo_almoxarifado = 0 OR S.CODIGO_ALMOXARIFADO = :p_codigo_almoxarifado)
           AND EXISTS (SELECT 1 FROM ORBEQ_MAT.ESTOQUE E
                        WHERE E.CODIGO_MATERIAL = S.CODIGO_MATERIAL)
        UNION ALL
        SELECT S.CODIGO_EMPRESA, S.NUMERO_SOLICITACAO, S.ANO_SOLICITACAO, TRUNC(S.DATA) DATA,
               S.QUANTIDADE
          FROM ORBEQ_MAT.SOLICITACAO_COMPRA S
         WHERE (SELECT NVL(MAX(C.UTILIZA_BAIXA_SOLICIT_COMPRA), 0) FROM ORBEQ.CONFIG_ORBEQ C) <> 1
           AND S.CODIGO_MATERIAL = :p_codigo_material
           AND S.APROVADO IN ('S', 'P')
           AND S.ID_ITEM_COMPRA IS NULL
           AND TRUNC(S.DATA) <= :p_data_base
           AND (:p_codigo_empresa = 0 OR S.CODIGO_EMPRESA = :p_codigo_empresa)
           AND (:p_codigo_almoxarifado = 0 OR S.CODIGO_ALMOXARIFADO = :p_codigo_almoxarifado)
           AND NOT EXISTS (SELECT 1
                             FROM ORBEQ_MAT.ORDEM_COMPRA O, ORBEQ_MAT.ITEM_COMPRA I
                            WHERE I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA
                              AND I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA
                              AND O.ANO_PROCESSO = S.ANO_PROCESSO
                              AND O.NUMERO_PROCESSO = S.NUMERO_PROCESSO
                              AND I.CODIGO_MATERIAL = S.CODIGO_MATERIAL)
           AND NOT (S.ANO_SOLICITACAO = :p_ano_solicitacao
                    AND S.NUMERO_SOLICITACAO = :p_numero_solicitacao)) P
 ORDER BY P.CODIGO_EMPRESA, P.DATA, P.NUMERO_SOLICITACAO, P.ANO_SOLICITACAO)";

// Turns null into 0, which lifts the restriction on company and warehouse. For the request number
// and year it also keeps the second half of the statement working: with both null, NOT (year =
// NULL AND number = NULL) is unknown and would drop each row, while 0 and 0 let other requests
// through.
Variant Numero(const Variant &valor)
{
    return valor.IsNull() ? Variant(0) : valor;
}

} // namespace

TF_SolicitacoesPendentes::TF_SolicitacoesPendentes(QWidget *owner) : TF_Consult_Form5(owner)
{
    setObjectName(QStringLiteral("F_SolicitacoesPendentes"));
    setWindowTitle(QStringLiteral("Solicitações Pendentes"));
    resize(520, 360);
    B_Localiza->hide();
    b_detalhe->hide();
    b_imprime->hide();

    Q_SolicitacoesPendentes = new Query(this);
    Q_SolicitacoesPendentes->setObjectName(QStringLiteral("Q_SolicitacoesPendentes"));
    Q_SolicitacoesPendentes->SetDatabaseName(QString::fromLatin1(NomeSessaoBiblioteca));
    Q_SolicitacoesPendentes->SQL.SetText(QString::fromUtf8(SqlSolicitacoesPendentes));
    // Runs after each opening, so the format is put on the field again whenever atualiza_Grid
    // reopens the query.
    Q_SolicitacoesPendentes->AfterOpen = [this](Dataset &) {
        Q_SolicitacoesPendentes->FieldByName(QStringLiteral("QUANTIDADE"))
            ->SetDisplayFormat(QStringLiteral("###,##0.00"));
    };
    DS_SolicitacoesPendentes = new DataSource(this);
    DS_SolicitacoesPendentes->setObjectName(QStringLiteral("DS_SolicitacoesPendentes"));
    DS_SolicitacoesPendentes->SetDataSet(Q_SolicitacoesPendentes);

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(DS_SolicitacoesPendentes);
    // The columns are tied to the query by field name, so these names must match the statement's
    // output columns; their order here is free.
    DBGrid1->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 60);
    DBGrid1->AddColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80);
    DBGrid1->AddColumn(QStringLiteral("ANO_SOLICITACAO"), QStringLiteral("Ano"), 50);
    DBGrid1->AddColumn(QStringLiteral("NUMERO_SOLICITACAO"), QStringLiteral("Número"), 70);
    // The footer adds up the listed rows: 50, 0 and 12.5 give 62.5.
    DBGrid1->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 100)
        .SetFooter(Summary::Sum, QStringLiteral(" ,0.00;- ,0.00"));
    // This class creates no layout, so the base constructor must already have set one.
    layout()->addWidget(DBGrid1);
}

// Exactly one half of the statement answers, since its tests are = 1 and <> 1 and an empty
// settings table counts as 0. Number and year are used only in the half without the write-off.
// With it, a request of 50 written off by the base day stays listed with 50 - 50 = 0, and one
// written off later still shows 50.
void TF_SolicitacoesPendentes::atualiza_Grid(const Variant &NumeroSolicitacao,
                                             const Variant &AnoSolicitacao, const Variant &Data,
                                             const Variant &CodigoAlmoxarifado,
                                             const Variant &CodigoEmpresa,
                                             const Variant &CodigoMaterial)
{
    Query *q = Q_SolicitacoesPendentes;
    // Closed first, so that the Open below runs the statement afresh with the values bound in
    // between.
    q->Close();
    q->ParamByName(QStringLiteral("p_numero_solicitacao")).SetValue(Numero(NumeroSolicitacao));
    q->ParamByName(QStringLiteral("p_ano_solicitacao")).SetValue(Numero(AnoSolicitacao));
    // Only the day is bound, as the statement compares it with truncated dates. A null date stays
    // null instead of becoming 0; no comparison with it is true, so the list comes out empty.
    q->ParamByName(QStringLiteral("p_data_base"))
        .SetValue(Data.IsNull() ? Variant() : Variant(Data.AsDateTime().DatePart()));
    q->ParamByName(QStringLiteral("p_codigo_almoxarifado")).SetValue(Numero(CodigoAlmoxarifado));
    q->ParamByName(QStringLiteral("p_codigo_empresa")).SetValue(Numero(CodigoEmpresa));
    q->ParamByName(QStringLiteral("p_codigo_material")).SetValue(Numero(CodigoMaterial));
    q->Open();
}
