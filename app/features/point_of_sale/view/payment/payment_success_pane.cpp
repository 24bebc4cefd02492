/*
 * Builds the screen that ends a sale and prints its receipt. The constructor lays out the whole
 * pane once; without a receipt the payment rows are left out and the rest still appears. Buttons
 * and function keys lead to the same actions, and printing goes through
 * PosReceiptActions::printReceipt, a coroutine that may first render the PDF again. The pane
 * shares its m_rendering flag with that coroutine, so a second print asked for during a render is
 * dropped. The first show takes the focus and may print by itself; newOrder() then asks the orders
 * bloc to remove the tab.
 */
#include "features/point_of_sale/view/payment/payment_success_pane.h"

#include "core/l10n/bidi_text.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/common/sar_price.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "features/point_of_sale/view/payment/payment_style.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "core/utils/layout/app_tones.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin::pos::payment {

namespace {

// One follow-up action: icon in a tinted square, title and subtitle.
class PostAction : public QPushButton {
public:
    // The texts are painted by hand and not passed to QPushButton, so the accessible name has to
    // carry the title and the sizes have to be set here. A tile is 102 px high for the two-column
    // grid, a row 60 px for the single column; the offsets in paintEvent count on these heights.
    PostAction(ui::ActionGlyph icon, QColor tone, const QString& title, const QString& subtitle, bool tile, QWidget* parent)
        : QPushButton(parent), m_icon(icon), m_tone(tone), m_title(title), m_subtitle(subtitle), m_tile(tile)
    {
        setObjectName(tile ? QStringLiteral("narrowPostAction") : QStringLiteral("postActionButton"));
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(title);
        setFixedHeight(tile ? 102 : 60);
        setMinimumWidth(tile ? 120 : 220);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& s = ui::Ctx::colorScheme(this);
        p.setPen(QPen(ui::withOpacity(s.outlineVariant, 0.8), 1));
        p.setBrush(underMouse() ? ui::withOpacity(m_tone, 0.05) : till::cardFill(this));
        // Half a pixel in on each side puts the 1 px outline on whole pixels; on the bare rect its
        // outer half would be cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QFont titleFont = till::font(this, 14, 700);
        const QFont subFont = till::font(this, 11.5, 500);
        if (m_tile) {
            // The tile from the top: the square takes 12 to 46, the title 50 to 70, and the
            // subtitle wraps in the 32 px left down to 102. Right-to-left moves the square to the
            // other edge: at width 120 it starts at 120 - 12 - 34 = 74.
            const QRectF sq(rtl ? width() - 12 - 34 : 12, 12, 34, 34);
            p.setPen(Qt::NoPen);
            p.setBrush(ui::withOpacity(m_tone, 0.10));
            p.drawRoundedRect(sq, 9, 9);
            ui::paintActionGlyph(p, m_icon, sq.adjusted(8, 8, -8, -8), m_tone);
            const Qt::Alignment side = rtl ? Qt::AlignRight : Qt::AlignLeft;
            p.setPen(s.onSurface);
            p.setFont(titleFont);
            const QRect titleBox(12, 50, width() - 24, 20);
            p.drawText(titleBox, side | Qt::AlignVCenter, QFontMetrics(titleFont).elidedText(m_title, Qt::ElideRight, titleBox.width()));
            p.setPen(s.onSurfaceVariant);
            p.setFont(subFont);
            p.drawText(QRect(12, 70, width() - 24, 32), side | Qt::AlignTop | Qt::TextWordWrap, m_subtitle);
            return;
        }
        const QRectF sq(rtl ? width() - 14 - 38 : 14, (height() - 38) / 2.0, 38, 38);
        p.setPen(Qt::NoPen);
        p.setBrush(ui::withOpacity(m_tone, 0.10));
        p.drawRoundedRect(sq, 10, 10);
        ui::paintActionGlyph(p, m_icon, sq.adjusted(9, 9, -9, -9), m_tone);
        // 14 margin + 38 square + 12 gap = 64. The text box is width - 78 wide in both directions;
        // right-to-left it starts at 14 and so ends 64 short of the right edge, beside the
        // mirrored square.
        const int textX = 14 + 38 + 12;
        const QRect textBox(rtl ? 14 : textX, 0, width() - textX - 14, height());
        const Qt::Alignment side = rtl ? Qt::AlignRight : Qt::AlignLeft;
        p.setPen(s.onSurface);
        p.setFont(titleFont);
        // The two lines meet at mid-height: in a 60 px row the title rests on the bottom of the
        // band from 10 to 30 and the subtitle hangs from 31.
        p.drawText(textBox.adjusted(0, 10, 0, -height() / 2), side | Qt::AlignBottom, m_title);
        p.setPen(s.onSurfaceVariant);
        p.setFont(subFont);
        p.drawText(textBox.adjusted(0, height() / 2 + 1, 0, 0), side | Qt::AlignTop,
                   QFontMetrics(subFont).elidedText(m_subtitle, Qt::ElideRight, textBox.width()));
    }

private:
    ui::ActionGlyph m_icon;
    QColor m_tone;
    QString m_title;
    QString m_subtitle;
    bool m_tile;
};

// A radius of 4 on a side of 8 makes the circle. name() writes #RRGGBB, so an alpha in the colour
// would be lost.
QWidget* dot(QWidget* parent, const QColor& c)
{
    auto* d = new QWidget(parent);
    d->setFixedSize(8, 8);
    d->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(c.name()));
    return d;
}

} // namespace

