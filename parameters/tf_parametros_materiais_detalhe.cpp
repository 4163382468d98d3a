/*
 * Builds the window that edits one parameters row and answers what the rule book asks about it.
 * Most controls come from a table, the inventory: each entry names a tab, an optional group, a
 * column and a kind of control, and the control made from it is bound to the list's data source,
 * so that editing goes straight to the list's current row. Maps keyed by tab path and by column
 * are filled while building, and later calls find pages, controls, buttons and descriptions
 * through them. The build order matters: datasets, then tabs, then controls, then whatever looks
 * those up.
 */
#include "parameters/tf_parametros_materiais_detalhe.h"

#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "parameters/campo_pesquisa.h"
#include "parameters/inventario_parametros.h"
#include "parameters/membros_contas.h"
#include "parameters/tf_parametros_materiais.h"
#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_date_edit.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/db_radio_group.h"
#include "platform/ui/db_spin_edit.h"
#include "platform/ui/db_text.h"
#include "platform/ui/geometria_janela.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vex::platform;

// Set by the list's FormCreate and cleared by its FormDestroy, which also owns the end of the
// editor's life.
TF_Parametros_Materiais_Detalhe *F_Parametros_Materiais_Detalhe = nullptr;

namespace {

// NOME is the plain name, and RAZAO_SOCIAL the label of the combo, with the code in front. The
// '09' format keeps a place for the sign, so company 7 reads "( 07) " before its name, and a code
// outside -9 to 99, such as 100, reads "(###) ". The ORDER BY is qualified with E. to sort by the
// stored name; the bare alias would sort by the label, and so by code. Only companies the session
// has permission for are listed.
const char *const SqlEmpresa = R"(
SELECT E.CODIGO_EMPRESA,
       E.RAZAO_SOCIAL NOME,
       '(' || CASE WHEN E.CODIGO_EMPRESA BETWEEN -9 AND 99 THEN to_char(E.CODIGO_EMPRESA, '09')
                   ELSE '###' END || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL
  FROM ORBEQ_FIS.EMPRESA E
 WHERE ORBEQ.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1
 ORDER BY E.RAZAO_SOCIAL)";

// The ports a label printer may be on.
const QStringList PortasImpressao = {"PRN", "LPT1", "LPT2", "COM1", "COM2", "COM3", "COM4"};

struct Lista {
    const char *nome;
    const char *sql;
};

// The '/' that separates a path's last tab from its parents; a " / " is part of a tab's name
// ("Formato E-Mail / Web"). -1 for a top tab.
int UltimaBarra(const QString &caminho)
{
    // Searches from the end and stops before index 0, so that the character before the slash can
    // always be read. In "Compras/Geral/Formato E-Mail / Web" the last slash has a space on both
    // sides and is passed over; the result is 13, the slash after "Geral". A space on one side
    // only does not protect a slash.
    for (int i = int(caminho.size()) - 1; i > 0; --i) {
        if (caminho[i] == u'/' &&
            !(caminho[i - 1] == u' ' && i + 1 < caminho.size() && caminho[i + 1] == u' '))
            return i;
    }
    return -1;
}

QFormLayout *FormularioDe(QWidget *container)
{
    // Gives null when the container has no layout or one of another kind. The containers used by
    // CriaControles both carry a form layout: the area made in CriaAbas and the boxes made in
    // Grupo.
    return qobject_cast<QFormLayout *>(container->layout());
}

} // namespace

