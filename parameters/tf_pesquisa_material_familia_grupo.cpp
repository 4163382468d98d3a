/*
 * Lets the user narrow the materials by family, group and material code, list them in a grouped
 * grid and tick several. The filter edits are read as numbers when a search runs, and 0 means that
 * the filter is off. B_LocalizaClick opens Q_Material with those numbers, and DS_Material feeds
 * its rows to the grid. A tick lives in two places that must change together: the SELECIONA field
 * of the cached row and the IN-list rows under key 1. Showing the form and each new search empty
 * key 1 first, so both start out without ticks.
 */
#include "parameters/tf_pesquisa_material_familia_grupo.h"

#include "core/bases/barra_ferramentas.h"
#include "core/dialogs/tf_pesquisa_global.h"
#include "core/dialogs/tf_pesquisa_global2.h"
#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_grouped_grid.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/search_key.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

using namespace vex::platform;

namespace {

// The key of the IN-list rows that hand the ticked materials back.
constexpr int ChaveSelecao = 1;
// The keys that carry the family and the group into the material search.
constexpr int ChaveFamiliaPesquisa = 2;
// These numbers also stand as plain digits in SQL text: 1 in the DELETE of Marca, 2 and 3 in the
// conditions that btnMaterialClick builds. A changed constant needs the same change there, or rows
// are written under one key and looked for under another.
constexpr int ChaveGrupoPesquisa = 3;

// Shown beside a filter whose code is 0. The group and material labels go blank instead when a
// code is given but finds no row, so the two cases can be told apart.
const QString Todas = QStringLiteral("< Todas >");
const QString Todos = QStringLiteral("< Todos >");

// Each condition is switched off by the value 0: with family 5, group 0 and material 0 every
// listed material of family 5 comes back, whatever its group. SELECIONA is the constant 0, so each
// opening starts with no row ticked. The codes are sorted as numbers, which puts family 10 after
// family 9, and rows of one family and group arrive next to each other for the grid's groups.
const char *const SqlMaterial = R"(
SELECT 0 SELECIONA,
       M.CODIGO_MATERIAL,
       M.NOME,
       M.CODIGO_FAMILIA,
       M.FAMILIA,
       M.CODIGO_GRUPO,
       M.GRUPO
  FROM ORBEQ_MAT.V_MATERIAL M
 WHERE (M.CODIGO_FAMILIA = :CODIGO_FAMILIA OR :CODIGO_FAMILIA = 0)
   AND (M.CODIGO_GRUPO = :CODIGO_GRUPO OR :CODIGO_GRUPO = 0)
   AND (M.CODIGO_MATERIAL = :CODIGO_MATERIAL OR :CODIGO_MATERIAL = 0)
   AND NOT EXISTS (SELECT 1
                     FROM ORBEQ_MAT.MATERIAL_SAIDA_CODBARRAS S
                    WHERE S.CODIGO_MATERIAL = M.CODIGO_MATERIAL)
 ORDER BY to_number(CAST(M.CODIGO_FAMILIA AS text)), to_number(CAST(M.CODIGO_GRUPO AS text)),
          M.CODIGO_MATERIAL)";

// The edit starts at 0, the value for no filter. The validator belongs to the edit and stops at
// nine digits, which still fits a 32-bit integer.
QLineEdit *CriaEdicao(QWidget *pai, const char *nome)
{
    auto *edicao = new QLineEdit(QStringLiteral("0"), pai);
    edicao->setObjectName(QString::fromLatin1(nome));
    edicao->setValidator(new QIntValidator(0, 999999999, edicao));
    edicao->setMaximumWidth(90);
    return edicao;
}

QToolButton *CriaBotaoPesquisa(QWidget *pai, const char *nome)
{
    auto *botao = new QToolButton(pai);
    botao->setObjectName(QString::fromLatin1(nome));
    botao->setText(QStringLiteral("..."));
    return botao;
}

