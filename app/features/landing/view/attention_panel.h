#pragma once

#include "core/utils/widgets/common/app_icons.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

namespace tavrin::landing {

// One preview card of the attention panel, as the owning area words it.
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

// "Attention Required" over the feeds the session allows, tasks first; with none it takes no room.
class AttentionPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStripHeight = 140;

    explicit AttentionPanel(QList<AttentionFeed> feeds, QWidget* parent = nullptr);
    ~AttentionPanel() override;

    // The feed sections shown, in order (a feed without cards shows none).
    [[nodiscard]] QList<QWidget*> sections() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QList<AttentionFeed> m_feeds;
    QList<std::function<void()>> m_unwatch;
    bool m_refreshed = false;
};

} // namespace tavrin::landing
