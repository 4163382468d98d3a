#include "core/bases/tf_detail_grid_base.h"

#include "core/bases/barra_ferramentas.h"
#include "core/bases/direitos_sessao.h"
#include "core/bases/foco.h"
#include "core/bases/saida_janela.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/cached_save.h"
#include "platform/db/query.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_control.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/dialog_service.h"

#include <QAbstractButton>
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

TF_DetailGridBase::TF_DetailGridBase(QWidget *owner) : Form(owner)
{
    Panel_ToolBar = CriaPainelBarra(this, ToolBar1);
    B_Novo = CriaBotao(ToolBar1, "B_Novo", QStringLiteral("&Novo"));
    B_Grava = CriaBotao(ToolBar1, "B_Grava", QStringLiteral("&Grava"));
    const SaidaJanela saida =
        CriaSaidaJanela(this, ToolBar1, QString(), QStringLiteral("&Sair"), Qt::Key_Escape);
    B_Sair = saida.B_Sair;
    PopupMenu1 = saida.PopupMenu1;
    Sair1 = saida.Sair1;
    Novo1 = CriaItemMenu(PopupMenu1, "Novo1", QStringLiteral("&Novo"), Qt::Key_Insert);
    Grava1 = CriaItemMenu(PopupMenu1, "Grava1", QStringLiteral("&Grava"),
                          QKeySequence(Qt::CTRL | Qt::Key_S));
    // Sair1 last, as on the menu of the window.
    PopupMenu1->removeAction(Sair1);
    PopupMenu1->addAction(Sair1);

    PopupMenu2 = CriaMenuAuxiliar(this, "PopupMenu2");
    Adiciona1 = CriaItemMenu(PopupMenu2, "Adiciona1", QStringLiteral("&Adiciona"), Qt::Key_Insert);
    Modifica1 = CriaItemMenu(PopupMenu2, "Modifica1", QStringLiteral("&Modifica"),
                             QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = CriaItemMenu(PopupMenu2, "Exclui1", QStringLiteral("&Exclui"),
                           QKeySequence(Qt::CTRL | Qt::Key_Delete));

    Connect(B_Novo, &QAbstractButton::clicked, this, &TF_DetailGridBase::B_NovoClick);
    Connect(B_Grava, &QAbstractButton::clicked, this, &TF_DetailGridBase::B_GravaClick);
    Connect(B_Sair, &QAbstractButton::clicked, this, &TF_DetailGridBase::B_SairClick);
    LigaItemAoBotao(Novo1, B_Novo);
    LigaItemAoBotao(Grava1, B_Grava);
    LigaItemAoBotao(Sair1, B_Sair);

    DefineBorda(this, true);
    CentralizaAoExibir(this);
    SetKeyPreview(true);
    SetEnterAsTab(true, EnterInMemo::Memo, EnterInGrid::NextColumn);
}

DireitosSessao TF_DetailGridBase::LeDireitos()
{
    const DireitosSessao direitos = LeDireitosSessao();
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
    return direitos;
}

void TF_DetailGridBase::NovoRegistro(Query *&MTable)
{
    MainTable = MTable;
    const DireitosSessao direitos = LeDireitos();
    SavedObjects.Restaura();
    SaveObjectsNow = false;
    const EntradaProtegida entrada(Direitos, this, direitos, DireitosFormulario::Entrada::Novo,
                                   {MainTable});
    if (Direitos.Recusa(ukInsert))
        return;
    Novo();
    ExibeEdicao();
}

void TF_DetailGridBase::AlteraRegistro(Query *&MTable)
{
    MainTable = MTable;
    const DireitosSessao direitos = LeDireitos();
    // A view without the update right ends with this call: whatever it disabled is enabled again
    // before the form is shown, so that saving works whenever the right is there.
    SavedObjects.Restaura();
    const EntradaProtegida entrada(Direitos, this, direitos, DireitosFormulario::Entrada::Altera,
                                   {MainTable});
    SaveObjectsNow = SomenteLeitura();
    Altera();
    ExibeEdicao();
}

void TF_DetailGridBase::ExibeEdicao()
{
    ShowModal();
    if (Editando(MainTable))
        MainTable->Cancel();
    // Nothing a read-only view changed stays pending for a later save.
    if (SomenteLeitura() && MainTable->Active() && MainTable->UpdatesPending())
        MainTable->CancelUpdates();
}

void TF_DetailGridBase::Novo()
{
    MainTable->Insert();
}

void TF_DetailGridBase::Altera()
{
    MainTable->Edit();
}

void TF_DetailGridBase::Cancela()
{
    if (Editando(MainTable))
        MainTable->Cancel();
    MainTable->CancelUpdates();
}

void TF_DetailGridBase::GravaTransacao()
{
    ApplyInTransaction(
        *MainTable,
        [this] {
            if (Editando(MainTable))
                MainTable->Post();
        },
        [this] { OnCommit(0); },
        [this] {
            // The user keeps what was typed, and the change stays pending for the next try.
            if (MainTable->State() == dsBrowse && !MainTable->IsEmpty())
                MainTable->Edit();
        });
}

void TF_DetailGridBase::ExcluiSePermitido(Query *&MTable, const std::function<int()> &resposta)
{
    MainTable = MTable;
    const EntradaProtegida entrada(Direitos, this, LeDireitos(),
                                   DireitosFormulario::Entrada::Exclui, {MainTable});
    if (Direitos.Recusa(ukDelete))
        return;
    if (resposta() != mrYes)
        return;
    // On failure the row comes back into the list.
    ApplyInTransaction(
        *MainTable, [this] { MainTable->Delete(); }, [this] { OnCommit(1); },
        [this] { MainTable->CancelUpdates(); });
}

void TF_DetailGridBase::PerguntaAoFechar(CloseAction &Action, const QString &pergunta)
{
    if (!MainTable->UpdatesPending() && !DadosAlterados(MainTable))
        return;
    switch (Dialogs().Confirmation(pergunta, Buttons::YesNoCancel)) {
    case mrYes:
        Grava();
        break;
    case mrNo:
        Cancela();
        break;
    default:
        Action = CloseAction::caNone;
        break;
    }
}

void TF_DetailGridBase::SaiDoControle(bool qualquerControle)
{
    SaiDoControleEditado(this, qualquerControle);
}

void TF_DetailGridBase::EscreveTextoDigitado()
{
    // The focus may be inside a control's own editor (a spin box's line), not on the control.
    for (QWidget *w = focusWidget(); w && w != this; w = w->parentWidget()) {
        if (auto *controle = dynamic_cast<DataAwareControl *>(w)) {
            controle->UpdateRecord();
            return;
        }
    }
}

void TF_DetailGridBase::ExecutaShow()
{
    if (SavedObjects.ShowAtivo())
        FormShow();
}

void TF_DetailGridBase::FormCreate()
{
    OnCommit = [](int) {};
    SavedObjects.Restaura();
}

void TF_DetailGridBase::FormShow()
{
    if (FirstTabField && PodeReceberFoco(FirstTabField, this))
        FirstTabField->setFocus();
}

void TF_DetailGridBase::FormActivate()
{
    EntraSomenteLeitura();
}

void TF_DetailGridBase::showEvent(QShowEvent *event)
{
    Form::showEvent(event);
    EntraSomenteLeitura();
}

void TF_DetailGridBase::EntraSomenteLeitura()
{
    if (!SaveObjectsNow)
        return;
    SavedObjects.Salva(this, B_Sair, Sair1);
    SaveObjectsNow = false;
}

void TF_DetailGridBase::B_SairClick()
{
    Close();
}
