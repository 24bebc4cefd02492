/*
 * Maps a growing list onto numbered pages by keeping the end index of each page in pageEnds.
 * sync() must run after each change of the list or of the loading state: it opens, moves or drops
 * page ends and then brings the page back into range. next() either steps within known pages or
 * asks for a fetch, in which case the step waits in advancePending until a later sync() finds the
 * new page.
 */
#include "core/utils/widgets/pagination/cursor_page_window.h"

#include <algorithm>
#include <set>

namespace tavrin::ui {

void CursorPageWindow::sync(bool reset, bool loadingMore, int loadedCount, const QString& key)
{
    if (key != scopeKey || reset) {
        scopeKey = key;
        page = 1;
        advancePending = false;
        fetchSeen = false;
        pageEnds.clear();
    }
    if (loadingMore || advancePending)
        fetchSeen = true;
    if (loadedCount > 0 && pageEnds.isEmpty()) {
        // A list first seen longer than a page (one kept from earlier paging) opens as pages.
        if (pageSize > 0)
            for (int end = pageSize; end < loadedCount; end += pageSize)
                pageEnds.append(end);
        pageEnds.append(loadedCount);
    } else if (!pageEnds.isEmpty() && pageEnds.last() != loadedCount) {
        // With ends {20, 40}, a count of 60 after a fetch gives {20, 40, 60}, while a count of 41
        // without one gives {21, 41}.
        if (pageEnds.last() < loadedCount && fetchSeen && !loadingMore) {
            pageEnds.append(loadedCount);
            fetchSeen = false;
        } else {
            shiftEnds(loadedCount - pageEnds.last());
        }
    }
    // A fetch that ended without growing the list opens no page later.
    if (!loadingMore && !advancePending)
        fetchSeen = false;
    if (advancePending && !loadingMore && page < pageCount()) {
        ++page;
        advancePending = false;
    }
    page = std::clamp(page, 1, pageCount());
}

void CursorPageWindow::shiftEnds(int delta)
{
    QList<int> ends;
    for (int e : pageEnds) {
        const int moved = e + delta;
        // Ends that drop to zero or below vanish, so {20, 40} moved by -25 leaves {15}.
        if (moved > 0 && (ends.isEmpty() || moved > ends.last()))
            ends.append(moved);
    }
    pageEnds = std::move(ends);
}

bool CursorPageWindow::next(bool hasMore, bool loadingMore)
{
    if (page < pageCount()) {
        ++page;
        return false;
    }
    if (hasMore && !loadingMore) {
        advancePending = true;
        return true;
    }
    return false;
}

void CursorPageWindow::prev() { page = std::max(1, page - 1); }

std::pair<int, int> CursorPageWindow::sliceBounds(int length) const
{
    const int s = startIndex();
    if (s >= length)
        return {0, 0};
    const int e = pageEnds.isEmpty() ? length : std::clamp(pageEnds.value(page - 1, length), 0, length);
    return {s, e};
}

QList<int> pageWindow(int current, int count)
{
    QList<int> out;
    if (count <= 4) {
        for (int i = 1; i <= count; ++i)
            out.append(i);
        return out;
    }
    // The set sorts and removes duplicates: page 5 of 10 gives 1, 0, 4, 5, 6, 0, 10.
    std::set<int> pages{1, count, current};
    if (current - 1 >= 1)
        pages.insert(current - 1);
    if (current + 1 <= count)
        pages.insert(current + 1);
    int prev = 0;
    for (int p : pages) {
        if (prev != 0 && p - prev > 1)
            out.append(0);
        out.append(p);
        prev = p;
    }
    return out;
}

} // namespace tavrin::ui
