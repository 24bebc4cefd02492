/*
 * Builds the wide and compact app bars with their bell, unread badge and pulsing status dot.
 * Theme, language, session and unread count come from the KitEnvironment, which each bar attaches
 * to itself before using it. WideAppBar discards and recreates its row when the environment
 * changes or its window crosses the compact width, while a new unread count replaces only the
 * bell. CompactAppBar is built once and then swaps its normal row with a search row.
 * AdaptiveAppBar picks one of the two from the window width.
 */
#include "core/utils/widgets/app_bar/app_bars.h"

#include "core/utils/widgets/drawers/compact_sidebar_drawer.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/common/app_small_display.h"
#include "core/utils/widgets/kit_env/kit_controls.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/search/app_search_bar.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace tavrin::kit {

// The tenant logo's address, none when there is no logo (the product logo shows).
static std::optional<QString> logoAddress(const QString& path)
{
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

// ------------------------------------------------------------------ shared button look

static KitIconButton::Look barButtonLook(const KitTheme& t, bool glassy, bool compact)
{
    KitIconButton::Look l;
    // NotificationTab::paintEvent compares this size with 38 to choose the badge font, so the full
    // size must not fall below 38 without changing that test.
    l.size = compact ? 34 : 38;
    l.radius = compact ? 8 : 10;
    l.iconSize = compact ? 15 : 17;
    l.borderWidth = 1.5;
    // Glassy buttons layer translucent white over whatever lies behind the bar; the others use
    // theme colours and turn to the primary colour on hover.
    if (glassy) {
        l.fill = withOpacity(Qt::white, 0.15);
        l.hoverFill = withOpacity(Qt::white, 0.25);
        l.border = withOpacity(Qt::white, 0.25);
        l.hoverBorder = withOpacity(Qt::white, 0.45);
        l.icon = Qt::white;
        l.hoverIcon = Qt::white;
    } else {
        l.fill = t.surface;
        l.hoverFill = withOpacity(t.primary, 0.08);
        l.border = t.outlineVariant;
        l.hoverBorder = t.primary;
        l.icon = t.onSurfaceVariant;
        l.hoverIcon = t.primary;
    }
    return l;
}

// Fades a widget in (and, for rows, slides it up from 12 % of its height) over `ms`.
static void fadeIn(QWidget* w, int ms, bool slide)
{
    // A duration of 0 means no animation: the widget stays fully visible and gets no effect.
    if (ms <= 0)
        return;
    auto* effect = new QGraphicsOpacityEffect(w);
    w->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", w);
    fade->setDuration(ms);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    // Clearing the effect deletes it, so the widget is painted directly again instead of through
    // an opacity layer.
    QObject::connect(fade, &QPropertyAnimation::finished, w, [w] { w->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    if (slide) {
        auto* move = new QPropertyAnimation(w, "pos", w);
        move->setDuration(ms);
        // The current position is the end point, so the widget has to be in place before the call.
        // For a row 65 high the offset is int(7.8), so it rises 7 pixels.
        move->setStartValue(w->pos() + QPoint(0, int(w->height() * 0.12)));
        move->setEndValue(w->pos());
        move->setEasingCurve(QEasingCurve::OutCubic);
        move->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

// ------------------------------------------------------------------ notification tab

NotificationTab::NotificationTab(QString countText, bool hasUnread, bool glassy, bool compact, QWidget* parent)
    : QWidget(parent), m_count(std::move(countText)), m_hasUnread(hasUnread)
{
    KitEnvironment* env = kitEnv(parent);
    // Stored on the tab itself because paintEvent and the click handler look the environment up
    // from this widget.
    setKitEnv(this, env);
    m_button = new KitIconButton(Glyph::bell, this);
    KitIconButton::Look l = barButtonLook(env->theme(), glassy, compact);
    l.icon = glassy ? QColor(Qt::white) : env->theme().outline;
    m_button->setLook(l);
    // The tab is larger than its button so that the badge can stick out: a button of 38 gives a
    // tab of 46 by 44, with the button 6 pixels down. WideAppBar sizes the bell's host from this.
    setFixedSize(l.size + 8, l.size + 6);
    m_button->move(0, 6);
    connect(m_button, &QAbstractButton::clicked, this, [this, env] {
        // Opens the list first and then asks for the inbox, so the list does not wait for the
        // request to be made.
        NotificationListModalShow(this);
        env->requestInbox();
    });
}

int NotificationTab::badgePadding(const QString& countText)
{
    bool ok = false;
    const int n = countText.toInt(&ok);
    // Numbers above 90 get the narrower padding: "91" uses 2, "90" uses 4. Text that is not a
    // plain number, such as "99+", fails the conversion and uses 4.
    return ok && n > 90 ? 2 : 4;
}

void NotificationTab::paintEvent(QPaintEvent*)
{
    // The flag alone decides whether a badge appears; the count text is not examined.
    if (!m_hasUnread)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const KitTheme& t = kitEnv(this)->theme();
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(m_button->look().size < 38 ? 8 : 9);
    p.setFont(f);
    const int pad = badgePadding(m_count);
    // The minimum of 14 equals the badge height, so with a corner radius of 7 a short count is
    // drawn as a circle. Text 5 pixels wide plus 8 of padding would be 13 and is raised to 14;
    // longer text stretches the badge into a pill.
    const int w = std::max(QFontMetrics(f).horizontalAdvance(m_count) + 2 * pad, 14);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF badge(rtl ? 0 : width() - w, 0, w, 14);
    p.setPen(QPen(t.surface, 0.5));
    p.setBrush(t.error);
    p.drawRoundedRect(badge, 7, 7);
    p.setPen(t.onError);
    p.drawText(badge, Qt::AlignCenter, m_count);
}

void NotificationListModalShow(QWidget* from) { kitEnv(from)->openNotificationList(from); }

// ------------------------------------------------------------------ live dot

LiveStatusDot::LiveStatusDot(QWidget* parent) : QWidget(parent)
{
    setFixedSize(14, 14);
    m_pulse = new QVariantAnimation(this);
    // One loop runs 0 to 1 and back to 0. The duration is doubled so that each direction takes the
    // full 1600 ms before motion() adjusts it, and equal ends make the endless loop continue
    // without a jump.
    m_pulse->setStartValue(0.0);
    m_pulse->setKeyValueAt(0.5, 1.0);
    m_pulse->setEndValue(0.0);
    m_pulse->setDuration(kitEnv(parent)->motion(1600) * 2);
    m_pulse->setLoopCount(-1);
    connect(m_pulse, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // When motion() returns 0 the animation is never started, and isPulsing() reports false.
    if (m_pulse->duration() > 0)
        m_pulse->start();
}

LiveStatusDot::Halo LiveStatusDot::halo(double t)
{
    // The halo grows as it fades: t = 0 gives diameter 8 and opacity 0.18, t = 0.5 gives 10 and
    // 0.09, t = 1 gives 12 and 0.
    const double e = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(t);
    return {8 + 4 * e, (1 - e) * 0.18};
}

bool LiveStatusDot::isPulsing() const { return m_pulse->state() == QAbstractAnimation::Running; }

void LiveStatusDot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor green(0xFF22C55E);
    const Halo h = halo(m_pulse->currentValue().toDouble());
    const QPointF c(7, 7);
    p.setPen(Qt::NoPen);
    // The added 0.1 keeps a faint ring visible even when the halo's own opacity reaches 0. The
    // halo is drawn first so that the solid dot and its surface-coloured rim lie on top.
    p.setBrush(withOpacity(green, std::max(h.opacity, 0.0) + 0.1));
    p.drawEllipse(c, h.diameter / 2 + 1.5, h.diameter / 2 + 1.5);
    p.setPen(QPen(kitEnv(this)->theme().surface, 1.5));
    p.setBrush(green);
    p.drawEllipse(c, 4.5, 4.5);
}

// ------------------------------------------------------------------ wide app bar

WideAppBar::WideAppBar(Params params, QWidget* parent) : QWidget(parent), m_p(std::move(params))
{
    // Must come first: the connections below and rebuild() all find the environment through this
    // widget.
    setKitEnv(this, kitEnv(parent));
    setFixedHeight(preferredHeight());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Any general change rebuilds the whole row, but a new unread count only replaces the bell,
    // leaving the search field and the other buttons untouched.
    connect(kitEnv(this), &KitEnvironment::changed, this, [this] { rebuild(); });
    connect(kitEnv(this), &KitEnvironment::unreadCountChanged, this, [this] { rebuildBell(); });
    // The bar follows its window across the 920 split.
    m_watchedWindow = window();
    // The window found here may not be the final one, as the bar can be moved to another window
    // before it is shown; showEvent moves the filter along.
    m_watchedWindow->installEventFilter(this);
    rebuild();
}

QSize WideAppBar::sizeHint() const { return {1200, preferredHeight()}; }

// Measures the window, not the bar, so a bar in a narrow pane of a wide window still uses the wide
// form.
bool WideAppBar::isCompact() const { return isCompactWidth(windowWidth(this)); }

KitIconButton* WideAppBar::buildIconButton(Glyph icon, std::function<void()> onTap, const QString& tooltip, bool glassy,
                                           bool isCompact, KitEnvironment* env, QWidget* parent)
{
    auto* b = new KitIconButton(icon, parent);
    b->setLook(barButtonLook(env->theme(), glassy, isCompact));
    b->setToolTip(tooltip);
    b->setAccessibleName(tooltip);
    // Without a callback the button is still shown but does nothing. The button is also the
    // connection's context, so the callback is disconnected when the button goes.
    if (onTap)
        QObject::connect(b, &QAbstractButton::clicked, b, onTap);
    return b;
}

CompactSidebarDrawer* WideAppBar::buildAppCompactSettingsDrawer(QWidget* context,
                                                                std::optional<SettingProfileConfig> settingsProfile,
                                                                std::optional<QList<SettingOptionConfig>> settingsOptions,
                                                                std::optional<QList<SettingOptionConfig>> drawerOnlyOptions)
{
    // In a wide window there is no drawer and the caller gets null. runSettingsAction then opens
    // the settings modal instead.
    if (!isCompactWidth(windowWidth(context)))
        return nullptr;
    return AppCompactSettingsDrawer::build(kitEnv(context), std::move(settingsProfile), std::move(settingsOptions),
                                           std::move(drawerOnlyOptions));
}

QString WideAppBar::titleLine() const
{
    KitEnvironment* env = kitEnv(this);
    // The first non-empty source wins: the caller's company name, then the session's header title,
    // then a translated placeholder. An empty name counts as missing.
    if (m_p.companyName && !m_p.companyName->isEmpty())
        return *m_p.companyName;
    if (env->session()) {
        const QString t = env->session()->headerIdentity(env->isEnglish()).title;
        if (!t.isEmpty())
            return t;
    }
    return env->tr2(QStringLiteral("Not Defined"), QStringLiteral("غير معرف"));
}

QString WideAppBar::subtitleLine() const
{
    KitEnvironment* env = kitEnv(this);
    // Same order as titleLine, but decided separately, so the title may come from the caller while
    // the subtitle comes from the session.
    if (m_p.locationName && !m_p.locationName->isEmpty())
        return *m_p.locationName;
    if (env->session()) {
        const QString s = env->session()->headerIdentity(env->isEnglish()).subtitle;
        if (!s.isEmpty())
            return s;
    }
    return env->tr2(QStringLiteral("Not Defined"), QStringLiteral("غير معرف"));
}

std::optional<QString> WideAppBar::modePillLabel() const
{
    KitEnvironment* env = kitEnv(this);
    // No session, like an unclaimed device below, means no pill at all. identityBlock relies on
    // this: when it gets a label, it reads the session without checking again.
    if (!env->session())
        return std::nullopt;
    switch (env->session()->deviceMode) {
    case DeviceMode::personal:
        // toUpper affects the English label; Arabic letters have no case and stay as they are.
        return env->tr2(QStringLiteral("Personal"), QStringLiteral("شخصي")).toUpper();
    case DeviceMode::locationPersonal:
        return env->tr2(QStringLiteral("Location"), QStringLiteral("الموقع")).toUpper();
    case DeviceMode::store:
        return env->tr2(QStringLiteral("Store"), QStringLiteral("المتجر")).toUpper();
    case DeviceMode::unClaimed:
        return std::nullopt;
    }
    return std::nullopt;
}

// Gives null for a name that the current options did not create. The pointers are good only until
// the next rebuild, which clears the map and deletes the widgets, so look them up again instead of
// storing them.
QWidget* WideAppBar::control(const QString& name) const { return m_controls.value(name); }

// Searches the host's children, which is why rebuildBell detaches the old tab before adding a new
// one.
NotificationTab* WideAppBar::bell() const { return m_bellHost ? m_bellHost->findChild<NotificationTab*>() : nullptr; }

void WideAppBar::runSettingsAction()
{
    // The drawer is used only when the bar is compact and its host really has an end drawer; all
    // other cases fall through to the modal.
    if (isCompact())
        if (EndDrawerHost* host = EndDrawerHost::of(this); host && host->hasEndDrawer()) {
            host->openEndDrawer();
            return;
        }
    SettingModal(this, std::nullopt, m_p.settingsOptions, m_p.settingsProfile);
}

void WideAppBar::rebuildBell()
{
    // There is no host when notifications are turned off, yet count changes still arrive here.
    if (!m_bellHost)
        return;
    KitEnvironment* env = kitEnv(this);
    if (auto* old = bell()) {
        // deleteLater leaves the old tab alive until control returns to the event loop. Hiding and
        // detaching it now keeps it from showing beside the new one and from being found by
        // bell(). The delay also lets a click handler of the old tab finish if it led here.
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    const int count = env->unreadCount();
    auto* tab = new NotificationTab(QString::number(count), count != 0, !m_p.opaqueBackground, isCompact(), m_bellHost);
    // The count is part of the name, so 3 unread messages give "notification-3".
    tab->setObjectName(QStringLiteral("notification-%1").arg(count));
    m_bellHost->layout()->addWidget(tab);
    // The host takes the tab's exact size, so the row reserves room for the badge as well as the
    // button.
    m_bellHost->setFixedSize(tab->size());
    // Each count is a new tab that fades in over the old one.
    if (m_bellBuilds > 0)
        fadeIn(tab, env->motion(200), false);
    // The counter runs for the life of the bar and is not reset by rebuild(). Only the very first
    // bell appears without a fade; one made by a later full rebuild fades in too.
    ++m_bellBuilds;
}

QWidget* WideAppBar::identityBlock(bool compact)
{
    KitEnvironment* env = kitEnv(this);
    const KitTheme& t = env->theme();
    auto* block = new QWidget(this);
    block->setObjectName(QStringLiteral("identity"));
    auto* row = new QHBoxLayout(block);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* tileHost = new QWidget(block);
    const int tile = compact ? 30 : 34;
    // The host is 2 pixels larger than the tile so that the status dot can extend past the tile's
    // corner.
    tileHost->setFixedSize(tile + 2, tile + 2);
    auto* logoTile = new QLabel(tileHost);
    logoTile->setGeometry(0, 0, tile, tile);
    logoTile->setStyleSheet(QStringLiteral("background:%1;border-radius:8px;").arg(css(t.onPrimary)));
    // The tenant's logo needs three things: the tenant variant, a session and an active tenant.
    // Otherwise the path stays empty, which logoAddress turns into no address.
    const QString path = (m_p.logoVariant == WideAppBarLogoVariant::tenant && env->session() && env->session()->hasActiveTenant())
                             ? env->session()->logoSquarePath
                             : QString();
    // The logo is 6 smaller than the tile and moved in by 3, leaving an even margin: a tile of 34
    // holds a logo of 28.
    auto* logo = new ui::TenantLogo(logoAddress(path), tile - 6, 6, nullptr, logoTile);
    logo->move(3, 3);
    // The dot appears only for a device that is bound, so its presence depends on the session and
    // not on the options.
    if (env->session() && env->session()->isDeviceBound()) {
        auto* dot = new LiveStatusDot(tileHost);
        const bool rtl = env->isAr();
        // Left to right with a tile of 34, both coordinates come to 22; the dot is 14 wide and
        // ends at 36, the lower right corner of the host. Right to left it sits at the lower left.
        dot->move(rtl ? 0 - 1 + 0 : tile + 2 - 14 + 1 - 1, tile + 2 - 14 + 1 - 1);
        m_controls.insert(QStringLiteral("liveDot"), dot);
    }
    row->addWidget(tileHost);
    // The compact form shows just the logo tile; the titles and the mode pill need the wide bar.
    if (!compact) {
        row->addSpacing(10);
        auto* title = new QLabel(titleLine(), block);
        QFont tf = textFont(TextRole::titleSmall, env->isAr());
        tf.setBold(true);
        title->setFont(tf);
        const QColor fg = m_p.opaqueBackground ? t.onSurface : QColor(Qt::white);
        title->setStyleSheet(QStringLiteral("color:%1").arg(css(fg)));
        title->setObjectName(QStringLiteral("titleLine"));
        row->addWidget(title);
        auto* dot = new QLabel(block);
        // The style sheet takes 8 pixels of margin on each side, so of the 19 pixels only a 3 by 3
        // dot is painted.
        dot->setFixedSize(3 + 16, 3);
        dot->setStyleSheet(QStringLiteral("margin:0 8px;background:%1;border-radius:1px;").arg(css(t.outlineVariant)));
        row->addWidget(dot);
        auto* sub = new QLabel(subtitleLine(), block);
        sub->setFont(textFont(TextRole::labelMedium, env->isAr()));
        sub->setStyleSheet(QStringLiteral("color:%1").arg(css(m_p.opaqueBackground ? t.outline : withOpacity(Qt::white, 0.8))));
        sub->setObjectName(QStringLiteral("subtitleLine"));
        row->addWidget(sub);
        if (m_p.showModePill)
            if (auto label = modePillLabel()) {
                QColor tone = t.primary;
                const DeviceMode m = env->session()->deviceMode;
                // Each device mode gets its own tone: personal uses primary, location uses
                // tertiary or, if the theme has no valid one, secondary, and store uses secondary.
                if (m == DeviceMode::locationPersonal)
                    tone = t.tertiary.isValid() ? t.tertiary : t.secondary;
                else if (m == DeviceMode::store)
                    tone = t.secondary;
                row->addSpacing(8);
                auto* pill = new QLabel(*label, block);
                pill->setObjectName(QStringLiteral("modePill"));
                QFont pf = textFont(TextRole::labelSmall, env->isAr());
                pf.setPixelSize(9);
                pf.setBold(true);
                pf.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
                pill->setFont(pf);
                // Text, fill and border all derive from the one tone, at full strength, 12 % and
                // 35 %, so a new mode only needs a tone.
                pill->setStyleSheet(QStringLiteral("color:%1;background:%2;border:1px solid %3;border-radius:9px;padding:2px 8px;")
                                        .arg(css(tone), css(withOpacity(tone, 0.12)), css(withOpacity(tone, 0.35))));
                row->addWidget(pill);
            }
        // Keeps the texts together at the start and lets the free width collect after them.
        row->addStretch(1);
    }
    return block;
}

// The identity used next to the search field: a larger tile, title above subtitle, and neither
// status dot nor mode pill. It registers nothing in m_controls itself; rebuild() does that.
QWidget* WideAppBar::identityCard()
{
    KitEnvironment* env = kitEnv(this);
    const KitTheme& t = env->theme();
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("identity"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* tile = new QLabel(card);
    tile->setFixedSize(42, 42);
    tile->setStyleSheet(QStringLiteral("background:%1;border-radius:8px;").arg(css(t.surfaceContainerLow)));
    const QString path = (m_p.logoVariant == WideAppBarLogoVariant::tenant && env->session() && env->session()->hasActiveTenant())
                             ? env->session()->logoSquarePath
                             : QString();
    auto* logo = new ui::TenantLogo(logoAddress(path), 26, 4, nullptr, tile);
    // A tile of 42 with a logo of 26 leaves 8 on each side.
    logo->move(8, 8);
    row->addWidget(tile);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    const QColor fg = m_p.opaqueBackground ? t.onSurface : QColor(Qt::white);
    auto* title = new QLabel(titleLine(), card);
    title->setObjectName(QStringLiteral("titleLine"));
    title->setFont(textFont(TextRole::titleMedium, env->isAr()));
    title->setStyleSheet(QStringLiteral("color:%1").arg(css(fg)));
    auto* subRow = new QHBoxLayout;
    auto* sub = new QLabel(subtitleLine(), card);
    sub->setObjectName(QStringLiteral("subtitleLine"));
    sub->setFont(textFont(TextRole::labelMedium, env->isAr()));
    sub->setStyleSheet(QStringLiteral("color:%1").arg(css(m_p.opaqueBackground ? t.outline : withOpacity(Qt::white, 0.8))));
    auto* chevron = new QLabel(card);
    chevron->setPixmap(glyphPixmap(Glyph::chevronDown, 12, m_p.opaqueBackground ? t.outline : QColor(Qt::white)));
    subRow->addWidget(sub);
    subRow->addWidget(chevron);
    subRow->addStretch(1);
    texts->addWidget(title);
    texts->addLayout(subRow);
    row->addLayout(texts, 1);
    return card;
}

void WideAppBar::rebuild()
{
    KitEnvironment* env = kitEnv(this);
    const KitTheme& t = env->theme();
    const bool compact = isCompact();
    // Remembers which form is being built. showEvent and eventFilter compare against it and
    // rebuild only when the form has to change.
    m_lastCompact = compact;
    const bool glassy = !m_p.opaqueBackground;
    const bool rtl = env->isAr();
    setLayoutDirection(env->direction());
    // The caller's views survive a rebuild: take them out before the old row goes.
    QList<QWidget*> keep = m_p.wideLeading + m_p.wideTrailing;
    if (m_p.wideCenter)
        keep << m_p.wideCenter;
    // The loop below deletes every child widget, so the caller's views are detached first; they
    // are given a parent again when they are placed in the new row.
    for (QWidget* w : keep)
        w->setParent(nullptr);
    // Deferred deletion leaves the child list unchanged while it is being walked. It also matters
    // for buttons such as the theme switch, whose click can lead to this rebuild while its handler
    // is still running.
    for (QObject* c : children())
        if (auto* w = qobject_cast<QWidget*>(c))
            w->deleteLater();
    // A widget can have only one layout, so the old one must be gone before the new row is
    // installed on the bar. Deleting a layout does not delete the widgets in it.
    delete layout();
    // Both the map and the bell host point to widgets that are about to be deleted and must be
    // cleared before anything is looked up again.
    m_controls.clear();
    m_bellHost = nullptr;

    auto* row = new QHBoxLayout(this);
    if (m_p.showSearch)
        row->setContentsMargins(20, 10, 20, 10);
    else if (compact)
        row->setContentsMargins(16, 10, 16, 10);
    else
        row->setContentsMargins(24, 12, 24, 12);
    row->setSpacing(0);

    // Places a control at the end of the row and makes it available through control().
    auto add = [&](const QString& name, QWidget* w) {
        m_controls.insert(name, w);
        row->addWidget(w);
    };
    if (m_p.showBack) {
        // A custom glyph counts only together with a custom action. Otherwise the arrow follows
        // the reading direction.
        const Glyph backGlyph = m_p.onBack && m_p.backBtn ? *m_p.backBtn : (rtl ? Glyph::arrowForward : Glyph::back);
        // The default action returns to the landing page, but does nothing without a session or on
        // an unclaimed device.
        std::function<void()> tap = m_p.onBack ? m_p.onBack : std::function<void()>([env] {
            if (env->session() && env->session()->deviceMode != DeviceMode::unClaimed)
                env->goLanding();
        });
        add(QStringLiteral("back"), buildIconButton(backGlyph, tap, env->tr2("Back", "العودة"), glassy, compact, env, this));
        if (m_p.showSearch)
            row->addSpacing(12);
    }
    auto settingsButton = [&]() -> QWidget* {
        std::function<void()> tap = [this] { runSettingsAction(); };
        // A caller's builder replaces the button completely but receives the same action, so its
        // button can open the drawer or the modal just like the default one.
        if (m_p.settingsButtonBuilder)
            return m_p.settingsButtonBuilder(tap, compact);
        // The menu icon replaces the gear only when the option is set and the bar is compact; the
        // action behind it is the same.
        const bool menu = m_p.menuWhenCompact && compact;
        return buildIconButton(menu ? Glyph::menu : Glyph::gear, tap, menu ? env->tr2("Menu", "القائمة") : env->tr2("Settings", "الإعدادات"),
                               glassy, compact, env, this);
    };
    auto bellHost = [&]() {
        auto* host = new QWidget(this);
        auto* l = new QHBoxLayout(host);
        l->setContentsMargins(0, 0, 0, 0);
        // Must be set before rebuildBell(), which returns at once when there is no host.
        m_bellHost = host;
        rebuildBell();
        return host;
    };

    if (!m_p.showSearch) {
        for (QWidget* w : m_p.wideLeading) {
            w->setParent(this);
            row->addWidget(w);
        }
        // A centre widget takes the place of the identity and all free width. Without one, the
        // identity or an empty stretch fills the space between the leading and trailing widgets.
        if (!m_p.wideCenter) {
            row->addSpacing(compact ? 8 : 12);
            if (m_p.showLogo)
                add(QStringLiteral("identity"), identityBlock(compact));
            else
                row->addStretch(1);
            // In compact form identityBlock has no stretch of its own, so this one pushes the
            // remaining controls to the far end.
            if (compact)
                row->addStretch(1);
        } else {
            m_p.wideCenter->setParent(this);
            row->addWidget(m_p.wideCenter, 1);
        }
        for (QWidget* w : m_p.wideTrailing) {
            w->setParent(this);
            row->addWidget(w);
            row->addSpacing(8);
        }
        if (m_p.showNotifications) {
            add(QStringLiteral("bell"), bellHost());
            if (m_p.showSettings)
                row->addSpacing(compact ? 6 : 8);
        }
        if (m_p.showSettings)
            add(QStringLiteral("settings"), settingsButton());
    } else {
        auto* identity = identityCard();
        m_controls.insert(QStringLiteral("identity"), identity);
        // Identity, search and button group share the width 2 : 3 : 2. The equal outer parts keep
        // the search field near the middle, as far as their minimum sizes allow.
        row->addWidget(identity, 2);
        row->addSpacing(20);
        AppSearchBar::Options so;
        so.semanticLabel = env->tr2("search", "بحث");
        so.hintText = env->tr2("Search…", "بحث…");
        so.height = 40;
        so.showClearButton = false;
        so.shortcutHint = env->isMacPlatform() ? QStringLiteral("⌘K") : QStringLiteral("Ctrl K");
        // The field acts as an entry to the command palette: a tap opens the palette, and no
        // handler for typed text is set here.
        so.onTap = [this, env] { env->openCommandPalette(this); };
        // Only a glassy bar overrides the field's colours; on an opaque bar the options keep their
        // defaults.
        if (glassy) {
            so.fillColor = withOpacity(Qt::white, 0.15);
            so.textColor = Qt::white;
            so.iconColor = Qt::white;
            so.hintColor = withOpacity(Qt::white, 0.7);
            so.borderColor = withOpacity(Qt::white, 0.25);
            so.focusedBorderColor = withOpacity(Qt::white, 0.6);
        }
        auto* search = new AppSearchBar(so, nullptr, this);
        m_controls.insert(QStringLiteral("search"), search);
        row->addWidget(search, 3);
        row->addSpacing(20);
        auto* group = new QWidget(this);
        auto* g = new QHBoxLayout(group);
        g->setContentsMargins(0, 0, 0, 0);
        g->setSpacing(0);
        // The stretch comes first, so the buttons gather at the end of the group.
        g->addStretch(1);
        for (QWidget* w : m_p.wideTrailing) {
            w->setParent(group);
            g->addWidget(w);
        }
        if (!m_p.wideTrailing.isEmpty())
            g->addSpacing(10);
        if (m_p.showLanguage) {
            // Shows the language a tap leads to, not the current one: "EN" while Arabic is active.
            // The tap itself asks again for the current language when it happens.
            const QString target = env->isAr() ? QStringLiteral("EN") : QStringLiteral("AR");
            auto* lang = buildIconButton(Glyph::translate, [env] { env->setLocale(env->isAr() ? "en" : "ar"); },
                                         QStringLiteral("Switch to ") + target, glassy, compact, env, group);
            lang->setCaption(target);
            lang->setAccessibleName(QStringLiteral("Switch language to ") + target);
            m_controls.insert(QStringLiteral("language"), lang);
            g->addWidget(lang);
            g->addSpacing(10);
        }
        if (m_p.showDarkMode) {
            // Likewise the icon shows the target: a sun while the theme is dark.
            const bool dark = env->isDark();
            auto* theme = buildIconButton(dark ? Glyph::sun : Glyph::moon, [env] { env->switchTheme(); },
                                          dark ? QStringLiteral("Switch to light mode") : QStringLiteral("Switch to dark mode"),
                                          glassy, compact, env, group);
            m_controls.insert(QStringLiteral("theme"), theme);
            g->addWidget(theme);
            g->addSpacing(10);
        }
        if (m_p.showNotifications) {
            QWidget* b = bellHost();
            // bellHost() and settingsButton() create their widgets on the bar, as the layout
            // without search needs them there; here they move into the group.
            b->setParent(group);
            m_controls.insert(QStringLiteral("bell"), b);
            g->addWidget(b);
            if (m_p.showSettings)
                g->addSpacing(10);
        }
        if (m_p.showSettings) {
            QWidget* s = settingsButton();
            s->setParent(group);
            m_controls.insert(QStringLiteral("settings"), s);
            g->addWidget(s);
        }
        row->addWidget(group, 2);
    }
    Q_UNUSED(t);
    update();
}

void WideAppBar::showEvent(QShowEvent*)
{
    // The bar may have been placed in another window since it was built. The filter moves with it,
    // otherwise resizing the new window would go unnoticed.
    if (QWidget* w = window(); w != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = w;
        w->installEventFilter(this);
    }
    // The width may also have changed while the bar was hidden or in its earlier window, so the
    // form is checked each time it is shown.
    if (isCompact() != m_lastCompact)
        rebuild();
}

bool WideAppBar::eventFilter(QObject* o, QEvent* e)
{
    // Rebuilds only when the window crosses the split: going from 1000 to 950 changes nothing,
    // going from 930 to 910 does. The event is then passed on, so the window still handles its own
    // resize.
    if (o == m_watchedWindow && e->type() == QEvent::Resize && isCompact() != m_lastCompact)
        rebuild();
    return QWidget::eventFilter(o, e);
}

void WideAppBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const KitTheme& t = kitEnv(this)->theme();
    // A bar that is not opaque paints no background and lets what lies behind it show; the line at
    // the bottom is drawn in both cases.
    if (m_p.opaqueBackground)
        p.fillRect(rect(), t.surface);
    const double bw = m_p.showSearch ? 0.5 : 1.0;
    p.fillRect(QRectF(0, height() - bw, width(), bw), withOpacity(t.outlineVariant, 0.4));
}

// ------------------------------------------------------------------ compact app bar

CompactAppBar::CompactAppBar(Params params, QWidget* parent) : QWidget(parent), m_p(std::move(params))
{
    // Colours, texts and direction are read once in this constructor and stay as they are for the
    // rows built here.
    KitEnvironment* env = kitEnv(parent);
    setKitEnv(this, env);
    const KitTheme& t = env->theme();
    const bool rtl = env->isAr();
    setLayoutDirection(env->direction());
    setFixedHeight(preferredHeight());
    if (m_p.compactBackground) {
        m_p.compactBackground->setParent(this);
        // Kept at the bottom of the stack so that it never covers the rows. resizeEvent stretches
        // it over the whole bar.
        m_p.compactBackground->lower();
    }

    KitIconButton::Look tool;
    tool.size = 36;
    tool.iconSize = 23;
    tool.icon = t.outline;
    tool.hoverFill = withOpacity(t.primary, 0.06);

    m_normalRow = new QWidget(this);
    auto* row = new QHBoxLayout(m_normalRow);
    row->setContentsMargins(0, 0, 0, 0);
    QWidget* leading = m_p.compactLeading;
    // The caller's leading widget wins over the back button. With neither, leading stays null, and
    // the code below and resizeEvent check for that.
    if (leading) {
        leading->setParent(m_normalRow);
    } else if (m_p.showBack) {
        m_back = new KitIconButton(m_p.backBtn.value_or(rtl ? Glyph::chevronRight : Glyph::chevronLeft), m_normalRow);
        KitIconButton::Look round;
        round.size = 37;
        round.circle = true;
        round.iconSize = 18;
        // In dark mode the button takes the raised surface colour, or the plain surface if the
        // theme has no valid one; in light mode it is white at 70 %.
        round.fill = t.dark ? (t.surfaceContainerHigh.isValid() ? t.surfaceContainerHigh : t.surface) : withOpacity(Qt::white, 0.7);
        round.hoverFill = round.fill;
        round.icon = t.onSurface;
        m_back->setLook(round);
        m_back->setToolTip(env->tr2("Back", "العودة"));
        connect(m_back, &QAbstractButton::clicked, this, [this, env] {
            // A caller's action replaces the default completely, so it has to leave the page
            // itself if that is wanted.
            if (m_p.onBack)
                m_p.onBack();
            else
                env->popPage(this);
        });
        leading = m_back;
    }
    QWidget* title = m_p.compactTitleWidget;
    if (!title) {
        auto* l = new QLabel(m_p.title, m_normalRow);
        l->setObjectName(QStringLiteral("compactTitle"));
        l->setFont(textFont(TextRole::titleLarge, rtl));
        l->setStyleSheet(QStringLiteral("color:%1").arg(css(t.onSurface)));
        // AlignLeading follows the layout direction, so a title that is not centred starts at the
        // right in Arabic.
        l->setAlignment(m_p.centerTitle ? Qt::AlignCenter : (Qt::AlignLeading | Qt::AlignVCenter));
        title = l;
    } else {
        title->setParent(m_normalRow);
    }
    auto* actions = new QWidget(m_normalRow);
    auto* al = new QHBoxLayout(actions);
    al->setContentsMargins(0, 0, 0, 0);
    al->setSpacing(4);
    for (QWidget* w : m_p.compactActions) {
        w->setParent(actions);
        al->addWidget(w);
    }
    // The search callback switches the whole feature on: without it neither this button nor the
    // search row below exists.
    if (m_p.onSearch) {
        auto* b = new KitIconButton(Glyph::search, actions);
        b->setLook(tool);
        b->setToolTip(env->tr2("search", "بحث"));
        connect(b, &QAbstractButton::clicked, this, [this] { openSearch(); });
        m_searchButton = b;
        al->addWidget(b);
    }
    if (m_p.onFilter) {
        auto* b = new KitIconButton(Glyph::slider, actions);
        b->setLook(tool);
        b->setToolTip(env->tr2("Filter", "تصفية"));
        connect(b, &QAbstractButton::clicked, this, [this] { m_p.onFilter(); });
        m_filterButton = b;
        al->addWidget(b);
    }
    if (m_p.centerTitle) {
        // The title centres across the whole row; leading and actions sit on top at the ends.
        row->addWidget(title, 1);
        // In this mode leading and actions are not added to the layout, because they would push
        // the title off centre. They are raised above the title, which spans the row and would
        // otherwise cover them and take their clicks.
        if (leading) {
            leading->raise();
        }
        actions->raise();
        // Tells resizeEvent to place the two ends by hand.
        m_normalRow->setProperty("centered", true);
    } else {
        if (leading) {
            row->addWidget(leading);
            row->addSpacing(12);
        }
        row->addWidget(title, 1);
        row->addWidget(actions);
    }
    // resizeEvent reads these back to find the two widgets. leading may be null here, which its
    // cast and check allow for.
    m_normalRow->setProperty("leading", QVariant::fromValue(static_cast<QObject*>(leading)));
    m_normalRow->setProperty("actions", QVariant::fromValue(static_cast<QObject*>(actions)));

    if (m_p.onSearch) {
        // Built in advance and kept hidden, so opening the search only switches rows and the typed
        // text has one lasting editor.
        m_searchRow = new QWidget(this);
        auto* sr = new QHBoxLayout(m_searchRow);
        sr->setContentsMargins(4, 0, 4, 0);
        sr->setSpacing(6);
        AppSearchBar::Options so;
        const QString hint = m_p.searchHint.value_or(env->tr2("search", "بحث"));
        so.semanticLabel = hint;
        so.hintText = hint;
        so.debounceMs = 300;
        so.onChanged = m_p.onSearch;
        so.onSubmitted = m_p.onSearch;
        // Clearing is reported as an empty query, the same value closeSearch sends, so the
        // callback has to treat empty text as "no filter".
        so.onCleared = [this] { m_p.onSearch(QString()); };
        so.height = 42;
        so.borderRadius = 21;
        so.showClearButton = false;
        so.timers = m_p.timers;
        so.fillColor = t.dark ? (t.surfaceContainerHigh.isValid() ? t.surfaceContainerHigh : t.surface) : QColor(Qt::white);
        so.focusedBorderColor = withOpacity(t.primary, 0.45);
        so.borderColor = withOpacity(t.outlineVariant, 0.25);
        auto* close = new KitIconButton(Glyph::close);
        KitIconButton::Look cl;
        cl.size = 28;
        cl.iconSize = 16;
        cl.icon = t.onSurfaceVariant;
        close->setLook(cl);
        connect(close, &QAbstractButton::clicked, this, [this] { closeSearch(); });
        m_closeSearch = close;
        so.trailing = {close};
        // Created here, not inside the search bar, so that openSearch can focus it and closeSearch
        // can empty it.
        m_editor = new QLineEdit;
        m_search = new AppSearchBar(so, m_editor, m_searchRow);
        sr->addWidget(m_search, 1);
        // The filter button is repeated because the normal row, with its own one, is hidden during
        // a search. m_filterButton keeps pointing to the one in the normal row.
        if (m_p.onFilter) {
            auto* b = new KitIconButton(Glyph::slider, m_searchRow);
            b->setLook(tool);
            b->setToolTip(env->tr2("Filter", "تصفية"));
            connect(b, &QAbstractButton::clicked, this, [this] { m_p.onFilter(); });
            sr->addWidget(b);
        }
        m_searchRow->hide();
    }
}

QWidget* CompactAppBar::currentRow() const { return m_searching ? m_searchRow : m_normalRow; }

void CompactAppBar::openSearch()
{
    if (!m_searchRow)
        return;
    // Set before the rows are switched, so currentRow() already answers with the search row.
    m_searching = true;
    m_normalRow->hide();
    m_searchRow->show();
    // The slide uses the row's present position; resizeEvent keeps that up to date even while the
    // row is hidden.
    fadeIn(m_searchRow, kitEnv(this)->motion(320), true);
    m_editor->setFocus();
}

void CompactAppBar::closeSearch()
{
    if (!m_searchRow)
        return;
    // Emptying the editor can leave a delayed report waiting, so it is cancelled and the last
    // reported text is set to empty. The empty query is then sent directly, which resets the
    // results at once and not after the 300 ms delay.
    m_editor->clear();
    m_search->reporter().cancel();
    m_search->reporter().setLastReported(QString());
    if (m_p.onSearch)
        m_p.onSearch(QString());
    m_searching = false;
    m_searchRow->hide();
    m_normalRow->show();
    if (m_p.onSearch)
        fadeIn(m_normalRow, kitEnv(this)->motion(320), true);
}

void CompactAppBar::resizeEvent(QResizeEvent*)
{
    if (m_p.compactBackground)
        m_p.compactBackground->setGeometry(rect());
    // The current row is 65 high with 20 at the sides, 20 above and 12 below.
    const QRect rowRect(20, 20, width() - 40, 65);
    // Both rows get the same rectangle, including the hidden one, so swapping them needs no new
    // layout.
    m_normalRow->setGeometry(rowRect);
    if (m_searchRow)
        m_searchRow->setGeometry(rowRect);
    if (m_normalRow->property("centered").toBool()) {
        auto* leading = qobject_cast<QWidget*>(m_normalRow->property("leading").value<QObject*>());
        auto* actions = qobject_cast<QWidget*>(m_normalRow->property("actions").value<QObject*>());
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        if (leading) {
            // These positions are relative to the row, not the bar. With a bar of 400 the row is
            // 360 wide; a leading button of 37 sits at x = 0, or at 323 right to left, and at y =
            // (65 - 37) / 2 = 14.
            leading->adjustSize();
            const QSize s = leading->sizeHint();
            leading->setGeometry(rtl ? rowRect.width() - s.width() : 0, (65 - s.height()) / 2, s.width(), s.height());
        }
        if (actions) {
            actions->adjustSize();
            const QSize s = actions->sizeHint();
            actions->setGeometry(rtl ? 0 : rowRect.width() - s.width(), (65 - s.height()) / 2, s.width(), s.height());
        }
    }
}

void CompactAppBar::paintEvent(QPaintEvent*)
{
    // With a background widget, or when frosting is off, the bar paints nothing itself.
    if (m_p.compactBackground || !m_p.frosted)
        return;
    QPainter p(this);
    p.fillRect(rect(), withOpacity(kitEnv(this)->theme().surface, 0.55));
}

// ------------------------------------------------------------------ adaptive

QWidget* AdaptiveAppBar::of(QWidget* parent, int windowWidth, const QString& title, Options o)
{
    if (!isCompactWidth(windowWidth)) {
        // The title is not handed over: the wide bar finds its own through titleLine(), from the
        // company name or the session.
        WideAppBar::Params p;
        p.backBtn = o.backBtn;
        p.onBack = o.onBack;
        p.showBack = o.showBack;
        p.wideTrailing = o.wideTrailing;
        p.showSearch = o.showSearch;
        p.showLanguage = o.showLanguage;
        p.showDarkMode = o.showDarkMode;
        // Actions meant for the compact bar would have no owner here, so they are deleted. After
        // this call the caller may use only the widgets of the bar that was chosen.
        for (QWidget* w : o.compactActions)
            w->deleteLater();
        return new WideAppBar(p, parent);
    }
    CompactAppBar::Params p;
    p.title = title;
    p.backBtn = o.backBtn;
    p.onBack = o.onBack;
    p.onFilter = o.onFilter;
    p.compactActions = o.compactActions;
    p.showBack = o.showBack;
    p.compactLeading = o.compactLeading;
    p.compactTitleWidget = o.compactTitleWidget;
    p.centerTitle = o.centerTitle;
    p.compactBackground = o.compactBackground;
    p.compactHeight = o.compactHeight;
    // The mirror case: trailing widgets of the wide bar are dropped.
    for (QWidget* w : o.wideTrailing)
        w->deleteLater();
    return new CompactAppBar(p, parent);
}

int AdaptiveAppBar::preferredHeight(QWidget* bar)
{
    // Decides by the widget's real type, so it stays right even if the window width has changed
    // since the bar was made. Null or any other widget gives 0.
    if (auto* w = qobject_cast<WideAppBar*>(bar))
        return w->preferredHeight();
    if (auto* c = qobject_cast<CompactAppBar*>(bar))
        return c->preferredHeight();
    return 0;
}

} // namespace tavrin::kit
