/*
 * Offers the order filters in a generic filter sheet and translates between the sheet's
 * key-to-values map and the typed OrderFilters. openOrderFilters picks the layout and supplies the
 * close callback, then buildOrderFiltersSheet turns the state into fields and initial values. On
 * Apply the map goes back through orderFiltersFrom before the caller sees it. The key strings and
 * the value texts such as "cod" are the contract between these steps, so a change to one has to be
 * made on the offering, writing and reading side alike.
 */
#include "features/delivery/view/modals/order_filters_modal.h"

#include "core/dynamic_form/dynamic_filter_sheet.h"
#include "core/utils/json_reader.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"

#include <QPointer>

namespace tavrin::delivery {

namespace {

using dynamic_form::DynamicFilterField;
using dynamic_form::DynamicFilterOption;

// Compared with the width of the whole window, not of the widget that opens the sheet: 919 still
// gives the bottom sheet, 920 the side sheet.
constexpr int kWideFrom = 920;

const QString kKinds = QStringLiteral("order_type");
const QString kPayments = QStringLiteral("payment_method");
const QString kDestinations = QStringLiteral("destination_location");
const QString kPickups = QStringLiteral("responsible_location");
const QString kStatuses = QStringLiteral("status");

QString pick(bool arabic, const char* en, const char* ar) { return arabic ? QString::fromUtf8(ar) : QString::fromUtf8(en); }

// The label arrives already in the chosen language, so the same text is stored under both language
// codes and the sheet shows it whichever one it looks up. Options differ from this: they carry
// separate English and Arabic labels.
DynamicFilterField selectField(const QString& key, const QString& label)
{
    DynamicFilterField f;
    f.key = key;
    f.labels = {{QStringLiteral("en"), label}, {QStringLiteral("ar"), label}};
    f.input = dynamic_form::DynamicFilterInput::select;
    f.multiple = true;
    f.datatype = QStringLiteral("array");
    return f;
}

QString text(const QJsonObject& o, const char* key) { return json::toText(o.value(QLatin1String(key))).value_or(QString()); }

// The id keeps locations with the same name apart: id 7 named "Main" in district "North" reads
// "Main - #7 - North". The name falls back to the other language when its own is empty, but the
// district does not.
QString pickupLabel(const ShippingLocation& l, bool arabic)
{
    QString name = text(l.name, arabic ? "ar" : "en");
    if (name.isEmpty())
        name = text(l.name, "en");
    // Matters for an English label whose location has only an Arabic name; for an Arabic label
    // this text was already found empty above.
    if (name.isEmpty())
        name = text(l.name, "ar");
    const QString district = arabic ? l.address.district.arabicName : l.address.district.englishName;
    return name + QStringLiteral(" - #") + QString::number(l.id) + QStringLiteral(" - ") + district;
}

// Walks a std::set, so the list comes out in the set's order and without duplicates, whatever
// order the choices were made in.
template <class T>
QVariantList names(const std::set<T>& values, QString (*name)(T))
{
    QVariantList out;
    for (const T& v : values)
        out << name(v);
    return out;
}

QVariantList texts(const std::set<QString>& values)
{
    QVariantList out;
    for (const QString& v : values)
        out << v;
    return out;
}

QString kindName(OrderKind k) { return k == OrderKind::order ? QStringLiteral("order") : QStringLiteral("sub"); }
QString paymentName(OrderPaymentFilter p) { return p == OrderPaymentFilter::cod ? QStringLiteral("cod") : QStringLiteral("prepaid"); }

// Brings a field's selection back to a set of texts; a value selected twice counts once.
std::set<QString> textsOf(const dynamic_form::FilterValues& values, const QString& key)
{
    std::set<QString> out;
    for (const QVariant& v : dynamic_form::selectedValues(values.value(key)))
        out.insert(v.toString());
    return out;
}

} // namespace

QList<DynamicFilterField> orderFilterFields(const QList<DeliveryDestinationFilterOption>& destinations,
                                            const QList<ShippingLocation>& pickups, const QList<StatusTab>& statuses, bool arabic)
{
    QList<DynamicFilterField> fields;
    DynamicFilterField payment = selectField(kPayments, pick(arabic, "Payment Method", "طريقة الدفع"));
    const QString cod = pick(arabic, "Cash On Delivery", "الدفع عند الاستلام");
    const QString prepaid = pick(arabic, "Prepaid", "مدفوع مسبقاً");
    // The first member is the value stored in the filters and has to match paymentName and
    // orderFiltersFrom; the two labels are display text and can change freely.
    payment.options = {DynamicFilterOption{QStringLiteral("cod"), cod, cod, std::nullopt},
                       DynamicFilterOption{QStringLiteral("prepaid"), prepaid, prepaid, std::nullopt}};
    fields << payment;
    if (!destinations.isEmpty()) {
        DynamicFilterField f = selectField(kDestinations, pick(arabic, "Destination Location", "الموقع المستلم"));
        for (const DeliveryDestinationFilterOption& d : destinations)
            f.options << DynamicFilterOption{d.key(), d.city.englishName + QStringLiteral(" - ") + d.district.englishName,
                                             d.city.arabicName + QStringLiteral(" - ") + d.district.arabicName, std::nullopt};
        fields << f;
    }
    if (!pickups.isEmpty()) {
        DynamicFilterField f = selectField(kPickups, pick(arabic, "Responsible location", "الموقع المسؤول"));
        // The id travels as decimal text, so OrderFilters::responsibleLocations holds "7" rather
        // than a number.
        for (const ShippingLocation& l : pickups)
            f.options << DynamicFilterOption{QString::number(l.id), pickupLabel(l, false), pickupLabel(l, true), std::nullopt};
        fields << f;
    }
    if (!statuses.isEmpty()) {
        DynamicFilterField f = selectField(kStatuses, pick(arabic, "Status", "الحالة"));
        for (const StatusTab& tab : statuses) {
            // The English text is both the option's value and its English label, so the status
            // filter holds English text even while the sheet is shown in Arabic.
            const QString en = text(tab, "en");
            // The "all" tab is no filter, and an entry without its English text has no value to offer.
            if (en.isEmpty() || en == QLatin1String("all"))
                continue;
            QString ar = text(tab, "ar");
            // Without an Arabic text the English one stands in, so the option is not blank in
            // Arabic.
            if (ar.isEmpty())
                ar = en;
            f.options << DynamicFilterOption{en, en, ar, std::nullopt};
        }
        fields << f;
    }
    return fields;
}

// An empty set leaves its key out altogether, so filters with nothing chosen give an empty map
// rather than keys with empty lists.
dynamic_form::FilterValues orderFilterValues(const OrderFilters& filters)
{
    dynamic_form::FilterValues v;
    if (!filters.kinds.empty())
        v.insert(kKinds, names(filters.kinds, &kindName));
    if (!filters.payments.empty())
        v.insert(kPayments, names(filters.payments, &paymentName));
    if (!filters.locations.empty())
        v.insert(kDestinations, texts(filters.locations));
    if (!filters.responsibleLocations.empty())
        v.insert(kPickups, texts(filters.responsibleLocations));
    if (!filters.statuses.empty())
        v.insert(kStatuses, texts(filters.statuses));
    return v;
}

OrderFilters orderFiltersFrom(const dynamic_form::FilterValues& values)
{
    OrderFilters f;
    for (const QString& k : textsOf(values, kKinds)) {
        if (k == QLatin1String("order"))
            f.kinds.insert(OrderKind::order);
        else if (k == QLatin1String("sub"))
            f.kinds.insert(OrderKind::sub);
    }
    for (const QString& p : textsOf(values, kPayments)) {
        if (p == QLatin1String("cod"))
            f.payments.insert(OrderPaymentFilter::cod);
        else if (p == QLatin1String("prepaid"))
            f.payments.insert(OrderPaymentFilter::prepaid);
    }
    // These three are taken as they come, with no check against the choices currently offered;
    // only kinds and payments are matched against known texts.
    f.locations = textsOf(values, kDestinations);
    f.responsibleLocations = textsOf(values, kPickups);
    f.statuses = textsOf(values, kStatuses);
    return f;
}

dynamic_form::DynamicFilterSheet* buildOrderFiltersSheet(QWidget* context, const OrdersDeliveryState& state, bool compact,
                                                         std::function<void()> close,
                                                         std::function<void(const OrderFilters&)> apply)
{
    const bool arabic = ui::kitEnv(context)->isAr();
    dynamic_form::DynamicFilterSheet::Params p;
    p.title = pick(arabic, "Filter Orders", "تصفية الطلبات");
    p.fields = orderFilterFields(state.availableDestinations(), state.availableResponsibleLocations(), state.statuses, arabic);
    p.initialValues = orderFilterValues(state.filters);
    p.compact = compact;
    // The choice is converted into its own object before close() runs, because `values` is only a
    // reference and closing may end what it refers to. Either callback may be empty.
    p.onApply = [close, apply](const dynamic_form::FilterValues& values) {
        const OrderFilters chosen = orderFiltersFrom(values);
        if (close)
            close();
        if (apply)
            apply(chosen);
    };
    p.onClose = close;
    // Created without a parent: whoever calls this has to place the sheet in a widget or route
    // that takes it over.
    auto* sheet = new dynamic_form::DynamicFilterSheet(std::move(p));
    sheet->setObjectName(QStringLiteral("deliveryFilters"));
    return sheet;
}

ui::ModalRoute* openOrderFilters(QWidget* context, const OrdersDeliveryState& state, std::function<void(const OrderFilters&)> apply)
{
    const bool wide = context->window()->width() >= kWideFrom;
    // The close callback is needed to build the sheet, but the route exists only after the sheet
    // does. The shared holder bridges that gap: it starts empty and is filled once the route is
    // open. Being a QPointer, it turns null when the route is destroyed, so a late close does
    // nothing.
    auto routeHolder = std::make_shared<QPointer<ui::ModalRoute>>();
    auto* sheet = buildOrderFiltersSheet(context, state, !wide, [routeHolder] {
        // pop() names no route, so the check for an already popped one keeps a second close from
        // taking away whatever lies beneath.
        if (*routeHolder && !(*routeHolder)->isPopped())
            if (auto* nav = ui::ModalNavigator::of(*routeHolder))
                nav->pop();
    }, std::move(apply));
    ui::AdaptiveOptions o;
    // The same `wide` value decided the sheet's compact layout above, so sheet and route agree on
    // one form.
    o.expanded = wide;
    o.side = ui::SideSheetSide::start;
    o.maxWidth = 460;
    o.widthFraction = 1.0;
    o.showDragHandle = true;
    ui::ModalRoute* route = ui::AppModal::adaptive(context, sheet, o);
    *routeHolder = route;
    return route;
}

} // namespace tavrin::delivery
