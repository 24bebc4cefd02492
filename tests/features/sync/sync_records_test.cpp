// Server records decode leniently about kinds and strictly about required keys.
#include "features/sync/data/sync_dtos.h"
#include "features/sync/data/sync_records.h"
#include "sync_test_support.h"

using namespace tavrin;
using namespace tavrin::sync;
using tavrin::sync::testing::obj;

TEST(SyncRecords, ItemKindsAreCoercedAndRequiredKeysFail)
{
    // Each case is one JSON record with its expected outcome. Halves round away from zero, so 7.5
    // becomes 8 and -2.5 becomes -3. Ids outside qint64 fail instead of wrapping:
    // 9223372036854775808 is one past the maximum and -9.3e18 lies below the minimum.
    // 9007199254740992 is 2^53, up to which a double still holds every whole number exactly.
    struct Case {
        const char* json;
        bool ok;
        qint64 id;
        // Null for the cases that decode. For the failing ones the error text must contain this
        // key, so a record refused for another reason doesn't pass.
        const char* failingKey;
    } cases[] = {
        {R"({"id":"7","name":"Tea"})", true, 7, nullptr},
        {R"({"id":7.5,"name":"Tea"})", true, 8, nullptr},
        {R"({"id":-2.5,"name":"Tea"})", true, -3, nullptr},
        {R"({"id":"seven","name":"Tea"})", false, 0, "id"},
        {R"({"id":7})", false, 0, "name"},
        {R"({"id":7,"name":null})", false, 0, "name"},
        {R"({"id":7,"name":"Tea","price":"abc"})", false, 0, "price"},
        {R"({"id":7,"name":"Tea","price":"NaN"})", false, 0, "price"},
        {R"({"id":7,"name":"Tea","price":"inf"})", false, 0, "price"},
        {R"({"id":7,"name":"Tea","price":"-Infinity"})", false, 0, "price"},
        {R"({"id":7,"name":"Tea","price":-0.5})", false, 0, "price"},
        {R"({"id":7,"name":"Tea","cost_price":"-3"})", false, 0, "cost_price"},
        {R"({"id":7,"name":"Tea","tax_percent":"nan"})", false, 0, "tax_percent"},
        {R"({"id":7,"name":"Tea","price":0})", true, 7, nullptr},
        {R"({"id":9223372036854775808,"name":"Tea"})", false, 0, "id"},
        {R"({"id":"9223372036854775807","name":"Tea"})", true, 9223372036854775807, nullptr}, // a whole text reads exactly
        {R"({"id":"9223372036854775808","name":"Tea"})", false, 0, "id"},
        {R"({"id":"1e19","name":"Tea"})", false, 0, "id"},
        {R"({"id":-9.3e18,"name":"Tea"})", false, 0, "id"},
        {R"({"id":9007199254740992,"name":"Tea"})", true, 9007199254740992, nullptr},
    };
    for (const auto& c : cases) {
        const auto row = itemRow(obj(c.json));
        // The assert ends the test on a mismatch, because the branches below read the row or the
        // error and each exists in one outcome only.
        ASSERT_EQ(row.has_value(), c.ok) << c.json;
        if (c.ok)
            EXPECT_EQ(*row->id.value, c.id) << c.json;
        else
            EXPECT_TRUE(failureText(row.error()).contains(QLatin1String(c.failingKey))) << failureText(row.error()).toStdString();
    }
    // Kinds are mixed on purpose: the price comes as text and the barcode as a number, and each
    // ends up in the kind its column holds. The type is left out and falls back to "product".
    const auto row = itemRow(obj(R"({"id":1,"name":"Tea","price":"12.50","barcode":6281,"is_active":"1"})"));
    ASSERT_TRUE(row);
    EXPECT_EQ(*row->price.value, 12.5);
    EXPECT_EQ(*row->barcode.value, QStringLiteral("6281"));
    EXPECT_FALSE(*row->isActive.value) << "the text 1 is not true";
    EXPECT_EQ(*row->type.value, QStringLiteral("product"));
    // A column has two layers: present says whether the row writes it at all, and value may still
    // be null. Here the stock columns must be not present, so that storing the row leaves the
    // stock figures alone.
    EXPECT_FALSE(row->quantity.present) << "server records never write the stock columns themselves";
    EXPECT_FALSE(row->minimumQuantity.present);

    // A fraction in a text field keeps its shortest digits.
    const auto fraction = itemRow(obj(R"({"id":1,"name":"Tea","sku":19.99,"barcode":0.1})"));
    ASSERT_TRUE(fraction);
    EXPECT_EQ(*fraction->sku.value, QStringLiteral("19.99"));
    // The double nearest to 0.1 has a long decimal tail, so printing it at a fixed high precision
    // would give a different barcode from the one sent.
    EXPECT_EQ(*fraction->barcode.value, QStringLiteral("0.1"));
}

