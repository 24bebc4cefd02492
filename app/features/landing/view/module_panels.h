#pragma once

#include "features/landing/view/state/landing_modules.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QVariantAnimation;

namespace tavrin::landing {

// A module row as the screen shows it: its title in the active language and its tap action.
struct LandingModuleDef {
    QString key;
    QString title;
    QString animationAsset;
    std::function<void()> onTap; // empty: shown disabled
    bool showNewBadge = true;
};

// The tile itself when enabled; otherwise the tile at 40 % opacity, deaf to every pointer event.
QWidget* moduleEnabledState(QWidget* tile, bool enabled);

// `content` at the top of a vertical scroll area that shows the page behind it, with
// `bottomInset` below the content.
QWidget* transparentVerticalScroll(QWidget* content, int bottomInset, QWidget* parent);

// The module's picture: its vector animation played once, or the module's glyph while the
// animation file is not installed.
QWidget* moduleVisual(const QString& key, const QString& asset, int size, QWidget* parent = nullptr);

// The empty state when the session has no module.
class NoModulesPlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit NoModulesPlaceholder(QWidget* parent = nullptr);
};

// A large module card with its hover lift, used in the card grid.
class LandingModuleCard : public QWidget {
    Q_OBJECT
public:
    LandingModuleCard(const LandingModuleDef& module, QWidget* parent = nullptr);
    [[nodiscard]] bool isHovered() const { return m_hovered; }
    [[nodiscard]] double lift() const { return m_lift; }
    [[nodiscard]] QString title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void enterEvent(QEnterEvent*) override { setHovered(true); }
    void leaveEvent(QEvent*) override { setHovered(false); }
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    void setHovered(bool hovered);
    void place();

    QString m_title;
    std::function<void()> m_onTap;
    bool m_hovered = false;
    double m_lift = 0;
    QWidget* m_glow = nullptr;
    QWidget* m_ribbon = nullptr;
    QWidget* m_visual = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_link = nullptr;
    QVariantAnimation* m_anim = nullptr;
};

// A small module tile: a rounded box around the picture and the title under it.
class CompactModuleTile : public QWidget {
    Q_OBJECT
public:
    CompactModuleTile(const LandingModuleDef& module, QWidget* parent = nullptr);
    [[nodiscard]] QString title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QString m_title;
    std::function<void()> m_onTap;
    QWidget* m_visual = nullptr;
    QLabel* m_titleLabel = nullptr;
};

// Cells of one aspect ratio in a fixed or width-given number of columns; as tall as its rows.
class LandingTileGrid : public QWidget {
    Q_OBJECT
public:
    using Columns = std::function<int(int width)>;
    LandingTileGrid(QList<QWidget*> cells, Columns columns, double aspect, int rowGap, int columnGap, QWidget* parent = nullptr);
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;
    [[nodiscard]] QSize sizeHint() const override { return {400, heightForWidth(400)}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, 0}; }
    [[nodiscard]] int columnsFor(int width) const { return m_columns(width); }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    QList<QWidget*> m_cells;
    Columns m_columns;
    double m_aspect;
    int m_rowGap, m_columnGap;
};

// The module cards in a responsive grid, skeletons while loading, the placeholder when empty.
class ModuleGridArea : public QWidget {
    Q_OBJECT
public:
    ModuleGridArea(const QList<LandingModuleDef>& modules, bool isLoading, bool scrollable, QWidget* parent = nullptr);
};

// Four small tiles to a row, (W − 36) / 4 wide and 100 high.
class CompactModuleRows : public QWidget {
    Q_OBJECT
public:
    CompactModuleRows(const QList<LandingModuleDef>& modules, bool isLoading, QWidget* parent = nullptr);
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;
    [[nodiscard]] QSize sizeHint() const override { return {400, heightForWidth(400)}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, heightForWidth(width() > 0 ? width() : 400)}; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    QList<QWidget*> m_cells;
};

// A section title over the modules in one of the panel forms.
class ModulesPanel : public QWidget {
    Q_OBJECT
public:
    ModulesPanel(const QList<LandingModuleDef>& modules, bool isLoading, const QString& title, bool expand, bool compactRows,
                 QWidget* parent = nullptr);
};

} // namespace tavrin::landing
