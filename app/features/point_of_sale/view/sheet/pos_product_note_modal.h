/*
 * Declares the content of the product note modal and the function that opens it. The content owns
 * its copy of the product and the current quantity, while the note's text lives in the edit field
 * until submit reads it.
 */
#pragma once

#include "features/point_of_sale/domain/entities/pos_entities.h"
#include "features/point_of_sale/view/sheet/pos_modal_sheet.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;

namespace tavrin::ui {
class AppActionButton;
}
namespace tavrin::pos::till {
class QuantityStepper;
}

namespace tavrin::pos::sheet {

using NoteSubmit = std::function<QCoro::Task<void>(int quantity, std::optional<QString> note)>;

// The product large, a quantity and a free-text note for its cart line; "Add to order" hands both
// to the caller, which changes the cart.
class PosProductNoteContent : public QWidget {
    Q_OBJECT
public:
    // The starting quantity is not clamped here; below 1 the add button begins disabled.
    PosProductNoteContent(int quantity, PosItemEntity item, const QString& note, NoteSubmit onSubmit, QWidget* parent = nullptr);
    ~PosProductNoteContent() override;
    [[nodiscard]] bool isCompact() const { return m_compact; }
    [[nodiscard]] int quantity() const { return m_quantity; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] QPlainTextEdit* noteField() const { return m_note; }
    [[nodiscard]] QLabel* notesLabel() const { return m_notesLabel; }
    [[nodiscard]] till::QuantityStepper* stepper() const { return m_stepper; }
    [[nodiscard]] ui::AppActionButton* addButton() const { return m_add; }
    [[nodiscard]] QWidget* preview() const { return m_preview; }

private:
    QCoro::Task<void> submit();
    void sync();

    PosItemEntity m_item;
    NoteSubmit m_onSubmit;
    // Follows the stepper, and is the value that submit passes on.
    int m_quantity;
    bool m_busy = false;
    // Fixed at construction from the window's width.
    bool m_compact;
    // Shared with a running submit. The destructor sets it to false, which the coroutine sees
    // through its own copy of the pointer.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    QPlainTextEdit* m_note;
    QLabel* m_notesLabel;
    till::QuantityStepper* m_stepper;
    ui::AppActionButton* m_add;
    QWidget* m_preview;
};

ui::ModalRoute* PosProductNoteModal(QWidget* context, int quantity, const PosItemEntity& item, const QString& note,
                                   NoteSubmit onSubmit);

} // namespace tavrin::pos::sheet
