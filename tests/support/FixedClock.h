/*
 * Test clock whose current time is fixed, by default 14:05:09.
 */
#pragma once

#include "platform/Clock.h"

class FixedClock : public Clock
{
public:
    explicit FixedClock(QTime time = QTime(14, 5, 9)) : time(time) { }
    QTime currentTime() const override { return time; }
    QTime time;
};
