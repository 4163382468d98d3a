/*
 * Builds a form that searches purchase requests by period, material, request number range and
 * company, then previews or prints a history report for the rows picked in the grid. A search
 * validates the dates and reopens Q_Solicitacao, which feeds the grid. Printing and previewing
 * share one method, which turns the grid selection into a key list and adds a filter on it to the
 * report SQL. The search must therefore run before the selection, and the selection before the
 * report. A final entry point runs that same chain from values handed in by a caller.
 */
#include "purchasing/solicitacao/tf_historico_consumo_compras.h"

#include "core/dialogs/tf_pesquisa_global.h"
#include "core/reports/tf_preview.h"
#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/data_source.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/report/print_job.h"
#include "platform/ui/connect.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/search_key.h"
#include "purchasing/solicitacao/sql_historico_consumo_compras.h"
#include "purchasing/solicitacao/tf_rel_historico_consumo_compras.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

#include <memory>

using namespace vex::platform;

namespace {

// The date shown as empty.
const QDate DataVazia(1899, 12, 30);

QLabel *Rotulo(const char *nome, const QString &texto, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// Builds an edit for whole numbers from 0 to 999999999, a limit that still fits the int used by
// QIntValidator. The validator filters typing only; text set from code is not checked by it. The
// edit owns the validator, so both are destroyed together.
QLineEdit *Numero(const char *nome, QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setValidator(new QIntValidator(0, 999999999, e));
    return e;
}

QSpinBox *Ano(const char *nome, QWidget *pai)
{
    auto *s = new QSpinBox(pai);
    s->setObjectName(QString::fromLatin1(nome));
    // The range has to come before the value: a new QSpinBox stops at 99, so setting 2000 first
    // would be cut to 99 and then raised to 1999 by the range.
    s->setRange(1999, 9999);
    s->setValue(2000);
    return s;
}

// A typed code, 0 when empty.
Variant Codigo(const QLineEdit *e)
{
    // Text that does not convert to a number also gives 0, because toLongLong returns 0 on
    // failure. For example " 42 " gives 42, while a blank field gives 0.
    return Variant(e->text().trimmed().isEmpty() ? 0LL : e->text().trimmed().toLongLong());
}

} // namespace

TF_Historico_Consumo_Compras::TF_Historico_Consumo_Compras(QWidget *owner) : TF_Print_Form(owner)
{
    setObjectName(QStringLiteral("F_Historico_Consumo_Compras"));
    setWindowTitle(QStringLiteral("Consulta e Impressão de Solicitações de Compra"));

    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    auto *g = new QGridLayout(painel);
    DateEdit1 = new DateEdit(painel);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit2 = new DateEdit(painel);
    DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
    for (DateEdit *d : {DateEdit1, DateEdit2}) {
        // The special text is shown only while the date equals the minimum, so the minimum must be
        // the same DataVazia that LimpaData sets and SpeedButton2Click tests for. With a different
        // minimum, an empty field would show 30/12/1899 instead of the blank mask.
        d->setMinimumDate(DataVazia);
        d->setSpecialValueText(QStringLiteral("  /  /    "));
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        LimpaData(d);
    }
    Edit1 = Numero("Edit1", painel);
    b_material = new QToolButton(painel);
    b_material->setObjectName(QStringLiteral("b_material"));
    b_material->setText(QStringLiteral("..."));
    Label4 = Rotulo("Label4", QStringLiteral("< Todas >"), painel);
    Edit_Ano_Sol_Inicial = Ano("Edit_Ano_Sol_Inicial", painel);
    Edit_Numero_Sol_Inicial = Numero("Edit_Numero_Sol_Inicial", painel);
    Edit_Ano_Sol_Final = Ano("Edit_Ano_Sol_Final", painel);
    Edit_Numero_Sol_Final = Numero("Edit_Numero_Sol_Final", painel);
    // With the first number left blank, which Codigo reads as 0, the form starts with the number
    // range 0 to 999999, and both year fields start at 2000.
    Edit_Numero_Sol_Final->setText(QStringLiteral("999999"));
    Edit2 = Numero("Edit2", painel);
    b_Empresa = new QToolButton(painel);
    b_Empresa->setObjectName(QStringLiteral("b_Empresa"));
    b_Empresa->setText(QStringLiteral("..."));
    Label8 = Rotulo("Label8", QStringLiteral("< Todas >"), painel);
    SpeedButton2 = new QToolButton(painel);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("Pesquisar"));
    Button1 = new QPushButton(QStringLiteral("Selecionar tudo ..."), painel);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Stays disabled until a search has opened the query, since before that there are no rows to
    // select.
    Button1->setEnabled(false);

