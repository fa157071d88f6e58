// Read by the leak checker of sanitizer builds. fontconfig keeps the patterns of the
// fonts Qt matched for widget text until the process ends; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
