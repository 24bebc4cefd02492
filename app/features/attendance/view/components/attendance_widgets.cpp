/*
 * Builds the calendar, the day detail panel and the live shift block of the attendance views, with
 * the labels, boxes and dots they are made of. The calendar and the live block work alike: a
 * setter stores the data, then a rebuild clears the layout and creates its children afresh, so a
 * pointer to such a child holds only until the next rebuild. A tapped day leaves the calendar
 * through onDaySelected with its key and record, and a day panel is built once from such a pair.
 * In the live block the rebuild fixes the figures of the open shift, a tick rewrites the texts
 * from them, and a single-shot timer is set again after each tick. The time comes in from outside,
 * as a function or an argument, and is not read from the system here.
 */
#include "features/attendance/view/components/attendance_widgets.h"

#include "core/time/clock.h"
#include "core/utils/layout/app_tween.h"
#include "core/utils/layout/wrap_layout.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/constant/enums/api_constants_enum.h"
#include "core/utils/widgets/common/app_divider.h"
#include "features/attendance/support/attendance_texts.h"
#include "features/attendance/view/components/attendance_lists.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin::attendance {

namespace {

// Keeps the alpha byte, which QColor's constructor from a plain number would replace with full
// opacity. DayCell and PaintedBox test alpha() to decide whether there is anything to draw, so a
// transparent value has to stay transparent.
QColor argb(quint32 c) { return QColor::fromRgba(c); }

// A status label for a narrow cell: on one line, shrinking to fit down to a readable size; a
// label of several words that still does not fit takes a second line at its middle space; what
// fits neither way ends in an ellipsis, the whole text in its tooltip. Its size hint stays the
// base font's, so fitting never moves the layout.
class FittedLabel : public QLabel {
public:
    // The smallest pixel size tried on one line. It lies above kFloorPx, so a label of several
    // words breaks in two before its letters get smaller than this.
    static constexpr qreal kOneLineFloorPx = 9.5;
    // The smallest pixel size tried on two lines, and the size of the shortened text when nothing
    // fits.
    static constexpr qreal kFloorPx = 8.5;

    // The text is shown whole in the base font until the first resize, because the width to fit is
    // not known before that.
    FittedLabel(QString text, const QFont& base, QWidget* parent) : QLabel(parent), m_full(std::move(text)), m_base(base)
    {
        // Inside the cell, a button, it keeps its own colour rather than the button's text role.
        setForegroundRole(QPalette::WindowText);
        setTextFormat(Qt::PlainText);
        setWordWrap(false);
        const bool rtl = parent && parent->layoutDirection() == Qt::RightToLeft;
        // The side is picked by hand from the parent's direction, and AlignAbsolute keeps Qt from
        // mirroring it a second time. The direction is read once, here. Bottom alignment puts a
        // one-line label on the lower edge of the height kept for two.
        setAlignment(Qt::AlignAbsolute | Qt::AlignBottom | (rtl ? Qt::AlignRight : Qt::AlignLeft));
        setFont(m_base);
        setText(m_full);
        // Ignored across, so a long word cannot widen its calendar column; Fixed down, so the
        // height stays what sizeHint() gives.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    [[nodiscard]] QString fullText() const { return m_full; }
    // Measured with m_base and not with the current font, which fit() changes; otherwise each fit
    // would ask for a new layout and that for another fit. A text with a space reserves two lines
    // even while it is shown on one: with a font height of 14, "Absent" asks for 16 and "Day Off"
    // for 32.
    [[nodiscard]] QSize sizeHint() const override
    {
        const QFontMetrics fm(m_base);
        // Arabic falls back to a taller face: room for it.
        const int line = fm.height() + 2;
        return {fm.horizontalAdvance(m_full), m_full.contains(QLatin1Char(' ')) ? 2 * line : line};
    }
    // No minimum width, so the cell may squeeze the label and leave the rest to fit(). The height
    // is not given up, or a second line would be cut off.
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    // The one place that calls fit(): a new width is what changes the choice of size, line break
    // or ellipsis.
    void resizeEvent(QResizeEvent* e) override
    {
        QLabel::resizeEvent(e);
        fit();
    }

private:
    // The font of m_base's face at the largest size from its own down to `floor` at which every
    // line fits `room`; none when even `floor` is too wide.
    std::optional<QFont> fitting(const QStringList& lines, int room, qreal floor) const
    {
        // Steps down by half a pixel and returns the first size at which the widest line fits, so
        // lines of one label share a size. From 11 down to a floor of 9.5 it tries 11, 10.5, 10
        // and 9.5. QFontInfo supplies the real pixel size, since a font set in points reports -1
        // for it. The size is set back in points because pixel sizes take whole numbers only: 11
        // px at 96 dpi is 8.25 pt. A base already below the floor gives no font.
        QFont f = m_base;
        for (qreal px = QFontInfo(m_base).pixelSize(); px >= floor; px -= 0.5) {
            f.setPointSizeF(px * 72.0 / logicalDpiY());
            const QFontMetricsF fm(f);
            if (std::ranges::all_of(lines, [&](const QString& l) { return fm.horizontalAdvance(l) <= room; }))
                return f;
        }
        return std::nullopt;
    }

    // Tries one line, then two, then an ellipsis, and stops at the first that fits. It starts from
    // m_full and m_base each time, so a cell that grows again gets its larger text back.
    void fit()
    {
        const int room = contentsRect().width();
        // Cleared first because only the last branch sets a tooltip; a label that had been
        // shortened and now fits would keep the old one.
        setToolTip(QString());
        if (const auto one = fitting({m_full}, room, kOneLineFloorPx)) {
            setFont(*one);
            setText(m_full);
            return;
        }
        const QList<qsizetype> spaces = [&] {
            QList<qsizetype> at;
            for (qsizetype i = m_full.indexOf(QLatin1Char(' ')); i >= 0; i = m_full.indexOf(QLatin1Char(' '), i + 1))
                at << i;
            return at;
        }();
        if (!spaces.isEmpty()) {
            // Picks the space nearest the middle; doubling the index keeps the distance in whole
            // numbers for odd lengths too. In "a bb cccc", 9 characters with spaces at 1 and 4,
            // the distances are 7 and 1, so it splits into "a bb" and "cccc". On a tie the earlier
            // space wins.
            const qsizetype middle = *std::ranges::min_element(
                spaces, {}, [&](qsizetype i) { return std::abs(2 * i - m_full.size()); });
            // The space itself is dropped, as the line break takes its place.
            const QStringList lines{m_full.left(middle), m_full.mid(middle + 1)};
            if (const auto two = fitting(lines, room, kFloorPx)) {
                setFont(*two);
                setText(lines.join(QLatin1Char('\n')));
                return;
            }
        }
        // Single words that are too wide at the one-line floor come straight here. elidedText()
        // returns the text unchanged if it does fit at this smaller size.
        QFont f = m_base;
        f.setPointSizeF(kFloorPx * 72.0 / logicalDpiY());
        setFont(f);
        setText(QFontMetrics(f).elidedText(m_full, Qt::ElideRight, room));
        setToolTip(ui::plainToolTip(m_full));
    }

    QString m_full;
    QFont m_base;
};

// One calendar day: the number, the status label in its colour, today and the selection marked.
class DayCell : public QAbstractButton {
public:
    // `tappable` decides whether the button is enabled, and a disabled one emits no clicked(). The
    // pulsing dot of today takes the place of the holiday star, so a holiday that is today shows
    // only the dot.
    DayCell(int day, std::optional<QString> status, bool today, bool selected, bool holiday, bool tappable, QWidget* parent)
        : QAbstractButton(parent)
    {
        const auto& scheme = ui::themeOf(parent).scheme;
        const bool dark = isDarkFor(parent);
        // Transparent means there is no status colour. The label then falls back to the muted text
        // colour, the border to today's or the outline colour, and the bar is left out.
        const QColor statusColor = status ? argb(attendanceStatusColor(status, dark, 0x00000000u)) : QColor(Qt::transparent);
        setObjectName(QStringLiteral("attendanceDayCell"));
        setEnabled(tappable);
        setMinimumSize(44, 80);
        // The width is ignored so that the equal column stretches of the grid alone decide it, and
        // not the length of a status.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(6, 4, 6, 4);
        box->setSpacing(2);
        auto* top = new QHBoxLayout();
        auto* number = styled(QString::number(day), this, ui::TextRole::labelLarge, today ? scheme.primary : scheme.onSurfaceVariant);
        top->addWidget(number);
        if (today) {
            auto* marker = new PulsingDot(5, scheme.primary, 1000, this);
            marker->setObjectName(QStringLiteral("attendanceTodayMarker"));
            top->addWidget(marker, 0, Qt::AlignVCenter);
        }
        else if (holiday)
            top->addWidget(styled(QStringLiteral("★"), this, ui::TextRole::labelSmall, QColor::fromRgba(0xFF64B5F6)));
        top->addStretch();
        box->addLayout(top);
        box->addStretch();
        if (status) {
            // A status without a known label is shown as it came, so a new value from the backend
            // stays visible in the cell.
            const QString label = attendanceStatusLabel(status) ? resolved(this, *attendanceStatusLabel(status)) : *status;
            // One line, as narrow as the cell: smaller text first, an ellipsis last.
            QFont f = ui::themeOf(parent).font(ui::TextRole::labelSmall);
            f.setBold(true);
            auto* l = new FittedLabel(label, f, this);
            l->setObjectName(QStringLiteral("attendanceDayStatus"));
            ui::setLabelColor(l, statusColor.alpha() ? statusColor : scheme.onSurfaceVariant);
            box->addWidget(l);
        }
        // The selection comes before today, but only when there is a status colour to show it in.
        // A selected day without one takes today's or the outline colour and is told apart by its
        // wider border and fainter fill.
        m_border = selected && statusColor.alpha() ? statusColor : today ? scheme.primary : scheme.outlineVariant;
        m_fill = selected && statusColor.alpha() ? statusColor : scheme.surfaceContainerLow;
        if (selected)
            m_fill.setAlphaF(0.07);
        // paintEvent() also uses this width to inset the frame.
        m_width = selected ? 2 : 1;
        m_bar = statusColor;
    }

protected:
    // Painted, not styled: a style sheet would take the labels' theme colours away.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A pen is centred on its path, so the frame moves in by half the pen width: 1 px for a
        // selected cell, half a pixel otherwise. Without this the outer half of the stroke would
        // fall outside the widget and be clipped.
        const QRectF r = QRectF(rect()).adjusted(m_width / 2.0, m_width / 2.0, -m_width / 2.0, -m_width / 2.0);
        p.setPen(QPen(m_border, m_width));
        p.setBrush(m_fill);
        p.drawRoundedRect(r, 8, 8);
        // A strip 3 px high in the status colour, inset by 6 px at each end to stay clear of the
        // rounded corners.
        if (m_bar.alpha()) {
            p.setPen(Qt::NoPen);
            p.setBrush(m_bar);
            p.drawRoundedRect(QRectF(r.left() + 6, r.top() + 1, r.width() - 12, 3), 1.5, 1.5);
        }
    }

private:
    // The colours are settled in the constructor and not changed later; a new selection or month
    // makes new cells.
    QColor m_border;
    QColor m_fill;
    QColor m_bar;
    int m_width = 1;
};

} // namespace

