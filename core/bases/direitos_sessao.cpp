/*
 * Applies the platform's rights reader to the library's own session.
 */
#include "core/bases/direitos_sessao.h"

#include "core/routines/sessao_biblioteca.h"

DireitosSessao LeDireitosSessao()
{
    return LeDireitosSessao(SessaoBiblioteca());
}
