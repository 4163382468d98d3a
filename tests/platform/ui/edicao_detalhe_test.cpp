// The editing both generations' detail bases share over their list's query: the save in a
// transaction that keeps what the user typed when it fails, the modal run that leaves no row
// half-edited, dropping changes, the first control's focus, and the list's check of a write
// against the rights it read.
#include "platform/ui/edicao_detalhe.h"

#include "platform/db/errors.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/platform/ui/ui_db_fixture.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <optional>

using namespace vex::platform;
using vex::test::UiDbTest;

namespace {

// A detail form made of the shared editing alone.
class FormEdicao : public Form, public EdicaoDetalhe {
public:
    using DireitosLidos::GuardaDireitos;
    using EdicaoDetalhe::EntraAltera;
    using EdicaoDetalhe::EntraExclui;
    using EdicaoDetalhe::EntraNovo;
    using EdicaoDetalhe::ExibeEdicao;
    using EdicaoDetalhe::FocaPrimeiroCampo;
    using EdicaoDetalhe::GravaEmTransacao;
    using EdicaoDetalhe::LinhaEmEdicao;
    using EdicaoDetalhe::PerguntaGravar;
    using Form::Form;
    DireitosFormulario &Regras() { return Direitos; }
};

// A list form's rights alone.
class Lista : public DireitosLista {
public:
    using DireitosLidos::GuardaDireitos;
};

class EdicaoDetalheTest : public UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        // The server refuses one name, as a constraint refuses a row.
        vex::test::SuiteDatabase::Get().Admin().Exec(
            "ALTER TABLE uit.material ADD CHECK (nome <> 'RECUSADO')");
        Q->SetCachedUpdates(true);
        Q->UpdateOptions.UpdateTableName = "uit.material";
        Q->UpdateOptions.KeyFields = "CODIGO";
        OpenMaterials();
        detalhe = CreateForm<FormEdicao>();
        detalhe->MainTable = Q.get();
    }
    void TearDown() override
    {
        detalhe->Free();
        UiDbTest::TearDown();
    }
    FormEdicao *detalhe = nullptr;
};

} // namespace

