/*
 * Builds the two cards of the compact orders screen and the carousel that turns between them. Both
 * cards are snapshots: their constructors read the delivery state once, turn it into labels, a
 * progress bar and tiles, and hold no link to the bloc. DeliveryCarousel alone listens to the
 * bloc, and its sync() replaces the whole carousel with new cards when a displayed figure changes.
 * Taps leave through push(), which hands a route to the navigator found from the tapped card.
 */
#include "features/delivery/view/cards/delivery_carousel_cards.h"

#include "core/routing/navigator.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/cards/hero_card_carousel.h"
#include "core/utils/widgets/common/gradient_progress_bar.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/common/sar_icon.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "features/delivery/view/wallet/wallet_figures.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin::delivery {

namespace {

const auto& schemeOf(const QWidget* w) { return ui::kitEnv(w)->theme().scheme; }


// Does nothing when no navigator is found from the widget. A route that takes no argument gets an
// empty std::any.
void push(QWidget* from, AppRoute route, std::any extra = {})
{
    if (auto* nav = Navigator::of(from))
        nav->push(route, std::move(extra));
}

// Iterating a QMap this way visits the values, not the status keys: {complete: 3, holded: 2} gives
// 5, and an empty map gives 0.
qint64 sum(const StatusCountMap& m)
{
    qint64 total = 0;
    for (qint64 v : m)
        total += v;
    return total;
}

// A tappable text with an information mark after it.
class DetailsLink : public QWidget {
public:
    DetailsLink(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("walletDetails"));
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        auto* label = walletText(ui::tx(this, "Details", "تفاصيل"), 13, 600, this);
        ui::setLabelColor(label, schemeOf(this).primary);
        row->addWidget(label);
        auto* mark = new QLabel(this);
        mark->setTextFormat(Qt::PlainText);
        mark->setPixmap(ui::glyphPixmap(ui::Glyph::info, 16, schemeOf(this).primary));
        row->addWidget(mark);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Acts on release rather than press, so dragging off the link before letting go cancels
        // the tap. The callback is tested last because calling an empty std::function throws.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

void paintOutlined(QWidget* w, const QRectF& r)
{
    QPainter p(w);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(schemeOf(w).outlineVariant, 1));
    p.setBrush(schemeOf(w).surfaceContainerLow);
    // The half-pixel inset keeps the 1-pixel pen inside the widget: for a width of 100 the path
    // runs from 0.5 to 99.5, so the stroke covers 0 to 1 and 99 to 100 instead of being half
    // clipped.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

// A statistics tile: its colour's tint, the icon at the top, the label and value at the bottom.
class CountTile : public QWidget {
public:
    CountTile(ui::Glyph glyph, const QString& label, qint64 value, QColor colour, QWidget* parent)
        : QWidget(parent), m_colour(colour)
    {
        setObjectName(QStringLiteral("ordersCount"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(10, 8, 10, 8);
        auto* icon = new QLabel(this);
        icon->setTextFormat(Qt::PlainText);
        icon->setPixmap(ui::glyphPixmap(glyph, 20, colour));
        col->addWidget(icon);
        // Takes up the spare height, which holds the icon at the top and the label and number at
        // the bottom however tall the tile's grid cell is.
        col->addStretch(1);
        auto* name = walletText(label, 12, 500, this);
        name->setMinimumWidth(0);
        col->addWidget(name);
        auto* number = walletText(QString::number(value), 18, 700, this);
        ui::setLabelColor(number, colour);
        keepAtStart(number);
        col->addWidget(number);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // With no outline there is no stroke to clip, so the fill can use the full rectangle
        // without an inset.
        p.setPen(Qt::NoPen);
        p.setBrush(ui::withOpacity(m_colour, 0.12));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }

private:
    QColor m_colour;
};

} // namespace

// Takes the total from the combined map, completed and held from the finished list, and the rest
// from the list with actions. With allOrders {complete: 4, holded: 1, processing: 3} split into
// its two lists, the result is {8, 4, 1, 3}. Finished orders of another status count only in the
// first figure, so the other three need not add up to it. A status missing from the map gives 0,
// and the keys must match the map's spelling exactly.
OrdersOverview ordersOverview(const Statistics& s)
{
    return {sum(s.allOrders), s.allOrdersWithoutAction.value(QStringLiteral("complete"), 0),
            s.allOrdersWithoutAction.value(QStringLiteral("holded"), 0), sum(s.allOrdersWithAction)};
}

OrderActionSlider::OrderActionSlider(const OrdersDeliveryState& state, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("orderActionSlider"));
    const WalletFigures f = walletFigures(state.walletBalance);
    // An empty statuses list stands for a first reply that has not come. The amounts then give way
    // to shimmer lines and their label pointers stay null, while the bar and the buttons are built
    // either way.
    const bool ready = !state.statuses.isEmpty();
    m_percent = f.barPercent();
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 14, 16, 10);
    col->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->addWidget(walletText(ui::tx(this, "Wallet balance", "رصيد المحفظة"), 14, 600, this));
    header->addStretch(1);
    // Capturing this is sound because the link is a child of the card and is destroyed with it.
    m_details = new DetailsLink([this] { push(this, AppRoute::ordersDeliveryWallet); }, this);
    header->addWidget(m_details);
    col->addLayout(header);

