#pragma once

#include "core/utils/widgets/buttons/app_action_button.h"

#include "core/utils/widgets/data_grid/app_pluto_grid.h"
#include "features/inventory/domain/entities/inventory_entities.h"
#include "features/inventory/view/state/inventory_view_rules.h"

#include <QFrame>
#include <QToolButton>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;


namespace tavrin::ui {
class AppLabeledDropdown;
class ModalRoute;
} // namespace tavrin::ui

namespace tavrin::inventory {

class InventoryBloc;

// The plain Qt texts, buttons and fields under `root` take the theme's colours where they end up
// (re-read on every polish), and scroll areas show the page behind them.
void followTheme(QWidget* root);
// A text over the camera's picture: white at `opacity` in every look, left alone by followTheme.
void keepOnDark(QLabel* label, double opacity = 1.0);

// A turning busy bar.
[[nodiscard]] QWidget* busyIndicator(QWidget* parent);
// A scrolling column of `rows` (with a busy row last while `more`), calling `nearEnd` when it is
// scrolled near its end.
[[nodiscard]] QWidget* endlessList(const QList<QWidget*>& rows, int spacing, bool more, std::function<void()> nearEnd, QWidget* parent);

// The language code the screens' texts follow.
[[nodiscard]] QString languageOf(const QWidget* w);
[[nodiscard]] QString priceText(double amount);

// One entry of a pop-up list: its text and, in a check list, whether it is checked.
struct InventoryMenuEntry {
    QString text;
    std::optional<bool> checked;
    std::function<void()> choose;
};
// A pop-up list under `anchor` on the high surface, its entries 48 high, over a clear barrier: a
// tap on an entry closes the list and runs the entry, a tap beside it only closes it. With
// `anchorWidth` it is exactly as wide as the anchor, else as wide as its entries from the anchor's
// start edge. None when the anchor is not on screen.
ui::ModalRoute* openInventoryMenu(QWidget* anchor, QList<InventoryMenuEntry> entries, bool anchorWidth);

// The page bar under the stock table: range, page size, page numbers and next.
class InventoryTablePaginator : public QWidget {
    Q_OBJECT
public:
    struct Params {
        int currentPage = 1;
        int pageCount = 1;
        int total = 0;
        int pageSize = 10;
        std::function<void(int)> onPage;
        std::function<void(int)> onPageSize;
    };
    explicit InventoryTablePaginator(Params params, QWidget* parent = nullptr);
    [[nodiscard]] QLabel* rangeLabel() const { return m_range; }
    [[nodiscard]] QComboBox* sizeChoice() const;
    [[nodiscard]] ui::AppToolbarIconButton* nextButton() const { return m_next; }
    // The page-number entries in order ("…" for a gap).
    [[nodiscard]] QList<QPushButton*> pageButtons() const { return m_pages; }

private:
    Params m_params;
    QLabel* m_range = nullptr;
    ui::AppLabeledDropdown* m_sizes = nullptr;
    ui::AppToolbarIconButton* m_next = nullptr;
    QList<QPushButton*> m_pages;
};

// The stock level mark; the table form shows a dot and the level, the card form the quantity too.
class InventoryStockPill : public QWidget {
    Q_OBJECT
public:
    InventoryStockPill(int quantity, std::optional<int> minimum, bool showDot, bool tableForm, QWidget* parent = nullptr);
    static InventoryStockPill* fromItem(const InventoryItemEntity& item, bool tableForm = false, QWidget* parent = nullptr);
    [[nodiscard]] rules::StockLevel level() const { return m_level; }
    [[nodiscard]] QString text() const;

private:
    rules::StockLevel m_level;
    QString m_text;
};

// The colour of a stock level: danger, warning or primary.
[[nodiscard]] QColor stockToneColor(rules::StockLevel level, const QWidget* w);

// The SKU and barcode of an item, trimmed; nothing when it has neither.
class InventoryIdentifierChips : public QWidget {
    Q_OBJECT
public:
    explicit InventoryIdentifierChips(const InventoryItemEntity& item, QWidget* parent = nullptr);
    [[nodiscard]] QStringList texts() const { return m_texts; }

private:
    QStringList m_texts;
};

class InventoryItemCard : public QFrame {
    Q_OBJECT
public:
    explicit InventoryItemCard(const InventoryItemEntity& item, QWidget* parent = nullptr);
    [[nodiscard]] int itemId() const { return m_itemId; }
    [[nodiscard]] InventoryStockPill* pill() const { return m_pill; }
    [[nodiscard]] double drawnOpacity() const { return m_opacity; }

private:
    int m_itemId = 0;
    double m_opacity = 1;
    InventoryStockPill* m_pill = nullptr;
};

// The page title and the two stock actions; an action without its permission tells so instead.
class InventoryHeaderRow : public QWidget {
    Q_OBJECT
public:
    struct Params {
        bool wide = true;
        bool mayAdd = false;
        bool mayCreateOrder = false;
        std::function<void()> onAdd;
        std::function<void()> onCreateOrder;
        // Shows the no-permission message.
        std::function<void(const QString&)> notify;
    };
    explicit InventoryHeaderRow(Params params, QWidget* parent = nullptr);
    [[nodiscard]] QAbstractButton* addButton() const { return m_add; }
    [[nodiscard]] QAbstractButton* createOrderButton() const { return m_create; }
    [[nodiscard]] static QString noPermissionText(const QWidget* w);

private:
    Params m_params;
    QAbstractButton* m_add = nullptr;
    QAbstractButton* m_create = nullptr;
};

// The stock table with its paginator. The grid is its own state manager: the caller restores
// hidden columns through `onGrid`, called with every new grid.
class InventoryPlutoTable : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QList<InventoryItemEntity> items;
        PaginationEntity pagination;
        const StockFilterListsEntity* lists = nullptr;
        std::function<void(int)> onPage;
        std::function<void(int)> onPageSize;
        std::function<void(ui::AppPlutoGrid*)> onGrid;
        TimerFactory* timers = nullptr;
    };
    explicit InventoryPlutoTable(Params params, QWidget* parent = nullptr);
    [[nodiscard]] ui::AppPlutoGrid* grid() const { return m_grid; }
    [[nodiscard]] InventoryTablePaginator* paginator() const { return m_paginator; }
    [[nodiscard]] static QList<ui::GridColumn> columnsFor(const QString& language, const StockFilterListsEntity* lists,
                                                          std::shared_ptr<QHash<int, InventoryItemEntity>> byId);
    [[nodiscard]] static ui::GridRow rowFor(const InventoryItemEntity& item, const QString& language, const StockFilterListsEntity* lists);

    // Draws the item's picture thumbnail in its image cell.
    [[nodiscard]] ui::GridCellPainter thumbPainter(std::shared_ptr<QHash<int, InventoryItemEntity>> byId);

