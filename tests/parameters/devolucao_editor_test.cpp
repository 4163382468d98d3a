// The financial-return options in the editor, checked by what the user ends up with: the codes
// the two default lists offer, the entries they show, the stored defaults, the options' fields
// and the refusal.
#include "parameters/tf_parametros_materiais_detalhe.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "tests/parameters/parametros_fixture.h"

using namespace vex::test;
using vex::platform::Message;
using vex::platform::Variant;
namespace ui = vex::platform;

namespace {

// Drives the financial-return options of the editor form over an unsaved row and compares what the
// user would see with what the row holds. A test usually calls Abre first, which fills the row,
// shows the editor and sets the pointer that Confere reads; it then clicks option boxes and calls
// Confere or Campo after each step. The list opened by the base fixture owns the dataset, so both
// helpers read the row as it stands in memory, before any save. The last test goes the other way:
// it stores a row, alters it in the database and opens it through the list's own button.
class DevolucaoNoEditor : public ParametrosTeste {
protected:
    // A new row of company 1 in the shown editor, the switch and the four options as given.
    void Abre(bool permite, bool ab, bool tr, bool ad, bool oc)
    {
        AbreLista();
        // The editor is taken from the list just opened, so a test may free the list and call Abre
        // again, as the loop in SwitchOnUntickClearsOnlyThatOptionsDefault does.
        lista->Editor = lista->Detalhe;
        e = lista->Detalhe;
        NovaLinhaValida(1);
        // Set as stored, before the editor is shown.
        const std::pair<const char *, bool> opcoes[] = {
            {"GERAR_OCORRENCIA", oc},
            {"ABATIMENTO_TITULO_DEVOLUCAO", ab},
            {"GERAR_TITULO_RECEBER", tr},
            {"GERA_ADIANTAMENTO_DEVOLUCAO", ad},
            {"PERMITE_ALTERAR_DEV_FINANCEIRA", permite},
        };
        // The flags are stored as the numbers 1 and 0, which is why the tests compare Campo with
        // "1" and "0".
        for (const auto &[coluna, ligado] : opcoes)
            Define(coluna, Variant(ligado ? 1 : 0));
        // The defaults a save stores with the switch off.
        if (!permite) {
            // With none ticked the default is null. The tests that pass the switch as off tick at
            // most one option, so the precedence written here never decides between two.
            const Variant padrao = ad   ? Variant("AD")
                                   : ab ? Variant("AB")
                                   : tr ? Variant("TR")
                                   : oc ? Variant("OC")
                                        : Variant();
            Define("DEVOLUCAO_FINANCEIRA_DEFAULT", padrao);
            Define("DEVOLUCAO_MT_PRIMA_DEFAULT", padrao);
        }
        // Called directly instead of opening the form modally, so the test keeps control and can
        // click and check in turn.
        e->FormShow();
    }

    // Reads the codes in the order the list gives them, so a wrong order fails a comparison as
    // much as a missing code. The list is left at its end.
    static QStringList Oferecidos(ui::Query *lista)
    {
        QStringList codigos;
        for (lista->First(); !lista->Eof(); lista->Next())
            codigos << lista->FieldByName("CODIGO")->AsString();
        return codigos;
    }

    // Offered codes, shown entries and stored defaults of both lists.
    void Confere(const QStringList &oferecidos, const QString &mostrado, const QString &armazenado)
    {
        // Both lists and both columns are held to the same values, so this helper fits only cases
        // where the supply and raw-material defaults agree; where they differ, the tests read
        // Campo themselves.
        EXPECT_EQ(Oferecidos(e->Q_DevolucaoFinanceiraDefault), oferecidos);
        EXPECT_EQ(Oferecidos(e->Q_DevolucaoFinanceiraDefaultMP), oferecidos);
        EXPECT_EQ(e->cmbDevolucaoFinanceiraDefault->Text(), mostrado);
        EXPECT_EQ(e->cmbDevolucaoFinanceiraDefaultMP->Text(), mostrado);
        EXPECT_EQ(Campo("DEVOLUCAO_FINANCEIRA_DEFAULT"), armazenado);
        EXPECT_EQ(Campo("DEVOLUCAO_MT_PRIMA_DEFAULT"), armazenado);
    }

