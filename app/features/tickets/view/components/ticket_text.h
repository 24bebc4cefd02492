#pragma once

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QLabel>

#include <functional>

namespace tavrin::tickets {

// A server or screen text as plain characters: no markup drawn, no link opened.
inline QLabel* plainText(const QString& text, ui::TextRole role, const QColor& color, QWidget* parent)
{
    QLabel* l = ui::makeLabel(text, ui::themeOf(parent).style(role), color, parent);
    l->setTextFormat(Qt::PlainText);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    l->setOpenExternalLinks(false);
    return l;
}

// Runs `step`, and again while a state it caused arrived during the run (`again` set by a
// re-entered call), never inside itself.
inline void runUnnested(bool& running, bool& again, const std::function<void()>& step)
{
    if (running) {
        again = true;
        return;
    }
    running = true;
    do {
        again = false;
        step();
    } while (again);
    running = false;
}

} // namespace tavrin::tickets
