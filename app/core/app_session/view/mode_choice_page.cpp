/*
 * Lets the user choose between personal use and tying the device to a location, then acts on the
 * choice. The session snapshot decides what is shown: a waiting view, or the two cards with a
 * continue button. The widgets are not updated in place; a change of selection, snapshot,
 * language, theme or width class goes through rebuild(), which replaces the whole tree. State that
 * must survive, such as the selected card, therefore lives in the page's own members. The first
 * build normally waits for the show event, when the scope above can be looked up.
 */
#include "core/app_session/view/mode_choice_page.h"

#include "core/app_session/domain/app_session_snapshot.h"
#include "core/app_session/view/app_session_scope.h"
#include "core/routing/navigator.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/responsive.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/cards/app_selectable_card.h"
#include "core/utils/widgets/cards/app_surface_card.h"
#include "core/utils/widgets/common/app_two_tone_heading.h"
#include "core/utils/widgets/common/tenant_logo_loader.h"
#include "core/utils/widgets/decorations/decorative_painters.h"
#include "core/utils/widgets/drawers/compact_sidebar_drawer.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "core/utils/widgets/kit_env/kit_theme.h"
#include "core/utils/widgets/navigation/app_bottom_bar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin::session {

namespace {

// Compared with the window's width, not the page's: 919 gives the compact form, 920 the wide one.
constexpr int kWideFrom = 920;
const QColor kAccent = QColor::fromRgba(0xFF2A82D5);

// The icon badge of a choice card.
class GlyphBadge : public QWidget {
public:
    GlyphBadge(ui::Glyph g, bool selected, QWidget* parent) : QWidget(parent), m_glyph(g), m_selected(selected)
    {
        setFixedSize(55, 55);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ui::Theme& t = ui::themeOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ui::withOpacity(kAccent, 0.12));
        p.drawEllipse(QRectF(rect()));
        const QColor c = m_selected ? kAccent : t.scheme.onSurfaceVariant;
        // The glyph takes 45% of the badge: 0.45 * 55 = 24.75, centred with 15.125 left on each
        // side.
        const double s = 0.45 * width();
        ui::paintGlyph(p, m_glyph, QRectF((width() - s) / 2, (height() - s) / 2, s, s), c, 1.8);
    }

private:
    ui::Glyph m_glyph;
    bool m_selected;
};

// Theme colours, fonts and the selected state are fixed into the labels here, so a change in any
// of them needs a new content widget.
QWidget* choiceContent(ui::Glyph glyph, const QString& title, const QString& description, bool selected, QWidget* parent)
{
    const ui::Theme& t = ui::themeOf(parent);
    auto* w = new QWidget(parent);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new GlyphBadge(glyph, selected, w), 0, Qt::AlignHCenter);
    col->addSpacing(12);
    auto* tl = new QLabel(title, w);
    tl->setTextFormat(Qt::PlainText);
    tl->setObjectName(QStringLiteral("choiceTitle"));
    tl->setAlignment(Qt::AlignCenter);
    tl->setFont(t.font(ui::TextRole::labelLarge));
    tl->setStyleSheet(QStringLiteral("color:%1").arg(ui::css(selected ? kAccent : t.scheme.onSurface)));
    col->addWidget(tl);
    col->addSpacing(12);
    auto* dl = new QLabel(description, w);
    dl->setTextFormat(Qt::PlainText);
    dl->setWordWrap(true);
    dl->setAlignment(Qt::AlignCenter);
    dl->setFont(t.font(ui::TextRole::bodySmall));
    dl->setStyleSheet(QStringLiteral("color:%1").arg(ui::css(t.scheme.onSurfaceVariant)));
    col->addWidget(dl);
    return w;
}

QWidget* brandHeader(QWidget* parent)
{
    const ui::Theme& t = ui::themeOf(parent);
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("brandHeader"));
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* logo = new QLabel(w);
    logo->setTextFormat(Qt::PlainText);
    const QImage img(QStringLiteral(":/assets/logo/kav_logo.png"));
    logo->setFixedSize(40, 40);
    // The label keeps its 40 by 40 size when the image does not load, so the header row does not
    // shift.
    if (!img.isNull())
        logo->setPixmap(QPixmap::fromImage(img.scaled(80, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation)).scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    row->addWidget(logo);
    auto* name = new QLabel(QStringLiteral("Tavrin"), w);
    name->setTextFormat(Qt::PlainText);
    QFont f = t.font(ui::TextRole::titleMedium);
    f.setBold(true);
    name->setFont(f);
    name->setStyleSheet(QStringLiteral("color:%1").arg(ui::css(t.scheme.onSurface)));
    row->addWidget(name);
    row->addStretch(1);
    ui::KitEnvironment* env = ui::kitEnv(parent);
    row->addWidget(ui::AppThemeToggle(env, true, w));
    row->addSpacing(8);
    row->addWidget(ui::AppLocaleToggle(env, true, w));
    return w;
}

