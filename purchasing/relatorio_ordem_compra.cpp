/*
 * Lays out and feeds the printed purchase order: company, supplier and instalments, then the items
 * with their requests, the totals, and the approval with the supply conditions. The constructor
 * creates the datasets before the layout, which binds to their pipelines. Abre opens the main
 * dataset, whose current row drives everything else: handlers that run before a band prints close
 * the dependent queries, hand them that row's keys and open them again. Captions that depend on
 * the language, the currency or the configuration are also set while printing, so one layout
 * serves all orders.
 */
#include "purchasing/relatorio_ordem_compra.h"

#include "core/reports/desenho_base.h"
#include "core/reports/logotipo_relatorio.h"
#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/dataset_pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_band.h"
#include "platform/report/report_items.h"
#include "platform/ui/application.h"
#include "purchasing/query_nomeada.h"
#include "purchasing/sql_cotacao_compra_enviar_ordem_compra.h"

using namespace vex::platform;

namespace {

const QString Dinheiro = QStringLiteral("#,0.00;-#,0.00");
// Unit prices keep five decimals, so 0.01234 does not shrink to 0.01; the part after the semicolon
// is the form for negative numbers.
const QString Unitario = QStringLiteral("#,0.00000;-#,0.00000");
const QString InscricaoEstadual = QStringLiteral("000.000.000.000;0;");
// The country whose orders go without the requests under the items.
constexpr long long PaisSemSolicitacoes = 5860;

// The band owns the label and the returned pointer only borrows it. The name matters beyond the
// layout: ColetaTraduziveis picks the labels to translate by it, and TextosDeAprovacao finds items
// by it.
ReportLabel *Rotulo(ReportBand &banda, const char *nome, const QString &texto, qreal esquerda,
                    qreal topo, qreal largura = 90)
{
    auto *r = banda.Add(std::make_unique<ReportLabel>(QString::fromLatin1(nome), texto));
    r->left = esquerda;
    r->top = topo;
    r->width = largura;
    return r;
}

// The item is named after its field with T_ in front, so FANTASIA becomes T_FANTASIA, the name
// TextosDeAprovacao looks for. Positions and widths share the units of Rotulo, and the rightmost
// items end at 746.
ReportDataText *Dado(ReportBand &banda, const char *campo, qreal esquerda, qreal topo,
                     qreal largura, const QString &formato = QString(),
                     Qt::Alignment alinhamento = Qt::AlignLeft)
{
    auto *d = banda.Add(std::make_unique<ReportDataText>(
        QStringLiteral("T_") + QString::fromLatin1(campo), QString::fromLatin1(campo)));
    d->left = esquerda;
    d->top = topo;
    d->width = largura;
    d->displayFormat = formato;
    d->alignment = alinhamento;
    return d;
}

std::unique_ptr<DatasetPipeline> Pipeline(Query *q)
{
    return std::make_unique<DatasetPipeline>(q);
}

} // namespace

RelatorioOrdemCompra::RelatorioOrdemCompra(QObject *owner) : QObject(owner)
{
    // Has to run before CriaLayout, which takes raw pointers from the pipelines created here.
    CriaDatasets();
    CriaLayout();
}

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

    // Runs at each opening of the main query, so the mask and the general conditions follow the
    // orders that Abre has just selected.
    Q_Relatorio->AfterOpen = [this](Dataset &) {
        // Without a row there is no company to pass on, so the general conditions are left as they
        // were.
        if (Q_Relatorio->IsEmpty())
            return;
        // Company tax numbers are shown through the company's own mask.
        const QString mascara = ValorConfig(QStringLiteral("mascara_cnpj")).AsString();
        for (const char *campo : {"FOR_CGC", "EMP_CNPJ"})
            Q_Relatorio->FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(mascara);
        // The general conditions depend on the company alone, so they are read once per opening,
        // from the row the dataset then stands on. The special ones depend on the order and are
        // read in CriaAprovacao.
        Q_CondicaoF->Close();
        Q_CondicaoF->ParamByName(QStringLiteral("empresa"))
            .SetValue(Q_Relatorio->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        Q_CondicaoF->Open();
    };
}

