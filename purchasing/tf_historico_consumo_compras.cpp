/*
 * Lets the user filter purchase requests, select rows of the result and print or preview a report
 * on them. The search binds the filter boxes to Q_Solicitacao, whose rows reach the grid through
 * DS_Solicitacao. Imprime_Relatorio then reads the keys of the selected rows and adds them as a
 * list of parameters to the report's own statement, so a search and a selection have to come
 * first. MostraUltimasCompras follows the same path for a single request by clicking the buttons
 * of a dialog it never shows.
 */
#include "purchasing/tf_historico_consumo_compras.h"

#include "core/dialogs/tf_pesquisa_global2.h"
#include "core/reports/tf_preview.h"
#include "core/routines/sessao_biblioteca.h"
#include "platform/db/data_source.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/report/print_job.h"
#include "platform/ui/connect.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/focus_tracker.h"
#include "platform/ui/search_key.h"
#include "purchasing/sql_historico_consumo_compras.h"
#include "purchasing/tf_rel_historico_consumo_compras.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace vex::platform;

namespace {

// The lowest date stands for an empty date box.
const QDate SemData(1753, 1, 1);

// Qt shows the special text while a box stands at its minimum, so making SemData both minimum and
// value makes the box look blank. The text is a space because an empty one switches the feature
// off.
DateEdit *CaixaData(QWidget *pai, const char *nome)
{
    auto *caixa = new DateEdit(pai);
    caixa->setObjectName(QString::fromLatin1(nome));
    caixa->setMinimumDate(SemData);
    caixa->setSpecialValueText(QStringLiteral(" "));
    caixa->setDate(SemData);
    return caixa;
}

QDate DataDa(const DateEdit *caixa)
{
    return caixa->date() == SemData ? QDate() : caixa->date();
}

QSpinBox *CaixaNumero(QWidget *pai, const char *nome, int minimo, int maximo, int valor)
{
    auto *caixa = new QSpinBox(pai);
    caixa->setObjectName(QString::fromLatin1(nome));
    // The range goes before the value: a new QSpinBox allows 0 to 99, so a year of 2000 set first
    // would be cut to 99.
    caixa->setRange(minimo, maximo);
    caixa->setValue(valor);
    caixa->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return caixa;
}

QLineEdit *CaixaCodigo(QWidget *pai, const char *nome)
{
    auto *caixa = new QLineEdit(pai);
    caixa->setObjectName(QString::fromLatin1(nome));
    // Accepts nothing or up to ten digits. Ten digits reach 9,999,999,999, beyond a 32-bit
    // integer, which is why CodigoDe returns a long long. The edit owns the validator.
    caixa->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), caixa));
    caixa->setMaximumWidth(90);
    return caixa;
}

QToolButton *BotaoPesquisa(QWidget *pai, const char *nome)
{
    auto *botao = new QToolButton(pai);
    botao->setObjectName(QString::fromLatin1(nome));
    botao->setText(QStringLiteral("..."));
    // Clicking the button does not take the focus, so the code edit beside it is not left, and its
    // exit handler not run, by the click alone.
    botao->setFocusPolicy(Qt::NoFocus);
    return botao;
}

// A code typed in an edit, 0 when it is empty.
long long CodigoDe(const QLineEdit *caixa)
{
    return caixa->text().trimmed().isEmpty() ? 0 : caixa->text().trimmed().toLongLong();
}

// The first column of the statement's row for a code, or an empty text.
QString NomeDoCodigo(const char *sql, long long codigo, QObject *dono)
{
    // The query lives on the stack and is gone on return, which also takes it off its owner. The
    // statement given must have a parameter named codigo. An unknown code yields an empty text, so
    // the label beside it goes blank.
    Query consulta(dono);
    consulta.SetDatabaseName(QString::fromLatin1(NomeSessaoBiblioteca));
    consulta.SQL.SetText(QString::fromUtf8(sql));
    consulta.ParamByName(QStringLiteral("codigo")).SetAsInteger(codigo);
    consulta.Open();
    return consulta.IsEmpty() ? QString() : consulta.Fields()[0]->AsString();
}

} // namespace

