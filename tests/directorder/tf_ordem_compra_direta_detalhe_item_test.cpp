// The direct order item editor on the test cluster: the item's value and taxes as stored, the
// BRC and stock approval-rule checks before an item is stored, and the database's refusal of a
// material repeated in one order.
#include "core_xe/dialogs/tf_pesquisa_global_xe.h"
#include "directorder/item/itens_ordem.h"
#include "directorder/item/tf_ordem_compra_direta_detalhe_item.h"
#include "directorder/item/tf_ordem_compra_direta_detalhe_item_distribuicao.h"
#include "directorder/ordem/tf_ordem_compra_direta.h"
#include "directorder/ordem/tf_ordem_compra_direta_detalhe.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_radio_group.h"
#include "tests/directorder/itens_ordem_fixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QGroupBox>
#include <QRadioButton>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace vex::platform;
using vex::test::ItensOrdemTeste;
using vex::test::SuiteDatabase;

namespace {

void Define(Query *q, const char *campo, const Variant &valor)
{
    q->FieldByName(QString::fromLatin1(campo))->SetValue(valor);
}

Variant Num(const char *texto)
{
    return Variant(Decimal::Parse(QString::fromLatin1(texto)));
}

class ItemOrdemTest : public ItensOrdemTeste {
protected:
    static std::string Item(int numero, int material, const std::string &colunas)
    {
        return Admin("SELECT " + colunas + " FROM orbeq_mat.item_compra WHERE numero_ordem_compra = " +
                     std::to_string(numero) + " AND codigo_material = " + std::to_string(material));
    }
    // Types a material into a new item and leaves the material edit.
    static void Material(TF_OrdemCompraDiretaDetalheItem &i, int material)
    {
        Define(i.MainTable, "CODIGO_MATERIAL", Variant(material));
        i.edtMaterialExit();
    }
};

TEST_F(ItemOrdemTest, ItemValueAndTaxesAsStored)
{
    const struct {
        const char *rotulo, *quantidade, *unitario, *tipo, *ipi, *acrescimo, *desconto;
        const char *total, *valorIpi, *percentual;
    } casos[] = {
        {"percent", "4", "12.50", "P", "5", "0", "0", "50.00", "2.50", "5.0000"},
        {"value", "4", "12.50", "V", "2.50", "0", "0", "50.00", "2.50", "5.0000"},
        {"surcharge and discount", "4", "12.50", "P", "0", "1.00", "0.50", "50.50", "0.00", "0.0000"},
        {"half cent of gross away from zero", "3", "0.335", "P", "10", "0", "0", "1.01", "0.10", "10.0000"},
        {"half cent of the tax away from zero", "1", "50.10", "P", "0.5", "0", "0", "50.10", "0.25", "0.5000"},
        {"value with gross 0", "0", "12.50", "V", "2.50", "0", "0", "0.00", "2.50", "0.0000"},
        {"value giving a long percentage", "7", "1.00", "V", "1.00", "0", "0", "7.00", "1.00", "14.2900"},
    };
    int numero = 201;
    for (size_t n = 0; n < std::size(casos); ++n)
        NovaOrdem(201 + static_cast<int>(n));
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        NaOrdem(numero, [&](Ordem &ordem) {
            IncluiItem(ordem, [&](TF_OrdemCompraDiretaDetalheItem &i) {
                EXPECT_FALSE(i.gbDistribuicao->isVisibleTo(&i));
                Material(i, 7101);
                Define(i.MainTable, "QUANTIDADE", Num(caso.quantidade));
                Define(i.MainTable, "VALOR_UNITARIO", Num(caso.unitario));
                Define(i.MainTable, "TIPO_IPI", Variant(QString::fromLatin1(caso.tipo)));
                Define(i.MainTable, "IPI", Num(caso.ipi));
                Define(i.MainTable, "ACRESCIMO_VALOR", Num(caso.acrescimo));
                Define(i.MainTable, "DESCONTO_VALOR", Num(caso.desconto));
                i.calculaItem();
                i.B_Grava->click();
            });
        });
        EXPECT_EQ(Item(numero, 7101, "valor_total || '|' || valor_ipi || '|' || percentual_ipi || '|' || "
                                     "quantidade_gerada || '|' || tipo_aplicacao || '|' || codigo_unidade_medida"),
                  std::string(caso.total) + "|" + caso.valorIpi + "|" + caso.percentual + "|" +
                      Decimal::Parse(QString::fromLatin1(caso.quantidade)).ToString().toStdString() +
                      ".0000|E|UN");
        ++numero;
    }
}

