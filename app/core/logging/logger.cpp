/*
 * Turns Qt log messages into records, prints each to the console and emits those from info up on
 * `logged`. info() and warning() go through Qt's macros, which reach handle() only once
 * installMessageHandler() has run; error() calls handle() itself until then. Qt's message has no
 * place for an error text or stack trace, so these travel beside it in a thread-local that
 * handle() empties. Printing happens on the calling thread, publishing on the logger's own.
 */
#include "core/logging/logger.h"
#include "core/logging/log.h"

#include <QDateTime>
#include <QThread>

#include <cstdio>

namespace tavrin {

namespace {
// The structured parts of the record being written by Logger::error, picked up by the handler.
struct PendingRecord {
    std::optional<QString> error;
    std::optional<QString> stackTrace;
    bool active = false;
};
// Qt calls the handler on the thread that logs, so a per-thread slot joins error() to its own
// message and errors on two threads cannot mix.
thread_local PendingRecord t_pending;
thread_local int t_publishDepth = 0;
// Qt takes a plain function as handler, so the logger it serves has to be reachable through a
// global.
LoggerLogging* g_handlerOwner = nullptr;

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (g_handlerOwner)
        g_handlerOwner->handle(type, QString::fromLatin1(context.category ? context.category : "default"), text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

QString levelLabel(LoggerLevel level)
{
    switch (level) {
    case LoggerLevel::verbose: return QStringLiteral("VERBOSE");
    case LoggerLevel::debug: return QStringLiteral("DEBUG");
    case LoggerLevel::info: return QStringLiteral("INFO");
    case LoggerLevel::warning: return QStringLiteral("WARNING");
    case LoggerLevel::error: return QStringLiteral("ERROR");
    }
    return {};
}
} // namespace

QString toString(LoggerLevel level)
{
    return QStringLiteral("LoggerLevel(%1)").arg(static_cast<int>(level));
}

QString levelName(LoggerLevel level)
{
    return QStringLiteral("LoggerLevel.") + levelLabel(level).toLower();
}

// Matches exact numbers and rounds nothing: 900 gives warning, 950 falls to verbose.
LoggerLevel levelFromSeverity(int severity)
{
    switch (severity) {
    case 1000: return LoggerLevel::error;
    case 900: return LoggerLevel::warning;
    case 800: return LoggerLevel::info;
    case 500:
    case 400: return LoggerLevel::debug;
    default: return LoggerLevel::verbose;
    }
}

// The bare text goes along as the record's error: "boom" gives the message "Zone error: boom" and
// the error "boom".
void Logger::logZoneError(const QString& err, std::optional<QString> stackTrace)
{
    error(QStringLiteral("Zone error: ") + err, err, std::move(stackTrace));
}

void Logger::logFrameworkError(const FrameworkErrorDetails& details)
{
    if (details.silent)
        return;
    error(QStringLiteral("Framework error: ") + details.exception, details.exception, details.stackTrace);
}

bool Logger::logPlatformDispatcherError(const QString& err, std::optional<QString> stackTrace)
{
    error(QStringLiteral("Platform Dispatcher Error: ") + err, err, std::move(stackTrace));
    return true;
}

LoggerLogging::LoggerLogging()
{
    // Queued delivery of `logged` to a receiver on another thread needs the record's type
    // registered.
    qRegisterMetaType<LogMessage>();
    setObjectName(QString::fromLatin1(kName));
    m_console = [](const QString& line) { std::fprintf(stderr, "%s\n", qPrintable(line)); };
}

LoggerLogging::~LoggerLogging()
{
    // Only the current owner puts the previous handler back; a logger that another has replaced
    // leaves the global state alone.
    if (m_installed && g_handlerOwner == this) {
        qInstallMessageHandler(reinterpret_cast<QtMessageHandler>(m_previousHandler));
        g_handlerOwner = nullptr;
    }
}

void LoggerLogging::setConsole(std::function<void(const QString&)> console) { m_console = std::move(console); }

void LoggerLogging::installMessageHandler()
{
    if (m_installed)
        return;
    // Set before the handler goes in, so the first message routed here already finds its owner.
    g_handlerOwner = this;
    m_previousHandler = reinterpret_cast<void*>(qInstallMessageHandler(messageHandler));
    m_installed = true;
}

void LoggerLogging::info(const QString& message) { qCInfo(lcApp).noquote() << message; }
void LoggerLogging::warning(const QString& message) { qCWarning(lcApp).noquote() << message; }

void LoggerLogging::error(const QString& message, std::optional<QString> err, std::optional<QString> stackTrace)
{
    t_pending = {std::move(err), std::move(stackTrace), true};
    if (m_installed)
        qCCritical(lcApp).noquote() << message;
    else // without the handler the record would never reach the stream
        handle(QtCriticalMsg, QString::fromLatin1(lcApp().categoryName()), message);
    // Qt skips the handler when the category is disabled; without this reset the next message on
    // this thread would pick up the stale error.
    t_pending = {};
}

void LoggerLogging::handle(QtMsgType type, const QString& category, const QString& text)
{
    LogMessage record;
    record.message = text;
    switch (type) {
    case QtDebugMsg: record.level = LoggerLevel::debug; break;
    case QtInfoMsg: record.level = LoggerLevel::info; break;
    case QtWarningMsg: record.level = LoggerLevel::warning; break;
    case QtCriticalMsg:
    case QtFatalMsg: record.level = LoggerLevel::error; break;
    }
    if (t_pending.active) {
        record.error = t_pending.error;
        record.stackTrace = t_pending.stackTrace;
        // Emptied before the console and the subscribers run, so a line they log does not inherit
        // this error.
        t_pending = {};
    }
    if (m_console) {
        QString line = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz")) + QLatin1Char(' ')
            + levelLabel(record.level) + QStringLiteral(" [") + category + QStringLiteral("] ") + text;
        // An error equal to the message is not printed twice.
        if (record.error && *record.error != text)
            line += QStringLiteral("\n  error: ") + *record.error;
        if (record.stackTrace && !record.stackTrace->isEmpty())
            line += QStringLiteral("\n  ") + *record.stackTrace;
        m_console(line);
    }
    // Debug (500) lies below info (800): such a line is printed but not published.
    if (record.level < LoggerLevel::info)
        return;
    if (QThread::currentThread() != thread()) {
        // The record is captured by copy because the call runs later, in the logger thread's event
        // loop.
        QMetaObject::invokeMethod(this, [this, record] { publish(record); }, Qt::QueuedConnection);
        return;
    }
    publish(record);
}

void LoggerLogging::publish(const LogMessage& record)
{
    // A subscriber that logs while handling a record is printed but not published again,
    // so error tracking can never feed itself.
    if (t_publishDepth > 0)
        return;
    ++t_publishDepth;
    Q_EMIT logged(record);
    --t_publishDepth;
}

LoggerLogging& logger()
{
    // The first caller's thread becomes the logger's thread, where records are published.
    static LoggerLogging* instance = new LoggerLogging(); // lives for the process
    return *instance;
}

} // namespace tavrin
