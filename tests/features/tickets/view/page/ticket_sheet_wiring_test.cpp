// The ticket sheet as the app opens it: through the slice's support-chat hook over the locator the
// injection container fills, with only the ticket calls sent to the loopback backend's routes.
#include "../../../../app/root/wired_pages.h"

#include "core/networking/api_routes.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_slide_action.h"
#include "core/utils/widgets/common/drop_down.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/tickets/data/datasources/tickets_data_source.h"
#include "features/tickets/view/page/ticket_page.h"
#include "features/tickets/view/page/ticket_sheet_hook.h"
#include "features/tickets/view/state/ticket_chat_bloc.h"
#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/loopback_rest_client.h"
#include "support/fake_backend/tickets_routes.h"
#include "support/pull_gesture.h"
#include "support/wait.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QTest>
#include <QtMath>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::testing;

namespace {

struct WiredSheet {
    // The backend's state outlives the app, whose last requests it may still answer.
    TicketsBackendState desk;
    FakeBackend backend;
    std::optional<LoopbackRestClient> rest;
    std::optional<WiredPages> pages;

    explicit WiredSheet(int tickets, QSize window = {1280, 860}, const QString& language = QStringLiteral("en"))
    {
        ui::defaultKitEnv()->setLanguage(language);
        desk.actorId = 1;
        desk.people = {{1, QStringLiteral("Me")}, {2, QStringLiteral("Support Sara")}};
        for (int i = 0; i < tickets; ++i) {
            TicketsBackendState::Ticket t;
            t.title = QStringLiteral("Till ticket %1").arg(i);
            t.creatorId = 1;
            t.participantIds = {1, 2};
            desk.addTicket(t);
        }
        net::ApiRoutes::install({{net::ApiRoute::ticket, "/api/tickets"}, {net::ApiRoute::employee_list, "/api/employees"}});
        installTicketsRoutes(backend, desk);
        EXPECT_TRUE(backend.listen());
        rest.emplace(loopbackNetwork(backend.port(), QStringLiteral("tenant.test")), loopbackSession(DeviceMode::personal));
        rest->dio->setUserToken(QStringLiteral("USER-TOKEN"));
        auto api = rest->api;
        pages.emplace(window, [api](ServiceLocator& sl) {
            sl.overrideForTest<tickets::TicketsDataSource>(
                std::shared_ptr<tickets::TicketsDataSource>(std::make_shared<tickets::TicketsDataSourceImpl>(api)));
        });
        pages->window.show();
        auto open = tickets::supportChatOpener(pages->app.sl);
        EXPECT_TRUE(open) << "the app registers the ticket container";
        if (open)
            open(&pages->window);
        pages->settle();
    }
    ~WiredSheet() { ui::defaultKitEnv()->setLanguage(QStringLiteral("en")); }
    WiredSheet(const WiredSheet&) = delete;
    WiredSheet& operator=(const WiredSheet&) = delete;
    [[nodiscard]] tickets::TicketPageContent* content() const
    {
        return pages->window.findChild<tickets::TicketPageContent*>();
    }
    [[nodiscard]] tickets::TicketsList* list() const { return content() ? content()->list() : nullptr; }
    [[nodiscard]] bool rowsShown(qsizetype n) const { return list() && list()->rows().size() == n; }
    // The list requests (a ticket's own calls go under its id).
    [[nodiscard]] int listCalls() const
    {
        int n = 0;
        for (const auto& c : desk.callsTo(QStringLiteral("ticket")))
            n += c.body.contains(QStringLiteral("query")) && !c.query.startsWith(QLatin1Char('/'));
        return n;
    }
};

// Pulled at the top of its loaded list the sheet asks for the list again, once, as its round
// button does; scrolled down, short of the threshold or in a search, a pull asks nothing.
TEST(TicketSheetWiring, TheListPulledAtItsTopAsksForItAgainButNotInASearch)
{
    WiredSheet w(12);
    ASSERT_TRUE(waitUntil([&] { return w.rowsShown(10); }));
    w.pages->settle();
    tickets::TicketsList* list = w.list();
    ASSERT_TRUE(list->pullToRefresh());
    QScrollArea* area = list->scrollArea();
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "ten rows scroll";
    ASSERT_EQ(w.listCalls(), 1);

    // Not past the load-more mark, so scrolling there asks nothing by itself.
    bar->setValue(bar->maximum() / 4);
    pullDown(*area, kFullPull);
    bar->setValue(0);
    pullDown(*area, kShortPull);
    w.pages->settle();
    EXPECT_EQ(w.listCalls(), 1);

    pullDown(*area, kFullPull);
    ASSERT_TRUE(waitUntil([&] { return w.listCalls() == 2 && w.rowsShown(10); }));
    w.pages->settle();
    EXPECT_EQ(w.listCalls(), 2) << "one pull, one request";
    EXPECT_EQ(w.desk.callsTo(QStringLiteral("ticket")).last().query, QStringLiteral("?per_page=10")) << "the first page";
    EXPECT_FALSE(w.list()->pullToRefresh()->indicator()->isVisible());

    // A search's results: no pull, and no round button either.
    auto bloc = w.pages->app.sl.get<tickets::TicketChatBloc>();
    bloc->add(tickets::TicketChatEvent::Started{false, true});
    bloc->add(tickets::TicketChatEvent::SearchTickets{QStringLiteral("Till")});
    ASSERT_TRUE(waitUntil([&] { return w.list() && !w.list()->rows().isEmpty() && w.listCalls() == 3; }));
    w.pages->settle();
    list = w.list();
    EXPECT_FALSE(list->pullToRefresh()->isEnabled());
    const int searched = w.listCalls();
    list->scrollArea()->verticalScrollBar()->setValue(0);
    pullDown(*list->scrollArea(), kFullPull);
    w.pages->settle();
    EXPECT_EQ(w.listCalls(), searched);
    auto* button = list->findChild<QWidget*>(QStringLiteral("refreshTickets"));
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isVisible());
}