// Selects the orders to print, passing the arguments to the query unchanged. The parameters are
// set while the query is closed, and opening it also triggers the AfterOpen handler from
// CriaDatasets.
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

// Switches the instalments between due dates and numbers of days; title and column have to change
// together. The title is not among the names in ColetaTraduziveis, so Traduz does not overwrite
// the caption set here.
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
    // With no order selected nothing is printed, not even an empty form.
    ppReport1->printIfEmpty = false;
    ppReport1->font = FonteRelatorio(QStringLiteral("Arial"), 8);
    ppReport1->beforePrint = [this](Report &) {
        // Done at each print, so a language chosen after the report was built still takes effect.
        Traduz();
        // This flag does more than hide the requests: the item band in CriaItens also tests it and
        // then skips their query. It is set before the first item prints.
        if (subSolicitacao)
            subSolicitacao->visible =
                ValorConfig(QStringLiteral("codigo_pais_empresa")).AsInteger() !=
                PaisSemSolicitacoes;
    };

    // Each order on its own pages: the outer group carries the company, supplier and terms with
    // the instalments under them, the inner one the delivery and the item titles.
    ReportGroup *ordem =
        ppReport1->AddGroup(QStringLiteral("GrupoOrdem"), QStringLiteral("ORDEM_COMPRA"));
    ordem->startNewPage = true;
    // Both groups break on the same field, so they open and close together. The second one gives
    // another header below the instalments and another footer above the approval.
    ReportGroup *entrega =
        ppReport1->AddGroup(QStringLiteral("GrupoEntrega"), QStringLiteral("ORDEM_COMPRA"));
    CriaCabecalhoOrdem(*ordem);
    CriaEntregaOrdem(*entrega);
    // Needs the groups to exist already, because the item counter resets on the first of them.
    CriaItens();
    // The totals go to the inner footer and the approval to the outer one, so the totals come
    // first on paper.
    CriaTotais(*entrega);
    CriaAprovacao(*ordem);
    CriaRodapePagina();
    // Stays last: it collects the labels that exist at this moment, and one added afterwards would
    // keep its original caption.
    ColetaTraduziveis(*ppReport1);
}

// Remembers each label to translate together with its original caption, going through the bands,
// the group headers and footers, and the sub-reports inside them. It appends to the list, so a
// second run over the same report would enter its labels twice.
void RelatorioOrdemCompra::ColetaTraduziveis(Report &relatorio)
{
    // Only labels named here are translated. Those whose caption is decided while printing, such
    // as lblTotal and lblEmpenho, are left out, as are the item titles and the delivery labels.
    static const QStringList nomes = {
        "lblSistema",       "lblEmissaoRodape", "lblEmissao",   "lblOrdemCompra", "lblEmpEndereco",
        "lblForEndereco",   "lblEmpMunicipio",  "lblEmpFone",   "lblEmpCnpj",     "lblFaturar",
        "lblFornecedor",    "lblForCnpj",       "lblForCidade", "lblVendedor",    "lblForFone",
        "lblForIe",         "lblForCep",        "lblForFax",    "lblForEmail",    "lblFrete",
        "lblPrazoEntrega",  "lblMoeda",         "lblCondicao",  "lblSolicitacao", "lblQuantidade",
        "lblObsSolicitacao"};
    std::vector<ReportBand *> bandas;
    // A report need not have a band of each kind; the instalments, for example, have just a detail
    // band, so the missing ones are skipped.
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
        // Recursion reaches the labels under the items, such as lblSolicitacao in the detail and
        // lblObsSolicitacao in the group footer of the requests.
        for (const auto &sub : b->subReports())
            ColetaTraduziveis(sub->report());
    }
}

