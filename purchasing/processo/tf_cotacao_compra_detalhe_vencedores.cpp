/*
 * Lets the buyer mark the winners of the detail form's current material and edit their quantities,
 * then passes on to a justification dialog. Showing the form loads one row per participant, and
 * each posted row has its quantity stored at once, while the winner marks stay in the dataset.
 * Confirming turns those marks into the IN lists, the texts of former and current winners and the
 * excess quantity flag. Process and material are read from the detail form, so its datasets must
 * be open and still on the same material when the buyer confirms.
 */
#include "purchasing/processo/tf_cotacao_compra_detalhe_vencedores.h"

#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/data_source.h"
#include "platform/db/decimal.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/tcolor.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe_vencedores_justificativa.h"

#include <QBoxLayout>
#include <QScopeGuard>

using namespace vex::platform;

// Null until the detail form creates the dialog; the scope guard there frees the form and sets
// this back to null.
TF_CotacaoCompraDetalheVencedores *F_CotacaoCompraDetalheVencedores = nullptr;

namespace {

// The quotation rows of one material with a quantity, one per participant, in slot order.
const char *const SqlVencedores = R"(
SELECT /*PRG# 8006*/ CM.CODIGO_MATERIAL,
       CM.CODIGO_UNIDADE_MEDIDA UNIDADE_COMPRA,
       CF.ORDEM,
       CF.CODIGO_FORNECEDOR,
       COALESCE(F.NOME_FANTASIA, F.RAZAO_SOCIAL) NOME_FANTASIA,
       CM.QUANTIDADE,
       CM.QUANTIDADE_COMPRA,
       CM.VENCEDOR,
       CM.ID_COTACAO_COMPRA_FORNECEDOR
  FROM ORBEQ_MAT.COTACAO_COMPRA_MATERIAL CM
  JOIN ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR CF
    ON CF.ID_COTACAO_COMPRA_FORNECEDOR = CM.ID_COTACAO_COMPRA_FORNECEDOR
  JOIN ORBEQ_MAT.COTACAO_COMPRA C ON C.ID_COTACAO_COMPRA = CF.ID_COTACAO_COMPRA
  JOIN ORBEQ_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = CF.CODIGO_FORNECEDOR
 WHERE C.ANO_PROCESSO = :ano_processo
   AND C.NUMERO_PROCESSO = :numero_processo
   AND CM.CODIGO_MATERIAL = :codigo_material
   AND CM.QUANTIDADE > 0
 ORDER BY CF.ORDEM
)";

// Both keys are needed: the participant id alone would change the quantity of all the materials
// that participant quoted.
const char *const SqlGravaQuantidade = R"(
UPDATE  /*PRG# 8006*/ orbeq_mat.cotacao_compra_material
   SET QUANTIDADE = :quantidade
 WHERE ID_COTACAO_COMPRA_FORNECEDOR = :id_cotacao_compra_fornecedor
   AND CODIGO_MATERIAL = :codigo_material
)";

// A quantity in a unit, converted into the material's purchase unit.
const char *const SqlConversao = R"(
SELECT /*PRG#8006*/ ROUND(CASE ORBEQ_MAT.F_FATOR_CONVERSAO_COMPRA(:codigo_material, :unidade_medida)
                              WHEN 1 THEN CAST(:quantidade AS numeric)
                              ELSE CAST(:quantidade AS numeric)
                                   * ORBEQ_MAT.F_FATOR_CONVERSAO_COMPRA(:codigo_material, :unidade_medida)
                          END, 2) QUANTIDADE_CONVERTIDA
  FROM DUAL
)";

// IN-list keys: the winners' participant ids, the material, the other participants' ids.
constexpr int ChaveVencedores = 0;
// Filled from winners and others alike, so it holds the material even when one of the two
// participant lists stays empty.
constexpr int ChaveMaterial = 1;
constexpr int ChaveNaoVencedores = 2;

// Light blue behind the winners' rows.
constexpr unsigned CorVencedor = 16777175;

} // namespace

