/*
 * Draws the payment screen and turns taps and keys into events for the orders container, whose
 * state it then shows. buildLayout deletes and remakes the widget tree when the window crosses a
 * size step or the payment configuration arrives; rebuild only refills that tree from the active
 * tab. The handlers read the current state, check the action and add events, leaving the amounts
 * on screen alone, since the container's stateChanged signal queues the rebuild that shows the
 * result. Amounts being typed live in the tab's payment state as a text buffer with a pre-filled
 * flag, so they outlast a remade layout.
 */
#include "features/point_of_sale/view/payment/payment_pane.h"

#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/common/sar_price.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "features/point_of_sale/domain/services/money_rules.h"
#include "features/point_of_sale/view/payment/payment_style.h"
#include "features/point_of_sale/view/payment/tender_tile.h"
#include "features/point_of_sale/view/state/near_pay_bloc.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "features/point_of_sale/view/till/pos_keypad.h"
#include "features/point_of_sale/view/till/till_style.h"
#include "core/utils/layout/app_tones.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tavrin::pos::payment {

namespace ev = orders_event;

namespace {

// The pane's buffer rule for a tender being selected: its amount with two decimals, pre-filled, when above 0.
QString bufferFor(double amount) { return amount > 0 ? money(amount) : QString(); }

// Text that is not a number counts as 0. That covers the empty buffer and a lone ".", so callers
// can compare the result without testing the text first.
double bufferValue(const QString& b)
{
    bool ok = false;
    const double v = b.toDouble(&ok);
    return ok ? v : 0;
}

// Process-wide: a validation being handled ignores a second one.
bool g_validating = false;

// The chip form is the narrow layout's lower button, 46 px against 56 px. The object name differs
// too, so a lookup by name depends on which layout is up.
QPushButton* methodButton(QWidget* parent, const QString& text, ui::ActionGlyph icon, QColor tone, bool chip)
{
    auto* b = new ui::AppToneButton(text, ui::AppToneButton::Kind::outlined, tone, icon, chip ? 46 : 56, parent);
    b->setObjectName(chip ? QStringLiteral("methodChip") : QStringLiteral("sideActionButton"));
    return b;
}

} // namespace

// The wide share is a fraction of the window, the middle range is fixed, and no value means the
// narrow layout. A 1300 px window gives 429, a 1000 px one 380, and a 900 px one none. The wide
// test has to come first, because a wide window also passes the second one.
std::optional<double> PaymentPane::endPaneWidthFor(double w)
{
    if (w >= kWideFrom)
        return 0.33 * w;
    if (w >= kNarrowBelow)
        return 380;
    return std::nullopt;
}

// A window 600 px tall gives 31.8, rounded to 32; 700 px gives 37.1, so 37; from about 720 px up
// the result stays at 38.
int PaymentPane::narrowKeyHeightFor(double windowHeight) { return std::clamp(int(std::lround(0.053 * windowHeight)), 32, 38); }

