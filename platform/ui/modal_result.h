#pragma once
// The results a modal form or a message dialog closes with. The numbers are the ones the
// forms compare against (Yes is 6, No is 7), so they are fixed.

namespace vex::platform {

constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

} // namespace vex::platform
