#include "core/utils/widgets/lists/keyed_list_view.h"

#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/pagination/app_pagination_scroll_controller.h"

#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace tavrin::ui {

namespace {
// How often the rows are measured again in one layout when measuring moved the window.
constexpr int kLayoutPasses = 6;
} // namespace

RowListView::RowListView(Options options, QWidget* parent)
    : QAbstractScrollArea(parent), m_options(options),
      m_stick(options.flow == Flow::bottomUp ? Stick::end : Stick::start)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(24);
    m_tops.assign(1, 0);
}

RowListView::~RowListView()
{
    m_pager.reset();
}

// --- rows

void RowListView::replaceRows(std::vector<int> kinds, const std::vector<int>& before, const std::vector<bool>& changed)
{
    const size_t n = kinds.size();
    std::vector<int> after(m_rows.size(), -1);
    std::vector<Row> rows(n);
    bool keptAny = false;
    for (size_t i = 0; i < n; ++i) {
        const int old = before[i];
        if (old >= 0 && size_t(old) < m_rows.size()) {
            rows[i] = m_rows[size_t(old)];
            after[size_t(old)] = int(i);
            keptAny = true;
            if (changed[i]) {
                ++rows[i].version;
                rows[i].measuredAt = -1; // its old height stands until it is measured again
            }
        } else {
            rows[i].kind = kinds[i];
        }
    }

    std::vector<int> live = followLive([&](int r) { return after[size_t(r)]; });

    if (m_selected >= 0)
        m_selected = size_t(m_selected) < after.size() ? after[size_t(m_selected)] : -1;

    if (m_stick == Stick::row) {
        int anchor = -1;
        if (size_t(m_anchorRow) < after.size()) {
            anchor = after[size_t(m_anchorRow)];
            // A removed anchor hands the reader's place to the row that followed it, else to
            // the one before it.
            for (size_t j = size_t(m_anchorRow) + 1; anchor < 0 && j < after.size(); ++j)
                if (after[j] >= 0) {
                    anchor = after[j];
                    m_anchorOffset = 0;
                }
            for (int j = m_anchorRow - 1; anchor < 0 && j >= 0; --j)
                if (after[size_t(j)] >= 0) {
                    anchor = after[size_t(j)];
                    m_anchorOffset = 0;
                }
        }
        m_anchorRow = std::max(0, anchor);
        if (anchor < 0)
            m_anchorOffset = 0;
    }
    if (!keptAny)
        m_askedAtCount = -1;

    m_rows = std::move(rows);
    m_live = std::move(live);
    m_topsDirty = true;
    scheduleLayout();
}

std::vector<int> RowListView::followLive(const std::function<int(int)>& moved)
{
    std::vector<int> live;
    live.reserve(m_live.size());
    for (const int r : m_live) {
        if (const int now = moved(r); now >= 0) {
            live.push_back(now);
        } else {
            Row& gone = m_rows[size_t(r)];
            takeAway(gone.widget, reusable(gone.kind), gone.kind);
            gone.widget = nullptr;
        }
    }
    return live;
}

void RowListView::spliceRows(int at, int removed, const std::vector<int>& kinds)
{
    const int before = count();
    const int inserted = int(kinds.size());
    const int shift = inserted - removed;
    const int end = at + removed; // the first row kept after the run, as it was numbered
    std::vector<int> live;
    live.reserve(m_live.size());
    for (const int r : m_live) {
        if (r < at) {
            live.push_back(r);
        } else if (r >= end) {
            live.push_back(r + shift);
        } else {
            Row& gone = m_rows[size_t(r)];
            takeAway(gone.widget, reusable(gone.kind), gone.kind);
            gone.widget = nullptr;
        }
    }

    if (m_selected >= end)
        m_selected += shift;
    else if (m_selected >= at)
        m_selected = -1;

    if (m_stick == Stick::row) {
        if (m_anchorRow >= before) {
            m_anchorRow = 0;
            m_anchorOffset = 0;
        } else if (m_anchorRow >= end) {
            m_anchorRow += shift;
        } else if (m_anchorRow >= at) {
            // As replaceRows: the reader's place goes to the row that followed the removed
            // anchor, else to the one before it.
            m_anchorRow = end < before ? at + inserted : std::max(0, at - 1);
            m_anchorOffset = 0;
        }
    }
    if (removed == before)
        m_askedAtCount = -1;

    m_rows.erase(m_rows.begin() + at, m_rows.begin() + end);
    std::vector<Row> added(static_cast<size_t>(inserted));
    for (int i = 0; i < inserted; ++i)
        added[size_t(i)].kind = kinds[size_t(i)];
    m_rows.insert(m_rows.begin() + at, added.begin(), added.end());
    m_live = std::move(live);
    m_topsDirty = true;
    scheduleLayout();
}

