/*
 * Shows three views of one material on tabs: its latest receipts, its stock by warehouse and the
 * process participants whose quantity was adjusted. The constructor builds the queries and grids
 * without opening them; FormShow binds the header to DS_Material and runs the queries, so
 * DS_Material and MainTable must be set before the form is shown. The material comes from the
 * current row of DS_Material and the process year and number from MainTable. Changing an adjusted
 * quantity goes through a modal dialog tied to the purchase process detail form, after which only
 * the adjusted list is read again.
 */
#include "purchasing/consulta/tf_cotacao_compra_ultimas_compras.h"

#include "core/bases/barra_ferramentas.h"
#include "core/routines/sessao_biblioteca.h"
#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_memo.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe_justificativa.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

using namespace vex::platform;

TF_CotacaoCompraUltimasCompras *F_CotacaoCompraUltimasCompras = nullptr;

namespace {

// The ten newest receipt lines of every company: ordered first, then limited, so that the ten
// are the newest and not any ten.
const char *const SqlUltimasCompras = R"(
SELECT I.SEQUENCIAL_ITEM_ENTRADA,
       F.RAZAO_SOCIAL FORNECEDOR_ULTIMA_COMPRA,
       I.VALOR_TOTAL / CASE WHEN I.QUANTIDADE_CONVERSAO = 0 THEN 1 ELSE I.QUANTIDADE_CONVERSAO END
           VALOR_ULTIMA_COMPRA,
       N.DATA_EMISSAO DATA,
       N.CODIGO_EMPRESA,
       N.NOTA_ENTRADA,
       I.QUANTIDADE_CONVERSAO,
       I.CODIGO_UNIDADE_MEDIDA
  FROM ORBEQ_MAT.ITEM_ENTRADA I
  JOIN ORBEQ_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA
  JOIN ORBEQ_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR
 WHERE I.CODIGO_MATERIAL = :codigo_material
 ORDER BY N.DATA_EMISSAO DESC, N.NOTA_ENTRADA
 LIMIT 10
)";

// One row per company, warehouse and unit with the warehouse's stock as the function gives it:
// the stock rows of several addresses or identifications do not multiply it.
const char *const SqlEstoque = R"(
SELECT /*PRG# 1733*/ A.CODIGO_EMPRESA,
       E.CODIGO_ALMOXARIFADO,
       A.NOME,
       U.CODIGO_UNIDADE_MEDIDA DESCRICAO,
       ORBEQ_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(E.CODIGO_MATERIAL, E.CODIGO_ALMOXARIFADO, SYSDATE())
           QUANTIDADE_ATUAL
  FROM ORBEQ_MAT.ESTOQUE E
  JOIN ORBEQ_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO
  JOIN ORBEQ_MAT.MATERIAL M ON M.CODIGO_MATERIAL = E.CODIGO_MATERIAL
  JOIN ORBEQ_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA
  LEFT JOIN ORBEQ_MAT.ENDERECO_ALMOXARIFADO EA
    ON EA.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO
  LEFT JOIN ORBEQ_MAT.IDENTIFICACAO ID ON ID.CODIGO_IDENTIFICACAO = E.CODIGO_IDENTIFICACAO
 WHERE E.CODIGO_MATERIAL = :MATERIAL
 GROUP BY A.CODIGO_EMPRESA, E.CODIGO_ALMOXARIFADO, A.NOME, U.CODIGO_UNIDADE_MEDIDA,
          E.CODIGO_MATERIAL
 ORDER BY A.CODIGO_EMPRESA, E.CODIGO_ALMOXARIFADO
)";

