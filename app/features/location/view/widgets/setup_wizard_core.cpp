/*
 * Drives a setup flow of steps 0 to 3, then a summary and a success page, over one shared
 * LocationBindingBloc. User input becomes events on the bloc; each state change passes through
 * onStateChanged, which reacts to name checks and binding, and then refreshLists, which updates
 * the widgets. The visible page is identified by stepKey, and when that differs from m_shownKey
 * the host is asked for a relayout instead of an update in place. Work that could rebuild a page
 * while it is still being built or notified is put off with runAfterFrame.
 */
#include "features/location/view/widgets/setup_wizard_core.h"

#include "features/location/view/widgets/session_anchor.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tavrin::location {

namespace {
constexpr int kStepFadeMs = 300;
constexpr double kSlideFraction = 0.18;
} // namespace

// A start step out of range is clamped, so 7 becomes 3 and -1 becomes 0. m_last reads the state
// through m_bloc, which works because m_bloc is declared before it and so is initialised first;
// bloc must not be null.
SetupWizardCore::SetupWizardCore(std::shared_ptr<LocationBindingBloc> bloc, int initialStep, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_step(std::clamp(initialStep, 0, 3)),
      m_name(new ui::TextController({}, this)), m_search(new ui::TextController({}, this)), m_last(m_bloc->state())
{
    // Only a text that differs from the last one sent reaches the bloc, so a repeated notification
    // does not start the same search twice.
    connect(m_search, &ui::TextController::changed, this, [this](const QString& text) {
        if (text == m_lastSearch)
            return;
        m_lastSearch = text;
        m_bloc->add(LocationBindingEvent::SearchChanged{text, lang()});
    });
    connect(m_name, &ui::TextController::changed, this, [this] {
        if (m_nav)
            m_nav->nextButton()->setEnabled(canAdvance() && !busy());
    });
    // The old state is copied before m_last is overwritten, so onStateChanged can tell a
    // transition from a repeat. refreshLists runs last, to pick up a success that the host
    // recorded in its reaction.
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] {
        const LocationBindingState before = m_last;
        m_last = m_bloc->state();
        onStateChanged(before, m_last);
        refreshLists();
    });
}

SetupWizardCore::~SetupWizardCore() = default;

// Measures the top-level window, not this widget, which may fill only part of it; its own width
// counts only when it is the window. A width of exactly kSetupWideWidth is already wide.
bool SetupWizardCore::compact() const
{
    const QWidget* w = window();
    const int width = w && w != this ? w->width() : this->width();
    return width < kSetupWideWidth;
}

SnapshotPtr SetupWizardCore::snapshot() const { return sessionSnapshotFor(this); }

void SetupWizardCore::switchActiveTenant(const QString& tenantId)
{
    if (session::AppSessionScope* scope = sessionScopeFor(this))
        scope->switchActiveTenant(tenantId);
}

std::vector<TenantEntity> SetupWizardCore::sessionTenants() const
{
    const SnapshotPtr snap = snapshot();
    return snap ? snap->tenants : std::vector<TenantEntity>{};
}

// The order matters: m_summary is not cleared by a successful binding here, so success has to be
// tested before it.
QString SetupWizardCore::stepKey() const
{
    if (succeeded())
        return QStringLiteral("success");
    if (m_summary)
        return QStringLiteral("summary");
    return QStringLiteral("step-") + QString::number(m_step);
}

bool SetupWizardCore::canAdvance() const
{
    AdvanceInput in;
    in.step = m_step;
    in.summary = m_summary;
    in.typedName = m_name->text();
    in.hasNameError = m_nameError.has_value();
    in.sameLocation = sameLocation();
    const SnapshotPtr snap = snapshot();
    // The qualifier is needed because the member canAdvance hides the free function of the same
    // name. The local snap keeps the snapshot alive while its raw pointer is in use.
    return location::canAdvance(in, m_bloc->state(), snap.get());
}

// On step 3 Next does two jobs in turn. The first press asks for a name check, and an available
// name makes onStateChanged open the summary; the second press, with m_summary set, submits the
// binding. m_step stays at 3 throughout.
void SetupWizardCore::next()
{
    if (m_step < 3) {
        m_forward = true;
        ++m_step;
        // The true flag asks for the list afresh, as the retry actions do; maybeLoadMore passes
        // false for a further page.
        if (m_step == 2)
            m_bloc->add(LocationBindingEvent::LocationsRequested{true});
        else if (m_step == 3)
            m_bloc->add(LocationBindingEvent::RegisteredDevicesRequested{true});
        relayout();
        return;
    }
    // The same trimmed name is used for the check and the submission, so "  Till 2 " goes out as
    // "Till 2" both times.
    const QString name = m_name->text().trimmed();
    if (m_summary)
        m_bloc->add(LocationBindingEvent::Submitted{name, std::nullopt});
    else
        m_bloc->add(LocationBindingEvent::DeviceNameCheckRequested{name});
}

