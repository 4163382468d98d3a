/*
 * Builds the frame of a modal search dialog and keeps its grid in step with the query. The
 * constructor makes the widgets, the query and a grid without columns. Every opening of the query
 * then runs QueryAfterOpen, which makes a new grid when the field names differ from those of the
 * present one and calls DepoisDeAbrir last. Executa runs the dialog and takes the result from the
 * query's current row, so a derived dialog opens the query before calling it. Derived classes
 * supply the search and the title click, and reach the current grid through DBGrid1.
 */
#include "platform/ui/pesquisa_global_base.h"

#include "platform/db/data_source.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/server_columns.h"
#include "platform/ui/barra_ferramentas.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_grid.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace vex::platform;

namespace {

// A width that fits the column's title and a typical value of its field.
int LarguraColuna(const Field &campo, const QString &titulo)
{
    // Eight pixels per character, kept between 64 and 320. A text field of size 60 counts as 40
    // characters and gets 320; a size 2 field titled "UF" would get 16 and is raised to 64; a
    // number with a short title gets 12 * 8 = 96. A title longer than the value widens the column.
    const int caracteres = campo.DataType() == FieldType::String ? qMin(campo.Size(), 40) : 12;
    return qBound(64, 8 * qMax(caracteres, int(titulo.size())), 320);
}

} // namespace

TPesquisaGlobalBase::TPesquisaGlobalBase(QWidget *owner) : Form(owner)
{
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(560, 400);
    Panel_ToolBar = CriaPainelBarra(this, ToolBar1);
    B_OK = CriaBotao(ToolBar1, "B_OK", QStringLiteral("&OK"));
    B_Cancela = CriaBotao(ToolBar1, "B_Cancela", QStringLiteral("&Cancela"));
    B_Tabela = CriaBotao(ToolBar1, "B_Tabela", QStringLiteral("&Tabela"));
    B_Tabela->hide();

    // The cast needs the form to have a QVBoxLayout by now: this constructor makes none itself.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(Panel1);
    // The grid has a layout of its own so that a replacement lands in the same place, below the
    // panel; the stretch of 1 gives it the spare height.
    layoutGrade_ = new QVBoxLayout();
    layout->addLayout(layoutGrade_, 1);

    Query = new vex::platform::Query(this);
    Query->setObjectName(QStringLiteral("Query"));
    Query->SetDatabaseName(QStringLiteral("Data_Base"));
    Query->AfterOpen = [this](Dataset &) { QueryAfterOpen(); };
    DataSource1 = new DataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(Query);

    PopupMenu1 = CriaMenuFormulario(this, "PopupMenu1");
    Pesquisar1 = CriaItemMenu(PopupMenu1, "Pesquisar1", QStringLiteral("&Pesquisar"), Qt::Key_F3);
    // Enter confirms only in the grid; in the search panel it searches.
    OK1 = CriaItemMenu(CriaMenuAuxiliar(this, "PopupMenuGrade"), "OK1", QStringLiteral("&OK"),
                       Qt::Key_Return);
    PopupMenu1->addAction(OK1);
    Cancela1 = CriaItemMenu(PopupMenu1, "Cancela1", QStringLiteral("&Cancela"), Qt::Key_Escape);
    PopupMenu2 = CriaMenuAuxiliar(this, "PopupMenu2");
    Pesquisar2 =
        CriaItemMenu(PopupMenu2, "Pesquisar2", QStringLiteral("&Pesquisar"), Qt::Key_Return);
    Panel1->addAction(Pesquisar2);
    Panel1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Panel1, &QWidget::customContextMenuRequested, PopupMenu2,
            [this](const QPoint &pos) { PopupMenu2->popup(Panel1->mapToGlobal(pos)); });
    // MontaGrade tests this pointer to find a grid to replace, so it must be null before the first
    // call.
    DBGrid1 = nullptr;
    MontaGrade();

    Connect(B_OK, &QToolButton::clicked, this, &TPesquisaGlobalBase::B_OKClick);
    Connect(B_Cancela, &QToolButton::clicked, this, &TPesquisaGlobalBase::B_CancelaClick);
    Connect(OK1, &QAction::triggered, this, &TPesquisaGlobalBase::B_OKClick);
    Connect(Cancela1, &QAction::triggered, this, &TPesquisaGlobalBase::B_CancelaClick);
    Connect(Pesquisar1, &QAction::triggered, this, &TPesquisaGlobalBase::Pesquisar);
    Connect(Pesquisar2, &QAction::triggered, this, &TPesquisaGlobalBase::Pesquisar2Click);
    CentralizaAoExibir(this);
}

