#pragma once

#include "features/point_of_sale/view/sheet/pos_screens_environment.h"

#include <QDateTime>
#include <QWidget>

#include <memory>
#include <optional>

namespace tavrin::scanning {
class KeyboardBarcodeListener;
}

namespace tavrin::pos::scanner {

class ScannerPane;

// The scanner view of the till: the scanner pane, a listener for a scanner that types like a
// keyboard, a toast for each lookup's outcome, and Escape to leave the till.
class ScannerOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kDuplicateMs = 450;
    ScannerOverlay(std::shared_ptr<PosScreensEnvironment> env, bool isNarrow, std::function<void(AppRoute)> go = {},
                   QWidget* parent = nullptr);
    [[nodiscard]] ScannerPane* pane() const { return m_pane; }
    [[nodiscard]] scanning::KeyboardBarcodeListener* listener() const { return m_listener; }
    // One text the listener reported: trimmed, repeats within 450 ms dropped, then sent on.
    void onBarcodeScanned(const QString& text);

private:
    [[nodiscard]] bool isDuplicateScan(const QString& code);
    void onScannerState();
    void showScannerSnack(const QString& message, bool isError);
    void dismiss();

    std::shared_ptr<PosScreensEnvironment> m_env;
    ScannerPane* m_pane;
    scanning::KeyboardBarcodeListener* m_listener;
    std::optional<QString> m_lastCode;
    std::optional<qint64> m_lastCodeMs;
};

} // namespace tavrin::pos::scanner
