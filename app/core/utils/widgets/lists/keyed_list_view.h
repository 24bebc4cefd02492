#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin::ui {

class AppPaginationScrollController;

// How a row is shown beside its entry.
struct ListRowState {
    bool selected = false;
    bool operator==(const ListRowState&) const = default;
};

// The untyped half of the kit's list (KeyedListView below does the typing): a scrolling column
// of rows, each as tall as its widget wants for the list's width, where only the rows the reader
// can see, and a margin either side, have widgets. The widgets are reused as the reader scrolls
// and follow a change of the rows in place: a changed row is bound again, an added or removed row
// adds or takes one widget, and the reader keeps their place whatever changed above.
class RowListView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Flow {
        // The first row at the top; the next page is asked for near the end.
        topDown,
        // A chat: the last row at the bottom. The view opens at the end and stays there while
        // the reader is there, a short list sits at the bottom, and the next (older) page is
        // asked for near the top and lands above the reader without moving them.
        bottomUp,
    };
    struct Options {
        Flow flow = Flow::topDown;
        // Around the rows; left is the leading side, mirrored in right-to-left.
        QMargins padding;
        int spacing = 8;
        // Rows made beyond each edge of the view, in pixels; below 0, half the view's height.
        int margin = -1;
        // The height taken for a row until it is measured, when no row of its kind has been.
        int estimatedHeight = 72;
        // Up and Down move the selection, Enter activates the selected row.
        bool selectable = false;
        // The spinner row while more pages remain.
        int spinnerSize = 20;
    };

    explicit RowListView(Options options, QWidget* parent = nullptr);
    ~RowListView() override;

    // Widgets above the first row and below the last; they scroll with the rows. The list takes
    // them; null takes the old one away.
    void setHeader(QWidget* header);
    void setFooter(QWidget* footer);
    [[nodiscard]] QWidget* header() const { return m_header; }
    [[nodiscard]] QWidget* footer() const { return m_footer; }

    // What the list shows in place of its rows (the loading, empty or error view), filling the
    // view; null shows the rows again. The list takes it and lets the previous one go.
    void showRegion(QWidget* region);
    [[nodiscard]] QWidget* region() const { return m_region; }

    // Paging: while `hasMore` a spinner row follows the rows (precedes them, bottom up); near
    // that end, or whenever the rows do not fill the view enough to be scrolled there, `onLoadMore`
    // runs, never while a page is loading.
    void setPaging(bool hasMore, bool loadingMore);
    void setOnLoadMore(std::function<void()> onLoadMore);
    [[nodiscard]] bool spinnerShown() const;

    [[nodiscard]] int count() const { return int(m_rows.size()); }
    // The widgets on screen (and in the margin), in row order, with their rows.
    [[nodiscard]] QList<QWidget*> rowWidgets() const;
    [[nodiscard]] QWidget* widgetAt(int row) const;
    // Where a row's widget stands in the viewport (an empty rectangle for a row without one).
    [[nodiscard]] QRect rowRect(int row) const;
    // Widgets the list has made, and rows it has bound again in place, since it was built.
    [[nodiscard]] int rowsMade() const { return m_made; }
    [[nodiscard]] int rowsRebound() const { return m_rebound; }

    [[nodiscard]] int selectedRow() const { return m_selected; }
    void scrollToRow(int row);
    void scrollToStart();
    void scrollToEnd();
    [[nodiscard]] bool atStart() const;
    [[nodiscard]] bool atEnd() const;

    // Lays the rows out now; otherwise that happens in the turn after a change.
    void layoutRows();

    static constexpr int kDividerKind = -1;

Q_SIGNALS:
    void laidOut();

