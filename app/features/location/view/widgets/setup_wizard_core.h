#pragma once

#include "features/location/view/state/location_binding_bloc.h"
#include "features/location/view/widgets/setup_steps.h"

#include <QPointer>
#include <QWidget>
#include <memory>

#include <QScrollArea>
class QVBoxLayout;
class QVariantAnimation;

namespace tavrin::ui {
class TextController;
}

namespace tavrin::location {

class SetupNavBar;

// What the first-run wizard and the administrator's rebind wizard share: the step, the summary
// flag, the name and search texts, the step bodies over the binding container, Next and Back,
// and the reactions to the container's name check and binding.
class SetupWizardCore : public QWidget {
    Q_OBJECT
public:
    SetupWizardCore(std::shared_ptr<LocationBindingBloc> bloc, int initialStep, QWidget* parent = nullptr);
    ~SetupWizardCore() override;

    [[nodiscard]] int step() const { return m_step; }
    [[nodiscard]] bool showsSummary() const { return m_summary; }
    [[nodiscard]] bool movingForward() const { return m_forward; }
    [[nodiscard]] const std::optional<QString>& nameError() const { return m_nameError; }
    [[nodiscard]] ui::TextController& deviceName() { return *m_name; }
    [[nodiscard]] ui::TextController& search() { return *m_search; }
    [[nodiscard]] LocationBindingBloc& bloc() { return *m_bloc; }
    [[nodiscard]] bool canAdvance() const;
    [[nodiscard]] bool busy() const { return wizardBusy(m_bloc->state()); }
    // "success", "summary" or "step-N".
    [[nodiscard]] QString stepKey() const;
    [[nodiscard]] QWidget* stepBody() const { return m_body; }
    [[nodiscard]] LocationPickStep* locationStep() const { return m_locationStep; }
    [[nodiscard]] DeviceRegisterStep* deviceStep() const { return m_deviceStep; }
    [[nodiscard]] SetupNavBar* navBar() const { return m_nav; }
    [[nodiscard]] QScrollArea* stepScroll() const { return m_scroll; }
    [[nodiscard]] bool compact() const;

    virtual void next();
    virtual void back();
    void pickTenant(const QString& id);
    void pickLocation(const QString& idText);

protected:
    // The session scope's snapshot (none outside a scope).
    [[nodiscard]] SnapshotPtr snapshot() const;
    void switchActiveTenant(const QString& tenantId);
    [[nodiscard]] QString lang() const { return langCode(this); }
    [[nodiscard]] bool arabic() const { return setupArabic(this); }
    [[nodiscard]] std::vector<TenantEntity> sessionTenants() const;

    // Host differences.
    [[nodiscard]] virtual bool sameLocation() const { return false; }
    [[nodiscard]] virtual bool offersLoadMore() const { return true; }
    [[nodiscard]] virtual int loadMoreThreshold() const { return 20; }
    [[nodiscard]] virtual bool succeeded() const = 0;
    virtual void leaveFromFirstStep() = 0;
    virtual void onBindSuccess(const BindStatus& status) = 0;
    virtual void onBindFailure(const QString& message) = 0;
    [[nodiscard]] virtual QWidget* successBody(QWidget* parent) = 0;
    // Below the summary (the rebind wizard's bind error).
    [[nodiscard]] virtual QWidget* belowSummary(QWidget* /*parent*/) { return nullptr; }
    // Called when the scroll area nears its end or a step asks for more.
    virtual void maybeLoadMore();
    // The page lays itself out again: rails, bar, body.
    virtual void relayout() = 0;
    // Hosts that slide mirrored in Arabic say so.
    [[nodiscard]] virtual bool mirrorSlideInArabic() const { return true; }
    virtual void onStateChanged(const LocationBindingState& before, const LocationBindingState& now);

    // Builds the step area (scroll area with the current body) into `slot`, animating when the
    // key changed.
    QWidget* buildStepArea(QWidget* parent);
    SetupNavBar* buildNavBar(QWidget* parent);
    void refreshLists();
    void runAfterFrame(std::function<void()> f);
    void selectSingleTenant();

    std::shared_ptr<LocationBindingBloc> m_bloc;
    int m_step = 0;
    bool m_forward = true;
    bool m_summary = false;
    std::optional<QString> m_nameError;
    ui::TextController* m_name;
    ui::TextController* m_search;
    QString m_lastSearch;
    LocationBindingState m_last;
    QPointer<QWidget> m_body;
    QPointer<QScrollArea> m_scroll;
    QPointer<SetupNavBar> m_nav;
    QPointer<LocationPickStep> m_locationStep;
    QPointer<DeviceRegisterStep> m_deviceStep;
    QString m_shownKey;

private:
    QWidget* buildBody(QWidget* parent);
    void animateIn(QWidget* area);
    QPointer<QVariantAnimation> m_anim;
};

} // namespace tavrin::location
