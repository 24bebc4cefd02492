#include "features/orders/view/sub_orders/create_sub_orders_modal.h"

#include "core/dynamic_form/option_list_panel.h"
#include "core/dynamic_form/paginated_select_field.h"
#include "core/logging/dev_log.h"
#include "core/logging/zone.h"
#include "core/printing/data/printer_config_datasource.h"
#include "core/time/clock.h"
#include "core/utils/layout/app_tween.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/buttons/app_remove_button.h"
#include "core/utils/widgets/buttons/app_tick_box.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/common/layout_helpers.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/common/sar_price.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/orders/support/order_chip_styles.h"
#include "features/orders/support/order_formatting.h"
#include "features/orders/view/documents/order_documents.h"
#include "features/orders/view/state/orders_bloc.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin::orders {

namespace {

using dynamic_form::DynamicFilterOption;
using dynamic_form::RemoteOptionsPage;

QString trimmedName(const Labels& name, bool arabic)
{
    const QString mine = name.value(arabic ? QStringLiteral("ar") : QStringLiteral("en")).toString().trimmed();
    return mine;
}

QLabel* label(const QString& text, const ui::TextStyle& s, const QColor& c, bool wrap = false)
{
    QLabel* l = ui::makeLabel(text, s, c);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(wrap);
    return l;
}

// One line of server or composed text, cut with an ellipsis where the room ends.
class OneLineText : public QWidget {
public:
    OneLineText(QString text, ui::TextStyle style, QColor color, bool italic = false)
        : m_text(std::move(text)), m_style(std::move(style)), m_color(color)
    {
        QFont f = m_style.font();
        f.setItalic(italic);
        setFont(f);
        setAccessibleName(m_text);
        setToolTip(m_text);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    QString text() const { return m_text; }
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(font());
        return {int(std::ceil(fm.horizontalAdvance(m_text))) + 2, int(std::ceil(std::max(fm.height(), m_style.lineHeightPx())))};
    }
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(font());
        p.setPen(m_color);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        p.drawText(QRectF(rect()), int((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter),
                   QFontMetricsF(font()).elidedText(m_text, Qt::ElideRight, width()));
    }

private:
    QString m_text;
    ui::TextStyle m_style;
    QColor m_color;
};

// The flow's card surface: rounded, a thin outline.
class FlowCard : public QWidget {
public:
    explicit FlowCard(int padding = 14)
    {
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(padding, padding, padding, padding);
        col->setSpacing(10);
    }
    QVBoxLayout* column() const { return static_cast<QVBoxLayout*>(layout()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ui::Theme& t = ui::themeOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(t.scheme.outlineVariant, 1));
        p.setBrush(t.surfaces().card);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }
};

// A pill with an optional icon and one line of text.
class Tag : public QWidget {
public:
    Tag(QString text, QColor fg, QColor bg, std::optional<ui::AppIcon> icon = std::nullopt)
        : m_text(std::move(text)), m_fg(fg), m_bg(bg), m_icon(icon)
    {
        setAccessibleName(m_text);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QString text() const { return m_text; }
    QSize sizeHint() const override
    {
        const QFont f = ui::themeOf(this).font(ui::TextRole::labelSmall);
        const int w = int(std::ceil(QFontMetricsF(f).horizontalAdvance(m_text))) + 20 + (m_icon ? 16 : 0);
        return {w, 24};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_bg);
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        QRectF textRect = QRectF(rect()).adjusted(10, 0, -10, 0);
        if (m_icon) {
            QRectF ir(rtl ? textRect.right() - 12 : textRect.left(), height() / 2.0 - 6, 12, 12);
            ui::paintIcon(p, *m_icon, ir, m_fg, 2.4);
            textRect = rtl ? textRect.adjusted(0, 0, -16, 0) : textRect.adjusted(16, 0, 0, 0);
        }
        p.setFont(ui::themeOf(this).font(ui::TextRole::labelSmall));
        p.setPen(m_fg);
        p.drawText(textRect, int(Qt::AlignCenter), m_text);
    }

private:
    QString m_text;
    QColor m_fg, m_bg;
    std::optional<ui::AppIcon> m_icon;
};

// The kit's tick box, unavailable to a drafted item and once the split is sent.
ui::AppTickBox* tickBox(bool ticked, bool enabled, std::function<void()> onTap)
{
    auto* box = new ui::AppTickBox(ticked, std::move(onTap));
    box->setEnabled(enabled);
    return box;
}

// The compact switch of the print choice.
class PrintSwitch : public QAbstractButton {
public:
    PrintSwitch(bool on, bool enabled, std::function<void(bool)> onChanged)
    {
        m_on = on;
        setEnabled(enabled);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(36, 20);
        connect(this, &QAbstractButton::clicked, this, [this, f = std::move(onChanged)] {
            if (f)
                f(!m_on);
        });
    }
    bool isOn() const { return m_on; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ui::Theme& t = ui::themeOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor track = m_on ? t.scheme.primary : t.scheme.outlineVariant;
        if (!isEnabled())
            track.setAlphaF(0.45);
        p.setPen(Qt::NoPen);
        p.setBrush(track);
        p.drawRoundedRect(QRectF(rect()), 10, 10);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const bool atEnd = m_on != rtl;
        p.setBrush(m_on ? t.scheme.onPrimary : t.scheme.surface);
        p.drawEllipse(QRectF(atEnd ? width() - 18 : 2, 2, 16, 16));
    }

private:
    bool m_on = false;
};

// A row of the item pool; the whole row toggles. A row that was just ticked or unticked moves
// its tint over 200 ms.
class ItemRow : public QWidget {
public:
    ItemRow(bool ticked, bool assigned, bool locked, bool justChanged, std::function<void()> onTap)
        : m_ticked(ticked), m_assigned(assigned), m_locked(locked), m_onTap(std::move(onTap))
    {
        setCursor(assigned || locked ? Qt::ArrowCursor : Qt::PointingHandCursor);
        if (justChanged) {
            m_tint = new ui::Tween(this, 200);
            m_tint->start();
        }
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->pos()) && !m_assigned && !m_locked && m_onTap)
            m_onTap();
    }
    void paintEvent(QPaintEvent*) override
    {
        const double v = m_tint ? m_tint->value() : 1.0;
        const double amount = m_ticked ? v : 1.0 - v;
        if (amount <= 0)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor tint = ui::themeOf(this).scheme.primary;
        tint.setAlphaF(0.06 * amount);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawRoundedRect(QRectF(rect()), 10, 10);
    }

