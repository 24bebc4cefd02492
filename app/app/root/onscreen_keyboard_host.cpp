/*
 * Shows the on-screen keyboard over the root widget and keeps the page's content clear of it. The
 * shared visibility flag drives it: a change reaches sync(), which shows or hides the host, sets
 * the page's bottom inset and calls place() for the geometry. Resizing the root runs place()
 * again, and a new locale renews the button texts. The close button only writes the flag, so
 * hiding takes the same path whoever asks for it.
 */
#include "app/root/onscreen_keyboard_host.h"

#include "core/utils/widgets/kit_env/kit_environment.h"

#include "core/l10n/localization.h"
#include "core/utils/widgets/keyboard/onscreen_keyboard.h"
#include "core/utils/widgets/keyboard/onscreen_keyboard_layout.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {
constexpr int kMaxKeyboardWidth = 840;
constexpr int kControlBarHeight = 32;
} // namespace

// Follows the keyboard's shared flag, so kit fields and screens raise the same one.
OnscreenKeyboardVisibility::OnscreenKeyboardVisibility()
{
    // The flag lives in the kit's listener and no copy is kept here, so isVisible() and set()
    // cannot disagree with the kit's fields.
    connect(&ui::onscreenKeyboardVisibilityListener(), &ui::BoolNotifier::valueChanged, this,
            &OnscreenKeyboardVisibility::changed);
}

OnscreenKeyboardVisibility& OnscreenKeyboardVisibility::instance()
{
    static OnscreenKeyboardVisibility v;
    return v;
}

bool OnscreenKeyboardVisibility::isVisible() const { return ui::onscreenKeyboardVisibilityListener().value(); }

void OnscreenKeyboardVisibility::set(bool visible) { ui::onscreenKeyboardVisibilityListener().setValue(visible); }

const L10nText& OnscreenKeyboardHost::moveToTopText()
{
    // Static, so the reference handed out stays valid.
    static const L10nText t{QStringLiteral("Move to top"), QStringLiteral("نقل إلى الأعلى")};
    return t;
}

const L10nText& OnscreenKeyboardHost::closeText()
{
    static const L10nText t{QStringLiteral("Close"), QStringLiteral("إغلاق")};
    return t;
}

OnscreenKeyboardHost::OnscreenKeyboardHost(QWidget* root, QWidget* page)
    : QWidget(root), m_root(root), m_page(page), m_keyboard(new ui::OnscreenKeyboard(ui::bilingualKeyboardLayout()))
{
    setObjectName(QStringLiteral("onscreenKeyboardHost"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    m_top = new QToolButton(this);
    m_top->setObjectName(QStringLiteral("keyboardMoveToTop"));
    m_top->setArrowType(Qt::UpArrow);
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("keyboardClose"));
    m_close->setText(QStringLiteral("✕"));
    bar->addWidget(m_top);
    bar->addWidget(m_close);
    layout->addLayout(bar);
    m_keyboard->setParent(this);
    ui::kitEnv(this)->setOnscreenKeyboard(m_keyboard);
    layout->addWidget(m_keyboard);
    connect(m_top, &QToolButton::clicked, this, &OnscreenKeyboardHost::moveToTop);
    connect(m_close, &QToolButton::clicked, this, &OnscreenKeyboardHost::close);
    connect(&OnscreenKeyboardVisibility::instance(), &OnscreenKeyboardVisibility::changed, this,
            &OnscreenKeyboardHost::sync);
    connect(&Localization::instance(), &Localization::activeLocaleChanged, this, &OnscreenKeyboardHost::retranslate);
    // The host sits in no layout of the root, so it has to watch the root's resize events to
    // follow its size.
    root->installEventFilter(this);
    retranslate();
    // The flag may already be on when the host is built, and no change signal would come for that.
    sync();
}

void OnscreenKeyboardHost::setDark(bool dark)
{
    m_keyboard->setKeyTheme(ui::onscreenKeyboardThemeFor(dark ? ui::Brightness::dark : ui::Brightness::light));
}

void OnscreenKeyboardHost::moveToTop()
{
    m_atTop = true;
    place();
}

void OnscreenKeyboardHost::close()
{
    // The field gives up its focus too; clearing the flag alone would leave the cursor in it.
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    OnscreenKeyboardVisibility::instance().set(false);
}

bool OnscreenKeyboardHost::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed and then passed on, so the root still handles its own resize.
    if (watched == m_root && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void OnscreenKeyboardHost::sync()
{
    const bool visible = OnscreenKeyboardVisibility::instance().isVisible();
    // The top position lasts for one showing: after hiding, the keyboard opens at the bottom
    // again. The reset comes before place(), which reads it.
    if (!visible)
        m_atTop = false;
    setVisible(visible);
    if (m_page && m_page->layout()) {
        // The page keeps its content above the keyboard while it shows.
        const int inset = visible && m_root ? qRound(ui::estimatedOnscreenKeyboardHeight(m_root->width())) : 0;
        // This replaces all four margins, so the page's outer layout cannot keep margins of its
        // own.
        m_page->layout()->setContentsMargins(0, 0, 0, inset);
    }
    place();
    if (visible)
        raise();
}

void OnscreenKeyboardHost::place()
{
    if (!m_root)
        return;
    const int width = std::min(m_root->width(), kMaxKeyboardWidth);
    // Asks with the root's full width, as sync() does for the inset, so both work from the same
    // estimate.
    const int keysHeight = qRound(ui::estimatedOnscreenKeyboardHeight(m_root->width()));
    const int height = keysHeight + kControlBarHeight;
    // Centres the host. A root of 1280 by 800 gives a width of 840 and x = 220; with keys
    // estimated at 300 the height is 332, and y is 468 at the bottom or 0 at the top.
    const int x = (m_root->width() - width) / 2;
    const int y = m_atTop ? 0 : m_root->height() - height;
    setGeometry(x, y, width, height);
}

void OnscreenKeyboardHost::retranslate()
{
    // Both buttons show only a symbol, so their words are carried by the tool tip and the
    // accessible name.
    m_top->setToolTip(l10n(moveToTopText()));
    m_top->setAccessibleName(l10n(moveToTopText()));
    m_close->setToolTip(l10n(closeText()));
    m_close->setAccessibleName(l10n(closeText()));
}

} // namespace tavrin