TF_Parametros_Materiais_Detalhe::TF_Parametros_Materiais_Detalhe(TF_Parametros_Materiais *lista)
    : TF_DetailGrid2(lista), lista_(lista)
{
    setObjectName(QStringLiteral("F_Parametros_Materiais_Detalhe"));
    setWindowTitle(QStringLiteral("Detalhes de Parâmetros do Módulo Suprimentos"));
    // As large as its pages ask on a screen that has the room; a lower one scrolls each page.
    resize(1000, 900);
    // The order of these four is fixed. The company combo and the list combos need the data
    // sources, and the inventory's controls need the pages that CriaAbas creates.
    CriaDatasets();
    CriaEmpresa();
    CriaAbas();
    CriaControles();
    // These members are shortcuts to controls that CriaControles has just made from the inventory,
    // asked for by the object name given there. A control renamed or changed to another kind in
    // the inventory needs the same change here, in the name or in the template argument.
    cmbPortaImpressaoEtiquetas = Controle<vex::platform::DBComboBox>("cmbPortaImpressaoEtiquetas");
    DBEdit18 = Controle<vex::platform::DBEdit>("DBEdit18");
    dtPeriodoConsumoInicial = Controle<vex::platform::DBDateEdit>("dtPeriodoConsumoInicial");
    dtPeriodoConsumoFinal = Controle<vex::platform::DBDateEdit>("dtPeriodoConsumoFinal");
    edtComplementoTitulo = Controle<vex::platform::DBEdit>("edtComplementoTitulo");
    DBEdit6 = Controle<vex::platform::DBEdit>("DBEdit6");
    ckbImprimeEtiquetaCodBarra = Controle<vex::platform::DBCheckBox>("ckbImprimeEtiquetaCodBarra");
    ckbIsentaIPI = Controle<vex::platform::DBCheckBox>("ckbIsentaIPI");
    ckbUtilizaDevolucaoFuncionario =
        Controle<vex::platform::DBCheckBox>("ckbUtilizaDevolucaoFuncionario");
    dtDataInicioTransferencias = Controle<vex::platform::DBDateEdit>("dtDataInicioTransferencias");
    ckbValidarValorCombinado = Controle<vex::platform::DBCheckBox>("ckbValidarValorCombinado");
    ckbUtilizaWorkflowProduto = Controle<vex::platform::DBCheckBox>("ckbUtilizaWorkflowProduto");
    edtMotivoInativarInclusao = Controle<vex::platform::DBEdit>("edtMotivoInativarInclusao");
    edtMotivoInativarAlteracao = Controle<vex::platform::DBEdit>("edtMotivoInativarAlteracao");
    DBEdit2 = Controle<vex::platform::DBEdit>("DBEdit2");
    DBEdit3 = Controle<vex::platform::DBEdit>("DBEdit3");
    DBEdit4 = Controle<vex::platform::DBEdit>("DBEdit4");
    DBEdit21 = Controle<vex::platform::DBEdit>("DBEdit21");
    DBEdit9 = Controle<vex::platform::DBEdit>("DBEdit9");
    edtDiasFuturosEstoque = Controle<vex::platform::DBEdit>("edtDiasFuturosEstoque");
    DBEdit10 = Controle<vex::platform::DBEdit>("DBEdit10");
    DBEdit11 = Controle<vex::platform::DBEdit>("DBEdit11");
    DBEdit12 = Controle<vex::platform::DBEdit>("DBEdit12");
    DBEdit13 = Controle<vex::platform::DBEdit>("DBEdit13");
    edtAjusteEntrada = Controle<vex::platform::DBEdit>("edtAjusteEntrada");
    edtAjusteSaida = Controle<vex::platform::DBEdit>("edtAjusteSaida");
    edtNotasReferenciadas = Controle<vex::platform::DBEdit>("edtNotasReferenciadas");
    DBEditRetMatREq = Controle<vex::platform::DBEdit>("DBEditRetMatREq");
    DBEdtEntReqAlm = Controle<vex::platform::DBEdit>("DBEdtEntReqAlm");
    edTipoManutencao = Controle<vex::platform::DBEdit>("edTipoManutencao");
    DBCheckBox3 = Controle<vex::platform::DBCheckBox>("DBCheckBox3");
    DBEdit5 = Controle<vex::platform::DBEdit>("DBEdit5");
    ckbUtilizaAlcadaMinimo = Controle<vex::platform::DBCheckBox>("ckbUtilizaAlcadaMinimo");
    ckbUtilizaLeituraCracha = Controle<vex::platform::DBCheckBox>("ckbUtilizaLeituraCracha");
    ckbImprimeValeFuncionario = Controle<vex::platform::DBCheckBox>("ckbImprimeValeFuncionario");
    ckbGerarReservaMateriaisExecucaoPreventivas =
        Controle<vex::platform::DBCheckBox>("ckbGerarReservaMateriaisExecucaoPreventivas");
    edtAlmoxarifadoReserva = Controle<vex::platform::DBEdit>("edtAlmoxarifadoReserva");
    edtDiasExecucaoReserva = Controle<vex::platform::DBEdit>("edtDiasExecucaoReserva");
    txtNumeroJobReserva = Controle<vex::platform::DBText>("txtNumeroJobReserva");
    txtUltimaExecJobReserva = Controle<vex::platform::DBText>("txtUltimaExecJobReserva");
    txtProximaExecJobReserva = Controle<vex::platform::DBText>("txtProximaExecJobReserva");
    edtHoraExecReserva = Controle<vex::platform::DBEdit>("edtHoraExecReserva");
    cbUtilizaSaidaMateriaisLeituraCodBarras =
        Controle<vex::platform::DBCheckBox>("cbUtilizaSaidaMateriaisLeituraCodBarras");
    cbBloquearRequisicaoCodBarras =
        Controle<vex::platform::DBCheckBox>("cbBloquearRequisicaoCodBarras");
    DBCheckBox10 = Controle<vex::platform::DBCheckBox>("DBCheckBox10");
    // A spin control in spite of its name; the template argument has to follow the kind used in
    // the inventory, not the prefix.
    DBEdit20 = Controle<vex::platform::DBSpinEdit>("DBEdit20");
    txtNumeroJobCancelaReq = Controle<vex::platform::DBText>("txtNumeroJobCancelaReq");
    txtUltimaExecCancelaReq = Controle<vex::platform::DBText>("txtUltimaExecCancelaReq");
    txtProximaExecCancelaReq = Controle<vex::platform::DBText>("txtProximaExecCancelaReq");
    edtHoraExecCancelaRequisicoes =
        Controle<vex::platform::DBEdit>("edtHoraExecCancelaRequisicoes");
    cmbTipoLigacao = Controle<vex::platform::DBLookupComboBox>("cmbTipoLigacao");
    cmbGrupoTensao = Controle<vex::platform::DBLookupComboBox>("cmbGrupoTensao");
    chkUtilizaBRC = Controle<vex::platform::DBCheckBox>("chkUtilizaBRC");
    edtAlmoxarifadoRecepcao = Controle<vex::platform::DBEdit>("edtAlmoxarifadoRecepcao");
    ckbEnviaItensRecepcionadosControleQualidade =
        Controle<vex::platform::DBCheckBox>("ckbEnviaItensRecepcionadosControleQualidade");
    edtSetorResponsavelBRC = Controle<vex::platform::DBEdit>("edtSetorResponsavelBRC");
    edtMotivoBloqueioBRC = Controle<vex::platform::DBEdit>("edtMotivoBloqueioBRC");
    edtEstoqueSeguranca = Controle<vex::platform::DBEdit>("edtEstoqueSeguranca");
    ckbConsideraDescOCNE = Controle<vex::platform::DBCheckBox>("ckbConsideraDescOCNE");
    rdgEmpenhoObjetoCompraDireta =
        Controle<vex::platform::DBRadioGroup>("rdgEmpenhoObjetoCompraDireta");
    ckbPermiteObjCustoBemBaixado =
        Controle<vex::platform::DBCheckBox>("ckbPermiteObjCustoBemBaixado");
    rdgFormatoCondicaoPagamento =
        Controle<vex::platform::DBRadioGroup>("rdgFormatoCondicaoPagamento");
    DBEUsuarioSolicitacaoAutomatica =
        Controle<vex::platform::DBEdit>("DBEUsuarioSolicitacaoAutomatica");
    memObsSolicitacaoAutomatica = Controle<vex::platform::DBMemo>("memObsSolicitacaoAutomatica");
    chbUnicaSolicitacao = Controle<vex::platform::DBCheckBox>("chbUnicaSolicitacao");
    rdgUnicaSolicitacao = Controle<vex::platform::DBRadioGroup>("rdgUnicaSolicitacao");
    cxSCompraAprovada = Controle<vex::platform::DBCheckBox>("cxSCompraAprovada");
    DBEditliaprovada = Controle<vex::platform::DBEdit>("DBEditliaprovada");
    cxSCompraReprovada = Controle<vex::platform::DBCheckBox>("cxSCompraReprovada");
    edtSCompraR = Controle<vex::platform::DBEdit>("edtSCompraR");
    cxProcessoLiberado = Controle<vex::platform::DBCheckBox>("cxProcessoLiberado");
    DBEditocaprovada = Controle<vex::platform::DBEdit>("DBEditocaprovada");
    cxOrdemCompraA = Controle<vex::platform::DBCheckBox>("cxOrdemCompraA");
    dbdtocaprovada = Controle<vex::platform::DBEdit>("dbdtocaprovada");
    cxOrdemCompraR = Controle<vex::platform::DBCheckBox>("cxOrdemCompraR");
    edtOCompraR = Controle<vex::platform::DBEdit>("edtOCompraR");
    cxNotaEntradaFechada = Controle<vex::platform::DBCheckBox>("cxNotaEntradaFechada");
    DBEditnot = Controle<vex::platform::DBEdit>("DBEditnot");
    ckbPermiteVariosVencedores = Controle<vex::platform::DBCheckBox>("ckbPermiteVariosVencedores");
    edtTamanhoMaximoAnexo = Controle<vex::platform::DBEdit>("edtTamanhoMaximoAnexo");
    edtLinkCotacaoWeb = Controle<vex::platform::DBEdit>("edtLinkCotacaoWeb");
    edtAutoTextoCotacao = Controle<vex::platform::DBEdit>("edtAutoTextoCotacao");
    chbUtilizaProcessoWEB = Controle<vex::platform::DBCheckBox>("chbUtilizaProcessoWEB");
    edtUrlCriptografiaCotacao = Controle<vex::platform::DBEdit>("edtUrlCriptografiaCotacao");
    edtUrlProcessoWeb = Controle<vex::platform::DBEdit>("edtUrlProcessoWeb");
    edtAutoTextoProcessoWEB = Controle<vex::platform::DBEdit>("edtAutoTextoProcessoWEB");
    ckbAtivarAlcadasCompras = Controle<vex::platform::DBCheckBox>("ckbAtivarAlcadasCompras");
    edtAutoTextoOrdemCompra = Controle<vex::platform::DBEdit>("edtAutoTextoOrdemCompra");
    ckbAtivaValidacaoPagamentoOC =
        Controle<vex::platform::DBCheckBox>("ckbAtivaValidacaoPagamentoOC");
    rdgPercentual = Controle<vex::platform::DBRadioGroup>("rdgPercentual");
    edtPercToleranciaPrazoPagto = Controle<vex::platform::DBEdit>("edtPercToleranciaPrazoPagto");
    edtDiasToleranciaPrazoPagto = Controle<vex::platform::DBEdit>("edtDiasToleranciaPrazoPagto");
    rdgMetodoCalcPrazoEntregaOC =
        Controle<vex::platform::DBRadioGroup>("rdgMetodoCalcPrazoEntregaOC");
    rdgImprimePrazoPgtoOC = Controle<vex::platform::DBRadioGroup>("rdgImprimePrazoPgtoOC");
    chbUtilizaNotifyFollowUP = Controle<vex::platform::DBCheckBox>("chbUtilizaNotifyFollowUP");
    edtAutoTextoFollowUP = Controle<vex::platform::DBEdit>("edtAutoTextoFollowUP");
    DBCheckBoxnotfc = Controle<vex::platform::DBCheckBox>("DBCheckBoxnotfc");
    DBEditautoenviarnot = Controle<vex::platform::DBEdit>("DBEditautoenviarnot");
    edtTempoAtingidoPrazoEntrega = Controle<vex::platform::DBEdit>("edtTempoAtingidoPrazoEntrega");
    txtNumeroJobPrazoEntrega = Controle<vex::platform::DBText>("txtNumeroJobPrazoEntrega");
    txtUltimaExec = Controle<vex::platform::DBText>("txtUltimaExec");
    txtProximaExec = Controle<vex::platform::DBText>("txtProximaExec");
    edtHoraPrazo = Controle<vex::platform::DBEdit>("edtHoraPrazo");
    edtEmpresaLocalAdtoOC = Controle<vex::platform::DBEdit>("edtEmpresaLocalAdtoOC");
    edtEspecieAdtoOC = Controle<vex::platform::DBEdit>("edtEspecieAdtoOC");
    edtContaAdtoOC = Controle<vex::platform::DBEdit>("edtContaAdtoOC");
    edtObjetoCustoAdtoOC = Controle<vex::platform::DBEdit>("edtObjetoCustoAdtoOC");
    dbcMonitorarProcessoCompra = Controle<vex::platform::DBCheckBox>("dbcMonitorarProcessoCompra");
    DBEAutoTextoMonitorar = Controle<vex::platform::DBEdit>("DBEAutoTextoMonitorar");
    edtQtdHorasSolicitacaoUrgente =
        Controle<vex::platform::DBEdit>("edtQtdHorasSolicitacaoUrgente");
    edtQtdHorasSolicitacaoNormal = Controle<vex::platform::DBEdit>("edtQtdHorasSolicitacaoNormal");
    edtQtdHorasProcessoCompra = Controle<vex::platform::DBEdit>("edtQtdHorasProcessoCompra");
    edtQtdHorasRequisicaoMaterial =
        Controle<vex::platform::DBEdit>("edtQtdHorasRequisicaoMaterial");
    dbcReenviarMonitorarProcessoCompra =
        Controle<vex::platform::DBCheckBox>("dbcReenviarMonitorarProcessoCompra");
    edtQtdHorasReenvioMonitorar = Controle<vex::platform::DBEdit>("edtQtdHorasReenvioMonitorar");
    edtEmailDestinatario = Controle<vex::platform::DBEdit>("edtEmailDestinatario");
    edtEmailDestinatarioCC = Controle<vex::platform::DBEdit>("edtEmailDestinatarioCC");
    DBCheckBox6 = Controle<vex::platform::DBCheckBox>("DBCheckBox6");
    ckbPermiteAlterarDevFinanceira =
        Controle<vex::platform::DBCheckBox>("ckbPermiteAlterarDevFinanceira");
    cmbDevolucaoFinanceiraDefault =
        Controle<vex::platform::DBLookupComboBox>("cmbDevolucaoFinanceiraDefault");
    cmbDevolucaoFinanceiraDefaultMP =
        Controle<vex::platform::DBLookupComboBox>("cmbDevolucaoFinanceiraDefaultMP");
    ckUtilizaAbatimentotTitulo = Controle<vex::platform::DBCheckBox>("ckUtilizaAbatimentotTitulo");
    edtTipoBaixa = Controle<vex::platform::DBEdit>("edtTipoBaixa");
    chkGerarTituloReceber = Controle<vex::platform::DBCheckBox>("chkGerarTituloReceber");
    edtEmpresaLocal = Controle<vex::platform::DBEdit>("edtEmpresaLocal");
    edtMoeda = Controle<vex::platform::DBEdit>("edtMoeda");
    edtContaContabil = Controle<vex::platform::DBEdit>("edtContaContabil");
    edtEspecieCobrancaTit = Controle<vex::platform::DBEdit>("edtEspecieCobrancaTit");
    edtEspecieTitulo = Controle<vex::platform::DBEdit>("edtEspecieTitulo");
    edtAgenteTitulo = Controle<vex::platform::DBEdit>("edtAgenteTitulo");
    edtDiasVencimento = Controle<vex::platform::DBEdit>("edtDiasVencimento");
    ckbGerarAdiantamentoDevolucao =
        Controle<vex::platform::DBCheckBox>("ckbGerarAdiantamentoDevolucao");
    edtEmpresaLocalAdto = Controle<vex::platform::DBEdit>("edtEmpresaLocalAdto");
    edtEspecieTituloAdto = Controle<vex::platform::DBEdit>("edtEspecieTituloAdto");
    edtTipoBaixaAdto = Controle<vex::platform::DBEdit>("edtTipoBaixaAdto");
    edtContaContabilAdto = Controle<vex::platform::DBEdit>("edtContaContabilAdto");
    edtObjetoCustoAdto = Controle<vex::platform::DBEdit>("edtObjetoCustoAdto");
    ckbGeraOcorrencia = Controle<vex::platform::DBCheckBox>("ckbGeraOcorrencia");
    edtOcorrencia = Controle<vex::platform::DBEdit>("edtOcorrencia");
    edtCategoriaSaida = Controle<vex::platform::DBEdit>("edtCategoriaSaida");
    edtAgente = Controle<vex::platform::DBEdit>("edtAgente");
    edtTabelaPreco = Controle<vex::platform::DBEdit>("edtTabelaPreco");
    edtCondicaoPagamento = Controle<vex::platform::DBEdit>("edtCondicaoPagamento");
    edtEspecieCobranca = Controle<vex::platform::DBEdit>("edtEspecieCobranca");
    ckbMarcarAutoNotaEntradaDifal =
        Controle<vex::platform::DBCheckBox>("ckbMarcarAutoNotaEntradaDifal");
    Ckb_GerarTituloPagarDifal = Controle<vex::platform::DBCheckBox>("Ckb_GerarTituloPagarDifal");
    Edt_CodigoFornecedorDifal = Controle<vex::platform::DBEdit>("Edt_CodigoFornecedorDifal");
    Edt_ContaContabilDifal = Controle<vex::platform::DBEdit>("Edt_ContaContabilDifal");
    RdG_BuscaTipoImpostoDifal = Controle<vex::platform::DBRadioGroup>("RdG_BuscaTipoImpostoDifal");
    Edt_CodigoObjetoCustoDifal = Controle<vex::platform::DBEdit>("Edt_CodigoObjetoCustoDifal");
    edtPrefixoDocumentoDifal = Controle<vex::platform::DBEdit>("edtPrefixoDocumentoDifal");
    spnDiaVencimentoDifal = Controle<vex::platform::DBSpinEdit>("spnDiaVencimentoDifal");
    rdgFatoGeradorVencimentoDifal =
        Controle<vex::platform::DBRadioGroup>("rdgFatoGeradorVencimentoDifal");
    ckbVencimentoProximoMesDifal =
        Controle<vex::platform::DBCheckBox>("ckbVencimentoProximoMesDifal");
    ckbAntecipaVencimentoDifal = Controle<vex::platform::DBCheckBox>("ckbAntecipaVencimentoDifal");
    RdG_RessarcimentoAutomatico =
        Controle<vex::platform::DBRadioGroup>("RdG_RessarcimentoAutomatico");
    Edt_CodigoEmpresaLocal = Controle<vex::platform::DBEdit>("Edt_CodigoEmpresaLocal");
    Edt_SequencialEspecieTitulo = Controle<vex::platform::DBEdit>("Edt_SequencialEspecieTitulo");
    Edt_CodigoContaContabil = Controle<vex::platform::DBEdit>("Edt_CodigoContaContabil");
    Edt_IdEspecieCobranca = Controle<vex::platform::DBEdit>("Edt_IdEspecieCobranca");
    Edt_CodigoBanco = Controle<vex::platform::DBEdit>("Edt_CodigoBanco");
    Edt_SequencialContaCorrente = Controle<vex::platform::DBEdit>("Edt_SequencialContaCorrente");
    Edt_Moeda = Controle<vex::platform::DBEdit>("Edt_Moeda");
    edtPrefixoDocumento = Controle<vex::platform::DBEdit>("edtPrefixoDocumento");
    SpE_DiaVencimento = Controle<vex::platform::DBSpinEdit>("SpE_DiaVencimento");
    ckbVencimentoProximoMes = Controle<vex::platform::DBCheckBox>("ckbVencimentoProximoMes");
    // The satellite lists come after CriaAbas, which made the group boxes that hold them.
    CriaFaixas();
    CriaUsuarios();
    CriaParticipantes();
    CriaMateriaisCodBarras();
    CriaLinhasProduto();
    // One search field for each definition, keyed by its column. They are made after
    // CriaControles, when the edits, buttons and descriptions of the columns can already be found
    // in this editor.
    for (const DefinicaoPesquisa &membro : MembrosPesquisa())
        CamposPesquisa[QString::fromLatin1(membro.coluna)] = new CampoPesquisa(*this, membro);
    CriaDependencias();
    CriaDevolucao();
    // On a low screen each tab's page scrolls, the tabs and the company staying in view.
    for (int aba = 0; aba < PageControl1->count(); ++aba)
        RolagemConteudo(PageControl1->widget(aba));
}

