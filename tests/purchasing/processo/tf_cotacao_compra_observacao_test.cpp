// A participant's observations and the history of its item changes: read-only once its quotation
// is closed, the portal's changes shown as the supplier's, a note written when the grid is left,
// no row added, and the printout showing what the screen shows.
#include "core/reports/tf_preview.h"
#include "platform/db/data_source.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/report/page_model.h"
#include "platform/report/report.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_memo.h"
#include "purchasing/processo/sql_cotacao_compra_detalhe.h"
#include "purchasing/processo/tf_cotacao_compra_observacao.h"
#include "tests/purchasing/comum/cotacao_detalhe_fixture.h"
#include "tests/support/formulario_erro.h"
#include "tests/support/sonda_mensagens.h"

#include <QAction>
#include <QApplication>
#include <QScopeGuard>
#include <QTableView>
#include <QToolButton>

using namespace vex::test;
using vex::platform::DataSource;
using vex::platform::Query;
using vex::platform::UpdateSQL;

namespace {

// Runs the observation form against a test database seeded with one purchase process: two
// participants, the first with its quotation closed, and three logged item changes. The tests work
// through one helper that builds the participant's dataset, hands it to the form, and runs the
// test's body while the form is modal. What the body does on screen is checked inside it, and what
// reached the database is checked after the form has closed. The dataset, its update statement and
// the form are shared through the fixture, so the form must be set up by that helper before
// anything touches it.
constexpr int Processo = 71;

// Holds the seed data and owns what the form under test reads from: query, update statement and
// data source. The form pointer stays null until the first Abre, and TearDown copes with a test
// that never opened it.
class ObservacaoParticipante : public CotacaoDetalheTeste {
protected:
    void SetUp() override
    {
        CotacaoDetalheTeste::SetUp();
        ProcessoTeste p;
        p.numero = Processo;
        p.participantes = 2;
        p.encerrados = 1;
        InsereProcesso(p);
        // Two participants by two materials give four rows. The log rows below refer to them by
        // id, built as process * 100 + ordem, then * 10 + material: 71 * 100 + 2 = 7102, and 7102
        // * 10 + 1 = 71021. Changing the process number or this loop breaks those literals.
        for (int ordem : {1, 2})
            for (int material : {1, 2})
                Preco(Processo, ordem, {.material = material});
        // The update covers the whole process, so both participants carry the same two texts. Log
        // rows 1 and 2 belong to participant 2, one made by the portal's user and one by a buyer;
        // row 3 belongs to participant 1 and is there to prove that it stays out of participant
        // 2's history.
        Exec(R"(
UPDATE orbeq_mat.cotacao_compra_fornecedor
   SET observacao = 'ENTREGA EM DUAS PARCELAS', observacao_fornecedor = 'PRECO VALIDO POR 10 DIAS'
 WHERE id_cotacao_compra = 71;
INSERT INTO orbeq_mat.cotacao_compra_material_log (id_cotacao_compra_material_log,
       id_cotacao_compra_material, data_alteracao, usuario, nome_campo, valor_anterior,
       valor_atual, observacao) VALUES
    (1, 71021, trunc(sysdate()) - 2, 'ORBEQ_WEB', 'VALOR_UNITARIO', '10', '9', NULL),
    (2, 71022, trunc(sysdate()) - 1, 'COMPRADOR_LISTA', 'QUANTIDADE', '10', '12', 'PEDIDO'),
    (3, 71011, trunc(sysdate()) - 1, 'ORBEQ_WEB', 'VALOR_UNITARIO', '5', '4', NULL);
)");
    }

    void TearDown() override
    {
        // The form goes before the base fixture is torn down, because it may have been created
        // under the process list and it shows data from this fixture's members.
        if (form)
            form->Free();
        form = nullptr;
        CotacaoDetalheTeste::TearDown();
    }

