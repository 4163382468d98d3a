#pragma once
// Selects purchase requests by period, material, request range and company, and previews or
// prints their purchase and consumption history.
#include "core/reports/tf_print_form.h"
#include "platform/db/datetime.h"
#include "platform/db/variant.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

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
    QSpinBox *Edit_Numero_Sol_Inicial;
    QSpinBox *Edit_Ano_Sol_Final;
    QSpinBox *Edit_Numero_Sol_Final;
    QLineEdit *Edit2;
    QToolButton *b_Empresa;
    QLabel *Label8;
    QToolButton *SpeedButton2;
    QPushButton *Button1;
    vex::platform::DBGrid *DBGrid1;
    vex::platform::Query *Q_Solicitacao;
    vex::platform::DataSource *DS_Solicitacao;

    // The report's statement as designed, kept from the first run.
    QString sql_test;

    // The period's dates; a null date when the box is empty.
    QDate DataInicial() const;
    QDate DataFinal() const;
    void SetPeriodo(const QDate &inicial, const QDate &final);

    // handlers
    void SpeedButton2Click();
    void Button1Click();
    void Imprime_Relatorio(QObject *Sender);
    void b_materialClick();
    void b_EmpresaClick();
    void Edit1Exit();
    void Edit2Exit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CriaFiltros();
    void CriaGrade();
};

// What "Últimas Compras" of the request picker does for one request: the dialog, not shown,
// filled with the request's material and company, six calendar months back to the request's day
// and the range of that request alone; searched and all selected, then the preview, or the
// message that nothing was bought in the period.
void MostraUltimasCompras(QWidget *owner, const vex::platform::Variant &material,
                          const vex::platform::Variant &empresa,
                          const vex::platform::DateTime &data, long long ano, long long numero);
