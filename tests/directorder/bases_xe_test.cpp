// The second generation's list and detail bases, driven as a screen drives them: a list and a
// detail form over a test table, the scripted dialogs, and the database checked after each step.
#include "directorder/bases/tcf_detail_grid_xe.h"
#include "directorder/bases/tcf_entry_grid_xe.h"
#include "directorder/reports/tcf_preview_xe.h"

#include "platform/db/data_source.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/report/page_model.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/directorder/conexao_xe_teste.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace vex::platform;
using vex::test::SuiteDatabase;

namespace {

class TF_ListaTeste : public TCF_EntryGridXE {
public:
    TF_ListaTeste()
    {
        MainTable->SQL.SetText("SELECT id, nome, valor FROM public.bases_xe ORDER BY id");
        MainTable->UpdateOptions.UpdateTableName = "public.bases_xe";
        MainTable->SetCachedUpdates(true);
        MainTable->AfterOpen = [this](Dataset &) {
            SetFlagKey(MainTable, {"ID"});
            MainTableAfterOpen();
        };
    }
};

class TF_DetalheTeste : public TCF_DetailGridXE {
public:
    TF_DetalheTeste()
    {
        fonte = new DataSource(this);
        E_Nome = new DBEdit(this);
        E_Nome->setObjectName("E_Nome");
        E_Nome->SetDataSource(fonte);
        E_Nome->SetDataField("NOME");
        layout()->addWidget(E_Nome);
        E_Nome->OnExit = [this](QObject *) { ++saidas; };
    }
    void FormShow() override
    {
        fonte->SetDataSet(MainTable);
        ++mostrado;
        TCF_DetailGridXE::FormShow();
    }

    DataSource *fonte;
    DBEdit *E_Nome;
    int saidas = 0;
    int mostrado = 0;
};

std::string Tabela()
{
    std::string texto;
    for (const auto &linha : SuiteDatabase::Get().Admin().Rows(
             "SELECT id, nome, coalesce(CAST(valor AS text), '-') FROM public.bases_xe ORDER BY id"))
        texto += linha[0] + ":" + linha[1] + ":" + linha[2] + ";";
    return texto;
}

class BasesXETest : public vex::test::BibliotecaXETest {
protected:
    static void SetUpTestSuite()
    {
        auto &admin = SuiteDatabase::Get().Admin();
        admin.Exec(R"(
            CREATE TABLE IF NOT EXISTS public.bases_xe (
                id numeric(10) PRIMARY KEY, nome varchar2(50) NOT NULL, valor numeric(12, 2));
            GRANT SELECT, INSERT, UPDATE, DELETE ON public.bases_xe TO orbeq_user;
            -- A name "FALHA" fails at the server, as a trigger of the real tables may.
            CREATE OR REPLACE FUNCTION public.bases_xe_falha() RETURNS trigger LANGUAGE plpgsql AS $$
            BEGIN
                IF NEW.nome = 'FALHA' THEN RAISE EXCEPTION 'linha recusada'; END IF;
                RETURN NEW;
            END $$;
            DROP TRIGGER IF EXISTS bases_xe_falha ON public.bases_xe;
            CREATE TRIGGER bases_xe_falha BEFORE INSERT OR UPDATE ON public.bases_xe
                FOR EACH ROW EXECUTE FUNCTION public.bases_xe_falha();
            DELETE FROM orbeq.direito_usuario
             WHERE username IN ('XE_BASES', 'COMPRADOR2', 'APROVADOR1');
            INSERT INTO orbeq.direito_usuario (username, no_insert, no_update, no_delete) VALUES
                ('XE_BASES', 0, 0, 0), ('COMPRADOR2', 0, 1, 0), ('APROVADOR1', 1, 0, 1);
        )");
    }

    void Abre(const std::string &usuario = "XE_BASES")
    {
        SuiteDatabase::Get().Admin().Exec("DELETE FROM public.bases_xe;"
                                          "INSERT INTO public.bases_xe VALUES "
                                          "(1, 'Parafuso', 10), (2, 'Porca', 2.5)");
        Conecta(usuario);
        lista = CreateForm<TF_ListaTeste>();
        detalhe = CreateForm<TF_DetalheTeste>();
        lista->FormShow();
        lista->MainTable->Open();
    }

