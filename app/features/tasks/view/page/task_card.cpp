/*
 * Shows one task as a card: name, pills, description, date and a footer with the person and an
 * approval shortcut. The constructor builds the lasting widgets and bind() fills them, so one card
 * can be bound again and again, to the same task or to another. bind() keeps a copy of the task,
 * has arrange() place name and pills, and has setPill() renew the chips that changed. Selection
 * goes through m_lit, whose progress paintEvent() turns into the frame. Taps hand the stored copy
 * to the callbacks.
 */
#include "features/tasks/view/page/task_card.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/clock_animation.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/tasks/view/common/task_view_parts.h"
#include "features/tasks/view/page/task_tones.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavrin::tasks {

namespace {

// Milliseconds the frame takes between its plain and its selected look.
constexpr int kFrameMs = 180;
// Width of the start edge on a fully selected card; an unselected one has 0.6 there.
constexpr double kLitEdge = 5;

// A missing user and a blank name both give nullopt, so bind() can go on to its next choice with
// one test. The name itself comes back untrimmed.
std::optional<QString> nameOf(const std::optional<User>& u)
{
    if (!u || u->name.trimmed().isEmpty())
        return std::nullopt;
    return u->name;
}

// The footer's strip under the date.
class FooterBand : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Read at each paint, so the band stores no colour that a theme change could leave stale.
        const ui::ColorScheme& s = ui::themeOf(this).scheme;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ui::withOpacity(s.onSurface, s.isDark() ? 0.06 : 0.035));
        p.drawRoundedRect(QRectF(rect()), 8, 8);
    }
};

} // namespace

