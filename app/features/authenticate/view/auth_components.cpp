/*
 * Supplies the parts shared by the sign-in screens: a scaled picture, the header, the greeting,
 * the accent buttons and the failure flash. The composed widgets read language, theme and window
 * size while they are constructed, from the parent when there is one, and nothing here reads them
 * again afterwards. Only the picture adapts later: its paint step compares pixel ratios and scales
 * afresh from the resource when they differ.
 */
#include "features/authenticate/view/auth_components.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/responsive.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/drawers/compact_sidebar_drawer.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin::authenticate {

bool authIsCompact(const QWidget* w) { return ui::windowWidth(w) < kAuthWideFrom; }

AssetImage::AssetImage(const QString& resource, QSize box, double opacity, QWidget* parent)
    : QWidget(parent), m_resource(resource), m_opacity(opacity)
{
    setFixedSize(box);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Needs the fixed size set above, because the picture is scaled into size().
    fit();
}

void AssetImage::fit()
{
    const qreal dpr = devicePixelRatioF();
    m_fittedFor = dpr;
    const QImage source(m_resource);
    if (source.isNull()) {
        m_image = {};
        return;
    }
    QSize s = source.size();
    s.scale(size(), Qt::KeepAspectRatio);
    // The line above has already kept the aspect, so this step may ignore it. A 200 by 100 picture
    // in a 40 by 40 box becomes 40 by 20, and at a pixel ratio of 2 it is held as 80 by 40 pixels.
    m_image = source.scaled(s * dpr, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Lets paintEvent get the 40 by 20 back through deviceIndependentSize; without it the picture
    // would be drawn twice as large.
    m_image.setDevicePixelRatio(dpr);
}

void AssetImage::paintEvent(QPaintEvent*)
{
    // Comes before the ratio check, so a picture that failed to load is not read again on each
    // paint.
    if (m_image.isNull())
        return;
    if (devicePixelRatioF() != m_fittedFor)
        fit();
    const QSizeF s = m_image.deviceIndependentSize();
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(m_opacity);
    // Centres what the aspect left free: 40 by 20 in a 40 by 40 box is drawn from (0, 10).
    p.drawImage(QRectF(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s), m_image);
}

AuthHeader::AuthHeader(bool showThemeToggle, QWidget* parent) : QWidget(parent), m_compact(authIsCompact(parent))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* logo = new AssetImage(QStringLiteral(":/assets/logo/kav_logo.png"), {40, 40}, 1, this);
    logo->setObjectName(QStringLiteral("authLogo"));
    row->addWidget(logo);
    row->addStretch(1);
    ui::KitEnvironment* env = ui::kitEnv(parent ? parent : this);
    // Without the toggle m_theme stays null, and themeToggle() then returns null.
    if (showThemeToggle) {
        m_theme = ui::AppThemeToggle(env, m_compact, this);
        m_theme->setObjectName(QStringLiteral("themeToggle"));
        row->addWidget(m_theme);
        row->addSpacing(8);
    }
    m_language = ui::AppLocaleToggle(env, m_compact, this);
    m_language->setObjectName(QStringLiteral("languageToggle"));
    row->addWidget(m_language);
}

AuthWelcomeBlock::AuthWelcomeBlock(QWidget* parent) : QWidget(parent)
{
    const ui::Theme& t = ui::themeOf(parent ? parent : this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    const bool ar = ui::Ctx::isAr(parent ? parent : this);
    const QString first = ar ? QStringLiteral("مرحباً ") : QStringLiteral("Welcome ");
    const QString accent = ar ? QStringLiteral("بعودتك") : QStringLiteral("Back");
    // Drawn by the colour emoji font the app depends on.
    const QString ending = QStringLiteral(" \U0001F44B");
    m_greeting = new QLabel(this);
    m_greeting->setObjectName(QStringLiteral("greeting"));
    m_greeting->setTextFormat(Qt::RichText);
    // %1 stands twice, so the ending shares the colour of the first word. All five values go in
    // with one call, so a percent sign inside a value is not taken for another placeholder.
    m_greeting->setText(QStringLiteral("<span style=\"color:%1\">%2</span><span style=\"color:%3\">%4</span>"
                                       "<span style=\"color:%1\">%5</span>")
                            .arg(ui::css(t.scheme.onSurface), first.toHtmlEscaped(), ui::css(authAccent()),
                                 accent.toHtmlEscaped(), ending));
    QFont f = t.font(ui::TextRole::titleLarge);
    f.setBold(true);
    m_greeting->setFont(f);
    col->addWidget(m_greeting);
    // A gap of 1.1% of the window height: 900 gives 9.9, rounded to 10.
    col->addSpacing(qRound(ui::windowHeight(parent ? parent : this) * 0.011));
    auto* line = new QLabel(ui::tx(parent, "Please fill in your details to continue.", "الرجاء إدخال بياناتك للمتابعة."), this);
    line->setTextFormat(Qt::PlainText);
    line->setObjectName(QStringLiteral("welcomeLine"));
    line->setWordWrap(true);
    line->setFont(t.font(ui::TextRole::bodyMedium));
    line->setStyleSheet(QStringLiteral("color:%1").arg(ui::css(t.scheme.outline)));
    col->addWidget(line);
}

ui::AppActionButton* makeAuthButton(const QString& label, QWidget* parent, bool secondary)
{
    auto* b = new ui::AppActionButton(label, parent);
    b->setButtonStyle(secondary ? ui::AppButtonStyles::secondary() : ui::AppButtonStyles::primary(authAccent(), QColor(Qt::white)));
    b->setMinimumHeight(48);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

ui::AppActionButton* makeSignInButton(bool enabled, std::function<void()> onPress, QWidget* parent)
{
    auto* b = makeAuthButton(ui::tx(parent, "Sign In", "تسجيل الدخول"), parent);
    b->setObjectName(QStringLiteral("signInButton"));
    // Only the starting state; LogInForm::refresh sets it again as the form changes.
    b->setEnabled(enabled);
    b->setOnPressed(std::move(onPress));
    return b;
}

void flashFailureMessage(QWidget* context, const L10nText& message)
{
    const QString text = ui::Ctx::isAr(context) ? message.ar : message.en;
    // There is no fall back to the other language: a message with only English text shows nothing
    // in an Arabic window.
    if (!text.isEmpty())
        ui::AppFlash::show(context, ui::AppFlashStatus::error, text);
}

} // namespace tavrin::authenticate
