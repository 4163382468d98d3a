/*
 * Picks the report that suits whichever grid a list form has and shows it in preview. Each report
 * is a local object, built from the grid first, then titled and previewed, and it lives just until
 * Preview returns.
 */
#include "core/bases/imprime_listagem.h"

#include "core/bases/tf_entry_grid_base.h"
#include "core/reports/tf_listagem.h"
#include "core/reports/tf_listagem5.h"
#include "platform/ui/db_grid.h"

using namespace vex::platform;

namespace {

// A plain grid, a table view and a banded view all arrive as a DBGrid pointer, so the origin tells
// the report which of them it reads.
void Visualiza5(DBGrid *grade, OrigemListagem origem, const QString &titulo)
{
    TF_Listagem5 relatorio;
    relatorio.CriaRelatorio(grade, origem);
    relatorio.QRLabel1->caption = titulo;
    relatorio.Preview();
}

} // namespace

void ImprimeListagem(const TF_EntryGridBase &lista, const QString &titulo,
                     ListagemDaGrade listagemDaGrade)
{
    if (lista.Grid && listagemDaGrade == ListagemDaGrade::Listagem) {
        TF_Listagem relatorio;
        relatorio.CriaRelatorio(lista.Grid);
        relatorio.QRLabel1->caption = titulo;
        relatorio.Preview();
    } else if (lista.Grid) {
        Visualiza5(lista.Grid, OrigemListagem::GradeDados, titulo);
    } else if (lista.cxGridTV) {
        Visualiza5(lista.cxGridTV, OrigemListagem::VisaoTabela, titulo);
    } else if (lista.cxGridBandTV) {
        Visualiza5(lista.cxGridBandTV, OrigemListagem::VisaoBandas, titulo);
    }
}
