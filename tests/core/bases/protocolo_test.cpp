// The edit protocol of the detail forms of both generations, driven from their list forms with
// the scripted dialogs, checked against what the server holds afterwards.
#include "tests/core/bases/bases_fixture.h"
#include "tests/core/bases/formularios_teste.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/lang_dispatcher.h"

#include <QAction>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace vex::test {
namespace {

using namespace vex::platform;
using Linhas = std::vector<std::vector<std::string>>;

template <class ListaT> struct Geracao {
    using Lista = ListaT;
    using Detalhe = std::remove_pointer_t<decltype(ListaT::F_Detalhe)>;
};

template <class G> class ProtocoloTeste : public BasesTeste {
protected:
    using Lista = typename G::Lista;
    using Detalhe = typename G::Detalhe;

    void TearDown() override
    {
        if (lista)
            lista->Free();
        BasesTeste::TearDown();
    }

    // The list form created and shown, its query open.
    Lista &AbreLista()
    {
        lista = CreateForm<Lista>();
        lista->Show();
        return *lista;
    }

    Detalhe &F() { return *lista->F_Detalhe; }

    static void Preenche(Detalhe &f, int codigo, const char *descricao, const char *valor)
    {
        f.MainTable->FieldByName("CODIGO")->SetAsInteger(codigo);
        f.MainTable->FieldByName("DESCRICAO")->SetAsString(QString::fromUtf8(descricao));
        f.MainTable->FieldByName("VALOR")->SetAsString(QString::fromUtf8(valor));
    }

    Lista *lista = nullptr;
};

using Geracoes = ::testing::Types<Geracao<ListaTeste2>, Geracao<ListaTeste5>>;
TYPED_TEST_SUITE(ProtocoloTeste, Geracoes);

// Novo inserts a row that Grava writes in its own transaction; the list shows it with nothing
// pending.
TYPED_TEST(ProtocoloTeste, NovoRegistroInsertsAndGravaWritesTheRow)
{
    auto &lista = this->AbreLista();
    this->dialogs.template ExpectModal<typename TestFixture::Detalhe>([](auto &f) {
        EXPECT_EQ(f.MainTable->State(), dsInsert);
        TestFixture::Preenche(f, 7, "Parafuso", "2,50");
        f.B_Grava->click();
    });
    lista.B_Novo->click();

    EXPECT_EQ(this->Itens(), (Linhas{{"7", "Parafuso", "2.50"}}));
    EXPECT_EQ(lista.MainTable->State(), dsBrowse);
    EXPECT_EQ(lista.MainTable->RecordCount(), 1);
    EXPECT_FALSE(lista.MainTable->UpdatesPending());
    EXPECT_FALSE(this->sessao->Database().InTransaction());
    EXPECT_TRUE(this->erros.isEmpty()) << this->erros.join("\n").toStdString();
}

// Altera edits the list's current row, and Grava writes only that row.
TYPED_TEST(ProtocoloTeste, AlteraRegistroEditsTheCurrentRow)
{
    this->InsereItem(1, "Prego", "1.00");
    this->InsereItem(2, "Arruela", "0.50");
    auto &lista = this->AbreLista();
    lista.MainTable->Last();
    this->dialogs.template ExpectModal<typename TestFixture::Detalhe>([](auto &f) {
        EXPECT_EQ(f.MainTable->State(), dsEdit);
        f.MainTable->FieldByName("DESCRICAO")->SetAsString("Arruela lisa");
        f.B_Grava->click();
    });
    lista.B_Altera->click();

    EXPECT_EQ(this->Itens(), (Linhas{{"1", "Prego", "1.00"}, {"2", "Arruela lisa", "0.50"}}));
    EXPECT_FALSE(lista.MainTable->UpdatesPending());
}

// A check of the before-post event refuses the save with its message: nothing is written and the
// form stays open in insert, so that the user can fix the row and save it.
TYPED_TEST(ProtocoloTeste, RefusedCheckKeepsTheFormEditing)
{
    auto &lista = this->AbreLista();
    this->dialogs.template ExpectModal<typename TestFixture::Detalhe>([this](auto &f) {
        TestFixture::Preenche(f, 3, "", "1");
        f.B_Grava->click();
        EXPECT_EQ(f.MainTable->State(), dsInsert);
        EXPECT_EQ(f.ModalResult(), mrNone);
        EXPECT_TRUE(this->Itens().empty());
        EXPECT_FALSE(this->sessao->Database().InTransaction());

        f.MainTable->FieldByName("DESCRICAO")->SetAsString("Bucha");
        f.B_Grava->click();
    });
    this->dialogs.Expect(Message::Warning, "Informe a descrição!");
    lista.B_Novo->click();

    EXPECT_EQ(this->Itens(), (Linhas{{"3", "Bucha", "1.00"}}));
    EXPECT_TRUE(this->erros.isEmpty()) << this->erros.join("\n").toStdString();
}

// A write the server refuses is rolled back; the row stays in edit with the user's values and
// its change still pending, so that correcting it and saving again writes it.
TYPED_TEST(ProtocoloTeste, FailedWriteIsRolledBackAndCanBeSavedAgain)
{
    auto &lista = this->AbreLista();
    this->dialogs.template ExpectModal<typename TestFixture::Detalhe>([this](auto &f) {
        TestFixture::Preenche(f, 4, "Porca", "-1");
        f.B_Grava->click();
        ASSERT_EQ(this->erros.size(), 1);
        EXPECT_TRUE(this->erros[0].contains("item_valor_check")) << this->erros[0].toStdString();
        EXPECT_EQ(f.ModalResult(), mrNone);
        EXPECT_TRUE(f.MainTable->State() == dsEdit || f.MainTable->State() == dsInsert);
        EXPECT_EQ(f.MainTable->FieldByName("DESCRICAO")->AsString(), "Porca");
        EXPECT_TRUE(f.MainTable->UpdatesPending());
        EXPECT_FALSE(this->sessao->Database().InTransaction());
        EXPECT_TRUE(this->Itens().empty());

        f.MainTable->FieldByName("VALOR")->SetAsString("3");
        f.B_Grava->click();
    });
    lista.B_Novo->click();

    EXPECT_EQ(this->Itens(), (Linhas{{"4", "Porca", "3.00"}}));
    EXPECT_FALSE(lista.MainTable->UpdatesPending());
}

// An edit the server refuses leaves the stored row as it was until the corrected save.
TYPED_TEST(ProtocoloTeste, FailedEditKeepsTheStoredRowUntilCorrected)
{
    this->InsereItem(5, "Rebite", "4.00");
    auto &lista = this->AbreLista();
    this->dialogs.template ExpectModal<typename TestFixture::Detalhe>([this](auto &f) {
        f.MainTable->FieldByName("VALOR")->SetAsString("-2");
        f.B_Grava->click();
        EXPECT_EQ(this->erros.size(), 1);
        EXPECT_EQ(this->Itens(), (Linhas{{"5", "Rebite", "4.00"}}));
        EXPECT_EQ(f.MainTable->State(), dsEdit);
        EXPECT_EQ(f.MainTable->FieldByName("VALOR")->AsString(), "-2");

        f.MainTable->FieldByName("VALOR")->SetAsString("2");
        f.B_Grava->click();
    });
    lista.B_Altera->click();

    EXPECT_EQ(this->Itens(), (Linhas{{"5", "Rebite", "2.00"}}));
}

// OnCommit writes dependent rows inside the save and delete transactions: 0 after a save, 1 after
// a delete.
TYPED_TEST(ProtocoloTeste, OnCommitWritesInsideTheTransaction)
{
    auto &lista = this->AbreLista();
    this->F().OnCommit = [this](int Operacao) {
        this->sessao->Database().Exec(
            "INSERT INTO teste_bases.dependente (codigo, operacao) VALUES (8, :o)", {Operacao});
    };
    this->dialogs.template ExpectModal<typename TestFixture::Detalhe>([](auto &f) {
        TestFixture::Preenche(f, 8, "Mola", "1");
        f.B_Grava->click();
    });
    lista.B_Novo->click();
    EXPECT_EQ(this->Dependentes(), (Linhas{{"8", "0"}}));

    this->dialogs.Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrYes);
    if constexpr (TestFixture::Lista::Segunda)
        this->F().ExcluiRegistro(lista.MainTable, true, mrNo);
    else
        this->F().ExcluiRegistro(lista.MainTable);
    EXPECT_TRUE(this->Itens().empty());
    EXPECT_EQ(this->Dependentes(), (Linhas{{"8", "0"}, {"8", "1"}}));
}

