/*
 * Leads an order through the collection of its tenders, one step at a time, and draws the current
 * step. The orders bloc's active tab holds the progress: a change of it queues a rebuild, which
 * replaces the whole view and then runs startPass() on a later turn to begin the step if it has
 * not begun. Card steps go to the terminal and its answers return through onTerminalState(); cash
 * steps wait for the button; the last step ends in finalizeOrder(). Since widgets do not outlive a
 * rebuild, animation start times, the sale's reference and the flags against double starts are
 * kept in the pane. Work that waits checks m_alive before it touches the pane again.
 */
#include "features/point_of_sale/view/payment/payment_collection_pane.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/common/sar_price.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "features/point_of_sale/view/payment/collection_tender_step.h"
#include "features/point_of_sale/view/payment/payment_motion.h"
#include "features/point_of_sale/view/payment/payment_style.h"
#include "features/point_of_sale/view/payment/payment_success_pane.h"
#include "features/point_of_sale/view/state/near_pay_bloc.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "core/utils/layout/app_tones.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin::pos::payment {

namespace ev = orders_event;
namespace nev = near_pay_event;
using K = NearPayState::Kind;

namespace {

// Null when no tab is open. The pointer leads into the bloc's state, so it is fetched afresh by
// each method and again after a wait, and finalizeOrder() copies the tab before it waits.
const SectionState* activeTab(const PosOrdersBloc& orders)
{
    const PosOrdersState& st = orders.state();
    return st.hasTabs() ? &st.activeTab() : nullptr;
}

} // namespace

// The numbered dots above the narrow step card; a change of step eases over 300 ms.
ProgressDots::ProgressDots(int count, int index, QWidget* parent)
    : QWidget(parent), m_count(count), m_index(index), m_from(index), m_change(new ui::Tween(this, kChangeMs, emphasizedCurve()))
{
    setObjectName(QStringLiteral("progressDots"));
    setFixedHeight(34);
}

void ProgressDots::animateFrom(int previousIndex, std::optional<qint64> since)
{
    // Stored before the comparison, so a call with the current index leaves the dots at rest.
    m_from = previousIndex;
    if (m_from == m_index)
        return;
    if (since)
        m_change->startAt(*since);
    else
        m_change->start();
}

double ProgressDots::changeProgress() const { return m_from == m_index ? 1.0 : m_change->value(); }

QColor ProgressDots::barColor(int k) const
{
    const auto& s = ui::Ctx::colorScheme(this);
    // Bar k joins dots k and k + 1 and is lit once the index has passed k. Moving from 1 to 2, bar
    // 0 is green in both states and stays so, while bar 1 blends from grey to green.
    auto of = [&](int index) { return k < index ? ui::tones::success : ui::withOpacity(s.outline, 0.35); };
    return ui::mixColor(of(m_from), of(m_index), changeProgress());
}

void ProgressDots::paintDot(QPainter& p, int k, int index, const QRectF& dot, double opacity)
{
    if (opacity <= 0)
        return;
    const auto& s = ui::Ctx::colorScheme(this);
    p.save();
    p.setOpacity(opacity);
    // A finished dot shows a check instead of its number. The early return needs its own restore()
    // to balance the save() above.
    if (k < index) {
        p.setPen(Qt::NoPen);
        p.setBrush(ui::tones::success);
        p.drawEllipse(dot);
        ui::paintActionGlyph(p, ui::ActionGlyph::check, dot.adjusted(6, 6, -6, -6), Qt::white);
        p.restore();
        return;
    }
    if (k == index) {
        p.setPen(Qt::NoPen);
        p.setBrush(ui::withOpacity(s.primary, 0.18));
        // The halo makes the 26 px dot 32 px wide. With the dot at y = 4 it spans 1 to 33, which
        // is why the widget is 34 high.
        p.drawEllipse(dot.adjusted(-3, -3, 3, 3));
        p.setBrush(s.primary);
        p.drawEllipse(dot);
        p.setPen(s.onPrimary);
    } else {
        p.setPen(QPen(ui::withOpacity(s.outline, 0.5), 1));
        p.setBrush(s.surfaceContainerHigh);
        p.drawEllipse(dot);
        p.setPen(s.onSurfaceVariant);
    }
    p.setFont(till::font(this, 12, 700));
    p.drawText(dot, Qt::AlignCenter, QString::number(k + 1));
    p.restore();
}

