#pragma once

#include "core/dynamic_form/dynamic_filter_field.h"
#include "core/time/clock.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QScrollArea;
class QVBoxLayout;

namespace tavrin::ui {
class AppSearchBar;
class KitIconButton;
}

namespace tavrin::dynamic_form {

class FilterFieldShell;
class OptionListPanel;
class OptionRow;

// The select input of a field whose options come from a remote source: pages on demand, searches
// on the server after 350 ms, loads ahead 240 px before the end, and keeps the labels of chosen
// values.
class PaginatedSelectField : public QWidget {
    Q_OBJECT
public:
    struct Params {
        DynamicFilterField field;
        QVariant value;
        std::function<void(const QVariant&)> onChanged;
        OptionsFetcher fetcher;
        bool clearable = false;
        TimerFactory* timers = nullptr;
    };
    explicit PaginatedSelectField(Params params, QWidget* parent = nullptr);
    ~PaginatedSelectField() override;

    // New seeded options from a rebuilt caller.
    void setField(const DynamicFilterField& field);
    void setValue(const QVariant& value);

    [[nodiscard]] const QList<DynamicFilterOption>& options() const { return m_options; }
    [[nodiscard]] bool hasMore() const { return m_hasMore; }
    [[nodiscard]] int page() const { return m_page; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool isLoadingMore() const { return m_loadingMore; }
    [[nodiscard]] bool hasError() const { return m_error; }
    [[nodiscard]] bool hasMoreError() const { return m_moreError; }
    [[nodiscard]] bool fetchedOnce() const { return m_fetchedOnce; }
    [[nodiscard]] QString search() const { return m_search; }
    [[nodiscard]] bool isOpen() const { return m_panel != nullptr; }
    [[nodiscard]] QString displayText() const;
    [[nodiscard]] QStringList chipLabels() const;
    [[nodiscard]] QWidget* clearButton() const { return m_clear; }
    [[nodiscard]] ui::AppSearchBar* searchBar() const { return m_searchBar; }
    [[nodiscard]] QList<OptionRow*> rows() const;
    // What the panel shows: "spinner", "error", "list", "empty".
    [[nodiscard]] QString panelState() const;
    // The extra row at the end of the list: "spinner", "retry", "loadMore" or empty.
    [[nodiscard]] QString extraRow() const;
    [[nodiscard]] static QString subtitleFor(const DynamicFilterOption& o);

    void open();
    void close();
    void loadMore();       // the "Load more" button
    void retryLoadMore();  // the "Re-try" button of the extra row
    void retryFirstPage(); // the "Re-try" button of the error view
    void onSearchChanged(const QString& text);
    // A scroll of the list: the offset and the maximum extent.
    void onScroll(int offset, int maxExtent);
    void toggle(const DynamicFilterOption& o);

private:
    QCoro::Task<> fetch(bool firstPage);
    void rebuildClosed();
    void rebuildPanel();
    [[nodiscard]] QString labelOf(const QVariant& v) const;
    static QList<DynamicFilterOption> dedupe(const QList<DynamicFilterOption>& list);

    Params m_p;
    QList<DynamicFilterOption> m_options;
    bool m_hasMore = false;
    QHash<QString, DynamicFilterOption> m_labelCache;
    QString m_search;
    int m_page = 1;
    bool m_fetchedOnce = false;
    bool m_loading = false;
    bool m_loadingMore = false;
    bool m_error = false;
    bool m_moreError = false;
    std::unique_ptr<TimerFactory> m_ownTimers;
    std::unique_ptr<Timer> m_debounce;
    QString m_pendingSearch;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    FilterFieldShell* m_shell = nullptr;
    ui::KitIconButton* m_chevron = nullptr;
    QWidget* m_clear = nullptr;
    QPointer<OptionListPanel> m_panel;
    ui::AppSearchBar* m_searchBar = nullptr;
    QWidget* m_panelBody = nullptr;
    QScrollArea* m_scroll = nullptr;
    QString m_panelState;
    QString m_extraRow;
};

} // namespace tavrin::dynamic_form