protected:
    // A new widget for `row`, made on `parent`, already showing the row.
    [[nodiscard]] virtual QWidget* createRow(int row, const ListRowState& state, QWidget* parent) = 0;
    // Shows `row` on a widget of its kind made for another row, or the same row changed; false
    // when widgets of that kind are only made, never bound again.
    virtual bool bindRow(QWidget* widget, int row, const ListRowState& state) = 0;
    [[nodiscard]] virtual bool reusable(int kind) const = 0;
    virtual void rowSelectionRequested(int row) { Q_UNUSED(row) }
    virtual void rowActivated(int row) { Q_UNUSED(row) }

    // The new rows: their kinds, for each the row it was before (-1 for a new one), and whether
    // its content changed.
    void replaceRows(std::vector<int> kinds, const std::vector<int>& before, const std::vector<bool>& changed);
    // The same rows, these of them with a changed content.
    void changeRows(const std::vector<int>& rows);
    // From `at`, `removed` rows gone and new rows of these kinds in their place; the others keep
    // theirs.
    void spliceRows(int at, int removed, const std::vector<int>& kinds);
    // The rows from `first` to `last` (not included) stand with the one at `middle` first, as
    // std::rotate: one run moved up or down past the others, which keep their widgets.
    void rotateRows(int first, int middle, int last);
    // From `at`, `removed` rows replaced by rows of these kinds, each the row it was before (one
    // of the replaced ones, or -1 for a new one) and whether its content changed; the rows outside
    // keep theirs.
    void replaceRun(int at, int removed, const std::vector<int>& kinds, const std::vector<int>& before,
                    const std::vector<bool>& changed);
    void setSelectedRow(int row);

    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Row {
        int kind = 0;
        quint32 version = 0;
        int height = 0;
        bool measured = false; // else the row stands at its kind's mean height so far
        int measuredAt = -1;   // the width of the last measure; -1: to be measured again
        QWidget* widget = nullptr;
        quint32 boundVersion = 0;
        ListRowState boundState;
    };
    enum class Stick { start, end, row };

    // The rows with widgets where `moved` puts them (-1: gone, their widgets taken away).
    [[nodiscard]] std::vector<int> followLive(const std::function<int(int)>& moved);
    void scheduleLayout();
    void ensureTops();
    [[nodiscard]] int rowAt(int y) const;
    [[nodiscard]] int contentHeight() const;
    [[nodiscard]] int maxValue() const;
    [[nodiscard]] int desiredValue() const;
    void anchorAt(int value);
    void ensureWidget(int row);
    void release(int row);
    void takeAway(QWidget* w, bool keepAsSpare, int kind);
    [[nodiscard]] int measure(QWidget* w) const;
    [[nodiscard]] int estimateFor(int kind) const;
    void noteMeasured(int kind, int height);
    [[nodiscard]] ListRowState stateOf(int row) const { return {row == m_selected}; }
    void adoptExtra(QWidget* w);
    void placeExtras(int value, int shift);
    void askWhenShort();
    void loadMore();
    void ensurePager();
    [[nodiscard]] int rowsTop() const;

    Options m_options;
    std::vector<Row> m_rows;
    std::vector<int> m_tops; // each row's top in the content, and the end of the last
    bool m_topsDirty = true;
    std::vector<int> m_live; // rows that have a widget
    QHash<int, std::vector<QWidget*>> m_spares;
    struct KindHeights {
        qint64 sum = 0;
        int count = 0;
    };
    QHash<int, KindHeights> m_kindHeights;
    int m_width = -1;
    int m_selected = -1;
    int m_made = 0;
    int m_rebound = 0;

    Stick m_stick;
    int m_anchorRow = 0;
    int m_anchorOffset = 0;
    bool m_settingScroll = false;
    bool m_layoutQueued = false;
    bool m_laying = false;

    QPointer<QWidget> m_header;
    QPointer<QWidget> m_footer;
    QPointer<QWidget> m_region;
    QWidget* m_spinner = nullptr;
    int m_headerH = 0, m_footerH = 0, m_spinnerH = 0;

    bool m_hasMore = false;
    bool m_loadingMore = false;
    std::function<void()> m_onLoadMore;
    std::unique_ptr<AppPaginationScrollController> m_pager;
    int m_askedAtCount = -1;
    bool m_askQueued = false;
};

