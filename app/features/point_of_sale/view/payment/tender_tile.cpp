/*
 * Draws one tender of a payment as a tile and builds the sheet that lists tenders in detail. A
 * tile's look is gathered in a Frame: frame() gives the one its config asks for, shownFrame() the
 * one between an earlier frame and that target. The constructor lays out the children from the
 * config; animateFrom() then starts the tween, whose frames run applyFrame() to resize and
 * repaint. Method and status together decide the colours, the status text and the control at the
 * end of the row. The details sheet is separate and takes its data from the tender entities.
 */
#include "features/point_of_sale/view/payment/tender_tile.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/common/sar_price.h"
#include "features/point_of_sale/view/payment/payment_motion.h"
#include "features/point_of_sale/view/payment/payment_style.h"
#include "features/point_of_sale/view/sheet/pos_modal_sheet.h"
#include "core/utils/layout/app_tones.h"
#include "core/utils/widgets/buttons/app_remove_button.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin::pos::payment {

namespace {

// A faint red circle with the cross at 30 % of its side.
ui::AppRemoveButton* tintedRemove(int side, QWidget* parent)
{
    return new ui::AppRemoveButton(side, side * 0.3, parent, ui::AppRemoveButton::Frame::tintedCircle);
}

// A fixed square with one sign: a card state, the method badge of a compact tile, or the spinner
// or lock at a tile's end. Only a spinner owns a loop; for the other kinds m_spin stays null.
class Glyph : public QWidget {
public:
    enum class Kind { spinner, lock, check, cancel, warning, methodCard, methodCash };
    Glyph(Kind kind, int size, QColor color, QWidget* parent) : QWidget(parent), m_kind(kind), m_color(color)
    {
        setObjectName(kind == Kind::spinner ? QStringLiteral("tenderSpinner") : QStringLiteral("tenderGlyph"));
        setFixedSize(size, size);
        // The spinner turns once a second while shown; it rests with motion reduced.
        if (kind == Kind::spinner)
            m_spin = new ui::Loop(this, 1000);
    }
    [[nodiscard]] ui::Loop* spin() const { return m_spin; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Two pixels in on each side keep the spinner's 2 px pen and its round ends inside the
        // widget.
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
        switch (m_kind) {
        case Kind::spinner: {
            p.setPen(QPen(m_color, 2, Qt::SolidLine, Qt::RoundCap));
            // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
            // o'clock. The three-quarter arc starts at the top (90 * 16), and the minus sign turns
            // it clockwise: at phase 0.25 the turn is -1440, so the start has moved from twelve to
            // three o'clock. At rest the turn is 0.
            const int turn = m_spin && m_spin->isRunning() ? int(std::lround(-m_spin->phase() * 360 * 16)) : 0;
            p.drawArc(r, 90 * 16 + turn, 270 * 16);
            break;
        }
        case Kind::lock: ui::paintActionGlyph(p, ui::ActionGlyph::lock, r, m_color); break;
        case Kind::check: ui::paintActionGlyph(p, ui::ActionGlyph::check, r, m_color); break;
        case Kind::cancel: ui::paintActionGlyph(p, ui::ActionGlyph::cross, r, m_color); break;
        case Kind::warning: ui::paintActionGlyph(p, ui::ActionGlyph::warning, r, m_color); break;
        case Kind::methodCard:
        case Kind::methodCash: {
            p.setPen(Qt::NoPen);
            p.setBrush(ui::withOpacity(m_color, 0.12));
            p.drawRoundedRect(QRectF(rect()), 8, 8);
            // At the compact tile's 32 px this is about 7 px a side, leaving some 18 px for the
            // sign on its tinted square.
            const double inset = width() * 0.22;
            ui::paintActionGlyph(p, m_kind == Kind::methodCard ? ui::ActionGlyph::card : ui::ActionGlyph::cash,
                         QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_color);
            break;
        }
        }
    }

private:
    Kind m_kind;
    QColor m_color;
    ui::Loop* m_spin = nullptr;
};

} // namespace

