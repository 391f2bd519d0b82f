#pragma once

#include <QColor>
#include <QWidget>
#include <initializer_list>

/// The window definitions' box colours and stacking, in Qt's terms; their
/// colours are written &H00BBGGRR, see platform/BgrColor.h.
namespace Looks {

/// Sets the text colour of a text box or a list.
inline void setTextColour(QWidget *widget, const QColor &text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    widget->setPalette(palette);
}

inline void setBackgroundColour(QWidget *widget, const QColor &background)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

/// Stacks sibling controls as the definitions list them, the first in front.
inline void stackFrontToBack(std::initializer_list<QWidget *> frontToBack)
{
    for (auto it = std::rbegin(frontToBack); it != std::rend(frontToBack); ++it)
        (*it)->raise();
}

} // namespace Looks
