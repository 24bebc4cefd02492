#pragma once

#include <QLabel>

namespace tavrin::notifications {

// One line of a server text cut with an ellipsis at its width; text() is what shows, fullText()
// the whole. Plain text, line breaks shown as spaces.
class ElidedLine : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLine(QString text, QWidget* parent = nullptr);
    [[nodiscard]] const QString& fullText() const { return m_full; }
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void cut();
    QString m_full;
};

} // namespace tavrin::notifications
