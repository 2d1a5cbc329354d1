// The calculator's help list.
#include "calculator/HelpList.h"

#include "calculator/Literals.h"
#include "support/Cp1252.h"

namespace zettlix {

using namespace zettlix::literals;

// Returns the 50 fixed lines followed by two lines built here, so the list has 52; the date line
// reflects the `today` passed in, and the list is not rebuilt when the day changes.
std::vector<std::string> helpListLines(const DateTime& today, const RegionalFormat& regional) {
    // Each line starts with the text that helpKeyword cuts off at the first blank and inserts:
    // "SQR     Quadratwurzel" inserts "SQR", "_PW (Plancksche K. [J·s]" inserts "_PW" and "{Heute}
    // Heute" inserts "{Heute}".
    std::vector<std::string> lines = {
        "_LJ Licht [m/a]"_cp,
        "_AE Sonne-Erde [m]"_cp,
        "_AVO Avogadro-Konstante"_cp,
        "_PW (Plancksche K. [J·s]"_cp,
        "PI 3,14..."_cp,
        "e  2,718..."_cp,
        "E 10'er Potenz = *10^"_cp,
        "* Multiplikation"_cp,
        "+ Addition"_cp,
        "- Subtraktion oder unäres Minus"_cp,
        "/ Division"_cp,
        "\\ Ganzzahldivision"_cp,
        "! Fakultät"_cp,
        "^ Potenzierung"_cp,
        "> Größer als"_cp,
        "= Gleich"_cp,
        "< Kleiner als"_cp,
        "$ Hexzahl"_cp,
        "% Binärzahl"_cp,
        "AND logisches UND"_cp,
        "NOT logisches NICHT"_cp,
        "OR  logisches ODER"_cp,
        "ABS Absoluter Wert"_cp,
        "ARCCOS "_cp,
        "ARCCOSH "_cp,
        "ARCCOT "_cp,
        "ARCCOTH "_cp,
        "ARCCSC "_cp,
        "ARCCSCH "_cp,
        "ARCTANH "_cp,
        "ARCSEC "_cp,
        "ARCSECH "_cp,
        "ARCSIN "_cp,
        "ARCSINH "_cp,
        "ATN "_cp,
        "COS "_cp,
        "COT "_cp,
        "COTH "_cp,
        "CSC "_cp,
        "CSCH "_cp,
        "EXP "_cp,
        "LOG "_cp,
        "SINH "_cp,
        "SECH "_cp,
        "SEC "_cp,
        "SIN "_cp,
        "SQR     Quadratwurzel"_cp,
        "TAN "_cp,
        "TANH "_cp,
        "{Heute}       Heute"_cp,
    };
    // Choosing this line inserts today's date in braces, a date literal in the regional short
    // form.
    lines.push_back("{" + formatRegionalDate(today, regional) + "}  Anz.Tage");
    // The keyword here is a whole expression, "{Heute}-{31.12.1970}", because its first blank only
    // comes after it; the second date is fixed text, not regionally formatted.
    lines.push_back("{Heute}-{31.12.1970} Tages-Differenz"_cp);
    return lines;
}

// A line without a blank is returned whole, since find gives npos and substr(0, npos) takes
// everything; an empty line gives an empty keyword.
std::string helpKeyword(std::string_view line) {
    return std::string(line.substr(0, line.find(' ')));
}

} // namespace zettlix