// A list of entries of type T, each known by its key, on the kit's rows (RowListView): give it
// the entries whenever they change and it works out what changed. Rows are either reused (made
// blank by `create` for their kind and shown with `bind`, the cheaper way for rich cards) or made
// from their entry by `make` (a card that can only be built from its data: a changed entry then
// gets a new widget, still only that one).
template <class T, class Key = qint64>
class KeyedListView : public RowListView {
public:
    struct Binding {
        std::function<Key(const T&)> key;
        std::function<QWidget*(int kind, QWidget* parent)> create;
        std::function<void(QWidget* row, const T& entry, const ListRowState& state)> bind;
        std::function<QWidget*(const T& entry, const ListRowState& state, QWidget* parent)> make;
        // Rows of several widget kinds (0 and up); a widget is only reused for its own kind.
        std::function<int(const T&)> kind;
        // Whether an entry shows the same as before; operator== when not given. Entries it finds
        // the same have the same key and kind (neither is computed again).
        std::function<bool(const T&, const T&)> same;
        // Dividers: one before the first entry of each run of entries with the same section text
        // (a day, a letter), made by `makeDivider` and, when `bindDivider` is given, reused.
        std::function<QString(const T&)> section;
        std::function<QWidget*(const QString& section, QWidget* parent)> makeDivider;
        std::function<void(QWidget* divider, const QString& section)> bindDivider;
        // Off: the first run goes without a divider (dividers that only mark where the section
        // changes); the run that comes first after a change loses its divider, and gets it back.
        bool firstDivider = true;
        // Keyboard selection (Options::selectable): the list asks, the owner decides.
        std::function<void(const T&)> onSelect;
        std::function<void(const T&)> onActivate;
    };

    KeyedListView(Binding binding, Options options, QWidget* parent = nullptr)
        : RowListView(options, parent), m_binding(std::move(binding))
    {
    }

    // Entries are read with at(): a list shared with the owner's state is never copied.
    void setEntries(QList<T> entries)
    {
        if (m_set && !m_sectionsStale && entries.size() == m_entries.size() && entries.constData() == m_entries.constData())
            return;
        if (m_set && !m_binding.section && entries.size() == m_entries.size() && changeInPlace(entries)) {
            m_entries = std::move(entries);
            return;
        }
        if (m_set && !m_binding.section && spliceInPlace(entries)) {
            m_entries = std::move(entries);
            setSelectedRow(m_selectedKey ? rowOf(*m_selectedKey) : -1);
            return;
        }
        if (m_set && m_binding.section && !m_sectionsStale && sectionedInPlace(entries)) {
            m_entries = std::move(entries);
            setSelectedRow(m_selectedKey ? rowOf(*m_selectedKey) : -1);
            return;
        }
        const bool first = !m_set;
        m_set = true;
        m_sectionsStale = false;
        std::vector<Slot> slots;
        slots.reserve(size_t(entries.size()));
        std::vector<Key> keys;
        keys.reserve(size_t(entries.size()));
        std::vector<QString> sections;
        if (m_binding.section)
            sections.reserve(size_t(entries.size()));
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (m_binding.section) {
                QString s = m_binding.section(entries.at(i));
                if (i == 0 ? m_binding.firstDivider : s != sections.back())
                    slots.push_back({-1, s});
                sections.push_back(std::move(s));
            }
            slots.push_back({int(i), {}});
            keys.push_back(m_binding.key(entries.at(i)));
        }

        std::vector<int> kinds(slots.size());
        std::vector<int> before(slots.size(), -1);
        std::vector<bool> changed(slots.size(), false);
        for (size_t i = 0; i < slots.size(); ++i)
            kinds[i] = slots[i].entry < 0 ? kDividerKind : kindOf(entries.at(slots[i].entry));

        bool inPlace = slots.size() == m_slots.size();
        for (size_t i = 0; inPlace && i < slots.size(); ++i) {
            const Slot& a = slots[i];
            const Slot& b = m_slots[i];
            inPlace = (a.entry < 0) == (b.entry < 0) &&
                      (a.entry < 0 ? a.section == b.section : keys[size_t(a.entry)] == m_keys[size_t(b.entry)]);
        }
        if (inPlace) {
            for (size_t i = 0; i < slots.size(); ++i)
                before[i] = int(i);
        } else {
            // Keys seen before keep their rows wherever they moved; a key given twice keeps its
            // first place only.
            QHash<Key, int> slotOfKey;
            QHash<QString, int> slotOfSection;
            slotOfKey.reserve(qsizetype(keys.size()));
            // Each section's first divider as shown, to keep its widget.
            QHash<QString, int> oldDividers;
            for (size_t i = 0; i < m_slots.size(); ++i)
                if (m_slots[i].entry < 0 && !oldDividers.contains(m_slots[i].section))
                    oldDividers.insert(m_slots[i].section, int(i));
            bool uniqueKeys = true;
            std::vector<bool> taken(m_slots.size(), false);
            for (size_t i = 0; i < slots.size(); ++i) {
                const Slot& s = slots[i];
                int old = -1;
                if (s.entry < 0) {
                    if (!slotOfSection.contains(s.section)) {
                        slotOfSection.insert(s.section, int(i));
                        old = oldDividers.value(s.section, -1);
                    }
                } else {
                    // One lookup per key: a key seen before keeps its first slot.
                    const Key& k = keys[size_t(s.entry)];
                    const qsizetype held = slotOfKey.size();
                    int& slot = slotOfKey[k];
                    if (slotOfKey.size() > held) {
                        slot = int(i);
                        old = first ? -1 : rowOf(k);
                    } else {
                        uniqueKeys = false;
                    }
                }
                if (old >= 0 && !taken[size_t(old)]) {
                    taken[size_t(old)] = true;
                    before[i] = old;
                }
            }
            m_slotOfKey = std::move(slotOfKey);
            m_keyBase = 0;
            m_uniqueKeys = uniqueKeys;
        }
        for (size_t i = 0; i < slots.size(); ++i) {
            const int old = before[i];
            if (old < 0 || slots[i].entry < 0)
                continue;
            const T& was = m_entries.at(m_slots[size_t(old)].entry);
            const T& now = entries.at(slots[i].entry);
            if (kindOf(was) != kinds[i])
                before[i] = -1;
            else
                changed[i] = !sameEntry(was, now);
        }

