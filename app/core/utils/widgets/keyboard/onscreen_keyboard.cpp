#include "core/utils/widgets/keyboard/onscreen_keyboard.h"

#include "core/utils/widgets/kit_env/kit_environment.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/responsive.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tavrin::ui {

namespace n = keyboard_names;

OnscreenKeyboard::OnscreenKeyboard(const OnscreenKeyboardLayout& layout, OnscreenKeyboardTheme theme, QWidget* parent)
    : QWidget(parent), m_layout(layout), m_theme(std::move(theme)), m_mode(n::english)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Digits and letter rows read from the left in both languages.
    setLayoutDirection(Qt::LeftToRight);
    QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    if (!m_layout.mode(m_mode) && !m_layout.modes.isEmpty())
        m_mode = m_layout.modes.firstKey();
}

void OnscreenKeyboard::setKeyTheme(const OnscreenKeyboardTheme& theme)
{
    m_theme = theme;
    update();
}

void OnscreenKeyboard::setMode(const QString& name)
{
    if (name == m_mode || !m_layout.mode(name))
        return;
    m_mode = name;
    m_pressed.reset();
    update();
    Q_EMIT modeChanged(name);
}

void OnscreenKeyboard::setCapsLock(bool on)
{
    m_caps = on;
    update();
}

QWidget* OnscreenKeyboard::target() const { return m_target ? m_target.data() : QApplication::focusWidget(); }

void OnscreenKeyboard::placeIn(const QRect& area)
{
    const int h = std::min(area.height(), qRound(estimatedOnscreenKeyboardHeight(this)));
    const int w = std::min(area.width(), qRound(h * m_layout.aspectRatio));
    const bool right = m_corner == Qt::BottomRightCorner || m_corner == Qt::TopRightCorner;
    const bool bottom = m_corner == Qt::BottomLeftCorner || m_corner == Qt::BottomRightCorner;
    setGeometry(right ? area.right() + 1 - w : area.left(), bottom ? area.bottom() + 1 - h : area.top(), w, h);
}

std::optional<QString> OnscreenKeyboard::typedText(const OnscreenKey& key) const
{
    const OnscreenTextKey* t = key.text();
    if (!t)
        return std::nullopt;
    if (!m_caps)
        return t->text;
    // Caps lock types the secondary text where there is one, else the capital letter.
    return t->secondary ? *t->secondary : t->text.toUpper();
}

QString OnscreenKeyboard::faceText(const OnscreenKey& key) const
{
    if (const OnscreenActionKey* a = key.action())
        return a->label.value_or(QString());
    return typedText(key).value_or(QString());
}

int OnscreenKeyboard::heightForWidth(int w) const { return qRound(w / m_layout.aspectRatio); }

QSize OnscreenKeyboard::sizeHint() const { return {720, heightForWidth(720)}; }

QVector<QVector<OnscreenKeyboard::KeyHit>> OnscreenKeyboard::keyRects() const
{
    QVector<QVector<KeyHit>> out;
    const OnscreenKeyboardMode* mode = currentMode();
    if (!mode || mode->rows.isEmpty())
        return out;
    const QRectF inner = QRectF(rect()).marginsRemoved(m_theme.padding);
    const int rows = static_cast<int>(mode->rows.size());
    const double rowH = std::max(0.0, (inner.height() - mode->verticalSpacing * (rows - 1)) / rows);
    for (int r = 0; r < rows; ++r) {
        const OnscreenKeyboardRow& row = mode->rows[r];
        double total = row.leadingSpacer.value_or(0) + row.trailingSpacer.value_or(0);
        for (const OnscreenKey& k : row.keys)
            total += k.flex;
        const double unit = total > 0 ? inner.width() / total : 0;
        double x = inner.left() + row.leadingSpacer.value_or(0) * unit;
        const double y = inner.top() + r * (rowH + mode->verticalSpacing);
        QVector<KeyHit> hits;
        for (int i = 0; i < row.keys.size(); ++i) {
            const double w = row.keys[i].flex * unit;
            const QRectF cell(x, y, w, rowH);
            hits.push_back({r, i, cell.adjusted(m_theme.keyMarginHorizontal / 2, m_theme.keyMarginVertical / 2,
                                                -m_theme.keyMarginHorizontal / 2, -m_theme.keyMarginVertical / 2)});
            x += w;
        }
        out.push_back(hits);
    }
    return out;
}

std::optional<std::pair<int, int>> OnscreenKeyboard::keyAt(const QPointF& p) const
{
    for (const auto& row : keyRects())
        for (const KeyHit& h : row)
            if (h.rect.contains(p))
                return std::pair{h.row, h.index};
    return std::nullopt;
}

