#include "purchasing/processo/query_material_cotacao.h"

#include "platform/db/decimal.h"
#include "platform/db/field.h"
#include "platform/db/row_store.h"
#include "platform/db/server_numeric.h"
#include "purchasing/processo/sql_material_cotacao.h"

#include <algorithm>
#include <optional>
#include <vector>

using namespace vex::platform;

namespace {

// The numbers of a slot: a slot without the participant's row reads 0 in them once any
// participant quotes the material, and with other participants quoting it they never read
// below 0 (the other rows' zeros take part in each column's maximum).
const char *const Numeros[] = {
    "QUANTIDADE",      "QUANTIDADE_COMPRA",      "VALOR_UNITARIO", "VALOR_IMPOSTO",
    "PERCENTUAL_ICMS", "VALOR_ACRESCIMO",        "VALOR_DESCONTO", "VALOR_ICMS_ST",
    "VALOR_TOTAL",     "VALOR_TOTAL_CONVERTIDO", "VENCEDOR",       "PRAZO_ENTREGA",
};

QString Campo(const char *nome, int n)
{
    return QString::fromLatin1(nome) + u'_' + QString::number(n);
}

// How far a converted total lies from the lowest, in percent, with the server's arithmetic;
// null for a total of 0, 0 when the material has no total at all.
std::optional<Decimal> Percentual(const std::optional<Decimal> &total, const Decimal &menor)
{
    if (!total)
        return Decimal(0);
    const Decimal &t = *total;
    if (t.IsZero())
        return std::nullopt;
    if (t == menor)
        return Decimal(0);
    if (menor.IsZero())
        return std::nullopt;
    const int escala = std::max(t.Scale(), menor.Scale());
    if (t > menor)
        return ServerQuotient((t - menor) * Decimal(100), escala, menor, menor.Scale());
    return -(Decimal(100) - ServerQuotient(t * Decimal(100), t.Scale(), menor, menor.Scale()));
}

} // namespace

QueryMaterialCotacao::QueryMaterialCotacao(QObject *parent) : PivotQuery(parent)
{
    SlotKeyFields = QStringLiteral("CODIGO_MATERIAL");
    SlotField = QStringLiteral("ORDEM");
}

void QueryMaterialCotacao::MontaParaParticipantes(int participantes)
{
    SQL = SqlMaterialCotacao(participantes);
    if (participantes > 0 && SlotSQL.Count() == 0)
        SlotSQL = SqlCotacoesMaterial();
    SetSlotCount(participantes);
}

void QueryMaterialCotacao::SlotsRead()
{
    // The slots' numbers are decimals in the store, read and written there directly: this runs
    // for every material and slot of the process.
    const int participantes = SlotCount();
    struct Slot {
        std::vector<int> numeros;
        int convertido, vencedor, percentual;
    };
    const auto coluna = [this](const QString &nome) { return FieldByName(nome)->Storage(); };
    std::vector<Slot> slots_;
    for (int n = 1; n <= participantes; ++n) {
        Slot s;
        for (const char *nome : Numeros)
            s.numeros.push_back(coluna(Campo(nome, n)));
        s.convertido = coluna(Campo("VALOR_TOTAL_CONVERTIDO", n));
        s.vencedor = coluna(Campo("VENCEDOR", n));
        s.percentual = coluna(Campo("PERCENTUAL_MENOR_VALOR", n));
        slots_.push_back(std::move(s));
    }
    const int vencedor = coluna(QStringLiteral("VENCEDOR"));
    const int menorValor = coluna(QStringLiteral("MENOR_VALOR"));
    const int total = coluna(QStringLiteral("TOTAL_MENOR_VALOR"));
    RowStore &store = Store();
    const auto valor = [&store](int row, int col) -> std::optional<Decimal> {
        if (store.IsNull(row, col))
            return std::nullopt;
        return store.GetDecimal(row, col);
    };
    const Decimal zero(0), um(1);
    const int linhas = store.RowCount();
    Decimal soma;
    for (int row = 0; row < linhas; ++row) {
        const int cotacoes = SlotRows(row);
        std::optional<Decimal> menor;
        long long ganhador = 0;
        for (int n = 1; n <= participantes; ++n) {
            const Slot &s = slots_[size_t(n - 1)];
            const bool lida = SlotRead(row, n);
            if (!lida && cotacoes > 0) {
                for (int col : s.numeros)
                    store.SetDecimal(row, col, zero);
            } else if (lida && cotacoes > 1) {
                for (int col : s.numeros)
                    if (store.IsNull(row, col) || store.GetDecimal(row, col).IsNegative())
                        store.SetDecimal(row, col, zero);
            }
            const std::optional<Decimal> t = valor(row, s.convertido);
            if (t && !t->IsZero() && (!menor || *t < *menor))
                menor = t;
            if (ganhador == 0) {
                const std::optional<Decimal> v = valor(row, s.vencedor);
                if (v && *v == um)
                    ganhador = n;
            }
        }
        const Decimal m = menor.value_or(zero);
        for (const Slot &s : slots_) {
            const std::optional<Decimal> p = Percentual(valor(row, s.convertido), m);
            if (p)
                store.SetDecimal(row, s.percentual, *p);
            else
                store.SetNull(row, s.percentual);
        }
        store.Set(row, vencedor, Variant(ganhador));
        store.Set(row, menorValor, Variant(m));
        soma += m;
    }
    for (int row = 0; row < linhas; ++row)
        store.Set(row, total, Variant(soma));
}
