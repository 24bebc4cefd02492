#pragma once

#include "core/utils/layout/theme.h"

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace tavrin::notifications {

// A server text as its characters: never markup, never a link; wrapped, in a type role of the
// theme where it lands.
QLabel* plainLabel(const QString& text, ui::TextRole role, const QColor& color, QWidget* parent);
inline QLabel* plainLabel(const QString& text, QWidget* parent, ui::TextRole role, const QColor& color)
{
    return plainLabel(text, role, color, parent);
}

} // namespace tavrin::notifications
