/*
 * Scans barcodes from a camera picture and turns them into changes to the active order. A detected
 * code passes a repeat filter, then goes either straight to the scanner bloc (multi mode) or
 * through a catalogue lookup that opens a pop-up for price and quantity (single mode). The camera
 * is stopped while the pop-up is open and started again when it closes. The pop-up also edits a
 * line already in the cart, opened from its chip in the bottom bar. Cart changes are sent as
 * events to the orders bloc, and the bar is rebuilt from that bloc's state, so the pane keeps no
 * cart of its own.
 */
#include "features/point_of_sale/view/scanner/camera_scanner_pane.h"

#include "core/utils/widgets/common/paint_helpers.h"
#include "core/scanning/data/camera_scanner_adapter.h"
#include "core/scanning/view/camera_preview.h"
#include "core/time/clock.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "features/point_of_sale/application/watch_catalog_use_case.h"
#include "features/point_of_sale/view/state/catalogue_bloc.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "features/point_of_sale/view/state/pos_scanner_bloc.h"
#include "features/point_of_sale/view/till/pos_keypad.h"
#include "core/utils/layout/app_motion.h"
#include "features/point_of_sale/view/till/till_style.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tavrin::pos::scanner {

using till::money;
namespace ev = orders_event;

namespace {

const QColor kGreen = QColor::fromRgba(0xFF10B981);
// The same green deepened where white text stands on it: the scan green gives white 2.5 : 1.
const QColor kGreenUnderText = QColor::fromRgba(0xFF047857);
constexpr int kWindow = 240;

QLabel* label(const QWidget* ctx, QWidget* parent, const QString& t, double px, int weight, QColor color)
{
    auto* l = new QLabel(t, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(till::font(ctx, px, weight));
    ui::setLabelColor(l, color);
    return l;
}

// The dimmed frame: a clear window in the centre, its corner marks and the moving scan line.
class ScanOverlay : public QWidget {
public:
    ScanOverlay(QVariantAnimation* laser, QWidget* parent) : QWidget(parent), m_laser(laser)
    {
        // The overlay is as large as the pane, so without this it would take the clicks meant for
        // whatever lies beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(laser, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QColor primary = ui::Ctx::colorScheme(this).primary;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF win(width() / 2.0 - kWindow / 2.0, height() / 2.0 - kWindow / 2.0, kWindow, kWindow);
        QPainterPath dim;
        dim.addRect(QRectF(rect()));
        QPainterPath hole;
        hole.addRoundedRect(win, 4, 4);
        p.fillPath(dim.subtracted(hole), QColor::fromRgbF(0, 0, 0, 0.55));
        p.setPen(QPen(primary, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const double k = 28;
        auto corner = [&](QPointF a, QPointF b, QPointF c) { p.drawPolyline(QPolygonF({a, b, c})); };
        corner(win.topLeft() + QPointF(0, k), win.topLeft(), win.topLeft() + QPointF(k, 0));
        corner(win.topRight() + QPointF(-k, 0), win.topRight(), win.topRight() + QPointF(0, k));
        corner(win.bottomLeft() + QPointF(0, -k), win.bottomLeft(), win.bottomLeft() + QPointF(k, 0));
        corner(win.bottomRight() + QPointF(-k, 0), win.bottomRight(), win.bottomRight() + QPointF(0, -k));
        // The animation value runs from 0 to 1, and 238 is the window's 240 less the line's own 2
        // px, so at 1 the line covers 238 to 240 and stays inside. The soft glow reaches from y -
        // 5 to y + 7, which centres it on the line.
        const double y = win.top() + 238 * m_laser->currentValue().toDouble();
        QLinearGradient g(win.left() + 24, 0, win.right() - 24, 0);
        g.setColorAt(0, Qt::transparent);
        g.setColorAt(0.5, primary);
        g.setColorAt(1, Qt::transparent);
        p.setPen(Qt::NoPen);
        p.setBrush(ui::withOpacity(primary, 0.25));
        p.drawRoundedRect(QRectF(win.left() + 24, y - 5, win.width() - 48, 12), 6, 6);
        p.setBrush(g);
        p.drawRect(QRectF(win.left() + 24, y, win.width() - 48, 2));
    }

private:
    // Owned by the pane, which creates it before the overlay and starts it; the overlay just reads
    // its current value when painting.
    QVariantAnimation* m_laser;
};

// A round button painted over the camera picture, with an arrow or a torch bolt as its icon.
class ControlButton : public QAbstractButton {
public:
    enum class Kind { back, torch };
    ControlButton(Kind kind, QWidget* parent) : QAbstractButton(parent), m_kind(kind)
    {
        setFixedSize(44, 44);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(kind == Kind::back ? QStringLiteral("back") : QStringLiteral("torch"));
    }
    // A plain field that doesn't repaint by itself: whoever changes it must call update()
    // afterwards.
    bool active = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgbF(1, 1, 1, active ? 0.25 : 0.15));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        const QRectF box = QRectF(rect()).adjusted(12, 12, -12, -12);
        if (m_kind == Kind::back) {
            // The arrow points the other way in right-to-left layouts.
            const bool rtl = layoutDirection() == Qt::RightToLeft;
            // Mirrors the painter around the button's middle: x becomes 44 - x, so the icon box
            // from 12 to 32 lands on itself with the arrow reversed. The restore keeps the
            // mirroring from reaching later drawing.
            p.save();
            if (rtl) {
                p.translate(width(), 0);
                p.scale(-1, 1);
            }
            till::paintTillIcon(p, till::TillIcon::back, box, Qt::white);
            p.restore();
        } else {
            const QColor c = active ? kGreen : QColor(Qt::white);
            p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(active ? c : Qt::transparent);
            p.drawPolygon(QPolygonF({box.topLeft() + QPointF(box.width() * 0.6, 0), box.topLeft() + QPointF(box.width() * 0.2, box.height() * 0.55),
                                     box.topLeft() + QPointF(box.width() * 0.5, box.height() * 0.55), box.topLeft() + QPointF(box.width() * 0.4, box.height()),
                                     box.topLeft() + QPointF(box.width() * 0.8, box.height() * 0.42), box.topLeft() + QPointF(box.width() * 0.5, box.height() * 0.42)}));
        }
    }

private:
    Kind m_kind;
};

// One half of the Single / Multi switch. The two buttons don't know each other; setSingleMode
// keeps exactly one of them selected.
class ModeButton : public QAbstractButton {
public:
    ModeButton(const QString& text, QWidget* parent) : QAbstractButton(parent)
    {
        setText(text);
        setCursor(Qt::PointingHandCursor);
        setFont(till::font(parent, 13, 700));
        setMinimumSize(QFontMetrics(font()).horizontalAdvance(text) + 28, 34);
    }
    bool selected = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (selected) {
            p.setPen(Qt::NoPen);
            p.setBrush(ui::Ctx::colorScheme(this).primary);
            p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 15, 15);
        }
        p.setPen(selected ? ui::Ctx::colorScheme(this).onPrimary : QColor::fromRgbF(1, 1, 1, 0.7));
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

// A titled value in the pop-up that doubles as the selector for the field the keypad edits. It
// displays text given to it by refreshPopup and does no parsing or arithmetic.
class FieldTile : public QAbstractButton {
public:
    FieldTile(const QString& title, bool currency, bool readOnly, QWidget* parent)
        : QAbstractButton(parent), m_title(title), m_currency(currency), m_readOnly(readOnly)
    {
        setMinimumHeight(64);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        if (!readOnly)
            setCursor(Qt::PointingHandCursor);
    }
    void set(const QString& value, bool selected)
    {
        m_value = value;
        // A read-only tile never takes the selected look, whatever the caller passes.
        const bool next = selected && !m_readOnly;
        if (next != m_selected) {
            m_selected = next;
            // The tint and outline ease between the two looks.
            const double from = m_tint;
            // The motion starts from the tint now on screen instead of from 0 or 1, so a change of
            // selection halfway doesn't jump. Deselecting at 0.4 gives 0.4 + (0 - 0.4) * 0.5 = 0.2
            // at the middle of the eased run.
            ui::runMotion(this, QStringLiteral("tileTint"), CameraScannerPane::kTileTintMs, QEasingCurve::OutCubic, [this, from](double v) {
                m_tint = from + ((m_selected ? 1.0 : 0.0) - from) * v;
                // Mirrors the tint in a dynamic property, so it can be read through a plain
                // QWidget pointer although this class is local to the file.
                setProperty("tint", m_tint);
                update();
            });
        }
        update();
    }
    [[nodiscard]] const QString& value() const { return m_value; }
    [[nodiscard]] bool isSelectedTile() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const auto& s = ui::Ctx::colorScheme(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double t = m_tint;
        // The outline grows with the tint from 1 px unselected to 2 px selected.
        p.setPen(QPen(ui::lerpColor(ui::withOpacity(s.outline, 0.3), s.primary, t), 1 + t));
        p.setBrush(ui::lerpColor(till::cardFill(this), ui::alphaBlend(ui::withOpacity(s.primary, 0.1), till::cardFill(this)), t));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
        p.setFont(till::font(this, 12, 600));
        p.setPen(s.onSurfaceVariant);
        p.drawText(rect().adjusted(12, 8, -12, 0), Qt::AlignTop | Qt::AlignLeading, m_title);
        p.setFont(till::font(this, 18, 800));
        p.setPen(s.onSurface);
        const QString v = m_currency ? m_value + QLatin1Char(' ') + ui::tx(this, "SAR", "ر.س") : m_value;
        p.drawText(rect().adjusted(12, 0, -12, -8), Qt::AlignBottom | Qt::AlignLeading, v);
    }

private:
    QString m_title, m_value;
    bool m_currency, m_readOnly, m_selected = false;
    double m_tint = 0;
};

// One cart line in the bottom bar: tapping the chip opens the line for editing, the dot in its
// corner removes it. The chip shows the line as it was when built; a changed cart gets new chips
// instead of updated ones.
class CartChip : public QWidget {
public:
    CartChip(const PosCartLineEntity& l, std::function<void()> onTap, std::function<void()> onRemove, QWidget* parent)
        : QWidget(parent), m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("cartItemChip"));
        setFixedSize(140, 115);
        setCursor(Qt::PointingHandCursor);
        const auto& s = ui::Ctx::colorScheme(parent);
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(8, 8, 8, 8);
        col->setSpacing(4);
        // An empty spacer that reserves rows 8 to 52 of the chip. The picture icon is drawn by
        // paintEvent at 12 to 44, inside that gap, and shows through because the spacer paints
        // nothing.
        auto* img = new QWidget(this);
        img->setFixedHeight(44);
        col->addWidget(img);
        auto* remove = new RemoveDot(this);
        remove->setObjectName(QStringLiteral("chipRemove"));
        // The dot is a button of its own and consumes its clicks, so removing a line doesn't also
        // trigger the chip's tap and open the pop-up.
        connect(remove, &QAbstractButton::clicked, this, [onRemove] { onRemove(); });
        m_remove = remove;
        auto* name = label(parent, this, PosCatalogBloc::displayName(l.name, till::lang(parent)), 12.5, 700, s.onSurface);
        name->setObjectName(QStringLiteral("chipName"));
        col->addWidget(name);
        auto* row = new QHBoxLayout;
        auto* amount = label(parent, this, money(CameraScannerPane::chipAmount(l)) + QLatin1Char(' ') + ui::tx(parent, "SAR", "ر.س"), 12, 700,
                             s.primary);
        amount->setObjectName(QStringLiteral("chipAmount"));
        row->addWidget(amount, 1);
        auto* badge = label(parent, this, QStringLiteral("x") + QString::number(l.quantity), 11.5, 800, Qt::white);
        badge->setAutoFillBackground(true);
        QPalette pal = badge->palette();
        pal.setColor(QPalette::Window, kGreenUnderText);
        badge->setPalette(pal);
        badge->setContentsMargins(6, 1, 6, 1);
        row->addWidget(badge);
        col->addLayout(row);
    }
    QAbstractButton* m_remove;

protected:
    void resizeEvent(QResizeEvent*) override
    {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Keeps the dot 4 px from the trailing corner: x = 140 - 22 - 4 = 114 in left-to-right
        // layouts, x = 4 in right-to-left ones. It isn't part of the layout, so it has to be
        // placed and raised by hand.
        m_remove->move(rtl ? 4 : width() - m_remove->width() - 4, 4);
        m_remove->raise();
    }
    void paintEvent(QPaintEvent*) override
    {
        const auto& s = ui::Ctx::colorScheme(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ui::withOpacity(s.outline, 0.3), 1));
        p.setBrush(till::cardFill(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        till::paintTillIcon(p, till::TillIcon::image, QRectF(width() / 2.0 - 16, 12, 32, 32), s.outline);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && m_onTap)
            m_onTap();
    }

private:
    class RemoveDot : public QAbstractButton {
    public:
        explicit RemoveDot(QWidget* parent) : QAbstractButton(parent)
        {
            setFixedSize(22, 22);
            setCursor(Qt::PointingHandCursor);
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xE5, 0x39, 0x35));
            p.drawEllipse(QRectF(rect()));
            till::paintTillIcon(p, till::TillIcon::cross, QRectF(rect()).adjusted(5, 5, -5, -5), Qt::white);
        }
    };
    std::function<void()> m_onTap;
};

} // namespace

