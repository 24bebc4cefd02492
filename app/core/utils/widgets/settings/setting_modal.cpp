/*
 * Builds the settings menu, opens it in an overlay and carries it across a change of language or
 * theme. SettingModal() picks a bottom sheet or a floating panel by the window width and puts the
 * scrolling menu in it. The menu reads its texts, colours and session from the environment and
 * rebuilds its whole content on a change, so widget pointers kept from one build hold only until
 * the next. A pill that changes language or theme applies the switch, asks the overlay to close
 * and has a new menu opened once the environment shows the new value.
 */
#include "core/utils/widgets/settings/setting_modal.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"

#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <random>

namespace tavrin::ui {

// Takes the first letter of at most two words: "  north wing desk" gives "NW", a single word gives
// one letter, and blanks alone give an empty string.
QString getNameInitials(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return {};
    static const QRegularExpression ws(QStringLiteral("\\s+"));
    const QStringList words = trimmed.split(ws, Qt::SkipEmptyParts);
    QString out;
    for (qsizetype i = 0; i < std::min<qsizetype>(2, words.size()); ++i)
        out += words[i].left(1);
    return out.toUpper();
}

// The generator is seeded from the text, with a fixed hash seed, so equal texts get the same hue
// on every repaint. Only the hue varies; saturation stays at 0.5 and lightness depends on the
// theme, 0.3 when dark and 0.8 otherwise.
QColor getRandomLightColor(const QString& text, bool dark)
{
    std::mt19937 gen(static_cast<std::mt19937::result_type>(qHash(text, 0)));
    std::uniform_real_distribution<double> d(0.0, 1.0);
    const double hue = d(gen);
    return QColor::fromHslF(float(hue), 0.5f, dark ? 0.3f : 0.8f);
}

// Sizes the floating panel with 12 pixels kept free on either side, within fixed limits. A window
// of 1000 by 800 with no top inset gives a width of 320, a height of 370 and a vertical offset of
// 730; the horizontal offset is 332 left to right and 988 right to left.
FloatingSideSheetType FloatingSideSheetType::forSettings(QSizeF window, double topInset, bool rtl)
{
    FloatingSideSheetType t;
    t.width = std::clamp(window.width() - 24, 280.0, 320.0);
    t.height = std::clamp(window.height() - 24, 300.0, 370.0);
    t.offset.setX(rtl ? window.width() - 12 : t.width + 12);
    // The clamp keeps the offset inside the window: one less than 70 high gives 0 and not a
    // negative value.
    t.offset.setY(std::clamp(window.height() - (topInset + 62 + 8), 0.0, window.height()));
    t.scaleAlignment = rtl ? (Qt::AlignBottom | Qt::AlignLeft) : (Qt::AlignBottom | Qt::AlignRight);
    return t;
}

namespace {

QLabel* sectionLabel(const QString& text, const Theme& t, bool ar, QWidget* parent)
{
    auto* l = new QLabel(text.toUpper(), parent);
    l->setTextFormat(Qt::PlainText);
    QFont f = textFont(TextRole::labelSmall, ar);
    f.setPixelSize(9);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    f.setWeight(QFont::DemiBold);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color:%1;padding-top:4px;padding-bottom:8px;").arg(css(withOpacity(t.scheme.outline, 0.6))));
    return l;
}

// Paints the avatar circle with initials, the name and the role. Theme and direction are read at
// paint time, while name and role are fixed at construction; a new profile therefore needs a new
// band, which build() makes.
class ProfileBand : public QWidget {
public:
    ProfileBand(const QString& name, const QString& role, QWidget* parent) : QWidget(parent), m_name(name), m_role(role)
    {
        setFixedHeight(14 + 40 + 14);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        KitEnvironment* env = kitEnv(this);
        const Theme& t = env->theme();
        p.fillRect(rect(), t.scheme.surfaceContainerLowest);
        p.fillRect(QRectF(0, height() - 1, width(), 1), withOpacity(t.scheme.outlineVariant, 0.3));
        const bool rtl = env->isAr();
        const QString initials = getNameInitials(m_name);
        // The painter does not mirror for right-to-left, so positions are worked out by hand. At a
        // width of 320 the circle starts at 16, or at 264 when mirrored.
        const QRectF circle(rtl ? width() - 16 - 40 : 16, 14, 40, 40);
        p.setPen(Qt::NoPen);
        // Coloured by the initials and not the full name, so people with the same initials share a
        // colour.
        p.setBrush(getRandomLightColor(initials, t.isDark()));
        p.drawEllipse(circle);
        QFont lf = textFont(TextRole::labelLarge, rtl);
        lf.setBold(true);
        p.setFont(lf);
        p.setPen(t.scheme.onSurface);
        p.drawText(circle, Qt::AlignCenter, initials);
        // Takes what the circle and the gaps leave: at a width of 320 it is 238 wide, starting at
        // 66, or at 16 when mirrored, where it ends 10 before the circle.
        const QRectF text(rtl ? 16 : 16 + 40 + 10, 14, width() - 16 - 40 - 10 - 16, 40);
        QFont nf = textFont(TextRole::titleSmall, rtl);
        nf.setBold(true);
        p.setFont(nf);
        const Qt::Alignment al = (rtl ? Qt::AlignRight : Qt::AlignLeft);
        p.drawText(QRectF(text.left(), text.top() + 2, text.width(), 20), al | Qt::AlignVCenter,
                   QFontMetrics(nf).elidedText(m_name, Qt::ElideRight, int(text.width())));
        QFont rf = textFont(TextRole::bodySmall, rtl);
        rf.setPixelSize(11);
        p.setFont(rf);
        p.setPen(t.scheme.outline);
        p.drawText(QRectF(text.left(), text.top() + 22, text.width(), 16), al | Qt::AlignVCenter, m_role);
    }

private:
    QString m_name, m_role;
};

} // namespace

SettingMenuContent::SettingMenuContent(std::optional<SettingProfileConfig> profile,
                                       std::optional<QList<SettingOptionConfig>> options, QWidget* opener, QWidget* parent)
    : QWidget(parent), m_profile(std::move(profile)), m_options(std::move(options)), m_opener(opener)
{
    setObjectName(QStringLiteral("settingMenuContent"));
    // The environment has to be in place before build(), which reads it for every text and colour.
    // The parent's comes first, the opener's serves a menu made without a parent.
    if (parent)
        setKitEnv(this, kitEnv(parent));
    else if (opener)
        setKitEnv(this, kitEnv(opener));
    // Shown at once with what is known; the version and the printer name each cause another build
    // when they arrive.
    build();
    connect(kitEnv(this), &KitEnvironment::changed, this, [this] { build(); });
    // The answer may come after the menu has closed, so the callback holds a guarded pointer and
    // does nothing once the menu is gone.
    QPointer<SettingMenuContent> self(this);
    kitEnv(this)->loadAppVersion([self](QString v) {
        if (self) {
            self->m_version = QStringLiteral("v") + v;
            self->build();
        }
    });
    loadPrinterSummary();
}

// Asks for the printer name and rebuilds on the answer. An answer without a name makes the default
// printer row read "Not connected".
void SettingMenuContent::loadPrinterSummary()
{
    QPointer<SettingMenuContent> self(this);
    kitEnv(this)->loadPrinterName([self](std::optional<QString> name) {
        if (self) {
            self->m_printer = std::move(name);
            self->build();
        }
    });
}

void SettingMenuContent::setOptions(std::optional<QList<SettingOptionConfig>> options)
{
    m_options = std::move(options);
    build();
}

void SettingMenuContent::setProfile(std::optional<SettingProfileConfig> profile)
{
    m_profile = std::move(profile);
    build();
}

// A profile that was passed in wins, even with an empty name; then comes a non-empty name from the
// session, and last the "Not Defined" text.
QString SettingMenuContent::profileName() const
{
    if (m_profile)
        return m_profile->name;
    KitEnvironment* env = kitEnv(this);
    if (env->session())
        if (auto n = env->session()->displayName(); n && !n->isEmpty())
            return *n;
    return env->tx(QStringLiteral("Not Defined"), QStringLiteral("غير معرف"));
}

QString SettingMenuContent::profileRole() const
{
    if (m_profile)
        return m_profile->role;
    KitEnvironment* env = kitEnv(this);
    if (env->session() && !env->session()->displayRole().isEmpty())
        return env->session()->displayRole();
    return env->tx(QStringLiteral("Not Defined"), QStringLiteral("غير معرف"));
}

QStringList SettingMenuContent::rowTitles() const
{
    QStringList out;
    for (const Row& r : m_rows)
        out << r.title;
    return out;
}

// Titles are compared as shown, in the current language, so a title kept from before a language
// change finds nothing. The text is read from the label of the latest build.
QString SettingMenuContent::rowSubtitle(const QString& title) const
{
    for (const Row& r : m_rows)
        if (r.title == title)
            return r.subtitle->text();
    return {};
}

// The button belongs to the latest build and must not be kept across a rebuild. An unknown title
// gives null.
KitPillButton* SettingMenuContent::rowAction(const QString& title) const
{
    for (const Row& r : m_rows)
        if (r.title == title)
            return r.action;
    return nullptr;
}

KitPillButton* SettingMenuContent::pill(const QString& name) const { return m_pills.value(name); }
bool SettingMenuContent::pillSelected(const QString& name) const { return m_pillOn.value(name); }

// Choosing the language already in force does nothing, so the menu stays open. The code is passed
// on so that the new menu can be placed for that language.
void SettingMenuContent::onLocaleChanged(const QString& code)
{
    KitEnvironment* env = kitEnv(this);
    if (env->languageCode() == code)
        return;
    switchAndReopen([env, code] { env->setLocale(code); }, [env, code] { return env->languageCode() == code; },
                    code);
}

// Compares the chosen mode and not the colours shown: under a mode that follows the platform,
// tapping the pill that is already lit still fixes that mode.
void SettingMenuContent::onThemeChosen(ThemeMode mode)
{
    KitEnvironment* env = kitEnv(this);
    if (env->themeMode() == mode)
        return;
    switchAndReopen([env, mode] { env->setThemeMode(mode); }, [env, mode] { return env->themeMode() == mode; },
                    std::nullopt);
}

// Applies the switch, closes this menu and has another opened when done() turns true. done() is
// asked right after the switch and then on each environment change, so it works whether the new
// value lands at once or later.
void SettingMenuContent::switchAndReopen(const std::function<void()>& apply, std::function<bool()> done,
                                         std::optional<QString> localeOverride)
{
    KitEnvironment* env = kitEnv(this);
    // The window is taken before the switch: the page holding the opener may leave it.
    QPointer<QWidget> opener = m_opener;
    QPointer<QWidget> window = m_opener ? m_opener->window() : nullptr;
    apply();
    // The close request may end this menu, so everything below works on local copies and the
    // environment, not on members.
    Q_EMIT closeRequested();
    // Reopened after the frame once the switch has landed (the settings store may answer later),
    // on the side of the new direction and in the new colours. A page built again for the switch
    // has left the window with the old opener: the bar of the page now showing opens it, with
    // that page's rows and profile.
    auto reopen = [opener, window, localeOverride] {
        // The opener is used again only while it still sits in the same window. A bar runs its own
        // settings action, which supplies its rows and profile; another widget opens the menu
        // directly.
        if (opener && opener->window() == window) {
            if (auto* bar = qobject_cast<WideAppBar*>(opener.data()))
                bar->runSettingsAction();
            else
                SettingModal(opener, localeOverride);
            return;
        }
        if (!window)
            return;
        // Takes the first bar that is visible in the window and has a settings control, passing
        // over bars of pages kept hidden.
        for (auto* bar : window->findChildren<WideAppBar*>())
            if (bar->isVisibleTo(window) && bar->control(QStringLiteral("settings"))) {
                bar->runSettingsAction();
                return;
            }
    };
    // Ties the pending reopening to the window: if that is destroyed first, neither the timer nor
    // the change handler runs.
    QObject* context = window ? static_cast<QObject*>(window.data()) : env;
    if (done()) {
        QTimer::singleShot(0, context, reopen);
        return;
    }
    // The handler has to disconnect itself, but its connection exists only after connect()
    // returns; the shared holder lets it reach the handle by then.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(env, &KitEnvironment::changed, context, [done, context, reopen, once] {
        // The environment also signals changes of other kinds; those are passed over and the wait
        // goes on.
        if (!done())
            return;
        QObject::disconnect(*once);
        QTimer::singleShot(0, context, reopen);
    });
}

