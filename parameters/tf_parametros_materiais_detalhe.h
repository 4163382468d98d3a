#pragma once
// The editor of one company's parameters row: the company, then eleven tabs with every column of
// the row as its control. Every control binds to the list's row (DS_Parametros); the list owns the
// row, its rules and its saving. The editor answers the rule book through EditorParametros.
#include "core/bases/tf_detail_grid2.h"
#include "parameters/dependencias_parametros.h"
#include "parameters/editor_parametros.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

class CampoPesquisa;
class QHideEvent;
struct OpcoesDevolucao;
class QAction;
class QGroupBox;
class QLabel;
class QTabWidget;
class QToolButton;
class TF_Parametros_Materiais;

namespace vex::platform {
class DataSource;
class DBCheckBox;
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBGroupedGrid;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class DBSpinEdit;
class DBText;
class Query;
class UpdateSQL;
class Dataset;
} // namespace vex::platform

// The writes of the satellite lists, each under the session's right of its kind.
enum class EscritaSatelite { Inclusao, Alteracao, Exclusao };

class TF_Parametros_Materiais_Detalhe : public TF_DetailGrid2, public EditorParametros {
    Q_OBJECT
public:
    // The list is the owner: the controls bind to its row.
    explicit TF_Parametros_Materiais_Detalhe(TF_Parametros_Materiais *lista);