// The first layout is built before the configuration is known, then loadConfig builds it again
// once there is an answer. m_narrow has to be set before buildLayout, which picks its branch by
// it.
PaymentPane::PaymentPane(std::shared_ptr<PaymentEnvironment> env, QWidget* parent) : QWidget(parent), m_env(std::move(env))
{
    setObjectName(QStringLiteral("paymentPane"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_narrow = ui::windowWidth(this) < kNarrowBelow;
    buildLayout();
    // Redrawn from the event loop: a tile's own tap must not delete the tile under it.
    connect(m_env->orders.get(), &BlocBase::stateChanged, this, &PaymentPane::rebuild, Qt::QueuedConnection);
    // The card terminal's container is optional. Only a failed initialisation is reported here;
    // its other states pass without a message.
    if (m_env->nearPay) {
        connect(m_env->nearPay.get(), &BlocBase::stateChanged, this, [this] {
            const NearPayState& st = m_env->nearPay->state();
            if (st.kind == NearPayState::Kind::initFailed)
                ui::showCustomSnackBarOverlay(this, st.message, true, m_env->timers);
        });
    }
    loadConfig();
}

// Without a loader in the environment, m_config stays empty and hasCash and hasCard go on
// answering for a null configuration.
QCoro::Task<void> PaymentPane::loadConfig()
{
    if (!m_env->paymentConfig)
        co_return;
    // The pane can be destroyed while the coroutine is suspended. The guarded pointer turns null
    // then, and no member may be touched after the await until it has been checked.
    QPointer<PaymentPane> self(this);
    auto pending = m_env->paymentConfig();
    std::optional<PosConfigurationEntity> config = co_await std::move(pending);
    if (!self)
        co_return;
    m_config = std::move(config);
    // A full layout is needed rather than a rebuild, because the cash and card buttons are created
    // only there, according to hasCash and hasCard.
    buildLayout();
}

// The services are asked with a null pointer while no configuration is held, so what is offered
// before or without one is decided in PosConfigurationEntity, not here.
bool PaymentPane::hasCash() const { return PosConfigurationEntity::offersCash(m_config ? &*m_config : nullptr); }
bool PaymentPane::hasCard() const { return PosConfigurationEntity::offersCard(m_config ? &*m_config : nullptr); }

// Remakes the layout only when something it depends on has changed, since doing so deletes the
// whole tree. End pane widths are compared in whole pixels: going from 1210 to 1211 px wide moves
// the share from 399.3 to 399.63, both 399, and nothing is remade.
void PaymentPane::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const bool narrow = ui::windowWidth(this) < kNarrowBelow;
    const auto end = endPaneWidthFor(ui::windowWidth(this));
    // The narrow keys follow the window's height, so a change of height alone can call for a new
    // layout there. The wide layout's keys have a fixed height and need no such test.
    const bool keysChanged = narrow && narrowKeyHeightFor(ui::windowHeight(this)) != m_keyHeight;
    if (narrow != m_narrow || (end && int(*end) != m_endWidth) || keysChanged) {
        m_narrow = narrow;
        buildLayout();
    }
}

// Replaces the content widget and everything in it, then fills it through rebuild. Pointers to the
// old children are dead after the delete, so each one must be either cleared at the top or
// assigned again in both branches. A new child that exists in one layout only belongs with those
// cleared.
void PaymentPane::buildLayout()
{
    delete m_content;
    m_tiles = nullptr;
    const auto& s = ui::Ctx::colorScheme(this);
    m_content = new QWidget(this);
    layout()->addWidget(m_content);
    // These two stay null when the configuration doesn't offer the method, and rebuild tests them
    // before use.
    m_cash = m_card = nullptr;
    // Only the narrow layout has these: a narrow pane widened must not reach the deleted ones.
    m_orderPill = m_breakdown = nullptr;

    // Four rows of keys; the narrow column has less height to give them.
    auto keypad = [this](int keyHeight) {
        // The key callback captures the pane, which outlives the keypad as its ancestor. m_keypad
        // is replaced with each layout, so a caller must not keep the pointer from keypad() across
        // one.
        m_keypad = new till::PosKeypad(KeypadKey::paymentKeypad(), [this](const KeypadKey& k) { onKeyTap(k); }, std::nullopt,
                                       m_content);
        // Four rows at the given height plus 6 px over: 190 px for the wide layout's 46 px keys,
        // 134 px for the narrow layout's smallest 32 px.
        m_keypad->setMinimumHeight(4 * keyHeight + 6);
        return m_keypad;
    };
    auto validate = [this, &s](int height) {
        m_validate = new ui::AppToneButton(ui::tx(this, "Validate", "تأكيد"), ui::AppToneButton::Kind::filled, s.primary, std::nullopt,
                                      height, m_content);
        m_validate->setObjectName(QStringLiteral("validateButton"));
        connect(m_validate, &QPushButton::clicked, this, &PaymentPane::onValidate);
        return m_validate;
    };
    auto tilesList = [this](int spacing) {
        auto* scroll = new QScrollArea(m_content);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        auto* list = new QWidget;
        list->setAutoFillBackground(false);
        m_tiles = new QVBoxLayout(list);
        m_tiles->setContentsMargins(0, 0, 0, 0);
        m_tiles->setSpacing(spacing);
        // The trailing stretch holds the tiles at the top of the list. rebuild relies on it being
        // the last item: it clears down to one item and inserts in front of it.
        m_tiles->addStretch(1);
        scroll->setWidget(list);
        list->setAutoFillBackground(false); // setWidget turns it on
        return scroll;
    };

    // The tenders column takes the free width while the end pane is fixed at m_endWidth.
    // resizeEvent compares against that same number, so both have to come from endPaneWidthFor and
    // be cut to whole pixels in the same way.
    if (!m_narrow) {
        const double endW = endPaneWidthFor(ui::windowWidth(this)).value_or(380);
        m_endWidth = int(endW);
        auto* row = new QHBoxLayout(m_content);
        // The margin is on the start edge; a layout's margins do not follow the direction.
        const int startMargin = int(0.02 * ui::windowWidth(this));
        // Left and right are swapped by hand for Arabic, so that the gap stays on the start side,
        // where the tenders column is.
        if (ui::Ctx::isAr(this))
            row->setContentsMargins(0, 16, startMargin, 0);
        else
            row->setContentsMargins(startMargin, 16, 0, 0);
        row->setSpacing(int(0.02 * ui::windowWidth(this)));
        auto* start = new QVBoxLayout;
        start->setSpacing(12);
        m_total = new QWidget(m_content);
        m_total->setObjectName(QStringLiteral("paymentTotal"));
        new QHBoxLayout(m_total);
        m_total->layout()->setContentsMargins(0, 0, 0, 0);
        start->addWidget(m_total, 0, Qt::AlignLeading);
        // The stretch of 1 hands spare height to the list, which scrolls, and leaves the total
        // above and the status row below at their own heights.
        start->addWidget(tilesList(8), 1);
        auto* divider = new QWidget(m_content);
        divider->setFixedHeight(1);
        divider->setStyleSheet(QStringLiteral("background: %1;").arg(s.outlineVariant.name()));
        start->addWidget(divider);
        m_status = new QWidget(m_content);
        auto* sr = new QHBoxLayout(m_status);
        sr->setContentsMargins(0, 4, 0, 16);
        m_statusCaption = textLabel(m_status, {}, 26, 700, s.error);
        sr->addWidget(m_statusCaption);
        sr->addStretch(1);
        m_statusAmountHost = new QWidget(m_status);
        new QHBoxLayout(m_statusAmountHost);
        m_statusAmountHost->layout()->setContentsMargins(0, 0, 0, 0);
        sr->addWidget(m_statusAmountHost);
        start->addWidget(m_status);
        row->addLayout(start, 1);

        auto* end = new QWidget(m_content);
        end->setObjectName(QStringLiteral("paymentEndPane"));
        end->setAttribute(Qt::WA_StyledBackground);
        // The selector by object name keeps the background on this widget. A bare rule would be
        // inherited by the buttons and the keypad inside it.
        end->setStyleSheet(QStringLiteral("#paymentEndPane { background: %1; }").arg(s.surfaceContainerHighest.name()));
        end->setFixedWidth(m_endWidth);
        auto* ec = new QVBoxLayout(end);
        ec->setContentsMargins(14, 14, 14, 14);
        ec->setSpacing(10);
        if (hasCard()) {
            m_card = methodButton(end, ui::tx(this, "Credit Card", "بطاقة ائتمان"), ui::ActionGlyph::card, s.primary, false);
            connect(m_card, &QPushButton::clicked, this, &PaymentPane::onCardTap);
            ec->addWidget(m_card);
        }
        if (hasCash()) {
            m_cash = methodButton(end, ui::tx(this, "Cash", "نقدي"), ui::ActionGlyph::cash, till::successText(this), false);
            connect(m_cash, &QPushButton::clicked, this, &PaymentPane::onCashTap);
            ec->addWidget(m_cash);
        }
        // Pushes the payment methods to the top and the keypad with Validate to the bottom. It
        // does so as well when neither method button exists.
        ec->addStretch(1);
        ec->addWidget(keypad(46));
        ec->addWidget(validate(60));
        row->addWidget(end);
    } else {
        // Marks that there is no end pane; resizeEvent doesn't compare widths while
        // endPaneWidthFor gives none.
        m_endWidth = -1;
        // Tight enough that the keypad and Validate fit an 800 × 600 window under the window's menu
        // bar and the till's bar: the keys grow with the window's height from a short window's 32 px,
        // and only the tenders list gives up height beyond that, and it scrolls.
        m_keyHeight = narrowKeyHeightFor(ui::windowHeight(this));
        auto* col = new QVBoxLayout(m_content);
        col->setContentsMargins(12, 4, 12, 6);
        col->setSpacing(5);
        auto* sub = new QHBoxLayout;
        sub->addWidget(textLabel(m_content, ui::tx(this, "Pay", "ادفع"), 18, 800, s.onSurface));
        sub->addStretch(1);
        m_orderPill = textLabel(m_content, {}, 12.5, 700, s.primary);
        m_orderPill->setObjectName(QStringLiteral("orderPill"));
        m_orderPill->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px; padding: 3px 10px;")
                                       .arg(ui::withOpacity(s.primary, 0.1).name(QColor::HexArgb)));
        sub->addWidget(m_orderPill);
        col->addLayout(sub);
        auto* totalCard = new QWidget(m_content);
        totalCard->setObjectName(QStringLiteral("totalCard"));
        totalCard->setAttribute(Qt::WA_StyledBackground);
        totalCard->setStyleSheet(QStringLiteral("#totalCard { background: %1; border-radius: 14px; border-top: 3px solid %2; }")
                                     .arg(till::cardFill(this).name(), s.primary.name()));
        auto* tc = new QVBoxLayout(totalCard);
        tc->setContentsMargins(14, 6, 14, 6);
        tc->setSpacing(0);
        tc->addWidget(textLabel(totalCard, ui::Ctx::isAr(this) ? ui::tx(this, "Total", "الإجمالي") : QStringLiteral("TOTAL"), 11.5,
                                700, s.onSurfaceVariant));
        m_total = new QWidget(totalCard);
        m_total->setObjectName(QStringLiteral("paymentTotal"));
        new QHBoxLayout(m_total);
        m_total->layout()->setContentsMargins(0, 0, 0, 0);
        tc->addWidget(m_total, 0, Qt::AlignLeading);
        col->addWidget(totalCard);
        m_breakdown = textLabel(m_content, {}, 11.5, 700, s.onSurfaceVariant);
        col->addWidget(m_breakdown);
        col->addWidget(tilesList(6), 1);
        m_status = new QWidget(m_content);
        m_status->setObjectName(QStringLiteral("statusStrip"));
        m_status->setAttribute(Qt::WA_StyledBackground);
        auto* sr = new QHBoxLayout(m_status);
        sr->setContentsMargins(12, 6, 12, 6);
        m_statusCaption = textLabel(m_status, {}, 14, 700, s.onSurface);
        sr->addWidget(m_statusCaption);
        sr->addStretch(1);
        m_statusAmountHost = new QWidget(m_status);
        new QHBoxLayout(m_statusAmountHost);
        m_statusAmountHost->layout()->setContentsMargins(0, 0, 0, 0);
        sr->addWidget(m_statusAmountHost);
        col->addWidget(m_status);
        auto* chips = new QHBoxLayout;
        chips->setSpacing(8);
        if (hasCard()) {
            m_card = methodButton(m_content, ui::tx(this, "Credit Card", "بطاقة ائتمان"), ui::ActionGlyph::card, ui::tones::indigo, true);
            connect(m_card, &QPushButton::clicked, this, &PaymentPane::onCardTap);
            chips->addWidget(m_card, 1);
        }
        if (hasCash()) {
            m_cash = methodButton(m_content, ui::tx(this, "Cash", "نقدي"), ui::ActionGlyph::cash, till::successText(this), true);
            connect(m_cash, &QPushButton::clicked, this, &PaymentPane::onCashTap);
            chips->addWidget(m_cash, 1);
        }
        col->addLayout(chips);
        auto* sheet = new QWidget(m_content);
        sheet->setObjectName(QStringLiteral("numpadSheet"));
        sheet->setAttribute(Qt::WA_StyledBackground);
        sheet->setStyleSheet(QStringLiteral("#numpadSheet { background: %1; border-radius: 16px; }").arg(s.surfaceContainerHigh.name()));
        auto* sc = new QVBoxLayout(sheet);
        sc->setContentsMargins(8, 6, 8, 8);
        sc->setSpacing(6);
        auto* handle = new QWidget(sheet);
        handle->setFixedSize(40, 4);
        handle->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(s.outline.name()));
        sc->addWidget(handle, 0, Qt::AlignHCenter);
        sc->addWidget(keypad(m_keyHeight));
        col->addWidget(sheet);
        col->addWidget(validate(52));
    }
    // The pane may already be on screen, where Qt doesn't show a newly made child at once by
    // itself.
    m_content->show();
    // Must come before the call below, since rebuild returns at once until a layout has been
    // built.
    m_built = true;
    rebuild();
}

