/*
 * Builds a file row once from its Params and paints the rounded background behind it. The
 * `uploaded` flag decides between two forms: a picked file gets a size line and two buttons that
 * run `remove` and `replace`, while an uploaded one gets neither and answers a left click anywhere
 * on the row with `open`. The callbacks stay in the kept Params and are tested before they are
 * called, so a missing one makes the press do nothing.
 */
#include "features/notifications/view/components/file_list_tile.h"

#include "core/utils/layout/color_scheme.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/notifications/support/notification_display.h"
#include "features/notifications/view/components/elided_line.h"
#include "features/notifications/view/components/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavrin::notifications {

namespace {

// A page with its corner folded and the letters PDF on it.
QPixmap pdfIcon(const QColor& color, int size, qreal dpr)
{
    // The pixmap is made in device pixels but drawn in logical ones: size 26 at a ratio of 1.5
    // gives 39 by 39 pixels, painted with coordinates from 0 to 26. The ratio has to be set before
    // the painter opens for that to hold.
    QPixmap pm(int(size * dpr), int(size * dpr));
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The points below are fractions of the size, so the shape scales with it; at 26 the page
    // starts at x = 5.2 and its corner is cut from x = 16.12.
    const double s = size;
    QPainterPath page;
    page.moveTo(s * 0.2, s * 0.08);
    page.lineTo(s * 0.62, s * 0.08);
    page.lineTo(s * 0.82, s * 0.28);
    page.lineTo(s * 0.82, s * 0.92);
    page.lineTo(s * 0.2, s * 0.92);
    page.closeSubpath();
    p.setPen(QPen(color, 1.6));
    p.drawPath(page);
    // These two lines close the triangle of the fold, whose slanted side is already part of the
    // page outline.
    p.drawLine(QPointF(s * 0.62, s * 0.08), QPointF(s * 0.62, s * 0.28));
    p.drawLine(QPointF(s * 0.62, s * 0.28), QPointF(s * 0.82, s * 0.28));
    QFont f;
    // At 26 this is int(6.76) = 6. The floor keeps a small icon from asking for a pixel size of
    // zero, which QFont does not accept.
    f.setPixelSize(std::max(6, int(s * 0.26)));
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(s * 0.1, s * 0.42, s * 0.82, s * 0.4), Qt::AlignCenter, QStringLiteral("PDF"));
    return pm;
}

ui::AppActionButton* iconAction(QWidget* parent, ui::AppIcon icon, const QColor& color, const QString& name)
{
    auto* b = new ui::AppActionButton(QString(), parent);
    b->setAppIcon(icon);
    b->setIconOnly(true);
    b->setFilled(false);
    b->setColors(Qt::transparent, color);
    b->setIconColor(color);
    b->setShape(16, 18);
    // The button shows no text, so the same name serves screen readers and the tooltip.
    b->setAccessibleName(name);
    b->setToolTip(name);
    b->setFixedSize(34, 34);
    return b;
}

} // namespace

