/*
 * Prints one detail band for each row of Q_Relatorio, followed by two nested reports about the
 * material of that row. The constructor creates the queries and lays out the bands but opens no
 * query. While printing, the band's before-print hook runs Q_Mes and Q_Dados for the row and
 * writes the results into labels; the after-print hook empties those labels and opens the queries
 * of the nested reports. Both hooks take their keys from the current record of Q_Relatorio, so it
 * has to be open and stand on the row being printed.
 */
#include "purchasing/solicitacao/tf_rel_historico_consumo_compras.h"

#include "core/reports/desenho_base.h"
#include "core/routines/sessao_biblioteca.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/report/dataset_pipeline.h"
#include "purchasing/solicitacao/sql_historico_consumo_compras.h"

using namespace vex::platform;

namespace {

// Used as the display format of dataset fields and through FormatFloat for the label texts, so
// both kinds of number look alike: grouped thousands and two decimals.
const QString MascaraValor = QStringLiteral("##,###,###,##0.00");

// Places a caption at (left, top) of a band.
ReportLabel *Rotulo(ReportBand &band, const QString &nome, const QString &texto, qreal left,
                    qreal top, qreal width = 110, bool negrito = true)
{
    // The band takes ownership of the label; the pointer returned lets the caller fill the caption
    // later and must not be deleted.
    auto *l = band.Add(std::make_unique<ReportLabel>(nome, texto));
    l->left = left;
    l->top = top;
    l->width = width;
    // Captions get the bold font here. Value labels are passed negrito = false and keep the font
    // they were created with.
    if (negrito)
        l->font = FonteRelatorio(QStringLiteral("Arial"), 8, true);
    return l;
}

// Places a field of the band's dataset.
ReportDataText *Dado(ReportBand &band, const QString &nome, const QString &campo, qreal left,
                     qreal top, qreal width, const QString &mascara = QString())
{
    auto *d = band.Add(std::make_unique<ReportDataText>(nome, campo));
    d->left = left;
    d->top = top;
    d->width = width;
    // Without a mask the empty string is assigned, so the field has no format of its own.
    d->displayFormat = mascara;
    return d;
}

// The query belongs to `dono` and is returned closed. Its parameters are set by name in the print
// hooks, just before it is opened.
Query *NovaQuery(QObject *dono, const char *nome, const char *sql)
{
    auto *q = new Query(dono);
    q->setObjectName(QString::fromLatin1(nome));
    q->SetDatabaseName(QString::fromLatin1(NomeSessaoBiblioteca));
    q->SQL.SetText(QString::fromUtf8(sql));
    return q;
}

} // namespace

TF_Rel_Historico_Consumo_Compras::TF_Rel_Historico_Consumo_Compras(QObject *owner)
    : TF_Relatorio_Default(owner)
{
    setObjectName(QStringLiteral("F_Rel_Historico_Consumo_Compras"));
    title = QStringLiteral("Solicitação de Compras");
    QRLabel1->caption = title;
    // Set before the bands are made, because CriaCompras and CriaPedidos copy this font into their
    // child reports.
    font = FonteRelatorio(QStringLiteral("Arial"), 8);
    Q_Relatorio = NovaQuery(this, "Q_Relatorio", SqlRelatorioHistorico);
    Q_Mes = NovaQuery(this, "Q_Mes", SqlMesesHistorico);
    Q_Dados = NovaQuery(this, "Q_Dados", SqlDadosHistorico);
    Q_Ultima_Compra = NovaQuery(this, "Q_Ultima_Compra", SqlUltimaCompraHistorico);
    Q_Ultimo_Pedido = NovaQuery(this, "Q_Ultimo_Pedido", SqlUltimoPedidoHistorico);
    pipelineRelatorio_ = std::make_unique<DatasetPipeline>(Q_Relatorio);
    // `pipeline` is a plain pointer; pipelineRelatorio_ owns the object and keeps it alive as long
    // as the report.
    pipeline = pipelineRelatorio_.get();
    // The detail band has to exist first: the two calls after it attach their child reports to
    // DetailBand1.
    CriaDetalhe();
    CriaCompras();
    CriaPedidos();
}

// Defined here and not in the header, where DatasetPipeline is just declared: the unique_ptr
// members need the complete type to delete it.
TF_Rel_Historico_Consumo_Compras::~TF_Rel_Historico_Consumo_Compras() = default;

