/*
 * Keeps a control's font equal to its parent's by copying it once and then on each font change,
 * through an event filter the control owns.
 */
#include "core/utils/layout/kit_marks.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace tavrin::ui {

namespace {

// Hands the container's font to the control at every change of it.
class ContainerType : public QObject {
public:
    ContainerType(QWidget* control, QWidget* container) : QObject(control), m_control(control), m_container(container)
    {
        setObjectName(QStringLiteral("kitContainerType"));
        container->installEventFilter(this);
        control->setFont(container->font());
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Once the control has moved to another parent, the old container's font no longer applies
        // to it.
        if (o == m_container && e->type() == QEvent::FontChange && m_control->parentWidget() == m_container)
            m_control->setFont(m_container->font());
        return false;
    }

private:
    QWidget* m_control;
    QPointer<QWidget> m_container;
};

} // namespace

void takeContainerType(QWidget* control)
{
    QWidget* container = control ? control->parentWidget() : nullptr;
    // The named child marks a control already served, so a repeated call adds no second filter.
    if (!container || control->findChild<QObject*>(QStringLiteral("kitContainerType"), Qt::FindDirectChildrenOnly))
        return;
    new ContainerType(control, container);
}

} // namespace tavrin::ui
