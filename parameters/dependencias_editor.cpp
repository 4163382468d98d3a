// The parameters editor's option dependencies: each switch's handler asks its dependency what to
// do and applies it to the controls and the row.
#include "parameters/tf_parametros_materiais_detalhe.h"

#include "parameters/campo_pesquisa.h"
#include "parameters/tf_parametros_materiais.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "platform/ui/db_radio_group.h"
#include "platform/ui/db_text.h"
#include "platform/ui/dialog_service.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

using namespace vex::platform;

namespace {

// Runs a handler when a label is clicked.
class CliqueRotulo : public QObject {
public:
    // The label is the Qt parent, so this filter is deleted with it; that is why the caller can
    // create it with a bare new and keep no pointer.
    CliqueRotulo(QObject *rotulo, std::function<void()> acao)
        : QObject(rotulo), acao_(std::move(acao))
    {
        rotulo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::MouseButtonRelease)
            Application::Instance().Guard(nullptr, acao_);
        // Returning false lets the label go on handling the event itself.
        return false;
    }

private:
    std::function<void()> acao_;
};

// Janela follows the control's style, and the other colours are fixed. Mantida gives an invalid
// colour, which Colore avoids by returning before it asks.
QColor CorDe(CorDependencia cor, const QWidget *controle)
{
    switch (cor) {
    case CorDependencia::Janela:
        return controle->style()->standardPalette().color(QPalette::Base);
    case CorDependencia::Menu:
        return QColor(0xF0, 0xF0, 0xF0);
    case CorDependencia::FaceBotao:
        return QColor(0xD4, 0xD0, 0xC8);
    case CorDependencia::Branco:
        return QColor(Qt::white);
    case CorDependencia::Mantida:
        break;
    }
    return QColor();
}

void Colore(QWidget *controle, CorDependencia cor)
{
    if (cor == CorDependencia::Mantida)
        return;
    // Works on a copy of the control's own palette, so only the Base role, the background of the
    // input area, changes.
    QPalette paleta = controle->palette();
    paleta.setColor(QPalette::Base, CorDe(cor, controle));
    controle->setPalette(paleta);
}

// The control type cannot be deduced from a lambda passed as std::function, so callers must name
// it.
template <class Controle> void SeHouver(QWidget *w, const std::function<void(Controle *)> &f)
{
    if (auto *c = dynamic_cast<Controle *>(w))
        f(c);
}

} // namespace

// Writes one column of the parameters row, and silently does nothing when the query is closed, the
// value is already there or the row is not in edit or insert. Callers that need the write must put
// the row in edit first, as AplicaEfeito does on request.
void TF_Parametros_Materiais_Detalhe::Escreve(const QString &Coluna, const Variant &Valor)
{
    Query *linha = lista_->Q_Parametros;
    if (!linha->Active())
        return;
    Field *campo = linha->FieldByName(Coluna);
    // Null equals only null. A null column given 0 counts as different and receives the 0, without
    // the two values being compared.
    const bool igual =
        Valor.IsNull() ? campo->IsNull() : !campo->IsNull() && campo->Value() == Valor;
    if (igual)
        return;
    if (linha->State() != dsEdit && linha->State() != dsInsert)
        return;
    if (Valor.IsNull())
        campo->Clear();
    else
        campo->SetValue(Valor);
}

