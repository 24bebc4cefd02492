#pragma once

#include "core/utils/layout/theme.h"
#include "support/artifact_writer.h"

#include <QWidget>
#include <functional>

namespace tavrin::ui::testing {

struct Variant {
    bool dark;
    bool arabic;
    int width;
};

// A top-level panel dressed as one variant: theme, locale, direction.
QWidget* makeVariantPanel(const Variant& v);
// Builds the content in light and dark, English and Arabic, compact and wide, on a panel as tall as
// the content, and writes build/artifacts/<name>_<look>.png, checking each picture (see ArtifactWriter).
void writeVisualSheet(const QString& name, const std::function<QWidget*(QWidget* panel)>& make,
                      int compactWidth = 420, int wideWidth = 1000, tavrin::testing::ArtifactOptions options = {});

} // namespace tavrin::ui::testing

#include <QLayout>

namespace tavrin::ui::testing {

// Lays widgets in rows that wrap, following the layout direction (for the sheets only).
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr, int spacing = 8) : QLayout(parent) { setSpacing(spacing); }
    ~FlowLayout() override;
    void addItem(QLayoutItem* item) override { m_items.push_back(item); }
    int count() const override { return static_cast<int>(m_items.size()); }
    QLayoutItem* itemAt(int i) const override { return i >= 0 && i < count() ? m_items[i] : nullptr; }
    QLayoutItem* takeAt(int i) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return doLayout(QRect(0, 0, w, 0), true); }
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;
    void setGeometry(const QRect& r) override
    {
        QLayout::setGeometry(r);
        doLayout(r, false);
    }

private:
    int doLayout(const QRect& r, bool testOnly) const;
    std::vector<QLayoutItem*> m_items;
};

} // namespace tavrin::ui::testing
