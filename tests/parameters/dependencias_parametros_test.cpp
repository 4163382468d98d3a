// The option dependencies as functions of their switch and the editor's situation: what gets
// enabled, shown and written, with the guards of the shown editor and of the row in edit.
#include "parameters/dependencias_parametros.h"
#include "parameters/horas_parametros.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

using vex::platform::Variant;
using Modo = AjusteControle::Modo;

namespace {

// The two flags are "editor shown" and "row in edit", in that order. Escondido keeps the edit flag
// on, so when a dependency does nothing under it, the hidden editor alone is the cause, not a
// browsed row.
const SituacaoEditor Editando{true, true};
const SituacaoEditor Navegando{true, false};
const SituacaoEditor Escondido{false, true};

// The state a dependency leaves a column's controls in (by mode), absent when it leaves them.
std::optional<bool> Estado(const EfeitoDependencia &e, const char *coluna, Modo modo)
{
    // Absent and false are different answers: absent means the effect holds no adjustment for this
    // column and mode, so the control stays as it was, while false means it is actively switched
    // off. Comparing the result with false therefore fails for an absent one.
    std::optional<bool> estado;
    // The loop has no early exit, so when a column is adjusted twice in the same mode the last
    // entry counts, as it would if the adjustments were applied in order. The tab of an adjustment
    // is not looked at.
    for (const AjusteControle &a : e.ajustes) {
        if (a.coluna == QString::fromLatin1(coluna) && a.modo == modo)
            estado = a.ligado;
    }
    return estado;
}

// Finds the colour whatever the mode of the adjustment that carries it, and takes the first one
// that isn't Mantida. Mantida comes back both for a column that isn't adjusted and for one
// adjusted without a colour.
CorDependencia CorDe(const EfeitoDependencia &e, const char *coluna)
{
    for (const AjusteControle &a : e.ajustes) {
        if (a.coluna == QString::fromLatin1(coluna) && a.cor != CorDependencia::Mantida)
            return a.cor;
    }
    return CorDependencia::Mantida;
}

// The columns written, with their values as text ("<null>" for a cleared one).
std::map<QString, QString> Escritas(const EfeitoDependencia &e)
{
    // The map drops the order of the writes, and a second write to a column replaces the first, so
    // the tests compare the final value per column. Null is tested before AsString() so that a
    // cleared column can't be mistaken for one set to empty text.
    std::map<QString, QString> escritas;
    for (const EscritaColuna &w : e.escritas)
        escritas[w.coluna] = w.valor.IsNull() ? QStringLiteral("<null>") : w.valor.AsString();
    return escritas;
}

TEST(DependenciasParametros, DiscountPercentage)
{
    const struct {
        bool marcado;
        SituacaoEditor situacao;
        // nullopt expects the effect to leave the control alone, which is what a browsed row gets
        // even with the switch off.
        std::optional<bool> habilitado;
        std::map<QString, QString> escritas;
    } casos[] = {
        {true, Editando, true, {}},
        {false, Editando, false, {{"PERCENTUAL_DESCONTO_CUSTO", "0"}}},
        // Only while the row can be edited.
        {false, Navegando, std::nullopt, {}},
    };
    for (const auto &c : casos) {
        const EfeitoDependencia e = DependenciaDesconto(c.marcado, c.situacao);
        EXPECT_EQ(Estado(e, "PERCENTUAL_DESCONTO_CUSTO", Modo::Habilita), c.habilitado);
        EXPECT_EQ(Escritas(e), c.escritas);
    }
    // The colour goes with the state: Menu for the disabled field, Janela for the enabled one.
    EXPECT_EQ(CorDe(DependenciaDesconto(false, Editando), "PERCENTUAL_DESCONTO_CUSTO"),
              CorDependencia::Menu);
    EXPECT_EQ(CorDe(DependenciaDesconto(true, Editando), "PERCENTUAL_DESCONTO_CUSTO"),
              CorDependencia::Janela);
}

TEST(DependenciasParametros, CancellingPendingRequests)
{
    // The question needs all three conditions: the box ticked, the editor shown and the row in
    // edit. Each of the following lines takes away one of them.
    EXPECT_TRUE(PerguntaCancelamento(true, Editando));
    EXPECT_FALSE(PerguntaCancelamento(false, Editando));
    EXPECT_FALSE(PerguntaCancelamento(true, Navegando));
    EXPECT_FALSE(PerguntaCancelamento(true, Escondido));
    EXPECT_EQ(TextoPerguntaCancelamento(),
              "As requisições não atendidas serão canceladas automaticamente a partir do próximo "
              "dia. Confirma a operação ?");

    // The arguments are the box, the answer to the question and the situation. Ticked and
    // confirmed opens both fields and sends the focus to the days, with nothing written yet.
    const EfeitoDependencia sim = DependenciaCancelamento(true, true, Editando);
    EXPECT_EQ(Estado(sim, "DIAS_REQUISICAO", Modo::Habilita), true);
    EXPECT_EQ(Estado(sim, "DESC_HR_EXECUCAO_CANCELA_REQ", Modo::Habilita), true);
    EXPECT_EQ(sim.foco, "DIAS_REQUISICAO");
    EXPECT_TRUE(Escritas(sim).empty());

    // A refused question has to undo the tick as well, so the box's own column is written back to
    // 0 along with the days, and the focus stays where it is.
    const EfeitoDependencia nao = DependenciaCancelamento(true, false, Editando);
    EXPECT_EQ(Estado(nao, "DIAS_REQUISICAO", Modo::Habilita), false);
    EXPECT_EQ(CorDe(nao, "DIAS_REQUISICAO"), CorDependencia::Menu);
    EXPECT_EQ(Escritas(nao), (std::map<QString, QString>{{"CANCELAR_REQUISICAO_AUTOMATIC", "0"},
                                                         {"DIAS_REQUISICAO", "0"}}));
    EXPECT_TRUE(nao.foco.isEmpty());

    // Here the user cleared the box, so its column already holds the right value and the days
    // alone are reset.
    const EfeitoDependencia desmarcado = DependenciaCancelamento(false, false, Editando);
    EXPECT_EQ(Estado(desmarcado, "DESC_HR_EXECUCAO_CANCELA_REQ", Modo::Habilita), false);
    EXPECT_EQ(Escritas(desmarcado), (std::map<QString, QString>{{"DIAS_REQUISICAO", "0"}}));

    // Neither browsing nor a hidden editor changes anything.
    EXPECT_TRUE(DependenciaCancelamento(false, false, Navegando).ajustes.empty());
    EXPECT_TRUE(DependenciaCancelamento(false, false, Escondido).escritas.empty());
}

TEST(DependenciasParametros, ReservationAndWorkflowNeedTheShownEditor)
{
    // Locking goes through Modo::Escrita here, and a browsed row is enough for it: this dependency
    // asks for the shown editor but not for the edit state.
    const EfeitoDependencia reserva = DependenciaReservaPreventiva(false, Navegando);
    for (const char *coluna :
         {"ALMOXARIFADO_RESERVA", "DIAS_EXECUCAO_RESERVA", "DESC_HR_EXECUCAO_JOB_RESERVA"}) {
        EXPECT_EQ(Estado(reserva, coluna, Modo::Escrita), false) << coluna;
        EXPECT_EQ(CorDe(reserva, coluna), CorDependencia::FaceBotao) << coluna;
    }
    EXPECT_EQ(Estado(DependenciaReservaPreventiva(true, Navegando), "ALMOXARIFADO_RESERVA",
                     Modo::Escrita),
              true);
    // Even with the switch on, a hidden editor gets no adjustments.
    EXPECT_TRUE(DependenciaReservaPreventiva(true, Escondido).ajustes.empty());

    // With the row in edit, switching off locks the reasons and also clears them, both the ids and
    // the descriptions shown beside them. They become null, not "0" as the numeric options do.
    const EfeitoDependencia desligado = DependenciaWorkflow(false, Editando);
    EXPECT_EQ(Estado(desligado, "ID_MOTIVO_INATIVAR_INCLUSAO", Modo::Escrita), false);
    EXPECT_EQ(Escritas(desligado),
              (std::map<QString, QString>{{"ID_MOTIVO_INATIVAR_INCLUSAO", "<null>"},
                                          {"ID_MOTIVO_INATIVAR_ALTERACAO", "<null>"},
                                          {"DESC_MOTIVO_INATIVAR_INCLUSAO", "<null>"},
                                          {"DESC_MOTIVO_INATIVAR_ALTERACAO", "<null>"}}));
    // Browsing locks the reasons without clearing them.
    EXPECT_EQ(Estado(DependenciaWorkflow(false, Navegando), "ID_MOTIVO_INATIVAR_ALTERACAO",
                     Modo::Escrita),
              false);
    EXPECT_TRUE(DependenciaWorkflow(false, Navegando).escritas.empty());
    EXPECT_TRUE(DependenciaWorkflow(false, Escondido).ajustes.empty());
}

TEST(DependenciasParametros, BrcCascade)
{
    // Switching the norm off also writes the quality control to 0, and that option has a
    // dependency of its own, checked further down. The receiving warehouse is emptied through
    // esvaziaLookup and so doesn't appear among the writes.
    const EfeitoDependencia desligado = DependenciaNormativaBrc(false, Editando);
    EXPECT_TRUE(desligado.linhasProduto);
    EXPECT_FALSE(desligado.linhasProdutoLigadas);
    EXPECT_EQ(Estado(desligado, "ALMOXARIFADO_RECEP_MATERIAL", Modo::Habilita), false);
    EXPECT_EQ(Estado(desligado, "BRC_CONTROLE_QUALIDADE", Modo::Habilita), false);
    EXPECT_EQ(desligado.esvaziaLookup, "ALMOXARIFADO_RECEP_MATERIAL");
    EXPECT_EQ(Escritas(desligado),
              (std::map<QString, QString>{{"BRC_CONTROLE_QUALIDADE", "0"}}));

    const EfeitoDependencia ligado = DependenciaNormativaBrc(true, Editando);
    // Switching on opens things without touching data: no lookup to empty and no column to write.
    EXPECT_TRUE(ligado.linhasProdutoLigadas);
    EXPECT_TRUE(ligado.esvaziaLookup.isEmpty());
    EXPECT_TRUE(ligado.escritas.empty());
    EXPECT_TRUE(DependenciaNormativaBrc(false, Navegando).esvaziaLookup.isEmpty());

    // The quality control off clears its six columns, putting a browsed row into edit.
    const std::map<QString, QString> seis = {
        {"BRC_BLOQUEIO_RECEPCAO_MOTIVO", "<null>"},  {"CODIGO_BRC_BLOQ_REC_MOTIVO", "<null>"},
        {"DESCRICAO_BRC_BLOQ_REC_MOTIVO", "<null>"}, {"BRC_BLOQUEIO_RECEPCAO_SETOR", "<null>"},
        {"CODIGO_BRC_BLOQ_REC_SETOR", "<null>"},     {"DESCRICAO_BRC_BLOQ_REC_SETOR", "<null>"}};
    const EfeitoDependencia qualidade = DependenciaControleQualidade(false, Navegando);
    EXPECT_TRUE(qualidade.colocaEmEdicao);
    EXPECT_EQ(Escritas(qualidade), seis);
    EXPECT_EQ(Estado(qualidade, "CODIGO_BRC_BLOQ_REC_SETOR", Modo::Habilita), false);
    // A row already in edit needs no switch into that state, though the dependency is otherwise
    // the same.
    EXPECT_FALSE(DependenciaControleQualidade(false, Editando).colocaEmEdicao);
    EXPECT_TRUE(DependenciaControleQualidade(true, Navegando).escritas.empty());
    EXPECT_TRUE(DependenciaControleQualidade(false, Escondido).escritas.empty());
}

TEST(DependenciasParametros, RejectionNoticesClearOnlyWhileEditingTheShownRow)
{
    const struct {
        bool marcado;
        SituacaoEditor situacao;
        bool limpa;
    } casos[] = {
        {false, Editando, true},
        {false, Navegando, false},
        // A box following the list's rows while the editor is hidden.
        {false, Escondido, false},
        {true, Editando, false},
    };
    for (const auto &c : casos) {
        const EfeitoDependencia e = DependenciaNotificacaoReprovada(
            c.marcado, "ID_AUTO_TEXTO_SOL_REPROVADA", "DESC_AUTO_TEXTO_REPR", c.situacao);
        // Enabling follows the box in all four situations, hidden editor included; the guards
        // apply to the clearing alone.
        EXPECT_EQ(Estado(e, "ID_AUTO_TEXTO_SOL_REPROVADA", Modo::Habilita), c.marcado);
        // The two writes are for the id and description columns, whose names the caller passes in.
        EXPECT_EQ(Escritas(e).size(), c.limpa ? 2U : 0U);
    }
}

TEST(DependenciasParametros, DeliveryNoticeAndMonitoring)
{
    // Clearing takes both the switch off and the row in edit; the two lines below drop one
    // condition each.
    EXPECT_EQ(Escritas(DependenciaPrazoEntrega(false, Editando)),
              (std::map<QString, QString>{{"DESC_ULTIMA_EXEC", "<null>"},
                                          {"DESC_PROXIMA_EXEC", "<null>"},
                                          {"HR_EXECUCAO_PRAZO_ENTREGA", "<null>"}}));
    EXPECT_TRUE(DependenciaPrazoEntrega(false, Navegando).escritas.empty());
    EXPECT_TRUE(DependenciaPrazoEntrega(true, Editando).escritas.empty());

    // The resend hours follow both boxes.
    const struct {
        bool monitorar, reenviar, horas;
    } casos[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    // Either box can be the one just clicked, so both functions take both states and must agree on
    // the hours. With monitoring off and resend on, the hours stay disabled in both.
    for (const auto &c : casos) {
        EXPECT_EQ(Estado(DependenciaMonitoramento(c.monitorar, c.reenviar),
                         "QTD_HORAS_REENVIO_MONITORAR", Modo::Habilita),
                  c.horas);
        EXPECT_EQ(Estado(DependenciaReenvio(c.monitorar, c.reenviar), "QTD_HORAS_REENVIO_MONITORAR",
                         Modo::Habilita),
                  c.horas);
        // The copy address depends on monitoring alone: with monitoring on and resend off it is
        // enabled while the hours are not.
        EXPECT_EQ(Estado(DependenciaMonitoramento(c.monitorar, c.reenviar), "EMAIL_DESTINATARIO_CC",
                         Modo::Habilita),
                  c.monitorar);
    }
    EXPECT_EQ(Estado(DependenciaProcessoWeb(false), "URL_PROCESSO_WEB", Modo::Grupo), false);
    EXPECT_EQ(CorDe(DependenciaProcessoWeb(false), "ID_AUTO_TEXTO_PROCESSO_WEB"),
              CorDependencia::Menu);
}

TEST(DependenciasParametros, DifalGroupAndItsCostObject)
{
    const struct {
        bool ligado;
        bool nota;
        // Expected only when the second flag is set, and then equal to the group's switch: {false,
        // true} disables it, {false, false} leaves it out of the effect.
        std::optional<bool> objetoCusto;
    } casos[] = {
        {true, true, true},
        {false, true, false},
        // Under 'P' the cost object is hidden and keeps its state.
        {true, false, std::nullopt},
        {false, false, std::nullopt},
    };
    for (const auto &c : casos) {
        const EfeitoDependencia e = DependenciaDifal(c.ligado, c.nota);
        EXPECT_EQ(Estado(e, "CODIGO_FORNECEDOR_DIFAL", Modo::Habilita), c.ligado);
        EXPECT_EQ(Estado(e, "ANTECIPA_VENCIMENTO_DIFAL", Modo::Habilita), c.ligado);
        EXPECT_EQ(Estado(e, "CODIGO_OBJETO_CUSTO_DIFAL", Modo::Habilita), c.objetoCusto);
        // Switching the group off keeps the values entered, since no column is written.
        EXPECT_TRUE(e.escritas.empty());
    }
    // Visibility comes from this separate function, by the search kind: "N" shows the cost object
    // and "P" hides it.
    EXPECT_EQ(Estado(DependenciaBuscaTipoImpostoDifal("N"), "CODIGO_OBJETO_CUSTO_DIFAL",
                     Modo::Visivel),
              true);
    EXPECT_EQ(Estado(DependenciaBuscaTipoImpostoDifal("P"), "CODIGO_OBJETO_CUSTO_DIFAL",
                     Modo::Visivel),
              false);
}

TEST(DependenciasParametros, ReimbursementGroupAndItsDefaults)
{
    const auto linha = [](const char *codigo, const char *cobranca, Variant prefixo,
                          Variant dias) {
        return LinhaRessarcimento{codigo, cobranca, prefixo, dias};
    };
    const struct {
        LinhaRessarcimento linha;
        // False stands for the moment the row is shown, when filling in defaults would alter a row
        // the user hasn't touched.
        bool derivar;
        SituacaoEditor situacao;
        bool aberto;
        // The bank fields need the group open and the charge "CO" together: "P" with "CA" and "N"
        // with "CO" both leave them disabled.
        bool banco;
        // Defaults fill gaps and don't overwrite. A null or empty prefix and null or 0 days count
        // as missing, giving "RESSARCIMENTO / " and 20, while "NF " and 15 are kept and the
        // next-month flag alone is written.
        std::map<QString, QString> escritas;
    } casos[] = {
        {linha("G", "CO", Variant(), Variant(0)), true, Editando, true, true,
         {{"PREFIXO_DOCUMENTO", "RESSARCIMENTO / "},
          {"DIAS_VENCIMENTO", "20"},
          {"VENCIMENTO_PROXIMO_MES", "1"}}},
        {linha("P", "CA", Variant("NF "), Variant(15)), true, Editando, true, false,
         {{"VENCIMENTO_PROXIMO_MES", "1"}}},
        {linha("G", "CO", Variant(""), Variant()), true, Editando, true, true,
         {{"PREFIXO_DOCUMENTO", "RESSARCIMENTO / "},
          {"DIAS_VENCIMENTO", "20"},
          {"VENCIMENTO_PROXIMO_MES", "1"}}},
        // At show nothing is derived.
        {linha("G", "CO", Variant(), Variant(0)), false, Editando, true, true, {}},
        // "Não Gerar" keeps the values and only disables.
        {linha("N", "CO", Variant("RESSARCIMENTO / "), Variant(20)), true, Editando, false, false,
         {}},
        {linha("G", "CO", Variant(), Variant(0)), true, Navegando, true, true, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.linha.codigo.toStdString());
        const EfeitoDependencia e = DependenciaRessarcimento(c.linha, c.derivar, c.situacao);
        EXPECT_EQ(Estado(e, "CODIGO_EMPRESA_LOCAL", Modo::Habilita), c.aberto);
        EXPECT_EQ(CorDe(e, "CODIGO_EMPRESA_LOCAL"),
                  c.aberto ? CorDependencia::Branco : CorDependencia::FaceBotao);
        EXPECT_EQ(Estado(e, "CODIGO_BANCO", Modo::Habilita), c.banco);
        EXPECT_EQ(Estado(e, "NUMERO_CONTA_CORRENTE", Modo::Habilita), c.banco);
        EXPECT_EQ(Escritas(e), c.escritas);
    }
    // The due days of this tab only: the same column on "Devolução" follows its own option.
    for (const AjusteControle &a : DependenciaRessarcimento({"N", "", {}, {}}, false, Editando).ajustes) {
        // Estado() ignores the tab, so the adjustments are walked directly here.
        if (a.coluna == "DIAS_VENCIMENTO") {
            EXPECT_EQ(a.aba, "Ressarcimento");
        }
    }
}

TEST(DependenciasParametros, ToleranceKindAndPriceTableCaption)
{
    const struct {
        const char *tipo;
        bool percentual;
    } casos[] = {{"P", true}, {"D", false}, {"", false}};
    for (const auto &c : casos) {
        // Exactly one of the two tolerance fields is visible. An empty kind falls on the days
        // side, like "D".
        const EfeitoDependencia e = DependenciaTolerancia(c.tipo);
        EXPECT_EQ(Estado(e, "PERC_TOLERANCIA_PRAZO_PAGTO", Modo::Visivel), c.percentual) << c.tipo;
        EXPECT_EQ(Estado(e, "DIAS_TOLERANCIA_PRAZO_PAGTO", Modo::Visivel), !c.percentual)
            << c.tipo;
    }
    // A toggle between 0 and 1 that reads null as 0, so the first use on an empty column gives 1.
    // The text "1" counts as the number 1.
    EXPECT_EQ(AlternaAtualizaTabelaPreco(Variant(1)).AsInteger(), 0);
    EXPECT_EQ(AlternaAtualizaTabelaPreco(Variant(0)).AsInteger(), 1);
    EXPECT_EQ(AlternaAtualizaTabelaPreco(Variant()).AsInteger(), 1);
    EXPECT_EQ(AlternaAtualizaTabelaPreco(Variant("1")).AsInteger(), 0);
}

TEST(HorasParametros, JobHours)
{
    using T = HoraDigitada::Tipo;
    const struct {
        const char *texto;
        T tipo;
        // Fraction of a day, so 08:30 is 8.5 / 24 and 23:59 is 1439 / 1440. "00:00" is a valid
        // hour with fraction 0, which is why an empty entry needs its own kind.
        double fracao;
    } casos[] = {
        {"  :  ", T::Vazia, 0},        {":", T::Vazia, 0},
        {"", T::Vazia, 0},             {"08:30", T::Valida, 8.5 / 24},
        {"00:00", T::Valida, 0},       {"23:59", T::Valida, (23 * 60 + 59) / 1440.0},
        {"08:  ", T::Invalida, 0},     {" 8:30", T::Invalida, 0},
        {"24:00", T::Invalida, 0},     {"99:99", T::Invalida, 0},
        {"12:60", T::Invalida, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        const HoraDigitada h = LeHoraDigitada(QString::fromLatin1(c.texto));
        EXPECT_EQ(h.tipo, c.tipo);
        // The fraction has a meaning for valid hours alone; the 0 in the other rows is a filler
        // and isn't compared.
        if (c.tipo == T::Valida) {
            EXPECT_DOUBLE_EQ(h.fracaoDia, c.fracao);
        }
    }
}

TEST(HorasParametros, DeliveryHour)
{
    // More lenient than the job hours: "8:30" and " 8:30" pass here, while LeHoraDigitada()
    // rejects " 8:30". An empty mask passes too, but missing minutes, as in "08:  ", do not.
    const struct {
        const char *texto;
        bool valida;
    } casos[] = {{"08:30", true}, {"8:30", true},   {" 8:30", true}, {"  :  ", true},
                 {"", true},      {"25:00", false}, {"08:61", false}, {"08:  ", false},
                 {"ab:cd", false}};
    for (const auto &c : casos)
        EXPECT_EQ(HoraPrazoEntregaValida(QString::fromLatin1(c.texto)), c.valida) << c.texto;
    EXPECT_EQ(MensagemHoraInvalida(), "não é uma hora válida!");
}

} // namespace