// The query and its data source are made before CriaGrade, which binds the grid to them.
// CriaFiltros comes before CriaGrade because both insert at fixed places of the inherited layout.
TF_Historico_Consumo_Compras::TF_Historico_Consumo_Compras(QWidget *owner) : TF_Print_Form(owner)
{
    setObjectName(QStringLiteral("F_Historico_Consumo_Compras"));
    setWindowTitle(QStringLiteral("Consulta e Impressão de Solicitações de Compra"));
    resize(640, 520);

    Q_Solicitacao = new Query(this);
    Q_Solicitacao->setObjectName(QStringLiteral("Q_Solicitacao"));
    Q_Solicitacao->SetDatabaseName(QString::fromLatin1(NomeSessaoBiblioteca));
    Q_Solicitacao->SQL.SetText(QString::fromUtf8(SqlSolicitacoesHistorico));
    DS_Solicitacao = new DataSource(this);
    DS_Solicitacao->SetDataSet(Q_Solicitacao);

    CriaFiltros();
    CriaGrade();

    // Both buttons share one handler, which tells them apart by the sender.
    B_VisualizaClick = [this](QObject *Sender) { Imprime_Relatorio(Sender); };
    B_ImprimeClick = [this](QObject *Sender) { Imprime_Relatorio(Sender); };
}

void TF_Historico_Consumo_Compras::CriaFiltros()
{
    auto *caixa = new QGroupBox(this);
    caixa->setObjectName(QStringLiteral("GroupBox1"));
    auto *grade = new QGridLayout(caixa);

    DateEdit1 = CaixaData(caixa, "DateEdit1");
    DateEdit2 = CaixaData(caixa, "DateEdit2");
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(DateEdit1);
    periodo->addWidget(new QLabel(QStringLiteral("a"), caixa));
    periodo->addWidget(DateEdit2);
    periodo->addStretch();
    grade->addWidget(new QLabel(QStringLiteral("Período"), caixa), 0, 0);
    grade->addLayout(periodo, 0, 1);

    Edit1 = CaixaCodigo(caixa, "Edit1");
    b_material = BotaoPesquisa(caixa, "b_material");
    Label4 = new QLabel(QStringLiteral("< Todas >"), caixa);
    Label4->setObjectName(QStringLiteral("Label4"));
    auto *material = new QHBoxLayout;
    material->addWidget(Edit1);
    material->addWidget(b_material);
    material->addWidget(Label4, 1);
    grade->addWidget(new QLabel(QStringLiteral("Material"), caixa), 1, 0);
    grade->addLayout(material, 1, 1);

    // The range starts as 2000/0 to 2000/999999. The number boxes accept up to 999999999, so
    // higher requests have to be typed in, as do other years.
    Edit_Ano_Sol_Inicial = CaixaNumero(caixa, "Edit_Ano_Sol_Inicial", 1999, 9999, 2000);
    Edit_Numero_Sol_Inicial = CaixaNumero(caixa, "Edit_Numero_Sol_Inicial", 0, 999999999, 0);
    Edit_Ano_Sol_Final = CaixaNumero(caixa, "Edit_Ano_Sol_Final", 1999, 9999, 2000);
    Edit_Numero_Sol_Final = CaixaNumero(caixa, "Edit_Numero_Sol_Final", 0, 999999999, 999999);
    auto *faixa = new QHBoxLayout;
    faixa->addWidget(Edit_Ano_Sol_Inicial);
    faixa->addWidget(new QLabel(QStringLiteral("/"), caixa));
    faixa->addWidget(Edit_Numero_Sol_Inicial);
    faixa->addWidget(new QLabel(QStringLiteral("a"), caixa));
    faixa->addWidget(Edit_Ano_Sol_Final);
    faixa->addWidget(new QLabel(QStringLiteral("/"), caixa));
    faixa->addWidget(Edit_Numero_Sol_Final);
    faixa->addStretch();
    grade->addWidget(new QLabel(QStringLiteral("Solicitações"), caixa), 2, 0);
    grade->addLayout(faixa, 2, 1);

    Edit2 = CaixaCodigo(caixa, "Edit2");
    b_Empresa = BotaoPesquisa(caixa, "b_Empresa");
    Label8 = new QLabel(QStringLiteral("< Todas >"), caixa);
    Label8->setObjectName(QStringLiteral("Label8"));
    SpeedButton2 = new QToolButton(caixa);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("Pesquisar"));
    auto *empresa = new QHBoxLayout;
    empresa->addWidget(Edit2);
    empresa->addWidget(b_Empresa);
    empresa->addWidget(Label8, 1);
    empresa->addWidget(SpeedButton2);
    grade->addWidget(new QLabel(QStringLiteral("Empresa"), caixa), 3, 0);
    grade->addLayout(empresa, 3, 1);

    // Relies on the inherited form having a vertical layout. The panel takes place 1, and
    // CriaGrade then puts the grid at 2 and the button at 3.
    qobject_cast<QVBoxLayout *>(layout())->insertWidget(1, caixa);

    // Routes the keys of the two date boxes through eventFilter, where Delete can blank them.
    DateEdit1->installEventFilter(this);
    DateEdit2->installEventFilter(this);
    OnSearchKey(Edit1, [this] { b_materialClick(); });
    OnSearchKey(Edit2, [this] { b_EmpresaClick(); });
    // Leaving a code edit looks its name up again, so the label follows a typed code as well as a
    // picked one.
    FocusEvents::Of(Edit1).OnExit = [this](QObject *) { Edit1Exit(); };
    FocusEvents::Of(Edit2).OnExit = [this](QObject *) { Edit2Exit(); };
    Connect(b_material, &QToolButton::clicked, this,
            &TF_Historico_Consumo_Compras::b_materialClick);
    Connect(b_Empresa, &QToolButton::clicked, this, &TF_Historico_Consumo_Compras::b_EmpresaClick);
    Connect(SpeedButton2, &QToolButton::clicked, this,
            &TF_Historico_Consumo_Compras::SpeedButton2Click);
}

