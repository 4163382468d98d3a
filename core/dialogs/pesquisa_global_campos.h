#pragma once
// The search by a field, an operator and a typed value is shared by both generations.
#include "platform/ui/pesquisa_global_campos.h"
