/*
 * Edits one rule set on two tabs, each with a grid of rules and a grid of value bands for the
 * current rule. Posting a row in one of the four queries stamps it, writes it at once through
 * GravaMarcando and marks the set as changed in the same transaction; moving in a rule list
 * reloads its bands. The set must be stored before rules or bands are added, which
 * GravaConjuntoNovo sees to. vQuery, vNivelView and vNivel hold the query, grid and column last
 * used, and the approver methods act on them.
 */
#include "approval/forms/tf_alcadas_compra_detalhe.h"

#include "approval/dialogs/tf_pesquisa_global_xe_report.h"
#include "core_xe/bases/botoes_xe.h"
#include "core_xe/routines/u_orbeq7.h"
#include "core_xe/shell/tglobal_library.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/linhas_alteradas.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/foco.h"
#include "platform/ui/tcolor.h"

#include <QLabel>
#include <QLayout>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vex::platform;

TF_Alcadas_Compra_Detalhe *F_Alcadas_Compra_Detalhe = nullptr;

namespace {

// An unfinished sentence with a closing blank: ExcluiRegra ends it with "excluir o registro." and
// BandasImpedem with "desmarcar esta opção.".
const QString ValoresRelacionados =
    QStringLiteral("Existem registros de alçadas de valores relacionados. Você precisa "
                   "eliminá-los antes de ");

// The level columns, their approver's name and the change text, common to rules and bands.
QString ColunasComuns(const QString &t)
{
    // For alias G and level 1 the loop adds ", G.NIVEL_1, N1.NOME NOME_N1". The aliases N1 to N4
    // exist only if the same statement also takes the joins of JuncoesNiveis. The text starts with
    // a comma, so it must follow at least one column.
    QString sql;
    for (int n = 1; n <= 4; ++n)
        sql += QStringLiteral(", %1.NIVEL_%2, N%2.NOME NOME_N%2").arg(t).arg(n);
    // The last change is the alteration if there is one, else the creation. The final arg applies
    // to this literal alone, not to the columns already gathered in sql.
    return sql + QStringLiteral(
                     ", COALESCE(%1.ALTERADO, 0) ALTERADO, %1.DATA_CRIACAO, %1.USUARIO_CRIACAO, "
                     "%1.DATA_ALTERACAO, %1.USUARIO_ALTERACAO, "
                     "TO_CHAR(COALESCE(%1.DATA_ALTERACAO, %1.DATA_CRIACAO), 'DD/MM/YYYY HH24:mi') "
                     "|| ' - ' || COALESCE(%1.USUARIO_ALTERACAO, %1.USUARIO_CRIACAO) "
                     "ULTIMA_ALTERACAO")
                     .arg(t);
}

QString JuncoesNiveis(const QString &t)
{
    // Left joins keep a rule whose levels are empty. NIVEL_n holds a username, so a username must
    // belong to one employee only, or the rule would be listed twice.
    QString sql;
    for (int n = 1; n <= 4; ++n)
        sql += QStringLiteral(" LEFT JOIN ORBEQ_RH.FUNCIONARIO N%2 ON N%2.USERNAME = %1.NIVEL_%2")
                   .arg(t)
                   .arg(n);
    return sql;
}

// These columns come from joins or expressions and not from the tables being written, so each
// query passes them to SetFlagField with its own description columns.
const QStringList CamposNiveis = {QStringLiteral("NOME_N1"), QStringLiteral("NOME_N2"),
                                  QStringLiteral("NOME_N3"), QStringLiteral("NOME_N4"),
                                  QStringLiteral("ULTIMA_ALTERACAO")};

// The titles that point the user at what is filled in: "Alçada Valor", the band value and the
// approver levels; their cells take the same colour, lighter.
const QColor CorDestaque = ColorFromTColor(0xF0CAA6);

// Grids without one of these columns are passed over, since ColumnIndex is then negative. An
// invalid QColor takes the colour away, and the cell style in ConfiguraNiveis tests for exactly
// that, so titles and cells change together. The highlight 0xF0CAA6, read blue first, is red 166,
// green 202, blue 240.
void DestacaTitulos(DBGrid *grade, bool destaca)
{
    for (const QString &campo :
         {QStringLiteral("ALCADA_VALOR"), QStringLiteral("NOME_N1"), QStringLiteral("NOME_N2"),
          QStringLiteral("NOME_N3"), QStringLiteral("NOME_N4")})
        if (const int coluna = grade->ColumnIndex(campo); coluna >= 0)
            grade->Column(coluna).SetHeaderColor(destaca ? CorDestaque : QColor());
}

// Puts the grid's cursor on a column of its current row, and the focus in the grid when it can
// take it.
void FocaColuna(DBGrid *grade, int coluna, const QWidget *form)
{
    // A row of -1 stands for no open dataset. The cursor is then left alone, as it is for a column
    // that ColumnIndex did not find, but the grid may still take the focus.
    const int linha =
        grade->DataSet() && grade->DataSet()->Active() ? grade->DataSet()->CurrentRow() : -1;
    if (linha >= 0 && coluna >= 0 && coluna < grade->ColumnCount())
        grade->View()->setCurrentIndex(grade->Model()->index(linha, coluna));
    if (PodeReceberFoco(grade->View(), form))
        grade->View()->setFocus(Qt::OtherFocusReason);
}

DBGrid *CriaGrade(QWidget *pai, const char *nome, Query *query)
{
    // The data source and the grid belong to pai, so Qt deletes them with the page and no one else
    // has to free them.
    auto *fonte = new DataSource(pai);
    fonte->SetDataSet(query);
    auto *grade = new DBGrid(pai);
    grade->setObjectName(QLatin1String(nome));
    grade->SetDataSource(fonte);
    return grade;
}

bool Editando(const Query *query)
{
    // True only for a row still being typed. Rows already posted but not yet written are found
    // with UpdatesPending, so callers that look for unsaved work need both tests.
    return query->State() == dsInsert || query->State() == dsEdit;
}

// A new row records its creator; an edit records the change and keeps the creation.
void CarimbaAlteracao(Query *query)
{
    // Has to run before the row is posted, because afterwards the state no longer tells an insert
    // from an edit. It is called from BeforePost for that reason.
    const bool novo = query->State() == dsInsert;
    query
        ->FieldByName(novo ? QStringLiteral("USUARIO_CRIACAO")
                           : QStringLiteral("USUARIO_ALTERACAO"))
        ->SetAsString(UsuarioAtual());
    query->FieldByName(novo ? QStringLiteral("DATA_CRIACAO") : QStringLiteral("DATA_ALTERACAO"))
        ->SetAsDateTime(DataServidor());
    // The mark that paints the "Alterado em" cell red.
    query->FieldByName(QStringLiteral("ALTERADO"))->SetAsInteger(1);
}

} // namespace