private:
    bool m_ticked, m_assigned, m_locked;
    std::function<void()> m_onTap;
    ui::Tween* m_tint = nullptr;
};

QWidget* stepHeader(const ui::Theme& t, int step, const QString& title, QWidget* leading = nullptr,
                    const QString& trailing = {})
{
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    QColor tint = t.scheme.primary;
    tint.setAlphaF(0.12);
    auto* badge = new Tag(QString::number(step), t.scheme.primary, tint);
    row->addWidget(badge);
    if (leading)
        row->addWidget(leading);
    row->addWidget(label(title, t.style(ui::TextRole::titleSmall).withWeight(600), t.scheme.onSurface), 1);
    if (!trailing.isEmpty())
        row->addWidget(label(trailing, t.style(ui::TextRole::bodySmall), t.scheme.onSurfaceVariant));
    return w;
}

// The receiving location: a tinted box that cannot be edited.
class ReadOnlyField : public QWidget {
public:
    explicit ReadOnlyField(const QString& text) : m_text(text)
    {
        setMinimumHeight(44);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAccessibleName(text);
    }
    QString text() const { return m_text; }
    QSize sizeHint() const override { return {240, 44}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ui::Theme& t = ui::themeOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = t.scheme.primary;
        fill.setAlphaF(0.04);
        p.setPen(QPen(t.scheme.outlineVariant, 1));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QRectF pin(rtl ? width() - 32 : 12, height() / 2.0 - 9, 18, 18);
        const QRectF lock(rtl ? 12 : width() - 30, height() / 2.0 - 8, 16, 16);
        ui::paintGlyph(p, ui::Glyph::pin, pin, t.scheme.primary);
        ui::paintGlyph(p, ui::Glyph::lock, lock, t.scheme.outline);
        const QRectF textRect(40, 0, width() - 80, height());
        const QFont f = t.font(ui::TextRole::bodyMedium);
        p.setFont(f);
        p.setPen(t.scheme.onSurface);
        p.drawText(textRect, int((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter),
                   QFontMetricsF(f).elidedText(m_text, Qt::ElideRight, textRect.width()));
    }

private:
    QString m_text;
};

std::optional<qint64> idOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    if (ok)
        return n;
    return std::nullopt;
}

} // namespace

// The wrapped option fetchers: each page teaches the form the labels (and codes) it shows.
struct SplitFlowFetch {
    static QCoro::Task<Result<RemoteOptionsPage>> run(dynamic_form::OptionsFetcher inner, QPointer<SplitFlow> self,
                                                      bool drivers, dynamic_form::DynamicFilterRemote remote,
                                                      QString search, int page)
    {
        if (!inner)
            co_return RemoteOptionsPage{};
        Result<RemoteOptionsPage> r = co_await inner(std::move(remote), std::move(search), page);
        if (r && self)
            self->learnOptions(r->items, drivers);
        co_return r;
    }
};

SplitFlow::SplitFlow(OrderActionsEnv env, OrderPtr order, QWidget* parent)
    : QWidget(parent), m_env(std::move(env)), m_order(std::move(order))
{
    TimerFactory& timers = m_env.timers ? *m_env.timers : ui::kitEnv(parent)->timers();
    m_closeTimer = timers.create();
    m_closeTimer->setSingleShot(true);
    connect(m_closeTimer.get(), &Timer::timeout, this, &SplitFlow::finished);
    connect(this, &SplitFlow::finished, this, &SplitFlow::closeModal);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    m_contentCol = new QVBoxLayout(content);
    m_contentCol->setContentsMargins(16, 12, 16, 12);
    m_contentCol->setSpacing(14);
    m_scroll->setWidget(content);
    // The sheet's surface shows through the list.
    m_scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    root->addWidget(m_scroll, 1);
    auto* footer = new QWidget;
    footer->setObjectName(QStringLiteral("splitFooter"));
    m_footerCol = new QVBoxLayout(footer);
    m_footerCol->setContentsMargins(16, 10, 16, 12);
    m_footerCol->setSpacing(8);
    root->addWidget(footer);

    if (m_env.bloc) {
        m_locationSeeds = m_env.bloc->state().receivingLocationSeeds;
        m_driverSeeds = m_env.bloc->state().driverCountSeeds;
        m_lastAction = m_env.bloc->state().scope().action;
        connect(m_env.bloc.data(), &BlocBase::stateChanged, this, &SplitFlow::onState);
    }
    seed();

    QPointer<SplitFlow> self(this);
    dynamic_form::PaginatedSelectField::Params rp;
    rp.field = responsibleField();
    rp.onChanged = [this](const QVariant& v) { chooseResponsible(v); };
    rp.fetcher = [inner = m_env.locationOptions, self](dynamic_form::DynamicFilterRemote r, QString s, int p) {
        return SplitFlowFetch::run(inner, self, false, std::move(r), std::move(s), p);
    };
    rp.clearable = false;
    rp.timers = m_env.timers;
    m_respSelect = new dynamic_form::PaginatedSelectField(rp, this);
    dynamic_form::PaginatedSelectField::Params dp;
    dp.field = driverField();
    dp.onChanged = [this](const QVariant& v) { chooseDriver(v); };
    dp.fetcher = [inner = m_env.driverOptions, self](dynamic_form::DynamicFilterRemote r, QString s, int p) {
        return SplitFlowFetch::run(inner, self, true, std::move(r), std::move(s), p);
    };
    dp.clearable = true;
    dp.timers = m_env.timers;
    m_driverSelect = new dynamic_form::PaginatedSelectField(dp, this);
    learnOptions(m_locationSeeds, false);
    learnOptions(m_driverSeeds, true);
    rebuild();
}