// A failure of OnCommit undoes the whole save: neither the row nor what the hook wrote stays.
TYPED_TEST(ProtocoloTeste, FailingOnCommitRollsTheSaveBack)
{
    auto &lista = this->AbreLista();
    this->F().OnCommit = [this](int Operacao) {
        this->sessao->Database().Exec(
            "INSERT INTO teste_bases.dependente (codigo, operacao) VALUES (9, :o)", {Operacao});
        throw DatabaseError("dependente recusado", "P0001");
    };
    this->dialogs.template ExpectModal<typename TestFixture::Detalhe>([this](auto &f) {
        TestFixture::Preenche(f, 9, "Trava", "1");
        f.B_Grava->click();
        EXPECT_EQ(this->erros, QStringList{"dependente recusado"});
        this->F().OnCommit = [](int) {};
        f.B_Grava->click();
    });
    lista.B_Novo->click();

    EXPECT_EQ(this->Itens(), (Linhas{{"9", "Trava", "1.00"}}));
    EXPECT_TRUE(this->Dependentes().empty());
}

// A transaction the caller opened is the one the save commits.
TYPED_TEST(ProtocoloTeste, GravaCommitsATransactionTheCallerOpened)
{
    auto &lista = this->AbreLista();
    Database &sessao = this->sessao->Database();
    sessao.StartTransaction();
    sessao.Exec("INSERT INTO teste_bases.dependente (codigo, operacao) VALUES (10, 0)");
    lista.MainTable->Insert();
    lista.MainTable->FieldByName("CODIGO")->SetAsInteger(10);
    lista.MainTable->FieldByName("DESCRICAO")->SetAsString("Pino");
    this->F().MainTable = lista.MainTable;
    this->F().Grava();

    EXPECT_FALSE(sessao.InTransaction());
    EXPECT_EQ(this->Itens(), (Linhas{{"10", "Pino", ""}}));
    EXPECT_EQ(this->Dependentes(), (Linhas{{"10", "0"}}));
}

