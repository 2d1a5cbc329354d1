// Z_TextAnDrucker: word-by-word line breaking of a text into a rectangle of the current page.
#pragma once

#include <string>

#include "printing/PrinterSurface.h"
#include "runtime/Context.h"

namespace zettlix::Z_TextAnDrucker {

// Prints the text from its front into the rectangle, breaking lines after CR, blank and "-"
// (LF is dropped); empties the text and returns what did not fit on the page. A bound below 0
// is not given: Left and Top keep the current position, Right is 1 cm inside the printable
// area's right edge, Bottom 1.5 cm above its bottom edge. Failures are reported with
// "Fehler bei der Textformatierung."; Abort ends the printing (nothing is returned).
std::string TextAnDrucker(const Context& ctx, PrinterSurface& printer, std::string& text,
                          double left = -1, double top = -1, double right = -1,
                          double bottom = -1);

} // namespace zettlix::Z_TextAnDrucker
