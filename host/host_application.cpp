/*
 * Overrides Qt's event delivery so that an exception becomes a report with the error text, the
 * event and the receiver. The report goes to the installed handler, or to the host log while none
 * is set.
 */
#include "host_application.h"

#include "host_log.h"

#include <QEvent>
#include <QMetaEnum>

#include <exception>

namespace tavrin::host {

HostApplication::HostApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool HostApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        frameworkError(QString::fromUtf8(e.what()), receiver, event);
    } catch (...) {
        frameworkError(QStringLiteral("unknown error"), receiver, event);
    }
    // After an exception the event counts as not handled.
    return false;
}

void HostApplication::frameworkError(const QString& error, QObject* receiver, QEvent* event)
{
    // The key is null for a value the enum does not name, so a custom event type 1001 is reported
    // as "1001".
    const char* type = event ? QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type()) : nullptr;
    QString where = QStringLiteral("while delivering %1 to %2")
                        .arg(type ? QString::fromLatin1(type) : QString::number(event ? int(event->type()) : 0),
                             receiver ? QString::fromLatin1(receiver->metaObject()->className())
                                          : QStringLiteral("nothing"));
    // A named receiver reads like: while delivering Timer to QTimer "poll".
    if (receiver && !receiver->objectName().isEmpty())
        where += QStringLiteral(" \"%1\"").arg(receiver->objectName());
    if (m_frameworkError)
        m_frameworkError(error, where);
    else
        qCCritical(lcHost).noquote() << QStringLiteral("Uncaught error %1: %2").arg(where, error);
}

} // namespace tavrin::host
