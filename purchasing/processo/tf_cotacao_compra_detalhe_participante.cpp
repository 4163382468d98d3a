/*
 * Offers two searchable supplier lists for a purchase process and hands the rows picked in one of
 * them to the detail form. Both lists come from the SQL built by SqlLista, in which two marker
 * lines show where a search condition and a sort order belong; Pesquisa and Ordena replace the
 * lines at their marker and reopen the query. FormShow binds the process keys, which the searches
 * do not bind again, so it must run before them. B_OKClick collects the supplier codes from the
 * grid found by GradeAtiva, and AdicionaFornecedor checks each one before calling the detail
 * form's InsereFornecedor.
 */
#include "purchasing/processo/tf_cotacao_compra_detalhe_participante.h"

#include "core/dialogs/colunas_servidor.h"
#include "core/reports/tf_loading.h"
#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/data_source.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialog_service.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace vex::platform;

TF_CotacaoCompraDetalheParticipante *F_CotacaoCompraDetalheParticipante = nullptr;

namespace {

// SQL comments that serve as anchors. Pesquisa and Ordena find them with IndexOf and then delete
// and insert whole lines, so each marker must keep a line of its own and WHERE must stay above
// ORDER BY.
const char *const MarcaWhere = "/* Clausula WHERE */";
const char *const MarcaOrderBy = "/* Clausula ORDER BY */";

// The suppliers registered for a material requested in the process, or for its family and group.
const char *const SqlSugeridos = R"(            SELECT MF.CODIGO_FORNECEDOR
              FROM ORBEQ_MAT.MATERIAL_FORNECEDOR MF
              JOIN ORBEQ_MAT.SOLICITACAO_COMPRA S ON S.CODIGO_MATERIAL = MF.CODIGO_MATERIAL
             WHERE S.ANO_PROCESSO = :ano_processo AND S.NUMERO_PROCESSO = :numero_processo
            UNION
            SELECT GF.CODIGO_FORNECEDOR
              FROM ORBEQ_MAT.GRUPO_FORNECEDOR GF
              JOIN ORBEQ_MAT.MATERIAL M ON M.CODIGO_FAMILIA = GF.CODIGO_FAMILIA
                                       AND M.CODIGO_GRUPO = GF.CODIGO_GRUPO
              JOIN ORBEQ_MAT.SOLICITACAO_COMPRA S ON S.CODIGO_MATERIAL = M.CODIGO_MATERIAL
             WHERE S.ANO_PROCESSO = :ano_processo AND S.NUMERO_PROCESSO = :numero_processo)";

// Both lists share the select and the subquery; IN against NOT IN is what keeps a supplier from
// showing up in both.
QString SqlLista(bool sugeridos)
{
    // The text ends with the outer "FROM (" still open; each branch below closes it at a different
    // place. The quoted titles are the field names that the grids, the searches and
    // AdicionaFornecedor's caller use, so they cannot be reworded here alone.
    QString sql = QStringLiteral(R"(SELECT /*PRG #7128*/ * FROM (
SELECT F.CODIGO_FORNECEDOR "Fornecedor",
       COALESCE(F.RAZAO_SOCIAL, ' ') "Razão Social",
       COALESCE(F.NOME_FANTASIA, ' ') "Nome Fantasia",
       ORBEQ.SO_NUMERO(F.CGC) "CNPJ",
       SUBSTR(CASE WHEN E.TIPO_PESSOA = 'J' THEN ORBEQ.FORMATA_CNPJ(F.CGC)
                   ELSE ORBEQ.FORMATA_CPF(F.CGC) END, 1, 20) CNPJ_FORMATADO
  FROM ORBEQ_MAT.FORNECEDOR F
  JOIN ORBEQ_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE
 WHERE ORBEQ_MAT.SITUACAO_FORNECEDOR(F.CODIGO_FORNECEDOR) <> 'B'
   AND NOT EXISTS (SELECT 1 FROM ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR CF
                    WHERE CF.ID_COTACAO_COMPRA = :id_cotacao_compra
                      AND CF.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR)
   AND F.CODIGO_FORNECEDOR %1 (
%2)
)");
    // The form of arg with two strings fills both places in one pass, so nothing inside the
    // inserted subquery can be taken for a place marker.
    sql = sql.arg(sugeridos ? QStringLiteral("IN") : QStringLiteral("NOT IN"),
                  QString::fromUtf8(SqlSugeridos));
    // The filter of "Sugeridos" works on the outer select's titles; that of "Todos" inside, on the
    // table's columns, and closes the inner select itself.
    if (sugeridos)
        sql += QStringLiteral(") sugeridos\n%1\n%2")
                   .arg(QLatin1String(MarcaWhere), QLatin1String(MarcaOrderBy));
    else
        sql += QStringLiteral("%1\n) todos\n%2")
                   .arg(QLatin1String(MarcaWhere), QLatin1String(MarcaOrderBy));
    return sql;
}

