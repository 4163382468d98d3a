#pragma once
// The other pending purchase requests of a material, with the quantity each still asks for, shown
// while a request is viewed or entered.
#include "core/bases/tf_consult_form5.h"
#include "platform/db/datetime.h"

namespace vex::platform {
class DataSource;
class DBGrid;
class Query;
} // namespace vex::platform

class TF_SolicitacoesPendentes : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_SolicitacoesPendentes(QWidget *owner = nullptr);

    // components
    vex::platform::Query *Q_SolicitacoesPendentes;
    vex::platform::DataSource *DS_SolicitacoesPendentes;
    vex::platform::DBGrid *DBGrid1;

    // Lists the requests of the material other than the given one, of the company and the
    // warehouse (0: all), dated up to the day of `data`.
    void atualiza_Grid(long long numero, long long ano, const vex::platform::DateTime &data,
                       long long almoxarifado, long long empresa, long long material);

    // handlers
    void Q_SolicitacoesPendentesAfterOpen();
};

extern TF_SolicitacoesPendentes *F_SolicitacoesPendentes;

// What the request entry form's "Solicitações Pendentes" button does: creates the view owned by
// `owner` into F_SolicitacoesPendentes, lists the pending requests of the request's material,
// shows the view modally and frees it, also when an error escapes.
void MostraSolicitacoesPendentes(QWidget *owner, long long numero, long long ano,
                                 const vex::platform::DateTime &data, long long almoxarifado,
                                 long long empresa, long long material);
