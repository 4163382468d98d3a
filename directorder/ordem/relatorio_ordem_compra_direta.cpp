/*
 * Lays out the printed purchase order and feeds it from the database. The constructor creates the
 * queries, their pipelines and the report, and opens no query; Abre then runs the main query for a
 * key, number and year. During printing, band callbacks reopen the dependent queries from the main
 * query's current row, so instalments, requests, conditions and observation follow the order being
 * printed. The header callback also collects the produced orders in produzidas_. InsereOrdem and
 * AtualizarOrdemCompra work apart from the layout: they run statements on the connection, and the
 * second also brings an open list up to date.
 */
#include "directorder/ordem/relatorio_ordem_compra_direta.h"

#include "core_xe/routines/u_orbeq7.h"
#include "core_xe/shell/tglobal_library.h"
#include "directorder/ordem/regras_ordem.h"
#include "directorder/ordem/sql_relatorio_ordem_compra.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/reopen_from_row.h"
#include "platform/report/band_writer.h"
#include "platform/report/dataset_pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_band.h"
#include "platform/report/report_items.h"

#include <QImage>

using namespace vex::platform;

namespace {

// Two sections split by the semicolon, for positive and negative amounts, both with thousands
// separators and two decimals.
const char *const Valor = "#,0.00;-#,0.00";
const char *const InscricaoEstadual = "000.000.000.000;0;";
constexpr Qt::Alignment Direita = Qt::AlignRight;

// The item columns: titles on the delivery header, cells on the item line (the sequence is a
// count of the order's lines).
const TableColumn ColunasItem[] = {
    {"lblSeq", "SEQ.", 0, 30},
    {"lblQtde", "QTDE", 32, 60, "QUANTIDADE", Valor, Direita},
    {"lblUnd", "UND", 94, 34, "UNIDADE_MEDIDA"},
    {"lblCodigo", "COD. INTERNO", 130, 70, "CODIGO_MATERIAL"},
    {"lblProduto", "PRODUTO", 202, 230, "MATERIAL", "", Qt::AlignLeft, true},
    {"lblMarca", "MARCA", 434, 70, "MARCA"},
    {"lblUnitario", "VALOR UNITÁRIO", 506, 80, "VALOR_UNITARIO", "#,0.0000;-#,0.0000", Direita},
    {"lblIpi", "IPI", 588, 40, "PERCENTUAL_IPI", Valor, Direita},
    {"lblSt", "ST", 630, 50, "VALOR_ICMS_ST", Valor, Direita},
    {"lblTotal", "TOTAL", 682, 64, "VALOR", Valor, Direita}};

// The query belongs to `dono` and is returned closed. The SQL is read as UTF-8, so accented text
// in it survives; object and connection names are taken as Latin-1.
Query *NovaQuery(QObject *dono, const char *nome, const char *sql)
{
    auto *query = new Query(dono);
    query->setObjectName(QString::fromLatin1(nome));
    query->SetDatabaseName(QString::fromLatin1(NomeConexaoXE));
    query->SQL.SetText(QString::fromUtf8(sql));
    return query;
}

QString Texto(Query *q, const char *campo)
{
    return q->FieldByName(QString::fromLatin1(campo))->AsString();
}

// The logo of a company; empty when it has none or it cannot be read.
QImage LogotipoDaEmpresa(const Variant &empresa)
{
    QImage imagem;
    try {
        auto query = NovaQueryXE(QStringLiteral(
            "SELECT LOGOTIPO FROM ORBEQ_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"));
        query->ParamByName(QStringLiteral("EMPRESA")).SetValue(empresa);
        query->Open();
        if (!query->IsEmpty() && !query->FieldByName(QStringLiteral("LOGOTIPO"))->IsNull())
            imagem.loadFromData(query->FieldByName(QStringLiteral("LOGOTIPO"))->AsBlob());
    } catch (...) {
        // A failed query ends here too, so a logo problem leaves the picture blank instead of
        // stopping the print.
        return QImage();
    }
    return imagem;
}

} // namespace

