/*
 * Builds the tool bar and popup menu of the list forms and routes their clicks to handlers that
 * derived forms override. The menu items are tied to their buttons, so both lead to the same
 * handler. No query is created here: MainTable stays null until a derived form sets it. Derived
 * forms call LeDireitos when shown, before they set their buttons.
 */
#include "core/bases/tf_entry_grid_base.h"

#include "core/bases/barra_ferramentas.h"
#include "core/bases/direitos_sessao.h"
#include "core/bases/saida_janela.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/query.h"
#include "platform/ui/connect.h"
#include "platform/ui/direitos_formulario.h"
#include "platform/ui/direitos_lidos.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QToolButton>

using namespace vex::platform;

TF_EntryGridBase::TF_EntryGridBase(QWidget *owner, const QString &dicaSair) : Form(owner)
{
    // ToolBar1 is filled in by this call, so it has to come before the buttons that are placed on
    // it.
    Panel_ToolBar = CriaPainelBarra(this, ToolBar1);
    B_Novo = CriaBotao(ToolBar1, "B_Novo", QStringLiteral("&Novo"),
                       QStringLiteral("Cria um novo registro"));
    B_Altera = CriaBotao(ToolBar1, "B_Altera", QStringLiteral("&Altera"),
                         QStringLiteral("Altera o registro corrente"));
    B_Exclui = CriaBotao(ToolBar1, "B_Exclui", QStringLiteral("&Exclui"),
                         QStringLiteral("Exclui o registro corrente"));
    B_Filtro = CriaBotao(ToolBar1, "B_Filtro", QStringLiteral("&Filtro"),
                         QStringLiteral("Filtra os dados"));
    B_Print = CriaBotao(ToolBar1, "B_Print", QStringLiteral("&Imprime"),
                        QStringLiteral("Imprime relatório de conferência"));
    const SaidaJanela saida = CriaSaidaJanela(this, ToolBar1, dicaSair, QStringLiteral("&Sair"),
                                              QKeySequence(Qt::ALT | Qt::Key_F4));
    B_Sair = saida.B_Sair;
    PopupMenu1 = saida.PopupMenu1;
    Sair1 = saida.Sair1;
    // The exit helper has already put Sair1 in the menu; it is taken out here and added after the
    // others so that it ends up last.
    PopupMenu1->removeAction(Sair1);
    Novo1 = CriaItemMenu(PopupMenu1, "Novo1", QStringLiteral("&Novo"), Qt::Key_Insert);
    Altera1 = CriaItemMenu(PopupMenu1, "Altera1", QStringLiteral("&Altera"),
                           QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = CriaItemMenu(PopupMenu1, "Exclui1", QStringLiteral("&Exclui"),
                           QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Filtro1 = CriaItemMenu(PopupMenu1, "Filtro1", QStringLiteral("&Filtro"),
                           QKeySequence(Qt::CTRL | Qt::Key_F));
    Imprime1 = CriaItemMenu(PopupMenu1, "Imprime1", QStringLiteral("&Imprime"),
                            QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addAction(Sair1);

    // B_Novo has no connection here and this class has no handler for it; the derived form binds
    // it, and Novo1 is already tied to the button.
    Connect(B_Altera, &QAbstractButton::clicked, this, &TF_EntryGridBase::B_AlteraClick);
    Connect(B_Exclui, &QAbstractButton::clicked, this, &TF_EntryGridBase::B_ExcluiClick);
    Connect(B_Filtro, &QAbstractButton::clicked, this, &TF_EntryGridBase::B_FiltroClick);
    Connect(B_Print, &QAbstractButton::clicked, this, &TF_EntryGridBase::B_PrintClick);
    Connect(B_Sair, &QAbstractButton::clicked, this, &TF_EntryGridBase::B_SairClick);
    LigaItemAoBotao(Novo1, B_Novo);
    LigaItemAoBotao(Altera1, B_Altera);
    LigaItemAoBotao(Exclui1, B_Exclui);
    LigaItemAoBotao(Filtro1, B_Filtro);
    LigaItemAoBotao(Imprime1, B_Print);
    LigaItemAoBotao(Sair1, B_Sair);

    CentralizaAoExibir(this);
}

QToolButton *TF_EntryGridBase::CriaBotaoAntesDoFiltro(const char *nome, const QString &legenda,
                                                      const QString &dica)
{
    // The last argument puts the new button in front of Filtro, so successive calls keep their
    // order: Localiza and then Pesquisa end up as Exclui, Localiza, Pesquisa, Filtro.
    return CriaBotao(ToolBar1, nome, legenda, dica, B_Filtro);
}

void TF_EntryGridBase::LeDireitos()
{
    // Pending events may run other handlers, of this form too, before the rights are stored; the
    // NO_ flags are current only once this method returns.
    QCoreApplication::processEvents();
    GuardaDireitos(LeDireitosSessao());
}

// An override has to call this version, or its form does not turn the audit switch on.
void TF_EntryGridBase::FormCreate()
{
    // From now on the audit log may be written.
    HabilitaAuditoria();
}

void TF_EntryGridBase::FormDestroy()
{
    // The query is closed but not deleted, and a form that never set one is skipped.
    if (MainTable)
        MainTable->Close();
}

void TF_EntryGridBase::B_SairClick()
{
    Close();
}