// Leaving the summary only clears its flag, and as m_step is still 3 the device step shows again.
// From step 0 the host decides what leaving means.
void SetupWizardCore::back()
{
    if (m_summary) {
        m_forward = false;
        m_summary = false;
        relayout();
        return;
    }
    if (m_step > 0) {
        m_forward = false;
        --m_step;
        relayout();
        return;
    }
    leaveFromFirstStep();
}

void SetupWizardCore::pickTenant(const QString& id)
{
    // An id that the session's tenants do not contain changes neither the bloc nor the session.
    const auto tenant = tenantForPick(sessionTenants(), id);
    if (!tenant)
        return;
    m_bloc->add(LocationBindingEvent::TenantSelected{*tenant});
    // The session follows the wizard's tenant at once, before any binding.
    switchActiveTenant(tenant->id);
}

void SetupWizardCore::pickLocation(const QString& idText)
{
    if (const auto loc = locationForPick(m_bloc->state().locations, idText))
        m_bloc->add(LocationBindingEvent::LocationSelected{*loc});
}

// Deferred because buildBody calls it while the tenant step is still being made, and a selection
// can trigger a rebuild of that step. The comparison with the selected id ends the cycle: the
// rebuild calls this again, finds the single tenant already selected and stops.
void SetupWizardCore::selectSingleTenant()
{
    runAfterFrame([this] {
        const auto tenants = sessionTenants();
        const auto& selected = m_bloc->state().selection.tenant;
        if (tenants.size() == 1 && (!selected || selected->id != tenants.front().id))
            pickTenant(tenants.front().id);
    });
}

// A zero timer fires once control is back in the event loop. With this as its context, the call is
// dropped if the wizard is destroyed first.
void SetupWizardCore::runAfterFrame(std::function<void()> f)
{
    QTimer::singleShot(0, this, std::move(f));
}

void SetupWizardCore::maybeLoadMore()
{
    const auto& s = m_bloc->state();
    const int at = m_step;
    if (m_summary || succeeded())
        return;
    // Next or Back may run between the scroll and the deferred call, so the step and summary are
    // tested again inside; otherwise a page would be requested for a list no longer on show.
    if (at == 2 && s.locations.list.canLoadMore())
        runAfterFrame([this] {
            if (m_step == 2 && !m_summary)
                m_bloc->add(LocationBindingEvent::LocationsRequested{false});
        });
    else if (at == 3 && s.devices.list.canLoadMore())
        runAfterFrame([this] {
            if (m_step == 3 && !m_summary)
                m_bloc->add(LocationBindingEvent::RegisteredDevicesRequested{false});
        });
}

void SetupWizardCore::onStateChanged(const LocationBindingState& before, const LocationBindingState& now)
{
    // List loads and selections change the state too. Without this test, such a change after Back
    // from the summary would reopen the summary, because the name check still reads available.
    if (before.status == now.status && before.nameCheck == now.nameCheck)
        return;
    if (now.nameCheck.kind() == NameCheckStatus::Kind::available && !m_summary) {
        runAfterFrame([this] {
            // Tested again because the check may have moved on, or an earlier queued call may have
            // opened the summary, before this one runs.
            if (m_summary || m_bloc->state().nameCheck.kind() != NameCheckStatus::Kind::available)
                return;
            m_nameError.reset();
            m_forward = true;
            m_summary = true;
            relayout();
        });
    }
    if (now.nameCheck.kind() == NameCheckStatus::Kind::unavailable && now.nameCheck.failure()) {
        // The message is built now and captured by value, since the bloc's state may no longer
        // hold this failure when the deferred call runs.
        const QString message = failureMessage(now.nameCheck.failure().get(), lang(), duplicateNameMessage(false),
                                               duplicateNameMessage(true));
        runAfterFrame([this, message] {
            m_nameError = message;
            refreshLists();
        });
    }
    if (now.status.kind() == BindStatus::Kind::success)
        onBindSuccess(now.status);
    if (now.status.kind() == BindStatus::Kind::failure) {
        const QString message = failureMessage(now.status.failure().get(), lang(), QStringLiteral("Bind failed"),
                                               QStringLiteral("فشل الربط"));
        onBindFailure(message);
    }
}

