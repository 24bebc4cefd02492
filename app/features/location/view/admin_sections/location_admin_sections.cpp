/*
 * Builds the admin pages for moving a device to another location and for renaming it. The binding
 * section shows the current binding from the session snapshot and swaps it for the rebind wizard
 * on Edit; the wizard's close callback swaps it back. The wizard and the naming section send their
 * changes as events to a bloc and react to its states. Views are rebuilt instead of updated in
 * place, with old widgets hidden at once and deleted later, because a rebuild is often started by
 * one of those widgets.
 */
#include "features/location/view/admin_sections/location_admin_sections.h"

#include "features/location/view/widgets/session_anchor.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/cards/app_surface_card.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin::location {

namespace {

constexpr qint64 kPageRequestGapMs = 800;

// Writes #AARRGGBB, so a translucent colour keeps its alpha in a style sheet; an alpha of 128
// gives a value that starts with #80.
QString css(const QColor& c) { return c.name(QColor::HexArgb); }

// Uses the plain surface text colour when the theme has no valid variant for it.
QColor muted(const QWidget* w)
{
    const auto& s = ui::themeOf(w).scheme;
    return s.onSurfaceVariant.isValid() ? s.onSurfaceVariant : s.onSurface;
}

SnapshotPtr snapshotAbove(const QWidget* w) { return sessionSnapshotFor(w); }

// The layout is deleted first because a widget can hold only one, and deleting it leaves the
// widgets alive. The children go through deleteLater(), since the caller may still be running
// inside one's callback, and are hidden so they do not show until then.
void clearChildren(QWidget* w)
{
    delete w->layout();
    for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        c->hide();
        c->deleteLater();
    }
}

// The rounded card of the admin sections (page background, outline-variant border).
QWidget* adminCard(QWidget* parent, const QString& name)
{
    auto* card = new QWidget(parent);
    card->setObjectName(name);
    card->setAttribute(Qt::WA_StyledBackground);
    const auto& s = ui::themeOf(parent).scheme;
    // The #name selector keeps the background and border on the card itself; without it the child
    // widgets would take them on too.
    card->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 16px; }")
                            .arg(name, css(ui::pageBackgroundFor(s.isDark())), css(s.outlineVariant)));
    return card;
}

// "Active" in the success tone, "Inactive" in the neutral one; never only an icon.
QWidget* statusTagFor(bool active, QWidget* parent)
{
    const QString text = active ? ui::tx(parent, "Active", "نشط") : ui::tx(parent, "Inactive", "غير نشط");
    ui::KavBadge* tag = nullptr;
    if (active) {
        // The success tone with its text readable on the tint.
        const QColor green = ui::themeOf(parent).appColors().success;
        // A factor below 100 makes darker() lighten: a colour value of 120 becomes 150 on a dark
        // theme with 80, and 100 on a light one with 120.
        tag = ui::KavBadge::custom(ui::withOpacity(green, 0.14), green.darker(ui::themeOf(parent).isDark() ? 80 : 120), text,
                                   ui::withOpacity(green, 0.5), ui::KavBadgeSize::md, std::nullopt, std::nullopt, parent);
    } else {
        tag = new ui::KavBadge(ui::KavBadgeTone::neutral, text, parent);
    }
    // LocationBindingSection::statusTag() finds the badge by this name, so the two must change
    // together.
    tag->setObjectName(QStringLiteral("statusTag"));
    tag->setSize(ui::KavBadgeSize::md);
    tag->setUppercase(false);
    tag->setCompact(false);
    return tag;
}

QWidget* warningNote(const QString& text, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("warningNote"));
    box->setAttribute(Qt::WA_StyledBackground);
    // Fixed colours, not theme ones, so the note looks equally urgent in light and dark mode; only
    // its alpha varies between fill and border.
    const QColor amber = QColor::fromRgba(0xFFF59E0B);
    box->setStyleSheet(QStringLiteral("#warningNote { background: %1; border: 1px solid %2; border-radius: 12px; }")
                           .arg(css(ui::withOpacity(amber, 0.08)), css(ui::withOpacity(amber, 0.4))));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(11);
    auto* icon = new SetupGlyphView(SetupGlyph::warning, 16, QColor::fromRgba(0xFFEA580C), box);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* label = setupLabel(text, ui::TextRole::bodySmall, box);
    QFont f = label->font();
    f.setPixelSize(13);
    label->setFont(f);
    row->addWidget(label, 1);
    return box;
}

