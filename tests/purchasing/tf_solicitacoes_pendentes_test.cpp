// The pending requests of a material: with the write-off in use, what is left of each request up
// to the base day, once per request and only for a stocked material; without it, the requests no
// order of their own process has bought, never the one being entered; refused and ordered
// requests never; company and warehouse 0 meaning all; the footer's total.
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "purchasing/tf_solicitacoes_pendentes.h"
#include "tests/purchasing/historico_fixture.h"

#include <QToolButton>

using namespace vex::test;
using namespace vex::platform;

namespace {

// Refreshes the list of pending requests with the write-off switched on and off over one set of
// requests, most of which differ in a single property that decides whether they are listed. The
// fixture creates the form after the data is in place; each case sets the switch, refreshes the
// grid and compares rows, order and footer. The last test frees that form and opens the view
// through MostraSolicitacoesPendentes, checking the global pointer while it is shown and
// afterwards. The base day carries a time, so the comparisons also prove that only its date
// counts.
const DateTime DiaBase = DateTime::EncodeDateTime(2024, 3, 10, 16, 45, 0);

class SolicitacoesPendentes : public HistoricoTeste {
protected:
    // Requests of material 1 (the one being entered is 2024/5) and one of material 2, which
    // has no stock row; material 1 has two.
    void SetUp() override
    {
        HistoricoTeste::SetUp();
        Solicitacao(2024, 1, 1, 1, "10", "2024-03-01");
        Solicitacao(2024, 2, 1, 1, "7", "2024-03-02");
        Solicitacao(2024, 3, 2, 1, "4", "2024-03-03");
        Solicitacao(2024, 4, 1, 1, "6", "2024-03-04");
        Solicitacao(2024, 5, 1, 1, "100", "2024-03-10");
        Solicitacao(2024, 6, 1, 1, "50", "2024-03-05");
        Solicitacao(2024, 7, 1, 1, "60", "2024-03-05");
        Solicitacao(2024, 8, 1, 1, "3", "2024-03-07");
        Solicitacao(2024, 9, 1, 1, "2", "2024-03-08");
        Solicitacao(2024, 10, 1, 1, "9", "2024-03-11");
        Solicitacao(2024, 11, 1, 1, "1", "2024-03-06");
        Solicitacao(2024, 12, 1, 2, "8", "2024-03-06");
        // Adding 0.75 moves every request to 18:00 of its day. Request 5 is then later than the
        // base time of 16:45 on the same day and must still be listed, while request 10, a day
        // later, must not. Request 1 is written off before the base day and request 2 after it.
        // The two stock rows of material 1 would list each request twice if the query merely
        // joined them.
        Exec(R"(
UPDATE orbeq_mat.solicitacao_compra SET data = data + 0.75;
UPDATE orbeq_mat.solicitacao_compra SET data_baixa = to_date('2024-03-05 17:00', 'YYYY-MM-DD HH24:MI')
 WHERE numero_solicitacao = 1;
UPDATE orbeq_mat.solicitacao_compra SET data_baixa = to_date('2024-03-20', 'YYYY-MM-DD')
 WHERE numero_solicitacao = 2;
UPDATE orbeq_mat.solicitacao_compra SET codigo_almoxarifado = 11 WHERE numero_solicitacao = 4;
UPDATE orbeq_mat.solicitacao_compra SET id_item_compra = 4242 WHERE numero_solicitacao = 6;
UPDATE orbeq_mat.solicitacao_compra SET aprovado = 'N' WHERE numero_solicitacao = 7;
UPDATE orbeq_mat.solicitacao_compra SET aprovado = 'P' WHERE numero_solicitacao = 11;
UPDATE orbeq_mat.solicitacao_compra SET ano_processo = 2024, numero_processo = 77
 WHERE numero_solicitacao = 8;
UPDATE orbeq_mat.solicitacao_compra SET ano_processo = 2024, numero_processo = 50
 WHERE numero_solicitacao = 9;
INSERT INTO orbeq_mat.estoque (id_estoque, codigo_material, codigo_almoxarifado, quantidade_atual)
    VALUES (1, 1, 10, 40), (2, 1, 11, 15);
-- Order 2024/77 belongs to process 2024/99: its number only equals request 8's process.
INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, sequencial_ordem_compra,
        codigo_empresa, codigo_fornecedor, ano_processo, numero_processo, data_emissao)
    VALUES (2024, 77, 1, 1, 501, 2024, 99, to_date('2024-03-08', 'YYYY-MM-DD')),
           (2024, 900, 2, 1, 501, 2024, 50, to_date('2024-03-09', 'YYYY-MM-DD'));
INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra,
        codigo_material, quantidade)
    VALUES (1, 2024, 77, 1, 3), (2, 2024, 900, 1, 2);
)");
        form = CreateForm<TF_SolicitacoesPendentes>();
    }
    void TearDown() override
    {
        // Null only when a test has freed the form itself and reset the pointer; otherwise the
        // fixture frees it here.
        if (form)
            form->Free();
        HistoricoTeste::TearDown();
    }

    QStringList Listadas()
    {
        return Linhas(*form->Q_SolicitacoesPendentes,
                      {"CODIGO_EMPRESA", "ANO_SOLICITACAO", "NUMERO_SOLICITACAO", "QUANTIDADE"});
    }

    TF_SolicitacoesPendentes *form = nullptr;
};

