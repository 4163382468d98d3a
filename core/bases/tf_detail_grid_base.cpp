/*
 * Builds the modal window that edits one row and hands the work to the shared editing routines,
 * giving them this form's own callbacks. NovoRegistro and AlteraRegistro read the session's rights
 * again and undo a read-only pass left by an earlier run of the same window. Read-only mode takes
 * two steps: AlteraRegistro raises SaveObjectsNow, and the next activation or show applies it
 * through SavedObjects. Saves and deletes both report through OnCommit, inside their transaction.
 */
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
#include "platform/ui/edicao_detalhe.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QToolButton>

using namespace vex::platform;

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

    CriaMenuDependentes(this, "PopupMenu2", PopupMenu2, Adiciona1, Modifica1, Exclui1,
                        Qt::Key_Insert, QKeySequence(Qt::ALT | Qt::Key_Return));

    // The handlers are virtual, so a click reaches the derived form's override although the
    // connection is made before that form is built.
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
    return GuardaDireitos(LeDireitosSessao());
}

void TF_DetailGridBase::NovoRegistro(Query *&MTable)
{
    const DireitosSessao direitos = LeDireitos();
    SavedObjects.Restaura();
    // A flag left raised by an edit whose window never came up would otherwise make this new row
    // read-only.
    SaveObjectsNow = false;
    EntraNovo(*this, MTable, direitos, [this] { Novo(); });
}

void TF_DetailGridBase::AlteraRegistro(Query *&MTable)
{
    const DireitosSessao direitos = LeDireitos();
    // A view without the update right ends with this call: whatever it disabled is enabled again
    // before the form is shown, so that saving works whenever the right is there.
    SavedObjects.Restaura();
    EntraAltera(*this, MTable, direitos, [this] { SaveObjectsNow = SomenteLeitura(); });
}

void TF_DetailGridBase::Novo()
{
    MainTable->Insert();
}

void TF_DetailGridBase::GravaTransacao()
{
    // OnCommit is looked up when the callback runs, so a function assigned after FormCreate is the
    // one called.
    GravaEmTransacao([this] { OnCommit(0); });
}

void TF_DetailGridBase::ExcluiSePermitido(Query *&MTable, const std::function<int()> &resposta)
{
    // On failure the row comes back into the list.
    EntraExclui(
        *this, MTable, LeDireitos(), resposta, nullptr, [this] { OnCommit(1); },
        [this] { MainTable->CancelUpdates(); });
}

void TF_DetailGridBase::PerguntaAoFechar(CloseAction &Action, const QString &pergunta)
{
    // Grava returns nothing, so the callback can signal a failed save only by letting its
    // exception out.
    PerguntaGravar(Action, pergunta, [this] {
        Grava();
        return true;
    });
}

void TF_DetailGridBase::SaiDoControle(bool qualquerControle)
{
    SaiDoControleEditado(this, qualquerControle);
}

// Climbs from the focused widget through its parents and stops at the first data-aware control.
// Without focus, or when the climb reaches the form, nothing is written.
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
    // Calling an unset std::function throws, so an empty one stands in. A derived form has to
    // assign its own after this handler, or it is overwritten here.
    OnCommit = [](int) {};
    SavedObjects.Restaura();
}

void TF_DetailGridBase::FormShow()
{
    FocaPrimeiroCampo(this);
}

void TF_DetailGridBase::FormActivate()
{
    EntraSomenteLeitura();
}

void TF_DetailGridBase::showEvent(QShowEvent *event)
{
    Form::showEvent(event);
    // Whichever of activation and show comes first makes the switch; the other finds
    // SaveObjectsNow lowered and returns.
    EntraSomenteLeitura();
}

void TF_DetailGridBase::EntraSomenteLeitura()
{
    if (!SaveObjectsNow)
        return;
    SavedObjects.Salva(this, B_Sair, Sair1);
    // Lowered after one pass, so that later activations do not run Salva over controls it has
    // already changed.
    SaveObjectsNow = false;
}

void TF_DetailGridBase::B_SairClick()
{
    Close();
}
