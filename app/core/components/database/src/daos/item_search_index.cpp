/*
 * Keeps the folded text of the items in memory, with a list of items for each one- to
 * three-character piece, so that a substring search need not scan the table. A walk over
 * candidates first runs catchUp, which reads again the rows whose ids touched() collected, or the
 * whole table when that is not enough, and index() files each row. A longer needle is cut into
 * three-character pieces, their lists are intersected, and holds() checks what is left against the
 * stored text. The growing m_generation stamps the changes, so a caller can ask what changed since
 * its last read.
 */
#include "core/components/database/src/daos/item_search_index.h"

#include "core/components/database/src/connection/executor.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace tavrin::db {

namespace {

constexpr QChar kSeparator(0x1f);
// A catch-up this large is cheaper as one pass over the table (a bootstrap's rows).
constexpr size_t kRebuildAfter = 20000;
// What the index reads of an item: its searchable columns and whether the till shows it.
const QString kRowsSql = QStringLiteral(
    "SELECT id, name, sku, barcode, (is_active = 1 AND deleted_at IS NULL) AS shown FROM items");

// Packs one to three UTF-16 units into a key, with the length in the top 16 bits and the first
// character below it: "ab" gives 0x0002006100620000. The length keeps pieces of different sizes
// apart. A fourth character would make the shift negative.
quint64 gramKey(const QChar* p, int length)
{
    quint64 key = quint64(length) << 48;
    for (int i = 0; i < length; ++i)
        key |= quint64(p[i].unicode()) << (32 - 16 * i);
    return key;
}

// NULL stays nullopt, for which searchableText adds nothing, not even a separator.
std::optional<QString> optionalText(const SqlValue& v)
{
    if (std::holds_alternative<std::monostate>(v))
        return std::nullopt;
    return readText(v);
}

void appendText(QString& out, const QString& part)
{
    if (!out.isEmpty())
        out += kSeparator;
    out += part;
}

} // namespace

// Folds A to Z only, as LIKE does; other letters stay as they are. Needles and item texts must
// both pass through here, or holds() would compare different cases.
QString ItemSearchIndex::fold(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return out;
}

QString ItemSearchIndex::searchableText(const QString& name, const std::optional<QString>& sku, const std::optional<QString>& barcode)
{
    QString out;
    bool fromJson = false;
    // A name that parses as a JSON object is searched by its string values, not its keys:
    // {"en":"Milk"} with sku A1 gives "milk", the separator, "a1". Text that starts with a brace
    // but does not parse is taken as it stands.
    if (name.startsWith(QLatin1Char('{'))) {
        const QJsonDocument doc = QJsonDocument::fromJson(name.toUtf8());
        if (doc.isObject()) {
            fromJson = true;
            const QJsonObject names = doc.object();
            for (auto it = names.begin(); it != names.end(); ++it)
                if (it.value().isString())
                    appendText(out, it.value().toString());
        }
    }
    if (!fromJson)
        appendText(out, name);
    if (sku)
        appendText(out, *sku);
    if (barcode)
        appendText(out, *barcode);
    return fold(out);
}

void ItemSearchIndex::touched(qint64 id)
{
    if (m_overflow)
        return;
    // Writes with no search between them (a bootstrap, a day of stock changes) keep no list.
    if (m_touched.size() >= kRebuildAfter) {
        // From here on the flag stands for the lost ids: the next catchUp rebuilds, and rebuild()
        // clears it.
        m_touched.clear();
        m_overflow = true;
        return;
    }
    m_touched.push_back(id);
}

// Returns null when no indexed text held the piece. index() only appends, so sorting and merging
// wait until a list is first read; afterwards the items ascend without duplicates, which the
// binary searches rely on.
ItemSearchIndex::Posting* ItemSearchIndex::posting(quint64 gram)
{
    auto it = m_postings.find(gram);
    if (it == m_postings.end())
        return nullptr;
    Posting& p = it->second;
    if (!p.sorted) {
        // Only three-character pieces record places, one mask beside each item. Shorter pieces
        // have none, so their items can be sorted alone.
        if (p.places.empty()) {
            std::sort(p.items.begin(), p.items.end());
            p.items.erase(std::unique(p.items.begin(), p.items.end()), p.items.end());
        } else {
            // A renamed item holds the piece twice; the places of both texts are kept (the text
            // check drops what the old one alone would match).
            std::vector<std::pair<quint32, quint32>> pairs(p.items.size());
            for (size_t i = 0; i < pairs.size(); ++i)
                pairs[i] = {p.items[i], p.places[i]};
            std::sort(pairs.begin(), pairs.end());
            p.items.clear();
            p.places.clear();
            for (const auto& [dense, places] : pairs) {
                if (!p.items.empty() && p.items.back() == dense) {
                    // Masks of the same item are joined: 0b001 and 0b100 become 0b101.
                    p.places.back() |= places;
                    continue;
                }
                p.items.push_back(dense);
                p.places.push_back(places);
            }
        }
        p.sorted = true;
    }
    return &p;
}

