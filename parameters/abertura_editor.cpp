// The parameters editor's opening: the steps that bring every list, option and field in line
// with the row, the company picker of a new row, and the reactions to tab changes.
#include "parameters/tf_parametros_materiais_detalhe.h"

#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "parameters/devolucao_financeira.h"
#include "parameters/membros_contas.h"
#include "parameters/tf_parametros_materiais.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grouped_grid.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "platform/ui/db_radio_group.h"
#include "platform/ui/db_spin_edit.h"
#include "platform/ui/dialog_service.h"

#include <QFont>
#include <QGroupBox>
#include <QTabWidget>

#include <memory>

using namespace vex::platform;

namespace {

// Tells whether the query's row accepts writes; a null query counts as not editing.
bool EmEdicao(const Query *query)
{
    return query && (query->State() == dsEdit || query->State() == dsInsert);
}

} // namespace

Variant TF_Parametros_Materiais_Detalhe::Coluna(const char *Nome) const
{
    // A closed query yields an empty Variant instead of a field lookup, so the opening steps can
    // read columns without testing for a row first.
    Query *linha = lista_->Q_Parametros;
    if (!linha->Active())
        return Variant();
    return linha->FieldByName(QString::fromLatin1(Nome))->Value();
}

bool TF_Parametros_Materiais_Detalhe::Marcada(const char *Nome) const
{
    const Variant valor = Coluna(Nome);
    // The comparison is on text: only "1" is on, while null, empty, "0" or a closed query are off.
    return !valor.IsNullOrEmpty() && valor.AsString() == QStringLiteral("1");
}

SituacaoEditor TF_Parametros_Materiais_Detalhe::Situacao() const
{
    // Built afresh at each call, because both the visible flag and the row's state change while
    // the same editor object lives on.
    return {exibido_, EmEdicao(lista_->Q_Parametros)};
}

void TF_Parametros_Materiais_Detalhe::hideEvent(QHideEvent *event)
{
    TF_DetailGrid2::hideEvent(event);
    exibido_ = false;
}

