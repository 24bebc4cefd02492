#pragma once

#include "core/landing/attention_feed.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace tavrin::landing {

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