TF_Alcadas_Compra_Detalhe::TF_Alcadas_Compra_Detalhe(QWidget *owner) : TCF_DetailGridXE(owner)
{
    setObjectName(QStringLiteral("F_Alcadas_Compra_Detalhe"));
    setWindowTitle(QStringLiteral("Alçadas de Compras Suprimentos Detalhes"));
    // The picker is reached through this function, so the methods below depend only on SQL text
    // going in and a row of strings coming out. Clearing the parameters first keeps settings of
    // another caller out of this search; F_PesquisaGlobalXEReport must exist by the time it is
    // called.
    Pesquisa = [](const QString &sql) {
        F_PesquisaGlobalXEReport->LimpaParametros();
        F_PesquisaGlobalXEReport->parametrosPesquisa.Sql = sql;
        return F_PesquisaGlobalXEReport->Open();
    };

    qryEmpresa = new Query(this);
    qryEmpresa->SetDatabase(&ConexaoXE());
    // Sorting by the second column sorts by text. The zero padding puts company 09 before 10,
    // where plain digits would put 10 before 9.
    qryEmpresa->SQL.SetText(QStringLiteral(
        "SELECT CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL "
        "DESCRICAO FROM ORBEQ_FIS.EMPRESA WHERE ORBEQ.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 "
        "ORDER BY 2"));
    auto *dsEmpresa = new DataSource(this);
    dsEmpresa->SetDataSet(qryEmpresa);
    // It gets its dataset in FormShow, which ties it to the set being shown.
    dsConjunto = new DataSource(this);
    auto *linhaEmpresa = new QWidget(this);
    linhaEmpresa->setLayout(new QHBoxLayout);
    auto *lblEmpresa = new QLabel(QStringLiteral("E&mpresa"), linhaEmpresa);
    cbEmpresa = new DBLookupComboBox(linhaEmpresa);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    cbEmpresa->SetListSource(dsEmpresa);
    cbEmpresa->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    cbEmpresa->SetListField(QStringLiteral("DESCRICAO"));
    cbEmpresa->SetDataSource(dsConjunto);
    cbEmpresa->SetDataField(QStringLiteral("CODIGO_EMPRESA"));
    lblEmpresa->setBuddy(cbEmpresa);
    linhaEmpresa->layout()->addWidget(lblEmpresa);
    linhaEmpresa->layout()->addWidget(cbEmpresa);
    layout()->addWidget(linhaEmpresa);

    lblUltimaAplicacao = new QLabel(linhaEmpresa);
    lblUltimaAplicacao->setObjectName(QStringLiteral("lblUltimaAplicacao"));
    lblSituacao = new QLabel(linhaEmpresa);
    lblSituacao->setObjectName(QStringLiteral("lblSituacao"));
    linhaEmpresa->layout()->addWidget(new QLabel(QStringLiteral("Última Aplicação"), linhaEmpresa));
    linhaEmpresa->layout()->addWidget(lblUltimaAplicacao);
    linhaEmpresa->layout()->addWidget(new QLabel(QStringLiteral("Situação"), linhaEmpresa));
    linhaEmpresa->layout()->addWidget(lblSituacao);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout()->addWidget(PageControl);

    // Builds one tab and fills in the caller's members through the reference parameters, so the
    // queries and grids exist only after the call. It returns the two button bars, for the rules
    // and for the bands, because the buttons differ from tab to tab. The order of the addWidget
    // calls sets the order on screen, not the order of creation.
    auto pagina = [this](const QString &titulo, Query *&regras, Query *&valores, DBGrid *&grade,
                         DBGrid *&gradeValores, const char *nomeGrade, const char *nomeValores) {
        auto *folha = new QWidget(PageControl);
        auto *caixa = new QVBoxLayout(folha);
        PageControl->addTab(folha, titulo);
        regras = new Query(this);
        regras->SetDatabase(&ConexaoXE());
        valores = new Query(this);
        valores->SetDatabase(&ConexaoXE());
        grade = CriaGrade(folha, nomeGrade, regras);
        gradeValores = CriaGrade(folha, nomeValores, valores);
        auto *barra = new QWidget(folha);
        barra->setLayout(new QHBoxLayout);
        caixa->addWidget(barra);
        caixa->addWidget(grade);
        auto *barraValores = new QWidget(folha);
        barraValores->setLayout(new QHBoxLayout);
        barraValores->layout()->addWidget(new QLabel(QStringLiteral("Alçadas por Valor:")));
        caixa->addWidget(barraValores);
        caixa->addWidget(gradeValores);
        return std::pair{barra, barraValores};
    };

    auto [barraEstoque, barraValor] =
        pagina(QStringLiteral(" Estoque "), Q_Estoque, Q_EstoqueValor, grdEstoque, grdEstoqueValor,
               "grdEstoque", "grdEstoqueValor");
    btnAdicionaEstoque = CriaBotaoXE(barraEstoque, "btnAdicionaEstoque", QStringLiteral("+"),
                                     QStringLiteral("Adicionar registro"));
    btnExcluiEstoque = CriaBotaoXE(barraEstoque, "btnExcluiEstoque", QStringLiteral("-"),
                                   QStringLiteral("Excluir registro"));
    btnCopiarEstoque = CriaBotaoXE(barraEstoque, "btnCopiarEstoque", QStringLiteral("Copiar"),
                                   QStringLiteral("Criar nova regra com base na selecionda"));
    btnAdicionaValor = CriaBotaoXE(barraValor, "btnAdicionaValor", QStringLiteral("+"),
                                   QStringLiteral("Adicionar registro"));
    btnExcluiValor = CriaBotaoXE(barraValor, "btnExcluiValor", QStringLiteral("-"),
                                 QStringLiteral("Excluir registro"));
    auto [barraDireta, barraDiretaValor] =
        pagina(QStringLiteral(" Aplicação Direta"), Q_AplicacaoDireta, Q_AplicacaoDiretaValor,
               grdAplicacaoDireta, grdAplicacaoDiretaValor, "grdAplicacaoDireta",
               "grdAplicacaoDiretaValor");
    btnAdicionaAplicacaoDireta =
        CriaBotaoXE(barraDireta, "btnAdicionaAplicacaoDireta", QStringLiteral("+"),
                    QStringLiteral("Adicionar registro"));
    btnExcluiAplicacaoDireta = CriaBotaoXE(barraDireta, "btnExcluiAplicacaoDireta",
                                           QStringLiteral("-"), QStringLiteral("Excluir registro"));
    btnCopiarAplicacaoDireta =
        CriaBotaoXE(barraDireta, "btnCopiarAplicacaoDireta", QStringLiteral("Copiar"),
                    QStringLiteral("Criar nova regra com base na selecionda"));
    btnAdicionaValorAplicacaoDireta =
        CriaBotaoXE(barraDiretaValor, "btnAdicionaValorAplicacaoDireta", QStringLiteral("+"),
                    QStringLiteral("Adicionar registro"));
    btnExcluiValorAplicacaoDireta =
        CriaBotaoXE(barraDiretaValor, "btnExcluiValorAplicacaoDireta", QStringLiteral("-"),
                    QStringLiteral("Excluir registro"));

    // The inner joins list a rule only if its family and group still exist. A group is matched by
    // family and code together, as the rule stores both.
    Q_Estoque->SQL.SetText(
        QStringLiteral("SELECT G.ID_ALCADA_WF_GRUPO, G.ID_ALCADA_WF, G.CODIGO_FAMILIA, "
                       "G.CODIGO_GRUPO, G.ALCADA_VALOR") +
        ColunasComuns(QStringLiteral("G")) +
        QStringLiteral(", F.NOME FAMILIA_DESCRICAO, GR.NOME GRUPO_DESCRICAO"
                       " FROM ORBEQ_GER.ALCADA_WF_GRUPO G"
                       " JOIN ORBEQ_MAT.FAMILIA F ON F.CODIGO_FAMILIA = G.CODIGO_FAMILIA"
                       " JOIN ORBEQ_MAT.GRUPO GR ON GR.CODIGO_FAMILIA = G.CODIGO_FAMILIA"
                       " AND GR.CODIGO_GRUPO = G.CODIGO_GRUPO") +
        JuncoesNiveis(QStringLiteral("G")) +
        QStringLiteral(" WHERE G.ID_ALCADA_WF = :ID_ALCADA_WF"
                       " ORDER BY G.CODIGO_FAMILIA, G.CODIGO_GRUPO"));
    // The same shape with one cost object in place of family and group. The list is sorted by
    // description, so a new rule can land anywhere in it after a reopen.
    Q_AplicacaoDireta->SQL.SetText(
        QStringLiteral("SELECT C.ID_ALCADA_WF_CUSTO, C.ID_ALCADA_WF, C.CODIGO_OBJETO_CUSTO, "
                       "C.ALCADA_VALOR") +
        ColunasComuns(QStringLiteral("C")) +
        QStringLiteral(", O.DESCRICAO OBJETO_CUSTO_DESCRICAO FROM ORBEQ_GER.ALCADA_WF_CUSTO C"
                       " JOIN ORBEQ_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = "
                       "C.CODIGO_OBJETO_CUSTO") +
        JuncoesNiveis(QStringLiteral("C")) +
        QStringLiteral(" WHERE C.ID_ALCADA_WF = :ID_ALCADA_WF ORDER BY O.DESCRICAO"));
    // Bands are read for one rule at a time and sorted by their limit, lowest first. Here
    // ALCADA_VALOR is an amount, while in the rule tables the column of the same name is a 0 or 1
    // flag.
    Q_EstoqueValor->SQL.SetText(
        QStringLiteral("SELECT V.ID_ALCADA_WF_GRUPO_VALOR, V.ID_ALCADA_WF_GRUPO, V.ALCADA_VALOR") +
        ColunasComuns(QStringLiteral("V")) +
        QStringLiteral(" FROM ORBEQ_GER.ALCADA_WF_GRUPO_VALOR V") +
        JuncoesNiveis(QStringLiteral("V")) +
        QStringLiteral(" WHERE V.ID_ALCADA_WF_GRUPO = :ID_ALCADA_WF_GRUPO"
                       " ORDER BY V.ALCADA_VALOR"));
    Q_AplicacaoDiretaValor->SQL.SetText(
        QStringLiteral("SELECT V.ID_ALCADA_WF_CUSTO_VALOR, V.ID_ALCADA_WF_CUSTO, V.ALCADA_VALOR") +
        ColunasComuns(QStringLiteral("V")) +
        QStringLiteral(" FROM ORBEQ_GER.ALCADA_WF_CUSTO_VALOR V") +
        JuncoesNiveis(QStringLiteral("V")) +
        QStringLiteral(" WHERE V.ID_ALCADA_WF_CUSTO = :ID_ALCADA_WF_CUSTO"
                       " ORDER BY V.ALCADA_VALOR"));

    // The refresh callbacks use the band query, grid and buttons, so the tabs and their buttons
    // have to be built before this.
    ConfiguraRegras(Q_Estoque, QStringLiteral("orbeq_ger.alcada_wf_grupo"),
                    QStringLiteral("ID_ALCADA_WF_GRUPO"),
                    QStringLiteral("ORBEQ_GER.SQ_ALCADA_WF_GRUPO"),
                    {QStringLiteral("FAMILIA_DESCRICAO"), QStringLiteral("GRUPO_DESCRICAO")},
                    [this] { AtualizaValorEstoque(); });
    ConfiguraRegras(
        Q_AplicacaoDireta, QStringLiteral("orbeq_ger.alcada_wf_custo"),
        QStringLiteral("ID_ALCADA_WF_CUSTO"), QStringLiteral("ORBEQ_GER.SQ_ALCADA_WF_CUSTO"),
        {QStringLiteral("OBJETO_CUSTO_DESCRICAO")}, [this] { AtualizaValorAplicacaoDireta(); });
    // Each band query is given its parent rule query, from which a new band takes its key, and its
    // grid, which receives the focus when the amount is refused.
    ConfiguraValores(Q_EstoqueValor, Q_Estoque, QStringLiteral("orbeq_ger.alcada_wf_grupo_valor"),
                     QStringLiteral("ID_ALCADA_WF_GRUPO_VALOR"),
                     QStringLiteral("ID_ALCADA_WF_GRUPO"),
                     QStringLiteral("ORBEQ_GER.SQ_ALCADA_WF_GRUPO_VALOR"), grdEstoqueValor);
    ConfiguraValores(Q_AplicacaoDiretaValor, Q_AplicacaoDireta,
                     QStringLiteral("orbeq_ger.alcada_wf_custo_valor"),
                     QStringLiteral("ID_ALCADA_WF_CUSTO_VALOR"),
                     QStringLiteral("ID_ALCADA_WF_CUSTO"),
                     QStringLiteral("ORBEQ_GER.SQ_ALCADA_WF_CUSTO_VALOR"), grdAplicacaoDiretaValor);
    // Each delete button follows its list as rows come and go, within the delete right.
    for (auto [query, exclui] : {std::pair{Q_Estoque, btnExcluiEstoque},
                                 {Q_EstoqueValor, btnExcluiValor},
                                 {Q_AplicacaoDireta, btnExcluiAplicacaoDireta},
                                 {Q_AplicacaoDiretaValor, btnExcluiValorAplicacaoDireta}}) {
        // One handler serves three events that ConfiguraRegras and ConfiguraValores leave free.
        // Each event holds a single function, so a later assignment to one of them would replace
        // this one.
        const auto segue = [this, query, exclui](Dataset &) {
            exclui->setEnabled(query->Active() && !query->IsEmpty() && Permite(ukDelete));
        };
        query->AfterInsert = segue;
        query->AfterDelete = segue;
        query->AfterCancel = segue;
    }

    grdEstoque->AddColumn(QStringLiteral("ID_ALCADA_WF_GRUPO"), QStringLiteral("Regra #"), 60)
        .SetReadOnly(true);
    grdEstoque->AddColumn(QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("Família"), 60)
        .SetReadOnly(true);
    grdEstoque->AddColumn(QStringLiteral("FAMILIA_DESCRICAO"), QStringLiteral("Descrição"), 160)
        .SetReadOnly(true);
    grdEstoque->AddColumn(QStringLiteral("CODIGO_GRUPO"), QStringLiteral("Grupo"), 60)
        .SetReadOnly(true);
    grdEstoque->AddColumn(QStringLiteral("GRUPO_DESCRICAO"), QStringLiteral("Descrição"), 160)
        .SetReadOnly(true);
    // Posting at once means a tick runs BeforePost and AfterPost without the user leaving the row,
    // and the band grid is enabled or closed straight away.
    grdEstoque->AddColumn(QStringLiteral("ALCADA_VALOR"), QStringLiteral("Alçada Valor"), 80)
        .SetCheckBox()
        .SetImmediatePost(true);
    ConfiguraNiveis(grdEstoque, Q_Estoque);
    grdAplicacaoDireta
        ->AddColumn(QStringLiteral("ID_ALCADA_WF_CUSTO"), QStringLiteral("Regra #"), 60)
        .SetReadOnly(true);
    grdAplicacaoDireta
        ->AddColumn(QStringLiteral("CODIGO_OBJETO_CUSTO"), QStringLiteral("Código Objeto Custo"),
                    100)
        .SetReadOnly(true);
    grdAplicacaoDireta
        ->AddColumn(QStringLiteral("OBJETO_CUSTO_DESCRICAO"), QStringLiteral("Descrição"), 200)
        .SetReadOnly(true);
    grdAplicacaoDireta
        ->AddColumn(QStringLiteral("ALCADA_VALOR"), QStringLiteral("Alçada Valor"), 80)
        .SetCheckBox()
        .SetImmediatePost(true);
    ConfiguraNiveis(grdAplicacaoDireta, Q_AplicacaoDireta);
    // The rule grids keep their highlight for good; in the band grids AtualizaValores turns it on
    // and off.
    DestacaTitulos(grdEstoque, true);
    DestacaTitulos(grdAplicacaoDireta, true);
    // The grid writes and posts the tick itself; an untick the bands forbid is stopped first.
    grdEstoque->OnCheckClick = [this](int, int, bool marcado) {
        // Abort leaves before the grid writes the tick. Only an untick is checked against the
        // bands, because setting the flag cannot leave bands without a rule that uses them.
        VerificaAlteracao(Q_Estoque);
        if (!marcado && BandasImpedem(Q_Estoque))
            Abort();
    };
    grdAplicacaoDireta->OnCheckClick = [this](int, int, bool marcado) {
        VerificaAlteracao(Q_AplicacaoDireta);
        if (!marcado && BandasImpedem(Q_AplicacaoDireta))
            Abort();
    };
    for (auto [grade, query] : {std::pair{grdEstoqueValor, Q_EstoqueValor},
                                {grdAplicacaoDiretaValor, Q_AplicacaoDiretaValor}}) {
        grade->AddColumn(QStringLiteral("ALCADA_VALOR"), QStringLiteral("Alçada até R$"), 100)
            .SetDisplayFormat(QStringLiteral(",0.00"));
        ConfiguraNiveis(grade, query);
    }

    Connect(btnAdicionaEstoque, &QToolButton::clicked, this,
            &TF_Alcadas_Compra_Detalhe::btnAdicionaEstoqueClick);
    Connect(btnExcluiEstoque, &QToolButton::clicked, this,
            &TF_Alcadas_Compra_Detalhe::btnExcluiEstoqueClick);
    Connect(btnAdicionaValor, &QToolButton::clicked, this,
            &TF_Alcadas_Compra_Detalhe::btnAdicionaValorClick);
    Connect(btnExcluiValor, &QToolButton::clicked, this,
            &TF_Alcadas_Compra_Detalhe::btnExcluiValorClick);
    Connect(btnAdicionaAplicacaoDireta, &QToolButton::clicked, this,
            &TF_Alcadas_Compra_Detalhe::btnAdicionaAplicacaoDiretaClick);
    Connect(btnExcluiAplicacaoDireta, &QToolButton::clicked, this,
            &TF_Alcadas_Compra_Detalhe::btnExcluiAplicacaoDiretaClick);
    Connect(btnAdicionaValorAplicacaoDireta, &QToolButton::clicked, this,
            &TF_Alcadas_Compra_Detalhe::btnAdicionaValorAplicacaoDiretaClick);
    Connect(btnExcluiValorAplicacaoDireta, &QToolButton::clicked, this,
            &TF_Alcadas_Compra_Detalhe::btnExcluiValorAplicacaoDiretaClick);
    Connect(btnCopiarEstoque, &QToolButton::clicked, this,
            &TF_Alcadas_Compra_Detalhe::btnCopiarEstoqueClick);
    Connect(btnCopiarAplicacaoDireta, &QToolButton::clicked, this,
            &TF_Alcadas_Compra_Detalhe::btnCopiarAplicacaoDiretaClick);
    // This form's save and new set replace the base's.
    QObject::disconnect(B_Grava, &QToolButton::clicked, nullptr, nullptr);
    // Must follow the disconnect, which removes every receiver of the button's signal and would
    // take this one too.
    Connect(B_Grava, &QToolButton::clicked, this, &TF_Alcadas_Compra_Detalhe::B_GravaClick);
    QObject::disconnect(B_Novo, &QToolButton::clicked, nullptr, nullptr);
    Connect(B_Novo, &QToolButton::clicked, this, &TF_Alcadas_Compra_Detalhe::B_NovoClick);
    // Enter moves on in the grids only; any other control keeps its own Enter.
    SetEnterAsTab(true, EnterInMemo::Memo, EnterInGrid::NextColumn, EnterInOther::Control);
}

