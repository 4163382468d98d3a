// The detail of a payment condition: the instalments must add up to exactly 100% before the
// condition can be left, each instalment is checked and written as it is posted, and the
// supplier must exist with an active entity.
#include "core/dialogs/tf_pesquisa_global5.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "tests/purchasing/comum/condicao_pagamento_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace vex::test {
namespace {

using namespace vex::platform;

const char *const MensagemSoma = "Soma do percentual das parcelas não atingiu 100%";
const char *const MensagemForma = "Atenção! Forma de Pagamento não cadatrada!";
const char *const MensagemAdiantamento = "Atenção! Não é permitido selecionar Gerar Adiantamento "
                                         "em Condição de Pagamento diferente de à vista";

struct CasoSoma {
    const char *rotulo;
    QStringList percentuais; // as typed, with the decimal comma
    bool fecha;
};

const CasoSoma CasosSoma[] = {
    {"30/30/40", {"30", "30", "40"}, true},
    {"30/30 falls short", {"30", "30"}, false},
    {"60/50 goes over", {"60", "50"}, false},
    {"33,33/33,33/33,34", {"33,33", "33,33", "33,34"}, true},
    {"0,1/0,2/99,7 (inexact in binary)", {"0,1", "0,2", "99,7"}, true},
    {"33,3333 three times", {"33,3333", "33,3333", "33,3333"}, false},
    {"a 0% instalment beside 100", {"0", "100"}, true},
};

// The form can be left only when the stored instalments add up to exactly 100; otherwise it says
// so, keeps the condition in edit and stays open.
TEST_F(CondicaoPagamentoTeste, LeavingNeedsInstalmentsAddingUpToExactly100)
{
    AbreLista();
    for (const CasoSoma &caso : CasosSoma) {
        SCOPED_TRACE(caso.rotulo);
        dialogs->ExpectModal<TF_CondicaoPagamentoCompraDetalhe>(
            [&](TF_CondicaoPagamentoCompraDetalhe &f) {
                f.MainTable->FieldByName("DESCRICAO")->SetAsString(caso.rotulo);
                for (const QString &percentual : caso.percentuais)
                    IncluiParcela(f, FormaTrintaDias, percentual);
                if (!caso.fecha)
                    dialogs->Expect(Message::Error, MensagemSoma);
                f.B_Sair->click();
                if (caso.fecha)
                    return;
                EXPECT_TRUE(f.isVisible());
                EXPECT_EQ(f.MainTable->State(), dsEdit);
                // Every instalment was written, the last one by the leaving itself.
                EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.condicao_pagamento_compra_item "
                                "WHERE id_condicao_pagamento_compra = " +
                                f.MainTable->FieldByName("ID_CONDICAO_PAGAMENTO_COMPRA")
                                    ->AsString()
                                    .toStdString()),
                          std::to_string(caso.percentuais.size()));
                ExcluiParcelas(f);
                f.B_Sair->click();
            });
        lista->B_Novo->click();
        dialogs->Verify();
        EXPECT_FALSE(Detalhe().isVisible());
        EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    }
    // The percentages reached the server exactly as typed.
    EXPECT_EQ(Linhas_("SELECT c.descricao, string_agg(CAST(i.percentual_pagamento AS text), ' ' "
                      "ORDER BY i.id_condicao_pagamento_compra_i) "
                      "FROM orbeq_mat.condicao_pagamento_compra c "
                      "JOIN orbeq_mat.condicao_pagamento_compra_item i "
                      "USING (id_condicao_pagamento_compra) GROUP BY c.descricao ORDER BY 1"),
              (Linhas{{"0,1/0,2/99,7 (inexact in binary)", "0.1000 0.2000 99.7000"},
                      {"30/30/40", "30.0000 30.0000 40.0000"},
                      {"33,33/33,33/33,34", "33.3300 33.3300 33.3400"},
                      {"a 0% instalment beside 100", "0.0000 100.0000"}}));
}

