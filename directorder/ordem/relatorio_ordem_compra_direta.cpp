#include "directorder/ordem/relatorio_ordem_compra_direta.h"

#include "directorder/ordem/regras_ordem.h"
#include "directorder/ordem/sql_relatorio_ordem_compra.h"
#include "directorder/routines/u_orbeq7.h"
#include "directorder/shell/tglobal_library.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/dataset_pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_band.h"
#include "platform/report/report_items.h"

#include <QImage>

using namespace vex::platform;

namespace {

const QString Valor = QStringLiteral("#,0.00;-#,0.00");

Query *NovaQuery(QObject *dono, const char *nome, const char *sql)
{
    auto *query = new Query(dono);
    query->setObjectName(QString::fromLatin1(nome));
    query->SetDatabaseName(QString::fromLatin1(NomeConexaoXE));
    query->SQL.SetText(QString::fromUtf8(sql));
    return query;
}

ReportLabel *Rotulo(ReportBand *band, const char *nome, const QString &texto, qreal left, qreal top,
                    qreal width = 90)
{
    auto *item = band->Add(std::make_unique<ReportLabel>(QString::fromLatin1(nome), texto));
    item->left = left;
    item->top = top;
    item->width = width;
    return item;
}

ReportDataText *Dado(ReportBand *band, const char *campo, qreal left, qreal top, qreal width,
                     const QString &formato = QString(), ReportPipeline *pipeline = nullptr)
{
    auto *item = band->Add(std::make_unique<ReportDataText>(QString::fromLatin1(campo), QString::fromLatin1(campo)));
    item->left = left;
    item->top = top;
    item->width = width;
    item->displayFormat = formato;
    item->pipeline = pipeline;
    return item;
}

ReportDataText *Memo(ReportBand *band, const char *campo, qreal left, qreal top, qreal width,
                     ReportPipeline *pipeline = nullptr)
{
    auto *item = Dado(band, campo, left, top, width, QString(), pipeline);
    item->wordWrap = true;
    item->stretch = true;
    return item;
}

void Linha(ReportBand *band, const char *nome, qreal left, qreal top, qreal width)
{
    auto *linha = band->Add(std::make_unique<ReportShape>(QString::fromLatin1(nome), ReportShape::Shape::HorizontalLine));
    linha->left = left;
    linha->top = top;
    linha->width = width;
    linha->height = 1;
}

std::unique_ptr<Report> NovoRelatorio(ReportPipeline *pipeline)
{
    auto relatorio = std::make_unique<Report>();
    relatorio->pipeline = pipeline;
    return relatorio;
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
        auto query = NovaQueryXE(QStringLiteral("SELECT LOGOTIPO FROM ORBEQ_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"));
        query->ParamByName(QStringLiteral("EMPRESA")).SetValue(empresa);
        query->Open();
        if (!query->IsEmpty() && !query->FieldByName(QStringLiteral("LOGOTIPO"))->IsNull())
            imagem.loadFromData(query->FieldByName(QStringLiteral("LOGOTIPO"))->AsBlob());
    } catch (...) {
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
        produzidas_.clear();
        // Request lines are not printed for the country whose code is 5860.
        solicitacoes_->visible = ValorConfig(QStringLiteral("codigo_pais_empresa")).AsString() != QLatin1String("5860");
    };
    CriaCabecalho();
    CriaItens();
    CriaRodape();
}

