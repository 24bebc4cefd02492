/*
 * Checks the scanning input from the adapter up to the arbiter, with FakeTime as the clock
 * throughout. Adapters publish trimmed values while they run, and ScanArbiter merges them and
 * drops what arrives locked, too soon or empty. A FakeAdapter feeds values in by hand for those
 * two. KeyboardWedgeAdapter is tested by itself: it gets key events directly through handleKey()
 * or through the application's event filter, and must turn fast bursts into scans without
 * consuming a key.
 */
#include "core/scanning/domain/scanner_input.h"
#include "core/scanning/data/keyboard_wedge_adapter.h"

#include "support/fake_time.h"
#include "support/wait.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace tavrin::scanning {
namespace {

using tavrin::testing::FakeTime;

class FakeAdapter final : public ScannerInputAdapter {
public:
    FakeAdapter(const Clock& c, bool viewManaged = false, bool failStart = false)
        : ScannerInputAdapter(c), m_viewManaged(viewManaged), m_failStart(failStart)
    {
    }
    ScannerSource source() const override { return ScannerSource::camera; }
    bool isViewManaged() const override { return m_viewManaged; }
    int starts = 0, stops = 0, disposals = 0;
    void dispose() override
    {
        // Read before the base class call, so only a dispose that finds the adapter still
        // undisposed is counted.
        if (!isDisposed())
            ++disposals;
        ScannerInputAdapter::dispose();
    }

protected:
    Result<void> onStart() override
    {
        // Counted before the failure, so a start that fails still shows up as an attempt.
        ++starts;
        if (m_failStart)
            return fail(Failure::local(QStringLiteral("no camera")));
        return {};
    }
    void onStop() override { ++stops; }

private:
    bool m_viewManaged, m_failStart;
};

struct Scans {
    std::vector<QString> values;
    explicit Scans(ScanArbiter& a)
    {
        // The lambda keeps this and the connection has no context object, so a Scans must stay
        // where it was built and outlive the last scan of its arbiter.
        QObject::connect(&a, &ScanArbiter::scanned, [this](const ScannerResult& r) { values.push_back(r.value); });
    }
};

class ScanArbiterTest : public ::testing::Test {
protected:
    FakeTime time;
    FakeAdapter camera{time};
    ScanArbiter arbiter{{&camera}, time};
    Scans scans{arbiter};
    void SetUp() override { arbiter.start(); }
    // ms counts from the previous call, not from the start of the test: at(500) twice ends at
    // 1000.
    void at(qint64 ms, const QString& code)
    {
        time.advance(ms);
        camera.emitValue(code);
    }
};

// Deliveries fall at 0, 1000 and 2300 ms. The 222 dropped at 500 does not restart the cooldown;
// otherwise the 111 at 1000 would be only 500 ms after it and dropped as well.
TEST_F(ScanArbiterTest, CooldownAndDuplicateWindow)
{
    at(0, "111");
    at(500, "222");  // cooldown
    at(500, "111");  // 1000 ms after the first delivery: delivered again
    at(300, "111");  // cooldown
    at(1000, "333");
    EXPECT_EQ(scans.values, (std::vector<QString>{"111", "111", "333"}));
}

TEST_F(ScanArbiterTest, ControlCharactersAreStrippedBeforeTheChecks)
{
    at(0, QStringLiteral("12\t34\n"));
    // Nothing is left once the control characters are gone, and an empty code is not delivered.
    at(1000, QStringLiteral("\r\n\t"));
    EXPECT_EQ(scans.values, (std::vector<QString>{"1234"}));
}

TEST_F(ScanArbiterTest, LockDropsAndDisposeIsOnce)
{
    arbiter.lock();
    at(0, "111");
    arbiter.unlock();
    // Only 10 ms after the locked 111, yet delivered: a scan dropped by the lock starts no
    // cooldown.
    at(10, "222");
    EXPECT_EQ(scans.values, (std::vector<QString>{"222"}));
    arbiter.dispose();
    arbiter.dispose();
    EXPECT_EQ(camera.disposals, 1);
    // Five seconds are far beyond the cooldown, so only the disposal can hold this one back.
    at(5000, "333");
    EXPECT_EQ(scans.values.size(), 1u);
}

TEST(ScanArbiter, StartsOnlyAdaptersTheViewDoesNotManageAndGoesOnAfterAFailure)
{
    FakeTime time;
    FakeAdapter failing(time, false, true), managed(time, true), plain(time);
    // The failing adapter comes first, so plain running afterwards shows that the arbiter went on
    // past the failure.
    ScanArbiter arbiter({&failing, &managed, &plain}, time);
    arbiter.start();
    EXPECT_EQ(failing.starts, 1);
    EXPECT_FALSE(failing.isRunning());
    EXPECT_EQ(managed.starts, 0);
    EXPECT_TRUE(plain.isRunning());
    arbiter.stop();
    EXPECT_EQ(plain.stops, 1);
    arbiter.dispose();
    EXPECT_EQ(managed.disposals, 1); // view-managed adapters are disposed too
}

TEST(ScannerInputAdapter, PublishesOnlyWhileRunning)
{
    FakeTime time;
    FakeAdapter a(time);
    std::vector<QString> seen;
    QObject::connect(&a, &ScannerInputAdapter::result, [&](const ScannerResult& r) { seen.push_back(r.value); });
    a.emitValue("idle");
    ASSERT_TRUE(a.start());
    a.emitValue("  42  ");
    // Empty after trimming, so nothing is published even though the adapter runs.
    a.emitValue("   ");
    a.dispose();
    a.emitValue("late");
    // Start after dispose may report a failure or report success without running; both are
    // accepted, but not a running adapter.
    EXPECT_FALSE(a.start().has_value() && a.isRunning());
    EXPECT_EQ(seen, std::vector<QString>{"42"});
}

class WedgeTest : public ::testing::Test {
protected:
    FakeTime time;
    // One FakeTime fills both arguments, so the gaps between keys and the idle timer move together
    // with advance().
    KeyboardWedgeAdapter wedge{time, time};
    std::vector<QString> seen;
    void SetUp() override
    {
        QObject::connect(&wedge, &ScannerInputAdapter::result, [this](const ScannerResult& r) {
            EXPECT_EQ(r.source, ScannerSource::keyboardEmulation);
            seen.push_back(r.value);
        });
        ASSERT_TRUE(wedge.start());
    }
    void type(const QString& chars, qint64 gapMs)
    {
        for (QChar c : chars) {
            // Each character is sent under the same key code and differs only in its text, so the
            // wedge has to build the scan from the text.
            QKeyEvent e(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
            EXPECT_FALSE(wedge.handleKey(e));
            time.advance(gapMs);
        }
    }
    void enter()
    {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        EXPECT_FALSE(wedge.handleKey(e));
    }
};

TEST_F(WedgeTest, FastBurstEndedByEnterIsOneScan)
{
    type("6281000", 30);
    enter();
    EXPECT_EQ(seen, std::vector<QString>{"6281000"});
    time.advance(1000);
    EXPECT_EQ(seen.size(), 1u); // the idle timer was cancelled
}

TEST_F(WedgeTest, SlowTypingAndShortBurstsAreDropped)
{
    type("628", 120);
    enter();
    // Fast enough but only two characters, which is too short; the three of 123 in the next test
    // are accepted.
    type("62", 10);
    enter();
    EXPECT_TRUE(seen.empty());
}

TEST_F(WedgeTest, APauseOverFourHundredMsStartsAgain)
{
    type("99", 10);
    time.advance(391); // 401 ms after the last key
    type("123", 10);
    enter();
    // One gap of 400 ms passes here although steady gaps of 120 ms fail in the test above, so
    // speed is not judged gap by gap. Eight sevens keep the whole burst quick: 70 + 400 ms over
    // eight gaps is about 59 ms each.
    type("77777777", 10);
    time.advance(390); // exactly 400 ms: the same scan goes on
    type("8", 10);
    enter();
    EXPECT_EQ(seen, (std::vector<QString>{"123", "777777778"}));
}

TEST_F(WedgeTest, IdleTimerEndsAScanWithoutTerminator)
{
    type("4567", 20);
    time.advance(420); // 440 ms after the last key
    EXPECT_TRUE(seen.empty());
    // Now 460 ms after the last key: the timer has fired somewhere between 440 and 460 ms.
    time.advance(20);
    EXPECT_EQ(seen, std::vector<QString>{"4567"});
}

TEST_F(WedgeTest, RepeatsKeyUpsAndControlKeysAreIgnored)
{
    // The last argument marks an auto-repeat. This event and the key-up both carry the text 1, so
    // counting either would put a 1 in front of ABC.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"), true);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, QString());
    wedge.handleKey(repeat);
    wedge.handleKey(up);
    wedge.handleKey(shift);
    type("ABC", 10);
    enter();
    EXPECT_EQ(seen, std::vector<QString>{"ABC"});
}

TEST_F(WedgeTest, ListensApplicationWideWithoutConsumingAndANewerWedgeSilencesIt)
{
    QWindow window;
    int delivered = 0;
    struct Counter : QObject {
        int* n;
        explicit Counter(int* c) : n(c) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress)
                ++*n;
            return false;
        }
    } counter(&delivered);
    // A filter on the window runs after the application's filters, so the counter sees only keys
    // that the wedge let through.
    window.installEventFilter(&counter);
    for (QChar c : QStringLiteral("5555")) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&window, &e);
        time.advance(10);
    }
    // The keypad's Enter ends a scan like Return does, even with no text of its own.
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Enter, Qt::NoModifier, QString());
    QCoreApplication::sendEvent(&window, &e);
    EXPECT_EQ(delivered, 5); // every key still reached the window
    EXPECT_EQ(seen, std::vector<QString>{"5555"});

    KeyboardWedgeAdapter newer(time, time);
    ASSERT_TRUE(newer.start());
    EXPECT_TRUE(newer.holdsClaim());
    EXPECT_FALSE(wedge.holdsClaim());
    // Handed straight to the older wedge, which is still started but no longer holds the claim, so
    // it publishes nothing.
    type("888", 10);
    enter();
    EXPECT_EQ(seen.size(), 1u);
}

// A key for a focused field passes the application's filter once for the window and again for
// each widget on its way; the wedge counts it once.
TEST_F(WedgeTest, AKeyOnItsWayToAFocusedFieldCountsOnce)
{
    QWidget window;
    auto* field = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    field->setFocus();
    tavrin::testing::settle();
    ASSERT_TRUE(field->hasFocus());
    for (QChar c : QStringLiteral("4711")) {
        QTest::keyClick(window.windowHandle(), c.toLatin1());
        time.advance(10);
    }
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(field->text(), QStringLiteral("4711")) << "the field still gets every key";
    // Counting the window's and the field's pass separately would have doubled the digits to
    // 44771111.
    EXPECT_EQ(seen, std::vector<QString>{"4711"});
}

} // namespace
} // namespace tavrin::scanning
