#pragma once

#include "core/routing/page_transition.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/fake_time.h"

namespace tavrin::testing {

// Fake time for a kit environment (the application-wide one unless given): page transitions,
// flash cards and other timed components move only as `advance` or `settle` moves the time.
// The environment gets the system's time back when this goes.
class KitFakeTime {
public:
    explicit KitFakeTime(ui::KitEnvironment* env = ui::defaultKitEnv()) : m_env(env) { m_env->setTimeSource(&time, &time); }
    ~KitFakeTime() { m_env->setTimeSource(nullptr, nullptr); }
    KitFakeTime(const KitFakeTime&) = delete;
    KitFakeTime& operator=(const KitFakeTime&) = delete;

    // Runs a page transition to its end (the longer of the two).
    void settle() { time.advance(std::max(kPageEnterMs, kPageLeaveMs)); }
    // Runs past a flash card's time on screen and its way out, so every card shown has left.
    void outlastFlashes() { time.advance(ui::AppFlash::kDurationMs + 300); }
    void advance(qint64 ms) { time.advance(ms); }

    FakeTime time;

private:
    ui::KitEnvironment* m_env;
};

} // namespace tavrin::testing