void TF_Alcadas_Compra_Detalhe::ConfiguraRegras(Query *regras, const QString &tabela,
                                                const QString &chave, const QString &sequencia,
                                                const QStringList &descricoes,
                                                const std::function<void()> &atualizaValores)
{
    regras->UpdateOptions.UpdateTableName = tabela;
    regras->SetCachedUpdates(true);
    // The handlers take chave and the other names by value, since they run long after this method
    // has returned.
    regras->AfterOpen = [this, regras, chave, descricoes](Dataset &) {
        SetFlagKey(regras, {chave});
        SetFlagField(regras, descricoes + CamposNiveis, 0);
        // The first rule list opened after FormShow has emptied vQuery becomes the target of the
        // approver methods. Later openings, such as the one after a copy, leave the target as it
        // is.
        vQuery = vQuery ? vQuery : regras;
    };
    regras->OnNewRecord = [this, regras, chave, sequencia](Dataset &) {
        // Insert alone gives the row its set and its key; the caller adds only what the rule
        // applies to. ALCADA_VALOR starts at 0, so a new rule has no bands until the user ticks
        // the flag.
        regras->FieldByName(QStringLiteral("ID_ALCADA_WF"))->SetValue(IdConjunto());
        regras->FieldByName(chave)->SetAsFloat(ProximoSequencial(sequencia));
        regras->FieldByName(QStringLiteral("ALCADA_VALOR"))->SetAsInteger(0);
        regras->FieldByName(QStringLiteral("ALTERADO"))->SetAsInteger(1);
    };
    regras->BeforePost = [regras](Dataset &) { CarimbaAlteracao(regras); };
    // The rule is written before its bands are read again, so the bands are looked up for a rule
    // that the database already holds.
    regras->AfterPost = [this, regras, atualizaValores](Dataset &) {
        GravaMarcando(regras);
        atualizaValores();
    };
    // Moving to another rule changes the parent, so its bands, their buttons and the state of
    // their grid all have to follow.
    regras->AfterScroll = [atualizaValores](Dataset &) { atualizaValores(); };
}

