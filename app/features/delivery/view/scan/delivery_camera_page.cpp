#include "features/delivery/view/scan/delivery_camera_page.h"

#include "core/logging/zone.h"
#include "core/scanning/data/camera_scanner_adapter.h"
#include "core/scanning/view/camera_preview.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/decorations/decorative_painters.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>

#include <stdexcept>

namespace tavrin::delivery {

namespace {

QLabel* whiteText(const QString& text, int px, int weight, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setPixelSize(px);
    f.setWeight(QFont::Weight(weight));
    l->setFont(f);
    ui::setLabelColor(l, Qt::white);
    return l;
}

} // namespace

std::optional<QString> ScanRepeatFilter::accept(const std::vector<scanning::BarcodeDetection>& barcodes)
{
    if (barcodes.empty() || !barcodes.front().rawValue || barcodes.front().rawValue->isEmpty())
        return std::nullopt;
    const QString text = *barcodes.front().rawValue;
    if (m_last == text)
        return std::nullopt;
    m_last = text;
    return text;
}

DeliveryCameraPage::DeliveryCameraPage(std::shared_ptr<scanning::CameraController> camera, const QString& title,
                                       const QString& hint, QWidget* parent)
    : QWidget(parent), m_camera(std::move(camera))
{
    if (!m_camera)
        throw std::logic_error("a camera page needs a camera reader");
    m_preview = new scanning::CameraPreview(*m_camera, this);
    m_overlay = new ui::QrScanOverlay(this);
    m_noCamera = whiteText(ui::tx(this, "No camera is available on this computer", "لا توجد كاميرا متاحة على هذا الجهاز"), 14,
                           500, this);
    m_noCamera->setVisible(!m_camera->isAvailable());
    m_title = whiteText(title, 20, 700, this);
    m_hint = whiteText(hint, 15, 500, this);
    m_close = new ui::KitIconButton(ui::Glyph::close, this);
    m_close->setAccessibleName(ui::tx(this, "Close", "إغلاق"));
    ui::KitIconButton::Look look;
    look.size = 44;
    look.iconSize = 24;
    look.circle = true;
    look.fill = QColor(255, 255, 255, 40);
    look.hoverFill = QColor(255, 255, 255, 70);
    look.icon = look.hoverIcon = Qt::white;
    m_close->setLook(look);
    connect(m_camera.get(), &scanning::CameraController::detected, this, [this](const std::vector<scanning::BarcodeDetection>& b) {
        if (const std::optional<QString> text = m_repeat.accept(b))
            onCode(*text);
    });
    connect(m_camera.get(), &scanning::CameraController::stateChanged, this,
            [this] { m_noCamera->setVisible(!m_camera->isAvailable() || m_camera->error().has_value()); });
    if (m_camera->isAvailable())
        runDetached([](std::shared_ptr<scanning::CameraController> c) -> QCoro::Task<> { (void)co_await c->start(); }(m_camera));
}

DeliveryCameraPage::~DeliveryCameraPage()
{
    disconnect(m_camera.get(), nullptr, this, nullptr);
    if (m_camera->isRunning())
        runDetached([](std::shared_ptr<scanning::CameraController> c) -> QCoro::Task<> { (void)co_await c->stop(); }(m_camera));
    m_camera->dispose();
}

bool DeliveryCameraPage::showsNoCamera() const { return !m_noCamera->isHidden(); }

void DeliveryCameraPage::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::black);
}

void DeliveryCameraPage::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    place();
}

void DeliveryCameraPage::place()
{
    const QRect r = rect();
    const int w = std::max(0, r.width() - 48);
    m_preview->setGeometry(r);
    m_overlay->setGeometry(r);
    // Inside the scan window, where the picture would be.
    m_noCamera->setGeometry(ui::QrScanOverlay::windowRect(QSizeF(r.size())).toRect().adjusted(16, 16, -16, -16));
    // The close button keeps the top right in both languages.
    m_close->setGeometry(r.width() - 44 - 20, 24, 44, 44);
    m_title->setGeometry(72, 28, std::max(0, r.width() - 144), 36);
    const int strip = bottomStrip();
    const int hintH = std::max(44, m_hint->heightForWidth(std::max(1, w)));
    m_hint->setGeometry(24, r.height() - strip - 48 - hintH, w, hintH);
    for (QWidget* layer : {m_overlay, static_cast<QWidget*>(m_noCamera), static_cast<QWidget*>(m_title),
                           static_cast<QWidget*>(m_hint), static_cast<QWidget*>(m_close)})
        layer->raise();
    placeBottom(QRect(0, r.height() - strip - 32, r.width(), strip));
}

} // namespace tavrin::delivery