// Places the texts in rows 18 units apart, from 4 down to 94, with the consumption block below at
// 130, 148 and 184. A value starts just right of its caption: "Empresa:" covers 0 to 60 and its
// field begins at 62. The right edge is 712, as in 492 + 220. Labels created with an empty caption
// are kept in members for DetailBand1BeforePrint to fill.
void TF_Rel_Historico_Consumo_Compras::CriaDetalhe()
{
    DetailBand1 = AddBand(BandKind::Detail, QStringLiteral("DetailBand1"), 250);
    ReportBand &b = *DetailBand1;
    Rotulo(b, QStringLiteral("QRLabelEmpresa"), QStringLiteral("Empresa:"), 0, 4, 60);
    Dado(b, QStringLiteral("QRDBTextEmpresa"), QStringLiteral("RAZAO_SOCIAL"), 62, 4, 330);
    Rotulo(b, QStringLiteral("QRLabelTituloSolicitacao"), QStringLiteral("Solicitação:"), 400, 4,
           70);
    // A label and not a dataset field, because its text joins two columns, year and number.
    QRLabelSolicitacao = Rotulo(b, QStringLiteral("QRLabelSolicitacao"), QString(), 472, 4, 90,
                                false);
    Rotulo(b, QStringLiteral("QRLabelData"), QStringLiteral("Data:"), 0, 22, 60);
    Dado(b, QStringLiteral("QRDBTextData"), QStringLiteral("DATA"), 62, 22, 90, "dd/mm/yyyy");
    Rotulo(b, QStringLiteral("QRLabelNecessidade"), QStringLiteral("Data de Necessidade:"), 200,
           22, 120);
    Dado(b, QStringLiteral("QRDBTextNecessidade"), QStringLiteral("PREVISAO_ENTREGA"), 322, 22,
         90, "dd/mm/yyyy");
    Rotulo(b, QStringLiteral("QRLabelSolicitante"), QStringLiteral("Solicitante:"), 420, 22, 70);
    Dado(b, QStringLiteral("QRDBTextSolicitante"), QStringLiteral("SOLICITANTE"), 492, 22, 220);
    Rotulo(b, QStringLiteral("QRLabelMaterial"), QStringLiteral("Material:"), 0, 40, 60);
    Dado(b, QStringLiteral("QRDBTextCodigoMaterial"), QStringLiteral("CODIGO_MATERIAL"), 62, 40,
         60);
    Dado(b, QStringLiteral("QRDBTextMaterial"), QStringLiteral("MATERIAL"), 124, 40, 580);
    Rotulo(b, QStringLiteral("QRLabelFamilia"), QStringLiteral("Família:"), 0, 58, 60);
    Dado(b, QStringLiteral("QRDBTextFamilia"), QStringLiteral("FAMILIA"), 62, 58, 250);
    Rotulo(b, QStringLiteral("QRLabelGrupo"), QStringLiteral("Grupo:"), 320, 58, 50);
    Dado(b, QStringLiteral("QRDBTextGrupo"), QStringLiteral("GRUPO"), 372, 58, 250);
    Rotulo(b, QStringLiteral("QRLabelQuantidade"), QStringLiteral("Quantidade:"), 0, 76, 70);
    Dado(b, QStringLiteral("QRDBTextQuantidade"), QStringLiteral("QUANTIDADE"), 72, 76, 90,
         QStringLiteral("#########0.00"));
    Dado(b, QStringLiteral("QRDBTextUnidade"), QStringLiteral("CODIGO_UNIDADE_MEDIDA"), 166, 76,
         40);
    // One entry per tax. The caption is 75 wide and the value starts 76 to its right with a width
    // of 40, so a pair takes 116 of the 120 units between entries: the first runs from 220 to 336
    // and the next starts at 340. A wider text would run into its neighbour.
    const struct {
        const char *rotulo;
        const char *nome;
        const char *campo;
        qreal left;
    } impostos[] = {{"ICMS Entrada:", "QRDBTextIcmsEntrada", "ICMS_ENTRADA", 220},
                    {"IPI Entrada:", "QRDBTextIpiEntrada", "IPI_ENTRADA", 340},
                    {"ICMS Saída:", "QRDBTextIcmsSaida", "ICMS_SAIDA", 460},
                    {"IPI Saída:", "QRDBTextIpiSaida", "IPI_SAIDA", 580}};
    for (const auto &i : impostos) {
        Rotulo(b, QStringLiteral("QRLabel") + QString::fromLatin1(i.campo),
               QString::fromUtf8(i.rotulo), i.left, 76, 75);
        Dado(b, QString::fromLatin1(i.nome), QString::fromLatin1(i.campo), i.left + 76, 76, 40);
    }
    Rotulo(b, QStringLiteral("QRLabelObservacao"), QStringLiteral("Observação:"), 0, 94, 70);
    auto *observacao =
        Dado(b, QStringLiteral("QRDBTextObservacao"), QStringLiteral("OBSERVACAO"), 72, 94, 640);
    // Long remarks wrap within 640 units. The next caption is at 130, so 36 units are free for
    // them from 94 on.
    observacao->wordWrap = true;
    Rotulo(b, QStringLiteral("QRLabelConsumo"), QStringLiteral("Consumo nos últimos 6 meses"), 0,
           130, 200);
    QRLabelMeses = Rotulo(b, QStringLiteral("QRLabelMeses"), QString(), 0, 148, 712, false);
    // Up to six months are joined into this one text, which can exceed the 712 units of a single
    // line. It has 36 units before the row at 184.
    QRLabelMeses->wordWrap = true;
    Rotulo(b, QStringLiteral("QRLabelTituloMedia"), QStringLiteral("Média de Consumo:"), 0, 184,
           110);
    QRLabelMedia = Rotulo(b, QStringLiteral("QRLabelMedia"), QString(), 112, 184, 90, false);
    Rotulo(b, QStringLiteral("QRLabelTituloMinimo"), QStringLiteral("Est. Mínimo:"), 210, 184, 75);
    QRLabelEstoqueMinimo =
        Rotulo(b, QStringLiteral("QRLabelEstoqueMinimo"), QString(), 287, 184, 90, false);
    Rotulo(b, QStringLiteral("QRLabelTituloEstoque"), QStringLiteral("Qtd Estoque:"), 385, 184,
           75);
    QRLabelEstoque = Rotulo(b, QStringLiteral("QRLabelEstoque"), QString(), 462, 184, 90, false);
    Rotulo(b, QStringLiteral("QRLabelTituloLeadTime"), QStringLiteral("Lead Time:"), 560, 184, 65);
    QRLabelLeadTime = Rotulo(b, QStringLiteral("QRLabelLeadTime"), QString(), 627, 184, 80, false);
    // Both hooks drop the arguments they are given and work on the members, so the flag passed to
    // beforePrint is left as it came.
    DetailBand1->beforePrint = [this](ReportBand &, bool &) { DetailBand1BeforePrint(); };
    DetailBand1->afterPrint = [this](ReportBand &) { DetailBand1AfterPrint(); };
}