// True comes from the JSON value true, the number 1 or the exact lowercase text "true". The texts
// "TRUE" and "1" give false and don't fail the record.
TEST(SyncRecords, BooleanRule)
{
    const std::pair<const char*, bool> cases[] = {{R"(1)", true}, {R"(0)", false}, {R"("true")", true},
                                                  {R"("TRUE")", false}, {R"("1")", false}, {R"(true)", true}};
    for (const auto& [value, expected] : cases) {
        // The value is spliced in as raw JSON, so its own quotes decide the kind: 1 gives
        // "is_active":1, while "1" in quotes gives a text.
        const auto row = itemRow(obj((QByteArray(R"({"id":1,"name":"x","is_active":)") + value + "}").constData()));
        ASSERT_TRUE(row);
        EXPECT_EQ(*row->isActive.value, expected) << value;
    }
    // A missing flag and an unreadable one differ: missing means active, while a text such as "1"
    // means inactive.
    EXPECT_TRUE(*itemRow(obj(R"({"id":1,"name":"x"})"))->isActive.value) << "absent is active";
}

TEST(SyncRecords, ItemPreparationTakesCategoriesImagesAndNames)
{
    // Both sources are given for the categories and for the image, to show which one wins: the ids
    // inside categories beat category_ids, giving 3 and 9 and not 1, and image_view_url beats
    // image.
    const auto both = preparedItem(obj(R"({"id":1,"name":{"en":"Tea","ar":"شاي"},"categories":[{"id":3},{"id":9}],
                                          "category_ids":[1],"image":"own.png","image_view_url":"https://cdn/x.png","quantity":12})"),
                                   false);
    ASSERT_TRUE(both) << failureText(both.error()).toStdString();
    EXPECT_EQ(both->categoryIds, (std::vector<qint64>{3, 9}));
    EXPECT_EQ(*both->item.image.value, QStringLiteral("https://cdn/x.png"));
    // A name in several languages is stored as JSON text. It is parsed again before comparing, so
    // spacing and key order in the stored text don't matter.
    EXPECT_EQ(QJsonDocument::fromJson(both->item.name.value->toUtf8()).object(), obj(R"({"en":"Tea","ar":"شاي"})"));
    EXPECT_EQ(*both->item.quantity.value, 12);

    const auto idsOnly = preparedItem(obj(R"({"id":1,"name":"Tea","category_ids":[4,5],"image_view_url":""})"), false);
    ASSERT_TRUE(idsOnly);
    EXPECT_EQ(idsOnly->categoryIds, (std::vector<qint64>{4, 5}));
    EXPECT_FALSE(idsOnly->item.image.value) << "an empty image_view_url leaves the record's own image";
    // Unlike itemRow, which leaves the quantity column out, preparedItem does set it, and a record
    // without a quantity gets 0.
    EXPECT_EQ(*idsOnly->item.quantity.value, 0);

    EXPECT_TRUE(preparedItem(obj(R"({"id":1,"name":"Tea"})"), false)->categoryIds.empty());
    // What preparation reads is strict about kinds: a category without an id, a quantity sent as
    // text and a numeric image_view_url each fail the whole record. Note that "5" is refused here
    // although itemRow accepts a price sent as text.
    EXPECT_FALSE(preparedItem(obj(R"({"id":1,"name":"Tea","categories":[{"name":"x"}]})"), false));
    EXPECT_FALSE(preparedItem(obj(R"({"id":1,"name":"Tea","quantity":"5"})"), false));
    EXPECT_FALSE(preparedItem(obj(R"({"id":1,"name":"Tea","image_view_url":5})"), false));
}

