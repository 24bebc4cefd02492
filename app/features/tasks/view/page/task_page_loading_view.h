#pragma once

#include <QWidget>

namespace tavrin::tasks {

// The skeletons of a tab page while its list loads: four placeholder cards under the status
// chips on a narrow window; on a wide one the split view of the loaded board, the cards on the
// left and a placeholder of the details on the right. The chips are the row the caller gives
// (none: no chips).
class TaskPageLoadingView : public QWidget {
public:
    TaskPageLoadingView(bool wide, QWidget* chips, const QString& paneTitle, QWidget* parent = nullptr);

    static constexpr int kCards = 4;
    static constexpr int kCardHeight = 180;

    // A placeholder card and the details' placeholder, also drawn by the details' own loading.
    [[nodiscard]] static QWidget* placeholderCard(QWidget* parent);
    [[nodiscard]] static QWidget* placeholderDetails(QWidget* parent);
};

} // namespace tavrin::tasks
