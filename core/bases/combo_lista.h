#pragma once
// A plain combo box over the rows of an open query, as the list forms offer a company or a group
// to choose: one item a row, in the rows' order, showing a field's display text; item N stands
// for row N.
#include "platform/db/variant.h"

#include <QString>

class QComboBox;

namespace vex::platform {
class Query;
} // namespace vex::platform

// Fills the combo box anew with the display text of `campo` in each row.
void PreencheComboLista(QComboBox &combo, const vex::platform::Query &lista, const QString &campo);
// Makes the row whose `campoChave` holds `chave` current in the query and chosen in the combo box;
// without such a row the combo box shows no choice and the query stays where it was.
void EscolheNoComboLista(QComboBox &combo, vex::platform::Query &lista, const QString &campoChave,
                         const vex::platform::Variant &chave);
