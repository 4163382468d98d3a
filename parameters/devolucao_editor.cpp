// The parameters editor's financial-return options: each option's fields, the two default lists
// rebuilt from the ticked options (IN-list key 10), and the switch that lets the user choose.
#include "parameters/tf_parametros_materiais_detalhe.h"

#include "core/routines/u_orbeq.h"
#include "parameters/devolucao_financeira.h"
#include "parameters/tf_parametros_materiais.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "platform/ui/dialog_service.h"

using namespace vex::platform;

namespace {

// The IN-list key of the codes the default lists offer.
constexpr int ChaveDevolucao = 10;

// The literal 10 must stay equal to ChaveDevolucao, since the text takes no parameter. The rows
// depend on what CLAUSULA_IN holds when the query is opened.
const char *const SqlDevolucaoDefault = R"(
SELECT CODIGO, DESCRICAO
  FROM ORBEQ_MAT.V_DEVOLUCAO_FINANCEIRA_DEFAULT
 WHERE CODIGO IN (SELECT CARACTER FROM ORBEQ.CLAUSULA_IN WHERE CHAVE = 10))";

} // namespace

// Reads the boxes and not the row's columns, so a click handler sees the state the user has just
// produced.
OpcoesDevolucao TF_Parametros_Materiais_Detalhe::OpcoesMarcadas() const
{
    OpcoesDevolucao opcoes;
    opcoes.ab = ckUtilizaAbatimentotTitulo->isChecked();
    opcoes.tr = chkGerarTituloReceber->isChecked();
    opcoes.ad = ckbGerarAdiantamentoDevolucao->isChecked();
    opcoes.oc = ckbGeraOcorrencia->isChecked();
    return opcoes;
}

void TF_Parametros_Materiais_Detalhe::CriaDevolucao()
{
    for (Query *lista : {Q_DevolucaoFinanceiraDefault, Q_DevolucaoFinanceiraDefaultMP})
        lista->SQL.SetText(QString::fromLatin1(SqlDevolucaoDefault));
    for (const QString &codigo : CodigosDevolucao()) {
        // A column can have several controls; only its check boxes get the handler. The code is
        // captured by value, so each handler keeps its own after the loop has ended.
        for (QWidget *controle : ControlesDaColuna(ColunaDaOpcao(codigo))) {
            if (auto *caixa = qobject_cast<DBCheckBox *>(controle))
                caixa->OnClick = [this, codigo](QObject *) { OpcaoDevolucaoClick(codigo); };
        }
    }
    ckbPermiteAlterarDevFinanceira->OnClick = [this](QObject *) {
        ckbPermiteAlterarDevFinanceiraClick();
    };
}

// The tab name keeps the change away from the reimbursement's DIAS_VENCIMENTO, a column that the
// 'TR' group shares.
void TF_Parametros_Materiais_Detalhe::HabilitaGrupoDevolucao(const QString &Codigo, bool Ligado)
{
    EfeitoDependencia efeito;
    const CorDependencia desligada =
        GrupoUsaCorMenu(Codigo) ? CorDependencia::Menu : CorDependencia::FaceBotao;
    for (const QString &coluna : ColunasDoGrupo(Codigo))
        efeito.ajustes.push_back({coluna, AjusteControle::Modo::Habilita, Ligado,
                                  Ligado ? CorDependencia::Janela : desligada,
                                  QStringLiteral("Devolução")});
    AplicaEfeito(efeito);
}

