/*
 * Writes the whole state of the local backend to one JSON file and reads it back, so a demo day
 * survives a restart. dayToJson and dayFromJson put the areas together, with the session, gateway
 * and pos parts converted here and the others by their own areas. DevStateFile does the disk work,
 * and startDay decides at startup whether to continue, reset or begin a day before
 * saveAfterEachWrite ties saving to incoming requests. Routes must be installed before startDay,
 * since loading fills only the areas already present in the DevState.
 */
#include "dev_state.h"
#include "delivery_dev_routes.h"
#include "notifications_dev_routes.h"
#include "inventory_dev_routes.h"
#include "attendance_dev_routes.h"
#include "orders_dev_routes.h"
#include "tasks_dev_routes.h"
#include "tickets_dev_routes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

using tavrin::testing::PosSessionBackend;
using tavrin::testing::SessionBackend;
using tavrin::testing::SyncGatewayBackend;

namespace {

// dayFromJson refuses any other number, so raising it makes startDay set an existing file aside
// and begin a new day.
constexpr int kFormat = 1;

// Paired with objectList, as stringMap is with stringHash: what one writes the other reads back.
QJsonArray objects(const QList<QJsonObject>& list)
{
    QJsonArray out;
    for (const QJsonObject& o : list)
        out.append(o);
    return out;
}

// A value that is no array gives an empty list, so a missing key reads as nothing saved.
QList<QJsonObject> objectList(const QJsonValue& v)
{
    QList<QJsonObject> out;
    for (const QJsonValue& o : v.toArray())
        out.append(o.toObject());
    return out;
}

QJsonObject stringMap(const QHash<QString, QString>& map)
{
    QJsonObject out;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

// A value that is not a string comes back as an empty string under its key.
QHash<QString, QString> stringHash(const QJsonValue& v)
{
    QHash<QString, QString> out;
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it)
        out.insert(it.key(), it.value().toString());
    return out;
}

QJsonObject sessionToJson(const SessionBackend& s)
{
    QJsonArray accounts;
    for (const auto& a : s.accounts)
        accounts.append(QJsonObject{{"email", a.email}, {"phone", a.phone}, {"password", a.password},
                                    {"user", a.user}, {"tenants", a.tenants}});
    QJsonArray places;
    for (const auto& p : s.places)
        places.append(QJsonObject{{"tenant", p.tenant}, {"location", p.location}, {"devices", p.devices}});
    return {{"accounts", accounts},           {"places", places},
            {"permissions", s.permissions},   {"issued_tokens", stringMap(s.issuedTokens)},
            {"token_devices", stringMap(s.tokenDevices)}, {"next_device", s.nextDevice}};
}

// Accounts, places and tokens are replaced outright, and a missing key leaves them empty; the
// device counter keeps its present value when its key is missing.
void sessionFromJson(const QJsonObject& o, SessionBackend& s)
{
    s.accounts.clear();
    for (const QJsonValue& v : o.value("accounts").toArray()) {
        const QJsonObject a = v.toObject();
        // Filled by position: email, phone and password are all strings, so a new field order in
        // the struct would mix them up without a compile error.
        s.accounts.append({a.value("email").toString(), a.value("phone").toString(), a.value("password").toString(),
                           a.value("user").toObject(), a.value("tenants").toArray()});
    }
    s.places.clear();
    for (const QJsonValue& v : o.value("places").toArray()) {
        const QJsonObject p = v.toObject();
        s.places.append({p.value("tenant").toString(), p.value("location").toObject(), p.value("devices").toArray()});
    }
    // What the account may do is the demo's, not the day's: a day saved before a slice granted
    // its permissions keeps the grants of this build.
    if (s.permissions.isEmpty())
        s.permissions = o.value("permissions").toObject();
    s.issuedTokens = stringHash(o.value("issued_tokens"));
    s.tokenDevices = stringHash(o.value("token_devices"));
    s.nextDevice = o.value("next_device").toInt(s.nextDevice);
}

QJsonObject gatewayToJson(const SyncGatewayBackend& g)
{
    QJsonArray changes;
    for (const auto& c : g.changes)
        changes.append(QJsonObject{{"sync_id", c.syncId}, {"list", c.list}, {"record", c.record}});
    QJsonObject answers;
    // JSON keys are text, so the byte-string keys go through Latin-1 here and back in
    // gatewayFromJson; each byte maps to one character and returns unchanged.
    for (auto it = g.answers.cbegin(); it != g.answers.cend(); ++it)
        answers.insert(QString::fromLatin1(it.key()), it.value());
    return {{"categories", g.categories},
            {"items", g.items},
            {"customers", g.customers},
            {"latest_sync_id", g.latestSyncId},
            {"changes", changes},
            {"orders", objects(g.orders)},
            {"created_customers", objects(g.createdCustomers)},
            {"answers", answers},
            {"next_order_id", g.nextOrderId},
            {"next_customer_id", g.nextCustomerId},
            {"next_line_id", g.nextLineId},
            {"next_payment_id", g.nextPaymentId}};
}

// The lists are replaced as saved; the sync id and the four counters keep their present values
// when a key is missing, so numbering does not fall back to 0.
void gatewayFromJson(const QJsonObject& o, SyncGatewayBackend& g)
{
    g.categories = o.value("categories").toArray();
    g.items = o.value("items").toArray();
    g.customers = o.value("customers").toArray();
    g.latestSyncId = o.value("latest_sync_id").toInteger(g.latestSyncId);
    g.changes.clear();
    for (const QJsonValue& v : o.value("changes").toArray()) {
        const QJsonObject c = v.toObject();
        g.changes.append({c.value("sync_id").toInteger(), c.value("list").toString(), c.value("record").toObject()});
    }
    g.orders = objectList(o.value("orders"));
    g.createdCustomers = objectList(o.value("created_customers"));
    g.answers.clear();
    const QJsonObject answers = o.value("answers").toObject();
    for (auto it = answers.begin(); it != answers.end(); ++it)
        g.answers.insert(it.key().toLatin1(), it.value().toObject());
    g.nextOrderId = o.value("next_order_id").toInteger(g.nextOrderId);
    g.nextCustomerId = o.value("next_customer_id").toInteger(g.nextCustomerId);
    g.nextLineId = o.value("next_line_id").toInteger(g.nextLineId);
    g.nextPaymentId = o.value("next_payment_id").toInteger(g.nextPaymentId);
}

QJsonObject posToJson(const PosSessionBackend& p)
{
    return {{"session", p.session}, {"summary", p.summary}, {"close_requests", objects(p.closeRequests)}};
}

// No fallbacks here: a saved part without these keys empties the session, summary and close
// requests.
void posFromJson(const QJsonObject& o, PosSessionBackend& p)
{
    p.session = o.value("session").toObject();
    p.summary = o.value("summary").toObject();
    p.closeRequests = objectList(o.value("close_requests"));
}

} // namespace