// Accepts a null snapshot, as the two helpers below do, so the card can be built before there is a
// session.
QString tenantNameOf(const AppSessionSnapshot* snap, bool ar)
{
    if (!snap || !snap->activeTenant)
        return QStringLiteral("Tavrin");
    return ar ? snap->activeTenant->companyNameAr : snap->activeTenant->companyNameEn;
}

QString locationNameOf(const AppSessionSnapshot* snap, bool ar)
{
    if (!snap || !snap->boundLocation)
        return QStringLiteral("—");
    return ar ? snap->boundLocation->nameAr : snap->boundLocation->nameEn;
}

// An empty stored name shows the dash as well, just like a missing one.
QString deviceNameOf(const AppSessionSnapshot* snap)
{
    return snap && snap->deviceName && !snap->deviceName->isEmpty() ? *snap->deviceName : QStringLiteral("—");
}

} // namespace

// --- rebind wizard

LocationRebindWizard::LocationRebindWizard(std::shared_ptr<LocationBindingBloc> bloc, std::function<void()> onClose,
                                           std::function<void()> resetApp, QWidget* parent)
    : SetupWizardCore(std::move(bloc), 0, parent), m_onClose(std::move(onClose)), m_resetApp(std::move(resetApp)),
      m_nowMs([this] { return ui::kitEnv(this)->clock().nowMs(); })
{
    setObjectName(QStringLiteral("locationRebindWizard"));
    // The widgets are built before open() is handed to runAfterFrame, because open() writes the
    // device name into the wizard's name field.
    relayout();
    runAfterFrame([this] { open(); });
}

// Seeds the wizard from the session so the administrator starts from the present setup. Reset is
// added first and the known choices after it, so they follow it in the order of events.
void LocationRebindWizard::open()
{
    const SnapshotPtr snap = snapshot();
    m_bloc->add(LocationBindingEvent::Reset{});
    // Both personal modes count. Without a snapshot this is false, and the event is still added
    // with that value.
    const bool personal = snap && (snap->deviceMode == DeviceMode::personal || snap->deviceMode == DeviceMode::locationPersonal);
    m_bloc->add(LocationBindingEvent::UserTypeSelected{personal});
    if (snap && snap->deviceName && !snap->deviceName->isEmpty())
        m_name->setText(*snap->deviceName);
    if (snap && snap->activeTenant)
        m_bloc->add(LocationBindingEvent::TenantSelected{*snap->activeTenant});
}

// Compares by id, as names can differ between languages. It is false while no location is chosen
// or the device is not bound.
bool LocationRebindWizard::sameLocation() const
{
    const SnapshotPtr snap = snapshot();
    const auto& loc = m_bloc->state().selection.location;
    return snap && snap->boundLocation && loc && loc->id == snap->boundLocation->id;
}

// Drops the error of the last attempt before the base class moves on. A rebuild is needed only on
// the summary, because the error card is drawn under it.
void LocationRebindWizard::next()
{
    if (m_step == 3 && m_bindError) {
        m_bindError.reset();
        if (m_summary)
            relayout();
    }
    SetupWizardCore::next();
}

// Going back from a step after the first drops the bind error. Going back from the summary keeps
// it.
void LocationRebindWizard::back()
{
    if (!m_summary && m_step > 0)
        m_bindError.reset();
    SetupWizardCore::back();
}

void LocationRebindWizard::leaveFromFirstStep()
{
    // In the binding section this callback rebuilds the page and queues this wizard for deletion
    // with deleteLater(), so the object is still alive when the call returns.
    if (m_onClose)
        m_onClose();
}