// The three answers of the unsaved-changes question on closing a new row.
TYPED_TEST(ProtocoloTeste, CloseQuestionYesSavesNoDropsCancelKeepsTheFormOpen)
{
    const QString pergunta = "Dados alterados. Deseja gravar o registro?";
    auto &lista = this->AbreLista();

    // Yes: saved and closed.
    this->dialogs.template ExpectModal<typename TestFixture::Detalhe>([](auto &f) {
        TestFixture::Preenche(f, 11, "Cavilha", "1");
        f.B_Sair->click();
    });
    this->dialogs.Expect(Message::Confirmation, pergunta)
        .WithButtons(Buttons::YesNoCancel)
        .Answer(mrYes);
    lista.B_Novo->click();
    EXPECT_EQ(this->Itens(), (Linhas{{"11", "Cavilha", "1.00"}}));

    // Cancel keeps the form open with the row in insert; No then drops it.
    this->dialogs.template ExpectModal<typename TestFixture::Detalhe>([&](auto &f) {
        TestFixture::Preenche(f, 12, "Grampo", "1");
        f.B_Sair->click();
        EXPECT_EQ(f.ModalResult(), mrNone);
        EXPECT_EQ(f.MainTable->State(), dsInsert);
        this->dialogs.Expect(Message::Confirmation, pergunta).Answer(mrNo);
        f.B_Sair->click();
    });
    this->dialogs.Expect(Message::Confirmation, pergunta).Answer(mrCancel);
    lista.B_Novo->click();

    EXPECT_EQ(this->Itens(), (Linhas{{"11", "Cavilha", "1.00"}}));
    EXPECT_EQ(lista.MainTable->RecordCount(), 1);
    EXPECT_FALSE(lista.MainTable->UpdatesPending());
    EXPECT_EQ(lista.MainTable->State(), dsBrowse);
}