// The dense number and its pieces stay, since renumbering would touch the lists; clearing the
// shown mark is enough for holds() to refuse the item. If the id comes back, index() takes the
// same number again.
void ItemSearchIndex::forget(qint64 id)
{
    if (auto it = m_dense.find(id); it != m_dense.end()) {
        m_shown[it->second] = 0;
        m_changed[it->second] = ++m_generation;
    }
}

// Errs towards true: after a rebuild, or for an id the index does not know, the caller has to read
// the row again.
bool ItemSearchIndex::changedSince(qint64 id, quint64 generation) const
{
    if (rebuiltSince(generation))
        return true;
    const auto it = m_dense.find(id);
    return it == m_dense.end() || m_changed[it->second] > generation;
}

bool ItemSearchIndex::changedSince(quint64 generation, std::vector<qint64>& out) const
{
    out.clear();
    // The log no longer reaches back that far. False tells the caller that the empty list does not
    // mean "nothing changed".
    if (generation < m_logFrom)
        return false;
    // Generations never fall along the log, so walking from the newest entry can stop at the first
    // one the caller has already seen.
    for (auto it = m_log.rbegin(); it != m_log.rend() && it->first > generation; ++it)
        out.push_back(it->second);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
}

// Does not catch up by itself: it answers from the texts as last indexed, so the caller has to
// bring the index up to date first.
bool ItemSearchIndex::matches(qint64 id, const QString& needle) const
{
    const auto it = m_dense.find(id);
    return it != m_dense.end() && holds(it->second, needle);
}

void ItemSearchIndex::index(qint64 id, const QString& text, bool shown)
{
    const size_t hash = qHash(text);
    quint32 dense;
    if (auto it = m_dense.find(id); it != m_dense.end()) {
        dense = it->second;
        m_shown[dense] = shown ? 1 : 0;
        m_changed[dense] = ++m_generation;
        // The cheap hash comparison comes first; equal hashes still compare the texts, as two
        // texts can share one. The shown mark and the generation are already set, so a change of
        // either is not lost by returning here.
        if (m_textHash[dense] == hash && m_texts[dense] == text)
            return; // a stock or price change: the text is the same
        ++m_stale; // the old pieces stay until the next rebuild; the text check drops them
        m_textHash[dense] = hash;
        m_texts[dense] = text;
        m_longest = std::max(m_longest, text.size());
    } else {
        // The dense number is the item's position in all the parallel vectors. An id below the
        // last one breaks the rule that dense order is id order, which catchUp restores by a
        // rebuild.
        dense = quint32(m_ids.size());
        if (!m_ids.empty() && id < m_ids.back())
            m_ordered = false;
        m_ids.push_back(id);
        m_textHash.push_back(hash);
        m_texts.push_back(text);
        m_shown.push_back(shown ? 1 : 0);
        m_changed.push_back(++m_generation);
        m_dense.emplace(id, dense);
        m_longest = std::max(m_longest, text.size());
    }
    // (piece, bit of its place) for every piece; pieces of one length sort together.
    std::vector<std::pair<quint64, quint32>> grams;
    grams.reserve(size_t(text.size()) * 3);
    const QChar* p = text.constData();
    for (int i = 0; i < text.size(); ++i)
        for (int n = 1; n <= 3 && i + n <= text.size(); ++n) {
            bool separated = false;
            for (int k = 0; k < n; ++k)
                separated = separated || p[i + k] == kSeparator;
            // For "milk", "mil" gets bit 0 and "ilk" bit 1. Places wrap at 32, so a mask can
            // suggest a match that is not there but cannot miss a real one. Pieces across a
            // separator are left out, so that no match spans two fields.
            if (!separated)
                grams.emplace_back(gramKey(p + i, n), n == 3 ? quint32(1) << (i % 32) : 0u);
        }
    std::sort(grams.begin(), grams.end());
    // Each distinct piece is filed once per item: "aaaa" files "aaa" with the mask 0b11.
    for (size_t i = 0; i < grams.size();) {
        const quint64 g = grams[i].first;
        quint32 places = 0;
        for (; i < grams.size() && grams[i].first == g; ++i)
            places |= grams[i].second;
        Posting& posting = m_postings[g];
        // An item indexed again has a number at or below the last one in the list; posting() then
        // sorts it before use.
        if (!posting.items.empty() && posting.items.back() >= dense)
            posting.sorted = false;
        posting.items.push_back(dense);
        if (places)
            posting.places.push_back(places);
        ++m_entries;
    }
}

