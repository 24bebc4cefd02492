#pragma once

#include "core/time/clock.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin::ui {

class ModalRoute;

enum class AppFlashStatus { error, warning, success, info, neutral };
enum class AppFlashLayout { inline_, stacked };

[[nodiscard]] QColor flashAccent(const QWidget* ctx, AppFlashStatus s);
[[nodiscard]] AppIcon flashDefaultIcon(AppFlashStatus s);

// The status card face; usable on its own or inside the floating stack.
class AppFlashMessage : public QWidget {
    Q_OBJECT
public:
    AppFlashMessage(AppFlashStatus status, const QString& title, const QString& message = {},
                    std::function<void()> onClose = {}, std::optional<AppIcon> icon = {},
                    AppFlashLayout layout = AppFlashLayout::inline_, QWidget* parent = nullptr);
    [[nodiscard]] QColor fillColor() const;
    [[nodiscard]] QColor accent() const { return flashAccent(this, m_status); }
    [[nodiscard]] AppIcon shownIcon() const { return m_icon.value_or(flashDefaultIcon(m_status)); }
    [[nodiscard]] bool showsBody() const { return !m_message.isEmpty(); }
    [[nodiscard]] QRect closeRect() const;
    [[nodiscard]] QRect stripRect() const;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;
    [[nodiscard]] QSize sizeHint() const override { return {420, heightForWidth(420)}; }
    [[nodiscard]] const QString& title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    struct Geo {
        QRectF icon, title, body, close;
        double height;
    };
    [[nodiscard]] Geo geometryFor(int w) const;
    AppFlashStatus m_status;
    QString m_title, m_message;
    std::function<void()> m_onClose;
    std::optional<AppIcon> m_icon;
    AppFlashLayout m_layout;
};

// The floating status messages at the top of the window, above every modal. Each window keeps
// its own messages; the cards run on the clock and timers of the window's kit environment.
class AppFlash {
public:
    static void show(QWidget* context, AppFlashStatus status, const QString& title, const QString& message = {},
                     std::optional<AppIcon> icon = {}, bool stack = false);
    // The context window's items still listed, oldest first, and its overlay entry while one exists.
    [[nodiscard]] static std::vector<qint64> itemIds(const QWidget* context);
    [[nodiscard]] static QWidget* overlay(const QWidget* context);
    static void dismiss(const QWidget* context, qint64 id); // the card's own dismissal (close button)
    static constexpr int kDurationMs = 4000;
};

// A green or red toast at the top of the window for 3 seconds; each call is its own entry. Without
// `timers`, it runs on those of the context's kit environment.
void showCustomSnackBarOverlay(QWidget* context, const QString& message, bool isError = false,
                               TimerFactory* timers = nullptr);
// A neutral (dark grey) toast of the same look and life that replaces every toast showing on the
// window, for a message that reports neither a success nor a failure.
void showNeutralToast(QWidget* context, const QString& message, TimerFactory* timers = nullptr);
// The red toast of the same look that, like the neutral one, replaces every toast showing: for
// screens that keep one message at a time.
void showErrorToastReplacing(QWidget* context, const QString& message, TimerFactory* timers = nullptr);

// A blocking loader; the caller pops it from the navigator that holds it.
struct ProgressDialog {
    static ModalRoute* showLoading(QWidget* context);
};

enum class KavBannerTone { error };

// An inline error banner with an optional trailing action.
class KavBanner : public QWidget {
    Q_OBJECT
public:
    KavBanner(const QString& message, KavBannerTone tone, AppIcon icon, QWidget* action = nullptr, QWidget* parent = nullptr);
    [[nodiscard]] QWidget* action() const { return m_action; }

protected:
    bool event(QEvent* e) override;

private:
    void restyle();
    QPointer<QWidget> m_action;
    AppIcon m_icon;
};

class KavErrorBanner : public KavBanner {
    Q_OBJECT
public:
    explicit KavErrorBanner(const QString& message, QWidget* action = nullptr, QWidget* parent = nullptr)
        : KavBanner(message, KavBannerTone::error, AppIcon::warning, action, parent)
    {
    }
};

// Shows the page it wraps unchanged.
class AppUpgradeAlert : public QWidget {
    Q_OBJECT
public:
    explicit AppUpgradeAlert(QWidget* page, QWidget* parent = nullptr);
};

} // namespace tavrin::ui