void TF_Parametros_Materiais_Detalhe::CriaDatasets()
{
    const QString sessao = QString::fromLatin1(NomeSessaoBiblioteca);
    // Takes the two member pointers by reference and fills both, so each call yields a query and
    // the data source that serves it. The query's object name is more than a label: CriaControles
    // finds the query of a list combo by that name. Nothing is opened here.
    const auto cria = [&](Query *&query, DataSource *&fonte, const char *nome, const QString &sql) {
        query = new Query(this);
        query->setObjectName(QString::fromLatin1(nome));
        query->SetDatabaseName(sessao);
        query->SQL.SetText(sql);
        fonte = new DataSource(this);
        fonte->SetDataSet(query);
    };
    cria(Q_Empresa, DS_Empresa, "Q_Empresa", QString::fromUtf8(SqlEmpresa));
    DS_Empresa->setObjectName(QStringLiteral("DS_Empresa"));
    cria(qryTipoLigacao, dsTipoLigacao, "qryTipoLigacao",
         QStringLiteral("SELECT CODIGO, DESCRICAO FROM ORBEQ_FIS.V_TIPO_LIGACAO ORDER BY CODIGO"));
    cria(qryGrupoTensao, dsGrupoTensao, "qryGrupoTensao",
         QStringLiteral("SELECT CODIGO, DESCRICAO FROM ORBEQ_FIS.V_GRUPO_TENSAO ORDER BY CODIGO"));
    // Two queries run the same statement so that each of the two combos has a dataset, and a
    // current record, of its own.
    const QString devolucao =
        QStringLiteral("SELECT CODIGO, DESCRICAO FROM ORBEQ_MAT.V_DEVOLUCAO_FINANCEIRA_DEFAULT");
    cria(Q_DevolucaoFinanceiraDefault, DS_DevolucaoFinanceiraDefault,
         "Q_DevolucaoFinanceiraDefault", devolucao);
    cria(Q_DevolucaoFinanceiraDefaultMP, DS_DevolucaoFinanceiraDefaultMP,
         "Q_DevolucaoFinanceiraDefaultMP", devolucao);
}

