#pragma once

#include <QWidget>

#include <memory>

namespace tavrin::ui {
class AppTickBox;
class ModalRoute;
} // namespace tavrin::ui

namespace tavrin::employee_scanner {

class EmployeeScannerBloc;

// The scanner's three switches: continuous scanning, the beep and the vibration. A switch sends
// its toggle; the container flips and stores the value, and the switch shows it once it comes.
class ScannerSettingsSheet final : public QWidget {
    Q_OBJECT
public:
    explicit ScannerSettingsSheet(std::shared_ptr<EmployeeScannerBloc> bloc, QWidget* parent = nullptr);
    [[nodiscard]] ui::AppTickBox* continuousSwitch() const { return m_continuous; }
    [[nodiscard]] ui::AppTickBox* soundSwitch() const { return m_sound; }
    [[nodiscard]] ui::AppTickBox* hapticsSwitch() const { return m_haptics; }

private:
    void follow();
    std::shared_ptr<EmployeeScannerBloc> m_bloc;
    ui::AppTickBox* m_continuous = nullptr;
    ui::AppTickBox* m_sound = nullptr;
    ui::AppTickBox* m_haptics = nullptr;
};

// Opens the sheet over the page's own container: a bottom sheet on small windows, else a dialog
// at most 480 wide; a tap outside closes it.
ui::ModalRoute* showScannerSettingsSheet(QWidget* context, std::shared_ptr<EmployeeScannerBloc> bloc);

} // namespace tavrin::employee_scanner
