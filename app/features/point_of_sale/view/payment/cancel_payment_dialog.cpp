/*
 * Asks whether to cancel an order that may be part paid, then has its approved card payments
 * reversed one at a time on the terminal. The constructor takes the figures from the tab once;
 * from then on a phase decides what is drawn, and setPhase() throws the content away and builds it
 * anew. onCancelAndRefund() drives the run and awaits reverse() for a tender, which turns a
 * matching terminal state or a timeout into one answer. A button's choice is stored, the route is
 * popped, and the pop callback hands the choice to the caller. The coroutines can outlive the
 * dialog, so they test m_alive before touching it again.
 */
#include "features/point_of_sale/view/payment/cancel_payment_dialog.h"

#include "core/time/clock.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/app_tokens.h"
#include "core/utils/widgets/common/sar_price.h"
#include "core/utils/widgets/modal/app_adaptive_modal.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/point_of_sale/view/payment/payment_motion.h"
#include "features/point_of_sale/view/payment/payment_style.h"
#include "features/point_of_sale/view/state/near_pay_bloc.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "core/utils/layout/app_tones.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <cmath>
#include <coroutine>

namespace tavrin::pos::payment {

namespace ev = orders_event;
namespace nev = near_pay_event;
using K = NearPayState::Kind;

namespace {

// The answer to one reversal: none for success, else the failure's text. Whoever waits is
// resumed from the event loop, never from inside the terminal container's own state change.
struct ReversalWait {
    // Two layers: the outer optional is empty while no answer has come, the inner one is empty for
    // success and holds the text for a failure.
    std::optional<std::optional<QString>> result;
    // Null until the coroutine suspends, and null again once finish() has taken it.
    std::coroutine_handle<> waiter;
    // Receiver of the wait's connections, so Qt also cuts them if the wait itself is destroyed.
    QObject context;
    std::unique_ptr<Timer> timeout;
    // The wait's own connections: its lambdas hold the wait, so they are cut when it answers,
    // else every earlier try would hear the terminal's next answer too.
    QList<QMetaObject::Connection> listening;

    // The first answer wins and later calls return at once, so a timeout and a terminal state that
    // come close together cannot resume the waiter twice.
    void finish(std::optional<QString> r)
    {
        if (result)
            return;
        // Stored before the resume is scheduled, because await_resume() reads it without a check.
        result = std::move(r);
        if (timeout)
            timeout->stop();
        // The list is emptied before the loop, so dropping a lambda, and with it a share of this
        // wait, cannot disturb the list being walked.
        for (const QMetaObject::Connection& c : std::exchange(listening, {}))
            QObject::disconnect(c);
        // With no waiter yet, the answer came before the co_await; await_ready() then finds the
        // result and the coroutine goes on without suspending. The handle is taken out so it is
        // resumed once.
        if (auto h = std::exchange(waiter, {}))
            QTimer::singleShot(0, [h] { h.resume(); });
    }
};

// Lets a coroutine co_await a ReversalWait. It holds a share of the wait, which keeps the result
// in place until await_resume() has copied it.
struct AwaitReversal {
    std::shared_ptr<ReversalWait> w;
    bool await_ready() const noexcept { return w->result.has_value(); }
    void await_suspend(std::coroutine_handle<> h) { w->waiter = h; }
    std::optional<QString> await_resume() const { return *w->result; }
};

// The filled bar of the collected share.
class ShareBar : public QWidget {
public:
    // The clamp keeps the fill inside the track: 120 collected of 100 gives 1.2, which is drawn as
    // a full bar.
    ShareBar(double fraction, QWidget* parent) : QWidget(parent), m_fraction(std::clamp(fraction, 0.0, 1.0))
    {
        setObjectName(QStringLiteral("collectedBar"));
        setFixedHeight(8);
    }
    [[nodiscard]] double fraction() const { return m_fraction; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ui::withOpacity(ui::Ctx::colorScheme(this).outlineVariant, 0.5));
        p.drawRoundedRect(QRectF(rect()), 4, 4);
        // At a width of 200 and a fraction of 0.25 the fill covers 0 to 50; in a right-to-left
        // layout it is moved to cover 150 to 200, so it grows from the reading side.
        QRectF fill(0, 0, width() * m_fraction, height());
        if (layoutDirection() == Qt::RightToLeft)
            fill.moveRight(width());
        p.setBrush(ui::tones::success);
        p.drawRoundedRect(fill, 4, 4);
    }

private:
    double m_fraction;
};

// A line one pixel high for use between rows. The parent also supplies the colour scheme, so it
// must not be null.
QWidget* hline(QWidget* parent)
{
    auto* l = new QWidget(parent);
    l->setFixedHeight(1);
    l->setStyleSheet(QStringLiteral("background: %1;").arg(ui::withOpacity(ui::Ctx::colorScheme(parent).outlineVariant, 0.6).name(QColor::HexArgb)));
    return l;
}

} // namespace

