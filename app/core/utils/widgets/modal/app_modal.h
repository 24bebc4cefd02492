#pragma once

#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/modal/modal_navigator.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <stdexcept>

class QVBoxLayout;
class QStackedWidget;

namespace tavrin::ui {

enum class ModalShape { adaptive, bottomSheet, sideSheet, dialog, alertDialog, persistentSheet };
enum class SideSheetSide { start, end };

inline const char* kPersistentSheetNotARoute =
    "persistentSheet is not a route — compose AppModal.persistentSheet(...) in your Stack instead.";

// The titled row of sheets, dialogs and side sheets: accent bar, title, close button.
class AppModalHeader : public QWidget {
    Q_OBJECT
public:
    AppModalHeader(const QString& title, std::function<void()> onClose, const QString& titleSuffix = {},
                   bool headerDivider = false, QWidget* parent = nullptr);
    [[nodiscard]] QRect closeRect() const;
    [[nodiscard]] QSize closeMinimumSize() const;
    [[nodiscard]] QMargins rowPadding() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString m_title, m_suffix;
    std::function<void()> m_onClose;
    bool m_divider;
};

struct ModalTitle {
    QString title;
    QString titleSuffix;
    bool headerDivider = false;
};

struct SheetOptions {
    ModalTitle title;
    double maxHeightFraction = 0.9;
    std::optional<bool> showDragHandle;
    bool isDismissible = true;
    bool enableDrag = true;
    std::optional<QColor> barrierColor;
    std::optional<QColor> backgroundColor;
};

struct DialogOptions {
    ModalTitle title;
    std::optional<double> maxWidth;
    std::optional<QColor> barrierColor;
};

struct SideSheetOptions {
    ModalTitle title;
    SideSheetSide side = SideSheetSide::end;
    double maxWidth = 520;
    std::optional<double> heightFraction;
    double borderRadius = 0;
    double margin = 0;
    bool barrierDismissible = true;
    std::optional<QColor> barrierColor;
};

struct AdaptiveOptions {
    std::optional<bool> expanded;
    ModalShape desktop = ModalShape::sideSheet;
    ModalTitle title;
    bool barrierDismissible = true;
    std::optional<QColor> barrierColor;
    std::optional<QColor> backgroundColor;
    double maxHeightFraction = 0.9;
    std::optional<bool> showDragHandle;
    std::optional<double> maxWidth;
    double widthFraction = 0.4;
    std::optional<double> heightFraction;
    SideSheetSide side = SideSheetSide::end;
    double borderRadius = 0;
    double margin = 0;
    QString semanticLabel;
};

// Where a side sheet sits inside the window: width and height by fractions, mid edge by side.
[[nodiscard]] QRect sideSheetGeometry(const QRect& window, double widthFraction, double maxWidth,
                                      std::optional<double> heightFraction, double margin, SideSheetSide side,
                                      Qt::LayoutDirection dir);
[[nodiscard]] double dialogMaxWidthFor(DeviceClass tier);

// One presenter for every dialog, bottom sheet and side sheet. Each returns the route; its
// `popped` signal (or AppModal::result) gives the value it was closed with, none when dismissed.
class AppModal {
public:
    static ModalRoute* adaptive(QWidget* context, QWidget* content, const AdaptiveOptions& o = {});
    static ModalRoute* sheet(QWidget* context, QWidget* content, const SheetOptions& o = {});
    static ModalRoute* dialog(QWidget* context, QWidget* content, bool barrierDismissible, const DialogOptions& o = {});
    static ModalRoute* sideSheet(QWidget* context, QWidget* content, double widthFraction = 0.4,
                                 const QString& semanticLabel = {}, const SideSheetOptions& o = {});
    // Page-based sheets: pages built once, shown in the form `shape` or the context's adaptive one.
    using PagesBuilder = std::function<QList<QWidget*>(QWidget* context)>;
    using ModalTypeBuilder = std::function<ModalShape(QWidget* context)>;
    static ModalRoute* wolt(QWidget* context, QColor barrierColor, PagesBuilder pages, ModalTypeBuilder modalType = {});
    static ModalRoute* woltPage(QWidget* context, QColor barrierColor, std::function<QWidget*(QWidget*)> page,
                                ModalTypeBuilder modalType = {});
    // The adaptive form for a context (bottom sheet on compact tiers, else side sheet).
    [[nodiscard]] static ModalShape defaultShapeFor(const QWidget* context);
    [[nodiscard]] static QCoro::Task<std::optional<QVariant>> result(ModalRoute* route);
    // Wraps content under a title (the frame of sheet, dialog and side sheet).
    [[nodiscard]] static QWidget* framed(QWidget* content, const ModalTitle& t, bool fillHeight);
};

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

// A bottom sheet that stays inside a page: peeks, expands and collapses.
class AppPersistentSheet : public QWidget {
    Q_OBJECT
public:
    using CollapsedBuilder = std::function<QWidget*(QWidget* parent)>;
    using Builder = std::function<QWidget*(QWidget* parent)>;
    AppPersistentSheet(const QString& title, const QString& subtitle, std::optional<int> count,
                       CollapsedBuilder collapsedBuilder, Builder builder, QWidget* parent = nullptr);
    [[nodiscard]] static double peekFraction(double availableHeight);
    [[nodiscard]] bool isCollapsed() const { return m_collapsed; }
    [[nodiscard]] double extent() const { return m_extent; }
    void toggle();
    void collapse();
    // A drag moved the sheet to `extent` (clamped to peek .. 0.85).
    void dragTo(double extent);
    static constexpr double kMaxFraction = 0.85;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    void animateTo(double extent);
    void setExtent(double e);
    void rebuildContent();
    void place();
    QString m_title, m_subtitle;
    std::optional<int> m_count;
    CollapsedBuilder m_collapsedBuilder;
    Builder m_builder;
    bool m_collapsed = true;
    double m_extent = 0;
    bool m_attached = false;
    QVariantAnimation m_anim;
    QVBoxLayout* m_col;
    QWidget* m_body = nullptr;
    QWidget* m_collapsedBar = nullptr;
    QWidget* m_headerBox = nullptr;
    QWidget* m_handle = nullptr;
};

} // namespace tavrin::ui