void RowListView::rotateRows(int first, int middle, int last)
{
    if (first >= middle || middle >= last)
        return;
    // Where a row of the range now stands; the rows outside it keep their places.
    const auto moved = [&](int r) {
        if (r < first || r >= last)
            return r;
        return r < middle ? r + (last - middle) : r - (middle - first);
    };
    for (int& r : m_live)
        r = moved(r);
    if (m_selected >= 0)
        m_selected = moved(m_selected);
    if (m_stick == Stick::row)
        m_anchorRow = moved(m_anchorRow);
    std::rotate(m_rows.begin() + first, m_rows.begin() + middle, m_rows.begin() + last);
    m_topsDirty = true;
    scheduleLayout();
}

void RowListView::replaceRun(int at, int removed, const std::vector<int>& kinds, const std::vector<int>& before,
                             const std::vector<bool>& changed)
{
    const int total = count();
    const int inserted = int(kinds.size());
    const int shift = inserted - removed;
    const int end = at + removed;
    std::vector<int> after(size_t(removed), -1); // where each replaced row went, or -1
    std::vector<Row> rows(static_cast<size_t>(inserted));
    bool keptAny = at > 0 || end < total;
    for (int i = 0; i < inserted; ++i) {
        const int old = before[size_t(i)];
        if (old >= at && old < end && after[size_t(old - at)] < 0) {
            rows[size_t(i)] = m_rows[size_t(old)];
            after[size_t(old - at)] = at + i;
            keptAny = true;
            if (changed[size_t(i)]) {
                ++rows[size_t(i)].version;
                rows[size_t(i)].measuredAt = -1;
            }
        } else {
            rows[size_t(i)].kind = kinds[size_t(i)];
        }
    }
    const auto moved = [&](int r) {
        if (r < at)
            return r;
        return r >= end ? r + shift : after[size_t(r - at)];
    };

    std::vector<int> live = followLive(moved);
    if (m_selected >= 0)
        m_selected = m_selected < total ? moved(m_selected) : -1;

    if (m_stick == Stick::row && m_anchorRow >= total) {
        m_anchorRow = 0;
        m_anchorOffset = 0;
    } else if (m_stick == Stick::row) {
        int anchor = moved(m_anchorRow);
        if (anchor < 0) {
            // As replaceRows: the reader's place goes to the row that followed the removed
            // anchor, else to the one before it.
            m_anchorOffset = 0;
            for (int j = m_anchorRow + 1; anchor < 0 && j < end; ++j)
                anchor = after[size_t(j - at)];
            if (anchor < 0 && end < total)
                anchor = end + shift;
            for (int j = m_anchorRow - 1; anchor < 0 && j >= at; --j)
                anchor = after[size_t(j - at)];
            if (anchor < 0)
                anchor = std::max(0, at - 1);
        }
        m_anchorRow = anchor;
    }
    if (!keptAny)
        m_askedAtCount = -1;

    m_rows.erase(m_rows.begin() + at, m_rows.begin() + end);
    m_rows.insert(m_rows.begin() + at, std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    m_live = std::move(live);
    m_topsDirty = true;
    scheduleLayout();
}

void RowListView::changeRows(const std::vector<int>& rows)
{
    for (const int i : rows) {
        Row& r = m_rows[size_t(i)];
        ++r.version;
        r.measuredAt = -1;
    }
    if (!rows.empty())
        scheduleLayout();
}

void RowListView::setSelectedRow(int row)
{
    if (row < -1 || row >= count())
        row = -1;
    if (row == m_selected)
        return;
    m_selected = row;
    scheduleLayout();
}

void RowListView::ensureWidget(int row)
{
    Row& r = m_rows[size_t(row)];
    const ListRowState state = stateOf(row);
    if (r.widget) {
        if (r.boundVersion == r.version && r.boundState == state)
            return;
        if (reusable(r.kind) && bindRow(r.widget, row, state)) {
            ++m_rebound;
            r.boundVersion = r.version;
            r.boundState = state;
            return;
        }
        takeAway(r.widget, false, r.kind);
        r.widget = nullptr;
        m_live.erase(std::remove(m_live.begin(), m_live.end(), row), m_live.end());
    }
    QWidget* w = nullptr;
    if (reusable(r.kind)) {
        std::vector<QWidget*>& spares = m_spares[r.kind];
        if (!spares.empty()) {
            w = spares.back();
            spares.pop_back();
            if (bindRow(w, row, state)) {
                ++m_rebound;
            } else {
                takeAway(w, false, r.kind);
                w = nullptr;
            }
        }
    }
    if (!w) {
        w = createRow(row, state, viewport());
        ++m_made;
        if (w->parentWidget() != viewport())
            w->setParent(viewport());
        w->installEventFilter(this);
    }
    r.widget = w;
    r.boundVersion = r.version;
    r.boundState = state;
    m_live.push_back(row);
}

void RowListView::release(int row)
{
    Row& r = m_rows[size_t(row)];
    takeAway(r.widget, reusable(r.kind), r.kind);
    r.widget = nullptr;
}

void RowListView::takeAway(QWidget* w, bool keepAsSpare, int kind)
{
    if (!w)
        return;
    w->hide();
    if (keepAsSpare) {
        m_spares[kind].push_back(w);
        return;
    }
    // Later: a slot of the widget may be what changed the rows.
    w->removeEventFilter(this);
    w->deleteLater();
}

int RowListView::measure(QWidget* w) const
{
    w->ensurePolished();
    int h = w->hasHeightForWidth() ? w->heightForWidth(m_width) : -1;
    if (h < 0)
        h = w->sizeHint().height();
    const int lo = w->minimumHeight();
    return std::clamp(h, lo, std::max(lo, w->maximumHeight()));
}

int RowListView::estimateFor(int kind) const
{
    const auto it = m_kindHeights.constFind(kind);
    return it != m_kindHeights.cend() && it->count > 0 ? int(it->sum / it->count) : m_options.estimatedHeight;
}

void RowListView::noteMeasured(int kind, int height)
{
    KindHeights& k = m_kindHeights[kind];
    k.sum += height;
    ++k.count;
}

// --- geometry

int RowListView::rowsTop() const
{
    int y = m_options.padding.top();
    if (m_header)
        y += m_headerH + m_options.spacing;
    if (m_options.flow == Flow::bottomUp && spinnerShown())
        y += m_spinnerH + m_options.spacing;
    return y;
}

void RowListView::ensureTops()
{
    if (!m_topsDirty)
        return;
    m_topsDirty = false;
    const size_t n = m_rows.size();
    m_tops.resize(n + 1);
    int y = rowsTop();
    // Rows not measured yet stand at their kind's mean height so far.
    int lastKind = 0;
    int lastEstimate = estimateFor(0);
    for (size_t i = 0; i < n; ++i) {
        const Row& r = m_rows[i];
        m_tops[i] = y;
        int h = r.height;
        if (!r.measured) {
            if (r.kind != lastKind) {
                lastKind = r.kind;
                lastEstimate = estimateFor(r.kind);
            }
            h = lastEstimate;
        }
        y += h + m_options.spacing;
    }
    m_tops[n] = y;
}

int RowListView::contentHeight() const
{
    const int n = count();
    int blocks = n + (m_header ? 1 : 0) + (m_footer ? 1 : 0) + (spinnerShown() ? 1 : 0);
    int y = m_tops[size_t(n)];
    if (m_options.flow == Flow::topDown && spinnerShown())
        y += m_spinnerH + m_options.spacing;
    if (m_footer)
        y += m_footerH + m_options.spacing;
    if (blocks > 0)
        y -= m_options.spacing;
    return y + m_options.padding.bottom();
}

int RowListView::maxValue() const { return std::max(0, contentHeight() - viewport()->height()); }

int RowListView::rowAt(int y) const
{
    const int n = count();
    if (n == 0)
        return 0;
    const auto it = std::upper_bound(m_tops.begin(), m_tops.begin() + n, y);
    return std::clamp(int(it - m_tops.begin()) - 1, 0, n - 1);
}

int RowListView::desiredValue() const
{
    switch (m_stick) {
    case Stick::start: return 0;
    case Stick::end: return maxValue();
    case Stick::row: break;
    }
    if (m_rows.empty())
        return 0;
    return m_tops[size_t(std::min(m_anchorRow, count() - 1))] + m_anchorOffset;
}

void RowListView::anchorAt(int value)
{
    ensureTops();
    const int max = maxValue();
    if (m_options.flow == Flow::bottomUp && value >= max) {
        m_stick = Stick::end;
        return;
    }
    if (m_options.flow == Flow::topDown && value <= 0) {
        m_stick = Stick::start;
        return;
    }
    m_stick = Stick::row;
    m_anchorRow = rowAt(value);
    m_anchorOffset = value - (m_rows.empty() ? 0 : m_tops[size_t(m_anchorRow)]);
}

// --- layout

void RowListView::scheduleLayout()
{
    if (m_layoutQueued)
        return;
    m_layoutQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_layoutQueued)
                layoutRows();
        },
        Qt::QueuedConnection);
}