// The tab is read here and no reference to it is kept, so the amounts shown stay as they were on
// opening even if the tab changes. Tender statuses are looked up afresh in onCancelAndRefund().
CancelPaymentDialog::CancelPaymentDialog(std::shared_ptr<PaymentEnvironment> env, const SectionState& tab,
                                         std::function<void(std::optional<CancelDialogResult>)> deliver, QWidget* parent)
    : QWidget(parent), m_env(std::move(env)), m_deliver(std::move(deliver))
{
    setObjectName(QStringLiteral("cancelPaymentDialog"));
    m_total = tab.total();
    m_itemCount = tab.lineCount();
    const auto& tenders = tab.payment.tenders;
    for (size_t k = 0; k < tenders.size(); ++k) {
        const auto& t = tenders[k];
        // Either test is enough. With a collectionIndex of 1, a first tender of 40 counts by its
        // position and a second of 60 counts if it is approved, which makes 100 collected.
        if (int(k) < tab.payment.collectionIndex || t.status == TenderStatus::approved) {
            m_collectedTenders.push_back(t);
            m_collected += t.amount;
        }
        // A narrower list than the collected one: cash needs no terminal, and a reversal request
        // carries the transaction id, so a tender must have one to be listed.
        if (t.isCard() && t.status == TenderStatus::approved && t.transactionUuid)
            m_reversible.push_back(t);
    }
    // The upper bound is held at zero or more because std::clamp needs its low bound not to exceed
    // its high one. A total of 100 with 120 collected leaves 0, not -20.
    m_remaining = std::clamp(m_total - m_collected, 0.0, std::max(0.0, m_total));
    // Rounded to the nearest whole number: 50 of 150 gives 33. A total of zero or less gives 0 and
    // avoids the division.
    m_percent = m_total > 0 ? int(std::round(m_collected / m_total * 100.0)) : 0;
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // Comes last, as the builders read the figures above and the content is added to m_column.
    rebuild();
}

// Set before the members go, so a pop callback or a resumed coroutine that still sees the flag
// knows the dialog is ending.
CancelPaymentDialog::~CancelPaymentDialog() { *m_alive = false; }

// Ties the caller's callback to the end of the route, so a choice made by a button and a dismissal
// by the barrier take the same path. m_deliver is emptied as it is called, which limits it to one
// call.
void CancelPaymentDialog::setRoute(ui::ModalRoute* route)
{
    m_route = route;
    if (route)
        route->onPopped([alive = std::weak_ptr<bool>(m_alive), this](std::optional<QVariant>) {
            if (alive.expired() || !*alive.lock())
                return;
            if (auto d = std::exchange(m_deliver, {}))
                d(m_chosen);
        });
}

// False before setRoute() and from the moment the route begins to close, not just after it has
// gone.
bool CancelPaymentDialog::isShown() const { return m_route && !m_route->isClosing() && !m_route->isPopped(); }

// Does not call the caller itself: it pops the route, and the callback set in setRoute() passes
// m_chosen on.
void CancelPaymentDialog::deliver(std::optional<CancelDialogResult> r)
{
    // One result: the first control chosen, or none once the dialog is on its way out.
    if (!m_deliver || !isShown())
        return;
    // Must be set before the pop, since the pop callback reads it. The pop's own value stays
    // empty.
    m_chosen = r;
    ui::ModalNavigator::of(m_route)->pop(std::nullopt);
}

