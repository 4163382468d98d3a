/*
 * Lists purchase requests in a read-only grid and owns the dataset through which they are entered,
 * changed and deleted. The button handlers do not edit here: they pass MainTable to the entry
 * form, which FormCreate creates and FormDestroy frees. The dataset's events then fill the
 * defaults of a new row, check it before a post and remove its attachments before a delete. The
 * global pointers to the list and the entry form have to be set before the handlers run.
 * ExibeSolicitacao uses the same pair for one request, with a list of its own that it does not
 * show.
 */
#include "purchasing/solicitacao/tf_solicitacao_compra2_novo.h"

#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_grid.h"
#include "purchasing/solicitacao/sql_solicitacao_compra.h"
#include "purchasing/solicitacao/tf_detalhe_solicitacao_compra2_novo.h"

#include <QAbstractButton>
#include <QLayout>
#include <QScopeGuard>
#include <QToolButton>

using namespace vex::platform;

// Set by FormCreate and reset by FormDestroy, so it is null while no list exists. If a second list
// is created, it takes the pointer over.
TF_Solicitacao_Compra2_Novo *F_Solicitacao_Compra2_Novo = nullptr;

TF_Solicitacao_Compra2_Novo::TF_Solicitacao_Compra2_Novo(QWidget *owner) : TF_EntryGrid2(owner)
{
    setObjectName(QStringLiteral("F_Solicitacao_Compra2_Novo"));
    setWindowTitle(QStringLiteral("Solicitação de Compra"));
    resize(760, 480);
    // The datasets come first because CriaGrade binds the grid to DS_Solicitacao_Compra.
    CriaDatasets();
    CriaGrade();
    // B_NovoClick is not declared as an override, unlike the change and delete handlers, so its
    // button is connected here.
    Connect(B_Novo, &QAbstractButton::clicked, this, &TF_Solicitacao_Compra2_Novo::B_NovoClick);
}

void TF_Solicitacao_Compra2_Novo::CriaDatasets()
{
    const QString sessao = QString::fromLatin1(NomeSessaoBiblioteca);
    Q_Solicitacao_Compra = new Query(this);
    Q_Solicitacao_Compra->setObjectName(QStringLiteral("Q_Solicitacao_Compra"));
    Q_Solicitacao_Compra->SetDatabaseName(sessao);
    Q_Solicitacao_Compra->SQL.SetText(QString::fromUtf8(SqlSolicitacaoCompra));
    // With cached updates a post stays in memory until the updates are applied, and the statements
    // of UpdateSQL1 then do the writing.
    Q_Solicitacao_Compra->SetCachedUpdates(true);
    // A request is identified by year and number together; the lookups of a single request below
    // use the same pair.
    Q_Solicitacao_Compra->UpdateOptions.KeyFields =
        QStringLiteral("ANO_SOLICITACAO;NUMERO_SOLICITACAO");
    UpdateSQL1 = new UpdateSQL(Q_Solicitacao_Compra);
    UpdateSQL1->setObjectName(QStringLiteral("UpdateSQL1"));
    UpdateSQL1->InsertSQL.SetText(QString::fromUtf8(SqlInsereSolicitacao));
    UpdateSQL1->ModifySQL.SetText(QString::fromUtf8(SqlAlteraSolicitacao));
    UpdateSQL1->DeleteSQL.SetText(QString::fromUtf8(SqlExcluiSolicitacao));
    Q_Solicitacao_Compra->SetUpdateObject(UpdateSQL1);
    DS_Solicitacao_Compra = new DataSource(this);
    DS_Solicitacao_Compra->setObjectName(QStringLiteral("DS_Solicitacao_Compra"));
    DS_Solicitacao_Compra->SetDataSet(Q_Solicitacao_Compra);
    // These events run for whoever inserts, posts or deletes on the dataset, the entry form
    // included, so the rules cannot be passed by working on MainTable directly.
    Q_Solicitacao_Compra->AfterInsert = [this](Dataset &d) { Q_Solicitacao_CompraAfterInsert(d); };
    Q_Solicitacao_Compra->BeforePost = [this](Dataset &d) { Q_Solicitacao_CompraBeforePost(d); };
    Q_Solicitacao_Compra->BeforeDelete = [this](Dataset &d) {
        Q_Solicitacao_CompraBeforeDelete(d);
    };
    // Every state is listed until a caller chooses.
    for (const char *estado : {"AGUARDANDO", "APROVADA", "NAO_APROVADA", "EM_COMPRA", "COMPRADA"})
        Q_Solicitacao_Compra->ParamByName(QString::fromLatin1(estado))
            .SetValue(Variant(QStringLiteral("S")));

    // This query and Q_Funcionario stay closed until needed: UtilizaBaixa and LeFuncionario close
    // and reopen them on each call, so they read current data.
    Q_Parametros = new Query(this);
    Q_Parametros->setObjectName(QStringLiteral("Q_Parametros"));
    Q_Parametros->SetDatabaseName(sessao);
    Q_Parametros->SQL.SetText(QString::fromUtf8(SqlParametrosSolicitacao));

    Q_Funcionario = new Query(this);
    Q_Funcionario->setObjectName(QStringLiteral("Q_Funcionario"));
    Q_Funcionario->SetDatabaseName(sessao);
    Q_Funcionario->SQL.SetText(QString::fromUtf8(SqlFuncionario));
}

