#pragma once
// Builds the program of a token array in time linear in its length, with
// an explicit work list instead of recursion.
//
// What makes it linear: a range whose scan has succeeded has no comma,
// no stray bracket and no open group at its top level, so its parts need
// no scan of their own. The split of every part follows from one walk of
// its top-level operators (a Cartesian tree: the rightmost loosest operator
// is the root). Only the inside of a bracket group is walked, once.

#include "engine/plan/plan_code.h"

#include <cstdint>
#include <vector>

namespace calc {

class PlanBuilder {
  public:
    // `pool` holds the constants the tokens refer to.
    void build(const int32_t* tokens, int32_t count, const double* pool, Program& program);

  private:
    // A top-level stretch between commas (or the whole walked text) and the
    // slice of `ops` that holds its top-level operators.
    struct Stretch {
        int32_t start, end, opBegin, opEnd;
    };
    struct Walk {
        int32_t problem = 0;     // error code of the scan, 0 if none
        int32_t firstComma = -1; // position, -1 if none
        int32_t stretchBegin = 0, stretchEnd = 0;
        int32_t commas() const { return stretchEnd - stretchBegin - 1; }
    };
    enum class ListShape { Reversed, Empty, Broken, Content, SubLeaf };
    struct List {
        ListShape shape;
        Walk walk;               // for Content
        bool commaFirst = false; // for Broken: a comma comes before the bad bracket
        int32_t start = 0, end = 0;
    };
    enum class TaskKind : uint8_t { Stretch, Node, Leaf, Emit, Open, Close, CloseTwo };
    struct Task {
        TaskKind kind;
        Op op;
        int16_t code;
        int32_t a, b, c;
    };

    void matchBrackets();
    Walk walk(int32_t start, int32_t limit, bool whole);
    int32_t cartesianRoot(int32_t opBegin, int32_t opEnd);
    void drain();
    void run(const Task& t);
    void pushRange(int32_t slot, int32_t start, int32_t end);
    bool isLoneOperand(int32_t slot, int32_t start, int32_t end) const;
    void leaf(int32_t a, int32_t b);
    List listOf(int32_t a, int32_t b);
    void singleFunction(int32_t code, const List& list);
    void pushSelection(const List& list, int32_t k);
    void multiFunction(int32_t code, const List& list);
    void brokenMulti(int32_t code);
    void pushSum(int32_t code, const List& list);
    void track(Op op, int32_t arg);
    void measure();

    void emit(Op op, int32_t code = 0, int32_t arg = 0);
    void open(Op op, int32_t code = 0, int32_t arg = 0);
    void close(Op op, int32_t code, int32_t arg, int marks);
    void push(TaskKind kind, Op op = Op::PushZero, int32_t code = 0, int32_t a = 0, int32_t b = 0,
              int32_t c = 0);
    int32_t newSampler();

    const int32_t* tokens = nullptr;
    int32_t count = 0;
    const double* pool = nullptr;
    Program* program = nullptr;

    std::vector<int32_t> match; // partner of each bracket, -1 if none
    std::vector<int32_t> ops;   // positions of top-level operators, per walk
    std::vector<int32_t> left, right;
    std::vector<int32_t> spine;
    std::vector<Stretch> stretches;
    std::vector<Task> tasks;
    std::vector<int32_t> marks; // instructions waiting for the end of their code

    int32_t depth = 0, deepest = 1; // values on the stack after the last instruction, at most
    std::vector<int32_t> samplerBase, samplerHighest; // depth at each sampler's start, at most
    std::vector<int32_t> openSamplers;                // samplers whose code is being emitted
};

} // namespace calc