// Builds the queries and the grid but opens nothing, since the parameters are known only when the
// form is shown. The detail form is kept as a plain pointer and is also the parent, so it has to
// outlive this dialog.
TF_CotacaoCompraDetalheVencedores::TF_CotacaoCompraDetalheVencedores(
    TF_CotacaoCompraDetalhe *detalhe)
    : TFilter(detalhe), detalhe_(detalhe)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheVencedores"));
    setWindowTitle(QStringLiteral("Vencedores"));
    resize(520, 300);

    Q_Vencedores = new Query(this);
    Q_Vencedores->setObjectName(QStringLiteral("Q_Vencedores"));
    Q_Vencedores->SetDatabaseName(QString::fromLatin1(NomeSessaoBiblioteca));
    Q_Vencedores->SQL.SetText(QString::fromUtf8(SqlVencedores));
    // Cached updates let the joined rows be edited and posted in memory, without the dataset
    // writing them to the tables itself.
    Q_Vencedores->SetCachedUpdates(true);
    // Each post is written by its own statement.
    auto *atualiza = new UpdateSQL(this);
    atualiza->setObjectName(QStringLiteral("Upd_Vencedores"));
    // No SQL is given to the update object here; Q_VencedoresAfterPost does the writing.
    Q_Vencedores->SetUpdateObject(atualiza);
    Q_Vencedores->AfterPost = [this](Dataset &d) { Q_VencedoresAfterPost(d); };
    DS_Vencedores = new DataSource(this);
    DS_Vencedores->setObjectName(QStringLiteral("DS_Vencedores"));
    DS_Vencedores->SetDataSet(Q_Vencedores);
    Q_Conversao = new Query(this);
    Q_Conversao->setObjectName(QStringLiteral("Q_Conversao"));
    Q_Conversao->SetDatabaseName(QString::fromLatin1(NomeSessaoBiblioteca));
    Q_Conversao->SQL.SetText(QString::fromUtf8(SqlConversao));

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->AddColumn(QStringLiteral("CODIGO_FORNECEDOR"), QStringLiteral("Código"), 60)
        .SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("NOME_FANTASIA"), QStringLiteral("Fornecedor"), 240)
        .SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 90);
    // A click on the box posts the row immediately, so it also runs Q_VencedoresAfterPost, which
    // stores the row's quantity but not the mark.
    DBGrid1->AddColumn(QStringLiteral("VENCEDOR"), QStringLiteral("Vencedor"), 60)
        .SetCheckBox(QStringLiteral("1"), QStringLiteral("0"))
        .SetImmediatePost(true);
    // The cell position is ignored and the current record is read, so the colour depends on the
    // grid having the dataset on the row it is drawing.
    DBGrid1->OnGetCellStyle = [this](int, int, CellStyle &style) {
        if (Q_Vencedores->FieldByName(QStringLiteral("VENCEDOR"))->AsInteger() == 1)
            style.background = ColorFromTColor(CorVencedor);
    };
    DBGrid1->SetDataSource(DS_Vencedores);
    // Relies on TFilter having already installed a box layout; the stretch of 1 gives the grid the
    // spare height.
    static_cast<QBoxLayout *>(layout())->addWidget(DBGrid1, 1);

    // Becomes true in B_OKClick when the winners' quantities exceed the requested one.
    quantidade = false;
}

