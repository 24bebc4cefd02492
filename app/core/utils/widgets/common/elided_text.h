#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

class QFont;

namespace tavrin::ui {

// `text` broken into at most `maxLines` lines of `width` in `font`, laid out in `direction`; the
// last line takes the rest of the text, cut with an ellipsis where it no longer fits.
struct ClampedLines {
    QStringList lines;
    // Whether the text needed more than the lines hold.
    bool cut = false;
};
[[nodiscard]] ClampedLines clampedLines(const QString& text, const QFont& font, Qt::LayoutDirection direction,
                                        int width, int maxLines);

// A plain text on at most `maxLines` lines, the last one cut with an ellipsis to the width it is
// given, painted at the start of its lines in the screen's direction. Its height is that of the
// lines the text needs at its width.
class ElidedText : public QWidget {
    Q_OBJECT
public:
    // A line's height: the font's height alone, or its line spacing (the leading between lines
    // too).
    enum class LineHeight { font, spacing };
    // The width it asks of its layout: its text's (up to a bound, so a long name does not widen
    // its row), or none: it takes what the layout gives it.
    enum class Width { text, given };
    struct Options {
        int maxLines = 1;
        LineHeight lineHeight = LineHeight::font;
        Width width = Width::text;
        // Below this the layout does not squeeze it (a layout that gives the width ignores it).
        int minimumWidth = 10;
    };

    explicit ElidedText(Options options, QWidget* parent = nullptr);
    ElidedText(const QString& text, Options options, QWidget* parent = nullptr);

    void setText(const QString& text);
    [[nodiscard]] const QString& text() const { return m_text; }
    // No colour: the theme's onSurface.
    void setColor(const QColor& color);
    [[nodiscard]] QColor color() const;
    // The lines as drawn at `width`, the last one cut when the text needs more.
    [[nodiscard]] QStringList lines(int width) const;
    // Whether the text is cut at the width it has now.
    [[nodiscard]] bool isCut() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    [[nodiscard]] ClampedLines lay(int width) const;
    [[nodiscard]] qreal lineHeight() const;
    [[nodiscard]] int linesHeight(qsizetype lines) const;

    QString m_text;
    Options m_options;
    QColor m_color;
};

} // namespace tavrin::ui
