#pragma once

#include "core/utils/widgets/kit_env/kit_icons.h"

#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

namespace tavrin::ui {

// A segmented pill over values: the segment whose value equals the selected one is filled; a
// value that matches no segment fills none. Stands in for the kit's pill toggle.
class KitPillToggle : public QWidget {
    Q_OBJECT
public:
    struct Segment {
        QVariant value;
        QString label;
        std::optional<Glyph> glyph;
    };
    KitPillToggle(QList<Segment> segments, QVariant selected, std::function<void(const QVariant&)> onChanged,
                  int height = 36, QWidget* parent = nullptr);
    void setSelected(const QVariant& v) { m_selected = v; update(); }
    [[nodiscard]] QVariant selected() const { return m_selected; }
    [[nodiscard]] int selectedIndex() const;
    [[nodiscard]] const QList<Segment>& segments() const { return m_segments; }
    // Taps the segment at `index` (what a pointer tap does).
    void tap(int index);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    [[nodiscard]] QRectF segmentRect(int i) const;
    QList<Segment> m_segments;
    QVariant m_selected;
    std::function<void(const QVariant&)> m_onChanged;
    int m_height;
};

} // namespace tavrin::ui
