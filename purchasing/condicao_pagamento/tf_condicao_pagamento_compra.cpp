/*
 * Lists the payment conditions of the group chosen above the grid and passes inserts, changes and
 * deletes to the detail form, which is given this form's own MainTable. The group query fills the
 * choice row by row, so an index in the choice is also a row of Q_Grupo; the code in that row
 * becomes the list's parameter and the list is opened again. A new row gets its key and a zero
 * discount here, on insert. The detail form is made in FormCreate and must exist before a button
 * handler runs.
 */
#include "purchasing/condicao_pagamento/tf_condicao_pagamento_compra.h"

#include "core/bases/combo_lista.h"
#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_grid.h"
#include "purchasing/condicao_pagamento/sql_condicao_pagamento_compra.h"
#include "purchasing/condicao_pagamento/tf_condicao_pagamento_compra_detalhe.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QTableView>
#include <QToolButton>

using namespace vex::platform;

TF_CondicaoPagamentoCompra *F_CondicaoPagamentoCompra = nullptr;

TF_CondicaoPagamentoCompra::TF_CondicaoPagamentoCompra(QWidget *owner) : TF_EntryGrid5(owner)
{
    setObjectName(QStringLiteral("F_CondicaoPagamentoCompra"));
    setWindowTitle(QStringLiteral("Condições Pagamento"));
    resize(640, 480);

    MainTable->SQL.SetText(QString::fromUtf8(SqlCondicoes));
    MainTable->UpdateOptions.KeyFields = QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA");
    UPD_MainTable->InsertSQL.SetText(QString::fromUtf8(SqlInsereCondicao));
    UPD_MainTable->ModifySQL.SetText(QString::fromUtf8(SqlAlteraCondicao));
    UPD_MainTable->DeleteSQL.SetText(QString::fromUtf8(SqlExcluiCondicao));
    // Set on the table itself, so an insert started by the detail form gets its key and discount
    // as well.
    MainTable->AfterInsert = [this](Dataset &d) { MainTableAfterInsert(d); };

    CriaGrupo();
    CriaGrade();
    Connect(B_Novo, &QAbstractButton::clicked, this, &TF_CondicaoPagamentoCompra::B_NovoClick);
}

void TF_CondicaoPagamentoCompra::CriaGrupo()
{
    Q_Grupo = new Query(this);
    Q_Grupo->setObjectName(QStringLiteral("Q_Grupo"));
    Q_Grupo->SetDatabaseName(QString::fromLatin1(NomeSessaoBiblioteca));
    Q_Grupo->SQL.SetText(QString::fromUtf8(SqlGrupos));
    DS_Grupo = new DataSource(this);
    DS_Grupo->setObjectName(QStringLiteral("DS_Grupo"));
    DS_Grupo->SetDataSet(Q_Grupo);

    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    auto *linha = new QHBoxLayout(painel);
    Label1 = new QLabel(QStringLiteral("Grupo"), painel);
    Label1->setObjectName(QStringLiteral("Label1"));
    DBLookupComboBox1 = new QComboBox(painel);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(320);
    Label1->setBuddy(DBLookupComboBox1);
    // Qt sends activated for a choice by the user, not for setCurrentIndex, so AbreGrupos can
    // refill the choice without this handler opening the list again.
    Connect(DBLookupComboBox1, &QComboBox::activated, this,
            &TF_CondicaoPagamentoCompra::DBLookupComboBox1CloseUp);
    linha->addWidget(Label1);
    linha->addWidget(DBLookupComboBox1);
    linha->addStretch();
    layout()->addWidget(painel);
}

void TF_CondicaoPagamentoCompra::CriaGrade()
{
    cxGrid1DBTableView1 = new DBGrid(this);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->SetReadOnly(true);
    cxGrid1DBTableView1->SetDataSource(DS_MainTable);
    cxGrid1DBTableView1->AddColumn(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"),
                                   QStringLiteral("Código"), 70);
    cxGrid1DBTableView1->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 380);
    cxGrid1DBTableView1->AddColumn(QStringLiteral("DESCONTO"), QStringLiteral("Desconto(%)"), 90)
        .SetDisplayFormat(QStringLiteral(",0.00"));
    cxGrid1DBTableView1->OnTitleClick = [this](int column) {
        CliqueTitulo(*cxGrid1DBTableView1, column);
    };
    // The grid is read-only, so a double click leads to the detail form instead of a cell editor.
    Connect(cxGrid1DBTableView1->View(), &QAbstractItemView::doubleClicked, this,
            &TF_CondicaoPagamentoCompra::cxGrid1DBTableView1DblClick);
    layout()->addWidget(cxGrid1DBTableView1);
    cxGridTV = cxGrid1DBTableView1;
}