void TF_Parametros_Materiais_Detalhe::CriaEmpresa()
{
    Panel_Empresa = new QGroupBox(QStringLiteral("Empresa"), this);
    Panel_Empresa->setObjectName(QStringLiteral("Panel_Empresa"));
    auto *linha = new QHBoxLayout(Panel_Empresa);
    cmbEmpresa = new DBLookupComboBox(Panel_Empresa);
    cmbEmpresa->setObjectName(QStringLiteral("cmbEmpresa"));
    // The combo has two bindings. The list source supplies the companies to choose from, by code
    // and label, while the data source below is the list's own row, which receives the chosen code
    // in CODIGO_EMPRESA.
    cmbEmpresa->SetListSource(DS_Empresa);
    cmbEmpresa->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    cmbEmpresa->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    cmbEmpresa->SetDataSource(lista_->DS_Parametros);
    cmbEmpresa->SetDataField(QStringLiteral("CODIGO_EMPRESA"));
    linha->addWidget(cmbEmpresa);
    layout()->addWidget(Panel_Empresa);
    // Registered by hand, because the combo stands above the tabs and is not made by
    // CriaControles, which registers the others. Without this, FocaColuna could not put the focus
    // on the company.
    controles_.emplace(QStringLiteral("CODIGO_EMPRESA"), cmbEmpresa);
}

