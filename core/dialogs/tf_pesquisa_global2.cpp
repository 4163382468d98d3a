/*
 * Adds a search button to the inherited search dialog and passes the work on to the base class.
 * Open forwards the caller's SQL and choices to AbrePesquisa; the button and the Pesquisar
 * override both end in ExecutaPesquisa.
 */
#include "core/dialogs/tf_pesquisa_global2.h"

#include "core/bases/barra_ferramentas.h"
#include "platform/ui/connect.h"

#include <QToolButton>

using namespace vex::platform;

// Starts null and the constructor does not set it, so it must be assigned before TF_Notify's
// search buttons use it.
TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *owner)
    : TPesquisaGlobalCampos(owner, {QStringLiteral("Contendo"), QStringLiteral("Iniciado"),
                                    QStringLiteral("Finalizado")})
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    B_Pesquisa = CriaBotao(ToolBar1, "B_Pesquisa", QStringLiteral("&Pesquisar"), QString(), B_OK);
    DefineBotaoPesquisa(B_Pesquisa);
    Connect(B_Pesquisa, &QToolButton::clicked, this, &TF_PesquisaGlobal2::B_PesquisaClick);
}

Variant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField,
                                 int DefaultOperator, pgStyle Style)
{
    return AbrePesquisa(SQL, ResultField, DefaultField, DefaultOperator, Style, QString());
}

void TF_PesquisaGlobal2::B_PesquisaClick()
{
    ExecutaPesquisa();
}

void TF_PesquisaGlobal2::Pesquisar()
{
    B_PesquisaClick();
}
