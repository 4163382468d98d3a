/*
 * Lays out the search panel in code and runs a query that the caller has already filled. FormShow
 * prepares the panel and opens the query, and later searches go through B_PesquisaClick. Both rely
 * on DefineWordSearch to turn the typed text and the chosen radio button into a LIKE pattern
 * before the query opens. OrdenaGrid needs no dialog: it works on the grid it is given and keeps
 * no state besides the query's own SQL text.
 */
#include "core/dialogs/tf_pesquisa_global.h"

#include "core/dialogs/colunas_servidor.h"
#include "core/dialogs/ordenacao_sql.h"
#include "core/dialogs/pesquisa_sql.h"
#include "platform/db/query.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialog_service.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace vex::platform;

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *owner) : TPesquisaGlobalBase(owner)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    auto *linha = new QHBoxLayout(Panel1);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    linha->addWidget(Word_Search, 1);
    B_Pesquisa = new QToolButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setText(QStringLiteral("&Pesquisar"));
    // Without focus on the button, a mouse click on it leaves the cursor in the text field, ready
    // for another search.
    B_Pesquisa->setFocusPolicy(Qt::NoFocus);
    linha->addWidget(B_Pesquisa);
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    linha->addWidget(Label1);
    const auto radio = [&](const char *nome, const QString &legenda, const QString &dica) {
        auto *botao = new QRadioButton(legenda, Panel1);
        botao->setObjectName(QString::fromLatin1(nome));
        botao->setToolTip(dica);
        linha->addWidget(botao);
        return botao;
    };
    RadioButton1 = radio("RadioButton1", QStringLiteral("Conteúdo"),
                         QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton2 = radio("RadioButton2", QStringLiteral("Iniciado por"),
                         QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton3 = radio("RadioButton3", QStringLiteral("Finalizado por"),
                         QStringLiteral("Considera o final do campo para executar a pesquisa"));
    // The three buttons share Panel1 as parent, so Qt keeps them mutually exclusive. The first is
    // also the fallback case in DefineWordSearch.
    RadioButton1->setChecked(true);

    Connect(B_Pesquisa, &QToolButton::clicked, this, &TF_PesquisaGlobal::B_PesquisaClick);
}

Variant TF_PesquisaGlobal::Open()
{
    return Executa(ResultField);
}

void TF_PesquisaGlobal::FormShow()
{
    Pesquisar1->setEnabled(WordSearch);
    // Must come before DefineWordSearch: with the text empty the pattern is "%%", so the first
    // opening matches every non-null value.
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    // Without the panel the parameter is not touched, because the caller's SQL then need not
    // contain :WordSearch.
    if (WordSearch) {
        Word_Search->setFocus();
        DefineWordSearch();
    }
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::DefineWordSearch()
{
    // The caller's SQL compares with LIKE :WordSearch; the text is bound, never part of the SQL.
    const QString texto = MaiusculasAZ(Word_Search->text()).trimmed();
    // For the text SILVA the pattern is "%SILVA%" by default, "SILVA%" with RadioButton2 and
    // "%SILVA" with RadioButton3.
    QString valor = u'%' + texto + u'%';
    if (RadioButton2->isChecked())
        valor = texto + u'%';
    else if (RadioButton3->isChecked())
        valor = u'%' + texto;
    Query->ParamByName(QStringLiteral("WordSearch")).SetAsString(valor);
}

void TF_PesquisaGlobal::B_PesquisaClick()
{
    BusyCursor ampulheta;
    DefineWordSearch();
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::Pesquisar()
{
    B_PesquisaClick();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(int Column)
{
    OrdenaGrid(*DBGrid1, Column);
}

void OrdenaGrid(DBGrid &Grid, int Column)
{
    auto *query = qobject_cast<Query *>(Grid.DataSet());
    // The cast gives null for a missing data set or one of another class. Valid columns run from 0
    // to ColumnCount() - 1.
    if (!query || Column < 0 || Column >= Grid.ColumnCount())
        return;
    BusyCursor ampulheta;
    // Text and parameter values are copied before anything changes, so the catch block can restore
    // both.
    const QString original = query->SQL.Text();
    const Params parametros = query->GetParams();
    const QString coluna =
        NomeColunaSQL(NomesColunasServidor(*query), Grid.Column(Column).FieldName());
    // The current text goes in with any ordering from an earlier click, which is how a second
    // click on the same column can be told from the first.
    query->SQL.SetText(SQLReordenado(original, coluna));
    // The values are assigned again after each SetText and before Open, so the new text runs with
    // the caller's values.
    query->GetParams().AssignValues(parametros);
    try {
        query->Close();
        query->Open();
    } catch (const std::exception &) {
        Dialogs().MessageDlg(QStringLiteral("Erro no filtro!"), Message::Error, Buttons::Ok);
        query->SQL.SetText(original);
        query->GetParams().AssignValues(parametros);
        query->Close();
        query->Open();
    }
}
