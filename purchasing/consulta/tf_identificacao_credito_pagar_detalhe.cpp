/*
 * Shows one supplier credit, the payments identified against it and their net total, and brings
 * the credit's pending value up to date when it closes. FormShow binds the header to MainTable and
 * opens the payment and total queries for the credit on its current row. FormClose reopens both,
 * puts the credit's value less the total in that row in memory, and warns if the payments exceed
 * the credit. MainTable must therefore be set, open and on the right credit before the window is
 * shown. The window for a single payment is created and freed along with this one and shares its
 * payments data source.
 */
#include "purchasing/consulta/tf_identificacao_credito_pagar_detalhe.h"

#include "core/routines/sessao_biblioteca.h"
#include "platform/db/data_source.h"
#include "platform/db/decimal.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_text.h"
#include "platform/ui/dialog_service.h"
#include "purchasing/consulta/tf_identificacao_credito_pagar_detalhe_titulo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vex::platform;

TF_IdentificacaoCreditoPagarDetalhe *F_IdentificacaoCreditoPagarDetalhe = nullptr;

namespace {

const QString MensagemTotalUltrapassa =
    QStringLiteral("ATENÇÃO: O Total líquido dos títulos, ultrapassa o valor do crédito !");

// One row comes back for each payment, so a title paid twice against the same credit appears
// twice, its rows kept together by the ordering. The account joins are LEFT because a payment may
// have no account for an addition or a discount and must still be listed. DESCONTOS and ACRESCIMOS
// each add two parts, 3.00 and 1.50 giving 4.50, and are null if either part is null.
const char *const SqlTitulo = R"(
SELECT /*PRG # 7155*/ P.*,
       T.NUMERO_TITULO,
       T.VALOR,
       T.DATA_VENCIMENTO,
       E.CODIGO_ESPECIE,
       CA1.CONTA CONTA_CA1,
       CA1.DESCRICAO DESCRICAO_CONTA_CA1,
       CA2.CONTA CONTA_CA2,
       CA2.DESCRICAO DESCRICAO_CONTA_CA2,
       CD1.CONTA CONTA_CD1,
       CD1.DESCRICAO DESCRICAO_CONTA_CD1,
       CD2.CONTA CONTA_CD2,
       CD2.DESCRICAO DESCRICAO_CONTA_CD2,
       P.DESCONTO1 + P.DESCONTO2 DESCONTOS,
       P.ACRESCIMO1 + P.ACRESCIMO2 ACRESCIMOS
  FROM ORBEQ_FIN.CREDITO_PAGAR_IDENTIFICADO CI
  JOIN ORBEQ_FIN.PAGAMENTO_FATURA P ON P.ID_PAGAMENTO_FATURA = CI.ID_PAGAMENTO_FATURA
  JOIN ORBEQ_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR
  JOIN ORBEQ_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
  LEFT JOIN ORBEQ_FIS.CONTA_CONTABIL CA1 ON CA1.CODIGO_CONTA_CONTABIL = P.CONTA_ACRESCIMO1
  LEFT JOIN ORBEQ_FIS.CONTA_CONTABIL CA2 ON CA2.CODIGO_CONTA_CONTABIL = P.CONTA_ACRESCIMO2
  LEFT JOIN ORBEQ_FIS.CONTA_CONTABIL CD1 ON CD1.CODIGO_CONTA_CONTABIL = P.CONTA_DESCONTO1
  LEFT JOIN ORBEQ_FIS.CONTA_CONTABIL CD2 ON CD2.CODIGO_CONTA_CONTABIL = P.CONTA_DESCONTO2
 WHERE CI.ID_CREDITO_PAGAR = :id_credito_pagar
 ORDER BY P.SEQUENCIAL_TITULO_PAGAR, P.ID_PAGAMENTO_FATURA
)";

// A SUM without GROUP BY returns one row even when the credit has no payments, with VALOR_TOTAL
// null. FormClose can thus read the field without testing for an empty result, and Exato turns the
// null into 0. The join to the payments has to stay the same as in SqlTitulo, or the total would
// no longer match the rows listed above it.
const char *const SqlTotal = R"(
SELECT /*PRG # 7155*/ SUM(P.VALOR_LIQUIDO) VALOR_TOTAL
  FROM ORBEQ_FIN.CREDITO_PAGAR_IDENTIFICADO CI
  JOIN ORBEQ_FIN.PAGAMENTO_FATURA P ON P.ID_PAGAMENTO_FATURA = CI.ID_PAGAMENTO_FATURA
 WHERE CI.ID_CREDITO_PAGAR = :id_credito_pagar
)";

