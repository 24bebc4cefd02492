/*
 * Lets the user search a paged list of drivers, mark one and assign it. Data arrives through
 * setDrivers, and rebuildBody turns it into one of four pages: skeleton, error, empty text or
 * grid. Requests leave through the callbacks, so the drawer loads nothing itself. A tap on a card
 * reaches select(), which stores the driver, redraws the highlight and lets syncAssign update the
 * button. The grid places its cards from a column count and ratio that updateShape derives from
 * the window's width. The edit link at the end is the small widget that calls openAssignDriver.
 */
#include "features/orders/view/drivers/assign_driver_drawer.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/app_text_link.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "core/utils/widgets/search/app_search_bar.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin::orders {

namespace {

// Compared with the width of the window, not of the drawer.
constexpr int kTwoColumnsFrom = 640;
constexpr int kGap = 12;

void drawElided(QPainter& p, const QRectF& r, const QString& text, const QFont& f, const QColor& c, bool rtl)
{
    p.setFont(f);
    p.setPen(c);
    const QString shown = QFontMetricsF(f).elidedText(text, Qt::ElideRight, r.width());
    // The side is already settled by rtl. AlignAbsolute keeps Qt from swapping left and right a
    // second time in a right-to-left layout.
    p.drawText(r, int((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter), shown);
}

} // namespace

// --- card

DriverCard::DriverCard(const DriverEntity& driver, bool selected, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), m_driver(driver), m_selected(selected)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(driver.name);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The handler moves into the connection and lives as long as the card. An empty one is
    // allowed, hence the test: calling an empty std::function throws.
    connect(this, &QAbstractButton::clicked, this, [f = std::move(onTap)] {
        if (f)
            f();
    });
}

// A driver without a number gives an empty string, which paintEvent takes as the sign to leave the
// phone chip out.
QString DriverCard::phoneText() const { return m_driver.phoneNumber.value_or(QString()); }

namespace {
constexpr double kPad = 12;
constexpr double kLineH = 22;
constexpr double kChipIcon = 14;
constexpr double kChipGap = 8;
} // namespace

QRectF DriverCard::innerRect() const
{
    // The same 0.6 inset as the box in paintEvent: half of the 1.2 pen of a selected card, so the
    // border stays inside the widget. With kPad the content starts 12.6 px from each edge. Change
    // both places together.
    const QRectF box = QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6);
    return box.adjusted(kPad, kPad, -kPad, -kPad);
}

// Works out both chips and their text areas in one place for paintEvent. The phone rectangle is
// computed even for an empty number, for which natural() gives 36 px, so its width does not tell
// whether the chip is painted.
DriverCard::Chips DriverCard::chips() const
{
    const ui::Theme& t = ui::themeOf(this);
    const QFontMetricsF fm(t.font(ui::TextRole::labelMedium));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF inner = innerRect();
    // Comes to 5 px below the centre. The name row starts 25 px above the centre and is 22 px
    // high, so it ends 3 px above it, which leaves 8 px between the rows.
    const double chipY = inner.center().y() - kLineH - 3 + kLineH + 8;
    // A text 40 px wide gives 14 + 6 + 40 + 16 = 76. textOf then leaves 76 - 14 - 16 = 46 px for
    // it, so a chip at its natural width has 6 px to spare and its text is not elided.
    const auto natural = [&](const QString& text) { return kChipIcon + 6 + fm.horizontalAdvance(text) + 16; };
    // The id is short: it takes what it needs up to half; the phone takes the rest of the line.
    const double idW = std::min(inner.width() / 2 - kChipGap / 2, natural(idText()));
    // With an inner width of 200 the id gets at most 200 / 2 - 4 = 96, and after an id that wide
    // the phone gets at most 200 - 96 - 8 = 96. The outer max keeps a very narrow card from
    // yielding a negative width.
    const double phoneW = std::max(0.0, std::min(inner.width() - idW - kChipGap, natural(phoneText())));
    // The offset counts from the side where reading starts, so one call serves both directions and
    // the id comes first in each.
    const auto place = [&](double offset, double w) {
        return QRectF(rtl ? inner.right() - offset - w : inner.left() + offset, chipY, w, kLineH);
    };
    const auto textOf = [&](const QRectF& r) {
        return rtl ? QRectF(r.left() + 4, r.top(), r.width() - kChipIcon - 16, r.height())
                   : QRectF(r.left() + 8 + kChipIcon + 4, r.top(), r.width() - kChipIcon - 16, r.height());
    };
    Chips c;
    c.id = place(0, idW);
    c.phone = place(idW + kChipGap, phoneW);
    c.idText = textOf(c.id);
    c.phoneText = textOf(c.phone);
    return c;
}

