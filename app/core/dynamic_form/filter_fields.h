#pragma once

#include "core/dynamic_form/dynamic_filter_field.h"

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace tavrin::kit {
class AppSearchBar;
class KitIconButton;
class KitPillToggle;
}

namespace tavrin::dynamic_form {

// Where an option list opens: downward unless the room below is under 220 and the room above
// is larger; its maximum height is the room on that side, held between 120 and 320.
struct DropDownPlacement {
    bool upward = false;
    double maxHeight = 120;
};
[[nodiscard]] DropDownPlacement placeDropDown(double screenHeight, double bottomInset, double topInset, double fieldTop,
                                              double fieldHeight);

// The one-line label above an input.
class FilterFieldLabel : public QWidget {
    Q_OBJECT
public:
    explicit FilterFieldLabel(const QString& text, QWidget* parent = nullptr);
    [[nodiscard]] QString text() const;
private:
    QLabel* m_label;
};

// The field frame: a thin outline with 8 corners, the content and an optional trailing control.
class FilterFieldShell : public QWidget {
    Q_OBJECT
public:
    FilterFieldShell(QWidget* child, std::function<void()> onTap, QWidget* trailing = nullptr, QWidget* parent = nullptr);
    void setChild(QWidget* child);
protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
private:
    QVBoxLayout* m_content;
    QWidget* m_child = nullptr;
    std::function<void()> m_onTap;
};

// A removable chip tinted with the primary colour.
class FilterValueChip : public QWidget {
    Q_OBJECT
public:
    FilterValueChip(const QString& label, std::function<void()> onRemove, QWidget* parent = nullptr);
    [[nodiscard]] kit::KitIconButton* removeButton() const { return m_remove; }
private:
    kit::KitIconButton* m_remove;
};

// The floating option list shared by the select fields: follows its field, closes on a tap
// outside the field and the list.
class OptionListPanel : public QWidget {
    Q_OBJECT
public:
    OptionListPanel(QWidget* field, int defaultWidth);
    ~OptionListPanel() override;
    [[nodiscard]] QVBoxLayout* body() const { return m_body; }
    void reposition();
    [[nodiscard]] DropDownPlacement placement() const { return m_placement; }
Q_SIGNALS:
    void tappedOutside();
protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
private:
    QPointer<QWidget> m_field;
    QVBoxLayout* m_body;
    int m_defaultWidth;
    DropDownPlacement m_placement;
};

// One option row: label, a check box in front (multiple) or a check mark at the end (single).
class OptionRow : public QWidget {
    Q_OBJECT
public:
    OptionRow(const QString& label, bool multi, bool selected, std::function<void()> onTap,
              std::optional<QString> subtitle = std::nullopt, QWidget* parent = nullptr);
    [[nodiscard]] QString label() const { return m_label; }
    [[nodiscard]] bool isSelected() const { return m_selected; }
    void tap() { if (m_onTap) m_onTap(); }
protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
private:
    QString m_label;
    std::optional<QString> m_subtitle;
    bool m_multi, m_selected;
    std::function<void()> m_onTap;
};

// The select input of a field with a fixed option list.
class FilterSelectField : public QWidget {
    Q_OBJECT
public:
    FilterSelectField(DynamicFilterField field, QList<DynamicFilterOption> options, QVariant value,
                      std::function<void(const QVariant&)> onChanged, QWidget* parent = nullptr);
    ~FilterSelectField() override;
    void setValue(const QVariant& value);
    [[nodiscard]] QVariant value() const { return m_value; }
    [[nodiscard]] bool isOpen() const { return m_panel != nullptr; }
    [[nodiscard]] QString displayText() const;       // the closed one-line display
    [[nodiscard]] QStringList chipLabels() const;    // the closed chips
    [[nodiscard]] QList<OptionRow*> visibleRows() const;
    [[nodiscard]] kit::AppSearchBar* searchBar() const { return m_search; }
    [[nodiscard]] bool showsNoResults() const;
    [[nodiscard]] FilterValueChip* chip(int index) const;
    void toggleOpen();
    void close();
    void setSearchText(const QString& text);

private:
    void rebuildClosed();
    void rebuildList();
    void toggleOption(const DynamicFilterOption& o);
    [[nodiscard]] QString optLabel(const QVariant& v) const;

    DynamicFilterField m_field;
    QList<DynamicFilterOption> m_options;
    QVariant m_value;
    std::function<void(const QVariant&)> m_onChanged;
    FilterFieldShell* m_shell = nullptr;
    kit::KitIconButton* m_chevron = nullptr;
    QWidget* m_display = nullptr;
    QPointer<OptionListPanel> m_panel;
    kit::AppSearchBar* m_search = nullptr;
    QWidget* m_list = nullptr;
    QString m_searchText;
};

// A one-line text input; "integer" fields take digits only. Reports none when emptied.
class FilterTextField : public QWidget {
    Q_OBJECT
public:
    FilterTextField(DynamicFilterField field, std::optional<QString> value, std::function<void(const std::optional<QString>&)> onChanged,
                    QWidget* parent = nullptr);
    [[nodiscard]] QLineEdit* editor() const { return m_ctrl; }
private:
    QLineEdit* m_ctrl;
};

struct DatePickerResult {
    std::optional<QDate> start;
    std::optional<QDate> end;
};
// Opens a date picker (single or range) with initial dates; calls back with the result, or none
// when it was dismissed. The kit's date picker dialog plugs in here.
using DatePickerFn = std::function<void(QWidget* from, bool range, std::optional<QDate> start, std::optional<QDate> end,
                                        std::function<void(std::optional<DatePickerResult>)> done)>;
void setDefaultDatePicker(DatePickerFn picker);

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
    kit::KitPillToggle* m_toggle = nullptr;
    QWidget* m_boxes = nullptr;
    QStringList m_boxTexts;
};

} // namespace tavrin::dynamic_form
