/*
 * Plays a sync gateway behind two POST endpoints whose JSON body wraps the real call: its method,
 * path, query and data. parseCall unpacks it, and the route handlers log it and pass it to push,
 * feed or batch, which share one SyncGatewayBackend. Faults are queued per inner path and used up
 * one by one. Snapshots and the change feed are tied by sync ids: a client downloads the sets,
 * keeps latest_sync_id and pulls the changes after it. Pushes are remembered by idempotency key,
 * so a repeat gets the first answer.
 */
#include "support/fake_backend/sync_gateway_routes.h"

#include <QJsonDocument>
#include <QUuid>

#include <algorithm>

namespace tavrin::testing {

// Matches the inner path without its query, in order of arrival. Refused and faulted calls are
// included, since they are logged before being judged.
QList<SyncGatewayBackend::Call> SyncGatewayBackend::callsTo(const QString& path) const
{
    QList<Call> out;
    for (const auto& c : calls)
        if (c.path == path)
            out.append(c);
    return out;
}

namespace {

using Fault = SyncGatewayBackend::Fault;

std::optional<Fault> takeFault(SyncGatewayBackend& s, const QString& path)
{
    auto it = s.faults.find(path);
    if (it == s.faults.end() || it->isEmpty())
        return std::nullopt;
    // Taking the fault removes it, so it hits one call. A queued Fault::none lets a call through:
    // none followed by serverError makes the first call succeed and the second fail.
    const Fault f = it->takeFirst();
    return f == Fault::none ? std::nullopt : std::optional<Fault>(f);
}

// committedAnswer matters only for closedAfterCommit, where the caller has already done the work
// and the client must not get to read the result.
FakeResponse faulted(Fault f, const QJsonObject& committedAnswer = {})
{
    switch (f) {
    case Fault::serverError:
        return FakeResponse::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Server Error")}}, 500);
    case Fault::timeout: {
        FakeResponse r = FakeResponse::json(QJsonObject{});
        // Two minutes, meant to outlast the client's own timeout; a client that waits longer gets
        // an empty object.
        r.delayMs = 120000;
        return r;
    }
    case Fault::closedAfterCommit: {
        FakeResponse r = FakeResponse::json(committedAnswer);
        r.closeAfterBodyBytes = 3;
        return r;
    }
    case Fault::malformedJson:
        // The status is 200, so the failure shows only when the client parses the body.
        return FakeResponse::text("{\"data\": [oops", 200, "application/json");
    case Fault::refused:
        return FakeResponse::json(
            QJsonObject{{QStringLiteral("message"), QJsonObject{{QStringLiteral("en"), QStringLiteral("The sale was refused.")},
                                                                {QStringLiteral("ar"), QStringLiteral("رُفضت عملية البيع.")}}}},
            422);
    // batch handles hasMoreWithoutCursor itself. Queued for a push or a feed call, it ends here as
    // an empty object.
    case Fault::hasMoreWithoutCursor:
    case Fault::none:
        break;
    }
    return FakeResponse::json(QJsonObject{});
}

FakeResponse uuidTaken()
{
    const QString taken = QStringLiteral("The uuid has already been taken.");
    return FakeResponse::json(QJsonObject{{QStringLiteral("message"), taken},
                                          {QStringLiteral("errors"), QJsonObject{{QStringLiteral("uuid"), QJsonArray{taken}}}}},
                              422);
}

// Keeps the fields the client sent and adds the server's ids, replacing any "id" already in the
// order. Line and payment ids count on across orders. The result is stored in s.orders, which push
// searches for repeated uuids.
QJsonObject createOrder(SyncGatewayBackend& s, const QJsonObject& element)
{
    const QJsonObject local = element.value(QLatin1String("order")).toObject();
    const qint64 id = s.nextOrderId++;
    QJsonObject order = local;
    order.insert(QStringLiteral("id"), id);
    QJsonArray lines;
    for (const QJsonValue& l : element.value(QLatin1String("order_lines")).toArray()) {
        QJsonObject line = l.toObject();
        line.insert(QStringLiteral("id"), s.nextLineId++);
        line.insert(QStringLiteral("order_id"), id);
        lines.append(line);
    }
    QJsonArray payments;
    for (const QJsonValue& t : element.value(QLatin1String("payment_tenders")).toArray()) {
        const QJsonObject tender = t.toObject();
        // Tenders come back under other names: "method" becomes "payment_method". A field the
        // tender lacks is left out of the payment, because inserting an undefined JSON value adds
        // no key.
        QJsonObject p{{QStringLiteral("id"), s.nextPaymentId++},
                      {QStringLiteral("payment_method"), tender.value(QLatin1String("method"))},
                      {QStringLiteral("amount"), tender.value(QLatin1String("amount"))},
                      {QStringLiteral("card_scheme"), tender.value(QLatin1String("card_scheme"))}};
        // Without this flag, a client cannot match payments to its tenders by transaction_uuid.
        if (s.echoTenderDetails) {
            p.insert(QStringLiteral("transaction_uuid"), tender.value(QLatin1String("transaction_uuid")));
            p.insert(QStringLiteral("approval_code"), tender.value(QLatin1String("approval_code")));
            p.insert(QStringLiteral("status"), tender.value(QLatin1String("status")));
        }
        payments.append(p);
    }
    order.insert(QStringLiteral("order_items"), lines);
    order.insert(QStringLiteral("payments"), payments);
    s.orders.append(order);
    return QJsonObject{{QStringLiteral("data"), order}};
}

// Answers under "customer", where createOrder uses "data". An id of 500, say, also gives the
// global_id "G-500", and both replace what the client sent.
QJsonObject createCustomer(SyncGatewayBackend& s, const QJsonObject& element)
{
    QJsonObject customer = element.value(QLatin1String("customer")).toObject();
    const qint64 id = s.nextCustomerId++;
    customer.insert(QStringLiteral("id"), id);
    customer.insert(QStringLiteral("global_id"), QStringLiteral("G-%1").arg(id));
    customer.insert(QStringLiteral("points"), 0);
    customer.insert(QStringLiteral("is_active"), true);
    s.createdCustomers.append(customer);
    // The feed reports the new customer too; it may reach the till before the push's answer.
    s.addChange(QStringLiteral("customers"), customer);
    return QJsonObject{{QStringLiteral("customer"), customer}};
}

FakeResponse push(SyncGatewayBackend& s, const SyncGatewayBackend::Call& call)
{
    const auto fault = takeFault(s, call.path);
    // Other faults answer before anything is stored, so a retry starts afresh. closedAfterCommit
    // has to wait until the record exists.
    if (fault && *fault != Fault::closedAfterCommit)
        return faulted(*fault);
    QJsonObject answer;
    // A repeated key gets the stored answer and creates nothing, even if the body differs this
    // time.
    if (!call.idempotencyKey.isEmpty() && s.answers.contains(call.idempotencyKey)) {
        answer = s.answers.value(call.idempotencyKey);
    } else {
        // Only the first element of the payload is processed.
        const QJsonObject element = call.data.value(QLatin1String("payload")).toArray().first().toObject();
        if (call.path == QLatin1String("/syncOrders")) {
            const QJsonValue customer = element.value(QLatin1String("order")).toObject().value(QLatin1String("customer_id"));
            // Returning here skips the store below, so the key stays free and a corrected push may
            // use it again.
            if (customer.isDouble() && customer.toDouble() < 0)
                return FakeResponse::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Unknown customer")}}, 422);
            // The backend's unique rule on the order uuid, with its validation answer.
            const QString uuid = element.value(QLatin1String("order")).toObject().value(QLatin1String("uuid")).toString();
            // Reached only when the key is new or absent. Resending an order under its old key is
            // answered as before, but the same uuid under a new key gets 422 and is noted in
            // refusedUuids. Orders without a uuid are exempt.
            if (!uuid.isEmpty() && std::any_of(s.orders.cbegin(), s.orders.cend(),
                            [&uuid](const QJsonObject& o) { return o.value(QLatin1String("uuid")).toString() == uuid; })) {
                s.refusedUuids.append(uuid);
                return uuidTaken();
            }
            answer = createOrder(s, element);
        } else {
            answer = createCustomer(s, element);
        }
        // Saved before the fault is applied. After a closedAfterCommit the client sees a broken
        // answer, retries with the same key and gets the order id that was created the first time.
        if (!call.idempotencyKey.isEmpty())
            s.answers.insert(call.idempotencyKey, answer);
    }
    // Only closedAfterCommit can still be pending at this point.
    if (fault)
        return faulted(*fault, answer);
    return FakeResponse::json(answer);
}

FakeResponse feed(SyncGatewayBackend& s, const SyncGatewayBackend::Call& call)
{
    if (const auto fault = takeFault(s, call.path))
        return faulted(*fault);
    const qint64 after = call.query.queryItemValue(QStringLiteral("last_sync_id")).toLongLong();
    // A missing or zero limit becomes 1, so a client that leaves it out gets one change at a time.
    const int limit = qMax(1, call.query.queryItemValue(QStringLiteral("limit")).toInt());
    QJsonObject lists{{QStringLiteral("items"), QJsonArray()}, {QStringLiteral("customers"), QJsonArray()},
                      {QStringLiteral("pos"), QJsonArray()}};
    qint64 last = after;
    int taken = 0;
    bool more = false;
    // Relies on changes being in ascending syncId order: the loop stops at the limit and reports
    // the last id taken, so an older change further back would be skipped for good.
    for (const auto& c : s.changes) {
        if (c.syncId <= after)
            continue;
        // Tested before taking, so has_more is true only if another change really waits. With
        // limit 2, two newer changes give false and three give true.
        if (taken == limit) {
            more = true;
            break;
        }
        // The array is a copy and must be put back. A list name beyond the three above simply adds
        // a new key.
        QJsonArray list = lists.value(c.list).toArray();
        list.append(c.record);
        lists.insert(c.list, list);
        last = c.syncId;
        ++taken;
    }
    // With nothing to send, the position moves up to latestSyncId but never back: a client at 105
    // stays at 105 when the latest is 100.
    return FakeResponse::json(QJsonObject{{QStringLiteral("data"), lists},
                                          {QStringLiteral("has_more"), more},
                                          {QStringLiteral("last_sync_id"), taken ? last : qMax(after, s.latestSyncId)}});
}

// A set as of the position the snapshot reports: every change up to it is folded in, so a
// pull from that position misses nothing.
QJsonArray snapshotOf(const SyncGatewayBackend& s, const QString& set)
{
    QJsonArray all = set == QLatin1String("categories") ? s.categories : set == QLatin1String("items") ? s.items : s.customers;
    for (const auto& c : s.changes) {
        // Changes beyond the reported position are left for the feed to deliver.
        if (c.syncId > s.latestSyncId || c.list != set)
            continue;
        const QJsonValue id = c.record.value(QLatin1String("id"));
        qsizetype at = 0;
        while (at < all.size() && all.at(at).toObject().value(QLatin1String("id")) != id)
            ++at;
        // A change replaces the whole record with the same id rather than merging fields; an
        // unknown id is appended.
        if (at < all.size())
            all.replace(at, c.record);
        else
            all.append(c.record);
    }
    return all;
}

FakeResponse batch(SyncGatewayBackend& s, const SyncGatewayBackend::Call& call)
{
    // The path without its slash names the set, the key in the answer and the change list, so
    // "/items" works on "items" throughout.
    const QString set = call.path.mid(1);
    const auto fault = takeFault(s, call.path);
    // hasMoreWithoutCursor passes through, because it alters the page built below instead of
    // replacing it.
    if (fault && *fault != Fault::hasMoreWithoutCursor)
        return faulted(*fault);
    if (set == QLatin1String("customers") && call.query.hasQueryItem(QStringLiteral("search"))) {
        // Full decoding turns "%2B" into "+", without which a search by international phone number
        // would find nothing. The search reads s.customers directly, without folding in changes,
        // and returns the matches unpaged.
        const QString text = call.query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded);
        QJsonArray found;
        for (const QJsonValue& c : s.customers)
            if (c.toObject().value(QLatin1String("full_name")).toString().contains(text, Qt::CaseInsensitive)
                || c.toObject().value(QLatin1String("phone_number")).toString().contains(text))
                found.append(c);
        return FakeResponse::json(QJsonObject{{QStringLiteral("data"), found}});
    }
    const QJsonArray all = snapshotOf(s, set);
    const int perPage = qMax(1, call.query.queryItemValue(QStringLiteral("per_page")).toInt());
    const QString cursor = call.query.queryItemValue(QStringLiteral("cursor"), QUrl::FullyDecoded);
    // A cursor is "c:" and the index to go on from; a missing or foreign one starts at 0.
    const int from = cursor.startsWith(QLatin1String("c:")) ? cursor.mid(2).toInt() : 0;
    QJsonArray page;
    for (int i = from; i < all.size() && page.size() < perPage; ++i)
        page.append(all.at(i));
    // For 24 items at 10 per page, the cursors are "c:10" and "c:20"; the third page holds 4
    // items, next is 24 and no cursor follows.
    const int next = from + int(page.size());
    const bool more = next < all.size();
    QJsonObject pagination{{QStringLiteral("has_more_pages"), more || (fault && *fault == Fault::hasMoreWithoutCursor)},
                           {QStringLiteral("total_%1_rows").arg(set), all.size()}};
    // Under the fault the cursor is withheld even when more rows exist, while has_more_pages says
    // true.
    if (more && !fault)
        pagination.insert(QStringLiteral("next_cursor"), QStringLiteral("c:%1").arg(next));
    return FakeResponse::json(QJsonObject{
        {QStringLiteral("latest_sync_id"), s.latestSyncId},
        {QStringLiteral("data"), QJsonObject{{set, page}, {QStringLiteral("pagination"), pagination}}}});
}

SyncGatewayBackend::Call parseCall(const RecordedRequest& r)
{
    SyncGatewayBackend::Call call;
    call.envelope = r.json();
    call.method = call.envelope.value(QLatin1String("method")).toString();
    call.rawQuery = call.envelope.value(QLatin1String("query")).toString();
    // "/sync?last_sync_id=100&limit=50" splits into the path "/sync" and two query items; without
    // a "?" the whole text is the path. Fields missing from the envelope come out empty, and the
    // handlers then refuse the call.
    const qsizetype q = call.rawQuery.indexOf(QLatin1Char('?'));
    call.path = q < 0 ? call.rawQuery : call.rawQuery.left(q);
    if (q >= 0)
        call.query = QUrlQuery(call.rawQuery.mid(q + 1));
    call.data = call.envelope.value(QLatin1String("data")).toObject();
    // Comes from the header of the outer HTTP request, not from the envelope.
    call.idempotencyKey = r.header("Idempotency-Key");
    call.bearer = r.bearer();
    return call;
}

} // namespace

