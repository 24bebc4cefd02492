/*
 * Runs the scanner repository against a fake client that returns prepared answers, and checks the
 * request it sends, the result it gives and how each failure is classified. An answer or refusal
 * is registered for a route first, then the call is waited for, then the result and the recorded
 * request are read. Scanner preferences and the equality of call parameters are checked at the end
 * without any client.
 */
#include "features/employee_scanner/data/prefs/scanner_prefs.h"
#include "features/employee_scanner/data/repositories/employee_scanner_repository_impl.h"
#include "support/fake_dio.h"
#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::employee_scanner;
namespace tt = tavrin::testing;
using net::ApiRoute;

namespace {

// The client is declared first because the repository's initialiser uses it. Keeping it reachable
// lets a test prepare answers and inspect requests.
struct Repo {
    std::shared_ptr<tt::FakeDio> dio = std::make_shared<tt::FakeDio>();
    EmployeeScannerRepositoryImpl repo{std::make_shared<ScannerRemoteDataSource>(dio)};
};

scanning::ScannerResult scan(const QString& value)
{
    return {value, scanning::ScannerSource::keyboardEmulation, QDateTime()};
}

// Uses a new repository for each body, so no answer carries over from one case to the next.
// waitFor blocks until the coroutine has finished.
Result<QUrl> signedUrl(const QJsonValue& body)
{
    Repo r;
    r.dio->answer(ApiRoute::code_action_url, body);
    return QCoro::waitFor(r.repo.actionUrl(CodeActionParams{QStringLiteral("pass"), 7}));
}

} // namespace

TEST(EmployeeScannerRepository, ResolvesTheScannedValueThroughItsRoute)
{
    Repo r;
    r.dio->answer(ApiRoute::scanner_resolve, QJsonObject{{"status", "success"}, {"data", QJsonObject{{"type", "loyalty_pass"}, {"id", 3}}}});
    const Result<ScanEntry> entry = QCoro::waitFor(r.repo.resolveScan(ResolveScanParams{scan(QStringLiteral("P-1"))}));
    // The error is only read when the assertion fails, that is, when there is one.
    ASSERT_TRUE(entry) << entry.error().toString().toStdString();
    EXPECT_EQ(entry->id, 3);
    const auto* sent = r.dio->last(ApiRoute::scanner_resolve);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->method, net::HttpMethod::post);
    // Only the value is sent; the scan's source and time stay on the device.
    EXPECT_EQ(sent->body, (QJsonObject{{"value", "P-1"}}));
}

TEST(EmployeeScannerRepository, AFailedEnvelopeIsAWrongResponseWithoutStatus)
{
    Repo r;
    r.dio->answer(ApiRoute::scanner_resolve, QJsonObject{{"status", "error"}, {"data", QJsonObject{}}});
    const Result<ScanEntry> entry = QCoro::waitFor(r.repo.resolveScan(ResolveScanParams{scan(QStringLiteral("x"))}));
    ASSERT_FALSE(entry);
    EXPECT_EQ(entry.error().exception.kind(), RestClientException::Kind::WrongResponseType);
    // The request itself succeeded and the failure came from decoding, so there is no status to
    // report. The decoder's message is kept as the cause.
    EXPECT_FALSE(entry.error().exception.statusCode());
    EXPECT_TRUE(entry.error().exception.cause().contains(QStringLiteral("scan response not successful")));
}

TEST(EmployeeScannerRepository, BackendRefusalsKeepTheirKindAndStatus)
{
    Repo r;
    // A refusal by the backend passes through unchanged: kind, status and message all reach the
    // caller.
    r.dio->refuse(ApiRoute::scanner_resolve,
                  RestClientException::customBackend({QStringLiteral("Unknown code"), QStringLiteral("رمز غير معروف")}, 404, {}));
    const Result<ScanEntry> entry = QCoro::waitFor(r.repo.resolveScan(ResolveScanParams{scan(QStringLiteral("x"))}));
    ASSERT_FALSE(entry);
    EXPECT_EQ(entry.error().exception.kind(), RestClientException::Kind::CustomBackend);
    EXPECT_EQ(entry.error().exception.statusCode(), 404);
    EXPECT_EQ(entry.error().exception.message().en, QStringLiteral("Unknown code"));
}