void OnscreenKeyboard::sendKey(int qtKey, const QString& text)
{
    QWidget* t = target();
    if (!t || t == this)
        return;
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(t, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(t, &release);
}

void OnscreenKeyboard::tapKey(int row, int index)
{
    const OnscreenKeyboardMode* mode = currentMode();
    if (!mode || row < 0 || row >= mode->rows.size() || index < 0 || index >= mode->rows[row].keys.size())
        return;
    const OnscreenKey key = mode->rows[row].keys[index]; // a mode switch replaces the rows
    if (const OnscreenTextKey* t = key.text()) {
        const QString typed = *typedText(key);
        sendKey(typed == QLatin1String(" ") ? Qt::Key_Space : Qt::Key_unknown, typed);
        Q_EMIT keyTapped(t->text);
        return;
    }
    const OnscreenActionKey& a = *key.action();
    if (a.name == n::capsLock)
        setCapsLock(!m_caps);
    else if (a.name == n::backspace)
        sendKey(Qt::Key_Backspace, {});
    else if (a.name == n::enter)
        sendKey(Qt::Key_Return, QStringLiteral("\r"));
    if (a.onTap)
        a.onTap(*this);
    Q_EMIT keyTapped(a.name);
}

void OnscreenKeyboard::mousePressEvent(QMouseEvent* e)
{
    m_pressed = keyAt(e->position());
    update();
}

void OnscreenKeyboard::mouseReleaseEvent(QMouseEvent* e)
{
    const auto pressed = m_pressed;
    m_pressed.reset();
    update();
    if (pressed && keyAt(e->position()) == pressed)
        tapKey(pressed->first, pressed->second);
}

void OnscreenKeyboard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), m_theme.background);
    const OnscreenKeyboardMode* mode = currentMode();
    if (!mode)
        return;
    QFont font = this->font();
    font.setPixelSize(qRound(m_theme.textKeyFontSize));
    font.setWeight(static_cast<QFont::Weight>(m_theme.textKeyFontWeight));
    for (const auto& row : keyRects())
        for (const KeyHit& h : row) {
            const OnscreenKey& key = mode->rows[h.row].keys[h.index];
            const OnscreenActionKey* a = key.action();
            const bool pressed = m_pressed == std::pair{h.row, h.index};
            const bool on = a && a->toggle && a->name == n::capsLock && m_caps;
            QColor bg = a ? (on || pressed ? m_theme.actionKeyActiveBackground : m_theme.actionKeyBackground)
                          : m_theme.textKeyBackground;
            const QColor fg = a ? m_theme.actionKeyForeground : m_theme.textKeyForeground;
            if (!a && pressed)
                bg = m_theme.actionKeyBackground;
            if (!a && m_theme.textKeyShadow) {
                p.setPen(Qt::NoPen);
                p.setBrush(m_theme.textKeyShadow->color);
                p.drawRoundedRect(h.rect.translated(m_theme.textKeyShadow->offset), m_theme.keyRadius,
                                  m_theme.keyRadius);
            }
            p.setPen(Qt::NoPen);
            p.setBrush(bg);
            p.drawRoundedRect(h.rect, m_theme.keyRadius, m_theme.keyRadius);
            const std::optional<AppIcon> icon = a ? a->icon : key.text()->icon;
            if (icon && !(a && a->label)) {
                const double s = std::min(22.0, std::min(h.rect.width(), h.rect.height()) * 0.6);
                paintIcon(p, *icon, QRectF(h.rect.center() - QPointF(s / 2, s / 2), QSizeF(s, s)), fg);
                continue;
            }
            // Tiny keyboards (narrow windows) shrink the label to stay inside its key.
            QFont f = font;
            f.setPixelSize(std::max(6, std::min(f.pixelSize(), qRound(h.rect.height() * 0.6))));
            p.setFont(f);
            p.setPen(fg);
            p.drawText(h.rect, Qt::AlignCenter, faceText(key));
        }
}

OnscreenKeyboardAttachment::OnscreenKeyboardAttachment(QWidget* field, OnscreenKeyboard* keyboard, UsePredicate use,
                                                       std::optional<QString> mode)
    : QObject(field), m_field(field), m_keyboard(keyboard), m_use(std::move(use)), m_mode(std::move(mode))
{
    if (!m_use)
        m_use = [](const QWidget* w) { return useOnscreenKeyboard(w); };
    field->installEventFilter(this);
}

OnscreenKeyboardAttachment* OnscreenKeyboardAttachment::attach(QWidget* field, OnscreenKeyboard* keyboard,
                                                               UsePredicate use, std::optional<QString> mode)
{
    return new OnscreenKeyboardAttachment(field, keyboard, std::move(use), std::move(mode));
}

void attachOnscreenKeyboard(QWidget* field, bool enabled, std::optional<QString> mode)
{
    if (!enabled || !field)
        return;
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    OnscreenKeyboardAttachment::attach(field, nullptr, [](const QWidget*) { return true; }, std::move(mode));
}

bool OnscreenKeyboardAttachment::eventFilter(QObject* o, QEvent* e)
{
    if (o != m_field || (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut))
        return false;
    if (!m_use(m_field))
        return false;
    if (e->type() == QEvent::FocusOut) {
        onscreenKeyboardVisibilityListener().setValue(false);
        return false;
    }
    onscreenKeyboardVisibilityListener().setValue(true);
    if (OnscreenKeyboard* keyboard = m_keyboard ? m_keyboard.data() : kitEnv(m_field)->onscreenKeyboard()) {
        const bool ar = Ctx::locale(m_field) == QLatin1String("ar");
        keyboard->setCorner(ar ? Qt::BottomRightCorner : Qt::BottomLeftCorner);
        keyboard->setMode(m_mode.value_or(onscreenKeyboardModeFor(m_field->locale())));
    }
    return false;
}

} // namespace tavrin::ui
