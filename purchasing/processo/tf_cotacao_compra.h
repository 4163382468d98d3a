#pragma once
// The purchase processes of one company and period, with a status derived from their purchase
// orders and the closed/total count of their quotation participants. It is the main screen of the
// purchase processes and the hub of the quotation screens: its current row is the process in
// force and its company choice the company in force for every form opened from it.
#include "core/bases/tf_entry_grid2.h"

#include <QString>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class PortalCotacao;

namespace vex::platform {
class DataSource;
class Dataset;
class DBGrid;
class Query;
class UpdateSQL;
struct CellStyle;
} // namespace vex::platform

class TF_CotacaoCompra : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_CotacaoCompra(QWidget *owner = nullptr);
    ~TF_CotacaoCompra() override;

    // components
    QToolButton *B_Localiza;
    QToolButton *b_EnviarOrdemCompra;
    QToolButton *b_HistoricoProrrogacao;
    QAction *Localiza1;
    QAction *EnviarOC1;
    QAction *HistoricoProrrogacao1;
    QLabel *Label1;
    // The company choice: no data field; choosing a company moves Q_Empresa to its row.
    QComboBox *DBLookupComboBox1;
    QLabel *Label2;
    QDateEdit *cxDateEdit1;
    QDateEdit *cxDateEdit2;
    QGroupBox *GroupBox1;
    QCheckBox *ckbPendente;
    QCheckBox *ckbLiberadoAprovacao;
    QCheckBox *ckbAprovado;
    QCheckBox *ckbReprovado;
    QCheckBox *ckbAguardandoRecebimento;
    QCheckBox *ckbRecebidas;
    QCheckBox *ckbBaixadas;
    vex::platform::DBGrid *DTVMaintable;
    vex::platform::Query *Q_Maintable;
    vex::platform::UpdateSQL *Upd_Maintable;
    vex::platform::DataSource *DS_Maintable;
    vex::platform::Query *Q_Empresa;
    vex::platform::DataSource *DSEmpresa;
    vex::platform::Query *Q_Parametros;

    // The quotation link the last portal call built; empty when it failed.
    QString URLcriptografado;

    // handlers
    void FormCreate() override;
    void FormShow() override;
    void B_LocalizaClick();
    void DBLookupComboBox1CloseUp(int Index);
    void Q_MaintableBeforeOpen(vex::platform::Dataset &DataSet);
    void Q_MaintableAfterScroll(vex::platform::Dataset &DataSet);
    void DTVMaintableCustomDrawCell(int Row, int Column, vex::platform::CellStyle &Style);
    void DTVMaintableDblClick();
    void B_NovoClick();
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void Q_MaintableAfterInsert(vex::platform::Dataset &DataSet);
    void Q_MaintableAfterPost(vex::platform::Dataset &DataSet);
    void Q_MaintableBeforeDelete(vex::platform::Dataset &DataSet);
    void b_EnviarOrdemCompraClick();
    void b_HistoricoProrrogacaoClick();
    void Retranslate() override;

    // Builds the web link of a participant's quotation (the participant id as text) through the
    // suppliers' portal into URLcriptografado; any failure raises "Erro ao comunicar com o
    // servidor referente ao Processo WEB!" and leaves URLcriptografado empty.
    void LinkCotacaoWebFornecedor(const QString &IdCotacaoCompra);

private:
    void CriaBotoes();
    void CriaFiltros();
    void CriaGrade();
    void CriaDatasets();
    void CarregaEmpresas();
    void MarcaSituacoes();
    // The ticked statuses become the status codes the list's SQL selects.
    void PreparaSituacoes();
    void ReabreLista();
    // The sending form on the current process, shown modally.
    void MostraEnvioOrdens();
    // The buttons that act on the current row follow it; with no row they are off.
    void AtualizaBotoesDaLinha();

    // Cookies the portal sets live as long as the form.
    std::unique_ptr<PortalCotacao> IdHTTP1;
};

// The list while it is open; the quotation screens reach the process and company in force
// through it.
extern TF_CotacaoCompra *F_CotacaoCompra;
