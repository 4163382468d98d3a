namespace vex::platform {
// Lets the platform library build before its folders hold sources.
const char *PlatformName() { return "vex platform"; }
}