// The config has to be in place before the layout, because frame(), isCard() and action() all read
// it. The children are made here to fit the method, status and size, while the tween touches only
// the tile's own height, margins, spacing and colours.
TenderTile::TenderTile(Config config, QWidget* parent)
    : QWidget(parent), m_config(std::move(config)), m_change(new ui::Tween(this, kChangeMs, emphasizedCurve()))
{
    m_change->onFrame = [this] { applyFrame(); };
    setObjectName(QStringLiteral("tenderTile"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(m_config.height);
    const auto& s = ui::Ctx::colorScheme(this);
    const bool compact = m_config.compact;
    auto* row = new QHBoxLayout(this);
    // Taken from frame(), not written out again, so the tile at rest and the end of an animation
    // agree.
    row->setContentsMargins(frame().padStart, 4, frame().padEnd, 4);
    row->setSpacing(frame().gap);
    const bool card = isCard();
    if (compact) {
        row->addWidget(new Glyph(card ? Glyph::Kind::methodCard : Glyph::Kind::methodCash, 32, card ? ui::tones::indigo : ui::tones::success, this));
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        column->addWidget(textLabel(this, m_config.method, 13, 600, s.onSurface));
        // Empty for cash and for an idle card; then no label is added and the method name stands
        // alone in the middle of the tile.
        const QString status = statusText();
        if (!status.isEmpty()) {
            QColor tone = s.primary;
            if (m_config.status == TenderStatus::approved)
                tone = till::successText(this);
            else if (m_config.status == TenderStatus::declined)
                tone = s.error;
            else if (m_config.status == TenderStatus::failed)
                tone = ui::tones::amber;
            auto* l = textLabel(this, status, 11, 600, tone);
            l->setObjectName(QStringLiteral("tenderStatus"));
            column->addWidget(l);
        }
        row->addLayout(column, 1);
    } else {
        row->addWidget(textLabel(this, m_config.method, 17, 700, s.onSurface));
        // The wide tile shows the state beside the name, and only for cards: a cash tender gets no
        // sign whatever its status. A pending card has a spinner here as well as the larger one at
        // the end of the row.
        if (card) {
            switch (m_config.status) {
            case TenderStatus::idle: break;
            case TenderStatus::pending: row->addWidget(new Glyph(Glyph::Kind::spinner, 18, s.primary, this)); break;
            case TenderStatus::approved:
                row->addWidget(new Glyph(Glyph::Kind::check, 18, ui::tones::success, this));
                if (m_config.cardScheme)
                    row->addWidget(textLabel(this, *m_config.cardScheme, 12.5, 600, till::successText(this)));
                break;
            case TenderStatus::declined:
                row->addWidget(new Glyph(Glyph::Kind::cancel, 18, s.error, this));
                row->addWidget(textLabel(this, ui::tx(this, "Payment Declined", "تم رفض الدفع"), 12.5, 600, s.error));
                break;
            case TenderStatus::failed:
                row->addWidget(new Glyph(Glyph::Kind::warning, 18, ui::tones::amber, this));
                row->addWidget(textLabel(this, ui::tx(this, "Payment Failed", "فشل الدفع"), 12.5, 600, ui::tones::amber));
                break;
            }
        }
        row->addStretch(1);
    }
    ui::TextStyle amountStyle = ui::Ctx::textTheme(this)[compact ? ui::TextRole::titleSmall : ui::TextRole::titleMedium]
                                    .withWeight(700)
                                    .withColor(s.onSurface);
    row->addWidget(new ui::SarPrice(money(m_config.amount), amountStyle, this));
    // The row ends in exactly one of these, so a spinner or a lock also means that the tile offers
    // no way to remove the tender.
    switch (action()) {
    case Action::remove: {
        auto* remove = tintedRemove(compact ? 24 : 28, this);
        // The callback is looked up at the click, not when connecting, and a tile without one
        // ignores the click.
        connect(remove, &QAbstractButton::clicked, this, [this] {
            if (m_config.onRemove)
                m_config.onRemove();
        });
        m_remove = remove;
        row->addWidget(remove);
        break;
    }
    case Action::spinner: row->addWidget(new Glyph(Glyph::Kind::spinner, compact ? 20 : 26, s.primary, this)); break;
    case Action::lock: row->addWidget(new Glyph(Glyph::Kind::lock, compact ? 20 : 26, ui::tones::success, this)); break;
    }
}

bool TenderTile::isCard() const { return isCardMethod(m_config.method); }

// Cash can be removed at any time. A card cannot while its payment is pending or once it is
// approved; idle, declined and failed ones can.
TenderTile::Action TenderTile::action() const
{
    if (!isCard())
        return Action::remove;
    if (m_config.status == TenderStatus::pending)
        return Action::spinner;
    if (m_config.status == TenderStatus::approved)
        return Action::lock;
    return Action::remove;
}

// Compact texts are short and not translated; the wide ones are translated and leave pending and
// idle empty. An approved card without a scheme reads "Approved" when compact and nothing when
// wide. The constructor writes the wide labels itself, so a changed wording belongs in both
// places.
QString TenderTile::statusText() const
{
    if (!isCard())
        return {};
    if (m_config.compact) {
        switch (m_config.status) {
        case TenderStatus::idle: return {};
        case TenderStatus::pending: return QStringLiteral("...");
        case TenderStatus::approved: return m_config.cardScheme.value_or(QStringLiteral("Approved"));
        case TenderStatus::declined: return QStringLiteral("Declined");
        case TenderStatus::failed: return QStringLiteral("Failed");
        }
        return {};
    }
    switch (m_config.status) {
    case TenderStatus::approved: return m_config.cardScheme.value_or(QString());
    case TenderStatus::declined: return ui::tx(this, "Payment Declined", "تم رفض الدفع");
    case TenderStatus::failed: return ui::tx(this, "Payment Failed", "فشل الدفع");
    default: return {};
    }
}

// A card's outcome comes before selection here, the reverse of borderColor(): a selected, declined
// card has a red tint inside a primary border, so both facts stay visible. Idle and pending cards,
// and cash in whatever status, show only whether they are selected.
QColor TenderTile::tileColor() const
{
    const auto& s = ui::Ctx::colorScheme(this);
    if (isCard()) {
        if (m_config.status == TenderStatus::declined)
            return ui::withOpacity(s.error, 0.08);
        if (m_config.status == TenderStatus::approved)
            return ui::withOpacity(ui::tones::success, 0.10);
        if (m_config.status == TenderStatus::failed)
            return ui::withOpacity(ui::tones::amber, 0.08);
    }
    return m_config.selected ? ui::withOpacity(s.primary, 0.05) : QColor(Qt::transparent);
}

// Selection comes first, so the selected tile can be told apart whatever its status; the outcome
// colours a card's border only when it is not selected.
QColor TenderTile::borderColor() const
{
    const auto& s = ui::Ctx::colorScheme(this);
    if (m_config.selected)
        return s.primary;
    if (isCard()) {
        if (m_config.status == TenderStatus::declined)
            return s.error;
        if (m_config.status == TenderStatus::approved)
            return ui::tones::success;
        if (m_config.status == TenderStatus::failed)
            return ui::tones::amber;
    }
    return s.outline;
}

// The look the config asks for, with no regard to a running animation. The last three values are
// the start padding, the end padding and the gap between children, in the order shownFrame() also
// has to keep.
TenderTile::Frame TenderTile::frame() const
{
    const bool compact = m_config.compact;
    return {tileColor(), borderColor(), borderWidth(), m_config.height, compact ? 10 : 16, compact ? 8 : 12, compact ? 8 : 10};
}

// Runs on each frame of the tween. The fixed height goes through the parent's layout, so
// neighbouring tiles move along; the explicit update() is for frames in which only colours change
// and no resize would repaint the tile.
void TenderTile::applyFrame()
{
    const Frame f = shownFrame();
    setFixedHeight(f.height);
    if (layout()) {
        layout()->setContentsMargins(f.padStart, 4, f.padEnd, 4);
        layout()->setSpacing(f.gap);
    }
    update();
}

// Works out the target anew on each call, so a theme switched during the animation shows at once.
// Without a start frame, with one equal to the target, or with the tween at its end, the result is
// the target itself, free of rounding.
TenderTile::Frame TenderTile::shownFrame() const
{
    const Frame to = frame();
    if (!m_from || *m_from == to)
        return to;
    const double t = m_change->value();
    if (t >= 1)
        return to;
    // Pixel values are rounded to whole numbers: a start padding going from 10 to 16 is 13 at t =
    // 0.5. The border width stays fractional, which the painter can draw.
    auto between = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return {ui::mixColor(m_from->background, to.background, t), ui::mixColor(m_from->border, to.border, t),
            m_from->borderWidth + (to.borderWidth - m_from->borderWidth) * t, between(m_from->height, to.height),
            between(m_from->padStart, to.padStart), between(m_from->padEnd, to.padEnd), between(m_from->gap, to.gap)};
}

// Glides from `from`, such as the frame another tile last showed, to this tile's own. Equal frames
// start no tween. With `since` the tween is given that start time, so a tile built in the middle
// of an animation need not begin it again.
void TenderTile::animateFrom(const Frame& from, std::optional<qint64> since)
{
    m_from = from;
    if (from == frame())
        return;
    if (since)
        m_change->startAt(*since);
    else
        m_change->start();
}

void TenderTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Frame f = shownFrame();
    p.setPen(QPen(f.border, f.borderWidth));
    p.setBrush(f.background);
    // A pen is centred on its path, so half its width would fall outside the widget; a 2 px border
    // needs the path 1 px in.
    const double inset = f.borderWidth / 2;
    p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 12, 12);
}

