#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace tavrin {

// The application's levels, in ascending severity; the number is what they compare by.
enum class LoggerLevel : int { verbose = 300, debug = 500, info = 800, warning = 900, error = 1000 };

[[nodiscard]] QString toString(LoggerLevel level);   // "LoggerLevel(800)"
[[nodiscard]] QString levelName(LoggerLevel level);  // "LoggerLevel.info"
[[nodiscard]] LoggerLevel levelFromSeverity(int severity);

// One record as the application sees it.
struct LogMessage {
    QString message;
    std::optional<QString> error;
    std::optional<QString> stackTrace;
    LoggerLevel level = LoggerLevel::info;
};

struct LogOptions {
    LoggerLevel level = LoggerLevel::info;
    bool printToConsole = true;
    bool printTime = true;
    bool printCategory = true;
    bool colors = false;
};

// An uncaught error of the toolkit. A silent one is expected noise and writes nothing.
struct FrameworkErrorDetails {
    QString exception;
    std::optional<QString> stackTrace;
    bool silent = false;
};

// The application logger's contract. `logged` is the record stream: delivered synchronously
// while the record is written (records from other threads arrive queued on the logger's thread).
class Logger : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void info(const QString& message) = 0;
    virtual void warning(const QString& message) = 0;
    virtual void error(const QString& message, std::optional<QString> error = std::nullopt,
                       std::optional<QString> stackTrace = std::nullopt) = 0;

    template <class F>
    auto runLogging(F&& body, const LogOptions& = {}) { return body(); }

    void logZoneError(const QString& error, std::optional<QString> stackTrace = std::nullopt);
    void logFrameworkError(const FrameworkErrorDetails& details);
    bool logPlatformDispatcherError(const QString& error, std::optional<QString> stackTrace = std::nullopt);

Q_SIGNALS:
    void logged(const tavrin::LogMessage& record);
};

// The logger over Qt's logging: it installs the process's message handler, so every
// qCInfo/qCWarning/qCCritical line of any category is formatted, printed and, from info up,
// published on `logged`.
class LoggerLogging final : public Logger {
    Q_OBJECT
public:
    static constexpr const char* kName = "KavLogger";

    LoggerLogging();
    ~LoggerLogging() override;

    void info(const QString& message) override;
    void warning(const QString& message) override;
    void error(const QString& message, std::optional<QString> error = std::nullopt,
               std::optional<QString> stackTrace = std::nullopt) override;

    // Where printed lines go (stderr unless replaced); tests silence or capture it.
    void setConsole(std::function<void(const QString& line)> console);
    // Routes Qt's messages here; the previous handler comes back on destruction.
    void installMessageHandler();

    // Called by the message handler for every Qt message.
    void handle(QtMsgType type, const QString& category, const QString& text);

private:
    void publish(const LogMessage& record);

    std::function<void(const QString&)> m_console;
    bool m_installed = false;
    void* m_previousHandler = nullptr;
};

// The process-wide application logger, created on first use.
LoggerLogging& logger();

} // namespace tavrin

Q_DECLARE_METATYPE(tavrin::LogMessage)
