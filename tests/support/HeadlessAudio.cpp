// Every test program plays sound on OpenAL Soft's null backend, also when it
// is started by hand rather than by CTest (which sets ALSOFT_DRIVERS itself):
// tests stay silent and see the same device. Runs before main, so before the
// first OpenAL call; a value the caller set wins.
#include <cstdlib>

namespace {
const bool nullAudio = [] { return setenv("ALSOFT_DRIVERS", "null", 0) == 0; }();
}  // namespace
