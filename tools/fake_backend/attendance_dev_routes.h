#pragma once

#include "support/fake_backend/attendance_routes.h"
#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/session_routes.h"

#include <QDateTime>
#include <QJsonObject>
#include <memory>
#include <optional>

// The demo tenant's attendance as it stands when the day starts at `dayStart`: the demo user
// (tenant user 11, a flexible schedule with a break allowance) with this month and the last, an
// ad-hoc day and one day without check-out; a store team on fixed and flexible schedules; two
// holidays; and, present now, team members who checked in within the hour and a half before
// the day started (those on fixed schedules on the slot that began then) and, when the day starts
// at night, Omar on the night slot that began at 22:00. Every time lies before `dayStart`, and
// nobody has more than one attendance open.
[[nodiscard]] std::shared_ptr<tavrin::testing::AttendanceBackendState> demoAttendance(const QDateTime& dayStart);

// The eight-hour slot a fixed-schedule team member checking in at `checkIn` works on: it begins on
// the hour before, and is named by its start (morning, evening or night).
[[nodiscard]] tavrin::testing::AttendanceBackendState::Slot demoSlotAround(const QDateTime& checkIn);

// Serves the demo on the attendance routes of the app's route file, and makes the demo user a
// team manager, who reaches the employee pages.
std::shared_ptr<tavrin::testing::AttendanceBackendState> installAttendanceDevRoutes(tavrin::testing::FakeBackend& backend,
                                                                                    tavrin::testing::SessionBackend& session);

// The attendances with their id sequences, as the saved day keeps them.
[[nodiscard]] QJsonObject attendanceDayToJson(const tavrin::testing::AttendanceBackendState& state);
// A saved day whose attendances name people the demo no longer has (an older day's numbering)
// is left out: the fresh day stands.
void attendanceDayFromJson(const QJsonObject& saved, tavrin::testing::AttendanceBackendState& state);

// The attendance part of POST /_dev/trigger: {"attendance": {"user_id": 12, "action": "check_in"}}
// opens an attendance for the team member now ("check_out" closes the open one). Answers the
// error text when it cannot.
[[nodiscard]] std::optional<QString> triggerAttendanceChange(tavrin::testing::AttendanceBackendState& state,
                                                             const QJsonObject& request);
