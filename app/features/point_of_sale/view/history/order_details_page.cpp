/*
 * Shows one stored order with its customer, payment, lines and tenders, and reprints its receipt.
 * The page first draws the order it was opened with, then follows the stored one: each order
 * emission restarts the watches on lines and tenders, and each successful answer is kept in a
 * member and redraws the whole body from those members. Crossing a window width of 920 redraws it
 * too. Reprinting is a coroutine that may outlive the page, so it tests for the page after every
 * wait before touching a member again.
 */
#include "features/point_of_sale/view/history/order_details_page.h"

#include "core/utils/layout/kit_marks.h"
#include "core/failures/failure_text.h"
#include "core/l10n/bidi_text.h"
#include "core/logging/log.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/common/sar_price.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "features/point_of_sale/application/create_order_use_case.h"
#include "features/point_of_sale/data/pdf/pdf_render_worker.h"
#include "features/point_of_sale/view/closing/closing_style.h"
#include "features/point_of_sale/view/history/history_chrome.h"
#include "features/point_of_sale/view/payment/payment_success_pane.h"
#include "features/point_of_sale/view/payment/receipt_printer.h"
#include "features/point_of_sale/view/payment/tender_tile.h"
#include "features/point_of_sale/view/state/order_history_filters.h"
#include "features/point_of_sale/view/till/pos_grid.h"
#include "features/point_of_sale/view/till/till_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin::pos::history {

using closing::rgba;

namespace {

QLabel* text(const QString& t, QWidget* parent, double px, int weight = 400, const QColor& color = {})
{
    auto* l = new QLabel(t, parent);
    // Names come from stored data; as plain text, one that looks like markup is shown literally
    // instead of being rendered.
    l->setTextFormat(Qt::PlainText);
    l->setFont(till::font(parent, px, weight));
    // Every text names its colour: the modal's panel does not take the window's palette.
    l->setStyleSheet(QStringLiteral("color:%1;").arg(rgba(color.isValid() ? color : ui::Ctx::colorScheme(parent).onSurface)));
    return l;
}

QWidget* card(QWidget* parent, const QString& title, const std::vector<std::pair<QString, QString>>& rows)
{
    const auto& s = ui::Ctx::colorScheme(parent);
    auto* box = new QWidget(parent);
    // The style sheet selects this name, so the fill and border stay on the box and are not
    // repeated on the labels inside it.
    box->setObjectName(QStringLiteral("detailsCard"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#detailsCard{background:%1;border:1px solid %2;border-radius:14px;}")
                           .arg(rgba(till::cardFill(parent)), rgba(s.outlineVariant)));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(14, 12, 14, 12);
    v->setSpacing(6);
    v->addWidget(text(title, box, 15, 700, s.primary));
    for (const auto& [name, value] : rows) {
        auto* h = new QHBoxLayout();
        h->addWidget(text(name, box, 13, 400, s.onSurfaceVariant));
        h->addStretch(1);
        auto* val = text(value, box, 13, 600);
        val->setObjectName(QStringLiteral("detailsValue"));
        h->addWidget(val);
        v->addLayout(h);
    }
    // The stretch takes the spare height, so rows stay at the top when a taller card stands beside
    // this one.
    v->addStretch(1);
    return box;
}

// Fixed notation with two decimals, so 12.5 gives 12.50 and a large sum never turns into an
// exponent.
QString money(double v) { return ui::sarPriceText(QString::number(v, 'f', 2)); }

// Latin digits in both languages, on a 12-hour clock whose morning or evening mark is the
// language's ("ص" / "م" in Arabic), read after the time.
QString creationTime(const QDateTime& at, bool arabic)
{
    const QDateTime local = at.toLocalTime();
    const QTime t = local.time();
    // Hours 0 and 12 both read 12, and 15 reads 03 after padding: 00:05 becomes 12:05 with the
    // morning mark, 15:07 becomes 03:07 with the evening one.
    const int hour = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    const QString clock = local.toString(QStringLiteral("dd/MM/yyyy  ")) + QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(t.minute(), 2, 10, QLatin1Char('0'));
    const QLocale words(arabic ? QLocale::Arabic : QLocale::English);
    return ltrRun(clock) + QLatin1Char(' ') + (t.hour() < 12 ? words.amText() : words.pmText());
}

} // namespace

OrderDetailsPage::OrderDetailsPage(std::shared_ptr<HistoryEnvironment> env, qint64 orderId, std::optional<PosOrderEntity> initialOrder,
                                   QWidget* parent)
    : ui::EndDrawerHost(parent), m_env(std::move(env)), m_orderId(orderId), m_order(std::move(initialOrder))
{
    setObjectName(QStringLiteral("orderDetailsPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(historyTopBar(this, [this] {
        if (m_env->back)
            m_env->back();
    }));
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);
    // Recorded before the first resize is handled, so resizeEvent redraws only when the layout
    // really changes sides.
    m_lastCompact = ui::windowWidth(this) < 920;
    if (m_lastCompact)
        syncCompactDrawer(this);
    // Drawn before the watch starts, so an order passed in is visible at once. The scroll area
    // must exist by now, because the body is created inside it.
    rebuildBody();
    // Without the use case the page stays with the order it was given, and its lines and tenders
    // stay empty.
    if (m_env->orders)
        m_orderWatch = m_env->orders->watchOrderById(m_orderId, this, [this](const Result<std::optional<PosOrderEntity>>& o) {
            // A failed read leaves the last order on screen. A successful read that finds nothing
            // is different: it empties m_order, and the body then says that no order was found.
            if (!o)
                return;
            m_order = *o;
            watchInner();
            rebuildBody();
        });
}

