// The direct order editor on the test cluster: the mode by state, the look-ups, the totals, the
// instalments, the checks before saving and two sessions on one order.
#include "core_xe/dialogs/tf_pesquisa_global_xe.h"
#include "core_xe/routines/u_orbeq7.h"
#include "core_xe/shell/tglobal_library.h"
#include "directorder/ordem/tf_ordem_compra_direta.h"
#include "directorder/ordem/tf_ordem_compra_direta_detalhe.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_text.h"
#include "tests/directorder/ordem_compra_direta_fixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QApplication>
#include <QDate>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vex::platform;
using vex::test::OrdemCompraDiretaTeste;
using Detalhe = TF_OrdemCompraDiretaDetalhe;

namespace {

// Drives the direct order editor as a user would and then checks both what the form shows and what
// the tables hold. A test inserts its orders by SQL, opens the list, announces a callback and the
// expected dialogs through `dialogs`, and then starts the editor with the list's AlteraRegistro or
// btnNovo; the callback runs while the form is open. Rows have to exist before AbreLista, and
// dialogs have to be announced before the click or call that raises them. Another session is
// played by running SQL inside the callback, after the editor has read its rows.
const char *const Previsao = "trunc(sysdate()) + 5";

// Reads what the dataset holds, which is not formatted like the stored column: a freight typed as
// 4 is "4" here and "4.00" when SQL reads it after saving. An emptied field compares as an empty
// string.
QString Texto(Query *q, const char *campo)
{
    return q->FieldByName(QString::fromLatin1(campo))->AsString();
}

// Adds to the base fixture a way to look into an order without saving it, and two readers that
// return database results as text. Tests that need the editor to save or to ask its closing
// question call ExpectModal themselves, because Abre ends by cancelling.
class DetalheOrdemTest : public OrdemCompraDiretaTeste {
protected:
    // Opens an order of the list in the editor and runs `passo` on it; the editor is then left
    // without saving.
    void Abre(int numero, const std::function<void(Detalhe &)> &passo)
    {
        // AlteraRegistro below is given the list's dataset and edits the row it stands on, so the
        // list has to be moved to the order first.
        VaiPara(numero);
        // This only announces the callback. It runs when AlteraRegistro opens the form, so the
        // captured `passo` is used before Abre returns.
        dialogs->ExpectModal<Detalhe>([&](Detalhe &f) {
            passo(f);
            // Cancelling before closing drops a pending header edit, which would otherwise bring
            // up the question whether to save. What a step has already written to the database,
            // such as generated instalments, stays there.
            f.Cancela();
            f.Close();
        });
        lista->Detalhe->AlteraRegistro(lista->MainTable);
    }
    // Gives the stored instalments of an order as value@date pairs joined by semicolons, for
    // example "40.00@05/03/2026;60.00@09/04/2026". Equal dates are ordered by key, so two
    // instalments due on one day still compare reliably. The number mask has room for four digits
    // before the decimal point; larger values would come out as # signs.
    static std::string Parcelas(int numero)
    {
        return Admin("SELECT string_agg(to_char(valor_parcela, 'FM9990.00') || '@' || "
                     "to_char(data_vencimento, 'DD/MM/YYYY'), ';' ORDER BY data_vencimento, "
                     "id_pagamento_ordem) FROM orbeq_mat.pagamento_ordem WHERE numero_ordem_compra = " +
                     std::to_string(numero));
    }
    // Has the database compute the due date for company 1, so expectations hold on whatever day
    // the tests run. The argument is SQL text pasted into the call, not a formatted date. The rule
    // itself is checked against fixed dates in DueDatesSkipWeekendsAndHolidays.
    static std::string Dia(const std::string &expressao)
    {
        return Admin("SELECT to_char(pkg_financeiro.vencimento_prorrogado(1, " + expressao +
                     "), 'DD/MM/YYYY')");
    }
};

TEST_F(DetalheOrdemTest, StateGivesCaptionEnablingColourAndMode)
{
    // The five orders differ only in the second to fourth arguments, the ones the editor's mode
    // depends on here. Forecast and amount are the same throughout, so a difference in the form
    // comes from the state alone.
    InsereOrdem(101, "NULL", 0, 0, Previsao, 10);
    InsereOrdem(102, "NULL", 1, 0, Previsao, 10);
    InsereOrdem(103, "'S'", 0, 1, Previsao, 10);
    InsereOrdem(104, "'S'", 0, 0, Previsao, 10);
    InsereOrdem(105, "'N'", 0, 0, Previsao, 10);
    // Being allowed to edit and being allowed to press the close/reopen button are separate: 102
    // and 103 can be reopened but not edited, 104 and 105 can be neither. The colour does not
    // follow editing either, since 101 and 105 are both red while only 101 can be changed.
    const struct {
        int numero;
        const char *legenda;
        bool habilitado, edita;
        const char *cor;
    } casos[] = {
        {101, "&Fechar", true, true, "red"},      {102, "&Reabrir", true, false, "navy"},
        {103, "&Reabrir", true, false, "navy"},   {104, "&Reabrir", false, false, "navy"},
        {105, "&Reabrir", false, false, "red"},
    };
    AbreLista();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.numero);
        Abre(caso.numero, [&](Detalhe &f) {
            EXPECT_EQ(f.B_FecharReabrir->text(), caso.legenda);
            EXPECT_EQ(f.B_FecharReabrir->isEnabled(), caso.habilitado);
            EXPECT_EQ(f.permiteAlteracao, caso.edita);
            EXPECT_EQ(f.edtFornecedor->ReadOnly(), !caso.edita);
            EXPECT_EQ(f.btnGeraParcelas->isEnabled(), caso.edita);
            // This button stays enabled in all five states, also where permiteAlteracao is false,
            // so its state says nothing about whether the order can be edited.
            EXPECT_TRUE(f.B_Altera->isEnabled());
            EXPECT_TRUE(f.txtSituacao->styleSheet().contains(caso.cor));
        });
    }
}

TEST_F(DetalheOrdemTest, LookUpExits)
{
    InsereOrdem(111, "NULL", 0, 0, Previsao, 10);
    AbreLista();
    // The cases share one open editor, so their order matters. A found code fills the description
    // first, and the missing code after it must empty that description again; for example supplier
    // 20 gives PARAFUSOS NORTE and supplier 99 must then leave the name blank. Reordered, the
    // empty expectations would prove less.
    const struct {
        const char *rotulo;
        const char *campo;
        Variant valor;
        // The exit handler is called directly through a member pointer rather than by moving the
        // focus, so an EAbort it throws arrives at EXPECT_THROW.
        void (Detalhe::*saida)();
        QString erro;
        const char *descricao;
        QString esperado;
    } casos[] = {
        {"supplier found", "CODIGO_FORNECEDOR", Variant(20), &Detalhe::edtFornecedorExit, "",
         "RAZAO_SOCIAL_FORNECEDOR", "PARAFUSOS NORTE"},
        {"supplier missing", "CODIGO_FORNECEDOR", Variant(99), &Detalhe::edtFornecedorExit,
         "ATENÇÃO! Fornecedor não localizado. Por favor verifique.", "RAZAO_SOCIAL_FORNECEDOR", ""},
        {"supplier 0 clears", "CODIGO_FORNECEDOR", Variant(0), &Detalhe::edtFornecedorExit, "",
         "RAZAO_SOCIAL_FORNECEDOR", ""},
        {"category found", "CODIGO_CATEGORIA", Variant(QStringLiteral("JUST")),
         &Detalhe::edtCategoriaExit, "", "ID_CATEGORIA_COMPRA_DIRETA", "3"},
        {"category id 1 refused", "CODIGO_CATEGORIA", Variant(QStringLiteral("PROC")),
         &Detalhe::edtCategoriaExit,
         "ATENÇÃO! Categoria (PROC - PROCESSO) não permitida. Por favor verifique.",
         "ID_CATEGORIA_COMPRA_DIRETA", ""},
        {"category missing", "CODIGO_CATEGORIA", Variant(QStringLiteral("XX")),
         &Detalhe::edtCategoriaExit, "ATENÇÃO! Categoria não localizada. Por favor verifique.",
         "DESCRICAO_CATEGORIA", ""},
        {"currency found", "CODIGO_INDICE", Variant(2), &Detalhe::edtMoedaExit, "",
         "DESCRICAO_MOEDA_CIFRA", "(US$) DOLAR"},
        {"currency missing", "CODIGO_INDICE", Variant(9), &Detalhe::edtMoedaExit,
         "ATENÇÃO! Moeda não localizada. Por favor verifique.", "DESCRICAO_MOEDA_CIFRA", ""},
        {"place found", "SEQUENCIAL_LOCAL_ENTREGA", Variant(1), &Detalhe::edtLocalEntregaExit, "",
         "LOCAL_ENTREGA", "ALMOXARIFADO"},
        {"place missing", "SEQUENCIAL_LOCAL_ENTREGA", Variant(9), &Detalhe::edtLocalEntregaExit,
         "ATENÇÃO! Local de Entrega não localizado. Por favor verifique.", "LOCAL_ENTREGA", ""},
        {"carrier found", "SEQUENCIAL_TRANSPORTADORA", Variant(1), &Detalhe::edtTransportadoraExit,
         "", "RAZAO_SOCIAL_TRANSPORTADORA", "TRANSPORTES RAPIDOS"},
        {"carrier missing", "SEQUENCIAL_TRANSPORTADORA", Variant(9),
         &Detalhe::edtTransportadoraExit,
         "ATENÇÃO! Transportadora não localizada. Por favor verifique.",
         "RAZAO_SOCIAL_TRANSPORTADORA", ""},
    };
    Abre(111, [&](Detalhe &f) {
        for (const auto &caso : casos) {
            SCOPED_TRACE(caso.rotulo);
            f.MainTable->FieldByName(caso.campo)->SetValue(caso.valor);
            if (caso.erro.isEmpty()) {
                (f.*caso.saida)();
            } else {
                // A refused code has two effects that are checked together: the message is shown,
                // and EAbort stops whatever called the exit. Supplier 0 is not in this group: it
                // means no supplier, so it clears the name without a message.
                dialogs->Expect(Message::Error, caso.erro);
                EXPECT_THROW((f.*caso.saida)(), EAbort);
            }
            // Verifying inside the loop ties a message that did not appear to the case that should
            // have shown it.
            dialogs->Verify();
            EXPECT_EQ(Texto(f.MainTable, caso.descricao), caso.esperado);
        }
    });
}