// Builds the child report of the latest purchases: a title band with the column captions and a
// detail band over Q_Ultima_Compra. That query is still closed here; AbreSubDetalhes opens it for
// the material of the printed row.
void TF_Rel_Historico_Consumo_Compras::CriaCompras()
{
    auto filho = std::make_unique<Report>();
    filho->font = font;
    pipelineCompras_ = std::make_unique<DatasetPipeline>(Q_Ultima_Compra);
    // The child holds just a pointer to the pipeline. The member owns it, so it outlives this
    // method.
    filho->pipeline = pipelineCompras_.get();
    ReportBand &t = *filho->AddBand(BandKind::Title, QStringLiteral("QRBandTituloCompras"), 38);
    Rotulo(t, QStringLiteral("QRLabelCompras"), QStringLiteral("3 Últimas Compras"), 0, 2, 200);
    // These left positions are repeated by the first line of the detail band below (0, 80, 200,
    // 470, 550, 630). Moving a column means changing both places.
    const struct {
        const char *texto;
        qreal left;
    } colunas[] = {{"Data", 0},        {"CNPJ / CPF", 80}, {"Fornecedor", 200},
                   {"Prev. Ent.", 470}, {"Qtd. Req.", 550}, {"Valor", 630}};
    // Numbers the caption names from 1, giving QRLabelColunaCompra1 to QRLabelColunaCompra6.
    int n = 0;
    for (const auto &c : colunas)
        Rotulo(t, QStringLiteral("QRLabelColunaCompra%1").arg(++n), QString::fromUtf8(c.texto),
               c.left, 20, 78);
    // A purchase takes two lines within the 36 units: the columns at 0 and the contact, telephone
    // and order at 17.
    ReportBand &d = *filho->AddBand(BandKind::Detail, QStringLiteral("QRSubDetailCompras"), 36);
    Dado(d, QStringLiteral("QRDBTextDataEntrada"), QStringLiteral("DATA_ENTRADA"), 0, 0, 78,
         "dd/mm/yyyy");
    Dado(d, QStringLiteral("QRDBTextCgc"), QStringLiteral("CGC"), 80, 0, 118);
    Dado(d, QStringLiteral("QRDBTextFornecedor"), QStringLiteral("FORNECEDOR"), 200, 0, 268);
    Dado(d, QStringLiteral("QRDBTextPrevisao"), QStringLiteral("PREVISAO_ENTREGA"), 470, 0, 78,
         "dd/mm/yyyy");
    Dado(d, QStringLiteral("QRDBTextQuantidadeCompra"), QStringLiteral("QUANTIDADE"), 550, 0, 78,
         QStringLiteral("######0.00"));
    Dado(d, QStringLiteral("QRDBTextValor"), QStringLiteral("VALOR_UNITARIO"), 630, 0, 82,
         MascaraValor);
    Rotulo(d, QStringLiteral("QRLabelContato"), QStringLiteral("Contato:"), 0, 17, 55);
    Dado(d, QStringLiteral("QRDBTextContato"), QStringLiteral("VENDEDOR"), 57, 17, 200);
    Rotulo(d, QStringLiteral("QRLabelTelefone"), QStringLiteral("Telefone:"), 270, 17, 60);
    Dado(d, QStringLiteral("QRDBTextTelefone"), QStringLiteral("FONE"), 332, 17, 110);
    Rotulo(d, QStringLiteral("QRLabelOrdemCompra"), QStringLiteral("Ordem Compra:"), 460, 17, 90);
    Dado(d, QStringLiteral("QRDBTextOrdemCompra"), QStringLiteral("ORDEM_COMPRA"), 552, 17, 100);
    // `filho` is empty once it has been moved, so the member is taken from the report held by the
    // new sub-report and not from `filho`.
    QRSubDetailCompras = &DetailBand1->AddSubReport(std::move(filho))->report();
}

