#include "core/utils/widgets/common/app_copyable_text.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QClipboard>
#include <QApplication>
#include <QHBoxLayout>

namespace tavrin::ui {

// ---- AppCopyableText ----

AppCopyableText::AppCopyableText(const QString& value, const std::optional<QString>& display, bool wrap,
                                 std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_value(value), m_display(display), m_onTap(std::move(onTap))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    const bool tappable = static_cast<bool>(m_onTap);
    auto* text = new ThemedLabel(
        shownText(),
        [tappable](const Theme& t) { return tappable ? t.style(TextRole::bodySmall).withWeight(600) : t.style(TextRole::bodySmall); },
        [tappable](const Theme& t) { return tappable ? t.scheme.primary : t.scheme.onSurface; });
    text->setWordWrap(wrap);
    text->setObjectName(QStringLiteral("copyText"));
    if (tappable) {
        text->setCursor(Qt::PointingHandCursor);
        text->installEventFilter(this);
    }
    row->addWidget(text);
    auto* icon = new IconBox(AppIcon::copy, 17, 13, [](const Theme& t) { return t.scheme.outline; });
    icon->setCursor(Qt::PointingHandCursor);
    icon->setObjectName(QStringLiteral("copyIcon"));
    row->addWidget(icon);
    row->addStretch();
    struct Clicks : QObject {
        std::function<void()> f;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonRelease)
                f();
            return false;
        }
    };
    auto* c = new Clicks;
    c->setParent(icon);
    c->f = [this] { copy(); };
    icon->installEventFilter(c);
    if (tappable) {
        auto* t = new Clicks;
        t->setParent(text);
        t->f = m_onTap;
        text->installEventFilter(t);
    }
}

QString AppCopyableText::shownText() const { return m_display.value_or(m_value); }

void AppCopyableText::copy()
{
    QApplication::clipboard()->setText(m_value);
    SnackBarMessenger::of(this)->enqueue(
        {AppIcon::check, Ctx::isAr(this) ? QStringLiteral("تم النسخ") : QStringLiteral("Copied"), false, 1000});
}

} // namespace tavrin::ui
