#pragma once
// The option dependencies of the parameters editor, each a function of its switch and the
// editor's situation that says what the editor does: which controls are enabled, writable or
// visible (and in which colour), which columns of the row are written, and whether the row is
// put into edit. The editor applies the result to its controls; tests read it without widgets.
#include "platform/db/variant.h"

#include <QString>

#include <vector>

// The colours the dependencies name.
enum class CorDependencia { Mantida, Janela, Menu, FaceBotao, Branco };

struct AjusteControle {
    enum class Modo {
        Habilita, // the column's controls, search button and description enabled or not
        Escrita,  // the column's edit writable or read-only, its search button enabled or not
        Visivel,  // the column's controls, search button and description shown or hidden
        Grupo,    // the group box holding the column's control enabled or not
        Cor,      // the colour alone
    };
    QString coluna;
    Modo modo = Modo::Habilita;
    bool ligado = true;
    CorDependencia cor = CorDependencia::Mantida;
    // Only the controls on this tab (a column shown on two tabs); empty: every control.
    QString aba;
};

struct EscritaColuna {
    QString coluna;
    vex::platform::Variant valor; // Null clears the column
};

struct EfeitoDependencia {
    std::vector<AjusteControle> ajustes;
    std::vector<EscritaColuna> escritas;
    // The row goes into edit first when it is in neither edit nor insert.
    bool colocaEmEdicao = false;
    // The product-line list's code column and its change button follow the BRC switch.
    bool linhasProduto = false;
    bool linhasProdutoLigadas = false;
    // The edit is emptied and its exit run (the lookup clears its code and description).
    QString esvaziaLookup;
    // The focus goes to this column's control when it can take it.
    QString foco;
};

// Where the editor stands when a handler runs.
struct SituacaoEditor {
    bool exibido = false;  // the editor is on the screen
    bool editando = false; // the row is in edit or insert
};

// "Desconto Produtos com Substituição PIS/COFINS".
EfeitoDependencia DependenciaDesconto(bool Marcado, SituacaoEditor Situacao);

// "Cancelar Requisições Pendentes ": the question is asked when the box has just been ticked
// while the row can be edited in the shown editor; `Confirmado` is its answer.
bool PerguntaCancelamento(bool Marcado, SituacaoEditor Situacao);
QString TextoPerguntaCancelamento();
EfeitoDependencia DependenciaCancelamento(bool Marcado, bool Confirmado, SituacaoEditor Situacao);

// "Gerar Reserva Materiais para Execução Preventivas".
EfeitoDependencia DependenciaReservaPreventiva(bool Marcado, SituacaoEditor Situacao);
// "Utiliza Workflow para Produtos".
EfeitoDependencia DependenciaWorkflow(bool Marcado, SituacaoEditor Situacao);
// "Utiliza Normativa BRC na Rastreabilidade do Recebimento".
EfeitoDependencia DependenciaNormativaBrc(bool Marcado, SituacaoEditor Situacao);
// "Enviar itens recepcionados ao Controle de Qualidade".
EfeitoDependencia DependenciaControleQualidade(bool Marcado, SituacaoEditor Situacao);
// "Única Solicitação de Compra por Material".
EfeitoDependencia DependenciaUnicaSolicitacao(bool Marcado);
// The two rejection notices: `Coluna` is the auto-text column, `Descricao` its description.
EfeitoDependencia DependenciaNotificacaoReprovada(bool Marcado, const QString &Coluna,
                                                  const QString &Descricao,
                                                  SituacaoEditor Situacao);
// "Utiliza Processo WEB".
EfeitoDependencia DependenciaProcessoWeb(bool Marcado);
// "Utiliza Notify".
EfeitoDependencia DependenciaFollowUp(bool Marcado);
// "Enviar Notificação Prazo Entrega".
EfeitoDependencia DependenciaPrazoEntrega(bool Marcado, SituacaoEditor Situacao);
// "Monitorar Processo Compra" and "Reenviar Monitoramento" (the resend follows both).
EfeitoDependencia DependenciaMonitoramento(bool Monitorar, bool Reenviar);
EfeitoDependencia DependenciaReenvio(bool Monitorar, bool Reenviar);
// The DIFAL group: `Ligado` is the box (or the stored flag at show), `ObjetoCustoNota` whether
// the tax-source radio has its first item ('N') chosen.
EfeitoDependencia DependenciaDifal(bool Ligado, bool ObjetoCustoNota);
// The DIFAL tax-source radio: the cost object shown only under 'N'.
EfeitoDependencia DependenciaBuscaTipoImpostoDifal(const QString &Codigo);

// The reimbursement group. `Derivar` only from the radio's handler: the prefix, due days and
// next-month flag then get their defaults.
struct LinhaRessarcimento {
    QString codigo;       // RESSARCIMENTO_AUTOMATICO
    QString tipoCobranca; // TIPO_ESPECIE_COBRANCA
    vex::platform::Variant prefixo;
    vex::platform::Variant diasVencimento;
};
EfeitoDependencia DependenciaRessarcimento(const LinhaRessarcimento &Linha, bool Derivar,
                                           SituacaoEditor Situacao);

// The bank and current-account fields of the reimbursement: open, white, exactly while the
// reimbursement is on (`Ligado`) and the collection kind is of type 'CO'.
EfeitoDependencia DependenciaBancoRessarcimento(bool Ligado, const QString &TipoCobranca);

// The payment-term tolerance kind: the percentage edit under 'P', the days edit otherwise.
EfeitoDependencia DependenciaTolerancia(const QString &Tipo);

// A click on the caption "Fator Estoque Segurança": 1 becomes 0, anything else 1.
vex::platform::Variant AlternaAtualizaTabelaPreco(const vex::platform::Variant &Atual);
