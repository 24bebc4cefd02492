/*
 * Builds the first-run wizard in a compact or a wide form and decides where it leads. The
 * constructor lays the page out at once, then a deferred open() either leaves for the landing
 * route or sends `Started` to the bloc. A successful binding sets `m_successShown`; the compact
 * form answers with a modal sheet, while the wide form has succeeded() return true and shows the
 * success view in place of the steps. relayout() rebuilds all child widgets from the held state,
 * both when the environment changes and when a resize crosses between the two forms.
 */
#include "features/location/view/pages/device_setup/setup_page.h"

#include "core/routing/navigator.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/cards/app_surface_card.h"
#include "core/utils/widgets/feedback/app_feedback.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "core/utils/widgets/navigation/app_bottom_bar.h"
#include "features/location/view/widgets/setup_pieces.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin::location {

SetupPage::SetupPage(std::shared_ptr<LocationBindingBloc> bloc, std::optional<int> initialStep, QWidget* parent, Exits exits)
    : SetupWizardCore(std::move(bloc), initialStep.value_or(0), parent), m_exits(std::move(exits))
{
    setObjectName(QStringLiteral("deviceSetupPage"));
    // The page is the connection's context object, so Qt drops the connection when the page is
    // destroyed and relayout() can't run on a dead page.
    connect(ui::kitEnv(parent ? parent : this), &ui::KitEnvironment::changed, this, [this] { relayout(); });
    relayout();
    // The route builder creates the page without a parent, so leaving from inside the constructor
    // would look for a navigator before the page has a place in the widget tree.
    runAfterFrame([this] { open(); });
}

SetupPage::~SetupPage()
{
    // The sheet's button captures this page, so the sheet is taken down with it. The QPointer is
    // null when no sheet was opened or it has already gone.
    if (m_sheet)
        m_sheet->deleteLater();
}

void SetupPage::open()
{
    // A computer that is set up already has nothing to do here.
    const SnapshotPtr snap = snapshot();
    // A missing snapshot counts as not set up: the wizard then starts as it does for an unclaimed
    // computer.
    if (snap && snap->deviceMode != DeviceMode::unClaimed) {
        goLanding();
        return;
    }
    m_bloc->add(LocationBindingEvent::Started{});
}

void SetupPage::goLanding()
{
    // A callback handed in replaces the router altogether. With neither a callback nor a navigator
    // above the page, the call does nothing.
    if (m_exits.landing) {
        m_exits.landing();
        return;
    }
    if (Navigator* nav = Navigator::of(this))
        nav->go(AppRoute::landing);
}

void SetupPage::leaveFromFirstStep()
{
    if (m_exits.modeChoice) {
        m_exits.modeChoice();
        return;
    }
    if (Navigator* nav = Navigator::of(this))
        nav->go(AppRoute::modeChoice);
}

// The names come from the selection at the moment of the call, with a dash for a part not chosen.
// The sheet keeps the text it was opened with, while the wide success view gets a new one whenever
// it is rebuilt.
QString SetupPage::successMessage() const
{
    const auto& sel = m_bloc->state().selection;
    const QString location = selectedLocationName(sel, lang());
    const QString tenant = selectedTenantName(sel, lang());
    if (arabic())
        return QStringLiteral("هذا الجهاز الآن مرتبط بـ ") + location + QStringLiteral(" تحت ") + tenant
               + QStringLiteral(". يمكنك البدء في تلقي الطلبات وتسجيل الحضور فورًا.");
    return QStringLiteral("This device is now bound to ") + location + QStringLiteral(" under ") + tenant
           + QStringLiteral(". You can start taking orders and recording attendance right away.");
}

void SetupPage::onBindSuccess(const BindStatus&)
{
    // A success reported again must not open a second sheet. The flag is set before the sheet is
    // scheduled and is not cleared again, so one page shows its success once.
    if (m_successShown)
        return;
    m_successShown = true;
    if (compact())
        runAfterFrame([this] { openSuccessSheet(); });
}