// Translates from the stored original, not from the caption now showing. A second print in another
// language would otherwise look up an already translated text.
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
    // Only the frame is set up here; the picture is loaded when the header is about to print.
    imgLogo = b.Add(std::make_unique<ReportImage>(QStringLiteral("imgLogo")));
    imgLogo->width = 120;
    imgLogo->height = 60;
    imgLogo->stretch = true;
    Dado(b, "EMPRESA", 130, 0, 400);
    Rotulo(b, "lblEmpEndereco", QStringLiteral("Endereço:"), 130, 16, 60);
    Dado(b, "EMP_ENDERECO", 190, 16, 340);
    Rotulo(b, "lblEmpMunicipio", QStringLiteral("Município:"), 130, 30, 60);
    Dado(b, "EMP_MUNICIPIO", 190, 30, 340);
    Rotulo(b, "lblEmpFone", QStringLiteral("Fone/Fax:"), 130, 44, 60);
    Dado(b, "EMP_FONE_FAX", 190, 44, 340);
    Rotulo(b, "lblEmpCnpj", QStringLiteral("CNPJ / I.E."), 130, 58, 60);
    Dado(b, "EMP_CNPJ", 190, 58, 130);
    Rotulo(b, "lblBarra", QStringLiteral("/"), 322, 58, 8);
    Dado(b, "EMP_IE", 332, 58, 130, InscricaoEstadual);
    Rotulo(b, "lblFaturar", QStringLiteral("Faturar para:"), 130, 72, 100);
    Rotulo(b, "lblOrdemCompra", QStringLiteral("Ordem de Compra Nº"), 540, 0, 110);
    Dado(b, "ORDEM_COMPRA", 650, 0, 96);
    Rotulo(b, "lblEmissao", QStringLiteral("Emissão:"), 540, 16, 110);
    Dado(b, "DATA_EMISSAO", 650, 16, 96, QStringLiteral("dd/mm/yyyy"));

    Rotulo(b, "lblFornecedor", QStringLiteral("Fornecedor:"), 0, 92, 80);
    Dado(b, "FORNECEDOR", 80, 92, 400);
    Rotulo(b, "lblForEndereco", QStringLiteral("Endereço:"), 0, 106, 80);
    Dado(b, "FOR_ENDERECO", 80, 106, 300);
    Rotulo(b, "lblForCnpj", QStringLiteral("CNPJ:"), 400, 106, 50);
    Dado(b, "FOR_CGC", 450, 106, 130);
    Rotulo(b, "lblForIe", QStringLiteral("I.E.:"), 590, 106, 30);
    Dado(b, "FOR_INSCRICAO_ESTADUAL", 620, 106, 126, InscricaoEstadual);
    Rotulo(b, "lblForCidade", QStringLiteral("Cidade:"), 0, 120, 80);
    Dado(b, "FOR_CIDADE", 80, 120, 200);
    Rotulo(b, "lblForCep", QStringLiteral("Cep:"), 290, 120, 30);
    Dado(b, "FOR_CEP", 320, 120, 80);
    Rotulo(b, "lblForFone", QStringLiteral("Fone:"), 400, 120, 50);
    Dado(b, "FOR_FONE", 450, 120, 130);
    Rotulo(b, "lblForFax", QStringLiteral("Fax:"), 590, 120, 30);
    Dado(b, "FOR_FAX", 620, 120, 126);
    Rotulo(b, "lblForEmail", QStringLiteral("E-Mail:"), 0, 134, 80);
    Dado(b, "E_MAIL_FORNECEDOR", 80, 134, 300);
    Rotulo(b, "lblVendedor", QStringLiteral("Vendedor(a):"), 400, 134, 70);
    Dado(b, "NOME_VENDEDOR", 470, 134, 276);

    Rotulo(b, "lblFrete", QStringLiteral("Frete:"), 0, 154, 80);
    Dado(b, "TIPO_FRETE", 80, 154, 100);
    Rotulo(b, "lblPrazoEntrega", QStringLiteral("Prazo de Entrega:"), 200, 154, 100);
    Dado(b, "PREVISAO", 300, 154, 200);
    Rotulo(b, "lblMoeda", QStringLiteral("Moeda:"), 520, 154, 50);
    Dado(b, "DESCRICAO_MOEDA", 570, 154, 176);
    Rotulo(b, "lblCondicao", QStringLiteral("Condições de Pagamento:"), 0, 168, 140);
    auto *condicao = Dado(b, "CONDICAO_PAGAMENTO", 140, 168, 606);
    // Long payment terms wrap and make the item grow instead of being cut at one line.
    condicao->wordWrap = true;
    condicao->stretch = true;
    // Kept as a member because PrazoEmData rewrites it. The caption given here matches the field
    // txtParcela starts with, DATA_VENCIMENTO.
    lblTituloParcela =
        Rotulo(b, "lblTituloParcela", QStringLiteral("Data Vencimento"), 0, 200, 110);
    Rotulo(b, "lblValorParcela", QStringLiteral("Valor Parcela"), 120, 200, 100);
    b.beforePrint = [this](ReportBand &, bool &) {
        CarregaLogotipoEmpresa(*imgLogo);
        // The instalments print as a sub-report of this header, so their query must be open for
        // the current order before the band goes out.
        Q_PagamentoCompra->Close();
        // Each parameter bears the field's name in lower case, so ANO_PROCESSO fills ano_processo.
        // The keys are the process and the supplier, not the order number.
        for (const char *campo : {"ANO_PROCESSO", "NUMERO_PROCESSO", "CODIGO_FORNECEDOR"})
            Q_PagamentoCompra->ParamByName(QString::fromLatin1(campo).toLower())
                .SetValue(Q_Relatorio->FieldByName(QString::fromLatin1(campo))->Value());
        Q_PagamentoCompra->Open();
    };
    // Tells whoever set OnCabecalhoOrdem which order has just had its header printed, by year and
    // number. The callback is optional.
    b.afterPrint = [this](ReportBand &) {
        if (OnCabecalhoOrdem)
            OnCabecalhoOrdem(
                Q_Relatorio->FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->Value(),
                Q_Relatorio->FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->Value());
    };

    auto parcelas = std::make_unique<Report>();
    parcelas->pipeline = ppDBPipelinePagamento.get();
    parcelas->printIfEmpty = false;
    ReportBand *linha = parcelas->AddBand(BandKind::Detail, QStringLiteral("DetalheParcela"), 14);
    // Kept so that PrazoEmData can point it at another field; its item name stays
    // T_DATA_VENCIMENTO even then.
    txtParcela = Dado(*linha, "DATA_VENCIMENTO", 0, 0, 110, QStringLiteral("dd/mm/yyyy"));
    Dado(*linha, "VALOR_PARCELA", 120, 0, 100, Dinheiro, Qt::AlignRight);
    // Ownership moves to the band, but the report object itself stays where it is, so txtParcela
    // remains valid.
    b.AddSubReport(std::move(parcelas));
}

