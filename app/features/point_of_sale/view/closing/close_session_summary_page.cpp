/*
 * Shows the session's figures, takes the cashier's counts and closing note, and decides whether
 * the way to the PIN page is open. build() creates the widgets once, and refresh() then fills in
 * whatever depends on the input. Edits to the counts and the note pass through onCountChanged(),
 * which stores cash and note in the shared state; the allow-difference box and the pending-order
 * watch store their own value and call refresh() directly. The close button only moves the modal
 * on to the PIN page, which reads the shared values. generateXReport() runs beside this as a
 * coroutine that may outlive the page.
 */
#include "features/point_of_sale/view/closing/close_session_summary_page.h"
#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/kit_marks.h"

#include "core/failures/failure_text.h"
#include "core/logging/log.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/common/sar_price.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "features/point_of_sale/view/closing/closing_motion.h"
#include "features/point_of_sale/view/closing/closing_style.h"
#include "features/point_of_sale/view/payment/payment_motion.h"
#include "features/point_of_sale/view/state/close_session_rules.h"
#include "features/point_of_sale/view/state/pos_session_gate_bloc.h"
#include "features/point_of_sale/view/till/till_style.h"
#include "core/utils/layout/app_tones.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin::pos::closing {

using R = CloseSessionRules;

namespace {

// Fixed notation with two decimals and no grouping: 1234.5 becomes 1234.50.
QString amount(double v) { return QString::number(v, 'f', 2); }

// An amount followed by the riyal symbol.
QWidget* price(const QString& text, QWidget* parent, double px, int weight, const QColor& color)
{
    ui::TextStyle style = ui::Ctx::textTheme(parent)[ui::TextRole::bodyMedium].withSize(px).withWeight(weight);
    if (color.isValid())
        style = style.withColor(color);
    return new ui::SarPrice(text, style, parent);
}

QLabel* label(const QString& text, QWidget* parent, double px, int weight = 400, const QColor& color = {})
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(till::font(parent, px, weight));
    // Every text names its colour: the modal's panel does not take the window's palette.
    l->setStyleSheet(QStringLiteral("color:%1;").arg(rgba(color.isValid() ? color : ui::Ctx::colorScheme(parent).onSurface)));
    return l;
}

// A row with a 2-point bar on its start side: a label and a value.
QWidget* barRow(QWidget* parent, const QString& name, QLabel* value, const QColor& bar, QWidget* trailing = nullptr)
{
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 4, 0, 4);
    h->setSpacing(10);
    auto* stripe = new QWidget(row);
    stripe->setFixedWidth(2);
    stripe->setStyleSheet(QStringLiteral("background:%1;").arg(rgba(bar)));
    h->addWidget(stripe);
    h->addWidget(label(name, row, 13), 1);
    if (trailing)
        h->addWidget(trailing);
    // The caller creates the value label under the block and keeps its pointer to update it later;
    // here it moves into the row, which owns it from then on.
    value->setParent(row);
    h->addWidget(value);
    return row;
}

// The callers cast the box's layout back to QVBoxLayout with a static_cast to append their rows,
// so the box must keep that layout type. The style names the box by its object name, so the border
// and background do not spread to the labels inside.
QWidget* block(QWidget* parent, const QString& title, double total)
{
    const auto& s = ui::Ctx::colorScheme(parent);
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("closingBlock"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#closingBlock{border:1px solid %1;border-radius:12px;background:%2;}")
                           .arg(rgba(s.outlineVariant), rgba(s.surfaceContainerLow)));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(14, 10, 14, 10);
    v->setSpacing(2);
    auto* head = new QHBoxLayout();
    head->addWidget(label(title, box, 15, 700), 1);
    head->addWidget(price(amount(total), box, 15, 700, s.primary));
    v->addLayout(head);
    return box;
}

