// The scanner page's pictures in English and Arabic, light and dark, compact and wide: the feed
// with a card of every kind, and the single-scan sheet over it.
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/employee_scanner/data/models/scan_entry_models.h"
#include "features/employee_scanner/view/page/employee_scanner_page.h"
#include "features/employee_scanner/view/page/scanner_settings_sheet.h"
#include "features/employee_scanner/view/page/scanner_shells.h"
#include "support/artifact_writer.h"
#include "support/fake_camera.h"
#include "support/fake_time.h"
#include "support/look_window.h"
#include "support/wait.h"

#include <QJsonArray>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <algorithm>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::employee_scanner;
namespace ev = scanner_event;

namespace {

// Answers each code at once: a full pass, a request, or the refusal its name says.
class PictureResolve final : public ResolveScanUseCase {
public:
    // The base is handed a null argument, since call() is overridden here and builds its answers
    // from the maps below without going through the base.
    PictureResolve() : ResolveScanUseCase(nullptr) {}
    // No path here awaits anything, so the task is complete when the call returns and no answer is
    // left waiting for the fake time. The match is exact: OFFLINE gives a connection failure, GONE
    // a 404 and PASS the full pass. Other codes, REQUEST included, fall through to the request
    // card, so a misspelt code draws a request instead of failing.
    QCoro::Task<Result<ScanEntry>> call(ResolveScanParams params) override
    {
        const QString v = params.scan.value;
        if (v == QLatin1String("OFFLINE"))
            co_return fail(Failure::ofRemoteCall(RestClientException::connection({QStringLiteral("x"), {}}, std::nullopt, {})));
        if (v == QLatin1String("GONE"))
            co_return fail(Failure::ofRemoteCall(RestClientException::customBackend({QStringLiteral("x"), {}}, 404, {})));
        co_return ScanEntryModel::fromMap(v == QLatin1String("PASS") ? pass() : request()).toEntity();
    }

    // QJsonValue reads a const char* as UTF-8, so the Arabic texts depend on this source being
    // saved in UTF-8. Both languages travel in one map, which lets the same card serve the English
    // and the Arabic pictures.
    static QJsonObject text(const char* en, const char* ar) { return QJsonObject{{"en", en}, {"ar", ar}}; }
    // One record with a header badge, a metric block, a fields block that also carries a call
    // intent, and a primary action, so that a single card brings all these parts into the picture.
    static QJsonObject pass()
    {
        return QJsonObject{
            {"type", "loyalty_pass"},
            {"id", 1001},
            {"header", QJsonObject{{"title", "Mona Saleh"}, {"badge", QJsonObject{{"label", text("Gold", "ذهبي")}, {"color", "#B8860B"}}}}},
            {"blocks", QJsonArray{QJsonObject{{"kind", "metric"}, {"title", text("Points balance", "رصيد النقاط")},
                                              {"value", "1,240"}, {"metric", text("pts", "نقطة")}},
                                  QJsonObject{{"kind", "fields"},
                                              {"title", text("Customer", "العميل")},
                                              {"fields", QJsonArray{QJsonObject{{"label", text("Member since", "عضو منذ")}, {"value", "2023-04-12"}}}},
                                              {"intents", QJsonArray{QJsonObject{{"intent", "call"}, {"label", text("Phone", "الهاتف")},
                                                                                 {"value", "+971500000101"}}}}}}},
            {"actions", QJsonArray{QJsonObject{{"kind", "open_record"}, {"label", text("Open pass", "فتح البطاقة")},
                                               {"style", "primary"}, {"target", "loyalty_pass"}, {"id", 1001}}}}};
    }
    // A header and one labelled field, without badge, intents or actions: the sparse card that
    // stands beside the full one in the feed.
    static QJsonObject request()
    {
        return QJsonObject{{"type", "request"},
                           {"id", 2001},
                           {"header", QJsonObject{{"title", "Request #2001"}}},
                           {"blocks", QJsonArray{QJsonObject{{"kind", "fields"},
                                                             {"fields", QJsonArray{QJsonObject{{"label", text("Kind", "النوع")},
                                                                                               {"value", text("Gift card", "بطاقة هدية")}}}}}}}};
    }
};

// The order of the members matters. They are destroyed in reverse, so the window goes before env,
// and env before time, whose raw pointer env holds. With time declared below env, env would be
// left with a dangling pointer during teardown.
struct ScannerShot {
    std::shared_ptr<tavrin::testing::FakeTime> time = std::make_shared<tavrin::testing::FakeTime>();
    std::shared_ptr<InMemoryPreferenceStore> store = std::make_shared<InMemoryPreferenceStore>();
    ui::KitEnvironment env;
    QWidget window;
    std::shared_ptr<EmployeeScannerBloc> bloc;
    EmployeeScannerPage* page = nullptr;

