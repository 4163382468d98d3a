/*
 * Turns the state of the editor's switches into EfeitoDependencia values, touching neither widgets
 * nor the row. Each dependency starts from an empty effect and appends adjustments, column writes
 * or single flags, so an early return with the empty effect means that nothing changes. The effect
 * functions that take no SituacaoEditor produce adjustments only; those that write columns check
 * the situation first. The monitoring and reimbursement effects also take in the adjustments of a
 * smaller dependency that can be run alone. No state is kept between calls.
 */
#include "parameters/dependencias_parametros.h"

using vex::platform::Variant;
using Modo = AjusteControle::Modo;
using Cor = CorDependencia;

namespace {

bool PodeEscrever(SituacaoEditor s)
{
    return s.exibido && s.editando;
}

// Settles the colour pair here, so the record carries only the colour for the current state: with
// Janela and FaceBotao, ligado false stores FaceBotao. Column names are plain ASCII, while a tab
// caption can hold accents and so is read as UTF-8.
AjusteControle Ajuste(const char *coluna, Modo modo, bool ligado, Cor corLigado = Cor::Mantida,
                      Cor corDesligado = Cor::Mantida, const char *aba = "")
{
    return {QString::fromLatin1(coluna), modo, ligado, ligado ? corLigado : corDesligado,
            QString::fromUtf8(aba)};
}

// A default Variant is Null, which clears the column instead of storing 0 or an empty text. The
// writes are appended, so those already in the effect stay ahead of them.
void Limpa(EfeitoDependencia &e, std::initializer_list<const char *> colunas)
{
    for (const char *coluna : colunas)
        e.escritas.push_back({QString::fromLatin1(coluna), Variant()});
}

void Habilita(EfeitoDependencia &e, std::initializer_list<const char *> colunas, bool ligado,
              Cor corLigado = Cor::Mantida, Cor corDesligado = Cor::Mantida, const char *aba = "")
{
    for (const char *coluna : colunas)
        e.ajustes.push_back(Ajuste(coluna, Modo::Habilita, ligado, corLigado, corDesligado, aba));
}

} // namespace

// Depends on the edit state alone, not on the editor being shown. Outside edit not even the
// enabled state changes, because the effect comes back empty.
EfeitoDependencia DependenciaDesconto(bool Marcado, SituacaoEditor Situacao)
{
    EfeitoDependencia e;
    if (!Situacao.editando)
        return e;
    Habilita(e, {"PERCENTUAL_DESCONTO_CUSTO"}, Marcado, Cor::Janela, Cor::Menu);
    // The percentage goes to 0 and not to Null when the option is off.
    if (!Marcado)
        e.escritas.push_back({QStringLiteral("PERCENTUAL_DESCONTO_CUSTO"), Variant(0)});
    return e;
}

// Unticking needs no question. The answer goes to DependenciaCancelamento, which checks the
// situation again for itself.
bool PerguntaCancelamento(bool Marcado, SituacaoEditor Situacao)
{
    return Marcado && PodeEscrever(Situacao);
}

QString TextoPerguntaCancelamento()
{
    return QStringLiteral("As requisições não atendidas serão canceladas automaticamente a "
                          "partir do próximo dia. Confirma a operação ?");
}

// There are three outcomes. Ticked and confirmed opens both fields and moves the focus to the
// days; ticked but declined closes them, takes the tick back and zeroes the days; unticked closes
// them and zeroes the days. The execution time is disabled but keeps its value.
EfeitoDependencia DependenciaCancelamento(bool Marcado, bool Confirmado, SituacaoEditor Situacao)
{
    EfeitoDependencia e;
    if (!PodeEscrever(Situacao))
        return e;
    const bool ligado = Marcado && Confirmado;
    Habilita(e, {"DIAS_REQUISICAO", "DESC_HR_EXECUCAO_CANCELA_REQ"}, ligado, Cor::Janela,
             Cor::Menu);
    if (ligado) {
        e.foco = QStringLiteral("DIAS_REQUISICAO");
        return e;
    }
    // Only a declined tick has to be undone in the row; when Marcado is false the box is already
    // off.
    if (Marcado)
        e.escritas.push_back({QStringLiteral("CANCELAR_REQUISICAO_AUTOMATIC"), Variant(0)});
    e.escritas.push_back({QStringLiteral("DIAS_REQUISICAO"), Variant(0)});
    return e;
}