void TF_Alcadas_Compra_Detalhe::ConfiguraValores(Query *valores, Query *regras,
                                                 const QString &tabela, const QString &chave,
                                                 const QString &chaveRegra,
                                                 const QString &sequencia, DBGrid *grade)
{
    valores->UpdateOptions.UpdateTableName = tabela;
    valores->SetCachedUpdates(true);
    valores->AfterOpen = [valores, chave](Dataset &) {
        SetFlagKey(valores, {chave});
        SetFlagField(valores, CamposNiveis, 0);
    };
    valores->OnNewRecord = [valores, regras, chave, chaveRegra, sequencia](Dataset &) {
        // The parent key is that of the rule current at the moment of the insert, so the rule list
        // must be standing on the right row.
        valores->FieldByName(chaveRegra)->SetValue(regras->FieldByName(chaveRegra)->Value());
        valores->FieldByName(chave)->SetAsFloat(ProximoSequencial(sequencia));
        valores->FieldByName(QStringLiteral("ALTERADO"))->SetAsInteger(1);
    };
    // Null, zero and negative amounts are refused; 0.01 passes. Abort stops the post, so the row
    // stays open for typing and is neither stamped nor written. The focus is moved only while the
    // grid is enabled.
    valores->BeforePost = [this, valores, grade](Dataset &) {
        Field *valor = valores->FieldByName(QStringLiteral("ALCADA_VALOR"));
        if (valor->IsNull() || valor->AsFloat() <= 0) {
            Dialogs().Warning(QStringLiteral("O valor da Alçada não foi informado!"));
            if (grade->isEnabled())
                FocaColuna(grade, grade->ColumnIndex(QStringLiteral("ALCADA_VALOR")), this);
            Abort();
        }
        CarimbaAlteracao(valores);
    };
    // No reload follows, unlike for rules, so a new band keeps its place in the grid until the
    // query is opened again and sorts it by amount.
    valores->AfterPost = [this, valores](Dataset &) { GravaMarcando(valores); };
}

void TF_Alcadas_Compra_Detalhe::ConfiguraNiveis(DBGrid *grade, Query *query)
{
    for (int n = 1; n <= 4; ++n) {
        const QString campo = QStringLiteral("NOME_N%1").arg(n);
        // The count before AddColumn is the index the new column will get. grdEstoque already has
        // six columns, so its levels take 6 to 9; a band grid has one, so they take 1 to 4.
        const int coluna = grade->ColumnCount();
        // An empty level picks an approver; a filled one unlinks it. Wide enough for an
        // approver's whole name beside the button.
        grade->AddColumn(campo, QStringLiteral("Nível %1").arg(n), 230)
            .SetReadOnly(true)
            .SetCellButton(
                [query, campo] {
                    return query->FieldByName(campo)->AsString().trimmed().isEmpty()
                               ? QStringLiteral("...")
                               : QStringLiteral("X");
                },
                [this, grade, query, coluna] { CelulaNivel(grade, query, coluna); });
    }
    grade->AddColumn(QStringLiteral("ULTIMA_ALTERACAO"), QStringLiteral("Alterado em"), 160)
        .SetReadOnly(true);
    grade->View()->setAlternatingRowColors(true);
    // The text colour is set first and then replaced by red for the change stamp of a row with
    // ALTERADO 1. The tint depends on the title having a colour, so a band grid without highlight
    // keeps its plain background; row 0 uses 0.90 and row 1 uses 0.85.
    grade->OnGetCellStyle = [grade](int row, int column, CellStyle &style) {
        style.foreground = grade->palette().color(QPalette::WindowText);
        if (column == grade->ColumnIndex(QStringLiteral("ULTIMA_ALTERACAO")) &&
            grade->DataSet()->FieldByName(QStringLiteral("ALTERADO"))->AsInteger() == 1)
            style.foreground = Qt::red;
        // Odd rows, drawn in the darker alternate colour, take a darker tint.
        if (const QColor titulo = grade->Column(column).HeaderColor(); titulo.isValid())
            style.background = WithLightness(titulo, row % 2 == 1 ? 0.85 : 0.90);
    };
    // A press anywhere in the grid makes it the current target, so what follows acts on the row
    // and column the user touched last.
    Connect(grade->View(), &QTableView::pressed, this,
            [this, grade, query](const QModelIndex &indice) {
                vQuery = query;
                vNivelView = grade;
                vNivel = indice.column();
            });
}

void TF_Alcadas_Compra_Detalhe::VerificaAlteracao(const Query *query) const
{
    // A row the form added itself (being inserted, or written as new) is still part of the insert.
    VerificaDireito(ukModify, query->RowInsertedHere());
}

DBGrid *TF_Alcadas_Compra_Detalhe::GradeDe(const Query *query) const
{
    // Compares pointers and falls through to the last grid, so it must be given one of the form's
    // four queries; anything else, a null included, also answers grdAplicacaoDiretaValor.
    if (query == Q_Estoque)
        return grdEstoque;
    if (query == Q_EstoqueValor)
        return grdEstoqueValor;
    if (query == Q_AplicacaoDireta)
        return grdAplicacaoDireta;
    return grdAplicacaoDiretaValor;
}

Variant TF_Alcadas_Compra_Detalhe::IdConjunto() const
{
    // Also valid for a set still being inserted, because its key is assigned on insertion.
    return MainTable->FieldByName(QStringLiteral("ID_ALCADA_WF"))->Value();
}

