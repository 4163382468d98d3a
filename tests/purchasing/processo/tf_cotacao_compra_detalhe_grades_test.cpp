// The grids of the purchase process detail form: winner colours and "Adicionar Vencedor", the
// hint texts, the price columns' write protection while typing, the row saved on leaving a grid,
// the details of a material and the captions kept level with the slots.
#include "platform/db/decimal.h"
#include "platform/db/query.h"
#include "platform/ui/db_date_edit.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/db_radio_group.h"
#include "platform/ui/db_text.h"
#include "purchasing/consulta/tf_cotacao_compra_ultimas_compras.h"
#include "purchasing/processo/grade_cotacao.h"
#include "tests/purchasing/comum/cotacao_detalhe_fixture.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

using namespace vex::test;
using vex::platform::CellStyle;
using vex::platform::Decimal;
using vex::platform::Message;
using vex::platform::Variant;

namespace {

// ---------------------------------------------------------------------------------------------
// Texts

struct CasoHint {
    const char *nome;
    Variant percentual;
    const char *texto;
};

void PrintTo(const CasoHint &c, std::ostream *os)
{
    *os << c.nome;
}

class HintsPreco : public testing::TestWithParam<CasoHint> {};

// The Brazilian format under any system locale.
TEST_P(HintsPreco, FixedFormat)
{
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto volta = qScopeGuard([antes] { QLocale::setDefault(antes); });
    EXPECT_EQ(HintPreco(GetParam().percentual), QString::fromUtf8(GetParam().texto));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, HintsPreco,
    testing::Values(CasoHint{"null", Variant(), ""}, CasoHint{"zero", Variant(0), "Valor Ideal"},
                    CasoHint{"below", Variant(*Decimal::TryParse("-3")),
                             "3,00% menor que o ideal"},
                    CasoHint{"above", Variant(*Decimal::TryParse("12.5")),
                             "12,50% maior que o ideal"},
                    CasoHint{"thousands", Variant(*Decimal::TryParse("1234.5")),
                             "1.234,50% maior que o ideal"}),
    [](const testing::TestParamInfo<CasoHint> &info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------------------------------------
// The form

class GradesDetalhe : public CotacaoDetalheTeste {
protected:
    // Process with materials 1 and 2 and two open participants with values: slot 1 is the
    // cheapest of material 1 (10 against 20), slot 2 of material 2 (30 against 40).
    static void Prepara(int numero)
    {
        NovoProcesso(numero, 2);
        Solicitacao(numero, numero * 10 + 1, 1);
        Solicitacao(numero, numero * 10 + 2, 2);
        GeraLinhas(numero);
        for (const auto &[ordem, material, total] :
             {std::tuple{1, 1, "10"}, std::tuple{2, 1, "20"}, std::tuple{1, 2, "40"},
              std::tuple{2, 2, "30"}}) {
            PrecoTeste p;
            p.material = material;
            p.total = total;
            Preco(numero, ordem, p);
        }
    }
    static CellStyle Estilo(TF_CotacaoCompraDetalhe &f, int slot, int linha)
    {
        CellStyle estilo;
        f.Slot(slot)->cxGrid->OnGetCellStyle(linha, 0, estilo);
        return estilo;
    }
    static void Foca(vex::platform::DBGrid *grade, const QString &campo)
    {
        const int coluna = grade->ColumnIndex(campo);
        ASSERT_GE(coluna, 0);
        grade->View()->setCurrentIndex(grade->Model()->index(0, coluna));
    }
    static void Tecla(QWidget *alvo, int tecla, const QString &texto = QString())
    {
        QKeyEvent evento(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
        QApplication::sendEvent(alvo, &evento);
    }
    // The list's user without the update right: the detail form opens read-only.
    static void SemDireitoDeAlterar()
    {
        Exec(std::string("INSERT INTO orbeq.direito_usuario (username, no_insert, no_update, "
                         "no_delete) VALUES ('") +
             CompradorLista + "', 0, 1, 0)");
    }
    static void DevolveDireitos()
    {
        Exec(std::string("DELETE FROM orbeq.direito_usuario WHERE username = '") +
             CompradorLista + "'");
    }
    // The column of the materials grid whose cells hold the details button.
    static int ColunaDetalhes(TF_CotacaoCompraDetalhe &f)
    {
        vex::platform::DBGrid *grade = f.cxGridMaterial;
        for (int c = 0; c < grade->ColumnCount(); ++c) {
            if (grade->Column(c).HasCellButton())
                return c;
        }
        return -1;
    }
    // Clicks the details button of a material's row, through the grid.
    static void Detalhes(TF_CotacaoCompraDetalhe &f, int material)
    {
        vex::platform::DBGrid *grade = f.cxGridMaterial;
        const int coluna = ColunaDetalhes(f);
        ASSERT_GE(coluna, 0);
        int linha = -1;
        for (int r = 0; r < f.Q_Material->RecordCount(); ++r) {
            if (f.Q_Material->ValueAt(r, f.Q_Material->FieldByName("CODIGO_MATERIAL"))
                    .AsInteger() == material)
                linha = r;
        }
        ASSERT_GE(linha, 0) << material;
        grade->View()->scrollTo(grade->Model()->index(linha, coluna));
        const QRect botao = grade->CellButtonRect(linha, coluna);
        ASSERT_FALSE(botao.isEmpty());
        QTest::mouseClick(grade->View()->viewport(), Qt::LeftButton, {}, botao.center());
    }
};

// The rows a slot won are painted in the winner's style of its colour; "Adicionar Vencedor" is
// shown exactly while several winners are allowed.
struct CasoEstilo {
    const char *nome;
    bool varios;
    bool slot2TambemVence; // slot 2's own flag on material 1, besides slot 1's
    bool slot1Vence;       // expected for slot 1, row of material 1
    bool slot2Vence;       // expected for slot 2, row of material 1
};

void PrintTo(const CasoEstilo &c, std::ostream *os)
{
    *os << c.nome;
}

class EstilosVencedor : public GradesDetalhe, public testing::WithParamInterface<CasoEstilo> {};

TEST_P(EstilosVencedor, WinnerRowsAndTheAddWinnerButton)
{
    const CasoEstilo &c = GetParam();
    Prepara(120);
    Parametros(c.varios ? "1" : "0", "0");
    Exec("UPDATE orbeq_mat.cotacao_compra_material SET vencedor = 1 WHERE codigo_material = 1 "
         "AND id_cotacao_compra_fornecedor IN (" +
         IdParticipante(120, 1) + (c.slot2TambemVence ? ", " + IdParticipante(120, 2) : "") +
         ")");
    ComDetalhe(120, [&](TF_CotacaoCompraDetalhe &f) {
        ASSERT_TRUE(f.Q_Material->Locate("CODIGO_MATERIAL", Variant(1)));
        const int linha = f.Q_Material->RecNo() - 1;
        const CellStyle um = Estilo(f, 1, linha);
        const CellStyle dois = Estilo(f, 2, linha);
        EXPECT_EQ(um.background, c.slot1Vence ? AzulVencedor().fundo : AzulClaro().fundo);
        EXPECT_EQ(um.font->bold(), c.slot1Vence);
        EXPECT_EQ(dois.background,
                  c.slot2Vence ? AmareloVencedor().fundo : AmereloClaro().fundo);
        EXPECT_EQ(dois.font->bold(), c.slot2Vence);
        if (c.slot2Vence) {
            EXPECT_EQ(dois.foreground, QColor(Qt::blue));
        }
        // Material 2 nobody won.
        ASSERT_TRUE(f.Q_Material->Locate("CODIGO_MATERIAL", Variant(2)));
        EXPECT_EQ(Estilo(f, 1, f.Q_Material->RecNo() - 1).background, AzulClaro().fundo);
        for (int n : {1, 2})
            EXPECT_EQ(f.Slot(n)->btnAlteraVencedor->isHidden(), !c.varios) << n;
    });
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EstilosVencedor,
    testing::Values(CasoEstilo{"oneWinnerBySlotNumber", false, false, true, false},
                    // With one winner per material only the row's winning slot (the lowest) is.
                    CasoEstilo{"oneWinnerIgnoresOtherFlags", false, true, true, false},
                    CasoEstilo{"severalByOwnFlag", true, true, true, true},
                    CasoEstilo{"severalOnlyFlagged", true, false, true, false}),
    [](const testing::TestParamInfo<CasoEstilo> &info) { return std::string(info.param.nome); });

// The material hint while "Material" has the focus, with and without a requester; nothing with
// the focus on "Qtde". The price hint only on a click over the price columns.
TEST_F(GradesDetalhe, Hints)
{
    Prepara(121);
    Exec("UPDATE orbeq_mat.solicitacao_compra SET marca = 'ACME', codigo_funcionario = NULL "
         "WHERE codigo_material = 2");
    ComDetalhe(121, [&](TF_CotacaoCompraDetalhe &f) {
        ASSERT_TRUE(f.Q_Material->Locate("CODIGO_MATERIAL", Variant(1)));
        const int a = f.Q_Material->RecNo() - 1;
        ASSERT_TRUE(f.Q_Material->Locate("CODIGO_MATERIAL", Variant(2)));
        const int b = f.Q_Material->RecNo() - 1;
        Foca(f.cxGridMaterial, "NOME_MATERIAL");
        EXPECT_EQ(f.HintGrade(0, a, 0), "Código: 1\rDescrição: MATERIAL A\r\rSolicitante: 7001 - "
                                        "SOLICITANTE\rMarca Solicitada: ");
        EXPECT_EQ(f.HintGrade(0, b, 0), "Código: 2\rDescrição: MATERIAL B\r\rSolicitante: \rMarca "
                                        "Solicitada: ACME");
        Foca(f.cxGridMaterial, "QUANTIDADE_SOLICITACAO");
        EXPECT_EQ(f.HintGrade(0, a, 0), "");

        // Slot 2 is 100% above the lowest on material 1, the lowest itself on material 2.
        vex::platform::DBGrid *grade = f.Slot(2)->cxGrid;
        Foca(grade, "VALOR_TOTAL_2");
        EXPECT_EQ(f.HintGrade(2, a, 0), "100,00% maior que o ideal");
        EXPECT_EQ(f.HintGrade(2, b, 0), "Valor Ideal");
        Foca(grade, "MARCA_2");
        EXPECT_EQ(f.HintGrade(2, a, 0), "");

        // Through the grid: a move shows nothing, a release shows it.
        Foca(grade, "VALOR_UNITARIO_2");
        const QRect celula = grade->View()->visualRect(grade->Model()->index(a, 1));
        ASSERT_TRUE(celula.isValid());
        QMouseEvent move(QEvent::MouseMove, QPointF(celula.center()),
                         QPointF(grade->View()->viewport()->mapToGlobal(celula.center())),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grade->View()->viewport(), &move);
        EXPECT_FALSE(grade->Hints().Showing());
        QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(celula.center()),
                          QPointF(grade->View()->viewport()->mapToGlobal(celula.center())),
                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grade->View()->viewport(), &solta);
        EXPECT_TRUE(grade->Hints().Showing());
        EXPECT_EQ(grade->Hints().Text(), "100,00% maior que o ideal");
        // Timed out, the same cell hints again only after the time-out.
        grade->HintAt(QPoint(-5, -5), QPoint());
        EXPECT_FALSE(grade->Hints().Showing());
        QApplication::sendEvent(grade->View()->viewport(), &solta);
        EXPECT_FALSE(grade->Hints().Showing());
        grade->HintTimeout();
        QApplication::sendEvent(grade->View()->viewport(), &solta);
        EXPECT_TRUE(grade->Hints().Showing());
        grade->HintTimeout();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

// Typing in a price column sets the participant's ten columns by its state; a participant added
// meanwhile by another session is skipped.
TEST_F(GradesDetalhe, TypingSetsTheWriteProtection)
{
    Prepara(122);
    Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE "
         "id_cotacao_compra_fornecedor = " +
         IdParticipante(122, 2));
    ComDetalhe(122, [&](TF_CotacaoCompraDetalhe &f) {
        // Both unlocked by hand: the keys put each back by its state.
        for (const char *c : {"VALOR_UNITARIO_1", "MARCA_1", "VALOR_UNITARIO_2", "MARCA_2"})
            f.Q_Material->FieldByName(c)->SetReadOnly(c[strlen(c) - 1] == '1');
        Foca(f.Slot(1)->cxGrid, "VALOR_UNITARIO_1");
        Foca(f.Slot(2)->cxGrid, "VALOR_UNITARIO_2");
        Exec("INSERT INTO orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, "
             "id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda) VALUES (12203, 122, 3, "
             "3, 1)");
        Tecla(f.Slot(2)->cxGrid->View(), Qt::Key_5, QStringLiteral("5"));
        EXPECT_FALSE(f.Q_Material->FieldByName("MARCA_1")->ReadOnly());
        EXPECT_FALSE(f.Q_Material->FieldByName("VALOR_UNITARIO_1")->ReadOnly());
        EXPECT_TRUE(f.Q_Material->FieldByName("MARCA_2")->ReadOnly());
        EXPECT_TRUE(f.Q_Material->FieldByName("VALOR_UNITARIO_2")->ReadOnly());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

// Without the update right the columns stay read-only whatever is typed.
TEST_F(GradesDetalhe, ReadOnlyModeKeepsColumnsReadOnly)
{
    Prepara(123);
    SemDireitoDeAlterar();
    ComDetalhe(123, [&](TF_CotacaoCompraDetalhe &f) {
        Foca(f.Slot(1)->cxGrid, "VALOR_UNITARIO_1");
        f.Q_Material->FieldByName("VALOR_UNITARIO_1")->SetReadOnly(true);
        Tecla(f.Slot(1)->cxGrid->View(), Qt::Key_5, QStringLiteral("5"));
        EXPECT_TRUE(f.Q_Material->FieldByName("VALOR_UNITARIO_1")->ReadOnly());
    });
    DevolveDireitos();
}

// One Enter moves exactly one cell.
TEST_F(GradesDetalhe, EnterMovesOneCell)
{
    Prepara(124);
    ComDetalhe(124, [&](TF_CotacaoCompraDetalhe &f) {
        vex::platform::DBGrid *grade = f.Slot(1)->cxGrid;
        Foca(grade, "VALOR_UNITARIO_1");
        grade->View()->setFocus();
        const int antes = grade->CurrentColumn();
        Tecla(grade->View(), Qt::Key_Return);
        EXPECT_EQ(grade->CurrentColumn(), antes + 1);
    });
}

// Leaving a grid saves the row in edit, unless another session determined the winners.
TEST_F(GradesDetalhe, LeavingAGridSavesTheRow)
{
    Prepara(125);
    ComDetalhe(125, [&](TF_CotacaoCompraDetalhe &f) {
        ASSERT_TRUE(f.Q_Material->Locate("CODIGO_MATERIAL", Variant(1)));
        f.Q_Material->Edit();
        f.Q_Material->FieldByName("MARCA_1")->SetValue(Variant("ACME"));
        Exec("UPDATE orbeq_mat.cotacao_compra_material SET vencedor = 1 WHERE "
             "id_cotacao_compra_fornecedor = " +
             IdParticipante(125, 2));
        f.cxGridExit();
        EXPECT_EQ(f.Q_Material->State(), vex::platform::dsEdit);
        EXPECT_EQ(Valor("SELECT coalesce(marca, '-') FROM orbeq_mat.cotacao_compra_material "
                        "WHERE codigo_material = 1 AND id_cotacao_compra_fornecedor = " +
                        IdParticipante(125, 1)),
                  "-");
        Exec("UPDATE orbeq_mat.cotacao_compra_material SET vencedor = 0");
        // Through the focus leaving the grid for another control.
        f.activateWindow();
        QApplication::processEvents();
        f.Slot(1)->cxGrid->View()->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), f.Slot(1)->cxGrid->View());
        f.DBEDescricao->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(f.Q_Material->State(), vex::platform::dsBrowse);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Valor("SELECT marca FROM orbeq_mat.cotacao_compra_material WHERE codigo_material = "
                    "1 AND id_cotacao_compra_fornecedor = " +
                    IdParticipante(125, 1)),
              "ACME");
}

// The details of a material show once the pending edits are in the database.
TEST_F(GradesDetalhe, DetailsAfterSavingEdits)
{
    Prepara(126);
    ComDetalhe(126, [&](TF_CotacaoCompraDetalhe &f) {
        ASSERT_TRUE(f.Q_Material->Locate("CODIGO_MATERIAL", Variant(2)));
        f.Q_Material->Edit();
        f.Q_Material->FieldByName("MARCA_1")->SetValue(Variant("ACME"));
        f.Slot(1)->Q_Fornecedor->Edit();
        f.Slot(1)->Q_Fornecedor->FieldByName("PRAZO_ENTREGA")->SetValue(Variant(9));
        bool mostrou = false;
        dialogs->ExpectModal<TF_CotacaoCompraUltimasCompras>(
            [&](TF_CotacaoCompraUltimasCompras &v) {
                mostrou = true;
                EXPECT_EQ(Valor("SELECT marca FROM orbeq_mat.cotacao_compra_material WHERE "
                                "codigo_material = 2 AND id_cotacao_compra_fornecedor = " +
                                IdParticipante(126, 1)),
                          "ACME");
                EXPECT_EQ(Valor("SELECT prazo_entrega FROM orbeq_mat.cotacao_compra_fornecedor "
                                "WHERE id_cotacao_compra_fornecedor = " +
                                IdParticipante(126, 1)),
                          "9");
                EXPECT_EQ(v.DBECodigoMaterial->text(), "2");
                v.Close();
            });
        Detalhes(f, 2);
        dialogs->Verify();
        EXPECT_TRUE(mostrou);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

// The details button of a row that is not the current one: leaving the current row saves it,
// the participant's pending edit is saved too, and the view shows the clicked row's material.
// Each way out of the view (closed, or an error escaping while it shows) frees it.
TEST_F(GradesDetalhe, DetailsOfAnotherRow)
{
    Prepara(128);
    ComDetalhe(128, [&](TF_CotacaoCompraDetalhe &f) {
        struct Caso {
            const char *nome;
            int atual;
            int clicado;
            bool falha; // an error escapes while the view shows
        };
        for (const Caso &c : {Caso{"second row from the first", 1, 2, false},
                              Caso{"first row from the second", 2, 1, false},
                              Caso{"error inside the view", 1, 2, true}}) {
            SCOPED_TRACE(c.nome);
            erros.clear();
            const std::string marca = std::string("MARCA ") + c.nome;
            ASSERT_TRUE(f.Q_Material->Locate("CODIGO_MATERIAL", Variant(c.atual)));
            f.Q_Material->Edit();
            f.Q_Material->FieldByName("MARCA_1")->SetValue(Variant(QString::fromStdString(marca)));
            f.Slot(1)->Q_Fornecedor->Edit();
            f.Slot(1)->Q_Fornecedor->FieldByName("PRAZO_ENTREGA")->SetValue(Variant(c.clicado * 7));
            int mostrou = 0;
            dialogs->ExpectModal<TF_CotacaoCompraUltimasCompras>(
                [&](TF_CotacaoCompraUltimasCompras &v) {
                    ++mostrou;
                    EXPECT_EQ(v.parent(), &f);
                    EXPECT_EQ(v.DBECodigoMaterial->text(), QString::number(c.clicado));
                    EXPECT_EQ(f.Q_Material->FieldByName("CODIGO_MATERIAL")->AsInteger(),
                              c.clicado);
                    EXPECT_EQ(Valor("SELECT marca FROM orbeq_mat.cotacao_compra_material WHERE "
                                    "codigo_material = " +
                                    std::to_string(c.atual) +
                                    " AND id_cotacao_compra_fornecedor = " +
                                    IdParticipante(128, 1)),
                              marca);
                    EXPECT_EQ(Valor("SELECT prazo_entrega FROM "
                                    "orbeq_mat.cotacao_compra_fornecedor WHERE "
                                    "id_cotacao_compra_fornecedor = " +
                                    IdParticipante(128, 1)),
                              std::to_string(c.clicado * 7));
                    if (c.falha)
                        throw std::runtime_error("falha dentro dos detalhes");
                    v.Close();
                });
            Detalhes(f, c.clicado);
            dialogs->Verify();
            EXPECT_EQ(mostrou, 1);
            EXPECT_TRUE(f.findChildren<TF_CotacaoCompraUltimasCompras *>().isEmpty());
            EXPECT_EQ(f.Q_Material->State(), vex::platform::dsBrowse);
            EXPECT_EQ(f.Q_Material->FieldByName("CODIGO_MATERIAL")->AsInteger(), c.clicado);
            if (c.falha) {
                ASSERT_EQ(erros.size(), 1);
                EXPECT_TRUE(erros.first().contains("falha dentro dos detalhes"));
            } else {
                EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
            }
        }
    });
}

// Without the update right the details stay closed, as every other control of the form.
TEST_F(GradesDetalhe, NoDetailsInReadOnlyMode)
{
    Prepara(129);
    SemDireitoDeAlterar();
    ComDetalhe(129, [&](TF_CotacaoCompraDetalhe &f) {
        ASSERT_TRUE(f.cxGridMaterial->ReadOnly());
        Detalhes(f, 2);
        EXPECT_EQ(f.Q_Material->FieldByName("CODIGO_MATERIAL")->AsInteger(), 2);
        EXPECT_TRUE(f.findChildren<TF_CotacaoCompraUltimasCompras *>().isEmpty());
    });
    DevolveDireitos();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

// When the participants no longer fit, the horizontal scroll bar takes height from the slots and
// the left columns give up the same height. Either way the first rows of the materials grid
// (whose title holds a picture), the "Valor Ideal" grid and the slots' grids lie at one height,
// the grids end at one height, and the captions column stands beside the slot's terms and
// buttons.
TEST_F(GradesDetalhe, LeftColumnsStayLevel)
{
    struct Caso {
        int processo;
        int participantes;
        bool barra;
    };
    const Caso casos[] = {{127, 1, false}, {137, 3, true}};
    for (const Caso &c : casos) {
        NovoProcesso(c.processo, c.participantes);
        Solicitacao(c.processo, c.processo * 10 + 1, 1);
        GeraLinhas(c.processo);
    }
    int margemSemBarra = -1;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.participantes);
        ComDetalhe(c.processo, [&](TF_CotacaoCompraDetalhe &f) {
            const auto em = [&f](const QWidget *w, int y = 0) {
                return w->mapTo(&f, QPoint(0, y)).y();
            };
            const auto linha = [&f](vex::platform::DBGrid *g) {
                const QRect r = g->View()->visualRect(g->Model()->index(0, 0));
                return std::pair{g->View()->viewport()->mapTo(&f, r.topLeft()).y(), r.height()};
            };
            f.show();
            QApplication::processEvents();
            f.pnlFornecedorResize(1);
            QApplication::processEvents();
            ASSERT_EQ(f.sbFornecedores->horizontalScrollBar()->isVisible(), c.barra);
            const int margem = f.pnlLabels->parentWidget()->layout()->contentsMargins().bottom();
            if (c.barra) {
                const int altura = f.sbFornecedores->horizontalScrollBar()->height();
                EXPECT_GT(altura, 0);
                EXPECT_EQ(margem, margemSemBarra + altura);
            } else {
                margemSemBarra = margem;
            }
            SlotFornecedor *s = f.Slot(1);
            const auto primeira = linha(s->cxGrid);
            EXPECT_GT(primeira.second, 0);
            std::vector<vex::platform::DBGrid *> grades{f.cxGridMaterial, f.cxGridValorIdeal};
            for (int n = 2; n <= c.participantes; ++n)
                grades.push_back(f.Slot(n)->cxGrid);
            for (vex::platform::DBGrid *g : grades) {
                SCOPED_TRACE(g->objectName().toStdString());
                EXPECT_EQ(linha(g), primeira);
                EXPECT_EQ(em(g, g->height()), em(s->cxGrid, s->cxGrid->height()));
            }
            // The details buttons are in reach without scrolling sideways.
            EXPECT_FALSE(f.cxGridMaterial->View()->horizontalScrollBar()->isVisible());
            EXPECT_EQ(em(f.pnlLabels), em(s->PanelFornecedorCotacao));
            EXPECT_EQ(em(f.pnlLabels, f.pnlLabels->height()),
                      em(s->PanelFornecedorBotoes, s->PanelFornecedorBotoes->height()));
        });
    }
}

// Every caption of the captions column stands level with its own row in each slot shown: with
// one participant, with three (the scroll bar showing, scrolled to the last), and once a style
// sheet has laid the rows out anew without the slot panels changing size.
TEST_F(GradesDetalhe, CaptionsLevelWithTheirRows)
{
    struct Linha {
        const char *legenda;
        const char *campo;
    };
    const Linha linhas[] = {
        {"Local Entrega", "edtLocalEntrega"},
        {"Prazo Entrega", "edtPrazoEntrega"},
        {"Validade", "edtValidade"},
        {"Prazo Pagamento", "cmbPrazoPagamento"},
        {"Moeda", "edtMoeda"},
        {"Frete por Conta", "rdgFretePorConta"},
        {"Valor Frete", "edtValorFrete"},
        {"Observações", "edtObservacao"},
        {"Desconto", "edtDesconto"},
        {"Acréscimo", "edtAcrescimo"},
        {"Total", "txtValorTotal"},
        {"Formato Envio", "ComboProposta"},
    };
    struct Caso {
        int processo;
        int participantes;
        const char *estilo; // the form's style sheet
    };
    const Caso casos[] = {{138, 1, ""}, {139, 3, ""}, {139, 3, "QComboBox { min-height: 34px; }"}};
    for (int processo : {138, 139}) {
        NovoProcesso(processo, processo == 138 ? 1 : 3);
        Solicitacao(processo, processo * 10 + 1, 1);
        GeraLinhas(processo);
    }
    // The rows of slot 1 (top and height of each control, within the terms and button panels)
    // without a style sheet: the style sheet must change them.
    std::vector<std::pair<int, int>> linhasPadrao;
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.participantes << " participants, style " << c.estilo);
        ComDetalhe(c.processo, [&](TF_CotacaoCompraDetalhe &f) {
            const auto centro = [&f](const QWidget *w) {
                return w->mapTo(&f, QPoint(0, w->height() / 2)).y();
            };
            f.show();
            QApplication::processEvents();
            const int altura = f.Slot(1)->pnlFornecedor->height();
            if (*c.estilo) {
                f.setStyleSheet(QString::fromLatin1(c.estilo));
                QApplication::processEvents();
                EXPECT_EQ(f.Slot(1)->pnlFornecedor->height(), altura);
            }
            if (c.participantes > 1) {
                ASSERT_TRUE(f.sbFornecedores->horizontalScrollBar()->isVisible());
                f.btnFinalFornecedores->click();
                QApplication::processEvents();
                EXPECT_GT(f.sbFornecedores->horizontalScrollBar()->value(), 0);
            }
            std::map<QString, QLabel *> legendas;
            for (QLabel *l : f.pnlLabels->findChildren<QLabel *>())
                legendas[l->text()] = l;
            ASSERT_EQ(legendas.size(), std::size(linhas));
            std::vector<std::pair<int, int>> linhasSlot1;
            for (const Linha &l : linhas) {
                SCOPED_TRACE(l.legenda);
                QLabel *legenda = legendas[QString::fromUtf8(l.legenda)];
                ASSERT_NE(legenda, nullptr);
                EXPECT_TRUE(legenda->isVisible());
                EXPECT_GE(legenda->y(), 0);
                EXPECT_LE(legenda->y() + legenda->height(), f.pnlLabels->height());
                for (int n : {1, c.participantes}) {
                    SCOPED_TRACE(n);
                    const auto *campo = f.findChild<QWidget *>(QString::fromLatin1(l.campo) + u'_' +
                                                               QString::number(n));
                    ASSERT_NE(campo, nullptr);
                    ASSERT_TRUE(campo->isVisible());
                    if (n == 1)
                        linhasSlot1.emplace_back(campo->y(), campo->height());
                    EXPECT_LE(std::abs(centro(legenda) - centro(campo)), 2)
                        << "caption " << centro(legenda) << ", field " << centro(campo);
                }
            }
            if (!*c.estilo)
                linhasPadrao = linhasSlot1;
            else
                EXPECT_NE(linhasSlot1, linhasPadrao);
        });
    }
}

// Every row of a slot's terms shows whole at the height it needs: the freight radio group shows
// its three choices, no row overlaps the next, the total stands below the surcharge. The slot is
// as wide as its grid's columns, which show a total with thousands separators whole.
TEST_F(GradesDetalhe, SlotRowsAndValuesShowWhole)
{
    NovoProcesso(141, 1);
    Solicitacao(141, 1411, 1);
    Solicitacao(141, 1412, 2);
    GeraLinhas(141);
    PrecoTeste preco;
    preco.total = "123456.78";
    Preco(141, 1, preco);
    // A unit price with three whole digits and the column's five decimals, on the second row.
    Exec("UPDATE orbeq_mat.cotacao_compra_material SET valor_unitario = 7.92, percentual_icms = "
         "12 WHERE id_cotacao_compra_fornecedor = " +
         IdParticipante(141, 1));
    Exec("UPDATE orbeq_mat.cotacao_compra_material SET valor_unitario = 118.4 WHERE "
         "codigo_material = 2 AND id_cotacao_compra_fornecedor = " +
         IdParticipante(141, 1));
    ComDetalhe(141, [&](TF_CotacaoCompraDetalhe &f) {
        f.show();
        QApplication::processEvents();
        SlotFornecedor *s = f.Slot(1);
        ASSERT_NE(s, nullptr);
        const QWidget *linhas[] = {s->edtLocalEntrega,   s->edtPrazoEntrega, s->edtValidade,
                                   s->cmbPrazoPagamento, s->edtMoeda,        s->rdgFretePorConta,
                                   s->edtValorFrete,     s->edtObservacao,   s->edtDesconto,
                                   s->edtAcrescimo,      s->txtValorTotal};
        int fimAnterior = -1;
        for (const QWidget *linha : linhas) {
            SCOPED_TRACE(linha->objectName().toStdString());
            const int topo = linha->mapTo(&f, QPoint()).y();
            EXPECT_GE(topo, fimAnterior);
            // The least height the control asks for, its own when it sets one (the memo's).
            const int minimo = linha->minimumHeight() > 0 ? linha->minimumHeight()
                                                          : linha->minimumSizeHint().height();
            EXPECT_GE(linha->height(), minimo);
            fimAnterior = topo + linha->height();
        }
        const auto escolhas = s->rdgFretePorConta->findChildren<QRadioButton *>();
        EXPECT_EQ(escolhas.size(), 3);
        for (const QRadioButton *escolha : escolhas) {
            SCOPED_TRACE(escolha->text().toStdString());
            EXPECT_TRUE(escolha->isVisible());
            EXPECT_GE(escolha->height(), escolha->sizeHint().height());
            EXPECT_TRUE(s->rdgFretePorConta->rect().contains(escolha->geometry()));
        }
        QTableView *grade = s->cxGrid->View();
        EXPECT_GE(grade->viewport()->width(), grade->horizontalHeader()->length());
        const int total = s->cxGrid->ColumnIndex(QStringLiteral("VALOR_TOTAL_1"));
        const QString texto = grade->model()->index(0, total).data().toString();
        EXPECT_EQ(texto, "123.456,78");
        const int unitario = s->cxGrid->ColumnIndex(QStringLiteral("VALOR_UNITARIO_1"));
        EXPECT_EQ(grade->model()->index(1, unitario).data().toString(), "118,40000");
        // Every value of the rows shows whole at the fractional width it is laid out with: the
        // cell's margins and grid line beside its text.
        const int margem =
            2 * (grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1) + 1;
        const QAbstractItemModel *modelo = grade->model();
        for (int linha = 0; linha < 2; ++linha) {
            for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
                const QModelIndex celula = modelo->index(linha, coluna);
                const QString valor = celula.data().toString();
                if (grade->isColumnHidden(coluna) || valor.isEmpty())
                    continue;
                SCOPED_TRACE(valor.toStdString());
                const QVariant fonte = celula.data(Qt::FontRole);
                const QFontMetricsF medida(fonte.isValid() ? fonte.value<QFont>() : grade->font());
                EXPECT_LE(medida.horizontalAdvance(valor) + margem, grade->columnWidth(coluna));
            }
        }
    });
}

} // namespace
