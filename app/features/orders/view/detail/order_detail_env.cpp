/*
 * Supplies what the order detail screens share: a context of language, clock and theme colours
 * read from a widget's kit environment, small label and chip builders that use it, and a follower
 * that tells a screen when to build the context again. The context is a snapshot, so a change of
 * theme or language reaches a screen only through the refresh callback given to
 * followDetailEnvironment. detailContextFor leaves env, config and collapseScope at their
 * defaults, so a caller whose sections need them sets them afterwards.
 */
#include "features/orders/view/detail/order_detail_env.h"

#include "core/constant/order_status.h"
#include "core/time/clock.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_theme.h"
#include "features/orders/support/order_chip_styles.h"
#include "features/orders/view/components/order_components.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace tavrin::orders {

namespace {

// Lives as the host's child and watches the host's moves and its first show.
class DetailEnvironmentFollower : public QObject {
public:
    DetailEnvironmentFollower(QWidget* host, std::function<void()> refresh)
        : QObject(host), m_host(host), m_refresh(std::move(refresh))
    {
        host->installEventFilter(this);
        listen();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Only the first Show counts: by then the host may resolve to another environment than the
        // one it was built under. Later shows skip the refresh.
        const bool firstShow = e->type() == QEvent::Show && !m_shown;
        if (watched == m_host && (e->type() == QEvent::ParentChange || firstShow)) {
            m_shown = m_shown || firstShow;
            listen();
            m_refresh();
        }
        return false;
    }

private:
    void listen()
    {
        // A move can bring another KitEnvironment, so the old connection goes first; otherwise the
        // host would refresh for a window it has left, or twice for the same one. On the first
        // call the connection is still empty, which disconnect tolerates.
        disconnect(m_connection);
        m_connection = connect(ui::kitEnv(m_host), &ui::KitEnvironment::changed, this, [this] { m_refresh(); });
    }
    QWidget* m_host;
    std::function<void()> m_refresh;
    QMetaObject::Connection m_connection;
    bool m_shown = false;
};

} // namespace

void followDetailEnvironment(QWidget* host, std::function<void()> refresh)
{
    // The host owns the follower as its QObject parent, so no pointer is kept and the follower
    // ends with the host.
    new DetailEnvironmentFollower(host, std::move(refresh));
}

QString englishName(const OrderLocationEntity& location)
{
    return location.name.value(QStringLiteral("en")).toString();
}

QString parentOrderRef(qint64 id, const FormatContext& fmt)
{
    return QStringLiteral("#") + fmt.tx(QStringLiteral("ORD"), QStringLiteral("طلب")) + QStringLiteral("-") +
           QString::number(id);
}

QLabel* plainLabel(const QString& text, ui::TextRole role, bool arabic, const QColor& color, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setOpenExternalLinks(false);
    l->setText(text);
    l->setFont(ui::textFont(role, arabic));
    if (color.isValid())
        ui::setLabelColor(l, color);
    return l;
}

QLabel* plainLabel(const QString& text, ui::TextRole role, const DetailContext& ctx, const QColor& color)
{
    QLabel* l = plainLabel(text, role, ctx.fmt.arabic, color.isValid() ? color : ctx.text);
    // Start-aligned by the language, whatever the script of the text (numbers, English names).
    l->setAlignment(Qt::AlignVCenter | Qt::AlignAbsolute | (ctx.fmt.arabic ? Qt::AlignRight : Qt::AlignLeft));
    return l;
}

DetailContext detailContextFor(const QWidget* w, bool wide)
{
    DetailContext ctx;
    const ui::KitEnvironment* env = ui::kitEnv(w);
    ctx.fmt = FormatContext{env->isAr(), env->clock().now()};
    ctx.dark = env->isDark();
    ctx.wide = wide;
    ctx.host = const_cast<QWidget*>(w);
    const ui::Theme& theme = ui::themeOf(w);
    const ui::ColorScheme& s = theme.scheme;
    ctx.text = s.onSurface;
    ctx.muted = s.onSurfaceVariant;
    ctx.primary = s.primary;
    const ui::AppColors colors = theme.appColors();
    ctx.info = ctx.dark ? colors.onInfoContainer : colors.info;
    ctx.infoContainer = colors.infoContainer;
    ctx.stripe = ui::withOpacity(s.surfaceContainerHighest, 0.3);
    ctx.outline = s.outline;
    ctx.surfaceLow = s.surfaceContainerLow.isValid() ? s.surfaceContainerLow : s.surface;
    return ctx;
}

QWidget* statusChip(const QString& label, const std::optional<QString>& status, double iconSize)
{
    OrderChip::Options o;
    o.iconSize = iconSize;
    auto* chip = new OrderChip(label, toneColors(chipToneForStatus(status)), o);
    chip->setObjectName(QStringLiteral("statusChip"));
    return chip;
}

QPixmap qrPixmap(const DetailContext& ctx, const QString& data, int size)
{
    if (ctx.env.qrImage)
        return ctx.env.qrImage(data, size);
    QPixmap blank(size, size);
    blank.fill(Qt::white);
    QPainter p(&blank);
    p.setPen(QPen(QColor(0xC8, 0xCC, 0xD6), 1));
    // A one pixel pen draws the right and bottom edges at x plus width and y plus height, so the
    // rectangle shrinks by one: at size 208 those edges land on pixel 207, the last one inside.
    p.drawRect(blank.rect().adjusted(0, 0, -1, -1));
    return blank;
}

} // namespace tavrin::orders
