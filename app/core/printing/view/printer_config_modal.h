#pragma once

#include "core/printing/data/printer_config_datasource.h"
#include "core/printing/data/thermal_printer_service.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/inputs/text_controller.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class QVariantAnimation;
class QVBoxLayout;

namespace tavrin {
class TimerFactory;
}

namespace tavrin::ui {
class AppActionButton;
class AppInput;
class ModalRoute;
} // namespace tavrin::ui

namespace tavrin::printing {

class PrinterSwitch;
class PrinterTile;

enum class TestPrintStatus { idle, printing, success, failed };

struct PrinterConfigState {
    std::vector<DiscoveredPrinter> discovered;
    std::optional<DiscoveredPrinter> selected;
    std::map<QString, LocationPrinter> locations;
    bool autoPrint = true;
    bool loading = true;
    bool choosing = false;
    TestPrintStatus testStatus = TestPrintStatus::idle;
    int testSeq = 0;
    std::optional<QString> testError;
    bool showIpField = false;
    bool addingIp = false;
    std::optional<QString> ipError;
};

// The printer settings of this computer: its receipt printer, auto-print, the test page, printer
// names and papers, and the printers bound to locations. It keeps no printer logic: the settings
// store and the till's printer service do the work.
class PrinterConfigModal final : public QWidget {
    Q_OBJECT
public:
    PrinterConfigModal(const ui::Theme& theme, std::shared_ptr<PrinterConfigDatasource> ds,
                       std::shared_ptr<ThermalPrinterServiceContract> service, std::shared_ptr<TimerFactory> timers,
                       QWidget* parent = nullptr);

    // Presents the dialog over `context` (a dialog on wide windows, a bottom sheet below 920)
    // with the collaborators handed in; returns the route at once.
    static ui::ModalRoute* present(QWidget* context, std::shared_ptr<PrinterConfigDatasource> ds,
                                   std::shared_ptr<ThermalPrinterServiceContract> service,
                                   std::shared_ptr<TimerFactory> timers, PrinterConfigModal** modal = nullptr);

    [[nodiscard]] static bool isValidIpv4(const QString& text);

    [[nodiscard]] const PrinterConfigState& state() const { return m_state; }
    [[nodiscard]] ui::TextController& ipText() { return m_ip; }
    [[nodiscard]] ui::AppInput* ipInput() const { return m_ipInput; }
    [[nodiscard]] ui::AppActionButton* addIpButton() const { return m_addIp; }
    [[nodiscard]] ui::AppActionButton* testButton() const { return m_testButton; }
    [[nodiscard]] PrinterSwitch* autoPrintSwitch() const { return m_switch; }
    [[nodiscard]] std::vector<PrinterTile*> discoveryTiles() const;
    // The found printer a tile of the choose pane stands for; none for any other widget.
    [[nodiscard]] std::optional<DiscoveredPrinter> printerOf(const PrinterTile* tile) const;

    // The user's actions, as the controls run them.
    QCoro::Task<> initPrinters();
    QCoro::Task<> refresh();
    void openChooser();
    void backToOverview();
    void toggleIpField();
    void selectPrinter(const DiscoveredPrinter& printer);
    void addManualIp();
    void setAutoPrint(bool on);
    QCoro::Task<> testPrint();
    void clearPrinter();
    QCoro::Task<> rename(QString name, QString url);
    void unbindLocation(const QString& code);

Q_SIGNALS:
    // After every change of what the dialog shows.
    void rendered();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void render();
    void renderDevice();
    void renderLocations();
    void renderChooser();
    void syncAddIp();
    void fitToContent();
    QWidget* buildChooseHeader();
    QWidget* buildIpRow();
    [[nodiscard]] bool wide() const;
    [[nodiscard]] QString displayName(const DiscoveredPrinter& p) const;

    ui::Theme m_theme;
    std::shared_ptr<PrinterConfigDatasource> m_ds;
    std::shared_ptr<ThermalPrinterServiceContract> m_service;
    std::shared_ptr<TimerFactory> m_timers;
    PrinterConfigState m_state;
    ui::TextController m_ip;

    QWidget* m_overview = nullptr;
    QVBoxLayout* m_deviceBody = nullptr;
    QVBoxLayout* m_locationsSlot = nullptr;
    QWidget* m_chooser = nullptr;
    QWidget* m_ipRow = nullptr;
    QVBoxLayout* m_chooserBody = nullptr;
    QVBoxLayout* m_chooserHeader = nullptr;
    QVBoxLayout* m_chooserRest = nullptr;
    ui::AppInput* m_ipInput = nullptr;
    ui::AppActionButton* m_addIp = nullptr;
    ui::AppActionButton* m_testButton = nullptr;
    PrinterSwitch* m_switch = nullptr;
    QWidget* m_addIpLink = nullptr;
    QWidget* m_refreshLink = nullptr;
    std::optional<bool> m_renderedWide;
    std::vector<std::pair<QPointer<PrinterTile>, DiscoveredPrinter>> m_tiles;
    QVariantAnimation* m_resize = nullptr;
};

} // namespace tavrin::printing
