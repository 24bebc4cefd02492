/*
 * Checks the slide-to-confirm control, the biometric button and the floating chat and refresh
 * buttons. The slide tests mostly call dragBy and endDrag directly, with one pass through real
 * mouse events, and count confirmations. The floating button tests use a fake chat port that logs
 * each call it receives, so both the effect and the order of a tap can be compared. Ripple changes
 * are driven by setting the fake's flag first and emitting stateChanged afterwards.
 */
#include "core/utils/widgets/buttons/app_slide_action.h"
#include "core/utils/layout/theme.h"

#include <QFileInfo>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

TEST(AppSlideActionTest, ConfirmsOnlyFromNinetyPercentOfRealTravel)
{
    int confirmed = 0;
    AppSlideAction s(QStringLiteral("Slide to pay"), [&] { ++confirmed; });
    s.resize(238, 48); // travel 200
    EXPECT_EQ(s.travel(), 200);
    s.dragBy(178);
    s.endDrag();
    EXPECT_EQ(confirmed, 0); // 89 %
    EXPECT_EQ(s.position(), 0);
    // 180 of 200 is exactly 90 %, so the threshold itself confirms. Either way endDrag returns the
    // knob to 0, which lets the next drag start afresh.
    s.dragBy(180);
    s.endDrag();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(s.position(), 0);
    s.dragBy(5000); // clamped to the travel
    EXPECT_EQ(s.position(), 200);
    s.dragBy(-9000);
    EXPECT_EQ(s.position(), 0);
    // Mended: no room to slide, no confirmation.
    s.resize(38, 48);
    EXPECT_EQ(s.travel(), 0);
    s.dragBy(10);
    s.endDrag();
    EXPECT_EQ(confirmed, 1);
    // Travel is the width less 38, so 238 gives 200 and 38 gives 0, with an upper limit of 3000
    // for huge widths.
    EXPECT_EQ(AppSlideAction::travelFor(1e9), 3000);
}

TEST(AppSlideActionTest, RightToLeftDragsTowardTheLeftAndBusyIgnoresDrags)
{
    int confirmed = 0;
    AppSlideAction s(QStringLiteral("x"), [&] { ++confirmed; });
    s.setLayoutDirection(Qt::RightToLeft);
    s.resize(238, 48);
    EXPECT_GT(s.knobRect().left(), 150); // starts at the right
    s.dragBy(50); // toward the start in Arabic: stays at 0
    EXPECT_EQ(s.position(), 0);
    // Position counts from the starting edge in reading direction, so in Arabic a movement of -190
    // pixels gives position 190, which is 95 % of the travel.
    s.dragBy(-190);
    EXPECT_EQ(s.position(), 190);
    s.endDrag();
    EXPECT_EQ(confirmed, 1);
    // While busy the drag itself is ignored, so the knob stays at 0 and endDrag has nothing to
    // confirm.
    s.setBusy(true);
    s.dragBy(-200);
    EXPECT_EQ(s.position(), 0);
    s.endDrag();
    EXPECT_EQ(confirmed, 1);
}

TEST(AppSlideActionTest, MouseDragConfirms)
{
    int confirmed = 0;
    AppSlideAction s(QStringLiteral("x"), [&] { ++confirmed; });
    s.resize(238, 48);
    s.show();
    QTest::mousePress(&s, Qt::LeftButton, {}, QPoint(20, 24));
    // A move event names no changed button; the held left button goes in the separate buttons
    // argument. From x 20 to 230 the pointer covers 210 pixels, more than the travel of 200.
    QMouseEvent move(QEvent::MouseMove, QPointF(230, 24), s.mapToGlobal(QPointF(230, 24)), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&s, &move);
    QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(230, 24));
    EXPECT_EQ(confirmed, 1);
}

TEST(BiometricButtonTest, FaceForFaceOrStrong)
{
    EXPECT_TRUE(BiometricButton({BiometricKind::strong}, {}).showsFace());
    EXPECT_TRUE(BiometricButton({BiometricKind::face, BiometricKind::fingerprint}, {}).showsFace());
    EXPECT_FALSE(BiometricButton({BiometricKind::fingerprint}, {}).showsFace());
    // With no kinds at all the button falls back to the fingerprint form and its name.
    BiometricButton none({}, {});
    EXPECT_FALSE(none.showsFace());
    EXPECT_EQ(none.accessibleName(), QStringLiteral("Sign in with fingerprint"));
    EXPECT_EQ(BiometricButton({BiometricKind::face}, {}).accessibleName(), QStringLiteral("Sign in with Face ID"));
}