TaskCard::TaskCard(Action onOpen, Action onApprove, QWidget* parent)
    : QFrame(parent), m_onOpen(std::move(onOpen)), m_onApprove(std::move(onApprove))
{
    setObjectName(QStringLiteral("taskCard"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(16, 12, 14, 12);
    m_column->setSpacing(8);

    m_name = new ClampedLabel(2, this);
    m_name->setObjectName(QStringLiteral("taskCardName"));
    // Neither m_name nor m_pills gets a place in a layout here; arrange() gives them one at
    // binding.
    m_pills = new QWidget(this);
    m_pillRow = new QHBoxLayout(m_pills);
    m_pillRow->setContentsMargins(0, 0, 0, 0);
    m_pillRow->setSpacing(6);
    m_firstRow = new QHBoxLayout;
    m_firstRow->setSpacing(12);
    m_column->addLayout(m_firstRow);

    m_description = new ClampedLabel(2, this);
    m_description->setObjectName(QStringLiteral("taskCardDescription"));
    m_column->addWidget(m_description);

    auto* dateRow = new QHBoxLayout;
    dateRow->setSpacing(6);
    m_dateIcon = new QLabel(this);
    m_dateIcon->setTextFormat(Qt::PlainText);
    m_dateIcon->setFixedSize(14, 14);
    dateRow->addWidget(m_dateIcon);
    m_date = new QLabel(this);
    m_date->setTextFormat(Qt::PlainText);
    m_date->setObjectName(QStringLiteral("taskCardDate"));
    dateRow->addWidget(m_date, 1);
    m_column->addLayout(dateRow);

    auto* band = new FooterBand(this);
    auto* footer = new QHBoxLayout(band);
    footer->setContentsMargins(8, 6, 8, 6);
    footer->setSpacing(8);
    m_avatar = new InitialsAvatar(12, band);
    footer->addWidget(m_avatar);
    m_person = new ClampedLabel(1, band);
    m_person->setObjectName(QStringLiteral("taskCardPerson"));
    // With Ignored the name's own width doesn't count, so a long name can't push the card wider;
    // the stretch gives it what the avatar and the pending slot leave.
    m_person->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    footer->addWidget(m_person, 1);
    m_pendingSlot = new QWidget(band);
    m_pendingRow = new QHBoxLayout(m_pendingSlot);
    m_pendingRow->setContentsMargins(0, 0, 0, 0);
    m_pendingRow->setSpacing(4);
    footer->addWidget(m_pendingSlot);
    m_column->addWidget(band);

    m_lit = std::make_unique<ui::ClockAnimation>(this, kFrameMs);
    // The frame value is ignored here because paintEvent() reads it from m_lit itself.
    m_lit->onFrame = [this](double) { update(); };
}

TaskCard::~TaskCard() = default;

void TaskCard::arrange(bool wide)
{
    if (m_wide == wide)
        return;
    m_wide = wide;
    // Both widgets are taken out of both layouts, since removing one from a layout that doesn't
    // hold it does nothing. So the former arrangement needn't be known, and neither widget ends up
    // placed twice.
    m_firstRow->removeWidget(m_name);
    m_firstRow->removeWidget(m_pills);
    m_column->removeWidget(m_pills);
    m_column->removeWidget(m_name);
    if (wide) {
        // Name first, the pills at the end of the row.
        m_firstRow->addWidget(m_name, 1, Qt::AlignTop);
        m_firstRow->addWidget(m_pills, 0, Qt::AlignTop);
    } else {
        // Index 0 and 1 put pills and name above m_firstRow, now empty, and the description.
        m_column->insertWidget(0, m_pills, 0, Qt::AlignLeading);
        m_column->insertWidget(1, m_name);
    }
}

// Keeps the chip when text and both colours are unchanged, else puts a new one in its place. The
// index isn't checked: bind() uses 0 for priority, 1 for type, 2 for status. The first calls must
// come in that order, as a new chip is appended to the row.
void TaskCard::setPill(int index, const QString& text, const QColor& tone, const QColor& fill)
{
    Pill& pill = m_pill[index];
    if (pill.chip && pill.text == text && pill.tone == tone && pill.fill == fill)
        return;
    pill.text = text;
    pill.tone = tone;
    pill.fill = fill;
    ui::AppStatusChip::Options o;
    o.color = tone;
    o.background = fill;
    o.borderColor = ui::withOpacity(tone, 0.25);
    auto* chip = new ui::AppStatusChip(text, o, m_pills);
    chip->setObjectName(QStringLiteral("taskCardPill"));
    if (pill.chip) {
        m_pillRow->replaceWidget(pill.chip, chip);
        // deleteLater() waits for the event loop; hiding at once keeps the old chip from showing
        // beside the new one until then.
        pill.chip->hide();
        pill.chip->deleteLater();
    } else {
        m_pillRow->addWidget(chip);
    }
    pill.chip = chip;
    chip->show();
}

void TaskCard::bind(const TaskEntity& t, const TaskCardContext& c, bool selected)
{
    const ui::Theme& theme = ui::themeOf(this);
    const ui::ColorScheme& s = theme.scheme;
    // Must be worked out before m_task is overwritten; it decides below whether the frame glides
    // or jumps.
    const bool sameTask = m_hasTask && m_task.id == t.id;
    m_task = t;
    m_hasTask = true;
    arrange(c.wide);

    const QColor priority = t.priorityColorFor(c.dark);
    setPill(0, TaskEntity::getLocalizedValue(t.priority, c.lists.priorities, t.priority, c.languageCode), priority,
            ui::withOpacity(priority, 0.14));
    setPill(1, TaskEntity::getLocalizedValue(t.type, c.lists.types, t.type, c.languageCode), s.secondary,
            ui::withOpacity(s.secondary, 0.12));
    const QColor status = statusColor(t, s);
    setPill(2, TaskEntity::getLocalizedValue(t.status, c.lists.statuses, t.status, c.languageCode), status,
            ui::withOpacity(status, 0.12));

    ui::TextStyle nameStyle = theme.style(ui::TextRole::titleSmall).withWeight(600);
    m_name->setStyle(nameStyle, s.onSurface);
    m_name->setText(t.name);
    // Trimming serves the blank test: "  " hides the label, while " Call" is shown with its space.
    // A non-empty result also proves that the optional holds a value, which makes the dereference
    // below valid.
    const QString description = t.description.value_or(QString()).trimmed();
    m_description->setStyle(theme.style(ui::TextRole::bodySmall), s.outline);
    m_description->setText(description.isEmpty() ? QString() : *t.description);
    m_description->setVisible(!description.isEmpty());

    const QColor muted = s.onSurfaceVariant;
    m_dateIcon->setPixmap(ui::iconPixmap(ui::AppIcon::calendar, 14, muted, 2.0, devicePixelRatioF()));
    m_date->setFont(theme.font(ui::TextRole::bodySmall));
    ui::setLabelColor(m_date, muted);
    // A due date is shown with its caption; without one the creation date stands alone, and
    // today's date if that is missing too.
    if (t.dueDate)
        m_date->setText(ui::tx(this, "Due Date", "تاريخ الاستحقاق") + QLatin1Char(' ') + t.dueDateLocalized(c.languageCode));
    else
        m_date->setText(taskDateText(t.createdAt ? t.createdAt->date() : c.today, c.languageCode));

    // The responsible user comes first, then the creator.
    std::optional<QString> person = nameOf(t.responsible);
    if (!person)
        person = nameOf(t.creator);
    m_avatar->setLook(ui::withOpacity(s.primary, 0.18), s.primary, theme.style(ui::TextRole::labelSmall).withWeight(700));
    // Takes the optional, not the text shown below, so the "Undefined" placeholder is never turned
    // into initials.
    m_avatar->setInitials(initialsOf(person, InitialsCase::upper));
    m_person->setStyle(theme.style(ui::TextRole::labelMedium), s.onSurface);
    m_person->setText(person.value_or(ui::tx(this, "Undefined", "غير محدد")));

    // The approval shortcut: on "My Tasks", while the decision is still to come.
    const bool pending = t.isApproval && !t.isApproved && c.mine;
    // Chip and button are made and dropped as a pair, so testing m_pending covers both. They are
    // rebuilt when the priority colour changes; when nothing is pending they stay, hidden with
    // their slot.
    if (pending && (!m_pending || m_pendingTone != priority)) {
        if (m_pending) {
            m_pending->hide();
            m_pending->deleteLater();
            m_approve->hide();
            m_approve->deleteLater();
        }
        m_pendingTone = priority;
        ui::AppStatusChip::Options o;
        o.color = priority;
        o.background = ui::withOpacity(priority, 0.14);
        o.borderColor = ui::withOpacity(priority, 0.25);
        m_pending = new ui::AppStatusChip(ui::tx(this, "Pending Action", "بانتظار الإجراء"), o, m_pendingSlot);
        m_pending->setObjectName(QStringLiteral("taskCardPending"));
        m_pendingRow->addWidget(m_pending);
        const ui::AppIcon arrow = layoutDirection() == Qt::RightToLeft ? ui::mirrored(ui::AppIcon::arrowForward)
                                                                       : ui::AppIcon::arrowForward;
        m_approve = new ui::AppToolbarIconButton(arrow, ui::tx(this, "Pending Action", "بانتظار الإجراء"), priority, m_pendingSlot);
        m_approve->setObjectName(QStringLiteral("taskCardApprove"));
        m_approve->setFixedSize(28, 28);
        // Reads m_task at the tap, not at creation, so a button kept through later binds reports
        // the task bound last.
        m_approve->setOnTap([this] {
            if (m_onApprove)
                m_onApprove(m_task);
        });
        m_pendingRow->addWidget(m_approve);
    }
    m_pendingSlot->setVisible(pending);

    // The frame moves to its new look over 180 ms; another task is shown at once.
    if (!sameTask)
        m_lit->jumpTo(selected ? 1 : 0);
    else if (selected != m_selected)
        m_lit->animateTo(selected ? 1 : 0);
    // Stored after the comparison above. Binding the same task with the same selection leaves a
    // running animation alone.
    m_selected = selected;
    update();
}

// QWidget's version asks the column layout, and gives -1 if the layout's height doesn't depend on
// width.
int TaskCard::heightForWidth(int width) const { return QFrame::heightForWidth(width); }

QString TaskCard::nameText() const { return m_name->text(); }
QString TaskCard::descriptionText() const { return m_description->isVisibleTo(this) ? m_description->text() : QString(); }
QString TaskCard::dateText() const { return m_date->text(); }
QString TaskCard::personText() const { return m_person->text(); }
QString TaskCard::initials() const { return m_avatar->initials(); }

QStringList TaskCard::pillTexts() const
{
    QStringList out;
    for (const Pill& p : m_pill)
        out << p.text;
    return out;
}

// Asks relative to the card, so the answer is right even while the card itself isn't on screen.
bool TaskCard::offersApproval() const { return m_pendingSlot->isVisibleTo(this); }
// Null when no approval is offered, though a button from an earlier bind may still exist.
QWidget* TaskCard::approvalButton() const { return offersApproval() ? m_approve : nullptr; }
// Raw progress from 0 to 1, before the easing that paintEvent() applies.
double TaskCard::litness() const { return m_lit->value(); }

// Paints the frame as two stacked shapes: the whole card in the border colour, then the fill,
// inset so that a rim stays visible.
void TaskCard::paintEvent(QPaintEvent*)
{
    const ui::ColorScheme& s = ui::themeOf(this).scheme;
    const double t = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(m_lit->value());
    const QColor fill = s.isDark() ? s.surfaceContainer : s.onPrimary;
    const QColor border = ui::lerpColor(ui::withOpacity(s.outline, 0.18), s.primary, t);
    // Halfway through, progress 0.5 eases to 0.875, giving an edge of 0.6 + 4.4 * 0.875 = 4.45 and
    // other sides of 0.95.
    const double edge = 0.6 + (kLitEdge - 0.6) * t;
    const double side = 0.6 + 0.4 * t;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF r = QRectF(rect());
    p.setBrush(border);
    p.drawRoundedRect(r, 12, 12);
    // The start edge is the wide one: left, or right in Arabic.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // A selected card 300 wide is filled from x = 5 to 299, or from 1 to 295 right to left.
    const QRectF inner = r.adjusted(rtl ? side : edge, side, rtl ? -edge : -side, -side);
    p.setBrush(fill);
    // The radius shrinks with the inset, so the inner corners follow the outer ones.
    p.drawRoundedRect(inner, 12 - side, 12 - side);
}

void TaskCard::mouseReleaseEvent(QMouseEvent* e)
{
    // Letting go outside the card cancels the tap, and before the first bind there is no task to
    // open. The card is still used after m_onOpen returns, so the callback must not delete it
    // directly.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_hasTask && m_onOpen)
        m_onOpen(m_task);
    QFrame::mouseReleaseEvent(e);
}

} // namespace tavrin::tasks
