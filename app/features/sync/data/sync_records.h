#pragma once

#include "core/components/database/database.h"
#include "features/sync/domain/sync_types.h"

#include <QJsonArray>
#include <QJsonObject>

#include <vector>

namespace tavrin::sync {

// Lenient kind coercion of server records: numbers as text are parsed, reals round to integers
// (halves away from zero), booleans accept numbers and the text "true"; a required key that is
// missing or null, or a text that is not a number where one is needed, fails naming the key.
class RecordReader {
public:
    explicit RecordReader(const QJsonObject& map) : m_map(map) {}

    std::optional<QString> text(const char* key, bool required = false) const;
    std::optional<qint64> integer(const char* key, bool required = false) const;
    // Non-finite numbers fail; with `nonNegative` (prices) a negative one fails too.
    std::optional<double> real(const char* key, bool nonNegative = false) const;
    std::optional<bool> boolean(const char* key) const;
    std::optional<QJsonObject> object(const char* key) const;
    std::optional<std::vector<qint64>> integerList(const char* key) const;

    // Throws RecordError; the public decoders below turn it into a SyncResult.
    static std::optional<qint64> coerceInteger(const QJsonValue& v, const QString& key);

private:
    const QJsonObject& m_map;
};

struct RecordError {
    QString message;
};

// ISO 8601 date-time: a date, optionally a time after "T" or a blank, a fraction, "Z" or an
// offset; no zone means local time. None when the text does not parse.
std::optional<QDateTime> parseDateTime(const std::optional<QString>& text);

// A fresh random version-4 UUID in canonical lower-case form.
QString newUuidV4();

// The server records as local rows (insert-or-update by id). Each fails with the failing key.
Result<db::OrdersCompanion> orderRow(const QJsonObject& map);
Result<db::ItemsCompanion> itemRow(const QJsonObject& map);
Result<db::CategoriesCompanion> categoryRow(const QJsonObject& map);
Result<db::CustomersCompanion> customerRow(const QJsonObject& map);
Result<db::PosSessionsCompanion> posSessionRow(const QJsonObject& map);
// As the server's session rule: "token", when present, is the personal access token.
QJsonObject posSessionFromBackend(const QJsonObject& map);

// Item preparation shared by the bootstrap and the change feed: category ids from "categories"
// (else "category_ids"), "image_view_url" into "image", per-language names as JSON text; the
// feed also turns an integer "is_active" into a flag. The row's quantity is the raw quantity.
Result<db::ItemWithCategories> preparedItem(const QJsonObject& raw, bool fromFeed);
// Customer preparation of the change feed: global id from the id, empty name and phone filled.
QJsonObject preparedFeedCustomer(const QJsonObject& raw);

} // namespace tavrin::sync