// These texts are the entries of the field combo and also the column titles in the select, and
// their position is the key into ColunasTodos. A changed text or order has to be carried through
// all three.
const QStringList Campos = {QStringLiteral("Fornecedor"), QStringLiteral("Razão Social"),
                            QStringLiteral("Nome Fantasia"), QStringLiteral("CNPJ")};
// Predicado goes by position: 0 to 2 are the pattern searches, and from 3 on the text itself is
// the SQL operator. A new entry that is not an operator needs its own case there.
const QStringList Operadores = {
    QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
    QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
    QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};

// The condition on the typed value, always the bound parameter :pParametro. An empty value is
// bound as NULL: in a pattern it counts as empty text, so that an empty search lists everything.
QString Predicado(int operador)
{
    switch (operador) {
    case 0:
        return QStringLiteral("LIKE ('%' || COALESCE(:pParametro, '') || '%')");
    case 1:
        return QStringLiteral("LIKE (COALESCE(:pParametro, '') || '%')");
    case 2:
        return QStringLiteral("LIKE ('%' || COALESCE(:pParametro, ''))");
    default:
        // Position 5, for example, gives "<= :pParametro". The searched columns are text, so the
        // comparison goes character by character and "10" counts as less than "9". The "="
        // fallback covers a position outside the list.
        return Operadores.value(operador, QStringLiteral("=")) + QStringLiteral(" :pParametro");
    }
}

// The column of "Todos" a field searches; the code and the tax number as text, the tax number
// by its digits, as the typed value is.
const QStringList ColunasTodos = {
    QStringLiteral("CAST(F.CODIGO_FORNECEDOR AS text)"), QStringLiteral("F.RAZAO_SOCIAL"),
    QStringLiteral("F.NOME_FANTASIA"), QStringLiteral("ORBEQ.SO_NUMERO(F.CGC)")};

// The query belongs to `dono` and is left closed, because its process parameters have no values
// until FormShow binds them.
Query *Lista(QObject *dono, const char *nome, bool sugeridos)
{
    auto *q = new Query(dono);
    q->setObjectName(QString::fromLatin1(nome));
    q->SetDatabaseName(QString::fromLatin1(NomeSessaoBiblioteca));
    q->SQL.SetText(SqlLista(sugeridos));
    return q;
}

} // namespace