    // The participant's dataset as the detail form holds it, and the form opened on it.
    void Abre(int ordem, const std::function<void(TF_CotacaoCompraObservacao &)> &trabalho)
    {
        participante = std::make_unique<Query>();
        participante->SetDatabaseName(QStringLiteral("Data_Base"));
        participante->SQL.SetText(QString::fromUtf8(SqlFornecedor));
        // Edits stay in the query's cache until they are applied through the statement in
        // ModifySQL. Only an update statement is supplied, since the form changes an existing
        // participant and never adds or deletes one.
        participante->SetCachedUpdates(true);
        atualiza = std::make_unique<UpdateSQL>();
        atualiza->ModifySQL.SetText(QString::fromUtf8(SqlAlteraFornecedor));
        participante->SetUpdateObject(atualiza.get());
        // Year, process and ordem select the participant's row, so all three have to be set before
        // Open.
        participante->ParamByName(QStringLiteral("ano_processo")).SetValue(AnoTeste);
        participante->ParamByName(QStringLiteral("numero_processo")).SetValue(Processo);
        participante->ParamByName(QStringLiteral("ordem")).SetValue(ordem);
        participante->Open();
        fonte = std::make_unique<DataSource>();
        fonte->SetDataSet(participante.get());

        // Owned as the detail form's is: under the process list when one is open.
        if (!form)
            form = vex::platform::CreateForm<TF_CotacaoCompraObservacao>(lista);
        form->AbreParticipante(fonte.get());
        // Registered before AlteraRegistro, which shows the form modally and runs this body. A
        // body that has already closed the form leaves a modal result; otherwise B_Sair is clicked
        // here so that the modal call can return.
        dialogs->ExpectModal<TF_CotacaoCompraObservacao>([&](TF_CotacaoCompraObservacao &f) {
            trabalho(f);
            if (f.ModalResult() == vex::platform::mrNone)
                f.B_Sair->click();
        });
        Query *tabela = participante.get();
        // Returns only after the form has closed, which is why bodies may capture locals by
        // reference and why callers can query the database straight afterwards.
        form->AlteraRegistro(tabela);
    }

    // Lists each history row as material/user in dataset order, for example "MATERIAL
    // A/Fornecedor". It moves the cursor and leaves it past the last row, so call First before
    // editing a row.
    static std::vector<QString> Usuarios(Query *historico)
    {
        std::vector<QString> usuarios;
        for (historico->First(); !historico->Eof(); historico->Next())
            usuarios.push_back(historico->FieldByName(QStringLiteral("NOME_MATERIAL"))->AsString() +
                               u'/' +
                               historico->FieldByName(QStringLiteral("USUARIO"))->AsString());
        return usuarios;
    }