// The final word on a candidate: it drops hidden items, pieces left from an old text and masks
// that agreed only modulo 32.
bool ItemSearchIndex::holds(quint32 dense, const QString& needle) const
{
    return m_shown[dense] && m_texts[dense].contains(needle);
}

void ItemSearchIndex::rebuild(Executor& ex)
{
    m_postings.clear();
    m_ids.clear();
    m_dense.clear();
    m_textHash.clear();
    m_texts.clear();
    m_shown.clear();
    m_changed.clear();
    m_touched.clear();
    m_overflow = false;
    m_entries = 0;
    m_stale = 0;
    m_longest = 0;
    m_ordered = true;
    // Reading in id order makes the dense numbers ascend with the ids, and each list is filled in
    // order.
    ex.forEachRow(kRowsSql + QStringLiteral(" ORDER BY id"), {}, [this](const ResultRow& r) { indexRow(r); });
    // The generation goes on counting through a rebuild, so any generation a caller kept is older
    // than m_builtAt.
    m_builtAt = ++m_generation;
    m_built = true;
    m_log.clear();
    m_logFrom = m_builtAt;
}

void ItemSearchIndex::indexRow(const ResultRow& r)
{
    index(readInteger(r.value(QStringLiteral("id"))),
          searchableText(readText(r.value(QStringLiteral("name"))), optionalText(r.value(QStringLiteral("sku"))),
                         optionalText(r.value(QStringLiteral("barcode")))),
          readInteger(r.value(QStringLiteral("shown"))) != 0);
}

void ItemSearchIndex::catchUp(Executor& ex)
{
    // Another connection's commit (a second copy of the app) bypassed the hook.
    const qint64 version = readInteger(ex.select(QStringLiteral("PRAGMA data_version")).front().first());
    const bool foreign = m_dataVersion >= 0 && version != m_dataVersion;
    m_dataVersion = version;
    // Old pieces are tolerated up to about a quarter of the entries: with 100000 entries, 26024
    // replaced texts give exactly 104096 and pass, one more rebuilds. The 4096 keeps a small index
    // from rebuilding often.
    if (!m_built || foreign || m_overflow || !m_ordered || m_stale * 4 > m_entries + 4096) {
        rebuild(ex);
        return;
    }
    if (m_touched.empty())
        return;
    std::vector<qint64> ids = std::exchange(m_touched, {});
    // Ascending order gives new items ascending dense numbers, and an item written several times
    // is read once.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (qint64 id : ids) {
        bool found = false;
        ex.forEachRow(kRowsSql + QStringLiteral(" WHERE id = ?"), {id}, [&](const ResultRow& r) {
            found = true;
            indexRow(r);
        });
        if (!found)
            forget(id); // deleted
        m_log.emplace_back(m_generation, id);
    }
    if (m_log.size() > kRebuildAfter) { // the older half is forgotten
        const auto half = m_log.begin() + std::ptrdiff_t(m_log.size() / 2);
        // The generation of the last dropped entry is the oldest one the log can still answer for.
        m_logFrom = std::prev(half)->first;
        m_log.erase(m_log.begin(), half);
    }
    // A new id fell below an indexed one. Rebuilding now, before any walk, keeps the visits in id
    // order.
    if (!m_ordered)
        rebuild(ex);
}

// An upper bound on the matches: the length of the shortest list among the needle's pieces, which
// may count hidden or renamed items. Zero is certain: no shown item matches. An empty needle also
// gives zero, because no piece of length 0 is filed.
size_t ItemSearchIndex::candidateBound(Executor& ex, const QString& needle)
{
    catchUp(ex);
    if (needle.size() > m_longest)
        return 0;
    if (needle.size() <= 3) {
        const Posting* p = posting(gramKey(needle.constData(), int(needle.size())));
        return p ? p->items.size() : 0;
    }
    size_t bound = m_ids.size();
    for (int i = 0; i + 3 <= needle.size(); ++i) {
        const Posting* p = posting(gramKey(needle.constData() + i, 3));
        if (!p)
            return 0;
        bound = std::min(bound, p->items.size());
    }
    return bound;
}