    void TearDown() override
    {
        if (detalhe)
            detalhe->Free();
        if (lista)
            lista->Free();
        dialogs.Verify();
        BibliotecaXETest::TearDown();
    }

    ScriptedDialogs dialogs;
    TF_ListaTeste *lista = nullptr;
    TF_DetalheTeste *detalhe = nullptr;
};

// Insert, edit and delete, each written at once and the list's buttons following the rows.
TEST_F(BasesXETest, InsertEditAndDelete)
{
    Abre();
    EXPECT_TRUE(lista->btnAltera->isEnabled());
    dialogs.ExpectModal<TF_DetalheTeste>([](TF_DetalheTeste &f) {
        f.MainTable->FieldByName("ID")->SetAsInteger(3);
        f.MainTable->FieldByName("NOME")->SetAsString("Arruela");
        f.B_Grava->click();
    });
    detalhe->NovoRegistro(lista->MainTable);
    EXPECT_EQ(Tabela(), "1:Parafuso:10.00;2:Porca:2.50;3:Arruela:-;");

    // The new row was inserted before the current one, as the platform inserts.
    ASSERT_TRUE(lista->MainTable->Locate("ID", Variant(1)));
    dialogs.ExpectModal<TF_DetalheTeste>([](TF_DetalheTeste &f) {
        EXPECT_EQ(f.MainTable->FieldByName("ID")->AsInteger(), 1);
        f.MainTable->FieldByName("VALOR")->SetAsFloat(11);
        f.B_Grava->click();
    });
    detalhe->AlteraRegistro(lista->MainTable);
    EXPECT_EQ(Tabela(), "1:Parafuso:11.00;2:Porca:2.50;3:Arruela:-;");

    // Asked and refused, asked and accepted, and not asked with Yes assumed.
    dialogs.Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrNo);
    detalhe->ExcluiRegistro(lista->MainTable, true, mrYes);
    EXPECT_EQ(Tabela(), "1:Parafuso:11.00;2:Porca:2.50;3:Arruela:-;");
    dialogs.Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrYes);
    detalhe->ExcluiRegistro(lista->MainTable, true, mrNo);
    EXPECT_EQ(Tabela(), "2:Porca:2.50;3:Arruela:-;");
    detalhe->ExcluiRegistro(lista->MainTable, false, mrYes);
    detalhe->ExcluiRegistro(lista->MainTable, false, mrNo);
    detalhe->ExcluiRegistro(lista->MainTable, false, mrYes);
    EXPECT_EQ(Tabela(), "");
    EXPECT_FALSE(lista->btnAltera->isEnabled());
    EXPECT_FALSE(lista->Altera1->isEnabled());
    EXPECT_TRUE(lista->btnNovo->isEnabled());
}

// A required field without a value refuses the save: the form stays open with the row in edit,
// nothing is written, and the fixed row is saved.
TEST_F(BasesXETest, RefusedSaveKeepsTheRowInEdit)
{
    Abre();
    dialogs.ExpectModal<TF_DetalheTeste>([](TF_DetalheTeste &f) {
        f.MainTable->FieldByName("ID")->SetAsInteger(5);
        EXPECT_ANY_THROW(f.Grava());
        EXPECT_EQ(f.MainTable->State(), dsInsert);
        EXPECT_EQ(Tabela(), "1:Parafuso:10.00;2:Porca:2.50;");
        f.MainTable->FieldByName("NOME")->SetAsString("Luva");
        f.B_Grava->click();
    });
    detalhe->NovoRegistro(lista->MainTable);
    EXPECT_EQ(Tabela(), "1:Parafuso:10.00;2:Porca:2.50;5:Luva:-;");
}

