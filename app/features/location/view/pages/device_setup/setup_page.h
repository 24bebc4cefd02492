#pragma once

#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/location/view/widgets/setup_wizard_core.h"

#include <functional>

namespace tavrin::location {

// The first-run wizard that binds this computer to a location: tenant, setup type, location,
// device name, a summary to confirm, then the success view that leads to the landing page.
class SetupPage : public SetupWizardCore {
    Q_OBJECT
public:
    // Where the page leaves to; the router's by default.
    struct Exits {
        std::function<void()> landing;
        std::function<void()> modeChoice;
    };
    SetupPage(std::shared_ptr<LocationBindingBloc> bloc, std::optional<int> initialStep, QWidget* parent = nullptr,
              Exits exits = {});
    ~SetupPage() override;

    [[nodiscard]] bool successShown() const { return m_successShown; }
    [[nodiscard]] ui::ModalRoute* successSheet() const { return m_sheet; }
    [[nodiscard]] int successSheetsOpened() const { return m_sheetsOpened; }

protected:
    [[nodiscard]] bool succeeded() const override { return m_successShown && !compact(); }
    void leaveFromFirstStep() override;
    void onBindSuccess(const BindStatus& status) override;
    void onBindFailure(const QString& message) override;
    QWidget* successBody(QWidget* parent) override;
    void relayout() override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void open();
    void goLanding();
    void applySetupTheme();
    [[nodiscard]] QString successMessage() const;
    void openSuccessSheet();

    Exits m_exits;
    bool m_successShown = false;
    bool m_lastCompact = false;
    bool m_laidOut = false;
    int m_sheetsOpened = 0;
    QPointer<ui::ModalRoute> m_sheet;
};

} // namespace tavrin::location