TEST_F(ItemOrdemTest, ChangingTheTaxRecomputesAtOnceAndAValueWaitsForTheGross)
{
    NovaOrdem(211);
    NaOrdem(211, [&](Ordem &ordem) {
        IncluiItem(ordem, [&](TF_OrdemCompraDiretaDetalheItem &i) {
            Material(i, 7101);
            Define(i.MainTable, "TIPO_IPI", Variant(QStringLiteral("V")));
            Define(i.MainTable, "IPI", Num("2.50"));
            i.calculaItem();
            EXPECT_EQ(i.MainTable->FieldByName("PERCENTUAL_IPI")->AsDecimal(), Decimal(0));
            Define(i.MainTable, "QUANTIDADE", Num("4"));
            Define(i.MainTable, "VALOR_UNITARIO", Num("12.50"));
            i.calculaItem();
            EXPECT_EQ(i.MainTable->FieldByName("PERCENTUAL_IPI")->AsDecimal(), Decimal(5));
            Define(i.MainTable, "TIPO_IPI", Variant(QStringLiteral("P")));
            Define(i.MainTable, "IPI", Num("10"));
            i.calculaItem();
            EXPECT_EQ(i.MainTable->FieldByName("VALOR_IPI")->AsDecimal(), Decimal(5));
            i.Cancela();
            i.Close();
        });
    });
    EXPECT_EQ(Item(211, 7101, "count(*)"), "0");
}

// BRC rules: each refusal shows its message and stores nothing; each pass is stored.
TEST_F(ItemOrdemTest, BrcRulesBeforeAnItemIsStored)
{
    const char *const Vigente = "trunc(sysdate()) + 30";
    const char *const Vencida = "trunc(sysdate()) - 1";
    const struct {
        const char *rotulo;
        int existente; // 0: an order without items
        int material;
        const char *homologacao; // last day of the supplier's homologation, nullptr for none
        int tipoHomologado;      // BRC type homologated for the supplier
        const char *erro;        // nullptr: stored
    } casos[] = {
        {"no items, untracked", 0, 7101, nullptr, 0, nullptr},
        {"no items, tracked, in force, type homologated", 0, 7201, Vigente, 5, nullptr},
        {"tracked items, untracked added", 7201, 7101, Vigente, 5,
         "ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não rastreado. Por "
         "favor verifique."},
        {"untracked items, tracked added", 7101, 7201, Vigente, 5,
         "ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir um item rastreado. Por "
         "favor verifique."},
        {"untracked items, untracked added", 7101, 7102, nullptr, 0, nullptr},
        {"tracked, homologation expired", 0, 7201, Vencida, 5,
         "ATENÇÃO! O Fornecedor informado não está com homologação vigente. Por favor verifique."},
        {"tracked, no homologation", 0, 7201, nullptr, 0,
         "ATENÇÃO! O Fornecedor informado não está com homologação vigente. Por favor verifique."},
        {"tracked, type not homologated", 0, 7202, Vigente, 5,
         "ATENÇÃO! O Tipo de Material 6 - ADITIVO não está homologado para o fornecedor informado. Por "
         "favor verifique."},
        {"tracked items, another tracked homologated", 7201, 7202, Vigente, 6, nullptr},
    };
    Normativa(1);
    int numero = 301;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        SuiteDatabase::Get().Admin().Exec("DELETE FROM orbeq_mat.brc_homolog_fornec_material; "
                                          "DELETE FROM orbeq_mat.brc_homolog_fornecedor");
        if (caso.homologacao) {
            // An older homologation in force comes second: the newest decides.
            SuiteDatabase::Get().Admin().Exec(
                std::string("INSERT INTO orbeq_mat.brc_homolog_fornecedor (id_homolog_fornecedor, "
                            "codigo_fornecedor, data_inicial, data_final) VALUES (1, 10, trunc(sysdate()) - 90, ") +
                caso.homologacao + "), (2, 10, trunc(sysdate()) - 900, trunc(sysdate()) - 400)");
            SuiteDatabase::Get().Admin().Exec(
                "INSERT INTO orbeq_mat.brc_homolog_fornec_material (id_homolog_fornec_material, "
                "id_homolog_fornecedor, id_tipo_material_brc) VALUES (1, 1, " +
                std::to_string(caso.tipoHomologado) + "), (2, 2, 5), (3, 2, 6)");
        }
        NovaOrdem(numero);
        if (caso.existente)
            NovoItem(numero, caso.existente, 10);
        NaOrdem(numero, [&](Ordem &ordem) {
            EXPECT_EQ(ordem.FItensRastreados, caso.existente == 0 ? -1 : caso.existente == 7201 ? 1 : 0);
            IncluiItem(ordem, [&](TF_OrdemCompraDiretaDetalheItem &i) {
                Material(i, caso.material);
                Define(i.MainTable, "QUANTIDADE", Num("2"));
                Define(i.MainTable, "VALOR_UNITARIO", Num("5"));
                i.calculaItem();
                if (caso.erro)
                    dialogs->Expect(Message::Error, QString::fromUtf8(caso.erro));
                i.B_Grava->click();
                if (caso.erro) {
                    EXPECT_TRUE(i.isVisible());
                    i.Cancela();
                    i.Close();
                }
            });
        });
        EXPECT_EQ(Item(numero, caso.material, "count(*)"), caso.erro ? "0" : "1");
        ++numero;
    }
}

