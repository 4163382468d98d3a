/*
 * Lists supplier credits over a range of dates, with the part of each that payments have not yet
 * covered, and keeps the window that shows one credit in detail. The constructor builds the query,
 * its data source and the read-only grid. FormCreate then hands the same query to the base form
 * and to the detail window, so both work on one current row and a change made to that row by the
 * detail window shows in the grid. FormDestroy frees the detail window before the base form cleans
 * up. Nothing here sets the query's parameters or opens it.
 */
#include "purchasing/consulta/tf_identificacao_credito_pagar.h"

#include "core/routines/sessao_biblioteca.h"
#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/db_grid.h"
#include "purchasing/consulta/tf_identificacao_credito_pagar_detalhe.h"

#include <QLayout>

using namespace vex::platform;

TF_IdentificacaoCreditoPagar *F_IdentificacaoCreditoPagar = nullptr;

namespace {

// The supplier and the key are optional: 0 stands for any. The two marked parts narrow the list
// to pending or to identified credits and are switched off to see both.
const char *const SqlCredito = R"(
SELECT C.*,
       F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,
       T.DESCRICAO DESCRICAO_TIPO_BAIXA,
       D.NUMERO_NOTA_SAIDA DOCUMENTO,
       I.CODIGO_INDICE,
       I.CIFRA CIFRA_INDICE,
       C.VALOR - NVL((SELECT SUM(P.VALOR_LIQUIDO)
                        FROM ORBEQ_FIN.CREDITO_PAGAR_IDENTIFICADO CI
                        JOIN ORBEQ_FIN.PAGAMENTO_FATURA P
                          ON P.ID_PAGAMENTO_FATURA = CI.ID_PAGAMENTO_FATURA
                       WHERE CI.ID_CREDITO_PAGAR = C.ID_CREDITO_PAGAR), 0) VALOR_PENDENTE,
       N.CODIGO_EMPRESA,
       CASE WHEN C.DATA_IDENTIFICACAO IS NULL THEN 'Pendente' ELSE 'Identificado' END SITUACAO,
       CASE WHEN C.DATA_IDENTIFICACAO IS NOT NULL
            THEN TO_CHAR(C.DATA_IDENTIFICACAO, 'DD/MM/YYYY') || ' - ' || C.USUARIO_IDENTIFICACAO
       END DATA_USUARIO_IDENTIFICACAO
  FROM ORBEQ_FIN.CREDITO_PAGAR C
  JOIN ORBEQ_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = C.CODIGO_FORNECEDOR
  JOIN ORBEQ_FIN.TIPO_BAIXA T ON T.CODIGO_TIPO_BAIXA = C.CODIGO_TIPO_BAIXA
  JOIN ORBEQ_MAT.NOTA_DEVOLUCAO D ON D.ID_NOTA_DEVOLUCAO = C.ID_NOTA_DEVOLUCAO
  JOIN ORBEQ_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA
  JOIN ORBEQ_FIN.INDICE I ON I.CODIGO_INDICE = N.CODIGO_INDICE
 WHERE C.DATA BETWEEN :data_inicial AND :data_final
   AND (CAST(:codigo_fornecedor AS numeric) = 0 OR C.CODIGO_FORNECEDOR = :codigo_fornecedor)
   AND (CAST(:chave AS numeric) = 0 OR C.ID_CREDITO_PAGAR = :chave)
/*PENDENTE(I)*/
   AND C.DATA_IDENTIFICACAO IS NULL
/*PENDENTE(F)*/
/*IDENTIFICADO(I)*/
   AND C.DATA_IDENTIFICACAO IS NOT NULL
/*IDENTIFICADO(F)*/
/* Clausula ORDER BY */
 ORDER BY F.RAZAO_SOCIAL, I.CIFRA, C.DATA, D.NUMERO_NOTA_SAIDA
)";

} // namespace

TF_IdentificacaoCreditoPagar::TF_IdentificacaoCreditoPagar(QWidget *owner) : TF_EntryGrid2(owner)
{
    setObjectName(QStringLiteral("F_IdentificacaoCreditoPagar"));
    setWindowTitle(QStringLiteral("Identificação Crédito Fornecedor"));

    // VALOR_PENDENTE is worked out by the query: a credit of 1000.00 with payments of 300.00 and
    // 200.00 gives 500.00, and one without payments gives 1000.00 because NVL turns the missing
    // sum into 0. With both marked parts left in, the two conditions contradict each other and no
    // row comes back, so at least one must be switched off before opening.
    Q_Credito = CriaQuerySessao(this, "Q_Credito", SqlCredito);
    // The credit is only looked at here: the cache is never written.
    Q_Credito->SetCachedUpdates(true);
    Q_Credito->SetUpdateObject(new UpdateSQL(this));
    Q_Credito->AfterOpen = [](Dataset &d) {
        for (const char *campo : {"VALOR", "VALOR_PENDENTE"})
            d.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral(",0.00"));
    };
    DS_Credito = new DataSource(this);
    DS_Credito->setObjectName(QStringLiteral("DS_Credito"));
    DS_Credito->SetDataSet(Q_Credito);

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(DS_Credito);
    DBGrid1->AddColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80);
    DBGrid1->AddColumn(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), QStringLiteral("Fornecedor"),
                       220);
    DBGrid1->AddColumn(QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 80);
    DBGrid1->AddColumn(QStringLiteral("CIFRA_INDICE"), QStringLiteral("Moeda"), 50);
    DBGrid1->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90);
    DBGrid1->AddColumn(QStringLiteral("VALOR_PENDENTE"), QStringLiteral("Pendente"), 90);
    // SITUACAO and the next column both come from DATA_IDENTIFICACAO in the query; for a pending
    // credit the next column is empty.
    DBGrid1->AddColumn(QStringLiteral("SITUACAO"), QStringLiteral("Situação"), 90);
    DBGrid1->AddColumn(QStringLiteral("DATA_USUARIO_IDENTIFICACAO"),
                       QStringLiteral("Identificação"), 160);
    layout()->addWidget(DBGrid1);
}

void TF_IdentificacaoCreditoPagar::FormCreate()
{
    TF_EntryGrid2::FormCreate();
    // The base form works through MainTable and Grid, so both must point at this form's own
    // components.
    MainTable = Q_Credito;
    Grid = DBGrid1;
    F_IdentificacaoCreditoPagarDetalhe = CreateForm<TF_IdentificacaoCreditoPagarDetalhe>(this);
    // The detail window reads the credit from this query's current row when it is shown, so the
    // link has to be in place before then.
    F_IdentificacaoCreditoPagarDetalhe->MainTable = Q_Credito;
}

void TF_IdentificacaoCreditoPagar::FormDestroy()
{
    // The pointer is global and is cleared after the free, so code that tests it does not reach a
    // freed window.
    if (F_IdentificacaoCreditoPagarDetalhe) {
        F_IdentificacaoCreditoPagarDetalhe->Free();
        F_IdentificacaoCreditoPagarDetalhe = nullptr;
    }
    TF_EntryGrid2::FormDestroy();
}
