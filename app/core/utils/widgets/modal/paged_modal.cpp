/*
 * Holds a list of pages in a stacked widget and shows one at a time, with page numbers that are
 * indices into that list.
 */
#include "core/utils/widgets/modal/paged_modal.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QStackedWidget>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

namespace tavrin::ui {

PagedModal::PagedModal(QList<QWidget*> pages, QWidget* parent) : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    // Adding a page makes the stacked widget its parent, and the first one added becomes the
    // current page.
    for (QWidget* p : pages)
        m_stack->addWidget(p);
    l->addWidget(m_stack);
}

void PagedModal::showPage(int i) { m_stack->setCurrentIndex(i); }
// Is -1 when there are no pages.
int PagedModal::currentPage() const { return m_stack->currentIndex(); }
int PagedModal::pageCount() const { return m_stack->count(); }

} // namespace tavrin::ui