QString DriverCard::idText() const { return QStringLiteral("#%1").arg(m_driver.id); }

void DriverCard::paintEvent(QPaintEvent*)
{
    const ui::Theme& t = ui::themeOf(this);
    const ui::ColorScheme& cs = t.scheme;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6);
    QColor tint = cs.primary;
    tint.setAlphaF(0.03);
    p.setBrush(m_selected ? QBrush(tint) : QBrush(Qt::transparent));
    p.setPen(QPen(m_selected ? cs.primary : cs.outlineVariant, m_selected ? 1.2 : 1.0));
    p.drawRoundedRect(box, 12, 12);

    const QRectF inner = innerRect();
    // The same start that chips() builds its chipY on; moving the name row means changing that sum
    // too.
    const double top = inner.center().y() - kLineH - 3;
    // Badge with the card icon, then the name.
    const double badge = 22;
    QRectF badgeRect(rtl ? inner.right() - badge : inner.left(), top, badge, badge);
    QColor badgeFill = cs.primary;
    badgeFill.setAlphaF(0.12);
    p.setPen(Qt::NoPen);
    p.setBrush(badgeFill);
    p.drawRoundedRect(badgeRect, 6, 6);
    ui::paintIcon(p, ui::AppIcon::user, badgeRect.adjusted(4, 4, -4, -4), cs.primary, 2.0);
    QRectF nameRect = rtl ? QRectF(inner.left(), top, inner.width() - badge - 8, badge)
                          : QRectF(inner.left() + badge + 8, top, inner.width() - badge - 8, badge);
    drawElided(p, nameRect, m_driver.name, t.font(ui::TextRole::titleSmall), cs.onSurface, rtl);

    // The id and phone chips; a driver without a phone shows the id alone.
    const QFont small = t.font(ui::TextRole::labelMedium);
    const Chips c = chips();
    // The radius of 11 is half of kLineH, which makes the ends fully round. The fill is the text
    // colour at a tenth of its opacity.
    const auto chip = [&](const QRectF& r, const QRectF& tr, const QString& text, ui::AppIcon glyph, const QColor& color) {
        QColor fill = color;
        fill.setAlphaF(0.10);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(r, 11, 11);
        // Takes the 8 px inset at the reading edge, in the space textOf keeps free of text.
        QRectF ir(rtl ? r.right() - 8 - kChipIcon : r.left() + 8, r.center().y() - kChipIcon / 2, kChipIcon, kChipIcon);
        ui::paintIcon(p, glyph, ir, color, 2.0);
        drawElided(p, tr, text, small, color, rtl);
    };
    chip(c.id, c.idText, idText(), ui::AppIcon::user, cs.primary);
    if (!phoneText().trimmed().isEmpty())
        chip(c.phone, c.phoneText, phoneText(), ui::AppIcon::chat, cs.onSurfaceVariant);
}

// --- grid

void DriverGrid::setCards(QList<DriverCard*> cards)
{
    // deleteLater and not delete: a tap on a card leads through select() and rebuildBody to this
    // line while that card's click handler is still running.
    for (DriverCard* c : std::as_const(m_cards))
        c->deleteLater();
    m_cards = std::move(cards);
    for (DriverCard* c : std::as_const(m_cards)) {
        // Qt hides a widget when its parent is set, so each card has to be shown explicitly.
        c->setParent(this);
        c->show();
    }
    updateGeometry();
    relayout();
}

