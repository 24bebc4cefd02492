#pragma once

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLineEdit;

namespace tavrin::ui {
class TextController;
}

namespace tavrin::pos::till {

// A one-line search field bound to a caller-owned text: a magnifier before the text and, while
// there is text, a clear button after it. Every change is reported at once.
class TillSearchField : public QWidget {
    Q_OBJECT
public:
    struct Params {
        ui::TextController* controller = nullptr;
        QString hint;
        std::function<void(const QString&)> onChanged;
        std::function<void(const QString&)> onSubmitted;
        std::function<void()> onClear;
        int height = 50;
    };
    explicit TillSearchField(Params params, QWidget* parent = nullptr);
    [[nodiscard]] QLineEdit* editor() const { return m_edit; }
    [[nodiscard]] QWidget* clearButton() const { return m_clear; }
    void pressClear();

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    void syncDirection();
    Params m_p;
    QLineEdit* m_edit;
    QWidget* m_clear;
    QHBoxLayout* m_row = nullptr;
};

} // namespace tavrin::pos::till
