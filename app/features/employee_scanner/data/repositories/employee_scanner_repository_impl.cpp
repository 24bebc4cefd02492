/*
 * Forwards the scanner's two calls to the remote source and turns the wire models it answers with
 * into domain values. Failures from the source pass through unchanged; the one failure made here
 * is for an action address that fails the checks in actionUrl.
 */
#include "features/employee_scanner/data/repositories/employee_scanner_repository_impl.h"

namespace tavrin::employee_scanner {

Failure malformedSignedUrl()
{
    // It takes no argument, so the rejected address, which carries a signature, can't end up in
    // the failure.
    RestClientException e(RestClientException::Kind::WrongResponseType,
                          L10nText{QStringLiteral("Malformed signed URL"), QStringLiteral("رابط موقّع غير صالح")});
    return Failure{std::move(e), std::nullopt, FailureIcon::ErrorOutline, std::nullopt};
}

// The delegate already answers every transport, backend and decoding error as its Failure.
QCoro::Task<Result<ScanEntry>> EmployeeScannerRepositoryImpl::resolveScan(ResolveScanParams params)
{
    // Named before co_await: g++ 12 mishandles temporaries inside the co_await expression.
    auto call = m_remote->resolveScan(params.toJson());
    auto model = co_await std::move(call);
    // The model must not be read before this check; the error is rewrapped because the two Result
    // types differ.
    if (!model)
        co_return fail(model.error());
    co_return model->toEntity();
}

QCoro::Task<Result<QUrl>> EmployeeScannerRepositoryImpl::actionUrl(CodeActionParams params)
{
    auto call = m_remote->actionUrl(params.toJson());
    auto model = co_await std::move(call);
    if (!model)
        co_return fail(model.error());
    // Strict mode refuses a malformed address instead of repairing it, which could alter the
    // signed text.
    const QUrl url(model->web_url, QUrl::StrictMode);
    // A relative text such as "/a/b" is a valid QUrl, so the scheme and host are checked as well.
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty())
        co_return fail(malformedSignedUrl());
    co_return url;
}

} // namespace tavrin::employee_scanner
