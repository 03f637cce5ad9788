#pragma once
// calc-cli: the calculator for terminals and scripts. Prints the five
// result lines of every expression given as an argument or, without any,
// of every line of standard input.

#include <cstdio>
#include <string>
#include <vector>

namespace calc {

enum CliStatus { CliAllEvaluated = 0, CliSomeFailed = 1, CliBadUsage = 2 };

// `args` are UTF-8, without the program name. Returns the exit status.
int runCli(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err);

} // namespace calc
