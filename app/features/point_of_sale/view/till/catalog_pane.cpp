/*
 * Shows the searchable catalogue: a search row, a strip of category chips, the product area and,
 * when wide, a quick actions bar. User input goes out as events to the catalogue and orders blocs,
 * and their state changes come back to refresh the view. A catalogue change first updates the
 * loading flags, then the item model, then the strip and the item area, because both of those read
 * the flags through isLoading(). Three waits can show skeletons: the first load, a reload that
 * emptied the data, and a running bootstrap.
 */
#include "features/point_of_sale/view/till/catalog_pane.h"

#include "core/time/clock.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/app_tokens.h"
#include "core/utils/widgets/common/lottie_view.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "features/point_of_sale/view/state/catalogue_bloc.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "features/point_of_sale/view/till/catalog_loading_views.h"
#include "features/point_of_sale/view/till/product_grid.h"
#include "features/point_of_sale/view/till/quick_actions_bar.h"
#include "core/utils/layout/app_motion.h"
#include "features/point_of_sale/view/till/till_search_field.h"
#include "features/point_of_sale/view/till/till_style.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin::pos::till {

namespace oev = orders_event;
namespace cev = catalog_event;

CatalogChip::CatalogChip(const QString& text, Tone tone, std::optional<int> fixedWidth, QWidget* parent)
    : QAbstractButton(parent), m_tone(tone), m_from(tone), m_fixedWidth(fixedWidth)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFont(till::font(this, 13, tone == Tone::normal ? 500 : 700));
    if (fixedWidth)
        setFixedWidth(*fixedWidth);
    // A chip without a fixed width may not grow beyond 220, the same cap that sizeHint applies.
    setMaximumWidth(fixedWidth.value_or(220));
}

QSize CatalogChip::sizeHint() const
{
    // The 28 covers the 12 of padding per side that paintEvent takes, plus a little spare. Text 60
    // wide gives a chip of 88, which leaves 63 for the text, so it is not elided; text 200 wide is
    // capped at 220 and is.
    const int w = m_fixedWidth.value_or(std::min(220, fontMetrics().horizontalAdvance(text()) + 28));
    return {w, 32};
}

// Expects m_tone to hold the target already; it sets the starting tone and drives m_progress,
// which paintEvent uses to blend the two. Equal tones need no motion.
void CatalogChip::changeFrom(Tone previous, int ms)
{
    if (previous == m_tone)
        return;
    m_from = previous;
    ui::runMotion(this, QStringLiteral("chipTone"), ms, QEasingCurve::Linear, [this](double v) {
        m_progress = v;
        update();
    });
}

void CatalogChip::setTone(Tone tone, int ms)
{
    if (tone == m_tone)
        return;
    const Tone previous = m_tone;
    m_tone = tone;
    setFont(till::font(this, 13, tone == Tone::normal ? 500 : 700));
    // The heavier font of a highlighted or main chip changes the text width, so the layout has to
    // ask for the size again.
    updateGeometry();
    m_progress = 0;
    // Only schedules a paint, which happens after this method returns and so sees the m_progress
    // that is set below.
    update();
    // With no duration the chip jumps to the new colours, as progress 1 makes paintEvent ignore
    // the old tone.
    if (ms <= 0) {
        m_progress = 1;
        return;
    }
    changeFrom(previous, ms);
}

namespace {
struct ChipColors {
    QColor fill, fg, border;
};
ChipColors chipColors(const QWidget* w, CatalogChip::Tone tone)
{
    const auto& s = ui::Ctx::colorScheme(w);
    switch (tone) {
    case CatalogChip::Tone::highlighted: return {s.secondary, s.onSecondary, s.secondary};
    case CatalogChip::Tone::main: return {s.primary, s.onPrimary, s.primary};
    case CatalogChip::Tone::normal: break;
    }
    return {cardFill(w), s.onSurface, s.isDark() ? s.outlineVariant : QColor(0xE3, 0xE6, 0xEA)};
}
} // namespace

void CatalogChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards keeps the one-pixel border inside the widget instead of cutting it at
    // the edge.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const ChipColors to = chipColors(this, m_tone);
    ChipColors c = to;
    if (m_progress < 1) {
        // Both ends are resolved from the colour scheme at paint time, so no colours are stored in
        // the chip, only tones.
        const ChipColors from = chipColors(this, m_from);
        c = {ui::lerpColor(from.fill, to.fill, m_progress), ui::lerpColor(from.fg, to.fg, m_progress),
             ui::lerpColor(from.border, to.border, m_progress)};
    }
    p.setPen(QPen(c.border, 1));
    p.setBrush(c.fill);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setPen(c.fg);
    const int pad = m_fixedWidth ? 4 : 12;
    p.drawText(r.adjusted(pad, 0, -pad, 0), Qt::AlignCenter,
               fontMetrics().elidedText(text(), Qt::ElideRight, int(r.width()) - 2 * pad));
}

CatalogPane::CatalogPane(Params params, QWidget* parent) : QWidget(parent), m_p(std::move(params))
{
    setObjectName(QStringLiteral("catalogPane"));
    m_timers = m_p.env->timers;
    // The environment may bring its own timer factory; otherwise the pane owns one. m_timers is a
    // plain pointer in both cases.
    if (!m_timers) {
        m_ownTimers = std::make_unique<QtTimerFactory>();
        m_timers = m_ownTimers.get();
    }
    const bool narrow = m_p.isNarrow;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Search row.
    auto* searchRow = new QHBoxLayout;
    // One percent of the window width, but 8 at least: a window of 1280 gives 13, one of 600 gives
    // 6 and so uses 8.
    const int side = int(std::lround(0.01 * ui::windowWidth(this)));
    const int vert = narrow ? 8 : int(std::lround(0.02 * ui::windowHeight(this)));
    searchRow->setContentsMargins(std::max(8, side), vert, std::max(8, side), narrow ? 6 : vert / 2);
    searchRow->setSpacing(8);
    TillSearchField::Params sp;
    sp.controller = m_p.searchController;
    sp.hint = ui::tx(this, "search", "بحث");
    sp.onChanged = [this](const QString& t) { onSearch(t); };
    sp.onSubmitted = [this](const QString& t) { onSearch(t); };
    sp.onClear = [this] { m_p.env->catalog->add(cev::SearchCleared{}); };
    sp.height = narrow ? 38 : 50;
    m_search = new TillSearchField(sp, this);
    searchRow->addWidget(m_search, 1);
    if (narrow) {
        class ScannerButton : public QAbstractButton {
        public:
            using QAbstractButton::QAbstractButton;
            [[nodiscard]] QSize sizeHint() const override { return {40, 40}; }

        protected:
            void paintEvent(QPaintEvent*) override
            {
                const auto& s = ui::Ctx::colorScheme(this);
                QPainter p(this);
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Qt::NoPen);
                p.setBrush(s.primary);
                p.drawRoundedRect(QRectF(rect()), 10, 10);
                paintTillIcon(p, TillIcon::barcode, QRectF(rect()).adjusted(9, 9, -9, -9), s.onPrimary);
            }
        };
        auto* b = new ScannerButton(this);
        b->setFixedSize(40, 40);
        b->setCursor(Qt::PointingHandCursor);
        b->setAccessibleName(ui::tx(this, "Scanner", "الماسح الضوئي"));
        // The callback is tested at the tap because the pane may be built without one.
        connect(b, &QAbstractButton::clicked, this, [this] {
            if (m_p.onScannerTap)
                m_p.onScannerTap();
        });
        m_scannerButton = b;
        searchRow->addWidget(b);
    } else {
        // Gets its width in resizeEvent, as the share depends on the pane's width, which is not
        // settled yet.
        m_searchSpacer = new QWidget(this);
        m_searchSpacer->setFixedHeight(1);
        searchRow->addWidget(m_searchSpacer);
    }
    column->addLayout(searchRow);

    // Category row.
    m_categoryRow = new QWidget(this);
    // Matches the height the skeleton strip fixes for itself, so the row does not jump when the
    // chips replace it.
    m_categoryRow->setFixedHeight(narrow ? 38 : 40);
    m_categoryLayout = new QHBoxLayout(m_categoryRow);
    m_categoryLayout->setContentsMargins(std::max(8, side), 0, std::max(8, side), 0);
    m_categoryLayout->setSpacing(8);
    column->addWidget(m_categoryRow);
    column->addSpacing(8);

    // Items.
    m_itemStack = new QStackedWidget(this);
    m_model = new CatalogueItemsModel(this);
    ProductGrid::Callbacks cb;
    // The grid can ask before any order tab exists; the quantity is then 0 and getItemQty is not
    // called.
    cb.quantityOf = [this](int id) { return m_p.env->orders->state().hasTabs() ? m_p.env->orders->getItemQty(id) : 0; };
    cb.onQuantityChanged = [this](const PosItemEntity& item, int before, int after) { onQuantityChanged(item, before, after); };
    cb.onCardTap = [this](const PosItemEntity& item) { onCardTap(item); };
    m_grid = new ProductGrid(m_model, narrow, cb, m_itemStack);
    // Four columns is a starting guess; refreshItemArea swaps the widget once the real count is
    // known.
    m_loadingView = narrow ? PosCatalogLoadingViews::narrowItems(m_itemStack) : PosCatalogLoadingViews::wideItems(4, m_itemStack);
    if (!narrow) {
        m_emptyView = new QWidget(m_itemStack);
        auto* ev = new QVBoxLayout(m_emptyView);
        ev->addStretch(1);
        auto* anim = new ui::LottieView(QStringLiteral(":/assets/icons/doodle_empty_order_box.json"),
                                        0.15 * ui::windowHeight(this), true, m_emptyView);
        ev->addWidget(anim, 0, Qt::AlignHCenter);
        m_emptyText = new QLabel(ui::tx(this, "No Items Found", "لم بتم العثور على منتجات"), m_emptyView);
        m_emptyText->setTextFormat(Qt::PlainText);
        m_emptyText->setFont(till::font(this, 16, 600));
        m_emptyText->setAlignment(Qt::AlignCenter);
        ev->addWidget(m_emptyText);
        ev->addStretch(2);
    } else {
        // Blank when nothing is found; only a failure is written here.
        m_emptyView = new QWidget(m_itemStack);
        auto* ev = new QVBoxLayout(m_emptyView);
        m_emptyText = new QLabel(m_emptyView);
        m_emptyText->setTextFormat(Qt::PlainText);
        m_emptyText->setFont(till::font(this, 14, 600));
        m_emptyText->setAlignment(Qt::AlignCenter);
        m_emptyText->setWordWrap(true);
        m_emptyText->hide();
        ev->addWidget(m_emptyText);
    }
    auto* gridHolder = new QWidget(m_itemStack);
    auto* gl = new QVBoxLayout(gridHolder);
    gl->setContentsMargins(std::max(8, side), 0, std::max(8, side), 0);
    gl->addWidget(m_grid);
    // The order fixes the page indexes: 0 loading, 1 empty, 2 results. refreshItemArea and
    // itemArea use these numbers directly.
    m_itemStack->addWidget(m_loadingView);
    m_itemStack->addWidget(m_emptyView);
    m_itemStack->addWidget(gridHolder);
    column->addWidget(m_itemStack, 1);

    if (!narrow) {
        m_quickActions = new QuickActionsBar(m_p.env->go, this);
        m_quickActions->setFixedHeight(std::max(110, int(std::lround(0.16 * ui::windowHeight(this)))));
        column->addWidget(m_quickActions);
    }

    // The first load gives up waiting after a while, whatever the data.
    m_initialTimer = m_timers->create();
    m_initialTimer->setSingleShot(true);
    connect(m_initialTimer.get(), &Timer::timeout, this, [this] {
        // The wait may have ended earlier through data or a search, in which case there is nothing
        // to redraw.
        if (m_initialLoading) {
            m_initialLoading = false;
            refreshItemArea();
            rebuildCategoryRow();
        }
    });
    m_initialTimer->start(kInitialLoadingMs);

    if (m_p.env->watchBootstrapPhase) {
        // The callback holds a guarded pointer, so a phase reported after the pane is gone is
        // ignored.
        QPointer<CatalogPane> self(this);
        m_bootstrapSub = m_p.env->watchBootstrapPhase(this, [self](const QString& phase) {
            if (!self)
                return;
            // Only a change into or out of "in_progress" matters; moves between other phases cause
            // no redraw.
            const bool busy = phase == QLatin1String("in_progress");
            if (busy == self->m_bootstrapInProgress)
                return;
            self->m_bootstrapInProgress = busy;
            self->refreshItemArea();
            self->rebuildCategoryRow();
        });
    }

    connect(m_p.env->catalog.get(), &BlocBase::stateChanged, this, &CatalogPane::onCatalogState);
    // Cart changes touch the quantities alone; the item model and the strip stay as they are.
    connect(m_p.env->orders.get(), &BlocBase::stateChanged, this, [this] { m_grid->refreshQuantities(); });
    // The signal reports later changes, so the current state is applied once by hand. This must
    // stay after the widgets are built, since it uses the grid's model, the strip and the stack.
    onCatalogState();
}

