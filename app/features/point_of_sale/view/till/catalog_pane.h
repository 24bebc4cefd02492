#pragma once

#include "core/components/database/src/connection/app_database.h"
#include "features/point_of_sale/view/state/catalogue_state.h"
#include "features/point_of_sale/view/till/till_environment.h"

#include <QWidget>

#include <map>

#include <functional>
#include <memory>
#include <optional>

#include <QAbstractButton>
#include <QPointer>
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QStackedWidget;

namespace tavrin {
class Timer;
class TimerFactory;
} // namespace tavrin
namespace tavrin::ui {
class TextController;
}

namespace tavrin::pos::till {

class CatalogueItemsModel;
class ProductGrid;
class PosCatalogLoadingView;
class QuickActionsBar;
class TillSearchField;

// A chip of the category strips.
class CatalogChip : public QAbstractButton {
    Q_OBJECT
public:
    enum class Tone { normal, highlighted, main };
    CatalogChip(const QString& text, Tone tone, std::optional<int> fixedWidth, QWidget* parent = nullptr);
    [[nodiscard]] Tone tone() const { return m_tone; }
    [[nodiscard]] QSize sizeHint() const override;
    // The chip's colours move from those of `previous` to its own over `ms`.
    void changeFrom(Tone previous, int ms);
    // Takes another tone in place, easing over from the one it had.
    void setTone(Tone tone, int ms);
    // How far the colours have come from the previous tone (1: the chip's own).
    [[nodiscard]] double toneProgress() const { return m_progress; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Tone m_tone;
    Tone m_from;
    double m_progress = 1;
    std::optional<int> m_fixedWidth;
};

// The till's product browser: the search field, the category strips and the products of the
// current selection as a grid of cards (wide) or a list (narrow). It renders the catalogue and
// cart containers and sends them events; its own state is only whether it is still loading.
class CatalogPane : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::shared_ptr<TillEnvironment> env;
        ui::TextController* searchController = nullptr;
        bool isNarrow = false;
        std::function<void()> onScannerTap;
    };
    explicit CatalogPane(Params params, QWidget* parent = nullptr);
    ~CatalogPane() override;

    static constexpr int kInitialLoadingMs = 2500;
    static constexpr int kReloadWaitMs = 30000;

    // Skeletons instead of an empty result: still loading and no search text.
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool initialLoading() const { return m_initialLoading; }
    [[nodiscard]] bool reloadLoading() const { return m_reloadLoading; }
    [[nodiscard]] bool reloadTimedOut() const { return m_reloadTimedOut; }
    [[nodiscard]] bool bootstrapInProgress() const { return m_bootstrapInProgress; }

    enum class ItemArea { loading, results, empty };
    [[nodiscard]] ItemArea itemArea() const;
    [[nodiscard]] ProductGrid* grid() const { return m_grid; }
    [[nodiscard]] TillSearchField* searchField() const { return m_search; }
    [[nodiscard]] QAbstractButton* scannerButton() const { return m_scannerButton; }
    [[nodiscard]] QuickActionsBar* quickActions() const { return m_quickActions; }
    // The chips of the strip on screen, start to end; "All" first.
    [[nodiscard]] std::vector<CatalogChip*> chips() const;
    [[nodiscard]] CatalogChip* chip(const QString& text) const;
    [[nodiscard]] bool showsSubcategoryStrip() const { return m_subStrip; }
    static constexpr int kStripEntryMs = 180;
    static constexpr double kStripStartScale = 0.94;
    static constexpr int kSubChipMs = 120;
    static constexpr int kCategoryChipMs = 50;
    [[nodiscard]] bool showsCategorySkeleton() const { return m_categorySkeleton; }
    // The sub-category strip is still fading in.
    [[nodiscard]] bool stripAnimating() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void onCatalogState();
    void maybeFinishInitialLoading(const PosCatalogState& s);
    void handleReloadLoading(const PosCatalogState& s);
    void startReloadLoading();
    void stopReloadLoading();
    void afterFrame(std::function<void()> run);
    void onSearch(const QString& text);
    void rebuildCategoryRow();
    void refreshItemArea();
    void onQuantityChanged(const PosItemEntity& item, int before, int after);
    void onCardTap(const PosItemEntity& item);

    Params m_p;
    std::unique_ptr<TimerFactory> m_ownTimers;
    TimerFactory* m_timers;
    std::unique_ptr<Timer> m_initialTimer;
    std::unique_ptr<Timer> m_reloadTimer;
    db::WatchHandle m_bootstrapSub;

    bool m_initialLoading = true;
    bool m_reloadLoading = false;
    bool m_hasLoadedOnce = false;
    bool m_reloadTimedOut = false;
    bool m_bootstrapInProgress = false;
    // What the loading rules read of the state before: the selection and whether lists were there.
    struct Seen {
        std::optional<int> category, subcategory;
        QString search;
        bool items = false, categories = false;
        bool operator==(const Seen&) const = default;
    };
    std::optional<Seen> m_last;

    TillSearchField* m_search = nullptr;
    QAbstractButton* m_scannerButton = nullptr;
    QWidget* m_searchSpacer = nullptr;
    QWidget* m_categoryRow = nullptr;
    QHBoxLayout* m_categoryLayout = nullptr;
    bool m_subStrip = false;
    bool m_categorySkeleton = false;
    // The chips of the last strip by identity, so a rebuilt strip can ease their highlight over,
    // and the main category whose sub-category strip is shown (it enters only when that changes).
    std::map<QString, CatalogChip::Tone> m_chipTones;
    std::optional<int> m_subStripMain;
    // The category strip with every category, by chip identity, and the categories it shows: a new
    // selection among the same categories retones its chips instead of building the strip again.
    std::map<QString, QPointer<CatalogChip>> m_mainChips;
    std::optional<std::vector<PosCategoryEntity>> m_mainStripCategories;
    QStackedWidget* m_itemStack = nullptr;
    PosCatalogLoadingView* m_loadingView = nullptr;
    QWidget* m_emptyView = nullptr;
    QLabel* m_emptyText = nullptr; // "No Items Found", or why the list could not be opened
    CatalogueItemsModel* m_model = nullptr;
    ProductGrid* m_grid = nullptr;
    QuickActionsBar* m_quickActions = nullptr;
    // What the category row was last built from.
    std::optional<std::tuple<std::vector<PosCategoryEntity>, std::optional<int>, std::optional<int>, bool>> m_rowKey;
};

} // namespace tavrin::pos::till