// The minimum width keeps room for a name, since the label's text changes while the form is in
// use.
QLabel *CriaRotulo(QWidget *pai, const char *nome, const QString &texto)
{
    auto *rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(QString::fromLatin1(nome));
    rotulo->setMinimumWidth(260);
    return rotulo;
}

// A value chosen in a search: the code as the edit shows it.
QString TextoDoCodigo(const Variant &valor)
{
    return QString::number(valor.AsInteger());
}

} // namespace

// The order matters: Q_Material and DS_Material are made first because the filters' signals close
// the query and the grid is bound to the data source. CriaFiltros runs before CriaGrade, so the
// filters enter the form's layout ahead of the grid.
TF_PesquisaMaterialFamiliaGrupo::TF_PesquisaMaterialFamiliaGrupo(QWidget *owner) : Form(owner)
{
    setObjectName(QStringLiteral("F_PesquisaMaterialFamiliaGrupo"));
    setWindowTitle(QStringLiteral("Pesquisa Material"));
    resize(640, 520);
    SetEnterAsTab(true, EnterInMemo::Memo, EnterInGrid::NextColumn);

    Q_Material = new Query(this);
    Q_Material->setObjectName(QStringLiteral("Q_Material"));
    Q_Material->SetDatabaseName(QString::fromLatin1(NomeSessaoBiblioteca));
    Q_Material->SQL.SetText(QString::fromUtf8(SqlMaterial));
    // The ticks live only here: nothing is ever written back from this query.
    Q_Material->SetCachedUpdates(true);
    DS_Material = new DataSource(this);
    DS_Material->setObjectName(QStringLiteral("DS_Material"));
    DS_Material->SetDataSet(Q_Material);

    // ToolBar1 gets its value in this call, so it has to come before the buttons that are placed
    // on it.
    CriaPainelBarra(this, ToolBar1);
    B_Ok = CriaBotao(ToolBar1, "B_Ok", QStringLiteral("&Ok"));
    B_Cancelar = CriaBotao(ToolBar1, "B_Cancelar", QStringLiteral("&Cancelar"));
    B_Localiza = CriaBotao(ToolBar1, "B_Localiza", QStringLiteral("&Localiza"));
    Connect(B_Ok, &QAbstractButton::clicked, this, &TF_PesquisaMaterialFamiliaGrupo::B_OkClick);
    Connect(B_Cancelar, &QAbstractButton::clicked, this,
            &TF_PesquisaMaterialFamiliaGrupo::B_CancelarClick);
    Connect(B_Localiza, &QAbstractButton::clicked, this,
            &TF_PesquisaMaterialFamiliaGrupo::B_LocalizaClick);
    CriaFiltros();
    CriaGrade();
}