void TF_Solicitacao_Compra2_Novo::CriaGrade()
{
    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Cells cannot be edited, so changes go through the entry form.
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(DS_Solicitacao_Compra);
    DBGrid1->AddColumn(QStringLiteral("ANO_SOLICITACAO"), QStringLiteral("Ano"), 50);
    DBGrid1->AddColumn(QStringLiteral("NUMERO_SOLICITACAO"), QStringLiteral("Número"), 70);
    DBGrid1->AddColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_MATERIAL"), QStringLiteral("Material"), 70);
    DBGrid1->AddColumn(QStringLiteral("MATERIAL"), QStringLiteral("Descrição"), 260);
    DBGrid1->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde"), 80);
    DBGrid1->AddColumn(QStringLiteral("APROVADO"), QStringLiteral("Aprovado"), 60);
    layout()->addWidget(DBGrid1);
    // Gives the base class the grid it is to work with.
    Grid = DBGrid1;
}

Field *TF_Solicitacao_Compra2_Novo::Campo(const char *Nome) const
{
    return Q_Solicitacao_Compra->FieldByName(QString::fromLatin1(Nome));
}

// The company filter is set here, but the query is not opened. The global pointer is assigned
// before the entry form is created, because that form reads the list through it.
void TF_Solicitacao_Compra2_Novo::FormCreate()
{
    TF_EntryGrid2::FormCreate();
    Q_Solicitacao_Compra->ParamByName(QStringLiteral("codigo_empresa")).SetValue(EmpresaAtual());
    MainTable = Q_Solicitacao_Compra;
    F_Solicitacao_Compra2_Novo = this;
    F_Detalhe_Solicitacao_Compra2_Novo = CreateForm<TF_Detalhe_Solicitacao_Compra2_Novo>(this);
}

// The entry form is freed before the dataset it works on is closed.
void TF_Solicitacao_Compra2_Novo::FormDestroy()
{
    TF_EntryGrid2::FormDestroy();
    if (F_Detalhe_Solicitacao_Compra2_Novo)
        F_Detalhe_Solicitacao_Compra2_Novo->Free();
    F_Detalhe_Solicitacao_Compra2_Novo = nullptr;
    Q_Solicitacao_Compra->Close();
    // Another list may have taken the pointer over since; in that case it is left alone.
    if (F_Solicitacao_Compra2_Novo == this)
        F_Solicitacao_Compra2_Novo = nullptr;
}

void TF_Solicitacao_Compra2_Novo::B_NovoClick()
{
    // Set before the entry form is called, which reads it to tell a new request from a changed
    // one.
    situacao = QStringLiteral("N");
    F_Detalhe_Solicitacao_Compra2_Novo->NovoRegistro(MainTable);
}

void TF_Solicitacao_Compra2_Novo::B_AlteraClick()
{
    TF_EntryGrid2::B_AlteraClick();
    situacao = QStringLiteral("A");
    F_Detalhe_Solicitacao_Compra2_Novo->AlteraRegistro(MainTable);
}

void TF_Solicitacao_Compra2_Novo::B_ExcluiClick()
{
    TF_EntryGrid2::B_ExcluiClick();
    F_Detalhe_Solicitacao_Compra2_Novo->ExcluiRegistro(MainTable);
}