// An order without items keeps its stored total; one with items takes the computed one.
TEST_F(DetalheOrdemTest, TotalsOnShow)
{
    // An amount of 0 gives an order without items, 1000 one with items. The stored total of 121 is
    // then set by SQL to a value no calculation over its items could give, so seeing 123.45 shows
    // it was left alone.
    InsereOrdem(121, "NULL", 0, 0, Previsao, 0);
    InsereOrdem(122, "NULL", 0, 0, Previsao, 1000);
    // Both discounts are percentages, and the second applies to what the first leaves: 10 % of
    // 1000 is 100, then 5 % of 900 is 45. The increase is 2 % of the full 1000, so 20, while the
    // freight is a plain amount of 30. RETURNING 1 gives Admin, which hands back a value, a row to
    // read.
    Admin("UPDATE orbeq_mat.ordem_compra SET valor_total = 123.45 WHERE numero_ordem_compra = 121;"
          "UPDATE orbeq_mat.ordem_compra SET desconto = 10, desconto2 = 5, frete = 30, acrescimos = 2 "
          "WHERE numero_ordem_compra = 122 RETURNING 1");
    AbreLista();
    Abre(121, [](Detalhe &f) { EXPECT_EQ(f.MainTable->FieldByName("VALOR_TOTAL")->AsDecimal(), Decimal::Parse("123.45")); });
    // 1000 + 30 - (100 + 45) + 20
    Abre(122, [](Detalhe &f) {
        // The total is computed with the items and carried to the header just by showing the form;
        // the test performs no step that would ask for it.
        EXPECT_EQ(f.Q_ItemCompra->FieldByName("TOTAL_GERAL")->AsDecimal(), Decimal(905));
        EXPECT_EQ(f.MainTable->FieldByName("VALOR_TOTAL")->AsDecimal(), Decimal(905));
    });
}

TEST_F(DetalheOrdemTest, InstalmentsAddUpAndFallOnWorkingDays)
{
    // Order 131 keeps the condition it is inserted with, which cuts the total into three; 132 is
    // switched to condition 4 below, which has an advance of 40 % and a rest of 60 %.
    InsereOrdem(131, "NULL", 0, 0, Previsao, 100);
    InsereOrdem(132, "NULL", 0, 0, Previsao, 100);
    Admin("UPDATE orbeq_mat.ordem_compra SET id_condicao_pagamento_compra = 4 "
          "WHERE numero_ordem_compra = 132 RETURNING 1");
    // A holiday on the first working day after the forecast moves the cash instalment on.
    const std::string feriado = Dia("trunc(sysdate()) + 5");
    // The date in `feriado` has to be read before this insert, since afterwards the function would
    // already skip it. With a forecast on Saturday 07/03/2026 it is Monday the 9th, and the new
    // holiday pushes the instalment to the 10th. Company 0 makes the holiday count for every
    // company.
    Admin("INSERT INTO orbeq_fin.feriado VALUES (0, to_date('" + feriado +
          "', 'DD/MM/YYYY')) RETURNING 1");
    AbreLista();
    Abre(131, [](Detalhe &f) { f.geraParcelas(); });
    // The day after the holiday goes through the same rule again, so a holiday on a Friday leads
    // to Monday and not to Saturday.
    const std::string aVista = Dia("to_date('" + feriado + "', 'DD/MM/YYYY') + 1");
    const std::string trinta = Dia("trunc(sysdate()) + 35");
    // The rounding difference goes to the last instalment: 100 in three parts gives 33.33 twice
    // and 33.34, which adds up to 100 again. The two later parts fall due 30 days after the
    // forecast, which is 35 days from today.
    EXPECT_EQ(Parcelas(131), "33.33@" + aVista + ";33.33@" + trinta + ";33.34@" + trinta);
    // The advance is dated from the emission (yesterday), the rest from the forecast.
    Abre(132, [](Detalhe &f) { f.geraParcelas(); });
    // The advance date is moved to a working day as well, so with an emission on a Sunday the
    // 40.00 is due on the Monday.
    EXPECT_EQ(Parcelas(132), "40.00@" + Dia("trunc(sysdate()) - 1") + ";60.00@" + trinta);
}

TEST_F(DetalheOrdemTest, InstalmentsNeedAForecastBeforeAnyWrite)
{
    // 30/12/1899 is the zero of Delphi date values, so a stored date like this has to count as no
    // forecast, although the column is not null.
    InsereOrdem(141, "NULL", 0, 0, "to_date('30/12/1899', 'DD/MM/YYYY')", 100);
    // This instalment exists to be lost: generating replaces the old rows, so finding it still
    // there shows that the forecast was checked before anything was deleted.
    Admin("INSERT INTO orbeq_mat.pagamento_ordem (id_pagamento_ordem, ano_ordem_compra, "
          "numero_ordem_compra, codigo_forma_pagamento, valor_parcela) VALUES (1, "
          "extract(year FROM current_date), 141, 1, 100) RETURNING 1");
    AbreLista();
    Abre(141, [this](Detalhe &f) {
        f.MainTable->Edit();
        // A pending header change shows whether the header gets stored on the way. If geraParcelas
        // saved it before looking at the forecast, the freight would read 7.00 afterwards instead
        // of 0.00.
        f.MainTable->FieldByName("FRETE")->SetValue(Variant(7));
        dialogs->Expect(Message::Error, "ATENÇÃO! É necessário informar o Prazo de Entrega na aba "
                                        "Entrega antes de Gerar as Parcelas Pagamento. Por favor "
                                        "verifique.");
        EXPECT_THROW(f.geraParcelas(), EAbort);
    });
    EXPECT_EQ(Admin("SELECT frete FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 141"), "0.00");
    EXPECT_EQ(Admin("SELECT count(*) FROM orbeq_mat.pagamento_ordem WHERE numero_ordem_compra = 141"), "1");
}

// The condition's discount enters the total before the instalments are cut from it.
TEST_F(DetalheOrdemTest, ADiscountedConditionGivesInstalmentsOfTheNewTotal)
{
    // Condition 2 carries a 5 % discount, so the total of 200 drops to 190. Had the instalments
    // been cut from the old total, they would add up to 200.
    InsereOrdem(151, "NULL", 0, 0, Previsao, 200);
    AbreLista();
    Abre(151, [this](Detalhe &f) {
        // The row number found here doubles as the index of the box below, because the box lists
        // the conditions in the order of this query. A negative result means the condition is not
        // there, and the assertion then leaves only the callback, so Abre still closes the form.
        const int linha = f.Q_ListaCondicaoPagamento->FindRow(
            "ID_CONDICAO_PAGAMENTO_COMPRA", {Variant(2)});
        ASSERT_GE(linha, 0);
        dialogs->Expect(Message::Confirmation,
                        "Esta mudança irá regerar as parcelas! Deseja prosseguir?")
            .Answer(mrYes);
        // Moving the index stands for the user's pick, and the close-up handler is then called by
        // hand. It is the handler that asks the question, takes over the discount and generates
        // the instalments.
        f.cmbPrazoPagamento->setCurrentIndex(linha);
        f.cmbPrazoPagamentoCloseUp(linha);
    });
    // Abre cancels on leaving, so finding the new total and discount in the table means the
    // handler had already stored the header itself.
    EXPECT_EQ(Admin("SELECT valor_total || '/' || desconto2 FROM orbeq_mat.ordem_compra WHERE "
                    "numero_ordem_compra = 151"),
              "190.00/5.0000");
    EXPECT_EQ(Admin("SELECT sum(valor_parcela) FROM orbeq_mat.pagamento_ordem WHERE numero_ordem_compra = 151"),
              "190.00");
}