// Colour and mark follow the sign: a positive difference gets the success colour and an up arrow,
// a negative one the error colour and a down arrow. Whatever R::isDifference does not count as a
// difference keeps the neutral colour and the tick, even when the number is not exactly zero.
void toneDiff(QLabel* l, double diff, const QWidget* w)
{
    const auto& s = ui::Ctx::colorScheme(w);
    // Text roles that read on the block's surface in either look.
    QColor c = s.onSurfaceVariant;
    QString mark = QStringLiteral("✓ ");
    if (R::isDifference(diff)) {
        c = diff > 0 ? till::successText(w) : s.error;
        mark = diff > 0 ? QStringLiteral("↑ ") : QStringLiteral("↓ ");
    }
    l->setText(mark + R::formatDiff(diff));
    l->setStyleSheet(QStringLiteral("color:%1;").arg(rgba(c)));
}

} // namespace

CloseSessionSummaryPage::CloseSessionSummaryPage(std::shared_ptr<ClosingEnvironment> env, std::shared_ptr<CloseSessionShared> shared,
                                                 CloseSessionModal* modal, QWidget* parent)
    : QWidget(parent), m_env(std::move(env)), m_shared(std::move(shared)), m_modal(modal)
{
    setObjectName(QStringLiteral("closeSessionSummaryPage"));
    // Must come before the watch below, whose callback runs refresh() and so touches nearly every
    // widget created here.
    build();
    if (m_env->watchPending) {
        // Weak on purpose: a strong copy in the callback would keep the flag alive, and the check
        // inside would then pass even after the page is gone. What counts is whether the flag
        // still exists, not its value.
        std::weak_ptr<bool> alive = m_alive;
        m_pendingWatch = m_env->watchPending(m_shared->figures.sessionId, this, [this, alive](qint64 count) {
            if (!alive.lock())
                return;
            m_shared->pendingCount = count;
            refresh();
        });
    }
    // build() leaves the counted amounts, the differences, the banner and the difference bar
    // empty; this first pass fills them and replaces the shared cash count with the value read
    // back from its field.
    onCountChanged();
}

CloseSessionSummaryPage::~CloseSessionSummaryPage() { *m_alive = false; }

