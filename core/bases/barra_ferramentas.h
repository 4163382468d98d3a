#pragma once
// The tool bar, speed buttons and popup menus of the base windows are shared by both generations.
#include "platform/ui/barra_ferramentas.h"