TEST_F(DetalheOrdemTest, AFailingBlockLeavesTheOldInstalments)
{
    InsereOrdem(161, "NULL", 0, 0, Previsao, 100);
    Admin("INSERT INTO orbeq_mat.pagamento_ordem (id_pagamento_ordem, ano_ordem_compra, "
          "numero_ordem_compra, codigo_forma_pagamento, valor_parcela) VALUES (2, "
          "extract(year FROM current_date), 161, 1, 100) RETURNING 1");
    auto &admin = vex::test::SuiteDatabase::Get().Admin();
    // The trigger refuses an instalment when the order already has one. The first generated row
    // gets in only because the old one has been deleted by then, and the second fails. The failure
    // therefore comes after the delete and one insert, so it takes a full rollback to bring back
    // the row with key 2.
    admin.Exec(R"(
CREATE OR REPLACE FUNCTION public.falha_segunda_parcela() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF (SELECT count(*) FROM orbeq_mat.pagamento_ordem
         WHERE numero_ordem_compra = NEW.numero_ordem_compra) >= 1 THEN
        RAISE EXCEPTION 'parcela recusada';
    END IF;
    RETURN NEW;
END $$;
CREATE TRIGGER falha_segunda_parcela BEFORE INSERT ON orbeq_mat.pagamento_ordem
    FOR EACH ROW EXECUTE FUNCTION public.falha_segunda_parcela();
)");
    AbreLista();
    Abre(161, [](Detalhe &f) {
        // geraParcelas is called directly, so the database error reaches the test. A try block is
        // used instead of EXPECT_THROW because the message has to be checked too, to be sure it
        // was the trigger that failed and nothing earlier.
        try {
            f.geraParcelas();
            ADD_FAILURE() << "generated";
        } catch (const DatabaseError &erro) {
            EXPECT_TRUE(erro.Message().contains("parcela recusada")) << erro.Message().toStdString();
        }
        EXPECT_EQ(f.Q_CondicaoPagamento->RecordCount(), 1);
    });
    // Left in place, the trigger would refuse the second instalment of any order that is inserted
    // later.
    admin.Exec("DROP TRIGGER falha_segunda_parcela ON orbeq_mat.pagamento_ordem");
    EXPECT_EQ(Admin("SELECT string_agg(CAST(id_pagamento_ordem AS text), ',') FROM "
                    "orbeq_mat.pagamento_ordem WHERE numero_ordem_compra = 161"),
              "2");
}

// The "Redespacho" tick is stored with the order, shows "Destino", and comes back from the list's
// next load; taking it off is stored as well.
TEST_F(DetalheOrdemTest, TheRedespachoTickIsStored)
{
    InsereOrdem(175, "NULL", 0, 0, Previsao, 0);
    AbreLista();
    // The second round builds on the first: the tick is set and stored, then the reopened order
    // has to show it before it is taken off again. Swapping the two values would break the check
    // made before the click.
    for (const char *marca : {"1", "0"}) {
        SCOPED_TRACE(marca);
        VaiPara(175);
        // Abre would cancel the change, so the callback is announced directly. After GravaOrdem
        // there is nothing pending, and Close is expected to ask nothing.
        dialogs->ExpectModal<Detalhe>([&](Detalhe &f) {
            EXPECT_NE(Texto(f.MainTable, "REDESPACHO"), marca);
            f.chkRedespacho->click();
            EXPECT_EQ(Texto(f.MainTable, "REDESPACHO"), marca);
            EXPECT_EQ(f.lblDestino->isVisibleTo(&f), QString(marca) == "1");
            f.GravaOrdem();
            f.Close();
        });
        lista->Detalhe->AlteraRegistro(lista->MainTable);
        EXPECT_EQ(Admin("SELECT redespacho FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 175"), marca);
        // Searching again loads the list from the database, so the value checked below comes from
        // the stored row and not from what the editor left in memory. The list has to be moved
        // back to the order after that.
        lista->btnLocaliza->click();
        VaiPara(175);
        EXPECT_EQ(Texto(lista->MainTable, "REDESPACHO"), marca);
    }
}

// Another session changed the instalment, regenerated the instalments or closed the order after
// they were read: the changed instalment is refused, nothing is written, the typed value stays;
// once the instalments are read again the change goes through.
TEST_F(DetalheOrdemTest, AChangedInstalmentIsRefusedAfterAnotherSessionsChange)
{
    // The three changes differ in what is left to compare with: 166 has a new value under the same
    // key, 167 has lost its key to 1167, and in 168 the instalment is untouched but the order is
    // closed. `gravado` is the value expected under the original key, empty for 167 because that
    // row is gone.
    const struct {
        int numero;
        const char *outra;
        QString erro;
        const char *gravado;
    } casos[] = {
        {166, "UPDATE orbeq_mat.pagamento_ordem SET valor_parcela = 90 WHERE id_pagamento_ordem = 166",
         "ATENÇÃO! As Parcelas desta Ordem de Compra foram alteradas por outro usuário! Por favor, saia e "
         "entre novamente nesta Ordem de Compra para Atualizar sua tela!",
         "90.00"},
        {167,
         "DELETE FROM orbeq_mat.pagamento_ordem WHERE id_pagamento_ordem = 167; "
         "INSERT INTO orbeq_mat.pagamento_ordem (id_pagamento_ordem, ano_ordem_compra, numero_ordem_compra, "
         "codigo_forma_pagamento, valor_parcela) VALUES (1167, extract(year FROM current_date), 167, 1, 100)",
         "ATENÇÃO! As Parcelas desta Ordem de Compra foram alteradas por outro usuário! Por favor, saia e "
         "entre novamente nesta Ordem de Compra para Atualizar sua tela!",
         ""},
        {168, "UPDATE orbeq_mat.ordem_compra SET workflow = 1 WHERE numero_ordem_compra = 168",
         "ATENÇÃO! Esta Ordem de Compra já foi fechada por outro usuário! Por favor, saia e entre "
         "novamente nesta Ordem de Compra para Atualizar sua tela!",
         "100.00"},
    };
    for (const auto &caso : casos) {
        InsereOrdem(caso.numero, "NULL", 0, 0, Previsao, 100);
        Admin("INSERT INTO orbeq_mat.pagamento_ordem (id_pagamento_ordem, ano_ordem_compra, numero_ordem_compra, "
              "codigo_forma_pagamento, valor_parcela) VALUES (" + std::to_string(caso.numero) +
              ", extract(year FROM current_date), " + std::to_string(caso.numero) + ", 1, 100) RETURNING 1");
    }
    AbreLista();
    // The second SELECT supplies an empty string when the instalment no longer exists, so a
    // deleted row can be compared like a value.
    const auto valor = [](int id) {
        return Admin("SELECT coalesce(CAST(valor_parcela AS text), '') FROM orbeq_mat.pagamento_ordem WHERE "
                     "id_pagamento_ordem = " + std::to_string(id) + " UNION ALL SELECT '' LIMIT 1");
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.numero);
        Abre(caso.numero, [&](Detalhe &f) {
            // This has to run inside the callback: the editor has read its instalments by now, and
            // the change must come after that read to count as another session's.
            vex::test::SuiteDatabase::Get().Admin().Exec(caso.outra);
            f.btnAlteraParcela->click();
            f.Q_CondicaoPagamento->FieldByName("VALOR_PARCELA")->SetValue(Variant(Decimal::Parse("80.50")));
            dialogs->Expect(Message::Error, caso.erro);
            // Posting the instalment row is itself the save, so the conflict shows up here and not
            // when the order is saved or the form is closed.
            EXPECT_THROW(f.Q_CondicaoPagamento->Post(), EAbort);
            EXPECT_EQ(valor(caso.numero), caso.gravado);
            // The refused row keeps the typed 80.50 and the grid stays writable, so the user still
            // sees the entry that was not accepted.
            EXPECT_EQ(f.Q_CondicaoPagamento->FieldByName("VALOR_PARCELA")->Value().AsDecimal(), Decimal::Parse("80.50"));
            EXPECT_FALSE(f.gridParcelas->ReadOnly());
        });
        // Checked a second time after leaving, because closing the form must not write the refused
        // value either.
        EXPECT_EQ(valor(caso.numero), caso.gravado);
    }
    // Read again, the change is taken.
    Abre(166, [&](Detalhe &f) {
        f.btnAlteraParcela->click();
        f.Q_CondicaoPagamento->FieldByName("VALOR_PARCELA")->SetValue(Variant(Decimal::Parse("80.50")));
        f.Q_CondicaoPagamento->Post();
        EXPECT_TRUE(f.gridParcelas->ReadOnly());
    });
    EXPECT_EQ(valor(166), "80.50");
}

// A changed instalment is in the database as soon as it is posted; the grid is read-only again.
TEST_F(DetalheOrdemTest, AChangedInstalmentIsWrittenAtOnce)
{
    InsereOrdem(165, "NULL", 0, 0, Previsao, 100);
    Admin("INSERT INTO orbeq_mat.pagamento_ordem (id_pagamento_ordem, ano_ordem_compra, "
          "numero_ordem_compra, codigo_forma_pagamento, valor_parcela) VALUES (5, "
          "extract(year FROM current_date), 165, 1, 100) RETURNING 1");
    AbreLista();
    Abre(165, [](Detalhe &f) {
        f.btnAlteraParcela->click();
        EXPECT_FALSE(f.gridParcelas->ReadOnly());
        f.Q_CondicaoPagamento->FieldByName("VALOR_PARCELA")->SetValue(Variant(Decimal::Parse("80.50")));
        f.Q_CondicaoPagamento->Post();
        // Read while the form is still open, which shows that the post wrote the value without the
        // order being saved.
        EXPECT_EQ(Admin("SELECT valor_parcela FROM orbeq_mat.pagamento_ordem WHERE id_pagamento_ordem = 5"),
                  "80.50");
        EXPECT_TRUE(f.gridParcelas->ReadOnly());
    });
    // Abre has cancelled the header in the meantime, and that does not take the instalment back.
    EXPECT_EQ(Admin("SELECT valor_parcela FROM orbeq_mat.pagamento_ordem WHERE id_pagamento_ordem = 5"),
              "80.50");
}

