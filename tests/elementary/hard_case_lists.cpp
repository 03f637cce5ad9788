// The test of every published hard case of one function, which each
// family's test instantiates for its own functions.
#include "tests/elementary/elementary_cases.h"

#include <vector>

namespace elementary_test {

TEST_P(HardCaseLists, CorrectlyRoundedAsMpfr) {
    const Fn fn = GetParam();
    const std::vector<HardCase> cases = readHardCases(kNames[fn]);
    ASSERT_FALSE(cases.empty()) << "no cases read for " << kNames[fn];
    int wrong = 0;
    for (const HardCase& h : cases) {
        const Case c{fn, h.x, h.y, h.expected};
        const double got = call(fn, h.x, h.y);
        if (sameDouble(got, c.expected)) continue;
        if (++wrong <= 5) ADD_FAILURE() << describe(c, got);
    }
    EXPECT_EQ(wrong, 0) << "of " << cases.size() << " " << kNames[fn]
                        << " cases not correctly rounded";
}

} // namespace elementary_test