double CameraScannerPane::chipAmount(const PosCartLineEntity& l)
{
    return l.lineTotal(); // the line's own rounded figure, as the cart and receipt add it
}

// Builds the widgets first and connects them to live data at the end. The overlay needs the laser
// animation, syncCameraState needs the unavailable notice, and the closing calls need the cart
// row, the tiles and the mode buttons. The camera starts last because its results and errors reach
// handlers that touch these widgets.
CameraScannerPane::CameraScannerPane(std::shared_ptr<PosScreensEnvironment> env, std::function<void()> onClose,
                                     std::shared_ptr<scanning::CameraController> camera, QWidget* parent)
    : QWidget(parent), m_env(std::move(env)), m_onClose(std::move(onClose)), m_camera(std::move(camera))
{
    setObjectName(QStringLiteral("cameraScannerPane"));
    const auto& s = ui::Ctx::colorScheme(this);
    // The camera may be null. Then m_source and m_preview stay null as well, and the methods that
    // use them check for that, so the cart bar and its pop-up work without a camera.
    if (m_camera) {
        m_source = std::make_unique<scanning::CameraScannerAdapter>(m_camera.get(), m_env->clockRef(), m_env->timerFactory());
        connect(m_source.get(), &scanning::ScannerInputAdapter::result, this,
                [this](const scanning::ScannerResult& r) { onBarcodeDetected({r.value}); });
        connect(m_source.get(), &scanning::CameraScannerAdapter::lastErrorChanged, this, &CameraScannerPane::syncCameraState);
        m_preview = new scanning::CameraPreview(*m_camera, this);
    }

    // No camera, or one that reports an error: the dark preview says so and the pane stays usable.
    m_unavailable = new QWidget(this);
    auto* col = new QVBoxLayout(m_unavailable);
    auto* msg = label(this, m_unavailable, ui::tx(this, "No camera is available on this computer", "لا توجد كاميرا متاحة على هذا الجهاز"), 14, 600,
                      QColor::fromRgbF(1, 1, 1, 0.6));
    msg->setObjectName(QStringLiteral("cameraUnavailable"));
    msg->setAlignment(Qt::AlignCenter);
    msg->setWordWrap(true);
    col->addStretch(1);
    col->addWidget(msg);
    col->addSpacing(kWindow + 40);
    col->addStretch(1);
    syncCameraState();
    m_laser = new QVariantAnimation(this);
    m_laser->setStartValue(0.0);
    // Makes one loop a sweep down and back: 0 to 1 in the first two seconds, 1 to 0 in the next
    // two. Start and end values are equal, so the endless loop shows no jump.
    m_laser->setKeyValueAt(0.5, 1.0);
    m_laser->setEndValue(0.0);
    m_laser->setDuration(4000);
    m_laser->setLoopCount(-1);
    m_overlay = new ScanOverlay(m_laser, this);

    m_topBar = new QWidget(this);
    auto* top = new QHBoxLayout(m_topBar);
    top->setContentsMargins(16, 12, 16, 12);
    m_back = new ControlButton(ControlButton::Kind::back, m_topBar);
    connect(m_back, &QAbstractButton::clicked, this, [this] {
        if (m_onClose)
            m_onClose();
    });
    top->addWidget(m_back);
    top->addStretch(1);
    auto* toggle = new QWidget(m_topBar);
    toggle->setObjectName(QStringLiteral("modeToggle"));
    auto* tl = new QHBoxLayout(toggle);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(0);
    m_singleButton = new ModeButton(ui::tx(this, "Single", "فردي"), toggle);
    m_multiButton = new ModeButton(ui::tx(this, "Multi", "متعدد"), toggle);
    connect(m_singleButton, &QAbstractButton::clicked, this, [this] { setSingleMode(true); });
    connect(m_multiButton, &QAbstractButton::clicked, this, [this] { setSingleMode(false); });
    tl->addWidget(m_singleButton);
    tl->addWidget(m_multiButton);
    top->addWidget(toggle);
    top->addStretch(1);
    m_torchButton = new ControlButton(ControlButton::Kind::torch, m_topBar);
    connect(m_torchButton, &QAbstractButton::clicked, this, &CameraScannerPane::toggleTorch);
    top->addWidget(m_torchButton);

    m_hint = label(this, this, ui::tx(this, "Point the scanner at a product barcode", "وجّه الماسح الضوئي نحو باركود المنتج"), 14, 600,
                   QColor::fromRgbF(1, 1, 1, 0.7));
    m_hint->setAlignment(Qt::AlignCenter);

    // The pop-up: product, the three tiles, the keypad and the confirm row.
    m_popup = new QWidget(this);
    m_popup->setObjectName(QStringLiteral("scanPopup"));
    m_popup->setAutoFillBackground(true);
    QPalette pp = m_popup->palette();
    pp.setColor(QPalette::Window, ui::Ctx::pageBackground(this));
    m_popup->setPalette(pp);
    auto* pc = new QVBoxLayout(m_popup);
    pc->setContentsMargins(16, 12, 16, 16);
    pc->setSpacing(10);
    auto* head = new QHBoxLayout;
    auto* names = new QVBoxLayout;
    m_popupName = label(this, m_popup, QString(), 16, 800, s.onSurface);
    m_popupName->setObjectName(QStringLiteral("popupName"));
    m_popupName->setWordWrap(true);
    m_popupBarcode = label(this, m_popup, QString(), 12, 500, s.onSurfaceVariant);
    names->addWidget(m_popupName);
    names->addWidget(m_popupBarcode);
    head->addLayout(names, 1);
    m_stock = label(this, m_popup, QString(), 12, 700, s.primary);
    m_stock->setObjectName(QStringLiteral("stockBadge"));
    head->addWidget(m_stock, 0, Qt::AlignTop);
    pc->addLayout(head);
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(8);
    m_priceTile = new FieldTile(ui::tx(this, "Price", "السعر"), true, false, m_popup);
    m_qtyTile = new FieldTile(ui::tx(this, "Qty", "الكمية"), false, false, m_popup);
    // Read-only and not connected to a click handler, since the total is computed from price and
    // quantity.
    m_totalTile = new FieldTile(ui::tx(this, "Total", "الإجمالي"), true, true, m_popup);
    connect(m_priceTile, &QAbstractButton::clicked, this, [this] { setActiveField(Field::price); });
    connect(m_qtyTile, &QAbstractButton::clicked, this, [this] { setActiveField(Field::qty); });
    tiles->addWidget(m_priceTile);
    tiles->addWidget(m_qtyTile);
    tiles->addWidget(m_totalTile);
    pc->addLayout(tiles);
    m_keypad = new till::PosKeypad(KeypadKey::scannerKeypad(), [this](const KeypadKey& k) { onKeyTap(k); }, std::nullopt, m_popup);
    m_keypad->setMinimumHeight(200);
    pc->addWidget(m_keypad, 1);
    auto* actions = new QHBoxLayout;
    auto* close = new ui::AppActionButton(QString(), m_popup);
    close->setObjectName(QStringLiteral("popupClose"));
    close->setAppIcon(ui::AppIcon::close);
    close->setIconOnly(true);
    close->setButtonStyle(ui::AppButtonStyles::secondary());
    close->setFixedSize(48, 48);
    close->setOnPressed([this] { dismissPopup(); });
    actions->addWidget(close);
    m_confirm = new ui::AppActionButton(QString(), m_popup);
    m_confirm->setObjectName(QStringLiteral("popupConfirm"));
    m_confirm->setAppIcon(ui::AppIcon::check);
    m_confirm->setButtonStyle(ui::AppButtonStyles::primary(kGreenUnderText, Qt::white));
    m_confirm->setMinimumHeight(48);
    m_confirm->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_confirm->setOnPressed([this] { addToCart(); });
    actions->addWidget(m_confirm, 1);
    pc->addLayout(actions);
    m_popup->hide();

    m_cartBar = new QScrollArea(this);
    m_cartBar->setObjectName(QStringLiteral("cartBar"));
    auto* bar = static_cast<QScrollArea*>(m_cartBar);
    bar->setFrameShape(QFrame::NoFrame);
    bar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bar->setWidgetResizable(true);
    bar->setFixedHeight(150);
    auto* strip = new QWidget(bar);
    // The strip and the viewport must stay unfilled, or they would cover the translucent colour
    // that the scroll area itself paints.
    strip->setAutoFillBackground(false);
    bar->viewport()->setAutoFillBackground(false);
    // A translucent strip with a thin top border under the chips, over the camera's picture.
    bar->setAutoFillBackground(true);
    QPalette bp = bar->palette();
    bp.setColor(QPalette::Window, QColor::fromRgbF(0, 0, 0, 0.45));
    bar->setPalette(bp);
    m_cartRow = new QHBoxLayout(strip);
    m_cartRow->setContentsMargins(12, 16, 12, 16);
    m_cartRow->setSpacing(10);
    bar->setWidget(strip);
    strip->setAutoFillBackground(false); // setWidget turns it on

    // The signal reports later changes only, so the bar is also built once by hand for the lines
    // already in the order.
    connect(m_env->orders.get(), &BlocBase::stateChanged, this, &CameraScannerPane::rebuildCartBar);
    rebuildCartBar();
    refreshPopup();
    setSingleMode(true);
    m_laser->start();
    startCamera();
}

