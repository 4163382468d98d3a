#pragma once
// Taking the focus off the control being edited, so that the value typed in it reaches its field
// (and its exit handler runs) before the form acts on the data.
class QWidget;

// Moves the focus off the form's focused control; returns that control (nullptr when none had it).
QWidget *TiraFoco(QWidget *form);

// Whether a control can take the focus now or when its window is shown.
bool PodeReceberFoco(const QWidget *controle, const QWidget *form);

// Leaves the form's focused control: a data-aware edit box writes its text to its field and runs
// its exit handler exactly once (not again as the focus leaves), then gets the focus back when it
// can take it (also when the handler fails); any other control is just left, when
// `qualquerControle` is set; when it is not, any other data-aware control (a memo, a number)
// only writes what was typed in it to its field.
void SaiDoControleEditado(QWidget *form, bool qualquerControle);