TEST(EmployeeScannerRepository, OnlyAnHttpsSignedAddressIsAccepted)
{
    // The scheme may be written in capitals, since QUrl lowers it while parsing.
    const Result<QUrl> caps = signedUrl(QJsonObject{{"web_url", "HTTPS://tenant.test/r/7?sig=abc"}});
    ASSERT_TRUE(caps);
    EXPECT_EQ(caps->host(), QStringLiteral("tenant.test"));
    // Covers another web scheme, an empty and a missing address, a relative one with no scheme,
    // and two schemes that open other apps. All must end in the same error, although the answers
    // themselves decode.
    for (const QJsonValue& body : {QJsonValue(QJsonObject{{"web_url", "http://tenant.test/r/7"}}),
                                   QJsonValue(QJsonObject{{"web_url", ""}}), QJsonValue(QJsonObject{}),
                                   QJsonValue(QJsonObject{{"web_url", "/r/7"}}),
                                   QJsonValue(QJsonObject{{"web_url", "tel:123"}}),
                                   QJsonValue(QJsonObject{{"web_url", "mailto:a@b.c"}})}) {
        const Result<QUrl> url = signedUrl(body);
        ASSERT_FALSE(url) << body.toObject().value(QStringLiteral("web_url")).toString().toStdString();
        EXPECT_EQ(url.error().exception.kind(), RestClientException::Kind::WrongResponseType);
        EXPECT_EQ(url.error().exception.message().en, QStringLiteral("Malformed signed URL"));
        EXPECT_EQ(url.error().exception.message().ar, QStringLiteral("رابط موقّع غير صالح"));
        EXPECT_FALSE(url.error().exception.statusCode());
    }
}

TEST(EmployeeScannerRepository, TheSignedAddressRequestNamesTheRecord)
{
    Repo r;
    r.dio->answer(ApiRoute::code_action_url, QJsonObject{{"web_url", "https://t.test/x"}});
    (void)QCoro::waitFor(r.repo.actionUrl(CodeActionParams{QStringLiteral("customer"), 12}));
    // The record's kind goes out as "target" and its number as "id", with nothing else in the
    // body.
    EXPECT_EQ(r.dio->last(ApiRoute::code_action_url)->body, (QJsonObject{{"target", "customer"}, {"id", 12}}));
}

TEST(ScannerParams, ResolveParamsCompareByTheValueOnly)
{
    // Source and time differ here, yet the two are equal: scanning the same code again by other
    // means counts as the same request.
    EXPECT_EQ(ResolveScanParams{scan(QStringLiteral("A"))},
              (ResolveScanParams{{QStringLiteral("A"), scanning::ScannerSource::camera, QDateTime::currentDateTime()}}));
    EXPECT_NE(ResolveScanParams{scan(QStringLiteral("A"))}, ResolveScanParams{scan(QStringLiteral("B"))});
}

TEST(ScannerPrefs, AbsentUntilWrittenAndThenStored)
{
    // Held apart from the preferences so that the raw stored value can be read at the end.
    auto store = std::make_shared<InMemoryPreferenceStore>();
    ScannerPrefs prefs(std::make_shared<PreferencesDaoImpl>(store));
    EXPECT_FALSE(prefs.haptics().read());
    EXPECT_FALSE(prefs.sound().read());
    EXPECT_FALSE(prefs.continuous().read());
    (void)prefs.continuous().set(false);
    // Switching off is written as an explicit false, which keeps it distinct from a setting that
    // was never touched.
    EXPECT_EQ(store->value(QStringLiteral("emp_scanner.continuous")), QJsonValue(false));
}