    g->addWidget(Rotulo("Label1", QStringLiteral("Período"), painel), 0, 0);
    g->addWidget(DateEdit1, 0, 1);
    g->addWidget(Rotulo("Label2", QStringLiteral("a"), painel), 0, 2);
    g->addWidget(DateEdit2, 0, 3);
    g->addWidget(Rotulo("Label3", QStringLiteral("Material"), painel), 1, 0);
    g->addWidget(Edit1, 1, 1);
    g->addWidget(b_material, 1, 2);
    g->addWidget(Label4, 1, 3, 1, 3);
    g->addWidget(Rotulo("Label5", QStringLiteral("Solicitações"), painel), 2, 0);
    g->addWidget(Edit_Ano_Sol_Inicial, 2, 1);
    g->addWidget(Edit_Numero_Sol_Inicial, 2, 2);
    g->addWidget(Rotulo("Label6", QStringLiteral("a"), painel), 2, 3);
    g->addWidget(Edit_Ano_Sol_Final, 2, 4);
    g->addWidget(Edit_Numero_Sol_Final, 2, 5);
    g->addWidget(Rotulo("Label7", QStringLiteral("Empresa"), painel), 3, 0);
    g->addWidget(Edit2, 3, 1);
    g->addWidget(b_Empresa, 3, 2);
    g->addWidget(Label8, 3, 3, 1, 3);
    g->addWidget(SpeedButton2, 4, 1);
    g->addWidget(Button1, 4, 3);

    Q_Solicitacao = new Query(this);
    Q_Solicitacao->setObjectName(QStringLiteral("Q_Solicitacao"));
    Q_Solicitacao->SetDatabaseName(QString::fromLatin1(NomeSessaoBiblioteca));
    Q_Solicitacao->SQL.SetText(QString::fromUtf8(SqlSolicitacoesHistorico));
    DS_Solicitacao = new DataSource(this);
    DS_Solicitacao->setObjectName(QStringLiteral("DS_Solicitacao"));
    DS_Solicitacao->SetDataSet(Q_Solicitacao);
    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    // Multiple selection is what lets Button1Click mark the whole result and Imprime_Relatorio
    // receive more than one row.
    DBGrid1->SetMultiSelect(true);
    DBGrid1->View()->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->SetDataSource(DS_Solicitacao);
    // The columns are display only. The key used by the report, SEQUENCIAL_SOLICITACAO, is not
    // among them and is read straight from the query, so it must stay in the query's result even
    // though the user never sees it here.
    DBGrid1->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 55);
    DBGrid1->AddColumn(QStringLiteral("ANO_SOLICITACAO"), QStringLiteral("Ano Sol."), 55);
    DBGrid1->AddColumn(QStringLiteral("NUMERO_SOLICITACAO"), QStringLiteral("Nº Sol."), 65);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_MATERIAL"), QStringLiteral("Material"), 65);
    DBGrid1->AddColumn(QStringLiteral("MATERIAL"), QStringLiteral("Descrição"), 260);
    DBGrid1->AddColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80);

    // The cast is unchecked: it relies on the base form having already installed a box layout. The
    // filter panel and the grid go in after the layout's first item, and the grid's stretch of 1
    // gives it the spare height.
    auto *caixa = static_cast<QBoxLayout *>(layout());
    caixa->insertWidget(1, painel);
    caixa->insertWidget(2, DBGrid1, 1);
    resize(640, 480);

    using F = TF_Historico_Consumo_Compras;
    Connect(SpeedButton2, &QToolButton::clicked, this, &F::SpeedButton2Click);
    Connect(Button1, &QPushButton::clicked, this, &F::Button1Click);
    Connect(b_material, &QToolButton::clicked, this, &F::b_materialClick);
    Connect(b_Empresa, &QToolButton::clicked, this, &F::b_EmpresaClick);
    // editingFinished comes from user editing, not from setText. Code that fills these fields must
    // call Edit1Exit or Edit2Exit itself if the description label is to follow.
    Connect(Edit1, &QLineEdit::editingFinished, this, &F::Edit1Exit);
    Connect(Edit2, &QLineEdit::editingFinished, this, &F::Edit2Exit);
    OnSearchKey(Edit1, [this] { b_materialClick(); });
    OnSearchKey(Edit2, [this] { b_EmpresaClick(); });
    // Both base form actions lead to the same method, which tells them apart by comparing the
    // sender with B_Imprime.
    B_VisualizaClick = [this](QObject *s) { Imprime_Relatorio(s); };
    B_ImprimeClick = [this](QObject *s) { Imprime_Relatorio(s); };
}

void TF_Historico_Consumo_Compras::LimpaData(DateEdit *Data)
{
    Data->setDate(DataVazia);
}

void TF_Historico_Consumo_Compras::FormCreate()
{
    TF_Print_Form::FormCreate();
    // An empty sql_test makes the next report take its base SQL from the report object again.
    sql_test.clear();
}

