#pragma once
// The library's session in tests, as the host lends it: a login user's connection with the
// application role switched on, adopted by a session named "Data_Base".
#include "platform/db/database.h"
#include "tests/support/suite_database.h"

#include <memory>
#include <string>

namespace vex::test {

// A new connection of a login user of the test cluster, with "SET ROLE orbeq_user" done.
std::unique_ptr<Connection> ConexaoDeUsuario(const std::string &usuario);

// The key of a connection's private rows (orbeq.sessao_atual()), for reading them as superuser.
std::string ChaveDaSessao(Connection &conexao);

class SessaoDaBiblioteca {
public:
    explicit SessaoDaBiblioteca(const std::string &usuario);
    ~SessaoDaBiblioteca();

    vex::platform::Database &Database() { return *database_; }
    Connection &Conexao() { return *conexao_; }

private:
    std::unique_ptr<Connection> conexao_;
    std::unique_ptr<vex::platform::Database> database_;
};

} // namespace vex::test
