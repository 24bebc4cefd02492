#pragma once

#include <QList>

class QWidget;

namespace tavrin::design_system {

// `items` side by side under `parent`, at their own widths, the rest of the line left empty.
QWidget* widgetRow(QWidget* parent, const QList<QWidget*>& items, int spacing);

} // namespace tavrin::design_system