FileListTile::FileListTile(Params params, QWidget* parent) : QFrame(parent), m_params(std::move(params))
{
    setObjectName(QStringLiteral("fileListTile"));
    const ui::Theme& theme = ui::themeOf(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 6, 6);
    row->setSpacing(10);

    auto* icon = new QLabel(this);
    const qreal dpr = devicePixelRatioF();
    // pdfIcon() takes the logical size and the ratio, while iconPixmap() is given a size already
    // multiplied by it. Setting the ratio afterwards brings both to 26 logical pixels, inside the
    // 28 px label.
    QPixmap pm = showsPdfIcon() ? pdfIcon(theme.scheme.primary, 26, dpr) : ui::iconPixmap(ui::AppIcon::image, int(26 * dpr), theme.scheme.primary);
    pm.setDevicePixelRatio(dpr);
    icon->setPixmap(pm);
    icon->setFixedSize(28, 28);
    icon->setObjectName(showsPdfIcon() ? QStringLiteral("pdfIcon") : QStringLiteral("pictureIcon"));
    row->addWidget(icon, 0, Qt::AlignVCenter);

    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    auto* name = new ElidedLine(m_params.name, this);
    name->setObjectName(QStringLiteral("fileName"));
    name->setFont(theme.font(ui::TextRole::bodyMedium));
    ui::setLabelColor(name, theme.scheme.onSurface);
    // A Latin file name still reads from its own start in Arabic.
    name->setAlignment(Qt::AlignVCenter | Qt::AlignAbsolute | (ui::kitEnv(this)->isAr() ? Qt::AlignRight : Qt::AlignLeft));
    text->addWidget(name);
    if (!m_params.uploaded) {
        auto* under = new QHBoxLayout;
        under->setSpacing(8);
        auto* size = plainLabel(fileSizeText(m_params.size), ui::TextRole::labelMedium, theme.scheme.onSurfaceVariant, this);
        size->setWordWrap(false);
        size->setObjectName(QStringLiteral("fileSize"));
        // Factors 1 and 3 share the line between the size and the warning.
        under->addWidget(size, 1);
        if (!m_params.valid) {
            auto* large = new ElidedLine(ui::tx(this, "File Too Large", "حجم الملف يتعدى الحد الأقصى"), this);
            large->setObjectName(QStringLiteral("fileTooLarge"));
            large->setFont(theme.font(ui::TextRole::labelMedium));
            ui::setLabelColor(large, theme.scheme.error);
            under->addWidget(large, 3);
        } else {
            // An empty stretch with the warning's factor, so the size keeps the same share of the
            // line in a valid row.
            under->addStretch(3);
        }
        text->addLayout(under);
    }
    row->addLayout(text, 1);

    if (!m_params.uploaded) {
        m_remove = iconAction(this, ui::AppIcon::trash, theme.scheme.error, ui::tx(this, "Remove", "إزالة"));
        m_remove->setObjectName(QStringLiteral("removeFile"));
        m_remove->setOnPressed([this] {
            if (m_params.remove)
                m_params.remove();
        });
        row->addWidget(m_remove, 0, Qt::AlignVCenter);
        m_replace = iconAction(this, ui::AppIcon::reload, theme.scheme.primary, ui::tx(this, "Replace", "استبدال"));
        m_replace->setObjectName(QStringLiteral("replaceFile"));
        m_replace->setOnPressed([this] {
            if (m_params.replace)
                m_params.replace();
        });
        row->addWidget(m_replace, 0, Qt::AlignVCenter);
    } else if (m_params.open) {
        // The hand cursor follows the same condition as the click in mouseReleaseEvent(): an
        // uploaded file that has an `open`.
        setCursor(Qt::PointingHandCursor);
    }
}

// A substring test, so the MIME type "application/pdf" and the bare extension "pdf" both count.
bool FileListTile::showsPdfIcon() const
{
    // Case as given: an uploaded "PDF" shows the picture.
    return m_params.kind.contains(QLatin1String("pdf"));
}

QSize FileListTile::minimumSizeHint() const
{
    // The width is a fixed floor, whatever the name and buttons would ask for; the height still
    // comes from the layout.
    return {160, QFrame::minimumSizeHint().height()};
}

void FileListTile::mouseReleaseEvent(QMouseEvent* e)
{
    QFrame::mouseReleaseEvent(e);
    // The release has to land inside the row, so a press dragged off it and let go elsewhere opens
    // nothing.
    if (e->button() == Qt::LeftButton && m_params.uploaded && m_params.open && rect().contains(e->position().toPoint()))
        m_params.open();
}

void FileListTile::paintEvent(QPaintEvent*)
{
    const ui::ColorScheme& scheme = ui::themeOf(this).scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(scheme.outlineVariant, 1));
    p.setBrush(ui::withOpacity(scheme.primary, 0.04));
    // Inset by half the pen's width, so the outline is not clipped at the widget's edges.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

} // namespace tavrin::notifications
