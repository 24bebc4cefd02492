#pragma once

#include "features/tasks/view/state/tasks_bloc.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tavrin::ui {
class AppPaginationScrollController;
}

namespace tavrin::tasks {

class ClampedLabel;
class InitialsAvatar;

// One comment: the author's initials and name, the date, the text and, for the user's own
// comment not yet confirmed, "sending ..." or the failure with Resend and Delete.
class CommentCard : public QWidget {
public:
    struct Params {
        QString author;
        QString text;
        bool sending = false;
        QDateTime date; // the current date when invalid
        std::function<void()> onResend;
        std::function<void()> onDelete;
        bool failed = false;
        QString failureText;
    };
    explicit CommentCard(Params params, QWidget* parent = nullptr);
    [[nodiscard]] QString author() const;
    [[nodiscard]] QString initials() const;
    [[nodiscard]] QString dateText() const;
    [[nodiscard]] QString text() const;
    // The line under the bubble: "sending ...", the failure text, or nothing.
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QWidget* resendLink() const { return m_resend; }
    [[nodiscard]] QWidget* deleteLink() const { return m_delete; }

private:
    QLabel* m_author = nullptr;
    InitialsAvatar* m_avatar = nullptr;
    QLabel* m_date = nullptr;
    QLabel* m_text = nullptr;
    QLabel* m_status = nullptr;
    QWidget* m_resend = nullptr;
    QWidget* m_delete = nullptr;
};

// The task's comments in a box of their own: 200 high for up to three (server comments and the
// user's own not yet confirmed together), 300 beyond, scrolling inside without bars. The user's
// own come first, the latest on top (a failed one with Resend and Delete), then the server's,
// newest first; an empty thread shows its prompt. Scrolled near its end it asks for the older
// page: at 95 % of the extent, after more than 95 pixels since the last ask, 500 ms later, one
// ask at a time.
class CommentSection : public QWidget {
public:
    static constexpr int kLowHeight = 200;
    static constexpr int kHighHeight = 300;

    CommentSection(std::shared_ptr<TasksBloc> bloc, bool embedded, std::function<std::optional<QString>()> userName,
                   QWidget* parent = nullptr);
    ~CommentSection() override;

    void setTask(const TaskEntity& task);
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }
    [[nodiscard]] QList<CommentCard*> cards() const;
    [[nodiscard]] bool showsPrompt() const { return m_prompt != nullptr; }
    [[nodiscard]] bool showsMore() const { return m_more != nullptr; }
    [[nodiscard]] int boxHeight() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::shared_ptr<TasksBloc> m_bloc;
    bool m_embedded;
    std::function<std::optional<QString>()> m_userName;
    QWidget* m_box = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_list = nullptr;
    QWidget* m_prompt = nullptr;
    QWidget* m_more = nullptr;
    std::unique_ptr<ui::AppPaginationScrollController> m_pager;
};

} // namespace tavrin::tasks