    // components
    QGroupBox *Panel_Empresa;
    vex::platform::DBLookupComboBox *cmbEmpresa;
    QTabWidget *PageControl1;
    vex::platform::Query *Q_Empresa;
    vex::platform::DataSource *DS_Empresa;
    vex::platform::Query *qryTipoLigacao;
    vex::platform::DataSource *dsTipoLigacao;
    vex::platform::Query *qryGrupoTensao;
    vex::platform::DataSource *dsGrupoTensao;
    vex::platform::Query *Q_DevolucaoFinanceiraDefault;
    vex::platform::DataSource *DS_DevolucaoFinanceiraDefault;
    vex::platform::Query *Q_DevolucaoFinanceiraDefaultMP;
    vex::platform::DataSource *DS_DevolucaoFinanceiraDefaultMP;
    // The numeric code ranges of the configuration row.
    vex::platform::Query *Q_CONFIG_ORBEQ;
    vex::platform::UpdateSQL *upd_CONFIG_ORBEQ;
    vex::platform::DataSource *dsCONFIG_ORBEQ;
    vex::platform::DBCheckBox *cbControleFaixaNumAtiva;
    vex::platform::DBEdit *edtFaixaSuprimentoIni;
    vex::platform::DBEdit *edtFaixaSuprimentoFim;
    vex::platform::DBEdit *edtFaixaProdutoIni;
    vex::platform::DBEdit *edtFaixaProdutoFim;
    vex::platform::DBEdit *edtFaixaServicoIni;
    vex::platform::DBEdit *edtFaixaServicoFim;
    // The value bands of the participants a quotation needs.
    vex::platform::Query *Q_Participantes;
    vex::platform::UpdateSQL *updParticipantes;
    vex::platform::DataSource *dsParticipantes;
    vex::platform::Query *Q_Confirmacao;
    vex::platform::DBGrid *dbgParticipantes;
    QToolButton *B_Adiciona;
    QToolButton *B_Exclui;
    QAction *AdicionaBanda1;
    QAction *ModificaBanda1;
    QAction *ExcluiBanda1;
    // The users who may write off divergences of entry notes.
    vex::platform::Query *Q_Compras_Usuarios;
    vex::platform::DataSource *dsCompras_Usuarios;
    vex::platform::DBGrid *dbgUsuarios;
    QToolButton *btnIncluiUsuario;
    QToolButton *btnExcluiUsuario;
    QAction *AdicionaUsuario1;
    QAction *ModificaUsuario1;
    QAction *ExcluiUsuario1;
    // The materials whose exit requires a barcode reading.
    vex::platform::Query *Q_MaterialSaidaCodBarras;
    vex::platform::UpdateSQL *UP_MaterialSaidaCodBarras;
    vex::platform::DataSource *DS_MaterialSaidaCodBarras;
    vex::platform::Query *Q_TipoCodBarras;
    vex::platform::DataSource *DS_TipoCodBarras;
    vex::platform::DBGroupedGrid *grdMaterialCodBarras;
    vex::platform::DBLookupComboBox *cmbTipoCodBarras;
    QToolButton *btnIncluiMaterialCodBarras;
    QToolButton *btnExcluiMaterialCodBarras;
    // The product line of each material group.
    vex::platform::Query *Q_MateriaisBRC;
    vex::platform::UpdateSQL *upd_MateriaisBRC;
    vex::platform::DataSource *dsMateriaisBRC;
    vex::platform::DBGrid *dbgLinhaProduto;
    QToolButton *btnAlterarConfiguracoes;
    // Left for the lists of value bands, barcode materials, product lines and write-off users.
    QGroupBox *grpParticipantes;
    QGroupBox *grpMateriaisCodBarras;
    QGroupBox *grpLinhaProduto;
    QGroupBox *grpUsuarios;
    vex::platform::DBComboBox *cmbPortaImpressaoEtiquetas;
    vex::platform::DBEdit *DBEdit18;
    vex::platform::DBDateEdit *dtPeriodoConsumoInicial;
    vex::platform::DBDateEdit *dtPeriodoConsumoFinal;
    vex::platform::DBEdit *edtComplementoTitulo;
    vex::platform::DBEdit *DBEdit6;
    vex::platform::DBCheckBox *ckbImprimeEtiquetaCodBarra;
    vex::platform::DBCheckBox *ckbIsentaIPI;
    vex::platform::DBCheckBox *ckbUtilizaDevolucaoFuncionario;
    vex::platform::DBDateEdit *dtDataInicioTransferencias;
    vex::platform::DBCheckBox *ckbValidarValorCombinado;
    vex::platform::DBCheckBox *ckbUtilizaWorkflowProduto;
    vex::platform::DBEdit *edtMotivoInativarInclusao;
    vex::platform::DBEdit *edtMotivoInativarAlteracao;
    vex::platform::DBEdit *DBEdit2;
    vex::platform::DBEdit *DBEdit3;
    vex::platform::DBEdit *DBEdit4;
    vex::platform::DBEdit *DBEdit21;
    vex::platform::DBEdit *DBEdit9;
    vex::platform::DBEdit *edtDiasFuturosEstoque;
    vex::platform::DBEdit *DBEdit10;
    vex::platform::DBEdit *DBEdit11;
    vex::platform::DBEdit *DBEdit12;
    vex::platform::DBEdit *DBEdit13;
    vex::platform::DBEdit *edtAjusteEntrada;
    vex::platform::DBEdit *edtAjusteSaida;
    vex::platform::DBEdit *edtNotasReferenciadas;
    vex::platform::DBEdit *DBEditRetMatREq;
    vex::platform::DBEdit *DBEdtEntReqAlm;
    vex::platform::DBEdit *edTipoManutencao;
    vex::platform::DBCheckBox *DBCheckBox3;
    vex::platform::DBEdit *DBEdit5;
    vex::platform::DBCheckBox *ckbUtilizaAlcadaMinimo;
    vex::platform::DBCheckBox *ckbUtilizaLeituraCracha;
    vex::platform::DBCheckBox *ckbImprimeValeFuncionario;
    vex::platform::DBCheckBox *ckbGerarReservaMateriaisExecucaoPreventivas;
    vex::platform::DBEdit *edtAlmoxarifadoReserva;
    vex::platform::DBEdit *edtDiasExecucaoReserva;
    vex::platform::DBText *txtNumeroJobReserva;
    vex::platform::DBText *txtUltimaExecJobReserva;
    vex::platform::DBText *txtProximaExecJobReserva;
    vex::platform::DBEdit *edtHoraExecReserva;
    vex::platform::DBCheckBox *cbUtilizaSaidaMateriaisLeituraCodBarras;
    vex::platform::DBCheckBox *cbBloquearRequisicaoCodBarras;
    vex::platform::DBCheckBox *DBCheckBox10;
    vex::platform::DBSpinEdit *DBEdit20;
    vex::platform::DBText *txtNumeroJobCancelaReq;
    vex::platform::DBText *txtUltimaExecCancelaReq;
    vex::platform::DBText *txtProximaExecCancelaReq;
    vex::platform::DBEdit *edtHoraExecCancelaRequisicoes;
    vex::platform::DBLookupComboBox *cmbTipoLigacao;
    vex::platform::DBLookupComboBox *cmbGrupoTensao;
    vex::platform::DBCheckBox *chkUtilizaBRC;
    vex::platform::DBEdit *edtAlmoxarifadoRecepcao;
    vex::platform::DBCheckBox *ckbEnviaItensRecepcionadosControleQualidade;
    vex::platform::DBEdit *edtSetorResponsavelBRC;
    vex::platform::DBEdit *edtMotivoBloqueioBRC;
    vex::platform::DBEdit *edtEstoqueSeguranca;
    vex::platform::DBCheckBox *ckbConsideraDescOCNE;
    vex::platform::DBRadioGroup *rdgEmpenhoObjetoCompraDireta;
    vex::platform::DBCheckBox *ckbPermiteObjCustoBemBaixado;
    vex::platform::DBRadioGroup *rdgFormatoCondicaoPagamento;
    vex::platform::DBEdit *DBEUsuarioSolicitacaoAutomatica;
    vex::platform::DBMemo *memObsSolicitacaoAutomatica;
    vex::platform::DBCheckBox *chbUnicaSolicitacao;
    vex::platform::DBRadioGroup *rdgUnicaSolicitacao;
    vex::platform::DBCheckBox *cxSCompraAprovada;
    vex::platform::DBEdit *DBEditliaprovada;
    vex::platform::DBCheckBox *cxSCompraReprovada;
    vex::platform::DBEdit *edtSCompraR;
    vex::platform::DBCheckBox *cxProcessoLiberado;
    vex::platform::DBEdit *DBEditocaprovada;
    vex::platform::DBCheckBox *cxOrdemCompraA;
    vex::platform::DBEdit *dbdtocaprovada;
    vex::platform::DBCheckBox *cxOrdemCompraR;
    vex::platform::DBEdit *edtOCompraR;
    vex::platform::DBCheckBox *cxNotaEntradaFechada;
    vex::platform::DBEdit *DBEditnot;
    vex::platform::DBCheckBox *ckbPermiteVariosVencedores;
    vex::platform::DBEdit *edtTamanhoMaximoAnexo;
    vex::platform::DBEdit *edtLinkCotacaoWeb;
    vex::platform::DBEdit *edtAutoTextoCotacao;
    vex::platform::DBCheckBox *chbUtilizaProcessoWEB;
    vex::platform::DBEdit *edtUrlCriptografiaCotacao;
    vex::platform::DBEdit *edtUrlProcessoWeb;
    vex::platform::DBEdit *edtAutoTextoProcessoWEB;
    vex::platform::DBCheckBox *ckbAtivarAlcadasCompras;
    vex::platform::DBEdit *edtAutoTextoOrdemCompra;
    vex::platform::DBCheckBox *ckbAtivaValidacaoPagamentoOC;
    vex::platform::DBRadioGroup *rdgPercentual;
    vex::platform::DBEdit *edtPercToleranciaPrazoPagto;
    vex::platform::DBEdit *edtDiasToleranciaPrazoPagto;
    vex::platform::DBRadioGroup *rdgMetodoCalcPrazoEntregaOC;
    vex::platform::DBRadioGroup *rdgImprimePrazoPgtoOC;
    vex::platform::DBCheckBox *chbUtilizaNotifyFollowUP;
    vex::platform::DBEdit *edtAutoTextoFollowUP;
    vex::platform::DBCheckBox *DBCheckBoxnotfc;
    vex::platform::DBEdit *DBEditautoenviarnot;
    vex::platform::DBEdit *edtTempoAtingidoPrazoEntrega;
    vex::platform::DBText *txtNumeroJobPrazoEntrega;
    vex::platform::DBText *txtUltimaExec;
    vex::platform::DBText *txtProximaExec;
    vex::platform::DBEdit *edtHoraPrazo;
    vex::platform::DBEdit *edtEmpresaLocalAdtoOC;
    vex::platform::DBEdit *edtEspecieAdtoOC;
    vex::platform::DBEdit *edtContaAdtoOC;
    vex::platform::DBEdit *edtObjetoCustoAdtoOC;
    vex::platform::DBCheckBox *dbcMonitorarProcessoCompra;
    vex::platform::DBEdit *DBEAutoTextoMonitorar;
    vex::platform::DBEdit *edtQtdHorasSolicitacaoUrgente;
    vex::platform::DBEdit *edtQtdHorasSolicitacaoNormal;
    vex::platform::DBEdit *edtQtdHorasProcessoCompra;
    vex::platform::DBEdit *edtQtdHorasRequisicaoMaterial;
    vex::platform::DBCheckBox *dbcReenviarMonitorarProcessoCompra;
    vex::platform::DBEdit *edtQtdHorasReenvioMonitorar;
    vex::platform::DBEdit *edtEmailDestinatario;
    vex::platform::DBEdit *edtEmailDestinatarioCC;
    vex::platform::DBCheckBox *DBCheckBox6;
    vex::platform::DBCheckBox *ckbPermiteAlterarDevFinanceira;
    vex::platform::DBLookupComboBox *cmbDevolucaoFinanceiraDefault;
    vex::platform::DBLookupComboBox *cmbDevolucaoFinanceiraDefaultMP;
    vex::platform::DBCheckBox *ckUtilizaAbatimentotTitulo;
    vex::platform::DBEdit *edtTipoBaixa;
    vex::platform::DBCheckBox *chkGerarTituloReceber;
    vex::platform::DBEdit *edtEmpresaLocal;
    vex::platform::DBEdit *edtMoeda;
    vex::platform::DBEdit *edtContaContabil;
    vex::platform::DBEdit *edtEspecieCobrancaTit;
    vex::platform::DBEdit *edtEspecieTitulo;
    vex::platform::DBEdit *edtAgenteTitulo;
    vex::platform::DBEdit *edtDiasVencimento;
    vex::platform::DBCheckBox *ckbGerarAdiantamentoDevolucao;
    vex::platform::DBEdit *edtEmpresaLocalAdto;
    vex::platform::DBEdit *edtEspecieTituloAdto;
    vex::platform::DBEdit *edtTipoBaixaAdto;
    vex::platform::DBEdit *edtContaContabilAdto;
    vex::platform::DBEdit *edtObjetoCustoAdto;
    vex::platform::DBCheckBox *ckbGeraOcorrencia;
    vex::platform::DBEdit *edtOcorrencia;
    vex::platform::DBEdit *edtCategoriaSaida;
    vex::platform::DBEdit *edtAgente;
    vex::platform::DBEdit *edtTabelaPreco;
    vex::platform::DBEdit *edtCondicaoPagamento;
    vex::platform::DBEdit *edtEspecieCobranca;
    vex::platform::DBCheckBox *ckbMarcarAutoNotaEntradaDifal;
    vex::platform::DBCheckBox *Ckb_GerarTituloPagarDifal;
    vex::platform::DBEdit *Edt_CodigoFornecedorDifal;
    vex::platform::DBEdit *Edt_ContaContabilDifal;
    vex::platform::DBRadioGroup *RdG_BuscaTipoImpostoDifal;
    vex::platform::DBEdit *Edt_CodigoObjetoCustoDifal;
    vex::platform::DBEdit *edtPrefixoDocumentoDifal;
    vex::platform::DBSpinEdit *spnDiaVencimentoDifal;
    vex::platform::DBRadioGroup *rdgFatoGeradorVencimentoDifal;
    vex::platform::DBCheckBox *ckbVencimentoProximoMesDifal;
    vex::platform::DBCheckBox *ckbAntecipaVencimentoDifal;
    vex::platform::DBRadioGroup *RdG_RessarcimentoAutomatico;
    vex::platform::DBEdit *Edt_CodigoEmpresaLocal;
    vex::platform::DBEdit *Edt_SequencialEspecieTitulo;
    vex::platform::DBEdit *Edt_CodigoContaContabil;
    vex::platform::DBEdit *Edt_IdEspecieCobranca;
    vex::platform::DBEdit *Edt_CodigoBanco;
    vex::platform::DBEdit *Edt_SequencialContaCorrente;
    vex::platform::DBEdit *Edt_Moeda;
    vex::platform::DBEdit *edtPrefixoDocumento;
    vex::platform::DBSpinEdit *SpE_DiaVencimento;
    vex::platform::DBCheckBox *ckbVencimentoProximoMes;