void SettingMenuContent::build()
{
    // Rebuilt in place on every change of state (version, printer, theme, language).
    if (layout()) {
        // A click on one of these widgets can be what led here, so they are deleted later, when
        // control is back in the event loop. The layout items are not objects with events and go
        // at once.
        QLayoutItem* item;
        while ((item = layout()->takeAt(0))) {
            if (item->widget())
                item->widget()->deleteLater();
            delete item;
        }
        // A widget keeps its first layout and refuses another, so the old one must be gone before
        // the new one is made.
        delete layout();
    }
    // These hold pointers into the widgets just released and are filled again below.
    m_rows.clear();
    m_pills.clear();
    m_pillOn.clear();
    m_logout = nullptr;
    KitEnvironment* env = kitEnv(this);
    const Theme& t = env->theme();
    const bool ar = env->isAr();
    setLayoutDirection(env->direction());
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    QList<QWidget*> sections;

    sections << new ProfileBand(profileName(), profileRole(), this);

    // Theme and language.
    auto* theme = new QWidget(this);
    auto* tc = new QVBoxLayout(theme);
    tc->setContentsMargins(16, 12, 16, 4);
    tc->setSpacing(0);
    tc->addWidget(sectionLabel(env->tx(QStringLiteral("Theme & Language"), QStringLiteral("المظهر واللغة")), t, ar, theme));
    auto* pills = new QHBoxLayout;
    pills->setSpacing(6);
    struct PillDef { QString name; QString label; std::optional<Glyph> glyph; bool on; std::function<void()> tap; };
    // The mode in force: "system" shows what the platform gives.
    const bool light = !env->isDark();
    // One pill of each pair is lit. Any language code other than "en" lights the Arabic pill.
    const QList<PillDef> defs = {
        {"light", env->tx("Light", "فاتح"), Glyph::sun, light, [this] { onThemeChosen(ThemeMode::light); }},
        {"dark", env->tx("Dark", "داكن"), Glyph::moon, !light, [this] { onThemeChosen(ThemeMode::dark); }},
        {"ar", QStringLiteral("ع"), std::nullopt, env->languageCode() != QLatin1String("en"), [this] { onLocaleChanged("ar"); }},
        {"en", QStringLiteral("en"), std::nullopt, env->languageCode() == QLatin1String("en"), [this] { onLocaleChanged("en"); }},
    };
    for (const PillDef& d : defs) {
        auto* b = new KitPillButton(d.label, theme);
        KitPillButton::Look l;
        l.height = 34;
        l.radius = 10;
        l.borderWidth = 1.5;
        l.glyph = d.glyph;
        l.fill = d.on ? t.scheme.primary : t.scheme.surface;
        l.border = d.on ? t.scheme.primary : t.scheme.outlineVariant;
        l.text = d.on ? t.scheme.onPrimary : t.scheme.outline;
        l.shadow = d.on ? withOpacity(t.scheme.primary, 0.2) : QColor(Qt::transparent);
        l.font = d.glyph ? textFont(TextRole::labelSmall, ar) : textFont(TextRole::labelMedium, ar);
        if (d.glyph) {
            l.font.setPixelSize(11);
            l.font.setWeight(QFont::DemiBold);
        } else {
            l.font.setBold(true);
        }
        b->setLook(l);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(b, &QAbstractButton::clicked, this, d.tap);
        // Top-aligned: the selected pill is taller by its shadow strip only.
        pills->addWidget(b, 1, Qt::AlignTop);
        m_pills.insert(d.name, b);
        m_pillOn.insert(d.name, d.on);
    }
    tc->addLayout(pills);
    sections << theme;

    // Settings rows.
    auto* settings = new QWidget(this);
    auto* sc = new QVBoxLayout(settings);
    sc->setContentsMargins(16, 12, 16, 4);
    sc->setSpacing(0);
    sc->addWidget(sectionLabel(env->tx(QStringLiteral("Settings"), QStringLiteral("الإعدادات")), t, ar, settings));
    QList<SettingOptionConfig> rows;
    // Given options replace the default rows as a whole; an empty list leaves the section with its
    // heading alone.
    if (m_options) {
        rows = *m_options;
    } else {
        // The menu may be gone when a row's action opens something, so the actions use the opener,
        // held by a guarded pointer because its page can go too.
        QPointer<QWidget> opener = m_opener;
        // Without a session, or with one that may not see it, the admin row is left out entirely.
        if (env->session() && env->session()->canSeeAdminEntry())
            rows.append({Glyph::gear, withOpacity(t.scheme.primary, 0.12), t.scheme.primary, env->tx("Admin settings", "إعدادات المسؤول"),
                         env->tx("Device, tenant, integrations, system", "معلومات الجهاز ، اعادة ضبط"), env->tx("Open", "فتح"),
                         [this, env, opener] {
                             env->sendUpdateVersion();
                             Q_EMIT closeRequested();
                             env->openAdminPanel(opener ? opener.data() : nullptr);
                         }});
        rows.append({Glyph::printer, withOpacity(t.scheme.primary, 0.12), t.scheme.primary, env->tx("Printer", "الطابعة"),
                     m_printer.value_or(env->tx("Not connected", "غير متصل")), env->tx("Change", "تغيير"),
                     [this, env, opener] {
                         Q_EMIT closeRequested();
                         // The printer setup waits 200 ms after the close request and is opened
                         // only if the opener still exists by then.
                         QTimer::singleShot(200, opener ? opener.data() : nullptr, [env, opener] {
                             if (opener)
                                 env->openPrinterConfig(opener, [] {});
                         });
                     }});
        rows.append({Glyph::update, t.scheme.tertiaryContainer, t.scheme.tertiary.isValid() ? t.scheme.tertiary : t.scheme.secondary,
                     env->tx("Check for Update", "التحقّق من وجود تحديث"), m_version, env->tx("Update", "تحديث"),
                     [env] { env->checkForUpdate(); }});
    }
    for (const SettingOptionConfig& o : rows) {
        auto* row = new QWidget(settings);
        row->setObjectName(QStringLiteral("settingsRow"));
        row->setStyleSheet(QStringLiteral("#settingsRow{border-bottom:1px solid %1;}").arg(css(withOpacity(t.scheme.outlineVariant, 0.3))));
        auto* rl = new QHBoxLayout(row);
        rl->setContentsMargins(0, 8, 0, 8);
        rl->setSpacing(10);
        auto* tile = new QLabel(row);
        tile->setTextFormat(Qt::PlainText);
        tile->setFixedSize(32, 32);
        tile->setAlignment(Qt::AlignCenter);
        tile->setPixmap(glyphPixmap(o.icon, 15, o.iconColor));
        tile->setStyleSheet(QStringLiteral("background:%1;border-radius:8px;").arg(css(o.iconBackground)));
        rl->addWidget(tile);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto* title = new QLabel(o.title, row);
        title->setTextFormat(Qt::PlainText);
        QFont tf = textFont(TextRole::bodySmall, ar);
        tf.setWeight(QFont::DemiBold);
        title->setFont(tf);
        title->setStyleSheet(QStringLiteral("color:%1").arg(css(t.scheme.onSurface)));
        auto* sub = new QLabel(o.subtitle, row);
        sub->setTextFormat(Qt::PlainText);
        QFont sf = textFont(TextRole::labelSmall, ar);
        sf.setPixelSize(10);
        sub->setFont(sf);
        sub->setStyleSheet(QStringLiteral("color:%1").arg(css(t.scheme.outline)));
        texts->addWidget(title);
        texts->addWidget(sub);
        rl->addLayout(texts, 1);
        auto* action = new KitPillButton(o.actionLabel, row);
        KitPillButton::Look al;
        al.border = t.scheme.primary;
        al.text = t.scheme.primary;
        al.borderWidth = 1.5;
        al.padX = 10;
        al.padY = 4;
        al.font = textFont(TextRole::labelSmall, ar);
        al.font.setPixelSize(10);
        al.font.setBold(true);
        action->setLook(al);
        // An empty std::function would throw when called, so a row without an action gets one that
        // does nothing.
        connect(action, &QAbstractButton::clicked, this, o.onTap ? o.onTap : std::function<void()>([] {}));
        rl->addWidget(action);
        sc->addWidget(row);
        // The shown title is the key by which rowSubtitle() and rowAction() find the row; with
        // equal titles the first one is found.
        m_rows.append({o.title, sub, action});
    }
    sections << settings;

    // Without a session the mode is empty and equals neither value, so Log Out does not appear.
    const auto mode = env->session() ? std::optional(env->session()->deviceMode) : std::nullopt;
    if (mode == DeviceMode::personal || mode == DeviceMode::locationPersonal) {
        auto* wrap = new QWidget(this);
        auto* wl = new QVBoxLayout(wrap);
        wl->setContentsMargins(16, 10, 16, 10);
        auto* logout = new KitPillButton(env->tx("Log Out", "تسجيل الخروج"), wrap);
        KitPillButton::Look ll;
        ll.radius = 10;
        ll.height = 9 + 18 + 9;
        ll.fill = t.scheme.surface;
        ll.border = t.scheme.outlineVariant;
        ll.text = t.scheme.onSurfaceVariant;
        ll.glyph = Glyph::logout;
        ll.gap = 5;
        ll.font = textFont(TextRole::labelSmall, ar);
        ll.font.setWeight(QFont::DemiBold);
        logout->setLook(ll);
        connect(logout, &QAbstractButton::clicked, this, [env] { env->logout(); });
        wl->addWidget(logout);
        m_logout = logout;
        sections << wrap;
    }
    for (QWidget* s : sections)
        col->addWidget(s);
    // Takes up spare height at the end, so that the sections stay together at the top when the
    // panel is taller than the menu.
    col->addStretch(1);
}