// An area whose pointer is empty is left out, and dayFromJson then leaves that area alone. The key
// names must match the ones read there.
QJsonObject dayToJson(const DevState& state)
{
    QJsonObject day{{"format", kFormat}};
    if (state.session)
        day.insert("session", sessionToJson(*state.session));
    if (state.gateway)
        day.insert("gateway", gatewayToJson(*state.gateway));
    if (state.pos)
        day.insert("pos", posToJson(*state.pos));
    if (state.orders)
        day.insert("orders", ordersDayToJson(*state.orders));
    if (state.delivery)
        day.insert("delivery", deliveryDayToJson(*state.delivery));
    if (state.tasks)
        day.insert("tasks", tasksDayToJson(*state.tasks));
    if (state.notifications)
        day.insert("notifications", notificationsDayToJson(*state.notifications));
    if (state.inventory)
        day.insert("inventory", inventoryDayToJson(*state.inventory));
    if (state.attendance)
        day.insert("attendance", attendanceDayToJson(*state.attendance));
    if (state.tickets)
        day.insert("tickets", ticketsDayToJson(*state.tickets));
    return day;
}

// The format is checked before anything is touched, so false means `state` is unchanged. A missing
// format reads as 0 and is refused too. After that each area loads on its own, when it is both
// installed and saved; otherwise it keeps the demo's values.
bool dayFromJson(const QJsonObject& saved, DevState& state)
{
    if (saved.value("format").toInt() != kFormat)
        return false;
    if (state.session && saved.contains("session"))
        sessionFromJson(saved.value("session").toObject(), *state.session);
    if (state.gateway && saved.contains("gateway"))
        gatewayFromJson(saved.value("gateway").toObject(), *state.gateway);
    if (state.pos && saved.contains("pos"))
        posFromJson(saved.value("pos").toObject(), *state.pos);
    // A day saved before the orders were served keeps the demo orders.
    if (state.orders && saved.contains("orders"))
        ordersDayFromJson(saved.value("orders").toObject(), *state.orders);
    // A day saved before the driver's routes were served keeps the demo driver's day.
    if (state.delivery && saved.contains("delivery"))
        deliveryDayFromJson(saved.value("delivery").toObject(), *state.delivery);
    if (state.tasks && saved.contains("tasks"))
        tasksDayFromJson(saved.value("tasks").toObject(), *state.tasks);
    if (state.notifications && saved.contains("notifications"))
        notificationsDayFromJson(saved.value("notifications").toObject(), *state.notifications);
    if (state.inventory && saved.contains("inventory"))
        inventoryDayFromJson(saved.value("inventory").toObject(), *state.inventory);
    if (state.attendance && saved.contains("attendance"))
        attendanceDayFromJson(saved.value("attendance").toObject(), *state.attendance);
    if (state.tickets && saved.contains("tickets"))
        ticketsDayFromJson(saved.value("tickets").toObject(), *state.tickets);
    return true;
}