// Two pending rows with the second one failing at the server: nothing is written, the row is
// back in edit with the user's values, and the fixed change saves both.
TEST_F(BasesXETest, AFailingSecondRowWritesNothing)
{
    Abre();
    lista->MainTable->First();
    lista->MainTable->Edit();
    lista->MainTable->FieldByName("VALOR")->SetAsFloat(99);
    lista->MainTable->Post();
    lista->MainTable->Next();
    dialogs.ExpectModal<TF_DetalheTeste>([](TF_DetalheTeste &f) {
        f.MainTable->FieldByName("NOME")->SetAsString("FALHA");
        EXPECT_THROW(f.Grava(), DatabaseError);
        EXPECT_EQ(Tabela(), "1:Parafuso:10.00;2:Porca:2.50;");
        EXPECT_EQ(f.MainTable->State(), dsEdit);
        EXPECT_EQ(f.MainTable->FieldByName("NOME")->AsString(), "FALHA");
        f.MainTable->FieldByName("NOME")->SetAsString("Porca M8");
        f.B_Grava->click();
    });
    detalhe->AlteraRegistro(lista->MainTable);
    EXPECT_EQ(Tabela(), "1:Parafuso:99.00;2:Porca M8:2.50;");
    EXPECT_FALSE(lista->MainTable->UpdatesPending());
}

// A delete that fails brings only that row back; another row's pending change stays.
TEST_F(BasesXETest, AFailedDeleteKeepsTheOtherRowsChanges)
{
    Abre();
    SuiteDatabase::Get().Admin().Exec(
        "CREATE TABLE IF NOT EXISTS public.bases_xe_filha (id numeric(10) REFERENCES public.bases_xe);"
        "GRANT SELECT ON public.bases_xe_filha TO orbeq_user;"
        "DELETE FROM public.bases_xe_filha; INSERT INTO public.bases_xe_filha VALUES (2)");
    lista->MainTable->First();
    lista->MainTable->Edit();
    lista->MainTable->FieldByName("VALOR")->SetAsFloat(77);
    lista->MainTable->Post();
    lista->MainTable->Next();
    EXPECT_THROW(detalhe->ExcluiRegistro(lista->MainTable, false, mrYes), DatabaseError);
    EXPECT_EQ(lista->MainTable->RecordCount(), 2);
    EXPECT_EQ(lista->MainTable->FieldByName("ID")->AsInteger(), 2);
    lista->MainTable->First();
    EXPECT_EQ(lista->MainTable->FieldByName("VALOR")->AsFloat(), 77);
    EXPECT_TRUE(lista->MainTable->UpdatesPending());
    EXPECT_EQ(Tabela(), "1:Parafuso:10.00;2:Porca:2.50;");
    SuiteDatabase::Get().Admin().Exec("DELETE FROM public.bases_xe_filha");
}

// Closing with changes asks; Yes saves, No drops the changes, Cancel keeps the form open. A fresh
// row with a default already asks.
TEST_F(BasesXETest, CloseQuestionAnswers)
{
    Abre();
    const QString pergunta = "Dados alterados. Deseja gravar o registro?";
    dialogs.ExpectModal<TF_DetalheTeste>([&](TF_DetalheTeste &f) {
        f.MainTable->FieldByName("VALOR")->SetAsFloat(1);
        dialogs.Expect(Message::Confirmation, pergunta).Answer(mrCancel);
        f.B_Sair->click();
        EXPECT_TRUE(f.isVisible());
        dialogs.Expect(Message::Confirmation, pergunta).Answer(mrNo);
        f.B_Sair->click();
    });
    detalhe->AlteraRegistro(lista->MainTable);
    EXPECT_EQ(Tabela(), "1:Parafuso:10.00;2:Porca:2.50;");

    dialogs.ExpectModal<TF_DetalheTeste>([&](TF_DetalheTeste &f) {
        f.MainTable->FieldByName("ID")->SetAsInteger(7);
        f.MainTable->FieldByName("NOME")->SetAsString("Padrão");
        dialogs.Expect(Message::Confirmation, pergunta).Answer(mrYes);
        f.B_Sair->click();
    });
    detalhe->NovoRegistro(lista->MainTable);
    EXPECT_EQ(Tabela(), "1:Parafuso:10.00;2:Porca:2.50;7:Padrão:-;");

    // Nothing changed: no question.
    dialogs.ExpectModal<TF_DetalheTeste>([](TF_DetalheTeste &f) { f.B_Sair->click(); });
    detalhe->AlteraRegistro(lista->MainTable);
}