const char *const FormatoValor = ",0.00";

// Looks each field up with FindField and skips a name the dataset does not have, so a column can
// leave the query without breaking its opening.
void FormataValores(Dataset &d, std::initializer_list<const char *> campos)
{
    for (const char *campo : campos)
        if (Field *f = d.FindField(QString::fromLatin1(campo)))
            f->SetDisplayFormat(QString::fromLatin1(FormatoValor));
}

// The exact value; Null reads 0.
Decimal Exato(const Variant &valor)
{
    return valor.IsNull() ? Decimal() : valor.AsDecimal();
}

} // namespace

TF_IdentificacaoCreditoPagarDetalhe::TF_IdentificacaoCreditoPagarDetalhe(QWidget *owner)
    : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_IdentificacaoCreditoPagarDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Crédito Fornecedor"));

    // No dataset is attached yet: MainTable is assigned only after construction, so FormShow makes
    // the link.
    DS_Credito = new DataSource(this);
    DS_Credito->setObjectName(QStringLiteral("DS_Credito"));
    Q_Titulo = CriaQuerySessao(this, "Q_Titulo", SqlTitulo);
    Q_Titulo->SetCachedUpdates(true);
    // The formats are applied after each opening because both queries are closed and reopened
    // every time the window is shown and again when it closes.
    Q_Titulo->AfterOpen = [](Dataset &d) {
        FormataValores(d, {"VALOR_BRUTO", "VALOR_LIQUIDO", "ACRESCIMOS", "DESCONTOS", "VALOR"});
    };
    DS_Titulo = new DataSource(this);
    DS_Titulo->setObjectName(QStringLiteral("DS_Titulo"));
    DS_Titulo->SetDataSet(Q_Titulo);
    Q_Total = CriaQuerySessao(this, "Q_Total", SqlTotal);
    Q_Total->AfterOpen = [](Dataset &d) { FormataValores(d, {"VALOR_TOTAL"}); };
    DS_Total = new DataSource(this);
    DS_Total->setObjectName(QStringLiteral("DS_Total"));
    DS_Total->SetDataSet(Q_Total);

    auto *cabecalho = new QWidget(this);
    cabecalho->setObjectName(QStringLiteral("Panel1"));
    auto *grade = new QGridLayout(cabecalho);
    // Builds a text bound to one field of a data source. The header texts all use DS_Credito, so
    // they stay unbound to any row until FormShow attaches MainTable.
    const auto texto = [&](const char *nome, DataSource *fonte, const char *campo) {
        auto *t = new DBText(cabecalho);
        t->setObjectName(QString::fromLatin1(nome));
        t->SetDataSource(fonte);
        t->SetDataField(QString::fromLatin1(campo));
        return t;
    };
    // Lays out a row of three cells: the label, a code or amount, and the description or currency
    // that goes with it.
    const auto linha = [&](int l, const QString &rotulo, QWidget *a, QWidget *b) {
        grade->addWidget(new QLabel(rotulo, cabecalho), l, 0);
        grade->addWidget(a, l, 1);
        grade->addWidget(b, l, 2);
    };
    DBTData = texto("DBTData", DS_Credito, "DATA");
    DBTCodigoFornecedor = texto("DBTCodigoFornecedor", DS_Credito, "CODIGO_FORNECEDOR");
    DBTRazaoSocial = texto("DBTRazaoSocial", DS_Credito, "RAZAO_SOCIAL_FORNECEDOR");
    DBTDocumento = texto("DBTDocumento", DS_Credito, "DOCUMENTO");
    DBTCodigoTipoBaixa = texto("DBTCodigoTipoBaixa", DS_Credito, "CODIGO_TIPO_BAIXA");
    DBTDescricaoTipoBaixa = texto("DBTDescricaoTipoBaixa", DS_Credito, "DESCRICAO_TIPO_BAIXA");
    DBTValor = texto("DBTValor", DS_Credito, "VALOR");
    DBTCifraValor = texto("DBTCifraValor", DS_Credito, "CIFRA_INDICE");
    DBTValorPendente = texto("DBTValorPendente", DS_Credito, "VALOR_PENDENTE");
    DBTCifraPendente = texto("DBTCifraPendente", DS_Credito, "CIFRA_INDICE");
    grade->addWidget(new QLabel(QStringLiteral("Data"), cabecalho), 0, 0);
    grade->addWidget(DBTData, 0, 1);
    linha(1, QStringLiteral("Fornecedor"), DBTCodigoFornecedor, DBTRazaoSocial);
    grade->addWidget(new QLabel(QStringLiteral("Documento"), cabecalho), 2, 0);
    grade->addWidget(DBTDocumento, 2, 1);
    linha(3, QStringLiteral("Tipo Baixa"), DBTCodigoTipoBaixa, DBTDescricaoTipoBaixa);
    linha(4, QStringLiteral("Valor"), DBTValor, DBTCifraValor);
    linha(5, QStringLiteral("Valor Pendente"), DBTValorPendente, DBTCifraPendente);
    grade->setColumnStretch(2, 1);
    layout()->addWidget(cabecalho);

    gbTitulos = new QGroupBox(QStringLiteral("Títulos"), this);
    gbTitulos->setObjectName(QStringLiteral("gbTitulos"));
    auto *coluna = new QVBoxLayout(gbTitulos);
    auto *pesquisa = new QHBoxLayout();
    auto *rotuloCriterio = new QLabel(QStringLiteral("&Critério"), gbTitulos);
    cbCriterio = new QComboBox(gbTitulos);
    cbCriterio->setObjectName(QStringLiteral("cbCriterio"));
    // FormShow goes back to index 0, so the first item here is the criterion shown each time the
    // window opens.
    cbCriterio->addItems({QStringLiteral("Chave"), QStringLiteral("Número Título"),
                          QStringLiteral("Código Barras")});
    // With the buddy set, the label's mnemonic, Alt+C, moves the focus to the combo box.
    rotuloCriterio->setBuddy(cbCriterio);
    edtPesquisa = new QLineEdit(gbTitulos);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    const auto botao = [&](const char *nome, const QString &titulo) {
        auto *b = new QPushButton(titulo, gbTitulos);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    B_PesquisaTitulo = botao("B_PesquisaTitulo", QStringLiteral("..."));
    B_Baixar = botao("B_Baixar", QStringLiteral("&Baixar"));
    B_BaixarDetalhes = botao("B_BaixarDetalhes", QStringLiteral("Baixar(&Detalhes)"));
    B_Modifica = botao("B_Modifica", QStringLiteral("Modifica"));
    B_Exclui = botao("B_Exclui", QStringLiteral("Exclui"));
    // Matching payments against the credit is the finance module's work.
    for (QPushButton *b : {B_PesquisaTitulo, B_Baixar, B_BaixarDetalhes, B_Modifica, B_Exclui})
        b->setEnabled(false);
    pesquisa->addWidget(rotuloCriterio);
    pesquisa->addWidget(cbCriterio);
    pesquisa->addWidget(edtPesquisa, 1);
    pesquisa->addWidget(B_PesquisaTitulo);
    pesquisa->addWidget(B_Baixar);
    pesquisa->addWidget(B_BaixarDetalhes);
    pesquisa->addWidget(B_Modifica);
    pesquisa->addWidget(B_Exclui);
    coluna->addLayout(pesquisa);

    grdTitulos = new DBGrid(gbTitulos);
    grdTitulos->setObjectName(QStringLiteral("grdTitulos"));
    grdTitulos->SetReadOnly(true);
    grdTitulos->SetDataSource(DS_Titulo);
    // This key is the title's and not the payment's, so it can repeat when one title has several
    // payments.
    grdTitulos->AddColumn(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QStringLiteral("Chave"), 70);
    grdTitulos->AddColumn(QStringLiteral("NUMERO_TITULO"), QStringLiteral("Título"), 90);
    grdTitulos->AddColumn(QStringLiteral("CODIGO_ESPECIE"), QStringLiteral("Espécie"), 60);
    grdTitulos->AddColumn(QStringLiteral("VALOR_BRUTO"), QStringLiteral("Bruto"), 90);
    grdTitulos->AddColumn(QStringLiteral("ACRESCIMOS"), QStringLiteral("Acréscimos"), 90);
    grdTitulos->AddColumn(QStringLiteral("DESCONTOS"), QStringLiteral("Descontos"), 90);
    grdTitulos->AddColumn(QStringLiteral("VALOR_LIQUIDO"), QStringLiteral("Líquido"), 90);
    coluna->addWidget(grdTitulos, 1);
    auto *total = new QHBoxLayout();
    total->addStretch(1);
    total->addWidget(new QLabel(QStringLiteral("Total"), gbTitulos));
    DBTTotal = new DBText(gbTitulos);
    DBTTotal->setObjectName(QStringLiteral("DBTTotal"));
    // The total comes from a query of its own rather than from adding up the grid's rows, which is
    // why AbreTitulos always opens the two together.
    DBTTotal->SetDataSource(DS_Total);
    DBTTotal->SetDataField(QStringLiteral("VALOR_TOTAL"));
    total->addWidget(DBTTotal);
    coluna->addLayout(total);
    layout()->addWidget(gbTitulos);
    resize(720, 460);
}