// Checks the period, then reruns the search with the current filters. The checks come before
// Close, so a rejected period leaves the previous result open. Both of them depend on Abort not
// returning, as no return follows it.
void TF_Historico_Consumo_Compras::SpeedButton2Click()
{
    const QDate inicial = DateEdit1->date();
    const QDate final_ = DateEdit2->date();
    if (inicial == DataVazia || final_ == DataVazia) {
        Dialogs().Error(QStringLiteral("Data Inicial ou Data Final não pode ser nula !"));
        DateEdit1->setFocus();
        Abort();
    }
    // Equal dates pass, so a search from 10/05/2023 to 10/05/2023 covers a single day.
    if (final_ < inicial) {
        Dialogs().Error(QStringLiteral("Data Inicial não pode ser maior que Data Final !"));
        DateEdit1->setFocus();
        Abort();
    }
    Query *q = Q_Solicitacao;
    q->Close();
    q->ParamByName(QStringLiteral("data_inicial")).SetValue(Variant(DateTime::FromQDate(inicial)));
    q->ParamByName(QStringLiteral("data_final")).SetValue(Variant(DateTime::FromQDate(final_)));
    q->ParamByName(QStringLiteral("material")).SetValue(Codigo(Edit1));
    q->ParamByName(QStringLiteral("ano_inicial")).SetValue(Variant(Edit_Ano_Sol_Inicial->value()));
    q->ParamByName(QStringLiteral("numero_inicial")).SetValue(Codigo(Edit_Numero_Sol_Inicial));
    q->ParamByName(QStringLiteral("ano_final")).SetValue(Variant(Edit_Ano_Sol_Final->value()));
    q->ParamByName(QStringLiteral("numero_final")).SetValue(Codigo(Edit_Numero_Sol_Final));
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(Codigo(Edit2));
    q->Open();
    // Reached only when Open succeeds, as a failure raised there leaves the method first.
    Button1->setEnabled(true);
}

void TF_Historico_Consumo_Compras::Button1Click()
{
    DBGrid1->View()->selectAll();
}

// Picks a material through F_PesquisaGlobal, which b_EmpresaClick uses as well. Each of the two
// therefore sets the SQL, WordSearch and ResultField again before opening it, so that settings
// left by the other do not apply. A null result leaves the field and its label untouched.
void TF_Historico_Consumo_Compras::b_materialClick()
{
    Edit1->setFocus();
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(QString::fromUtf8(SqlPesquisaMaterialHistorico));
    F_PesquisaGlobal->WordSearch = true;
    F_PesquisaGlobal->ResultField = 2;
    const Variant codigo = F_PesquisaGlobal->Open();
    if (codigo.IsNull())
        return;
    Edit1->setText(codigo.AsString());
    // Called directly because setText does not emit editingFinished, and the label would otherwise
    // keep the previous material's name.
    Edit1Exit();
}

void TF_Historico_Consumo_Compras::b_EmpresaClick()
{
    Edit2->setFocus();
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(QString::fromUtf8(SqlPesquisaEmpresaHistorico));
    F_PesquisaGlobal->WordSearch = true;
    F_PesquisaGlobal->ResultField = 1;
    const Variant codigo = F_PesquisaGlobal->Open();
    if (codigo.IsNull())
        return;
    Edit2->setText(codigo.AsString());
    Edit2Exit();
}

void TF_Historico_Consumo_Compras::Edit1Exit()
{
    if (Edit1->text().trimmed().isEmpty()) {
        Label4->setText(QStringLiteral("< Todos >"));
        return;
    }
    // Looks up the name by the typed code and keeps at most its first 60 characters for the label.
    Label4->setText(BuscaValor(QStringLiteral("ORBEQ_MAT.MATERIAL"), QStringLiteral("NOME"),
                               QStringLiteral("CODIGO_MATERIAL"), QString(), Codigo(Edit1))
                        .AsString()
                        .left(60));
}