    // The unified chart of accounts of the configuration, read when the editor is shown.
    int plano_contas_unificado = 0;
    // The DIFAL cost object's exit checks it against the account's objects while this is on.
    bool ValidaObjetoCustoDaContaContabil = true;

    // The lookup fields, by the column of their edit.
    std::map<QString, CampoPesquisa *> CamposPesquisa;

    // The tab page of a path ("Compras/Geral/Cotação"), nullptr for an unknown one.
    QWidget *Aba(const QString &Caminho) const;
    // The controls bound to a column (two for DIAS_VENCIMENTO), in screen order.
    std::vector<QWidget *> ControlesDaColuna(const QString &Coluna) const;
    // The search button and the description of a lookup column.
    QToolButton *BotaoDaColuna(const QString &Coluna) const;
    vex::platform::DBText *DescricaoDaColuna(const QString &Coluna) const;

    // handlers
    // Brings every list, option and field in line with the row, in a fixed order of steps.
    void FormShow() override;
    // Every save (the button, the close question, the Novo button, the lists that save the row
    // first): the right to save the row, the two rejection checks, the cancellation hour and the
    // focused control's exit, then in one transaction the ranges, the check that no other session
    // changed the row, and the row's save.
    void Grava() override;
    // Closing a stored row asks whether to save only when the user changed something: what the
    // show routine derived from the row is not a change of the user's.
    void FormClose(vex::platform::CloseAction &Action) override;
    // The company picker's close-up and exit: a company that has another row is refused.
    void cmbEmpresaCloseUp();
    // The exits of the hour edits.
    void edtHoraExecReservaExit();
    void edtHoraExecCancelaRequisicoesExit();
    void edtHoraPrazoExit();
    void PageControl1Change();
    // The caption "Fator Estoque Segurança".
    void lblEstoqueSegurancaClick();
    // Switch handlers of the option dependencies.
    void DBCheckBox10Click();
    void RdG_RessarcimentoAutomaticoClick();
    // The financial-return options and their switch.
    void OpcaoDevolucaoClick(const QString &Codigo);
    void ckbPermiteAlterarDevFinanceiraClick();
    // Enables an option's fields; rebuilds the two default lists and shows and stores S and M.
    void HabilitaGrupoDevolucao(const QString &Codigo, bool Ligado);
    void AtualizaDefaultsDevolucao(const vex::platform::Variant &Suprimento,
                                   const vex::platform::Variant &MateriaPrima);

