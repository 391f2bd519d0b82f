#pragma once

#include "companions/CompanionWindow.h"

#include <array>

class Dialogs;
class MediaClip;
class MediaPlayerFactory;
class MusicList;
class QLabel;

/// The music chooser: a list of seven pieces and "no music" over seven hidden media
/// clips. It starts the first piece as it loads; a choice stops all and plays the chosen one.
class ActivaZuvomusicas : public CompanionWindow
{
    Q_OBJECT
public:
    /// The clips name musica1.mp3 to musica7.mp3 in `musicDirectory`.
    ActivaZuvomusicas(Dialogs &dialogs, MediaPlayerFactory &media, const QString &musicDirectory);

    /// Plays the first piece; a failure shows the failure box.
    void load() override;

protected:
    /// The clips close with their window, so the music stops as it unloads.
    void unloadSteps() override;

private:
    void createControls(MediaPlayerFactory &media, const QString &musicDirectory);
    void connectHandlers();
    void showFailureBox();

    void ListMusicasZuvo_Click();

    Dialogs &m_dialogs;
    MusicList *ListMusicasZuvo = nullptr;
    QLabel *FundoMusicBox = nullptr;
    std::array<MediaClip *, 7> m_clips {}; // OLE1 to OLE7
};
