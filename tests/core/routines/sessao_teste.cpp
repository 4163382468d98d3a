/*
 * Builds test sessions in which one connection serves both raw SQL and the library's Database, so
 * both see the same transaction.
 */
#include "tests/core/routines/sessao_teste.h"

namespace vex::test {

std::unique_ptr<Connection> ConexaoDeUsuario(const std::string &usuario)
{
    SuiteDatabase::Get().EnsureLoginUser(usuario);
    auto conexao = SuiteDatabase::Get().Connect(usuario);
    // SET ROLE changes current_user only; session_user remains the login user.
    conexao->Exec("SET ROLE orbeq_user");
    return conexao;
}

std::string ChaveDaSessao(Connection &conexao)
{
    return conexao.Value("SELECT orbeq.sessao_atual()");
}

SessaoDaBiblioteca::SessaoDaBiblioteca(const std::string &usuario)
    : conexao_(ConexaoDeUsuario(usuario)), database_(std::make_unique<vex::platform::Database>())
{
    database_->SetDatabaseName("Data_Base");
    database_->Adopt(conexao_->get());
}

SessaoDaBiblioteca::~SessaoDaBiblioteca()
{
    // The Database goes first because it still uses the handle held by conexao_.
    database_.reset();
    conexao_.reset();
}

} // namespace vex::test
