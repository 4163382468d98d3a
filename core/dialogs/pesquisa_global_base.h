#pragma once
// The search dialogs' base is shared by both generations.
#include "platform/ui/pesquisa_global_base.h"