QWidget* SetupWizardCore::buildBody(QWidget* parent)
{
    // Cleared first so that only the step built below is tracked. A replaced body lives on until
    // its deferred deletion, and QPointer would keep pointing at it until then.
    m_locationStep = nullptr;
    m_deviceStep = nullptr;
    const auto& st = m_bloc->state();
    const QString code = lang();
    const bool ar = arabic();
    const bool isCompact = compact();
    if (succeeded())
        return successBody(parent);
    if (m_summary) {
        auto* box = new QWidget(parent);
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(16);
        // A choice not yet made is shown as a shared device.
        const bool personal = st.selection.isPersonalDevice.value_or(false);
        l->addWidget(new ConfirmStep(selectedTenantName(st.selection, code), selectedLocationName(st.selection, code),
                                     deviceLabel(m_name->text(), ar), modeLabel(personal, ar), personal, box));
        if (QWidget* below = belowSummary(box))
            l->addWidget(below);
        l->addStretch(1);
        return box;
    }
    switch (m_step) {
    case 0: {
        QList<SetupTenant> tenants;
        for (const auto& t : sessionTenants())
            tenants.push_back(toSetupTenant(t, code));
        selectSingleTenant();
        return new TenantPickStep(tenants, st.selection.tenant ? st.selection.tenant->id : QString(),
                                  [this](QString id) { pickTenant(id); }, isCompact, parent);
    }
    case 1:
        return new UserTypePickStep(
            st.selection.isPersonalDevice,
            [this](bool personal) { m_bloc->add(LocationBindingEvent::UserTypeSelected{personal}); }, isCompact, parent);
    case 2: {
        LocationPickStep::Actions a;
        a.select = [this](QString id) { pickLocation(id); };
        a.retry = [this] { m_bloc->add(LocationBindingEvent::LocationsRequested{true}); };
        if (offersLoadMore())
            a.loadMore = [this] { maybeLoadMore(); };
        auto* step = new LocationPickStep(selectedTenantName(st.selection, code), m_search, a, isCompact, parent);
        step->setSection(locationSection(st.locations, code),
                         st.selection.location ? QString::number(st.selection.location->id) : QString());
        m_locationStep = step;
        return step;
    }
    default:
        break;
    }
    DeviceRegisterStep::Actions a;
    // The error belonged to the previous text. It must be cleared before canAdvance runs, which
    // reads m_nameError and would otherwise judge the new name by the old error.
    a.nameChanged = [this] {
        m_nameError.reset();
        if (m_deviceStep)
            m_deviceStep->setValues(deviceSection(m_bloc->state().devices, lang()), std::nullopt);
        if (m_nav)
            m_nav->nextButton()->setEnabled(canAdvance() && !busy());
    };
    a.retry = [this] { m_bloc->add(LocationBindingEvent::RegisteredDevicesRequested{true}); };
    if (offersLoadMore())
        a.loadMore = [this] { maybeLoadMore(); };
    auto* step = new DeviceRegisterStep(selectedLocationName(st.selection, code), m_name, a, sameLocation(), snapshot(), parent);
    // Passing the stored error lets it survive a rebuild of the step, for example after a
    // relayout.
    step->setValues(deviceSection(st.devices, code), m_nameError);
    m_deviceStep = step;
    return step;
}

QWidget* SetupWizardCore::buildStepArea(QWidget* parent)
{
    m_scroll = new QScrollArea(parent);
    m_scroll->setObjectName(QStringLiteral("setupStepArea"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea#setupStepArea { background: transparent; }"));
    m_scroll->viewport()->setAutoFillBackground(false);
    // Built inside the scroll area, so the body reads the window's language and theme.
    auto* holder = new QWidget(m_scroll->viewport());
    holder->setObjectName(QStringLiteral("setupStepHolder"));
    auto* l = new QVBoxLayout(holder);
    l->setContentsMargins(0, 0, 0, 0);
    m_body = buildBody(holder);
    m_body->setProperty("stepKey", stepKey());
    l->addWidget(m_body);
    m_scroll->setWidget(holder);
    holder->setAutoFillBackground(false); // the card or the page's gradient shows through
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // With a maximum of 1000 and the default threshold of 20, loading starts at value 980. A
        // maximum of 0 means the content fits and there is no end to approach.
        QScrollBar* bar = m_scroll ? m_scroll->verticalScrollBar() : nullptr;
        if (bar && bar->maximum() > 0 && bar->maximum() - value <= loadMoreThreshold())
            maybeLoadMore();
    });
    const QString key = stepKey();
    // m_shownKey is empty on the first build, so the first page appears without a slide; a rebuild
    // under the same key is not animated either.
    if (!m_shownKey.isEmpty() && key != m_shownKey)
        animateIn(holder);
    m_shownKey = key;
    return m_scroll;
}

