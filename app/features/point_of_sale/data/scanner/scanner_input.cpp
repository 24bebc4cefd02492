#include "features/point_of_sale/data/scanner/scanner_input.h"

#include "features/point_of_sale/data/scanner/sunmi_scanner_adapter.h"

#include <QCoreApplication>
#include <QDebug>
#include <QKeyEvent>

namespace tavrin::pos {

QString toString(ScannerSource s)
{
    switch (s) {
    case ScannerSource::builtIn: return QStringLiteral("ScannerSource.builtIn");
    case ScannerSource::camera: return QStringLiteral("ScannerSource.camera");
    case ScannerSource::keyboardEmulation: return QStringLiteral("ScannerSource.keyboardEmulation");
    case ScannerSource::usb: return QStringLiteral("ScannerSource.usb");
    }
    return {};
}

// --- adapter

std::expected<void, QString> ScannerInputAdapter::start()
{
    if (m_disposed || m_running)
        return {};
    m_running = true;
    auto started = onStart();
    if (!started)
        m_running = false;
    return started;
}

void ScannerInputAdapter::stop()
{
    if (!m_running)
        return;
    m_running = false;
    onStop();
}

std::expected<void, QString> ScannerInputAdapter::restart()
{
    stop();
    return start();
}

void ScannerInputAdapter::dispose()
{
    if (m_disposed)
        return;
    stop();
    m_disposed = true;
}

void ScannerInputAdapter::emitValue(const QString& text)
{
    if (!m_running || m_disposed)
        return;
    const QString value = text.trimmed();
    if (value.isEmpty())
        return;
    Q_EMIT result(ScannerResult{value, source(), m_clock.now()});
}

// --- keyboard wedge

KeyboardWedgeAdapter::KeyboardWedgeAdapter(const Clock& clock, TimerFactory& timers, QObject* parent)
    : ScannerInputAdapter(clock, parent), m_clock(clock), m_idle(timers.create())
{
    m_idle->setSingleShot(true);
    connect(m_idle.get(), &Timer::timeout, this, [this] { complete(); });
}

KeyboardWedgeAdapter::~KeyboardWedgeAdapter() { tearDown(); }

std::expected<void, QString> KeyboardWedgeAdapter::onStart()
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
    // Key events reach the application filter once per delivery; take the window's copy only.
    if (event->type() == QEvent::KeyPress && watched && watched->isWindowType())
        handleKey(*static_cast<QKeyEvent*>(event));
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
    if (text.size() != 1 || text.at(0).unicode() < 0x20)
        return false;
    const qint64 now = m_clock.nowMs();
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
    m_buffer.clear();
    m_firstKeyMs.reset();
    m_lastKeyMs.reset();
    if (text.size() < kMinLength || !first || !last)
        return;
    const double meanGap = static_cast<double>(*last - *first) / (text.size() - 1);
    if (meanGap > kMaxMeanGapMs) {
        qDebug().noquote() << "wedge: typed too slowly for a scanner, mean gap" << meanGap << "ms";
        return;
    }
    emitValue(text);
}

// --- arbiter

ScanArbiter::ScanArbiter(std::vector<ScannerInputAdapter*> adapters, const Clock& clock, QObject* parent)
    : QObject(parent), m_clock(clock)
{
    for (auto* a : adapters)
        m_adapters.emplace_back(a);
}

void ScanArbiter::start()
{
    if (m_disposed)
        return;
    if (!m_subscribed) {
        m_subscribed = true;
        for (auto& a : m_adapters)
            if (a)
                m_subscriptions.push_back(connect(a, &ScannerInputAdapter::result, this, &ScanArbiter::onResult));
    }
    for (auto& a : m_adapters)
        if (a && !a->isViewManaged())
            if (auto started = a->start(); !started)
                qDebug().noquote() << "scanner: an adapter did not start:" << started.error();
}

void ScanArbiter::stop()
{
    for (auto& a : m_adapters)
        if (a && !a->isViewManaged())
            a->stop();
}

void ScanArbiter::armSoftwareTrigger()
{
    for (auto& a : m_adapters)
        if (auto* t = dynamic_cast<SoftwareTriggerableAdapter*>(a.data()); t && a->isRunning() && !a->isDisposed())
            t->armSoftwareTrigger();
}

void ScanArbiter::disarmSoftwareTrigger()
{
    for (auto& a : m_adapters)
        if (auto* t = dynamic_cast<SoftwareTriggerableAdapter*>(a.data()))
            t->disarmSoftwareTrigger();
}

void ScanArbiter::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    for (auto& c : m_subscriptions)
        disconnect(c);
    m_subscriptions.clear();
    for (auto& a : m_adapters)
        if (a)
            a->dispose();
}

void ScanArbiter::onResult(const ScannerResult& r)
{
    if (m_disposed || m_locked)
        return;
    QString value;
    for (QChar c : r.value)
        if (c.unicode() > 0x1F)
            value += c;
    value = value.trimmed();
    if (value.isEmpty())
        return;
    const qint64 now = m_clock.nowMs();
    if (m_cooldownUntilMs && now < *m_cooldownUntilMs)
        return;
    const bool duplicate = m_lastValue == value && m_lastMs && now - *m_lastMs <= kDuplicateWindowMs;
    m_lastValue = value;
    m_lastMs = now;
    if (duplicate)
        return;
    m_cooldownUntilMs = now + kCooldownMs;
    Q_EMIT scanned(r.copyWith(value));
}

} // namespace tavrin::pos