// A save writes the typed row and runs the dependent work before the commit; when the dependent
// work or the row's own write fails, nothing reaches the database, the error goes on, and the
// user finds the row in edit with what was typed, the change still pending for another try.
TEST_F(EdicaoDetalheTest, SaveKeepsTheTypedRowWhenItFails)
{
    struct Case {
        const char *label, *nome;
        bool insideFails;
        const char *server; // the name the server holds afterwards
    };
    const Case cases[] = {
        {"saved", "PARAFUSO M6", false, "PARAFUSO M6"},
        {"dependent work fails", "PARAFUSO M8", true, "PARAFUSO"},
        {"row refused by the server", "RECUSADO", false, "PARAFUSO"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        vex::test::SuiteDatabase::Get().Admin().Exec(
            "UPDATE uit.material SET nome = 'PARAFUSO' WHERE codigo = 1");
        detalhe->Cancela();
        Q->Close();
        Q->Open();
        detalhe->Altera();
        Q->FieldByName("NOME")->SetAsString(c.nome);
        bool inside = false;
        const auto dependente = [&] {
            inside = true;
            if (c.insideFails)
                throw Exception("dependente");
        };
        const bool recusada = QString(c.nome) == QLatin1String("RECUSADO");
        const bool falha = c.insideFails || recusada;
        if (falha)
            EXPECT_THROW(detalhe->GravaEmTransacao(dependente), Exception);
        else
            detalhe->GravaEmTransacao(dependente);
        EXPECT_EQ(inside, !recusada);
        EXPECT_EQ(Server("SELECT nome FROM uit.material WHERE codigo = 1"), c.server);
        EXPECT_FALSE(db->InTransaction());
        EXPECT_EQ(Q->State(), falha ? dsEdit : dsBrowse);
        EXPECT_EQ(Q->UpdatesPending(), falha);
        EXPECT_EQ(Q->FieldByName("NOME")->AsString(), c.nome);
    }
}

// When the modal run ends, a row left in insert or edit is cancelled; pending changes of a
// read-only view are dropped, those of an editable one stay for the list to save.
TEST_F(EdicaoDetalheTest, ModalRunLeavesNoRowHalfEdited)
{
    struct Case {
        const char *label;
        bool insere, pendente, somenteLeitura;
        int linhas;
        bool pendenteDepois;
    };
    const Case cases[] = {
        {"insert left open", true, false, false, 3, false},
        {"edit left open", false, false, false, 3, false},
        {"editable view keeps pending", false, true, false, 3, true},
        {"read-only view drops pending", false, true, true, 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        Q->CancelUpdates();
        Q->First();
        if (c.pendente) {
            Q->Edit();
            Q->FieldByName("NOME")->SetAsString("PENDENTE");
            Q->Post();
        }
        const DireitosSessao direitos{false, c.somenteLeitura, false};
        const EntradaProtegida entrada(detalhe->Regras(), detalhe, direitos,
                                       DireitosFormulario::Entrada::Altera, {Q.get()});
        ASSERT_EQ(detalhe->SomenteLeitura(), c.somenteLeitura);
        if (c.insere)
            Q->Insert();
        else if (!c.somenteLeitura)
            detalhe->Altera();
        ScriptedDialogs dialogs;
        dialogs.ExpectModal<FormEdicao>([&](FormEdicao &form) {
            EXPECT_EQ(form.LinhaEmEdicao(), !c.somenteLeitura);
            form.SetModalResult(mrCancel);
        });
        detalhe->ExibeEdicao(*detalhe);
        dialogs.Verify();
        EXPECT_EQ(Q->State(), dsBrowse);
        EXPECT_FALSE(detalhe->LinhaEmEdicao());
        EXPECT_EQ(Q->RecordCount(), c.linhas);
        EXPECT_EQ(Q->UpdatesPending(), c.pendenteDepois);
    }
}

// A new row is refused with the message of the missing right before anything is inserted or
// shown; with the right, the row is inserted and edited modally, and a row left unsaved goes.
TEST_F(EdicaoDetalheTest, NewRowNeedsTheInsertRight)
{
    for (bool semDireito : {true, false}) {
        SCOPED_TRACE(semDireito ? "without the right" : "with the right");
        detalhe->MainTable = nullptr;
        bool inserido = false;
        ScriptedDialogs dialogs;
        if (semDireito) {
            dialogs.Expect(Message::Warning, MensagemSemDireito(false, ukInsert));
        } else {
            dialogs.ExpectModal<FormEdicao>([&](FormEdicao &form) {
                EXPECT_EQ(form.MainTable->State(), dsInsert);
                form.SetModalResult(mrCancel);
            });
        }
        detalhe->EntraNovo(*detalhe, Q.get(), {semDireito, false, false}, [&] {
            inserido = true;
            Q->Insert();
        });
        dialogs.Verify();
        EXPECT_EQ(detalhe->MainTable, Q.get());
        EXPECT_EQ(inserido, !semDireito);
        EXPECT_EQ(Q->State(), dsBrowse);
        EXPECT_EQ(Q->RecordCount(), 3);
    }
}

// Editing the current row runs the form's own step once the rights are in force, so that it
// sees a read-only entry as read-only; the row is in edit while the form runs.
TEST_F(EdicaoDetalheTest, EditRunsTheFormsStepUnderTheRights)
{
    for (bool semDireito : {false, true}) {
        SCOPED_TRACE(semDireito ? "without the update right" : "with it");
        std::optional<bool> visto;
        ScriptedDialogs dialogs;
        dialogs.ExpectModal<FormEdicao>([&](FormEdicao &form) {
            EXPECT_EQ(form.MainTable->State(), dsEdit);
            form.SetModalResult(mrCancel);
        });
        detalhe->EntraAltera(*detalhe, Q.get(), {false, semDireito, false},
                             [&] { visto = detalhe->SomenteLeitura(); });
        dialogs.Verify();
        ASSERT_TRUE(visto.has_value());
        EXPECT_EQ(*visto, semDireito);
        EXPECT_EQ(Q->State(), dsBrowse);
    }
}

// A delete is refused before anything is asked without the right; No deletes nothing; Yes
// deletes the row in the database with the dependent work in the same transaction; a failure
// inside rolls everything back, runs the form's undo and goes on.
TEST_F(EdicaoDetalheTest, DeleteAsksUnderTheRightAndRollsBackOnFailure)
{
    struct Case {
        const char *label;
        bool semDireito;
        int resposta;
        bool falhaAntes;
        bool perguntado, dependente, desfeito;
        const char *linhas; // rows the server holds afterwards
    };
    const Case cases[] = {
        {"without the right", true, mrYes, false, false, false, false, "3"},
        {"answered No", false, mrNo, false, true, false, false, "3"},
        {"check refuses", false, mrYes, true, true, false, true, "3"},
        {"deleted", false, mrYes, false, true, true, false, "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        Q->Close();
        Q->Open();
        bool perguntado = false, dependente = false, desfeito = false;
        ScriptedDialogs dialogs;
        if (c.semDireito)
            dialogs.Expect(Message::Warning, MensagemSemDireito(false, ukDelete));
        const auto excluir = [&] {
            detalhe->EntraExclui(
                *detalhe, Q.get(), {false, false, c.semDireito},
                [&] {
                    perguntado = true;
                    return c.resposta;
                },
                [&] {
                    if (c.falhaAntes)
                        throw Exception("recusado");
                },
                [&] {
                    dependente = true;
                    EXPECT_TRUE(db->InTransaction());
                },
                [&] {
                    desfeito = true;
                    Q->CancelUpdates();
                });
        };
        if (c.falhaAntes)
            EXPECT_THROW(excluir(), Exception);
        else
            excluir();
        dialogs.Verify();
        EXPECT_EQ(perguntado, c.perguntado);
        EXPECT_EQ(dependente, c.dependente);
        EXPECT_EQ(desfeito, c.desfeito);
        EXPECT_FALSE(db->InTransaction());
        EXPECT_EQ(Server("SELECT count(*) FROM uit.material"), c.linhas);
    }
}

// Closing asks only when the row holds a change; Yes saves (a save that declines keeps the form
// open), No drops the changes, Cancel keeps the form open with the changes.
TEST_F(EdicaoDetalheTest, CloseQuestionOnlyForAChange)
{
    const QString pergunta = QStringLiteral("Dados alterados. Deseja gravar o registro?");
    struct Case {
        const char *label;
        bool altera;
        int resposta;
        bool gravaAceita;
        bool fica, gravou, pendenteDepois;
    };
    const Case cases[] = {
        {"no change", false, mrYes, true, false, false, false},
        {"Yes, saved", true, mrYes, true, false, true, true},
        {"Yes, save declines", true, mrYes, false, true, true, true},
        {"No", true, mrNo, true, false, false, false},
        {"Cancel", true, mrCancel, true, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        detalhe->Cancela();
        Q->First();
        if (c.altera) {
            detalhe->Altera();
            Q->FieldByName("NOME")->SetAsString("ALTERADO");
        }
        ScriptedDialogs dialogs;
        if (c.altera)
            dialogs.Expect(Message::Confirmation, pergunta).Answer(c.resposta);
        CloseAction acao = CloseAction::caHide;
        bool gravou = false;
        detalhe->PerguntaGravar(acao, pergunta, [&] {
            gravou = true;
            return c.gravaAceita;
        });
        dialogs.Verify();
        EXPECT_EQ(acao == CloseAction::caNone, c.fica);
        EXPECT_EQ(gravou, c.gravou);
        EXPECT_EQ(Q->UpdatesPending() || Q->State() == dsEdit, c.pendenteDepois);
    }
}

// Cancela drops the edit under way and every pending change; Altera puts the row in edit.
TEST_F(EdicaoDetalheTest, CancelDropsTheEditAndThePendingChanges)
{
    Q->Edit();
    Q->FieldByName("NOME")->SetAsString("PRIMEIRA");
    Q->Post();
    Q->Next();
    detalhe->Altera();
    EXPECT_EQ(Q->State(), dsEdit);
    Q->FieldByName("NOME")->SetAsString("SEGUNDA");
    detalhe->Cancela();
    EXPECT_EQ(Q->State(), dsBrowse);
    EXPECT_FALSE(Q->UpdatesPending());
    Q->First();
    EXPECT_EQ(Q->FieldByName("NOME")->AsString(), "PARAFUSO");
    Q->Next();
    EXPECT_EQ(Q->FieldByName("NOME")->AsString(), "PORCA");
}

// The first control takes the focus only when it can; none set is no error.
TEST_F(EdicaoDetalheTest, FirstControlTakesTheFocusWhenItCan)
{
    auto *layout = new QVBoxLayout(detalhe);
    auto *outro = new QLineEdit(detalhe);
    auto *primeiro = new QLineEdit(detalhe);
    layout->addWidget(outro);
    layout->addWidget(primeiro);
    detalhe->Show();
    QApplication::setActiveWindow(detalhe);
    struct Case {
        const char *label;
        bool definido, habilitado;
        QWidget *foco;
    };
    const Case cases[] = {
        {"enabled", true, true, primeiro},
        {"disabled", true, false, outro},
        {"none", false, true, outro},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        outro->setFocus();
        primeiro->setEnabled(c.habilitado);
        detalhe->FirstTabField = c.definido ? primeiro : nullptr;
        detalhe->FocaPrimeiroCampo(detalhe);
        EXPECT_EQ(detalhe->focusWidget(), c.foco);
    }
}

// The rights read are kept in the flags; a list's write is allowed or refused by them, the
// refusal telling the user which right is missing and ending the step silently.
TEST_F(EdicaoDetalheTest, ListRightsAllowOrRefuseEachWrite)
{
    struct Case {
        const char *label;
        DireitosSessao direitos;
        bool insere, altera, exclui;
    };
    const Case cases[] = {
        {"every right", {false, false, false}, true, true, true},
        {"no insert", {true, false, false}, false, true, true},
        {"no update", {false, true, false}, true, false, true},
        {"no delete", {false, false, true}, true, true, false},
        {"none", {true, true, true}, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        Lista lista;
        const DireitosSessao &devolvidos = lista.GuardaDireitos(c.direitos);
        EXPECT_EQ(devolvidos.NO_Insert, c.direitos.NO_Insert);
        EXPECT_EQ(lista.NO_Insert, c.direitos.NO_Insert);
        EXPECT_EQ(lista.NO_Update, c.direitos.NO_Update);
        EXPECT_EQ(lista.NO_Delete, c.direitos.NO_Delete);
        const std::pair<UpdateKind, bool> escritas[] = {
            {ukInsert, c.insere}, {ukModify, c.altera}, {ukDelete, c.exclui}};
        for (const auto &[kind, permitida] : escritas) {
            EXPECT_EQ(lista.Permite(kind), permitida);
            ScriptedDialogs dialogs;
            if (permitida) {
                EXPECT_NO_THROW(lista.VerificaDireito(kind));
            } else {
                dialogs.Expect(Message::Warning, MensagemSemDireito(false, kind));
                EXPECT_THROW(lista.VerificaDireito(kind), EAbort);
            }
            dialogs.Verify();
        }
    }
}