void installSyncGatewayRoutes(FakeBackend& backend, std::shared_ptr<SyncGatewayBackend> state)
{
    // The endpoint path is read once, here; changing pushPath after installation has no effect.
    backend.route("POST", state->pushPath, [state](const RecordedRequest& r) {
        const auto call = parseCall(r);
        state->calls.append(call);
        // Extra handlers run before the method check, and they bypass the fault queue and
        // pushDelayMs.
        if (const auto extra = state->extraPushes.constFind(call.path); extra != state->extraPushes.cend())
            return (*extra)(call);
        if (call.method != QLatin1String("post") || (call.path != QLatin1String("/syncOrders") && call.path != QLatin1String("/syncCustomers")))
            return FakeResponse::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Unknown push")}}, 404);
        FakeResponse answer = push(*state, call);
        // The longer delay wins, so a timeout fault keeps its two minutes when pushDelayMs is
        // shorter.
        answer.delayMs = qMax(answer.delayMs, state->pushDelayMs);
        return answer;
    });
    backend.route("POST", state->pullPath, [state](const RecordedRequest& r) {
        const auto call = parseCall(r);
        state->calls.append(call);
        // Unlike on the push endpoint, the method is checked before the extra handlers, so those
        // see only "get" calls.
        if (call.method != QLatin1String("get"))
            return FakeResponse::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Reads are get")}}, 405);
        if (const auto extra = state->extraReads.constFind(call.path); extra != state->extraReads.cend())
            return (*extra)(call);
        if (call.path == QLatin1String("/sync") || call.path == QLatin1String("/categories") || call.path == QLatin1String("/items")
            || call.path == QLatin1String("/customers")) {
            FakeResponse answer = call.path == QLatin1String("/sync") ? feed(*state, call) : batch(*state, call);
            answer.delayMs = qMax(answer.delayMs, state->pullDelayMs);
            return answer;
        }
        return FakeResponse::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Unknown read")}}, 404);
    });
}