// One refresh of the list: the write-off switch, the filters, the rows expected and the footer's
// text, which is not compared when no rows are expected.
struct CasoPendente {
    const char *nome;
    bool baixa;
    long long empresa;
    long long almoxarifado;
    long long material;
    QStringList esperadas; // company|year|number|quantity, in the list's order
    const char *rodape;
};

// Each case lists material 1 or 2 for request 2024/5 dated 10/03/2024 (a time of day included).
TEST_F(SolicitacoesPendentes, ListsByTheWriteOffSwitch)
{
    // With the write-off, the total is 0 + 7 + 6 + 1 + 3 + 2 + 100 + 4 = 123. Without it, request
    // 1 counts its full 10 again, while 5 (being entered) and 9 (bought by order 900 of its
    // process 50) drop out: 10 + 7 + 6 + 1 + 3 + 4 = 31. Rows go by company and then by date, so
    // number 11 of 6 March precedes number 8 of 7 March.
    const CasoPendente casos[] = {
        {"write-off: written off up to the day is 0, after it whole, the entered one listed",
         true,
         0,
         0,
         1,
         {"1|2024|1|0", "1|2024|2|7", "1|2024|4|6", "1|2024|11|1", "1|2024|8|3", "1|2024|9|2",
          "1|2024|5|100", "2|2024|3|4"},
         " 123,00"},
        {"write-off: one warehouse of one company", true, 1, 11, 1, {"1|2024|4|6"}, " 6,00"},
        {"write-off: a material without stock rows is absent", true, 0, 0, 2, {}, ""},
        {"no write-off: ordered by its own process absent, number coincidence listed",
         false,
         0,
         0,
         1,
         {"1|2024|1|10", "1|2024|2|7", "1|2024|4|6", "1|2024|11|1", "1|2024|8|3", "2|2024|3|4"},
         " 31,00"},
        {"no write-off: company 1, warehouse 10",
         false,
         1,
         10,
         1,
         {"1|2024|1|10", "1|2024|2|7", "1|2024|11|1", "1|2024|8|3"},
         " 21,00"},
        {"no write-off: company 2, all warehouses", false, 2, 0, 1, {"2|2024|3|4"}, " 4,00"},
        {"no write-off: a material without stock rows is listed",
         false,
         0,
         0,
         2,
         {"1|2024|12|8"},
         " 8,00"},
    };
    for (const CasoPendente &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Set before the refresh, which has to follow the new setting although the form already
        // exists.
        UsaBaixa(caso.baixa);
        // The warehouse comes before the company here, the reverse of the order in CasoPendente.
        // Both are plain integers, so the compiler would not notice a swap.
        form->atualiza_Grid(5, 2024, DiaBase, caso.almoxarifado, caso.empresa, caso.material);
        EXPECT_EQ(Listadas(), caso.esperadas);
        if (!caso.esperadas.isEmpty())
            EXPECT_EQ(form->DBGrid1->FooterText(4), caso.rodape);
        EXPECT_EQ(form->Q_SolicitacoesPendentes->FieldByName("QUANTIDADE")->DisplayFormat(),
                  "###,##0.00");
    }
}

// The view as the entry form opens it: its buttons, the grid's columns, shown modally and freed.
TEST_F(SolicitacoesPendentes, EntryFormShowsTheViewModallyAndFreesIt)
{
    // The fixture's form goes first, so that the global pointer checked below can only come from
    // the view opened here. Resetting `form` keeps TearDown() from freeing it a second time.
    form->Free();
    form = nullptr;
    bool mostrada = false;
    dialogs->ExpectModal<TF_SolicitacoesPendentes>([&](TF_SolicitacoesPendentes &f) {
        mostrada = true;
        EXPECT_EQ(F_SolicitacoesPendentes, &f);
        EXPECT_EQ(f.windowTitle(), "Solicitações Pendentes");
        EXPECT_TRUE(f.B_Localiza->isHidden());
        EXPECT_TRUE(f.b_detalhe->isHidden());
        EXPECT_TRUE(f.b_imprime->isHidden());
        EXPECT_TRUE(f.DBGrid1->ReadOnly());
        QStringList titulos;
        for (int c = 0; c < f.DBGrid1->ColumnCount(); ++c)
            titulos << f.DBGrid1->Column(c).Caption();
        EXPECT_EQ(titulos, QStringList({"Empresa", "Data", "Ano", "Número", "Quantidade"}));
        // Company 1 in all warehouses, with the write-off not switched on: request 9, bought by
        // its own process, and request 5, the one being entered, are missing.
        EXPECT_EQ(Linhas(*f.Q_SolicitacoesPendentes, {"NUMERO_SOLICITACAO"}),
                  QStringList({"1", "2", "4", "11", "8"}));
        // Closes the modal view; the call below returns only after that.
        f.B_Sair->click();
    });
    MostraSolicitacoesPendentes(nullptr, 5, 2024, DiaBase, 0, 1, 1);
    // The checks above sit in the handler and would be skipped unnoticed if the view never opened,
    // so the flag proves that they ran.
    EXPECT_TRUE(mostrada);
    EXPECT_EQ(F_SolicitacoesPendentes, nullptr);
    dialogs->Verify();
}

} // namespace
