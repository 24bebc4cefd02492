/*
 * Lets the user find a product by text or barcode, enter a quantity and add it to stock, with the
 * shared InventoryBloc carrying the requests and their outcomes. The page switches between a
 * search body and a scan body, both built from tiles that hold a quantity panel. The panel sends
 * the addition, recognises its own result in the bloc's state and reports success upward through
 * callbacks to the tile and then to the page or modal. Bodies and panels are rebuilt rather than
 * updated, so what must outlive a rebuild, such as the review item and recent scans, lives in the
 * page. Scanner callbacks and lookups can finish late, so they check a shared alive flag before
 * touching the page.
 */
#include "features/inventory/view/add_product/add_product_widgets.h"

#include "core/logging/zone.h"
#include "core/time/clock.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/feedback/app_feedback.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_adaptive_modal.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/app_modal_shell.h"
#include "core/utils/widgets/search/app_search_bar.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/steppers/app_stepper.h"
#include "features/inventory/view/components/inventory_identifier_chips.h"
#include "features/inventory/view/components/inventory_scan_listening_banner.h"
#include "features/inventory/view/components/inventory_stock_pill.h"
#include "features/inventory/view/components/inventory_widget_helpers.h"
#include "features/inventory/view/components/scan_feedback_banner.h"
#include "features/inventory/view/state/inventory_bloc.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin::inventory {

namespace {

// Serves three cases: a loaded search without items, a failed search without a message, and a
// scanned code that matched nothing.
const L10nText kNoItems{QStringLiteral("No Items Found"), QStringLiteral("لم بتم العثور على منتجات")};
const L10nText kInvite{QStringLiteral("Search or scan a product to add it to inventory"),
                       QStringLiteral("ابحث عن منتج أو امسح الباركود لإضافته إلى المخزون")};

} // namespace

// ---- quantity panel ----

AddProductInlinePanel::AddProductInlinePanel(std::shared_ptr<InventoryBloc> bloc, InventoryItemEntity item, int initialQuantity,
                                             std::function<void(int)> onCompleted, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_item(std::move(item)), m_onCompleted(std::move(onCompleted)),
      m_qty(std::clamp(initialQuantity, 1, rules::kMaxQuantity)), m_lastAction(m_bloc->state().addProductAction)
{
    setObjectName(QStringLiteral("%1-expanded").arg(m_item.itemId));
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(ui::textLabel(ui::tx(this, "Quantity", "الكمية"), this), 1);
    m_stepper = new ui::QuantityStepper(int(m_qty), rules::kMaxQuantity, [this](int v) { setQuantity(v); }, ui::QtyStepperSize::md, this);
    // The panel judges what was typed (0, nothing, past the maximum) and says why it will not add.
    m_stepper->handRawInput([this](const QString& text) { onTyped(text); }, int(QString::number(rules::kMaxQuantity).size()) + 1);
    row->addWidget(m_stepper);
    column->addLayout(row);
    // The error row: the kit's error mark and the message, both in the theme's error colour.
    m_errorRow = new QWidget(this);
    m_errorRow->setObjectName(QStringLiteral("quantityErrorRow"));
    auto* errorLine = new QHBoxLayout(m_errorRow);
    errorLine->setContentsMargins(0, 0, 0, 0);
    errorLine->setSpacing(6);
    const auto errorTone = [](const ui::Theme& t) { return t.scheme.error; };
    errorLine->addWidget(new ui::IconBox(ui::AppIcon::errorCircle, 18, 16, errorTone, {}, -1, m_errorRow), 0, Qt::AlignTop);
    m_errorLabel = new ui::ThemedLabel(QString(), [](const ui::Theme& t) { return t.style(ui::TextRole::bodySmall); }, errorTone, m_errorRow);
    m_errorLabel->setTextFormat(Qt::PlainText);
    m_errorLabel->setWordWrap(true);
    errorLine->addWidget(m_errorLabel, 1);
    column->addWidget(m_errorRow);
    // The kit's filled button with a check; its spinner shows while the addition runs.
    m_add = new ui::AppActionButton(QString(), this);
    m_add->setObjectName(QStringLiteral("addToInventoryButton"));
    m_add->setFilled(true);
    m_add->setAppIcon(ui::AppIcon::check);
    m_add->setOnPressed([this] { submit(); });
    column->addWidget(m_add, 0, Qt::AlignLeading);
    // The bloc publishes for many reasons, so the handler goes on only when the add action itself
    // differs from the last one seen. That value was seeded from the state at construction, so a
    // result left over from an earlier addition is not taken for a new one.
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] {
        const auto action = m_bloc->state().addProductAction;
        if (action == m_lastAction)
            return;
        m_lastAction = action;
        onAction(action);
    });
    refresh();
    followTheme(this);
}

