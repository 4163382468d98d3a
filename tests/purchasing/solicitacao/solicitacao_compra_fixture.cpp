/*
 * Seeds a shared test database once per test binary, then gives each test a known starting state
 * and helpers that drive the purchase request list and its detail form. Setup and checks go
 * through the administrator connection, while the forms work in a session opened for the
 * requesting user. SetUp resets the tables before opening that session, and TearDown frees the
 * list form before dropping the session. The tests reach the detail form through the list's new
 * button, with a scripted dialog standing in for the person at the screen.
 */
#include "tests/purchasing/solicitacao/solicitacao_compra_fixture.h"

#include "core/dialogs/tf_pesquisa_global.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"

#include <QToolButton>

namespace vex::test {

using namespace vex::platform;

void SolicitacaoCompraTeste::SetUpTestSuite()
{
    // The rows are the binary's: the suites that derive from this one find them made.
    static bool feito = false;
    // The inserts below have no ON CONFLICT clause, so a second run would insert the same rows
    // again.
    if (feito)
        return;
    feito = true;
    SuiteDatabase &banco = SuiteDatabase::Get();
    banco.EnsureLoginUser(Solicitante);
    const std::string u = Solicitante;
    // Material 100 is the plain case and the others depart from it: 101 has an identification with
    // confirma 1, 102 has no default conversion unit, 103 sits in an inactive group, 104 has 'B'
    // as its latest history row, 105 has aplicacao_direta 1, 106 has no data_visto and 107 has an
    // identification with compra 0. Generated stock ids are the material times ten, so material
    // 100 gets 1000 and 101 gets 1010, which leaves 1001 and 1002 free for the extra rows of
    // material 100.
    banco.Admin().Exec(R"(
INSERT INTO orbeq_fis.empresa (codigo_empresa, razao_social) VALUES
    (1, 'METALURGICA TESTE LTDA'), (2, 'FILIAL TESTE LTDA'), (3, 'EMPRESA SEM PERMISSAO');
INSERT INTO orbeq_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (1, 2);
INSERT INTO orbeq_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES
    (7, 'ADMINISTRATIVO', 1), (8, 'ALMOXARIFADO CENTRAL', 1), (9, 'DESATIVADO', 0),
    (10, 'MANUTENCAO', 1);
INSERT INTO orbeq_rh.funcionario (codigo_funcionario, nome, username, codigo_objeto_custo,
                                  alterar_empenho_solicit_compra) VALUES
    (5, 'ANA SOLICITANTE', ')" + u + R"(', 7, 1), (6, 'BRUNO SEM LOGIN', NULL, NULL, 0);
INSERT INTO orbeq_ger.objeto_custo_funcionario VALUES (5, 8), (5, 10);
INSERT INTO orbeq_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa, codigo_objeto_custo,
                                    ativo) VALUES
    (50, 'CENTRAL', 1, 8, 1), (51, 'ANTIGO', 1, 8, 1), (60, 'FILIAL', 2, 10, 1),
    (70, 'FECHADO', 1, 8, 0);
INSERT INTO orbeq_mat.familia (codigo_familia, nome) VALUES (10, 'ACOS');
INSERT INTO orbeq_fis.conta_contabil (codigo_conta_contabil, conta, descricao, codigo_empresa,
                                      possui_centro_custo) VALUES
    (900, 1110, 'ESTOQUE DE ACOS', 1, 0), (901, 1120, 'ESTOQUE ACOS POR EMPRESA', 1, 0),
    (902, 3100, 'CONSUMO', 1, 1), (903, 3200, 'MANUTENCAO', 1, 1), (904, 3300, 'OUTRA EMPRESA', 3, 0);
INSERT INTO orbeq_fis.conta_contabil_objeto_custo VALUES (903, 10), (903, 7);
INSERT INTO orbeq_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) VALUES
    (1110, 'ESTOQUE DE ACOS', 1, 1), (1120, 'ESTOQUE ACOS POR EMPRESA', 1, 1),
    (3100, 'CONSUMO', 1, 1), (3200, 'MANUTENCAO', 1, 1), (3300, 'OUTRA EMPRESA', 1, 1),
    (3400, 'DESATIVADO', 0, 1);
INSERT INTO orbeq_mat.grupo (codigo_familia, codigo_grupo, nome, ativo, conta_contabil,
                             codigo_empenho, permite_todas_contas_consumo) VALUES
    (10, 1, 'CHAPAS', 1, 900, NULL, 0), (10, 2, 'PERFIS', 0, 900, NULL, 0);
INSERT INTO orbeq_mat.grupo_conta_contabil VALUES (10, 1, 1, 901);
INSERT INTO orbeq_mat.grupo_usuario (codigo_familia, codigo_grupo, usuario, solicita_compra) VALUES
    (10, 1, ')" + u + R"(', 1), (10, 2, ')" + u + R"(', 1);
INSERT INTO orbeq_mat.identificacao (codigo_identificacao, descricao, confirma, compra) VALUES
    (1, 'LIVRE', 0, 1), (2, 'CONFIRMA', 1, 1), (3, 'PROIBIDA', 0, 0);
INSERT INTO orbeq_mat.unidade_medida VALUES ('UN', 'UNIDADE'), ('CX', 'CAIXA');
INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo,
    codigo_unidade_medida, codigo_identificacao, data_visto, aplicacao_direta, lead_time,
    estoque_minimo, estoque_maximo, codigo_almoxarifado) VALUES
    (100, 'CHAPA 3MM', 10, 1, 'UN', 1, DATE '2024-01-01', 0, 12, 5, 50, 50),
    (101, 'CHAPA 5MM', 10, 1, 'UN', 2, DATE '2024-01-01', 0, 0, 5, 50, 50),
    (102, 'CHAPA SEM UNIDADE', 10, 1, 'UN', 1, DATE '2024-01-01', 0, 0, 5, 50, 50),
    (103, 'PERFIL U', 10, 2, 'UN', 1, DATE '2024-01-01', 0, 0, 5, 50, 50),
    (104, 'CHAPA BLOQUEADA', 10, 1, 'UN', 1, DATE '2024-01-01', 0, 0, 5, 50, 50),
    (105, 'CHAPA SOB MEDIDA', 10, 1, 'UN', 1, DATE '2024-01-01', 1, 0, 5, 50, 50),
    (106, 'CHAPA SEM VISTO', 10, 1, 'UN', 1, NULL, 0, 0, 5, 50, 50),
    (107, 'CHAPA PROIBIDA', 10, 1, 'UN', 3, DATE '2024-01-01', 0, 0, 5, 50, 50);