void TF_Parametros_Materiais_Detalhe::FormShow()
{
    // Raised before the steps below, since those that pass Situacao() to the rule functions must
    // already see the editor as shown; hideEvent lowers it again.
    exibido_ = true;
    Query *linha = lista_->Q_Parametros;
    // 1. The first tabs.
    PageControl1->setCurrentWidget(Aba(QStringLiteral("Geral")));
    abasInternas_.at(QStringLiteral("Compras"))
        ->setCurrentWidget(Aba(QStringLiteral("Compras/Geral")));
    abasInternas_.at(QStringLiteral("Compras/Geral"))
        ->setCurrentWidget(Aba(QStringLiteral("Compras/Geral/Cotação")));
    // 2. The company of a new row is chosen; that of a saved row cannot change.
    if (linha->State() == dsInsert) {
        // FirstTabField has to be settled before the base FormShow of step 3. The picker is
        // enabled explicitly because a saved row shown earlier left it disabled.
        FirstTabField = cmbEmpresa;
        cmbEmpresa->setEnabled(true);
        cmbEmpresa->setCurrentIndex(-1);
    } else {
        FirstTabField = cmbPortaImpressaoEtiquetas;
        cmbEmpresa->setEnabled(false);
    }
    // 3. The focus.
    TF_DetailGrid2::FormShow();
    // 4. and 5.
    MainTable = linha;
    if (!Q_Empresa->Active())
        Q_Empresa->Open();
    // With no company picked the key becomes -1, so the users, product lines and barcode materials
    // opened below receive a number instead of null.
    const Variant empresa = cmbEmpresa->KeyValue().IsNull() ? Variant(-1) : cmbEmpresa->KeyValue();
    // 6. and 7.
    AplicaEfeito(DependenciaDesconto(Marcada("DESCONTO_AUTOMATICO_CUSTO"), Situacao()));
    // Both ways: the editor is reused for every row.
    DBEdit20->setEnabled(DBCheckBox10->isChecked());
    edtHoraExecCancelaRequisicoes->setEnabled(DBCheckBox10->isChecked());
    // 8. and 9.
    AbreParticipantes();
    AbreUsuarios(empresa);
    HabilitaUsuarios();
    // 10. and 11.
    rdgUnicaSolicitacao->setEnabled(chbUnicaSolicitacao->isChecked());
    AplicaEfeito(DependenciaFollowUp(Marcada("UTILIZA_NOTIFY_FOLLOW_UP")));
    // 12.
    for (Query *lista : {qryTipoLigacao, qryGrupoTensao}) {
        // Closing first forces a new read at every show, unlike Q_Empresa above, which is opened
        // once and then kept.
        lista->Close();
        lista->Open();
    }
    // 13.
    AplicaEfeito(DependenciaProcessoWeb(Marcada("UTILIZA_PROCESSO_WEB")));
    AplicaEfeito(DependenciaMonitoramento(Marcada("MONITORAR_PROCESSA_COMPRA"),
                                          Marcada("REENVIAR_MONITORAR")));
    // 14. The tolerance's value goes to the edit of its kind; the rule book copies it back.
    if (linha->Active()) {
        // One stored column feeds two edits. With kind "P" and 5 stored, 5 goes to
        // PERC_TOLERANCIA_PRAZO_PAGTO; with another kind, or none, it goes to
        // DIAS_TOLERANCIA_PRAZO_PAGTO. A null value writes nothing.
        const Variant valor = Coluna("VALOR_TOLERANCIA_PRAZO_PAGTO");
        if (!valor.IsNull())
            Escreve(Coluna("TIPO_TOLERANCIA_PRAZO_PAGTO").AsString() == QStringLiteral("P")
                        ? QStringLiteral("PERC_TOLERANCIA_PRAZO_PAGTO")
                        : QStringLiteral("DIAS_TOLERANCIA_PRAZO_PAGTO"),
                    valor);
    }
    // 15.
    AplicaEfeito(DependenciaTolerancia(Coluna("TIPO_TOLERANCIA_PRAZO_PAGTO").AsString()));
    // 16. The financial-return options and their defaults as stored.
    for (const QString &codigo : CodigosDevolucao())
        HabilitaGrupoDevolucao(codigo, Marcada(ColunaDaOpcao(codigo).toLatin1().constData()));
    // Null and empty both become an empty Variant and anything else becomes text, so the defaults
    // are handed over in one form whatever the column's type.
    const auto comoTexto = [this](const char *coluna) {
        const Variant valor = Coluna(coluna);
        return valor.IsNullOrEmpty() ? Variant() : Variant(valor.AsString());
    };
    AtualizaDefaultsDevolucao(comoTexto("DEVOLUCAO_FINANCEIRA_DEFAULT"),
                              comoTexto("DEVOLUCAO_MT_PRIMA_DEFAULT"));
    // 17. and 18.
    AplicaEfeito(DependenciaReservaPreventiva(Marcada("GERA_RESERVA_PREVENTIVA"), Situacao()));
    AbreLinhasProduto(empresa);
    // 19.
    AbreFaixas();
    // 20.
    AplicaEfeito(DependenciaNormativaBrc(Marcada("UTILIZA_NORMATIVA_BRC"), Situacao()));
    AplicaEfeito(DependenciaControleQualidade(Marcada("BRC_CONTROLE_QUALIDADE"), Situacao()));
    // 21.
    AplicaEfeito(
        DependenciaDifal(Marcada("GERAR_TITULO_PAGAR_DIFAL"),
                         Coluna("BUSCA_TIPO_IMPOSTO_DIFAL").AsString() == QStringLiteral("N")));
    // 22.
    plano_contas_unificado =
        static_cast<int>(ValorConfig(QStringLiteral("PLANO_CONTAS_UNIFICADO")).AsInteger());
    ValidaObjetoCustoDaContaContabil = true;
    // 23.
    AplicaEfeito(DependenciaBuscaTipoImpostoDifal(Coluna("BUSCA_TIPO_IMPOSTO_DIFAL").AsString()));
    // 24. The barcode list and its switch as stored (the row is left as it is).
    Q_TipoCodBarras->Close();
    AbreMateriaisCodBarras(empresa);
    MostraMateriaisCodBarras(Marcada("CODIGO_BARRAS_SAIDA_MATERIAL"));
    // 25.
    if (linha->Active() && Coluna("CONTA_ADTO_OC").AsFloat() > 0)
        AplicaObjetoCustoDaConta(*this, ContaAdiantamentoOC());
    // 26. The reimbursement group, without deriving its defaults.
    LinhaRessarcimento ressarcimento;
    // Only the two columns the rule needs are copied; the false argument below is what holds back
    // the derived defaults while the row is merely being shown.
    ressarcimento.codigo = Coluna("RESSARCIMENTO_AUTOMATICO").AsString();
    ressarcimento.tipoCobranca = Coluna("TIPO_ESPECIE_COBRANCA").AsString();
    AplicaEfeito(DependenciaRessarcimento(ressarcimento, false, Situacao()));
    // The workflow reasons take their switch's state (nothing is cleared at show).
    AplicaEfeito(DependenciaWorkflow(Marcada("UTILIZA_WORKFLOW_PRODUTOS"), {true, false}));
    // Must stay last: the snapshot then includes whatever the steps above wrote, such as the
    // tolerance of step 14, and FormClose does not take those writes for changes by the user.
    GuardaLinhaExibida();
}

void TF_Parametros_Materiais_Detalhe::GuardaLinhaExibida()
{
    // Emptied first, so a row that is closed or being inserted leaves no snapshot and ComoExibida
    // answers false for it.
    linhaExibida_.clear();
    Query *linha = lista_->Q_Parametros;
    if (!linha->Active() || linha->State() != dsEdit)
        return;
    // Values are kept as text in field order; ComoExibida compares them by position, so both must
    // walk Fields() the same way.
    for (const Field *campo : linha->Fields())
        linhaExibida_ << campo->Value().AsString();
}

