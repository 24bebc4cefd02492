/*
 * Decodes the inventory's JSON answers into entities. A body first passes envelopeData, which
 * checks the wrapper; for stock pages, hooks then settle alternative keys before a Fields reader
 * pulls out typed values, so the reader needs just one key per value. A value of the wrong kind
 * refuses the whole answer, whereas a category without a name is merely left out.
 */
#include "features/inventory/data/models/inventory_models.h"

#include "core/networking/paging/pagination_models.h"
#include "core/utils/json_reader.h"

#include <QJsonArray>
#include <QJsonObject>

namespace tavrin::inventory {

namespace {

// The inventory's answers take values of their stated kinds only: an id is a JSON number that an
// int holds, a price a number, a text a string, a flag a boolean.
class Fields : public JsonReader {
public:
    Fields(const QJsonValue& v, const char* model)
        : JsonReader(v, QLatin1String(model), OnProblem::throwAtOnce, Kinds::exact)
    {
    }

    LocalizedTextModel localized(const char* key)
    {
        QString error;
        // On bad input fromJson gives no model but a reason, which fail reports under this key.
        // The empty fallback in the return keeps it from reading an empty optional.
        auto m = LocalizedTextModel::fromJson(need(key), &error);
        if (!m)
            fail(key, error);
        return m.value_or(LocalizedTextModel{});
    }
    std::optional<LocalizedTextModel> optLocalized(const char* key)
    {
        if (!has(key))
            return std::nullopt;
        return localized(key);
    }
};

// Absent stays absent; anything else is its text, trimmed; empty or "null" is absent.
std::optional<QString> cleaned(const QJsonValue& v)
{
    if (json::absent(v))
        return std::nullopt;
    // Trimmed before the comparison, so " null " is absent too. The match is case-sensitive:
    // "Null" stays as text.
    const QString text = json::anyText(v).trimmed();
    if (text.isEmpty() || text == QLatin1String("null"))
        return std::nullopt;
    return text;
}

// Whether a name object holds either text at all; an empty text counts as held.
bool nameHasAnyText(const QJsonValue& name)
{
    const QJsonObject o = name.toObject();
    return o.value(QLatin1String("en")).isString() || o.value(QLatin1String("ar")).isString();
}

// status and message are read only for the checks that come with reading; their values are
// dropped. data goes back under its own key for the caller to pick up.
QJsonObject envelopeData(const QJsonValue& body, const char* model)
{
    Fields f(body, model);
    (void)f.text("status");
    (void)f.obj("message");
    return QJsonObject{{QStringLiteral("data"), f.need("data")}};
}

} // namespace

QJsonValue inventoryListHook(const QJsonValue& data)
{
    if (!data.isObject())
        return data;
    const QJsonObject o = data.toObject();
    const QJsonValue stock = o.value(QLatin1String("stock_list"));
    QJsonObject out;
    // An empty stock_list is still present and wins: with "stock_list": [] and a filled "items",
    // the page has no items.
    out.insert(QStringLiteral("items"), json::absent(stock) ? o.value(QLatin1String("items")) : stock);
    // Inserting an undefined value leaves the key out, so a missing pagination is still missing
    // when decodeInventoryResponse asks for it.
    out.insert(QStringLiteral("pagination"), o.value(QLatin1String("pagination")));
    return out;
}

QJsonValue inventoryItemHook(const QJsonValue& item)
{
    if (!item.isObject())
        return item;
    QJsonObject o = item.toObject();
    const QJsonValue id = o.value(QLatin1String("item_id"));
    // With neither key present the inserted value is undefined and no item_id is written, so the
    // required read in decodeInventoryItem has nothing to take.
    o.insert(QStringLiteral("item_id"), json::absent(id) ? o.value(QLatin1String("id")) : id);
    std::optional<QString> image = cleaned(o.value(QLatin1String("image_view_url")));
    if (!image)
        image = cleaned(o.value(QLatin1String("image")));
    // Written even when no image is found: the null replaces a raw "image" that was blank or
    // "null", which would otherwise reach the entity as text.
    o.insert(QStringLiteral("image"), image ? QJsonValue(*image) : QJsonValue());
    return o;
}

std::optional<InventoryCategoryEntity> decodeCategoryOrNull(const QJsonValue& category)
{
    Fields f(category, "InventoryCategoryModel");
    InventoryCategoryEntity c;
    c.id = f.int32("id");
    // The raw name is kept for nameHasAnyText, which must tell a text that is missing from one
    // that is empty.
    const QJsonValue name = f.need("name");
    c.name = f.localized("name");
    c.parentId = f.optInt32("parent_id");
    std::optional<InventoryCategoryEntity> parent;
    // Recurses up the chain of parents. A nameless parent comes back as none and is dropped along
    // with its own ancestors, but parentId keeps its number.
    if (f.has("parent"))
        parent = decodeCategoryOrNull(f.object().value(QLatin1String("parent")));
    c.isActive = f.optBool("is_active").value_or(true);
    // Tested after all the reads, so a nameless category with a malformed field is still refused
    // rather than quietly skipped.
    if (!nameHasAnyText(name))
        return std::nullopt;
    // Shared and const, so copies of the category point at one parent that cannot be changed
    // through them.
    if (parent)
        c.parent = std::make_shared<const InventoryCategoryEntity>(std::move(*parent));
    return c;
}

InventoryItemEntity decodeInventoryItem(const QJsonValue& raw)
{
    // The hook runs first; the reads below see its item_id and image, not the raw ones.
    Fields f(inventoryItemHook(raw), "InventoryItemModel");
    InventoryItemEntity e;
    e.itemId = f.int32("item_id");
    e.name = f.localized("name");
    e.price = f.real("price");
    e.type = f.optText("type");
    e.quantity = f.optInt32("quantity");
    e.sku = f.optText("sku");
    e.brand = f.optText("brand");
    if (f.has("category"))
        e.category = decodeCategoryOrNull(f.object().value(QLatin1String("category")));
    // A fraction despite the key's name: 0.15 means 15 percent, as the multiplication by 100 below
    // and withTax both take it.
    e.taxPercent = f.optReal("tax_percent");
    e.barcode = f.optText("barcode");
    e.image = f.optText("image");
    e.description = f.optLocalized("description");
    e.isActive = f.optBool("is_active").value_or(true);
    e.minimumQuantity = f.optInt32("minimum_quantity");
    // Money that adds up: a rate or a price with tax past the finite range is refused, never "inf".
    const auto rate = e.taxPercent ? json::finiteAmount(*e.taxPercent * 100) : std::optional(0.0);
    // Both checks are needed. Price 0 with a rate of 1e307 has a finite total, but the rate times
    // 100 overflows; price 1e308 with a rate of 1 has a finite rate, but the total overflows.
    const auto withTax = json::finiteAmount(InventoryItemEntity::withTax(e.price, e.taxPercent));
    if (!rate || !withTax)
        f.fail("tax_percent", QStringLiteral("gives no finite price with tax: %1").arg(json::anyText(f.object().value(QLatin1String("tax_percent")))));
    e.priceInclTax = withTax.value_or(0);
    return e;
}

InventoryResponseEntity decodeInventoryResponse(const QJsonValue& body)
{
    const QJsonObject envelope = envelopeData(body, "InventoryResponse");
    Fields list(inventoryListHook(envelope.value(QLatin1String("data"))), "InventoryListModel");
    InventoryResponseEntity r;
    // One item that does not decode refuses the whole page; items are not skipped one by one. They
    // are read before pagination, so a bad item is reported first.
    for (const QJsonValue& item : list.array("items"))
        r.list.items.append(decodeInventoryItem(item));
    QString error;
    const auto pagination = net::PaginationModel::fromJson(list.need("pagination"), &error);
    if (!pagination)
        throw DecodeError(QStringLiteral("InventoryListModel \"pagination\": ") + error);
    r.list.pagination = PaginationEntity{pagination->total, pagination->perPage, pagination->currentPageNumber, pagination->nextPage,
                                         pagination->prevPage};
    return r;
}

StockFilterListsEntity decodeStockFilterLists(const QJsonValue& body)
{
    const QJsonObject envelope = envelopeData(body, "StockFilterListsResponse");
    Fields f(envelope.value(QLatin1String("data")), "StockFilterListsModel");
    StockFilterListsEntity lists;
    // A missing list counts as empty here and for the two lists below.
    for (const QJsonValue& t : f.optArray("item_types").value_or(QJsonArray())) {
        Fields type(t, "ItemTypeModel");
        ItemTypeEntity e;
        e.id = type.int32("id");
        e.value = type.optText("value");
        // A type without a name stays in the list with an empty text, unlike a category, which is
        // dropped.
        e.name = type.optLocalized("name").value_or(LocalizedTextModel{});
        lists.itemTypes.append(e);
    }
    for (const QJsonValue& c : f.optArray("item_categories").value_or(QJsonArray()))
        if (auto category = decodeCategoryOrNull(c))
            lists.itemCategories.append(*category);
    // Two flags collapse repeats and fix the order: statuses 0, 1, 0 give true, then false,
    // whatever order the backend sent.
    bool active = false;
    bool inactive = false;
    for (const QJsonValue& s : f.optArray("item_statuses").value_or(QJsonArray())) {
        Fields status(s, "ItemStatusModel");
        // Any number other than 1 counts as inactive; an entry without is_active sets neither
        // flag.
        if (const auto v = status.optInteger("is_active"))
            (*v == 1 ? active : inactive) = true;
    }
    if (active)
        lists.itemStatuses.append(true);
    if (inactive)
        lists.itemStatuses.append(false);
    return lists;
}

} // namespace tavrin::inventory