    // With continuous true the store stays empty and the default mode applies. With false the
    // setting is written before the container is built over that store, so no event is needed to
    // reach single mode. Without withCamera the camera service stays unset, which is how the
    // unavailable camera gets into a picture.
    ScannerShot(const tavrin::testing::Look& look, bool continuous, bool withCamera = false)
    {
        if (!continuous)
            store->setValue(QStringLiteral("emp_scanner.continuous"), false);
        bloc = std::make_shared<EmployeeScannerBloc>(std::make_shared<PictureResolve>(),
                                                     std::make_shared<ScannerPrefs>(std::make_shared<PreferencesDaoImpl>(store)),
                                                     time);
        // The kit's motion (the sheets' entrance) on the same fake time, never the wall clock's.
        env.setTimeSource(time.get(), time.get());
        // Qt lays the window out and reports it visible, but nothing appears on a display. The
        // look is applied before the page is made, so the page finds its theme and language in
        // place while it is built.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        tavrin::testing::dressForLook(window, env, look.dark, QString::fromLatin1(look.lang));
        auto* l = new QVBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
        EmployeeScannerPageServices services;
        services.clock = time;
        services.timers = time;
        if (withCamera)
            services.camera = [] { return std::make_shared<tavrin::testing::FakeCamera>(); };
        page = new EmployeeScannerPage(bloc, services, &window);
        l->addWidget(page);
        // The size is set before the first show, so the page is laid out for the look's width: 480
        // gives the compact shell and 1280 the wide one, as the page's limit lies between them.
        window.resize(look.width, 800);
        window.show();
        tavrin::testing::settle();
    }
    void scan(const char* code)
    {
        // The event goes straight to the container, so no keyboard or camera input takes part. The
        // second that passes first keeps the capture times of successive scans apart.
        time->advance(1000);
        bloc->add(ev::ScanDetected{{QString::fromLatin1(code), scanning::ScannerSource::keyboardEmulation, time->now()}});
        tavrin::testing::settle();
    }
    // Sheets enter on the animation clock and the cards on the kit's: the picture waits for both.
    void land()
    {
        // Four steps of 200 ms make 800 ms of fake time. Settling after each step lets work that
        // one step started be carried on by the next, which one jump of 800 ms would not do.
        for (int i = 0; i < 4; ++i) {
            time->advance(200);
            tavrin::testing::settle();
        }
        // The search covers the whole tree under the window, property animations included. An
        // empty list satisfies none_of(), so a window without animations passes at once. After
        // 3000 ms the expectation fails, but the caller still goes on to take its picture.
        EXPECT_TRUE(tavrin::testing::waitUntil(
            [&] {
                const auto running = window.findChildren<QVariantAnimation*>();
                return std::ranges::none_of(running, [](QVariantAnimation* a) { return a->state() == QAbstractAnimation::Running; });
            },
            3000));
    }
};

} // namespace

TEST(EmployeeScannerArtifacts, TheFeedWithACardOfEveryKind)
{
    tavrin::testing::useAppFonts();
    tavrin::testing::ArtifactWriter writer(QStringLiteral("employee_scanner_feed"), tavrin::testing::atHeight(1100));
    for (const auto& look : tavrin::testing::looks(480, 1280)) {
        SCOPED_TRACE(look.suffix().toStdString());
        ScannerShot shot(look, true);
        // The feed keeps the newest first, so the scans are made from the bottom up: the pass,
        // scanned last, heads the picture, above the offline failure, the missing record and the
        // request.
        shot.scan("REQUEST");
        shot.scan("GONE");
        shot.scan("OFFLINE");
        shot.scan("PASS");
        ASSERT_EQ(shot.bloc->state().feed.size(), 4);
        // A compact window lists the feed in its sheet, opened.
        if (auto* compact = qobject_cast<EmployeeScannerCompactShell*>(shot.page->shell()))
            compact->setSheetOpen(true);
        shot.land();
        // The failures' messages come and go on their own; the picture is of the feed.
        ui::Ctx::clearSnackBarStack(shot.page);
        tavrin::testing::settle();
        // The check is that the capture returned something. What the picture shows is not compared
        // here, so the assertions before a capture have to make sure that the right screen is up.
        EXPECT_FALSE(writer.capture(shot.window, look).isEmpty());
    }
}

TEST(EmployeeScannerArtifacts, TheSingleScanSheet)
{
    tavrin::testing::useAppFonts();
    tavrin::testing::ArtifactWriter writer(QStringLiteral("employee_scanner_sheet"), tavrin::testing::atHeight(800));
    for (const auto& look : tavrin::testing::looks(480, 1280)) {
        SCOPED_TRACE(look.suffix().toStdString());
        ScannerShot shot(look, false);
        shot.scan("PASS");
        // The sheet must be up before its motion is waited for. Without this check a picture of
        // the bare page would pass.
        ASSERT_TRUE(shot.page->resultSheet());
        shot.land();
        EXPECT_FALSE(writer.capture(shot.window, look).isEmpty());
    }
}

