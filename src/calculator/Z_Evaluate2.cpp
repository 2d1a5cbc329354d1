// The expression evaluator: rewrites the expression text stage by stage (constants, groups,
// functions, factorial, signs, powers, products, sums, comparisons, AND/OR) until one number
// is left. Every intermediate result goes through the 15-digit number writer.
#include "calculator/Z_Evaluate2.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <system_error>

#include "runtime/RunError.h"
#include "runtime/Utilities.h"
#include "support/Cp1252.h"
#include "support/Zivi.h"

namespace zettlix::Z_Evaluate2 {

namespace {

// Positions are 16-bit integers: anything found beyond this position is an overflow.
constexpr std::size_t kMaxPosition = 32767;
// Nested groups recurse; deeper nesting than this ends as the stack fault it would have been.
constexpr int kMaxDepth = 256;
// The entry line cannot hold more; a longer text could never get through the 16-bit positions
// and would only cost time and memory on its way to the overflow.
constexpr std::size_t kMaxTextLength = 65535;

[[noreturn]] void faultOverflow() { throw Fault(runErrorDescription(6)); }
[[noreturn]] void faultDivision() { throw Fault(runErrorDescription(11)); }
[[noreturn]] void faultInvalid() { throw Fault(runErrorDescription(5)); }
[[noreturn]] void faultStack() { throw Fault(runErrorDescription(28)); }

struct Tables {
    std::array<const char*, 3> constantNames{"PI", "e", "@TODAY"};
    std::array<const char*, 29> functionNames{
        "ARCSINH", "ARCCOSH", "ARCTANH", "ARCSECH", "ARCCSCH", "ARCCOTH", "ARCSIN", "ARCCOS",
        "ARCSEC",  "ARCCSC",  "ARCCOT",  "SINH",    "TANH",    "SECH",    "CSCH",   "COTH",
        "SEC",     "CSC",     "COT",     "SIN",     "COS",     "TAN",     "ATN",    "LOG",
        "EXP",     "SQR",     "CLG",     "ABS",     "NOT"};
    std::array<const char*, 2> logicalNames{"AND", "OR"};
    double halfPi = 2.0 * std::atan(1.0);
    double ln10 = std::log(10.0);
};

// Built on the first evaluation of the run and only read afterwards.
const Tables& tables() {
    static const Tables t;
    return t;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t checkedPosition(std::size_t position) {
    if (position > kMaxPosition) faultOverflow();
    return position;
}

// 1-based search from position `from`; 0 when absent.
std::size_t findFrom(const std::string& w, std::string_view what, std::size_t from = 1) {
    if (from < 1) from = 1;
    if (from > w.size()) return 0;
    std::size_t at = w.find(what, from - 1);
    return at == std::string::npos ? 0 : checkedPosition(at + 1);
}

// 1-based character access.
char charAt(const std::string& w, std::size_t position) { return w[position - 1]; }

double checked(double value) {
    if (std::isnan(value)) faultInvalid();
    if (std::isinf(value)) faultOverflow();
    return value;
}

double divide(double a, double b) {
    if (b == 0) faultDivision();
    return checked(a / b);
}

double squareRoot(double x) {
    if (x < 0) faultInvalid();
    return std::sqrt(x);
}

double logarithm(double x) {
    if (x <= 0) faultInvalid();
    return std::log(x);
}

double exponential(double x) { return checked(std::exp(x)); }

double sgn(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

// Rounds to the nearest integer, halves to the even neighbour, and requires the 32-bit range.
std::int32_t toInt32(double value) {
    if (!std::isfinite(value)) faultOverflow();
    double floor = std::floor(value);
    double fraction = value - floor;
    double rounded = floor;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0)) rounded = floor + 1;
    if (rounded < -2147483648.0 || rounded > 2147483647.0) faultOverflow();
    return static_cast<std::int32_t>(rounded);
}

// Whether the text reads back exactly as the writer writes its value (with an optional "+").
bool isPlainNumber(const std::string& w) {
    std::string written = writeNumber(readNumber(w));
    return w == written || (w.size() == written.size() + 1 && w[0] == '+' &&
                            w.compare(1, std::string::npos, written) == 0);
}

// Result of one evaluation level: a value, or the error exit (nothing).
using Outcome = std::optional<double>;

// Where a stage leaves the evaluation: going on, finished with a value, or the error exit.
struct Step {
    enum Kind { Next, Return, Reject } kind = Next;
    double value = 0;