// Nothing is written here, so being shown is enough and the fields also follow the switch while
// the row is only browsed. Unticking makes the three columns read-only and leaves their values.
EfeitoDependencia DependenciaReservaPreventiva(bool Marcado, SituacaoEditor Situacao)
{
    EfeitoDependencia e;
    if (!Situacao.exibido)
        return e;
    for (const char *coluna :
         {"ALMOXARIFADO_RESERVA", "DIAS_EXECUCAO_RESERVA", "DESC_HR_EXECUCAO_JOB_RESERVA"})
        e.ajustes.push_back(Ajuste(coluna, Modo::Escrita, Marcado, Cor::Janela, Cor::FaceBotao));
    return e;
}

EfeitoDependencia DependenciaWorkflow(bool Marcado, SituacaoEditor Situacao)
{
    EfeitoDependencia e;
    if (!Situacao.exibido)
        return e;
    for (const char *coluna : {"ID_MOTIVO_INATIVAR_INCLUSAO", "ID_MOTIVO_INATIVAR_ALTERACAO"})
        e.ajustes.push_back(Ajuste(coluna, Modo::Escrita, Marcado));
    // The controls follow the switch in any shown row, but clearing needs a row in edit. Codes and
    // descriptions are cleared together so that no description outlives its code.
    if (!Marcado && Situacao.editando)
        Limpa(e, {"ID_MOTIVO_INATIVAR_INCLUSAO", "ID_MOTIVO_INATIVAR_ALTERACAO",
                  "DESC_MOTIVO_INATIVAR_INCLUSAO", "DESC_MOTIVO_INATIVAR_ALTERACAO"});
    return e;
}

EfeitoDependencia DependenciaNormativaBrc(bool Marcado, SituacaoEditor Situacao)
{
    EfeitoDependencia e;
    if (!Situacao.exibido)
        return e;
    // The first flag says that the product-line list takes part at all, the second gives its
    // state. An effect that leaves the first false says nothing about the list, whatever the
    // second holds.
    e.linhasProduto = true;
    e.linhasProdutoLigadas = Marcado;
    Habilita(e, {"ALMOXARIFADO_RECEP_MATERIAL", "BRC_CONTROLE_QUALIDADE"}, Marcado);
    if (!Marcado && Situacao.editando) {
        // The lookup is emptied through its own exit instead of a Null write, so its description
        // goes with the code.
        e.esvaziaLookup = QStringLiteral("ALMOXARIFADO_RECEP_MATERIAL");
        e.escritas.push_back({QStringLiteral("BRC_CONTROLE_QUALIDADE"), Variant(0)});
    }
    return e;
}

EfeitoDependencia DependenciaControleQualidade(bool Marcado, SituacaoEditor Situacao)
{
    EfeitoDependencia e;
    if (!Situacao.exibido)
        return e;
    Habilita(e, {"CODIGO_BRC_BLOQ_REC_SETOR", "CODIGO_BRC_BLOQ_REC_MOTIVO"}, Marcado);
    if (Marcado)
        return e;
    // Unlike the other clearing effects, this one also clears when the row is only being browsed,
    // so it asks for edit first. Shown and unticked outside edit gives colocaEmEdicao true plus
    // six Null writes; in edit the same writes come with it false. Ticking returns above and never
    // starts an edit.
    e.colocaEmEdicao = !Situacao.editando;
    Limpa(e, {"BRC_BLOQUEIO_RECEPCAO_MOTIVO", "CODIGO_BRC_BLOQ_REC_MOTIVO",
              "DESCRICAO_BRC_BLOQ_REC_MOTIVO", "BRC_BLOQUEIO_RECEPCAO_SETOR",
              "CODIGO_BRC_BLOQ_REC_SETOR", "DESCRICAO_BRC_BLOQ_REC_SETOR"});
    return e;
}

EfeitoDependencia DependenciaUnicaSolicitacao(bool Marcado)
{
    EfeitoDependencia e;
    Habilita(e, {"FORMA_GERA_SOLICITACAO_COMPRA"}, Marcado);
    return e;
}