void ProgressDots::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double d = 26, bar = 28;
    // Three dots take 3 * 26 + 2 * 28 = 134 px, and the row is centred by that width.
    const double total = m_count * d + (m_count - 1) * bar;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double x = (width() - total) / 2;
    const double t = changeProgress();
    // 0 is done, 1 is current, 2 is still to come. Going from 1 to 2 among four dots, only dots 1
    // and 2 change class and are drawn twice; dots 0 and 3 are drawn once, since two half-opaque
    // layers would let the background show through in the middle of the change.
    auto lookOf = [](int k, int index) { return k < index ? 0 : k == index ? 1 : 2; };
    for (int k = 0; k < m_count; ++k) {
        // Right to left, only the place is reversed and the numbers stay: of three dots, the first
        // takes slot 2, at the right.
        const int slot = rtl ? m_count - 1 - k : k;
        const QRectF dot(x + slot * (d + bar), 4, d, d);
        if (k < m_count - 1) {
            // The bar leads towards the next dot, which lies to the left in right-to-left layouts.
            // A gap of 3 px at both ends leaves 22 of the 28 px.
            const double bx = rtl ? dot.left() - bar : dot.right();
            p.setPen(Qt::NoPen);
            p.setBrush(barColor(k));
            p.drawRoundedRect(QRectF(bx + 3, dot.center().y() - 1.5, bar - 6, 3), 1.5, 1.5);
        }
        // A dot whose look changes fades from the old look into the new.
        if (lookOf(k, m_from) != lookOf(k, m_index) && t < 1) {
            paintDot(p, k, m_from, dot, 1 - t);
            paintDot(p, k, m_index, dot, t);
        } else {
            paintDot(p, k, m_index, dot, 1);
        }
    }
}

namespace {

QPushButton* linkButton(QWidget* parent, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QStringLiteral("backLink"));
    b->setCursor(Qt::PointingHandCursor);
    b->setFlat(true);
    b->setFont(till::font(parent, 13.5, 600));
    b->setStyleSheet(QStringLiteral("QPushButton { border: none; color: %1; padding: 6px 12px; }")
                         .arg(ui::Ctx::colorScheme(parent).primary.name()));
    b->setFont(till::font(parent, 13.5, 600));
    return b;
}

} // namespace

PaymentCollectionPane::PaymentCollectionPane(std::shared_ptr<PaymentEnvironment> env, QWidget* parent)
    : QWidget(parent), m_env(std::move(env))
{
    setObjectName(QStringLiteral("paymentCollectionPane"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Read before the first rebuild(), which picks the arrangement from it. The window's width
    // counts, not the pane's own.
    m_narrow = ui::windowWidth(this) < kNarrowBelow;
    connect(m_env->orders.get(), &BlocBase::stateChanged, this, &PaymentCollectionPane::scheduleRebuild);
    // The terminal is optional. Without it a card step still starts its watch timer, which turns
    // the step into an error when it runs out.
    if (m_env->nearPay)
        connect(m_env->nearPay.get(), &BlocBase::stateChanged, this, &PaymentCollectionPane::onTerminalState);
    rebuild();
}

// Clearing the flag tells a waiting coroutine or an open dialog's callback that the pane is gone;
// they hold it weakly and test it before using any member.
PaymentCollectionPane::~PaymentCollectionPane()
{
    *m_alive = false;
    cancelTimeout();
}

// The stored index counts from 0 and the label from 1, so index 0 of 3 tenders reads "Step 1 of
// 3". buildStepContent() leaves before asking for a label when the index is past the last tender.
QString PaymentCollectionPane::stepLabel() const
{
    const SectionState* tab = activeTab(*m_env->orders);
    if (!tab)
        return {};
    const int i = tab->payment.collectionIndex;
    const int n = int(tab->payment.tenders.size());
    return ui::Ctx::isAr(this) ? QStringLiteral("خطوة %1 من %2").arg(i + 1).arg(n) : QStringLiteral("Step %1 of %2").arg(i + 1).arg(n);
}

void PaymentCollectionPane::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const bool narrow = ui::windowWidth(this) < kNarrowBelow;
    // Only crossing the threshold calls for a rebuild, so dragging the window's edge does not
    // recreate the view at each resize event.
    if (narrow != m_narrow) {
        m_narrow = narrow;
        scheduleRebuild();
    }
}

void PaymentCollectionPane::scheduleRebuild()
{
    // Several changes in one turn of the event loop lead to one rebuild. The delay also matters
    // because rebuild() deletes the buttons: done directly from a click handler it would destroy
    // the button that is still sending the signal.
    if (m_rebuildQueued)
        return;
    m_rebuildQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the rebuild, so a change that arrives during it can queue the next one.
        m_rebuildQueued = false;
        rebuild();
    });
}

