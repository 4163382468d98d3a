#pragma once
// The popup menu of a grid of dependent rows: shown by a right click on the rows, its items'
// keys work while the grid itself has the focus (not while a cell is being typed in) and there
// win over the form's own keys.
class QMenu;

namespace vex::platform {
class DBGrid;
} // namespace vex::platform

void LigaMenuNaGrade(vex::platform::DBGrid *grade, QMenu *menu);
