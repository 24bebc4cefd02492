/*
 * Edits what is stored for one printer url: alias, papers and roll width. The constructor reads
 * the current values from the datasource into members, the field and the chips change only those
 * members, and save writes them back together, so cancelling has nothing to undo. renderChips
 * rebuilds both chip rows from the members after a tap. save and cancel both end in the closed
 * signal, which editPrinter turns into popping the modal and a bool for its caller.
 */
#include "core/printing/view/printer_edit_form.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include "core/l10n/localization.h"
#include "core/printing/view/printing_widgets.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/app_modal_shell.h"
#include "core/utils/widgets/modal/modal_navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin::printing {

namespace {

// Sets the order of the chips and of the stored list; a format left out here can be neither
// offered nor saved.
constexpr PaperFormat kAllPapers[] = {PaperFormat::a4, PaperFormat::a5, PaperFormat::letter, PaperFormat::receipt80mm};
constexpr RollWidth kAllWidths[] = {RollWidth::mm58, RollWidth::mm72, RollWidth::mm80};

bool contains(const std::vector<PaperFormat>& v, PaperFormat p) { return std::find(v.begin(), v.end(), p) != v.end(); }

// Empties a row, its stretch included, which is an item without a widget. takeAt gives up the
// item, so it is deleted here. The widget is left to the event loop, because it may be the very
// chip whose tap is still running: tap, togglePaper, renderChips, clearRow.
void clearRow(QHBoxLayout* row)
{
    while (QLayoutItem* item = row->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
}

QWidget* heading(const ui::Theme& t, const QString& title, const QString& note)
{
    auto* box = new QWidget;
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    col->addWidget(wrappedLabel(title, t.style(ui::TextRole::titleSmall).withWeight(700), t.scheme.onSurface));
    col->addWidget(wrappedLabel(note, t.style(ui::TextRole::bodySmall), t.scheme.onSurfaceVariant));
    return box;
}

} // namespace

// Walking the fixed list gives the order and rules out duplicates. A saved format that is no
// longer reported can still be seen and switched off: supported {receipt80mm} with saved {a5}
// gives {a5, receipt80mm}.
std::vector<PaperFormat> PrinterEditForm::offeredPapers(const std::vector<PaperFormat>& supported,
                                                        const std::vector<PaperFormat>& saved)
{
    std::vector<PaperFormat> offered;
    for (PaperFormat p : kAllPapers)
        if (supported.empty() || contains(supported, p) || contains(saved, p))
            offered.push_back(p);
    return offered;
}

PrinterEditForm::PrinterEditForm(const ui::Theme& theme, std::shared_ptr<PrinterConfigDatasource> ds, QString url,
                                 QString name, QWidget* parent)
    : QWidget(parent), m_theme(theme), m_ds(std::move(ds)), m_url(std::move(url)), m_name(std::move(name))
{
    const auto aliases = m_ds->aliases();
    if (const auto it = aliases.find(m_url); it != aliases.end())
        m_alias.setText(it->second);
    m_papers = m_ds->papersFor(m_url);
    // Needs m_papers loaded first, since the saved formats count towards it. Taps do not recompute
    // it, so a chip that is switched off stays in the row.
    m_offered = offeredPapers(m_ds->supportedPapers(), m_papers);
    m_roll = m_ds->rollWidth(m_url);

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(14);
    ui::AppInputOptions o;
    o.label = ui::tx("Display name", "الاسم المعروض");
    o.hint = ui::tx("e.g. Counter 1", "مثال: كاشير ١");
    o.accessibleName = o.label;
    o.showClearButton = true;
    o.action = ui::TextInputAction::done;
    // Submitting the field saves the whole form, papers and roll width included, as the Save
    // button does.
    o.onSubmitted = [this](const QString&) { save(); };
    m_aliasInput = new ui::AppInput(&m_alias, o);
    // The field's label is only its placeholder: name the field above it as well.
    auto* nameBlock = new QVBoxLayout;
    nameBlock->setSpacing(6);
    nameBlock->addWidget(wrappedLabel(o.label, theme.style(ui::TextRole::titleSmall).withWeight(700), theme.scheme.onSurface));
    nameBlock->addWidget(m_aliasInput);
    col->addLayout(nameBlock);

    col->addWidget(heading(theme, ui::tx("Paper", "الورق"),
                           ui::tx("Which paper this printer is loaded with", "نوع الورق المحمّل في هذه الطابعة")));
    m_paperRow = new QHBoxLayout;
    m_paperRow->setSpacing(8);
    col->addLayout(m_paperRow);
    col->addWidget(heading(theme, ui::tx("Roll width", "عرض الرول"),
                           ui::tx("Width of the receipt roll in this printer", "عرض رول الإيصالات في هذه الطابعة")));
    m_rollRow = new QHBoxLayout;
    m_rollRow->setSpacing(8);
    col->addLayout(m_rollRow);
    renderChips();
}

// Draws the selection by building new chips, not by recolouring the old ones. The lookup vectors
// are cleared with the rows, or paperChip and rollChip would return chips already due for
// deletion.
void PrinterEditForm::renderChips()
{
    const ui::ColorScheme& cs = m_theme.scheme;
    clearRow(m_paperRow);
    clearRow(m_rollRow);
    m_paperChips.clear();
    m_rollChips.clear();
    auto chip = [&](const QString& label, bool on, std::function<void()> tap) {
        auto* c = new ui::AppStatusChip(label, ui::AppStatusChip::Options{on ? cs.primary : cs.outline, {}, {}, false, false, false});
        c->setOnTap(std::move(tap));
        c->setCursor(Qt::PointingHandCursor);
        return c;
    };
    for (PaperFormat p : m_offered) {
        auto* c = chip(l10n(paperLabel(p)), contains(m_papers, p), [this, p] { togglePaper(p); });
        m_paperChips.emplace_back(p, c);
        m_paperRow->addWidget(c);
    }
    m_paperRow->addStretch(1);
    for (RollWidth w : kAllWidths) {
        auto* c = chip(wireWord(w), w == m_roll, [this, w] { selectRoll(w); });
        m_rollChips.emplace_back(w, c);
        m_rollRow->addWidget(c);
    }
    m_rollRow->addStretch(1);
}

// Null for a format that is not on offer. The pointer holds only until the next renderChips, so
// ask again after a tap.
ui::AppChip* PrinterEditForm::paperChip(PaperFormat p) const
{
    for (const auto& [format, c] : m_paperChips)
        if (format == p)
            return c;
    return nullptr;
}

ui::AppChip* PrinterEditForm::rollChip(RollWidth w) const
{
    for (const auto& [width, c] : m_rollChips)
        if (width == w)
            return c;
    return nullptr;
}

// Papers are a free multiple choice: switching off the last one leaves an empty list, and save
// passes that on as it is. New ones go to the end, so m_papers is in tap order.
void PrinterEditForm::togglePaper(PaperFormat p)
{
    if (const auto it = std::find(m_papers.begin(), m_papers.end(), p); it != m_papers.end())
        m_papers.erase(it);
    else
        m_papers.push_back(p);
    renderChips();
}

// Exactly one width is held, so choosing another replaces it; tapping the current one changes
// nothing.
void PrinterEditForm::selectRoll(RollWidth w)
{
    m_roll = w;
    renderChips();
}

void PrinterEditForm::save()
{
    if (m_closed)
        return;
    m_ds->setAlias(m_url, m_alias.text());
    // Stored in the offered order, whatever order they were tapped in.
    std::vector<PaperFormat> ordered;
    // Tapping receipt80mm and then a4 leaves m_papers as {receipt80mm, a4}; this stores {a4,
    // receipt80mm}.
    for (PaperFormat p : kAllPapers)
        if (contains(m_papers, p))
            ordered.push_back(p);
    m_ds->setPapers(m_url, ordered);
    m_ds->setRollWidth(m_url, m_roll);
    // Set before the signal, so that a save or cancel reached from a slot returns at once.
    m_closed = true;
    Q_EMIT closed(true);
}

void PrinterEditForm::cancel()
{
    if (m_closed)
        return;
    m_closed = true;
    Q_EMIT closed(false);
}

// Neither button closes the modal itself: each calls the form, whose closed signal the caller has
// to handle. formOut hands out the form for that purpose.
QWidget* buildPrinterEditPage(const ui::Theme& theme, std::shared_ptr<PrinterConfigDatasource> ds, const QString& url,
                              const QString& name, PrinterEditForm** formOut)
{
    auto* form = new PrinterEditForm(theme, std::move(ds), url, name);
    if (formOut)
        *formOut = form;
    auto* cancel = new ui::AppActionButton(ui::tx("Cancel", "إلغاء"));
    cancel->setButtonStyle(ui::AppButtonStyles::secondary());
    cancel->setOnPressed([form] { form->cancel(); });
    auto* save = new ui::AppActionButton(ui::tx("Save", "حفظ"));
    save->setButtonStyle(ui::AppButtonStyles::primary());
    save->setOnPressed([form] { form->save(); });
    ui::ModalShellOptions o;
    o.title = ui::tx("Rename", "إعادة تسمية");
    o.subtitle = name;
    o.icon = ui::AppIcon::pencil;
    o.showClose = true;
    o.actions = {cancel, save};
    auto* shell = new ui::AppModalShell(form, std::move(o));
    shell->setLayoutDirection(ui::defaultKitEnv()->direction());
    return shell;
}

// Strings and the datasource are taken by value, since the coroutine outlives the call that
// started it. context is used only before the wait.
QCoro::Task<bool> editPrinter(QWidget* context, std::shared_ptr<PrinterConfigDatasource> ds, QString url, QString name)
{
    if (!context)
        co_return false;
    PrinterEditForm* form = nullptr;
    QWidget* page = buildPrinterEditPage(ui::themeOf(context), std::move(ds), url, name, &form);
    ui::AdaptiveOptions o;
    o.desktop = ui::ModalShape::dialog;
    o.expanded = context->window()->width() >= 920;
    o.maxWidth = 420;
    ui::ModalRoute* route = ui::AppModal::adaptive(context, page, o);
    const QPointer<ui::ModalRoute> guard(route);
    QObject::connect(form, &PrinterEditForm::closed, route, [guard](bool saved) {
        if (!guard || guard->isPopped())
            return;
        // pop takes the top route, so it is called only while this one is on top; otherwise
        // another modal would be closed in its place.
        if (ui::ModalNavigator* nav = ui::ModalNavigator::of(guard); nav && nav->top() == guard)
            nav->pop(QVariant(saved));
    });
    const auto result = co_await ui::AppModal::result(route);
    // A modal that ends without a value counts as not saved.
    co_return result && result->toBool();
}

} // namespace tavrin::printing