CatalogPane::~CatalogPane() = default;

// A failure or a search text ends the skeleton whatever the flags say, so an error or an empty
// search result can be shown. Callers also check that there is nothing to display: items for the
// grid, categories for the strip.
bool CatalogPane::isLoading() const
{
    const PosCatalogState& s = m_p.env->catalog->state();
    return (m_initialLoading || m_reloadLoading || m_bootstrapInProgress) && !s.failure
           && s.searchQuery.trimmed().isEmpty();
}

CatalogPane::ItemArea CatalogPane::itemArea() const
{
    const int i = m_itemStack->currentIndex();
    return i == 0 ? ItemArea::loading : i == 1 ? ItemArea::empty : ItemArea::results;
}

// Runs on the next turn of the event loop, outside the state handler that asked for it. The
// situation may have changed by then, so the work passed in has to test its flags again.
void CatalogPane::afterFrame(std::function<void()> run)
{
    QTimer::singleShot(0, this, std::move(run)); // dropped with the pane
}

void CatalogPane::onCatalogState()
{
    // The two loading steps come before the model and the redraws: the first can record that data
    // has arrived, which the second reads.
    const PosCatalogState& s = m_p.env->catalog->state();
    maybeFinishInitialLoading(s);
    handleReloadLoading(s);
    // The model holds the state's own list: the same list is left alone, and a list of equal
    // length with the same shown figures (a reload that brought back the same items) too.
    if (!sameShownItems(m_model->items(), s.items))
        m_model->setItems(s.items);
    rebuildCategoryRow();
    refreshItemArea();
}

