// The product line of each material group of the company, in the editor's page
// "Normativa BRC/Configuração conversão Material para Produto": a line code typed or picked is
// checked against the product lines and written at once, apart from the row's save.
#include "core/dialogs/tf_pesquisa_global5.h"
#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "parameters/tf_parametros_materiais.h"
#include "parameters/tf_parametros_materiais_detalhe.h"
#include "platform/db/data_source.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/param.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialog_service.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vex::platform;

namespace {

// The line-code column of the grid.
constexpr int ColunaCodigoLinha = 4;

} // namespace

// Builds the query, its update statement, the grid and the button inside grpLinhaProduto, which
// must already exist. It must run before AbreLinhasProduto and HabilitaLinhasProduto, since both
// use these objects without checking them. The query is only prepared here; it opens once a
// company is given.
void TF_Parametros_Materiais_Detalhe::CriaLinhasProduto()
{
    // The list holds active groups with at least one material in situation 'D' whose storeroom
    // belongs to the company. For example, a material with no storeroom of its own, in a family
    // whose storeroom belongs to company 3, brings its group into company 3's list. The left join
    // keeps groups that have no product line yet, with code and description empty.
    Q_MateriaisBRC = new Query(this);
    Q_MateriaisBRC->setObjectName(QStringLiteral("Q_MateriaisBRC"));
    Q_MateriaisBRC->SetDatabaseName(QString::fromLatin1(NomeSessaoBiblioteca));
    // A material's storeroom is its own, or else its family's.
    Q_MateriaisBRC->SQL.SetText(QStringLiteral(
        "SELECT G.CODIGO_FAMILIA, F.NOME DESCRICAO_FAMILIA, G.CODIGO_GRUPO, G.NOME "
        "DESCRICAO_GRUPO,\n"
        "       L.CODIGO_LINHA, L.DESCRICAO DESCRICAO_LINHA, G.SEQUENCIAL_LINHA\n"
        "  FROM ORBEQ_MAT.GRUPO G\n"
        " INNER JOIN ORBEQ_MAT.FAMILIA F ON F.CODIGO_FAMILIA = G.CODIGO_FAMILIA\n"
        "  LEFT JOIN ORBEQ_VEN.LINHA L ON L.SEQUENCIAL_LINHA = G.SEQUENCIAL_LINHA\n"
        " WHERE G.ATIVO = 1\n"
        "   AND EXISTS (SELECT 1\n"
        "                 FROM ORBEQ_MAT.MATERIAL M\n"
        "                INNER JOIN ORBEQ_MAT.FAMILIA FM ON FM.CODIGO_FAMILIA = M.CODIGO_FAMILIA\n"
        "                INNER JOIN ORBEQ_MAT.ALMOXARIFADO A\n"
        "                   ON A.CODIGO_ALMOXARIFADO = COALESCE(M.CODIGO_ALMOXARIFADO, "
        "FM.CODIGO_ALMOXARIFADO)\n"
        "                WHERE M.CODIGO_FAMILIA = G.CODIGO_FAMILIA\n"
        "                  AND M.CODIGO_GRUPO = G.CODIGO_GRUPO\n"
        "                  AND M.SITUACAO = 'D'\n"
        "                  AND A.CODIGO_EMPRESA = :codigo_empresa)\n"
        " ORDER BY G.CODIGO_FAMILIA, G.CODIGO_GRUPO"));
    // A post changes only the cached row; the database is written when the AfterPost handler
    // applies the updates.
    Q_MateriaisBRC->SetCachedUpdates(true);
    upd_MateriaisBRC = new UpdateSQL(Q_MateriaisBRC);
    upd_MateriaisBRC->setObjectName(QStringLiteral("upd_MateriaisBRC"));
    // Only SEQUENCIAL_LINHA is stored in the group. The line's code and description come from the
    // join, so a new code has no effect unless BeforePost turns it into that key. The OLD_
    // parameters find the group by the key it had when read.
    upd_MateriaisBRC->ModifySQL.SetText(
        QStringLiteral("UPDATE ORBEQ_MAT.GRUPO\n"
                       "   SET SEQUENCIAL_LINHA = :SEQUENCIAL_LINHA\n"
                       " WHERE CODIGO_GRUPO = :OLD_CODIGO_GRUPO\n"
                       "   AND CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA"));
    Q_MateriaisBRC->SetUpdateObject(upd_MateriaisBRC);
    dsMateriaisBRC = new DataSource(this);
    dsMateriaisBRC->setObjectName(QStringLiteral("dsMateriaisBRC"));
    dsMateriaisBRC->SetDataSet(Q_MateriaisBRC);
    Q_MateriaisBRC->BeforePost = [this](Dataset &d) { Q_MateriaisBRCBeforePost(d); };
    Q_MateriaisBRC->AfterPost = [this](Dataset &d) { Q_MateriaisBRCAfterPost(d); };

    dbgLinhaProduto = new DBGrid(grpLinhaProduto);
    dbgLinhaProduto->setObjectName(QStringLiteral("dbgLinhaProduto"));
    dbgLinhaProduto->SetDataSource(dsMateriaisBRC);
    const struct {
        const char *campo;
        const char *titulo;
        int largura;
    } colunas[] = {
        {"CODIGO_FAMILIA", "Código", 60}, {"DESCRICAO_FAMILIA", "Descrição", 180},
        {"CODIGO_GRUPO", "Código", 60},   {"DESCRICAO_GRUPO", "Descrição", 180},
        {"CODIGO_LINHA", "Código", 70},   {"DESCRICAO_LINHA", "Descrição", 180},
    };
    // Every column starts read-only; HabilitaLinhasProduto later opens the line code alone, and
    // only when the user may change it.
    for (const auto &c : colunas)
        dbgLinhaProduto
            ->AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura)
            .SetReadOnly(true);
    dbgLinhaProduto->Column(ColunaCodigoLinha).SetButton([this] { PesquisaLinhaProduto(); });
    // A band takes its first column, counted from zero, and its number of columns: 4, 2 covers
    // CODIGO_LINHA and DESCRICAO_LINHA. Reordering the columns above means changing these bands
    // and ColunaCodigoLinha too.
    dbgLinhaProduto->AddBand(QStringLiteral("Família"), 0, 2);
    dbgLinhaProduto->AddBand(QStringLiteral("Grupo"), 2, 2);
    dbgLinhaProduto->AddBand(QStringLiteral("Linha Produto"), 4, 2);
    dbgLinhaProduto->View()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    btnAlterarConfiguracoes = new QToolButton(grpLinhaProduto);
    btnAlterarConfiguracoes->setObjectName(QStringLiteral("btnAlterarConfiguracoes"));
    btnAlterarConfiguracoes->setText(QStringLiteral("Alterar"));
    btnAlterarConfiguracoes->setToolTip(QStringLiteral("Alterar Configurações"));
    auto *botoes = new QVBoxLayout;
    botoes->addWidget(btnAlterarConfiguracoes);
    botoes->addStretch();
    auto *linha = new QHBoxLayout(grpLinhaProduto);
    linha->addWidget(dbgLinhaProduto, 1);
    linha->addLayout(botoes);

    Connect(btnAlterarConfiguracoes, &QAbstractButton::clicked, this,
            &TF_Parametros_Materiais_Detalhe::btnAlterarConfiguracoesClick);
}

