#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <optional>

namespace tavrin {

// Development log channels: remote calls and sync steps describe themselves here at no cost in
// production, since a message is only built while the switch is on.
class DevChannelLog {
public:
    explicit DevChannelLog(QString name) : m_name(std::move(name)) {}

    [[nodiscard]] const QString& name() const { return m_name; }

    void operator()(const std::function<QString()>& message, std::optional<QString> error = std::nullopt,
                    std::optional<QString> stackTrace = std::nullopt) const;

    // "→ label" before the call, "← OK label" after it, "✗ label failed" when it throws
    // (the error goes on unchanged).
    template <class T>
    QCoro::Task<T> traced(QString label, QCoro::Task<T> call) const
    {
        return tracedOn(*this, std::move(label), std::move(call)); // the channel is copied into the frame
    }

private:
    template <class T>
    static QCoro::Task<T> tracedOn(DevChannelLog self, QString label, QCoro::Task<T> call)
    {
        self([&] { return QStringLiteral("→ ") + label; });
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(call);
                self([&] { return QStringLiteral("← OK ") + label; });
            } else {
                T result = co_await std::move(call);
                self([&] { return QStringLiteral("← OK ") + label; });
                co_return result;
            }
        } catch (const std::exception& e) {
            self([&] { return QStringLiteral("✗ ") + label + QStringLiteral(" failed"); },
                    QString::fromUtf8(e.what()));
            throw;
        }
    }

    QString m_name;
};

class DevLog {
public:
    // Off unless the build or the TAVRIN_DEV_LOG environment variable turns it on.
    static bool enabled;

    [[nodiscard]] static DevChannelLog channel(const QString& name) { return DevChannelLog(name); }

    // The development console: (channel, line, error, stackTrace). Defaults to stderr.
    using Sink = std::function<void(const QString&, const QString&, const std::optional<QString>&,
                                    const std::optional<QString>&)>;
    static void setSink(Sink sink);
    static const Sink& sink();
};

} // namespace tavrin
