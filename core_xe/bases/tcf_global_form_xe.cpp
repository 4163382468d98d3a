#include "core_xe/bases/tcf_global_form_xe.h"

#include "platform/db/query.h"
#include "platform/ui/barra_ferramentas.h"

using namespace vex::platform;

TCF_Global_FormXE::TCF_Global_FormXE(QWidget *owner) : Form(owner)
{
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    Panel_ToolBar = CriaPainelBarra(this, ToolBar1);
    DefineBorda(this, true);
    CentralizaAoExibir(this);
    SetKeyPreview(true);
    // Enter moves to the next control; in a grid it moves to the next column.
    SetEnterAsTab(true, EnterInMemo::NextControl, EnterInGrid::NextColumn);
}

void TCF_Global_FormXE::SetFlagField(Query *DataSet, const QStringList &Field, ProviderFlags Flags)
{
    DataSet->SetFlagField(Field, Flags);
}

void TCF_Global_FormXE::SetFlagKey(Query *DataSet, const QStringList &Keys)
{
    DataSet->SetFlagKey(Keys);
}
