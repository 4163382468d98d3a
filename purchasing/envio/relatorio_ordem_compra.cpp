/*
 * Lays out a banded purchase order document and fills it from five queries. The constructor
 * creates the queries and their pipelines first and the bands second, because the bands hold
 * pointers to the pipelines. Abre opens the main query, and opening it reads the general
 * conditions; the instalments, requests and special conditions are reopened from its current row
 * by band callbacks while the report prints. Captions and visibility that depend on data or
 * settings are set in such callbacks too, through pointers kept by the layout methods. The caller
 * picks the output device and starts the printing on ppReport1.
 */
#include "purchasing/envio/relatorio_ordem_compra.h"

#include "core/reports/desenho_base.h"
#include "core/reports/logotipo_relatorio.h"
#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/reopen_from_row.h"
#include "platform/report/band_writer.h"
#include "platform/report/dataset_pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_band.h"
#include "platform/report/report_items.h"
#include "platform/ui/application.h"
#include "purchasing/comum/query_nomeada.h"
#include "purchasing/envio/sql_cotacao_compra_enviar_ordem_compra.h"

using namespace vex::platform;

namespace {

// Two sections, for positive and for negative values; the zeros are forced digits, so a value of
// 0.5 still shows its leading zero and two decimals.
const char *const Dinheiro = "#,0.00;-#,0.00";
// Five decimals for unit prices only: 0.01234 would show as 0.01 with the two-decimal mask and no
// longer multiply out to the line's total.
const char *const Unitario = "#,0.00000;-#,0.00000";
// A character mask, not a number pattern: 123456789012 shows as 123.456.789.012.
const char *const InscricaoEstadual = "000.000.000.000;0;";
const char *const Data = "dd/mm/yyyy";
constexpr Qt::Alignment Direita = Qt::AlignRight;
// A field's text is named "T_" and the field.
const QString PrefixoDado = QStringLiteral("T_");
// The country whose orders go without the requests under the items.
constexpr long long PaisSemSolicitacoes = 5860;

// The item columns: titles on the delivery header, cells on the item line (the sequence is a
// count of the order's lines).
const TableColumn ColunasItem[] = {
    {"lblSeq", "SEQ.", 0, 30},
    {"lblQtde", "QTDE", 30, 60, "QUANTIDADE", Dinheiro, Direita},
    {"lblUnd", "UND", 90, 30, "UNIDADE_MEDIDA", "", Qt::AlignLeft, false, 2},
    {"lblCodigo", "COD. INTERNO", 120, 70, "CODIGO_MATERIAL"},
    {"lblProduto", "PRODUTO", 190, 220, "MATERIAL", "", Qt::AlignLeft, true},
    {"lblMarca", "MARCA", 410, 70, "MARCA"},
    {"lblUnitario", "VALOR UNITÁRIO", 480, 80, "VALOR_UNITARIO", Unitario, Direita},
    {"lblIpi", "IPI", 560, 35, "PERCENTUAL_IPI", Dinheiro, Direita},
    {"lblIcms", "ICMS", 595, 35, "PERCENTUAL_ICMS", Dinheiro, Direita},
    {"lblSt", "ST", 630, 40, "VALOR_ICMS_ST", Dinheiro, Direita},
    {"lblTotalItem", "TOTAL", 670, 76, "VALOR", Dinheiro, Direita}};

// The caller owns the pipeline, while the report and its subreports keep raw pointers to it; it
// has to live as long as the layout does.
std::unique_ptr<DatasetPipeline> Pipeline(Query *q)
{
    return std::make_unique<DatasetPipeline>(q);
}

} // namespace

RelatorioOrdemCompra::RelatorioOrdemCompra(QObject *owner) : QObject(owner)
{
    // The order matters: CriaLayout hands out the pipeline pointers that CriaDatasets fills, and
    // they would still be null the other way round.
    CriaDatasets();
    CriaLayout();
}