// Text typed into an edit reaches the field on Grava without leaving the edit, and its exit
// handler runs once.
TEST_F(BasesXETest, GravaTakesTheTextOfTheEditBeingTyped)
{
    Abre();
    dialogs.ExpectModal<TF_DetalheTeste>([](TF_DetalheTeste &f) {
        QApplication::setActiveWindow(&f);
        f.activateWindow();
        f.E_Nome->setFocus();
        f.E_Nome->selectAll();
        QTest::keyClicks(f.E_Nome, "Porca sextavada");
        f.B_Grava->click();
        EXPECT_EQ(f.saidas, 1);
    });
    lista->MainTable->Last();
    detalhe->AlteraRegistro(lista->MainTable);
    EXPECT_EQ(Tabela(), "1:Parafuso:10.00;2:Porca sextavada:2.50;");
}

// Novo saves the row under way and starts another as a freshly shown form.
TEST_F(BasesXETest, NovoSavesAndStartsAnotherRow)
{
    Abre();
    dialogs.ExpectModal<TF_DetalheTeste>([](TF_DetalheTeste &f) {
        const int mostradoAntes = f.mostrado;
        f.MainTable->FieldByName("ID")->SetAsInteger(8);
        f.MainTable->FieldByName("NOME")->SetAsString("Oito");
        f.B_Novo->click();
        EXPECT_EQ(f.MainTable->State(), dsInsert);
        EXPECT_EQ(f.mostrado, mostradoAntes + 1);
        f.MainTable->Cancel();
        f.B_Sair->click();
    });
    detalhe->NovoRegistro(lista->MainTable);
    EXPECT_EQ(Tabela(), "1:Parafuso:10.00;2:Porca:2.50;8:Oito:-;");
}

// Without the update right the row is only shown (only Sair works) and closing asks nothing;
// without the insert and delete rights Novo and Exclui are refused with nothing changed.
TEST_F(BasesXETest, RightsOfTheDemoUsers)
{
    Abre("COMPRADOR2");
    EXPECT_TRUE(lista->btnNovo->isEnabled());
    dialogs.ExpectModal<TF_DetalheTeste>([](TF_DetalheTeste &f) {
        EXPECT_FALSE(f.B_Grava->isEnabled());
        EXPECT_FALSE(f.B_Novo->isEnabled());
        EXPECT_TRUE(f.B_Sair->isEnabled());
        f.MainTable->FieldByName("VALOR")->SetAsFloat(5);
        f.B_Sair->click();
    });
    detalhe->AlteraRegistro(lista->MainTable);
    EXPECT_EQ(Tabela(), "1:Parafuso:10.00;2:Porca:2.50;");
    // The next entry call gives the buttons back.
    dialogs.ExpectModal<TF_DetalheTeste>([](TF_DetalheTeste &f) {
        EXPECT_TRUE(f.B_Grava->isEnabled());
        f.MainTable->Cancel();
        f.B_Sair->click();
    });
    detalhe->NovoRegistro(lista->MainTable);
    detalhe->Free();
    detalhe = nullptr;
    lista->Free();
    lista = nullptr;

    Abre("APROVADOR1");
    EXPECT_FALSE(lista->btnNovo->isEnabled());
    EXPECT_FALSE(lista->btnExclui->isEnabled());
    EXPECT_TRUE(lista->btnAltera->isEnabled());
    dialogs.Expect(Message::Warning, "Usuário sem permissão para incluir registros.");
    detalhe->NovoRegistro(lista->MainTable);
    dialogs.Expect(Message::Warning, "Usuário sem permissão para excluir registros.");
    detalhe->ExcluiRegistro(lista->MainTable, false, mrYes);
    EXPECT_EQ(Tabela(), "1:Parafuso:10.00;2:Porca:2.50;");
    EXPECT_EQ(lista->MainTable->State(), dsBrowse);
}