// Closing while a value is still being typed: the typed text is what the close question asks
// about, Yes saves it (the box's exit handler running once), No drops it, Cancel keeps it on
// screen with the form open.
TYPED_TEST(ProtocoloTeste, CloseWhileTypingAsksAboutTheTypedText)
{
    struct Caso {
        const char *rotulo;
        int resposta;
        const char *gravada;
    };
    const Caso casos[] = {
        {"Yes saves what was typed", mrYes, "Argola"},
        {"No drops it", mrNo, "Anel"},
        {"Cancel keeps the form open with it", mrCancel, "Anel"},
    };
    auto &lista = this->AbreLista();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        this->PreparaLinhasEDireitos(true, false, false, false);
        lista.MainTable->Close();
        lista.MainTable->Open();
        this->dialogs.template ExpectModal<typename TestFixture::Detalhe>([&](auto &f) {
            f.SaidasDescricao = 0;
            BasesTeste::Ativa(&f);
            f.DBE_Descricao->setFocus();
            f.DBE_Descricao->selectAll();
            QTest::keyClicks(f.DBE_Descricao, "Argola");
            this->dialogs
                .Expect(Message::Confirmation, "Dados alterados. Deseja gravar o registro?")
                .Answer(caso.resposta);
            f.B_Sair->click();
            if (caso.resposta == mrYes) {
                EXPECT_EQ(f.SaidasDescricao, 1);
            }
            if (caso.resposta != mrCancel)
                return;
            EXPECT_EQ(f.ModalResult(), mrNone);
            EXPECT_EQ(f.MainTable->FieldByName("DESCRICAO")->AsString(), "Argola");
            this->dialogs
                .Expect(Message::Confirmation, "Dados alterados. Deseja gravar o registro?")
                .Answer(mrNo);
            f.B_Sair->click();
        });
        lista.B_Altera->click();
        EXPECT_EQ(this->Itens(), (Linhas{{"1", caso.gravada, "1.00"}}));
        EXPECT_FALSE(lista.MainTable->UpdatesPending());
        this->dialogs.Verify();
    }
}

// Yes to the close question with a save the server refuses: the form stays open with the user's
// values and the change pending, the error reaches the error form, and nothing is written.
TYPED_TEST(ProtocoloTeste, CloseQuestionYesWithAFailingSaveKeepsTheFormOpen)
{
    auto &lista = this->AbreLista();
    this->dialogs.template ExpectModal<typename TestFixture::Detalhe>([this](auto &f) {
        TestFixture::Preenche(f, 17, "Chaveta", "-1");
        this->dialogs.Expect(Message::Confirmation, "Dados alterados. Deseja gravar o registro?")
            .Answer(mrYes);
        f.B_Sair->click();
        ASSERT_EQ(this->erros.size(), 1);
        EXPECT_TRUE(this->erros[0].contains("item_valor_check")) << this->erros[0].toStdString();
        EXPECT_EQ(f.ModalResult(), mrNone);
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.MainTable->State() == dsEdit || f.MainTable->State() == dsInsert);
        EXPECT_EQ(f.MainTable->FieldByName("DESCRICAO")->AsString(), "Chaveta");
        EXPECT_EQ(f.MainTable->FieldByName("VALOR")->AsString(), "-1");
        EXPECT_TRUE(f.MainTable->UpdatesPending());
        EXPECT_FALSE(this->sessao->Database().InTransaction());
        EXPECT_TRUE(this->Itens().empty());

        f.MainTable->FieldByName("VALOR")->SetAsString("2");
        f.B_Grava->click();
    });
    lista.B_Novo->click();
    EXPECT_EQ(this->Itens(), (Linhas{{"17", "Chaveta", "2.00"}}));
}

