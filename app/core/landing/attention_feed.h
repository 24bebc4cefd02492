#pragma once

#include "core/utils/widgets/common/app_icons.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

class QWidget;

namespace tavrin::landing {

// One preview card of the landing's attention panel, as the owning area words it.
struct AttentionCard {
    QString title;
    QString subtitle; // a date; empty: no date line
    QString status;
    QColor statusColor;
    QList<std::pair<QString, QColor>> chips; // the first two are shown
    QString actionLabel;
    std::function<void(QWidget* context)> open;
};

// One feed of the panel over its owner's three preview values.
struct AttentionFeed {
    ui::AppIcon icon = ui::AppIcon::none;
    QString title;
    std::function<QList<AttentionCard>()> cards;
    std::function<bool()> loading;
    std::function<bool()> hasMore;
    std::function<void(QWidget* context)> viewAll;
    // Calls `changed` on every change of the values until the returned function is called.
    std::function<std::function<void()>(std::function<void()> changed)> watch;
    // Asked once, when the panel is first shown.
    std::function<void()> refresh;
};

} // namespace tavrin::landing
