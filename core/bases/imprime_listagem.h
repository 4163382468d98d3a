#pragma once
// The print button of the list forms: a listing of the grid the list shows, previewed and freed.
#include <QString>

class TF_EntryGridBase;

// Which listing a plain data grid gets: the first generation prints its visible columns on the
// older listing, the second every column on the newer one. Table and banded views always go to
// the newer listing.
enum class ListagemDaGrade { Listagem, Listagem5 };

// Tries Grid, cxGridTV and cxGridBandTV in that order; with none set, nothing happens.
void ImprimeListagem(const TF_EntryGridBase &lista, const QString &titulo,
                     ListagemDaGrade listagemDaGrade);
