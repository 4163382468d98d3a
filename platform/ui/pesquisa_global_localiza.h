#pragma once
// The search dialog of the newer screens of both generations: the search by field, operator and
// typed value with its own Localizar button (enabled while a value is typed), an initial
// ordering, a "ROWID" column of the caller's SQL kept out of sight, and a search that finds a
// single row confirming it at once.
#include "platform/ui/pesquisa_global_campos.h"

class TPesquisaGlobalLocaliza : public TPesquisaGlobalCampos {
    Q_OBJECT
public:
    explicit TPesquisaGlobalLocaliza(QWidget *owner = nullptr);

    // components
    QToolButton *B_Localiza;

    // Lists the rows of SQL and returns the column at position ResultField (from 1) of the
    // confirmed row, with its type, or Null when the user cancels. DefaultField and
    // DefaultOperator choose the search panel's field and operator (from 1); OrderField, when not
    // empty, names the column of the initial ordering.
    vex::platform::Variant Open(const QString &SQL, int ResultField, int DefaultField,
                                int DefaultOperator, pgStyle Style, const QString &OrderField);

    // handlers
    void FormShow() override;
    void B_LocalizaClick();
    void Word_SearchChange();
    void Pesquisar() override;

protected:
    bool ColunaOculta(const QString &NomeCampo) const override;
    void DepoisDePreencherCampos() override;
    void DepoisDaPesquisa() override;
};