// Carries out what a dependency decided, in a fixed order: edit state, controls, product lines,
// the emptied lookup, column writes, focus. The dependency functions only return the effect; the
// changes to the form and the row are made here.
void TF_Parametros_Materiais_Detalhe::AplicaEfeito(const EfeitoDependencia &Efeito)
{
    Query *linha = lista_->Q_Parametros;
    // Must come first: Escreve drops writes outside edit and insert, and the lookup step below
    // asks whether the row is being edited. An empty query is left alone, having no row to edit.
    if (Efeito.colocaEmEdicao && linha->Active() && !linha->IsEmpty() && linha->State() != dsEdit &&
        linha->State() != dsInsert)
        linha->Edit();
    for (const AjusteControle &ajuste : Efeito.ajustes) {
        // A named tab limits the adjustment to the column's controls inside it; an empty name
        // takes them all. The button and the description are found by column alone, so they follow
        // whenever one of those controls matches.
        QWidget *pagina = ajuste.aba.isEmpty() ? nullptr : Aba(ajuste.aba);
        QToolButton *botao = BotaoDaColuna(ajuste.coluna);
        DBText *descricao = DescricaoDaColuna(ajuste.coluna);
        for (QWidget *controle : ControlesDaColuna(ajuste.coluna)) {
            if (pagina && !pagina->isAncestorOf(controle))
                continue;
            switch (ajuste.modo) {
            case AjusteControle::Modo::Habilita:
                controle->setEnabled(ajuste.ligado);
                if (botao)
                    botao->setEnabled(ajuste.ligado);
                if (descricao)
                    descricao->setEnabled(ajuste.ligado);
                break;
            // Read-only instead of disabled: the text stays selectable and only the search button
            // is switched off. Controls other than DBEdit keep their state, and so does the
            // description.
            case AjusteControle::Modo::Escrita:
                SeHouver<DBEdit>(controle, [&](DBEdit *e) { e->SetReadOnly(!ajuste.ligado); });
                if (botao)
                    botao->setEnabled(ajuste.ligado);
                break;
            case AjusteControle::Modo::Visivel:
                controle->setVisible(ajuste.ligado);
                if (botao)
                    botao->setVisible(ajuste.ligado);
                if (descricao)
                    descricao->setVisible(ajuste.ligado);
                break;
            case AjusteControle::Modo::Grupo:
                // Climbs to the nearest group box and stops there, so the whole box is switched,
                // with the other controls in it, but not a box around it.
                for (QWidget *pai = controle->parentWidget(); pai; pai = pai->parentWidget()) {
                    if (auto *grupo = qobject_cast<QGroupBox *>(pai)) {
                        grupo->setEnabled(ajuste.ligado);
                        break;
                    }
                }
                break;
            // Nothing to switch in this mode; the colour is applied after the switch, as for the
            // other modes.
            case AjusteControle::Modo::Cor:
                break;
            }
            // Only line edits and spin boxes are coloured; check boxes, combos and radio groups
            // keep their look.
            if (qobject_cast<QLineEdit *>(controle) || qobject_cast<QAbstractSpinBox *>(controle))
                Colore(controle, ajuste.cor);
        }
    }
    // The first flag says whether the effect concerns the product lines at all, the second whether
    // they are on. Without the first, an unrelated switch would turn them off.
    if (Efeito.linhasProduto)
        HabilitaLinhasProduto(Efeito.linhasProdutoLigadas);
    // Emptying the code alone would leave the old description on screen, so the lookup's own exit
    // is run after it. A column that has no registered lookup is just emptied.
    if (!Efeito.esvaziaLookup.isEmpty() && Situacao().editando) {
        Escreve(Efeito.esvaziaLookup, Variant());
        const auto campo = CamposPesquisa.find(Efeito.esvaziaLookup);
        if (campo != CamposPesquisa.end())
            campo->second->Saida();
    }
    for (const EscritaColuna &escrita : Efeito.escritas)
        Escreve(escrita.coluna, escrita.valor);
    // Comes last because a control enabled by the adjustments above could not take the focus
    // before them.
    if (!Efeito.foco.isEmpty())
        FocaColuna(Efeito.foco, false);
}

