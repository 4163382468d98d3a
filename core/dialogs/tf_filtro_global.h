#pragma once
// The filter dialog of the first-generation lists: a selection criterion written in SQL terms,
// helped by buttons that add field comparisons, and the fields to sort by. The criterion is
// tested on the database before it is accepted, and the dialog answers the list's new SQL.
//
// The criterion stays one condition of the list's own query: it is refused when it could leave
// its parentheses or call anything but plain value functions, it is tested read-only, and every
// value chosen through the buttons is a typed parameter of the answer (FILTRO_1, FILTRO_2...),
// handed back with the list's own parameters by Parametros(). Under the criterion the dialog
// lists each parameter it names with the value the user gave; a criterion that names a parameter
// without a value is refused.
#include "core/bases/dialogo_filtro.h"
#include "core/dialogs/tf_filtro_global_valores.h"
#include "platform/db/param.h"
#include "platform/ui/form.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QFrame;
class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace vex::platform {
class Query;
} // namespace vex::platform

class TF_FiltroGlobal : public vex::platform::Form, public DialogoFiltroGlobal {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget *owner = nullptr);

    // components
    QFrame *Panel_ToolBar;
    QWidget *ToolBar1;
    QToolButton *B_OK;
    QToolButton *B_Cancela;
    QTabWidget *PageControl1;
    QWidget *TabCriterio;
    QListWidget *ListFieldWhere;
    QPlainTextEdit *MemoWhere;
    // ":FILTRO_n = value" for each value the criterion names.
    QListWidget *ListValores;
    QPushButton *B_Limpar;
    QPushButton *B_Restaurar;
    QGroupBox *GroupOperadores;
    QPushButton *B_Igual;
    QPushButton *B_Diferente;
    QPushButton *B_Menor;
    QPushButton *B_Maior;
    QPushButton *B_MenorIgual;
    QPushButton *B_MaiorIgual;
    QPushButton *B_AbreParenteses;
    QPushButton *B_FechaParenteses;
    QPushButton *B_E;
    QPushButton *B_OU;
    QPushButton *B_IniciadoPor;
    QPushButton *B_Contendo;
    QPushButton *B_FinalizadoPor;
    QPushButton *B_Periodo;
    QWidget *TabClassificacao;
    QListWidget *ListFieldOrder;
    QListWidget *ListFieldOrderSelect;
    QPushButton *B_adiciona;
    QPushButton *B_Remove;
    QCheckBox *ckDesc;
    // The test query.
    vex::platform::Query *Query1;

    // Set by the caller before Filtro: the list's SQL without filter and a condition always added.
    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;
    // Filled by Filtro: the list's query, its parameters as they were, the criterion as the dialog
    // opened, and the answer.
    vex::platform::Query *MTable = nullptr;
    int ParametersCount = 0;
    vex::platform::Params ParametersValues;
    QString StrWhere;
    QString ResultCommand;

    // What the list hands over and takes back.
    void Prepara(const QString &SqlMainTable, const QString &Criterio, const QString &CondicaoExtra,
                 const QString &OrderBy, const QList<ValorFiltro> &Valores) override;
    // The new SQL; the query's current SQL when the user cancels. Oculto runs the OK step at once
    // without showing the dialog.
    QString Filtro(vex::platform::Query *&MainTable, bool Oculto) override;
    // The parameters of the answer: the list's own, and the values chosen in the dialog.
    const vex::platform::Params &Parametros() const override { return parametrosResposta_; }
    QString Criterio() const override;
    QString OrderBy() const override;
    // The values the criterion names, with the texts the user gave.
    QList<ValorFiltro> Valores() const override;

    // handlers
    void B_OKClick();
    void B_CancelaClick();
    void B_LimparClick();
    void B_RestaurarClick();
    // "=", "<>", "<", ">", "<=", ">=": asks the value, then compares the selected field with it.
    void OperadorClick(const QString &Operador, const QString &Legenda);
    // "E", "OU", "(", ")".
    void ConectivoClick(const QString &Texto);
    // "Iniciado por", "Contendo", "Finalizado por": a LIKE with the typed text around "%".
    void SemelhanteClick(const QString &Legenda, const QString &Antes, const QString &Depois);
    void B_PeriodoClick();
    void B_adicionaClick();
    void B_RemoveClick();

private:
    QString CampoSelecionado() const;
    QString NomeSQL(const QString &Campo) const;
    // The value as a parameter of the field's class; a text that is not a date stops the step.
    QString ParametroDoValor(const QString &Campo, const QString &Valor);
    // A new parameter for a value, named so that the criterion as it stands does not use it.
    QString NovoParametro(const vex::platform::Variant &Valor, const QString &Texto);
    // The values of the criterion as the dialog opened: those handed in, and any other value the
    // list's query holds for a parameter the criterion names.
    QList<ValorFiltro> ValoresDeAbertura() const;
    void MostraValores();
    // The first parameter the criterion names that has no value; empty when every one has.
    QString ParametroSemValor(const QString &Criterio) const;
    void Acrescenta(const QString &Texto);
    [[noreturn]] void ErroNoFiltro(const QString &Detalhe);
    void PreencheCampos();

    QStringList nomesServidor_;
    // The parameter names of the list's statement and extra condition.
    QStringList nomesLista_;
    QList<ValorFiltro> valoresRecebidos_;
    QList<ValorFiltro> valoresAbertura_;
    ValoresFiltro valores_;
    vex::platform::Params parametrosResposta_;
};