void TF_Alcadas_Compra_Detalhe::FormShow()
{
    PageControl->setCurrentIndex(0);
    TCF_DetailGridXE::FormShow();
    // Emptied before the lists are opened, because AfterOpen sets vQuery only when it is null;
    // otherwise the target of an earlier showing would remain.
    vQuery = nullptr;
    vNivelView = nullptr;
    vNivel = -1;
    dsConjunto->SetDataSet(MainTable);
    qryEmpresa->Close();
    qryEmpresa->Open();
    // The company is chosen only for a set not yet written.
    cbEmpresa->setEnabled(MainTable->State() == dsInsert);
    // Each list is closed before its parameter changes, so it shows the rules of this set and not
    // those of the set shown before. For a set not yet stored the lists come back empty.
    for (Query *regras : {Q_AplicacaoDireta, Q_Estoque}) {
        regras->Close();
        regras->ParamByName(QStringLiteral("ID_ALCADA_WF")).SetValue(IdConjunto());
        regras->Open();
        regras->First();
    }
    for (QToolButton *botao : {btnAdicionaEstoque, btnCopiarEstoque, btnAdicionaAplicacaoDireta,
                               btnCopiarAplicacaoDireta})
        botao->setEnabled(Permite(ukInsert));
    // Called outright so that an empty rule list also closes its band query and disables the band
    // grid and buttons.
    AtualizaValorEstoque();
    AtualizaValorAplicacaoDireta();
    lblUltimaAplicacao->setText(
        MainTable->FieldByName(QStringLiteral("ULTIMA_ALTERACAO"))->AsString());
    lblSituacao->setText(MainTable->FieldByName(QStringLiteral("SITUACAO_DESCRICAO"))->AsString());
    PintaSituacao(int(MainTable->FieldByName(QStringLiteral("SITUACAO"))->AsInteger()));
    FocaColuna(grdEstoque, grdEstoque->ColumnIndex(QStringLiteral("ID_ALCADA_WF_GRUPO")), this);
}

// Changes only the set record held by the form and the label; nothing is written here.
// MarcaConjunto makes the same mark in the database, and the two are used together after a write.
void TF_Alcadas_Compra_Detalhe::MarcaAlteracao()
{
    // Edit is called only when the record is neither being edited nor inserted, so a new set stays
    // an insert.
    if (!Editando(MainTable))
        MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("USUARIO_ALTERACAO"))->SetAsString(UsuarioAtual());
    MainTable->FieldByName(QStringLiteral("DATA_ALTERACAO"))->SetAsDateTime(DataServidor());
    MainTable->FieldByName(QStringLiteral("SITUACAO"))->SetAsInteger(2);
    // The same text the list's SQL gives for SITUACAO 2, since the description column is not
    // computed again until the list is reopened.
    lblSituacao->setText(QStringLiteral("Possui alterações pendentes"));
    PintaSituacao(2);
}

void TF_Alcadas_Compra_Detalhe::PintaSituacao(int situacao)
{
    QPalette cores = lblSituacao->palette();
    // Only an applied set is shown in navy; 0 and 2 are both red. The list form calls this too
    // when its current row changes.
    cores.setColor(QPalette::WindowText, situacao == 1 ? QColor(0, 0, 128) : QColor(Qt::red));
    lblSituacao->setPalette(cores);
}

void TF_Alcadas_Compra_Detalhe::GravaDataSet(Query *query)
{
    if (!query->Active())
        return;
    Database &conexao = ConexaoXE();
    // Only the call that opened the transaction commits it. Inside one opened by a caller, such as
    // GravaMarcando, this method writes and leaves the commit to that caller.
    const bool propria = !conexao.InTransaction();
    if (propria)
        conexao.StartTransaction();
    try {
        // This post runs AfterPost, and so GravaMarcando, which calls this method again inside the
        // transaction already open. The inner call finds the row posted, skips this step and
        // writes it, so the nesting ends there and the outer call has nothing of that row left to
        // send.
        if (Editando(query))
            query->Post();
        // Compared with the database before the write and in the same transaction; a conflict
        // leaves through Abort, and nothing is sent.
        VerificaGravadas(query);
        query->ApplyUpdates(0);
        if (propria)
            conexao.Commit();
    } catch (...) {
        // An inner call may already have rolled back, hence the test.
        if (conexao.InTransaction())
            conexao.Rollback();
        // The row is put back into edit, so the user can correct it and FormClose still counts it
        // as unsaved. An empty list has no row to edit.
        if (!query->IsEmpty() && !Editando(query))
            query->Edit();
        throw;
    }
    // Reached only when the write went through; after a failure the changes stay cached for
    // another attempt.
    query->CommitUpdates();
}

void TF_Alcadas_Compra_Detalhe::VerificaGravadas(Query *query)
{
    // The stamps every save rewrites say nothing of what the user changed.
    static const QStringList carimbos = {QStringLiteral("ALTERADO"), QStringLiteral("DATA_CRIACAO"),
                                         QStringLiteral("USUARIO_CRIACAO"),
                                         QStringLiteral("DATA_ALTERACAO"),
                                         QStringLiteral("USUARIO_ALTERACAO")};
    // One result speaks for the whole query. Nenhuma lets the write go on; a row changed or
    // deleted by someone else shows its own message, and both cases then reach Abort.
    switch (VerificaLinhasAlteradas(*query, carimbos)) {
    case LinhaConcorrente::Nenhuma:
        return;
    case LinhaConcorrente::Alterada:
        Dialogs().Error(QStringLiteral("ATENÇÃO! Esta Alçada foi alterada por outro usuário! Por "
                                       "favor, saia e entre novamente nesta Alçada para Atualizar "
                                       "sua tela!"));
        break;
    case LinhaConcorrente::Excluida:
        Dialogs().Error(QStringLiteral("ATENÇÃO! Este registro da Alçada foi excluído por outro "
                                       "usuário! Por favor, saia e entre novamente nesta Alçada "
                                       "para Atualizar sua tela!"));
        break;
    }
    // Abort raises EAbort, which makes GravaDataSet roll back. GravaPendentes catches it without
    // another message, since the user has just seen one.
    Abort();
}

void TF_Alcadas_Compra_Detalhe::MarcaConjunto()
{
    // Plain SQL and not a change to MainTable: the mark is committed with the caller's transaction
    // and does not wait for the set record to be saved. The set must already be stored, or the
    // UPDATE matches no row.
    ConexaoXE().Exec(QStringLiteral("UPDATE ORBEQ_GER.ALCADA_WF SET SITUACAO = 2, "
                                    "USUARIO_ALTERACAO = :1, DATA_ALTERACAO = SYSDATE() "
                                    "WHERE ID_ALCADA_WF = :2"),
                     {Variant(UsuarioAtual()), IdConjunto()});
}

void TF_Alcadas_Compra_Detalhe::GravaMarcando(Query *query)
{
    // The set is marked changed in the write's own transaction, so an applied set offers Aplicar
    // again whatever happens to the form afterwards. A transaction already open (Grava, Novo)
    // is joined.
    Database &conexao = ConexaoXE();
    const bool propria = !conexao.InTransaction();
    if (propria)
        conexao.StartTransaction();
    try {
        // The mark and the rows share the transaction, so a refused row also takes back the mark.
        MarcaConjunto();
        GravaDataSet(query);
        if (propria)
            conexao.Commit();
    } catch (...) {
        if (conexao.InTransaction())
            conexao.Rollback();
        throw;
    }
    // The form's own record and label change only after the write has succeeded.
    MarcaAlteracao();
}

void TF_Alcadas_Compra_Detalhe::AtualizaValores(Query *regras, Query *valores, DBGrid *grade,
                                                QToolButton *adiciona, QToolButton *exclui,
                                                const QString &chaveRegra)
{
    // Bands apply only to a current rule whose flag is 1. With no rule, or with the flag at 0, the
    // band grid is disabled, loses its highlight, and both of its buttons are off.
    const bool porValor = regras->Active() && !regras->IsEmpty() &&
                          regras->FieldByName(QStringLiteral("ALCADA_VALOR"))->AsInteger() == 1;
    grade->setEnabled(porValor);
    DestacaTitulos(grade, porValor);
    adiciona->setEnabled(porValor && Permite(ukInsert));
    // Closed in every case, so the bands of the previous rule never stay on screen. The query is
    // opened again only for a rule that uses bands.
    valores->Close();
    if (porValor) {
        valores->ParamByName(chaveRegra).SetValue(regras->FieldByName(chaveRegra)->Value());
        valores->Open();
    }
    // porValor comes first, so IsEmpty is asked only of a query that was opened just above.
    exclui->setEnabled(porValor && !valores->IsEmpty() && Permite(ukDelete));
}