    std::unique_ptr<Query> participante;
    std::unique_ptr<UpdateSQL> atualiza;
    std::unique_ptr<DataSource> fonte;
    // A plain pointer, released by TearDown through Free.
    TF_CotacaoCompraObservacao *form = nullptr;
};

// A participant whose quotation is closed opens read-only; an open one, editable.
TEST_F(ObservacaoParticipante, ClosedParticipantIsReadOnly)
{
    struct Caso {
        const char *rotulo;
        int ordem;
        bool editavel;
    };
    // The seed closes one participant of two: ordem 1 is the closed one, ordem 2 the open one.
    for (const Caso &caso : {Caso{"closed", 1, false}, Caso{"open", 2, true}}) {
        SCOPED_TRACE(caso.rotulo);
        Abre(caso.ordem, [&](TF_CotacaoCompraObservacao &f) {
            EXPECT_EQ(f.windowTitle(), caso.ordem == 1
                                           ? QStringLiteral("Observações e Histórico - FORN 1")
                                           : QStringLiteral("Observações e Histórico - "
                                                            "FORNECEDOR 2 LTDA"));
            EXPECT_FALSE(f.B_Novo->isVisible());
            EXPECT_EQ(f.B_Grava->isEnabled(), caso.editavel);
            EXPECT_EQ(f.Grava1->isEnabled(), caso.editavel);
            EXPECT_EQ(f.grdHistorico->ReadOnly(), !caso.editavel);
            EXPECT_EQ(f.memObservacaoProposta->ReadOnly(), !caso.editavel);
            // The supplier's own text is read-only in both cases, even while the quotation is
            // open.
            EXPECT_TRUE(f.memObservacaoFornecedor->ReadOnly());
            EXPECT_EQ(f.memObservacaoFornecedor->toPlainText(),
                      QStringLiteral("PRECO VALIDO POR 10 DIAS"));
        });
    }
}

// The portal's changes are the supplier's; the history is the participant's alone.
TEST_F(ObservacaoParticipante, PortalChangesShowAsTheSupplier)
{
    Abre(2, [](TF_CotacaoCompraObservacao &f) {
        // The whole list is compared, so a row leaking in from participant 1 would fail the test
        // as surely as a wrong user name.
        EXPECT_EQ(Usuarios(f.Q_Historico),
                  (std::vector<QString>{QStringLiteral("MATERIAL A/Fornecedor"),
                                        QStringLiteral("MATERIAL B/COMPRADOR_LISTA")}));
    });
}

// A note typed on a change is stored when the grid is left; a row cannot be added.
TEST_F(ObservacaoParticipante, NoteStoredOnLeavingTheGrid)
{
    Abre(2, [](TF_CotacaoCompraObservacao &f) {
        // Qt delivers focus changes to widgets of the active window, and the note is saved by the
        // grid losing focus. The grid must therefore hold the focus first, or moving to the memo
        // would not count as leaving it.
        QApplication::setActiveWindow(&f);
        f.grdHistorico->View()->setFocus();
        Query *h = f.Q_Historico;
        h->First();
        h->Edit();
        h->FieldByName(QStringLiteral("OBSERVACAO"))->SetAsString(QStringLiteral("PRECO NEGOCIADO"));
        f.memObservacaoProposta->setFocus();
        QApplication::processEvents();
        // Browse state shows the row was posted; no pending updates shows it also went past the
        // cache to the database.
        EXPECT_EQ(h->State(), vex::platform::dsBrowse);
        EXPECT_FALSE(h->UpdatesPending());

        const int linhas = h->RecordCount();
        EXPECT_THROW(h->Append(), vex::platform::EAbort);
        EXPECT_EQ(h->RecordCount(), linhas);
    });
    // Log row 1 is the one First() landed on, participant 2's change to MATERIAL A.
    EXPECT_EQ(Valor("SELECT observacao FROM orbeq_mat.cotacao_compra_material_log "
                    "WHERE id_cotacao_compra_material_log = 1"),
              "PRECO NEGOCIADO");
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.cotacao_compra_material_log"), 3);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// A note the database refuses stays typed and in edit, and the refusal reaches the user.
TEST_F(ObservacaoParticipante, RefusedNoteStaysInEdit)
{
    // The trigger fires on updates only, and it is created after SetUp has inserted the log rows,
    // so it refuses just the note typed below.
    Exec(R"(
CREATE OR REPLACE FUNCTION orbeq_mat.recusa_log_teste() RETURNS trigger
LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'nota recusada no teste'; END; $$;
CREATE TRIGGER recusa_log BEFORE UPDATE ON orbeq_mat.cotacao_compra_material_log
    FOR EACH ROW EXECUTE FUNCTION orbeq_mat.recusa_log_teste();
)");
    // Drops the trigger however the test ends, so that later tests can update the log.
    const auto remove = qScopeGuard(
        [] { Exec("DROP TRIGGER IF EXISTS recusa_log ON orbeq_mat.cotacao_compra_material_log"); });
    Abre(2, [this](TF_CotacaoCompraObservacao &f) {
        QApplication::setActiveWindow(&f);
        f.grdHistorico->View()->setFocus();
        Query *h = f.Q_Historico;
        h->First();
        h->Edit();
        h->FieldByName(QStringLiteral("OBSERVACAO"))->SetAsString(QStringLiteral("RECUSADA"));
        f.memObservacaoProposta->setFocus();
        QApplication::processEvents();
        // Exactly one message is expected: the refusal must be neither swallowed nor reported
        // twice.
        ASSERT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros[0].contains("nota recusada no teste")) << erros[0].toStdString();
        EXPECT_EQ(h->State(), vex::platform::dsEdit);
        EXPECT_EQ(h->FieldByName(QStringLiteral("OBSERVACAO"))->AsString(), QStringLiteral("RECUSADA"));
        // Cancel drops the typed note and CancelUpdates whatever is cached, so the form closes
        // with nothing left to store.
        h->Cancel();
        h->CancelUpdates();
    });
    // The seeded note is NULL; coalesce turns it into "-", which tells an untouched row from one
    // holding text.
    EXPECT_EQ(Valor("SELECT coalesce(observacao, '-') FROM orbeq_mat.cotacao_compra_material_log "
                    "WHERE id_cotacao_compra_material_log = 1"),
              "-");
}

// The proposal observation is saved with the participant row.
TEST_F(ObservacaoParticipante, ProposalObservationSaved)
{
    Abre(2, [](TF_CotacaoCompraObservacao &f) {
        f.MainTable->FieldByName(QStringLiteral("OBSERVACAO"))
            ->SetAsString(QStringLiteral("ENTREGA UNICA"));
        f.B_Grava->click();
    });
    // 7102 is participant 2 of process 71.
    EXPECT_EQ(Valor("SELECT observacao FROM orbeq_mat.cotacao_compra_fornecedor "
                    "WHERE id_cotacao_compra_fornecedor = 7102"),
              "ENTREGA UNICA");
}

// The printout has the three sections, with the proposal text as just typed.
TEST_F(ObservacaoParticipante, ReportShowsWhatTheScreenShows)
{
    // With the list open, Abre creates the form under it, as in normal use.
    AbreLista();
    // All the status boxes are ticked so that the process is listed whatever its status, and
    // VaiPara can reach it.
    MarcaSomente({"ckbPendente", "ckbLiberadoAprovacao", "ckbAprovado", "ckbReprovado",
                  "ckbAguardandoRecebimento", "ckbRecebidas", "ckbBaixadas"});
    VaiPara(Processo);
    QStringList textos;
    Abre(2, [&](TF_CotacaoCompraObservacao &f) {
        f.MainTable->FieldByName(QStringLiteral("OBSERVACAO"))
            ->SetAsString(QStringLiteral("TEXTO AINDA NAO GRAVADO"));
        // Queued before B_Print is clicked, since the preview opens inside that click. The texts
        // are read from the page model, not from anything drawn on screen.
        dialogs->ExpectModal<TF_Preview>([&](TF_Preview &p) {
            const vex::platform::PageModel modelo = f.ppRelatorio->Produce();
            for (const auto &pagina : modelo.pages)
                for (const auto &item : pagina.items)
                    textos << item.text;
            p.B_Sair->click();
        });
        f.B_Print->click();
        // Printing posted the typed text to the participant's cache; leaving drops it.
        dialogs->Expect(vex::platform::Message::Confirmation,
                        "Dados alterados. Deseja gravar o registro?")
            .Answer(vex::platform::mrNo);
        f.B_Sair->click();
    });
    const QString tudo = textos.join(u'\n');
    for (const char *esperado :
         {"Observações e Histórico do Processo 2024/71", "Fornecedor:FORNECEDOR 2 LTDA",
          "Histórico Alterações Materiais", "Valor Anterior", "MATERIAL A", "Fornecedor",
          "MATERIAL B", "COMPRADOR_LISTA", "PEDIDO", "Observações Proposta",
          "TEXTO AINDA NAO GRAVADO", "Observações Fornecedor", "PRECO VALIDO POR 10 DIAS",
          "Orbeq - Sistemas Corporativos - RB", "Emissão:", "Pag.:"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado << "\n"
                                                                  << tudo.toStdString();
    // The stored text is not what prints, and the other participant's history is not there.
    EXPECT_FALSE(textos.contains(QStringLiteral("ENTREGA EM DUAS PARCELAS")));
    // Both participants have a logged change to MATERIAL A (rows 1 and 3), so a count of 2 would
    // mean the other participant's history was printed.
    EXPECT_EQ(textos.count(QStringLiteral("MATERIAL A")), 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Every editable place of the form (the two observations), fed the
// inputs users type: no message carries the server's text, English or an internal column name.
TEST_F(ObservacaoParticipante, ProbeOfItsPlaces)
{
    Abre(2, [&](TF_CotacaoCompraObservacao &f) {
        ComFormularioDeErro erro;
        // Undoes both sides, because the participant's query belongs to this fixture and not to
        // the form.
        const auto desfaz = [&] {
            DesfazDados(f);
            DesfazDados(*participante);
        };
        SondaSemDefeitos(f, desfaz, 2);
        // Leaves nothing unsaved, as Abre's click on B_Sair would otherwise raise the save
        // confirmation, which no expectation here answers.
        desfaz();
    });
}

} // namespace