// The phase is stored before rebuild(), because the header, body and footer builders choose their
// controls by it.
void CancelPaymentDialog::setPhase(Phase p)
{
    m_phase = p;
    // While a refund runs the sheet stays: its outcome must reach the tab.
    if (m_route)
        m_route->setBarrierDismissible(p != Phase::processing);
    rebuild();
}

// Replaces the whole content, so any pointer to a button from before this call is dead afterwards.
void CancelPaymentDialog::rebuild()
{
    delete m_content;
    // The builders set just the buttons their phase has. The rest must be null, as buildFooter()
    // walks over some of them and skips the null ones.
    m_refund = m_continue = m_back = m_confirm = m_retry = m_close = nullptr;
    m_content = new QWidget(this);
    auto* col = new QVBoxLayout(m_content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(buildHeader());
    auto* scroll = new QScrollArea(m_content);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    QWidget* body = buildBody();
    scroll->setWidget(body);
    body->setAutoFillBackground(false); // setWidget turns it on
    // A body of 300 is shown whole, while one of 600 asks for at least 420 and scrolls the rest.
    // Header and footer lie outside the scroll area, so the buttons stay in view.
    scroll->setMinimumHeight(std::min(body->sizeHint().height(), 420));
    col->addWidget(scroll, 1);
    col->addWidget(buildFooter());
    m_column->addWidget(m_content);
    // A child made while its parent is already on screen starts hidden, which is the case when a
    // phase change rebuilds the content.
    m_content->show();
}

QWidget* CancelPaymentDialog::buildHeader()
{
    const auto& s = ui::Ctx::colorScheme(this);
    auto* h = new QWidget(m_content);
    h->setObjectName(QStringLiteral("cancelHeader"));
    h->setFixedHeight(72);
    auto* row = new QHBoxLayout(h);
    ui::setLogicalMargins(row, {18, 0, 12, 0});
    row->setSpacing(12);
    row->addWidget(new IconBadge(ui::ActionGlyph::cross, s.error, 34, true, h));
    QString title = ui::tx(this, "Cancel Payment?", "إلغاء الدفع؟");
    title.remove(QLatin1Char('?'));
    auto* t = textLabel(h, title, 18, 800, s.onSurface);
    t->setObjectName(QStringLiteral("cancelTitle"));
    row->addWidget(t, 1);
    // Present in the confirmation alone; in the other phases m_close stays null. The cross gives
    // the same result as Continue Payment.
    if (m_phase == Phase::confirmation) {
        m_close = new QPushButton(h);
        m_close->setObjectName(QStringLiteral("closeButton"));
        m_close->setAccessibleName(QStringLiteral("close"));
        m_close->setFixedSize(36, 36);
        m_close->setCursor(Qt::PointingHandCursor);
        m_close->setText(QStringLiteral("✕"));
        m_close->setFont(till::font(this, 15, 700));
        m_close->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 18px; background: %1; color: %2; }")
                                   .arg(s.surfaceContainerHigh.name(), s.onSurfaceVariant.name()));
        m_close->setFont(till::font(this, 15, 700));
        connect(m_close, &QPushButton::clicked, this, [this] { deliver(CancelDialogResult::continuePaying); });
        row->addWidget(m_close);
    }
    return h;
}