void CatalogPane::maybeFinishInitialLoading(const PosCatalogState& s)
{
    // Categories alone count as having loaded, yet they do not end the first wait: that takes
    // items, a search text or the timer.
    if (!s.categories.empty() || !s.items.empty())
        m_hasLoadedOnce = true;
    if (!m_initialLoading)
        return;
    if (!s.items.empty() || !s.searchQuery.trimmed().isEmpty())
        afterFrame([this] {
            // The timer or an earlier queued call may have ended the wait in the meantime.
            if (!m_initialLoading)
                return;
            m_initialLoading = false;
            refreshItemArea();
            rebuildCategoryRow();
        });
}

// Decides whether an emptied catalogue is a reload in progress or a real empty result. Going from
// 12 items and 4 categories to none of either, with the same selection and search, starts the
// skeleton; losing the items while the categories remain does not.
void CatalogPane::handleReloadLoading(const PosCatalogState& s)
{
    // Taken before m_last is overwritten. Storing first, ahead of the early returns, means the
    // next call compares with the state right before it even when this one stops early.
    const std::optional<Seen> previous = m_last;
    m_last = Seen{s.selectedCategoryId, s.selectedSubcategoryId, s.searchQuery, !s.items.empty(), !s.categories.empty()};
    if (!s.items.empty()) {
        m_hasLoadedOnce = true;
        m_reloadTimedOut = false;
    }
    if (!s.items.empty() || !s.categories.empty())
        m_reloadTimedOut = false;
    if (m_initialLoading)
        return;
    // A search shows its own result, empty or not, so a reload skeleton ends at once.
    if (!s.searchQuery.trimmed().isEmpty()) {
        stopReloadLoading();
        return;
    }
    // Already waiting: items end the wait after this handler, while categories alone let it go on.
    if (m_reloadLoading) {
        if (!s.items.empty())
            afterFrame([this] { stopReloadLoading(); });
        return;
    }
    // After a wait that ran out, the empty view stays until items or categories arrive and clear
    // the flag.
    if (m_reloadTimedOut)
        return;
    if (previous
        && (previous->category != s.selectedCategoryId || previous->subcategory != s.selectedSubcategoryId
            || previous->search != s.searchQuery))
        return; // an empty result of a new selection is a real empty result
    const bool hadData = previous && (previous->items || previous->categories);
    if (m_hasLoadedOnce && s.items.empty() && s.categories.empty() && hadData)
        afterFrame([this] { startReloadLoading(); });
}