// Stock approval rules of the order's company, compared with the order's first stock item.
TEST_F(ItemOrdemTest, StockApprovalRulesBeforeAnItemIsStored)
{
    const char *const SemRegra =
        "Essa solicitação não pode ser incluída no processo de compras porque não possui Regras de Alçada de "
        "compras tipo \"Estoque\" para a Família: 73 - PROTECAO e o Grupo: 1 - LUVAS";
    const char *const Diverge =
        "Essa solicitação não pode ser incluída no processo de compras porque a Regra de Alçada para a Família "
        "72 - INGREDIENTES e o Grupo 2 - ACUCARES diverge da regra dos ítens já incluídos!";
    const struct {
        const char *rotulo;
        const char *regras; // extra rule rows of company 1's set
        int existente;
        int material;
        const char *aviso;
    } casos[] = {
        {"first item, with a rule", "", 0, 7101, nullptr},
        {"first item, no rule", "", 0, 7301, SemRegra},
        {"same rule as the first item", "", 7101, 7201, nullptr},
        {"different value flag", "", 7101, 7202, Diverge},
        {"different levels", "UPDATE orbeq_ger.alcada_wf_grupo SET alcada_valor = 0, nivel_2 = 'DIRETOR' "
                             "WHERE codigo_grupo = 2",
         7101, 7202, Diverge},
        {"same flag and levels", "UPDATE orbeq_ger.alcada_wf_grupo SET alcada_valor = 0 WHERE codigo_grupo = 2",
         7101, 7202, nullptr},
        {"first item whose rule has two different rows",
         "INSERT INTO orbeq_ger.alcada_wf_grupo (id_alcada_wf_grupo, id_alcada_wf, codigo_familia, "
         "codigo_grupo, alcada_valor, nivel_1) VALUES (9, 71, 72, 2, 0, 'OUTRO')",
         0, 7202, Diverge},
        {"a direct-application item of the order does not count", "", -7101, 7202, nullptr},
    };
    Alcadas(1);
    int numero = 401;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        SuiteDatabase::Get().Admin().Exec(R"(
DELETE FROM orbeq_ger.alcada_wf;
INSERT INTO orbeq_ger.alcada_wf (id_alcada_wf, codigo_empresa, ativo) VALUES (71, 1, 1), (72, 2, 1);
INSERT INTO orbeq_ger.alcada_wf_grupo (id_alcada_wf_grupo, id_alcada_wf, codigo_familia, codigo_grupo,
    alcada_valor, nivel_1) VALUES
    (1, 71, 71, 1, 0, 'GERENTE'), (2, 71, 72, 1, 0, 'GERENTE'), (3, 71, 72, 2, 1, 'GERENTE'),
    (4, 72, 73, 1, 0, 'GERENTE');
)");
        if (*caso.regras)
            SuiteDatabase::Get().Admin().Exec(caso.regras);
        NovaOrdem(numero);
        if (caso.existente > 0)
            NovoItem(numero, caso.existente, 10);
        if (caso.existente < 0) {
            NovoItem(numero, -caso.existente, 10, "A");
            NovoItem(numero, 7301, 10, "E");
            SuiteDatabase::Get().Admin().Exec("INSERT INTO orbeq_ger.alcada_wf_grupo (id_alcada_wf_grupo, "
                                              "id_alcada_wf, codigo_familia, codigo_grupo, alcada_valor, "
                                              "nivel_1) VALUES (8, 71, 73, 1, 1, 'GERENTE')");
        }
        NaOrdem(numero, [&](Ordem &ordem) {
            IncluiItem(ordem, [&](TF_OrdemCompraDiretaDetalheItem &i) {
                Material(i, caso.material);
                Define(i.MainTable, "QUANTIDADE", Num("1"));
                Define(i.MainTable, "VALOR_UNITARIO", Num("5"));
                i.calculaItem();
                if (caso.aviso)
                    dialogs->Expect(Message::Warning, QString::fromUtf8(caso.aviso));
                i.B_Grava->click();
                EXPECT_EQ(i.vNaoValidarDistribuicao, caso.aviso != nullptr);
                if (caso.aviso) {
                    i.Cancela();
                    i.Close();
                }
            });
        });
        EXPECT_EQ(Item(numero, caso.material, "count(*)"), caso.aviso ? "0" : "1");
        ++numero;
    }
}

