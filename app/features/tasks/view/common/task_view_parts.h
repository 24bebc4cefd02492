#pragma once

#include "core/utils/layout/theme.h"

#include <QDate>
#include <QLabel>
#include <QPixmap>
#include <QString>

#include <optional>

namespace tavrin::tasks {

// Initials of a person: "--" without a name (or a blank one); one word gives its first letter,
// more give the first letters of the first and the last word. The board's cards write them in
// capitals, the comment cards as they are written.
enum class InitialsCase { upper, asWritten };
[[nodiscard]] QString initialsOf(const std::optional<QString>& name, InitialsCase letters);

// "Mar 1, 2025", with the language's month names.
[[nodiscard]] QString taskDateText(const QDate& date, const QString& languageCode);

// A plain-text label of at most `maxLines` lines, the last one cut with an ellipsis; as tall as
// the lines it shows at its width.
class ClampedLabel : public QLabel {
public:
    ClampedLabel(int maxLines, QWidget* parent = nullptr);
    void setMaxLines(int lines);
    void setStyle(const ui::TextStyle& style, const QColor& color);
    [[nodiscard]] int maxLines() const { return m_maxLines; }
    // The lines as drawn at the current width (the last one with its ellipsis when cut).
    [[nodiscard]] QStringList shownLines() const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    [[nodiscard]] QStringList linesAt(int width) const;
    int m_maxLines;
    double m_lineHeight = 0;
};

// A round badge with a person's initials.
class InitialsAvatar : public QWidget {
public:
    explicit InitialsAvatar(int radius, QWidget* parent = nullptr);
    void setLook(const QColor& fill, const QColor& ink, const ui::TextStyle& style);
    void setInitials(const QString& initials);
    [[nodiscard]] const QString& initials() const { return m_initials; }
    [[nodiscard]] QSize sizeHint() const override { return {2 * m_radius, 2 * m_radius}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int m_radius;
    QString m_initials;
    QColor m_fill, m_ink;
    ui::TextStyle m_style;
};

// The board's boxes (the tabs, the status chips, the details pane): the surface colour with a thin
// outline, corners of 14.
void paintOutlinedSurface(QWidget* box);

// The board's own stroke glyphs beside the kit's icons: the tabs' marks, the approval mark and
// the send arrow.
enum class TaskGlyph { myTasks, reporter, team, approval, send, emptyDetails };
[[nodiscard]] QPixmap taskGlyph(TaskGlyph glyph, int size, const QColor& color, qreal dpr);

} // namespace tavrin::tasks
