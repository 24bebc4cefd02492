#pragma once

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QImage>
#include <QPointer>
#include <QUrl>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace tavrin::ui {

class KavBadge;
class AppSpinner;

// An image store of the app's cache (tenant logos, item pictures): loads `url` under `key` and
// answers once on the UI thread, with no image on failure. Provided by the bootstrap.
class ImageStore {
public:
    virtual ~ImageStore() = default;
    virtual void load(const QString& key, const QUrl& url, std::function<void(std::optional<QImage>)> done) = 0;
};
struct ImageStores {
    static void setTenantLogoStore(std::shared_ptr<ImageStore> s);
    static void setItemImageStore(std::shared_ptr<ImageStore> s);
    [[nodiscard]] static std::shared_ptr<ImageStore> tenantLogos();
    [[nodiscard]] static std::shared_ptr<ImageStore> itemImages();
};

// The product's built-in logo ("assets/logo/kav_logo.png"), when the bundle has it.
[[nodiscard]] std::optional<QImage> productLogo();

enum class TenantLogoShown { replacement, productLogo, picture };

class TenantLogo : public QWidget {
    Q_OBJECT
public:
    TenantLogo(const std::optional<QString>& address, double size, double radius = 0, QWidget* fallback = nullptr,
               QWidget* parent = nullptr);
    [[nodiscard]] TenantLogoShown shown() const { return m_shown; }
    [[nodiscard]] bool requested() const { return m_requested; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void showReplacement();
    QPointer<QWidget> m_fallback;
    double m_size, m_radius;
    TenantLogoShown m_shown = TenantLogoShown::replacement;
    std::optional<QImage> m_picture;
    bool m_requested = false;
};

// The product logo turning once every 1800 ms; a small spinner when the logo is missing.
class TenantLogoLoader : public QWidget {
    Q_OBJECT
public:
    explicit TenantLogoLoader(std::optional<QColor> background = {}, QWidget* parent = nullptr);
    [[nodiscard]] bool showsSpinner() const { return m_spinner != nullptr; }
    [[nodiscard]] int periodMs() const { return 1800; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    std::optional<QColor> m_bg;
    std::optional<QImage> m_logo;
    AppSpinner* m_spinner = nullptr;
    QVariantAnimation m_turn;
};

// A product picture under the cache key "item_<id>".
class ImageThumb : public QWidget {
    Q_OBJECT
public:
    ImageThumb(const std::optional<QString>& address, qint64 itemId, double height, double width,
               std::optional<double> radius = {}, QWidget* parent = nullptr);
    [[nodiscard]] double radius() const { return m_radius; }
    [[nodiscard]] double iconSize() const { return std::clamp(m_h / 2, 24.0, 48.0); }
    [[nodiscard]] QString cacheKey() const { return QStringLiteral("item_%1").arg(m_id); }
    [[nodiscard]] static double iconSizeFor(double h) { return std::clamp(h / 2, 24.0, 48.0); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    qint64 m_id;
    double m_h, m_w, m_radius;
    std::optional<QImage> m_picture;
};

// A text with a copy icon; the icon copies the value, not the display text.
class AppCopyableText : public QWidget {
    Q_OBJECT
public:
    AppCopyableText(const QString& value, const std::optional<QString>& display = {}, bool wrap = false,
                    std::function<void()> onTap = {}, QWidget* parent = nullptr);
    void copy();
    [[nodiscard]] QString shownText() const;

private:
    QString m_value;
    std::optional<QString> m_display;
    std::function<void()> m_onTap;
};

// A label with its value under it ("—" when there is none), or a badge instead of the value.
class AppLabeledValue : public QWidget {
    Q_OBJECT
public:
    AppLabeledValue(const QString& label, const std::optional<QString>& value, KavBadge* badge = nullptr,
                    QWidget* parent = nullptr);
    [[nodiscard]] QString valueText() const;
    [[nodiscard]] bool showsBadge() const { return m_badge != nullptr; }

private:
    QLabel* m_value = nullptr;
    KavBadge* m_badge;
};

enum class AppTextLinkSize { small, medium, large };
enum class AppTextLinkWeight { tight, thick };

// A text-only action.
class AppTextLink : public QWidget {
    Q_OBJECT
public:
    AppTextLink(const QString& label, std::function<void()> onTap, std::optional<QColor> color = {},
                std::optional<AppIcon> icon = {}, AppTextLinkSize size = AppTextLinkSize::small,
                AppTextLinkWeight weight = AppTextLinkWeight::thick, QWidget* parent = nullptr);
    [[nodiscard]] TextStyle labelStyle() const;
    [[nodiscard]] double iconSize() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QString m_label;
    std::function<void()> m_onTap;
    std::optional<QColor> m_color;
    std::optional<AppIcon> m_icon;
    AppTextLinkSize m_size;
    AppTextLinkWeight m_weight;
};

struct TextRun {
    QString text;
    bool accent;
    bool operator==(const TextRun&) const = default;
};
// The runs of a two-tone heading: the highlight's first occurrence, else the last word.
[[nodiscard]] std::vector<TextRun> twoToneRuns(const QString& text, const std::optional<QString>& highlight);

class AppTwoToneHeading : public QWidget {
    Q_OBJECT
public:
    AppTwoToneHeading(const QString& text, const std::optional<QString>& highlight = {}, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<TextRun> m_runs;
};

// The riyal symbol at a size: SarIcon always tinted (onSurface by default), RiyalIcon only when
// a colour is given.
class SarIcon : public QWidget {
    Q_OBJECT
public:
    SarIcon(double size, std::optional<QColor> color = {}, bool alwaysTint = true, QWidget* parent = nullptr);
    [[nodiscard]] double size() const { return m_size; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double m_size;
    std::optional<QColor> m_color;
    bool m_alwaysTint;
};

// An amount, a space and the symbol at 0.9 of the style's size (14 when it has none).
class SarPrice : public QWidget {
    Q_OBJECT
public:
    SarPrice(const QString& amount, std::optional<TextStyle> style = {}, QWidget* parent = nullptr);
    [[nodiscard]] double symbolSize() const;
    [[nodiscard]] static double symbolSizeFor(std::optional<double> fontSize) { return 0.9 * fontSize.value_or(14); }

private:
    std::optional<TextStyle> m_style;
    SarIcon* m_icon;
};

struct ProgressBarGeometry {
    QRectF filled, track;
    bool filledAllCorners, trackAllCorners;
};
[[nodiscard]] ProgressBarGeometry gradientProgressGeometry(int percent, double width, bool rtl);

class GradientProgressBar : public QWidget {
    Q_OBJECT
public:
    GradientProgressBar(int percent, QVector<QColor> gradient, QColor track, QWidget* parent = nullptr);
    void setPercent(int p) { m_percent = std::clamp(p, 0, 100); update(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_percent;
    QVector<QColor> m_gradient;
    QColor m_track;
};

// A surface panel under a 5-pixel gradient strip, top corners rounded.
class DecorationContainer : public QWidget {
    Q_OBJECT
public:
    explicit DecorationContainer(QWidget* child, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

// The child on a soft raised surface (no relief in the dark theme).
class NeumorphicContainer : public QWidget {
    Q_OBJECT
public:
    explicit NeumorphicContainer(QWidget* child, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace tavrin::ui
