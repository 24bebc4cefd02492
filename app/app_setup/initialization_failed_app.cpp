/*
 * Builds a plain error page in its constructor and, when a retry callback is given, a button that
 * runs it as a coroutine. The button is created only with a callback, so a page without one has a
 * null retryButton(). While a retry runs, m_retrying and the disabled button keep a second one
 * from starting, and the page may be destroyed before the retry ends.
 */
#include "app_setup/initialization_failed_app.h"
#include "core/logging/zone.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

InitializationFailedApp::InitializationFailedApp(QString error, QString stackTrace, Retry retry, QWidget* parent)
    : QWidget(parent), m_retry(std::move(retry))
{
    setObjectName(QStringLiteral("InitializationFailedApp"));
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    setLayoutDirection(Qt::LeftToRight);
    setAutoFillBackground(true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    // This stretch and the one added last share the spare height, which keeps the content
    // vertically centred.
    column->addStretch(1);

    auto* titleRow = new QHBoxLayout;
    titleRow->addStretch(1);
    auto* title = new QLabel(QString::fromLatin1(kTitle));
    title->setTextFormat(Qt::PlainText);
    title->setObjectName(QStringLiteral("title"));
    QFont headline = title->font();
    headline.setPointSizeF(headline.pointSizeF() * 2.0);
    title->setFont(headline);
    titleRow->addWidget(title);
    if (m_retry) {
        m_retryButton = new QToolButton;
        m_retryButton->setObjectName(QStringLiteral("retry"));
        m_retryButton->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
        m_retryButton->setIconSize(QSize(28, 28));
        m_retryButton->setToolTip(QStringLiteral("Retry"));
        m_retryButton->setAutoRaise(true);
        // A signal handler cannot await, so the task is handed to runDetached(); runRetry() copes
        // with the widget going away.
        connect(m_retryButton, &QToolButton::clicked, this, [this] { runDetached(runRetry()); });
        titleRow->addWidget(m_retryButton);
    }
    titleRow->addStretch(1);
    column->addLayout(titleRow);
    column->addSpacing(16);

    QFont bodyLarge = font();
    bodyLarge.setPointSizeF(bodyLarge.pointSizeF() * 1.15);

    auto* errorLabel = new QLabel(error);
    // Plain text shows any angle brackets in an error as they are instead of reading them as rich
    // text.
    errorLabel->setTextFormat(Qt::PlainText);
    errorLabel->setObjectName(QStringLiteral("error"));
    errorLabel->setFont(bodyLarge);
    errorLabel->setWordWrap(true);
    errorLabel->setAlignment(Qt::AlignHCenter);
    errorLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    errorLabel->setStyleSheet(QStringLiteral("color: #B3261E;"));
    column->addWidget(errorLabel);
    column->addSpacing(16);

    auto* traceLabel = new QLabel(stackTrace);
    traceLabel->setTextFormat(Qt::PlainText);
    traceLabel->setObjectName(QStringLiteral("stackTrace"));
    traceLabel->setFont(bodyLarge);
    traceLabel->setWordWrap(true);
    traceLabel->setContentsMargins(8, 8, 8, 8);
    traceLabel->setAlignment(Qt::AlignHCenter);
    traceLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(traceLabel);
    column->addStretch(1);
}

QCoro::Task<> InitializationFailedApp::runRetry()
{
    // One launch at a time: a second press while it runs does nothing.
    if (m_retrying || !m_retry)
        co_return;
    m_retrying = true;
    m_retryButton->setEnabled(false);
    // The widget may be deleted during the await; the pointer then reads null and no member is
    // touched.
    QPointer<InitializationFailedApp> self(this);
    // The copy lives in the coroutine frame, so the callable stays valid even if m_retry is
    // destroyed with the widget.
    auto retry = m_retry; // the screen is usually replaced by what the retry shows
    co_await retry();
    if (!self)
        co_return;
    m_retrying = false;
    m_retryButton->setEnabled(true);
}

} // namespace tavrin