// Defined here, where DatasetPipeline is a complete type; the header only declares it forward, and
// unique_ptr could not delete it there.
RelatorioOrdemCompra::~RelatorioOrdemCompra() = default;

void RelatorioOrdemCompra::CriaDatasets()
{
    const auto query = [this](const char *nome, const char *sql) {
        return QueryNomeada(this, nome, sql);
    };
    Q_Relatorio = query("Q_Relatorio", SqlRelatorioOrdem);
    Q_Solicitacao = query("Q_Solicitacao", SqlSolicitacaoOrdem);
    Q_CondicaoFE = query("Q_CondicaoFE", SqlCondicaoFE);
    Q_CondicaoF = query("Q_CondicaoF", SqlCondicaoF);
    Q_PagamentoCompra = query("Q_PagamentoCompra", SqlPagamentoOrdem);
    ppDBPipeline1 = Pipeline(Q_Relatorio);
    ppDBPipeline2 = Pipeline(Q_Solicitacao);
    ppCondicaoFE = Pipeline(Q_CondicaoFE);
    ppCondicaoF = Pipeline(Q_CondicaoF);
    ppDBPipelinePagamento = Pipeline(Q_PagamentoCompra);

    // Runs at each open of the main query, so the masks and the general conditions follow the rows
    // just read. An empty result has no row to take the company from and leaves early.
    Q_Relatorio->AfterOpen = [this](Dataset &) {
        if (Q_Relatorio->IsEmpty())
            return;
        // Company tax numbers are shown through the company's own mask.
        const QString mascara = ValorConfig(QStringLiteral("mascara_cnpj")).AsString();
        for (const char *campo : {"FOR_CGC", "EMP_CNPJ"})
            Q_Relatorio->FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(mascara);
        // Keyed by the company alone, so one read per open is enough; the special conditions
        // depend on the order and are reopened in its approval footer.
        ReopenFromRow(*Q_CondicaoF, *Q_Relatorio, {{"empresa", "CODIGO_EMPRESA"}});
    };
}

// The caller fills the IN-list of `chave` beforehand. Nothing is printed here, so the caller can
// still look at Q_Relatorio for rows, call PrazoEmData and set the device before it prints.
void RelatorioOrdemCompra::Abre(const Variant &ano, const Variant &numero, int chave,
                                const Variant &anoProcesso, const Variant &numeroProcesso)
{
    Q_Relatorio->Close();
    Q_Relatorio->ParamByName(QStringLiteral("ano")).SetValue(ano);
    Q_Relatorio->ParamByName(QStringLiteral("numero")).SetValue(numero);
    Q_Relatorio->ParamByName(QStringLiteral("chave")).SetValue(Variant(chave));
    Q_Relatorio->ParamByName(QStringLiteral("ano_processo")).SetValue(anoProcesso);
    Q_Relatorio->ParamByName(QStringLiteral("numero_processo")).SetValue(numeroProcesso);
    Q_Relatorio->Open();
}

// Caption and field change together, so the heading agrees with the values under it. The layout
// starts with due dates, and a choice made here stays in force for later prints until the next
// call.
void RelatorioOrdemCompra::PrazoEmData(bool data)
{
    lblTituloParcela->caption =
        data ? QStringLiteral("Data Vencimento") : QStringLiteral("Dias Vencimento");
    txtParcela->fieldName = data ? QStringLiteral("DATA_VENCIMENTO") : QStringLiteral("DIAS");
}