// A condition without instalments can be left as it is.
TEST_F(CondicaoPagamentoTeste, ConditionWithoutInstalmentsCanBeLeft)
{
    InsereCondicao(1, "SEM PARCELAS", "NULL");
    AbreLista();
    dialogs->ExpectModal<TF_CondicaoPagamentoCompraDetalhe>(
        [](TF_CondicaoPagamentoCompraDetalhe &f) {
            EXPECT_TRUE(f.Q_PagamentoItem->IsEmpty());
            f.B_Sair->click();
        });
    lista->B_Altera->click();
    EXPECT_FALSE(Detalhe().isVisible());
}

// Stored instalments that do not add up keep even an unchanged condition open until corrected.
TEST_F(CondicaoPagamentoTeste, StoredInstalmentsAreCheckedWhenLeftAndCorrectedInTheGrid)
{
    InsereCondicao(1, "30/60", "NULL", {{FormaTrintaDias, "50"}, {FormaTrintaDias, "40"}});
    AbreLista();
    dialogs->ExpectModal<TF_CondicaoPagamentoCompraDetalhe>(
        [this](TF_CondicaoPagamentoCompraDetalhe &f) {
            ASSERT_EQ(f.Q_PagamentoItem->RecordCount(), 2);
            dialogs->Expect(Message::Error, MensagemSoma);
            f.B_Grava->click();
            EXPECT_TRUE(f.isVisible());
            f.Q_PagamentoItem->Last();
            Digita(f, "PERCENTUAL_PAGAMENTO", "50");
            f.B_Sair->click();
        });
    lista->B_Altera->click();
    EXPECT_FALSE(Detalhe().isVisible());
    EXPECT_EQ(Valor("SELECT sum(percentual_pagamento) FROM "
                    "orbeq_mat.condicao_pagamento_compra_item"),
              "100.0000");
}

// Going on to a new condition leaves this one: it is refused while the instalments do not add up.
TEST_F(CondicaoPagamentoTeste, NewConditionOnlyOnceTheInstalmentsAddUp)
{
    InsereCondicao(1, "30/60", "NULL", {{FormaTrintaDias, "30"}, {FormaTrintaDias, "30"}});
    AbreLista();
    dialogs->ExpectModal<TF_CondicaoPagamentoCompraDetalhe>(
        [this](TF_CondicaoPagamentoCompraDetalhe &f) {
            dialogs->Expect(Message::Error, MensagemSoma);
            f.B_Novo->click();
            EXPECT_EQ(f.MainTable->State(), dsEdit);
            EXPECT_EQ(f.MainTable->FieldByName("ID_CONDICAO_PAGAMENTO_COMPRA")->AsInteger(), 1);
            f.Q_PagamentoItem->Last();
            Digita(f, "PERCENTUAL_PAGAMENTO", "70");
            f.B_Novo->click();
            EXPECT_EQ(f.MainTable->State(), dsInsert);
            EXPECT_EQ(f.MainTable->FieldByName("ID_CONDICAO_PAGAMENTO_COMPRA")->AsInteger(), 901);
            EXPECT_TRUE(f.Q_PagamentoItem->IsEmpty());
            dialogs->Expect(Message::Confirmation, "Dados alterados. Deseja gravar o registro?")
                .Answer(mrNo);
            f.B_Sair->click();
        });
    lista->B_Altera->click();
    EXPECT_EQ(Valor("SELECT sum(percentual_pagamento) FROM "
                    "orbeq_mat.condicao_pagamento_compra_item"),
              "100.0000");
}

// Without the update right the condition is only viewed: it can be left whatever its instalments.
TEST_F(CondicaoPagamentoTeste, ViewWithoutUpdateRightCanBeLeft)
{
    InsereCondicao(1, "30/60", "NULL", {{FormaTrintaDias, "30"}, {FormaTrintaDias, "30"}});
    SuiteDatabase::Get().Admin().Exec(
        std::string("INSERT INTO orbeq.direito_usuario (username, no_insert, no_update, "
                    "no_delete) VALUES ('") +
        CompradorCondicao + "', 0, 1, 0)");
    AbreLista();
    dialogs->ExpectModal<TF_CondicaoPagamentoCompraDetalhe>(
        [](TF_CondicaoPagamentoCompraDetalhe &f) { f.B_Sair->click(); });
    lista->B_Altera->click();
    EXPECT_FALSE(Detalhe().isVisible());
}

