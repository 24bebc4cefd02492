#pragma once

#include "core/utils/layout/theme.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace tavrin::ui {

// Drag-to-confirm: the action fires only when the knob is released at 90 % of a real travel.
class AppSlideAction : public QWidget {
    Q_OBJECT
public:
    AppSlideAction(const QString& label, std::function<void()> onConfirmed, std::optional<QColor> trackColor = {},
                   std::optional<QColor> foreground = {}, QWidget* parent = nullptr);
    void setBusy(bool busy);
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] double travel() const { return travelFor(width()); }
    [[nodiscard]] static double travelFor(double offeredWidth) { return std::clamp(offeredWidth - 38, 0.0, 3000.0); }
    [[nodiscard]] double position() const { return m_pos; }
    [[nodiscard]] QRectF knobRect() const;
    // A horizontal drag update (delta in physical pixels) and its end.
    void dragBy(double dx);
    void endDrag();
    [[nodiscard]] QSize sizeHint() const override { return {320, 48}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString m_label;
    std::function<void()> m_onConfirmed;
    std::optional<QColor> m_track, m_fg;
    bool m_busy = false;
    double m_pos = 0;
    std::optional<double> m_lastX;
    QVariantAnimation m_wave;
};

enum class BiometricKind { face, fingerprint, iris, strong, weak };

// The large face or fingerprint target of the sign-in form.
class BiometricButton : public QWidget {
    Q_OBJECT
public:
    BiometricButton(QList<BiometricKind> kinds, std::function<void()> onTap, QWidget* parent = nullptr);
    [[nodiscard]] bool showsFace() const;
    [[nodiscard]] QSize sizeHint() const override { return {100, 100}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QList<BiometricKind> m_kinds;
    std::function<void()> m_onTap;
};

// What the floating buttons need of the support-ticket chat container (owned by the chats area).
class TicketChatPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    [[nodiscard]] virtual bool hasUnReadChats() const = 0;
    virtual void started(bool initializeCreateTicket, bool initializeStreaming) = 0;
    virtual void fetchTickets(bool emitLoading) = 0;
    virtual void showChat(QWidget* context) = 0;

Q_SIGNALS:
    void stateChanged();
};

// The chat button (rippling while unread chats exist) above the refresh button. Given a parent,
// it floats over the parent's bottom end corner, 16 from both edges, and follows its size and
// direction; the rings are drawn under it and take no clicks.
class FloatingActionButtons : public QWidget {
    Q_OBJECT
public:
    FloatingActionButtons(TicketChatPort* chats, std::function<QCoro::Task<>()> onRefresh, QWidget* parent = nullptr);
    // On the support-ticket container the parent's kit environment holds.
    FloatingActionButtons(std::function<QCoro::Task<>()> onRefresh, QWidget* parent);
    [[nodiscard]] bool rippling() const { return m_rippling; }
    [[nodiscard]] int chatRebuilds() const { return m_chatRebuilds; }
    [[nodiscard]] QWidget* chatButton() const { return m_chat; }
    [[nodiscard]] QWidget* refreshButton() const { return m_refresh; }
    // The rings around the chat button (a sibling under it), shown while rippling.
    [[nodiscard]] QWidget* ripple() const { return m_halo; }
    void tapChat();
    QCoro::Task<> tapRefresh();
    static constexpr int kMargin = 16;
    static constexpr int kButton = 56;
    static constexpr int kRippleMs = 4500;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void syncChat();
    void place();
    QPointer<TicketChatPort> m_chats;
    std::function<QCoro::Task<>()> m_onRefresh;
    QWidget* m_chat = nullptr;
    QWidget* m_refresh = nullptr;
    QPointer<QWidget> m_halo;
    bool m_rippling = false;
    int m_chatRebuilds = 0;
};

} // namespace tavrin::ui