// The checks run in order: a render under way, no printer, no PDF, then the job. The coroutine
// holds its own copies of the bytes, the receipt and the flag, but not of `env`, which the caller
// has to keep alive until the task ends. The widget may go at each wait, hence the QPointer and
// the checks after it.
QCoro::Task<void> PosReceiptActions::printReceipt(QWidget* context, const PaymentEnvironment& env, QByteArray pdf,
                                                  std::shared_ptr<const ReceiptData> receipt, std::shared_ptr<bool> rendering)
{
    if (rendering && *rendering)
        co_return;
    // Its messages keep to one toast at a time, neutral for the printed receipt.
    QPointer<QWidget> ctx(context);
    TimerFactory* timers = env.timers;
    // Only a missing saved printer counts as not configured. One that is saved but switched off
    // gives a value of false and passes here, while the automatic print in showEvent asks for
    // true.
    const bool saved = env.printer.savedPrinterEnabled && env.printer.savedPrinterEnabled().has_value();
    if (!saved || !env.printer.print) {
        if (ctx)
            ui::showErrorToastReplacing(ctx, kNotConfigured, timers);
        co_return;
    }
    // A receipt whose PDF went missing is rendered again: the sale is stored, only the document is gone.
    if (pdf.isEmpty() && receipt && env.renderReceipt) {
        // Set before the wait and cleared right after it, ahead of the context check, so a pane
        // closed during the render does not leave the flag set. The new bytes stay in this call:
        // m_pdf remains empty, and the pane's next print renders again.
        if (rendering)
            *rendering = true;
        auto render = env.renderReceipt(*receipt);
        pdf = (co_await std::move(render)).value_or(QByteArray());
        if (rendering)
            *rendering = false;
        if (!ctx)
            co_return;
    }
    // Still empty when there was no receipt or no renderer to work with, or when the render gave
    // no value.
    if (pdf.isEmpty()) {
        if (ctx)
            ui::showErrorToastReplacing(ctx, kNoReceipt, timers);
        co_return;
    }
    // From here a context that goes away does not call the job off; only the closing toast is
    // dropped.
    auto pending = env.printer.print(pdf);
    const PrintOutcome out = co_await std::move(pending);
    if (!ctx)
        co_return;
    if (out.success)
        ui::showNeutralToast(ctx, ui::tx(ctx, "Print Receipt", "طباعة إيصال"), timers);
    else
        ui::showErrorToastReplacing(ctx, out.message.value_or(kPrintFailed), timers);
}

