#pragma once
// Where a window opens and how large. Every form is fitted to the screen right before it shows:
// - it never opens larger than the screen's available area nor partly off it; when its content
//   needs more room than that, the content below the tool bar scrolls and the tool bar stays;
// - a size the form gives itself is its initial size, and a window that holds a grid opens wide
//   enough to show the grid's columns (as far as the screen allows);
// - a fixed border means the user cannot drag the window's size: it keeps the size it opened with
//   (the form's own code may still change it, through RedimensionaJanela);
// - a maximized window fills the screen whatever its border, and restores to a size that fits;
// - a centred window is centred with its frame on the screen each time it opens.
#include <QMargins>
#include <QRect>
#include <QSize>

class QScrollArea;
class QWidget;

namespace vex::platform {

// The border and placement a base form chose (DefineBorda, CentralizaAoExibir).
void MarcaBordaFixa(QWidget *window, bool fixa);
bool BordaFixa(const QWidget *window);
void MarcaCentralizada(QWidget *window);

// The area of the screen the window opens on that windows may take (without panels and docks).
QRect AreaDisponivel(const QWidget *window);

// The frame the window manager draws around a titled window: the window's own once shown, else
// that of another window on screen, else a generous guess. Zero for a window without a frame.
QMargins MolduraJanela(const QWidget *window);

// Fits a window to the screen before it shows, as above. Form::Show and the modal show call it
// after the form's show handler, so that what the handler built is measured.
void AjustaJanelaATela(QWidget *window);

// Widens the window, as it shows, for the columns of its grids, which only then are laid out
// inside their panels (Form's show event calls it).
void AjustaJanelaAoExibir(QWidget *window);

// Gives the window a new size from its own code, also when its border is fixed; a window on
// screen stays within the available area.
void RedimensionaJanela(QWidget *window, const QSize &size);

// The window's content below its tool-bar panel moved into a scroll area (once; the area is given
// back on later calls). The scroll area is named "sbConteudo".
QScrollArea *RolagemConteudo(QWidget *window);

// What a fixed border pinned, let go once the window is hidden: the next show fits it anew.
void LiberaTamanhoFixo(QWidget *window);

} // namespace vex::platform
