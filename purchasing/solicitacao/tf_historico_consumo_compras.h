#pragma once
// Selects purchase requests by period, material, request range and company, and previews or
// prints their purchase and consumption history report.
#include "core/reports/tf_print_form.h"
#include "platform/db/variant.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace vex::platform {
class DataSource;
class DateEdit;
class DBGrid;
class Query;
} // namespace vex::platform

class TF_Historico_Consumo_Compras : public TF_Print_Form {
    Q_OBJECT
public:
    explicit TF_Historico_Consumo_Compras(QWidget *owner = nullptr);

    // components
    vex::platform::DateEdit *DateEdit1;
    vex::platform::DateEdit *DateEdit2;
    QLineEdit *Edit1;
    QToolButton *b_material;
    QLabel *Label4;
    QSpinBox *Edit_Ano_Sol_Inicial;
    QLineEdit *Edit_Numero_Sol_Inicial;
    QSpinBox *Edit_Ano_Sol_Final;
    QLineEdit *Edit_Numero_Sol_Final;
    QLineEdit *Edit2;
    QToolButton *b_Empresa;
    QLabel *Label8;
    QToolButton *SpeedButton2;
    QPushButton *Button1;
    vex::platform::DBGrid *DBGrid1;
    vex::platform::Query *Q_Solicitacao;
    vex::platform::DataSource *DS_Solicitacao;

    // The report's statement as designed, kept from the first report made.
    QString sql_test;

    // Empties a date field (its text then reads "  /  /    ").
    static void LimpaData(vex::platform::DateEdit *Data);

    // Shows the history of one request as the request picker's "Últimas Compras" does: the
    // material and company of the request, six calendar months back to its date, the range that
    // request; the preview when the search finds it, else the "Informação" box.
    static void ExibeUltimasCompras(QWidget *owner, const vex::platform::Variant &CodigoMaterial,
                                    const vex::platform::Variant &CodigoEmpresa,
                                    const vex::platform::Variant &Data,
                                    const vex::platform::Variant &AnoSolicitacao,
                                    const vex::platform::Variant &NumeroSolicitacao);

    // handlers
    void FormCreate() override;
    void SpeedButton2Click();
    void Button1Click();
    void b_materialClick();
    void b_EmpresaClick();
    void Edit1Exit();
    void Edit2Exit();
    void Imprime_Relatorio(QObject *Sender);
};
