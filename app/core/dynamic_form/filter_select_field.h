/*
 * Declares a select input that rests as a frame with text or chips and opens into a floating list.
 * Its user passes a value and a callback, pushes later values through setValue and hears of picks
 * through the callback. Several accessors expose what is on display in the open and closed states.
 */
#pragma once

#include "core/dynamic_form/filter_field_shell.h"
#include "core/dynamic_form/filter_value_chip.h"
#include "core/dynamic_form/option_list_panel.h"
#include "core/dynamic_form/option_row.h"
#include "core/dynamic_form/dynamic_filter_field.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace tavrin::ui {

class AppSearchBar;
class KitIconButton;
} // namespace tavrin::ui

namespace tavrin::dynamic_form {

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
    [[nodiscard]] ui::AppSearchBar* searchBar() const { return m_search; }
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
    // After a pick this is a list of values in a multiple field, the bare option value in a single
    // one, and invalid when nothing is left chosen.
    QVariant m_value;
    std::function<void(const QVariant&)> m_onChanged;
    FilterFieldShell* m_shell = nullptr;
    ui::KitIconButton* m_chevron = nullptr;
    QWidget* m_display = nullptr;
    // Null while closed; it also turns null by itself if the window deletes the panel first.
    QPointer<OptionListPanel> m_panel;
    // Null while closed, and also while open with eight options or fewer.
    ui::AppSearchBar* m_search = nullptr;
    QWidget* m_list = nullptr;
    QString m_searchText;
};

} // namespace tavrin::dynamic_form