void PaymentCollectionPane::rebuild()
{
    const SectionState* tab = activeTab(*m_env->orders);
    const bool complete = tab && tab->payment.completedReceiptData;
    // The success view is built once per arrangement: it prints by itself once and guards "New Order".
    if (complete && m_success && m_success->isNarrow() == m_narrow && m_content == Content::success)
        return;
    // The old body takes its child widgets with it, so the button pointers are cleared right after
    // and stay null unless the new content creates those buttons.
    delete m_body;
    m_body = new QWidget(this);
    layout()->addWidget(m_body);
    m_cashButton = nullptr;
    m_retryButton = nullptr;
    m_cancelButton = nullptr;
    m_backLink = nullptr;
    m_content = Content::none;
    if (!tab) {
        m_body->show();
        return;
    }
    const auto& s = ui::Ctx::colorScheme(this);
    auto successPane = [&](bool narrow) {
        // The reference that finalising handed over comes first; the receipt's own number stands
        // in when this pane has not received one.
        const QString reference = m_reference.value_or(tab->payment.completedReceiptData->referenceNumber);
        // Only the first success view made by this pane may print by itself. When the window later
        // crosses the width threshold a second view is built, and it gets false so the receipt is
        // not printed again.
        const bool autoPrint = !m_autoPrinted;
        m_autoPrinted = true;
        m_success = new PaymentSuccessPane(m_env, tab->payment.completedReceiptData, m_receiptBytes,
                                           QString::number(tab->order.id), reference, narrow, autoPrint, m_body);
        m_content = Content::success;
        return m_success.data();
    };
    if (m_narrow) {
        auto* col = new QVBoxLayout(m_body);
        col->setContentsMargins(12, 10, 12, 12);
        col->setSpacing(10);
        if (complete) {
            col->setContentsMargins(0, 0, 0, 0);
            col->addWidget(successPane(true));
        } else {
            if (tab->payment.tenders.size() > 1) {
                const int count = int(tab->payment.tenders.size());
                auto* dots = new ProgressDots(count, tab->payment.collectionIndex, m_body);
                // The dots are new widgets after each rebuild, so the previous index and the start
                // of its change are remembered outside them. The key joins order and tender count,
                // for example "17/3": another order, or a changed number of tenders, does not ease
                // from an unrelated position.
                if (auto c = m_dotsMemory.track(QString::number(tab->order.id) + QLatin1Char('/') + QString::number(count),
                                                tab->payment.collectionIndex, ui::motionClockMs(this)))
                    dots->animateFrom(c->from, c->since);
                col->addWidget(dots);
            }
            auto* card = new QWidget(m_body);
            card->setObjectName(QStringLiteral("stepCard"));
            card->setAttribute(Qt::WA_StyledBackground);
            card->setStyleSheet(QStringLiteral("#stepCard { background: %1; border-radius: 18px; }").arg(till::cardFill(this).name()));
            auto* cc = new QVBoxLayout(card);
            cc->setContentsMargins(16, 16, 16, 16);
            cc->addWidget(buildStepContent(*tab, true));
            col->addWidget(card, 1);
        }
    } else {
        auto* row = new QHBoxLayout(m_body);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(buildLeftPane(*tab), 1);
        auto* divider = new QWidget(m_body);
        divider->setFixedWidth(2);
        divider->setStyleSheet(QStringLiteral("background: %1;").arg(s.primary.name()));
        row->addWidget(divider);
        auto* right = new QWidget(m_body);
        right->setObjectName(QStringLiteral("collectionRightPane"));
        // The right side takes a fixed 40% of the window, 512 px of 1280, and the left pane
        // stretches over the rest.
        right->setFixedWidth(int(0.4 * ui::windowWidth(this)));
        auto* rc = new QVBoxLayout(right);
        rc->setContentsMargins(complete ? 0 : 20, complete ? 0 : 20, complete ? 0 : 20, complete ? 0 : 20);
        if (complete) {
            rc->addWidget(successPane(false));
        } else {
            rc->addWidget(buildStepContent(*tab, false));
        }
        row->addWidget(right);
    }
    m_body->show();
    // Starting the step waits for the next turn, so the events it adds are not raised in the
    // middle of building the view. The early returns above skip it: neither a missing tab nor a
    // success view already in place has a step to start.
    QTimer::singleShot(0, this, &PaymentCollectionPane::startPass);
}

