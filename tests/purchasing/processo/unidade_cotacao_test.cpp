// A request is entered in its material's purchase unit (the default conversion unit), and the
// buyer quotes and orders that quantity in that unit: bars requested are quoted and ordered as
// bars, not turned into a fraction of a bar by the stock unit's factor.
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "tests/purchasing/comum/cotacao_detalhe_fixture.h"

#include <string>

using namespace vex::test;
using vex::platform::Decimal;
using vex::platform::Variant;

namespace {

constexpr int Processo = 130;

class UnidadeCotacao : public CotacaoDetalheTeste {
protected:
    static void SetUpTestSuite()
    {
        CotacaoDetalheTeste::SetUpTestSuite();
        // Bars kept in stock by weight: a bar holds 24 kg and is the unit requests use; a piece
        // holds 2 kg.
        Exec(R"(
INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo,
                                codigo_unidade_medida)
    VALUES (6, 'BARRA REDONDA', 1, 1, 'KG') ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.conversao_unidade (codigo_material, unidade_medida_conversao,
                                         unidade_default, fator_conversao)
    VALUES (6, 'BR', 1, 24), (6, 'PC', 0, 2) ON CONFLICT DO NOTHING;
)");
    }

    // The quotation rows of participant 1 as "material:unit:quantity:purchase quantity".
    static std::string Linhas()
    {
        return Valor("SELECT coalesce(string_agg(codigo_material || ':' || codigo_unidade_medida "
                     "|| ':' || quantidade || ':' || quantidade_compra, ' ' ORDER BY "
                     "codigo_material), '-') FROM orbeq_mat.cotacao_compra_material WHERE "
                     "id_cotacao_compra_fornecedor = " +
                     IdParticipante(Processo, 1));
    }
};

// The purchase factor of a unit counts the material's purchase units one of it holds.
TEST_F(UnidadeCotacao, PurchaseFactorIsRelativeToThePurchaseUnit)
{
    const struct {
        const char *rotulo;
        const char *material;
        const char *unidade;
        const char *fator;
    } casos[] = {
        {"the purchase unit itself", "6", "'BR'", "1"},
        {"the stock unit, a 24th of a bar", "6", "'KG'", "0.04166667"},
        {"another unit, 2 kg of 24", "6", "'PC'", "0.08333333"},
        {"no unit", "6", "NULL", "1"},
        {"no default unit: the own unit", "3", "'UN'", "1"},
        {"no default unit: a box of 12", "3", "'CX'", "12"},
        {"unknown material", "999", "'UN'", "1"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.rotulo);
        const std::string fator =
            Valor(std::string("SELECT round(orbeq_mat.f_fator_conversao_compra(") + c.material +
                  ", " + c.unidade + "), 8)");
        EXPECT_EQ(Decimal::Parse(QString::fromStdString(fator)).ToNormalizedString(),
                  QString::fromLatin1(c.fator));
    }
}

// A participant's new rows take the purchase unit and the requested quantity in it.
TEST_F(UnidadeCotacao, QuotationRowsCarryTheRequestedQuantityInThePurchaseUnit)
{
    const struct {
        const char *rotulo;
        int material;
        std::vector<std::pair<const char *, const char *>> pedidos; // quantity, unit
        const char *linhas;
    } casos[] = {
        {"bars requested as bars", 6, {{"10", "BR"}}, "6:BR:10.0000:10.0000"},
        {"kilograms requested: in bars", 6, {{"48", "KG"}}, "6:BR:2.0000:2.0000"},
        {"pieces requested: in bars", 6, {{"12", "PC"}}, "6:BR:1.0000:1.0000"},
        {"two requests in two units add up",
         6,
         {{"10", "BR"}, {"48", "KG"}},
         "6:BR:12.0000:12.0000"},
        {"no default unit, its own unit", 3, {{"10", "UN"}}, "3:UN:10.0000:10.0000"},
        {"no default unit, boxes stay boxes", 3, {{"2", "CX"}}, "3:CX:2.0000:2.0000"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.rotulo);
        TearDown();
        SetUp();
        NovoProcesso(Processo, 1);
        int numero = Processo * 10;
        for (const auto &[quantidade, unidade] : c.pedidos)
            Solicitacao(Processo, ++numero, c.material, quantidade, unidade);
        Exec("CALL pkg_cotacao_compra_material.gera_cotacao_material(" + std::to_string(Processo) +
             ", 'F', " + IdParticipante(Processo, 1) + ")");
        EXPECT_EQ(Linhas(), c.linhas);
    }
}

// Ten bars requested: the materials grid shows 10 BR, the participant quotes 10 BR (typing the
// requested quantity again asks for no justification), and the order buys 10 BR.
TEST_F(UnidadeCotacao, BuyerQuotesAndOrdersTheQuantityRequested)
{
    NovoProcesso(Processo, 1);
    Solicitacao(Processo, Processo * 10 + 1, 6, "10", "BR");
    Exec("CALL pkg_cotacao_compra_material.gera_cotacao_material(" + std::to_string(Processo) +
         ", 'F', " + IdParticipante(Processo, 1) + ")");
    ComDetalhe(Processo, [&](TF_CotacaoCompraDetalhe &f) {
        const auto campo = [&f](const char *nome) {
            return f.Q_Material->FieldByName(QString::fromLatin1(nome));
        };
        ASSERT_EQ(f.Q_Material->RecordCount(), 1);
        EXPECT_EQ(campo("CODIGO_UNIDADE_MEDIDA")->AsString(), "BR");
        EXPECT_EQ(campo("QUANTIDADE_SOLICITACAO")->AsDecimal(), Decimal(10));
        EXPECT_EQ(campo("QTDE_CONVERTIDA_SOLICITACAO")->AsDecimal(), Decimal(10));
        EXPECT_EQ(campo("QUANTIDADE_COMPRA_1")->AsDecimal(), Decimal(10));
        f.Q_Material->Edit();
        campo("QUANTIDADE_COMPRA_1")->SetValue(Variant(Decimal(10)));
        campo("VALOR_UNITARIO_1")->SetValue(Variant(Decimal::Parse(QStringLiteral("120.50"))));
        // No justification is asked: 10 bars are what was requested.
        f.Q_Material->Post();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Linhas(), "6:BR:10.0000:10.0000");
    Exec("UPDATE orbeq_mat.cotacao_compra_material SET vencedor = 1 WHERE "
         "id_cotacao_compra_fornecedor = " +
         IdParticipante(Processo, 1));
    sessao->Conexao().Exec("CALL pkg_cotacao_compra.gerar_ordem_compra(" +
                           std::to_string(AnoTeste) + ", " + std::to_string(Processo) + ")");
    EXPECT_EQ(Valor("SELECT i.codigo_unidade_medida || ':' || i.quantidade || ':' || "
                    "i.valor_total FROM orbeq_mat.item_compra i JOIN orbeq_mat.ordem_compra o "
                    "USING (ano_ordem_compra, numero_ordem_compra) WHERE o.numero_processo = " +
                    std::to_string(Processo)),
              "BR:10.0000:1205.00");
}

} // namespace
