#pragma once

#include <thread>

/// Loads the desktop's font configuration on a thread of its own while the application
/// connects to the display, so that the first text the window lays out does not wait for it.
/// Made before the application; its destructor waits for the thread.
class FontWarmUp
{
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

private:
    std::thread m_thread;
};
