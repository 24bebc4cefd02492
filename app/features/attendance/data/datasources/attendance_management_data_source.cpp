/*
 * Carries a manager's search, history, start, end and break calls to the backend through two
 * layers. The repository hands a request to the data source unchanged and wraps the returned task
 * in guarded, which recasts a failure as an attendance failure. The data source picks the route,
 * fills the query or body and names the decoder. Decoders report an unusable body by throwing
 * DecodeError, not through a Result.
 */
#include "features/attendance/data/datasources/attendance_management_data_source.h"

#include "core/networking/dio_delegate.h"
#include "core/utils/json_reader.h"
#include "features/attendance/data/datasources/message_answer.h"
#include "features/attendance/data/models/attendance_wire.h"
#include "features/attendance/data/repositories/attendance_repositories_impl.h"

#include <QJsonArray>

namespace tavrin::attendance {

namespace {

using net::ApiRoute;

// Takes the task by value so that the coroutine frame owns it while it is awaited; the repository
// method that started it may have returned long before. A success passes through untouched.
template <class T>
QCoro::Task<Result<T>> guarded(QCoro::Task<Result<T>> call)
{
    Result<T> answer = co_await std::move(call);
    if (!answer)
        co_return fail(attendanceFailure(std::move(answer.error()), FailureIcon::Error));
    co_return answer;
}

} // namespace

// The status is read only for the check that comes with reading it and is not kept. A body without
// employees gives an empty page, and one without pagination leaves the next address unset.
EmployeeSearchResult decodeEmployeeSearch(const QJsonValue& body)
{
    JsonReader f(body, QStringLiteral("EmployeeSearchResponse"), JsonReader::OnProblem::throwAtOnce);
    // Tested by hand so that a list, a null or a plain value is reported as such before a field is
    // read.
    if (!body.isObject())
        throw DecodeError(QStringLiteral("EmployeeSearchResponse: expected an object"));
    (void)f.text("status");
    EmployeeSearchResult result;
    for (const QJsonValue& v : f.optArray("employees").value_or(QJsonArray{})) {
        JsonReader e(v, QStringLiteral("EmployeeModel"), JsonReader::OnProblem::throwAtOnce);
        if (!v.isObject())
            throw DecodeError(QStringLiteral("EmployeeModel: expected an object"));
        // The values go in by position, so their order must follow the employee type's fields.
        // Braces also fix the reading order from left to right: an entry lacking both user_id and
        // name is reported for user_id.
        result.employees.append({e.integer("user_id"), e.text("name"), e.optText("contact"), e.optText("email"),
                                 e.optText("role"), e.optText("employee_id")});
    }
    if (const auto pagination = f.optObj("pagination")) {
        JsonReader p(*pagination, QStringLiteral("EmployeeSearchPagination"), JsonReader::OnProblem::throwAtOnce);
        result.nextPageUrl = p.optText("next_page_url");
    }
    return result;
}

QCoro::Task<Result<EmployeeSearchResult>> AttendanceManagementRemoteDataSource::searchEmployee(EmployeeSearchRequest request)
{
    net::RequestOptions o;
    // A next address takes precedence: the query text of the same request is then not sent along.
    if (request.nextPageUrl) {
        // The address exactly as the server gave it; the delegate keeps it on the backend's hosts.
        o.url = request.nextPageUrl;
        return m_api->getRequest<EmployeeSearchResult>(ApiRoute::employee_list, std::move(o), &decodeEmployeeSearch);
    }
    // An empty query is sent as an empty text, not left out of the body.
    o.body = QJsonObject{{QStringLiteral("query"), request.query}};
    return m_api->postRequest<EmployeeSearchResult>(ApiRoute::employee_list, std::move(o), &decodeEmployeeSearch);
}

QCoro::Task<Result<EmpAttendanceHist>> AttendanceManagementRemoteDataSource::getAttendanceHistory(
    std::optional<QJsonObject> params)
{
    net::RequestOptions o;
    o.queryParams = params.value_or(QJsonObject{});
    // A version given by the caller wins; v5 is filled in only when the key is absent. Parameters
    // holding just page=2 go out as page=2 and ver=v5, while ver=v4 stays as it is.
    if (!o.queryParams.contains(QStringLiteral("ver")))
        o.queryParams.insert(QStringLiteral("ver"), QStringLiteral("v5"));
    return m_api->getRequest<EmpAttendanceHist>(ApiRoute::employee_attendance_hist, std::move(o),
                                                &decodeEmployeeAttendanceHistory);
}

QCoro::Task<Result<L10nText>> AttendanceManagementRemoteDataSource::startAttendance(EmployeeStartParams params)
{
    return postForMessage(*m_api, ApiRoute::manager_attendance_start, params.toBody());
}

// One parameter type serves ending an attendance and both break calls, so the body builder must be
// matched to the route by hand; a mix-up would still compile.
QCoro::Task<Result<L10nText>> AttendanceManagementRemoteDataSource::endAttendance(EmployeeAttendanceParams params)
{
    return postForMessage(*m_api, ApiRoute::manager_attendance_end, params.endBody());
}

QCoro::Task<Result<L10nText>> AttendanceManagementRemoteDataSource::startBreak(EmployeeAttendanceParams params)
{
    return postForMessage(*m_api, ApiRoute::manager_break_start, params.breakStartBody());
}

QCoro::Task<Result<L10nText>> AttendanceManagementRemoteDataSource::endBreak(EmployeeAttendanceParams params)
{
    return postForMessage(*m_api, ApiRoute::manager_break_end, params.breakEndBody());
}

// Not a coroutine: the source is called at once, and the returned task holds the source's task but
// no pointer to this repository.
QCoro::Task<Result<EmployeeSearchResult>> AttendanceManagementRepositoryImpl::searchEmployee(EmployeeSearchRequest request)
{
    return guarded(m_source->searchEmployee(std::move(request)));
}

QCoro::Task<Result<EmpAttendanceHist>> AttendanceManagementRepositoryImpl::getAttendanceHistory(std::optional<QJsonObject> params)
{
    return guarded(m_source->getAttendanceHistory(std::move(params)));
}

QCoro::Task<Result<L10nText>> AttendanceManagementRepositoryImpl::startAttendance(EmployeeStartParams params)
{
    return guarded(m_source->startAttendance(std::move(params)));
}

QCoro::Task<Result<L10nText>> AttendanceManagementRepositoryImpl::endAttendance(EmployeeAttendanceParams params)
{
    return guarded(m_source->endAttendance(std::move(params)));
}

QCoro::Task<Result<L10nText>> AttendanceManagementRepositoryImpl::startBreak(EmployeeAttendanceParams params)
{
    return guarded(m_source->startBreak(std::move(params)));
}

QCoro::Task<Result<L10nText>> AttendanceManagementRepositoryImpl::endBreak(EmployeeAttendanceParams params)
{
    return guarded(m_source->endBreak(std::move(params)));
}

} // namespace tavrin::attendance
