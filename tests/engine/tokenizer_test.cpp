// Tests of the token table and the tokenizer.
#include "engine/expression.h"
#include "engine/tokens/token_table.h"
#include "engine/tokens/tokenizer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace calc;

namespace {

// The codes of `text`; `error` 1 when some literal is unreadable, else 0.
std::vector<int32_t> tokensOf(const char* text, int* error = nullptr) {
    TokenList list;
    tokenize(text, list);
    if (error) *error = list.unreadable ? 1 : 0;
    // Pointers cannot be int32_t elements, so the braces choose the range constructor, which
    // copies the codes out before `list` is destroyed.
    return {list.tokens.get(), list.tokens.get() + list.tokenCount};
}

// A constant's code is FirstConstant plus its index in the pool, so these stand for the first
// three constants of a text.
constexpr int32_t C0 = FirstConstant, C1 = FirstConstant + 1, C2 = FirstConstant + 2;

} // namespace

// Uses each later entry as the input and tries every earlier one at its start. Were Sqr ahead of
// Sqrt, it would match there and the pair would fail. The reverse order passes, since the input
// Sqr ends before Sqrt does.
TEST(TokenTable, EntriesThatBeginWithAnotherStandFirst) {
    for (int32_t i = 0; i < tokenTableSize; ++i)
        for (int32_t j = i + 1; j < tokenTableSize; ++j)
            EXPECT_FALSE(matchesEntry(tokenTable[i], tokenTable[j],
                                      static_cast<int32_t>(std::strlen(tokenTable[j])), 0))
                << tokenTable[j] << " would never be recognised after " << tokenTable[i];
}

TEST(TokenTable, MatchesLettersInEitherCaseOnly) {
    EXPECT_TRUE(matchesEntry("Sin", "sIN(", 4, 0));
    // The last two arguments are the input's length and the position to match from, here just past
    // the 2.
    EXPECT_TRUE(matchesEntry("pow", "2POW3", 5, 1));
    EXPECT_FALSE(matchesEntry("Sin", "Si", 2, 0));   // the input ends first
    EXPECT_FALSE(matchesEntry("||", "|\\", 2, 0));   // | and \ differ by 32 but are no letters
    // The byte 0x89 is 'i' (0x69) plus 32, so ignoring that difference without checking for a
    // letter would accept it.
    EXPECT_FALSE(matchesEntry("Sin", "S\x89n", 3, 0));
}

struct TokenCase {
    const char* text;
    std::vector<int32_t> tokens;
    // An unreadable literal still takes a constant's code and the tokens after it are still
    // listed, so both fields are checked in every row.
    int error;
};

TEST(Tokenizer, Table) {
    // Spaces separate nothing: "S in" is Sin and "1 2" a single constant. A sign after e joins a
    // literal begun by a digit, as in 1e-5 and even the unreadable 0x1E+5, but after a lone e it
    // is an operator.
    const TokenCase cases[] = {
        {"", {}, 0},
        {"    ", {}, 0},
        {"sin(0)", {FnSin, OpenBracket, C0, CloseBracket}, 0},
        {"SIN(0)", {FnSin, OpenBracket, C0, CloseBracket}, 0},
        {"S in(0)", {FnSin, OpenBracket, C0, CloseBracket}, 0},
        {"1 2", {C0}, 0},
        {"Sqrt(9)", {FnSqrt, OpenBracket, C0, CloseBracket}, 0},
        {"Sqr(3)", {FnSqr, OpenBracket, C0, CloseBracket}, 0},
        {"5!=3", {C0, OpNotEqual, C1}, 0},
        {"X", {VariableX}, 0},
        {"x", {VariableX}, 0},
        {"1e-5", {C0}, 0},
        {"1E+5", {C0}, 0},
        {"e+1", {C0, OpAdd, C1}, 0},
        {"2*e-3", {C0, OpMultiply, C1, OpSubtract, C2}, 0},
        {"0x1E+5", {C0}, 1},
        {"1>=0", {C0, OpGreater, C1}, 1},
        {"abc", {C0}, 1},
        {"2Sin", {C0, FnSin}, 0},
        {"((((", {OpenBracket, OpenBracket, OpenBracket, OpenBracket}, 0},
        {"1,2", {C0, Comma, C1}, 0},
        {"1\t+2", {C0, OpAdd, C1}, 1},
        {"3pow2", {C0, OpPow, C1}, 0},
        {"~5!", {OpBitNot, C0, OpFactorial}, 0},
        {"a||b&&c", {C0, OpOr, C1, OpAnd, C2}, 1},
    };
    for (const TokenCase& c : cases) {
        // Neither 0 nor 1, so a call that left it unwritten would fail the check below.
        int error = -1;
        EXPECT_EQ(tokensOf(c.text, &error), c.tokens) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(Tokenizer, ConstantsAreNumberedInOrderOfAppearance) {
    TokenList e;
    tokenize("7+x*0x10-e", e);
    // Stops the test on a wrong count, because the lines below index the pool up to 2.
    ASSERT_EQ(e.constCount, 3);
    EXPECT_EQ(e.constPool[0], 7.0);
    // x stands between 7 and 0x10 but takes no place in the pool, so 16 has index 1.
    EXPECT_EQ(e.constPool[1], 16.0);
    EXPECT_EQ(e.constPool[2], 2.7182818284591);
    EXPECT_EQ(e.tokens[2], VariableX);
}

TEST(Tokenizer, NextTextStartsWithoutTheOldError) {
    Expression e;
    e.evaluate("abc");
    EXPECT_EQ(e.error(), 1);
    EXPECT_EQ(e.evaluate("1+1"), 2.0);
    EXPECT_EQ(e.error(), 0);
}

// The argument count of one text must not decide the result of the next.
TEST(Tokenizer, SameTextSameResultWhateverCameBefore) {
    for (const char* text : {"Log(1)2", "Integral(0,1,x)2", "Sum(1,2"}) {
        Expression fresh;
        fresh.evaluate(text);
        Expression used;
        // Four arguments leave a count unlike that of a fresh object; `used` must then end with
        // the same error code as `fresh`.
        used.evaluate("Sum(1,2,3,4)");
        used.evaluate(text);
        EXPECT_EQ(used.error(), fresh.error()) << text;
    }
}
