/*
 * Declares a layout whose height depends on its width. Qt asks heightForWidth for the height, then
 * calls setGeometry with the final rectangle, and both go through place().
 */
#pragma once

#include <QLayout>
#include <QList>

namespace tavrin::ui {

// Lays its items out in rows, wrapping to a new row when one is full (reading direction kept).
class WrapLayout : public QLayout {
public:
    explicit WrapLayout(QWidget* parent = nullptr, int spacing = 6) : QLayout(parent), m_spacing(spacing) {}
    ~WrapLayout() override;
    void addItem(QLayoutItem* item) override { m_items.append(item); }
    [[nodiscard]] int count() const override { return int(m_items.size()); }
    // value() returns null outside the list, which is how Qt's loops over a layout detect its end.
    [[nodiscard]] QLayoutItem* itemAt(int i) const override { return m_items.value(i); }
    // Hands the item to the caller, who must delete it. The range check comes first because
    // QList::takeAt requires a valid index.
    QLayoutItem* takeAt(int i) override { return i >= 0 && i < m_items.size() ? m_items.takeAt(i) : nullptr; }
    [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // A dry run from the origin: apply is false, so no item moves.
    [[nodiscard]] int heightForWidth(int w) const override { return place(QRect(0, 0, w, 0), false); }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;
    void setGeometry(const QRect& r) override;

private:
    int place(const QRect& r, bool apply) const;
    QList<QLayoutItem*> m_items;
    int m_spacing;
};

} // namespace tavrin::ui
