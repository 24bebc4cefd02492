#pragma once

#include "features/tickets/view/state/ticket_chat_bloc.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QLabel;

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

private:
    std::shared_ptr<TicketChatBloc> m_bloc;
    Ticket m_ticket;
    QWidget* m_collapse = nullptr;
    QLabel* m_heading = nullptr;
};

} // namespace tavrin::tickets
