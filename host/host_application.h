#pragma once

#include <QApplication>

#include <functional>

namespace tavrin::host {

// The program's application object. An exception that escapes an event handler or a slot stops
// here, where Qt delivers the event: it goes to the framework-error handler (what went wrong,
// and the event and receiver it was delivered to) and the event loop goes on.
class HostApplication final : public QApplication {
    Q_OBJECT
public:
    using FrameworkErrorHandler = std::function<void(const QString& error, const QString& where)>;

    HostApplication(int& argc, char** argv);

    void setFrameworkErrorHandler(FrameworkErrorHandler handler) { m_frameworkError = std::move(handler); }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void frameworkError(const QString& error, QObject* receiver, QEvent* event);

    FrameworkErrorHandler m_frameworkError;
};

} // namespace tavrin::host
