/*
 * Shows one product with its quantity and a note, and passes both to the caller's submit step. The
 * constructor chooses a stacked or a side by side layout from the window's width and then calls
 * sync, which the note field and the stepper also call on each change to keep the notes label and
 * the add button right. submit locks the content, awaits the step and closes the modal afterwards.
 * As the content may be destroyed during that wait, a shared flag tells the coroutine whether it
 * may still touch the widget.
 */
#include "features/point_of_sale/view/sheet/pos_product_note_modal.h"

#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/responsive.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/common/image_thumb.h"
#include "core/utils/widgets/common/sar_price.h"
#include "features/point_of_sale/view/state/catalogue_bloc.h"
#include "features/point_of_sale/view/till/quantity_stepper.h"
#include "features/point_of_sale/view/till/till_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tavrin::pos::sheet {


namespace {

// The product's picture in a framed box a quarter of the window tall; an image glyph while it
// loads, when it fails or when the item has none.
class ProductPreview : public QWidget {
public:
    ProductPreview(const PosItemEntity& item, QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("productPreview"));
        // A window 800 tall gives 200; one 400 tall would give 100 and is raised to 120.
        const int h = std::max(120, int(ui::windowHeight(parent) * 0.25));
        setFixedHeight(h);
        // A missing or blank image leaves m_thumb null, which is what makes paintEvent draw the
        // glyph.
        if (item.image && !item.image->trimmed().isEmpty())
            m_thumb = new ui::ImageThumb(item.image, item.id, h, h * 1.6, 12.0, this);
    }
    // Tells that no thumb was made for the item, not that a picture is still loading.
    [[nodiscard]] bool showsPlaceholder() const { return m_thumb == nullptr; }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // There is no layout here, so the thumb is placed by hand. The one pixel inset keeps it
        // off the frame that paintEvent draws.
        if (m_thumb)
            m_thumb->setGeometry(rect().adjusted(1, 1, -1, -1));
    }
    void paintEvent(QPaintEvent*) override
    {
        const auto& s = ui::Ctx::colorScheme(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ui::withOpacity(s.outline, 0.35), 1));
        p.setBrush(till::cardFill(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        if (!m_thumb) {
            // The glyph takes 60 percent of the height up to 80 pixels: 72 in a box 120 tall, 80
            // in one of 200.
            const double icon = std::min(80.0, height() * 0.6);
            const QRectF box(width() / 2.0 - icon / 2, height() / 2.0 - icon / 2, icon, icon);
            till::paintTillIcon(p, till::TillIcon::image, box, s.outline);
        }
    }

private:
    ui::ImageThumb* m_thumb = nullptr;
};

// Plain text keeps any markup in a product's name or description from being interpreted.
QLabel* text(QWidget* parent, const QString& t, double px, int weight, const QColor& color, bool wrap = true)
{
    auto* l = new QLabel(t, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(till::font(parent, px, weight));
    l->setWordWrap(wrap);
    ui::setLabelColor(l, color);
    return l;
}

} // namespace

