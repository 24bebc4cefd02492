#pragma once

#include "core/l10n/l10n_text.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>

namespace tavrin::ui {
class AppActionButton;
class KitPillToggle;
} // namespace tavrin::ui

class QLabel;

namespace tavrin::authenticate {

// The sign-in screens draw buttons, links, code boxes and title accents in this colour.
[[nodiscard]] inline QColor authAccent() { return QColor::fromRgba(0xFF2A82D5); }
// Compact below this window width, wide from it on.
inline constexpr int kAuthWideFrom = 920;
[[nodiscard]] bool authIsCompact(const QWidget* w);

// A picture from the bundle drawn inside a fixed box, keeping its aspect; an empty box of the
// same size when the picture cannot be loaded, so nothing around it moves. It keeps the picture at
// the size it is drawn (the bundle's are several times larger), read again when the screen's pixel
// ratio changes.
class AssetImage : public QWidget {
    Q_OBJECT
public:
    AssetImage(const QString& resource, QSize box, double opacity = 1, QWidget* parent = nullptr);
    [[nodiscard]] bool loaded() const { return !m_image.isNull(); }
    // The picture it holds, in device pixels.
    [[nodiscard]] QSize heldPixels() const { return m_image.size(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void fit();

    QString m_resource;
    QImage m_image;
    qreal m_fittedFor = 0; // the pixel ratio m_image was made for
    double m_opacity;
};

// The sign-in header: the product logo, then the theme toggle when asked for and the language
// toggle at the end; both toggles take their compact size in compact windows.
class AuthHeader : public QWidget {
    Q_OBJECT
public:
    explicit AuthHeader(bool showThemeToggle, QWidget* parent = nullptr);
    [[nodiscard]] ui::KitPillToggle* themeToggle() const { return m_theme; }
    [[nodiscard]] ui::KitPillToggle* languageToggle() const { return m_language; }
    [[nodiscard]] bool compactToggles() const { return m_compact; }

private:
    ui::KitPillToggle* m_theme = nullptr;
    ui::KitPillToggle* m_language = nullptr;
    bool m_compact = false;
};

// "Welcome Back 👋" with the accent word, and the line under it.
class AuthWelcomeBlock : public QWidget {
    Q_OBJECT
public:
    explicit AuthWelcomeBlock(QWidget* parent = nullptr);
    [[nodiscard]] QLabel* greeting() const { return m_greeting; }

private:
    QLabel* m_greeting;
};

// The form's "Sign In" button in the accent colour; it never shows a spinner.
[[nodiscard]] ui::AppActionButton* makeSignInButton(bool enabled, std::function<void()> onPress, QWidget* parent);
// A filled accent button of the sign-in screens (label, spinner while busy).
[[nodiscard]] ui::AppActionButton* makeAuthButton(const QString& label, QWidget* parent, bool secondary = false);

// The flash of a failure's message in the widget's language; nothing when it has none.
void flashFailureMessage(QWidget* context, const L10nText& message);

} // namespace tavrin::authenticate