// The page background of the wide form.
class PageBackground : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The colour is looked up on each paint rather than stored.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), ui::Ctx::pageBackground(this)); }
};

} // namespace

// Sets up only the empty layout and the connections. The layout has to exist before the first
// rebuild(), which adds the page's content to it.
ModeChoicePage::ModeChoicePage(std::shared_ptr<AppSessionBloc> session, QWidget* parent)
    : QWidget(parent), m_session(std::move(session))
{
    setObjectName(QStringLiteral("modeChoicePage"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // Without a scope every published state ends in a rebuild, even when the snapshot is the same.
    // Such a state can also build the page before it is first shown.
    connect(m_session.get(), &BlocBase::stateChanged, this, [this] {
        // The scope, when there is one, tells of snapshot changes itself.
        if (!m_scope)
            onDependencies();
    });
    connect(ui::kitEnv(parent ? parent : this), &ui::KitEnvironment::changed, this, [this] {
        // On the next turn, once the settings have handed the environment every part of the change.
        QTimer::singleShot(0, this, [this] {
            const ui::KitEnvironment* env = ui::kitEnv(this);
            // Compares with what the last build used, so several queued calls for one change cause
            // one rebuild, and changes of other settings cause none.
            if (m_built && (env->languageCode() != m_builtLanguage || env->isDark() != m_builtDark))
                rebuild();
        });
    });
}

// The scope's copy is preferred once found, so the page agrees with the other widgets that read
// the scope; until then the container is asked directly.
SnapshotPtr ModeChoicePage::snapshot() const { return m_scope ? m_scope->snapshot() : m_session->snapshot(); }

void ModeChoicePage::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The lookup repeats on each show until a scope is found, and then stops, so the signal is
    // connected once.
    if (!m_scope)
        if (auto* scope = ui::inhMaybeOf<AppSessionScope>(this)) {
            m_scope = scope;
            connect(scope, &AppSessionScope::snapshotChanged, this, &ModeChoicePage::onDependencies);
        }
    if (!m_built)
        onDependencies();
}

void ModeChoicePage::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Only crossing the width limit matters: 1000 to 950 keeps the widgets, 950 to 900 rebuilds
    // them. The waiting view is the same at both widths and is left alone.
    if (m_built && m_showsContent && (ui::windowWidth(this) < kWideFrom) != m_compact)
        rebuild();
}

// Runs on each change of the session data. Where the device location may not be changed there is
// nothing to choose, so the page picks personal use itself and shows the waiting view meanwhile.
void ModeChoicePage::onDependencies()
{
    const SnapshotPtr s = snapshot();
    if (!m_autoSwitched && s && !AppSessionSnapshotExt(*s).canChangeDeviceLocation()) {
        // Set before the call is queued, so further snapshots arriving in between do not queue a
        // second one.
        m_autoSwitched = true;
        // Deferred to the event loop, so the session gets its event after the current signal has
        // been handled; with the page as context, the call is dropped if the page is destroyed
        // first.
        QTimer::singleShot(0, this, [this] { choosePersonal(); });
    }
    rebuild();
}

void ModeChoicePage::select(Choice c)
{
    // Pressing the card already selected does no work; otherwise the whole content is rebuilt to
    // recolour both cards.
    if (c == m_selected)
        return;
    m_selected = c;
    rebuild();
}

void ModeChoicePage::choosePersonal()
{
    const SnapshotPtr s = snapshot();
    // The event needs a tenant, so without a session or an active tenant nothing is sent.
    if (!s || !s->activeTenant)
        return;
    m_session->add(AppSessionEvent::ChoosePersonalMode{*s->activeTenant, true});
}

// Personal use is settled here through a session event. A location still has to be picked, so that
// choice only moves on to the setup route and leaves the session as it is; without a navigator
// nothing happens.
void ModeChoicePage::continuePressed()
{
    if (m_selected == Choice::personal) {
        choosePersonal();
        return;
    }
    if (Navigator* nav = Navigator::of(this))
        nav->go(AppRoute::deviceSetup);
}

QWidget* ModeChoicePage::choiceCard(Choice c) const { return c == Choice::personal ? m_personalCard : m_locationCard; }

