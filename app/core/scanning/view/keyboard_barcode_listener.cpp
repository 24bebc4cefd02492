#include "core/scanning/view/keyboard_barcode_listener.h"

#include "core/scanning/data/window_key_press.h"
#include "core/time/clock.h"
#include "core/utils/widgets/modal/modal_navigator.h"

#include <QAbstractSpinBox>
#include <QWindow>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace tavrin::scanning {

KeyboardBarcodeListener::KeyboardBarcodeListener(QWidget* owner, const Clock& clock,
                                                 std::function<void(const QString&)> onScan, std::function<void()> onEscape)
    : QObject(owner), m_owner(owner), m_clock(clock), m_onScan(std::move(onScan)), m_onEscape(std::move(onEscape))
{
    qApp->installEventFilter(this);
}

KeyboardBarcodeListener::~KeyboardBarcodeListener()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

namespace {

bool modalOpen(const QWidget* owner)
{
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return true;
    const ui::ModalNavigator* nav = ui::ModalNavigator::of(owner);
    return nav && nav->depth() > 0;
}

// A modal rests the listener unless the listener is the top modal's own: a sheet that listens
// for scans asked for them, and whatever opens above it rests the listener again.
bool modalRestsScans(const QWidget* owner)
{
    if (!modalOpen(owner))
        return false;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return true;
    const ui::ModalRoute* own = ui::ModalNavigator::routeOf(owner);
    return !own || own != ui::ModalNavigator::of(owner)->top();
}

bool textFieldFocused()
{
    QWidget* f = QApplication::focusWidget();
    return qobject_cast<QLineEdit*>(f) || qobject_cast<QTextEdit*>(f) || qobject_cast<QPlainTextEdit*>(f)
        || qobject_cast<QAbstractSpinBox*>(f);
}

} // namespace

bool KeyboardBarcodeListener::isListening() const
{
    return m_owner && m_owner->isVisible() && !modalRestsScans(m_owner) && !textFieldFocused();
}

bool KeyboardBarcodeListener::eventFilter(QObject* watched, QEvent* event)
{
    const QKeyEvent* key = windowKeyPress(watched, event);
    if (!key || !m_owner || static_cast<QObject*>(m_owner->window()->windowHandle()) != watched)
        return false;
    if (key->key() == Qt::Key_Escape) {
        if (!m_owner->isVisible() || modalOpen(m_owner) || !m_onEscape)
            return false;
        m_buffer.clear();
        m_onEscape();
        return true;
    }
    if (!isListening()) {
        m_buffer.clear();
        m_lastKeyMs.reset();
        return false;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // A late Enter ends nothing: the gathered keys were typed, not scanned.
        const bool late = m_lastKeyMs && m_clock.nowMs() - *m_lastKeyMs > kBufferWindowMs;
        const QString code = late ? QString() : m_buffer;
        m_buffer.clear();
        m_lastKeyMs.reset();
        if (!code.isEmpty() && m_onScan)
            m_onScan(code);
        return false;
    }
    const QString text = key->text();
    if (key->key() > 255 || text.isEmpty() || text.at(0).unicode() < 0x20)
        return false;
    const qint64 now = m_clock.nowMs();
    if (m_lastKeyMs && now - *m_lastKeyMs > kBufferWindowMs)
        m_buffer.clear();
    m_buffer += text;
    m_lastKeyMs = now;
    return false;
}

} // namespace tavrin::scanning
