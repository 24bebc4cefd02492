#pragma once

#include <QString>
#include <QTextLayout>
#include <QWidget>

#include <functional>

class QLabel;

namespace tavrin::tickets {

// One message: the sender's name (others only), the time, the bubble and its status line. Own
// messages stand at the right and others' at the left, in either language. A row of the thread:
// shown again for another message with setData.
class MsgBubble : public QWidget {
    Q_OBJECT
public:
    struct Data {
        QString time;
        QString error;
        bool delivered = false;
        bool isSender = false;
        bool sent = false;
        QString message;
        QString senderName;
        bool failure = false;
        bool isSending = false;
        std::function<void()> onTap; // the "Resend" link
    };
    // The bubble's text runs at 1.7 times its size from line to line.
    static constexpr double kLineHeight = 1.7;
    // At most this share of the thread's width.
    static constexpr double kMaxShare = 0.7;

    explicit MsgBubble(QWidget* parent = nullptr);
    MsgBubble(Data data, QWidget* parent = nullptr);
    // `topGap`: the space above the message, apart from the thread's own.
    void setData(Data data, int topGap = 0);
    [[nodiscard]] const Data& data() const { return m_data; }
    [[nodiscard]] QWidget* bubble() const { return m_bubble; }
    // The "Resend" link of a failed message; none for any other.
    [[nodiscard]] QWidget* resendLink() const;
    [[nodiscard]] QLabel* senderLabel() const { return m_name; }
    [[nodiscard]] QLabel* timeLabel() const { return m_time; }
    // From one line of the bubble's text to the next, in pixels.
    [[nodiscard]] double lineStep() const;
    [[nodiscard]] int textLineCount() const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    struct Geometry {
        QRect name, time, bubble, status;
        int height = 0;
    };
    [[nodiscard]] Geometry geometryFor(int width) const;
    void place();

    Data m_data;
    int m_topGap = 0;
    QLabel* m_name = nullptr;
    QLabel* m_time = nullptr;
    QWidget* m_bubble = nullptr;
    QWidget* m_status = nullptr;
    QLabel* m_sending = nullptr;
    QLabel* m_error = nullptr;
    QWidget* m_resend = nullptr;
};

} // namespace tavrin::tickets