// The kit's hooks as the root binds them: the floating support button ripples once a live
// message leaves a ticket unread, and the create-ticket way opens the form even while a
// ticket's chat is open.
TEST(TicketSheetWiring, TheKitsHooksFollowUnreadTicketsAndOpenTheCreateForm)
{
    WiredSheet w(2);
    ASSERT_TRUE(waitUntil([&] { return w.rowsShown(2); }));
    w.pages->settle();
    ui::KitEnvironment kit;
    tickets::bindTicketsToKit(kit, w.pages->app.sl);
    ui::TicketChatPort* chats = kit.ticketChats();
    ASSERT_NE(chats, nullptr);
    EXPECT_FALSE(chats->hasUnReadChats());
    QWidget page;
    page.resize(800, 600);
    ui::setKitEnv(&page, &kit);
    auto* fab = new ui::FloatingActionButtons({}, &page);
    EXPECT_FALSE(fab->rippling());

    auto bloc = w.pages->app.sl.get<tickets::TicketChatBloc>();
    const qint64 id = w.desk.tickets.first().id;
    bloc->receiveChat(QJsonObject{{"id", 9990},
                                  {"commentable_type", "ticket"},
                                  {"commentable_id", id},
                                  {"original_text", "Any news?"},
                                  {"text", "Any news?"},
                                  {"created_at", "2024-03-05T15:07:00Z"},
                                  {"updated_at", "2024-03-05T15:07:00Z"},
                                  {"is_read_app", 0},
                                  {"commentator", QJsonObject{{"id", 2}, {"name", "Support Sara"}}}},
                      QStringLiteral("insert"));
    ASSERT_TRUE(waitUntil([&] { return fab->rippling(); }));
    EXPECT_TRUE(chats->hasUnReadChats());
    EXPECT_TRUE(fab->ripple()->isVisibleTo(&page));

    bloc->add(tickets::TicketChatEvent::SelectTicket{bloc->state().tickets->tickets.first()});
    ASSERT_TRUE(waitUntil([&] { return w.content()->chat() != nullptr; }));
    kit.openTicketForm(&w.pages->window);
    ASSERT_TRUE(waitUntil([&] { return w.content() && w.content()->form() && !w.content()->chat(); }));
}

