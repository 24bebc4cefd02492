#include "features/tickets/view/page/ticket_page.h"
#include "ticket_fixtures.h"

#include "features/tickets/data/datasources/tickets_data_source.h"
#include "features/tickets/data/repositories/ticket_chat_repository_impl.h"

#include "core/constant/session_view.h"
#include "core/networking/api_routes.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/loopback_rest_client.h"
#include "support/fake_backend/tickets_routes.h"
#include "support/fake_time.h"
#include "support/wait.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrin::tickets {
namespace {

using tavrin::testing::TicketsBackendState;
using tavrin::testing::waitUntil;

TEST(TicketSheet, SitsAtItsShareOfTheWindowFromTheStartInEnglishAndTheMiddleInArabic)
{
    const QSize window(1000, 800);
    const QRect en = chatSheetRect(window, false);
    const QRect ar = chatSheetRect(window, true);
    EXPECT_EQ(en.size(), QSize(490, 600));
    EXPECT_EQ(ar.size(), QSize(490, 600));
    EXPECT_EQ(en.left(), 10);
    EXPECT_EQ(ar.left(), 500);
    EXPECT_EQ(en.top(), 86); // 800 - 800 / 1.12
    EXPECT_EQ(ar.top(), en.top());
}

TEST(TicketSheet, StatusTonesByStatusAndGreyForAnyOther)
{
    const struct {
        const char* status;
        QRgb tone;
    } cases[] = {{"complete", 0xFF009688}, {"open", 0xFF448AFF}, {"processing", 0xFFFFC107},
                 {"closed", 0xFF9E9E9E},   {"Open", 0xFF9E9E9E}, {"", 0xFF9E9E9E}};
    for (const auto& c : cases)
        EXPECT_EQ(ticketStatusTone(QString::fromLatin1(c.status)).rgba(), c.tone) << c.status;
}

class TicketPageTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(backend.listen());
        rest.emplace(tavrin::testing::loopbackNetwork(backend.port(), QStringLiteral("tenant.test")),
                     tavrin::testing::loopbackSession(DeviceMode::personal));
        rest->dio->setUserToken(QStringLiteral("USER-TOKEN"));
        net::ApiRoutes::install({{net::ApiRoute::ticket, "/api/tickets"}, {net::ApiRoute::employee_list, "/api/employees"}});
        state.actorId = 1;
        state.people = {{1, "Me"}, {2, "Support Sara"}};
        TicketsBackendState::Ticket quiet;
        quiet.title = QStringLiteral("Quiet ticket");
        quiet.participantIds = {1, 2};
        quietId = state.addTicket(quiet).id;
        TicketsBackendState::Ticket talk;
        talk.title = QStringLiteral("Drawer <b>stuck</b>");
        talk.status = QStringLiteral("processing");
        talk.creatorId = 1;
        talk.participantIds = {1, 2};
        talkId = state.addTicket(talk).id;
        state.addChat(talkId, {0, 2, QStringLiteral("How can we help?"), false, 0});
        state.addChat(talkId, {0, 1, QStringLiteral("The drawer is stuck"), false, 0});
        tavrin::testing::installTicketsRoutes(backend, state);

        auto repository = std::make_shared<TicketChatRepositoryImpl>(std::make_shared<TicketsDataSourceImpl>(rest->api));
        TicketsUseCases u = tavrin::tickets::testing::useCasesOver(repository);
        TicketsCollaborators c;
        c.registerResettable = [](session::SessionResettable*) {};
        c.unregisterResettable = [](session::SessionResettable*) {};
        c.newId = [this] { return QStringLiteral("local-%1").arg(++uuids); };
        bloc = std::make_shared<TicketChatBloc>(std::move(u), std::move(c), time);

        env.setLanguage(QString::fromLatin1(GetParam()));
        SessionView session;
        session.userId = 1;
        env.setSession(session);
        ui::setKitEnv(&window, &env);
        window.resize(1280, 860);
        window.show();
        overlay = ChatModal::show(&window, TicketSheetDeps{bloc, {}});
    }
    void TearDown() override { bloc->closeTickets(); }

    TicketPageContent* page() const { return window.findChild<TicketPageContent*>(); }
    static void tap(QWidget* w)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    bool rowsShown(int n) const { return page() && page()->list() && page()->list()->rows().size() == n; }
    QWidget* rowTitled(const QString& title) const
    {
        for (QWidget* r : page()->list()->rows())
            for (QLabel* l : r->findChildren<QLabel*>())
                if (l->text() == title)
                    return r;
        return nullptr;
    }
    ChatPanel* openChat(const QString& title)
    {
        if (!waitUntil([&] { return rowsShown(2); }))
            return nullptr;
        tap(rowTitled(title));
        waitUntil([&] { return page()->chat() != nullptr; });
        return page()->chat();
    }
    bool isRight(const MsgBubble* b) const
    {
        const QRect r(b->bubble()->mapTo(page()->chat(), QPoint(0, 0)), b->bubble()->size());
        return r.center().x() > page()->chat()->width() / 2;
    }

    tavrin::testing::FakeBackend backend;
    TicketsBackendState state;
    std::optional<tavrin::testing::LoopbackRestClient> rest;
    std::shared_ptr<tavrin::testing::FakeTime> time = std::make_shared<tavrin::testing::FakeTime>();
    std::shared_ptr<TicketChatBloc> bloc;
    ui::KitEnvironment env;
    QWidget window;
    ui::KitOverlay* overlay = nullptr;
    qint64 quietId = 0, talkId = 0;
    int uuids = 0;
};

