#pragma once

#include "core/time/clock.h"

#include <QImage>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <memory>

namespace tavrin::session {

class AppSessionPrefs;

// What the first screen starts once its wait is over.
struct SplashDeps {
    // Sends the sign-in container its start (the router leaves the splash once it knows).
    std::function<void()> startSignIn;
    // Reads "session.is_logged_in".
    std::shared_ptr<AppSessionPrefs> prefs;
    // Reads the websocket manager's provider, whose first read creates the manager.
    std::function<void()> startRealtime;
    TimerFactory* timers = nullptr; // none: Qt's timers
};

// The screen of the first route: the product logo and its short name, while the session is
// read and the sign-in container decides. It never navigates: the router's redirect does.
class SplashView : public QWidget {
    Q_OBJECT
public:
    explicit SplashView(SplashDeps deps, QWidget* parent = nullptr);
    ~SplashView() override;

    static constexpr int kWaitMs = 2000;
    [[nodiscard]] bool started() const { return m_started; }
    // The intro at a point of its 1200 ms (pictures); none lets it run.
    void holdIntroAt(std::optional<int> ms);
    [[nodiscard]] QSize sizeHint() const override { return {360, 120}; }

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    void afterWait();

    SplashDeps m_deps;
    std::unique_ptr<TimerFactory> m_ownTimers;
    std::unique_ptr<Timer> m_wait;
    QImage m_logo;
    QVariantAnimation m_intro;
    double m_elapsed = 0;
    bool m_waiting = false;
    bool m_started = false;
};

} // namespace tavrin::session
