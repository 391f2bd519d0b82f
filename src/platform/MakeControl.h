#pragma once

#include "platform/Twips.h"

#include <QObject>
#include <QString>

#include <utility>

/// Makes a control as a window definition gives it, the one way every window does: `name`
/// is its design name and becomes its objectName, and it lies at `place` within `parent`.
/// The further arguments go to the control's constructor, ahead of the parent.
template<typename Control, typename... Arguments>
Control *makeControl(QWidget *parent, const char *name, Twips::Rect place, Arguments &&...arguments)
{
    auto *control = new Control(std::forward<Arguments>(arguments)..., parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(place.toPixels());
    return control;
}

/// Makes a part of a window that has no place on it (a timer, a common dialog), named as
/// the definitions name it.
template<typename Part, typename... Arguments>
Part *makePart(QObject *parent, const char *name, Arguments &&...arguments)
{
    auto *part = new Part(std::forward<Arguments>(arguments)..., parent);
    part->setObjectName(QString::fromLatin1(name));
    return part;
}
