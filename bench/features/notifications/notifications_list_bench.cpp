// The notification list as the bells open it (the inbox over the stream container, fed by an
// in-process repository) beside a bare page of the same tiles, through the shared list bench
// (bench/support). A live change is a new notification arriving on the inbox; the container's
// one-second pause runs on timers of no length here, so what is timed is the list taking it.
#include "features/notifications/application/notification_use_cases.h"
#include "features/notifications/data/models/notification_wire.h"
#include "features/notifications/view/list/notification_list_page.h"
#include "features/notifications/view/list/notification_tile.h"
#include "features/notifications/view/state/notification_operations_bloc.h"
#include "features/notifications/view/state/notifications_stream_bloc.h"

#include "core/time/clock.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/list_bench.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>
#include <QVBoxLayout>

using namespace tavrin;
using namespace tavrin::notifications;

namespace {

QJsonObject wireOf(const QString& id, int version)
{
    static const char* kinds[] = {"flutter-information", "tickets", "tasks", "flutter-option"};
    const int k = int(qHash(id) % 4);
    QJsonObject o{{"id", id},
                  {"icon", "info"},
                  {"type", kinds[k]},
                  {"title", QJsonObject{{"en", QStringLiteral("Notification %1").arg(id)}, {"ar", QStringLiteral("إشعار %1").arg(id)}}},
                  {"message", QJsonObject{{"en", QStringLiteral("Version %1 of a message long enough to be cut on its one line in the card").arg(version)},
                                          {"ar", QStringLiteral("رسالة")}}},
                  {"metadata", QJsonObject{{"priority", k == 0 ? "low" : "high"}, {"created_at", "2026-12-28T10:00:00Z"}, {"updated_at", "2026-12-28T10:00:00Z"}}}};
    if (k == 3) {
        o.insert("version", "1");
        o.insert("method", "POST");
        o.insert("url", "/api/answers/option");
        o.insert("key", "actions");
        o.insert("actions_key", "decision");
        o.insert("actions", QJsonArray{QJsonObject{{"color", "#2E7D32"}, {"display", QJsonObject{{"en", "Approve"}}}, {"value", "approve"}}});
    }
    return o;
}

NotificationPtr noteOf(const QString& id, int version)
{
    return notificationFromMap(wireOf(id, version));
}

// One page holding every notification, answered at once.
class InProcessRepository final : public NotificationsRepository {
public:
    QList<NotificationPtr> inbox;
    QCoro::Task<Result<NotificationResponseEntity>> getNotifications(PageQuery query) override
    {
        NotificationResponseEntity page;
        if (query.query.contains(QLatin1String("unread"))) {
            page.notifications.data = inbox;
            page.unreadCount = inbox.size();
        }
        co_return page;
    }
    QCoro::Task<Result<std::optional<QList<UploadedFile>>>> getUserFile(QString) override { co_return std::optional<QList<UploadedFile>>(); }
    QCoro::Task<Result<L10nText>> sendResponse(SendNotificationResponseParams) override { co_return L10nText{}; }
    QCoro::Task<Result<L10nText>> markAllAsRead() override { co_return L10nText{}; }
};

class NextTurnTimer final : public Timer {
public:
    NextTurnTimer()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, this, &Timer::timeout);
    }
    void start(int) override { m_timer.start(0); }
    void stop() override { m_timer.stop(); }
    [[nodiscard]] bool isActive() const override { return m_timer.isActive(); }
    void setSingleShot(bool s) override { m_timer.setSingleShot(s); }

private:
    QTimer m_timer;
};

class NextTurnTimers final : public TimerFactory {
public:
    [[nodiscard]] std::unique_ptr<Timer> create() override { return std::make_unique<NextTurnTimer>(); }
};

// The bare page's row: the tile the list would make for the entry, made anew for each version
// as the list makes it.
class BareTile : public QWidget {
public:
    explicit BareTile(QWidget* parent) : QWidget(parent) { (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0); }
    void show(NotificationPtr n)
    {
        delete m_tile;
        m_tile = new NotificationTile(std::move(n), {}, this);
        layout()->addWidget(m_tile);
    }

private:
    NotificationTile* m_tile = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);

    auto repository = std::make_shared<InProcessRepository>();
    auto timers = std::make_shared<NextTurnTimers>();
    auto clock = std::make_shared<SystemClock>();
    // The kit's motion runs on real time; only the container's pause is cut short.
    QtTimerFactory wallTimers;
    ui::defaultKitEnv()->setTimeSource(clock.get(), &wallTimers);
    std::shared_ptr<NotificationOperationsBloc> operations;
    std::shared_ptr<NotificationsStramBloc> stream;
    NotificationListPageContent* page = nullptr;
    int opened = 0;

    // The backend's notifications, decoded before the clock starts (the bare page gets them made).
    QList<NotificationPtr> all;
    for (int i = 0; i < 10000; ++i)
        all << noteOf(QString::number(i), 0);

    bench::ListSubject subject;
    subject.open = [&](QWidget* window, int rows) {
        repository->inbox = all.mid(0, rows);
        operations = std::make_shared<NotificationOperationsBloc>(std::make_shared<NotificationSendResponseUseCase>(repository),
                                                                  std::make_shared<GetUploadedFilesUsecase>(repository));
        stream = std::make_shared<NotificationsStramBloc>(std::make_shared<GetNotificationsListUseCase>(repository), operations, timers, clock);
        opened = rows;
        // As a bell opens it: the inbox asked for with the list.
        stream->add(NotificationsStreamEvent::GetInboxNotifications{});
        page = new NotificationListPageContent({stream, operations, clock, nullptr, {}, {}, timers}, window);
        auto* l = new QVBoxLayout(window);
        l->addWidget(page);
    };
    subject.opened = [&] {
        NotificationRows* rows = page->rows(false);
        return rows->count() == opened && rows->widgetAt(0) && rows->widgetAt(0)->isVisible();
    };
    subject.change = [&](int n) { stream->realTimeUpdate(wireOf(QStringLiteral("live-%1").arg(n), 0), true); };
    subject.changed = [&](int n) {
        auto* tile = qobject_cast<NotificationTile*>(page->rows(false)->widgetAt(0));
        return tile && tile->notification()->id == QStringLiteral("live-%1").arg(n) && tile->isVisible();
    };
    subject.rowsMade = [&] { return page ? page->rows(false)->rowsMade() : 0; };
    subject.close = [&] {
        page = nullptr;
        stream.reset();
        operations.reset();
    };

    bench::BareRows bare;
    bare.make = [](QWidget* parent) { return new BareTile(parent); };
    bare.bind = [&all](QWidget* w, int index, int version) {
        static_cast<BareTile*>(w)->show(version == 0 ? all[index] : noteOf(QString::number(index), version));
    };

    return bench::runListBench({.name = QStringLiteral("notifications_list_bench")}, subject, bare, argc, argv);
}