// Lists a participant only when its quantity differs from the purchase quantity: 120 against 100
// appears, 100 against 100 does not. A null on either side also leaves the row out, since the
// comparison is then not true. The trade name is returned under the alias RAZAO_SOCIAL, with the
// registered name used when it is null.
const char *const SqlQtdeAjustada = R"(
SELECT CF.CODIGO_FORNECEDOR,
       COALESCE(F.NOME_FANTASIA, F.RAZAO_SOCIAL) RAZAO_SOCIAL,
       CM.QUANTIDADE QUANTIDADE_AJUSTADA,
       CM.CODIGO_UNIDADE_MEDIDA,
       CM.JUSTIFICATIVA_QUANTIDADE
  FROM ORBEQ_MAT.COTACAO_COMPRA_MATERIAL CM
  JOIN ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR CF
    ON CF.ID_COTACAO_COMPRA_FORNECEDOR = CM.ID_COTACAO_COMPRA_FORNECEDOR
  JOIN ORBEQ_MAT.COTACAO_COMPRA C ON C.ID_COTACAO_COMPRA = CF.ID_COTACAO_COMPRA
  JOIN ORBEQ_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = CF.CODIGO_FORNECEDOR
 WHERE C.ANO_PROCESSO = :ano_processo
   AND C.NUMERO_PROCESSO = :numero_processo
   AND CM.CODIGO_MATERIAL = :codigo_material
   AND CM.QUANTIDADE <> CM.QUANTIDADE_COMPRA
 ORDER BY CF.CODIGO_FORNECEDOR
)";

// Reads a single participant of the process for the justification dialog. The left joins keep the
// participant's row even when its supplier, currency or delivery place is not found. TEM_CREDITO
// is a count and not a flag: three open credits give 3, none gives 0.
const char *const SqlFornecedor = R"(
SELECT CF.*,
       I.DESCRICAO DESCRICAO_MOEDA,
       F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,
       F.E_MAIL E_MAIL_FORNECEDOR,
       F.NOME_VENDEDOR,
       L.DESCRICAO_LOCAL,
       (SELECT COUNT(1)
          FROM ORBEQ_FIN.CREDITO_PAGAR CP
         WHERE CP.CODIGO_FORNECEDOR = CF.CODIGO_FORNECEDOR
           AND CP.DATA_IDENTIFICACAO IS NULL) TEM_CREDITO
  FROM ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR CF
  JOIN ORBEQ_MAT.COTACAO_COMPRA C ON C.ID_COTACAO_COMPRA = CF.ID_COTACAO_COMPRA
  LEFT JOIN ORBEQ_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = CF.CODIGO_FORNECEDOR
  LEFT JOIN ORBEQ_FIN.INDICE I ON I.CODIGO_INDICE = CF.CODIGO_MOEDA
  LEFT JOIN ORBEQ_MAT.LOCAL_ENTREGA L ON L.SEQUENCIAL_LOCAL_ENTREGA = CF.SEQUENCIAL_LOCAL_ENTREGA
 WHERE C.ANO_PROCESSO = :ano_processo
   AND C.NUMERO_PROCESSO = :numero_processo
   AND CF.CODIGO_FORNECEDOR = :codigo_fornecedor
)";

const QString FormatoValor = QStringLiteral(",0.00");

// Creates a query together with the data source a grid needs. The source is returned through the
// reference, so the caller's member is set by the call itself; both objects are created with the
// same owner.
Query *NovaQuery(QObject *dono, const char *nome, const char *sql, DataSource *&fonte,
                 const char *nomeFonte)
{
    Query *q = CriaQuerySessao(dono, nome, sql);
    fonte = new DataSource(dono);
    fonte->setObjectName(QString::fromLatin1(nomeFonte));
    fonte->SetDataSet(q);
    return q;
}

// The columns are left to the caller. The grids are read-only because adjusted quantities are
// changed through the dialog and not in the cells.
DBGrid *NovaGrade(QWidget *pai, const char *nome, DataSource *fonte)
{
    auto *g = new DBGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->SetReadOnly(true);
    g->SetDataSource(fonte);
    return g;
}

// Closes before setting the parameters, so that the rows of the previous material or participant
// are dropped and Open runs with the new values. Each name must match a parameter of the query's
// SQL: the stock query uses MATERIAL where the others use codigo_material.
void Reabre(Query *q, std::initializer_list<std::pair<const char *, Variant>> parametros)
{
    q->Close();
    for (const auto &[nome, valor] : parametros)
        q->ParamByName(QString::fromLatin1(nome)).SetValue(valor);
    q->Open();
}

} // namespace