// A lookup may still be waiting in handleSingleScan when the pane goes away. It holds its own copy
// of m_alive, and clearing the flag makes it return on resuming, before it touches a member of the
// destroyed pane.
CameraScannerPane::~CameraScannerPane()
{
    *m_alive = false;
    // Stops the camera and releases it.
    if (m_source)
        m_source->dispose();
}

// Does nothing without a camera. Runs at construction, after a lookup that found no product and
// whenever the pop-up is dismissed, each time undoing an earlier stopCamera except the first.
void CameraScannerPane::startCamera()
{
    if (m_source)
        (void)m_source->start();
}

void CameraScannerPane::stopCamera()
{
    if (m_source)
        m_source->stop();
}

// Asks isHidden() and not isVisible(), because the latter is also false while the pane itself
// isn't on screen yet.
bool CameraScannerPane::showsCameraUnavailable() const { return !m_unavailable->isHidden(); }

void CameraScannerPane::syncCameraState()
{
    // An error on the source counts the same as having no camera. The preview is hidden in that
    // case, which leaves the notice on the dark background drawn by paintEvent; when the error
    // clears, the signal brings the preview back.
    const bool unavailable = !m_camera || !m_camera->isAvailable() || (m_source && m_source->lastError());
    m_unavailable->setVisible(unavailable);
    if (m_preview)
        m_preview->setVisible(!unavailable);
}