// Only records the outcome. relayout() reads the first flag to leave out the rail and the
// navigation bar, and successBody() reads the second to choose its text and button.
void LocationRebindWizard::onBindSuccess(const BindStatus& status)
{
    m_succeeded = true;
    m_requiresLogout = status.requiresLogout();
}

// The message is stored on any step, but the page is rebuilt only when the summary is showing,
// where the message appears.
void LocationRebindWizard::onBindFailure(const QString& message)
{
    m_bindError = message;
    if (m_summary)
        relayout();
}

void LocationRebindWizard::onStateChanged(const LocationBindingState& before, const LocationBindingState& now)
{
    SetupWizardCore::onStateChanged(before, now);
    // The bound location is chosen for the administrator once its page is in.
    const SnapshotPtr snap = snapshot();
    // Runs on each state change while nothing is chosen, so a bound location that is not on the
    // first page is picked up when a later page brings it in.
    if (m_step == 2 && !m_summary && snap && snap->boundLocation && !now.selection.location) {
        const qint64 bound = snap->boundLocation->id;
        for (const auto& l : now.locations.list.itemsOrEmpty())
            if (l.id == bound) {
                // The location is captured by copy because the list it came from is a temporary.
                // The selection is checked again in the callback, as the administrator may have
                // chosen one in the meantime.
                runAfterFrame([this, l] {
                    if (!m_bloc->state().selection.location)
                        m_bloc->add(LocationBindingEvent::LocationSelected{l});
                });
                break;
            }
    }
}

void LocationRebindWizard::maybeLoadMore()
{
    // Scrolling near the end asks for one page at a time, at most every 800 ms.
    const qint64 now = m_nowMs();
    // After a request at 10000 ms, a call at 10500 is dropped and one at 10800 passes. Both lists
    // share the time stamp, so a devices request soon after a locations request waits too.
    if (m_lastPageRequest && now - *m_lastPageRequest < kPageRequestGapMs)
        return;
    // Tested before the time is stored, so a call on a step without a list does not use up the
    // gap.
    if (m_summary || m_succeeded || (m_step != 2 && m_step != 3))
        return;
    m_lastPageRequest = now;
    if (m_step == 2)
        m_bloc->add(LocationBindingEvent::LocationsRequested{false});
    else
        m_bloc->add(LocationBindingEvent::RegisteredDevicesRequested{false});
}

QWidget* LocationRebindWizard::belowSummary(QWidget* parent)
{
    // No error held means no extra widget, so a null result is normal here.
    if (!m_bindError)
        return nullptr;
    // Retry clears the error and then takes the wizard's ordinary next() step, so a second attempt
    // follows the same path as the first.
    auto* err = setupSectionError(*m_bindError, [this] {
        m_bindError.reset();
        next();
    }, ui::tx(parent, "Retry", "إعادة المحاولة"), parent);
    err->setObjectName(QStringLiteral("bindError"));
    err->setMaximumWidth(680);
    return err;
}

// The names come from the wizard's own selection and name field, not from the session snapshot, so
// they show what was just bound.
QWidget* LocationRebindWizard::successBody(QWidget* parent)
{
    const auto& sel = m_bloc->state().selection;
    const QString code = lang();
    const bool ar = arabic();
    // A device type that was never chosen counts as not personal.
    const bool personal = sel.isPersonalDevice.value_or(false);
    SetupSuccessView::Values v;
    v.tenantName = selectedTenantName(sel, code);
    v.initials = sel.tenant ? toSetupTenant(*sel.tenant, code).initials() : QStringLiteral("KA");
    v.locationName = selectedLocationName(sel, code);
    v.deviceName = deviceLabel(m_name->text(), ar);
    v.modeText = modeLabel(personal, ar);
    v.personal = personal;
    v.title = ui::tx(parent, "Device reassigned", "تمّت إعادة ربط الجهاز");
    // When the bind ends the session, the text asks for a reset instead of confirming the new
    // location, and the button changes to match.
    if (m_requiresLogout) {
        v.message = ui::tx(parent,
                              "This device is now a personal device, so the current session is no longer valid. Reset the "
                              "app to sign out, then sign in again to continue.",
                              "أصبح هذا الجهاز الآن جهازًا شخصيًا، ولم تعد الجلسة الحالية صالحة. أعد تعيين التطبيق لتسجيل "
                              "الخروج، ثم سجّل الدخول مرة أخرى للمتابعة.");
        v.actionLabel = ui::tx(parent, "Reset app", "إعادة تعيين التطبيق");
    } else {
        v.message = ar ? QStringLiteral("هذا الجهاز مرتبط الآن بـ ") + v.locationName + QStringLiteral(" ضمن ") + v.tenantName
                             + QStringLiteral(".")
                       : QStringLiteral("This device is now bound to ") + v.locationName + QStringLiteral(" under ")
                             + v.tenantName + QStringLiteral(".");
        v.actionLabel = ui::tx(parent, "Done", "تم");
    }
    // Copied into the callback, so the button keeps the meaning its label had when it was drawn.
    const bool logout = m_requiresLogout;
    return new SetupSuccessView(v, [this, logout] {
        // The logout case calls only the reset callback and does not close the wizard. Either
        // callback may be empty, and the press then does nothing.
        if (logout) {
            if (m_resetApp)
                m_resetApp();
        } else if (m_onClose) {
            m_onClose();
        }
    }, parent);
}

