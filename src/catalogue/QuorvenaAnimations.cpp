// Icon animations: the five picture buttons play the hover sound and cycle through their
// five frames, one a tick, until the pointer reaches the background.

#include "catalogue/Quorvena.h"

#include "platform/ImageControl.h"
#include "platform/LabelControl.h"
#include "resources/Resources.h"
#include "sound/SoundEffects.h"

#include <QTimer>
#include <optional>

namespace {

// First frame of each button's run of five.
constexpr int GreenFrames = 150;
constexpr int OrangeFrames = 155;
constexpr int YellowFrames = 160;
constexpr int RedFrames = 165;
constexpr int EyeFrames = 170;
constexpr qint16 LastFrame = 4;

// The frame (0 to 4) a counter names; none for any other value.
std::optional<qint16> frameNamed(qint16 counter)
{
    if (counter < 0 || counter > LastFrame)
        return std::nullopt;
    return counter;
}

// One tick: the frame the counter names, then the counter on to the next one. A counter
// outside the run does nothing; a frame that cannot be loaded leaves the picture shown.
void animate(ImageControl *button, int firstFrame, qint16 &counter)
{
    const std::optional<qint16> frame = frameNamed(counter);
    if (!frame)
        return;
    // Loaded afresh at every tick; the button keeps its own way of drawing it.
    const QPixmap picture = Resources::bitmap(firstFrame + *frame);
    if (!picture.isNull())
        button->setPicture(picture);
    counter = *frame == LastFrame ? qint16(0) : qint16(*frame + 1);
}

} // namespace

void Quorvena::connectAnimationHandlers()
{
    connect(ImgMovGren, &ImageControl::mouseMoved, this, &Quorvena::ImgMovGren_MouseMove);
    connect(ImgMovLaranja, &ImageControl::mouseMoved, this, &Quorvena::ImgMovLaranja_MouseMove);
    connect(ImgMovAmarelo, &ImageControl::mouseMoved, this, &Quorvena::ImgMovAmarelo_MouseMove);
    connect(ImgMovVermelho, &ImageControl::mouseMoved, this, &Quorvena::ImgMovVermelho_MouseMove);
    connect(BotEye, &ImageControl::mouseMoved, this, &Quorvena::BotEye_MouseMove);
    connect(TimerObjVerde, &QTimer::timeout, this, &Quorvena::TimerObjVerde_Timer);
    connect(TimerObjLaranja, &QTimer::timeout, this, &Quorvena::TimerObjLaranja_Timer);
    connect(TimerObjAmarelo, &QTimer::timeout, this, &Quorvena::TimerObjAmarelo_Timer);
    connect(TimerObjVermelho, &QTimer::timeout, this, &Quorvena::TimerObjVermelho_Timer);
    connect(TimerObjEye, &QTimer::timeout, this, &Quorvena::TimerObjEye_Timer);
}

void Quorvena::hoverPictureButton(const QString &hint, QTimer *animation)
{
    m_sound.playSoundSequence(SoundEffects::Hover);
    showHint(hint);
    // A running countdown is left alone: a pointer moving steadily over the button must
    // not keep the animation from ever reaching its next frame.
    if (!animation->isActive())
        animation->start();
}

void Quorvena::ImgMovGren_MouseMove()
{
    hoverPictureButton(QStringLiteral("Searching"), TimerObjVerde);
}

void Quorvena::ImgMovLaranja_MouseMove()
{
    hoverPictureButton(QStringLiteral("Artist"), TimerObjLaranja);
}

void Quorvena::ImgMovAmarelo_MouseMove()
{
    hoverPictureButton(QStringLiteral("Quorvena Author"), TimerObjAmarelo);
}

void Quorvena::ImgMovVermelho_MouseMove()
{
    hoverPictureButton(QStringLiteral("Concept"), TimerObjVermelho);
}

void Quorvena::BotEye_MouseMove()
{
    hoverPictureButton(QStringLiteral("Slide"), TimerObjEye);
}

void Quorvena::TimerObjVerde_Timer()
{
    AnimateGreenIcon();
}

void Quorvena::TimerObjLaranja_Timer()
{
    AnimateOrangeIcon();
}

void Quorvena::TimerObjAmarelo_Timer()
{
    AnimateYellowIcon();
}

void Quorvena::TimerObjVermelho_Timer()
{
    AnimateRedIcon();
}

void Quorvena::TimerObjEye_Timer()
{
    AnimateEyeIcon();
}

void Quorvena::AnimateGreenIcon()
{
    animate(ImgMovGren, GreenFrames, vars.GreenFrame);
}

void Quorvena::AnimateOrangeIcon()
{
    animate(ImgMovLaranja, OrangeFrames, vars.OrangeFrame);
}

void Quorvena::AnimateYellowIcon()
{
    animate(ImgMovAmarelo, YellowFrames, vars.YellowFrame);
}

void Quorvena::AnimateRedIcon()
{
    animate(ImgMovVermelho, RedFrames, vars.RedFrame);
}

void Quorvena::AnimateEyeIcon()
{
    animate(BotEye, EyeFrames, vars.EyeFrame);
}