// Nothing is read from the database here. DS_Material is not yet known either, so the two header
// edits get their field names now and their data source in FormShow.
TF_CotacaoCompraUltimasCompras::TF_CotacaoCompraUltimasCompras(QWidget *owner)
    : TF_Single_Form(owner)
{
    setObjectName(QStringLiteral("F_CotacaoCompraUltimasCompras"));
    setWindowTitle(QStringLiteral("Detalhes"));
    DefineBorda(this, false, true);

    Q_UltimasCompras = NovaQuery(this, "Q_UltimasCompras", SqlUltimasCompras, DS_UltimasCompras,
                                 "DS_UltimasCompras");
    Q_Estoque = NovaQuery(this, "Q_Estoque", SqlEstoque, DS_Estoque, "DS_Estoque");
    Q_QtdeAjustada = NovaQuery(this, "Q_QtdeAjustada", SqlQtdeAjustada, DS_QtdeAjustada,
                               "DS_QtdeAjustada");
    // Has no data source because no control here shows it; it only feeds the justification dialog.
    Q_Fornecedor = CriaQuerySessao(this, "Q_Fornecedor", SqlFornecedor);

    auto *cabecalho = new QWidget(this);
    cabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    auto *grade = new QGridLayout(cabecalho);
    DBECodigoMaterial = new DBEdit(cabecalho);
    DBECodigoMaterial->setObjectName(QStringLiteral("DBECodigoMaterial"));
    DBECodigoMaterial->SetDataField(QStringLiteral("CODIGO_MATERIAL"));
    DBENomeMaterial = new DBEdit(cabecalho);
    DBENomeMaterial->setObjectName(QStringLiteral("DBENomeMaterial"));
    DBENomeMaterial->SetDataField(QStringLiteral("NOME_MATERIAL"));
    for (DBEdit *e : {DBECodigoMaterial, DBENomeMaterial})
        e->SetReadOnly(true);
    lblQtdeSolicitada = new QLabel(cabecalho);
    lblQtdeSolicitada->setObjectName(QStringLiteral("lblQtdeSolicitada"));
    grade->addWidget(new QLabel(QStringLiteral("Material"), cabecalho), 0, 0);
    grade->addWidget(new QLabel(QStringLiteral("Descrição"), cabecalho), 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Qtde Solicitada"), cabecalho), 0, 2);
    grade->addWidget(DBECodigoMaterial, 1, 0);
    grade->addWidget(DBENomeMaterial, 1, 1);
    grade->addWidget(lblQtdeSolicitada, 1, 2);
    grade->setColumnStretch(1, 1);
    layout()->addWidget(cabecalho);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Adds a page, stores it in the member passed by reference and returns its layout for the
    // grid. PageControl1 must already exist, and the order of the calls is the order of the tabs.
    const auto aba = [&](QWidget *&pagina, const char *nome, const QString &titulo) {
        pagina = new QWidget(PageControl1);
        pagina->setObjectName(QString::fromLatin1(nome));
        PageControl1->addTab(pagina, titulo);
        return new QVBoxLayout(pagina);
    };

    QVBoxLayout *compras = aba(TabUltimasCompras, "TabUltimasCompras",
                               QStringLiteral("Últimas Compras"));
    grdUltimasCompras = NovaGrade(TabUltimasCompras, "grdUltimasCompras", DS_UltimasCompras);
    grdUltimasCompras->AddColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80);
    grdUltimasCompras->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 60);
    grdUltimasCompras->AddColumn(QStringLiteral("NOTA_ENTRADA"), QStringLiteral("Nota Entrada"),
                                 90);
    grdUltimasCompras->AddColumn(QStringLiteral("QUANTIDADE_CONVERSAO"),
                                 QStringLiteral("Quantidade"), 90)
        .SetDisplayFormat(FormatoValor);
    grdUltimasCompras->AddColumn(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QStringLiteral("Und"),
                                 40);
    // The query divides the line total by the converted quantity: 500.00 for 20 shows 25.00. With
    // a quantity of 0 it divides by 1 instead, so the line total itself is shown.
    grdUltimasCompras->AddColumn(QStringLiteral("VALOR_ULTIMA_COMPRA"), QStringLiteral("Valor"),
                                 90)
        .SetDisplayFormat(FormatoValor);
    grdUltimasCompras->AddColumn(QStringLiteral("FORNECEDOR_ULTIMA_COMPRA"),
                                 QStringLiteral("Fornecedor"), 260);
    compras->addWidget(grdUltimasCompras);

    QVBoxLayout *estoque = aba(TabEstoque, "TabEstoque", QStringLiteral("Estoque"));
    grdEstoque = NovaGrade(TabEstoque, "grdEstoque", DS_Estoque);
    grdEstoque->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Código Empresa"), 90);
    grdEstoque->AddColumn(QStringLiteral("CODIGO_ALMOXARIFADO"), QStringLiteral("Código"), 60);
    grdEstoque->AddColumn(QStringLiteral("NOME"), QStringLiteral("Almoxarifado"), 220);
    grdEstoque->AddColumn(QStringLiteral("QUANTIDADE_ATUAL"), QStringLiteral("Quantidade"), 90)
        .SetDisplayFormat(FormatoValor);
    grdEstoque->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Und"), 40);
    estoque->addWidget(grdEstoque);

    QVBoxLayout *ajustadas = aba(TabQtdeAjustada, "TabQtdeAjustada",
                                 QStringLiteral("Quantidades Ajustadas"));
    auto *linha = new QHBoxLayout();
    grdQtdeAjustada = NovaGrade(TabQtdeAjustada, "grdQtdeAjustada", DS_QtdeAjustada);
    grdQtdeAjustada->AddColumn(QStringLiteral("CODIGO_FORNECEDOR"), QStringLiteral("Código"), 60);
    grdQtdeAjustada->AddColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Participante"),
                               220);
    grdQtdeAjustada->AddColumn(QStringLiteral("QUANTIDADE_AJUSTADA"),
                               QStringLiteral("Qtde Ajustada"), 90)
        .SetDisplayFormat(FormatoValor);
    grdQtdeAjustada->AddColumn(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QStringLiteral("Und"), 40);
    grdQtdeAjustada->AddColumn(QStringLiteral("JUSTIFICATIVA_QUANTIDADE"),
                               QStringLiteral("Justiticativa"), 260);
    btnAlterar = new QPushButton(QStringLiteral("..."), TabQtdeAjustada);
    btnAlterar->setObjectName(QStringLiteral("btnAlterar"));
    btnAlterar->setToolTip(QStringLiteral("Alterar Remessa"));
    linha->addWidget(grdQtdeAjustada, 1);
    linha->addWidget(btnAlterar, 0, Qt::AlignTop);
    ajustadas->addLayout(linha, 1);
    // The whole justification of the current row, which the grid shows cut.
    memJustificativa = new DBMemo(TabQtdeAjustada);
    memJustificativa->setObjectName(QStringLiteral("memJustificativa"));
    // Shares the grid's data source, so the memo follows the selected row without any handler.
    memJustificativa->SetDataSource(DS_QtdeAjustada);
    memJustificativa->SetDataField(QStringLiteral("JUSTIFICATIVA_QUANTIDADE"));
    memJustificativa->SetReadOnly(true);
    memJustificativa->setMaximumHeight(80);
    ajustadas->addWidget(memJustificativa);

    layout()->addWidget(PageControl1);
    resize(900, 520);

    Connect(btnAlterar, &QPushButton::clicked, this,
            &TF_CotacaoCompraUltimasCompras::btnAlterarClick);
}

