#pragma once
// The criteria dialog of the second-generation lists: rows of criteria (connector, field,
// operator, one or two values) that become the condition section of the list's query, written
// after the line "/* Clausula WHERE */". The section is tested before the list is re-opened with
// it; no rows at all remove the filter. Every value is a typed parameter of the list's query
// (FILTRO_1, FILTRO_2...), never text in its SQL, and the test and the re-opening read only.
#include "core/bases/dialogo_filtro.h"
#include "platform/db/param.h"
#include "platform/ui/form.h"

#include <QString>
#include <QStringList>

class GradeControles;
class QFrame;
class QLabel;
class QToolButton;

namespace vex::platform {
class DataSource;
class Dataset;
class DBComboBox;
class Field;
class DBEdit;
class Query;
} // namespace vex::platform

class TF_FiltroGlobal2 : public vex::platform::Form, public DialogoFiltroGlobal2 {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget *owner = nullptr);
    ~TF_FiltroGlobal2() override;

    // components
    QFrame *Panel_ToolBar;
    QWidget *ToolBar1;
    QToolButton *B_OK;
    QToolButton *B_Cancela;
    QLabel *Label1; // "Critério de Seleção"
    QLabel *Label2; // "Campo"
    QLabel *Label3; // "Operador"
    QLabel *Label4; // "Valor"
    GradeControles *DBCtrlGrid1;
    vex::platform::DBComboBox *DBComboBox3; // connector
    vex::platform::DBComboBox *DBComboBox1; // field
    vex::platform::DBComboBox *DBComboBox2; // operator
    vex::platform::DBEdit *DBEdit1;         // VALOR1
    vex::platform::DBEdit *DBEdit2;         // VALOR2
    QWidget *DBNavigator1;
    QToolButton *nbInsert;
    QToolButton *nbDelete;
    // The criteria rows, in memory only.
    vex::platform::Query *Q_Criterio;
    vex::platform::DataSource *DS_Criterio;
    // The test query.
    vex::platform::Query *QryTeste;

    // Set when a filter was applied.
    bool OK = false;
    // The list's first field: the field of a new row.
    QString CampoDefault;
    // The list query's parameters as they were.
    vex::platform::Params ParametersValues;

    vex::platform::Dataset &Criterios() override;
    // Shows the dialog; on OK writes the criteria into the query's SQL, tests it and re-opens the
    // query. True when the filter was applied.
    bool Filtro(vex::platform::Query *&MTable) override;

    // handlers
    void B_OKClick();
    void B_CancelaClick();
    void nbInsertClick();
    void nbDeleteClick();
    void Q_CriterioNewRecord(vex::platform::Dataset &DataSet);
    void Q_CriterioOPERADORChange(vex::platform::Field &Sender);
    // VALOR1 is read-only with "NULO", VALOR2 writable only with "ENTRE".
    void AjustaValores();

private:
    bool Aplica(vex::platform::Query &MTable);

    QStringList nomesServidor_;
};
