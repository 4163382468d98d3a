#pragma once
// A material of a purchase process seen from the buyer's side: its last ten purchases, its
// stock per company and warehouse, and the participants whose quantity was adjusted, with their
// justification. Before showing it the caller sets DS_Material (the process's materials, on the
// material to show) and MainTable (the process row); the view is shown modally and freed. It is
// owned by the process detail form: a justification edited here is written for that form's
// current material.
#include "core/bases/tf_single_form.h"
#include "platform/db/variant.h"

class QLabel;
class QPushButton;
class QTabWidget;
class TF_CotacaoCompraDetalhe;

namespace vex::platform {
class DataSource;
class Dataset;
class DBEdit;
class DBGrid;
class DBMemo;
class Query;
} // namespace vex::platform

class TF_CotacaoCompraUltimasCompras : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_CotacaoCompraUltimasCompras(QWidget *owner = nullptr);

    // Set by the caller: the materials of the process and the process row.
    vex::platform::DataSource *DS_Material = nullptr;
    vex::platform::Dataset *MainTable = nullptr;

    // components: header
    vex::platform::DBEdit *DBECodigoMaterial;
    vex::platform::DBEdit *DBENomeMaterial;
    QLabel *lblQtdeSolicitada;
    // tabs
    QTabWidget *PageControl1;
    QWidget *TabUltimasCompras;
    vex::platform::DBGrid *grdUltimasCompras;
    QWidget *TabEstoque;
    vex::platform::DBGrid *grdEstoque;
    QWidget *TabQtdeAjustada;
    vex::platform::DBGrid *grdQtdeAjustada;
    vex::platform::DBMemo *memJustificativa;
    QPushButton *btnAlterar;

    vex::platform::Query *Q_UltimasCompras;
    vex::platform::DataSource *DS_UltimasCompras;
    vex::platform::Query *Q_Estoque;
    vex::platform::DataSource *DS_Estoque;
    vex::platform::Query *Q_QtdeAjustada;
    vex::platform::DataSource *DS_QtdeAjustada;
    vex::platform::Query *Q_Fornecedor;

    // handlers
    void FormShow() override;
    void btnAlterarClick();

private:
    vex::platform::Variant Material(const char *campo) const;
    void AbreQtdeAjustada();
    // The process detail form that owns the view (else the one open in the library).
    TF_CotacaoCompraDetalhe *Detalhe() const;
};

extern TF_CotacaoCompraUltimasCompras *F_CotacaoCompraUltimasCompras;
