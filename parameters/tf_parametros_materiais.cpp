/*
 * Shows the parameters rows in a read-only grid and steers each row through insert, change, post
 * and delete. The grid and the editor window share one query, so an edit made in the editor is an
 * edit of the list's own current row. The query's events give a new row its defaults, run the rule
 * book before a post and pass the posted row to the purchase monitoring. The constructor builds
 * the query and its data source first, because the editor, created later in FormCreate, binds its
 * controls to them.
 */
#include "parameters/tf_parametros_materiais.h"

#include "core/routines/sessao_biblioteca.h"
#include "parameters/agenda_jobs.h"
#include "parameters/monitoramento_compras.h"
#include "parameters/padroes_parametros.h"
#include "parameters/regras_parametros.h"
#include "parameters/sql_parametros_materiais.h"
#include "parameters/tf_parametros_materiais_detalhe.h"
#include "platform/db/data_source.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialog_service.h"

#include <QAbstractButton>
#include <QLayout>
#include <QScopeGuard>
#include <QTableView>
#include <QToolButton>

using namespace vex::platform;

TF_Parametros_Materiais *F_Parametros_Materiais = nullptr;

TF_Parametros_Materiais::TF_Parametros_Materiais(QWidget *owner)
    : TF_EntryGrid2(owner), Agenda(new AgendaJobsParametros(this)),
      Monitoramento(new MonitoramentoCompras(this))
{
    setObjectName(QStringLiteral("F_Parametros_Materiais"));
    setWindowTitle(QStringLiteral("Parâmetros do Módulo Suprimentos"));
    resize(640, 420);
    CriaDatasets();
    CriaGrade();
    // The listing of the rows can always be printed.
    B_Print->setEnabled(true);
    Imprime1->setEnabled(true);
    Connect(B_Novo, &QAbstractButton::clicked, this, &TF_Parametros_Materiais::B_NovoClick);
}

TF_Parametros_Materiais::~TF_Parametros_Materiais() = default;

void TF_Parametros_Materiais::CriaDatasets()
{
    Q_Parametros = new Query(this);
    Q_Parametros->setObjectName(QStringLiteral("Q_Parametros"));
    Q_Parametros->SetDatabaseName(QString::fromLatin1(NomeSessaoBiblioteca));
    Q_Parametros->SQL.SetText(SqlParametros());
    // A post changes only the cached row; the three statements given to Upd_Parametros write it
    // once the updates are applied. They are supplied by hand because the list's query also reads
    // descriptions and job runs that are not columns of the table.
    Q_Parametros->SetCachedUpdates(true);
    Q_Parametros->UpdateOptions.KeyFields = QStringLiteral("ID_PARAMETRO_MATERIAIS");
    Upd_Parametros = new UpdateSQL(Q_Parametros);
    Upd_Parametros->setObjectName(QStringLiteral("Upd_Parametros"));
    Upd_Parametros->InsertSQL.SetText(SqlInsereParametros());
    Upd_Parametros->ModifySQL.SetText(SqlAlteraParametros());
    Upd_Parametros->DeleteSQL.SetText(SqlExcluiParametros());
    Q_Parametros->SetUpdateObject(Upd_Parametros);
    DS_Parametros = new DataSource(this);
    DS_Parametros->setObjectName(QStringLiteral("DS_Parametros"));
    DS_Parametros->SetDataSet(Q_Parametros);
    Q_Parametros->AfterOpen = [this](Dataset &d) { Q_ParametrosAfterOpen(d); };
    Q_Parametros->AfterInsert = [this](Dataset &d) { Q_ParametrosAfterInsert(d); };
    Q_Parametros->BeforePost = [this](Dataset &d) { Q_ParametrosBeforePost(d); };
    Q_Parametros->AfterPost = [this](Dataset &d) { Q_ParametrosAfterPost(d); };
}

void TF_Parametros_Materiais::CriaGrade()
{
    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(DS_Parametros);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 60);
    DBGrid1->AddColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), 400);
    DBGrid1->OnTitleClick = [this](int coluna) { OnCliqueTitulo(*DBGrid1, coluna); };
    Connect(DBGrid1->View(), &QAbstractItemView::doubleClicked, this,
            &TF_Parametros_Materiais::DBGrid1DblClick);
    layout()->addWidget(DBGrid1);
    Grid = DBGrid1;
}

void TF_Parametros_Materiais::FormCreate()
{
    TF_EntryGrid2::FormCreate();
    MainTable = Q_Parametros;
    Detalhe = CreateForm<TF_Parametros_Materiais_Detalhe>(this);
    F_Parametros_Materiais_Detalhe = Detalhe;
    // The same object as Detalhe, seen through the narrower interface the rules use. Code that
    // replaces Editor leaves Detalhe in charge of opening and deleting rows.
    Editor = Detalhe;
}