void TF_Parametros_Materiais_Detalhe::AtualizaDefaultsDevolucao(const Variant &Suprimento,
                                                               const Variant &MateriaPrima)
{
    const OpcoesDevolucao opcoes = OpcoesMarcadas();
    // The order matters: the old codes go first, or options since unticked would still be offered;
    // the new ones go in next; the lists are reopened last because they read the table on opening.
    // With 'AB' and 'OC' ticked, the key holds AB, OC and SD.
    LimpaClausulaIn(ChaveDevolucao);
    for (const QString &codigo : CodigosOferecidos(opcoes))
        InsereClausulaIn(ChaveDevolucao, Variant(codigo));
    for (Query *lista : {Q_DevolucaoFinanceiraDefault, Q_DevolucaoFinanceiraDefaultMP}) {
        lista->Close();
        lista->Open();
    }
    const bool permite = ckbPermiteAlterarDevFinanceira->isChecked();
    for (DBLookupComboBox *combo : {cmbDevolucaoFinanceiraDefault, cmbDevolucaoFinanceiraDefaultMP}) {
        combo->SetReadOnly(!permite);
        QPalette paleta = combo->palette();
        // The normal background comes from the style's standard palette, because the combo's own
        // palette may still hold the grey set by an earlier call.
        paleta.setColor(QPalette::Base, permite ? combo->style()->standardPalette().color(
                                                      QPalette::Base)
                                                : QColor(0xD4, 0xD0, 0xC8));
        combo->setPalette(paleta);
    }
    // Written even when the list does not offer the code: the rule book decides on posting.
    if (Situacao().editando) {
        Escreve(QStringLiteral("DEVOLUCAO_FINANCEIRA_DEFAULT"), Suprimento);
        Escreve(QStringLiteral("DEVOLUCAO_MT_PRIMA_DEFAULT"), MateriaPrima);
    }
}

void TF_Parametros_Materiais_Detalhe::OpcaoDevolucaoClick(const QString &Codigo)
{
    // Clicks raised while the editor is not shown must not rewrite the defaults or the lists.
    if (!exibido_)
        return;
    const OpcoesDevolucao opcoes = OpcoesMarcadas();
    const DefaultsDevolucao d = TrataOpcaoDevolucao(
        Codigo, opcoes, ckbPermiteAlterarDevFinanceira->isChecked(),
        cmbDevolucaoFinanceiraDefault->KeyValue(), cmbDevolucaoFinanceiraDefaultMP->KeyValue());
    // A refusal carries Null defaults, so it has to be handled before they are used. The box is
    // unticked through its column, and the code counts on Abort() not returning: going on would
    // pass those Nulls to AtualizaDefaultsDevolucao and clear both columns.
    if (!d.recusa.isEmpty()) {
        Dialogs().Error(d.recusa);
        Escreve(ColunaDaOpcao(Codigo), Variant(0));
        Abort();
    }
    AtualizaDefaultsDevolucao(d.suprimento, d.materiaPrima);
    HabilitaGrupoDevolucao(Codigo, opcoes.Marcada(Codigo));
}

// Sets the three boxes to the switch's own state, then their groups, then the lists and defaults.
// 'OC' is left as it is, so with the switch off it is the one option that can still supply a
// default.
void TF_Parametros_Materiais_Detalhe::ckbPermiteAlterarDevFinanceiraClick()
{
    const SituacaoEditor situacao = Situacao();
    if (!situacao.exibido || !situacao.editando)
        return;
    const bool permite = ckbPermiteAlterarDevFinanceira->isChecked();
    // The three boxes follow their columns and their own handlers run.
    for (const char *coluna :
         {"GERA_ADIANTAMENTO_DEVOLUCAO", "ABATIMENTO_TITULO_DEVOLUCAO", "GERAR_TITULO_RECEBER"})
        Escreve(QString::fromLatin1(coluna), Variant(permite ? 1 : 0));
    for (const char *codigo : {"AD", "TR", "AB"})
        HabilitaGrupoDevolucao(QString::fromLatin1(codigo), permite);
    // Read after the writes above, so that the offered codes reflect the boxes' new state.
    const OpcoesDevolucao opcoes = OpcoesMarcadas();
    // Switched on, both defaults start as Null for the user to choose. Switched off, both become
    // 'OC' if that box is ticked and Null otherwise.
    const DefaultsDevolucao d = TrataPermiteAlterar(permite, opcoes);
    AtualizaDefaultsDevolucao(d.suprimento, d.materiaPrima);
}
