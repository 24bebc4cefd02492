#pragma once

#include "features/tasks/view/state/tasks_bloc.h"

#include <QWidget>

#include <memory>

class QScrollArea;
class QVBoxLayout;

namespace tavrin {
class Timer;
}

namespace tavrin::tasks {

// The task's comments in a box of their own: 200 high for up to three (server comments and
// local messages together), 300 beyond, scrolling inside. The local messages come first (a
// failed one with Resend and Delete), then the server's, newest first. Scrolled near its end it
// asks for the older page: at 95 % of the extent, after more than 95 pixels since the last ask,
// 500 ms later, one ask at a time.
class TaskCommentSection : public QWidget {
public:
    static constexpr int kLowHeight = 200;
    static constexpr int kHighHeight = 300;

    TaskCommentSection(std::shared_ptr<TasksBloc> bloc, QWidget* parent = nullptr);
    ~TaskCommentSection() override;

    void setComments(const Comments& comments);
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }

private:
    void onScroll(int offset);

    std::shared_ptr<TasksBloc> m_bloc;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_list = nullptr;
    std::unique_ptr<Timer> m_pageTimer;
    int m_lastAskOffset = 0;
};

} // namespace tavrin::tasks
