#pragma once
// The accounting inconsistencies that a failed online accounting left for this session, listed
// and printable; the error form shows it and clears the rows afterwards.
#include "core/bases/tf_single_form5.h"

#include <QString>

#include <memory>

namespace vex::platform {
class DataSource;
class DatasetPipeline;
class DBGrid;
class Query;
class Report;
class ReportLabel;
} // namespace vex::platform

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *owner = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    // components
    QToolButton *B_Imprime;
    vex::platform::Query *Q_Inconsistencia;
    vex::platform::DataSource *DS_Inconsistencia;
    vex::platform::DBGrid *DBGrid1;
    vex::platform::Report *Relatorio;
    vex::platform::ReportLabel *pplbEmpresa;
    vex::platform::ReportLabel *pplbPeriodo;

    // Texts of the report's two header labels.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    // handlers
    void FormCreate() override;
    void B_ImprimeClick();
    void RelatorioBeforePrint();

private:
    void MontaRelatorio();
    std::unique_ptr<vex::platform::DatasetPipeline> pipeline_;
};