void CloseSessionSummaryPage::build()
{
    const auto& s = ui::Ctx::colorScheme(this);
    const CloseSessionData& d = m_shared->figures;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, s.surface);
    setPalette(pal);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Top bar.
    auto* header = new QWidget(this);
    header->setFixedHeight(72);
    auto* hh = new QHBoxLayout(header);
    ui::setLogicalMargins(hh, {18, 10, 12, 10});
    hh->setSpacing(12);
    auto* tile = label(QStringLiteral("⎋"), header, 20, 700, s.error);
    // label() has already set a style sheet with the colour alone; the one set below replaces it,
    // so it has to name the colour again.
    tile->setFixedSize(40, 40);
    tile->setAlignment(Qt::AlignCenter);
    tile->setStyleSheet(QStringLiteral("color:%1;background:%2;border-radius:10px;").arg(rgba(s.error), rgba(ui::withOpacity(s.error, 0.12))));
    hh->addWidget(tile);
    auto* titles = new QVBoxLayout();
    titles->setSpacing(2);
    titles->addWidget(label(ui::tx(this, "Close Session", "إغلاق نقطة البيع"), header, 17, 700));
    titles->addWidget(price(QString::number(d.totalSalesCount) + ui::tx(this, " orders · ", " طلب · ") + amount(d.grossSalesAmount),
                            header, 13, 600, s.primary), 0, Qt::AlignLeading);
    hh->addLayout(titles, 1);
    auto* x = new QPushButton(QStringLiteral("✕"), header);
    x->setObjectName(QStringLiteral("summaryClose"));
    x->setFixedSize(36, 36);
    x->setCursor(Qt::PointingHandCursor);
    x->setAccessibleName(ui::tx(this, "Close", "إغلاق"));
    ui::takeContainerType(x);
    x->setStyleSheet(QStringLiteral("QPushButton{border:1px solid %1;border-radius:10px;padding:0;background:transparent;color:%2;}")
                         .arg(rgba(s.outlineVariant), rgba(s.onSurface)));
    connect(x, &QPushButton::clicked, this, [this] {
        if (m_modal)
            m_modal->close();
    });
    m_headerClose = x;
    hh->addWidget(x);
    column->addWidget(header);

    // Scrolling body.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setObjectName(QStringLiteral("closingScroll"));
    scroll->setStyleSheet(QStringLiteral("#closingScroll{background:transparent;border:none;}"));
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("closingBody"));
    body->setAttribute(Qt::WA_StyledBackground);
    body->setStyleSheet(QStringLiteral("#closingBody{background:%1;}").arg(rgba(s.surface)));
    scroll->viewport()->setAutoFillBackground(false);
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(18, 4, 18, 12);
    v->setSpacing(12);

    // Session info bar.
    auto* info = new QWidget(body);
    info->setObjectName(QStringLiteral("closingInfo"));
    info->setAttribute(Qt::WA_StyledBackground);
    info->setStyleSheet(QStringLiteral("#closingInfo{background:%1;border-radius:12px;}").arg(rgba(s.surfaceContainerHigh)));
    auto* ig = new QHBoxLayout(info);
    ig->setContentsMargins(14, 8, 14, 8);
    // The opening time is converted to the till's local time for display; the figures themselves
    // are left untouched.
    const QString opened = d.openedAt.toLocalTime().toString(QStringLiteral("dd/MM/yyyy  hh:mm AP"));
    const std::pair<QString, QString> cells[] = {
        {ui::tx(this, "SESSION", "الجلسة"), QStringLiteral("#") + QString::number(d.sessionId)},
        {ui::tx(this, "CASHIER", "الكاشير"), R::cashierLine(d)},
        {ui::tx(this, "OPENED", "وقت الفتح"), opened},
    };
    for (const auto& [name, value] : cells) {
        auto* cell = new QVBoxLayout();
        cell->setSpacing(2);
        cell->addWidget(label(name, info, 11, 600, s.onSurfaceVariant));
        auto* val = label(value, info, 13, 700);
        val->setObjectName(QStringLiteral("infoValue"));
        cell->addWidget(val);
        ig->addLayout(cell, 1);
    }
    v->addWidget(info);

    // Empty until refresh() gives it a text and colours for the pending count.
    m_syncBanner = label({}, body, 13, 600, Qt::white);
    m_syncBanner->setObjectName(QStringLiteral("syncBanner"));
    m_syncBanner->setWordWrap(true);
    v->addWidget(m_syncBanner);

    // Cash block.
    auto* cash = block(body, ui::tx(this, "Cash", "نقدي"), R::expectedCash(d));
    auto* cv = static_cast<QVBoxLayout*>(cash->layout());
    cv->addWidget(barRow(cash, ui::tx(this, "Opening Balance", "الرصيد الافتتاحي"), label(amount(d.openingCashAmount), cash, 13, 600),
                         s.outlineVariant));
    cv->addWidget(barRow(cash, ui::tx(this, "Payments in Cash", "المدفوعات نقداً"), label(amount(d.cashPaymentsTotal), cash, 13, 600),
                         s.outlineVariant));
    m_cashInOutChevron = new TurnChevron(s.onSurfaceVariant, cash);
    auto* inOutRow = barRow(cash, ui::tx(this, "Cash In / Out", "إدخال / إخراج نقدي"), label(QStringLiteral("+ 0.00"), cash, 13, 600, till::successText(this)),
                            s.outlineVariant, m_cashInOutChevron);
    inOutRow->setObjectName(QStringLiteral("cashInOutRow"));
    inOutRow->setCursor(Qt::PointingHandCursor);
    // The row is a plain widget without a click signal, so this page watches its events. Mouse
    // releases on the plain labels inside are ignored by them and travel up to the row, so a click
    // on the text works as well.
    inOutRow->installEventFilter(this);
    cv->addWidget(inOutRow);
    m_cashInOutDetail = new QWidget(cash);
    auto* dh = new QHBoxLayout(m_cashInOutDetail);
    ui::setLogicalMargins(dh, {24, 0, 0, 0});
    dh->addWidget(label(ui::tx(this, "No cash in/out operations", "لا توجد عمليات إدخال أو إخراج"), m_cashInOutDetail, 12, 400,
                        s.onSurfaceVariant), 1);
    dh->addWidget(label(QStringLiteral("—"), m_cashInOutDetail, 12));
    m_cashInOutDetail->setVisible(false);
    cv->addWidget(m_cashInOutDetail);
    // Created empty and kept as a member, because refresh() rewrites it at each edit. The rows for
    // the opening balance and the cash payments hold fixed figures and need no pointer.
    m_cashCounted = label({}, cash, 13, 600);
    cv->addWidget(barRow(cash, ui::tx(this, "Counted", "المبلغ الفعلي"), m_cashCounted, ui::tones::green));
    m_cashDiff = label({}, cash, 13, 700);
    m_cashDiff->setObjectName(QStringLiteral("cashDiff"));
    cv->addWidget(barRow(cash, ui::tx(this, "Difference", "الفرق"), m_cashDiff, ui::tones::green));
    v->addWidget(cash);

    // Card block.
    auto* card = block(body, ui::tx(this, "Card", "شبكة"), d.cardPaymentsTotal);
    auto* kv = static_cast<QVBoxLayout*>(card->layout());
    m_cardCounted = label({}, card, 13, 600);
    kv->addWidget(barRow(card, ui::tx(this, "Counted", "المبلغ الفعلي"), m_cardCounted, s.primary));
    m_cardDiff = label({}, card, 13, 700);
    m_cardDiff->setObjectName(QStringLiteral("cardDiff"));
    kv->addWidget(barRow(card, ui::tx(this, "Difference", "الفرق"), m_cardDiff, s.primary));
    v->addWidget(card);

    auto* line = new QFrame(body);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color:%1;").arg(rgba(s.outlineVariant)));
    v->addWidget(line);

    // Count fields.
    auto* counts = new QHBoxLayout();
    counts->setSpacing(12);
    auto countField = [this, body, &counts](const QString& name, double start, const char* object) {
        auto* col = new QVBoxLayout();
        col->setSpacing(4);
        col->addWidget(label(name, body, 12, 600, ui::Ctx::colorScheme(this).onSurfaceVariant));
        auto* row = new QHBoxLayout();
        row->setSpacing(4);
        // The start value goes in through the constructor, before any signal is connected. Set
        // later, it would run onCountChanged() while the card field and the note do not exist yet.
        auto* edit = new QLineEdit(QString::number(start, 'f', 2), body);
        ui::markKitEditor(edit);
        edit->setObjectName(QLatin1String(object));
        edit->setFont(till::font(this, 15, 600));
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        edit->setStyleSheet(fieldSheet(this));
        edit->setFont(till::font(this, 15, 600));
        edit->setClearButtonEnabled(true);
        // textEdited reports typing only, so the setText() below does not call this handler again.
        // The text is replaced only when the filter removed something, because setText() moves the
        // cursor to the end and would disturb an edit in the middle of the number.
        connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& text) {
            const QString kept = R::filterAmount(text);
            if (kept != text)
                edit->setText(kept);
            onCountChanged();
        });
        // Also catches changes made by code, which textEdited does not report.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString&) { onCountChanged(); });
        row->addWidget(edit, 1);
        col->addLayout(row);
        counts->addLayout(col, 1);
        return edit;
    };
    // Both counts start from the expected amounts, so an untouched page compares each figure with
    // itself, rounded to two decimals. The cashier only has to correct what was counted
    // differently.
    m_cash = countField(ui::tx(this, "Cash Count", "العد النقدي"), R::expectedCash(d), "cashCount");
    m_card = countField(ui::tx(this, "Card Count", "عد البطاقات"), d.cardPaymentsTotal, "cardCount");
    v->addLayout(counts);

    // Closing note.
    m_noteLabel = label({}, body, 12, 600, s.onSurfaceVariant);
    m_noteLabel->setTextFormat(Qt::RichText);
    v->addWidget(m_noteLabel);
    m_note = new QPlainTextEdit(body);
    m_note->setObjectName(QStringLiteral("closingNote"));
    m_note->setFont(till::font(this, 13));
    m_note->setFixedHeight(64);
    // Tab moves on to the next control instead of being typed into the note.
    m_note->setTabChangesFocus(true);
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] {
        // QPlainTextEdit has no length limit of its own, so the excess is cut here. A pasted text
        // of 300 characters keeps its first 255; setPlainText() then raises textChanged again, and
        // that nested call stores the note, which is why this one returns. The cursor is put back
        // at the end because setPlainText() moves it to the start.
        if (m_note->toPlainText().size() > 255) {
            QString t = m_note->toPlainText().left(255);
            m_note->setPlainText(t);
            QTextCursor c = m_note->textCursor();
            c.movePosition(QTextCursor::End);
            m_note->setTextCursor(c);
            return;
        }
        onCountChanged();
    });
    v->addWidget(m_note);
    v->addSpacing(100);
    v->addStretch(1);
    scroll->setWidget(body);
    body->setAutoFillBackground(false); // setWidget turns it on
    column->addWidget(scroll, 1);

    // Action bar.
    auto* footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("closingFooter"));
    footer->setAttribute(Qt::WA_StyledBackground);
    footer->setStyleSheet(QStringLiteral("#closingFooter{border-top:1px solid %1;}").arg(rgba(s.outlineVariant)));
    auto* fv = new QVBoxLayout(footer);
    fv->setContentsMargins(18, 10, 18, 14);
    fv->setSpacing(10);
    // Says why the close button is disabled when the cause lies outside the counts; refresh()
    // hides it while it has no text, so that it takes no room in the footer.
    m_refusal = label({}, footer, 12, 600, s.error);
    m_refusal->setObjectName(QStringLiteral("closeRefusal"));
    m_refusal->setWordWrap(true);
    fv->addWidget(m_refusal);
    m_diffBand = new QWidget(footer);
    m_diffBand->setObjectName(QStringLiteral("diffBand"));
    m_diffBand->setAttribute(Qt::WA_StyledBackground);
    auto* bh = new QHBoxLayout(m_diffBand);
    bh->setContentsMargins(12, 8, 12, 8);
    m_diffBar = label({}, m_diffBand, 13, 600);
    bh->addWidget(m_diffBar);
    m_diffSymbol = new ui::SarIcon(13, s.error, true, m_diffBand);
    bh->addWidget(m_diffSymbol);
    bh->addStretch(1);
    m_allow = new QCheckBox(ui::tx(this, "Allow difference", "السماح بالفرق"), m_diffBand);
    m_allow->setObjectName(QStringLiteral("allowDifference"));
    m_allow->setFont(till::font(this, 13, 600));
    m_allow->setStyleSheet(QStringLiteral("color:%1;").arg(rgba(s.onSurface)));
    // Set before the signal is connected: toggled would call refresh(), which needs the close
    // button created further down.
    m_allow->setChecked(m_shared->allowDifference);
    connect(m_allow, &QCheckBox::toggled, this, [this](bool on) {
        m_shared->allowDifference = on;
        refresh();
    });
    bh->addWidget(m_allow);
    fv->addWidget(m_diffBand);

    m_close = new QPushButton(QStringLiteral("⎋  ") + ui::tx(this, "Close Session", "إغلاق الجلسة"), footer);
    m_close->setObjectName(QStringLiteral("summaryCloseSession"));
    m_close->setStyleSheet(
        QStringLiteral("QPushButton{border:none;border-radius:10px;padding:9px 18px;color:white;"
                       "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #DC2626,stop:1 #991B1B);}"));
    m_cashInOut = new QPushButton(QStringLiteral("+  ") + ui::tx(this, "Cash In / Out", "إدخال / إخراج نقدي"), footer);
    m_cashInOut->setStyleSheet(buttonSheet(s.primary, s.primary, true));
    m_daily = new QPushButton(QStringLiteral("⤓  ") + ui::tx(this, "Daily Sales", "المبيعات اليومية"), footer);
    m_daily->setObjectName(QStringLiteral("dailySales"));
    // Disabled, the footer's buttons fade to 40 % rather than change colour.
    m_daily->setStyleSheet(QStringLiteral("QPushButton{border:none;border-radius:10px;padding:8px 16px;background:%1;color:%2;}")
                               .arg(rgba(s.primary), rgba(s.onPrimary)));
    m_closeFade = new payment::DisabledFade(m_close, 0.4, kFooterFadeMs);
    m_dailyFade = new payment::DisabledFade(m_daily, 0.4, kFooterFadeMs);
    // The footer's buttons take the footer's type and are as tall as it and their padding make them.
    for (QPushButton* b : {m_close, m_cashInOut, m_daily}) {
        b->setCursor(Qt::PointingHandCursor);
        ui::takeContainerType(b);
    }
    // Nothing is closed yet at this point. The session ends only after the PIN page has sent its
    // request and the gate has accepted it.
    connect(m_close, &QPushButton::clicked, this, [this] {
        if (m_modal)
            m_modal->next();
    });
    connect(m_cashInOut, &QPushButton::clicked, this,
            [this] { ui::showCustomSnackBarOverlay(this, ui::tx(this, "Coming soon", "قريبًا"), false, m_env->timers); });
    // The task is dropped, but a QCoro coroutine carries on without it; generateXReport() checks
    // for itself whether the page is still there.
    connect(m_daily, &QPushButton::clicked, this, [this] {
        auto run = generateXReport();
        Q_UNUSED(run);
    });
    // Decided once, while the page is built: from 920 up the buttons share one row with the close
    // button apart from the other two, and at 919 they are stacked.
    if (ui::windowWidth(this) >= 920) {
        auto* row = new QHBoxLayout();
        row->addWidget(m_close);
        row->addStretch(1);
        row->addWidget(m_cashInOut);
        row->addWidget(m_daily);
        fv->addLayout(row);
    } else {
        fv->addWidget(m_close);
        fv->addWidget(m_cashInOut);
        fv->addWidget(m_daily);
    }
    column->addWidget(footer);
}

