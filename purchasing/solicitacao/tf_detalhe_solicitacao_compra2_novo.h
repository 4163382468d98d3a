#pragma once
// One purchase request: company, number and date, type, material, quantity, warehouse,
// requester, delivery forecast, priority, notes, work order, the consumption classification
// (cost object and account), the material's stock and consumption figures, and the request's
// attached files. It edits the list's request dataset, whose rule book runs when it saves.
#include "core/bases/tf_detail_grid2.h"
#include "platform/db/variant.h"

#include <memory>

class QGroupBox;
class QLabel;
class QTabWidget;
class QToolButton;
class QAction;
class QMenu;
class PastaAnexos;

namespace vex::platform {
class DataSource;
class Dataset;
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class Field;
class DBGrid;
class DBMemo;
class DBRadioGroup;
class Query;
class UpdateSQL;
} // namespace vex::platform

class TF_Detalhe_Solicitacao_Compra2_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Detalhe_Solicitacao_Compra2_Novo(QWidget *owner = nullptr);
    ~TF_Detalhe_Solicitacao_Compra2_Novo() override;

    // components
    vex::platform::DataSource *DS_Solicitacao;
    QTabWidget *PageControl1;
    QWidget *TabGeral;
    QWidget *TabAnexos;
    vex::platform::DBEdit *DBEdit1;
    QToolButton *b_Empresa;
    QLabel *lblEmpresa;
    vex::platform::DBEdit *DBEdit8;
    vex::platform::DBEdit *DBEdit7;
    vex::platform::DBDateEdit *AdrockDBDateTimeEdit1;
    vex::platform::DBRadioGroup *AdrockDBRadioGroup1;
    vex::platform::DBEdit *DBEdit2;
    QToolButton *SpeedButton6;
    vex::platform::DBEdit *DBEdit4;
    vex::platform::DBEdit *DBEdit6;
    vex::platform::DBEdit *DBEdit9;
    vex::platform::DBEdit *DBEdit10;
    vex::platform::DBEdit *DBEdit3;
    vex::platform::DBEdit *DBEdit5;
    vex::platform::DBEdit *DBEdit13;
    QToolButton *B_Almoxarifado;
    QLabel *lblAlmoxarifado;
    vex::platform::DBEdit *DBEdit11;
    QToolButton *b_usuario;
    QLabel *lblSolicitante;
    vex::platform::DBDateEdit *AdrockDBDateTimeEdit2;
    vex::platform::DBCheckBox *DBCheckBox1;
    vex::platform::DBMemo *DBMemo1;
    vex::platform::DBMemo *DBMemo2;
    vex::platform::DBEdit *edtOrdemServico;
    QToolButton *btnOrdemServico;
    QLabel *txtOrdemServico;
    QGroupBox *GroupBox1;
    vex::platform::DBEdit *DBEdit12;
    QToolButton *SpeedButton4;
    QLabel *lblObjetoCusto;
    QLabel *LabelEmpenho;
    vex::platform::DBEdit *DBEdit14;
    QToolButton *SpeedButton5;
    QLabel *lblEmpenho;
    QGroupBox *GroupBoxEstoque;
    QLabel *lblEstoqueAtual;
    QLabel *lblEstoqueMinimo;
    QLabel *lblEstoqueMaximo;
    QGroupBox *GroupBoxConsumo;
    QLabel *lblConsumoMesAtual;
    QLabel *lblConsumoMesAnterior;
    QLabel *lblConsumoMedio;
    QGroupBox *GroupBoxPendencias;
    QLabel *lblSolicitacoesPendentes;
    QLabel *lblOrdensPendentes;
    QLabel *lblUltimaCompra;
    QToolButton *B_SolicitacoesPendentes;
    QToolButton *B_AdicionaAnexo;
    QToolButton *B_ExcluiAnexo;
    QToolButton *B_VisualizaAnexo;
    QMenu *PopupMenuAnexos;
    QAction *Adiciona2;
    QAction *Exclui2;
    QAction *VisualizaAnexo1;
    vex::platform::DBGrid *DBGridAnexos;
    vex::platform::Query *Q_Anexos;
    vex::platform::UpdateSQL *UpdateAnexos;
    vex::platform::DataSource *DS_Anexos;
    vex::platform::Query *Q_ContaContabil;
    vex::platform::Query *Q_Pesquisa_Material;
    vex::platform::Query *q_validacao;
    vex::platform::Query *Q_DadosEstoque;

    // PLANO_CONTAS_UNIFICADO of the configuration, read when the form is shown.
    int plano_contas_unificado = 0;
    // The pending figures of the last reading of the stock figures.
    double SolicitacoesPendentes = 0;
    double OrdensPendentes = 0;

    // The group "Classificação Consumo" is shown for this request.
    bool ClassificacaoConsumoVisivel() const;

    // Refuses (message, then a silent abort) a warehouse that does not belong to the company or
    // holds no stock row of the material (any material for 0), or whose stock row is inactive.
    void ValidaAlmoxarifado(const vex::platform::Variant &Material,
                            const vex::platform::Variant &Empresa,
                            const vex::platform::Variant &Almoxarifado);
    // Reads the account's cost-centre data and fits the cost object field to it.
    void verifica_conta_contabil(const vex::platform::Variant &Conta);
    // A direct-application material turns a stock request into a direct one.
    void ValidaAplicacaoDireta();
    // The session user may change the account (ALTERAR_EMPENHO_SOLICIT_COMPRA = 1).
    bool PermiteAlterarEmpenho();
    // The read-only view of one request: every control off but leaving, the memos and the type
    // (read-only) and the attachment view; "Novo" and "Grava" hidden, their menu items kept.
    void PreparaVisualizacao();
    // Reads the material's stock, consumption and pending figures into the labels.
    void AtualizaDadosEstoque();

    // handlers
    void FormCreate() override;
    void FormShow() override;
    void FormClose(vex::platform::CloseAction &Action) override;
    void B_NovoClick() override;
    void B_GravaClick() override;
    // Saves the request unless another user saved it since it was read.
    void Grava() override;
    void DBEdit1Exit();
    void DBEdit2Exit();
    void DBEdit11Exit();
    void DBEdit12Exit();
    void DBEdit13Exit();
    void DBEdit14Exit();
    void edtOrdemServicoExit();
    void b_EmpresaClick();
    void SpeedButton6Click();
    void B_AlmoxarifadoClick();
    void b_usuarioClick();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void btnOrdemServicoClick();
    void AdrockDBRadioGroup1Click();
    void B_SolicitacoesPendentesClick();
    void B_AdicionaAnexoClick();
    void B_ExcluiAnexoClick();
    void B_VisualizaAnexoClick();

