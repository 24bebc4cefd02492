/*
 * Saves a picture of the sign-in gate lying over the routed page, once in English and once in
 * Arabic. Each pass builds its own fixture, starts a sign-in, waits for the gate, captures the
 * window and then lets the flow finish.
 */
#include "app/root/app_root_view.h"
#include "app/root/auth_flow_progress_gate.h"
#include "core/app_session/view/app_session_scope.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/l10n/localization.h"
#include "core/routing/navigation_service.h"
#include "core/routing/navigator.h"
#include "core/routing/page_transition.h"
#include "core/storage/secure_store.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/authenticate/view/state/auth_bloc.h"
#include "support/fake_time.h"
#include "support/session/fake_auth.h"
#include "support/session/fake_session_repository.h"
#include "support/session/session_fixtures.h"
#include "gate_fixture.h"
#include "support/artifact_writer.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::session;
using namespace tavrin::session::testing;
using tavrin::testing::waitUntil;


TEST(AuthFlowProgressGate, LooksOverTheRoutedPageInEnglishAndArabic)
{
    auto options = tavrin::testing::atHeight(800);
    options.mirror = tavrin::testing::Mirror::directionOnly; // everything on it is centred
    tavrin::testing::ArtifactWriter writer(QStringLiteral("root_sign_in_gate"), options);
    for (const char* lang : {"en", "ar"}) {
        GateFixture f(true, QLocale(QLatin1String(lang)));
        f.signIn();
        ASSERT_TRUE(waitUntil([&] { return f.gate()->showing(); }));
        settle();
        writer.capture(*f.root->window(), {lang, false, 1280});
        // The gate stays up only while the fake sign-in is running, so the capture has to come
        // before the clock moves. Waiting for it to close ends the flow before the fixture is
        // destroyed.
        f.time.advance(500);
        ASSERT_TRUE(waitUntil([&] { return !f.gate()->showing(); }));
    }
}
