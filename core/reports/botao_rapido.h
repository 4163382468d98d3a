#pragma once
// Shared by the report windows of both generations.
#include "platform/ui/botao_rapido.h"