void DriverGrid::setShape(int columns, double ratio)
{
    // updateShape calls this on every resize, so an unchanged shape must cost nothing. The exact
    // comparison of doubles works because the ratio is passed as one of two literals.
    if (columns == m_columns && ratio == m_ratio)
        return;
    m_columns = columns;
    m_ratio = ratio;
    updateGeometry();
    relayout();
}

int DriverGrid::heightForWidth(int w) const
{
    // Without this, zero rows would give a height of minus one gap.
    if (m_cards.isEmpty())
        return 0;
    const double cellW = (w - (m_columns - 1) * kGap) / double(m_columns);
    // Rounds up to whole rows. Five cards in two columns make (5 + 1) / 2 = 3 rows; at a width of
    // 448 and a ratio of 2.2 a cell is 218 wide and about 99.1 high, so the height is 3 * 99.1 + 2
    // * 12, rounded up to 322.
    const int rows = int((m_cards.size() + m_columns - 1) / m_columns);
    return int(std::ceil(rows * (cellW / m_ratio) + (rows - 1) * kGap));
}

void DriverGrid::relayout()
{
    const double cellW = (width() - (m_columns - 1) * kGap) / double(m_columns);
    const double cellH = cellW / m_ratio;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Fills the rows from the reading side. At a width of 448 with two columns, x is 0 and 230
    // from left to right; mirrored, the first card gets 448 - 0 - 218 = 230 and the second 0.
    for (int i = 0; i < m_cards.size(); ++i) {
        const int row = i / m_columns, col = i % m_columns;
        double x = col * (cellW + kGap);
        if (rtl)
            x = width() - x - cellW;
        m_cards[i]->setGeometry(QRect(int(x), int(row * (cellH + kGap)), int(cellW), int(cellH)));
    }
    // The minimum height is what makes the scroll area's content tall enough for all rows. It uses
    // the same formula as the cells above, so the two must stay in step.
    setMinimumHeight(heightForWidth(width()));
}

// --- drawer

AssignDriverDrawer::AssignDriverDrawer(Callbacks callbacks, DriversSection drivers, bool compact, TimerFactory* timers,
                                       QWidget* parent)
    : QWidget(parent), m_cb(std::move(callbacks)), m_drivers(std::move(drivers)), m_compact(compact)
{
    const ui::Theme& t = ui::themeOf(this);
    // Only the wide form fixes its width and paints its own surface; the compact one leaves both
    // to whatever holds it.
    if (!m_compact) {
        setFixedWidth(480);
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, t.scheme.surface);
        setPalette(pal);
    }
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 8, 16, 16);
    col->setSpacing(12);

    ui::AppSearchBar::Options so;
    so.semanticLabel = ui::tx(this, "Search Driver", "البحث عن سائق");
    so.hintText = ui::tx(this, "Search by name, phone, ID", "البحث بالاسم أو الهاتف أو الهوية");
    so.debounceMs = kSearchDebounceMs;
    so.height = 44;
    so.autofocus = false;
    so.timers = timers;
    // The callback is looked up when the search fires, so an unset onSearch simply does nothing.
    so.onChanged = [this](const QString& text) {
        if (m_cb.onSearch)
            m_cb.onSearch(text);
    };
    m_search = new ui::AppSearchBar(so);
    col->addWidget(m_search);

    auto* bodyHost = new QWidget;
    // Holds the four pages, of which one shows at a time; rebuildBody is where the page is chosen.
    m_body = new QStackedLayout(bodyHost);
    ui::SkeletonGridOptions sk;
    sk.columns = 2;
    sk.aspectRatio = 2.2;
    sk.spacing = kGap;
    // Uses the columns, ratio and gap of the wide grid, so there the placeholders have the
    // proportions of the cards that replace them.
    m_skeleton = ui::AppSkeleton::grid(this, sk);
    m_body->addWidget(m_skeleton);

    m_error = new QWidget;
    auto* ecol = new QVBoxLayout(m_error);
    ecol->addStretch(1);
    auto* eicon = new QLabel;
    eicon->setTextFormat(Qt::PlainText);
    eicon->setPixmap(ui::iconPixmap(ui::AppIcon::errorCircle, 40, t.scheme.outline, 2.0, 2.0));
    eicon->setFixedSize(40, 40);
    eicon->setScaledContents(true);
    ecol->addWidget(eicon, 0, Qt::AlignHCenter);
    auto* retry = new ui::AppActionButton(ui::tx(this, "Re-try", "إعادة المحاولة"));
    retry->setButtonStyle(ui::AppButtonStyles::secondary());
    retry->setAppIcon(ui::AppIcon::reload);
    retry->setOnPressed([this] {
        if (m_cb.onRetry)
            m_cb.onRetry();
    });
    m_retry = retry;
    ecol->addWidget(retry, 0, Qt::AlignHCenter);
    ecol->addStretch(1);
    m_body->addWidget(m_error);

    m_empty = ui::makeLabel(ui::tx(this, "No drivers found", "لا يوجد سائقون"), t.style(ui::TextRole::bodyMedium),
                            t.scheme.onSurfaceVariant);
    m_empty->setAlignment(Qt::AlignCenter);
    m_body->addWidget(m_empty);

    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* ccol = new QVBoxLayout(content);
    ccol->setContentsMargins(0, 0, 0, 0);
    ccol->setSpacing(12);
    m_grid = new DriverGrid;
    ccol->addWidget(m_grid);
    m_moreSpinner = new ui::AppSpinner(20, 2.0, t.scheme.primary);
    ccol->addWidget(m_moreSpinner, 0, Qt::AlignHCenter);
    ccol->addStretch(1);
    m_scroll->setWidget(content);
    // The sheet's surface shows through the list.
    m_scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &AssignDriverDrawer::onScrolled);
    // The end of the list also moves without any scrolling, when cards are added or the drawer
    // changes its size, so a new range is tested like a new position.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &AssignDriverDrawer::onScrolled);
    m_body->addWidget(m_scroll);
    col->addWidget(bodyHost, 1);

    m_assign = new ui::AppActionButton(ui::tx(this, "Assign", "تعيين"));
    m_assign->setButtonStyle(ui::AppButtonStyles::primary());
    m_assign->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    col->addWidget(m_assign);

    // These come last because they reach for the grid, the pages and the assign button, which must
    // all exist by now.
    rebuildBody();
    syncAssign();
}