TapRow::TapRow(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the row when the pointer enters or leaves. paintEvent() depends on it,
    // since the tint follows underMouse().
    setAttribute(Qt::WA_Hover);
}

// The layout a caller installs sets the size; 120 by 48 holds only while there is none.
QSize TapRow::sizeHint() const { return layout() ? layout()->sizeHint() : QSize(120, 48); }

// Draws only the hover tint, under the child widgets that show the row's content. The colour is
// read at each paint, so it follows the theme.
void TapRow::paintEvent(QPaintEvent*)
{
    if (!underMouse())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor tint = ui::themeOf(this).scheme.onSurface;
    tint.setAlphaF(0.06);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawRoundedRect(QRectF(rect()), 8, 8);
}

QString tr2(const QWidget* w, const char* en, const char* ar) { return ui::tx(w, en, ar); }

// Falls back to the English text when there is no kit environment for the widget, so a label is
// never left without words for that reason.
QString resolved(const QWidget* w, const L10nText& t)
{
    const auto* env = ui::kitEnv(w);
    return env ? env->text(t) : t.en;
}

// Wrapping is on by default. Callers whose text must stay on one line, such as times and status
// words, turn it off on the label they get back.
QLabel* styled(const QString& text, QWidget* parent, ui::TextRole role, const QColor& color)
{
    auto* l = plainLabel(text, parent);
    l->setFont(ui::themeOf(parent).font(role));
    ui::setLabelColor(l, color);
    l->setWordWrap(true);
    return l;
}

// Empties the layout but keeps the layout object, so its spacing, margins and column stretches
// survive for the next fill. Widgets in nested layouts belong to the parent widget and not to the
// layout, which is why the recursion has to reach them one by one.
void clearLayout(QLayout* box)
{
    while (QLayoutItem* item = box->takeAt(0)) {
        if (item->layout())
            clearLayout(item->layout());
        // Later: the widget may be the one whose click rebuilt the list.
        if (QWidget* w = item->widget()) {
            // Hidden at once because deleteLater() waits for the event loop; until then the old
            // widget would still be drawn among the new ones.
            w->hide();
            w->deleteLater();
        }
        // For a nested layout the item is the layout itself, emptied just above. For a widget it
        // is only the layout's wrapper, and the widget lives on until its deferred deletion.
        delete item;
    }
}

// Takes over `content`: setWidget() moves it under the viewport and the area deletes it, so a
// caller may create it without a parent.
QScrollArea* transparentScroll(QWidget* content, QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    // The content follows the width of the viewport, which lets its labels wrap instead of running
    // off to the side.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // The page behind shows through: the page paints its own background.
    area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    area->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    area->setWidget(content);
    return area;
}

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(parent);
    // Inside a button a label would draw in the button's text role; it keeps its own colour.
    l->setForegroundRole(QPalette::WindowText);
    // Names and backend texts show exactly as they are: a name holding "<b>" shows those three
    // characters and does not turn bold.
    l->setTextFormat(Qt::PlainText);
    l->setOpenExternalLinks(false);
    l->setText(text);
    // At the start of the reading direction, whatever the script of the text (times, names).
    const bool rtl = parent && parent->layoutDirection() == Qt::RightToLeft;
    // AlignAbsolute switches off Qt's own mirroring, so the side chosen here is the side on
    // screen. The direction is that of the parent at the time of the call.
    l->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft));
    return l;
}

// Takes up to two words that start with a letter and skips the others: "Ali 3rd Omar" gives "AO",
// and "Ali" alone gives "A". A name that is empty or has no such word gives "?".
QString initialsOf(const QString& name)
{
    QString out;
    for (const QString& part : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (out.size() == 2)
            break;
        if (part.at(0).isLetter())
            out += part.at(0).toUpper();
    }
    return out.isEmpty() ? QStringLiteral("?") : out;
}

// Unlike initialsOf(), this splits at any white space, does not ask for letters, and takes two
// characters from a single word: "Sara" gives "SA", "sara adel omar" gives "SA", "3 b" gives "3B".
// A blank name gives "?".
QString employeeInitials(const QString& name)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList parts = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QStringLiteral("?");
    if (parts.size() == 1)
        return parts[0].left(2).toUpper();
    return (parts[0].left(1) + parts[1].left(1)).toUpper();
}

bool isDarkFor(const QWidget* w) { return ui::themeOf(w).isDark(); }