// An advance is allowed only on a cash form of payment: there it is written at once; on any
// other form the tick is refused and nothing reaches the server.
TEST_F(CondicaoPagamentoTeste, AdvanceOnlyOnCashFormOfPayment)
{
    AbreLista();
    dialogs->ExpectModal<TF_CondicaoPagamentoCompraDetalhe>(
        [this](TF_CondicaoPagamentoCompraDetalhe &f) {
            f.MainTable->FieldByName("DESCRICAO")->SetAsString("ANTECIPADO");
            IncluiParcela(f, FormaAVista, "100");
            Marca(f, true);
            EXPECT_EQ(f.Q_PagamentoItem->State(), dsBrowse);
            EXPECT_EQ(Linhas_("SELECT codigo_forma_pagamento, gerar_adiantamento FROM "
                              "orbeq_mat.condicao_pagamento_compra_item"),
                      (Linhas{{"1", "1"}}));

            // The same tick on a 30-day instalment.
            Marca(f, false);
            Digita(f, "CODIGO_FORMA_PAGAMENTO", QString::number(FormaTrintaDias));
            dialogs->Expect(Message::Warning, MensagemAdiantamento);
            Marca(f, true);
            EXPECT_EQ(f.Q_PagamentoItem->State(), dsEdit);
            EXPECT_EQ(Linhas_("SELECT codigo_forma_pagamento, gerar_adiantamento FROM "
                              "orbeq_mat.condicao_pagamento_compra_item"),
                      (Linhas{{"1", "0"}}));
            // Leaving posts the instalment, which is refused again: the form stays open.
            dialogs->Expect(Message::Warning, MensagemAdiantamento);
            f.B_Sair->click();
            EXPECT_TRUE(f.isVisible());
            Marca(f, false);
            f.B_Sair->click();
        });
    lista->B_Novo->click();
    EXPECT_EQ(Linhas_("SELECT codigo_forma_pagamento, gerar_adiantamento FROM "
                      "orbeq_mat.condicao_pagamento_compra_item"),
              (Linhas{{"3", "0"}}));
}

// A stored advance on a non-cash form stays readable; it is checked when the row is posted.
TEST_F(CondicaoPagamentoTeste, StoredAdvanceOnOtherFormIsCheckedWhenPosted)
{
    InsereCondicao(1, "30% ANTECIPADO", "NULL", {{FormaAntecipado, "30"}, {FormaTrintaDias, "70"}});
    SuiteDatabase::Get().Admin().Exec(
        "UPDATE orbeq_mat.condicao_pagamento_compra_item SET gerar_adiantamento = 1 "
        "WHERE codigo_forma_pagamento = 7");
    AbreLista();
    dialogs->ExpectModal<TF_CondicaoPagamentoCompraDetalhe>(
        [this](TF_CondicaoPagamentoCompraDetalhe &f) {
            ASSERT_EQ(f.Q_PagamentoItem->RecordCount(), 2);
            EXPECT_EQ(f.Q_PagamentoItem->FieldByName("TIPO")->AsString(), "AN");
            Digita(f, "PERCENTUAL_PAGAMENTO", "40");
            dialogs->Expect(Message::Warning, MensagemAdiantamento);
            EXPECT_THROW(f.Q_PagamentoItem->Post(), EAbort);
            EXPECT_EQ(f.Q_PagamentoItem->State(), dsEdit);
            f.Q_PagamentoItem->Cancel();
            f.B_Sair->click();
        });
    lista->B_Altera->click();
    EXPECT_EQ(Valor("SELECT percentual_pagamento FROM orbeq_mat.condicao_pagamento_compra_item "
                    "WHERE codigo_forma_pagamento = 7"),
              "30.0000");
}