bool TF_Parametros_Materiais_Detalhe::ComoExibida() const
{
    Query *linha = lista_->Q_Parametros;
    // Any of these means the row cannot be called untouched: no snapshot, a row no longer in edit,
    // updates pending, or changes in Q_CONFIG_ORBEQ, which the field comparison below would not
    // notice.
    if (linhaExibida_.isEmpty() || !linha->Active() || linha->State() != dsEdit ||
        linha->UpdatesPending() || DadosAlterados(Q_CONFIG_ORBEQ))
        return false;
    const auto &campos = linha->Fields();
    // Guards the indexing in the loop below against a field list that changed since the snapshot.
    if (static_cast<qsizetype>(campos.size()) != linhaExibida_.size())
        return false;
    for (qsizetype i = 0; i < linhaExibida_.size(); ++i) {
        if (campos[static_cast<size_t>(i)]->Value().AsString() != linhaExibida_[i])
            return false;
    }
    return true;
}

void TF_Parametros_Materiais_Detalhe::FormClose(CloseAction &Action)
{
    // What is being typed is a change too: it reaches its field before the row is looked at.
    EscreveTextoDigitado();
    // An untouched row closes without the base FormClose, leaving Action as the caller passed it.
    if (ComoExibida())
        return;
    TF_DetailGrid2::FormClose(Action);
}

// Checks the company just picked, writes it to the row and reopens the lists that depend on it. An
// empty or non-positive key skips both the check and the write, but the lists are still reopened.
void TF_Parametros_Materiais_Detalhe::cmbEmpresaCloseUp()
{
    const Variant escolhida = cmbEmpresa->KeyValue();
    Query *linha = lista_->Q_Parametros;
    // Reads the picker again instead of using escolhida, because the refusal path empties the
    // picker before calling this.
    const auto abreLinhas = [this] {
        const Variant chave = cmbEmpresa->KeyValue();
        AbreLinhasProduto(chave.IsNull() ? Variant(-1) : chave);
        HabilitaInclusaoCodBarras();
    };
    if (!escolhida.IsNull() && escolhida.AsFloat() > 0) {
        const std::unique_ptr<Query> outra = NovaQuerySessao(
            QStringLiteral("SELECT 1 FROM ORBEQ_MAT.PARAMETRO_MATERIAIS\n"
                           " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                           "   AND ID_PARAMETRO_MATERIAIS <> :ID_PARAMETRO_MATERIAIS"));
        outra->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(escolhida);
        // A new row has no ID yet and takes -1. In SQL a comparison with null is never true, so a
        // null here would make the query return nothing and let a duplicate company through.
        const Variant id = Coluna("ID_PARAMETRO_MATERIAIS");
        outra->ParamByName(QStringLiteral("ID_PARAMETRO_MATERIAIS"))
            .SetValue(id.IsNull() ? Variant(-1) : id);
        outra->Open();
        if (!outra->IsEmpty()) {
            Dialogs().Error(
                QStringLiteral("Já existe cadastro de Parâmetros Materiais para esta empresa !"));
            // The field can be cleared only while the row is in edit or insert; the picker is
            // emptied in either case, so the two do not disagree.
            if (EmEdicao(linha))
                linha->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Clear();
            cmbEmpresa->setCurrentIndex(-1);
            abreLinhas();
            if (cmbEmpresa->isEnabled() && cmbEmpresa->isVisible())
                cmbEmpresa->setFocus();
            // Comes after the clean-up, so the lists already match the emptied picker and the
            // refused company is not written below.
            Abort();
        }
        // Reached with a company that no other row uses.
        if (EmEdicao(linha))
            Escreve(QStringLiteral("CODIGO_EMPRESA"), escolhida);
    }
    abreLinhas();
}

void TF_Parametros_Materiais_Detalhe::PageControl1Change()
{
    // Compared by widget and not by index, so reordering the tabs does not change which reaction
    // runs.
    QWidget *atual = PageControl1->currentWidget();
    if (atual == Aba(QStringLiteral("Normativa BRC")))
        abasInternas_.at(QStringLiteral("Normativa BRC"))->setCurrentIndex(0);
    else if (atual == Aba(QStringLiteral("Requisições")))
        grdMaterialCodBarras->ExpandAll();
    else if (atual == Aba(QStringLiteral("Compras"))) {
        // "Distribuição Financeira" in the regular style.
        for (auto *grupo : Aba(QStringLiteral("Compras"))->findChildren<QGroupBox *>()) {
            if (grupo->title() == QStringLiteral("Distribuição Financeira")) {
                // The font is changed on a copy and set back, which keeps the family and size
                // while dropping bold, italic and underline.
                QFont fonte = grupo->font();
                fonte.setBold(false);
                fonte.setItalic(false);
                fonte.setUnderline(false);
                grupo->setFont(fonte);
            }
        }
    }
}
