// The command-line calculator.
#include "calculator/CalcCommand.h"

#include "calculator/Calculation.h"
#include "calculator/DisplayPattern.h"
#include "support/Cp1252.h"

namespace zettlix {

using namespace zettlix::literals;

int runCalcCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const DateTime& today, const RegionalFormat& regional) {
    if (args.empty()) {
        err << cp1252::toUtf8("Kein Ausdruck angegeben. Aufruf: zettlix --calc \"AUSDRUCK\""_cp)
            << '\n';
        return 2;
    }
    std::string expression;
    for (const std::string& arg : args) {
        // A blank goes only between arguments: "1", "+", "2" become "1 + 2".
        if (!expression.empty()) expression += ' ';
        // Arguments are converted from UTF-8 to Windows-1252 before calculating, and the output is
        // converted back.
        expression += cp1252::fromUtf8(arg);
    }

    const Calculation result = calculateEntry(expression, today, regional);
    // A fault leaves no value at all, so this check must come before the `rejected` check.
    if (!result.value) {
        err << cp1252::toUtf8("Bei der Berechnung ist ein Fehler aufgetreten."_cp) << '\n';
        return 1;
    }
    // A rejected expression still carries the value 0, so without this check "0" would be printed
    // as if the calculation had succeeded.
    if (result.rejected) {
        err << cp1252::toUtf8("Der Ausdruck kann nicht berechnet werden."_cp) << '\n';
        return 1;
    }
    out << cp1252::toUtf8(formatPlain(result.value, regional)) << '\n';
    return 0;
}

} // namespace zettlix
