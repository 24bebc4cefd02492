/*
 * Shows the driver's four order counters and keeps them in step with the bloc. driverStatsValues
 * reduces the state to the numbers, OrderStatsSection turns these into skeletons or cards, and
 * DriverOrderStats links the two: it fills the section once at construction, then on stateChanged
 * whenever the statistics or the list's kind differ. The data is requested on the first show, not
 * at construction. Each change of values throws the old child widgets away and builds new ones, so
 * callers should not keep pointers from cards() or skeletons().
 */
#include "features/delivery/view/stats/driver_order_stats.h"

#include "core/di/service_locator.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/app_tokens.h"
#include "core/utils/widgets/cards/app_section_header.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavrin::delivery {

namespace {

constexpr int kGap = 12;

qint64 sum(const StatusCountMap& m)
{
    qint64 n = 0;
    for (qint64 v : m)
        n += v;
    return n;
}

// A parcel, alone or with a clock, a check mark or a cross at its corner.
enum class Parcel { plain, clock, check, cross };

// Drawn on a grid of 24 units that is scaled to the widget: at the fixed 22 pixels one unit is 22
// / 24, about 0.92 pixel, so the box's left edge at 3 lands at 2.75.
class ParcelIcon : public QWidget {
public:
    ParcelIcon(Parcel kind, QColor color, QWidget* parent) : QWidget(parent), m_kind(kind), m_color(color)
    {
        setFixedSize(22, 22);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double u = width() / 24.0;
        p.setPen(QPen(m_color, 1.8 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        auto at = [u](double x, double y) { return QPointF(x * u, y * u); };
        // The box's front and lid, with its tape down the middle.
        p.drawRect(QRectF(at(3, 9), at(17, 21)));
        QPainterPath lid;
        lid.moveTo(at(3, 9));
        lid.lineTo(at(5.5, 4));
        lid.lineTo(at(14.5, 4));
        lid.lineTo(at(17, 9));
        p.drawPath(lid);
        p.drawLine(at(10, 4), at(10, 13));
        if (m_kind == Parcel::plain)
            return;
        // Ten units wide around (18, 18), so it covers the box's lower right corner at (17, 21).
        // It must be drawn after the box, and the mark after it.
        const QRectF badge(at(13, 13), at(23, 23));
        p.setBrush(m_color);
        p.drawEllipse(badge);
        p.setBrush(Qt::NoBrush);
        // The mark cut out of the badge in the page's colour.
        p.setPen(QPen(palette().color(QPalette::Window), 1.6 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF c = badge.center();
        switch (m_kind) {
        case Parcel::clock:
            p.drawLine(c, c + QPointF(0, -2.6 * u));
            p.drawLine(c, c + QPointF(2.2 * u, 0));
            break;
        case Parcel::check:
            p.drawLine(c + QPointF(-2.4 * u, 0), c + QPointF(-0.6 * u, 1.8 * u));
            p.drawLine(c + QPointF(-0.6 * u, 1.8 * u), c + QPointF(2.6 * u, -1.8 * u));
            break;
        case Parcel::cross:
            p.drawLine(c + QPointF(-2 * u, -2 * u), c + QPointF(2 * u, 2 * u));
            p.drawLine(c + QPointF(-2 * u, 2 * u), c + QPointF(2 * u, -2 * u));
            break;
        case Parcel::plain:
            break;
        }
    }

private:
    Parcel m_kind;
    QColor m_color;
};

// One counter: a box tinted with its colour, the icon and label at the top, the count below.
class StatCard : public QWidget {
public:
    // parent must not be null, since its layout direction is read here. Count and colour are fixed
    // at construction; a new value means a new card from OrderStatsSection::rebuild().
    StatCard(Parcel icon, const QString& label, qint64 count, QColor color, int height, QWidget* parent)
        : QWidget(parent), m_color(color)
    {
        setObjectName(QStringLiteral("driverStatCard"));
        setFixedHeight(height);
        setAccessibleName(label);
        setProperty("count", count);
        auto* column = new QVBoxLayout(this);
        // Anything lower than the wide layout's card counts as compact and gets tighter margins: 6
        // + 4 = 10 pixels of vertical margin in place of 10 + 8 = 18.
        const bool compact = height < OrderStatsSection::cardHeight(true);
        column->setContentsMargins(12, compact ? 6 : 10, 12, compact ? 4 : 8);
        column->setSpacing(0);
        auto* top = new QHBoxLayout;
        top->setSpacing(6);
        top->addWidget(new ParcelIcon(icon, color, this), 0, Qt::AlignTop);
        const auto& tt = ui::Ctx::textTheme(parent);
        const auto& s = ui::Ctx::colorScheme(parent);
        auto* text = ui::makeLabel(label, tt[ui::TextRole::labelMedium], s.onSurfaceVariant, this);
        text->setObjectName(QStringLiteral("driverStatLabel"));
        text->setWordWrap(true);
        // Two lines at most, so a long label cannot take the room of the count below it.
        text->setMaximumHeight(text->fontMetrics().lineSpacing() * 2);
        top->addWidget(text, 1);
        column->addLayout(top);
        column->addStretch(1);
        // The compact card is 70 high: a smaller count keeps Arabic line heights inside it.
        auto* number = ui::makeLabel(QString::number(count), tt[compact ? ui::TextRole::titleMedium : ui::TextRole::titleLarge],
                                     s.onSurface, this);
        number->setObjectName(QStringLiteral("driverStatCount"));
        // Digits alone would align by their own direction: the count keeps to the start side.
        number->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter
                             | (parent->layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
        QFont f = number->font();
        f.setBold(true);
        number->setFont(f);
        column->addWidget(number);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ui::withOpacity(m_color, 0.28), 1));
        p.setBrush(ui::withOpacity(m_color, 0.10));
        // The one-pixel pen is centred on the path, so half a pixel of inset on each side keeps
        // the whole border inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }

private:
    QColor m_color;
};

} // namespace

DriverStatsValues driverStatsValues(const OrdersDeliveryState& s)
{
    const Statistics& st = s.statistics;
    DriverStatsValues v;
    // Skeletons are for a load with no counts yet: once counts exist, a reload keeps showing them,
    // and a list that failed with no counts shows zeros because isDone() is true for errors.
    v.isLoading = !s.activeOrders.isDone() && st.allOrders.isEmpty();
    v.total = sum(st.allOrders);
    // These keys must match the statistics' own spelling, holded included; a missing key reads as
    // 0. The total comes from a separate map, so it need not equal the other counters added up.
    v.completed = st.allOrdersWithoutAction.value(QStringLiteral("complete"), 0);
    v.held = st.allOrdersWithoutAction.value(QStringLiteral("holded"), 0);
    v.needAction = sum(st.allOrdersWithAction);
    return v;
}

OrderStatsSection::OrderStatsSection(bool wideLayout, QWidget* parent) : QWidget(parent), m_wide(wideLayout)
{
    setObjectName(QStringLiteral("orderStatsSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGap);
    column->addWidget(new ui::AppSectionHeader(ui::tx(this, "Order Statistics", "إحصائيات الطلبات"), nullptr, std::nullopt, 5, 22, this));
    m_grid = new QWidget(this);
    // The cards keep their height: a taller column leaves the room below them.
    m_grid->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    column->addWidget(m_grid);
    auto* grid = new QGridLayout(m_grid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(kGap);
    // The first rebuild() shows skeletons until setValues brings numbers. It reads m_grid's
    // layout, so the QGridLayout has to be in place before this call.
    m_values.isLoading = true;
    rebuild();
}

void OrderStatsSection::setValues(const DriverStatsValues& v)
{
    if (m_built && v == m_values)
        return;
    m_values = v;
    rebuild();
}

// Found by object name, so the list is right straight after a rebuild only because rebuild()
// clears the names of the cards waiting for deletion.
QList<QWidget*> OrderStatsSection::cards() const { return m_grid->findChildren<QWidget*>(QStringLiteral("driverStatCard")); }

QList<QWidget*> OrderStatsSection::skeletons() const
{
    return m_grid->findChildren<QWidget*>(QStringLiteral("driverStatSkeleton"));
}

void OrderStatsSection::rebuild()
{
    m_built = true;
    auto* grid = static_cast<QGridLayout*>(m_grid->layout());
    // takeAt hands the layout item to the caller, who must delete it. The item does not own its
    // widget, so that is deleted separately.
    while (QLayoutItem* item = grid->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    // Hidden at once: the old children go on the next turn of the loop.
    for (QWidget* w : m_grid->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Without its name, an old card is no longer found by cards(), nor an old skeleton by
        // skeletons(). The loop has to end before new children are added, as it treats every
        // direct child as old.
        w->setObjectName(QString());
        w->hide();
    }
    // Wide gives one row of four, narrow two rows of two: with 2 columns, item 3 goes to row 3 / 2
    // = 1, column 3 % 2 = 1.
    const int columns = m_wide ? 4 : 2;
    const int height = cardHeight(m_wide);
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(c, 1);
    if (m_values.isLoading) {
        m_grid->setAccessibleName(ui::tx(this, "Order Statistics", "إحصائيات الطلبات"));
        for (int i = 0; i < 4; ++i) {
            auto* box = new ui::SkeletonBox(std::nullopt, height, 12, ui::SkeletonShape::rectangle, std::nullopt, m_grid);
            box->setObjectName(QStringLiteral("driverStatSkeleton"));
            box->setFixedHeight(height);
            grid->addWidget(box, i / columns, i % columns);
        }
        return;
    }
    m_grid->setAccessibleName(QString());
    const ui::AppColors colors = ui::AppColorsContext::colors(this);
    const auto& s = ui::Ctx::colorScheme(this);
    struct Row {
        Parcel icon;
        const char* en;
        const char* ar;
        qint64 count;
        QColor color;
    };
    const Row rows[] = {
        {Parcel::plain, "Today's Orders", "طلبات اليوم", m_values.total, s.primary},
        {Parcel::clock, "To Deliver", "للتوصيل", m_values.needAction, colors.warning},
        {Parcel::check, "Completed", "مكتمل", m_values.completed, colors.success},
        {Parcel::cross, "Holded", "المعلقة", m_values.held, s.error},
    };
    int i = 0;
    for (const Row& r : rows) {
        grid->addWidget(new StatCard(r.icon, ui::tx(this, r.en, r.ar), r.count, r.color, height, m_grid), i / columns, i % columns);
        ++i;
    }
}

// Members are initialised in the order of their declaration, so m_bloc has to be declared before
// the two m_shown fields that read it; the parameter bloc is already moved from by then. The bloc
// must not be null.
DriverOrderStats::DriverOrderStats(std::shared_ptr<OrdersDeliveryBloc> bloc, bool wideLayout, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_section(new OrderStatsSection(wideLayout, this)),
      m_shownStatistics(m_bloc->state().statistics), m_shownKind(m_bloc->state().activeOrders.kind)
{
    setObjectName(QStringLiteral("driverOrderStats"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_section);
    m_section->setValues(driverStatsValues(m_bloc->state()));
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &DriverOrderStats::follow);
}

void DriverOrderStats::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_asked)
        return;
    // Set before the test below, so a first show that finds counts present sends nothing and later
    // shows do not ask either.
    m_asked = true;
    if (!m_bloc->state().statistics.allOrders.isEmpty())
        return;
    addEvent(*m_bloc, OrdersDeliveryEvent::Initialize{false, {OrderTarget::all}});
    addEvent(*m_bloc, OrdersDeliveryEvent::ListActiveOrders{});
}

// Compares just the two fields driverStatsValues reads, so changes to the wallet or filters cause
// no rebuild. If that function comes to read another field, it has to be compared here too.
void DriverOrderStats::follow()
{
    const OrdersDeliveryState& s = m_bloc->state();
    if (s.statistics == m_shownStatistics && s.activeOrders.kind == m_shownKind)
        return;
    m_shownStatistics = s.statistics;
    m_shownKind = s.activeOrders.kind;
    m_section->setValues(driverStatsValues(s));
}

// The registration is tested once, here: without it the result is an empty function, which the
// caller must test before calling. The locator must outlive the returned function; the widget it
// makes belongs to parent.
std::function<QWidget*(bool, QWidget*)> driverStatsPart(ServiceLocator& sl)
{
    if (!sl.isRegistered<OrdersDeliveryBloc>())
        return {};
    ServiceLocator* locator = &sl;
    return [locator](bool compact, QWidget* parent) -> QWidget* {
        return new DriverOrderStats(locator->get<OrdersDeliveryBloc>(), !compact, parent);
    };
}

} // namespace tavrin::delivery
