/*
 * Builds a shift report from a stored session, the app's context and the closing figures, then
 * reads the PDF back as text. The use case gets the context, the logo and the time through
 * callbacks, while the stored source reads the session and passes the drawing to a service that
 * records its thread.
 */
#include "features/point_of_sale/application/close_session_use_cases.h"
#include "features/point_of_sale/data/datasources/stored_shift_report_source.h"

#include "core/components/database/database_test_support.h"
#include "support/pdf_text.h"
#include "support/recording_pdf_services.h"

#include <QThread>

#include <gtest/gtest.h>

namespace tavrin::pos {
namespace {

using db::testing::await;
using testing::RecordingReport;

class ShiftReportTest : public db::testing::DatabaseTest {};

// The report names the store and the till from the app session and asks the logo cache for
// the tenant's logo; a logo that cannot be had is left out. The report is drawn on a worker.
TEST_F(ShiftReportTest, TheReportTakesItsLocationDeviceAndLogoFromTheSession)
{
    db::PosSessionsCompanion s;
    s.id = qint64(31);
    s.openedAt = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
    s.status = QStringLiteral("open");
    // The employee id is a number here, not text; the name beside it must still reach the report.
    s.cashierInfo = QStringLiteral(R"({"name": "Huda Salem", "employee_id": 42})");
    ASSERT_TRUE(await(db->sessionDao().upsertRemoteSession(s)));

    PosSessionContext context;
    context.locationNameEn = QStringLiteral("Olaya");
    context.deviceName = QStringLiteral("Till-2");
    context.logoSquarePath = QStringLiteral("https://files.test/logo.png");
    // The logo callback writes here by reference, so the list shows both that the logo was asked
    // for and that it was asked for once.
    QStringList asked;
    auto drawn = std::make_shared<RecordingReport>();
    BuildShiftReportUseCase useCase(
        std::make_shared<StoredShiftReportSource>(*db, drawn), [&] { return context; },
        [&](QString url) -> QCoro::Task<std::optional<QByteArray>> {
            asked << url;
            co_return std::nullopt;
        },
        [] { return QDateTime(QDate(2026, 3, 2), QTime(18, 0)); });
    CloseSessionData figures;
    figures.sessionId = 31;
    figures.totalSalesCount = 3;
    figures.grossSalesAmount = 123.5;
    auto pdf = await(useCase.call(QStringLiteral("en"), figures)).bytes;
    ASSERT_TRUE(pdf.has_value()) << pdf.error().toString().toStdString();
    EXPECT_EQ(asked, QStringList{QStringLiteral("https://files.test/logo.png")});
    // Checked first because a report never drawn would leave a null thread, which also differs
    // from the current one and would pass the next check.
    ASSERT_NE(drawn->thread.load(), nullptr);
    EXPECT_NE(drawn->thread.load(), QThread::currentThread());
    const QString text = tavrin::testing::pdfText(*pdf);
    // Location, device and session id are joined by slashes into one label.
    EXPECT_TRUE(text.contains(QStringLiteral("Olaya/Till-2/31"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Huda Salem")));
    // The gross amount 123.5 is printed with two decimals.
    EXPECT_TRUE(text.contains(QStringLiteral("123.50")));
}

} // namespace
} // namespace tavrin::pos
