/*
 * Builds the OK and Cancela toolbar of a small dialog and turns each button into a way of closing
 * it.
 */
#include "core/bases/tfilter.h"

#include "core/bases/barra_ferramentas.h"
#include "platform/ui/connect.h"

#include <QAbstractButton>
#include <QToolButton>

using namespace vex::platform;

TFilter::TFilter(QWidget *owner) : Form(owner)
{
    Panel_ToolBar = CriaPainelBarra(this, ToolBar1);
    B_OK = CriaBotao(ToolBar1, "B_OK", QStringLiteral("&OK"));
    B_Cancela = CriaBotao(ToolBar1, "B_Cancela", QStringLiteral("&Cancela"));
    Connect(B_OK, &QAbstractButton::clicked, this, &TFilter::B_OKClick);
    Connect(B_Cancela, &QAbstractButton::clicked, this, &TFilter::B_CancelaClick);

    DefineBorda(this, true);
    CentralizaAoExibir(this);
    SetCancelButton(B_Cancela);
    SetKeyPreview(true);
    SetEnterAsTab(true, EnterInMemo::Memo, EnterInGrid::NextColumn);
}

void TFilter::B_OKClick()
{
    // A modal result ends only a modal run, so a window shown non-modally has to be closed
    // directly and reports no mrOk.
    if (IsModal())
        SetModalResult(mrOk);
    else
        Close();
}

void TFilter::B_CancelaClick()
{
    Close();
}