// Creates the widgets of the three filters and then lays out and wires them in one loop, so that
// all three behave alike.
void TF_PesquisaMaterialFamiliaGrupo::CriaFiltros()
{
    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    auto *grade = new QGridLayout(painel);
    edtFamilia = CriaEdicao(painel, "edtFamilia");
    btnFamilia = CriaBotaoPesquisa(painel, "btnFamilia");
    lblFamilia = CriaRotulo(painel, "lblFamilia", Todas);
    edtGrupo = CriaEdicao(painel, "edtGrupo");
    btnGrupo = CriaBotaoPesquisa(painel, "btnGrupo");
    lblGrupo = CriaRotulo(painel, "lblGrupo", Todos);
    edtMaterial = CriaEdicao(painel, "edtMaterial");
    btnMaterial = CriaBotaoPesquisa(painel, "btnMaterial");
    lblMaterial = CriaRotulo(painel, "lblMaterial", Todos);
    // The group is chosen within a family.
    edtGrupo->setEnabled(false);
    btnGrupo->setEnabled(false);

    // One entry per filter, with its leave handler and search handler as member pointers. The
    // widgets must exist before the table is filled, because it copies their pointers.
    const struct {
        const char *legenda;
        QLineEdit *edicao;
        QToolButton *botao;
        QLabel *rotulo;
        void (TF_PesquisaMaterialFamiliaGrupo::*saida)();
        void (TF_PesquisaMaterialFamiliaGrupo::*pesquisa)();
    } filtros[] = {
        {"Família", edtFamilia, btnFamilia, lblFamilia,
         &TF_PesquisaMaterialFamiliaGrupo::edtFamiliaExit,
         &TF_PesquisaMaterialFamiliaGrupo::btnFamiliaClick},
        {"Grupo", edtGrupo, btnGrupo, lblGrupo, &TF_PesquisaMaterialFamiliaGrupo::edtGrupoExit,
         &TF_PesquisaMaterialFamiliaGrupo::btnGrupoClick},
        {"Material", edtMaterial, btnMaterial, lblMaterial,
         &TF_PesquisaMaterialFamiliaGrupo::edtMaterialExit,
         &TF_PesquisaMaterialFamiliaGrupo::btnMaterialClick},
    };
    int linha = 0;
    for (const auto &f : filtros) {
        grade->addWidget(new QLabel(QString::fromUtf8(f.legenda), painel), linha, 0);
        grade->addWidget(f.edicao, linha, 1);
        grade->addWidget(f.botao, linha, 2);
        grade->addWidget(f.rotulo, linha, 3);
        // A changed filter empties the list until the next search.
        Connect(f.edicao, &QLineEdit::textChanged, this, [this] { Q_Material->Close(); });
        Connect(f.edicao, &QLineEdit::editingFinished, this, f.saida);
        Connect(f.botao, &QAbstractButton::clicked, this, f.pesquisa);
        // The lambda keeps this pointer and not f, because filtros is a local array that is gone
        // by the time a key is pressed.
        QToolButton *botao = f.botao;
        // The search key does what the button does. The check matters for the group, whose button
        // is disabled while no family is given.
        OnSearchKey(f.edicao, [botao] {
            if (botao->isEnabled())
                botao->click();
        });
        ++linha;
    }
    // The name label takes the spare width, so the edits and buttons keep their size when the form
    // grows.
    grade->setColumnStretch(3, 1);
    layout()->addWidget(painel);
}

// Adds the grid and, below it, the row of buttons that act on all its rows.
void TF_PesquisaMaterialFamiliaGrupo::CriaGrade()
{
    grdMaterial = new DBGroupedGrid(this);
    grdMaterial->setObjectName(QStringLiteral("grdMaterial"));
    grdMaterial->SetDataSource(DS_Material);
    grdMaterial->AddColumn(QStringLiteral("SELECIONA"), QString(), 60).SetCheckBox();
    grdMaterial->AddColumn(QStringLiteral("CODIGO_MATERIAL"), QStringLiteral("Código"), 80);
    grdMaterial->AddColumn(QStringLiteral("NOME"), QStringLiteral("Material"), 380);
    // Family is the outer group and group the inner one, in line with the leading sort columns of
    // SqlMaterial.
    grdMaterial->SetGroups(QStringLiteral("FAMILIA"), QStringLiteral("GRUPO"));
    // The grid only reports the click. Writing the tick to the row and to key 1 is left to
    // grdMaterialCheckClick.
    grdMaterial->OnCheckClick = [this](int linha, bool marcado) {
        grdMaterialCheckClick(linha, marcado);
    };
    layout()->addWidget(grdMaterial);

    auto *botoes = new QWidget(this);
    auto *linha = new QHBoxLayout(botoes);
    // The first member points to a field of the form, not to a button, since the buttons do not
    // exist yet when the table is filled.
    const struct {
        QToolButton *TF_PesquisaMaterialFamiliaGrupo::*botao;
        const char *nome;
        const char *dica;
        void (TF_PesquisaMaterialFamiliaGrupo::*clique)();
    } acoes[] = {
        {&TF_PesquisaMaterialFamiliaGrupo::btnSelecionarTodos, "btnSelecionarTodos",
         "Selecionar Todos", &TF_PesquisaMaterialFamiliaGrupo::btnSelecionarTodosClick},
        {&TF_PesquisaMaterialFamiliaGrupo::btnDesmarcarTodos, "btnDesmarcarTodos",
         "Desmarcar Todos", &TF_PesquisaMaterialFamiliaGrupo::btnDesmarcarTodosClick},
        {&TF_PesquisaMaterialFamiliaGrupo::btnInverterSelecao, "btnInverterSelecao",
         "Inverter Seleção", &TF_PesquisaMaterialFamiliaGrupo::btnInverterSelecaoClick},
        {&TF_PesquisaMaterialFamiliaGrupo::btnExpandir, "btnExpandir", "Expandir Ítens",
         &TF_PesquisaMaterialFamiliaGrupo::btnExpandirClick},
        {&TF_PesquisaMaterialFamiliaGrupo::btnRetrair, "btnRetrair", "Retrair Ítens",
         &TF_PesquisaMaterialFamiliaGrupo::btnRetrairClick},
    };
    for (const auto &a : acoes) {
        auto *botao = new QToolButton(botoes);
        botao->setObjectName(QString::fromLatin1(a.nome));
        botao->setText(QString::fromUtf8(a.dica));
        botao->setToolTip(QString::fromUtf8(a.dica));
        // Stores the new button in the field named by the entry, for example btnExpandir.
        this->*a.botao = botao;
        linha->addWidget(botao);
        Connect(botao, &QAbstractButton::clicked, this, a.clique);
    }
    linha->addStretch();
    layout()->addWidget(botoes);
}

