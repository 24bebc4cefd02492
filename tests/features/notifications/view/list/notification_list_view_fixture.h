/*
 * Builds PNG bytes and a complete notification list that tests drive by hand. The world wires the
 * blocs and use cases to one scripted repository and one fake clock, then puts the list in a
 * dressed window. Page requests wait at the repository until a test releases a page, and timed
 * work waits until the test advances the clock. load() takes a test through the first answers of
 * both tabs.
 */
#pragma once

#include "features/notifications/view/list/notification_list_page.h"
#include "../../notification_fixtures.h"
#include "../../scripted_notifications.h"

#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/fake_time.h"
#include "support/look_window.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QVBoxLayout>
#include <QWidget>

namespace tavrin::notifications::testing {

// A small picture as PNG bytes, of `size` in one colour.
inline QByteArray pngBytes(QSize size = {8, 6}, QColor colour = QColor(0x2e, 0x7d, 0x6f))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}


// The list over a stream fed by the scripted backend, in a window dressed for a look.
struct NotificationListWorld {
    // Members are initialised in the order they are declared, so repository and time must stay
    // declared before operations and stream, which are built from them.
    explicit NotificationListWorld(bool dark = false, const QString& lang = QStringLiteral("en"))
        : repository(std::make_shared<ScriptedRepository>()),
          time(std::make_shared<tavrin::testing::FakeTime>()),
          operations(std::make_shared<NotificationOperationsBloc>(std::make_shared<NotificationSendResponseUseCase>(repository),
                                                                  std::make_shared<GetUploadedFilesUsecase>(repository))),
          stream(std::make_shared<NotificationsStramBloc>(std::make_shared<GetNotificationsListUseCase>(repository), operations, time, time))
    {
        tavrin::testing::dressForLook(window, env, dark, lang);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(16, 16, 16, 16);
        list = new NotificationListPageContent({stream, operations, time, nullptr, {}, {}, time}, &window);
        column->addWidget(list);
    }
    // Answers the history's first page (asked when the list opens) and the inbox's.
    void load(QList<NotificationPtr> inbox, QList<NotificationPtr> history)
    {
        // The history request is already waiting before the inbox is asked for, so its answer goes
        // first. Neither page names a next one, so no further paging follows.
        repository->release(pageOf(std::move(history), std::nullopt, 0));
        stream->add(NotificationsStreamEvent::GetInboxNotifications{});
        settle();
        repository->release(pageOf(std::move(inbox), std::nullopt, qint64(inbox.size())));
    }
    static QList<NotificationPtr> oneOfEach()
    {
        namespace fx = tavrin::notifications::testing;
        // The priorities differ in letter case, LOW and critical; the tile test expects the labels
        // Low and Critical.
        QJsonObject low = fx::base("tickets", "2");
        QJsonObject lowMeta = fx::metadata();
        lowMeta.insert("priority", "LOW");
        low.insert("metadata", lowMeta);
        low.insert("title", QJsonObject{{"en", "Ticket answered"}, {"ar", "تم الرد على التذكرة"}});
        QJsonObject critical = fx::base("tasks", "3");
        QJsonObject criticalMeta = fx::metadata();
        criticalMeta.insert("priority", "critical");
        critical.insert("metadata", criticalMeta);
        critical.insert("title", QJsonObject{{"en", "New task"}, {"ar", "مهمة جديدة"}});
        return {note(fx::option("1")), note(low), note(critical), note(fx::informative("4"))};
    }

    // Declared before window and so destroyed after it: the widgets go while the environment still
    // exists.
    ui::KitEnvironment env;
    QWidget window;
    std::shared_ptr<ScriptedRepository> repository;
    std::shared_ptr<tavrin::testing::FakeTime> time;
    std::shared_ptr<NotificationOperationsBloc> operations;
    std::shared_ptr<NotificationsStramBloc> stream;
    NotificationListPageContent* list = nullptr;
};

} // namespace tavrin::notifications::testing
