#pragma once

#include "features/notifications/view/components/notification_sound.h"
#include "features/notifications/view/state/notification_operations_bloc.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;

namespace tavrin::ui {
class AppToneButton;
}

namespace tavrin::notifications {

// The selection table of a selection notification: a check column with select-all, one column
// per detail (drop-downs of 1..N while unanswered), and "Confirm", which sends the working rows.
// A press while the answer runs is ignored; a success closes the modal, a failure is shown in it.
class SelectionResponseContent : public QWidget {
    Q_OBJECT
public:
    SelectionResponseContent(std::shared_ptr<DynamicSelectionNotificationEntity> notification,
                             std::shared_ptr<NotificationOperationsBloc> operations, QWidget* parent = nullptr);
    ~SelectionResponseContent() override;

    [[nodiscard]] ui::AppToneButton* confirmButton() const { return m_confirm; }
    [[nodiscard]] QList<QCheckBox*> rowChecks() const { return m_checks; }
    [[nodiscard]] QCheckBox* selectAll() const { return m_all; }
    [[nodiscard]] QList<QComboBox*> dropDowns() const { return m_dropDowns; }
    [[nodiscard]] QLabel* status() const { return m_status; }

private:
    void confirm();
    void follow();

    std::shared_ptr<DynamicSelectionNotificationEntity> m_notification;
    std::shared_ptr<NotificationOperationsBloc> m_operations;
    bool m_editable = true;
    bool m_sent = false;
    ui::AppToneButton* m_confirm = nullptr;
    QCheckBox* m_all = nullptr;
    QList<QCheckBox*> m_checks;
    QList<QComboBox*> m_dropDowns;
    QLabel* m_status = nullptr;
    QMetaObject::Connection m_watch;
};

// Opens the table in the app's adaptive modal.
void showSelectionResponse(QWidget* from, std::shared_ptr<DynamicSelectionNotificationEntity> notification,
                           std::shared_ptr<NotificationOperationsBloc> operations, std::shared_ptr<NotificationSound> sound = nullptr);

} // namespace tavrin::notifications