    auto* first = new QHBoxLayout;
    if (ready) {
        m_collected = walletText(twoDecimals(f.collected), 22, 700, this);
        first->addWidget(m_collected);
        first->addWidget(new ui::SarIcon(18, std::nullopt, true, this));
    } else {
        first->addWidget(new WalletShimmerLine(this));
    }
    first->addStretch(1);
    m_transfer = new ui::AppActionButton(ui::tx(this, "Transfer", "تحويل"), this);
    m_transfer->setObjectName(QStringLiteral("carouselTransfer"));
    m_transfer->setFilled(true);
    // Two chevrons pointing the way the line reads: the button turns its glyph over in Arabic.
    m_transfer->setAppIcon(ui::AppIcon::doubleArrowRight);
    m_transfer->setOnPressed([this] { push(this, AppRoute::ordersDeliveryWalletTransfer); });
    first->addWidget(m_transfer);
    col->addLayout(first);

    auto* bar = new ui::GradientProgressBar(m_percent, {schemeOf(this).primary, schemeOf(this).tertiary},
                                            schemeOf(this).surfaceContainerHighest, this);
    bar->setFixedHeight(10);
    col->addWidget(bar);

    auto* last = new QHBoxLayout;
    auto* remaining = walletText(ui::tx(this, "Remaining Amount", "المبلغ المتبقي"), 13, 500, this);
    ui::setLabelColor(remaining, schemeOf(this).onSurfaceVariant);
    last->addWidget(remaining);
    last->addStretch(1);
    if (ready) {
        m_ofTotal = walletText(twoDecimals(f.collected) + QLatin1Char(' ') + ui::tx(this, "of", "من") + QLatin1Char(' ')
                             + twoDecimals(f.total),
                         13, 600, this);
        last->addWidget(m_ofTotal);
    } else {
        last->addWidget(new WalletShimmerLine(this));
    }
    col->addLayout(last);

