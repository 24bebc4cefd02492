/*
 * Shows a form for one sub-order number and sends it to the shared container as a takeover. The
 * button and the keyboard's done action both reach assign, which checks the text with
 * typedSubOrderId, notes the started action in m_waiting and sends the event. The container's
 * state then drives onState, which follows only that action through loading to failure or success.
 * sync is the one place that maps m_busy and the typed text onto the button, so it must run after
 * either of them changes.
 */
#include "features/delivery/view/scan/sub_order_assign_page.h"

#include "core/routing/navigator.h"
#include "core/utils/widgets/app_bar/compact_app_bar.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/lottie_view.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin::delivery {

// " 0042 " gives 42, while "-5", "+5", "12a" and digits of other scripts give none. The empty
// check is needed because all_of is true for an empty text.
std::optional<qint64> typedSubOrderId(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || !std::ranges::all_of(t, [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return std::nullopt;
    bool ok = false;
    // All digits can still be too many: above 9223372036854775807 the conversion fails and no id
    // is returned.
    const qint64 id = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return id;
}

SubOrderAssignPage::SubOrderAssignPage(std::shared_ptr<OrdersDeliveryBloc> bloc, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc))
{
    if (!m_bloc)
        throw std::logic_error("the takeover page needs the delivery container");
    setObjectName(QStringLiteral("subOrderAssignPage"));
    // An outcome already in the shared state must not be read as a new one.
    m_lastAction = m_bloc->state().action;
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    ui::CompactAppBar::Params bar;
    bar.title = ui::tx(this, "Assign", "تعيين");
    bar.onBack = [this] {
        if (auto* nav = Navigator::of(this))
            nav->pop();
    };
    col->addWidget(new ui::CompactAppBar(bar, this));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area's viewport, like the holder below, paints no background, so the page's own
    // shows through.
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(scroll);
    body->setMaximumWidth(560);
    auto* form = new QVBoxLayout(body);
    form->setContentsMargins(24, 32, 24, 24);
    form->setSpacing(20);
    const auto& scheme = ui::kitEnv(this)->theme().scheme;
    m_art = new ui::LottieView(QStringLiteral("assets/icons/doodle_empty_order_box.json"), 140, true, body);
    m_art->setColorOverrides(ui::ColorLottieDelegates::of(scheme.primary, scheme.secondary));
    form->addWidget(m_art, 0, Qt::AlignHCenter);
    auto* intro = new QLabel(ui::tx(this, "Enter the order number below to get started with your delivery.",
                                    "أدخل رقم الطلب أدناه لبدء عملية التوصيل."),
                             body);
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);
    ui::setLabelColor(intro, ui::kitEnv(this)->theme().scheme.onSurface);
    intro->setAlignment(Qt::AlignCenter);
    form->addWidget(intro);
    m_number = new ui::TextController(QString(), this);
    ui::AppInputOptions o;
    o.label = ui::tx(this, "Sub Order No.", "رقم الطلب الفرعي");
    o.dense = true;
    o.showClearButton = true;
    o.action = ui::TextInputAction::done;
    o.onSubmitted = [this](const QString&) { assign(); };
    m_input = ui::AppInput::text(m_number, QStringLiteral("sub_order_assign"), o, body);
    form->addWidget(m_input);
    m_assign = new ui::AppActionButton(ui::tx(this, "Assign", "تعيين"), body);
    m_assign->setObjectName(QStringLiteral("assignSubOrder"));
    m_assign->setFilled(true);
    m_assign->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_assign->setOnPressed([this] { assign(); });
    form->addWidget(m_assign);
    form->addStretch(1);
    auto* holder = new QWidget(scroll);
    // The body stops growing at 560, and the layout centres it in the space left: a holder 1000
    // wide leaves 220 on each side.
    auto* centre = new QHBoxLayout(holder);
    centre->addWidget(body);
    scroll->setWidget(holder);
    // Must follow setWidget, which turns the widget's background filling on.
    holder->setAutoFillBackground(false);
    col->addWidget(scroll, 1);

    connect(m_number, &ui::TextController::changed, this, [this] { sync(); });
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { onState(); });
    // Sets the first state of the button: disabled, as the field starts empty.
    sync();
}

// Ends the state signal before the members onState uses are destroyed; QObject's own disconnect
// would come after that.
SubOrderAssignPage::~SubOrderAssignPage() { disconnect(m_bloc.get(), nullptr, this, nullptr); }

void SubOrderAssignPage::sync()
{
    // A text that names no sub-order sends nothing, so the button waits for a whole number.
    m_assign->setEnabled(!m_busy && typedSubOrderId(m_number->text()).has_value());
    m_assign->setBusy(m_busy);
}

void SubOrderAssignPage::assign()
{
    const std::optional<qint64> id = typedSubOrderId(m_number->text());
    // Checked again here because the done key does not pass through the button and so ignores its
    // disabled state.
    if (!id || m_busy)
        return;
    const OrdersDeliveryEvent::Variant event = OrdersDeliveryEvent::AssignPartialOrder{*id, false};
    // Noted before sending, so even a state change raised during addEvent is recognised. m_busy is
    // left to onState, which sets it when loading is reported.
    m_waiting = startedBy(event);
    addEvent(*m_bloc, event);
}

void SubOrderAssignPage::onState()
{
    const OperationFlow& action = m_bloc->state().action;
    if (action == m_lastAction)
        return;
    m_lastAction = action;
    // Another screen's operation, or a takeover of another number, changes the same shared action
    // and is ignored here.
    if (!m_waiting || !m_waiting->owns(action))
        return;
    // Loading keeps m_waiting, since the outcome is still to come; failure and success clear it.
    if (action.isLoading()) {
        m_busy = true;
    } else if (action.isFailure()) {
        m_busy = false;
        m_waiting.reset();
    } else if (action.isLoaded()) {
        m_busy = false;
        m_waiting.reset();
        // Puts the shared action back to idle before leaving, so this success is not left for the
        // next screen. m_waiting is already empty, so the idle state is not taken for an answer.
        addEvent(*m_bloc, OrdersDeliveryEvent::ReInitialize{});
        if (auto* nav = Navigator::of(this); nav && nav->canPop()) {
            nav->pop();
            // A closing page needs no sync; when there is nothing to pop, sync below frees the
            // button again.
            return;
        }
    }
    sync();
}

} // namespace tavrin::delivery