    // The editor on the screen (from its show to its hiding) and the row in edit or insert.
    SituacaoEditor Situacao() const;
    // Applies a dependency's result to the controls and the row.
    void AplicaEfeito(const EfeitoDependencia &Efeito);
    void cbControleFaixaNumAtivaClick();
    void Q_CONFIG_ORBEQBeforePost(vex::platform::Dataset &DataSet);
    void Q_CONFIG_ORBEQAfterPost(vex::platform::Dataset &DataSet);
    // Posts the ranges being edited into the save's open transaction, under a savepoint of their
    // own; true when they were written. The save then concludes them (committed: read again) or
    // takes them up again (rolled back: back in edit with what the user typed).
    bool GravaFaixas();
    void ConcluiFaixas();
    void RetomaFaixas();
    void btnIncluiUsuarioClick();
    void Q_ParticipantesAfterOpen(vex::platform::Dataset &DataSet);
    void Q_ParticipantesBeforePost(vex::platform::Dataset &DataSet);
    void Q_ParticipantesAfterPost(vex::platform::Dataset &DataSet);
    void B_AdicionaClick();
    void B_ExcluiClick();
    void btnExcluiUsuarioClick();
    void btnIncluiMaterialCodBarrasClick();
    void btnAlterarConfiguracoesClick();
    // The search button of a line-code cell.
    void PesquisaLinhaProduto();
    void Q_MateriaisBRCBeforePost(vex::platform::Dataset &DataSet);
    void Q_MateriaisBRCAfterPost(vex::platform::Dataset &DataSet);
    // The line code editable and the change button on while the BRC rule is used.
    void HabilitaLinhasProduto(bool Ligado);
    // The product lines of a company's groups (a company being chosen reopens them).
    void AbreLinhasProduto(const vex::platform::Variant &Empresa);
    void btnExcluiMaterialCodBarrasClick();
    // The barcode list's switch: off also stores the requisition block as 0.
    void HabilitaMateriaisCodBarras(bool Ligado);

