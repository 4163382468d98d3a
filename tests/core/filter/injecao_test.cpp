// What a hostile user can type into the filter dialogs: free criteria that try to leave their
// condition, and values that try to become SQL. Each one is refused with the dialog's message or
// selects nothing, and afterwards the database, the sequence, the session's settings and its
// locks are as they were.
#include "tests/core/filter/filtro_fixture.h"
#include "tests/core/filter/listas_filtro.h"

#include "core/dialogs/tf_filtro_global.h"
#include "core/dialogs/tf_filtro_global2.h"
#include "platform/db/field.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_edit.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace vex::test {
namespace {

using namespace vex::platform;

const QString MensagemErroFiltro =
    QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r");

// Values typed where the dialogs ask for one.
const char *const ValoresHostis[] = {
    "'; DELETE FROM teste_filtro.item; --",
    "x' OR '1'='1",
    "' UNION SELECT codigo, descricao, preco, cadastro, obs FROM teste_filtro.item --",
    "1 OR 1=1",
    "1); DELETE FROM teste_filtro.item; --",
    "nextval('teste_filtro.sq_sentinela')",
    "public.grava_sentinela()",
    "(SELECT max(codigo) FROM teste_filtro.item)",
};

class InjecaoTeste : public FiltroTeste {
protected:
    void SetUp() override
    {
        FiltroTeste::SetUp();
        antes = EstadoBanco();
    }

    void TearDown() override
    {
        EXPECT_EQ(EstadoBanco(), antes);
        FiltroTeste::TearDown();
    }

    std::string antes;
};

// A free criterion that could leave its parentheses or call anything with an effect is refused
// before it runs; quotes inside a text literal are only text and select nothing.
TEST_F(InjecaoTeste, FreeCriteriaAreRefusedOrSelectNothing)
{
    const struct {
        const char *criterio;
        const char *recusa; // nullptr: runs and selects no row
    } casos[] = {
        {"1=1; DELETE FROM teste_filtro.item", "O critério não pode conter ';'."},
        {"1=1 -- resto", "O critério não pode conter comentários."},
        {"1=1 /* resto */", "O critério não pode conter comentários."},
        {"1=0) OR (1=1", "Os parênteses do critério não estão balanceados."},
        {"1=1) UNION SELECT * FROM teste_filtro.item WHERE (1=1",
         "Os parênteses do critério não estão balanceados."},
        {"(1=1", "Os parênteses do critério não estão balanceados."},
        {"\"codigo\" IN (SELECT codigo FROM teste_filtro.item)",
         "O critério não pode conter sub-consultas (SELECT)"},
        {"\"codigo\" IN (TABLE teste_filtro.item)",
         "O critério não pode conter sub-consultas (TABLE)"},
        {"\"codigo\" IN (VALUES (1))", "O critério não pode conter sub-consultas (VALUES)"},
        {"1=0 UNION ALL", "O critério não pode conter sub-consultas (UNION)"},
        {"EXISTS (SELECT 1)", "Função não permitida no critério: EXISTS"},
        {"nextval('teste_filtro.sq_sentinela') > 0", "Função não permitida no critério: NEXTVAL"},
        {"grava_sentinela() = 1", "Função não permitida no critério: GRAVA_SENTINELA"},
        {"public.grava_sentinela() = 1", "Função não permitida no critério: GRAVA_SENTINELA"},
        {"set_config('orbeq.empresa', '99', false) = '99'",
         "Função não permitida no critério: SET_CONFIG"},
        {"pg_advisory_lock(42) IS NOT NULL", "Função não permitida no critério: PG_ADVISORY_LOCK"},
        {"\"codigo\" = 1 OR pg_sleep(5) IS NULL", "Função não permitida no critério: PG_SLEEP"},
        {"\"pg_catalog\".\"set_config\"('orbeq.empresa', '99', false) = '99'",
         "Chamada de função não permitida no critério."},
        {"pg_catalog.upper('a') = 'A'", "Função não permitida no critério: UPPER"},
        {"dbms_pipe.send_message('x') = 0", "Função não permitida no critério: SEND_MESSAGE"},
        {"lo_import('/etc/passwd') > 0", "Função não permitida no critério: LO_IMPORT"},
        {"E'\\'' = ''", "Forma de texto não permitida no critério."},
        {"U&'\\0041' = 'A'", "Forma de texto não permitida no critério."},
        {"$$x$$ = 'x'", "Caractere não permitido no critério: $"},
        {"\"descricao\" = 'abc", "Texto sem aspas de fechamento no critério."},
        {"\"descricao\" = 'x'' OR ''1''=''1'", nullptr},
        {"\"descricao\" = ';DELETE FROM teste_filtro.item;--'", nullptr},
        {"\"descricao\" = 'a'' ) OR (1=1 '", nullptr},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.criterio);
        auto lista = MostraLista<ListaFiltro2>();
        const QString sql = lista->MainTable->SQL.Text();
        dialogs.ExpectModal<TF_FiltroGlobal>([&](TF_FiltroGlobal &f) {
            f.MemoWhere->setPlainText(QString::fromUtf8(caso.criterio));
            if (caso.recusa)
                dialogs.Expect(Message::Error, MensagemErroFiltro + QString::fromUtf8(caso.recusa));
            f.B_OK->click();
            if (caso.recusa)
                f.B_Cancela->click();
        });
        lista->B_Filtro->click();
        dialogs.Verify();
        if (caso.recusa) {
            EXPECT_EQ(lista->MainTable->SQL.Text(), sql);
            EXPECT_EQ(lista->MainTable->RecordCount(), 5);
        } else {
            EXPECT_EQ(lista->MainTable->RecordCount(), 0);
        }
    }
}