RelatorioOrdemCompraDireta::RelatorioOrdemCompraDireta(QObject *owner) : QObject(owner)
{
    Q_Relatorio = NovaQuery(this, "Q_Relatorio", SqlRelatorioOrdemCompra);
    Q_PagamentoCompra = NovaQuery(this, "Q_PagamentoCompra", SqlPagamentoOrdemCompra);
    Q_Solicitacao = NovaQuery(this, "Q_Solicitacao", SqlSolicitacoesItem);
    Q_CondicaoFE = NovaQuery(this, "Q_CondicaoFE", SqlCondicoesEspeciais);
    Q_CondicaoF = NovaQuery(this, "Q_CondicaoF", SqlCondicoesEmpresa);
    QR_Obs = NovaQuery(this, "QR_Obs", SqlObservacaoOrdem);
    // The CNPJ mask of the system's settings.
    Q_Relatorio->AfterOpen = [](Dataset &dados) {
        // Looked up at every opening of the main query, not once in the constructor, so the mask
        // is taken anew each time.
        const QString mascara = ValorConfig(QStringLiteral("mascara_cnpj")).AsString();
        for (const char *campo : {"FOR_CGC", "EMP_CNPJ"})
            dados.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(mascara);
    };
    pipeline_ = new DatasetPipeline(Q_Relatorio);
    pipelinePagamento_ = new DatasetPipeline(Q_PagamentoCompra);
    pipelineSolicitacao_ = new DatasetPipeline(Q_Solicitacao);
    pipelineCondicaoFE_ = new DatasetPipeline(Q_CondicaoFE);
    pipelineCondicaoF_ = new DatasetPipeline(Q_CondicaoF);
    pipelineObs_ = new DatasetPipeline(QR_Obs);

    ppReport1 = new Report(this);
    ppReport1->setObjectName(QStringLiteral("ppReport1"));
    ppReport1->title = QStringLiteral("Ordem de Compra");
    ppReport1->page = PageSetup::A4(PageOrientation::Portrait, 6.35);
    ppReport1->pipeline = pipeline_;
    ppReport1->printIfEmpty = false;
    ppReport1->beforePrint = [this](Report &) {
        // The report object can be printed more than once; without this, orders from the previous
        // print would still be listed as produced.
        produzidas_.clear();
        // Request lines are not printed for the country whose code is 5860.
        solicitacoes_->visible =
            ValorConfig(QStringLiteral("codigo_pais_empresa")).AsString() != QLatin1String("5860");
    };
    // The order of these calls matters: CriaCabecalho adds the two groups, and the other two
    // methods then pick them by position in groups().
    CriaCabecalho();
    CriaItens();
    CriaRodape();
}

RelatorioOrdemCompraDireta::~RelatorioOrdemCompraDireta()
{
    // The pipelines were created without a parent, so they are deleted by hand. This body runs
    // before the QObject base frees the child queries, so each pipeline goes while its dataset
    // still exists.
    delete pipeline_;
    delete pipelinePagamento_;
    delete pipelineSolicitacao_;
    delete pipelineCondicaoFE_;
    delete pipelineCondicaoF_;
    delete pipelineObs_;
}