// The conversion flag tells a real number from other text: " 12 " gives 12, while an empty edit or
// "abc" gives 0. An emptied edit therefore filters nothing, just like one that holds 0.
long long TF_PesquisaMaterialFamiliaGrupo::Codigo(const QLineEdit *Edit)
{
    bool numero = false;
    const long long codigo = Edit->text().trimmed().toLongLong(&numero);
    return numero ? codigo : 0;
}

// Whatever key 1 held before must not pass for a tick of this dialog, so Ok without any tick hands
// back an empty list.
void TF_PesquisaMaterialFamiliaGrupo::FormShow()
{
    LimpaClausulaIn(ChaveSelecao);
}

void TF_PesquisaMaterialFamiliaGrupo::FormClose(CloseAction &Action)
{
    Action = CloseAction::caFree;
}

// There is nothing to save here, because each tick was written to key 1 when it was made.
void TF_PesquisaMaterialFamiliaGrupo::B_OkClick()
{
    SetModalResult(mrOk);
}

// Key 1 keeps the ticks made so far, so a caller has to look at the modal result before it reads
// the list.
void TF_PesquisaMaterialFamiliaGrupo::B_CancelarClick()
{
    SetModalResult(mrCancel);
    Close();
}

// Runs when the family edit is left and again from btnFamiliaClick. It shows the family's name and
// decides whether a group can be entered.
void TF_PesquisaMaterialFamiliaGrupo::edtFamiliaExit()
{
    const long long familia = Codigo(edtFamilia);
    if (familia != 0) {
        lblFamilia->setText(BuscaValor(QStringLiteral("ORBEQ_MAT.Familia"), QStringLiteral("Nome"),
                                       QStringLiteral("Codigo_Familia"), QString(),
                                       Variant(familia))
                                .AsString());
        edtGrupo->setEnabled(true);
        btnGrupo->setEnabled(true);
        // The name shown may belong to another family, so it is blanked. Since the focus moves to
        // the group edit next, edtGrupoExit fills the label again when that edit is left.
        lblGrupo->clear();
        edtGrupo->setFocus();
    } else {
        // The group's text stays in its disabled edit. The search, the material lookup and the
        // material dialog all pass over it while the family is 0.
        lblFamilia->setText(Todas);
        edtGrupo->setEnabled(false);
        btnGrupo->setEnabled(false);
        lblGrupo->setText(Todos);
    }
}

