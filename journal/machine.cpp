// The empty machine the platform-free code sees until a real one is installed.
#include "journal/machine.h"

namespace {
bool NoPath(const char*) { return false; }
uint32_t NoSize(const char*) { return 0; }
} // namespace

Machine TheMachine = {NoPath, NoPath, NoSize};