// The width a line edit leaves its placeholder, as it draws it: inside its style's contents,
// less its text margins and the two pixels it keeps on each side.
int placeholderRoom(QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2;
}

// A form dropdown keeps 16 px before its text and 40 px for its chevron.
int dropDownRoom(const ui::DropDownCustom* field) { return field->width() - 16 - 40; }

// Across: the form's lower fields scroll into view.
bool acrossTheSheet(const QWidget* w, const QWidget* sheet)
{
    const int left = w->mapTo(sheet, QPoint(0, 0)).x();
    return left >= 0 && left + w->width() <= sheet->width();
}

// In a 600 px window the sheet (294 px) shows one pane at a time, so the search box's hint and
// every dropdown's text of the create form are whole inside their fields, in either language; so
// they are in the narrowest sheet that stands its two panes side by side.
TEST(TicketSheetWiring, ANarrowWindowsSheetShowsItsPanesInTurnWithTheirTextsWhole)
{
    const int twoPanes = qCeil(tickets::TicketPageContent::kTwoPanesFrom / 0.49);
    for (const auto& [width, language] : {std::pair{600, "en"}, std::pair{600, "ar"}, std::pair{twoPanes, "en"},
                                          std::pair{twoPanes, "ar"}}) {
        SCOPED_TRACE(language);
        SCOPED_TRACE(width);
        WiredSheet w(2, QSize(width, 760), QString::fromLatin1(language));
        ASSERT_TRUE(waitUntil([&] { return w.rowsShown(2); }));
        w.pages->settle();
        tickets::TicketPageContent* content = w.content();
        QWidget* sheet = content->window()->findChild<QWidget*>(QStringLiteral("ticketSheet"));
        ASSERT_TRUE(sheet);
        const bool onePane = width < twoPanes;
        EXPECT_EQ(content->onePane(), onePane);

        QLineEdit* search = content->search();
        EXPECT_EQ(search->placeholderText(), language == std::string_view("en") ? QStringLiteral("search") : QStringLiteral("بحث"));
        EXPECT_TRUE(search->isVisible() && acrossTheSheet(search, sheet));
        EXPECT_GE(placeholderRoom(search), search->fontMetrics().horizontalAdvance(search->placeholderText()))
            << "the hint is cut in a field " << search->width() << " px wide";

        QWidget* newTicket = w.list()->newTicketButton();
        EXPECT_EQ(newTicket->isVisible(), onePane) << "the way to the form";
        if (newTicket->isVisible())
            QTest::mouseClick(newTicket, Qt::LeftButton);
        w.pages->settle();
        tickets::CreateTicketForm* form = content->form();
        ASSERT_TRUE(form && form->isVisible());
        EXPECT_EQ(w.list()->isVisible(), !onePane) << "one pane at a time";
        ASSERT_TRUE(form->employeeField()) << "no session: the reporter field shows";
        for (ui::DropDownCustom* field : {form->categoryField(), form->typeField(), form->employeeField()}) {
            SCOPED_TRACE(field->objectName().toStdString());
            EXPECT_TRUE(field->isVisible() && acrossTheSheet(field, sheet));
            const QFontMetrics fm(ui::themeOf(field).font(ui::TextRole::labelMedium));
            EXPECT_GE(dropDownRoom(field), fm.horizontalAdvance(field->labelText()))
                << "\"" << field->labelText().toStdString() << "\" is cut in a field " << field->width() << " px wide";
        }

        if (!onePane)
            continue;
        ASSERT_TRUE(content->backButton()->isVisible());
        QTest::mouseClick(content->backButton(), Qt::LeftButton);
        w.pages->settle();
        EXPECT_TRUE(w.list()->isVisible());
        EXPECT_FALSE(form->isVisible());

        // A ticket's chat alone, and back to the list.
        QTest::mouseClick(w.list()->rows().first(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return content->chat() && content->chat()->isVisible(); }));
        w.pages->settle();
        EXPECT_FALSE(w.list()->isVisible());
        QTest::mouseClick(content->backButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return !content->chat(); }));
        EXPECT_TRUE(w.list()->isVisible());
    }
}

} // namespace