// "&Imprime" lists the grid's visible columns under their titles, row by row, in the maximised
// preview, and the list keeps its current row.
TEST_F(BasesXETest, ImprimeListsTheGridAsShown)
{
    Abre();
    lista->setWindowTitle("Itens de teste");
    lista->Grid = new DBGrid(lista);
    lista->Grid->SetDataSource(lista->dsMainTable);
    lista->Grid->AddColumn("NOME", "Descrição", 120);
    lista->Grid->AddColumn("VALOR", "Valor", 60).SetVisible(false);
    lista->Grid->AddColumn("ID", "Código", 60);
    lista->MainTable->Last();
    dialogs.ExpectModal<TCF_PreviewXE>([](TCF_PreviewXE &f) {
        EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
        f.NumEdit1Enter();
        const PageModel &modelo = f.ppViewer1->Model();
        ASSERT_EQ(modelo.pages.size(), 1u);
        const ModelPage &pagina = modelo.pages[0];
        ASSERT_NE(pagina.Find("Titulo"), nullptr);
        EXPECT_EQ(pagina.Find("Titulo")->text, "Itens de teste");
        EXPECT_EQ(pagina.Find("Titulo_NOME")->text, "Descrição");
        EXPECT_EQ(pagina.Find("Titulo_ID")->text, "Código");
        EXPECT_EQ(pagina.Find("Titulo_VALOR"), nullptr);
        QStringList nomes;
        for (const PlacedItem *item : pagina.FindAll("Campo_NOME"))
            nomes << item->text;
        EXPECT_EQ(nomes, (QStringList{"Parafuso", "Porca"}));
        EXPECT_LT(pagina.Find("Titulo_NOME")->rect.left(), pagina.Find("Titulo_ID")->rect.left());
        f.B_Sair->click();
    });
    lista->btnImprime->click();
    EXPECT_EQ(lista->MainTable->FieldByName("ID")->AsInteger(), 2);
}

// The update roles: keys by exact name, the last key also compared; an empty flag set for the
// named fields.
TEST_F(BasesXETest, SetFlagKeyAndSetFlagField)
{
    Abre();
    Query q;
    q.SetDatabaseName("OracleConnection");
    q.SQL.SetText("SELECT id AS ano, id AS numero, valor FROM public.bases_xe");
    q.Open();
    const auto flags = [&](const char *campo) { return q.FieldByName(campo)->GetProviderFlags(); };
    TCF_Global_FormXE::SetFlagKey(&q, {"ANO", "NUMERO"});
    EXPECT_EQ(flags("ANO"), unsigned(pfInUpdate | pfInKey) | (flags("ANO") & pfHidden));
    EXPECT_EQ(flags("NUMERO") & (pfInUpdate | pfInWhere | pfInKey),
              unsigned(pfInUpdate | pfInWhere | pfInKey));
    EXPECT_EQ(flags("VALOR") & (pfInWhere | pfInKey), 0u);
    EXPECT_TRUE(flags("VALOR") & pfInUpdate);

    Query r;
    r.SetDatabaseName("OracleConnection");
    r.SQL.SetText("SELECT id AS ano, valor FROM public.bases_xe");
    r.Open();
    TCF_Global_FormXE::SetFlagKey(&r, {"Ano"});
    EXPECT_EQ(r.FieldByName("ANO")->GetProviderFlags() & pfInKey, 0u);
    TCF_Global_FormXE::SetFlagField(&r, {"VALOR"}, 0);
    EXPECT_EQ(r.FieldByName("VALOR")->GetProviderFlags(), 0u);
    EXPECT_FALSE(r.FieldByName("VALOR")->Required());
    EXPECT_THROW(TCF_Global_FormXE::SetFlagField(&r, {"NAO_EXISTE"}, 0), DatasetError);
}

} // namespace