TF_CotacaoCompraDetalheParticipante::TF_CotacaoCompraDetalheParticipante(
    TF_CotacaoCompraDetalhe *detalhe)
    : TFilter(detalhe), detalhe_(detalhe)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheParticipante"));
    setWindowTitle(QStringLiteral("Adiciona Participante na Cotação de Compra"));
    resize(760, 560);
    // The queries and their data sources come before the groups, since `grupo` binds each grid to
    // its source while building it.
    Q_Sugerido = Lista(this, "Q_Sugerido", true);
    DS_Sugerido = new DataSource(this);
    DS_Sugerido->SetDataSet(Q_Sugerido);
    Q_Todos = Lista(this, "Q_Todos", false);
    DS_Todos = new DataSource(this);
    DS_Todos->SetDataSet(Q_Todos);

    // Builds one search block. The widget pointers are taken by reference, so each call fills the
    // form's own members; the connections further down depend on both calls having run.
    const auto grupo = [this](const QString &titulo, const char *nomeCampo,
                              const char *nomeOperador, const char *nomeValor,
                              const QString &textoBotao, DataSource *fonte, QComboBox *&campo,
                              QComboBox *&operador, QLineEdit *&valor, QToolButton *&botao,
                              DBGrid *&grade, const char *nomeGrade) {
        auto *caixa = new QGroupBox(titulo, this);
        auto *coluna = new QVBoxLayout(caixa);
        auto *barra = new QHBoxLayout();
        campo = new QComboBox(caixa);
        campo->setObjectName(QString::fromLatin1(nomeCampo));
        campo->addItems(Campos);
        operador = new QComboBox(caixa);
        operador->setObjectName(QString::fromLatin1(nomeOperador));
        operador->addItems(Operadores);
        valor = new QLineEdit(caixa);
        valor->setObjectName(QString::fromLatin1(nomeValor));
        // What is typed is kept in upper case.
        Connect(valor, &QLineEdit::textEdited, this, [valor](const QString &texto) {
            // setText does not emit textEdited, so the handler does not call itself. It does move
            // the cursor to the end, which would disturb typing in the middle of a word, hence the
            // saved position.
            if (texto != texto.toUpper()) {
                const int cursor = valor->cursorPosition();
                valor->setText(texto.toUpper());
                valor->setCursorPosition(cursor);
            }
        });
        botao = new QToolButton(caixa);
        botao->setText(textoBotao);
        barra->addWidget(campo);
        barra->addWidget(operador);
        barra->addWidget(valor, 1);
        barra->addWidget(botao);
        coluna->addLayout(barra);
        grade = new DBGrid(caixa);
        grade->setObjectName(QString::fromLatin1(nomeGrade));
        grade->SetReadOnly(true);
        // Several rows can be marked in one grid, and B_OKClick adds a supplier for each.
        grade->SetMultiSelect(true);
        grade->AddColumn(QStringLiteral("Fornecedor"), QStringLiteral("Fornecedor"), 70);
        grade->AddColumn(QStringLiteral("Razão Social"), QStringLiteral("Razão Social"), 250);
        grade->AddColumn(QStringLiteral("Nome Fantasia"), QStringLiteral("Nome Fantasia"), 180);
        grade->AddColumn(QStringLiteral("CNPJ_FORMATADO"), QStringLiteral("CPF/CNPJ"), 130);
        grade->SetDataSource(fonte);
        coluna->addWidget(grade, 1);
        layout()->addWidget(caixa);
        return caixa;
    };
    GroupBox1 = grupo(QStringLiteral("Sugeridos"), "ComboBox1", "ComboBox2", "Word_Search1",
                      QStringLiteral("&Pesquisar"), DS_Sugerido, ComboBox1, ComboBox2, Word_Search1,
                      B_Pesquisa1, DBGrid1, "DBGrid1");
    GroupBox2 = grupo(QStringLiteral("Todos"), "ComboBox3", "ComboBox4", "Word_Search2",
                      QStringLiteral("P&esquisar"), DS_Todos, ComboBox3, ComboBox4, Word_Search2,
                      B_Pesquisa2, DBGrid2, "DBGrid2");
    Connect(B_Pesquisa1, &QAbstractButton::clicked, this,
            &TF_CotacaoCompraDetalheParticipante::PesquisaSugeridos);
    Connect(B_Pesquisa2, &QAbstractButton::clicked, this,
            &TF_CotacaoCompraDetalheParticipante::PesquisaTodos);
    Connect(Word_Search1, &QLineEdit::returnPressed, this,
            &TF_CotacaoCompraDetalheParticipante::PesquisaSugeridos);
    Connect(Word_Search2, &QLineEdit::returnPressed, this,
            &TF_CotacaoCompraDetalheParticipante::PesquisaTodos);
    for (DBGrid *grade : {DBGrid1, DBGrid2}) {
        grade->OnTitleClick = [this, grade](int coluna) {
            // OnTitleClick is a plain callback and not a signal, so the call is put through the
            // application's Guard by hand.
            Application::Of(this).Guard(grade, [&] { Ordena(grade, coluna); });
        };
        // A double click confirms the dialog just as OK does, with the selected rows of the grid
        // that GradeAtiva finds.
        Connect(grade->View(), &QAbstractItemView::doubleClicked, this, [this] { B_OKClick(); });
    }
}

