#pragma once

#include "core/dynamic_form/dynamic_filter_field.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace tavrin::ui {

class KitPillToggle;
} // namespace tavrin::ui

namespace tavrin::dynamic_form {

struct DatePickerResult {
    std::optional<QDate> start;
    std::optional<QDate> end;
};
// Opens a date picker (single or range) with initial dates; calls back with the result, or none
// when it was dismissed. A field without one given by its caller uses the kit's date picker.
using DatePickerFn = std::function<void(QWidget* from, bool range, std::optional<QDate> start, std::optional<QDate> end,
                                        std::function<void(std::optional<DatePickerResult>)> done)>;

// The pattern of a date field: its format or "YYYY-MM-DD", with "Y" read as "y" and "D" as "d".
[[nodiscard]] QString datePattern(const std::optional<QString>& format);
[[nodiscard]] std::optional<QDate> parseDate(const QString& text, const QString& pattern);

class FilterDateRangeField : public QWidget {
    Q_OBJECT
public:
    FilterDateRangeField(DynamicFilterField field, std::optional<QStringList> value,
                         std::function<void(const QStringList&)> onChanged, QWidget* parent = nullptr,
                         DatePickerFn picker = {});
    void setValue(std::optional<QStringList> value);
    [[nodiscard]] bool isRange() const { return m_range; }
    [[nodiscard]] QString modeLabel() const;
    [[nodiscard]] QStringList boxTexts() const;
    void setRangeMode(bool range);
    void pick();

private:
    void rebuild();
    DynamicFilterField m_field;
    std::optional<QStringList> m_value;
    std::function<void(const QStringList&)> m_onChanged;
    DatePickerFn m_picker;
    bool m_range = false;
    QLabel* m_modeLabel = nullptr;
    ui::KitPillToggle* m_toggle = nullptr;
    QWidget* m_boxes = nullptr;
    QStringList m_boxTexts;
};

} // namespace tavrin::dynamic_form