RelatorioOrdemCompraDireta::~RelatorioOrdemCompraDireta()
{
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
    ReportGroup *ordem = ppReport1->AddGroup(QStringLiteral("grupoOrdem"), QStringLiteral("ORDEM_COMPRA"));
    ordem->startNewPage = true;
    ReportBand *cab = &ordem->header();
    cab->height = 250;
    logo_ = cab->Add(std::make_unique<ReportImage>(QStringLiteral("imgLogotipo")));
    logo_->width = 150;
    logo_->height = 60;
    logo_->stretch = true;
    Dado(cab, "EMPRESA", 160, 0, 360);
    Rotulo(cab, "lblFaturar", QStringLiteral("Faturar para:"), 160, 18);
    Rotulo(cab, "lblEmpEndereco", QStringLiteral("Endereço:"), 160, 34, 60);
    Dado(cab, "EMP_ENDERECO", 220, 34, 300);
    Rotulo(cab, "lblEmpMunicipio", QStringLiteral("Município:"), 160, 50, 60);
    Dado(cab, "EMP_MUNICIPIO", 220, 50, 300);
    Rotulo(cab, "lblEmpFone", QStringLiteral("Fone/Fax:"), 160, 66, 60);
    Dado(cab, "EMP_FONE_FAX", 220, 66, 300);
    Rotulo(cab, "lblEmpCnpj", QStringLiteral("CNPJ / I.E."), 160, 82, 60);
    Dado(cab, "EMP_CNPJ", 220, 82, 130);
    Rotulo(cab, "lblBarra", QStringLiteral("/"), 352, 82, 10);
    Dado(cab, "EMP_IE", 364, 82, 130, QStringLiteral("000.000.000.000;0;"));
    Rotulo(cab, "lblOrdem", QStringLiteral("Ordem de Compra Nº"), 500, 0, 150);
    Dado(cab, "ORDEM_COMPRA", 650, 0, 96);
    Rotulo(cab, "lblEmissao", QStringLiteral("Emissão:"), 500, 18, 60);
    Dado(cab, "DATA_EMISSAO", 650, 18, 96, QStringLiteral("dd/mm/yyyy"));

    Rotulo(cab, "lblFornecedor", QStringLiteral("Fornecedor:"), 0, 104, 70);
    Dado(cab, "FORNECEDOR", 72, 104, 440);
    Rotulo(cab, "lblForEndereco", QStringLiteral("Endereço:"), 0, 120, 70);
    Dado(cab, "FOR_ENDERECO", 72, 120, 300);
    Rotulo(cab, "lblForCgc", QStringLiteral("CNPJ:"), 380, 120, 40);
    Dado(cab, "FOR_CGC", 420, 120, 140);
    Rotulo(cab, "lblForIe", QStringLiteral("I.E.:"), 570, 120, 30);
    Dado(cab, "FOR_INSCRICAO_ESTADUAL", 600, 120, 146, QStringLiteral("000.000.000.000;0;"));
    Rotulo(cab, "lblForCidade", QStringLiteral("Cidade:"), 0, 136, 70);
    Dado(cab, "FOR_CIDADE", 72, 136, 200);
    Rotulo(cab, "lblForCep", QStringLiteral("Cep:"), 380, 136, 40);
    Dado(cab, "FOR_CEP", 420, 136, 100);
    Rotulo(cab, "lblVendedor", QStringLiteral("Vendedor(a):"), 0, 152, 70);
    Dado(cab, "NOME_VENDEDOR", 72, 152, 300);
    Rotulo(cab, "lblForFone", QStringLiteral("Fone:"), 380, 152, 40);
    Dado(cab, "FOR_FONE", 420, 152, 120);
    Rotulo(cab, "lblForFax", QStringLiteral("Fax:"), 570, 152, 30);
    Dado(cab, "FOR_FAX", 600, 152, 146);
    Rotulo(cab, "lblForEmail", QStringLiteral("E-Mail:"), 0, 168, 70);
    Dado(cab, "E_MAIL_FORNECEDOR", 72, 168, 440);

    Rotulo(cab, "lblMoeda", QStringLiteral("Moeda:"), 0, 190, 70);
    Dado(cab, "DESCRICAO_MOEDA", 72, 190, 200);
    Rotulo(cab, "lblPrazo", QStringLiteral("Prazo de Entrega:"), 380, 190, 100);
    Dado(cab, "PREVISAO", 480, 190, 120);
    Rotulo(cab, "lblCondicao", QStringLiteral("Condições de Pagamento:"), 0, 210, 140);
    Memo(cab, "CONDICAO_PAGAMENTO", 140, 210, 606);
    cab->beforePrint = [this](ReportBand &, bool &) { AntesDoCabecalho(); };
    // The order's header was produced.
    cab->afterPrint = [this](ReportBand &) {
        produzidas_.emplace_back(Q_Relatorio->FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->Value(),
                                 Q_Relatorio->FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->Value());
    };

    auto parcelas = NovoRelatorio(pipelinePagamento_);
    parcelas->printIfEmpty = false;
    ReportBand *tituloParcelas = parcelas->AddBand(BandKind::Title, QStringLiteral("tituloParcelas"), 18);
    tituloVencimento_ = Rotulo(tituloParcelas, "lblVencimento", QStringLiteral("Data Vencimento"), 0, 0, 110);
    tituloValor_ = Rotulo(tituloParcelas, "lblValorParcela", QStringLiteral("Valor Parcela"), 120, 0, 100);
    ReportBand *parcela = parcelas->AddBand(BandKind::Detail, QStringLiteral("detalheParcela"), 16);
    vencimento_ = Dado(parcela, "DATA_VENCIMENTO", 0, 0, 110);
    Dado(parcela, "VALOR_PARCELA", 120, 0, 100, Valor)->alignment = Qt::AlignRight;
    cab->AddSubReport(std::move(parcelas));

    ReportGroup *entrega = ppReport1->AddGroup(QStringLiteral("grupoEntrega"), QStringLiteral("ORDEM_COMPRA"));
    ReportBand *reg = &entrega->header();
    reg->height = 176;
    Rotulo(reg, "lblProcesso", QStringLiteral("Processo de Compra:"), 0, 6, 120);
    Dado(reg, "PROCESSO", 120, 6, 200);
    Rotulo(reg, "lblLocal", QStringLiteral("Local Entrega:"), 0, 22, 120);
    Dado(reg, "DESCRICAO_LOCAL", 120, 22, 300);
    Rotulo(reg, "lblEnderecoEntrega", QStringLiteral("Endereço Entrega:"), 0, 38, 120);
    Dado(reg, "ENDERECO_ENTREGA", 120, 38, 300);
    Rotulo(reg, "lblBairroEntrega", QStringLiteral("Bairro Entrega:"), 0, 54, 120);
    Dado(reg, "BAIRRO_ENTREGA", 120, 54, 200);
    Rotulo(reg, "lblEstadoEntrega", QStringLiteral("Estado Entrega:"), 0, 70, 120);
    Dado(reg, "UF_ENTREGA", 120, 70, 40);
    Rotulo(reg, "lblMunicipioEntrega", QStringLiteral("Município Entrega:"), 0, 86, 120);
    Dado(reg, "CIDADE_ENTREGA", 120, 86, 200);
    Rotulo(reg, "lblCepEntrega", QStringLiteral("Cep Entrega:"), 0, 102, 120);
    Dado(reg, "CEP_ENTREGA", 120, 102, 100);
    Rotulo(reg, "lblFrete", QStringLiteral("Frete:"), 0, 118, 120);
    Dado(reg, "TIPO_FRETE", 120, 118, 100);
    Rotulo(reg, "lblTransportadora", QStringLiteral("Transportadora:"), 0, 134, 120);
    Dado(reg, "RAZAO_SOCIAL_TRANSPORTADORAB", 120, 134, 600);
    const struct {
        const char *nome;
        const char *titulo;
        qreal left;
        qreal width;
    } titulos[] = {{"lblSeq", "SEQ.", 0, 30},          {"lblQtde", "QTDE", 32, 60},
                   {"lblUnd", "UND", 94, 34},          {"lblCodigo", "COD. INTERNO", 130, 70},
                   {"lblProduto", "PRODUTO", 202, 230}, {"lblMarca", "MARCA", 434, 70},
                   {"lblUnitario", "VALOR UNITÁRIO", 506, 80}, {"lblIpi", "IPI", 588, 40},
                   {"lblSt", "ST", 630, 50},           {"lblTotal", "TOTAL", 682, 64}};
    for (const auto &t : titulos)
        Rotulo(reg, t.nome, QString::fromUtf8(t.titulo), t.left, 156, t.width);
}