void AssignDriverDrawer::setDrivers(const DriversSection& drivers)
{
    if (drivers == m_drivers)
        return;
    // Compared before m_drivers is overwritten. When only the state of the assignment changed, the
    // cards stay as they are and just the button is updated.
    const bool listChanged = !(drivers.list == m_drivers.list);
    m_drivers = drivers;
    if (listChanged)
        rebuildBody();
    syncAssign();
}

void AssignDriverDrawer::select(const DriverEntity& driver)
{
    // Stored first, because rebuildBody reads m_selected to decide which card is highlighted.
    m_selected = driver;
    // The first card whose highlight disagrees sets off one rebuild of the whole grid. The loop
    // has to stop there, since the cards it walks have just been replaced. A tap on the card
    // already selected rebuilds nothing.
    for (DriverCard* c : m_grid->cards()) {
        const bool on = c->driver().id == driver.id;
        if (on != c->isSelectedCard()) {
            // Cards are small: rebuild the one that changed.
            rebuildBody();
            break;
        }
    }
    syncAssign();
}

// Asks for the spinner's own hidden flag and not isVisible(), which would also be false whenever
// the drawer itself is not on screen.
bool AssignDriverDrawer::loadingMoreShown() const { return m_moreSpinner && !m_moreSpinner->isHidden(); }

