#include "features/delivery/view/cards/delivery_order_cards.h"

#include "core/time/clock.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/delivery/view/components/delivery_status_style.h"
#include "features/delivery/view/list/delivery_list_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin::delivery {

namespace {

QString lang(const QWidget* w) { return ui::kitEnv(w)->languageCode(); }
QString tx(const QWidget* w, const char* en, const char* ar)
{
    return ui::kitEnv(w)->tx(QString::fromUtf8(en), QString::fromUtf8(ar));
}

ui::AppStatusChip::Options tinted(QColor color, std::optional<QColor> background = std::nullopt)
{
    ui::AppStatusChip::Options o;
    o.color = std::move(color);
    o.background = std::move(background);
    return o;
}

QWidget* statusChip(const QJsonObject& localizedStatus, QWidget* parent)
{
    const QString language = lang(parent);
    const auto style = statusStyle(language, localized(localizedStatus, language), statusText(localizedStatus));
    return new ui::AppStatusChip(style.label, tinted(style.color), parent);
}

QString pickupText(const Shipping& s, const QString& language)
{
    return localized(s.pickupLocation.name, language);
}

QString dropoffText(const Shipping& s, const QString& language, bool nameOnly)
{
    const QString name = localized(s.dropoffLocation.name, language);
    if (nameOnly)
        return name;
    const auto& a = s.dropoffLocation.address;
    const bool ar = language == QLatin1String("ar");
    const QString city = ar ? a.city.arabicName : a.city.englishName;
    const QString district = ar ? a.district.arabicName : a.district.englishName;
    QStringList parts;
    for (const QString& p : {district, city})
        if (!p.isEmpty())
            parts << p;
    return parts.isEmpty() ? name : parts.join(QStringLiteral(", "));
}

QLabel* routeLine(const QString& from, const QString& to, QWidget* parent)
{
    auto* l = plainText(from + QStringLiteral("  →  ") + to, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace

QLabel* plainText(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setOpenExternalLinks(false);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    ui::setLabelColor(l, ui::kitEnv(parent)->theme().scheme.onSurface);
    return l;
}

DeliveryCardFrame::DeliveryCardFrame(QColor strip, bool selected, QWidget* parent)
    : QFrame(parent), m_strip(std::move(strip)), m_selected(selected)
{
    setCursor(Qt::PointingHandCursor);
}

void DeliveryCardFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& scheme = ui::kitEnv(this)->theme().scheme;
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(m_selected ? scheme.primary : scheme.outlineVariant, m_selected ? 2 : 1));
    p.setBrush(scheme.surface);
    p.drawRoundedRect(r, 10, 10);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF strip(rtl ? r.right() - 4 : r.left(), r.top() + 8, 4, r.height() - 16);
    p.setPen(Qt::NoPen);
    p.setBrush(m_strip);
    p.drawRoundedRect(strip, 2, 2);
}

void DeliveryCardFrame::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap)
        onTap();
    QFrame::mouseReleaseEvent(e);
}

std::optional<QString> timeLeftFor(const Order& order, const Clock& clock, bool arabic)
{
    switch (order.wireStatus()) {
    case OrderStatus::complete:
    case OrderStatus::holded:
    case OrderStatus::returned:
    case OrderStatus::canceled: return std::nullopt;
    default: break;
    }
    if (!order.deliveryPeriod)
        return std::nullopt;
    return timeLeftText(order.deliveryPeriod->deliveryDifferenceMs(clock.now()), arabic);
}

DeliveryTimeLeftPill::DeliveryTimeLeftPill(DeliveryPeriod period, const Clock& clock, TimerFactory& timers, QWidget* parent)
    : QWidget(parent), m_period(std::move(period)), m_clock(clock), m_tick(timers.create())
{
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_tick->setSingleShot(false);
    connect(m_tick.get(), &Timer::timeout, this, [this] { refresh(); });
    m_tick->start(1000);
    refresh();
}

DeliveryTimeLeftPill::~DeliveryTimeLeftPill() = default;

void DeliveryTimeLeftPill::refresh()
{
    const qint64 left = m_period.deliveryDifferenceMs(m_clock.now());
    m_text = timeLeftText(left, ui::kitEnv(this)->isAr());
    const auto& scheme = ui::kitEnv(this)->theme().scheme;
    const bool dark = ui::kitEnv(this)->isDark();
    const auto urgency = timerUrgencyFor(left);
    delete m_chip;
    m_chip = new ui::AppStatusChip(m_text, tinted(urgencyForeground(urgency, dark, scheme.onSurfaceVariant),
                                                  urgencyBackground(urgency, dark, scheme.onSurfaceVariant)),
                                   this);
    layout()->addWidget(m_chip);
}

std::optional<QString> DeliveryOrderCard::timeLeft() const
{
    return m_pill ? std::optional<QString>(m_pill->text()) : std::nullopt;
}

