/*
 * Builds the till's modals and passes them to the kit's adaptive modal, which gives back a route.
 * showPosDialogModalSheet is the common way in: it takes ready pages from a list builder, or wraps
 * one built child in a page with an optional fixed header above a scrolling body. That page
 * watches its body and asks its route for a new layout when the content changes size. The delete
 * confirmation uses the same path and closes its modal before it runs the caller's step. Buttons
 * reach their modal through closeModalOf, so the content keeps no pointer to its route.
 */
#include "features/point_of_sale/view/sheet/pos_modal_sheet.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/buttons/app_remove_button.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/common/sar_price.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/paged_modal.h"
#include "features/point_of_sale/view/till/till_style.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin::pos::sheet {


// Goes over the icon twice. The four icons that the till shell already draws are passed to
// paintTillIcon; the others are drawn here on a 24 by 24 grid mapped onto the box. rightToLeft
// matters for backStart alone.
void paintSheetIcon(QPainter& p, SheetIcon icon, const QRectF& box, const QColor& color, bool rightToLeft)
{
    switch (icon) {
    case SheetIcon::personAdd: till::paintTillIcon(p, till::TillIcon::personAdd, box, color); return;
    case SheetIcon::person: till::paintTillIcon(p, till::TillIcon::person, box, color); return;
    case SheetIcon::trash: till::paintTillIcon(p, till::TillIcon::trash, box, color); return;
    case SheetIcon::image: till::paintTillIcon(p, till::TillIcon::image, box, color); return;
    default: break;
    }
    // Translate comes before scale, so grid point (0, 0) lands on the box's top left corner and
    // the offset itself is not scaled. The pen scales too: in a 22 pixel box the 1.8 stroke comes
    // out at 1.65 pixels. Save and restore keep the transform, pen and brush out of the caller's
    // painting.
    p.save();
    p.translate(box.topLeft());
    p.scale(box.width() / 24.0, box.height() / 24.0);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (icon) {
    case SheetIcon::personSearch:
        p.drawEllipse(QPointF(9.5, 8), 3.4, 3.4);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so
        // 180 * 16 gives the upper half of the ellipse: the shoulders under the head.
        p.drawArc(QRectF(3, 14, 13, 10), 0, 180 * 16);
        p.drawEllipse(QPointF(17.5, 15.5), 2.6, 2.6);
        p.drawLine(QPointF(19.4, 17.4), QPointF(21.5, 19.5));
        break;
    case SheetIcon::phone:
        p.drawRoundedRect(QRectF(7, 2.5, 10, 19), 2.2, 2.2);
        p.drawLine(QPointF(10.5, 18.5), QPointF(13.5, 18.5));
        break;
    case SheetIcon::envelope:
        p.drawRoundedRect(QRectF(3, 5.5, 18, 13), 2, 2);
        p.drawPolyline(QPolygonF({QPointF(3.5, 6.5), QPointF(12, 13), QPointF(20.5, 6.5)}));
        break;
    case SheetIcon::payments:
        p.drawRoundedRect(QRectF(2.5, 6, 19, 12), 2, 2);
        p.drawEllipse(QPointF(12, 12), 2.6, 2.6);
        break;
    case SheetIcon::note:
        p.drawRoundedRect(QRectF(5, 3, 14, 18), 2, 2);
        p.drawLine(QPointF(8.5, 8.5), QPointF(15.5, 8.5));
        p.drawLine(QPointF(8.5, 12), QPointF(15.5, 12));
        p.drawLine(QPointF(8.5, 15.5), QPointF(12.5, 15.5));
        break;
    case SheetIcon::backStart: {
        // A circled arrow that points to the start side.
        p.drawEllipse(QPointF(12, 12), 9, 9);
        // The x offsets are mirrored about the centre at 12. Left to right, the shaft runs from
        // 16.5 to a tip at 7.5; right to left, dir is -1 and the tip lands on 16.5.
        const double dir = rightToLeft ? -1 : 1;
        p.drawLine(QPointF(12 + 4.5 * dir, 12), QPointF(12 - 4.5 * dir, 12));
        p.drawPolyline(QPolygonF({QPointF(12 - 1 * dir, 8.5), QPointF(12 - 4.5 * dir, 12), QPointF(12 - 1 * dir, 15.5)}));
        break;
    }
    default: break;
    }
    p.restore();
}