SplitFlow::~SplitFlow() = default;

void SplitFlow::seed()
{
    const MainOrderDetails* main = m_order ? m_order->mainDetails() : nullptr;
    if (!main)
        return;
    const bool ar = ui::kitEnv(this)->isAr();
    for (const OrderLocationEntity* loc : {&main->responsibleLocation, &main->pickupLocation}) {
        if (loc->id && loc->code && !loc->code->trimmed().isEmpty())
            m_locationCodes.insert(*loc->id, loc->code->trimmed());
    }
    QList<qint64> options;
    auto add = [&](const OrderLocationEntity& loc, const QString& text) {
        if (!loc.id || options.contains(*loc.id) || text.isEmpty())
            return;
        options << *loc.id;
        m_locationLabels.insert(*loc.id, text);
    };
    const QString guest = ui::tx(this, "Guest location", "موقع الضيف");
    const QString pickupName = trimmedName(main->pickupLocation.name, ar);
    add(main->pickupLocation, pickupName.isEmpty() ? guest : guest + QStringLiteral(" (") + pickupName + QLatin1Char(')'));
    add(main->responsibleLocation, trimmedName(main->responsibleLocation.name, ar));
    if (main->pickupLocation.id)
        m_receiverId = main->pickupLocation.id;
    else if (!options.isEmpty())
        m_receiverId = options.first();
}

void SplitFlow::learnOptions(const QList<DynamicFilterOption>& options, bool drivers)
{
    const bool ar = ui::kitEnv(this)->isAr();
    for (const DynamicFilterOption& o : options) {
        const std::optional<qint64> id = idOf(o.value);
        if (!id)
            continue;
        if (drivers) {
            QString name;
            if (o.raw) {
                const QJsonValue raw = o.raw->value(QStringLiteral("name"));
                if (raw.isString())
                    name = raw.toString().trimmed();
            }
            m_driverLabels.insert(*id, name.isEmpty() ? o.labelFor(ar) : name);
        } else {
            m_locationLabels.insert(*id, o.labelFor(ar));
            if (o.raw) {
                const QString code = o.raw->value(QStringLiteral("code")).toString().trimmed();
                if (!code.isEmpty())
                    m_locationCodes.insert(*id, code);
            }
        }
    }
}

dynamic_form::DynamicFilterField SplitFlow::responsibleField() const
{
    dynamic_form::DynamicFilterField f;
    f.key = QStringLiteral("responsible_location");
    const QString l = ui::tx(this, "Responsible location", "الموقع المسؤول");
    f.labels = {{QStringLiteral("en"), l}, {QStringLiteral("ar"), l}};
    f.input = dynamic_form::DynamicFilterInput::select;
    f.multiple = false;
    f.datatype = QStringLiteral("string");
    f.options = m_locationSeeds;
    dynamic_form::DynamicFilterRemote r;
    r.allowSearch = true;
    r.hasMore = true;
    f.remote = r;
    return f;
}

dynamic_form::DynamicFilterField SplitFlow::driverField() const
{
    dynamic_form::DynamicFilterField f = responsibleField();
    f.key = QStringLiteral("driver");
    const QString l = ui::tx(this, "Assign Driver", "تعيين سائق");
    f.labels = {{QStringLiteral("en"), l}, {QStringLiteral("ar"), l}};
    f.options = m_driverSeeds;
    return f;
}

// --- operations

std::optional<int> SplitFlow::draftOf(qint64 itemId) const
{
    const auto it = m_assigned.constFind(itemId);
    if (it == m_assigned.constEnd())
        return std::nullopt;
    return *it;
}

void SplitFlow::toggleItem(qint64 itemId)
{
    if (m_done || m_assigned.contains(itemId))
        return;
    if (m_selected.contains(itemId))
        m_selected.removeAll(itemId);
    else
        m_selected << itemId;
    m_justToggled = {itemId};
    m_builderError.reset();
    rebuild();
}

bool SplitFlow::allSelected() const
{
    bool any = false;
    for (const OrderItemEntity& i : m_order->items) {
        if (m_assigned.contains(i.id))
            continue;
        any = true;
        if (!m_selected.contains(i.id))
            return false;
    }
    return any;
}

void SplitFlow::toggleAll()
{
    if (m_done)
        return;
    QList<qint64> free;
    for (const OrderItemEntity& i : m_order->items)
        if (!m_assigned.contains(i.id) && !free.contains(i.id))
            free << i.id;
    const QList<qint64> before = m_selected;
    if (!free.isEmpty() && allSelected())
        m_selected.clear();
    else
        m_selected = free;
    m_justToggled.clear();
    for (qint64 id : free)
        if (before.contains(id) != m_selected.contains(id))
            m_justToggled.insert(id);
    m_builderError.reset();
    rebuild();
}