void RelatorioOrdemCompraDireta::CriaCabecalho()
{
    // Two groups on the order: the outer header holds the company, supplier and payment, with the
    // instalments under it; the inner one the delivery and the item titles.
    ReportGroup *ordem =
        ppReport1->AddGroup(QStringLiteral("grupoOrdem"), QStringLiteral("ORDEM_COMPRA"));
    // Both groups break on ORDEM_COMPRA and so open and close together; the page break is set on
    // this one alone. Being added first, it is groups().front() for the later methods, and the
    // delivery group is groups().back().
    ordem->startNewPage = true;
    ReportBand *cab = &ordem->header();
    cab->height = 250;
    logo_ = cab->Add(std::make_unique<ReportImage>(QStringLiteral("imgLogotipo")));
    logo_->width = 150;
    logo_->height = 60;
    logo_->stretch = true;
    // Each row gives the label's name, its caption and the field, then the label's left, top and
    // width and the value's left and width. "lblOrdem" has its label at 500, 150 wide, and its
    // value at 650, 96 wide, ending at 746, the full width used in this report. A null name gives
    // a value without a label, a null field a label without a value.
    static const LabelledValue cabecalho[] = {
        {nullptr, "", "EMPRESA", 0, 0, 0, 160, 360},
        {"lblFaturar", "Faturar para:", nullptr, 160, 18, 90},
        {"lblEmpEndereco", "Endereço:", "EMP_ENDERECO", 160, 34, 60, 220, 300},
        {"lblEmpMunicipio", "Município:", "EMP_MUNICIPIO", 160, 50, 60, 220, 300},
        {"lblEmpFone", "Fone/Fax:", "EMP_FONE_FAX", 160, 66, 60, 220, 300},
        {"lblEmpCnpj", "CNPJ / I.E.", "EMP_CNPJ", 160, 82, 60, 220, 130},
        {"lblBarra", "/", "EMP_IE", 352, 82, 10, 364, 130, InscricaoEstadual},
        {"lblOrdem", "Ordem de Compra Nº", "ORDEM_COMPRA", 500, 0, 150, 650, 96},
        {"lblEmissao", "Emissão:", "DATA_EMISSAO", 500, 18, 60, 650, 96, "dd/mm/yyyy"},

        {"lblFornecedor", "Fornecedor:", "FORNECEDOR", 0, 104, 70, 72, 440},
        {"lblForEndereco", "Endereço:", "FOR_ENDERECO", 0, 120, 70, 72, 300},
        {"lblForCgc", "CNPJ:", "FOR_CGC", 380, 120, 40, 420, 140},
        {"lblForIe", "I.E.:", "FOR_INSCRICAO_ESTADUAL", 570, 120, 30, 600, 146, InscricaoEstadual},
        {"lblForCidade", "Cidade:", "FOR_CIDADE", 0, 136, 70, 72, 200},
        {"lblForCep", "Cep:", "FOR_CEP", 380, 136, 40, 420, 100},
        {"lblVendedor", "Vendedor(a):", "NOME_VENDEDOR", 0, 152, 70, 72, 300},
        {"lblForFone", "Fone:", "FOR_FONE", 380, 152, 40, 420, 120},
        {"lblForFax", "Fax:", "FOR_FAX", 570, 152, 30, 600, 146},
        {"lblForEmail", "E-Mail:", "E_MAIL_FORNECEDOR", 0, 168, 70, 72, 440},

        {"lblMoeda", "Moeda:", "DESCRICAO_MOEDA", 0, 190, 70, 72, 200},
        {"lblPrazo", "Prazo de Entrega:", "PREVISAO", 380, 190, 100, 480, 120},
        {"lblCondicao", "Condições de Pagamento:", "CONDICAO_PAGAMENTO", 0, 210, 140, 140, 606, "",
         true}};
    BandWriter(*cab).LabelledValues(cabecalho);
    cab->beforePrint = [this](ReportBand &, bool &) { AntesDoCabecalho(); };
    // The order's header was produced.
    cab->afterPrint = [this](ReportBand &) {
        produzidas_.emplace_back(
            Q_Relatorio->FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->Value(),
            Q_Relatorio->FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->Value());
    };

    auto parcelas = DetailReport(pipelinePagamento_);
    BandWriter titulo(*parcelas->AddBand(BandKind::Title, QStringLiteral("tituloParcelas"), 18));
    // Both titles and the first data column are kept as members because DefineColunasParcelas
    // changes their captions and field from order to order. The amount column reads VALOR_PARCELA
    // in all cases and needs no member.
    tituloVencimento_ =
        titulo.Label(QStringLiteral("lblVencimento"), QStringLiteral("Data Vencimento"), 0, 0, 110);
    tituloValor_ = titulo.Label(QStringLiteral("lblValorParcela"), QStringLiteral("Valor Parcela"),
                                120, 0, 100);
    BandWriter parcela(*parcelas->AddBand(BandKind::Detail, QStringLiteral("detalheParcela"), 16));
    vencimento_ = parcela.Data(QStringLiteral("DATA_VENCIMENTO"), 0, 0, 110);
    parcela.Data(QStringLiteral("VALOR_PARCELA"), 120, 0, 100, QString::fromLatin1(Valor), Direita);
    // The header takes ownership of the instalment report; the pointers kept above point into it.
    // Its rows come from the query that AntesDoCabecalho reopens, so that callback has to run
    // before the subreport prints.
    cab->AddSubReport(std::move(parcelas));

    ReportGroup *entrega =
        ppReport1->AddGroup(QStringLiteral("grupoEntrega"), QStringLiteral("ORDEM_COMPRA"));
    ReportBand *reg = &entrega->header();
    reg->height = 176;
    static const LabelledValue dadosEntrega[] = {
        {"lblProcesso", "Processo de Compra:", "PROCESSO", 0, 6, 120, 120, 200},
        {"lblLocal", "Local Entrega:", "DESCRICAO_LOCAL", 0, 22, 120, 120, 300},
        {"lblEnderecoEntrega", "Endereço Entrega:", "ENDERECO_ENTREGA", 0, 38, 120, 120, 300},
        {"lblBairroEntrega", "Bairro Entrega:", "BAIRRO_ENTREGA", 0, 54, 120, 120, 200},
        {"lblEstadoEntrega", "Estado Entrega:", "UF_ENTREGA", 0, 70, 120, 120, 40},
        {"lblMunicipioEntrega", "Município Entrega:", "CIDADE_ENTREGA", 0, 86, 120, 120, 200},
        {"lblCepEntrega", "Cep Entrega:", "CEP_ENTREGA", 0, 102, 120, 120, 100},
        {"lblFrete", "Frete:", "TIPO_FRETE", 0, 118, 120, 120, 100},
        {"lblTransportadora", "Transportadora:", "RAZAO_SOCIAL_TRANSPORTADORAB", 0, 134, 120, 120,
         600}};
    BandWriter entregaW(*reg);
    entregaW.LabelledValues(dadosEntrega);
    // The titles start at 156, below the last delivery row at 134, in a band 176 high. They come
    // from the same table as the item cells, so moving a column there moves both.
    entregaW.ColumnTitles(ColunasItem, 156);
}

