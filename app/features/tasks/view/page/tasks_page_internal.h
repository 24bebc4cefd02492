#pragma once

// What the board's files share; nothing outside them includes this.

#include <QVBoxLayout>
#include <QWidget>

namespace tavrin::tasks::page_internal {

// A plain box of one child at a time, edge to edge.
inline QWidget* holder(QWidget* parent)
{
    auto* h = new QWidget(parent);
    auto* l = new QVBoxLayout(h);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return h;
}

} // namespace tavrin::tasks::page_internal