void RelatorioOrdemCompra::CriaLayout()
{
    ppReport1 = new Report(this);
    ppReport1->setObjectName(QStringLiteral("ppReport1"));
    ppReport1->page = PageSetup::A4(PageOrientation::Portrait, 6.35);
    ppReport1->pipeline = ppDBPipeline1.get();
    // With no rows there is no document and no order header, so OnCabecalhoOrdem is not called
    // either; a caller can tell from that that nothing was produced.
    ppReport1->printIfEmpty = false;
    ppReport1->font = FonteRelatorio(QStringLiteral("Arial"), 8);
    // Evaluated at each print rather than once in the layout, so a change of language or company
    // between two prints takes effect. The visibility set here also decides whether the item band
    // reads the requests at all.
    ppReport1->beforePrint = [this](Report &) {
        Traduz();
        if (subSolicitacao)
            subSolicitacao->visible =
                ValorConfig(QStringLiteral("codigo_pais_empresa")).AsInteger() !=
                PaisSemSolicitacoes;
    };

    // Each order on its own pages: the outer group carries the company, supplier and terms with
    // the instalments under them, the inner one the delivery and the item titles.
    ReportGroup *ordem =
        ppReport1->AddGroup(QStringLiteral("GrupoOrdem"), QStringLiteral("ORDEM_COMPRA"));
    // Both groups break on the same field, so their nesting comes from the order of creation. Only
    // the outer one starts a page; a break on the inner one as well would part the delivery data
    // from the header above it.
    ordem->startNewPage = true;
    ReportGroup *entrega =
        ppReport1->AddGroup(QStringLiteral("GrupoEntrega"), QStringLiteral("ORDEM_COMPRA"));
    CriaCabecalhoOrdem(*ordem);
    CriaEntregaOrdem(*entrega);
    // Needs the groups to exist already, because the line count is tied to the first of them.
    CriaItens();
    CriaTotais(*entrega);
    CriaAprovacao(*ordem);
    CriaRodapePagina();
    // Comes last, since it walks the finished bands and subreports; a label added after this call
    // would stay untranslated.
    ColetaTraduziveis(*ppReport1);
}

// Gathers matching labels from the fixed bands and the group headers and footers, then calls
// itself for each subreport. It appends to traduziveis_, so it runs once per layout: a second pass
// would list the labels twice and could take a translated caption for the original.
void RelatorioOrdemCompra::ColetaTraduziveis(Report &relatorio)
{
    // Labels are matched by name, so renaming one in the layout takes it out of translation
    // without any error. lblTituloParcela, lblTotal and lblEmpenho are not listed because code
    // rewrites their captions: after PrazoEmData(false), Traduz would put "Data Vencimento" back
    // over "Dias Vencimento".
    static const QStringList nomes = {
        "lblSistema",       "lblEmissaoRodape", "lblEmissao",   "lblOrdemCompra", "lblEmpEndereco",
        "lblForEndereco",   "lblEmpMunicipio",  "lblEmpFone",   "lblEmpCnpj",     "lblFaturar",
        "lblFornecedor",    "lblForCnpj",       "lblForCidade", "lblVendedor",    "lblForFone",
        "lblForIe",         "lblForCep",        "lblForFax",    "lblForEmail",    "lblFrete",
        "lblPrazoEntrega",  "lblMoeda",         "lblCondicao",  "lblSolicitacao", "lblQuantidade",
        "lblObsSolicitacao"};
    std::vector<ReportBand *> bandas;
    // A report need not have each kind of band, hence the null test; the instalment subreport, for
    // one, is given just a detail band here.
    for (BandKind tipo : {BandKind::Title, BandKind::PageHeader, BandKind::ColumnHeader,
                          BandKind::Detail, BandKind::Summary, BandKind::PageFooter})
        if (ReportBand *b = relatorio.band(tipo))
            bandas.push_back(b);
    for (const auto &grupo : relatorio.groups()) {
        bandas.push_back(&grupo->header());
        bandas.push_back(&grupo->footer());
    }
    for (ReportBand *b : bandas) {
        for (const auto &item : b->items())
            if (auto *rotulo = dynamic_cast<ReportLabel *>(item.get()))
                if (nomes.contains(rotulo->name))
                    traduziveis_.emplace_back(rotulo, rotulo->caption);
        // Reaches the labels of the requests, such as lblSolicitacao and lblObsSolicitacao, which
        // sit in a subreport of the item band.
        for (const auto &sub : b->subReports())
            ColetaTraduziveis(sub->report());
    }
}