// A form of payment without a fixed date clears a date typed before and locks the column; one
// with a fixed date opens it.
TEST_F(CondicaoPagamentoTeste, DateFollowsTheFormOfPayment)
{
    AbreLista();
    dialogs->ExpectModal<TF_CondicaoPagamentoCompraDetalhe>(
        [this](TF_CondicaoPagamentoCompraDetalhe &f) {
            DBGrid *grade = f.DBG_Parcelas;
            const int coluna = grade->ColumnIndex("DATA");
            const auto editavel = [&] {
                return bool(grade->Model()->flags(
                                grade->Model()->index(f.Q_PagamentoItem->CurrentRow(), coluna)) &
                            Qt::ItemIsEditable);
            };
            f.MainTable->FieldByName("DESCRICAO")->SetAsString("DATA FIXA");
            IncluiParcela(f, FormaDataFixa, "100");
            EXPECT_TRUE(editavel());
            EXPECT_EQ(f.Q_PagamentoItem->FieldByName("DESCRICAO_FORMA_PAGAMENTO")->AsString(),
                      "DATA FIXA");
            // The date is typed into the cell's masked editor, digits only.
            QTableView *vista = grade->View();
            const QModelIndex celula = vista->model()->index(0, coluna);
            vista->setCurrentIndex(celula);
            vista->edit(celula);
            auto *editor = vista->viewport()->findChild<QLineEdit *>();
            ASSERT_NE(editor, nullptr);
            EXPECT_FALSE(editor->inputMask().isEmpty());
            QTest::keyClicks(editor, "15012027");
            QTest::keyClick(editor, Qt::Key_Return);
            EXPECT_EQ(f.Q_PagamentoItem->FieldByName("DATA")->AsDateTime().ToQDate(),
                      QDate(2027, 1, 15));

            Digita(f, "CODIGO_FORMA_PAGAMENTO", QString::number(FormaTrintaDias));
            EXPECT_TRUE(f.Q_PagamentoItem->FieldByName("DATA")->IsNull());
            EXPECT_FALSE(editavel());
            EXPECT_EQ(f.Q_PagamentoItem->FieldByName("DESCRICAO_FORMA_PAGAMENTO")->AsString(),
                      "30 DIAS");
            f.B_Sair->click();
        });
    lista->B_Novo->click();
    EXPECT_EQ(Linhas_("SELECT codigo_forma_pagamento, data IS NULL FROM "
                      "orbeq_mat.condicao_pagamento_compra_item"),
              (Linhas{{"3", "t"}}));
}

// An unknown form of payment warns, clears what it carried (its type too, so that no advance can
// pass on a stale cash type) and is never written; the typed code stays for correction.
TEST_F(CondicaoPagamentoTeste, UnknownFormOfPaymentIsRefused)
{
    AbreLista();
    dialogs->ExpectModal<TF_CondicaoPagamentoCompraDetalhe>(
        [this](TF_CondicaoPagamentoCompraDetalhe &f) {
            f.MainTable->FieldByName("DESCRICAO")->SetAsString("DESCONHECIDA");
            IncluiParcela(f, FormaAVista, "100");
            EXPECT_EQ(f.Q_PagamentoItem->FieldByName("TIPO")->AsString(), "VI");
            dialogs->Expect(Message::Warning, MensagemForma);
            Digita(f, "CODIGO_FORMA_PAGAMENTO", "99");
            EXPECT_EQ(f.Q_PagamentoItem->FieldByName("CODIGO_FORMA_PAGAMENTO")->AsString(), "99");
            EXPECT_TRUE(f.Q_PagamentoItem->FieldByName("TIPO")->IsNull());
            EXPECT_TRUE(f.Q_PagamentoItem->FieldByName("DESCRICAO_FORMA_PAGAMENTO")->IsNull());

            // Ticking the advance posts the row, which is refused for its unknown form.
            dialogs->Expect(Message::Warning, MensagemForma);
            Marca(f, true);
            EXPECT_EQ(f.Q_PagamentoItem->State(), dsInsert);
            EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.condicao_pagamento_compra_item"), "0");

            // Corrected, it is written.
            Digita(f, "CODIGO_FORMA_PAGAMENTO", QString::number(FormaAVista));
            f.B_Sair->click();
        });
    lista->B_Novo->click();
    EXPECT_EQ(Linhas_("SELECT codigo_forma_pagamento, percentual_pagamento, gerar_adiantamento "
                      "FROM orbeq_mat.condicao_pagamento_compra_item"),
              (Linhas{{"1", "100.0000", "1"}}));
}

