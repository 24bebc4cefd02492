/*
 * Lays out the administrator's settings page, after settling once whether it may show at all. With
 * access, rebuild() discards the child widgets and lays everything out again, either as a rail
 * beside the selected section or as a list of cards that open sheets. It runs on the first grant,
 * when administrator mode turns on or off, when the window crosses the compact width and when a
 * section is picked in the split layout. Without access, a spinner stands in while control passes
 * to the access guard. Leaving goes through close(), which drops an open sheet before the page
 * itself.
 */
#include "features/admin/view/pages/admin_panel_page.h"

#include "core/app_session/view/app_session_scope.h"
#include "core/routing/navigator.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/admin/view/admin_access_guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin::admin {

namespace {

// Keeps the alpha channel, which the default name() drops: half-transparent red becomes
// "#80ff0000", so a translucent rail colour survives the trip into a style sheet.
QString css(const QColor& c) { return c.name(QColor::HexArgb); }

// Wraps content so that it scrolls vertically only. The resizable flag ties the content's width to
// the viewport, and the scroll area owns the content from then on.
QScrollArea* scrolling(QWidget* content, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    content->setParent(scroll->viewport());
    scroll->setWidget(content);
    // Has to follow setWidget(), which turns auto-fill on for the widget it receives and would
    // hide the page's background.
    content->setAutoFillBackground(false);
    return scroll;
}

// Empties a widget for a new layout. The old layout must go at once, since a widget that still has
// one refuses another, while the children are only hidden and deleted later: a rebuild can start
// inside the click handler of one of them.
void clear(QWidget* w)
{
    delete w->layout();
    for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        c->hide();
        c->deleteLater();
    }
}

} // namespace

// With a parent, access is settled here; without one, it waits for the first show, when the page
// may have been placed where its session can be found.
AdminPanelPage::AdminPanelPage(std::shared_ptr<AdminSessionBloc> admin, AdminSectionContent content, QWidget* parent,
                               Exits exits)
    : QWidget(parent), m_admin(std::move(admin)), m_content(std::move(content)), m_exits(std::move(exits))
{
    setObjectName(QStringLiteral("adminPanelPage"));
    setAutoFillBackground(true);
    m_wasActive = m_admin->state().isActive();
    // Only a change of administrator mode's on/off redraws the panel.
    connect(m_admin.get(), &BlocBase::stateChanged, this, [this] {
        // Going from idle to authenticating leaves this false, so nothing is redrawn; active to
        // idle does rebuild. An unset m_allowed also differs from true, so no layout is built
        // before access is settled.
        const bool active = m_admin->state().isActive();
        if (active == m_wasActive || m_allowed != true)
            return;
        m_wasActive = active;
        rebuild();
    });
    if (parent)
        decide();
}

// Turns a failed scope lookup into null, so callers treat "no scope" and "no session" alike.
SnapshotPtr AdminPanelPage::snapshot() const
{
    try {
        return session::AppSessionScope::snapshotOf(this);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Without a snapshot this is false, so the bar gets the exit pill instead of the back button.
bool AdminPanelPage::personalMode() const
{
    const SnapshotPtr snap = snapshot();
    return snap && (snap->deviceMode == DeviceMode::personal || snap->deviceMode == DeviceMode::locationPersonal);
}

// Measures the window rather than the page, unless the page is itself the window. A width equal to
// the breakpoint counts as wide.
bool AdminPanelPage::compactWidth() const
{
    const QWidget* w = window();
    return (w && w != this ? w->width() : width()) < ui::kCompactBreakpoint;
}

QWidget* AdminPanelPage::backButton() const { return m_bar ? m_bar->findChild<QWidget*>(QStringLiteral("adminBack")) : nullptr; }

void AdminPanelPage::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Tests whether a decision exists, not what it was: after a refusal m_allowed holds false,
    // which is still a value, so showing the page again does not repeat the redirect.
    if (!m_allowed)
        decide();
}

// Settles access at most once. Active administrator mode is enough on its own; otherwise the
// session must grant it, and a null snapshot grants nothing.
void AdminPanelPage::decide()
{
    if (m_allowed)
        return;
    const SnapshotPtr snap = snapshot();
    m_allowed = m_admin->state().isActive() || (snap && AppSessionSnapshotExt(*snap).isAdminBySession());
    if (*m_allowed) {
        rebuild();
        return;
    }
    // No right: a spinner while the guard takes over.
    auto* l = new QVBoxLayout(this);
    auto* spinner = new ui::AppSpinner(32, 3, {}, this);
    spinner->setObjectName(QStringLiteral("adminAccessRedirect"));
    l->addWidget(spinner, 0, Qt::AlignCenter);
    // Runs from the event loop, after the constructor or show event that called decide() has
    // returned. With the page as context, the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this, snap] {
        if (m_exits.requestAccess) {
            m_exits.requestAccess();
            return;
        }
        // The root navigator and the bloc are fetched before the pop, because the page may not be
        // usable after it; the guarded pointer covers the root going away too.
        QPointer<QWidget> root = ui::kitEnv(this)->rootNavigator();
        auto admin = m_admin;
        if (Navigator* nav = Navigator::of(this); nav && nav->canPop())
            nav->pop(); // this page goes
        if (root)
            (void)AdminAccessGuard::openAdminPanel(root, admin, snap);
    });
}

