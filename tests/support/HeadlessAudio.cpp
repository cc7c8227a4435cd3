// Every test program plays sound on OpenAL Soft's null backend, however it is
// started (CTest's ENVIRONMENT property as written in CMakeLists.txt passes
// only its first variable through gtest_discover_tests). Runs before main, so
// before the first OpenAL call; a value set by the caller wins.
#include <cstdlib>

namespace {
const bool nullAudio = [] { return setenv("ALSOFT_DRIVERS", "null", 0) == 0; }();
}  // namespace