void RelatorioOrdemCompraDireta::CriaItens()
{
    ReportBand *item = ppReport1->AddBand(BandKind::Detail, QStringLiteral("detalheItem"), 18);
    BandWriter linha(*item);
    // The count is tied to the order group, so numbering starts again with the next order. Left 0
    // and width 30 repeat the SEQ entry of ColunasItem, which names no field; keep the two equal.
    linha.LineCount(QStringLiteral("SEQ"), ppReport1->groups().front().get(), 0, 30);
    linha.ColumnCells(ColunasItem);
    // The requests of the item, read for each line.
    item->beforePrint = [this](ReportBand &, bool &) {
        // The pairs are query parameter and field of the main row. The match is by order and
        // material, not by line, so two lines of one order with the same material show the same
        // requests.
        ReopenFromRow(*Q_Solicitacao, *Q_Relatorio,
                      {{"ano_ordem_compra", "ANO_ORDEM_COMPRA"},
                       {"numero_ordem_compra", "NUMERO_ORDEM_COMPRA"},
                       {"material", "CODIGO_MATERIAL"}});
    };

    auto pedidos = DetailReport(pipelineSolicitacao_);
    // Grouping by request lets the observation print once in the group footer, after the request's
    // last row, instead of under each row. It relies on the rows of one request arriving together.
    ReportGroup *porPedido =
        pedidos->AddGroup(QStringLiteral("grupoSolicitacao"), QStringLiteral("SOLICITACAO"));
    ReportBand *pedido =
        pedidos->AddBand(BandKind::Detail, QStringLiteral("detalheSolicitacao"), 34);
    static const LabelledValue solicitacao[] = {
        {"lblSolicitacao", "Solicitação:", "SOLICITACAO", 40, 0, 70, 110, 90},
        {"lblQuantidade", "Quantidade:", "QUANTIDADE", 210, 0, 70, 280, 70, Valor},
        {"lblObjeto", "Obj. Custo:", "OBJETO", 360, 0, 70, 430, 316},
        {"lblEmpenho", "Empenho:", "EMPENHO", 40, 16, 90, 130, 300},
        {"lblSolicitante", "Solicitante:", "NOME_SOLICITANTE", 440, 16, 70, 510, 236}};
    BandWriter pedidoW(*pedido);
    pedidoW.LabelledValues(solicitacao);
    // Found by the name given in the table above; rename it there and it must be renamed here, as
    // the callback below uses the pointer without testing it.
    ReportLabel *conta = pedidoW.FindLabel(QStringLiteral("lblEmpenho"));
    pedido->beforePrint = [conta](ReportBand &, bool &) {
        // The setting changes the caption alone: the value beside it comes from EMPENHO either
        // way.
        conta->caption =
            ValorConfig(QStringLiteral("plano_contas_unificado")).AsString() == QLatin1String("1")
                ? QStringLiteral("Conta Contábil:")
                : QStringLiteral("Empenho:");
    };
    ReportBand *obsPedido = &porPedido->footer();
    obsPedido->height = 18;
    static const LabelledValue observacao[] = {
        {"lblObsSolicitacao", "Observação:", "OBSERVACAO", 40, 0, 70, 110, 636, "", true}};
    BandWriter(*obsPedido).LabelledValues(observacao);
    // A null observation drops the whole footer, label included, so no empty strip is left between
    // requests.
    obsPedido->printWhen = [this] {
        return !Q_Solicitacao->FieldByName(QStringLiteral("OBSERVACAO"))->IsNull();
    };
    // Kept so that the report's beforePrint can show or hide the requests for the whole print.
    solicitacoes_ = item->AddSubReport(std::move(pedidos));
}

