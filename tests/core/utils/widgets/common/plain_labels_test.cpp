// Every label of the kit shows what it is given as its characters: a name, a status or a message
// that holds markup is never drawn as a picture or bold text. (Flash cards and badges paint their
// texts, which is plain by nature.)
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/cards/desktop_empty_pane.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_copyable_text.h"
#include "core/utils/widgets/common/app_labeled_value.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "../feedback/app_flash_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <functional>

using namespace tavrin;
using namespace tavrin::ui;
using namespace tavrin::ui::testing::flash;

namespace {

// Tags that a QLabel left on its default AutoText would take for rich text, even with plain words
// before them.
const QString kMarkup = QStringLiteral("<img src=\"file:///nonexistent/kit-probe.png\"><b>x</b>");

using PlainLabels = FlashTest;

// Each case puts the same text on screen in its own way, then all visible labels of the
// application that hold it must be set to plain text.
TEST_F(PlainLabels, EveryLabelOfTheKitShowsMarkupAsItsCharacters)
{
    struct Case {
        const char* name;
        // Widgets go into the host's layout. The toasts and snack bars ignore the host and appear
        // over the window.
        std::function<void(QWidget* host, const QString& text)> show;
    };
    const Theme& t = themeOf(&win);
    const Case cases[] = {
        {"makeLabel", [&](QWidget* h, const QString& s) { h->layout()->addWidget(makeLabel(s, t.style(TextRole::bodyMedium), t.scheme.onSurface)); }},
        {"textLabel", [](QWidget* h, const QString& s) { h->layout()->addWidget(textLabel(s)); }},
        {"ThemedLabel",
         [](QWidget* h, const QString& s) {
             h->layout()->addWidget(new ThemedLabel(s, [](const Theme& th) { return th.style(TextRole::bodySmall); },
                                                    [](const Theme& th) { return th.scheme.onSurface; }));
         }},
        {"AppStatusChip", [](QWidget* h, const QString& s) { h->layout()->addWidget(new AppStatusChip(s, {}, h)); }},
        {"AppStatusChip on a picture", [](QWidget* h, const QString& s) {
             // The same chip with its overlay option on, so that this way of building it is
             // checked as well.
             AppStatusChip::Options o;
             o.overlay = true;
             h->layout()->addWidget(new AppStatusChip(s, o, h));
         }},
        {"AppFilterChip", [](QWidget* h, const QString& s) { h->layout()->addWidget(new AppFilterChip(s, false, {}, h)); }},
        {"AppLabeledValue", [](QWidget* h, const QString& s) { h->layout()->addWidget(new AppLabeledValue(s, s, nullptr, h)); }},
        {"AppCopyableText", [](QWidget* h, const QString& s) { h->layout()->addWidget(new AppCopyableText(s, s, false, {}, h)); }},
        {"DesktopEmptyPane", [](QWidget* h, const QString& s) { h->layout()->addWidget(new DesktopEmptyPane(s, s, AppIcon::info, h)); }},
        {"snack bar", [&](QWidget*, const QString& s) { showCustomSnackBarOverlay(&win, s, true, &time); }},
        {"neutral toast", [&](QWidget*, const QString& s) { showNeutralToast(&win, s, &time); }},
        {"error toast", [&](QWidget*, const QString& s) { showErrorToastReplacing(&win, s, &time); }},
        {"snack bar message", [&](QWidget*, const QString& s) { Ctx::showSnackBarMessage(&win, AppIcon::info, s, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* host = new QWidget(&win);
        // The cases call h->layout() without a check, so the host needs its layout before show
        // runs.
        new QVBoxLayout(host);
        const QString text = QStringLiteral("Name ") + kMarkup;
        c.show(host, text);
        host->show();
        // Runs the posted layout and show events before the labels are looked for.
        QApplication::processEvents();
        int shown = 0;
        // Searches the whole application, since a message over the window is no child of the host.
        for (QWidget* w : QApplication::allWidgets()) {
            auto* label = qobject_cast<QLabel*>(w);
            // Looks for the markup within the text, as a label may add words around it. Hidden
            // labels don't count as shown.
            if (!label || !label->isVisible() || !label->text().contains(kMarkup))
                continue;
            // Without this count a case that shows its text in no QLabel would pass with nothing
            // checked. One case can count more than one label, as AppLabeledValue gets the text
            // twice.
            ++shown;
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        }
        EXPECT_GT(shown, 0) << "the text was not shown by a label";
        // Takes the case's labels with it, so the next case can't count them.
        delete host;
        // The messages given &time run on this clock. Moving it past their duration lets them go
        // without a real wait.
        time.advance(AppFlash::kDurationMs + 3500);
        QApplication::processEvents();
    }
}

// A tool tip has no text format to set, so the text itself has to be escaped, and just when it
// could be read as markup.
TEST(PlainToolTip, MarkupIsEscapedAndPlainTextLeftAlone)
{
    EXPECT_EQ(plainToolTip(QStringLiteral("Sara Ali")), QStringLiteral("Sara Ali"));
    const QString escaped = plainToolTip(QStringLiteral("Sara <b>Ali</b>"));
    EXPECT_FALSE(escaped.contains(QStringLiteral("<b>"))) << escaped.toStdString();
    EXPECT_TRUE(escaped.contains(QStringLiteral("&lt;b&gt;"))) << escaped.toStdString();
    // If Qt took the escaped text for plain, the tool tip would show the entities themselves, such
    // as &lt;, in place of the brackets.
    EXPECT_TRUE(Qt::mightBeRichText(escaped)) << "read as markup of our own, which shows the characters";
}

} // namespace
