#pragma once
// What the three search dialogs share: the tool bar with OK and Cancel, the search panel, the
// read-only grid over the dialog's query, the menus with their keys (F3 searches, Enter in the
// grid confirms, Esc cancels, Enter in the search panel searches and moves to the grid), and the
// modal run that returns one column of the confirmed row.
#include "platform/db/variant.h"
#include "platform/ui/form.h"

#include <QStringList>

class QAction;
class QFrame;
class QMenu;
class QToolButton;
class QVBoxLayout;

namespace vex::platform {
class DataSource;
class DBGrid;
class Query;
} // namespace vex::platform

class TPesquisaGlobalBase : public vex::platform::Form {
    Q_OBJECT
public:
    explicit TPesquisaGlobalBase(QWidget *owner = nullptr);

    // components
    QFrame *Panel_ToolBar;
    QWidget *ToolBar1;
    QToolButton *B_OK;
    QToolButton *B_Cancela;
    QToolButton *B_Tabela;
    QFrame *Panel1;
    // Made again whenever the query's columns change.
    vex::platform::DBGrid *DBGrid1;
    vex::platform::Query *Query;
    vex::platform::DataSource *DataSource1;
    QMenu *PopupMenu1;
    QAction *Pesquisar1;
    QAction *OK1;
    QAction *Cancela1;
    QMenu *PopupMenu2;
    QAction *Pesquisar2;

    // handlers
    void B_OKClick();
    void B_CancelaClick();
    void DBGrid1DblClick();
    // The dialog's search (F3).
    virtual void Pesquisar() = 0;
    // Enter in the search panel: the search, then the grid takes the focus.
    void Pesquisar2Click();
    virtual void DBGrid1TitleClick(int Column) = 0;

protected:
    // Shows the dialog modally: on OK the value of the column at position ResultField (from 1)
    // of the current row, with its type; otherwise Null. The query is closed on return.
    vex::platform::Variant Executa(int ResultField);

    // The server's spelling of the query's columns (see colunas_servidor.h), kept from the last
    // time the columns changed.
    QStringList ColunasServidor;
    // Reads the server's spelling of the query's columns now.
    void LeColunasServidor();
    // The field as an SQL name in double quotes.
    QString NomeSQL(const QString &NomeCampo) const;

    // A column whose field has this name is left out of the grid.
    virtual bool ColunaOculta(const QString &NomeCampo) const { return false; }
    // Called after every opening of the query, once the grid shows its columns.
    virtual void DepoisDeAbrir() {}

private:
    void QueryAfterOpen();
    void MontaGrade();
    QVBoxLayout *layoutGrade_;
    QStringList camposDaGrade_;
};
