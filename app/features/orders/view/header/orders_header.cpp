/*
 * Draws the strips that switch the dataset, the view and the status tab of the orders, in wide and
 * compact forms. Each strip is an OrdersStateView whose constructor ends with start, which builds
 * the widgets once and then listens to the bloc. On a state change a predicate compares the state
 * last built with the current one: a difference rebuilds the content, anything else goes to
 * refresh, where some strips update their counts in place. Taps run the other way: a callback
 * sends an event to the bloc, and the strip follows when the new state comes back.
 */
#include "features/orders/view/header/orders_header.h"

#include "core/utils/layout/responsive.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"
#include "features/orders/support/order_formatting.h"
#include "features/orders/view/state/orders_bloc.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavrin::orders {

namespace {

// Display order of the datasets. OrdersCompactDatasetTabs also reads it by index beside its
// stretch factors, so a new entry needs a factor there.
constexpr OrderDataset kDatasets[] = {OrderDataset::all, OrderDataset::orders, OrderDataset::subOrders};

bool arabicAt(const QWidget* w)
{
    return ui::kitEnv(w)->languageCode() == QLatin1String("ar");
}

// Suffix of the object names given to the dataset tabs in build; segment() and tab() look the
// widgets up by the same name, so both sides must go through this function.
QString datasetKey(OrderDataset d)
{
    return datasetName(d);
}

// What a status strip is made of: the dataset, the tab chosen and the tabs themselves. Counts are
// not part of it; they change in place.
bool tabsChanged(const OrdersState& a, const OrdersState& b)
{
    // The config status counts as well as the config: if loading ends without a config, only the
    // status differs, and the skeleton must still give way to the default tabs.
    return a.activeDataset != b.activeDataset || a.scope().activeTab != b.scope().activeTab || a.config != b.config ||
           a.configStatus != b.configStatus;
}

bool datasetChanged(const OrdersState& a, const OrdersState& b)
{
    return a.activeDataset != b.activeDataset;
}

// The all-orders figure is the sum of the other two and not a count of its own: 12 orders and 5
// sub-orders show 17.
qint64 datasetCount(const OrdersState& s, OrderDataset d)
{
    return d == OrderDataset::all ? s.dataSetCount(OrderDataset::orders) + s.dataSetCount(OrderDataset::subOrders)
                                  : s.dataSetCount(d);
}

// A row that scrolls sideways without a visible bar, for strips wider than the window.
QScrollArea* sidewaysRow(QWidget* content, QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("ordersTabScroller"));
    area->setFrameShape(QFrame::NoFrame);
    // Lets the content grow to the width of the area, so the stretch at the end of a short row
    // takes up the spare room; a row that is wider keeps its size and scrolls.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The second selector reaches through the viewport to the content widget, so what the strip
    // paints behind the row shows through.
    area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    area->viewport()->setAutoFillBackground(false);
    area->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    area->setWidget(content);
    // The height is read once from the content's layout, so callers must add the tabs or chips
    // before they call this.
    area->setFixedHeight(content->sizeHint().height());
    return area;
}

QString loadingTabsText(const QWidget* w)
{
    return ui::tx(w, "Loading tabs", "جارٍ تحميل التبويبات");
}

} // namespace

QString orderDatasetLabel(OrderDataset d, bool arabic)
{
    switch (d) {
    case OrderDataset::all:
        return arabic ? QStringLiteral("الكل") : QStringLiteral("All");
    case OrderDataset::orders:
        return arabic ? QStringLiteral("الطلبات") : QStringLiteral("Orders");
    case OrderDataset::subOrders:
        return arabic ? QStringLiteral("الطلبات الفرعية") : QStringLiteral("Sub Orders");
    }
    // Reached only by a value outside the enum.
    return {};
}

// A key without a count reads as zero: the label "New" gives "New:7" with a count of 7 and "New:0"
// with none.
QString compactBadgeText(const QString& label, const TabCounts& counts, const QString& key)
{
    return label + QLatin1Char(':') + QString::number(counts.value(key).value_or(0));
}