// Shows the name of the group typed or chosen, or the text for all groups when the code is 0.
void TF_PesquisaMaterialFamiliaGrupo::edtGrupoExit()
{
    const long long grupo = Codigo(edtGrupo);
    if (grupo == 0) {
        lblGrupo->setText(Todos);
        return;
    }
    // Both codes must match, so a group number that exists only under another family leaves the
    // label blank. The code itself stays in the edit and still filters.
    const std::unique_ptr<Query> nome = NovaQuerySessao(
        QStringLiteral("SELECT Nome FROM ORBEQ_MAT.Grupo\n"
                       " WHERE Codigo_Grupo = :CODIGO_GRUPO AND codigo_familia = :CODIGO_FAMILIA"));
    nome->ParamByName(QStringLiteral("CODIGO_GRUPO")).SetValue(Variant(grupo));
    nome->ParamByName(QStringLiteral("CODIGO_FAMILIA")).SetValue(Variant(Codigo(edtFamilia)));
    nome->Open();
    lblGrupo->setText(nome->IsEmpty() ? QString()
                                      : nome->FieldByName(QStringLiteral("NOME"))->AsString());
}

// Looks up the material's name within the family and group given, so the label agrees with what a
// search could find. A material outside them gets a blank label.
void TF_PesquisaMaterialFamiliaGrupo::edtMaterialExit()
{
    const long long material = Codigo(edtMaterial);
    if (material == 0) {
        lblMaterial->setText(Todos);
        return;
    }
    const std::unique_ptr<Query> nome = NovaQuerySessao(QStringLiteral(
        "SELECT Nome FROM ORBEQ_MAT.Material WHERE Codigo_Material = :CODIGO_MATERIAL"));
    const long long familia = Codigo(edtFamilia);
    const long long grupo = Codigo(edtGrupo);
    // The statement grows with the filters: material 70 with family 5 and group 0 asks for code 70
    // and family 5 only. A group without a family is ignored.
    if (familia != 0) {
        nome->SQL.Add(QStringLiteral("   AND CODIGO_FAMILIA = :CODIGO_FAMILIA"));
        if (grupo != 0)
            nome->SQL.Add(QStringLiteral("   AND CODIGO_GRUPO = :CODIGO_GRUPO"));
    }
    nome->ParamByName(QStringLiteral("CODIGO_MATERIAL")).SetValue(Variant(material));
    // These tests mirror the ones above, because a parameter exists only if its line was added.
    // Change both places together.
    if (familia != 0) {
        nome->ParamByName(QStringLiteral("CODIGO_FAMILIA")).SetValue(Variant(familia));
        if (grupo != 0)
            nome->ParamByName(QStringLiteral("CODIGO_GRUPO")).SetValue(Variant(grupo));
    }
    nome->Open();
    lblMaterial->setText(nome->IsEmpty() ? QString()
                                         : nome->FieldByName(QStringLiteral("NOME"))->AsString());
}

// Lets the user pick a family by name in the shared search dialog and puts its code into the edit.
void TF_PesquisaMaterialFamiliaGrupo::btnFamiliaClick()
{
    edtFamilia->setFocus();
    // Other handlers use the same dialog with their own statements, so each one sets the text, the
    // search mode and the result column before it opens it.
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(
        QStringLiteral("SELECT Nome \"Descrição\", CODIGO_Familia \"Código\"\n"
                       "  FROM ORBEQ_MAT.Familia\n"
                       " WHERE nome like :wordsearch"));
    F_PesquisaGlobal->WordSearch = true;
    // The second column holds the code; the first is the name that the user sees.
    F_PesquisaGlobal->ResultField = 2;
    const Variant escolhido = F_PesquisaGlobal->Open();
    // A null result means that nothing was chosen, and the filter stays as it was.
    if (escolhido.IsNull())
        return;
    // If the code differs from the old text, this fires textChanged, which closes the list of
    // materials.
    edtFamilia->setText(TextoDoCodigo(escolhido));
    // Setting the text from code does not fire editingFinished, so the name and the group's state
    // are brought up to date by hand.
    edtFamiliaExit();
}

