#include "features/design_system/view/showcase_rows.h"

#include <QHBoxLayout>
#include <QWidget>

namespace tavrin::design_system {

QWidget* widgetRow(QWidget* parent, const QList<QWidget*>& items, int spacing)
{
    auto* w = new QWidget(parent);
    auto* r = new QHBoxLayout(w);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(spacing);
    for (QWidget* i : items) {
        i->setParent(w);
        r->addWidget(i);
    }
    r->addStretch(1);
    return w;
}

} // namespace tavrin::design_system