void CameraScannerPane::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 16, 16);
    p.fillPath(path, QColor(0x0B, 0x0F, 0x14));
}

void CameraScannerPane::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    place();
}

// Lays out the stacked layers by hand, since they overlap and no layout manager fits. It runs on
// each resize and on each step of the pop-up's slide, so it must stay cheap and depend on nothing
// but sizes and m_popupHidden. The raise() calls fix the stacking: the overlay lies lowest of the
// five and the pop-up on top, where it covers the cart bar.
void CameraScannerPane::place()
{
    if (m_preview)
        m_preview->setGeometry(rect());
    m_unavailable->setGeometry(rect());
    m_overlay->setGeometry(rect());
    m_topBar->setGeometry(0, 0, width(), m_topBar->sizeHint().height());
    // The hint ends 200 px above the bottom edge, 50 px clear of the 150 px cart bar.
    m_hint->setGeometry(0, height() - 200 - 24, width(), 24);
    // The pop-up gets the height it asks for, up to 72 % of the pane: in a pane 800 px high, a
    // wish of 450 is granted and one of 700 is cut to 576.
    const int ph = std::min(int(height() * 0.72), m_popup->sizeHint().height());
    // Hidden, the pop-up rests three quarters of the screen height below its shown place.
    const int drop = int(std::lround(m_popupHidden * 0.75 * ui::windowHeight(this)));
    // With a window 1000 px high and m_popupHidden at 0.5, the drop is 375 px. At 0 the pop-up's
    // lower edge meets the pane's.
    m_popup->setGeometry(0, height() - ph + drop, width(), ph);
    m_cartBar->setGeometry(0, height() - 150, width(), 150);
    m_overlay->raise();
    m_topBar->raise();
    m_hint->raise();
    m_cartBar->raise();
    m_popup->raise();
}

