/*
 * Feeds notification JSON from the fixtures to the two decoding functions and checks what comes
 * out. A single object goes through notificationFromMap, which has three outcomes: an entity, a
 * null pointer for a type it does not know, or a DecodeError for a known type with a missing or
 * unusable key. A page goes through notificationResponseFromMap, which drops the unknown ones and
 * lets the error through. Each failing case starts from a valid fixture and spoils one key, so the
 * failure can be put down to that key.
 */
#include "features/notifications/data/models/notification_wire.h"
#include "../../notification_fixtures.h"

#include "core/failures/decode_error.h"

#include <gtest/gtest.h>

namespace tavrin::notifications {
namespace {

namespace fx = testing;

TEST(NotificationWire, APageOfEveryKindGivesTheKnownOnesInOrder)
{
    QJsonArray data{fx::selection("1"), fx::option("2"), fx::upload("3"), fx::informative("4"),
                    fx::base("tickets", "5"), fx::base("some-new-kind", "6"), fx::base("tasks", "7")};
    // Seven elements go in and six come out: "some-new-kind" is skipped without an error, so id
    // "7" moves up to index 5.
    const NotificationResponseEntity page = notificationResponseFromMap(fx::page(data, QStringLiteral("/api/notifications?page=2"), 3));
    // Stops the test on a wrong size, because the loop below indexes the list up to 5.
    ASSERT_EQ(page.notifications.data.size(), 6);
    const std::vector<std::pair<QString, NotificationKind>> expected{
        {"1", NotificationKind::selection}, {"2", NotificationKind::option}, {"3", NotificationKind::uploadFiles},
        {"4", NotificationKind::informative}, {"5", NotificationKind::ticket}, {"7", NotificationKind::taskAssign}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(page.notifications.data[qsizetype(i)]->id, expected[i].first);
        EXPECT_EQ(page.notifications.data[qsizetype(i)]->kind(), expected[i].second);
    }
    EXPECT_EQ(page.notifications.nextPageUrl, QStringLiteral("/api/notifications?page=2"));
    EXPECT_EQ(page.unreadCount, 3);
}

TEST(NotificationWire, KindsAreMatchedExactlyAndValuesReadLeniently)
{
    QJsonObject upper = fx::informative("1");
    // An unrecognised type gives null rather than an exception, which is what lets a page skip it.
    upper.insert("type", "Flutter-Information");
    EXPECT_EQ(notificationFromMap(upper), nullptr);

    QJsonObject numericId = fx::base("tickets", "x");
    // The number 17 becomes the text "17", so ids compare as strings whichever way they were sent.
    numericId.insert("id", 17);
    EXPECT_EQ(notificationFromMap(numericId)->id, "17");

    QJsonObject p = fx::page({}, QJsonValue(), 0);
    p.insert("unread_count", "3");
    EXPECT_EQ(notificationResponseFromMap(p).unreadCount, 3);

    struct Row {
        QJsonValue dropDown;
        bool expected;
    };
    // Of the four values, the number 1 and the text "true" read as true, while 0 and "yes" read as
    // false.
    for (const Row& row : {Row{1, true}, Row{"yes", false}, Row{"true", true}, Row{0, false}}) {
        QJsonObject s = fx::selection("2");
        QJsonArray columns = s.value("selection_details").toArray();
        // toObject and toArray return copies, so the edited column has to be put back into the
        // array and the array back into the notification.
        QJsonObject first = columns[0].toObject();
        first.insert("drop_down", row.dropDown);
        columns[0] = first;
        s.insert("selection_details", columns);
        auto e = std::dynamic_pointer_cast<DynamicSelectionNotificationEntity>(notificationFromMap(s));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->selectionDetails[0].dropDown, row.expected) << row.dropDown.toVariant().toString().toStdString();
    }
}

TEST(NotificationWire, RequiredKeysFailTheWholeNotificationOrPage)
{
    QJsonObject noIcon = fx::informative("1");
    noIcon.remove("icon");
    EXPECT_THROW((void)notificationFromMap(noIcon), DecodeError);

    QJsonObject untitledSelection = fx::selection("2");
    untitledSelection.remove("title");
    EXPECT_THROW((void)notificationFromMap(untitledSelection), DecodeError);

    QJsonObject untyped = fx::informative("3");
    untyped.remove("type");
    EXPECT_THROW((void)notificationFromMap(untyped), DecodeError);

    QJsonObject nullInMessage = fx::base("tasks", "4");
    // A translation that is present but null fails just as a missing key does.
    nullInMessage.insert("message", QJsonObject{{"en", QJsonValue()}});
    EXPECT_THROW((void)notificationFromMap(nullInMessage), DecodeError);

    // The metadata's time is an ISO text or milliseconds; anything else is no time.
    for (const QJsonValue& time : {QJsonValue(QStringLiteral("yesterday")), QJsonValue(true)}) {
        QJsonObject timed = fx::base("tasks", "7");
        QJsonObject meta = fx::metadata();
        meta.insert("timestamp", time);
        timed.insert("metadata", meta);
        EXPECT_THROW((void)notificationFromMap(timed), DecodeError);
        // The same notification decodes once its time is a number, which shows that the timestamp
        // alone caused the throw above.
        meta.insert("timestamp", 1700000000000.0);
        timed.insert("metadata", meta);
        EXPECT_NO_THROW((void)notificationFromMap(timed));
    }

    // One broken element fails its page.
    QJsonObject broken = fx::base("tasks", "5");
    // A known kind without its metadata is an error, unlike an unknown kind, so the valid "6"
    // beside it is lost too.
    broken.remove("metadata");
    EXPECT_THROW((void)notificationResponseFromMap(fx::page({fx::informative("6"), broken}, QJsonValue(), 1)), DecodeError);
}

TEST(NotificationWire, AnUntitledInformativeOneGetsEmptyTitlesAndKeepsNoIcon)
{
    QJsonObject o = fx::informative("1");
    o.remove("title");
    const NotificationPtr n = notificationFromMap(o);
    ASSERT_TRUE(n);
    // The missing title is filled with both languages as empty texts, so a reader of either key
    // finds a string.
    EXPECT_EQ(n->title, (QJsonObject{{"en", ""}, {"ar", ""}}));
    EXPECT_EQ(n->metadata.priority, QStringLiteral("high"));
    EXPECT_FALSE(n->metadata.isRead());
}

TEST(NotificationWire, UploadedFilesListIsAbsentWhenNoneAreSent)
{
    // With no key in the answer the optional is empty, which callers can tell apart from a list.
    EXPECT_FALSE(UserFileRespModel::fromMap(QJsonObject{}).userUploadedFiles.has_value());
    const auto files = UserFileRespModel::fromMap(
        QJsonObject{{"user_files_response", QJsonArray{QJsonObject{{"file_name", "a.pdf"}, {"url", "/files/a.pdf"}}}}});
    ASSERT_TRUE(files.userUploadedFiles);
    EXPECT_EQ(files.userUploadedFiles->value(0), (FileModel{"a.pdf", "/files/a.pdf"}));
}

} // namespace
} // namespace tavrin::notifications