void CatalogPane::startReloadLoading()
{
    // More than one start can be queued by afterFrame; the second must not replace a running
    // timer.
    if (m_reloadLoading)
        return;
    m_reloadLoading = true;
    m_reloadTimer = m_timers->create();
    m_reloadTimer->setSingleShot(true);
    connect(m_reloadTimer.get(), &Timer::timeout, this, [this] {
        if (!m_reloadLoading)
            return;
        m_reloadLoading = false;
        // Remembers that this wait gave up, which keeps handleReloadLoading from starting it again
        // on the next empty state.
        m_reloadTimedOut = true;
        refreshItemArea();
        rebuildCategoryRow();
    });
    m_reloadTimer->start(kReloadWaitMs);
    refreshItemArea();
    rebuildCategoryRow();
}

void CatalogPane::stopReloadLoading()
{
    if (!m_reloadLoading)
        return;
    // Without the stop, a late timeout could hit a newer wait. Unlike the timeout, this path
    // leaves m_reloadTimedOut alone, so another reload can show its skeleton.
    if (m_reloadTimer)
        m_reloadTimer->stop();
    m_reloadLoading = false;
    refreshItemArea();
    rebuildCategoryRow();
}

// Blank text counts as a cleared search. Other text is passed on untrimmed.
void CatalogPane::onSearch(const QString& text)
{
    if (!text.trimmed().isEmpty())
        m_p.env->catalog->add(cev::Searched{text});
    else
        m_p.env->catalog->add(cev::SearchCleared{});
}

void CatalogPane::refreshItemArea()
{
    // Items win over everything else: while the model has rows, the results stay visible even
    // during a load or after a failure.
    const bool empty = m_model->rowCount() == 0;
    if (empty && isLoading()) {
        if (!m_p.isNarrow) {
            // Before the first layout the stack may have no width, so the pane's own width stands
            // in.
            const int cols = ProductGrid::columnsFor(m_itemStack->width() > 0 ? m_itemStack->width() : width());
            if (cols != m_loadingView->columns()) {
                auto* fresh = PosCatalogLoadingViews::wideItems(cols, m_itemStack);
                // The new placeholder takes index 0 before the old one leaves, so the empty and
                // results pages end up at 1 and 2 again.
                m_itemStack->insertWidget(0, fresh);
                m_itemStack->removeWidget(m_loadingView);
                m_loadingView->deleteLater();
                m_loadingView = fresh;
            }
        }
        m_itemStack->setCurrentIndex(0);
    } else if (empty) {
        const session::FailureRef& failure = m_p.env->catalog->state().failure;
        // The failure's own text replaces the usual one. The wide view writes the usual text back
        // once the failure is gone; the narrow view hides its label instead.
        if (failure)
            m_emptyText->setText(ui::Ctx::tr(this, failure->exception.message()));
        else if (!m_p.isNarrow)
            m_emptyText->setText(ui::tx(this, "No Items Found", "لم بتم العثور على منتجات"));
        if (m_p.isNarrow)
            m_emptyText->setVisible(failure != nullptr);
        m_itemStack->setCurrentIndex(1);
    } else {
        m_itemStack->setCurrentIndex(2);
    }
}

