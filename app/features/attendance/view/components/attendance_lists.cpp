/*
 * Draws the attendance lists: the roster card of who is present, the history card, the chip and
 * initials badge they share, and the row that lays history cards side by side. Cards build their
 * child widgets once in the constructor, and bind() then fills in a record, so one widget can show
 * different records in turn. The free functions prepare the data: rosterOrder puts present people
 * first, and historyLines cuts the records into lines for HistoryLineRow. A row's number of cards
 * is fixed when it is built, so the lines bound to it should be cut with the same column count.
 */
#include "features/attendance/view/components/attendance_lists.h"

#include "core/utils/layout/responsive.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/settings/setting_modal.h"
#include "features/attendance/support/attendance_texts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin::attendance {

namespace {

// A widget with no kit environment counts as not Arabic; the first test also keeps the pointer
// from being followed when null.
bool arabicFor(const QWidget* w) { return ui::kitEnv(w) && ui::kitEnv(w)->isAr(); }

QLabel* oneLine(QWidget* parent, ui::TextRole role, const QColor& color)
{
    QLabel* l = styled(QString(), parent, role, color);
    l->setWordWrap(false);
    l->setMinimumWidth(0);
    // Ignored makes the layout disregard the text's own width, so a long name is cut off and
    // doesn't widen the card.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return l;
}

// The card's frame: a rounded border in the primary colour at 20 %, over `fill` when given.
void paintCard(QWidget* w, const std::optional<QColor>& fill, bool hovered)
{
    QPainter p(w);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& scheme = ui::themeOf(w).scheme;
    // The half-pixel inset puts the centre of the 1-pixel pen inside the widget; on the bare rect
    // half of the line would be clipped.
    const QRectF r = QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(ui::withOpacity(scheme.primary, 0.2), 1));
    QColor brush = fill.value_or(Qt::transparent);
    if (hovered) {
        QColor tint = scheme.onSurface;
        tint.setAlphaF(0.06);
        // The hover tint shows only where there is no fill. A card with a fill keeps it here and
        // has to draw its own tint on top, as AttendanceHistoryCard does.
        brush = brush.alpha() ? brush : tint;
    }
    p.setBrush(brush);
    p.drawRoundedRect(r, 12, 12);
}

} // namespace

ToneChip::ToneChip(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setWordWrap(false);
    setFont(ui::themeOf(parent).font(ui::TextRole::labelSmall));
    setContentsMargins(8, 2, 8, 2);
    setForegroundRole(QPalette::WindowText);
}

// Derives fill and border from one colour by opacity. Clearing the explicit colours is what makes
// paintEvent go back to the derived ones after an earlier setColors.
void ToneChip::setTone(const QColor& tone, double fillAlpha, double borderAlpha)
{
    m_tone = tone;
    m_fillAlpha = fillAlpha;
    m_borderAlpha = borderAlpha;
    m_fill.reset();
    m_border.reset();
    ui::setLabelColor(this, tone);
    update();
}

// Sets the three colours outright. They win over the opacities from setTone until setTone is
// called again.
void ToneChip::setColors(const QColor& text, const QColor& fill, const QColor& border)
{
    m_tone = text;
    m_fill = fill;
    m_border = border;
    ui::setLabelColor(this, text);
    update();
}

QSize ToneChip::sizeHint() const
{
    const QFontMetrics fm(font());
    // Leaves room for the margins set in the constructor, 8 on both sides and 2 above and below,
    // plus 2 pixels each way. Changing those margins means changing 18 and 6 too.
    return {fm.horizontalAdvance(text()) + 18, fm.height() + 6};
}

void ToneChip::paintEvent(QPaintEvent* e)
{
    {
        // The inner block ends this painter before QLabel::paintEvent opens its own on the same
        // widget; two active at once are not allowed. The label's text then lands on top of the
        // pill.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor border = m_border.value_or(ui::withOpacity(m_tone, m_borderAlpha));
        p.setPen(border.alpha() ? QPen(border, 1) : QPen(Qt::NoPen));
        p.setBrush(m_fill.value_or(ui::withOpacity(m_tone, m_fillAlpha)));
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // A radius of half the height gives fully round ends at whatever height the font leads to.
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    }
    QLabel::paintEvent(e);
}

InitialsBadge::InitialsBadge(int diameter, QWidget* parent) : QWidget(parent), m_diameter(diameter)
{
    setFixedSize(diameter, diameter);
    setFont(ui::themeOf(parent).font(diameter >= 36 ? ui::TextRole::labelLarge : ui::TextRole::labelMedium));
}

void InitialsBadge::setName(const QString& name)
{
    m_initials = initialsOf(name);
    // The colour is picked from the initials, not the whole name, and for the look in force now.
    // It is stored, so a switch between light and dark shows only after the next setName.
    m_fill = ui::getRandomLightColor(m_initials, isDarkFor(this));
    update();
}

void InitialsBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_fill);
    p.drawEllipse(QRectF(rect()));
    // Dark letters on a light fill, light ones on the dark look's deeper fills.
    p.setPen(m_fill.lightnessF() > 0.55 ? QColor(0xFF1F2430) : QColor(0xFFF7FAFC));
    p.drawText(rect(), Qt::AlignCenter, m_initials);
}

// Builds the badge, name, chip and subtitle without texts; bind() supplies them. The name takes
// the spare width, so the chip stays at the far edge.
ActiveAttendanceCard::ActiveAttendanceCard(QWidget* parent) : TapRow(parent)
{
    setObjectName(QStringLiteral("attendanceRosterRow"));
    const auto& scheme = ui::themeOf(parent).scheme;
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(12, 8, 12, 8);
    box->setSpacing(10);
    m_badge = new InitialsBadge(36, this);
    box->addWidget(m_badge, 0, Qt::AlignVCenter);
    auto* text = new QVBoxLayout();
    text->setSpacing(2);
    auto* top = new QHBoxLayout();
    m_name = oneLine(this, ui::TextRole::titleSmall, scheme.onSurface);
    top->addWidget(m_name, 1);
    m_chip = new ToneChip(this);
    m_chip->setObjectName(QStringLiteral("attendanceRosterChip"));
    top->addWidget(m_chip, 0, Qt::AlignVCenter);
    text->addLayout(top);
    m_subtitle = oneLine(this, ui::TextRole::bodySmall, scheme.onSurfaceVariant);
    m_subtitle->setObjectName(QStringLiteral("attendanceRosterSubtitle"));
    text->addWidget(m_subtitle);
    box->addLayout(text, 1);
    setMinimumHeight(60);
}

// Replaces whatever the last record left behind, including the key from recordKey, so a reused
// card shows nothing of the previous person. A missing role leaves just the bullet and the company
// name.
void ActiveAttendanceCard::bind(const AttendanceRecordEntity& r, const QString& companyName)
{
    const auto& scheme = ui::themeOf(this).scheme;
    m_key = recordKey(r);
    m_badge->setName(r.userDetails.name);
    m_name->setText(r.userDetails.name);
    m_subtitle->setText(r.userDetails.role.value_or(QString()) + QStringLiteral(" • ") + companyName);
    m_chip->setText(r.end ? tr2(this, "ENDED", "منتهي") : tr2(this, "ACTIVE", "نشط"));
    // Teal while present, muted once ended (the outline colour itself reads too faintly as text).
    m_chip->setTone(r.end ? scheme.onSurfaceVariant : QColor::fromRgba(isDarkFor(this) ? 0xFF2DD4BFu : 0xFF0F766Eu), 0.05);
    // "ENDED" and "ACTIVE" differ in width, so the layout is told to read the chip's sizeHint
    // again.
    m_chip->updateGeometry();
}

void ActiveAttendanceCard::paintEvent(QPaintEvent*) { paintCard(this, std::nullopt, underMouse()); }

