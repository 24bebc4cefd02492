/*
 * Shows the scan feed as a list of loading, success and error cards and keeps track of the one
 * success card that is open. A new feed through setFeed and a header tap through toggle both
 * settle which id is open, then go through publish with the ids whose cards must change. publish
 * hands the entries to the row list, which uses the binding's functions to compare, create and
 * fill the cards. It also swaps the empty view in and out.
 */
#include "features/employee_scanner/view/feed/scan_feed_list.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/employee_scanner/view/feed/scan_feed_card.h"
#include "features/employee_scanner/view/feed/scan_feed_error_card.h"
#include "features/employee_scanner/view/feed/scan_feed_loading_card.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavrin::employee_scanner {

namespace {

// The empty feed's frame: a dashed rounded border, dashes 6 long with gaps of 5.
class DashedFrame final : public QWidget {
public:
    explicit DashedFrame(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(ui::themeOf(this).scheme.outlineVariant, 1);
        // Qt measures dashes in pen widths, so 6 and 5 are pixels only while the pen is 1 wide.
        pen.setDashPattern({6, 5});
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The half pixel inset keeps the whole 1 wide line inside the widget; on its very edge
        // half of it would be cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }
};

// Tells the list which card class an item needs. The casts in the binding's bind rely on this
// agreeing with create, so a new item type has to be added in all three places.
int kindOf(const ScanFeedItem& item)
{
    if (std::holds_alternative<ScanFeedLoading>(item))
        return ScanFeedList::loadingKind;
    return std::holds_alternative<ScanFeedSuccess>(item) ? ScanFeedList::successKind : ScanFeedList::errorKind;
}

} // namespace

ScanFeedList::ScanFeedList(std::shared_ptr<const ScanCardServices> services, QWidget* parent)
    : QWidget(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("ScanFeedList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    List::Binding b;
    b.key = [](const ScanFeedItem& item) { return itemId(item); };
    b.kind = [](const ScanFeedItem& item) { return kindOf(item); };
    // A card opened or closed is bound again though its item is the same.
    b.same = [this](const ScanFeedItem& was, const ScanFeedItem& now) { return !m_rebind.contains(itemId(now)) && was == now; };
    b.create = [this](int kind, QWidget* parent) -> QWidget* {
        switch (kind) {
        case loadingKind:
            return new ScanFeedLoadingCard(parent);
        case successKind:
            return new ScanFeedCard(m_services, parent);
        default:
            return new ScanFeedErrorCard(m_services, parent);
        }
    };
    // The casts are unchecked and hold because create made this widget for the item's kind. The
    // tap handler copies the id, since the item reference does not outlive the call.
    b.bind = [this](QWidget* w, const ScanFeedItem& item, const ui::ListRowState&) {
        if (const auto* loading = std::get_if<ScanFeedLoading>(&item)) {
            static_cast<ScanFeedLoadingCard*>(w)->bind(*loading);
        } else if (const auto* success = std::get_if<ScanFeedSuccess>(&item)) {
            const qint64 id = success->id;
            static_cast<ScanFeedCard*>(w)->bind(*success, m_expanded == id, [this, id] { toggle(id); });
        } else {
            static_cast<ScanFeedErrorCard*>(w)->bind(std::get<ScanFeedError>(item));
        }
    };
    ui::RowListView::Options o;
    o.spacing = 12;
    o.estimatedHeight = 120;
    m_list = new List(std::move(b), o, this);
    m_list->setObjectName(QStringLiteral("ScanFeedRows"));
    column->addWidget(m_list);
}

// Replaces the empty view at once if it is showing; otherwise the function is kept until the feed
// becomes empty. An empty function brings back the default view.
void ScanFeedList::setEmptyView(std::function<QWidget*()> make)
{
    m_makeEmpty = std::move(make);
    if (m_empty)
        m_list->showRegion(makeEmpty());
}

QWidget* ScanFeedList::makeEmpty()
{
    if (m_makeEmpty)
        return m_makeEmpty();
    const ui::Theme& t = ui::themeOf(this);
    auto* region = new QWidget;
    region->setObjectName(QStringLiteral("ScanFeedEmpty"));
    auto* column = new QVBoxLayout(region);
    column->setContentsMargins(0, 0, 0, 0);
    auto* frame = new DashedFrame(region);
    auto* inside = new QVBoxLayout(frame);
    inside->setContentsMargins(24, 32, 24, 32);
    auto* text = ui::makeLabel(ui::kitEnv(this)->isAr() ? QStringLiteral("تظهر نتائج المسح هنا كبطاقات.")
                                                        : QStringLiteral("Scanned results appear here as cards."),
                               t.style(ui::TextRole::bodyMedium), t.scheme.onSurfaceVariant, frame);
    text->setObjectName(QStringLiteral("scanFeedEmpty"));
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    inside->addWidget(text);
    column->addWidget(frame);
    // Keeps the frame at its own height at the top of the region.
    column->addStretch(1);
    return region;
}

// Only the first success in the feed can open itself; loading and error items before it are passed
// over. With 7 seen and open, a feed of loading 9, success 8 and success 7 opens 8 and closes 7,
// so both are bound again.
void ScanFeedList::setFeed(const QList<ScanFeedItem>& feed)
{
    const std::optional<qint64> wasOpen = m_expanded;
    // A list made for a feed that holds results shows them closed; from the next feed on, each
    // new result opens itself once and closes the one open before.
    if (m_received) {
        for (const ScanFeedItem& item : feed)
            if (const auto* success = std::get_if<ScanFeedSuccess>(&item)) {
                if (m_newestSeen != success->id) {
                    // Remembering the id leaves a card closed by hand closed when the next feed
                    // still has it as its first success.
                    m_newestSeen = success->id;
                    m_expanded = success->id;
                }
                break;
            }
    }
    m_received = true;
    QSet<qint64> reopened;
    if (wasOpen != m_expanded) {
        // Either side may be empty: with nothing open before, just the newly opened id goes in.
        for (const auto& id : {wasOpen, m_expanded})
            if (id)
                reopened.insert(*id);
    }
    publish(feed, std::move(reopened));
}

// With 5 open, a tap on 7 opens 7 and binds both again; a second tap on 7 leaves none open.
// m_expanded holds a single id, so two cards cannot be open together.
void ScanFeedList::toggle(qint64 id)
{
    QSet<qint64> reopened{id};
    if (m_expanded && *m_expanded != id)
        reopened.insert(*m_expanded);
    m_expanded = m_expanded == id ? std::nullopt : std::optional<qint64>(id);
    publish(m_feed, std::move(reopened));
}

// toggle passes m_feed, whose buffer the list's entries may share. Equal constData pointers show
// that sharing, and the detach gives the list a different buffer to compare. constData is used
// because data() could itself detach.
void ScanFeedList::publish(QList<ScanFeedItem> feed, QSet<qint64> reopened)
{
    // The same feed with cards to open or close: a list of its own, so the rows are compared.
    if (!reopened.isEmpty() && feed.constData() == m_list->entries().constData())
        feed.detach();
    m_feed = feed;
    // Must be set before setEntries, as the binding's same reads it to report these ids as changed
    // although their items are equal. It is cleared right after, so that later comparisons go by
    // the items alone.
    m_rebind = std::move(reopened);
    m_list->setEntries(std::move(feed));
    m_rebind.clear();
    const bool empty = m_feed.isEmpty();
    // The region is changed only when the feed turns empty or stops being so, which spares
    // building the empty view again for each empty feed.
    if (empty != m_empty) {
        m_empty = empty;
        m_list->showRegion(empty ? makeEmpty() : nullptr);
    }
}

} // namespace tavrin::employee_scanner
