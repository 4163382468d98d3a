#pragma once
// How many event handlers are running inside each other on this thread. A modal run starts a
// new level, as the desktop toolkit's message loop did.

namespace vex::platform {

int &HandlerDepth();

} // namespace vex::platform