TEST_P(TicketPageTest, TheSheetListsTheTicketsWithTheirStatusAndOpensTheChatOfATappedOne)
{
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(overlay->panel()->geometry(), chatSheetRect(window.size(), env.isAr()));
    ASSERT_TRUE(waitUntil([&] { return rowsShown(2); }));
    QWidget* row = rowTitled(QStringLiteral("Drawer <b>stuck</b>"));
    ASSERT_NE(row, nullptr) << "the title shows its characters";
    auto* chip = row->findChild<ui::AppStatusChip*>();
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->toneColor().rgba(), 0xFFFFC107u);
    EXPECT_EQ(page()->chat(), nullptr);

    tap(row);
    ASSERT_TRUE(waitUntil([&] { return page()->chat() && page()->chat()->bubbles().size() == 2; }));
    tavrin::testing::settle();
    const QList<MsgBubble*> bubbles = page()->chat()->bubbles();
    // Top to bottom: Sara's question, then my answer, the newest.
    EXPECT_EQ(bubbles.at(0)->data().message, QStringLiteral("How can we help?"));
    EXPECT_FALSE(bubbles.at(0)->data().isSender);
    EXPECT_EQ(bubbles.at(0)->data().senderName, QStringLiteral("Support Sara"));
    EXPECT_TRUE(bubbles.at(1)->data().isSender);
    EXPECT_TRUE(bubbles.at(1)->data().delivered);
    // Own messages on the right, others on the left, in Arabic too.
    EXPECT_FALSE(isRight(bubbles.at(0)));
    EXPECT_TRUE(isRight(bubbles.at(1)));
}

TEST_P(TicketPageTest, ATicketWithoutMessagesSaysSoAndABlankMessageIsNotSent)
{
    ChatPanel* chat = openChat(QStringLiteral("Quiet ticket"));
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(waitUntil([&] { return chat->showsEmptyState(); }));
    EXPECT_TRUE(chat->bubbles().isEmpty());
    const auto sends = [&] {
        int n = 0;
        for (const auto& c : state.callsTo(QStringLiteral("ticket")))
            n += c.query.endsWith(QStringLiteral("/chats")) && c.body.value("method").toString() == QLatin1String("post");
        return n;
    };
    chat->messageBox()->setPlainText(QStringLiteral("  \n  "));
    tap(chat->sendButton());
    tavrin::testing::settle();
    EXPECT_EQ(sends(), 0);
    EXPECT_EQ(chat->messageBox()->toPlainText(), QStringLiteral("  \n  "));
    EXPECT_TRUE(chat->showsEmptyState());
}

TEST_P(TicketPageTest, AFailedSendOffersResendAndTheResentMessageIsConfirmed)
{
    ChatPanel* chat = openChat(QStringLiteral("Quiet ticket"));
    ASSERT_NE(chat, nullptr);
    state.failure = tavrin::testing::FakeResponse::json(QJsonObject{{"message", "down"}}, 500);
    chat->messageBox()->setPlainText(QStringLiteral("  hello  "));
    tap(chat->sendButton());
    EXPECT_TRUE(chat->messageBox()->toPlainText().isEmpty());
    const bool failedShown = waitUntil([&] {
        const auto b = chat->bubbles();
        return b.size() == 1 && b.at(0)->resendLink() != nullptr;
    });
    ASSERT_TRUE(failedShown);
    MsgBubble* failed = chat->bubbles().at(0);
    EXPECT_EQ(failed->data().message, QStringLiteral("hello"));
    EXPECT_EQ(failed->data().error, env.tx(QStringLiteral("Error occurred  "), QStringLiteral("حدث خطأ")));
    // The new bubble is placed once the panel's layout has run.
    EXPECT_TRUE(waitUntil([&] { return isRight(failed); }));

    state.failure.reset();
    tap(failed->resendLink());
    ASSERT_TRUE(waitUntil([&] {
        const auto b = chat->bubbles();
        return b.size() == 1 && !b.at(0)->resendLink() && b.at(0)->data().delivered;
    }));
    EXPECT_EQ(chat->bubbles().at(0)->data().message, QStringLiteral("hello"));
    ASSERT_NE(state.ticket(quietId), nullptr);
    ASSERT_EQ(state.ticket(quietId)->chats.size(), 1);
    EXPECT_EQ(state.ticket(quietId)->chats.at(0).text, QStringLiteral("hello"));
}

INSTANTIATE_TEST_SUITE_P(Languages, TicketPageTest, ::testing::Values("en", "ar"));

} // namespace
} // namespace tavrin::tickets
