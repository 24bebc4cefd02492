#pragma once

#include "core/utils/widgets/lists/keyed_list_view.h"
#include "features/tickets/view/components/create_ticket_form.h"
#include "features/tickets/view/components/msg_bubble.h"
#include "features/tickets/view/components/ticket_details.h"
#include "features/tickets/view/state/ticket_chat_bloc.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>
#include <tuple>

class QLabel;
class QLineEdit;
class QPixmap;
class QPlainTextEdit;
class QScrollArea;
class QVBoxLayout;

namespace tavrin::ui {
class DropDownCustom;
class KitOverlay;
class PullToRefresh;
class Tween;
} // namespace tavrin::ui

namespace tavrin::tickets {

// What the sheet runs on: the app's one ticket container and the create form's loads.
struct TicketSheetDeps {
    std::shared_ptr<TicketChatBloc> bloc;
    CreateTicketLoads loads;
};

// The tone of a ticket's status chip: complete teal, open blue, processing amber, else grey.
[[nodiscard]] QColor ticketStatusTone(const QString& status);
// The ticket sheet's place in a window: 0.49 × 0.75 of it, from 1 % of the width in English and
// from the middle in Arabic, its top at H − H / 1.12.
[[nodiscard]] QRect chatSheetRect(QSize window, bool rtl);

// A ticket row's leading mark: a round avatar with the ticket icon and, while the ticket has
// unread messages, their count on a badge at its top end corner.
class TicketAvatar : public QWidget {
    Q_OBJECT
public:
    TicketAvatar(qint64 unread, QWidget* parent = nullptr);
    [[nodiscard]] qint64 unread() const { return m_unread; }
    // Empty while there is nothing unread.
    [[nodiscard]] QRectF badgeRect() const;
    static constexpr int kSize = 40;
    static constexpr int kBadgeOut = 6;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    qint64 m_unread = 0;
};

// One message of the thread as the chat shows it: a comment of the server's or a local message
// typed here, known by the comment's id or, for a local one, a number below 0 of its own.
// An entry holds its comment's shared handle rather than copies of its texts: a thread of
// thousands is built again for a live message at the cost of a handle per message.
struct ThreadEntry {
    qint64 key = 0;
    bool local = false;
    bool own = false;
    ChatComments::Entry chat;                   // a comment
    std::shared_ptr<const LocalMessage> typed; // a local one, to send again
    [[nodiscard]] const QString& time() const { return local ? typed->createdAt : chat->createdAt; }
    [[nodiscard]] const QString& message() const { return local ? typed->message : chat->originalText; }
    [[nodiscard]] QString senderName() const;
    // The same comment (by address) or an equal local message.
    bool operator==(const ThreadEntry& o) const
    {
        return key == o.key && local == o.local && own == o.own && chat == o.chat &&
               (typed == o.typed || (typed && o.typed && *typed == *o.typed));
    }
};

// The chat of one ticket: its top bar, the thread (oldest at the top, newest at the bottom, older
// pages asked for near the top) and the message box.
class ChatPanel : public QWidget {
    Q_OBJECT
public:
    using Thread = ui::KeyedListView<ThreadEntry>;

    ChatPanel(std::shared_ptr<TicketChatBloc> bloc, qint64 ticketId, QWidget* parent = nullptr);
    [[nodiscard]] qint64 ticketId() const { return m_ticketId; }
    [[nodiscard]] QPlainTextEdit* messageBox() const { return m_box; }
    [[nodiscard]] QWidget* sendButton() const { return m_send; }
    [[nodiscard]] Thread* thread() const { return m_thread; }
    // The messages with a row on screen (or in the margin around it), top to bottom.
    [[nodiscard]] QList<MsgBubble*> bubbles() const;
    [[nodiscard]] bool showsEmptyState() const;
    [[nodiscard]] QWidget* participants() const { return m_participants; }
    [[nodiscard]] ui::DropDownCustom* menu() const { return m_menu; }
    void send();
    // The menu's entries, by label: "Create Ticket" returns to the form, "Ticket Details" shows
    // the details pane; the action runs 150 ms after the choice.
    void chooseMenu(int entry);
    static constexpr int kMenuDelayMs = 150;
    // The menu is 9 % of the window wide, or as wide as its texts need.
    static constexpr double kMenuShare = 0.09;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void sync();
    void follow();
    void showHeader(const Ticket& ticket);
    [[nodiscard]] QList<ThreadEntry> entriesOf(const Ticket& ticket);
    [[nodiscard]] qint64 localKey(const QString& id);
    void bindRow(QWidget* row, const ThreadEntry& e);
    void fitMessageBox();

