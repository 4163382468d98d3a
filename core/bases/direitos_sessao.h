#pragma once
// The rights of the library's session "Data_Base".
#include "platform/db/direitos_sessao.h"

// Reads the three rights on the library's session.
DireitosSessao LeDireitosSessao();
