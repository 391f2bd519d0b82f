#pragma once

#include "formats/rtf/RtfLexer.h"

#include <QByteArray>

/// Writes the tokens of one RTF group back as RTF, so a group the reader does not show can be
/// kept and written out again with the same meaning. The result is ASCII: bytes beyond it go
/// out as \'hh, or as \uN when the input was Unicode text, and \bin data as hexadecimal.
class RtfGroupRecorder
{
public:
    /// Starts a group whose "{" and first control word were already read.
    void start(bool ignorable, const RtfToken &firstWord, bool unicodeInput);
    bool isRecording() const { return m_depth > 0; }
    /// Adds one token; returns true when it closed the recorded group.
    bool add(const RtfToken &token);
    /// The recorded group, closed if the input ended in it; ends the recording.
    QByteArray take();

private:
    void word(const RtfToken &token);
    void text(QByteArrayView bytes);
    void hex(QByteArrayView bytes);

    QByteArray m_rtf;
    int m_depth = 0;
    bool m_unicodeInput = false;
};