// The error is held in both languages and resolved on each read, so the text follows the language
// in force at the time of the refresh.
QString AddProductInlinePanel::errorText() const { return m_error ? m_error->resolve(languageOf(this)) : QString(); }

// The stepper's own callback lands here, so the value is written back only when it differs;
// otherwise each step would set the stepper again. A changed quantity also drops the old error,
// which was judged against the previous number.
void AddProductInlinePanel::setQuantity(int quantity)
{
    m_error.reset();
    m_qty = quantity;
    if (m_stepper->value() != quantity)
        m_stepper->setValue(quantity);
    refresh();
}

// Unlike setQuantity, this leaves the stepper alone, so the text is not rewritten under the user's
// cursor. The quantity may therefore lie outside 1 to the maximum until submit judges it.
void AddProductInlinePanel::onTyped(const QString& text)
{
    m_error.reset();
    m_qty = rules::typedQuantity(text);
    refresh();
}

// Checks first, then sends. A quantity that breaks a rule stays in the panel with its error and
// nothing reaches the bloc; while an addition runs, further presses are ignored.
void AddProductInlinePanel::submit()
{
    if (m_submitting)
        return;
    m_error = rules::quantityError(m_qty, m_item.quantity);
    if (m_error) {
        refresh();
        return;
    }
    // Both flags are set before the bloc is called, because onAction drops results while nothing
    // is awaited and would miss one published during the call itself.
    m_submitting = true;
    m_awaitingResult = true;
    refresh();
    m_bloc->addProduct(m_item, int(m_qty)); // checked: between 1 and the maximum
}

// Several panels can listen to the same bloc, so a result counts only if this panel is waiting and
// the item id is its own. With panels open for items 7 and 9, a success for 9 leaves the panel for
// 7 untouched. Any kind other than initial and success takes the failure path.
void AddProductInlinePanel::onAction(const InventoryAddProductState& action)
{
    if (!m_awaitingResult || action.itemId != m_item.itemId || action.kind == InventoryAddProductState::Kind::initial)
        return;
    m_submitting = false;
    m_awaitingResult = false;
    if (action.kind == InventoryAddProductState::Kind::success) {
        // The panel is brought up to date before the callback, which may fold the tile or close
        // the modal around it. Nothing in the panel is used after the callback returns.
        refresh();
        if (m_onCompleted)
            m_onCompleted(action.quantity);
        return;
    }
    const QString lang = languageOf(this);
    const QString message = action.failure ? action.failure->exception.message().resolve(lang) : QString();
    // A failure without a message, or with only spaces, falls back to the stock text. A real
    // message has already been resolved to one language, so the same string fills both slots.
    m_error = message.trimmed().isEmpty()
        ? L10nText{QStringLiteral("Quantity exceeds available stock"), QStringLiteral("الكمية أكبر من المخزون المتاح")}
        : L10nText{message, message};
    refresh();
}

// The one place where the fields reach the widgets: every change of quantity, error or submitting
// state must end with a call here, or the screen keeps the old values.
void AddProductInlinePanel::refresh()
{
    m_errorLabel->setText(errorText());
    m_errorRow->setVisible(m_error.has_value());
    m_add->setLabel(rules::addButtonLabel(m_qty).resolve(languageOf(this)));
    m_add->setBusy(m_submitting);
}

// ---- tile ----