EfeitoDependencia DependenciaNotificacaoReprovada(bool Marcado, const QString &Coluna,
                                                  const QString &Descricao, SituacaoEditor Situacao)
{
    EfeitoDependencia e;
    // Built directly because the column comes from the caller as a QString, while Ajuste takes a
    // literal. This adjustment is made in any situation; only the clearing below is guarded.
    e.ajustes.push_back({Coluna, Modo::Habilita, Marcado, Cor::Mantida, QString()});
    // The code is cleared only in the shown editor while the row can be edited: a box following
    // the list's rows must not empty them.
    if (!Marcado && PodeEscrever(Situacao)) {
        e.escritas.push_back({Coluna, Variant()});
        e.escritas.push_back({Descricao, Variant()});
    }
    return e;
}

EfeitoDependencia DependenciaProcessoWeb(bool Marcado)
{
    EfeitoDependencia e;
    // URL_PROCESSO_WEB serves here only to find the group box that holds it. That adjustment
    // leaves colours alone, so the two edits get theirs from separate entries.
    e.ajustes.push_back(Ajuste("URL_PROCESSO_WEB", Modo::Grupo, Marcado));
    for (const char *coluna : {"URL_PROCESSO_WEB", "ID_AUTO_TEXTO_PROCESSO_WEB"})
        e.ajustes.push_back(Ajuste(coluna, Modo::Cor, Marcado, Cor::Janela, Cor::Menu));
    return e;
}

EfeitoDependencia DependenciaFollowUp(bool Marcado)
{
    EfeitoDependencia e;
    Habilita(e, {"ID_AUTO_TEXTO_FOLLOW_UP"}, Marcado, Cor::Janela, Cor::Menu);
    return e;
}

// Controls are never adjusted here: ticking, or unticking outside a shown edit, gives an empty
// effect.
EfeitoDependencia DependenciaPrazoEntrega(bool Marcado, SituacaoEditor Situacao)
{
    EfeitoDependencia e;
    if (!Marcado && PodeEscrever(Situacao))
        Limpa(e, {"DESC_ULTIMA_EXEC", "DESC_PROXIMA_EXEC", "HR_EXECUCAO_PRAZO_ENTREGA"});
    return e;
}

EfeitoDependencia DependenciaReenvio(bool Monitorar, bool Reenviar)
{
    EfeitoDependencia e;
    Habilita(e, {"QTD_HORAS_REENVIO_MONITORAR"}, Monitorar && Reenviar);
    return e;
}

EfeitoDependencia DependenciaMonitoramento(bool Monitorar, bool Reenviar)
{
    EfeitoDependencia e;
    Habilita(e,
             {"ID_AUTO_TEXTO_MONITORAR", "QTD_HORAS_SOLICITACAO_URGENTE",
              "QTD_HORAS_SOLICITACAO_NORMAL", "QTD_HORAS_PROCESSO_COMPRA",
              "QTD_HORAS_REQUISICAO_MATERIAL", "REENVIAR_MONITORAR", "EMAIL_DESTINATARIO",
              "EMAIL_DESTINATARIO_CC"},
             Monitorar);
    // The resend hours need both switches while the resend box needs only Monitorar. With
    // Monitorar off and Reenviar on, the hours are disabled, yet the resend tick stays because
    // nothing is written. Only the adjustments are copied over, so a write added to
    // DependenciaReenvio would not reach this effect.
    const EfeitoDependencia reenvio = DependenciaReenvio(Monitorar, Reenviar);
    e.ajustes.insert(e.ajustes.end(), reenvio.ajustes.begin(), reenvio.ajustes.end());
    return e;
}

// Sets enabled states and colours only; whether the cost object is shown is decided by
// DependenciaBuscaTipoImpostoDifal. Its enabled state follows Ligado only in a call with
// ObjetoCustoNota true.
EfeitoDependencia DependenciaDifal(bool Ligado, bool ObjetoCustoNota)
{
    EfeitoDependencia e;
    Habilita(e, {"CODIGO_FORNECEDOR_DIFAL", "CODIGO_CONTA_CONTABIL_DIFAL"}, Ligado, Cor::Janela,
             Cor::FaceBotao);
    Habilita(e, {"BUSCA_TIPO_IMPOSTO_DIFAL"}, Ligado);
    // Under the other item the cost object is hidden and keeps its state.
    if (ObjetoCustoNota)
        Habilita(e, {"CODIGO_OBJETO_CUSTO_DIFAL"}, Ligado, Cor::Janela, Cor::FaceBotao);
    Habilita(e, {"PREFIXO_DOCUMENTO_DIFAL"}, Ligado, Cor::Janela, Cor::FaceBotao);
    Habilita(e,
             {"DIA_VENCIMENTO_DIFAL", "FATO_GERADOR_VENCIMENTO_DIFAL",
              "VENCIMENTO_PROXIMO_MES_DIFAL", "ANTECIPA_VENCIMENTO_DIFAL"},
             Ligado);
    return e;
}

