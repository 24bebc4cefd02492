#pragma once

#include "core/utils/widgets/lists/keyed_list_view.h"
#include "features/employee_scanner/view/cards/scan_card_services.h"
#include "features/employee_scanner/view/state/employee_scanner_state.h"

#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin::employee_scanner {

// The feed as cards on the kit's list: a loading, success or error card per item, newest first,
// each kept by its item's id, so a change rebinds its one card and a new scan adds one. Success
// cards open like an accordion: one at a time, and each new result opens itself once.
class ScanFeedList final : public QWidget {
    Q_OBJECT
public:
    enum Kind { loadingKind = 0, successKind = 1, errorKind = 2 };
    // The rows are the container's own feed, shared, never copied for a change.
    using List = ui::KeyedListView<ScanFeedItem>;

    explicit ScanFeedList(std::shared_ptr<const ScanCardServices> services, QWidget* parent = nullptr);
    // The view shown for an empty feed in place of the dashed frame (made each time it shows).
    void setEmptyView(std::function<QWidget*()> make);
    void setFeed(const QList<ScanFeedItem>& feed);
    // A success card's header was tapped: it opens, or closes when it was the open one.
    void toggle(qint64 id);

    [[nodiscard]] std::optional<qint64> expandedId() const { return m_expanded; }
    [[nodiscard]] List* list() const { return m_list; }
    [[nodiscard]] QWidget* emptyView() const { return m_list->region(); }
    // The card shown for an item, when it has one on screen.
    [[nodiscard]] QWidget* cardFor(qint64 id) const { return m_list->widgetFor(id); }

private:
    // Shows `feed`, and binds again the cards of `reopened` (opened or closed) even where their
    // items did not change.
    void publish(QList<ScanFeedItem> feed, QSet<qint64> reopened);
    [[nodiscard]] QWidget* makeEmpty();
    std::shared_ptr<const ScanCardServices> m_services;
    List* m_list = nullptr;
    std::function<QWidget*()> m_makeEmpty;
    QList<ScanFeedItem> m_feed;
    std::optional<qint64> m_expanded;
    std::optional<qint64> m_newestSeen;
    bool m_received = false;
    bool m_empty = false;
    QSet<qint64> m_rebind;
};

} // namespace tavrin::employee_scanner