// Loads the groups of one company, closing the query first so that it runs again with the new
// parameter. A null company is sent as -1.
void TF_Parametros_Materiais_Detalhe::AbreLinhasProduto(const Variant &Empresa)
{
    Q_MateriaisBRC->Close();
    Q_MateriaisBRC->ParamByName(QStringLiteral("codigo_empresa"))
        .SetValue(Empresa.IsNull() ? Variant(-1) : Empresa);
    Q_MateriaisBRC->Open();
}

// Editing needs both the page switched on and the right to alter. The flag is kept because the
// click and search handlers test it again themselves.
void TF_Parametros_Materiais_Detalhe::HabilitaLinhasProduto(bool Ligado)
{
    linhasProdutoLigadas_ = Ligado;
    const bool altera = PodeGravarSatelite(EscritaSatelite::Alteracao);
    dbgLinhaProduto->Column(ColunaCodigoLinha).SetReadOnly(!(Ligado && altera));
    btnAlterarConfiguracoes->setEnabled(Ligado && altera);
}

void TF_Parametros_Materiais_Detalhe::btnAlterarConfiguracoesClick()
{
    if (!linhasProdutoLigadas_)
        return;
    ExigeDireitoSatelite(EscritaSatelite::Alteracao);
    const DataSetState estado = MainTable->State();
    // A parameters row being edited or inserted is saved first and then put back into edit, so
    // this click also stores the pending changes of the main row.
    if (estado == dsEdit || estado == dsInsert) {
        Grava();
        MainTable->Edit();
    }
    if (Q_MateriaisBRC->Active() && !Q_MateriaisBRC->IsEmpty())
        Q_MateriaisBRC->Edit();
}