DeliveryOrderCard::DeliveryOrderCard(const Order& order, bool selected, const Clock& clock, TimerFactory& timers, QWidget* parent)
    : DeliveryCardFrame(statusStyle(QStringLiteral("en"), std::nullopt, order.status()).color, selected, parent),
      m_order(order)
{
    const QString language = lang(this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 12, 16, 12);
    auto* head = new QHBoxLayout;
    head->addWidget(plainText(QStringLiteral("#") + order.referenceNumber, this), 1);
    head->addWidget(statusChip(order.localizedStatus, this));
    if (timeLeftFor(order, clock, false)) {
        m_pill = new DeliveryTimeLeftPill(*order.deliveryPeriod, clock, timers, this);
        head->addWidget(m_pill);
    }
    col->addLayout(head);
    col->addWidget(plainText(order.customer.name, this));
    col->addWidget(routeLine(pickupText(order.shipping, language), dropoffText(order.shipping, language, order.isOnSite()), this));
    if (!order.subOrders.isEmpty()) {
        int done = 0;
        for (const SubOrder& s : order.subOrders)
            done += s.wireStatus() == OrderStatus::complete ? 1 : 0;
        m_progress = QString::number(done) + QLatin1Char('/') + QString::number(order.subOrders.size());
        col->addWidget(plainText(tx(this, "Sub Orders", "الطلبات الفرعية") + QStringLiteral("  ") + m_progress, this));
        const auto mine = order.mySections();
        for (qsizetype i = 0; i < mine.size() && i < 3; ++i)
            col->addWidget(plainText(QStringLiteral("#%1 · %2  %3")
                                         .arg(mine[i].id)
                                         .arg(pickupText(mine[i].shipping, language),
                                              localized(mine[i].localizedStatus, language)),
                                     this));
        if (mine.size() > 3)
            col->addWidget(plainText(QStringLiteral("+") + QString::number(mine.size() - 3), this));
    }
    auto* foot = new QHBoxLayout;
    const QString methodLabel = shippingMethodLabel(shippingMethodFromWire(order.shippingMethod),
                                                    ui::kitEnv(this)->languageCode() == QLatin1String("ar"));
    foot->addWidget(new ui::AppStatusChip(methodLabel, tinted(ui::kitEnv(this)->theme().scheme.primary), this));
    foot->addStretch(1);
    foot->addWidget(plainText(order.totalPrice + QStringLiteral(" ") + tx(this, "SAR", "ر.س"), this));
    col->addLayout(foot);
}

DeliveryGroupCard::DeliveryGroupCard(const SubGroup& group, std::optional<qint64> selectedSubOrderId,
                                     std::function<void()> headerAction, std::function<void(const SubOrder&)> onSubOrder,
                                     QWidget* parent)
    : QFrame(parent)
{
    const QString language = lang(this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto* header = new DeliveryCardFrame(group.orders.isEmpty() ? ui::kitEnv(this)->theme().scheme.primary
                                                                : QColor(0xFFE5793B),
                                         false, this);
    auto* hl = new QVBoxLayout(header);
    hl->setContentsMargins(16, 10, 16, 10);
    hl->addWidget(plainText(QStringLiteral("#") + group.referenceNumber, header));
    m_count = QString::number(group.orders.size()) + QLatin1Char(' ') + tx(this, "Sub Orders", "الطلبات الفرعية");
    hl->addWidget(plainText(tx(this, "Sub-Order", "طلب فرعي") + QStringLiteral(" • ") + m_count, header));
    if (headerAction)
        header->onTap = headerAction;
    else
        header->setCursor(Qt::ArrowCursor);
    col->addWidget(header);
    for (const SubOrder& sub : group.orders) {
        auto* row = new DeliveryCardFrame(statusStyle(language, std::nullopt, sub.status()).color,
                                          selectedSubOrderId == sub.id, this);
        auto* rl = new QVBoxLayout(row);
        rl->setContentsMargins(16, 10, 16, 10);
        auto* top = new QHBoxLayout;
        top->addWidget(plainText(tx(this, "Sub-Order", "طلب فرعي") + QStringLiteral(" #") + QString::number(sub.id), row), 1);
        top->addWidget(statusChip(sub.localizedStatus, row));
        rl->addLayout(top);
        rl->addWidget(routeLine(pickupText(sub.shipping, language), dropoffText(sub.shipping, language, false), row));
        rl->addWidget(plainText(QString::number(sub.items.size()) + QLatin1Char(' ') + tx(this, "Order Items", "عناصر الطلب"), row));
        // A group of an on-site order leads to that order from every row.
        row->onTap = [headerAction, onSubOrder, sub] {
            if (headerAction)
                headerAction();
            else if (onSubOrder)
                onSubOrder(sub);
        };
        m_rows.append(row);
        col->addWidget(row);
    }
}

} // namespace tavrin::delivery
