/*
 * Builds the quotation request as a Report object, band by band, and returns it ready to be
 * printed or written to a file. CriaRelatorioProposta sets the page, the pipeline and the font
 * first, since the band functions read the page width and the pipeline from the report, and then
 * adds the group header, detail, group footer and page footer. Each of these functions places its
 * items through a Banda, which creates them and hands them over to the band. The two layouts
 * differ only in the group header. What varies from row to row is decided at print time, in the
 * detail band's beforePrint handler, from the pipeline's current row.
 */
#include "purchasing/convite/relatorio_proposta.h"

#include "platform/report/page_setup.h"
#include "platform/report/report.h"
#include "platform/report/report_pipeline.h"

using namespace vex::platform;

namespace {

// The designer's heights, in inches.
constexpr qreal DetalheSemObservacao = 0.3125;
// Height of the observation text alone. It goes through InchesToUnits before use, unlike the
// positions below, which are already in report units.
constexpr qreal MemoObservacao = 0.2815;

// Height of one text line and the step between the rows of a block.
constexpr qreal Linha = 16;
// Top of the observation inside the detail band. The material's own line runs from 2 to 2 + 16 =
// 18, so 22 leaves a small gap below it.
constexpr qreal TopoObservacao = 22;

// Adds items to one band with their position set in the same call. The band owns every item; the
// pointers returned are for adjusting an item afterwards and must not be deleted. The object holds
// only a reference, so it must not outlive its band.
class Banda {
public:
    explicit Banda(ReportBand &band) : band_(band) {}

    // Only a bold label is given a font here; any other keeps the one a ReportLabel has by itself.
    // The name is read as Latin-1, while the text arrives already converted, usually by T().
    ReportLabel *Rotulo(const char *nome, const QString &texto, qreal left, qreal top, qreal width,
                        bool negrito = false)
    {
        auto item = std::make_unique<ReportLabel>(QString::fromLatin1(nome), texto);
        Posiciona(*item, left, top, width);
        if (negrito)
            item->font = Negrito();
        return band_.Add(std::move(item));
    }
    // Every value of the request is printed whole: a long one wraps, and the band grows.
    ReportDataText *Dado(const char *nome, const char *campo, qreal left, qreal top, qreal width)
    {
        auto item =
            std::make_unique<ReportDataText>(QString::fromLatin1(nome), QString::fromLatin1(campo));
        Posiciona(*item, left, top, width);
        item->wordWrap = true;
        item->stretch = true;
        return band_.Add(std::move(item));
    }
    // Sets the geometry itself instead of calling Posiciona, which would force the height of one
    // text line.
    ReportShape *Caixa(const char *nome, qreal left, qreal top, qreal width, qreal height)
    {
        auto item =
            std::make_unique<ReportShape>(QString::fromLatin1(nome), ReportShape::Shape::Rectangle);
        item->left = left;
        item->top = top;
        item->width = width;
        item->height = height;
        return band_.Add(std::move(item));
    }
    ReportSystemData *Sistema(const char *nome, ReportSystemData::Data dado, qreal left, qreal top,
                              qreal width)
    {
        auto item = std::make_unique<ReportSystemData>(QString::fromLatin1(nome), dado);
        Posiciona(*item, left, top, width);
        return band_.Add(std::move(item));
    }
    // For items that need more settings than the helpers above offer, such as the logo, the rules
    // and the line counter. The caller sets the position before handing the item over.
    template <typename T> T *Adiciona(std::unique_ptr<T> item)
    {
        return band_.Add(std::move(item));
    }

private:
    static void Posiciona(ReportItem &item, qreal left, qreal top, qreal width)
    {
        item.left = left;
        item.top = top;
        item.width = width;
        item.height = Linha;
    }
    // Repeats the Arial 8 that CriaRelatorioProposta gives the report. A change of the report's
    // font has to be made here too, or bold captions will differ from their values.
    static QFont Negrito()
    {
        QFont fonte(QStringLiteral("Arial"), 8);
        fonte.setBold(true);
        return fonte;
    }

