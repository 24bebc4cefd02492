#pragma once

#include "core/utils/widgets/common/app_icons.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace tavrin::ui {
class AppSwitch;
class ModalRoute;
} // namespace tavrin::ui

namespace tavrin::employee_scanner {

class EmployeeScannerBloc;
class ScanIconTile;

// One setting: a small rounded tile with its icon, the title over its description, and the switch
// at the end. A move of the switch asks for the change; the switch shows the value once it holds.
class ScannerSettingRow final : public QWidget {
    Q_OBJECT
public:
    ScannerSettingRow(ui::AppIcon icon, const QString& title, const QString& description, std::function<void()> onToggle,
                      QWidget* parent = nullptr);
    void setOn(bool on);
    [[nodiscard]] ui::AppSwitch* control() const { return m_switch; }
    [[nodiscard]] ScanIconTile* iconTile() const { return m_tile; }

private:
    ScanIconTile* m_tile = nullptr;
    ui::AppSwitch* m_switch = nullptr;
};

// The scanner's three switches: continuous scanning, the beep and the vibration. A switch sends
// its toggle; the container flips and stores the value, and the switch shows it once it comes.
class ScannerSettingsSheet final : public QWidget {
    Q_OBJECT
public:
    explicit ScannerSettingsSheet(std::shared_ptr<EmployeeScannerBloc> bloc, QWidget* parent = nullptr);
    [[nodiscard]] ui::AppSwitch* continuousSwitch() const;
    [[nodiscard]] ui::AppSwitch* soundSwitch() const;
    [[nodiscard]] ui::AppSwitch* hapticsSwitch() const;
    [[nodiscard]] ScannerSettingRow* continuousRow() const { return m_continuous; }

private:
    void follow();
    std::shared_ptr<EmployeeScannerBloc> m_bloc;
    ScannerSettingRow* m_continuous = nullptr;
    ScannerSettingRow* m_sound = nullptr;
    ScannerSettingRow* m_haptics = nullptr;
};

// Opens the sheet over the page's own container: a bottom sheet on small windows, else a dialog
// at most 480 wide; a tap outside closes it.
ui::ModalRoute* showScannerSettingsSheet(QWidget* context, std::shared_ptr<EmployeeScannerBloc> bloc);

} // namespace tavrin::employee_scanner