    auto* actions = new QHBoxLayout;
    m_scan = new ui::AppCircleAction(ui::AppIcon::cardsGrid, ui::tx(this, "Scan Order", "امسح الطلب"), this);
    m_scan->setObjectName(QStringLiteral("carouselScan"));
    // The false travels as a std::any holding a bool, so the scan route can only read it back as
    // that type.
    m_scan->setOnTap([this] { push(this, AppRoute::ordersDeliveryScan, false); });
    // Shown and enabled, but creating an order from here runs nothing yet.
    m_create = new ui::AppCircleAction(ui::AppIcon::plus, ui::tx(this, "Create order", "إنشاء طلب"), this);
    m_create->setObjectName(QStringLiteral("carouselCreate"));
    actions->addStretch(1);
    actions->addWidget(m_scan);
    actions->addStretch(1);
    actions->addWidget(m_create);
    actions->addStretch(1);
    col->addLayout(actions);
}

// The label's existence is the readiness test: it is created only once statuses have arrived.
std::optional<QString> OrderActionSlider::collectedText() const
{
    return m_collected ? std::optional(m_collected->text()) : std::nullopt;
}

std::optional<QString> OrderActionSlider::ofTotalText() const
{
    return m_ofTotal ? std::optional(m_ofTotal->text()) : std::nullopt;
}

void OrderActionSlider::paintEvent(QPaintEvent*) { paintOutlined(this, QRectF(rect())); }

OrdersStatisticsSlider::OrdersStatisticsSlider(const OrdersDeliveryState& state, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ordersStatisticsSlider"));
    const OrdersOverview o = ordersOverview(state.statistics);
    const auto& scheme = schemeOf(this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 14, 16, 14);
    col->setSpacing(10);
    col->addWidget(walletText(ui::tx(this, "Orders Overall View", "ملخص الطلبات"), 14, 600, this));
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    // Six equal columns let the tiles span two or four of them and still line up.
    for (int c = 0; c < 6; ++c)
        grid->setColumnStretch(c, 1);
    struct Tile {
        ui::Glyph glyph;
        QString label;
        qint64 value;
        QColor colour;
        int row, column, rows, columns;
    };
    const QColor teal = walletTeal(this);
    // The last four numbers are row, column, row span and column span. Orders fills the left third
    // at full height, Completed and Holded share the upper right, and To Deliver takes columns 2
    // to 5 beneath them.
    const std::vector<Tile> tiles{
        {ui::Glyph::grid, ui::tx(this, "Orders", "الطلبات"), o.orders, scheme.onSurface, 0, 0, 4, 2},
        {ui::Glyph::checkCircle, ui::tx(this, "Completed", "مكتمل"), o.completed, teal, 0, 2, 2, 2},
        {ui::Glyph::close, ui::tx(this, "Holded", "المعلقة"), o.holded, scheme.error, 0, 4, 2, 2},
        {ui::Glyph::truck, ui::tx(this, "To Deliver", "للتوصيل"), o.toDeliver, scheme.primary, 2, 2, 2, 4},
    };
    for (const Tile& t : tiles) {
        grid->addWidget(new CountTile(t.glyph, t.label, t.value, t.colour, this), t.row, t.column, t.rows, t.columns);
        // Kept in the order of the list above, with the translated label, for example "Orders 8".
        m_tiles << t.label + QLatin1Char(' ') + QString::number(t.value);
    }
    col->addLayout(grid, 1);
}

void OrdersStatisticsSlider::paintEvent(QPaintEvent*) { paintOutlined(this, QRectF(rect())); }

DeliveryCarousel::DeliveryCarousel(std::shared_ptr<OrdersDeliveryBloc> bloc, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc))
{
    setObjectName(QStringLiteral("deliveryCarousel"));
    // The layout has to exist before the first sync(), which adds the carousel to it.
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { sync(); });
    // The signal reports only later changes, so the state the bloc already holds is shown by this
    // direct call.
    sync();
}

// Index 0 relies on the order in which sync() lists the cards. The pointer is good only until the
// next rebuild, so fetch it again instead of storing it.
OrderActionSlider* DeliveryCarousel::walletCard() const
{
    return m_carousel ? qobject_cast<OrderActionSlider*>(m_carousel->card(0)) : nullptr;
}

OrdersStatisticsSlider* DeliveryCarousel::statisticsCard() const
{
    return m_carousel ? qobject_cast<OrdersStatisticsSlider*>(m_carousel->card(1)) : nullptr;
}

// Rebuilds on a changed balance, changed statistics, or statuses turning from empty to filled or
// back. Going from three statuses to five changes nothing on the cards and returns early. The
// first call finds m_shown empty and therefore builds.
void DeliveryCarousel::sync()
{
    const OrdersDeliveryState& s = m_bloc->state();
    // Only what the cards show decides a rebuild.
    if (m_shown && m_shown->walletBalance == s.walletBalance && m_shown->statuses.isEmpty() == s.statuses.isEmpty()
        && m_shown->statistics == s.statistics)
        return;
    m_shown = s;
    // Read before the old carousel is replaced, so the driver stays on the same card.
    const int index = m_carousel ? m_carousel->currentIndex() : 0;
    if (m_carousel)
        m_carousel->deleteLater();
    m_carousel = new ui::HeroCardCarousel({new OrderActionSlider(s, this), new OrdersStatisticsSlider(s, this)}, kCardHeight, this);
    m_carousel->setCurrentIndex(index);
    layout()->addWidget(m_carousel);
}

} // namespace tavrin::delivery
