// Windows-1252 <-> QString conversion for the Qt layer.
#include "support/qt/QtText.h"

#include "support/Cp1252.h"

namespace zettlix {

QString toQString(std::string_view text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (char c : text) {
        // One UTF-16 unit per byte is enough because toUnicode never yields a value above 0xFFFF.
        out.append(QChar(static_cast<char16_t>(cp1252::toUnicode(static_cast<unsigned char>(c)))));
    }
    return out;
}

std::string fromQString(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar ch = text.at(i);
        // A whole surrogate pair gives one "?"; a lone surrogate falls to fromUnicode, which has
        // no byte for it, so it also gives "?".
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            out.push_back('?');
            continue;
        }
        auto mapped = cp1252::fromUnicode(ch.unicode());
        out.push_back(mapped ? static_cast<char>(*mapped) : '?');
    }
    return out;
}

// A round trip through the code page.
QString restrictToCp1252(const QString& text) { return toQString(fromQString(text)); }

} // namespace zettlix
