/*
 * Builds a demo stock and a source catalogue, serves them, and saves or restores their quantities.
 * A saved day holds just an id and a quantity for each item; names, prices and barcodes come from
 * the demo data, so restoring needs a state that demoInventoryStock() has already filled. The
 * trigger changes a quantity in that same state.
 */
#include "inventory_dev_routes.h"

#include <QJsonArray>

using tavrin::testing::InventoryBackendState;

namespace {

InventoryBackendState::Item demoItem(qint64 id, const QString& en, const QString& ar, double price, const QString& type, qint64 category,
                                     int quantity)
{
    InventoryBackendState::Item i;
    i.id = id;
    i.en = en;
    i.ar = ar;
    i.price = price;
    i.taxPercent = 0.15;
    i.sku = QStringLiteral("SKU-%1").arg(id);
    // The id is padded with zeros to at least five digits: id 100 gives 6281000000100, thirteen
    // digits in all. An id above 99999 would make the barcode longer.
    i.barcode = QStringLiteral("62810000%1").arg(id, 5, 10, QLatin1Char('0'));
    i.type = type;
    i.categoryId = category;
    i.quantity = quantity;
    return i;
}

QJsonObject itemJson(const InventoryBackendState::Item& i)
{
    return {{"id", i.id}, {"quantity", i.quantity}};
}

} // namespace

std::shared_ptr<InventoryBackendState> demoInventoryStock()
{
    // Starts from a copy of the shared demo backend, then appends stock items with ids 100 to 129
    // and catalogue items with ids 200 to 211.
    auto s = std::make_shared<InventoryBackendState>(tavrin::testing::demoInventoryBackend());
    const QStringList en{"Rice", "Sugar", "Tea", "Coffee", "Salt", "Olive oil", "Dates", "Honey", "Cheese", "Yoghurt",
                         "Juice", "Water", "Pasta", "Lentils", "Flour bag", "Tomato paste", "Beans", "Chickpeas", "Tuna", "Biscuits",
                         "Cardamom", "Saffron", "Ghee", "Labneh", "Zaatar", "Tahini", "Halva", "Oats", "Corn", "Peas"};
    // Must stay as long as the English list and in the same order, since the loop reads both with
    // one index.
    const QStringList ar{"أرز", "سكر", "شاي", "قهوة", "ملح", "زيت زيتون", "تمر", "عسل", "جبن", "زبادي",
                         "عصير", "ماء", "معكرونة", "عدس", "كيس طحين", "معجون طماطم", "فاصوليا", "حمص", "تونة", "بسكويت",
                         "هيل", "زعفران", "سمن", "لبنة", "زعتر", "طحينة", "حلاوة", "شوفان", "ذرة", "بازلاء"};
    for (int k = 0; k < en.size(); ++k) {
        // Every seventh item runs out, every fifth runs low.
        const int quantity = k % 7 == 0 ? 0 : (k % 5 == 0 ? 2 : 10 + k);
        // For k = 6 this is Dates, id 106: price 10, type raw because 6 divides by 3, category 10
        // because it is even, quantity 16.
        auto item = demoItem(100 + k, en[k], ar[k], 4 + k, k % 3 == 0 ? QStringLiteral("raw") : QStringLiteral("product"),
                             k % 2 == 0 ? 10 : 11, quantity);
        // Item 5 has 2 left against a minimum of 3. Item 0 meets both quantity rules; the
        // seventh-item test comes first, so it has 0, also with a minimum of 3.
        if (k % 5 == 0)
            item.minimumQuantity = 3;
        // The last name in the list, inactive although its quantity is 39.
        if (k == 29)
            item.active = false;
        s->stock.append(item);
    }
    for (int k = 0; k < 12; ++k)
        s->catalogue.append(demoItem(200 + k, QStringLiteral("Source item %1").arg(k + 1), QStringLiteral("منتج المصدر %1").arg(k + 1),
                                     6 + k, QStringLiteral("product"), 10, 20 + k));
    return s;
}

std::shared_ptr<InventoryBackendState> installInventoryDevRoutes(tavrin::testing::FakeBackend& backend,
                                                                  tavrin::testing::SessionBackend& session)
{
    // This is a copy of the array, so it has to be inserted back below to take effect. The
    // contains() test keeps a permission from being listed twice.
    QJsonArray permissions = session.permissions.value("permissions").toArray();
    for (const char* p : {"create moving stock order", "add location stock"})
        if (!permissions.contains(QLatin1String(p)))
            permissions.append(QLatin1String(p));
    session.permissions.insert("permissions", permissions);
    auto state = demoInventoryStock();
    installInventoryRoutes(backend, *state);
    return state;
}

QJsonObject inventoryDayToJson(const InventoryBackendState& state)
{
    QJsonArray stock;
    for (const auto& i : state.stock)
        stock.append(itemJson(i));
    QJsonArray catalogue;
    for (const auto& i : state.catalogue)
        catalogue.append(itemJson(i));
    return {{"stock", stock}, {"catalogue", catalogue}};
}

// Matches by id, not by position. An item the saved day doesn't mention keeps its present
// quantity, and a saved id found in neither list is skipped.
void inventoryDayFromJson(const QJsonObject& saved, InventoryBackendState& state)
{
    auto quantities = [](const QJsonValue& v) {
        QHash<qint64, int> out;
        for (const QJsonValue& e : v.toArray())
            out.insert(e.toObject().value("id").toInteger(), e.toObject().value("quantity").toInt());
        return out;
    };
    const auto catalogue = quantities(saved.value("catalogue"));
    for (auto& i : state.catalogue)
        i.quantity = catalogue.value(i.id, i.quantity);
    const auto stock = quantities(saved.value("stock"));
    for (auto& i : state.stock)
        i.quantity = stock.value(i.id, i.quantity);
    // Items added to the stock during the day come from the catalogue.
    for (auto it = stock.constBegin(); it != stock.constEnd(); ++it)
        if (!state.stockItem(it.key()))
            if (const auto* source = state.catalogueItem(it.key())) {
                // A copy, so the catalogue keeps its own quantity. With 203 saved in the stock at
                // 5 and absent from it now, catalogue item 203 is appended to the stock with 5.
                auto added = *source;
                added.quantity = it.value();
                state.stock.append(added);
            }
}

std::optional<QString> triggerInventoryChange(InventoryBackendState& state, const QJsonObject& request)
{
    const qint64 id = request.value("item_id").toInteger();
    for (auto& i : state.stock)
        if (i.id == id) {
            // A missing or non-integer quantity leaves the old one in place, and the call still
            // counts as a success.
            i.quantity = request.value("quantity").toInt(i.quantity);
            return std::nullopt;
        }
    return QStringLiteral("no stock item %1").arg(id);
}
