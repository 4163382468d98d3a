#pragma once
// The picker of the third library: lists the rows of an SQL text given by the caller, lets the
// user narrow them by one column and, when the rows carry an active flag, by that flag, and
// returns every column of the chosen row as text. One global instance, configured through
// parametrosPesquisa before each call and reset after it.
#include "platform/db/variant.h"
#include "platform/ui/pesquisa_global_campos.h"

#include <QStringList>

#include <optional>

class QCheckBox;
class QFrame;

struct TParametrosPesquisa {
    QString Sql;
    vex::platform::Variant ResultField = 1;
    vex::platform::Variant DefaultField = 2;
    vex::platform::Variant DefaultOperator = 3;
    // The active-flag column; empty: "ATIVO" when the statement holds that word in any case.
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    // Multiple selection has no caller and is not offered.
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobalXEReport : public TPesquisaGlobalCampos {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobalXEReport(QWidget *owner = nullptr);

    // components
    QToolButton *B_Localiza;
    QFrame *pnlAtivo;
    QCheckBox *chkAtivos;
    QCheckBox *chkInativos;

    TParametrosPesquisa parametrosPesquisa;

    // Restores the parameters' defaults.
    void LimpaParametros();
    // The values of every column of the chosen row as text (Null as ""), or nothing when the user
    // cancels. An error shows the standard error dialog and answers nothing; the parameters are
    // reset either way.
    std::optional<QStringList> Open();
    // The condition text for one operator and value: the value always travels as a parameter.
    QString Predicado(const QString &operador, const QString &valor) const;

    // handlers
    void FormShow() override;
    void FormClose(vex::platform::CloseAction &Action) override;
    void B_LocalizaClick();
    void Word_SearchChange();
    void Pesquisar() override;
    void chkAtivosClick();

protected:
    bool ColunaOculta(const QString &NomeCampo) const override;
    void DepoisDePreencherCampos() override;
    void DepoisDaPesquisa() override;
    QString CondicaoAdicional() const override;
    // The grid's painting: the selected row white on dark blue, with the status panel shown a
    // row whose flag is not 1 in red, the others in black.
    void DepoisDeAbrir() override;

private:
    // The search; a single row found closes with OK unless the search is the opening one.
    void Localiza(bool abertura);
    QString campoAtivo_;
    bool abertura_ = false;
    std::optional<QStringList> escolhida_;
};

extern TF_PesquisaGlobalXEReport *F_PesquisaGlobalXEReport;
