// The demo attendance: months the app decodes with every kind of record, a night slot open from
// yesterday and the holidays, and a saved day that brings the attendances back.
#include "attendance_dev_routes.h"
#include "dev_routes.h"
#include "dev_state.h"

#include "features/attendance/data/models/attendance_wire.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace tavrin;
using namespace tavrin::attendance;

TEST(DemoAttendance, MonthsDecodeWithEveryKindANightSlotAndAHoliday)
{
    const QDate today(2026, 3, 18);
    auto demo = demoAttendance(today);
    demo->clock = [today] { return QDateTime(today, QTime(0, 30)); };
    std::set<QString> kinds;
    bool holiday = false;
    for (const int month : {2, 3}) {
        const EmpAttendanceHist own = decodeEmployeeAttendanceHistory(demo->historyJson(1, month, 2026));
        ASSERT_FALSE(own.days.empty()) << month;
        for (const auto& [key, day] : own.days) {
            holiday = holiday || day.holiday.has_value();
            for (const auto& r : day.attendanceRecords)
                kinds.insert(r.type);
        }
    }
    EXPECT_TRUE(holiday);
    const EmpAttendanceHist night = decodeEmployeeAttendanceHistory(demo->historyJson(3, 3, 2026));
    kinds.insert(night.days.front().second.attendanceRecords.value(0).type);
    EXPECT_EQ(kinds, (std::set<QString>{"ad-hoc", "fixed", "flexible"}));
    // Half past midnight: yesterday's night slot is the shift that runs.
    const QDateTime now(today, QTime(0, 30));
    EXPECT_TRUE(night.hasNightShift(now));
    ASSERT_NE(night.openShiftBaseAtt(now), nullptr);
}

TEST(DemoAttendance, TheSavedDayBringsTheAttendancesAndSequencesBack)
{
    auto demo = demoAttendance(QDate(2026, 3, 18));
    auto& added = demo->addAttendance({0, 4, "flexible", QDate(2026, 3, 18), QDateTime(QDate(2026, 3, 18), QTime(9, 0)),
                                       std::nullopt, "on-time", "app", {}});
    const qint64 id = added.id;
    const QJsonObject saved = attendanceDayToJson(*demo);
    auto fresh = demoAttendance(QDate(2026, 3, 18));
    fresh->attendances.clear();
    attendanceDayFromJson(saved, *fresh);
    ASSERT_NE(fresh->attendance(id), nullptr);
    EXPECT_EQ(fresh->attendances.size(), demo->attendances.size());
    EXPECT_GT(fresh->nextAttendanceId, id);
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

// The demo user's month holds a day without its check-out; that day is history, and the demo user
// still checks in today and out again.
TEST(DemoAttendance, AnOldMissingCheckOutDoesNotKeepTheDemoUserFromCheckingIn)
{
    const QDate today(2026, 3, 18);
    auto demo = demoAttendance(today);
    demo->clock = [today] { return QDateTime(today, QTime(10, 0)); };
    const auto missing = std::ranges::find_if(demo->attendances, [](const auto& a) { return a.userId == 1 && !a.end; });
    ASSERT_NE(missing, demo->attendances.end()) << "the demo month has a day without its check-out";
    EXPECT_EQ(demo->openAttendance(1), nullptr);

    auto& started = demo->addAttendance({0, 1, "flexible", today, QDateTime(today, QTime(9, 0)), std::nullopt, "on-time", "app", {}});
    const qint64 id = started.id;
    ASSERT_NE(demo->openAttendance(1), nullptr);
    EXPECT_EQ(demo->openAttendance(1)->id, id);
}
