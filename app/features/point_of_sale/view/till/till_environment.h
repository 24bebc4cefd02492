#pragma once

#include "core/routing/app_route.h"
#include "features/point_of_sale/domain/entities/pos_cashier.h"
#include "features/point_of_sale/domain/entities/pos_entities.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace tavrin {
class Clock;
class TimerFactory;
} // namespace tavrin

// Named only: every screen of the till includes this, and few of them read the database.
namespace tavrin::db {
class WatchHandle;
struct DatasetSyncProgressData;
struct OutboxSummary;
} // namespace tavrin::db

namespace tavrin::pos {

class PosOrdersBloc;
class PosCatalogBloc;

// What the till's screens are given by the composition: the app-wide containers, the reads
// of the local database they need, the full reload, navigation, and the screens of the till
// that other parts build (each may be absent; the till then leaves that place empty).
struct TillEnvironment {
    std::shared_ptr<PosOrdersBloc> orders;
    std::shared_ptr<PosCatalogBloc> catalog;
    TimerFactory* timers = nullptr; // the application's when absent
    Clock* clock = nullptr;         // the system clock when absent

    // "not_started", "in_progress" or "completed", at once and on every change.
    std::function<db::WatchHandle(QObject* context, std::function<void(const QString&)>)> watchBootstrapPhase;
    // Every dataset progress row, at once and on every change.
    std::function<db::WatchHandle(QObject* context, std::function<void(const std::vector<db::DatasetSyncProgressData>&)>)>
        watchDatasetProgress;
    // The sales still to be sent and the backend's latest refusal, at once and on every change
    // (absent: the settings show no such row).
    std::function<db::WatchHandle(QObject* context, std::function<void(const db::OutboxSummary&)>)> watchOutbox;
    // The cashier asks: refused sales are due again and sending starts now.
    std::function<void()> sendNow;
    // Starts the full reload (or joins the running one); none when it succeeded, else its error.
    std::function<QCoro::Task<std::optional<QString>>()> reloadAll;
    // The highest sequence of today's stored references; none when it cannot be read.
    std::function<QCoro::Task<std::optional<int>>()> lastSequence;
    // The open till session's cashier, none without one (or when its information does not read).
    std::function<QCoro::Task<std::optional<PosCashier>>()> cashier;
    // Keeps the catalogue and the tab in front in step for as long as `page` lives: the page
    // calls it once, before it listens to either container itself.
    std::function<void(QObject* page)> linkCatalogToTabs;

    std::function<void(AppRoute)> go;
    std::function<void()> leave; // pops the till page

    // The customer list's start (sent first when the till opens) and the scanner's wait for the
    // next scan (sent on every catalogue/scanner switch); their containers belong to other parts.
    std::function<void()> startCustomers;
    std::function<void()> scannerOpened;
    std::function<QWidget*(bool narrow, QWidget* parent)> scannerView;
    std::function<QWidget*(QWidget* parent)> paymentPane;
    std::function<QWidget*(QWidget* parent)> collectionPane;
    std::function<void(QWidget* context)> selectCustomer;
    std::function<void(QWidget* context, const PosItemEntity& item, int quantity, const QString& note,
                       std::function<void(int quantity, const QString& note)> onSubmit)>
        noteModal;
    std::function<void(QWidget* context)> printerSettings;
    std::function<QCoro::Task<void>(QWidget* context)> closeSession;
    // The till's delete confirmation; a plain question box when absent.
    std::function<void(QWidget* context, const QString& title, const QString& message, const QString& confirm,
                       std::function<void()> onConfirm)>
        confirmDelete;
};

} // namespace tavrin::pos
