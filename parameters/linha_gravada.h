#pragma once
// Two users may edit one company's parameters at once, and the row is written whole: a save first
// locks the stored row and reads it again, and is refused when another session changed any column
// since this one read the row, so that no change of the other user is silently reverted.
#include <QString>

namespace vex::platform {
class Dataset;
} // namespace vex::platform

// Locks the row being edited in `Linha` inside the open transaction of the library's session and
// compares what is stored with what was read. Answers the refusal to show (the row deleted, or
// changed by another session), or an empty text when the save may go on. A new row is not looked
// at.
QString VerificaLinhaGravada(vex::platform::Dataset &Linha);
