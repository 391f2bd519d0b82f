#pragma once

#include <QLocale>
#include <QString>
#include <QTime>

/// The time of day as a locale writes it in full, with its seconds, but without the time
/// zone that the locale's long format carries: "14:05:09", "2:05:09 PM".
QString timeOfDayText(QTime time, const QLocale &locale);