TEST(SyncRecords, DatesParseOrBecomeEmpty)
{
    const auto utc = parseDateTime(QStringLiteral("2026-03-01T11:30:00Z"));
    ASSERT_TRUE(utc);
    // Both sides are compared in UTC. The next case does the same with an offset: 14:30:00.250 at
    // +03:00 is 11:30:00.250 UTC, and a space may stand in place of the T.
    EXPECT_EQ(utc->toUTC(), QDateTime(QDate(2026, 3, 1), QTime(11, 30), Qt::UTC));
    const auto offset = parseDateTime(QStringLiteral("2026-03-01 14:30:00.250+03:00"));
    ASSERT_TRUE(offset);
    EXPECT_EQ(offset->toUTC(), QDateTime(QDate(2026, 3, 1), QTime(11, 30, 0, 250), Qt::UTC));
    // A date without a time is midnight in the machine's own zone, not in UTC.
    EXPECT_EQ(*parseDateTime(QStringLiteral("2026-03-01")), QDateTime(QDate(2026, 3, 1), QTime(0, 0), Qt::LocalTime));
    EXPECT_FALSE(parseDateTime(QStringLiteral("yesterday")));
    // The shape is right but February has no 30th day, so the result is empty and does not roll
    // over into March.
    EXPECT_FALSE(parseDateTime(QStringLiteral("2026-02-30T10:00:00")));

    const auto order = orderRow(obj(R"({"id":5,"status":"completed","created_at":"soon"})"));
    ASSERT_TRUE(order);
    // An unreadable date doesn't cost the order its row. The column is present with a null value,
    // so it is written as empty and not skipped.
    EXPECT_TRUE(order->createdAt.present);
    EXPECT_FALSE(order->createdAt.value);
    EXPECT_FALSE(*order->sendToPos.value);
    EXPECT_NE(*orderRow(obj(R"({"id":5,"status":"x"})"))->uuid.value, *orderRow(obj(R"({"id":5,"status":"x"})"))->uuid.value)
        << "a record without uuid draws a fresh one each time";
}

TEST(SyncRecords, CategoriesAndSessions)
{
    // A missing name becomes an empty JSON object, while a name of the wrong kind, such as plain
    // text, fails the record.
    EXPECT_EQ(*categoryRow(obj(R"({"id":1})"))->name.value, QStringLiteral("{}"));
    EXPECT_FALSE(categoryRow(obj(R"({"id":1,"name":"Tea"})"))) << "a category name must be an object";

    // The backend sends the token as "token", and posSessionFromBackend turns it into the key that
    // posSessionRow reads, so it has to run first.
    const QJsonObject withToken = posSessionFromBackend(obj(R"({"id":1,"status":"open","opened_at":"2026-01-01T08:00:00","token":"PAT"})"));
    EXPECT_EQ(*posSessionRow(withToken)->personalAccessToken.value, QStringLiteral("PAT"));
    const QJsonObject nullToken = posSessionFromBackend(
        obj(R"({"id":1,"status":"open","opened_at":"2026-01-01T08:00:00","token":null,"personal_access_token":"OLD"})"));
    // A null token wins over the older personal_access_token in the same record: "OLD" must not
    // survive, or a cleared token would stay in use.
    EXPECT_FALSE(posSessionRow(nullToken)->personalAccessToken.value);
    // The opening time is required to parse here, unlike an order's created_at, which becomes null
    // when it can't be read.
    EXPECT_FALSE(posSessionRow(obj(R"({"id":1,"status":"open","opened_at":"morning"})")));
}