void TF_Parametros_Materiais_Detalhe::CriaAbas()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout()->addWidget(PageControl1);
    // Each path must come after its parent's path, since the parent's page is fetched with at(),
    // which throws when it is missing. For "Compras/Geral/Cotação/Participantes" the parent is
    // "Compras/Geral/Cotação" and the tab reads "Participantes".
    for (const char *caminho : AbasParametros()) {
        const QString texto = QString::fromUtf8(caminho);
        const int barra = UltimaBarra(texto);
        auto *pagina = new QWidget;
        // Grupo recovers the path from this name by dropping its first four characters, so the
        // prefix and that number have to change together.
        pagina->setObjectName(QStringLiteral("tab_") + texto);
        auto *coluna = new QVBoxLayout(pagina);
        // This area must stay the first item of the page's layout: CriaControles takes item 0 as
        // the place for controls without a group.
        auto *area = new QWidget(pagina);
        area->setLayout(new QFormLayout);
        coluna->addWidget(area);
        paginas_[texto] = pagina;
        // For a top tab barra is -1, so mid(0) keeps the whole text as the name.
        const QString nome = texto.mid(barra + 1);
        if (barra < 0) {
            PageControl1->addTab(pagina, nome);
            continue;
        }
        const QString pai = texto.left(barra);
        // The reference is to the map's own entry, which starts as null. The first child of a
        // parent creates the inner tab widget and stores it there; the next children only add a
        // tab to it. Grupo also reads this map to learn whether a page has inner tabs.
        QTabWidget *&internas = abasInternas_[pai];
        if (!internas) {
            internas = new QTabWidget(paginas_.at(pai));
            paginas_.at(pai)->layout()->addWidget(internas);
        }
        internas->addTab(pagina, nome);
    }
    // The lists of the satellite tables stand in these.
    const auto lugar = [this](const char *caminho, const char *nome, const QString &legenda) {
        // The box is created without a parent; adding it to the page's layout gives it one, and
        // with it an owner. It goes at the end of the page, and the path must be one of
        // AbasParametros, because at() throws for an unknown one.
        auto *grupo = new QGroupBox(legenda);
        grupo->setObjectName(QString::fromLatin1(nome));
        paginas_.at(QString::fromUtf8(caminho))->layout()->addWidget(grupo);
        return grupo;
    };
    grpParticipantes = lugar("Compras/Geral/Cotação/Participantes", "grpParticipantes", QString());
    grpMateriaisCodBarras =
        lugar("Requisições/Geral", "grpMateriaisCodBarras",
              QStringLiteral(" Materiais com leitura de Código de Barras Obrigatória "));
    grpLinhaProduto = lugar("Normativa BRC/Configuração conversão Material para Produto",
                            "grpLinhaProduto", QString());
    grpUsuarios = lugar("Compras/Usuários", "grpUsuarios", QString());
}

