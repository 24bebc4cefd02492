#pragma once

#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/modal/modal_navigator.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <stdexcept>

class QStackedWidget;

namespace tavrin::ui {

// The pages of a page-based sheet; the shown route's panel holds one.
class PagedModal : public QWidget {
    Q_OBJECT
public:
    PagedModal(QList<QWidget*> pages, QWidget* parent = nullptr);
    void showPage(int i);
    [[nodiscard]] int currentPage() const;
    [[nodiscard]] int pageCount() const;

private:
    QStackedWidget* m_stack;
};

} // namespace tavrin::ui
