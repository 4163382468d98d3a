#pragma once
// One company's approval rule set: stock rules by family and group, direct-application rules by
// cost object, the value bands of each rule and the four approver levels. Rule and band rows are
// written as soon as they are posted; the set row is written by Grava.
#include "core_xe/bases/tcf_detail_grid_xe.h"

#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QTabWidget;
class QToolButton;

namespace vex::platform {
class DataSource;
class DBGrid;
class DBLookupComboBox;
} // namespace vex::platform

class TF_Alcadas_Compra_Detalhe : public TCF_DetailGridXE {
    Q_OBJECT
public:
    explicit TF_Alcadas_Compra_Detalhe(QWidget *owner = nullptr);

    // components
    vex::platform::Query *qryEmpresa;
    vex::platform::DataSource *dsConjunto;
    vex::platform::DBLookupComboBox *cbEmpresa;
    QLabel *lblUltimaAplicacao;
    QLabel *lblSituacao;
    QTabWidget *PageControl;
    vex::platform::Query *Q_Estoque;
    vex::platform::Query *Q_EstoqueValor;
    vex::platform::Query *Q_AplicacaoDireta;
    vex::platform::Query *Q_AplicacaoDiretaValor;
    vex::platform::DBGrid *grdEstoque;
    vex::platform::DBGrid *grdEstoqueValor;
    vex::platform::DBGrid *grdAplicacaoDireta;
    vex::platform::DBGrid *grdAplicacaoDiretaValor;
    QToolButton *btnAdicionaEstoque;
    QToolButton *btnExcluiEstoque;
    QToolButton *btnCopiarEstoque;
    QToolButton *btnCopiarAplicacaoDireta;
    QToolButton *btnAdicionaValor;
    QToolButton *btnExcluiValor;
    QToolButton *btnAdicionaAplicacaoDireta;
    QToolButton *btnExcluiAplicacaoDireta;
    QToolButton *btnAdicionaValorAplicacaoDireta;
    QToolButton *btnExcluiValorAplicacaoDireta;

    // The picker: lists the rows of a statement and answers the chosen row's columns, or nothing
    // on Cancel. F_PesquisaGlobalXEReport unless replaced.
    std::function<std::optional<QStringList>(const QString &sql)> Pesquisa;

    // The grid last clicked, its query and its column at the click: the approver pick and
    // unlink act on them.
    vex::platform::Query *vQuery = nullptr;
    vex::platform::DBGrid *vNivelView = nullptr;
    int vNivel = -1;

    // The situation text in navy for an applied set (1), in red otherwise.
    void PintaSituacao(int situacao);
    // Marks the set row changed (SITUACAO 2, change user and date) in the list's pending data.
    void MarcaAlteracao();
    // Writes the query's pending changes in a transaction (one already open is joined); on error
    // rolls back, leaves the row in edit and raises again. A column another user saved since the
    // form read it is never put back: the write is refused with a message.
    static void GravaDataSet(vex::platform::Query *query);
    void AtualizaValorEstoque();
    void AtualizaValorAplicacaoDireta();
    // Ticks or unticks "Alçada Valor" of the rule and writes it; unticking is refused while the
    // rule has value bands.
    void AlteraAlcadaValor(vex::platform::Query *regras, bool marcado);
    // Sets approver level `nivel` (1 to 4) of vQuery's current row from the approver picker,
    // then moves to the next cell of the row.
    void EscolheAprovador(int nivel);
    // Clears approver level `nivel` of vQuery's current row after the user confirms.
    void DesvinculaAprovador(int nivel);

    // handlers
    void FormShow() override;
    // Posts (and so writes) each pending rule or band; what still cannot be written is dropped
    // only after the user agrees.
    void FormClose(vex::platform::CloseAction &Action) override;
    void btnAdicionaEstoqueClick();
    void btnExcluiEstoqueClick();
    void btnAdicionaValorClick();
    void btnExcluiValorClick();
    void btnAdicionaAplicacaoDiretaClick();
    void btnExcluiAplicacaoDiretaClick();
    void btnAdicionaValorAplicacaoDiretaClick();
    void btnExcluiValorAplicacaoDiretaClick();
    void btnCopiarEstoqueClick();
    void btnCopiarAplicacaoDiretaClick();
    void B_GravaClick();
    // Writes what is pending, then the base's step: writes the set and starts a new one.
    void B_NovoClick();
    // The button of a level cell of `grade`: picks an approver for an empty level, offers to
    // unlink a filled one.
    void CelulaNivel(vex::platform::DBGrid *grade, vex::platform::Query *query, int coluna);

private:
    // Refuses, telling the user why, a change of the query's current row the rights deny.
    void VerificaAlteracao(const vex::platform::Query *query) const;
    // Refuses the write when another user saved a column this form changed, or removed the row.
    static void VerificaGravadas(vex::platform::Query *query);
    // Copies the current rule and its bands to the family and group (cost object) chosen.
    void CopiaRegra(vex::platform::Query *regras);
    QString SqlFamiliaGrupo() const;
    QString SqlObjetoCusto() const;
    // Marks the set changed in the database, inside the caller's transaction.
    void MarcaConjunto();
    // Writes the query and marks the set changed, in one transaction.
    void GravaMarcando(vex::platform::Query *query);
    void ConfiguraRegras(vex::platform::Query *regras, const QString &tabela, const QString &chave,
                         const QString &sequencia, const QStringList &descricoes,
                         const std::function<void()> &atualizaValores);
    void ConfiguraValores(vex::platform::Query *valores, vex::platform::Query *regras,
                          const QString &tabela, const QString &chave, const QString &chaveRegra,
                          const QString &sequencia, vex::platform::DBGrid *grade);
    void AtualizaValores(vex::platform::Query *regras, vex::platform::Query *valores,
                         vex::platform::DBGrid *grade, QToolButton *adiciona, QToolButton *exclui,
                         const QString &chaveRegra);
    // Shows the warning and answers true when the rule has value bands in the database.
    bool BandasImpedem(vex::platform::Query *regras);
    // Writes a new set's row before its first rule or band; refuses a company with a set.
    bool GravaConjuntoNovo();
    // Writes a new set's row and every pending rule and band, then runs `depois`; a failure is
    // shown and keeps the form open.
    void GravaPendentes(const std::function<void()> &depois);
    // Posts a pending row and, after the user agrees, writes what is still pending.
    bool SalvaPendentes(vex::platform::Query *query);
    void AdicionaRegra(vex::platform::Query *regras, const QString &sql, const QStringList &campos);
    void ExcluiRegra(vex::platform::Query *regras, vex::platform::Query *valores);
    void AdicionaValor(vex::platform::Query *valores);
    void ExcluiValor(vex::platform::Query *valores);
    vex::platform::Variant IdConjunto() const;
    vex::platform::DBGrid *GradeDe(const vex::platform::Query *query) const;
    // The level cells with their button, the highlighted titles and the cell colours.
    void ConfiguraNiveis(vex::platform::DBGrid *grade, vex::platform::Query *query);
};

extern TF_Alcadas_Compra_Detalhe *F_Alcadas_Compra_Detalhe;