void TF_CotacaoCompraDetalheParticipante::FormShow()
{
    // Every showing starts with a search by "Razão Social" (entry 1) with "Contendo" (entry 0).
    for (QComboBox *campo : {ComboBox1, ComboBox3})
        campo->setCurrentIndex(1);
    for (QComboBox *operador : {ComboBox2, ComboBox4})
        operador->setCurrentIndex(0);
    for (Query *q : {Q_Sugerido, Q_Todos}) {
        // Closed first so that the query runs again with the keys of the process now current. The
        // quotation id removes suppliers who already take part; year and number find the requested
        // materials behind the suggestions.
        q->Close();
        q->ParamByName(QStringLiteral("id_cotacao_compra"))
            .SetValue(
                detalhe_->MainTable->FieldByName(QStringLiteral("ID_COTACAO_COMPRA"))->Value());
        q->ParamByName(QStringLiteral("ano_processo"))
            .SetValue(detalhe_->MainTable->FieldByName(QStringLiteral("ANO_PROCESSO"))->Value());
        q->ParamByName(QStringLiteral("numero_processo"))
            .SetValue(detalhe_->MainTable->FieldByName(QStringLiteral("NUMERO_PROCESSO"))->Value());
        q->Open();
    }
}

void TF_CotacaoCompraDetalheParticipante::PesquisaSugeridos()
{
    Pesquisa(Q_Sugerido, ComboBox1, ComboBox2, Word_Search1, true);
}

void TF_CotacaoCompraDetalheParticipante::PesquisaTodos()
{
    Pesquisa(Q_Todos, ComboBox3, ComboBox4, Word_Search2, false);
}

// Rewrites the condition lines of one list and reopens it. Only the lines from the WHERE marker up
// to the ORDER BY marker are replaced, so a sort order chosen earlier survives a new search, and a
// new condition replaces the last one instead of adding to it.
void TF_CotacaoCompraDetalheParticipante::Pesquisa(Query *Lista, QComboBox *Campo,
                                                   QComboBox *Operador, QLineEdit *Valor,
                                                   bool Sugeridos)
{
    const BusyCursor ocupado;
    // A combo with nothing selected reports -1; it is then treated as the first field.
    const int campo = std::max(0, Campo->currentIndex());
    Lista->Close();
    const int where = Lista->SQL.IndexOf(QLatin1String(MarcaWhere));
    const int orderBy = Lista->SQL.IndexOf(QLatin1String(MarcaOrderBy));
    for (int linha = orderBy - 1; linha >= where; --linha)
        Lista->SQL.Delete(linha);
    // The marker was deleted with the old condition and is put back, or the next search would not
    // find its place.
    Lista->SQL.Insert(where, QLatin1String(MarcaWhere));
    QString valor = Valor->text().toUpper();
    // The column is compared by its digits, so "12.345.678/0001-95" is searched as
    // "12345678000195".
    if (Campos.value(campo) == QStringLiteral("CNPJ"))
        valor.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    const QString predicado = Predicado(std::max(0, Operador->currentIndex()));
    // The field is one of the four offered; the typed value only travels as the parameter.
    const QString condicao =
        Sugeridos ? QStringLiteral("WHERE UPPER(CAST(\"%1\" AS text)) ").arg(Campos.value(campo)) +
                        predicado
                  : QStringLiteral("AND ") + ColunasTodos.value(campo) + u' ' + predicado +
                        QStringLiteral(") todos");
    // The condition goes in as a single line between the two markers, which is what the deletion
    // above counts on next time.
    Lista->SQL.Insert(where + 1, condicao);
    // Bound only now, because :pParametro is not part of the SQL until the condition has been
    // inserted.
    Lista->ParamByName(QStringLiteral("pParametro")).SetValue(Variant(valor));
    Lista->Open();
}

