#pragma once

#include <QLabel>
#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace tavrin::inventory {

// The plain Qt texts, buttons and fields under `root` take the theme's colours where they end up
// (re-read on every polish), and scroll areas show the page behind them.
void followTheme(QWidget* root);
// A text over the camera's picture: white at `opacity` in every look, left alone by followTheme.
void keepOnDark(QLabel* label, double opacity = 1.0);

// A turning busy bar.
[[nodiscard]] QWidget* busyIndicator(QWidget* parent);
// A scrolling column of `rows` (with a busy row last while `more`), calling `nearEnd` when it is
// scrolled near its end.
[[nodiscard]] QWidget* endlessList(const QList<QWidget*>& rows, int spacing, bool more, std::function<void()> nearEnd, QWidget* parent);

// A label of one line that cuts its text with an ellipsis where it has less room than it needs;
// text() keeps the whole text. Plain text, aligned to the reading direction's start.
class OneLineLabel : public QLabel {
    Q_OBJECT
public:
    explicit OneLineLabel(const QString& text, QWidget* parent = nullptr);
    [[nodiscard]] QSize minimumSizeHint() const override;
    // The text as drawn at the label's width.
    [[nodiscard]] QString shownText() const;

protected:
    void paintEvent(QPaintEvent*) override;
};

// The language code the screens' texts follow.
[[nodiscard]] QString languageOf(const QWidget* w);
[[nodiscard]] QString priceText(double amount);

} // namespace tavrin::inventory
