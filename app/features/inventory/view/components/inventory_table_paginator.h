#pragma once

#include "core/utils/widgets/pagination/app_pages_footer.h"

#include <functional>

class QComboBox;

namespace tavrin::ui {
class AppLabeledDropdown;
}

namespace tavrin::inventory {

// The page bar under the stock table, on the kit's pages footer: the range, the page-size choice,
// the page numbers with their gaps and next; earlier pages are reached through their numbers.
class InventoryTablePaginator : public ui::AppPagesFooter {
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
    [[nodiscard]] QComboBox* sizeChoice() const;
    // The page numbers in order (a gap is no button).
    [[nodiscard]] QList<QAbstractButton*> pageButtons() const { return pageChips(); }
    // The numbers listed, 0 for a gap.
    [[nodiscard]] const QList<int>& pageNumbers() const { return m_numbers; }

private:
    Params m_inventory;
    QList<int> m_numbers;
    ui::AppLabeledDropdown* m_sizes = nullptr;
};

} // namespace tavrin::inventory