namespace {

// A gradient tile with a white glyph. The colours are looked up on every paint, so a repaint after
// a theme change shows the new scheme.
class IconBadge : public QWidget {
public:
    IconBadge(SheetIcon icon, bool destructive, QWidget* parent) : QWidget(parent), m_icon(icon), m_destructive(destructive)
    {
        setFixedSize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const auto& s = ui::Ctx::colorScheme(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, m_destructive ? s.error : s.primary);
        g.setColorAt(1, m_destructive ? s.errorContainer : s.inversePrimary);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(rect()), 10, 10);
        // The inset of 9 on each side leaves 40 - 18 = 22 pixels for the glyph.
        paintSheetIcon(p, m_icon, QRectF(rect()).adjusted(9, 9, -9, -9), Qt::white);
    }

private:
    SheetIcon m_icon;
    bool m_destructive;
};

// One page: the sticky header over a scrolling body.
class ModalPage : public QWidget {
public:
    ModalPage(QWidget* context, const PosModalSheetOptions& o, QColor bg) : QWidget(context->window())
    {
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        if (o.stickyHeader) {
            auto* header = new PosStickyModalHeader(*o.stickyHeader, this);
            col->addWidget(header);
        }
        m_scroll = new QScrollArea(this);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setWidgetResizable(true);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QPalette pal = m_scroll->palette();
        pal.setColor(QPalette::Window, bg);
        m_scroll->setPalette(pal);
        m_scroll->viewport()->setAutoFillBackground(false);
        // Without a builder an empty widget stands in, because the filter and the height code use
        // m_body unchecked; a builder must therefore not return null. setWidget then moves the
        // body into the viewport, and the scroll area owns it.
        m_body = o.childBuilder ? o.childBuilder(this) : new QWidget;
        m_scroll->setWidget(m_body);
        // setWidget turns the body's fill on: its square corners would cover the card's rounded ones.
        m_body->setAutoFillBackground(false);
        col->addWidget(m_scroll, 1);
        // The modal follows its body: a list or a message that appears makes it taller.
        m_body->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Qt sends LayoutRequest to the body when its layout needs to be redone. The relayout
        // waits for the event loop, so the body has handled the event before its height is asked
        // for. With the page as the timer's context, destroying the page cancels the call.
        if (o == m_body && e->type() == QEvent::LayoutRequest)
            QTimer::singleShot(0, this, [this] {
                if (ui::ModalRoute* route = ui::ModalNavigator::routeOf(this); route && !route->isClosing())
                    route->relayout();
            });
        return QWidget::eventFilter(o, e);
    }
    bool hasHeightForWidth() const override { return true; }
    // Adds the header, the body at this width and 8 spare pixels: a header of 74 over a body of
    // 300 gives 382. The body counts with the largest of its three heights, so wrapped text that
    // needs more than the size hint is not cut short. Only a direct child counts as the header;
    // one nested in the body is already part of the body's height.
    int heightForWidth(int w) const override
    {
        int h = 0;
        if (auto* header = findChild<PosStickyModalHeader*>(QString(), Qt::FindDirectChildrenOnly))
            h += std::max(header->sizeHint().height(), header->minimumSizeHint().height());
        const int body = m_body->hasHeightForWidth() ? m_body->heightForWidth(w) : m_body->sizeHint().height();
        h += std::max({body, m_body->minimumSizeHint().height(), m_body->sizeHint().height()});
        return h + 8;
    }
    QSize sizeHint() const override { return {560, heightForWidth(560)}; }
    // No minimum, so the modal may make the page shorter than its content; the body then scrolls.
    QSize minimumSizeHint() const override { return {0, 0}; }

private:
    QScrollArea* m_scroll;
    QWidget* m_body;
};

} // namespace

