#pragma once
// The contact data of a participant's supplier (phone, fax, e-mail, salesperson). Saving writes
// them to the supplier, to its party and to every role row of that party in one transaction. The
// caller opens Q_Fornecedor with the supplier's code, runs AlteraRegistro with it and then
// refreshes what it shows of the supplier.
#include "core/bases/tf_detail_grid2.h"

class QLabel;

namespace vex::platform {
class DataSource;
class Dataset;
class DBEdit;
class Query;
class UpdateSQL;
} // namespace vex::platform

class TF_CotacaoCompraDetalheFornecedor : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_CotacaoCompraDetalheFornecedor(QWidget *owner = nullptr);

    // components
    QLabel *Label1;
    vex::platform::DBEdit *DBECodigo;
    QLabel *Label2;
    vex::platform::DBEdit *DBECGC;
    QLabel *Label3;
    vex::platform::DBEdit *DBERazaoSocial;
    QLabel *Label4;
    vex::platform::DBEdit *DBENomeFantasia;
    QLabel *Label5;
    vex::platform::DBEdit *DBEFone;
    QLabel *Label6;
    vex::platform::DBEdit *DBEFax;
    QLabel *Label7;
    vex::platform::DBEdit *DBEEmail;
    QLabel *Label8;
    vex::platform::DBEdit *DBEVendedor;

    vex::platform::Query *Q_Fornecedor;
    vex::platform::DataSource *DS_Fornecedor;
    vex::platform::UpdateSQL *Upd_Fornecedor;

    // handlers
    void FormCreate() override;
    void FormShow() override;
    void FormClose(vex::platform::CloseAction &Action) override;
    void Q_FornecedorAfterPost(vex::platform::Dataset &DataSet);
};

extern TF_CotacaoCompraDetalheFornecedor *F_CotacaoCompraDetalheFornecedor;
