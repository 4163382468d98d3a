#pragma once
// A query a form or report owns, named like its component, on a database given by name.
#include "core/routines/sessao_biblioteca.h"

class QObject;

namespace vex::platform {
class Query;
}

vex::platform::Query *QueryNomeada(QObject *dono, const char *nome, const char *sql,
                                   const char *banco = NomeSessaoBiblioteca);