ui::AppActionButton* kitButton(const QString& name, const QString& label, std::optional<ui::AppIcon> icon, QWidget* parent,
                               bool filled)
{
    auto* b = new ui::AppActionButton(label, parent);
    b->setObjectName(name);
    b->setAppIcon(icon);
    b->setFilled(filled);
    // The outlined form's own muted words read too faintly on the light page.
    if (!filled)
        b->setColors(std::nullopt, ui::themeOf(parent).scheme.onSurface);
    return b;
}

AttendanceCalendarGrid::AttendanceCalendarGrid(std::function<QDate()> today, QWidget* parent)
    : QWidget(parent), m_today(std::move(today))
{
    // Starts at the current month. The function is kept and asked again on each rebuild and in
    // canGoNext(), so a change of day shows at the next rebuild.
    const QDate now = m_today();
    m_month = now.month();
    m_year = now.year();
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout();
    auto* titles = new QVBoxLayout();
    const auto& scheme = ui::themeOf(this).scheme;
    m_title = styled(QString(), this, ui::TextRole::titleMedium, scheme.onSurface);
    m_recorded = styled(QString(), this, ui::TextRole::bodySmall, scheme.onSurfaceVariant);
    titles->addWidget(m_title);
    titles->addWidget(m_recorded);
    header->addLayout(titles, 1);
    // The chevrons point along the reading direction, mirrored in Arabic.
    const bool rtl = ui::kitEnv(this) && ui::kitEnv(this)->isAr();
    auto* prev = kitButton(QStringLiteral("attendanceMonthPrev"), tr2(this, "Previous month", "الشهر السابق"),
                           rtl ? ui::AppIcon::chevronRight : ui::AppIcon::chevronLeft, this, false);
    auto* next = kitButton(QStringLiteral("attendanceMonthNext"), tr2(this, "Next month", "الشهر التالي"),
                           rtl ? ui::AppIcon::chevronLeft : ui::AppIcon::chevronRight, this, false);
    for (auto* b : {prev, next}) {
        b->setIconOnly(true);
        b->setShape(8, 16);
    }
    // The local buttons hide the methods of the same name, hence the explicit this->.
    prev->setOnPressed([this] { this->prev(); });
    next->setOnPressed([this] { this->next(); });
    m_prev = prev;
    m_next = next;
    header->addWidget(prev, 0, Qt::AlignTop);
    header->addWidget(next, 0, Qt::AlignTop);
    root->addLayout(header);
    // Equal stretches give seven equal columns, as the day cells ignore their own width. They are
    // set once, because clearing the grid does not remove them.
    m_grid = new QGridLayout();
    m_grid->setSpacing(4);
    for (int c = 0; c < 7; ++c)
        m_grid->setColumnStretch(c, 1);
    root->addLayout(m_grid);
    root->addWidget(ui::AppDivider::standard(false, scheme.outlineVariant, 0, 0, this));
    // The legend: six statuses, each a square in its colour and its word.
    auto* legendRow = new QWidget(this);
    legendRow->setObjectName(QStringLiteral("attendanceCalendarLegend"));
    auto* legend = new ui::WrapLayout(legendRow, 12);
    legend->setContentsMargins(0, 4, 0, 0);
    const struct {
        const char* status;
        const char* en;
        const char* ar;
    } entries[] = {{"complete", "Complete", "مكتمل"},
                   {"absent", "Absent", "غياب"},
                   {"incomplete", "Incomplete", "غير مكتمل"},
                   {"missing-checkout", "Missing Checkout", "تسجيل خروج مفقود"},
                   {"holiday", "Holiday", "إجازة رسمية"},
                   {"time-off", "Day Off", "يوم عطلة"}};
    const bool dark = isDarkFor(this);
    for (const auto& e : entries) {
        auto* item = new QWidget(legendRow);
        item->setObjectName(QStringLiteral("attendanceLegendItem"));
        auto* line = new QHBoxLayout(item);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(6);
        // The legend asks the same colour function as the day cells, with the same arguments, so a
        // square matches the bar of the days it explains.
        const QColor tone = argb(attendanceStatusColor(QString::fromLatin1(e.status), dark, 0x00000000u));
        line->addWidget(new ui::IconBox(ui::AppIcon::none, 10, 0, [](const ui::Theme&) { return QColor(Qt::transparent); }, [tone](const ui::Theme&) { return tone; }, 2, item));
        QLabel* word = styled(tr2(this, e.en, e.ar), item, ui::TextRole::labelSmall, scheme.onSurfaceVariant);
        word->setWordWrap(false);
        line->addWidget(word);
        legend->addWidget(item);
    }
    root->addWidget(legendRow);
    // Comes last because it writes to the titles, the next button and the grid created above.
    rebuild();
}

// Until the user has changed the month, the calendar follows the data: a last entry of
// "2024-03-31" opens March 2024. The last entry in the list decides, so the days have to come in
// date order. After a first prev() or next() the chosen month stays, and new data only refills it.
// An empty history or an unreadable key leaves the month alone.
void AttendanceCalendarGrid::setHistory(const EmpAttendanceHist& history)
{
    m_history = history;
    if (!m_navigated && !history.days.empty()) {
        const QDate last = QDate::fromString(history.days.back().first, Qt::ISODate);
        if (last.isValid()) {
            m_month = last.month();
            m_year = last.year();
        }
    }
    rebuild();
}

// Only marks the cell and does not call onDaySelected, so a handler of that callback can call it
// without starting a loop. No key clears the mark. Being called from a cell's own click is fine,
// because clearLayout() deletes the old cells later.
void AttendanceCalendarGrid::setSelectedDateKey(std::optional<QString> key)
{
    m_selected = std::move(key);
    rebuild();
}

// The namespace is spelled out because the method hides the free function of the same name.
bool AttendanceCalendarGrid::canGoNext() const { return attendance::canGoNext(m_year, m_month, m_today()); }

void AttendanceCalendarGrid::next()
{
    // Asked again here, since the button's enabled state dates from the last rebuild and next()
    // can also be called directly.
    if (!canGoNext())
        return;
    // The year moves with the wrap from December: 12/2024 becomes 1/2025. prev() does the reverse,
    // 1/2025 to 12/2024, and has no lower limit.
    m_month = m_month == 12 ? 1 : m_month + 1;
    if (m_month == 1)
        ++m_year;
    // Set before the callback: a listener that answers with setHistory() then refills this month
    // and is not sent to the month of the last record.
    m_navigated = true;
    rebuild();
    if (onMonthChanged)
        onMonthChanged(m_month, m_year);
}

void AttendanceCalendarGrid::prev()
{
    m_month = m_month == 1 ? 12 : m_month - 1;
    if (m_month == 12)
        --m_year;
    m_navigated = true;
    rebuild();
    if (onMonthChanged)
        onMonthChanged(m_month, m_year);
}