EfeitoDependencia DependenciaBuscaTipoImpostoDifal(const QString &Codigo)
{
    EfeitoDependencia e;
    e.ajustes.push_back(
        Ajuste("CODIGO_OBJETO_CUSTO_DIFAL", Modo::Visivel, Codigo == QStringLiteral("N")));
    return e;
}

EfeitoDependencia DependenciaRessarcimento(const LinhaRessarcimento &Linha, bool Derivar,
                                           SituacaoEditor Situacao)
{
    EfeitoDependencia e;
    // Any code but 'N' counts as on, an empty one included.
    const bool ligado = Linha.codigo != QStringLiteral("N");
    Habilita(e,
             {"CODIGO_EMPRESA_LOCAL", "CODIGO_ESPECIE_RESSARCIMENTO", "CONTA_CONTABIL",
              "ID_ESPECIE_COBRANCA"},
             ligado, Cor::Branco, Cor::FaceBotao);
    const EfeitoDependencia banco = DependenciaBancoRessarcimento(ligado, Linha.tipoCobranca);
    e.ajustes.insert(e.ajustes.end(), banco.ajustes.begin(), banco.ajustes.end());
    Habilita(e, {"CODIGO_INDICE"}, ligado);
    Habilita(e, {"PREFIXO_DOCUMENTO"}, ligado, Cor::Branco, Cor::FaceBotao);
    // Limited to one tab because DIAS_VENCIMENTO also belongs to the 'TR' group on the "Devolução"
    // tab, which has its own switch.
    Habilita(e, {"DIAS_VENCIMENTO", "VENCIMENTO_PROXIMO_MES"}, ligado, Cor::Mantida, Cor::Mantida,
             "Ressarcimento");
    // Refreshing the controls must not alter the row, so the defaults need the radio's handler, an
    // active option and a row in edit.
    if (!Derivar || !ligado || !Situacao.editando)
        return e;
    if (Linha.prefixo.IsNullOrEmpty())
        e.escritas.push_back({QStringLiteral("PREFIXO_DOCUMENTO"), Variant("RESSARCIMENTO / ")});
    // Zero counts as missing: Null or 0 becomes 20, while 15 stays. The empty test comes first, so
    // AsFloat is reached only with a value present.
    if (Linha.diasVencimento.IsNullOrEmpty() || Linha.diasVencimento.AsFloat() == 0)
        e.escritas.push_back({QStringLiteral("DIAS_VENCIMENTO"), Variant(20)});
    // Unlike the two defaults above, this one replaces whatever the column held.
    e.escritas.push_back({QStringLiteral("VENCIMENTO_PROXIMO_MES"), Variant(1)});
    return e;
}

// The kind is trimmed before the comparison, so 'CO' padded with blanks still matches. With Ligado
// false the fields close whatever the kind is.
EfeitoDependencia DependenciaBancoRessarcimento(bool Ligado, const QString &TipoCobranca)
{
    EfeitoDependencia e;
    Habilita(e, {"CODIGO_BANCO", "NUMERO_CONTA_CORRENTE"},
             Ligado && TipoCobranca.trimmed() == QStringLiteral("CO"), Cor::Branco, Cor::FaceBotao);
    return e;
}

// The two adjustments are opposites, so exactly one edit is shown; an empty kind shows the days.
EfeitoDependencia DependenciaTolerancia(const QString &Tipo)
{
    EfeitoDependencia e;
    const bool percentual = Tipo == QStringLiteral("P");
    e.ajustes.push_back(Ajuste("PERC_TOLERANCIA_PRAZO_PAGTO", Modo::Visivel, percentual));
    e.ajustes.push_back(Ajuste("DIAS_TOLERANCIA_PRAZO_PAGTO", Modo::Visivel, !percentual));
    return e;
}

Variant AlternaAtualizaTabelaPreco(const Variant &Atual)
{
    // Numeric values are compared as numbers and the rest as the text "1", so both forms of 1 turn
    // to 0. A numeric 7 becomes 1, not 0.
    const bool um = !Atual.IsNullOrEmpty() && Atual.IsNumeric() ? Atual.AsFloat() == 1
                                                                : Atual.AsString() == "1";
    return Variant(um ? 0 : 1);
}
