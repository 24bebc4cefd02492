#pragma once

#include <QList>
#include <QString>

#include <utility>

class QVBoxLayout;
class QWidget;

namespace tavrin {
class TimerFactory;
}

namespace tavrin::delivery {

// The page's gradient surface filling `page`, and the column laid on it.
[[nodiscard]] QVBoxLayout* gradientSurface(QWidget* page);
// A compact detail page's frame inside `content`: the app bar with that title, whose back pops
// the page, over a scroll body on the page's own surface. Returns the body's column and the
// widget that holds it.
[[nodiscard]] std::pair<QVBoxLayout*, QWidget*> detailPageFrame(QWidget* content, const QString& title, TimerFactory* timers);
// A centred muted title between two rules.
[[nodiscard]] QWidget* sectionDivider(const QString& title, QWidget* parent);
// Label-over-value fields in two equal columns, row by row.
[[nodiscard]] QWidget* twoColumnFields(const QList<std::pair<QString, QWidget*>>& fields, QWidget* parent);

} // namespace tavrin::delivery