// Defaults given to a new row by its insert event count as changes: closing asks.
TYPED_TEST(ProtocoloTeste, CloseAsksForANewRowWithDefaultsOnly)
{
    auto &lista = this->AbreLista();
    lista.MainTable->OnNewRecord = [](Dataset &d) { d.FieldByName("VALOR")->SetAsInteger(0); };
    this->dialogs.template ExpectModal<typename TestFixture::Detalhe>(
        [](auto &f) { f.B_Sair->click(); });
    this->dialogs.Expect(Message::Confirmation, "Dados alterados. Deseja gravar o registro?")
        .Answer(mrNo);
    lista.B_Novo->click();
    EXPECT_TRUE(this->Itens().empty());
    EXPECT_EQ(lista.MainTable->RecordCount(), 0);
}

// Closing an untouched row asks nothing, and the edit is cancelled.
TYPED_TEST(ProtocoloTeste, CloseWithoutChangesAsksNothing)
{
    this->InsereItem(13, "Eixo", "9.00");
    auto &lista = this->AbreLista();
    this->dialogs.template ExpectModal<typename TestFixture::Detalhe>(
        [](auto &f) { f.B_Sair->click(); });
    lista.B_Altera->click();
    EXPECT_EQ(lista.MainTable->State(), dsBrowse);
    EXPECT_EQ(this->Itens(), (Linhas{{"13", "Eixo", "9.00"}}));
}

// The delete asks first: No keeps the row, Yes deletes it on the server and from the list.
TYPED_TEST(ProtocoloTeste, DeleteAsksAndDeletesOnYes)
{
    this->InsereItem(14, "Bucha", "1.00");
    this->InsereItem(15, "Anel", "2.00");
    auto &lista = this->AbreLista();

    this->dialogs.Expect(Message::Confirmation, "Deseja excluir registro?")
        .WithButtons(Buttons::YesNo)
        .Answer(mrNo);
    lista.B_Exclui->click();
    EXPECT_EQ(this->Itens().size(), 2u);

    this->dialogs.Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrYes);
    lista.B_Exclui->click();
    EXPECT_EQ(this->Itens(), (Linhas{{"15", "Anel", "2.00"}}));
    EXPECT_EQ(lista.MainTable->RecordCount(), 1);
    EXPECT_FALSE(lista.MainTable->UpdatesPending());
}

// A delete the server refuses is rolled back and the row comes back into the list.
TYPED_TEST(ProtocoloTeste, FailedDeleteBringsTheRowBack)
{
    this->InsereItem(16, "Luva", "1.00");
    auto &lista = this->AbreLista();
    this->F().OnCommit = [](int) { throw DatabaseError("exclusão recusada", "P0001"); };
    this->dialogs.Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrYes);
    lista.B_Exclui->click();

    EXPECT_EQ(this->erros, QStringList{"exclusão recusada"});
    EXPECT_EQ(this->Itens(), (Linhas{{"16", "Luva", "1.00"}}));
    EXPECT_EQ(lista.MainTable->RecordCount(), 1);
    EXPECT_EQ(lista.MainTable->FieldByName("DESCRICAO")->AsString(), "Luva");
    EXPECT_FALSE(lista.MainTable->UpdatesPending());
    EXPECT_FALSE(this->sessao->Database().InTransaction());
}

// B_Novo of the detail form saves the row, inserts the next one and runs the show handler again.
TYPED_TEST(ProtocoloTeste, DetailNovoSavesAndStartsTheNextRow)
{
    auto &lista = this->AbreLista();
    this->dialogs.template ExpectModal<typename TestFixture::Detalhe>([this](auto &f) {
        TestFixture::Preenche(f, 17, "Chaveta", "1");
        f.B_Novo->click();
        EXPECT_EQ(this->Itens(), (Linhas{{"17", "Chaveta", "1.00"}}));
        EXPECT_EQ(f.MainTable->State(), dsInsert);
        EXPECT_EQ(f.Exibicoes, 2);
        TestFixture::Preenche(f, 18, "Pino", "2");
        f.B_Grava->click();
    });
    lista.B_Novo->click();
    EXPECT_EQ(this->Itens(), (Linhas{{"17", "Chaveta", "1.00"}, {"18", "Pino", "2.00"}}));
}