// `env` must not be null, since showEvent, toast and newOrder read it unchecked. `receipt` may be
// null and `pdf` empty. m_changeRow stays null when no change is due, which is what hasChangeRow()
// reports.
PaymentSuccessPane::PaymentSuccessPane(std::shared_ptr<PaymentEnvironment> env, std::shared_ptr<const ReceiptData> receipt,
                                       QByteArray pdf, QString orderId, QString reference, bool narrow, bool autoPrint,
                                       QWidget* parent)
    : QWidget(parent), m_env(std::move(env)), m_receipt(std::move(receipt)), m_pdf(std::move(pdf)), m_orderId(std::move(orderId)),
      m_reference(std::move(reference)), m_narrow(narrow), m_autoPrint(autoPrint)
{
    setObjectName(QStringLiteral("paymentSuccessPane"));
    setFocusPolicy(Qt::StrongFocus);
    const auto& s = ui::Ctx::colorScheme(this);
    auto* outer = new QVBoxLayout(this);
    // The check's room stands in for the top of the margin.
    outer->setContentsMargins(narrow ? 14 : 18, narrow ? 4 : 10, narrow ? 14 : 18, narrow ? 14 : 18);
    outer->setSpacing(10);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(narrow ? 10 : 8);

    // The check and the title sit together: the check's room for its overshoot and ring takes the
    // place of the gap, so the page rests where it would without the motion.
    const int gap = narrow ? 10 : 8;
    auto* head = new QVBoxLayout;
    head->setSpacing(0);
    m_check = new IconBadge(ui::ActionGlyph::check, ui::tones::success, narrow ? 76 : 56, true, content);
    m_check->setObjectName(QStringLiteral("successCheck"));
    // The room also completes the outer top margin to match the sides: 4 + 10 = 14 when narrow, 10
    // + 8 = 18 when wide. Change one and the other has to follow.
    m_check->setRoom(gap);
    m_check->springIn(kCheckMs);
    if (narrow)
        m_check->ringOut(kRingDelayMs, kRingMs, 0.85, 1.30, 0.5);
    head->addWidget(m_check, 0, Qt::AlignHCenter);
    auto* title = textLabel(content, ui::tx(this, "Payment Complete", "اكتمل الدفع"), narrow ? 22 : 20, 800, s.onSurface);
    title->setAlignment(Qt::AlignCenter);
    head->addWidget(title);
    col->addLayout(head);
    auto* summary = textLabel(content, summaryLine(), 13.5, 500, s.onSurfaceVariant, true);
    summary->setObjectName(QStringLiteral("summaryLine"));
    summary->setAlignment(Qt::AlignCenter);
    col->addWidget(summary);
    auto* pill = textLabel(content, ltrRun(m_reference), 12.5, 700, s.primary);
    pill->setObjectName(QStringLiteral("referencePill"));
    // HexArgb keeps the 10 % opacity in the style sheet; plain name() would drop it and fill the
    // pill solid.
    pill->setStyleSheet(QStringLiteral("background: %1; border-radius: 11px; padding: 3px 12px;")
                            .arg(ui::withOpacity(s.primary, 0.1).name(QColor::HexArgb)));
    col->addWidget(pill, 0, Qt::AlignHCenter);

    const QString breakdown = ui::tx(this, "Payment Breakdown", "تفاصيل الدفع");
    // Only the English heading is put in capitals; Arabic script has none.
    col->addWidget(textLabel(content, ui::Ctx::isAr(this) ? breakdown : breakdown.toUpper(), 11.5, 700, s.onSurfaceVariant));
    const ui::TextStyle amountStyle = ui::Ctx::textTheme(this)[ui::TextRole::titleSmall].withWeight(700).withColor(s.onSurface);
    if (m_receipt) {
        for (const auto& t : m_receipt->tenders) {
            auto* row = new QHBoxLayout;
            // A looser test than isCardMethod, which takes exactly "Card": here "Credit card" gets
            // the indigo dot too.
            row->addWidget(dot(content, t.method.contains(QStringLiteral("card"), Qt::CaseInsensitive) ? ui::tones::indigo : ui::tones::success));
            row->addWidget(textLabel(content, t.method, 13.5, 600, s.onSurface), 1);
            row->addWidget(new ui::SarPrice(money(t.amount), amountStyle, content));
            col->addLayout(row);
        }
        // Amounts are doubles, so a leftover such as 0.004 from adding and subtracting must not
        // show as change; 0.01 does.
        if (m_receipt->change > 0.005) {
            m_changeRow = new QWidget(content);
            m_changeRow->setObjectName(QStringLiteral("changeRow"));
            auto* row = new QHBoxLayout(m_changeRow);
            row->setContentsMargins(0, 0, 0, 0);
            row->addWidget(dot(m_changeRow, s.error));
            row->addWidget(textLabel(m_changeRow, ui::tx(this, "Change", "الباقي المسترد"), 13.5, 700, s.error), 1);
            auto* amount = textLabel(m_changeRow, QStringLiteral("-") + money(m_receipt->change), 14, 700, s.error);
            amount->setObjectName(QStringLiteral("changeAmount"));
            row->addWidget(amount);
            col->addWidget(m_changeRow);
        }
    }
    col->addSpacing(6);
    const QString next = ui::tx(this, "What's next?", "ماذا بعد؟");
    col->addWidget(textLabel(content, ui::Ctx::isAr(this) ? next : next.toUpper(), 11.5, 700, s.onSurfaceVariant));
    // `wide` is the subtitle in the single column, `narrow` the shorter one on a tile. The print
    // entry has to stay first, as the loop below keeps the button at index 0 as m_print.
    struct Spec {
        ui::ActionGlyph icon;
        QColor tone;
        QString title, wide, narrow;
        std::function<void()> run;
    };
    const QString digital = ui::tx(this, "Send digital copy to customer", "إرسال نسخة رقمية للعميل");
    const Spec specs[] = {
        {ui::ActionGlyph::print, ui::tones::success, ui::tx(this, "Print Receipt", "طباعة إيصال"), ui::tx(this, "Thermal receipt for customer", "إيصال حراري للعميل"),
         QStringLiteral("Thermal receipt"), [this] { printReceipt(); }},
        {ui::ActionGlyph::invoice, ui::tones::indigo, ui::tx(this, "Print Invoice", "طباعة فاتورة"),
         ui::tx(this, "Full A4 tax invoice with split details", "فاتورة ضريبية A4 مع تفاصيل الدفع"), QStringLiteral("A4 Tax"),
         [this] { toast(ui::tx(this, "Print Invoice", "طباعة فاتورة")); }},
        {ui::ActionGlyph::mail, ui::tones::deepOrange, ui::tx(this, "Email Receipt", "إرسال إيصال بالبريد"), digital, QStringLiteral("Digital Copy"),
         [this] { toast(ui::tx(this, "Email Receipt", "إرسال إيصال بالبريد")); }},
        {ui::ActionGlyph::chat, ui::tones::success, ui::tx(this, "WhatsApp Receipt", "إرسال عبر واتساب"), digital, digital,
         [this] { toast(ui::tx(this, "WhatsApp Receipt", "إرسال عبر واتساب")); }},
    };
    auto* grid = new QGridLayout;
    grid->setSpacing(narrow ? 8 : 9);
    int k = 0;
    for (const Spec& spec : specs) {
        auto* b = new PostAction(spec.icon, spec.tone, spec.title, narrow ? spec.narrow : spec.wide, narrow, content);
        // The connection stores its own copy of the function, so it outlives the local array, and
        // it ends with the pane.
        connect(b, &QPushButton::clicked, this, spec.run);
        if (k == 0)
            m_print = b;
        // Two columns when narrow: index 3 lands in row 3 / 2 = 1, column 3 % 2 = 1. When wide,
        // each action gets its own row.
        if (narrow)
            grid->addWidget(b, k / 2, k % 2);
        else
            grid->addWidget(b, k, 0);
        ++k;
    }
    col->addLayout(grid);
    col->addStretch(1);
    scroll->setWidget(content);
    content->setAutoFillBackground(false); // setWidget turns it on
    // Only the content scrolls. The New Order button sits outside the scroll area and stays in
    // view however long the list of tenders is.
    outer->addWidget(scroll, 1);
    m_newOrder = new ui::AppToneButton(ui::tx(this, "New Order", "طلب جديد"), ui::AppToneButton::Kind::filled, s.primary, ui::ActionGlyph::plus,
                                  narrow ? 52 : 60, this);
    m_newOrder->setObjectName(QStringLiteral("newOrderButton"));
    // A click on the button leaves the keyboard focus where it is, and Space cannot press it by
    // accident.
    m_newOrder->setFocusPolicy(Qt::NoFocus);
    connect(m_newOrder, &QPushButton::clicked, this, &PaymentSuccessPane::newOrder);
    outer->addWidget(m_newOrder);
}

