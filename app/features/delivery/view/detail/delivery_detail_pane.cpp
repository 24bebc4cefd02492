/*
 * Shows the selected order or sub-order with its actions, and draws it afresh from the bloc's
 * state instead of patching widgets. A state change enters at onState, which compares it with the
 * state last taken in and, where the view is affected, has rebuild replace the whole content;
 * shownDetailFor settles which entry is shown. Presses go the other way, as events to the bloc or
 * calls to the overlays. Between rebuilds the pane itself remembers whether the customer was
 * notified, which sub-order is uploading, which order was last prompted for payment and where the
 * reader had scrolled.
 */
#include "features/delivery/view/detail/delivery_detail_pane.h"

#include "core/routing/navigator.h"
#include "core/utils/json_reader.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/cards/app_section_card.h"
#include "core/utils/widgets/cards/desktop_empty_pane.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/common/app_copyable_text.h"
#include "core/utils/widgets/common/lottie_view.h"
#include "core/utils/widgets/common/sar_price.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/delivery/view/cards/delivery_detail_cards.h"
#include "features/delivery/view/cards/delivery_order_cards.h"
#include "features/delivery/view/components/delivery_status_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin::delivery {

namespace {

using E = OrdersDeliveryEvent;

const char* const kMonthsEn[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kMonthsAr[] = {"يناير", "فبراير", "مارس", "أبريل", "مايو", "يونيو",
                                 "يوليو", "أغسطس", "سبتمبر", "أكتوبر", "نوفمبر", "ديسمبر"};
// Monday comes first to match QDate::dayOfWeek(), which runs from 1 for Monday to 7 for Sunday;
// longDate subtracts 1 to get the index.
const char* const kDaysEn[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char* const kDaysAr[] = {"الاثنين", "الثلاثاء", "الأربعاء", "الخميس", "الجمعة", "السبت", "الأحد"};

QString dash() { return QStringLiteral("—"); }

// The date must be valid: month() is 0 for an invalid QDate and would index before the table.
// detailDateTime and longDate check validity before they call this.
QString dayMonthYear(const QDate& d, bool arabic)
{
    const char* month = (arabic ? kMonthsAr : kMonthsEn)[d.month() - 1];
    return QString::number(d.day()) + QLatin1Char(' ') + QString::fromUtf8(month) + QLatin1Char(' ')
        + QString::number(d.year());
}

QString tx(const QWidget* w, const char* en, const char* ar)
{
    return ui::kitEnv(w)->tx(QString::fromUtf8(en), QString::fromUtf8(ar));
}

bool isArabic(const QWidget* w) { return ui::kitEnv(w)->languageCode() == QLatin1String("ar"); }

QString localized(const QJsonObject& names, const QWidget* w)
{
    return json::toText(names.value(ui::kitEnv(w)->languageCode())).value_or(dash());
}

// Unlike localized, this also turns a name that is present but empty into the dash, so a route
// point does not end up with a blank name line.
QString locationName(const ShippingLocation& l, const QWidget* w)
{
    const QString name = json::toText(l.name.value(ui::kitEnv(w)->languageCode())).value_or(QString());
    return name.isEmpty() ? dash() : name;
}

QString locationAddress(const ShippingLocation& l, const QWidget* w)
{
    return addressText(l.address, ui::kitEnv(w)->languageCode());
}

// Lists the parts of the state that the pane reacts to. If the pane starts to read another field,
// the field has to be added here, or onState returns early and the change stays undrawn.
bool sameView(const OrdersDeliveryState& a, const OrdersDeliveryState& b)
{
    return a.selectedOrder == b.selectedOrder && a.orderSelect == b.orderSelect && a.ordersWithAction == b.ordersWithAction
        && a.ordersWithoutAction == b.ordersWithoutAction && a.action == b.action;
}

// An empty list counts as not complete. std::all_of is true for an empty range, so without the
// first test an on-site order that has no sub-orders would pass as done and ask for payment.
bool allComplete(const QList<SubOrder>& subs)
{
    return !subs.isEmpty()
        && std::all_of(subs.begin(), subs.end(), [](const SubOrder& s) { return s.wireStatus() == OrderStatus::complete; });
}

// The pane's cards all take the kit's tinted titled look.
ui::AppSectionCard* tintedCard(const QString& title, QWidget* body, QWidget* parent, ui::SectionTitledOptions o = {})
{
    o.tinted = true;
    o.bodyPadding = QMarginsF(20, 8, 20, 16);
    return ui::AppSectionCard::titled(title, body, o, parent);
}

// A null action gives a disabled button, not one that ignores presses. addActions relies on this
// to show "Pickup order" greyed out while a sub-order is still being processed.
ui::AppActionButton* button(const QString& label, bool primary, std::function<void()> action, QWidget* parent)
{
    auto* b = new ui::AppActionButton(label, parent);
    b->setAccessibleName(label);
    b->setButtonStyle(primary ? ui::AppButtonStyles::primary() : ui::AppButtonStyles::secondary());
    if (action)
        b->setOnPressed(std::move(action));
    else
        b->setEnabled(false);
    return b;
}

} // namespace

QString detailDateTime(const std::optional<QDateTime>& t, bool arabic)
{
    if (!t || !t->isValid())
        return dash();
    return dayMonthYear(t->date(), arabic) + QStringLiteral(" • ") + t->time().toString(QStringLiteral("HH:mm"));
}

QString longDate(const std::optional<QDateTime>& t, bool arabic)
{
    if (!t || !t->isValid())
        return dash();
    const QDate d = t->date();
    return QString::fromUtf8((arabic ? kDaysAr : kDaysEn)[d.dayOfWeek() - 1]) + QLatin1Char(' ') + dayMonthYear(d, arabic);
}

// Tries ISO text first, then a plain date and time with a space between them. The result is put
// together from the parsed date and time alone, so an offset in the wire text is dropped and the
// hour appears as it was sent. Unreadable text gives nullopt and leaves the fallback to the
// caller: the header shows the raw text, the field grids a dash.
std::optional<QString> createdAtText(const QString& wire, bool arabic)
{
    // Shown as it reads: no conversion to local time.
    QDateTime t = QDateTime::fromString(wire.trimmed(), Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(wire.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid())
        return std::nullopt;
    return detailDateTime(QDateTime(t.date(), t.time()), arabic);
}

// Decides which of the two layouts rebuild uses, and with it whether the header has action
// buttons. It also stops the payment prompt for a main order that has already ended.
bool isFinishedStatus(OrderStatus s)
{
    return s == OrderStatus::complete || s == OrderStatus::holded || s == OrderStatus::returned || s == OrderStatus::canceled;
}

// Puts incomplete sub-orders before complete ones and orders both groups by id. With 3 and 7
// complete and 9 processing the result is 9, 3, 7. The list is taken by value, so the caller's
// order is left as it was.
QList<SubOrder> actionableFirst(QList<SubOrder> subs)
{
    std::stable_sort(subs.begin(), subs.end(), [](const SubOrder& a, const SubOrder& b) {
        const bool ac = a.wireStatus() == OrderStatus::complete;
        const bool bc = b.wireStatus() == OrderStatus::complete;
        return ac != bc ? !ac : a.id < b.id;
    });
    return subs;
}

// Resolves the selection to what the pane displays. A sub-order whose reference number belongs to
// an on-site order in either list is shown as that whole order; otherwise the sub-order stands
// alone. With a selection, exactly one of `order` and `subOrder` ends up set, which is why the
// code below reads the second without a check once the first is empty. Without a selection both
// stay empty.
ShownDetail shownDetailFor(const OrdersDeliveryState& s)
{
    ShownDetail shown;
    if (!s.selectedOrder)
        return shown;
    const auto* order = std::get_if<Order>(&*s.selectedOrder);
    const auto* sub = std::get_if<SubOrder>(&*s.selectedOrder);
    // Both kinds of selection are reduced to the main order's reference number, so one search
    // serves a selected main order and a selected sub-order alike.
    const QString key = order ? order->referenceNumber : sub->orderReferenceNumber;
    for (const BaseOrders* list : {&s.ordersWithAction, &s.ordersWithoutAction}) {
        for (const BaseOrder& entry : *list) {
            const auto* o = std::get_if<Order>(&entry);
            if (o && o->referenceNumber == key && o->isOnSite()) {
                // The entry from the list is preferred to the copy held in the selection, so a
                // change that reaches the lists shows up even if the selected copy is older.
                shown.order = *o;
                break;
            }
        }
        if (shown.order)
            break;
    }
    // Reached when the lists hold no on-site order with this reference: a selected order is then
    // shown from the selection's own copy.
    if (!shown.order && order)
        shown.order = *order;
    if (!shown.order && sub)
        shown.subOrder = *sub;
    if (shown.order && shown.order->isOnSite()) {
        // Sorting by id gives the cards a fixed order. It also lets onState compare a new result
        // with m_shown without taking sub-orders that merely arrived in another order for a
        // change.
        std::sort(shown.order->subOrders.begin(), shown.order->subOrders.end(),
                  [](const SubOrder& a, const SubOrder& b) { return a.id < b.id; });
    }
    return shown;
}

DeliveryOrderDetailPane::DeliveryOrderDetailPane(std::shared_ptr<OrdersDeliveryBloc> bloc, const Clock& clock,
                                                 TimerFactory& timers, DetailPaneOverlays overlays, ContactServices contact,
                                                 QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_clock(clock), m_timers(timers), m_overlays(std::move(overlays)),
      m_contact(std::move(contact))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The pane is the context object of the connection, so Qt drops it when the pane is destroyed,
    // even if the shared bloc lives on. The first rebuild draws the current state directly;
    // payment prompts come from later state changes.
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { onState(); });
    rebuild();
}

// Sorts a state change into three cases: nothing relevant changed, something changed but the shown
// entry did not, or the content must be built again. Both flags are worked out first because
// rebuild overwrites m_built, and a comparison after it would find no difference.
void DeliveryOrderDetailPane::onState()
{
    const OrdersDeliveryState& s = m_bloc->state();
    const bool actionChanged = !m_built || !(m_built->action == s.action);
    const bool listsChanged = !m_built || !(m_built->ordersWithAction == s.ordersWithAction)
        || !(m_built->ordersWithoutAction == s.ordersWithoutAction);
    if (m_built && sameView(*m_built, s))
        return;
    // A change elsewhere in the lists leaves the shown entry as it is: nothing to draw again.
    if (m_built && !actionChanged && m_built->selectedOrder == s.selectedOrder && m_built->orderSelect == s.orderSelect
        && shownDetailFor(s) == m_shown) {
        // The new state is still recorded although nothing is redrawn, so that the next change is
        // compared with the latest lists and not with older ones.
        m_built = s;
        if (listsChanged)
            promptCollection();
        return;
    }
    // rebuild has to come before react. It clears m_notified when the shown entry changes, so a
    // flag set by react beforehand could be lost again at once.
    rebuild();
    if (actionChanged)
        react();
    else if (listsChanged)
        promptCollection();
}

// Applies the effects of a changed operation to the pane's own flags. The content was already
// rebuilt by onState with the old flags, so a second rebuild is needed where one of them changes;
// `again` folds both cases into one. The payment prompt comes last and therefore sees the final
// content.
void DeliveryOrderDetailPane::react()
{
    const OperationFlow& op = m_bloc->state().action;
    bool again = false;
    // A loaded operation marked triggerOnDashboard counts as the customer having been notified,
    // provided the pane is visible. Once set, m_notified removes the Notify alert and lets
    // "Complete Order" go through.
    if (op.isLoaded() && op.triggerOnDashboard && isVisible() && !m_notified) {
        m_notified = true;
        again = true;
    }
    // Success and failure alike end the busy mark if isFinished covers them; what matters here is
    // that the mark is dropped once the operation reports that it has finished.
    if (m_busySubId && op.isFinished()) {
        m_busySubId.reset();
        again = true;
    }
    if (again)
        rebuild();
    promptCollection();
}

// Once per main order while the pane lives: also when the last sub-order completes through a
// live change of another driver, with no operation of this pane running.
void DeliveryOrderDetailPane::promptCollection()
{
    if (!m_shown.isOnSiteMain())
        return;
    const Order& main = *m_shown.order;
    if (isFinishedStatus(main.wireStatus()) || (main.payment && main.payment->isPaid)
        || m_promptedReference == main.referenceNumber || !allComplete(main.subOrders))
        return;
    // Recorded before the timer is started, not when it fires. Two state changes in quick
    // succession would otherwise both pass the test above and open the overlay twice.
    m_promptedReference = main.referenceNumber;
    // Opened after this frame, never while the pane is being built.
    QTimer::singleShot(0, this, [this, main] {
        if (isVisible() && m_overlays.collectPayment)
            m_overlays.collectPayment(this, main);
    });
}

// Replaces the whole content from the bloc's current state. What the new content needs from the
// old one, the shown id and the scroll position, is read before either is overwritten. The lists
// of buttons and section names are emptied first, since they describe the content about to go and
// are filled again while the new one is built.
void DeliveryOrderDetailPane::rebuild()
{
    const OrdersDeliveryState& s = m_bloc->state();
    m_built = s;
    m_shown = shownDetailFor(s);
    m_actions.clear();
    m_sectionNames.clear();
    // The same entry built again (a live change, an operation's end) keeps the reader's place.
    const std::optional<qint64> wasShown = m_lastShownId;
    const int keptScroll = m_scroll ? m_scroll->verticalScrollBar()->value() : 0;
    if (m_content) {
        // The old content is hidden at once, so it takes no room beside the new one, but deleted
        // later. A rebuild can start from a button inside it, as in completeSub, and deleting that
        // button during its own press would leave the running handler without its object.
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new QWidget(this);
    layout()->addWidget(m_content);
    auto* col = new QVBoxLayout(m_content);
    col->setContentsMargins(0, 0, 0, 0);
    if (m_shown.isEmpty()) {
        m_title.clear();
        // Forgetting the id makes the next selection count as new, even if it is the same entry:
        // it opens at the top and with the notified flag cleared.
        m_lastShownId.reset();
        auto* empty = new ui::DesktopEmptyPane(tx(this, "No Order Selected", "لم يتم تحديد طلب"),
                                               tx(this, "Select order from orders list to view the detailed information's",
                                                  "حدد طلبًا من قائمة الطلبات لعرض المعلومات التفصيلية"),
                                               ui::AppIcon::info, m_content);
        // The empty box's drawing in a loop, in the theme's colours.
        auto* art = new ui::LottieView(QStringLiteral("assets/icons/doodle_empty_order_box.json"), 140, true);
        art->setObjectName(QStringLiteral("emptyPaneArt"));
        const auto& scheme = ui::kitEnv(this)->theme().scheme;
        art->setColorOverrides(ui::ColorLottieDelegates::of(scheme.primary, scheme.secondary));
        empty->setVisual(art);
        col->addWidget(empty);
        return;
    }
    const qint64 id = m_shown.order ? m_shown.order->id : m_shown.subOrder->id;
    // The notified flag belongs to one entry. It survives rebuilds of that entry and is cleared as
    // soon as another id is shown.
    if (m_lastShownId != id) {
        m_lastShownId = id;
        m_notified = false;
    }
    const bool finished = m_shown.subOrder ? isFinishedStatus(m_shown.subOrder->wireStatus())
                                           : isFinishedStatus(orderStatusFromWire(m_shown.order->status()));
    col->addWidget(header(finished));
    col->addWidget(new ui::AppDivider(1, false, 1.0, {}, 0, 0, m_content));
    auto* scroll = new QScrollArea(m_content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page's own surface shows between the sections.
    scroll->viewport()->setAutoFillBackground(false);
    auto* inner = new QWidget(scroll);
    // addSection appends to m_body, so it must point to the new layout before buildActive or
    // buildFinished runs.
    m_body = new QVBoxLayout(inner);
    m_body->setContentsMargins(16, 16, 16, 16);
    m_body->setSpacing(12);
    if (finished)
        buildFinished();
    else
        buildActive();
    // Takes up the spare height, so a short page keeps its sections at the top instead of
    // spreading them out.
    m_body->addStretch(1);
    scroll->setWidget(inner);
    // Has to follow setWidget, because QScrollArea::setWidget switches autoFillBackground on for
    // the widget it is given and would undo an earlier call.
    inner->setAutoFillBackground(false);
    col->addWidget(scroll, 1);
    m_scroll = scroll;
    // The place is restored just for the entry that was shown before; another entry starts at the
    // top.
    if (wasShown == id && keptScroll > 0) {
        // The body grows to its height over its first layouts: the place follows each new range
        // until the reader scrolls.
        QScrollBar* bar = scroll->verticalScrollBar();
        struct Follow {
            QMetaObject::Connection range, moved;
            // True while the pane itself moves the bar. It lets the valueChanged handler tell this
            // apart from the reader's own scrolling, which ends the following.
            bool placing = false;
        };
        // Shared ownership, because the two connections go on using these values after rebuild has
        // returned.
        auto follow = std::make_shared<Follow>();
        // Moves as near to the old position as the present range allows. With 400 kept, a range
        // ending at 0 gives 0, a later one ending at 250 gives 250, and one ending at 900 gives
        // 400.
        const auto place = [bar, keptScroll, follow] {
            follow->placing = true;
            bar->setValue(std::min(keptScroll, bar->maximum()));
            follow->placing = false;
        };
        follow->range = connect(bar, &QScrollBar::rangeChanged, bar, [place] { place(); });
        follow->moved = connect(bar, &QScrollBar::valueChanged, bar, [follow] {
            if (follow->placing)
                return;
            QObject::disconnect(follow->range);
            QObject::disconnect(follow->moved);
        });
        place();
    }
}

QWidget* DeliveryOrderDetailPane::header(bool finished)
{
    auto* bar = new QWidget(m_content);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    const QColor primary = ui::kitEnv(this)->theme().scheme.primary;
    auto* tile = new DeliveryGlyph(ui::AppIcon::packageMoving, primary, 22, bar, DeliveryGlyph::Backing::circle);
    tile->setObjectName(QStringLiteral("detailTile"));
    row->addWidget(tile, 0, Qt::AlignTop);
    auto* identity = new QVBoxLayout;
    // A sub-order shown alone is titled with its own id, not with the reference number of the
    // order it belongs to.
    const QString ref = m_shown.order ? m_shown.order->referenceNumber : QString::number(m_shown.subOrder->id);
    m_title = hashed(ref, this);
    auto* title = plainText(m_title, bar);
    title->setObjectName(QStringLiteral("detailTitle"));
    identity->addWidget(title);
    const QString created = m_shown.order ? m_shown.order->createdAt : m_shown.subOrder->createdAt;
    if (!created.isEmpty()) {
        // A created time that does not read is shown as it came.
        auto* meta = plainText(createdAtText(created, isArabic(this)).value_or(created), bar);
        meta->setObjectName(QStringLiteral("detailCreated"));
        ui::setLabelColor(meta, ui::kitEnv(this)->theme().scheme.onSurfaceVariant);
        auto* line = new QHBoxLayout;
        line->setSpacing(6);
        line->addWidget(new DeliveryGlyph(ui::AppIcon::calendar, ui::kitEnv(this)->theme().scheme.onSurfaceVariant, 14, bar));
        line->addWidget(meta, 1);
        identity->addLayout(line);
    }
    row->addLayout(identity, 1);
    if (!finished)
        addActions(row, finished);
    return bar;
}

// Fills the header with the actions that fit the shown entry; the header calls it for unfinished
// entries. The callbacks capture the order or sub-order by value, because m_shown may be replaced
// while a button still exists. An overlay that was not supplied makes its press do nothing.
void DeliveryOrderDetailPane::addActions(QLayout* row, bool)
{
    auto* parent = row->parentWidget();
    const auto add = [&](ui::AppActionButton* b) {
        m_actions.append(b);
        row->addWidget(b);
    };
    if (m_shown.subOrder) {
        const SubOrder sub = *m_shown.subOrder;
        // A ready sub-order is picked up by scanning. One in processing has the same button
        // without an action, hence disabled, and the remaining unfinished statuses lead to
        // completion.
        if (sub.wireStatus() == OrderStatus::readyForPickup) {
            add(button(tx(this, "Pickup order", "استلام الطلب"), true, [this, sub] { scanSub(sub); }, parent));
        } else if (sub.wireStatus() == OrderStatus::processing) {
            add(button(tx(this, "Pickup order", "استلام الطلب"), true, nullptr, parent));
        } else {
            add(button(tx(this, "Complete Order", "إكمال الطلب"), true, [this, sub] {
                if (m_overlays.completeSubOrder)
                    m_overlays.completeSubOrder(this, sub);
            }, parent));
        }
        return;
    }
    const Order order = *m_shown.order;
    auto* report = button(tx(this, "Report", "إبلاغ"), false, [this, order] {
        if (m_overlays.reportIssue)
            m_overlays.reportIssue(this, order);
    }, parent);
    report->setAppIcon(ui::AppIcon::warning);
    add(report);
    if (order.isOnSite()) {
        // An order without payment data counts as unpaid here and gets the button. The return
        // after it keeps "Complete Order" away from on-site orders, whose sub-orders have their
        // own buttons in the card below.
        if (!(order.payment && order.payment->isPaid))
            add(button(tx(this, "Collect Payment", "تحصيل الدفع"), true, [this, order] {
                if (m_overlays.collectPayment)
                    m_overlays.collectPayment(this, order);
            }, parent));
        return;
    }
    add(button(tx(this, "Complete Order", "إكمال الطلب"), true, [this, order] {
        // The customer hears first, unless the order is already on its way.
        if (!m_notified && order.wireStatus() != OrderStatus::onTheWay) {
            notice(tx(this, "Please notify the customer before completing the order.", "يرجى إشعار العميل قبل إكمال الطلب."));
            return;
        }
        if (m_overlays.completeOrder)
            m_overlays.completeOrder(this, order);
    }, parent));
}

void DeliveryOrderDetailPane::notice(const QString& message)
{
    ui::showNeutralToast(this, message, &m_timers);
}

// The card builders return null when they have nothing to show, and such a section is skipped
// along with its name. m_sectionNames thus lists what is on the page, from top to bottom, in
// English whatever the display language is.
void DeliveryOrderDetailPane::addSection(const QString& englishName, QWidget* section)
{
    if (!section)
        return;
    m_sectionNames.append(englishName);
    m_body->addWidget(section);
}

QWidget* DeliveryOrderDetailPane::alert(bool warning, const QString& message, const QString& action,
                                        std::function<void()> onAction)
{
    const ui::AppColors colors = ui::AppColorsContext::colors(this);
    auto* box = new QFrame(m_content);
    box->setAutoFillBackground(true);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, warning ? colors.warningContainer : colors.infoContainer);
    box->setPalette(pal);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    const QColor accent = warning ? colors.warning : colors.info;
    // An "i" in a circle for the info alert, a clock in a circle for the waiting one.
    auto* mark = new DeliveryGlyph(warning ? ui::AppIcon::clockRefresh : ui::AppIcon::info, accent, 20, box);
    mark->setObjectName(QStringLiteral("alertGlyph"));
    row->addWidget(mark);
    auto* text = plainText(message, box);
    text->setWordWrap(true);
    ui::setLabelColor(text, warning ? colors.onWarningContainer : colors.onInfoContainer);
    row->addWidget(text, 1);
    // The button needs both a label and a callback. The waiting alert passes neither and stays
    // plain text.
    if (!action.isEmpty() && onAction) {
        auto* b = button(action, true, std::move(onAction), box);
        // Replaces the primary style set by button() with one in the alert's accent, so the button
        // matches the glyph.
        b->setButtonStyle(ui::AppButtonStyles::primary(accent));
        m_actions.append(b);
        row->addWidget(b);
    }
    return box;
}

// Lays the fields out in two columns, row by row: the third field (i = 2) goes to row 1, column 0.
// The value widgets are created under m_content by the callers and move into their cell here, so
// they go away with the grid.
QWidget* DeliveryOrderDetailPane::fieldGrid(const QList<std::pair<QString, QWidget*>>& fields, QWidget* parent)
{
    auto* grid = new QWidget(parent);
    auto* g = new QGridLayout(grid);
    g->setContentsMargins(0, 0, 0, 0);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        auto* cell = new QWidget(grid);
        auto* c = new QVBoxLayout(cell);
        c->setContentsMargins(0, 0, 0, 0);
        auto* label = plainText(fields[i].first, cell);
        ui::setLabelColor(label, ui::kitEnv(this)->theme().scheme.onSurfaceVariant);
        c->addWidget(label);
        fields[i].second->setParent(cell);
        // The leading alignment keeps a chip or pill at its own width instead of stretching it
        // across the column, and it follows the layout direction.
        c->addWidget(fields[i].second, 0, Qt::AlignLeading);
        g->addWidget(cell, static_cast<int>(i / 2), static_cast<int>(i % 2), Qt::AlignTop);
    }
    return grid;
}

QWidget* DeliveryOrderDetailPane::routeCard()
{
    const Shipping& shipping = m_shown.order ? m_shown.order->shipping : m_shown.subOrder->shipping;
    auto* body = new QWidget(m_content);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    // Builds one end of the route. The address line is left out when it is empty, and the stretch
    // at the end keeps the texts at the top when the other end is taller.
    const auto point = [this, body](const QString& caption, const ShippingLocation& l, bool source) {
        const auto& sc = ui::kitEnv(this)->theme().scheme;
        auto* p = new QWidget(body);
        auto* c = new QVBoxLayout(p);
        c->setContentsMargins(0, 0, 0, 0);
        auto* captionLine = new QHBoxLayout;
        captionLine->setSpacing(6);
        auto* mark = source ? new DeliveryGlyph(ui::AppIcon::target, sc.primary, 16, p)
                            : new DeliveryGlyph(ui::Glyph::pin, sc.primary, 16, p);
        mark->setObjectName(QStringLiteral("routePointMark"));
        captionLine->addWidget(mark);
        auto* cap = plainText(caption, p);
        ui::setLabelColor(cap, sc.onSurfaceVariant);
        captionLine->addWidget(cap, 1);
        c->addLayout(captionLine);
        auto* name = clippedText(locationName(l, this), 2, p);
        name->setObjectName(QStringLiteral("routePointName"));
        c->addWidget(name);
        const QString address = locationAddress(l, this);
        if (!address.isEmpty()) {
            auto* a = clippedText(address, 2, p);
            a->setObjectName(QStringLiteral("routePointAddress"));
            c->addWidget(a);
        }
        c->addStretch(1);
        return p;
    };
    row->addWidget(point(tx(this, "Source Location", "الموقع المصدر"), shipping.pickupLocation, true), 2);
    // The arrow follows the reading direction.
    auto* arrow = plainText(isArabic(this) ? QStringLiteral("←") : QStringLiteral("→"), body);
    arrow->setObjectName(QStringLiteral("routeArrow"));
    arrow->setAlignment(Qt::AlignCenter);
    row->addWidget(arrow, 1);
    // The stretch factors 2, 1 and 3 give the destination the widest share of the row and the
    // arrow the narrowest.
    row->addWidget(point(tx(this, "Destination Location", "الموقع المستلم"), shipping.dropoffLocation, false), 3);
    return tintedCard(tx(this, "Delivery Points", "محطات التوصيل"), body, m_content);
}

// Both kinds of entry share the status, type and time fields. A sub-order adds its number of
// items, an order its total and payment method, and the two delivery period fields appear when the
// order has a period.
QWidget* DeliveryOrderDetailPane::orderInfoCard()
{
    const auto& scheme = ui::kitEnv(this)->theme().scheme;
    const QJsonObject& status = m_shown.order ? m_shown.order->localizedStatus : m_shown.subOrder->localizedStatus;
    const QString language = ui::kitEnv(this)->languageCode();
    QList<std::pair<QString, QWidget*>> fields;
    fields.append({tx(this, "Status", "الحالة"), statusChipOf(status, false, m_content)});
    ui::AppStatusChip::Options typeLook;
    QString typeLabel;
    if (m_shown.subOrder) {
        typeLook.color = QColor(0xFF, 0x98, 0x00);
        typeLabel = shippingMethodLabel(ShippingMethod::subOrder, isArabic(this));
    } else {
        typeLook.color = scheme.primary;
        typeLabel = shippingMethodLabel(shippingMethodFromWire(m_shown.order->shippingMethod), isArabic(this));
    }
    fields.append({tx(this, "Order Type", "نوع الطلب"), new ui::AppStatusChip(typeLabel, typeLook, m_content)});
    if (m_shown.subOrder) {
        fields.append({tx(this, "Items", "العناصر"), plainText(QString::number(m_shown.subOrder->items.size()), m_content)});
    } else {
        const Order& o = *m_shown.order;
        fields.append({tx(this, "Total Amount", "الإجمالي"), new ui::SarPrice(o.totalPrice, std::nullopt, m_content)});
        fields.append({tx(this, "Payment Method", "طريقة الدفع"), plainText(localized(o.localizedPaymentMethod, this), m_content)});
        if (o.deliveryPeriod) {
            fields.append({tx(this, "Time Left", "الوقت المتبقي"), new DeliveryTimeLeftPill(*o.deliveryPeriod, m_clock, m_timers, m_content)});
            fields.append({tx(this, "Delivery Period", "فترة التوصيل"), plainText(o.deliveryPeriod->display, m_content)});
        }
    }
    const QString created = m_shown.order ? m_shown.order->createdAt : m_shown.subOrder->createdAt;
    const QDateTime updated = m_shown.order ? m_shown.order->updatedAt : m_shown.subOrder->updatedAt;
    // An unreadable creation time becomes a dash here; the header already shows such a text as it
    // came.
    fields.append({tx(this, "Created At", "تاريخ الإنشاء"), plainText(createdAtText(created, isArabic(this)).value_or(dash()), m_content)});
    fields.append({tx(this, "Updated At", "تاريخ التحديث"),
                   plainText(detailDateTime(updated.isValid() ? std::optional(updated) : std::nullopt, isArabic(this)), m_content)});
    auto* card = tintedCard(tx(this, "Order Information", "معلومات الطلب"), fieldGrid(fields, m_content), m_content);
    return card;
}

// Gives null unless the pane shows an on-site main order with sub-orders, so callers can pass the
// result straight to addSection.
QWidget* DeliveryOrderDetailPane::subOrdersCard()
{
    if (!m_shown.isOnSiteMain() || m_shown.order->subOrders.isEmpty())
        return nullptr;
    const QList<SubOrder>& subs = m_shown.order->subOrders;
    const auto done = std::count_if(subs.begin(), subs.end(), [](const SubOrder& s) { return s.wireStatus() == OrderStatus::complete; });
    // One segment per sub-order, the done ones first in the primary colour, then the count.
    auto* progress = new QWidget(m_content);
    auto* mark = new QHBoxLayout(progress);
    mark->setContentsMargins(0, 0, 0, 0);
    mark->setSpacing(8);
    auto* bars = new SubOrderProgressBars(int(subs.size()), int(done), progress);
    bars->setObjectName(QStringLiteral("subOrdersSegments"));
    // 28 units for each sub-order, but at least 72: two sub-orders get 72 and five get 140.
    bars->setFixedWidth(std::max(72, int(subs.size()) * 28));
    mark->addWidget(bars);
    auto* count = plainText(QString::number(done) + QStringLiteral(" / ") + QString::number(subs.size()), progress);
    count->setObjectName(QStringLiteral("subOrdersProgress"));
    mark->addWidget(count);
    auto* body = new QWidget(m_content);
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    const bool running = m_bloc->state().action.isLoading();
    // Makes one card and records its button, if it has one, in m_actions. The busy look needs a
    // running operation as well as the matching id, so other cards stay as they are during an
    // upload and a leftover id alone marks nothing.
    const auto card = [&](const SubOrder& sub) {
        auto* c = new SubOrderActionCard(sub, [this, sub] { scanSub(sub); }, [this, sub] { completeSub(sub); },
                                         running && m_busySubId == sub.id, body);
        if (c->actionButton())
            m_actions.append(c->actionButton());
        col->addWidget(c);
    };
    QList<SubOrder> own, others;
    for (const SubOrder& s : subs)
        (s.isAssignedToYou ? own : others).append(s);
    // The two headings appear when there is something under both. The driver's own sub-orders then
    // come with the unfinished ones first, while the others keep the id order from shownDetailFor.
    // If one group is empty, the whole list is shown in id order without headings.
    if (!own.isEmpty() && !others.isEmpty()) {
        col->addWidget(plainText(tx(this, "Your orders", "طلباتك") + QStringLiteral(" · ") + QString::number(own.size()), body));
        for (const SubOrder& s : actionableFirst(own))
            card(s);
        col->addSpacing(12);
        col->addWidget(plainText(tx(this, "Other drivers", "سائقون آخرون") + QStringLiteral(" · ") + QString::number(others.size()), body));
        for (const SubOrder& s : others)
            card(s);
    } else {
        for (const SubOrder& s : subs)
            card(s);
    }
    ui::SectionTitledOptions o;
    o.count = static_cast<int>(subs.size());
    o.trailing = progress;
    return tintedCard(tx(this, "Sub Orders", "الطلبات الفرعية"), body, m_content, o);
}

// With `always` set, an empty list still gives a card with its caption row; buildFinished asks for
// this when it shows a sub-order.
QWidget* DeliveryOrderDetailPane::itemsCard(bool always)
{
    const QList<Item>& items = m_shown.subOrder ? m_shown.subOrder->items : m_shown.order->items;
    if (items.isEmpty() && !always)
        return nullptr;
    const auto& scheme = ui::kitEnv(this)->theme().scheme;
    auto* table = new QWidget(m_content);
    table->setObjectName(QStringLiteral("deliveryItemsTable"));
    auto* col = new QVBoxLayout(table);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // The caption row and the item rows both go through here, so the same 4, 2 and 2 shares keep
    // the columns in line. The three widgets are moved under the row, whichever parent they were
    // created with.
    const auto line = [&](QWidget* name, QWidget* sku, QWidget* qty, bool banded) {
        auto* row = new QFrame(table);
        if (banded) {
            row->setObjectName(QStringLiteral("bandedItemRow"));
            row->setAutoFillBackground(true);
            QPalette pal = row->palette();
            pal.setColor(QPalette::Window, ui::withOpacity(scheme.primary, 0.05));
            row->setPalette(pal);
        }
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(8, 6, 8, 6);
        for (QWidget* w : {name, sku, qty})
            w->setParent(row);
        h->addWidget(name, 4);
        h->addWidget(sku, 2);
        h->addWidget(qty, 2);
        col->addWidget(row);
        return row;
    };
    const auto caption = [&](const QString& text) {
        auto* l = plainText(text, table);
        ui::setLabelColor(l, scheme.onSurfaceVariant);
        return l;
    };
    auto* qtyCaption = caption(tx(this, "Qty", "الكمية"));
    qtyCaption->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    line(caption(tx(this, "Item Name", "اسم المنتج")), caption(tx(this, "SKU", "رمز المنتج")), qtyCaption, false);
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto* name = new QWidget(table);
        auto* n = new QHBoxLayout(name);
        n->setContentsMargins(0, 0, 0, 0);
        n->setSpacing(6);
        n->addWidget(new DeliveryGlyph(ui::Glyph::tag, scheme.onSurfaceVariant, 14, name));
        auto* itemName = plainText(items[i].name, name);
        // The Ignored policy takes the name's own width out of the calculation, so a long name
        // cannot push the SKU and quantity columns aside.
        itemName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        n->addWidget(itemName, 1);
        auto* qty = plainText(items[i].quantity, table);
        qty->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        // The second, fourth, ... rows on a faint band.
        line(name, new ui::AppCopyableText(items[i].sku, std::nullopt, false, {}, table), qty, i % 2 == 1);
    }
    ui::SectionTitledOptions o;
    o.count = static_cast<int>(items.size());
    o.showHeaderDivider = false;
    return tintedCard(tx(this, "Order Items", "عناصر الطلب"), table, m_content, o);
}

// The order of the calls is the order on the page. Sections that do not apply come back null and
// drop out: a sub-order, for example, has no payment, client or sub-orders card.
void DeliveryOrderDetailPane::buildActive()
{
    // Shown under the same conditions that hold back "Complete Order" in addActions, so the alert
    // is there while that button still asks for a notification first.
    if (m_shown.order && !m_shown.isOnSiteMain() && !m_notified && m_shown.order->wireStatus() != OrderStatus::onTheWay) {
        const qint64 id = m_shown.order->id;
        const auto previous = m_shown.order->status();
        addSection(QStringLiteral("Notify"), alert(false, tx(this, "Heading out? Notify the customer.", "في طريقك؟ قم بإشعار العميل."),
                                                   tx(this, "Notify", "إشعار"), [this, id, previous] {
                                                       // The id and the present status are copied when the
                                                       // alert is built, so the event carries the status
                                                       // from before the change even if m_shown has been
                                                       // replaced since.
                                                       addEvent(*m_bloc, E::SetOnTheWay{id, previous});
                                                   }));
    }
    if (m_shown.subOrder && m_shown.subOrder->isProcessing())
        addSection(QStringLiteral("Waiting"), alert(true, tx(this, "Waiting for the pickup location to prepare the order",
                                                             "جارٍ تجهيز الطلب في موقع الاستلام"),
                                                    QString(), nullptr));
    addSection(QStringLiteral("Payment"), paymentSection());
    addSection(QStringLiteral("Delivery Points"), routeCard());
    addSection(QStringLiteral("Client Information"), clientCard());
    addSection(QStringLiteral("Order Information"), orderInfoCard());
    addSection(QStringLiteral("Sub Orders"), subOrdersCard());
    addSection(QStringLiteral("Order Items"), itemsCard(false));
}

// The page for an ended entry reads as a record: the status is plain text instead of a chip, and
// there is no client card and no alert. An order also gets a card about how it ended, taken from
// its latest status.
void DeliveryOrderDetailPane::buildFinished()
{
    const bool ar = isArabic(this);
    addSection(QStringLiteral("Payment"), paymentSection());
    addSection(QStringLiteral("Delivery Points"), routeCard());
    QList<std::pair<QString, QWidget*>> fields;
    const QJsonObject& status = m_shown.order ? m_shown.order->localizedStatus : m_shown.subOrder->localizedStatus;
    fields.append({tx(this, "Status", "الحالة"), plainText(localized(status, this), m_content)});
    const QString created = m_shown.order ? m_shown.order->createdAt : m_shown.subOrder->createdAt;
    const QDateTime updated = m_shown.order ? m_shown.order->updatedAt : m_shown.subOrder->updatedAt;
    if (m_shown.subOrder) {
        const SubOrder& s = *m_shown.subOrder;
        fields.append({tx(this, "Reference No.", "الرقم المرجعي"), plainText(s.orderReferenceNumber, m_content)});
        fields.append({tx(this, "Delivery Date", "تاريخ التوصيل"),
                       plainText(longDate(s.shippingDetailsUpdatedAt.isValid() ? std::optional(s.shippingDetailsUpdatedAt) : std::nullopt, ar), m_content)});
    } else {
        const Order& o = *m_shown.order;
        fields.append({tx(this, "Reference No.", "الرقم المرجعي"), plainText(o.referenceNumber, m_content)});
        fields.append({tx(this, "Payment Method", "طريقة الدفع"), plainText(localized(o.localizedPaymentMethod, this), m_content)});
        fields.append({tx(this, "Total Amount", "الإجمالي"), new ui::SarPrice(o.totalPrice, std::nullopt, m_content)});
    }
    fields.append({tx(this, "Created At", "تاريخ الإنشاء"), plainText(createdAtText(created, ar).value_or(dash()), m_content)});
    fields.append({tx(this, "Updated At", "تاريخ التحديث"),
                   plainText(detailDateTime(updated.isValid() ? std::optional(updated) : std::nullopt, ar), m_content)});
    addSection(QStringLiteral("Order Details"),
               tintedCard(tx(this, "Order Details", "تفاصيل الطلب"), fieldGrid(fields, m_content), m_content));
    if (m_shown.order) {
        const Details& latest = m_shown.order->latestStatus;
        const bool held = m_shown.order->wireStatus() == OrderStatus::holded;
        QList<std::pair<QString, QWidget*>> outcome;
        // Both cases show the same two values, the reason and the time of the latest status. A
        // held order has them worded as a reported issue, the other finished orders as proof of
        // delivery.
        outcome.append({held ? tx(this, "Reported Issue", "الشكوى المُقدمة") : tx(this, "Delivery Proof", "توثيق التوصيل"),
                        plainText(latest.reason, m_content)});
        outcome.append({held ? tx(this, "Issued On", "تاريخ البلاغ") : tx(this, "Delivered on", "التسليم في"),
                        plainText(longDate(latest.updatedAt, ar), m_content)});
        const QString title = held ? tx(this, "Order Issue", "تفاصيل المشكلة") : tx(this, "Delivery Info", "معلومات التوصيل");
        addSection(held ? QStringLiteral("Order Issue") : QStringLiteral("Delivery Info"),
                   tintedCard(title, fieldGrid(outcome, m_content), m_content));
        addSection(QStringLiteral("Sub Orders"), subOrdersCard());
    }
    addSection(QStringLiteral("Order Items"), itemsCard(m_shown.subOrder.has_value()));
}

QWidget* DeliveryOrderDetailPane::paymentSection()
{
    // An order without a payment block has no payment section.
    if (!m_shown.order || !m_shown.order->payment)
        return nullptr;
    return new OrderPaymentCard(*m_shown.order, false, nullptr, m_content);
}

QWidget* DeliveryOrderDetailPane::clientCard()
{
    if (!m_shown.order)
        return nullptr;
    const Order& o = *m_shown.order;
    auto* contact = new CustomerContactCard(o.customer.name, o.customer.phoneNumber, false, o.isOnSite(), m_contact, m_content);
    return tintedCard(tx(this, "Client Information", "بيانات العميل"), contact, m_content);
}

// The selection is sent before the scan page is pushed, so it is already on its way when that page
// opens. For a sub-order of a listed on-site order the pane goes on showing the main order, since
// shownDetailFor leads back to it. Without a navigator the selection still changes but no page
// opens.
void DeliveryOrderDetailPane::scanSub(const SubOrder& sub)
{
    addEvent(*m_bloc, E::SelectOrder{OrderOrSub{sub}});
    if (auto* nav = Navigator::of(this))
        nav->push(AppRoute::ordersDeliveryScan, true);
}

// The busy id is set before the event is sent, so the rebuild that follows the loading state finds
// it and marks the right card; react clears it when the operation finishes. `sub` belongs to the
// callback of the pressed card and is still read after rebuild, which works because the old
// content is deleted later and not at once.
void DeliveryOrderDetailPane::completeSub(const SubOrder& sub)
{
    m_busySubId = sub.id;
    rebuild();
    OrderUploadPodParams params;
    params.id = sub.id;
    addEvent(*m_bloc, E::UploadPartialOrderPod{params, sub.status(), false});
}

} // namespace tavrin::delivery