// Saving while the user is still typing in a data-aware edit box: the typed text is saved and the
// box's exit handler runs exactly once.
TYPED_TEST(ProtocoloTeste, SaveWhileTypingRunsTheExitHandlerOnce)
{
    this->InsereItem(19, "Calço", "1.00");
    auto &lista = this->AbreLista();
    this->dialogs.template ExpectModal<typename TestFixture::Detalhe>([](auto &f) {
        BasesTeste::Ativa(&f);
        f.DBE_Descricao->setFocus();
        f.DBE_Descricao->selectAll();
        QTest::keyClicks(f.DBE_Descricao, "Calha");
        f.B_Grava->click();
        EXPECT_EQ(f.SaidasDescricao, 1);
    });
    lista.B_Altera->click();
    EXPECT_EQ(this->Itens(), (Linhas{{"19", "Calha", "1.00"}}));
}

// Without the update right the detail form only shows the row: every speed button but B_Sair and
// every menu item but Sair1 disabled, data grids read-only, and closing asks nothing. A later
// NovoRegistro gives everything back, also after two views in a row.
TYPED_TEST(ProtocoloTeste, ReadOnlyViewWithoutUpdateRightAndNovoRestores)
{
    this->InsereItem(20, "Pino", "1.00");
    this->NegaDireitos(false, true, false);
    auto &lista = this->AbreLista();

    const auto confereSomenteLeitura = [](auto &f) {
        for (QToolButton *b : {f.B_Novo, f.B_Grava})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        for (QAction *a : {f.Novo1, f.Grava1, f.Adiciona1, f.Modifica1, f.Exclui1})
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        EXPECT_TRUE(f.B_Sair->isEnabled());
        EXPECT_TRUE(f.Sair1->isEnabled());
        EXPECT_TRUE(f.DBG_Dependentes->ReadOnly());
        // What is typed is not saved, and leaving asks nothing.
        f.MainTable->FieldByName("DESCRICAO")->SetAsString("Outro");
        f.B_Sair->click();
    };
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez == 0 ? "first view" : "second view");
        this->dialogs.template ExpectModal<typename TestFixture::Detalhe>(confereSomenteLeitura);
        lista.B_Altera->click();
    }
    EXPECT_EQ(this->Itens(), (Linhas{{"20", "Pino", "1.00"}}));

    this->dialogs.template ExpectModal<typename TestFixture::Detalhe>([](auto &f) {
        for (QToolButton *b : {f.B_Novo, f.B_Grava, f.B_Sair})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        for (QAction *a : {f.Novo1, f.Grava1, f.Sair1, f.Adiciona1, f.Modifica1, f.Exclui1})
            EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
        EXPECT_FALSE(f.DBG_Dependentes->ReadOnly());
        TestFixture::Preenche(f, 21, "Bucha", "1");
        f.B_Grava->click();
    });
    lista.B_Novo->click();
    EXPECT_EQ(this->Itens(), (Linhas{{"20", "Pino", "1.00"}, {"21", "Bucha", "1.00"}}));
}

// With the update right back, the next edit is an ordinary one: its buttons work again.
TYPED_TEST(ProtocoloTeste, EditAfterAReadOnlyViewCanSave)
{
    this->InsereItem(22, "Mola", "1.00");
    this->NegaDireitos(false, true, false);
    auto &lista = this->AbreLista();
    this->dialogs.template ExpectModal<typename TestFixture::Detalhe>(
        [](auto &f) { f.B_Sair->click(); });
    lista.B_Altera->click();

    this->NegaDireitos(false, false, false);
    this->dialogs.template ExpectModal<typename TestFixture::Detalhe>([](auto &f) {
        EXPECT_TRUE(f.B_Grava->isEnabled());
        f.MainTable->FieldByName("DESCRICAO")->SetAsString("Mola forte");
        f.B_Grava->click();
    });
    lista.B_Altera->click();
    EXPECT_EQ(this->Itens(), (Linhas{{"22", "Mola forte", "1.00"}}));
}