// Fills the header that comes after the instalments: the place of delivery, the observation and,
// at its foot, the titles of the item columns. The titles are here and the values in CriaItens, so
// a column moved in one has to be moved in the other.
void RelatorioOrdemCompra::CriaEntregaOrdem(ReportGroup &grupo)
{
    ReportBand &b = grupo.header();
    b.height = 124;
    Rotulo(b, "lblProcesso", QStringLiteral("Processo de Compra:"), 0, 4, 120);
    Dado(b, "PROCESSO", 120, 4, 200);
    Rotulo(b, "lblLocalEntrega", QStringLiteral("Local Entrega:"), 0, 18, 120);
    Dado(b, "DESCRICAO_LOCAL", 120, 18, 300);
    Rotulo(b, "lblEnderecoEntrega", QStringLiteral("Endereço Entrega:"), 0, 32, 120);
    Dado(b, "ENDERECO_ENTREGA", 120, 32, 300);
    Rotulo(b, "lblBairroEntrega", QStringLiteral("Bairro Entrega:"), 430, 32, 100);
    Dado(b, "BAIRRO_ENTREGA", 530, 32, 216);
    Rotulo(b, "lblMunicipioEntrega", QStringLiteral("Município Entrega:"), 0, 46, 120);
    Dado(b, "CIDADE_ENTREGA", 120, 46, 200);
    Rotulo(b, "lblEstadoEntrega", QStringLiteral("Estado Entrega:"), 330, 46, 90);
    Dado(b, "UF_ENTREGA", 420, 46, 40);
    Rotulo(b, "lblCepEntrega", QStringLiteral("Cep Entrega:"), 470, 46, 70);
    Dado(b, "CEP_ENTREGA", 540, 46, 100);
    Rotulo(b, "lblObservacao", QStringLiteral("Observação:"), 0, 60, 120);
    auto *obs = Dado(b, "OBSERVACAO", 120, 60, 626);
    obs->wordWrap = true;
    obs->stretch = true;
    // Each column starts where the one before it ends: PRODUTO at 190 with a width of 220 leads to
    // MARCA at 410, and TOTAL runs from 670 to 746.
    const struct {
        const char *nome;
        const char *texto;
        qreal esquerda, largura;
    } titulos[] = {{"lblSeq", "SEQ.", 0, 30},
                   {"lblQtde", "QTDE", 30, 60},
                   {"lblUnd", "UND", 90, 30},
                   {"lblCodigo", "COD. INTERNO", 120, 70},
                   {"lblProduto", "PRODUTO", 190, 220},
                   {"lblMarca", "MARCA", 410, 70},
                   {"lblUnitario", "VALOR UNITÁRIO", 480, 80},
                   {"lblIpi", "IPI", 560, 35},
                   {"lblIcms", "ICMS", 595, 35},
                   {"lblSt", "ST", 630, 40},
                   {"lblTotalItem", "TOTAL", 670, 76}};
    // The titles hold accented letters, as in VALOR UNITÁRIO, so they are read as UTF-8, while the
    // plain names go through Latin-1 in Rotulo.
    for (const auto &t : titulos)
        Rotulo(b, t.nome, QString::fromUtf8(t.texto), t.esquerda, 104, t.largura);
}

