#pragma once

#include "features/attendance/data/datasources/attendance_remote_data_sources.h"

namespace tavrin::attendance {

// The own actions and history: a backend refusal carries the error icon, a lost connection the
// network-check icon, an answer that does not decode its text in both languages.
class SelfAttendanceRepositoryImpl final : public SelfAttendanceRepository {
public:
    explicit SelfAttendanceRepositoryImpl(std::shared_ptr<SelfAttendanceDataSource> source) : m_source(std::move(source)) {}
    QCoro::Task<Result<L10nText>> startAttendance(UserAttendanceParams params) override;
    QCoro::Task<Result<L10nText>> endSelfAttendance(UserAttendanceParams params) override;
    QCoro::Task<Result<L10nText>> startBreak(qint64 attendanceId) override;
    QCoro::Task<Result<L10nText>> endBreak(qint64 attendanceId) override;
    QCoro::Task<Result<EmpAttendanceHist>> getEmployeeAttendanceHistory(std::optional<QJsonObject> query) override;

private:
    std::shared_ptr<SelfAttendanceDataSource> m_source;
};

// The roster: any refusal but a lost connection carries the error-outline icon.
class LocationAttendanceRepositoryImpl final : public LocationAttendanceRepository {
public:
    explicit LocationAttendanceRepositoryImpl(std::shared_ptr<LocationAttendanceDataSource> source)
        : m_source(std::move(source))
    {
    }
    QCoro::Task<Result<Paginated<AttendanceRecordEntity>>> getLocationRoster(PageRequest request) override;

private:
    std::shared_ptr<LocationAttendanceDataSource> m_source;
};

// The failure as the attendance screens show it; `refusalIcon` is the icon of a backend refusal.
[[nodiscard]] Failure attendanceFailure(Failure failure, FailureIcon refusalIcon);

} // namespace tavrin::attendance
