// The financial-return options' decisions: the codes the default lists offer, the defaults an
// option's tick or untick gives, the refusals while the switch is off, and the switch itself.
#include "parameters/devolucao_financeira.h"

#include <gtest/gtest.h>

using vex::platform::Variant;

namespace {

// Checks the option rules as plain functions, with no editor or database: a set of four flags goes
// in, and a list of codes, a pair of defaults or a refusal comes out. Opcoes builds the flags and
// this helper turns a default into text, with null written as "<null>" so that a cleared default
// cannot pass for an empty string. The tests go from the offered codes to a single option's change
// and then to the switch that governs them.
QString Texto(const Variant &v)
{
    return v.IsNull() ? QStringLiteral("<null>") : v.AsString();
}

// The flags are positional: AB, TR, AD, OC, the order in which the codes are offered. As all four
// are bool, a swapped pair would still compile and would test another case.
OpcoesDevolucao Opcoes(bool ab, bool tr, bool ad, bool oc)
{
    return {ab, tr, ad, oc};
}

TEST(DevolucaoFinanceira, OfferedCodesInTheirOrder)
{
    // SD closes the list whatever is ticked, and stands alone when nothing is.
    EXPECT_EQ(CodigosOferecidos(Opcoes(false, false, false, false)), QStringList{"SD"});
    EXPECT_EQ(CodigosOferecidos(Opcoes(false, false, true, false)), (QStringList{"AD", "SD"}));
    EXPECT_EQ(CodigosOferecidos(Opcoes(true, true, true, true)),
              (QStringList{"AB", "TR", "AD", "OC", "SD"}));
    EXPECT_EQ(CodigosOferecidos(Opcoes(false, true, false, true)), (QStringList{"TR", "OC", "SD"}));
    // The first ticked option follows the order of the list: with AB off, TR wins over AD and OC.
    // SD does not count as an option, so with none ticked the result is empty.
    EXPECT_EQ(PrimeiraOpcaoMarcada(Opcoes(false, true, true, true)), "TR");
    EXPECT_EQ(PrimeiraOpcaoMarcada(Opcoes(false, false, false, false)), "");
}

TEST(DevolucaoFinanceira, OptionHandler)
{
    const QString refusaTR = QStringLiteral("Para marcar Gerar Título Receber o parâmetro Utiliza "
                                            "Abatimento de Título precisa estar desmarcado! "
                                            "Verifique!");
    const QString refusaOutras = QStringLiteral("Para marcar Utiliza Abatimento de Título o "
                                                "parâmetro Gerar Título Receber precisa estar "
                                                "desmarcado! Verifique!");
    const struct {
        const char *caso;
        const char *codigo;
        // Because the change is already in, a refused second tick appears as two flags on, such as
        // AD and OC for a tick of OC.
        OpcoesDevolucao opcoes; // after the change
        bool permite;
        Variant atualS, atualM;
        QString recusa;
        // The expected supply and raw-material defaults as Texto writes them. They are left blank
        // in refused cases, where they are not compared.
        const char *s;
        const char *m;
    } casos[] = {
        {"switch off, first tick", "AD", Opcoes(false, false, true, false), false, Variant(),
         Variant(), "", "AD", "AD"},
        {"switch off, second tick of OC", "OC", Opcoes(false, false, true, true), false,
         Variant("AD"), Variant("AD"), refusaOutras, "", ""},
        {"switch off, second tick of TR", "TR", Opcoes(true, true, false, false), false,
         Variant("AB"), Variant("AB"), refusaTR, "", ""},
        {"switch off, second tick of AB", "AB", Opcoes(true, false, false, true), false,
         Variant("OC"), Variant("OC"), refusaOutras, "", ""},
        // The list still shows 'AD' when the untick runs: the columns keep it.
        {"switch off, untick", "AD", Opcoes(false, false, false, false), false, Variant("AD"),
         Variant("AD"), "", "AD", "AD"},
        {"switch off, untick with no entry", "AD", Opcoes(false, false, false, false), false,
         Variant(), Variant(), "", "<null>", "<null>"},
        {"switch on, untick the supply default's option", "TR", Opcoes(true, false, false, false),
         true, Variant("TR"), Variant("AB"), "", "<null>", "AB"},
        {"switch on, untick another option", "AB", Opcoes(false, true, false, false), true,
         Variant("TR"), Variant("AB"), "", "TR", "<null>"},
        {"switch on, tick", "OC", Opcoes(true, true, false, true), true, Variant("TR"),
         Variant(), "", "TR", "<null>"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The current defaults matter on an untick with the switch on: for TR, with TR and AB
        // stored, the supply default is cleared and AB stays.
        const DefaultsDevolucao d =
            TrataOpcaoDevolucao(c.codigo, c.opcoes, c.permite, c.atualS, c.atualM);
        EXPECT_EQ(d.recusa, c.recusa);
        if (!c.recusa.isEmpty())
            continue;
        EXPECT_EQ(Texto(d.suprimento), c.s);
        EXPECT_EQ(Texto(d.materiaPrima), c.m);
    }
}

// Ticking the switch gives null defaults even with all four options on, since the choice passes to
// the user. Unticking it gives both defaults the ticked option, here OC, or null when none is
// ticked.
TEST(DevolucaoFinanceira, SwitchHandler)
{
    EXPECT_TRUE(TrataPermiteAlterar(true, Opcoes(true, true, true, true)).suprimento.IsNull());
    EXPECT_TRUE(TrataPermiteAlterar(true, Opcoes(true, true, true, true)).materiaPrima.IsNull());
    EXPECT_EQ(Texto(TrataPermiteAlterar(false, Opcoes(false, false, false, true)).suprimento),
              "OC");
    EXPECT_EQ(Texto(TrataPermiteAlterar(false, Opcoes(false, false, false, true)).materiaPrima),
              "OC");
    EXPECT_TRUE(TrataPermiteAlterar(false, Opcoes(false, false, false, false)).suprimento.IsNull());
}

} // namespace