// Walks the layout instead of keeping a second list, so the result matches what is shown, in
// tender order. The stretch has no widget, and the cast gives null for it. The pointers last until
// the next rebuild, which deletes the tiles.
std::vector<TenderTile*> PaymentPane::tiles() const
{
    std::vector<TenderTile*> out;
    if (!m_tiles)
        return out;
    for (int i = 0; i < m_tiles->count(); ++i)
        if (auto* t = qobject_cast<TenderTile*>(m_tiles->itemAt(i)->widget()))
            out.push_back(t);
    return out;
}

// Gives an empty text while the status row is hidden, as it is in the narrow layout without
// tenders. Visibility is asked relative to the pane, so the answer holds even when the pane itself
// is not on screen.
QString PaymentPane::statusCaption() const { return m_status && m_status->isVisibleTo(this) ? m_statusCaption->text() : QString(); }
QString PaymentPane::statusAmount() const { return m_status && m_status->isVisibleTo(this) ? m_statusAmount : QString(); }

// Refills the existing widgets from the container's state. With no tab it shows a total of 0 and
// no tenders, and disables the actions. It deletes the tiles and makes new ones, which is why the
// constructor connects it through the event queue.
void PaymentPane::rebuild()
{
    if (!m_built || !m_tiles)
        return;
    const auto& s = ui::Ctx::colorScheme(this);
    const PosOrdersState& st = m_env->orders->state();
    const SectionState* tab = st.hasTabs() ? &st.activeTab() : nullptr;
    const double total = tab ? tab->total() : 0;
    const double remaining = tab ? tab->remaining() : 0;
    const bool change = remaining < 0;
    // A named empty list, so that the reference below can bind to it without copying the tab's
    // tenders.
    const std::vector<TenderEntity> none;
    const auto& tenders = tab ? tab->payment.tenders : none;
    const std::optional<QString> selected = tab ? tab->payment.selectedTenderId : std::nullopt;

    // Taking an item out of a layout leaves its widget alive under the same parent, so the widget
    // and the item are deleted separately. Without the first delete the old price would stay
    // behind the new one.
    while (QLayoutItem* item = m_total->layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_total->layout()->addWidget(new ui::SarPrice(
        money(total),
        ui::Ctx::textTheme(this)[m_narrow ? ui::TextRole::headlineMedium : ui::TextRole::displaySmall].withWeight(800).withColor(s.onSurface),
        m_total));
    if (m_orderPill)
        m_orderPill->setText(ui::tx(this, "Order", "الطلب") + QStringLiteral(" #") + (tab ? QString::number(tab->order.id) : QString()));
    if (m_breakdown) {
        m_breakdown->setVisible(!tenders.empty());
        const QString head = ui::tx(this, "Payment Breakdown", "تفاصيل الدفع");
        m_breakdown->setText((ui::Ctx::isAr(this) ? head : head.toUpper()) + QStringLiteral(" (")
                             + QString::number(tenders.size()) + QStringLiteral(")"));
    }

    // Stops at one item, which is the stretch that keeps the tiles at the top.
    while (m_tiles->count() > 1) {
        QLayoutItem* item = m_tiles->takeAt(0);
        delete item->widget();
        delete item;
    }
    for (const auto& t : tenders) {
        TenderTile::Config c;
        c.method = t.method;
        c.amount = t.amount;
        c.selected = selected && *selected == t.id;
        c.status = t.status;
        c.cardScheme = t.cardScheme;
        c.height = m_narrow ? 52 : 60;
        c.compact = m_narrow;
        // The tender is captured by value: the state's own list may have been replaced by the time
        // the tile is tapped. The handlers therefore get the tender as it was when the tile was
        // drawn, and look at the state again for what must be current.
        c.onTap = [this, t] { onTenderTap(t); };
        c.onRemove = [this, t] { onRemove(t); };
        auto* tile = new TenderTile(c, m_tiles->parentWidget());
        // The memory is keyed by tender id and compares the frame now wanted with the last one. A
        // tender seen for the first time gives nothing and appears without a move; a changed one
        // starts from its old frame. The stored start time lets a tile remade halfway go on from
        // there instead of starting over.
        if (auto from = m_tileMemory.track(t.id, tile->frame(), ui::motionClockMs(this)))
            tile->animateFrom(from->from, from->since);
        m_tiles->insertWidget(m_tiles->count() - 1, tile);
    }

    // What remains, or the change with its minus sign.
    QString caption;
    QColor tone;
    m_statusAmount = money(remaining);
    // The wide layout has two cases and keeps its row visible, so an exactly paid order reads
    // "Remaining" with 0.00. The narrow strip has a third case for that, and is hidden until there
    // is a tender.
    if (!m_narrow) {
        caption = change ? ui::tx(this, "Change", "الباقي المسترد") : ui::tx(this, "Remaining", "المتبقي");
        tone = change ? till::successText(this) : s.error;
        m_status->setVisible(true);
    } else {
        m_status->setVisible(!tenders.empty());
        QColor bg;
        if (change && remaining != 0) {
            caption = ui::tx(this, "Change", "الباقي المسترد");
            tone = till::infoText(this, QColor(0x15, 0x65, 0xC0));
            bg = QColor(0xE3, 0xF2, 0xFD);
        } else if (remaining > 0) {
            caption = ui::tx(this, "Remaining", "المتبقي");
            tone = QColor(0x8D, 0x5B, 0x00);
            bg = QColor(0xFF, 0xF3, 0xE0);
        } else {
            caption = ui::tx(this, "Payment Complete", "اكتمل الدفع");
            tone = till::successText(this);
            bg = QColor(0xE8, 0xF5, 0xE9);
            m_statusAmount = QStringLiteral("0.00");
        }
        // The pale backgrounds above are for the light theme. In the dark one the strip takes a
        // faint tint of its own text colour.
        if (ui::Ctx::isDark(this))
            bg = ui::withOpacity(tone, 0.18);
        m_status->setStyleSheet(QStringLiteral("#statusStrip { background: %1; border-radius: 10px; }").arg(bg.name(QColor::HexArgb)));
    }
    m_statusCaption->setText(caption);
    ui::setLabelColor(m_statusCaption, tone);
    while (QLayoutItem* item = m_statusAmountHost->layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    ui::TextStyle style = ui::Ctx::textTheme(this)[m_narrow ? ui::TextRole::titleMedium : ui::TextRole::headlineSmall]
                              .withWeight(800)
                              .withColor(tone);
    m_statusAmountHost->layout()->addWidget(new ui::SarPrice(m_statusAmount, style, m_statusAmountHost));

    m_validate->setEnabled(tab && tab->canValidate());
    if (m_card)
        m_card->setEnabled(tab != nullptr);
    if (m_cash)
        m_cash->setEnabled(tab != nullptr);
}

void PaymentPane::syncTenderAmount(const QString& tenderId, const QString& buffer)
{
    m_env->orders->add(ev::UpdateTender{tenderId, bufferValue(buffer)});
}

// Works out the next buffer for the selected tender and sends it. Keys do nothing without a tab or
// a selection, or once a card tender has left the idle status, so the amount of a card under way
// can't be typed over.
void PaymentPane::onKeyTap(const KeypadKey& key)
{
    const PosOrdersState& st = m_env->orders->state();
    if (!st.hasTabs())
        return;
    const PaymentState& pay = st.activeTab().payment;
    if (!pay.selectedTenderId)
        return;
    const QString id = *pay.selectedTenderId;
    const TenderEntity* tender = nullptr;
    for (const auto& t : pay.tenders)
        if (t.id == id)
            tender = &t;
    if (!tender || (tender->isCard() && tender->status != TenderStatus::idle))
        return;
    // The buffer is copied before any event is added, since the state it comes from may change
    // under a reference. A pre-filled buffer is a suggestion: the first digit replaces it, where a
    // typed one is extended.
    const QString b = pay.amountBuffer;
    const bool pre = pay.isPreFilled;
    QString next;
    bool filled = false;
    bool sync = true;
    switch (key.type) {
    case KeypadKeyType::number: {
        const QString base = pre ? QString() : b;
        const qsizetype dot = base.indexOf(QLatin1Char('.'));
        // Two decimals are enough. For "12.34" the dot is at 2 and 5 - 2 - 1 = 2, so the key is
        // dropped; for "12.3" the count is 1 and the digit is added.
        if (dot >= 0 && base.size() - dot - 1 >= 2)
            return;
        next = base + key.label;
        break;
    }
    case KeypadKeyType::dot:
        if (pre)
            next = QStringLiteral("0.");
        else if (b.contains(QLatin1Char('.')))
            return;
        else
            next = b + QStringLiteral(".");
        // A dot alone adds no value: "12." still reads as 12. The tender is left as it is until a
        // digit follows.
        sync = false;
        break;
    case KeypadKeyType::backspace:
        if (pre)
            next = QString();
        else if (b.isEmpty())
            return;
        else
            next = b.left(b.size() - 1);
        break;
    // There are no negative tenders, so this key empties the buffer instead.
    case KeypadKeyType::toggleSign: next = QString(); break;
    case KeypadKeyType::selectField: return;
    case KeypadKeyType::quickAdd:
        // Adds to what is there, even when it was pre-filled: 10.00 with a quick key of 50 gives
        // 60.00. The result is marked as pre-filled, so a digit typed next starts a new amount.
        next = money(bufferValue(b) + key.value.value_or(0));
        filled = true;
        break;
    }
    // A card is never charged more than is still due: only cash can give change.
    if (!tender->isCard() || toHalalas(bufferValue(next)) <= toHalalas(dueBesides(st.activeTab(), id))) {
        // The buffer goes first and the tender's amount after it, so typing shows even when the
        // amount isn't passed on.
        m_env->orders->add(ev::UpdatePaymentInput{next, id, filled});
        // An empty or zero buffer leaves the tender at its last amount: no tender is for nothing.
        if (sync && toHalalas(bufferValue(next)) > 0)
            syncTenderAmount(id, next);
        return;
    }
    refuse(ui::tx(this, "A card payment can't be more than the amount due", "لا يمكن أن يتجاوز الدفع بالبطاقة المبلغ المستحق"));
}

// The tender's own amount is left out because the new one will replace it. With a total of 100 and
// 30 in cash, a card already at 70 can still be typed up to 70; counting it as well would leave
// nothing due and refuse each digit.
double PaymentPane::dueBesides(const SectionState& tab, const QString& tenderId)
{
    double others = 0;
    for (const auto& t : tab.payment.tenders)
        if (t.id != tenderId)
            others += t.amount;
    return remainingDue(tab.total(), others);
}

void PaymentPane::refuse(const QString& message)
{
    ui::showCustomSnackBarOverlay(this, message, true, m_env->timers);
}

// An amount above 0 is marked as pre-filled, so the first digit typed replaces it. An amount of 0
// gives an empty buffer without the mark.
void PaymentPane::selectWithBuffer(const QString& id, double amount)
{
    m_env->orders->add(ev::UpdatePaymentInput{bufferFor(amount), id, amount > 0});
}

// Cash is kept to one tender: a second tap selects the one there instead of adding another. That
// search comes before the fully paid test, so the cash amount can still be edited after it covers
// the total.
void PaymentPane::onCashTap()
{
    const PosOrdersState& st = m_env->orders->state();
    if (!st.hasTabs())
        return;
    const SectionState& tab = st.activeTab();
    for (const auto& t : tab.payment.tenders) {
        if (t.method == kCash) {
            selectWithBuffer(t.id, t.amount);
            return;
        }
    }
    if (tab.remaining() <= 0) {
        refuse(ui::tx(this, "The order is fully paid", "تم دفع الطلب بالكامل"));
        return;
    }
    // Read before the events below, because the tab is a reference into the state they may change.
    const double amount = tab.remaining();
    // The id is made here so that the event adding the tender and the one selecting it can name
    // the same tender.
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_env->orders->add(ev::AddTender{kCash, amount, id});
    selectWithBuffer(id, amount);
}

// Unlike cash, each tap adds a new card tender for what remains, so an order can be split over
// several cards. While a tender is pending the tap is ignored without a message.
void PaymentPane::onCardTap()
{
    const PosOrdersState& st = m_env->orders->state();
    if (!st.hasTabs())
        return;
    const SectionState& tab = st.activeTab();
    if (tab.hasPendingTender())
        return;
    // Once the total is covered nothing is left for a card: the card is for what remains, never more.
    if (tab.remaining() <= 0) {
        refuse(ui::tx(this, "The order is fully paid", "تم دفع الطلب بالكامل"));
        return;
    }
    const double amount = tab.remaining();
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_env->orders->add(ev::AddTender{kCard, amount, id});
    selectWithBuffer(id, amount);
}

// Works as a switch: tapping the selected tender clears the selection and the buffer, and tapping
// another one selects it with its amount.
void PaymentPane::onTenderTap(const TenderEntity& tender)
{
    const PosOrdersState& st = m_env->orders->state();
    if (!st.hasTabs())
        return;
    if (st.activeTab().payment.selectedTenderId == tender.id)
        m_env->orders->add(ev::UpdatePaymentInput{QString(), std::nullopt, false});
    else
        selectWithBuffer(tender.id, tender.amount);
}

// A card tender that is pending or approved is kept. Others are found again by id, because the
// event takes an index and the tile knows only its tender. If the tender is already gone, nothing
// is removed.
void PaymentPane::onRemove(const TenderEntity& tender)
{
    if (tender.isCard() && (tender.status == TenderStatus::pending || tender.status == TenderStatus::approved))
        return;
    const PosOrdersState& st = m_env->orders->state();
    if (!st.hasTabs())
        return;
    // A copy, because the deselecting event below may replace the list in the state while it is
    // still needed for the search.
    const std::vector<TenderEntity> tenders = st.activeTab().payment.tenders;
    // Deselected first, so the selection doesn't go on naming a tender that is about to go.
    if (st.activeTab().payment.selectedTenderId == tender.id)
        m_env->orders->add(ev::UpdatePaymentInput{QString(), std::nullopt, false});
    for (size_t i = 0; i < tenders.size(); ++i) {
        if (tenders[i].id == tender.id) {
            m_env->orders->add(ev::RemoveTender{int(i)});
            return;
        }
    }
}

void PaymentPane::onValidate()
{
    if (g_validating)
        return;
    g_validating = true;
    // Lowers the flag on whichever way the function is left. A flag left raised would block
    // Validate in the whole process, since it isn't tied to one pane.
    struct Clear {
        ~Clear() { g_validating = false; }
    } clear;
    const PosOrdersState& st = m_env->orders->state();
    // Tested again although the button is disabled otherwise: the button follows the queued
    // rebuild and may lag behind the state, and this method can also be called directly.
    if (st.hasTabs() && st.activeTab().canValidate())
        m_env->orders->add(ev::BeginCollection{});
}

} // namespace tavrin::pos::payment