// Connects the switches to their dependencies. The controls must already exist, because they are
// found here by column and used at once.
void TF_Parametros_Materiais_Detalhe::CriaDependencias()
{
    const auto caixa = [this](const char *coluna) {
        for (QWidget *controle : ControlesDaColuna(QString::fromLatin1(coluna))) {
            if (auto *c = qobject_cast<DBCheckBox *>(controle))
                return c;
        }
        // The cast gives both returns the same type, which a lambda without a declared return type
        // requires.
        return static_cast<DBCheckBox *>(nullptr);
    };
    // The column must have a check box on the form, since the result is used unchecked. The
    // handler copies the box pointer and the function because it outlives this call. The effect is
    // worked out at each click, so it sees the row as it is then.
    const auto liga = [&](const char *coluna, std::function<EfeitoDependencia(bool)> efeito) {
        DBCheckBox *c = caixa(coluna);
        c->OnClick = [this, c, efeito](QObject *) { AplicaEfeito(efeito(c->isChecked())); };
    };
    liga("DESCONTO_AUTOMATICO_CUSTO",
         [this](bool m) { return DependenciaDesconto(m, Situacao()); });
    DBCheckBox10->OnClick = [this](QObject *) { DBCheckBox10Click(); };
    liga("GERA_RESERVA_PREVENTIVA",
         [this](bool m) { return DependenciaReservaPreventiva(m, Situacao()); });
    liga("UTILIZA_WORKFLOW_PRODUTOS",
         [this](bool m) { return DependenciaWorkflow(m, Situacao()); });
    liga("UTILIZA_NORMATIVA_BRC",
         [this](bool m) { return DependenciaNormativaBrc(m, Situacao()); });
    liga("BRC_CONTROLE_QUALIDADE",
         [this](bool m) { return DependenciaControleQualidade(m, Situacao()); });
    liga("UNICA_SOLICITACAO_COMPRA_MAT", [](bool m) { return DependenciaUnicaSolicitacao(m); });
    // A function that builds a handler: both rejection notices follow one rule and differ only in
    // the code and description columns. The inner function keeps the pointers, which stay valid
    // because they are string literals.
    const auto reprovada = [this](const char *coluna, const char *descricao) {
        return [this, coluna, descricao](bool m) {
            return DependenciaNotificacaoReprovada(m, QString::fromLatin1(coluna),
                                                   QString::fromLatin1(descricao), Situacao());
        };
    };
    liga("NOTIF_SOLICITACAO_REPROVADA",
         reprovada("ID_AUTO_TEXTO_SOL_REPROVADA", "DESC_AUTO_TEXTO_REPR"));
    liga("NOTIF_COMPRA_REPROVADA",
         reprovada("ID_AUTOTEXTO_COMPRAREPROVADA", "DESC_AUTO_TEXTO_COMPRE"));
    liga("UTILIZA_PROCESSO_WEB", [](bool m) { return DependenciaProcessoWeb(m); });
    liga("UTILIZA_NOTIFY_FOLLOW_UP", [](bool m) { return DependenciaFollowUp(m); });
    liga("ENVIA_NOTIF_PRAZO_ENTREGA",
         [this](bool m) { return DependenciaPrazoEntrega(m, Situacao()); });
    // This box and the next depend on each other, so each handler passes its own new state and
    // reads the other box directly. Both calls keep the same argument order: monitoring first,
    // resending second.
    liga("MONITORAR_PROCESSA_COMPRA", [this](bool m) {
        return DependenciaMonitoramento(m, dbcReenviarMonitorarProcessoCompra->isChecked());
    });
    liga("REENVIAR_MONITORAR",
         [this](bool m) { return DependenciaReenvio(dbcMonitorarProcessoCompra->isChecked(), m); });
    // The box's effect also depends on the radio group's current choice, so the group is read at
    // the click. The group has its own handler below for when the choice itself changes.
    liga("GERAR_TITULO_PAGAR_DIFAL", [this](bool m) {
        return DependenciaDifal(m, RdG_BuscaTipoImpostoDifal->Value() == QStringLiteral("N"));
    });
    RdG_BuscaTipoImpostoDifal->OnClick = [this](QObject *) {
        AplicaEfeito(DependenciaBuscaTipoImpostoDifal(RdG_BuscaTipoImpostoDifal->Value()));
    };
    RdG_RessarcimentoAutomatico->OnClick = [this](QObject *) {
        RdG_RessarcimentoAutomaticoClick();
    };
    rdgPercentual->OnClick = [this](QObject *) {
        AplicaEfeito(DependenciaTolerancia(rdgPercentual->Value()));
    };
    // The rejection notices' controls start disabled; their boxes enable them.
    for (const char *coluna : {"ID_AUTO_TEXTO_SOL_REPROVADA", "ID_AUTOTEXTO_COMPRAREPROVADA"})
        AplicaEfeito(DependenciaNotificacaoReprovada(false, QString::fromLatin1(coluna), QString(),
                                                     SituacaoEditor{}));

    // The company picker, the hour edits and the tabs.
    cmbEmpresa->OnClick = [this](QObject *) { cmbEmpresaCloseUp(); };
    // The same handler serves the click and the exit, so it can run twice for one choice and must
    // bear repeating.
    cmbEmpresa->OnExit = [this](QObject *) { cmbEmpresaCloseUp(); };
    edtHoraExecReserva->OnExit = [this](QObject *) { edtHoraExecReservaExit(); };
    edtHoraExecCancelaRequisicoes->OnExit = [this](QObject *) {
        edtHoraExecCancelaRequisicoesExit();
    };
    edtHoraExecCancelaRequisicoes->OnChange = [this](QObject *) {
        // A value put into the edit reaches its own column at once. What the user is typing
        // reaches it when the edit is left or the row saved: writing the column at each key would
        // reload the edit and throw the cursor to the end of the mask.
        if (Situacao().editando && !edtHoraExecCancelaRequisicoes->isModified())
            Escreve(QStringLiteral("DESC_HR_EXECUCAO_CANCELA_REQ"),
                    Variant(edtHoraExecCancelaRequisicoes->displayText()));
    };
    edtHoraPrazo->OnExit = [this](QObject *) { edtHoraPrazoExit(); };
    Connect(PageControl1, &QTabWidget::currentChanged, this,
            &TF_Parametros_Materiais_Detalhe::PageControl1Change);
    // The label is found through the form layout that pairs it with the edit. If the parent uses
    // another kind of layout, no label is found and the click is simply not installed.
    auto *formulario = qobject_cast<QFormLayout *>(edtEstoqueSeguranca->parentWidget()->layout());
    if (QWidget *rotulo = formulario ? formulario->labelForField(edtEstoqueSeguranca) : nullptr) {
        rotulo->setObjectName(QStringLiteral("lblEstoqueSeguranca"));
        new CliqueRotulo(rotulo, [this] { lblEstoqueSegurancaClick(); });
    }
}