void RelatorioOrdemCompraDireta::CriaItens()
{
    ReportBand *item = ppReport1->AddBand(BandKind::Detail, QStringLiteral("detalheItem"), 18);
    auto *seq = item->Add(std::make_unique<ReportCalc>(QStringLiteral("SEQ"), ReportCalc::Function::Count));
    seq->resetGroup = ppReport1->groups().front().get();
    seq->width = 30;
    Dado(item, "QUANTIDADE", 32, 0, 60, Valor)->alignment = Qt::AlignRight;
    Dado(item, "UNIDADE_MEDIDA", 94, 0, 34);
    Dado(item, "CODIGO_MATERIAL", 130, 0, 70);
    Memo(item, "MATERIAL", 202, 0, 230);
    Dado(item, "MARCA", 434, 0, 70);
    Dado(item, "VALOR_UNITARIO", 506, 0, 80, QStringLiteral("#,0.0000;-#,0.0000"))->alignment = Qt::AlignRight;
    Dado(item, "PERCENTUAL_IPI", 588, 0, 40, Valor)->alignment = Qt::AlignRight;
    Dado(item, "VALOR_ICMS_ST", 630, 0, 50, Valor)->alignment = Qt::AlignRight;
    Dado(item, "VALOR", 682, 0, 64, Valor)->alignment = Qt::AlignRight;
    // The requests of the item, read for each line.
    item->beforePrint = [this](ReportBand &, bool &) {
        Q_Solicitacao->Close();
        Q_Solicitacao->ParamByName(QStringLiteral("ano_ordem_compra"))
            .SetValue(Q_Relatorio->FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->Value());
        Q_Solicitacao->ParamByName(QStringLiteral("numero_ordem_compra"))
            .SetValue(Q_Relatorio->FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->Value());
        Q_Solicitacao->ParamByName(QStringLiteral("material"))
            .SetValue(Q_Relatorio->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
        Q_Solicitacao->Open();
    };

    auto pedidos = NovoRelatorio(pipelineSolicitacao_);
    pedidos->printIfEmpty = false;
    ReportGroup *porPedido = pedidos->AddGroup(QStringLiteral("grupoSolicitacao"), QStringLiteral("SOLICITACAO"));
    ReportBand *pedido = pedidos->AddBand(BandKind::Detail, QStringLiteral("detalheSolicitacao"), 34);
    Rotulo(pedido, "lblSolicitacao", QStringLiteral("Solicitação:"), 40, 0, 70);
    Dado(pedido, "SOLICITACAO", 110, 0, 90);
    Rotulo(pedido, "lblQuantidade", QStringLiteral("Quantidade:"), 210, 0, 70);
    Dado(pedido, "QUANTIDADE", 280, 0, 70, Valor);
    Rotulo(pedido, "lblObjeto", QStringLiteral("Obj. Custo:"), 360, 0, 70);
    Dado(pedido, "OBJETO", 430, 0, 316);
    ReportLabel *conta = Rotulo(pedido, "lblEmpenho", QStringLiteral("Empenho:"), 40, 16, 90);
    Dado(pedido, "EMPENHO", 130, 16, 300);
    Rotulo(pedido, "lblSolicitante", QStringLiteral("Solicitante:"), 440, 16, 70);
    Dado(pedido, "NOME_SOLICITANTE", 510, 16, 236);
    pedido->beforePrint = [conta](ReportBand &, bool &) {
        conta->caption = ValorConfig(QStringLiteral("plano_contas_unificado")).AsString() == QLatin1String("1")
                             ? QStringLiteral("Conta Contábil:")
                             : QStringLiteral("Empenho:");
    };
    ReportBand *obsPedido = &porPedido->footer();
    obsPedido->height = 18;
    Rotulo(obsPedido, "lblObsSolicitacao", QStringLiteral("Observação:"), 40, 0, 70);
    Memo(obsPedido, "OBSERVACAO", 110, 0, 636);
    obsPedido->printWhen = [this] { return !Q_Solicitacao->FieldByName(QStringLiteral("OBSERVACAO"))->IsNull(); };
    solicitacoes_ = item->AddSubReport(std::move(pedidos));
}

void RelatorioOrdemCompraDireta::CriaRodape()
{
    const auto &grupos = ppReport1->groups();
    ReportBand *totais = &grupos.back()->footer();
    totais->height = 70;
    Linha(totais, "linhaTotais", 0, 2, 746);
    const struct {
        const char *rotulo;
        const char *texto;
        const char *campo;
        qreal left;
        qreal top;
    } valores[] = {{"lblSubTotal", "Sub Total:", "TOTAL_ITEM", 0, 8},      {"lblTotFrete", "Frete:", "FRETE", 250, 8},
                   {"lblTotIpi", "IPI:", "TOTAL_IPI", 500, 8},          {"lblTotSt", "ST:", "TOTAL_ST", 0, 26},
                   {"lblDescontos", "Descontos:", "VALOR_DESCONTO", 250, 26},
                   {"lblAcrescimos", "Acréscimos:", "VALOR_ACRESCIMO", 500, 26}};
    for (const auto &v : valores) {
        Rotulo(totais, v.rotulo, QString::fromUtf8(v.texto), v.left, v.top, 70);
        Dado(totais, v.campo, v.left + 70, v.top, 100, Valor)->alignment = Qt::AlignRight;
    }
    rotuloTotal_ = Rotulo(totais, "lblTotalOrdem", QStringLiteral("Total:"), 500, 44, 70);
    Dado(totais, "VALOR_TOTAL_ORDEM", 570, 44, 100, Valor)->alignment = Qt::AlignRight;
    auto *quantidade = totais->Add(std::make_unique<ReportCalc>(QStringLiteral("TOTAL_QTDE"), ReportCalc::Function::Sum,
                                                                 QStringLiteral("QUANTIDADE")));
    quantidade->resetGroup = grupos.front().get();
    quantidade->left = 32;
    quantidade->top = 44;
    quantidade->width = 60;
    quantidade->displayFormat = Valor;
    auto *unidade = Dado(totais, "UNIDADE_TOTAL", 94, 44, 34);
    unidade->fieldName = QStringLiteral("UNIDADE_MEDIDA");
    totais->beforePrint = [this, quantidade, unidade](ReportBand &, bool &) {
        const bool mostra = !Q_Relatorio->FieldByName(QStringLiteral("TOTAL_QUANTIDADE"))->IsNull();
        quantidade->visible = mostra;
        unidade->visible = mostra;
        const QString moeda = Texto(Q_Relatorio, "DESCRICAO_MOEDA");
        rotuloTotal_->caption = moeda == QLatin1String("DOLAR")     ? QStringLiteral("Total USD:")
                                : moeda == QLatin1String("GUARANI") ? QStringLiteral("Total GS:")
                                                                    : QStringLiteral("Total:");
    };

    // The closing blocks: the conditions of a special limit, or of the company, each with the
    // signature lines; else the approvers and the buyer. The observation follows each.
    ReportBand *rodape = &grupos.front()->footer();
    rodape->height = 40;
    ReportLabel *aprovado = Rotulo(rodape, "lblAprovado", QStringLiteral("Aprovado eletronicamente por:"), 0, 6, 170);
    ReportDataText *aprovadores = Memo(rodape, "USUARIO_APROVACAO", 170, 6, 576);
    ReportLabel *comprador = Rotulo(rodape, "lblComprador", QStringLiteral("Comprador(a):"), 0, 22, 170);
    ReportDataText *fantasia = Dado(rodape, "FANTASIA", 170, 22, 300);
    rodape->beforePrint = [=, this](ReportBand &band, bool &) {
        AntesDoRodape();
        const bool aprovacoes = Q_CondicaoFE->IsEmpty() && Q_CondicaoF->IsEmpty();
        for (ReportItem *item : std::initializer_list<ReportItem *>{aprovado, aprovadores, comprador, fantasia})
            item->visible = aprovacoes;
        band.height = aprovacoes ? 40 : 1;
    };
    auto condicoes = [this, rodape](DatasetPipeline *pipeline, const char *nome) {
        auto bloco = NovoRelatorio(pipeline);
        bloco->printIfEmpty = false;
        ReportBand *titulo = bloco->AddBand(BandKind::Title, QString::fromLatin1(nome) + QStringLiteral("Titulo"), 24);
        Rotulo(titulo, "lblLerCondicoes", QStringLiteral("LER COM ATENÇÃO AS CONDIÇÕES GERAIS DE FORNECIMENTO"), 0, 6, 746)
            ->alignment = Qt::AlignHCenter;
        ReportBand *linha = bloco->AddBand(BandKind::Detail, QString::fromLatin1(nome) + QStringLiteral("Linha"), 16);
        Memo(linha, "DESCRICAO_CONDICAO", 0, 0, 746, pipeline);
        ReportBand *assinaturas = bloco->AddBand(BandKind::Summary, QString::fromLatin1(nome) + QStringLiteral("Assinaturas"), 60);
        Rotulo(assinaturas, "lblDataLinha", QStringLiteral("       /       /           "), 0, 20, 160);
        Rotulo(assinaturas, "lblData", QStringLiteral("Data"), 60, 38, 60);
        Linha(assinaturas, "linhaGerente", 250, 34, 200);
        Rotulo(assinaturas, "lblGerente", QStringLiteral("Gerente"), 320, 38, 80);
        Linha(assinaturas, "linhaAprovacao", 520, 34, 200);
        Rotulo(assinaturas, "lblAprovacao", QStringLiteral("Aprovação"), 590, 38, 80);
        return rodape->AddSubReport(std::move(bloco));
    };
    auto observacao = [this, rodape] {
        auto bloco = NovoRelatorio(pipelineObs_);
        bloco->printIfEmpty = false;
        ReportBand *obs = bloco->AddBand(BandKind::Detail, QStringLiteral("detalheObservacao"), 18);
        Rotulo(obs, "lblObservacao", QStringLiteral("Observação:"), 0, 2, 70);
        Memo(obs, "OBSERVACAO", 70, 2, 676, pipelineObs_);
        return rodape->AddSubReport(std::move(bloco));
    };
    condicoesFE_ = condicoes(pipelineCondicaoFE_, "condicaoFE");
    observacaoFE_ = observacao();
    condicoesF_ = condicoes(pipelineCondicaoF_, "condicaoF");
    observacaoF_ = observacao();
    observacao_ = observacao();
}

void RelatorioOrdemCompraDireta::AntesDoCabecalho()
{
    // Each order shows its own company's logo and instalment columns.
    logo_->picture = LogotipoDaEmpresa(Q_Relatorio->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    DefineColunasParcelas();
    const Variant formato = Q_Relatorio->FieldByName(QStringLiteral("FORMATO_CONDICAO_PAGAMENTO"))->Value();
    Q_PagamentoCompra->Close();
    Q_PagamentoCompra->ParamByName(QStringLiteral("formato_condicao_pagamento"))
        .SetValue(formato.IsNull() ? Variant(0) : Variant(formato.AsString().toInt()));
    Q_PagamentoCompra->ParamByName(QStringLiteral("ano_ordem_compra"))
        .SetValue(Q_Relatorio->FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->Value());
    Q_PagamentoCompra->ParamByName(QStringLiteral("numero_ordem_compra"))
        .SetValue(Q_Relatorio->FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->Value());
    Q_PagamentoCompra->Open();
}

void RelatorioOrdemCompraDireta::DefineColunasParcelas()
{
    const bool porData = Texto(Q_Relatorio, "IMPRIME_PRAZO_PGTO_OC") == QLatin1String("D");
    tituloVencimento_->caption = porData ? QStringLiteral("Data Vencimento") : QStringLiteral("Dias Vencimento");
    vencimento_->fieldName = porData ? QStringLiteral("DATA_VENCIMENTO") : QStringLiteral("DIAS");
    tituloValor_->caption = QStringLiteral("Valor Parcela");
    if (Texto(Q_Relatorio, "FORMATO_CONDICAO_PAGAMENTO") == QLatin1String("1")) {
        tituloVencimento_->caption = QStringLiteral("Forma Pagamento");
        vencimento_->fieldName = QStringLiteral("DATA_VENCIMENTO");
        tituloValor_->caption = QStringLiteral("Valor");
    }
}

void RelatorioOrdemCompraDireta::AntesDoRodape()
{
    const Variant ano = Q_Relatorio->FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->Value();
    const Variant numero = Q_Relatorio->FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->Value();
    const Variant empresa = Q_Relatorio->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    Q_CondicaoFE->Close();
    Q_CondicaoF->Close();
    Q_CondicaoFE->ParamByName(QStringLiteral("ano")).SetValue(ano);
    Q_CondicaoFE->ParamByName(QStringLiteral("numero")).SetValue(numero);
    Q_CondicaoFE->ParamByName(QStringLiteral("empresa")).SetValue(empresa);
    Q_CondicaoFE->Open();
    Q_CondicaoF->ParamByName(QStringLiteral("empresa")).SetValue(empresa);
    Q_CondicaoF->Open();
    QR_Obs->Close();
    QR_Obs->ParamByName(QStringLiteral("ano")).SetValue(ano);
    QR_Obs->ParamByName(QStringLiteral("numero")).SetValue(numero);
    QR_Obs->Open();
    const bool especiais = !Q_CondicaoFE->IsEmpty();
    const bool daEmpresa = !especiais && !Q_CondicaoF->IsEmpty();
    condicoesFE_->visible = especiais;
    observacaoFE_->visible = especiais;
    condicoesF_->visible = daEmpresa;
    observacaoF_->visible = daEmpresa;
    observacao_->visible = !especiais && !daEmpresa;
}

void RelatorioOrdemCompraDireta::Abre(int chave, const Variant &numero, const Variant &ano)
{
    Q_Relatorio->Close();
    Q_Relatorio->ParamByName(QStringLiteral("chave")).SetValue(Variant(chave));
    Q_Relatorio->ParamByName(QStringLiteral("numero")).SetValue(numero);
    Q_Relatorio->ParamByName(QStringLiteral("ano")).SetValue(ano);
    Q_Relatorio->Open();
}

void RelatorioOrdemCompraDireta::InsereOrdem(int chave, const Variant &numero, const Variant &ano)
{
    ConexaoXE().Exec(QStringLiteral("INSERT INTO ORBEQ.CLAUSULA_IN (CHAVE, NUMERO, CARACTER) "
                                    "VALUES (:1, CAST(:2 AS NUMERIC), CAST(CAST(:3 AS NUMERIC) AS VARCHAR2(10)))"),
                     {Variant(chave), numero, ano});
}

void RelatorioOrdemCompraDireta::AtualizarOrdemCompra(const Variant &numero, const Variant &ano, Query *lista)
{
    ConexaoXE().Exec(QString::fromUtf8(SqlAtualizaOrdemEnviada), {ano, numero});
    if (!lista || !lista->Active() || lista->IsEmpty())
        return;
    // That order's row of the list, whichever row is current.
    const Bookmark atual = lista->GetBookmark();
    if (lista->Locate(QStringLiteral("ANO_ORDEM_COMPRA;NUMERO_ORDEM_COMPRA"), std::vector<Variant>{ano, numero})) {
        Field *situacao = lista->FieldByName(QStringLiteral("SITUACAO_COMPRA"));
        // The state is the view's: shown in the list, never written.
        if (situacao->AsString() == QLatin1String("Aprovado"))
            MostraNaLinha(*lista, situacao, Variant(QStringLiteral("Aguardando Recebimento")));
    }
    if (lista->BookmarkValid(atual))
        lista->GotoBookmark(atual);
}