// Builds the item line and, under it, the requests that the item came from. The request query is
// refilled for each item just before its line prints, so the sub-report shows the rows of that
// item alone.
void RelatorioOrdemCompra::CriaItens()
{
    ReportBand *b = ppReport1->AddBand(BandKind::Detail, QStringLiteral("DetalheItem"), 16);
    auto *contador = b->Add(
        std::make_unique<ReportCalc>(QStringLiteral("calcSeq"), ReportCalc::Function::Count));
    contador->width = 30;
    // The first group is the order, so the numbering starts again at 1 with each order instead of
    // running through the whole print.
    contador->resetGroup = ppReport1->groups().front().get();
    Dado(*b, "QUANTIDADE", 30, 0, 60, Dinheiro, Qt::AlignRight);
    // Starts 2 units after the right-aligned quantity ends at 90, which keeps the number and the
    // unit apart.
    Dado(*b, "UNIDADE_MEDIDA", 92, 0, 28);
    Dado(*b, "CODIGO_MATERIAL", 120, 0, 70);
    auto *material = Dado(*b, "MATERIAL", 190, 0, 220);
    material->wordWrap = true;
    material->stretch = true;
    Dado(*b, "MARCA", 410, 0, 70);
    Dado(*b, "VALOR_UNITARIO", 480, 0, 80, Unitario, Qt::AlignRight);
    Dado(*b, "PERCENTUAL_IPI", 560, 0, 35, Dinheiro, Qt::AlignRight);
    Dado(*b, "PERCENTUAL_ICMS", 595, 0, 35, Dinheiro, Qt::AlignRight);
    Dado(*b, "VALOR_ICMS_ST", 630, 0, 40, Dinheiro, Qt::AlignRight);
    Dado(*b, "VALOR", 670, 0, 76, Dinheiro, Qt::AlignRight);
    // The requests of each item are read when its line is due, so the work grows with the items.
    b->beforePrint = [this](ReportBand &, bool &) {
        // When the requests are hidden for the company's country, this saves a query per item.
        if (!subSolicitacao || !subSolicitacao->visible)
            return;
        // Closed first so that the three new keys take effect at the next opening; rows of the
        // previous item would otherwise remain under this one.
        Q_Solicitacao->Close();
        Q_Solicitacao->ParamByName(QStringLiteral("ANO_ORDEM_COMPRA"))
            .SetValue(Q_Relatorio->FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->Value());
        Q_Solicitacao->ParamByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))
            .SetValue(Q_Relatorio->FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->Value());
        Q_Solicitacao->ParamByName(QStringLiteral("material"))
            .SetValue(Q_Relatorio->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
        Q_Solicitacao->Open();
    };

    auto solicitacoes = std::make_unique<Report>();
    solicitacoes->pipeline = ppDBPipeline2.get();
    solicitacoes->printIfEmpty = false;
    // Grouping by request is what lets the observation print once, in the footer, even when a
    // request has several detail rows.
    ReportGroup *porSolicitacao =
        solicitacoes->AddGroup(QStringLiteral("GrupoSolicitacao"), QStringLiteral("SOLICITACAO"));
    ReportBand *s =
        solicitacoes->AddBand(BandKind::Detail, QStringLiteral("DetalheSolicitacao"), 28);
    Rotulo(*s, "lblSolicitacao", QStringLiteral("Solicitação:"), 30, 0, 70);
    Dado(*s, "SOLICITACAO", 100, 0, 90);
    Rotulo(*s, "lblQuantidade", QStringLiteral("Quantidade:"), 190, 0, 70);
    Dado(*s, "QUANTIDADE", 260, 0, 60, Dinheiro, Qt::AlignRight);
    Rotulo(*s, "lblObjCusto", QStringLiteral("Obj. Custo:"), 330, 0, 60);
    Dado(*s, "OBJETO", 390, 0, 356);
    // The caption here is only a start value; the handler below chooses it again for each row.
    lblEmpenho = Rotulo(*s, "lblEmpenho", QStringLiteral("Empenho:"), 30, 14, 90);
    Dado(*s, "EMPENHO", 120, 14, 250);
    Rotulo(*s, "lblSolicitante", QStringLiteral("Solicitante:"), 380, 14, 70);
    Dado(*s, "NOME_SOLICITANTE", 450, 14, 296);
    // Placed at 28, just below the two regular lines, so it has room only when the handler below
    // raises the band to 42.
    auto *lblAprovEletr = Rotulo(*s, "lblAprovEletronicamente",
                                 QStringLiteral("Aprovado Eletronicamente por:"), 30, 28, 170);
    auto *aprovEletr = Dado(*s, "APROV_ELETRONICAMENTE_POR", 200, 28, 300);
    s->beforePrint = [this, lblAprovEletr, aprovEletr](ReportBand &banda, bool &) {
        // The same field EMPENHO is printed in both cases; the configuration changes only what it
        // is called.
        lblEmpenho->caption = ValorConfig(QStringLiteral("plano_contas_unificado")).AsInteger() == 1
                                  ? QStringLiteral("Conta Contábil:")
                                  : QStringLiteral("Empenho:");
        const bool eletronica =
            !Q_Solicitacao->FieldByName(QStringLiteral("APROV_ELETRONICAMENTE_POR"))
                 ->AsString()
                 .isEmpty();
        lblAprovEletr->visible = eletronica;
        aprovEletr->visible = eletronica;
        // Set in both directions on each row, because the band keeps its height: after a row with
        // an approver it would stay at 42 and leave a gap under the next one.
        banda.height = eletronica ? 42 : 28;
    };
    ReportBand &obs = porSolicitacao->footer();
    obs.height = 14;
    Rotulo(obs, "lblObsSolicitacao", QStringLiteral("Observação:"), 30, 0, 70);
    Dado(obs, "OBSERVACAO", 100, 0, 646);
    // The footer is left out when the observation is null. An empty text that is not null still
    // prints the label.
    obs.printWhen = [this] {
        return !Q_Solicitacao->FieldByName(QStringLiteral("OBSERVACAO"))->IsNull();
    };
    // Assigned only now, while the handlers set up earlier read the member when they run, at print
    // time.
    subSolicitacao = b->AddSubReport(std::move(solicitacoes));
}

