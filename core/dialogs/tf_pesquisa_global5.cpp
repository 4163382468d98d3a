#include "core/dialogs/tf_pesquisa_global5.h"

#include "core/bases/barra_ferramentas.h"
#include "platform/db/query.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_grid.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

using namespace vex::platform;

TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *owner)
    : TPesquisaGlobalCampos(owner, {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                                    QStringLiteral("Contendo")})
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    B_Localiza = CriaBotao(ToolBar1, "B_Localiza", QStringLiteral("&Localizar"),
                           QStringLiteral("Localiza um registro"), B_OK);
    B_Localiza->setEnabled(false);
    DefineBotaoPesquisa(B_Localiza);
    Pesquisar1->setText(QStringLiteral("&Localizar"));
    Connect(B_Localiza, &QToolButton::clicked, this, &TF_PesquisaGlobal5::B_LocalizaClick);
    Connect(Word_Search, &QLineEdit::textChanged, this, &TF_PesquisaGlobal5::Word_SearchChange);
}

Variant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField,
                                 int DefaultOperator, pgStyle Style, const QString &OrderField)
{
    return AbrePesquisa(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

void TF_PesquisaGlobal5::FormShow()
{
    if (Estilo == pgWordSearch) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

bool TF_PesquisaGlobal5::ColunaOculta(const QString &NomeCampo) const
{
    return NomeCampo.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0;
}

void TF_PesquisaGlobal5::DepoisDePreencherCampos()
{
    // The field list counts the ROWID column when the default is chosen, then drops it.
    const int rowid = ComboBox1->findText(QStringLiteral("ROWID"), Qt::MatchFixedString);
    if (rowid < 0)
        return;
    const bool escolhida = ComboBox1->currentIndex() == rowid;
    ComboBox1->removeItem(rowid);
    if (escolhida)
        ComboBox1->setCurrentIndex(-1);
}

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    ExecutaPesquisa();
}

void TF_PesquisaGlobal5::DepoisDaPesquisa()
{
    // A single match is the row the user looked for.
    if (Query->RecordCount() == 1)
        B_OKClick();
    else if (Query->RecordCount() > 1)
        Query->First();
}

void TF_PesquisaGlobal5::Word_SearchChange()
{
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5::Pesquisar()
{
    B_LocalizaClick();
}