// Toggles the cash in/out detail when the row is released. That event is consumed, while
// everything else goes on to the base class.
bool CloseSessionSummaryPage::eventFilter(QObject* o, QEvent* e)
{
    if (o->objectName() == QLatin1String("cashInOutRow") && e->type() == QEvent::MouseButtonRelease) {
        m_cashInOutExpanded = !m_cashInOutExpanded;
        m_cashInOutDetail->setVisible(m_cashInOutExpanded);
        m_cashInOutChevron->setExpanded(m_cashInOutExpanded);
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// Copies the cash count and the trimmed note into the shared state, where the PIN page finds them.
// A note of spaces alone becomes empty and so counts as missing. The card count is not shared;
// refresh() reads it from its field.
void CloseSessionSummaryPage::onCountChanged()
{
    m_shared->countedCash = R::parseAmount(m_cash->text());
    m_shared->closingNote = m_note->toPlainText().trimmed();
    refresh();
}

// Redraws everything that depends on the counts, the note, the allow box or the pending orders. It
// changes none of those values, so it can be called at any time after build(), and a new input
// only has to be stored before calling it.
void CloseSessionSummaryPage::refresh()
{
    const auto& s = ui::Ctx::colorScheme(this);
    const CloseSessionData& d = m_shared->figures;
    const double countedCard = R::parseAmount(m_card->text());
    // Cash and card are compared separately with the session's figures, so each block shows its
    // own difference, while a single flag drives the note, the band and the close button.
    const auto c = R::counts(d, m_shared->countedCash, countedCard);
    const bool diff = c.hasDiff();
    m_cashCounted->setText(amount(m_shared->countedCash));
    m_cardCounted->setText(amount(countedCard));
    toneDiff(m_cashDiff, c.cashDiff, this);
    toneDiff(m_cardDiff, c.cardDiff, this);

    // A note is asked for only while there is a difference. The flag is worked out again at each
    // edit, so the first character that is not a space clears the error look.
    const bool noteMissing = diff && m_shared->closingNote.isEmpty();
    m_noteLabel->setText(ui::tx(this, "Closing note", "ملاحظات الإغلاق").toHtmlEscaped()
                         + (diff ? QStringLiteral("<span style='color:#DC2626'> *</span>") : QString()));
    m_note->setPlaceholderText(diff ? ui::tx(this, "Reason for cash difference is required...", "سبب فرق النقدية مطلوب...")
                                    : ui::tx(this, "Add notes about today's session...", "أضف ملاحظات حول جلسة اليوم..."));
    QString noteSheet = QStringLiteral("QPlainTextEdit{") + fieldSheet(this, noteMissing) + QLatin1Char('}');
    if (noteMissing) {
        // The placeholder's colour is set through the palette. An empty palette in the other
        // branch removes that override, and the field inherits its colours again.
        QPalette p = m_note->palette();
        p.setColor(QPalette::PlaceholderText, s.error);
        m_note->setPalette(p);
    } else {
        m_note->setPalette(QPalette());
    }
    m_note->setStyleSheet(noteSheet);

    // Sync banner.
    const qint64 pending = m_shared->pendingCount;
    // Three cases: 0 means that all orders are synced, a positive count is shown as still syncing,
    // and the initial -1 means that no count has arrived yet. That last case must not look like 0,
    // or the page would report a finished sync before knowing it.
    if (pending == 0) {
        m_syncBanner->setText(QStringLiteral("✓  ") + ui::tx(this, "All orders synced", "تمت مزامنة جميع الطلبات"));
        const auto& c = ui::AppColorsContext::colors(this);
        m_syncBanner->setStyleSheet(QStringLiteral("color:%1;background:%2;border-radius:10px;padding:8px 12px;")
                                        .arg(rgba(c.onSuccessContainer), rgba(c.successContainer)));
    } else if (pending > 0) {
        m_syncBanner->setText(QStringLiteral("⟳  ")
                              + (ui::Ctx::isAr(this) ? QStringLiteral("جارٍ مزامنة %1 طلبات...").arg(pending)
                                                     : QStringLiteral("Syncing %1 orders...").arg(pending)));
        const auto& c = ui::AppColorsContext::colors(this);
        m_syncBanner->setStyleSheet(QStringLiteral("color:%1;background:%2;border-radius:10px;padding:8px 12px;")
                                        .arg(rgba(c.onWarningContainer), rgba(c.warningContainer)));
    } else {
        m_syncBanner->setText(ui::tx(this, "Checking the sync of this session's orders...", "جارٍ التحقق من مزامنة طلبات هذه الجلسة..."));
        m_syncBanner->setStyleSheet(QStringLiteral("color:%1;background:%2;border-radius:10px;padding:8px 12px;")
                                        .arg(rgba(s.onSurfaceVariant), rgba(s.surfaceContainerHigh)));
    }

    // Difference bar.
    if (diff) {
        m_diffBar->setText(QStringLiteral("⚠  ") + ui::tx(this, "Difference of ", "يوجد فرق ") + R::formatDiff(c.total()));
        m_diffBand->setStyleSheet(QStringLiteral("#diffBand{background:%1;border-radius:10px;}").arg(rgba(ui::withOpacity(s.error, 0.12))));
        m_diffBar->setStyleSheet(QStringLiteral("color:%1;").arg(rgba(s.error)));
    } else {
        m_diffBar->setText(QStringLiteral("✓  ") + ui::tx(this, "All amounts match — no difference", "جميع المبالغ متطابقة — لا يوجد فرق"));
        const auto& c = ui::AppColorsContext::colors(this);
        m_diffBand->setStyleSheet(QStringLiteral("#diffBand{background:%1;border-radius:10px;}").arg(rgba(c.successContainer)));
        m_diffBar->setStyleSheet(QStringLiteral("color:%1;").arg(rgba(c.onSuccessContainer)));
    }
    // Without a difference there is nothing to allow, so the box is hidden. Its value is kept, and
    // a box ticked earlier is still ticked if a difference comes back.
    m_allow->setVisible(diff);
    m_diffSymbol->setVisible(diff);

    // Asked again at each refresh and not stored; an environment without this callback counts as
    // having no open card payment.
    const bool openCard = m_env->openCardPayment && m_env->openCardPayment();
    m_close->setEnabled(R::canClose(diff, m_shared->allowDifference, m_shared->closingNote, pending, openCard));
    // One reason is shown at a time, and the card payment comes first: with a payment open and 3
    // orders pending, the cashier reads about the payment, and about the orders once it is
    // settled. A count of -1 gives no reason here, since the banner already says that the sync is
    // being checked.
    m_refusal->setText(openCard ? ui::Ctx::tr(this, PosSessionGateBloc::kOpenCardPayment)
                       : pending > 0 ? ui::Ctx::tr(this, PosSessionGateBloc::kOrdersNotSynced)
                                     : QString());
    m_refusal->setVisible(!m_refusal->text().isEmpty());
}

// Builds the shift report and hands it to the printer. The page may be deleted during either wait,
// so after each one the coroutine checks the flag before it touches a member again.
QCoro::Task<void> CloseSessionSummaryPage::generateXReport()
{
    // One report at a time: a second call returns at once while the first is running, and so does
    // a call when the environment cannot build reports.
    if (m_generating || !m_env->buildReport)
        co_return;
    m_generating = true;
    m_daily->setEnabled(false);
    m_daily->setText(QStringLiteral("⟳  ") + ui::tx(this, "Daily Sales", "المبيعات اليومية"));
    std::weak_ptr<bool> alive = m_alive;
    const QString lang = till::lang(this);
    // Copied into the coroutine's frame because it is needed again after the first wait, for the
    // file name. The report gets the figures loaded when the modal opened, not the amounts typed
    // on this page.
    const CloseSessionData figures = m_shared->figures;
    // The callable is kept in the frame as well, so that a coroutine lambda behind it still has
    // its captures while it is suspended.
    auto build = m_env->buildReport;
    auto pending = build(lang, figures);
    const ShiftReportPdf pdf = co_await std::move(pending);
    if (!alive.lock())
        co_return;
    if (!pdf.bytes) {
        // The cashier reads the failure's message in the till's language; its cause goes to the log.
        qCWarning(lcApp).noquote() << "The shift report could not be drawn:" << failureText(pdf.bytes.error());
        ui::showCustomSnackBarOverlay(
            this, ui::tx(this, "Failed to generate report: ", "فشل في إنشاء التقرير: ") + ui::Ctx::tr(this, pdf.bytes.error().exception.message()),
            true, m_env->timers);
    } else if (m_env->printReport) {
        // Without a printer callback a finished report is dropped silently and the button simply
        // becomes usable again. The page is passed as a QPointer, which turns null if the page
        // goes away during printing.
        auto print = m_env->printReport;
        auto printing = print(*pdf.bytes, QStringLiteral("X_Report_POS_") + QString::number(figures.sessionId), QPointer<QObject>(this));
        co_await std::move(printing);
        if (!alive.lock())
            co_return;
    }
    // Reached after a failure as well as after a success, so the cashier can try again. Only a
    // page that is already gone skips it.
    m_generating = false;
    m_daily->setEnabled(true);
    m_daily->setText(QStringLiteral("⤓  ") + ui::tx(this, "Daily Sales", "المبيعات اليومية"));
}

// These accessors return the labels' present text, so they are as current as the last refresh().
QString CloseSessionSummaryPage::syncBannerText() const { return m_syncBanner->text(); }
QString CloseSessionSummaryPage::differenceBarText() const { return m_diffBar->text(); }
QString CloseSessionSummaryPage::cashDifferenceText() const { return m_cashDiff->text(); }
QString CloseSessionSummaryPage::cardDifferenceText() const { return m_cardDiff->text(); }
QString CloseSessionSummaryPage::refusalText() const { return m_refusal->text(); }

} // namespace tavrin::pos::closing
