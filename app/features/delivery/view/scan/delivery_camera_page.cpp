/*
 * Shows a camera reader that fills its widget, with labels, a close button and a typed-entry form
 * on top, and passes the codes it gets to the page's handlers. Camera detections go through a
 * repeat filter to onCode, a scanner that types like a keyboard goes straight to onCode, and a
 * typed code leaves the form, closes its modal and then reaches onTypedCode. The page starts the
 * camera once its signals are connected. Its destructor ends the scanner listening, the open form
 * and the camera, in that order. Callbacks that can outlive the page hold it through a QPointer.
 */
#include "features/delivery/view/scan/delivery_camera_page.h"

#include "core/error_tracking/sentry_event.h"
#include "core/logging/zone.h"
#include "core/scanning/data/camera_scanner_adapter.h"
#include "core/scanning/view/camera_preview.h"
#include "core/scanning/view/desktop_barcode_scanner.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/decorations/decorative_painters.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"

#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <stdexcept>

namespace tavrin::delivery {

namespace {

QLabel* whiteText(const QString& text, int px, int weight, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    // Plain text keeps a string that happens to contain tags from being read as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    // Wrapping lets a long hint take several lines; place() asks for that height at the current
    // width.
    l->setWordWrap(true);
    QFont f = l->font();
    f.setPixelSize(px);
    f.setWeight(QFont::Weight(weight));
    l->setFont(f);
    ui::setLabelColor(l, Qt::white);
    return l;
}

} // namespace

// Passes a code on only when it differs from the last one passed, since a camera reports the same
// code again and again while it is in view. Only the first barcode of a detection counts.
// Detections of A, A, B, A give A, nothing, B, A. An empty detection leaves the remembered code
// alone, so A, empty, A gives A just once.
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

ManualCodeForm::ManualCodeForm(const QString& fieldLabel, const QString& actionLabel, std::function<void(const QString&)> onSubmit,
                               QWidget* parent)
    : QWidget(parent), m_submit(std::move(onSubmit))
{
    setObjectName(QStringLiteral("manualCodeForm"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 8, 24, 24);
    col->setSpacing(16);
    m_code = new ui::TextController(QString(), this);
    ui::AppInputOptions o;
    o.label = fieldLabel;
    o.hint = o.label;
    o.autofocus = true;
    o.action = ui::TextInputAction::done;
    o.onSubmitted = [this](const QString&) { submit(); };
    m_input = ui::AppInput::text(m_code, o.label, o, this);
    col->addWidget(m_input);
    m_action = new ui::AppActionButton(actionLabel, this);
    m_action->setObjectName(QStringLiteral("manualCodeAction"));
    m_action->setAccessibleName(actionLabel);
    m_action->setFilled(true);
    m_action->setOnPressed([this] { submit(); });
    m_action->setEnabled(false);
    col->addWidget(m_action);
    // A side sheet is the window's height: the field keeps its own, the space goes below.
    col->addStretch(1);
    // The button follows the trimmed text: two spaces leave it disabled, " 42 " enables it and
    // submit() sends "42".
    connect(m_code, &ui::TextController::changed, this, [this](const QString& t) { m_action->setEnabled(!t.trimmed().isEmpty()); });
}

QWidget* ManualCodeForm::codeEditor() const { return m_input->editor(); }

void ManualCodeForm::focusCode() { codeEditor()->setFocus(Qt::OtherFocusReason); }

// Reached from the button and from the keyboard's done action. The latter does not depend on the
// button being enabled, so the empty check is needed here too.
void ManualCodeForm::submit()
{
    const QString code = m_code->text().trimmed();
    if (code.isEmpty())
        return;
    // The code leaves the form with the request and is not kept.
    m_code->clear();
    // Sending closes the modal, which may take this form with it: the callback runs from a copy.
    if (auto send = m_submit)
        send(code);
}

DeliveryCameraPage::DeliveryCameraPage(std::shared_ptr<scanning::CameraController> camera, const QString& title,
                                       const QString& hint, CameraPageServices services, ManualEntry manual, QWidget* parent)
    : QWidget(parent), m_camera(std::move(camera)), m_services(std::move(services)), m_manualTexts(std::move(manual))
{
    // Everything below, the destructor included, uses the camera without a null check. Throwing
    // here means the destructor never runs for such a page.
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
    // A computer without a camera still takes a code: typed, or from a scanner that types it.
    m_manual = new ui::AppActionButton(m_manualTexts.link, this);
    m_manual->setObjectName(QStringLiteral("enterCodeManually"));
    m_manual->setAccessibleName(m_manualTexts.link);
    m_manual->setFilled(true);
    m_manual->setOnPressed([this] { openManualEntry(); });
    // Without a clock there is no scanner listening and m_stopWedge stays empty. These codes skip
    // the repeat filter, so scanning the same code twice calls onCode twice.
    if (m_services.clock)
        m_stopWedge = scanning::DesktopBarcodeScanner::listenSilently(this, *m_services.clock, [self = QPointer(this)](QString code) -> QCoro::Task<> {
            if (self)
                self->onCode(code);
            co_return;
        });
    connect(m_camera.get(), &scanning::CameraController::detected, this, [this](const std::vector<scanning::BarcodeDetection>& b) {
        if (const std::optional<QString> text = m_repeat.accept(b))
            onCode(*text);
    });
    // The notice also covers a camera that is present but failed, and goes away again when the
    // error clears.
    connect(m_camera.get(), &scanning::CameraController::stateChanged, this, [this] {
        m_noCamera->setVisible(!m_camera->isAvailable() || m_camera->error().has_value());
        reportCameraError();
    });
    // Started after the connections above, so changes and errors during the start reach the page.
    // The controller is a parameter, not a capture: a coroutine keeps its parameters in its own
    // frame, while the lambda's captures would be gone after the first suspension.
    if (m_camera->isAvailable())
        runDetached([](std::shared_ptr<scanning::CameraController> c) -> QCoro::Task<> { (void)co_await c->start(); }(m_camera));
}

DeliveryCameraPage::~DeliveryCameraPage()
{
    // Emptied before the call, so the listening is stopped at most once.
    if (auto stop = std::exchange(m_stopWedge, nullptr))
        stop();
    if (m_form)
        ui::ModalNavigator::closeIfTop(m_form);
    // Cut by hand because QObject drops its connections only after this class's members are
    // destroyed; a state change from the stop below would otherwise reach a half-destroyed page.
    disconnect(m_camera.get(), nullptr, this, nullptr);
    if (m_camera->isRunning())
        runDetached([](std::shared_ptr<scanning::CameraController> c) -> QCoro::Task<> { (void)co_await c->stop(); }(m_camera));
    m_camera->dispose();
}

// Remembers the last reported error as code and message. The same error on several state changes
// is reported once; error, recovery, same error is reported twice, as recovery clears the memory.
// With no error service nothing is remembered.
void DeliveryCameraPage::reportCameraError()
{
    // The page shows nothing for it; error tracking hears of each new one once.
    const std::optional<scanning::CameraError> error = m_camera->error();
    if (!error) {
        m_reportedError.reset();
        return;
    }
    const QString key = error->code + QLatin1Char('|') + error->message;
    if (m_reportedError == key || !m_services.errors)
        return;
    m_reportedError = key;
    ExceptionReport report;
    report.type = QStringLiteral("CameraReaderError");
    report.value = error->code + QStringLiteral(": ") + error->message;
    // The screen is the object name at the time of the report, so it is empty until a name has
    // been set.
    report.contexts = QJsonObject{{"camera", QJsonObject{{"code", error->code}, {"screen", objectName()}}}};
    m_services.errors->captureException(report);
}

void DeliveryCameraPage::openManualEntry()
{
    QPointer<DeliveryCameraPage> self(this);
    // The callback is built before the form it has to close, so it reaches the form through this
    // shared holder, filled in just after. The QPointer inside turns null if the form is deleted.
    auto holder = std::make_shared<QPointer<ManualCodeForm>>();
    // The modal closes before the code is handled.
    auto* form = new ManualCodeForm(m_manualTexts.field, m_manualTexts.action, [self, holder](const QString& code) {
        if (*holder)
            ui::ModalNavigator::closeIfTop(*holder);
        if (self)
            self->onTypedCode(code);
    });
    *holder = form;
    m_form = form;
    ui::AdaptiveOptions o;
    o.title.title = m_manualTexts.link;
    o.showDragHandle = true;
    ui::AppModal::adaptive(this, form, o);
    // The sheet takes the focus as it opens; the field is what the driver came for.
    if (*holder)
        form->focusCode();
}

// Asks for the label's own hidden flag: isVisible() would be false as long as the page itself is
// not on screen.
bool DeliveryCameraPage::showsNoCamera() const { return !m_noCamera->isHidden(); }

void DeliveryCameraPage::paintEvent(QPaintEvent*)
{
    // The ground behind the child layers, seen wherever they leave it unpainted.
    QPainter(this).fillRect(rect(), Qt::black);
}

void DeliveryCameraPage::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    place();
}

// Lays the children out by hand, as the layers overlap. At a width of 400 the title spans 72 to
// 328 and the close button starts at 336, so they do not touch.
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
    const int strip = m_manual->sizeHint().height();
    const int hintH = std::max(44, m_hint->heightForWidth(std::max(1, w)));
    // The hint grows upwards from a fixed bottom edge. With a height of 800 and a button 48 high,
    // it ends at 704 and the button starts at 720, which keeps 16 pixels between them however many
    // lines it has.
    m_hint->setGeometry(24, r.height() - strip - 48 - hintH, w, hintH);
    const int mw = std::min(r.width() - 48, m_manual->sizeHint().width() + 24);
    m_manual->setGeometry((r.width() - mw) / 2, r.height() - strip - 32, mw, strip);
    // Each raise puts a widget on top of its siblings, so the order matters: the overlay goes
    // above the preview first, then the texts and buttons above the overlay, where they stay
    // readable and clickable.
    for (QWidget* layer : {m_overlay, static_cast<QWidget*>(m_noCamera), static_cast<QWidget*>(m_title),
                           static_cast<QWidget*>(m_hint), static_cast<QWidget*>(m_close), static_cast<QWidget*>(m_manual)})
        layer->raise();
}

} // namespace tavrin::delivery
