#pragma once

#include "features/tickets/view/state/ticket_chat_bloc.h"

#include <QStringList>
#include <QWidget>

#include <tuple>

#include <memory>

class QBoxLayout;
class QLabel;
class QVBoxLayout;

namespace tavrin::tickets {

// The participants as a row of overlapping initials, from the start edge; later circles lie over
// earlier ones.
class AvatarStack : public QWidget {
    Q_OBJECT
public:
    AvatarStack(QStringList initials, int size = 22, int overlap = 3, QWidget* parent = nullptr);
    [[nodiscard]] const QStringList& initials() const { return m_initials; }
    // Where circle i starts, measured from the start edge.
    [[nodiscard]] int circleStart(int i) const { return i * (m_size - m_overlap); }
    // The circle's rectangle in the widget, mirrored in right-to-left layouts.
    [[nodiscard]] QRect circleRect(int i) const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QStringList m_initials;
    int m_size;
    int m_overlap;
};

// The selected ticket's whole description, in place of the list; its collapse icon brings the
// list back.
class TicketDetails : public QWidget {
    Q_OBJECT
public:
    TicketDetails(std::shared_ptr<TicketChatBloc> bloc, Ticket ticket, QWidget* parent = nullptr);
    [[nodiscard]] QString heading() const;
    // The value shown under a caption, empty when there is no such box.
    [[nodiscard]] QString valueUnder(const QString& caption) const;
    [[nodiscard]] QWidget* collapseButton() const { return m_collapse; }
    // The box under a caption, none when there is no such box.
    [[nodiscard]] QWidget* boxUnder(const QString& caption) const;
    // Narrower than this, priority and status stand one under the other, under the header.
    static constexpr int kNarrowWidth = 240;
    // In a sheet that shows one pane at a time the boxes take the pane's width, not their share
    // of the window.
    void setWholeWidth(bool whole);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void relayout();
    void arrange(bool narrow, int boxWidth, int smallWidth);

    std::shared_ptr<TicketChatBloc> m_bloc;
    Ticket m_ticket;
    QWidget* m_collapse = nullptr;
    QLabel* m_heading = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_pairHost = nullptr;
    QBoxLayout* m_pair = nullptr;
    QList<QWidget*> m_pairBoxes;
    QList<QLayout*> m_valueFrames;
    QList<QWidget*> m_boxes;
    int m_boxWidth = 0;
    int m_smallWidth = 0;
    bool m_whole = false;
    // What the last arrangement was made for: narrow, box width, small width.
    std::tuple<bool, int, int> m_arranged{false, -1, -1};
};

} // namespace tavrin::tickets
