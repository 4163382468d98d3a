/*
 * Gives the shared detail form translated texts and a save that does not leave the focused
 * control, so a caller has to run ExecutaOnExit before Grava, as both button handlers do.
 * FormClose goes through its reasons to close unasked in order, and finishes an open edit before
 * it tests the last of them.
 */
#include "core/bases/tf_detail_grid5.h"

#include "core/bases/traducao_bases.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/dialog_service.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolButton>

using namespace vex::platform;

TF_DetailGrid5::TF_DetailGrid5(QWidget *owner) : TF_DetailGridBase(owner)
{
    B_Novo->setToolTip(QStringLiteral("Gravar e inserir um registro"));
    B_Grava->setToolTip(QStringLiteral("Gravar e fechar a tela"));
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
    // The cast is not checked at run time: the base has to give the tool bar a QHBoxLayout. The
    // gap takes the index of B_Novo and so stands just before that button.
    auto *barra = static_cast<QHBoxLayout *>(ToolBar1->layout());
    barra->insertSpacing(barra->indexOf(B_Novo), 8);
    Modifica1->setShortcut(Qt::Key_Return);
    RegistraTraducaoBases(this);
    Retranslate();
}

void TF_DetailGrid5::Retranslate()
{
    B_Novo->setText(TraduzBases(this, "TF_DetailGrid5", "&Novo"));
    Novo1->setText(TraduzBases(this, "TF_DetailGrid5", "&Novo"));
    B_Sair->setText(TraduzBases(this, "TF_DetailGrid5", "&Sair"));
    Sair1->setText(TraduzBases(this, "TF_DetailGrid5", "&Sair"));
    Exclui1->setText(TraduzBases(this, "TF_DetailGrid5", "&Exclui"));
    Adiciona1->setText(TraduzBases(this, "TF_DetailGrid5", "&Adiciona"));
}

void TF_DetailGrid5::ExcluiRegistro(Query *&MTable, bool Pergunta, int Retorno)
{
    // The answer is passed as a function, so the base decides when to ask. With Pergunta false, a
    // Retorno of 6 deletes without a question, while 7 keeps the row.
    ExcluiSePermitido(MTable, [this, Pergunta, Retorno] {
        return Pergunta ? Dialogs().Confirmation(
                              TraduzBases(this, "TF_DetailGrid5", "Deseja excluir registro?"))
                        : Retorno;
    });
}

void TF_DetailGrid5::Grava()
{
    GravaTransacao();
}

void TF_DetailGrid5::ExecutaOnExit()
{
    SaiDoControle(true);
}

void TF_DetailGrid5::FormCreate()
{
    TF_DetailGridBase::FormCreate();
    // Read after the base handler, so that a control made active there is the one remembered.
    FirstTabField = ActiveControl();
}

void TF_DetailGrid5::FormClose(CloseAction &Action)
{
    if (!MainTable || NO_Update || SomenteLeitura())
        return;
    // With the connection lost nothing can be looked up or saved: the form closes as it is.
    if (MainTable->GetDatabase() && MainTable->GetDatabase()->Lost())
        return;
    // The exit is forced only while the row is being inserted or edited; closing over a row merely
    // browsed leaves the controls alone.
    if (MainTable->State() == dsInsert || MainTable->State() == dsEdit)
        ExecutaOnExit();
    // Tested after the exit, so a query without cached updates still receives the typed value,
    // though no question follows.
    if (!MainTable->CachedUpdates())
        return;
    PerguntaAoFechar(
        Action, TraduzBases(this, "TF_DetailGrid5", "Dados alterados. Deseja gravar o registro?"));
}

void TF_DetailGrid5::B_NovoClick()
{
    // Grava would otherwise save the row without the value still being typed, and Novo has to wait
    // until that row is stored.
    ExecutaOnExit();
    Grava();
    Novo();
    ExecutaShow();
}

void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    Grava();
    Close();
}
