#include "features/delivery/view/scan/scan_order_page.h"

#include "core/logging/zone.h"
#include "core/routing/navigator.h"
#include "core/scanning/data/camera_scanner_adapter.h"
#include "core/scanning/view/camera_preview.h"
#include "core/time/clock.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/decorations/decorative_painters.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>

namespace tavrin::delivery {

namespace {

using E = OrdersDeliveryEvent;

// Walks the entries of both lists, with-action first, until `visit` answers true.
template <class Visit>
void walkLists(const OrdersDeliveryState& s, Visit visit)
{
    for (const BaseOrders* list : {&s.ordersWithAction, &s.ordersWithoutAction})
        for (const BaseOrder& entry : *list)
            if (visit(entry))
                return;
}

std::optional<SubOrder> findSub(const OrdersDeliveryState& s, qint64 id)
{
    std::optional<SubOrder> found;
    walkLists(s, [&](const BaseOrder& entry) {
        const QList<SubOrder>& subs = std::holds_alternative<Order>(entry) ? std::get<Order>(entry).subOrders
                                                                          : std::get<SubGroup>(entry).orders;
        for (const SubOrder& sub : subs)
            if (sub.id == id) {
                found = sub;
                return true;
            }
        return false;
    });
    return found;
}

// Unknown parents count as on-site: only a listed order of another method says otherwise.
bool belongsOnSite(const OrdersDeliveryState& s, qint64 id, const std::optional<SubOrder>& sub)
{
    bool onSite = true;
    walkLists(s, [&](const BaseOrder& entry) {
        const auto* order = std::get_if<Order>(&entry);
        if (!order)
            return false;
        const bool byReference = sub && order->referenceNumber == sub->orderReferenceNumber;
        const bool holds = std::ranges::any_of(order->subOrders, [id](const SubOrder& x) { return x.id == id; });
        if (!byReference && !holds)
            return false;
        onSite = order->isOnSite();
        return true;
    });
    return onSite;
}

} // namespace

QLabel* cameraPageText(const QString& text, int px, int weight, QWidget* parent)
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

ui::KitIconButton* cameraCloseButton(QWidget* parent)
{
    auto* close = new ui::KitIconButton(ui::Glyph::close, parent);
    close->setAccessibleName(ui::tx(parent, "Close", "إغلاق"));
    ui::KitIconButton::Look look;
    look.size = 44;
    look.iconSize = 24;
    look.circle = true;
    look.fill = QColor(255, 255, 255, 40);
    look.hoverFill = QColor(255, 255, 255, 70);
    look.icon = look.hoverIcon = Qt::white;
    close->setLook(look);
    return close;
}

OrdersDeliveryEvent::Variant scanEventFor(const OrdersDeliveryState& s, const QString& scanned)
{
    const ScannedCode code = classifyScan(scanned);
    if (code.kind != ScannedKind::subOrder || !code.id)
        return E::ScanOrder{code.raw};
    const std::optional<SubOrder> sub = findSub(s, *code.id);
    if (sub && sub->isAssignedToYou && sub->isScanOrder())
        return E::ScanSubOrder{code.raw};
    return E::AssignPartialOrder{*code.id, belongsOnSite(s, *code.id, sub)};
}

StartedAction startedBy(const OrdersDeliveryEvent::Variant& event)
{
    if (const auto* e = std::get_if<E::ScanOrder>(&event))
        return {DeliveryAction::scanOrder, e->orderId};
    if (const auto* e = std::get_if<E::ScanSubOrder>(&event))
        return {DeliveryAction::scanSubOrder, e->orderId};
    if (const auto* e = std::get_if<E::AssignPartialOrder>(&event))
        return {DeliveryAction::assignSubOrder, QString::number(e->orderId)};
    return {};
}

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

ScanOrderPage::ScanOrderPage(std::shared_ptr<OrdersDeliveryBloc> bloc, std::shared_ptr<scanning::CameraController> camera,
                             TimerFactory& timers, bool closeAfterScan, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_camera(std::move(camera)), m_closeAfterScan(closeAfterScan),
      m_rearm(timers.create())
{
    if (!m_bloc || !m_camera)
        throw std::logic_error("the scan page needs the delivery container and a camera reader");
    setObjectName(QStringLiteral("deliveryScanPage"));
    m_lastAction = m_bloc->state().action;
    m_preview = new scanning::CameraPreview(*m_camera, this);
    m_overlay = new ui::QrScanOverlay(this);
    m_noCamera = cameraPageText(ui::tx(this, "No camera is available on this computer", "لا توجد كاميرا متاحة على هذا الجهاز"), 14,
                           500, this);
    m_noCamera->setVisible(!m_camera->isAvailable());
    m_title = cameraPageText(ui::tx(this, "Scan Order", "امسح الطلب"), 20, 700, this);
    m_hint = cameraPageText(ui::tx(this, "Place a Barcode Inside the Viewfinder\nRectangle to Scan it",
                              "ضع الباركود داخل إطار الماسح الضوئي \nوانتظر حتى يتم التعرف عليه."),
                       15, 500, this);
    m_close = cameraCloseButton(this);
    m_close->setObjectName(QStringLiteral("scanClose"));
    connect(m_close, &QAbstractButton::clicked, this, [this] {
        if (!m_closeAfterScan) {
            // Reset once the page is gone, so the lists behind it show their idle state.
            std::weak_ptr<OrdersDeliveryBloc> weak = m_bloc;
            QMetaObject::invokeMethod(m_bloc.get(), [weak] {
                if (auto b = weak.lock())
                    b->add(E::ReInitialize{});
            }, Qt::QueuedConnection);
        }
        if (auto* nav = Navigator::of(this))
            nav->pop();
    });
    m_rearm->setSingleShot(true);
    connect(m_rearm.get(), &Timer::timeout, this, [this] { rearm(); });
    connect(m_camera.get(), &scanning::CameraController::detected, this,
            [this](const std::vector<scanning::BarcodeDetection>& b) { onCapture(b); });
    connect(m_camera.get(), &scanning::CameraController::stateChanged, this,
            [this] { m_noCamera->setVisible(!m_camera->isAvailable() || m_camera->error().has_value()); });
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { onState(); });
    if (m_camera->isAvailable())
        runDetached([](std::shared_ptr<scanning::CameraController> c) -> QCoro::Task<> { (void)co_await c->start(); }(m_camera));
    place();
}

ScanOrderPage::~ScanOrderPage()
{
    disconnect(m_bloc.get(), nullptr, this, nullptr);
    disconnect(m_camera.get(), nullptr, this, nullptr);
    if (m_camera->isRunning())
        runDetached([](std::shared_ptr<scanning::CameraController> c) -> QCoro::Task<> { (void)co_await c->stop(); }(m_camera));
    m_camera->dispose();
}

bool ScanOrderPage::showsNoCamera() const { return !m_noCamera->isHidden(); }

void ScanOrderPage::onCapture(const std::vector<scanning::BarcodeDetection>& barcodes)
{
    const std::optional<QString> text = m_repeat.accept(barcodes);
    if (!text || !m_armed)
        return;
    m_armed = false;
    const OrdersDeliveryEvent::Variant event = scanEventFor(m_bloc->state(), *text);
    m_waiting = startedBy(event);
    m_bloc->add(event);
}

void ScanOrderPage::onState()
{
    const OperationFlow& action = m_bloc->state().action;
    if (action == m_lastAction)
        return;
    m_lastAction = action;
    if (!m_waiting || !action.isFinished() || !m_waiting->owns(action))
        return;
    m_waiting.reset();
    m_rearm->start(kRearmMs);
}

void ScanOrderPage::rearm()
{
    if (m_closeAfterScan) {
        m_bloc->add(E::ReInitialize{});
        if (auto* nav = Navigator::of(this); nav && nav->canPop()) {
            nav->pop();
            return;
        }
    }
    m_armed = true;
}

void ScanOrderPage::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::black);
}

void ScanOrderPage::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    place();
}

void ScanOrderPage::place()
{
    const QRect r = rect();
    m_preview->setGeometry(r);
    m_overlay->setGeometry(r);
    // Inside the scan window, where the picture would be.
    m_noCamera->setGeometry(ui::QrScanOverlay::windowRect(QSizeF(r.size())).toRect().adjusted(16, 16, -16, -16));
    // The close button keeps the top right in both languages.
    m_close->setGeometry(r.width() - 44 - 20, 24, 44, 44);
    m_title->setGeometry(72, 28, std::max(0, r.width() - 144), 36);
    const int hintHeight = m_hint->heightForWidth(std::max(1, r.width() - 48));
    m_hint->setGeometry(24, r.height() - hintHeight - 48, std::max(0, r.width() - 48), std::max(hintHeight, 44));
    m_overlay->raise();
    m_noCamera->raise();
    m_title->raise();
    m_hint->raise();
    m_close->raise();
}

} // namespace tavrin::delivery
