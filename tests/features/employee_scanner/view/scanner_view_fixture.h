/*
 * Sets up a real EmployeeScannerBloc and KitEnvironment for card tests and scripts what they
 * depend on, so a test picks each outcome and then reads back what was asked. A code goes from
 * scan() to the bloc, from there to ScriptedResolve, and the result reaches the cards through the
 * shared services. One FakeTime drives the kit, the bloc and the services, so nothing here
 * advances on its own. Tests set the scripted fields first, then add cards, scan, and look.
 */
#pragma once

// The scanner's cards on their own: a window dressed for a look, the kit and the cards on one fake
// time, a container over an answer the test scripts, and the services the cards share.
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/employee_scanner/data/models/scan_entry_models.h"
#include "features/employee_scanner/view/cards/scan_card_services.h"
#include "features/employee_scanner/view/state/employee_scanner_bloc.h"
#include "support/fake_time.h"
#include "support/look_window.h"
#include "support/wait.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace tavrin::testing {

// Answers each code as the test says; a code that starts with "GONE" is a missing record, one that
// starts with "OFFLINE" a connection failure, any other a pass.
class ScriptedResolve final : public employee_scanner::ResolveScanUseCase {
public:
    // The base gets no repository because call() is replaced in full and does not fall back to it.
    ScriptedResolve() : ResolveScanUseCase(nullptr) {}
    int calls = 0;
    // Left empty, this means the stock pass() card, so an empty object cannot be scripted as an
    // answer.
    QJsonObject card;
    QCoro::Task<Result<employee_scanner::ScanEntry>> call(employee_scanner::ResolveScanParams params) override
    {
        // Counted before the branches, so failed resolutions are included. The prefixes are also
        // tested before `card` is used: "GONE-1" fails even when a card is set.
        ++calls;
        const QString v = params.scan.value;
        if (v.startsWith(QLatin1String("OFFLINE")))
            co_return fail(Failure::ofRemoteCall(RestClientException::connection({QStringLiteral("x"), {}}, std::nullopt, {})));
        if (v.startsWith(QLatin1String("GONE")))
            co_return fail(Failure::ofRemoteCall(RestClientException::customBackend({QStringLiteral("x"), {}}, 404, {})));
        co_return employee_scanner::ScanEntryModel::fromMap(card.isEmpty() ? pass() : card).toEntity();
    }
    static QJsonObject pass()
    {
        return QJsonObject{{"type", "loyalty_pass"},
                           {"id", 1001},
                           {"header", QJsonObject{{"title", "Mona Saleh"}}},
                           {"actions", QJsonArray{QJsonObject{{"kind", "open_record"}, {"label", "Open pass"},
                                                              {"target", "loyalty_pass"}, {"id", 1001}}}}};
    }
};

// Signs an address for each ask, or refuses as the test sets.
class ScriptedActionUrl final : public employee_scanner::CodeActionUrlUseCase {
public:
    ScriptedActionUrl() : CodeActionUrlUseCase(nullptr) {}
    // Stays in force for every ask until the test resets it. The ask is recorded in `asked` first,
    // so refused asks can be checked too.
    std::optional<Failure> refusal;
    QList<employee_scanner::CodeActionParams> asked;
    QCoro::Task<Result<QUrl>> call(employee_scanner::CodeActionParams params) override
    {
        asked << params;
        if (refusal)
            co_return fail(*refusal);
        co_return QUrl(QStringLiteral("https://t1.stores.test/records/%1/%2?signature=s").arg(params.target).arg(params.id));
    }
};

// Member order matters: `time` comes first and so is destroyed last, after the environment, window
// and bloc that use it. The service callbacks capture `this`, so the object must stay where it was
// built and outlive any call to them.
struct ScannerCardsFixture {
    std::shared_ptr<FakeTime> time = std::make_shared<FakeTime>();
    ui::KitEnvironment env;
    QWidget window;
    QVBoxLayout* column = nullptr;
    std::shared_ptr<ScriptedResolve> resolve = std::make_shared<ScriptedResolve>();
    std::shared_ptr<ScriptedActionUrl> actionUrl = std::make_shared<ScriptedActionUrl>();
    std::shared_ptr<employee_scanner::EmployeeScannerBloc> bloc;
    std::shared_ptr<employee_scanner::ScanCardServices> services = std::make_shared<employee_scanner::ScanCardServices>();
    QList<QUrl> openedOutside;
    // What openExternally reports back. The address is recorded in openedOutside either way, so a
    // test can check the attempt and the failure together.
    bool outsideOpens = true;
    QList<QUrl> openedInApp;

    explicit ScannerCardsFixture(const QString& lang = QStringLiteral("en"), bool dark = false)
    {
        auto store = std::make_shared<InMemoryPreferenceStore>();
        bloc = std::make_shared<employee_scanner::EmployeeScannerBloc>(
            resolve, std::make_shared<employee_scanner::ScannerPrefs>(std::make_shared<PreferencesDaoImpl>(store)), time);
        // The environment takes raw pointers, one as clock and one as timers, both to the same
        // object. It is set before any card exists so that no card starts on real time.
        env.setTimeSource(time.get(), time.get());
        // Lets show() below make the window visible to Qt, with layout and events, without putting
        // it on the screen.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        dressForLook(window, env, dark, lang);
        column = new QVBoxLayout(&window);
        services->clock = time;
        services->timers = time;
        services->actionUrl = actionUrl;
        services->bloc = bloc;
        services->backendHosts = {QStringLiteral("stores.test")};
        services->mapsHost = QStringLiteral("maps.example.test");
        services->openExternally = [this](const QUrl& url) {
            openedOutside << url;
            return outsideOpens;
        };
        // Finishes at once and does not call the refresh callback it is handed. The address is
        // taken by value, so the coroutine frame owns it.
        services->openInAppPage = [this](QWidget*, QUrl url, QString, employee_scanner::ScanCardServices::Refresh) -> QCoro::Task<> {
            openedInApp << url;
            co_return;
        };
        window.resize(480, 900);
        window.show();
    }
    // Runs before the members are destroyed, so the environment drops its raw pointers while
    // `time` is still alive.
    ~ScannerCardsFixture() { env.setTimeSource(nullptr, nullptr); }

    // The layout hands the widget to the window, which then owns and deletes it; callers keep only
    // a plain pointer.
    template <class W>
    W* add(W* w)
    {
        column->addWidget(w);
        settle();
        return w;
    }
    // Hands the scan straight to the bloc, with no arbiter and no Started event. Time moves first,
    // so successive scans carry stamps at least 1000 ms apart.
    void scan(const QString& code)
    {
        time->advance(1000);
        bloc->add(employee_scanner::scanner_event::ScanDetected{{code, scanning::ScannerSource::keyboardEmulation, time->now()}});
        settle();
    }
    void advance(qint64 ms)
    {
        time->advance(ms);
        settle();
    }
    static void settle() { tavrin::testing::settle(); }
};

} // namespace tavrin::testing