AddProductTile::AddProductTile(std::shared_ptr<InventoryBloc> bloc, Params params, QWidget* parent)
    : QFrame(parent), m_bloc(std::move(bloc)), m_params(std::move(params)), m_expanded(m_params.alwaysExpanded)
{
    const QString lang = languageOf(this);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(12, 10, 12, 10);
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    auto* start = new QVBoxLayout;
    start->setSpacing(4);
    start->addWidget(new OneLineLabel(m_params.item.name.valueFor(lang).value_or(QString()), this));
    start->addWidget(new InventoryIdentifierChips(m_params.item, this), 0, Qt::AlignLeading);
    header->addLayout(start, 1);
    auto* end = new QVBoxLayout;
    end->setSpacing(4);
    end->addWidget(ui::textLabel(priceText(m_params.item.priceInclTax), this), 0, Qt::AlignTrailing);
    end->addWidget(InventoryStockPill::fromItem(m_params.item, false, this), 0, Qt::AlignTrailing);
    header->addLayout(end);
    // Read once, at construction: the tile does not follow the bloc, so its owner must build a new
    // one to change this look. While adding, the spinner stands in for the chevron and toggle
    // refuses to open or close the tile.
    if (m_params.isAdding) {
        auto* spinner = busyIndicator(this);
        spinner->setFixedSize(20, 20);
        header->addWidget(spinner);
        auto* dim = new QGraphicsOpacityEffect(this);
        dim->setOpacity(0.6);
        setGraphicsEffect(dim);
    } else if (!m_params.alwaysExpanded) {
        m_chevron = new ui::IconBox(ui::AppIcon::chevronDown, 20, 18, [](const ui::Theme& t) { return t.scheme.onSurfaceVariant; }, {}, -1, this);
        header->addWidget(m_chevron, 0, Qt::AlignVCenter);
    }
    m_column->addLayout(header);
    rebuildPanel();
    followTheme(this);
}

void AddProductTile::paintEvent(QPaintEvent* e)
{
    if (!m_params.framed) {
        QFrame::paintEvent(e);
        return;
    }
    // A bordered card whose edge is stronger while it is open.
    const ui::ColorScheme& s = ui::themeOf(this).scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The rectangle below is inset by 0.6, half of the 1.2 pen, so the whole stroke falls inside
    // the widget instead of being clipped at its edge.
    p.setPen(QPen(ui::withOpacity(s.primary, m_expanded ? 0.5 : 0.25), 1.2));
    // A theme may leave the low container colour unset; the plain surface then fills the card.
    p.setBrush(s.surfaceContainerLow.isValid() ? s.surfaceContainerLow : s.surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6), 12, 12);
}

// Drops the old panel and divider and, when the tile is open, appends new ones to the column. The
// new panel starts at quantity 1, so closing and reopening a tile discards what was entered and
// any error shown.
void AddProductTile::rebuildPanel()
{
    if (m_panel) {
        // Deletion is deferred because this can run from the panel's own completion callback;
        // deleting at once would destroy the panel while its method is still on the stack.
        m_panel->deleteLater();
        m_panel = nullptr;
    }
    if (m_divider) {
        m_divider->deleteLater();
        m_divider = nullptr;
    }
    if (m_chevron)
        m_chevron->setIcon(m_expanded ? ui::AppIcon::chevronUp : ui::AppIcon::chevronDown);
    // The border strength depends on m_expanded, so the frame has to be repainted even when no
    // child changes.
    update();
    if (!m_expanded)
        return;
    m_divider = ui::AppDivider::hairline(false, std::nullopt, 0, 0, this);
    m_column->addWidget(m_divider);
    m_panel = new AddProductInlinePanel(m_bloc, m_params.item, 1, [this](int q) { handleCompleted(q); }, this);
    m_column->addWidget(m_panel);
}

void AddProductTile::toggle()
{
    if (m_params.alwaysExpanded || m_params.isAdding)
        return;
    m_expanded = !m_expanded;
    rebuildPanel();
}

void AddProductTile::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_params.framed && !m_params.alwaysExpanded && e->button() == Qt::LeftButton)
        toggle();
    QFrame::mouseReleaseEvent(e);
}

