/*
 * Answers the Clock interface with the system's local time of day.
 */
#include "platform/Clock.h"

QTime SystemClock::currentTime() const
{
    return QTime::currentTime();
}
