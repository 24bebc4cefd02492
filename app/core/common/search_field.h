#pragma once

#include <QColor>
#include <QMargins>
#include <QWidget>

#include <optional>

class QLineEdit;
class QAction;

namespace tavrin {

// Right-to-left while the text holds an Arabic-block letter; an empty field follows the
// application language.
[[nodiscard]] Qt::LayoutDirection searchTextDirection(const QString& text, bool appIsArabic);

// The filled, single-line search box of the till's lists. The line edit is the text controller
// shared with the caller.
class SearchField : public QWidget {
    Q_OBJECT
public:
    explicit SearchField(QWidget* parent = nullptr);

    [[nodiscard]] QLineEdit* lineEdit() const { return m_edit; }
    void setHintText(const QString& hint);
    void setFillColor(const QColor& color);
    void setBoxHeight(int height);
    // Without insets: start and end 1 % of the window width, top and bottom 2 % of its height.
    void setInsets(std::optional<QMargins> insets);
    // Clears as the clear button does.
    void clearByButton();

Q_SIGNALS:
    void changed(const QString& text);
    void submitted(const QString& text);
    void cleared();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateDirection();
    void updateInsets();
    void updateStyle();

    QLineEdit* m_edit;
    QAction* m_clear;
    QColor m_fill;
    int m_height = 50;
    std::optional<QMargins> m_insets;
};

// A list of placeholders along an axis, separated by gaps, while content loads.
class LoadingCards : public QWidget {
    Q_OBJECT
public:
    using ItemBuilder = std::function<QWidget*(int index)>;
    LoadingCards(int itemExtent, ItemBuilder builder, int itemCount, Qt::Orientation axis, int gap,
                 QMargins insets = {}, QWidget* parent = nullptr);
};

} // namespace tavrin