// An owner that passed a callback decides what happens next, such as closing the modal or moving
// the item to the recent scans. Without one, the tile folds itself, unless it is meant to stay
// open.
void AddProductTile::handleCompleted(int quantity)
{
    if (m_params.onCompleted) {
        m_params.onCompleted(quantity);
        return;
    }
    if (!m_params.alwaysExpanded) {
        m_expanded = false;
        rebuildPanel();
    }
}

// Shows one item's quantity panel in a modal and waits for it to end. The answer is the added
// quantity, or nothing when the modal ends without a value that converts to a number.
QCoro::Task<std::optional<int>> AddProductTile::showReview(QWidget* context, std::shared_ptr<InventoryBloc> bloc,
                                                          InventoryItemEntity item)
{
    auto* tile = new AddProductTile(std::move(bloc), {std::move(item), false, true, false, {}});
    QPointer<AddProductTile> card = tile;
    // Set after construction because the callback needs the finished card. That works because
    // handleCompleted reads the parameter when the addition completes, not when the panel is
    // built.
    tile->m_params.onCompleted = [card](int quantity) {
        ui::ModalRoute* route = card ? ui::ModalNavigator::routeOf(card) : nullptr;
        // The addition may finish after the modal has gone, so the route is looked up at that
        // moment and a missing or already popped one is left alone.
        if (!route || route->isPopped())
            return;
        // Popping takes the topmost modal, so it is done only when that is this card's route;
        // otherwise the quantity would be delivered to a different modal.
        if (auto* modals = ui::ModalNavigator::of(route); modals->top() == route)
            modals->pop(QVariant(quantity));
    };
    ui::ModalShellOptions shell;
    shell.bodyPadding = ui::DirectionalInsets{};
    ui::AdaptiveOptions o;
    o.desktop = ui::ModalShape::dialog;
    o.maxWidth = 460;
    // Measured on the window that holds the context, not on the context widget: 920 pixels counts
    // as expanded, 919 does not.
    o.expanded = context->window()->width() >= 920;
    o.showDragHandle = false;
    o.barrierDismissible = false;
    ui::ModalRoute* route = ui::AppModal::adaptive(context, new ui::AppModalShell(tile, shell), o);
    const auto result = co_await ui::AppModal::result(route);
    if (!result || !result->canConvert<int>())
        co_return std::nullopt;
    co_return result->toInt();
}

// ---- recent scan chip ----