// Reads from the current row of DS_Material, so the answer changes if that dataset moves.
// DS_Material must be set and have a dataset before this is called.
Variant TF_CotacaoCompraUltimasCompras::Material(const char *campo) const
{
    return DS_Material->DataSet()->FieldByName(QString::fromLatin1(campo))->Value();
}

// Loads everything for the current material each time the form is shown. The base class's FormShow
// runs first.
void TF_CotacaoCompraUltimasCompras::FormShow()
{
    TF_Single_Form::FormShow();
    // Adds the maximized flag to the present state instead of replacing it, so other state flags
    // are kept.
    setWindowState(windowState() | Qt::WindowMaximized);
    DBECodigoMaterial->SetDataSource(DS_Material);
    DBENomeMaterial->SetDataSource(DS_Material);
    PageControl1->setCurrentWidget(TabUltimasCompras);
    // Read once so that the receipts and the stock are opened for the same material.
    const Variant material = Material("CODIGO_MATERIAL");
    Reabre(Q_UltimasCompras, {{"codigo_material", material}});
    Reabre(Q_Estoque, {{"MATERIAL", material}});
    AbreQtdeAjustada();
    const Dataset *materiais = DS_Material->DataSet();
    // The requested quantity and its unit are joined as plain text, for instance "100 KG". The
    // label is not bound to the dataset, so it keeps this text until the form is shown again.
    lblQtdeSolicitada->setText(
        materiais->FieldByName(QStringLiteral("QUANTIDADE_SOLICITACAO"))->AsString() + u' ' +
        materiais->FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->AsString());
}