// Entry point for codes read by the camera. Just the first value of the list counts; an empty list
// or an empty first value is ignored.
void CameraScannerPane::onBarcodeDetected(const QStringList& rawValues)
{
    if (rawValues.isEmpty() || rawValues.front().isEmpty())
        return;
    const QString code = rawValues.front();
    const qint64 now = m_env->clockRef().nowMs();
    // The camera sees the same label many times in a row, so a repeat of the last code within
    // kRepeatMs is dropped. A dropped repeat doesn't renew the time stamp, so a label held in view
    // counts again once kRepeatMs has passed since its last accepted scan. A different code is
    // accepted at once and becomes the one compared against.
    if (m_lastCode && *m_lastCode == code && now - m_lastScanMs < kRepeatMs)
        return;
    m_lastCode = code;
    m_lastScanMs = now;
    if (m_single)
        handleSingleScan(code);
    else
        handleMultiScan(code);
}

// Hands the code to the scanner bloc and leaves the camera running, so the next product can follow
// without a tap. Without a scanner bloc the code is ignored.
void CameraScannerPane::handleMultiScan(const QString& code)
{
    if (m_env->scanner)
        m_env->scanner->add(scanner_event::BarcodeReceived{code});
}

// Looks the code up and opens the pop-up for the product. The caller doesn't await the task, so
// the coroutine outlives that call; the code is therefore taken by value, as a reference could
// dangle after the first suspension.
QCoro::Task<void> CameraScannerPane::handleSingleScan(QString code)
{
    // Stopped before the lookup starts, so that no further code arrives while this one is pending
    // and starts a second lookup beside it.
    stopCamera();
    auto alive = m_alive;
    auto lookup = m_env->catalogUseCase;
    if (!lookup)
        co_return;
    auto pending = lookup->findByBarcode(code);
    const auto found = co_await std::move(pending);
    // The pane may have been destroyed during the wait. Nothing that goes through `this` may run
    // before this check.
    if (!*alive)
        co_return;
    // A failed lookup is treated like an unknown code: the cashier is told and scanning resumes.
    if (!found || !*found) {
        ui::showCustomSnackBarOverlay(this, ui::tx(this, "Barcode not found: ", "الباركود غير موجود: ") + code, true, m_env->timers);
        startCamera();
        co_return;
    }
    // Two layers are unwrapped here: the outcome of the lookup and, inside it, the product that
    // may be absent. The condition above has ruled out both empty cases.
    m_popupItem = **found;
    m_editingLine.reset();
    m_price = m_popupItem->price;
    m_quantity = 1;
    m_field = Field::qty;
    // The quantity starts at 1 but the typing buffer is empty, so the first digit replaces the 1
    // instead of following it: tapping 5 gives 5, not 15.
    m_buffer.clear();
    showPopup();
}