// A tap counts on release, and only inside the tile, so dragging off cancels it. The remove button
// takes its own clicks and they do not arrive here. The base handler still runs after onTap, so
// the callback must not delete the tile directly; deleteLater() is the way.
void TenderTile::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_config.onTap)
        m_config.onTap();
    QWidget::mouseReleaseEvent(e);
}

namespace {

// One card of the details list. It is made without a parent and gets one when added to the list's
// layout, so theme, language and text style are read from `context`.
QWidget* tenderRow(QWidget* context, const TenderEntity& t)
{
    const auto& s = ui::Ctx::colorScheme(context);
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("tenderDetailsRow"));
    card->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the border and background off the labels inside, which would otherwise
    // inherit them. It has to match the object name set above.
    card->setStyleSheet(QStringLiteral("#tenderDetailsRow { background: %1; border: 1px solid %2; border-radius: 12px; }")
                            .arg((ui::Ctx::isDark(context) ? s.surfaceContainerLow : QColor(Qt::white)).name(),
                                 ui::withOpacity(s.outlineVariant, 0.6).name(QColor::HexArgb)));
    const bool isCard = isCardMethod(t.method);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(4);
    auto* top = new QHBoxLayout;
    auto* dot = new QWidget(card);
    dot->setFixedSize(8, 8);
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg((isCard ? ui::tones::info : ui::tones::success).name()));
    top->addWidget(dot);
    // The method's own name is not shown: whatever is not exactly "Card" is listed as cash.
    top->addWidget(textLabel(card, isCard ? ui::tx(context, "Card", "شبكة") : ui::tx(context, "Cash", "نقدي"), 14, 700, s.onSurface), 1);
    top->addWidget(new ui::SarPrice(money(t.amount),
                                    ui::Ctx::textTheme(context)[ui::TextRole::titleSmall].withWeight(700).withColor(s.onSurface),
                                    card));
    column->addLayout(top);
    const L10nText status = tenderStatusLabel(t.status, isCard);
    auto* statusLine = textLabel(card, ui::tx(context, "Status", "الحالة") + QStringLiteral(": ") + ui::Ctx::tr(context, status),
                                 12.5, 500, s.onSurfaceVariant);
    statusLine->setObjectName(QStringLiteral("tenderStatusLine"));
    column->addWidget(statusLine);
    // A code made up only of spaces counts as missing. The line appears for cash as well, where a
    // tender without a code reads "Not Provided".
    const QString code = t.approvalCode.value_or(QString()).trimmed();
    auto* codeLine = textLabel(card,
                               ui::tx(context, "Approval Code", "رمز الموافقة") + QStringLiteral(": ")
                                   + (code.isEmpty() ? ui::tx(context, "Not Provided", "لايوجد") : code),
                               12.5, 500, s.onSurfaceVariant);
    codeLine->setObjectName(QStringLiteral("tenderApprovalLine"));
    column->addWidget(codeLine);
    return card;
}

} // namespace

