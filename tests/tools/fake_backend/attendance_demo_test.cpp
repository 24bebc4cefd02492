// The demo attendance: months the app decodes with every kind of record and a holiday, a day
// that could have happened whatever the hour it starts at (every time before it, one open
// attendance per person, the fixed shifts' slots on the roster), the live check-out and check-in
// of a team member, and a saved day that brings the attendances back.
#include "attendance_dev_routes.h"
#include "demo_people.h"
#include "dev_routes.h"
#include "dev_state.h"

#include "core/networking/api_routes.h"
#include "features/attendance/data/models/attendance_wire.h"
#include "support/fake_backend/route_file.h"
#include "support/wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace tavrin;
using namespace tavrin::attendance;
using tavrin::testing::AttendanceBackendState;

namespace {

// The store's roster of who is present, as the app reads it.
Paginated<AttendanceRecordEntity> presentNow(const tavrin::testing::FakeBackend& backend)
{
    QNetworkAccessManager nam;
    QNetworkRequest request(QUrl(backend.baseUrl() + net::ApiRoutes::path(net::ApiRoute::location_attendance_hist)));
    request.setRawHeader("Host", "demo.tavrin.test");
    request.setRawHeader("Authorization", "Bearer demo-token");
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = nam.post(request, QJsonDocument(QJsonObject{{"today", 1}, {"per_page", 50}}).toJson());
    EXPECT_TRUE(tavrin::testing::waitUntil([&] { return reply->isFinished(); }, 10000));
    reply->deleteLater();
    return decodeLocationAttendancePage(QJsonDocument::fromJson(reply->readAll()).object());
}

} // namespace

TEST(DemoAttendance, MonthsDecodeWithEveryKindAndAHoliday)
{
    const QDateTime dayStart(QDate(2026, 3, 18), QTime(0, 30));
    auto demo = demoAttendance(dayStart);
    demo->clock = [dayStart] { return dayStart; };
    std::set<QString> kinds;
    bool holiday = false;
    for (const qint64 person : {kDemoTenantUserId, kDemoHuda, kDemoOmar})
        for (const int month : {2, 3}) {
            const EmpAttendanceHist hist = decodeEmployeeAttendanceHistory(demo->historyJson(person, month, 2026));
            ASSERT_FALSE(hist.days.empty()) << person << " " << month;
            for (const auto& [key, day] : hist.days) {
                holiday = holiday || day.holiday.has_value();
                for (const auto& r : day.attendanceRecords)
                    kinds.insert(r.type);
            }
        }
    EXPECT_TRUE(holiday);
    EXPECT_EQ(kinds, (std::set<QString>{"ad-hoc", "fixed", "flexible"}));
    // Half past midnight: yesterday's night slot is the shift that runs.
    const EmpAttendanceHist night = decodeEmployeeAttendanceHistory(demo->historyJson(kDemoOmar, 3, 2026));
    EXPECT_TRUE(night.hasNightShift(dayStart));
    ASSERT_NE(night.openShiftBaseAtt(dayStart), nullptr);
}

// Whatever the hour the day starts at: nothing starts or ends after it, nothing ends before it
// starts, nobody has two attendances open, and the roster lists who is present with their slots.
TEST(DemoAttendance, ADayThatCouldHaveHappenedWhateverTheHourItStartsAt)
{
    for (const QTime& hour : {QTime(0, 30), QTime(5, 59), QTime(6, 0), QTime(8, 5), QTime(15, 20), QTime(22, 10), QTime(23, 59)}) {
        const QDateTime dayStart(QDate(2026, 3, 18), hour);
        SCOPED_TRACE(dayStart.toString(Qt::ISODate).toStdString());
        tavrin::testing::FakeBackend backend;
        ASSERT_TRUE(backend.listen());
        auto demo = demoAttendance(dayStart);
        demo->clock = [dayStart] { return dayStart; };
        tavrin::testing::installRouteFilePaths();
        QMap<qint64, int> open;
        for (const auto& a : demo->attendances) {
            EXPECT_LE(a.start, dayStart) << a.userId;
            if (a.end) {
                EXPECT_LE(*a.end, dayStart) << a.userId;
                EXPECT_GT(*a.end, a.start) << a.userId;
            } else {
                ++open[a.userId];
            }
        }
        for (auto it = open.begin(); it != open.end(); ++it)
            EXPECT_EQ(it.value(), 1) << "user " << it.key() << " has more than one attendance open";
        EXPECT_EQ(open.value(kDemoTenantUserId), 1) << "the demo user's day without its check-out";
        EXPECT_EQ(demo->openAttendance(kDemoTenantUserId), nullptr) << "that day is history: the demo user may check in";

        installAttendanceRoutes(backend, *demo);
        const auto roster = presentNow(backend);
        QSet<qint64> present;
        for (const AttendanceRecordEntity& row : roster.items) {
            present << row.userId;
            EXPECT_LE(row.start, dayStart);
            const bool fixed = demo->employee(row.userId)->schedule == u"fixed";
            EXPECT_EQ(row.slot != nullptr, fixed) << row.userDetails.name.toStdString();
            if (row.slot && row.userId != kDemoOmar) {
                // The slot the member checked in on began within the hour before.
                const QTime start = QTime::fromString(row.slot->startTime, QStringLiteral("HH:mm:ss"));
                EXPECT_LE(QDateTime(row.start.date(), start).secsTo(row.start), 2 * 3600) << row.userDetails.name.toStdString();
            }
        }
        EXPECT_TRUE(present.contains(kDemoSara));
        EXPECT_GE(present.size(), 8);
        const bool night = hour >= QTime(22, 0) || hour < QTime(6, 0);
        EXPECT_EQ(present.contains(kDemoOmar), night) << "Omar is on the night slot only at night";
    }
}