INSERT INTO orbeq_mat.conversao_unidade (codigo_material, unidade_medida_conversao,
                                         unidade_default, fator_conversao)
    SELECT m, 'CX', 1, 10 FROM unnest(ARRAY[100, 101, 103, 104, 105, 106, 107]) m;
INSERT INTO orbeq_mat.conversao_unidade VALUES (102, 'CX', 0, 10);
INSERT INTO orbeq_mat.historico_bloqueio_material VALUES
    (104, DATE '2024-01-01', 'D'), (104, DATE '2024-02-01', 'B'),
    (101, DATE '2024-01-01', 'B'), (101, DATE '2024-02-01', 'D');
INSERT INTO orbeq_mat.estoque (id_estoque, codigo_material, codigo_almoxarifado, ativo,
                               estoque_minimo, estoque_maximo, quantidade_atual)
    SELECT m * 10, m, 50, 1, NULL, NULL, 0 FROM generate_series(100, 107) m;
INSERT INTO orbeq_mat.estoque (id_estoque, codigo_material, codigo_almoxarifado, ativo,
                               quantidade_atual) VALUES
    (1001, 100, 51, 0, 0), (1002, 100, 60, 1, 0);
INSERT INTO orbeq_man.ordem_servico VALUES
    (1, DATE '2024-03-01', 'TROCA DE ROLAMENTOS', NULL, NULL),
    (2, DATE '2024-01-01', 'PINTURA', NULL, DATE '2024-02-01');
)");
    // Companies 1 and 2 are granted to the user; company 3 is left out, so it serves as the one
    // without permission.
    banco.Admin().Exec("INSERT INTO orbeq.empresa_usuario (username, codigo_empresa) VALUES ('" +
                       u + "', 1), ('" + u + "', 2)");
}