// The read-only view takes no edits in its data-aware controls, and a save a handler enabled by
// mistake writes nothing and says why; nothing it changed stays pending in the list.
TYPED_TEST(ProtocoloTeste, ReadOnlyViewTakesNoEditsAndAForcedSaveWritesNothing)
{
    this->InsereItem(23, "Pino", "1.00");
    this->NegaDireitos(false, true, false);
    auto &lista = this->AbreLista();
    this->dialogs.template ExpectModal<typename TestFixture::Detalhe>([this](auto &f) {
        for (DBEdit *edit : {f.DBE_Codigo, f.DBE_Descricao, f.DBE_Valor})
            EXPECT_TRUE(edit->ReadOnly()) << edit->objectName().toStdString();
        BasesTeste::Ativa(&f);
        f.DBE_Descricao->setFocus();
        QTest::keyClicks(f.DBE_Descricao, "X");
        EXPECT_EQ(f.MainTable->FieldByName("DESCRICAO")->AsString(), "Pino");
        EXPECT_FALSE(f.B_Grava->isEnabled());
        // A handler enables the save again by mistake: the click writes nothing and says why.
        f.MainTable->FieldByName("DESCRICAO")->SetAsString("Outro");
        f.B_Grava->setEnabled(true);
        this->dialogs.Expect(Message::Warning, "Usuário sem permissão para alterar registros.");
        f.B_Grava->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(this->Itens(), (Linhas{{"23", "Pino", "1.00"}}));
        f.B_Sair->click();
    });
    lista.B_Altera->click();
    EXPECT_FALSE(lista.MainTable->UpdatesPending());
    EXPECT_EQ(lista.MainTable->FieldByName("DESCRICAO")->AsString(), "Pino");
}

// A right that is denied refuses the entry call before anything is shown or asked: Novo without
// the insert right, the delete without the delete right.
TYPED_TEST(ProtocoloTeste, DeniedRightsRefuseBeforeAnythingIsAsked)
{
    this->InsereItem(24, "Trava", "1.00");
    this->NegaDireitos(true, false, true);
    auto &lista = this->AbreLista();
    this->dialogs.Expect(Message::Warning, "Usuário sem permissão para incluir registros.");
    this->F().NovoRegistro(lista.MainTable);
    this->dialogs.Expect(Message::Warning, "Usuário sem permissão para excluir registros.");
    if constexpr (TestFixture::Lista::Segunda)
        this->F().ExcluiRegistro(lista.MainTable, true, mrYes);
    else
        this->F().ExcluiRegistro(lista.MainTable);
    EXPECT_EQ(this->Itens(), (Linhas{{"24", "Trava", "1.00"}}));
    EXPECT_EQ(lista.MainTable->RecordCount(), 1);
    EXPECT_EQ(lista.MainTable->State(), dsBrowse);
}

// A refusal speaks the session's language.
TYPED_TEST(ProtocoloTeste, RefusalsInTheSessionsLanguage)
{
    struct Caso {
        int idioma;
        const char *recusa;
    };
    this->InsereItem(25, "Rebite", "1.00");
    this->NegaDireitos(false, false, true);
    auto &lista = this->AbreLista();
    for (const Caso &caso :
         {Caso{LangDispatcher::Portuguese, "Usuário sem permissão para excluir registros."},
          Caso{LangDispatcher::Spanish, "Usuario sin permiso para borrar registros."},
          Caso{LangDispatcher::English, "User not allowed to delete records."}}) {
        SCOPED_TRACE(caso.recusa);
        Application::Instance().Language().SetActiveLanguage(caso.idioma);
        this->dialogs.Expect(Message::Warning, caso.recusa);
        if constexpr (TestFixture::Lista::Segunda)
            this->F().ExcluiRegistro(lista.MainTable, true, mrYes);
        else
            this->F().ExcluiRegistro(lista.MainTable);
    }
    Application::Instance().Language().SetActiveLanguage(LangDispatcher::Portuguese);
    EXPECT_EQ(this->Itens(), (Linhas{{"25", "Rebite", "1.00"}}));
}

} // namespace
} // namespace vex::test