void RowListView::layoutRows()
{
    if (m_laying)
        return;
    m_laying = true;
    m_layoutQueued = false;
    ensurePager();
    const QMargins pad = m_options.padding;
    const int viewH = viewport()->height();
    const int width = std::max(1, viewport()->width() - pad.left() - pad.right());
    if (width != m_width) {
        // Every row's height is for the old width now; those in view are measured again below.
        m_width = width;
        m_topsDirty = true;
    }

    if (m_region) {
        for (const int r : m_live)
            release(r);
        m_live.clear();
        for (QWidget* extra : {m_header.data(), m_footer.data(), m_spinner})
            if (extra)
                extra->hide();
        m_region->setGeometry(viewport()->rect());
        m_region->show();
        m_settingScroll = true;
        verticalScrollBar()->setRange(0, 0);
        m_settingScroll = false;
        m_laying = false;
        Q_EMIT laidOut();
        return;
    }

    const int headerH = m_header ? measure(m_header) : 0;
    const int footerH = m_footer ? measure(m_footer) : 0;
    const int spinnerH = spinnerShown() ? m_options.spinnerSize : 0;
    if (headerH != m_headerH || footerH != m_footerH || spinnerH != m_spinnerH) {
        m_headerH = headerH;
        m_footerH = footerH;
        m_spinnerH = spinnerH;
        m_topsDirty = true;
    }

    const int margin = m_options.margin >= 0 ? m_options.margin : std::max(100, viewH / 2);
    int value = 0;
    int first = 0, last = -1;
    for (int pass = 0; pass < kLayoutPasses; ++pass) {
        ensureTops();
        value = std::clamp(desiredValue(), 0, maxValue());
        if (m_rows.empty())
            break;
        first = rowAt(value - margin);
        last = rowAt(value + viewH + margin);
        bool moved = false;
        for (int i = first; i <= last; ++i) {
            ensureWidget(i);
            Row& r = m_rows[size_t(i)];
            if (r.measuredAt == m_width)
                continue;
            const int h = measure(r.widget);
            const int was = m_tops[size_t(i) + 1] - m_tops[size_t(i)] - m_options.spacing;
            r.height = h;
            r.measured = true;
            r.measuredAt = m_width;
            noteMeasured(r.kind, h);
            if (h != was)
                moved = true;
        }
        if (!moved)
            break;
        m_topsDirty = true;
    }
    ensureTops();
    value = std::clamp(desiredValue(), 0, maxValue());
    if (value != desiredValue())
        anchorAt(value);

    // Widgets well outside the view go back to be reused.
    if (!m_rows.empty()) {
        const int keepFirst = rowAt(value - 2 * margin);
        const int keepLast = rowAt(value + viewH + 2 * margin);
        std::vector<int> kept;
        kept.reserve(m_live.size());
        for (const int r : m_live) {
            if (r < keepFirst || r > keepLast)
                release(r);
            else
                kept.push_back(r);
        }
        m_live = std::move(kept);
        std::sort(m_live.begin(), m_live.end());
    }

    m_settingScroll = true;
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewH);
    bar->setRange(0, maxValue());
    bar->setValue(value);
    m_settingScroll = false;

    // A short list sits at the bottom when it is read from the bottom.
    const int shift = m_options.flow == Flow::bottomUp ? std::max(0, viewH - contentHeight()) : 0;
    const int x = layoutDirection() == Qt::RightToLeft ? pad.right() : pad.left();
    for (const int i : m_live) {
        const Row& r = m_rows[size_t(i)];
        const QRect g(x, m_tops[size_t(i)] - value + shift, m_width, m_tops[size_t(i) + 1] - m_tops[size_t(i)] - m_options.spacing);
        if (r.widget->geometry() != g)
            r.widget->setGeometry(g);
        if (r.widget->isHidden())
            r.widget->show();
    }
    placeExtras(value, shift);
    m_laying = false;
    Q_EMIT laidOut();
    askWhenShort();
}