TEST(DemoAttendance, ATeamMemberChecksOutAndInAgainLive)
{
    const QDateTime dayStart(QDate(2026, 3, 18), QTime(7, 40));
    auto demo = demoAttendance(dayStart);
    QDateTime now = dayStart.addSecs(600);
    demo->clock = [&now] { return now; };
    ASSERT_NE(demo->openAttendance(kDemoSara), nullptr);
    EXPECT_EQ(triggerAttendanceChange(*demo, {{"user_id", kDemoSara}, {"action", "check_in"}}), QStringLiteral("already present"));
    EXPECT_EQ(triggerAttendanceChange(*demo, {{"user_id", kDemoSara}, {"action", "check_out"}}), std::nullopt);
    const auto closed = std::ranges::find_if(demo->attendances, [&](const auto& a) { return a.userId == kDemoSara && a.end == now; });
    ASSERT_NE(closed, demo->attendances.end());
    EXPECT_LT(closed->start, *closed->end);
    EXPECT_EQ(demo->openAttendance(kDemoSara), nullptr);

    now = now.addSecs(900);
    EXPECT_EQ(triggerAttendanceChange(*demo, {{"user_id", kDemoSara}, {"action", "check_in"}}), std::nullopt);
    const EmpAttendanceHist month = decodeEmployeeAttendanceHistory(demo->historyJson(kDemoSara, 3, 2026));
    ASSERT_NE(month.openShiftBaseAtt(now), nullptr) << "the employee's page has them clocked in";
    // A fixed-schedule member comes in on the slot of the hour.
    ASSERT_EQ(triggerAttendanceChange(*demo, {{"user_id", kDemoLina}, {"action", "check_out"}}), std::nullopt);
    ASSERT_EQ(triggerAttendanceChange(*demo, {{"user_id", kDemoLina}, {"action", "check_in"}}), std::nullopt);
    ASSERT_TRUE(demo->openAttendance(kDemoLina)->slot);
    EXPECT_EQ(demo->openAttendance(kDemoLina)->slot->start, QStringLiteral("07:00:00"));
    EXPECT_EQ(triggerAttendanceChange(*demo, {{"user_id", 999}, {"action", "check_in"}}), QStringLiteral("unknown user_id"));
}

TEST(DemoAttendance, TheSavedDayBringsTheAttendancesSlotsAndSequencesBack)
{
    const QDateTime dayStart(QDate(2026, 3, 18), QTime(15, 0));
    auto demo = demoAttendance(dayStart);
    demo->clock = [dayStart] { return dayStart; };
    ASSERT_EQ(triggerAttendanceChange(*demo, {{"user_id", kDemoLina}, {"action", "check_out"}}), std::nullopt);
    ASSERT_EQ(triggerAttendanceChange(*demo, {{"user_id", kDemoLina}, {"action", "check_in"}}), std::nullopt);
    const qint64 id = demo->openAttendance(kDemoLina)->id;
    const QJsonObject saved = attendanceDayToJson(*demo);

    auto fresh = demoAttendance(dayStart.addDays(1));
    fresh->clock = [dayStart] { return dayStart; };
    attendanceDayFromJson(saved, *fresh);
    ASSERT_NE(fresh->attendance(id), nullptr);
    EXPECT_EQ(fresh->attendances.size(), demo->attendances.size());
    EXPECT_EQ(fresh->attendance(id)->slot, demo->attendance(id)->slot);
    EXPECT_GT(fresh->nextAttendanceId, id);

    // A day an older build saved names people by other ids: the fresh day stands.
    QJsonObject older = saved;
    QJsonArray rows = older.value("attendances").toArray();
    QJsonObject row = rows.at(0).toObject();
    row.insert("user_id", 4);
    rows.replace(0, row);
    older.insert("attendances", rows);
    auto kept = demoAttendance(dayStart.addDays(1));
    const auto before = attendanceDayToJson(*kept);
    attendanceDayFromJson(older, *kept);
    EXPECT_EQ(attendanceDayToJson(*kept), before);
}

TEST(DemoAttendance, TheDemoUserManagesTheirTeamSoTheEmployeePagesAreOffered)
{
    tavrin::testing::FakeBackend backend;
    tavrin::testing::FakePusherServer pusher{QStringLiteral("k"), QStringLiteral("s")};
    const DevState state = installDevRoutes(backend, pusher);
    const QString key = QStringLiteral("manage my team tasks");
    // Where the sign-in's tenants carry it and where the permissions answer does, once each.
    EXPECT_EQ(state.session->permissions.value("permissions").toArray().toVariantList().count(key), 1);
    ASSERT_FALSE(state.session->accounts.isEmpty());
    for (const auto& tenant : state.session->accounts[0].tenants)
        EXPECT_EQ(tenant.toObject().value("permissions").toArray().toVariantList().count(key), 1);
}
