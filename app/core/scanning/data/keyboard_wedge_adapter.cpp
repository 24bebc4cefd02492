/*
 * Tells scanner input from human typing by its timing. While listening, an application-wide event
 * filter hands window key presses to handleKey, which collects characters and the times of the
 * first and last one. Enter, Tab or the idle timer then leads to complete, which checks length and
 * speed and publishes through emitValue. A static pointer names the one adapter that listens.
 */
#include "core/scanning/data/keyboard_wedge_adapter.h"

#include "core/scanning/data/window_key_press.h"

#include <QCoreApplication>
#include <QDebug>
#include <QKeyEvent>

namespace tavrin::scanning {

KeyboardWedgeAdapter::KeyboardWedgeAdapter(const Clock& clock, TimerFactory& timers, QObject* parent)
    : ScannerInputAdapter(clock, parent), m_clock(clock), m_idle(timers.create())
{
    m_idle->setSingleShot(true);
    connect(m_idle.get(), &Timer::timeout, this, [this] { complete(); });
}

KeyboardWedgeAdapter::~KeyboardWedgeAdapter() { tearDown(); }

Result<void> KeyboardWedgeAdapter::onStart()
{
    // Only one wedge listens in the whole application: the newest silences the one before.
    if (s_claim && s_claim != this)
        s_claim->tearDown();
    s_claim = this;
    if (!m_listening && QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
        m_listening = true;
    }
    return {};
}

void KeyboardWedgeAdapter::onStop() { tearDown(); }

void KeyboardWedgeAdapter::tearDown()
{
    if (m_listening && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    m_listening = false;
    m_idle->stop();
    m_buffer.clear();
    m_firstKeyMs.reset();
    m_lastKeyMs.reset();
    // Only the holder gives up the claim; an adapter silenced earlier must not release its
    // successor's.
    if (s_claim == this)
        s_claim = nullptr;
}

void KeyboardWedgeAdapter::dispose()
{
    ScannerInputAdapter::dispose();
    m_idle->stop();
}

bool KeyboardWedgeAdapter::eventFilter(QObject* watched, QEvent* event)
{
    if (const QKeyEvent* key = windowKeyPress(watched, event))
        handleKey(*key);
    return false;
}

bool KeyboardWedgeAdapter::handleKey(const QKeyEvent& event)
{
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat() || !m_listening)
        return false;
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter || event.key() == Qt::Key_Tab) {
        m_idle->stop();
        complete();
        return false;
    }
    const QString text = event.text();
    // Keys without text, such as Shift or the arrows, leave the buffer and both times untouched,
    // so they do not break a burst.
    if (text.size() != 1 || text.at(0).unicode() < 0x20)
        return false;
    const qint64 now = m_clock.nowMs();
    // This limit is shorter than the idle pause: a key 420 ms after the last one discards the old
    // characters before the 450 ms timer could publish them.
    if (m_lastKeyMs && now - *m_lastKeyMs > kResetGapMs) {
        m_buffer.clear();
        m_firstKeyMs.reset();
        m_lastKeyMs.reset();
    }
    if (!m_firstKeyMs)
        m_firstKeyMs = now;
    m_lastKeyMs = now;
    m_buffer += text;
    m_idle->start(kIdleMs);
    return false;
}

void KeyboardWedgeAdapter::complete()
{
    const QString text = m_buffer;
    const auto first = m_firstKeyMs;
    const auto last = m_lastKeyMs;
    // Cleared before the checks and the signal, so a rejected burst never runs into the next one.
    m_buffer.clear();
    m_firstKeyMs.reset();
    m_lastKeyMs.reset();
    if (text.size() < kMinLength || !first || !last)
        return;
    // n characters have n - 1 gaps, and the minimum length keeps the divisor at 2 or more. Five
    // characters over 80 ms average 20 ms and pass; four over 600 ms average 200 ms and are
    // dropped. The time of the closing Enter or Tab does not count.
    const double meanGap = static_cast<double>(*last - *first) / (text.size() - 1);
    if (meanGap > kMaxMeanGapMs) {
        qDebug().noquote() << "wedge: typed too slowly for a scanner, mean gap" << meanGap << "ms";
        return;
    }
    emitValue(text);
}

} // namespace tavrin::scanning
