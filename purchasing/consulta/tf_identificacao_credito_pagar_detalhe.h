#pragma once
// One supplier credit with the payments of payable titles identified against it and their net
// total. In the purchasing screens it is only looked at: its list form holds the credit in
// MainTable and the caller makes every control read-only before showing it.
#include "core/bases/tf_detail_grid2.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TF_IdentificacaoCreditoPagarDetalheTitulo;

namespace vex::platform {
class DataSource;
class DBGrid;
class DBText;
class Query;
} // namespace vex::platform

class TF_IdentificacaoCreditoPagarDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_IdentificacaoCreditoPagarDetalhe(QWidget *owner = nullptr);

    // components: the credit
    vex::platform::DataSource *DS_Credito;
    vex::platform::DBText *DBTData;
    vex::platform::DBText *DBTCodigoFornecedor;
    vex::platform::DBText *DBTRazaoSocial;
    vex::platform::DBText *DBTDocumento;
    vex::platform::DBText *DBTCodigoTipoBaixa;
    vex::platform::DBText *DBTDescricaoTipoBaixa;
    vex::platform::DBText *DBTValor;
    vex::platform::DBText *DBTCifraValor;
    vex::platform::DBText *DBTValorPendente;
    vex::platform::DBText *DBTCifraPendente;
    // the payments ("Títulos")
    QGroupBox *gbTitulos;
    QComboBox *cbCriterio;
    QLineEdit *edtPesquisa;
    QPushButton *B_PesquisaTitulo;
    QPushButton *B_Baixar;
    QPushButton *B_BaixarDetalhes;
    QPushButton *B_Modifica;
    QPushButton *B_Exclui;
    vex::platform::DBGrid *grdTitulos;
    vex::platform::DBText *DBTTotal;

    vex::platform::Query *Q_Titulo;
    vex::platform::DataSource *DS_Titulo;
    vex::platform::Query *Q_Total;
    vex::platform::DataSource *DS_Total;

    TF_IdentificacaoCreditoPagarDetalheTitulo *F_IdentificacaoCreditoPagarDetalheTitulo = nullptr;

    // handlers
    void FormCreate() override;
    void FormShow() override;
    void FormClose(vex::platform::CloseAction &Action) override;
    void FormDestroy() override;

private:
    void AbreTitulos();
};

extern TF_IdentificacaoCreditoPagarDetalhe *F_IdentificacaoCreditoPagarDetalhe;