void TF_Historico_Consumo_Compras::Edit2Exit()
{
    if (Edit2->text().trimmed().isEmpty()) {
        Label8->setText(QStringLiteral("< Todas >"));
        return;
    }
    Label8->setText(BuscaValor(QStringLiteral("ORBEQ_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                               QStringLiteral("CODIGO_EMPRESA"), QString(), Codigo(Edit2))
                        .AsString());
}

// Builds the report from the selected rows and sends it to the printer or the preview. When
// printing, the print dialog comes first, and cancelling it ends the method before the selection
// is even checked.
void TF_Historico_Consumo_Compras::Imprime_Relatorio(QObject *Sender)
{
    const bool imprime = Sender == B_Imprime;
    if (imprime && !PrintDialog1Execute())
        return;
    const QList<int> linhas = DBGrid1->SelectedRows();
    // The query must be open as well as rows selected, because the keys below are read from its
    // fields.
    if (!Q_Solicitacao->Active() || linhas.isEmpty()) {
        Dialogs().Error(QStringLiteral("É necessário selecionar as solicitações !"));
        DBGrid1->setFocus();
        Abort();
    }
    QStringList chaves;
    const Field *sequencial = Q_Solicitacao->FieldByName(QStringLiteral("SEQUENCIAL_SOLICITACAO"));
    // Grid row numbers are used directly as query row numbers, so both must keep the same order.
    // Selected rows with keys 101 and 205 give "101,205", passed to the report as one text
    // parameter.
    for (int linha : linhas)
        chaves << Q_Solicitacao->ValueAt(linha, sequencial).AsDecimal().ToString();

    auto relatorio = std::make_unique<TF_Rel_Historico_Consumo_Compras>(this);
    if (sql_test.isEmpty())
        sql_test = relatorio->Q_Relatorio->SQL.Text();
    QString sql = sql_test;
    // Puts the selection condition just before the marker and keeps the marker in place. The
    // change is made on a copy, so sql_test stays without the condition and each run adds it once.
    // If the marker were removed from the report SQL, replace would change nothing and the
    // selection would not be applied.
    sql.replace(QStringLiteral("/* Clausula ORDER BY */"),
                QString::fromUtf8(CondicaoSolicitacoesEscolhidas) +
                    QStringLiteral("\n/* Clausula ORDER BY */"));
    relatorio->Q_Relatorio->SQL.SetText(sql);
    relatorio->Q_Relatorio->ParamByName(QStringLiteral("chaves"))
        .SetValue(Variant(chaves.join(u',')));
    relatorio->Q_Relatorio->Open();
    // Must follow Open, since the material code comes from the row the report query stands on at
    // that point.
    relatorio->AbreSubDetalhes(
        relatorio->Q_Relatorio->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
    if (imprime) {
        PrintPages(relatorio->Produce(), PrintDialog1);
        return;
    }
    auto *preview = CreateForm<TF_Preview>(this);
    // Declared after relatorio, so it runs first on exit: the preview is freed while the report it
    // was given by reference still exists.
    const auto libera = qScopeGuard([preview] { preview->Free(); });
    preview->Execute(*relatorio);
}

// Runs search, selection and preview without user input, on a form it creates itself. The guard
// frees that form on each way out, including when a date check or a query raises an exception.
void TF_Historico_Consumo_Compras::ExibeUltimasCompras(QWidget *owner,
                                                       const Variant &CodigoMaterial,
                                                       const Variant &CodigoEmpresa,
                                                       const Variant &Data,
                                                       const Variant &AnoSolicitacao,
                                                       const Variant &NumeroSolicitacao)
{
    auto *f = CreateForm<TF_Historico_Consumo_Compras>(owner);
    const auto libera = qScopeGuard([f] { f->Free(); });
    f->Edit1->setText(CodigoMaterial.AsString());
    f->Edit2->setText(CodigoEmpresa.AsString());
    const QDate fim = Data.AsDateTime().ToQDate();
    // addMonths falls back to the last day of a shorter month: 31/08/2023 gives 28/02/2023.
    const QDate inicio = fim.addMonths(-6);
    f->DateEdit1->setDate(inicio);
    f->DateEdit2->setDate(fim);
    // The same year and number go into both ends of the range, narrowing the search to one
    // request. A year below 1999 would be raised to 1999 by the spin box.
    f->Edit_Ano_Sol_Inicial->setValue(int(AnoSolicitacao.AsInteger()));
    f->Edit_Numero_Sol_Inicial->setText(NumeroSolicitacao.AsString());
    f->Edit_Ano_Sol_Final->setValue(int(AnoSolicitacao.AsInteger()));
    f->Edit_Numero_Sol_Final->setText(NumeroSolicitacao.AsString());
    f->SpeedButton2Click();
    f->Button1Click();
    // Tested before the report is requested, because an empty result has no rows to select and
    // would end in the selection error instead of the message naming the period.
    if (!f->Q_Solicitacao->IsEmpty()) {
        // Passing B_Visualiza rather than B_Imprime takes the preview branch, so no print dialog
        // appears.
        f->Imprime_Relatorio(f->B_Visualiza);
        return;
    }
    Dialogs().MessageBox(QStringLiteral("Não Houve Compras no Período de ") +
                             inicio.toString(QStringLiteral("dd/MM/yyyy")) +
                             QStringLiteral(" à ") + fim.toString(QStringLiteral("dd/MM/yyyy")),
                         QStringLiteral("Informação"), Message::Information, Buttons::Ok);
}
