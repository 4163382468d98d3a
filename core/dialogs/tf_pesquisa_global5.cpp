/*
 * Gives the dialog inherited from TPesquisaGlobalLocaliza its name and global pointer.
 */
#include "core/dialogs/tf_pesquisa_global5.h"

TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *owner) : TPesquisaGlobalLocaliza(owner)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
}
