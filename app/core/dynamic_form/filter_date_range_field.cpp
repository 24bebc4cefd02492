/*
 * Shows a date filter as one box or two and lets the user fill them through a date picker. The
 * mode toggle leads to setRangeMode() and new data to setValue(); both end in rebuild(), which
 * recreates the boxes from m_value and m_range. A tap on a box runs pick(), which parses the
 * stored strings, opens the picker and hands the chosen dates to the owner's callback. It leaves
 * m_value as it was, so the owner has to pass the new dates back through setValue() before the
 * boxes show them.
 */
#include "core/dynamic_form/filter_date_range_field.h"

#include "core/dynamic_form/filter_field_shell.h"

#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_controls.h"
#include "core/utils/widgets/date_picker/app_date_picker_dialog.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/search/app_search_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace tavrin::ui;

namespace tavrin::dynamic_form {
namespace {

const DatePickerFn& defaultPicker()
{
    // The kit's date picker: a dialog on wide windows, a sheet with a drag handle below 920.
    static const DatePickerFn picker = [](QWidget* from, bool range, std::optional<QDate> start, std::optional<QDate> end,
                                    std::function<void(std::optional<DatePickerResult>)> done) {
        QWidget* window = from->window();
        const bool compact = isCompactWidth(window->width());
        auto toDateTime = [](std::optional<QDate> d) {
            return d ? std::optional<QDateTime>(QDateTime(*d, QTime(0, 0))) : std::nullopt;
        };
        auto* overlay = new KitOverlay(window, withOpacity(Qt::black, 0.3));
        auto* dialog = new ui::AppDatePickerDialog(range ? ui::AppDateMode::range : ui::AppDateMode::single, toDateTime(start),
                                                   toDateTime(end), compact);
        // The compact sheet sits at the bottom edge: a 400x800 window gives (0, 240, 400, 560),
        // and a window only 500 high is filled from the top. The wide card is centred, so at a
        // height of 900 it is 620 high and starts at 140.
        overlay->setPanel(dialog, [compact](QSize s) {
            if (compact)
                return QRect(0, std::max(0, s.height() - 560), s.width(), std::min(560, s.height()));
            const int w = ui::AppDatePickerDialog::kCardWidth + 40, h = std::min(620, s.height());
            return QRect((s.width() - w) / 2, (s.height() - h) / 2, w, h);
        });
        // Shared by both handlers, which outlive this call. It is set before dismiss(), so a
        // closed signal that follows an answer finds it true and done runs only once.
        auto answered = std::make_shared<bool>(false);
        QObject::connect(dialog, &ui::AppDatePickerDialog::finished, overlay,
                         [overlay, done, answered](std::optional<ui::DatePickerResult> r) {
                             *answered = true;
                             overlay->dismiss();
                             if (!r) {
                                 done(std::nullopt);
                                 return;
                             }
                             // Two structs share this name: r holds date-times from the dialog,
                             // out holds plain dates, so the time of day is dropped here.
                             DatePickerResult out;
                             if (r->start)
                                 out.start = r->start->date();
                             if (r->end)
                                 out.end = r->end->date();
                             done(out);
                         });
        QObject::connect(overlay, &KitOverlay::closed, overlay, [done, answered] {
            if (!*answered)
                done(std::nullopt); // dismissed by the barrier
        });
    };
    return picker;
}
} // namespace
} // namespace tavrin::dynamic_form

