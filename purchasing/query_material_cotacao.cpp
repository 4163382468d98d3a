/*
 * Compares what the participants of a quotation offer for each material, in a row that holds one
 * numbered set of columns per participant. MontaParaParticipantes comes first, since the SQL text
 * and the number of slots both depend on the participant count. SlotsRead then works on the rows
 * in the store: it evens out the slots' numbers, finds the lowest converted total and the winning
 * slot, and derives the percentages from them. The sum of the lowest totals needs a pass of its
 * own once all rows are done.
 */
#include "purchasing/query_material_cotacao.h"

#include "platform/db/field.h"
#include "platform/db/row_store.h"
#include "platform/db/server_numeric.h"
#include "purchasing/sql_material_cotacao.h"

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

// Slots count from 1 in the column names: Campo("VENCEDOR", 2) gives VENCEDOR_2.
QString Campo(const char *nome, int n)
{
    return QString::fromLatin1(nome) + u'_' + QString::number(n);
}

// How far a converted total lies from the lowest, in percent, with the server's arithmetic;
// null for a total of 0, 0 when the material has no total at all.
Variant Percentual(const Variant &total, const Decimal &menor)
{
    if (total.IsNull())
        return Variant(0);
    const Decimal t = total.AsDecimal();
    // Tested before the comparisons below, because a total of 0 against a lowest of 200 would
    // otherwise come out as -100 percent.
    if (t.IsZero())
        return Variant();
    if (t == menor)
        return Variant(0);
    if (menor.IsZero())
        return Variant();
    const int escala = std::max(t.Scale(), menor.Scale());
    // A total of 250 against a lowest of 200 gives 50 * 100 / 200 = 25.
    if (t > menor)
        return Variant(ServerQuotient((t - menor) * Decimal(100), escala, menor, menor.Scale()));
    return Variant(
        -(Decimal(100) - ServerQuotient(t * Decimal(100), t.Scale(), menor, menor.Scale())));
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
    // This text does not depend on the count, so it is set once, by the first call that has
    // participants.
    if (participantes > 0 && SlotSQL.Count() == 0)
        SlotSQL = SqlCotacoesMaterial();
    SetSlotCount(participantes);
}

void QueryMaterialCotacao::SlotsRead()
{
    const int participantes = SlotCount();
    struct Slot {
        std::vector<const Field *> numeros;
        const Field *convertido, *vencedor, *percentual;
    };
    // The fields are looked up once per slot here, not again for each row in the loop below.
    std::vector<Slot> slots_;
    for (int n = 1; n <= participantes; ++n) {
        Slot s;
        for (const char *nome : Numeros)
            s.numeros.push_back(FieldByName(Campo(nome, n)));
        s.convertido = FieldByName(Campo("VALOR_TOTAL_CONVERTIDO", n));
        s.vencedor = FieldByName(Campo("VENCEDOR", n));
        s.percentual = FieldByName(Campo("PERCENTUAL_MENOR_VALOR", n));
        slots_.push_back(s);
    }
    const Field *vencedor = FieldByName(QStringLiteral("VENCEDOR"));
    const Field *menorValor = FieldByName(QStringLiteral("MENOR_VALOR"));
    const Field *total = FieldByName(QStringLiteral("TOTAL_MENOR_VALOR"));
    const Variant zero(0);
    const Decimal um(1);
    const int linhas = Store().RowCount();
    Decimal soma;
    for (int row = 0; row < linhas; ++row) {
        const int cotacoes = SlotRows(row);
        std::optional<Decimal> menor;
        long long ganhador = 0;
        for (int n = 1; n <= participantes; ++n) {
            const Slot &s = slots_[size_t(n - 1)];
            const bool lida = SlotRead(row, n);
            // With no quotation at all the slots keep their nulls. With a single one its own
            // numbers stay as read, so a null or a negative is replaced by 0 only when at least
            // two participants quote.
            if (!lida && cotacoes > 0) {
                for (const Field *f : s.numeros)
                    SetStoredValue(row, f, zero);
            } else if (lida && cotacoes > 1) {
                for (const Field *f : s.numeros) {
                    const Variant v = StoredValue(row, f);
                    if (v.IsNull() || v.AsDecimal().IsNegative())
                        SetStoredValue(row, f, zero);
                }
            }
            // Read after the zeroing above. Zeros are passed over, so totals of 0, 300 and 250
            // give a lowest of 250.
            const Variant t = StoredValue(row, s.convertido);
            if (!t.IsNull() && !t.AsDecimal().IsZero() && (!menor || t.AsDecimal() < *menor))
                menor = t.AsDecimal();
            const Variant v = StoredValue(row, s.vencedor);
            // The first slot marked 1 wins and later marks are ignored; without a mark the winner
            // stays 0.
            if (ganhador == 0 && !v.IsNull() && v.AsDecimal() == um)
                ganhador = n;
        }
        const Decimal m = menor.value_or(Decimal(0));
        // The percentages need the final lowest total, so they wait until all slots of the row
        // have been seen.
        for (const Slot &s : slots_)
            SetStoredValue(row, s.percentual, Percentual(StoredValue(row, s.convertido), m));
        SetStoredValue(row, vencedor, Variant(ganhador));
        SetStoredValue(row, menorValor, Variant(m));
        soma += m;
    }
    // Each row carries the same sum: lowest totals of 250 and 100 put 350 in both rows.
    for (int row = 0; row < linhas; ++row)
        SetStoredValue(row, total, Variant(soma));
}
