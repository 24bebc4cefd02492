#pragma once

#include "core/components/database/src/connection/app_database.h"
#include "core/components/database/src/tables/sync/dataset_sync_progress_table.h"
#include "features/point_of_sale/view/till/till_environment.h"

#include <QDateTime>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QVariantAnimation;

namespace tavrin {
class Clock;
class Timer;
class TimerFactory;
} // namespace tavrin

namespace tavrin::ui {
class ScaleFadeEffect;
} // namespace tavrin::ui

namespace tavrin::pos::till {

// The figures of the reload overlay, apart from the screen.
namespace reload {

enum class Status { idle, loading, done, failed };
enum class ItemStatus { waiting, active, done };

// "categories", "items", "customers", in this order.
[[nodiscard]] const std::vector<QString>& datasetKeys();
[[nodiscard]] QString datasetName(const QString& key, bool arabic);
[[nodiscard]] ItemStatus itemStatus(const db::DatasetSyncProgressData* row);
// 7s, 1m 05s, 1h 02m 05s.
[[nodiscard]] QString formatElapsed(qint64 seconds);
// The shown count after one 50 ms step towards `target`: 5 % of the gap, at least one record.
[[nodiscard]] qint64 countStep(qint64 shown, qint64 target);
// The mean progress over the three datasets, 0 to 1.
[[nodiscard]] double overallPercent(Status status, const std::map<QString, db::DatasetSyncProgressData>& rows,
                                    const std::map<QString, qint64>& shown);
// A row's small bar.
[[nodiscard]] double rowBar(ItemStatus status, std::optional<qint64> total, qint64 count);
// The pause before automatic retry number `retryCount` (0-based): 5, 10, 20, 30, 60 s.
[[nodiscard]] int retryPauseSeconds(int retryCount);

} // namespace reload

// The card over the selling screen that starts the full reload of the catalogue and customers
// (which also starts the sync loops) and follows its progress from the database.
class ReloadDataOverlay : public QWidget {
    Q_OBJECT
public:
    ReloadDataOverlay(std::shared_ptr<TillEnvironment> env, std::function<void()> onClose, QWidget* parent = nullptr);
    ~ReloadDataOverlay() override;

    static constexpr int kCardWidth = 420;
    static constexpr int kEntryMs = 400;
    static constexpr double kEntryStartScale = 0.9;
    static constexpr int kOverallBarMs = 400;
    static constexpr int kRowBarMs = 300;
    static constexpr int kMaxRetries = 5;

    [[nodiscard]] reload::Status status() const { return m_status; }
    [[nodiscard]] qint64 elapsedSeconds() const { return m_elapsed; }
    [[nodiscard]] bool stalled() const { return m_stalled; }
    [[nodiscard]] int retryCount() const { return m_retryCount; }
    [[nodiscard]] qint64 shownCount(const QString& key) const;
    [[nodiscard]] double overallPercent() const;
    [[nodiscard]] QWidget* card() const { return m_card; }
    // The texts on screen, for tests: title, subtitle, percent, status line, footer button, elapsed.
    [[nodiscard]] QString subtitleText() const;
    [[nodiscard]] QString percentText() const;
    [[nodiscard]] QString statusLineText() const; // empty when hidden
    [[nodiscard]] QAbstractButton* actionButton() const { return m_action; } // none while loading
    [[nodiscard]] QAbstractButton* backButton() const { return m_back; }
    [[nodiscard]] QString elapsedText() const; // empty when hidden
    // A dataset row's texts: the pill and the line under the name.
    [[nodiscard]] QString rowPill(const QString& key) const;
    [[nodiscard]] QString rowLine(const QString& key) const;
    [[nodiscard]] double rowBarValue(const QString& key) const;
    // What a bar shows now, while it moves to its value ("overall" or a dataset key).
    [[nodiscard]] double shownBar(const QString& key) const;
    // The entry's state: backdrop share (0 to 1) and the card's scale.
    [[nodiscard]] double backdropShare() const { return m_entryValue; }
    [[nodiscard]] double cardScale() const { return m_cardScale; }
    [[nodiscard]] bool entryRunning() const;
    void finishEntryAnimation();
    void startReload();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void onPhase(const QString& phase);
    void onProgress(const std::vector<db::DatasetSyncProgressData>& rows);
    void ensureTimersRunning();
    void stopTimers();
    void fireReload();
    QCoro::Task<void> runReload();
    void onElapsedTick();
    void onCountTick();
    void render();
    void syncBars();
    void setEntryProgress(double t);
    [[nodiscard]] QDateTime nowUtc() const;
    [[nodiscard]] qint64 rowCount(const QString& key) const;
    [[nodiscard]] const db::DatasetSyncProgressData* row(const QString& key) const;

    std::shared_ptr<TillEnvironment> m_env;
    std::function<void()> m_onClose;
    std::unique_ptr<TimerFactory> m_ownTimers;
    TimerFactory* m_timers;
    std::unique_ptr<Clock> m_ownClock;
    Clock* m_clock;

    reload::Status m_status = reload::Status::idle;
    std::map<QString, db::DatasetSyncProgressData> m_rows;
    std::map<QString, qint64> m_shown;
    qint64 m_elapsed = 0;
    std::optional<QDateTime> m_startedAt;
    QDateTime m_lastProgressAt;
    bool m_stalled = false;
    int m_retryCount = 0;
    std::unique_ptr<Timer> m_elapsedTimer;
    std::unique_ptr<Timer> m_countTimer;
    std::unique_ptr<Timer> m_retryTimer;
    db::WatchHandle m_phaseSub;
    db::WatchHandle m_progressSub;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    QWidget* m_card = nullptr;
    QVariantAnimation* m_entry = nullptr;
    QVariantAnimation* m_sweep = nullptr;
    double m_entryValue = 0;
    double m_cardScale = 1;
    ui::ScaleFadeEffect* m_cardEffect = nullptr;
    struct BarTween {
        double shown = 0, from = 0, target = 0;
    };
    std::map<QString, BarTween> m_bars;
    bool m_barsLive = false;
    QAbstractButton* m_back = nullptr;
    QAbstractButton* m_action = nullptr;
};

} // namespace tavrin::pos::till
