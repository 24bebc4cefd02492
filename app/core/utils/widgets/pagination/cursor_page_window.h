#pragma once

#include <QList>
#include <QString>

namespace tavrin::ui {

// Turns a cursor-paged, growing list into numbered pages: each fetched slice opens a page ending
// at the new count. A list that grows or shrinks without a fetch (a live change at its head)
// moves every page end with it, so the shown page takes the change. Owned by the screen state
// that shows the pages.
class CursorPageWindow {
public:
    int page = 1;
    QString scopeKey;
    bool advancePending = false;
    QList<int> pageEnds;
    bool fetchSeen = false; // a further slice was being fetched since the last growth
    // The size of a fetched page: a list the window first sees longer than that (one kept from
    // earlier paging) opens as pages of that size. 0 shows it as one page.
    int pageSize = 0;

    void sync(bool reset, bool loadingMore, int loadedCount, const QString& key);
    [[nodiscard]] int pageCount() const { return pageEnds.isEmpty() ? 1 : int(pageEnds.size()); }
    [[nodiscard]] int startIndex() const { return page <= 1 ? 0 : pageEnds.value(page - 2, 0); }
    // Returns true exactly when the owner must fetch a further slice.
    bool next(bool hasMore, bool loadingMore);
    void prev();

    template <class T>
    [[nodiscard]] QList<T> slice(const QList<T>& items) const
    {
        const auto [s, e] = sliceBounds(int(items.size()));
        return s >= e ? QList<T>() : items.mid(s, e - s);
    }
    [[nodiscard]] std::pair<int, int> sliceBounds(int length) const;

private:
    void shiftEnds(int delta);
};

// The page chips to show: 1..count for up to 4 pages, else first, last and the current page's
// neighbours, with 0 standing for an ellipsis between non-adjacent numbers.
[[nodiscard]] QList<int> pageWindow(int current, int count);

} // namespace tavrin::ui