void TF_Alcadas_Compra_Detalhe::AtualizaValorEstoque()
{
    AtualizaValores(Q_Estoque, Q_EstoqueValor, grdEstoqueValor, btnAdicionaValor, btnExcluiValor,
                    QStringLiteral("ID_ALCADA_WF_GRUPO"));
    // The rule list's own delete button is set here as well, because this method runs whenever the
    // current rule changes.
    btnExcluiEstoque->setEnabled(Q_Estoque->Active() && !Q_Estoque->IsEmpty() && Permite(ukDelete));
}

void TF_Alcadas_Compra_Detalhe::AtualizaValorAplicacaoDireta()
{
    AtualizaValores(Q_AplicacaoDireta, Q_AplicacaoDiretaValor, grdAplicacaoDiretaValor,
                    btnAdicionaValorAplicacaoDireta, btnExcluiValorAplicacaoDireta,
                    QStringLiteral("ID_ALCADA_WF_CUSTO"));
    btnExcluiAplicacaoDireta->setEnabled(Q_AplicacaoDireta->Active() &&
                                         !Q_AplicacaoDireta->IsEmpty() && Permite(ukDelete));
}

bool TF_Alcadas_Compra_Detalhe::GravaConjuntoNovo()
{
    // A set that is already stored needs nothing, so the method can be called before every
    // insertion. False means the user was told why and the caller must stop.
    if (MainTable->State() != dsInsert)
        return true;
    // A company may have one set only. The test comes before the write and uses the company as
    // chosen in the form.
    if (ConexaoXE()
            .Value(QStringLiteral(
                       "SELECT COUNT(*) FROM ORBEQ_GER.ALCADA_WF WHERE CODIGO_EMPRESA = :1"),
                   {MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()})
            .AsInteger() > 0) {
        Dialogs().Warning(QStringLiteral("Já existem regras de alçada para esta empresa."));
        return false;
    }
    Grava();
    // Back in edit after the save, so later marks have an open record. The state is no longer
    // dsInsert, and the next call returns true at once.
    MainTable->Edit();
    return true;
}

bool TF_Alcadas_Compra_Detalhe::SalvaPendentes(Query *query)
{
    if (!query->Active())
        return true;
    // Posting already writes the row through AfterPost, so the question below concerns only
    // changes that are still in the cache afterwards.
    if (Editando(query))
        query->Post();
    if (!query->UpdatesPending())
        return true;
    // Answering no keeps the changes and returns false, which makes the caller give up the new
    // row.
    if (Dialogs().Confirmation(QStringLiteral("Há alterações não salvas, deseja salvar e continuar "
                                              "adicionando um novo registro?"),
                               Buttons::YesNo) != mrYes)
        return false;
    GravaDataSet(query);
    return true;
}

void TF_Alcadas_Compra_Detalhe::AdicionaRegra(Query *regras, const QString &sql,
                                              const QStringList &campos)
{
    VerificaDireito(ukInsert);
    // Open work is settled first and the set stored next, so a user who declines to save does not
    // create the set either.
    if (!SalvaPendentes(regras) || !GravaConjuntoNovo())
        return;
    // The picker comes before Insert, so a cancel leaves no half-made row in the list.
    const std::optional<QStringList> linha = Pesquisa(sql);
    if (!linha)
        return;
    regras->Insert();
    // Columns are matched by position: for stock, value 0 goes to CODIGO_FAMILIA and value 2 to
    // CODIGO_GRUPO. The loop ends with the shorter of the two lists.
    for (int i = 0; i < campos.size() && i < linha->size(); ++i)
        regras->FieldByName(campos.at(i))->SetAsString(linha->at(i));
    vQuery = regras;
    DBGrid *grade = GradeDe(regras);
    // The row stays in insertion with the cursor on the first approver level; it is stamped and
    // written only when it is posted.
    FocaColuna(grade, grade->ColumnIndex(QStringLiteral("NOME_N1")), this);
}

// The order of the columns is part of the contract: AdicionaRegra pairs them with its field list,
// and CopiaRegra reads the family at 0 and the group at 2. The set's key is put into the text as a
// number because the picker receives SQL text and no parameters.
QString TF_Alcadas_Compra_Detalhe::SqlFamiliaGrupo() const
{
    // Only what has no rule in this set: readers look rules up per company.
    return QStringLiteral("SELECT F.CODIGO_FAMILIA \"Família\", F.NOME \"Descrição Família\", "
                          "G.CODIGO_GRUPO \"Grupo\", G.NOME \"Descrição Grupo\" "
                          "FROM ORBEQ_MAT.GRUPO G JOIN ORBEQ_MAT.FAMILIA F "
                          "ON F.CODIGO_FAMILIA = G.CODIGO_FAMILIA "
                          "WHERE NOT EXISTS (SELECT 1 FROM ORBEQ_GER.ALCADA_WF_GRUPO A "
                          "WHERE A.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND A.CODIGO_GRUPO = "
                          "G.CODIGO_GRUPO AND A.ID_ALCADA_WF = %1) "
                          "ORDER BY F.CODIGO_FAMILIA, G.CODIGO_GRUPO")
        .arg(qlonglong(IdConjunto().AsInteger()));
}

QString TF_Alcadas_Compra_Detalhe::SqlObjetoCusto() const
{
    // The code has to stay first: CopiaRegra takes value 0 as the cost object.
    return QStringLiteral("SELECT O.CODIGO_OBJETO_CUSTO \"Código\", O.DESCRICAO "
                          "\"Descrição\" FROM ORBEQ_GER.OBJETO_CUSTO O "
                          "WHERE NOT EXISTS (SELECT 1 FROM ORBEQ_GER.ALCADA_WF_CUSTO A "
                          "WHERE A.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO "
                          "AND A.ID_ALCADA_WF = %1) ORDER BY O.DESCRICAO")
        .arg(qlonglong(IdConjunto().AsInteger()));
}

void TF_Alcadas_Compra_Detalhe::btnAdicionaEstoqueClick()
{
    // The SQL is built before AdicionaRegra stores a new set, which works because the set has its
    // key from the moment it is inserted.
    AdicionaRegra(Q_Estoque, SqlFamiliaGrupo(),
                  {QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("FAMILIA_DESCRICAO"),
                   QStringLiteral("CODIGO_GRUPO"), QStringLiteral("GRUPO_DESCRICAO")});
}

void TF_Alcadas_Compra_Detalhe::btnAdicionaAplicacaoDiretaClick()
{
    AdicionaRegra(
        Q_AplicacaoDireta, SqlObjetoCusto(),
        {QStringLiteral("CODIGO_OBJETO_CUSTO"), QStringLiteral("OBJETO_CUSTO_DESCRICAO")});
}

void TF_Alcadas_Compra_Detalhe::ExcluiRegra(Query *regras, Query *valores)
{
    if (!regras->Active() || regras->IsEmpty())
        return;
    VerificaDireito(ukDelete, regras->RowInsertedHere());
    // The open band list belongs to the current rule, so one band in it is enough to refuse. The
    // user has to delete the bands first.
    if (valores->Active() && !valores->IsEmpty()) {
        Dialogs().Warning(ValoresRelacionados + QStringLiteral("excluir o registro."));
        return;
    }
    // ExcluiValor confirms, deletes and writes for any of the four queries, so rules use it too.
    ExcluiValor(regras);
}

void TF_Alcadas_Compra_Detalhe::ExcluiValor(Query *valores)
{
    if (!valores->Active() || valores->IsEmpty())
        return;
    VerificaDireito(ukDelete, valores->RowInsertedHere());
    if (Dialogs().Confirmation(QStringLiteral("Confirma a exclusão do registro?"),
                               Buttons::YesNo) != mrYes)
        return;
    // Delete takes the row out of the cached list only; GravaMarcando removes it from the database
    // and marks the set in the same transaction.
    valores->Delete();
    GravaMarcando(valores);
}

void TF_Alcadas_Compra_Detalhe::AdicionaValor(Query *valores)
{
    VerificaDireito(ukInsert);
    // The same order as for a rule, but with no picker: OnNewRecord supplies the keys and the user
    // types the amount.
    if (!SalvaPendentes(valores) || !GravaConjuntoNovo())
        return;
    valores->Insert();
    vQuery = valores;
    DBGrid *grade = GradeDe(valores);
    if (grade->isEnabled())
        FocaColuna(grade, grade->ColumnIndex(QStringLiteral("ALCADA_VALOR")), this);
}

