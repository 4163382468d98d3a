// The fixture that loads the second library's shell in-process; in a file of its own so that a
// test of the third library can use the connection text without the second library's main block.
#include "core_xe/shell/biblioteca_xe.h"
#include "directorder/vexord_biblioteca.h"
#include "tests/core_xe/conexao_xe_teste.h"

namespace vex::test {

void BibliotecaXETest::SetUp()
{
    InicializaBiblioteca();
}

void BibliotecaXETest::TearDown()
{
    FinalizaBiblioteca();
}

void BibliotecaXETest::Conecta(const std::string &usuario, const QString &empresa)
{
    SincronizaConexao(TextoConexao(usuario, empresa).constData());
}

} // namespace vex::test