TEST_F(DetalheOrdemTest, ChecksBeforeSavingShowEveryFailure)
{
    InsereOrdem(171, "NULL", 0, 0, Previsao, 100);
    // One cent less than the order's total of 100, so the comparison of the two sums has to be
    // exact.
    Admin("INSERT INTO orbeq_mat.pagamento_ordem (id_pagamento_ordem, ano_ordem_compra, "
          "numero_ordem_compra, codigo_forma_pagamento, valor_parcela) VALUES (3, "
          "extract(year FROM current_date), 171, 1, 99.99) RETURNING 1");
    AbreLista();
    VaiPara(171);
    dialogs->ExpectModal<Detalhe>([this](Detalhe &f) {
        f.MainTable->Edit();
        // Nine characters, which the check for a justification refuses; the ten of "COMPRA JA!"
        // further down are accepted. The check applies because category JUST, looked up by the
        // exit two lines below, has the id 3.
        f.MainTable->FieldByName("OBSERVACAO")->SetValue(Variant(QStringLiteral("COMPRA JA")));
        f.MainTable->FieldByName("CODIGO_CATEGORIA")->SetValue(Variant(QStringLiteral("JUST")));
        f.edtCategoriaExit();
        // Both messages come from a single click: the difference in the totals does not stop the
        // check of the justification from running as well.
        dialogs->Expect(Message::Error,
                        "ATENÇÃO! O Valor Total das Parcelas das Condições Comerciais(R$ 99,99) "
                        "está divergente do Valor Total da Compra(R$ 100,00). Por favor verifique.");
        dialogs->Expect(Message::Warning,
                        "ATENÇÃO! A Categoria da Compra solicita que seja informado uma "
                        "justificativa com mais de 10 caracteres. Por favor verifique.");
        f.B_Grava->click();
        EXPECT_TRUE(f.isVisible());
        dialogs->Verify();
        // The header was stored by the divergence check.
        EXPECT_EQ(Admin("SELECT id_categoria_compra_direta FROM orbeq_mat.ordem_compra WHERE "
                        "numero_ordem_compra = 171"),
                  "3");
        // The instalment is corrected behind the editor's back and its grid is not read again by
        // the test. The next save can pass only if the check takes the sum from the database and
        // not from the rows loaded at the start.
        Admin("UPDATE orbeq_mat.pagamento_ordem SET valor_parcela = 100 WHERE id_pagamento_ordem = 3 "
              "RETURNING 1");
        // The first attempt stored the header, which ended the edit, so the dataset has to be put
        // into edit again before the text is changed.
        f.MainTable->Edit();
        f.MainTable->FieldByName("OBSERVACAO")->SetValue(Variant(QStringLiteral("COMPRA JA!")));
        f.B_Grava->click();
    });
    lista->Detalhe->AlteraRegistro(lista->MainTable);
    EXPECT_EQ(Admin("SELECT observacao FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 171"),
              "COMPRA JA!");
}

TEST_F(DetalheOrdemTest, TheCloseQuestionsThreeAnswers)
{
    InsereOrdem(181, "NULL", 0, 0, Previsao, 0);
    AbreLista();
    const QString pergunta = "Dados alterados. Deseja gravar o registro?";
    VaiPara(181);
    dialogs->ExpectModal<Detalhe>([&](Detalhe &f) {
        // Untouched: nothing is asked.
        f.MainTable->Edit();
        f.MainTable->FieldByName("FRETE")->SetValue(Variant(5));
        // Cancel keeps the form open with the change still pending, which is why the second Close
        // asks the same question again. No then closes the form without writing.
        dialogs->Expect(Message::Confirmation, pergunta).Answer(mrCancel);
        f.Close();
        EXPECT_TRUE(f.isVisible());
        dialogs->Expect(Message::Confirmation, pergunta).Answer(mrNo);
        f.Close();
    });
    lista->Detalhe->AlteraRegistro(lista->MainTable);
    EXPECT_EQ(Admin("SELECT frete FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 181"), "0.00");
    // The list still stands on 181, so the order can be opened again without moving. Typing the
    // same freight once more and answering Yes shows that the answer alone decides whether it is
    // stored.
    dialogs->ExpectModal<Detalhe>([&](Detalhe &f) {
        f.MainTable->Edit();
        f.MainTable->FieldByName("FRETE")->SetValue(Variant(5));
        dialogs->Expect(Message::Confirmation, pergunta).Answer(mrYes);
        f.Close();
    });
    lista->Detalhe->AlteraRegistro(lista->MainTable);
    EXPECT_EQ(Admin("SELECT frete FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 181"), "5.00");
}

TEST_F(DetalheOrdemTest, AChangeByAnotherSessionOrAClosingMeanwhileIsRefused)
{
    InsereOrdem(191, "NULL", 0, 0, Previsao, 0);
    InsereOrdem(192, "NULL", 0, 0, Previsao, 0);
    AbreLista();
    // The two refusals have different causes and messages: 191 had the column typed here changed
    // meanwhile, while 192 was closed, which refuses the save whatever columns were touched.
    const struct {
        int numero;
        const char *outra;
        QString erro;
    } casos[] = {
        {191, "UPDATE orbeq_mat.ordem_compra SET frete = 9 WHERE numero_ordem_compra = 191",
         "ATENÇÃO! Esta Ordem de Compra foi alterada por outro usuário! Por favor, saia e entre "
         "novamente nesta Ordem de Compra para Atualizar sua tela!"},
        {192, "UPDATE orbeq_mat.ordem_compra SET workflow = 1 WHERE numero_ordem_compra = 192",
         "ATENÇÃO! Esta Ordem de Compra já foi fechada por outro usuário! Por favor, saia e entre "
         "novamente nesta Ordem de Compra para Atualizar sua tela!"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.numero);
        Abre(caso.numero, [&](Detalhe &f) {
            vex::test::SuiteDatabase::Get().Admin().Exec(caso.outra);
            f.MainTable->Edit();
            f.MainTable->FieldByName("FRETE")->SetValue(Variant(4));
            dialogs->Expect(Message::Error, caso.erro);
            EXPECT_THROW(f.GravaOrdem(), EAbort);
            // The typed freight stays in the field after the refusal, so nothing the user entered
            // is lost by the message.
            EXPECT_EQ(Texto(f.MainTable, "FRETE"), "4");
        });
        // Comparing for inequality serves both cases: 191 holds the other session's 9.00 and 192
        // its old freight, and in neither may the 4 typed here appear.
        EXPECT_NE(Admin("SELECT frete FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = " +
                        std::to_string(caso.numero)),
                  "4.00");
    }
}

