#include "core_xe/dialogs/tf_pesquisa_global_xe.h"

#include "core_xe/shell/tglobal_library.h"
#include "platform/db/query.h"

TF_PesquisaGlobalXE *F_PesquisaGlobalXE = nullptr;

TF_PesquisaGlobalXE::TF_PesquisaGlobalXE(QWidget *owner) : TPesquisaGlobalLocaliza(owner)
{
    setObjectName(QStringLiteral("F_PesquisaGlobalXE"));
    // Found by name when it opens, so the dialog never holds a connection that went away.
    Query->SetDatabaseName(QString::fromLatin1(NomeConexaoXE));
}

QString TF_PesquisaGlobalXE::Predicado(const QString &operador, const QString &valor) const
{
    return TPesquisaGlobalCampos::Predicado(operador, valor).Texto;
}
