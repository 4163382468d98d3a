// The second generation's list and detail bases, driven as a screen drives them: a list and a
// detail form over a test table, the scripted dialogs, and the database checked after each step.
#include "core_xe/bases/tcf_detail_grid_xe.h"
#include "core_xe/bases/tcf_entry_grid_xe.h"
#include "core_xe/bases/tcf_single_form_xe.h"
#include "core_xe/reports/tcf_preview_xe.h"

#include "platform/db/data_source.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/report/page_model.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/ui/application.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/core_xe/conexao_xe_teste.h"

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

// The dependent rows of a detail (ids from 100), written at once as they are posted.
Query *NovaConsultaFilhos(QObject *dono)
{
    auto *filhos = new Query(dono);
    filhos->SetDatabaseName("OracleConnection");
    filhos->SQL.SetText("SELECT id, nome, valor FROM public.bases_xe WHERE id >= 100 ORDER BY id");
    filhos->UpdateOptions.UpdateTableName = "public.bases_xe";
    filhos->AfterOpen = [filhos](Dataset &) { TCF_Global_FormXE::SetFlagKey(filhos, {"ID"}); };
    return filhos;
}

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
        Q_Filhos = NovaConsultaFilhos(this);
    }
    void FormShow() override
    {
        fonte->SetDataSet(MainTable);
        ++mostrado;
        Q_Filhos->Close();
        Q_Filhos->Open();
        TCF_DetailGridXE::FormShow();
    }

    DataSource *fonte;
    DBEdit *E_Nome;
    Query *Q_Filhos;
    int saidas = 0;
    int mostrado = 0;
};

// A plain window a detail form opens: an edit of its own dependent rows and the rows' grid.
class TF_AbertaTeste : public TCF_Single_FormXE {
public:
    explicit TF_AbertaTeste(QWidget *dono) : TCF_Single_FormXE(dono)
    {
        Q_Filhos = NovaConsultaFilhos(this);
        auto *fonte = new DataSource(this);
        fonte->SetDataSet(Q_Filhos);
        E_Nome = new DBEdit(this);
        E_Nome->SetDataSource(fonte);
        E_Nome->SetDataField("NOME");
        layout()->addWidget(E_Nome);
        Grade = new DBGrid(this);
        Grade->SetDataSource(fonte);
        Grade->AddColumn("NOME", "Nome", 100);
        layout()->addWidget(Grade);
        Q_Filhos->Open();
    }

    Query *Q_Filhos;
    DBEdit *E_Nome;
    DBGrid *Grade;
};