// The switch and the rules are the order's company's, not the list's.
TEST_F(ItemOrdemTest, ApprovalRulesOfTheOrdersCompany)
{
    SuiteDatabase::Get().Admin().Exec(R"(
INSERT INTO orbeq_ger.alcada_wf (id_alcada_wf, codigo_empresa, ativo) VALUES (71, 1, 1), (72, 2, 1);
INSERT INTO orbeq_ger.alcada_wf_grupo (id_alcada_wf_grupo, id_alcada_wf, codigo_familia, codigo_grupo,
    alcada_valor, nivel_1) VALUES (1, 71, 71, 1, 0, 'GERENTE'), (4, 72, 73, 1, 0, 'GERENTE');
)");
    Alcadas(1, 2);
    NovaOrdem(451);
    NaOrdem(451, [&](Ordem &ordem) {
        // The order moves to company 2 while the list still shows company 1.
        ordem.MainTable->Edit();
        ordem.MainTable->FieldByName("CODIGO_EMPRESA")->SetValue(Variant(2));
        for (int material : {7101, 7301}) {
            IncluiItem(ordem, [&](TF_OrdemCompraDiretaDetalheItem &i) {
                Material(i, material);
                if (material == 7101)
                    dialogs->Expect(Message::Warning,
                                    "Essa solicitação não pode ser incluída no processo de compras porque não "
                                    "possui Regras de Alçada de compras tipo \"Estoque\" para a Família: 71 - "
                                    "FIXADORES e o Grupo: 1 - PARAFUSOS");
                i.B_Grava->click();
                if (i.isVisible()) {
                    i.Cancela();
                    i.Close();
                }
            });
        }
    });
    EXPECT_EQ(Admin("SELECT codigo_empresa FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 451"), "2");
    EXPECT_EQ(Item(451, 7101, "count(*)"), "0");
    EXPECT_EQ(Item(451, 7301, "count(*)"), "1");
}

TEST_F(ItemOrdemTest, TheSameMaterialTwiceIsRefusedAndTheFirstItemStays)
{
    NovaOrdem(461);
    NovoItem(461, 7101, 10);
    NaOrdem(461, [&](Ordem &ordem) {
        IncluiItem(ordem, [&](TF_OrdemCompraDiretaDetalheItem &i) {
            Material(i, 7101);
            Define(i.MainTable, "QUANTIDADE", Num("3"));
            Define(i.MainTable, "VALOR_UNITARIO", Num("7"));
            i.calculaItem();
            i.B_Grava->click();
            EXPECT_TRUE(i.isVisible());
            // The user keeps what was typed, still pending as a new item.
            EXPECT_EQ(i.MainTable->State(), dsEdit);
            EXPECT_EQ(i.MainTable->GetUpdateStatus(), usInserted);
            i.Cancela();
            i.Close();
        });
    });
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.front().contains(QStringLiteral("23505")) || erros.front().contains(QStringLiteral("unique")))
        << erros.front().toStdString();
    EXPECT_EQ(Item(461, 7101, "quantidade || '|' || valor_total"), "1.0000|10.00");
}

// The item buttons: a new item's defaults, a stored item changed, an item deleted; the totals
// follow.
TEST_F(ItemOrdemTest, ItemButtonsAddChangeAndDelete)
{
    NovaOrdem(471, 3);
    NaOrdem(471, [&](Ordem &ordem) {
        IncluiItem(ordem, [&](TF_OrdemCompraDiretaDetalheItem &i) {
            EXPECT_EQ(i.MainTable->FieldByName("TIPO_APLICACAO")->AsString(), "A");
            EXPECT_FALSE(i.rgAplicacao->isEnabled());
            EXPECT_TRUE(i.gbDistribuicao->isVisibleTo(&i));
            EXPECT_EQ(i.MainTable->FieldByName("TIPO_IPI")->AsString(), "P");
            EXPECT_FALSE(i.MainTable->FieldByName("ID_ITEM_COMPRA")->IsNull());
            Material(i, 7201);
            EXPECT_EQ(i.MainTable->FieldByName("DESCRICAO_MATERIAL")->AsString(), "FARINHA DE TRIGO");
            i.B_Grava->click();
        });
        EXPECT_EQ(ordem.Q_ItemCompra->RecordCount(), 1);
        AlteraItem(ordem, [&](TF_OrdemCompraDiretaDetalheItem &i) {
            Define(i.MainTable, "QUANTIDADE", Num("2"));
            Define(i.MainTable, "VALOR_UNITARIO", Num("0"));
            i.calculaItem();
            i.B_Grava->click();
        });
        dialogs->Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrYes);
        ordem.B_Exclui->click();
        EXPECT_EQ(ordem.Q_ItemCompra->RecordCount(), 0);
    });
    EXPECT_EQ(Item(471, 7201, "count(*)"), "0");
}