// Brings the chip strip in line with the state at the least cost: nothing when the key is
// unchanged, new tones when the same categories are shown, and a full rebuild otherwise. The
// rebuild yields a skeleton, the strip of categories, or the subcategories of the selected one.
void CatalogPane::rebuildCategoryRow()
{
    const PosCatalogState& s = m_p.env->catalog->state();
    const bool skeleton = isLoading() && s.categories.empty();
    // The search text is not part of the strip: a keystroke leaves its chips alone.
    auto key = std::make_tuple(s.categories, s.selectedCategoryId, s.selectedSubcategoryId, skeleton);
    // States arrive for item changes as well; skipping equal keys keeps the chips, their running
    // motion and the scroll position.
    if (m_rowKey && *m_rowKey == key)
        return;
    m_rowKey = key;

    using Tone = CatalogChip::Tone;
    // Points into the state's list, so it is used within this call only; the click handlers
    // capture ids instead.
    const PosCategoryEntity* selected = nullptr;
    for (const auto& c : s.categories)
        if (s.selectedCategoryId && c.id == *s.selectedCategoryId) {
            selected = &c;
            break;
        }
    // The strip of every category stays; a new selection among the same categories retones it.
    const bool everyCategory = !skeleton && (!selected || selected->subcategories.empty())
                               && (!s.selectedCategoryId || selected);
    // The tone of the "All" chip (no id) or of a category's chip on the strip of every category.
    const auto toneOf = [&](std::optional<int> categoryId) {
        // "All" also lights up when the selected id is not among the categories and no subcategory
        // is chosen, so the strip still shows a selection.
        if (!categoryId)
            return (!s.selectedCategoryId || (!selected && !s.selectedSubcategoryId)) ? Tone::highlighted : Tone::normal;
        return selected && selected->id == *categoryId ? Tone::highlighted : Tone::normal;
    };
    // Retoning keeps the chip widgets, so colours can ease in place and the strip does not scroll
    // back. It needs the last strip to be the full one for these same categories.
    if (everyCategory && m_mainStripCategories && *m_mainStripCategories == s.categories && !m_subStrip
        && !m_categorySkeleton) {
        // One entry per category plus "All". Two categories sharing id 5 would share a key, giving
        // 2 entries where 3 are expected, and the strip is rebuilt.
        bool whole = m_mainChips.size() == s.categories.size() + 1;
        for (const auto& [k, chip] : m_mainChips)
            whole = whole && chip;
        if (whole) {
            std::map<QString, Tone> tones;
            const auto retone = [&](const QString& k, std::optional<int> id) {
                CatalogChip* chip = m_mainChips[k];
                chip->setTone(toneOf(id), ui::AppMotion::duration(this, kCategoryChipMs));
                tones[k] = chip->tone();
            };
            retone(QStringLiteral("all"), std::nullopt);
            for (const auto& c : s.categories)
                retone(QStringLiteral("cat:%1").arg(c.id), c.id);
            m_chipTones = std::move(tones);
            return;
        }
    }
    m_mainChips.clear();
    m_mainStripCategories.reset();

    while (QLayoutItem* item = m_categoryLayout->takeAt(0)) {
        // takeAt gives up the layout item but does not delete its widget, so both are deleted, the
        // widget first because it is reached through the item.
        delete item->widget();
        delete item;
    }
    m_categorySkeleton = skeleton;
    m_subStrip = false;
    if (skeleton) {
        // Forgetting the tones and the open category makes the strip after a skeleton start fresh,
        // without easing from colours last seen before the load.
        m_chipTones.clear();
        m_subStripMain.reset();
        m_categoryLayout->addWidget(PosCatalogLoadingViews::categoryStrip(m_p.isNarrow, m_categoryRow), 1);
        return;
    }
    const QString lc = lang(this);
    auto* scroll = new QScrollArea(m_categoryRow);
    scroll->setFrameShape(QFrame::NoFrame);
    // The bars are hidden to keep the row at its fixed height; the area can still be scrolled.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto* strip = new QWidget;
    strip->setAutoFillBackground(false);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 3, 0, 3);
    row->setSpacing(8);
    auto* catalog = m_p.env->catalog.get();

    std::map<QString, Tone> tones;
    // A chip that was on the last strip under the same identity eases into its new highlight.
    // The chips are not in the pane yet: the pane's motion setting decides their time.
    auto place = [&](CatalogChip* chip, const QString& key, int ms) {
        // Notes the tone for the next rebuild, then compares with the last one. A chip that was
        // highlighted and is now normal fades between the two; a chip with a new key starts in its
        // final colours.
        tones[key] = chip->tone();
        if (auto it = m_chipTones.find(key); it != m_chipTones.end())
            chip->changeFrom(it->second, ui::AppMotion::duration(this, ms));
        row->addWidget(chip);
    };
    if (!selected || selected->subcategories.empty()) {
        m_subStripMain.reset();
        auto* all = new CatalogChip(ui::tx(this, "All", "الكل"), toneOf(std::nullopt), 50, strip);
        connect(all, &QAbstractButton::clicked, this, [catalog] { catalog->add(cev::CategorySelected{std::nullopt}); });
        place(all, QStringLiteral("all"), kCategoryChipMs);
        // A selected id missing from the list leaves only "All".
        if (!s.selectedCategoryId || selected) {
            // Recorded for the full strip alone, so a strip showing just "All" is not taken for
            // one that can be retoned.
            m_mainChips[QStringLiteral("all")] = all;
            for (const auto& c : s.categories) {
                const QString chipKey = QStringLiteral("cat:%1").arg(c.id);
                auto* chip = new CatalogChip(displayName(c.name, lc), toneOf(c.id), std::nullopt, strip);
                const int id = c.id;
                // The chip's tone at the tap says whether it is the selection (a tap unselects it).
                connect(chip, &QAbstractButton::clicked, this, [catalog, id, chip] {
                    // Read from the chip and not captured, because retoning changes the selection
                    // while this connection lives on.
                    const bool hl = chip->tone() == Tone::highlighted;
                    catalog->add(cev::CategorySelected{hl ? std::nullopt : std::optional<int>(id)});
                });
                place(chip, chipKey, kCategoryChipMs);
                m_mainChips[chipKey] = chip;
            }
            m_mainStripCategories = s.categories;
        }
    } else {
        m_subStrip = true;
        // The main strip and the skeleton clear m_subStripMain, so coming back to the same
        // category counts as entering again, while switching subcategories within it does not.
        const bool entering = m_subStripMain != selected->id;
        if (entering)
            m_chipTones.clear(); // a new strip: its chips start in their own colours
        m_subStripMain = selected->id;
        auto* main = new CatalogChip(displayName(selected->name, lc), Tone::main, std::nullopt, strip);
        connect(main, &QAbstractButton::clicked, this, [catalog] { catalog->add(cev::CategorySelected{std::nullopt}); });
        place(main, QStringLiteral("main"), kSubChipMs);
        auto* all = new CatalogChip(ui::tx(this, "All", "الكل"), s.selectedSubcategoryId ? Tone::normal : Tone::highlighted, 50, strip);
        connect(all, &QAbstractButton::clicked, this, [catalog] { catalog->add(cev::SubcategorySelected{std::nullopt}); });
        place(all, QStringLiteral("subAll"), kSubChipMs);
        for (const auto& sub : selected->subcategories) {
            // This value can be captured by the click handler: a subcategory strip is rebuilt when
            // the selection changes, so its chips do not outlive it.
            const bool hl = s.selectedSubcategoryId && *s.selectedSubcategoryId == sub.id;
            auto* chip = new CatalogChip(displayName(sub.name, lc), hl ? Tone::highlighted : Tone::normal, std::nullopt, strip);
            const int id = sub.id;
            connect(chip, &QAbstractButton::clicked, this, [catalog, id, hl] {
                catalog->add(cev::SubcategorySelected{hl ? std::nullopt : std::optional<int>(id)});
            });
            place(chip, QStringLiteral("sub:%1").arg(id), kSubChipMs);
        }
        // The strip grows a little and fades in as it replaces the category strip.
        if (const int entryMs = ui::AppMotion::duration(this, kStripEntryMs); entering && entryMs > 0) {
            auto* effect = new ui::ScaleFadeEffect(strip);
            // The strip takes ownership of the effect. Clearing it when the motion ends deletes
            // it, and stripAnimating then reports false.
            strip->setGraphicsEffect(effect);
            ui::runMotion(
                strip, QStringLiteral("stripEntry"), entryMs, QEasingCurve::OutCubic,
                [effect](double v) {
                    effect->setOpacity(v);
                    // At v = 0 the strip has its starting scale, and at v = 1 exactly its full
                    // size.
                    effect->setScale(kStripStartScale + (1 - kStripStartScale) * v);
                },
                [strip] { strip->setGraphicsEffect(nullptr); });
        }
    }
    // Stored after the chips are placed, since place() still compares against the tones of the
    // previous strip.
    m_chipTones = std::move(tones);
    // Takes up the spare width so the chips stay together at the leading edge.
    row->addStretch(1);
    scroll->setWidget(strip);
    strip->setAutoFillBackground(false); // setWidget turns it on
    m_categoryLayout->addWidget(scroll, 1);
}