void SplitFlow::createDraft()
{
    if (m_done)
        return;
    if (m_selected.isEmpty())
        m_builderError = ui::tx(this, "Select at least one item", "حدد صنفًا واحدًا على الأقل");
    else if (!m_responsibleId)
        m_builderError = ui::tx(this, "Choose the responsible location", "اختر الموقع المسؤول");
    else if (!m_receiverId)
        m_builderError = ui::tx(this, "Choose the receiving location", "اختر موقع الاستلام");
    else {
        SubOrderDraft d;
        d.itemIds = m_selected;
        d.responsibleId = *m_responsibleId;
        d.responsibleLabel = locLabel(*m_responsibleId);
        d.receiverId = *m_receiverId;
        d.receiverLabel = locLabel(*m_receiverId);
        if (m_driverId) {
            d.driverId = m_driverId;
            d.driverLabel = drvLabel(*m_driverId);
        }
        const int index = int(m_drafts.size());
        m_drafts << d;
        for (qint64 id : std::as_const(m_selected))
            m_assigned.insert(id, index);
        m_selected.clear();
        m_responsibleId.reset();
        m_driverId.reset();
        m_builderError.reset();
        m_respSelect->setValue(QVariant());
        m_driverSelect->setValue(QVariant());
    }
    rebuild();
}

void SplitFlow::removeDraft(int index)
{
    if (m_done || m_sending || index < 0 || index >= m_drafts.size())
        return;
    m_drafts.removeAt(index);
    for (auto it = m_assigned.begin(); it != m_assigned.end();) {
        if (*it == index) {
            it = m_assigned.erase(it);
            continue;
        }
        if (*it > index)
            --*it;
        ++it;
    }
    m_builderError.reset();
    m_sendError.reset();
    rebuild();
}

bool SplitFlow::allDistributed() const
{
    return !m_drafts.isEmpty() && m_assigned.size() == m_order->items.size();
}

void SplitFlow::sendAll()
{
    if (m_done || m_sending || !allDistributed() || !m_env.bloc)
        return;
    CreateSubOrdersParams params;
    params.orderId = m_order->id;
    int unassigned = 0;
    for (const SubOrderDraft& d : std::as_const(m_drafts)) {
        SubOrderDraftParams p;
        p.responsibleLocationId = d.responsibleId;
        p.receiverLocationId = d.receiverId;
        p.driverId = d.driverId;
        if (!d.driverId)
            ++unassigned;
        for (const OrderItemEntity& i : m_order->items)
            if (d.itemIds.contains(i.id))
                p.items.append(QJsonObject{{QStringLiteral("item_id"), i.id}, {QStringLiteral("quantity"), i.quantity}});
        params.subOrders << p;
    }
    const qsizetype count = m_drafts.size();
    const qint64 orderId = m_order->id;
    DevLog::channel(QStringLiteral("orders"))([count, orderId, unassigned] {
        return QStringLiteral("→ send %1 sub-order draft(s) for #%2 (%3 unassigned)").arg(count).arg(orderId).arg(unassigned);
    });
    m_awaiting = true;
    m_sendError.reset();
    m_env.bloc->add(OrdersEvent::CreateSubOrders{params, m_order->status});
    rebuild();
}

void SplitFlow::chooseResponsible(const QVariant& value)
{
    if (m_done)
        return;
    m_responsibleId = idOf(value);
    m_builderError.reset();
    rebuild();
}

void SplitFlow::chooseDriver(const QVariant& value)
{
    if (m_done)
        return;
    m_driverId = idOf(value);
    m_sendError.reset();
    rebuild();
}

void SplitFlow::setAutoPrint(bool on)
{
    m_autoPrint = on;
    rebuild();
}

std::optional<QString> SplitFlow::autoPrintBlockedBy() const
{
    const OrderDocumentsEnv* docs = m_env.documents.get();
    const std::optional<QString> bound = docs && docs->boundLocationCode ? docs->boundLocationCode() : std::nullopt;
    for (const SubOrderDraft& d : m_drafts) {
        const auto code = m_locationCodes.constFind(d.responsibleId);
        bool canPrint = false;
        if (code != m_locationCodes.constEnd() && docs && docs->printerConfig) {
            if (preparedElsewhere(bound, *code)) {
                canPrint = docs->printerConfig->locationPrinter(*code).has_value();
            } else {
                const std::optional<printing::PrinterConfig> cfg = docs->printerConfig->load();
                canPrint = cfg && cfg->enabled;
            }
        }
        if (!canPrint)
            return locLabel(d.responsibleId);
    }
    return std::nullopt;
}

QString SplitFlow::locLabel(qint64 id) const
{
    return m_locationLabels.value(id, QStringLiteral("#%1").arg(id));
}

QString SplitFlow::drvLabel(qint64 id) const { return m_driverLabels.value(id, QStringLiteral("#%1").arg(id)); }

QString SplitFlow::itemName(const OrderItemEntity& item) const
{
    const bool ar = ui::kitEnv(this)->isAr();
    const QString mine = item.name.value(ar ? QStringLiteral("ar") : QStringLiteral("en")).toString();
    return mine.isEmpty() ? item.name.value(QStringLiteral("en")).toString() : mine;
}

QString SplitFlow::receiverText() const { return m_receiverId ? locLabel(*m_receiverId) : QStringLiteral("—"); }

// --- the result of the request

