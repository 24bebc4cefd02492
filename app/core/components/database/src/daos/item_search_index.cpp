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

quint64 gramKey(const QChar* p, int length)
{
    quint64 key = quint64(length) << 48;
    for (int i = 0; i < length; ++i)
        key |= quint64(p[i].unicode()) << (32 - 16 * i);
    return key;
}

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
        m_touched.clear();
        m_overflow = true;
        return;
    }
    m_touched.push_back(id);
}

ItemSearchIndex::Posting* ItemSearchIndex::posting(quint64 gram)
{
    auto it = m_postings.find(gram);
    if (it == m_postings.end())
        return nullptr;
    Posting& p = it->second;
    if (!p.sorted) {
        std::sort(p.items.begin(), p.items.end());
        p.items.erase(std::unique(p.items.begin(), p.items.end()), p.items.end());
        p.sorted = true;
    }
    return &p;
}

void ItemSearchIndex::index(qint64 id, const QString& text)
{
    const size_t hash = qHash(text);
    quint32 dense;
    if (auto it = m_dense.find(id); it != m_dense.end()) {
        dense = it->second;
        if (m_textHash[dense] == hash)
            return; // a stock or price change: the text is the same
        ++m_stale; // the old pieces stay until the next rebuild; the row check drops them
        m_textHash[dense] = hash;
    } else {
        dense = quint32(m_ids.size());
        if (!m_ids.empty() && id < m_ids.back())
            m_ordered = false;
        m_ids.push_back(id);
        m_textHash.push_back(hash);
        m_dense.emplace(id, dense);
    }
    std::vector<quint64> grams;
    grams.reserve(size_t(text.size()) * 3);
    const QChar* p = text.constData();
    for (int i = 0; i < text.size(); ++i)
        for (int n = 1; n <= 3 && i + n <= text.size(); ++n) {
            bool separated = false;
            for (int k = 0; k < n; ++k)
                separated = separated || p[i + k] == kSeparator;
            if (!separated)
                grams.push_back(gramKey(p + i, n));
        }
    std::sort(grams.begin(), grams.end());
    grams.erase(std::unique(grams.begin(), grams.end()), grams.end());
    for (quint64 g : grams) {
        Posting& posting = m_postings[g];
        if (!posting.items.empty() && posting.items.back() >= dense)
            posting.sorted = false;
        posting.items.push_back(dense);
    }
    m_entries += grams.size();
}

void ItemSearchIndex::rebuild(Executor& ex)
{
    m_postings.clear();
    m_ids.clear();
    m_dense.clear();
    m_textHash.clear();
    m_touched.clear();
    m_overflow = false;
    m_entries = 0;
    m_stale = 0;
    m_ordered = true;
    ex.forEachRow(QStringLiteral("SELECT id, name, sku, barcode FROM items ORDER BY id"), {}, [this](const ResultRow& r) {
        index(readInteger(r.value(QStringLiteral("id"))),
              searchableText(readText(r.value(QStringLiteral("name"))), optionalText(r.value(QStringLiteral("sku"))),
                             optionalText(r.value(QStringLiteral("barcode")))));
    });
    m_built = true;
}

void ItemSearchIndex::catchUp(Executor& ex)
{
    // Another connection's commit (a second copy of the app) bypassed the hook.
    const qint64 version = readInteger(ex.select(QStringLiteral("PRAGMA data_version")).front().first());
    const bool foreign = m_dataVersion >= 0 && version != m_dataVersion;
    m_dataVersion = version;
    if (!m_built || foreign || m_overflow || !m_ordered || m_stale * 4 > m_entries + 4096) {
        rebuild(ex);
        return;
    }
    if (m_touched.empty())
        return;
    std::vector<qint64> ids = std::exchange(m_touched, {});
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (qint64 id : ids)
        ex.forEachRow(QStringLiteral("SELECT id, name, sku, barcode FROM items WHERE id = ?"), {id}, [this](const ResultRow& r) {
            index(readInteger(r.value(QStringLiteral("id"))),
                  searchableText(readText(r.value(QStringLiteral("name"))), optionalText(r.value(QStringLiteral("sku"))),
                                 optionalText(r.value(QStringLiteral("barcode")))));
        });
    if (!m_ordered)
        rebuild(ex);
}

void ItemSearchIndex::forEachCandidate(Executor& ex, const QString& needle, const std::function<bool(qint64)>& visit)
{
    catchUp(ex);
    std::vector<quint64> grams;
    if (needle.size() <= 3) {
        grams.push_back(gramKey(needle.constData(), int(needle.size())));
    } else {
        for (int i = 0; i + 3 <= needle.size(); ++i)
            grams.push_back(gramKey(needle.constData() + i, 3));
        std::sort(grams.begin(), grams.end());
        grams.erase(std::unique(grams.begin(), grams.end()), grams.end());
    }
    std::vector<Posting*> lists;
    for (quint64 g : grams) {
        Posting* p = posting(g);
        if (!p)
            return; // a piece no item holds: a miss costs a hash lookup
        lists.push_back(p);
    }
    std::sort(lists.begin(), lists.end(), [](const Posting* a, const Posting* b) { return a->items.size() < b->items.size(); });
    // Dense numbers follow the ids, so the visits are in id order.
    for (quint32 dense : lists.front()->items) {
        bool all = true;
        for (size_t k = 1; all && k < lists.size(); ++k)
            all = std::binary_search(lists[k]->items.begin(), lists[k]->items.end(), dense);
        if (all && !visit(m_ids[dense]))
            return;
    }
}

} // namespace tavrin::db