// Builds a temporary list to get its dataset and entry form, narrows the statement to one key and
// opens it.
void TF_Solicitacao_Compra2_Novo::ExibeSolicitacao(QWidget *owner, const Variant &CodigoEmpresa,
                                                   const Variant &AnoSolicitacao,
                                                   const Variant &NumeroSolicitacao)
{
    auto *lista = CreateForm<TF_Solicitacao_Compra2_Novo>(owner);
    const auto libera = qScopeGuard([lista] { lista->Free(); });
    Query *q = lista->Q_Solicitacao_Compra;
    // The conditions are added at the end of the text, so SqlSolicitacaoCompra has to end inside
    // its WHERE clause; an ORDER BY at its end would break this.
    q->SQL.Add(QStringLiteral("AND S.ANO_SOLICITACAO = :CHAVE"));
    q->SQL.Add(QStringLiteral("AND S.NUMERO_SOLICITACAO = :CHAVE2"));
    // Replaces the session's company set by FormCreate, as the request may belong to another one.
    // CHAVE and CHAVE2 exist as parameters once the two lines above are in the statement, so their
    // values must follow them.
    q->ParamByName(QStringLiteral("codigo_empresa")).SetValue(CodigoEmpresa);
    for (const char *estado : {"aguardando", "aprovada", "nao_aprovada", "em_compra", "comprada"})
        q->ParamByName(QString::fromLatin1(estado)).SetValue(Variant(QStringLiteral("S")));
    q->ParamByName(QStringLiteral("CHAVE")).SetValue(AnoSolicitacao);
    q->ParamByName(QStringLiteral("CHAVE2")).SetValue(NumeroSolicitacao);
    q->Open();

    // The entry form made along with the temporary list; it must not be used after the guard has
    // freed that list.
    TF_Detalhe_Solicitacao_Compra2_Novo *f = F_Detalhe_Solicitacao_Compra2_Novo;
    f->MainTable = q;
    f->PreparaVisualizacao();
    f->ShowModal();
}

bool TF_Solicitacao_Compra2_Novo::Material_Bloqueado(const Variant &CodigoMaterial)
{
    const auto q = NovaQuerySessao(QString::fromUtf8(SqlMaterialBloqueado));
    q->ParamByName(QStringLiteral("CODIGO_MATERIAL")).SetValue(CodigoMaterial);
    q->Open();
    // A material without a row counts as not blocked. Just the first row is read, so the statement
    // has to return the latest one first.
    return !q->IsEmpty() && q->FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("B");
}

void TF_Solicitacao_Compra2_Novo::atualizaAprovacaoSolicitacaoCompra()
{
    // A new request has no stored state to read yet.
    if (Q_Solicitacao_Compra->State() != dsEdit)
        return;
    const auto q = NovaQuerySessao(QString::fromUtf8(SqlAprovacaoGravada));
    q->ParamByName(QStringLiteral("ANO_SOLICITACAO")).SetValue(Campo("ANO_SOLICITACAO")->Value());
    q->ParamByName(QStringLiteral("NUMERO_SOLICITACAO"))
        .SetValue(Campo("NUMERO_SOLICITACAO")->Value());
    q->Open();
    // The row may have been read some time ago; without this, the post would carry the old
    // APROVADO back. If the request is no longer found, the field keeps its value.
    if (!q->IsEmpty())
        Campo("APROVADO")->SetValue(q->FieldByName(QStringLiteral("APROVADO"))->Value());
}

// Both results are left untouched when it returns false. On true the cost object can still be
// Null, so callers have to test it separately.
bool TF_Solicitacao_Compra2_Novo::LeFuncionario(Variant &ObjetoCusto, Variant &Codigo)
{
    Q_Funcionario->Close();
    Q_Funcionario->ParamByName(QStringLiteral("USUARIO")).SetValue(Variant(UsuarioAtual()));
    Q_Funcionario->Open();
    if (Q_Funcionario->IsEmpty())
        return false;
    ObjetoCusto = Q_Funcionario->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value();
    Codigo = Q_Funcionario->FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))->Value();
    return true;
}

void TF_Solicitacao_Compra2_Novo::Q_Solicitacao_CompraAfterInsert(Dataset &)
{
    Variant objetoCusto;
    Variant funcionario;
    // Without an employee the cost object stays Null and the code becomes 0, which
    // VerificaDireitos looks up when the row is posted.
    if (!LeFuncionario(objetoCusto, funcionario))
        funcionario = Variant(0);
    Campo("CODIGO_OBJETO_CUSTO_ORCAMENTO")->SetValue(objetoCusto);
    Campo("CODIGO_FUNCIONARIO")->SetValue(funcionario);
    Campo("CODIGO_EMPRESA")->SetValue(EmpresaAtual());
    Campo("PRIORIDADE")->SetValue(Variant(0));
}

void TF_Solicitacao_Compra2_Novo::Q_Solicitacao_CompraBeforeDelete(Dataset &)
{
    // The attachments go first, in the delete's own transaction.
    const auto q = NovaQuerySessao(QString::fromUtf8(SqlExcluiAnexosSolicitacao));
    // The row is still current before the delete, so its key can be read from the fields.
    q->ParamByName(QStringLiteral("ANO_SOLICITACAO")).SetValue(Campo("ANO_SOLICITACAO")->Value());
    q->ParamByName(QStringLiteral("NUMERO_SOLICITACAO"))
        .SetValue(Campo("NUMERO_SOLICITACAO")->Value());
    q->ExecSQL();
}