TEST_F(DetalheOrdemTest, ANewOrderSavedThroughTheEditor)
{
    AbreLista();
    dialogs->ExpectModal<Detalhe>([](Detalhe &f) {
        // The currency is already looked up, not just its code set, before the user types anything
        // into the new order.
        EXPECT_EQ(Texto(f.MainTable, "DESCRICAO_MOEDA_CIFRA"), "(R$) REAL");
        f.MainTable->FieldByName("CODIGO_FORNECEDOR")->SetValue(Variant(10));
        f.MainTable->FieldByName("PREVISAO_ENTREGA")->SetValue(Variant(DataServidor().DatePart() + 2));
        f.B_Grava->click();
    });
    lista->btnNovo->click();
    // The delivery term is filled in by the save although nobody typed it: a forecast two days
    // ahead is stored with the term 1. The last figure marks the order as a direct one.
    EXPECT_EQ(Admin("SELECT numero_ordem_compra || ':' || codigo_fornecedor || ':' || prazo_entrega "
                    "|| ':' || direta FROM orbeq_mat.ordem_compra"),
              "501:10:1:1");
    // Errors raised inside a button click do not reach the test as exceptions; their messages end
    // up in this list, so it has to be looked at to know that the click went through.
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The sequence may hand a new order a number that orders numbered otherwise already hold: the new
// order takes the first free one, shows none of another order's items, total or instalments, and
// is stored under it with a total of 0 and instalments of its own; the other orders stay as they
// were.
TEST_F(DetalheOrdemTest, ANewOrderTakesAFreeNumberAndNeverAnothersRows)
{
    // The amount of 1960 and the matching instalment below make 601 easy to recognise: if the new
    // order were read under that number, its items, total or instalment would show up at once.
    InsereOrdem(601, "NULL", 0, 0, Previsao, 1960);
    InsereOrdem(602, "NULL", 0, 0, Previsao, 0);
    Admin("INSERT INTO orbeq_mat.pagamento_ordem (id_pagamento_ordem, ano_ordem_compra, "
          "numero_ordem_compra, "
          "codigo_forma_pagamento, valor_parcela) VALUES (601, extract(year FROM current_date), "
          "601, 1, 1960) "
          "RETURNING 1");
    // The next value the sequence hands out is 601. That number and 602 are taken, so the editor
    // has to go on to 603.
    Admin("SELECT setval('orbeq_mat.sq_numero_ordem_compra', 600)");
    // Packs an order into one comparable string of number, total, item count, instalment count and
    // instalment sum; "603=0.00/0/3:0.00" is an order with total 0, no items and three instalments
    // of 0. The argument is SQL for the WHERE clause.
    const auto ordens = [](const char *condicao) {
        return Admin(
            std::string(
                "SELECT string_agg(o.numero_ordem_compra || '=' || coalesce(CAST(o.valor_total AS "
                "text), 'nulo') || '/' || (SELECT count(*) FROM orbeq_mat.item_compra i WHERE "
                "i.numero_ordem_compra = o.numero_ordem_compra) || '/' || (SELECT count(*) || "
                "':' || coalesce(sum(p.valor_parcela), 0) FROM orbeq_mat.pagamento_ordem p WHERE "
                "p.numero_ordem_compra = o.numero_ordem_compra), ',' ORDER BY "
                "o.numero_ordem_compra) "
                "FROM orbeq_mat.ordem_compra o WHERE ") +
            condicao);
    };
    // Taken before the editor opens and compared as a whole at the end, so a change to the total,
    // items or instalments of either order would be noticed.
    const std::string outras = ordens("o.numero_ordem_compra IN (601, 602)");
    AbreLista();
    dialogs->ExpectModal<Detalhe>([&](Detalhe &f) {
        EXPECT_EQ(Texto(f.MainTable, "NUMERO_ORDEM_COMPRA"), "603");
        EXPECT_EQ(Texto(f.MainTable, "SEQUENCIAL_ORDEM_COMPRA"), "603");
        EXPECT_EQ(Texto(f.MainTable, "NUMERO_ORDEM"),
                  QStringLiteral("%1/603").arg(QDate::currentDate().year()));
        EXPECT_EQ(f.Q_ItemCompra->RecordCount(), 0);
        EXPECT_EQ(f.Q_CondicaoPagamento->RecordCount(), 0);
        EXPECT_EQ(f.MainTable->FieldByName("VALOR_TOTAL")->AsDecimal(), Decimal(0));
        f.MainTable->FieldByName("CODIGO_FORNECEDOR")->SetValue(Variant(10));
        f.edtFornecedorExit();
        f.MainTable->FieldByName("PREVISAO_ENTREGA")
            ->SetValue(Variant(DataServidor().DatePart() + 5));
        const int linha =
            f.Q_ListaCondicaoPagamento->FindRow("ID_CONDICAO_PAGAMENTO_COMPRA", {Variant(1)});
        ASSERT_GE(linha, 0);
        // Entering the box makes it remember the order's present condition, which the close-up
        // handler compares with the new choice. Without this call the handler would compare with
        // whatever was remembered before.
        f.cmbPrazoPagamentoEnter();
        dialogs
            ->Expect(Message::Confirmation,
                     "Esta mudança irá regerar as parcelas! Deseja prosseguir?")
            .Answer(mrYes);
        f.cmbPrazoPagamento->setCurrentIndex(linha);
        f.cmbPrazoPagamentoCloseUp(linha);
        // Three instalments are generated even though the total is 0; they are rows of 0.00
        // belonging to the new order.
        EXPECT_EQ(f.Q_CondicaoPagamento->RecordCount(), 3);
        EXPECT_EQ(f.Q_ItemCompra->RecordCount(), 0);
        // No question is announced for this click, because generating the instalments has already
        // stored the order under 603.
        f.B_Sair->click();
    });
    lista->btnNovo->click();
    EXPECT_EQ(ordens("o.numero_ordem_compra = 603"), "603=0.00/0/3:0.00");
    EXPECT_EQ(ordens("o.numero_ordem_compra IN (601, 602)"), outras);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Leaving a new order asks to save it only when the user typed something into it: the defaults
// it was given are no change. Left untouched, nothing is stored and the list is as before.
TEST_F(DetalheOrdemTest, LeavingANewOrderAsksOnlyWhenSomethingWasTyped)
{
    InsereOrdem(621, "NULL", 0, 0, Previsao, 0);
    // A null `campo` stands for touching nothing. The last case sets a null value instead:
    // emptying a field that had a default counts as typing, just as filling an empty one does.
    const struct {
        const char *rotulo;
        const char *campo;
        Variant valor;
    } casos[] = {
        {"nothing typed", nullptr, Variant()},
        {"a supplier typed", "CODIGO_FORNECEDOR", Variant(10)},
        {"an observation typed", "OBSERVACAO", Variant(QStringLiteral("NOVA"))},
        {"the default place cleared", "SEQUENCIAL_LOCAL_ENTREGA", Variant()},
    };
    AbreLista();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        dialogs->ExpectModal<Detalhe>([&](Detalhe &f) {
            if (caso.campo) {
                f.MainTable->FieldByName(caso.campo)->SetValue(caso.valor);
                dialogs->Expect(Message::Confirmation, "Dados alterados. Deseja gravar o registro?")
                    .Answer(mrNo);
            }
            f.B_Sair->click();
            // A modal result other than mrNone means the form has really been left, and not kept
            // open by an unanswered question.
            EXPECT_NE(f.ModalResult(), mrNone);
        });
        lista->btnNovo->click();
        dialogs->Verify();
        EXPECT_EQ(Admin("SELECT string_agg(CAST(numero_ordem_compra AS text), ',') FROM "
                        "orbeq_mat.ordem_compra"),
                  "621");
        // The row of the abandoned order has to leave the list's dataset as well. If it stayed as
        // a pending insert, a later save from the list could still store it.
        EXPECT_EQ(lista->MainTable->RecordCount(), 1);
        EXPECT_FALSE(lista->MainTable->UpdatesPending());
    }
}

// Another session saved columns of the order after this editor read it. Saving a change of other
// columns keeps them as that session left them; a save that would write one of them back (the
// same column, or the delivery term the post computes from this screen's forecast) is refused,
// writes nothing, and keeps what was typed.
TEST_F(DetalheOrdemTest, AColumnAnotherSessionSavedIsNeverRevertedBySaving)
{
    const QString alterada =
        "ATENÇÃO! Esta Ordem de Compra foi alterada por outro usuário! Por favor, saia e "
        "entre novamente nesta Ordem de Compra para Atualizar sua tela!";
    // `gravada` reads, for "9.00/AQUI/5/4/-/1", as the other session's freight, this editor's
    // observation, a forecast five days ahead, the term 4 computed by this save, no carrier and
    // place 1. In the fourth case only an observation is typed, but saving would also write the
    // term 4 over the other session's 10, so it is refused. In the last case the term stays "-",
    // which shows that the refused save wrote nothing at all.
    const struct {
        const char *rotulo;
        const char *outra; // the other session's save
        const char *campo; // this editor's change
        Variant valor;
        bool recusada;
        const char *gravada; // freight/observation/forecast in days/term/carrier/place afterwards
    } casos[] = {
        {"freight there, observation here", "frete = 9", "OBSERVACAO",
         Variant(QStringLiteral("AQUI")), false, "9.00/AQUI/5/4/-/1"},
        {"observation there, freight here", "observacao = 'LA'", "FRETE", Variant(4), false,
         "4.00/LA/5/4/-/1"},
        {"carrier there, place here", "sequencial_transportadora = 1", "SEQUENCIAL_LOCAL_ENTREGA",
         Variant(2), false, "0.00/-/5/4/1/2"},
        {"forecast and term there, observation here",
         "previsao_entrega = trunc(sysdate()) + 10, prazo_entrega = 10", "OBSERVACAO",
         Variant(QStringLiteral("AQUI")), true, "0.00/-/10/10/-/1"},
        {"freight there and here", "frete = 9", "FRETE", Variant(4), true, "9.00/-/5/-/-/1"},
    };
    // The orders 631 to 635 are matched to the cases only by counting up, so the number is set
    // back to 630 before the second loop, and both loops have to go through the table in the same
    // order.
    int numero = 630;
    for (size_t i = 0; i < std::size(casos); ++i) {
        InsereOrdem(++numero, "NULL", 0, 0, Previsao, 0);
        // A stored place gives the third case something to change from 1 to 2, and shows in the
        // others that an untouched column survives the save.
        Admin("UPDATE orbeq_mat.ordem_compra SET sequencial_local_entrega = 1 WHERE "
              "numero_ordem_compra = " +
              std::to_string(numero) + " RETURNING 1");
    }
    AbreLista();
    numero = 630;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        const std::string n = std::to_string(++numero);
        Abre(numero, [&](Detalhe &f) {
            Admin(std::string("UPDATE orbeq_mat.ordem_compra SET ") + caso.outra +
                  " WHERE numero_ordem_compra = " + n + " RETURNING 1");
            // Unlike `outra`, which is an SQL fragment for the other session's UPDATE, this value
            // is typed into the dataset the editor loaded before that UPDATE ran.
            f.MainTable->FieldByName(caso.campo)->SetValue(caso.valor);
            if (caso.recusada) {
                dialogs->Expect(Message::Error, alterada);
                EXPECT_THROW(f.GravaOrdem(), EAbort);
                EXPECT_EQ(f.MainTable->FieldByName(caso.campo)->Value().AsString(),
                          caso.valor.AsString());
                EXPECT_EQ(f.MainTable->State(), dsEdit);
            } else {
                f.GravaOrdem();
            }
        });
        // The forecast is read as days from today, so the expected strings do not depend on the
        // date of the run.
        EXPECT_EQ(
            Admin("SELECT coalesce(CAST(frete AS text), '-') || '/' || coalesce(observacao, '-') "
                  "|| '/' || "
                  "(CAST(previsao_entrega AS pg_catalog.date) - current_date) || '/' || "
                  "coalesce(CAST(prazo_entrega AS text), '-') "
                  "|| '/' || coalesce(CAST(sequencial_transportadora AS text), '-') || '/' || "
                  "coalesce(CAST(sequencial_local_entrega AS text), '-') FROM "
                  "orbeq_mat.ordem_compra WHERE "
                  "numero_ordem_compra = " +
                  n),
            caso.gravada);
    }
}

