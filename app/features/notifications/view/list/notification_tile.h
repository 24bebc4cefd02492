#pragma once

#include "features/notifications/domain/entities/notification_entities.h"
#include "features/notifications/view/components/elided_line.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tavrin::notifications {

// What a tile reaches: the answer it sends, and whether an answer is running (presses are
// ignored meanwhile, so one press sends one answer).
struct NotificationTileEnv {
    std::function<void(SendNotificationResponseParams, NotificationPtr)> send;
    std::function<bool()> answering;
    // Clears the last answer's outcome before a selection's action is offered.
    std::function<void()> startAnswer;
    // Opens the selection table of a selection notification.
    std::function<void(std::shared_ptr<DynamicSelectionNotificationEntity>, QWidget* from)> openSelection;
    // Opens the upload of an upload notification.
    std::function<void(std::shared_ptr<DynamicUploadFilesNotificationEntity>, QWidget* from)> openUpload;
    // Brings a card that opened or closed into view in its list.
    std::function<void(QWidget* tile)> reveal;
};

// The card inside a tile: collapsed, the kind's icon, the message on one line and an expand
// button; open, the whole message and the action the kind offers. It starts collapsed.
class NotificationContent : public QFrame {
    Q_OBJECT
public:
    NotificationContent(NotificationPtr notification, const NotificationTileEnv* env, QWidget* parent);
    [[nodiscard]] bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    [[nodiscard]] QAbstractButton* toggle() const { return m_toggle; }
    // The action area's buttons (none while collapsed).
    [[nodiscard]] QList<QAbstractButton*> actions() const;
    void setAnswering(bool answering);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void buildActions(QVBoxLayout* into);
    void press(SendNotificationResponseParams params);

    NotificationPtr m_notification;
    const NotificationTileEnv* m_env;
    bool m_expanded = false;
    bool m_answering = false;
    QAbstractButton* m_toggle = nullptr;
    QPointer<QWidget> m_collapsed;
    QPointer<QWidget> m_open;
    QList<QPointer<QAbstractButton>> m_answers; // buttons that send an answer
};

// One notification: its title; when it was last updated and its urgency; its card.
class NotificationTile : public QWidget {
    Q_OBJECT
public:
    NotificationTile(NotificationPtr notification, NotificationTileEnv env, QWidget* parent = nullptr);
    [[nodiscard]] const NotificationPtr& notification() const { return m_notification; }
    [[nodiscard]] NotificationContent* content() const { return m_content; }
    // Marks the buttons of a running answer.
    void setAnswering(bool answering);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    NotificationPtr m_notification;
    NotificationTileEnv m_env;
    NotificationContent* m_content = nullptr;
};

// The icon of a notification's kind, in the theme's primary colour.
[[nodiscard]] QPixmap kindIcon(NotificationKind kind, const QColor& color, int size);

} // namespace tavrin::notifications