// Opens the same pop-up for a line already in the cart. The product is put together from the
// line's own fields, so no catalogue lookup is needed and the price shown is the line's current
// unit price, not the catalogue's.
void CameraScannerPane::openCartItemPopup(const PosCartLineEntity& line)
{
    stopCamera();
    PosItemEntity it;
    it.id = line.itemId;
    it.name = line.name;
    it.image = line.image;
    it.taxPercent = line.taxPercent;
    it.price = line.unitPrice;
    m_popupItem = it;
    // Marks the pop-up as editing: refreshPopup then labels the button as an update, and addToCart
    // changes the line instead of adding one.
    m_editingLine = line.itemId;
    m_price = line.unitPrice;
    m_quantity = line.quantity;
    m_field = Field::qty;
    m_buffer.clear();
    showPopup();
}

// Expects the item, price, quantity and field to be set already. The texts are refreshed before
// the widget appears so that the previous product isn't seen, and m_popupShown keeps
// rebuildCartBar from showing the bar again if the order changes meanwhile.
void CameraScannerPane::showPopup()
{
    m_popupShown = true;
    refreshPopup();
    m_popup->show();
    m_hint->hide();
    m_cartBar->hide();
    slidePopup(0);
}

// Moves the pop-up towards 0 (in place) or 1 (out of sight) from wherever it is now. Opening from
// 1, an eased progress of 0.25 gives 1 + (0 - 1) * 0.25 = 0.75.
void CameraScannerPane::slidePopup(double hidden)
{
    const double from = m_popupHidden;
    ui::runMotion(
        this, QStringLiteral("popupSlide"), kPopupSlideMs, QEasingCurve::OutCubic,
        [this, from, hidden](double v) {
            m_popupHidden = from + (hidden - from) * v;
            place();
        },
        [this, hidden] {
            // Sets the exact end value, then hides the widget if it has slid out. It can't be
            // hidden any earlier, or the slide out wouldn't be seen.
            m_popupHidden = hidden;
            if (hidden >= 1)
                m_popup->hide();
            place();
        });
}

