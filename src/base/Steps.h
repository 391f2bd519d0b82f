#pragma once

#include "base/Failure.h"

#include <utility>

/// "From here on a step that fails is noted and the next step runs": a handler
/// runs each step through run() and asks anyFailed() at its end.
class Steps
{
public:
    /// Runs one step; a Failure it throws is noted and swallowed.
    template<typename Step>
    void run(Step &&step)
    {
        try {
            std::forward<Step>(step)();
        } catch (const Failure &failure) {
            note(failure);
        }
    }

    /// Reads a value for a condition; a failing read gives `fallback` and is noted,
    /// so the handler takes the branch it takes when the condition cannot be read.
    template<typename Read, typename T>
    T read(Read &&readValue, T fallback)
    {
        try {
            return std::forward<Read>(readValue)();
        } catch (const Failure &failure) {
            note(failure);
            return fallback;
        }
    }

    bool anyFailed() const { return m_failed; }
    /// The first failure's message, for handlers that show the engine's own words.
    QString firstMessage() const { return m_firstMessage; }

private:
    void note(const Failure &failure)
    {
        if (!m_failed)
            m_firstMessage = failure.message();
        m_failed = true;
    }

    bool m_failed = false;
    QString m_firstMessage;
};
