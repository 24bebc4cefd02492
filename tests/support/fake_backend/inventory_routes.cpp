/*
 * Answers the inventory endpoints from lists held in memory: paged stock and catalogue, the filter
 * choices, and adding a catalogue item to the stock. Requests pass through guarded, which logs the
 * call and may refuse it before the endpoint's own code runs. The state belongs to the caller and
 * is held by reference, so a test can change it between requests and see what an add did. It must
 * outlive the serving of requests.
 */
#include "support/fake_backend/inventory_routes.h"

#include "core/networking/api_routes.h"

#include <QJsonArray>
#include <QUrl>

#include <stdexcept>

namespace tavrin::testing {

using net::ApiRoute;

// Calls are logged under net::routeName, so the argument is a route name, not a URL path.
QList<InventoryBackendState::Call> InventoryBackendState::callsTo(const QString& route) const
{
    QList<Call> out;
    for (const auto& c : calls)
        if (c.route == route)
            out.append(c);
    return out;
}

// The pointer leads into the list itself and holds only until that list changes; an add may append
// to the stock, so look the item up again afterwards.
const InventoryBackendState::Item* InventoryBackendState::stockItem(qint64 id) const
{
    for (const auto& i : stock)
        if (i.id == id)
            return &i;
    return nullptr;
}

const InventoryBackendState::Item* InventoryBackendState::catalogueItem(qint64 id) const
{
    for (const auto& i : catalogue)
        if (i.id == id)
            return &i;
    return nullptr;
}

namespace {

QString requirePath(ApiRoute route)
{
    // A missing path stops the test during installation and names the route, instead of showing up
    // later as a puzzling 404.
    const QString p = net::ApiRoutes::path(route);
    if (p.isEmpty())
        throw std::logic_error("inventory routes: no path configured for " + net::routeName(route).toStdString());
    return p;
}

QString hostOf(const RecordedRequest& r)
{
    const QString host = QString::fromUtf8(r.header("host"));
    // The request does not tell its scheme here, so the Host header decides: loopback hosts get
    // http, others https. The port, if sent, stays in the host text.
    const bool loopback = host.startsWith(QLatin1String("127.")) || host.startsWith(QLatin1String("localhost"));
    return (loopback ? QStringLiteral("http://") : QStringLiteral("https://")) + host;
}

FakeResponse refused(int status, const char* en, const char* ar)
{
    // The message is an object with one text per language, the same shape that success answers
    // use.
    return FakeResponse::json(QJsonObject{{"message", QJsonObject{{"en", en}, {"ar", ar}}}}, status);
}

QJsonObject message(const char* en, const char* ar) { return QJsonObject{{"en", en}, {"ar", ar}}; }

// Keys compared decoded: the client percent-encodes the brackets of list keys.
QStringList valuesOf(const QUrlQuery& q, const QString& key)
{
    QStringList values;
    // Values keep the order of the query, so a list key such as filters[type][] yields all its
    // entries.
    for (const auto& [k, v] : q.queryItems(QUrl::FullyDecoded))
        if (k == key)
            values << v;
    return values;
}

QString valueOf(const QUrlQuery& q, const char* key)
{
    const QStringList values = valuesOf(q, QLatin1String(key));
    // When a single-value key is repeated, the last one counts.
    return values.isEmpty() ? QString() : values.last();
}

// Holds the handlers' shared code and two references. The handlers capture a plain pointer to this
// object, so it has to stay at one address and live while the backend can serve.
class InventoryRoutes {
public:
    InventoryRoutes(FakeBackend& backend, InventoryBackendState& state) : m_backend(backend), m_s(state) {}

    void install()
    {
        get(ApiRoute::list_stock, [](InventoryRoutes& self, const RecordedRequest& r) { return self.page(r, self.m_s.stock, true); });
        get(ApiRoute::list_items,
            [](InventoryRoutes& self, const RecordedRequest& r) { return self.page(r, self.m_s.catalogue, false); });
        get(ApiRoute::stock_filter_lists, [](InventoryRoutes& self, const RecordedRequest&) { return self.filterLists(); });
        auto* self = this;
        m_backend.route("POST", requirePath(ApiRoute::add_stock), [self](const RecordedRequest& r) {
            // The body is parsed inside the inner function, so add runs only once guarded has let
            // the request through.
            return self->guarded(ApiRoute::add_stock, r, [&] { return self->add(r.json()); });
        });
    }

private:
    template <class F>
    void get(ApiRoute route, F handler)
    {
        auto* self = this;
        // The route and handler are captured by copy because this call returns long before a
        // request comes in.
        m_backend.route("GET", requirePath(route), [self, route, handler](const RecordedRequest& r) {
            return self->guarded(route, r, [&] { return handler(*self, r); });
        });
    }

