/*
 * Fills the camera area in one of two ways: a live picture with layers over it, or a dark notice
 * with recovery buttons. Both widgets build their fixed parts in the constructor and then take a
 * scanner state and a centre fraction through render(). The live view switches between picture and
 * paused screen and starts the capture flash as resolving begins. The notice has no layout of its
 * own: it places its message, and the buttons if they lie inside it, by hand on render, on resize
 * and when a dynamic property changes.
 */
#include "features/employee_scanner/view/components/scanner_camera_view.h"

#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/employee_scanner/support/scanner_presentation.h"
#include "features/employee_scanner/view/page/scanner_camera_overlay.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tavrin::employee_scanner {

namespace {

// Chooses at the moment of the call. Titles and labels set in a constructor therefore keep the
// language they were built in, while the chip's text is picked again in each render.
QString pick(const QWidget* w, const char* en, const char* ar)
{
    return ui::kitEnv(w)->isAr() ? QString::fromUtf8(ar) : QString::fromUtf8(en);
}

QLabel* centred(const QString& text, QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    l->setText(text);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

// ---- live camera

ScannerCameraView::ScannerCameraView(scanning::CameraController& camera, std::function<void()> resume, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ScannerCameraView"));
    setMinimumHeight(320);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    auto* stack = new QStackedLayout(this);
    stack->setStackingMode(QStackedLayout::StackAll);
    m_overlay = new ScannerCameraOverlay(this);
    stack->addWidget(m_overlay);
    m_preview = new scanning::CameraPreview(camera, this);
    stack->addWidget(m_preview);
    // Above the picture: the paused screen in its middle and the status chip at its foot.
    auto* hud = new QWidget(this);
    hud->setObjectName(QStringLiteral("ScannerCameraHud"));
    auto* hudCol = new QVBoxLayout(hud);
    hudCol->setContentsMargins(16, 16, 16, 8);
    hudCol->addStretch(1);
    m_pausedScreen = new QWidget(hud);
    m_pausedScreen->setObjectName(QStringLiteral("cameraPaused"));
    auto* pausedCol = new QVBoxLayout(m_pausedScreen);
    pausedCol->setSpacing(8);
    auto* play = new ui::AppActionButton(pick(this, "Resume", "استئناف"), m_pausedScreen);
    play->setObjectName(QStringLiteral("cameraResume"));
    play->setOnPressed(std::move(resume));
    pausedCol->addWidget(play, 0, Qt::AlignHCenter);
    for (auto* l : {centred(pick(this, "Camera paused", "الكاميرا متوقفة"), m_pausedScreen, "cameraPausedTitle"),
                    centred(pick(this, "Nothing is being captured. Tap to resume.", "لا يتم التقاط أي شيء. اضغط للاستئناف."),
                            m_pausedScreen, "cameraPausedText")}) {
        ui::setLabelColor(l, Qt::white);
        pausedCol->addWidget(l);
    }
    hudCol->addWidget(m_pausedScreen);
    hudCol->addStretch(1);
    m_chip = centred({}, hud, "cameraStatusChip");
    m_chip->setWordWrap(false);
    // The kit's glass chip: dark translucent with a faint white rim.
    m_chip->setStyleSheet(QStringLiteral("background: rgba(10, 17, 31, 140); border: 1px solid rgba(255, 255, 255, 36);"
                                         "border-radius: 14px; padding: 6px 14px; color: white;"));
    hudCol->addWidget(m_chip, 0, Qt::AlignHCenter);
    stack->addWidget(hud);
    m_flash = new ScannerCaptureFlash(this);
    stack->addWidget(m_flash);
    stack->setCurrentWidget(m_overlay);
    // The resume button has to lie over the other layers to receive presses, so its whole layer
    // goes to the top once the rest is in place.
    hud->raise();
}

void ScannerCameraView::render(const EmployeeScannerState& s, double fraction)
{
    const bool onCamera = s.surface == ScannerInputSurface::camera;
    m_overlay->setCentreFraction(fraction);
    m_flash->setCentreFraction(fraction);
    // Once as the flow enters resolving, never again while it stays there.
    if (s.isResolving() && !m_wasResolving && onCamera)
        m_flash->play();
    // Updated whatever the surface, so switching to the camera in the middle of a resolve does not
    // flash late. If resolving goes false, true, true, false, true on the camera, the flash plays
    // at the second and the fifth render.
    m_wasResolving = s.isResolving();
    // Paused, the picture, its frame and the chip give way to the paused screen, unless a capture
    // is still being resolved.
    const bool pausedScreen = s.paused && !s.isResolving();
    // With paused and resolving both set, pausedScreen is false and the picture stays; the first
    // render after resolving ends, with paused still set, swaps in the paused screen.
    m_overlay->setVisible(!pausedScreen);
    m_preview->setVisible(!pausedScreen);
    m_pausedScreen->setVisible(pausedScreen);
    m_chip->setVisible(!pausedScreen);
    m_chip->setText(s.isLive() ? pick(this, "Point at a pass or request code", "وجّه الكاميرا نحو رمز البطاقة أو الطلب")
                               : pick(this, "Camera off", "الكاميرا متوقفة"));
}

// ---- unavailable camera

ScannerCameraUnavailable::ScannerCameraUnavailable(bool actionsInside, Hooks hooks, QWidget* parent)
    : QFrame(parent), m_inside(actionsInside), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("CameraUnavailable"));
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    // Dark in either look, where the picture would be.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x14, 0x18, 0x1e));
    setPalette(pal);
    m_message = new QWidget(this);
    m_message->setObjectName(QStringLiteral("cameraMessage"));
    auto* messageCol = new QVBoxLayout(m_message);
    messageCol->setContentsMargins(0, 0, 0, 0);
    auto* title = centred(pick(this, "Camera unavailable", "الكاميرا غير متاحة"), m_message, "cameraTitle");
    ui::setLabelColor(title, QColor(0xf1, 0xf3, 0xf5));
    auto* text = centred(pick(this, "Camera permission is blocked or no camera was found on this device.",
                              "إذن الكاميرا محظور أو لا توجد كاميرا في هذا الجهاز."),
                         m_message, "cameraText");
    ui::setLabelColor(text, QColor(0xc9, 0xce, 0xd6));
    messageCol->addWidget(title);
    messageCol->addWidget(text);
    m_actionsRow = new QHBoxLayout;
    m_actionsRow->setSpacing(8);
    m_actionsRow->setContentsMargins(0, 0, 0, 0);
    // The row belongs to this frame or to the widget around it. In the second case this class
    // fills it with buttons but does not position it.
    m_actionsBox = new QWidget(actionsInside ? this : parent);
    m_actionsBox->setObjectName(QStringLiteral("CameraErrorActions"));
    m_actionsBox->setLayout(m_actionsRow);
    m_actionsBox->setMinimumHeight(actionsInside ? kInsideActionHeight : int(ui::kControlHeight));
}