QWidget *TF_Parametros_Materiais_Detalhe::Aba(const QString &Caminho) const
{
    // An unknown path gives null here, whereas Pagina throws for it. Callers that can't be sure of
    // a path belong here; Pagina is for the paths of the inventory, which must exist.
    const auto pagina = paginas_.find(Caminho);
    return pagina == paginas_.end() ? nullptr : pagina->second;
}

QWidget *TF_Parametros_Materiais_Detalhe::Pagina(const QString &Caminho)
{
    return paginas_.at(Caminho);
}

QWidget *TF_Parametros_Materiais_Detalhe::Grupo(QWidget *Pagina, const QString &Legenda)
{
    // Boxes are kept by page and caption, so items with the same caption on one page share a box
    // even when they are not next to each other in the inventory. The same caption on another page
    // makes another box.
    QWidget *&grupo = grupos_[{Pagina, Legenda}];
    if (!grupo) {
        auto *caixa = new QGroupBox(Legenda, Pagina);
        caixa->setLayout(new QFormLayout);
        // Before the inner tabs, if the page has any.
        auto *coluna = qobject_cast<QVBoxLayout *>(Pagina->layout());
        const QString caminho = Pagina->objectName().mid(4);
        // The inner tabs, when present, are taken to be the last item. With the area and the tabs
        // in the layout the count is 2, so the first box goes in at 1, between them, and the next
        // at 2, after the first box. Without inner tabs the box is simply appended.
        const int posicao = abasInternas_.count(caminho) ? coluna->count() - 1 : coluna->count();
        coluna->insertWidget(posicao, caixa);
        grupo = caixa;
    }
    return grupo;
}

