#pragma once
// The second-generation library a probe binary is built with, loaded as the host loads it: its
// main block, then the connection text of a login user of company 1.
#include "core_xe/shell/biblioteca_xe.h"
#include "tests/core_xe/conexao_xe_teste.h"
#include "tests/rights/sondagem.h"

// The library's own main block and LibExit (each binary links one library's).
void InicializaBiblioteca();
void FinalizaBiblioteca();

namespace vex::test {

inline BibliotecaSondada BibliotecaXE()
{
    return {[](const UsuarioSondado &usuario) {
                InicializaBiblioteca();
                SincronizaConexao(TextoConexao(usuario.nome, QStringLiteral("1")).constData());
            },
            [] { FinalizaBiblioteca(); }};
}

} // namespace vex::test