// Starts from the stored original and not from the caption on show. The Portuguese text is the
// lookup key, so a second print in another language would find nothing if it looked up an already
// translated caption.
void RelatorioOrdemCompra::Traduz()
{
    const auto &idioma = vex::platform::Application::Instance().Language();
    for (auto &[rotulo, original] : traduziveis_)
        rotulo->caption = idioma.Translate("RelatorioOrdemCompra", original.toUtf8().constData());
}

void RelatorioOrdemCompra::CriaCabecalhoOrdem(ReportGroup &grupo)
{
    ReportBand &b = grupo.header();
    b.height = 230;
    imgLogo = b.Add(std::make_unique<ReportImage>(QStringLiteral("imgLogo")));
    imgLogo->width = 120;
    imgLogo->height = 60;
    imgLogo->stretch = true;
    // Each row gives name, caption and field, then the label's left, top and width, then the
    // value's left and width. The company's address label runs from 130 to 190 and its value from
    // 190 to 530. A null name marks a value without a label, a null field a label without a value.
    static const LabelledValue cabecalho[] = {
        {nullptr, "", "EMPRESA", 0, 0, 0, 130, 400},
        {"lblEmpEndereco", "Endereço:", "EMP_ENDERECO", 130, 16, 60, 190, 340},
        {"lblEmpMunicipio", "Município:", "EMP_MUNICIPIO", 130, 30, 60, 190, 340},
        {"lblEmpFone", "Fone/Fax:", "EMP_FONE_FAX", 130, 44, 60, 190, 340},
        {"lblEmpCnpj", "CNPJ / I.E.", "EMP_CNPJ", 130, 58, 60, 190, 130},
        {"lblBarra", "/", "EMP_IE", 322, 58, 8, 332, 130, InscricaoEstadual},
        {"lblFaturar", "Faturar para:", nullptr, 130, 72, 100},
        {"lblOrdemCompra", "Ordem de Compra Nº", "ORDEM_COMPRA", 540, 0, 110, 650, 96},
        {"lblEmissao", "Emissão:", "DATA_EMISSAO", 540, 16, 110, 650, 96, Data},

        {"lblFornecedor", "Fornecedor:", "FORNECEDOR", 0, 92, 80, 80, 400},
        {"lblForEndereco", "Endereço:", "FOR_ENDERECO", 0, 106, 80, 80, 300},
        {"lblForCnpj", "CNPJ:", "FOR_CGC", 400, 106, 50, 450, 130},
        {"lblForIe", "I.E.:", "FOR_INSCRICAO_ESTADUAL", 590, 106, 30, 620, 126, InscricaoEstadual},
        {"lblForCidade", "Cidade:", "FOR_CIDADE", 0, 120, 80, 80, 200},
        {"lblForCep", "Cep:", "FOR_CEP", 290, 120, 30, 320, 80},
        {"lblForFone", "Fone:", "FOR_FONE", 400, 120, 50, 450, 130},
        {"lblForFax", "Fax:", "FOR_FAX", 590, 120, 30, 620, 126},
        {"lblForEmail", "E-Mail:", "E_MAIL_FORNECEDOR", 0, 134, 80, 80, 300},
        {"lblVendedor", "Vendedor(a):", "NOME_VENDEDOR", 400, 134, 70, 470, 276},

        {"lblFrete", "Frete:", "TIPO_FRETE", 0, 154, 80, 80, 100},
        {"lblPrazoEntrega", "Prazo de Entrega:", "PREVISAO", 200, 154, 100, 300, 200},
        {"lblMoeda", "Moeda:", "DESCRICAO_MOEDA", 520, 154, 50, 570, 176},
        {"lblCondicao", "Condições de Pagamento:", "CONDICAO_PAGAMENTO", 0, 168, 140, 140, 606, "",
         true},
        {"lblTituloParcela", "Data Vencimento", nullptr, 0, 200, 110},
        {"lblValorParcela", "Valor Parcela", nullptr, 120, 200, 100}};
    BandWriter w(b, PrefixoDado);
    w.LabelledValues(cabecalho);
    // Works only after LabelledValues has placed the labels. The pointer is kept for PrazoEmData.
    lblTituloParcela = w.FindLabel(QStringLiteral("lblTituloParcela"));
    b.beforePrint = [this](ReportBand &, bool &) {
        CarregaLogotipoEmpresa(*imgLogo);
        // Must happen before the instalment subreport under this header runs. The key is process
        // and supplier, not the order, so two orders of one supplier in the process show the same
        // instalments.
        ReopenFromRow(*Q_PagamentoCompra, *Q_Relatorio,
                      {{"ano_processo", "ANO_PROCESSO"},
                       {"numero_processo", "NUMERO_PROCESSO"},
                       {"codigo_fornecedor", "CODIGO_FORNECEDOR"}});
    };
    // Fires after the band is placed, so a listener hears only of orders that reached a page. The
    // listener is optional and is looked up at print time, so it may be set after the layout is
    // built.
    b.afterPrint = [this](ReportBand &) {
        if (OnCabecalhoOrdem)
            OnCabecalhoOrdem(
                Q_Relatorio->FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->Value(),
                Q_Relatorio->FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->Value());
    };

    auto parcelas = DetailReport(ppDBPipelinePagamento.get());
    BandWriter linha(*parcelas->AddBand(BandKind::Detail, QStringLiteral("DetalheParcela"), 14),
                     PrefixoDado);
    // The field given here is just the starting one; PrazoEmData rebinds this text to DIAS. The
    // pointer stays good after the move below, because the header band takes over the same
    // subreport object.
    txtParcela =
        linha.Data(QStringLiteral("DATA_VENCIMENTO"), 0, 0, 110, QString::fromLatin1(Data));
    linha.Data(QStringLiteral("VALOR_PARCELA"), 120, 0, 100, QString::fromLatin1(Dinheiro),
               Direita);
    b.AddSubReport(std::move(parcelas));
}

