// Small shared helpers of Z_Alles: paths, backups, replacing, number and duration texts, names,
// font descriptions, yes/no values and the version.
#include "runtime/Utilities.h"

#include "runtime/FileSystem.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <system_error>

#include "support/Cp1252.h"

namespace zettlix::Z_Alles {

using namespace zettlix::literals;

namespace {

// Both separator styles count, so paths written with "/" and with "\" split the same way.
bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

// Only the space character is trimmed; tabs and other blanks stay part of the text.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Ties go to the even neighbour, as the conversion of a number to a whole number does.
double roundHalfEven(double v) {
    double floor = std::floor(v);
    double diff = v - floor;
    if (diff > 0.5) return floor + 1;
    if (diff < 0.5) return floor;
    // An exact half goes to whichever of floor and floor + 1 is even: 2.5 gives 2, 1.5 gives 2,
    // and -0.5 (floor -1, odd) gives 0.
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

std::string twoDigits(int v) {
    char buf[16];
    // Pads to at least two digits: 7 gives "07", while 123 stays "123".
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

} // namespace

std::string SplitPath(std::string_view path, int part) {
    std::string_view p = trimBlanks(path);
    std::size_t cut = std::string_view::npos;
    // Scans from the end, so the cut is at the last separator and the directory part keeps that
    // separator.
    for (std::size_t i = p.size(); i-- > 0;) {
        if (isSeparator(p[i])) {
            cut = i;
            break;
        }
    }
    constexpr auto npos = std::string_view::npos;
    std::string_view dir = cut == npos ? std::string_view{} : p.substr(0, cut + 1);
    std::string_view file = cut == npos ? p : p.substr(cut + 1);
    // The extension starts at the first dot of the file name, so "a.tar.gz" gives base "a" and
    // extension "tar.gz".
    std::size_t dot = file.find('.');
    std::string_view base = dot == npos ? file : file.substr(0, dot);
    std::string_view ext = dot == npos ? std::string_view{} : file.substr(dot + 1);

    // For "C:\Daten\brief.txt": -1 gives "C:\Daten", 0 "C:\Daten\", 1 "brief", 2 "txt", 3
    // "brief.txt"; without any separator both directory parts are empty.
    switch (part) {
    // A non-empty directory part always ends in the separator found above, so dropping its last
    // character removes exactly that separator.
    case -1: return std::string(dir.empty() ? dir : dir.substr(0, dir.size() - 1));
    case 0: return std::string(dir);
    case 1: return std::string(base);
    case 2: return std::string(ext);
    case 3: return std::string(file);
    default: return {};
    }
}

std::filesystem::path backupPathFor(const std::filesystem::path& path) {
    std::string name = path.filename().string();
    // Cut at the first dot: "brief.v2.txt" gives "brief.BAK"; a name without a dot is kept whole.
    std::string base = name.substr(0, name.find('.'));
    return path.parent_path() / (base + ".BAK");
}

void MakeBackup(const Context& ctx, const std::filesystem::path& path, int mode) {
    namespace fs = std::filesystem;
    HourglassGuard hourglass(ctx.pointer);
    fs::path backup = backupPathFor(path);
    std::error_code ec;
    // "X.BAK" is its own backup name: deleting the backup would delete the file itself.
    if (backup == path || fs::equivalent(backup, path, ec)) return;

    // The old backup goes in every mode, so mode 0 only deletes; a symbolic link under the backup
    // name is removed itself rather than followed.
    if (fs::is_regular_file(backup, ec) || fs::is_symlink(backup, ec)) fs::remove(backup, ec);
    // Only mode 1 copies, and only from an existing regular file; otherwise the call ends with no
    // backup at all.
    if (mode != 1 || !fs::is_regular_file(path, ec)) return;
    // A link another user may have planted is not copied through (the save then refuses it).
    if (fs_util::linkRefusal(path, false)) return;

    // Copied under a temporary name first, so an interrupted copy never looks like a backup.
    fs::path partial = backup;
    partial += "~";
    fs::remove(partial, ec);
    // Without overwriting, the copy creates its file exclusively: a link planted under the
    // partial name after the remove makes the copy fail instead of writing through it.
    if (fs::copy_file(path, partial, fs::copy_options::none, ec) && !ec) {
        fs::rename(partial, backup, ec);
    }
    // A failed copy or rename leaves no partial file behind; after a successful rename the error
    // code is clear and nothing is removed.
    if (ec) fs::remove(partial, ec);
}

std::string ReplaceAll(std::string_view text, std::string_view find,
                       std::string_view replaceWith) {
    if (text.empty() || find.empty()) return std::string(text);
    // Matches are found in lower-cased copies but the pieces are cut from the original text, so
    // both must keep the same length for the positions to carry over.
    std::string lowerText = cp1252::lower(text);
    std::string lowerFind = cp1252::lower(find);
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    std::size_t count = 0;
    for (;;) {
        std::size_t hit = lowerText.find(lowerFind, from);
        if (hit == std::string::npos) break;
        // The counter caps the replacements at text length - 1: for text "aa" and find "a" the
        // first "a" is replaced, then the count reaches 2 and the second "a" is kept.
        if (++count >= text.size()) break;
        out.append(text.substr(from, hit - from));
        out.append(replaceWith);
        // Searching resumes after the match in the original text, so the inserted replaceWith is
        // never scanned.
        from = hit + find.size();
    }
    out.append(text.substr(from));
    return out;
}

std::string formatFixed(const RegionalFormat& regional, double value, int decimals) {
    // Infinite and NaN values print as zero.
    if (!std::isfinite(value)) value = 0;
    bool negative = std::signbit(value);
    double v = std::fabs(value);

    // The 15 significant digits the number stands for, then decimal rounding on them.
    char buf[64];
    // "%.14e" writes one digit, a point, 14 digits, 'e' and the signed exponent, e.g.
    // "2.50000000000000e+00", so buf[0] and buf[2..15] are the 15 digits and the exponent starts
    // at buf[17].
    std::snprintf(buf, sizeof buf, "%.14e", v);
    std::string digits;
    digits.push_back(buf[0]);
    digits.append(buf + 2, 14);
    int exponent = std::atoi(buf + 17);

    // kept is the number of digits before the rounding position. For 2.5 with 1 decimal: exponent
    // 0, kept 2, scaled "25". For 0.05 with 3 decimals: exponent -2, kept 2, scaled "50", later
    // padded to "0050", giving "0,050". Positions beyond the 15 digits are filled with '0'.
    long kept = static_cast<long>(exponent) + decimals + 1;
    std::string scaled;
    if (kept > 0) {
        for (long i = 0; i < kept; ++i) {
            scaled.push_back(i < 15 ? digits[static_cast<std::size_t>(i)] : '0');
        }
    }
    // The first dropped digit decides, and only when it is one of the 15. For 0.96 with 1 decimal:
    // kept 1, scaled "9", digit '6' rounds up, the 9 turns to 0 and the carry inserts '1', giving
    // "10", then "1,0". With kept 0 (0.6, no decimals) scaled is empty and rounding up makes it
    // "1".
    bool roundUp = kept >= 0 && kept < 15 && digits[static_cast<std::size_t>(kept)] >= '5';
    if (roundUp) {
        std::size_t i = scaled.size();
        while (i > 0 && scaled[i - 1] == '9') scaled[--i] = '0';
        if (i == 0) {
            scaled.insert(scaled.begin(), '1');
        } else {
            ++scaled[i - 1];
        }
    }
    auto width = static_cast<std::size_t>(decimals) + 1;
    // Leading zeros ensure at least one digit before the decimals.
    if (scaled.size() < width) scaled.insert(0, width - scaled.size(), '0');

    std::string out = scaled.substr(0, scaled.size() - static_cast<std::size_t>(decimals));
    if (decimals > 0) {
        out.push_back(regional.decimalSeparator);
        out.append(scaled.substr(scaled.size() - static_cast<std::size_t>(decimals)));
    }
    // The minus sign is written only when a digit is non-zero: -0.01 with 1 decimal gives "0,0",
    // not "-0,0".
    if (negative && scaled.find_first_not_of('0') != std::string::npos) out.insert(0, "-");
    return out;
}

std::string FormatMagnitude(const RegionalFormat& regional, double x) {
    static constexpr std::array<const char*, 7> kPrefixes = {"k", "M", "G", "T", "P", "E", ""};
    // The sign is dropped and infinite or NaN values count as 0.
    double a = std::isfinite(x) ? std::fabs(x) : 0;
    if (a >= 1000) {
        int chosen = 0;
        // chosen ends as the largest i with a >= 10^(3(i+1)): 2500000 passes i = 0 and 1, giving
        // "2,5 M"; 1500 gives "1,5 k". From 10^21 on the last entry applies, an empty prefix.
        for (int i = 0; i < 7; ++i) {
            if (a >= std::pow(10.0, 3 * (i + 1))) chosen = i;
        }
        return formatFixed(regional, a / std::pow(10.0, 3 * (chosen + 1)), 1) + " " +
               kPrefixes[static_cast<std::size_t>(chosen)];
    }
    // Below 1000 the decimals shrink as the value grows: 0.05 gives "0,050 ", 0.5 "0,50 ", 5 "5,0
    // ", 500 "500 ".
    if (a < 0.1) return formatFixed(regional, a, 3) + " ";
    if (a < 1) return formatFixed(regional, a, 2) + " ";
    if (a < 10) return formatFixed(regional, a, 1) + " ";
    return formatFixed(regional, a, 0) + " ";
}

std::string FormatDuration(const RegionalFormat& regional, double seconds) {
    // Rounded to whole seconds with the sign dropped; each later threshold replaces the text
    // before it.
    double s = std::isfinite(seconds) ? std::round(std::fabs(seconds)) : 0;
    std::string text = formatFixed(regional, s, 0) + (s == 1 ? " Sekunde" : " Sekunden");
    // 60 stays "60 Sekunden" and 61 becomes "1,0 Minuten". Days start at 129600 s (1.5 days), so
    // 100000 s stays "27,8 Stunden"; years start at 31557600 s (365.25 days).
    if (s >= 61) text = formatFixed(regional, s / 60, 1) + " Minuten";
    if (s >= 3600) text = formatFixed(regional, s / 3600, 1) + " Stunden";
    if (s >= 129600) text = formatFixed(regional, s / 86400, 1) + " Tage";
    if (s >= 31557600) text = formatFixed(regional, s / 31557600, 1) + " Jahre";
    return text;
}

std::string ProperCase(std::string_view text) {
    // Empty text and a single character are just upper-cased.
    if (text.size() <= 1) return cp1252::upper(text);
    static const std::string kSeparators = " .,;!?°-_()[]«»\\:@\""_cp;
    std::string out(text.size(), '\0');
    out[0] = cp1252::upper(text[0]);
    for (std::size_t i = 1; i < text.size(); ++i) {
        char before = text[i - 1];
        // Control characters also start a word; the character before is read from the input, so
        // "meier-müller" gives "Meier-Müller" and "ANNA" gives "Anna".
        bool afterSeparator = kSeparators.find(before) != std::string::npos ||
                              static_cast<unsigned char>(before) < 32;
        // The first letter of a three-letter extension stays small: "Datei.txt".
        bool extension = before == '.' && i == text.size() - 3;
        out[i] = afterSeparator && !extension ? cp1252::upper(text[i]) : cp1252::lower(text[i]);
    }
    return out;
}

std::string FontDescription(const RegionalFormat& regional, const FontInfo& font) {
    // The size is a single-precision number, written in its shortest decimal form.
    char buf[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same float: 10
    // gives "10", 10.5 gives "10,5" after the separator swap; on error the size is "0".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<float>(font.size),
                                   std::chars_format::fixed);
    std::string size = ec == std::errc{} ? std::string(buf, end) : std::string("0");
    for (char& c : size) {
        if (c == '.') c = regional.decimalSeparator;
    }
    // True is written as -1, false as 0, and each is followed by ";".
    auto flag = [](bool on) { return on ? "-1;" : "0;"; };
    std::string out = font.name + ";" + size + ";" + flag(font.bold) + flag(font.italic) +
                      flag(font.underline);
    // Without a colour the text has five fields instead of six.
    if (font.colour) out += std::to_string(*font.colour) + ";";
    return out;
}

bool ParseBoolean(double value) {
    if (!std::isfinite(value)) return false;
    // 1.4 rounds to 1 and -1.2 to -1 (both true); 0.5 rounds to 0 and 1.5 to 2 (both false).
    double r = roundHalfEven(value);
    return r == 1 || r == -1;
}

bool ParseBoolean(const RegionalFormat& regional, std::string_view value) {
    std::string lower = cp1252::lower(value);
    // The words are checked on the untrimmed text, so " true" goes on to the number parse and
    // fails there for lack of digits.
    if (lower == "richtig" || lower == "true") return true;

    std::string_view s = trimBlanks(value);
    std::string number;
    std::size_t i = 0;
    // Rebuilds the number in the form from_chars reads: the regional separator becomes '.' and the
    // exponent letter 'e'.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) number.push_back(s[i++]);
    bool digits = false;
    bool separator = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            number.push_back(s[i]);
            digits = true;
        } else if (s[i] == regional.decimalSeparator && !separator) {
            number.push_back('.');
            separator = true;
        } else {
            break;
        }
    }
    // Without a digit before the exponent the text is no number; this also keeps number non-empty
    // for number[0] below.
    if (!digits) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        number.push_back('e');
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) number.push_back(s[i++]);
        bool expDigits = false;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            number.push_back(s[i]);
            expDigits = true;
        }
        if (!expDigits) return false;
    }
    // Anything left over, as in "1,0x", makes the text false.
    if (i != s.size()) return false;

    // A leading '+' is skipped because from_chars does not accept it.
    const char* first = number.data() + (number[0] == '+' ? 1 : 0);
    double v = 0;
    auto [ptr, ec] = std::from_chars(first, number.data() + number.size(), v);
    // An out-of-range value such as "1E999" fails here and gives false. With ',' as separator,
    // "1,4" gives 1.4 and true, while "2,5" rounds to 2 and gives false.
    if (ec != std::errc{} || ptr != number.data() + number.size()) return false;
    return ParseBoolean(v);
}