// Stands apart from the handlers made by liga because a question may come between the click and
// the effect. When PerguntaCancelamento asks for none, confirmado stays false, so
// DependenciaCancelamento must tell that case from a refusal by the other two arguments.
void TF_Parametros_Materiais_Detalhe::DBCheckBox10Click()
{
    const bool marcado = DBCheckBox10->isChecked();
    // Taken once, before the question, so that the decision to ask and the effect rest on the same
    // state of the row.
    const SituacaoEditor situacao = Situacao();
    bool confirmado = false;
    if (PerguntaCancelamento(marcado, situacao))
        confirmado = Dialogs().Confirmation(TextoPerguntaCancelamento()) == mrYes;
    AplicaEfeito(DependenciaCancelamento(marcado, confirmado, situacao));
}

void TF_Parametros_Materiais_Detalhe::RdG_RessarcimentoAutomaticoClick()
{
    LinhaRessarcimento linha;
    // The code is taken from the radio group, which holds the new choice, and the other values
    // from the row.
    linha.codigo = RdG_RessarcimentoAutomatico->Value();
    linha.tipoCobranca = Coluna("TIPO_ESPECIE_COBRANCA").AsString();
    linha.prefixo = Coluna("PREFIXO_DOCUMENTO");
    linha.diasVencimento = Coluna("DIAS_VENCIMENTO");
    AplicaEfeito(DependenciaRessarcimento(linha, true, Situacao()));
}

// Clicking the label changes a column of the row, so the click is ignored unless the row is being
// edited or inserted.
void TF_Parametros_Materiais_Detalhe::lblEstoqueSegurancaClick()
{
    Query *linha = lista_->Q_Parametros;
    if (!linha->Active() || (linha->State() != dsEdit && linha->State() != dsInsert))
        return;
    Field *campo = linha->FieldByName(QStringLiteral("COMPRA_ATUALIZA_TABELA_PRECO"));
    // The next value is worked out from the current one, so each click moves the setting on from
    // where the row stands.
    campo->SetValue(AlternaAtualizaTabelaPreco(campo->Value()));
}