// Redraws the title, the count and the whole grid from m_month, m_year, m_history and m_selected.
// Whatever changes one of these has to call it, as the cells hold no link back to them.
void AttendanceCalendarGrid::rebuild()
{
    clearLayout(m_grid);
    m_title->setText(resolved(this, localizedMonthName(m_month)) + QLatin1Char(' ') + QString::number(m_year));
    // Counts the days of the held history that carry a status; a record without one, say a bare
    // holiday, is not counted.
    const auto recorded = std::ranges::count_if(m_history.days, [](const auto& d) { return d.second.status.has_value(); });
    m_recorded->setText(tr2(this, "Calendar", "التقويم") + QStringLiteral(" · ") + QString::number(recorded) + QLatin1Char(' ')
                        + tr2(this, "recorded", "مسجل"));
    m_next->setEnabled(canGoNext());
    const auto& scheme = ui::themeOf(this).scheme;
    for (int c = 0; c < 7; ++c) {
        auto* head = styled(resolved(this, weekdayShortName(c)), this, ui::TextRole::labelSmall, scheme.onSurfaceVariant);
        head->setAlignment(Qt::AlignCenter);
        m_grid->addWidget(head, 0, c);
    }
    // Cells run row by row, and `leading` blanks come before day 1. With 3 leading, 30 days and 35
    // cells, i = 3 is day 1 in column 3 of the first week, i = 32 is day 30 in column 4 of the
    // fifth, and i = 33 and 34 are blank again. Row 0 holds the weekday names, hence the 1 added
    // to the row.
    const MonthGrid g = monthGrid(m_year, m_month);
    const QString todayKey = m_today().toString(QStringLiteral("yyyy-MM-dd"));
    for (int i = 0; i < g.cells; ++i) {
        const int day = i - g.leading + 1;
        if (day < 1 || day > g.days) {
            auto* blank = new QWidget(this);
            // The same minimum size as a day cell, so a blank position keeps its place in the
            // grid.
            blank->setMinimumSize(44, 80);
            m_grid->addWidget(blank, 1 + i / 7, i % 7);
            continue;
        }
        // The key must have the form of the history's own keys, or the lookup below finds nothing:
        // 5 March 2024 has to read "2024-03-05", with both zeros. todayKey is written in the same
        // form for the comparison.
        const QString key = QStringLiteral("%1-%2-%3").arg(m_year).arg(m_month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
        const DayRecord* record = m_history.day(key);
        // With no selection the optional equals no key, so no cell is marked. A day without a
        // record gets no status and cannot be tapped.
        auto* cell = new DayCell(day, record ? record->status : std::nullopt, key == todayKey, m_selected == key,
                                 record && record->holiday.has_value(), record != nullptr, this);
        cell->setProperty("dateKey", key);
        if (record) {
            // The click handler keeps its own copy, because `record` points into m_history, which
            // the next setHistory() replaces.
            const DayRecord copy = *record;
            connect(cell, &QAbstractButton::clicked, this, [this, key, copy] {
                if (onDaySelected)
                    onDaySelected(key, copy);
            });
        }
        m_grid->addWidget(cell, 1 + i / 7, i % 7);
    }
}

namespace {

// A box that paints its own rounded fill and border, so a panel section needs no style sheet.
class PaintedBox : public QWidget {
public:
    // A transparent border means no outline, which the inner boxes of a record card use.
    PaintedBox(QColor fill, QColor border, double radius, QWidget* parent)
        : QWidget(parent), m_fill(std::move(fill)), m_border(std::move(border)), m_radius(radius)
    {
    }
    // A narrow bar along the start edge.
    void setAccent(QColor accent) { m_accent = std::move(accent); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel inwards puts the 1 px outline on whole pixels, inside the widget.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(m_border.alpha() ? QPen(m_border, 1) : QPen(Qt::NoPen));
        p.setBrush(m_fill);
        p.drawRoundedRect(r, m_radius, m_radius);
        if (m_accent.alpha()) {
            p.setPen(Qt::NoPen);
            p.setBrush(m_accent);
            const bool rtl = layoutDirection() == Qt::RightToLeft;
            // The accent is 4 px wide and stops 6 px short of the top and bottom, clear of the
            // rounded corners. The side is worked out here because a painter does not mirror for
            // right-to-left.
            p.drawRoundedRect(QRectF(rtl ? r.right() - 4 : r.left(), r.top() + 6, 4, r.height() - 12), 2, 2);
        }
    }

private:
    QColor m_fill;
    QColor m_border;
    // Transparent until setAccent() is called, which means no bar is drawn.
    QColor m_accent{Qt::transparent};
    double m_radius;
};

// Changes only the family, so the size and weight of the role are kept. Used for times and dates,
// whose digits then line up.
QFont monoFont(const QWidget* w, ui::TextRole role)
{
    QFont f = ui::themeOf(w).font(role);
    f.setFamily(QStringLiteral("monospace"));
    return f;
}

// The key under which the names of schedules and holidays are looked up; English when there is no
// kit environment.
QString langOf(const QWidget* w) { return ui::kitEnv(w) && ui::kitEnv(w)->isAr() ? QStringLiteral("ar") : QStringLiteral("en"); }

} // namespace

// Whole minutes from 60 seconds up, with the rest dropped, and seconds below that: 90 gives "1m",
// 45 gives "45s", 0 gives "0s". A break without a known length gives "-m".
QString breakDurationText(const std::optional<qint64>& seconds)
{
    if (!seconds)
        return QStringLiteral("-m");
    if (*seconds >= 60)
        return QString::number(*seconds / 60) + QLatin1Char('m');
    return QString::number(*seconds) + QLatin1Char('s');
}

// The constructor calls this only for a flexible schedule, whose required time and break limit it
// shows. The box is filled with the primary colour, so its texts use onPrimary and not the usual
// surface colours.
QWidget* DayDetailPanel::flexProgressBox(const ScheduleBase& schedule, const DayRecord& day, bool dark)
{
    const auto& scheme = ui::themeOf(this).scheme;
    auto* box = new PaintedBox(scheme.primary, scheme.outlineVariant, 12, this);
    box->setObjectName(QStringLiteral("attendanceFlexProgress"));
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(12, 10, 12, 10);
    l->setSpacing(6);
    const FlexProgress progress = flexProgress(schedule.totalAttendedSec, schedule.requiredAttendanceSec, dark);
    auto* top = new QHBoxLayout();
    top->addWidget(styled(tr2(this, "Progress", "التقدم"), box, ui::TextRole::labelMedium, scheme.onPrimary), 1);
    // Left to right inside Arabic text too.
    QLabel* hours = styled(QString(QChar(0x202A)) + fmtHm(schedule.totalAttendedSec) + QStringLiteral(" / ")
                               + fmtHm(schedule.requiredAttendanceSec) + QString(QChar(0x202C)),
                           box, ui::TextRole::labelMedium, scheme.onPrimary);
    hours->setObjectName(QStringLiteral("attendanceFlexHours"));
    QFont mono = monoFont(this, ui::TextRole::labelMedium);
    mono.setBold(true);
    hours->setFont(mono);
    hours->setWordWrap(false);
    top->addWidget(hours);
    l->addLayout(top);
    auto* bar = new ThinBar(6, box);
    bar->setObjectName(QStringLiteral("attendanceFlexBar"));
    bar->set(progress.ratio, QColor::fromRgba(progress.tone), scheme.outlineVariant);
    l->addWidget(bar);
    auto* bottom = new QHBoxLayout();
    // Both break figures are cut to whole minutes: 1850 seconds show as 30.
    const QString minutes = tr2(this, "m", "د");
    bottom->addWidget(styled(tr2(this, "Break limit: ", "حد الاستراحة: ") + QString::number(schedule.allowedBreakSec / 60) + minutes,
                             box, ui::TextRole::labelSmall, scheme.onPrimary),
                      1);
    QLabel* used = styled(tr2(this, "Used: ", "مستخدم: ") + QString::number(dayBreakSeconds(day) / 60) + minutes, box,
                          ui::TextRole::labelSmall, scheme.onPrimary);
    used->setObjectName(QStringLiteral("attendanceFlexUsed"));
    used->setWordWrap(false);
    bottom->addWidget(used);
    l->addLayout(bottom);
    return box;
}

QWidget* DayDetailPanel::recordCard(const BaseAttendanceRecord& r, const QDateTime& now, bool dark)
{
    const auto& scheme = ui::themeOf(this).scheme;
    const QColor raised = dark ? scheme.surfaceContainerHigh : scheme.surfaceContainer;
    // The backend's status wins; only when it is missing or empty is one worked out from the
    // record and `now`. If that is empty too, the colour is looked up without a status and the
    // label in the head is left out.
    const QString status = r.attendance.status && !r.attendance.status->isEmpty() ? *r.attendance.status : r.shiftStatus(now);
    const QColor tone = argb(attendanceStatusColor(status.isEmpty() ? std::nullopt : std::optional(status), dark));
    // Checked in and not yet out. This highlights the CHECK OUT box and gives it the pulsing dot
    // beside a dash.
    const bool open = r.attendance.start && !r.attendance.end;
    // Created under the panel; adding it to the body's layout later moves it under the scrolled
    // content.
    auto* card = new PaintedBox(raised, scheme.outlineVariant, 10, this);
    card->setAccent(tone);
    card->setObjectName(QStringLiteral("attendanceRecordCard"));
    auto* box = new QVBoxLayout(card);
    box->setContentsMargins(14, 10, 12, 10);
    box->setSpacing(6);

    auto* head = new QHBoxLayout();
    auto* type = new ToneChip(card);
    type->setText(resolved(this, localizedType(r.type)));
    type->setTone(scheme.onSurfaceVariant, 0.08, 0.33);
    head->addWidget(type);
    head->addStretch(1);
    if (!status.isEmpty()) {
        QLabel* label = styled(localized(toSlotStatus(status), langOf(this)), card, ui::TextRole::labelMedium, tone);
        label->setObjectName(QStringLiteral("attendanceRecordStatusText"));
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setWordWrap(false);
        head->addWidget(label);
    }
    box->addLayout(head);

    if (r.isFixed() && r.slot) {
        auto* line = new QHBoxLayout();
        line->setSpacing(4);
        auto muted = [](const ui::Theme& t) { return t.scheme.outline; };
        line->addWidget(new ui::IconBox(ui::AppIcon::alarm, 14, 12, muted, {}, -1, card));
        QLabel* slot = styled(r.shiftDuration().toUpper(), card, ui::TextRole::bodySmall, scheme.onSurfaceVariant);
        slot->setObjectName(QStringLiteral("attendanceRecordSlot"));
        slot->setWordWrap(false);
        line->addWidget(slot, 1);
        box->addLayout(line);
    }

    auto* checks = new QHBoxLayout();
    checks->setSpacing(8);
    // Builds one of the two time boxes and adds it to `checks`; equal stretch makes them the same
    // width. `highlighted` is captured by value in the inner colour function, as that function is
    // handed to the icon and may run after this call has returned.
    auto ckBox = [&](ui::AppIcon icon, const QString& label, const QString& time, bool highlighted, const char* name) {
        auto* b = new PaintedBox(scheme.surface, Qt::transparent, 8, card);
        b->setObjectName(QString::fromLatin1(name));
        auto* col = new QVBoxLayout(b);
        col->setContentsMargins(8, 6, 8, 6);
        col->setSpacing(2);
        auto* top = new QHBoxLayout();
        top->setSpacing(4);
        auto iconColor = [highlighted](const ui::Theme& t) { return highlighted ? t.scheme.primary : t.scheme.outline; };
        top->addWidget(new ui::IconBox(icon, 14, 12, iconColor, {}, -1, b));
        QLabel* caption = styled(label, b, ui::TextRole::labelSmall, scheme.onSurfaceVariant);
        QFont spaced = caption->font();
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        caption->setFont(spaced);
        caption->setWordWrap(false);
        top->addWidget(caption, 1);
        if (highlighted)
            top->addWidget(new PulsingDot(6, scheme.primary, 1900, b));
        col->addLayout(top);
        QLabel* t = styled(time, b, ui::TextRole::labelLarge, highlighted ? scheme.primary : scheme.onSurface);
        t->setObjectName(QStringLiteral("attendanceCheckTime"));
        col->addWidget(t);
        checks->addWidget(b, 1);
    };
    ckBox(ui::AppIcon::logIn, tr2(this, "CHECK IN", "الحضور"), fmtTime(r.attendance.start), false, "attendanceCheckIn");
    ckBox(ui::AppIcon::logOut, tr2(this, "CHECK OUT", "الإنصراف"),
          r.attendance.end ? fmtTime(r.attendance.end) : QStringLiteral("—"), open, "attendanceCheckOutBox");
    box->addLayout(checks);

    if (!r.attendance.scannedFrom.isEmpty()) {
        auto* via = new QHBoxLayout();
        via->setSpacing(4);
        via->addWidget(styled(tr2(this, "via", "عبر"), card, ui::TextRole::bodySmall, scheme.onSurfaceVariant));
        QLabel* from = styled(r.attendance.scannedFrom, card, ui::TextRole::bodySmall, scheme.onSurface);
        from->setObjectName(QStringLiteral("attendanceRecordVia"));
        via->addWidget(from, 1);
        box->addLayout(via);
    }

    if (r.isFlexible() && !r.breaks.isEmpty()) {
        auto* breaks = new PaintedBox(scheme.surface, Qt::transparent, 8, card);
        breaks->setObjectName(QStringLiteral("attendanceRecordBreaks"));
        auto* col = new QVBoxLayout(breaks);
        col->setContentsMargins(8, 6, 8, 6);
        col->setSpacing(3);
        auto* breaksHead = new QHBoxLayout();
        breaksHead->setSpacing(4);
        auto muted = [](const ui::Theme& t) { return t.scheme.onSurfaceVariant; };
        breaksHead->addWidget(new ui::IconBox(ui::AppIcon::cup, 14, 12, muted, {}, -1, breaks));
        QLabel* breaksLabel = styled(tr2(this, "Breaks:", "الاستراحات:"), breaks, ui::TextRole::labelSmall, scheme.onSurfaceVariant);
        breaksLabel->setWordWrap(false);
        breaksHead->addWidget(breaksLabel, 1);
        col->addLayout(breaksHead);
        for (const Break& b : r.breaks) {
            auto* line = new QHBoxLayout();
            // A break still running has no end, so an ellipsis stands in its place in the range.
            QLabel* range = styled(formatLtrTimeRange(fmtTime(b.start), b.end ? fmtTime(b.end) : QStringLiteral("…")), breaks,
                                   ui::TextRole::bodySmall, scheme.onSurface);
            range->setObjectName(QStringLiteral("attendanceBreakRange"));
            range->setFont(monoFont(this, ui::TextRole::bodySmall));
            range->setWordWrap(false);
            line->addWidget(range, 1);
            QLabel* length = styled(breakDurationText(b.durationSec), breaks, ui::TextRole::bodySmall, scheme.onSurfaceVariant);
            length->setObjectName(QStringLiteral("attendanceBreakLength"));
            length->setWordWrap(false);
            line->addWidget(length);
            col->addLayout(line);
        }
        box->addWidget(breaks);
    }
    return card;
}

void DayDetailPanel::paintEvent(QPaintEvent*)
{
    const auto& scheme = ui::themeOf(this).scheme;
    QPainter p(this);
    // The scroll area over it is transparent, so this fill is the background seen behind the
    // records.
    p.fillRect(rect(), scheme.surface);
    // A hairline on the physical left edge in both directions.
    p.fillRect(QRect(0, 0, 1, height()), scheme.outlineVariant);
}

// Shows the record as it is at this moment; there is no setter, so another day or newer data needs
// a new panel. `now` matters only for records that bring no status of their own.
DayDetailPanel::DayDetailPanel(const QString& dateKey, const DayRecord& day, const QDateTime& now, std::function<void()> onClose,
                               QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("attendanceDayPanel"));
    const auto& scheme = ui::themeOf(this).scheme;
    const bool dark = isDarkFor(this);
    const QColor raised = dark ? scheme.surfaceContainerHigh : scheme.surfaceContainer;
    const QString lang = langOf(this);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(14, 12, 12, 12);
    root->setSpacing(10);

    // The header stays; the rest scrolls below it.
    auto* header = new QHBoxLayout();
    auto* titles = new QVBoxLayout();
    titles->setSpacing(0);
    const QDate date = QDate::fromString(dateKey, Qt::ISODate);
    // The weekday in the screen's language; the backend's own word only for a key that is no date.
    const QString weekday = date.isValid() ? resolved(this, weekdayName(date)) : day.dayOfWeek;
    const QString when = weekday + QStringLiteral(" · ") + QStringLiteral("%1 %2 %3")
                                                                    .arg(date.day())
                                                                    .arg(resolved(this, localizedMonthName(date.isValid() ? date.month() : 1)))
                                                                    .arg(date.year());
    QLabel* title = styled(when, this, ui::TextRole::titleMedium, scheme.onSurface);
    title->setObjectName(QStringLiteral("attendanceDayTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setWordWrap(false);
    titles->addWidget(title);
    QLabel* key = styled(dateKey, this, ui::TextRole::labelSmall, scheme.onSurfaceVariant);
    key->setFont(monoFont(this, ui::TextRole::labelSmall));
    titles->addWidget(key);
    header->addLayout(titles, 1);
    auto* close = kitButton(QStringLiteral("attendanceDayClose"), tr2(this, "Close", "إغلاق"), ui::AppIcon::close, this);
    close->setIconOnly(true);
    close->setShape(8, 14);
    close->setColors(raised, scheme.onSurface);
    // The panel does not close itself: the button only runs the callback, and the owner removes
    // the panel. The callback is copied, as the argument is gone by the time of the click.
    close->setOnPressed([onClose] {
        if (onClose)
            onClose();
    });
    header->addWidget(close, 0, Qt::AlignTop);
    root->addLayout(header);

    // Has no parent yet; the scroll area created in the last line takes it over.
    auto* content = new QWidget;
    auto* body = new QVBoxLayout(content);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(10);

    // The day's status as a pill: its dot and label in the tone.
    const QColor tone = argb(attendanceStatusColor(day.status, dark));
    // The known label first, then the status as it came, and a dash for a day without one.
    const QString statusText = attendanceStatusLabel(day.status) ? resolved(this, *attendanceStatusLabel(day.status))
                                                                 : day.status.value_or(QStringLiteral("—"));
    auto* pill = new ToneChip(content);
    pill->setObjectName(QStringLiteral("attendanceDayStatusPill"));
    pill->setText(QStringLiteral("● ") + statusText);
    pill->setTone(tone, 0.08, 0.33);
    auto* pillRow = new QHBoxLayout();
    pillRow->addWidget(pill);
    pillRow->addStretch(1);
    body->addLayout(pillRow);

    if (day.holiday) {
        // Uses the colour of the "holiday" status, whatever the day's own status is, so the banner
        // matches the calendar legend.
        const QColor holidayTone = argb(attendanceStatusColor(QStringLiteral("holiday"), dark));
        auto* banner = new PaintedBox(ui::withOpacity(holidayTone, 0.08), ui::withOpacity(holidayTone, 0.33), 10, content);
        banner->setObjectName(QStringLiteral("attendanceHolidayBanner"));
        auto* col = new QVBoxLayout(banner);
        col->setContentsMargins(10, 8, 10, 8);
        col->setSpacing(2);
        col->addWidget(styled(QStringLiteral("★ ") + day.holiday->name.value(lang), banner, ui::TextRole::labelLarge, holidayTone));
        QLabel* range = styled(day.holiday->start + QStringLiteral(" — ") + day.holiday->end, banner, ui::TextRole::labelSmall, scheme.onSurfaceVariant);
        range->setFont(monoFont(this, ui::TextRole::labelSmall));
        range->setWordWrap(false);
        col->addWidget(range);
        body->addWidget(banner);
    }
    if (day.schedule) {
        auto* row = new PaintedBox(raised, scheme.outlineVariant, 10, content);
        row->setObjectName(QStringLiteral("attendanceScheduleRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(10, 6, 10, 6);
        const QString name = day.schedule->name.value(lang);
        QLabel* named = styled(name.isEmpty() ? QStringLiteral("—") : name, row, ui::TextRole::bodyMedium, scheme.onSurfaceVariant);
        named->setWordWrap(false);
        line->addWidget(named, 1);
        auto* type = new ToneChip(row);
        type->setText(resolved(this, localizedType(day.schedule->type)));
        type->setTone(scheme.onSurfaceVariant, 0.08, 0.33);
        line->addWidget(type);
        body->addWidget(row);
    }
    if (day.schedule && day.schedule->isFlexible())
        body->addWidget(flexProgressBox(*day.schedule, day, dark));
    body->addWidget(ui::AppDivider::standard(false, scheme.outlineVariant, 0, 0, content));

    QLabel* count = styled(tr2(this, "ATTENDANCE RECORDS (", "سجلات الحضور (") + QString::number(day.attendanceRecords.size())
                               + QLatin1Char(')'),
                           content, ui::TextRole::labelMedium, scheme.onSurfaceVariant);
    count->setObjectName(QStringLiteral("attendanceRecordsTitle"));
    body->addWidget(count);
    for (const BaseAttendanceRecord& r : day.attendanceRecords)
        body->addWidget(recordCard(r, now, dark));
    if (day.attendanceRecords.isEmpty()) {
        auto* empty = new QVBoxLayout();
        auto faded = [](const ui::Theme& t) { return ui::withOpacity(t.scheme.outline, 0.4); };
        empty->addWidget(new ui::IconBox(ui::AppIcon::calendar, 40, 32, faded, {}, -1, content), 0, Qt::AlignHCenter);
        QLabel* none = styled(tr2(this, "No records found.", "لا توجد سجلات."), content, ui::TextRole::bodyMedium, scheme.onSurfaceVariant);
        none->setObjectName(QStringLiteral("attendanceNoRecords"));
        none->setAlignment(Qt::AlignCenter);
        empty->addWidget(none);
        body->addLayout(empty);
    }
    // Takes up the spare height, so a day with few records keeps them at the top and does not
    // spread them over the panel.
    body->addStretch(1);
    root->addWidget(transparentScroll(content, this), 1);
}

// `halfMs` is the time of the fade in one direction, so the loop runs for twice that: 1900 gives
// 3.8 seconds from full to faint and back.
PulsingDot::PulsingDot(int diameter, QColor color, int halfMs, QWidget* parent)
    : QWidget(parent), m_diameter(diameter), m_color(std::move(color)), m_loop(new ui::Loop(this, 2 * halfMs))
{
    setFixedSize(diameter, diameter);
    // Clicks pass through to the widget below; otherwise the dot in today's cell would take the
    // ones meant for the day.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

PulsingDot::~PulsingDot() = default;

// Falls in a straight line from 1 to 0.25 over the first half of the loop and climbs back over the
// second: phase 0.25 gives 0.625, 0.5 gives 0.25, and 0.75 gives 0.625 again. While the loop is
// not running the dot stays at full strength.
double PulsingDot::opacity() const
{
    if (!m_loop->isRunning())
        return 1;
    const double p = m_loop->phase();
    const double fade = p < 0.5 ? p * 2 : (1 - p) * 2;
    return 1 - 0.75 * fade;
}

void PulsingDot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ui::withOpacity(m_color, opacity()));
    p.drawEllipse(QRectF(rect()));
}

ThinBar::ThinBar(int height, QWidget* parent) : QWidget(parent)
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ThinBar::set(double ratio, QColor tone, QColor track)
{
    // A ratio above 1, as after overtime, fills the bar and does not draw past its end.
    m_ratio = std::clamp(ratio, 0.0, 1.0);
    m_tone = std::move(tone);
    m_track = std::move(track);
    update();
}

void ThinBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF r(rect());
    const double radius = r.height() / 2;
    p.setBrush(m_track);
    p.drawRoundedRect(r, radius, radius);
    // The empty track is already drawn, so at zero nothing is added and no rounded stub appears.
    if (m_ratio <= 0)
        return;
    QRectF filled = r;
    // In a bar 200 wide, a ratio of 0.25 fills 0 to 50; right to left the same piece is moved to
    // 150 to 200.
    filled.setWidth(r.width() * m_ratio);
    // The filled part grows from the reading side.
    if (layoutDirection() == Qt::RightToLeft)
        filled.moveRight(r.right());
    p.setBrush(m_tone);
    p.drawRoundedRect(filled, radius, radius);
}

// The shortest digits that give the value back, with ".0" added to whole hours: 28800 gives "8.0"
// and 27000 gives "7.5". A number in exponent form is left as it is.
QString requiredHoursText(qint64 seconds)
{
    QString text = QString::number(double(seconds) / 3600.0, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

namespace {

// Wrapped so it reads left to right inside Arabic text.
QString ltr(const QString& text) { return QString(QChar(0x202A)) + text + QString(QChar(0x202C)); }

// Seconds are dropped and the hours do not wrap at a day: 29700 gives "08:15" and 90000 gives
// "25:00".
QString hoursAndMinutes(qint64 seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 3600, 2, 10, QLatin1Char('0')).arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'));
}

// Shared by the line on the top edge, the pulsing dot and, on the dark look, the heading.
constexpr quint32 kLiveAmber = 0xFFF0A500;

} // namespace

LiveShiftBlock::LiveShiftBlock(std::function<QDateTime()> now, TimerFactory& timers, QWidget* parent)
    : QWidget(parent), m_now(std::move(now)), m_timer(timers.create())
{
    setObjectName(QStringLiteral("attendanceLiveShift"));
    m_rows = new QVBoxLayout(this);
    m_rows->setContentsMargins(16, 14, 16, 14);
    m_rows->setSpacing(8);
    // One shot at a time, because schedule() works out the wait afresh after each tick. A
    // repeating timer would slowly drift away from the change of the second.
    m_timer->setSingleShot(true);
    connect(m_timer.get(), &Timer::timeout, this, [this] {
        tick();
        schedule();
    });
    // Hidden until setHistory() brings an open shift.
    setVisible(false);
}

LiveShiftBlock::~LiveShiftBlock() = default;

// The order matters: rebuild() makes the time labels empty, tick() fills them at once and not a
// second later, and schedule() then starts the timer, or stops it if there is no open shift.
void LiveShiftBlock::setHistory(const std::optional<EmpAttendanceHist>& history)
{
    m_history = history;
    rebuild();
    tick();
    schedule();
}

// These read the labels as displayed, so they change only with a tick. Without the label, as when
// no shift is open or the shift is not flexible, the answer is an empty text or 0.
QString LiveShiftBlock::attendedText() const { return m_attended ? m_attended->text() : QString(); }
QString LiveShiftBlock::breakText() const { return m_breaks ? m_breaks->text() : QString(); }
QString LiveShiftBlock::progressText() const { return m_progressText ? m_progressText->text() : QString(); }
double LiveShiftBlock::progressRatio() const { return m_bar ? m_bar->ratio() : 0; }

void LiveShiftBlock::paintEvent(QPaintEvent*)
{
    const auto& scheme = ui::themeOf(this).scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(scheme.outlineVariant, 1));
    p.setBrush(scheme.surfaceContainer);
    p.drawRoundedRect(r, 14, 14);
    // The amber line over the top edge.
    p.setPen(Qt::NoPen);
    p.setBrush(argb(kLiveAmber));
    p.drawRoundedRect(QRectF(r.left() + 10, r.top(), r.width() - 20, 3), 1.5, 1.5);
}

// The next tick falls on the next whole second of the trusted time.
void LiveShiftBlock::schedule()
{
    // rebuild() leaves m_elapsed null when no shift is open, which makes it the sign that nothing
    // needs to tick.
    if (!m_elapsed) {
        m_timer->stop();
        return;
    }
    // The rest of the current second: at .250 it waits 750 ms, at .000 a full 1000.
    const int ms = 1000 - static_cast<int>(m_now().time().msec());
    m_timer->start(ms <= 0 ? 1000 : ms);
}

void LiveShiftBlock::rebuild()
{
    clearLayout(m_rows);
    // Reset right after the clearing, because the old labels are about to be deleted. If the
    // method returns early they stay null, and tick() and refreshProgress() then do nothing.
    m_elapsed = m_date = m_attended = m_breaks = m_progressText = nullptr;
    m_bar = nullptr;
    // An invalid time makes the next tick refresh the bar at once and not wait out the 30 seconds.
    m_progressAt = {};
    const QDateTime now = m_now();
    // Used only within this call and not kept; what the ticks need later is copied into members
    // below.
    const BaseAttendanceRecord* open = m_history ? m_history->openShiftBaseAtt(now) : nullptr;
    // Without an open shift the block takes no space.
    setVisible(open != nullptr);
    if (!open)
        return;
    const auto& scheme = ui::themeOf(this).scheme;
    const bool arabic = ui::kitEnv(this) && ui::kitEnv(this)->isAr();
    const QString lang = arabic ? QStringLiteral("ar") : QStringLiteral("en");
    const QColor amber = argb(kLiveAmber);
    // `schedule` and `flexSchedule` point into this local copy, so they must not be stored beyond
    // this method.
    const DayRecord current = m_history->currentShift(now);
    const ScheduleBase* schedule = current.schedule ? &*current.schedule : nullptr;
    const ScheduleBase* flexSchedule = schedule && schedule->isFlexible() ? schedule : nullptr;
    const bool flexible = open->isFlexible();
    m_checkIn = m_history->checkInTimeDate(now);
    m_recordedBreak = current.recordedBreakUsedSec();
    // Without a flexible schedule these figures are 0. refreshProgress() tests the required time
    // before it divides by it.
    m_allowedBreak = flexSchedule ? flexSchedule->allowedBreakSec : 0;
    m_baseAttended = flexSchedule ? flexSchedule->totalAttendedSec : 0;
    m_required = flexSchedule ? flexSchedule->requiredAttendanceSec : 0;
    const QString unit = tr2(this, "m", "د");
    m_breakLabel = flexible && flexSchedule ? breakUsageLabel(m_recordedBreak, m_allowedBreak, unit) : QStringLiteral("—");
    // Cleared first, so that a break of the shift shown before cannot go on counting. It stays
    // empty when no break is open or its start cannot be read, and the break row then shows the
    // fixed label.
    m_breakStart.reset();
    if (flexible)
        if (const auto b = open->openedBreak())
            m_breakStart = parseIso(b->start);
    m_attendStart.reset();
    // Three cases for tick(): no start shows the stored time alone, a readable start counts on
    // from it, and an unreadable one shows a dash.
    m_attendUnreadable = false;
    if (open->attendance.start) {
        m_attendStart = parseIso(*open->attendance.start);
        m_attendUnreadable = !m_attendStart.has_value();
    }

    QFont labelFont = ui::themeOf(this).font(ui::TextRole::labelSmall);
    labelFont.setBold(true);
    labelFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    QFont valueFont = ui::themeOf(this).font(ui::TextRole::bodySmall);
    valueFont.setFamily(QStringLiteral("monospace"));

    // The header: an amber dot pulsing 1.9 s each way beside "LIVE SHIFT".
    auto* header = new QHBoxLayout();
    auto* dot = new PulsingDot(8, amber, 1900, this);
    dot->setObjectName(QStringLiteral("attendanceLivePulse"));
    header->addWidget(dot, 0, Qt::AlignVCenter);
    // The words in a deeper amber on the light look, where the accent itself reads too faintly.
    QLabel* live = styled(tr2(this, "LIVE SHIFT", "الوردية حالية"), this, ui::TextRole::labelMedium,
                          isDarkFor(this) ? amber : argb(0xFF9B5A00));
    QFont bold = live->font();
    bold.setBold(true);
    bold.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    live->setFont(bold);
    live->setWordWrap(false);
    header->addWidget(live, 1);
    m_rows->addLayout(header);

    m_elapsed = styled(QString(), this, ui::TextRole::titleLarge, scheme.onSurface);
    m_elapsed->setObjectName(QStringLiteral("attendanceLiveElapsed"));
    QFont clock = m_elapsed->font();
    clock.setBold(true);
    clock.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    m_elapsed->setFont(clock);
    m_rows->addWidget(m_elapsed);
    m_date = styled(QString(), this, ui::TextRole::bodySmall, scheme.onSurfaceVariant);
    m_date->setObjectName(QStringLiteral("attendanceLiveDate"));
    m_rows->addWidget(m_date);

    // Adds one line of icon, caption and value, and returns the value label so that a tick can
    // rewrite it. With no name there is no value: the caption carries the whole text, as in the
    // required hours row, and the result is null.
    auto row = [&](ui::AppIcon icon, const QString& label, const QString& value, const char* name) -> QLabel* {
        auto* line = new QHBoxLayout();
        line->setSpacing(10);
        auto tint = [](const ui::Theme& t) { return ui::withOpacity(t.scheme.outline, 0.1); };
        auto muted = [](const ui::Theme& t) { return t.scheme.outline; };
        line->addWidget(new ui::IconBox(icon, 28, 16, muted, tint, -1, this), 0, Qt::AlignTop);
        auto* text = new QVBoxLayout();
        text->setSpacing(1);
        QLabel* l = styled(label, this, ui::TextRole::labelSmall, scheme.onSurfaceVariant);
        l->setFont(labelFont);
        text->addWidget(l);
        QLabel* v = nullptr;
        if (name) {
            v = styled(value, this, ui::TextRole::bodySmall, scheme.onSurface);
            v->setFont(valueFont);
            v->setObjectName(QString::fromLatin1(name));
            text->addWidget(v);
        } else {
            l->setObjectName(QStringLiteral("attendanceLiveRequired"));
        }
        line->addLayout(text, 1);
        m_rows->addLayout(line);
        return v;
    };

    QStringList parts;
    if (schedule) {
        const QString named = schedule->name.value(lang);
        if (!named.isEmpty())
            parts << named;
        const QString type = resolved(this, localizedType(schedule->type));
        if (!type.isEmpty())
            parts << type;
    }
    // Left out altogether when the schedule has neither a name nor a type to show.
    if (!parts.isEmpty())
        row(ui::AppIcon::calendar, tr2(this, "Current Shift", "الوردية الحالية"), parts.join(QStringLiteral(" · ")), "attendanceLiveShiftLabel");
    row(ui::AppIcon::logIn, tr2(this, "CLOCKED IN", "وقت الدخول"), ltr(m_history->checkInTime(now)), "attendanceLiveCheckIn");
    if (open->isFixed() && open->slot) {
        row(ui::AppIcon::clock, tr2(this, "Check in", "الحضور"), ltr(formatToAmPm(open->slot->start)), "attendanceLiveSlotIn");
        row(ui::AppIcon::logOut, tr2(this, "Check Out", "الإنصراف"), ltr(formatToAmPm(open->slot->end)), "attendanceLiveSlotOut");
    }
    // Only a flexible shift with a flexible schedule gets these rows. For others m_breaks,
    // m_attended and m_bar stay null, and the ticks skip them.
    if (flexible && flexSchedule) {
        m_breaks = row(ui::AppIcon::cup, tr2(this, "Breaks:", "الاستراحات:"), m_breakLabel, "attendanceLiveBreaks");
        row(ui::AppIcon::alarm, requiredHoursText(m_required) + tr2(this, " Hours Required", " ساعات مستحقة "), {}, nullptr);
        m_attended = row(ui::AppIcon::clock, tr2(this, "Attended HR’S", "ساعات الحضور"), QString(), "attendanceAttended");
        m_bar = new ThinBar(6, this);
        m_bar->setObjectName(QStringLiteral("attendanceLiveBar"));
        m_rows->addWidget(m_bar);
        m_progressText = styled(QString(), this, ui::TextRole::bodySmall, scheme.onSurfaceVariant);
        m_progressText->setFont(valueFont);
        m_progressText->setObjectName(QStringLiteral("attendanceLiveProgress"));
        m_rows->addWidget(m_progressText);
    }
}

// Adds the time since the attendance start to the total already stored; a start after `now` adds
// nothing. With 7200 stored, a start one hour ago and 28800 required, that is 10800 and a ratio of
// 0.375. The text is not limited as the bar is, so time beyond the required hours still shows in
// figures. m_progressText is created together with m_bar, so one check covers both.
void LiveShiftBlock::refreshProgress(const QDateTime& now)
{
    if (!m_bar)
        return;
    m_progressAt = now;
    qint64 attended = m_baseAttended;
    if (m_attendStart)
        attended += std::max<qint64>(0, m_attendStart->secsTo(now));
    // With no required time the bar stays empty, which also avoids a division by zero.
    const double ratio = m_required > 0 ? std::clamp(double(attended) / double(m_required), 0.0, 1.0) : 0.0;
    const auto& scheme = ui::themeOf(this).scheme;
    m_bar->set(ratio, scheme.primary, scheme.outlineVariant);
    m_progressText->setText(ltr(fmtHm(attended) + QStringLiteral(" / ") + fmtHm(m_required)));
}

void LiveShiftBlock::tick()
{
    if (!m_elapsed)
        return;
    // Read once for the whole tick, so the elapsed time, the date line and the counters agree.
    const QDateTime now = m_now();
    // From check-in to now, breaks included.
    m_elapsed->setText(ltr(clockDuration(m_checkIn.secsTo(now))));
    const bool arabic = ui::kitEnv(this) && ui::kitEnv(this)->isAr();
    const QString month = resolved(this, localizedMonthName(now.date().month()));
    const int h = now.time().hour();
    const QString half = arabic ? (h < 12 ? QStringLiteral("ص") : QStringLiteral("م")) : (h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    // On 5 March 2024 at 15:04:09 the English line has the date as "05 Mar 2024" and the time as
    // "3:04:09 PM". Hours 0 and 12 both show as 12, told apart by the half of the day. Only
    // English month names are cut to three letters.
    m_date->setText(resolved(this, weekdayName(now.date())) + QStringLiteral(", ")
                    + QStringLiteral("%1 %2 %3").arg(now.date().day(), 2, 10, QLatin1Char('0')).arg(arabic ? month : month.left(3)).arg(now.date().year())
                    + QStringLiteral("  •  ")
                    + QStringLiteral("%1:%2:%3 ").arg(h % 12 == 0 ? 12 : h % 12).arg(now.time().minute(), 2, 10, QLatin1Char('0')).arg(now.time().second(), 2, 10, QLatin1Char('0'))
                    + half);
    if (m_breaks) {
        // A running break counts from its start to now on top of what is recorded.
        if (m_breakStart)
            m_breaks->setText(breakUsageLabel(m_recordedBreak + std::max<qint64>(0, m_breakStart->secsTo(now)), m_allowedBreak,
                                              tr2(this, "m", "د")));
        else
            m_breaks->setText(m_breakLabel);
    }
    // The running total shows through clockDuration(); without a start nothing is counting, so the
    // stored total is shown in hours and minutes only.
    if (m_attended) {
        if (m_attendUnreadable)
            m_attended->setText(QStringLiteral("—"));
        else if (!m_attendStart)
            m_attended->setText(ltr(hoursAndMinutes(m_baseAttended)));
        else
            m_attended->setText(ltr(clockDuration(m_baseAttended + std::max<qint64>(0, m_attendStart->secsTo(now)))));
    }
    // The bar and its text move at most once in 30 seconds, while the clock above them changes
    // each second.
    if (!m_progressAt.isValid() || m_progressAt.secsTo(now) >= 30)
        refreshProgress(now);
}

} // namespace tavrin::attendance
