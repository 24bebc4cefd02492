#pragma once

// What the board's files share; nothing outside them includes this.

#include "core/constant/enums/api_constants_enum.h"

#include <QVBoxLayout>
#include <QWidget>

#include <array>

namespace tavrin::tasks::page_internal {

// The tabs in the order the bar shows them.
inline constexpr std::array<TaskTab, 3> kScreenOrder{TaskTab::assigned, TaskTab::reporter, TaskTab::leader};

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