void RelatorioOrdemCompra::CriaEntregaOrdem(ReportGroup &grupo)
{
    ReportBand &b = grupo.header();
    b.height = 124;
    static const LabelledValue entrega[] = {
        {"lblProcesso", "Processo de Compra:", "PROCESSO", 0, 4, 120, 120, 200},
        {"lblLocalEntrega", "Local Entrega:", "DESCRICAO_LOCAL", 0, 18, 120, 120, 300},
        {"lblEnderecoEntrega", "Endereço Entrega:", "ENDERECO_ENTREGA", 0, 32, 120, 120, 300},
        {"lblBairroEntrega", "Bairro Entrega:", "BAIRRO_ENTREGA", 430, 32, 100, 530, 216},
        {"lblMunicipioEntrega", "Município Entrega:", "CIDADE_ENTREGA", 0, 46, 120, 120, 200},
        {"lblEstadoEntrega", "Estado Entrega:", "UF_ENTREGA", 330, 46, 90, 420, 40},
        {"lblCepEntrega", "Cep Entrega:", "CEP_ENTREGA", 470, 46, 70, 540, 100},
        {"lblObservacao", "Observação:", "OBSERVACAO", 0, 60, 120, 120, 626, "", true}};
    BandWriter w(b, PrefixoDado);
    w.LabelledValues(entrega);
    // Titles and cells come from the one ColunasItem table, so a moved column stays aligned in
    // both: QTDE starts at 30 and is 60 wide, UND starts at 90, and the last column ends at 670 +
    // 76 = 746. Top 104 puts the titles in the last 20 units of the 124 high band.
    w.ColumnTitles(ColunasItem, 104);
}

