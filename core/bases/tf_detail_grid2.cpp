/*
 * Gives the shared detail form its texts, its question before a delete, and its save and close
 * steps. Grava leaves the edited control before it saves, so both button handlers can call it
 * directly. FormClose does not go through Grava: it writes the typed text and then lets the base
 * ask.
 */
#include "core/bases/tf_detail_grid2.h"

#include "core/bases/traducao_bases.h"
#include "platform/db/query.h"
#include "platform/ui/dialog_service.h"

#include <QAction>
#include <QToolButton>

using namespace vex::platform;

TF_DetailGrid2::TF_DetailGrid2(QWidget *owner) : TF_DetailGridBase(owner)
{
    B_Novo->setToolTip(QStringLiteral("Grava e insere um novo registro"));
    B_Grava->setToolTip(QStringLiteral("Grava e fecha a tela"));
    B_Sair->setToolTip(QStringLiteral("Fechar a tela"));
    RegistraTraducaoBases(this);
    // A virtual call made during construction reaches this class's version, not one from a form
    // derived further.
    Retranslate();
}

void TF_DetailGrid2::Retranslate()
{
    Novo1->setText(TraduzBases(this, "TF_DetailGrid2", "&Novo"));
    Exclui1->setText(TraduzBases(this, "TF_DetailGrid2", "&Exclui"));
    Adiciona1->setText(TraduzBases(this, "TF_DetailGrid2", "&Adiciona"));
    Sair1->setText(TraduzBases(this, "TF_DetailGrid2", "&Sair"));
}

void TF_DetailGrid2::ExcluiRegistro(Query *&MTable)
{
    ExcluiSePermitido(
        MTable, [] { return Dialogs().Confirmation(QStringLiteral("Deseja excluir registro?")); });
}

void TF_DetailGrid2::Grava()
{
    ExecutaOnExit();
    GravaTransacao();
}

void TF_DetailGrid2::ExecutaOnExit()
{
    SaiDoControle(false);
}

void TF_DetailGrid2::FormClose(CloseAction &Action)
{
    if (!MainTable || NO_Update || SomenteLeitura() || !MainTable->CachedUpdates())
        return;
    // Comes before the question, so that text still in the edit box is part of the row when
    // changes are looked for.
    EscreveTextoDigitado();
    PerguntaAoFechar(Action, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
}

void TF_DetailGrid2::B_NovoClick()
{
    Grava();
    Novo();
    ExecutaShow();
}

void TF_DetailGrid2::B_GravaClick()
{
    // An error thrown by the save skips Close, so the form stays open with its data.
    Grava();
    Close();
}