std::string Tabela()
{
    std::string texto;
    for (const auto &linha :
         SuiteDatabase::Get().Admin().Rows("SELECT id, nome, coalesce(CAST(valor AS text), '-') "
                                           "FROM public.bases_xe ORDER BY id"))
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
             WHERE username IN ('XE_BASES', 'COMPRADOR2', 'APROVADOR1', 'XE_SEM_EXCLUSAO');
            INSERT INTO orbeq.direito_usuario (username, no_insert, no_update, no_delete) VALUES
                ('XE_BASES', 0, 0, 0), ('COMPRADOR2', 0, 1, 0), ('APROVADOR1', 1, 0, 1),
                ('XE_SEM_EXCLUSAO', 0, 0, 1);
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
        "CREATE TABLE IF NOT EXISTS public.bases_xe_filha (id numeric(10) REFERENCES "
        "public.bases_xe);"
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

// Without the update right the detail form takes no edits in its controls, and a save a handler
// enabled by mistake writes nothing and says why; nothing it changed stays pending in the list.
TEST_F(BasesXETest, ReadOnlyDisplayTakesNoEditsAndWritesNothing)
{
    Abre("COMPRADOR2");
    dialogs.ExpectModal<TF_DetalheTeste>([this](TF_DetalheTeste &f) {
        EXPECT_TRUE(f.E_Nome->ReadOnly());
        QApplication::setActiveWindow(&f);
        f.E_Nome->setFocus();
        QTest::keyClicks(f.E_Nome, "X");
        EXPECT_EQ(f.MainTable->FieldByName("NOME")->AsString(), "Parafuso");
        EXPECT_FALSE(f.B_Grava->isEnabled());
        EXPECT_FALSE(f.Grava1->isEnabled());
        // A handler enables the save again by mistake: the click writes nothing and says why.
        f.MainTable->FieldByName("NOME")->SetAsString("Mudado");
        f.B_Grava->setEnabled(true);
        dialogs.Expect(Message::Warning, "Usuário sem permissão para alterar registros.");
        f.B_Grava->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(Tabela(), "1:Parafuso:10.00;2:Porca:2.50;");
        f.B_Sair->click();
    });
    detalhe->AlteraRegistro(lista->MainTable);
    EXPECT_FALSE(lista->MainTable->UpdatesPending());
    EXPECT_EQ(lista->MainTable->FieldByName("NOME")->AsString(), "Parafuso");
    // The next entry call, a new row, gives the edit and the buttons back.
    dialogs.ExpectModal<TF_DetalheTeste>([](TF_DetalheTeste &f) {
        EXPECT_FALSE(f.E_Nome->ReadOnly());
        EXPECT_TRUE(f.B_Grava->isEnabled());
        f.MainTable->Cancel();
        f.B_Sair->click();
    });
    detalhe->NovoRegistro(lista->MainTable);
}

// A window that a read-only detail opens is read-only too: its edits and grids take nothing and
// its datasets write nothing; once the detail has gone, the same window edits again.
TEST_F(BasesXETest, FormsOpenedFromAReadOnlyDetailAreReadOnly)
{
    SuiteDatabase::Get().Admin().Exec("DELETE FROM public.bases_xe WHERE id >= 100");
    Abre("COMPRADOR2");
    SuiteDatabase::Get().Admin().Exec("INSERT INTO public.bases_xe VALUES (100, 'Filho', 1)");
    auto *aberta = CreateForm<TF_AbertaTeste>(detalhe);
    dialogs.ExpectModal<TF_DetalheTeste>([&](TF_DetalheTeste &f) {
        aberta->Show();
        EXPECT_TRUE(aberta->E_Nome->ReadOnly());
        EXPECT_TRUE(aberta->Grade->ReadOnly());
        aberta->Q_Filhos->Edit();
        aberta->Q_Filhos->FieldByName("NOME")->SetAsString("Mudado");
        dialogs.Expect(Message::Warning, "Usuário sem permissão para alterar registros.");
        EXPECT_THROW(aberta->Q_Filhos->Post(), EAbort);
        aberta->Q_Filhos->Cancel();
        dialogs.Expect(Message::Warning, "Usuário sem permissão para alterar registros.");
        EXPECT_THROW(aberta->Q_Filhos->Append(), EAbort);
        aberta->Close();
        f.B_Sair->click();
    });
    detalhe->AlteraRegistro(lista->MainTable);
    EXPECT_EQ(SuiteDatabase::Get().Admin().Value("SELECT nome FROM public.bases_xe WHERE id = 100"),
              "Filho");

    aberta->Show();
    EXPECT_FALSE(aberta->E_Nome->ReadOnly());
    EXPECT_FALSE(aberta->Grade->ReadOnly());
    aberta->Q_Filhos->Edit();
    aberta->Q_Filhos->FieldByName("NOME")->SetAsString("Mudado");
    aberta->Q_Filhos->Post();
    aberta->Close();
    EXPECT_EQ(SuiteDatabase::Get().Admin().Value("SELECT nome FROM public.bases_xe WHERE id = 100"),
              "Mudado");
}

// Every write of a detail form's own datasets goes through the rights: a row added needs the
// insert right, a row changed the update right and a row removed the delete right, but for rows
// the form itself added, which may still change or go; a read-only view writes nothing.
TEST_F(BasesXETest, DependentRowWritesFollowTheRights)
{
    enum class Passo { Insere, AlteraExistente, AlteraNova, ExcluiExistente, ExcluiNova };
    struct Caso {
        const char *rotulo;
        const char *usuario;
        bool novo; // NovoRegistro, else AlteraRegistro
        Passo passo;
        const char *recusa; // the warning, or nullptr when the write goes through
        const char *filhos; // the dependent rows afterwards
    };
    const char *semInclusao = "Usuário sem permissão para incluir registros.";
    const char *semAlteracao = "Usuário sem permissão para alterar registros.";
    const char *semExclusao = "Usuário sem permissão para excluir registros.";
    const Caso casos[] = {
        {"all rights add", "XE_BASES", false, Passo::Insere, nullptr, "100:Filho;150:Novo;"},
        {"all rights change", "XE_BASES", false, Passo::AlteraExistente, nullptr, "100:Mudado;"},
        {"all rights remove", "XE_BASES", false, Passo::ExcluiExistente, nullptr, ""},
        {"no insert: add", "APROVADOR1", false, Passo::Insere, semInclusao, "100:Filho;"},
        {"no insert: change", "APROVADOR1", false, Passo::AlteraExistente, nullptr, "100:Mudado;"},
        {"no delete: remove", "XE_SEM_EXCLUSAO", false, Passo::ExcluiExistente, semExclusao,
         "100:Filho;"},
        {"no delete: remove own row", "XE_SEM_EXCLUSAO", false, Passo::ExcluiNova, nullptr,
         "100:Filho;"},
        {"read-only view: add", "COMPRADOR2", false, Passo::Insere, semAlteracao, "100:Filho;"},
        {"read-only view: remove", "COMPRADOR2", false, Passo::ExcluiExistente, semAlteracao,
         "100:Filho;"},
        {"no update, new row: add", "COMPRADOR2", true, Passo::Insere, nullptr,
         "100:Filho;150:Novo;"},
        {"no update, new row: change own row", "COMPRADOR2", true, Passo::AlteraNova, nullptr,
         "100:Filho;150:Mudado;"},
        {"no update, new row: change another", "COMPRADOR2", true, Passo::AlteraExistente,
         semAlteracao, "100:Filho;"},
        {"no update, new row: remove", "COMPRADOR2", true, Passo::ExcluiExistente, nullptr, ""},
    };
    const auto filhos = [] {
        std::string texto;
        for (const auto &linha : SuiteDatabase::Get().Admin().Rows(
                 "SELECT id, nome FROM public.bases_xe WHERE id >= 100 ORDER BY id"))
            texto += linha[0] + ":" + linha[1] + ";";
        return texto;
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        SuiteDatabase::Get().Admin().Exec("DELETE FROM public.bases_xe WHERE id >= 100");
        Abre(caso.usuario);
        SuiteDatabase::Get().Admin().Exec("INSERT INTO public.bases_xe VALUES (100, 'Filho', 1)");
        dialogs.ExpectModal<TF_DetalheTeste>([&](TF_DetalheTeste &f) {
            Query *q = f.Q_Filhos;
            const auto insere = [q](int id) {
                q->Append();
                q->FieldByName("ID")->SetAsInteger(id);
                q->FieldByName("NOME")->SetAsString("Novo");
                q->Post();
            };
            const auto altera = [q](int id) {
                ASSERT_TRUE(q->Locate("ID", Variant(id)));
                q->Edit();
                q->FieldByName("NOME")->SetAsString("Mudado");
                q->Post();
            };
            const auto exclui = [q](int id) {
                ASSERT_TRUE(q->Locate("ID", Variant(id)));
                q->Delete();
            };
            if (caso.recusa)
                dialogs.Expect(Message::Warning, caso.recusa);
            const bool feito = Application::Instance().Guard(&f, [&] {
                switch (caso.passo) {
                case Passo::Insere:
                    insere(150);
                    break;
                case Passo::AlteraExistente:
                    altera(100);
                    break;
                case Passo::AlteraNova:
                    insere(150);
                    altera(150);
                    break;
                case Passo::ExcluiExistente:
                    exclui(100);
                    break;
                case Passo::ExcluiNova:
                    insere(150);
                    exclui(150);
                    break;
                }
            });
            EXPECT_EQ(feito, caso.recusa == nullptr);
            if (q->State() != dsBrowse)
                q->Cancel();
            f.MainTable->Cancel();
            f.B_Sair->click();
        });
        if (caso.novo)
            detalhe->NovoRegistro(lista->MainTable);
        else
            detalhe->AlteraRegistro(lista->MainTable);
        EXPECT_EQ(filhos(), caso.filhos);
        detalhe->Free();
        detalhe = nullptr;
        lista->Free();
        lista = nullptr;
    }
}

// A delete the rights deny is refused before anything is asked; with the right, the question
// comes and its answer counts.
TEST_F(BasesXETest, DeleteRefusedBeforeTheQuestion)
{
    struct Caso {
        const char *usuario;
        bool perguntado;
        const char *tabela;
    };
    for (const Caso &caso : {Caso{"APROVADOR1", false, "1:Parafuso:10.00;2:Porca:2.50;"},
                             Caso{"XE_SEM_EXCLUSAO", false, "1:Parafuso:10.00;2:Porca:2.50;"},
                             Caso{"COMPRADOR2", true, "2:Porca:2.50;"}}) {
        SCOPED_TRACE(caso.usuario);
        Abre(caso.usuario);
        if (caso.perguntado)
            dialogs.Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrYes);
        else
            dialogs.Expect(Message::Warning, "Usuário sem permissão para excluir registros.");
        detalhe->ExcluiRegistro(lista->MainTable, true, mrNo);
        EXPECT_EQ(Tabela(), caso.tabela);
        detalhe->Free();
        detalhe = nullptr;
        lista->Free();
        lista = nullptr;
    }
}

} // namespace
