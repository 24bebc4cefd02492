/*
 * Types keys into a real window and checks which of them reach the listener as a scan. The fixture
 * moves the fake clock between keys, so the gap alone decides whether characters belong to one
 * code, and Return ends it. The claim on the keyboard is shared by the whole process, so each test
 * stops its listeners before it ends.
 */
#include "core/scanning/view/desktop_barcode_scanner.h"

#include "support/fake_time.h"
#include "support/wait.h"

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace tavrin::scanning {
namespace {

using tavrin::testing::FakeTime;

struct ScreenFixture {
    FakeTime time;
    QWidget window;
    // Both widgets belong to the window, which deletes them.
    QWidget* first = new QWidget(&window);
    QWidget* second = new QWidget(&window);

    ScreenFixture()
    {
        window.resize(400, 300);
        window.show();
        QApplication::setActiveWindow(&window);
        tavrin::testing::settle();
    }
    void scan(const QString& text, int gapMs = 10)
    {
        // The clock also moves after the last character, so Return comes gapMs later as well. A
        // gap of 10 ms passes as a scanner, one of 200 ms does not.
        for (QChar ch : text) {
            // The handle exists only once the window has been created, which show() in the
            // constructor takes care of.
            QTest::keyClick(window.windowHandle(), ch.toLatin1());
            time.advance(gapMs);
        }
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
        tavrin::testing::settle();
    }
};

// The callback keeps a reference, so the vector must outlive the listener.
DesktopBarcodeScanner::ScanCallback recordInto(std::vector<QString>& codes)
{
    return [&codes](QString code) -> QCoro::Task<> {
        codes.push_back(code);
        co_return;
    };
}

TEST(DesktopBarcodeScanner, DeliversTrimmedCodesAndDropsSlowOrBlankOnes)
{
    ScreenFixture f;
    std::vector<QString> codes;
    auto stop = DesktopBarcodeScanner::listenSilently(f.first, f.time, recordInto(codes));
    f.scan(QStringLiteral("123"));
    f.scan(QStringLiteral("45"), 200);
    f.scan(QStringLiteral("   "));
    f.scan(QStringLiteral(" 7 "));
    EXPECT_EQ(codes, (std::vector<QString>{"123", "7"}));
    stop();
    // Stopping twice must be harmless.
    stop();
    f.scan(QStringLiteral("9"));
    EXPECT_EQ(codes.size(), 2u) << "a disposed listener hears nothing";
    EXPECT_FALSE(DesktopBarcodeScanner::hasClaimant());
}

// On the clock A1 is complete at 20 ms and keeps its callback busy until 520. B2 is complete at 40
// and is dropped, not queued; C3 is typed from 540 on and gets through.
TEST(DesktopBarcodeScanner, ACodeDuringABusyCallbackIsDropped)
{
    ScreenFixture f;
    std::vector<QString> codes;
    auto stop = DesktopBarcodeScanner::listenSilently(f.first, f.time, [&](QString code) -> QCoro::Task<> {
        codes.push_back(code);
        co_await delay(f.time, 500);
    });
    f.scan(QStringLiteral("A1"));
    f.scan(QStringLiteral("B2"));
    f.time.advance(500);
    tavrin::testing::settle();
    f.scan(QStringLiteral("C3"));
    EXPECT_EQ(codes, (std::vector<QString>{"A1", "C3"}));
    stop();
}

TEST(DesktopBarcodeScanner, TheNewestListenerWinsAndAnOldDisposeLeavesItAlone)
{
    ScreenFixture f;
    std::vector<QString> firstCodes;
    std::vector<QString> secondCodes;
    auto stopFirst = DesktopBarcodeScanner::listenSilently(f.first, f.time, recordInto(firstCodes));
    auto stopSecond = DesktopBarcodeScanner::listenSilently(f.second, f.time, recordInto(secondCodes));
    f.scan(QStringLiteral("11"));
    // The first listener has already lost the keyboard, so stopping it must not release the second
    // one's claim.
    stopFirst();
    f.scan(QStringLiteral("22"));
    EXPECT_TRUE(firstCodes.empty());
    EXPECT_EQ(secondCodes, (std::vector<QString>{"11", "22"}));
    EXPECT_TRUE(DesktopBarcodeScanner::hasClaimant());
    stopSecond();
    EXPECT_FALSE(DesktopBarcodeScanner::hasClaimant());
}

} // namespace
} // namespace tavrin::scanning
