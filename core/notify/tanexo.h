#pragma once
// Shared by the notification writers of both generations.
#include "platform/notify/tanexo.h"
