/*
 * Keeps a filter draft apart from the bloc's applied filter, together with the widgets that
 * display it. Edits stay local to the panel until apply hands them over.
 */
#pragma once

#include "features/inventory/domain/entities/inventory_entities.h"

#include <QWidget>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavrin {
class TimerFactory;
}

namespace tavrin::ui {
class AppLabeledDropdown;
}

namespace tavrin::inventory {

class InventoryBloc;
class InventoryMultiSelectBox;

// The filter sheet: a draft of the applied filter, applied or reset 100 ms before it closes.
class InventoryFilterPanel : public QWidget {
    Q_OBJECT
public:
    // The bloc must not be null, as its state is read during construction. The timers may be null
    // and are not owned.
    InventoryFilterPanel(std::shared_ptr<InventoryBloc> bloc, TimerFactory* timers, QWidget* parent = nullptr);
    [[nodiscard]] const InventoryFilter& draft() const { return m_draft; }
    [[nodiscard]] QComboBox* statusField() const;
    [[nodiscard]] InventoryMultiSelectBox* typeField() const { return m_types; }
    [[nodiscard]] InventoryMultiSelectBox* categoryField() const { return m_categories; }
    [[nodiscard]] QWidget* draftSummary() const { return m_summary; }
    [[nodiscard]] QWidget* clearAllLink() const { return m_clearAll; }
    void setDraft(InventoryFilter draft);
    void apply();
    void reset();

private:
    void rebuild();
    void closeLater();
    std::shared_ptr<InventoryBloc> m_bloc;
    TimerFactory* m_timers;
    // Must stay declared after m_bloc, because its initialiser reads the bloc's state through that
    // member.
    InventoryFilter m_draft;
    ui::AppLabeledDropdown* m_status = nullptr;
    // The options the present dropdown was built from; rebuild compares against them to decide
    // whether it needs a new one.
    QList<InventoryActiveFilter> m_statusOptions;
    QVBoxLayout* m_statusSlot = nullptr;
    InventoryMultiSelectBox* m_types = nullptr;
    InventoryMultiSelectBox* m_categories = nullptr;
    QWidget* m_summary = nullptr;
    // Empty until the first rebuild, which tells "not shown yet" from "hidden".
    std::optional<bool> m_summaryShown;
    QWidget* m_clearAll = nullptr;
    QLabel* m_summaryText = nullptr;
};

} // namespace tavrin::inventory