QList<OrderTabDef> orderTabsOf(const OrdersState& s, OrderDataset d)
{
    // The all-orders dataset passes false here and so shares the tabs of the main orders. Without
    // a config both kinds get the same default tabs.
    if (s.config)
        return s.config->tabsFor(d == OrderDataset::subOrders);
    return defaultOrderTabs();
}

// True only while the first config is on its way. A reload that still has the old config keeps
// showing its tabs, and a load that ended without one falls back to the defaults in orderTabsOf.
bool tabsAwaitConfig(const OrdersState& s)
{
    return s.configStatus == SchemaStatus::loading && !s.config;
}

// ---- OrdersHeaderTab

OrdersHeaderTab::OrdersHeaderTab(const QString& label, std::optional<qint64> count, bool selected, Look look,
                                 std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_count(count), m_selected(selected), m_look(look), m_onTap(std::move(onTap))
{
    const auto& theme = ui::themeOf(this);
    auto* row = new QHBoxLayout(this);
    // The underlined look has 2 pixels more at the bottom than the raised one, since its 3 pixel
    // line is painted along the lower edge. The stretches on both sides of the row centre the
    // label and its badge together.
    row->setContentsMargins(look == Look::raised ? 12 : 14, 8, look == Look::raised ? 12 : 14, look == Look::raised ? 8 : 10);
    row->setSpacing(6);
    row->addStretch(1);
    m_row = row;
    m_label = new QLabel(label, this);
    m_label->setTextFormat(Qt::PlainText);
    QFont f = theme.font(ui::TextRole::labelLarge);
    f.setWeight(selected ? QFont::DemiBold : QFont::Medium);
    m_label->setFont(f);
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, labelColor());
    m_label->setPalette(pal);
    m_label->setStyleSheet(QStringLiteral("color: %1;").arg(labelColor().name(QColor::HexArgb)));
    row->addWidget(m_label);
    // The initializer list has already stored the count, and setCount returns early on an equal
    // value; without this reset no badge would be made.
    m_count.reset();
    setCount(count);
    row->addStretch(1);
    setCursor(selected ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

// An unchanged count costs nothing. Otherwise nullopt removes the badge, a number updates the one
// in place, and the first number creates it.
void OrdersHeaderTab::setCount(std::optional<qint64> count)
{
    if (count == m_count)
        return;
    m_count = count;
    if (!count) {
        delete m_badge;
        return;
    }
    if (m_badge) {
        m_badge->setCount(int(*count));
        return;
    }
    m_badge = new ui::AppCountBadge(int(*count), m_selected, false, this);
    const auto& cs = ui::themeOf(this).scheme;
    m_badge->setColors(cs.onPrimary, cs.primary, cs.onSurfaceVariant, cs.surfaceContainerHighest);
    m_badge->setObjectName(QStringLiteral("ordersTabCount"));
    // Right after the label, before the closing stretch once there is one.
    m_row->insertWidget(m_row->indexOf(m_label) + 1, m_badge);
}

QString OrdersHeaderTab::label() const
{
    return m_label->text();
}

QColor OrdersHeaderTab::labelColor() const
{
    const auto& cs = ui::themeOf(this).scheme;
    // The outline colour misses text contrast on the card surfaces; the variant text colour holds it.
    return m_selected ? cs.primary : cs.onSurfaceVariant;
}

// A selected tab is inert, so a tap on the current dataset or status sends no event. An empty
// callback is allowed.
void OrdersHeaderTab::tap()
{
    if (!m_selected && m_onTap)
        m_onTap();
}

void OrdersHeaderTab::mouseReleaseEvent(QMouseEvent* e)
{
    // The position is local to the tab, so a press that is dragged off and released outside does
    // not count as a tap.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        tap();
}

void OrdersHeaderTab::paintEvent(QPaintEvent*)
{
    if (!m_selected)
        return;
    const auto& theme = ui::themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_look == Look::raised) {
        // Drawn one pixel inside the widget, so that the border and its smoothed edge are not cut
        // off.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(ui::withOpacity(theme.scheme.outlineVariant, 0.6), 1));
        p.setBrush(theme.surfaces().elevated.isValid() ? theme.surfaces().elevated : theme.scheme.surface);
        p.drawRoundedRect(r, 10, 10);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(theme.scheme.primary);
        // The radius is half the line's height, which gives it round ends. In a tab 36 high the
        // line runs from y 33 to 36.
        p.drawRoundedRect(QRectF(0, height() - 3, width(), 3), 1.5, 1.5);
    }
}

// ---- OrdersStateView

OrdersStateView::OrdersStateView(std::shared_ptr<OrdersBloc> bloc, Changed changed, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_changed(std::move(changed))
{
    // Only the layout is made here. build is virtual and would not reach the derived class from
    // this constructor, so each derived constructor calls start() itself once the base is ready.
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
}

void OrdersStateView::start()
{
    m_shown = m_bloc->state();
    rebuild();
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] {
        const OrdersState& now = m_bloc->state();
        // m_shown is the state of the last build, not the last one received. It stays as it is
        // after a mere refresh, so the predicate judges each new state against what the widgets
        // were built from.
        if (!m_changed(m_shown, now)) {
            refresh(now);
            return;
        }
        m_shown = now;
        rebuild();
    });
}