OrderDetailsPage::~OrderDetailsPage() { *m_alive = false; }

// Called only from the order watch's callback, so m_env->orders is set here. The old lines and
// tenders stay on screen until the new watches answer, and a failed answer keeps them. As each
// answer redraws the body, one change to the order can redraw it three times.
void OrderDetailsPage::watchInner()
{
    // Each emission of the order renews the lines and tenders it holds.
    m_linesWatch = m_env->orders->watchOrderItems(m_orderId, this, [this](const Result<std::vector<PosOrderDetailsEntity>>& l) {
        if (l) {
            m_lines = *l;
            rebuildBody();
        }
    });
    m_tendersWatch = m_env->orders->watchOrderTenders(m_orderId, this, [this](const Result<std::vector<TenderEntity>>& t) {
        if (t) {
            m_tenders = *t;
            rebuildBody();
        }
    });
}

bool OrderDetailsPage::showsNoOrder() const { return !m_order.has_value(); }

bool OrderDetailsPage::bodyScrolls() const { return ui::windowWidth(this) < 920; }

// Nothing is updated in place: the body is built afresh from m_order, m_lines and m_tenders.
// Widgets inside it therefore last only until the next call, and code that keeps a pointer to one
// must fetch it again.
void OrderDetailsPage::rebuildBody()
{
    const auto& s = ui::Ctx::colorScheme(this);
    if (m_body)
        m_body->deleteLater();
    // These point into the body being replaced. They stay null when there is no order, since that
    // branch returns before creating the buttons and the table.
    m_print = m_viewTenders = nullptr;
    m_table = nullptr;
    m_body = new QWidget(m_scroll);
    auto* v = new QVBoxLayout(m_body);
    // Fractions are cut, not rounded: a 1366 by 768 window gives margins of 40 and 15 and a
    // spacing of 10.
    const int sx = int(0.03 * ui::windowWidth(this)), sy = int(0.02 * ui::windowHeight(this));
    v->setContentsMargins(sx, sy, sx, sy);
    v->setSpacing(int(0.014 * ui::windowHeight(this)));
    if (!m_order) {
        v->addStretch(1);
        m_none = text(ui::tx(this, "No orders found", "لا توجد طلبات"), m_body, 16, 600);
        m_none->setObjectName(QStringLiteral("detailsNone"));
        v->addWidget(m_none, 0, Qt::AlignCenter);
        v->addStretch(1);
        m_scroll->setWidget(m_body);
        m_body->setAutoFillBackground(false); // setWidget turns it on
        return;
    }
    const PosOrderEntity& o = *m_order;
    // Counts units, not lines: quantities 2 and 3 on two lines give 5. It reads 0 until the lines
    // arrive.
    int items = 0;
    for (const auto& l : m_lines)
        items += l.quantity;

    auto* cards = new QGridLayout();
    cards->setSpacing(12);
    const bool compact = ui::windowWidth(this) < 920;
    const QString dash = QStringLiteral("--");
    // An order without a customer shows two dashes; a customer lacking just a name or a phone
    // number gets a dash in that row alone.
    QWidget* customer = card(m_body, ui::tx(this, "Customer", "العميل"),
                             {{ui::tx(this, "Name", "الاسم"), o.customer && !o.customer->fullName.isEmpty() ? o.customer->fullName : dash},
                              {ui::tx(this, "Phone No.", "الهاتف"), o.customer ? ltrRun(o.customer->phoneNumber.value_or(dash)) : dash}});
    // Every status other than completed is shown as in progress.
    QWidget* info = card(m_body, ui::tx(this, "Order Information", "معلومات الطلب"),
                         {{ui::tx(this, "Reference No.", "الرقم المرجعي"), ltrRun(o.referenceNumber.value_or(dash))},
                          {ui::tx(this, "Status", "الحالة"), OrderHistoryRules::statusFor(o) == OrderStatusType::completed
                                                              ? ui::tx(this, "Completed", "مكتمل")
                                                              : ui::tx(this, "In Progress", "قيد التنفيذ")},
                          {ui::tx(this, "Items", "العناصر"), QString::number(items)},
                          {ui::tx(this, "Creation Time", "وقت الإنشاء"), creationTime(o.createdAt, ui::Ctx::isAr(this))}});
    QWidget* pay = card(m_body, ui::tx(this, "Payment", "الدفع"),
                        {{ui::tx(this, "Subtotal", "المجموع الفرعي"), money(o.subtotal)},
                         {ui::tx(this, "Discount", "الخصم"), money(o.discountAmount)},
                         {ui::tx(this, "VAT", "الضريبة"), money(o.taxAmount)},
                         {ui::tx(this, "Total", "الإجمالي"), money(o.totalPrice)}});
    // The same three cards are stacked in one column on a narrow window and stand side by side on
    // a wide one.
    if (compact) {
        cards->addWidget(customer, 0, 0);
        cards->addWidget(info, 1, 0);
        cards->addWidget(pay, 2, 0);
    } else {
        cards->addWidget(customer, 0, 0);
        cards->addWidget(info, 0, 1);
        cards->addWidget(pay, 0, 2);
    }
    v->addLayout(cards);

    auto* actions = new QHBoxLayout();
    // The count is fixed when the button is made; it stays right because a new tender list
    // rebuilds the body.
    m_viewTenders = new QPushButton(ui::tx(this, "View Tenders", "عرض المدفوعات") + QStringLiteral(" (") + QString::number(m_tenders.size()) + ')',
                                    m_body);
    m_viewTenders->setObjectName(QStringLiteral("viewTenders"));
    m_viewTenders->setStyleSheet(closing::buttonSheet(s.primary, s.primary, true));
    m_print = new QPushButton(ui::tx(this, "Print Receipt", "طباعة الإيصال"), m_body);
    m_print->setObjectName(QStringLiteral("printReceipt"));
    m_print->setStyleSheet(closing::buttonSheet(s.primary, s.onPrimary));
    // They take the body's type and are as tall as it and their padding make them.
    for (QPushButton* b : {m_viewTenders, m_print}) {
        ui::takeContainerType(b);
        b->setCursor(Qt::PointingHandCursor);
    }
    connect(m_viewTenders, &QPushButton::clicked, this, [this] { openTenderDetails(); });
    connect(m_print, &QPushButton::clicked, this, [this] {
        // The coroutine starts with this call and goes on after the local task object is gone, so
        // nothing here waits for the print to end.
        auto run = printReceipt();
        Q_UNUSED(run);
    });
    actions->addStretch(1);
    actions->addWidget(m_viewTenders);
    actions->addWidget(m_print);
    v->addLayout(actions);

    QList<ui::GridColumn> cols;
    ui::TextColumnOptions name;
    name.minWidth = 200;
    name.width = 280;
    cols << ui::CustomPlutoColumn::createTextColumn(QStringLiteral("name"), ui::tx(this, "Item", "الصنف"), name);
    ui::NumberColumnOptions num;
    num.minWidth = 90;
    num.width = 110;
    cols << ui::CustomPlutoColumn::createNumberColumn(QStringLiteral("qty"), ui::tx(this, "Qty", "الكمية"), num);
    // Changed only after the quantity column was made, so the two decimals and the cleared footer
    // renderer apply to the price and total columns.
    num.numberFormat = QStringLiteral("#,##0.00");
    num.footerRenderer = {};
    cols << ui::CustomPlutoColumn::createNumberColumn(QStringLiteral("price"), ui::tx(this, "Unit Price", "سعر الوحدة"), num);
    cols << ui::CustomPlutoColumn::createNumberColumn(QStringLiteral("total"), ui::tx(this, "Total", "الإجمالي"), num);
    QList<ui::GridRow> rows;
    const bool ar = ui::Ctx::isAr(this);
    for (const auto& l : m_lines) {
        ui::GridRow r;
        r.insert(QStringLiteral("_id"), l.id);
        // A name missing in the till's language comes back empty, and lineName then supplies the
        // text.
        const QString local = l.name.value(ar ? QStringLiteral("ar") : QStringLiteral("en")).toString();
        r.insert(QStringLiteral("name"), local.isEmpty() ? OrderHistoryRules::lineName(l.name) : local);
        r.insert(QStringLiteral("qty"), l.quantity);
        r.insert(QStringLiteral("price"), l.priceInclTax);
        r.insert(QStringLiteral("total"), l.rowTotalInclTax);
        rows << r;
    }
    till::PosPlutoGrid::Params gp;
    gp.columns = cols;
    gp.rows = rows;
    gp.timers = m_env->timers;
    m_table = new till::PosPlutoGrid(gp, m_body);
    m_table->setObjectName(QStringLiteral("orderItemsTable"));
    // On a narrow window the page itself scrolls, so the table needs a height of its own: 460 in a
    // window 768 high. On a wide one it stretches over the space left under the cards, with 220 as
    // its minimum.
    if (compact)
        m_table->setFixedHeight(int(0.6 * ui::windowHeight(this)));
    else
        m_table->setMinimumHeight(220);
    v->addWidget(m_table, compact ? 0 : 1);
    m_scroll->setWidget(m_body);
    m_body->setAutoFillBackground(false); // setWidget turns it on
    m_scroll->setVerticalScrollBarPolicy(compact ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

QCoro::Task<void> OrderDetailsPage::printReceipt()
{
    if (!m_order)
        co_return;
    if (m_lines.empty()) {
        ui::showCustomSnackBarOverlay(this, ui::tx(this, "No order items found", "لا توجد عناصر في الطلب"), true, m_env->timers);
        co_return;
    }
    // A second press while a receipt is being prepared is dropped, so two renders never run at
    // once for this page.
    if (m_rendering)
        co_return;
    const PosSessionContext session = m_env->session ? m_env->session() : PosSessionContext{};
    // The weak pointer lives in the coroutine's frame, not in the page. Once the page and its
    // m_alive are destroyed, lock() returns null, and the coroutine must leave without using any
    // member.
    std::weak_ptr<bool> alive = m_alive;
    m_rendering = true;
    // Stays empty when there is no cashier source or no open till session; the receipt is still
    // made.
    std::optional<QString> cashier;
    if (m_env->cashier) {
        // The copy keeps the function and its captures alive in this frame while the read is
        // suspended, even if the page and its environment go away meanwhile.
        auto read = m_env->cashier;
        auto pending = read();
        const std::optional<PosCashier> found = co_await std::move(pending);
        if (!alive.lock())
            co_return;
        if (found)
            cashier = found->name;
    }
    ReceiptData receipt = OrderHistoryRules::receiptFor(*m_order, m_lines, m_tenders, session, cashier, ui::Ctx::isAr(this));
    // The receipt is always written again from what is stored: a reprint never depends on a
    // PDF kept from the sale.
    auto render = renderReceiptOffThread(m_env->receiptPdf, std::move(receipt));
    // The receipt data was moved into the render, so order changes that redraw the page during
    // this wait do not alter the receipt being drawn.
    const printing::RenderedPdf pdf = co_await std::move(render);
    if (!alive.lock())
        co_return;
    // Cleared before the result is examined, so the button works again after a failure. It also
    // means a new reprint may start while an earlier one is still at the printer.
    m_rendering = false;
    if (!pdf.bytes) {
        // The cashier reads the failure's message in the till's language; its cause goes to the log.
        qCWarning(lcApp).noquote() << "The receipt could not be drawn:" << failureText(pdf.bytes.error());
        ui::showCustomSnackBarOverlay(
            this, ui::tx(this, "Failed to generate receipt: ", "فشل في إنشاء الإيصال: ") + ui::Ctx::tr(this, pdf.bytes.error().exception.message()),
            true, m_env->timers);
        co_return;
    }
    // The payment screens' print action: "Printer not configured" only without a saved printer.
    payment::PaymentEnvironment printing;
    printing.timers = m_env->timers;
    // With no printer service the field is left unset, and the print action deals with that.
    if (m_env->printer)
        printing.printer = payment::receiptPrinterOver(m_env->printer);
    // A counter rather than a flag, because several print jobs can overlap; each one takes back
    // its own step when it ends.
    ++m_reprints;
    auto job = payment::PosReceiptActions::printReceipt(this, printing, *pdf.bytes, nullptr);
    // The PDF bytes and the print environment are locals of this frame, so they last until the job
    // is over even if the page closes first.
    co_await std::move(job);
    if (!alive.lock())
        co_return;
    --m_reprints;
}

// Opens for an empty tender list as well.
QWidget* OrderDetailsPage::openTenderDetails() { return payment::showTenderDetailsModal(this, m_tenders); }

void OrderDetailsPage::resizeEvent(QResizeEvent* e)
{
    ui::EndDrawerHost::resizeEvent(e);
    const bool compact = ui::windowWidth(this) < 920;
    // Only crossing the limit counts: 1000 to 900 redraws, 900 to 800 does not, and exactly 920 is
    // wide. The new state is stored before the redraw, so a resize arriving during it finds no
    // further change.
    if (compact != m_lastCompact) {
        m_lastCompact = compact;
        syncCompactDrawer(this);
        rebuildBody();
    }
}

} // namespace tavrin::pos::history
