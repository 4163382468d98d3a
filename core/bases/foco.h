#pragma once
// Taking the focus off the control being edited, so that the value typed in it reaches its field
// (and its exit handler runs) before the form acts on the data.
class QWidget;

// Moves the focus off the form's focused control; returns that control (nullptr when none had it).
QWidget *TiraFoco(QWidget *form);
