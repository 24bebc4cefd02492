#pragma once

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <memory>

namespace tavrin {
class ServiceLocator;
namespace db {
class AppDatabase;
struct OpenNotice;
} // namespace db
} // namespace tavrin

namespace tavrin::composition {

// What opening the local database had to tell the person (a damaged file kept aside, a file
// from a newer version): a card at the top of the root, in the active language, until closed.
void showDatabaseNotice(QWidget* root, const db::OpenNotice& notice);

// Asks the database once the root stands and shows what it has to say, if anything.
QCoro::Task<> announceDatabaseNotice(std::shared_ptr<db::AppDatabase> database, QPointer<QWidget> root);
void announceDatabaseNotice(ServiceLocator& sl, QWidget* root);

} // namespace tavrin::composition
