// Every test program runs as a US English user, whatever the machine's locale: the
// program's ANSI code page, OEM code page and default language follow the locale,
// and the expected bytes of the tests are those of Windows-1252. Tests of other
// locales set them explicitly. This runs before main, before anything reads them.
#include <cstdlib>

namespace {
const bool kPinned = [] {
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_CTYPE");
    ::setenv("LANG", "en_US.UTF-8", 1);
    return true;
}();
}  // namespace