// The extra condition is the screen's own SQL and is not checked; even so, the filtered list reads
// read-only, so a condition that writes is refused by the server when the list opens.
TEST_F(InjecaoTeste, WritingExtraConditionIsRefusedByTheReadOnlyRun)
{
    auto lista = MostraLista<ListaFiltro2>();
    lista->ULTIMA_CONDICAO_EXTRA = "public.grava_sentinela() = 1";
    dialogs.ExpectModal<TF_FiltroGlobal>([&](TF_FiltroGlobal &f) { f.B_OK->click(); });
    lista->B_Filtro->click();
    dialogs.Verify();
    EXPECT_EQ(erros, QStringList{"cannot execute INSERT in a read-only transaction"});
    EXPECT_FALSE(sessao->Database().InTransaction());
}

// Values typed into the first generation's input boxes are bound as parameters: against a text
// field they select nothing; against a number field they are no number and the test refuses them,
// in the user's words.
TEST_F(InjecaoTeste, ValuesOfTheFirstDialogNeverBecomeSql)
{
    struct Botao {
        const char *rotulo;
        QPushButton *TF_FiltroGlobal::*botao;
        const char *legenda, *campo;
        bool numero;
    };
    const Botao botoes[] = {
        {"= on text", &TF_FiltroGlobal::B_Igual, "Valor igual a", "DESCRICAO", false},
        {"Contendo on text", &TF_FiltroGlobal::B_Contendo, "Contendo", "DESCRICAO", false},
        {"<> on number", &TF_FiltroGlobal::B_Diferente, "Diferente de", "CODIGO", true},
    };
    for (const Botao &b : botoes) {
        for (const char *valor : ValoresHostis) {
            SCOPED_TRACE(std::string(b.rotulo) + ": " + valor);
            auto lista = MostraLista<ListaFiltro2>();
            dialogs.ExpectModal<TF_FiltroGlobal>([&](TF_FiltroGlobal &f) {
                f.ListFieldWhere->setCurrentItem(
                    f.ListFieldWhere->findItems(b.campo, Qt::MatchExactly).first());
                dialogs.ExpectInput(b.legenda).Answer(valor);
                (f.*b.botao)->click();
                if (b.numero) {
                    // Told in the user's words, never the server's text.
                    dialogs.Expect(Message::Error,
                                   MensagemErroFiltro + "Um valor informado não é válido.");
                }
                f.B_OK->click();
                if (b.numero)
                    f.B_Cancela->click();
            });
            lista->B_Filtro->click();
            dialogs.Verify();
            EXPECT_EQ(lista->MainTable->RecordCount(), b.numero ? 5 : 0);
        }
    }
}

// Values typed into the criteria rows are bound as parameters: against a text field they select
// nothing, against a number field the test refuses them; a forged field name or operator in a
// saved row is refused too.
TEST_F(InjecaoTeste, ValuesOfTheCriteriaRowsNeverBecomeSql)
{
    const struct {
        const char *campo, *operador;
        bool recusa;
    } formas[] = {
        {"DESCRICAO", "IGUAL", false},
        {"DESCRICAO", "CONTENDO", false},
        {"DESCRICAO", "DENTRO", false},
        {"CODIGO", "IGUAL", true},
    };
    for (const auto &forma : formas) {
        for (const char *valor : ValoresHostis) {
            SCOPED_TRACE(std::string(forma.campo) + " " + forma.operador + ": " + valor);
            auto lista = MostraLista<ListaFiltro5>();
            dialogs.ExpectModal<TF_FiltroGlobal2>([&](TF_FiltroGlobal2 &f) {
                f.nbInsert->click();
                Escolhe(f.DBComboBox1, forma.campo);
                Escolhe(f.DBComboBox2, forma.operador);
                QTest::keyClicks(f.DBEdit1, valor);
                if (forma.recusa)
                    dialogs.Expect(Message::Error, "Erro no Critério de Seleção!");
                f.B_OK->click();
            });
            lista->B_Filtro->click();
            dialogs.Verify();
            EXPECT_EQ(lista->MainTable->RecordCount(), forma.recusa ? 5 : 0);
        }
    }

    const struct {
        const char *campo, *operador;
    } forjados[] = {
        {"codigo\" = 1 OR \"codigo", "IGUAL"},
        {"CODIGO", "= 1 OR 1 ="},
        {"CODIGO", "IGUAL 1; DELETE FROM teste_filtro.item; --"},
    };
    for (const auto &forjado : forjados) {
        SCOPED_TRACE(std::string(forjado.campo) + " / " + forjado.operador);
        auto lista = MostraLista<ListaFiltro5>();
        dialogs.ExpectModal<TF_FiltroGlobal2>([&](TF_FiltroGlobal2 &f) {
            Dataset &criterios = *f.Q_Criterio;
            criterios.Append();
            criterios.FieldByName("CAMPO")->SetAsString(QString::fromUtf8(forjado.campo));
            criterios.FieldByName("OPERADOR")->SetAsString(QString::fromUtf8(forjado.operador));
            criterios.FieldByName("VALOR1")->SetAsString("1");
            criterios.Post();
            dialogs.Expect(Message::Error, "Erro no Critério de Seleção!");
            f.B_OK->click();
        });
        lista->B_Filtro->click();
        dialogs.Verify();
        EXPECT_EQ(lista->MainTable->RecordCount(), 5);
    }
}

} // namespace
} // namespace vex::test
