#pragma once
// The purchase and consumption history report of purchase requests: per request its data, the
// material's issues of the last six months with their average, minimum and current stock and lead
// time, then the three latest purchases of the material and its four newest open requests and
// undelivered orders.
#include "core/reports/tf_relatorio_default.h"

#include <memory>

namespace vex::platform {
class DatasetPipeline;
class Query;
} // namespace vex::platform

class TF_Rel_Historico_Consumo_Compras : public TF_Relatorio_Default {
    Q_OBJECT
public:
    explicit TF_Rel_Historico_Consumo_Compras(QObject *owner = nullptr);
    ~TF_Rel_Historico_Consumo_Compras() override;

    // datasets
    vex::platform::Query *Q_Relatorio;
    vex::platform::Query *Q_Mes;
    vex::platform::Query *Q_Dados;
    vex::platform::Query *Q_Ultima_Compra;
    vex::platform::Query *Q_Ultimo_Pedido;

    // the detail band and the texts its hooks fill
    vex::platform::ReportBand *DetailBand1;
    vex::platform::ReportLabel *QRLabelSolicitacao;
    vex::platform::ReportLabel *QRLabelMeses;
    vex::platform::ReportLabel *QRLabelMedia;
    vex::platform::ReportLabel *QRLabelEstoqueMinimo;
    vex::platform::ReportLabel *QRLabelEstoque;
    vex::platform::ReportLabel *QRLabelLeadTime;
    // the sub-details
    vex::platform::Report *QRSubDetailCompras;
    vex::platform::Report *QRSubDetailPedidos;

    // Opens both sub-details' datasets for a material.
    void AbreSubDetalhes(const vex::platform::Variant &Material);

    // handlers
    void DetailBand1BeforePrint();
    void DetailBand1AfterPrint();

private:
    void CriaDetalhe();
    void CriaCompras();
    void CriaPedidos();

    std::unique_ptr<vex::platform::DatasetPipeline> pipelineRelatorio_;
    std::unique_ptr<vex::platform::DatasetPipeline> pipelineCompras_;
    std::unique_ptr<vex::platform::DatasetPipeline> pipelinePedidos_;
};