// Returns a widget without a parent, which the scroll area in rebuild() takes over. Colours and
// language are therefore read from the dialog, not from the body.
QWidget* CancelPaymentDialog::buildBody()
{
    const auto& s = ui::Ctx::colorScheme(this);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(18, 6, 18, 12);
    col->setSpacing(12);
    // Success replaces the order card, figures and note altogether. The other three phases share
    // everything below this branch.
    if (m_phase == Phase::success) {
        // The badge's room for its overshoot takes the place of the gaps around it.
        auto* head = new QVBoxLayout;
        head->setSpacing(0);
        head->addSpacing(12);
        m_badge = new IconBadge(ui::ActionGlyph::cross, s.error, 72, true, body);
        m_badge->setObjectName(QStringLiteral("cancelledBadge"));
        m_badge->setRoom(12);
        m_badge->springIn(kBadgeSpringMs);
        head->addWidget(m_badge, 0, Qt::AlignHCenter);
        auto* t = textLabel(body, ui::tx(this, "Order Cancelled", "تم إلغاء الطلب"), 19, 800, s.onSurface);
        t->setAlignment(Qt::AlignCenter);
        head->addWidget(t);
        col->addLayout(head);
        auto* m = textLabel(body,
                            ui::tx(this, "The order has been cancelled and collected amounts have been refunded successfully",
                               "تم إلغاء الطلب واسترداد المبالغ المحصّلة بنجاح"),
                            13.5, 500, s.onSurfaceVariant, true);
        m->setAlignment(Qt::AlignCenter);
        col->addWidget(m);
        col->addSpacing(12);
        return body;
    }
    // The same test guards the bar, figures and list further down, so with nothing collected just
    // the order card and the note remain.
    if (m_collected > 0) {
        auto* banner = textLabel(body,
                                 ui::tx(this, "Partial payments collected — all collected amounts will be refunded upon cancellation",
                                    "تم تحصيل دفعات جزئية — سيتم استرداد جميع المبالغ المحصّلة عند الإلغاء"),
                                 12.5, 600, ui::tones::keyAmberDark, true);
        banner->setObjectName(QStringLiteral("partialBanner"));
        banner->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px; padding: 8px 12px;")
                                  .arg(QColor(0xFF, 0xF3, 0xE0).name()));
        col->addWidget(banner);
    }
    auto* order = new QWidget(body);
    order->setObjectName(QStringLiteral("orderCard"));
    order->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the background and rounded corners on the card; a bare rule would pass
    // down to the labels inside it.
    order->setStyleSheet(QStringLiteral("#orderCard { background: %1; border-radius: 12px; }").arg(s.surfaceContainerHigh.name()));
    auto* or_ = new QHBoxLayout(order);
    or_->setContentsMargins(12, 10, 12, 10);
    or_->setSpacing(10);
    or_->addWidget(new IconBadge(ui::ActionGlyph::bag, s.primary, 36, false, order));
    auto* oc = new QVBoxLayout;
    oc->setSpacing(0);
    oc->addWidget(textLabel(order, ui::tx(this, "Order", "الطلب"), 14, 700, s.onSurface));
    oc->addWidget(textLabel(order, QString::number(m_itemCount) + ui::tx(this, " items", " أصناف"), 12, 500, s.onSurfaceVariant));
    or_->addLayout(oc, 1);
    auto* tc = new QVBoxLayout;
    tc->setSpacing(0);
    tc->addWidget(new ui::SarPrice(money(m_total), ui::Ctx::textTheme(this)[ui::TextRole::titleMedium].withWeight(800).withColor(s.onSurface), order),
                  0, Qt::AlignRight);
    tc->addWidget(textLabel(order, ui::tx(this, "Order Total", "إجمالي الطلب"), 11.5, 500, s.onSurfaceVariant), 0, Qt::AlignRight);
    or_->addLayout(tc);
    col->addWidget(order);
    if (m_collected > 0) {
        // The total is tested again because an amount can be collected against a total of zero,
        // and the division must not run then.
        col->addWidget(new ShareBar(m_total > 0 ? m_collected / m_total : 0, body));
        auto* figures = new QHBoxLayout;
        const bool ar = ui::Ctx::isAr(this);
        auto* collected = textLabel(body,
                                    (ar ? QStringLiteral("تم تحصيل: ") : QStringLiteral("Collected: ")) + money(m_collected)
                                        + (ar ? QStringLiteral(" ر.س (") : QStringLiteral(" SAR (")) + QString::number(m_percent)
                                        + QStringLiteral("%)"),
                                    12, 700, till::successText(this));
        collected->setObjectName(QStringLiteral("collectedText"));
        figures->addWidget(collected);
        figures->addStretch(1);
        auto* remaining = textLabel(body,
                                    (ar ? QStringLiteral("متبقي: ") : QStringLiteral("Remaining: ")) + money(m_remaining)
                                        + (ar ? QStringLiteral(" ر.س") : QStringLiteral(" SAR")),
                                    12, 700, s.error);
        remaining->setObjectName(QStringLiteral("remainingText"));
        figures->addWidget(remaining);
        col->addLayout(figures);
        col->addWidget(textLabel(body,
                                 ui::tx(this, "COLLECTED PAYMENTS", "المدفوعات المحصّلة") + QStringLiteral(" (")
                                     + QString::number(m_collectedTenders.size()) + QStringLiteral(")"),
                                 11.5, 700, s.onSurfaceVariant));
        auto* list = new QWidget(body);
        list->setObjectName(QStringLiteral("collectedList"));
        auto* lc = new QVBoxLayout(list);
        lc->setContentsMargins(0, 0, 0, 0);
        lc->setSpacing(6);
        // Walks by index so the last row gets no line below it: three tenders are parted by two
        // lines.
        for (size_t k = 0; k < m_collectedTenders.size(); ++k) {
            const auto& t = m_collectedTenders[k];
            auto* row = new QHBoxLayout;
            auto* dot = new QWidget(list);
            dot->setFixedSize(8, 8);
            dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg((t.isCard() ? s.primary : ui::tones::success).name()));
            row->addWidget(dot);
            // A card without a scheme name falls back to the general card label; any tender that
            // is not a card is shown as cash.
            const QString label = t.isCard() ? t.cardScheme.value_or(ui::tx(this, "Credit Card", "بطاقة ائتمان")) : ui::tx(this, "Cash", "نقدي");
            row->addWidget(textLabel(list, label, 13.5, 600, s.onSurface), 1);
            auto* chip = textLabel(list, ui::tx(this, "Completed", "مكتمل"), 11, 700, till::successText(this));
            chip->setStyleSheet(QStringLiteral("background: %1; border-radius: 9px; padding: 2px 8px;")
                                    .arg(ui::withOpacity(ui::tones::success, 0.12).name(QColor::HexArgb)));
            row->addWidget(chip);
            row->addWidget(new ui::SarPrice(money(t.amount), ui::Ctx::textTheme(this)[ui::TextRole::titleSmall].withWeight(700).withColor(s.onSurface), list));
            lc->addLayout(row);
            if (k + 1 < m_collectedTenders.size())
                lc->addWidget(hline(list));
        }
        // A window 600 high gives 192 + 200 = 392; one 1000 high would give 320, which is cut to
        // 240 and makes 440.
        list->setMaximumHeight(int(std::min(0.32 * ui::windowHeight(this), 240.0)) + 200);
        col->addWidget(list);
    }
    auto* note = textLabel(body,
                           ui::tx(this,
                              "Upon cancellation: Cash will be returned immediately and card payments will be reversed instantly. "
                              "This action cannot be undone.",
                              "عند الإلغاء: سيتم إرجاع النقد فوراً وعكس مدفوعات البطاقة على الفور. لا يمكن التراجع عن هذا الإجراء."),
                           12, 500, s.onSurfaceVariant, true);
    col->addWidget(note);
    return body;
}