PaymentSuccessPane::~PaymentSuccessPane() { *m_alive = false; }

// Names each method once, in order of first use: tenders Card, Cash, Card read "Card + Cash".
// Without a receipt the line is empty.
QString PaymentSuccessPane::summaryLine() const
{
    if (!m_receipt)
        return {};
    QStringList methods;
    for (const auto& t : m_receipt->tenders)
        if (!methods.contains(t.method))
            methods << t.method;
    return money(m_receipt->total) + ui::tx(this, " collected via ", " تم تحصيله عبر ") + methods.join(QStringLiteral(" + "));
}

// Qt sends a show event each time the pane reappears; m_started keeps a second one from printing
// another receipt. The zero timer puts focus and print off until control is back in the event
// loop, and with `this` as its context it does not fire once the pane is gone.
void PaymentSuccessPane::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_started)
        return;
    m_started = true;
    std::weak_ptr<bool> alive = m_alive;
    QTimer::singleShot(0, this, [this, alive] {
        if (alive.expired())
            return;
        setFocus(Qt::OtherFocusReason);
        // The automatic print needs a printer that is saved and switched on, and something to
        // print. Otherwise it stays silent, where a print asked for by hand would show an error
        // toast.
        const auto enabled = m_env->printer.savedPrinterEnabled ? m_env->printer.savedPrinterEnabled() : std::nullopt;
        if (m_autoPrint && enabled.value_or(false) && (!m_pdf.isEmpty() || m_receipt))
            printReceipt();
    });
}

