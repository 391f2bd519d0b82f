#pragma once

#include <QTime>

/// The time of day, behind an interface so tests can fix it.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QTime currentTime() const = 0;
};

class SystemClock : public Clock
{
public:
    QTime currentTime() const override;
};