// Clears the typed text but not the stored price or quantity, so the field left behind keeps its
// value and the new one shows its own until a key is pressed.
void CameraScannerPane::setActiveField(Field f)
{
    m_field = f;
    m_buffer.clear();
    refreshPopup();
}

void CameraScannerPane::onKeyTap(const KeypadKey& key)
{
    switch (key.type) {
    case KeypadKeyType::number: m_buffer += key.label; break;
    case KeypadKeyType::dot:
        // A second decimal point is ignored, which leaves the text and the stored value as they
        // were.
        if (m_buffer.contains(QLatin1Char('.')))
            return;
        m_buffer += QLatin1Char('.');
        break;
    case KeypadKeyType::backspace:
        if (!m_buffer.isEmpty())
            m_buffer.chop(1);
        break;
    default: return;
    }
    syncFieldFromBuffer();
    refreshPopup();
}

// Turns the typed text into the stored value after each key. Price and quantity differ on unusable
// input: the price falls back to the pop-up item's price, while the quantity keeps its last valid
// value. Erasing 12 digit by digit gives quantity 1 and stays at 1 when the text is empty; a typed
// 0 is refused in the same way.
void CameraScannerPane::syncFieldFromBuffer()
{
    if (m_field == Field::price) {
        bool ok = false;
        const double v = m_buffer.toDouble(&ok);
        m_price = ok ? v : (m_popupItem ? m_popupItem->price : 0);
        return;
    }
    bool ok = false;
    const int q = m_buffer.toInt(&ok);
    if (ok && q > 0)
        m_quantity = q;
}

// While the price is being typed its raw text is shown, since formatting it as money on each key
// would rewrite what the cashier is entering. Otherwise the stored price is shown formatted.
QString CameraScannerPane::displayPrice() const
{
    return !m_buffer.isEmpty() && m_field == Field::price ? m_buffer : money(m_price);
}

QString CameraScannerPane::displayQty() const
{
    return !m_buffer.isEmpty() && m_field == Field::qty ? m_buffer : QString::number(m_quantity);
}

QString CameraScannerPane::displayTotal() const { return money(m_price * m_quantity); }

// Writes the pop-up's whole state to its widgets; it has to be called after a change to the item,
// the active field, the buffer, the price or the quantity. The constructor calls it without an
// item, which blanks the product's texts and returns early.
void CameraScannerPane::refreshPopup()
{
    // The tiles are held as base class pointers because FieldTile is local to this file. The casts
    // hold as long as the constructor creates exactly this type for all three.
    static_cast<FieldTile*>(m_priceTile)->set(displayPrice(), m_field == Field::price);
    static_cast<FieldTile*>(m_qtyTile)->set(displayQty(), m_field == Field::qty);
    static_cast<FieldTile*>(m_totalTile)->set(displayTotal(), false);
    if (!m_popupItem) {
        m_popupName->clear();
        m_popupBarcode->clear();
        m_stock->clear();
        return;
    }
    m_popupName->setText(PosCatalogBloc::displayName(m_popupItem->name, till::lang(this)));
    m_popupBarcode->setText(m_popupItem->barcode.value_or(QString()));
    m_popupBarcode->setVisible(m_popupItem->barcode.has_value());
    // A product without a stock figure counts as in stock; just a known figure of zero or less
    // shows as out.
    const bool inStock = !m_popupItem->stock || *m_popupItem->stock > 0;
    m_stock->setText(inStock ? ui::tx(this, "In Stock", "متوفر") : ui::tx(this, "Out", "نفذ"));
    ui::setLabelColor(m_stock, inStock ? ui::Ctx::colorScheme(this).primary : QColor(0xE5, 0x39, 0x35));
    const QString verb = m_editingLine ? ui::tx(this, "Update", "تحديث") : ui::tx(this, "Add to Cart", "إضافة للسلة");
    // The button repeats the total, so a price of 12.5 and a quantity of 3 put 37.5, formatted as
    // money, next to the verb.
    m_confirm->setLabel(verb + QStringLiteral(" · ") + money(m_price * m_quantity) + QLatin1Char(' ') + ui::tx(this, "SAR", "ر.س"));
}

