/*
 * Builds the form that edits one instalment: a due date, a value and a read-only description,
 * bound to the DataSource the caller passes to the constructor. What the user types therefore goes
 * to the caller's dataset, and the form keeps no copy of the instalment except the due date it
 * remembers in FormShow. The constructor lays out the controls, FormCreate hides the ways to add a
 * row, and FormShow runs each time the form is displayed.
 */
#include "purchasing/fechamento/tf_cotacao_compra_detalhe_fechamento_condicao.h"

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_date_edit.h"
#include "platform/ui/db_edit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QToolButton>

using namespace vex::platform;

TF_CotacaoCompraDetalheFechamentoCondicao::TF_CotacaoCompraDetalheFechamentoCondicao(
    QWidget *owner, DataSource *parcelas)
    : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheFechamentoCondicao"));
    setWindowTitle(QStringLiteral("Condição de Pagamento"));
    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    auto *g = new QGridLayout(painel);
    DBE_Vencimento = new DBDateEdit(painel);
    DBE_Vencimento->setObjectName(QStringLiteral("DBE_Vencimento"));
    DBE_Vencimento->SetDataSource(parcelas);
    DBE_Vencimento->SetDataField(QStringLiteral("DATA_VENCIMENTO"));
    DBE_ValorParcela = new DBEdit(painel);
    DBE_ValorParcela->setObjectName(QStringLiteral("DBE_ValorParcela"));
    DBE_ValorParcela->SetDataSource(parcelas);
    DBE_ValorParcela->SetDataField(QStringLiteral("VALOR_PARCELA"));
    DBE_Descricao = new DBEdit(painel);
    DBE_Descricao->setObjectName(QStringLiteral("DBE_Descricao"));
    DBE_Descricao->SetDataSource(parcelas);
    DBE_Descricao->SetDataField(QStringLiteral("DESCRICAO_PAGAMENTO"));
    // Read-only stops editing, and the missing focus policy makes Tab go past the description.
    DBE_Descricao->SetReadOnly(true);
    DBE_Descricao->setFocusPolicy(Qt::NoFocus);
    g->addWidget(new QLabel(QStringLiteral("Vencimento"), painel), 0, 0);
    g->addWidget(DBE_Vencimento, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Valor Parcela"), painel), 0, 1);
    g->addWidget(DBE_ValorParcela, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Descrição"), painel), 2, 0);
    g->addWidget(DBE_Descricao, 3, 0, 1, 2);
    layout()->addWidget(painel);
}

void TF_CotacaoCompraDetalheFechamentoCondicao::FormCreate()
{
    TF_DetailGrid5::FormCreate();
    // The instalments come from the server's closing; none is added here.
    B_Novo->setVisible(false);
    // The menu entry is hidden together with the button, otherwise a new row could still be
    // started from the menu.
    Novo1->setVisible(false);
}

void TF_CotacaoCompraDetalheFechamentoCondicao::FormShow()
{
    TF_DetailGrid5::FormShow();
    // Reads MainTable directly, so it must be set and open on the chosen instalment before the
    // form is shown. The date is taken again at each showing, before the user can edit it.
    vDataOld = MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime();
}