RecentScanChip::RecentScanChip(const InventoryItemEntity& item, int quantity, bool onDark, QWidget* parent)
    : QFrame(parent), m_quantityText(QStringLiteral("×%1").arg(quantity)), m_onDark(onDark)
{
    const ui::Theme& theme = ui::themeOf(this);
    const QString lang = languageOf(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(10);
    // A round badge with the check in the primary tone.
    row->addWidget(new ui::IconBox(ui::AppIcon::check, 28, 16, [](const ui::Theme& t) { return t.scheme.primary; },
                                   [](const ui::Theme& t) { return ui::withOpacity(t.scheme.primary, 0.14); }, -1, this),
                   0, Qt::AlignVCenter);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    auto* name = new OneLineLabel(item.name.valueFor(lang).value_or(QString()), this);
    QFont bold = name->font();
    bold.setWeight(QFont::DemiBold);
    name->setFont(bold);
    names->addWidget(name);
    // Stays null for an item without a barcode or with an empty one. The name then stands alone,
    // and the recolouring further down must test the pointer.
    QLabel* code = nullptr;
    if (item.barcode && !item.barcode->isEmpty()) {
        code = new OneLineLabel(*item.barcode, this);
        names->addWidget(code);
    }
    row->addLayout(names, 1);
    auto* end = new QVBoxLayout;
    end->setSpacing(4);
    auto* price = new QLabel(priceText(item.priceInclTax), this);
    price->setTextFormat(Qt::PlainText);
    end->addWidget(price, 0, Qt::AlignTrailing);
    ui::AppStatusChip::Options pill;
    pill.color = onDark ? QColor(Qt::white) : theme.scheme.primary;
    end->addWidget(new ui::AppStatusChip(m_quantityText, pill, this), 0, Qt::AlignTrailing);
    row->addLayout(end);
    if (onDark) {
        // On the camera's dark bar: white texts.
        for (QLabel* l : {static_cast<QLabel*>(name), price})
            keepOnDark(l);
        if (code)
            keepOnDark(code, 0.75);
    }
    followTheme(this);
}

void RecentScanChip::paintEvent(QPaintEvent*)
{
    const ui::ColorScheme& s = ui::themeOf(this).scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Over the camera a stronger primary tint, else the page's low surface with a faint edge.
    p.setPen(QPen(m_onDark ? ui::withOpacity(s.primary, 0.6) : ui::withOpacity(s.outline, 0.25), 1));
    p.setBrush(m_onDark ? ui::withOpacity(s.primary, 0.28) : (s.surfaceContainerLow.isValid() ? s.surfaceContainerLow : s.surface));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// ---- page ----

InventoryAddProductPage::InventoryAddProductPage(AddProductPageEnv env, InventoryAddProductPage* replaced, QWidget* parent)
    : QWidget(parent), m_env(std::move(env))
{
    // Checked before anything is used. A constructor that throws never gets its destructor run, so
    // the destructor may rely on the bloc being there.
    if (!m_env.bloc || !m_env.clock || !m_env.timers)
        throw std::logic_error("the add-product page needs the inventory container, the clock and the timers");
    m_column = new QVBoxLayout(this);
    if (!m_env.inSheet) {
        // As a route the page stands under the kit's wide bar: back, the tenant's logo, no search,
        // language or dark-mode switch.
        ui::WideAppBar::Params bar;
        bar.onBack = [this] { handleBack(); };
        auto* wideBar = new ui::WideAppBar(std::move(bar), this);
        wideBar->setObjectName(QStringLiteral("addProductWideBar"));
        m_column->addWidget(wideBar);
    } else {
        m_column->setContentsMargins(0, 0, 0, 0);
    }

    // Created before takeOver can run, since that may start it for an inherited error.
    m_scanErrorTimer = m_env.timers->create();
    m_scanErrorTimer->setSingleShot(true);
    connect(m_scanErrorTimer.get(), &Timer::timeout, this, [this] {
        m_scanError.reset();
        rebuildBody();
    });

    m_modeButton = new ui::AppToolbarIconButton(ui::AppIcon::qrScanner, QString(), ui::themeOf(this).scheme.primary, this);
    m_modeButton->setObjectName(QStringLiteral("addProductModeButton"));
    m_modeButton->setOnTap([this] { setMode(m_mode == Mode::search ? Mode::scan : Mode::search); });
    ui::AppSearchBar::Options o;
    o.semanticLabel = ui::tx(this, "search", "بحث");
    o.hintText = ui::tx(this, "Search by product name, SKU, or barcode", "ابحث باسم المنتج أو SKU أو الباركود");
    o.debounceMs = 250;
    o.timers = m_env.timers;
    // The search callbacks hold the bloc itself instead of reaching it through the page, so they
    // share its ownership and do not depend on the page's members.
    auto bloc = m_env.bloc;
    o.onChanged = [bloc](const QString& t) { bloc->sourceCatalogSearchChanged(t); };
    o.onSubmitted = [bloc](const QString& t) { bloc->sourceCatalogSearchChanged(t); };
    o.onCleared = [bloc] { bloc->resetSourceCatalog(); };
    o.trailing = {m_modeButton};
    m_search = new ui::AppSearchBar(o, nullptr, this);
    m_searchText = m_search->editor();
    m_column->addWidget(m_search);
    // The result list is built again only when the catalogue changes, so an open quantity panel
    // stays while its addition runs.
    connect(m_env.bloc.get(), &BlocBase::stateChanged, this, [this] {
        // Scan mode is left out because its body does not draw the catalogue; redrawing there
        // would throw away the quantity panel under review. Leaving scan mode rebuilds the body
        // anyway, so search mode still shows the latest catalogue.
        const auto& catalogue = m_env.bloc->state().sourceCatalog;
        if (m_mode == Mode::search && !(catalogue == m_shownCatalogue))
            rebuildBody();
    });
    if (replaced)
        takeOver(*replaced);
    else
        m_env.bloc->resetSourceCatalog();
    // Comes after the takeover, because the mode, review item and scans it draws may have been
    // inherited.
    rebuildBody();
    followTheme(this);
}

// Clearing the alive flag makes a lookup that finishes later return without touching the page. The
// catalogue lives in the shared bloc, so it is reset here unless a replacing page has taken it
// over and still shows it.
InventoryAddProductPage::~InventoryAddProductPage()
{
    *m_alive = false;
    // The reset below publishes a state; a page being destroyed does not redraw for it.
    disconnect(m_env.bloc.get(), nullptr, this, nullptr);
    stopScanner();
    if (!m_handedOver)
        m_env.bloc->resetSourceCatalog();
}

// Moves the visible session from a page about to be replaced into this one, so the user keeps the
// text, the item under review and the scans. The old page is marked first so that its destructor
// leaves the shared catalogue alone, and its scanner stops before this one starts, so that one
// scan is not handled by both.
void InventoryAddProductPage::takeOver(InventoryAddProductPage& replaced)
{
    replaced.m_handedOver = true;
    replaced.stopScanner();
    // The text is already searched: the bar reports only what is typed from here on.
    const QString text = replaced.m_searchText->text();
    m_searchText->setText(text);
    m_search->reporter().cancel();
    m_search->reporter().setLastReported(text);
    m_reviewItem = replaced.m_reviewItem;
    m_recentScans = replaced.m_recentScans;
    m_repeat = replaced.m_repeat;
    m_scanError = replaced.m_scanError;
    // The error gets a full new period, not the remainder: one shown for 3 seconds on the old page
    // stays up to 4 more here.
    if (m_scanError)
        m_scanErrorTimer->start(4000);
    // Assigned directly because setMode would drop the review item and clear the text that was
    // just carried over.
    m_mode = replaced.m_mode;
    if (m_mode == Mode::scan)
        startScanner();
}

void InventoryAddProductPage::rebuildBody()
{
    // A rebuild can be triggered by a widget inside the old body, so that body must survive until
    // control is back in the event loop.
    if (m_body)
        m_body->deleteLater();
    const bool search = m_mode == Mode::search;
    // The same scanner and stop marks as the stock screen's search bar; the stop in the error colour.
    const ui::ColorScheme& scheme = ui::themeOf(this).scheme;
    m_modeButton->setAppIcon(search ? ui::AppIcon::qrScanner : ui::AppIcon::stop);
    m_modeButton->setColor(search ? scheme.primary : scheme.error);
    m_modeButton->setToolTip(search ? ui::tx(this, "Scan a barcode...", "امسح الباركود...") : ui::tx(this, "Cancel", "إلغاء"));
    m_modeButton->setAccessibleName(m_modeButton->toolTip());
    // Typed into, and cleared, in search mode only.
    m_search->setFieldEnabled(search);
    m_body = search ? buildSearchContent() : buildScanBody();
    m_column->addWidget(m_body, 1);
    followTheme(this);
}

QWidget* InventoryAddProductPage::buildSearchContent()
{
    const auto& state = m_env.bloc->state();
    const auto& scope = state.sourceCatalog;
    // Remembered as the catalogue now on screen; the state handler compares against it to skip
    // rebuilds for unrelated changes, such as the progress of an addition.
    m_shownCatalogue = scope;
    const QString lang = languageOf(this);
    switch (scope.kind) {
    case InventoryScopeState::Kind::initial:
        return new ui::AppFeedbackState(kInvite.resolve(lang), QStringLiteral("assets/icons/search.json"), false, {}, 80, this);
    case InventoryScopeState::Kind::loading:
        return busyIndicator(this);
    case InventoryScopeState::Kind::error: {
        // The failure's text is shown when it has one, otherwise the general no-items text. Either
        // way the state offers a retry, which the empty result below does not.
        const QString message = scope.failure ? scope.failure->exception.message().resolve(lang) : QString();
        auto bloc = m_env.bloc;
        return new ui::AppFeedbackState(message.isEmpty() ? kNoItems.resolve(lang) : message, QStringLiteral("assets/icons/error.json"),
                                        true, [bloc] { bloc->retrySourceCatalog(); }, 80, this);
    }
    case InventoryScopeState::Kind::loaded:
        break;
    }
    if (scope.items.isEmpty())
        return new ui::AppFeedbackState(kNoItems.resolve(lang), QStringLiteral("assets/icons/no_search_result.json"), false, {}, 80, this);
    QList<QWidget*> rows;
    for (const auto& item : scope.items)
        rows << new AddProductTile(m_env.bloc, {item, state.isAddingProduct(item.itemId), false, true, {}}, this);
    auto bloc = m_env.bloc;
    return endlessList(rows, 12, scope.isLoadingMore, [bloc] { bloc->loadMoreSourceCatalog(); }, this);
}

// Shows the item under review or, failing that, the last scan error, never both. The products
// added so far are listed beneath in either case.
QWidget* InventoryAddProductPage::buildScanBody()
{
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->addWidget(new InventoryScanListeningBanner([this] { setMode(Mode::search); }, body));
    const QString lang = languageOf(this);
    if (m_reviewItem) {
        // Copied because the completion callback empties m_reviewItem and still needs the item for
        // the list of recent scans.
        const InventoryItemEntity item = *m_reviewItem;
        auto* tile = new AddProductTile(m_env.bloc, {item, false, true, true, [this, item](int quantity) {
                                                         m_reviewItem.reset();
                                                         // Newest first, so the latest addition appears at
                                                         // the top of the list.
                                                         m_recentScans.prepend({item, quantity});
                                                         // Queued so that the rebuild starts after the tile
                                                         // and panel that are calling back have finished
                                                         // their own work.
                                                         QMetaObject::invokeMethod(this, [this] { rebuildBody(); }, Qt::QueuedConnection);
                                                     }},
                                        body);
        tile->setObjectName(QStringLiteral("review-%1").arg(item.itemId));
        column->addWidget(tile);
    } else if (m_scanError) {
        column->addWidget(new ScanFeedbackBanner({ScanFeedbackTone::error, kNoItems.resolve(lang), *m_scanError,
                                                  [this] {
                                                      // Dismissing by hand must also stop the timer, or
                                                      // its timeout would rebuild the body a second time
                                                      // later.
                                                      m_scanErrorTimer->stop();
                                                      m_scanError.reset();
                                                      QMetaObject::invokeMethod(this, [this] { rebuildBody(); }, Qt::QueuedConnection);
                                                  },
                                                  false, ui::AppIcon::searchOff},
                                                 body));
    }
    if (!m_recentScans.isEmpty()) {
        column->addWidget(ui::textLabel(ui::tx(this, "Added", "تم الإضافة") + QStringLiteral("  %1").arg(m_recentScans.size()), body));
        for (const auto& entry : m_recentScans)
            column->addWidget(new RecentScanChip(entry.item, entry.quantity, false, body));
    }
    column->addStretch(1);
    return body;
}

// Switches between typing and scanning. The item under review is dropped, while the recent scans
// are kept and reappear when scanning resumes. The field is emptied in both directions, because
// one mode leaves typed text in it and the other a scanned code.
void InventoryAddProductPage::setMode(Mode mode)
{
    if (mode == m_mode)
        return;
    const bool wasScan = m_mode == Mode::scan;
    m_mode = mode;
    m_reviewItem.reset();
    if (mode == Mode::scan) {
        if (!m_searchText->text().isEmpty()) {
            m_searchText->clear();
            // Clearing the field can itself queue a search report. It is cancelled and the
            // catalogue reset directly, so no delayed report follows the reset.
            m_search->reporter().cancel();
            m_env.bloc->resetSourceCatalog();
        }
        startScanner();
    } else {
        stopScanner();
        if (wasScan && !m_searchText->text().isEmpty()) {
            m_searchText->clear();
            m_search->reporter().cancel();
            m_env.bloc->resetSourceCatalog();
        }
    }
    rebuildBody();
}

// The stored stop function doubles as the listening flag: while it is set, a second call does
// nothing, so there is one listener per page.
void InventoryAddProductPage::startScanner()
{
    if (m_stopListening)
        return;
    // The flag is captured by value, so the handler can test it even after the page has been
    // destroyed.
    m_stopListening = scanning::DesktopBarcodeScanner::listenSilently(this, *m_env.clock, [this, alive = m_alive](QString code) -> QCoro::Task<> {
        if (*alive)
            co_await onScanned(std::move(code));
    });
}

void InventoryAddProductPage::stopScanner()
{
    // The member is emptied before the function runs, so a repeated or nested call finds nothing
    // to stop. The back action and the destructor both rely on this.
    if (auto stop = std::exchange(m_stopListening, nullptr))
        stop();
}

// Handles one scan from start to finish: puts the code in the field, searches the catalogue, looks
// the item up and shows either the review tile or the error. A scan arriving while a lookup is
// running is dropped.
QCoro::Task<> InventoryAddProductPage::onScanned(QString code)
{
    // The busy test comes first, so a code dropped for that reason never reaches the repeat filter
    // and is not remembered there as accepted.
    if (m_scanBusy || !m_repeat.accept(code, m_env.clock->nowMs()))
        co_return;
    m_scanBusy = true;
    // A local copy, because after the wait the page may be gone and its members can no longer be
    // read.
    auto alive = m_alive;
    m_searchText->setText(code);
    // The code is searched directly on the next line, so the delayed report caused by setting the
    // text is cancelled to avoid a second search.
    m_search->reporter().cancel();
    m_env.bloc->sourceCatalogSearchChanged(code);
    auto lookup = m_env.bloc->findItemByBarcode(code);
    const std::optional<InventoryItemEntity> found = co_await std::move(lookup);
    if (!*alive)
        co_return;
    m_scanBusy = false;
    if (!found) {
        showScanError(code);
        co_return;
    }
    m_reviewItem = found;
    m_scanError.reset();
    // Without this, the timer of an earlier miss could fire during the review and rebuild the
    // body, losing the quantity being entered.
    m_scanErrorTimer->stop();
    rebuildBody();
}

// Each miss replaces the last one and restarts the period: a second miss 3 seconds after the first
// is shown for its own 4 seconds, not the 1 that was left.
void InventoryAddProductPage::showScanError(const QString& code)
{
    m_scanErrorTimer->stop();
    m_reviewItem.reset();
    m_scanError = code;
    m_scanErrorTimer->start(4000);
    rebuildBody();
}

// Closing comes last because it may lead to the page's destruction. The destructor repeats the
// cleanup, which also covers a page that goes away without passing through here.
void InventoryAddProductPage::handleBack()
{
    stopScanner();
    m_env.bloc->resetSourceCatalog();
    if (m_env.close)
        m_env.close();
}

ui::ModalRoute* openAddProductSheet(QWidget* context, AddProductPageEnv env)
{
    env.inSheet = true;
    auto* page = new InventoryAddProductPage(std::move(env), nullptr, context);
    page->setObjectName(QStringLiteral("addProductSheetPage"));
    QPointer<InventoryAddProductPage> guard(page);
    // Set once the page exists, since the callback has to find the modal through it. The guarded
    // pointer turns a call after the page's destruction into nothing.
    page->m_env.close = [guard] {
        if (guard)
            ui::closeModalOf(guard);
    };
    ui::ModalShellOptions o;
    o.title = ui::tx(context, "Add Product", "إضافة منتج");
    o.subtitle = kInvite.resolve(languageOf(context));
    // The shell's close action takes the same path as back, so the scanner stops and the catalogue
    // is reset before the sheet closes.
    o.onClose = [guard] {
        if (guard)
            guard->handleBack();
    };
    o.expand = true;
    auto* shell = new ui::AppModalShell(page, o, context);
    shell->setObjectName(QStringLiteral("addProductSheet"));
    ui::SideSheetOptions sheet;
    sheet.maxWidth = 520;
    return ui::AppModal::sideSheet(context, shell, 1.0 / 3.0, o.title, sheet);
}

} // namespace tavrin::inventory