ProgramVersionInfo ProgramVersion(const Version& version) {
    char buf[64];
    // Major 8, minor 1, revision 86 give "8.010086".
    std::snprintf(buf, sizeof buf, "%d.%02d%04d", version.major, version.minor, version.revision);
    ProgramVersionInfo info;
    info.VersionText = buf;
    // The same parts as a number: 8 + 0.01 + 0.000086.
    info.VersionNumber = static_cast<float>(version.major + version.minor / 100.0 +
                                            version.revision / 1000000.0);
    return info;
}

std::string formatDatePattern(const DateTime& when, std::string_view pattern) {
    static constexpr std::array<const char*, 7> kDays = {
        "Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    static constexpr std::array<const char*, 12> kMonths = {
        "Januar", "Februar", "März", "April", "Mai", "Juni",
        "Juli", "August", "September", "Oktober", "November", "Dezember"};
    // "AP" or "ap" anywhere in the pattern switches 'h' to the 12-hour clock.
    bool twelveHour = pattern.find("AP") != std::string_view::npos ||
                      pattern.find("ap") != std::string_view::npos;
    // 01.01.1970 was a Thursday.
    auto weekday = static_cast<std::size_t>(((when.daysSinceEpoch() % 7) + 11) % 7);
    bool validMonth = when.month >= 1 && when.month <= 12;
    // An invalid month falls back to "Januar" for names, while numeric forms still print
    // when.month as it is.
    auto month = static_cast<std::size_t>(validMonth ? when.month - 1 : 0);

    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '\'') {
            std::size_t close = pattern.find('\'', i + 1);
            // Two quotes in a row give one quote; an unclosed quote copies the rest of the
            // pattern.
            if (close == i + 1) {
                out.push_back('\'');
            } else {
                out.append(pattern.substr(i + 1, close == std::string_view::npos
                                                     ? std::string_view::npos
                                                     : close - i - 1));
            }
            i = close == std::string_view::npos ? pattern.size() : close + 1;
            continue;
        }
        if ((c == 'A' || c == 'a') && i + 1 < pattern.size() &&
            (pattern[i + 1] == 'P' || pattern[i + 1] == 'p')) {
            std::string ap = when.hour < 12 ? "AM" : "PM";
            out.append(c == 'a' ? cp1252::lower(ap) : ap);
            i += 2;
            continue;
        }
        // The run of equal letters picks the form: "d" unpadded, "dd" two digits, "ddd" the first
        // two letters of the weekday, "dddd" the full name.
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        auto number = [&](int v) { out.append(run >= 2 ? twoDigits(v) : std::to_string(v)); };
        switch (c) {
        case 'd':
            if (run >= 4) {
                out.append(kDays[weekday]);
            } else if (run == 3) {
                out.append(std::string(kDays[weekday]).substr(0, 2));
            } else {
                number(when.day);
            }
            break;
        case 'M':
            if (run >= 4) {
                out.append(cp1252::fromUtf8(kMonths[month]));
            } else if (run == 3) {
                // Converted before cutting, so "März" gives the three Windows-1252 characters
                // "Mär".
                out.append(cp1252::fromUtf8(kMonths[month]).substr(0, 3));
            } else {
                number(when.month);
            }
            break;
        case 'y':
            if (run >= 4) {
                char buf[16];
                std::snprintf(buf, sizeof buf, "%04d", when.year);
                out.append(buf);
            } else {
                // Two digits of the year, kept non-negative even for negative years.
                out.append(twoDigits(((when.year % 100) + 100) % 100));
            }
            break;
        case 'H': number(when.hour); break;
        // 0 gives 12, 12 stays 12, 13 gives 1.
        case 'h': number(twelveHour ? (when.hour + 11) % 12 + 1 : when.hour); break;
        case 'm': number(when.minute); break;
        case 's': number(when.second); break;
        // Milliseconds are written as zeros, 't' is dropped, and any other character is copied as
        // it stands, e.g. '.' or ':'.
        case 'z': out.append(run >= 3 ? "000" : "0"); break;
        case 't': break;
        default: out.append(pattern.substr(i, run)); break;
        }
        i += run;
    }
    return out;
}

std::string formatRegionalDateTime(const RegionalFormat& regional, const DateTime& when) {
    return formatDatePattern(when, regional.shortDatePattern) + " " +
           formatDatePattern(when, regional.longTimePattern);
}

} // namespace zettlix::Z_Alles
