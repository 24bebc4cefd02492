#pragma once

#include "core/utils/widgets/pagination/app_pages_footer.h"
#include "core/utils/widgets/pagination/cursor_page_window.h"
#include "features/orders/view/state/orders_container.h"

#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace tavrin {
class Timer;
}

namespace tavrin::ui {
class AppSearchBar;
} // namespace tavrin::ui

namespace tavrin::orders {

class OrderCard;

// The search field of the orders lists: what is typed goes to the container 400 ms after the last
// key, at once on submit and twice when the field is emptied (change, then clear).
class OrdersSearchBar : public QWidget {
    Q_OBJECT
public:
    // `trailing` (the filter button) sits after the field; none leaves the field alone.
    OrdersSearchBar(OrdersContainer& bloc, QWidget* trailing, QWidget* parent);
    ~OrdersSearchBar() override;
    [[nodiscard]] ui::AppSearchBar* field() const { return m_bar; }
    static constexpr int kDebounceMs = 400;

private:
    void search(const QString& text);
    void onState();

    OrdersContainer& m_bloc;
    ui::AppSearchBar* m_bar = nullptr;
    QString m_lastSearch;
};

// "42 Orders": the total of the active list, nothing while it is not loaded or has no total.
class OrdersResultCount : public QWidget {
    Q_OBJECT
public:
    OrdersResultCount(OrdersContainer& bloc, QMargins insets, QWidget* parent);
    [[nodiscard]] QLabel* label() const { return m_label; }

private:
    void onState();

    OrdersContainer& m_bloc;
    QLabel* m_label;
    std::optional<OrderList> m_shown;
};

// The list side of the wide card view: search, result count, and the active list as cards under
// day dividers, paged through the shell's window by the footer (scrolling never loads more).
class OrdersListPane : public QWidget {
    Q_OBJECT
public:
    struct Options {
        // Builds the filter button beside the search field.
        std::function<QWidget*(QWidget* parent)> filterButton;
    };
    // At most this many cards are built in one turn of the event loop for live changes.
    static constexpr int kCardsPerTurn = 3;
    // And at most this many placeholders for the changed orders still to come; the rest stay off
    // the page until a later turn (a couple of dozen placeholders shown at once stalled a frame).
    static constexpr int kPlaceholdersPerTurn = 3;
    // Under a stream of live changes the page is laid out again at most this often.
    static constexpr int kRelayOutIntervalMs = 100;

    // `pageWindow` belongs to the shell and outlives the pane.
    OrdersListPane(OrdersContainer& bloc, ui::CursorPageWindow& pageWindow, Options options, QWidget* parent);
    ~OrdersListPane() override;

    [[nodiscard]] OrdersSearchBar* searchBar() const { return m_search; }
    [[nodiscard]] OrdersResultCount* resultCount() const { return m_count; }
    // What the list region shows now: the skeleton, the error, the empty list or the cards.
    [[nodiscard]] QWidget* region() const { return m_region; }
    [[nodiscard]] ui::AppPagesFooter* footer() const { return m_footer; }
    [[nodiscard]] QList<OrderCard*> cards() const;
    // The day labels of the dividers on screen, in order.
    [[nodiscard]] QStringList dayDividers() const;

private:
    struct Shown {
        OrderDataset dataset;
        QString tab;
        OrderList list;
        std::optional<qint64> selectedId;
        std::optional<OrderType> selectedType;
        bool operator==(const Shown&) const = default;
    };
    void onState();
    void rebuild();
    void refreshLoaded();
    // Lays the page out again for a live change; false while some changed cards are still to come.
    bool relayOutPage(const QList<OrderPtr>& pageItems);
    void scheduleRelayOut();
    void relayOutNow();
    [[nodiscard]] OrderCard* newCard(const OrderPtr& order, QWidget* content);
    void showRegion(QWidget* w);
    void scheduleRefresh();
    void selectLater(OrderCard* card);

    OrdersContainer& m_bloc;
    ui::CursorPageWindow& m_window;
    OrdersSearchBar* m_search;
    OrdersResultCount* m_count;
    QWidget* m_body;
    QPointer<QWidget> m_region;
    QPointer<QScrollArea> m_scroll;
    QPointer<ui::AppPagesFooter> m_footer;
    std::optional<Shown> m_shown;
    // What the cards on screen were built for: on the same page an order that did not change
    // keeps its card (and the reader the scroll position), whatever else moved.
    struct ShownPage {
        QString key;
        int page = 0;
        QList<OrderPtr> items;
    };
    std::optional<ShownPage> m_shownPage;
    bool m_relayOutQueued = false;
    bool m_relayOutWanted = false;
    std::unique_ptr<Timer> m_relayOutTimer;
    struct FooterShown {
        int page = 0, pageCount = 0, startIndex = 0, shownCount = 0;
        std::optional<int> total;
        bool more = false, loadingMore = false;
        bool operator==(const FooterShown&) const = default;
    };
    std::optional<FooterShown> m_footerShown;
};

} // namespace tavrin::orders