void RelatorioOrdemCompraDireta::CriaRodape()
{
    const auto &grupos = ppReport1->groups();
    // The footer of the inner group prints before that of the outer one, so the totals come right
    // after the items and above the closing blocks.
    ReportBand *totais = &grupos.back()->footer();
    totais->height = 70;
    BandWriter totaisW(*totais);
    totaisW.HorizontalLine(QStringLiteral("linhaTotais"), 0, 2, 746);
    static const CaptionedAmount valores[] = {
        {"lblSubTotal", "Sub Total:", "TOTAL_ITEM", 0, 8},
        {"lblTotFrete", "Frete:", "FRETE", 250, 8},
        {"lblTotIpi", "IPI:", "TOTAL_IPI", 500, 8},
        {"lblTotSt", "ST:", "TOTAL_ST", 0, 26},
        {"lblDescontos", "Descontos:", "VALOR_DESCONTO", 250, 26},
        {"lblAcrescimos", "Acréscimos:", "VALOR_ACRESCIMO", 500, 26}};
    // Captions take 70 and amounts 100, so in the column that starts at 500 the amounts run from
    // 570 to 670, in line with the order's total below them.
    totaisW.CaptionedAmounts(valores, 70, 100, QString::fromLatin1(Valor));
    rotuloTotal_ =
        totaisW.Label(QStringLiteral("lblTotalOrdem"), QStringLiteral("Total:"), 500, 44, 70);
    totaisW.Data(QStringLiteral("VALOR_TOTAL_ORDEM"), 570, 44, 100, QString::fromLatin1(Valor),
                 Direita);
    // Adds up QUANTIDADE over the order's lines and restarts with the next order. Left 32 and
    // width 60 place the sum under the QTDE column.
    auto *quantidade = totais->Add(std::make_unique<ReportCalc>(
        QStringLiteral("TOTAL_QTDE"), ReportCalc::Function::Sum, QStringLiteral("QUANTIDADE")));
    quantidade->resetGroup = grupos.front().get();
    quantidade->left = 32;
    quantidade->top = 44;
    quantidade->width = 60;
    quantidade->displayFormat = QString::fromLatin1(Valor);
    // Created under the name UNIDADE_TOTAL, then pointed at UNIDADE_MEDIDA: it shows the unit of
    // the row that is current when the footer prints.
    auto *unidade = totaisW.Data(QStringLiteral("UNIDADE_TOTAL"), 94, 44, 34);
    unidade->fieldName = QStringLiteral("UNIDADE_MEDIDA");
    totais->beforePrint = [this, quantidade, unidade](ReportBand &, bool &) {
        // TOTAL_QUANTIDADE serves here as a switch: when null, sum and unit are hidden together.
        // The number printed is the report's own sum, not this field.
        const bool mostra = !Q_Relatorio->FieldByName(QStringLiteral("TOTAL_QUANTIDADE"))->IsNull();
        quantidade->visible = mostra;
        unidade->visible = mostra;
        const QString moeda = Texto(Q_Relatorio, "DESCRICAO_MOEDA");
        // The descriptions must match exactly, in capitals and without accents; whatever else the
        // currency is called, the caption is the plain "Total:".
        rotuloTotal_->caption = moeda == QLatin1String("DOLAR")     ? QStringLiteral("Total USD:")
                                : moeda == QLatin1String("GUARANI") ? QStringLiteral("Total GS:")
                                                                    : QStringLiteral("Total:");
    };

    // The closing blocks: the conditions of a special limit, or of the company, each with the
    // signature lines; else the approvers and the buyer. The observation follows each.
    ReportBand *rodape = &grupos.front()->footer();
    rodape->height = 40;
    BandWriter rodapeW(*rodape);
    ReportLabel *aprovado = rodapeW.Label(
        QStringLiteral("lblAprovado"), QStringLiteral("Aprovado eletronicamente por:"), 0, 6, 170);
    ReportDataText *aprovadores = rodapeW.Memo(QStringLiteral("USUARIO_APROVACAO"), 170, 6, 576);
    ReportLabel *comprador =
        rodapeW.Label(QStringLiteral("lblComprador"), QStringLiteral("Comprador(a):"), 0, 22, 170);
    ReportDataText *fantasia = rodapeW.Data(QStringLiteral("FANTASIA"), 170, 22, 300);
    // The items are captured by copy because the local pointers are gone by the time the band
    // prints. AntesDoRodape has to come first: it reopens both condition queries for this order,
    // and the emptiness test below reads them.
    rodape->beforePrint = [=, this](ReportBand &band, bool &) {
        AntesDoRodape();
        const bool aprovacoes = Q_CondicaoFE->IsEmpty() && Q_CondicaoF->IsEmpty();
        for (ReportItem *item :
             std::initializer_list<ReportItem *>{aprovado, aprovadores, comprador, fantasia})
            item->visible = aprovacoes;
        // With conditions the band shows none of its own items and shrinks to 1, so no gap opens
        // above the subreports. The 40 is set again as well, because the same band serves the next
        // order.
        band.height = aprovacoes ? 40 : 1;
    };
    // Builds a block of conditions and adds it to the order footer: a title, a line per condition,
    // then date and signature places in the summary, which come once after the last condition.
    // `nome` prefixes the band names to tell the two blocks apart.
    auto condicoes = [rodape](DatasetPipeline *pipeline, const char *nome) {
        auto bloco = DetailReport(pipeline);
        BandWriter titulo(*bloco->AddBand(
            BandKind::Title, QString::fromLatin1(nome) + QStringLiteral("Titulo"), 24));
        titulo
            .Label(QStringLiteral("lblLerCondicoes"),
                   QStringLiteral("LER COM ATENÇÃO AS CONDIÇÕES GERAIS DE FORNECIMENTO"), 0, 6, 746)
            ->alignment = Qt::AlignHCenter;
        BandWriter linha(*bloco->AddBand(BandKind::Detail,
                                         QString::fromLatin1(nome) + QStringLiteral("Linha"), 16));
        linha.Memo(QStringLiteral("DESCRICAO_CONDICAO"), 0, 0, 746)->pipeline = pipeline;
        BandWriter assinaturas(*bloco->AddBand(
            BandKind::Summary, QString::fromLatin1(nome) + QStringLiteral("Assinaturas"), 60));
        assinaturas.Label(QStringLiteral("lblDataLinha"),
                          QStringLiteral("       /       /           "), 0, 20, 160);
        assinaturas.Label(QStringLiteral("lblData"), QStringLiteral("Data"), 60, 38, 60);
        assinaturas.HorizontalLine(QStringLiteral("linhaGerente"), 250, 34, 200);
        assinaturas.Label(QStringLiteral("lblGerente"), QStringLiteral("Gerente"), 320, 38, 80);
        assinaturas.HorizontalLine(QStringLiteral("linhaAprovacao"), 520, 34, 200);
        assinaturas.Label(QStringLiteral("lblAprovacao"), QStringLiteral("Aprovação"), 590, 38, 80);
        return rodape->AddSubReport(std::move(bloco));
    };
    // Called three times because a subreport has a fixed place in the footer: one copy follows
    // each conditions block and one stands for orders without conditions. All three read the same
    // pipeline.
    auto observacao = [this, rodape] {
        auto bloco = DetailReport(pipelineObs_);
        BandWriter obs(*bloco->AddBand(BandKind::Detail, QStringLiteral("detalheObservacao"), 18));
        obs.Label(QStringLiteral("lblObservacao"), QStringLiteral("Observação:"), 0, 2, 70);
        obs.Memo(QStringLiteral("OBSERVACAO"), 70, 2, 676)->pipeline = pipelineObs_;
        return rodape->AddSubReport(std::move(bloco));
    };
    // The order of these calls sets the order in the footer, so each observation must be added
    // right after its conditions. AntesDoRodape then leaves visible one such pair or the last
    // observation alone.
    condicoesFE_ = condicoes(pipelineCondicaoFE_, "condicaoFE");
    observacaoFE_ = observacao();
    condicoesF_ = condicoes(pipelineCondicaoF_, "condicaoF");
    observacaoF_ = observacao();
    observacao_ = observacao();
}