void CameraScannerPane::addToCart()
{
    // The item is reset as soon as the pop-up is dismissed, but the button stays on screen until
    // the slide ends. This check turns a second tap during the slide into a no-op instead of a
    // second add.
    if (!m_popupItem)
        return;
    if (!m_editingLine) {
        // The price goes into a copy of the product, so the cart line takes the price from the
        // pop-up while m_popupItem keeps the one that an emptied price field returns to.
        PosItemEntity it = *m_popupItem;
        it.price = m_price;
        m_env->orders->add(ev::AddItem{it, m_quantity});
    } else {
        // Quantity and price are separate events, both addressed by the item's id. They're sent
        // before dismissPopup, which resets the item the id is read from.
        m_env->orders->add(ev::UpdateQuantity{m_popupItem->id, m_quantity, std::nullopt});
        m_env->orders->add(ev::UpdateUnitPrice{m_popupItem->id, m_price});
    }
    dismissPopup();
    ui::showCustomSnackBarOverlay(this, ui::tx(this, "Added to cart", "تمت الإضافة إلى السلة"), false, m_env->timers);
}

// Closes the pop-up and returns to scanning, whether the change was confirmed or not. m_popupShown
// must be cleared before rebuildCartBar, which keeps the bar hidden while it is set. The texts
// aren't refreshed here, so the product stays readable while the pop-up slides out.
void CameraScannerPane::dismissPopup()
{
    m_popupShown = false;
    slidePopup(1);
    m_popupItem.reset();
    m_editingLine.reset();
    m_hint->show();
    rebuildCartBar();
    startCamera();
}

void CameraScannerPane::removeCartItem(int itemId) { m_env->orders->add(ev::RemoveItem{itemId}); }

// Affects the handling of the next code; a pop-up that is already open stays open. The buttons'
// `selected` is a plain field, so both need an explicit repaint.
void CameraScannerPane::setSingleMode(bool single)
{
    m_single = single;
    static_cast<ModeButton*>(m_singleButton)->selected = single;
    static_cast<ModeButton*>(m_multiButton)->selected = !single;
    m_singleButton->update();
    m_multiButton->update();
}

void CameraScannerPane::toggleTorch()
{
    if (m_camera)
        m_camera->toggleTorch();
    m_torch = !m_torch;
    static_cast<ControlButton*>(m_torchButton)->active = m_torch;
    m_torchButton->update();
}

// The chips in display order, read from the layout. The trailing stretch has no widget and is
// skipped, and so are replaced chips that wait for deletion, since they've already left the
// layout.
QList<QWidget*> CameraScannerPane::cartChips() const
{
    QList<QWidget*> out;
    for (int i = 0; i < m_cartRow->count(); ++i)
        if (QWidget* w = m_cartRow->itemAt(i)->widget())
            out << w;
    return out;
}

void CameraScannerPane::rebuildCartBar()
{
    // Taking an item out of the layout passes its ownership to this loop, but the item doesn't own
    // its widget, so both are released. The chips go through deleteLater because a rebuild may be
    // caused by a click on one of them, whose handler is then still running.
    while (QLayoutItem* item = m_cartRow->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    const PosOrdersState& state = m_env->orders->state();
    const CartLines lines = state.hasTabs() ? state.activeTab().order.items : CartLines{};
    // Walks the lines backwards so that the last one in the order comes first: A, B, C are shown
    // as C, B, A.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        // A copy, because the chip's callbacks keep the line for later taps, when the list walked
        // here no longer exists.
        const PosCartLineEntity line = *it;
        auto* chip = new CartChip(line, [this, line] { openCartItemPopup(line); }, [this, id = line.itemId] { removeCartItem(id); },
                                  m_cartRow->parentWidget());
        m_cartRow->addWidget(chip);
        // A child created under a parent that is already visible starts hidden, so it is shown
        // explicitly.
        chip->show();
    }
    // Takes up the spare width so that a few chips gather at the leading edge. It is removed with
    // the chips at the next rebuild.
    m_cartRow->addStretch(1);
    m_cartBar->setVisible(!lines.empty() && !m_popupShown);
}

} // namespace tavrin::pos::scanner