void TF_Alcadas_Compra_Detalhe::btnExcluiEstoqueClick()
{
    ExcluiRegra(Q_Estoque, Q_EstoqueValor);
    // Another rule may be current now, so its bands have to be shown in place of those of the
    // deleted one.
    AtualizaValorEstoque();
}

void TF_Alcadas_Compra_Detalhe::btnExcluiAplicacaoDiretaClick()
{
    ExcluiRegra(Q_AplicacaoDireta, Q_AplicacaoDiretaValor);
    AtualizaValorAplicacaoDireta();
}

void TF_Alcadas_Compra_Detalhe::btnAdicionaValorClick()
{
    AdicionaValor(Q_EstoqueValor);
}

void TF_Alcadas_Compra_Detalhe::btnAdicionaValorAplicacaoDiretaClick()
{
    AdicionaValor(Q_AplicacaoDiretaValor);
}

void TF_Alcadas_Compra_Detalhe::btnExcluiValorClick()
{
    ExcluiValor(Q_EstoqueValor);
    // Opens the band list again, which also turns the delete button off once the last band is
    // gone.
    AtualizaValorEstoque();
}

void TF_Alcadas_Compra_Detalhe::btnExcluiValorAplicacaoDiretaClick()
{
    ExcluiValor(Q_AplicacaoDiretaValor);
    AtualizaValorAplicacaoDireta();
}

// Answers true when the flag may not be cleared, after telling the user. The count is taken in the
// database and not from the grid, so it does not depend on the band list being open.
bool TF_Alcadas_Compra_Detalhe::BandasImpedem(Query *regras)
{
    // The table and key are chosen by comparing pointers; a query other than Q_Estoque is treated
    // as the cost object list.
    const bool estoque = regras == Q_Estoque;
    const QString sql = estoque ? QStringLiteral("SELECT COUNT(*) FROM "
                                                 "ORBEQ_GER.ALCADA_WF_GRUPO_VALOR WHERE "
                                                 "ID_ALCADA_WF_GRUPO = :1")
                                : QStringLiteral("SELECT COUNT(*) FROM "
                                                 "ORBEQ_GER.ALCADA_WF_CUSTO_VALOR WHERE "
                                                 "ID_ALCADA_WF_CUSTO = :1");
    const QString chave =
        estoque ? QStringLiteral("ID_ALCADA_WF_GRUPO") : QStringLiteral("ID_ALCADA_WF_CUSTO");
    if (ConexaoXE().Value(sql, {regras->FieldByName(chave)->Value()}).AsInteger() == 0)
        return false;
    Dialogs().Warning(ValoresRelacionados + QStringLiteral("desmarcar esta opção."));
    // A row in edit gets its 1 back, so the tick on screen agrees with the bands that still exist.
    // Outside an edit the field is not touched.
    if (Editando(regras))
        regras->FieldByName(QStringLiteral("ALCADA_VALOR"))->SetAsInteger(1);
    estoque ? AtualizaValorEstoque() : AtualizaValorAplicacaoDireta();
    return true;
}

void TF_Alcadas_Compra_Detalhe::AlteraAlcadaValor(Query *regras, bool marcado)
{
    if (!regras->Active() || regras->IsEmpty())
        return;
    // The same checks as a click in the grid, in the same order: first the right, then the bands.
    VerificaAlteracao(regras);
    if (!marcado && BandasImpedem(regras))
        return;
    if (!Editando(regras))
        regras->Edit();
    regras->FieldByName(QStringLiteral("ALCADA_VALOR"))->SetAsInteger(marcado ? 1 : 0);
    // The post does the rest: it stamps the row, writes it, marks the set and reloads the bands
    // for the new flag.
    regras->Post();
}

void TF_Alcadas_Compra_Detalhe::EscolheAprovador(int nivel)
{
    if (!vQuery || !vQuery->Active() || vQuery->IsEmpty())
        return;
    VerificaAlteracao(vQuery);
    if (!Editando(vQuery))
        vQuery->Edit();
    // The approver methods read this row by position: 1 is the name and 2 the username. Only
    // employees with a username are offered, because the username is what the level stores.
    const std::optional<QStringList> linha = Pesquisa(QStringLiteral(
        "SELECT ID_ENTIDADE \"ID\", NOME \"Nome\", USERNAME \"Username\" "
        "FROM ORBEQ_RH.FUNCIONARIO WHERE SITUACAO = 'A' AND USERNAME IS NOT NULL ORDER BY NOME"));
    if (!linha || linha->size() < 3)
        return;
    // The name is for display and is never written to the rule; NIVEL_n holds the username, from
    // which the join finds the name at the next opening. The row stays in edit until it is posted.
    vQuery->FieldByName(QStringLiteral("NOME_N%1").arg(nivel))->SetAsString(linha->at(1));
    vQuery->FieldByName(QStringLiteral("NIVEL_%1").arg(nivel))->SetAsString(linha->at(2));
    // On to the next cell of the same row; the last one stays.
    if (vNivelView && vNivelView == GradeDe(vQuery) && vNivel >= 0) {
        // From NOME_N1 at index 6 of grdEstoque the cursor goes to 7, or further if that column is
        // hidden. When no visible column is left it stays on vNivel.
        int proxima = vNivel + 1;
        while (proxima < vNivelView->ColumnCount() && !vNivelView->Column(proxima).Visible())
            ++proxima;
        FocaColuna(vNivelView, proxima < vNivelView->ColumnCount() ? proxima : vNivel, this);
    }
}

void TF_Alcadas_Compra_Detalhe::DesvinculaAprovador(int nivel)
{
    if (!vQuery || !vQuery->Active() || vQuery->IsEmpty())
        return;
    VerificaAlteracao(vQuery);
    if (Dialogs().Confirmation(QStringLiteral("Desvincluar o Funcionário da alçada nesse nível?"),
                               Buttons::YesNo) != mrYes)
        return;
    if (!Editando(vQuery))
        vQuery->Edit();
    // The empty name turns the cell button back to "...", and the Null username makes the join
    // find no employee.
    vQuery->FieldByName(QStringLiteral("NOME_N%1").arg(nivel))->SetAsString(QString());
    vQuery->FieldByName(QStringLiteral("NIVEL_%1").arg(nivel))->Clear();
    // Written at once, unlike a choice in EscolheAprovador, which leaves the row in edit.
    vQuery->Post();
}

void TF_Alcadas_Compra_Detalhe::GravaPendentes(const std::function<void()> &depois)
{
    ExecutaOnExit();
    try {
        // A company that already has a set is refused before anything is written.
        if (!GravaConjuntoNovo())
            return;
        // Bands go before rules, because posting a rule runs AtualizaValores, which closes the
        // band query, and a band not yet written would be lost with it.
        for (Query *query : {Q_EstoqueValor, Q_AplicacaoDiretaValor, Q_Estoque, Q_AplicacaoDireta})
            GravaDataSet(query);
        // Runs only when all four queries got through, so the form is not closed, and no new set
        // started, over unsaved rows.
        depois();
    } catch (const EAbort &) {
    } catch (const std::exception &erro) {
        // The form stays open with the user's data.
        Dialogs().Warning(ExceptionMessage(erro));
    }
}

void TF_Alcadas_Compra_Detalhe::B_GravaClick()
{
    GravaPendentes([this] {
        // Puts the set record into edit with situation 2, which gives Grava a changed record to
        // write even if only rules or bands were touched.
        MarcaAlteracao();
        Grava();
        Close();
    });
}

void TF_Alcadas_Compra_Detalhe::B_NovoClick()
{
    // The class name is needed: without it this handler would call itself instead of the base's.
    GravaPendentes([this] { TCF_DetailGridXE::B_NovoClick(); });
}

void TF_Alcadas_Compra_Detalhe::FormClose(CloseAction &Action)
{
    const std::initializer_list<Query *> consultas = {Q_Estoque, Q_EstoqueValor, Q_AplicacaoDireta,
                                                      Q_AplicacaoDiretaValor};
    bool pendente = false;
    for (Query *query : consultas) {
        try {
            // Posting also writes, so a row that is in order is saved here without a question. One
            // that is refused stays in edit and is counted below. An EAbort passes without a
            // message because its source has already shown one.
            if (query->Active() && Editando(query))
                query->Post();
        } catch (const EAbort &) {
        } catch (const std::exception &erro) {
            Dialogs().Warning(ExceptionMessage(erro));
        }
        pendente = pendente || (query->Active() && (Editando(query) || query->UpdatesPending()));
    }
    if (pendente) {
        if (Dialogs().Confirmation(QStringLiteral("Há alterações realizadas que não foram salvas, "
                                                  "deseja realmente sair sem salvá-las?"),
                                   Buttons::YesNo) != mrYes) {
            // The form stays open with everything as it was; the user can correct the rows and
            // close again.
            Action = CloseAction::caNone;
            return;
        }
        for (Query *query : consultas)
            if (query->Active()) {
                // Cancel drops the row being typed and CancelUpdates the posted rows still in the
                // cache; both are needed to discard everything.
                if (Editando(query))
                    query->Cancel();
                query->CancelUpdates();
            }
    }
    // What was written is already marked on the set in the database; the list reads it again.
    if (Editando(MainTable))
        MainTable->Cancel();
}