// Builds the exits and actions of the current phase. Their handlers either start a refund run or
// end the dialog through deliver().
QWidget* CancelPaymentDialog::buildFooter()
{
    const auto& s = ui::Ctx::colorScheme(this);
    auto* f = new QWidget(m_content);
    f->setObjectName(QStringLiteral("cancelFooter"));
    auto* col = new QVBoxLayout(f);
    col->setContentsMargins(18, 8, 18, 16);
    col->setSpacing(10);
    switch (m_phase) {
    case Phase::confirmation:
    case Phase::processing: {
        // Both phases draw the same three buttons, so nothing moves when the refund starts;
        // processing shows the first as loading and disables them all.
        const bool busy = m_phase == Phase::processing;
        auto* refund = new ui::AppToneButton(ui::tx(this, "Cancel Order & Refund", "إلغاء الطلب واسترداد المبلغ"), ui::AppToneButton::Kind::filled,
                                        s.error, ui::ActionGlyph::cross, 52, f);
        refund->easeChanges(kButtonChangeMs);
        refund->setLoading(busy);
        m_refund = refund;
        connect(m_refund, &QPushButton::clicked, this, [this] { onCancelAndRefund(); });
        col->addWidget(m_refund);
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        auto* continuing = new ui::AppToneButton(ui::tx(this, "Continue Payment", "متابعة الدفع"), ui::AppToneButton::Kind::filled, s.secondary,
                                            ui::ActionGlyph::check, 48, f);
        continuing->easeChanges(kButtonChangeMs);
        m_continue = continuing;
        connect(m_continue, &QPushButton::clicked, this, [this] { deliver(CancelDialogResult::continuePaying); });
        m_back = new ui::AppToneButton(ui::tx(this, "Back", "العودة"), ui::AppToneButton::Kind::outlined, s.onSurfaceVariant, ui::ActionGlyph::back, 48, f);
        connect(m_back, &QPushButton::clicked, this, [this] { deliver(CancelDialogResult::back); });
        row->addWidget(m_continue, 1);
        row->addWidget(m_back, 1);
        col->addLayout(row);
        // With these disabled, the header's cross gone and the barrier locked by setPhase(), the
        // dialog's controls offer no way to leave or start a second run while a reversal is
        // pending.
        m_refund->setEnabled(!busy);
        m_continue->setEnabled(!busy);
        m_back->setEnabled(!busy);
        break;
    }
    case Phase::success:
        m_confirm = new ui::AppToneButton(ui::tx(this, "Confirm", "تأكيد"), ui::AppToneButton::Kind::outlined, s.primary, std::nullopt, 50, f);
        connect(m_confirm, &QPushButton::clicked, this, [this] { deliver(CancelDialogResult::reversed); });
        col->addWidget(m_confirm);
        break;
    // Offers Retry and no button for leaving; the barrier can be dismissed again, as setPhase()
    // locks it for processing alone.
    case Phase::error: {
        auto* box = new QWidget(f);
        box->setObjectName(QStringLiteral("reversalError"));
        box->setAttribute(Qt::WA_StyledBackground);
        box->setStyleSheet(QStringLiteral("#reversalError { background: %1; border-radius: 10px; }")
                               .arg(ui::withOpacity(s.error, 0.08).name(QColor::HexArgb)));
        auto* br = new QHBoxLayout(box);
        br->setContentsMargins(12, 8, 12, 8);
        br->addWidget(new IconBadge(ui::ActionGlyph::warning, s.error, 28, false, box));
        // A refusal may come without a text, or with an empty one; both show the general message.
        const QString text = m_error && !m_error->isEmpty() ? *m_error : ui::tx(this, "Reversal Failed", "فشل العكس");
        auto* l = textLabel(box, text, 12.5, 600, s.error, true);
        l->setObjectName(QStringLiteral("reversalErrorText"));
        // Room for three lines, so a long message from the terminal cannot push Retry out of view.
        // A line spacing of 16 gives 50.
        l->setMaximumHeight(3 * l->fontMetrics().lineSpacing() + 2);
        br->addWidget(l, 1);
        col->addWidget(box);
        auto* retry = new ui::AppToneButton(ui::tx(this, "Retry", "إعادة المحاولة"), ui::AppToneButton::Kind::filled, s.primary, ui::ActionGlyph::refresh, 50, f);
        retry->easeChanges(kButtonChangeMs);
        m_retry = retry;
        connect(m_retry, &QPushButton::clicked, this, [this] { onRetry(); });
        col->addWidget(m_retry);
        break;
    }
    }
    // The filled buttons of the new footer ease from how the last footer drew them.
    const qint64 now = ui::motionClockMs(this);
    // Each rebuild makes new button objects, so the memory goes by these fixed names. A button the
    // phase lacks is null, fails the cast below and is skipped.
    const std::pair<const char*, QPushButton*> filled[] = {{"refund", m_refund}, {"continue", m_continue}, {"retry", m_retry}};
    for (const auto& [key, button] : filled)
        if (auto* b = qobject_cast<ui::AppToneButton*>(button))
            if (auto c = m_buttonMemory.track(QString::fromLatin1(key), b->isEnabled(), now))
                b->animateFrom(c->from, c->since);
    return f;
}