// Follows the scheme of CriaCompras over Q_Ultimo_Pedido, with a single line of 18 units per row.
// The columns at 0, 80 and 200 have to match between title and detail here too.
void TF_Rel_Historico_Consumo_Compras::CriaPedidos()
{
    auto filho = std::make_unique<Report>();
    filho->font = font;
    pipelinePedidos_ = std::make_unique<DatasetPipeline>(Q_Ultimo_Pedido);
    filho->pipeline = pipelinePedidos_.get();
    ReportBand &t = *filho->AddBand(BandKind::Title, QStringLiteral("QRBandTituloPedidos"), 38);
    Rotulo(t, QStringLiteral("QRLabelPedidos"), QStringLiteral("4 Últimas Solicitações"), 0, 2,
           200);
    Rotulo(t, QStringLiteral("QRLabelColunaPedido1"), QStringLiteral("Data"), 0, 20, 78);
    Rotulo(t, QStringLiteral("QRLabelColunaPedido2"), QStringLiteral("Qtde Solicitada"), 80, 20,
           100);
    Rotulo(t, QStringLiteral("QRLabelColunaPedido3"), QStringLiteral("Situação"), 200, 20, 200);
    ReportBand &d = *filho->AddBand(BandKind::Detail, QStringLiteral("QRSubDetailPedidos"), 18);
    Dado(d, QStringLiteral("QRDBTextDataPedido"), QStringLiteral("DATA"), 0, 0, 78, "dd/mm/yyyy");
    Dado(d, QStringLiteral("QRDBTextQuantidadePedido"), QStringLiteral("QUANTIDADE"), 80, 0, 100,
         MascaraValor);
    Dado(d, QStringLiteral("QRDBTextSituacao"), QStringLiteral("SITUACAO"), 200, 0, 512);
    // As with the purchases, the pointer is taken after the move, from the sub-report that now
    // owns the child.
    QRSubDetailPedidos = &DetailBand1->AddSubReport(std::move(filho))->report();
}

