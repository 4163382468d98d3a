#pragma once
// The choice of approved, pending purchase requests to attach to the purchase process open in
// the detail form, by company, family and group. Each chosen request passes the BRC traceability
// rules and, when the company uses approval levels, the approval-rule check against the items
// already in the process; then it is attached with its material's quotation rows and the
// suppliers holding a valid contract for the material, all of it or nothing. The process is the
// current row of the process list the dialog is opened from (through its owner, the detail
// form); the caller sets OnSolicitacoesIncluidas to refresh what it shows of the process.
#include "core/bases/filtro_lista.h"
#include "core/bases/tfilter.h"
#include "platform/db/variant.h"

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QToolButton;
class TF_CotacaoCompra;
class TF_Loading;

namespace vex::platform {
class DataSource;
class Dataset;
class DBGrid;
class Query;
} // namespace vex::platform

// The filter works on the pending requests; the family and group list follows the criterion.
class TF_CotacaoCompraDetalheSolicitacao : public TFilter, public FiltroLista {
    Q_OBJECT
public:
    explicit TF_CotacaoCompraDetalheSolicitacao(QWidget *owner = nullptr);

    // components
    QToolButton *BtnDetalhe;
    QToolButton *b_UltimaCompra;
    QToolButton *B_Filtro;
    QLabel *Label1;
    QComboBox *DBLookupComboBox1;
    QCheckBox *cbEstoque;
    QCheckBox *cbAplicacaoDireta;
    QGroupBox *GroupBox1;
    vex::platform::DBGrid *DBGrid3;
    QGroupBox *GroupBox2;
    vex::platform::DBGrid *DBGrid1;

    vex::platform::Query *Q_Empresa;
    vex::platform::DataSource *DS_Empresa;
    vex::platform::Query *Q_Familia_Grupo;
    vex::platform::DataSource *DS_Familia_Grupo;
    vex::platform::Query *Q_Solicitacao_Pendente;
    vex::platform::DataSource *DS_Solicitacao_Pendente;

    // The busy overlay while requests are being added.
    TF_Loading *FLoading = nullptr;

    // Runs after a run that attached at least one request, so that the detail form shows the new
    // materials and participants.
    std::function<void()> OnSolicitacoesIncluidas;

    // handlers
    void FormShow() override;
    void DBLookupComboBox1CloseUp(int Index);
    void cbEstoqueClick();
    void cbAplicacaoDiretaClick();
    void Q_Familia_GrupoBeforeOpen(vex::platform::Dataset &DataSet);
    void Q_Solicitacao_PendenteBeforeOpen(vex::platform::Dataset &DataSet);
    void Q_Familia_GrupoAfterScroll(vex::platform::Dataset &DataSet);
    void B_OKClick() override;
    void B_FiltroClick();
    void BtnDetalheClick();
    void b_UltimaCompraClick();

private:
    // What the run checks every request against, read once when it starts.
    struct Participante {
        QString nome;
        int homologacao = -1; // -1 no supplier, 0 no homologation in force, else its id
    };
    struct EstadoProcesso {
        vex::platform::Variant idCotacao, ano, numero, empresa;
        bool normativaBrc = false;
        int itensRastreados = -1; // -1 when the rules are off or the process has no items
        bool alcadas = false;
        std::vector<Participante> participantes;
    };
    EstadoProcesso LeEstadoProcesso() const;
    const TF_CotacaoCompra *ListaProcessos() const;
    vex::platform::Variant EmpresaLista() const;
    vex::platform::Variant EmpresaEscolhida() const;
    void ReabreListas();
    // A read-only grid of `fonte` filling a titled group box of the form.
    vex::platform::DBGrid *GradeEmGrupo(QGroupBox *&grupo, const char *nomeGrupo,
                                        const QString &titulo, const char *nomeGrade,
                                        vex::platform::DataSource *fonte);
    // Gives a list the user's choices: the company (0 for any), and the stock and direct
    // application boxes.
    void AtribuiEscolhas(vex::platform::Query &lista) const;
    // Whether the pending list has a current request (the two views act on it, else nothing).
    bool TemSolicitacaoAtual() const;
    vex::platform::Variant CampoPendente(const char *nome) const;
    // The requests of the current family and group (0 for any when there is none).
    void AbrePendentes();
    // Each refusal shows its message and answers false.
    bool ValidaBrc(const EstadoProcesso &processo);
    bool ValidaAlcadas(const EstadoProcesso &processo);
    // The contract suppliers of the request's material not yet participating: none, or the
    // message telling whether they all join; answers the suppliers announced to join.
    std::vector<vex::platform::Variant>
    ConfirmaFornecedoresContrato(const EstadoProcesso &processo);
    // Attaches the current request, with the announced contract suppliers; answers how many of
    // them joined.
    long long IncluiSolicitacao(const EstadoProcesso &processo, bool incluiContratos);
    // Another user may fill the last places between the announcement and the save: the
    // announced suppliers that did not become participants are named.
    void AvisaContratosNaoIncluidos(const EstadoProcesso &processo,
                                    const std::vector<vex::platform::Variant> &anunciados,
                                    long long incluidos);
};

extern TF_CotacaoCompraDetalheSolicitacao *F_CotacaoCompraDetalheSolicitacao;