// Save-and-new checks the order first; a valid one is saved, and the next order starts with the
// list's defaults as a freshly shown editor.
TEST_F(DetalheOrdemTest, SaveAndNewChecksSavesAndShowsTheNextOrder)
{
    AbreLista();
    dialogs->ExpectModal<Detalhe>([&](Detalhe &f) {
        f.MainTable->FieldByName("CODIGO_FORNECEDOR")->SetValue(Variant(10));
        // The forecast is still missing, so the first click must stop at the check. The lines
        // after it make sure the order being typed is still there, unsaved, and was not replaced
        // by an empty one.
        dialogs->Expect(Message::Error, "ATENÇÃO! É obrigatório informar o Prazo Entrega. Por favor verifique");
        f.B_Novo->click();
        dialogs->Verify();
        EXPECT_EQ(f.MainTable->State(), dsInsert);
        EXPECT_EQ(Texto(f.MainTable, "CODIGO_FORNECEDOR"), "10");
        EXPECT_EQ(Admin("SELECT count(*) FROM orbeq_mat.ordem_compra"), "0");

        f.MainTable->FieldByName("PREVISAO_ENTREGA")->SetValue(Variant(DataServidor().DatePart() + 2));
        // Leaving the items tab first gives the later check its meaning: finding that tab in front
        // again shows that the form was set up afresh for the next order.
        f.PageControl1->setCurrentWidget(f.tsEntrega);
        f.B_Novo->click();
        EXPECT_EQ(Admin("SELECT numero_ordem_compra || ':' || codigo_fornecedor FROM orbeq_mat.ordem_compra"),
                  "501:10");
        EXPECT_EQ(f.MainTable->State(), dsInsert);
        EXPECT_EQ(Texto(f.MainTable, "NUMERO_ORDEM_COMPRA"), "502");
        EXPECT_EQ(Texto(f.MainTable, "CODIGO_FORNECEDOR"), "");
        // Shown afresh: the items tab, the mode of a pending order.
        EXPECT_EQ(f.PageControl1->currentWidget(), f.tsItens);
        EXPECT_EQ(f.B_FecharReabrir->text(), "&Fechar");
        EXPECT_TRUE(f.permiteAlteracao);
        // The second order, 502, has been started but is not wanted. Cancelling it lets the form
        // close without a question, and the count of 1 at the end shows that it was not stored.
        f.MainTable->Cancel();
        f.Close();
    });
    lista->btnNovo->click();
    EXPECT_EQ(Admin("SELECT count(*) FROM orbeq_mat.ordem_compra"), "1");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Another session takes the number between the check and the insert: the order is saved under
// the next free number, nothing is lost.
TEST_F(DetalheOrdemTest, ANumberTakenAtTheLastMomentGivesTheNextOne)
{
    auto &admin = vex::test::SuiteDatabase::Get().Admin();
    // The trigger plays the other session: just before 501 is inserted it stores a rival 501, so
    // the editor's insert meets a duplicate key. The depth test keeps the rival's own insert from
    // setting it off again. The sequence limits it to one time, because a sequence value is not
    // given back when the failed insert is rolled back; recreating it starts the count at 1. The
    // editor's user needs the grant since the function runs with that user's rights.
    admin.Exec(R"(
DROP SEQUENCE IF EXISTS public.toma_numero_uma_vez;
CREATE SEQUENCE public.toma_numero_uma_vez;
GRANT USAGE ON SEQUENCE public.toma_numero_uma_vez TO orbeq_user;
CREATE OR REPLACE FUNCTION public.toma_numero() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    -- Once: what the other session wrote would stay, what this one writes is rolled back.
    IF pg_trigger_depth() = 1 AND NEW.numero_ordem_compra = 501
       AND nextval('public.toma_numero_uma_vez') = 1 THEN
        INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra,
            sequencial_ordem_compra, codigo_empresa, codigo_fornecedor, direta)
        VALUES (NEW.ano_ordem_compra, 501, 501, 1, 20, 1);
    END IF;
    RETURN NEW;
END $$;
CREATE TRIGGER toma_numero BEFORE INSERT ON orbeq_mat.ordem_compra
    FOR EACH ROW EXECUTE FUNCTION public.toma_numero();
)");
    AbreLista();
    dialogs->ExpectModal<Detalhe>([](Detalhe &f) {
        f.MainTable->FieldByName("CODIGO_FORNECEDOR")->SetValue(Variant(10));
        f.MainTable->FieldByName("PREVISAO_ENTREGA")->SetValue(Variant(DataServidor().DatePart() + 2));
        f.B_Grava->click();
    });
    lista->btnNovo->click();
    admin.Exec("DROP TRIGGER toma_numero ON orbeq_mat.ordem_compra");
    // The rival row was written within the failed insert and vanished with it, so one order
    // remains. Its number and its sequencial have both moved on to 502 together.
    EXPECT_EQ(Admin("SELECT string_agg(numero_ordem_compra || ':' || sequencial_ordem_compra || ':' || "
                    "codigo_fornecedor, ',' ORDER BY numero_ordem_compra) FROM orbeq_mat.ordem_compra"),
              "502:502:10");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The instalments follow the condition's item keys, not the order the rows were stored in: the
// rounded share goes to the first key, what is left to the last.
TEST_F(DetalheOrdemTest, InstalmentsFollowTheConditionItemKeys)
{
    Admin("INSERT INTO orbeq_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao, desconto) "
          "VALUES (5, 'METADE E METADE', 0) ON CONFLICT DO NOTHING RETURNING 1");
    // The higher key is stored first.
    Admin("DELETE FROM orbeq_mat.condicao_pagamento_compra_item WHERE id_condicao_pagamento_compra = 5;"
          "INSERT INTO orbeq_mat.condicao_pagamento_compra_item (id_condicao_pagamento_compra_i, "
          "id_condicao_pagamento_compra, codigo_forma_pagamento, percentual_pagamento, gerar_adiantamento) "
          "VALUES (52, 5, 3, 50, 0), (51, 5, 1, 50, 0) RETURNING 1");
    // The destructor runs however the test ends, also when an assertion returns early, so the
    // extra condition does not stay behind for other tests.
    struct Remove {
        ~Remove()
        {
            vex::test::SuiteDatabase::Get().Admin().Exec(
                "DELETE FROM orbeq_mat.condicao_pagamento_compra WHERE id_condicao_pagamento_compra = 5");
        }
    } remove;
    InsereOrdem(135, "NULL", 0, 0, Previsao, 100.01);
    Admin("UPDATE orbeq_mat.ordem_compra SET id_condicao_pagamento_compra = 5 WHERE numero_ordem_compra = 135 "
          "RETURNING 1");
    AbreLista();
    Abre(135, [](Detalhe &f) { f.geraParcelas(); });
    // 50 % of 100.01 is 50.005: the cash instalment (key 51) takes 50.01, the 30 days one the rest.
    EXPECT_EQ(Parcelas(135), "50.01@" + Dia("trunc(sysdate()) + 5") + ";50.00@" + Dia("trunc(sysdate()) + 35"));
}

// The due date leaves Saturdays, Sundays and the company's (or every company's) holidays.
TEST_F(DetalheOrdemTest, DueDatesSkipWeekendsAndHolidays)
{
    Admin("INSERT INTO orbeq_fin.feriado VALUES (1, to_date('13/03/2026', 'DD/MM/YYYY')), "
          "(0, to_date('17/03/2026', 'DD/MM/YYYY')), (2, to_date('19/03/2026', 'DD/MM/YYYY')) RETURNING 1");
    // The dates are fixed so that the weekdays are known. The rule repeats until a working day is
    // found: from Friday the 13th, a holiday, it passes Saturday the 14th and Sunday the 15th and
    // stops on Monday the 16th. Dia asks for company 1, so the holiday of company 2 on the 19th
    // has no effect.
    const struct {
        const char *dia, *vencimento;
    } casos[] = {
        {"07/03/2026", "09/03/2026"}, // Saturday
        {"08/03/2026", "09/03/2026"}, // Sunday
        {"11/03/2026", "11/03/2026"}, // Wednesday
        {"13/03/2026", "16/03/2026"}, // the company's holiday on a Friday, then the weekend
        {"17/03/2026", "18/03/2026"}, // every company's holiday
        {"19/03/2026", "19/03/2026"}, // another company's holiday
    };
    for (const auto &caso : casos)
        EXPECT_EQ(Dia(std::string("to_date('") + caso.dia + "', 'DD/MM/YYYY')"), caso.vencimento) << caso.dia;
    // Without a date there is no due date: the function passes the null on instead of failing or
    // falling back to today.
    EXPECT_EQ(Admin("SELECT coalesce(CAST(pkg_financeiro.vencimento_prorrogado(1, NULL) AS text), 'nulo')"),
              "nulo");
}

// The instalment block is one unit, called on its own or inside a transaction the session holds
// (a savepoint then): failing at its second insert, it leaves the old instalments, the error is
// shown, the grid is read again, and an enclosing transaction goes on.
TEST_F(DetalheOrdemTest, TheInstalmentBlockIsOneUnit)
{
    auto &admin = vex::test::SuiteDatabase::Get().Admin();
    // As the order starts with one instalment, the first insert can succeed only after the old row
    // is deleted, and the second one is refused. The error thus hits the block half done, with
    // both a delete and an insert to undo.
    admin.Exec(R"(
CREATE OR REPLACE FUNCTION public.falha_segunda_parcela_ordem() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF (SELECT count(*) FROM orbeq_mat.pagamento_ordem
         WHERE numero_ordem_compra = NEW.numero_ordem_compra) >= 1 THEN
        RAISE EXCEPTION 'segunda parcela recusada';
    END IF;
    RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS falha_segunda_parcela_ordem ON orbeq_mat.pagamento_ordem;
CREATE TRIGGER falha_segunda_parcela_ordem BEFORE INSERT ON orbeq_mat.pagamento_ordem
    FOR EACH ROW EXECUTE FUNCTION public.falha_segunda_parcela_ordem();
)");
    struct Remove {
        ~Remove()
        {
            vex::test::SuiteDatabase::Get().Admin().Exec(
                "DROP TRIGGER IF EXISTS falha_segunda_parcela_ordem ON orbeq_mat.pagamento_ordem");
        }
    } remove;
    const struct {
        int numero;
        bool transacao;
    } casos[] = {{136, false}, {137, true}};
    for (const auto &caso : casos) {
        const std::string n = std::to_string(caso.numero);
        InsereOrdem(caso.numero, "NULL", 0, 0, Previsao, 100);
        Admin("INSERT INTO orbeq_mat.pagamento_ordem (id_pagamento_ordem, ano_ordem_compra, numero_ordem_compra, "
              "codigo_forma_pagamento, valor_parcela) VALUES (" + n + ", extract(year FROM current_date), " + n +
              ", 1, 100) RETURNING 1");
    }
    AbreLista();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.numero);
        const std::string n = std::to_string(caso.numero);
        erros.clear();
        Abre(caso.numero, [&](Detalhe &f) {
            // Read after the grid was: only a grid read again shows it.
            Admin("UPDATE orbeq_mat.pagamento_ordem SET valor_parcela = 77 WHERE id_pagamento_ordem = " + n +
                  " RETURNING 1");
            Database &banco = ConexaoXE();
            if (caso.transacao) {
                f.MainTable->Cancel();
                // In PostgreSQL a failed statement blocks the rest of its transaction until it is
                // rolled back to a savepoint. The observation updated here can be committed at the
                // end only if the instalment block set a savepoint and went back to it.
                banco.StartTransaction();
                banco.Exec(QStringLiteral("UPDATE ORBEQ_MAT.ORDEM_COMPRA SET OBSERVACAO = 'NA TRANSACAO' "
                                          "WHERE NUMERO_ORDEM_COMPRA = :1"),
                           {Variant(caso.numero)});
            }
            // This test goes through the button, unlike the one calling geraParcelas directly, so
            // the question is asked first and the database error is shown to the user instead of
            // being thrown at the test.
            dialogs->Expect(Message::Confirmation, "Deseja regerar as Parcelas?").Answer(mrYes);
            f.btnGeraParcelas->click();
            dialogs->Verify();
            // Counted, not just looked for, because undoing the block and reading the grid again
            // must not report the same error a second time.
            EXPECT_EQ(erros.join("|").count("segunda parcela recusada"), 1) << erros.join("|").toStdString();
            ASSERT_EQ(f.Q_CondicaoPagamento->RecordCount(), 1);
            EXPECT_EQ(Texto(f.Q_CondicaoPagamento, "VALOR_PARCELA"), "77");
            // The block has to leave the transaction as it found it: none open when it started its
            // own, and the caller's still open when there was one.
            EXPECT_EQ(banco.InTransaction(), caso.transacao);
            if (caso.transacao)
                banco.Commit();
        });
        EXPECT_EQ(Admin("SELECT string_agg(id_pagamento_ordem || ':' || valor_parcela, ',') FROM "
                        "orbeq_mat.pagamento_ordem WHERE numero_ordem_compra = " + n),
                  n + ":77.00");
        if (caso.transacao) {
            EXPECT_EQ(Admin("SELECT observacao FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = " + n),
                      "NA TRANSACAO");
        }
    }
}

