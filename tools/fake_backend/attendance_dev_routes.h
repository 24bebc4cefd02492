#pragma once

#include "support/fake_backend/attendance_routes.h"
#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/session_routes.h"

#include <QJsonObject>
#include <memory>

// The demo tenant's attendance: the demo user (user 1, a flexible schedule with a break
// allowance) and a store team with fixed, flexible, ad-hoc and night-slot shifts over this month
// and the last, two holidays, and some of the team present now. Times follow `today`.
[[nodiscard]] std::shared_ptr<tavrin::testing::AttendanceBackendState> demoAttendance(const QDate& today);

// Serves the demo on the attendance routes of the app's route file, and makes the demo user a
// team manager, who reaches the employee pages.
std::shared_ptr<tavrin::testing::AttendanceBackendState> installAttendanceDevRoutes(tavrin::testing::FakeBackend& backend,
                                                                                    tavrin::testing::SessionBackend& session);

// The attendances with their id sequences, as the saved day keeps them.
[[nodiscard]] QJsonObject attendanceDayToJson(const tavrin::testing::AttendanceBackendState& state);
void attendanceDayFromJson(const QJsonObject& saved, tavrin::testing::AttendanceBackendState& state);
