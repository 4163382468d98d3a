/*
 * Adds four buttons to the single-window form and wires just the locate one. Its handler does no
 * search: it only takes the focus away, so that an override calling it first finds the typed value
 * already in its field.
 */
#include "core/bases/tf_consult_form5.h"

#include "core/bases/barra_ferramentas.h"
#include "core/bases/foco.h"
#include "platform/ui/connect.h"

#include <QAbstractButton>
#include <QToolButton>

using namespace vex::platform;

TF_Consult_Form5::TF_Consult_Form5(QWidget *owner) : TF_Single_Form5(owner)
{
    B_Localiza = CriaBotao(ToolBar1, "B_Localiza", QStringLiteral("&Localizar"),
                           QStringLiteral("Localiza um registro"), B_Sair);
    b_detalhe = CriaBotao(ToolBar1, "b_detalhe", QStringLiteral("&Detalhes"),
                          QStringLiteral("Exibir detalhes do item selecionado"), B_Sair);
    b_imprime = CriaBotao(ToolBar1, "b_imprime", QStringLiteral("&Imprime"),
                          QStringLiteral("Imprimir os dados da consulta"), B_Sair);
    b_grafico = CriaBotao(ToolBar1, "b_grafico", QStringLiteral("&Gráfico"),
                          QStringLiteral("Exibir o gráfico da consulta"), B_Sair);
    // Starts hidden; a screen that has a chart must show the button itself.
    b_grafico->hide();
    // The method is virtual, so a derived form's override runs without being connected again.
    Connect(B_Localiza, &QAbstractButton::clicked, this, &TF_Consult_Form5::B_LocalizaClick);
    DefineBorda(this, false, true);
}

void TF_Consult_Form5::B_LocalizaClick()
{
    TiraFoco(this);
}