void SplitFlow::onState()
{
    if (!m_env.bloc)
        return;
    const OrdersState& s = m_env.bloc->state();
    if (s.receivingLocationSeeds != m_locationSeeds || s.driverCountSeeds != m_driverSeeds) {
        m_locationSeeds = s.receivingLocationSeeds;
        m_driverSeeds = s.driverCountSeeds;
        learnOptions(m_locationSeeds, false);
        learnOptions(m_driverSeeds, true);
        m_respSelect->setField(responsibleField());
        m_driverSelect->setField(driverField());
    }
    const OperationFlow action = s.scope().action;
    if (action == m_lastAction)
        return;
    m_lastAction = action;
    if (!m_awaiting)
        return;
    switch (action.kind()) {
    case OperationFlow::Kind::loading:
        m_sending = true;
        rebuild();
        break;
    case OperationFlow::Kind::loaded: {
        m_awaiting = false;
        m_sending = false;
        m_done = true;
        std::vector<OrderPtr> created;
        const OrderPtr& updated = action.updatedOrder();
        if (action.action() == QStringLiteral("create_sub_orders") && updated && updated->id == m_order->id) {
            if (const MainOrderDetails* main = updated->mainDetails())
                created = main->subOrders;
        }
        rebuild();
        finish(std::move(created));
        break;
    }
    case OperationFlow::Kind::failure: {
        m_awaiting = false;
        if (action.failure()) {
            const QString cause = action.failure()->toString();
            DevLog::channel(QStringLiteral("orders"))([cause] { return QStringLiteral("✗ sub-order create rejected: ") + cause; });
        }
        m_sending = false;
        m_sendError = action.failure() ? action.failure()->exception.message().resolve(ui::kitEnv(this)->languageCode())
                                       : QString();
        rebuild();
        break;
    }
    case OperationFlow::Kind::idle: break;
    }
}

void SplitFlow::finish(std::vector<OrderPtr> created)
{
    if (m_autoPrint && !created.empty() && !autoPrintBlockedBy() && m_env.documents)
        runDetached(printThenClose(std::move(created)));
    else
        m_closeTimer->start(kCloseAfterMs);
}

QCoro::Task<> SplitFlow::printThenClose(std::vector<OrderPtr> created)
{
    QPointer<SplitFlow> self(this);
    auto docs = m_env.documents;
    co_await printAllSubOrderDocuments(docs, this, std::move(created));
    if (self)
        Q_EMIT self->finished();
}

void SplitFlow::closeModal()
{
    ui::ModalNavigator::closeIfTop(this);
}

// --- layout

bool SplitFlow::windowWide() const
{
    const QWidget* w = window();
    return !w || w == this ? width() >= kWideWindowFrom : w->width() >= kWideWindowFrom;
}

QString SplitFlow::distributeHint() const
{
    return ui::tx(this, "Distribute all items into sub orders to confirm", "وزّع جميع الأصناف على طلبات فرعية لإتمام الإنشاء");
}

void SplitFlow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const bool side = width() >= kSideBySideFrom;
    const bool wide = windowWide();
    if (side != m_sideBySide || wide != m_wideWindow)
        rebuild();
}

void SplitFlow::rebuild()
{
    m_sideBySide = width() >= kSideBySideFrom;
    m_wideWindow = windowWide();
    // The select fields live across rebuilds (their pages and open panels stay).
    m_respSelect->setParent(this);
    m_respSelect->hide();
    m_driverSelect->setParent(this);
    m_driverSelect->hide();
    m_draftCards.clear();
    m_removeButtons.clear();
    m_scrollHint = nullptr;
    ui::clearLayout(m_contentCol);
    ui::clearLayout(m_footerCol);

    const ui::Theme& t = ui::themeOf(this);
    auto* top = new QWidget;
    QBoxLayout* row = m_sideBySide ? static_cast<QBoxLayout*>(new QHBoxLayout(top)) : new QVBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    QWidget* pool = buildPool(m_sideBySide);
    QWidget* builder = buildBuilder();
    if (m_sideBySide) {
        pool->setMinimumHeight(350);
        builder->setMinimumHeight(350);
        row->addWidget(pool, 1);
        row->addWidget(builder, 1);
    } else {
        row->addWidget(pool);
        row->addWidget(builder);
    }
    m_contentCol->addWidget(top);
    m_contentCol->addWidget(buildDrafts());
    if (!m_wideWindow) {
        QString text;
        QColor color = t.scheme.onSurfaceVariant;
        if (m_sendError) {
            text = *m_sendError;
            color = t.scheme.error;
        } else if (!allDistributed() && !m_done) {
            text = distributeHint();
        }
        m_scrollHint = label(text, t.style(ui::TextRole::bodySmall), color, true);
        m_scrollHint->setMaximumHeight(int(t.style(ui::TextRole::bodySmall).lineHeightPx() * 2 + 6));
        m_contentCol->addWidget(m_scrollHint);
    }
    m_contentCol->addStretch(1);
    m_footerCol->addWidget(buildFooter());
    m_justToggled.clear();
}

