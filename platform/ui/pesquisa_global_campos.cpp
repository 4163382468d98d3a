/*
 * Wraps the caller's SELECT in an outer one and reopens it with a condition or an ordering as the
 * user searches or clicks a title. AbrePesquisa writes the SQL, opens it, prepares the panel and
 * hands over to the base's modal run. While the dialog is up, ExecutaPesquisa and
 * DBGrid1TitleClick each close the query, change one section of the same SQL and open it again,
 * which brings the grid up to date through the base. A derived constructor must call
 * DefineBotaoPesquisa before AbrePesquisa is used, since the button is used there without a test.
 */
#include "platform/ui/pesquisa_global_campos.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/db_grid.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace vex::platform;

TPesquisaGlobalCampos::TPesquisaGlobalCampos(QWidget *owner, const QStringList &OperadoresLike)
    : TPesquisaGlobalBase(owner)
{
    auto *linha = new QHBoxLayout(Panel1);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    linha->addWidget(ComboBox1);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // The LIKE operators come first, so with three of them DefaultOperator 1 to 3 picks one of
    // these and 4 the first comparison operator.
    ComboBox2->addItems(OperadoresLike + OperadoresRelacionais());
    linha->addWidget(ComboBox2);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    linha->addWidget(Word_Search, 1);
    const auto radio = [&](const char *nome, const QString &legenda) {
        auto *botao = new QRadioButton(legenda, Panel1);
        botao->setObjectName(QString::fromLatin1(nome));
        linha->addWidget(botao);
        return botao;
    };
    RadioMaiuscula = radio("RadioMaiuscula", QStringLiteral("&Maiúsculas"));
    RadioMinuscula = radio("RadioMinuscula", QStringLiteral("Mi&núsculas"));
    RadioIdentico = radio("RadioIdentico", QStringLiteral("&Idêntico"));
    // Radio buttons of one parent exclude each other, so from here on one of the three is checked.
    RadioMaiuscula->setChecked(true);
}

TPredicado TPesquisaGlobalCampos::Predicado(const QString &Operador, const QString &Valor) const
{
    return MontaPredicado(Operador, Valor);
}

Variant TPesquisaGlobalCampos::AbrePesquisa(const QString &SQL, int ResultField, int DefaultField,
                                            int DefaultOperator, pgStyle Style,
                                            const QString &OrderField)
{
    // Stored before the dialog is shown, because a derived FormShow may choose the focus by it.
    Estilo = Style;
    Query->Close();
    Query->SQL.BeginUpdate();
    Query->SQL.Clear();
    // The alias and the two markers stand after the closing parenthesis, so a condition or
    // ordering works on the caller's whole result and can name its columns, whatever joins or
    // grouping the inner SQL has.
    Query->SQL.Add(QStringLiteral("SELECT * FROM ("));
    Query->SQL.Add(SQL);
    Query->SQL.Add(QStringLiteral(") pesquisa"));
    Query->SQL.Add(QLatin1String(MarcaClausulaWhere));
    Query->SQL.Add(QLatin1String(MarcaClausulaOrderBy));
    Query->SQL.EndUpdate();
    // Must come before the ORDER BY line, because NomeSQL looks the column up in the list read
    // here.
    LeColunasServidor();
    if (!OrderField.trimmed().isEmpty())
        Query->SQL.Add(QStringLiteral("ORDER BY ") + NomeSQL(OrderField.trimmed()));
    Query->Open();

    // Without the search panel its button and the F3 action go too, so no search can start from
    // fields that were not filled.
    const bool comPesquisa = Style == pgWordSearch;
    botaoPesquisa_->setVisible(comPesquisa);
    Panel1->setVisible(comPesquisa);
    Pesquisar1->setEnabled(comPesquisa);
    if (comPesquisa) {
        ComboBox1->clear();
        for (Field *campo : Query->Fields())
            ComboBox1->addItem(campo->FieldName());
        // A position outside the lists leaves them without a selection.
        ComboBox1->setCurrentIndex(
            DefaultField >= 1 && DefaultField <= ComboBox1->count() ? DefaultField - 1 : -1);
        // Turns a position from 1 into an index from 0: DefaultOperator 2 selects index 1.
        ComboBox2->setCurrentIndex(DefaultOperator >= 1 && DefaultOperator <= ComboBox2->count()
                                       ? DefaultOperator - 1
                                       : -1);
        DepoisDePreencherCampos();
    }
    return Executa(ResultField);
}

ModoComparacao TPesquisaGlobalCampos::Modo() const
{
    if (RadioMinuscula->isChecked())
        return ModoComparacao::Minusculas;
    if (RadioIdentico->isChecked())
        return ModoComparacao::Identico;
    return ModoComparacao::Maiusculas;
}

void TPesquisaGlobalCampos::ExecutaPesquisa()
{
    BusyCursor ampulheta;
    const QString campo = ComboBox1->currentText();
    const QString operador = ComboBox2->currentText();
    // The field's type is read before Close, while the query still has its fields. A name that is
    // not found counts as text.
    const Field *field = Query->FindField(campo);
    const bool texto =
        !field || field->DataType() == FieldType::String || field->DataType() == FieldType::Memo;
    // The value and the column expression get the same mode, so both sides of the comparison are
    // in the same case.
    const TPredicado predicado = Predicado(operador, ValorNoModo(Word_Search->text(), Modo()));
    const QString coluna = ExpressaoColuna(NomeSQL(campo), texto, Modo(), OperadorLike(operador));
    Query->Close();
    TrocaCondicao(Query->SQL, coluna + u' ' + predicado.Texto);
    // Set after the condition is in the SQL, since it is the condition that brings the parameter
    // in.
    Query->ParamByName(QLatin1String(ParametroValorPesquisa)).SetAsString(predicado.Valor);
    Query->Open();
    DepoisDaPesquisa();
}

void TPesquisaGlobalCampos::DBGrid1TitleClick(int Column)
{
    BusyCursor ampulheta;
    if (Column < 0 || Column >= DBGrid1->ColumnCount())
        return;
    Query->Close();
    // Column is a position in the grid, so the name comes from the grid's column, and is read
    // before Open can replace the grid.
    TrocaOrdenacao(Query->SQL, NomeSQL(DBGrid1->Column(Column).FieldName()));
    Query->Open();
}
