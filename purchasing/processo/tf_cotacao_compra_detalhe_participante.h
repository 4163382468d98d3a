#pragma once
// The choice of the suppliers invited to a purchase process: "Sugeridos", the suppliers
// registered for the requested materials or their groups, and "Todos", every other one; blocked
// suppliers and current participants are in neither. Each chosen supplier is checked and added
// by the process detail form.
#include "core/bases/tfilter.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QToolButton;
class TF_CotacaoCompraDetalhe;

namespace vex::platform {
class DataSource;
class DBGrid;
class Query;
} // namespace vex::platform

class TF_CotacaoCompraDetalheParticipante : public TFilter {
    Q_OBJECT
public:
    // `detalhe` is the process detail form that owns the dialog and adds the suppliers.
    explicit TF_CotacaoCompraDetalheParticipante(TF_CotacaoCompraDetalhe *detalhe);

    // components
    QGroupBox *GroupBox1;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Word_Search1;
    QToolButton *B_Pesquisa1;
    vex::platform::DBGrid *DBGrid1;
    QGroupBox *GroupBox2;
    QComboBox *ComboBox3;
    QComboBox *ComboBox4;
    QLineEdit *Word_Search2;
    QToolButton *B_Pesquisa2;
    vex::platform::DBGrid *DBGrid2;
    vex::platform::Query *Q_Sugerido;
    vex::platform::DataSource *DS_Sugerido;
    vex::platform::Query *Q_Todos;
    vex::platform::DataSource *DS_Todos;

    // The grid whose list confirming uses: the first when it has the focus, else the second.
    vex::platform::DBGrid *GradeAtiva() const;

    // handlers
    void FormShow() override;
    void PesquisaSugeridos();
    void PesquisaTodos();
    void Ordena(vex::platform::DBGrid *Grade, int Coluna);
    void B_OKClick() override;

private:
    void Pesquisa(vex::platform::Query *Lista, QComboBox *Campo, QComboBox *Operador,
                  QLineEdit *Valor, bool Sugeridos);
    void AdicionaFornecedor(double codigo);

    TF_CotacaoCompraDetalhe *detalhe_;
};

extern TF_CotacaoCompraDetalheParticipante *F_CotacaoCompraDetalheParticipante;
