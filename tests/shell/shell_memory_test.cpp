// The dialog when memory runs out: every operator new of the process can be
// made to fail, and an evaluation that cannot get its memory must leave the
// five lines as they were and the window alive.
#include <cstdlib>
#include <new>

#include "tests/shell/shell_fixture.h"

namespace {

bool newFails = false;

} // namespace

// The process's own operator new, failing on request; the library's other
// forms and every delete go through it and free().
void* operator new(std::size_t size) {
    if (newFails) throw std::bad_alloc();
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

namespace shelltest {
namespace {

using Memory = Calculator;

// Sets the input line's text with every allocation failing, then lets
// allocations succeed again before anything is checked. The text is given
// wide, so that nothing of the test itself needs memory meanwhile.
void setInputWithoutMemory(const wchar_t* text) {
    newFails = true;
    SetWindowTextW(inputLine(), text);
    pump();
    newFails = false;
}

TEST_F(Memory, AFailedEvaluationKeepsTheLinesAndTheWindow) {
    setText(inputLine(), "1+2");
    pump();
    ASSERT_EQ(lineText(4), "3.00000000000000000E+000");
    // Long enough that the texts cannot live inside their strings.
    setInputWithoutMemory(L"2pow10+Sin(Pi/6)+Integral(0, 1, x*x)");
    ASSERT_TRUE(IsWindow(mainDialog()));
    EXPECT_EQ(inputText(), "2pow10+Sin(Pi/6)+Integral(0, 1, x*x)");
    const char* before[] = {"3", "3", "3", "11", "3.00000000000000000E+000"};
    for (int i = 0; i < resultLineCount; ++i)
        EXPECT_EQ(lineText(i), before[i]) << "line " << i;
}

TEST_F(Memory, TheNextChangeEvaluatesAgain) {
    setInputWithoutMemory(L"2pow10+Sin(Pi/6)");
    setText(inputLine(), "2pow10+Sin(Pi/6)+1");
    pump();
    EXPECT_EQ(lineText(0), "1025.5");
    EXPECT_EQ(lineText(4), "1.02550000000000000E+003");
}

} // namespace
} // namespace shelltest