namespace {
// Logs calls as strings in one list, so tests can compare their order too. Flags print as 0 or 1:
// started(false, true) becomes "started 0 1".
struct FakeChats : TicketChatPort {
    bool unread = false;
    std::vector<QString> events;
    bool hasUnReadChats() const override { return unread; }
    void started(bool create, bool streaming) override
    {
        events.push_back(QStringLiteral("started %1 %2").arg(create).arg(streaming));
    }
    void fetchTickets(bool loading) override { events.push_back(QStringLiteral("fetch %1").arg(loading)); }
    void showChat(QWidget*) override { events.push_back(QStringLiteral("chat")); }
};
} // namespace

TEST(FloatingActionButtonsTest, RippleFollowsUnreadAndRefreshDispatchesFirst)
{
    FakeChats chats;
    // Points into chats, which is declared before fab and therefore outlives the callback stored
    // there.
    std::vector<QString>* log = &chats.events;
    FloatingActionButtons fab(&chats, [log]() -> QCoro::Task<> {
        log->push_back(QStringLiteral("refresh"));
        co_return;
    });
    EXPECT_FALSE(fab.rippling());
    Q_EMIT chats.stateChanged(); // unchanged flag: no rebuild
    EXPECT_EQ(fab.chatRebuilds(), 0);
    // The flag must change before the signal: the signal carries no value, and one sent with the
    // flag unchanged causes no rebuild.
    chats.unread = true;
    Q_EMIT chats.stateChanged();
    EXPECT_TRUE(fab.rippling());
    EXPECT_EQ(fab.chatRebuilds(), 1);
    QTest::mouseClick(fab.chatButton(), Qt::LeftButton, {}, fab.chatButton()->rect().center());
    // A QCoro task starts running when it is called, and the refresh callback never suspends, so
    // the whole log is filled before the comparison without an event loop.
    auto task = fab.tapRefresh();
    EXPECT_EQ(chats.events, (std::vector<QString>{QStringLiteral("chat"), QStringLiteral("started 0 1"),
                                                  QStringLiteral("fetch 1"), QStringLiteral("refresh")}));
}

// Over a page, the buttons float at its bottom end corner (mirrored in Arabic) and follow its
// size; the rings stand around the chat button only while unread chats exist, under the buttons
// and taking no clicks, so what lies beneath them stays usable.
TEST(FloatingActionButtonsTest, FloatsAtThePagesBottomEndCornerWithRingsThatTakeNoClicks)
{
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QWidget page;
        page.setLayoutDirection(direction);
        page.resize(800, 600);
        FakeChats chats;
        auto* fab = new FloatingActionButtons(&chats, {}, &page);
        page.show();
        const QRect at = fab->geometry();
        // QRect::bottom() is the last row inside the rectangle, so on a page 600 high the margin
        // is counted from row 599; right() works the same way with 799.
        EXPECT_EQ(at.bottom(), 600 - 1 - FloatingActionButtons::kMargin);
        if (direction == Qt::RightToLeft)
            EXPECT_EQ(at.left(), FloatingActionButtons::kMargin);
        else
            EXPECT_EQ(at.right(), 800 - 1 - FloatingActionButtons::kMargin);
        EXPECT_GT(fab->refreshButton()->mapTo(&page, QPoint(0, 0)).y(), fab->chatButton()->mapTo(&page, QPoint(0, 0)).y())
            << "the chat button above the refresh button";
        page.resize(700, 500);
        EXPECT_EQ(fab->geometry().bottom(), 500 - 1 - FloatingActionButtons::kMargin) << "follows the page";

        QWidget* ripple = fab->ripple();
        ASSERT_NE(ripple, nullptr);
        EXPECT_FALSE(ripple->isVisible());
        chats.unread = true;
        Q_EMIT chats.stateChanged();
        EXPECT_TRUE(ripple->isVisible());
        // Mouse events pass through the rings to whatever is beneath them.
        EXPECT_TRUE(ripple->testAttribute(Qt::WA_TransparentForMouseEvents));
        const QPoint chatCentre = fab->chatButton()->mapTo(&page, fab->chatButton()->rect().center());
        EXPECT_EQ(ripple->geometry().center(), chatCentre) << "around the chat button";
        EXPECT_EQ(page.childAt(chatCentre), fab->chatButton()) << "the buttons over the rings";
        chats.unread = false;
        Q_EMIT chats.stateChanged();
        EXPECT_FALSE(ripple->isVisible());
    }
}