    static Step next() { return {}; }
    static Step done(double v) { return {Return, v}; }
    static Step reject() { return {Reject, 0}; }
};

struct LeftOperand {
    double value;
    std::size_t start; // 1-based position where the operand begins
};

// The operand that ends before the operator at position p.
LeftOperand scanLeft(const std::string& w, std::size_t p) {
    // An operator in the first position has no left operand: there is no position 0 to read.
    if (p <= 1) faultInvalid();
    bool signSeen = false;
    bool exponentAllowed = true;
    std::size_t start = 1;
    for (std::size_t k = p - 1;; --k) {
        char c = charAt(w, k);
        bool isSign = c == '+' || c == '-';
        bool isExponent = c == 'D' || c == 'E';
        if (!isDigit(c) && c != '.' && !isSign && !(isExponent && exponentAllowed)) {
            start = k + 1;
            break;
        }
        if (isSign && !signSeen && k > 1) {
            char before = charAt(w, k - 1);
            if (isDigit(before) || before == '.') {
                start = k + 1;
                break;
            }
            signSeen = true;
        } else if (isExponent) {
            signSeen = false;
            exponentAllowed = false;
        } else if (isSign) {
            start = signSeen ? k + 1 : k;
            break;
        }
        if (k == 1) {
            start = 1;
            break;
        }
    }
    return {readNumber(std::string_view(w).substr(start - 1, p - start)), start};
}

struct RightOperand {
    double value;
    std::size_t restStart; // 0-based index in the working text where the rest begins
};

// The operand that begins after position p (an operator or the last letter of a name).
RightOperand scanRight(const std::string& w, std::size_t p) {
    std::string_view t = std::string_view(w).substr(p);
    double x = readNumber(t);
    if (t == writeNumber(x)) return {x, w.size()};
    bool pointSeen = false;
    bool exponentSeen = false;
    std::size_t i = 1;
    while (i <= t.size()) {
        checkedPosition(i);
        std::size_t before = i;
        char c = t[i - 1];
        bool isSign = c == '+' || c == '-';
        if (i == 1 && isSign) {
            if ((c == '+' && x > 0) || (c == '-' && x < 0)) {
                ++i;
            } else {
                break;
            }
        }
        if (isDigit(c)) {
            ++i;
        } else if (c == '.') {
            if (!pointSeen) {
                pointSeen = true;
                ++i;
            }
        } else if (c == 'D' || c == 'E') {
            if (!exponentSeen) {
                exponentSeen = true;
                ++i;
            }
        } else if (isSign) {
            char previous = t[std::max<std::size_t>(1, i - 1) - 1];
            if (previous == 'D' || previous == 'E') ++i;
        }
        if (i == before) break;
    }
    return {x, p + std::min(i - 1, t.size())};
}

// W = front (before 1-based `start`) + written result + rest (from 0-based `restStart`), edited
// in place; true when W is then only the written result.
bool splice(std::string& w, std::size_t start, double result, std::size_t restStart) {
    std::string written = writeNumber(result);
    bool alone = start == 1 && restStart == w.size();
    w.replace(start - 1, restStart - (start - 1), written);
    return alone;
}

double applyFunction(std::size_t row, double x, bool& rejected) {
    const double halfPi = tables().halfPi;
    auto sq = [](double v) { return checked(v * v); };
    auto ex = [](double v) { return exponential(v); };
    rejected = false;
    switch (row) {
    case 0: // ARCSINH
        return logarithm(checked(x + squareRoot(sq(x) + 1)));
    case 1: // ARCCOSH
        if (std::fabs(x) < 1) break;
        return logarithm(checked(x + squareRoot(sq(x) - 1)));
    case 2: // ARCTANH
        if (std::fabs(x) == 1) break;
        return logarithm(divide(1 + x, 1 - x)) / 2;
    case 3: // ARCSECH
        if (std::fabs(x) > 1) break;
        return logarithm(divide(squareRoot(1 - sq(x)) + 1, x));
    case 4: // ARCCSCH
        if (x == 0) break;
        return logarithm(divide(sgn(x) * squareRoot(sq(x) + 1) + 1, x));
    case 5: // ARCCOTH
        if (std::fabs(x) == 1) break;
        return logarithm(divide(checked(x + 1), checked(x - 1))) / 2;
    case 6: // ARCSIN
        if (std::fabs(x) > 1) break;
        return std::atan(divide(x, squareRoot(1 - sq(x))));
    case 7: // ARCCOS
        if (std::fabs(x) > 1) break;
        return halfPi - std::atan(divide(x, squareRoot(1 - sq(x))));
    // Not the derived formulas atn(x / sqr(x^2 - 1)) + ... and atn(x) + pi/2, which give
    // wrong values (ARCSEC 2 = 0.857, ARCCOT 1 = 3pi/4): the true inverse functions, with
    // the same domain checks. ARCCOT goes through atn(1/x), since pi/2 - atn(x) cancels to 0
    // for large x (ARCCOT 1E16 is 1E-16).
    case 8: // ARCSEC, range 0..pi
        if (std::fabs(x) <= 1) break;
        return std::acos(1 / x);
    case 9: // ARCCSC, range -pi/2..pi/2
        if (std::fabs(x) <= 1) break;
        return std::asin(1 / x);
    case 10: // ARCCOT, range 0..pi
        if (x == 0) return halfPi;
        return x > 0 ? std::atan(1 / x) : 2 * halfPi + std::atan(1 / x);
    case 11: // SINH
        return (ex(x) - ex(-x)) / 2;
    case 12: // TANH
        return divide(ex(x) - ex(-x), checked(ex(x) + ex(-x)));
    case 13: // SECH
        return divide(2, checked(ex(x) + ex(-x)));
    case 14: // CSCH
        return divide(2, ex(x) - ex(-x));
    case 15: // COTH
        if (x == 0) break;
        return divide(checked(ex(x) + ex(-x)), ex(x) - ex(-x));
    case 16: // SEC
        if (std::fabs(x) == halfPi) break;
        return divide(1, std::cos(x));
    case 17: // CSC
        if (x == 0) break;
        return divide(1, std::sin(x));
    case 18: // COT
        if (std::fabs(x) == halfPi || x == 0) break;
        return divide(1, std::tan(x));
    case 19: // SIN
        return std::sin(x);
    case 20: // COS
        return std::cos(x);
    case 21: // TAN
        if (std::fabs(x) == halfPi) break;
        return std::tan(x);
    case 22: // ATN
        return std::atan(x);
    case 23: // LOG
        if (x <= 0) break;
        return std::log(x);
    case 24: // EXP
        return ex(x);
    case 25: // SQR
        if (x < 0) break;
        return std::sqrt(x);
    case 26: // CLG
        if (x <= 0) break;
        return std::log(x) / tables().ln10;
    case 27: // ABS
        return std::fabs(x);
    case 28: // NOT
        return ~toInt32(x);
    default:
        break;
    }
    rejected = true;
    return 0;
}

class Evaluation {
public:
    explicit Evaluation(const DateTime& today) : m_today(today) {}

