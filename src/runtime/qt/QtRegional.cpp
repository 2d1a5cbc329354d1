// Regional formats from QLocale::system().
#include "runtime/qt/QtRegional.h"

#include <QLocale>

#include "support/qt/QtText.h"

namespace zettlix {

QLocale regionalLocale() {
    const QLocale locale = QLocale::system();
    return locale.language() == QLocale::C ? QLocale(QLocale::German, QLocale::Germany) : locale;
}

RegionalFormat systemRegionalFormat() {
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C) return RegionalFormat::german();

    RegionalFormat format;
    const std::string decimal = fromQString(locale.decimalPoint());
    const std::string group = fromQString(locale.groupSeparator());
    if (decimal.size() == 1) format.decimalSeparator = decimal[0];
    // A narrow no-break space and similar have no Windows-1252 form; a plain blank is closest.
    format.groupSeparator = group.size() == 1 && group[0] != '?' ? group[0] : ' ';
    if (format.groupSeparator == format.decimalSeparator) format.groupSeparator = ' ';

    // Files and headers must stay unambiguous across centuries, so a short date with a
    // two-digit year is widened as Windows' own default short dates are.
    QString date = locale.dateFormat(QLocale::ShortFormat);
    if (!date.contains(QStringLiteral("yyyy"))) date.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    format.shortDatePattern = date.toStdString();

    const QString time = locale.timeFormat(QLocale::ShortFormat);
    const bool twelveHour = time.contains(QLatin1Char('a'), Qt::CaseInsensitive);
    format.longTimePattern = twelveHour ? "h:mm:ss AP" : "HH:mm:ss";
    return format;
}

} // namespace zettlix