TEST(SyncRecords, FeedCustomersAreFilledInAndBootstrapCustomersAreNot)
{
    // A feed record may be sparse, so preparedFeedCustomer runs before customerRow and fills the
    // gaps: the global id is the id as text, "42", the name is empty and the points are 0.
    const auto fed = customerRow(preparedFeedCustomer(obj(R"({"id":42,"is_deleted":0,"is_active":0})")));
    ASSERT_TRUE(fed) << failureText(fed.error()).toStdString();
    EXPECT_EQ(*fed->globalId.value, QStringLiteral("42"));
    EXPECT_EQ(*fed->fullName.value, QString());
    EXPECT_FALSE(*fed->isActive.value);
    EXPECT_EQ(*fed->points.value, 0);
    // Passed straight to customerRow, a record without global_id is refused, even with a name and
    // a phone number.
    EXPECT_FALSE(customerRow(obj(R"({"id":42,"full_name":"A","phone_number":"1"})")));

    QString error;
    EXPECT_FALSE(ChangeEntry::fromMap(obj(R"({"entity_type":"item","operation":"updated","timestamp":"t"})"), &error));
    EXPECT_TRUE(error.contains(QLatin1String("entity_id")));
}

TEST(SyncRecords, RecordsCompareHashAndWriteTheirTextFormAndJson)
{
    // The first two maps differ only in kinds and in an unknown key: 1 against true, and "1"
    // against 1. Equality works on the decoded values, so they are the same record.
    const auto a = CategoryDtoMapper::fromMap(obj(R"({"id":3,"name":{"en":"Tea"},"is_active":1,"parent_id":"1","extra":"ignored"})"));
    const auto b = CategoryDtoMapper::fromMap(obj(R"({"id":3,"name":{"en":"Tea"},"is_active":true,"parent_id":1})"));
    const auto c = CategoryDtoMapper::fromMap(obj(R"({"id":3,"name":{"en":"Coffee"},"is_active":true,"parent_id":1})"));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(qHash(*a), qHash(*b));
    EXPECT_NE(*a, *c);
    // Unequal records may share a hash in principle. This pair shows that the name takes part in
    // it.
    EXPECT_NE(qHash(*a), qHash(*c));
    EXPECT_EQ(a->toString(), QStringLiteral("CategoryDto(id: 3, name: {\"en\":\"Tea\"}, description: null, image: null, "
                                            "isActive: true, parentId: 1, createdAt: null, updatedAt: null)"));
    EXPECT_EQ(a->toJson(), QStringLiteral(R"({"id":3,"name":{"en":"Tea"},"description":null,"image":null,)"
                                          R"("is_active":true,"parent_id":1,"created_at":null,"updated_at":null})"));

    // Every record reads back from its own JSON as the same value, keys in wire order.
    const auto item = ItemDtoMapper::fromMap(obj(R"({"id":7,"name":"Tea","price":"12.50","category_ids":[3,9],"is_active":0})"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->categoryIds, (std::vector<qint64>{3, 9}));
    const QJsonObject itemJson = QJsonDocument::fromJson(item->toJson().toUtf8()).object();
    // Null fields are written too, so the number of keys is fixed. Adding or dropping a field on
    // the wire changes this count, and the counts for orders, customers and sessions below work
    // the same way.
    EXPECT_EQ(itemJson.size(), 27);
    EXPECT_TRUE(itemJson.value(QLatin1String("sku")).isNull());
    EXPECT_EQ(*ItemDtoMapper::fromMap(itemJson), *item);
    // Key order is checked on the raw text, because a parsed QJsonObject sorts its keys and would
    // hide a change.
    EXPECT_TRUE(item->toJson().startsWith(QLatin1String(R"({"id":7,"name":"Tea","sku":null)")));
    EXPECT_TRUE(item->toString().contains(QLatin1String("price: 12.5, ")));
    EXPECT_TRUE(item->toString().endsWith(QLatin1String("categoryIds: [3, 9])")));

    const auto order = OrderDtoMapper::fromMap(obj(R"({"id":5,"status":"completed","extras":{"k":1},"send_to_pos":true})"));
    ASSERT_TRUE(order);
    EXPECT_EQ(QJsonDocument::fromJson(order->toJson().toUtf8()).object().size(), 43);
    EXPECT_EQ(*OrderDtoMapper::fromMap(QJsonDocument::fromJson(order->toJson().toUtf8()).object()), *order);
    const auto customer = CustomerDtoMapper::fromMap(obj(R"({"id":4,"global_id":"G4","full_name":"Huda","phone_number":"0551"})"));
    ASSERT_TRUE(customer);
    EXPECT_EQ(QJsonDocument::fromJson(customer->toJson().toUtf8()).object().size(), 19);
    EXPECT_FALSE(customer->toCompanion().uuid.value->isEmpty()) << "a record without uuid gets a fresh one on its row";
}

TEST(SyncRecords, ASessionsTextFormHoldsNoSecrets)
{
    const auto session = PosSessionDto::fromBackendJson(
        obj(R"({"id":1,"status":"open","opened_at":"2026-01-01T08:00:00","token":"PAT-SECRET","nearpay_jwt":"JWT-SECRET","vat_total":"15"})"));
    ASSERT_TRUE(session) << failureText(session.error()).toStdString();
    EXPECT_EQ(session->personalAccessToken, QStringLiteral("PAT-SECRET"));
    EXPECT_EQ(session->vatTotal, 15);
    const QString text = session->toString();
    EXPECT_TRUE(text.startsWith(QLatin1String("PosSessionDto(id: 1, openedAt: 2026-01-01T08:00:00, closedAt: null, status: open")));
    // Both sample secrets contain the word SECRET, so this one search covers the token and the
    // JWT. The two checks below make sure that the field names are left out as well.
    EXPECT_FALSE(text.contains(QLatin1String("SECRET"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("personalAccessToken")));
    EXPECT_FALSE(text.contains(QLatin1String("nearpayJwt")));
    EXPECT_EQ(QJsonDocument::fromJson(session->toJson().toUtf8()).object().size(), 26);

    auto changed = *session;
    changed.nearpayJwt = QStringLiteral("OTHER");
    EXPECT_NE(changed, *session) << "secrets still count for equality";
    // Two sessions that differ in a secret alone print the same text, so equal text does not prove
    // equal sessions.
    EXPECT_EQ(changed.toString(), text);

    // The DTO keeps the opening time as text, so any text can be assigned. It is parsed in
    // toCompanion, which is where the bad value fails.
    auto morning = *session;
    morning.openedAt = QStringLiteral("morning");
    EXPECT_FALSE(morning.toCompanion()) << "the opening time is parsed strictly";
    ASSERT_TRUE(session->toCompanion());
    EXPECT_EQ(*session->toCompanion()->personalAccessToken.value, QStringLiteral("PAT-SECRET"));

    // The fields are filled by position: entity type, operation, entity id, data, timestamp. That
    // is also the key order toJson must write.
    const ChangeEntry entry{QStringLiteral("item_quantity"), QStringLiteral("updated"), 7, obj(R"({"id":7,"quantity":5})"),
                            QStringLiteral("2026-01-15T09:00:00Z")};
    EXPECT_EQ(entry.toJson(), QStringLiteral(R"({"entity_type":"item_quantity","operation":"updated","entity_id":7,)"
                                             R"("data":{"id":7,"quantity":5},"timestamp":"2026-01-15T09:00:00Z"})"));
    auto other = entry;
    EXPECT_EQ(qHash(other), qHash(entry));
    // The copy hashes the same until its entity id changes from 7 to 8, which shows that the id
    // takes part in the hash.
    other.entityId = 8;
    EXPECT_NE(qHash(other), qHash(entry));
}
