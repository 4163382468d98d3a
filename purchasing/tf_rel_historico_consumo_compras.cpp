/*
 * Lays out and fills the purchase history report: one detail band per request, with the material's
 * last purchases and last requests as sub-reports. The constructor prepares the queries and bands
 * but opens no query; the caller completes and opens Q_Relatorio and calls AbreSubDetalhes once
 * before the pages are produced. From then on the detail band drives the rest: before printing it
 * works out the figures that are not fields of Q_Relatorio, and after printing it clears them and
 * reloads the sub-details.
 */
#include "purchasing/tf_rel_historico_consumo_compras.h"

#include "core/routines/sessao_biblioteca.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/report/dataset_pipeline.h"
#include "purchasing/sql_historico_consumo_compras.h"

using namespace vex::platform;

namespace {

const QString FormatoValor = QStringLiteral("##,###,###,##0.00");
// Months of issues the consumption text shows, and the divisor of their average.
constexpr int MesesConsumo = 6;

// Builds a query without opening it or binding its parameters. The owner deletes it, so callers
// keep a plain pointer.
Query *Consulta(QObject *dono, const char *nome, const char *sql)
{
    auto *q = new Query(dono);
    q->setObjectName(QString::fromLatin1(nome));
    q->SetDatabaseName(QString::fromLatin1(NomeSessaoBiblioteca));
    q->SQL.SetText(QString::fromUtf8(sql));
    return q;
}

// The band owns the label, and the pointer returned is for further settings. A label that is not
// bold sets no font of its own.
ReportLabel *Rotulo(ReportBand &banda, const QString &nome, const QString &texto, qreal esquerda,
                    qreal topo, qreal largura, bool negrito = false)
{
    auto *rotulo = banda.Add(std::make_unique<ReportLabel>(nome, texto));
    rotulo->left = esquerda;
    rotulo->top = topo;
    rotulo->width = largura;
    if (negrito) {
        QFont fonte(QStringLiteral("Arial"), 8);
        fonte.setBold(true);
        rotulo->font = fonte;
    }
    return rotulo;
}

// The name is made from the field, as in QRDBDATA. A field shown in two bands, such as DATA or
// PREVISAO_ENTREGA, therefore gives the same name twice, so look one up within its band.
ReportDataText *Campo(ReportBand &banda, const QString &campo, qreal esquerda, qreal topo,
                      qreal largura, const QString &formato = QString(),
                      Qt::Alignment alinhamento = Qt::AlignLeft)
{
    auto *texto = banda.Add(std::make_unique<ReportDataText>("QRDB" + campo, campo));
    texto->left = esquerda;
    texto->top = topo;
    texto->width = largura;
    texto->displayFormat = formato;
    texto->alignment = alinhamento;
    return texto;
}

// A sub-detail over a query, with a title band of headings printed even when it has no rows.
Report *SubDetalhe(ReportBand &mestre, DatasetPipeline &linhas, const QString &nome,
                   const QString &titulo, qreal alturaTitulo, qreal alturaDetalhe)
{
    auto filho = std::make_unique<Report>();
    filho->setObjectName(nome);
    // The child keeps only the address of the pipeline, which must live as long as the report;
    // here the report's own unique_ptr members hold it.
    filho->pipeline = &linhas;
    filho->printIfEmpty = true;
    filho->font = QFont(QStringLiteral("Arial"), 8);
    ReportBand *cabecalho = filho->AddBand(BandKind::Title, nome + "Titulo", alturaTitulo);
    Rotulo(*cabecalho, nome + "Nome", titulo, 0, 2, 300, true);
    // Left empty here; the caller fetches it by its kind and adds the fields.
    filho->AddBand(BandKind::Detail, nome + "Detalhe", alturaDetalhe);
    // Taken before the move, since filho is null once the parent band owns the sub-report.
    Report *criado = filho.get();
    mestre.AddSubReport(std::move(filho));
    return criado;
}

} // namespace

TF_Rel_Historico_Consumo_Compras::TF_Rel_Historico_Consumo_Compras(QObject *owner)
    : TF_Relatorio_Default(owner)
{
    setObjectName(QStringLiteral("F_Rel_Historico_Consumo_Compras"));
    QRLabel1->caption = QStringLiteral("Solicitação de Compras");

    // The order below is needed: the pipelines wrap queries that must exist, and the two
    // sub-report methods use both the pipelines and the band that CriaDetalhe makes.
    Q_Relatorio = Consulta(this, "Q_Relatorio", SqlRelatorioHistorico);
    Q_Mes = Consulta(this, "Q_Mes", SqlConsumoMensal);
    Q_Dados = Consulta(this, "Q_Dados", SqlDadosMaterialHistorico);
    Q_Ultima_Compra = Consulta(this, "Q_Ultima_Compra", SqlUltimasCompras);
    Q_Ultimo_Pedido = Consulta(this, "Q_Ultimo_Pedido", SqlUltimosPedidos);
    PipelineRelatorio = std::make_unique<DatasetPipeline>(Q_Relatorio);
    PipelineUltimaCompra = std::make_unique<DatasetPipeline>(Q_Ultima_Compra);
    PipelineUltimoPedido = std::make_unique<DatasetPipeline>(Q_Ultimo_Pedido);
    pipeline = PipelineRelatorio.get();

    CriaDetalhe();
    CriaUltimasCompras();
    CriaUltimosPedidos();
}

