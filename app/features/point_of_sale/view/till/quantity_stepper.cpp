/*
 * Draws and runs a minus / number / plus control whose lengths follow the window size. Button
 * clicks and typed text both end in commit(), which clamps the number and hands it to onChanged
 * without storing it; the held value moves only when the owner calls setValue(). QtySpec::of()
 * works out the lengths, and applySpec() puts them on the child widgets at construction and again
 * after a parent or style change. The minus button reads the owner's value while painting, so it
 * must be repainted when that value moves.
 */
#include "features/point_of_sale/view/till/quantity_stepper.h"

#include "core/utils/extensions/context_extension.h"
#include "features/point_of_sale/view/till/till_style.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPainter>
#include <QSpacerItem>

namespace tavrin::pos::till {

namespace {

double within(double v, double lo, double hi) { return std::clamp(v, lo, hi); }

// A round minus or plus button.
class StepButton : public QAbstractButton {
public:
    StepButton(bool plus, QuantityStepper* owner) : QAbstractButton(owner), m_plus(plus), m_owner(owner)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(plus ? QStringLiteral("plus") : QStringLiteral("minus"));
    }
    // Hides QAbstractButton::iconSize(); paintEvent() reads this double, and applySpec() sets it.
    double iconSize = 16;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const auto& s = ui::Ctx::colorScheme(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        QColor fill = s.isDark() ? s.surfaceContainerHigh : s.surfaceContainerHighest;
        if (isDown())
            fill = fill.darker(110);
        p.setBrush(fill);
        const double d = std::min(width(), height());
        const QRectF circle((width() - d) / 2, (height() - d) / 2, d, d);
        p.drawEllipse(circle);
        const QRectF box(circle.center().x() - iconSize / 2, circle.center().y() - iconSize / 2, iconSize, iconSize);
        if (m_plus)
            paintTillIcon(p, TillIcon::plus, box, s.primary);
        else if (m_owner->minusShowsDelete())
            paintTillIcon(p, TillIcon::trash, box, s.error);
        else
            paintTillIcon(p, TillIcon::minus, box, s.primary);
    }

private:
    bool m_plus;
    QuantityStepper* m_owner;
};

} // namespace

// Each length is a base times k, held between a lower and an upper limit. With sm and k = 1.2 the
// row is 50.4 high, the button 40.8 and the field 52.8; with k = 2 the row would be 84 and is held
// at 52.
QtySpec QtySpec::of(ui::QtyStepperSize size, double k)
{
    switch (size) {
    case ui::QtyStepperSize::xs: // the till has nothing smaller than its row stepper
    case ui::QtyStepperSize::sm:
        return {within(42 * k, 42, 52), within(34 * k, 30, 48), within(16 * k, 16, 20), within(44 * k, 44, 60),
                within(6 * k, 6, 10), 0};
    case ui::QtyStepperSize::md:
        return {within(48 * k, 48, 58), within(38 * k, 40, 52), within(18 * k, 18, 22), within(52 * k, 52, 68),
                within(8 * k, 8, 12), within(6 * k, 6, 12)};
    case ui::QtyStepperSize::lg:
        break;
    }
    return {within(56 * k, 56, 68), within(44 * k, 48, 60), within(20 * k, 20, 24), within(64 * k, 64, 84),
            within(10 * k, 10, 14), within(8 * k, 8, 14)};
}