void SetupWizardCore::animateIn(QWidget* holder)
{
    // A duration of zero or less means no motion: the body stays at full opacity with no margins.
    const int ms = ui::kitEnv(this)->motion(kStepFadeMs);
    if (ms <= 0)
        return;
    auto* fade = new QGraphicsOpacityEffect(holder);
    fade->setOpacity(0);
    holder->setGraphicsEffect(fade);
    auto* l = holder->layout();
    // Forward comes in from the right, back from the left; the first-run page mirrors that in Arabic.
    const bool fromRight = m_forward != (mirrorSlideInArabic() && arabic());
    // The slide is a shrinking margin on one side. For a width of 1000 the shift is 180, so the
    // margin is 90 when the eased value reaches 0.5, and 0 at the end.
    const int shift = int(std::max(1, width()) * kSlideFraction);
    auto* anim = new QVariantAnimation(holder);
    anim->setDuration(ms);
    anim->setStartValue(0.0);
    anim->setEndValue(1.0);
    anim->setEasingCurve(QEasingCurve::OutCubic);
    // The holder is both context and parent, so the animation and its callbacks end with the
    // holder when a relayout removes it mid-slide.
    connect(anim, &QVariantAnimation::valueChanged, holder, [fade, l, shift, fromRight](const QVariant& v) {
        const double t = v.toDouble();
        fade->setOpacity(t);
        const int off = int(shift * (1.0 - t));
        l->setContentsMargins(fromRight ? off : 0, 0, fromRight ? 0 : off, 0);
    });
    connect(anim, &QVariantAnimation::finished, holder, [holder, l] {
        l->setContentsMargins(0, 0, 0, 0);
        // Removing the effect also deletes the object behind fade, so this must wait until the
        // last value has been delivered.
        holder->setGraphicsEffect(nullptr);
    });
    m_anim = anim;
    // The animation deletes itself when it stops; m_anim is a QPointer and then becomes null.
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

SetupNavBar* SetupWizardCore::buildNavBar(QWidget* parent)
{
    // These values are read once, at build time. Later changes reach the bar through its buttons,
    // from refreshLists and the name handlers.
    SetupNavBar::Values v;
    v.step = m_step;
    v.busy = busy();
    v.canAdvance = canAdvance();
    v.summary = m_summary;
    v.compact = compact();
    m_nav = new SetupNavBar(v, [this] { back(); }, [this] { next(); }, parent);
    return m_nav;
}

void SetupWizardCore::refreshLists()
{
    const auto& st = m_bloc->state();
    const QString key = stepKey();
    // The widgets tracked here belong to the old page, so nothing below applies. buildStepArea
    // stores the new key, which lets the next call go on to update in place.
    if (key != m_shownKey) {
        relayout();
        return;
    }
    if (m_locationStep)
        m_locationStep->setSection(locationSection(st.locations, lang()),
                                   st.selection.location ? QString::number(st.selection.location->id) : QString());
    if (m_deviceStep)
        m_deviceStep->setValues(deviceSection(st.devices, lang()), m_nameError);
    // The tenant and setup-type cards show the selection: their bodies are rebuilt.
    if (!m_summary && (m_step == 0 || m_step == 1) && m_scroll) {
        if (QWidget* holder = m_scroll->widget()) {
            auto* l = holder->layout();
            QWidget* fresh = buildBody(holder);
            // The old body is hidden and deleted later, not at once, because this call can stem
            // from a click on one of its own cards, whose handler is still running.
            if (m_body) {
                l->removeWidget(m_body);
                m_body->hide();
                m_body->deleteLater();
            }
            m_body = fresh;
            l->addWidget(fresh);
        }
    }
    if (m_nav) {
        m_nav->nextButton()->setBusy(busy());
        m_nav->nextButton()->setEnabled(canAdvance() && !busy());
        // Some bars have no Back button. Where there is one, it is disabled while busy so the step
        // cannot be left during a running operation.
        if (m_nav->backButton())
            m_nav->backButton()->setEnabled(!busy());
    }
}

} // namespace tavrin::location