// Defined here and not in the class because deleting the unique_ptr members needs the full
// DatasetPipeline type, which this file includes.
TF_Rel_Historico_Consumo_Compras::~TF_Rel_Historico_Consumo_Compras() = default;

// Positions are left, top and width. The first rows stand 16 apart (4, 20, 36, 52, 68, 84), and
// the right edge is 718, as in 442 + 276; keep new items within it. Items made by Campo fill
// themselves from the current row, while labels created with an empty text wait for the code
// before printing.
void TF_Rel_Historico_Consumo_Compras::CriaDetalhe()
{
    QRBandDetalhe = AddBand(BandKind::Detail, QStringLiteral("QRBandDetalhe"), 190);
    QRBandDetalhe->font = QFont(QStringLiteral("Arial"), 8);
    ReportBand &b = *QRBandDetalhe;

    Rotulo(b, "QRLabelEmpresa", "Empresa:", 0, 4, 60, true);
    Campo(b, "RAZAO_SOCIAL", 62, 4, 380);
    Rotulo(b, "QRLabelTituloSolicitacao", "Solicitação:", 450, 4, 70, true);
    QRLabelSolicitacao = Rotulo(b, "QRLabelSolicitacao", QString(), 522, 4, 100);

    Rotulo(b, "QRLabelData", "Data:", 0, 20, 60, true);
    Campo(b, "DATA", 62, 20, 80, "dd/mm/yyyy");
    Rotulo(b, "QRLabelNecessidade", "Data de Necessidade:", 150, 20, 120, true);
    Campo(b, "PREVISAO_ENTREGA", 272, 20, 80, "dd/mm/yyyy");
    Rotulo(b, "QRLabelSolicitante", "Solicitante:", 370, 20, 70, true);
    Campo(b, "SOLICITANTE", 442, 20, 276);

    Rotulo(b, "QRLabelMaterial", "Material:", 0, 36, 60, true);
    Campo(b, "CODIGO_MATERIAL", 62, 36, 60);
    Campo(b, "MATERIAL", 126, 36, 400);
    Rotulo(b, "QRLabelQuantidade", "Quantidade:", 540, 36, 70, true);
    Campo(b, "QUANTIDADE", 610, 36, 70, "#########0.00", Qt::AlignRight);
    Campo(b, "CODIGO_UNIDADE_MEDIDA", 684, 36, 34);

    Rotulo(b, "QRLabelFamilia", "Família:", 0, 52, 60, true);
    Campo(b, "FAMILIA", 62, 52, 290);
    Rotulo(b, "QRLabelGrupo", "Grupo:", 360, 52, 50, true);
    Campo(b, "GRUPO", 412, 52, 306);

    Rotulo(b, "QRLabelIcmsEntrada", "ICMS Entrada:", 0, 68, 80, true);
    Campo(b, "ICMS_ENTRADA", 82, 68, 60, ",0.00", Qt::AlignRight);
    Rotulo(b, "QRLabelIpiEntrada", "IPI Entrada:", 180, 68, 70, true);
    Campo(b, "IPI_ENTRADA", 252, 68, 60, ",0.00", Qt::AlignRight);
    Rotulo(b, "QRLabelIcmsSaida", "ICMS Saída:", 360, 68, 70, true);
    Campo(b, "ICMS_SAIDA", 432, 68, 60, ",0.00", Qt::AlignRight);
    Rotulo(b, "QRLabelIpiSaida", "IPI Saída:", 540, 68, 60, true);
    Campo(b, "IPI_SAIDA", 602, 68, 60, ",0.00", Qt::AlignRight);

    Rotulo(b, "QRLabelObservacao", "Observação:", 0, 84, 70, true);
    ReportDataText *observacao = Campo(b, "OBSERVACAO", 72, 84, 646);
    // Notes vary in length, so the text may wrap and grow; the consumption text below does the
    // same.
    observacao->wordWrap = true;
    observacao->stretch = true;

    Rotulo(b, "QRLabelTituloConsumo", "Consumo nos últimos 6 meses", 0, 104, 200, true);
    // Holds the months of Q_Mes joined into one text, because that query has no band of its own.
    QRLabelConsumo = Rotulo(b, "QRLabelConsumo", QString(), 0, 120, 718);
    QRLabelConsumo->wordWrap = true;
    QRLabelConsumo->stretch = true;

    Rotulo(b, "QRLabelTituloMedia", "Média de Consumo:", 0, 140, 110, true);
    QRLabelMedia = Rotulo(b, "QRLabelMedia", QString(), 112, 140, 80);
    Rotulo(b, "QRLabelTituloEstoqueMinimo", "Est. Mínimo:", 200, 140, 70, true);
    QRLabelEstoqueMinimo = Rotulo(b, "QRLabelEstoqueMinimo", QString(), 272, 140, 80);
    Rotulo(b, "QRLabelTituloEstoque", "Qtd Estoque:", 360, 140, 70, true);
    QRLabelEstoque = Rotulo(b, "QRLabelEstoque", QString(), 432, 140, 80);
    Rotulo(b, "QRLabelTituloLeadTime", "Lead Time:", 540, 140, 60, true);
    QRLabelLeadTime = Rotulo(b, "QRLabelLeadTime", QString(), 602, 140, 60);

    // These two hooks keep the computed labels and sub-details in step with the rows; without them
    // the labels would stay empty and the sub-details would keep the first material.
    b.beforePrint = [this](ReportBand &, bool &imprime) { QRBandDetalheBeforePrint(imprime); };
    b.afterPrint = [this](ReportBand &) { QRBandDetalheAfterPrint(); };
}

