/*
 * Builds a grid of criteria rows and turns those rows into a tested condition inside a list query.
 * The constructor ties one dataset, through one data source, to the row controls, and signals keep
 * the value boxes in step with the current row. Filtro loads the field names, saves the query's
 * parameters and shows the dialog. After OK has posted the pending row, Aplica reads the rows,
 * builds the condition, tries it on a separate query and only then changes the list's SQL. The
 * rows are kept between calls, so a later call starts from them.
 */
#include "core/dialogs/tf_filtro_global2.h"

#include "core/bases/barra_ferramentas.h"
#include "core/bases/criterios_filtro.h"
#include "core/dialogs/colunas_servidor.h"
#include "core/dialogs/tf_filtro_global2_grade.h"
#include "core/dialogs/tf_filtro_global2_secao.h"
#include "core/dialogs/tf_filtro_global_leitura.h"
#include "core/dialogs/tf_filtro_global_valores.h"
#include "core/routines/sessao_biblioteca.h"
#include "platform/db/data_source.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/dialog_service.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vex::platform;

namespace {

constexpr int LinhasDaGrade = 8;

// The column widths of the grid and of the heads above it.
constexpr int LarguraConector = 50;
constexpr int LarguraCampo = 190;
constexpr int LarguraOperador = 110;
constexpr int LarguraValor = 140;

// These two texts are compared with the OPERADOR field, so they must match the spelling that
// OperadoresCriterio() puts in the operator box; otherwise the value boxes would stop following
// the operator.
const QString Nulo = QStringLiteral("NULO");
const QString Entre = QStringLiteral("ENTRE");

QLabel *Cabecalho(QWidget *Pai, const char *Nome, const QString &Texto, int Largura)
{
    auto *rotulo = new QLabel(Texto, Pai);
    rotulo->setObjectName(QLatin1String(Nome));
    rotulo->setFixedWidth(Largura);
    return rotulo;
}

template <class Controle> void Liga(Controle *controle, DataSource *Fonte, const char *Campo)
{
    controle->SetDataSource(Fonte);
    controle->SetDataField(QLatin1String(Campo));
}

// The field must exist, as the result of FieldByName is used unchecked. Trimming makes a value of
// blanks only count as empty.
QString Texto(const Dataset &Dados, const char *Campo)
{
    return Dados.FieldByName(QLatin1String(Campo))->AsString().trimmed();
}

} // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget *owner) : Form(owner)
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setWindowTitle(QStringLiteral("Filtro"));
    Panel_ToolBar = CriaPainelBarra(this, ToolBar1);
    B_OK = CriaBotao(ToolBar1, "B_OK", QStringLiteral("&OK"));
    B_Cancela = CriaBotao(ToolBar1, "B_Cancela", QStringLiteral("&Cancela"));

    Q_Criterio = CriaQueryCriterios(this, QStringLiteral("Q_Criterio"));
    // Declared up front so that its change handler survives every re-opening.
    Q_Criterio->AddField(QStringLiteral("OPERADOR"), FieldType::String, FieldKind::Data, 15)
        ->OnChange = [this](Field &campo) { Q_CriterioOPERADORChange(campo); };
    Q_Criterio->OnNewRecord = [this](Dataset &dados) { Q_CriterioNewRecord(dados); };
    DS_Criterio = new DataSource(this);
    DS_Criterio->setObjectName(QStringLiteral("DS_Criterio"));
    DS_Criterio->SetDataSet(Q_Criterio);

    QryTeste = new Query(this);
    QryTeste->setObjectName(QStringLiteral("QryTeste"));
    QryTeste->SetDatabaseName(QString::fromLatin1(NomeSessaoBiblioteca));

    auto *cabecalhos = new QHBoxLayout();
    cabecalhos->setContentsMargins(4, 4, 4, 0);
    cabecalhos->setSpacing(4);
    Label1 = new QLabel(QStringLiteral("Critério de Seleção"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto *titulos = new QVBoxLayout();
    titulos->addWidget(Label1);
    titulos->addLayout(cabecalhos);
    Label2 = Cabecalho(this, "Label2", QStringLiteral("Campo"), LarguraCampo);
    Label3 = Cabecalho(this, "Label3", QStringLiteral("Operador"), LarguraOperador);
    Label4 = Cabecalho(this, "Label4", QStringLiteral("Valor"), LarguraValor);
    // The connector column has no head, so the heads start after its width plus one gap: 50 + 4 =
    // 54 pixels.
    cabecalhos->addSpacing(LarguraConector + 4);
    cabecalhos->addWidget(Label2);
    cabecalhos->addWidget(Label3);
    cabecalhos->addWidget(Label4);
    cabecalhos->addStretch();
    layout()->addItem(titulos);

    DBCtrlGrid1 = new GradeControles(LinhasDaGrade, this);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    DBComboBox3 = new DBComboBox(nullptr, DBComboBox::Style::DropDownList);
    DBComboBox3->setObjectName(QStringLiteral("DBComboBox3"));
    DBComboBox3->SetItems({QStringLiteral("E"), QStringLiteral("OU")});
    DBComboBox1 = new DBComboBox(nullptr, DBComboBox::Style::DropDownList);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox2 = new DBComboBox(nullptr, DBComboBox::Style::DropDownList);
    DBComboBox2->setObjectName(QStringLiteral("DBComboBox2"));
    DBComboBox2->SetItems(OperadoresCriterio());
    DBEdit1 = new DBEdit();
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit2 = new DBEdit();
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    const struct {
        QWidget *controle;
        const char *campo;
        int largura;
    } colunas[] = {{DBComboBox3, "CONECTOR", LarguraConector},
                   {DBComboBox1, "CAMPO", LarguraCampo},
                   {DBComboBox2, "OPERADOR", LarguraOperador},
                   {DBEdit1, "VALOR1", LarguraValor},
                   {DBEdit2, "VALOR2", LarguraValor}};
    // The widths are the constants used for the heads, which keeps both aligned. Both value boxes
    // take LarguraValor, and the single "Valor" head stands over the first of them.
    for (const auto &coluna : colunas)
        DBCtrlGrid1->AdicionaColuna(coluna.controle, QLatin1String(coluna.campo), coluna.largura);
    Liga(DBComboBox3, DS_Criterio, "CONECTOR");
    Liga(DBComboBox1, DS_Criterio, "CAMPO");
    Liga(DBComboBox2, DS_Criterio, "OPERADOR");
    Liga(DBEdit1, DS_Criterio, "VALOR1");
    Liga(DBEdit2, DS_Criterio, "VALOR2");
    DBCtrlGrid1->SetDataSource(DS_Criterio);
    layout()->addWidget(DBCtrlGrid1);

    // The navigator offers only insert and delete; a row goes without a question.
    DBNavigator1 = new QWidget(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    auto *navegador = new QHBoxLayout(DBNavigator1);
    navegador->setContentsMargins(4, 0, 4, 4);
    nbInsert = new QToolButton(DBNavigator1);
    nbInsert->setObjectName(QStringLiteral("nbInsert"));
    nbInsert->setText(QStringLiteral("+"));
    nbInsert->setToolTip(QStringLiteral("Inserir registro"));
    nbDelete = new QToolButton(DBNavigator1);
    nbDelete->setObjectName(QStringLiteral("nbDelete"));
    nbDelete->setText(QStringLiteral("-"));
    nbDelete->setToolTip(QStringLiteral("Excluir registro"));
    navegador->addWidget(nbInsert);
    navegador->addWidget(nbDelete);
    navegador->addStretch();
    layout()->addWidget(DBNavigator1);

    Connect(B_OK, &QAbstractButton::clicked, this, &TF_FiltroGlobal2::B_OKClick);
    Connect(B_Cancela, &QAbstractButton::clicked, this, &TF_FiltroGlobal2::B_CancelaClick);
    Connect(nbInsert, &QAbstractButton::clicked, this, &TF_FiltroGlobal2::nbInsertClick);
    Connect(nbDelete, &QAbstractButton::clicked, this, &TF_FiltroGlobal2::nbDeleteClick);
    // The boxes show the current row, and its operator can change by an edit, a move to another
    // row, a cancelled edit or a re-opening. Each of the four signals below therefore runs the
    // same adjustment.
    const auto ajusta = [this] { AjustaValores(); };
    connect(DS_Criterio, &DataSource::dataChanged, this, ajusta);
    connect(DS_Criterio, &DataSource::scrolled, this, ajusta);
    connect(DS_Criterio, &DataSource::stateChanged, this, ajusta);
    connect(DS_Criterio, &DataSource::layoutChanged, this, ajusta);

    DefineBorda(this, true);
    CentralizaAoExibir(this);
    SetCancelButton(B_Cancela);
    AjustaValores();
}

TF_FiltroGlobal2::~TF_FiltroGlobal2()
{
    // The criteria dataset goes with the children: nothing may follow it while it goes.
    disconnect(DS_Criterio, nullptr, this, nullptr);
    // Child objects are deleted by the base class, after this class's own members are gone. A
    // signal arriving then would run AjustaValores on a half-destroyed dialog, so both links are
    // cut while it is still whole.
    DS_Criterio->SetDataSet(nullptr);
}

Dataset &TF_FiltroGlobal2::Criterios()
{
    return *Q_Criterio;
}

// MTable must not be null. Cancelling returns false and leaves its SQL as it was; a true result
// means it has been re-opened with the new condition.
bool TF_FiltroGlobal2::Filtro(Query *&MTable)
{
    const QStringList campos = MTable->FieldNames();
    DBComboBox1->SetItems(campos);
    // value(0) gives an empty string when the query has no fields, where an index would be out of
    // range.
    CampoDefault = campos.value(0);
    ParametersValues = MTable->GetParams();
    nomesServidor_ = ColunasServidorSomenteLeitura(*MTable);
    // Opened only when closed, so rows from an earlier call, or set beforehand through
    // Criterios(), are still there.
    if (!Q_Criterio->Active())
        Q_Criterio->Open();

    OK = false;
    if (ShowModal() != mrOk)
        return false;
    OK = Aplica(*MTable);
    return OK;
}

// Works on a copy of the rows and leaves MTable's SQL and parameters alone until the test has
// passed, so each return of false keeps the list's former statement.
bool TF_FiltroGlobal2::Aplica(Query &MTable)
{
    std::vector<LinhaCriterio> linhas;
    Q_Criterio->First();
    while (!Q_Criterio->Eof()) {
        linhas.push_back({Texto(*Q_Criterio, "CONECTOR"), Texto(*Q_Criterio, "CAMPO"),
                          Texto(*Q_Criterio, "OPERADOR"), Texto(*Q_Criterio, "VALOR1"),
                          Texto(*Q_Criterio, "VALOR2")});
        Q_Criterio->Next();
    }

    const SecoesSQL secoes = SeparaSecoes(MTable.SQL.Lines());
    // Names in the kept SQL and in the saved parameters are all handed over as taken, including a
    // FILTRO_n still held from an earlier filter, so that a new value does not share a name with
    // them.
    QStringList usados = NomesParametros((secoes.Base + secoes.Ordenacao).join(u'\n'));
    for (int i = 0; i < ParametersValues.Count(); ++i)
        usados << ParametersValues[i].Name();
    ValoresFiltro valores(usados);
    // Gives the section builder the server's column name for a list field, and the field's class,
    // by which its value is typed.
    const auto campo = [&](const QString &nome) {
        return CampoCriterio{NomeColunaSQL(nomesServidor_, nome),
                             ClasseDoCampo(MTable.FindField(nome))};
    };
    const SecaoWhere secao = MontaSecaoWhere(linhas, campo, valores);
    if (secao.Falha == FalhaSecao::DataInvalida) {
        Dialogs().Error(QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"));
        return false;
    }

    // Only the base and the new lines go on from here; the ordering is added back after the test.
    // A condition from an earlier filter is thus replaced, not extended.
    const QStringList novas = secoes.Base + secao.Linhas;
    bool valido = secao.Falha == FalhaSecao::Nenhuma;
    if (valido) {
        QryTeste->Close();
        // The added false condition lets the server check the statement without fetching the list.
        // With no rows the base needs its own "WHERE 1 = 0"; with rows the section has already
        // opened the WHERE, so "AND 1 = 0" continues it.
        QryTeste->SQL = novas + QStringList(linhas.empty() ? QStringLiteral("WHERE 1 = 0")
                                                           : QStringLiteral("AND 1 = 0"));
        // The saved values go along with the new ones because the base SQL may name the list's own
        // parameters.
        AtribuiParametros(*QryTeste, valores.Parametros(), ParametersValues);
        try {
            AbreSomenteLeitura(*QryTeste);
            QryTeste->Close();
        } catch (const EAbort &) {
            // An abort is passed on to the caller; the handler below would report it as a wrong
            // criterion.
            throw;
        } catch (const std::exception &) {
            valido = false;
        }
    }
    if (!valido) {
        Dialogs().Error(QStringLiteral("Erro no Critério de Seleção!"));
        return false;
    }

    MTable.SQL = novas + secoes.Ordenacao;
    AtribuiParametros(MTable, valores.Parametros(), ParametersValues);
    AbreSomenteLeitura(MTable);
    return true;
}

void TF_FiltroGlobal2::B_OKClick()
{
    // The row being typed is posted first: its checks may keep the dialog open.
    Q_Criterio->CheckBrowseMode();
    SetModalResult(mrOk);
}

// Closes without mrOk, so Filtro returns false. Rows already posted are not undone.
void TF_FiltroGlobal2::B_CancelaClick()
{
    Close();
}

void TF_FiltroGlobal2::nbInsertClick()
{
    // The new row goes in at the current position. Position matters, because Aplica reads the rows
    // in dataset order and each carries its own connector.
    Q_Criterio->Insert();
}

void TF_FiltroGlobal2::nbDeleteClick()
{
    // A row still being inserted is not in the dataset yet, so it is cancelled rather than
    // deleted. On an empty dataset the button does nothing.
    if (Q_Criterio->State() == dsInsert)
        Q_Criterio->Cancel();
    else if (!Q_Criterio->IsEmpty())
        Q_Criterio->Delete();
}

void TF_FiltroGlobal2::Q_CriterioNewRecord(Dataset &DataSet)
{
    DataSet.FieldByName(QStringLiteral("CONECTOR"))->SetAsString(QStringLiteral("E"));
    DataSet.FieldByName(QStringLiteral("OPERADOR"))->SetAsString(QStringLiteral("IGUAL"));
    Field *campo = DataSet.FieldByName(QStringLiteral("CAMPO"));
    // Keeps a field that is already filled in; CampoDefault holds the first field of the list from
    // the latest Filtro call.
    if (campo->AsString().trimmed().isEmpty())
        campo->SetAsString(CampoDefault);
}

// Clears values the operator does not use, so none stays behind in a box the user can no longer
// edit. "NULO" passes both tests and clears both values, "IGUAL" clears only VALOR2, and "ENTRE"
// clears neither.
void TF_FiltroGlobal2::Q_CriterioOPERADORChange(Field &Sender)
{
    Dataset &dados = *Sender.DataSet();
    const QString operador = Sender.AsString().trimmed();
    if (operador == Nulo)
        dados.FieldByName(QStringLiteral("VALOR1"))->Clear();
    if (operador != Entre)
        dados.FieldByName(QStringLiteral("VALOR2"))->Clear();
    AjustaValores();
}

// With the dataset closed or the field absent the operator stays empty, which leaves VALOR1
// writable and VALOR2 read-only, the same as for "IGUAL".
void TF_FiltroGlobal2::AjustaValores()
{
    QString operador;
    if (Q_Criterio->Active()) {
        if (Field *campo = Q_Criterio->FindField(QStringLiteral("OPERADOR")))
            operador = campo->AsString().trimmed();
    }
    const auto somenteLeitura = [](DBEdit *edit, bool sim) {
        edit->SetReadOnly(sim);
        edit->setCursor(sim ? Qt::ForbiddenCursor : Qt::IBeamCursor);
    };
    somenteLeitura(DBEdit1, operador == Nulo);
    somenteLeitura(DBEdit2, operador != Entre);
}
