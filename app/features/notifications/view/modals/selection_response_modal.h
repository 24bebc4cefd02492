#pragma once

#include "features/notifications/view/components/notification_sound.h"
#include "features/notifications/view/state/notification_operations_bloc.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;

namespace tavrin::ui {
class AppActionButton;
class AppLabeledDropdown;
class AppTickBox;
} // namespace tavrin::ui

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

    [[nodiscard]] ui::AppActionButton* confirmButton() const { return m_confirm; }
    [[nodiscard]] QList<ui::AppTickBox*> rowChecks() const { return m_checks; }
    [[nodiscard]] ui::AppTickBox* selectAll() const { return m_all; }
    [[nodiscard]] QList<ui::AppLabeledDropdown*> dropDowns() const { return m_dropDowns; }
    // The status area beside the button: the answer's message, or why it failed.
    [[nodiscard]] QLabel* status() const { return m_status; }
    [[nodiscard]] QWidget* band() const { return m_band; }
    [[nodiscard]] QWidget* table() const { return m_table; }
    // The band and the table take their shares of the window's height.
    void fitTo(QSize window);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void confirm();
    void follow();
    void fitToWindow();

    std::shared_ptr<DynamicSelectionNotificationEntity> m_notification;
    std::shared_ptr<NotificationOperationsBloc> m_operations;
    bool m_editable = true;
    bool m_sent = false;
    ui::AppActionButton* m_confirm = nullptr;
    ui::AppTickBox* m_all = nullptr;
    QList<ui::AppTickBox*> m_checks;
    QList<ui::AppLabeledDropdown*> m_dropDowns;
    QLabel* m_status = nullptr;
    QLabel* m_statusIcon = nullptr;
    QWidget* m_band = nullptr;
    QWidget* m_table = nullptr;
    QMetaObject::Connection m_watch;
};

// Opens the table in the app's adaptive modal.
void showSelectionResponse(QWidget* from, std::shared_ptr<DynamicSelectionNotificationEntity> notification,
                           std::shared_ptr<NotificationOperationsBloc> operations, std::shared_ptr<NotificationSound> sound = nullptr);

} // namespace tavrin::notifications