    template <class F>
    FakeResponse guarded(ApiRoute route, const RecordedRequest& r, F&& answer)
    {
        // Logged before the checks, so refused and failing calls appear in the list too.
        m_s.calls.append({r.method, net::routeName(route), r.query(), r.json(), r.bearer()});
        // A scripted failure comes before the token check: with one set, a request without a token
        // gets that failure, not 401.
        if (m_s.failure)
            return *m_s.failure;
        if (r.bearer().isEmpty())
            return refused(401, "Unauthenticated", "غير مصرح");
        return answer();
    }

    [[nodiscard]] const InventoryBackendState::Category* category(std::optional<qint64> id) const
    {
        for (const auto& c : m_s.categories)
            if (id && c.id == *id)
                return &c;
        return nullptr;
    }

    [[nodiscard]] QJsonObject itemJson(const InventoryBackendState::Item& i, bool stock) const
    {
        // The id key depends on the list: stock rows say item_id, catalogue rows say id.
        QJsonObject o{{stock ? "item_id" : "id", i.id},
                      {"name", QJsonObject{{"en", i.en}, {"ar", i.ar}}},
                      {"price", i.price},
                      {"quantity", i.quantity},
                      {"is_active", i.active}};
        // From here on, fields without a value are left out of the JSON, not sent as null or empty
        // text, so a client must cope with their absence.
        if (i.taxPercent)
            o.insert("tax_percent", *i.taxPercent);
        if (!i.sku.isEmpty())
            o.insert("sku", i.sku);
        if (!i.barcode.isEmpty())
            o.insert("barcode", i.barcode);
        if (!i.type.isEmpty())
            o.insert("type", i.type);
        if (i.minimumQuantity)
            o.insert("minimum_quantity", *i.minimumQuantity);
        if (!i.image.isEmpty())
            o.insert("image_view_url", i.image);
        // An id with no matching category leaves the field out as well.
        if (const auto* c = category(i.categoryId))
            o.insert("category", QJsonObject{{"id", c->id}, {"name", QJsonObject{{"en", c->en}, {"ar", c->ar}}}, {"is_active", true}});
        return o;
    }

    // The search and the filters must all agree, while the values within one filter are
    // alternatives. A filter that was not sent lets the item through.
    [[nodiscard]] bool matches(const InventoryBackendState::Item& i, const QUrlQuery& q) const
    {
        const QString search = valueOf(q, "search_query").trimmed();
        if (!search.isEmpty()) {
            // Names match on a part, but sku and barcode only as a whole: in the demo data "mil"
            // and "mlk-1" both find Milk, "MLK" does not.
            const bool hit = i.en.contains(search, Qt::CaseInsensitive) || i.ar.contains(search) || i.sku.compare(search, Qt::CaseInsensitive) == 0
                || i.barcode == search;
            if (!hit)
                return false;
        }
        const auto active = valuesOf(q, QStringLiteral("filters[is_active][]"));
        if (!active.isEmpty() && !active.contains(i.active ? QStringLiteral("1") : QStringLiteral("0")))
            return false;
        const auto types = valuesOf(q, QStringLiteral("filters[type][]"));
        if (!types.isEmpty()) {
            bool typeHit = false;
            // The query names types by id but items store the type's value, so the list
            // translates: with the demo data, "2" stands for "product". An unknown id matches
            // nothing.
            for (const auto& t : m_s.types)
                if (types.contains(QString::number(t.id)) && t.value == i.type)
                    typeHit = true;
            if (!typeHit)
                return false;
        }
        const auto categories = valuesOf(q, QStringLiteral("filters[category_id][]"));
        // An item without a category fails as soon as this filter is sent.
        if (!categories.isEmpty() && !(i.categoryId && categories.contains(QString::number(*i.categoryId))))
            return false;
        return true;
    }