void TPesquisaGlobalBase::MontaGrade()
{
    // The grid keeps its columns for life, so a query with other columns gets a new grid.
    if (DBGrid1) {
        layoutGrade_->removeWidget(DBGrid1);
        DBGrid1->hide();
        // Deleted later, not at once: a title click on this very grid reopens the query and can
        // lead here while the grid's own callback is still running.
        DBGrid1->deleteLater();
    }
    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(DataSource1);
    layoutGrade_->addWidget(DBGrid1);
    // Holds the names in field order, hidden columns included, so that QueryAfterOpen can compare
    // it directly with the query's names. It stays empty while the query is closed.
    camposDaGrade_.clear();
    if (Query->Active()) {
        for (Field *campo : Query->Fields()) {
            const QString titulo = NomeColunaExibido(ColunasServidor, campo->FieldName());
            DBGrid1->AddColumn(campo->FieldName(), titulo, LarguraColuna(*campo, titulo))
                .SetVisible(!ColunaOculta(campo->FieldName()));
            camposDaGrade_ << campo->FieldName();
        }
    }
    // The callback, the double click and the Enter action belong to one grid object, so each new
    // grid needs them again.
    DBGrid1->OnTitleClick = [this](int coluna) { DBGrid1TitleClick(coluna); };
    Connect(DBGrid1->View(), &QTableView::doubleClicked, this,
            &TPesquisaGlobalBase::DBGrid1DblClick);
    DBGrid1->addAction(OK1);
}

void TPesquisaGlobalBase::QueryAfterOpen()
{
    // The comparison includes order and case. A search or sort that brings the same fields keeps
    // the grid, and with it the widths the user set.
    if (Query->FieldNames() != camposDaGrade_) {
        const QStringList campos = Query->FieldNames();
        const bool conhecidas = std::all_of(campos.begin(), campos.end(), [&](const QString &c) {
            return ColunasServidor.contains(c, Qt::CaseInsensitive);
        });
        // The names are read again only when some field is missing from the list; AbrePesquisa,
        // for one, has already read them before it opens the query.
        if (!conhecidas)
            LeColunasServidor();
        MontaGrade();
    }
    DepoisDeAbrir();
}

void TPesquisaGlobalBase::LeColunasServidor()
{
    ColunasServidor = NomesColunasServidor(*Query);
}

QString TPesquisaGlobalBase::NomeSQL(const QString &NomeCampo) const
{
    return NomeColunaSQL(ColunasServidor, NomeCampo);
}

Variant TPesquisaGlobalBase::Executa(int ResultField)
{
    // Closes the query on every way out, exceptions included. The returned value is built before
    // this destructor runs, so the field is still read from an open query.
    struct FechaQuery {
        vex::platform::Query *query;
        ~FechaQuery() { query->Close(); }
    } fecha{Query};
    if (ShowModal() != mrOk)
        return Variant();
    // Checked only after OK, so cancelling gives Null even with a bad position. Positions count
    // from 1 and FieldByNumber from 0: ResultField 3 reads field 2.
    if (ResultField < 1 || ResultField > Query->FieldCount())
        throw DatasetError(QStringLiteral("Coluna de resultado %1 inexistente").arg(ResultField));
    return Query->FieldByNumber(ResultField - 1)->Value();
}

void TPesquisaGlobalBase::B_OKClick()
{
    SetModalResult(mrOk);
}

void TPesquisaGlobalBase::B_CancelaClick()
{
    SetModalResult(mrCancel);
}

void TPesquisaGlobalBase::DBGrid1DblClick()
{
    B_OKClick();
}

void TPesquisaGlobalBase::Pesquisar2Click()
{
    Pesquisar();
    // DBGrid1 is read after the search, which may have put a new grid in its place.
    DBGrid1->setFocus();
}
