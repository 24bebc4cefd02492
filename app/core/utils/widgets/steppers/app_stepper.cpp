/*
 * Paints a read-only row or column of step nodes and runs a quantity editor made of a minus
 * button, a text field and a plus button. The stepper holds no state beyond what its constructor
 * received; each paint derives node and connector looks from the current index and the all-done
 * flag. In the editor, button presses and typing meet in commit(), which reports a clamped number
 * to the owner but does not store it. The owner answers through setValue(), which updates the
 * number, text and buttons. After handRawInput(), typing goes to the owner as text instead, and
 * the widget tracks a clamped number for the buttons.
 */
#include "core/utils/widgets/steppers/app_stepper.h"
#include "core/utils/layout/kit_marks.h"

#include "core/utils/widgets/keyboard/onscreen_keyboard.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace tavrin::ui {

// With current 1 of three steps, the states are done, active, pending. A current equal to the step
// count marks every step done, just as allDone does.
StepState stepStateFor(int i, int current, bool allDone)
{
    if (allDone || i < current)
        return StepState::done;
    return i == current ? StepState::active : StepState::pending;
}

// Connector i joins node i to node i + 1, so it turns solid once step i is done: with current 2,
// connectors 0 and 1 are solid and 2 is dashed.
bool connectorSolid(int i, int current, bool allDone) { return allDone || i < current; }

AppStepper::AppStepper(QVector<AppStepItem> steps, int current, Qt::Orientation axis, bool allDone, double nodeSize,
                       QWidget* parent)
    : QWidget(parent), m_steps(std::move(steps)), m_current(current), m_axis(axis), m_allDone(allDone), m_node(nodeSize)
{
}

QSize AppStepper::sizeHint() const
{
    if (m_axis == Qt::Horizontal)
        return {int(m_steps.size() * (m_node + 60)), int(m_node + 4 + 18)};
    // The 36 per step must match the advance at the end of the vertical loop in paintEvent().
    return {240, int(m_steps.size() * (m_node + 36))};
}

static void drawConnector(QPainter& p, QPointF a, QPointF b, bool solid, const ColorScheme& s)
{
    QPen pen(solid ? s.primary : s.outlineVariant, 2, Qt::SolidLine, Qt::RoundCap);
    if (!solid)
        pen.setDashPattern({2, 2}); // 4 long every 8, in units of the pen width
    p.setPen(pen);
    p.drawLine(a, b);
}

void AppStepper::paintEvent(QPaintEvent*)
{
    const Theme& t = themeOf(this);
    const ColorScheme& s = t.scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int n = int(m_steps.size());
    const QColor idle = s.onSurfaceVariant.isValid() ? s.onSurfaceVariant : s.onSurface;
    // Returns whether the step is done or active, so that the text beside the node can follow the
    // node's colour.
    auto node = [&](QPointF c, int i) {
        const StepState st = stepStateFor(i, m_current, m_allDone);
        const bool on = st != StepState::pending;
        p.setBrush(withOpacity(s.primary, 0.1));
        p.setPen(QPen(on ? s.primary : s.outlineVariant, on ? 1.5 : 1));
        p.drawEllipse(c, m_node / 2, m_node / 2);
        paintIcon(p, m_steps[i].icon, QRectF(c.x() - 8, c.y() - 8, 16, 16), on ? s.primary : idle);
        return on;
    };
    if (m_axis == Qt::Horizontal) {
        const TextStyle cs = t.style(TextRole::labelSmall).withWeight(600);
        double capW = 0;
        for (auto& st : m_steps)
            capW = std::max(capW, textSize(st.caption, cs).width());
        // All columns are as wide as the widest caption, or the node if that is wider, and the
        // leftover width is split between them. At width 400 with three 80-wide columns, the gap
        // is 80 and the centres lie at 40, 200 and 360.
        const double colW = std::max(m_node, capW);
        // A single step has no gap, and the test also avoids dividing by zero.
        const double gapW = n > 1 ? (width() - n * colW) / (n - 1) : 0;
        for (int i = 0; i < n; ++i) {
            double x = i * (colW + gapW) + colW / 2;
            if (rtl)
                x = width() - x;
            const QPointF c(x, m_node / 2 + 1);
            if (i + 1 < n) {
                double x2 = (i + 1) * (colW + gapW) + colW / 2;
                if (rtl)
                    x2 = width() - x2;
                const double dir = rtl ? -1 : 1;
                // The line starts 4 beyond the column's edge, not the node's. With centres 40 and
                // 200 and 80-wide columns it runs from 84 to 156; right to left, dir flips both
                // offsets.
                drawConnector(p, QPointF(x + dir * (colW / 2 + 4), c.y()), QPointF(x2 - dir * (colW / 2 + 4), c.y()),
                              connectorSolid(i, m_current, m_allDone), s);
            }
            const bool on = node(c, i);
            drawText(p, QRectF(x - colW / 2, m_node + 5, colW, cs.lineHeightPx() + 2), m_steps[i].caption, cs,
                     on ? s.primary : idle);
        }
        return;
    }
    const TextStyle ts = t.style(TextRole::labelMedium).withSize(12).withWeight(600);
    const TextStyle cs = t.style(TextRole::labelSmall);
    double y = 0;
    for (int i = 0; i < n; ++i) {
        const double cx = rtl ? width() - m_node / 2 - 1 : m_node / 2 + 1;
        const QPointF c(cx, y + m_node / 2);
        const bool on = node(c, i);
        const double tx = rtl ? 0 : m_node + 13;
        const double tw = width() - m_node - 13;
        // AlignAbsolute keeps left and right as physical sides, since rtl has already picked the
        // side here.
        const int align = Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
        drawText(p, QRectF(tx, y + 3, tw, ts.lineHeightPx()), m_steps[i].title, ts, on ? s.onSurface : idle, align);
        drawText(p, QRectF(tx, y + 3 + ts.lineHeightPx() + 2, tw, cs.lineHeightPx()), m_steps[i].caption, cs,
                 withOpacity(idle, 0.7), align);
        // The line is 28 long with 4 free at each end, which adds up to the 36 between one node's
        // bottom and the next one's top.
        if (i + 1 < n)
            drawConnector(p, QPointF(cx, y + m_node + 4), QPointF(cx, y + m_node + 4 + 28),
                          connectorSolid(i, m_current, m_allDone), s);
        y += m_node + 36;
    }
}