// Categories name their kind in words; its first letter decides a new item's kind and whether
// the user may choose it.
TEST_F(ItemOrdemTest, TheCategorysFirstLetterDecidesTheItemsKind)
{
    SuiteDatabase::Get().Admin().Exec(R"(
INSERT INTO orbeq_mat.categoria_compra_direta (id_categoria_compra_direta, codigo, descricao,
    solicita_justificativa, aplicacao) VALUES
    (6, 'EST', 'ESTOQUE', 0, 'ESTOQUE'), (7, 'APD', 'APLICACAO DIRETA', 0, 'APLICACAO DIRETA'),
    (8, 'DIR', 'DIRETA', 0, 'DIRETA') ON CONFLICT DO NOTHING;
)");
    const struct {
        int numero, categoria;
        const char *tipo;
        bool escolhe;
    } casos[] = {{486, 6, "E", false}, {487, 7, "A", true}, {488, 8, "A", false}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.categoria);
        NovaOrdem(caso.numero, caso.categoria);
        NaOrdem(caso.numero, [&](Ordem &ordem) {
            IncluiItem(ordem, [&](TF_OrdemCompraDiretaDetalheItem &i) {
                EXPECT_EQ(i.MainTable->FieldByName("TIPO_APLICACAO")->AsString(), caso.tipo);
                EXPECT_EQ(i.rgAplicacao->isEnabled(), caso.escolhe);
                EXPECT_EQ(i.gbDistribuicao->isVisibleTo(&i), std::string(caso.tipo) == "A");
                i.Cancela();
                i.Close();
            });
        });
    }
}

// The items grid's double click and the child menu's entries run the item buttons: a new item,
// the current item changed, the current item deleted after the question.
TEST_F(ItemOrdemTest, GridDoubleClickAndMenuEntriesRunTheItemButtons)
{
    NovaOrdem(477);
    NovoItem(477, 7101, 5);
    NaOrdem(477, [&](Ordem &ordem) {
        ASSERT_EQ(ordem.Q_ItemCompra->RecordCount(), 1);
        QAbstractItemView *grade = ordem.gridItens->View();
        const struct {
            const char *nome;
            std::function<void()> aciona;
            DataSetState estado;
        } casos[] = {
            {"Adiciona1", [&] { ordem.Adiciona1->trigger(); }, dsInsert},
            {"Modifica1", [&] { ordem.Modifica1->trigger(); }, dsEdit},
            {"double click", [&] { emit grade->doubleClicked(grade->model()->index(0, 0)); }, dsEdit},
        };
        for (const auto &caso : casos) {
            SCOPED_TRACE(caso.nome);
            dialogs->ExpectModal<TF_OrdemCompraDiretaDetalheItem>([&](TF_OrdemCompraDiretaDetalheItem &i) {
                EXPECT_EQ(i.MainTable, ordem.Q_ItemCompra);
                EXPECT_EQ(i.MainTable->State(), caso.estado);
                if (caso.estado == dsEdit) {
                    EXPECT_EQ(i.MainTable->FieldByName("CODIGO_MATERIAL")->AsString(), "7101");
                }
                i.Cancela();
                i.Close();
            });
            caso.aciona();
            dialogs->Verify();
            EXPECT_EQ(ordem.Q_ItemCompra->RecordCount(), 1);
        }
        dialogs->Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrNo);
        ordem.Exclui1->trigger();
        EXPECT_EQ(ordem.Q_ItemCompra->RecordCount(), 1);
        dialogs->Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrYes);
        ordem.Exclui1->trigger();
        EXPECT_EQ(ordem.Q_ItemCompra->RecordCount(), 0);
    });
    EXPECT_EQ(Item(477, 7101, "count(*)"), "0");
}

// On a closed order the menu's Adiciona and Exclui do nothing, as their buttons are disabled;
// Modifica and the double click still show the item.
TEST_F(ItemOrdemTest, ClosedOrderMenuOnlyShowsTheItem)
{
    InsereOrdem(478, "'S'", 0, 1, "trunc(sysdate()) + 5", 0);
    NovoItem(478, 7101, 5);
    NaOrdem(478, [&](Ordem &ordem) {
        ASSERT_FALSE(ordem.B_Adiciona->isEnabled());
        ASSERT_FALSE(ordem.B_Exclui->isEnabled());
        ordem.Adiciona1->trigger();
        ordem.Exclui1->trigger();
        dialogs->Verify();
        QAbstractItemView *grade = ordem.gridItens->View();
        for (const std::function<void()> &aciona : std::initializer_list<std::function<void()>>{
                 [&] { ordem.Modifica1->trigger(); },
                 [&] { emit grade->doubleClicked(grade->model()->index(0, 0)); }}) {
            dialogs->ExpectModal<TF_OrdemCompraDiretaDetalheItem>([&](TF_OrdemCompraDiretaDetalheItem &i) {
                EXPECT_TRUE(i.edtMaterial->ReadOnly());
                i.Cancela();
                i.Close();
            });
            aciona();
        }
        EXPECT_EQ(ordem.Q_ItemCompra->RecordCount(), 1);
    });
    EXPECT_EQ(Item(478, 7101, "count(*)"), "1");
}

