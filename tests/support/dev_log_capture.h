#pragma once

#include "core/logging/dev_log.h"

#include <QStringList>

namespace tavrin::testing {

// Turns the development channels on or off for a test and collects what they print, as
// "[channel] line"; the previous switch and sink come back at the end.
class DevLogCapture {
public:
    explicit DevLogCapture(bool enabled = true) : m_previousEnabled(DevLog::enabled), m_previousSink(DevLog::sink())
    {
        DevLog::enabled = enabled;
        DevLog::setSink([this](const QString& channel, const QString& line, const std::optional<QString>&,
                               const std::optional<QString>&) {
            m_lines << QStringLiteral("[%1] %2").arg(channel, line);
        });
    }
    ~DevLogCapture()
    {
        DevLog::enabled = m_previousEnabled;
        DevLog::setSink(m_previousSink);
    }
    DevLogCapture(const DevLogCapture&) = delete;
    DevLogCapture& operator=(const DevLogCapture&) = delete;

    [[nodiscard]] const QStringList& lines() const { return m_lines; }
    [[nodiscard]] QStringList containing(const QString& text) const { return m_lines.filter(text); }

private:
    bool m_previousEnabled;
    DevLog::Sink m_previousSink;
    QStringList m_lines;
};

} // namespace tavrin::testing
