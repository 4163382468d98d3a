#pragma once
// The working screen of one purchase process: its header (on the list's current row), the
// materials of the requests attached to it, one panel per participating supplier side by side
// over one shared materials query, and the lowest converted value per material. The list creates
// it once and opens it on its current process with Novo, Altera and Exclui.
#include "core/bases/tf_detail_grid2.h"
#include "platform/db/dataset.h"
#include "platform/db/variant.h"
#include "purchasing/convite/tipo_envio_proposta.h"
#include "purchasing/processo/grade_cotacao.h"
#include "purchasing/processo/query_material_cotacao.h"
#include "purchasing/processo/slot_fornecedor.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class ConviteCotacao;
class LeituraParticipantes;
class PastaAnexos;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class TF_Loading;

namespace vex::platform {
struct CellStyle;
class DataSource;
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBText;
class Query;
class UpdateSQL;
} // namespace vex::platform

class TF_CotacaoCompraDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_CotacaoCompraDetalhe(QWidget *owner = nullptr);
    ~TF_CotacaoCompraDetalhe() override;

    // components: tool bar
    QToolButton *B_Localiza;
    QToolButton *b_EnviarConvite;
    QToolButton *b_vencedor;
    QToolButton *b_FecharCotacao;
    // header
    vex::platform::DBEdit *DBEProcessoCompra;
    vex::platform::DBEdit *DBEDataAbertura;
    vex::platform::DBEdit *DBEDescricao;
    vex::platform::DBEdit *DBELocalEntrega;
    QPushButton *btnLocalEntrega;
    vex::platform::DBText *DBTxtLocalEntrega;
    vex::platform::DBCheckBox *DBCkbRedespacho;
    QLabel *lblDestino;
    vex::platform::DBText *DBTxtDestino;
    QLabel *lbOrdemCompra;
    vex::platform::DBText *DBTxtOrdemCompra;
    QPushButton *btnInicioFornecedores;
    QPushButton *btnFinalFornecedores;
    // left column
    QWidget *pnlBotoesMateriais;
    QPushButton *b_AdicionaSolicitacao;
    QPushButton *b_ExcluiSolicitacao;
    QPushButton *btnAdicionaFornecedor;
    QLabel *imgBRCFOOD;
    vex::platform::DBGrid *cxGridMaterial;
    QWidget *pnlLabels;
    // "Valor Ideal"
    QWidget *pnlFornecedorTotal;
    vex::platform::DBGrid *cxGridValorIdeal;
    // the participants' scroll box
    QScrollArea *sbFornecedores;
    QWidget *pnlFornecedores;

    // datasets
    QueryMaterialCotacao *Q_Material;
    vex::platform::DataSource *DS_Material;
    vex::platform::UpdateSQL *Upd_Material;
    vex::platform::Query *Q_Fornecedor;
    vex::platform::DataSource *DS_Fornecedor;
    vex::platform::UpdateSQL *Upd_Fornecedor;
    vex::platform::Query *Q_PrazoPagamento;
    vex::platform::DataSource *DS_PrazoPagamento;
    vex::platform::Query *Q_TotalFornecedores;
    vex::platform::Query *Q_VerificaConversao;
    vex::platform::Query *Q_ValorIndice;
    vex::platform::Query *Q_ExisteVencedor;
    vex::platform::Query *Q_ExisteOrdemCompra;
    vex::platform::Query *Q_VerificaSolicitacao;
    vex::platform::Query *Q_Parametros;
    vex::platform::DataSource *DS_Parametros;
    vex::platform::Query *Q_Parametro_Cotacao_Participante;
    vex::platform::Query *Q_GeraCotacao;
    vex::platform::Query *Q_FornecedorHomologBRC;
    vex::platform::Query *Q_TipoMaterialHomologBRC;
    // The quotation requests, their reports and the invitations (Q_Dados_Empresa, Q_Proposta).
    ConviteCotacao *convite_ = nullptr;

    // form state
    TF_Loading *FLoading = nullptr;
    bool FInserindoFornecedor = false;
    bool FConsultandoMaterial = false;
    int FItensRastreados = -1;
    int FUltimoIndiceFornecedorCriado = 0;
    // The slots' panel heights, measured on the first slot built.
    AlturasFornecedor alturasSlot_;
    // The send buttons' pictures, read once for every slot.
    FigurasTipoEnvio figurasEnvio_;
    // The participant rows' styles (odd or even slot, winning or not), built once per showing:
    // every cell a slot grid paints or measures asks for one.
    std::array<std::optional<EstiloCelula>, 4> estilosParticipante_;
    // The winner fields of the materials query those cells read, found once per reading of the
    // query (its fields may change with each reading): each slot's own, by slot number (nullptr
    // when the query has none), and the common one.
    std::vector<std::optional<const vex::platform::Field *>> camposVencedorSlot_;
    const vex::platform::Field *campoVencedor_ = nullptr;
    unsigned long long leituraCamposVencedor_ = 0;
    int v_permiteAlterar = 0;
    bool v_informouJustificativa = false;
    vex::platform::Variant oldCondicaoPagamento;
    vex::platform::Bookmark BookMarkMat;

    // Members other forms use.
    // The number of participants of the process, read from the database at every call; 0 for
    // a count below 1.
    int TotalFornecedores(bool AForcaAtualizacao = false);
    // The form's component of that name, or nullptr.
    QObject *BuscaComponenteFornecedor(const QString &ANome) const;
    // The text from the last "_" on ("_3" for "Q_Fornecedor_3"); the whole name without "_".
    static QString SufixoNomeComponente(const QString &ANome);
    // Refreshes every participant grid.
    void AtualizaGridsFornecedor();
    // Refuses a save once the winners are determined.
    void VerificaCotacaoEncerrada();
    // "&Obter Vencedor" only while every participant with a row is closed; the request buttons
    // the other way round.
    void HabilitaDesabilitaBotaoVencedor();
    // The re-reads before a state change: each compares the database with what the form shows
    // and, on a mismatch, shows why and aborts silently.
    void VerificaEstadoVencedor();
    void VerificaEstadoFechamento();
    void VerificaEncerramentoFornecedor(int slot);
    void VerificaDesfazerEncerramentoFornecedor(int slot);
    // Before the winners change: refuses once another user undid the determination or closed the
    // process into orders.
    void VerificaAlteracaoVencedor();
    // The rights check of a change to the process's own rows (its participants, materials,
    // winners and orders), asked before anything is asked or written: refuses, telling the user
    // which right is missing, what the session may not write. While the process row itself is
    // new in this call, the rows made for it are new too and may still change or go.
    void VerificaDireitoProcesso(vex::platform::UpdateKind kind) const;

    // Participant slots and the materials query.
    void CriaPainelFornecedor(int n);
    void OpenQueryFornecedor();
    enum class Posicao { EsconderTodos, Posicionar };
    void PosicionaPaineisFornecedor(Posicao modo);
    void Q_FornecedorAfterOpen(vex::platform::Dataset &DataSet);
    void MontarAbrirQueryMaterial();
    void Q_MaterialBeforeOpen(vex::platform::Dataset &DataSet);
    void Q_MaterialAfterOpen(vex::platform::Dataset &DataSet);
    // Slot n with its controls (built now when they were not yet), or nullptr when the slot was
    // never made.
    SlotFornecedor *Slot(int n);
    // Builds the controls of the slots that lie in the participants' scroll box's view, and of
    // the slots before them, while the box shows.
    void CompletaVisiveis();

    // Prices and totals of the current material row, and the participants' terms.
    // Item totals, converted totals, the lowest value and the percentages of the row in edit.
    void RecalculaTotalItem();
    void Q_MaterialBeforePost(vex::platform::Dataset &DataSet);
    void ValidaMaterialBRC();
    void ValidaQuantidadeItem();
    void ValidaValorItem();
    // Writes the row to every participant's quotation row, all or none.
    void Q_MaterialAfterPost(vex::platform::Dataset &DataSet);
    // A row whose write failed stays pending, marked in the grids, until it is written or the
    // user discards it: leaving it writes it again.
    void Q_MaterialBeforeScroll(vex::platform::Dataset &DataSet);
    // Writes again every row whose write failed; the first that fails again stays current.
    void GravaMateriaisPendentes();
    void Q_MaterialAfterInsert(vex::platform::Dataset &DataSet);
    // The participant's total from its items in the database, its freight, discount and addition.
    void ValorTotalFornecedor(vex::platform::Query *Fornecedor);
    // Posts the materials row in edit and writes the rows still pending; posts participant
    // `slot` (every one with 0) in edit.
    void AtualizaDadosMateriais();
    void AtualizaDadosFornecedor(int slot);
    void PanelFornecedorCotacaoExit(int slot);
    void RecalculaTotalFornecedor(int slot);
    void btnMoedaClick(int slot);
    void edtMoedaExit(int slot);
    void btnLocalEntregaFornecedorClick(int slot);
    void edtLocalEntregaExit(int slot);
    void cmbPrazoPagamentoEnter(int slot);
    void cmbPrazoPagamentoExit(int slot);
    void btnCadastroPrazoPagamentoClick(int slot);
    void Q_FornecedorBeforePost(vex::platform::Dataset &DataSet);
    void Q_FornecedorAfterPost(vex::platform::Dataset &DataSet);
    // The justification of a changed purchase quantity; sets v_informouJustificativa.
    void JustificaQuantidade(int slot);

    // Winners.
    // Reopens the materials query on the same material, so that the grids show new winners.
    void ReabreMaterial();
    // Moves the current material's win to participant `slot`, with a justification.
    void AlterarVencedor(int slot);
    // The material's winners ticked among its participants, where the company allows several.
    void AdicionarRemoverVencedor(int slot);

    // Grids.
    // The style of every cell of a row of slot n's grid: the slot's colour, the winner's style
    // on the rows it won.
    void cxGridForStylesGetContentStyle(int n, int row, vex::platform::CellStyle &style);
    // "Adicionar Vencedor" is shown while the company allows several winners.
    void AtualizaBotoesVencedor();
    // The hint of a cell: slot 0 is the materials grid.
    QString HintGrade(int n, int row, int column);
    // A character typed in a grid: the price columns of the slots whose focused column is one of
    // them are writable only while the participant is open.
    void cxGridForEditKeyPress();
    void HabilitaDesabilitaGrid();
    // Leaving a grid saves the material row in edit, unless the winners are determined.
    void cxGridExit();
    // The button in a row of the materials grid: the details of that material (last purchases,
    // stock, adjusted quantities), once the pending edits are saved.
    void btnDetalhesMaterialClick();
    // Keeps the materials grid, the lowest values and the captions level with the slot panels:
    // the grids' first rows at one height, their last rows and the terms' captions above the
    // horizontal scroll bar when it shows.
    void pnlFornecedorResize(int slot);
    // Sets each caption of the captions column level with its control in the first slot shown
    // (every slot lays its rows out alike); without one the captions keep their rows.
    void NivelaLegendas();

    // Invitations.
    // The sending types a slot offers: "Impresso", "E-Mail", and "Web" while the company uses the
    // suppliers' portal.
    void ItensTipoEnvio(int slot);
    // The slot's box on the participant's stored sending type.
    void ExibeTipoEnvioFornecedor(int slot);
    // The send button, payment conditions button and format box of the chosen type.
    void ComboPropostaClick(int slot);
    // Sends participant `slot`'s request the way its box says; marked invited once sent.
    void EnviarProposta(int slot);

    // Closing.
    // Closes participant `slot`'s quotation once its terms and prices are in, or reopens it.
    void EncerrarCotacao(int slot);
    // Shows the closing form on the process's orders (year "/" number, in number order).
    void AbreFechamento(const QStringList &ordens);

    // Participants.
    // Opens the supplier picker and shows the participants it added.
    void IncluiParticipante();
    // Adds the supplier as the next participant, with its terms, payment options, quotation
    // rows and slot; nothing when it already takes part.
    void InsereFornecedor(double codigo_material, double codigo_fornecedor);
    // -1 without a supplier, 0 without a homologation in force, else its id.
    int VerificaHologBRCFornecedor(double codigoFornecedor);
    void ExcluiParticipante(int slot);
    void AnexarDocumentoFornecedor(int slot);
    void ExcluirDocumentoFornecedor(int slot);
    void VisualizarDocumentoFornecedor(int slot);
    void AlteraParticipante(int slot);
    void VerificarCreditos(int slot);
    void AlterarObservacao(int slot);

    // Saves the process row unless another user saved it since it was read: the row is locked
    // and read again in the save's transaction, and the save is refused while a column the
    // update writes holds another value than the one read. An unchanged row is not written.
    void Grava() override;

    // handlers
    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(vex::platform::CloseAction &Action) override;
    void B_LocalizaClick();
    void DBELocalEntregaExit();
    void btnLocalEntregaClick();
    void DBCkbRedespachoClick();
    void b_AdicionaSolicitacaoClick();
    void b_ExcluiSolicitacaoClick();
    void b_vencedorClick();
    void b_FecharCotacaoClick();
    void b_EnviarConviteClick();
    void btnAdicionaFornecedorClick();
    void btnEncerrarCotacaoClick(int slot);
    void rdgFretePorContaClick(int slot);