void TF_Historico_Consumo_Compras::CriaGrade()
{
    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    // Several rows can be chosen because the selection, not the current row, decides what the
    // report contains.
    DBGrid1->SetMultiSelect(true);
    DBGrid1->View()->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->SetDataSource(DS_Solicitacao);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 55);
    DBGrid1->AddColumn(QStringLiteral("ANO_SOLICITACAO"), QStringLiteral("Ano Sol."), 55);
    DBGrid1->AddColumn(QStringLiteral("NUMERO_SOLICITACAO"), QStringLiteral("Nº Sol."), 65);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_MATERIAL"), QStringLiteral("Material"), 65);
    DBGrid1->AddColumn(QStringLiteral("MATERIAL"), QStringLiteral("Descrição"), 260);
    DBGrid1->AddColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80)
        .SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));

    Button1 = new QPushButton(QStringLiteral("Selecionar tudo ..."), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // There is nothing to select before a search; SpeedButton2Click enables it.
    Button1->setEnabled(false);

    auto *principal = qobject_cast<QVBoxLayout *>(layout());
    principal->insertWidget(2, DBGrid1, 1);
    principal->insertWidget(3, Button1, 0, Qt::AlignLeft);
    Connect(Button1, &QPushButton::clicked, this, &TF_Historico_Consumo_Compras::Button1Click);
}

QDate TF_Historico_Consumo_Compras::DataInicial() const
{
    return DataDa(DateEdit1);
}

QDate TF_Historico_Consumo_Compras::DataFinal() const
{
    return DataDa(DateEdit2);
}

// The counterpart of DataInicial and DataFinal: a null date blanks its box and comes back from
// them as a null date.
void TF_Historico_Consumo_Compras::SetPeriodo(const QDate &inicial, const QDate &final)
{
    DateEdit1->setDate(inicial.isValid() ? inicial : SemData);
    DateEdit2->setDate(final.isValid() ? final : SemData);
}

bool TF_Historico_Consumo_Compras::eventFilter(QObject *watched, QEvent *event)
{
    // Delete over the whole date, or Ctrl+Delete, empties the box.
    auto *caixa = qobject_cast<DateEdit *>(watched);
    if (caixa && event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        // While a date is being typed, Delete goes on to the box as a normal edit. Otherwise the
        // date is blanked and the key is swallowed, so the box does not handle it a second time.
        if (tecla->key() == Qt::Key_Delete && !caixa->Typing()) {
            caixa->setDate(SemData);
            return true;
        }
    }
    return TF_Print_Form::eventFilter(watched, event);
}

