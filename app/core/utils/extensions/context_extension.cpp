/*
 * Reads the language and theme that apply to a widget, shows short messages at the bottom of its
 * window, and closes the modal or page it belongs to. A message goes from showSnackBarMessage to
 * the messenger of the widget's window, waits in that messenger's queue and becomes a SnackBar
 * child of the window. A bar ends by its timer or by clear(); both go through dismissCurrent,
 * which starts the next queued entry.
 */
#include "core/utils/extensions/context_extension.h"

#include "core/utils/extensions/hex_color_extension.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/modal_navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace tavrin::ui {

ThemeMode Ctx::theme(const QWidget* w) { return ui::kitEnv(w)->themeMode(); }

QString Ctx::locale(const QWidget* w) { return isAr(w) ? QStringLiteral("ar") : QStringLiteral("en"); }

bool Ctx::isAr(const QWidget* w)
{
    // A locale set on the widget or an ancestor (a surface shown in one language) wins.
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p->testAttribute(Qt::WA_SetLocale))
            return LocaleScript::isArabicScript(p->locale());
    return ui::kitEnv(w)->isAr();
}

namespace {
class SnackBar : public QWidget {
public:
    SnackBar(QWidget* window, const SnackBarMessenger::Entry& e) : QWidget(window)
    {
        const Theme& t = themeOf(window);
        m_bg = e.isError ? withOpacity(t.scheme.error, 0.8) : t.scheme.inverseSurface;
        const QColor fg = e.isError ? t.scheme.onError : t.scheme.onPrimary;
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 12, 16, 12);
        auto* icon = new QLabel;
        icon->setTextFormat(Qt::PlainText);
        icon->setPixmap(iconPixmap(e.icon, 20, fg, 2, devicePixelRatioF()));
        auto* text = new QLabel(e.message);
        // QLabel guesses the format by default, so a message holding tags would be rendered as
        // rich text without this.
        text->setTextFormat(Qt::PlainText);
        text->setObjectName(QStringLiteral("snackMessage"));
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        text->setFont(t.font(TextRole::titleSmall));
        QPalette pal = text->palette();
        pal.setColor(QPalette::WindowText, fg);
        text->setPalette(pal);
        row->addWidget(icon, 1, Qt::AlignCenter);
        row->addWidget(text, 9);
    }
    QColor background() const { return m_bg; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_bg);
        p.drawRoundedRect(rect(), 8, 8);
    }

private:
    QColor m_bg;
};
} // namespace

SnackBarMessenger::SnackBarMessenger(QWidget* window) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("__tavrin_snackbar_messenger"));
}

// Looks for the messenger by object name among the window's direct children and creates it on the
// first call. The window is its parent and owns it; the name set in the constructor is what lets
// the next call find it.
SnackBarMessenger* SnackBarMessenger::of(QWidget* w)
{
    QWidget* win = w->window();
    if (auto* m = win->findChild<SnackBarMessenger*>(QStringLiteral("__tavrin_snackbar_messenger"),
                                                    Qt::FindDirectChildrenOnly))
        return m;
    return new SnackBarMessenger(win);
}

void SnackBarMessenger::enqueue(const Entry& e)
{
    m_queue.push_back(e);
    if (!m_current)
        showNext();
}

void SnackBarMessenger::clear()
{
    // Emptied first, because dismissCurrent shows the next entry if one is still queued.
    m_queue.clear();
    dismissCurrent();
}

void SnackBarMessenger::dismissCurrent()
{
    if (m_current) {
        m_current->hide();
        m_current->deleteLater();
        // The bar is deleted later, from the event loop, so the QPointer would not be null yet
        // when showNext runs.
        m_current = nullptr;
    }
    if (!m_queue.empty())
        showNext();
}

void SnackBarMessenger::showNext()
{
    if (m_queue.empty() || !m_window)
        return;
    // A copy, since the erase below would leave a reference dangling.
    const Entry e = m_queue.front();
    m_queue.erase(m_queue.begin());
    auto* bar = new SnackBar(m_window, e);
    // Leaves 16 px on each side within 120 to 560 px: a 400 px window gives 368, a 1000 px one
    // 560, a 100 px one 120.
    const int w = std::min(m_window->width() - 32, 560);
    bar->setFixedWidth(std::max(w, 120));
    bar->adjustSize();
    bar->move((m_window->width() - bar->width()) / 2, m_window->height() - bar->height() - 16);
    bar->show();
    bar->raise();
    m_current = bar;
    // After clear() this timer still fires. The bar is then gone or no longer current, so a later
    // bar is not cut short.
    QPointer<QWidget> guard = bar;
    QTimer::singleShot(e.durationMs, this, [this, guard] {
        if (guard && guard == m_current)
            dismissCurrent();
    });
}

void Ctx::showSnackBarMessage(QWidget* w, AppIcon icon, const QString& message, bool isError)
{
    SnackBarMessenger::of(w)->enqueue({icon, message, isError, SnackBarMessenger::kDefaultDurationMs});
}

void Ctx::clearSnackBarStack(QWidget* w) { SnackBarMessenger::of(w)->clear(); }

void Ctx::safePop(QWidget* w)
{
    ModalNavigator* nav = ModalNavigator::of(w);
    ModalRoute* own = ModalNavigator::routeOf(w);
    // Widgets outside every modal belong to the page, which is topmost only with no modal open.
    if (!own) {
        if (!nav->canPop())
            nav->popRoot();
        return;
    }
    // A widget in a modal covered by another one closes nothing.
    if (own == nav->top())
        nav->pop();
}

} // namespace tavrin::ui