    // A null column is expected to read as the empty string, so "" in the checks below means that
    // no default is stored.
    QString Campo(const char *coluna) const
    {
        return lista->Q_Parametros->FieldByName(coluna)->AsString();
    }

    // Null until Abre or the modal callback of the last test sets it; Confere needs it set.
    TF_Parametros_Materiais_Detalhe *e = nullptr;
};

// SD is offered even with nothing ticked, but it is not taken as a default: the lists start at
// {"SD"} with both columns empty. One tick then fills both columns with that option's code and
// opens the fields of that option, while those of the occurrence stay closed.
TEST_F(DevolucaoNoEditor, SwitchOffFirstTickGivesBothDefaults)
{
    Abre(false, false, false, false, false);
    Confere({"SD"}, "", "");
    EXPECT_FALSE(e->edtEmpresaLocalAdto->isEnabled());
    EXPECT_TRUE(e->cmbDevolucaoFinanceiraDefault->ReadOnly());
    e->ckbGerarAdiantamentoDevolucao->click();
    Confere({"AD", "SD"}, "Adiantamento", "AD");
    EXPECT_TRUE(e->edtEmpresaLocalAdto->isEnabled());
    EXPECT_TRUE(e->edtObjetoCustoAdto->isEnabled());
    EXPECT_FALSE(e->edtOcorrencia->isEnabled());
}

TEST_F(DevolucaoNoEditor, SwitchOffSecondTickIsRefused)
{
    Abre(false, false, false, true, false);
    const struct {
        ui::DBCheckBox *caixa;
        const char *coluna;
        const char *mensagem;
    } casos[] = {
        {e->ckbGeraOcorrencia, "GERAR_OCORRENCIA",
         "Para marcar Utiliza Abatimento de Título o parâmetro Gerar Título Receber precisa estar "
         "desmarcado! Verifique!"},
        {e->chkGerarTituloReceber, "GERAR_TITULO_RECEBER",
         "Para marcar Gerar Título Receber o parâmetro Utiliza Abatimento de Título precisa estar "
         "desmarcado! Verifique!"},
    };
    // The row is not reset between passes: the second case relies on the first refusal having left
    // AD as the one ticked option.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.coluna);
        // The message has to be announced before the click, because the click itself raises it.
        dialogs->Expect(Message::Error, c.mensagem);
        c.caixa->click();
        dialogs->Verify();
        // A click toggles the box before the refusal is known, so both the box and the column must
        // be seen to be back at off.
        EXPECT_FALSE(c.caixa->isChecked());
        EXPECT_EQ(Campo(c.coluna), "0");
        Confere({"AD", "SD"}, "Adiantamento", "AD");
    }
}

// The list loses AD and so has no entry to show, yet the columns keep "AD": shown text and stored
// value part ways here.
TEST_F(DevolucaoNoEditor, SwitchOffUntickKeepsTheStoredDefaults)
{
    Abre(false, false, false, true, false);
    e->ckbGerarAdiantamentoDevolucao->click();
    Confere({"SD"}, "", "AD");
    EXPECT_FALSE(e->edtEmpresaLocalAdto->isEnabled());
}

TEST_F(DevolucaoNoEditor, SwitchOnUntickClearsOnlyThatOptionsDefault)
{
    const struct {
        bool destitulo; // untick "Gerar Título Receber", else "Utiliza Abatimento de Título"
        // The expected supply default. It starts as TR and the raw-material one as AB, so
        // unticking TR gives "" and "AB", and unticking AB gives "TR" and "".
        const char *suprimento;
    } casos[] = {{true, ""}, {false, "TR"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.destitulo);
        Abre(true, true, true, false, false);
        // Set after Abre, which leaves the defaults alone when the switch is on. The two must
        // differ, or clearing the wrong one would go unseen.
        Define("DEVOLUCAO_FINANCEIRA_DEFAULT", Variant("TR"));
        Define("DEVOLUCAO_MT_PRIMA_DEFAULT", Variant("AB"));
        EXPECT_FALSE(e->cmbDevolucaoFinanceiraDefault->ReadOnly());
        (c.destitulo ? e->chkGerarTituloReceber : e->ckUtilizaAbatimentotTitulo)->click();
        EXPECT_EQ(Campo("DEVOLUCAO_FINANCEIRA_DEFAULT"), c.suprimento);
        EXPECT_EQ(Campo("DEVOLUCAO_MT_PRIMA_DEFAULT"), c.destitulo ? "AB" : "");
        // The unsaved row is given up before its list is freed, and the pointer is nulled so that
        // nothing uses the freed list.
        lista->Q_Parametros->Cancel();
        lista->Free();
        lista = nullptr;
    }
}

