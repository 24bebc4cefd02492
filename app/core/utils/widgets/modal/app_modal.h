#pragma once

#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/modal/floating_sheet_type.h"
#include "core/utils/widgets/modal/modal_navigator.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <stdexcept>

namespace tavrin::ui {

enum class ModalShape { adaptive, bottomSheet, sideSheet, dialog, alertDialog, persistentSheet };
enum class SideSheetSide { start, end };

inline const char* kPersistentSheetNotARoute =
    "persistentSheet is not a route — compose AppModal.persistentSheet(...) in your Stack instead.";

struct ModalTitle {
    QString title;
    QString titleSuffix;
    bool headerDivider = false;
    bool titleSuffixAccent = false; // the suffix in the primary colour
};

struct SheetOptions {
    ModalTitle title;
    double maxHeightFraction = 0.9;
    std::optional<bool> showDragHandle;
    bool isDismissible = true;
    bool enableDrag = true;
    std::optional<QColor> barrierColor;
    std::optional<QColor> backgroundColor;
    // Read out for the sheet and its barrier.
    QString semanticLabel;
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
    // A sheet floating centred over the window, laid out by `type` (never wider than the window)
    // and fading in and out through the one presenter; a barrier tap closes it when dismissible.
    static ModalRoute* floatingSheet(QWidget* context, QWidget* content, const FloatingBottomSheetType& type,
                                     std::optional<QColor> barrierColor = std::nullopt, bool barrierDismissible = true);
    // The adaptive form for a context (bottom sheet on compact tiers, else side sheet).
    [[nodiscard]] static ModalShape defaultShapeFor(const QWidget* context);
    [[nodiscard]] static QCoro::Task<std::optional<QVariant>> result(ModalRoute* route);
    // Wraps content under a title (the frame of sheet, dialog and side sheet).
    [[nodiscard]] static QWidget* framed(QWidget* content, const ModalTitle& t, bool fillHeight);
};

} // namespace tavrin::ui
