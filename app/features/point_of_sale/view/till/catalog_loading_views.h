/*
 * Declares the placeholder widget and the factories that pair each kind with its fitting column
 * count and width mode. Kind and columns have no setter, so a different column count takes a new
 * widget; the catalogue pane compares columns() to decide when to swap.
 */
#pragma once

#include <QWidget>

namespace tavrin::pos::till {

// Skeleton placeholders shown instead of an empty grid, list or category strip while the
// catalogue loads.
class PosCatalogLoadingView : public QWidget {
    Q_OBJECT
public:
    enum class Kind { wideItems, narrowItems, categoryStrip };
    PosCatalogLoadingView(Kind kind, int columns, bool narrow, QWidget* parent = nullptr);

    [[nodiscard]] Kind kind() const { return m_kind; }
    // The count after the constructor's lower bound of one, which can differ from the number
    // passed in.
    [[nodiscard]] int columns() const { return m_columns; }
    // Rows of wide placeholders: three, 190 high below three columns, else 170.
    [[nodiscard]] static int wideRowHeight(int columns) { return columns < 3 ? 190 : 170; }
    [[nodiscard]] static constexpr int wideRows() { return 3; }
    [[nodiscard]] static constexpr int narrowCards() { return 6; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void timerEvent(QTimerEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    void paintWide(QPainter& p);
    void paintNarrow(QPainter& p);
    void paintStrip(QPainter& p);
    Kind m_kind;
    int m_columns;
    bool m_narrow;
    // Zero means no timer is running; the show and hide handlers rely on that.
    int m_timer = 0;
    // Position in the shimmer cycle, from 0 up to but not including 1.
    double m_phase = 0;
};

// The widgets returned are owned by the parent given; without one, the caller must take ownership.
struct PosCatalogLoadingViews {
    [[nodiscard]] static PosCatalogLoadingView* wideItems(int columns, QWidget* parent = nullptr)
    {
        return new PosCatalogLoadingView(PosCatalogLoadingView::Kind::wideItems, columns, false, parent);
    }
    [[nodiscard]] static PosCatalogLoadingView* narrowItems(QWidget* parent = nullptr)
    {
        return new PosCatalogLoadingView(PosCatalogLoadingView::Kind::narrowItems, 1, true, parent);
    }
    [[nodiscard]] static PosCatalogLoadingView* categoryStrip(bool narrow, QWidget* parent = nullptr)
    {
        // The 6 is not read when the strip is painted: paintStrip draws its own fixed six chips.
        return new PosCatalogLoadingView(PosCatalogLoadingView::Kind::categoryStrip, 6, narrow, parent);
    }
};

} // namespace tavrin::pos::till