// Replaces the page's content from the current snapshot, selection and environment. The language,
// theme and width class stored first are what the change handlers compare against, so they must
// match what is built below.
void ModeChoicePage::rebuild()
{
    const ui::KitEnvironment* env = ui::kitEnv(this);
    m_built = true;
    m_builtLanguage = env->languageCode();
    m_builtDark = env->isDark();
    m_compact = ui::windowWidth(this) < kWideFrom;
    if (m_root) {
        m_root->hide();
        // Deletion has to wait for the event loop: a card's own press callback leads here through
        // select(), so the old tree may hold the widget whose handler is still running. Hiding it
        // first takes it out of view and out of the layout's space at once.
        m_root->deleteLater();
    }
    const SnapshotPtr s = snapshot();
    // Both a missing session and a device whose location may not be changed lead to the waiting
    // view.
    m_showsContent = s && AppSessionSnapshotExt(*s).canChangeDeviceLocation();
    if (!m_showsContent) {
        // Waiting for the session, or for the switch to personal use.
        auto* wait = new QWidget(this);
        wait->setObjectName(QStringLiteral("modeChoiceWaiting"));
        auto* wl = new QVBoxLayout(wait);
        auto* loader = new ui::TenantLogoLoader(std::nullopt, wait);
        loader->setFixedSize(64, 64);
        wl->addWidget(loader, 0, Qt::AlignCenter);
        m_root = wait;
        m_content = nullptr;
        layout()->addWidget(wait);
        return;
    }
    if (m_compact) {
        auto* bg = new ui::AppGradientBackground(this);
        auto* bl = new QVBoxLayout(bg);
        bl->setContentsMargins(0, 0, 0, 0);
        auto* scroll = new QScrollArea(bg);
        scroll->setFrameShape(QFrame::NoFrame);
        // The column is stretched to the viewport when its content is shorter, which lets the
        // stretch below push the footer to the bottom; longer content scrolls.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The scroll area, its viewport and the column must all be transparent, or they would
        // cover the gradient behind them.
        scroll->setStyleSheet(QStringLiteral("QScrollArea,QScrollArea>QWidget>QWidget{background:transparent;}"));
        scroll->viewport()->setAutoFillBackground(false);
        auto* column = new QWidget(scroll);
        column->setAutoFillBackground(false);
        auto* col = new QVBoxLayout(column);
        col->setContentsMargins(24, 24, 24, 24);
        col->setSpacing(0);
        col->addWidget(brandHeader(column));
        col->addSpacing(32);
        // Built with the column as parent, since theme and texts are looked up from the parent
        // passed in.
        m_content = buildContent(true, column);
        col->addWidget(m_content);
        col->addStretch(1);
        col->addSpacing(16);
        col->addWidget(new ui::AppPoweredByFooter({}, std::nullopt, column));
        scroll->setWidget(column);
        bl->addWidget(scroll);
        m_root = bg;
    } else {
        auto* page = new PageBackground(this);
        auto* col = new QVBoxLayout(page);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        ui::WideAppBar::Params bar;
        bar.showBack = false;
        bar.showSearch = false;
        bar.showSettings = false;
        bar.showNotifications = false;
        bar.showModePill = false;
        // The bar's own switches come with its search field only: these are the sign-in pages' ones.
        ui::KitEnvironment* env = ui::kitEnv(this);
        bar.wideTrailing = {ui::AppThemeToggle(env, false), ui::AppLocaleToggle(env, false)};
        bar.logoVariant = ui::WideAppBarLogoVariant::kav;
        bar.companyName = QStringLiteral("Tavrin");
        bar.locationName = ui::tx(this, "Device setup", "إعداد الجهاز");
        col->addWidget(new ui::WideAppBar(bar, page));
        auto* scroll = new QScrollArea(page);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setStyleSheet(QStringLiteral("QScrollArea,QScrollArea>QWidget>QWidget{background:transparent;}"));
        scroll->viewport()->setAutoFillBackground(false);
        auto* area = new QWidget(scroll);
        area->setAutoFillBackground(false);
        auto* al = new QVBoxLayout(area);
        al->setContentsMargins(32, 32, 32, 24);
        al->setSpacing(0);
        auto* inner = new QWidget(area);
        auto* il = new QVBoxLayout(inner);
        il->setContentsMargins(0, 0, 0, 0);
        m_content = buildContent(false, inner);
        il->addWidget(m_content);
        auto* card = new ui::AppSurfaceCard(inner, QMargins(32, 32, 32, 32), false, area);
        card->setObjectName(QStringLiteral("modeChoiceCard"));
        // Keeps the card at 860 at most on wide windows. The grid's height sum in buildContent()
        // uses the same 860, less the card's padding of 32 on both sides, so these numbers must
        // change together.
        auto* limit = new ui::ConstrainedWidth(card, 860.0, area);
        al->addWidget(limit);
        al->addStretch(1);
        al->addSpacing(16);
        al->addWidget(new ui::AppPoweredByFooter({}, std::nullopt, area));
        scroll->setWidget(area);
        // The scroll area takes all the height the bar leaves.
        col->addWidget(scroll, 1);
        m_root = page;
    }
    layout()->addWidget(m_root);
}

