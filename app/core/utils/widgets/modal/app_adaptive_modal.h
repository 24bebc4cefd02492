#pragma once

#include "core/utils/widgets/modal/modal_navigator.h"

#include <QColor>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace tavrin::ui {

class Tween;

// How a modal comes in and goes out. `grow`: a dialog fades and grows into place and a sheet
// rises, on Qt's animation clock ("modalIn", "modalOut"). `rise`: a dialog rises
// kAdaptiveDialogRise pixels as it fades in and sinks as it fades out (as a still picture named
// "modalExitPicture"), and a sheet rises and sinks, on the kit clock so tests drive it with fake
// time. The durations are the same.
enum class AdaptiveModalMotion { grow, rise };

struct AdaptiveModalOptions {
    // A barrier tap closes the modal (or runs `onBarrierTap` instead), and a bottom sheet can be
    // dragged away (then `onDraggedAway` runs after it closed).
    bool isDismissible = false;
    std::function<void()> onBarrierTap;
    std::function<void()> onDraggedAway;
    // The card's fill; the page background when none.
    std::optional<QColor> background;
};

enum class AdaptiveModalShape { bottomSheet, dialog };

inline constexpr int kAdaptiveSheetBelowWidth = 640;
inline constexpr int kAdaptiveSheetInMs = 350;
inline constexpr int kAdaptiveSheetOutMs = 250;
inline constexpr int kAdaptiveDialogInMs = 300;
inline constexpr int kAdaptiveDialogOutMs = 250;
inline constexpr int kAdaptiveDialogRise = 40;

// A modal card that is a sheet from the bottom edge on windows narrower than 640 and a centred
// dialog otherwise, chosen once when it opens. The sheet rises in and slides out; the dialog fades
// and grows in and out (the animations are the route's children "modalIn" and "modalOut"). Its
// height follows `content` (its height for the width, at most nine tenths of the window for a
// sheet). Returns the modal's route; it completes (AppModal::result, or the route's `popped`)
// when the modal closes.
ModalRoute* showAdaptiveModal(QWidget* context, QWidget* content, AdaptiveModalOptions options = {});
[[nodiscard]] AdaptiveModalShape adaptiveShapeOf(const ModalRoute* route);
// Presents a route placed elsewhere (the kit's framed sheet or dialog, a card of the caller's
// own) with the presenter's motion: the entry now, the exit when the route closes, which
// completes the route only at its end. A close during the entry leaves from where the modal
// stands. With `rise`, the entry's tween (a child of the panel) is returned.
Tween* presentModal(ModalRoute* route, AdaptiveModalShape shape, AdaptiveModalMotion motion,
                    int dialogRise = kAdaptiveDialogRise);
// Ends a running exit at once (the route completes); nothing when none runs.
void finishModalExit(ModalRoute* route);
[[nodiscard]] QCoro::Task<void> untilClosed(ModalRoute* route);
// Closes the modal holding `w` when it is the top one (a header's close button, a body's action).
void closeModalOf(QWidget* w);
[[nodiscard]] bool isModalOpen(const QWidget* w);
// A bottom sheet follows a downward drag; let go past a third of its height it runs `close`
// (which pops the route), else it settles back; with no `close` it always settles back.
void closeOnDragDown(ModalRoute* route, std::function<void()> close);

} // namespace tavrin::ui
