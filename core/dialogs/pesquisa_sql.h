#pragma once
// The search dialogs' SQL pieces are shared by both generations of dialogs.
#include "platform/db/search_sql.h"
