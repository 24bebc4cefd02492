/*
 * Shows a heading and, under it, one view per feed, each with a strip of cards that scrolls
 * sideways. A feed is a bundle of callbacks, and FeedView asks it for its cards anew in each
 * rebuild(). The constructor builds the views and subscribes their rebuild() through watch; the
 * first show event then calls refresh, so a change it brings reaches views that already exist. The
 * destructor ends the subscriptions.
 */
#include "features/landing/view/attention_panel.h"

#include "core/common/string_utils.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/app_tokens.h"
#include "core/utils/widgets/cards/app_section_card.h"
#include "core/utils/widgets/cards/app_section_header.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavrin::landing {

namespace {

constexpr int kCardGap = 12;
constexpr int kViewAllWidth = 96;

// Plain text is set so that markup in a feed's text shows as typed. The object name is a default,
// which itemCard() replaces for the status.
QLabel* chipLabel(const QString& text, const QColor& color, QWidget* parent)
{
    auto* l = ui::makeLabel(text, ui::Ctx::textTheme(parent)[ui::TextRole::labelSmall], color, parent);
    l->setObjectName(QStringLiteral("attentionChip"));
    l->setTextFormat(Qt::PlainText);
    return l;
}

// A clickable rounded card on the surface.
class TapCard : public QWidget {
public:
    TapCard(std::function<void(QWidget*)> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(AttentionPanel::kStripHeight - 12);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& s = ui::Ctx::colorScheme(this);
        p.setPen(QPen(s.outlineVariant, 1));
        p.setBrush(s.surfaceContainerLow);
        // The half-pixel inset puts the one-pixel border on whole pixels inside the widget, so it
        // is neither blurred nor cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Only a left release still over the card counts as a tap, so dragging off it cancels. An
        // empty handler makes the card inert.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onTap)
            m_onTap(this);
    }

private:
    std::function<void(QWidget*)> m_onTap;
};

// Builds one card: icon, title and status on top, chips and the action at the bottom. A tap calls
// the item's open with the card itself. The width is left to CardStrip::fit().
TapCard* itemCard(const AttentionCard& c, ui::AppIcon icon, const QColor& accent, QWidget* parent)
{
    auto* card = new TapCard(c.open, parent);
    card->setObjectName(QStringLiteral("attentionCard"));
    card->setAccessibleName(c.title);
    const auto& tt = ui::Ctx::textTheme(parent);
    const auto& s = ui::Ctx::colorScheme(parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(new ui::IconBox(icon, 36, 20, [accent](const ui::Theme&) { return accent.darker(160); },
                                   [accent](const ui::Theme&) { return ui::withOpacity(accent, 0.45); }, 10, card),
                   0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QFont bold = tt[ui::TextRole::titleSmall].font();
    bold.setBold(true);
    auto* title = ui::makeLabel(c.title, tt[ui::TextRole::titleSmall], s.onSurface, card);
    title->setObjectName(QStringLiteral("attentionTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setFont(bold);
    texts->addWidget(title);
    if (!c.subtitle.isEmpty()) {
        auto* date = ui::makeLabel(c.subtitle, tt[ui::TextRole::bodySmall], s.onSurfaceVariant, card);
        date->setObjectName(QStringLiteral("attentionDate"));
        texts->addWidget(date);
    }
    top->addLayout(texts, 1);
    if (!c.status.isEmpty()) {
        auto* status = chipLabel(c.status, c.statusColor, card);
        status->setObjectName(QStringLiteral("attentionStatus"));
        top->addWidget(status, 0, Qt::AlignTop);
    }
    column->addLayout(top);
    // The card's height is fixed, so this stretch takes the spare room and holds the chips at the
    // bottom edge.
    column->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(10);
    // At most two chips are shown: a third and later ones are dropped, and an empty list leaves
    // just the action.
    for (qsizetype i = 0; i < std::min<qsizetype>(2, c.chips.size()); ++i)
        bottom->addWidget(chipLabel(c.chips[i].first, c.chips[i].second, card));
    bottom->addStretch(1);
    auto* action = ui::makeLabel(c.actionLabel, tt[ui::TextRole::labelMedium], s.primary, card);
    action->setObjectName(QStringLiteral("attentionAction"));
    bottom->addWidget(action);
    column->addLayout(bottom);
    return card;
}

TapCard* viewAllCard(std::function<void(QWidget*)> onTap, QWidget* parent)
{
    auto* card = new TapCard(std::move(onTap), parent);
    card->setObjectName(QStringLiteral("attentionViewAll"));
    card->setFixedWidth(kViewAllWidth);
    const QString text = ui::tx(parent, "View All", "عرض الكل");
    card->setAccessibleName(text);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(8, 8, 8, 8);
    column->addStretch(1);
    auto* label = ui::makeLabel(text, ui::Ctx::textTheme(parent)[ui::TextRole::labelMedium], ui::Ctx::colorScheme(parent).primary, card);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    const ui::AppIcon chevron = ui::Ctx::directional(parent, ui::AppIcon::chevronRight, ui::AppIcon::chevronLeft);
    column->addWidget(new ui::IconBox(chevron, 24, 18, [](const ui::Theme& t) { return t.scheme.primary; }, {}, -1, card), 0,
                      Qt::AlignHCenter);
    column->addStretch(1);
    return card;
}

// The cards side by side, each as wide as the strip less 40, scrolling sideways.
class CardStrip : public QScrollArea {
public:
    explicit CardStrip(QWidget* parent) : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("attentionStrip"));
        setFrameShape(QFrame::NoFrame);
        setFixedHeight(AttentionPanel::kStripHeight);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // fit() sets the row's size itself; a resizable row would be sized by the scroll area
        // instead.
        setWidgetResizable(false);
        setStyleSheet(QStringLiteral("QScrollArea#attentionStrip{background:transparent;}"));
        viewport()->setAutoFillBackground(false);
        m_row = new QWidget(viewport());
        m_row->setObjectName(QStringLiteral("attentionRow"));
        m_row->setAttribute(Qt::WA_StyledBackground);
        m_row->setStyleSheet(QStringLiteral("#attentionRow{background:transparent;}"));
        auto* row = new QHBoxLayout(m_row);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(kCardGap);
        setWidget(m_row);
    }
    [[nodiscard]] QWidget* row() const { return m_row; }
    // A stretchy card follows the strip's width through m_items; the view-all card passes false
    // and keeps its own fixed width.
    void add(TapCard* card, bool stretchy)
    {
        card->setParent(m_row);
        static_cast<QHBoxLayout*>(m_row->layout())->addWidget(card);
        if (stretchy)
            m_items << card;
        fit();
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QScrollArea::resizeEvent(e);
        fit();
    }

private:
    void fit()
    {
        // The 40 left over lets the next card peek in: a viewport of 400 gives cards of 360, then
        // a gap of 12 and 28 of the next one. The floor of 160 keeps cards usable in a very narrow
        // strip.
        const int w = std::max(160, viewport()->width() - 40);
        for (QWidget* c : m_items)
            c->setFixedWidth(w);
        m_row->adjustSize();
        // The width comes from the layout's hint once the cards are resized: two cards of 360, the
        // view-all card of 96 and two gaps of 12 make 840. The height is 4 more than a card's.
        m_row->resize(m_row->sizeHint().width(), AttentionPanel::kStripHeight - 8);
    }
    QWidget* m_row = nullptr;
    QList<QWidget*> m_items;
};

// One feed: its skeleton while loading with nothing to show, nothing when empty, else its card.
class FeedView : public QWidget {
public:
    FeedView(const AttentionFeed& feed, QWidget* parent) : QWidget(parent), m_feed(feed)
    {
        setObjectName(QStringLiteral("attentionFeed"));
        setProperty("feedTitle", feed.title);
        m_column = new QVBoxLayout(this);
        m_column->setContentsMargins(0, 0, 0, 0);
        rebuild();
    }
    // Throws the content away and builds it again from the feed's callbacks. Cards win over
    // loading: a feed that reloads while it has cards keeps showing them.
    void rebuild()
    {
        while (QLayoutItem* item = m_column->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                // deleteLater() leaves the old widget among the children until the event loop
                // runs, so it loses its name to keep lookups by name from finding it beside the
                // new one.
                w->setObjectName(QString());
                // Deletion is put off since a tap on a card may lead here, and that card must
                // outlive its own handler.
                w->deleteLater();
            }
            // takeAt() hands over the layout item, which does not own the widget, so each is freed
            // on its own.
            delete item;
        }
        const QList<AttentionCard> cards = m_feed.cards ? m_feed.cards() : QList<AttentionCard>{};
        const bool loading = m_feed.loading && m_feed.loading();
        // sections() reads this property, so a feed that shows just a skeleton does not count as a
        // section.
        setProperty("shown", !cards.isEmpty());
        if (cards.isEmpty()) {
            setVisible(loading);
            if (loading) {
                auto* bar = new ui::SkeletonBox(160.0, 20.0, 6, ui::SkeletonShape::rectangle, std::nullopt, this);
                bar->setObjectName(QStringLiteral("attentionSkeleton"));
                m_column->addWidget(bar);
                auto* block = new ui::SkeletonBox(std::nullopt, double(AttentionPanel::kStripHeight), 12,
                                                  ui::SkeletonShape::rectangle, std::nullopt, this);
                block->setFixedHeight(AttentionPanel::kStripHeight);
                m_column->addWidget(block);
            }
            return;
        }
        setVisible(true);
        const bool more = m_feed.hasMore && m_feed.hasMore();
        const QColor accent = getRandomLightColor(m_feed.title, ui::Ctx::isDark(this));
        auto* strip = new CardStrip(this);
        for (const AttentionCard& c : cards)
            strip->add(itemCard(c, m_feed.icon, accent, strip->row()), true);
        if (more) {
            // Copied into the handler so that the card does not reach back into this view.
            auto viewAll = m_feed.viewAll;
            strip->add(viewAllCard([viewAll](QWidget* from) {
                if (viewAll)
                    viewAll(from);
            }, strip->row()), false);
        }
        auto* section = ui::AppSectionCard::iconed(m_feed.title, m_feed.icon, accent.darker(160), accent,
                                                   static_cast<int>(cards.size()), more, strip, this);
        section->setObjectName(QStringLiteral("attentionSection"));
        m_column->addWidget(section);
    }

private:
    AttentionFeed m_feed;
    QVBoxLayout* m_column;
};

} // namespace

AttentionPanel::AttentionPanel(QList<AttentionFeed> feeds, QWidget* parent) : QWidget(parent), m_feeds(std::move(feeds))
{
    setObjectName(QStringLiteral("attentionPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (m_feeds.isEmpty()) {
        // Nothing the session may see: no heading either.
        setVisible(false);
        setFixedHeight(0);
        return;
    }
    column->addWidget(new ui::AppSectionHeader(ui::tx(this, "Attention Required", "يلزم الانتباه"), nullptr, std::nullopt, 5, 22, this));
    for (const AttentionFeed& feed : m_feeds) {
        auto* view = new FeedView(feed, this);
        column->addWidget(view);
        if (feed.watch) {
            // The guard turns null when the view is destroyed, so a notice arriving after that
            // does nothing. The raw pointer is used only behind this test.
            QPointer<QWidget> guard(view);
            m_unwatch << feed.watch([guard, view] {
                if (guard)
                    static_cast<FeedView*>(view)->rebuild();
            });
        }
    }
    column->addStretch(1);
}

// This runs before the base class deletes the child views, so the subscriptions end while their
// views still exist. A watch that returned an empty function is skipped.
AttentionPanel::~AttentionPanel()
{
    for (const auto& off : m_unwatch)
        if (off)
            off();
}

QList<QWidget*> AttentionPanel::sections() const
{
    QList<QWidget*> out;
    for (QWidget* f : findChildren<QWidget*>(QStringLiteral("attentionFeed")))
        if (f->property("shown").toBool())
            out << f;
    return out;
}

void AttentionPanel::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_refreshed)
        return;
    // Set before the loop, so a refresh that leads to another show event cannot start a second
    // round. Later shows do not refresh again.
    m_refreshed = true;
    for (const AttentionFeed& feed : m_feeds)
        if (feed.refresh)
            feed.refresh();
}

} // namespace tavrin::landing