// ---- QuantityStepper ----

QtyStepperMetrics qtyMetrics(QtyStepperSize s)
{
    switch (s) {
    case QtyStepperSize::xs:
        return {23, 13, 25, 16, 8};
    case QtyStepperSize::sm:
        return {32, 16, 40, 4, 12};
    case QtyStepperSize::md:
        return {40, 20, 48, 4, 12};
    case QtyStepperSize::lg:
        return {48, 24, 56, 8, 12};
    }
    // Reached only by a value outside the enumerators; it gets the md sizes.
    return {40, 20, 48, 4, 12};
}

QuantityStepper::QuantityStepper(int value, int maximum, std::function<void(int)> onChanged, QtyStepperSize size,
                                 QWidget* parent)
    : QWidget(parent), m_value(value), m_max(maximum), m_onChanged(std::move(onChanged)), m_size(size)
{
    const QtyStepperMetrics m = qtyMetrics(size);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(m.gap));
    // Numbers stay left to right in both languages.
    setLayoutDirection(Qt::LeftToRight);
    m_minus = new QToolButton(this);
    m_plus = new QToolButton(this);
    for (QToolButton* b : {m_minus, m_plus}) {
        b->setFixedSize(int(m.button), int(m.button));
        b->setIconSize(QSize(int(m.glyph), int(m.glyph)));
        b->setCursor(Qt::PointingHandCursor);
    }
    m_minus->setAccessibleName(QStringLiteral("-"));
    m_plus->setAccessibleName(QStringLiteral("+"));
    connect(m_minus, &QToolButton::clicked, this, &QuantityStepper::pressMinus);
    connect(m_plus, &QToolButton::clicked, this, &QuantityStepper::pressPlus);
    m_field = new QLineEdit(QString::number(value), this);
    m_field->setFixedSize(int(m.field), int(m.button));
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setMaxLength(7);
    // Seven digits at most always fit an int. The pattern also accepts empty text, so Enter on an
    // empty field still emits returnPressed and reaches submit().
    m_field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,7}")), m_field));
    m_field->setInputMethodHints(Qt::ImhDigitsOnly);
    m_field->setFrame(false);
    markKitEditor(m_field, true);
    m_field->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;padding:5px 0 0 0;}"));
    // textEdited fires for the user's edits but not for setText(), so text written by setValue()
    // or submit() is not reported back as typing.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (m_onTyped) {
            // The buttons step on from what was typed, held in range; the text stays as typed.
            bool ok = false;
            // Parsed and clamped in 64 bits because handRawInput() may allow more digits than an
            // int holds. With a maximum of 10, typing 25 holds 10, so minus then reports 9; empty
            // text holds 1.
            const qint64 n = t.toLongLong(&ok);
            const int held = int(std::clamp<qint64>(ok ? n : 1, 1, std::max(1, m_max)));
            if (held != m_value) {
                m_value = held;
                restyle();
            }
            m_onTyped(t);
            return;
        }
        // An emptied field reports nothing, which lets the user clear it before typing a new
        // number.
        if (t.isEmpty())
            return;
        bool ok = false;
        const int n = t.toInt(&ok);
        if (ok)
            commit(n);
    });
    connect(m_field, &QLineEdit::returnPressed, this, &QuantityStepper::submit);
    attachOnscreenKeyboard(m_field, useOnscreenKeyboard(parent), QStringLiteral("numeric"));
    installTapOutsideUnfocus(); // a tap outside removes the focus and commits nothing
    row->addWidget(m_minus);
    row->addWidget(m_field);
    row->addWidget(m_plus);
    restyle();
}

