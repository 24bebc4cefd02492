#pragma once

#include "features/tasks/view/state/tasks_bloc.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;
class QVBoxLayout;
class QScrollArea;

namespace tavrin {
class Timer;
}

namespace tavrin::ui {
class AppActionButton;
class TextController;
class ModalRoute;
} // namespace tavrin::ui

namespace tavrin::tasks {

// The picker's line: the chosen names (blank ones left out), two joined by ", ", more as the
// first two and " +" the rest; "Select Employee" with none.
[[nodiscard]] QString memberPickerLabel(const QList<User>& chosen, bool arabic);
// A member stays in the list when the search is part of its id or of its name, in any case.
[[nodiscard]] bool memberMatches(const User& member, const QString& search);

// A searchable multi-choice of the department members: a box with the chosen names that opens a
// list of check rows under a search field. A tap toggles a member and reports it.
class MemberPicker : public QWidget {
public:
    MemberPicker(QList<User> members, QList<User> chosen, std::function<void(const User&)> onToggle,
                 QWidget* parent = nullptr);
    void setOpen(bool open);
    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] ui::TextController* search() const { return m_searchText; }
    // The member rows the search leaves, in list order.
    [[nodiscard]] QList<QWidget*> visibleRows() const;
    [[nodiscard]] QString label() const;

protected:
    // Built before its window: the rows take the window's theme once shown.
    void showEvent(QShowEvent* e) override;

private:
    void refreshRows();

    QList<User> m_members;
    QList<User> m_chosen;
    std::function<void(const User&)> m_onToggle;
    QWidget* m_box = nullptr;
    QWidget* m_panel = nullptr;
    ui::TextController* m_searchText = nullptr;
    QLineEdit* m_search = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QList<QWidget*> m_rowWidgets;
};

// The filter of one board tab: priority, status and type chips, and on the team tab the members.
// It edits a copy of the tab's filter; "Apply" and "Reset" hand it to the container and close the
// modal 100 ms later, any other close sends nothing.
class TaskFilterPage : public QWidget {
public:
    TaskFilterPage(std::shared_ptr<TasksBloc> bloc, TaskTab tab, QWidget* parent = nullptr);
    ~TaskFilterPage() override;

    [[nodiscard]] const TaskFilter& workingFilter() const { return m_filter; }
    [[nodiscard]] int activeCount() const;
    [[nodiscard]] bool canApply() const;
    [[nodiscard]] ui::AppActionButton* applyButton() const { return m_apply; }
    [[nodiscard]] ui::AppActionButton* resetButton() const { return m_reset; }
    [[nodiscard]] MemberPicker* memberPicker() const { return m_picker; }
    void apply();
    void reset();
    // As tall as its sections want: a bottom sheet takes that height (up to its cap).
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    enum class Kind { priority, status, type };
    void toggle(Kind kind, const QString& value);
    void toggleMember(const User& member);
    void readLists();
    void rebuildGroups();
    void refreshHeader();
    void closeSoon();

    std::shared_ptr<TasksBloc> m_bloc;
    TaskTab m_tab;
    bool m_isLeader;
    TaskFilter m_filter;
    int m_counter = 0;
    DropdownsLists m_lists;
    bool m_listsLoaded = false;
    QVBoxLayout* m_groups = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_trailing = nullptr;
    MemberPicker* m_picker = nullptr;
    ui::AppActionButton* m_apply = nullptr;
    ui::AppActionButton* m_reset = nullptr;
    std::unique_ptr<Timer> m_closeTimer;
};

// Opens the tab's filter: a side sheet a third of the window wide from 920, else a bottom sheet.
ui::ModalRoute* showTaskFilterModal(QWidget* context, std::shared_ptr<TasksBloc> bloc, TaskTab tab);

} // namespace tavrin::tasks
