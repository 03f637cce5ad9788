// PlanBuilder: the token array compiled into instructions with an explicit work list.
#include "engine/plan/plan_build.h"

#include "engine/operations/operations.h"

#include <algorithm>
#include <cmath>

namespace calc {
namespace {

// Lane code keeps this many values per point at most; deeper integrands
// are sampled one point at a time.
constexpr int32_t laneDepthLimit = 48;

} // namespace

void PlanBuilder::build(const int32_t* t, int32_t n, const double* p, Program& result) {
    tokens = t;
    count = n;
    pool = p;
    program = &result;
    result.code.clear();
    // Most texts need one or two instructions a token; reserving them spares
    // a long text the copies of a growing array.
    result.code.reserve(2 * static_cast<size_t>(n) + 1);
    result.samplers.clear();
    ops.clear();
    stretches.clear();
    tasks.clear();
    marks.clear();
    depth = 0;
    deepest = 1;
    samplerBase.clear();
    samplerHighest.clear();
    openSamplers.clear();
    matchBrackets();
    if (n == 0) {
        emit(Op::PushZero);
    } else {
        Walk w = walk(0, n, true);
        if (w.problem != NoError)
            emit(Op::Raise, w.problem);
        else
            push(TaskKind::Stretch, Op::PushZero, 0, w.stretchBegin);
        drain();
    }
    measure();
}

// Pairs every bracket with its partner, as the scan's depth count would.
void PlanBuilder::matchBrackets() {
    match.assign(count, -1);
    spine.clear();
    for (int32_t i = 0; i < count; ++i) {
        if (tokens[i] == OpenBracket) {
            spine.push_back(i);
        } else if (tokens[i] == CloseBracket && !spine.empty()) {
            match[i] = spine.back();
            match[spine.back()] = i;
            spine.pop_back();
        }
    }
}

// The scan of one range at its top level: groups are stepped over, commas
// cut stretches, operators are collected. A group's inside is balanced, so
// only the whole text can meet a stray or unclosed bracket.
PlanBuilder::Walk PlanBuilder::walk(int32_t start, int32_t limit, bool whole) {
    Walk w;
    w.stretchBegin = static_cast<int32_t>(stretches.size());
    int32_t stretchStart = start, opStart = static_cast<int32_t>(ops.size());
    for (int32_t i = start; i < limit; ++i) {
        int32_t t = tokens[i];
        if (t == CloseBracket || (t == OpenBracket && match[i] < 0)) {
            w.problem = BracketError;
            break;
        }
        if (t == OpenBracket) {
            i = match[i];
        } else if (t == Comma) {
            if (whole) {
                w.problem = ExpressionError;
                break;
            }
            if (w.firstComma < 0) w.firstComma = i;
            stretches.push_back({stretchStart, i - 1, opStart, static_cast<int32_t>(ops.size())});
            stretchStart = i + 1;
            opStart = static_cast<int32_t>(ops.size());
        } else if (isOperator(t)) {
            ops.push_back(i);
        }
    }
    stretches.push_back({stretchStart, limit - 1, opStart, static_cast<int32_t>(ops.size())});
    w.stretchEnd = static_cast<int32_t>(stretches.size());
    return w;
}

// Left and right children of the operators of one stretch; the loosest
// operator, the rightmost of equals, becomes the root.
int32_t PlanBuilder::cartesianRoot(int32_t opBegin, int32_t opEnd) {
    left.resize(ops.size());
    right.resize(ops.size());
    spine.clear();
    for (int32_t i = opBegin; i < opEnd; ++i) {
        int32_t last = -1;
        while (!spine.empty() && tokens[ops[spine.back()]] >= tokens[ops[i]]) {
            last = spine.back();
            spine.pop_back();
        }
        left[i] = last;
        right[i] = -1;
        if (!spine.empty()) right[spine.back()] = i;
        spine.push_back(i);
    }
    return spine.front();
}

void PlanBuilder::drain() {
    while (!tasks.empty()) {
        Task t = tasks.back();
        tasks.pop_back();
        run(t);
    }
}

void PlanBuilder::run(const Task& t) {
    switch (t.kind) {
    case TaskKind::Stretch: {
        Stretch s = stretches[t.a];
        int32_t root = s.opBegin < s.opEnd ? cartesianRoot(s.opBegin, s.opEnd) : -1;
        pushRange(root, s.start, s.end);
        break;
    }
    case TaskKind::Node: pushRange(t.a, t.b, t.c); break;
    case TaskKind::Emit: emit(t.op, t.code, t.a); break;
    case TaskKind::Open: open(t.op, t.code, t.a); break;
    case TaskKind::Close: close(t.op, t.code, t.a, 1); break;
    case TaskKind::CloseTwo: close(t.op, t.code, t.a, 2); break;
    default: break;
    }
}

// A clean range: split at operator `slot`, or without operators (slot -1)
// empty or dispatched on its first token.
void PlanBuilder::pushRange(int32_t slot, int32_t start, int32_t end) {
    while (slot >= 0) {
        int32_t p = ops[slot];
        open(Op::Begin);
        // A side that is one constant or x is emitted at once rather than
        // through the work list; the order stays right side, left side.
        bool rightDone = isLoneOperand(right[slot], p + 1, end);
        if (rightDone) leaf(p + 1, end);
        if (rightDone && isLoneOperand(left[slot], start, p - 1)) {
            leaf(start, p - 1);
            close(Op::Apply, tokens[p], 0, 1);
            return;
        }
        push(TaskKind::Close, Op::Apply, tokens[p]);
        if (!rightDone) {
            push(TaskKind::Node, Op::PushZero, 0, left[slot], start, p - 1);
            push(TaskKind::Node, Op::PushZero, 0, right[slot], p + 1, end);
            return;
        }
        // The left side is the task the work list would take next: taken
        // here, a long chain such as 1-1-1-... costs no task per operator.
        end = p - 1;
        slot = left[slot];
    }
    if (start > end)
        emit(Op::PushZero);
    else
        leaf(start, end);
}

// True when the range at `slot` is a single constant or x.
bool PlanBuilder::isLoneOperand(int32_t slot, int32_t start, int32_t end) const {
    return slot < 0 && start == end && tokens[start] >= VariableX;
}

// A clean range without top-level operators; whatever follows a group
// that starts it lands inside the group's supposed inner range.
void PlanBuilder::leaf(int32_t a, int32_t b) {
    int32_t t = tokens[a];
    if (t == OpenBracket) {
        int32_t c = match[a];
        Walk w = walk(a + 1, c, false);
        if (w.firstComma >= 0)
            emit(Op::Raise, ExpressionError);
        else if (c < b)
            emit(Op::Raise, BracketError);
        else
            push(TaskKind::Stretch, Op::PushZero, 0, w.stretchBegin);
    } else if (isFunction(t)) {
        List list = listOf(a, b);
        if (takesWholeList(t))
            singleFunction(t, list);
        else
            multiFunction(t, list);
    } else if (t == VariableX) {
        emit(Op::PushX);
    } else if (std::isfinite(pool[t - FirstConstant])) {
        emit(Op::PushConst, 0, t - FirstConstant);
    } else {
        emit(Op::Raise, Overflow);
    }
}

// The argument list of the function at a, which the function takes to be
// a + 2 to b - 1 without looking at its brackets.
PlanBuilder::List PlanBuilder::listOf(int32_t a, int32_t b) {
    List list{ListShape::SubLeaf, {}, false, a + 2, b - 1};
    if (b < a + 2) {
        list.shape = ListShape::Reversed;
    } else if (b == a + 2) {
        list.shape = ListShape::Empty;
    } else if (tokens[a + 1] == OpenBracket) {
        int32_t c = match[a + 1];
        list.walk = walk(a + 2, c, false);
        list.shape = c < b ? ListShape::Broken : ListShape::Content;
        list.commaFirst = list.walk.firstComma >= 0;
    } else if (tokens[b] == CloseBracket) {
        list.shape = ListShape::Broken;
    }
    return list;
}

// The list evaluated as one range; its value goes to applyFunction.
void PlanBuilder::singleFunction(int32_t code, const List& list) {
    open(Op::Begin);
    push(TaskKind::Close, Op::Function, code);
    switch (list.shape) {
    case ListShape::Reversed: emit(Op::Reversed); break;
    case ListShape::Empty: emit(Op::PushZero); break;
    case ListShape::Broken:
        emit(Op::Raise, list.commaFirst ? ExpressionError : BracketError);
        break;
    case ListShape::Content:
        if (list.walk.firstComma >= 0)
            emit(Op::Raise, ExpressionError);
        else
            push(TaskKind::Stretch, Op::PushZero, 0, list.walk.stretchBegin);
        break;
    case ListShape::SubLeaf: push(TaskKind::Node, Op::PushZero, 0, -1, list.start, list.end); break;
    }
}

// Argument selection k on the list: the code of evaluateRange (list, k).
void PlanBuilder::pushSelection(const List& list, int32_t k) {
    switch (list.shape) {
    case ListShape::Reversed: push(TaskKind::Emit, Op::SelReversed); break;
    case ListShape::Empty: push(TaskKind::Emit, Op::SelEmpty); break;
    case ListShape::Broken: push(TaskKind::Emit, Op::Raise, BracketError); break;
    case ListShape::Content: {
        int32_t commas = list.walk.commas();
        push(TaskKind::Close, Op::SetArgs, 0, commas);
        push(TaskKind::Stretch, Op::PushZero, 0,
             list.walk.stretchBegin + std::min(k, commas + 1) - 1);
        push(TaskKind::Open, Op::Begin);
        break;
    }
    case ListShape::SubLeaf:
        push(TaskKind::Close, Op::SetArgs, 0, 0);
        push(TaskKind::Node, Op::PushZero, 0, -1, list.start, list.end);
        push(TaskKind::Open, Op::Begin);
        break;
    }
}

// Log, Integral and Derived; the count test after the first selection is
// decided here for every list whose scan succeeds.
void PlanBuilder::multiFunction(int32_t code, const List& list) {
    if (list.shape == ListShape::Broken) return brokenMulti(code);
    if (code == FnSum || code == FnAvr) return pushSum(code, list);
    int32_t commas = list.shape == ListShape::Content ? list.walk.commas() : 0;
    bool clean = list.shape == ListShape::Content || list.shape == ListShape::SubLeaf;
    open(Op::Begin);
    if (!clean || commas != requiredCommas(code)) {
        push(TaskKind::Close, Op::FailArity);
        pushSelection(list, 1);
        return;
    }
    if (code == FnLog) {
        push(TaskKind::Close, Op::LogQuotient);
        pushSelection(list, 2);
    } else if (code == FnIntegral) {
        push(TaskKind::CloseTwo, Op::IntegrateNext);
        pushSelection(list, 3);
        push(TaskKind::Open, Op::Integrate, 0, newSampler());
        pushSelection(list, 2);
    } else {
        push(TaskKind::CloseTwo, Op::DeriveNext);
        pushSelection(list, 2);
        push(TaskKind::Open, Op::Derive, 0, newSampler());
    }
    pushSelection(list, 1);
}

// A list whose scan fails: every selection assigns error 3 (or finds it
// set), and the count test sees whatever count an earlier selection left;
// when that count is wrong, the test skips to the end of the call.
void PlanBuilder::brokenMulti(int32_t code) {
    open(Op::Begin);
    emit(Op::Raise, BracketError);
    switch (code) {
    case FnSum:
    case FnAvr: close(Op::SumEnd, code, -1, 1); break;
    case FnLog:
        open(Op::ExpectArity, requiredCommas(code));
        emit(Op::Raise, BracketError);
        close(Op::LogQuotient, 0, 0, 2);
        break;
    case FnIntegral:
        open(Op::ExpectArity, requiredCommas(code));
        emit(Op::Raise, BracketError);
        open(Op::Integrate, 0, newSampler());
        emit(Op::Raise, BracketError);
        close(Op::IntegrateNext, 0, 0, 3);
        break;
    default:
        open(Op::ExpectArity, requiredCommas(code));
        open(Op::Derive, 0, newSampler());
        emit(Op::Raise, BracketError);
        close(Op::DeriveNext, 0, 0, 3);
        break;
    }
}

// Sum and Avr: argument 1, then each further argument added to the sum.
void PlanBuilder::pushSum(int32_t code, const List& list) {
    open(Op::Begin);
    if (list.shape != ListShape::Content && list.shape != ListShape::SubLeaf) {
        push(TaskKind::Close, Op::SumEnd, code, 0);
        pushSelection(list, 1);
        return;
    }
    int32_t n = list.shape == ListShape::Content ? list.walk.commas() : 0;
    push(TaskKind::Close, Op::SumEnd, code, n);
    for (int32_t k = n + 1; k >= 2; --k) {
        push(TaskKind::Emit, Op::SumAdd);
        pushSelection(list, k);
    }
    pushSelection(list, 1);
}

// The stack depth after each instruction as it is emitted, and which
// samplers may run their code on many points: those with no sampling
// inside and a shallow enough stack.
void PlanBuilder::track(Op op, int32_t arg) {
    depth += factsOf(op).stackEffect;
    deepest = std::max(deepest, depth);
    std::vector<Sampler>& samplers = program->samplers;
    if (op == Op::Integrate || op == Op::Derive) {
        if (!openSamplers.empty()) samplers[openSamplers.back()].lanes = false;
        samplers[arg].lanes = true;
        samplerBase[arg] = samplerHighest[arg] = depth;
        openSamplers.push_back(arg);
    } else if (op == Op::IntegrateNext || op == Op::DeriveNext) {
        int32_t s = openSamplers.back();
        openSamplers.pop_back();
        samplers[s].laneDepth = samplerHighest[s] - samplerBase[s];
        samplers[s].lanes = samplers[s].lanes && samplers[s].laneDepth <= laneDepthLimit;
        if (!openSamplers.empty())
            samplerHighest[openSamplers.back()] =
                std::max(samplerHighest[openSamplers.back()], samplerHighest[s]);
    } else if (!openSamplers.empty()) {
        samplerHighest[openSamplers.back()] = std::max(samplerHighest[openSamplers.back()], depth);
    }
}

void PlanBuilder::measure() {
    program->maxDepth = deepest;
    program->maxLaneDepth = 0;
    for (const Sampler& s : program->samplers)
        if (s.lanes) program->maxLaneDepth = std::max(program->maxLaneDepth, s.laneDepth);
}

void PlanBuilder::emit(Op op, int32_t code, int32_t arg) {
    program->code.push_back({op, static_cast<int16_t>(code), arg});
    track(op, arg);
}

void PlanBuilder::open(Op op, int32_t code, int32_t arg) {
    marks.push_back(static_cast<int32_t>(program->code.size()));
    if (op == Op::Integrate || op == Op::Derive)
        program->samplers[arg].first = static_cast<int32_t>(program->code.size());
    emit(op, code, arg);
}

// Emits the last instruction of a range's code and points the `count`
// innermost waiting instructions (Begin and ExpectArity skip to past it, a
// sampler loops back to it) at it.
void PlanBuilder::close(Op op, int32_t code, int32_t arg, int count) {
    emit(op, code, arg);
    int32_t last = static_cast<int32_t>(program->code.size()) - 1;
    for (int k = 0; k < count; ++k) {
        Instr& waiting = program->code[marks.back()];
        if (waiting.op == Op::Integrate || waiting.op == Op::Derive)
            program->samplers[waiting.arg].next = last;
        else
            waiting.arg = last + 1 - marks.back();
        marks.pop_back();
    }
}

void PlanBuilder::push(TaskKind kind, Op op, int32_t code, int32_t a, int32_t b, int32_t c) {
    tasks.push_back({kind, op, static_cast<int16_t>(code), a, b, c});
}

int32_t PlanBuilder::newSampler() {
    program->samplers.emplace_back();
    samplerBase.push_back(0);
    samplerHighest.push_back(0);
    return static_cast<int32_t>(program->samplers.size()) - 1;
}

} // namespace calc
