#pragma once

#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/modal/modal_navigator.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <stdexcept>

namespace tavrin::ui {

// Standard header, body and action bar for modal content.
struct ModalShellOptions {
    QString title;
    QString subtitle;
    QWidget* leading = nullptr;
    std::optional<AppIcon> icon;
    QWidget* trailing = nullptr;
    bool showClose = true;
    std::function<void()> onClose;
    QList<QWidget*> actions;
    bool actionsDivider = true;
    std::optional<DirectionalInsets> bodyPadding;
    bool scrollable = false;
    bool intrinsicBody = false;
    bool expand = false;
    // The actions share the whole width of the foot (by their own stretch) instead of keeping to the end.
    bool actionsFill = false;
};

class AppModalShell : public QWidget {
    Q_OBJECT
public:
    AppModalShell(QWidget* child, ModalShellOptions o = {}, QWidget* parent = nullptr);
    [[nodiscard]] bool hasHeader() const { return m_header != nullptr; }
    [[nodiscard]] bool hasActionBar() const { return m_actions != nullptr; }
    [[nodiscard]] QWidget* closeControl() const { return m_close; }
    void close_();

private:
    ModalShellOptions m_opts;
    QWidget* m_header = nullptr;
    QWidget* m_actions = nullptr;
    QWidget* m_close = nullptr;
};

} // namespace tavrin::ui