    ReportBand &band_;
};

// Columns of a detail line: left edge and width.
struct Coluna {
    qreal left;
    qreal width;
};
// The heading and the detail item of a column both take their position from these constants, so
// they stay aligned when one is changed. Columns must not overlap: each starts 2 to 4 units after
// the previous one ends, as with ColProduto, which ends at 28 + 240 = 268 before ColQtde at 270.
// The last one ends at 678 + 66 = 744, within the 746 of the supplier box.
constexpr Coluna ColSeq{0, 26};
constexpr Coluna ColProduto{28, 240};
constexpr Coluna ColQtde{270, 56};
constexpr Coluna ColUnd{330, 34};
constexpr Coluna ColUnitario{368, 62};
constexpr Coluna ColImposto{434, 52};
constexpr Coluna ColTotal{490, 62};
constexpr Coluna ColMarca{556, 56};
constexpr Coluna ColPrazo{616, 60}; // wide enough for its heading "ENTREGA"
constexpr Coluna ColCodigo{678, 66};

// Captions hold accented letters, so their literals are read as UTF-8; fromLatin1, used for item
// and column names, would garble "Endereço".
QString T(const char *texto)
{
    return QString::fromUtf8(texto);
}

// Fills the band from top to bottom at fixed positions: company block, process number,
// introductory text, supplier box and column headings. The lowest item is the rule at 316, inside
// the height of 330. Moving a block means checking the start of the one below it.
void CabecalhoGrupo(Report &relatorio, ReportGroup &grupo, LayoutProposta layout)
{
    ReportBand &band = grupo.header();
    band.height = 330;
    Banda b(band);
    const qreal x = 150; // the company block stands right of the logo
    // Only an empty frame for the logo is placed here; the picture itself has to be set later on
    // the item of this name. Without a logo the company block still starts at x, so both layouts
    // share the same positions.
    if (layout == LayoutProposta::Impresso) {
        auto logo = std::make_unique<ReportImage>(QStringLiteral("imgLogotipo"));
        logo->left = 0;
        logo->top = 0;
        logo->width = 140;
        logo->height = 90;
        logo->stretch = true;
        b.Adiciona(std::move(logo));
    }
    b.Dado("txtRazaoSocialEmpresa", "RAZAO_SOCIAL_EMPRESA", x, 0, 590)->font =
        QFont(QStringLiteral("Arial"), 11, QFont::Bold);
    // A caption and its value on one line of a block.
    struct Campo {
        const char *rotulo;
        const char *legenda;
        const char *dado;
        const char *campo;
        qreal left;
        int linha;
        qreal largura;
    };
    // Places each caption with its value 2 units to its right. The row number counts from 0:
    // "Fone:" in the supplier block is on row 4, so y = 164 + 4 * 16 = 228, and its value starts
    // at 4 + 94 + 2 = 100. The parameter is generic because the two arrays have different lengths.
    const auto linhas = [&b](const auto &campos, qreal topo, qreal larguraRotulo) {
        for (const Campo &c : campos) {
            const qreal y = topo + c.linha * Linha;
            b.Rotulo(c.rotulo, T(c.legenda), c.left, y, larguraRotulo, true);
            b.Dado(c.dado, c.campo, c.left + larguraRotulo + 2, y, c.largura);
        }
    };
    // The last row starts at 20 + 4 * 16 = 84 and ends at 100, just above the process number at
    // 104. Another row would run into it.
    const Campo empresa[] = {
        {"lblEnderecoEmpresa", "Endereço:", "txtEnderecoEmpresa", "ENDERECO_EMPRESA", x, 0, 500},
        {"lblMunicipioEmpresa", "Município:", "txtMunicipioEmpresa", "MUNICIPIO_EMPRESA", x, 1,
         500},
        {"lblFoneFaxEmpresa", "Fone/Fax:", "txtFoneFaxEmpresa", "FONE_FAX_EMPRESA", x, 2, 500},
        {"lblCnpjIeEmpresa", "CNPJ / I.E:", "txtCnpjIeEmpresa", "CNPJ_IE_EMPRESA", x, 3, 500},
        {"lblEmailComprador", "e-mail:", "txtEmailComprador", "E_MAIL_COMPRADOR", x, 4, 500},
    };
    linhas(empresa, 20, 70);
    b.Rotulo("lblProcessoCompra", T("Processo Compra:"), 0, 104, 110, true);
    b.Dado("txtNumeroProcesso", "NUMERO_PROCESSO", 112, 104, 200);
    b.Rotulo("lblSolicitamos",
             T("Solicitamos proposta para fornecimento de materiais abaixo relacionados."), 0, 124,
             600);
    b.Rotulo("lblDevolver", T("Obs: Devolver sua proposta neste mesmo impresso."), 0, 140, 600);

    // The supplier block, in two columns.
    b.Caixa("shpFornecedor", 0, 160, 746, 100);
    // Fields sharing a row number stand side by side, at 4 and at 380. The last row, 5, ends at
    // 164 + 5 * 16 + 16 = 260, exactly the bottom of the box drawn from 160 with height 100, so a
    // new row needs a taller box and lower headings.
    const Campo fornecedor[] = {
        {"lblFornecedor", "Fornecedor:", "txtNomeFornecedor", "NOME_FORNECEDOR", 4, 0, 640},
        {"lblEnderecoFornecedor", "Endereço:", "txtEnderecoFornecedor", "ENDERECO", 4, 1, 640},
        {"lblCnpjFornecedor", "CNPJ:", "txtCgc", "CGC", 4, 2, 250},
        {"lblInscricaoEstadual", "Inscr. Estadual:", "txtInscricaoEstadual", "INSCRICAO_ESTADUAL",
         380, 2, 250},
        {"lblCidade", "Cidade:", "txtCidade", "CIDADE", 4, 3, 250},
        {"lblVendedor", "Vendedor(a):", "txtNomeVendedor", "NOME_VENDEDOR", 380, 3, 250},
        {"lblFone", "Fone:", "txtFone", "FONE", 4, 4, 250},
        {"lblFax", "Fax:", "txtFax", "FAX", 380, 4, 250},
        {"lblDataEntrega", "Data Entrega:", "txtDataEntrega", "DATA_ENTREGA", 4, 5, 250},
    };
    linhas(fornecedor, 164, 94);
    // The block helper returns no pointers, so the date is looked up by name to give it a format.
    // If the name in the table changes without this one, the lookup finds nothing and the format
    // is silently left out.
    if (auto *entrega = dynamic_cast<ReportDataText *>(band.Find(QStringLiteral("txtDataEntrega"))))
        entrega->displayFormat = QStringLiteral("dd/mm/yyyy");

    // Column headings.
    const qreal h = 280;
    if (layout == LayoutProposta::Impresso) {
        struct Titulo {
            const char *nome;
            const char *linha1;
            const char *linha2;
            Coluna coluna;
        };
        const Titulo titulos[] = {
            {"lblSeq", "SEQ", nullptr, ColSeq},
            {"lblProduto", "PRODUTO", nullptr, ColProduto},
            {"lblQtde", "QTDE", nullptr, ColQtde},
            {"lblUnd", "UND", nullptr, ColUnd},
            {"lblValorUnitario", "VALOR", "UNITÁRIO", ColUnitario},
            {"lblImposto", "IMPOSTO", nullptr, ColImposto},
            {"lblValorTotal", "VALOR", "TOTAL", ColTotal},
            {"lblMarca", "MARCA", nullptr, ColMarca},
            {"lblPrazoEntrega", "PRAZO", "ENTREGA", ColPrazo},
            {"lblCodigoInterno", "CÓDIGO", "INTERNO", ColCodigo},
        };
        // A heading with a second line becomes two labels, the second named with a "2" at the end,
        // as in "lblPrazoEntrega2". The byte array has to stay in a variable while its constData()
        // pointer is in use.
        for (const Titulo &t : titulos) {
            const QString nome = QString::fromLatin1(t.nome);
            b.Rotulo(t.nome, T(t.linha1), t.coluna.left, h, t.coluna.width, true);
            if (t.linha2) {
                const QByteArray segundo = (nome + QStringLiteral("2")).toLatin1();
                b.Rotulo(segundo.constData(), T(t.linha2), t.coluna.left, h + Linha, t.coluna.width,
                         true);
            }
        }
    } else {
        struct Titulo {
            const char *nome;
            const char *texto;
            Coluna coluna;
        };
        const Titulo titulos[] = {
            {"lblProduto", "PRODUTO", ColProduto},
            {"lblQtde", "QTDE", ColQtde},
            {"lblUnd", "UND", ColUnd},
            {"lblValorUnitario", "UNITÁRIO", ColUnitario},
            {"lblImposto", "IMPOSTO", ColImposto},
            {"lblValorTotal", "TOTAL", ColTotal},
            {"lblMarca", "MARCA", ColMarca},
            {"lblPrazoEntrega", "ENTREGA", ColPrazo},
            {"lblCodigoInterno", "INTERNO", ColCodigo},
        };
        // One-line headings go on the lower of the two lines, at 280 + 16 = 296, so they sit
        // directly above the rule that both layouts share.
        for (const Titulo &t : titulos)
            b.Rotulo(t.nome, T(t.texto), t.coluna.left, h + Linha, t.coluna.width, true);
    }
    auto linha = std::make_unique<ReportShape>(QStringLiteral("linTitulos"),
                                               ReportShape::Shape::HorizontalLine);
    // Below both heading lines with a gap of 4: 280 + 32 + 4 = 316.
    linha->top = h + 2 * Linha + 4;
    linha->width = relatorio.page.ContentWidth();
    linha->height = 1;
    b.Adiciona(std::move(linha));
}

// Builds the line of one material. The report's pipeline must be set before this call, because the
// handler below keeps a copy of the pointer and would not notice a later change. The height given
// here is only a starting value; the handler sets it for each row.
void Detalhe(Report &relatorio, ReportGroup &grupo)
{
    ReportBand *band =
        relatorio.AddBand(BandKind::Detail, QStringLiteral("Detail"),
                          InchesToUnits(DetalheSemObservacao) + InchesToUnits(MemoObservacao));
    Banda b(*band);
    auto seq = std::make_unique<ReportCalc>(QStringLiteral("calcSeq"), ReportCalc::Function::Count);
    // The count restarts with the group, so each supplier's materials are numbered from 1.
    seq->resetGroup = &grupo;
    seq->left = ColSeq.left;
    seq->top = 2;
    seq->width = ColSeq.width;
    seq->height = Linha;
    seq->alignment = Qt::AlignRight;
    b.Adiciona(std::move(seq));
    b.Dado("txtNomeProduto", "NOME_PRODUTO", ColProduto.left, 2, ColProduto.width);
    ReportDataText *qtde =
        b.Dado("txtQuantidadeCompra", "QUANTIDADE_COMPRA", ColQtde.left, 2, ColQtde.width);
    qtde->alignment = Qt::AlignRight;
    qtde->displayFormat = QStringLiteral("#,##0.####");
    b.Dado("txtUnidadeCompra", "UNIDADE_COMPRA", ColUnd.left, 2, ColUnd.width);
    // Empty boxes for the supplier to fill in, as the header asks for the proposal to be returned
    // on the same form. No column is bound to them. The explicit std::pair gives every element the
    // same type, although the names differ in length.
    for (const auto &[nome, coluna] :
         {std::pair{"shpValorUnitario", ColUnitario}, std::pair{"shpImposto", ColImposto},
          std::pair{"shpValorTotal", ColTotal}, std::pair{"shpMarca", ColMarca},
          std::pair{"shpPrazoEntrega", ColPrazo}})
        b.Caixa(nome, coluna.left, 1, coluna.width, Linha + 2);
    b.Dado("txtCodigoMaterial", "CODIGO_MATERIAL", ColCodigo.left, 2, ColCodigo.width)->alignment =
        Qt::AlignRight;
    ReportLabel *rotulo =
        b.Rotulo("lblObservacao", T("Observação:"), ColProduto.left, TopoObservacao, 80, true);
    ReportDataText *memo = b.Dado("memObservacao", "OBSERVACAO", ColProduto.left + 82,
                                  TopoObservacao, 746 - ColProduto.left - 82);

    ReportPipeline *linhas = relatorio.pipeline;
    // Runs before each detail row. An observation that is empty or only spaces hides caption and
    // text and leaves the short band; otherwise the band is 22 units plus the text height.
    // Visibility and heights are set in both cases because the same items serve every row, and a
    // value left from the previous row would carry over. The memo can stretch, so its height is
    // put back to the designed one first. A null pipeline counts as no observation. The captured
    // items belong to the band and live as long as it does.
    band->beforePrint = [rotulo, memo, linhas](ReportBand &banda, bool &) {
        const bool temObservacao =
            linhas && !linhas->Value(QStringLiteral("OBSERVACAO")).AsString().trimmed().isEmpty();
        rotulo->visible = temObservacao;
        memo->visible = temObservacao;
        memo->height = InchesToUnits(MemoObservacao);
        banda.height = temObservacao ? TopoObservacao + InchesToUnits(MemoObservacao)
                                     : InchesToUnits(DetalheSemObservacao);
    };
}

// Closes each supplier's request with the total box, the delivery place, the process description
// and the supply conditions. The conditions are captions only, with blank space after them to be
// written on. The lowest row ends at 104 + 4 * 16 + 16 = 184, inside the height of 200.
void RodapeGrupo(ReportGroup &grupo)
{
    ReportBand &band = grupo.footer();
    band.height = 200;
    Banda b(band);
    // The caption ends at 556 - 90 + 86 = 552, right-aligned 4 units before the total box, and
    // moves along with ColMarca.
    b.Rotulo("lblValorTotalGeral", T("Valor Total:"), ColMarca.left - 90, 4, 86, true)->alignment =
        Qt::AlignRight;
    b.Caixa("shpValorTotalGeral", ColMarca.left, 2, ColMarca.width + ColPrazo.width, Linha + 2);
    b.Rotulo("lblLocalEntrega", T("Local de Entrega:"), 0, 28, 110, true);
    b.Dado("txtDescricaoLocal", "DESCRICAO_LOCAL", 112, 28, 630);
    b.Dado("txtEnderecoEntrega", "ENDERECO_ENTREGA", 112, 28 + Linha, 630);
    b.Dado("txtInscricaoEntrega", "INSCRICAO_ENTREGA", 112, 28 + 2 * Linha, 630);
    b.Rotulo("lblObs", T("OBS:"), 0, 80, 110, true);
    b.Dado("txtDescricaoProcesso", "DESCRICAO_PROCESSO", 112, 80, 630);
    b.Rotulo("lblCondicoes", T("Condições de Fornecimentos:"), 0, 104, 300, true);
    b.Rotulo("lblPagamento", T("Pagamento:"), 0, 104 + Linha, 110);
    b.Rotulo("lblFretePorConta",
             T("Frete por Conta:      (  ) Emitente    (  ) Destinatário    (  ) A Retirar"), 0,
             104 + 2 * Linha, 600);
    b.Rotulo("lblEntregaLocal", T("Entrega Local:"), 0, 104 + 3 * Linha, 110);
    b.Rotulo("lblPrazoEntregaRodape", T("Prazo Entrega:"), 0, 104 + 4 * Linha, 110);
    b.Rotulo("lblFrete", T("Frete:"), 380, 104 + Linha, 110);
    b.Rotulo("lblLocalEntrega2", T("Local de Entrega:"), 380, 104 + 3 * Linha, 110);
    b.Rotulo("lblLocalEntrega3", T("Local de Entrega:"), 380, 104 + 4 * Linha, 110);
}

// Needs the report's page to be set already, since the rule takes its width from it.
void RodapePagina(Report &relatorio)
{
    ReportBand *band = relatorio.AddBand(BandKind::PageFooter, QStringLiteral("Footer"), 24);
    Banda b(*band);
    auto linha = std::make_unique<ReportShape>(QStringLiteral("linRodape"),
                                               ReportShape::Shape::HorizontalLine);
    linha->width = relatorio.page.ContentWidth();
    linha->height = 1;
    b.Adiciona(std::move(linha));
    b.Rotulo("lblSistema", T("ORBEQ - Sistemas Corporativos"), 0, 4, 250);
    b.Rotulo("lblEmissao", T("Emissão:"), 280, 4, 60);
    b.Sistema("sysEmissao", ReportSystemData::Data::DateTime, 342, 4, 140)->displayFormat =
        QStringLiteral("dd/mm/yyyy h:nn");
    // Page number and page count are two items that read as one phrase, such as "Página 1 de 3".
    // The first is right-aligned and ends at 670, so it meets the second at 672 however many
    // digits it has.
    ReportSystemData *pagina =
        b.Sistema("sysPagina", ReportSystemData::Data::PageNumber, 600, 4, 70);
    pagina->text = T("Página ");
    pagina->alignment = Qt::AlignRight;
    b.Sistema("sysTotalPaginas", ReportSystemData::Data::PageCount, 672, 4, 72)->text = T(" de ");
}

} // namespace