// Relies on the entry effect being removed at the end of its motion: a strip that still carries
// one is still entering.
bool CatalogPane::stripAnimating() const
{
    for (auto* w : m_categoryRow->findChildren<QWidget*>())
        if (qobject_cast<ui::ScaleFadeEffect*>(w->graphicsEffect()))
            return true;
    return false;
}

// Gives the chips in reading order. findChildren does not follow screen positions, so they are
// sorted by their x in the window and reversed for right-to-left; the order is meaningful once the
// strip is laid out.
std::vector<CatalogChip*> CatalogPane::chips() const
{
    std::vector<CatalogChip*> out;
    for (auto* c : m_categoryRow->findChildren<CatalogChip*>())
        out.push_back(c);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) {
        return a->mapTo(a->window(), QPoint()).x() < b->mapTo(b->window(), QPoint()).x();
    });
    if (layoutDirection() == Qt::RightToLeft)
        std::reverse(out.begin(), out.end());
    return out;
}

CatalogChip* CatalogPane::chip(const QString& text) const
{
    // Compares the full text, not the elided one on screen. The first match wins, and null means
    // there is none.
    for (auto* c : m_categoryRow->findChildren<CatalogChip*>())
        if (c->text() == text)
            return c;
    return nullptr;
}

// Removal is tested first, so 3 to 0 removes the line. 2 to 3 updates it to 3, and 0 to 1 adds the
// item.
void CatalogPane::onQuantityChanged(const PosItemEntity& item, int before, int after)
{
    auto& orders = *m_p.env->orders;
    if (after <= 0)
        orders.add(oev::RemoveItem{item.id});
    else if (before != 0)
        orders.add(oev::UpdateQuantity{item.id, after, std::nullopt});
    else
        orders.add(oev::AddItem{item, 1}); // the first plus adds one piece
}