// A header save the database refuses writes nothing: the form stays open in edit with what was
// typed, and once the cause is gone the same order is saved (a new one under its number).
TEST_F(DetalheOrdemTest, AFailingHeaderSaveWritesNothingAndKeepsTheEdit)
{
    auto &admin = vex::test::SuiteDatabase::Get().Admin();
    // The refusal depends on the text of the observation alone, so the trigger can stay in place
    // while the corrected text goes through on the second click.
    admin.Exec(R"(
CREATE OR REPLACE FUNCTION public.recusa_cabecalho() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.observacao = 'RECUSAR' THEN
        RAISE EXCEPTION 'cabecalho recusado';
    END IF;
    RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS recusa_cabecalho ON orbeq_mat.ordem_compra;
CREATE TRIGGER recusa_cabecalho BEFORE INSERT OR UPDATE ON orbeq_mat.ordem_compra
    FOR EACH ROW EXECUTE FUNCTION public.recusa_cabecalho();
)");
    struct Remove {
        ~Remove()
        {
            vex::test::SuiteDatabase::Get().Admin().Exec(
                "DROP TRIGGER IF EXISTS recusa_cabecalho ON orbeq_mat.ordem_compra");
        }
    } remove;
    InsereOrdem(201, "NULL", 0, 0, Previsao, 0);
    AbreLista();
    // A second column is changed along with the observation but not typed again after the refusal.
    // Finding it stored at the end shows that the retry saves the whole edit and not just the
    // field corrected last.
    const QDate faturamento = QDate::currentDate().addDays(3);
    const struct {
        const char *rotulo;
        bool nova;
    } casos[] = {{"changed order", false}, {"new order", true}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        erros.clear();
        // A picture of the whole table, so a new order that was inserted in part would be noticed
        // as well as a changed one. In the second round it already contains 201 as saved by the
        // first.
        const std::string antes = Admin("SELECT string_agg(numero_ordem_compra || ':' || coalesce(observacao, '-') "
                                        "|| ':' || coalesce(to_char(data_faturamento, 'DD/MM'), '-'), ',' ORDER BY "
                                        "numero_ordem_compra) FROM orbeq_mat.ordem_compra");
        dialogs->ExpectModal<Detalhe>([&](Detalhe &f) {
            if (caso.nova) {
                f.MainTable->FieldByName("CODIGO_FORNECEDOR")->SetValue(Variant(10));
                f.MainTable->FieldByName("PREVISAO_ENTREGA")->SetValue(Variant(DataServidor().DatePart() + 2));
            }
            f.MainTable->FieldByName("DATA_FATURAMENTO")->SetValue(Variant(DateTime::FromQDate(faturamento)));
            f.MainTable->FieldByName("OBSERVACAO")->SetValue(Variant(QStringLiteral("RECUSAR")));
            f.B_Grava->click();
            EXPECT_TRUE(erros.join("|").contains("cabecalho recusado")) << erros.join("|").toStdString();
            EXPECT_TRUE(f.isVisible());
            // This holds for the new order too: after the refused save its row is in edit, not in
            // insert, and the second click still has to insert it.
            EXPECT_EQ(f.MainTable->State(), dsEdit);
            EXPECT_EQ(Texto(f.MainTable, "OBSERVACAO"), "RECUSAR");
            EXPECT_EQ(f.MainTable->FieldByName("DATA_FATURAMENTO")->AsDateTime().ToQDate(), faturamento);
            EXPECT_EQ(Admin("SELECT string_agg(numero_ordem_compra || ':' || coalesce(observacao, '-') || ':' || "
                            "coalesce(to_char(data_faturamento, 'DD/MM'), '-'), ',' ORDER BY numero_ordem_compra) "
                            "FROM orbeq_mat.ordem_compra"),
                      antes);
            f.MainTable->FieldByName("OBSERVACAO")->SetValue(Variant(QStringLiteral("ACEITAR")));
            f.B_Grava->click();
        });
        if (caso.nova) {
            lista->btnNovo->click();
            // The new order is stored as 501, the number it was given at the start; the refused
            // attempt did not use up another one.
            EXPECT_EQ(Admin("SELECT observacao || ':' || to_char(data_faturamento, 'DD/MM') FROM "
                            "orbeq_mat.ordem_compra WHERE numero_ordem_compra = 501"),
                      "ACEITAR:" + faturamento.toString("dd/MM").toStdString());
        } else {
            VaiPara(201);
            lista->Detalhe->AlteraRegistro(lista->MainTable);
            EXPECT_EQ(Admin("SELECT observacao || ':' || to_char(data_faturamento, 'DD/MM') FROM "
                            "orbeq_mat.ordem_compra WHERE numero_ordem_compra = 201"),
                      "ACEITAR:" + faturamento.toString("dd/MM").toStdString());
        }
        // The one entry is the refusal of the first click, so the second click raised no error of
        // its own.
        EXPECT_EQ(erros.size(), 1) << erros.join("|").toStdString();
        EXPECT_FALSE(lista->MainTable->UpdatesPending());
    }
}

