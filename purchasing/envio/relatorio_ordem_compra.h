#pragma once
// The purchase order document suppliers receive, on paper or as a PDF: every order of an IN-list
// key of the process, each on its own pages with the buying company, the supplier, the terms and
// instalments, one line per approved item with the requests behind it, the totals, the approval
// or signature block and the conditions of supply.
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vex::platform {
class DatasetPipeline;
class Query;
class Report;
class ReportBand;
class ReportDataText;
class ReportGroup;
class ReportImage;
class ReportLabel;
class SubReport;
class Variant;
} // namespace vex::platform

class RelatorioOrdemCompra : public QObject {
    Q_OBJECT
public:
    explicit RelatorioOrdemCompra(QObject *owner = nullptr);
    ~RelatorioOrdemCompra() override;

    // datasets
    vex::platform::Query *Q_Relatorio;
    vex::platform::Query *Q_Solicitacao;
    vex::platform::Query *Q_CondicaoFE;
    vex::platform::Query *Q_CondicaoF;
    vex::platform::Query *Q_PagamentoCompra;
    // the report
    vex::platform::Report *ppReport1;

    // Opens the items of the orders of IN-list key `chave` in the process: every number of the key
    // (`numero` 0) or one; a year of 0 takes every order year.
    void Abre(const vex::platform::Variant &ano, const vex::platform::Variant &numero, int chave,
              const vex::platform::Variant &anoProcesso,
              const vex::platform::Variant &numeroProcesso);
    // The instalment column: due dates ("Data Vencimento") or days ("Dias Vencimento").
    void PrazoEmData(bool data);

    // Called after each order's header is placed, with the order's year and number.
    std::function<void(const vex::platform::Variant &ano, const vex::platform::Variant &numero)>
        OnCabecalhoOrdem;

private:
    void CriaDatasets();
    void CriaLayout();
    void CriaCabecalhoOrdem(vex::platform::ReportGroup &grupo);
    void CriaEntregaOrdem(vex::platform::ReportGroup &grupo);
    void CriaItens();
    void CriaTotais(vex::platform::ReportGroup &grupo);
    void CriaAprovacao(vex::platform::ReportGroup &grupo);
    void CriaRodapePagina();
    void TextosDeAprovacao(bool eletronica);
    // The labels that have a Spanish text, with their Portuguese one.
    void ColetaTraduziveis(vex::platform::Report &relatorio);
    void Traduz();

    std::unique_ptr<vex::platform::DatasetPipeline> ppDBPipeline1;
    std::unique_ptr<vex::platform::DatasetPipeline> ppDBPipeline2;
    std::unique_ptr<vex::platform::DatasetPipeline> ppCondicaoFE;
    std::unique_ptr<vex::platform::DatasetPipeline> ppCondicaoF;
    std::unique_ptr<vex::platform::DatasetPipeline> ppDBPipelinePagamento;

    vex::platform::ReportImage *imgLogo = nullptr;
    vex::platform::ReportLabel *lblTituloParcela = nullptr;
    vex::platform::ReportDataText *txtParcela = nullptr;
    vex::platform::ReportLabel *lblTotal = nullptr;
    vex::platform::ReportBand *bandaAprovacao = nullptr;
    vex::platform::SubReport *subSolicitacao = nullptr;
    vex::platform::SubReport *subCondicaoFE = nullptr;
    vex::platform::SubReport *subCondicaoF = nullptr;
    vex::platform::ReportLabel *lblEmpenho = nullptr;
    std::vector<std::pair<vex::platform::ReportLabel *, QString>> traduziveis_;
};