void TF_Parametros_Materiais_Detalhe::PesquisaLinhaProduto()
{
    if (!linhasProdutoLigadas_ || !Q_MateriaisBRC->Active() || Q_MateriaisBRC->IsEmpty())
        return;
    ExigeDireitoSatelite(EscritaSatelite::Alteracao);
    const Variant codigo = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT CODIGO_LINHA \"Código\", DESCRICAO \"Descrição\"\n"
                       "  FROM ORBEQ_VEN.LINHA\n"
                       " ORDER BY CODIGO_LINHA"),
        1, 2, 3, pgWordSearch, QString());
    // Null means nothing was picked, so the group keeps its line.
    if (codigo.IsNull())
        return;
    Q_MateriaisBRC->Edit();
    // Only the code is set here; posting runs the same check as a typed code, which fills in the
    // key and description.
    Q_MateriaisBRC->FieldByName(QStringLiteral("CODIGO_LINHA"))->SetAsString(codigo.AsString());
    Q_MateriaisBRC->Post();
    // The post has closed and reopened the query and returned to the same group, so this edit
    // starts on the fresh row.
    Q_MateriaisBRC->Edit();
}

// Turns the line code into the stored key before the row is posted, for typed and picked codes
// alike. Each refusal cancels the edit and aborts, so AfterPost does not run and nothing is
// written.
void TF_Parametros_Materiais_Detalhe::Q_MateriaisBRCBeforePost(Dataset &DataSet)
{
    // The right is tested here as well because a code typed in the grid reaches the post without
    // passing through the button handlers.
    if (const QString recusa = RecusaSatelite(EscritaSatelite::Alteracao); !recusa.isEmpty()) {
        Dialogs().Warning(recusa);
        DataSet.Cancel();
        Abort();
    }
    Field *sequencial = DataSet.FieldByName(QStringLiteral("SEQUENCIAL_LINHA"));
    Field *descricao = DataSet.FieldByName(QStringLiteral("DESCRICAO_LINHA"));
    const QString codigo =
        DataSet.FieldByName(QStringLiteral("CODIGO_LINHA"))->AsString().trimmed();
    // A code made only of spaces is empty after trimming. Clearing the key makes the update store
    // null in the group.
    if (codigo.isEmpty()) {
        // The group loses its line.
        sequencial->Clear();
        descricao->Clear();
        return;
    }
    const std::unique_ptr<Params> linha = BuscaValores(
        QStringLiteral("ORBEQ_VEN.LINHA"), QStringLiteral("sequencial_linha, descricao"),
        QStringLiteral("codigo_linha"), QString(), Variant(codigo));
    if (!linha) {
        Dialogs().Error(QStringLiteral("Atenção! Linha de Produto não Encontrada no Sistema! "));
        // The group keeps its stored line: nothing is written.
        DataSet.Cancel();
        // The abort must leave the handler here, as the lines below read the lookup result, which
        // is null in this case.
        Abort();
    }
    // The values follow the order of the column list in the lookup: 0 is sequencial_linha, 1 is
    // descricao.
    sequencial->SetValue(Variant((*linha)[0].AsFloat()));
    descricao->SetAsString((*linha)[1].AsString());
}

void TF_Parametros_Materiais_Detalhe::Q_MateriaisBRCAfterPost(Dataset &)
{
    // Written at once, on its own: saving or cancelling the row does not undo it.
    Q_MateriaisBRC->ApplyUpdates(0);
    Q_MateriaisBRC->CommitUpdates();
    // The group's key is copied before closing, while the current row can still be read.
    const std::vector<Variant> chave{
        Q_MateriaisBRC->FieldByName(QStringLiteral("CODIGO_FAMILIA"))->Value(),
        Q_MateriaisBRC->FieldByName(QStringLiteral("CODIGO_GRUPO"))->Value()};
    // Reopening reads the rows back from the database, so the grid shows the code and description
    // joined through the key just stored.
    Q_MateriaisBRC->Close();
    Q_MateriaisBRC->Open();
    // Reopening loses the position, so the cursor is put back on the group by family and group
    // code together.
    Q_MateriaisBRC->Locate(QStringLiteral("CODIGO_FAMILIA;CODIGO_GRUPO"), chave);
}