// Lays out badge, text column and close button in one row, with the spare width going to the text.
// Subtitle and price widgets exist only when the config has them, so subtitleLabel() and
// priceLabel() return null otherwise. The config is copied into widgets once, here.
PosStickyModalHeader::PosStickyModalHeader(PosStickyHeaderConfig config, QWidget* parent)
    : QWidget(parent), m_config(std::move(config))
{
    setObjectName(QStringLiteral("posStickyModalHeader"));
    setMinimumHeight(kHeight);
    const auto& s = ui::Ctx::colorScheme(parent ? parent : this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);
    row->addWidget(new IconBadge(m_config.icon, m_config.isDestructive, this), 0, Qt::AlignVCenter);
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    auto* title = new QLabel(m_config.title, this);
    title->setTextFormat(Qt::PlainText);
    title->setObjectName(QStringLiteral("headerTitle"));
    title->setFont(till::font(this, 16, 700));
    title->setWordWrap(true);
    // The sheet's panel does not carry the theme's palette: the title takes its colour as the subtitle does.
    ui::setLabelColor(title, s.onSurface);
    col->addWidget(title);
    if (!m_config.subtitle.isEmpty()) {
        auto* sub = new QLabel(m_config.subtitle, this);
        sub->setTextFormat(Qt::PlainText);
        sub->setObjectName(QStringLiteral("headerSubtitle"));
        sub->setFont(till::font(this, 12.5, 400));
        sub->setWordWrap(true);
        ui::setLabelColor(sub, s.onSurfaceVariant);
        col->addWidget(sub);
        m_subtitle = sub;
    }
    if (m_config.price) {
        ui::TextStyle st = ui::Ctx::textTheme(this)[ui::TextRole::titleSmall].withWeight(700).withColor(s.primary);
        auto* price = new ui::SarPrice(*m_config.price, st, this);
        price->setObjectName(QStringLiteral("headerPrice"));
        col->addWidget(price, 0, Qt::AlignLeading);
        m_price = price;
    }
    row->addLayout(col, 1);
    auto* close = new ui::AppRemoveButton(32, 8, this, ui::AppRemoveButton::Frame::outlinedSquare, ui::AppRemoveButton::Role::close);
    connect(close, &QAbstractButton::clicked, this, [this] { ui::closeModalOf(this); });
    row->addWidget(close, 0, Qt::AlignVCenter);
    m_close = close;
}

void PosStickyModalHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A hairline that parts the header from the body. The half pixel puts it on the centre of the
    // last pixel row: at a height of 72 it is drawn at y 71.5.
    p.setPen(QPen(ui::withOpacity(ui::Ctx::colorScheme(this).outline, 0.4), 1));
    p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}

// The options need a childBuilder or a pageListBuilder; when both are given, the page list wins.
// The builder runs inside this call, before the modal is shown.
ui::ModalRoute* showPosDialogModalSheet(QWidget* context, PosModalSheetOptions o)
{
    Q_ASSERT(o.childBuilder || o.pageListBuilder);
    // A custom background is taken only for the single built page; a page list gets the context's
    // page background.
    const QColor bg = o.pageBackgroundColor && !o.pageListBuilder ? *o.pageBackgroundColor : ui::Ctx::pageBackground(context);
    QWidget* content = nullptr;
    if (o.pageListBuilder) {
        QList<QWidget*> pages = o.pageListBuilder(context);
        // A lone page is shown as it is, without the paging wrapper.
        content = pages.size() == 1 ? pages.front() : new ui::PagedModal(pages);
    } else {
        content = new ModalPage(context, o, bg);
    }
    return ui::showAdaptiveModal(context, content,
                                 {.isDismissible = o.isDismissible,
                                  .onBarrierTap = std::move(o.onModalDismissedWithBarrierTap),
                                  .onDraggedAway = std::move(o.onModalDismissedWithDrag),
                                  .background = bg});
}