// The query is closed before its parameters change, so that Open fetches the material the detail
// form is on now.
void TF_CotacaoCompraDetalheVencedores::FormShow()
{
    TFilter::FormShow();
    Q_Vencedores->Close();
    Q_Vencedores->ParamByName(QStringLiteral("ano_processo"))
        .SetValue(detalhe_->MainTable->FieldByName(QStringLiteral("ANO_PROCESSO"))->Value());
    Q_Vencedores->ParamByName(QStringLiteral("numero_processo"))
        .SetValue(detalhe_->MainTable->FieldByName(QStringLiteral("NUMERO_PROCESSO"))->Value());
    Q_Vencedores->ParamByName(QStringLiteral("codigo_material"))
        .SetValue(detalhe_->Q_Material->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
    Q_Vencedores->Open();
}

void TF_CotacaoCompraDetalheVencedores::Q_VencedoresAfterPost(Dataset &DataSet)
{
    // Saved at once, outside any transaction; the winner flag is the justification's to write.
    const std::unique_ptr<Query> grava = NovaQuerySessao(QString::fromUtf8(SqlGravaQuantidade));
    grava->ParamByName(QStringLiteral("quantidade"))
        .SetValue(DataSet.FieldByName(QStringLiteral("QUANTIDADE"))->Value());
    grava->ParamByName(QStringLiteral("id_cotacao_compra_fornecedor"))
        .SetValue(DataSet.FieldByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR"))->Value());
    grava->ParamByName(QStringLiteral("codigo_material"))
        .SetValue(DataSet.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
    grava->ExecSQL();
    // Reached only if the UPDATE did not throw, so a change leaves the pending cache only after it
    // has been stored.
    Q_Vencedores->CommitUpdates();
}

// Gathers the former winners from the detail form and the current ones from this grid, then opens
// the justification with both ready. The right to modify is checked before the last edit is
// posted, because that post already writes to the database.
void TF_CotacaoCompraDetalheVencedores::B_OKClick()
{
    detalhe_->VerificaDireitoProcesso(ukModify);
    // A row still being edited is posted so that its quantity is saved and its mark counts in the
    // loop below.
    if (Q_Vencedores->State() == dsEdit)
        Q_Vencedores->Post();
    TFilter::B_OKClick();

    Query *material = detalhe_->Q_Material;
    QStringList anteriores;
    const int participantes = detalhe_->TotalFornecedores();
    // Slot n is a former winner if VENCEDOR_n of the current material is 1 and its supplier query
    // has a row. Winners in slots 1 and 3 with codes 15 and 42 give "15, 42". FindField is used
    // because a slot may have no such column.
    for (int n = 1; n <= participantes; ++n) {
        const Field *ganhou = material->FindField(QStringLiteral("VENCEDOR_%1").arg(n));
        auto *q = qobject_cast<Query *>(
            detalhe_->BuscaComponenteFornecedor(QStringLiteral("Q_Fornecedor_%1").arg(n)));
        if (ganhou && ganhou->AsInteger() == 1 && q && q->Active() && !q->IsEmpty())
            anteriores << q->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsString();
    }
    vencedores_anteriores = anteriores.join(QStringLiteral(", "));

    // The lists live outside this form under fixed keys, so entries from an earlier confirmation
    // would otherwise mix with the new ones.
    LimpaClausulaIn(ChaveVencedores);
    LimpaClausulaIn(ChaveMaterial);
    LimpaClausulaIn(ChaveNaoVencedores);
    QStringList atuais;
    Decimal total;
    for (Q_Vencedores->First(); !Q_Vencedores->Eof(); Q_Vencedores->Next()) {
        const Variant id =
            Q_Vencedores->FieldByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR"))->Value();
        const Variant codigo = Q_Vencedores->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value();
        if (Q_Vencedores->FieldByName(QStringLiteral("VENCEDOR"))->AsInteger() == 1) {
            InsereClausulaIn(ChaveVencedores, id);
            InsereClausulaIn(ChaveMaterial, codigo);
            atuais << Q_Vencedores->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsString();
            // Quantities are converted to the purchase unit before they are added, since
            // participants may quote in different units. A quantity of 10 with a factor of 12 adds
            // 120.00, and a factor of 1 adds the quantity itself, rounded to two places.
            Q_Conversao->Close();
            Q_Conversao->ParamByName(QStringLiteral("codigo_material")).SetValue(codigo);
            Q_Conversao->ParamByName(QStringLiteral("unidade_medida"))
                .SetValue(Q_Vencedores->FieldByName(QStringLiteral("UNIDADE_COMPRA"))->Value());
            Q_Conversao->ParamByName(QStringLiteral("quantidade"))
                .SetValue(Q_Vencedores->FieldByName(QStringLiteral("QUANTIDADE"))->Value());
            Q_Conversao->Open();
            const Field *convertida = Q_Conversao->FieldByName(QStringLiteral("QUANTIDADE_CONVERTIDA"));
            // A quantity that gives no conversion result is left out of the total rather than
            // ending the confirmation.
            if (!convertida->IsNull())
                total += convertida->AsDecimal();
        } else {
            InsereClausulaIn(ChaveNaoVencedores, id);
            InsereClausulaIn(ChaveMaterial, codigo);
        }
    }
    vencedores_atuais = atuais.join(QStringLiteral(", "));
    const Field *solicitada = material->FieldByName(QStringLiteral("QUANTIDADE_SOLICITACAO"));
    // Only an excess sets the flag: with 100 requested, winners of 60 and 50 make 110 and set it,
    // while 60 and 40 do not. A null requested quantity sets no limit.
    if (!solicitada->IsNull() && solicitada->AsDecimal() < total)
        quantidade = true;

    // Created only now, when lists, texts and flag are complete, with this form as its argument.
    F_CotacaoCompraDetalheVencedoresJustificativa =
        CreateForm<TF_CotacaoCompraDetalheVencedoresJustificativa>(this);
    // Frees the justification and clears its global even if ShowModal ends with an exception.
    const auto libera = qScopeGuard([] {
        if (F_CotacaoCompraDetalheVencedoresJustificativa)
            F_CotacaoCompraDetalheVencedoresJustificativa->Free();
        F_CotacaoCompraDetalheVencedoresJustificativa = nullptr;
    });
    F_CotacaoCompraDetalheVencedoresJustificativa->ShowModal();
}
