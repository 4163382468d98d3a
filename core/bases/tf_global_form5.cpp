/*
 * Builds a centred window with a tool bar and a placeholder title, and adds no handlers.
 */
#include "core/bases/tf_global_form5.h"

#include "core/bases/barra_ferramentas.h"

TF_Global_Form5::TF_Global_Form5(QWidget *owner) : Form(owner)
{
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    Panel_ToolBar = CriaPainelBarra(this, ToolBar1);
    DefineBorda(this, true);
    CentralizaAoExibir(this);
}
