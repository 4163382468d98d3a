// The request list: the rule book that runs before a request is posted (its first refusal, the
// silent abort, and the row it writes), the state switches, the defaults of a new request and
// the delete of a request with its attachments.
#include "core/routines/u_orbeq.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_date_edit.h"
#include "tests/purchasing/solicitacao/solicitacao_compra_fixture.h"

#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace vex::test {
namespace {

using namespace vex::platform;

// Drives the request form and the request list through their real save, change and delete
// handlers, then compares the stored rows with what the rules should leave. The rules for saving
// are held as a table of cases, which one test walks through; the other tests each build their own
// rows with InsereSolicitacao. Work on the form happens inside a callback while it is open, and
// the database is mostly checked after it has closed. Expected messages are registered before the
// action that raises them.
struct CasoRegra {
    // More than a caption: the test searches this text for "another company" and "not allowed for"
    // to decide which extra fields to set, so rewording a label can change what its case does.
    const char *rotulo;
    const char *config;  // assignments to the configuration row, or ""
    int tipo;
    int material;
    int empresa;
    int almoxarifado;
    // Text, because it is assigned through SetAsString.
    const char *quantidade;
    int funcionario;
    int ordemServico; // 0: none
    // Read only when mensagem is set; in the saved cases it is just a filler.
    Message tipo_mensagem;
    const char *mensagem; // nullptr: saved
    // The stored row when saved: approval, approval date is the server's day, account,
    // unit, cost object.
    const char *aprovado;
    // False means that no approval date is stored, not that a different day is.
    bool dataAprovacao;
    const char *empenho;
    const char *objetoCusto;
};

// A refused case is meant to break one rule, so its message shows which check fired. The first
// three show where the account comes from: material 100 gets 1110 normally and 1120 once
// utiliza_grupo_contas is on, and the branch, company 2, also gets 1120 but cost object 10 instead
// of 8. The direct-application case stores no account and keeps cost object 7, the one a new
// request starts with.
const CasoRegra CasosRegra[] = {
    {"stock request, group account", "", 1, MaterialLiberado, 1, Almoxarifado, "12",
     FuncionarioSolicitante, 0, Message::Error, nullptr, "S", true, "1110", "8"},
    {"group accounts by company", "utiliza_grupo_contas = 1", 1, MaterialLiberado, 1,
     Almoxarifado, "12", FuncionarioSolicitante, 0, Message::Error, nullptr, "S", true, "1120",
     "8"},
    {"group accounts of the company a branch belongs to", "utiliza_grupo_contas = 1", 1,
     MaterialLiberado, 2, AlmoxarifadoFilial, "12", FuncionarioSolicitante, 0, Message::Error,
     nullptr, "S", true, "1120", "10"},
    {"identification needs confirmation", "", 1, MaterialConfirmacao, 1, Almoxarifado, "3",
     FuncionarioSolicitante, 0, Message::Error, nullptr, "P", false, "1110", "8"},
    {"direct application keeps its account and cost object", "", 2, MaterialAplicacaoDireta, 1,
     Almoxarifado, "1", FuncionarioSolicitante, 1, Message::Error, nullptr, "S", true, "",
     "7"},
    {"warehouse of another company", "", 1, MaterialLiberado, 1, AlmoxarifadoFilial, "12",
     FuncionarioSolicitante, 0, Message::Error,
     "ATENÇÃO: O almoxarifado 60 não pertence a empresa 1, ou não pertence ao material 100! Por "
     "favor, verifique! ",
     nullptr, false, nullptr, nullptr},
    {"stock row inactive", "", 1, MaterialLiberado, 1, AlmoxarifadoInativo, "12",
     FuncionarioSolicitante, 0, Message::Error,
     "Operação não permitida! Almoxarifado 51 desativado para o Material 100! Verifique o "
     "cadastro de Materiais!",
     nullptr, false, nullptr, nullptr},
    {"blocked material", "", 1, MaterialBloqueado, 1, Almoxarifado, "12", FuncionarioSolicitante,
     0, Message::Error, "Não é possível realizar esta operação com um material bloqueado !",
     nullptr, false, nullptr, nullptr},
    {"write-off in use refuses a direct-application material for stock",
     "utiliza_baixa_solicit_compra = 1", 1, MaterialAplicacaoDireta, 1, Almoxarifado, "12",
     FuncionarioSolicitante, 0, Message::Information,
     "Material não pertence ao almoxarifado informado, verifique!", nullptr, false, nullptr,
     nullptr},
    {"write-off in use, material allowed", "utiliza_baixa_solicit_compra = 1", 1,
     MaterialLiberado, 1, Almoxarifado, "12", FuncionarioSolicitante, 0, Message::Error, nullptr,
     "S", true, "1110", "8"},
    {"no default purchase unit", "", 1, MaterialSemUnidade, 1, Almoxarifado, "12",
     FuncionarioSolicitante, 0, Message::Error,
     "ATENÇÃO: Este material não possui uma unidade conversão default !", nullptr, false, nullptr,
     nullptr},
    {"not released", "", 1, MaterialSemVisto, 1, Almoxarifado, "12", FuncionarioSolicitante, 0,
     Message::Error,
     "ATENÇÃO: Este material não está liberado para compra.\rPor favor entre em contato com o "
     "Departamento de Compras.",
     nullptr, false, nullptr, nullptr},
    {"identification forbids purchase", "", 1, MaterialSemCompra, 1, Almoxarifado, "12",
     FuncionarioSolicitante, 0, Message::Error,
     "ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! ",
     nullptr, false, nullptr, nullptr},
    {"inactive group names family and group", "", 1, MaterialGrupoInativo, 1, Almoxarifado, "12",
     FuncionarioSolicitante, 0, Message::Error,
     "Não será possível comprar este material, pois o grupo do mesmo está desativado! \r"
     "(FAMILIA = 10 - ACOS; GRUPO = 2 - PERFIS)",
     nullptr, false, nullptr, nullptr},
    {"quantity zero", "", 1, MaterialLiberado, 1, Almoxarifado, "0", FuncionarioSolicitante, 0,
     Message::Error, "A quantidade deve ser maior ZERO !", nullptr, false, nullptr, nullptr},
    {"company not permitted", "", 1, MaterialLiberado, 3, Almoxarifado, "12",
     FuncionarioSolicitante, 0, Message::Warning,
     "Usuário não tem Permissão para esta Empresa! - Verifique!", nullptr, false, nullptr,
     nullptr},
    {"requester not an employee", "", 1, MaterialLiberado, 1, Almoxarifado, "12", 999, 0,
     Message::Error, "Funcionário Inexistente !", nullptr, false, nullptr, nullptr},
    {"closed work order", "", 2, MaterialAplicacaoDireta, 1, Almoxarifado, "1",
     FuncionarioSolicitante, 2, Message::Error, "Ordem de Serviço Inexistente ou Encerrada!",
     nullptr, false, nullptr, nullptr},
    {"unified chart: account of another company", "plano_contas_unificado = 1", 2,
     MaterialAplicacaoDireta, 1, Almoxarifado, "1", FuncionarioSolicitante, 0, Message::Error,
     "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
     "necessário configurá-la no cadastro de Plano de Contas! ",
     nullptr, false, nullptr, nullptr},
    {"unified chart: cost object not allowed for the account", "plano_contas_unificado = 1", 2,
     MaterialAplicacaoDireta, 1, Almoxarifado, "1", FuncionarioSolicitante, 0, Message::Error,
     "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ",
     nullptr, false, nullptr, nullptr},
};

// Each case through the entry form's save: the first refusal with its kind and exact text, the
// row left in insert with nothing written; or the row written with the values the rules set.
TEST_F(SolicitacaoCompraTeste, RuleBookRefusesOrWritesTheRulesValues)
{
    for (const CasoRegra &c : CasosRegra) {
        SCOPED_TRACE(c.rotulo);
        // Every case starts from an empty table and with the three switches off. A row left by a
        // saved case would count as pending and raise the confirmation question in the next one,
        // and it would also spoil the count of zero and the single-row comparison below. A switch
        // left on would change which rules apply. TRUNCATE does not reset the number sequence.
        SuiteDatabase::Get().Admin().Exec(
            "TRUNCATE orbeq_mat.solicitacao_compra; UPDATE orbeq.config_orbeq SET "
            "plano_contas_unificado = 0, utiliza_grupo_contas = 0, "
            "utiliza_baixa_solicit_compra = 0");
        // An empty string means that the defaults just restored are what the case needs.
        if (*c.config)
            Config(c.config);
        const std::string rotulo = c.rotulo;
        NovaSolicitacao([&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
            const auto campo = [&](const char *nome) {
                return f.MainTable->FieldByName(QString::fromLatin1(nome));
            };
            // Fills in a request that would pass; the case's own values then overwrite it, so this
            // call has to stay first.
            PreencheValida(f);
            campo("TIPO")->SetValue(Variant(c.tipo));
            campo("CODIGO_MATERIAL")->SetValue(Variant(c.material));
            campo("CODIGO_EMPRESA")->SetValue(Variant(c.empresa));
            campo("CODIGO_ALMOXARIFADO")->SetValue(Variant(c.almoxarifado));
            campo("QUANTIDADE")->SetAsString(QString::fromLatin1(c.quantidade));
            campo("CODIGO_FUNCIONARIO")->SetValue(Variant(c.funcionario));
            // The type is chosen as a user chooses it, so that the classification follows.
            if (c.tipo == 2)
                f.AdrockDBRadioGroup1Click();
            if (c.ordemServico)
                campo("SEQUENCIAL_ORDEM_SERVICO")->SetValue(Variant(c.ordemServico));
            // Set after the type has been chosen, because choosing it fills in the classification
            // and would replace these values. The label search also matches "warehouse of another
            // company"; the warehouse refusal is still the one expected there.
            if (rotulo.find("another company") != std::string::npos)
                campo("CODIGO_EMPENHO")->SetValue(Variant(3300));
            // Account 3200 is used so that the save gets past the account check and is refused for
            // cost object 8 instead.
            if (rotulo.find("not allowed for") != std::string::npos) {
                campo("CODIGO_EMPENHO")->SetValue(Variant(3200));
                campo("CODIGO_OBJETO_CUSTO_ORCAMENTO")->SetValue(Variant(8));
            }
            // Has to be registered before Grava, since the message appears while the save is
            // running.
            if (c.mensagem)
                dialogs->Expect(c.tipo_mensagem, QString::fromUtf8(c.mensagem));
            const bool gravou = Grava(f);
            dialogs->Verify();
            EXPECT_EQ(gravou, c.mensagem == nullptr);
            if (!gravou) {
                // The record must stay in insert, so the user can correct the entry and save
                // again.
                EXPECT_EQ(f.MainTable->State(), dsInsert);
            }
        });
        if (c.mensagem) {
            EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.solicitacao_compra"), "0");
            // Nothing was stored, and the expected values of a refused case are null pointers, so
            // the comparison below must not be reached.
            continue;
        }
        // With no approval date the comparison yields NULL, which is expected as an empty string
        // rather than "false". Both cost object columns must hold the same value. The number is
        // compared with the sequence's last value because the sequence runs on from case to case,
        // so no fixed number would fit.
        EXPECT_EQ(Linhas_("SELECT aprovado, (data_aprovacao = trunc(sysdate()))::text, "
                          "coalesce(codigo_empenho::text, ''), codigo_unidade_medida, "
                          "codigo_objeto_custo_orcamento::text, codigo_objeto_custo::text, "
                          "ano_solicitacao::text, numero_solicitacao::text "
                          "FROM orbeq_mat.solicitacao_compra"),
                  (Linhas{{c.aprovado, c.dataAprovacao ? "true" : "", c.empenho, "CX",
                           c.objetoCusto, c.objetoCusto, Valor("SELECT to_char(sysdate(), 'YYYY')"),
                           Valor("SELECT last_value::text FROM orbeq_mat.sq_solicitacao_compra")}}));
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Another request of the material still pending asks before a new one is written: No writes
// nothing and keeps the row, Yes writes it. A change of an existing request never asks.
TEST_F(SolicitacaoCompraTeste, PendingRequestsAskBeforeANewOne)
{
    InsereSolicitacao(1, "aprovado, data_aprovacao", "'S', DATE '2024-05-10'");
    // No has to come first: it writes nothing, so the second round still finds one stored request
    // and the same pending figure of 10. After Yes there are two rows.
    for (const int resposta : {mrNo, mrYes}) {
        SCOPED_TRACE(resposta == mrYes ? "Yes" : "No");
        NovaSolicitacao([&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
            PreencheValida(f);
            // Loads the pending figure that the save looks at; the value is checked before the
            // question so that a wrong figure is told apart from a missing question.
            f.AtualizaDadosEstoque();
            EXPECT_EQ(f.SolicitacoesPendentes, 10);
            dialogs
                ->Expect(Message::Confirmation,
                         "Já existem Solicitações de Compra/Ordens de Compra pendentes deste "
                         "material. Realmente deseja continuar? ")
                .Answer(resposta);
            EXPECT_EQ(Grava(f), resposta == mrYes);
        });
        EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.solicitacao_compra"),
                  resposta == mrYes ? "2" : "1");
    }
    // The pending figure of a request leaves itself out: changing the one just written asks
    // nothing.
    lista->MainTable->Close();
    // Closing and opening again reads the rows afresh, so the list no longer shows the state from
    // before the saves.
    lista->MainTable->Open();
    ASSERT_TRUE(lista->MainTable->Locate("NUMERO_SOLICITACAO", Variant(1)));
    lista->situacao = "A";
    dialogs->ExpectModal<TF_Detalhe_Solicitacao_Compra2_Novo>(
        [&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
            // No question is registered here, since a change has to go through without one.
            f.MainTable->FieldByName("QUANTIDADE")->SetValue(Variant(11));
            EXPECT_TRUE(Grava(f));
            f.B_Sair->click();
        });
    lista->B_AlteraClick();
    dialogs->Verify();
    // The column's text form carries four decimals, hence "11.0000".
    EXPECT_EQ(Valor("SELECT quantidade::text FROM orbeq_mat.solicitacao_compra "
                    "WHERE numero_solicitacao = 1"),
              "11.0000");
}

// A changed request takes the approval state stored meanwhile, never the one it was read with.
TEST_F(SolicitacaoCompraTeste, ChangedRequestKeepsTheStoredApproval)
{
    InsereSolicitacao(1, "aprovado", "'P'");
    CriaLista();
    ASSERT_TRUE(lista->MainTable->Locate("NUMERO_SOLICITACAO", Variant(1)));
    lista->situacao = "A";
    dialogs->ExpectModal<TF_Detalhe_Solicitacao_Compra2_Novo>(
        [&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
            // The approval changes while the form is open, after it has read 'P'. Writing back the
            // value it read would undo this 'N'.
            SuiteDatabase::Get().Admin().Exec(
                "UPDATE orbeq_mat.solicitacao_compra SET aprovado = 'N'");
            f.MainTable->FieldByName("PREVISAO_ENTREGA")->SetValue(Variant(DateTime::EncodeDate(2024, 6, 1)));
            f.MainTable->FieldByName("QUANTIDADE")->SetValue(Variant(4));
            EXPECT_TRUE(Grava(f));
            // The form's own field has to show the stored state as well, not just the table, or
            // the user would go on seeing 'P'.
            EXPECT_EQ(f.MainTable->FieldByName("APROVADO")->AsString(), "N");
            f.B_Sair->click();
        });
    lista->B_AlteraClick();
    dialogs->Verify();
    EXPECT_EQ(Linhas_("SELECT aprovado, quantidade::text FROM orbeq_mat.solicitacao_compra"),
              (Linhas{{"N", "4.0000"}}));
}

// Each state switch alone lists exactly the requests of its state.
TEST_F(SolicitacaoCompraTeste, EachStateSwitchSelectsItsRequests)
{
    // Request 7 points at item 91, so the order and its item have to be there before it is
    // inserted.
    SuiteDatabase::Get().Admin().Exec(R"(
INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, sequencial_ordem_compra,
    codigo_empresa, codigo_fornecedor) VALUES (2024, 9, 9, 1, 1);
INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra,
    codigo_material) VALUES (91, 2024, 9, 100);
)");
    InsereSolicitacao(1, "aprovado", "'P'");
    InsereSolicitacao(2, "aprovado, data_aprovacao", "'S', DATE '2024-05-11'");
    // A process number of 0 without a year counts as no process, so this request is still listed
    // as approved and not as being bought.
    InsereSolicitacao(3, "aprovado, data_aprovacao, numero_processo", "'S', DATE '2024-05-11', 0");
    InsereSolicitacao(4, "aprovado", "'N'");
    // Refused like request 4 but with a data_baixa, which keeps it out of every state: no case
    // below expects number 5.
    InsereSolicitacao(5, "aprovado, data_baixa", "'N', DATE '2024-05-12'");
    InsereSolicitacao(6, "aprovado, data_aprovacao, ano_processo, numero_processo",
                      "'S', DATE '2024-05-11', 2024, 40");
    // Differs from request 6 only by its item: a process alone means being bought, a process with
    // an order item means bought.
    InsereSolicitacao(7, "aprovado, data_aprovacao, ano_processo, numero_processo, id_item_compra",
                      "'S', DATE '2024-05-11', 2024, 40, 91");
    // Puts the two approved requests in different companies, so that the company filter has
    // something to separate.
    SuiteDatabase::Get().Admin().Exec(
        "UPDATE orbeq_mat.solicitacao_compra SET codigo_empresa = 2 WHERE numero_solicitacao = 2");
    CriaLista();
    const struct {
        const char *estado;
        int empresa;
        std::vector<long long> numeros;
    } casos[] = {
        {"AGUARDANDO", 0, {1}},   {"APROVADA", 0, {2, 3}}, {"APROVADA", 1, {3}},
        {"NAO_APROVADA", 0, {4}}, {"EM_COMPRA", 0, {6}},   {"COMPRADA", 0, {7}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.estado);
        Query *q = lista->Q_Solicitacao_Compra;
        // The query is closed before its parameters change and opened again afterwards, so each
        // round reads with its own values.
        q->Close();
        // All five switches are set in every round, one to "S" and the others to "N", because a
        // parameter would otherwise keep its value from the round before. Converting to QString
        // makes the comparison go by text; two plain char pointers would be compared by address.
        for (const char *estado :
             {"AGUARDANDO", "APROVADA", "NAO_APROVADA", "EM_COMPRA", "COMPRADA"})
            q->ParamByName(estado).SetValue(
                Variant(QString::fromLatin1(estado) == c.estado ? "S" : "N"));
        q->ParamByName("CODIGO_EMPRESA").SetValue(Variant(c.empresa));
        q->Open();
        std::vector<long long> numeros;
        for (q->First(); !q->Eof(); q->Next())
            numeros.push_back(q->FieldByName("NUMERO_SOLICITACAO")->AsInteger());
        // The test is about which requests are listed, not their order.
        std::sort(numeros.begin(), numeros.end());
        EXPECT_EQ(numeros, c.numeros);
    }
}