// Kept apart from FormShow because the list is also read again after an adjustment. It needs
// MainTable on the process and DS_Material on the material.
void TF_CotacaoCompraUltimasCompras::AbreQtdeAjustada()
{
    Reabre(Q_QtdeAjustada,
           {{"ano_processo", MainTable->FieldByName(QStringLiteral("ANO_PROCESSO"))->Value()},
            {"numero_processo", MainTable->FieldByName(QStringLiteral("NUMERO_PROCESSO"))->Value()},
            {"codigo_material", Material("CODIGO_MATERIAL")}});
}

// Finds the detail form the justification dialog depends on. The nearest ancestor of that type
// wins over the global, so a view opened from a particular detail form works with that one; the
// global serves when the view has another parent.
TF_CotacaoCompraDetalhe *TF_CotacaoCompraUltimasCompras::Detalhe() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *detalhe = qobject_cast<TF_CotacaoCompraDetalhe *>(w))
            return detalhe;
    if (F_CotacaoCompraDetalhe)
        return F_CotacaoCompraDetalhe;
    // Without a detail form the dialog would have nothing to write for, so the click fails here,
    // before any dialog is created.
    throw std::logic_error("the material view needs the purchase process detail form");
}

void TF_CotacaoCompraUltimasCompras::btnAlterarClick()
{
    // An empty list has no participant to edit.
    if (Q_QtdeAjustada->IsEmpty())
        return;
    // Copied out now because the row is gone once the list is closed and read again; it is needed
    // both to open Q_Fornecedor and to find the participant afterwards.
    const Variant fornecedor =
        Q_QtdeAjustada->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value();
    Reabre(Q_Fornecedor,
           {{"ano_processo", MainTable->FieldByName(QStringLiteral("ANO_PROCESSO"))->Value()},
            {"numero_processo", MainTable->FieldByName(QStringLiteral("NUMERO_PROCESSO"))->Value()},
            {"codigo_fornecedor", fornecedor}});
    // The dialog writes for the detail form's current material, which is the one shown here.
    F_CotacaoCompraDetalheJustificativa =
        CreateForm<TF_CotacaoCompraDetalheJustificativa>(this, Detalhe());
    {
        // This inner block ends the dialog's life before the list is read again, and the guard
        // also runs if showing it throws. The null test lets the guard cope with a global that was
        // cleared in the meantime.
        const auto libera = qScopeGuard([] {
            if (F_CotacaoCompraDetalheJustificativa)
                F_CotacaoCompraDetalheJustificativa->Free();
            F_CotacaoCompraDetalheJustificativa = nullptr;
        });
        // All of the dialog's inputs are set before ShowModal, which returns only when it is
        // closed. Q_Fornecedor belongs to this view and so outlives the dialog that points to it.
        F_CotacaoCompraDetalheJustificativa->QueryFornecedor = Q_Fornecedor;
        F_CotacaoCompraDetalheJustificativa->vencedor = false;
        F_CotacaoCompraDetalheJustificativa->alteracaoJustificativa = true;
        // The dialog starts with the justification now stored for the participant, so the user
        // edits the existing text instead of starting from an empty one.
        F_CotacaoCompraDetalheJustificativa->Memo1->setPlainText(
            Q_QtdeAjustada->FieldByName(QStringLiteral("JUSTIFICATIVA_QUANTIDADE"))->AsString());
        F_CotacaoCompraDetalheJustificativa->ShowModal();
    }
    // Runs however the dialog was closed, because its result is not examined. A participant whose
    // quantity now equals the purchase quantity no longer meets the query's condition and leaves
    // the list, in which case the search below finds no row for it.
    AbreQtdeAjustada();
    // Back on the participant just edited, so that its justification is the one shown.
    Q_QtdeAjustada->Locate(QStringLiteral("CODIGO_FORNECEDOR"), fornecedor);
}