// Opens the menu for the given widget and returns its overlay. The widget must not be null: its
// window carries the overlay, its environment supplies the theme, and the menu keeps it as the
// opener.
KitOverlay* SettingModal(QWidget* from, std::optional<QString> localeOverride,
                         std::optional<QList<SettingOptionConfig>> options, std::optional<SettingProfileConfig> profile)
{
    QWidget* window = from->window();
    KitEnvironment* env = kitEnv(from);
    const Theme& t = env->theme();
    const bool compact = isCompactWidth(window->width());
    auto* overlay = new KitOverlay(window, compact ? withOpacity(Qt::black, 0.26) : withOpacity(t.scheme.scrim, 0.05));
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("settingsSurface"));
    panel->setAttribute(Qt::WA_StyledBackground);
    // The panel has no parent yet, so it is given the environment directly, and before the menu is
    // made, since the menu's constructor reads it from the panel.
    setKitEnv(panel, env);
    auto* pc = new QVBoxLayout(panel);
    auto* content = new SettingMenuContent(std::move(profile), std::move(options), from, panel);
    auto* scroll = new QScrollArea(panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A thin handle without arrow buttons: the panel is small and the platform bar looks foreign.
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;} QScrollArea>QWidget>QWidget{background:transparent;}"
                                         "QScrollBar:vertical{width:6px;background:transparent;margin:6px 2px;}"
                                         "QScrollBar::handle:vertical{background:%1;border-radius:3px;min-height:24px;}"
                                         "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0;}"
                                         "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}")
                              .arg(css(withOpacity(t.scheme.onSurfaceVariant, 0.35))));
    if (compact) {
        panel->setStyleSheet(QStringLiteral("#settingsSurface{background:%1;border-top-left-radius:24px;border-top-right-radius:24px;}")
                                 .arg(css(pageBackgroundFor(t.isDark()))));
        pc->setContentsMargins(16, 12, 16, 16);
        auto* handle = new QWidget(panel);
        handle->setFixedSize(32, 4);
        handle->setStyleSheet(QStringLiteral("background:%1;border-radius:2px;").arg(css(withOpacity(t.scheme.onSurfaceVariant, 0.4))));
        pc->addWidget(handle, 0, Qt::AlignHCenter);
        pc->addSpacing(12);
        pc->addWidget(scroll);
        overlay->setPanel(panel, [panel](QSize s) {
            // Leaves at least 40 free above the sheet. In a window 700 high with a size hint of
            // 200 the height is the smaller of 660 and 620, so the sheet starts at 80.
            const int h = std::min(s.height() - 40, panel->sizeHint().height() + 420);
            return QRect(0, s.height() - h, s.width(), h);
        });
    } else {
        panel->setStyleSheet(QStringLiteral("#settingsSurface{background:%1;border-radius:20px;border:1px solid %2;}")
                                 .arg(css(t.scheme.surface), css(withOpacity(t.scheme.outlineVariant, 0.5))));
        pc->setContentsMargins(0, 8, 0, 8);
        pc->addWidget(scroll);
        // The override, when given, decides the side in place of the environment's language; any
        // code that begins with "ar" counts as right-to-left.
        const bool rtl = localeOverride ? localeOverride->startsWith(QLatin1String("ar")) : env->isAr();
        overlay->setPanel(panel, [rtl, content](QSize s) {
            const auto type = FloatingSideSheetType::forSettings(QSizeF(s), 0, rtl);
            QRectF r = type.place(QSizeF(s));
            // Grown to hold the whole menu (Log Out last) while the window has room below.
            const double room = std::max(r.height(), s.height() - r.top() - 12);
            const double needed = content->sizeHint().height() + 8 + 8;
            // With a placed height of 370 at top 100 in a window 800 high, room is 688: a menu 500
            // high gives a panel of 516, one 900 high gives 688 and scrolls. The two eights match
            // the panel's top and bottom margins, and the max above keeps the upper bound from
            // falling below the lower, as clamp requires.
            r.setHeight(std::clamp(needed, r.height(), room));
            return r.toRect();
        });
    }
    // The menu knows nothing of the overlay and only asks to be closed. With the overlay as
    // context the connection ends when either of them is destroyed.
    QObject::connect(content, &SettingMenuContent::closeRequested, overlay, [overlay] { overlay->dismiss(); });
    return overlay;
}

} // namespace tavrin::ui