// A new request: the employee of the session's user with its cost object, the session's
// company, priority 0; the number from the sequence, year and date from the server, stock type,
// form 1.
TEST_F(SolicitacaoCompraTeste, NewRequestDefaults)
{
    NovaSolicitacao([&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
        const auto texto = [&](const char *nome) {
            return f.MainTable->FieldByName(QString::fromLatin1(nome))->AsString().toStdString();
        };
        EXPECT_EQ(texto("CODIGO_FUNCIONARIO"), "5");
        EXPECT_EQ(texto("CODIGO_OBJETO_CUSTO_ORCAMENTO"), "7");
        EXPECT_EQ(texto("CODIGO_EMPRESA"), "1");
        EXPECT_EQ(texto("PRIORIDADE"), "0");
        // A fixed number works here because this is the first one the test draws from the
        // sequence.
        EXPECT_EQ(texto("NUMERO_SOLICITACAO"), "7001");
        EXPECT_EQ(texto("ANO_SOLICITACAO"), Valor("SELECT to_char(sysdate(), 'YYYY')"));
        EXPECT_EQ(texto("TIPO"), "1");
        EXPECT_EQ(texto("FORMA"), "1");
        // The server's clock is the reference, as the client's may differ. The values count days,
        // so 1.0 / 24 / 60 allows one minute between opening the form and this reading.
        const double agora = DataServidor().Value();
        EXPECT_NEAR(f.MainTable->FieldByName("DATA")->AsDateTime().Value(), agora, 1.0 / 24 / 60);
        // The date is read-only while the configuration says so.
        EXPECT_TRUE(f.AdrockDBDateTimeEdit1->ReadOnly());
        EXPECT_EQ(f.lblSolicitante->text(), "ANA SOLICITANTE");
    });
}