// The layout is chosen once: a window narrower than 920 gets the compact form, and a later resize
// does not change it. The widget pointers have no initial value, so nothing may call sync before
// the note field, its label and the add button all exist.
PosProductNoteContent::PosProductNoteContent(int quantity, PosItemEntity item, const QString& note, NoteSubmit onSubmit,
                                             QWidget* parent)
    : QWidget(parent), m_item(std::move(item)), m_onSubmit(std::move(onSubmit)), m_quantity(quantity),
      m_compact(ui::windowWidth(parent) < 920)
{
    setObjectName(QStringLiteral("posProductNoteContent"));
    const auto& s = ui::Ctx::colorScheme(parent);
    const QString lang = till::lang(parent);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(m_compact ? 8 : 12);
    m_preview = new ProductPreview(m_item, this);
    auto* name = text(this, PosCatalogBloc::displayName(m_item.name, lang), m_compact ? 17 : 22, 700, s.onSurface);
    name->setObjectName(QStringLiteral("productName"));
    QLabel* description = nullptr;
    if (m_item.description && !m_item.description->trimmed().isEmpty()) {
        description = text(this, PosCatalogBloc::displayName(*m_item.description, lang), m_compact ? 13 : 14, 400, s.onSurfaceVariant);
        description->setObjectName(QStringLiteral("productDescription"));
    }
    if (m_compact) {
        col->addWidget(m_preview);
        col->addWidget(name);
        if (description)
            col->addWidget(description);
    } else {
        auto* top = new QHBoxLayout;
        top->setSpacing(16);
        top->addWidget(m_preview, 1);
        auto* info = new QVBoxLayout;
        info->setSpacing(6);
        info->addWidget(name);
        if (description)
            info->addWidget(description);
        info->addStretch(1);
        top->addLayout(info, 1);
        col->addLayout(top);
    }
    m_notesLabel = text(this, ui::tx(parent, "Notes", "ملاحظات"), 13, 700, s.onSurface);
    m_notesLabel->setObjectName(QStringLiteral("notesLabel"));
    col->addWidget(m_notesLabel);
    m_note = new QPlainTextEdit(this);
    m_note->setObjectName(QStringLiteral("noteField"));
    m_note->setPlaceholderText(ui::tx(parent, "Notes", "ملاحظات"));
    m_note->setPlainText(note);
    m_note->setFrameShape(QFrame::NoFrame);
    m_note->setFont(till::font(parent, 14, 400));
    m_note->setTabChangesFocus(true);
    QPalette np = m_note->palette();
    np.setColor(QPalette::Base, till::cardFill(parent));
    m_note->setPalette(np);
    const int line = QFontMetrics(m_note->font()).lineSpacing();
    // Room for three lines: a line spacing of 20 gives 74 pixels. A longer note scrolls inside the
    // field.
    m_note->setFixedHeight(line * 3 + 14);
    // Connected after setPlainText, because filling in the note would otherwise call sync while
    // m_add is not yet set.
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] { sync(); });
    col->addWidget(m_note);
    ui::TextStyle ps = ui::Ctx::textTheme(parent)[ui::TextRole::titleMedium].withWeight(700).withColor(s.primary);
    auto* price = new ui::SarPrice(till::money(m_item.price), ps, this);
    price->setObjectName(QStringLiteral("productPrice"));
    col->addWidget(price, 0, Qt::AlignTrailing);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // The stepper goes down to 0, which is a valid position but not one that can be added. The
    // callback stores the value, writes it back to the stepper and refreshes the button.
    m_stepper = new till::QuantityStepper({0, 999, m_quantity,
                                           [this](int v) {
                                               m_quantity = v;
                                               m_stepper->setValue(v);
                                               sync();
                                           },
                                           m_compact, m_compact ? ui::QtyStepperSize::sm : ui::QtyStepperSize::lg},
                                          this);
    row->addWidget(m_stepper);
    row->addStretch(1);
    m_add = new ui::AppActionButton(ui::tx(parent, "Add to order", "أضف إلى الطلب"), this);
    m_add->setObjectName(QStringLiteral("addToOrderButton"));
    m_add->setButtonStyle(ui::AppButtonStyles::primary());
    m_add->setOnPressed([this] { submit(); });
    row->addWidget(m_add);
    col->addLayout(row);
    // Sets the first state of label and button from the note and quantity passed in.
    sync();
}

PosProductNoteContent::~PosProductNoteContent() { *m_alive = false; }

// The single place that derives label and button state from m_note, m_busy and m_quantity; call it
// after changing one of them. The label appears once the note has more than white space.
void PosProductNoteContent::sync()
{
    m_notesLabel->setVisible(!m_note->toPlainText().trimmed().isEmpty());
    // A line of no units is no line: the cart takes 1 or more.
    m_add->setEnabled(!m_busy && m_quantity >= 1);
}

QCoro::Task<void> PosProductNoteContent::submit()
{
    // Repeats the button's own condition, so a press that arrives while busy or at quantity 0 does
    // nothing.
    if (m_busy || m_quantity < 1)
        co_return;
    m_busy = true;
    m_add->setBusy(true);
    sync();
    const QString trimmed = m_note->toPlainText().trimmed();
    // A blank note is passed as no value rather than as an empty string; " no onions " is passed
    // as "no onions".
    std::optional<QString> note;
    if (!trimmed.isEmpty())
        note = trimmed;
    // Both copies live in the coroutine's frame. The flag can be read after the widget is
    // destroyed, and the callable outlives the task it started.
    auto alive = m_alive;
    auto step = m_onSubmit;
    if (step) {
        auto pending = step(m_quantity, note);
        co_await std::move(pending);
    }
    // Checked before any member is touched: the modal may have been dismissed during the wait.
    if (!*alive)
        co_return;
    m_busy = false;
    m_add->setBusy(false);
    sync();
    ui::closeModalOf(this);
}

// Uses a page list, so the page comes without the sticky header. The lambda copies its arguments
// and does not depend on the caller's references.
ui::ModalRoute* PosProductNoteModal(QWidget* context, int quantity, const PosItemEntity& item, const QString& note,
                                   NoteSubmit onSubmit)
{
    PosModalSheetOptions o;
    o.isDismissible = true;
    o.pageListBuilder = [=](QWidget* ctx) -> QList<QWidget*> {
        return {new PosProductNoteContent(quantity, item, note, onSubmit, ctx->window())};
    };
    return showPosDialogModalSheet(context, std::move(o));
}

} // namespace tavrin::pos::sheet