// Save-and-new stores the item and starts the next one as a freshly shown form.
TEST_F(ItemOrdemTest, SaveAndNewItem)
{
    NovaOrdem(475);
    NaOrdem(475, [&](Ordem &ordem) {
        IncluiItem(ordem, [&](TF_OrdemCompraDiretaDetalheItem &i) {
            Material(i, 7101);
            Define(i.MainTable, "QUANTIDADE", Num("1"));
            Define(i.MainTable, "VALOR_UNITARIO", Num("3"));
            i.calculaItem();
            i.B_Novo->click();
            EXPECT_EQ(i.MainTable->State(), dsInsert);
            EXPECT_TRUE(i.MainTable->FieldByName("CODIGO_MATERIAL")->IsNull());
            EXPECT_EQ(i.MainTable->FieldByName("TIPO_APLICACAO")->AsString(), "E");
            Material(i, 7102);
            Define(i.MainTable, "QUANTIDADE", Num("2"));
            Define(i.MainTable, "VALOR_UNITARIO", Num("3"));
            i.calculaItem();
            i.B_Grava->click();
        });
        EXPECT_EQ(ordem.Q_ItemCompra->FieldByName("SUBTOTAL")->AsDecimal(), Decimal(9));
    });
    EXPECT_EQ(Item(475, 7101, "valor_total"), "3.00");
    EXPECT_EQ(Item(475, 7102, "valor_total"), "6.00");
}

// Leaving a new item asks to save it only when the user typed something into it: its defaults
// alone are no change. Nothing typed, nothing is stored, and the order asks nothing either.
TEST_F(ItemOrdemTest, LeavingANewItemAsksOnlyWhenSomethingWasTyped)
{
    const QString pergunta = "Dados alterados. Deseja gravar o registro?";
    const struct {
        const char *rotulo;
        std::function<void(TF_OrdemCompraDiretaDetalheItem &)> digita;
        bool pergunta;
        const char *gravados; // the order's stored materials afterwards
    } casos[] = {
        {"nothing typed", [](TF_OrdemCompraDiretaDetalheItem &) {}, false, ""},
        {"a material typed", [](TF_OrdemCompraDiretaDetalheItem &i) { Material(i, 7101); }, true,
         ""},
        {"a quantity typed, the material left empty",
         [](TF_OrdemCompraDiretaDetalheItem &i) { Define(i.MainTable, "QUANTIDADE", Num("2")); },
         true, ""},
        // (free of charge, so that the order's total stays as stored)
        {"one saved, the next left untyped",
         [](TF_OrdemCompraDiretaDetalheItem &i) {
             Material(i, 7101);
             Define(i.MainTable, "QUANTIDADE", Num("1"));
             Define(i.MainTable, "VALOR_UNITARIO", Num("0"));
             i.calculaItem();
             i.B_Novo->click();
         },
         false, "7101"},
    };
    NovaOrdem(483);
    AbreLista();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        SuiteDatabase::Get().Admin().Exec(
            "DELETE FROM orbeq_mat.item_compra WHERE numero_ordem_compra = 483");
        VaiPara(483);
        dialogs->ExpectModal<Ordem>([&](Ordem &ordem) {
            IncluiItem(ordem, [&](TF_OrdemCompraDiretaDetalheItem &i) {
                caso.digita(i);
                if (caso.pergunta)
                    dialogs->Expect(Message::Confirmation, pergunta).Answer(mrNo);
                i.B_Sair->click();
                EXPECT_NE(i.ModalResult(), mrNone);
            });
            dialogs->Verify();
            EXPECT_EQ(ordem.Q_ItemCompra->State(), dsBrowse);
            EXPECT_FALSE(ordem.Q_ItemCompra->UpdatesPending());
            ordem.B_Sair->click();
            EXPECT_NE(ordem.ModalResult(), mrNone);
        });
        lista->Detalhe->AlteraRegistro(lista->MainTable);
        dialogs->Verify();
        EXPECT_EQ(Admin("SELECT coalesce(string_agg(CAST(codigo_material AS text), ','), '') FROM "
                        "orbeq_mat.item_compra WHERE numero_ordem_compra = 483"),
                  caso.gravados);
    }
}

