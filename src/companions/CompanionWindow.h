#pragma once

#include <QPixmap>
#include <QWidget>

/// A window of the companion set: one program-wide instance that CompanionWindows
/// creates, loads, shows and unloads. Closing it, by any means, unloads it: its unload
/// steps run, it reports `unloaded` and is destroyed.
class CompanionWindow : public QWidget
{
    Q_OBJECT
public:
    /// The window's load steps, run once after it is created and before it is shown.
    virtual void load() { }

signals:
    void unloaded();

protected:
    enum class Frame { Borderless, SizableTool };

    /// Sets the frame, the screen place (left, top in twips) and the client area (twips).
    CompanionWindow(Frame frame, int left, int top, int clientWidth, int clientHeight);

    /// A picture drawn at its natural size from the top-left corner, over the background colour.
    void setBackgroundPicture(const QPixmap &picture);
    /// The window's unload steps, run as it closes; none unless a window has some.
    virtual void unloadSteps() { }

    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QPixmap m_background;
};