// Replaces everything from the ORDER BY marker to the end with the marker and one new sort line.
// The search condition stands above the marker and stays in force.
void TF_CotacaoCompraDetalheParticipante::Ordena(DBGrid *Grade, int Coluna)
{
    const BusyCursor ocupado;
    Query *lista = Grade == DBGrid1 ? Q_Sugerido : Q_Todos;
    const QString campo = Grade->Column(Coluna).FieldName();
    // The column names are collected before Close, while the query is still in the state the grid
    // shows.
    const QStringList servidor = NomesColunasServidor(*lista);
    lista->Close();
    const int orderBy = lista->SQL.IndexOf(QLatin1String(MarcaOrderBy));
    while (lista->SQL.Count() > orderBy)
        lista->SQL.Delete(lista->SQL.Count() - 1);
    lista->SQL.Add(QLatin1String(MarcaOrderBy));
    lista->SQL.Add(QStringLiteral("ORDER BY ") + NomeColunaSQL(servidor, campo));
    lista->Open();
}

DBGrid *TF_CotacaoCompraDetalheParticipante::GradeAtiva() const
{
    QWidget *foco = focusWidget();
    // The focus may sit on the view inside a grid and not on the DBGrid itself, hence the test for
    // an ancestor. No focus at all falls through to the second grid.
    return foco && (foco == DBGrid1 || DBGrid1->isAncestorOf(foco)) ? DBGrid1 : DBGrid2;
}

