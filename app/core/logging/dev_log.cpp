/*
 * Passes development messages to a single replaceable sink. A channel checks the switch, then the
 * sink, and only then builds the message.
 */
#include "core/logging/dev_log.h"

#include <cstdio>

namespace tavrin {

namespace {
// The build macro wins over the environment. Without it the variable must read as the integer 1;
// "true" or "2" leaves the log off.
bool initialEnabled()
{
#ifdef TAVRIN_DEV_LOG_DEFAULT
    return true;
#else
    return qEnvironmentVariableIntValue("TAVRIN_DEV_LOG") == 1;
#endif
}

DevLog::Sink& sinkSlot()
{
    // Created on first use, so it is ready even when called while other globals are still being
    // set up.
    static DevLog::Sink slot = [](const QString& channel, const QString& line, const std::optional<QString>& error,
                                  const std::optional<QString>& stackTrace) {
        QString out = QStringLiteral("[") + channel + QStringLiteral("] ") + line;
        if (error)
            out += QStringLiteral(" | ") + *error;
        if (stackTrace && !stackTrace->isEmpty())
            out += QStringLiteral("\n") + *stackTrace;
        std::fprintf(stderr, "%s\n", qPrintable(out));
    };
    return slot;
}
} // namespace

bool DevLog::enabled = initialEnabled();

void DevLog::setSink(Sink sink) { sinkSlot() = std::move(sink); }
const DevLog::Sink& DevLog::sink() { return sinkSlot(); }

void DevChannelLog::operator()(const std::function<QString()>& message, std::optional<QString> error,
                               std::optional<QString> stackTrace) const
{
    if (!DevLog::enabled)
        return;
    // An empty sink silences the channels without building any text.
    if (const auto& s = DevLog::sink())
        s(m_name, message(), error, stackTrace);
}

} // namespace tavrin