void TF_IdentificacaoCreditoPagarDetalhe::FormCreate()
{
    TF_DetailGrid2::FormCreate();
    F_IdentificacaoCreditoPagarDetalheTitulo =
        CreateForm<TF_IdentificacaoCreditoPagarDetalheTitulo>(this);
    // The payment window gets the same data source as the grid, so it shows whichever payment is
    // current there without being told of a change of row.
    F_IdentificacaoCreditoPagarDetalheTitulo->LigaTitulos(DS_Titulo);
}

void TF_IdentificacaoCreditoPagarDetalhe::FormDestroy()
{
    // The payment window is freed before the base handler runs, while the data source its fields
    // are bound to still exists.
    if (F_IdentificacaoCreditoPagarDetalheTitulo) {
        F_IdentificacaoCreditoPagarDetalheTitulo->Free();
        F_IdentificacaoCreditoPagarDetalheTitulo = nullptr;
    }
    TF_DetailGrid2::FormDestroy();
}

void TF_IdentificacaoCreditoPagarDetalhe::FormShow()
{
    // Set before the base handler, so that the field is already known when that handler runs.
    FirstTabField = edtPesquisa;
    TF_DetailGrid2::FormShow();
    // The link is made again at each showing, so the header follows whatever MainTable holds by
    // then.
    DS_Credito->SetDataSet(MainTable);
    cbCriterio->setCurrentIndex(0);
    AbreTitulos();
}

