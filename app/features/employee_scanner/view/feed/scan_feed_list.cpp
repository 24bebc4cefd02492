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
        pen.setDashPattern({6, 5});
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }
};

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
    b.key = [](const ScanFeedRow& r) { return itemId(r.item); };
    b.kind = [](const ScanFeedRow& r) { return kindOf(r.item); };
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
    b.bind = [this](QWidget* w, const ScanFeedRow& r, const ui::ListRowState&) {
        if (const auto* loading = std::get_if<ScanFeedLoading>(&r.item)) {
            static_cast<ScanFeedLoadingCard*>(w)->bind(*loading);
        } else if (const auto* success = std::get_if<ScanFeedSuccess>(&r.item)) {
            const qint64 id = success->id;
            static_cast<ScanFeedCard*>(w)->bind(*success, r.expanded, [this, id] { toggle(id); });
        } else {
            static_cast<ScanFeedErrorCard*>(w)->bind(std::get<ScanFeedError>(r.item));
        }
    };
    ui::RowListView::Options o;
    o.spacing = 12;
    o.estimatedHeight = 120;
    m_list = new List(std::move(b), o, this);
    m_list->setObjectName(QStringLiteral("ScanFeedRows"));
    column->addWidget(m_list);
}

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
    column->addStretch(1);
    return region;
}

void ScanFeedList::setFeed(const QList<ScanFeedItem>& feed)
{
    // A list made for a feed that holds results shows them closed; from the next feed on, each
    // new result opens itself once and closes the one open before.
    if (m_received) {
        for (const ScanFeedItem& item : feed)
            if (const auto* success = std::get_if<ScanFeedSuccess>(&item)) {
                if (m_newestSeen != success->id) {
                    m_newestSeen = success->id;
                    m_expanded = success->id;
                }
                break;
            }
    }
    m_received = true;
    m_feed = feed;
    publish();
}

void ScanFeedList::toggle(qint64 id)
{
    m_expanded = m_expanded == id ? std::nullopt : std::optional<qint64>(id);
    publish();
}

void ScanFeedList::publish()
{
    QList<ScanFeedRow> rows;
    rows.reserve(m_feed.size());
    for (const ScanFeedItem& item : m_feed)
        rows.append({item, std::holds_alternative<ScanFeedSuccess>(item) && m_expanded == itemId(item)});
    m_list->setEntries(std::move(rows));
    const bool empty = m_feed.isEmpty();
    if (empty != m_empty) {
        m_empty = empty;
        m_list->showRegion(empty ? makeEmpty() : nullptr);
    } else if (empty && !m_list->region()) {
        m_list->showRegion(makeEmpty());
    }
}

} // namespace tavrin::employee_scanner