        m_entries = std::move(entries);
        m_slots = std::move(slots);
        m_keys = std::move(keys);
        m_sections = std::move(sections);
        replaceRows(std::move(kinds), before, changed);
        setSelectedRow(m_selectedKey ? rowOf(*m_selectedKey) : -1);
    }

    [[nodiscard]] const QList<T>& entries() const { return m_entries; }

    // The entries' section texts may read otherwise now (a label that moves with the time): the
    // next setEntries reads every one again, where it otherwise reads only the changed entries'.
    void sectionsChanged() { m_sectionsStale = true; }

    void setSelectedKey(std::optional<Key> key)
    {
        m_selectedKey = std::move(key);
        setSelectedRow(m_selectedKey ? rowOf(*m_selectedKey) : -1);
    }
    [[nodiscard]] const std::optional<Key>& selectedKey() const { return m_selectedKey; }

    // The row of an entry (dividers count as rows), or -1.
    [[nodiscard]] int rowOf(const Key& key) const
    {
        const auto it = m_slotOfKey.constFind(key);
        return it == m_slotOfKey.cend() ? -1 : *it + m_keyBase;
    }
    [[nodiscard]] QWidget* widgetFor(const Key& key) const
    {
        const int row = rowOf(key);
        return row >= 0 ? widgetAt(row) : nullptr;
    }
    void scrollTo(const Key& key)
    {
        if (const int row = rowOf(key); row >= 0)
            scrollToRow(row);
    }

protected:
    QWidget* createRow(int row, const ListRowState& state, QWidget* parent) override
    {
        const Slot& s = m_slots[size_t(row)];
        if (s.entry < 0)
            return m_binding.makeDivider(s.section, parent);
        const T& e = m_entries.at(s.entry);
        if (m_binding.make)
            return m_binding.make(e, state, parent);
        QWidget* w = m_binding.create(kindOf(e), parent);
        m_binding.bind(w, e, state);
        return w;
    }
    bool bindRow(QWidget* widget, int row, const ListRowState& state) override
    {
        const Slot& s = m_slots[size_t(row)];
        if (s.entry < 0) {
            if (!m_binding.bindDivider)
                return false;
            m_binding.bindDivider(widget, s.section);
            return true;
        }
        if (m_binding.make)
            return false;
        m_binding.bind(widget, m_entries.at(s.entry), state);
        return true;
    }
    [[nodiscard]] bool reusable(int kind) const override
    {
        return kind == kDividerKind ? bool(m_binding.bindDivider) : !m_binding.make;
    }
    void rowSelectionRequested(int row) override
    {
        const Slot& s = m_slots[size_t(row)];
        if (s.entry < 0)
            return;
        m_selectedKey = m_keys[size_t(s.entry)];
        setSelectedRow(row);
        if (m_binding.onSelect)
            m_binding.onSelect(m_entries.at(s.entry));
    }
    void rowActivated(int row) override
    {
        const Slot& s = m_slots[size_t(row)];
        if (s.entry >= 0 && m_binding.onActivate)
            m_binding.onActivate(m_entries.at(s.entry));
    }