// The close question: Yes saves only an order that passes the checks (the form stays open
// otherwise, nothing written); No drops the change from the list's row as well.
TEST_F(DetalheOrdemTest, TheCloseQuestionsYesSavesOnlyAValidOrderAndNoDropsTheChange)
{
    InsereOrdem(182, "NULL", 0, 0, Previsao, 0);
    // Category id 3 is the one that demands a justification, which makes the five characters of
    // CURTA invalid.
    Admin("UPDATE orbeq_mat.ordem_compra SET id_categoria_compra_direta = 3 WHERE numero_ordem_compra = 182 "
          "RETURNING 1");
    AbreLista();
    const QString pergunta = "Dados alterados. Deseja gravar o registro?";
    VaiPara(182);
    dialogs->ExpectModal<Detalhe>([&](Detalhe &f) {
        f.MainTable->FieldByName("OBSERVACAO")->SetValue(Variant(QStringLiteral("CURTA")));
        // Yes leads into the same checks as the save button. The warning stops the save and the
        // closing, so the question can be asked again further down.
        dialogs->Expect(Message::Confirmation, pergunta).Answer(mrYes);
        dialogs->Expect(Message::Warning,
                        "ATENÇÃO! A Categoria da Compra solicita que seja informado uma "
                        "justificativa com mais de 10 caracteres. Por favor verifique.");
        f.Close();
        dialogs->Verify();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(Texto(f.MainTable, "OBSERVACAO"), "CURTA");
        EXPECT_EQ(Admin("SELECT coalesce(observacao, '-') FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 182"),
                  "-");
        dialogs->Expect(Message::Confirmation, pergunta).Answer(mrNo);
        f.Close();
    });
    lista->Detalhe->AlteraRegistro(lista->MainTable);
    // The editor was given the list's dataset, so after No the list has to show the old, empty
    // observation and hold no update that a later save could send.
    EXPECT_EQ(Texto(lista->MainTable, "OBSERVACAO"), "");
    EXPECT_FALSE(lista->MainTable->UpdatesPending());
    EXPECT_EQ(Admin("SELECT coalesce(observacao, '-') FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 182"),
              "-");
}

// Choosing another payment condition: No puts the remembered one back and writes nothing; Yes on
// an order without a forecast shows the forecast message, which goes no further, and the choice
// stays as made.
TEST_F(DetalheOrdemTest, TheConditionQuestionsNoAndAFailureAfterYes)
{
    InsereOrdem(155, "NULL", 0, 0, Previsao, 200);
    InsereOrdem(156, "NULL", 0, 0, "NULL", 200);
    // Both orders start with condition 1 and condition 2 is chosen. They differ in the answer and
    // in the forecast, which is null for 156, so Yes gets as far as the generating and fails
    // there.
    const struct {
        int numero;
        int resposta;
        QString erro;
        const char *condicao; // of the row afterwards
    } casos[] = {
        {155, mrNo, "", "1"},
        {156, mrYes,
         "ATENÇÃO! É necessário informar o Prazo de Entrega na aba Entrega antes de Gerar as Parcelas "
         "Pagamento. Por favor verifique.",
         "2"},
    };
    AbreLista();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.numero);
        Abre(caso.numero, [&](Detalhe &f) {
            const int antiga = f.cmbPrazoPagamento->currentIndex();
            const int linha = f.Q_ListaCondicaoPagamento->FindRow("ID_CONDICAO_PAGAMENTO_COMPRA", {Variant(2)});
            ASSERT_GE(linha, 0);
            // Without a real change of condition the handler would ask nothing, and the rest of
            // the case would prove nothing.
            ASSERT_NE(linha, antiga);
            f.cmbPrazoPagamentoEnter();
            dialogs->Expect(Message::Confirmation, "Esta mudança irá regerar as parcelas! Deseja prosseguir?")
                .Answer(caso.resposta);
            if (!caso.erro.isEmpty())
                dialogs->Expect(Message::Error, caso.erro);
            f.cmbPrazoPagamento->setCurrentIndex(linha);
            // The handler is called without expecting an exception: the failed generation after
            // Yes shows its message and ends there.
            f.cmbPrazoPagamentoCloseUp(linha);
            dialogs->Verify();
            EXPECT_EQ(Texto(f.MainTable, "ID_CONDICAO_PAGAMENTO_COMPRA"), caso.condicao);
            // After No the box has to return to its old entry along with the field, otherwise the
            // screen would show a condition the order does not have.
            EXPECT_EQ(f.cmbPrazoPagamento->currentIndex(), caso.resposta == mrNo ? antiga : linha);
        });
        EXPECT_EQ(Admin("SELECT count(*) FROM orbeq_mat.pagamento_ordem WHERE numero_ordem_compra = " +
                        std::to_string(caso.numero)),
                  "0");
        // For 156 the row in the editor holds 2 but the table still 1: the failed generation did
        // not store the choice, and Abre cancels it on leaving.
        EXPECT_EQ(Admin("SELECT id_condicao_pagamento_compra FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = " +
                        std::to_string(caso.numero)),
                  "1");
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Entering the condition box remembers the condition the order holds: after a choice that stopped
// at the forecast message, leaving the box and choosing the same condition again asks nothing.
TEST_F(DetalheOrdemTest, EnteringTheConditionBoxRemembersTheOrdersCondition)
{
    InsereOrdem(157, "NULL", 0, 0, "NULL", 200);
    AbreLista();
    Abre(157, [&](Detalhe &f) {
        const int linha = f.Q_ListaCondicaoPagamento->FindRow("ID_CONDICAO_PAGAMENTO_COMPRA", {Variant(2)});
        ASSERT_GE(linha, 0);
        // Sends real focus events to the box instead of calling the Enter handler, so the
        // connection between focus and handler is tested too.
        const auto foco = [&](QEvent::Type tipo) {
            QFocusEvent evento(tipo, Qt::TabFocusReason);
            QApplication::sendEvent(f.cmbPrazoPagamento, &evento);
        };
        foco(QEvent::FocusIn);
        dialogs->Expect(Message::Confirmation, "Esta mudança irá regerar as parcelas! Deseja prosseguir?")
            .Answer(mrYes);
        dialogs->Expect(Message::Error,
                        "ATENÇÃO! É necessário informar o Prazo de Entrega na aba Entrega antes de Gerar as "
                        "Parcelas Pagamento. Por favor verifique.");
        f.cmbPrazoPagamento->setCurrentIndex(linha);
        f.cmbPrazoPagamentoCloseUp(linha);
        dialogs->Verify();
        foco(QEvent::FocusOut);
        foco(QEvent::FocusIn);
        // Nothing is announced for this call. Coming back into the box made it remember condition
        // 2, so choosing 2 again is no change; had it kept the 1 from the first entry, the
        // question would come up again.
        f.cmbPrazoPagamentoCloseUp(linha);
        dialogs->Verify();
        EXPECT_EQ(Texto(f.MainTable, "ID_CONDICAO_PAGAMENTO_COMPRA"), "2");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Each header search (button or F3) lists its rows and the code chosen goes through the edit's
// exit; the category search never offers the process category (id 1). A read-only order opens
// no search.
TEST_F(DetalheOrdemTest, HeaderSearchesFillTheCodeAndRunTheExit)
{
    InsereOrdem(211, "NULL", 0, 0, Previsao, 0);
    InsereOrdem(212, "'S'", 0, 0, Previsao, 0);
    AbreLista();
    Abre(211, [&](Detalhe &f) {
        // The table is built inside the callback because it points to controls of the open form.
        // Category and place are opened with F3 and the others with their button, so both ways are
        // covered.
        const struct {
            const char *rotulo;
            DBEdit *edit;
            QToolButton *botao;
            bool f3;
            Variant escolha;
            const char *descricao;
            QString esperado;
        } casos[] = {
            {"supplier", f.edtFornecedor, f.btnFornecedor, false, Variant(20), "RAZAO_SOCIAL_FORNECEDOR",
             "PARAFUSOS NORTE"},
            {"category", f.edtCategoria, f.btnCategoria, true, Variant(QStringLiteral("JUST")),
             "ID_CATEGORIA_COMPRA_DIRETA", "3"},
            {"currency", f.edtMoeda, f.btnMoeda, false, Variant(2), "DESCRICAO_MOEDA_CIFRA", "(US$) DOLAR"},
            {"place", f.edtLocalEntrega, f.btnLocalEntrega, true, Variant(1), "LOCAL_ENTREGA", "ALMOXARIFADO"},
            {"carrier", f.edtTransportadora, f.btnTransportadora, false, Variant(1), "RAZAO_SOCIAL_TRANSPORTADORA",
             "TRANSPORTES RAPIDOS"},
        };
        for (const auto &caso : casos) {
            SCOPED_TRACE(caso.rotulo);
            QStringList codigos;
            dialogs->ExpectModal<TF_PesquisaGlobalXE>([&](TF_PesquisaGlobalXE &p) {
                // The whole result is read before a row is chosen, so that the codes on offer can
                // be checked afterwards. The first column is taken as the code in all five
                // searches.
                for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                    codigos << p.Query->FieldByNumber(0)->AsString();
                ASSERT_TRUE(p.Query->Locate(p.Query->FieldByNumber(0)->FieldName(), caso.escolha));
                p.B_OK->click();
            });
            if (caso.f3) {
                QKeyEvent tecla(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
                QCoreApplication::sendEvent(caso.edit, &tecla);
            } else {
                caso.botao->click();
            }
            dialogs->Verify();
            EXPECT_TRUE(codigos.contains(caso.escolha.AsString())) << codigos.join(",").toStdString();
            EXPECT_FALSE(codigos.contains("PROC"));
            EXPECT_EQ(caso.edit->GetField()->AsString(), caso.escolha.AsString());
            // The search hands over only the code. A filled description therefore means that the
            // edit's exit ran after it and looked the code up.
            EXPECT_EQ(Texto(f.MainTable, caso.descricao), caso.esperado);
        }
    });
    // A closed order: nothing is searched.
    Abre(212, [](Detalhe &f) {
        f.btnFornecedor->click();
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
        QCoreApplication::sendEvent(f.edtCategoria, &tecla);
        EXPECT_EQ(Texto(f.MainTable, "CODIGO_FORNECEDOR"), "10");
    });
}

} // namespace
