/*
 * Edits one row of a list's query in a modal form. An entry call refreshes the rights and hands
 * the shared editing helpers the callbacks that insert, lock or check the row. From there the
 * buttons, or the close question, bring the focused text into its field and save through
 * GravaRegistro, whose default is one transaction. LeDireitos, AlteraRegistro and showEvent share
 * SaveObjectsNow: the first clears it, the second sets it and the third acts on it.
 */
#include "core_xe/bases/tcf_detail_grid_xe.h"

#include "core_xe/bases/botoes_xe.h"
#include "core_xe/routines/u_orbeq7.h"
#include "core_xe/shell/tglobal_library.h"
#include "platform/db/cached_save.h"
#include "platform/db/database.h"
#include "platform/db/direitos_sessao.h"
#include "platform/db/query.h"
#include "platform/ui/barra_ferramentas.h"
#include "platform/ui/connect.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/edicao_detalhe.h"
#include "platform/ui/foco.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

using namespace vex::platform;

TCF_DetailGridXE::TCF_DetailGridXE(QWidget *owner) : TCF_Global_FormXE(owner)
{
    B_Novo = CriaBotaoXE(ToolBar1, "B_Novo", QStringLiteral("&Novo"),
                         QStringLiteral("Gravar e inserir um registro"));
    B_Grava = CriaBotaoXE(ToolBar1, "B_Grava", QStringLiteral("&Grava"),
                          QStringLiteral("Gravar e fechar a tela"));
    B_Sair =
        CriaBotaoXE(ToolBar1, "B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    Detail_PopupMenu = CriaMenuFormulario(this, "Detail_PopupMenu");
    Novo1 = CriaItemMenu(Detail_PopupMenu, "Novo1", QStringLiteral("&Novo"), Qt::Key_Insert);
    Grava1 = CriaItemMenu(Detail_PopupMenu, "Grava1", QStringLiteral("&Grava"),
                          QKeySequence(Qt::CTRL | Qt::Key_S));
    Detail_PopupMenu->addSeparator();
    Sair1 = CriaItemMenu(Detail_PopupMenu, "Sair1", QStringLiteral("&Sair"),
                         QKeySequence(Qt::CTRL | Qt::Key_F4));
    CriaMenuDependentes(this, "Child_PopupMenu", Child_PopupMenu, Adiciona1, Modifica1, Exclui1,
                        QKeySequence(Qt::CTRL | Qt::Key_Insert),
                        QKeySequence(Qt::CTRL | Qt::Key_Return));

    Connect(B_Novo, &QToolButton::clicked, this, &TCF_DetailGridXE::B_NovoClick);
    Connect(B_Grava, &QToolButton::clicked, this, &TCF_DetailGridXE::B_GravaClick);
    Connect(B_Sair, &QToolButton::clicked, this, &TCF_DetailGridXE::B_SairClick);
    Connect(Novo1, &QAction::triggered, this, &TCF_DetailGridXE::Novo1Click);
    Connect(Grava1, &QAction::triggered, this, &TCF_DetailGridXE::Grava1Click);
    Connect(Sair1, &QAction::triggered, this, &TCF_DetailGridXE::Sair1Click);
    // Enter goes on unchanged in multi-line texts.
    SetEnterAsTab(true, EnterInMemo::Memo, EnterInGrid::NextColumn);
}

// Evaluated as an argument of each entry call, so it finishes before the helper starts. Clearing
// SaveObjectsNow keeps a lock requested for an earlier row from reaching this one.
DireitosSessao TCF_DetailGridXE::LeDireitos()
{
    const DireitosSessao direitos = GuardaDireitos(LeDireitosSessao(ConexaoXE()));
    // Whatever an earlier read-only display disabled is given back.
    SavedObjects.Restaura();
    SaveObjectsNow = false;
    return direitos;
}

void TCF_DetailGridXE::NovoRegistro(Query *&MTable)
{
    EntraNovo(*this, MTable, LeDireitos(), [this] { Novo(); });
}

void TCF_DetailGridXE::AlteraRegistro(Query *&MTable)
{
    // Only a request is recorded here; showEvent disables the controls when the form appears.
    EntraAltera(*this, MTable, LeDireitos(), [this] { SaveObjectsNow = SomenteLeitura(); });
}

void TCF_DetailGridXE::ExcluiRegistro(Query *&MTable, bool Pergunta, int Retorno)
{
    Bookmark linha;
    // A refusal comes before any question; a failed delete brings the row back alone.
    EntraExclui(
        *this, MTable, LeDireitos(),
        [&] {
            // With Pergunta false no dialog appears, so a caller that wants the delete must pass
            // the code for yes in Retorno.
            return Pergunta ? Dialogs().Confirmation(QStringLiteral("Deseja excluir registro?"),
                                                     Buttons::YesNo)
                            : Retorno;
        },
        [&] {
            // Taken before the check, so linha already names the row for RevertRow if
            // VerificaExclusao raises.
            linha = MainTable->GetBookmark();
            VerificaExclusao();
        },
        nullptr, [&] { MainTable->RevertRow(linha); });
}

void TCF_DetailGridXE::Grava()
{
    GravaEmTransacao(nullptr);
}

void TCF_DetailGridXE::Novo()
{
    MainTable->Insert();
}

void TCF_DetailGridXE::ExecutaOnExit()
{
    SaiDoControleEditado(this, false);
}

void TCF_DetailGridXE::FormCreate()
{
    // Empty bodies instead of unset functions, because calling an unset std::function throws
    // std::bad_function_call.
    OnCommit = [] {};
    OnCancel = [] {};
    FirstTabField = ActiveControl();
}

void TCF_DetailGridXE::FormShow()
{
    FocaPrimeiroCampo(this);
}

void TCF_DetailGridXE::showEvent(QShowEvent *event)
{
    TCF_Global_FormXE::showEvent(event);
    if (SaveObjectsNow) {
        // Sair and its menu item are passed so that the user can still leave. The flag is then
        // cleared, or another show event of the same display would run Salva again on controls
        // already disabled.
        SavedObjects.Salva(this, B_Sair, Sair1);
        SaveObjectsNow = false;
    }
}

void TCF_DetailGridXE::FormClose(CloseAction &Action)
{
    // MainTable is null until an entry call sets it, so a form closed before that has nothing to
    // ask about.
    if (!MainTable || NO_Update || SomenteLeitura())
        return;
    // With the connection lost nothing can be looked up or saved: the form closes as it is.
    if (MainTable->GetDatabase() && MainTable->GetDatabase()->Lost())
        return;
    // Text still in the focused box must reach its field first, or the question below would not
    // take it into account.
    if (LinhaEmEdicao())
        ExecutaOnExit();
    if (!MainTable->CachedUpdates())
        return;
    PerguntaGravar(Action, QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                   [this] { return GravaAoFechar(); });
}

void TCF_DetailGridXE::B_NovoClick()
{
    // The order matters: the typed text reaches the field, then it is checked, then saved. If the
    // save raises, Novo is not reached and the user stays on the unsaved row.
    ExecutaOnExit();
    if (!ValidaGravacao())
        return;
    GravaRegistro();
    Novo();
    ExibeNovoRegistro();
}

bool TCF_DetailGridXE::GravaAoFechar()
{
    // A save that raises never gets to the return, so true means the row was written.
    GravaRegistro();
    return true;
}

void TCF_DetailGridXE::ExibeNovoRegistro()
{
    // The new row starts like a freshly shown form.
    if (SavedObjects.ShowAtivo())
        FormShow();
}

void TCF_DetailGridXE::B_GravaClick()
{
    ExecutaOnExit();
    if (!ValidaGravacao())
        return;
    // Close comes last, so a save that raises leaves the form open.
    GravaRegistro();
    Close();
}

void TCF_DetailGridXE::B_SairClick()
{
    Close();
}

void TCF_DetailGridXE::Novo1Click()
{
    // Going through click() makes the shortcut obey the button: a disabled button ignores it, as
    // in a read-only display.
    B_Novo->click();
}

void TCF_DetailGridXE::Grava1Click()
{
    B_Grava->click();
}

void TCF_DetailGridXE::Sair1Click()
{
    B_Sair->click();
}