    FakeResponse page(const RecordedRequest& r, const QList<InventoryBackendState::Item>& all, bool stock)
    {
        const QUrlQuery q = r.query();
        bool ok = false;
        int perPage = valueOf(q, "per_page").toInt(&ok);
        // A missing, unreadable or non-positive size falls back to 15, and the page below to 1, so
        // a bad query is answered, not refused.
        if (!ok || perPage < 1)
            perPage = 15;
        int pageNo = valueOf(q, "page").toInt(&ok);
        if (!ok || pageNo < 1)
            pageNo = 1;
        // Filtering comes before paging, so total and the page borders count only the matching
        // items. The pointers stay valid because the list is not changed here.
        QList<const InventoryBackendState::Item*> hits;
        for (const auto& i : all)
            if (matches(i, q))
                hits.append(&i);
        QJsonArray items;
        // Pages count from 1: page 2 of 15 starts at index 15. A page beyond the end gives an
        // empty list with status 200.
        const int from = (pageNo - 1) * perPage;
        for (int k = from; k < hits.size() && k < from + perPage; ++k)
            items.append(itemJson(*hits[k], stock));
        // A default QJsonValue is null, which is what the last page sends.
        QJsonValue next;
        // With 40 hits at 15 per page, page 2 ends at 30 and links to page 3; page 3 would end at
        // 45, so it has no link.
        if (from + perPage < hits.size()) {
            QUrl url(hostOf(r) + r.path);
            // The link carries the page number alone. A client that follows it has to add its own
            // per_page and filters to stay in the same result.
            url.setQuery(QStringLiteral("page=%1").arg(pageNo + 1));
            next = url.toString();
        }
        const QJsonObject pagination{{"total", hits.size()}, {"per_page", perPage}, {"current_page", pageNo}, {"next_page_url", next}};
        // The two lists answer under different keys, as the real endpoints do.
        const QJsonObject data{{stock ? "stock_list" : "items", items}, {"pagination", pagination}};
        return FakeResponse::json(QJsonObject{{"status", "success"}, {"message", message("Fetched", "تم الجلب")}, {"data", data}});
    }

    FakeResponse filterLists() const
    {
        QJsonArray types;
        for (const auto& t : m_s.types)
            types.append(QJsonObject{{"id", t.id}, {"value", t.value}, {"name", QJsonObject{{"en", t.en}, {"ar", t.ar}}}});
        QJsonArray categories;
        for (const auto& c : m_s.categories)
            categories.append(QJsonObject{{"id", c.id}, {"name", QJsonObject{{"en", c.en}, {"ar", c.ar}}}});
        QJsonArray statuses;
        bool active = false;
        bool inactive = false;
        for (const auto& i : m_s.stock)
            (i.active ? active : inactive) = true;
        if (active)
            statuses.append(QJsonObject{{"is_active", 1}});
        if (inactive)
            statuses.append(QJsonObject{{"is_active", 0}});
        const QJsonObject data{{"item_types", types}, {"item_categories", categories}, {"item_statuses", statuses}};
        return FakeResponse::json(QJsonObject{{"status", "success"}, {"message", message("Fetched", "تم الجلب")}, {"data", data}});
    }

