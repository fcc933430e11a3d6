// fontconfig keeps its configuration for the life of the process once librsvg lays out text, and never frees it.
// The leak checker reads this list at exit; it is linked into the tests and the baker of sanitizer builds only.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
