#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

#include <initializer_list>

/// How the windows set a control's colours and stacking, the one way all of them do; the
/// definitions' colours are written &H00BBGGRR, see platform/BgrColor.h. Labels have their
/// own ForeColor and BackColor.
namespace Looks {

/// Sets `colour` for each of `roles` in the control's palette, and nothing else.
inline void setColour(QWidget *control, std::initializer_list<QPalette::ColorRole> roles,
                      const QColor &colour)
{
    QPalette palette = control->palette();
    for (QPalette::ColorRole role : roles)
        palette.setColor(role, colour);
    control->setPalette(palette);
}

/// As setColour, and the control fills its background itself.
inline void setFilledColour(QWidget *control, std::initializer_list<QPalette::ColorRole> roles,
                            const QColor &colour)
{
    setColour(control, roles, colour);
    control->setAutoFillBackground(true);
}

/// The text colour of a text box or a list.
inline void setTextColour(QWidget *control, const QColor &text)
{
    setColour(control, {QPalette::WindowText, QPalette::Text}, text);
}

/// The background of a text box, a list or a window, filled.
inline void setBackgroundColour(QWidget *control, const QColor &background)
{
    setFilledColour(control, {QPalette::Window, QPalette::Base}, background);
}

/// Stacks sibling controls as the definitions list them, the first in front.
inline void stackFrontToBack(std::initializer_list<QWidget *> frontToBack)
{
    for (auto it = std::rbegin(frontToBack); it != std::rend(frontToBack); ++it)
        (*it)->raise();
}

} // namespace Looks
