/*
 * Shows, in a modal grid, the pending purchase requests of one material, with a total of the
 * quantities still asked for. MostraSolicitacoesPendentes drives it: it creates the form, has
 * atualiza_Grid bind the parameters and open the query, and then blocks in ShowModal until the
 * user closes the view. Rows go from the query through the data source to a read-only grid, and
 * the quantity format is put on again after each opening. The query must be filled before the form
 * is shown, because nothing here opens it later.
 */
#include "purchasing/tf_solicitacoes_pendentes.h"

#include "core/routines/sessao_biblioteca.h"
#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "purchasing/sql_solicitacoes_pendentes.h"

#include <QLayout>
#include <QToolButton>

using namespace vex::platform;

// Set while MostraSolicitacoesPendentes runs and null again once it returns. A second, nested call
// would overwrite it.
TF_SolicitacoesPendentes *F_SolicitacoesPendentes = nullptr;

TF_SolicitacoesPendentes::TF_SolicitacoesPendentes(QWidget *owner) : TF_Consult_Form5(owner)
{
    setObjectName(QStringLiteral("F_SolicitacoesPendentes"));
    setWindowTitle(QStringLiteral("Solicitações Pendentes"));
    resize(520, 360);
    B_Localiza->hide();
    b_detalhe->hide();
    b_imprime->hide();

    Q_SolicitacoesPendentes = new Query(this);
    Q_SolicitacoesPendentes->setObjectName(QStringLiteral("Q_SolicitacoesPendentes"));
    Q_SolicitacoesPendentes->SetDatabaseName(QString::fromLatin1(NomeSessaoBiblioteca));
    Q_SolicitacoesPendentes->SQL.SetText(QString::fromUtf8(SqlSolicitacoesPendentes));
    // Assigned before anything opens the query, so even the first opening gets the quantity
    // format.
    Q_SolicitacoesPendentes->AfterOpen = [this](Dataset &) { Q_SolicitacoesPendentesAfterOpen(); };
    DS_SolicitacoesPendentes = new DataSource(this);
    DS_SolicitacoesPendentes->SetDataSet(Q_SolicitacoesPendentes);

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(DS_SolicitacoesPendentes);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 60);
    DBGrid1->AddColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80);
    DBGrid1->AddColumn(QStringLiteral("ANO_SOLICITACAO"), QStringLiteral("Ano"), 50);
    DBGrid1->AddColumn(QStringLiteral("NUMERO_SOLICITACAO"), QStringLiteral("Número"), 70);
    DBGrid1->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 100)
        .SetFooter(Summary::Sum, QStringLiteral(" ,0.00;- ,0.00"));
    layout()->addWidget(DBGrid1);
}

void TF_SolicitacoesPendentes::atualiza_Grid(long long numero, long long ano, const DateTime &data,
                                             long long almoxarifado, long long empresa,
                                             long long material)
{
    // Closed first so that the parameters are bound on an inactive query and Open runs it again
    // with the new values. A repeated call therefore replaces the rows of the former request.
    Q_SolicitacoesPendentes->Close();
    Q_SolicitacoesPendentes->ParamByName(QStringLiteral("p_numero_solicitacao"))
        .SetAsInteger(numero);
    Q_SolicitacoesPendentes->ParamByName(QStringLiteral("p_ano_solicitacao")).SetAsInteger(ano);
    Q_SolicitacoesPendentes->ParamByName(QStringLiteral("p_data_base")).SetAsDate(data);
    Q_SolicitacoesPendentes->ParamByName(QStringLiteral("p_codigo_almoxarifado"))
        .SetAsInteger(almoxarifado);
    Q_SolicitacoesPendentes->ParamByName(QStringLiteral("p_codigo_empresa")).SetAsInteger(empresa);
    Q_SolicitacoesPendentes->ParamByName(QStringLiteral("p_codigo_material"))
        .SetAsInteger(material);
    Q_SolicitacoesPendentes->Open();
}

void TF_SolicitacoesPendentes::Q_SolicitacoesPendentesAfterOpen()
{
    Q_SolicitacoesPendentes->FieldByName(QStringLiteral("QUANTIDADE"))
        ->SetDisplayFormat(QStringLiteral("###,##0.00"));
}

void MostraSolicitacoesPendentes(QWidget *owner, long long numero, long long ano,
                                 const DateTime &data, long long almoxarifado, long long empresa,
                                 long long material)
{
    F_SolicitacoesPendentes = CreateForm<TF_SolicitacoesPendentes>(owner);
    // The destructor runs on leaving the function, whether ShowModal returned or the query raised
    // an error. It is declared after the form is created, so the pointer it frees is already set.
    struct Libera {
        ~Libera()
        {
            F_SolicitacoesPendentes->Free();
            F_SolicitacoesPendentes = nullptr;
        }
    } libera;
    F_SolicitacoesPendentes->atualiza_Grid(numero, ano, data, almoxarifado, empresa, material);
    F_SolicitacoesPendentes->ShowModal();
}