// Returns the list without a parent; whoever asks for it has to place it in a layout or page. Its
// height is capped at half the window, and longer lists scroll.
QWidget* tendersContent(QWidget* context, const std::vector<TenderEntity>& tenders)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("tendersContent"));
    // From 920 px the list takes 52 % of the window, below that the full width: 1000 gives 520,
    // while 900 stays 900.
    const double maxW = ui::windowWidth(context) >= 920 ? 0.52 * ui::windowWidth(context) : ui::windowWidth(context);
    box->setMaximumWidth(int(maxW));
    box->setMaximumHeight(int(ui::windowHeight(context) / 2));
    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(box);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget;
    auto* col = new QVBoxLayout(list);
    col->setContentsMargins(16, 8, 16, 16);
    col->setSpacing(8);
    for (const auto& t : tenders)
        col->addWidget(tenderRow(context, t));
    // Takes up the spare height, so a few rows stay together at the top instead of spreading out.
    col->addStretch(1);
    scroll->setWidget(list);
    list->setAutoFillBackground(false); // setWidget turns it on
    outer->addWidget(scroll);
    return box;
}

QWidget* showTenderDetailsModal(QWidget* context, const std::vector<TenderEntity>& tenders)
{
    // Adds up all tenders passed in, whatever their status, so the caller decides which ones
    // belong in the total.
    double total = 0;
    for (const auto& t : tenders)
        total += t.amount;
    sheet::PosModalSheetOptions o;
    o.isDismissible = true;
    o.pageBackgroundColor = ui::Ctx::pageBackground(context);
    o.stickyHeader = sheet::PosStickyHeaderConfig{false, ui::tx(context, "Tender Details", "تفاصيل المدفوعات"),
                                                  ui::tx(context, "Total", "المجموع") + QStringLiteral(": "), money(total),
                                                  sheet::SheetIcon::payments};
    QWidget* content = nullptr;
    // The builder writes to the local `content` by reference, so it has to run before this
    // function returns; until it has run, the result is null. The tenders are captured as a copy
    // and do not depend on the caller's list.
    o.childBuilder = [&content, tenders](QWidget* page) {
        content = tendersContent(page, tenders);
        return content;
    };
    sheet::showPosDialogModalSheet(context, std::move(o));
    return content;
}

} // namespace tavrin::pos::payment
