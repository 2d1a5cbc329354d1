// The one place where Windows-1252 core text meets QString.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace zettlix {

QString toQString(std::string_view cp1252Text);

// Characters that Windows-1252 cannot hold become "?", one per character (a surrogate pair is one).
std::string fromQString(const QString& text);

// The same rule applied to text entering an input field, kept as QString for the widget.
QString restrictToCp1252(const QString& text);

} // namespace zettlix