void SetupPage::openSuccessSheet()
{
    ++m_sheetsOpened;
    auto* content = new ui::AppSuccessSheet(ui::tx(this, "You're all set!", "اكتمل الإعداد!"), successMessage(),
                                            ui::tx(this, "Continue to dashboard", "المتابعة إلى لوحة التحكم"),
                                            [this] {
                                                // The sheet is popped before the page navigates, so
                                                // that it does not stay above the landing page.
                                                // Without a live sheet nothing is popped, as that
                                                // could close some other modal.
                                                if (auto* nav = ui::ModalNavigator::of(this); nav && m_sheet)
                                                    nav->pop();
                                                goLanding();
                                            });
    content->setObjectName(QStringLiteral("setupSuccessSheet"));
    content->setMark(new SetupSuccessMark(content));
    ui::SheetOptions o;
    // Dismissing and dragging are switched off, so the user goes on through the button, which is
    // what leads to the landing page.
    o.isDismissible = false;
    o.enableDrag = false;
    o.showDragHandle = false;
    m_sheet = ui::AppModal::sheet(this, content, o);
}

// The message is captured by copy, because the reference may no longer be valid when the deferred
// call runs.
void SetupPage::onBindFailure(const QString& message)
{
    // The wizard stays on the summary, so Submit can be pressed again.
    runAfterFrame([this, message] { ui::AppFlash::show(this, ui::AppFlashStatus::error, message); });
}

QWidget* SetupPage::successBody(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("setupSuccess"));
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 24, 0, 24);
    // This view is part of the page and not a modal, so its button has nothing to pop and goes
    // straight to the landing page.
    auto* sheet = new ui::AppSuccessSheet(ui::tx(this, "You're all set!", "اكتمل الإعداد!"), successMessage(),
                                          ui::tx(this, "Continue to dashboard", "المتابعة إلى لوحة التحكم"),
                                          [this] { goLanding(); }, std::nullopt, box);
    sheet->setMark(new SetupSuccessMark(sheet));
    sheet->setMaximumWidth(640);
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    // The large stretch gives the sheet nearly the whole row until it reaches its maximum, and the
    // side stretches share the rest to keep it centred. In a row 1000 wide the sheet takes 640 and
    // each side about 180.
    row->addWidget(sheet, 100);
    row->addStretch(1);
    l->addLayout(row);
    l->addStretch(1);
    return box;
}

void SetupPage::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Only a change of form rebuilds the page; resizing within one form leaves the widgets to
    // their layouts. relayout() refreshes `m_lastCompact`, so each crossing triggers one rebuild,
    // and `m_laidOut` holds this back until the first layout exists.
    if (m_laidOut && compact() != m_lastCompact)
        relayout();
}

void SetupPage::paintEvent(QPaintEvent*)
{
    // The gradient behind the compact layout and around the wide card.
    QPainter p(this);
    const bool dark = ui::themeOf(this).isDark();
    const QVector<QColor> stops = dark ? ui::StaticKAVTheme::gredScaffoldDark() : ui::StaticKAVTheme::gredLight();
    QLinearGradient g(0, 0, 0, height());
    // The colours are spread evenly from top to bottom: three of them would sit at 0, 0.5 and 1. A
    // single colour goes to 0, which also avoids dividing by zero.
    for (int i = 0; i < stops.size(); ++i)
        g.setColorAt(stops.size() > 1 ? double(i) / (stops.size() - 1) : 0.0, stops[i]);
    // Without any colours the page is filled with the plain page background.
    p.fillRect(rect(), stops.isEmpty() ? ui::pageBackgroundFor(dark) : QBrush(g));
}

void SetupPage::applySetupTheme()
{
    // The setup screens never take a tenant's colours, even after the session switched to the
    // chosen tenant: the built-in key colours in the current language and brightness.
    const bool dark = ui::kitEnv(this)->isDark();
    const bool ar = arabic();
    const QWidget* w = window();
    ui::ThemeInputs in;
    // The size class follows the whole window, not this page; 1280 is assumed while there is no
    // positive width.
    in.tier = ui::deviceClassForWidth(w && w->width() > 0 ? w->width() : 1280);
    in.fontFamily = ui::fontFamilyFor(ar);
    in.fallback = ui::fallbackFontsFor(ar);
    in.arabicScript = ar;
    const auto brightness = dark ? ui::Brightness::dark : ui::Brightness::light;
    in.colors = ui::keyColorsFor(brightness, std::nullopt, std::nullopt);
    ui::setThemeOverride(this, std::make_shared<const ui::Theme>(ui::buildTheme(brightness, in)));
}

