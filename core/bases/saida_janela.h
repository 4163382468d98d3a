#pragma once
// Shared by both generations of base forms.
#include "platform/ui/saida_janela.h"
