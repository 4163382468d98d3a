#pragma once
// Reads back a laid-out report: the texts one named item shows, page after page.
#include "platform/report/page_model.h"

#include <string>
#include <vector>

namespace vex::test {

std::vector<std::string> ItemTexts(const vex::platform::PageModel &model, const char *item);

} // namespace vex::test
