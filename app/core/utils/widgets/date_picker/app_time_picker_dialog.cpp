/*
 * Lets the user set an hour and a minute in a card and hands the result back a single time. Arrow
 * buttons, the wheel and the keys all end in stepHour() or stepMinute(), which wrap the value,
 * note the column last used and call refresh() to rewrite the two labels. confirm() and cancel()
 * both go through finish(), whose flag lets the first of them emit and drops the later ones. The
 * state is two integers; the labels are written from them and never read back.
 */
#include "core/utils/widgets/date_picker/app_time_picker_dialog.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace tavrin::ui {

namespace {

// One column: its arrow up, its two digits, its arrow down; the wheel steps it too.
class StepColumn : public QWidget {
public:
    // The label is created here, owned by this column as its parent, and its address is written
    // through `value`, so the caller can set its text later. `value` must therefore point to a
    // live pointer while the constructor runs. Both buttons reach the callback through m_step,
    // because `step` has been moved from by then.
    StepColumn(const QString& caption, std::function<void(int)> step, QLabel** value, QWidget* parent)
        : QWidget(parent), m_step(std::move(step))
    {
        const Theme& t = themeOf(parent);
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(4);
        auto* up = new AppActionButton(caption, this);
        up->setAppIcon(AppIcon::chevronUp);
        up->setIconOnly(true);
        up->setFilled(false);
        up->setOnPressed([this] { m_step(1); });
        auto* down = new AppActionButton(caption, this);
        down->setAppIcon(AppIcon::chevronDown);
        down->setIconOnly(true);
        down->setFilled(false);
        down->setOnPressed([this] { m_step(-1); });
        up->setObjectName(QStringLiteral("timePickerUp"));
        down->setObjectName(QStringLiteral("timePickerDown"));
        *value = new QLabel(this);
        (*value)->setTextFormat(Qt::PlainText);
        (*value)->setAlignment(Qt::AlignCenter);
        (*value)->setFont(t.font(TextRole::displaySmall));
        setLabelColor(*value, t.scheme.onSurface);
        auto* label = new QLabel(caption, this);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(t.font(TextRole::labelSmall));
        setLabelColor(label, t.scheme.onSurfaceVariant);
        col->addWidget(up, 0, Qt::AlignHCenter);
        col->addWidget(*value);
        col->addWidget(down, 0, Qt::AlignHCenter);
        col->addWidget(label);
    }

protected:
    // An event moves the value by one whatever its size: a vertical delta of 120 and one of 240
    // both give +1. A purely horizontal scroll has dy 0 and changes nothing. Accepting in either
    // case keeps the event from travelling on to a scrolling parent.
    void wheelEvent(QWheelEvent* e) override
    {
        const int dy = e->angleDelta().y();
        if (dy != 0)
            m_step(dy > 0 ? 1 : -1);
        e->accept();
    }

private:
    std::function<void(int)> m_step;
};

// In C++ the remainder takes the sign of the dividend, hence the second step: for wrap(-1, 24) the
// first remainder is -1, adding 24 gives 23, and 23 % 24 stays 23. wrap(60, 60) gives 0. n must be
// positive.
int wrap(int v, int n) { return ((v % n) + n) % n; }

} // namespace