// Works like btnFamiliaClick but offers only the groups of the family entered. Its button is
// enabled only after a family other than 0 was accepted.
void TF_PesquisaMaterialFamiliaGrupo::btnGrupoClick()
{
    edtGrupo->setFocus();
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(
        QStringLiteral("SELECT Nome \"Descrição\", CODIGO_Grupo \"Código\"\n"
                       "  FROM ORBEQ_MAT.grupo\n"
                       " WHERE nome like :wordsearch\n"
                       "   AND codigo_familia = :CODIGO_FAMILIA"));
    // The parameter belongs to the statement just set, so its value can only be given after the
    // text.
    F_PesquisaGlobal->Query->ParamByName(QStringLiteral("CODIGO_FAMILIA"))
        .SetValue(Variant(Codigo(edtFamilia)));
    F_PesquisaGlobal->WordSearch = true;
    F_PesquisaGlobal->ResultField = 2;
    const Variant escolhido = F_PesquisaGlobal->Open();
    if (escolhido.IsNull())
        return;
    edtGrupo->setText(TextoDoCodigo(escolhido));
    edtGrupoExit();
}

void TF_PesquisaMaterialFamiliaGrupo::btnMaterialClick()
{
    edtMaterial->setFocus();
    // The search dialog takes no parameters: the family and group reach its statement through
    // the IN-list, so no typed text becomes part of the SQL.
    QString sql = QStringLiteral("SELECT CODIGO_MATERIAL \"Código\", NOME \"Material\"\n"
                                 "  FROM ORBEQ_MAT.MATERIAL");
    const long long familia = Codigo(edtFamilia);
    const long long grupo = Codigo(edtGrupo);
    // Both keys are emptied even if no filter follows, since a code left from an earlier search
    // would widen the IN condition. With family 5 and group 3, key 2 ends up holding just 5 and
    // key 3 just 3.
    LimpaClausulaIn(ChaveFamiliaPesquisa);
    LimpaClausulaIn(ChaveGrupoPesquisa);
    if (familia != 0) {
        InsereClausulaIn(ChaveFamiliaPesquisa, Variant(familia));
        sql += QStringLiteral("\n WHERE CODIGO_FAMILIA IN (SELECT NUMERO FROM ORBEQ.CLAUSULA_IN "
                              "WHERE CHAVE = 2)");
        if (grupo != 0) {
            InsereClausulaIn(ChaveGrupoPesquisa, Variant(grupo));
            sql += QStringLiteral("\n   AND CODIGO_GRUPO IN (SELECT NUMERO FROM ORBEQ.CLAUSULA_IN "
                                  "WHERE CHAVE = 3)");
        }
    }
    const Variant escolhido = F_PesquisaGlobal2->Open(sql, 1, 2, 1, pgWordSearch);
    if (escolhido.IsNull())
        return;
    edtMaterial->setText(TextoDoCodigo(escolhido));
    edtMaterialExit();
}

// Key 1 is emptied before the query is reopened, because the new rows all come back unticked and
// old entries would otherwise stay in the list without a ticked box.
void TF_PesquisaMaterialFamiliaGrupo::B_LocalizaClick()
{
    LimpaClausulaIn(ChaveSelecao);
    const long long familia = Codigo(edtFamilia);
    // "< Todos >" stands beside the group while no family is given, so no group filters then.
    const long long grupo = familia == 0 ? 0 : Codigo(edtGrupo);
    Q_Material->Close();
    Q_Material->ParamByName(QStringLiteral("CODIGO_FAMILIA")).SetValue(Variant(familia));
    Q_Material->ParamByName(QStringLiteral("CODIGO_GRUPO")).SetValue(Variant(grupo));
    Q_Material->ParamByName(QStringLiteral("CODIGO_MATERIAL"))
        .SetValue(Variant(Codigo(edtMaterial)));
    Q_Material->Open();
    // A single hit is ticked at once. Marca works on the current row, which is the only one here;
    // with no row or several, the choice is left to the user.
    if (Q_Material->RecordCount() == 1)
        Marca(true);
    grdMaterial->ExpandAll();
}

