// The direct order list on the test cluster: new-order defaults, numbering, the checks before a
// row is posted, the marks, the sending checks with the IN-list keys, deleting and the rights.
#include "core_xe/routines/u_orbeq7.h"
#include "directorder/ordem/tf_ordem_compra_direta.h"
#include "directorder/ordem/tf_ordem_compra_direta_detalhe.h"
#include "directorder/ordem/tf_ordem_compra_direta_enviar.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_grid_model.h"
#include "tests/directorder/ordem_compra_direta_fixture.h"

#include <QAction>
#include <QDate>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vex::platform;
using vex::test::OrdemCompraDiretaTeste;

namespace {

// Reads the field from the row the dataset stands on, so callers move with VaiPara first. During
// an Insert it reads the new, still unposted row, which is how the default values are checked.
QString Texto(Query *q, const char *campo)
{
    return q->FieldByName(QString::fromLatin1(campo))->AsString();
}

// The base fixture supplies the open list, the scripted dialogs and the database helpers; this
// class adds only the two helpers about marks that the tests below share.
class ListaOrdemTest : public OrdemCompraDiretaTeste {
protected:
    // Ticks or unticks the mark cell of the current row as the user does.
    void Marca(bool marcado)
    {
        // The tick goes through the grid model with the check-state role, so any refusal of the
        // mark runs as it would for the user. ViewRow turns the dataset row into the grid row,
        // since sorting, filtering or grouping can make them differ. Column 0 has to be the mark
        // column, and the row must be one the grid shows.
        DBGridModel *modelo = lista->cxGridPrincipal->Model();
        modelo->setData(modelo->index(modelo->ViewRow(lista->MainTable->CurrentRow()), 0),
                        marcado ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    // Gives number and mark of each row as one string, for example "604=0;601=0;", so one
    // comparison covers order, presence and mark. It reads by row index and leaves the current row
    // alone. The rows are the dataset's: a filter on the dataset shortens the string, while a
    // filter of the grid does not.
    QString Marcas()
    {
        QString texto;
        Field *numero = lista->MainTable->FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"));
        Field *marca = lista->MainTable->FieldByName(QStringLiteral("SELECIONADO"));
        for (int linha = 0; linha < lista->MainTable->RecordCount(); ++linha)
            texto += numero->DisplayTextAt(linha) + "=" + marca->DisplayTextAt(linha) + ";";
        return texto;
    }
};

// This is SQL text rather than a date: it ends up inside the insert statement and the server
// evaluates it, as with "NULL" and the quoted "'S'" passed beside it. It gives a forecast five
// days after the server's today.
const char *const Previsao = "trunc(sysdate()) + 5";

TEST_F(ListaOrdemTest, ListsTheCompanysOrdersOfThePeriodNewestFirst)
{
    // The arguments that matter here are the number, the approval, the workflow flag (third) and
    // the forecast, then the order's value. The optional last argument sets how many days back the
    // emission lies.
    InsereOrdem(601, "NULL", 0, 0, Previsao, 100);
    InsereOrdem(602, "'S'", 0, 0, Previsao, 100);
    InsereOrdem(603, "NULL", 0, 0, Previsao, 100, 45); // before the period
    // RETURNING 1 makes the UPDATE yield a row, like the SELECTs that Admin is given elsewhere.
    // The change has to precede AbreLista, because the list shows what it read on opening.
    Admin("UPDATE orbeq_mat.ordem_compra SET codigo_empresa = 2 WHERE numero_ordem_compra = 602 "
          "RETURNING 1");
    InsereOrdem(604, "NULL", 1, 0, Previsao, 100);
    InsereOrdem(605, "NULL", 0, 0, Previsao, 100); // of a sales order: another origin
    Admin("UPDATE orbeq_mat.ordem_compra SET origem = 'O' WHERE numero_ordem_compra = 605 RETURNING 1");
    AbreLista();
    // Of the five orders 602 drops out by company, 603 by date and 605 by origin. That leaves 604
    // before 601, the higher number first.
    EXPECT_EQ(Marcas(), "604=0;601=0;");
    EXPECT_EQ(lista->cmbEmpresa->currentText(), "(01) METALURGICA UM");
    // The list opens on its first row, 604. No approval yet together with workflow 1 reads as
    // "Liberado Aprovação"; with workflow 0 the same order would read "Pendente".
    EXPECT_EQ(Texto(lista->MainTable, "SITUACAO_COMPRA"), "Liberado Aprovação");
    EXPECT_EQ(Texto(lista->MainTable, "DESCRICAO_MOEDA_CIFRA"), "(R$) REAL");
}

// A session whose company is not permitted works on the first company listed.
TEST_F(ListaOrdemTest, AForbiddenSessionCompanyFallsBackToTheFirstListed)
{
    // The session is opened with company 7 and the form is then created and shown by hand, since
    // AbreLista is given at most a user name in these tests. The login has to come first, because
    // the form picks its company from the session.
    Conecta(vex::test::CompradorOrdem, QStringLiteral("7"));
    lista = CreateForm<TF_OrdemCompraDireta>();
    lista->FormShow();
    EXPECT_EQ(lista->cmbEmpresa->currentIndex(), 0);
    EXPECT_EQ(lista->cmbEmpresa->currentText(), "(01) METALURGICA UM");
    // The combo could show the right company while the query still asked for company 7, so the
    // bound parameter is checked as well.
    EXPECT_EQ(lista->MainTable->ParamByName("CODIGO_EMPRESA").Value().AsString(), "1");
    // A new order belongs to the company shown, with its currency.
    lista->MainTable->Insert();
    EXPECT_EQ(Texto(lista->MainTable, "CODIGO_EMPRESA"), "1");
    EXPECT_EQ(Texto(lista->MainTable, "DESCRICAO_EMPRESA"), "1 - METALURGICA UM");
    EXPECT_EQ(Texto(lista->MainTable, "CODIGO_INDICE"), "1");
    lista->MainTable->Cancel();
}

TEST_F(ListaOrdemTest, NewOrderTakesTheDefaults)
{
    AbreLista();
    // The year comes from the server's clock, not from the machine running the test, since the
    // order's year is expected to follow the server too.
    const QString ano = QString::number(DataServidor().Year());
    // Nothing is posted in this test: the values below must be there as soon as Insert returns,
    // before the user has typed anything.
    lista->MainTable->Insert();
    const struct {
        const char *campo;
        QString valor;
    } casos[] = {
        {"SELECIONADO", "0"},
        {"SEQUENCIAL_ORDEM_COMPRA", "501"},
        {"NUMERO_ORDEM_COMPRA", "501"},
        {"ANO_ORDEM_COMPRA", ano},
        {"NUMERO_ORDEM", ano + "/501"},
        {"DIRETA", "1"},
        {"WORKFLOW", "0"},
        {"ENVIADA", "0"},
        {"TIPO_ACRESCIMO", "P"},
        {"TIPO_DESCONTO", "P"},
        {"TIPO_FRETE", "C"},
        {"CODIGO_INDICE", "1"},
        {"SITUACAO_COMPRA", "Pendente"},
        {"USUARIO_CRIACAO", "OC_COMPRADOR"},
        {"CODIGO_EMPRESA", "1"},
        {"DESCRICAO_EMPRESA", "1 - METALURGICA UM"},
        {"ORIGEM", "C"},
        {"ORIGEM_DESCRICAO", "Cadastro"},
        {"ID_CATEGORIA_COMPRA_DIRETA", "2"},
        {"CODIGO_CATEGORIA", "GERAL"},
        {"DESCRICAO_CATEGORIA", "COMPRA GERAL"},
        {"SEQUENCIAL_LOCAL_ENTREGA", "2"},
        {"LOCAL_ENTREGA", "PATIO"},
        {"REDESPACHO", "0"},
        {"FRETE", "0"},
        {"DESCONTO2", "0"},
    };
    // Each expectation carries the field name, so one wrong default is reported by name and the
    // remaining ones are still compared.
    for (const auto &caso : casos)
        EXPECT_EQ(Texto(lista->MainTable, caso.campo), caso.valor) << caso.campo;
    // The emission must be the bare date. A value with a time of day in it would differ from
    // DatePart and fail here.
    EXPECT_EQ(lista->MainTable->FieldByName("DATA_EMISSAO")->AsDateTime(), DataServidor().DatePart());
}

// The pair taken, repeatedly, gives the next free number; sequence and number stay equal.
TEST_F(ListaOrdemTest, ANewOrderIsRenumberedWhileItsPairIsTaken)
{
    AbreLista();
    // The new row takes 501 at Insert, and only then do 501 and 502 appear in the table, as if
    // other users had saved first. With the sequence set to 501 its next value is 502, which is
    // taken too, so Post has to draw again and ends at 503. A single retry would stop at 502 and
    // fail.
    lista->MainTable->Insert();
    InsereOrdem(501, "NULL", 0, 0, Previsao, 0);
    InsereOrdem(502, "NULL", 0, 0, Previsao, 0);
    Admin("SELECT setval('orbeq_mat.sq_numero_ordem_compra', 501)");
    // The forecast lies three days ahead, so the check against the emission date lets the Post
    // through and only the numbering is being tested.
    lista->MainTable->FieldByName("PREVISAO_ENTREGA")->SetValue(Variant(DataServidor().DatePart() + 3));
    lista->MainTable->Post();
    EXPECT_EQ(Texto(lista->MainTable, "NUMERO_ORDEM_COMPRA"), "503");
    EXPECT_EQ(Texto(lista->MainTable, "SEQUENCIAL_ORDEM_COMPRA"), "503");
    // The displayed number is a text of its own, built as year/number at Insert. It must be
    // rebuilt after the renumbering, or it would still end in /501.
    EXPECT_TRUE(Texto(lista->MainTable, "NUMERO_ORDEM").endsWith("/503"));
}

TEST_F(ListaOrdemTest, BeforePostChecks)
{
    AbreLista();
    const DateTime hoje = DataServidor().DatePart();
    // Each case starts from a fresh Insert whose defaults are valid, and its function then spoils
    // what the label names. An empty message means the Post must succeed, so the forecast on the
    // emission day shows that equal dates are accepted.
    const struct {
        const char *rotulo;
        std::function<void(Query *)> prepara;
        QString erro;
    } casos[] = {
        {"no category", [](Query *q) { q->FieldByName("ID_CATEGORIA_COMPRA_DIRETA")->Clear(); },
         "ATENÇÃO! É obrigatório informar a Categoria da Compra Direta. Por favor verifique."},
        {"no emission", [](Query *q) { q->FieldByName("DATA_EMISSAO")->Clear(); },
         "ATENÇÃO! Data de Emissão precisa estar preenchida. Por favor verifique."},
        {"forecast before emission",
         [hoje](Query *q) { q->FieldByName("PREVISAO_ENTREGA")->SetValue(Variant(hoje - 1)); },
         "ATENÇÃO! Data de Previsão de Entrega precisa ser maior ou igual a Data de Emissão. Por "
         "favor verifique."},
        {"unknown place",
         [](Query *q) { q->FieldByName("SEQUENCIAL_LOCAL_ENTREGA")->SetValue(Variant(99)); },
         "ATENÇÃO! Local de Entrega não localizado. Por favor verifique."},
        {"forecast on the emission day",
         [hoje](Query *q) { q->FieldByName("PREVISAO_ENTREGA")->SetValue(Variant(hoje)); }, ""},
        {"workflow skips every check",
         [](Query *q) {
             // The cleared category and place 99 are each refused in the cases above. With
             // workflow 1 the same row must post without a message.
             q->FieldByName("WORKFLOW")->SetValue(Variant(1));
             q->FieldByName("ID_CATEGORIA_COMPRA_DIRETA")->Clear();
             q->FieldByName("SEQUENCIAL_LOCAL_ENTREGA")->SetValue(Variant(99));
         },
         ""},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        lista->MainTable->Insert();
        caso.prepara(lista->MainTable);
        if (!caso.erro.isEmpty()) {
            // The dialog opens inside Post, so it has to be announced beforehand. A refusal raises
            // EAbort and leaves the row in dsInsert, where the user can still correct it.
            dialogs->Expect(Message::Error, caso.erro);
            EXPECT_THROW(lista->MainTable->Post(), EAbort);
            EXPECT_EQ(lista->MainTable->State(), dsInsert);
            // The default place had filled LOCAL_ENTREGA with PATIO. An unknown code must empty
            // that text, or the row would name a place that does not belong to its code.
            if (QString(caso.rotulo) == "unknown place") {
                EXPECT_EQ(Texto(lista->MainTable, "LOCAL_ENTREGA"), "");
            }
            // Dropping the refused row lets the next case begin with a clean Insert.
            lista->MainTable->Cancel();
        } else {
            lista->MainTable->Post();
            EXPECT_EQ(lista->MainTable->State(), dsBrowse);
        }
        dialogs->Verify();
    }
}

TEST_F(ListaOrdemTest, DeliveryTermIsAbsoluteWholeDays)
{
    AbreLista();
    const DateTime agora = DataServidor();
    // The term is counted from the server's present moment, not from the emission: 3.6 days ahead
    // gives 3, cut and not rounded, whereas counting from an emission five days back would give at
    // least 8. A forecast two days ago gives -2 and a fraction, stored as 2.
    const struct {
        double previsao;
        QString prazo;
    } casos[] = {{3.6, "3"}, {-2.0, "2"}};
    for (const auto &caso : casos) {
        lista->MainTable->Insert();
        // The emission is moved back five days so that the forecast of two days ago still follows
        // it and the date check does not refuse the row.
        lista->MainTable->FieldByName("DATA_EMISSAO")->SetValue(Variant(agora.DatePart() - 5));
        lista->MainTable->FieldByName("PREVISAO_ENTREGA")->SetValue(Variant(agora + caso.previsao));
        lista->MainTable->Post();
        EXPECT_EQ(Texto(lista->MainTable, "PRAZO_ENTREGA"), caso.prazo) << caso.previsao;
    }
}

TEST_F(ListaOrdemTest, MarksFollowStateForecastAndItems)
{
    const QString situacao = "OPERAÇÃO NÃO PERMITIDA! Não é permitido selecionar uma Ordem de Compra "
                             "com a situação %1. Por favor verifique!";
    const QString previsao = "OPERAÇÃO NÃO PERMITIDA! É obrigatório preencher a Previsão de Entrega "
                             "da Ordem de Compra. Por favor verifique.";
    const QString itens = "OPERAÇÃO NÃO PERMITIDA! É obrigatório informar o(s) Iten(s) da Ordem de "
                          "Compra. Por favor verifique.";
    // Some rows also fix the order of the checks. Order 703 is pending and has no forecast, and
    // the forecast message wins over the one about its state. Order 706 is approved, but a
    // forecast of 30/12/1899 counts as none. Order 707 has value 0, which the fixture turns into
    // an order without items.
    const struct {
        int numero;
        const char *aprovado;
        int workflow;
        const char *previsao;
        double valor;
        QString erro;
    } casos[] = {
        {701, "'S'", 0, Previsao, 10, ""},
        {702, "NULL", 0, Previsao, 10, situacao.arg("Pendente")},
        {703, "NULL", 0, "NULL", 10, previsao},
        {704, "NULL", 1, Previsao, 10, situacao.arg("Liberado Aprovação")},
        {705, "'N'", 0, Previsao, 10, situacao.arg("Reprovado")},
        {706, "'S'", 0, "to_date('30/12/1899', 'dd/mm/yyyy')", 10, previsao},
        {707, "'S'", 0, Previsao, 0, itens},
    };
    for (const auto &caso : casos)
        InsereOrdem(caso.numero, caso.aprovado, caso.workflow, 0, caso.previsao, caso.valor);
    AbreLista();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.numero);
        VaiPara(caso.numero);
        if (!caso.erro.isEmpty())
            dialogs->Expect(Message::Error, caso.erro);
        // A refused tick shows its message during this call and must leave the mark at 0; an
        // accepted one shows nothing and sets it to 1.
        Marca(true);
        dialogs->Verify();
        EXPECT_EQ(Texto(lista->MainTable, "SELECIONADO"), caso.erro.isEmpty() ? "1" : "0");
    }
    // A mark is no change: nothing waits to be written, and unticking is never refused.
    EXPECT_FALSE(lista->MainTable->UpdatesPending());
    VaiPara(701);
    Marca(false);
    EXPECT_EQ(Texto(lista->MainTable, "SELECIONADO"), "0");
    // Only 701 was ever accepted, so unticking it brings the count back to zero.
    EXPECT_EQ(lista->contaSelecionados(), 0);
}

TEST_F(ListaOrdemTest, SelectAllActsOnTheFilteredRowsAndInvertFlips)
{
    InsereOrdem(801, "'S'", 0, 0, Previsao, 10);
    InsereOrdem(802, "'S'", 0, 0, Previsao, 10);
    InsereOrdem(803, "NULL", 0, 0, Previsao, 10);
    InsereOrdem(804, "'S'", 0, 0, Previsao, 10);
    AbreLista();
    // This filter sits on the dataset itself, so 802 vanishes from Marcas as well. The tests with
    // SetFilter or "Filtrar..." filter in the grid instead, where the dataset keeps its rows.
    lista->MainTable->OnFilterRecord = [](Dataset &d) {
        return d.FieldByName("NUMERO_ORDEM_COMPRA")->AsString() != "802";
    };
    lista->MainTable->SetFiltered(true);
    VaiPara(803);
    // Order 803 is pending, so it is passed over without a message, unlike a tick by hand. The
    // current row must still be 803 afterwards, although the button has worked through the other
    // rows.
    lista->b_SelecionarTodos->click();
    EXPECT_EQ(Marcas(), "804=1;803=0;801=1;");
    EXPECT_EQ(Texto(lista->MainTable, "NUMERO_ORDEM_COMPRA"), "803");
    lista->MainTable->SetFiltered(false);
    EXPECT_EQ(Marcas(), "804=1;803=0;802=0;801=1;");
    // With the filter off all four rows take part: 804 and 801 go from 1 to 0, 802 from 0 to 1,
    // and 803 stays at 0 because it may not be marked.
    lista->b_InverterSelecao->click();
    EXPECT_EQ(Marcas(), "804=0;803=0;802=1;801=0;");
    lista->b_DesmarcarTodos->click();
    EXPECT_EQ(Marcas(), "804=0;803=0;802=0;801=0;");
    EXPECT_FALSE(lista->MainTable->UpdatesPending());
}

// The user sorts, filters and groups the list by any column but the mark.
TEST_F(ListaOrdemTest, TheMarkColumnOffersNoSortFilterGroupNorMove)
{
    AbreLista();
    DBGrid *grade = lista->cxGridPrincipal;
    const int marca = grade->ColumnIndex("SELECIONADO");
    const int situacao = grade->ColumnIndex("SITUACAO_COMPRA");
    // One permitted action on the mark column is enough to fail this. The state column is checked
    // next to it to show that the grid does allow these actions in general.
    EXPECT_FALSE(grade->CanSort(marca) || grade->CanFilter(marca) || grade->CanGroup(marca) ||
                 grade->CanMove(marca));
    EXPECT_TRUE(grade->CanSort(situacao) && grade->CanFilter(situacao) &&
                grade->CanGroup(situacao) && grade->CanMove(situacao));
    // Separators are left out and the rest compared as a whole list, so a sort or filter entry
    // that turned up in this menu would fail the test.
    QStringList itens;
    for (QAction *acao : grade->HeaderMenu(marca)->actions())
        if (!acao->isSeparator())
            itens << acao->text();
    EXPECT_EQ(itens, QStringList({"Desagrupar", "Expandir Todos", "Recolher Todos"}));
}

// Under a filter of the grid, "Selecionar Todos", "Desmarcar Todos" and "Inverter" touch only the
// rows it passes, and of those only the ones that may be marked; marks outside stay.
TEST_F(ListaOrdemTest, SelectionButtonsActOnTheRowsTheGridFilterPasses)
{
    // The six orders cover the combinations: 811 can be marked, 813 and 814 cannot, and 815 is
    // already marked, all inside the filter. Outside it lie 812, marked beforehand, and 816,
    // unmarked.
    InsereOrdem(811, "'S'", 0, 0, Previsao, 10);
    InsereOrdem(812, "'S'", 0, 0, Previsao, 10);
    InsereOrdem(813, "NULL", 0, 0, Previsao, 10); // 'Pendente'
    InsereOrdem(814, "'S'", 0, 0, Previsao, 0);   // no items
    InsereOrdem(815, "'S'", 0, 0, Previsao, 10);
    InsereOrdem(816, "'S'", 0, 0, Previsao, 10);
    AbreLista();
    DBGrid *grade = lista->cxGridPrincipal;
    const int numero = grade->ColumnIndex("NUMERO_ORDEM_COMPRA");
    VaiPara(812);
    Marca(true);
    VaiPara(815);
    Marca(true);
    // The user filters the number column, sorted up, through its title.
    grade->SortBy(numero, Qt::AscendingOrder);
    dialogs->ExpectChoice("Filtrar")
        .Offering({"811", "812", "813", "814", "815", "816"})
        .Choose({"811", "813", "814", "815"});
    // The menu entry is found by its text. If none matched, the expected choice would never open
    // and Verify would report it.
    for (QAction *acao : grade->HeaderMenu(numero)->actions())
        if (acao->text() == "Filtrar...")
            acao->trigger();
    dialogs->Verify();
    // Without an active filter the cases below would prove nothing, so the test stops here.
    ASSERT_TRUE(grade->IsFiltered());
    VaiPara(813);

    // The cases build on each other, each starting from the marks the previous one left. After
    // "select all" three orders carry a mark, 811, 812 and 815, but the count is 2 because 812 is
    // hidden. "Invert" clears 811 and 815 and leaves 813 and 814 at 0, so inverting again restores
    // the same picture.
    const struct {
        const char *rotulo;
        QToolButton *botao;
        const char *marcas;
        int contadas;
    } casos[] = {
        {"select all", lista->b_SelecionarTodos, "816=0;815=1;814=0;813=0;812=1;811=1;", 2},
        {"invert", lista->b_InverterSelecao, "816=0;815=0;814=0;813=0;812=1;811=0;", 0},
        {"invert back", lista->b_InverterSelecao, "816=0;815=1;814=0;813=0;812=1;811=1;", 2},
        {"unmark all", lista->b_DesmarcarTodos, "816=0;815=0;814=0;813=0;812=1;811=0;", 0},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        caso.botao->click();
        EXPECT_EQ(Marcas(), caso.marcas);
        EXPECT_EQ(lista->contaSelecionados(), caso.contadas);
        EXPECT_EQ(Texto(lista->MainTable, "NUMERO_ORDEM_COMPRA"), "813");
        // The grid's filter hides rows from view only; all six must remain in the dataset,
        // otherwise the marks outside the filter would be lost with them.
        EXPECT_EQ(lista->MainTable->RecordCount(), 6);
    }
    EXPECT_FALSE(lista->MainTable->UpdatesPending());
    // Once the filter is cleared, 812 is within reach of the button and loses the mark it had kept
    // throughout.
    grade->ClearFilters();
    lista->b_DesmarcarTodos->click();
    EXPECT_EQ(Marcas(), "816=0;815=0;814=0;813=0;812=0;811=0;");
}

// Sending with the list filtered and grouped: every group is expanded and the keys hold exactly
// the marked rows the filter passes; marks only outside the filter leave nothing to send.
TEST_F(ListaOrdemTest, SendingTakesTheMarkedRowsTheGridFilterPasses)
{
    InsereOrdem(921, "'S'", 0, 0, Previsao, 10);
    InsereOrdem(922, "'S'", 0, 0, Previsao, 10);
    InsereOrdem(923, "'S'", 0, 0, Previsao, 10);
    InsereOrdem(924, "'S'", 0, 0, Previsao, 10);
    AbreLista();
    // With 921, 922 and 924 ticked and 921, 923 and 924 passed by the filter, only 921 and 924 are
    // both. 922 is marked but hidden, 923 shown but unmarked.
    for (int numero : {921, 922, 924}) {
        VaiPara(numero);
        Marca(true);
    }
    DBGrid *grade = lista->cxGridPrincipal;
    const int numero = grade->ColumnIndex("NUMERO_ORDEM_COMPRA");
    grade->SetFilter(numero, {"921", "923", "924"});
    grade->GroupBy({"SITUACAO_COMPRA"});
    // The group has to start collapsed, or the later check that it is expanded would not show that
    // sending did it.
    ASSERT_FALSE(grade->Model()->IsGroupExpanded(0));
    VaiPara(921);
    // The sending window is closed at once with its exit button. The keys checked below must
    // therefore have been written by the time the window closes.
    dialogs->ExpectModal<TF_OrdemCompraDiretaEnviar>(
        [](TF_OrdemCompraDiretaEnviar &f) { f.B_Sair->click(); });
    lista->btnEnviarOrdemCompra->click();
    dialogs->Verify();
    // Each key pairs the order number with its year. The aggregate is sorted by number so that the
    // text is stable, and arg replaces both %1 with the same year, giving for example
    // 921/2030,924/2030.
    EXPECT_EQ(vex::test::ValorXE("SELECT string_agg(CAST(numero AS text) || '/' || caracter, ',' "
                                 "ORDER BY numero) FROM orbeq.clausula_in WHERE chave = 20"),
              QString("921/%1,924/%1").arg(QDate::currentDate().year()));
    EXPECT_TRUE(grade->Model()->IsGroupExpanded(0));
    // One group header plus the three orders the filter passes; a collapsed group would leave just
    // the header.
    EXPECT_EQ(grade->Model()->rowCount(), 1 + 3);

    // Now only 923 is shown and it has no mark. The ticks on 921, 922 and 924 still exist, but all
    // are hidden, so sending reports that nothing is selected.
    grade->SetFilter(numero, {"923"});
    VaiPara(923);
    dialogs->Expect(Message::Error, "OPERAÇÃO NÃO PERMITIDA! É obrigatório é necessário Selecionar "
                                    "uma Ordem de Compra. Por favor verifique.");
    lista->btnEnviarOrdemCompra->click();
    dialogs->Verify();
}

TEST_F(ListaOrdemTest, SendingChecksAndFillsTheKeysWithTheMarkedRowsShown)
{
    InsereOrdem(901, "'S'", 0, 0, Previsao, 10);
    InsereOrdem(902, "'S'", 0, 0, Previsao, 10);
    InsereOrdem(903, "'S'", 0, 0, "NULL", 10);
    InsereOrdem(904, "'S'", 0, 0, Previsao, 10);
    AbreLista();
    dialogs->Expect(Message::Error, "OPERAÇÃO NÃO PERMITIDA! É obrigatório é necessário Selecionar "
                                    "uma Ordem de Compra. Por favor verifique.");
    lista->btnEnviarOrdemCompra->click();
    dialogs->Verify();
    for (int numero : {901, 902, 904}) {
        VaiPara(numero);
        Marca(true);
    }
    lista->MainTable->OnFilterRecord = [](Dataset &d) {
        return d.FieldByName("NUMERO_ORDEM_COMPRA")->AsString() != "904";
    };
    lista->MainTable->SetFiltered(true);
    // Order 903 is not ticked, yet being the current row without a forecast it is enough to refuse
    // the sending. The check looks at the row the list stands on, and moving to 901 below lets the
    // same ticks go through.
    VaiPara(903);
    dialogs->Expect(Message::Error, "OPERAÇÃO NÃO PERMITIDA! É obrigatório preencher a Previsão de "
                                    "Entrega da Ordem de Compra. Por favor verifique.");
    lista->btnEnviarOrdemCompra->click();
    dialogs->Verify();
    VaiPara(901);
    dialogs->ExpectModal<TF_OrdemCompraDiretaEnviar>([](TF_OrdemCompraDiretaEnviar &f) { f.B_Sair->click(); });
    lista->btnEnviarOrdemCompra->click();
    // Order 904 keeps its tick but the dataset filter hides it, so the keys hold 901 and 902 only.
    EXPECT_EQ(vex::test::ValorXE("SELECT string_agg(CAST(numero AS text) || '/' || caracter, ',' ORDER BY numero) "
                                 "FROM orbeq.clausula_in WHERE chave = 20"),
              QString("901/%1,902/%1").arg(QDate::currentDate().year()));
}

TEST_F(ListaOrdemTest, DeleteTakesTheWholeOrderOrNothing)
{
    auto &admin = vex::test::SuiteDatabase::Get().Admin();
    // The trigger plays the part of a foreign key: it refuses to delete an order with a receipt,
    // using that error code and a DETAIL text that the message must quote in parentheses. It sits
    // on the order table alone, so item deletion is not blocked by it. The replace and
    // drop-if-exists forms let it be set up again after an interrupted run.
    admin.Exec(R"(
CREATE OR REPLACE FUNCTION public.ordem_com_recebimento() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM orbeq_mat.ordem_compra_entregue e
                WHERE e.ano_ordem_compra = OLD.ano_ordem_compra
                  AND e.numero_ordem_compra = OLD.numero_ordem_compra) THEN
        RAISE foreign_key_violation USING MESSAGE = 'ordem com recebimento',
            DETAIL = 'recebimentos da ordem';
    END IF;
    RETURN OLD;
END $$;
DROP TRIGGER IF EXISTS ordem_com_recebimento ON orbeq_mat.ordem_compra;
CREATE TRIGGER ordem_com_recebimento BEFORE DELETE ON orbeq_mat.ordem_compra
    FOR EACH ROW EXECUTE FUNCTION public.ordem_com_recebimento();
)");
    InsereOrdem(951, "NULL", 0, 0, Previsao, 10);
    InsereOrdem(952, "NULL", 0, 0, Previsao, 10);
    admin.Exec("INSERT INTO orbeq_mat.ordem_compra_entregue VALUES (extract(year FROM current_date), 952, 1)");
    AbreLista();
    VaiPara(951);
    dialogs->Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrYes);
    lista->btnExclui->click();
    EXPECT_EQ(Admin("SELECT count(*) FROM orbeq_mat.item_compra WHERE numero_ordem_compra = 951"), "0");
    EXPECT_EQ(Admin("SELECT count(*) FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 951"), "0");
    VaiPara(952);
    dialogs->Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrYes);
    dialogs->Expect(Message::Error, "ATENÇÃO! A Ordem de Compra não pode ser excluída porque há "
                                    "registros que dependem dela (recebimentos da ordem).");
    lista->btnExclui->click();
    // The item must still be there although only the order's own row was refused. Had the items
    // been deleted in a transaction of their own, this count would be 0.
    EXPECT_EQ(Admin("SELECT count(*) FROM orbeq_mat.item_compra WHERE numero_ordem_compra = 952"), "1");
    EXPECT_EQ(Texto(lista->MainTable, "NUMERO_ORDEM_COMPRA"), "952");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    // The trigger and the receipts live in the shared test database and would interfere with later
    // tests. A failed EXPECT does not end the test, so this cleanup still runs after one.
    admin.Exec("DROP TRIGGER ordem_com_recebimento ON orbeq_mat.ordem_compra;"
               "DELETE FROM orbeq_mat.ordem_compra_entregue");
}