QWidget* SplitFlow::buildPool(bool expand)
{
    const ui::Theme& t = ui::themeOf(this);
    auto* card = new FlowCard;
    const bool anyFree = std::any_of(m_order->items.begin(), m_order->items.end(),
                                     [this](const OrderItemEntity& i) { return !m_assigned.contains(i.id); });
    auto* all = tickBox(allSelected(), !m_done && anyFree, [this] { toggleAll(); });
    all->setAccessibleName(ui::tx(this, "Select all", "تحديد الكل"));
    m_selectAll = all;
    QString trailing;
    if (m_selected.isEmpty())
        trailing = QString::number(m_order->items.size()) + ui::tx(this, " items", " أصناف");
    else
        trailing = ui::kitEnv(this)->isAr() ? QStringLiteral("تم تحديد ") + QString::number(m_selected.size())
                                             : QString::number(m_selected.size()) + QStringLiteral(" selected");
    card->column()->addWidget(stepHeader(t, 1, ui::tx(this, "Order Items", "عناصر الطلب"), all, trailing));
    auto* divider = new QWidget;
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette dp = divider->palette();
    dp.setColor(QPalette::Window, t.scheme.outlineVariant);
    divider->setPalette(dp);
    card->column()->addWidget(divider);

    auto* list = new QWidget;
    auto* lcol = new QVBoxLayout(list);
    lcol->setContentsMargins(0, 0, 0, 0);
    lcol->setSpacing(4);
    for (const OrderItemEntity& item : m_order->items) {
        const std::optional<int> draft = draftOf(item.id);
        const bool ticked = m_selected.contains(item.id);
        const qint64 id = item.id;
        auto* r = new ItemRow(ticked, draft.has_value(), m_done, m_justToggled.contains(id), [this, id] { toggleItem(id); });
        auto* h = new QHBoxLayout(r);
        h->setContentsMargins(8, 6, 8, 6);
        h->setSpacing(10);
        h->addWidget(tickBox(ticked, !draft && !m_done, [this, id] { toggleItem(id); }), 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(label(QString::number(item.quantity) + QStringLiteral("× ") + itemName(item),
                               t.style(ui::TextRole::bodyMedium).withWeight(500), t.scheme.onSurface, true));
        if (!item.type.trimmed().isEmpty())
            texts->addWidget(
                label(itemTypeLabel(item.type, ui::kitEnv(this)->isAr()), t.style(ui::TextRole::labelSmall), t.scheme.onSurfaceVariant));
        h->addLayout(texts, 1);
        if (draft) {
            const ui::AppColors c = t.appColors();
            h->addWidget(new Tag(ui::tx(this, "Sub order ", "طلب فرعي ") + QString::number(*draft + 1),
                                 c.onSuccessContainer, c.successContainer, ui::AppIcon::check),
                         0, Qt::AlignVCenter);
            auto* fade = new QGraphicsOpacityEffect(r);
            fade->setOpacity(0.45);
            r->setGraphicsEffect(fade);
            r->setEnabled(false);
        } else if (const std::optional<QString> total = item.totalFormatted()) {
            h->addWidget(new ui::SarPrice(*total, t.style(ui::TextRole::bodyMedium).withWeight(600).withColor(t.scheme.onSurface)), 0, Qt::AlignVCenter);
        }
        lcol->addWidget(r);
    }
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    lcol->addStretch(1);
    scroll->setMaximumHeight(460);
    // Wrapped names grow once laid out: room for that, the list still at the card's top.
    scroll->setMinimumHeight(std::min(460, list->sizeHint().height() + 24));
    card->column()->addWidget(scroll, expand ? 1 : 0);
    if (expand)
        card->column()->addStretch(0);
    return card;
}

QWidget* SplitFlow::buildBuilder()
{
    const ui::Theme& t = ui::themeOf(this);
    auto* card = new FlowCard;
    QVBoxLayout* col = card->column();
    col->addWidget(stepHeader(t, 2, ui::tx(this, "Responsible location", "الموقع المسؤول")));
    col->addWidget(label(ui::tx(this, "Where this sub order will be prepared", "القسم الذي سيُجهَّز فيه هذا الطلب الفرعي"),
                         t.style(ui::TextRole::bodySmall), t.scheme.onSurfaceVariant, true));
    m_respSelect->setValue(m_responsibleId ? QVariant(*m_responsibleId) : QVariant());
    m_respSelect->setAttribute(Qt::WA_TransparentForMouseEvents, m_done);
    col->addWidget(m_respSelect);
    m_respSelect->show();

    col->addWidget(stepHeader(t, 3, ui::tx(this, "Receiving location", "موقع الاستلام")));
    col->addWidget(new ReadOnlyField(receiverText()));

    auto* driverHead = new QWidget;
    auto* dh = new QHBoxLayout(driverHead);
    dh->setContentsMargins(0, 0, 0, 0);
    dh->setSpacing(8);
    dh->addWidget(stepHeader(t, 4, ui::tx(this, "Assign Driver", "تعيين سائق")), 0);
    dh->addWidget(new Tag(ui::tx(this, "Optional", "اختياري"), t.scheme.onSurfaceVariant, t.scheme.surfaceContainerHighest));
    dh->addStretch(1);
    col->addWidget(driverHead);
    col->addWidget(label(ui::tx(this, "Who delivers this sub order — leave empty to assign later",
                                "من سيوصّل هذا الطلب الفرعي — اتركه فارغًا للتعيين لاحقًا"),
                         t.style(ui::TextRole::bodySmall), t.scheme.onSurfaceVariant, true));
    m_driverSelect->setValue(m_driverId ? QVariant(*m_driverId) : QVariant());
    m_driverSelect->setAttribute(Qt::WA_TransparentForMouseEvents, m_done);
    col->addWidget(m_driverSelect);
    m_driverSelect->show();

    QString add = ui::tx(this, "Add sub order", "إضافة طلب فرعي");
    if (!m_selected.isEmpty())
        add += QStringLiteral(" (") + QString::number(m_selected.size()) + QLatin1Char(')');
    m_addButton = new ui::AppActionButton(add);
    m_addButton->setButtonStyle(ui::AppButtonStyles::primary());
    m_addButton->setAppIcon(ui::AppIcon::plus);
    m_addButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_addButton->setEnabled(!m_done);
    m_addButton->setOnPressed([this] { createDraft(); });
    col->addStretch(1);
    col->addWidget(m_addButton);
    m_builderErrorLabel = label(m_builderError.value_or(QString()), t.style(ui::TextRole::bodySmall), t.scheme.error);
    m_builderErrorLabel->setFixedHeight(int(t.style(ui::TextRole::bodySmall).lineHeightPx()) + 6);
    col->addWidget(m_builderErrorLabel);
    return card;
}

QWidget* SplitFlow::buildDrafts()
{
    const ui::Theme& t = ui::themeOf(this);
    const ui::AppColors c = t.appColors();
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    auto* icon = new QLabel;
    icon->setPixmap(ui::glyphPixmap(ui::Glyph::columns, 18, t.scheme.primary));
    icon->setFixedSize(18, 18);
    icon->setScaledContents(true);
    head->addWidget(icon);
    head->addWidget(label(ui::tx(this, "Sub Orders", "الطلبات الفرعية"), t.style(ui::TextRole::titleSmall).withWeight(600),
                          t.scheme.onSurface));
    QColor tint = t.scheme.primary;
    tint.setAlphaF(0.12);
    head->addWidget(new Tag(QString::number(m_drafts.size()), t.scheme.primary, tint));
    head->addStretch(1);
    col->addLayout(head);

    if (m_drafts.isEmpty()) {
        auto* box = new FlowCard(18);
        auto* l = label(ui::tx(this, "No sub orders yet — select items and add the first one",
                               "لا توجد طلبات فرعية بعد — حدد الأصناف ثم أضف أول طلب فرعي"),
                        t.style(ui::TextRole::bodySmall), t.scheme.onSurfaceVariant, true);
        l->setAlignment(Qt::AlignCenter);
        box->column()->addWidget(l);
        col->addWidget(box);
        return w;
    }
    const bool canRemove = !m_done && !m_sending;
    for (int i = 0; i < m_drafts.size(); ++i) {
        const SubOrderDraft& d = m_drafts[i];
        auto* card = new FlowCard(12);
        QVBoxLayout* cc = card->column();
        cc->setSpacing(6);
        auto* titleRow = new QHBoxLayout;
        titleRow->setSpacing(8);
        titleRow->addWidget(new Tag(QString::number(i + 1), t.scheme.onPrimary, t.scheme.primary));
        titleRow->addWidget(new OneLineText(ui::tx(this, "Sub order ", "طلب فرعي ") + QString::number(i + 1) +
                                                QStringLiteral(" · ") + d.responsibleLabel,
                                            t.style(ui::TextRole::titleSmall).withWeight(600), t.scheme.onSurface),
                            1);
        if (m_done)
            titleRow->addWidget(new Tag(ui::tx(this, "Sent to preparation", "أُرسل للتجهيز"), c.onSuccessContainer,
                                        c.successContainer));
        else
            titleRow->addWidget(new Tag(ui::tx(this, "Draft", "مسودة"), c.onWarningContainer, c.warningContainer));
        if (canRemove) {
            auto* close = new ui::AppRemoveButton(24, 7, nullptr, ui::AppRemoveButton::Frame::tintedCircle);
            close->setAccessibleName(ui::tx(this, "Remove", "إزالة"));
            close->setToolTip(close->accessibleName());
            connect(close, &QAbstractButton::clicked, this, [this, i] { removeDraft(i); });
            titleRow->addWidget(close);
            m_removeButtons << close;
        }
        cc->addLayout(titleRow);

        QList<OrderItemEntity> items;
        for (const OrderItemEntity& it : m_order->items)
            if (d.itemIds.contains(it.id))
                items << it;
        auto* recvRow = new QHBoxLayout;
        auto* pin = new QLabel;
        pin->setPixmap(ui::glyphPixmap(ui::Glyph::pin, 16, t.scheme.onSurfaceVariant));
        pin->setFixedSize(16, 16);
        pin->setScaledContents(true);
        recvRow->addWidget(pin);
        recvRow->addWidget(new OneLineText(d.receiverLabel, t.style(ui::TextRole::bodySmall), t.scheme.onSurfaceVariant), 1);
        OrderItemsPricingX pricing(items);
        if (pricing.hasLinePricing())
            recvRow->addWidget(new ui::SarPrice(QString::number(pricing.totalInclTaxSum(), 'f', 2),
                                                t.style(ui::TextRole::bodyMedium).withWeight(600).withColor(t.scheme.onSurface)));
        cc->addLayout(recvRow);

        auto* drvRow = new QHBoxLayout;
        auto* person = new QLabel;
        person->setPixmap(ui::glyphPixmap(ui::Glyph::person, 16, t.scheme.onSurfaceVariant));
        person->setFixedSize(16, 16);
        person->setScaledContents(true);
        drvRow->addWidget(person);
        if (d.driverLabel)
            drvRow->addWidget(new OneLineText(*d.driverLabel, t.style(ui::TextRole::bodySmall), t.scheme.onSurfaceVariant), 1);
        else
            drvRow->addWidget(new OneLineText(ui::tx(this, "No driver assigned", "لم يُعيَّن سائق"),
                                              t.style(ui::TextRole::bodySmall), t.scheme.onSurfaceVariant, true),
                              1);
        cc->addLayout(drvRow);

        QStringList names;
        for (const OrderItemEntity& it : items)
            names << itemName(it);
        QLabel* itemsLine = label(QString::number(items.size()) + ui::tx(this, " items", " أصناف") + QStringLiteral(" · ") +
                                      names.join(QStringLiteral("، ")),
                                  t.style(ui::TextRole::bodySmall), t.scheme.onSurface, true);
        itemsLine->setMaximumHeight(int(t.style(ui::TextRole::bodySmall).lineHeightPx() * 2 + 6));
        cc->addWidget(itemsLine);
        m_draftCards << card;
        col->addWidget(card);
    }
    return w;
}

QWidget* SplitFlow::buildFooter()
{
    const ui::Theme& t = ui::themeOf(this);
    const ui::AppColors c = t.appColors();
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    m_printSwitch = nullptr;
    QWidget* printRow = nullptr;
    if (!m_drafts.isEmpty()) {
        const std::optional<QString> blocked = autoPrintBlockedBy();
        const bool handler = !m_sending && !m_done;
        printRow = new QWidget;
        auto* pr = new QHBoxLayout(printRow);
        pr->setContentsMargins(0, 0, 0, 0);
        pr->setSpacing(8);
        auto* sw = new PrintSwitch(m_autoPrint && !blocked, !blocked && handler, [this](bool on) { setAutoPrint(on); });
        m_printSwitch = sw;
        pr->addWidget(sw);
        // Dimmed while blocked.
        QColor lc = blocked ? t.scheme.onSurfaceVariant : t.scheme.onSurface;
        pr->addWidget(label(ui::tx(this, "Print on create", "طباعة عند الإنشاء"), t.style(ui::TextRole::bodySmall), lc));
        if (blocked)
            printRow->setToolTip(ui::kitEnv(this)->isAr()
                                     ? QStringLiteral("لا توجد طابعة لـ ") + *blocked +
                                           QStringLiteral(" بعد — اطبع أحد طلباته الفرعية مرة لتعيينها.")
                                     : *blocked + QStringLiteral(" has no printer yet — print one of its sub-orders once to set it."));
        else
            printRow->setToolTip(ui::tx(this, "Each section's document prints as soon as the sub-orders are created.",
                                        "تُطبع وثيقة كل قسم فور إنشاء الطلبات الفرعية."));
        sw->setToolTip(printRow->toolTip());
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    if (printRow) {
        if (m_wideWindow)
            row->addWidget(printRow);
        else
            col->addWidget(printRow);
    }
    QString message;
    QColor mc = t.scheme.onSurfaceVariant;
    QPixmap mark;
    if (m_sendError && m_wideWindow) {
        message = *m_sendError;
        mc = t.scheme.error;
        mark = ui::iconPixmap(ui::AppIcon::errorCircle, 16, mc, 2.0, 2.0);
    } else if (!allDistributed() && !m_done) {
        message = distributeHint();
        mark = ui::glyphPixmap(ui::Glyph::lock, 16, mc);
    }
    auto* messageRow = new QWidget;
    auto* mr = new QHBoxLayout(messageRow);
    mr->setContentsMargins(0, 0, 0, 0);
    mr->setSpacing(6);
    if (!mark.isNull() && !message.isEmpty()) {
        auto* icon = new QLabel;
        icon->setPixmap(mark);
        icon->setFixedSize(16, 16);
        icon->setScaledContents(true);
        mr->addWidget(icon, 0, Qt::AlignVCenter);
    }
    m_footerMessage = label(message, t.style(ui::TextRole::bodySmall), mc, true);
    m_footerMessage->setMaximumHeight(int(t.style(ui::TextRole::bodySmall).lineHeightPx() * 2 + 6));
    mr->addWidget(m_footerMessage, 1);
    if (m_wideWindow) {
        row->addWidget(messageRow, 1);
    } else {
        if (!message.isEmpty())
            col->addWidget(messageRow);
        else
            messageRow->hide();
        row->addStretch(1);
    }

    if (m_done) {
        m_confirm = new ui::AppActionButton(ui::tx(this, "Sent", "تم الإرسال"));
        m_confirm->setAppIcon(ui::AppIcon::checkCircle);
        m_confirm->setButtonStyle(ui::AppButtonStyles::primary(c.successContainer, c.onSuccessContainer));
        m_confirm->setOnPressed([] {});
    } else {
        QString text = ui::tx(this, "Confirm & create sub orders", "تأكيد وإنشاء الطلبات الفرعية");
        if (!m_drafts.isEmpty())
            text += QStringLiteral(" (") + QString::number(m_drafts.size()) + QLatin1Char(')');
        m_confirm = new ui::AppActionButton(text);
        m_confirm->setButtonStyle(ui::AppButtonStyles::primary());
        m_confirm->setBusy(m_sending);
        m_confirm->setEnabled(allDistributed() && !m_sending && !m_awaiting);
        m_confirm->setOnPressed([this] { sendAll(); });
    }
    row->addWidget(m_confirm);
    col->addLayout(row);
    return w;
}

ui::ModalRoute* CreateSubOrdersModal::show(QWidget* context, const OrderActionsEnv& env, const OrderPtr& order)
{
    if (!order || order->type != OrderType::order || !env.bloc)
        return nullptr;
    env.bloc->add(OrdersEvent::DriverCountsRequested{true});
    env.bloc->add(OrdersEvent::ReceivingLocationsRequested{false});
    auto* flow = new SplitFlow(env, order, context);
    const QWidget* win = context->window();
    const bool wide = win && win->width() >= SplitFlow::kWideWindowFrom;
    ui::AdaptiveOptions o;
    o.widthFraction = 0.62;
    o.maxWidth = 860;
    o.heightFraction = 1.0;
    o.maxHeightFraction = wide ? 1.0 : 0.957;
    o.title.title = ui::tx(context, "Create sub orders", "إنشاء الطلبات الفرعية");
    o.title.titleSuffix = QStringLiteral("  ") + orderRef(*order, FormatContext{ui::kitEnv(context)->isAr(), {}});
    o.title.titleSuffixAccent = true;
    o.title.headerDivider = false;
    return ui::AppModal::adaptive(context, flow, o);
}

} // namespace tavrin::orders
