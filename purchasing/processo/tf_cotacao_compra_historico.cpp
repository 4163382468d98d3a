/*
 * Shows the change history of one purchase quotation in a grid that can't be edited. The
 * constructor wires the whole chain, query to data source to grid, but neither binds
 * ID_COTACAO_COMPRA nor opens Q_Historico, so the grid has no rows until both are done, in that
 * order.
 */
#include "purchasing/processo/tf_cotacao_compra_historico.h"

#include "core/routines/sessao_biblioteca.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"

#include <QLayout>

using namespace vex::platform;

namespace {

// The old and new values are texts holding numbers; an empty one reads 0.
const char *SqlHistorico = R"(
SELECT /*PRG# 8477*/ H.DATA_ALTERACAO,
       H.USUARIO,
       H.NOME_CAMPO,
       TO_NUMBER(NVL(NULLIF(TRIM(H.VALOR_ANTERIOR), ''), '0')) VALOR_ANTERIOR,
       TO_NUMBER(NVL(NULLIF(TRIM(H.VALOR_ATUAL), ''), '0')) VALOR_ATUAL,
       H.ID_COTACAO_COMPRA
  FROM ORBEQ_MAT.HIST_ALT_COTACAO_COMPRA H
 WHERE H.ID_COTACAO_COMPRA = :ID_COTACAO_COMPRA
 ORDER BY H.DATA_ALTERACAO DESC
)";

} // namespace

TF_CotacaoCompraHistorico::TF_CotacaoCompraHistorico(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_CotacaoCompraHistorico"));
    setWindowTitle(QStringLiteral("Histórico de Alterações Efetuadas"));
    resize(620, 320);

    // The form is the parent of the query, the data source and the grid, so they are freed with
    // it.
    Q_Historico = new Query(this);
    Q_Historico->setObjectName(QStringLiteral("Q_Historico"));
    Q_Historico->SetDatabaseName(QString::fromLatin1(NomeSessaoBiblioteca));
    Q_Historico->SQL.SetText(QString::fromUtf8(SqlHistorico));
    DS_Historico = new DataSource(this);
    DS_Historico->setObjectName(QStringLiteral("DS_Historico"));
    DS_Historico->SetDataSet(Q_Historico);

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(DS_Historico);
    // Column names must match the aliases in SqlHistorico; ID_COTACAO_COMPRA is selected but gets
    // no column.
    DBGrid1->AddColumn(QStringLiteral("DATA_ALTERACAO"), QStringLiteral("Data"), 120);
    DBGrid1->AddColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 100);
    DBGrid1->AddColumn(QStringLiteral("NOME_CAMPO"), QStringLiteral("Campo"), 140);
    DBGrid1->AddColumn(QStringLiteral("VALOR_ANTERIOR"), QStringLiteral("Valor Anterior"), 100)
        .SetAlignment(Qt::AlignCenter);
    DBGrid1->AddColumn(QStringLiteral("VALOR_ATUAL"), QStringLiteral("Valor Novo"), 100)
        .SetAlignment(Qt::AlignCenter);
    // The layout comes from the base form and must exist by now.
    layout()->addWidget(DBGrid1);
}