// Walks the inventory once, in its order, which is therefore the order of the rows within each
// form. Each case creates and binds one control and leaves it in controle; the common end names
// and registers it. A new kind of control needs a case that sets controle, because the end uses it
// without a check.
void TF_Parametros_Materiais_Detalhe::CriaControles()
{
    DataSource *linha = lista_->DS_Parametros;
    for (const ItemInventario &item : InventarioParametros()) {
        QWidget *pagina = Pagina(QString::fromUtf8(item.aba));
        // An item without a group goes to the page's own area, the first item placed there by
        // CriaAbas.
        QWidget *container = item.grupo ? Grupo(pagina, QString::fromUtf8(item.grupo))
                                        : pagina->layout()->itemAt(0)->widget();
        QFormLayout *formulario = FormularioDe(container);
        const QString coluna = QString::fromLatin1(item.coluna);
        const QString legenda = QString::fromUtf8(item.legenda);
        const QString objeto = QString::fromLatin1(item.objeto);
        QWidget *controle = nullptr;
        switch (item.controle) {
        case TipoControle::Check: {
            auto *caixa = new DBCheckBox(container);
            caixa->setText(legenda);
            // The column holds 1 or 0, the same convention by which the rule book's Ligado takes a
            // flag as on.
            caixa->SetValueChecked(QStringLiteral("1"));
            caixa->SetValueUnchecked(QStringLiteral("0"));
            caixa->SetDataSource(linha);
            caixa->SetDataField(coluna);
            formulario->addRow(caixa);
            controle = caixa;
            break;
        }
        case TipoControle::Radio: {
            auto *radio = new DBRadioGroup(container);
            radio->setTitle(legenda);
            // The captions and the codes are two parallel lists separated by '|', matched by
            // position. With "A|B" and "1|2", choosing B stores 2, so both must have the same
            // number of parts in the same order.
            radio->SetItems(QString::fromUtf8(item.itens).split(u'|'));
            radio->SetValues(QString::fromUtf8(item.codigos).split(u'|'));
            radio->SetColumns(item.colunas);
            radio->SetDataSource(linha);
            radio->SetDataField(coluna);
            formulario->addRow(radio);
            controle = radio;
            break;
        }
        case TipoControle::Lookup: {
            // A row of three: the edit holding the code, a button, and the description read from
            // another column of the same dataset. Only the edit is registered under the column in
            // controles_; the button and the description have maps of their own, so focus and text
            // lookups by column reach the edit alone.
            auto *fila = new QWidget(container);
            auto *horizontal = new QHBoxLayout(fila);
            horizontal->setContentsMargins(0, 0, 0, 0);
            auto *edicao = new DBEdit(fila);
            edicao->SetDataSource(linha);
            edicao->SetDataField(coluna);
            edicao->setMaximumWidth(120);
            auto *botao = new QToolButton(fila);
            botao->setObjectName(QStringLiteral("btn_") + objeto);
            botao->setText(QStringLiteral("..."));
            auto *descricao = new DBText(fila);
            descricao->setObjectName(QStringLiteral("lbl_") + objeto);
            descricao->SetDataSource(linha);
            descricao->SetDataField(QString::fromLatin1(item.descricao));
            horizontal->addWidget(edicao);
            horizontal->addWidget(botao);
            horizontal->addWidget(descricao, 1);
            formulario->addRow(legenda, fila);
            botoes_[coluna] = botao;
            descricoes_[coluna] = descricao;
            controle = edicao;
            break;
        }
        case TipoControle::Hora:
        case TipoControle::Edit: {
            auto *edicao = new DBEdit(container);
            // An hour is an ordinary edit with a mask: one optional digit, one required digit, a
            // colon and two required digits. The 1 in the mask keeps the colon as part of the
            // value, as in "08:30".
            if (item.controle == TipoControle::Hora)
                edicao->SetEditMask(QStringLiteral("!90:00;1; "));
            // Three characters at most, so the largest whole number that can be typed is 999.
            if (coluna == QStringLiteral("TAMANHO_MAXIMO_ANEXO"))
                edicao->setMaxLength(3);
            edicao->SetDataSource(linha);
            edicao->SetDataField(coluna);
            formulario->addRow(legenda, edicao);
            controle = edicao;
            break;
        }
        case TipoControle::Combo: {
            auto *combo = new DBComboBox(container);
            // The chosen text itself is what the column stores; there is no separate code as in
            // the list combos.
            combo->SetItems(PortasImpressao);
            combo->SetDataSource(linha);
            combo->SetDataField(coluna);
            formulario->addRow(legenda, combo);
            controle = combo;
            break;
        }
        case TipoControle::Lista: {
            auto *combo = new DBLookupComboBox(container);
            // For this kind, the item's descricao is the object name of a query, not a column. It
            // must match a name given in CriaDatasets.
            auto *fonte = findChild<Query *>(QString::fromLatin1(item.descricao));
            DataSource *lista = nullptr;
            // The inventory names only the query, so its data source is found by going through
            // this window's data sources for the one that serves it.
            for (DataSource *d : findChildren<DataSource *>()) {
                if (d->DataSet() == fonte)
                    lista = d;
            }
            combo->SetListSource(lista);
            // The key and list fields can be fixed because the list queries made in CriaDatasets,
            // apart from the companies, all return CODIGO and DESCRICAO.
            combo->SetKeyField(QStringLiteral("CODIGO"));
            combo->SetListField(QStringLiteral("DESCRICAO"));
            combo->SetDataSource(linha);
            combo->SetDataField(coluna);
            formulario->addRow(legenda, combo);
            controle = combo;
            break;
        }
        case TipoControle::Data: {
            auto *data = new DBDateEdit(container);
            data->SetDataSource(linha);
            data->SetDataField(coluna);
            formulario->addRow(legenda, data);
            controle = data;
            break;
        }
        case TipoControle::Spin: {
            auto *spin = new DBSpinEdit(container);
            // DIAS_REQUISICAO is a count of days and goes from 1 to 9999. The other spins stop at
            // 31, as a day of the month does; DIA_VENCIMENTO_DIFAL starts at 1, while the rest
            // also accept 0.
            if (coluna == QStringLiteral("DIAS_REQUISICAO"))
                spin->setRange(1, 9999);
            else
                spin->setRange(coluna == QStringLiteral("DIA_VENCIMENTO_DIFAL") ? 1 : 0, 31);
            spin->SetDataSource(linha);
            spin->SetDataField(coluna);
            formulario->addRow(legenda, spin);
            controle = spin;
            break;
        }
        case TipoControle::Memo: {
            auto *memo = new DBMemo(container);
            // Limits typing to 500 characters.
            memo->SetMaxLength(500);
            memo->SetDataSource(linha);
            memo->SetDataField(coluna);
            formulario->addRow(legenda, memo);
            controle = memo;
            break;
        }
        case TipoControle::Texto: {
            auto *texto = new DBText(container);
            texto->SetDataSource(linha);
            texto->SetDataField(coluna);
            formulario->addRow(legenda, texto);
            controle = texto;
            break;
        }
        }
        // The object name is what the constructor's lookups depend on. Registration by column adds
        // an entry without replacing an earlier one, as ControlesDaColuna can return several
        // controls for the same column.
        controle->setObjectName(objeto);
        controles_.emplace(coluna, controle);
    }
}