void SetupPage::relayout()
{
    m_laidOut = true;
    m_lastCompact = compact();
    // Everything is built afresh; the text controllers keep what was typed.
    delete layout();
    // Only direct children are removed, since deeper ones go with their parents. Deletion is
    // deferred because a rebuild can start inside the click handler of one of these widgets, such
    // as the language switch; hiding them keeps the old view from showing until then.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        w->hide();
        w->deleteLater();
    }
    // The override is set before the new children are built, so it is already in place during
    // their construction.
    applySetupTheme();
    const bool isCompact = m_lastCompact;
    // This is true only in the wide form. The compact form keeps its steps and navigation bar
    // after a success, because the sheet covers them.
    const bool done = succeeded();
    setLayoutDirection(arabic() ? Qt::RightToLeft : Qt::LeftToRight);
    auto* root = new QVBoxLayout(this);
    root->setSpacing(0);
    if (isCompact) {
        root->setContentsMargins(16, 8, 16, 8);
        root->addWidget(setupMobileRail(m_step, this));
        root->addWidget(buildStepArea(this), 1);
        root->addSpacing(12);
        root->addWidget(buildNavBar(this));
        root->addWidget(new ui::AppPoweredByFooter(QMargins(0, 8, 0, 0), std::nullopt, this));
        return;
    }
    root->setContentsMargins(0, 0, 0, 0);
    ui::WideAppBar::Params bar;
    bar.showBack = false;
    bar.showSettings = false;
    bar.showSearch = false;
    bar.showModePill = false;
    bar.showNotifications = false;
    bar.showLanguage = true;
    bar.showDarkMode = true;
    bar.logoVariant = ui::WideAppBarLogoVariant::kav;
    bar.companyName = QStringLiteral("Tavrin");
    bar.locationName = ui::tx(this, "Device setup", "إعداد الجهاز");
    // The bar shows its language and theme switches only beside its search; here they stand alone.
    ui::KitEnvironment* env = ui::kitEnv(this);
    // Both switches show what a press leads to, not the current state: "EN" while the page is
    // Arabic, a sun while it is dark. Their texts and icons are fixed when built, so they rely on
    // the rebuild that `KitEnvironment::changed` triggers.
    const QString target = env->isAr() ? QStringLiteral("EN") : QStringLiteral("AR");
    auto* language = ui::WideAppBar::buildIconButton(
        ui::Glyph::translate, [env] { env->setLocale(env->isAr() ? "en" : "ar"); }, QStringLiteral("Switch to ") + target,
        false, false, env, this);
    language->setCaption(target);
    language->setObjectName(QStringLiteral("setupLanguage"));
    auto* theme = ui::WideAppBar::buildIconButton(
        env->isDark() ? ui::Glyph::sun : ui::Glyph::moon, [env] { env->switchTheme(); },
        env->isDark() ? QStringLiteral("Switch to light mode") : QStringLiteral("Switch to dark mode"), false, false, env, this);
    theme->setObjectName(QStringLiteral("setupTheme"));
    bar.wideTrailing = {language, theme};
    root->addWidget(new ui::WideAppBar(bar, this));
    auto* row = new QHBoxLayout();
    row->setContentsMargins(24, 24, 24, 12);
    row->setSpacing(24);
    // After a success there are no steps left to list, so the side panel is left out and the card
    // takes the whole row.
    if (!done) {
        auto* side = new QWidget(this);
        side->setObjectName(QStringLiteral("setupSidePanel"));
        side->setFixedWidth(300);
        auto* sl = new QVBoxLayout(side);
        sl->setContentsMargins(0, 8, 0, 0);
        sl->setSpacing(24);
        sl->addWidget(setupSidebarHeader(side));
        sl->addWidget(setupVerticalRail(m_step, side), 1);
        row->addWidget(side);
    }
    auto* inner = new QWidget(this);
    auto* il = new QVBoxLayout(inner);
    il->setContentsMargins(8, 8, 8, 8);
    il->setSpacing(16);
    il->addWidget(buildStepArea(inner), 1);
    // The previous navigation bar was handed to deleteLater() above, so when no new one is built
    // the base's pointer is cleared rather than left on a dying widget.
    if (!done)
        il->addWidget(buildNavBar(inner));
    else
        m_nav = nullptr;
    auto* card = new ui::AppSurfaceCard(inner, QMargins(24, 24, 24, 24), false, this);
    card->setObjectName(QStringLiteral("setupCard"));
    row->addWidget(card, 1);
    root->addLayout(row, 1);
    root->addWidget(new ui::AppPoweredByFooter(QMargins(24, 4, 24, 12), std::nullopt, this));
}

} // namespace tavrin::location
