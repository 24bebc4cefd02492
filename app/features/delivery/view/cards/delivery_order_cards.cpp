#include "features/delivery/view/cards/delivery_order_cards.h"

#include "core/time/clock.h"
#include "core/utils/layout/app_motion.h"
#include "core/utils/layout/app_tween.h"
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

// A row of a glyph and a text beside it.
QWidget* glyphLine(ui::AppIcon icon, const QColor& color, QWidget* text, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    h->addWidget(new DeliveryGlyph(icon, color, 16, row));
    text->setParent(row);
    h->addWidget(text, 1);
    return row;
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

DeliveryGlyph::DeliveryGlyph(ui::AppIcon icon, QColor color, int size, QWidget* parent, Backing backing)
    : QLabel(parent), m_icon(icon), m_color(std::move(color))
{
    const qreal dpr = parent ? parent->devicePixelRatioF() : 1.0;
    if (backing == Backing::none) {
        setPixmap(ui::iconPixmap(icon, size, m_color, 2.0, dpr));
        setFixedSize(size, size);
        return;
    }
    const int box = size + 12;
    QPixmap pm(QSize(box, box) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QColor back = m_color;
    if (backing == Backing::circle) {
        back.setAlphaF(0.14f);
        p.setBrush(back);
        p.drawEllipse(QRectF(0, 0, box, box));
    } else {
        p.setBrush(back);
        p.drawRoundedRect(QRectF(0, 0, box, box), 8, 8);
    }
    ui::paintIcon(p, icon, QRectF(6, 6, size, size), backing == Backing::tile ? QColor(Qt::white) : m_color);
    p.end();
    setPixmap(pm);
    setFixedSize(box, box);
}

DeliveryCardFrame::DeliveryCardFrame(QColor strip, bool selected, QWidget* parent, bool outlined)
    : QFrame(parent), m_strip(std::move(strip)), m_selected(selected), m_outlined(outlined), m_selection(selected ? 1 : 0)
{
    setCursor(Qt::PointingHandCursor);
}

void DeliveryCardFrame::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    const double from = m_selection;
    const double to = selected ? 1 : 0;
    ui::runMotion(this, QStringLiteral("selection"), kSelectionChangeMs, QEasingCurve::InOutQuad, [this, from, to](double t) {
        m_selection = from + (to - from) * t;
        update();
    });
}

void DeliveryCardFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& scheme = ui::kitEnv(this)->theme().scheme;
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor rest = scheme.outlineVariant;
    if (!m_outlined)
        rest.setAlpha(0);
    p.setPen(m_selection > 0 || m_outlined ? QPen(ui::mixColor(rest, scheme.primary, m_selection), 1 + m_selection)
                                           : QPen(Qt::NoPen));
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
    const QColor fg = urgencyForeground(urgency, dark, scheme.onSurfaceVariant);
    auto* chip = new ui::AppStatusChip(m_text, tinted(fg, urgencyBackground(urgency, dark, scheme.onSurfaceVariant)), this);
    // The clock in place of the dot.
    chip->setLeading(new DeliveryGlyph(statusStyle(QStringLiteral("en"), std::nullopt, QStringLiteral("processing")).icon, fg, 12, chip));
    m_chip = chip;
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
    const OrderStatusStyle style = statusStyle(language, std::nullopt, order.status());
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 12, 16, 12);
    auto* head = new QHBoxLayout;
    auto* mark = new DeliveryGlyph(style.icon, style.color, 18, this);
    mark->setObjectName(QStringLiteral("statusGlyph"));
    head->addWidget(mark);
    head->addWidget(plainText(QStringLiteral("#") + order.referenceNumber, this), 1);
    head->addWidget(statusChip(order.localizedStatus, this));
    if (timeLeftFor(order, clock, false)) {
        m_pill = new DeliveryTimeLeftPill(*order.deliveryPeriod, clock, timers, this);
        head->addWidget(m_pill);
    }
    col->addLayout(head);
    col->addWidget(glyphLine(ui::AppIcon::user, ui::kitEnv(this)->theme().scheme.onSurfaceVariant,
                             plainText(order.customer.name, this), this));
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
    const QColor accent = group.orders.isEmpty() ? ui::kitEnv(this)->theme().scheme.primary : QColor(0xFFE5793B);
    auto* header = new DeliveryCardFrame(accent, false, this);
    auto* hrow = new QHBoxLayout(header);
    hrow->setContentsMargins(16, 10, 16, 10);
    auto* parcel = new DeliveryGlyph(ui::AppIcon::package, accent, 18, header, DeliveryGlyph::Backing::tile);
    parcel->setObjectName(QStringLiteral("parcelGlyph"));
    hrow->addWidget(parcel);
    auto* hl = new QVBoxLayout;
    hrow->addLayout(hl, 1);
    hl->addWidget(plainText(QStringLiteral("#") + group.referenceNumber, header));
    m_count = QString::number(group.orders.size()) + QLatin1Char(' ') + tx(this, "Sub Orders", "الطلبات الفرعية");
    hl->addWidget(plainText(tx(this, "Sub-Order", "طلب فرعي") + QStringLiteral(" • ") + m_count, header));
    if (headerAction)
        header->onTap = headerAction;
    else
        header->setCursor(Qt::ArrowCursor);
    col->addWidget(header);
    for (const SubOrder& sub : group.orders) {
        const QColor tone = statusStyle(language, std::nullopt, sub.status()).color;
        auto* row = new DeliveryCardFrame(tone, selectedSubOrderId == sub.id, this, false);
        auto* rl = new QVBoxLayout(row);
        rl->setContentsMargins(16, 10, 16, 10);
        auto* top = new QHBoxLayout;
        top->addWidget(plainText(tx(this, "Sub-Order", "طلب فرعي") + QStringLiteral(" #") + QString::number(sub.id), row), 1);
        top->addWidget(statusChip(sub.localizedStatus, row));
        auto* trailing = new DeliveryGlyph(subOrderTrailingIcon(sub.status()), tone, 16, row, DeliveryGlyph::Backing::circle);
        trailing->setObjectName(QStringLiteral("trailingGlyph"));
        top->addWidget(trailing);
        rl->addLayout(top);
        rl->addWidget(routeLine(pickupText(sub.shipping, language), dropoffText(sub.shipping, language, false), row));
        rl->addWidget(glyphLine(ui::AppIcon::package, ui::kitEnv(this)->theme().scheme.onSurfaceVariant,
                                plainText(QString::number(sub.items.size()) + QLatin1Char(' ') + tx(this, "Order Items", "عناصر الطلب"), row),
                                row));
        // A group of an on-site order leads to that order from every row.
        row->onTap = [headerAction, onSubOrder, sub] {
            if (headerAction)
                headerAction();
            else if (onSubOrder)
                onSubOrder(sub);
        };
        m_rows.append(row);
        m_rowIds.append(sub.id);
        col->addWidget(row);
    }
}

void DeliveryGroupCard::setSelectedSubOrder(std::optional<qint64> id)
{
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        m_rows[i]->setSelected(id == m_rowIds[i]);
}

} // namespace tavrin::delivery