// A share the database refuses (over 100%) is reported, nothing is written, and the row goes
// back to edit with what was typed, to be written once corrected.
TEST_F(CondicaoPagamentoTeste, InstalmentTheServerRefusesStaysInEdit)
{
    AbreLista();
    dialogs->ExpectModal<TF_CondicaoPagamentoCompraDetalhe>(
        [](TF_CondicaoPagamentoCompraDetalhe &f) {
            f.MainTable->FieldByName("DESCRICAO")->SetAsString("ACIMA");
            IncluiParcela(f, FormaTrintaDias, "120");
            EXPECT_ANY_THROW(f.Q_PagamentoItem->Post());
            EXPECT_EQ(f.Q_PagamentoItem->State(), dsEdit);
            EXPECT_EQ(f.Q_PagamentoItem->FieldByName("PERCENTUAL_PAGAMENTO")->AsDecimal(),
                      Decimal(120));
            EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.condicao_pagamento_compra_item"), "0");
            Digita(f, "PERCENTUAL_PAGAMENTO", "100");
            f.B_Sair->click();
        });
    lista->B_Novo->click();
    EXPECT_FALSE(Detalhe().isVisible());
    EXPECT_EQ(Linhas_("SELECT codigo_forma_pagamento, percentual_pagamento FROM "
                      "orbeq_mat.condicao_pagamento_compra_item"),
              (Linhas{{"3", "100.0000"}}));
}

// The database itself refuses shares outside 0..100, advance flags other than 0 and 1, and
// instalments of an unknown form of payment.
TEST_F(CondicaoPagamentoTeste, DatabaseRefusesInvalidInstalments)
{
    InsereCondicao(1, "BASE", "NULL");
    Connection &admin = SuiteDatabase::Get().Admin();
    const auto insere = [](const std::string &forma, const std::string &percentual,
                           const std::string &adiantamento) {
        return "INSERT INTO orbeq_mat.condicao_pagamento_compra_item "
               "(id_condicao_pagamento_compra_i, id_condicao_pagamento_compra, "
               "codigo_forma_pagamento, percentual_pagamento, gerar_adiantamento) VALUES (1, 1, " +
               forma + ", " + percentual + ", " + adiantamento + ")";
    };
    EXPECT_NE(admin.ErrorOf(insere("3", "120", "0")).find("check constraint"), std::string::npos);
    EXPECT_NE(admin.ErrorOf(insere("3", "-1", "0")).find("check constraint"), std::string::npos);
    EXPECT_NE(admin.ErrorOf(insere("3", "50", "2")).find("check constraint"), std::string::npos);
    EXPECT_NE(admin.ErrorOf(insere("99", "50", "0")).find("foreign key"), std::string::npos);
    EXPECT_EQ(admin.ErrorOf(insere("3", "100", "NULL")), "");
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.condicao_pagamento_compra_item"), "1");
}

const char *const CondicaoAlterada =
    "ATENÇÃO! Esta Condição de Pagamento foi alterada por outro usuário! Por favor, saia e entre "
    "novamente nesta Condição de Pagamento para Atualizar sua tela!";
const char *const CondicaoExcluida =
    "ATENÇÃO! Esta Condição de Pagamento foi excluída por outro usuário. Por favor verifique.";
const char *const ParcelasAlteradas =
    "ATENÇÃO! As Parcelas desta Condição de Pagamento foram alteradas por outro usuário! Por "
    "favor, saia e entre novamente nesta Condição de Pagamento para Atualizar sua tela!";

