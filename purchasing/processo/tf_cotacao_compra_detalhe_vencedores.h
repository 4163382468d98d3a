#pragma once
// Several winners of one material: the participants that quoted the current material of the
// process detail form, each with the quantity it delivers (saved at every post) and a winner box.
// Confirming asks for the justification, which writes the new winners.
#include "core/bases/tfilter.h"

#include <QString>

namespace vex::platform {
class DataSource;
class Dataset;
class DBGrid;
class Query;
} // namespace vex::platform

class TF_CotacaoCompraDetalhe;

class TF_CotacaoCompraDetalheVencedores : public TFilter {
    Q_OBJECT
public:
    // The owner is the process detail form whose current material is split.
    explicit TF_CotacaoCompraDetalheVencedores(TF_CotacaoCompraDetalhe *detalhe);

    // components
    vex::platform::Query *Q_Vencedores;
    vex::platform::DataSource *DS_Vencedores;
    vex::platform::Query *Q_Conversao;
    vex::platform::DBGrid *DBGrid1;

    // Winners are being added or removed (set by the caller).
    bool vencedor = false;
    // The winners' converted total exceeds the requested quantity.
    bool quantidade = false;
    // The supplier codes before and after, for the audit text.
    QString vencedores_anteriores;
    QString vencedores_atuais;

    TF_CotacaoCompraDetalhe *Detalhe() const { return detalhe_; }

    // handlers
    void FormShow() override;
    void B_OKClick() override;
    void Q_VencedoresAfterPost(vex::platform::Dataset &DataSet);

private:
    TF_CotacaoCompraDetalhe *detalhe_;
};

extern TF_CotacaoCompraDetalheVencedores *F_CotacaoCompraDetalheVencedores;
