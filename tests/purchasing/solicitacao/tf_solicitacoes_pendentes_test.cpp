// The pending requests of a material: which requests each configuration lists and with what
// quantity, company and warehouse 0 taking all, the footer total, and the entry form's button.
#include "platform/db/datetime.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "purchasing/solicitacao/tf_solicitacoes_pendentes.h"
#include "tests/purchasing/solicitacao/solicitacao_compra_fixture.h"

#include <QToolButton>

namespace vex::test {
namespace {

using namespace vex::platform;

// The listed rows as "number:quantity", in the view's order.
std::vector<std::string> Listadas(TF_SolicitacoesPendentes &v)
{
    std::vector<std::string> linhas;
    Query *q = v.Q_SolicitacoesPendentes;
    for (q->First(); !q->Eof(); q->Next())
        linhas.push_back(q->FieldByName("NUMERO_SOLICITACAO")->AsString().toStdString() + ":" +
                         QString::number(q->FieldByName("QUANTIDADE")->AsFloat()).toStdString());
    return linhas;
}

class SolicitacoesPendentesTeste : public SolicitacaoCompraTeste {
protected:
    void SetUp() override
    {
        SolicitacaoCompraTeste::SetUp();
        // Requests of material 100 dated 10/05/2024, quantity = number; the base date is
        // 20/05/2024 and the request being entered is 2024/99.
        SuiteDatabase::Get().Admin().Exec(R"(
INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, sequencial_ordem_compra,
    codigo_empresa, codigo_fornecedor, ano_processo, numero_processo) VALUES
    (2024, 40, 1, 1, 1, 2024, 30), (2024, 41, 2, 1, 1, 2024, 31);
INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra,
    codigo_material) VALUES (1, 2024, 40, 100), (2, 2024, 41, 101);
)");
        const struct {
            int numero;
            const char *colunas;
            const char *valores;
        } linhas[] = {
            {1, "aprovado", "'S'"},
            {2, "aprovado", "'P'"},
            {3, "aprovado", "'N'"},
            {4, "aprovado, id_item_compra", "'S', 1"},
            {5, "aprovado, data_baixa", "'S', DATE '2024-05-15'"},
            {6, "aprovado, data_baixa", "'S', DATE '2024-05-25'"},
            // process 2024/30 ordered material 100: served
            {7, "aprovado, ano_processo, numero_processo", "'S', 2024, 30"},
            // process 2024/40: its number is an order's number, but the order is of process 30
            {8, "aprovado, ano_processo, numero_processo", "'S', 2024, 40"},
            // process 2024/31 ordered another material only
            {9, "aprovado, ano_processo, numero_processo", "'S', 2024, 31"},
            {10, "aprovado", "'S'"},
            {99, "aprovado", "'P'"},
        };
        for (const auto &l : linhas)
            InsereSolicitacao(l.numero, l.colunas, l.valores);
        SuiteDatabase::Get().Admin().Exec(R"(
UPDATE orbeq_mat.solicitacao_compra SET quantidade = numero_solicitacao;
UPDATE orbeq_mat.solicitacao_compra SET data = DATE '2024-05-21' WHERE numero_solicitacao = 10;
INSERT INTO orbeq_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa,
    codigo_material, quantidade, data, aprovado, codigo_almoxarifado) VALUES
    (2024, 11, 2, 100, 11, DATE '2024-05-10', 'S', 60),
    (2024, 12, 1, 105, 12, DATE '2024-05-10', 'S', 50),
    (2024, 13, 1, 100, 13, DATE '2024-05-09', 'S', 51);
)");
    }

    std::vector<std::string> Lista(int empresa, int almoxarifado, int material = 100)
    {
        auto *v = CreateForm<TF_SolicitacoesPendentes>();
        v->atualiza_Grid(Variant(99), Variant(2024),
                         Variant(DateTime::EncodeDateTime(2024, 5, 20, 17, 30, 0)),
                         Variant(almoxarifado), Variant(empresa), Variant(material));
        std::vector<std::string> r = Listadas(*v);
        v->Free();
        return r;
    }
};

TEST_F(SolicitacoesPendentesTeste, WithoutWriteOffByOwnProcessOrders)
{
    // Refused, ordered and later requests never; written-off ones (the write-off is not in use)
    // and those whose process number matches an unrelated order's number do; the request being
    // entered never lists itself. Ordered by company, date, number.
    EXPECT_EQ(Lista(0, 0), (std::vector<std::string>{"13:13", "1:1", "2:2", "5:5", "6:6", "8:8",
                                                     "9:9", "11:11"}));
    EXPECT_EQ(Lista(1, 0),
              (std::vector<std::string>{"13:13", "1:1", "2:2", "5:5", "6:6", "8:8", "9:9"}));
    EXPECT_EQ(Lista(0, AlmoxarifadoFilial), (std::vector<std::string>{"11:11"}));
}

TEST_F(SolicitacoesPendentesTeste, WithWriteOffLessWhatWasWrittenOff)
{
    Config("utiliza_baixa_solicit_compra = 1");
    // Written off up to the base date: 0; after it: the whole quantity. Requests of processes
    // count as they are; the request being entered is one of them.
    EXPECT_EQ(Lista(1, Almoxarifado),
              (std::vector<std::string>{"1:1", "2:2", "5:0", "6:6", "7:7", "8:8", "9:9",
                                        "99:99"}));
    // A material without any stock row lists nothing.
    SuiteDatabase::Get().Admin().Exec(
        "DELETE FROM orbeq_mat.estoque WHERE codigo_material = 105");
    EXPECT_EQ(Lista(0, 0, MaterialAplicacaoDireta), std::vector<std::string>{});
    SuiteDatabase::Get().Admin().Exec(
        "INSERT INTO orbeq_mat.estoque (id_estoque, codigo_material, codigo_almoxarifado, ativo) "
        "VALUES (1050, 105, 50, 1)");
    EXPECT_EQ(Lista(0, 0, MaterialAplicacaoDireta), std::vector<std::string>{"12:12"});
}

// The entry form's button shows the view for its request with the quantities' total.
TEST_F(SolicitacoesPendentesTeste, EntryFormButtonShowsTheViewWithItsTotal)
{
    CriaLista();
    ASSERT_TRUE(lista->MainTable->Locate("NUMERO_SOLICITACAO", Variant(99)));
    lista->situacao = "A";
    dialogs->ExpectModal<TF_Detalhe_Solicitacao_Compra2_Novo>(
        [&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
            ASSERT_TRUE(f.B_SolicitacoesPendentes->isVisibleTo(&f));
            dialogs->ExpectModal<TF_SolicitacoesPendentes>([&](TF_SolicitacoesPendentes &v) {
                EXPECT_EQ(v.windowTitle(), "Solicitações Pendentes");
                EXPECT_FALSE(v.B_Localiza->isVisibleTo(&v));
                EXPECT_FALSE(v.b_imprime->isVisibleTo(&v));
                // 1+2+5+6+8+9 of warehouse 50 and company 1, dated up to 10/05/2024.
                EXPECT_EQ(Listadas(v).size(), 6u);
                EXPECT_EQ(v.DBGrid1->FooterText(4).trimmed(), "31,00");
                v.Q_SolicitacoesPendentes->First();
                EXPECT_EQ(v.Q_SolicitacoesPendentes->FieldByName("QUANTIDADE")->DisplayText(),
                          "1,00");
                v.B_Sair->click();
            });
            f.B_SolicitacoesPendentes->click();
            Fecha(f);
        });
    lista->B_AlteraClick();
    dialogs->Verify();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace
} // namespace vex::test