// Asks the terminal to reverse one tender and returns nothing on success or the failure's text.
// Everything used after the wait begins is a local or a copied parameter, never a member, so it
// can run to its end after the dialog is gone.
QCoro::Task<std::optional<QString>> CancelPaymentDialog::reverse(TenderEntity tender)
{
    auto wait = std::make_shared<ReversalWait>();
    auto orders = m_env->orders;
    auto nearPay = m_env->nearPay;
    // The answer is recorded on the tab whatever becomes of the dialog meanwhile.
    wait->listening << QObject::connect(nearPay.get(), &BlocBase::stateChanged, &wait->context, [wait, nearPay, orders, id = tender.id] {
        // The terminal's state is shared, so an answer counts only if it bears this tender's id.
        // States of other kinds, such as progress, leave the wait open.
        const NearPayState& st = nearPay->state();
        if (wait->result || st.tenderId != id)
            return;
        if (st.kind == K::reversalSucceeded) {
            // The tab's event goes out before finish(), so it has been added by the time the
            // waiting coroutine resumes.
            orders->add(ev::TenderReversed{id});
            wait->finish(std::nullopt);
        } else if (st.kind == K::reversalFailed) {
            orders->add(ev::CancellationFailed{st.message});
            wait->finish(st.message);
        }
    });
    // The wait owns the timer and the timer's lambda holds the wait. finish() breaks that ring by
    // cutting the connections; without it neither would be freed.
    wait->timeout = m_env->timerFactory().create();
    wait->timeout->setSingleShot(true);
    // Turns silence into an ordinary failure, so the caller treats it like a refusal. Once it
    // fires, finish() has cut the state connection and a later answer is not heard here.
    wait->listening << QObject::connect(wait->timeout.get(), &Timer::timeout, &wait->context, [wait, orders] {
        if (wait->result)
            return;
        orders->add(ev::CancellationFailed{kReversalTimedOut});
        wait->finish(kReversalTimedOut);
    });
    wait->timeout->start(kReversalTimeoutMs);
    // Sent after both connections are made and the timer runs, so even an answer given during this
    // call is caught.
    nearPay->add(nev::ReverseTender{tender.id, tender.transactionUuid});
    // Named, not built in the co_await: g++ 12 destroys an aggregate built there twice, and this
    // one holds a share of the wait.
    AwaitReversal reversal{wait};
    const std::optional<QString> out = co_await reversal;
    co_return out;
}

