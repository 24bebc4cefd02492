/*
 * Runs each settings change as a processing state, an awaited repository write, then an idle or
 * error state. The new value enters the state only once its write has succeeded; until then, and
 * after a failure, the old locale and theme stay in place. The text forms at the top serve
 * printing.
 */
#include "core/settings/view/state/settings_bloc.h"

#include <stdexcept>

namespace tavrin {

namespace {
QString optText(const std::optional<QString>& v) { return v ? *v : QStringLiteral("null"); }
QString optText(const std::optional<AppTheme>& v) { return v ? v->toString() : QStringLiteral("null"); }
} // namespace

QString SettingsState::toString() const
{
    // Shared by the three kinds: an idle state with locale "ar" and no theme prints
    // "SettingsState.idle(locale: ar, appTheme: null)".
    const QString tail = QStringLiteral("locale: ") + optText(locale) + QStringLiteral(", appTheme: ") + optText(appTheme)
        + QLatin1Char(')');
    switch (kind) {
    case Kind::idle: return QStringLiteral("SettingsState.idle(") + tail;
    case Kind::processing: return QStringLiteral("SettingsState.processing(") + tail;
    case Kind::error: return QStringLiteral("SettingsState.error(cause: ") + optText(cause) + QStringLiteral(", ") + tail;
    }
    return {};
}

QString SettingsEvent::toString() const
{
    if (const auto* t = std::get_if<UpdateTheme>(&value))
        return QStringLiteral("SettingsEvent.updateTheme(appTheme: ") + t->appTheme.toString() + QLatin1Char(')');
    const auto& l = std::get<UpdateLocale>(value);
    return QStringLiteral("SettingsEvent.updateLocale(locale: ") + QLocale::languageToCode(l.locale.language())
        + QLatin1Char(')');
}

SettingsBloc::SettingsBloc(SettingsState initial, std::shared_ptr<LocaleRepository> locales,
                           std::shared_ptr<ThemeRepository> themes, QObject* parent)
    : Bloc(std::move(initial), QStringLiteral("SettingsBloc"), parent), m_locales(std::move(locales)),
      m_themes(std::move(themes))
{
    // No policy is given, so the handler is Sequential: a second change waits until the first
    // write has ended.
    on<SettingsEvent>([this](const SettingsEvent& e, Emitter emit) { return handle(e, emit); });
}

std::optional<SettingsState> SettingsBloc::stateForError(const QString& error) const
{
    // After a failed write this equals the error state that handle has already emitted, so
    // emitState drops it and listeners are not notified twice.
    return SettingsState::error(error, state().locale, state().appTheme);
}

// The event is taken by value because the pointers into it are used again after co_await; the
// coroutine frame keeps it alive.
QCoro::Task<> SettingsBloc::handle(SettingsEvent event, Emitter emit)
{
    // This copy stays accurate across the write, since no other settings event is handled
    // meanwhile.
    const SettingsState current = emit.state();
    emit(SettingsState::processing(current.locale, current.appTheme));
    // The repositories outlive the container's run; copy what the handler needs before awaiting.
    auto themes = m_themes;
    auto locales = m_locales;
    if (const auto* t = std::get_if<UpdateTheme>(&event.value)) {
        const StoreResult r = co_await themes->setTheme(t->appTheme);
        if (!r) {
            emit(SettingsState::error(r.error(), current.locale, current.appTheme));
            // Emitting alone would end the run normally; the throw is what carries the error to
            // the observer's onError.
            throw std::runtime_error(r.error().toStdString());
        }
        emit(SettingsState::idle(current.locale, t->appTheme));
    } else {
        const auto& l = std::get<UpdateLocale>(event.value);
        const StoreResult r = co_await locales->setLocale(l.locale);
        if (!r) {
            emit(SettingsState::error(r.error(), current.locale, current.appTheme));
            throw std::runtime_error(r.error().toStdString());
        }
        // Only the language code is kept in the state, so an Arabic locale for Egypt becomes "ar",
        // while the repository receives the full locale.
        emit(SettingsState::idle(QLocale::languageToCode(l.locale.language()), current.appTheme));
    }
}

} // namespace tavrin