void AdminPanelPage::close()
{
    if (m_sheet) {
        if (auto* modals = ui::ModalNavigator::of(this); modals && modals->canPop())
            modals->pop();
    }
    if (m_exits.close) {
        m_exits.close();
        return;
    }
    if (Navigator* nav = Navigator::of(this))
        nav->maybePop();
}

// Someone admitted by the session alone has no administrator mode to end, so for them this only
// closes the page.
void AdminPanelPage::exitAdmin()
{
    if (m_admin->state().isActive())
        m_admin->add(AdminSessionEvent::EndRequested{});
    close();
}

// On narrow windows m_selected stays as it was, so widening the window later shows the last
// section picked in the split layout, not the one last opened in a sheet.
void AdminPanelPage::select(AdminSection s)
{
    if (!m_split) {
        openSheet(s);
        return;
    }
    m_selected = s;
    rebuild();
}

void AdminPanelPage::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Rebuilds only when the layout the width calls for differs from the one built, so resizing on
    // one side of the breakpoint keeps the current widgets.
    if (m_allowed == true && m_built && (!compactWidth()) != m_split)
        rebuild();
}

// Section content is created anew each time, so whatever a section keeps only in its widgets is
// lost; m_selected carries over. New children must be created after clear(), which would otherwise
// remove them as well.
void AdminPanelPage::rebuild()
{
    m_built = true;
    clear(this);
    const bool ar = adminArabic(this);
    setLayoutDirection(ar ? Qt::RightToLeft : Qt::LeftToRight);
    const auto& s = ui::themeOf(this).scheme;
    setStyleSheet(QStringLiteral("#adminPanelPage { background: %1; }").arg(css(ui::pageBackgroundFor(s.isDark()))));
    const bool compact = compactWidth();
    m_split = !compact;
    const bool personal = personalMode();

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    ui::WideAppBar::Params bar;
    bar.showBack = personal;
    bar.onBack = [this] { close(); };
    bar.showSettings = false;
    bar.showSearch = false;
    bar.showNotifications = false;
    bar.showModePill = false;
    bar.opaqueBackground = true;
    if (const SnapshotPtr snap = snapshot()) {
        if (snap->activeTenant)
            bar.companyName = ar ? snap->activeTenant->companyNameAr : snap->activeTenant->companyNameEn;
        if (snap->boundLocation)
            bar.locationName = ar ? snap->boundLocation->nameAr : snap->boundLocation->nameEn;
    }
    bar.wideTrailing.push_back(adminModePill(compact, this));
    // The old pill is only scheduled for deletion, so the guarded pointer would still reach it if
    // no new pill replaces it.
    m_exit = nullptr;
    if (!personal) {
        m_exit = exitAdminPill(compact, [this] { exitAdmin(); }, this);
        bar.wideTrailing.push_back(m_exit);
    }
    auto* appBar = new ui::WideAppBar(bar, this);
    // The name backButton() searches for.
    if (QWidget* back = appBar->control(QStringLiteral("back")))
        back->setObjectName(QStringLiteral("adminBack"));
    m_bar = appBar;
    root->addWidget(appBar);

    auto pickSection = [this](AdminSection sec) { select(sec); };
    if (m_split) {
        auto* row = new QHBoxLayout();
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        auto* column = new QWidget(this);
        column->setObjectName(QStringLiteral("adminRailColumn"));
        column->setFixedWidth(320);
        column->setAttribute(Qt::WA_StyledBackground);
        // Style sheet borders do not mirror, but the row does: in Arabic the rail sits on the
        // right, so its inner edge is the left one. The id selector keeps the border off the child
        // widgets.
        column->setStyleSheet(QStringLiteral("#adminRailColumn { background: %1; border-%2: 1px solid %3; }")
                                  .arg(css(ui::withOpacity(s.primaryContainer, 0.18)), ar ? QStringLiteral("left") : QStringLiteral("right"),
                                       css(s.outlineVariant)));
        auto* cl = new QVBoxLayout(column);
        cl->setContentsMargins(0, 0, 0, 0);
        m_list = new AdminSectionList(pickSection, m_selected, true, column);
        cl->addWidget(scrolling(m_list, column));
        row->addWidget(column);
        auto* detailBox = new QWidget(this);
        auto* dl = new QVBoxLayout(detailBox);
        dl->setContentsMargins(32, 24, 32, 24);
        m_detail = new AdminSectionDetail(m_selected, m_content, detailBox);
        dl->addWidget(m_detail, 1);
        row->addWidget(detailBox, 1);
        root->addLayout(row, 1);
        return;
    }
    m_detail = nullptr;
    m_list = new AdminSectionList(pickSection, std::nullopt, false, this);
    root->addWidget(scrolling(m_list, this), 1);
}

