// The purchase process detail form: the materials query for any number of participants, the
// participant slots, the states with their re-reads, detaching requests and read-only mode.
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "tests/purchasing/cotacao_detalhe_fixture.h"

#include <QFrame>
#include <QPushButton>
#include <QToolButton>

using namespace vex::test;
using vex::platform::Message;
using vex::platform::Variant;

namespace {

class DetalheCotacao : public CotacaoDetalheTeste {
protected:
    // A value of the materials query's row of a material, as text ("" for Null).
    static QString NaLinha(TF_CotacaoCompraDetalhe &f, int material, const QString &campo)
    {
        const Variant v = f.Q_Material->Lookup(QStringLiteral("CODIGO_MATERIAL"),
                                               {Variant(material)}, campo);
        return v.IsNull() ? QString() : v.AsDecimal().ToString();
    }
};

// One case of the materials query: the converted totals of the participants of material 1 and
// what the query gives for it.
struct CasoMaterial {
    const char *nome;
    std::vector<std::string> totais; // one per participant, in slot order
    const char *menor;
    std::vector<const char *> percentuais; // "" for Null
};

void PrintTo(const CasoMaterial &caso, std::ostream *os)
{
    *os << caso.nome;
}

class MateriaisPorParticipantes : public DetalheCotacao,
                                  public testing::WithParamInterface<CasoMaterial> {};

// The lowest value is the smallest non-zero converted total, and each participant's percentage
// says how far it lies from it; a participant without a total has none.
TEST_P(MateriaisPorParticipantes, LowestValueAndPercentages)
{
    const CasoMaterial &caso = GetParam();
    const int participantes = static_cast<int>(caso.totais.size());
    NovoProcesso(10, participantes);
    Solicitacao(10, 101, 1);
    for (int k = 1; k <= participantes; ++k)
        Preco(10, k, {1, caso.totais[size_t(k - 1)]});
    ComDetalhe(10, [&](TF_CotacaoCompraDetalhe &f) {
        ASSERT_EQ(f.Q_Material->RecordCount(), 1);
        EXPECT_EQ(Variant(f.Q_Material->FieldByName("MENOR_VALOR")->Value()).AsDecimal(),
                  vex::platform::Decimal::Parse(QString::fromLatin1(caso.menor)));
        for (int k = 1; k <= participantes; ++k) {
            const Variant p = f.Q_Material->FieldByName(
                                  QStringLiteral("PERCENTUAL_MENOR_VALOR_%1").arg(k))->Value();
            const QString esperado = QString::fromLatin1(caso.percentuais[size_t(k - 1)]);
            if (esperado.isEmpty())
                EXPECT_TRUE(p.IsNull()) << "slot " << k;
            else
                EXPECT_EQ(p.AsDecimal(), vex::platform::Decimal::Parse(esperado)) << "slot " << k;
        }
        EXPECT_EQ(f.Q_Material->FindField(
                      QStringLiteral("VALOR_TOTAL_%1").arg(participantes + 1)),
                  nullptr);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Casos, MateriaisPorParticipantes,
    testing::Values(CasoMaterial{"semParticipantes", {}, "0", {}},
                    CasoMaterial{"umParticipante", {"120.00"}, "120", {"0"}},
                    CasoMaterial{"umSemTotal", {"0"}, "0", {""}},
                    CasoMaterial{"tresParticipantes", {"0", "120.00", "80.00"}, "80", {"", "50", "0"}},
                    CasoMaterial{"ordemDeTextoNaoVale", {"9.00", "10.00"}, "9", {"0", "11.1111111111111111"}},
                    CasoMaterial{"primeiroMaisBarato", {"50.00", "0", "100.00"}, "50", {"0", "", "100"}}),
    [](const testing::TestParamInfo<CasoMaterial> &info) { return std::string(info.param.nome); });

} // namespace