// Leaves m_value alone: until the owner calls setValue(), another press starts from the same
// number. The inner max keeps the clamp bounds in order, so a maximum of 0 gives the range 1 to 1.
void QuantityStepper::commit(int n)
{
    const int c = std::clamp(n, 1, std::max(1, m_max));
    if (c != m_value && m_onChanged)
        m_onChanged(c); // a commit never writes the field's text
}

void QuantityStepper::pressMinus()
{
    if (minusEnabled())
        commit(m_value - 1);
}

void QuantityStepper::pressPlus()
{
    if (plusEnabled())
        commit(m_value + 1);
}

// Text that does not parse, such as an empty field, counts as 1. The text is then normalised even
// if the number did not change: 007 becomes 7, and 12 under a maximum of 5 becomes 5.
void QuantityStepper::submit()
{
    if (m_onTyped)
        return; // the owner has seen every edit and judges the text itself
    bool ok = false;
    int n = m_field->text().toInt(&ok);
    if (!ok)
        n = 1;
    n = std::clamp(n, 1, std::max(1, m_max));
    commit(n);
    if (m_field->text() != QString::number(n))
        m_field->setText(QString::number(n));
}

void QuantityStepper::handRawInput(std::function<void(const QString&)> onTyped, int digits)
{
    m_onTyped = std::move(onTyped);
    m_field->setMaxLength(digits);
    const QValidator* old = m_field->validator();
    m_field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), m_field));
    // setValidator() does not delete the previous validator, which would otherwise stay a child of
    // the field until the field dies.
    delete old;
    // textChanged also covers setText(), so the width follows numbers set by the owner as well as
    // typed ones.
    connect(m_field, &QLineEdit::textChanged, this, [this] { fitField(); });
    fitField();
}

void QuantityStepper::fitField()
{
    // A long typed number stays readable: the field grows with its text past its usual width.
    if (!m_onTyped)
        return;
    const int usual = int(qtyMetrics(m_size).field);
    m_field->setFixedWidth(std::max(usual, m_field->fontMetrics().horizontalAdvance(m_field->text()) + 12));
}

void QuantityStepper::setValue(int v)
{
    // In raw mode the text may differ from the held number: with 25 typed and 10 held,
    // setValue(10) keeps 25 on screen.
    if (v == m_value)
        return; // the same value again leaves the text being typed alone
    m_value = v;
    const QString t = QString::number(v);
    if (m_field->text() != t) {
        m_field->setText(t);
        m_field->setCursorPosition(int(t.size()));
    }
    restyle();
}

bool QuantityStepper::event(QEvent* e)
{
    if (e->type() == QEvent::Polish || e->type() == QEvent::PaletteChange)
        restyle();
    return QWidget::event(e);
}

// Rebuilds everything that depends on the theme or on the value. It needs both buttons and the
// field, so the constructor calls it last.
void QuantityStepper::restyle()
{
    const Theme& t = themeOf(this);
    const ColorScheme& s = t.scheme;
    const QtyStepperMetrics m = qtyMetrics(m_size);
    auto style = [&](QToolButton* b, bool enabled, bool plus) {
        const QColor bg = enabled ? (plus ? s.primary : s.onPrimary)
                                  : withOpacity(s.surfaceContainerHighest.isValid() ? s.surfaceContainerHighest : s.surface, 0.5);
        const QColor fg = enabled ? (plus ? s.onPrimary : s.onSurface) : withOpacity(s.onSurface, 0.3);
        b->setEnabled(enabled);
        // Style sheets read an integer alpha as 0 to 255, so alpha() goes in unscaled.
        b->setStyleSheet(QStringLiteral("QToolButton{background:rgba(%1,%2,%3,%4);border:none;border-radius:%5px;}")
                             .arg(bg.red()).arg(bg.green()).arg(bg.blue()).arg(bg.alpha()).arg(int(m.radius)));
        // The glyph's colour is baked into the pixmap, so it is drawn again whenever the enabled
        // state or theme changes.
        b->setIcon(QIcon(iconPixmap(plus ? AppIcon::plus : AppIcon::minus, int(m.glyph), fg, 2.4, devicePixelRatioF())));
    };
    style(m_minus, minusEnabled(), false);
    style(m_plus, plusEnabled(), true);
    m_field->setFont(t.style(TextRole::labelMedium).withHeight(1.0).font());
    // Must follow setFont(), because the width is measured with the field's current font.
    fitField();
    QPalette pal = m_field->palette();
    pal.setColor(QPalette::Text, s.onSurface);
    m_field->setPalette(pal);
}

} // namespace tavrin::ui
