#pragma once

#include "core/app_session/view/state/app_session_bloc.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace tavrin::session {

class AppSessionScope;

// Where a signed-in user whose computer has no device mode yet chooses between personal use and
// binding the computer to a location. A user who may not change the device location does not
// choose: the page switches the computer to personal use by itself, once.
class ModeChoicePage : public QWidget {
    Q_OBJECT
public:
    enum class Choice { personal, location };

    explicit ModeChoicePage(std::shared_ptr<AppSessionBloc> session, QWidget* parent = nullptr);

    [[nodiscard]] Choice selected() const { return m_selected; }
    void select(Choice c);
    // Personal: the personal mode with the active tenant; location: the device set-up.
    void continuePressed();
    [[nodiscard]] bool autoSwitched() const { return m_autoSwitched; }
    [[nodiscard]] bool compact() const { return m_compact; }
    // The cards and the button, or none while the page waits (no snapshot, or the switch by itself).
    [[nodiscard]] QWidget* content() const { return m_content; }
    [[nodiscard]] QWidget* choiceCard(Choice c) const;
    [[nodiscard]] QWidget* continueButton() const { return m_continue; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    [[nodiscard]] SnapshotPtr snapshot() const;
    void onDependencies();
    void choosePersonal();
    void rebuild();
    QWidget* buildContent(bool compact, QWidget* parent);

    std::shared_ptr<AppSessionBloc> m_session;
    QPointer<AppSessionScope> m_scope;
    Choice m_selected = Choice::personal;
    bool m_autoSwitched = false;
    bool m_compact = false;
    bool m_built = false;
    bool m_showsContent = false;
    QString m_builtLanguage;
    bool m_builtDark = false;
    QPointer<QWidget> m_root;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_personalCard, m_locationCard, m_continue;
};

} // namespace tavrin::session