private:
    struct Slot {
        int entry; // -1: a divider
        QString section;
    };

    // Every key where it stood (the common live change): only the changed rows are told, and
    // nothing is built for the rest.
    bool changeInPlace(const QList<T>& entries)
    {
        std::vector<int> changed;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const T& now = entries.at(i);
            const T& was = m_entries.at(i);
            if (equalEntries(was, now))
                continue;
            if (!(m_binding.key(now) == m_keys[size_t(i)]) || kindOf(now) != kindOf(was))
                return false;
            if (!sameEntry(was, now))
                changed.push_back(int(i));
        }
        changeRows(changed);
        return true;
    }
    // The rows before and after one run of inserted or removed entries stand as they were (a
    // message at the end of a chat, an older page above it, one entry taken away): the rows and
    // the index of keys change only there and after it, so a long list is not indexed again.
    // One run moved past the others is a rotation of the rows between (moveInPlace); keys that
    // moved otherwise, or a key given twice, are left to the whole comparison.
    bool spliceInPlace(const QList<T>& entries)
    {
        if (!m_uniqueKeys)
            return false;
        const qsizetype n = entries.size();
        const qsizetype m = m_entries.size();
        std::vector<int> changed;
        const auto keep = [&](qsizetype now, qsizetype was) {
            const T& a = entries.at(now);
            const T& b = m_entries.at(was);
            if (equalEntries(b, a))
                return true;
            if (!(m_binding.key(a) == m_keys[size_t(was)]))
                return false;
            if (kindOf(a) != kindOf(b))
                return false;
            if (!sameEntry(b, a))
                changed.push_back(int(now));
            return true;
        };
        qsizetype head = 0;
        while (head < n && head < m && keep(head, head))
            ++head;
        qsizetype tail = 0;
        while (tail < n - head && tail < m - head && keep(n - 1 - tail, m - 1 - tail))
            ++tail;
        const qsizetype removed = m - head - tail;
        const qsizetype inserted = n - head - tail;
        if (removed == inserted && removed > 1) {
            const size_t before = changed.size();
            if (moveInPlace(entries, head, m - tail, changed))
                return true;
            changed.resize(before);
        }
        std::vector<Key> added;
        added.reserve(size_t(inserted));
        QSet<Key> seen;
        for (qsizetype i = head; i < head + inserted; ++i) {
            Key k = m_binding.key(entries.at(i));
            if (m_slotOfKey.contains(k) || (inserted > 1 && seen.contains(k)))
                return false;
            if (inserted > 1)
                seen.insert(k);
            added.push_back(std::move(k));
        }

        for (qsizetype j = head; j < head + removed; ++j)
            m_slotOfKey.remove(m_keys[size_t(j)]);
        // The shorter side is told its new place: the rows after the run move by the change in
        // length, or the base of every index moves and the rows before the run are told theirs.
        if (const qsizetype shift = inserted - removed; shift != 0) {
            if (tail <= head) {
                for (qsizetype j = m - tail; j < m; ++j)
                    m_slotOfKey[m_keys[size_t(j)]] = int(j + shift) - m_keyBase;
            } else {
                m_keyBase += int(shift);
                for (qsizetype j = 0; j < head; ++j)
                    m_slotOfKey[m_keys[size_t(j)]] = int(j) - m_keyBase;
            }
        }
        for (qsizetype i = 0; i < inserted; ++i)
            m_slotOfKey.insert(added[size_t(i)], int(head + i) - m_keyBase);
        m_keys.erase(m_keys.begin() + head, m_keys.begin() + head + removed);
        m_keys.insert(m_keys.begin() + head, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
        m_slots.resize(size_t(n));
        for (qsizetype j = head; j < n; ++j)
            m_slots[size_t(j)].entry = int(j);
        std::vector<int> kinds(static_cast<size_t>(inserted));
        for (qsizetype i = 0; i < inserted; ++i)
            kinds[size_t(i)] = kindOf(entries.at(head + i));
        spliceRows(int(head), int(removed), kinds);
        changeRows(changed);
        return true;
    }
    // Between the unchanged rows `first` and `last`, one run of entries moved past the others (an
    // entry that changed and went first): only the rows between its two places, or the shorter
    // side through the base of the index, are told their new place.
    bool moveInPlace(const QList<T>& entries, qsizetype first, qsizetype last, std::vector<int>& changed)
    {
        const qsizetype n = entries.size();
        const int was = rowOf(m_binding.key(entries.at(first)));
        if (was <= first || was >= last)
            return false;
        const qsizetype middle = was;
        const qsizetype up = last - middle; // the run [middle, last) now stands first
        const qsizetype down = middle - first;
        const auto oldAt = [&](qsizetype i) { return i - first < up ? middle + (i - first) : first + (i - first - up); };
        for (qsizetype i = first; i < last; ++i) {
            const qsizetype j = oldAt(i);
            const T& a = entries.at(i);
            const T& b = m_entries.at(j);
            if (equalEntries(b, a))
                continue;
            if (!(m_binding.key(a) == m_keys[size_t(j)]) || kindOf(a) != kindOf(b))
                return false;
            if (!sameEntry(b, a))
                changed.push_back(int(i));
        }

        // The rows [first, middle) move down by `up`, the rows [middle, last) up by `down`; a
        // run left out moves with the base and everything else is told its place.
        const qsizetype direct = last - first;
        const qsizetype keepDown = n - down; // the rows moved down ride on the base
        const qsizetype keepUp = n - up;
        const auto tell = [&](qsizetype from, qsizetype to, qsizetype by) {
            for (qsizetype j = from; j < to; ++j)
                m_slotOfKey[m_keys[size_t(j)]] = int(j + by) - m_keyBase;
        };
        if (direct <= keepDown && direct <= keepUp) {
            tell(first, middle, up);
            tell(middle, last, -down);
        } else {
            const bool downOnBase = keepDown <= keepUp;
            m_keyBase += int(downOnBase ? up : -down);
            tell(0, first, 0);
            tell(last, n, 0);
            if (downOnBase)
                tell(middle, last, -down);
            else
                tell(first, middle, up);
        }
        std::rotate(m_keys.begin() + first, m_keys.begin() + middle, m_keys.begin() + last);
        rotateRows(int(first), int(middle), int(last));
        changeRows(changed);
        return true;
    }
    // With sections: the entries before and after one run stand as they were, unchanged (an
    // entry inserted or taken away, one changed, one moved a few places): only that run's rows
    // are made again, with the dividers where it meets its neighbours, and only its entries'
    // sections are read. Entries kept in the run keep their rows; a key given twice, or one of
    // the run also kept outside it, is left to the whole comparison.
    bool sectionedInPlace(const QList<T>& entries)
    {
        if (!m_uniqueKeys)
            return false;
        const qsizetype n = entries.size();
        const qsizetype m = m_entries.size();
        // An entry that shows the same is the same entry, of the same key and kind: neither is
        // read, as reading them can cost a visit to each entry's data.
        const auto unchanged = [&](qsizetype now, qsizetype was) { return sameEntry(m_entries.at(was), entries.at(now)); };
        qsizetype head = 0;
        while (head < n && head < m && unchanged(head, head))
            ++head;
        qsizetype tail = 0;
        while (tail < n - head && tail < m - head && unchanged(n - 1 - tail, m - 1 - tail))
            ++tail;
        const qsizetype removed = m - head - tail;
        const qsizetype inserted = n - head - tail;
        if (removed == 0 && inserted == 0)
            return true;

        // The old rows of the run: from the divider before its first entry to the first kept
        // entry after it (its divider included, as it may come or go).
        const int oldCount = int(m_slots.size());
        int from = oldCount;
        if (head < m) {
            from = rowOf(m_keys[size_t(head)]);
            if (from > 0 && m_slots[size_t(from) - 1].entry < 0)
                --from;
        }
        const int to = tail > 0 ? rowOf(m_keys[size_t(m - tail)]) : oldCount;

        std::vector<Key> added;
        added.reserve(size_t(inserted));
        QSet<Key> seen;
        seen.reserve(inserted);
        for (qsizetype i = head; i < head + inserted; ++i) {
            Key k = m_binding.key(entries.at(i));
            const int old = rowOf(k);
            if ((old >= 0 && (old < from || old >= to)) || seen.contains(k))
                return false;
            seen.insert(k);
            added.push_back(std::move(k));
        }

        QHash<QString, std::vector<int>> oldDividers;
        for (int r = from; r < to; ++r)
            if (m_slots[size_t(r)].entry < 0)
                oldDividers[m_slots[size_t(r)].section].push_back(r);
        std::vector<Slot> run;
        std::vector<int> kinds;
        std::vector<int> before;
        std::vector<bool> changed;
        std::vector<QString> sections;
        sections.reserve(size_t(inserted));
        const auto divider = [&](const QString& s) {
            run.push_back({-1, s});
            kinds.push_back(kDividerKind);
            int old = -1;
            if (const auto it = oldDividers.find(s); it != oldDividers.end() && !it->empty()) {
                old = it->front();
                it->erase(it->begin());
            }
            before.push_back(old);
            changed.push_back(false);
        };
        const auto divides = [&](qsizetype i, const QString& s) {
            return i == 0 ? m_binding.firstDivider : s != (i - 1 < head ? m_sections[size_t(i - 1)] : sections.back());
        };
        for (qsizetype i = head; i < head + inserted; ++i) {
            const T& e = entries.at(i);
            QString s = m_binding.section(e);
            if (divides(i, s))
                divider(s);
            sections.push_back(std::move(s));
            const int kind = kindOf(e);
            run.push_back({int(i), {}});
            kinds.push_back(kind);
            int old = rowOf(added[size_t(i - head)]);
            bool change = false;
            if (old >= 0) {
                const T& was = m_entries.at(m_slots[size_t(old)].entry);
                if (kindOf(was) != kind)
                    old = -1;
                else
                    change = !sameEntry(was, e);
            }
            before.push_back(old);
            changed.push_back(change);
        }
        if (tail > 0 && divides(head + inserted, m_sections[size_t(m - tail)]))
            divider(m_sections[size_t(m - tail)]);

        // The rows after the run move by the change in length: the shorter side is told.
        const int shift = int(run.size()) - (to - from);
        for (qsizetype j = head; j < head + removed; ++j)
            m_slotOfKey.remove(m_keys[size_t(j)]);
        if (shift != 0) {
            if (tail <= head) {
                for (qsizetype j = m - tail; j < m; ++j)
                    m_slotOfKey[m_keys[size_t(j)]] += shift;
            } else {
                m_keyBase += shift;
                for (qsizetype j = 0; j < head; ++j)
                    m_slotOfKey[m_keys[size_t(j)]] -= shift;
            }
        }
        for (size_t r = 0; r < run.size(); ++r)
            if (run[r].entry >= 0)
                m_slotOfKey.insert(added[size_t(run[r].entry - head)], from + int(r) - m_keyBase);
        m_keys.erase(m_keys.begin() + head, m_keys.begin() + head + removed);
        m_keys.insert(m_keys.begin() + head, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
        m_sections.erase(m_sections.begin() + head, m_sections.begin() + head + removed);
        m_sections.insert(m_sections.begin() + head, std::make_move_iterator(sections.begin()),
                          std::make_move_iterator(sections.end()));
        m_slots.erase(m_slots.begin() + from, m_slots.begin() + to);
        m_slots.insert(m_slots.begin() + from, run.begin(), run.end());
        if (const int moved = int(inserted - removed); moved != 0)
            for (size_t r = size_t(from) + run.size(); r < m_slots.size(); ++r)
                if (m_slots[r].entry >= 0)
                    m_slots[r].entry += moved;
        replaceRun(from, to - from, kinds, before, changed);
        return true;
    }
    [[nodiscard]] int kindOf(const T& e) const { return m_binding.kind ? m_binding.kind(e) : 0; }
    // Equal entries by operator==, when the binding gives no `same` of its own: the same entry,
    // so the same key and kind and nothing to show again (a long list is compared without
    // computing every key).
    [[nodiscard]] bool equalEntries(const T& a, const T& b) const
    {
        if constexpr (std::equality_comparable<T>)
            return !m_binding.same && a == b;
        else
            return false;
    }
    [[nodiscard]] bool sameEntry(const T& a, const T& b) const
    {
        if (m_binding.same)
            return m_binding.same(a, b);
        if constexpr (std::equality_comparable<T>)
            return a == b;
        else
            return false;
    }

    Binding m_binding;
    bool m_set = false;
    QList<T> m_entries;
    std::vector<Slot> m_slots;
    std::vector<Key> m_keys; // per entry
    QHash<Key, int> m_slotOfKey; // each key's slot, less m_keyBase
    int m_keyBase = 0;
    bool m_uniqueKeys = true; // no key given twice: every key's slot is in m_slotOfKey
    std::vector<QString> m_sections; // per entry, with sections
    bool m_sectionsStale = false;
    std::optional<Key> m_selectedKey;
};

} // namespace tavrin::ui
