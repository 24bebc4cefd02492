#pragma once

#include "features/tasks/view/state/tasks_bloc.h"

#include <QList>
#include <QPair>
#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace tavrin {
class Timer;
}

namespace tavrin::ui {
class AppInput;
class AppToolbarIconButton;
class TextController;
} // namespace tavrin::ui

namespace tavrin::tasks {

// The people a comment can mention, by display name, in the order given; a second person of the
// same name takes the first one's place.
class MentionCandidates {
public:
    void add(const QString& name, qint64 id);
    [[nodiscard]] const QList<QPair<QString, qint64>>& entries() const { return m_entries; }
    [[nodiscard]] std::optional<qint64> idOf(const QString& name) const;
    // The reporter, then the responsible user, each with a name and an id.
    [[nodiscard]] static MentionCandidates ofTask(const TaskEntity& task);

private:
    QList<QPair<QString, qint64>> m_entries;
};

// The names offered for the text typed so far: after its last "@", those holding what follows
// in any case (all for nothing); none without an "@".
[[nodiscard]] QStringList mentionOffer(const QString& text, const MentionCandidates& candidates);
// The ids of the one-word names typed after an "@" exactly as a candidate is called.
[[nodiscard]] QList<qint64> typedMentions(const QString& text, const MentionCandidates& candidates);

// The comment bar at the bottom of the details: the field ("Add a comment..", one to two lines)
// and the send button, with the people to mention listed above while an "@" is being typed. The
// text lives in the caller's controller, so it outlives the field.
class CommentField : public QWidget {
public:
    CommentField(std::shared_ptr<TasksBloc> bloc, ui::TextController* text, qint64 taskId, MentionCandidates candidates,
                 bool embedded, QWidget* parent = nullptr);
    ~CommentField() override;

    static constexpr int kClearAfterMs = 300;

    [[nodiscard]] ui::AppInput* input() const { return m_input; }
    [[nodiscard]] QWidget* sendButton() const;
    [[nodiscard]] const QStringList& offered() const { return m_offered; }
    [[nodiscard]] QList<QWidget*> offerRows() const;
    [[nodiscard]] const QList<qint64>& mentioned() const { return m_mentioned; }
    void setMentioned(QList<qint64> ids) { m_mentioned = std::move(ids); }

    // As typed by the user.
    void onTextChanged(const QString& text);
    // A tap on an offered name.
    void choose(const QString& name);
    void send();
    // Told when the field takes the focus (the page scrolls to its end).
    std::function<void()> onFocused;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void showOffer();
    void addMention(qint64 id);

    std::shared_ptr<TasksBloc> m_bloc;
    ui::TextController* m_text;
    qint64 m_taskId;
    MentionCandidates m_candidates;
    bool m_embedded;
    QStringList m_offered;
    QList<qint64> m_mentioned;
    QWidget* m_offerBox = nullptr;
    QVBoxLayout* m_offerRows = nullptr;
    ui::AppInput* m_input = nullptr;
    QWidget* m_send = nullptr;
    std::unique_ptr<Timer> m_clear;
};

} // namespace tavrin::tasks