// Rebuilds the whole wizard from m_step, m_summary, m_succeeded and m_bindError, so set those
// before calling it. The old children are deleted later because a button among them, such as
// Retry, can lead here.
void LocationRebindWizard::relayout()
{
    delete layout();
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        w->hide();
        w->deleteLater();
    }
    // Set on each rebuild, so the layout direction always matches the language of the new widgets.
    setLayoutDirection(arabic() ? Qt::RightToLeft : Qt::LeftToRight);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QWidget(this);
    auto* il = new QVBoxLayout(inner);
    il->setContentsMargins(0, 0, 0, 0);
    il->setSpacing(12);
    if (!m_succeeded)
        il->addWidget(setupMobileRail(m_step, inner));
    il->addWidget(buildStepArea(inner), 1);
    // A finished wizard has no navigation bar. The pointer is cleared because the old bar has just
    // been queued for deletion.
    if (!m_succeeded)
        il->addWidget(buildNavBar(inner));
    else
        m_nav = nullptr;
    auto* card = new ui::AppSurfaceCard(inner, QMargins(20, 16, 20, 16), false, this);
    card->setObjectName(QStringLiteral("rebindCard"));
    card->setMinimumHeight(420);
    root->addWidget(card, 1);
}

// --- binding section

LocationBindingSection::LocationBindingSection(std::shared_ptr<LocationBindingBloc> bloc, std::function<void()> resetApp,
                                               CrumbSink crumbs, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_resetApp(std::move(resetApp)), m_crumbs(std::move(crumbs))
{
    setObjectName(QStringLiteral("locationBindingSection"));
    rebuild();
    // Without a session scope the section shows what it read when built, until something else
    // causes a rebuild.
    if (session::AppSessionScope* scope = sessionScopeFor(this))
        connect(scope, &session::AppSessionScope::snapshotChanged, this, [this] {
            // A rebuild here would throw away the open wizard and what was entered in it. The
            // change is not lost, because closing the wizard rebuilds from the latest snapshot.
            if (!m_editing)
                rebuild();
        });
}

void LocationBindingSection::edit()
{
    m_editing = true;
    rebuild();
}

// Shows one of two pages, chosen by m_editing: the wizard or the card with the current binding.
// Set the flag before calling it.
void LocationBindingSection::rebuild()
{
    clearChildren(this);
    // clearChildren() has queued the old wizard for deletion, so the pointer must not keep it.
    m_wizard = nullptr;
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    const bool ar = setupArabic(this);
    if (m_editing) {
        if (m_crumbs)
            m_crumbs({ui::tx(this, "Location binding", "ربط الموقع"), ui::tx(this, "Reassign device", "إعادة ربط الجهاز")});
        m_wizard = new LocationRebindWizard(
            m_bloc,
            [self = QPointer<LocationBindingSection>(this)] {
                // The guarded pointer turns null when the section is destroyed, so a late close
                // call does nothing.
                if (!self)
                    return;
                // The flag is cleared before the rebuild; otherwise a new wizard would open in
                // place of the binding card.
                self->m_editing = false;
                self->rebuild();
            },
            m_resetApp, this);
        root->addWidget(m_wizard, 1);
        return;
    }
    if (m_crumbs)
        m_crumbs({ui::tx(this, "Location binding", "ربط الموقع")});
    const SnapshotPtr snap = snapshotAbove(this);
    // Only a bound location makes the binding active; a tenant or a device name alone does not.
    const bool active = snap && snap->boundLocation.has_value();
    const auto& s = ui::themeOf(this).scheme;
    auto* view = new QWidget(this);
    view->setObjectName(QStringLiteral("bindingInfoView"));
    auto* l = new QVBoxLayout(view);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* heading = setupLabel(ui::tx(this, "Location binding", "ربط الموقع"), ui::TextRole::headlineSmall, view, {}, 700);
    l->addWidget(heading);
    l->addSpacing(6);
    l->addWidget(setupLabel(ui::tx(this,
                                      "This device is currently bound to a single location. Reassigning will disconnect it "
                                      "from the current location and route all transactions through the new one.",
                                      "هذا الجهاز مرتبط حالياً بموقع واحد. إعادة الربط ستفصله عن الموقع الحالي وتُحوِّل جميع "
                                      "العمليات إلى الموقع الجديد."),
                            ui::TextRole::bodyMedium, view, muted(this)));
    l->addSpacing(24);
    auto* caption = new QHBoxLayout();
    caption->setSpacing(8);
    auto* bar = new QWidget(view);
    bar->setFixedSize(4, 14);
    bar->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(css(s.primary)));
    caption->addWidget(bar);
    auto* capText = setupLabel(ui::tx(this, "CURRENT BINDING", "الربط الحالي"), ui::TextRole::labelSmall, view, s.primary, 700, false);
    QFont cf = capText->font();
    cf.setPixelSize(10);
    cf.setLetterSpacing(QFont::AbsoluteSpacing, 1.3);
    capText->setFont(cf);
    caption->addWidget(capText);
    caption->addStretch(1);
    l->addLayout(caption);
    l->addSpacing(10);
    auto* card = adminCard(view, QStringLiteral("bindingCard"));
    auto* cl = new QVBoxLayout(card);
    cl->setContentsMargins(18, 4, 18, 4);
    cl->setSpacing(0);
    const QString tenantName = tenantNameOf(snap.get(), ar);
    // A temporary value, made only so that the monogram's initials are worked out from the name
    // shown beside it.
    SetupTenant shown{QString(), tenantName, std::nullopt};
    cl->addWidget(new SetupSummaryRow(new SetupMonogram(shown.initials()), ui::tx(this, "Tenant", "المنظمة"), tenantName,
                                      nullptr, card));
    cl->addWidget(new SetupSummaryRow(new SetupIconCircle(SetupGlyph::mapPin), ui::tx(this, "Location", "الموقع"),
                                      locationNameOf(snap.get(), ar), nullptr, card));
    cl->addWidget(new SetupSummaryRow(new SetupIconCircle(SetupGlyph::device), ui::tx(this, "Device", "الجهاز"),
                                      deviceNameOf(snap.get()), nullptr, card));
    // An unbound device reads "Not bound" as the row's value and "Inactive" on the badge, so the
    // state is in words as well as colour.
    cl->addWidget(new SetupSummaryRow(new SetupIconCircle(SetupGlyph::checkCircle, active), ui::tx(this, "Status", "الحالة"),
                                      active ? ui::tx(this, "Active", "نشط") : ui::tx(this, "Not bound", "غير مرتبط"),
                                      statusTagFor(active, card), card));
    l->addWidget(card);
    l->addSpacing(16);
    l->addWidget(warningNote(ui::tx(this,
                                       "Reassigning will disconnect this device from its current location. Complete any "
                                       "in-progress transactions first.",
                                       "إعادة الربط ستفصل هذا الجهاز عن موقعه الحالي. يُرجى إنهاء أي عمليات جارية أولاً."),
                             view));
    l->addSpacing(16);
    auto* editButton = new ui::AppActionButton(ui::tx(this, "Edit", "تعديل"), view);
    editButton->setObjectName(QStringLiteral("bindingEdit"));
    editButton->setFilled(true);
    editButton->setIconColor(QColor(Qt::white));
    // Pressing this rebuilds the page and removes the button itself, which is why the old widgets
    // are deleted later and not at once.
    editButton->setOnPressed([this] { edit(); });
    addLeadingGlyph(editButton, SetupGlyph::pencil, QColor(Qt::white));
    auto* buttonRow = new QHBoxLayout();
    buttonRow->addWidget(editButton);
    buttonRow->addStretch(1);
    l->addLayout(buttonRow);
    l->addStretch(1);
    m_view = view;
    root->addWidget(view);
}

