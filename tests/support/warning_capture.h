/*
 * Swaps in a Qt message handler for the object's lifetime and keeps the warnings for a test to
 * search. The handler is a plain function, so the lines live in one static list shared by all
 * captures.
 */
#pragma once

#include <QStringList>
#include <QtGlobal>

namespace tavrin::testing {

// Collects the warnings logged while it lives (on any thread), then puts the previous handler back.
class WarningCapture {
public:
    // Starts empty, whatever an earlier capture collected.
    WarningCapture() : m_previous(qInstallMessageHandler(&WarningCapture::record)) { lines().clear(); }
    ~WarningCapture() { qInstallMessageHandler(m_previous); }
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;

    [[nodiscard]] QStringList containing(const QString& text) const { return lines().filter(text); }
    [[nodiscard]] QString all() const { return lines().join(QLatin1Char('\n')); }

private:
    static QStringList& lines()
    {
        static QStringList kept;
        return kept;
    }
    static void record(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        // Messages of other types are dropped, not passed to the previous handler.
        if (type == QtWarningMsg)
            lines() << message;
    }
    QtMessageHandler m_previous;
};

} // namespace tavrin::testing
