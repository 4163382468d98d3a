#pragma once
// The name a user knows a field by: the label the form gave the field, the caption of the grid
// column that shows it, or the label beside the control bound to it. Messages name fields this
// way, never by their column names.
#include <QString>

class QObject;
class QWidget;

namespace vex::platform {

class Field;

// The caption of a control as its form shows it: the label whose buddy it is, the label before
// it in its layout row (or above it), else the title of a group box that holds only it. Mnemonic
// '&' and a closing ':' are left out; empty when the control has no label.
QString ControlCaption(const QWidget *control);

// The caption of a field: its own display label when it was given one, else the caption on the
// window of `near` (the control or grid that raised the error), else on any open window of the
// same library. Empty when no screen shows the field.
QString FieldCaption(const Field &field, const QObject *near = nullptr);

} // namespace vex::platform