// Deleting a request deletes its attachments in the same transaction: a failure of the
// request's own delete leaves both, and shows the error.
TEST_F(SolicitacaoCompraTeste, DeleteTakesTheAttachmentsAlongOrNothing)
{
    InsereSolicitacao(1, "aprovado", "'P'");
    InsereSolicitacao(2, "aprovado", "'P'");
    // The trigger refuses only request 2, so one setup serves both the failing and the successful
    // delete. It sits on the request table and not on the attachments, which makes the failure
    // come from the request's own delete. The function lives in pg_temp, so it lasts no longer
    // than the session that created it, and it has to be called with its schema name.
    SuiteDatabase::Get().Admin().Exec(R"(
INSERT INTO orbeq_mat.solicitacao_compra_anexos (id_solicitacao_compra_anexos, ano_solicitacao,
    numero_solicitacao, nome_arquivo, anexo) VALUES
    (1, 2024, 1, 'a.txt', 'a'), (2, 2024, 1, 'b.txt', 'b'), (3, 2024, 2, 'c.txt', 'c');
CREATE FUNCTION pg_temp.falha() RETURNS trigger LANGUAGE plpgsql AS
    $$ BEGIN RAISE EXCEPTION 'exclusao recusada pelo teste'; END $$;
CREATE TRIGGER falha_exclusao BEFORE DELETE ON orbeq_mat.solicitacao_compra
    FOR EACH ROW WHEN (OLD.numero_solicitacao = 2) EXECUTE FUNCTION pg_temp.falha();
)");
    CriaLista();
    ASSERT_TRUE(lista->MainTable->Locate("NUMERO_SOLICITACAO", Variant(2)));
    dialogs->Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrYes);
    // Qt ignores click() on a disabled button, so without this the delete would never start.
    lista->B_Exclui->setEnabled(true);
    lista->B_Exclui->click();
    dialogs->Verify();
    // Asserted, because the next line reads the first element.
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("exclusao recusada pelo teste")) << erros[0].toStdString();
    // Attachment 3 belongs to request 2. Had the attachments been deleted in a transaction of
    // their own, it would be missing here although its request is still stored.
    EXPECT_EQ(Valor("SELECT string_agg(id_solicitacao_compra_anexos::text, ',' ORDER BY 1) "
                    "FROM orbeq_mat.solicitacao_compra_anexos"),
              "1,2,3");
    // The list must still hold the row too, not only the table.
    EXPECT_TRUE(lista->MainTable->Locate("NUMERO_SOLICITACAO", Variant(2)));

    // Drops the expected error, so that the check for an empty list below speaks only of the
    // second delete.
    erros.clear();
    // The list was left on request 2, and the delete acts on the current row.
    ASSERT_TRUE(lista->MainTable->Locate("NUMERO_SOLICITACAO", Variant(1)));
    dialogs->Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrYes);
    lista->B_Exclui->click();
    dialogs->Verify();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    // Request 1 went with attachments 1 and 2; request 2 and its attachment 3 are untouched, so
    // the delete is limited to the request's own files.
    EXPECT_EQ(Linhas_("SELECT numero_solicitacao::text FROM orbeq_mat.solicitacao_compra"),
              (Linhas{{"2"}}));
    EXPECT_EQ(Linhas_("SELECT id_solicitacao_compra_anexos::text "
                      "FROM orbeq_mat.solicitacao_compra_anexos"),
              (Linhas{{"3"}}));
}

} // namespace
} // namespace vex::test