void OrdersStateView::rebuild()
{
    // The old content may hold the tab whose tap led here, so it is deleted later, from the event
    // loop, and not at once. Until then it still exists, hence it is hidden and taken out of the
    // layout before the new content goes in.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
        layout()->removeWidget(m_content);
    }
    m_content = build(m_shown);
    if (m_content)
        layout()->addWidget(m_content);
    ++m_builds;
}

// ---- OrdersDatasetToggle

OrdersDatasetToggle::OrdersDatasetToggle(std::shared_ptr<OrdersBloc> bloc, QWidget* parent)
    : OrdersStateView(std::move(bloc), datasetChanged, parent)
{
    setObjectName(QStringLiteral("ordersDatasetToggle"));
    start();
}

OrdersHeaderTab* OrdersDatasetToggle::segment(OrderDataset d) const
{
    return findChild<OrdersHeaderTab*>(QStringLiteral("datasetSegment_") + datasetKey(d));
}

QWidget* OrdersDatasetToggle::build(const OrdersState&)
{
    // Counts from the container's current state, so a rebuild shows the latest totals.
    const OrdersState& s = bloc()->state();
    const bool ar = arabicAt(this);
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("ordersDatasetFrame"));
    frame->setAttribute(Qt::WA_StyledBackground);
    const auto& cs = ui::themeOf(this).scheme;
    // The id selector keeps the border and background on the frame; without it the rules would
    // pass down to the segments inside.
    frame->setStyleSheet(QStringLiteral("#ordersDatasetFrame { background: %1; border: 1px solid %2; border-radius: 12px; }")
                             .arg(cs.surfaceContainerLow.name(QColor::HexArgb), ui::withOpacity(cs.outlineVariant, 0.7).name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(2);
    // The selected segment is settled at construction; datasetChanged forces a rebuild when the
    // dataset moves, so no segment has to change its look later. Each callback holds the bloc
    // weakly: it does not prolong the bloc's life and does nothing once it is gone.
    for (OrderDataset d : kDatasets) {
        auto* seg = new OrdersHeaderTab(orderDatasetLabel(d, ar), datasetCount(s, d), d == s.activeDataset, OrdersHeaderTab::Look::raised,
                                        [b = std::weak_ptr<OrdersBloc>(bloc()), d] {
                                            if (auto bl = b.lock())
                                                addEvent(*bl, OrdersEvent::SelectDataset{d});
                                        },
                                        frame);
        seg->setObjectName(QStringLiteral("datasetSegment_") + datasetKey(d));
        row->addWidget(seg);
    }
    return frame;
}

// Runs for state changes that keep the dataset. setCount ignores equal values, so only segments
// with a new total are touched.
void OrdersDatasetToggle::refresh(const OrdersState& s)
{
    for (OrderDataset d : kDatasets)
        if (OrdersHeaderTab* seg = segment(d))
            seg->setCount(datasetCount(s, d));
}

// ---- OrdersViewToggle

OrdersViewToggle::OrdersViewToggle(std::shared_ptr<OrdersBloc> bloc, QWidget* parent)
    : OrdersStateView(std::move(bloc), [](const OrdersState& a, const OrdersState& b) { return a.scope().view != b.scope().view; },
                      parent)
{
    setObjectName(QStringLiteral("ordersViewToggle"));
    start();
}

QWidget* OrdersViewToggle::build(const OrdersState& s)
{
    const auto& cs = ui::themeOf(this).scheme;
    // The enum value travels as an int in the item and is cast back to OrderView in the callback
    // below, so both sides must use the same numbers.
    auto item = [&](OrderView v, ui::AppIcon icon, const char* en, const char* ar) {
        ui::SegmentedIconItem it(int(v), icon, ui::tx(this, en, ar));
        it.selectedIconColor = cs.primary;
        it.selectedBackground = ui::withOpacity(cs.primary, cs.isDark() ? 0.22 : 0.12);
        it.unselectedIconColor = cs.isDark() ? QColor::fromRgba(0xFF8A94A6) : QColor::fromRgba(0xFF94A3B8);
        return it;
    };
    QVector<ui::SegmentedIconItem> items{item(OrderView::cards, ui::AppIcon::cardsGrid, "Cards", "البطاقات"),
                                         item(OrderView::table, ui::AppIcon::tableGrid, "Table", "الجدول"),
                                         item(OrderView::kitchen, ui::AppIcon::chefHat, "Kitchen", "المطبخ")};
    // Captured by the callback to drop a pick of the view already shown. The copy cannot go stale,
    // as the strip is rebuilt, callback included, whenever the view changes.
    const OrderView current = s.scope().view;
    m_toggle = new ui::AppSegmentedIconToggle(std::move(items), int(current),
                                              [b = std::weak_ptr<OrdersBloc>(bloc()), current](const QVariant& v) {
                                                  const auto view = OrderView(v.toInt());
                                                  if (view == current)
                                                      return;
                                                  if (auto bl = b.lock())
                                                      addEvent(*bl, OrdersEvent::SetView{view});
                                              },
                                              this);
    m_toggle->setObjectName(QStringLiteral("ordersViewIcons"));
    auto* holder = new QWidget(this);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    // Moves the toggle from this widget into the holder, so it is deleted along with the holder at
    // the next rebuild.
    row->addWidget(m_toggle);
    return holder;
}

// ---- OrdersStatusTabs

OrdersStatusTabs::OrdersStatusTabs(std::shared_ptr<OrdersBloc> bloc, QWidget* parent)
    : OrdersStateView(std::move(bloc), tabsChanged, parent)
{
    setObjectName(QStringLiteral("ordersStatusTabs"));
    start();
}

QList<OrdersHeaderTab*> OrdersStatusTabs::tabs() const
{
    return findChildren<OrdersHeaderTab*>(QStringLiteral("statusTab"));
}

int OrdersStatusTabs::skeletonCount() const
{
    return int(findChildren<ui::SkeletonBox*>(QStringLiteral("statusTabSkeleton")).size());
}

QWidget* OrdersStatusTabs::build(const OrdersState& s)
{
    const auto pad = ui::horizontalSpacingForDevice(ui::deviceClassWith(this));
    // Parented before its children read the theme, so they find the window's.
    auto* content = new QWidget(this);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(int(pad.left()), 0, int(pad.right()), 0);
    row->setSpacing(4);
    // Placeholders stand in until the first config is there. They carry their own object name, so
    // tabs() does not find them and skeletonCount() does.
    if (tabsAwaitConfig(s)) {
        for (int i = 0; i < 8; ++i) {
            auto* box = ui::AppSkeleton::box(18, 72, QMarginsF(6, 12, 6, 12), 6);
            box->setObjectName(QStringLiteral("statusTabSkeleton"));
            row->addWidget(box);
        }
        row->addStretch(1);
        auto* shimmer = ui::AppSkeleton::wrap(this, content, loadingTabsText(this));
        shimmer->setObjectName(QStringLiteral("statusTabsLoading"));
        return shimmer;
    }
    const FormatContext ctx{arabicAt(this), {}};
    for (const OrderTabDef& t : orderTabsOf(s, s.activeDataset)) {
        // No count is passed, so these tabs have no badge, and a state that differs only in counts
        // leaves this strip as it is.
        auto* tab = new OrdersHeaderTab(orderTabLabel(t, ctx), std::nullopt, t.key == s.scope().activeTab,
                                        OrdersHeaderTab::Look::underlined,
                                        [b = std::weak_ptr<OrdersBloc>(bloc()), key = t.key] {
                                            if (auto bl = b.lock())
                                                addEvent(*bl, OrdersEvent::SelectTab{key});
                                        },
                                        content);
        tab->setObjectName(QStringLiteral("statusTab"));
        tab->setProperty("tabKey", t.key);
        row->addWidget(tab);
    }
    row->addStretch(1);
    return sidewaysRow(content, this);
}

void OrdersStatusTabs::paintEvent(QPaintEvent*)
{
    const auto& theme = ui::themeOf(this);
    QPainter p(this);
    // The row above this is transparent, so the card colour painted here is its background. The
    // one pixel rule is drawn after the fill, which would otherwise cover it, and spans the full
    // width however far the tabs are scrolled.
    p.fillRect(rect(), theme.surfaces().card);
    p.fillRect(QRect(0, height() - 1, width(), 1), ui::withOpacity(theme.scheme.outlineVariant, 0.8));
}

// ---- OrdersCompactDatasetTabs

OrdersCompactDatasetTabs::OrdersCompactDatasetTabs(std::shared_ptr<OrdersBloc> bloc, QWidget* parent)
    : OrdersStateView(std::move(bloc), datasetChanged, parent)
{
    setObjectName(QStringLiteral("ordersCompactDatasetTabs"));
    start();
}

OrdersHeaderTab* OrdersCompactDatasetTabs::tab(OrderDataset d) const
{
    return findChild<OrdersHeaderTab*>(QStringLiteral("datasetTab_") + datasetKey(d));
}

QWidget* OrdersCompactDatasetTabs::build(const OrdersState&)
{
    const OrdersState& s = bloc()->state();
    const bool ar = arabicAt(this);
    auto* holder = new QWidget(this);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Stretch factors by position in kDatasets. They add up to 14 parts, so a row 280 wide gives
    // 80, 100 and 100, unless a tab's minimum width asks for more.
    const int stretch[] = {4, 5, 5};
    for (int i = 0; i < 3; ++i) {
        const OrderDataset d = kDatasets[i];
        auto* t = new OrdersHeaderTab(orderDatasetLabel(d, ar), datasetCount(s, d), d == s.activeDataset, OrdersHeaderTab::Look::underlined,
                                      [b = std::weak_ptr<OrdersBloc>(bloc()), d] {
                                          if (auto bl = b.lock())
                                              addEvent(*bl, OrdersEvent::SelectDataset{d});
                                      },
                                      holder);
        t->setObjectName(QStringLiteral("datasetTab_") + datasetKey(d));
        // Ignored takes the size hint out of the sharing, so the stretch factors alone divide the
        // row; the minimum width set next keeps a tab from shrinking below its label and badge.
        t->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        t->setMinimumWidth(t->sizeHint().width());
        row->addWidget(t, stretch[i]);
    }
    return holder;
}

void OrdersCompactDatasetTabs::refresh(const OrdersState& s)
{
    for (OrderDataset d : kDatasets) {
        OrdersHeaderTab* t = tab(d);
        // A tab whose count is unchanged is skipped, which saves working out its minimum width
        // again.
        if (!t || t->count() == datasetCount(s, d))
            continue;
        t->setCount(datasetCount(s, d));
        // A wider number keeps its room.
        t->setMinimumWidth(t->sizeHint().width());
    }
}

// ---- OrdersCompactStatusBadges

OrdersCompactStatusBadges::OrdersCompactStatusBadges(std::shared_ptr<OrdersBloc> bloc, QWidget* parent)
    : OrdersStateView(std::move(bloc), tabsChanged, parent)
{
    setObjectName(QStringLiteral("ordersCompactStatusBadges"));
    start();
}

QList<ui::AppFilterChip*> OrdersCompactStatusBadges::chips() const
{
    return findChildren<ui::AppFilterChip*>(QStringLiteral("statusBadge"));
}

int OrdersCompactStatusBadges::skeletonCount() const
{
    return int(findChildren<ui::SkeletonBox*>(QStringLiteral("statusBadgeSkeleton")).size());
}

QWidget* OrdersCompactStatusBadges::build(const OrdersState& s)
{
    // Parented before its children read the theme, so they find the window's.
    auto* content = new QWidget(this);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(8);
    if (tabsAwaitConfig(s)) {
        for (int i = 0; i < 5; ++i) {
            auto* pill = ui::AppSkeleton::box(32, 84, std::nullopt, 16);
            pill->setObjectName(QStringLiteral("statusBadgeSkeleton"));
            row->addWidget(pill);
        }
        row->addStretch(1);
        auto* shimmer = ui::AppSkeleton::wrap(this, content, loadingTabsText(this));
        shimmer->setObjectName(QStringLiteral("statusBadgesLoading"));
        return shimmer;
    }
    const FormatContext ctx{arabicAt(this), {}};
    const DatasetScope& scope = s.scope();
    for (const OrderTabDef& t : orderTabsOf(s, s.activeDataset)) {
        // Fixed for the life of the chip, and copied into its callback so that a tap on the active
        // chip sends nothing. A change of tab rebuilds the strip, which gives the chips fresh
        // values.
        const bool selected = t.key == scope.activeTab;
        auto* chip = new ui::AppFilterChip(compactBadgeText(orderTabLabel(t, ctx), scope.counts, t.key), selected,
                                           [b = std::weak_ptr<OrdersBloc>(bloc()), key = t.key, selected] {
                                               if (selected)
                                                   return;
                                               if (auto bl = b.lock())
                                                   addEvent(*bl, OrdersEvent::SelectTab{key});
                                           },
                                           content);
        chip->setObjectName(QStringLiteral("statusBadge"));
        // refresh reads this property to match the chip to its tab, since the chip's text changes
        // with the count.
        chip->setProperty("tabKey", t.key);
        row->addWidget(chip);
    }
    row->addStretch(1);
    return sidewaysRow(content, this);
}

void OrdersCompactStatusBadges::refresh(const OrdersState& s)
{
    // Only placeholders are on show at this point, so there is no text to update.
    if (tabsAwaitConfig(s))
        return;
    const FormatContext ctx{arabicAt(this), {}};
    const QList<OrderTabDef> defs = orderTabsOf(s, s.activeDataset);
    for (ui::AppFilterChip* chip : chips()) {
        const QString key = chip->property("tabKey").toString();
        const auto def = std::find_if(defs.begin(), defs.end(), [&](const OrderTabDef& t) { return t.key == key; });
        auto* text = qobject_cast<QLabel*>(chip->label());
        // A chip whose key is not among the current tabs, or whose label is not a QLabel, keeps
        // the text it has.
        if (def == defs.end() || !text)
            continue;
        const QString now = compactBadgeText(orderTabLabel(*def, ctx), s.scope().counts, key);
        // Text is set only when it differs, say from "New:7" to "New:8", so an unchanged chip
        // causes no new layout or repaint.
        if (text->text() != now)
            text->setText(now);
    }
}

} // namespace tavrin::orders
