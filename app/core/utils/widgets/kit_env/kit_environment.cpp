/*
 * Keeps the state that kit widgets share (themes, language, session, unread count, time source)
 * and passes their requests to the application through optional hooks. A widget finds its
 * environment with kitEnv(), which walks up the parents and ends at one application-wide instance.
 * State setters store the value before they signal, so listeners read the new state. A request
 * without a hook falls back to a local change, to notAvailable() or to nothing. Clock and timers
 * may come from the environment itself or from the application's, and KitTimeLease swaps them for
 * a limited time.
 */
#include "core/utils/widgets/kit_env/kit_environment.h"

#include "core/utils/extensions/context_extension.h"

#include "core/l10n/localization.h"
#include "core/time/clock.h"
#include "core/utils/widgets/keyboard/onscreen_keyboard.h"

#include <QPointer>
#include <QWidget>

#include <stdexcept>
#include <utility>

namespace tavrin::ui {

KitEnvironment::KitEnvironment(QObject* parent) : KitEnvironment(*new Localization, parent)
{
    // Only this constructor takes ownership of the Localization, which it creates itself. The one
    // it delegates to borrows the object, so there the caller must keep it alive.
    m_language->setParent(this);
}

KitEnvironment::KitEnvironment(Localization& language, QObject* parent) : QObject(parent), m_language(&language)
{
    // A language change reaches listeners through changed() as well, so setLanguage() needs no
    // emit of its own.
    connect(m_language, &Localization::activeLocaleChanged, this, &KitEnvironment::changed);
}

namespace {

[[noreturn]] void noTimeSource()
{
    throw std::logic_error("the kit has no clock and timers: the root hands it the app's");
}

} // namespace

const Clock& KitEnvironment::clock() const
{
    if (m_clock)
        return *m_clock;
    // The comparison with this stops the application's environment from calling itself forever
    // when it has no clock; it throws instead.
    if (const KitEnvironment* app = defaultKitEnv(); app != this)
        return app->clock();
    noTimeSource();
}

TimerFactory& KitEnvironment::timers() const
{
    if (m_timers)
        return *m_timers;
    if (const KitEnvironment* app = defaultKitEnv(); app != this)
        return app->timers();
    noTimeSource();
}

bool KitEnvironment::hasTimeSource() const
{
    // Both parts are needed here, while clock() and timers() fall back separately: an environment
    // with only its own clock takes its timers from the application's.
    if (m_clock && m_timers)
        return true;
    const KitEnvironment* app = defaultKitEnv();
    return app != this && app->hasTimeSource();
}

// Saves the current source so that the destructor can put it back. Leases on the same environment
// must therefore end in reverse order of creation.
KitTimeLease::KitTimeLease(KitEnvironment& env, std::shared_ptr<const Clock> clock, std::shared_ptr<TimerFactory> timers)
    : m_env(&env), m_clockBefore(env.m_clock), m_timersBefore(env.m_timers), m_clock(std::move(clock)), m_timers(std::move(timers))
{
    // Checked before the environment is touched, so a throw leaves its time source as it was.
    if (!m_clock || !m_timers)
        throw std::logic_error("a kit time lease needs a clock and timers");
    env.setTimeSource(m_clock.get(), m_timers.get());
}

// The empty deleters make these shared pointers borrow without freeing. The caller must keep both
// objects alive as long as the environment may use them, which can be longer than the lease.
KitTimeLease::KitTimeLease(KitEnvironment& env, const Clock& clock, TimerFactory& timers)
    : KitTimeLease(env, std::shared_ptr<const Clock>(&clock, [](const Clock*) {}),
                   std::shared_ptr<TimerFactory>(&timers, [](TimerFactory*) {}))
{
}

KitTimeLease::~KitTimeLease()
{
    if (!m_env)
        return;
    m_env->setTimeSource(m_clockBefore, m_timersBefore);
    // If restoring leaves no source at all, as when the application's environment had none before,
    // the lent one is put back. The environment holds only plain pointers to it, so m_keptTime
    // shares ownership to keep the objects alive after the lease.
    if (!m_env->hasTimeSource()) {
        m_env->setTimeSource(m_clock.get(), m_timers.get());
        m_env->m_keptTime = std::make_shared<std::pair<std::shared_ptr<const Clock>, std::shared_ptr<TimerFactory>>>(m_clock, m_timers);
    }
}

QString KitEnvironment::languageCode() const { return m_language->languageCode(); }

bool KitEnvironment::isAr() const { return m_language->isArabic(); }

// Copies the chosen theme, so it has to run after a change to the themes, the mode or the platform
// setting, and before changed() is emitted.
void KitEnvironment::refreshTheme() { m_theme = isDark() ? m_dark : m_light; }

void KitEnvironment::setThemes(Theme light, Theme dark)
{
    m_light = std::move(light);
    m_dark = std::move(dark);
    refreshTheme();
    Q_EMIT changed();
}

// Gives null when no keyboard is set or the stored object is of another type.
OnscreenKeyboard* KitEnvironment::onscreenKeyboard() const { return qobject_cast<OnscreenKeyboard*>(m_keyboard.data()); }

void KitEnvironment::setOnscreenKeyboard(OnscreenKeyboard* keyboard) { m_keyboard = keyboard; }

void KitEnvironment::setLanguage(const QString& code) { m_language->setActiveLocale(QLocale(code)); }

void KitEnvironment::setThemeModeState(ThemeMode mode)
{
    if (mode == m_themeMode)
        return;
    m_themeMode = mode;
    refreshTheme();
    Q_EMIT changed();
}

void KitEnvironment::setPlatformDark(bool dark)
{
    if (dark == m_platformDark)
        return;
    m_platformDark = dark;
    refreshTheme();
    Q_EMIT changed();
}

// Signals every time, with no comparison against the previous session.
void KitEnvironment::setSession(std::optional<SessionView> snapshot)
{
    m_session = std::move(snapshot);
    Q_EMIT changed();
}

void KitEnvironment::setUnreadCount(int count)
{
    if (count == m_unread)
        return;
    m_unread = count;
    // Has its own signal, so a new count doesn't set off the listeners of changed().
    Q_EMIT unreadCountChanged(count);
}

// The entry point for a requested change: with a hook set, nothing is changed here and the hook
// decides. setLanguage() applies the language directly. setThemeMode() and setThemeModeState() are
// split the same way.
void KitEnvironment::setLocale(const QString& code)
{
    if (hooks.setLocale)
        hooks.setLocale(code);
    else
        setLanguage(code);
}

void KitEnvironment::setThemeMode(ThemeMode mode)
{
    if (hooks.setThemeMode)
        hooks.setThemeMode(mode);
    else
        setThemeModeState(mode);
}

void KitEnvironment::openSupportChat(QWidget* from)
{
    if (hooks.openSupportChat)
        hooks.openSupportChat(from);
    else
        notAvailable(QStringLiteral("tickets"));
}

void KitEnvironment::openTicketForm(QWidget* from)
{
    if (hooks.openTicketForm)
        hooks.openTicketForm(from);
    else
        notAvailable(QStringLiteral("tickets"));
}

// The common fallback for requests without a hook; it is silent if its own hook is unset too.
void KitEnvironment::notAvailable(const QString& feature)
{
    if (hooks.notAvailable)
        hooks.notAvailable(feature);
}

void KitEnvironment::goLanding()
{
    hooks.goLanding ? hooks.goLanding() : notAvailable(QStringLiteral("landing"));
}

void KitEnvironment::openCommandPalette(QWidget* from)
{
    hooks.openCommandPalette ? hooks.openCommandPalette(from) : notAvailable(QStringLiteral("global_search"));
}

void KitEnvironment::openNotificationList(QWidget* from)
{
    hooks.openNotificationList ? hooks.openNotificationList(from) : notAvailable(QStringLiteral("notifications"));
}

void KitEnvironment::requestInbox()
{
    if (hooks.requestInbox)
        hooks.requestInbox();
}

// Without a hook, closed is dropped and never called.
void KitEnvironment::openPrinterConfig(QWidget* from, std::function<void()> closed)
{
    if (hooks.openPrinterConfig)
        hooks.openPrinterConfig(from, std::move(closed));
    else
        notAvailable(QStringLiteral("printer_settings"));
}

void KitEnvironment::checkForUpdate()
{
    hooks.checkForUpdate ? hooks.checkForUpdate() : notAvailable(QStringLiteral("updater"));
}

void KitEnvironment::openAdminPanel(QWidget* from)
{
    hooks.openAdminPanel ? hooks.openAdminPanel(from) : notAvailable(QStringLiteral("admin_panel"));
}

void KitEnvironment::sendUpdateVersion()
{
    if (hooks.sendUpdateVersion)
        hooks.sendUpdateVersion();
}

void KitEnvironment::logout()
{
    hooks.logout ? hooks.logout() : notAvailable(QStringLiteral("sign_out"));
}

// Without a hook, done runs at once with no name, before this method returns, so the caller gets
// an answer either way.
void KitEnvironment::loadPrinterName(std::function<void(std::optional<QString>)> done)
{
    if (hooks.loadPrinterName)
        hooks.loadPrinterName(std::move(done));
    else
        done(std::nullopt);
}

std::optional<QString> KitEnvironment::configuredPrinterLabel() const
{
    return hooks.configuredPrinterLabel ? hooks.configuredPrinterLabel() : std::nullopt;
}

// Unlike loadPrinterName(), this never calls done when there is no hook.
void KitEnvironment::loadAppVersion(std::function<void(QString)> done)
{
    if (hooks.loadAppVersion)
        hooks.loadAppVersion(std::move(done));
}

KitEnvironment* defaultKitEnv()
{
    // The application's: it reads the app's active language.
    static KitEnvironment* env = new KitEnvironment(Localization::instance());
    return env;
}

// The nearest environment wins. A property that holds null or another type is passed over and the
// walk goes on upwards. A null widget gets the application's environment, so the result is never
// null.
KitEnvironment* kitEnv(const QWidget* w)
{
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        const QVariant v = p->property("kitEnvironment");
        if (v.isValid())
            if (auto* env = qobject_cast<KitEnvironment*>(v.value<QObject*>()))
                return env;
    }
    return defaultKitEnv();
}

QString tx(const QWidget* w, const char* en, const char* ar)
{
    // Ctx::isAr: a locale set on the widget tree (a surface in one language) wins over the environment.
    return QString::fromUtf8((w ? Ctx::isAr(w) : defaultKitEnv()->isAr()) ? ar : en);
}

void setKitEnv(QWidget* w, KitEnvironment* env)
{
    // The property holds a plain pointer and takes no ownership, so the environment must outlive
    // its use by this widget and its children. It is stored as QObject*, the type kitEnv() reads
    // back.
    w->setProperty("kitEnvironment", QVariant::fromValue(static_cast<QObject*>(env)));
}

} // namespace tavrin::ui
