/*
 * Declares the loading placeholders: scopes that hold a colour, the animated wrap, the box shape
 * and the builders that combine them. Boxes ask their ancestors for colour and phase at paint
 * time, so the parent chain is the only link between them and must stay intact. The builders
 * return widgets without a parent, which belong to the caller until a layout or parent takes them.
 * The tables at the end turn a device class into counts and sizes.
 */
#pragma once

#include "core/utils/layout/responsive.h"

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavrin::ui {

// One colour for the placeholder boxes below it.
class StaticSkeletonScope : public QWidget {
    Q_OBJECT
public:
    explicit StaticSkeletonScope(QColor color, QWidget* child = nullptr, QWidget* parent = nullptr);
    [[nodiscard]] QColor color() const { return m_color; }

private:
    QColor m_color;
};

// The sweep over a composite: base to highlight, left to right (right to left in RTL).
class SkeletonWrap : public StaticSkeletonScope {
    Q_OBJECT
public:
    // Mind the order: the content is placed inside the wrap, while the context is only read for
    // theme and direction.
    SkeletonWrap(QWidget* content, const QString& semanticLabel, QWidget* context);
    // Tells whether a sweep was set up, judged by the period and not by the state of the animation
    // object.
    [[nodiscard]] bool isAnimating() const { return m_period > 0; }
    [[nodiscard]] int periodMs() const { return m_period; }
    [[nodiscard]] bool sweepsRightToLeft() const { return m_rtl; }
    [[nodiscard]] QColor highlight() const { return m_highlight; }
    // Progress of the current loop from 0 to 1, always in time order; the right-to-left mirroring
    // is left to the box that paints.
    [[nodiscard]] double phase() const { return m_anim.currentValue().toDouble(); }

private:
    int m_period;
    bool m_rtl;
    QColor m_highlight;
    // Held by value, so it ends together with the wrap and needs no clean-up.
    QVariantAnimation m_anim;
};

// A placeholder shape; without a width (height) it takes all it is allowed.
class SkeletonBox : public QWidget {
    Q_OBJECT
public:
    // Width and height describe the painted shape; the margin is added on top of them to get the
    // widget's size.
    SkeletonBox(std::optional<double> width, std::optional<double> height, double radius, bool circle,
                QMargins margin = {}, QWidget* parent = nullptr);
    // Looked up anew on each call, so moving a box under another scope changes its colour with the
    // next paint.
    [[nodiscard]] QColor baseColor() const;
    [[nodiscard]] bool isCircle() const { return m_circle; }
    [[nodiscard]] double radius() const { return m_radius; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // Has no effect on circles.
    double m_radius;
    bool m_circle;
    QMargins m_margin;
};

// Placeholders in the layout the data will take.
struct AppSkeleton {
    using ItemBuilder = std::function<QWidget*(int index)>; // may return nothing: the default item
    static QWidget* line(double height = 14, std::optional<double> width = {});
    static QWidget* box(std::optional<double> height, std::optional<double> width, QMargins margin = {}, double radius = 8);
    static QWidget* circle(double size = 40);

    static QWidget* list(QWidget* context, std::optional<int> itemCount = {}, ItemBuilder itemBuilder = {},
                         double separator = 0);
    static QWidget* card(QWidget* context, std::optional<double> height = {}, bool withImage = true, bool withActions = false);
    static QWidget* grid(QWidget* context, std::optional<int> columns = {}, double aspectRatio = 0.75, double spacing = 16,
                         ItemBuilder itemBuilder = {});
    static QWidget* chip(QWidget* context, double width, double height = 32);
    static QWidget* tableRow(QWidget* context);
    static QWidget* profileCard(QWidget* context);
    static QWidget* statsRow(QWidget* context);
    static QWidget* listTile(QWidget* context);
    static QWidget* button(QWidget* context);
    static QWidget* formField(QWidget* context);
    static QWidget* avatar(QWidget* context);
    static QWidget* paragraph(QWidget* context);
    // Sweep, scope and the "Loading" announcement around any content.
    static SkeletonWrap* wrap(QWidget* context, QWidget* content, const QString& semanticLabel = {});

    // Each table has one entry per device class, five in all, so a new class needs a value in
    // every one of them.
    [[nodiscard]] static int listCountFor(DeviceClass d) { return TierValues<int>{6, 6, 8, 10, 12}.value(d); }
    [[nodiscard]] static int gridColumnsFor(DeviceClass d) { return TierValues<int>{1, 2, 3, 4, 5}.value(d); }
    [[nodiscard]] static int tableCellsFor(DeviceClass d) { return TierValues<int>{3, 4, 5, 6, 7}.value(d); }
    [[nodiscard]] static int statsTilesFor(DeviceClass d) { return TierValues<int>{2, 2, 4, 4, 5}.value(d); }
    [[nodiscard]] static double cardPaddingFor(DeviceClass d) { return TierValues<double>{12, 12, 16, 20, 24}.value(d); }
    [[nodiscard]] static double paragraphLineFor(DeviceClass d) { return TierValues<double>{12, 12, 14, 14, 16}.value(d); }
};

} // namespace tavrin::ui