// Walks the reversible tenders in order, waiting for each answer before sending the next. It stops
// at the first failure with the error phase, or when the dialog is no longer shown, and ends in
// success once the list is done.
QCoro::Task<void> CancelPaymentDialog::onCancelAndRefund()
{
    // A second click during a run, or after it has succeeded, does nothing.
    if (m_phase == Phase::processing || m_phase == Phase::success)
        co_return;
    std::weak_ptr<bool> alive = m_alive;
    // The flag is tested first, and the short circuit keeps isShown() from being called on a
    // destroyed dialog. It must be asked after every co_await before any member is used.
    auto shown = [alive, this] { return !alive.expired() && *alive.lock() && isShown(); };
    setPhase(Phase::processing);
    m_env->orders->add(ev::BeginCancellation{});
    // A card payment still running on the terminal is closed before any reversal is sent. The
    // callback is optional, so it is tested too.
    if (m_env->nearPay && m_env->nearPay->state().kind == K::processing && m_env->closeTerminal)
        m_env->closeTerminal();
    // With only cash or nothing collected there is nothing to ask the terminal, so success follows
    // without a wait.
    if (m_reversible.empty()) {
        setPhase(Phase::success);
        co_return;
    }
    // These and the list below are copies held by the coroutine, so the loop does not depend on
    // members that may go while it is suspended.
    auto orders = m_env->orders;
    auto nearPay = m_env->nearPay;
    const std::vector<TenderEntity> reversible = m_reversible;
    for (const TenderEntity& captured : reversible) {
        if (!shown())
            co_return;
        // Starts from the tender as it was on opening and takes the active tab's present copy if
        // one has the same id. With no tabs or no match the first copy stands.
        TenderEntity present = captured;
        if (orders->state().hasTabs())
            for (const auto& t : orders->state().activeTab().payment.tenders)
                if (t.id == captured.id)
                    present = t;
        // Lets a retry walk the full list again: if the first of two tenders was reversed and the
        // tab no longer has it as approved, just the second is sent.
        if (present.status != TenderStatus::approved)
            continue;
        // The id noted on opening is used whatever the tab's copy holds now; m_reversible admits
        // no tender without one.
        present.transactionUuid = captured.transactionUuid;
        // A QCoro task starts running when called, so the request is already on its way before the
        // co_await below.
        auto pending = reverse(present);
        const std::optional<QString> failure = co_await std::move(pending);
        if (!shown())
            co_return;
        // The remaining tenders are not sent, and those already reversed stay so. reverse() has by
        // now recorded the failure on the tab; here it is just shown.
        if (failure) {
            m_error = *failure;
            setPhase(Phase::error);
            co_return;
        }
    }
    if (nearPay)
        nearPay->add(nev::Dismiss{});
    if (shown())
        setPhase(Phase::success);
}

