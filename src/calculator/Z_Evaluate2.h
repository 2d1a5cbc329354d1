// The expression evaluator: a text rewriter that reduces the expression stage by stage.
#pragma once

#include <stdexcept>
#include <string>

#include "runtime/DateTime.h"

namespace zettlix::Z_Evaluate2 {

// An arithmetic fault that ends the whole evaluation (division by zero, overflow, a value out
// of a function's domain, a position beyond 32767, nesting too deep). The calculator window
// catches it and shows nothing.
class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Evaluates the expression. On the error exit the result is 0 and "%" is put in front of the
// caller's text; otherwise the text is left unchanged. `today` feeds the constant "@TODAY".
double Evaluate(std::string& text, const DateTime& today);

} // namespace zettlix::Z_Evaluate2
