/*
 * Adds the find button and its rules to the field search. Open passes everything to AbrePesquisa,
 * which calls back DepoisDePreencherCampos while it prepares the panel and, through the modal run,
 * FormShow. The button, F3 and Enter in the panel all end in ExecutaPesquisa, and DepoisDaPesquisa
 * then decides by the number of rows whether the dialog closes with OK or stays open.
 */
#include "platform/ui/pesquisa_global_localiza.h"

#include "platform/db/query.h"
#include "platform/ui/barra_ferramentas.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_grid.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

using namespace vex::platform;

TPesquisaGlobalLocaliza::TPesquisaGlobalLocaliza(QWidget *owner)
    : TPesquisaGlobalCampos(owner, {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                                    QStringLiteral("Contendo")})
{
    B_Localiza = CriaBotao(ToolBar1, "B_Localiza", QStringLiteral("&Localizar"),
                           QStringLiteral("Localiza um registro"), B_OK);
    // The value box starts empty; Word_SearchChange enables the button once there is text.
    B_Localiza->setEnabled(false);
    DefineBotaoPesquisa(B_Localiza);
    Pesquisar1->setText(QStringLiteral("&Localizar"));
    Connect(B_Localiza, &QToolButton::clicked, this, &TPesquisaGlobalLocaliza::B_LocalizaClick);
    Connect(Word_Search, &QLineEdit::textChanged, this, &TPesquisaGlobalLocaliza::Word_SearchChange);
}

Variant TPesquisaGlobalLocaliza::Open(const QString &SQL, int ResultField, int DefaultField,
                                 int DefaultOperator, pgStyle Style, const QString &OrderField)
{
    return AbrePesquisa(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

void TPesquisaGlobalLocaliza::FormShow()
{
    // With pgSingle the search panel is hidden, so the grid takes the focus instead.
    if (Estilo == pgWordSearch) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

bool TPesquisaGlobalLocaliza::ColunaOculta(const QString &NomeCampo) const
{
    // The column is hidden only in the grid: it is still a field of the query and counts in
    // ResultField.
    return NomeCampo.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0;
}

void TPesquisaGlobalLocaliza::DepoisDePreencherCampos()
{
    // The field list counts the ROWID column when the default is chosen, then drops it.
    const int rowid = ComboBox1->findText(QStringLiteral("ROWID"), Qt::MatchFixedString);
    if (rowid < 0)
        return;
    // With fields ROWID, CODIGO and NOME, DefaultField 2 chose CODIGO at index 1, and it stays
    // chosen at index 0 after the removal. If ROWID itself was chosen, the combo box would move to
    // a neighbour, so the selection is cleared.
    const bool escolhida = ComboBox1->currentIndex() == rowid;
    ComboBox1->removeItem(rowid);
    if (escolhida)
        ComboBox1->setCurrentIndex(-1);
}

void TPesquisaGlobalLocaliza::B_LocalizaClick()
{
    ExecutaPesquisa();
}

// With no match nothing more happens: the dialog stays open on an empty grid for another try.
void TPesquisaGlobalLocaliza::DepoisDaPesquisa()
{
    // A single match is the row the user looked for.
    if (Query->RecordCount() == 1)
        B_OKClick();
    else if (Query->RecordCount() > 1)
        Query->First();
}

void TPesquisaGlobalLocaliza::Word_SearchChange()
{
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TPesquisaGlobalLocaliza::Pesquisar()
{
    B_LocalizaClick();
}
