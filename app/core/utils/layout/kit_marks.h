#pragma once

class QLineEdit;
class QWidget;

namespace tavrin::ui {

// A line edit inside a control that draws its own frame: the style sheet gives it the form
// field's text colours (its placeholder is the text colour at half strength) and, with
// `fieldType`, the field's type size, but none of the field's box.
void markKitEditor(QLineEdit* editor, bool fieldType = false);

// A control that takes its container's type: with a style sheet on an ancestor Qt passes no
// container's font on to its children, so the control is given its parent's font now and
// again whenever the parent's changes.
void takeContainerType(QWidget* control);

} // namespace tavrin::ui