QWidget* PaymentCollectionPane::buildLeftPane(const SectionState& tab)
{
    const auto& s = ui::Ctx::colorScheme(this);
    auto* left = new QWidget(m_body);
    left->setObjectName(QStringLiteral("collectionLeftPane"));
    auto* col = new QVBoxLayout(left);
    col->setContentsMargins(int(0.03 * ui::windowWidth(this)), 24, int(0.03 * ui::windowWidth(this)), 24);
    col->setSpacing(10);
    const double total = tab.total();
    const int i = tab.payment.collectionIndex;
    const auto& tenders = tab.payment.tenders;
    const int n = int(tenders.size());
    const bool all = tab.payment.completedReceiptData != nullptr;
    auto* totalLabel = new ui::SarPrice(money(total), ui::Ctx::textTheme(this)[ui::TextRole::displaySmall].withWeight(800).withColor(s.onSurface), left);
    totalLabel->setObjectName(QStringLiteral("collectionTotal"));
    col->addWidget(totalLabel, 0, Qt::AlignLeading);
    // A single tender gets no list, as the total above and the step on the right already say it
    // all.
    if (n > 1) {
        const qint64 now = ui::motionClockMs(this);
        for (int k = 0; k < n; ++k) {
            const auto& t = tenders[size_t(k)];
            if (k > 0) {
                // Connector k stands above step k and is lit once the collection has reached that
                // step: with index 1 of 3 tenders, connector 1 is lit and connector 2 is not. It
                // is remembered under the id of the tender below it.
                auto* connector = new StepConnector(all || i >= k, left);
                if (auto c = m_connectorMemory.track(t.id, connector->lit(), now))
                    connector->animateFrom(c->from, c->since);
                col->addWidget(connector);
            }
            std::optional<QString> subtitle;
            if (t.isCard())
                subtitle = t.method;
            // With index 1 of 3 the rows are done, active and upcoming. Once the receipt exists
            // all of them are done, whatever the index says.
            auto* step = new CollectionTenderStep(t, !all && k == i, all || k < i, subtitle, left);
            if (auto c = m_stepMemory.track(t.id, step->look(), now))
                step->animateFrom(c->from, c->since);
            col->addWidget(step);
        }
    }
    col->addStretch(1);
    auto* divider = new QWidget(left);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(s.outlineVariant.name()));
    col->addWidget(divider);
    double before = 0;
    // The index can equal the number of tenders after the last step, so the loop stops at n and
    // the current amount falls to 0.
    for (int k = 0; k < std::min(i, n); ++k)
        before += tenders[size_t(k)].amount;
    const double current = i < n ? tenders[size_t(i)].amount : 0;
    // For a total of 100 split into 40, 35 and 25, index 1 gives 100 - 40 - 35 = 25. The lower
    // bound keeps rounding, or tenders that exceed the total, from showing a negative remainder.
    const double after = std::max(0.0, total - before - current);
    QString caption;
    QColor tone = till::successText(this);
    double amount = after;
    if (all) {
        caption = ui::tx(this, "All collected", "تم تحصيل الكل");
        amount = total;
    } else if (i >= n - 1) {
        caption = ui::tx(this, "Final payment", "الدفعة الأخيرة");
    } else {
        caption = ui::tx(this, "Remaining after this", "المتبقي بعد هذه");
        // The warning role: the plain amber is too pale as text on the light pane.
        tone = ui::AppColorsContext::colors(this).warning;
    }
    auto* summary = new QHBoxLayout;
    auto* cap = textLabel(left, caption, 16, 700, tone);
    cap->setObjectName(QStringLiteral("summaryCaption"));
    summary->addWidget(cap);
    summary->addStretch(1);
    summary->addWidget(new ui::SarPrice(money(amount), ui::Ctx::textTheme(this)[ui::TextRole::titleLarge].withWeight(800).withColor(tone), left));
    col->addLayout(summary);
    return left;
}