// Checks the period, then closes, binds and reopens the query. Both dates are required and may be
// equal, which gives a period of one day. When a check fails, the rows of the previous search stay
// in the grid.
void TF_Historico_Consumo_Compras::SpeedButton2Click()
{
    if (!DataInicial().isValid() || !DataFinal().isValid()) {
        Dialogs().Error(QStringLiteral("Data Inicial ou Data Final não pode ser nula !"));
        DateEdit1->setFocus();
        Abort();
    }
    if (DataFinal() < DataInicial()) {
        Dialogs().Error(QStringLiteral("Data Inicial não pode ser maior que Data Final !"));
        DateEdit1->setFocus();
        Abort();
    }
    Q_Solicitacao->Close();
    Q_Solicitacao->ParamByName(QStringLiteral("data_inicial"))
        .SetAsDate(DateTime::FromQDate(DataInicial()));
    Q_Solicitacao->ParamByName(QStringLiteral("data_final"))
        .SetAsDate(DateTime::FromQDate(DataFinal()));
    // An empty code edit is sent as 0, and so is an empty company below.
    Q_Solicitacao->ParamByName(QStringLiteral("material")).SetAsInteger(CodigoDe(Edit1));
    Q_Solicitacao->ParamByName(QStringLiteral("ano_inicial"))
        .SetAsInteger(Edit_Ano_Sol_Inicial->value());
    Q_Solicitacao->ParamByName(QStringLiteral("numero_inicial"))
        .SetAsInteger(Edit_Numero_Sol_Inicial->value());
    Q_Solicitacao->ParamByName(QStringLiteral("ano_final"))
        .SetAsInteger(Edit_Ano_Sol_Final->value());
    Q_Solicitacao->ParamByName(QStringLiteral("numero_final"))
        .SetAsInteger(Edit_Numero_Sol_Final->value());
    Q_Solicitacao->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(CodigoDe(Edit2));
    Q_Solicitacao->Open();
    // Stays enabled even if the search found no row; printing makes its own check of the
    // selection.
    Button1->setEnabled(true);
}

void TF_Historico_Consumo_Compras::Button1Click()
{
    DBGrid1->View()->selectAll();
}

// The printer dialog comes first, so cancelling it ends quietly, without the message about a
// missing selection. After that, both buttons build the same report and differ only in where it
// goes.
void TF_Historico_Consumo_Compras::Imprime_Relatorio(QObject *Sender)
{
    const bool impressora = Sender == B_Imprime;
    if (impressora && !PrintDialog1Execute())
        return;
    const QList<int> linhas = DBGrid1->SelectedRows();
    if (linhas.isEmpty() || !Q_Solicitacao->Active()) {
        Dialogs().Error(QStringLiteral("É necessário selecionar as solicitações !"));
        DBGrid1->setFocus();
        Abort();
    }

    std::vector<Variant> escolhidas;
    // The keys can be read only by moving the query's cursor, which the grid shares, so the
    // current row is noted here and restored after the loop.
    const int atual = Q_Solicitacao->CurrentRow();
    for (int linha : linhas) {
        Q_Solicitacao->MoveTo(linha);
        escolhidas.push_back(
            Q_Solicitacao->FieldByName(QStringLiteral("SEQUENCIAL_SOLICITACAO"))->Value());
    }
    Q_Solicitacao->MoveTo(atual);

    // Each run builds a new report, deleted when this method ends; its statement and parameters
    // are not reused.
    auto relatorio = std::make_unique<TF_Rel_Historico_Consumo_Compras>(this);
    if (sql_test.isEmpty())
        sql_test = relatorio->Q_Relatorio->SQL.Text();
    // Numbers the parameters from 1. Three selected rows give IN (:SOLICITACAO_1, :SOLICITACAO_2,
    // :SOLICITACAO_3), and the binding loop below uses the same numbering. The selection was
    // checked above, so the list is never empty.
    QStringList marcadores;
    for (size_t i = 0; i < escolhidas.size(); ++i)
        marcadores << QStringLiteral(":SOLICITACAO_%1").arg(i + 1);
    // The condition is glued to the end of the base statement, so that must end inside its WHERE
    // clause, with no ordering of its own; the ORDER text follows last.
    relatorio->Q_Relatorio->SQL.SetText(sql_test + "\n   AND SEQUENCIAL_SOLICITACAO IN (" +
                                        marcadores.join(QStringLiteral(", ")) + ")" +
                                        QString::fromUtf8(SqlOrdemRelatorioHistorico));
    for (size_t i = 0; i < escolhidas.size(); ++i)
        relatorio->Q_Relatorio->ParamByName(QStringLiteral("SOLICITACAO_%1").arg(i + 1))
            .SetValue(escolhidas[i]);
    relatorio->Q_Relatorio->Open();
    // Loads the sub-details for the first row's material before any page is made; the report
    // itself reloads them only after a detail band has printed.
    relatorio->AbreSubDetalhes(
        relatorio->Q_Relatorio->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());

    if (impressora) {
        PrintPages(relatorio->Produce(), PrintDialog1);
        return;
    }
    relatorio->device = ReportDevice::Screen;
    TF_Preview *preview = CreateForm<TF_Preview>(this);
    // Declared after the report, so it is destroyed first: the preview window goes while the
    // report it was given still exists.
    struct Libera {
        TF_Preview *janela;
        ~Libera() { janela->Free(); }
    } libera{preview};
    preview->Execute(*relatorio);
}