    Outcome run(std::string text, int depth);

private:
    void replaceConstants(std::string& w);
    const std::string& todayText();
    Step groups(std::string& w, int depth);
    Step functions(std::string& w);
    Step factorials(std::string& w);
    static void foldSigns(std::string& w);
    static Step powers(std::string& w);
    static Step products(std::string& w);
    static Step sums(std::string& w);
    static Step comparisons(std::string& w);
    static void logical(std::string& w);

    const DateTime& m_today;
    std::optional<std::string> m_todayText;
};

Outcome Evaluation::run(std::string text, int depth) {
    if (depth > kMaxDepth) faultStack();
    std::string w = Zivi::Compact(Z_Alles::ReplaceAll(text, ",", "."));
    replaceConstants(w);
    w = cp1252::upper(w);
    if (Zivi::InCount(w, "(") != Zivi::InCount(w, ")")) return std::nullopt;
    if (Zivi::ASCII(w) == 37) return std::nullopt;

    Step step = groups(w, depth);
    if (step.kind == Step::Reject) return std::nullopt;
    if (isPlainNumber(w)) return readNumber(w);

    step = functions(w);
    if (step.kind == Step::Reject) return std::nullopt;
    step = factorials(w);
    if (step.kind == Step::Reject) return std::nullopt;
    foldSigns(w);
    for (Step (*stage)(std::string&) : {&Evaluation::powers, &Evaluation::products,
                                         &Evaluation::sums, &Evaluation::comparisons}) {
        step = stage(w);
        if (step.kind == Step::Reject) return std::nullopt;
        if (step.kind == Step::Return) return step.value;
    }
    logical(w);
    return readNumber(w);
}

const std::string& Evaluation::todayText() {
    if (!m_todayText) {
        char date[16];
        std::snprintf(date, sizeof date, "%02d-%02d-%04d", m_today.month % 100,
                      m_today.day % 100, m_today.year % 10000);
        std::optional<std::int32_t> day = Zivi::Date2Num(date);
        if (!day) faultInvalid();
        m_todayText = " " + std::to_string(*day);
    }
    return *m_todayText;
}

// Each name is replaced from left to right until an occurrence stands inside a quoted string
// (an odd number of quotes up to it); the replacements hold no name and no quote, so one pass
// gives what searching again from the start would.
void Evaluation::replaceConstants(std::string& w) {
    const Tables& t = tables();
    for (std::size_t row = 0; row < t.constantNames.size(); ++row) {
        std::string_view name = t.constantNames[row];
        std::size_t hit = w.find(name);
        if (hit == std::string::npos) continue;
        std::string out;
        std::size_t from = 0;
        std::size_t quotes = 0;
        while (hit != std::string::npos) {
            checkedPosition(out.size() + (hit - from) + 1);
            quotes += static_cast<std::size_t>(std::count(w.begin() + static_cast<long>(from),
                                                          w.begin() + static_cast<long>(hit),
                                                          '"'));
            if (quotes % 2 != 0) break;
            out.append(w, from, hit - from);
            out += row == 0 ? "3.14159265358979323846"
                   : row == 1 ? "2.71828182845904523536"
                              : todayText();
            from = hit + name.size();
            hit = w.find(name, from);
        }
        out.append(w, from, std::string::npos);
        w = std::move(out);
    }
}

Step Evaluation::groups(std::string& w, int depth) {
    for (std::size_t p = findFrom(w, "("); p != 0; p = findFrom(w, "(", p + 1)) {
        std::size_t m = checkedPosition(static_cast<std::size_t>(
            Zivi::PMatch(std::string_view(w).substr(p - 1))));
        // Equal counts can still leave this "(" unclosed (")...("): no group to evaluate.
        if (m < 2) return Step::reject();
        std::string inner = w.substr(p, m - 2);
        double value;
        if (isPlainNumber(inner)) {
            value = readNumber(inner);
        } else {
            Outcome result = run(std::move(inner), depth + 1);
            if (!result) return Step::reject();
            value = *result;
        }
        w.replace(p - 1, m, writeNumber(value));
    }
    return Step::next();
}

Step Evaluation::functions(std::string& w) {
    const Tables& t = tables();
    for (std::size_t row = 0; row < t.functionNames.size(); ++row) {
        std::string_view name = t.functionNames[row];
        for (std::size_t p = findFrom(w, name); p != 0; p = findFrom(w, name)) {
            RightOperand right = scanRight(w, p + name.size() - 1);
            bool rejected = false;
            double result = applyFunction(row, right.value, rejected);
            if (rejected) return Step::reject();
            splice(w, p, result, right.restStart);
        }
    }
    return Step::next();
}

Step Evaluation::factorials(std::string& w) {
    for (std::size_t p = findFrom(w, "!"); p != 0; p = findFrom(w, "!")) {
        std::size_t start = p;
        std::size_t lowest = p > 5 ? p - 5 : 1;
        for (std::size_t k = p - 1; k >= lowest && k >= 1 && isDigit(charAt(w, k)); --k) {
            start = k;
        }
        if (p > 5 && start == p - 5) return Step::reject(); // five digits or more
        double n = start < p ? readNumber(std::string_view(w).substr(start - 1)) : 0;
        if (n > 170 || n < 0) return Step::reject();
        splice(w, start, Zivi::Factorial(static_cast<std::int32_t>(n)), p);
    }
    return Step::next();
}

// "++" -> "+ ", then "-+" -> "- ", then "--" -> "+ ", always the first one, until none is left.
// Only "--" -> "+ " can create a new pair, and only one that starts just before it, so each
// rule resumes where it stopped and the whole runs in one pass.
void Evaluation::foldSigns(std::string& w) {
    bool replaced = false;
    auto firstPair = [&w](std::string_view pair, std::size_t from) {
        std::size_t at = w.find(pair, from);
        if (at != std::string::npos) checkedPosition(at + 1);
        return at;
    };
    for (std::size_t at = firstPair("++", 0); at != std::string::npos;
         at = firstPair("++", at + 1)) {
        w[at + 1] = ' ';
        replaced = true;
    }
    for (std::size_t at = firstPair("-+", 0); at != std::string::npos;
         at = firstPair("-+", at + 1)) {
        w[at + 1] = ' ';
        replaced = true;
    }
    for (std::size_t at = firstPair("--", 0); at != std::string::npos;
         at = firstPair("--", at + 1)) {
        w[at] = '+';
        w[at + 1] = ' ';
        replaced = true;
        if (at > 0 && (w[at - 1] == '+' || w[at - 1] == '-')) w[at] = ' '; // "++" or "-+"
    }
    if (replaced) w = Zivi::Compact(w);
}

Step Evaluation::powers(std::string& w) {
    for (std::size_t p = findFrom(w, "^"); p != 0; p = findFrom(w, "^")) {
        if (p == 1) return Step::reject();
        LeftOperand left = scanLeft(w, p);
        RightOperand right = scanRight(w, p);
        double a = left.value, x = right.value;
        if (a == 0 && x < 0) faultDivision();
        double result = checked(std::pow(a, x));
        if (splice(w, left.start, result, right.restStart)) return Step::done(readNumber(w));
    }
    return Step::next();
}

Step Evaluation::products(std::string& w) {
    for (;;) {
        std::size_t n = checkedPosition(w.size());
        auto orLength = [n](std::size_t p) { return p == 0 ? n : p; };
        std::size_t times = orLength(findFrom(w, "*"));
        std::size_t slash = orLength(findFrom(w, "/"));
        std::size_t backslash = orLength(findFrom(w, "\\"));
        std::size_t mod = orLength(findFrom(w, "MOD"));
        auto p16 = [](std::size_t v) { return static_cast<std::int16_t>(v); };
        auto p = static_cast<std::size_t>(
            Zivi::MinInt(Zivi::MinInt(p16(times), p16(slash)),
                         Zivi::MinInt(p16(backslash), p16(mod))));
        if (p == n) return Step::next();
        if (p == 1) return Step::reject();
        std::size_t last = p == mod ? p + 2 : p; // "MOD" reads its right operand after the D
        LeftOperand left = scanLeft(w, p);
        RightOperand right = scanRight(w, last);
        double a = left.value, x = right.value;
        double result;
        if (p == times) {
            result = checked(a * x);
        } else if (p == slash) {
            if (x == 0) return Step::reject();
            result = checked(a / x);
        } else {
            if (x == 0) return Step::reject();
            std::int32_t ia = toInt32(a), ix = toInt32(x);
            if (ix == 0) faultDivision();
            if (ia == std::numeric_limits<std::int32_t>::min() && ix == -1) faultOverflow();
            result = p == backslash ? ia / ix : ia % ix;
        }
        if (splice(w, left.start, result, right.restStart)) return Step::done(readNumber(w));
    }
}

Step Evaluation::sums(std::string& w) {
    for (;;) {
        std::size_t n = checkedPosition(w.size());
        std::size_t plus = findFrom(w, "+", 2);
        while (plus != 0 && (charAt(w, plus - 1) == 'D' || charAt(w, plus - 1) == 'E')) {
            plus = findFrom(w, "+", plus + 1);
        }
        if (plus == 0) plus = n;

        // Counts the searches for a minus operator; each search starts behind the last one,
        // so the guard is only a safety net.
        std::size_t searches = 0;
        std::size_t minus = n;
        std::size_t from = 1;
        for (;;) {
            if (++searches >= n + 1) return Step::next();
            std::size_t q = findFrom(w, "-", from);
            if (q == 0) break;
            if (q == 1) {
                double whole = readNumber(w);
                if (writeNumber(whole).size() == w.size()) return Step::done(whole);
                from = 2;
                continue;
            }
            if (!isDigit(charAt(w, q - 1))) {
                from = q + 1;
                continue;
            }
            minus = q;
            break;
        }

        std::size_t p = std::min(plus, minus);
        if (p == n) return Step::next();
        LeftOperand left = scanLeft(w, p);
        RightOperand right = scanRight(w, p);
        double result = checked(p == plus ? left.value + right.value
                                          : left.value - right.value);
        if (splice(w, left.start, result, right.restStart)) return Step::done(readNumber(w));
    }
}

Step Evaluation::comparisons(std::string& w) {
    for (;;) {
        std::size_t n = checkedPosition(w.size());
        auto orLength = [n](std::size_t p) { return p == 0 ? n : p; };
        std::size_t equal = orLength(findFrom(w, "="));
        std::size_t greater = orLength(findFrom(w, ">"));
        std::size_t less = orLength(findFrom(w, "<"));
        std::size_t p = std::min({equal, greater, less});
        if (p == n) return Step::next();
        if (p == 1) return Step::reject();

        int order; // <0, 0, >0 as left compares to right
        std::size_t start;
        std::size_t restStart;
        if (charAt(w, p - 1) == '"') {
            std::size_t open = p >= 3 ? static_cast<std::size_t>(Zivi::QInstrB(
                                            static_cast<std::int32_t>(p - 2), w, "\""))
                                      : 0;
            if (open == 0) faultInvalid(); // no opening quote for the left string
            checkedPosition(open);
            std::size_t close = findFrom(w, "\"", p + 2);
            if (close == 0) faultInvalid(); // the right string is never closed
            std::string_view view(w);
            std::string_view leftText = view.substr(open, p - 1 - (open + 1));
            std::string_view rightText = view.substr(p + 1, close - (p + 2));
            order = leftText.compare(rightText); // byte order: unsigned character codes
            start = open;
            restStart = close; // behind the closing quote
        } else {
            LeftOperand left = scanLeft(w, p);
            RightOperand right = scanRight(w, p);
            order = left.value < right.value ? -1 : (left.value > right.value ? 1 : 0);
            start = left.start;
            restStart = right.restStart;
        }
        bool holds = p == equal ? order == 0 : (p == greater ? order > 0 : order < 0);
        if (splice(w, start, holds ? -1.0 : 0.0, restStart)) {
            return Step::done(readNumber(w));
        }
    }
}

void Evaluation::logical(std::string& w) {
    for (std::string_view name : tables().logicalNames) {
        for (std::size_t p = findFrom(w, name); p != 0; p = findFrom(w, name)) {
            LeftOperand left = scanLeft(w, p);
            RightOperand right = scanRight(w, p + name.size() - 1);
            std::int32_t a = toInt32(left.value), x = toInt32(right.value);
            splice(w, left.start, name == "AND" ? (a & x) : (a | x), right.restStart);
        }
    }
}

} // namespace

double readNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::string digits; // significant digits, leading zeros dropped
    long long scale = 0; // value = digits * 10^scale
    bool point = false;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (isDigit(c)) {
            anyDigit = true;
            if (point) --scale;
            if (c != '0' || !digits.empty()) digits.push_back(c);
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit || digits.empty()) return negative ? -0.0 : 0.0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'D')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) expNegative = text[j++] == '-';
        long long exponent = 0;
        bool expDigit = false;
        for (; j < text.size() && isDigit(text[j]); ++j) {
            expDigit = true;
            exponent = std::min(exponent * 10 + (text[j] - '0'), 1000000000LL);
        }
        if (expDigit) scale += expNegative ? -exponent : exponent;
    }
    // Magnitude about 10^(digits + scale - 1): decide the far ends before converting.
    long long magnitude = static_cast<long long>(digits.size()) + scale - 1;
    if (magnitude > 400) faultOverflow();
    if (magnitude < -400) return negative ? -0.0 : 0.0;
    digits += 'e';
    digits += std::to_string(scale);
    double value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        if (magnitude > 0) faultOverflow();
        value = 0;
    } else if (ec != std::errc() || std::isinf(value)) {
        faultOverflow();
    }
    return negative ? -value : value;
}

