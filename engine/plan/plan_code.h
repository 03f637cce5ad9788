#pragma once
// The evaluation plan's program: the token ranges that the recursive
// algorithm (verification/models/recursive_evaluator.cpp, evaluateRange) would visit,
// resolved once into one array of instructions in the order the recursion
// would run them (right operand first). Every value pushed is the value
// that evaluateRange would return for that range.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace calc {

enum class Op : uint16_t {
    PushConst,
    PushX,
    PushZero,
    Raise,
    Reversed,
    SelReversed,
    SelEmpty,
    Begin,
    SetArgs,
    Apply,
    Function,
    FailArity,
    ExpectArity,
    LogQuotient,
    SumAdd,
    SumEnd,
    Integrate,
    IntegrateNext,
    Derive,
    DeriveNext,
};

// How the lanes (plan_lanes.cpp) take an instruction.
enum class LaneUse : uint8_t {
    Never,    // it fails whatever the point, or samples: the batch ends there
    Push,     // a row pushed without work: x or a constant
    PushStep, // a constant row pushed, and a step of its own
    Skip,     // nothing to do: no error is set while the lanes run
    Step,     // a step that reads no row
    Binary,   // a step on the top two rows, into the lower one
    Unary,    // a step on the top row, in place
};

// The facts of every instruction, in the order of Op: what it means (above
// its row; the runner, plan_run.cpp, does just that), its stack effect
// (values pushed less values popped), from which the builder sizes the
// stacks, and how the lanes take it.
struct OpFacts {
    Op op;
    int8_t stackEffect;
    LaneUse lanes;
};

inline constexpr OpFacts opFacts[] = {
    // arg: pool index of a finite constant; 0.0 while an error is set
    {Op::PushConst, 1, LaneUse::Push},
    // x with the finite test; 0.0 while an error is set
    {Op::PushX, 1, LaneUse::Push},
    // an empty range
    {Op::PushZero, 1, LaneUse::Push},
    // code: error assigned unless one is set already; pushes 0.0
    {Op::Raise, 1, LaneUse::Never},
    // a reversed range: error 1 whatever was set; pushes 0.0
    {Op::Reversed, 1, LaneUse::Never},
    // argument selection on a reversed list: also argCount 0
    {Op::SelReversed, 1, LaneUse::Never},
    // argument selection on an empty list: argCount 0, pushes 0.0
    {Op::SelEmpty, 1, LaneUse::PushStep},
    // arg: length of the range's code; with an error set pushes 0.0, skips it
    {Op::Begin, 0, LaneUse::Skip},
    // arg: the list's commas, assigned after its argument is evaluated
    {Op::SetArgs, 0, LaneUse::Step},
    // code: operator; pops left then right, pushes the finite result
    {Op::Apply, -1, LaneUse::Binary},
    // code: function of one argument, applied to the top
    {Op::Function, 0, LaneUse::Unary},
    // the list has the wrong number of arguments: error 5, top 0.0
    {Op::FailArity, 0, LaneUse::Never},
    // code: commas needed, arg: skip on failure; tests the last selection's count
    {Op::ExpectArity, 0, LaneUse::Step},
    // pops q, applies Log to the top
    {Op::LogQuotient, -1, LaneUse::Binary},
    // pops an argument and adds the running sum to it
    {Op::SumAdd, -1, LaneUse::Binary},
    // code: Sum or Avr; arg: argument count - 1, or -1 to read argCount
    {Op::SumEnd, 0, LaneUse::Unary},
    // arg: sampler; pops b then a and samples the code that follows
    {Op::Integrate, -2, LaneUse::Never},
    // takes one sample, loops back or pushes the integral
    {Op::IntegrateNext, 0, LaneUse::Never},
    // arg: sampler; pops x0 and samples the code that follows
    {Op::Derive, -1, LaneUse::Never},
    // takes one sample, loops back or pushes the derivative
    {Op::DeriveNext, 0, LaneUse::Never},
};

constexpr bool factsInOpOrder() {
    for (size_t i = 0; i < std::size(opFacts); ++i)
        if (static_cast<size_t>(opFacts[i].op) != i) return false;
    return true;
}
static_assert(std::size(opFacts) == static_cast<size_t>(Op::DeriveNext) + 1,
              "the facts of every instruction");
static_assert(factsInOpOrder(), "the facts in the order of Op");

constexpr const OpFacts& factsOf(Op op) {
    return opFacts[static_cast<size_t>(op)];
}

struct Instr {
    Op op;
    int16_t code;
    int32_t arg;
};

// The code one Integral or Derived samples: from its Integrate or Derive
// instruction up to the matching ...Next one.
struct Sampler {
    int32_t first = 0;     // index of Integrate or Derive
    int32_t next = 0;      // index of IntegrateNext or DeriveNext
    bool lanes = false;    // no sampling inside: may run on many points at once
    int32_t laneDepth = 0; // values it keeps on the stack at most
};

struct Program {
    std::vector<Instr> code;
    std::vector<Sampler> samplers;
    int32_t maxDepth = 0; // values on the stack at most
    int32_t maxLaneDepth = 0;
};

} // namespace calc