private:
    // The current materials row to every participant's quotation row; the row leaves the
    // pending ones once written.
    void GravaMaterial();
    // The same, once more checking that the winners are still open.
    void RegravaMaterial();
    // The refusal of a save of the process row that another user changed or deleted meanwhile,
    // read under the row's lock; empty when the save may go on.
    QString MotivoProcessoAlterado();
    // The closing question over the process row and the materials rows still pending, asked
    // once: Yes writes both, No drops both, Cancel keeps the form open.
    void PerguntaPendentesAoFechar(vex::platform::CloseAction &Action);
    // Drops what the materials and participants hold unsaved.
    void DescartaMateriaisEParticipantes();
    // The quotation's lock, held until the transaction ends, that every change of the winners,
    // the orders and the participants takes before it reads the state.
    void BloqueiaCotacao();

    void CriaBarra();
    void CriaCabecalho();
    void CriaColunaMateriais();
    void CriaDatasets();
    // The handlers of a slot's datasets, connected as the slot is made.
    void LigaDadosSlot(SlotFornecedor &s);
    // The handlers of a slot's controls, connected as they are built.
    void LigaSlot(SlotFornecedor &s);
    void LigaTermos(SlotFornecedor &s);
    void LigaParticipante(SlotFornecedor &s);
    void LigaConvites(SlotFornecedor &s);

    // The company's web process switch (0 without a parameters row).
    int UtilizaProcessoWeb() const;
    // The search of a participant's code field: the chosen value goes into `campo` of the
    // participant and `saida` runs as if the field had been left.
    void PesquisaTermo(SlotFornecedor &s, QWidget *codigo, const char *sql, const char *campo,
                       const std::function<void()> &saida);
    // The slot a dataset or control of a slot belongs to, from its name.
    int SlotDe(const QObject *componente) const;
    // Makes every slot up to the number of participants that is not made yet.
    void GaranteSlots();
    // Slot n as made, its controls built or not; nullptr when it was never made.
    SlotFornecedor *SlotCriado(int n);
    // Builds the controls of slot `s` and of every slot before it that lacks them, in slot order
    // (the focus moves through the slots in that order), each brought to what the showing and
    // the participant's row have set on the built ones.
    void CompletaSlot(SlotFornecedor &s);
    void CompletaTodos();
    void SincronizaSlot(SlotFornecedor &s);
    // What the participant's row shows on its slot's controls: title, panels, enabling, colours,
    // the state picture, the credit label, the sending type.
    void AplicaTituloParticipante(SlotFornecedor &s);
    void AplicaParticipante(SlotFornecedor &s, vex::platform::Dataset &DataSet);
    // The freight value editable while the participant is open and the freight is the
    // addressee's.
    void AplicaFrete(SlotFornecedor &s, int item);
    ModelosFornecedor ModelosSlot();
    // The states of the process as the captions and enabling show them.
    enum class Estado { Cotando, VencedorApurado, Fechada };
    void AplicaEstado(Estado estado);
    void AplicaEstadoSlot(SlotFornecedor &s, Estado estado);
    Estado EstadoAtual() const;
    bool ExisteVencedor();
    bool ExisteOrdemCompra();
    // Refuses attaching or detaching requests or participants once another user determined the
    // winners or closed the process; the refusal's text, empty while the process is quoting.
    void VerificaEstadoSolicitacoes();
    QString MotivoEstadoCotacao();
    // Whether the process row was added by this entry call.
    bool ProcessoNovo() const;
    void DesvinculaSolicitacao(const QString &numero);
    void DesvinculaMaterial(const vex::platform::Variant &material);
    void AtualizaTotaisFornecedores();
    // The determination of the winners and its undo, with their checks.
    void ApuraVencedor();
    void CancelaApuracaoVencedor();
    void VerificaParticipantesEncerrados();
    void VerificaMateriaisSemValor();
    void VerificaFaixasParticipantes();
    void VerificaVencedoresBRC();
    // Runs a server call in one transaction with the rebuild of the materials query; on a
    // failure the query is rebuilt from what the database holds and the error goes on.
    void TransacaoComMateriais(const QString &savepoint, const std::function<void()> &chamada);
    // The orders of the process as the database holds them now.
    QStringList OrdensCompra();
    // The list shows the closed process among the processes released for approval, in edit.
    void MostraProcessoNaLista();
    void SincronizaRolagem(QWidget *origem, int valor);
    // Without the update right every control but Localiza, the scrolling and Sair is read-only.
    void AplicaSomenteLeitura();
    // Gives back what read-only mode disabled.
    void RestauraEdicao();
    // The busy overlay with the message ("Carregando dados…" when none is given).
    void ExibeCarregando(const QString &mensagem = QString());
    void LiberaCarregando();
    vex::platform::Variant Processo(const char *campo) const;

    // The grid (materials or a slot's) a widget lies in; slot 0 for the materials grid, -1 for
    // none.
    int GradeDe(const QWidget *w) const;
    void LigaGrades();

    std::map<int, SlotFornecedor> slots_;
    // While the slots open together: what was read for all of them.
    const LeituraParticipantes *leituraParticipantes_ = nullptr;
    // The captions of pnlLabels, in the order of LegendasFornecedor, and the rows they stand in,
    // the captions column starting level with the slots' terms panels.
    std::array<QLabel *, LegendasFornecedor.size()> legendas_{};
    std::array<LinhaLegenda, LegendasFornecedor.size()> linhasLegendas_{};
    bool somenteLeitura_ = false;
    bool regravando_ = false;
    // The private folder the participants' documents are viewed from, made on the first view
    // and removed with what it holds when the form closes.
    std::unique_ptr<PastaAnexos> pastaAnexos_;
    bool sincronizando_ = false;
    bool completando_ = false;
    // The state last applied, which a slot built later takes.
    std::optional<Estado> estadoAplicado_;
    std::vector<QPointer<QWidget>> desabilitados_;
    std::vector<QPointer<vex::platform::DBGrid>> gradesLiberar_;
    // The data-aware controls of slots built after the read-only view made the form's controls
    // read-only, made read-only with them.
    std::vector<QPointer<QWidget>> controlesLiberar_;
};

extern TF_CotacaoCompraDetalhe *F_CotacaoCompraDetalhe;