// The local copy of the pointer lives in the coroutine, so the environment and the print function
// in it last until the job ends, even if the pane closes first. Callers may drop the returned
// task: a QCoro task starts at once and runs on without it.
QCoro::Task<void> PaymentSuccessPane::printReceipt()
{
    auto env = m_env;
    auto job = PosReceiptActions::printReceipt(this, *env, m_pdf, m_receipt, m_rendering);
    co_await std::move(job);
}

void PaymentSuccessPane::toast(const QString& text) { ui::showNeutralToast(this, text, m_env->timers); }

// The flag is not reset, so a double click asks for the tab's removal once only.
void PaymentSuccessPane::newOrder()
{
    if (m_newOrderDone)
        return;
    m_newOrderDone = true;
    m_env->orders->add(orders_event::RemoveTab{m_orderId});
}

// F1 to F4 follow the order of the four action buttons and repeat their texts, so a change to one
// belongs in both places. Auto-repeat is passed on unhandled, otherwise holding F1 would start
// print after print. Other keys go to the base class, which lets them travel on to the parent.
void PaymentSuccessPane::keyPressEvent(QKeyEvent* e)
{
    if (e->isAutoRepeat()) {
        QWidget::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_F1: printReceipt(); break;
    case Qt::Key_F2: toast(ui::tx(this, "Print Invoice", "طباعة فاتورة")); break;
    case Qt::Key_F3: toast(ui::tx(this, "Email Receipt", "إرسال إيصال بالبريد")); break;
    case Qt::Key_F4: toast(ui::tx(this, "WhatsApp Receipt", "إرسال عبر واتساب")); break;
    default: QWidget::keyPressEvent(e); return;
    }
    e->accept();
}

} // namespace tavrin::pos::payment