    // Saving the row shown needs the right to insert a new one or to update a stored one. The
    // refusal to show, empty when the save may go on.
    QString RecusaLinha() const;
    // The lists beside the row are part of editing it: a write needs the right to change the row
    // and the right of its own kind.
    QString RecusaSatelite(EscritaSatelite Escrita) const;
    bool PodeGravarSatelite(EscritaSatelite Escrita) const
    {
        return RecusaSatelite(Escrita).isEmpty();
    }
    // Says why and aborts, before any question, when the rights forbid the write.
    void ExigeDireitoSatelite(EscritaSatelite Escrita);

    // EditorParametros
    EmpresaEditor EmpresaEscolhida() const override;
    QString TextoDaEdicao(const QString &Coluna) const override;
    QString TextoAutoTextoProcessoWeb() const override;
    QString LegendaDaCaixa(const QString &Coluna) const override;
    void AtivaAba(AbaParametros Aba) override;
    void FocaColuna(const QString &Coluna, bool SelecionaTexto) override;

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void CriaDependencias();
    void CriaDevolucao();
    // The financial-return options ticked on the screen.
    OpcoesDevolucao OpcoesMarcadas() const;
    void AplicaDependenciasNaAbertura();
    // The row's column (Null when the row is not open).
    vex::platform::Variant Coluna(const char *Nome) const;
    bool Marcada(const char *Coluna) const;
    // Writes a column only when its value changes, so that an unchanged row asks nothing on
    // closing.
    void Escreve(const QString &Coluna, const vex::platform::Variant &Valor);
    // The hour edit's text into its fraction-of-a-day column; refuses a text that is no hour.
    void ConverteHora(vex::platform::DBEdit *Edicao, const char *Coluna);
    // The row as the show routine left it, and whether a stored row and the ranges still are as
    // shown.
    void GuardaLinhaExibida();
    bool ComoExibida() const;
    // The cancellation hour's edit into its column and its fraction of a day, when it is used.
    void ConverteHoraCancelamento();
    // With the reimbursement on, a code its lookup could not find refuses the save.
    void VerificaRessarcimento();
    void CriaFaixas();
    void AbreFaixas();
    void CriaUsuarios();
    void CriaParticipantes();
    void AbreParticipantes();
    // The bands' buttons, menu items and grid follow the rights.
    void HabilitaParticipantes();
    void FocaColunaParticipantes(int Coluna);
    // The users' buttons, grid and menu items follow the write-off permission.
    void HabilitaUsuarios();
    void AbreUsuarios(const vex::platform::Variant &Empresa);
    void CriaMateriaisCodBarras();
    void CriaLinhasProduto();
    void AbreMateriaisCodBarras(const vex::platform::Variant &Empresa);
    // Buttons, kind and caption follow the switch, the row left as it is.
    void MostraMateriaisCodBarras(bool Ligado);
    // Include only once a company is chosen (and only with the right to insert).
    bool InclusaoCodBarrasAberta() const;
    void HabilitaInclusaoCodBarras();
    void GravaMateriaisCodBarras();
    void CriaDatasets();
    void CriaEmpresa();
    void CriaAbas();
    void CriaControles();
    // The page of a path, made with its parents on first use.
    QWidget *Pagina(const QString &Caminho);
    // The group box of a page, made on first use.
    QWidget *Grupo(QWidget *Pagina, const QString &Legenda);
    template <class T> T *Controle(const char *Objeto) const
    {
        return findChild<T *>(QString::fromLatin1(Objeto));
    }

    TF_Parametros_Materiais *lista_;
    bool exibido_ = false;
    // Each column's text when the show routine ended; empty for a new row.
    QStringList linhaExibida_;
    bool materiaisCodBarrasLigado_ = false;
    // The BRC switch opened the product lines.
    bool linhasProdutoLigadas_ = false;
    std::map<QString, QWidget *> paginas_;
    std::map<QString, QTabWidget *> abasInternas_;
    std::map<std::pair<QWidget *, QString>, QWidget *> grupos_;
    std::multimap<QString, QWidget *> controles_;
    std::map<QString, QToolButton *> botoes_;
    std::map<QString, vex::platform::DBText *> descricoes_;
};

// The editor while the list is open.
extern TF_Parametros_Materiais_Detalhe *F_Parametros_Materiais_Detalhe;