// Picks the kind of content from the tab and the pane's flags and records it in m_content, which
// then decides the badge's motion and the buttons below.
QWidget* PaymentCollectionPane::buildStepContent(const SectionState& tab, bool compact)
{
    const auto& s = ui::Ctx::colorScheme(this);
    const int i = tab.payment.collectionIndex;
    const auto& tenders = tab.payment.tenders;
    const int n = int(tenders.size());
    auto* box = new QWidget(m_body);
    box->setObjectName(QStringLiteral("stepContent"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(compact ? 8 : 12);
    // Past the last tender there is no amount to ask for, so a plain placeholder without buttons
    // is shown. This return also protects the access to tenders[i] below.
    if (i >= n) {
        m_content = Content::progress;
        auto* l = textLabel(box, QStringLiteral("…"), 28, 700, s.primary);
        l->setAlignment(Qt::AlignCenter);
        col->addWidget(l, 1);
        return box;
    }
    const TenderEntity& tender = tenders[size_t(i)];
    struct Look {
        ui::ActionGlyph icon;
        QColor tone;
        QString title;
        QString explanation;
    } look;
    // The order of these tests is the priority. A stored sale whose receipt failed comes first, so
    // that its retry finishes the receipt and does not go back to collecting. The approved view
    // comes before the waiting view, because the tender is still the current one during the pause.
    if (m_finalizeError && tab.payment.writtenOrder) {
        m_content = Content::receiptRetry;
        look = {ui::ActionGlyph::warning, ui::tones::amber, ui::tx(this, "Receipt not finished", "لم يكتمل الإيصال"),
                ui::tx(this, "The sale is stored. Retry to finish its receipt.", "تم حفظ البيع. أعد المحاولة لإكمال الإيصال.")
                    + QStringLiteral("\n") + *m_finalizeError};
    } else if (m_approvalShown) {
        m_content = Content::cardApproved;
        look = {ui::ActionGlyph::check, ui::tones::success, ui::tx(this, "Card Approved", "تمت الموافقة على البطاقة"),
                ui::tx(this, "Transaction authorized successfully", "تمت الموافقة على المعاملة بنجاح")};
    } else if (!tab.payment.collectionError && tender.isCard()) {
        m_content = Content::cardWaiting;
        look = {ui::ActionGlyph::card, ui::tones::info, ui::tx(this, "Charge Card", "شحن البطاقة"),
                ui::tx(this, "Ask the customer to tap, insert, or swipe their card on the terminal now.",
                   "اطلب من العميل تمرير أو إدخال أو تقريب بطاقته على الجهاز الآن.")};
    } else if (!tab.payment.collectionError) {
        m_content = Content::cash;
        look = {ui::ActionGlyph::cash, ui::tones::success, ui::tx(this, "Collect Cash", "تحصيل النقد"),
                ui::tx(this, "Count the cash from the customer and confirm the amount is correct.",
                   "عد النقد من العميل وتأكد من صحة المبلغ.")};
    } else {
        m_content = Content::error;
        look = {ui::ActionGlyph::cross, s.error, ui::tx(this, "Payment Declined", "تم رفض الدفع"), *tab.payment.collectionError};
    }
    col->addStretch(1);
    const QString step = stepLabel();
    // Step label, badge and title sit together: the badge's room for its overshoot takes the place
    // of the gaps around it, so the view rests where it would without the motion.
    const int gap = compact ? 8 : 12;
    auto* head = new QVBoxLayout;
    head->setSpacing(0);
    // Arabic script has no capitals, so only the English label is raised to upper case.
    auto* stepL = textLabel(box, ui::Ctx::isAr(this) ? step : step.toUpper(), compact ? 11.5 : 12.5, 700, s.onSurfaceVariant);
    stepL->setObjectName(QStringLiteral("stepLabel"));
    stepL->setAlignment(Qt::AlignCenter);
    head->addWidget(stepL);
    auto* badge = new IconBadge(look.icon, look.tone, compact ? 64 : 84, false, box);
    badge->setObjectName(QStringLiteral("stepBadge"));
    badge->setRoom(gap);
    const qint64 now = ui::motionClockMs(this);
    if (m_content == Content::cardApproved) {
        // The start time outlives the badge: a rebuild during the approval pause continues the
        // spring instead of replaying it. Any other content clears it, so the next approved card
        // springs from the beginning.
        if (!m_approvedSince)
            m_approvedSince = now;
        badge->springIn(compact ? kApprovedSpringCompactMs : kApprovedSpringMs, m_approvedSince);
    } else {
        m_approvedSince.reset();
    }
    if (m_content == Content::cardWaiting) {
        // Kept for the same reason as the approval time, so the pulse does not jump when the
        // waiting view is rebuilt. The narrow badge pulses in size, the wide one in opacity.
        if (!m_waitingSince)
            m_waitingSince = now;
        if (compact)
            badge->pulseScale(kCardGrowCycleMs, 0.06, m_waitingSince);
        else
            badge->pulseOpacity(kCardPulseMs, 0.5, m_waitingSince);
    } else {
        m_waitingSince.reset();
    }
    head->addWidget(badge, 0, Qt::AlignHCenter);
    auto* title = textLabel(box, look.title, compact ? 19 : 23, 800, s.onSurface);
    title->setObjectName(QStringLiteral("stepTitle"));
    title->setAlignment(Qt::AlignCenter);
    head->addWidget(title);
    col->addLayout(head);
    col->addWidget(new ui::SarPrice(money(tender.amount),
                                    ui::Ctx::textTheme(this)[compact ? ui::TextRole::headlineSmall : ui::TextRole::headlineMedium]
                                        .withWeight(800)
                                        .withColor(s.onSurface),
                                    box),
                   0, Qt::AlignHCenter);
    auto* expl = textLabel(box, look.explanation, compact ? 13 : 14, 500, s.onSurfaceVariant, true);
    expl->setObjectName(QStringLiteral("stepExplanation"));
    expl->setAlignment(Qt::AlignCenter);
    col->addWidget(expl);
    col->addSpacing(compact ? 6 : 12);
    const int buttonH = compact ? 50 : 56;
    const bool cancelling = tab.payment.isCancelling;
    auto addBack = [&] {
        // No way back is offered while a cancellation is already under way.
        if (cancelling)
            return;
        // The arrow points to the start edge: right in Arabic (arrows are not mirrored with the text);
        // the leading mark keeps it at the start of the Arabic line.
        m_backLink = linkButton(box, ui::tx(this, "← Back", "\u200F→ العودة"));
        connect(m_backLink, &QPushButton::clicked, this, &PaymentCollectionPane::onCancelCollection);
        col->addWidget(m_backLink, 0, Qt::AlignHCenter);
    };
    switch (m_content) {
    case Content::cash:
        m_cashButton = new ui::AppToneButton(QStringLiteral("✓  ") + ui::tx(this, "Cash Received — Confirm", "تم استلام النقد — تأكيد"),
                                        ui::AppToneButton::Kind::filled, ui::tones::success, std::nullopt, buttonH, box);
        m_cashButton->setObjectName(QStringLiteral("cashConfirm"));
        connect(m_cashButton, &QPushButton::clicked, this, &PaymentCollectionPane::onCashConfirmed);
        col->addWidget(m_cashButton);
        addBack();
        break;
    case Content::cardWaiting: {
        auto* pill = new TerminalPill(ui::tx(this, "Waiting for terminal", "في انتظار الجهاز"), box);
        // m_waitingSince was set above for this very content, so it holds a value here. Sharing it
        // keeps the pill's loader running on across rebuilds along with the badge.
        pill->loader()->setEpoch(*m_waitingSince);
        col->addWidget(pill, 0, Qt::AlignHCenter);
        addBack();
        break;
    }
    case Content::error:
    case Content::receiptRetry:
        m_retryButton = new ui::AppToneButton(ui::tx(this, "Retry", "إعادة المحاولة"), ui::AppToneButton::Kind::filled, s.primary,
                                         ui::ActionGlyph::refresh, buttonH, box);
        m_retryButton->setObjectName(QStringLiteral("retryButton"));
        // The state is fixed when the button is built, so the end of the retry lock has to ask for
        // a rebuild to enable it again.
        m_retryButton->setEnabled(!m_retryLocked && !m_finalising);
        if (m_content == Content::error) {
            connect(m_retryButton, &QPushButton::clicked, this, &PaymentCollectionPane::onRetryCard);
            col->addWidget(m_retryButton);
            m_cancelButton = new ui::AppToneButton(ui::tx(this, "Cancel", "إلغاء"), ui::AppToneButton::Kind::outlined, s.onSurfaceVariant,
                                              std::nullopt, buttonH, box);
            m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
            connect(m_cancelButton, &QPushButton::clicked, this, [this] {
                // The tab is looked up at the click, since the one this view was built from may
                // have been replaced by then.
                const SectionState* t = activeTab(*m_env->orders);
                if (t && !t->payment.isCancelling)
                    onCancelCollection();
            });
            col->addWidget(m_cancelButton);
        } else {
            // Retrying here repeats only the finalising; no tender goes to the terminal again.
            connect(m_retryButton, &QPushButton::clicked, this, [this] { finalizeOrder(); });
            col->addWidget(m_retryButton);
        }
        break;
    // The approved view has no buttons, as onCardApproved() moves on by itself after its pause.
    default: break;
    }
    col->addStretch(1);
    return box;
}

// Runs after each rebuild of an unfinished collection, so it must be harmless when repeated. The
// error test keeps a declined card from being sent again until the error is cleared, and the
// dialog test keeps a new charge from starting while the cashier is being asked about cancelling.
void PaymentCollectionPane::startPass()
{
    const SectionState* tab = activeTab(*m_env->orders);
    if (!tab || tab->viewMode != PosViewMode::collecting || tab->payment.completedReceiptData)
        return;
    if (tab->payment.collectionIndex >= int(tab->payment.tenders.size()) || tab->payment.collectionError
        || tab->payment.isCancelling || m_dialogOpen)
        return;
    startCurrentStep();
}

void PaymentCollectionPane::startCurrentStep()
{
    const SectionState* tab = activeTab(*m_env->orders);
    if (!tab)
        return;
    const int i = tab->payment.collectionIndex;
    const int n = int(tab->payment.tenders.size());
    // While the approved view is up its pause decides what comes next (an approval found on a
    // retry would otherwise be passed over at once).
    if (i >= n || i == m_startedStep || m_approvalShown)
        return;
    // Marked before anything is sent: later passes for the same index stop at the test above, so
    // one tender is not charged twice. -1 means no step is marked and lets the next pass try
    // again.
    m_startedStep = i;
    m_approvalShown = false;
    const TenderEntity tender = tab->payment.tenders[size_t(i)];
    // A tender that is already approved is passed over without a charge: at index 0 of 2 the
    // collection moves to the next tender, at index 1 the order is finalised.
    if (tender.status == TenderStatus::approved) {
        m_startedStep = -1;
        if (i + 1 < n)
            m_env->orders->add(ev::AdvanceCollectionStep{});
        else
            finalizeOrder();
        return;
    }
    // Cash has nothing to start and no time limit; it waits for onCashConfirmed().
    if (!tender.isCard())
        return;
    // onRetryCard() has already sent its own request to the terminal, so this one pass must not
    // add a second. The flag is used up here.
    if (m_skipNextCardStart) {
        m_skipNextCardStart = false;
        m_startedStep = -1;
    } else if (m_env->nearPay) {
        const K kind = m_env->nearPay->state().kind;
        // purchaseApproved counts as ready because the terminal still reports the previous card
        // when the next one of a split payment is due.
        if (kind == K::ready || kind == K::purchaseApproved) {
            m_env->nearPay->add(nev::ProcessTender{tender.id, tender.amount});
        } else {
            // From these states the terminal must be initialised before it can take a card. The
            // step is left unmarked, and the ready state that follows triggers a rebuild whose
            // pass sends the tender.
            if (kind == K::uninitialized || kind == K::initFailed || kind == K::reversalSucceeded || kind == K::reversalFailed
                || kind == K::reconciled || kind == K::reconcileFailed)
                m_env->nearPay->add(nev::ReInitialize{});
            // While the terminal is processing the step stays marked, so passes in the meantime do
            // not try to send it again.
            if (kind != K::processing)
                m_startedStep = -1;
        }
    }
    // The watch covers each way through the card branch, including the wait for an initialisation,
    // so a silent terminal ends in an error and not in an endless waiting view.
    startTimeout();
}

void PaymentCollectionPane::onTerminalState()
{
    const SectionState* tab = activeTab(*m_env->orders);
    if (!tab || tab->viewMode != PosViewMode::collecting)
        return;
    const int i = tab->payment.collectionIndex;
    if (i >= int(tab->payment.tenders.size()))
        return;
    const TenderEntity& current = tab->payment.tenders[size_t(i)];
    const NearPayState st = m_env->nearPay->state();
    switch (st.kind) {
    case K::ready:
        // An error left on the tab would make startPass() refuse the step, so it is cleared before
        // the step is unmarked and a rebuild is queued.
        if (tab->payment.collectionError)
            m_env->orders->add(ev::SetCollectionError{std::nullopt});
        m_startedStep = -1;
        scheduleRebuild();
        break;
    case K::purchaseApproved:
        // The ids are compared so that a late answer about another tender is not credited to the
        // current one; the same holds for a failure below.
        if (st.tenderId == current.id)
            onCardApproved();
        break;
    case K::purchaseFailed:
        if (st.tenderId == current.id)
            onCardFailed(st.message);
        break;
    case K::initFailed:
        // A failed initialisation names no tender. It stops a card step but leaves a cash step
        // alone, since cash does not need the terminal.
        if (current.isCard())
            onCardFailed(st.message);
        break;
    default: break;
    }
}

// Callers do not wait for the returned task: it runs up to the pause at once and goes on by itself
// later, possibly after the pane has been destroyed.
QCoro::Task<void> PaymentCollectionPane::onCardApproved()
{
    // The watch stops before the pause, as it could otherwise run out and report an error for an
    // approved card.
    cancelTimeout();
    m_approvalShown = true;
    scheduleRebuild();
    // The weak pointer lives in the coroutine's own frame, so it can be tested after the pause
    // even when the pane's members no longer exist.
    std::weak_ptr<bool> alive = m_alive;
    auto pause = delay(m_env->timerFactory(), kApprovalPauseMs);
    co_await std::move(pause);
    if (alive.expired() || !*alive.lock())
        co_return;
    const SectionState* tab = activeTab(*m_env->orders);
    if (!tab)
        co_return;
    if (tab->payment.collectionIndex + 1 < int(tab->payment.tenders.size())) {
        // Lowered before the advance, because startCurrentStep() does nothing while the approved
        // view is up. On the last tender it stays raised, and the approved view remains while the
        // order is finalised.
        m_approvalShown = false;
        scheduleRebuild();
        m_env->orders->add(ev::AdvanceCollectionStep{});
    } else {
        auto done = finalizeOrder();
        co_await std::move(done);
    }
}

void PaymentCollectionPane::onCardFailed(const QString& message)
{
    cancelTimeout();
    // The error lives on the tab, not in the pane: the change of state brings the rebuild that
    // shows it and also holds back further passes.
    m_env->orders->add(ev::SetCollectionError{message});
}

void PaymentCollectionPane::startTimeout()
{
    // Starting again replaces a running watch, so at most one is active and the time counts from
    // the latest start.
    cancelTimeout();
    m_cardWatch = m_env->timerFactory().create();
    m_cardWatch->setSingleShot(true);
    connect(m_cardWatch.get(), &Timer::timeout, this, &PaymentCollectionPane::onWatchExpired);
    m_cardWatch->start(kCardWatchMs);
}

void PaymentCollectionPane::cancelTimeout()
{
    if (m_cardWatch) {
        m_cardWatch->stop();
        // Releasing the timer empties m_cardWatch, so a second call does nothing. Deletion is left
        // to the event loop, which also allows a call from inside the timer's own signal.
        m_cardWatch.release()->deleteLater();
    }
}

void PaymentCollectionPane::onWatchExpired()
{
    // A finished order or an error already on the tab needs no second message, so the expiry is
    // dropped.
    const SectionState* tab = activeTab(*m_env->orders);
    if (!tab || tab->payment.completedReceiptData || tab->payment.collectionError)
        return;
    // The terminal's close returns at once here; it cannot hold the pane.
    if (m_env->closeTerminal)
        m_env->closeTerminal();
    m_env->orders->add(ev::SetCollectionError{kNotResponding});
}

void PaymentCollectionPane::onCashConfirmed()
{
    const SectionState* tab = activeTab(*m_env->orders);
    if (!tab)
        return;
    // With a single tender 0 + 1 < 1 is false and the order is finalised at once; with two, the
    // first confirmation only advances.
    if (tab->payment.collectionIndex + 1 < int(tab->payment.tenders.size()))
        m_env->orders->add(ev::AdvanceCollectionStep{});
    else
        finalizeOrder();
}

void PaymentCollectionPane::onRetryCard()
{
    if (m_retryLocked)
        return;
    // The lock drops further presses for kRetryLockMs, so a double click sends one request.
    m_retryLocked = true;
    m_retryUnlock = m_env->timerFactory().create();
    m_retryUnlock->setSingleShot(true);
    connect(m_retryUnlock.get(), &Timer::timeout, this, [this] {
        m_retryLocked = false;
        scheduleRebuild();
    });
    m_retryUnlock->start(kRetryLockMs);
    const SectionState* tab = activeTab(*m_env->orders);
    if (!tab || tab->payment.collectionIndex >= int(tab->payment.tenders.size()))
        return;
    const TenderEntity tender = tab->payment.tenders[size_t(tab->payment.collectionIndex)];
    m_env->orders->add(ev::SetCollectionError{std::nullopt});
    m_startedStep = -1;
    // Passes run on a later turn, so the flag is in place before the cleared error lets one
    // through.
    m_skipNextCardStart = true;
    if (m_env->nearPay)
        m_env->nearPay->add(nev::RetryTender{tender.id, tender.amount});
    startTimeout();
    scheduleRebuild();
}

void PaymentCollectionPane::onCancelCollection()
{
    // Stopped first, so the watch cannot put an error on the step while the cashier is leaving it
    // or answering the dialog.
    cancelTimeout();
    const SectionState* tab = activeTab(*m_env->orders);
    if (!tab)
        return;
    // Locked payments cannot simply be dropped, so the dialog decides; without them the collection
    // is cancelled right away at the end of this method.
    if (tab->hasLockedPayments()) {
        if (m_dialogOpen)
            return;
        m_dialogOpen = true;
        std::weak_ptr<bool> alive = m_alive;
        // The id is taken now, because another tab may be active by the time the dialog closes.
        const QString tabId = QString::number(tab->order.id);
        showCancelPaymentDialog(this, m_env, *tab, [this, alive, tabId](std::optional<CancelDialogResult> r) {
            if (alive.expired() || !*alive.lock())
                return;
            m_dialogOpen = false;
            // After a reversal the collection is cancelled first and its tab removed second. Going
            // back pauses the collection and keeps the tab; continuing, or closing without a
            // choice, only clears m_dialogOpen.
            if (r == CancelDialogResult::reversed) {
                cancelTimeout();
                m_startedStep = -1;
                m_env->orders->add(ev::CancelCollection{});
                m_env->orders->add(ev::RemoveTab{tabId});
            } else if (r == CancelDialogResult::back) {
                cancelTimeout();
                m_startedStep = -1;
                m_env->orders->add(ev::PauseCollection{});
            }
        });
        return;
    }
    // Without this reset, a new collection at the same index would look already started and its
    // card would not be sent.
    m_startedStep = -1;
    m_env->orders->add(ev::CancelCollection{});
}

// Reached from the cash button, the approved card, an already approved last tender and the receipt
// retry, so it guards itself against overlapping calls.
QCoro::Task<void> PaymentCollectionPane::finalizeOrder()
{
    // A second call while the first is still waiting returns at once, so the same order is not
    // handed to finalize twice in parallel.
    if (m_finalising || !m_env->finalize)
        co_return;
    m_finalising = true;
    const SectionState* active = activeTab(*m_env->orders);
    if (!active || active->payment.completedReceiptData) {
        m_finalising = false;
        co_return;
    }
    SectionState tab = *active; // read once: later changes of the tab do not reach this sale
    std::weak_ptr<bool> alive = m_alive;
    auto pending = m_env->finalize(tab);
    const FinalizeOutcome out = co_await std::move(pending);
    if (alive.expired() || !*alive.lock())
        co_return; // the pane is gone; the stored sale stays on its tab
    // Released only after the test that the pane still exists, and before the outcome is handled,
    // so a failed attempt can be retried.
    m_finalising = false;
    // Kept from failed attempts too: if a retry brings no number of its own, the success view
    // still shows the earlier one.
    if (out.referenceNumber)
        m_reference = out.referenceNumber;
    switch (out.kind) {
    case FinalizeOutcome::Kind::noSession: break;
    case FinalizeOutcome::Kind::failed:
        // Takes the approved view down, so the queued rebuild can show the receipt retry once the
        // sale is stored.
        m_approvalShown = false;
        // A step worded in English only still says why in Arabic.
        m_finalizeError = L10nText{out.error, out.errorAr}.resolve(ui::Ctx::locale(this));
        ui::showCustomSnackBarOverlay(this, ui::tx(this, "Order failed: ", "فشل الطلب: ") + *m_finalizeError, true, m_env->timers);
        scheduleRebuild();
        break;
    case FinalizeOutcome::Kind::finalized:
        m_finalizeError.reset();
        // The bytes must be in place before CollectionComplete is added, because the state it
        // brings builds the success view, which receives them in its constructor.
        m_receiptBytes = out.receiptPdf;
        m_env->orders->add(ev::CollectionComplete{out.receipt});
        break;
    }
}

} // namespace tavrin::pos::payment