// Message above two buttons. Cancel only closes the modal, while confirm goes through
// handleConfirm, which runs the step at most once.
PosDeleteConfirmationContent::PosDeleteConfirmationContent(const QString& message, const QString& confirmLabel,
                                                           std::function<QCoro::Task<void>()> onConfirm, QWidget* parent)
    : QWidget(parent), m_onConfirm(std::move(onConfirm))
{
    const auto& s = ui::Ctx::colorScheme(parent ? parent : this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 18, 20, 20);
    col->setSpacing(18);
    auto* text = new QLabel(message, this);
    text->setTextFormat(Qt::PlainText);
    text->setObjectName(QStringLiteral("confirmMessage"));
    text->setWordWrap(true);
    text->setFont(till::font(this, 14, 500));
    ui::setLabelColor(text, s.onSurface);
    col->addWidget(text);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    auto* cancel = new ui::AppActionButton(ui::tx(parent, "Cancel", "إلغاء"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // Its label in the secondary text role: the kit's default outline grey falls short on the sheet.
    cancel->setButtonStyle(ui::AppButtonStyles::secondary({}, s.onSurfaceVariant));
    // The chevron points back towards the start side: right in Arabic, left otherwise.
    cancel->setAppIcon(ui::Ctx::isAr(parent) ? ui::AppIcon::chevronRight : ui::AppIcon::chevronLeft);
    cancel->setOnPressed([this] { ui::closeModalOf(this); });
    auto* confirm = new ui::AppActionButton(confirmLabel, this);
    confirm->setObjectName(QStringLiteral("confirmButton"));
    confirm->setButtonStyle(ui::AppButtonStyles::primary(s.error, s.onError));
    confirm->setOnPressed([this] { handleConfirm(); });
    // Expanding policies and equal stretch share the row's width between the two buttons, whatever
    // the length of their labels.
    cancel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    confirm->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->addWidget(cancel, 1);
    row->addWidget(confirm, 1);
    col->addLayout(row);
    m_cancel = cancel;
    m_confirm = confirm;
}

// Runs once per modal: m_busy is set on the first press and not cleared, since the content closes
// with it. A second press while the modal goes away returns at the guard.
QCoro::Task<void> PosDeleteConfirmationContent::handleConfirm()
{
    if (m_busy)
        co_return;
    m_busy = true;
    m_cancel->setEnabled(false);
    // m_confirm is held as a QAbstractButton, but the constructor always stores an AppActionButton
    // in it, so the cast holds.
    static_cast<ui::AppActionButton*>(m_confirm)->setBusy(true);
    // Copied into the coroutine's frame because m_onConfirm goes away with the widget. The copy
    // also keeps the callable and its captures alive while its task is awaited. Nothing after
    // closeModalOf may touch a member.
    auto step = m_onConfirm;
    // The modal goes first; the step runs after, with the body already gone.
    ui::closeModalOf(this);
    if (step) {
        auto pending = step();
        co_await std::move(pending);
    }
}

// isDismissible keeps its default of false, so the modal is asked for as one that needs an
// explicit choice. The texts and the step are captured by value, and the page becomes the
// content's parent.
ui::ModalRoute* PosDeleteConfirmationModal(QWidget* context, const QString& title, const QString& message,
                                          const QString& confirmLabel, std::function<QCoro::Task<void>()> onConfirm)
{
    PosModalSheetOptions o;
    o.stickyHeader = PosStickyHeaderConfig{true, title, {}, std::nullopt, SheetIcon::trash};
    o.childBuilder = [message, confirmLabel, onConfirm](QWidget* page) -> QWidget* {
        return new PosDeleteConfirmationContent(message, confirmLabel, onConfirm, page);
    };
    return showPosDialogModalSheet(context, std::move(o));
}

} // namespace tavrin::pos::sheet