namespace tavrin::dynamic_form {

QString datePattern(const std::optional<QString>& format)
{
    QString p = format.value_or(QStringLiteral("YYYY-MM-DD"));
    // In Qt patterns "MM" is the month and "mm" the minutes, so M keeps its case: "DD/MM/YYYY"
    // becomes "dd/MM/yyyy".
    p.replace(QLatin1Char('Y'), QLatin1Char('y'));
    p.replace(QLatin1Char('D'), QLatin1Char('d'));
    return p;
}

// Text that doesn't fit the pattern or names no real day gives none: "2024-02-30" with
// "yyyy-MM-dd" is rejected.
std::optional<QDate> parseDate(const QString& text, const QString& pattern)
{
    const QDate d = QDate::fromString(text, pattern);
    return d.isValid() ? std::optional(d) : std::nullopt;
}

FilterDateRangeField::FilterDateRangeField(DynamicFilterField field, std::optional<QStringList> value,
                                           std::function<void(const QStringList&)> onChanged, QWidget* parent,
                                           DatePickerFn picker)
    : QWidget(parent), m_field(std::move(field)), m_value(std::move(value)), m_onChanged(std::move(onChanged)),
      m_picker(picker ? std::move(picker) : defaultPicker())
{
    setKitEnv(this, kitEnv(parent));
    // Two or more stored entries open the field in range mode; none or one opens it in single
    // mode.
    m_range = m_value && m_value->size() > 1;
    KitEnvironment* env = kitEnv(this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout;
    m_modeLabel = new QLabel(this);
    m_modeLabel->setTextFormat(Qt::PlainText);
    m_modeLabel->setFont(textFont(TextRole::titleSmall, env->isAr()));
    m_modeLabel->setStyleSheet(QStringLiteral("color:%1").arg(css(env->theme().scheme.onSurface)));
    header->addWidget(m_modeLabel, 1);
    m_toggle = new KitPillToggle({{false, env->tx("Single", "تاريخ واحد"), std::nullopt}, {true, env->tx("Range", "فترة"), std::nullopt}},
                                 m_range, [this](const QVariant& v) { setRangeMode(v.toBool()); }, 28, this);
    m_toggle->setMinimumWidth(160);
    header->addWidget(m_toggle);
    col->addLayout(header);
    m_boxes = new QWidget(this);
    new QHBoxLayout(m_boxes);
    m_boxes->layout()->setContentsMargins(0, 4, 0, 0);
    col->addWidget(m_boxes);
    // Comes last because rebuild() writes to the label, the toggle and the box row created above.
    rebuild();
}

QString FilterDateRangeField::modeLabel() const { return m_modeLabel->text(); }
QStringList FilterDateRangeField::boxTexts() const { return m_boxTexts; }

// Neither reports to the owner nor changes the mode: two dates set in single mode still show as
// one box.
void FilterDateRangeField::setValue(std::optional<QStringList> value)
{
    m_value = std::move(value);
    rebuild();
}

void FilterDateRangeField::setRangeMode(bool range)
{
    m_range = range;
    // Leaving range mode drops the end date and reports it: ["2024-01-05", "2024-01-09"] becomes
    // ["2024-01-05"]. Entering range mode reports nothing, as no date has changed yet.
    if (!range && m_value && m_value->size() >= 2 && m_onChanged) {
        m_value = QStringList{m_value->first()};
        m_onChanged(*m_value);
    }
    rebuild();
}

void FilterDateRangeField::rebuild()
{
    KitEnvironment* env = kitEnv(this);
    const Theme& t = env->theme();
    m_modeLabel->setText(m_range ? env->tx("Date Range", "نطاق التاريخ") : env->tx("Single Date", "تاريخ واحد"));
    m_toggle->setSelected(m_range);
    QLayout* row = m_boxes->layout();
    // takeAt() hands over the layout item but not its widget, so both are released here. The
    // widget goes through deleteLater() because a rebuild can start from a tap on one of these
    // boxes, whose handler is then still running.
    while (QLayoutItem* item = row->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    m_boxTexts.clear();
    // Appends to m_boxTexts as it builds, so box 0 has to be made before box 1. A missing date is
    // recorded as an empty string while the label shows the prompt.
    auto box = [&](int i) {
        const std::optional<QString> text = m_value && m_value->size() > i ? std::optional(m_value->at(i)) : std::nullopt;
        m_boxTexts << text.value_or(QString());
        auto* content = new QWidget;
        auto* l = new QHBoxLayout(content);
        l->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(text.value_or(env->tx("Select Date", "اختر التاريخ")), content);
        // The text comes from the filter value; without this, QLabel would render anything that
        // looks like markup as rich text.
        label->setTextFormat(Qt::PlainText);
        QFont f = textFont(TextRole::bodyMedium, env->isAr());
        f.setBold(text.has_value());
        label->setFont(f);
        label->setStyleSheet(QStringLiteral("color:%1").arg(css(text ? t.scheme.onSurface : t.scheme.outline)));
        l->addWidget(label, 1);
        auto* icon = new QLabel(content);
        icon->setTextFormat(Qt::PlainText);
        icon->setPixmap(glyphPixmap(Glyph::calendar, 16, t.scheme.onSurfaceVariant));
        l->addWidget(icon);
        return new FilterFieldShell(content, [this] { pick(); }, nullptr, m_boxes);
    };
    row->addWidget(box(0));
    if (m_range) {
        auto* arrow = new QLabel(m_boxes);
        arrow->setTextFormat(Qt::PlainText);
        arrow->setPixmap(glyphPixmap(env->isAr() ? Glyph::back : Glyph::arrowForward, 16, t.scheme.outline));
        row->addWidget(arrow);
        row->addWidget(box(1));
    }
}

void FilterDateRangeField::pick()
{
    const QString pattern = datePattern(m_field.format);
    // A stored string that can't be parsed is passed as no date, so the picker still opens.
    const auto start = m_value && !m_value->isEmpty() ? parseDate(m_value->at(0), pattern) : std::nullopt;
    const auto end = m_value && m_value->size() > 1 ? parseDate(m_value->at(1), pattern) : std::nullopt;
    // The answer may arrive after this field has been destroyed; the guarded pointer turns null
    // then and the answer is dropped.
    QPointer<FilterDateRangeField> self(this);
    // Copied so that the answer is read in the mode the picker was opened with, even if the toggle
    // has moved since.
    const bool range = m_range;
    m_picker(this, range, start, end, [self, pattern, range](std::optional<DatePickerResult> r) {
        if (!self || !r)
            return;
        // A dismissed picker has already returned above without a call, while an answer holding no
        // dates reaches the owner as an empty list.
        QStringList dates;
        if (r->start)
            dates << r->start->toString(pattern);
        if (range && r->end)
            dates << r->end->toString(pattern);
        if (self->m_onChanged)
            self->m_onChanged(dates);
    });
}

} // namespace tavrin::dynamic_form
