/*
 * Turns the reports of state containers into log entries. onEvent remembers the event's type for
 * its container and onChange reads it back to name the cause of a transition, so the two share one
 * table keyed by the container's address.
 */
#include "core/logging/app_bloc_observer.h"
#include "core/logging/logger.h"
#include "core/logging/redaction.h"
#include "core/state/bloc.h"

namespace tavrin {

QString typeOfTextForm(const QString& text)
{
    // "Loaded(items: 3)" gives "Loaded"; a text without a parenthesis is kept whole, apart from
    // the trimming.
    const qsizetype paren = text.indexOf(QLatin1Char('('));
    return (paren < 0 ? text : text.left(paren)).trimmed();
}

AppBlocObserver::AppBlocObserver(Logger& logger) : m_logger(logger) {}

// A new container can get the address of an old one, so a leftover entry must not be taken for its
// event.
void AppBlocObserver::onCreate(const BlocBase& bloc) { m_lastEventType.remove(&bloc); }

void AppBlocObserver::onEvent(const BlocBase& bloc, const QString& event)
{
    const QString type = typeOfTextForm(event);
    m_lastEventType.insert(&bloc, type);
    m_logger.info(QStringLiteral("Bloc: ") + bloc.name() + QStringLiteral(" | ") + type + QStringLiteral("\nEvent: ")
                  + redactAndCut(event, kEventCut));
}

void AppBlocObserver::onChange(const BlocBase& bloc, const QString& current, const QString& next)
{
    // With no event recorded the lookup gives an empty string and the first line ends after the
    // bar.
    m_logger.info(QStringLiteral("Bloc: ") + bloc.name() + QStringLiteral(" | ") + m_lastEventType.value(&bloc)
                  + QStringLiteral("\nTransition: ") + typeOfTextForm(current) + QStringLiteral(" => ")
                  + typeOfTextForm(next) + QStringLiteral("\nNew State: ") + redactAndCut(next, kStateCut));
}

void AppBlocObserver::onError(const BlocBase& bloc, const QString& error)
{
    const QString safe = redactSecrets(error);
    m_logger.error(QStringLiteral("Bloc: ") + bloc.name() + QStringLiteral(" | ") + safe, safe);
}

void AppBlocObserver::onClose(const BlocBase& bloc) { m_lastEventType.remove(&bloc); }

} // namespace tavrin
