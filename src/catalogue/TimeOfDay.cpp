#include "catalogue/TimeOfDay.h"

namespace {

// Drops the zone fields ("t") of a time format, with the brackets some locales put round
// them and the blanks left over; quoted literal text is kept as it is.
QString withoutZone(const QString &format)
{
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            kept += c;
    }
    kept.replace(QStringLiteral("()"), QString());
    return kept.simplified();
}

} // namespace

QString timeOfDayText(QTime time, const QLocale &locale)
{
    return locale.toString(time, withoutZone(locale.timeFormat(QLocale::LongFormat)));
}