// Checks one supplier and passes it to the detail form. Each refusal shows its reason and leaves
// through Abort, so the insert at the end is reached only when every check that applies has
// passed.
void TF_CotacaoCompraDetalheParticipante::AdicionaFornecedor(double codigo)
{
    const Variant entidade = BuscaValor(
        QStringLiteral("ORBEQ_MAT.FORNECEDOR"), QStringLiteral("ID_ENTIDADE"),
        QStringLiteral("CODIGO_FORNECEDOR"), QString(), Variant(static_cast<long long>(codigo)));
    // A supplier without an entity is looked up as entity 0.
    if (EntidadeAtiva(entidade.IsNull() ? 0 : entidade.AsFloat()) == 0) {
        Dialogs().Error(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. "
                                       "Verificar o Cadastro de Entidades! "));
        Abort();
    }
    Query *material = detalhe_->Q_Material;
    // The material rows must be loaded, because the homologation loop walks through them and the
    // insert needs the current material's code.
    if (!material->Active())
        detalhe_->MontarAbrirQueryMaterial();
    Query *parametros = detalhe_->Q_Parametros;
    // A closed or empty parameter query counts as the BRC rule not being in use.
    const bool brc =
        parametros->Active() && !parametros->IsEmpty() &&
        parametros->FieldByName(QStringLiteral("UTILIZA_NORMATIVA_BRC"))->AsInteger() == 1;
    if (brc && detalhe_->FItensRastreados > 0) {
        // The result is -1 for a code that is not positive and 0 when no homologation row exists,
        // so "< 1" refuses both. A positive result is the homologation id that the query on
        // material types needs below.
        const int homologacao = detalhe_->VerificaHologBRCFornecedor(codigo);
        if (homologacao < 1) {
            Dialogs().Error(QStringLiteral("ATENÇÃO! O Fornecedor não possui homologação BRC "
                                           "vigente. Por favor verifique."));
            Abort();
        }
        Query *tipo = detalhe_->Q_TipoMaterialHomologBRC;
        // The insert below takes the code of the current material row, so the position is
        // remembered and put back after the loop.
        const Bookmark marca = material->GetBookmark();
        for (int linha = 0; linha < material->RecordCount(); ++linha) {
            const Variant idTipo = material->ValueAt(
                linha, material->FieldByName(QStringLiteral("ID_TIPO_MATERIAL_BRC")));
            tipo->Close();
            tipo->ParamByName(QStringLiteral("id_tipo_material_brc")).SetValue(idTipo);
            tipo->ParamByName(QStringLiteral("id_homolog_fornecedor"))
                .SetValue(Variant(homologacao));
            tipo->Open();
            // Every material row must have its type covered by the supplier's homologation; the
            // first one without it refuses the supplier.
            if (tipo->IsEmpty() ||
                !(tipo->FieldByName(QStringLiteral("ID_HOMOLOG_FORNEC_MATERIAL"))->AsInteger() >
                  0)) {
                Dialogs().Error(
                    QStringLiteral("ATENÇÃO! O Tipo de Material ") + idTipo.AsString() +
                    QStringLiteral(" - ") +
                    material
                        ->ValueAt(linha,
                                  material->FieldByName(QStringLiteral("DESC_TIPO_MATERIAL_BRC")))
                        .AsString() +
                    QStringLiteral(" não está homologado para o fornecedor ") +
                    QString::number(static_cast<long long>(codigo)) + QStringLiteral(" - ") +
                    BuscaValor(QStringLiteral("ORBEQ_MAT.FORNECEDOR"),
                               QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_FORNECEDOR"),
                               QString(), Variant(static_cast<long long>(codigo)))
                        .AsString() +
                    QStringLiteral(". Por favor verifique."));
                Abort();
            }
        }
        if (!marca.IsEmpty())
            material->GotoBookmark(marca);
    }
    // Material code 0 stands for a process that has no material rows.
    detalhe_->InsereFornecedor(
        material->IsEmpty() ? 0
                            : material->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsFloat(),
        codigo);
}

void TF_CotacaoCompraDetalheParticipante::B_OKClick()
{
    DBGrid *grade = GradeAtiva();
    const QList<int> linhas = grade->SelectedRows();
    if (linhas.isEmpty()) {
        Dialogs().Error(QStringLiteral("Selecione pelo menos um Fornecedor"));
        return;
    }
    Dataset *lista = grade->DataSet();
    std::vector<double> codigos;
    // The codes are copied before anything else happens, so the loop below depends neither on the
    // selection nor on the list's position, which First changes.
    for (int linha : linhas)
        codigos.push_back(
            lista->ValueAt(linha, lista->FieldByName(QStringLiteral("Fornecedor"))).AsFloat());
    lista->DisableControls();
    // A refusal leaves this method by exception. The guards still release the list and free the
    // loading window then, the window first because guards run in reverse order.
    const auto libera = qScopeGuard([lista] { lista->EnableControls(); });
    lista->First();
    auto *carregando = CreateForm<TF_Loading>();
    const auto fecha = qScopeGuard([carregando] { carregando->Free(); });
    carregando->ExecutaLoading(parentWidget(),
                               QStringLiteral("Adicionando fornecedor(es). Por favor aguarde..."),
                               QColor(Qt::black), 170);
    // A refusal ends the run here; the suppliers added before stay participants.
    for (double codigo : codigos)
        AdicionaFornecedor(codigo);
    // Reached only after every chosen supplier went through; a refusal skips it and the dialog
    // stays open.
    TFilter::B_OKClick();
}
