#pragma once

#include "core/l10n/l10n_text.h"
#include "core/settings/domain/app_theme.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <stdexcept>

namespace tavrin::ui {

// A failed scope lookup: a programming error.
class OutOfScopeError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
    [[nodiscard]] static const char* name() { return "out_of_scope"; }
};

// The kit's reads of a widget's surroundings (what each component takes from its context):
// language and theme mode come from the widget's environment (see kitEnv).
struct Ctx {
    [[nodiscard]] static const Theme& themeData(const QWidget* w) { return themeOf(w); }
    [[nodiscard]] static const ColorScheme& colorScheme(const QWidget* w) { return themeOf(w).scheme; }
    [[nodiscard]] static const TextTheme& textTheme(const QWidget* w) { return themeOf(w).text; }
    [[nodiscard]] static ThemeMode theme(const QWidget* w);
    // "ar" or "en": a locale set on the widget or an ancestor, else the environment's language.
    [[nodiscard]] static QString locale(const QWidget* w);
    // Arabic by a locale set on the widget or an ancestor, else by the environment's language
    // (which follows the settings).
    [[nodiscard]] static bool isAr(const QWidget* w);
    [[nodiscard]] static bool isDark(const QWidget* w) { return colorScheme(w).isDark(); }
    [[nodiscard]] static QColor pageBackground(const QWidget* w) { return pageBackgroundFor(isDark(w)); }
    [[nodiscard]] static double deviceSizeWidth(const QWidget* w) { return windowWidth(w); }
    [[nodiscard]] static double deviceSizeHeight(const QWidget* w) { return windowHeight(w); }
    // English literal for English, Arabic otherwise.
    [[nodiscard]] static QString tr(const QWidget* w, const L10nText& t) { return isAr(w) ? t.ar : t.en; }
    [[nodiscard]] static AppIcon directional(const QWidget* w, AppIcon ltr, AppIcon rtl) { return isAr(w) ? rtl : ltr; }

    static void showSnackBarMessage(QWidget* w, AppIcon icon, const QString& message, bool isError = false);
    static void clearSnackBarStack(QWidget* w);
    // Closes the topmost modal when `w` is in it; a page widget pops the page only with no modal open.
    static void safePop(QWidget* w);
};

using ContextExtension = Ctx;

// Nearest ancestor of exactly type T.
template <typename T>
[[nodiscard]] T* inhMaybeOf(const QWidget* w, bool listen = true)
{
    Q_UNUSED(listen); // Qt widgets re-read on their own signals; no rebuild dependency to register
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (p->metaObject() == &T::staticMetaObject)
            return static_cast<T*>(p);
    return nullptr;
}

template <typename T>
[[nodiscard]] T& inhOf(const QWidget* w, bool listen = true)
{
    if (T* t = inhMaybeOf<T>(w, listen))
        return *t;
    throw OutOfScopeError(std::string("Out of scope, not found inherited widget a ") + T::staticMetaObject.className() +
                          " of the exact type");
}

template <typename T>
[[nodiscard]] T& inheritFrom(const QWidget* w, const QString& aspect = {})
{
    Q_UNUSED(aspect);
    if (T* t = inhMaybeOf<T>(w, true))
        return *t;
    throw OutOfScopeError(std::string("Out of scope, not found inherited model a ") + T::staticMetaObject.className() +
                          " of the exact type");
}

// Snack bars of one window, shown one after the other at its bottom.
class SnackBarMessenger : public QObject {
    Q_OBJECT
public:
    struct Entry {
        AppIcon icon;
        QString message;
        bool isError;
        int durationMs;
    };
    [[nodiscard]] static SnackBarMessenger* of(QWidget* w);
    void enqueue(const Entry& e);
    void clear();
    [[nodiscard]] QWidget* current() const { return m_current; }
    [[nodiscard]] int queued() const { return static_cast<int>(m_queue.size()); }
    static constexpr int kDefaultDurationMs = 4000;

private:
    explicit SnackBarMessenger(QWidget* window);
    void showNext();
    void dismissCurrent();
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_current;
    std::vector<Entry> m_queue;
};

} // namespace tavrin::ui
