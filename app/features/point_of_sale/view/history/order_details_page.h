#pragma once

#include "core/components/database/src/connection/app_database.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "features/point_of_sale/domain/repositories/watch_handle.h"
#include "features/point_of_sale/view/history/history_environment.h"

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavrin::pos::till {
class PosPlutoGrid;
}

namespace tavrin::pos::history {

// One stored sale with its lines and tenders, followed live in the local database; its tax
// receipt is rebuilt from what is stored and reprinted.
class OrderDetailsPage : public ui::EndDrawerHost {
    Q_OBJECT
public:
    OrderDetailsPage(std::shared_ptr<HistoryEnvironment> env, qint64 orderId, std::optional<PosOrderEntity> initialOrder,
                     QWidget* parent = nullptr);
    ~OrderDetailsPage() override;

    [[nodiscard]] const std::optional<PosOrderEntity>& order() const { return m_order; }
    [[nodiscard]] const std::vector<PosOrderDetailsEntity>& lines() const { return m_lines; }
    [[nodiscard]] const std::vector<TenderEntity>& tenders() const { return m_tenders; }
    [[nodiscard]] QPushButton* printButton() const { return m_print; }
    [[nodiscard]] QPushButton* tendersButton() const { return m_viewTenders; }
    [[nodiscard]] bool showsNoOrder() const;
    [[nodiscard]] bool bodyScrolls() const;
    [[nodiscard]] int reprintsRunning() const { return m_reprints; }
    [[nodiscard]] bool isRenderingReceipt() const { return m_rendering; }
    // Rebuilds the receipt from the stored order (drawn off the UI thread) and prints it; done
    // when the print is. A press while the receipt is still being drawn starts nothing.
    QCoro::Task<void> printReceipt();
    // The sheet of every stored tender of the order (declined and failed ones too); returns its body.
    QWidget* openTenderDetails();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void rebuildBody();
    void watchInner();

    std::shared_ptr<HistoryEnvironment> m_env;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    qint64 m_orderId;
    std::optional<PosOrderEntity> m_order;
    std::vector<PosOrderDetailsEntity> m_lines;
    std::vector<TenderEntity> m_tenders;
    pos::WatchHandle m_orderWatch;
    pos::WatchHandle m_linesWatch;
    pos::WatchHandle m_tendersWatch;
    QVBoxLayout* m_bodyLayout = nullptr;
    QWidget* m_body = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_none = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_viewTenders = nullptr;
    till::PosPlutoGrid* m_table = nullptr;
    int m_reprints = 0;
    bool m_rendering = false;
    bool m_lastCompact = false;
};

} // namespace tavrin::pos::history
