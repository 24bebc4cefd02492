#pragma once

#include "features/point_of_sale/domain/entities/cart_entities.h"
#include "features/point_of_sale/domain/entities/keypad_key.h"
#include "features/point_of_sale/domain/entities/pos_entities.h"
#include "features/point_of_sale/view/sheet/pos_screens_environment.h"

#include <QObject>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QHBoxLayout;
class QVariantAnimation;

namespace tavrin::ui {
class AppActionButton;
}
namespace tavrin::pos::till {
class PosKeypad;
}
namespace tavrin::scanning {
class CameraController;
class CameraScannerAdapter;
}

namespace tavrin::pos::scanner {

// The till's camera scanner: Single mode looks each code up and confirms price and quantity in a
// pop-up; Multi mode hands each code to the scanner container. A bar along the bottom holds the
// active tab's lines. The camera runs through a scan source of its own; without a camera, or
// while the camera reports an error, the preview says no camera is available.
class CameraScannerPane : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kRepeatMs = 2000;
    static constexpr int kPopupSlideMs = 350;
    static constexpr int kTileTintMs = 150;
    enum class Field { qty, price };
    CameraScannerPane(std::shared_ptr<PosScreensEnvironment> env, std::function<void()> onClose,
                      std::shared_ptr<scanning::CameraController> camera = {}, QWidget* parent = nullptr);
    ~CameraScannerPane() override;

    void onBarcodeDetected(const QStringList& rawValues);
    void openCartItemPopup(const PosCartLineEntity& line);
    void setActiveField(Field f);
    void onKeyTap(const KeypadKey& key);
    void addToCart();
    void dismissPopup();
    void removeCartItem(int itemId);
    void setSingleMode(bool single);
    void toggleTorch();

    [[nodiscard]] bool isSingleMode() const { return m_single; }
    [[nodiscard]] bool isPopupShown() const { return m_popupShown; }
    [[nodiscard]] bool isTorchOn() const { return m_torch; }
    [[nodiscard]] const std::optional<PosItemEntity>& popupItem() const { return m_popupItem; }
    [[nodiscard]] std::optional<int> editingLine() const { return m_editingLine; }
    [[nodiscard]] double price() const { return m_price; }
    [[nodiscard]] int quantity() const { return m_quantity; }
    [[nodiscard]] Field activeField() const { return m_field; }
    [[nodiscard]] QString displayPrice() const;
    [[nodiscard]] QString displayQty() const;
    [[nodiscard]] QString displayTotal() const;
    [[nodiscard]] scanning::CameraController* camera() const { return m_camera.get(); }
    [[nodiscard]] scanning::CameraScannerAdapter* cameraSource() const { return m_source.get(); }
    // No camera, or the camera reports an error: the preview shows the unavailable message.
    [[nodiscard]] bool showsCameraUnavailable() const;
    [[nodiscard]] QList<QWidget*> cartChips() const;
    [[nodiscard]] QWidget* cartBar() const { return m_cartBar; }
    [[nodiscard]] QWidget* popup() const { return m_popup; }
    // 0 when the pop-up is in place, 1 when it rests below the pane; between while it slides.
    [[nodiscard]] double popupHiddenShare() const { return m_popupHidden; }
    [[nodiscard]] QAbstractButton* priceTile() const { return m_priceTile; }
    [[nodiscard]] QAbstractButton* qtyTile() const { return m_qtyTile; }
    [[nodiscard]] ui::AppActionButton* confirmButton() const { return m_confirm; }
    [[nodiscard]] QAbstractButton* backButton() const { return m_back; }
    // A chip's amount: unit price times quantity less the line's discount.
    [[nodiscard]] static double chipAmount(const PosCartLineEntity& line);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    QCoro::Task<void> handleSingleScan(QString code);
    void handleMultiScan(const QString& code);
    void showPopup();
    void slidePopup(double hidden);
    void syncFieldFromBuffer();
    void refreshPopup();
    void rebuildCartBar();
    void place();
    void startCamera();
    void stopCamera();
    void syncCameraState();

    std::shared_ptr<PosScreensEnvironment> m_env;
    std::function<void()> m_onClose;
    std::shared_ptr<scanning::CameraController> m_camera;
    std::unique_ptr<scanning::CameraScannerAdapter> m_source; // declared after the camera it runs
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_single = true;
    bool m_torch = false;
    std::optional<PosItemEntity> m_popupItem;
    bool m_popupShown = false;
    double m_popupHidden = 1;
    std::optional<int> m_editingLine;
    double m_price = 0;
    int m_quantity = 1;
    Field m_field = Field::qty;
    QString m_buffer;
    std::optional<QString> m_lastCode;
    qint64 m_lastScanMs = 0;

    QWidget* m_preview = nullptr;     // the live picture; none without a camera
    QWidget* m_unavailable = nullptr; // the message in its place
    QWidget* m_overlay = nullptr;
    QWidget* m_topBar = nullptr;
    QAbstractButton* m_back = nullptr;
    QAbstractButton* m_singleButton = nullptr;
    QAbstractButton* m_multiButton = nullptr;
    QAbstractButton* m_torchButton = nullptr;
    QLabel* m_hint = nullptr;
    QWidget* m_popup = nullptr;
    QLabel* m_popupName = nullptr;
    QLabel* m_popupBarcode = nullptr;
    QLabel* m_stock = nullptr;
    QAbstractButton* m_priceTile = nullptr;
    QAbstractButton* m_qtyTile = nullptr;
    QAbstractButton* m_totalTile = nullptr;
    till::PosKeypad* m_keypad = nullptr;
    ui::AppActionButton* m_confirm = nullptr;
    QWidget* m_cartBar = nullptr;
    QHBoxLayout* m_cartRow = nullptr;
    QVariantAnimation* m_laser = nullptr;
};

} // namespace tavrin::pos::scanner
