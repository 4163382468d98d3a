#pragma once
// The direct purchase order document that suppliers receive: per order a new page with the
// buying company, the supplier, the payment condition with its instalments, delivery and freight,
// one line per approved item with the purchase requests it serves, the totals, and either the
// general purchase conditions with signature lines or the approvers and the buyer.
#include "platform/db/variant.h"

#include <QObject>
#include <QString>

#include <utility>
#include <vector>

namespace vex::platform {
class DatasetPipeline;
class Query;
class Report;
class ReportDataText;
class ReportImage;
class ReportLabel;
class SubReport;
} // namespace vex::platform

class RelatorioOrdemCompraDireta : public QObject {
    Q_OBJECT
public:
    explicit RelatorioOrdemCompraDireta(QObject *owner = nullptr);
    ~RelatorioOrdemCompraDireta() override;

    vex::platform::Query *Q_Relatorio;
    vex::platform::Query *Q_PagamentoCompra;
    vex::platform::Query *Q_Solicitacao;
    vex::platform::Query *Q_CondicaoFE;
    vex::platform::Query *Q_CondicaoF;
    vex::platform::Query *QR_Obs;
    vex::platform::Report *ppReport1;

    // Opens the approved items of the orders whose (number, year) pairs stand under IN-list key
    // `chave`; a number or year other than 0 keeps only that one.
    void Abre(int chave, const vex::platform::Variant &numero, const vex::platform::Variant &ano);
    // Puts an order (number, year) under IN-list key `chave`.
    static void InsereOrdem(int chave, const vex::platform::Variant &numero, const vex::platform::Variant &ano);

    // The orders whose header the last run produced, as (number, year), in the order printed.
    const std::vector<std::pair<vex::platform::Variant, vex::platform::Variant>> &OrdensProduzidas() const
    {
        return produzidas_;
    }

    // Marks the order as sent today; the order's row of the list given, when it shows
    // "Aprovado", shows "Aguardando Recebimento" at once (never written). The list's current row
    // stays.
    static void AtualizarOrdemCompra(const vex::platform::Variant &numero, const vex::platform::Variant &ano,
                                     vex::platform::Query *lista = nullptr);

private:
    void CriaCabecalho();
    void CriaItens();
    void CriaRodape();
    void AntesDoCabecalho();
    void AntesDoRodape();
    void DefineColunasParcelas();

    vex::platform::DatasetPipeline *pipeline_;
    vex::platform::DatasetPipeline *pipelinePagamento_;
    vex::platform::DatasetPipeline *pipelineSolicitacao_;
    vex::platform::DatasetPipeline *pipelineCondicaoFE_;
    vex::platform::DatasetPipeline *pipelineCondicaoF_;
    vex::platform::DatasetPipeline *pipelineObs_;
    vex::platform::ReportImage *logo_ = nullptr;
    vex::platform::ReportLabel *tituloVencimento_ = nullptr;
    vex::platform::ReportLabel *tituloValor_ = nullptr;
    vex::platform::ReportDataText *vencimento_ = nullptr;
    vex::platform::ReportLabel *rotuloTotal_ = nullptr;
    vex::platform::SubReport *solicitacoes_ = nullptr;
    vex::platform::SubReport *condicoesFE_ = nullptr;
    vex::platform::SubReport *condicoesF_ = nullptr;
    vex::platform::SubReport *observacaoFE_ = nullptr;
    vex::platform::SubReport *observacaoF_ = nullptr;
    vex::platform::SubReport *observacao_ = nullptr;
    std::vector<std::pair<vex::platform::Variant, vex::platform::Variant>> produzidas_;
};