void TF_CondicaoPagamentoCompra::FormCreate()
{
    TF_EntryGrid5::FormCreate();
    F_CondicaoPagamentoCompraDetalhe = CreateForm<TF_CondicaoPagamentoCompraDetalhe>(this);
}

// The detail form is freed before the base class's own FormDestroy, and the pointer is cleared so
// that no later call reaches the freed form.
void TF_CondicaoPagamentoCompra::FormDestroy()
{
    if (F_CondicaoPagamentoCompraDetalhe)
        F_CondicaoPagamentoCompraDetalhe->Free();
    F_CondicaoPagamentoCompraDetalhe = nullptr;
    TF_EntryGrid5::FormDestroy();
}

void TF_CondicaoPagamentoCompra::FormShow()
{
    // The global conditions come first.
    MainTable->ParamByName(QStringLiteral("codigo_grupo")).SetValue(Variant(0));
    // Called after the parameter is set, so a list opened by the base class already has its group.
    TF_EntryGrid5::FormShow();
    AbreGrupos();
}

// The query is closed first so that opening it reads the groups afresh: a supplier enters or
// leaves the choice as its conditions come and go.
void TF_CondicaoPagamentoCompra::AbreGrupos()
{
    Q_Grupo->Close();
    Q_Grupo->Open();
    PreencheComboLista(*DBLookupComboBox1, *Q_Grupo, QStringLiteral("DESCRICAO_GRUPO"));
    // Choice and query are put on the same row; DBLookupComboBox1CloseUp relies on both having the
    // same order.
    DBLookupComboBox1->setCurrentIndex(Q_Grupo->CurrentRow());
}

// The new group takes effect through the reopening: closed, given the code, then read again.
void TF_CondicaoPagamentoCompra::AbreLista(const Variant &CodigoGrupo)
{
    MainTable->Close();
    MainTable->ParamByName(QStringLiteral("codigo_grupo")).SetValue(CodigoGrupo);
    MainTable->Open();
}

void TF_CondicaoPagamentoCompra::DBLookupComboBox1CloseUp(int Index)
{
    // With three groups the indexes 0 to 2 are accepted; -1 (no choice) and 3 leave the list as it
    // is.
    if (Index < 0 || Index >= Q_Grupo->RecordCount())
        return;
    Q_Grupo->MoveTo(Index);
    AbreLista(Q_Grupo->FieldByName(QStringLiteral("CODIGO_GRUPO"))->Value());
}

void TF_CondicaoPagamentoCompra::MainTableAfterOpen(Dataset &DataSet)
{
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    MainTable->FieldByName(QStringLiteral("DESCONTO"))->SetDisplayFormat(QStringLiteral(",0.00"));
}

// The key is taken from the sequence at insert, not at save, because the detail form opens the
// instalments by it while the condition is still unsaved. A cancelled insert therefore leaves a
// gap in the codes.
void TF_CondicaoPagamentoCompra::MainTableAfterInsert(Dataset &)
{
    MainTable->FieldByName(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"))
        ->SetValue(Variant(static_cast<long long>(
            ProximoSequencial(QStringLiteral("orbeq_mat.sq_condicao_pagamento_compra")))));
    MainTable->FieldByName(QStringLiteral("DESCONTO"))->SetValue(Variant(0));
}

void TF_CondicaoPagamentoCompra::B_NovoClick()
{
    F_CondicaoPagamentoCompraDetalhe->NovoRegistro(MainTable);
}

void TF_CondicaoPagamentoCompra::B_AlteraClick()
{
    TF_EntryGrid5::B_AlteraClick();
    F_CondicaoPagamentoCompraDetalhe->AlteraRegistro(MainTable);
}

void TF_CondicaoPagamentoCompra::B_ExcluiClick()
{
    TF_EntryGrid5::B_ExcluiClick();
    F_CondicaoPagamentoCompraDetalhe->ExcluiRegistro(MainTable, true, mrNo);
}

// The groups are read again before the list, and the list is opened for the row the group query
// then stands on, so the choice and the grid show the same group.
void TF_CondicaoPagamentoCompra::B_LocalizaClick()
{
    TF_EntryGrid5::B_LocalizaClick();
    AbreGrupos();
    AbreLista(Q_Grupo->FieldByName(QStringLiteral("CODIGO_GRUPO"))->Value());
}

// Goes through the button, so a double click runs just what the button runs and does nothing while
// changing is disabled.
void TF_CondicaoPagamentoCompra::cxGrid1DBTableView1DblClick()
{
    if (B_Altera->isEnabled())
        B_Altera->click();
}