// The title's 3 is plain text; how many rows appear is up to SqlUltimasCompras. Headings and
// fields are placed separately but share left and width, as with 526 and 80 for the quantity, so a
// column has to be moved in both bands.
void TF_Rel_Historico_Consumo_Compras::CriaUltimasCompras()
{
    QRSubUltimaCompra =
        SubDetalhe(*QRBandDetalhe, *PipelineUltimaCompra, QStringLiteral("QRSubUltimaCompra"),
                   QStringLiteral("3 Últimas Compras"), 36, 34);
    ReportBand &t = *QRSubUltimaCompra->band(BandKind::Title);
    Rotulo(t, "QRLabelCompraData", "Data", 0, 18, 70, true);
    Rotulo(t, "QRLabelCompraCnpj", "CNPJ / CPF", 74, 18, 110, true);
    Rotulo(t, "QRLabelCompraFornecedor", "Fornecedor", 188, 18, 260, true);
    Rotulo(t, "QRLabelCompraPrevisao", "Prev. Ent.", 452, 18, 70, true);
    Rotulo(t, "QRLabelCompraQuantidade", "Qtd. Req.", 526, 18, 80, true)->alignment =
        Qt::AlignRight;
    Rotulo(t, "QRLabelCompraValor", "Valor", 610, 18, 108, true)->alignment = Qt::AlignRight;

    ReportBand &d = *QRSubUltimaCompra->band(BandKind::Detail);
    Campo(d, "DATA_ENTRADA", 0, 2, 70, "dd/mm/yyyy");
    Campo(d, "CGC", 74, 2, 110);
    Campo(d, "FORNECEDOR", 188, 2, 260);
    Campo(d, "PREVISAO_ENTREGA", 452, 2, 70, "dd/mm/yyyy");
    Campo(d, "QUANTIDADE", 526, 2, 80, "######0.00", Qt::AlignRight);
    Campo(d, "VALOR_UNITARIO", 610, 2, 108, FormatoValor, Qt::AlignRight);
    // Second line of the same purchase: its top of 17 is why this detail band is 34 high, against
    // 16 for the one-line requests.
    Rotulo(d, "QRLabelContato", "Contato:", 74, 17, 50, true);
    Campo(d, "VENDEDOR", 126, 17, 220);
    Rotulo(d, "QRLabelTelefone", "Telefone:", 350, 17, 55, true);
    Campo(d, "FONE", 407, 17, 100);
    Rotulo(d, "QRLabelOrdemCompra", "Ordem Compra:", 520, 17, 85, true);
    Campo(d, "ORDEM_COMPRA", 607, 17, 111);
}