AttendanceHistoryCard::AttendanceHistoryCard(QWidget* parent) : TapRow(parent)
{
    setObjectName(QStringLiteral("attendanceHistoryCard"));
    const auto& scheme = ui::themeOf(parent).scheme;
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(10, 8, 10, 8);
    box->setSpacing(4);
    auto* head = new QHBoxLayout();
    head->setSpacing(8);
    m_badge = new InitialsBadge(32, this);
    head->addWidget(m_badge, 0, Qt::AlignTop);
    auto* who = new QVBoxLayout();
    who->setSpacing(0);
    m_name = oneLine(this, ui::TextRole::labelLarge, scheme.onSurface);
    m_role = oneLine(this, ui::TextRole::bodySmall, scheme.onSurfaceVariant);
    who->addWidget(m_name);
    who->addWidget(m_role);
    head->addLayout(who, 1);
    m_chip = new ToneChip(this);
    m_chip->setObjectName(QStringLiteral("attendanceHistoryChip"));
    head->addWidget(m_chip, 0, Qt::AlignTop);
    box->addLayout(head);
    auto* data = new QHBoxLayout();
    data->setSpacing(6);
    auto muted = [](const ui::Theme& t) { return t.scheme.outline; };
    data->addWidget(new ui::IconBox(ui::AppIcon::calendar, 16, 14, muted, {}, -1, this), 0, Qt::AlignTop);
    m_when = styled(QString(), this, ui::TextRole::bodySmall, scheme.onSurfaceVariant);
    m_when->setObjectName(QStringLiteral("attendanceHistoryWhen"));
    m_when->setWordWrap(false);
    data->addWidget(m_when, 1);
    data->addWidget(new ui::IconBox(ui::AppIcon::clockRefresh, 16, 14, muted, {}, -1, this), 0, Qt::AlignTop);
    m_hours = oneLine(this, ui::TextRole::bodySmall, scheme.onSurfaceVariant);
    m_hours->setObjectName(QStringLiteral("attendanceHistoryHours"));
    // Undoes the Ignored policy from oneLine: the hours keep their natural width, and the date
    // beside them takes what is left.
    m_hours->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    data->addWidget(m_hours, 0, Qt::AlignTop);
    box->addLayout(data);
    // The row decides the card's height, so the stretch takes up the extra and holds the check
    // times at the bottom.
    box->addStretch();
    auto* times = new QGridLayout();
    times->setVerticalSpacing(0);
    times->addWidget(oneLine(this, ui::TextRole::labelSmall, scheme.onSurfaceVariant), 0, 0);
    times->addWidget(oneLine(this, ui::TextRole::labelSmall, scheme.onSurfaceVariant), 0, 1);
    // The captions have no member to reach them by, so they are fetched back from the grid; the
    // cast holds because oneLine returns a QLabel. They are set once here, and bind() leaves them
    // alone.
    static_cast<QLabel*>(times->itemAtPosition(0, 0)->widget())->setText(tr2(this, "Checked in at", "وقت الدخول"));
    static_cast<QLabel*>(times->itemAtPosition(0, 1)->widget())->setText(tr2(this, "Checked out at", "وقت الخروج"));
    m_in = oneLine(this, ui::TextRole::labelLarge, scheme.onSurface);
    m_in->setObjectName(QStringLiteral("attendanceHistoryIn"));
    m_out = oneLine(this, ui::TextRole::labelLarge, scheme.onSurface);
    m_out->setObjectName(QStringLiteral("attendanceHistoryOut"));
    times->addWidget(m_in, 1, 0);
    times->addWidget(m_out, 1, 1);
    box->addLayout(times);
}

void AttendanceHistoryCard::bind(const AttendanceRecordEntity& r)
{
    const bool dark = isDarkFor(this);
    const bool arabic = arabicFor(this);
    m_badge->setName(r.userDetails.name);
    m_name->setText(r.userDetails.name);
    m_role->setText(r.userDetails.role.value_or(QString()));
    // Only the exact "late" is late.
    const bool late = isLateStatus(r.status);
    const QColor tone = late ? QColor::fromRgba(dark ? 0xFFF5C518u : 0xFF9B5A00u) : QColor::fromRgba(dark ? 0xFF2DD4BFu : 0xFF0F766Eu);
    m_chip->setText(late ? tr2(this, "Late", "متأخر") : tr2(this, "On Time", "في الوقت"));
    m_chip->setTone(tone, 0.05);
    m_chip->updateGeometry();
    m_when->setText(historyDateText(this, r.start.toLocalTime()));
    // While the attendance is open, the hours show "--" even if the record carries a text for
    // them, in step with the check-out time below.
    m_hours->setText(r.end ? r.workingHours : QStringLiteral("--"));
    m_in->setText(checkTime(r.start, arabic));
    m_out->setText(r.end ? checkTime(*r.end, arabic) : QStringLiteral("--"));
}