private:
    ui::AppPlutoGrid* m_grid = nullptr;
    InventoryTablePaginator* m_paginator = nullptr;
};

class InventoryScanListeningBanner : public QFrame {
    Q_OBJECT
public:
    explicit InventoryScanListeningBanner(std::function<void()> onCancel, QWidget* parent = nullptr);
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }

private:
    QPushButton* m_cancel = nullptr;
};

class ScanFeedbackBanner : public QFrame {
    Q_OBJECT
public:
    struct Params {
        ScanFeedbackTone tone = ScanFeedbackTone::success;
        QString title;
        QString message;
        std::function<void()> onDismiss;
        bool overlay = false;
    };
    explicit ScanFeedbackBanner(Params params, QWidget* parent = nullptr);
    [[nodiscard]] ScanFeedbackTone tone() const { return m_tone; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* messageLabel() const { return m_message; }
    [[nodiscard]] QToolButton* dismissButton() const { return m_dismiss; }

private:
    ScanFeedbackTone m_tone;
    QLabel* m_title = nullptr;
    QLabel* m_message = nullptr;
    QToolButton* m_dismiss = nullptr;
};

// The toolbar button with the count of active filter parts; it opens the filter sheet.
class InventoryFilterButton : public ui::AppToolbarIconButton {
    Q_OBJECT
public:
    InventoryFilterButton(std::shared_ptr<InventoryBloc> bloc, TimerFactory* timers, QWidget* parent = nullptr);
    [[nodiscard]] int shownCount() const { return m_count; }
    void openSheet();

protected:
    void changeEvent(QEvent* e) override;

private:
    void refresh();
    void paintTone();
    std::shared_ptr<InventoryBloc> m_bloc;
    TimerFactory* m_timers;
    int m_count = -1;
};

// A framed multiple-choice field: the chosen values as removable chips (or the placeholder), a
// chevron at the end, dimmed when nothing is left to choose; a tap opens the remaining choices.
class InventoryMultiSelectBox : public QAbstractButton {
    Q_OBJECT
public:
    explicit InventoryMultiSelectBox(QWidget* parent = nullptr);
    void setChoices(const QStringList& chosen, std::function<void(int)> remove, const QString& placeholder, bool openable);
    [[nodiscard]] bool openable() const { return m_openable; }
    [[nodiscard]] QStringList chipTexts() const { return m_chosen; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QHBoxLayout* m_row = nullptr;
    QStringList m_chosen;
    bool m_openable = false;
};

// The filter sheet: a draft of the applied filter, applied or reset 100 ms before it closes.
class InventoryFilterPanel : public QWidget {
    Q_OBJECT
public:
    InventoryFilterPanel(std::shared_ptr<InventoryBloc> bloc, TimerFactory* timers, QWidget* parent = nullptr);
    [[nodiscard]] const InventoryFilter& draft() const { return m_draft; }
    [[nodiscard]] QComboBox* statusField() const;
    [[nodiscard]] InventoryMultiSelectBox* typeField() const { return m_types; }
    [[nodiscard]] InventoryMultiSelectBox* categoryField() const { return m_categories; }
    [[nodiscard]] QWidget* draftSummary() const { return m_summary; }
    [[nodiscard]] QPushButton* clearAllLink() const { return m_clearAll; }
    void setDraft(InventoryFilter draft);
    void apply();
    void reset();

private:
    void rebuild();
    void closeLater();
    std::shared_ptr<InventoryBloc> m_bloc;
    TimerFactory* m_timers;
    InventoryFilter m_draft;
    ui::AppLabeledDropdown* m_status = nullptr;
    QList<InventoryActiveFilter> m_statusOptions;
    QVBoxLayout* m_statusSlot = nullptr;
    InventoryMultiSelectBox* m_types = nullptr;
    InventoryMultiSelectBox* m_categories = nullptr;
    QWidget* m_summary = nullptr;
    std::optional<bool> m_summaryShown;
    QPushButton* m_clearAll = nullptr;
    QLabel* m_summaryText = nullptr;
};

// The removable chips of the applied filter, under the search field of both layouts.
class InventoryActiveFiltersBar : public QWidget {
    Q_OBJECT
public:
    explicit InventoryActiveFiltersBar(std::shared_ptr<InventoryBloc> bloc, QWidget* parent = nullptr);
    [[nodiscard]] QStringList chipTexts() const { return m_texts; }
    [[nodiscard]] QPushButton* clearAllLink() const { return m_clearAll; }
    // Removes the chip at `index` as its cross would.
    void removeChip(int index);

private:
    void rebuild();
    std::shared_ptr<InventoryBloc> m_bloc;
    QStringList m_texts;
    QList<std::function<void()>> m_removers;
    QPushButton* m_clearAll = nullptr;
    InventoryFilter m_shown;
    bool m_built = false;
};

} // namespace tavrin::inventory