// Reads the rows back from the built card in the order they were created: tenant, location,
// device, status. The list is empty before there is a view.
QStringList LocationBindingSection::cardValues() const
{
    QStringList out;
    if (!m_view)
        return out;
    if (auto* card = m_view->findChild<QWidget*>(QStringLiteral("bindingCard")))
        for (auto* row : card->findChildren<SetupSummaryRow*>())
            out << row->value();
    return out;
}

// Returns the label as the badge shows it, or an empty string when there is no badge.
QString LocationBindingSection::statusTag() const
{
    auto* tag = m_view ? m_view->findChild<ui::KavBadge*>(QStringLiteral("statusTag")) : nullptr;
    return tag ? tag->shownLabel() : QString();
}

// --- naming section

DeviceNamingSection::DeviceNamingSection(std::shared_ptr<LocationBindingBloc> bloc, CrumbSink crumbs, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_name(new ui::TextController({}, this))
{
    setObjectName(QStringLiteral("deviceNamingSection"));
    // The crumbs are sent once and the sink is not kept, since this section has a single page.
    if (crumbs)
        crumbs({ui::tx(this, "Device naming", "تسمية الجهاز")});
    const auto& s = ui::themeOf(this).scheme;
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(setupLabel(ui::tx(this, "Device naming", "تسمية الجهاز"), ui::TextRole::headlineSmall, this, {}, 700));
    l->addSpacing(6);
    l->addWidget(setupLabel(ui::tx(this, "Rename Device, new name will appears in reports, receipts, and the admin panel.",
                                      "تغيير اسم الجهازً ،سيظهر الاسم الجديد في التقارير والإيصالات ولوحة الإدارة."),
                            ui::TextRole::bodyMedium, this, muted(this)));
    l->addSpacing(24);
    l->addWidget(setupLabel(ui::tx(this, "CURRENT DEVICE", "الجهاز الحالي"), ui::TextRole::labelSmall, this, s.primary, 700));
    l->addSpacing(10);
    // Holds the card's place above the name field, so rebuildCard() can replace the card without
    // touching the rest of the page.
    m_cardSlot = new QVBoxLayout();
    m_cardSlot->setContentsMargins(0, 0, 0, 0);
    l->addLayout(m_cardSlot);
    l->addSpacing(20);
    // Each edit calls refresh(), so the button follows the typed name.
    auto* field = new DeviceNameField(m_name, [this] { refresh(); }, std::nullopt, this);
    field->setMaximumWidth(768);
    l->addWidget(field);
    l->addSpacing(16);
    m_button = new ui::AppActionButton(ui::tx(this, "Rename device", "إعادة تسمية الجهاز"), this);
    m_button->setObjectName(QStringLiteral("renameDevice"));
    m_button->setFilled(true);
    m_button->setOnPressed([this] { submit(); });
    addLeadingGlyph(m_button, SetupGlyph::pencil, QColor(Qt::white));
    auto* row = new QHBoxLayout();
    row->addWidget(m_button);
    row->addStretch(1);
    l->addLayout(row);
    l->addStretch(1);

    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] {
        const BindStatus status = m_bloc->state().status;
        // The bloc also reports changes that leave the status kind alone. Those only refresh the
        // button; without this test the same outcome would flash its message again.
        if (status.kind() == m_lastStatus)
            return refresh();
        // Stored before the outcome is handled, because the Reset added below can bring this
        // handler back with a new state.
        m_lastStatus = status.kind();
        if (status.kind() == BindStatus::Kind::renameSuccess) {
            // Shows the name carried by the status, which may differ from the text that was typed.
            m_name->setText(status.deviceName());
            ui::AppFlash::show(this, ui::AppFlashStatus::success,
                               ui::tx(this, "Device renamed successfully", "تمت إعادة تسمية الجهاز بنجاح"), {},
                               ui::AppIcon::checkCircle);
            // Added after the name and message are out, so the reset cannot take them away first.
            m_bloc->add(LocationBindingEvent::Reset{});
        } else if (status.kind() == BindStatus::Kind::failure) {
            // The two texts passed last are the English and Arabic fallbacks.
            ui::AppFlash::show(this, ui::AppFlashStatus::error,
                               failureMessage(status.failure().get(), langCode(this), QStringLiteral("Something went wrong!"),
                                              QStringLiteral("حدث خطأ ما !")));
            m_bloc->add(LocationBindingEvent::Reset{});
        }
        refresh();
    });
    // Must come after the card slot and the button are created, since it rebuilds the card and
    // refreshes the button.
    fillFromSession();
    if (session::AppSessionScope* scope = sessionScopeFor(this))
        connect(scope, &session::AppSessionScope::snapshotChanged, this, [this] { fillFromSession(); });
}

