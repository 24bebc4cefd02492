#pragma once

#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/admin/view/admin_panel_pieces.h"
#include "features/admin/view/state/admin_session_bloc.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace tavrin::admin {

// The administrator's settings: the sections by category beside the selected one on wide
// windows, one sheet per section on narrow ones. Without the right it hands over to the guard.
class AdminPanelPage : public QWidget {
    Q_OBJECT
public:
    // How the page leaves and asks for access; the router's and the guard's by default.
    struct Exits {
        std::function<void()> close;           // the navigator's polite close
        std::function<void()> requestAccess;   // the redirect: close, then the access guard
    };
    AdminPanelPage(std::shared_ptr<AdminSessionBloc> admin, AdminSectionContent content, QWidget* parent = nullptr,
                   Exits exits = {});

    // Unset until the page first sees its session, then fixed for its life.
    [[nodiscard]] std::optional<bool> accessAllowed() const { return m_allowed; }
    [[nodiscard]] AdminSection selected() const { return m_selected; }
    [[nodiscard]] bool isSplit() const { return m_split; }
    [[nodiscard]] bool personalMode() const;
    [[nodiscard]] AdminSectionList* sectionList() const { return m_list; }
    [[nodiscard]] AdminSectionDetail* detail() const { return m_detail; }
    [[nodiscard]] AdminPill* exitPill() const { return m_exit; }
    [[nodiscard]] QWidget* backButton() const;
    [[nodiscard]] ui::ModalRoute* sectionSheet() const { return m_sheet; }

    void select(AdminSection s);
    void exitAdmin();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void decide();
    void rebuild();
    void openSheet(AdminSection s);
    [[nodiscard]] SnapshotPtr snapshot() const;
    [[nodiscard]] bool compactWidth() const;
    void close();

    std::shared_ptr<AdminSessionBloc> m_admin;
    AdminSectionContent m_content;
    Exits m_exits;
    std::optional<bool> m_allowed;
    AdminSection m_selected = AdminSection::locationBinding;
    bool m_split = false;
    bool m_wasActive = false;
    bool m_built = false;
    QPointer<AdminSectionList> m_list;
    QPointer<AdminSectionDetail> m_detail;
    QPointer<AdminPill> m_exit;
    QPointer<QWidget> m_bar;
    QPointer<ui::ModalRoute> m_sheet;
};

} // namespace tavrin::admin