void RelatorioOrdemCompra::CriaItens()
{
    ReportBand *b = ppReport1->AddBand(BandKind::Detail, QStringLiteral("DetalheItem"), 16);
    BandWriter item(*b, PrefixoDado);
    // The first group is the outer one, GrupoOrdem, so the sequence starts again with each order.
    item.LineCount(QStringLiteral("calcSeq"), ppReport1->groups().front().get(), 0, 30);
    item.ColumnCells(ColunasItem);
    // The requests of each item are read when its line is due, so the work grows with the items.
    b->beforePrint = [this](ReportBand &, bool &) {
        // Hidden requests need no query. The pointer is set at the end of this method, while the
        // callback runs later, at print time.
        if (!subSolicitacao || !subSolicitacao->visible)
            return;
        // Keyed by order and material, so an order with the same material on two lines shows the
        // same requests under both.
        ReopenFromRow(*Q_Solicitacao, *Q_Relatorio,
                      {{"ANO_ORDEM_COMPRA", "ANO_ORDEM_COMPRA"},
                       {"NUMERO_ORDEM_COMPRA", "NUMERO_ORDEM_COMPRA"},
                       {"material", "CODIGO_MATERIAL"}});
    };

    auto solicitacoes = DetailReport(ppDBPipeline2.get());
    // Grouping by request gives its note a footer of its own, printed once after the request's
    // rows instead of under each of them.
    ReportGroup *porSolicitacao =
        solicitacoes->AddGroup(QStringLiteral("GrupoSolicitacao"), QStringLiteral("SOLICITACAO"));
    ReportBand *s =
        solicitacoes->AddBand(BandKind::Detail, QStringLiteral("DetalheSolicitacao"), 28);
    static const LabelledValue solicitacao[] = {
        {"lblSolicitacao", "Solicitação:", "SOLICITACAO", 30, 0, 70, 100, 90},
        {"lblQuantidade", "Quantidade:", "QUANTIDADE", 190, 0, 70, 260, 60, Dinheiro, false,
         Direita},
        {"lblObjCusto", "Obj. Custo:", "OBJETO", 330, 0, 60, 390, 356},
        {"lblEmpenho", "Empenho:", "EMPENHO", 30, 14, 90, 120, 250},
        {"lblSolicitante", "Solicitante:", "NOME_SOLICITANTE", 380, 14, 70, 450, 296},
        {"lblAprovEletronicamente", "Aprovado Eletronicamente por:", "APROV_ELETRONICAMENTE_POR",
         30, 28, 170, 200, 300}};
    BandWriter linha(*s, PrefixoDado);
    linha.LabelledValues(solicitacao);
    lblEmpenho = linha.FindLabel(QStringLiteral("lblEmpenho"));
    ReportLabel *lblAprovEletr = linha.FindLabel(QStringLiteral("lblAprovEletronicamente"));
    ReportDataText *aprovEletr = linha.FindData(QStringLiteral("APROV_ELETRONICAMENTE_POR"));
    // The third line, at top 28, is there only when an electronic approver is named. The band then
    // grows from 28 to 42, one more line of 14; otherwise its label and text are hidden and the
    // height goes back, since the previous row may have enlarged it.
    s->beforePrint = [this, lblAprovEletr, aprovEletr](ReportBand &banda, bool &) {
        // Set for each row because the caption depends on a setting, not on the data: 1 turns the
        // commitment label into an accounting account label.
        lblEmpenho->caption = ValorConfig(QStringLiteral("plano_contas_unificado")).AsInteger() == 1
                                  ? QStringLiteral("Conta Contábil:")
                                  : QStringLiteral("Empenho:");
        const bool eletronica =
            !Q_Solicitacao->FieldByName(QStringLiteral("APROV_ELETRONICAMENTE_POR"))
                 ->AsString()
                 .isEmpty();
        lblAprovEletr->visible = eletronica;
        aprovEletr->visible = eletronica;
        banda.height = eletronica ? 42 : 28;
    };
    ReportBand &obs = porSolicitacao->footer();
    obs.height = 14;
    static const LabelledValue observacao[] = {
        {"lblObsSolicitacao", "Observação:", "OBSERVACAO", 30, 0, 70, 100, 646}};
    BandWriter(obs, PrefixoDado).LabelledValues(observacao);
    // Without a note the footer is left out altogether, so no blank line of 14 units separates the
    // requests.
    obs.printWhen = [this] {
        return !Q_Solicitacao->FieldByName(QStringLiteral("OBSERVACAO"))->IsNull();
    };
    subSolicitacao = b->AddSubReport(std::move(solicitacoes));
}