// Two users on one condition: what the other saved after this form read the row is never
// written over. The save is refused with a message, the user's values stay on screen, and the
// other user's change stays in the database; a row nobody touched saves as before.
TEST_F(CondicaoPagamentoTeste, SaveNeverRevertsAnotherUsersChange)
{
    struct Caso {
        const char *rotulo;
        const char *outroUsuario; // what the other session saves meanwhile; empty: nothing
        const char *mensagem;     // nullptr: saved
        Linhas esperado;          // description, discount, supplier afterwards
    };
    const Caso casos[] = {
        {"nobody else saved", "", nullptr, {{"A VISTA ATUALIZADA", "0.0000", ""}}},
        {"the other changed another column",
         "UPDATE orbeq_mat.condicao_pagamento_compra SET desconto = 3",
         CondicaoAlterada,
         {{"A VISTA", "3.0000", ""}}},
        {"the other changed the same column",
         "UPDATE orbeq_mat.condicao_pagamento_compra SET descricao = 'A VISTA - OUTRO'",
         CondicaoAlterada,
         {{"A VISTA - OUTRO", "0.0000", ""}}},
        {"the other deleted it",
         "DELETE FROM orbeq_mat.condicao_pagamento_compra",
         CondicaoExcluida,
         {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        TearDown();
        SetUp();
        InsereCondicao(1, "A VISTA", "NULL");
        AbreLista();
        auto outro = ConexaoDeUsuario(CompradorCondicao);
        outro->Exec("SET statement_timeout = 5000");
        dialogs->ExpectModal<TF_CondicaoPagamentoCompraDetalhe>(
            [&](TF_CondicaoPagamentoCompraDetalhe &f) {
                f.MainTable->FieldByName("DESCRICAO")->SetAsString("A VISTA ATUALIZADA");
                if (*caso.outroUsuario)
                    outro->Exec(caso.outroUsuario);
                if (!caso.mensagem) {
                    f.B_Grava->click();
                    return;
                }
                dialogs->Expect(Message::Error, caso.mensagem);
                f.B_Grava->click();
                dialogs->Verify();
                // The form stays, with what the user typed.
                EXPECT_TRUE(f.isVisible());
                EXPECT_EQ(f.MainTable->State(), dsEdit);
                EXPECT_EQ(f.MainTable->FieldByName("DESCRICAO")->AsString(), "A VISTA ATUALIZADA");
                // The lock went with the refusal: the other user is not kept waiting.
                outro->Exec("UPDATE orbeq_mat.condicao_pagamento_compra SET descricao = descricao");
                dialogs->Expect(Message::Confirmation, "Dados alterados. Deseja gravar o registro?")
                    .Answer(mrNo);
                f.B_Sair->click();
            });
        lista->B_Altera->click();
        dialogs->Verify();
        EXPECT_FALSE(Detalhe().isVisible());
        EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
        EXPECT_EQ(Linhas_("SELECT descricao, desconto, codigo_fornecedor FROM "
                          "orbeq_mat.condicao_pagamento_compra"),
                  caso.esperado);
    }
}

// An instalment the other user changed after it was read is not written over either: the post
// is refused, the row stays in edit with what was typed, and the other user's values stay.
TEST_F(CondicaoPagamentoTeste, InstalmentNeverRevertsAnotherUsersChange)
{
    InsereCondicao(1, "30/60", "NULL", {{FormaTrintaDias, "50"}, {FormaTrintaDias, "50"}});
    AbreLista();
    auto outro = ConexaoDeUsuario(CompradorCondicao);
    dialogs->ExpectModal<TF_CondicaoPagamentoCompraDetalhe>(
        [&](TF_CondicaoPagamentoCompraDetalhe &f) {
            f.Q_PagamentoItem->First();
            Digita(f, "PERCENTUAL_PAGAMENTO", "40");
            outro->Exec("UPDATE orbeq_mat.condicao_pagamento_compra_item SET "
                        "codigo_forma_pagamento = 1 WHERE id_condicao_pagamento_compra_i = 11");
            dialogs->Expect(Message::Error, ParcelasAlteradas);
            EXPECT_THROW(f.Q_PagamentoItem->Post(), vex::platform::EAbort);
            dialogs->Verify();
            EXPECT_EQ(f.Q_PagamentoItem->State(), dsEdit);
            EXPECT_EQ(f.Q_PagamentoItem->FieldByName("PERCENTUAL_PAGAMENTO")->AsDecimal(),
                      Decimal(40));
            // The second instalment nobody else touched saves at once.
            f.Q_PagamentoItem->Cancel();
            f.Q_PagamentoItem->Last();
            Digita(f, "PERCENTUAL_PAGAMENTO", "50");
            f.Q_PagamentoItem->Post();
            f.B_Sair->click();
        });
    lista->B_Altera->click();
    dialogs->Verify();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(Linhas_("SELECT id_condicao_pagamento_compra_i, codigo_forma_pagamento, "
                      "percentual_pagamento FROM orbeq_mat.condicao_pagamento_compra_item ORDER "
                      "BY 1"),
              (Linhas{{"11", "1", "50.0000"}, {"12", "3", "50.0000"}}));
}

} // namespace
} // namespace vex::test