// Creates the part both forms share and stores the new cards and button in the members, replacing
// the pointers from the build before. Only the placing of the cards and the button depends on the
// compact flag.
QWidget* ModeChoicePage::buildContent(bool compact, QWidget* parent)
{
    const ui::Theme& t = ui::themeOf(parent);
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("modeChoiceContent"));
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new ui::AppTwoToneHeading(ui::tx(parent, "Set up this device", "إعداد هذا الجهاز"), std::nullopt, w));
    col->addSpacing(8);
    auto* text = new QLabel(ui::tx(parent, "Choose how this device will be used. You can change this later in Admin settings.",
                               "اختر كيفية استخدام هذا الجهاز. يمكنك تغيير ذلك لاحقاً من إعدادات المسؤول."),
                            w);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setFont(t.font(ui::TextRole::bodyMedium));
    text->setStyleSheet(QStringLiteral("color:%1").arg(ui::css(t.scheme.onSurfaceVariant)));
    col->addWidget(text);
    col->addSpacing(24);

    auto card = [&](Choice c, ui::Glyph g, const char* en, const char* ar, const char* den, const char* dar) {
        const bool selected = m_selected == c;
        auto* content = choiceContent(g, ui::tx(parent, en, ar), ui::tx(parent, den, dar), selected, w);
        // The callback outlives this lambda, so the choice is captured by value; a reference would
        // dangle by the time the card is pressed.
        auto* card = new ui::AppSelectableCard(content, selected, [this, c] { select(c); }, QMarginsF(16, 16, 16, 16), 12, kAccent, w);
        card->setObjectName(c == Choice::personal ? QStringLiteral("personalChoice") : QStringLiteral("locationChoice"));
        return card;
    };
    m_personalCard = card(Choice::personal, ui::Glyph::person, "Personal use", "استخدام شخصي",
                          "For your own account only — sign in and work on this device.",
                          "لحسابك أنت فقط. سجّل الدخول واعمل على هذا الجهاز.");
    m_locationCard = card(Choice::location, ui::Glyph::pin, "Set up a location", "إعداد موقع",
                          "Tie this device to a branch so the staff there can share it.",
                          "اربط هذا الجهاز بفرع ليتمكن الموظفون هناك من مشاركته.");
    if (compact) {
        col->addWidget(m_personalCard);
        col->addSpacing(16);
        col->addWidget(m_locationCard);
    } else {
        // Two columns of at most 700, each card 1.6 times as wide as it is high.
        auto* grid = new QWidget(w);
        auto* gl = new QGridLayout(grid);
        gl->setContentsMargins(0, 0, 0, 0);
        gl->setHorizontalSpacing(16);
        gl->addWidget(m_personalCard, 0, 0);
        gl->addWidget(m_locationCard, 0, 1);
        grid->setMaximumWidth(700);
        grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // The width is worked out from the limits, as nothing is laid out yet: min(700, 860 - 64 =
        // 796) is 700, less the gap of 16 and halved is 342. The height is then 342 / 1.6 =
        // 213.75, rounded to 214.
        const int cardW = (std::min(700, 860 - 64) - 16) / 2;
        // A minimum, not a fixed height, so a longer description can still make the card taller.
        m_personalCard->setMinimumHeight(qRound(cardW / 1.6));
        m_locationCard->setMinimumHeight(qRound(cardW / 1.6));
        auto* gridRow = new QHBoxLayout;
        gridRow->setContentsMargins(0, 0, 0, 0);
        gridRow->addWidget(grid, 1);
        gridRow->addStretch(0);
        col->addLayout(gridRow);
    }
    col->addSpacing(24);
    auto* button = new ui::AppActionButton(ui::tx(parent, "Continue", "المتابعة"), w);
    button->setObjectName(QStringLiteral("continueButton"));
    // White on the accent in both themes, as on the sign-in pages.
    button->setButtonStyle(ui::AppButtonStyles::primary(kAccent, QColor(Qt::white)));
    button->setMinimumHeight(48);
    // Reads the selection when pressed, not when built.
    button->setOnPressed([this] { continuePressed(); });
    m_continue = button;
    // The compact button fills the column's width; the wide one is at least 180 and pushed to the
    // end of its row by the stretch before it.
    if (compact) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        col->addWidget(button);
    } else {
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        button->setMinimumWidth(180);
        row->addWidget(button);
        col->addLayout(row);
    }
    return w;
}

} // namespace tavrin::session