void RowListView::placeExtras(int value, int shift)
{
    const QMargins pad = m_options.padding;
    const int x = layoutDirection() == Qt::RightToLeft ? pad.right() : pad.left();
    const int viewH = viewport()->height();
    const auto put = [&](QWidget* w, int top, int h) {
        const QRect g(x, top - value + shift, m_width, h);
        if (w->geometry() != g)
            w->setGeometry(g);
        w->show();
    };
    const auto putSpinner = [&](int top) {
        const int s = m_options.spinnerSize;
        const QRect g(x + (m_width - s) / 2, top - value + shift, s, s);
        m_spinner->setGeometry(g);
        // Only spun while it can be seen.
        m_spinner->setVisible(g.bottom() >= 0 && g.top() < viewH);
    };
    int y = pad.top();
    if (m_header) {
        put(m_header, y, m_headerH);
        y += m_headerH + m_options.spacing;
    }
    if (m_spinner && !spinnerShown())
        m_spinner->hide();
    if (spinnerShown() && m_options.flow == Flow::bottomUp)
        putSpinner(y);
    y = m_tops[m_rows.size()];
    if (spinnerShown() && m_options.flow == Flow::topDown) {
        putSpinner(y);
        y += m_spinnerH + m_options.spacing;
    }
    if (m_footer)
        put(m_footer, y, m_footerH);
}