QuantityStepper::QuantityStepper(Params params, QWidget* parent) : QWidget(parent), m_p(std::move(params))
{
    setObjectName(QStringLiteral("quantityStepper"));
    m_minus = new StepButton(false, this);
    m_plus = new StepButton(true, this);
    m_field = new QLineEdit(this);
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setFrame(false);
    m_field->setValidator(new QIntValidator(0, 1000000, m_field));
    m_field->setInputMethodHints(Qt::ImhDigitsOnly);
    m_field->setEnabled(m_p.typingEnabled);
    // The digits stay left to right while the row around them follows the layout direction.
    m_field->setLayoutDirection(Qt::LeftToRight);
    m_field->setText(QString::number(m_p.value));
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    till::keepOwnMetrics(m_field);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_gapA = new QSpacerItem(6, 1, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_gapB = new QSpacerItem(6, 1, QSizePolicy::Fixed, QSizePolicy::Minimum);
    row->addWidget(m_minus);
    row->addItem(m_gapA);
    row->addWidget(m_field);
    row->addItem(m_gapB);
    row->addWidget(m_plus);
    // Widened to 64 bits before the step, so the result cannot overflow an int before commit()
    // clamps it.
    connect(m_minus, &QAbstractButton::clicked, this, [this] { commit(qint64(m_p.value) - 1); });
    connect(m_plus, &QAbstractButton::clicked, this, [this] { commit(qint64(m_p.value) + 1); });
    connect(m_field, &QLineEdit::textEdited, this, &QuantityStepper::onTextEdited);
    connect(m_field, &QLineEdit::returnPressed, this, &QuantityStepper::onSubmit);
    applySpec();
}

void QuantityStepper::applySpec()
{
    const QtySpec spec = QtySpec::of(m_p.size, minRatio(this));
    m_gapA->changeSize(int(spec.gap), 1, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_gapB->changeSize(int(spec.gap), 1, QSizePolicy::Fixed, QSizePolicy::Minimum);
    // The gap after plus sits at the end edge in either direction.
    layout()->setContentsMargins(0, 0, int(spec.gapAfterPlus), 0);
    // QSpacerItem::changeSize() takes effect only once the layout is invalidated.
    layout()->invalidate();
    const int d = int(std::lround(spec.buttonDiameter));
    m_minus->setFixedSize(d, d);
    m_plus->setFixedSize(d, d);
    // The cast holds because the constructor puts a StepButton in both pointers.
    static_cast<StepButton*>(m_minus)->iconSize = spec.icon;
    static_cast<StepButton*>(m_plus)->iconSize = spec.icon;
    m_field->setFixedWidth(int(std::lround(spec.fieldWidth)));
    m_field->setFont(till::font(this, 15, 700));
    till::keepOwnMetrics(m_field, till::font(this, 15, 700));
    setFixedHeight(int(std::lround(spec.rowHeight)));
}

// At k = 1 the sm size asks for 2 * 34 + 44 + 2 * 6 + 0 = 124 by 42.
QSize QuantityStepper::sizeHint() const
{
    const QtySpec spec = QtySpec::of(m_p.size, minRatio(this));
    return {int(2 * spec.buttonDiameter + spec.fieldWidth + 2 * spec.gap + spec.gapAfterPlus), int(spec.rowHeight)};
}

void QuantityStepper::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::StyleChange)
        applySpec();
}

// Takes the value as given, without clamping or calling onChanged, so an owner may call it from
// inside onChanged without starting a loop.
void QuantityStepper::setValue(int value)
{
    if (value == m_p.value)
        return;
    m_p.value = value;
    setText(QString::number(value));
    // The icon switches between minus and trash as the value reaches or leaves 1.
    m_minus->update();
}

int QuantityStepper::clamp(long long v) const
{
    if (v < m_p.minValue)
        return m_p.minValue;
    if (v > m_p.maxValue)
        return m_p.maxValue;
    return int(v);
}

// Reports only a real change: at 999 with a maximum of 999, plus asks for 1000, gets 999 back and
// calls nothing.
void QuantityStepper::commit(long long v)
{
    const int c = clamp(v);
    if (c != m_p.value && m_p.onChanged)
        m_p.onChanged(c);
}

// QLineEdit::setText() does not emit textEdited, so a correction made here does not come back
// through onTextEdited().
void QuantityStepper::setText(const QString& t)
{
    if (m_field->text() == t)
        return;
    m_field->setText(t);
    m_field->setCursorPosition(int(t.size()));
}

void QuantityStepper::onTextEdited(const QString& t)
{
    if (t.isEmpty()) {
        setText(QStringLiteral("0"));
        commit(0);
        return;
    }
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok)
        return;
    // With a maximum of 999, typing 1000 turns the field into 999. Leading zeros go the same way:
    // 5 typed after 0 gives 05, which becomes 5.
    const int c = clamp(v);
    if (QString::number(c) != t)
        setText(QString::number(c));
    commit(c);
}

void QuantityStepper::onSubmit()
{
    bool ok = false;
    const qlonglong v = m_field->text().toLongLong(&ok);
    if (!ok) {
        setText(QStringLiteral("0"));
        commit(0);
        return;
    }
    const int c = clamp(v);
    commit(c);
    setText(QString::number(c));
}

} // namespace tavrin::pos::till