void TF_Parametros_Materiais::FormDestroy()
{
    TF_EntryGrid2::FormDestroy();
    if (Detalhe)
        Detalhe->Free();
    // All three pointers are cleared together, so that none is left pointing at the freed editor.
    Detalhe = nullptr;
    Editor = nullptr;
    F_Parametros_Materiais_Detalhe = nullptr;
}

void TF_Parametros_Materiais::B_NovoClick()
{
    // No check for a current row here, unlike change and delete: an empty list must still accept
    // its first row.
    Detalhe->NovoRegistro(Q_Parametros);
}

void TF_Parametros_Materiais::B_AlteraClick()
{
    TF_EntryGrid2::B_AlteraClick();
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty())
        return;
    // Another session (or another company's save moving the reservation hour) may have changed
    // the row since the list read it: the editor starts from what is stored.
    AtualizaValueFields(QStringLiteral("ID_PARAMETRO_MATERIAIS"));
    Detalhe->AlteraRegistro(Q_Parametros);
}

void TF_Parametros_Materiais::DBGrid1DblClick()
{
    // Going through the button keeps a double click subject to the same enabling as the button
    // itself.
    if (B_Altera->isEnabled())
        B_Altera->click();
}

bool TF_Parametros_Materiais::EmpresaPossuiUsuarios()
{
    // The users are tied to the company code, not to the row's ID, so the current row's company is
    // what is searched. One record is enough to refuse the deletion.
    const std::unique_ptr<Query> usuarios = NovaQuerySessao(
        QStringLiteral("SELECT USUARIO FROM ORBEQ_MAT.PARAMETRO_MATERIAIS_USUARIO_CP\n"
                       " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    usuarios->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .SetValue(Q_Parametros->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    usuarios->Open();
    if (usuarios->IsEmpty())
        return false;
    Dialogs().Warning(QStringLiteral("Não foi possível excluir! O Parâmetro desta empresa possui "
                                     "itens!\rPor favor, verifique na aba compras, sub-aba "
                                     "Usuários."));
    return true;
}

void TF_Parametros_Materiais::B_ExcluiClick()
{
    TF_EntryGrid2::B_ExcluiClick();
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty())
        return;
    if (EmpresaPossuiUsuarios())
        Abort();
    // The row's jobs go with it, in the delete's transaction.
    const Variant empresa = Q_Parametros->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    const auto anterior = Detalhe->OnCommit;
    // The company is captured by value because the deletion takes the row out of the dataset. Only
    // operation 1 settles the jobs; the hook that was there before still runs afterwards, for
    // every operation.
    Detalhe->OnCommit = [this, empresa, anterior](int Operacao) {
        if (Operacao == 1)
            Agenda->AposExcluir(empresa);
        if (anterior)
            anterior(Operacao);
    };
    // Restores the hook even when the deletion leaves by an exception. Otherwise a later commit
    // would still run it with this company's code.
    const auto restaura = qScopeGuard([this, anterior] { Detalhe->OnCommit = anterior; });
    Detalhe->ExcluiRegistro(Q_Parametros);
}

void TF_Parametros_Materiais::Q_ParametrosAfterOpen(Dataset &)
{
    // The formats are set on the fields, which are looked up by name in the opened query. In the
    // date formats NN is the minutes, since MM is the month.
    const auto formata = [this](const char *coluna, const char *formato) {
        Q_Parametros->FieldByName(QString::fromLatin1(coluna))
            ->SetDisplayFormat(QString::fromLatin1(formato));
    };
    formata("PERCENTUAL_DESCONTO_CUSTO", ",0.00");
    formata("ESTOQUE_SEGURANCA", ",0.00");
    formata("PERC_TOLERANCIA_PRAZO_PAGTO", ",0.0");
    formata("DIAS_TOLERANCIA_PRAZO_PAGTO", "#0");
    formata("PROXIMA_EXEC_JOB_RESERVA", "DD/MM/YYYY HH:NN:SS");
    formata("ULTIMA_EXEC_JOB_RESERVA", "DD/MM/YYYY HH:NN:SS");
}

void TF_Parametros_Materiais::Q_ParametrosAfterInsert(Dataset &DataSet)
{
    PreencheNovosParametros(DataSet);
}

void TF_Parametros_Materiais::Q_ParametrosBeforePost(Dataset &DataSet)
{
    // A failing rule aborts, and so the post does not take place and AfterPost is not reached.
    AplicaRegrasParametros(DataSet, Editor, Agenda);
}

void TF_Parametros_Materiais::Q_ParametrosAfterPost(Dataset &DataSet)
{
    Monitoramento->AposPostar(DataSet);
}
