// Pictures of the command palette in English and Arabic, light and dark, compact and wide: the
// command list, a filtered list, the input step, a check running, a failed check's toast, and a
// session that admits no command.
#include "core/l10n/localization.h"
#include "features/palette/domain/search_command_registry.h"
#include "features/palette/view/global_search_modal.h"
#include "support/artifact_writer.h"
#include "support/fake_time.h"
#include "support/look_window.h"
#include "support/wait.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::palette;
using namespace tavrin::testing;

namespace {

// Every command the palette has, as the registry words them, with the two quick actions.
SearchCommands allCommands(bool arabic, SearchVerifier orders)
{
    // Only the orders command is given a verifier; the others keep their empty default. The
    // registry takes its wording from the active locale while the quick actions follow the arabic
    // flag, so setLanguage() must have run for the same language first.
    SearchVerifiers v;
    v.orders = std::move(orders);
    SearchCommands out = commandsForLocale(Localization::instance(), v);
    // Appends to the end, so the quick actions follow the registry's commands. They get no action,
    // as the pictures show them but never run them.
    auto quick = [&](const char* id, const char* en, const char* ar) {
        SearchCommand c;
        c.isQuickAction = true;
        c.id = QString::fromLatin1(id);
        c.groupId = QStringLiteral("QUICK_ACTIONS");
        c.groupLabel = arabic ? QStringLiteral("إجراءات سريعة") : QStringLiteral("Quick Actions");
        c.title = arabic ? QString::fromUtf8(ar) : QString::fromLatin1(en);
        c.subtitle = arabic ? QStringLiteral("فتح مباشرةً") : QStringLiteral("Open directly");
        out.push_back(c);
    };
    quick("qa-scan-order", "Scan Order", "امسح الطلب");
    quick("qa-create-ticket", "Create Ticket", "إنشاء تذكرة");
    return out;
}

// The palette's card centred on a page, as the dialog stands over the screen.
struct PaletteWindow {
    // Declared first so that it is destroyed last: the environment and the bloc both refer to this
    // clock.
    FakeTime time;
    ui::KitEnvironment env;
    QWidget window;
    std::shared_ptr<GlobalSearchBloc> bloc = std::make_shared<GlobalSearchBloc>(time);
    GlobalSearchDialog* dialog = nullptr;

    PaletteWindow(const Look& look, SearchCommands commands)
    {
        // This window has an environment of its own, which gets the fake clock before the dialog
        // is built.
        env.setTimeSource(&time, &time);
        // Qt lays the window out and treats it as shown without putting it on the screen, so it
        // can be captured.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        dressForLook(window, env, look.dark, QString::fromLatin1(look.lang));
        // The dialog is built directly here, without GlobalSearchModal::show, so the commands have
        // to be put into the bloc by hand. Settling lets the bloc take them in before the dialog
        // is created on its state.
        bloc->add(GlobalSearchReset{std::move(commands)});
        settle();
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(16, 24, 16, 24);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        PaletteEnv penv;
        penv.bloc = bloc;
        dialog = new GlobalSearchDialog(penv, &window);
        // Equal minimum and maximum pin the card to the palette's width for this look, while the
        // stretches on both sides centre it.
        dialog->setMaximumWidth(paletteWidth(look.width));
        dialog->setMinimumWidth(paletteWidth(look.width));
        row->addWidget(dialog);
        row->addStretch(1);
        column->addLayout(row);
        column->addStretch(1);
        window.show();
        runOut();
    }
    // A destructor's body runs before its members are destroyed, so the environment lets go of the
    // clock while both still exist.
    ~PaletteWindow() { env.setTimeSource(nullptr, nullptr); }

    void runOut()
    {
        settle();
        time.advance(400);
        settle();
    }
    void enter(QWidget* field)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(field, &press);
        runOut();
    }
};

