/*
 * Decides which financial-return codes are offered and what the two defaults become after a click,
 * using only the values passed in. The editor collects the boxes into OpcoesDevolucao, asks
 * TrataOpcaoDevolucao or TrataPermiteAlterar for the outcome, then fills the lists from
 * CodigosOferecidos. The order in CodigosDevolucao drives both the offered list and the choice of
 * the first ticked option. A result with recusa filled has no usable defaults, so callers must
 * test it first.
 */
#include "parameters/devolucao_financeira.h"

using vex::platform::Variant;

namespace {

// Turns an empty code into Null, so that storing it clears the column instead of writing an empty
// text.
Variant TextoOuNulo(const QString &codigo)
{
    return codigo.isEmpty() ? Variant() : Variant(codigo);
}

} // namespace

// An unknown code counts as not ticked, whereas ColunaDaOpcao and ColunasDoGrupo treat whatever
// they do not recognise as 'OC'.
bool OpcoesDevolucao::Marcada(const QString &Codigo) const
{
    if (Codigo == QStringLiteral("AB"))
        return ab;
    if (Codigo == QStringLiteral("TR"))
        return tr;
    if (Codigo == QStringLiteral("AD"))
        return ad;
    if (Codigo == QStringLiteral("OC"))
        return oc;
    return false;
}

const QStringList &CodigosDevolucao()
{
    // Changing this order changes which option becomes the default in PrimeiraOpcaoMarcada. The
    // list is built once and lives until the program ends, so the returned reference stays valid.
    static const QStringList codigos = {QStringLiteral("AB"), QStringLiteral("TR"),
                                        QStringLiteral("AD"), QStringLiteral("OC")};
    return codigos;
}

QString ColunaDaOpcao(const QString &Codigo)
{
    if (Codigo == QStringLiteral("AB"))
        return QStringLiteral("ABATIMENTO_TITULO_DEVOLUCAO");
    if (Codigo == QStringLiteral("TR"))
        return QStringLiteral("GERAR_TITULO_RECEBER");
    if (Codigo == QStringLiteral("AD"))
        return QStringLiteral("GERA_ADIANTAMENTO_DEVOLUCAO");
    // Reached for 'OC' and for any unlisted code, so a new option needs its own branch here, in
    // Marcada and in ColunasDoGrupo.
    return QStringLiteral("GERAR_OCORRENCIA");
}

QStringList ColunasDoGrupo(const QString &Codigo)
{
    if (Codigo == QStringLiteral("AB"))
        return {QStringLiteral("CODIGO_BAIXA_DEVOLUCAO")};
    if (Codigo == QStringLiteral("TR"))
        return {QStringLiteral("CODIGO_EMPRESA_LOCAL_TIT"), QStringLiteral("CODIGO_INDICE_TIT"),
                QStringLiteral("CONTA_CONTABIL_TIT"),       QStringLiteral("ID_ESPECIE_COBRANCA_TIT"),
                QStringLiteral("CODIGO_ESPECIE_TITULO_TIT"), QStringLiteral("CODIGO_REPRESENTANTE_TIT"),
                QStringLiteral("DIAS_VENCIMENTO")};
    if (Codigo == QStringLiteral("AD"))
        return {QStringLiteral("CODIGO_EMPRESA_LOCAL_ADTO"), QStringLiteral("CODIGO_ESPECIE_ADTO"),
                QStringLiteral("CODIGO_TIPO_BAIXA_ADTO"), QStringLiteral("CONTA_CONTABIL_ADTO"),
                QStringLiteral("CODIGO_OBJETO_CUSTO_ADTO")};
    return {QStringLiteral("ID_OCORRENCIA_DEVOLUCAO")};
}

bool GrupoUsaCorMenu(const QString &Codigo)
{
    return Codigo == QStringLiteral("TR");
}

QStringList CodigosOferecidos(const OpcoesDevolucao &Opcoes)
{
    QStringList codigos;
    for (const QString &codigo : CodigosDevolucao()) {
        if (Opcoes.Marcada(codigo))
            codigos << codigo;
    }
    // 'SD' has no box and is added last, so the offered list is never empty: 'TR' and 'OC' ticked
    // give TR, OC, SD, and no tick gives SD alone.
    codigos << QStringLiteral("SD");
    return codigos;
}

// With 'AD' and 'OC' ticked the result is 'AD', since the search follows the fixed order and not
// the order of the clicks.
QString PrimeiraOpcaoMarcada(const OpcoesDevolucao &Opcoes)
{
    for (const QString &codigo : CodigosDevolucao()) {
        if (Opcoes.Marcada(codigo))
            return codigo;
    }
    return QString();
}

DefaultsDevolucao TrataOpcaoDevolucao(const QString &Codigo, const OpcoesDevolucao &Opcoes,
                                      bool PermiteAlterar, const Variant &AtualSuprimento,
                                      const Variant &AtualMateriaPrima)
{
    const bool marcada = Opcoes.Marcada(Codigo);
    DefaultsDevolucao d;
    // With the user free to choose, options do not exclude one another and nothing is refused.
    if (PermiteAlterar) {
        // An option that goes off takes its code out of the defaults; the others stay.
        const auto segue = [&](const Variant &atual) {
            // Each default is judged alone. If 'AD' goes off while the defaults are 'AD' and 'TR',
            // the first becomes Null and the second stays 'TR'. Ticking an option changes neither.
            return !marcada && atual.AsString() == Codigo ? Variant() : atual;
        };
        d.suprimento = segue(AtualSuprimento);
        d.materiaPrima = segue(AtualMateriaPrima);
        return d;
    }
    if (marcada) {
        for (const QString &outra : CodigosDevolucao()) {
            // Opcoes already includes the new tick, so the option must skip itself or it would
            // always be refused. One other ticked option is enough to refuse.
            if (outra != Codigo && Opcoes.Marcada(outra)) {
                d.recusa = Codigo == QStringLiteral("TR")
                               ? QStringLiteral("Para marcar Gerar Título Receber o parâmetro "
                                                "Utiliza Abatimento de Título precisa estar "
                                                "desmarcado! Verifique!")
                               : QStringLiteral("Para marcar Utiliza Abatimento de Título o "
                                                "parâmetro Gerar Título Receber precisa estar "
                                                "desmarcado! Verifique!");
                return d;
            }
        }
        // As the sole ticked option, its code replaces both defaults, whatever they held.
        d.suprimento = Variant(Codigo);
        d.materiaPrima = Variant(Codigo);
        return d;
    }
    d.suprimento = TextoOuNulo(AtualSuprimento.AsString());
    d.materiaPrima = TextoOuNulo(AtualMateriaPrima.AsString());
    return d;
}

DefaultsDevolucao TrataPermiteAlterar(bool PermiteAlterar, const OpcoesDevolucao &Opcoes)
{
    DefaultsDevolucao d;
    // With the switch on, d keeps its Null defaults and earlier choices are dropped. With it off,
    // both take the first ticked option, or Null when none is ticked.
    if (!PermiteAlterar) {
        d.suprimento = TextoOuNulo(PrimeiraOpcaoMarcada(Opcoes));
        d.materiaPrima = d.suprimento;
    }
    return d;
}
