#pragma once

#include "core/utils/widgets/buttons/app_action_button.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace tavrin::ui {
class AppLabeledDropdown;
}

namespace tavrin::inventory {

// The page bar under the stock table: range, page size, page numbers and next.
class InventoryTablePaginator : public QWidget {
    Q_OBJECT
public:
    struct Params {
        int currentPage = 1;
        int pageCount = 1;
        int total = 0;
        int pageSize = 10;
        std::function<void(int)> onPage;
        std::function<void(int)> onPageSize;
    };
    explicit InventoryTablePaginator(Params params, QWidget* parent = nullptr);
    [[nodiscard]] QLabel* rangeLabel() const { return m_range; }
    [[nodiscard]] QComboBox* sizeChoice() const;
    [[nodiscard]] ui::AppToolbarIconButton* nextButton() const { return m_next; }
    // The page-number entries in order ("…" for a gap).
    [[nodiscard]] QList<QPushButton*> pageButtons() const { return m_pages; }

private:
    Params m_params;
    QLabel* m_range = nullptr;
    ui::AppLabeledDropdown* m_sizes = nullptr;
    ui::AppToolbarIconButton* m_next = nullptr;
    QList<QPushButton*> m_pages;
};

} // namespace tavrin::inventory
