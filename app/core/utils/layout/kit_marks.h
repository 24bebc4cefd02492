#pragma once

class QLineEdit;

namespace tavrin::ui {

// A line edit inside a control that draws its own frame: the style sheet gives it the form
// field's text colours (its placeholder is the text colour at half strength) and, with
// `fieldType`, the field's type size, but none of the field's box.
void markKitEditor(QLineEdit* editor, bool fieldType = false);

} // namespace tavrin::ui