void RelatorioOrdemCompra::CriaTotais(ReportGroup &grupo)
{
    ReportBand &b = grupo.footer();
    b.height = 44;
    static const CaptionedAmount totais[] = {
        {"lblSubTotal", "Sub Total:", "TOTAL_ITEM", 0, 4},
        {"lblFreteTotal", "Frete:", "FRETE", 190, 4},
        {"lblIpiTotal", "IPI:", "TOTAL_IPI", 380, 4},
        {"lblIcmsTotal", "ICMS:", "TOTAL_ICMS", 570, 4},
        {"lblStTotal", "ST:", "TOTAL_ST", 0, 18},
        {"lblDescontos", "Descontos:", "VALOR_DESCONTO", 190, 18},
        {"lblAcrescimos", "Acréscimos:", "VALOR_ACRESCIMO", 380, 18}};
    BandWriter w(b, PrefixoDado);
    // Captions are 70 wide and amounts 100: the first pair covers 0 to 170 and the next starts at
    // 190. The order's total is placed apart from the table, because its caption changes and its
    // amount, 106 wide, runs to the right edge at 746.
    w.CaptionedAmounts(totais, 70, 100, QString::fromLatin1(Dinheiro));
    lblTotal = w.Label(QStringLiteral("lblTotal"), QStringLiteral("Total:"), 570, 18, 70);
    w.Data(QStringLiteral("VALOR_TOTAL_ORDEM"), 640, 18, 106, QString::fromLatin1(Dinheiro),
           Direita);
    // The label follows each order's own currency.
    b.beforePrint = [this](ReportBand &, bool &) {
        const QString moeda =
            Q_Relatorio->FieldByName(QStringLiteral("DESCRICAO_MOEDA"))->AsString();
        // The currency name is compared exactly; any other name, or an empty one, gives the plain
        // "Total:".
        lblTotal->caption = moeda == QLatin1String("DOLAR")     ? QStringLiteral("Total USD:")
                            : moeda == QLatin1String("GUARANI") ? QStringLiteral("Total GS:")
                                                                : QStringLiteral("Total:");
    };
}

// Switches between two sets of items that share the footer: approver and buyer, or date and
// signature lines. The notice about the general conditions belongs to neither and stays. Each name
// must exist in the band, so a rename in CriaAprovacao has to be repeated here; field texts carry
// the "T_" prefix.
void RelatorioOrdemCompra::TextosDeAprovacao(bool eletronica)
{
    for (const char *nome : {"lblAprovadaPor", "T_USUARIO_APROVACAO", "lblComprador", "T_FANTASIA"})
        bandaAprovacao->Find(QString::fromLatin1(nome))->visible = eletronica;
    for (const char *nome : {"lblDataLinha", "linhaData", "linhaGerente", "linhaAprovacao",
                             "lblData", "lblGerente", "lblAprovacao"})
        bandaAprovacao->Find(QString::fromLatin1(nome))->visible = !eletronica;
}

