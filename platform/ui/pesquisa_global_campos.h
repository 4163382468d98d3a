#pragma once
// What TF_PesquisaGlobal2 and TF_PesquisaGlobal5 share: the caller's SQL wrapped as a sub-select
// with the condition and ordering sections after it, the search by a chosen field, an operator
// and a typed value (bound as a parameter) in one of three case modes, and the sorting by a
// clicked column title.
#include "platform/db/search_sql.h"
#include "platform/ui/pesquisa_global_base.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

// The dialog's style: without or with the search panel.
enum pgStyle { pgSingle, pgWordSearch };

class TPesquisaGlobalCampos : public TPesquisaGlobalBase {
    Q_OBJECT
public:
    // components
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Word_Search;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;

    // The comparison part of the search condition for an operator of ComboBox2 and a value.
    TPredicado Predicado(const QString &Operador, const QString &Valor) const;

    void DBGrid1TitleClick(int Column) override;

protected:
    // OperadoresLike: the three LIKE operators in the dialog's order; the comparison operators
    // follow them in ComboBox2.
    TPesquisaGlobalCampos(QWidget *owner, const QStringList &OperadoresLike);
    // The dialog's search button, shown with the search panel.
    void DefineBotaoPesquisa(QToolButton *Botao) { botaoPesquisa_ = Botao; }

    // Open of both dialogs (OrderField empty: no initial ordering).
    vex::platform::Variant AbrePesquisa(const QString &SQL, int ResultField, int DefaultField,
                                        int DefaultOperator, pgStyle Style,
                                        const QString &OrderField);
    // The search of both dialogs: the condition from the chosen field, operator and text.
    void ExecutaPesquisa();
    // After the search has opened the query.
    virtual void DepoisDaPesquisa() {}
    // Text added after the search condition (" AND ..."), empty by default.
    virtual QString CondicaoAdicional() const { return QString(); }
    // After the field list is filled and its default chosen.
    virtual void DepoisDePreencherCampos() {}

    pgStyle Estilo = pgWordSearch;

private:
    ModoComparacao Modo() const;
    QToolButton *botaoPesquisa_ = nullptr;
};
