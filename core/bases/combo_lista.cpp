/*
 * Fills a combo box from a query's rows and chooses by row number, so a choice is right only while
 * the query keeps the rows and order the box was filled with.
 */
#include "core/bases/combo_lista.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QComboBox>

using namespace vex::platform;

void PreencheComboLista(QComboBox &combo, const Query &lista, const QString &campo)
{
    combo.clear();
    const Field *texto = lista.FieldByName(campo);
    for (int linha = 0; linha < lista.RecordCount(); ++linha)
        combo.addItem(texto->DisplayTextAt(linha));
}

void EscolheNoComboLista(QComboBox &combo, Query &lista, const QString &campoChave,
                         const Variant &chave)
{
    const int linha = lista.FindRow(campoChave, {chave});
    if (linha >= 0)
        lista.MoveTo(linha);
    // A negative index makes QComboBox show no choice.
    combo.setCurrentIndex(linha);
}
