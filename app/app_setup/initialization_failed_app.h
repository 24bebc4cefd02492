#pragma once

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>

class QToolButton;

namespace tavrin {

// What the user sees when the start fails: the error, its trace and, for launch failures, a
// refresh button that runs the launch again. Stand-alone: the toolkit's default look, English
// (United States), left to right.
class InitializationFailedApp final : public QWidget {
    Q_OBJECT
public:
    using Retry = std::function<QCoro::Task<>()>;

    InitializationFailedApp(QString error, QString stackTrace, Retry retry = {}, QWidget* parent = nullptr);

    [[nodiscard]] bool hasRetry() const { return static_cast<bool>(m_retry); }
    [[nodiscard]] bool isRetrying() const { return m_retrying; }
    [[nodiscard]] QToolButton* retryButton() const { return m_retryButton; }

    static constexpr const char* kTitle = "Initialization failed";

private:
    QCoro::Task<> runRetry();

    Retry m_retry;
    QToolButton* m_retryButton = nullptr;
    bool m_retrying = false;
};

} // namespace tavrin