// Clears the last failure from the tab and the terminal, then runs onCancelAndRefund() again from
// the start of the list.
QCoro::Task<void> CancelPaymentDialog::onRetry()
{
    if (m_phase != Phase::error)
        co_return;
    m_env->orders->add(ev::CancellationFailed{QString()});
    m_env->orders->add(ev::BeginCancellation{});
    // The terminal's state moves on from the last refusal, so the same refusal again is heard.
    if (m_env->nearPay)
        m_env->nearPay->add(nev::Dismiss{});
    // Set directly, not through setPhase(), so the confirmation is not drawn for a moment; the run
    // below moves to processing and rebuilds then.
    m_phase = Phase::confirmation;
    auto again = onCancelAndRefund();
    // Nothing follows this wait, so it does not matter whether the dialog still exists when it
    // ends.
    co_await std::move(again);
}

// Opens the dialog and returns at once; done is called later, when the route is popped. The tab
// reference need only last for this call.
CancelPaymentDialog* showCancelPaymentDialog(QWidget* context, std::shared_ptr<PaymentEnvironment> env, const SectionState& tab,
                                             std::function<void(std::optional<CancelDialogResult>)> done)
{
    // Built inside the window so its texts and colours follow the window's language and theme.
    auto* dialog = new CancelPaymentDialog(std::move(env), tab, std::move(done), context->window());
    const QColor barrier = ui::withOpacity(ui::Ctx::colorScheme(context).outline, 0.3);
    ui::ModalRoute* route = nullptr;
    // A window 639 wide gets the bottom sheet, one of 640 the dialog of at most 480.
    const bool sheet = ui::windowWidth(context) < 640;
    if (sheet) {
        ui::SheetOptions o;
        // Dragging would be a way out that the barrier lock in setPhase() does not cover while a
        // refund runs.
        o.enableDrag = false;
        o.barrierColor = barrier;
        route = ui::AppModal::sheet(context, dialog, o);
        // The kit's own slide runs on wall time and cannot be stopped where it stands when the
        // sheet closes mid-way: the dialog's entry takes its place.
        for (auto* slide : route->findChildren<QVariantAnimation*>(QString(), Qt::FindDirectChildrenOnly))
            slide->stop();
    } else {
        ui::DialogOptions o;
        o.maxWidth = 480;
        o.barrierColor = barrier;
        route = ui::AppModal::dialog(context, dialog, true, o);
    }
    // A sheet rises from the bottom edge; a dialog rises into place as it fades in.
    dialog->m_entry = ui::presentModal(route, sheet ? ui::AdaptiveModalShape::bottomSheet : ui::AdaptiveModalShape::dialog,
                                       ui::AdaptiveModalMotion::rise);
    // Until this call isShown() is false, so deliver() would ignore any choice and the caller
    // would get no result.
    dialog->setRoute(route);
    return dialog;
}

} // namespace tavrin::pos::payment
