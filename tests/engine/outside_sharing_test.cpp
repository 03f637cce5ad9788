// Integrals shared by parts that share no memory give the bits of one evaluation.
#include "engine/expression.h"
#include "engine/outside_sharing.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

namespace {

struct Outcome {
    uint64_t bits = 0;
    int32_t error = 0;
    int32_t steps = 0; // evaluations of the whole text, every part's included
};

// Evaluates `text` as a page's workers do: every part to the next integral
// not yet given, then again with its parts given, until one runs through.
Outcome evaluateInParts(const std::string& text, int32_t parts) {
    calc::OutsideSharing sharing;
    sharing.parts = parts;
    calc::shareOutside(&sharing);
    calc::Expression expression;
    Outcome outcome;
    for (;;) {
        std::vector<calc::SharedPart> round;
        for (int32_t k = 0; k < parts; ++k) {
            sharing.part = k;
            sharing.split = false;
            const double value = expression.evaluate(text);
            ++outcome.steps;
            if (!sharing.split) {
                calc::shareOutside(nullptr);
                outcome.bits = std::bit_cast<uint64_t>(value);
                outcome.error = expression.error();
                return outcome;
            }
            round.push_back(sharing.taken);
        }
        sharing.given.push_back(round);
    }
}

Outcome evaluateHere(const std::string& text) {
    calc::Expression expression;
    const double value = expression.evaluate(text);
    return {std::bit_cast<uint64_t>(value), expression.error(), 1};
}

std::string costly() {
    std::string f = "Sin(x+1)";
    for (int k = 2; k < 40; ++k)
        f += "*Cos(x+" + std::to_string(k) + ")";
    return f;
}

TEST(OutsideSharing, PartsGiveTheBitsOfOneEvaluation) {
    const std::string f = costly();
    const std::string inputs[] = {
        "Integral(0,1,Integral(0,x,Sin(x)))",
        "Integral(1,0,Integral(0,x,Sin(x)*Cos(x)))+Integral(0,2,Integral(x,0,Ln(x+1)))",
        "Derived(0.5,Integral(0,x,Integral(0,x,Sin(x))))",
        "Integral(0,1," + f + ")",
        "Integral(0,1,Ln(0.5-x)*" + f + ")",
        "Integral(0,1,1e300*x*x*1e10*" + f + ")",
        "Integral(0,1,Avr(x," + f + "))",
        "Integral(0,1,Derived(x,Ln(0.5-x)*" + f + "))",
        "Integral(0,1,Derived(x,Sum(x,2)*" + f + "))",
        "Integral(0,1,Integral(0,x,Ln(0.7-x)))",
        "Sum(2,Integral(0,1,Integral(0,x,Sin(x))),3)",
        "2+3*Sin(1)",
    };
    for (const std::string& text : inputs) {
        const Outcome here = evaluateHere(text);
        for (int32_t parts : {1, 3, 16}) {
            const Outcome shared = evaluateInParts(text, parts);
            EXPECT_EQ(shared.bits, here.bits) << text << " in " << parts << " parts";
            EXPECT_EQ(shared.error, here.error) << text << " in " << parts << " parts";
        }
    }
    // The nested integral is shared once: each part to it, then one through.
    EXPECT_EQ(evaluateInParts(inputs[0], 4).steps, 5);
    EXPECT_EQ(evaluateInParts("2+3*Sin(1)", 4).steps, 1);
    EXPECT_EQ(evaluateInParts("Integral(0,1,Sin(x))", 4).steps, 1);
}

// Parts given that do not fit the integral are not taken: it is computed here.
TEST(OutsideSharing, PartsThatDoNotFitAreComputedHere) {
    const std::string text = "Integral(0,1,Integral(0,x,Sin(x)))";
    calc::OutsideSharing sharing;
    sharing.parts = 2;
    sharing.given.push_back({calc::SharedPart{0, {1.0, 2.0}, 2}, calc::SharedPart{}});
    calc::shareOutside(&sharing);
    calc::Expression expression;
    const double value = expression.evaluate(text);
    calc::shareOutside(nullptr);
    EXPECT_FALSE(sharing.split);
    EXPECT_EQ(std::bit_cast<uint64_t>(value), evaluateHere(text).bits);
}

// The parts' items follow one another from 0 to the end, by whole tasks.
TEST(OutsideSharing, PartsCoverTheItemsInOrder) {
    for (int32_t items : {1, 2, 125, 8000})
        for (int32_t perTask : {1, 2, 16})
            for (int32_t parts : {1, 2, 5, 16, 200}) {
                int32_t next = 0, nextTask = 0;
                for (int32_t k = 0; k < parts; ++k) {
                    const calc::PartRange r = calc::partRange(items, perTask, k, parts);
                    EXPECT_EQ(r.first, next);
                    EXPECT_EQ(r.firstTask, nextTask);
                    EXPECT_LE(r.first, r.end);
                    if (r.endTask > r.firstTask) {
                        EXPECT_EQ(r.end, std::min(items, 1 + r.endTask * perTask));
                    }
                    next = r.end;
                    nextTask = r.endTask;
                }
                EXPECT_EQ(next, items) << items << " " << perTask << " " << parts;
                EXPECT_EQ(nextTask, (items - 1 + perTask - 1) / perTask);
            }
}

} // namespace