// Prints the order's totals in the inner footer. Nothing is added up here: the amounts are fields
// that the main query delivers on the order's rows.
void RelatorioOrdemCompra::CriaTotais(ReportGroup &grupo)
{
    ReportBand &b = grupo.footer();
    b.height = 44;
    const struct {
        const char *nome;
        const char *texto;
        const char *campo;
        qreal esquerda;
        qreal topo;
    } totais[] = {{"lblSubTotal", "Sub Total:", "TOTAL_ITEM", 0, 4},
                  {"lblFreteTotal", "Frete:", "FRETE", 190, 4},
                  {"lblIpiTotal", "IPI:", "TOTAL_IPI", 380, 4},
                  {"lblIcmsTotal", "ICMS:", "TOTAL_ICMS", 570, 4},
                  {"lblStTotal", "ST:", "TOTAL_ST", 0, 18},
                  {"lblDescontos", "Descontos:", "VALOR_DESCONTO", 190, 18},
                  {"lblAcrescimos", "Acréscimos:", "VALOR_ACRESCIMO", 380, 18}};
    // Each label takes 70 units and its value the next 100, so IPI at 380 has its amount from 450
    // to 550. The cells repeat every 190 units.
    for (const auto &t : totais) {
        Rotulo(b, t.nome, QString::fromUtf8(t.texto), t.esquerda, t.topo, 70);
        Dado(b, t.campo, t.esquerda + 70, t.topo, 100, Dinheiro, Qt::AlignRight);
    }
    // Takes the last cell of the second line. It stands outside the table because its caption
    // changes with the currency, and its value is 106 wide to end at 746.
    lblTotal = Rotulo(b, "lblTotal", QStringLiteral("Total:"), 570, 18, 70);
    Dado(b, "VALOR_TOTAL_ORDEM", 640, 18, 106, Dinheiro, Qt::AlignRight);
    // The label follows each order's own currency.
    b.beforePrint = [this](ReportBand &, bool &) {
        const QString moeda =
            Q_Relatorio->FieldByName(QStringLiteral("DESCRICAO_MOEDA"))->AsString();
        // The description has to match exactly, capitals included: GUARANI gives "Total GS:", and
        // any other text falls back to plain "Total:".
        lblTotal->caption = moeda == QLatin1String("DOLAR")     ? QStringLiteral("Total USD:")
                            : moeda == QLatin1String("GUARANI") ? QStringLiteral("Total GS:")
                                                                : QStringLiteral("Total:");
    };
}

