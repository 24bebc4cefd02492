/*
 * Turns the orders state into a filter sheet, and the sheet's answer back into one event.
 * openOrdersFilter calls buildOrdersFilterSheet, which takes title and fields from the active
 * dataset; for the all-orders dataset the leading order_type choice also decides which list
 * orderFilterFieldsFor returns. Apply closes the modal and then sends the values to the bloc.
 * OrdersFilterButton listens to the same bloc separately and shows how many filter values are set,
 * restyling itself on a new count or a change of theme, language or direction.
 */
#include "features/orders/view/filter/orders_filter.h"

#include "core/dynamic_form/dynamic_filter_sheet.h"
#include "core/dynamic_form/option_list_panel.h"
#include "core/dynamic_form/paginated_select_field.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>

namespace tavrin::orders {

using dynamic_form::DynamicFilterField;
using dynamic_form::DynamicFilterOption;
using dynamic_form::DynamicFilterSheet;

namespace {

// Serves both as the leading field's key and to look up its earlier choice in the filter values,
// so both uses must stay on one string.
const QString kOrderTypeKey = QStringLiteral("order_type");
constexpr int kBadge = 18;
constexpr int kBadgeRoom = 6; // how far the badge stands out of the button

// The option's one text stands under both languages: the sheet shows it whatever it picks.
DynamicFilterOption staticOption(const QString& value, const QString& label)
{
    return DynamicFilterOption{value, label, label, std::nullopt};
}

} // namespace

DynamicFilterField orderTypeFilterField(bool arabic)
{
    const auto tx = [arabic](const char* en, const QString& ar) { return arabic ? ar : QString::fromUtf8(en); };
    DynamicFilterField f;
    f.key = kOrderTypeKey;
    const QString label = tx("Order Type", QStringLiteral("نوع الطلب"));
    f.labels = {{QStringLiteral("en"), label}, {QStringLiteral("ar"), label}};
    f.input = dynamic_form::DynamicFilterInput::select;
    f.multiple = false;
    f.datatype = QStringLiteral("string");
    // orderFilterFieldsFor compares against "order" and "sub_order"; a value renamed only here
    // would match neither and bring up the union of both lists.
    f.options = {staticOption(QStringLiteral("all"), tx("All", QStringLiteral("الكل"))),
                 staticOption(QStringLiteral("order"), tx("Orders", QStringLiteral("الطلبات"))),
                 staticOption(QStringLiteral("sub_order"), tx("Sub Orders", QStringLiteral("الطلبات الفرعية")))};
    return f;
}

FilterFields orderFilterFieldsFor(const OrderConfigEntity* config, OrderDataset dataset,
                                  const std::optional<QString>& orderType)
{
    // Without a config there are no dataset fields; the all-orders sheet still has its leading
    // field, which is set apart from this list.
    if (!config)
        return {};
    switch (dataset) {
    case OrderDataset::orders:
        return config->orderFilters();
    case OrderDataset::subOrders:
        return config->subOrderFilters();
    case OrderDataset::all:
        break;
    }
    // An empty optional equals neither string, so no choice, "all" and an unknown value end alike
    // at the union below.
    if (orderType == QLatin1String("order"))
        return config->orderFilters();
    if (orderType == QLatin1String("sub_order"))
        return config->subOrderFilters();
    return config->unionFilters();
}

QString ordersFilterTitle(OrderDataset dataset, bool arabic)
{
    if (dataset == OrderDataset::subOrders)
        return arabic ? QStringLiteral("تصفية الطلبات الفرعية") : QStringLiteral("Filter Sub Orders");
    return arabic ? QStringLiteral("تصفية الطلبات") : QStringLiteral("Filter Orders");
}

DynamicFilterSheet* buildOrdersFilterSheet(QWidget* context, OrdersBloc& bloc, dynamic_form::OptionsFetcher fetcher,
                                           bool compact, std::function<void()> close)
{
    const bool arabic = ui::kitEnv(context)->isAr();
    // One reading of the container: the sheet does not follow later states.
    const OrdersState& s = bloc.state();
    // A copy and not a reference into the state: fieldsForLeading captures it and may run later,
    // while the sheet is open.
    const ConfigPtr config = s.config;
    const OrderDataset dataset = s.activeDataset;
    const FilterValues current = s.scope().filterValues;
    // Turns null if the bloc is destroyed while the sheet is still open; Apply then sends nothing.
    QPointer<OrdersBloc> target(&bloc);

    DynamicFilterSheet::Params p;
    p.title = ordersFilterTitle(dataset, arabic);
    p.initialValues = current;
    p.compact = compact;
    if (dataset == OrderDataset::all) {
        p.leadingField = orderTypeFilterField(arabic);
        p.fieldsForLeading = [config](const std::optional<QString>& type) {
            return orderFilterFieldsFor(config.get(), OrderDataset::all, type);
        };
        // The first fields must agree with the stored choice: with order_type at "sub_order" the
        // sheet starts on the sub-order fields. A missing key gives an invalid QVariant, passed on
        // as nullopt, and so the union.
        const QVariant chosen = current.value(kOrderTypeKey);
        p.fields = orderFilterFieldsFor(config.get(), dataset,
                                        chosen.isValid() ? std::optional(chosen.toString()) : std::nullopt);
    } else {
        p.fields = orderFilterFieldsFor(config.get(), dataset, std::nullopt);
    }
    // Closes the modal before the event goes out; `close` may be an empty function, hence the
    // test.
    p.onApply = [target, close](const FilterValues& values) {
        if (close)
            close();
        if (target)
            addEvent(*target, OrdersEvent::SetFilters{values});
    };
    p.onClose = close;
    // Only a remote field gets a widget here, a select that is given the fetcher; for the rest
    // null is returned.
    p.fieldBuilder = [fetcher](const DynamicFilterField& field, const QVariant& value,
                               std::function<void(const QVariant&)> onChanged) -> QWidget* {
        if (!field.remote)
            return nullptr;
        dynamic_form::PaginatedSelectField::Params sp;
        sp.field = field;
        sp.value = value;
        sp.onChanged = std::move(onChanged);
        sp.fetcher = fetcher;
        sp.clearable = false;
        return new dynamic_form::PaginatedSelectField(sp);
    };
    return new DynamicFilterSheet(std::move(p), context);
}

ui::ModalRoute* openOrdersFilter(QWidget* context, OrdersBloc& bloc, dynamic_form::OptionsFetcher fetcher, bool compact)
{
    // The close callback has to exist before the modal does, so it shares a slot that is filled
    // once AppModal::adaptive has returned the route. While the slot is null, before that or after
    // the route is destroyed, closing does nothing; the isPopped test keeps a second close from
    // popping again.
    auto routeHolder = std::make_shared<QPointer<ui::ModalRoute>>();
    auto* sheet = buildOrdersFilterSheet(context, bloc, std::move(fetcher), compact, [routeHolder] {
        if (*routeHolder && !(*routeHolder)->isPopped())
            if (auto* nav = ui::ModalNavigator::of(*routeHolder))
                nav->pop();
    });
    ui::AdaptiveOptions o;
    o.expanded = !compact;
    o.side = ui::SideSheetSide::start;
    o.maxWidth = 460;
    o.widthFraction = 1.0;
    o.showDragHandle = true;
    ui::ModalRoute* route = ui::AppModal::adaptive(context, sheet, o);
    *routeHolder = route;
    return route;
}

// ---- button

OrdersFilterButton::OrdersFilterButton(OrdersBloc& bloc, std::function<void()> onPressed, QWidget* parent)
    : QWidget(parent), m_bloc(bloc)
{
    auto* l = new QHBoxLayout(this);
    m_button = new ui::AppActionButton(QString(), this);
    m_button->setObjectName(QStringLiteral("ordersFilterAction"));
    m_button->setOnPressed(std::move(onPressed));
    l->addWidget(m_button);
    // A new state matters only if the number of filters moved, so it is not forced; a changed
    // environment must restyle the button even at the same count.
    connect(&bloc, &BlocBase::stateChanged, this, [this] { refresh(false); });
    connect(ui::kitEnv(this), &ui::KitEnvironment::changed, this, [this] { refresh(true); });
    refresh(true);
}

QSize OrdersFilterButton::sizeHint() const { return QWidget::sizeHint(); }

void OrdersFilterButton::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // The colours come from the theme of the window it sits in, which may change after the kit's
    // signal (the window's palette follows it) or only once it is placed in that window.
    const auto t = e->type();
    if (t == QEvent::LanguageChange || t == QEvent::LayoutDirectionChange || t == QEvent::PaletteChange)
        refresh(true);
}

