#pragma once
// The purchase and consumption history of requests: per request its data, the material's issues
// of the last six months with their average, minimum and current stock, lead time, the three
// latest purchases of the material and its newest open requests and undelivered orders.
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
    vex::platform::ReportBand *QRBandDetalhe;
    vex::platform::ReportLabel *QRLabelSolicitacao;
    vex::platform::ReportLabel *QRLabelConsumo;
    vex::platform::ReportLabel *QRLabelMedia;
    vex::platform::ReportLabel *QRLabelEstoqueMinimo;
    vex::platform::ReportLabel *QRLabelEstoque;
    vex::platform::ReportLabel *QRLabelLeadTime;
    // the sub-details "3 Últimas Compras" and "4 Últimas Solicitações"
    vex::platform::Report *QRSubUltimaCompra;
    vex::platform::Report *QRSubUltimoPedido;

    // Opens both sub-details for a material.
    void AbreSubDetalhes(const vex::platform::Variant &material);

    // handlers
    void QRBandDetalheBeforePrint(bool &PrintBand);
    void QRBandDetalheAfterPrint();

private:
    void CriaDetalhe();
    void CriaUltimasCompras();
    void CriaUltimosPedidos();

    std::unique_ptr<vex::platform::DatasetPipeline> PipelineRelatorio;
    std::unique_ptr<vex::platform::DatasetPipeline> PipelineUltimaCompra;
    std::unique_ptr<vex::platform::DatasetPipeline> PipelineUltimoPedido;
};
