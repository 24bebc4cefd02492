#include "features/inventory/view/components/scan_feedback_banner.h"

#include "features/inventory/view/components/inventory_widget_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/layout/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin::inventory {

namespace {

QLabel* plainLabel(const QString& s, QWidget* parent)
{
    auto* l = new QLabel(s, parent);
    // Server texts are shown as they are: no markup, no links.
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

ScanFeedbackBanner::ScanFeedbackBanner(Params params, QWidget* parent) : QFrame(parent), m_tone(params.tone)
{
    setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(this);
    row->addWidget(new QLabel(params.tone == ScanFeedbackTone::success ? QStringLiteral("✓") : QStringLiteral("!"), this));
    auto* texts = new QVBoxLayout;
    m_title = plainLabel(params.title, this);
    QFont f = m_title->font();
    f.setBold(true);
    m_title->setFont(f);
    texts->addWidget(m_title);
    m_message = plainLabel(params.message, this);
    m_message->setVisible(!params.message.isEmpty());
    texts->addWidget(m_message);
    row->addLayout(texts, 1);
    if (params.onDismiss) {
        m_dismiss = new QToolButton(this);
        m_dismiss->setText(QStringLiteral("×"));
        m_dismiss->setToolTip(ui::tx(this, "Cancel", "إلغاء"));
        connect(m_dismiss, &QToolButton::clicked, this, params.onDismiss);
        row->addWidget(m_dismiss);
    }
    followTheme(this);
    if (params.overlay) {
        // Over the camera's picture: a card of its own, not the page's transparent row.
        setAutoFillBackground(true);
        QPalette card = palette();
        card.setColor(QPalette::Window, ui::themeOf(this).scheme.surfaceContainerHigh);
        setPalette(card);
    }
}

} // namespace tavrin::inventory