void ScannerCameraUnavailable::render(const EmployeeScannerState& s, double fraction)
{
    // The buttons come first because their height feeds the placement. setFraction() places only
    // when the value differs, so the last call covers a change of buttons alone.
    renderActions(s.hardwareDetected);
    setFraction(fraction);
    place();
}

void ScannerCameraUnavailable::renderActions(bool hardwareDetected)
{
    if (m_actionsFor == hardwareDetected)
        return;
    m_actionsFor = hardwareDetected;
    while (QLayoutItem* item = m_actionsRow->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Hidden at once but deleted later from the event loop, so a button whose press led to
            // this render is still alive when its handler returns. The layout item belongs to the
            // caller after takeAt() and is deleted directly.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // This build has no camera reader, so no permission was ever denied.
    for (CameraRecovery r : cameraRecoveries(false, hardwareDetected)) {
        ui::AppActionButton* b = nullptr;
        switch (r) {
        case CameraRecovery::openSettings:
            b = new ui::AppActionButton(pick(this, "Open settings", "فتح الإعدادات"), m_actionsBox);
            b->setObjectName(QStringLiteral("cameraOpenSettings"));
            break;
        case CameraRecovery::retry:
            b = new ui::AppActionButton(pick(this, "Re-try", "إعادة المحاولة"), m_actionsBox);
            b->setObjectName(QStringLiteral("cameraRetry"));
            b->setOnPressed(m_hooks.retry);
            break;
        case CameraRecovery::useScanner:
            b = new ui::AppActionButton(pick(this, "Use scanner", "استخدم الماسح"), m_actionsBox);
            b->setObjectName(QStringLiteral("cameraUseScanner"));
            b->setOnPressed(m_hooks.useScanner);
            break;
        }
        // The row spans the width in equal parts, so it mirrors whatever its labels' lengths.
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Inside the compact camera the row fits the 56 between the scan window and the dock.
        if (m_inside)
            b->setFixedHeight(kInsideActionHeight);
        // Equal stretch shares out what the gap leaves: a row 308 wide with two buttons has 300
        // after the gap of 8, so 150 each if their minimum widths allow.
        m_actionsRow->addWidget(b, 1);
    }
}

void ScannerCameraUnavailable::setFraction(double fraction)
{
    if (fraction == m_fraction)
        return;
    m_fraction = fraction;
    place();
}

void ScannerCameraUnavailable::place()
{
    // Heights are measured at the width less 40: a frame 360 wide gives 320, and one narrower than
    // 40 gives 0 rather than a negative width.
    const int inner = std::max(0, width() - 40);
    // Wrapped labels grow taller as they narrow, so a widget whose height depends on its width is
    // asked for the height at this one.
    const auto heightAt = [inner](QWidget* w) {
        return w->hasHeightForWidth() ? w->heightForWidth(inner) : w->sizeHint().height();
    };
    // The compact shell says where its dock stands over this area.
    std::optional<int> clearFrom;
    // An unset property reads as an invalid variant and leaves the limit empty, which is not the
    // same as a dock at 0.
    if (const QVariant dock = property("clearFrom"); dock.isValid())
        clearFrom = dock.toInt();
    const auto at = ScannerLayout::unavailablePlacement(size(), m_fraction, m_inside, heightAt(m_message),
                                                        m_inside ? heightAt(m_actionsBox) : 0, clearFrom);
    m_message->setGeometry(at.message);
    if (m_inside)
        m_actionsBox->setGeometry(at.actions);
}

void ScannerCameraUnavailable::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    place();
}

bool ScannerCameraUnavailable::event(QEvent* e)
{
    // Qt sends this event after the value is stored, so place() already reads the new clearFrom.
    // It sets geometry and no property, so it does not trigger itself.
    if (e->type() == QEvent::DynamicPropertyChange)
        place();
    return QFrame::event(e);
}

void ScannerCameraUnavailable::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    // Faint diagonal stripes where the picture would be.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 10), 6));
    // Each line climbs at 45 degrees, x rising by the full height. Starting at -height covers the
    // upper left corner: at height 320 the first line runs from x -320 at the bottom to 0 at the
    // top.
    for (int x = -height(); x < width(); x += 22)
        p.drawLine(x, height(), x + height(), 0);
}

} // namespace tavrin::employee_scanner