void RelatorioOrdemCompraDireta::AntesDoCabecalho()
{
    // Each order shows its own company's logo and instalment columns.
    logo_->picture =
        LogotipoDaEmpresa(Q_Relatorio->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    DefineColunasParcelas();
    const Variant formato =
        Q_Relatorio->FieldByName(QStringLiteral("FORMATO_CONDICAO_PAGAMENTO"))->Value();
    // Closed before its format parameter changes; the reopening below supplies the order's key. A
    // null format goes in as 0, and so does text that is not a whole number, since toInt gives 0
    // when it fails.
    Q_PagamentoCompra->Close();
    Q_PagamentoCompra->ParamByName(QStringLiteral("formato_condicao_pagamento"))
        .SetValue(formato.IsNull() ? Variant(0) : Variant(formato.AsString().toInt()));
    ReopenFromRow(
        *Q_PagamentoCompra, *Q_Relatorio,
        {{"ano_ordem_compra", "ANO_ORDEM_COMPRA"}, {"numero_ordem_compra", "NUMERO_ORDEM_COMPRA"}});
}

// Chooses what the instalment columns show for the current order. "D" in IMPRIME_PRAZO_PGTO_OC
// gives due dates, anything else the number of days. Format "1" overrides either choice: the first
// column is then headed as the payment form and reads DATA_VENCIMENTO.
void RelatorioOrdemCompraDireta::DefineColunasParcelas()
{
    const bool porData = Texto(Q_Relatorio, "IMPRIME_PRAZO_PGTO_OC") == QLatin1String("D");
    tituloVencimento_->caption =
        porData ? QStringLiteral("Data Vencimento") : QStringLiteral("Dias Vencimento");
    vencimento_->fieldName = porData ? QStringLiteral("DATA_VENCIMENTO") : QStringLiteral("DIAS");
    // Set back on each call because the labels are shared by all orders: after one of format "1",
    // the next would otherwise keep the caption "Valor".
    tituloValor_->caption = QStringLiteral("Valor Parcela");
    if (Texto(Q_Relatorio, "FORMATO_CONDICAO_PAGAMENTO") == QLatin1String("1")) {
        tituloVencimento_->caption = QStringLiteral("Forma Pagamento");
        vencimento_->fieldName = QStringLiteral("DATA_VENCIMENTO");
        tituloValor_->caption = QStringLiteral("Valor");
    }
}

// Loads the closing data of the current order and decides which block prints. Special conditions
// win: when Q_CondicaoFE has rows, the company's conditions stay hidden even if there are some.
// With both empty, observacao_ alone is shown and the footer's beforePrint displays approvers and
// buyer. The company's conditions depend on the company alone, the other two queries on the
// order's year and number.
void RelatorioOrdemCompraDireta::AntesDoRodape()
{
    ReopenFromRow(*Q_CondicaoFE, *Q_Relatorio,
                  {{"ano", "ANO_ORDEM_COMPRA"},
                   {"numero", "NUMERO_ORDEM_COMPRA"},
                   {"empresa", "CODIGO_EMPRESA"}});
    ReopenFromRow(*Q_CondicaoF, *Q_Relatorio, {{"empresa", "CODIGO_EMPRESA"}});
    ReopenFromRow(*QR_Obs, *Q_Relatorio,
                  {{"ano", "ANO_ORDEM_COMPRA"}, {"numero", "NUMERO_ORDEM_COMPRA"}});
    const bool especiais = !Q_CondicaoFE->IsEmpty();
    const bool daEmpresa = !especiais && !Q_CondicaoF->IsEmpty();
    condicoesFE_->visible = especiais;
    observacaoFE_->visible = especiais;
    condicoesF_->visible = daEmpresa;
    observacaoF_->visible = daEmpresa;
    observacao_->visible = !especiais && !daEmpresa;
}

// Loads the main query and leaves the printing to the caller. It is closed first so that the new
// parameters take effect with a fresh opening, which also sets the CNPJ masks through AfterOpen.
void RelatorioOrdemCompraDireta::Abre(int chave, const Variant &numero, const Variant &ano)
{
    Q_Relatorio->Close();
    Q_Relatorio->ParamByName(QStringLiteral("chave")).SetValue(Variant(chave));
    Q_Relatorio->ParamByName(QStringLiteral("numero")).SetValue(numero);
    Q_Relatorio->ParamByName(QStringLiteral("ano")).SetValue(ano);
    Q_Relatorio->Open();
}

// Adds one order to the rows kept under `chave`, with the number in NUMERO and the year as text in
// CARACTER. The year passes through NUMERIC first, so the number 2024 and the text "2024" are both
// stored as "2024"; more than ten characters would not fit the cast.
void RelatorioOrdemCompraDireta::InsereOrdem(int chave, const Variant &numero, const Variant &ano)
{
    ConexaoXE().Exec(
        QStringLiteral(
            "INSERT INTO ORBEQ.CLAUSULA_IN (CHAVE, NUMERO, CARACTER) "
            "VALUES (:1, CAST(:2 AS NUMERIC), CAST(CAST(:3 AS NUMERIC) AS VARCHAR2(10)))"),
        {Variant(chave), numero, ano});
}

// Updates the order in the database, then brings its row in `lista` into line without reloading
// the list. The list is optional: when null, closed or empty, the update has still been run.
void RelatorioOrdemCompraDireta::AtualizarOrdemCompra(const Variant &numero, const Variant &ano,
                                                      Query *lista)
{
    // The statement takes the year first and the number second, the reverse of this method's
    // parameters.
    ConexaoXE().Exec(QString::fromUtf8(SqlAtualizaOrdemEnviada), {ano, numero});
    if (!lista || !lista->Active() || lista->IsEmpty())
        return;
    // That order's row of the list, whichever row is current.
    const Bookmark atual = lista->GetBookmark();
    // Locate moves the list's current row, which is why the bookmark is taken before it. The key
    // fields and the values must stay in the same order, year then number.
    if (lista->Locate(QStringLiteral("ANO_ORDEM_COMPRA;NUMERO_ORDEM_COMPRA"),
                      std::vector<Variant>{ano, numero})) {
        // An order shown as "Aprovado" moves on to "Aguardando Recebimento"; one in another state
        // keeps it.
        Field *situacao = lista->FieldByName(QStringLiteral("SITUACAO_COMPRA"));
        // The state is the view's: shown in the list, never written.
        if (situacao->AsString() == QLatin1String("Aprovado"))
            MostraNaLinha(*lista, situacao, Variant(QStringLiteral("Aguardando Recebimento")));
    }
    // Runs whether or not the order was found, so the user is back on the row they were on; a
    // bookmark that no longer holds is left unused.
    if (lista->BookmarkValid(atual))
        lista->GotoBookmark(atual);
}
