#pragma once

#include <QLayout>
#include <QWidget>

namespace tavrin::ui {

// Empties a layout before it is filled again: its widgets are hidden at once and deleted once
// the event that rebuilt it is over (a slot of one of them may still be running); nested
// layouts are emptied and deleted with it.
inline void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        } else if (QLayout* l = item->layout()) {
            clearLayout(l);
        }
        delete item;
    }
}

} // namespace tavrin::ui
