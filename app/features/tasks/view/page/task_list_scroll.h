#pragma once

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin::tasks {

// A frameless area scrolling a vertical list up and down; the surface under it shows through.
// `rows` receives the list's layout.
inline QScrollArea* verticalListArea(QVBoxLayout*& rows, QMargins margins, int spacing, QWidget* parent = nullptr)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget;
    rows = new QVBoxLayout(list);
    rows->setContentsMargins(margins);
    rows->setSpacing(spacing);
    scroll->setWidget(list);
    scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false); // setWidget turns it on
    return scroll;
}

} // namespace tavrin::tasks
