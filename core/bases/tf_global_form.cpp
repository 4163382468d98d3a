/*
 * Builds a centred window with an empty tool bar and a placeholder title for derived forms to
 * replace.
 */
#include "core/bases/tf_global_form.h"

#include "core/bases/barra_ferramentas.h"

TF_Global_Form::TF_Global_Form(QWidget *owner) : Form(owner)
{
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    Panel_ToolBar = CriaPainelBarra(this, ToolBar1);
    DefineBorda(this, true);
    CentralizaAoExibir(this);
}

void TF_Global_Form::B_SairClick()
{
    Close();
}