// The builder captures a guarded page pointer and its own copy of the content factory, so it does
// not rely on the page's members when it runs. The sheet has its own detail widget, so detail()
// stays null in the narrow layout. m_sheet is kept for close().
void AdminPanelPage::openSheet(AdminSection section)
{
    const QColor barrier = ui::AppColorsContext::colors(this).scrim;
    QPointer<AdminPanelPage> self(this);
    auto content = m_content;
    auto page = [self, section, content](QWidget* context) -> QWidget* {
        auto* box = new QWidget(context);
        box->setObjectName(QStringLiteral("adminSectionSheet"));
        // The sheet lives outside the page's session scope: the sections look it up from the page.
        box->setProperty("sessionAnchor", QVariant::fromValue<QObject*>(self.data()));
        box->setAutoFillBackground(true);
        const bool ar = adminArabic(context);
        box->setLayoutDirection(ar ? Qt::RightToLeft : Qt::LeftToRight);
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(20, 12, 20, 20);
        l->setSpacing(12);
        auto* head = new QHBoxLayout();
        auto* title = new QLabel(sectionTitle(section, ar), box);
        title->setTextFormat(Qt::PlainText);
        title->setFont(ui::themeOf(context).style(ui::TextRole::titleMedium).withWeight(700).font());
        ui::setLabelColor(title, ui::themeOf(context).scheme.onSurface);
        head->addWidget(title, 1);
        auto* closeButton = new ui::KitIconButton(ui::Glyph::close, box);
        closeButton->setObjectName(QStringLiteral("sheetClose"));
        closeButton->setToolTip(ar ? QStringLiteral("إغلاق") : QStringLiteral("Close"));
        QObject::connect(closeButton, &QAbstractButton::clicked, box, [box] {
            if (auto* modals = ui::ModalNavigator::of(box); modals && modals->canPop())
                modals->pop();
        });
        head->addWidget(closeButton);
        l->addLayout(head);
        l->addWidget(new AdminSectionDetail(section, content, box), 1);
        return box;
    };
    // The card list only shows on narrow windows: its sections come up from the bottom.
    m_sheet = ui::AppModal::woltPage(this, barrier, page, [](QWidget*) { return ui::ModalShape::bottomSheet; });
}

} // namespace tavrin::admin
