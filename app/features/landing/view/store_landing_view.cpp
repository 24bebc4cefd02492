#include "features/landing/view/store_landing_view.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "features/landing/view/landing_header.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/decorations/decorative_painters.h"
#include "core/utils/widgets/kit_env/kit_theme.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

namespace tavrin::landing {

namespace {

// The greeting and the waving hand in the primary colour on a pill tinted with it.
class GreetingPill : public QLabel {
public:
    GreetingPill(const QString& greeting, bool arabic, QWidget* parent) : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setText(greeting + wavingHand().trimmed());
        setObjectName(QStringLiteral("greetingPill"));
        setFont(ui::textFont(ui::TextRole::labelLarge, arabic));
        setAlignment(Qt::AlignCenter);
        setContentsMargins(16, 6, 16, 6);
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, ui::themeOf(parent).scheme.primary);
        setPalette(pal);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            const QColor primary = ui::themeOf(this).scheme.primary;
            const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
            p.setPen(QPen(ui::withOpacity(primary, 0.25), 1));
            p.setBrush(ui::withOpacity(primary, 0.1));
            p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        }
        QLabel::paintEvent(e);
    }
};

class CardSurface : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& s = ui::themeOf(this).scheme;
        p.setPen(QPen(ui::withOpacity(s.outlineVariant, s.isDark() ? 0.4 : 0.7), 1));
        p.setBrush(s.isDark() ? s.surfaceContainerLow : s.surface);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 28, 28);
    }
    void resizeEvent(QResizeEvent*) override
    {
        if (auto* decor = findChild<QWidget*>(QStringLiteral("storeDecor"), Qt::FindDirectChildrenOnly)) {
            decor->setGeometry(rect().adjusted(1, 1, -1, -1));
            decor->lower();
            // Clipped to the card's rounded shape.
            QPainterPath shape;
            shape.addRoundedRect(QRectF(decor->rect()), 27, 27);
            decor->setMask(QRegion(shape.toFillPolygon().toPolygon()));
            // The grid sits in the start corner.
            if (auto* corner = decor->findChild<QWidget*>(QStringLiteral("topCornerGrid")))
                corner->setGeometry(layoutDirection() == Qt::RightToLeft ? width() - width() / 3 : 0, 0, width() / 3, height() / 3);
        }
    }
};

} // namespace

StoreLandingView::StoreLandingView(const QString& greeting, const QString& tenantName, const QList<LandingModuleDef>& modules,
                                   bool isLoading, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("storeLandingView"));
    const bool arabic = ui::Ctx::isAr(parent ? parent : this);
    const auto& s = ui::themeOf(parent ? parent : this).scheme;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 20, 24, 12);
    m_card = new CardSurface(this);
    m_card->setObjectName(QStringLiteral("storeLandingCard"));
    outer->addWidget(m_card);
    // Decorations behind the content, deaf to input.
    m_shapes = new QWidget(m_card);
    m_shapes->setObjectName(QStringLiteral("storeDecor"));
    auto* shapesLayout = new QVBoxLayout(m_shapes);
    shapesLayout->setContentsMargins(0, 0, 0, 0);
    m_shapes->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* glassy = new ui::GlassyShapes(m_shapes);
    auto* corner = new ui::TopCornerGrid(m_shapes);
    glassy->setObjectName(QStringLiteral("glassyShapes"));
    corner->setObjectName(QStringLiteral("topCornerGrid"));
    shapesLayout->addWidget(glassy);
    corner->setGeometry(0, 0, 1, 1);

    auto* col = new QVBoxLayout(m_card);
    col->setContentsMargins(32, 36, 32, 20);
    col->setSpacing(12);
    col->addWidget(new GreetingPill(greeting, arabic, m_card), 0, Qt::AlignHCenter);
    auto* welcome = new QLabel(m_card);
    welcome->setObjectName(QStringLiteral("storeWelcome"));
    welcome->setTextFormat(Qt::RichText);
    welcome->setFont(ui::textFont(ui::TextRole::headlineSmall, arabic));
    ui::setLabelColor(welcome, s.onSurface);
    welcome->setAlignment(Qt::AlignCenter);
    welcome->setWordWrap(true);
    welcome->setText(QStringLiteral("%1 <span style=\"color:%2\">%3….</span>")
                         .arg((arabic ? QStringLiteral("مرحبًا بك في") : QStringLiteral("Welcome to")).toHtmlEscaped(), ui::css(s.primary),
                              tenantName.toHtmlEscaped()));
    col->addWidget(welcome);
    auto* prompt = new QLabel(arabic ? QStringLiteral("اختر وحدة للبدء.") : QStringLiteral("Select a module to get started."), m_card);
    prompt->setTextFormat(Qt::PlainText);
    prompt->setObjectName(QStringLiteral("storePrompt"));
    prompt->setFont(ui::textFont(ui::TextRole::bodyMedium, arabic));
    prompt->setAlignment(Qt::AlignCenter);
    QPalette pal = prompt->palette();
    pal.setColor(QPalette::WindowText, s.onSurfaceVariant);
    prompt->setPalette(pal);
    col->addWidget(prompt);
    col->addSpacing(8);
    m_grid = new ModuleGridArea(modules, isLoading, true, m_card);
    col->addWidget(m_grid, 1);
}

void StoreLandingView::resizeEvent(QResizeEvent*) { m_shapes->lower(); }

void StoreLandingView::paintEvent(QPaintEvent*) {}

} // namespace tavrin::landing