// Shows one of two sets in the same footer: the approvers and the buyer, or the lines to sign by
// hand. Both branches set each item, so nothing carries over from the previous order.
void RelatorioOrdemCompra::TextosDeAprovacao(bool eletronica)
{
    // The names must be those given in CriaAprovacao, with the T_ that Dado puts before a field. A
    // rename there has to be repeated here.
    for (const char *nome : {"lblAprovadaPor", "T_USUARIO_APROVACAO", "lblComprador", "T_FANTASIA"})
        bandaAprovacao->Find(QString::fromLatin1(nome))->visible = eletronica;
    for (const char *nome : {"lblDataLinha", "linhaData", "linhaGerente", "linhaAprovacao",
                             "lblData", "lblGerente", "lblAprovacao"})
        bandaAprovacao->Find(QString::fromLatin1(nome))->visible = !eletronica;
}

// Builds the end of each order: the approval, the notice and the supply conditions. Both forms of
// approval are laid out here, partly in the same space, and the choice between them falls only
// when the footer is about to print.
void RelatorioOrdemCompra::CriaAprovacao(ReportGroup &grupo)
{
    ReportBand &b = grupo.footer();
    // TextosDeAprovacao searches this band, so it has to be kept before the handler below can run.
    bandaAprovacao = &b;
    b.height = 110;
    Rotulo(b, "lblAprovadaPor", QStringLiteral("Ordem de Compra Aprovada Eletronicamente por: "), 0,
           6, 250);
    auto *aprovadores = Dado(b, "USUARIO_APROVACAO", 250, 6, 496);
    aprovadores->wordWrap = true;
    Rotulo(b, "lblComprador", QStringLiteral("Comprador(a):"), 0, 34, 80);
    Dado(b, "FANTASIA", 80, 34, 400);
    Rotulo(b, "lblDataLinha", QStringLiteral("       /       /           "), 0, 52, 150);
    const auto linha = [&](const char *nome, qreal esquerda) {
        auto *l = b.Add(std::make_unique<ReportShape>(QString::fromLatin1(nome),
                                                      ReportShape::Shape::HorizontalLine));
        l->left = esquerda;
        l->top = 63;
        l->width = 180;
        l->height = 1;
    };
    linha("linhaData", 0);
    linha("linhaGerente", 260);
    linha("linhaAprovacao", 520);
    Rotulo(b, "lblData", QStringLiteral("Data"), 0, 73, 180);
    Rotulo(b, "lblGerente", QStringLiteral("Gerente"), 260, 73, 180);
    Rotulo(b, "lblAprovacao", QStringLiteral("Aprovação"), 520, 73, 180);
    // In neither set of TextosDeAprovacao, so this notice prints however the order was approved.
    Rotulo(b, "lblCondicoesGerais",
           QStringLiteral("LER COM ATENÇÃO AS CONDIÇÕES GERAIS DE FORNECIMENTO"), 0, 94, 500);

    // Both kinds of conditions have the same layout and the same field, CONDICAO; only the
    // pipeline differs. The returned sub-report is kept so that its visibility can be switched per
    // order.
    const auto condicoes = [&](DatasetPipeline *pipeline, const char *nome) {
        auto sub = std::make_unique<Report>();
        sub->pipeline = pipeline;
        sub->printIfEmpty = false;
        ReportBand *d = sub->AddBand(BandKind::Detail, QString::fromLatin1(nome), 14);
        auto *texto = Dado(*d, "CONDICAO", 0, 0, 746);
        texto->wordWrap = true;
        texto->stretch = true;
        return b.AddSubReport(std::move(sub));
    };
    subCondicaoFE = condicoes(ppCondicaoFE.get(), "DetalheCondicaoFE");
    subCondicaoF = condicoes(ppCondicaoF.get(), "DetalheCondicaoF");

    // The special conditions of this order's families and groups, else the general ones; the
    // approvers when the order went through the workflow, else the lines to sign.
    b.beforePrint = [this](ReportBand &, bool &) {
        // Read again for each order, since one print can hold several orders with different
        // special conditions.
        Q_CondicaoFE->Close();
        Q_CondicaoFE->ParamByName(QStringLiteral("empresa"))
            .SetValue(Q_Relatorio->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        Q_CondicaoFE->ParamByName(QStringLiteral("ano"))
            .SetValue(Q_Relatorio->FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->Value());
        Q_CondicaoFE->ParamByName(QStringLiteral("numero"))
            .SetValue(Q_Relatorio->FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->Value());
        Q_CondicaoFE->Open();
        // Exactly one list is shown. Three special rows hide the general conditions; none at all
        // brings them up, already open since the main query was opened.
        subCondicaoFE->visible = !Q_CondicaoFE->IsEmpty();
        subCondicaoF->visible = Q_CondicaoFE->IsEmpty();
        // An approver field of blanks alone counts as no approval, so the lines to sign appear.
        TextosDeAprovacao(!Q_Relatorio->FieldByName(QStringLiteral("USUARIO_APROVACAO"))
                               ->AsString()
                               .trimmed()
                               .isEmpty());
    };
}

// Adds the page footer with the system name, the page number and the time of printing. Its two
// labels exist before ColetaTraduziveis runs and are on its list, so they follow the language.
void RelatorioOrdemCompra::CriaRodapePagina()
{
    ReportBand *b = ppReport1->AddBand(BandKind::PageFooter, QStringLiteral("RodapePagina"), 16);
    Rotulo(*b, "lblSistema", QStringLiteral("ORBEQ - Sistemas Corporativos"), 0, 2, 250);
    auto *pagina = b->Add(std::make_unique<ReportSystemData>(QStringLiteral("sysPagina"),
                                                             ReportSystemData::Data::PageNumber));
    // Belongs to the page number item, whose name is not on the list in ColetaTraduziveis, so this
    // prefix stays the same in each language.
    pagina->text = QStringLiteral("Página: ");
    pagina->left = 330;
    pagina->top = 2;
    pagina->width = 90;
    Rotulo(*b, "lblEmissaoRodape", QStringLiteral("Emissão:"), 560, 2, 50);
    auto *emissao = b->Add(std::make_unique<ReportSystemData>(QStringLiteral("sysEmissao"),
                                                              ReportSystemData::Data::DateTime));
    emissao->left = 610;
    emissao->top = 2;
    emissao->width = 136;
}