void OrdersFilterButton::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    refresh(true);
}

void OrdersFilterButton::refresh(bool force)
{
    // Counts stored keys, so in the all-orders dataset a stored order_type adds one.
    const int n = int(m_bloc.state().scope().filterValues.size());
    if (!force && n == m_count)
        return;
    m_count = n;
    // Room for the badge at the top end corner; a layout does not mirror its margins itself.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    layout()->setContentsMargins(rtl ? kBadgeRoom : 0, kBadgeRoom, rtl ? 0 : kBadgeRoom, 0);
    ui::KitEnvironment* env = ui::kitEnv(this);
    const ui::Theme& t = ui::themeOf(this);
    m_button->setLabel(env->tx(QStringLiteral("Filter"), QStringLiteral("تصفية")));
    m_button->setAppIcon(ui::AppIcon::filterReset);
    const bool active = n > 0;
    m_button->setButtonStyle(ui::AppButtonStyles::secondary(std::nullopt, active ? t.scheme.primary : t.scheme.onSurface));
    m_button->setIconColor(active ? t.scheme.primary : t.scheme.onSurface);
    update();
}

// Left to right, a button 100 wide at x 0 has right() 99, so x is 99 + 6 + 1 - 18 = 88 and the
// badge spans 88 to 105, 6 pixels past the button. Right to left it starts 6 before the button's
// left edge. refresh sets margins of the same kBadgeRoom, which is what keeps the badge inside
// this widget.
QRect OrdersFilterButton::badgeRect() const
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRect b = m_button->geometry();
    return {rtl ? b.left() - kBadgeRoom : b.right() + kBadgeRoom + 1 - kBadge, 0, kBadge, kBadge};
}

void OrdersFilterButton::paintEvent(QPaintEvent*)
{
    if (m_count <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ui::Theme& t = ui::themeOf(this);
    const QRect badge = badgeRect();
    p.setPen(QPen(t.scheme.surface, 2));
    p.setBrush(t.scheme.primary);
    p.drawEllipse(badge);
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(10);
    p.setFont(f);
    p.setPen(t.scheme.onPrimary);
    p.drawText(badge, Qt::AlignCenter, QString::number(m_count));
}

} // namespace tavrin::orders