void RelatorioOrdemCompra::CriaAprovacao(ReportGroup &grupo)
{
    ReportBand &b = grupo.footer();
    bandaAprovacao = &b;
    b.height = 110;
    BandWriter w(b, PrefixoDado);
    w.Label(QStringLiteral("lblAprovadaPor"),
            QStringLiteral("Ordem de Compra Aprovada Eletronicamente por: "), 0, 6, 250);
    w.Data(QStringLiteral("USUARIO_APROVACAO"), 250, 6, 496)->wordWrap = true;
    static const LabelledValue assinaturas[] = {
        {"lblComprador", "Comprador(a):", "FANTASIA", 0, 34, 80, 80, 400},
        {"lblDataLinha", "       /       /           ", nullptr, 0, 52, 150}};
    w.LabelledValues(assinaturas);
    w.HorizontalLine(QStringLiteral("linhaData"), 0, 63, 180);
    w.HorizontalLine(QStringLiteral("linhaGerente"), 260, 63, 180);
    w.HorizontalLine(QStringLiteral("linhaAprovacao"), 520, 63, 180);
    w.Label(QStringLiteral("lblData"), QStringLiteral("Data"), 0, 73, 180);
    w.Label(QStringLiteral("lblGerente"), QStringLiteral("Gerente"), 260, 73, 180);
    w.Label(QStringLiteral("lblAprovacao"), QStringLiteral("Aprovação"), 520, 73, 180);
    w.Label(QStringLiteral("lblCondicoesGerais"),
            QStringLiteral("LER COM ATENÇÃO AS CONDIÇÕES GERAIS DE FORNECIMENTO"), 0, 94, 500);

    // Builds both condition subreports alike, each with one wrapping text over the full width.
    // They sit one after the other in the footer and the callback below shows one of them per
    // order.
    const auto condicoes = [&](DatasetPipeline *pipeline, const char *nome) {
        auto sub = DetailReport(pipeline);
        BandWriter(*sub->AddBand(BandKind::Detail, QString::fromLatin1(nome), 14), PrefixoDado)
            .Memo(QStringLiteral("CONDICAO"), 0, 0, 746);
        return b.AddSubReport(std::move(sub));
    };
    subCondicaoFE = condicoes(ppCondicaoFE.get(), "DetalheCondicaoFE");
    subCondicaoF = condicoes(ppCondicaoF.get(), "DetalheCondicaoF");

    // The special conditions of this order's families and groups, else the general ones; the
    // approvers when the order went through the workflow, else the lines to sign.
    b.beforePrint = [this](ReportBand &, bool &) {
        ReopenFromRow(*Q_CondicaoFE, *Q_Relatorio,
                      {{"empresa", "CODIGO_EMPRESA"},
                       {"ano", "ANO_ORDEM_COMPRA"},
                       {"numero", "NUMERO_ORDEM_COMPRA"}});
        // Exactly one of the two is visible: a single special condition is enough to replace the
        // general ones, they are not added together.
        subCondicaoFE->visible = !Q_CondicaoFE->IsEmpty();
        subCondicaoF->visible = Q_CondicaoFE->IsEmpty();
        // The approver's name is trimmed first, so a name of blanks counts as no approver and
        // brings the signature lines.
        TextosDeAprovacao(!Q_Relatorio->FieldByName(QStringLiteral("USUARIO_APROVACAO"))
                               ->AsString()
                               .trimmed()
                               .isEmpty());
    };
}

void RelatorioOrdemCompra::CriaRodapePagina()
{
    ReportBand *b = ppReport1->AddBand(BandKind::PageFooter, QStringLiteral("RodapePagina"), 16);
    // No data prefix here: the page footer prints fixed labels and the report's own page number
    // and time, with no field of the order.
    BandWriter w(*b);
    w.Label(QStringLiteral("lblSistema"), QStringLiteral("ORBEQ - Sistemas Corporativos"), 0, 2,
            250);
    auto *pagina = b->Add(std::make_unique<ReportSystemData>(QStringLiteral("sysPagina"),
                                                             ReportSystemData::Data::PageNumber));
    pagina->text = QStringLiteral("Página: ");
    pagina->left = 330;
    pagina->top = 2;
    pagina->width = 90;
    w.Label(QStringLiteral("lblEmissaoRodape"), QStringLiteral("Emissão:"), 560, 2, 50);
    auto *emissao = b->Add(std::make_unique<ReportSystemData>(QStringLiteral("sysEmissao"),
                                                              ReportSystemData::Data::DateTime));
    emissao->left = 610;
    emissao->top = 2;
    emissao->width = 136;
}