// Reads the session again whenever the section is shown, so the card is current even if no scope
// was found to connect to.
void DeviceNamingSection::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    fillFromSession();
}

// Gives an empty string both when there is no snapshot and when the device has no name, so callers
// test one case.
QString DeviceNamingSection::currentName() const
{
    const SnapshotPtr snap = snapshotAbove(this);
    return snap && snap->deviceName ? *snap->deviceName : QString();
}

// Fills the field only when it is empty, so a session change does not overwrite a name being
// typed. The card and button are brought up to date either way.
void DeviceNamingSection::fillFromSession()
{
    if (m_name->text().isEmpty())
        m_name->setText(currentName());
    rebuildCard();
    refresh();
}

void DeviceNamingSection::rebuildCard()
{
    // The old card leaves the layout before the new one goes in, and is hidden because its
    // deletion comes later.
    if (m_card) {
        m_cardSlot->removeWidget(m_card);
        m_card->hide();
        m_card->deleteLater();
    }
    auto* card = adminCard(this, QStringLiteral("deviceNameCard"));
    auto* cl = new QVBoxLayout(card);
    cl->setContentsMargins(18, 4, 18, 4);
    const QString current = currentName();
    cl->addWidget(new SetupSummaryRow(new SetupIconCircle(SetupGlyph::device), ui::tx(this, "Device name", "اسم الجهاز"),
                                      current.isEmpty() ? QStringLiteral("—") : current, nullptr, card));
    card->setMaximumWidth(768);
    m_card = card;
    m_cardSlot->addWidget(card);
}

// Trims before comparing, so "  Till 2 " is no change when the device is already called "Till 2".
// Blank input cannot be sent either.
bool DeviceNamingSection::canRename() const
{
    const QString typed = m_name->text().trimmed();
    return !typed.isEmpty() && typed != currentName();
}

// Tests the name again at the press, as the session may have changed since the button was enabled,
// and sends the same trimmed text that was tested.
void DeviceNamingSection::submit()
{
    if (canRename())
        m_bloc->add(LocationBindingEvent::RenameDeviceRequested{m_name->text().trimmed()});
}

// Works out the button from the bloc status and the typed name alone, so it can be called at any
// time. Disabling it during a rename stops a second request from the button.
void DeviceNamingSection::refresh()
{
    const bool renaming = m_bloc->state().status.kind() == BindStatus::Kind::renaming;
    m_button->setBusy(renaming);
    m_button->setEnabled(!renaming && canRename());
}

} // namespace tavrin::location