std::string writeNumber(double value) {
    if (std::isnan(value)) faultInvalid();
    if (std::isinf(value)) faultOverflow();
    if (value == 0) return "0";
    // 15 digits would round the largest doubles up to 1.79769313486232E+308, which no double
    // can hold; write the last digit rounded down so that every text reads back.
    constexpr double kLargestReadable = 1.79769313486231E+308;
    if (std::fabs(value) > kLargestReadable) return value < 0 ? "-1.79769313486231E+308"
                                                              : "1.79769313486231E+308";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                   std::chars_format::general, 15);
    (void)ec;
    std::string out(buffer, end);
    for (char& c : out) {
        if (c == 'e') c = 'E';
    }
    if (out.compare(0, 2, "0.") == 0) {
        out.erase(0, 1);
    } else if (out.compare(0, 3, "-0.") == 0) {
        out.erase(1, 1);
    }
    return out;
}

double Evaluate(std::string& text, const DateTime& today) {
    if (text.size() > kMaxTextLength) faultOverflow();
    Evaluation evaluation(today);
    Outcome result = evaluation.run(text, 0);
    if (!result) {
        text.insert(0, "%");
        return 0;
    }
    // "-0" and products like 5*-0 read as negative zero; the caller shows a plain 0.
    return *result == 0 ? 0.0 : *result;
}

} // namespace zettlix::Z_Evaluate2
