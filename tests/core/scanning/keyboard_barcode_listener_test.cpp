/*
 * Sends key clicks to a real window and checks which codes and Escapes a KeyboardBarcodeListener
 * reports through its two callbacks. Digits and Enter go to the window handle while FakeTime alone
 * decides how far apart they seem, so gaps are exact and no test sleeps for them. The first test
 * covers timing, the other two cover when the listener rests: with a text field focused, or with a
 * modal open above its owner.
 */
#include "core/scanning/view/keyboard_barcode_listener.h"

#include "core/utils/widgets/modal/modal_navigator.h"
#include "support/fake_time.h"
#include "support/wait.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace tavrin::scanning {
namespace {

using tavrin::testing::FakeTime;

// A shown window with the listener's owner inside; keys go to the window as a scanner sends them.
struct ListenerFixture {
    FakeTime time;
    QWidget window;
    QWidget* owner = new QWidget(&window);
    std::vector<QString> codes;
    int escapes = 0;
    // Declared last because its callbacks write to codes and escapes and it holds the owner and
    // the time; members are destroyed in reverse order, so it goes first.
    KeyboardBarcodeListener listener{owner, time, [this](const QString& c) { codes.push_back(c); }, [this] { ++escapes; }};

    ListenerFixture()
    {
        window.resize(400, 300);
        owner->resize(400, 300);
        window.show();
        QApplication::setActiveWindow(&window);
        tavrin::testing::settle();
    }
    // Keys `gapMs` of fake time apart.
    void keys(const QString& text, int gapMs)
    {
        for (QChar ch : text) {
            // toLatin1() gives 0 for a character outside Latin-1, so texts must stay within that
            // set. The time also advances after the last key, so a following enter() comes gapMs
            // after it.
            QTest::keyClick(window.windowHandle(), ch.toLatin1());
            time.advance(gapMs);
        }
    }
    void enter() { QTest::keyClick(window.windowHandle(), Qt::Key_Return); }
};

TEST(KeyboardBarcodeListener, FastKeysEndedByEnterAreOneCode_SlowOrLoneEntersAreNothing)
{
    ListenerFixture f;
    f.keys(QStringLiteral("12345"), 10);
    f.enter();
    EXPECT_EQ(f.codes, std::vector<QString>{"12345"});

    f.enter(); // alone
    f.keys(QStringLiteral("678"), 10);
    f.time.advance(121);
    f.enter(); // too late after the last key
    EXPECT_EQ(f.codes.size(), 1u);

    // A pause inside drops what came before it; exactly the window still counts as fast.
    f.keys(QStringLiteral("99"), 10);
    // With the 10 ms from keys(), the gap between the second 9 and the 4 is 210 ms, so 99 is
    // forgotten and only 42 is reported.
    f.time.advance(200);
    f.keys(QStringLiteral("42"), 10);
    // keys() has already moved 10 ms past the 2; subtracting them puts Enter exactly
    // kBufferWindowMs after it.
    f.time.advance(KeyboardBarcodeListener::kBufferWindowMs - 10);
    f.enter();
    EXPECT_EQ(f.codes.back(), QStringLiteral("42"));
}

TEST(KeyboardBarcodeListener, RestsWhileATextFieldHasTheFocusOrAModalIsOpen)
{
    ListenerFixture f;
    auto* field = new QLineEdit(&f.window);
    field->show();
    field->setFocus();
    tavrin::testing::settle();
    ASSERT_TRUE(field->hasFocus());
    f.keys(QStringLiteral("4321"), 10);
    f.enter();
    EXPECT_TRUE(f.codes.empty());
    // The field must give up the focus, or it would keep the listener resting and the modal half
    // would prove nothing.
    field->clearFocus();
    field->hide();

    ui::ModalNavigator* nav = ui::ModalNavigator::of(&f.window);
    nav->push(new QLabel(QStringLiteral("PIN")), [](const QRect& r, const QWidget*) { return r; });
    tavrin::testing::settle();
    f.keys(QStringLiteral("4321"), 10);
    f.enter();
    QTest::keyClick(f.window.windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(f.codes.empty());
    EXPECT_EQ(f.escapes, 0) << "Escape belongs to the open modal";
    nav->pop();
    tavrin::testing::settle();
    // The fake time stands only 10 ms after the last digit typed under the modal, so digits kept
    // from then would join these as 43214321.
    f.keys(QStringLiteral("4321"), 10);
    f.enter();
    EXPECT_EQ(f.codes, std::vector<QString>{"4321"});
    QTest::keyClick(f.window.windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(f.escapes, 1);
}

TEST(KeyboardBarcodeListener, AListenerInsideTheTopModalTakesScansAndAModalAboveItRestsItAgain)
{
    FakeTime time;
    QWidget window;
    window.resize(400, 300);
    window.show();
    QApplication::setActiveWindow(&window);
    ui::ModalNavigator* nav = ui::ModalNavigator::of(&window);
    auto* sheet = new QWidget;
    nav->push(sheet, [](const QRect& r, const QWidget*) { return r; });
    std::vector<QString> codes;
    int escapes = 0;
    // The owner is the sheet, not the window: a modal silences the listener only when it lies
    // above the owner.
    KeyboardBarcodeListener listener{sheet, time, [&](const QString& c) { codes.push_back(c); }, [&] { ++escapes; }};
    tavrin::testing::settle();
    auto scan = [&](const QString& code) {
        for (QChar ch : code) {
            QTest::keyClick(window.windowHandle(), ch.toLatin1());
            time.advance(10);
        }
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    };

    scan(QStringLiteral("6281"));
    EXPECT_EQ(codes, std::vector<QString>{"6281"}) << "the sheet that listens hears its scans";
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(escapes, 0) << "Escape still belongs to the modal";

    nav->push(new QLabel(QStringLiteral("PIN")), [](const QRect& r, const QWidget*) { return r; });
    tavrin::testing::settle();
    scan(QStringLiteral("4321"));
    EXPECT_EQ(codes.size(), 1u) << "a modal above the sheet rests it";
    nav->pop();
    tavrin::testing::settle();
    scan(QStringLiteral("77"));
    EXPECT_EQ(codes.back(), QStringLiteral("77"));
}

} // namespace
} // namespace tavrin::scanning