void SolicitacaoCompraTeste::SetUp()
{
    Connection &admin = SuiteDatabase::Get().Admin();
    // CASCADE also empties tables whose foreign keys point at these. TRUNCATE leaves sequences and
    // triggers alone, hence the explicit setval and DROP TRIGGER. After setval to 7000, the next
    // value drawn from a sequence that steps by one is 7001. The stock row in warehouse 51 goes
    // back to inactive, as it was seeded.
    admin.Exec(R"(
TRUNCATE orbeq_mat.solicitacao_compra, orbeq_mat.solicitacao_compra_anexos, orbeq.config_orbeq,
         orbeq_mat.saldo_estoque, orbeq_mat.nota_entrada, orbeq_mat.item_entrada,
         orbeq_mat.ordem_compra, orbeq_mat.item_compra, orbeq_mat.parametro_materiais CASCADE;
INSERT INTO orbeq.config_orbeq (plano_contas_unificado, utiliza_grupo_contas,
    utiliza_baixa_solicit_compra, data_solicitacao_compra, utiliza_lead_time,
    utiliza_replicacao_dados) VALUES (0, 0, 0, 0, 0, 0);
UPDATE orbeq_mat.estoque SET quantidade_atual = 0, ativo = CASE WHEN codigo_almoxarifado = 51
                                                                 THEN 0 ELSE 1 END;
SELECT setval('orbeq_mat.sq_solicitacao_compra', 7000);
SELECT setval('orbeq_mat.sq_solicitacao_compra_anexos', 300);
DROP TRIGGER IF EXISTS falha_exclusao ON orbeq_mat.solicitacao_compra;
)");
    admin.Exec(std::string("DELETE FROM orbeq.direito_usuario WHERE username = '") + Solicitante +
               "'");
    // Opened only after the reset, so the session starts on the clean data; the company is then
    // chosen on this same connection, the one the forms use.
    sessao = std::make_unique<SessaoDaBiblioteca>(Solicitante);
    sessao->Conexao().Exec("CALL pkg_orbeq.set_empresa(1)");
    dialogs = std::make_unique<ScriptedDialogs>();
    // The handler captures this fixture, so it must not outlive the test; TearDown clears it.
    // Exceptions that reach the application end up in erros, where a test can inspect them.
    Application::Instance().SetOnException(
        [this](QObject *, const std::exception &erro) { erros << ExceptionMessage(erro); });
    // This global form is created once and not freed in TearDown, so later tests reuse it.
    if (!F_PesquisaGlobal)
        Application::Instance().CreateForm(F_PesquisaGlobal);
}

// Takes things down in dependency order: the list form goes while its session, the dialogs and the
// exception handler still exist.
void SolicitacaoCompraTeste::TearDown()
{
    // A test that never opened the list leaves this null.
    if (lista)
        lista->Free();
    lista = nullptr;
    dialogs.reset();
    Application::Instance().ClearOnException();
    sessao.reset();
}

// The fixture keeps the pointer and TearDown frees the form, so the returned reference is good
// only until the test ends.
TF_Solicitacao_Compra2_Novo &SolicitacaoCompraTeste::CriaLista()
{
    lista = CreateForm<TF_Solicitacao_Compra2_Novo>();
    lista->MainTable->Open();
    return *lista;
}

