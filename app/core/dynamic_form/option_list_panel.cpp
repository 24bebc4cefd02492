/*
 * Floats a list over the window beside its field and works out on which side it opens and how tall
 * it may be. The panel is a child of the field's window, so its geometry is in window coordinates.
 * The owner fills the body and then calls reposition, which sizes the panel from its content; the
 * event filter repeats that on window changes and signals presses elsewhere.
 */
#include "core/dynamic_form/option_list_panel.h"

#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_controls.h"
#include "core/utils/widgets/date_picker/app_date_picker_dialog.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/search/app_search_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace tavrin::ui;

namespace tavrin::dynamic_form {

DropDownPlacement placeDropDown(double screenHeight, double bottomInset, double topInset, double fieldTop, double fieldHeight)
{
    // 6 is the gap reposition leaves beside the field, and 8 stays free at the edge. With a height
    // of 800, no insets and a 48 high field at 600, below is 138 and above 586, so the list opens
    // upward, capped at 320.
    const double below = screenHeight - bottomInset - (fieldTop + fieldHeight) - 6 - 8;
    const double above = fieldTop - topInset - 6 - 8;
    DropDownPlacement p;
    p.upward = below < 220 && above > below;
    p.maxHeight = std::clamp(p.upward ? above : below, 120.0, 320.0);
    return p;
}

OptionListPanel::OptionListPanel(QWidget* field, int defaultWidth)
    : QWidget(field->window()), m_field(field), m_defaultWidth(defaultWidth)
{
    setKitEnv(this, kitEnv(field));
    setObjectName(QStringLiteral("optionListPanel"));
    m_body = new QVBoxLayout(this);
    m_body->setContentsMargins(6, 6, 6, 6);
    m_body->setSpacing(0);
    // Filtering the whole application lets the panel see presses on widgets it does not own.
    qApp->installEventFilter(this);
    field->window()->installEventFilter(this);
    show();
    raise();
}

OptionListPanel::~OptionListPanel() { qApp->removeEventFilter(this); }

AppSearchBar* OptionListPanel::addSearchBar(std::function<void(const QString&)> onChanged)
{
    AppSearchBar::Options so;
    so.semanticLabel = kitEnv(this)->tx("Search…", "بحث…");
    so.hintText = so.semanticLabel;
    so.height = 40;
    so.autofocus = true;
    so.onChanged = std::move(onChanged);
    auto* bar = new AppSearchBar(so, nullptr, this);
    m_body->addWidget(bar);
    return bar;
}

void OptionListPanel::reposition()
{
    if (!m_field)
        return;
    QWidget* win = parentWidget();
    const QPoint top = m_field->mapTo(win, QPoint(0, 0));
    const int fieldH = m_field->height() > 0 ? m_field->height() : 48;
    m_placement = placeDropDown(win->height(), 0, 0, top.y(), fieldH);
    const int w = m_field->width() > 0 ? m_field->width() : m_defaultWidth;
    const int h = std::min(int(m_placement.maxHeight), std::max(40, m_body->sizeHint().height()));
    const int y = m_placement.upward ? top.y() - 6 - h : top.y() + fieldH + 6;
    setGeometry(top.x(), y, w, h);
    setVisible(m_field->isVisible());
    raise();
}

bool OptionListPanel::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(e);
        const QPoint g = me->globalPosition().toPoint();
        const bool inPanel = rect().contains(mapFromGlobal(g));
        // A press on the field is left to the field's own toggle; closing on the press would let
        // the release open the list again.
        const bool inField = m_field && m_field->rect().contains(m_field->mapFromGlobal(g));
        // Qt also delivers a press to the native window object, hence the check for a widget.
        if (!inPanel && !inField && o->isWidgetType())
            Q_EMIT tappedOutside();
    }
    if (o == parentWidget() && (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest))
        reposition();
    return QWidget::eventFilter(o, e);
}

void OptionListPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Theme& t = kitEnv(this)->theme();
    p.setPen(QPen(withOpacity(t.scheme.shadow, 0.15), 1));
    p.setBrush(t.scheme.surfaceContainerLowest.isValid() ? t.scheme.surfaceContainerLowest : t.scheme.surface);
    // The half-pixel inset centres the one-pixel outline on the pixels, so it stays crisp and
    // inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace tavrin::dynamic_form