// Another session saved the item after this editor read it: a change that leaves the columns the
// other session wrote alone is merged; one whose item value would overwrite the value the other
// session stored is refused, writes nothing and keeps what was typed.
TEST_F(ItemOrdemTest, AnItemAnotherSessionSavedIsNeverRevertedBySaving)
{
    const QString alterado =
        "ATENÇÃO! Este Item da Ordem de Compra foi alterado por outro usuário! Por favor, "
        "saia e entre novamente nesta Ordem de Compra para Atualizar sua tela!";
    const struct {
        const char *rotulo;
        const char *outra;
        bool recusado;
        const char *gravado; // quantity/unit value/ST/value
    } casos[] = {
        {"ST there, unit value here", "valor_icms_st = 2", false, "1.0000/12.00000/2.00/12.00"},
        {"quantity there, unit value here",
         "quantidade = 5, quantidade_gerada = 5, valor_total = 50", true,
         "5.0000/10.00000/0.00/50.00"},
        {"deleted there", nullptr, true, ""},
    };
    int numero = 490;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        NovaOrdem(++numero);
        NovoItem(numero, 7101, 10);
        const std::string n = std::to_string(numero);
        NaOrdem(numero, [&](Ordem &ordem) {
            SuiteDatabase::Get().Admin().Exec(
                caso.outra ? std::string("UPDATE orbeq_mat.item_compra SET ") + caso.outra +
                                 " WHERE numero_ordem_compra = " + n
                           : "DELETE FROM orbeq_mat.item_compra WHERE numero_ordem_compra = " + n);
            AlteraItem(ordem, [&](TF_OrdemCompraDiretaDetalheItem &i) {
                Define(i.MainTable, "VALOR_UNITARIO", Num("12"));
                i.calculaItem();
                if (caso.recusado)
                    dialogs->Expect(
                        Message::Error,
                        caso.outra
                            ? alterado
                            : QStringLiteral("ATENÇÃO! Este Item da Ordem de Compra foi excluído "
                                             "por outro usuário. Por favor verifique."));
                i.B_Grava->click();
                EXPECT_EQ(i.ModalResult() == mrNone, caso.recusado);
                if (caso.recusado) {
                    EXPECT_EQ(i.MainTable->FieldByName("VALOR_UNITARIO")->AsDecimal(), Decimal(12));
                    i.Cancela();
                    i.Close();
                }
            });
        });
        EXPECT_EQ(Item(numero, 7101,
                       "coalesce(max(quantidade || '/' || valor_unitario || '/' || valor_icms_st "
                       "|| '/' || "
                       "valor_total), '')"),
                  caso.gravado);
    }
}

// Choosing the kind while the editor is open gives it its height with the distribution group or
// without it; the user still cannot drag its size.
TEST_F(ItemOrdemTest, KindChosenWhileOpenResizesTheEditor)
{
    NovaOrdem(489, 4);
    NaOrdem(489, [&](Ordem &ordem) {
        IncluiItem(ordem, [&](TF_OrdemCompraDiretaDetalheItem &i) {
            i.rgAplicacao->Button(1)->click();
            EXPECT_EQ(i.height(), i.tamanhoOriginalTela);
            i.rgAplicacao->Button(0)->click();
            EXPECT_EQ(i.height(), i.tamanhoOriginalTela - i.tamanhoOriginalGrupoDistribuicao);
            EXPECT_EQ(i.minimumSize(), i.maximumSize());
            i.rgAplicacao->Button(1)->click();
            EXPECT_EQ(i.height(), i.tamanhoOriginalTela);
            i.Cancela();
            i.Close();
        });
    });
}

TEST_F(ItemOrdemTest, MaterialExitRefusesWhatTheSearchWouldNotOffer)
{
    NovaOrdem(481, 4);
    const QString erro = QStringLiteral("ATENÇÃO! Material não localizada. Por favor verifique.");
    NaOrdem(481, [&](Ordem &ordem) {
        IncluiItem(ordem, [&](TF_OrdemCompraDiretaDetalheItem &i) {
            EXPECT_TRUE(i.rgAplicacao->isEnabled());
            // Choosing the kind shows or hides the distribution at once.
            i.rgAplicacao->Button(1)->click();
            EXPECT_TRUE(i.gbDistribuicao->isVisibleTo(&i));
            EXPECT_NE(F_OrdemCompraDiretaDetalheItemDistribuicao, nullptr);
            i.rgAplicacao->Button(0)->click();
            EXPECT_EQ(i.MainTable->FieldByName("TIPO_APLICACAO")->AsString(), "E");
            EXPECT_FALSE(i.gbDistribuicao->isVisibleTo(&i));
            EXPECT_EQ(F_OrdemCompraDiretaDetalheItemDistribuicao, nullptr);
            // A direct-application item: bought directly or by either form, allowed to the user.
            const struct {
                int material;
                const char *aplicacao;
                bool achado;
            } casos[] = {{7101, "A", true},  {7102, "A", false}, {7301, "A", false}, {7109, "A", false},
                         {7102, "E", true},  {7301, "E", true},  {9999, "E", false}};
            for (const auto &caso : casos) {
                SCOPED_TRACE(caso.material);
                Define(i.MainTable, "TIPO_APLICACAO", Variant(QString::fromLatin1(caso.aplicacao)));
                if (!caso.achado)
                    dialogs->Expect(Message::Error, erro);
                try {
                    Material(i, caso.material);
                } catch (const EAbort &) {
                }
                EXPECT_EQ(i.MainTable->FieldByName("DESCRICAO_MATERIAL")->IsNull(), !caso.achado);
                EXPECT_EQ(i.MainTable->FieldByName("CODIGO_UNIDADE_MEDIDA")->IsNull(), !caso.achado);
            }
            i.Cancela();
            i.Close();
        });
    });
}

