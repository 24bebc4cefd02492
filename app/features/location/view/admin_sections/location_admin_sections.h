#pragma once

#include "features/location/view/widgets/setup_wizard_core.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace tavrin::ui {
class AppActionButton;
class TextController;
} // namespace tavrin::ui

namespace tavrin::location {

// The admin panel's breadcrumb as a section drives it (the panel owns the widget).
using CrumbSink = std::function<void(QStringList)>;

// Moves the computer to another tenant, location, setup type and name, through the shared
// binding container, with the administrator's token where the container has one.
class LocationRebindWizard : public SetupWizardCore {
    Q_OBJECT
public:
    // `resetApp` signs the user out after a binding that made the computer a personal device.
    LocationRebindWizard(std::shared_ptr<LocationBindingBloc> bloc, std::function<void()> onClose,
                         std::function<void()> resetApp, QWidget* parent = nullptr);

    [[nodiscard]] const std::optional<QString>& bindError() const { return m_bindError; }
    [[nodiscard]] bool requiresLogout() const { return m_requiresLogout; }
    [[nodiscard]] bool hasSucceeded() const { return m_succeeded; }
    // The clock of the scroll paging limit (tests hand in fake time).
    void setClock(std::function<qint64()> nowMs) { m_nowMs = std::move(nowMs); }

    void next() override;
    void back() override;

protected:
    [[nodiscard]] bool sameLocation() const override;
    [[nodiscard]] bool offersLoadMore() const override { return false; }
    [[nodiscard]] int loadMoreThreshold() const override { return 320; }
    [[nodiscard]] bool succeeded() const override { return m_succeeded; }
    [[nodiscard]] bool mirrorSlideInArabic() const override { return false; }
    void leaveFromFirstStep() override;
    void onBindSuccess(const BindStatus& status) override;
    void onBindFailure(const QString& message) override;
    QWidget* successBody(QWidget* parent) override;
    QWidget* belowSummary(QWidget* parent) override;
    void maybeLoadMore() override;
    void relayout() override;
    void onStateChanged(const LocationBindingState& before, const LocationBindingState& now) override;

private:
    void open();

    std::function<void()> m_onClose;
    std::function<void()> m_resetApp;
    std::optional<QString> m_bindError;
    bool m_succeeded = false;
    bool m_requiresLogout = false;
    std::optional<qint64> m_lastPageRequest;
    std::function<qint64()> m_nowMs;
};

// The current binding with "Edit", or the rebind wizard while editing.
class LocationBindingSection : public QWidget {
    Q_OBJECT
public:
    LocationBindingSection(std::shared_ptr<LocationBindingBloc> bloc, std::function<void()> resetApp, CrumbSink crumbs,
                           QWidget* parent = nullptr);
    [[nodiscard]] bool editing() const { return m_editing; }
    [[nodiscard]] LocationRebindWizard* wizard() const { return m_wizard; }
    void edit();
    // The card's values: tenant, location, device, status.
    [[nodiscard]] QStringList cardValues() const;
    [[nodiscard]] QString statusTag() const;

private:
    void rebuild();
    std::shared_ptr<LocationBindingBloc> m_bloc;
    std::function<void()> m_resetApp;
    CrumbSink m_crumbs;
    bool m_editing = false;
    QPointer<LocationRebindWizard> m_wizard;
    QPointer<QWidget> m_view;
};

// Renames the computer where it is bound.
class DeviceNamingSection : public QWidget {
    Q_OBJECT
public:
    DeviceNamingSection(std::shared_ptr<LocationBindingBloc> bloc, CrumbSink crumbs, QWidget* parent = nullptr);
    [[nodiscard]] ui::TextController& name() { return *m_name; }
    [[nodiscard]] ui::AppActionButton* renameButton() const { return m_button; }
    [[nodiscard]] bool canRename() const;
    [[nodiscard]] QString currentName() const;
    void submit();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void fillFromSession();
    void refresh();
    void rebuildCard();

    std::shared_ptr<LocationBindingBloc> m_bloc;
    ui::TextController* m_name;
    ui::AppActionButton* m_button = nullptr;
    QPointer<QWidget> m_card;
    class QVBoxLayout* m_cardSlot = nullptr;
    BindStatus::Kind m_lastStatus = BindStatus::Kind::idle;
};

} // namespace tavrin::location
