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
    s.dragBy(-190);
    EXPECT_EQ(s.position(), 190);
    s.endDrag();
    EXPECT_EQ(confirmed, 1);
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
    BiometricButton none({}, {});
    EXPECT_FALSE(none.showsFace());
    EXPECT_EQ(none.accessibleName(), QStringLiteral("Sign in with fingerprint"));
    EXPECT_EQ(BiometricButton({BiometricKind::face}, {}).accessibleName(), QStringLiteral("Sign in with Face ID"));
}

namespace {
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
    std::vector<QString>* log = &chats.events;
    FloatingActionButtons fab(&chats, [log]() -> QCoro::Task<> {
        log->push_back(QStringLiteral("refresh"));
        co_return;
    });
    EXPECT_FALSE(fab.rippling());
    Q_EMIT chats.stateChanged(); // unchanged flag: no rebuild
    EXPECT_EQ(fab.chatRebuilds(), 0);
    chats.unread = true;
    Q_EMIT chats.stateChanged();
    EXPECT_TRUE(fab.rippling());
    EXPECT_EQ(fab.chatRebuilds(), 1);
    fab.tapChat();
    auto task = fab.tapRefresh();
    EXPECT_EQ(chats.events, (std::vector<QString>{QStringLiteral("chat"), QStringLiteral("started 0 1"),
                                                  QStringLiteral("fetch 1"), QStringLiteral("refresh")}));
}