// --- extras, region and paging

void RowListView::adoptExtra(QWidget* w)
{
    w->setParent(viewport());
    w->installEventFilter(this);
    w->show();
}

void RowListView::setHeader(QWidget* header)
{
    if (header == m_header)
        return;
    if (m_header)
        takeAway(m_header, false, 0);
    m_header = header;
    if (header)
        adoptExtra(header);
    m_topsDirty = true;
    scheduleLayout();
}

void RowListView::setFooter(QWidget* footer)
{
    if (footer == m_footer)
        return;
    if (m_footer)
        takeAway(m_footer, false, 0);
    m_footer = footer;
    if (footer)
        adoptExtra(footer);
    m_topsDirty = true;
    scheduleLayout();
}

void RowListView::showRegion(QWidget* region)
{
    if (region == m_region)
        return;
    if (m_region) {
        m_region->hide();
        m_region->deleteLater();
    }
    m_region = region;
    if (region) {
        region->setParent(viewport());
        region->setGeometry(viewport()->rect());
        region->show();
    }
    m_topsDirty = true;
    scheduleLayout();
}

bool RowListView::spinnerShown() const { return m_hasMore && !m_region; }

void RowListView::setPaging(bool hasMore, bool loadingMore)
{
    if (hasMore == m_hasMore && loadingMore == m_loadingMore)
        return;
    m_hasMore = hasMore;
    m_loadingMore = loadingMore;
    if (hasMore && !m_spinner) {
        m_spinner = new AppSpinner(m_options.spinnerSize, 2, {}, viewport());
        m_spinner->setObjectName(QStringLiteral("listMoreSpinner"));
        m_spinner->hide();
    }
    m_topsDirty = true;
    scheduleLayout();
}

void RowListView::setOnLoadMore(std::function<void()> onLoadMore)
{
    m_onLoadMore = std::move(onLoadMore);
    scheduleLayout();
}

void RowListView::ensurePager()
{
    if (m_pager || !m_onLoadMore)
        return;
    // Made on first layout, when the list stands in the window whose timers it runs on.
    m_pager = std::make_unique<AppPaginationScrollController>([this] { loadMore(); }, kitEnv(this)->timers());
    m_pager->attach(this, m_options.flow == Flow::bottomUp ? AppPaginationScrollController::Edge::start
                                                           : AppPaginationScrollController::Edge::end);
}

void RowListView::loadMore()
{
    if (m_onLoadMore && m_hasMore && !m_loadingMore && !m_region)
        m_onLoadMore();
}

void RowListView::askWhenShort()
{
    // A list too short to be scrolled to its end would never ask for its next page.
    if (!m_onLoadMore || !m_hasMore || m_loadingMore || m_region || m_rows.empty() || !isVisible())
        return;
    if (verticalScrollBar()->maximum() > AppPaginationScrollController::kMinTravel)
        return;
    if (m_askedAtCount == count() || m_askQueued)
        return;
    m_askedAtCount = count();
    m_askQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_askQueued = false;
            loadMore();
        },
        Qt::QueuedConnection);
}