void ItemSearchIndex::forEachCandidateAmong(Executor& ex, const QString& needle, const std::vector<qint64>& ids,
                                            const std::function<bool(qint64)>& visit)
{
    const size_t bound = candidateBound(ex, needle);
    if (bound == 0 || ids.empty())
        return;
    // With no more ids than candidates, testing each id's text directly is the shorter way. The
    // ids must ascend, both for the order of the visits and for the walk below.
    if (ids.size() <= bound) {
        for (qint64 id : ids) {
            const auto it = m_dense.find(id);
            if (it != m_dense.end() && holds(it->second, needle) && !visit(id))
                return;
        }
        return;
    }
    // Both run in id order: the set is walked once beside the candidates.
    auto at = ids.begin();
    forEachCandidate(ex, needle, [&](qint64 id) {
        at = std::lower_bound(at, ids.end(), id);
        if (at == ids.end())
            return false;
        // An id outside the set returns true, which only goes on to the next candidate. With the
        // set {3, 8}, candidate 5 moves `at` to 8 and is skipped.
        return *at != id || visit(id);
    });
}

// Visits the matches in ascending id order until `visit` returns false. The callback must not lead
// back into catchUp, as a rebuild would clear the lists being walked.
void ItemSearchIndex::forEachCandidate(Executor& ex, const QString& needle, const std::function<bool(qint64)>& visit)
{
    catchUp(ex);
    if (needle.size() > m_longest)
        return; // no text is long enough (a long repeated text)
    if (needle.size() <= 3) {
        Posting* p = posting(gramKey(needle.constData(), int(needle.size())));
        if (!p)
            return;
        // Dense numbers follow the ids, so the visits are in id order.
        for (quint32 dense : p->items)
            if (holds(dense, needle) && !visit(m_ids[dense]))
                return;
        return;
    }
    // Each distinct three-character piece with the places it takes in the needle.
    struct Piece {
        Posting* posting;
        std::vector<int> offsets;
        size_t cursor = 0;
    };
    std::vector<Piece> pieces;
    {
        std::vector<std::pair<quint64, int>> grams;
        for (int i = 0; i + 3 <= needle.size(); ++i)
            grams.emplace_back(gramKey(needle.constData() + i, 3), i % 32);
        std::sort(grams.begin(), grams.end());
        for (size_t i = 0; i < grams.size();) {
            Posting* p = posting(grams[i].first);
            if (!p)
                return; // a piece no item holds: a miss costs a hash lookup
            // A repeated piece (a run of zeros) takes at most 32 distinct places; the sort puts
            // equal ones together.
            Piece piece{p, {}};
            for (const quint64 g = grams[i].first; i < grams.size() && grams[i].first == g; ++i)
                if (piece.offsets.empty() || piece.offsets.back() != grams[i].second)
                    piece.offsets.push_back(grams[i].second);
            pieces.push_back(std::move(piece));
        }
    }
    // The rarest piece leads, so the fewest items are tried against the other lists.
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece& a, const Piece& b) { return a.posting->items.size() < b.posting->items.size(); });
    // Turns places of a piece into places where the needle would start. In "fresh milk", "mil" is
    // at 6 and "ilk" at 7; turned back by their offsets 0 and 1, both give bit 6. In "ilk mil"
    // they give bits 4 and 31, so the text is not even read. Zero is handled apart because a shift
    // by 32 is undefined.
    const auto rotated = [](quint32 places, int by) { return by == 0 ? places : (places >> by) | (places << (32 - by)); };
    const std::vector<quint32>& lead = pieces.front().posting->items;
    for (size_t at = 0; at < lead.size(); ++at) {
        const quint32 dense = lead[at];
        // Bit b stays set while the needle can start at a place b (modulo 32) of the text.
        quint32 starts = ~quint32(0);
        for (size_t o = 0; starts && o < pieces.front().offsets.size(); ++o)
            starts &= rotated(pieces.front().posting->places[at], pieces.front().offsets[o]);
        for (size_t k = 1; starts && k < pieces.size(); ++k) {
            Piece& piece = pieces[k];
            const std::vector<quint32>& items = piece.posting->items;
            // Galloping from the last place found: the lists are walked once, whatever their sizes.
            size_t lo = piece.cursor, step = 1, hi = lo;
            while (hi < items.size() && items[hi] < dense) {
                lo = hi;
                hi += step;
                step *= 2;
            }
            hi = std::min(hi, items.size());
            // The result may be `hi` itself, where the number can stand, so it is checked against
            // the end of the list and not of the range. The cursor only moves forward because the
            // leading list ascends.
            const auto found = std::lower_bound(items.begin() + lo, items.begin() + hi, dense);
            piece.cursor = size_t(found - items.begin());
            if (found == items.end() || *found != dense) {
                starts = 0;
                break;
            }
            for (size_t o = 0; starts && o < piece.offsets.size(); ++o)
                starts &= rotated(piece.posting->places[piece.cursor], piece.offsets[o]);
        }
        if (starts && holds(dense, needle) && !visit(m_ids[dense]))
            return;
    }
}

} // namespace tavrin::db