void AssignDriverDrawer::rebuildBody()
{
    const PagedAsync<DriverEntity>& list = m_drivers.list;
    // An idle list is shown like a loading one, so the user does not see "No drivers found" before
    // anything was asked for.
    if (list.isIdle() || list.isLoading()) {
        m_bodyState = QStringLiteral("skeleton");
        m_body->setCurrentWidget(m_skeleton);
        return;
    }
    if (list.isError()) {
        m_bodyState = QStringLiteral("error");
        m_body->setCurrentWidget(m_error);
        return;
    }
    const QList<DriverEntity> items = list.itemsOrEmpty();
    if (items.isEmpty()) {
        m_bodyState = QStringLiteral("empty");
        m_body->setCurrentWidget(m_empty);
        return;
    }
    // onScrolled reads this name, and loads further pages only while it is "grid".
    m_bodyState = QStringLiteral("grid");
    QList<DriverCard*> cards;
    for (const DriverEntity& d : items) {
        // Matched by id, so the highlight survives a reload that brings the same driver in a new
        // object. The selection itself is kept even when a search drops that driver from the list.
        const bool on = m_selected && m_selected->id == d.id;
        // The driver is captured by value because items ends with this function while the card
        // lives on.
        cards << new DriverCard(d, on, [this, d] { select(d); });
    }
    m_grid->setCards(cards);
    m_moreSpinner->setVisible(list.isLoadingMore());
    updateShape();
    m_body->setCurrentWidget(m_scroll);
}

void AssignDriverDrawer::updateShape()
{
    // The wide drawer is fixed at 480 px and would never reach 640 by itself, so the window is
    // measured. At 640 or more there are two columns at ratio 2.2, below that one column of
    // flatter cards at 4.0.
    const bool two = window()->width() >= kTwoColumnsFrom;
    m_grid->setShape(two ? 2 : 1, two ? 2.2 : 4.0);
}

// Puts the button in step with the selection and the running assignment. It has to follow every
// change of either, which is why setDrivers and select() both end here.
void AssignDriverDrawer::syncAssign()
{
    const bool running = m_drivers.assign.isLoading();
    m_assign->setBusy(running);
    m_assign->setEnabled(m_selected.has_value() && !running);
    // The handler exists only while a press makes sense, so a running assignment cannot be started
    // twice. It reads m_selected at the moment of the press, not when it was set.
    if (m_selected && !running)
        m_assign->setOnPressed([this] {
            if (m_cb.onAssign && m_selected)
                m_cb.onAssign(*m_selected);
        });
    else
        m_assign->setOnPressed({});
}

void AssignDriverDrawer::onScrolled()
{
    QScrollBar* bar = m_scroll->verticalScrollBar();
    // Without a scroll range there is no position to judge, and no page is requested.
    if (m_bodyState != QLatin1String("grid") || bar->maximum() <= 0)
        return;
    // Asks for the next page kLoadAheadPx before the end. This runs on each scroll step, so
    // canLoadMore() is what decides whether another request may go out.
    if (bar->value() >= bar->maximum() - kLoadAheadPx && m_drivers.list.canLoadMore() && m_cb.onLoadMore)
        m_cb.onLoadMore();
}

void AssignDriverDrawer::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    updateShape();
}

bool AssignDriverDrawer::event(QEvent* e)
{
    // Moving to another parent can put the drawer into another window without resizing it, so the
    // columns are worked out again then and on every show.
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::Show)
        updateShape();
    return QWidget::event(e);
}

// --- edit link

AssignDriverAction::AssignDriverAction(OrderActionsEnv env, OrderPtr order, QWidget* parent)
    : QWidget(parent), m_env(std::move(env)), m_order(std::move(order))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // With no order, or one that takes no driver, the widget shrinks to nothing and builds no
    // link, so it can sit in a layout without taking room.
    if (!m_order || !isAvailableFor(*m_order)) {
        setFixedSize(0, 0);
        return;
    }
    // The handler reads m_env and m_order from this widget when pressed.
    auto* link = new ui::AppTextLink(ui::tx(this, "Edit", "تعديل"), [this] {
        openAssignDriver(this, m_env, m_order);
    }, std::nullopt, ui::AppIcon::pencil, ui::AppTextLinkSize::small, ui::AppTextLinkWeight::tight);
    link->setToolTip(m_order->hasAssignedDriver() ? ui::tx(this, "Change Driver", "تغيير السائق")
                                                  : ui::tx(this, "Assign Driver", "تعيين سائق"));
    m_link = link;
    row->addWidget(link);
}

// Both conditions are needed: the order must be a sub-order, and its status must still take a
// driver.
bool AssignDriverAction::isAvailableFor(const OrderEntity& order)
{
    return order.type == OrderType::subOrder && statusTakesADriver(order);
}

} // namespace tavrin::orders
