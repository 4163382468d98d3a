// A material of a purchase process from the buyer's side: its ten newest purchases, its stock
// per warehouse, and the participants whose quantity was adjusted, with their justification
// edited through the justification dialog.
#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/dialog_service.h"
#include "purchasing/consulta/tf_cotacao_compra_ultimas_compras.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe_justificativa.h"
#include "tests/purchasing/comum/cotacao_detalhe_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <optional>

using namespace vex::test;
using vex::platform::DataSource;
using vex::platform::Message;
using vex::platform::Query;
using vex::platform::Variant;

namespace {

// Shows the purchases view over seeded PostgreSQL rows and checks its lists, labels and edit
// button. SetUp writes process 70 with its participants, stock and receipts before each test. Abre
// then builds the view over two small queries and Mostra shows it; PeloDetalhe instead creates it
// under a real detail form, whose flag the justification test reads after a save. The checks run
// in callbacks while a form is modal, so a callback is registered before the call that opens its
// form. Both paths and TearDown share `view`, which must be null once it has been freed.
constexpr int Processo = 70;

// Builds on the process fixture: the base SetUp has to run first and the base TearDown last, with
// the view created and freed in between.
class UltimasComprasMaterial : public CotacaoDetalheTeste {
protected:
    void SetUp() override
    {
        CotacaoDetalheTeste::SetUp();
        // The participants get the ids 7001 to 7003, the process times 100 plus the participant's
        // number, and the SQL and expected strings below rely on that. The 7001 passed to
        // Solicitacao is a request number, not a participant.
        NovoProcesso(Processo, 3);
        Solicitacao(Processo, 7001, 1, "25");
        // Participant 1, buying 10, is the one the adjusted list must leave out; 8 and 12 make
        // participants 2 and 3 appear in it.
        Preco(Processo, 1, {.material = 1, .quantidadeCompra = "10"});
        Preco(Processo, 2, {.material = 1, .quantidadeCompra = "8"});
        Preco(Processo, 3, {.material = 1, .quantidadeCompra = "12"});
        // Stock and warehouses 801 and 802 are deleted before being inserted, because this runs
        // again for each test with the same ids. Receipt k is dated k days ago, so 1001 is the
        // newest. Items 1 to 12 are worth 10 * k with a conversion quantity of 2, which gives a
        // unit value of 5 * k. The inactive stock row of 100 and the 50 of material 2 are there to
        // show up in the sums if a filter is lost.
        Exec(R"(
UPDATE orbeq_mat.cotacao_compra_material SET justificativa_quantidade = 'LOTE MINIMO DE 12'
 WHERE id_cotacao_compra_fornecedor = 7003;
DELETE FROM orbeq_mat.estoque WHERE codigo_almoxarifado IN (801, 802);
DELETE FROM orbeq_mat.almoxarifado WHERE codigo_almoxarifado IN (801, 802);
INSERT INTO orbeq_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('UN', 'UNIDADE')
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa) VALUES
    (801, 'CENTRAL', 1), (802, 'FILIAL', 2);
INSERT INTO orbeq_mat.estoque (id_estoque, codigo_material, codigo_almoxarifado,
                               id_endereco_almoxarifado, codigo_identificacao, ativo,
                               quantidade_atual) VALUES
    (80101, 1, 801, 1, NULL, 1, 5), (80102, 1, 801, 2, NULL, 1, 7), (80103, 1, 801, 3, 9, 1, 8),
    (80104, 1, 801, 4, NULL, 0, 100), (80201, 1, 802, NULL, NULL, 1, 3),
    (80202, 2, 802, NULL, NULL, 1, 50);
-- Twelve receipts of material 1, one a day, and one of material 2 without a conversion.
INSERT INTO orbeq_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, data_emissao,
                                    codigo_empresa, codigo_fornecedor)
SELECT 500 + k, 1000 + k, trunc(sysdate()) - k, 1 + k % 2, k FROM generate_series(1, 13) k;
INSERT INTO orbeq_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada,
                                    codigo_material, quantidade, quantidade_conversao,
                                    codigo_unidade_medida, valor_total)
SELECT 600 + k, 500 + k, 1, 2, 2, 'UN', 10 * k FROM generate_series(1, 12) k;
INSERT INTO orbeq_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada,
                                    codigo_material, quantidade, quantidade_conversao,
                                    codigo_unidade_medida, valor_total)
    VALUES (613, 513, 2, 3, 0, 'CX', 55.50);
)");
    }

    void TearDown() override
    {
        // The view holds plain pointers to `fonte` and `processo`, so it goes while they still
        // exist. It is null here when a test used PeloDetalhe, which frees the view itself.
        if (view)
            view->Free();
        CotacaoDetalheTeste::TearDown();
    }

    // The view over a material, as the detail form shows it for its current material row.
    TF_CotacaoCompraUltimasCompras &Abre(int material)
    {
        // A second call would replace the query while an earlier view still pointed at it, so call
        // this once per test.
        materiais = std::make_unique<Query>();
        materiais->SetDatabaseName(QStringLiteral("Data_Base"));
        materiais->SQL.SetText(QStringLiteral(
            "SELECT codigo_material, nome nome_material, CAST(25 AS numeric(15,4)) "
            "quantidade_solicitacao, codigo_unidade_medida FROM orbeq_mat.material "
            "WHERE codigo_material = :m"));
        // The parameter has to be set before Open, since the statement runs with the value it has
        // then.
        materiais->ParamByName(QStringLiteral("m")).SetValue(material);
        materiais->Open();
        fonte = std::make_unique<DataSource>();
        fonte->SetDataSet(materiais.get());
        processo = std::make_unique<Query>();
        processo->SetDatabaseName(QStringLiteral("Data_Base"));
        processo->SQL.SetText(QStringLiteral(
            "SELECT ano_processo, numero_processo FROM orbeq_mat.processo_compra "
            "WHERE numero_processo = :n"));
        processo->ParamByName(QStringLiteral("n")).SetValue(Processo);
        processo->Open();

        view = vex::platform::CreateForm<TF_CotacaoCompraUltimasCompras>();
        // Both links are in place before Mostra shows the view; the view gets its material and its
        // process from them and not through arguments.
        view->DS_Material = fonte.get();
        view->MainTable = processo.get();
        return *view;
    }

    // The view as the process detail form opens it for its current material 1: owned by the
    // form, over its materials and its process row. `trabalho` runs while the view is shown.
    void PeloDetalhe(const std::function<void(TF_CotacaoCompraDetalhe &,
                                              TF_CotacaoCompraUltimasCompras &)> &trabalho)
    {
        ComDetalhe(Processo, [&](TF_CotacaoCompraDetalhe &d) {
            // A failed ASSERT leaves only this lambda. The view has not been created yet, so
            // `view` stays null and TearDown has nothing to free.
            ASSERT_TRUE(d.Q_Material->Locate(QStringLiteral("CODIGO_MATERIAL"), Variant(1)));
            view = vex::platform::CreateForm<TF_CotacaoCompraUltimasCompras>(&d);
            view->DS_Material = d.DS_Material;
            view->MainTable = d.MainTable;
            Mostra([&](TF_CotacaoCompraUltimasCompras &v) { trabalho(d, v); });
            // The view belongs to `d`, so it is freed while `d` is still alive, and the pointer is
            // cleared so that TearDown does not free it a second time.
            view->Free();
            view = nullptr;
        });
    }

    // The stored justification of every quotation row of the process, as
    // "participant/material:text" ("-" when there is none).
    static std::string Justificativas()
    {
        // COALESCE is needed because joining text with NULL gives NULL and string_agg skips NULLs:
        // a row without justification would vanish instead of showing as "7001/1:-". The ORDER BY
        // makes the result comparable as one fixed string.
        return Valor("SELECT string_agg(m.id_cotacao_compra_fornecedor || '/' || m.codigo_material "
                     "|| ':' || COALESCE(m.justificativa_quantidade, '-'), ' ' ORDER BY "
                     "m.id_cotacao_compra_fornecedor, m.codigo_material) FROM "
                     "orbeq_mat.cotacao_compra_material m JOIN orbeq_mat.cotacao_compra_fornecedor "
                     "f ON f.id_cotacao_compra_fornecedor = m.id_cotacao_compra_fornecedor WHERE "
                     "f.id_cotacao_compra = " +
                     std::to_string(Processo));
    }

    // Shows the view modally and runs `trabalho` on it while it is shown.
    void Mostra(const std::function<void(TF_CotacaoCompraUltimasCompras &)> &trabalho)
    {
        // Registered first because ShowModal does not return until the form is closed. The click
        // on B_Sair comes after `trabalho`, so the view closes even when a failed ASSERT ends
        // `trabalho` early.
        dialogs->ExpectModal<TF_CotacaoCompraUltimasCompras>(
            [&](TF_CotacaoCompraUltimasCompras &v) {
                trabalho(v);
                v.B_Sair->click();
            });
        view->ShowModal();
    }

    // Reads one column as text in the query's current order. It moves the query's own cursor and
    // leaves it at the end, so a caller that needs a certain row must position the query again.
    static std::vector<QString> Coluna(Query *q, const char *campo)
    {
        std::vector<QString> valores;
        for (q->First(); !q->Eof(); q->Next())
            valores.push_back(q->FieldByName(QString::fromLatin1(campo))->AsString());
        return valores;
    }

    // Replaced by Abre and kept as members because the view uses them after Abre has returned.
    // Tests going through PeloDetalhe leave all three empty.
    std::unique_ptr<Query> materiais;
    std::unique_ptr<DataSource> fonte;
    std::unique_ptr<Query> processo;
    // Freed by hand through Free, not by a smart pointer; null means there is no view to free.
    TF_CotacaoCompraUltimasCompras *view = nullptr;
};

