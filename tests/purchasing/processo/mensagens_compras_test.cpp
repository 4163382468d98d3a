// What a buyer reads when a cell of the payment conditions register or of the process detail's
// slots takes a value the column or the server refuses: a message in Portuguese naming the
// column by its caption (and, for a value too large, the largest one it takes), shown by the
// library's error form with the server's text kept as technical details; never the server's text.
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/db_grid.h"
#include "purchasing/processo/slot_fornecedor.h"
#include "tests/purchasing/comum/condicao_pagamento_fixture.h"
#include "tests/purchasing/comum/cotacao_detalhe_fixture.h"
#include "tests/support/formulario_erro.h"
#include "tests/support/sonda_mensagens.h"

#include <QToolButton>

#include <gtest/gtest.h>

namespace vex::test {
namespace {

using namespace vex::platform;

class MensagensCondicao : public CondicaoPagamentoTeste {
protected:
    // Opens a new condition in the detail through the list's Novo and works it; the dialogs
    // meanwhile are recorded.
    void NaNovaCondicao(DialogosGravados &gravados,
                        const std::function<void(TF_CondicaoPagamentoCompraDetalhe &)> &passo)
    {
        gravados.modal = [&](Form &form) {
            if (!dynamic_cast<TF_CondicaoPagamentoCompraDetalhe *>(&form))
                return int(mrCancel);
            return form.RunModal([&](Form &f) {
                passo(static_cast<TF_CondicaoPagamentoCompraDetalhe &>(f));
                f.Close();
            });
        };
        lista->B_Novo->click();
    }
};

// Each value a user can type into an instalment's percentage: taken, or refused in words by the
// column (too many decimals, too large, letters) or by the server's check (negative, over 100)
// when the row is written; nothing refused reaches the server.
TEST_F(MensagensCondicao, InstalmentPercentageCell)
{
    const struct {
        const char *rotulo;
        const char *digitado;
        const char *mensagem; // nullptr: taken and written
        const char *gravado;  // the instalment on the server, "" when none
    } casos[] = {
        {"ponto decimal", "0.5", nullptr, "0.5000"},
        {"vírgula", "12,5", nullptr, "12.5000"},
        // Refused in the cell: the instalment keeps its 0 and is written with it.
        {"decimais demais", "33,33335",
         "O campo \"Percentual\" aceita no máximo 4 casas decimais (\"33,33335\" tem mais).",
         "0.0000"},
        {"grande demais", "123456",
         "O valor 123456 excede o limite do campo \"Percentual\". O maior valor aceito é "
         "99.999,9999.",
         "0.0000"},
        {"letras", "dez", "\"dez\" não é um número válido para o campo \"Percentual\".", "0.0000"},
        // Refused by the server when written: nothing stays.
        {"negativo", "-5", "O valor do campo \"Percentual\" não é aceito.", ""},
        {"acima de 100", "120", "O valor do campo \"Percentual\" não é aceito.", ""},
    };
    AbreLista();
    ComFormularioDeErro erro;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.rotulo);
        SuiteDatabase::Get().Admin().Exec("TRUNCATE orbeq_mat.condicao_pagamento_compra, "
                                          "orbeq_mat.condicao_pagamento_compra_item");
        DialogosGravados gravados;
        NaNovaCondicao(gravados, [&](TF_CondicaoPagamentoCompraDetalhe &f) {
            f.MainTable->FieldByName("DESCRICAO")->SetAsString(c.rotulo);
            f.B_IncluiItem->click();
            Digita(f, "CODIGO_FORMA_PAGAMENTO", QString::number(FormaTrintaDias));
            Digita(f, "PERCENTUAL_PAGAMENTO", QString::fromUtf8(c.digitado));
            // Adding the next instalment writes this one, as the user's next step does.
            f.B_IncluiItem->click();
            f.Q_PagamentoItem->CancelUpdates();
            f.Cancela();
        });
        EsperaSemDefeitos(gravados.mensagens, {"PERCENTUAL_PAGAMENTO", "CODIGO_FORMA_PAGAMENTO"});
        if (c.mensagem) {
            EXPECT_TRUE(gravados.mensagens.contains(QString::fromUtf8(c.mensagem)))
                << gravados.mensagens.join('|').toStdString();
        }
        EXPECT_EQ(Valor("SELECT coalesce(string_agg(CAST(percentual_pagamento AS text), ' '), '') "
                        "FROM orbeq_mat.condicao_pagamento_compra_item"),
                  c.gravado);
    }
}

