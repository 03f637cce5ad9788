// The engine object lives for the whole process; the runtime constructs it
// before WinMain and destroys it after WinMain returns.
#include "shell.h"

calc::Expression expression;
