#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tavrin::db {

class Executor;
class ResultRow;

// The catalogue search's index, kept on the database worker beside the connection (the file's
// schema is unchanged). For every item it holds the one-, two- and three-character pieces of
// its searchable text: the texts of a per-language name (never its keys), the SKU and the
// barcode, folded as LIKE folds. The connection tells it of every item row written; it catches
// up before each search and rebuilds itself when another connection wrote the file, so a search
// reads only the rows that can match. It also keeps each item's folded text and whether it is
// shown (active, not deleted), so a candidate is checked in memory and only the rows of the page
// found are read. A three-character piece also records where it stands in the text (positions
// modulo 32), so a text whose pieces every item holds (a barcode prefix) is ruled out for most
// items without looking at their text.
class ItemSearchIndex {
public:
    // The connection's update hook: this item row was inserted, changed or deleted.
    void touched(qint64 id);

    // Visits, ascending, the ids of the shown items whose text holds `needle` (already folded,
    // not empty) until `visit` answers false.
    void forEachCandidate(Executor& ex, const QString& needle, const std::function<bool(qint64)>& visit);
    // The same visits restricted to `ids` (ascending): a category's items. A small set is
    // checked item by item against the texts held, a large one filters the candidates.
    void forEachCandidateAmong(Executor& ex, const QString& needle, const std::vector<qint64>& ids,
                               const std::function<bool(qint64)>& visit);
    // At most how many items can hold `needle`: the shortest list of its pieces, 0 when no item
    // holds one of them (or the needle is longer than every text).
    size_t candidateBound(Executor& ex, const QString& needle);
    // Every item row the index takes in (a write seen, a rebuild) moves the generation on; a row
    // read at one generation is the stored row while the item has not changed since, so a search
    // re-run after a write re-reads only what changed. Valid after a search's catch-up.
    [[nodiscard]] quint64 generation() const { return m_generation; }
    [[nodiscard]] bool changedSince(qint64 id, quint64 generation) const;
    // Whether the index was built again since `generation` (another connection wrote the file):
    // anything read then may have changed.
    [[nodiscard]] bool rebuiltSince(quint64 generation) const { return generation < m_builtAt; }
    // The items written since `generation` (ascending, each once) into `out`; false when the
    // index no longer knows (built again since, or too many writes ago).
    bool changedSince(quint64 generation, std::vector<qint64>& out) const;
    // Whether the item is shown and its text holds `needle`, as a search finds it.
    [[nodiscard]] bool matches(qint64 id, const QString& needle) const;
    // Catches up now (after a bootstrap), so that the next search does not.
    void prepare(Executor& ex) { catchUp(ex); }
    // Pieces held, stale ones included.
    [[nodiscard]] size_t entries() const { return m_entries; }

    // What the search matches of an item, folded; the parts are kept apart by a separator no
    // search text holds.
    static QString searchableText(const QString& name, const std::optional<QString>& sku, const std::optional<QString>& barcode);
    // A to Z lowered, nothing else: the folding of LIKE.
    static QString fold(const QString& text);

private:
    struct Posting {
        std::vector<quint32> items; // dense item numbers
        std::vector<quint32> places; // three-character pieces: bit (position % 32) per place held
        bool sorted = true;
    };
    void catchUp(Executor& ex);
    void rebuild(Executor& ex);
    void index(qint64 id, const QString& text, bool shown);
    void indexRow(const ResultRow& r);
    void forget(qint64 id);
    Posting* posting(quint64 gram);
    [[nodiscard]] bool holds(quint32 dense, const QString& needle) const;

    std::unordered_map<quint64, Posting> m_postings;
    std::vector<qint64> m_ids;                  // dense number -> item id
    std::unordered_map<qint64, quint32> m_dense; // item id -> dense number
    std::vector<size_t> m_textHash;             // dense number -> hash of the text indexed
    std::vector<QString> m_texts;               // dense number -> the folded text
    std::vector<char> m_shown;                  // dense number -> active and not deleted
    std::vector<qint64> m_touched;
    std::vector<quint64> m_changed;             // dense number -> generation of its last write
    std::vector<std::pair<quint64, qint64>> m_log; // (generation, item) of each write taken in since m_logFrom
    quint64 m_logFrom = 0;
    quint64 m_generation = 0;
    quint64 m_builtAt = 0;                      // the generation of the last rebuild
    qsizetype m_longest = 0; // the longest text indexed, stale ones included
    size_t m_entries = 0;
    size_t m_stale = 0;
    bool m_built = false;
    bool m_overflow = false; // more rows touched than a catch-up is worth: rebuild
    bool m_ordered = true; // dense numbers follow the ids
    qint64 m_dataVersion = -1;
};

} // namespace tavrin::db
