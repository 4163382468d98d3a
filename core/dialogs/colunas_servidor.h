#pragma once
// The server's spelling of result columns is shared by both generations of dialogs.
#include "platform/db/server_columns.h"