    // The checks all come before the first change, so a refused add leaves both lists as they
    // were.
    FakeResponse add(const QJsonObject& body)
    {
        // Both travel as decimal texts.
        if (!body.value("item_id").isString() || !body.value("quantity").isString())
            return refused(422, "item_id and quantity are required", "رقم المنتج والكمية مطلوبان");
        bool idOk = false;
        bool qtyOk = false;
        const qint64 id = body.value("item_id").toString().toLongLong(&idOk);
        const int quantity = body.value("quantity").toString().toInt(&qtyOk);
        // Text that does not parse, or does not fit the integer type, is refused with the same
        // message as a quantity below 1.
        if (!idOk || !qtyOk || quantity < 1)
            return refused(422, "The quantity must be at least 1", "يجب أن تكون الكمية 1 على الأقل");
        // A pointer into the catalogue, so the reduction below reaches the stored item. Appending
        // to the stock later does not disturb it.
        InventoryBackendState::Item* source = nullptr;
        for (auto& i : m_s.catalogue)
            if (i.id == id)
                source = &i;
        if (!source)
            return refused(404, "The item is not in the source catalogue", "المنتج غير موجود في المصدر");
        // The limit applies only while the source has a positive quantity: 41 of the demo Milk
        // (40) is refused, but Flour at 0 accepts any quantity from 1 up.
        if (source->quantity > 0 && quantity > source->quantity)
            return refused(422, "Quantity exceeds available stock", "الكمية أكبر من المخزون المتاح");
        // The floor matters for a source at 0, which would otherwise go negative: taking 5 of
        // Flour leaves it at 0.
        source->quantity = std::max(0, source->quantity - quantity);
        bool found = false;
        for (auto& i : m_s.stock)
            if (i.id == id) {
                // Adding 5 of the demo Milk moves the catalogue from 40 to 35 and the stock from
                // 12 to 17.
                i.quantity += quantity;
                found = true;
            }
        if (!found) {
            InventoryBackendState::Item added = *source;
            // The copy brings the source's remaining quantity along, so it is replaced by the
            // amount added: taking 2 of Butter leaves 0 in the catalogue and makes a stock row
            // with 2.
            added.quantity = quantity;
            m_s.stock.append(added);
        }
        return FakeResponse::json(QJsonObject{{"status", "success"}, {"message", message("Added to inventory", "تمت الإضافة إلى المخزون")}});
    }

    FakeBackend& m_backend;
    InventoryBackendState& m_s;
};

} // namespace

void installInventoryRoutes(FakeBackend& backend, InventoryBackendState& state)
{
    // The routes live as long as the backend: the handlers keep the installer alive.
    auto routes = std::make_shared<InventoryRoutes>(backend, state);
    routes->install();
    // The slot does nothing; its capture is the point. The connection holds the shared pointer
    // until the backend is gone, while the route handlers have only a plain one. Without this line
    // they would point to a deleted object once this function returns.
    QObject::connect(&backend, &QObject::destroyed, [routes] {});
}

InventoryBackendState demoInventoryBackend()
{
    InventoryBackendState s;
    // Items refer to these rows by the type's value and the category's id, so changing either here
    // breaks the filters unless the items below change too.
    s.types = {{1, QStringLiteral("raw"), QStringLiteral("Raw material"), QStringLiteral("مادة خام")},
               {2, QStringLiteral("product"), QStringLiteral("Product"), QStringLiteral("منتج")}};
    s.categories = {{10, QStringLiteral("Dairy"), QStringLiteral("ألبان")}, {11, QStringLiteral("Bakery"), QStringLiteral("مخبوزات")}};
    using Item = InventoryBackendState::Item;
    // Takes plain texts and decodes them as UTF-8, which the Arabic names need. Fields not set
    // here keep the defaults of Item.
    auto item = [](qint64 id, const char* en, const char* ar, double price, const char* sku, const char* barcode, const char* type,
                   qint64 category, int quantity) {
        Item i;
        i.id = id;
        i.en = QString::fromUtf8(en);
        i.ar = QString::fromUtf8(ar);
        i.price = price;
        i.taxPercent = 0.15;
        i.sku = QString::fromUtf8(sku);
        i.barcode = QString::fromUtf8(barcode);
        i.type = QString::fromUtf8(type);
        i.categoryId = category;
        i.quantity = quantity;
        return i;
    };
    // The quantities cover three cases: enough, low and none left.
    s.stock = {item(1, "Milk", "حليب", 5, "MLK-1", "6281000000011", "product", 10, 12),
               item(2, "Bread", "خبز", 3, "BRD-1", "6281000000028", "product", 11, 2),
               item(3, "Eggs", "بيض", 12, "EGG-1", "6281000000035", "product", 10, 0)};
    // Index 1 is Bread, whose quantity of 2 is below this minimum. Reordering the list would give
    // the minimum to another item.
    s.stock[1].minimumQuantity = 3;
    // Milk is in both lists, so adding it raises an existing stock row; Butter and Flour are only
    // here, so adding them creates a row.
    s.catalogue = {item(1, "Milk", "حليب", 5, "MLK-1", "6281000000011", "product", 10, 40),
                   item(4, "Butter", "زبدة", 9, "BTR-1", "6281000000042", "product", 10, 2),
                   item(5, "Flour", "طحين", 7, "FLR-1", "6281000000059", "raw", 11, 0)};
    return s;
}

} // namespace tavrin::testing