TEST_F(DevolucaoNoEditor, TickingTheSwitchOpensTheThreeOptions)
{
    Abre(false, false, false, false, true);
    Confere({"OC", "SD"}, "Ocorrência", "OC");
    e->ckbPermiteAlterarDevFinanceira->click();
    for (const char *coluna :
         {"GERA_ADIANTAMENTO_DEVOLUCAO", "ABATIMENTO_TITULO_DEVOLUCAO", "GERAR_TITULO_RECEBER"})
        EXPECT_EQ(Campo(coluna), "1") << coluna;
    EXPECT_EQ(Campo("GERAR_OCORRENCIA"), "1");
    EXPECT_TRUE(e->edtTipoBaixa->isEnabled());
    EXPECT_TRUE(e->edtEmpresaLocal->isEnabled());
    EXPECT_TRUE(e->edtEmpresaLocalAdto->isEnabled());
    EXPECT_FALSE(e->cmbDevolucaoFinanceiraDefault->ReadOnly());
    // OC was the default until the switch was ticked; now that the user may choose, both columns
    // are emptied instead of keeping it.
    Confere({"AB", "TR", "AD", "OC", "SD"}, "", "");

    // The rule book wants both defaults chosen.
    dialogs->Expect(Message::Error, "Atenção! É obrigatório informar a Devolução Financeira "
                                    "Default Suprimentos. Por favor verifique.");
    // Both defaults are empty, but one message is expected, the supply one: the save aborts there.
    EXPECT_THROW(e->Grava(), ui::EAbort);
    dialogs->Verify();

    // Unticking closes them again; the occurrence, still on, becomes both defaults.
    e->ckbPermiteAlterarDevFinanceira->click();
    for (const char *coluna :
         {"GERA_ADIANTAMENTO_DEVOLUCAO", "ABATIMENTO_TITULO_DEVOLUCAO", "GERAR_TITULO_RECEBER"})
        EXPECT_EQ(Campo(coluna), "0") << coluna;
    EXPECT_FALSE(e->edtTipoBaixa->isEnabled());
    EXPECT_FALSE(e->edtEmpresaLocalAdto->isEnabled());
    EXPECT_TRUE(e->cmbDevolucaoFinanceiraDefault->ReadOnly());
    Confere({"OC", "SD"}, "Ocorrência", "OC");
}

// Unticking the switch turns the three options off, and with the occurrence off too no ticked
// option is left to become the default.
TEST_F(DevolucaoNoEditor, UntickingTheSwitchWithoutOccurrenceEmptiesTheDefaults)
{
    Abre(true, true, true, true, false);
    e->ckbPermiteAlterarDevFinanceira->click();
    Confere({"SD"}, "", "");
}

// A stored default the lists do not offer shows no entry and is written back as it was.
TEST_F(DevolucaoNoEditor, StoredDefaultNotOfferedIsKept)
{
    AbreLista();
    NovaLinhaValida(1);
    ASSERT_TRUE(Grava());
    // Written straight to the table, so that TR gets past the editor while its option is off.
    SuiteDatabase::Get().Admin().Exec(
        "UPDATE orbeq_mat.parametro_materiais SET devolucao_financeira_default = 'TR', "
        "devolucao_mt_prima_default = 'TR'");
    lista->Editor = lista->Detalhe;
    // The open dataset still holds the row as it was saved; reopening it brings in TR.
    lista->Q_Parametros->Close();
    lista->Q_Parametros->Open();
    dialogs->ExpectModal<TF_Parametros_Materiais_Detalhe>([this](TF_Parametros_Materiais_Detalhe &f) {
        e = &f;
        Confere({"OC", "SD"}, "", "TR");
        f.B_Sair->click(); // nothing changed: no question
    });
    lista->B_Altera->click();
    dialogs->Verify();
}

} // namespace