// A %ICMS beyond its column typed into a slot of the process detail: the server refuses the row
// with its overflow (the quotation rows are written through the form's own statements), and the
// buyer reads the slot's caption and the largest value the column takes.
class MensagensPrecos : public CotacaoDetalheTeste {};

TEST_F(MensagensPrecos, IcmsBeyondItsColumnNamesTheSlotsCaption)
{
    NovoProcesso(71, 1);
    Solicitacao(71, 711, 1, "10");
    GeraLinhas(71);
    ComDetalhe(71, [&](TF_CotacaoCompraDetalhe &f) {
        ComFormularioDeErro erro;
        DialogosGravados gravados;
        DBGrid *grade = f.Slot(1)->cxGrid;
        const QModelIndex celula =
            grade->Model()->index(0, grade->ColumnIndex(QStringLiteral("PERCENTUAL_ICMS_1")));
        grade->Model()->setData(celula, QStringLiteral("123456"), Qt::EditRole);
        // Leaving the row writes it, as a click on another row does.
        Application::Instance().Guard(grade->Model(), [&] { f.Q_Material->Post(); });
        EsperaSemDefeitos(gravados.mensagens, {"PERCENTUAL_ICMS_1", "PERCENTUAL_ICMS"});
        EXPECT_EQ(gravados.mensagens,
                  QStringList({QStringLiteral("O valor 123.456 excede o limite do campo "
                                              "\"%ICMS\". O maior valor aceito é 99.999,9999.")}));
        EXPECT_TRUE(F_Erro->sMensagemTecnica.contains("numeric field overflow"))
            << F_Erro->sMensagemTecnica.toStdString();
        f.Q_Material->CancelUpdates();
    });
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.cotacao_compra_material "
                    "WHERE percentual_icms = 123456"),
              "0");
}

} // namespace
} // namespace vex::test

namespace vex::test {
namespace {

TEST_F(MensagensCondicao, ProbeOfTheConditionDetail)
{
    AbreLista();
    ComFormularioDeErro erro;
    DialogosGravados fora;
    fora.modal = [&](Form &form) {
        auto *f = dynamic_cast<TF_CondicaoPagamentoCompraDetalhe *>(&form);
        if (!f)
            return int(mrCancel);
        return form.RunModal([&](Form &) {
            f->B_IncluiItem->click();
            SondaSemDefeitos(
                *f,
                [&] {
                    if (f->Q_PagamentoItem->State() != dsBrowse)
                        f->Q_PagamentoItem->Cancel();
                    f->Q_PagamentoItem->CancelUpdates();
                    if (f->Q_PagamentoItem->IsEmpty())
                        f->B_IncluiItem->click();
                },
                5);
            f->Q_PagamentoItem->CancelUpdates();
            f->Cancela();
            f->Close();
        });
    };
    lista->B_Novo->click();
    EsperaSemDefeitos(fora.mensagens, {});
}

TEST_F(MensagensPrecos, ProbeOfTheProcessDetail)
{
    NovoProcesso(72, 2);
    Solicitacao(72, 721, 1, "10");
    Solicitacao(72, 722, 2, "5");
    GeraLinhas(72);
    ComDetalhe(72, [&](TF_CotacaoCompraDetalhe &f) {
        ComFormularioDeErro erro;
        SondaSemDefeitos(
            f,
            [&] {
                if (f.Q_Material->State() != dsBrowse)
                    f.Q_Material->Cancel();
                f.Q_Material->CancelUpdates();
                for (int n = 1; n <= 2; ++n) {
                    Query *participante = f.Slot(n)->Q_Fornecedor;
                    if (participante->State() != dsBrowse)
                        participante->Cancel();
                }
                if (f.MainTable->State() == dsEdit)
                    f.MainTable->Cancel();
            },
            10);
        f.Q_Material->CancelUpdates();
    });
}

} // namespace
} // namespace vex::test
