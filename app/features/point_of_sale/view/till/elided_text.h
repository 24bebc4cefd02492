#pragma once

#include <QWidget>

namespace tavrin::pos::till {

// Text on at most `maxLines` lines, the last one cut with an ellipsis; its height is that of
// the lines the text needs.
class ElidedText : public QWidget {
    Q_OBJECT
public:
    ElidedText(int maxLines, QWidget* parent = nullptr);
    void setText(const QString& text);
    [[nodiscard]] const QString& text() const { return m_text; }
    void setColor(const QColor& c);
    [[nodiscard]] const QColor& color() const { return m_color; }
    void setAlignment(Qt::Alignment a) { m_align = a; update(); }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;
    // The lines as drawn at the current width.
    [[nodiscard]] QStringList lines(int width) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    QString m_text;
    int m_maxLines;
    QColor m_color;
    Qt::Alignment m_align = Qt::AlignLeading | Qt::AlignTop;
};

} // namespace tavrin::pos::till
