/*
 * Runs a list form around MainTable, whose rows are shown, and MainTableFiltro, whose SQL the
 * filter replaces; they are the same query unless a derived form sets another. FormShow keeps the
 * SQL it finds, and AtualizaValueFields later wraps that text to fetch a single row again. Title
 * clicks pass the column's field name to the shared sorting routine.
 */
#include "core/bases/tf_entry_grid2.h"

#include "core/bases/resposta_filtro.h"

#include "core/bases/atualiza_linha.h"
#include "core/bases/barra_ferramentas.h"
#include "core/bases/imprime_listagem.h"
#include "core/bases/ordena_coluna.h"
#include "core/dialogs/tf_filtro_global.h"
#include "core/dialogs/tf_filtro_global_leitura.h"
#include "core/routines/nome_sql.h"
#include "core/routines/sessao_biblioteca.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/db_grid.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

using namespace vex::platform;

namespace {

// The query a grid column shows.
Query *QueryDaColuna(DBGrid &grade)
{
    // The cast gives null for a missing dataset and for one that is not a Query, so one test in
    // the callers covers both.
    return qobject_cast<Query *>(grade.DataSet());
}

} // namespace

TF_EntryGrid2::TF_EntryGrid2(QWidget *owner)
    : TF_EntryGridBase(owner, QStringLiteral("Fechar a tela"))
{
    // FormShow leaves B_Print as it is, so a derived form that prints has to enable it.
    B_Print->setEnabled(false);
    Permisses1 = CriaItemMenu(PopupMenu1, "Permisses1", QStringLiteral("Permissões"));
    PopupMenu1->removeAction(Sair1);
    PopupMenu1->addAction(Sair1);
    SetKeyPreview(true);
    SetEnterAsTab(true, EnterInMemo::NextControl, EnterInGrid::NextControl);
}

void TF_EntryGrid2::FormShow()
{
    if (!MainTableFiltro)
        MainTableFiltro = MainTable;
    // Taken again at each show, so it is the text the query holds at that moment.
    SQL_INICIAL_Filtro = MainTableFiltro->SQL.Text();
    LeDireitos();
    B_Novo->setEnabled(!NO_Insert);
    // Without the update right the detail form only shows the row.
    B_Altera->setText(NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
    B_Exclui->setEnabled(!NO_Delete);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    MainTable->Open();
}

std::unique_ptr<DialogoFiltroGlobal> TF_EntryGrid2::CriaFiltroGlobal()
{
    return std::unique_ptr<DialogoFiltroGlobal>(CreateForm<TF_FiltroGlobal>(this));
}

void TF_EntryGrid2::B_FiltroClick()
{
    const std::optional<RespostaFiltro> resposta = PerguntaFiltro(CriaFiltroGlobal());
    // Without an answer the query keeps its SQL, parameters and rows.
    if (!resposta)
        return;
    BusyCursor ampulheta;
    MainTableFiltro->SQL.SetText(resposta->sql);
    AtribuiParametrosFiltro(*MainTableFiltro, resposta->parametros);
    // The criterion is the user's own SQL: the filtered rows are read read-only.
    AbreSomenteLeitura(*MainTableFiltro);
}

void TF_EntryGrid2::AbreConsulta(Query &Query)
{
    // The query's identity picks the path, not its SQL. While MainTableFiltro is unset nothing
    // matches, and MainTable itself is opened plainly.
    if (&Query == MainTableFiltro)
        AbreFiltrada(Query);
    else
        Query.Open();
}

void TF_EntryGrid2::OnCliqueTitulo(DBGrid &Grid, int Column)
{
    if (Query *query = QueryDaColuna(Grid))
        OrdenaQueryPorCampo(*query, Grid.Column(Column).FieldName(), OrdemClique::Alterna);
}

void OrdenaColuna(DBGrid &Grid, int Column)
{
    if (Query *query = QueryDaColuna(Grid))
        OrdenaQueryPorCampo(*query, Grid.Column(Column).FieldName(), OrdemClique::SempreAscendente);
}

void TF_EntryGrid2::B_PrintClick()
{
    ImprimeListagem(*this, QStringLiteral("Listagem ") + windowTitle(), ListagemDaGrade::Listagem);
}

void TF_EntryGrid2::AtualizaValueFields(const QString &pChaveUnica)
{
    // The key's name is written into the statement: only a plain name is taken.
    ExigeNomeSql(pChaveUnica, QStringLiteral("pChaveUnica"));
    if (!MainTable->Active() || MainTable->IsEmpty())
        return;
    auto query = NovaQuerySessao();
    // For a key named CODIGO the statement becomes SELECT * FROM ( initial SQL ) X WHERE CODIGO =
    // :pChaveUnica. The wrapping lets the condition be added whether or not the initial SQL has a
    // WHERE of its own.
    query->SQL.Add(QStringLiteral("SELECT * FROM ( ") + SQL_INICIAL_Filtro +
                   QStringLiteral(" ) X"));
    query->SQL.Add(QStringLiteral(" WHERE ") + pChaveUnica + QStringLiteral(" = :pChaveUnica"));
    // The initial SQL and MainTable hold their parameters in the same order.
    const Params &parametros = MainTable->GetParams();
    // If the initial SQL has two parameters, this query has three: 0 and 1 are copied from
    // MainTable by position, and 2 is recognised by name and takes the current row's key. A
    // position beyond MainTable's parameters is left unset.
    for (int i = 0; i < query->ParamCount(); ++i) {
        Param &parametro = query->GetParams()[i];
        if (parametro.Name().compare(QStringLiteral("pChaveUnica"), Qt::CaseInsensitive) == 0) {
            const Field *chave = MainTable->FieldByName(pChaveUnica);
            parametro.SetDataType(chave->DataType());
            parametro.SetValue(chave->Value());
        } else if (i < parametros.Count()) {
            parametro.SetDataType(parametros[i].DataType());
            parametro.SetValue(parametros[i].Value());
        }
    }
    query->Open();
    if (!query->IsEmpty())
        AtualizaLinhaCorrente(*MainTable, *query);
}