// Runs drive on the detail form while it is open as a modal, creating the list first if the test
// has not done so.
void SolicitacaoCompraTeste::NovaSolicitacao(
    const std::function<void(TF_Detalhe_Solicitacao_Compra2_Novo &)> &drive)
{
    if (!lista)
        CriaLista();
    // The expectation has to be registered before the click, because the modal opens inside
    // B_NovoClick and the lambda runs there. That is also why capturing drive by reference works.
    dialogs->ExpectModal<TF_Detalhe_Solicitacao_Compra2_Novo>(
        [&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
            drive(f);
            // drive may have closed the form itself; one left open is closed here so that the
            // modal call can return.
            if (f.isVisible())
                Fecha(f);
        });
    lista->B_NovoClick();
    dialogs->Verify();
}

// Fills the fields in the form's dataset without posting, so a test can spoil one value before
// calling Grava.
void SolicitacaoCompraTeste::PreencheValida(TF_Detalhe_Solicitacao_Compra2_Novo &f)
{
    const auto campo = [&](const char *nome) {
        return f.MainTable->FieldByName(QString::fromLatin1(nome));
    };
    campo("CODIGO_MATERIAL")->SetValue(Variant(MaterialLiberado));
    campo("CODIGO_ALMOXARIFADO")->SetValue(Variant(Almoxarifado));
    campo("QUANTIDADE")->SetValue(Variant(12));
    // DATA must already hold a value. The time of day is dropped before ten days are added: 10 May
    // at 14:30 gives 20 May at midnight.
    campo("PREVISAO_ENTREGA")->SetValue(Variant(campo("DATA")->AsDateTime().DatePart() + 10.0));
}

// Turns a save stopped by EAbort into false; any other exception passes through to the caller.
bool SolicitacaoCompraTeste::Grava(TF_Detalhe_Solicitacao_Compra2_Novo &f)
{
    try {
        f.Grava();
        return true;
    } catch (const EAbort &) {
        return false;
    }
}

// Cancela comes before the exit click, so the form is not asked to close in the middle of an edit.
// Qt's click() does nothing on a disabled button.
void SolicitacaoCompraTeste::Fecha(TF_Detalhe_Solicitacao_Compra2_Novo &f)
{
    f.Cancela();
    f.B_Sair->click();
}

// Inserts a 2024 request straight into the table, bypassing the form. The two extra lists are raw
// SQL and must match in count and order: "observacao" would go with "'x'", quotes included. A
// column already in the fixed list cannot be repeated, since PostgreSQL rejects it.
void SolicitacaoCompraTeste::InsereSolicitacao(int numero, const std::string &colunas,
                                               const std::string &valores)
{
    SuiteDatabase::Get().Admin().Exec(
        "INSERT INTO orbeq_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, "
        "codigo_empresa, codigo_material, quantidade, data, tipo, forma, codigo_funcionario, "
        "codigo_almoxarifado" +
        (colunas.empty() ? std::string() : ", " + colunas) + ") VALUES (2024, " +
        std::to_string(numero) + ", 1, 100, 10, DATE '2024-05-10', 1, 1, 5, 50" +
        (valores.empty() ? std::string() : ", " + valores) + ")");
}

// Takes the body of a SET clause, such as "utiliza_lead_time = 1". No WHERE is needed because
// SetUp leaves exactly one row, and the next SetUp puts all its flags back to 0.
void SolicitacaoCompraTeste::Config(const std::string &atribuicoes)
{
    SuiteDatabase::Get().Admin().Exec("UPDATE orbeq.config_orbeq SET " + atribuicoes);
}

// Reads through the administrator connection, not the session's, so it sees only what the forms
// have committed.
Linhas SolicitacaoCompraTeste::Linhas_(const std::string &sql)
{
    return SuiteDatabase::Get().Admin().Rows(sql);
}

std::string SolicitacaoCompraTeste::Valor(const std::string &sql)
{
    return SuiteDatabase::Get().Admin().Value(sql);
}

} // namespace vex::test
