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
#include "platform/ui/foco.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

using namespace vex::platform;

namespace {

bool Editando(const Query *query)
{
    return query && (query->State() == dsInsert || query->State() == dsEdit);
}

} // namespace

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
    Child_PopupMenu = CriaMenuAuxiliar(this, "Child_PopupMenu");
    Adiciona1 = CriaItemMenu(Child_PopupMenu, "Adiciona1", QStringLiteral("&Adiciona"),
                             QKeySequence(Qt::CTRL | Qt::Key_Insert));
    Modifica1 = CriaItemMenu(Child_PopupMenu, "Modifica1", QStringLiteral("&Modifica"),
                             QKeySequence(Qt::CTRL | Qt::Key_Return));
    Exclui1 = CriaItemMenu(Child_PopupMenu, "Exclui1", QStringLiteral("&Exclui"),
                           QKeySequence(Qt::CTRL | Qt::Key_Delete));

    Connect(B_Novo, &QToolButton::clicked, this, &TCF_DetailGridXE::B_NovoClick);
    Connect(B_Grava, &QToolButton::clicked, this, &TCF_DetailGridXE::B_GravaClick);
    Connect(B_Sair, &QToolButton::clicked, this, &TCF_DetailGridXE::B_SairClick);
    Connect(Novo1, &QAction::triggered, this, &TCF_DetailGridXE::Novo1Click);
    Connect(Grava1, &QAction::triggered, this, &TCF_DetailGridXE::Grava1Click);
    Connect(Sair1, &QAction::triggered, this, &TCF_DetailGridXE::Sair1Click);
    // Enter goes on unchanged in multi-line texts.
    SetEnterAsTab(true, EnterInMemo::Memo, EnterInGrid::NextColumn);
}

DireitosSessao TCF_DetailGridXE::LeDireitos()
{
    const DireitosSessao direitos = LeDireitosSessao(ConexaoXE());
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
    // Whatever an earlier read-only display disabled is given back.
    SavedObjects.Restaura();
    SaveObjectsNow = false;
    return direitos;
}

void TCF_DetailGridXE::NovoRegistro(Query *&MTable)
{
    MainTable = MTable;
    const EntradaProtegida entrada(Direitos, this, LeDireitos(), DireitosFormulario::Entrada::Novo,
                                   {MainTable});
    if (Direitos.Recusa(ukInsert))
        return;
    Novo();
    ExibeEdicao();
}

void TCF_DetailGridXE::AlteraRegistro(Query *&MTable)
{
    MainTable = MTable;
    const EntradaProtegida entrada(Direitos, this, LeDireitos(),
                                   DireitosFormulario::Entrada::Altera, {MainTable});
    SaveObjectsNow = SomenteLeitura();
    Altera();
    ExibeEdicao();
}

void TCF_DetailGridXE::ExibeEdicao()
{
    ShowModal();
    if (Editando(MainTable))
        MainTable->Cancel();
    // Nothing a read-only view changed stays pending for a later save.
    if (SomenteLeitura() && MainTable->Active() && MainTable->UpdatesPending())
        MainTable->CancelUpdates();
}

void TCF_DetailGridXE::ExcluiRegistro(Query *&MTable, bool Pergunta, int Retorno)
{
    MainTable = MTable;
    const EntradaProtegida entrada(Direitos, this, LeDireitos(),
                                   DireitosFormulario::Entrada::Exclui, {MainTable});
    // A refusal comes before any question.
    if (Direitos.Recusa(ukDelete))
        return;
    if (Pergunta)
        Retorno =
            Dialogs().Confirmation(QStringLiteral("Deseja excluir registro?"), Buttons::YesNo);
    if (Retorno != mrYes)
        return;
    const Bookmark linha = MainTable->GetBookmark();
    ApplyInTransaction(
        *MainTable,
        [this] {
            VerificaExclusao();
            MainTable->Delete();
        },
        nullptr, [this, linha] { MainTable->RevertRow(linha); });
}

void TCF_DetailGridXE::Grava()
{
    ApplyInTransaction(
        *MainTable,
        [this] {
            if (Editando(MainTable))
                MainTable->Post();
        },
        nullptr,
        [this] {
            // The user keeps what was typed, and the change stays pending for the next try.
            if (MainTable->State() == dsBrowse && !MainTable->IsEmpty())
                MainTable->Edit();
        });
}

void TCF_DetailGridXE::Novo()
{
    MainTable->Insert();
}

void TCF_DetailGridXE::Altera()
{
    MainTable->Edit();
}

void TCF_DetailGridXE::Cancela()
{
    if (Editando(MainTable))
        MainTable->Cancel();
    MainTable->CancelUpdates();
}

void TCF_DetailGridXE::ExecutaOnExit()
{
    SaiDoControleEditado(this, false);
}

void TCF_DetailGridXE::FormCreate()
{
    OnCommit = [] {};
    OnCancel = [] {};
    FirstTabField = ActiveControl();
}

void TCF_DetailGridXE::FormShow()
{
    if (FirstTabField && PodeReceberFoco(FirstTabField, this))
        FirstTabField->setFocus();
}

void TCF_DetailGridXE::showEvent(QShowEvent *event)
{
    TCF_Global_FormXE::showEvent(event);
    if (SaveObjectsNow) {
        SavedObjects.Salva(this, B_Sair, Sair1);
        SaveObjectsNow = false;
    }
}

void TCF_DetailGridXE::FormClose(CloseAction &Action)
{
    if (!MainTable || NO_Update || SomenteLeitura())
        return;
    // With the connection lost nothing can be looked up or saved: the form closes as it is.
    if (MainTable->GetDatabase() && MainTable->GetDatabase()->Lost())
        return;
    if (Editando(MainTable))
        ExecutaOnExit();
    if (!MainTable->CachedUpdates())
        return;
    if (!MainTable->UpdatesPending() && !DadosAlterados(MainTable))
        return;
    switch (Dialogs().Confirmation(QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                                   Buttons::YesNoCancel)) {
    case mrYes:
        if (!GravaAoFechar())
            Action = CloseAction::caNone;
        break;
    case mrNo:
        Cancela();
        break;
    default:
        Action = CloseAction::caNone;
        break;
    }
}

void TCF_DetailGridXE::B_NovoClick()
{
    ExecutaOnExit();
    if (!ValidaGravacao())
        return;
    GravaRegistro();
    Novo();
    ExibeNovoRegistro();
}

bool TCF_DetailGridXE::GravaAoFechar()
{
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
    GravaRegistro();
    Close();
}

void TCF_DetailGridXE::B_SairClick()
{
    Close();
}

void TCF_DetailGridXE::Novo1Click()
{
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