std::shared_ptr<SyncGatewayBackend> demoSyncGateway()
{
    auto s = std::make_shared<SyncGatewayBackend>();
    // The two name lists are read by the same index and must keep equal length and order.
    const QStringList groups{QStringLiteral("Coffee"), QStringLiteral("Bakery"), QStringLiteral("Grocery")};
    const QStringList groupsAr{QStringLiteral("قهوة"), QStringLiteral("مخبوزات"), QStringLiteral("بقالة")};
    for (int g = 0; g < groups.size(); ++g)
        s->categories.append(QJsonObject{{QStringLiteral("id"), g + 1},
                                         {QStringLiteral("name"), QJsonObject{{QStringLiteral("en"), groups[g]}, {QStringLiteral("ar"), groupsAr[g]}}},
                                         {QStringLiteral("is_active"), 1}});
    int id = 100;
    for (int g = 0; g < groups.size(); ++g)
        for (int i = 1; i <= 8; ++i) {
            // Raised before use, so the ids run from 101 to 124, eight per category, with prices
            // from 6.0 to 13.0 in each.
            ++id;
            s->items.append(QJsonObject{
                {QStringLiteral("id"), id},
                {QStringLiteral("name"), QJsonObject{{QStringLiteral("en"), QStringLiteral("%1 %2").arg(groups[g]).arg(i)},
                                                     {QStringLiteral("ar"), QStringLiteral("%1 %2").arg(groupsAr[g]).arg(i)}}},
                {QStringLiteral("sku"), QStringLiteral("SKU-%1").arg(id)},
                {QStringLiteral("barcode"), QStringLiteral("628100000%1").arg(id)},
                {QStringLiteral("price"), 5.0 + i},
                {QStringLiteral("tax_percent"), 15},
                {QStringLiteral("quantity"), 40},
                {QStringLiteral("categories"), QJsonArray{QJsonObject{{QStringLiteral("id"), g + 1}}}},
            });
        }
    const QStringList names{QStringLiteral("Sara Ali"), QStringLiteral("Omar Hassan"), QStringLiteral("Lina Saad")};
    // Ids run from 500 to 502. The uuids are new on each call, so tests must read them from the
    // state.
    for (int i = 0; i < names.size(); ++i)
        s->customers.append(QJsonObject{{QStringLiteral("id"), 500 + i},
                                        {QStringLiteral("uuid"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                        {QStringLiteral("global_id"), QStringLiteral("G-%1").arg(500 + i)},
                                        {QStringLiteral("full_name"), names[i]},
                                        {QStringLiteral("phone_number"), QStringLiteral("+96650000%1").arg(1000 + i)}});
    // A price change made while a download runs: the snapshot is of position 100, the change
    // comes after it, so the first pull brings it.
    QJsonObject changed = s->items.first().toObject();
    // Edits a copy: the item in the set keeps its price of 6.0, and only the change carries 7.5.
    changed.insert(QStringLiteral("price"), 7.5);
    s->addChange(QStringLiteral("items"), changed);
    // Set last, so the snapshot position is 100 whatever adding the change did to it.
    s->latestSyncId = 100;
    return s;
}

} // namespace tavrin::testing
