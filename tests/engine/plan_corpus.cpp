// The seeded random expressions the plan is compared with the recursive evaluator on.
#include "tests/engine/plan_corpus.h"

namespace {

// An Integral inside an Integral samples 64 million points; the corpus
// keeps the points of one evaluation below this, so the recursive
// evaluator finishes each expression in milliseconds.
constexpr long sampleBudget = 40000;
constexpr int maxDepth = 5;

const char* const operators[] = {"||", "&&", "|", "^", "&", "!=", "==",  ">>", "<<", ">",
                                 "<",  "+",  "-", "*", "/", "%",  "pow", "~",  "!"};
const char* const singles[] = {"Sin",  "Cos", "Tg", "Ctg", "ArcTg", "ArcSin", "ArcCos",
                               "Sqrt", "Sqr", "Ln", "Lg",  "Rad",   "Grad"};
const char* const lists[] = {"Log", "Sum", "Avr"};
const char* const literals[] = {
    "0",          "1",          "2",      "3",    "7",          "10",     "0.5",   ".25",
    "1.5",        "1e3",        "2.5e-3", "1E+2", "1e308",      "1e-320", "1e400", "0x1F",
    "0XfF",       "1Fh",        "$1F",    "017",  "17o",        "101b",   "12d",   "FFFFFFFFh",
    "2147483647", "2147483648", "Pi",     "e",    "x",          "X",      "pI",    "0.1",
    "170",        "171",        "1e-12",  "0.0",  "4294967296", "-0"};
// Texts that are no literal at all: error 1 before evaluation starts.
const char* const unreadable[] = {"abc", "1.2.3", "=1", "0x1E+5", "12b"};

} // namespace

std::string CorpusGenerator::next() {
    samples = 1;
    std::string s;
    expression(s, 0);
    if (chance(25)) mutate(s);
    return s;
}

void CorpusGenerator::expression(std::string& out, int depth) {
    int kind = depth >= maxDepth ? 0 : below(10);
    switch (kind) {
    case 0:
    case 1: operand(out); break;
    case 2:
    case 3:
    case 4:
        expression(out, depth + 1);
        out += operators[below(19)];
        if (chance(90)) expression(out, depth + 1);
        break;
    case 5:
        out += chance(50) ? "-" : "~";
        expression(out, depth + 1);
        break;
    case 6:
        out += '(';
        expression(out, depth + 1);
        out += ')';
        break;
    default: call(out, depth); break;
    }
    if (chance(5)) out += ' ';
}

void CorpusGenerator::operand(std::string& out) {
    if (chance(1))
        out += unreadable[below(static_cast<int>(std::size(unreadable)))];
    else
        out += literals[below(static_cast<int>(std::size(literals)))];
    if (chance(4)) out += "!";
}

// Letter case is free in names; sometimes it is mixed.
void CorpusGenerator::name(std::string& out, const char* text) {
    int style = below(6);
    for (const char* p = text; *p; ++p) {
        char c = *p;
        if (style == 0 && c >= 'a' && c <= 'z') c -= 32;
        if (style == 1 && c >= 'A' && c <= 'Z') c += 32;
        out += c;
    }
}

void CorpusGenerator::call(std::string& out, int depth) {
    int kind = below(10);
    if (kind <= 1 && samples * 8000 <= sampleBudget) return sampling(out, true, depth);
    if (kind <= 2 && samples * 5 <= sampleBudget) return sampling(out, false, depth);
    bool single = kind <= 7;
    name(out, single ? singles[below(13)] : lists[below(3)]);
    if (chance(6)) {
        if (chance(50)) operand(out); // Sin5, Sinx: no list at all
        return;
    }
    out += '(';
    arguments(out, single ? (chance(90) ? 1 : below(3)) : below(5), depth);
    out += ')';
    if (chance(4)) operand(out);
}

// `count` arguments, some of them empty.
void CorpusGenerator::arguments(std::string& out, int count, int depth) {
    for (int i = 0; i < count; ++i) {
        if (i > 0) out += ',';
        if (!chance(10)) expression(out, depth + 1);
    }
}

// Integral(a, b, f) or Derived(x0, f), now and then with the wrong count.
void CorpusGenerator::sampling(std::string& out, bool integral, int depth) {
    name(out, integral ? "Integral" : "Derived");
    int wanted = integral ? 3 : 2;
    int count = chance(85) ? wanted : below(5);
    out += '(';
    for (int i = 0; i < count; ++i) {
        if (i > 0) out += ',';
        if (i + 1 < count || count != wanted) {
            if (!chance(5)) expression(out, maxDepth - 1);
            continue;
        }
        long saved = samples;
        samples *= integral ? 8000 : 5;
        if (chance(70)) out += "x";
        if (chance(80)) {
            out += operators[below(19)];
            expression(out, depth + 1);
        }
        samples = saved;
    }
    out += ')';
}

// Inserts, deletes or swaps one character for a bracket, comma or blank.
void CorpusGenerator::mutate(std::string& s) {
    static const char pieces[] = "(),  ,)(";
    size_t at = s.empty() ? 0 : static_cast<size_t>(below(static_cast<int>(s.size()) + 1));
    switch (below(3)) {
    case 0: s.insert(at, 1, pieces[below(8)]); break;
    case 1:
        if (at < s.size()) s.erase(at, 1);
        break;
    default:
        if (at < s.size()) s[at] = pieces[below(8)];
        break;
    }
}
