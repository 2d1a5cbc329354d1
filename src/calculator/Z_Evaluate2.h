// The expression evaluator: a text rewriter that reduces the expression stage by stage.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/DateTime.h"

namespace zettlix::Z_Evaluate2 {

// An arithmetic fault that ends the whole evaluation (division by zero, overflow, a value out
// of a function's domain, a position beyond 32767, nesting too deep). The calculator window
// catches it and shows nothing. what() is the German run-time error text (Windows-1252).
class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Evaluates the expression. On the error exit the result is 0 and "%" is put in front of the
// caller's text; otherwise the text is left unchanged. `today` feeds the constant "@TODAY".
double Evaluate(std::string& text, const DateTime& today);

// The evaluator's number reader: skips leading blanks, then reads the longest prefix of the
// form [+-]digits[.digits][(E|D)[+-]digits]; anything else reads as 0. A magnitude beyond the
// double range is a Fault; one too small for it reads as 0.
double readNumber(std::string_view text);

// The evaluator's number writer: at most 15 significant digits, no 0 before the point (".5"),
// exponent form "E+306" outside 1E-5 .. 1E15. A value that is not finite is a Fault.
std::string writeNumber(double value);

} // namespace zettlix::Z_Evaluate2