    bool m_building = false;
    bool m_buildAgain = false;
    std::shared_ptr<TicketChatBloc> m_bloc;
    qint64 m_ticketId = 0;
    QLabel* m_title = nullptr;
    QLabel* m_time = nullptr;
    QWidget* m_chipHost = nullptr;
    QWidget* m_participantsHost = nullptr;
    QWidget* m_participants = nullptr;
    ui::DropDownCustom* m_menu = nullptr;
    Thread* m_thread = nullptr;
    QPlainTextEdit* m_box = nullptr;
    QWidget* m_send = nullptr;
    // What the bar and the thread show now, so a state that changes neither rebuilds nothing.
    std::optional<std::tuple<QString, QString, QString, QList<User>>> m_headerShown;
    ChatComments m_commentsShown;
    QList<LocalMessage> m_localShown;
    qint64 m_meShown = 0;
    bool m_threadSet = false;
    QHash<QString, qint64> m_localKeys;
    qint64 m_nextLocalKey = -1;
};

// The ticket list pane: the search row and the rows of the list slice.
class TicketsList : public QWidget {
    Q_OBJECT
public:
    TicketsList(std::shared_ptr<TicketChatBloc> bloc, QLineEdit* search, QWidget* parent = nullptr);
    [[nodiscard]] QList<QWidget*> rows() const { return m_rows; }
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }
    [[nodiscard]] ui::PullToRefresh* pullToRefresh() const { return m_pull; }
    // Beside the search box while the sheet shows one pane at a time: opens the create form.
    [[nodiscard]] QWidget* newTicketButton() const { return m_newTicket; }
    void offerNewTicket(std::function<void()> onTap);
    [[nodiscard]] bool loadPending() const;
    static constexpr double kLoadAt = 0.85;
    static constexpr int kLoadStepPx = 95;
    static constexpr int kLoadDelayMs = 500;
    static constexpr int kNarrowWidth = 240;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void rebuild();
    void onScrolled(int position);

    std::shared_ptr<TicketChatBloc> m_bloc;
    QLineEdit* m_search;
    QWidget* m_refresh = nullptr;
    QWidget* m_newTicket = nullptr;
    std::function<void()> m_onNewTicket;
    QScrollArea* m_scroll = nullptr;
    ui::PullToRefresh* m_pull = nullptr;
    int m_lastLoadAt = 0;
    bool m_narrow = false;
    std::unique_ptr<Timer> m_loadTimer;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_content = nullptr;
    QLabel* m_status = nullptr;
    QList<QWidget*> m_rows;
};

// The two panes of the sheet: the list (4 of 9) and the chat of the selected ticket (5 of 9).
// A sheet too narrow for both shows one at a time: the list, or the form or chat with a way back.
class TicketPageContent : public QWidget {
    Q_OBJECT
public:
    TicketPageContent(TicketSheetDeps deps, QWidget* parent = nullptr);
    // Narrower than this the panes take turns.
    static constexpr int kTwoPanesFrom = 520;
    [[nodiscard]] bool onePane() const { return m_onePane; }
    // In one-pane mode: the form or the chat shows, not the list or the details.
    [[nodiscard]] bool showsSecondPane() const { return !m_onePane || m_onSecond; }
    [[nodiscard]] QWidget* backButton() const { return m_back; }
    // The bar's "Tickets": a tap on it goes back as the chevron does.
    [[nodiscard]] QWidget* backLabel() const { return m_backLabel; }
    [[nodiscard]] TicketsList* list() const { return m_list; }
    [[nodiscard]] TicketDetails* details() const { return m_details; }
    [[nodiscard]] ChatPanel* chat() const { return m_chat; }
    [[nodiscard]] CreateTicketForm* form() const { return m_form; }
    [[nodiscard]] QLineEdit* search() const { return m_search; }
    // The second pane's change between the form and a chat (or one chat and another's).
    static constexpr int kPaneFadeMs = 300;
    // The picture of what the second pane showed, fading out over the new content; none once
    // the fade has ended.
    [[nodiscard]] QWidget* fadingOut() const { return m_fadingOut; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void sync();
    void syncPanes();
    void showPanes();
    void goBack();
    void openForm();
    void crossFade(const QPixmap& last, QRect where, QWidget* incoming);
    void endFade();

    bool m_inSync = false;
    bool m_syncAgain = false;
    TicketSheetDeps m_deps;
    std::shared_ptr<TicketChatBloc> m_bloc;
    QLineEdit* m_search;
    QPointer<TicketsList> m_list;
    QPointer<TicketDetails> m_details;
    using DetailsKey = std::tuple<qint64, QString, QString, QString, QString, std::optional<User>, QList<User>, User>;
    std::optional<DetailsKey> m_detailsShown; // what the details pane shows
    QPointer<ChatPanel> m_chat;
    QPointer<CreateTicketForm> m_form;
    QWidget* m_first = nullptr;
    QWidget* m_second = nullptr;
    QWidget* m_rule = nullptr;
    QWidget* m_backBar = nullptr;
    QWidget* m_back = nullptr;
    QWidget* m_backLabel = nullptr;
    bool m_onePane = false;
    bool m_onSecond = false;
    // What the last sync saw, so a change of selection or of the details moves between panes.
    std::optional<qint64> m_lastSelected;
    bool m_lastDetails = false;
    QPointer<QWidget> m_fadingOut;
    QPointer<ui::Tween> m_fade;
};

class ChatModal {
public:
    // Opens the ticket sheet over the caller's window and returns at once.
    static ui::KitOverlay* show(QWidget* context, const TicketSheetDeps& deps);
};

} // namespace tavrin::tickets