// Changes the locale of the whole process, and a language other than "ar" counts as English. Call
// it before building the commands and the window, which take their texts from it.
void setLanguage(const Look& look)
{
    Localization::instance().setActiveLocale(QLocale(QString::fromLatin1(look.lang) == QLatin1String("ar") ? QLocale::Arabic
                                                                                                           : QLocale::English));
}

class PaletteArtifacts : public ::testing::Test {
protected:
    // Runs even when an assertion leaves a test early, so an Arabic look does not leak into later
    // tests.
    void TearDown() override { Localization::instance().setActiveLocale(QLocale(QLocale::English)); }
};

} // namespace

TEST_F(PaletteArtifacts, TheCommandList)
{
    ArtifactWriter writer(QStringLiteral("palette_list"), atHeight(620));
    for (const Look& look : looks(600, 1280)) {
        setLanguage(look);
        PaletteWindow w(look, allCommands(QString::fromLatin1(look.lang) == QLatin1String("ar"), {}));
        // The second row focused, the pointer elsewhere.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(w.dialog->filterField(), &down);
        w.runOut();
        writer.capture(w.window, look);
    }
}

TEST_F(PaletteArtifacts, AFilteredList)
{
    ArtifactWriter writer(QStringLiteral("palette_filtered"), atHeight(360));
    for (const Look& look : looks(600, 1280)) {
        setLanguage(look);
        const bool arabic = QString::fromLatin1(look.lang) == QLatin1String("ar");
        PaletteWindow w(look, allCommands(arabic, {}));
        // Typed as the keyboard would (the test keys are ASCII only).
        w.dialog->filterField()->insert(arabic ? QStringLiteral("تذكرة") : QStringLiteral("ticket"));
        w.runOut();
        // In both languages the typed word fits just the "Create Ticket" row. Anything else ends
        // the test before a misleading picture is written.
        ASSERT_EQ(w.dialog->rows().size(), 1);
        writer.capture(w.window, look);
    }
}

TEST_F(PaletteArtifacts, TheInputStepIdleVerifyingAndFailed)
{
    ArtifactWriter idle(QStringLiteral("palette_input"), atHeight(240));
    ArtifactWriter verifying(QStringLiteral("palette_verifying"), atHeight(240));
    ArtifactWriter failed(QStringLiteral("palette_failure_toast"), atHeight(240));
    for (const Look& look : looks(600, 1280)) {
        setLanguage(look);
        const bool arabic = QString::fromLatin1(look.lang) == QLatin1String("ar");
        // The check has to exist before the window that owns the clock, so it refers to this
        // pointer, which is filled in once the window is built. No check starts before Enter is
        // pressed in the input step, well after that.
        FakeTime* clock = nullptr;
        // A check that finds nothing after a second.
        SearchVerifier check = [&clock](QString) -> QCoro::Task<SearchVerification> {
            co_await delay(*clock, 1000);
            co_return SearchVerificationNotFound{};
        };
        PaletteWindow w(look, allCommands(arabic, check));
        clock = &w.time;
        w.enter(w.dialog->filterField());
        ASSERT_TRUE(w.dialog->inputField());
        idle.capture(w.window, look);
        QTest::keyClicks(w.dialog->inputField(), QStringLiteral("987654"));
        // Sent by hand because enter() would move the clock on by 400 ms. Here 300 of the check's
        // 1000 ms pass before the busy picture, and 800 more bring it to 1100, past the answer.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w.dialog->inputField(), &press);
        settle();
        w.time.advance(300);
        settle();
        verifying.capture(w.window, look);
        w.time.advance(800);
        settle();
        // The toast slides in on Qt's animation clock.
        QTest::qWait(700);
        failed.capture(w.window, look);
    }
}

TEST_F(PaletteArtifacts, NoCommands)
{
    ArtifactWriter writer(QStringLiteral("palette_no_commands"), atHeight(260));
    for (const Look& look : looks(600, 1280)) {
        setLanguage(look);
        // An empty command list, with nothing typed, so the picture shows the palette's empty
        // state and not a filter without matches.
        PaletteWindow w(look, {});
        writer.capture(w.window, look);
    }
}
