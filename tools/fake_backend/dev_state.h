#pragma once

#include "support/fake_backend/delivery_routes.h"
#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/employee_scanner_routes.h"
#include "support/fake_backend/notifications_routes.h"
#include "support/fake_backend/inventory_routes.h"
#include "support/fake_backend/attendance_routes.h"
#include "support/fake_backend/orders_routes.h"
#include "support/fake_backend/pos_session_routes.h"
#include "support/fake_backend/session_routes.h"
#include "support/fake_backend/sync_gateway_routes.h"
#include "support/fake_backend/tasks_routes.h"
#include "support/fake_backend/tickets_routes.h"

#include <QJsonObject>
#include <QString>
#include <memory>

// The demo backend's day: what its requests change (accounts, devices and tokens; the catalogue,
// the change feed, the orders and customers with their id sequences and idempotency answers; the
// till session; the online orders and sub-orders with their id sequences). Scripted faults, delays
// and the request log are not part of it.
struct DevState {
    std::shared_ptr<tavrin::testing::SessionBackend> session;
    std::shared_ptr<tavrin::testing::SyncGatewayBackend> gateway;
    std::shared_ptr<tavrin::testing::PosSessionBackend> pos;
    std::shared_ptr<tavrin::testing::OrdersBackendState> orders;
    std::shared_ptr<tavrin::testing::DeliveryBackendState> delivery;
    std::shared_ptr<tavrin::testing::TasksBackendState> tasks;
    // The scanner's demo codes; scanning changes nothing, so nothing of it is saved.
    std::shared_ptr<tavrin::testing::EmployeeScannerBackendState> scanner;
    std::shared_ptr<tavrin::testing::NotificationsBackendState> notifications;
    std::shared_ptr<tavrin::testing::InventoryBackendState> inventory;
    std::shared_ptr<tavrin::testing::AttendanceBackendState> attendance;
    std::shared_ptr<tavrin::testing::TicketsBackendState> tickets;
};

[[nodiscard]] QJsonObject dayToJson(const DevState& state);
// Replaces what `state` holds with the saved day; false (and nothing changed) when `saved` is not
// a day this program wrote.
bool dayFromJson(const QJsonObject& saved, DevState& state);

// The day's file: under the program's data folder unless given.
class DevStateFile {
public:
    explicit DevStateFile(QString path = defaultPath());
    [[nodiscard]] static QString defaultPath();
    [[nodiscard]] const QString& path() const { return m_path; }

    // False when there is no file or it cannot be read as a day; `error` says which.
    bool load(DevState& state, QString* error = nullptr) const;
    // Written whole or not at all.
    bool save(const DevState& state, QString* error = nullptr) const;
    bool remove() const;

private:
    QString m_path;
};

// Saves the day after every request that may change it, once the request has been answered.
void saveAfterEachWrite(tavrin::testing::FakeBackend& backend, const DevState& state, const DevStateFile& file);

// How the program's day began.
enum class DayStart { fresh, continued, reset, unreadable };

// Continues the saved day in `state` or, with `reset` (or when there is none), starts a fresh one
// and writes it at once; from then on saves it after every write.
DayStart startDay(tavrin::testing::FakeBackend& backend, const DevState& state, const DevStateFile& file, bool reset,
                  QString* error = nullptr);
