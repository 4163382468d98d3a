/*
 * Shows a supplier's open credits in a read-only grid and opens one of them in the identification
 * detail form. The constructor wires query, data source and grid but opens nothing, so the grid
 * stays empty until codigo_fornecedor is set and Q_Credito is opened from outside. The detail
 * handler creates a second form just to use its Q_Credito, loads that with the chosen credit and
 * lends it to the detail form as its main table. That second form lives in a global only while the
 * handler runs.
 */
#include "purchasing/consulta/tf_cotacao_compra_detalhe_credito.h"

#include "core/bases/barra_ferramentas.h"
#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_grid.h"
#include "purchasing/consulta/tf_identificacao_credito_pagar.h"
#include "purchasing/consulta/tf_identificacao_credito_pagar_detalhe.h"

#include <QAction>
#include <QLayout>
#include <QScopeGuard>
#include <QTableView>
#include <QToolButton>

using namespace vex::platform;

TF_CotacaoCompraDetalheCredito *F_CotacaoCompraDetalheCredito = nullptr;

namespace {

const char *const SqlCredito = R"(
SELECT C.*,
       F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,
       D.NUMERO_NOTA_SAIDA DOCUMENTO,
       I.CODIGO_INDICE,
       I.CIFRA CIFRA_INDICE,
       C.VALOR - NVL((SELECT SUM(P.VALOR_LIQUIDO)
                        FROM ORBEQ_FIN.CREDITO_PAGAR_IDENTIFICADO CI
                        JOIN ORBEQ_FIN.PAGAMENTO_FATURA P
                          ON P.ID_PAGAMENTO_FATURA = CI.ID_PAGAMENTO_FATURA
                       WHERE CI.ID_CREDITO_PAGAR = C.ID_CREDITO_PAGAR), 0) VALOR_PENDENTE,
       N.CODIGO_EMPRESA
  FROM ORBEQ_FIN.CREDITO_PAGAR C
  JOIN ORBEQ_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = C.CODIGO_FORNECEDOR
  JOIN ORBEQ_MAT.NOTA_DEVOLUCAO D ON D.ID_NOTA_DEVOLUCAO = C.ID_NOTA_DEVOLUCAO
  JOIN ORBEQ_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA
  JOIN ORBEQ_FIN.INDICE I ON I.CODIGO_INDICE = N.CODIGO_INDICE
 WHERE C.CODIGO_FORNECEDOR = :codigo_fornecedor
   AND C.DATA_IDENTIFICACAO IS NULL
 ORDER BY C.CODIGO_FORNECEDOR, C.DATA, D.NUMERO_NOTA_SAIDA
)";

} // namespace

TF_CotacaoCompraDetalheCredito::TF_CotacaoCompraDetalheCredito(QWidget *owner)
    : TF_Single_Form(owner)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheCredito"));
    setWindowTitle(QStringLiteral("Detalhes Créditos"));

    b_detalhes = CriaBotao(ToolBar1, "b_detalhes", QStringLiteral("&Detalhes"),
                           QStringLiteral("Exibir detalhes do titulo"), B_Sair);

    Q_Credito = CriaQuerySessao(this, "Q_Credito", SqlCredito);
    DS_Credito = new DataSource(this);
    DS_Credito->setObjectName(QStringLiteral("DS_Credito"));
    DS_Credito->SetDataSet(Q_Credito);

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(DS_Credito);
    DBGrid1->AddColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80);
    DBGrid1->AddColumn(QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 90);
    DBGrid1->AddColumn(QStringLiteral("CIFRA_INDICE"), QStringLiteral("Moeda"), 50);
    DBGrid1->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 100)
        .SetDisplayFormat(QStringLiteral(",0.00"));
    DBGrid1->AddColumn(QStringLiteral("VALOR_PENDENTE"), QStringLiteral("Pendente"), 100)
        .SetDisplayFormat(QStringLiteral(",0.00"));
    layout()->addWidget(DBGrid1);
    resize(480, 300);

    // The button and a double click on a row share one handler, so its check for an empty list
    // covers both.
    Connect(b_detalhes, &QToolButton::clicked, this,
            &TF_CotacaoCompraDetalheCredito::b_detalhesClick);
    Connect(DBGrid1->View(), &QTableView::doubleClicked, this,
            &TF_CotacaoCompraDetalheCredito::b_detalhesClick);
}

void TF_CotacaoCompraDetalheCredito::b_detalhesClick()
{
    // With the query closed or without rows there is no current credit to read the parameters
    // from.
    if (!Q_Credito->Active() || Q_Credito->IsEmpty())
        return;
    F_IdentificacaoCreditoPagar = CreateForm<TF_IdentificacaoCreditoPagar>(this);
    // Frees the form on every way out, an exception from Open or ShowModal included. The lambda
    // captures nothing because it works on the global, which must still point to this form when
    // the guard runs.
    const auto libera = qScopeGuard([] {
        F_IdentificacaoCreditoPagar->Free();
        F_IdentificacaoCreditoPagar = nullptr;
    });

    Query *credito = F_IdentificacaoCreditoPagar->Q_Credito;
    credito->Close();
    credito->ParamByName(QStringLiteral("codigo_fornecedor"))
        .SetValue(Q_Credito->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
    const Variant data = Q_Credito->FieldByName(QStringLiteral("DATA"))->Value();
    // Both ends of the period take the credit's own date, and chave below takes its key, so the
    // other form's query is aimed at this one credit.
    credito->ParamByName(QStringLiteral("data_inicial")).SetValue(data);
    credito->ParamByName(QStringLiteral("data_final")).SetValue(data);
    credito->ParamByName(QStringLiteral("chave"))
        .SetValue(Q_Credito->FieldByName(QStringLiteral("ID_CREDITO_PAGAR"))->Value());
    // Pending and identified credits alike.
    HabilitaTrechoSQL(credito, {QStringLiteral("PENDENTE"), QStringLiteral("IDENTIFICADO")},
                      false);
    credito->Open();

    TF_IdentificacaoCreditoPagarDetalhe *detalhe = F_IdentificacaoCreditoPagarDetalhe;
    HabilitaControles(detalhe, false);
    // The query belongs to the form held by the guard, so it outlives the modal display that reads
    // from it.
    detalhe->MainTable = credito;
    // Must come after HabilitaControles, which is called with false for the whole form; the exit
    // button is then enabled so that the user can leave the view.
    detalhe->B_Sair->setEnabled(true);
    detalhe->Novo1->setVisible(false);
    detalhe->Grava1->setVisible(false);
    detalhe->Grava1->setEnabled(false);
    detalhe->B_Grava->setVisible(false);
    detalhe->ShowModal();
}