// The material search lists what the exit accepts; the chosen code goes through the exit.
TEST_F(ItemOrdemTest, MaterialAndTableSearches)
{
    NovaOrdem(491, 4);
    NaOrdem(491, [&](Ordem &ordem) {
        IncluiItem(ordem, [&](TF_OrdemCompraDiretaDetalheItem &i) {
            const auto lista = [&](const char *aplicacao, int coluna, long long escolha, QToolButton *botao) {
                Define(i.MainTable, "TIPO_APLICACAO", Variant(QString::fromLatin1(aplicacao)));
                QStringList codigos;
                dialogs->ExpectModal<TF_PesquisaGlobalXE>([&](TF_PesquisaGlobalXE &f) {
                    for (f.Query->First(); !f.Query->Eof(); f.Query->Next())
                        codigos << f.Query->FieldByNumber(coluna)->AsString();
                    if (f.Query->Locate(f.Query->FieldByNumber(coluna)->FieldName(), Variant(escolha)))
                        f.B_OK->click();
                    else
                        f.B_Cancela->click();
                });
                botao->click();
                codigos.sort();
                return codigos.join(',');
            };
            EXPECT_EQ(lista("A", 0, 7201, i.btnMaterial), "7101,7201,7202");
            EXPECT_EQ(i.MainTable->FieldByName("DESCRICAO_MATERIAL")->AsString(), "FARINHA DE TRIGO");
            EXPECT_EQ(i.MainTable->FieldByName("ID_TIPO_MATERIAL_BRC")->AsString(), "5");
            EXPECT_EQ(lista("E", 0, 7102, i.btnMaterial), "7101,7102,7201,7202,7301");
            EXPECT_EQ(i.MainTable->FieldByName("CODIGO_UNIDADE_MEDIDA")->AsString(), "UN");
            EXPECT_EQ(i.MainTable->FieldByName("DESCRICAO_TIPO_MATERIAL_BRC")->AsString(), "-");
            Define(i.MainTable, "TIPO_APLICACAO", Variant(QStringLiteral("A")));
            i.rgAplicacaoExit();
            EXPECT_EQ(lista("A", 0, 71, i.btnTabelaDistribuicao), "71,72");
            EXPECT_EQ(i.lblTabelaDistribuicao->text(), "TRES PARTES");
            i.Cancela();
            i.Close();
        });
    });
}

// A closed order's item is only shown: nothing can be typed, searched or saved, and its lines
// are left alone.
TEST_F(ItemOrdemTest, ClosedOrderShowsItsItemReadOnly)
{
    InsereOrdem(495, "'S'", 0, 1, "trunc(sysdate()) + 5", 0);
    SuiteDatabase::Get().Admin().Exec("UPDATE orbeq_mat.ordem_compra SET id_categoria_compra_direta = 4 "
                                      "WHERE numero_ordem_compra = 495");
    const int item = NovoItem(495, 7201, 100, "A");
    NovaLinha(4950, item, 60);
    NaOrdem(495, [&](Ordem &ordem) {
        ASSERT_FALSE(ordem.permiteAlteracao);
        AlteraItem(ordem, [&](TF_OrdemCompraDiretaDetalheItem &i) {
            EXPECT_TRUE(i.gbDistribuicao->isVisibleTo(&i));
            EXPECT_FALSE(i.rgAplicacao->isEnabled());
            EXPECT_TRUE(i.edtQuantidade->ReadOnly());
            EXPECT_TRUE(i.edtMaterial->ReadOnly());
            for (QToolButton *b : {i.btnMaterial, i.btnTabelaDistribuicao, i.btnGerarDistribuicao, i.B_Adiciona,
                                   i.B_Altera, i.B_Exclui, i.B_Novo, i.B_Grava})
                EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
            // The values are not recomputed and the lines, short of the value, do not hold the form.
            Define(i.MainTable, "QUANTIDADE", Num("3"));
            i.calculaItem();
            EXPECT_EQ(i.MainTable->FieldByName("VALOR_TOTAL")->AsDecimal(), Decimal(100));
            i.Cancela();
            i.Close();
            EXPECT_EQ(i.ModalResult(), mrCancel);
        });
    });
    EXPECT_EQ(Admin("SELECT count(*) FROM orbeq_mat.item_compra_custo WHERE id_item_compra = " +
                    std::to_string(item)),
              "1");
}

} // namespace