void TF_Alcadas_Compra_Detalhe::CopiaRegra(Query *regras)
{
    if (!regras->Active() || regras->IsEmpty())
        return;
    VerificaDireito(ukInsert);
    const bool estoque = regras == Q_Estoque;
    // The picker offers only targets without a rule in this set, so a copy cannot double an
    // existing one.
    const std::optional<QStringList> linha =
        Pesquisa(estoque ? SqlFamiliaGrupo() : SqlObjetoCusto());
    // Stock reads values 0 and 2, so it needs three columns; the cost object reads only value 0.
    if (!linha || linha->size() < (estoque ? 3 : 1))
        return;
    const QString chave =
        estoque ? QStringLiteral("ID_ALCADA_WF_GRUPO") : QStringLiteral("ID_ALCADA_WF_CUSTO");
    const Variant origem = regras->FieldByName(chave)->Value();
    // The key is drawn beforehand, because the rule, its bands and the final Locate all need it.
    const Variant novo = Variant(
        qlonglong(ProximoSequencial(estoque ? QStringLiteral("ORBEQ_GER.SQ_ALCADA_WF_GRUPO")
                                            : QStringLiteral("ORBEQ_GER.SQ_ALCADA_WF_CUSTO"))));
    const Variant usuario(UsuarioAtual());
    Database &conexao = ConexaoXE();
    // The rule and its bands stand or fall together, with the set's mark.
    try {
        conexao.StartTransaction();
        if (estoque) {
            // The database copies the stored row, so edits not yet written are not part of the
            // copy. The target comes from :3 and :4 and the flag and levels from the source in :5;
            // the copy counts as created now, with no alteration and ALTERADO at 1.
            conexao.Exec(
                QStringLiteral(
                    "INSERT INTO ORBEQ_GER.ALCADA_WF_GRUPO (ID_ALCADA_WF_GRUPO, ID_ALCADA_WF, "
                    "DATA_CRIACAO, USUARIO_CRIACAO, DATA_ALTERACAO, USUARIO_ALTERACAO, "
                    "CODIGO_FAMILIA, CODIGO_GRUPO, ALCADA_VALOR, NIVEL_1, NIVEL_2, NIVEL_3, "
                    "NIVEL_4, ALTERADO) SELECT :1, ID_ALCADA_WF, SYSDATE(), :2, NULL, NULL, :3, "
                    ":4, ALCADA_VALOR, NIVEL_1, NIVEL_2, NIVEL_3, NIVEL_4, 1 "
                    "FROM ORBEQ_GER.ALCADA_WF_GRUPO WHERE ID_ALCADA_WF_GRUPO = :5"),
                {novo, usuario, Variant(linha->at(0).toLongLong()),
                 Variant(linha->at(2).toLongLong()), origem});
            // One statement copies all bands, each with a key of its own from nextval, and ties
            // them to the new rule through :1. A source without bands inserts nothing.
            conexao.Exec(
                QStringLiteral(
                    "INSERT INTO ORBEQ_GER.ALCADA_WF_GRUPO_VALOR (ID_ALCADA_WF_GRUPO_VALOR, "
                    "ID_ALCADA_WF_GRUPO, DATA_CRIACAO, USUARIO_CRIACAO, DATA_ALTERACAO, "
                    "USUARIO_ALTERACAO, ALCADA_VALOR, NIVEL_1, NIVEL_2, NIVEL_3, NIVEL_4) "
                    "SELECT nextval('orbeq_ger.sq_alcada_wf_grupo_valor'), :1, SYSDATE(), :2, "
                    "NULL, NULL, ALCADA_VALOR, NIVEL_1, NIVEL_2, NIVEL_3, NIVEL_4 "
                    "FROM ORBEQ_GER.ALCADA_WF_GRUPO_VALOR WHERE ID_ALCADA_WF_GRUPO = :3"),
                {novo, usuario, origem});
        } else {
            // The same copy with one target value, so the source key is :4 here and not :5.
            conexao.Exec(
                QStringLiteral(
                    "INSERT INTO ORBEQ_GER.ALCADA_WF_CUSTO (ID_ALCADA_WF_CUSTO, ID_ALCADA_WF, "
                    "DATA_CRIACAO, USUARIO_CRIACAO, DATA_ALTERACAO, USUARIO_ALTERACAO, "
                    "CODIGO_OBJETO_CUSTO, ALCADA_VALOR, NIVEL_1, NIVEL_2, NIVEL_3, NIVEL_4, "
                    "ALTERADO) SELECT :1, ID_ALCADA_WF, SYSDATE(), :2, NULL, NULL, :3, "
                    "ALCADA_VALOR, NIVEL_1, NIVEL_2, NIVEL_3, NIVEL_4, 1 "
                    "FROM ORBEQ_GER.ALCADA_WF_CUSTO WHERE ID_ALCADA_WF_CUSTO = :4"),
                {novo, usuario, Variant(linha->at(0).toLongLong()), origem});
            conexao.Exec(
                QStringLiteral(
                    "INSERT INTO ORBEQ_GER.ALCADA_WF_CUSTO_VALOR (ID_ALCADA_WF_CUSTO_VALOR, "
                    "ID_ALCADA_WF_CUSTO, DATA_CRIACAO, USUARIO_CRIACAO, DATA_ALTERACAO, "
                    "USUARIO_ALTERACAO, ALCADA_VALOR, NIVEL_1, NIVEL_2, NIVEL_3, NIVEL_4) "
                    "SELECT nextval('orbeq_ger.sq_alcada_wf_custo_valor'), :1, SYSDATE(), :2, "
                    "NULL, NULL, ALCADA_VALOR, NIVEL_1, NIVEL_2, NIVEL_3, NIVEL_4 "
                    "FROM ORBEQ_GER.ALCADA_WF_CUSTO_VALOR WHERE ID_ALCADA_WF_CUSTO = :3"),
                {novo, usuario, origem});
        }
        // Part of the same transaction: an applied set must not gain a rule without being marked
        // as changed.
        MarcaConjunto();
        conexao.Commit();
    } catch (const std::exception &erro) {
        if (conexao.InTransaction())
            conexao.Rollback();
        Dialogs().Warning(ExceptionMessage(erro));
        // Everything was rolled back, so the list is still right and is not opened again.
        return;
    }
    MarcaAlteracao();
    if (estoque)
        Dialogs().Information(QStringLiteral("Cópia realizada com sucesso."));
    // The rows were inserted by SQL without passing through the query, so it has to be read again
    // to show them.
    regras->Close();
    regras->Open();
    // On the copy itself: the list's order puts it among the others, not always last.
    regras->Locate(chave, novo);
}

void TF_Alcadas_Compra_Detalhe::btnCopiarEstoqueClick()
{
    CopiaRegra(Q_Estoque);
}

void TF_Alcadas_Compra_Detalhe::btnCopiarAplicacaoDiretaClick()
{
    CopiaRegra(Q_AplicacaoDireta);
}

void TF_Alcadas_Compra_Detalhe::CelulaNivel(DBGrid *grade, Query *query, int coluna)
{
    // Set before the calls below, because EscolheAprovador and DesvinculaAprovador receive only
    // the level and take query, grid and column from these members.
    vQuery = query;
    vNivelView = grade;
    vNivel = coluna;
    if (coluna < 0 || coluna >= grade->ColumnCount())
        return;
    const QString campo = grade->Column(coluna).FieldName();
    // Only the approver columns hold a level; any other column ends here.
    if (!campo.startsWith(QStringLiteral("NOME_N")))
        return;
    // The last character is the level: NOME_N3 gives 3. This holds as long as levels have one
    // digit.
    const int nivel = campo.right(1).toInt();
    // An empty level picks an approver; a filled one offers to unlink it.
    if (query->FieldByName(campo)->AsString().trimmed().isEmpty())
        EscolheAprovador(nivel);
    else
        DesvinculaAprovador(nivel);
}
