// Compiled as if it were a file of the shell: the plan is private to the
// engine, so this must not compile (tests/rooms/doors_test.cmake).
#include "engine/plan/plan_build.h"
