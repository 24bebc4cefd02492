#pragma once

#include "core/utils/widgets/common/app_icons.h"
#include "features/employee_scanner/view/state/employee_scanner_state.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace tavrin::ui {
class AppActionButton;
class AppSegmentedIconToggle;
class AppWideFooter;
class WideAppBar;
}

namespace tavrin::employee_scanner {

// What a shell runs: the page's callbacks. The shells send nothing to the container themselves.
struct ScannerShellHooks {
    std::function<void()> back;
    std::function<void()> pauseResume;
    std::function<void(ScannerInputSurface)> changeSurface;
    std::function<void()> toggleContinuous;
    std::function<void()> toggleSound;
    std::function<void()> openSettings;
    // The wide shell's footer: arm the inputs again, open the support chat.
    std::function<void()> arm;
    std::function<void()> openSupport;
};

// The pieces the page builds into a shell and keeps filling: the input surfaces and the feed.
struct ScannerShellPieces {
    QWidget* hardwarePanel = nullptr;
    QWidget* cameraUnavailable = nullptr;
    // The unavailable camera's recovery actions, when they stand outside it (the wide pane).
    QWidget* cameraActions = nullptr;
    // The live picture; only with a camera that works.
    QWidget* livePanel = nullptr;
    QWidget* feedHeader = nullptr;
    QWidget* feedList = nullptr;
};

// The two layouts of the scanner page; the page builds one for its width and again when the
// width crosses 920.
class EmployeeScannerShell : public QWidget {
    Q_OBJECT
public:
    EmployeeScannerShell(ScannerShellHooks hooks, QWidget* parent);
    virtual void place(const ScannerShellPieces& pieces) = 0;
    // The switch between camera and hardware scanner is offered only with a camera and a known scanner.
    virtual void render(const EmployeeScannerState& s, bool switchOffered) = 0;
    [[nodiscard]] virtual bool isWide() const = 0;
    [[nodiscard]] const ScannerShellPieces& pieces() const { return m_pieces; }

protected:
    [[nodiscard]] QString tr2(const char* en, const char* ar) const;
    ScannerShellHooks m_hooks;
    ScannerShellPieces m_pieces;
};

// The camera / hardware scanner switch of the dock: the current surface's segment is filled and
// does not react; the other changes the surface.
class ScannerSourceSegment final : public QWidget {
    Q_OBJECT
public:
    ScannerSourceSegment(std::function<void(ScannerInputSurface)> onChange, QWidget* parent = nullptr);
    void set(ScannerInputSurface surface, bool dark);
    [[nodiscard]] ScannerInputSurface surface() const { return m_surface; }
    [[nodiscard]] QRect segmentRect(ScannerInputSurface s) const;
    [[nodiscard]] QString segmentText(ScannerInputSurface s) const;
    [[nodiscard]] QSize sizeHint() const override { return {220, 40}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    std::function<void(ScannerInputSurface)> m_onChange;
    ScannerInputSurface m_surface = ScannerInputSurface::hardware;
    bool m_dark = false;
};

// The compact layout's control bar: the input in use (or the switch), pause or resume, and the mode.
class ScannerDock final : public QWidget {
    Q_OBJECT
public:
    ScannerDock(std::function<void(ScannerInputSurface)> onSurface, std::function<void()> onPauseResume,
                QWidget* parent = nullptr);
    void render(const EmployeeScannerState& s, bool switchOffered);
    [[nodiscard]] bool isDark() const { return m_dark; }
    [[nodiscard]] ScannerSourceSegment* segment() const { return m_segment; }
    [[nodiscard]] QLabel* sourceLabel() const { return m_source; }
    [[nodiscard]] ui::AppActionButton* pauseButton() const { return m_pause; }
    [[nodiscard]] QLabel* caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    [[nodiscard]] QString tr2(const char* en, const char* ar) const;
    bool m_dark = false;
    ScannerSourceSegment* m_segment = nullptr;
    QWidget* m_sourceBox = nullptr;
    QLabel* m_sourceIcon = nullptr;
    QLabel* m_source = nullptr;
    ui::AppActionButton* m_pause = nullptr;
    QLabel* m_caption = nullptr;
};

// The wide layout's header: the title, its line of help, and the scanner's switches.
class ScannerHeaderBar final : public QWidget {
    Q_OBJECT
public:
    ScannerHeaderBar(const ScannerShellHooks& hooks, QWidget* parent = nullptr);
    void render(const EmployeeScannerState& s, bool switchOffered);
    // "Scan code" in two colours: up to its last space plain, the rest and four dots in primary.
    [[nodiscard]] static QString titleMarkup(const QString& title, const QColor& plain, const QColor& accent);
    [[nodiscard]] QLabel* title() const { return m_title; }
    [[nodiscard]] ui::AppSegmentedIconToggle* surfaceToggle() const { return m_surface; }
    [[nodiscard]] ui::AppSegmentedIconToggle* modeToggle() const { return m_mode; }
    [[nodiscard]] ui::AppSegmentedIconToggle* soundToggle() const { return m_sound; }

private:
    [[nodiscard]] QString tr2(const char* en, const char* ar) const;
    ui::AppSegmentedIconToggle* toggle(const char* name, QVector<std::pair<QVariant, std::pair<ui::AppIcon, QString>>> items,
                                       std::function<void(QVariant)> onChange);
    QLabel* m_title = nullptr;
    QLabel* m_help = nullptr;
    QWidget* m_surfaceRow = nullptr;
    ui::AppSegmentedIconToggle* m_surface = nullptr;
    ui::AppSegmentedIconToggle* m_mode = nullptr;
    ui::AppSegmentedIconToggle* m_sound = nullptr;
    QLabel* m_surfaceText = nullptr;
    QLabel* m_modeText = nullptr;
    QLabel* m_soundText = nullptr;
};

// From 920 wide: the app's wide bar, the header with the switches, the feed beside the input pane,
// and the footer.
class EmployeeScannerWideShell final : public EmployeeScannerShell {
    Q_OBJECT
public:
    EmployeeScannerWideShell(ScannerShellHooks hooks, QWidget* parent);
    void place(const ScannerShellPieces& pieces) override;
    void render(const EmployeeScannerState& s, bool switchOffered) override;
    [[nodiscard]] bool isWide() const override { return true; }
    [[nodiscard]] ui::WideAppBar* wideBar() const { return m_bar; }
    [[nodiscard]] ScannerHeaderBar* header() const { return m_header; }
    [[nodiscard]] ui::AppWideFooter* footer() const { return m_footer; }
    // The camera's pause or resume under its picture in the pane.
    [[nodiscard]] ui::AppActionButton* cameraPause() const { return m_cameraPause; }

private:
    ui::WideAppBar* m_bar = nullptr;
    ScannerHeaderBar* m_header = nullptr;
    QVBoxLayout* m_feedColumn = nullptr;
    QVBoxLayout* m_pane = nullptr;
    QWidget* m_cameraFrame = nullptr;
    ui::AppActionButton* m_cameraPause = nullptr;
    ui::AppWideFooter* m_footer = nullptr;
};

// Below 920 wide: the camera or the hardware panel fills the screen, with the back and settings
// buttons and the mode above, the dock below, and in continuous mode the sheet of scanned codes.
class EmployeeScannerCompactShell final : public EmployeeScannerShell {
    Q_OBJECT
public:
    static constexpr int kSheetPeek = 150;
    EmployeeScannerCompactShell(ScannerShellHooks hooks, QWidget* parent);
    void place(const ScannerShellPieces& pieces) override;
    void render(const EmployeeScannerState& s, bool switchOffered) override;
    [[nodiscard]] bool isWide() const override { return false; }
    [[nodiscard]] QWidget* backButton() const { return m_back; }
    [[nodiscard]] QWidget* settingsButton() const { return m_settings; }
    [[nodiscard]] QLabel* modeChip() const { return m_chip; }
    [[nodiscard]] ScannerDock* dock() const { return m_dock; }
    [[nodiscard]] QWidget* sheet() const { return m_sheet; }
    // Collapsed, the sheet is its bar with the count; open, it lists the feed.
    void setSheetOpen(bool open);
    [[nodiscard]] bool sheetOpen() const { return m_sheetOpen; }
    [[nodiscard]] ui::AppActionButton* sheetToggle() const { return m_sheetToggle; }
    // Open, the sheet takes this part of the shell's height; dragged by its bar it follows the
    // pointer between its peek and that, and a release past half the way opens it.
    static constexpr double kSheetOpenFraction = 0.75;
    static constexpr int kSheetBarHeight = 56;
    [[nodiscard]] int sheetOpenHeight() const { return int(height() * kSheetOpenFraction); }
    [[nodiscard]] bool sheetDragging() const { return m_dragHeight.has_value(); }
    [[nodiscard]] bool glass() const { return m_glass; }
    // Where the dock stands for a shell of `size`.
    [[nodiscard]] static QRect dockRect(const QSize& size, int dockHeight, bool continuous, bool cameraShown);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTopButtons();
    void relayout();
    QWidget* m_topBar = nullptr;
    QWidget* m_back = nullptr;
    QWidget* m_settings = nullptr;
    QLabel* m_chip = nullptr;
    ScannerDock* m_dock = nullptr;
    QWidget* m_sheet = nullptr;
    QLabel* m_sheetCount = nullptr;
    QWidget* m_sheetBody = nullptr;
    ui::AppActionButton* m_sheetToggle = nullptr;
    bool m_sheetOpen = false;
    // A press on the sheet's bar: where it was and how tall the sheet stood; the drag's height once it moves.
    std::optional<std::pair<double, int>> m_press;
    std::optional<int> m_dragHeight;
    bool m_glass = false;
    bool m_continuous = true;
    bool m_cameraShown = false;
};

} // namespace tavrin::employee_scanner
