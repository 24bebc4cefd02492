/*
 * Passes attendance calls on to their data sources and turns a failed result into the failure the
 * screens show, while a success goes through unchanged. The repository methods are not coroutines
 * themselves: each one starts the source's call and hands the task to the shared wrapper, which
 * awaits it and converts the error. The icon of a refusal is chosen by the method that makes the
 * call.
 */
#include "features/attendance/data/repositories/attendance_repositories_impl.h"

namespace tavrin::attendance {

namespace {

// Both parameters are taken by value, so the coroutine frame owns the task and the icon across the
// suspension, after the calling method has returned.
template <class T>
QCoro::Task<Result<T>> guarded(QCoro::Task<Result<T>> call, FailureIcon refusalIcon)
{
    Result<T> answer = co_await std::move(call);
    if (!answer)
        co_return fail(attendanceFailure(std::move(answer.error()), refusalIcon));
    co_return answer;
}

} // namespace

Failure attendanceFailure(Failure failure, FailureIcon refusalIcon)
{
    using Kind = RestClientException::Kind;
    switch (failure.exception.kind()) {
    case Kind::Connection:
        failure.icon = FailureIcon::NetworkCheck;
        break;
    case Kind::WrongResponseType: {
        // An empty cause falls back to the English message. The text is copied out first, because
        // the next statement replaces the exception it is read from.
        const QString text = failure.exception.cause().isEmpty() ? failure.exception.message().en : failure.exception.cause();
        failure.exception = RestClientException::wrongResponseType(text, failure.exception.statusCode());
        failure.icon = FailureIcon::ErrorOutline;
        break;
    }
    // Other kinds keep their exception as it came; only the icon changes.
    default:
        failure.icon = refusalIcon;
        break;
    }
    return failure;
}

QCoro::Task<Result<L10nText>> SelfAttendanceRepositoryImpl::startAttendance(UserAttendanceParams params)
{
    return guarded(m_source->startAttendance(std::move(params)), FailureIcon::Error);
}

QCoro::Task<Result<L10nText>> SelfAttendanceRepositoryImpl::endSelfAttendance(UserAttendanceParams params)
{
    return guarded(m_source->endSelfAttendance(std::move(params)), FailureIcon::Error);
}

QCoro::Task<Result<L10nText>> SelfAttendanceRepositoryImpl::startBreak(qint64 attendanceId)
{
    return guarded(m_source->startBreak(attendanceId), FailureIcon::Error);
}

QCoro::Task<Result<L10nText>> SelfAttendanceRepositoryImpl::endBreak(qint64 attendanceId)
{
    return guarded(m_source->endBreak(attendanceId), FailureIcon::Error);
}

QCoro::Task<Result<EmpAttendanceHist>> SelfAttendanceRepositoryImpl::getEmployeeAttendanceHistory(
    std::optional<QJsonObject> query)
{
    return guarded(m_source->getEmployeeAttendanceHistory(std::move(query)), FailureIcon::Error);
}

QCoro::Task<Result<Paginated<AttendanceRecordEntity>>> LocationAttendanceRepositoryImpl::getLocationRoster(
    PageRequest request)
{
    return guarded(m_source->getLocationRoster(std::move(request)), FailureIcon::ErrorOutline);
}

} // namespace tavrin::attendance
