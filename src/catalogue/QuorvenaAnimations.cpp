// Icon animations: the five picture buttons play the hover sound and cycle through their
// five frames, one a tick, until the pointer reaches the background.

#include "catalogue/IconFrames.h"
#include "catalogue/Quorvena.h"
#include "platform/ImageControl.h"
#include "platform/LabelControl.h"
#include "sound/SoundEffects.h"

#include <QTimer>

namespace {

// First frame of each button's run of five.
constexpr int GreenFrames = 150;
constexpr int OrangeFrames = 155;
constexpr int YellowFrames = 160;
constexpr int RedFrames = 165;
constexpr int EyeFrames = 170;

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
    showNextFrame(*ImgMovGren, GreenFrames, vars.GreenFrame);
}

void Quorvena::AnimateOrangeIcon()
{
    showNextFrame(*ImgMovLaranja, OrangeFrames, vars.OrangeFrame);
}

void Quorvena::AnimateYellowIcon()
{
    showNextFrame(*ImgMovAmarelo, YellowFrames, vars.YellowFrame);
}

void Quorvena::AnimateRedIcon()
{
    showNextFrame(*ImgMovVermelho, RedFrames, vars.RedFrame);
}

void Quorvena::AnimateEyeIcon()
{
    showNextFrame(*BotEye, EyeFrames, vars.EyeFrame);
}
