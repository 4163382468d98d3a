#pragma once
// The newest search dialog: as TF_PesquisaGlobal2, with an initial ordering, a "ROWID" column of
// the caller's SQL kept out of sight, and a search that finds a single row confirming it at once.
#include "core/dialogs/pesquisa_global_campos.h"

class TF_PesquisaGlobal5 : public TPesquisaGlobalCampos {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *owner = nullptr);

    // components
    QToolButton *B_Localiza;

    // As TF_PesquisaGlobal2::Open; OrderField, when not empty, names the column of the initial
    // ordering.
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

extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
