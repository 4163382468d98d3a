// The first generation's filter dialog, driven on a list form: the criterion buttons, the values
// they ask for, the ordering tab, the test of the criterion, and the rows the list then shows.
#include "tests/core/filter/filtro_fixture.h"
#include "tests/core/filter/listas_filtro.h"

#include "core/dialogs/tf_filtro_global.h"
#include "platform/db/errors.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace vex::test {
namespace {

using namespace vex::platform;

const QString MensagemErroFiltro =
    QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r");

class FiltroGlobalTeste : public FiltroTeste {
protected:
    // Clicks the list's filter button; the dialog is worked by `conduz`, which must close it.
    void Filtra(ListaFiltro2 &lista, std::function<void(TF_FiltroGlobal &)> conduz)
    {
        dialogs.ExpectModal<TF_FiltroGlobal>(std::move(conduz));
        lista.B_Filtro->click();
        dialogs.Verify();
    }

    static void Seleciona(QListWidget *lista, const QString &texto)
    {
        const auto itens = lista->findItems(texto, Qt::MatchExactly);
        ASSERT_EQ(itens.size(), 1) << texto.toStdString();
        lista->setCurrentItem(itens.first());
    }

    // A comparison with a value asked in an input box.
    void Compara(TF_FiltroGlobal &f, QPushButton *botao, const QString &legenda,
                 const QString &campo, const QString &valor)
    {
        Seleciona(f.ListFieldWhere, campo);
        dialogs.ExpectInput(legenda).Answer(valor);
        botao->click();
    }
};

using Botao = QPushButton *TF_FiltroGlobal::*;

// Each comparison button asks its value and writes the field and a parameter into the criterion;
// "Iniciado por", "Contendo" and "Finalizado por" compare with LIKE and the trimmed text around
// "%" (a column that is not text through its text). The list then shows the rows that compare so;
// the value keeps its type (no decimal comma and no date text reaches the server, a quote is only
// part of the value) and the list keeps its own parameter.
TEST_F(FiltroGlobalTeste, CriterionButtonsFilterWithTypedParameters)
{
    const struct {
        const char *rotulo;
        Botao botao;
        const char *legenda, *campo, *valor, *criterio;
        Variant esperadoValor;
        std::vector<int> esperado;
    } casos[] = {
        {"= text",
         &TF_FiltroGlobal::B_Igual,
         "Valor igual a",
         "DESCRICAO",
         "Porca",
         " \"descricao\" = :FILTRO_1",
         Variant("Porca"),
         {2}},
        {"<> number",
         &TF_FiltroGlobal::B_Diferente,
         "Diferente de",
         "CODIGO",
         "2",
         " \"codigo\" <> :FILTRO_1",
         Variant(Decimal::Parse("2")),
         {1, 3, 4, 5}},
        {"< decimal comma",
         &TF_FiltroGlobal::B_Menor,
         "Menor que",
         "PRECO",
         "2,5",
         " \"preco\" < :FILTRO_1",
         Variant(Decimal::Parse("2.5")),
         {2, 3}},
        {"< grouped decimal",
         &TF_FiltroGlobal::B_Menor,
         "Menor que",
         "PRECO",
         "1.000,50",
         " \"preco\" < :FILTRO_1",
         Variant(Decimal::Parse("1000.5")),
         {1, 2, 3, 4, 5}},
        {"> number",
         &TF_FiltroGlobal::B_Maior,
         "Maior que",
         "PRECO",
         "10,50",
         " \"preco\" > :FILTRO_1",
         Variant(Decimal::Parse("10.5")),
         {4, 5}},
        {"<= date",
         &TF_FiltroGlobal::B_MenorIgual,
         "Menor ou igual a",
         "CADASTRO",
         "31/01/2024",
         " \"cadastro\" <= :FILTRO_1",
         Variant(DateTime::EncodeDate(2024, 1, 31)),
         {1, 2, 4}},
        {">= date",
         &TF_FiltroGlobal::B_MaiorIgual,
         "Maior ou igual a",
         "CADASTRO",
         "01/02/2024",
         " \"cadastro\" >= :FILTRO_1",
         Variant(DateTime::EncodeDate(2024, 2, 1)),
         {3, 5}},
        {"starting",
         &TF_FiltroGlobal::B_IniciadoPor,
         "Iniciado por",
         "DESCRICAO",
         " Parafuso ",
         " \"descricao\" like :FILTRO_1",
         Variant("Parafuso%"),
         {1, 5}},
        {"containing a quote",
         &TF_FiltroGlobal::B_Contendo,
         "Contendo",
         "DESCRICAO",
         "O'Brien",
         " \"descricao\" like :FILTRO_1",
         Variant("%O'Brien%"),
         {4}},
        {"ending",
         &TF_FiltroGlobal::B_FinalizadoPor,
         "Finalizado por",
         "DESCRICAO",
         "lisa",
         " \"descricao\" like :FILTRO_1",
         Variant("%lisa"),
         {3}},
        {"containing, number as text",
         &TF_FiltroGlobal::B_Contendo,
         "Contendo",
         "CODIGO",
         "5",
         " CAST(\"codigo\" AS text) like :FILTRO_1",
         Variant("%5%"),
         {5}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        auto lista = MostraLista<ListaFiltro2>();
        Filtra(*lista, [&](TF_FiltroGlobal &f) {
            Compara(f, f.*caso.botao, caso.legenda, caso.campo, caso.valor);
            EXPECT_EQ(f.MemoWhere->toPlainText(), caso.criterio);
            f.B_OK->click();
        });
        EXPECT_EQ(CodigosOrdenados(*lista->MainTable), caso.esperado);
        EXPECT_FALSE(lista->MainTable->SQL.Text().contains(QString(caso.valor).trimmed()));
        const Variant valor = lista->MainTable->ParamByName("FILTRO_1").Value();
        EXPECT_EQ(valor.GetType(), caso.esperadoValor.GetType());
        EXPECT_EQ(valor, caso.esperadoValor);
        EXPECT_EQ(lista->GetCriterioFiltro(), caso.criterio);
        EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    }
}

// "Período" asks the first and the last value and writes a BETWEEN of two parameters of the
// field's type.
TEST_F(FiltroGlobalTeste, PeriodTakesTwoValuesOfTheFieldsType)
{
    const struct {
        const char *rotulo, *campo, *inicial, *final_, *criterio;
        std::vector<int> esperado;
    } casos[] = {
        {"dates",
         "CADASTRO",
         "01/01/2024",
         "31/01/2024",
         " \"cadastro\" BETWEEN :FILTRO_1 AND :FILTRO_2",
         {1, 2}},
        {"numbers", "PRECO", "1", "11,5", " \"preco\" BETWEEN :FILTRO_1 AND :FILTRO_2", {1, 2}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        auto lista = MostraLista<ListaFiltro2>();
        Filtra(*lista, [&](TF_FiltroGlobal &f) {
            Seleciona(f.ListFieldWhere, caso.campo);
            dialogs.ExpectInput("Valor Inicial").Answer(caso.inicial);
            dialogs.ExpectInput("Valor Final").Answer(caso.final_);
            f.B_Periodo->click();
            EXPECT_EQ(f.MemoWhere->toPlainText(), caso.criterio);
            f.B_OK->click();
        });
        EXPECT_EQ(CodigosOrdenados(*lista->MainTable), caso.esperado);
    }
}

// The connector and parenthesis buttons write their words, so that comparisons combine.
TEST_F(FiltroGlobalTeste, ConnectorsAndParenthesesCombineComparisons)
{
    auto lista = MostraLista<ListaFiltro2>();
    Filtra(*lista, [&](TF_FiltroGlobal &f) {
        f.B_AbreParenteses->click();
        Compara(f, f.B_IniciadoPor, "Iniciado por", "DESCRICAO", "Parafuso");
        f.B_E->click();
        Compara(f, f.B_Maior, "Maior que", "PRECO", "11");
        f.B_FechaParenteses->click();
        f.B_OU->click();
        Compara(f, f.B_Igual, "Valor igual a", "CODIGO", "3");
        EXPECT_EQ(f.MemoWhere->toPlainText(),
                  " (  \"descricao\" like :FILTRO_1 AND  \"preco\" > :FILTRO_2 )  OR  \"codigo\" "
                  "= :FILTRO_3");
        f.B_OK->click();
    });
    EXPECT_EQ(CodigosOrdenados(*lista->MainTable), (std::vector<int>{3, 5}));
}

// Without a selected field the comparison buttons refuse after asking, "Período" refuses at once,
// and the LIKE buttons raise their error to the library's handler; the criterion stays as it was.
TEST_F(FiltroGlobalTeste, ButtonsRefuseWithoutASelectedField)
{
    auto lista = MostraLista<ListaFiltro2>();
    Filtra(*lista, [&](TF_FiltroGlobal &f) {
        f.ListFieldWhere->clearSelection();
        dialogs.ExpectInput("Valor igual a").Answer("1");
        dialogs.Expect(Message::Error, "Selecione um campo disponível!");
        f.B_Igual->click();
        dialogs.Expect(Message::Error, "Selecione um campo disponível!");
        f.B_Periodo->click();
        f.B_Contendo->click();
        EXPECT_EQ(erros, QStringList{"Nenhum campo foi selecionado !"});
        EXPECT_TRUE(f.MemoWhere->toPlainText().isEmpty());
        f.B_Cancela->click();
    });
}

// A value left empty (or an input box cancelled) adds nothing; a date field's value that is not a
// date stops with the date message.
TEST_F(FiltroGlobalTeste, EmptyValuesAddNothingAndBadDatesStop)
{
    auto lista = MostraLista<ListaFiltro2>();
    Filtra(*lista, [&](TF_FiltroGlobal &f) {
        Seleciona(f.ListFieldWhere, "DESCRICAO");
        dialogs.ExpectInput("Valor igual a").Cancel();
        f.B_Igual->click();
        dialogs.ExpectInput("Contendo").Answer("   ");
        f.B_Contendo->click();
        EXPECT_TRUE(f.MemoWhere->toPlainText().isEmpty());

        Seleciona(f.ListFieldWhere, "CADASTRO");
        dialogs.ExpectInput("Diferente de").Answer("31/02/2024");
        dialogs.Expect(Message::Error, "Data Inválida!\n\rEstilo válido : DD/MM/AAAA");
        f.B_Diferente->click();
        dialogs.ExpectInput("Valor Inicial").Answer("01/01/2024");
        dialogs.ExpectInput("Valor Final").Answer("amanhã");
        dialogs.Expect(Message::Error, "Data Inválida!\n\rEstilo válido : DD/MM/AAAA");
        f.B_Periodo->click();
        EXPECT_TRUE(f.MemoWhere->toPlainText().isEmpty());
        f.B_Cancela->click();
    });
}

// "&Limpar" empties the criterion and "&Restaurar" brings back the one the dialog opened with;
// confirming an empty criterion clears the list's filter.
TEST_F(FiltroGlobalTeste, ClearAndRestoreTheCriterion)
{
    auto lista = MostraLista<ListaFiltro2>();
    lista->ULTIMO_CRITERIO_Filtro = "\"codigo\" = 1";
    Filtra(*lista, [&](TF_FiltroGlobal &f) {
        EXPECT_EQ(f.MemoWhere->toPlainText(), "\"codigo\" = 1");
        f.B_Limpar->click();
        EXPECT_TRUE(f.MemoWhere->toPlainText().isEmpty());
        f.B_OU->click();
        f.B_Restaurar->click();
        EXPECT_EQ(f.MemoWhere->toPlainText(), "\"codigo\" = 1");
        f.B_OK->click();
    });
    EXPECT_EQ(Codigos(*lista->MainTable), std::vector<int>{1});

    Filtra(*lista, [&](TF_FiltroGlobal &f) {
        f.B_Limpar->click();
        f.B_OK->click();
    });
    EXPECT_EQ(CodigosOrdenados(*lista->MainTable), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(lista->GetCriterioFiltro().isEmpty());
}

// Fields added with "Decrescente" ticked sort descending, the others ascending; the ordering is
// written with the server's names of the fields and kept by the list for the next filter.
TEST_F(FiltroGlobalTeste, OrderingAscendingAndDescending)
{
    const struct {
        const char *rotulo, *campo;
        bool desc;
        const char *item, *ordenacao, *guardada;
        std::vector<int> esperado;
    } casos[] = {
        {"ascending",
         "DESCRICAO",
         false,
         "DESCRICAO",
         "/* Clausula ORDER BY */ order by \"descricao\"",
         "DESCRICAO",
         {3, 4, 5, 1, 2}},
        {"descending",
         "PRECO",
         true,
         "PRECO desc",
         "/* Clausula ORDER BY */ order by \"preco\" desc",
         "\"PRECO desc\"",
         {4, 5, 1, 2, 3}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        auto lista = MostraLista<ListaFiltro2>();
        Filtra(*lista, [&](TF_FiltroGlobal &f) {
            Seleciona(f.ListFieldOrder, caso.campo);
            f.ckDesc->setChecked(caso.desc);
            f.B_adiciona->click();
            EXPECT_EQ(f.ListFieldOrderSelect->count(), 1);
            EXPECT_EQ(f.ListFieldOrderSelect->item(0)->text(), caso.item);
            EXPECT_TRUE(f.ListFieldOrder->findItems(caso.campo, Qt::MatchExactly).isEmpty());
            f.B_OK->click();
        });
        EXPECT_EQ(Codigos(*lista->MainTable), caso.esperado);
        EXPECT_TRUE(lista->MainTable->SQL.Text().contains(caso.ordenacao));
        EXPECT_EQ(lista->ULTIMO_ORDER_BY_Filtro, caso.guardada);
    }
}

// "<< &Remove" puts the field back without " desc"; an ordering handed in by the list (as a title
// click leaves it) starts in the chosen list and not among the available fields.
TEST_F(FiltroGlobalTeste, OrderingRemovedAndHandedIn)
{
    auto lista = MostraLista<ListaFiltro2>();
    lista->ULTIMO_ORDER_BY_Filtro = "\"preco\",\"DESCRICAO desc\",\"naoexiste\"";
    Filtra(*lista, [&](TF_FiltroGlobal &f) {
        ASSERT_EQ(f.ListFieldOrderSelect->count(), 2);
        EXPECT_EQ(f.ListFieldOrderSelect->item(0)->text(), "PRECO");
        EXPECT_EQ(f.ListFieldOrderSelect->item(1)->text(), "DESCRICAO desc");
        EXPECT_EQ(f.ListFieldOrder->count(), 3);
        EXPECT_TRUE(f.ListFieldOrder->findItems("PRECO", Qt::MatchExactly).isEmpty());

        Seleciona(f.ListFieldOrderSelect, "DESCRICAO desc");
        f.B_Remove->click();
        EXPECT_EQ(f.ListFieldOrder->findItems("DESCRICAO", Qt::MatchExactly).size(), 1);
        EXPECT_EQ(f.ListFieldOrderSelect->count(), 1);
        f.B_OK->click();
    });
    EXPECT_EQ(Codigos(*lista->MainTable), (std::vector<int>{3, 2, 1, 5, 4}));
    EXPECT_EQ(lista->ULTIMO_ORDER_BY_Filtro, "PRECO");
}

// A criterion the database refuses is reported with the server's message and keeps the dialog
// open; cancelling then leaves the list, its rows and its criterion as they were.
TEST_F(FiltroGlobalTeste, CriterionThatFailsItsTestKeepsTheDialogOpen)
{
    auto lista = MostraLista<ListaFiltro2>();
    const QString sql = lista->MainTable->SQL.Text();
    Filtra(*lista, [&](TF_FiltroGlobal &f) {
        f.MemoWhere->setPlainText("\"naoexiste\" = 1");
        dialogs.Expect(Message::Error, MensagemErroFiltro + "column \"naoexiste\" does not exist");
        f.B_OK->click();
        EXPECT_EQ(f.ModalResult(), mrNone);
        f.B_Cancela->click();
    });
    EXPECT_EQ(lista->MainTable->SQL.Text(), sql);
    EXPECT_EQ(Codigos(*lista->MainTable), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(lista->GetCriterioFiltro().isEmpty());
}

// The list's extra condition joins the criterion, both in parentheses.
TEST_F(FiltroGlobalTeste, CriterionAndExtraConditionAreJoined)
{
    auto lista = MostraLista<ListaFiltro2>();
    lista->ULTIMA_CONDICAO_EXTRA = "\"codigo\" < 4 OR \"codigo\" = 5";
    Filtra(*lista, [&](TF_FiltroGlobal &f) {
        f.MemoWhere->setPlainText("\"codigo\" > 1");
        f.B_OK->click();
    });
    EXPECT_TRUE(lista->MainTable->SQL.Text().contains(
        " X where (\"codigo\" > 1) AND (\"codigo\" < 4 OR \"codigo\" = 5)"));
    EXPECT_EQ(CodigosOrdenados(*lista->MainTable), (std::vector<int>{2, 3, 5}));
}

// Values chosen in an earlier filter stay with the criterion: the next filter adds new values
// under new names and the list shows the rows of both.
TEST_F(FiltroGlobalTeste, ValuesOfAnEarlierFilterAreKept)
{
    auto lista = MostraLista<ListaFiltro2>();
    Filtra(*lista, [&](TF_FiltroGlobal &f) {
        Compara(f, f.B_Igual, "Valor igual a", "PRECO", "10,50");
        f.B_OK->click();
    });
    EXPECT_EQ(Codigos(*lista->MainTable), std::vector<int>{1});
    Filtra(*lista, [&](TF_FiltroGlobal &f) {
        f.B_OU->click();
        Compara(f, f.B_Igual, "Valor igual a", "PRECO", "2");
        EXPECT_EQ(f.MemoWhere->toPlainText(), " \"preco\" = :FILTRO_1 OR  \"preco\" = :FILTRO_2");
        f.B_OK->click();
    });
    EXPECT_EQ(CodigosOrdenados(*lista->MainTable), (std::vector<int>{1, 2}));
    EXPECT_EQ(lista->MainTable->ParamByName("FILTRO_1").Value(), Variant(Decimal::Parse("10.5")));
    EXPECT_EQ(lista->MainTable->ParamByName("limite").AsInteger(), 1000);
}

// Without criterion and extra condition the answer is the list's SQL wrapped, tested with
// " where 1 = 0"; run hidden, the dialog answers at once without showing anything.
TEST_F(FiltroGlobalTeste, EmptyCriterionAnswersTheWrappedSql)
{
    Query consulta;
    consulta.SetDatabaseName("Data_Base");
    consulta.SQL.SetText(QString::fromUtf8(SqlLista2));
    consulta.ParamByName("limite").SetAsInteger(1000);
    consulta.Open();
    const QString sql = consulta.SQL.Text();
    Query *tabela = &consulta;

    auto *f = CreateForm<TF_FiltroGlobal>();
    f->Prepara(sql, "", "", "", {});
    EXPECT_EQ(f->Filtro(tabela, true), "SELECT * FROM ( " + sql + ") X");
    EXPECT_EQ(f->Query1->SQL.Text(), "SELECT * FROM ( " + sql + ") X where 1 = 0\n");
    EXPECT_EQ(f->ParametersCount, 1);
    EXPECT_EQ(f->Parametros().ParamByName("limite").AsInteger(), 1000);
    f->Free();
}

// Run hidden, a refused criterion shows its message and stops the caller silently.
TEST_F(FiltroGlobalTeste, HiddenRunWithARefusedCriterionStops)
{
    Query consulta;
    consulta.SetDatabaseName("Data_Base");
    consulta.SQL.SetText(QString::fromUtf8(SqlLista2));
    consulta.ParamByName("limite").SetAsInteger(1000);
    consulta.Open();
    Query *tabela = &consulta;

    auto *f = CreateForm<TF_FiltroGlobal>();
    f->Prepara(consulta.SQL.Text(), "1 = 1; DELETE FROM teste_filtro.item", "", "", {});
    dialogs.Expect(Message::Error, MensagemErroFiltro + "O critério não pode conter ';'.");
    EXPECT_THROW(f->Filtro(tabela, true), EAbort);
    f->Free();
}

// The lines under the criterion: each parameter it names with the value as the user gave it.
QStringList LinhasValores(const TF_FiltroGlobal &f)
{
    QStringList linhas;
    for (int i = 0; i < f.ListValores->count(); ++i)
        linhas << f.ListValores->item(i)->text();
    return linhas;
}

// The values show under the criterion while it is written and when the dialog opens again; "Limpar"
// drops them and numbers new values from 1 again, and the list then compares with the new value,
// not with the one the same name had before.
TEST_F(FiltroGlobalTeste, ValuesShowUnderTheCriterionAcrossClearAndReopening)
{
    auto lista = MostraLista<ListaFiltro2>();
    Filtra(*lista, [&](TF_FiltroGlobal &f) {
        EXPECT_TRUE(LinhasValores(f).isEmpty());
        Compara(f, f.B_Contendo, "Contendo", "DESCRICAO", "Parafuso");
        f.B_E->click();
        Compara(f, f.B_Igual, "Valor igual a", "PRECO", "10,50");
        EXPECT_EQ(LinhasValores(f), QStringList({":FILTRO_1 = %Parafuso%", ":FILTRO_2 = 10,50"}));
        f.B_OK->click();
    });
    EXPECT_EQ(Codigos(*lista->MainTable), std::vector<int>{1});

    Filtra(*lista, [&](TF_FiltroGlobal &f) {
        EXPECT_EQ(LinhasValores(f), QStringList({":FILTRO_1 = %Parafuso%", ":FILTRO_2 = 10,50"}));
        f.B_Limpar->click();
        EXPECT_TRUE(LinhasValores(f).isEmpty());
        Compara(f, f.B_Contendo, "Contendo", "DESCRICAO", "Porca");
        EXPECT_EQ(f.MemoWhere->toPlainText(), " \"descricao\" like :FILTRO_1");
        EXPECT_EQ(LinhasValores(f), QStringList({":FILTRO_1 = %Porca%"}));
        f.B_OK->click();
    });
    EXPECT_EQ(Codigos(*lista->MainTable), std::vector<int>{2});
    EXPECT_EQ(lista->MainTable->ParamByName("FILTRO_1").Value(), Variant("%Porca%"));

    // The same criterion with another value is a new filter.
    Filtra(*lista, [&](TF_FiltroGlobal &f) {
        EXPECT_EQ(LinhasValores(f), QStringList({":FILTRO_1 = %Porca%"}));
        f.B_Limpar->click();
        Compara(f, f.B_Contendo, "Contendo", "DESCRICAO", "lisa");
        f.B_OK->click();
    });
    EXPECT_EQ(Codigos(*lista->MainTable), std::vector<int>{3});

    // A value whose name was taken out of the criterion by hand is no longer listed or kept.
    Filtra(*lista, [&](TF_FiltroGlobal &f) {
        f.B_OU->click();
        Compara(f, f.B_Igual, "Valor igual a", "CODIGO", "5");
        EXPECT_EQ(LinhasValores(f), QStringList({":FILTRO_1 = %lisa%", ":FILTRO_2 = 5"}));
        f.MemoWhere->setPlainText("\"codigo\" = :FILTRO_2");
        EXPECT_EQ(LinhasValores(f), QStringList({":FILTRO_2 = 5"}));
        f.B_OK->click();
    });
    EXPECT_EQ(Codigos(*lista->MainTable), std::vector<int>{5});
    ASSERT_EQ(lista->ULTIMOS_VALORES_Filtro.size(), 1);
    EXPECT_EQ(lista->ULTIMOS_VALORES_Filtro[0].Nome, "FILTRO_2");
}

// "Restaurar" brings back the criterion the dialog opened with together with its values.
TEST_F(FiltroGlobalTeste, RestoreBringsBackTheValuesOfTheCriterion)
{
    auto lista = MostraLista<ListaFiltro2>();
    Filtra(*lista, [&](TF_FiltroGlobal &f) {
        Compara(f, f.B_FinalizadoPor, "Finalizado por", "DESCRICAO", "allen");
        f.B_OK->click();
    });
    Filtra(*lista, [&](TF_FiltroGlobal &f) {
        f.B_Limpar->click();
        Compara(f, f.B_Igual, "Valor igual a", "CODIGO", "2");
        f.B_Restaurar->click();
        EXPECT_EQ(f.MemoWhere->toPlainText(), " \"descricao\" like :FILTRO_1");
        EXPECT_EQ(LinhasValores(f), QStringList({":FILTRO_1 = %allen"}));
        f.B_OK->click();
    });
    EXPECT_EQ(Codigos(*lista->MainTable), std::vector<int>{5});
    EXPECT_EQ(lista->MainTable->ParamByName("FILTRO_1").Value(), Variant("%allen"));
}

// A criterion that names a parameter without a value is refused and the dialog stays open; the
// list's own parameters keep their values, and a value cleared by "Limpar" is gone.
TEST_F(FiltroGlobalTeste, ParameterWithoutValueIsRefused)
{
    auto lista = MostraLista<ListaFiltro2>();
    Filtra(*lista, [&](TF_FiltroGlobal &f) {
        Compara(f, f.B_Igual, "Valor igual a", "CODIGO", "3");
        f.B_OK->click();
    });
    const QString filtrado = lista->MainTable->SQL.Text();

    const struct {
        const char *criterio;
        const char *semValor; // nullptr: accepted
        std::vector<int> esperado;
    } casos[] = {
        {"\"codigo\" = :FILTRO_9", "FILTRO_9", {}},
        {"\"codigo\" = :FILTRO_1 OR \"codigo\" = :outro", "outro", {}},
        {"\"codigo\" < :limite AND \"codigo\" > 3", nullptr, {4, 5}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.criterio);
        Filtra(*lista, [&](TF_FiltroGlobal &f) {
            f.MemoWhere->setPlainText(QString::fromUtf8(caso.criterio));
            if (caso.semValor) {
                dialogs.Expect(Message::Error,
                               MensagemErroFiltro + QStringLiteral("O critério usa :%1, que não "
                                                                   "tem valor.")
                                                        .arg(caso.semValor));
                f.B_OK->click();
                EXPECT_FALSE(f.isHidden());
                f.B_Cancela->click();
            } else {
                f.B_OK->click();
            }
        });
        if (caso.semValor)
            EXPECT_EQ(lista->MainTable->SQL.Text(), filtrado);
        else
            EXPECT_EQ(CodigosOrdenados(*lista->MainTable), caso.esperado);
    }

    // The value of :FILTRO_1 was cleared with its criterion: typed again by hand it has none.
    Filtra(*lista, [&](TF_FiltroGlobal &f) {
        f.B_Limpar->click();
        f.MemoWhere->setPlainText("\"codigo\" = :FILTRO_1");
        dialogs.Expect(Message::Error,
                       MensagemErroFiltro + "O critério usa :FILTRO_1, que não tem valor.");
        f.B_OK->click();
        f.B_Cancela->click();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Escape cancels the dialog from any of its controls: the list stays as it was.
TEST_F(FiltroGlobalTeste, EscapeCancelsTheDialog)
{
    auto lista = MostraLista<ListaFiltro2>();
    const QString sql = lista->MainTable->SQL.Text();
    const std::function<QWidget *(TF_FiltroGlobal &)> controles[] = {
        [](TF_FiltroGlobal &f) -> QWidget * { return f.MemoWhere; },
        [](TF_FiltroGlobal &f) -> QWidget * { return f.ListFieldWhere; },
        [](TF_FiltroGlobal &f) -> QWidget * { return f.ListFieldOrderSelect; },
    };
    for (const auto &controle : controles) {
        Filtra(*lista, [&](TF_FiltroGlobal &f) {
            f.MemoWhere->setPlainText("\"codigo\" = 1");
            QTest::keyClick(controle(f), Qt::Key_Escape);
            EXPECT_EQ(f.ModalResult(), mrCancel);
        });
        EXPECT_EQ(lista->MainTable->SQL.Text(), sql);
        EXPECT_EQ(lista->MainTable->RecordCount(), 5);
    }
}

} // namespace
} // namespace vex::test