// Closing the search without a choice leaves the code and its label untouched.
void TF_Historico_Consumo_Compras::b_materialClick()
{
    Edit1->setFocus();
    const Variant codigo = F_PesquisaGlobal2->Open(QString::fromUtf8(SqlPesquisaMaterialHistorico),
                                                   2, 1, 3, pgWordSearch);
    if (codigo.IsNullOrEmpty())
        return;
    Edit1->setText(codigo.AsString());
    // Setting the text by code does not count as leaving the edit, so the name is looked up
    // explicitly.
    Edit1Exit();
}

void TF_Historico_Consumo_Compras::b_EmpresaClick()
{
    Edit2->setFocus();
    const Variant codigo = F_PesquisaGlobal2->Open(QString::fromUtf8(SqlPesquisaEmpresaHistorico),
                                                   1, 2, 3, pgWordSearch);
    if (codigo.IsNullOrEmpty())
        return;
    Edit2->setText(codigo.AsString());
    Edit2Exit();
}

void TF_Historico_Consumo_Compras::Edit1Exit()
{
    Label4->setText(Edit1->text().trimmed().isEmpty()
                        ? QStringLiteral("< Todos >")
                        : NomeDoCodigo(SqlNomeMaterialHistorico, CodigoDe(Edit1), this));
}

void TF_Historico_Consumo_Compras::Edit2Exit()
{
    Label8->setText(Edit2->text().trimmed().isEmpty()
                        ? QStringLiteral("< Todas >")
                        : NomeDoCodigo(SqlNomeEmpresaHistorico, CodigoDe(Edit2), this));
}

// Uses the buttons' own handlers, so the checks and the binding are those of a user's search. The
// guard frees the hidden dialog on each way out.
void MostraUltimasCompras(QWidget *owner, const Variant &material, const Variant &empresa,
                          const DateTime &data, long long ano, long long numero)
{
    auto *dialogo = CreateForm<TF_Historico_Consumo_Compras>(owner);
    struct Libera {
        TF_Historico_Consumo_Compras *dialogo;
        ~Libera() { dialogo->Free(); }
    } libera{dialogo};

    // No exit handler runs for these texts, so the name labels are not looked up; the search needs
    // just the codes.
    dialogo->Edit1->setText(material.AsString());
    dialogo->Edit2->setText(empresa.AsString());
    const QDate fim = data.ToQDate();
    // Calendar months, cut to the last day of a shorter one: 31 August goes back to 28 or 29
    // February.
    const QDate inicio = fim.addMonths(-6);
    dialogo->SetPeriodo(inicio, fim);
    // Equal ends narrow the range to one request. The boxes hold values to their limits, so a year
    // below 1999 would become 1999.
    dialogo->Edit_Ano_Sol_Inicial->setValue(int(ano));
    dialogo->Edit_Numero_Sol_Inicial->setValue(int(numero));
    dialogo->Edit_Ano_Sol_Final->setValue(int(ano));
    dialogo->Edit_Numero_Sol_Final->setValue(int(numero));

    // The order matters: the search enables Button1, and click does nothing on a disabled button.
    // Without the selection that follows, the preview would stop at its message.
    dialogo->SpeedButton2->click();
    dialogo->Button1->click();
    if (!dialogo->Q_Solicitacao->IsEmpty()) {
        dialogo->B_Visualiza->click();
        return;
    }
    const QString formato = ProcessFormat().ShortDateFormat;
    Dialogs().MessageBox(QStringLiteral("Não Houve Compras no Período de ") +
                             FormatDateTime(formato, DateTime::FromQDate(inicio)) +
                             QStringLiteral(" à ") +
                             FormatDateTime(formato, DateTime::FromQDate(fim)),
                         QStringLiteral("Informação"), Message::Information, Buttons::Ok);
}