private:
    void CriaCabecalho(QWidget *pai);
    void CriaClassificacao(QWidget *pai);
    void CriaFiguras(QWidget *pai);
    void CriaAnexos();
    void CriaDatasets();
    void LigaEventos();
    vex::platform::Field *Campo(const char *Nome) const;
    bool Editando() const;
    // The exit that saving and "Novo" run first: the account's when it holds text, else the
    // material's.
    void ExecutaSaidas();
    // The account (while "Classificação Consumo" is shown) and the requester are given; false,
    // with the message, when one is missing.
    bool ContaESolicitanteInformados();
    // Step 4 of showing: the defaults of a new request.
    void DefaultsNovaSolicitacao();
    // Shows the names beside the codes.
    void AtualizaRotulos();
    void LimpaRotulos();
    // "Classificação Consumo" and the form's height follow the type under the unified chart.
    void AjustaClassificacao();
    // Enables the data controls of the "Geral" tab.
    void HabilitaDados(bool Habilita);
    // The valid accounts of the material (both kinds), for the family, group and company given;
    // with a code it checks that one account.
    std::unique_ptr<vex::platform::Query> ContasValidas(const vex::platform::Variant &Conta,
                                                        bool ComMaterial);
    // Opens the attachments of the request.
    void AbreAnexos();
    // Posts a pending change of an attachment's description or send flag.
    void GravaAnexoPendente();
    // Sets the search button and edit of the cost object locked or free.
    void TravaObjetoCusto(bool Trava);

    // The private folder attachments are written to for viewing; made on the first view and
    // removed when the form closes.
    std::unique_ptr<PastaAnexos> pastaAnexos_;
    // The material the material field's exit last saw: the forecast of a new request follows
    // the material only when it changed.
    vex::platform::Variant materialDaSaida_;
};

// The entry form of the request list.
extern TF_Detalhe_Solicitacao_Compra2_Novo *F_Detalhe_Solicitacao_Compra2_Novo;
