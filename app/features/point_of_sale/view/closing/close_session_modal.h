#pragma once

#include "features/point_of_sale/domain/entities/x_report_data.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/point_of_sale/view/closing/closing_environment.h"
#include "core/utils/layout/app_tween.h"
#include "features/point_of_sale/view/sheet/pos_modal_sheet.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <memory>

class QStackedWidget;

namespace tavrin::pos::closing {

class CloseSessionSummaryPage;
class CloseSessionPinPage;

// The values the two pages of one modal share, for the modal's life.
struct CloseSessionShared {
    CloseSessionData figures;
    double countedCash = 0;
    QString closingNote; // trimmed
    bool allowDifference = false;
    qint64 pendingCount = -1; // none received yet
    std::shared_ptr<PosSessionGateBloc> gate;
    bool narrow = false;
};

// The close-session flow: the session's figures, a push of the outbox, and one modal with the
// summary page and the PIN page.
class CloseSessionModal : public QWidget {
    Q_OBJECT
public:
    // Completes once the modal is on screen, or at once when no session is open. A failure to
    // read the figures is shown as an error toast.
    static QCoro::Task<void> show(std::shared_ptr<ClosingEnvironment> env, QPointer<QWidget> context);
    // The open modal of a window, if any (tests and the shell).
    [[nodiscard]] static CloseSessionModal* openIn(const QWidget* window);

    CloseSessionModal(std::shared_ptr<ClosingEnvironment> env, std::shared_ptr<CloseSessionShared> shared, QWidget* parent = nullptr);

    [[nodiscard]] CloseSessionSummaryPage* summaryPage() const { return m_summary; }
    [[nodiscard]] CloseSessionPinPage* pinPage() const { return m_pin; }
    [[nodiscard]] bool showsPinPage() const;
    [[nodiscard]] const CloseSessionShared& shared() const { return *m_shared; }
    [[nodiscard]] bool narrow() const { return m_shared->narrow; }
    void next();
    void previous();
    // Sends the modal out with its exit; closeAtOnce skips the exit (or cuts one short).
    void close();
    void closeAtOnce();
    void setRoute(ui::ModalRoute* route) { m_route = route; }

    // How far the dialog rises as it fades in.
    static constexpr int kDialogRise = ui::kAdaptiveDialogRise;
    // Slides the placed modal in, a sheet from the bottom edge, a dialog rising as it fades in,
    // and readies its way out.
    void enter(bool narrow);
    [[nodiscard]] ui::Tween* entry() const { return m_entry; }

private:
    std::shared_ptr<ClosingEnvironment> m_env;
    std::shared_ptr<CloseSessionShared> m_shared;
    QStackedWidget* m_stack;
    CloseSessionSummaryPage* m_summary;
    CloseSessionPinPage* m_pin = nullptr;
    QPointer<ui::ModalRoute> m_route;
    QPointer<ui::Tween> m_entry;
};

} // namespace tavrin::pos::closing