// Here too the number in the title does not limit the rows; SqlUltimosPedidos decides. The
// quantity heading is aligned right to stand over its figures.
void TF_Rel_Historico_Consumo_Compras::CriaUltimosPedidos()
{
    QRSubUltimoPedido =
        SubDetalhe(*QRBandDetalhe, *PipelineUltimoPedido, QStringLiteral("QRSubUltimoPedido"),
                   QStringLiteral("4 Últimas Solicitações"), 36, 16);
    ReportBand &t = *QRSubUltimoPedido->band(BandKind::Title);
    Rotulo(t, "QRLabelPedidoData", "Data", 0, 18, 70, true);
    Rotulo(t, "QRLabelPedidoQuantidade", "Qtde Solicitada", 74, 18, 110, true)->alignment =
        Qt::AlignRight;
    Rotulo(t, "QRLabelPedidoSituacao", "Situação", 200, 18, 300, true);

    ReportBand &d = *QRSubUltimoPedido->band(BandKind::Detail);
    Campo(d, "DATA", 0, 2, 70, "dd/mm/yyyy");
    Campo(d, "QUANTIDADE", 74, 2, 110, FormatoValor, Qt::AlignRight);
    Campo(d, "SITUACAO", 200, 2, 518);
}

void TF_Rel_Historico_Consumo_Compras::AbreSubDetalhes(const Variant &material)
{
    // Both statements take the same material parameter and are closed first so that the new value
    // takes effect. The company is not passed, unlike in the queries for consumption and stock.
    for (Query *q : {Q_Ultima_Compra, Q_Ultimo_Pedido}) {
        q->Close();
        q->ParamByName(QStringLiteral("material")).SetValue(material);
        q->Open();
    }
}

// Runs once for each detail band. The flag that could suppress the band is left unnamed and
// untouched, so no request is skipped here.
void TF_Rel_Historico_Consumo_Compras::QRBandDetalheBeforePrint(bool &)
{
    // Year and number become one text: 2000 and 15 print as 2000/15.
    QRLabelSolicitacao->caption =
        Q_Relatorio->FieldByName(QStringLiteral("ANO_SOLICITACAO"))->AsString() + "/" +
        Q_Relatorio->FieldByName(QStringLiteral("NUMERO_SOLICITACAO"))->AsString();
    const Variant material = Q_Relatorio->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value();
    const Variant empresa = Q_Relatorio->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();

    // Consumption belongs to the material within the request's company, so it is read again for
    // each request, even when the material repeats.
    Q_Mes->Close();
    Q_Mes->ParamByName(QStringLiteral("EMPRESA")).SetValue(empresa);
    Q_Mes->ParamByName(QStringLiteral("MATERIAL")).SetValue(material);
    Q_Mes->Open();
    QString meses;
    double total = 0;
    // Stops after six rows or at the end of the data, whichever comes first. Each month adds its
    // date, value and a closing dash, the last one included.
    for (int mes = 0; mes < MesesConsumo && !Q_Mes->Eof(); ++mes, Q_Mes->Next()) {
        const double valor = Q_Mes->FieldByName(QStringLiteral("VALOR"))->AsFloat();
        meses += Q_Mes->FieldByName(QStringLiteral("DATA"))->AsString() + ": " +
                 FormatFloat(FormatoValor, valor) + " - ";
        total += valor;
    }
    QRLabelConsumo->caption = meses;
    // Divides by six whatever the number of rows found, so months without a row count as zero: 30,
    // 60 and 90 add up to 180 and give an average of 30, not 60.
    QRLabelMedia->caption = FormatFloat(FormatoValor, total / MesesConsumo);

    // Minimum stock, present stock and lead time also depend on both material and company.
    Q_Dados->Close();
    Q_Dados->ParamByName(QStringLiteral("MATERIAL")).SetValue(material);
    Q_Dados->ParamByName(QStringLiteral("EMPRESA")).SetValue(empresa);
    Q_Dados->Open();
    QRLabelEstoqueMinimo->caption = FormatFloat(
        FormatoValor, Q_Dados->FieldByName(QStringLiteral("ESTOQUE_MINIMO"))->AsFloat());
    QRLabelEstoque->caption =
        FormatFloat(FormatoValor, Q_Dados->FieldByName(QStringLiteral("ESTOQUE_ATUAL"))->AsFloat());
    QRLabelLeadTime->caption = Q_Dados->FieldByName(QStringLiteral("LEAD_TIME"))->AsString();
}

// Emptying the labels keeps one request's figures from showing up under another. The sub-details
// are then opened for the material of the row Q_Relatorio stands on at that moment, so this
// depends on when the report engine moves the cursor.
void TF_Rel_Historico_Consumo_Compras::QRBandDetalheAfterPrint()
{
    QRLabelConsumo->caption.clear();
    QRLabelMedia->caption.clear();
    QRLabelEstoqueMinimo->caption.clear();
    QRLabelEstoque->caption.clear();
    QRLabelLeadTime->caption.clear();
    AbreSubDetalhes(Q_Relatorio->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
}
