// Fuzz target for the expression evaluator: whatever the text, Evaluate returns a finite value
// and leaves the text alone, takes the error exit with "%" in front, or throws its Fault.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calculator/Z_Evaluate2.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zettlix;
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string text = input;
    try {
        double result = Z_Evaluate2::Evaluate(text, DateTime{2026, 12, 13, 10, 30, 15});
        bool rejected = text.size() == input.size() + 1 && text[0] == '%' &&
                        text.compare(1, std::string::npos, input) == 0;
        if (!std::isfinite(result)) std::abort();
        if (!rejected && text != input) std::abort();
        if (rejected && result != 0) std::abort();
    } catch (const Z_Evaluate2::Fault&) {
        if (text != input) std::abort();
    }
    return 0;
}
