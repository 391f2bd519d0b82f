#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <cstdio>
#include <ctime>

/// For the start-up benchmark: with QUORVENA_FIRST_PAINT set, prints "first paint NS" on
/// stdout once the window's first drawing has been handed to the window system, NS being
/// the system's monotonic clock, which the launching process reads too.
class FirstPaintProbe : public QObject
{
public:
    static void watch(QWindow *window)
    {
        if (window && qEnvironmentVariableIsSet("QUORVENA_FIRST_PAINT"))
            window->installEventFilter(new FirstPaintProbe(window));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Expose && event->type() != QEvent::UpdateRequest)
            return false;
        // Delivered here instead, so that the clock is read after the drawing and its flush.
        auto *window = static_cast<QWindow *>(watched);
        window->removeEventFilter(this);
        QCoreApplication::sendEvent(window, event);
        if (!window->isExposed()) {
            window->installEventFilter(this);
            return true;
        }
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("first paint %lld\n",
                    static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec);
        std::fflush(stdout);
        deleteLater();
        return true;
    }

private:
    explicit FirstPaintProbe(QObject *parent) : QObject(parent) { }
};
