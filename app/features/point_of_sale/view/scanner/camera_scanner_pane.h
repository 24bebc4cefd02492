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

namespace tavrin::pos::scanner {

// The camera barcode reader the pane needs: a preview that reports detections with their raw
// values, start, stop and the torch. A machine without a camera gets the unavailable reader.
class CameraBarcodeReader : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    [[nodiscard]] virtual bool isAvailable() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void toggleTorch() = 0;
    [[nodiscard]] virtual bool isRunning() const = 0;
    // The live picture, or none when there is no camera.
    [[nodiscard]] virtual QWidget* createPreview(QWidget* parent) = 0;

Q_SIGNALS:
    // The raw values of the codes seen in one frame, first code first.
    void detected(const QStringList& rawValues);
};

class UnavailableCameraReader final : public CameraBarcodeReader {
    Q_OBJECT
public:
    using CameraBarcodeReader::CameraBarcodeReader;
    [[nodiscard]] bool isAvailable() const override { return false; }
    void start() override {}
    void stop() override {}
    void toggleTorch() override {}
    [[nodiscard]] bool isRunning() const override { return false; }
    [[nodiscard]] QWidget* createPreview(QWidget*) override { return nullptr; }
};

// The till's camera scanner: Single mode looks each code up and confirms price and quantity in a
// pop-up; Multi mode hands each code to the scanner container. A bar along the bottom holds the
// active tab's lines.
class CameraScannerPane : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kRepeatMs = 2000;
    static constexpr int kPopupSlideMs = 350;
    static constexpr int kTileTintMs = 150;
    enum class Field { qty, price };
    CameraScannerPane(std::shared_ptr<PosScreensEnvironment> env, std::function<void()> onClose,
                      std::unique_ptr<CameraBarcodeReader> reader = {}, QWidget* parent = nullptr);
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
    [[nodiscard]] CameraBarcodeReader* reader() const { return m_reader.get(); }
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

    std::shared_ptr<PosScreensEnvironment> m_env;
    std::function<void()> m_onClose;
    std::unique_ptr<CameraBarcodeReader> m_reader;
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

    QWidget* m_preview = nullptr;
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
