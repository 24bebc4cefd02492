#include "features/sync/data/pos_order_repository.h"

#include "core/utils/phone_match_key.h"
#include "features/sync/application/sync_engine.h"
#include "features/sync/data/bulk_upsert.h"
#include "features/sync/data/local_child_ids.h"
#include "features/sync/data/sync_records.h"
#include "features/sync/data/sync_remote_data_source.h"

#include <QJsonDocument>

namespace tavrin::sync {

namespace {

// Kept out of the coroutines: g++ 12 destroys brace-list temporaries in a coroutine twice.
QString joinedName(const QString& first, const QString& last)
{
    QStringList names;
    if (!first.isEmpty())
        names << first;
    if (!last.isEmpty())
        names << last;
    return names.join(QLatin1Char(' ')).trimmed();
}

} // namespace

QString PosOrderRepository::phoneKeyForMatch(const QString& phone) { return phoneMatchKey(phone); }

void PosOrderRepository::push()
{
    if (m_engine)
        (void)m_engine->triggerPush();
}

QCoro::Task<Result<qint64>> PosOrderRepository::createOrder(db::OrdersCompanion order,
                                                                std::vector<db::OrderItemsCompanion> lines,
                                                                std::vector<db::OrderTendersCompanion> tenders)
{
    // The id is taken inside the write's transaction: one below every id the orders table and
    // the id map ever held, so a temporary id is never used twice.
    order.id = db::Value<qint64>::absent();
    // if/else, not ?: — g++ 12 destroys a conditional's text temporary twice inside a coroutine.
    if (order.referenceNumber.value && !order.referenceNumber.value->isEmpty())
        order.uuid = *order.referenceNumber.value;
    else
        order.uuid = newUuidV4();
    auto outbox = db::OutboxOpsCompanion::insert(QStringLiteral("order"), QString(), QStringLiteral("create"),
                                                 QStringLiteral("{}"), newUuidV4());
    outbox.priority = qint64(20);
    if (order.customerId.value && *order.customerId.value < 0) {
        outbox.dependsOnType = QStringLiteral("customer");
        outbox.dependsOnLocalId = QString::number(*order.customerId.value);
    }
    auto idTask = m_db.transaction<qint64>([order = std::move(order), lines = std::move(lines), tenders = std::move(tenders),
                                            outbox = std::move(outbox)](db::Executor& ex) mutable {
        const auto ids = LocalChildIds::takeForSale(ex, qint64(lines.size()), qint64(tenders.size()));
        order.id = ids.order;
        outbox.entityId = QString::number(ids.order);
        qint64 next = ids.firstLine;
        for (auto& line : lines)
            line.id = next++;
        next = ids.firstTender;
        for (auto& tender : tenders)
            tender.id = next++;
        const qint64 id = db::OrdersDao::createOrderWithStockUpdate(ex, std::move(order), std::move(tenders), std::move(lines), std::move(outbox));
        // In the sale's own transaction: a crash can never leave a stored sale whose temporary
        // id the id map does not hold, which the next sale would take again.
        db::SyncDao::insertIdMapping(ex, QStringLiteral("order"), QString::number(id));
        return id;
    });
    auto id = co_await std::move(idTask);
    if (!id)
        co_return syncError(id.error().toString());
    push();
    co_return *id;
}

QCoro::Task<Result<db::Customer>> PosOrderRepository::createCustomer(std::optional<QString> email, QString firstName,
                                                                         QString lastName, QString phoneNumber)
{
    const QString phone = phoneNumber.trimmed();
    const QString first = firstName.trimmed();
    const QString last = lastName.trimmed();
    const std::optional<QString> mail = email ? std::optional<QString>(email->trimmed()) : std::nullopt;
    const QString key = phoneKeyForMatch(phone);
    const QString fullName = joinedName(first, last);

    std::function<db::Customer(db::Executor&)> work = [=](db::Executor& ex) {
        for (auto& c : ex.selectRows(QStringLiteral("SELECT * FROM customers WHERE deleted_at IS NULL"), {}, &db::CustomersTable::map))
            if (phoneKeyForMatch(c.phoneNumber) == key) {
                db::SyncDao::insertIdMapping(ex, QStringLiteral("customer"), QString::number(c.id));
                return c;
            }
        const qint64 id = db::SyncDao::nextLocalId(ex, QStringLiteral("customer"));
        const QDateTime now = ex.now();
        const QString globalId = QStringLiteral("local-pos-%1-%2").arg(id).arg(now.toMSecsSinceEpoch());
        auto row = db::CustomersCompanion::insert(newUuidV4(), globalId, fullName, phone);
        row.id = id;
        row.type = QStringLiteral("pos_local");
        row.firstName = first;
        row.lastName = last;
        if (mail && !mail->isEmpty())
            row.email = *mail;
        row.language = QStringLiteral("en");
        row.createdAt = now;
        row.updatedAt = now;
        ex.insert(db::CustomersTable::info(), row, db::InsertMode::Plain);
        const QJsonObject payload{{QStringLiteral("global_id"), globalId},
                                  {QStringLiteral("full_name"), fullName},
                                  {QStringLiteral("first_name"), first},
                                  {QStringLiteral("last_name"), last},
                                  {QStringLiteral("phone_number"), phone},
                                  {QStringLiteral("email"), mail ? QJsonValue(*mail) : QJsonValue()},
                                  {QStringLiteral("type"), QStringLiteral("pos_local")}};
        auto op = db::OutboxOpsCompanion::insert(QStringLiteral("customer"), QString::number(id), QStringLiteral("create"),
                                                 db::compactJson(payload), newUuidV4());
        op.createdAt = now; // the device clock, as every due time of the outbox
        op.nextRetryAt = now;
        ex.insert(db::OutboxOpsTable::info(), op, db::InsertMode::Plain);
        db::SyncDao::insertIdMapping(ex, QStringLiteral("customer"), QString::number(id));
        return ex.selectRows(QStringLiteral("SELECT * FROM customers WHERE id = ?"), {id}, &db::CustomersTable::map).front();
    };
    auto storedTask = m_db.transaction<db::Customer>(std::move(work));
    auto stored = co_await std::move(storedTask);
    if (!stored)
        co_return syncError(stored.error().toString());
    push();
    co_return *stored;
}

QCoro::Task<Result<QJsonArray>> CustomerRepository::searchCustomersRemote(QString text)
{
    const auto found = co_await m_remote->searchCustomers(text);
    if (!found)
        co_return fail(found.error());
    if (found->isEmpty())
        co_return *found;
    std::vector<std::pair<db::CustomersCompanion, bool>> rows; // row, its record named a uuid
    for (const QJsonValue& v : *found) {
        if (!v.isObject())
            continue;
        if (auto row = customerRow(v.toObject()))
            rows.emplace_back(std::move(*row), carriesUuid(v.toObject()));
    }
    auto storedTask = m_db.transaction<void>([rows = std::move(rows)](db::Executor& ex) mutable {
        for (auto& [r, named] : rows) {
            try {
                if (!named)
                    keepStoredUuids(ex, QStringLiteral("customers"), {{*r.id.value, &r.uuid}});
                ex.transaction([&] { ex.insert(db::CustomersTable::info(), r, db::InsertMode::OrReplace); });
            } catch (const db::DbException&) {
                // One record that cannot be stored leaves the others.
            }
        }
    });
    auto stored = co_await std::move(storedTask);
    if (!stored)
        co_return syncError(stored.error().toString());
    co_return *found;
}

} // namespace tavrin::sync