// Reopens the payments and the total for the credit on MainTable's current row. The key is read
// once and given to both queries, so the grid and the total cannot describe different credits.
// There is no check on MainTable here: it must be set and have a current row, which FormClose
// tests before calling.
void TF_IdentificacaoCreditoPagarDetalhe::AbreTitulos()
{
    const Variant credito = MainTable->FieldByName(QStringLiteral("ID_CREDITO_PAGAR"))->Value();
    for (Query *q : {Q_Titulo, Q_Total}) {
        // The query is closed first because a new parameter value takes effect only when it is
        // opened again.
        q->Close();
        q->ParamByName(QStringLiteral("id_credito_pagar")).SetValue(credito);
        q->Open();
    }
}

// Lets the base form decide about the closing, then recalculates the pending value from the
// payments as they are in the database at that moment.
void TF_IdentificacaoCreditoPagarDetalhe::FormClose(CloseAction &Action)
{
    TF_DetailGrid2::FormClose(Action);
    // caNone means the closing was refused and the window stays, so nothing is recalculated.
    // Without an open MainTable that has a row there is no credit to update either.
    if (Action == CloseAction::caNone || !MainTable || !MainTable->Active() ||
        MainTable->IsEmpty())
        return;
    // The queries may have been open for as long as the window was, so they are run again to take
    // in payments recorded since.
    AbreTitulos();
    const Decimal total = Exato(Q_Total->FieldByName(QStringLiteral("VALOR_TOTAL"))->Value());
    // The amounts stay exact and are rounded only for the warning. Against a credit of 100.00, a
    // total of 100.004 rounds to 100.00 and gives no warning, while 100.005 rounds to 100.01 and
    // does.
    const Decimal valor = Exato(MainTable->FieldByName(QStringLiteral("VALOR"))->Value());

    // The pending value shown follows the payments; the row is only refreshed, never written.
    std::vector<Variant> valores;
    // RefreshRecord receives bare values without names, so they are collected in the order of the
    // fields. Fields that are not plain data, or that have no place in the stored record, are left
    // out; letting one in would shift every value after it.
    for (Field *f : MainTable->Fields()) {
        if (f->Kind() != FieldKind::Data || f->Storage() < 0)
            continue;
        // Only VALOR_PENDENTE gets a new value and the rest are passed back as they were. A credit
        // of 1000.00 with 300.00 in payments becomes 700.00 pending; with 1050.00 it becomes
        // -50.00 and the warning follows.
        valores.push_back(f->FieldName().compare(QStringLiteral("VALOR_PENDENTE"),
                                                 Qt::CaseInsensitive) == 0
                              ? Variant(valor - total)
                              : f->Value());
    }
    MainTable->RefreshRecord(valores);

    // The window is read-only here: nothing in it could bring the total down, so after the
    // warning it closes instead of keeping the user in it.
    // Both are compared in cents, rounded half away from zero.
    if (total.Round(2) > valor.Round(2))
        Dialogs().Error(MensagemTotalUltrapassa);
}