void CatalogPane::onCardTap(const PosItemEntity& item)
{
    auto orders = m_p.env->orders;
    if (!orders->state().hasTabs() || !m_p.env->noteModal)
        return;
    // The line pointer is read before the modal opens and not kept, as the cart may change while
    // the modal is up.
    const PosCartLineEntity* line = orders->state().activeTab().order.line(item.id);
    const int qty = line ? line->quantity : 0;
    const QString note = line && line->note ? *line->note : QString();
    // Captures its own copies of the orders handle and the item and nothing of the pane.
    m_p.env->noteModal(this, item, qty, note, [orders, item](int quantity, const QString& text) {
        // Asked again at confirmation, not at the tap. An item not in the cart and confirmed at 3
        // is added with 1 first, then the update sets 3 and the note.
        if (orders->getItemQty(item.id) == 0)
            orders->add(oev::AddItem{item, 1});
        orders->add(oev::UpdateQuantity{item.id, quantity, text});
    });
}

void CatalogPane::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The spacer takes a quarter of the window from a pane width of 920 up, else a twentieth: in a
    // 1280 window, a pane of 1000 gives 320 and one of 900 gives 64.
    if (m_searchSpacer)
        m_searchSpacer->setFixedWidth(int(std::lround((width() >= 920 ? 0.25 : 0.05) * ui::windowWidth(this))));
    // A new width can change the column count of the loading placeholders.
    refreshItemArea();
}

} // namespace tavrin::pos::till
