// The bad-input table for scripts: "lines" writes its texts, one per line,
// for calc-cli's standard input; "check FILE" checks what calc-cli --raw
// printed for them and exits with 1 when any block is wrong.

#include "present/texts.h"
#include "tests/cli/bad_inputs.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int writeLines() {
    for (const calc::bad_inputs::BadInput& input : calc::bad_inputs::badInputs()) {
        std::fwrite(input.text.data(), 1, input.text.size(), stdout);
        std::fputc('\n', stdout);
    }
    return 0;
}

int check(const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return std::perror(path), 2;
    std::string output;
    char chunk[65536];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
        output.append(chunk, n);
    std::fclose(f);
    auto problems = calc::bad_inputs::cliOutputProblems(output);
    for (const std::string& problem : problems)
        std::fprintf(stderr, "%s\n", problem.c_str());
    std::printf("%zu inputs, %zu wrong\n", calc::bad_inputs::badInputs().size(), problems.size());
    return problems.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "lines") == 0) return writeLines();
    if (argc == 3 && std::strcmp(argv[1], "check") == 0) return check(argv[2]);
    std::fprintf(stderr, "usage: %s lines | check FILE\n", argv[0]);
    return 2;
}
