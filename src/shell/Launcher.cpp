// The launcher's decisions: which command lines it answers itself, its texts, where the
// window program lies, and the regional formats from the C library.
#include "shell/Launcher.h"

#include "calculator/CalcCommand.h"
#include "runtime/BuildVersion.h"
#include "support/Cp1252.h"

namespace zettlix::launcher {
namespace fs = std::filesystem;

std::string usageText() {
    return "Aufruf: zettlix [Datei=NAME] [readonly]\n"
           "        zettlix --calc \"AUSDRUCK\"\n"
           "        zettlix --help | --version\n"
           "\n"
           "  Datei=NAME         öffnet den Notizblock NAME\n"
           "  readonly           startet schreibgeschützt: Notizen werden nicht gespeichert\n"
           "  --calc \"AUSDRUCK\"  rechnet den Ausdruck wie der Taschenrechner, gibt das\n"
           "                     Ergebnis aus und endet (Rückgabewert 0, bei einem\n"
           "                     ungültigen Ausdruck 1); öffnet kein Fenster\n"
           "  --help             zeigt diese Hilfe\n"
           "  --version          zeigt die Version\n"
           "\n"
           "Notizblöcke liegen in $ZETTLIX_HOME (sonst ~/.local/share/zettlix),\n"
           "Einstellungen in $ZETTLIX_CONFIG (sonst ~/.config/zettlix).\n";
}

std::string versionText() {
    return "Zettlix " + std::to_string(ZETTLIX_VERSION_MAJOR) + "." +
           std::to_string(ZETTLIX_VERSION_MINOR) + "." + std::to_string(ZETTLIX_VERSION_PATCH);
}

// Only the first argument chooses. For "--calc", the arguments after it go to the calculator, and
// any other first argument leaves the command line to the window program.
std::optional<int> answerCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err, const DateTime& today,
                                     const RegionalFormat& regional) {
    if (args.empty()) return std::nullopt;
    const std::string_view first = args.front();
    if (first == kCalcOption) {
        return runCalcCommand({args.begin() + 1, args.end()}, out, err, today, regional);
    }
    if (first == "--help") {
        out << usageText();
        return 0;
    }
    if (first == "--version") {
        out << versionText() << '\n';
        return 0;
    }
    return std::nullopt;
}

// With a launcher at /usr/bin/zettlix and "../libexec/zettlix", the first candidate is normalized
// to /usr/libexec/zettlix/zettlix-gui and the second is /usr/bin/zettlix-gui.
std::vector<fs::path> guiCandidates(const fs::path& launcher, const fs::path& installedRelative) {
    const fs::path dir = launcher.parent_path();
    return {(dir / installedRelative / kGuiProgramName).lexically_normal(),
            dir / kGuiProgramName};
}

std::string notFoundMessage(const std::vector<fs::path>& tried) {
    std::string text = "Zettlix kann nicht starten: Das Programm " + std::string(kGuiProgramName) +
                       " fehlt. Gesucht wurde in:\n";
    // Only the folders are listed, since every candidate has the same file name.
    for (const fs::path& path : tried) text += "  " + path.parent_path().string() + "\n";
    return text;
}

std::string cannotRunMessage(const fs::path& found) {
    return "Zettlix kann nicht starten: »" + found.string() + "« lässt sich nicht ausführen.\n";
}

bool isPosixLocaleName(std::string_view name) {
    // The name is cut before its first '.' or '@': "C.UTF-8" gives "C" and counts, while
    // "de_DE.UTF-8" gives "de_DE" and does not.
    const std::string_view base = name.substr(0, name.find_first_of(".@"));
    return base.empty() || base == "C" || base == "POSIX";
}

std::string qtDatePattern(std::string_view format) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A '%' as the last character has no conversion after it and is copied like any other
        // character.
        if (format[i] != '%' || i + 1 == format.size()) {
            // Letters outside quotes would be pattern letters of their own.
            const char c = format[i];
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            out += letter ? "'" + std::string(1, c) + "'" : std::string(1, c);
            continue;
        }
        // Walked through: "%d.%m.%Y" gives "dd.MM.yyyy", and "%-d.%-m.%Y" gives "d.M.yyyy".
        char conversion = format[++i];
        // The GNU flags: "-" drops the leading zero; the others change nothing here.
        bool unpadded = false;
        // The loop stops at a flag that ends the format; that flag then stays as the conversion
        // and falls to the default case, adding nothing.
        while ((conversion == '-' || conversion == '_' || conversion == '0' ||
                conversion == 'E' || conversion == 'O') &&
               i + 1 < format.size()) {
            unpadded = unpadded || conversion == '-';
            conversion = format[++i];
        }
        switch (conversion) {
        case 'd': out += unpadded ? "d" : "dd"; break;
        // %e is the day padded with a blank, which has no Qt letter; it becomes the unpadded day.
        case 'e': out += "d"; break;
        case 'm': out += unpadded ? "M" : "MM"; break;
        case 'y': out += "yy"; break;
        case 'Y': out += "yyyy"; break;
        case 'D': out += "MM/dd/yy"; break;
        case 'F': out += "yyyy-MM-dd"; break;
        // "%%" yields a bare '%', which is not a Qt pattern letter and needs no quotes.
        case '%': out += "%"; break;
        default: break; // names of months and days: no short date has them
        }
    }
    return out;
}

RegionalFormat regionalFormatFrom(const LocaleFacts& facts) {
    if (facts.posix) return RegionalFormat::german();
    RegionalFormat format;
    // The same choices as for the window program: one Windows-1252 character each, a blank
    // for a grouping character that has none.
    const std::string decimal = cp1252::fromUtf8(facts.decimal);
    const std::string group = cp1252::fromUtf8(facts.group);
    // A decimal character that does not become exactly one Windows-1252 byte leaves the default of
    // RegionalFormat in place.
    if (decimal.size() == 1) format.decimalSeparator = decimal[0];
    // An empty THOUSEP, or one that converts to '?' or to more than one byte, gives a blank.
    format.groupSeparator = group.size() == 1 && group[0] != '?' ? group[0] : ' ';
    // A grouping character equal to the decimal one would make numbers ambiguous, so it becomes a
    // blank.
    if (format.groupSeparator == format.decimalSeparator) format.groupSeparator = ' ';

    std::string date = qtDatePattern(facts.dateFormat);
    const bool hasDay = date.find('d') != std::string::npos;
    const bool hasMonth = date.find('M') != std::string::npos;
    const bool hasYear = date.find('y') != std::string::npos;
    // Each of day, month and year must appear; a date format missing any of them is not used.
    if (!hasDay || !hasMonth || !hasYear) return format; // keeps "dd.MM.yyyy"
    // A two-digit year is widened, as the window program widens it.
    if (date.find("yyyy") == std::string::npos) {
        const auto at = date.find("yy");
        if (at != std::string::npos) date.replace(at, 2, "yyyy");
    }
    format.shortDatePattern = date;
    return format;
}

} // namespace zettlix::launcher
