// Compiled as if it were a file of the shell: the engine's door, which must
// compile, so that reach_into_plan.cpp fails for the door alone.
#include "engine/expression.h"
