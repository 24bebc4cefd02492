#pragma once

#include "core/scanning/view/desktop_barcode_scanner.h"
#include "features/inventory/domain/entities/inventory_entities.h"
#include "features/inventory/view/state/inventory_state.h"
#include "features/inventory/view/state/inventory_view_rules.h"

#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tavrin {
class Clock;
class TimerFactory;
class Timer;
namespace ui {
class AppActionButton;
class AppSearchBar;
class AppToolbarIconButton;
class IconBox;
class QuantityStepper;
} // namespace ui
} // namespace tavrin

namespace tavrin::ui {
class ModalRoute;
}

namespace tavrin::inventory {

class InventoryBloc;

// The quantity stepper, its check and the add button: the one place the add flow sends an
// addition with a chosen quantity. It answers only to the outcome of its own item.
class AddProductInlinePanel : public QWidget {
    Q_OBJECT
public:
    AddProductInlinePanel(std::shared_ptr<InventoryBloc> bloc, InventoryItemEntity item, int initialQuantity,
                          std::function<void(int)> onCompleted, QWidget* parent = nullptr);
    // What the panel would send: the stepper's value, or the number typed into it as it stands.
    [[nodiscard]] qint64 quantity() const { return m_qty; }
    [[nodiscard]] bool submitting() const { return m_submitting; }
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] ui::AppActionButton* addButton() const { return m_add; }
    [[nodiscard]] ui::QuantityStepper* stepper() const { return m_stepper; }
    [[nodiscard]] QWidget* errorRow() const { return m_errorRow; }
    void setQuantity(int quantity);
    void submit();

private:
    void onTyped(const QString& text);
    void onAction(const InventoryAddProductState& action);
    void refresh();
    std::shared_ptr<InventoryBloc> m_bloc;
    InventoryItemEntity m_item;
    std::function<void(int)> m_onCompleted;
    qint64 m_qty = 1;
    bool m_submitting = false;
    bool m_awaitingResult = false;
    std::optional<L10nText> m_error;
    InventoryAddProductState m_lastAction;
    ui::QuantityStepper* m_stepper = nullptr;
    QWidget* m_errorRow = nullptr;
    QLabel* m_errorLabel = nullptr;
    ui::AppActionButton* m_add = nullptr;
};

// A source-catalogue product: name, identifiers, price with tax and available stock; it opens
// into the quantity panel.
class AddProductTile : public QFrame {
    Q_OBJECT
public:
    struct Params {
        InventoryItemEntity item;
        bool isAdding = false;
        bool alwaysExpanded = false;
        bool framed = true;
        std::function<void(int)> onCompleted;
    };
    AddProductTile(std::shared_ptr<InventoryBloc> bloc, Params params, QWidget* parent = nullptr);
    // The review dialog of a scanned item: the open card in a dialog (a sheet below 920 wide) that
    // the barrier does not close. Resolves with the quantity added, or none when its close button
    // closed it.
    static QCoro::Task<std::optional<int>> showReview(QWidget* context, std::shared_ptr<InventoryBloc> bloc,
                                                      InventoryItemEntity item);
    [[nodiscard]] bool expanded() const { return m_expanded; }
    [[nodiscard]] AddProductInlinePanel* panel() const { return m_panel; }
    [[nodiscard]] int itemId() const { return m_params.item.itemId; }
    void toggle();

    // The chevron at the header's end (none when always open or while adding).
    [[nodiscard]] ui::IconBox* chevron() const { return m_chevron; }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void handleCompleted(int quantity);
    void rebuildPanel();
    std::shared_ptr<InventoryBloc> m_bloc;
    Params m_params;
    bool m_expanded = false;
    QVBoxLayout* m_column = nullptr;
    AddProductInlinePanel* m_panel = nullptr;
    ui::IconBox* m_chevron = nullptr;
    QWidget* m_divider = nullptr;
};

// An item added from a scanning page, with the quantity added.
class RecentScanChip : public QFrame {
    Q_OBJECT
public:
    RecentScanChip(const InventoryItemEntity& item, int quantity, bool onDark = false, QWidget* parent = nullptr);
    [[nodiscard]] QString quantityText() const { return m_quantityText; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_quantityText;
    bool m_onDark = false;
};

struct AddProductPageEnv {
    std::shared_ptr<InventoryBloc> bloc;
    const Clock* clock = nullptr;
    TimerFactory* timers = nullptr;
    std::function<void()> close;
    // Hosted by the stock screen's side sheet, which gives the frame: no bar of its own.
    bool inSheet = false;
};

// Search the source catalogue and add products to the stock, or scan them with a keyboard-wedge
// scanner and review each before adding.
class InventoryAddProductPage : public QWidget {
    Q_OBJECT
public:
    enum class Mode { search, scan };
    // With `replaced` (the page a language or look switch builds again) the new page goes on with
    // what that one held: the typed search and its results, the mode, the review and the adds.
    explicit InventoryAddProductPage(AddProductPageEnv env, InventoryAddProductPage* replaced = nullptr, QWidget* parent = nullptr);
    ~InventoryAddProductPage() override;

    [[nodiscard]] Mode mode() const { return m_mode; }
    [[nodiscard]] ui::AppSearchBar* searchBar() const { return m_search; }
    [[nodiscard]] ui::AppToolbarIconButton* modeButton() const { return m_modeButton; }
    [[nodiscard]] QWidget* body() const { return m_body; }
    [[nodiscard]] std::optional<QString> scanError() const { return m_scanError; }
    [[nodiscard]] const std::optional<InventoryItemEntity>& reviewItem() const { return m_reviewItem; }
    [[nodiscard]] const QList<rules::AddedEntry>& recentScans() const { return m_recentScans; }
    [[nodiscard]] bool listening() const { return static_cast<bool>(m_stopListening); }
    void setMode(Mode mode);
    void handleBack();
    // What a scanned code does in scan mode.
    QCoro::Task<> onScanned(QString code);

private:
    friend ui::ModalRoute* openAddProductSheet(QWidget* context, AddProductPageEnv env);
    void rebuildBody();
    QWidget* buildSearchContent();
    QWidget* buildScanBody();
    void takeOver(InventoryAddProductPage& replaced);
    void startScanner();
    void stopScanner();
    void showScanError(const QString& code);

    AddProductPageEnv m_env;
    Mode m_mode = Mode::search;
    ui::AppSearchBar* m_search = nullptr;
    QLineEdit* m_searchText = nullptr;
    ui::AppToolbarIconButton* m_modeButton = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_body = nullptr;
    std::optional<InventoryItemEntity> m_reviewItem;
    std::optional<QString> m_scanError;
    std::unique_ptr<Timer> m_scanErrorTimer;
    QList<rules::AddedEntry> m_recentScans;
    scanning::DesktopBarcodeScanner::Dispose m_stopListening;
    bool m_scanBusy = false;
    rules::RepeatGuard m_repeat;
    InventoryScopeState m_shownCatalogue;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // Handed over to the page that replaced it: the catalogue is that page's now.
    bool m_handedOver = false;
};

// The add-product page in a side sheet from the end edge, a third of the window wide and at most
// 520: the shell's close button leaves as the route's back does (listening stops, the catalogue
// resets).
ui::ModalRoute* openAddProductSheet(QWidget* context, AddProductPageEnv env);

} // namespace tavrin::inventory
