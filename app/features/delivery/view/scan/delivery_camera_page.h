#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;

namespace tavrin {
class Clock;
class ErrorReporter;
} // namespace tavrin

namespace tavrin::scanning {
class CameraController;
struct BarcodeDetection;
struct CameraError;
} // namespace tavrin::scanning

namespace tavrin::ui {
class AppActionButton;
class AppInput;
class KitIconButton;
class TextController;
} // namespace tavrin::ui

namespace tavrin::delivery {

// A camera reader's captures as the delivery pages take them: the first code's text, reported
// again only after another code was reported in between.
class ScanRepeatFilter {
public:
    // The text to take, none for a capture without text or a repeat.
    [[nodiscard]] std::optional<QString> accept(const std::vector<scanning::BarcodeDetection>& barcodes);

private:
    std::optional<QString> m_last;
};

// A typed code's form: its one field and the button that sends it, which waits for a code that
// is not blank.
class ManualCodeForm : public QWidget {
    Q_OBJECT
public:
    ManualCodeForm(const QString& fieldLabel, const QString& actionLabel, std::function<void(const QString& trimmed)> submit,
                   QWidget* parent = nullptr);
    [[nodiscard]] ui::TextController* code() const { return m_code; }
    [[nodiscard]] ui::AppActionButton* actionButton() const { return m_action; }
    [[nodiscard]] QWidget* codeEditor() const;
    // The field takes the keyboard, so the driver types at once.
    void focusCode();
    void submit();

private:
    std::function<void(const QString&)> m_submit;
    ui::TextController* m_code = nullptr;
    ui::AppInput* m_input = nullptr;
    ui::AppActionButton* m_action = nullptr;
};

// What a camera page takes besides its camera: the clock of the keyboard scanner a computer may
// have in place of a camera, and error tracking for what the camera reader reports.
struct CameraPageServices {
    const Clock* clock = nullptr;
    std::shared_ptr<ErrorReporter> errors;
};

// The delivery pages that read codes: with the camera (the live picture under the scan frame on
// black), with a scanner that types like a keyboard, or typed by the driver in a small form. The
// title stands at the top, the close button at the top right in both languages, the hint near
// the bottom and the no-camera note inside the frame on a computer without one. The camera runs
// while the page stands.
class DeliveryCameraPage : public QWidget {
    Q_OBJECT
public:
    // The typed code's texts: the link under the hint, its form's field and button.
    struct ManualEntry {
        QString link;
        QString field;
        QString action;
    };

    DeliveryCameraPage(std::shared_ptr<scanning::CameraController> camera, const QString& title, const QString& hint,
                       CameraPageServices services, ManualEntry manual, QWidget* parent = nullptr);
    ~DeliveryCameraPage() override;

    [[nodiscard]] bool showsNoCamera() const;
    [[nodiscard]] ui::KitIconButton* closeButton() const { return m_close; }
    [[nodiscard]] QLabel* title() const { return m_title; }
    [[nodiscard]] ui::AppActionButton* manualButton() const { return m_manual; }
    // The typed code's form while its modal is open.
    [[nodiscard]] ManualCodeForm* manualForm() const { return m_form; }
    void openManualEntry();
    // Whether a keyboard scanner is heard while the page stands.
    [[nodiscard]] bool hearsKeyboardScanner() const { return static_cast<bool>(m_stopWedge); }

protected:
    // Each code the camera or a keyboard scanner reports, camera repeats left out.
    virtual void onCode(const QString& text) = 0;
    // A code the driver typed: by default taken as a scanned one.
    virtual void onTypedCode(const QString& text) { onCode(text); }
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void place();

    std::shared_ptr<scanning::CameraController> m_camera;

private:
    void reportCameraError();

    CameraPageServices m_services;
    ManualEntry m_manualTexts;
    ScanRepeatFilter m_repeat;
    std::optional<QString> m_reportedError;
    std::function<void()> m_stopWedge;
    QWidget* m_preview = nullptr;
    QWidget* m_overlay = nullptr;
    QLabel* m_noCamera = nullptr;
    ui::KitIconButton* m_close = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_hint = nullptr;
    ui::AppActionButton* m_manual = nullptr;
    QPointer<ManualCodeForm> m_form;
};

} // namespace tavrin::delivery