DevStateFile::DevStateFile(QString path) : m_path(std::move(path)) {}

// Qt builds this folder from the application's organisation and name, so both must be set before
// the call or the path changes.
QString DevStateFile::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/day.json");
}

// Fails before touching `state`, whether the file cannot be opened, is not JSON or has the wrong
// format. `error` may be null.
bool DevStateFile::load(DevState& state, QString* error) const
{
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly)) {
        // A missing file is told apart from one that exists but cannot be opened, which gives the
        // system's own text.
        if (error)
            *error = f.exists() ? f.errorString() : QStringLiteral("no saved day");
        return false;
    }
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &parse);
    if (!doc.isObject() || !dayFromJson(doc.object(), state)) {
        // JSON that parses but is not an object, or has another format, leaves no parse error to
        // report, hence the second text.
        if (error)
            *error = parse.error != QJsonParseError::NoError ? parse.errorString() : QStringLiteral("not a saved day");
        return false;
    }
    return true;
}

bool DevStateFile::save(const DevState& state, QString* error) const
{
    // QSaveFile does not create folders, and on the first run this one may not exist.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile f(m_path);
    // QSaveFile writes to a temporary file and commit puts it in place, so a failed save leaves
    // the previous day intact. The conditions run left to right: after a failed open or write,
    // commit is not reached.
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(dayToJson(state)).toJson(QJsonDocument::Compact)) < 0
        || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

// A file that is not there counts as removed.
bool DevStateFile::remove() const { return !QFile::exists(m_path) || QFile::remove(m_path); }

// Both lambdas hold copies of `state` and `file`; the state copy shares its areas with the
// original, so a save writes the day as it is at that moment. `backend` is the context of the
// connection and the timer: once it is destroyed neither runs, a save still waiting included.
void saveAfterEachWrite(tavrin::testing::FakeBackend& backend, const DevState& state, const DevStateFile& file)
{
    // Shared between requests to fold a burst into one save: three POSTs signalled before the
    // timer fires start it once, and the file is written once.
    auto pending = std::make_shared<bool>(false);
    QObject::connect(&backend, &tavrin::testing::FakeBackend::requestReceived, &backend,
                     [&backend, state, file, pending](const tavrin::testing::RecordedRequest& r) {
                         // A GET does not schedule a save; any other method does, whether or not
                         // it changed something.
                         if (r.method == "GET" || *pending)
                             return;
                         *pending = true;
                         // The signal comes before the route answers: save on the next turn, after it.
                         QTimer::singleShot(0, &backend, [state, file, pending] {
                             *pending = false;
                             // The flag is already cleared, so after a failure the next write
                             // request tries again; the failure itself is only logged.
                             QString error;
                             if (!file.save(state, &error))
                                 qWarning("fake_backend: cannot save the day to %s: %s", qPrintable(file.path()),
                                          qPrintable(error));
                         });
                     });
}

// Returns how the day began: fresh with no file, reset on request, continued from the file, or
// unreadable when loading failed. `error` may carry text from loading even though a new day was
// started; a failed save below replaces it.
DayStart startDay(tavrin::testing::FakeBackend& backend, const DevState& state, const DevStateFile& file, bool reset,
                  QString* error)
{
    DayStart start = DayStart::fresh;
    if (reset) {
        file.remove();
        start = DayStart::reset;
    } else if (QFile::exists(file.path())) {
        // `state` is const, but the copy points at the same areas, so what load fills in here
        // shows through `state` too. A failed load changes nothing, and the demo's values stand.
        DevState loaded = state;
        start = file.load(loaded, error) ? DayStart::continued : DayStart::unreadable;
    }
    // An unreadable file is kept beside the new day rather than overwritten.
    if (start == DayStart::unreadable)
        QFile::rename(file.path(), file.path() + QStringLiteral(".unreadable"));
    // A continued day is already on disk; the others are written now, so a restart before the
    // first write request finds the same day.
    if (start != DayStart::continued)
        file.save(state, error);
    saveAfterEachWrite(backend, state, file);
    return start;
}
