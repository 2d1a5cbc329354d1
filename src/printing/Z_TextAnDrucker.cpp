// Line breaking for the printer: whole words within the bounds, a new page when the next line
// would pass the bottom bound.
#include "printing/Z_TextAnDrucker.h"

#include "runtime/ErrorReport.h"

namespace zettlix::Z_TextAnDrucker {

namespace {

constexpr std::string_view kSample = "ABCxyz"; // the height of one line

bool isBreak(char c) {
    return c == '\r' || c == ' ' || c == '-';
}

} // namespace

std::string TextAnDrucker(const Context& ctx, PrinterSurface& printer, std::string& text,
                          double left, double top, double right, double bottom) {
    constexpr std::string_view context = "Fehler bei der Textformatierung.";
    const std::string source = std::move(text);
    text.clear();

    const auto bounds = Z_Alles::runWithReport(ctx, context, {
        [&] {
            if (left >= 0) printer.setCurrentX(left);
            if (top >= 0) printer.setCurrentY(top);
        },
        [&] {
            // The bounds are counted from the printable area's edges: ScaleLeft moves the
            // origin, so ScaleWidth alone would put the right bound past the paper's edge.
            if (right < 0 || right <= left) {
                right = printer.scaleLeft() + printer.scaleWidth() - 1;
            }
            if (bottom < 0 || bottom <= top) {
                bottom = printer.scaleTop() + printer.scaleHeight() - 1.5;
            }
        },
    });
    if (bounds == Z_Alles::RunResult::Aborted) return {};

    std::size_t pos = 0;
    // Wrapping a word onto a new line only helps when the line holds something already. So a
    // word too wide for the line gets a line of its own without an empty one before it, and
    // every page prints at least its first word even when not one line fits below its header.
    bool lineHasText = false;
    while (pos < source.size()) {
        std::string word;
        while (pos < source.size()) {
            const char c = source[pos++];
            if (c == '\n') continue;
            word.push_back(c);
            if (isBreak(c)) break;
        }
        const bool lineEnd = !word.empty() && word.back() == '\r';
        const std::string_view shown =
            std::string_view(word).substr(0, word.size() - (lineEnd ? 1 : 0));

        bool pageFull = false;
        bool fullAfterLineEnd = false;
        const auto printed = Z_Alles::runWithReport(ctx, context, {
            [&] {
                if (!lineHasText || printer.currentX() + printer.textWidth(shown) < right) return;
                printer.print({}, true);
                lineHasText = false;
                if (left >= 0) printer.setCurrentX(left);
                pageFull = printer.currentY() + printer.textHeight(kSample) > bottom;
            },
            [&] {
                if (pageFull) return;
                printer.print(shown, lineEnd);
                lineHasText = !lineEnd;
            },
            [&] {
                if (pageFull) return;
                if (printer.currentX() < left) printer.setCurrentX(left);
                // The same test after a line end, so that lines ended by CR never run off
                // the page either.
                fullAfterLineEnd =
                    lineEnd && printer.currentY() + printer.textHeight(kSample) > bottom;
            },
        });
        if (printed == Z_Alles::RunResult::Aborted) return {};
        if (pageFull) return word + source.substr(pos);
        if (fullAfterLineEnd) {
            // The LF of the line end would be dropped anyway; alone it makes no page.
            const auto next = source.find_first_not_of('\n', pos);
            return next == std::string::npos ? std::string() : source.substr(next);
        }
    }
    return {};
}

} // namespace zettlix::Z_TextAnDrucker