std::vector<QWidget *>
TF_Parametros_Materiais_Detalhe::ControlesDaColuna(const QString &Coluna) const
{
    // A column without controls gives an empty vector, so the callers' loops simply do nothing.
    // The name has to match the inventory's exactly, including case.
    std::vector<QWidget *> achados;
    const auto [inicio, fim] = controles_.equal_range(Coluna);
    for (auto c = inicio; c != fim; ++c)
        achados.push_back(c->second);
    return achados;
}

QToolButton *TF_Parametros_Materiais_Detalhe::BotaoDaColuna(const QString &Coluna) const
{
    // CriaControles fills this map only for the Lookup kind; a column shown by another kind of
    // control gives null, and the caller has to check for it.
    const auto botao = botoes_.find(Coluna);
    return botao == botoes_.end() ? nullptr : botao->second;
}

DBText *TF_Parametros_Materiais_Detalhe::DescricaoDaColuna(const QString &Coluna) const
{
    // Null under the same condition as BotaoDaColuna, since both maps are filled together.
    const auto descricao = descricoes_.find(Coluna);
    return descricao == descricoes_.end() ? nullptr : descricao->second;
}

EmpresaEditor TF_Parametros_Materiais_Detalhe::EmpresaEscolhida() const
{
    EmpresaEditor empresa;
    // The code is read from the row, not from the combo. A Null code returns an empty result, and
    // a closed company query returns the code without a name, so callers can't take a code as
    // proof that there is a name.
    empresa.Codigo = lista_->Q_Parametros->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    if (empresa.Codigo.IsNull() || !Q_Empresa->Active())
        return empresa;
    // Looks up NOME rather than RAZAO_SOCIAL, which would bring the code in brackets along with
    // the name.
    empresa.Nome =
        Q_Empresa
            ->Lookup(QStringLiteral("CODIGO_EMPRESA"), {empresa.Codigo}, QStringLiteral("NOME"))
            .AsString();
    return empresa;
}

QString TF_Parametros_Materiais_Detalhe::TextoDaEdicao(const QString &Coluna) const
{
    // Returns what the control shows at this moment, which may differ from the field's value while
    // the user is still typing. The first line edit of the column decides; a column without one
    // gives an empty text.
    for (QWidget *controle : ControlesDaColuna(Coluna)) {
        if (auto *edicao = qobject_cast<QLineEdit *>(controle))
            return edicao->text();
    }
    return QString();
}

QString TF_Parametros_Materiais_Detalhe::TextoAutoTextoProcessoWeb() const
{
    // Reads the description shown beside the code, not the code itself. The text is empty when the
    // column has no description label.
    DBText *rotulo = DescricaoDaColuna(QStringLiteral("ID_AUTO_TEXTO_PROCESSO_WEB"));
    return rotulo ? rotulo->text() : QString();
}

QString TF_Parametros_Materiais_Detalhe::LegendaDaCaixa(const QString &Coluna) const
{
    // Takes the caption from the control on screen, so a message that quotes it stays in step with
    // the inventory's text. A column without a button-like control gives an empty text.
    for (QWidget *controle : ControlesDaColuna(Coluna)) {
        if (auto *caixa = qobject_cast<QAbstractButton *>(controle))
            return caixa->text();
    }
    return QString();
}

void TF_Parametros_Materiais_Detalhe::AtivaAba(AbaParametros Aba)
{
    // Only these two values move the tabs; with any other the user stays on the current page. Both
    // are top tabs, so a single change on PageControl1 is enough. The names must equal the paths
    // in AbasParametros, since at() throws otherwise.
    if (Aba == AbaParametros::Difal)
        PageControl1->setCurrentWidget(paginas_.at(QStringLiteral("DIFAL")));
    else if (Aba == AbaParametros::Ressarcimento)
        PageControl1->setCurrentWidget(paginas_.at(QStringLiteral("Ressarcimento")));
}

void TF_Parametros_Materiais_Detalhe::FocaColuna(const QString &Coluna, bool SelecionaTexto)
{
    for (QWidget *controle : ControlesDaColuna(Coluna)) {
        // A tab widget hides the pages that are not in front, so a control on one of them counts
        // as not visible and is skipped. A check that names a tab therefore needs AtivaAba called
        // before this. When a column has several controls, the first that is enabled and visible
        // takes the focus.
        if (!controle->isEnabled() || !controle->isVisibleTo(this))
            continue;
        controle->setFocus();
        // Selecting the text applies to line edits only; for other controls the flag has no effect
        // and they just receive the focus.
        if (auto *edicao = qobject_cast<QLineEdit *>(controle); edicao && SelecionaTexto)
            edicao->selectAll();
        return;
    }
}