// --- reading and moving

QList<QWidget*> RowListView::rowWidgets() const
{
    std::vector<int> rows = m_live;
    std::sort(rows.begin(), rows.end());
    QList<QWidget*> out;
    for (const int r : rows)
        out << m_rows[size_t(r)].widget;
    return out;
}

QWidget* RowListView::widgetAt(int row) const
{
    return row >= 0 && row < count() ? m_rows[size_t(row)].widget : nullptr;
}

QRect RowListView::rowRect(int row) const
{
    const QWidget* w = widgetAt(row);
    return w && !w->isHidden() ? w->geometry() : QRect();
}

void RowListView::scrollToRow(int row)
{
    if (row < 0 || row >= count())
        return;
    m_stick = Stick::row;
    m_anchorRow = row;
    m_anchorOffset = 0;
    layoutRows();
}

void RowListView::scrollToStart()
{
    anchorAt(0);
    layoutRows();
}

void RowListView::scrollToEnd()
{
    m_stick = Stick::end;
    layoutRows();
    // Read from the top, the end is a place like any other: the next page lands below it.
    if (m_options.flow == Flow::topDown)
        anchorAt(verticalScrollBar()->value());
}

bool RowListView::atStart() const { return verticalScrollBar()->value() <= 0; }
bool RowListView::atEnd() const { return verticalScrollBar()->value() >= verticalScrollBar()->maximum(); }

// --- events

void RowListView::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    layoutRows();
}

void RowListView::showEvent(QShowEvent* e)
{
    QAbstractScrollArea::showEvent(e);
    scheduleLayout();
}

void RowListView::changeEvent(QEvent* e)
{
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::LayoutDirectionChange || e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange) {
        if (e->type() != QEvent::LayoutDirectionChange)
            for (Row& r : m_rows)
                r.measuredAt = -1;
        m_topsDirty = true;
        scheduleLayout();
    }
}

void RowListView::scrollContentsBy(int, int)
{
    if (m_settingScroll)
        return;
    anchorAt(verticalScrollBar()->value());
    layoutRows();
}

void RowListView::keyPressEvent(QKeyEvent* e)
{
    const bool selecting = m_options.selectable && !m_rows.empty();
    switch (e->key()) {
    case Qt::Key_Home:
        scrollToStart();
        e->accept();
        return;
    case Qt::Key_End:
        scrollToEnd();
        e->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (selecting) {
            const int step = e->key() == Qt::Key_Down ? 1 : -1;
            int next = m_selected < 0 ? (step > 0 ? rowAt(verticalScrollBar()->value()) : rowAt(verticalScrollBar()->value() + viewport()->height()))
                                      : m_selected + step;
            while (next >= 0 && next < count() && m_rows[size_t(next)].kind == kDividerKind)
                next += step;
            if (next >= 0 && next < count() && next != m_selected) {
                rowSelectionRequested(next);
                ensureTops();
                const int value = verticalScrollBar()->value();
                const int top = m_tops[size_t(next)];
                const int bottom = m_tops[size_t(next) + 1] - m_options.spacing;
                if (top < value)
                    anchorAt(top);
                else if (bottom > value + viewport()->height())
                    anchorAt(bottom - viewport()->height());
                layoutRows();
            }
            e->accept();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (selecting && m_selected >= 0) {
            rowActivated(m_selected);
            e->accept();
            return;
        }
        break;
    default: break;
    }
    QAbstractScrollArea::keyPressEvent(e);
}

bool RowListView::eventFilter(QObject* watched, QEvent* e)
{
    // A row or an extra whose content changed its size on its own (an image came, a section
    // opened) is measured again.
    if (e->type() == QEvent::LayoutRequest && watched->isWidgetType() && !m_laying) {
        auto* w = static_cast<QWidget*>(watched);
        if (w == m_header || w == m_footer) {
            scheduleLayout();
        } else if (m_width > 0) {
            for (const int i : m_live) {
                Row& r = m_rows[size_t(i)];
                if (r.widget != w)
                    continue;
                if (const int h = measure(w); h != r.height) {
                    r.height = h;
                    r.measured = true;
                    r.measuredAt = m_width;
                    m_topsDirty = true;
                    scheduleLayout();
                }
                break;
            }
        }
    }
    return QAbstractScrollArea::eventFilter(watched, e);
}

} // namespace tavrin::ui
