#pragma once
// A participant's proposal observation (editable while its quotation is open), the supplier's own
// observation from the portal (read-only), and the history of changes to its item values with a
// note per change; all three print. The detail form creates it once and, per participant, calls
// AbreParticipante with the participant's data source and then AlteraRegistro with its dataset.
#include "core/bases/tf_detail_grid2.h"

#include <memory>

class QGroupBox;
class QLabel;
class QToolButton;

namespace vex::platform {
class DataSource;
class Dataset;
class DatasetPipeline;
class DBGrid;
class DBMemo;
class Query;
class Report;
class ReportLabel;
class UpdateSQL;
} // namespace vex::platform

class TF_CotacaoCompraObservacao : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_CotacaoCompraObservacao(QWidget *owner = nullptr);
    ~TF_CotacaoCompraObservacao() override;

    // components
    QToolButton *B_Print;
    QLabel *lblObservacaoProposta;
    vex::platform::DBMemo *memObservacaoProposta;
    QLabel *lblObservacaoFornecedor;
    vex::platform::DBMemo *memObservacaoFornecedor;
    QGroupBox *gbHistorico;
    vex::platform::DBGrid *grdHistorico;

    vex::platform::Query *Q_Historico;
    vex::platform::DataSource *DS_Historico;
    vex::platform::UpdateSQL *Upd_Historico;
    vex::platform::Query *Q_Relatorio;
    vex::platform::DataSource *DS_Relatorio;
    vex::platform::Report *ppRelatorio;
    vex::platform::ReportLabel *ppLabelTitulo;
    vex::platform::ReportLabel *ppLabelFornecedor;

    // Binds both memos to the participant's data source and reads its change history. The
    // participant's dataset offers RAZAO_SOCIAL_FORNECEDOR, ENCERRADA,
    // ID_COTACAO_COMPRA_FORNECEDOR, OBSERVACAO and OBSERVACAO_FORNECEDOR.
    void AbreParticipante(vex::platform::DataSource *participante);

    // handlers
    void FormCreate() override;
    void FormShow() override;
    void FormClose(vex::platform::CloseAction &Action) override;
    void grdHistoricoExit();
    void Q_HistoricoAfterPost(vex::platform::Dataset &DataSet);
    void B_PrintClick();

private:
    void MontaRelatorio();
    // Posts the history row being edited, which writes its note.
    void GravaHistorico();
    vex::platform::DataSource *participante_ = nullptr;
    std::unique_ptr<vex::platform::DatasetPipeline> pipeline_;
};

extern TF_CotacaoCompraObservacao *F_CotacaoCompraObservacao;
