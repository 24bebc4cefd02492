/*
 * Sends an employee's own attendance actions and history, and a location's roster, through the
 * REST client. An action's JSON body goes out by postForMessage, and messageOf reads the message
 * from the answer. That pair also serves the manager's data source, so a change to either reaches
 * both. History and roster bring their own decoders instead.
 */
#include "features/attendance/data/datasources/attendance_remote_data_sources.h"

#include "core/failures/api_response.h"
#include "core/networking/dio_delegate.h"
#include "features/attendance/data/datasources/message_answer.h"
#include "features/attendance/data/models/attendance_wire.h"

namespace tavrin::attendance {

namespace {

using net::ApiRoute;

QCoro::Task<Result<L10nText>> post(net::DioDelegate& api, ApiRoute route, QJsonObject body)
{
    return postForMessage(api, route, std::move(body));
}

} // namespace

// An answer that carries no message still counts as a success, with an empty text. Only a body
// that ApiResponse cannot read throws, with the parser's own words when it gave some and a fixed
// text otherwise.
L10nText messageOf(const QJsonValue& body)
{
    QString error;
    const auto answer = ApiResponse::fromMap(body, &error);
    if (!answer)
        throw DecodeError(error.isEmpty() ? QStringLiteral("not a message answer") : error);
    return answer->message.value_or(L10nText{});
}

QCoro::Task<Result<L10nText>> postForMessage(net::DioDelegate& api, ApiRoute route, QJsonObject body)
{
    net::RequestOptions o;
    o.body = std::move(body);
    return api.postRequest<L10nText>(route, std::move(o), &messageOf);
}

QCoro::Task<Result<L10nText>> SelfAttendanceRemoteDataSource::startAttendance(UserAttendanceParams params)
{
    return post(*m_api, ApiRoute::location_attendance_start, params.startToJson());
}

QCoro::Task<Result<L10nText>> SelfAttendanceRemoteDataSource::endSelfAttendance(UserAttendanceParams params)
{
    return post(*m_api, ApiRoute::location_attendance_end, params.endToJson());
}

QCoro::Task<Result<L10nText>> SelfAttendanceRemoteDataSource::startBreak(qint64 attendanceId)
{
    // Starting and ending a break send the same body; the route alone tells them apart.
    return post(*m_api, ApiRoute::employee_break_start, breakBody(attendanceId));
}

QCoro::Task<Result<L10nText>> SelfAttendanceRemoteDataSource::endBreak(qint64 attendanceId)
{
    return post(*m_api, ApiRoute::employee_break_end, breakBody(attendanceId));
}

QCoro::Task<Result<EmpAttendanceHist>> SelfAttendanceRemoteDataSource::getEmployeeAttendanceHistory(
    std::optional<QJsonObject> query)
{
    net::RequestOptions o;
    // Nothing is added to the caller's query, whereas the manager's call on the same route fills
    // in a version.
    o.queryParams = query.value_or(QJsonObject{});
    return m_api->getRequest<EmpAttendanceHist>(ApiRoute::employee_attendance_hist, std::move(o),
                                                &decodeEmployeeAttendanceHistory);
}

QCoro::Task<Result<Paginated<AttendanceRecordEntity>>> LocationAttendanceRemoteDataSource::getLocationRoster(
    PageRequest request)
{
    // The paging goes into the options through the client's pagedPost, with its second argument
    // left empty.
    return m_api->postRequest<Paginated<AttendanceRecordEntity>>(ApiRoute::location_attendance_hist,
                                                                 net::DioDelegate::pagedPost(request, {}),
                                                                 &decodeLocationAttendancePage);
}

} // namespace tavrin::attendance
