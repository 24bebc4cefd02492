/*
 * Works out the wallet's collection figures, turns amounts into text and builds the widgets that
 * show them. The cards and tiles share one painter for the outline and one maker for the labels,
 * both of which take their colours from the look in force. Each widget gets its figures once, in
 * its constructor, so a changed wallet needs new widgets; only the header changes afterwards, when
 * scrolling folds it. Whether a figure or a shimmer line appears hangs on the wallet's
 * transactions being loaded.
 */
#include "features/delivery/view/wallet/wallet_figures.h"

#include "core/utils/scalar_text.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/gradient_progress_bar.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/common/sar_icon.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin::delivery {

namespace {

const auto& schemeOf(const QWidget* w) { return ui::kitEnv(w)->theme().scheme; }

// An outlined card of the wallet pages.
void paintCard(QWidget* w)
{
    QPainter p(w);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& scheme = schemeOf(w);
    p.setPen(QPen(scheme.outlineVariant, 1));
    p.setBrush(scheme.surfaceContainerLow);
    // The half-pixel inset puts the middle of the 1 px pen on pixel centres. Drawn on the bare
    // rectangle, the outer half of the line would fall outside the widget and be cut off.
    p.drawRoundedRect(QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

class WalletCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { paintCard(this); }
};

// The symbol is scaled with the text: a 20 px amount gets a symbol of 16. The stretch at the end
// takes the spare width, so the symbol stays beside the number.
QWidget* amountWithSymbol(const QString& amount, int px, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* value = walletText(amount, px, 700, box);
    // WalletTrackerCard finds the label again by this name; the two strings must change together.
    value->setObjectName(QStringLiteral("walletAmount"));
    row->addWidget(value);
    row->addWidget(new ui::SarIcon(px * 0.8, std::nullopt, true, box));
    row->addStretch(1);
    return box;
}

ui::GradientProgressBar* progressBar(int percent, QWidget* parent)
{
    const auto& scheme = schemeOf(parent);
    auto* bar = new ui::GradientProgressBar(percent, {scheme.primary, scheme.tertiary}, scheme.surfaceContainerHighest, parent);
    bar->setFixedHeight(10);
    return bar;
}

} // namespace

QLabel* walletText(const QString& t, int px, int weight, QWidget* parent)
{
    auto* l = new QLabel(t, parent);
    // Some of these texts come from wallet data. With Qt's automatic format, text that looks like
    // markup would be rendered as rich text instead of shown as written.
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setPixelSize(px);
    // The number goes straight to Qt's weight scale, where 400 is normal, 500 medium, 600
    // demi-bold and 700 bold.
    f.setWeight(QFont::Weight(weight));
    l->setFont(f);
    ui::setLabelColor(l, ui::kitEnv(parent)->theme().scheme.onSurface);
    return l;
}

void keepAtStart(QLabel* label)
{
    // The side follows the widget's direction and is then pinned by AlignAbsolute, so Qt does not
    // swap left and right again by the text's own direction. It is worked out once, at the call,
    // so the label must already have its parent's direction.
    label->setAlignment((label->isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
}

// The inactive total counts as both owed and collected, so it raises both figures alike. With 150
// collected of 250 active and 50 inactive, collected is 200, total 300, remaining 100 and percent
// 66.
WalletFigures walletFigures(const WalletBalance& b)
{
    WalletFigures f;
    f.collected = std::max(0.0, b.activeCollected + b.inactiveTotal);
    f.total = std::max(0.0, b.activeTotal + b.inactiveTotal);
    // When more is collected than the total, remaining stops at 0 while the percent passes 100:
    // 300 of 200 gives 0 and 150.
    f.remaining = std::max(0.0, f.total - f.collected);
    // Rounded down, so 199 of 200 reads 99 and not a finished 100. The test on the total also
    // keeps out a division by zero.
    f.percent = f.total > 0 ? int(std::floor(f.collected / f.total * 100.0)) : 0;
    return f;
}

// QString::number ignores the locale, so Arabic pages get the same Western digits and decimal
// point, without grouping.
QString twoDecimals(double amount) { return QString::number(amount, 'f', 2); }

QString shortestAmount(double amount)
{
    QString t = scalarText(QJsonValue(amount));
    // A text in exponent form is left alone, since ".0" after the exponent would no longer be a
    // number.
    if (!t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char('e')))
        t += QStringLiteral(".0");
    return t;
}

QColor walletTeal(const QWidget* w) { return schemeOf(w).isDark() ? QColor(0x4D, 0xB6, 0xAC) : QColor(0x00, 0x6B, 0x5F); }
QColor walletDeepOrange(const QWidget* w) { return schemeOf(w).isDark() ? QColor(0xFF, 0x8A, 0x65) : QColor(0xBF, 0x36, 0x0C); }

WalletShimmerLine::WalletShimmerLine(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("walletShimmer"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Drawn from the left in both languages.
    setLayoutDirection(Qt::LeftToRight);
    const QWidget* top = parent ? parent->window() : nullptr;
    // With no parent a 360 px window is assumed, which gives 120 px. The floor of 60 takes over in
    // windows narrower than 180 px.
    const int width = std::max(60, (top ? top->width() : 360) / 3);
    auto* box = new ui::SkeletonBox(width, 18, 6, ui::SkeletonShape::rectangle, std::nullopt, this);
    // A third of the window at most: in a narrower card the line shrinks with it instead of
    // pushing the card wider than its column.
    box->setMinimumWidth(24);
    box->setMaximumWidth(width);
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row->addWidget(box, 1);
    row->addStretch(0);
}

WalletAmountTile::WalletAmountTile(const QString& label, std::optional<QString> value, QColor valueColor, QWidget* parent)
    : QWidget(parent)
{
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(12, 10, 12, 10);
    col->setSpacing(4);
    auto* name = walletText(label, 13, 500, this);
    ui::setLabelColor(name, schemeOf(this).onSurfaceVariant);
    col->addWidget(name);
    if (value) {
        m_value = walletText(*value, 16, 700, this);
        ui::setLabelColor(m_value, valueColor);
        keepAtStart(m_value);
        col->addWidget(m_value);
    } else {
        // m_value stays null on this path, and that is what loading() and value() go by. The tile
        // never swaps the shimmer for a figure itself.
        col->addWidget(new WalletShimmerLine(this));
    }
}

QString WalletAmountTile::value() const { return m_value ? m_value->text() : QString(); }

void WalletAmountTile::paintEvent(QPaintEvent*) { paintCard(this); }

QWidget* walletBalanceLine(const WalletSection& wallet, int px, QWidget* parent)
{
    if (!wallet.transactions.isLoaded())
        return new WalletShimmerLine(parent);
    // The balance is passed on as the wallet holds it, without the number formatting that Card and
    // Cash get.
    return amountWithSymbol(wallet.balance, px, parent);
}

// The three block heights are shares of the given height, cut to whole pixels, and stay fixed for
// the header's life. A height of 800 gives 96, 176 and 44, so the header runs from 316 open to 140
// folded.
WalletHeader::WalletHeader(const WalletSection& wallet, int screenHeight, std::function<void()> onTransfer, QWidget* parent)
    : QWidget(parent), m_balanceH(int(screenHeight * 0.12)), m_extrasH(int(screenHeight * 0.22)),
      m_labelH(int(screenHeight * 0.055))
{
    setObjectName(QStringLiteral("walletHeader"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 0, 16, 0);
    col->setSpacing(0);
    auto* balance = new QWidget(this);
    balance->setFixedHeight(m_balanceH);
    auto* balanceCol = new QVBoxLayout(balance);
    balanceCol->setContentsMargins(0, 8, 0, 8);
    auto* balanceLabel = walletText(ui::tx(this, "  Balance", "الرصيد  "), 14, 500, balance);
    ui::setLabelColor(balanceLabel, schemeOf(this).onSurfaceVariant);
    balanceCol->addWidget(balanceLabel);
    balanceCol->addWidget(walletBalanceLine(wallet, 24, balance));
    col->addWidget(balance);

    m_extras = new QWidget(this);
    m_extras->setFixedHeight(m_extrasH);
    auto* inner = new QWidget(m_extras);
    inner->setFixedHeight(m_extrasH);
    auto* extrasCol = new QVBoxLayout(inner);
    extrasCol->setContentsMargins(0, 4, 0, 8);
    auto* tiles = new QHBoxLayout;
    const bool loaded = wallet.transactions.isLoaded();
    // Until the transactions are loaded each tile gets no value, so it shimmers instead of showing
    // 0.00 as if that were the figure.
    const auto value = [loaded](double v) { return loaded ? std::optional(twoDecimals(v)) : std::nullopt; };
    m_tiles << new WalletAmountTile(ui::tx(this, "Card", "بطاقة "), value(wallet.credit), schemeOf(this).primary, inner)
            << new WalletAmountTile(ui::tx(this, "Cash", "نقدا"), value(wallet.cash), walletTeal(this), inner);
    for (auto* t : m_tiles)
        tiles->addWidget(t, 1);
    extrasCol->addLayout(tiles);
    m_transfer = new ui::AppActionButton(ui::tx(this, "Transfer", "تحويل"), inner);
    m_transfer->setObjectName(QStringLiteral("walletTransfer"));
    m_transfer->setAppIcon(ui::AppIcon::transfer);
    m_transfer->setFilled(true);
    m_transfer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_transfer->setOnPressed(std::move(onTransfer));
    extrasCol->addWidget(m_transfer);
    extrasCol->addStretch(1);
    col->addWidget(m_extras);
    // The inner column keeps its height and is cut at the bottom as the block folds.
    auto* holder = new QVBoxLayout(m_extras);
    holder->setContentsMargins(0, 0, 0, 0);
    holder->addWidget(inner, 0, Qt::AlignTop);

    auto* history = walletText(ui::tx(this, "Transactions History", "سجل التحويلات"), 15, 600, this);
    history->setFixedHeight(m_labelH);
    col->addWidget(history);
    setFixedHeight(maxExtent());
}

int WalletHeader::maxExtent() const { return m_balanceH + m_extrasH + m_labelH; }
int WalletHeader::minExtent() const { return m_balanceH + m_labelH; }

// Sets the fold from the absolute scroll position, not from a step, so repeating a call changes
// nothing. With an extras block of 176, an offset of 44 gives a fold of 0.25, 132 px shown and an
// opacity of 0.75; offsets below 0 or above 176 are held at the ends.
void WalletHeader::setShrinkOffset(int offset)
{
    // A block without height counts as fully folded, which also avoids dividing by zero.
    m_t = m_extrasH > 0 ? std::clamp(double(offset) / m_extrasH, 0.0, 1.0) : 1.0;
    const int shown = int(std::lround((1.0 - m_t) * m_extrasH));
    m_extras->setFixedHeight(shown);
    // The fade is laid on only while the block folds; at rest it draws as it is.
    if (m_t > 0.0 && !m_fade) {
        m_fade = new QGraphicsOpacityEffect(m_extras);
        m_extras->setGraphicsEffect(m_fade);
    } else if (m_t == 0.0 && m_fade) {
        // Removing the effect makes Qt delete it, so the pointer has to be cleared at once; the
        // next fold then creates a new one.
        m_extras->setGraphicsEffect(nullptr);
        m_fade = nullptr;
    }
    if (m_fade)
        m_fade->setOpacity(1.0 - m_t);
    // Folded away, the button is out of reach.
    m_extras->setVisible(shown > 0);
    setFixedHeight(m_balanceH + shown + m_labelH);
}

QWidget* walletBalanceCard(const WalletSection& wallet, QWidget* parent)
{
    auto* card = new WalletCard(parent);
    card->setObjectName(QStringLiteral("walletBalanceCard"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(10);
    auto* label = walletText(ui::tx(card, "Balance", "الرصيد"), 14, 500, card);
    ui::setLabelColor(label, schemeOf(card).onSurfaceVariant);
    col->addWidget(label);
    col->addWidget(walletBalanceLine(wallet, 26, card));
    auto* tiles = new QHBoxLayout;
    const bool loaded = wallet.transactions.isLoaded();
    // This card uses the shortest form, where the compact header uses two decimals: 150 reads
    // "150.0" here and "150.00" there.
    const auto value = [loaded](double v) { return loaded ? std::optional(shortestAmount(v)) : std::nullopt; };
    tiles->addWidget(new WalletAmountTile(ui::tx(card, "Card", "بطاقة "), value(wallet.credit), schemeOf(card).primary, card), 1);
    tiles->addWidget(new WalletAmountTile(ui::tx(card, "Cash", "نقدا"), value(wallet.cash), walletTeal(card), card), 1);
    col->addLayout(tiles);
    return card;
}

// The bar gets the clamped percent but the label shows the real one, so 300 of 200 reads 150%
// under a full bar. The order in which labels join m_texts is the order texts() returns:
// collected, total, percent, remaining.
WalletTrackerCard::WalletTrackerCard(const WalletFigures& f, QWidget* parent) : QWidget(parent), m_percent(f.barPercent())
{
    setObjectName(QStringLiteral("walletTrackerCard"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(10);
    auto* first = new QHBoxLayout;
    auto* collected = amountWithSymbol(twoDecimals(f.collected), 20, this);
    m_texts << collected->findChild<QLabel*>(QStringLiteral("walletAmount"));
    first->addWidget(collected, 1);
    m_texts << walletText(ui::tx(this, "of", "من") + QLatin1Char(' ') + twoDecimals(f.total), 14, 500, this);
    first->addWidget(m_texts.last());
    col->addLayout(first);
    col->addWidget(progressBar(m_percent, this));
    auto* last = new QHBoxLayout;
    m_texts << walletText(QString::number(f.percent) + QLatin1Char('%'), 14, 600, this);
    last->addWidget(m_texts.last());
    last->addStretch(1);
    m_texts << walletText(ui::tx(this, "Remaining Amount", "المبلغ المتبقي") + QStringLiteral(": ") + twoDecimals(f.remaining), 14, 500, this);
    last->addWidget(m_texts.last());
    col->addLayout(last);
}

QStringList WalletTrackerCard::texts() const
{
    QStringList out;
    for (auto* l : m_texts)
        out << l->text();
    return out;
}

void WalletTrackerCard::paintEvent(QPaintEvent*) { paintCard(this); }

} // namespace tavrin::delivery
