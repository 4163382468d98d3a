#pragma once
// The loader under the name the first library's tests know it by.
#include "host/library_plugin.h"

namespace vex::host {
using VexmatPlugin = LibraryPlugin;
} // namespace vex::host