AppTimePickerDialog::AppTimePickerDialog(QTime initial, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("timePicker"));
    setFocusPolicy(Qt::StrongFocus);
    // An invalid time leaves the member defaults, so the card opens at 00:00.
    if (initial.isValid()) {
        m_hour = initial.hour();
        m_minute = initial.minute();
    }
    const Theme& t = themeOf(this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 18, 20, 16);
    col->setSpacing(12);
    auto* title = new QLabel(Ctx::tr(this, TimePickerTexts::title), this);
    title->setTextFormat(Qt::PlainText);
    title->setFont(t.font(TextRole::titleMedium));
    setLabelColor(title, t.scheme.onSurface);
    col->addWidget(title);

    // Hours before minutes on the left, as a clock reads, in Arabic too.
    auto* clock = new QWidget(this);
    clock->setLayoutDirection(Qt::LeftToRight);
    auto* row = new QHBoxLayout(clock);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(new StepColumn(Ctx::tr(this, TimePickerTexts::hour), [this](int by) { stepHour(by); }, &m_hourLabel, clock));
    auto* colon = new QLabel(QStringLiteral(":"), clock);
    colon->setFont(t.font(TextRole::displaySmall));
    setLabelColor(colon, t.scheme.onSurfaceVariant);
    row->addWidget(colon);
    row->addWidget(new StepColumn(Ctx::tr(this, TimePickerTexts::minute), [this](int by) { stepMinute(by); }, &m_minuteLabel, clock));
    row->addStretch(1);
    // The StepColumn constructors have filled both label pointers by now; before those calls they
    // are still null.
    m_hourLabel->setObjectName(QStringLiteral("timePickerHour"));
    m_minuteLabel->setObjectName(QStringLiteral("timePickerMinute"));
    col->addWidget(clock);

    auto* actions = new QHBoxLayout();
    actions->addStretch(1);
    m_cancel = new AppActionButton(Ctx::tr(this, TimePickerTexts::cancel), this);
    m_cancel->setObjectName(QStringLiteral("timePickerCancel"));
    m_cancel->setFilled(false);
    m_cancel->setOnPressed([this] { cancel(); });
    m_confirm = new AppActionButton(Ctx::tr(this, TimePickerTexts::confirm), this);
    m_confirm->setObjectName(QStringLiteral("timePickerConfirm"));
    m_confirm->setOnPressed([this] { confirm(); });
    actions->addWidget(m_cancel);
    actions->addWidget(m_confirm);
    col->addLayout(actions);
    setFixedWidth(kCardWidth);
    // Must stay after the columns are built, since it writes through both label pointers.
    refresh();
}

// An invalid time is ignored and the shown one stays. Neither the key column nor the finished flag
// is touched, so a card that has already reported stays finished.
void AppTimePickerDialog::setTime(QTime t)
{
    if (!t.isValid())
        return;
    m_hour = t.hour();
    m_minute = t.minute();
    refresh();
}

// Also makes the hour the key column, so Up and Down carry on where an arrow button or the wheel
// was last used. 23 plus 1 gives 0.
void AppTimePickerDialog::stepHour(int by)
{
    m_focusColumn = 0;
    m_hour = wrap(m_hour + by, 24);
    refresh();
}

// The minute wraps without a carry into the hour: 10:59 stepped up becomes 10:00.
void AppTimePickerDialog::stepMinute(int by)
{
    m_focusColumn = 1;
    m_minute = wrap(m_minute + by, 60);
    refresh();
}

// Pads to two digits with zeros, so 7 reads "07".
QString AppTimePickerDialog::hourText() const { return QStringLiteral("%1").arg(m_hour, 2, 10, QLatin1Char('0')); }
QString AppTimePickerDialog::minuteText() const { return QStringLiteral("%1").arg(m_minute, 2, 10, QLatin1Char('0')); }

void AppTimePickerDialog::refresh()
{
    m_hourLabel->setText(hourText());
    m_minuteLabel->setText(minuteText());
}

void AppTimePickerDialog::confirm() { finish(time()); }
void AppTimePickerDialog::cancel() { finish(std::nullopt); }

void AppTimePickerDialog::finish(std::optional<QTime> t)
{
    // The flag is set before the signal goes out, so a slot that calls confirm() or cancel() again
    // finds it set and nothing is emitted twice. The card does not close or delete itself here.
    if (m_finished)
        return;
    m_finished = true;
    Q_EMIT finished(t);
}

void AppTimePickerDialog::keyPressEvent(QKeyEvent* e)
{
    // Left and Right choose the column (on screen, in either language); Up and Down step it.
    switch (e->key()) {
    case Qt::Key_Left:
        m_focusColumn = 0;
        break;
    case Qt::Key_Right:
        m_focusColumn = 1;
        break;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int by = e->key() == Qt::Key_Up ? 1 : -1;
        if (m_focusColumn == 0)
            stepHour(by);
        else
            stepMinute(by);
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        confirm();
        break;
    case Qt::Key_Escape:
        cancel();
        break;
    default:
        // The base class ignores keys it has no use for, which passes them to the parent;
        // returning here skips the accept() below, which would stop that.
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
}

void AppTimePickerDialog::paintEvent(QPaintEvent*)
{
    const Theme& t = themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(t.scheme.outlineVariant, 1));
    p.setBrush(t.scheme.surface);
    // The 1-wide outline is centred on its path, so the half-pixel inset keeps it whole: at width
    // 320 the path runs from 0.5 to 319.5 and the stroke covers 0 to 320.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

} // namespace tavrin::ui