// The pipeline is kept as a plain pointer and read while printing, so it has to stay alive as long
// as the report is used. The group is created before the bands because the header and footer
// belong to it and the line counter resets on it.
std::unique_ptr<Report> CriaRelatorioProposta(LayoutProposta layout, ReportPipeline *linhas)
{
    auto relatorio = std::make_unique<Report>();
    relatorio->setObjectName(layout == LayoutProposta::Impresso ? QStringLiteral("ppReport1")
                                                                : QStringLiteral("ppReportMail"));
    relatorio->page = PageSetup::A4(PageOrientation::Portrait, 6.35);
    // Must come before Detalhe, which copies this pointer into its handler.
    relatorio->pipeline = linhas;
    relatorio->font = QFont(QStringLiteral("Arial"), 8);
    relatorio->title = QStringLiteral("Proposta de Compra");
    ReportGroup *grupo =
        relatorio->AddGroup(QStringLiteral("Fornecedor"), QStringLiteral("CODIGO_FORNECEDOR"));
    // Each supplier's request starts on a fresh page, so it can be handed out separately.
    grupo->startNewPage = true;
    CabecalhoGrupo(*relatorio, *grupo, layout);
    Detalhe(*relatorio, *grupo);
    RodapeGrupo(*grupo);
    RodapePagina(*relatorio);
    return relatorio;
}