TEST(EmployeeScannerArtifacts, TheUnavailableCamera)
{
    tavrin::testing::useAppFonts();
    tavrin::testing::ArtifactWriter writer(QStringLiteral("employee_scanner_camera_unavailable"), tavrin::testing::atHeight(700));
    for (const auto& look : tavrin::testing::looks(480, 1280)) {
        SCOPED_TRACE(look.suffix().toStdString());
        ScannerShot shot(look, true);
        // The scanner is announced before the surface changes because the switch between surfaces
        // is offered once a scanner is known, and the picture is to show it next to the
        // unavailable camera.
        shot.bloc->add(ev::ExternalScannerDetected{QStringLiteral("Zebra DS2208")});
        shot.bloc->add(ev::SurfaceChanged{ScannerInputSurface::camera});
        tavrin::testing::settle();
        EXPECT_FALSE(writer.capture(shot.window, look).isEmpty());
    }
}

TEST(EmployeeScannerArtifacts, TheSettingsSheet)
{
    tavrin::testing::useAppFonts();
    tavrin::testing::ArtifactWriter writer(QStringLiteral("employee_scanner_settings"), tavrin::testing::atHeight(800));
    for (const auto& look : tavrin::testing::looks(480, 1280)) {
        SCOPED_TRACE(look.suffix().toStdString());
        ScannerShot shot(look, true);
        // The settings start switched on with an empty store, so this one event puts a switch that
        // is off beside others that are on.
        shot.bloc->add(ev::SoundToggled{});
        showScannerSettingsSheet(shot.page, shot.bloc);
        for (int i = 0; i < 4; ++i) {
            shot.time->advance(200);
            tavrin::testing::settle();
        }
        // The sheet's entrance runs on the animation clock: the picture waits for it to land.
        EXPECT_TRUE(tavrin::testing::waitUntil(
            [&] {
                const auto running = shot.window.findChildren<QVariantAnimation*>();
                return std::ranges::none_of(running, [](QVariantAnimation* a) { return a->state() == QAbstractAnimation::Running; });
            },
            3000));
        EXPECT_FALSE(writer.capture(shot.window, look).isEmpty());
    }
}

TEST(EmployeeScannerArtifacts, TheLiveCamera)
{
    tavrin::testing::useAppFonts();
    tavrin::testing::ArtifactWriter writer(QStringLiteral("employee_scanner_camera"), tavrin::testing::atHeight(800));
    for (const auto& look : tavrin::testing::looks(480, 1280)) {
        SCOPED_TRACE(look.suffix().toStdString());
        ScannerShot shot(look, true, true);
        // Guards against a picture of the unavailable panel, which would also be captured without
        // complaint.
        ASSERT_NE(shot.page->livePanel(), nullptr);
        EXPECT_FALSE(writer.capture(shot.window, look).isEmpty());
    }
}

TEST(EmployeeScannerArtifacts, ThePausedCamera)
{
    tavrin::testing::useAppFonts();
    tavrin::testing::ArtifactWriter writer(QStringLiteral("employee_scanner_camera_paused"), tavrin::testing::atHeight(800));
    for (const auto& look : tavrin::testing::looks(480, 1280)) {
        SCOPED_TRACE(look.suffix().toStdString());
        ScannerShot shot(look, true, true);
        shot.bloc->add(ev::ScanningPaused{});
        tavrin::testing::settle();
        ASSERT_TRUE(shot.bloc->state().paused);
        EXPECT_FALSE(writer.capture(shot.window, look).isEmpty());
    }
}

TEST(EmployeeScannerArtifacts, EachShellAsItOpensAfterAScan)
{
    // The wide shell's header with its switches and the feed beside the pane; the compact shell's
    // full panel, dock and the sheet's bar.
    tavrin::testing::useAppFonts();
    tavrin::testing::ArtifactWriter writer(QStringLiteral("employee_scanner_shell"), tavrin::testing::atHeight(800));
    for (const auto& look : tavrin::testing::looks(480, 1280)) {
        SCOPED_TRACE(look.suffix().toStdString());
        ScannerShot shot(look, true, true);
        shot.bloc->add(ev::ExternalScannerDetected{QStringLiteral("Zebra DS2208")});
        shot.bloc->add(ev::SurfaceChanged{ScannerInputSurface::hardware});
        shot.scan("REQUEST");
        // These 2000 ms outlast the 1600 ms for which a new card is highlighted, so the card is
        // drawn at rest.
        shot.time->advance(2000);
        tavrin::testing::settle();
        ASSERT_EQ(shot.page->isWide(), look.width >= EmployeeScannerPage::kWideWidth);
        EXPECT_FALSE(writer.capture(shot.window, look).isEmpty());
    }
}