// Q_Material must be open and stand on the row meant. Ticking material 120 sets its SELECIONA to 1
// and adds 120 under key 1; unticking sets 0 and deletes that entry. No check is made for an entry
// already there, so callers tick only unticked rows or empty key 1 beforehand.
void TF_PesquisaMaterialFamiliaGrupo::Marca(bool Marcado)
{
    Q_Material->Edit();
    Q_Material->FieldByName(QStringLiteral("SELECIONA"))->SetValue(Variant(Marcado ? 1 : 0));
    Q_Material->Post();
    const Variant material = Q_Material->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value();
    if (Marcado) {
        InsereClausulaIn(ChaveSelecao, material);
        return;
    }
    const std::unique_ptr<Query> exclui = NovaQuerySessao(QStringLiteral(
        "DELETE FROM ORBEQ.CLAUSULA_IN WHERE CHAVE = 1 and NUMERO = :CODIGO_MATERIAL"));
    exclui->ParamByName(QStringLiteral("CODIGO_MATERIAL")).SetValue(material);
    exclui->ExecSQL();
}

// Marca knows only the current row, so the query is moved first. Row has to count the query's
// records, as it goes straight to MoveTo.
void TF_PesquisaMaterialFamiliaGrupo::grdMaterialCheckClick(int Row, bool Checked)
{
    Q_Material->MoveTo(Row);
    Marca(Checked);
}

// The action may edit and post the current row but must not move the query, or rows would be
// skipped or visited twice.
void TF_PesquisaMaterialFamiliaGrupo::ParaCadaLinha(const std::function<void()> &acao)
{
    // After a filter change the query is closed and there are no rows to visit.
    if (!Q_Material->Active())
        return;
    const Bookmark marca = Q_Material->GetBookmark();
    Q_Material->DisableControls();
    try {
        for (Q_Material->First(); !Q_Material->Eof(); Q_Material->Next())
            acao();
    } catch (...) {
        // The controls are switched on again before the error goes on, or the grid would stay
        // frozen.
        Q_Material->EnableControls();
        throw;
    }
    if (!marca.IsEmpty() && Q_Material->BookmarkValid(marca))
        Q_Material->GotoBookmark(marca);
    // Comes after the return to the old row, so the grid does not follow that jump.
    Q_Material->EnableControls();
}

// Marca adds an entry for each row without looking for an old one, so without the clearing a
// material ticked before would be listed twice.
void TF_PesquisaMaterialFamiliaGrupo::btnSelecionarTodosClick()
{
    LimpaClausulaIn(ChaveSelecao);
    ParaCadaLinha([this] { Marca(true); });
}

// One clearing of key 1 replaces a delete per row, which is why the loop only resets the field and
// does not call Marca.
void TF_PesquisaMaterialFamiliaGrupo::btnDesmarcarTodosClick()
{
    LimpaClausulaIn(ChaveSelecao);
    ParaCadaLinha([this] {
        Q_Material->Edit();
        Q_Material->FieldByName(QStringLiteral("SELECIONA"))->SetValue(Variant(0));
        Q_Material->Post();
    });
}

void TF_PesquisaMaterialFamiliaGrupo::btnInverterSelecaoClick()
{
    // Key 1 is written anew from the ticks as they end up.
    LimpaClausulaIn(ChaveSelecao);
    ParaCadaLinha([this] {
        // Read before the field is changed, as it decides both the new value and the entry in key
        // 1. With 10 ticked and 11 and 12 not, the list ends up as 11 and 12.
        const bool marcado = Q_Material->FieldByName(QStringLiteral("SELECIONA"))->AsInteger() == 1;
        Q_Material->Edit();
        Q_Material->FieldByName(QStringLiteral("SELECIONA"))->SetValue(Variant(marcado ? 0 : 1));
        Q_Material->Post();
        if (!marcado)
            InsereClausulaIn(ChaveSelecao,
                             Q_Material->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
    });
}

void TF_PesquisaMaterialFamiliaGrupo::btnExpandirClick()
{
    grdMaterial->ExpandAll();
}

void TF_PesquisaMaterialFamiliaGrupo::btnRetrairClick()
{
    grdMaterial->CollapseAll();
}