TEST_F(ListaOrdemTest, AReadOnlyUserCannotCreateNorDelete)
{
    InsereOrdem(961, "NULL", 0, 0, Previsao, 10);
    AbreLista("OC_LEITOR");
    EXPECT_FALSE(lista->btnNovo->isEnabled());
    EXPECT_FALSE(lista->btnExclui->isEnabled());
    // Changing stays enabled because the same button is the way to open an order for reading.
    EXPECT_TRUE(lista->btnAltera->isEnabled());
}

// A mark is a selection: ticking runs none of the checks before a row is posted (an order whose
// forecast precedes its emission, or whose place is gone, is still ticked), recomputes nothing,
// and never reaches the database; the editor's close question and its No leave the ticks alone,
// and saving one order writes no ticked one.
TEST_F(ListaOrdemTest, AMarkIsASelectionThatNothingSaves)
{
    // The emission is one day back and the forecast three, so the forecast precedes it. Together
    // with the unknown place given to 712, both orders would be refused if a tick ran the checks
    // of Post.
    InsereOrdem(711, "'S'", 0, 0, "trunc(sysdate()) - 3", 10, 1);
    InsereOrdem(712, "'S'", 0, 0, Previsao, 10);
    InsereOrdem(713, "NULL", 0, 0, Previsao, 0);
    Admin("UPDATE orbeq_mat.ordem_compra SET sequencial_local_entrega = 99 WHERE numero_ordem_compra = 712 "
          "RETURNING 1");
    AbreLista();
    // PostgreSQL keeps in xmin the transaction that wrote a row version. Any UPDATE changes it,
    // even one that writes the same values, so equal text before and after proves that neither
    // ticked order was rewritten.
    const auto versao = [] {
        return Admin("SELECT string_agg(CAST(xmin AS text), ',' ORDER BY numero_ordem_compra) FROM "
                     "orbeq_mat.ordem_compra WHERE numero_ordem_compra IN (711, 712)");
    };
    const std::string antes = versao();
    for (int numero : {711, 712}) {
        VaiPara(numero);
        Marca(true);
        EXPECT_EQ(Texto(lista->MainTable, "SELECIONADO"), "1") << numero;
        // Posting a row computes this term, as the delivery term test shows. Its being empty means
        // that ticking did not take that path.
        EXPECT_EQ(Texto(lista->MainTable, "PRAZO_ENTREGA"), "") << numero;
        EXPECT_EQ(lista->MainTable->State(), dsBrowse) << numero;
    }
    EXPECT_FALSE(lista->MainTable->UpdatesPending());

    using Detalhe = TF_OrdemCompraDiretaDetalhe;
    const QString pergunta = "Dados alterados. Deseja gravar o registro?";
    // Untouched, the editor closes without a question.
    VaiPara(713);
    dialogs->ExpectModal<Detalhe>([](Detalhe &f) { f.Close(); });
    lista->Detalhe->AlteraRegistro(lista->MainTable);
    dialogs->Verify();
    // A change answered No: the change goes, the ticks stay.
    dialogs->ExpectModal<Detalhe>([&](Detalhe &f) {
        // The question is announced inside the window's callback, just before the Close that
        // raises it, since the whole exchange runs within AlteraRegistro.
        f.MainTable->FieldByName("OBSERVACAO")->SetValue(Variant(QStringLiteral("TROCAR")));
        dialogs->Expect(Message::Confirmation, pergunta).Answer(mrNo);
        f.Close();
    });
    lista->Detalhe->AlteraRegistro(lista->MainTable);
    dialogs->Verify();
    EXPECT_EQ(Texto(lista->MainTable, "OBSERVACAO"), "");
    EXPECT_EQ(Marcas(), "713=0;712=1;711=1;");
    // A change answered Yes writes that order alone.
    dialogs->ExpectModal<Detalhe>([&](Detalhe &f) {
        f.MainTable->FieldByName("OBSERVACAO")->SetValue(Variant(QStringLiteral("GRAVAR")));
        dialogs->Expect(Message::Confirmation, pergunta).Answer(mrYes);
        f.Close();
    });
    lista->Detalhe->AlteraRegistro(lista->MainTable);
    EXPECT_EQ(Admin("SELECT observacao FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 713"), "GRAVAR");
    EXPECT_EQ(versao(), antes);
    EXPECT_EQ(Marcas(), "713=0;712=1;711=1;");
    EXPECT_FALSE(lista->MainTable->UpdatesPending());
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Exclui checks no state of its own: the order goes with its items, cost lines and instalments
// in one statement's transaction. A key that refuses it rolls the whole delete back and the user
// reads which rows depend on the order; an order another session closed after the list read it
// is refused as well, and one another session deleted is said to be gone. Whatever is refused
// stays in the list, and in the database unless it was gone already.
TEST_F(ListaOrdemTest, DeleteGoesWholeOrIsRefusedWhole)
{
    auto &admin = vex::test::SuiteDatabase::Get().Admin();
    // The destructor removes the receipts however the test ends, even by an exception, which a
    // statement at the end of the body would not do.
    struct Remove {
        ~Remove()
        {
            vex::test::SuiteDatabase::Get().Admin().Exec(
                "DELETE FROM orbeq_mat.ordem_compra_entregue");
        }
    } remove;
    const QString fechada = "Esta Ordem de Compra já foi fechada por outro usuário! Por favor, saia e entre "
                            "novamente nesta Ordem de Compra para Atualizar sua tela!";
    // "antes" runs before the list is read and "outra" after it, so 964 and 965 are shown in a
    // state the database no longer has. Order 963 has a receipt and no trigger is involved here:
    // the text in parentheses is the name of the dependent table.
    const struct {
        int numero;
        const char *aprovado;
        const char *antes;  // done before the list is read
        const char *outra;  // what another session does after the list was read
        QString erro;
    } casos[] = {
        {961, "NULL", "", "", ""},
        // an approved order is deleted all the same
        {962, "'S'", "", "", ""},
        {963, "NULL", "INSERT INTO orbeq_mat.ordem_compra_entregue VALUES (extract(year FROM current_date), 963, 1)",
         "",
         "ATENÇÃO! A Ordem de Compra não pode ser excluída porque há registros que dependem dela "
         "(ORBEQ_MAT.ORDEM_COMPRA_ENTREGUE)."},
        {964, "NULL", "", "UPDATE orbeq_mat.ordem_compra SET workflow = 1 WHERE numero_ordem_compra = 964",
         fechada},
        // gone already: said so, and nothing else goes
        {965, "NULL", "", "DELETE FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 965",
         "ATENÇÃO! Esta Ordem de Compra foi excluída por outro usuário. Por favor verifique."},
    };
    for (const auto &caso : casos) {
        const std::string n = std::to_string(caso.numero);
        InsereOrdem(caso.numero, caso.aprovado, 0, 0, Previsao, 10);
        if (*caso.antes)
            admin.Exec(caso.antes);
        // One number serves as the id of the cost line, of its item and of the instalment. That
        // relies on the fixture giving the item the order's number as its id, and it lets every
        // count below be looked up by n.
        admin.Exec("INSERT INTO orbeq_mat.item_compra_custo (id_item_compra_custo, id_item_compra, valor) "
                   "VALUES (" + n + ", " + n + ", 10);"
                   "INSERT INTO orbeq_mat.pagamento_ordem (id_pagamento_ordem, ano_ordem_compra, "
                   "numero_ordem_compra, codigo_forma_pagamento, valor_parcela) VALUES (" + n +
                   ", extract(year FROM current_date), " + n + ", 1, 10)");
    }
    AbreLista();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.numero);
        const std::string n = std::to_string(caso.numero);
        if (*caso.outra)
            admin.Exec(caso.outra);
        VaiPara(caso.numero);
        dialogs->Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrYes);
        if (!caso.erro.isEmpty())
            dialogs->Expect(Message::Error, caso.erro);
        lista->btnExclui->click();
        dialogs->Verify();
        // A deleted order leaves 0 rows and a refused one keeps its 1. Order 965 is refused too
        // but expects 0, because the other session had already removed it.
        const std::string resta = caso.erro.isEmpty() || caso.numero == 965 ? "0" : "1";
        for (const char *tabela : {"ordem_compra", "item_compra", "pagamento_ordem"})
            EXPECT_EQ(Admin(std::string("SELECT count(*) FROM orbeq_mat.") + tabela +
                            " WHERE numero_ordem_compra = " + n),
                      resta)
                << tabela;
        EXPECT_EQ(Admin("SELECT count(*) FROM orbeq_mat.item_compra_custo WHERE id_item_compra_custo = " + n), resta);
        // Locate must fail exactly when the deletion went through. Order 965 is therefore still
        // found in the list although the database no longer has it.
        EXPECT_EQ(lista->MainTable->Locate(QStringLiteral("NUMERO_ORDEM_COMPRA"), Variant(caso.numero)),
                  !caso.erro.isEmpty());
        EXPECT_FALSE(lista->MainTable->UpdatesPending());
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The demo's COMPRADOR2 may insert and delete but not change: an order opens for reading only,
// and leaving it asks nothing and writes nothing; ticking for sending still works.
TEST_F(ListaOrdemTest, COMPRADOR2OnlyReadsAnOrder)
{
    vex::test::SuiteDatabase::Get().EnsureLoginUser("COMPRADOR2");
    Admin("INSERT INTO orbeq.empresa_usuario (username, codigo_empresa) VALUES ('COMPRADOR2', 1) "
          "ON CONFLICT DO NOTHING RETURNING 1");
    // The flags are negative: 1 in no_update takes the right to change away, while the zeros leave
    // inserting and deleting allowed. Old rows are deleted first so that exactly these rights
    // apply.
    Admin("DELETE FROM orbeq.direito_usuario WHERE username = 'COMPRADOR2';"
          "INSERT INTO orbeq.direito_usuario (username, no_insert, no_update, no_delete) VALUES "
          "('COMPRADOR2', 0, 1, 0) RETURNING 1");
    InsereOrdem(971, "'S'", 0, 0, Previsao, 10);
    AbreLista("COMPRADOR2");
    EXPECT_TRUE(lista->btnNovo->isEnabled());
    EXPECT_TRUE(lista->btnAltera->isEnabled());
    VaiPara(971);
    Marca(true);
    EXPECT_EQ(lista->contaSelecionados(), 1);
    dialogs->ExpectModal<TF_OrdemCompraDiretaDetalhe>([](TF_OrdemCompraDiretaDetalhe &f) {
        EXPECT_FALSE(f.B_Grava->isEnabled());
        EXPECT_FALSE(f.B_Novo->isEnabled());
        // Either form of locking passes: the field may be disabled, or enabled but read-only.
        EXPECT_FALSE(f.edtFornecedor->isEnabled() && !f.edtFornecedor->ReadOnly());
        EXPECT_TRUE(f.B_Sair->isEnabled());
        // The value is set on the dataset directly, past the locked controls. Leaving must then
        // drop it without the question about saving, for which no answer is prepared here.
        f.MainTable->FieldByName("FRETE")->SetValue(Variant(7));
        f.B_Sair->click();
    });
    lista->Detalhe->AlteraRegistro(lista->MainTable);
    EXPECT_EQ(Admin("SELECT frete FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 971"), "0.00");
    // The list must not keep the 7 either. The field shows 0 where the database text above reads
    // 0.00; both are the same untouched amount.
    EXPECT_EQ(Texto(lista->MainTable, "FRETE"), "0");
    EXPECT_EQ(Texto(lista->MainTable, "SELECIONADO"), "1");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

} // namespace