void AttendanceHistoryCard::paintEvent(QPaintEvent*)
{
    const auto& scheme = ui::themeOf(this).scheme;
    // Passes false for the hover because paintCard wouldn't tint a filled card; the tint is
    // painted over the fill just below.
    paintCard(this, isDarkFor(this) ? scheme.surfaceContainer : scheme.onPrimary, false);
    if (underMouse()) {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor tint = scheme.onSurface;
        tint.setAlphaF(0.05);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
}

// Reads the date and time without converting them, so the caller passes local time. The date must
// be valid, since localizedMonthName throws for a month outside 1 to 12. In English, 6 March 2026
// at 09:05 gives "6 Mar 2026," and, on the next line, "9:05 AM".
QString historyDateText(const QWidget* w, const QDateTime& local)
{
    const bool arabic = arabicFor(w);
    const QString monthName = resolved(w, localizedMonthName(local.date().month()));
    // English months are cut to three letters; Arabic ones stay whole.
    const QString month = arabic ? monthName : monthName.left(3);
    const int h = local.time().hour();
    const QString half = arabic ? (h < 12 ? QStringLiteral("ص") : QStringLiteral("م")) : (h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    return QStringLiteral("%1 %2 %3,\n %4:%5 ")
               .arg(local.date().day())
               .arg(month)
               .arg(local.date().year())
               .arg(h % 12 == 0 ? 12 : h % 12)
               .arg(local.time().minute(), 2, 10, QLatin1Char('0'))
           + half;
}

int historyColumns(double windowWidth)
{
    const ui::WindowSize size = ui::windowSizeForWidth(windowWidth);
    return size == ui::WindowSize::large || size == ui::WindowSize::extraLarge ? 3 : 2;
}

// Identifies a record by person and start instant. The end is not part of it, so the key stays the
// same when an open attendance is closed.
RecordKey recordKey(const AttendanceRecordEntity& r) { return {r.userId, r.start.toMSecsSinceEpoch()}; }

// Compares just the record fields that ActiveAttendanceCard::bind draws. The end time itself
// doesn't matter, only whether there is one, as the card says no more than ACTIVE or ENDED. A
// field added to that card needs to be added here as well.
bool sameRosterCard(const AttendanceRecordEntity& a, const AttendanceRecordEntity& b)
{
    return a.end.has_value() == b.end.has_value() && a.userDetails.name == b.userDetails.name
           && a.userDetails.role == b.userDetails.role;
}

QList<AttendanceRecordEntity> rosterOrder(QList<AttendanceRecordEntity> records)
{
    // A page already in that order is handed back as it came, its rows not copied.
    const auto present = [](const AttendanceRecordEntity& r) { return !r.end; };
    // as_const matters: iterating a non-const QList that shares its data detaches it, which would
    // copy the rows just to look at them.
    if (std::ranges::is_partitioned(std::as_const(records), present))
        return records;
    // The stable sort keeps the incoming order within the present and within the ended.
    std::ranges::stable_sort(records, [](const auto& a, const auto& b) { return !a.end && b.end; });
    return records;
}

QList<HistoryLine> historyLines(const QList<AttendanceRecordEntity>& records, int columns)
{
    QList<HistoryLine> lines;
    // Rounds up so a part-filled last line is counted: 7 records in 3 columns give (7 + 2) / 3 = 3
    // lines. columns must be above zero, as it divides here and steps the loop.
    lines.reserve((records.size() + columns - 1) / columns);
    // i / columns numbers the lines from 0. With 7 records and 3 columns i is 0, 3 and 6, and
    // mid() returns the single record left for the last line.
    for (qsizetype i = 0; i < records.size(); i += columns)
        lines.append(HistoryLine{qint64(i / columns), columns, records.mid(i, columns)});
    return lines;
}

// Creates the cards up front, one per column. Clicks look the record up by column at the moment of
// the click, so the connection made here stays right after each bind().
HistoryLineRow::HistoryLineRow(int columns, int spacing, std::function<void(const AttendanceRecordEntity&)> open, QWidget* parent)
    : QWidget(parent), m_spacing(spacing), m_open(std::move(open))
{
    for (int c = 0; c < columns; ++c) {
        auto* card = new AttendanceHistoryCard(this);
        connect(card, &QAbstractButton::clicked, this, [this, c] {
            // A short line has fewer records than cards, and the callback may be empty.
            if (c < m_records.size() && m_open)
                m_open(m_records.at(c));
        });
        m_cards.append(card);
    }
}

void HistoryLineRow::bind(const HistoryLine& line)
{
    m_records = line.records;
    for (int c = 0; c < m_cards.size(); ++c) {
        const bool shown = c < m_records.size();
        if (shown)
            m_cards[c]->bind(m_records.at(c));
        // Cards beyond the end of a short line are hidden, not removed, and a fuller line shows
        // them again.
        m_cards[c]->setVisible(shown);
    }
}

int HistoryLineRow::heightForWidth(int width) const
{
    const int columns = int(m_cards.size());
    // Takes the gaps off first, then divides: 600 wide with 2 columns and a spacing of 12 gives
    // 294. Divided by 1.6 that is 183.75, so the height is 184; narrow tiles stop at 120.
    const double tile = double(width - m_spacing * (columns - 1)) / columns;
    return std::max(120, int(std::lround(tile / 1.6)));
}

QSize HistoryLineRow::sizeHint() const { return {600, heightForWidth(600)}; }

void HistoryLineRow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    place();
}

// Places the cards by hand, since the row has no layout of its own. It uses the same tile width as
// heightForWidth, so a change to one formula belongs in both.
void HistoryLineRow::place()
{
    const int columns = int(m_cards.size());
    const double tile = double(width() - m_spacing * (columns - 1)) / columns;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int c = 0; c < columns; ++c) {
        // Rounds each position from the exact width, so rounding errors don't add up along the
        // row.
        const int x = int(std::lround(c * (tile + m_spacing)));
        const int w = int(std::lround(tile));
        // Right to left mirrors the position: in a row 600 wide with tiles of 192, column 0 starts
        // at 600 - 0 - 192 = 408.
        m_cards[c]->setGeometry(rtl ? width() - x - w : x, 0, w, height());
    }
}

} // namespace tavrin::attendance
