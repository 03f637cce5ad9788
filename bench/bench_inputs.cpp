// The texts the evaluation benchmarks time, built once for every benchmark program.
#include "bench/bench_inputs.h"

namespace bench {

const Integrand integrands[integrandCount] = {
    {"x", "x", "x"},
    {"x*x", "x*x", "x*x"},
    {"Sin(x)", "Sin(x)", "sin(x)"},
    {"Sin(x)*Cos(x)+Sqr(x)", "Sin(x)*Cos(x)+Sqr(x)", "sin(x)*cos(x)+x^2"},
    {"Sqrt(1-x*x)", "Sqrt(1-x*x)", "sqrt(1-x*x)"},
    {"Ln(x+2)/(1+x*x)", "Ln(x+2)/(1+x*x)", "ln(x+2)/(1+x*x)"},
    {"polynomial", "1+x*(2+x*(3+x*(4+x*(5+x*(6+x*(7+x*(8+x*(9+x*10))))))))",
     "1+x*(2+x*(3+x*(4+x*(5+x*(6+x*(7+x*(8+x*(9+x*10))))))))"},
    {"e pow(-x*x)", "e pow(-x*x)", "_e^(-x*x)"},
    {"ArcTg(4*x-2)", "ArcTg(4*x-2)", "atan(4*x-2)"},
    {"ArcSin(x)", "ArcSin(x)", "asin(x)"},
    {"(x+1) pow 2.5", "(x+1) pow 2.5", "(x+1)^2.5"},
    {"x pow x", "x pow x", "x^x"},
    {"x pow 3", "x pow 3", "x^3"},
    {"ArcCos(x)", "ArcCos(x)", "acos(x)"},
};

std::string typicalInput() {
    return "Sin(Pi/6)*2pow10+1.5";
}

std::string chainInput(int length) {
    std::string s = "1";
    while (static_cast<int>(s.size()) + 2 <= length)
        s += "-1";
    return s;
}

// 16,000 pairs around a sum that fills the rest of the limit.
std::string nestedInput() {
    const int pairs = 16000;
    std::string inner = "1";
    while (static_cast<int>(inner.size()) + 2 <= editLimit - 2 * pairs)
        inner += "+1";
    return std::string(pairs, '(') + inner + std::string(pairs, ')');
}

// Arguments of five and six digits with a point, to the limit.
std::string sumInput() {
    const int arguments = 5000;
    int room = editLimit - 5 - (arguments - 1); // "Sum(" and ")", the commas
    std::string s = "Sum(";
    for (int i = 0; i < arguments; ++i) {
        int left = arguments - i;
        int width = room - 5 * left > 0 ? 6 : 5;
        std::string digits = std::to_string(10000 + i * 7 % 90000) + "1";
        s += digits.substr(0, width - 2) + "." + digits.substr(width - 2, 1);
        room -= width;
        if (i + 1 < arguments) s += ",";
    }
    return s + ")";
}

// Terms of the kinds people write, joined with + until 500 characters.
std::string longIntegrand() {
    const char* terms[] = {"Sin(x)*Cos(x)", "x*x/(1+x)", "Sqr(x-0.5)",    "Ln(x+2)",
                           "Sqrt(1+x*x)",   "2pow(x)",   "(3*x-1)*(x+4)", "ArcTg(x)/7"};
    std::string s = "x";
    for (int i = 0; s.size() < 500; ++i) {
        std::string next = std::string(i % 3 == 2 ? "-" : "+") + terms[i % 8];
        if (s.size() + next.size() > 500) next = "+x*" + std::string(500 - s.size() - 3, '1');
        s += next;
    }
    return s;
}

// The integral, then zeros taken away to the limit: a long pasted text
// whose cost is the integral's 8000 samples.
std::string integralInput() {
    std::string s = "Integral(0,1," + longIntegrand() + ")";
    while (static_cast<int>(s.size()) + 2 <= editLimit)
        s += "-0";
    if (static_cast<int>(s.size()) < editLimit) s += "0"; // the last -0 becomes -00
    return s;
}

} // namespace bench