void TF_Rel_Historico_Consumo_Compras::AbreSubDetalhes(const Variant &Material)
{
    // Closing first makes Open run the statement again with the new material; the rows of the
    // previous request's material would otherwise remain. Both statements must name their
    // parameter "material".
    for (Query *q : {Q_Ultima_Compra, Q_Ultimo_Pedido}) {
        q->Close();
        q->ParamByName(QStringLiteral("material")).SetValue(Material);
        q->Open();
    }
}

// Runs before the band of a request is printed and works out the texts that are not plain fields
// of Q_Relatorio. The keys are read once and shared by the two lookups, which are closed and
// reopened for the row.
void TF_Rel_Historico_Consumo_Compras::DetailBand1BeforePrint()
{
    const auto campo = [this](const char *nome) {
        return Q_Relatorio->FieldByName(QString::fromLatin1(nome));
    };
    // Year 2024 and number 15 give "2024/15".
    QRLabelSolicitacao->caption =
        campo("ANO_SOLICITACAO")->AsString() + u'/' + campo("NUMERO_SOLICITACAO")->AsString();
    const Variant material = campo("CODIGO_MATERIAL")->Value();
    const Variant empresa = campo("CODIGO_EMPRESA")->Value();

    Q_Mes->Close();
    Q_Mes->ParamByName(QStringLiteral("EMPRESA")).SetValue(empresa);
    Q_Mes->ParamByName(QStringLiteral("MATERIAL")).SetValue(material);
    Q_Mes->Open();
    QString meses;
    double total = 0;
    int contados = 0;
    // Stops after six rows even if the statement returns more, and takes them in the statement's
    // order. Two rows of 30 and 60 bring the total to 90, which makes an average of 15 below. With
    // no rows the list stays empty and the average is 0.
    for (Q_Mes->First(); !Q_Mes->Eof() && contados < 6; Q_Mes->Next(), ++contados) {
        const double valor = Q_Mes->FieldByName(QStringLiteral("VALOR"))->AsFloat();
        total += valor;
        meses += Q_Mes->FieldByName(QStringLiteral("DATA"))->AsString() + QStringLiteral(": ") +
                 FormatFloat(MascaraValor, valor) + QStringLiteral(" - ");
    }
    QRLabelMeses->caption = meses;
    // The average is over six months whatever the months with issues.
    QRLabelMedia->caption = FormatFloat(MascaraValor, total / 6);

    Q_Dados->Close();
    Q_Dados->ParamByName(QStringLiteral("EMPRESA")).SetValue(empresa);
    Q_Dados->ParamByName(QStringLiteral("MATERIAL")).SetValue(material);
    Q_Dados->Open();
    // A material with no row for this company keeps the three labels below blank: they start empty
    // and DetailBand1AfterPrint empties them again after a row.
    if (Q_Dados->IsEmpty())
        return;
    QRLabelEstoqueMinimo->caption = FormatFloat(
        MascaraValor, Q_Dados->FieldByName(QStringLiteral("ESTOQUE_MINIMO"))->AsFloat());
    QRLabelEstoque->caption = FormatFloat(
        MascaraValor, Q_Dados->FieldByName(QStringLiteral("ESTOQUE_ATUAL"))->AsFloat());
    QRLabelLeadTime->caption = Q_Dados->FieldByName(QStringLiteral("LEAD_TIME"))->AsString();
}

// Clears the texts of the printed row so that a following request without stock data does not show
// the figures of this one. QRLabelSolicitacao is left out because the before-print hook rewrites
// it unconditionally.
void TF_Rel_Historico_Consumo_Compras::DetailBand1AfterPrint()
{
    for (ReportLabel *l :
         {QRLabelMeses, QRLabelMedia, QRLabelEstoqueMinimo, QRLabelEstoque, QRLabelLeadTime})
        l->caption.clear();
    // Q_Relatorio must still be on the printed row here, since its material selects the rows of
    // both nested reports.
    AbreSubDetalhes(Q_Relatorio->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
}