// Twelve receipts give the ten newest, newest first, with the unit value of each.
TEST_F(UltimasComprasMaterial, TenNewestPurchasesInOrder)
{
    Abre(1);
    Mostra([](TF_CotacaoCompraUltimasCompras &v) {
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Detalhes"));
        EXPECT_TRUE(v.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(v.PageControl1->currentWidget(), v.TabUltimasCompras);
        EXPECT_EQ(v.DBENomeMaterial->text(), QStringLiteral("MATERIAL A"));
        // The 25 comes from the constant in Abre's query, typed numeric(15,4), so the label has to
        // drop the trailing zeros of 25.0000.
        EXPECT_EQ(v.lblQtdeSolicitada->text(), QStringLiteral("25 UN"));
        std::vector<QString> notas, valores;
        // Expected from newest to oldest: k = 1 gives note 1001 at 10 / 2 = 5 and k = 10 gives
        // note 1010 at 100 / 2 = 50. Notes 1011 and 1012 exist for this material but fall outside
        // the ten.
        for (int k = 1; k <= 10; ++k) {
            notas.push_back(QString::number(1000 + k));
            valores.push_back(QString::number(5 * k));
        }
        EXPECT_EQ(Coluna(v.Q_UltimasCompras, "NOTA_ENTRADA"), notas);
        std::vector<QString> unitarios;
        // Compared as numbers turned into text, so that 5 and 5.00 count as the same value
        // whatever scale the query returns.
        for (v.Q_UltimasCompras->First(); !v.Q_UltimasCompras->Eof(); v.Q_UltimasCompras->Next())
            unitarios.push_back(QString::number(
                v.Q_UltimasCompras->FieldByName(QStringLiteral("VALOR_ULTIMA_COMPRA"))->AsFloat()));
        EXPECT_EQ(unitarios, valores);
    });
}

// A receipt without a conversion quantity shows its whole value as the unit value.
TEST_F(UltimasComprasMaterial, ZeroConversionShowsTheWholeValue)
{
    Abre(2);
    Mostra([](TF_CotacaoCompraUltimasCompras &v) {
        // Fatal, because the field read below needs a current row. Receipt 1013 is the only one
        // seeded for material 2.
        ASSERT_EQ(v.Q_UltimasCompras->RecordCount(), 1);
        // The seeded conversion quantity is 0, so a plain division would fail; the total of 55.50
        // must come through unchanged. Rounding to two places fixes the scale before the text is
        // compared.
        EXPECT_EQ(v.Q_UltimasCompras->FieldByName(QStringLiteral("VALOR_ULTIMA_COMPRA"))
                      ->AsDecimal()
                      .Round(2)
                      .ToString(),
                  QStringLiteral("55.50"));
    });
}

// A warehouse with several stock rows of the material shows its stock once; inactive rows do
// not count, and each company's warehouse has its own line.
TEST_F(UltimasComprasMaterial, StockOncePerWarehouse)
{
    Abre(1);
    Mostra([](TF_CotacaoCompraUltimasCompras &v) {
        std::vector<QString> linhas;
        // Each line joins company, warehouse, name, quantity and unit, so one comparison covers
        // the grouping, the order and the sums.
        for (v.Q_Estoque->First(); !v.Q_Estoque->Eof(); v.Q_Estoque->Next())
            linhas.push_back(v.Q_Estoque->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsString() +
                             u'/' +
                             v.Q_Estoque->FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"))
                                 ->AsString() +
                             u'/' + v.Q_Estoque->FieldByName(QStringLiteral("NOME"))->AsString() +
                             u'/' +
                             QString::number(v.Q_Estoque->FieldByName(QStringLiteral("QUANTIDADE_ATUAL"))
                                                 ->AsFloat()) +
                             u'/' + v.Q_Estoque->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        // Warehouse 801 adds 5 + 7 + 8 = 20, counting the row that carries an identification code
        // and leaving out the inactive 100. Warehouse 802 keeps its 3, without the 50 of material
        // 2.
        EXPECT_EQ(linhas, (std::vector<QString>{QStringLiteral("1/801/CENTRAL/20/UN"),
                                                QStringLiteral("2/802/FILIAL/3/UN")}));
    });
}

// Only participants whose quantity differs from the purchase quantity are listed, with their
// justification; a participant matching it is not.
TEST_F(UltimasComprasMaterial, AdjustedQuantitiesOnlyWhereTheyDiffer)
{
    Abre(1);
    Mostra([this](TF_CotacaoCompraUltimasCompras &v) {
        EXPECT_EQ(Coluna(v.Q_QtdeAjustada, "CODIGO_FORNECEDOR"),
                  (std::vector<QString>{QStringLiteral("2"), QStringLiteral("3")}));
        // Coluna left the cursor at the end, so the query is placed explicitly on participant 3.
        // The memo checked below must follow that row.
        v.Q_QtdeAjustada->Last();
        EXPECT_EQ(v.Q_QtdeAjustada->FieldByName(QStringLiteral("JUSTIFICATIVA_QUANTIDADE"))
                      ->AsString(),
                  QStringLiteral("LOTE MINIMO DE 12"));
        EXPECT_EQ(v.memJustificativa->toPlainText(), QStringLiteral("LOTE MINIMO DE 12"));
        EXPECT_EQ(v.btnAlterar->toolTip(), QStringLiteral("Alterar Remessa"));
    });
}

// "Alterar Remessa" on a participant: the dialog opens owned by the view in re-justification
// mode, over that participant and with its stored text; what it saves is stored for that
// participant and the view's material only and shown after the list is read again, on the same
// participant. Cancelling, or a text the server refuses, leaves the stored text as it was.
TEST_F(UltimasComprasMaterial, EditingTheJustification)
{
    // The same participant also quotes another material with a justification of its own.
    Solicitacao(Processo, 7002, 2, "5");
    // Gives participant 3 a second row in the process, so a save that filtered by participant
    // alone would also overwrite the text of material 2.
    Preco(Processo, 3, {.material = 2, .quantidadeCompra = "4"});
    Exec("UPDATE orbeq_mat.cotacao_compra_material SET justificativa_quantidade = "
         "'OUTRO MATERIAL' WHERE id_cotacao_compra_fornecedor = 7003 AND codigo_material = 2");

    // Grava presses OK and expects a save, Cancela presses Cancel, and Recusada presses OK against
    // a refusing server and then has to cancel.
    enum class Fim { Grava, Cancela, Recusada };
    // One run of the dialog: `digitado` is typed over `antes`, and `guardadas` is compared with
    // what Justificativas returns.
    struct Caso {
        const char *nome;
        int fornecedor;
        const char *antes; // what the dialog opens with
        const char *digitado;
        Fim fim;
        const char *guardadas; // every stored justification afterwards
    };
    // The first text has a space at each end on purpose: it must be stored untrimmed, hence the
    // two spaces before 7003/2, one from the text and one from the separator. Participants 1 and 2
    // have no material 2 entry because only participant 3 quotes it.
    const Caso casos[] = {
        {"new text over the stored one", 3, "LOTE MINIMO DE 12", " LOTE MINIMO DE 12 CAIXAS ",
         Fim::Grava, "7001/1:- 7002/1:- 7003/1: LOTE MINIMO DE 12 CAIXAS  7003/2:OUTRO MATERIAL"},
        {"first justification of a participant", 2, "", "ENTREGA PARCIAL DE 8 UNIDADES", Fim::Grava,
         "7001/1:- 7002/1:ENTREGA PARCIAL DE 8 UNIDADES 7003/1:LOTE MINIMO DE 12 7003/2:OUTRO "
         "MATERIAL"},
        {"cancelled", 3, "LOTE MINIMO DE 12", "TEXTO QUE NAO FICA GRAVADO", Fim::Cancela,
         "7001/1:- 7002/1:- 7003/1:LOTE MINIMO DE 12 7003/2:OUTRO MATERIAL"},
        {"refused by the server", 3, "LOTE MINIMO DE 12", "TEXTO RECUSADO PELO SERVIDOR",
         Fim::Recusada, "7001/1:- 7002/1:- 7003/1:LOTE MINIMO DE 12 7003/2:OUTRO MATERIAL"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts the three rows back to the same start, so no case depends on the one before. Date
        // and user are cleared too; otherwise the check after a save could pass on values left by
        // an earlier case.
        Exec("UPDATE orbeq_mat.cotacao_compra_material SET justificativa_quantidade = NULL, "
             "data_justificativa_qtd = NULL, usuario_justificativa_qtd = NULL "
             "WHERE codigo_material = 1 AND id_cotacao_compra_fornecedor IN (7001, 7002, 7003);"
             "UPDATE orbeq_mat.cotacao_compra_material SET justificativa_quantidade = "
             "'LOTE MINIMO DE 12' WHERE codigo_material = 1 AND id_cotacao_compra_fornecedor = "
             "7003");
        erros.clear();
        // Filled in after the reset above, since it refuses UPDATEs on the very table the reset
        // writes. Being local to the loop body, it lasts for one case.
        std::optional<RecusaEscrita> recusa;
        if (c.fim == Fim::Recusada)
            recusa.emplace("orbeq_mat.cotacao_compra_material", "UPDATE", "true",
                           "justificativa recusada");
        // What the view's memo must show once the dialog is gone: the typed text after a save, the
        // earlier text otherwise.
        const QString esperado =
            c.fim == Fim::Grava ? QString::fromUtf8(c.digitado) : QString::fromUtf8(c.antes);
        PeloDetalhe([&](TF_CotacaoCompraDetalhe &d, TF_CotacaoCompraUltimasCompras &v) {
            ASSERT_TRUE(v.Q_QtdeAjustada->Locate(QStringLiteral("CODIGO_FORNECEDOR"),
                                                 Variant(c.fornecedor)));
            // Expected before btnAlterar is clicked, because the click does not return until the
            // dialog is closed. This runs inside the view's own modal callback, so two modal forms
            // are nested here.
            dialogs->ExpectModal<TF_CotacaoCompraDetalheJustificativa>(
                [&](TF_CotacaoCompraDetalheJustificativa &j) {
                    EXPECT_EQ(j.parentWidget(), &v);
                    EXPECT_EQ(j.Memo1->toPlainText(), QString::fromUtf8(c.antes));
                    EXPECT_EQ(j.Label1->text(),
                              QStringLiteral("Digite a justificativa para informar quantidade "
                                             "diferente da solicitada"));
                    // The dialog works on the view's own query, which must stand on the chosen
                    // participant: supplier 3 means id 7003.
                    EXPECT_EQ(j.QueryFornecedor, v.Q_Fornecedor);
                    EXPECT_EQ(
                        v.Q_Fornecedor->FieldByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR"))
                            ->AsInteger(),
                        7000 + c.fornecedor);
                    j.Memo1->setPlainText(QString::fromUtf8(c.digitado));
                    if (c.fim == Fim::Cancela) {
                        j.B_Cancela->click();
                        return;
                    }
                    j.B_OK->click();
                    if (c.fim == Fim::Recusada) {
                        // A refused save must keep the dialog open with the typed text intact.
                        // Nothing else would close it, so Cancel is pressed to let the click on
                        // btnAlterar return.
                        EXPECT_EQ(j.ModalResult(), vex::platform::mrNone);
                        EXPECT_EQ(j.Memo1->toPlainText(), QString::fromUtf8(c.digitado));
                        j.B_Cancela->click();
                    }
                });
            v.btnAlterar->click();
            dialogs->Verify();
            EXPECT_EQ(F_CotacaoCompraDetalheJustificativa, nullptr);
            // The detail form learns of a changed justification through this flag, so a cancelled
            // or refused edit must leave it false.
            EXPECT_EQ(d.v_informouJustificativa, c.fim == Fim::Grava);
            // The list is read again after a save, which could move it to its first row; for
            // participant 3 that would be supplier 2.
            EXPECT_EQ(
                v.Q_QtdeAjustada->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsInteger(),
                c.fornecedor);
            EXPECT_EQ(v.memJustificativa->toPlainText(), esperado);
        });
        // Read from the database after the detail form is done, so it proves what was stored and
        // not just what the view displayed.
        EXPECT_EQ(Justificativas(), c.guardadas);
        if (c.fim == Fim::Recusada) {
            // Exactly one error is expected, so a refusal reported twice fails as well. The ASSERT
            // also guards the call to first() on an empty list.
            ASSERT_EQ(erros.size(), 1);
            EXPECT_TRUE(erros.first().contains("justificativa recusada"));
        } else {
            EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
        }
        if (c.fim == Fim::Grava) {
            // PostgreSQL turns the date comparison into the text "true" when it is joined. If the
            // user or the date were missing, the whole value would be NULL and the comparison
            // would fail.
            EXPECT_EQ(Valor("SELECT usuario_justificativa_qtd || '|' || (data_justificativa_qtd = "
                            "trunc(sysdate())) FROM orbeq_mat.cotacao_compra_material WHERE "
                            "codigo_material = 1 AND id_cotacao_compra_fornecedor = " +
                            std::to_string(7000 + c.fornecedor)),
                      std::string(CompradorLista) + "|true");
        }
    }
}

// Without adjusted participants the edit button does nothing: no participant is read and no
// dialog opens.
TEST_F(UltimasComprasMaterial, EditDoesNothingOnAnEmptyList)
{
    // Makes the two quantities equal in every row, so no participant counts as adjusted and the
    // view's list is empty.
    Exec("UPDATE orbeq_mat.cotacao_compra_material SET quantidade_compra = quantidade");
    PeloDetalhe([](TF_CotacaoCompraDetalhe &, TF_CotacaoCompraUltimasCompras &v) {
        EXPECT_TRUE(v.Q_QtdeAjustada->IsEmpty());
        v.btnAlterar->click();
        // The closed query shows that the click stopped before looking up a participant, and not
        // merely before opening the dialog.
        EXPECT_FALSE(v.Q_Fornecedor->Active());
        EXPECT_EQ(F_CotacaoCompraDetalheJustificativa, nullptr);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace
