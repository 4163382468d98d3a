// The materials whose exit requires a barcode reading, per company, in the editor's group
// " Materiais com leitura de Código de Barras Obrigatória " (page "Requisições/Geral"): written at
// once, apart from the row's save.
#include "core/routines/sessao_biblioteca.h"
#include "parameters/tf_parametros_materiais.h"
#include "parameters/tf_parametros_materiais_detalhe.h"
#include "parameters/tf_pesquisa_material_familia_grupo.h"
#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_grouped_grid.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/modal_result.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

using namespace vex::platform;

// Builds the group in the order its parts depend on each other: queries and data sources first,
// then the grid and the drop-down bound to them, then the handlers. The other methods here use
// these members without testing them for null, so this has to run before any of them. It needs
// grpMateriaisCodBarras and cbUtilizaSaidaMateriaisLeituraCodBarras to exist already. No query is
// opened here; AbreMateriaisCodBarras does that once a company is known.
void TF_Parametros_Materiais_Detalhe::CriaMateriaisCodBarras()
{
    const QString sessao = QString::fromLatin1(NomeSessaoBiblioteca);
    Q_MaterialSaidaCodBarras = new Query(this);
    Q_MaterialSaidaCodBarras->setObjectName(QStringLiteral("Q_MaterialSaidaCodBarras"));
    Q_MaterialSaidaCodBarras->SetDatabaseName(sessao);
    // The name, family and group come from the joined view and are for display only;
    // UP_MaterialSaidaCodBarras writes just the four columns of the table itself. The order by
    // family, then group, then material follows the two grouping levels given to the grid below.
    Q_MaterialSaidaCodBarras->SQL.SetText(QStringLiteral(
        "SELECT S.ID_MATERIAL_SAIDA_CODBARRAS, S.CODIGO_EMPRESA, S.CODIGO_MATERIAL,\n"
        "       S.TIPO_CODIGO_BARRA, M.NOME, M.CODIGO_FAMILIA, M.FAMILIA, M.CODIGO_GRUPO, M.GRUPO\n"
        "  FROM ORBEQ_MAT.MATERIAL_SAIDA_CODBARRAS S\n"
        " INNER JOIN ORBEQ_MAT.V_MATERIAL M ON M.CODIGO_MATERIAL = S.CODIGO_MATERIAL\n"
        " WHERE S.CODIGO_EMPRESA = :codigo_empresa\n"
        " ORDER BY M.CODIGO_FAMILIA, M.CODIGO_GRUPO, M.CODIGO_MATERIAL"));
    // With cached updates a Post or a Delete changes only the local copy. The statements of the
    // update object reach the database when GravaMateriaisCodBarras applies them, which the After
    // handlers below do for each change.
    Q_MaterialSaidaCodBarras->SetCachedUpdates(true);
    UP_MaterialSaidaCodBarras = new UpdateSQL(Q_MaterialSaidaCodBarras);
    UP_MaterialSaidaCodBarras->setObjectName(QStringLiteral("UP_MaterialSaidaCodBarras"));
    // The :OLD_ parameters carry the values as they were read, so the row is still found when the
    // same update gives a key column a new value.
    UP_MaterialSaidaCodBarras->ModifySQL.SetText(QStringLiteral(
        "UPDATE ORBEQ_MAT.MATERIAL_SAIDA_CODBARRAS\n"
        "   SET ID_MATERIAL_SAIDA_CODBARRAS = :ID_MATERIAL_SAIDA_CODBARRAS,\n"
        "       CODIGO_EMPRESA = :CODIGO_EMPRESA, CODIGO_MATERIAL = :CODIGO_MATERIAL,\n"
        "       TIPO_CODIGO_BARRA = :TIPO_CODIGO_BARRA\n"
        " WHERE ID_MATERIAL_SAIDA_CODBARRAS = :OLD_ID_MATERIAL_SAIDA_CODBARRAS\n"
        "   AND CODIGO_EMPRESA = :OLD_CODIGO_EMPRESA"));
    UP_MaterialSaidaCodBarras->InsertSQL.SetText(QStringLiteral(
        "INSERT INTO ORBEQ_MAT.MATERIAL_SAIDA_CODBARRAS\n"
        "       (ID_MATERIAL_SAIDA_CODBARRAS, CODIGO_EMPRESA, CODIGO_MATERIAL, TIPO_CODIGO_BARRA)\n"
        "VALUES (:ID_MATERIAL_SAIDA_CODBARRAS, :CODIGO_EMPRESA, :CODIGO_MATERIAL, "
        ":TIPO_CODIGO_BARRA)"));
    UP_MaterialSaidaCodBarras->DeleteSQL.SetText(
        QStringLiteral("DELETE FROM ORBEQ_MAT.MATERIAL_SAIDA_CODBARRAS\n"
                       " WHERE ID_MATERIAL_SAIDA_CODBARRAS = :OLD_ID_MATERIAL_SAIDA_CODBARRAS\n"
                       "   AND CODIGO_EMPRESA = :OLD_CODIGO_EMPRESA"));
    Q_MaterialSaidaCodBarras->SetUpdateObject(UP_MaterialSaidaCodBarras);
    DS_MaterialSaidaCodBarras = new DataSource(this);
    DS_MaterialSaidaCodBarras->setObjectName(QStringLiteral("DS_MaterialSaidaCodBarras"));
    DS_MaterialSaidaCodBarras->SetDataSet(Q_MaterialSaidaCodBarras);
    // A kind changed or a material excluded through the list is written at once: the rights are
    // asked first.
    Q_MaterialSaidaCodBarras->BeforePost = [this](Dataset &d) {
        // RecusaSatelite returns the text of the refusal, empty when the change is allowed. Cancel
        // comes before Abort so that the refused kind leaves the row and the drop-down shows the
        // stored one again; with Abort alone the row would stay in edit with the refused value.
        if (const QString recusa = RecusaSatelite(EscritaSatelite::Alteracao); !recusa.isEmpty()) {
            Dialogs().Warning(recusa);
            d.Cancel();
            Abort();
        }
    };
    // The exclude button asks for the same right before its question; asking again here covers a
    // deletion that reaches the dataset by another path. No edit is pending at this point, so
    // there is nothing to cancel.
    Q_MaterialSaidaCodBarras->BeforeDelete = [this](Dataset &) {
        ExigeDireitoSatelite(EscritaSatelite::Exclusao);
    };
    Q_MaterialSaidaCodBarras->AfterPost = [this](Dataset &) { GravaMateriaisCodBarras(); };
    Q_MaterialSaidaCodBarras->AfterDelete = [this](Dataset &) { GravaMateriaisCodBarras(); };

    // The kinds are constants of the statement, not a table. Code 0, 'Simples', is the one
    // btnIncluiMaterialCodBarrasClick gives to each material it includes.
    Q_TipoCodBarras = new Query(this);
    Q_TipoCodBarras->setObjectName(QStringLiteral("Q_TipoCodBarras"));
    Q_TipoCodBarras->SetDatabaseName(sessao);
    Q_TipoCodBarras->SQL.SetText(QStringLiteral("SELECT 0 ID, 'Simples' DESCRICAO FROM DUAL\n"
                                                "UNION ALL\n"
                                                "SELECT 1 ID, 'Prefixo 2' DESCRICAO FROM DUAL"));
    DS_TipoCodBarras = new DataSource(this);
    DS_TipoCodBarras->SetDataSet(Q_TipoCodBarras);

    grdMaterialCodBarras = new DBGroupedGrid(grpMateriaisCodBarras);
    grdMaterialCodBarras->setObjectName(QStringLiteral("grdMaterialCodBarras"));
    grdMaterialCodBarras->SetDataSource(DS_MaterialSaidaCodBarras);
    grdMaterialCodBarras->SetGroups(QStringLiteral("FAMILIA"), QStringLiteral("GRUPO"));
    grdMaterialCodBarras->AddColumn(QStringLiteral("CODIGO_MATERIAL"), QStringLiteral("Código"), 80)
        .SetReadOnly(true);
    grdMaterialCodBarras->AddColumn(QStringLiteral("NOME"), QStringLiteral("Material"), 280)
        .SetReadOnly(true);
    grdMaterialCodBarras->View()->header()->setSectionsMovable(false);
    // The grid row chosen is the list's current row, whose kind the drop-down below shows.
    Connect(grdMaterialCodBarras->View()->selectionModel(), &QItemSelectionModel::currentChanged,
            this, [this](const QModelIndex &atual, const QModelIndex &) {
                // The selection can also change while the query is closed for a reload; counting
                // zero rows then keeps the loop from touching a closed dataset.
                const int linhas = Q_MaterialSaidaCodBarras->Active()
                                       ? Q_MaterialSaidaCodBarras->RecordCount()
                                       : 0;
                const QModelIndex primeira = atual.siblingAtColumn(0);
                for (int linha = 0; linha < linhas; ++linha) {
                    QStandardItem *item = grdMaterialCodBarras->ItemOfRow(linha, 0);
                    if (item && item->index() == primeira) {
                        Q_MaterialSaidaCodBarras->MoveTo(linha);
                        return;
                    }
                }
            });

    auto *rotuloTipo = new QLabel(QStringLiteral("Tipo Código Barras"), grpMateriaisCodBarras);
    cmbTipoCodBarras = new DBLookupComboBox(grpMateriaisCodBarras);
    cmbTipoCodBarras->setObjectName(QStringLiteral("cmbTipoCodBarras"));
    cmbTipoCodBarras->SetListSource(DS_TipoCodBarras);
    cmbTipoCodBarras->SetKeyField(QStringLiteral("ID"));
    cmbTipoCodBarras->SetListField(QStringLiteral("DESCRICAO"));
    cmbTipoCodBarras->SetDataSource(DS_MaterialSaidaCodBarras);
    cmbTipoCodBarras->SetDataField(QStringLiteral("TIPO_CODIGO_BARRA"));
    // A kind chosen is posted, and so written, at once.
    cmbTipoCodBarras->OnClick = [this](QObject *) {
        // The test lets through only a row really in edit, so a click that changed nothing writes
        // nothing. The Post runs the BeforePost check of rights and then AfterPost, which sends
        // the update.
        if (Q_MaterialSaidaCodBarras->State() == dsEdit)
            Q_MaterialSaidaCodBarras->Post();
    };

    const auto botao = [this](const char *nome, const QString &texto, const QString &dica) {
        auto *b = new QToolButton(grpMateriaisCodBarras);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(texto);
        b->setToolTip(dica);
        return b;
    };
    btnIncluiMaterialCodBarras =
        botao("btnIncluiMaterialCodBarras", QStringLiteral("+"),
              QStringLiteral("Inclui Material com leitura de Código de Barras Obrigatória "));
    btnExcluiMaterialCodBarras =
        botao("btnExcluiMaterialCodBarras", QStringLiteral("-"),
              QStringLiteral("Exclui Material com leitura de Código de Barras Obrigatória "));
    auto *botoes = new QVBoxLayout;
    botoes->addWidget(btnIncluiMaterialCodBarras);
    botoes->addWidget(btnExcluiMaterialCodBarras);
    botoes->addStretch();
    auto *linha = new QHBoxLayout;
    linha->addWidget(grdMaterialCodBarras, 1);
    linha->addLayout(botoes);
    auto *tipo = new QHBoxLayout;
    tipo->addWidget(rotuloTipo);
    tipo->addWidget(cmbTipoCodBarras, 1);
    // A widget holds a single layout, so a vertical one already set on the group is extended, and
    // a new one is created only when there is none of that type.
    auto *coluna = qobject_cast<QVBoxLayout *>(grpMateriaisCodBarras->layout());
    if (!coluna)
        coluna = new QVBoxLayout(grpMateriaisCodBarras);
    coluna->addLayout(linha);
    coluna->addLayout(tipo);

    Connect(btnIncluiMaterialCodBarras, &QAbstractButton::clicked, this,
            &TF_Parametros_Materiais_Detalhe::btnIncluiMaterialCodBarrasClick);
    Connect(btnExcluiMaterialCodBarras, &QAbstractButton::clicked, this,
            &TF_Parametros_Materiais_Detalhe::btnExcluiMaterialCodBarrasClick);
    // A click by the user goes to HabilitaMateriaisCodBarras, which may also change the row, and
    // not to MostraMateriaisCodBarras, which only adjusts the controls.
    cbUtilizaSaidaMateriaisLeituraCodBarras->OnClick = [this](QObject *) {
        HabilitaMateriaisCodBarras(cbUtilizaSaidaMateriaisLeituraCodBarras->isChecked());
    };
}

// Reloads the list for a company. The query is closed before its parameter is set, so that Open
// runs it again with the new value. A null company is asked for as -1, a code outside the range
// InclusaoCodBarrasAberta accepts, so the include button stays disabled as long as no company is
// chosen.
void TF_Parametros_Materiais_Detalhe::AbreMateriaisCodBarras(const Variant &Empresa)
{
    // The kinds are constant, so they are read once and stay open across companies. They are
    // opened before the materials so that the drop-down can already turn a code into its
    // description.
    if (!Q_TipoCodBarras->Active())
        Q_TipoCodBarras->Open();
    Q_MaterialSaidaCodBarras->Close();
    Q_MaterialSaidaCodBarras->ParamByName(QStringLiteral("codigo_empresa"))
        .SetValue(Empresa.IsNull() ? Variant(-1) : Empresa);
    Q_MaterialSaidaCodBarras->Open();
    grdMaterialCodBarras->ExpandAll();
    HabilitaInclusaoCodBarras();
}

// Adjusts the controls to the switch without writing to the row, so a record can be shown without
// entering edit. Each control needs the switch on and its own right: with Ligado true and only the
// right to exclude, the "-" button is enabled while the kind and the "+" button stay disabled.
void TF_Parametros_Materiais_Detalhe::MostraMateriaisCodBarras(bool Ligado)
{
    // Stored before HabilitaInclusaoCodBarras is called below, because InclusaoCodBarrasAberta
    // reads it; the exclude button's handler tests it too.
    materiaisCodBarrasLigado_ = Ligado;
    const bool altera = PodeGravarSatelite(EscritaSatelite::Alteracao);
    cbBloquearRequisicaoCodBarras->setEnabled(Ligado);
    cmbTipoCodBarras->setEnabled(Ligado && altera);
    btnExcluiMaterialCodBarras->setEnabled(Ligado && PodeGravarSatelite(EscritaSatelite::Exclusao));
    HabilitaInclusaoCodBarras();
    // The group box itself is not disabled, so its list can still be browsed; gray text alone
    // marks the off state. The normal color is taken from the editor's palette, since the group's
    // own may already hold the gray.
    QPalette paleta = grpMateriaisCodBarras->palette();
    paleta.setColor(QPalette::WindowText,
                    Ligado ? palette().color(QPalette::WindowText) : QColor(Qt::gray));
    grpMateriaisCodBarras->setPalette(paleta);
}

void TF_Parametros_Materiais_Detalhe::HabilitaMateriaisCodBarras(bool Ligado)
{
    MostraMateriaisCodBarras(Ligado);
    // Off: requisitions are no longer blocked by a wrong reading.
    if (!Ligado && MainTable && MainTable->Active()) {
        Field *bloqueia = MainTable->FieldByName(QStringLiteral("BLOQUEAR_REQUISI_ERRO_LEITURA"));
        // A field already at zero is left alone, so turning the option off does not put the row in
        // edit without need. When it does change, the row must be in edit or insert before
        // SetValue.
        if (bloqueia->AsInteger() != 0) {
            if (MainTable->State() != dsEdit && MainTable->State() != dsInsert)
                MainTable->Edit();
            bloqueia->SetValue(Variant(0));
        }
    }
}

bool TF_Parametros_Materiais_Detalhe::InclusaoCodBarrasAberta() const
{
    // Materials are written for the company chosen: none chosen, nothing to include.
    const Variant empresa = EmpresaEscolhida().Codigo;
    // Rights are left out of this test; HabilitaInclusaoCodBarras and the button's handler ask for
    // them separately. A company of 0 or -1 is refused and one of 12 accepted; null is ruled out
    // before the number is read.
    return materiaisCodBarrasLigado_ && !empresa.IsNull() && empresa.AsFloat() > 0;
}

void TF_Parametros_Materiais_Detalhe::HabilitaInclusaoCodBarras()
{
    btnIncluiMaterialCodBarras->setEnabled(InclusaoCodBarrasAberta() &&
                                           PodeGravarSatelite(EscritaSatelite::Inclusao));
}

void TF_Parametros_Materiais_Detalhe::btnIncluiMaterialCodBarrasClick()
{
    // The company may have changed since the button was last enabled, so its state is refreshed
    // and the condition tested again before anything opens.
    HabilitaInclusaoCodBarras();
    if (!InclusaoCodBarrasAberta())
        return;
    ExigeDireitoSatelite(EscritaSatelite::Inclusao);
    // Read once, before the dialog, so that the insert and the reload after it use the same
    // company.
    const Variant empresa = EmpresaEscolhida().Codigo;
    // QPointer turns null when the dialog is destroyed, which lets libera tell a dialog that has
    // already freed itself from one still alive and avoids deleting it twice.
    QPointer<TF_PesquisaMaterialFamiliaGrupo> pesquisa = new TF_PesquisaMaterialFamiliaGrupo(this);
    // The picker frees itself when it closes; whatever is left of it is released here.
    const auto libera = [&pesquisa] {
        if (pesquisa)
            delete pesquisa.data();
    };
    try {
        if (pesquisa->ShowModal() == mrOk) {
            // The insert takes the materials from the numbers held in ORBEQ.CLAUSULA_IN under
            // CHAVE 1, not from the dialog object, so they must be there when ShowModal returns.
            // DISTINCT sits in the inner select because nextval beside it would make every row
            // different. With 10, 10 and 25 in the list and both materials existing, two rows are
            // inserted, each with its own key and kind 0.
            try {
                // Written at once, on its own: it does not wait for the row's save.
                const std::unique_ptr<Query> insere = NovaQuerySessao(QStringLiteral(
                    "INSERT INTO ORBEQ_MAT.MATERIAL_SAIDA_CODBARRAS\n"
                    "       (ID_MATERIAL_SAIDA_CODBARRAS, CODIGO_EMPRESA, CODIGO_MATERIAL, "
                    "TIPO_CODIGO_BARRA)\n"
                    "SELECT nextval('orbeq_mat.sq_material_saida_codbarras'), :CODIGO_EMPRESA, "
                    "M.CODIGO_MATERIAL, 0\n"
                    "  FROM (SELECT DISTINCT CODIGO_MATERIAL\n"
                    "          FROM ORBEQ_MAT.MATERIAL\n"
                    "         WHERE CODIGO_MATERIAL IN (SELECT NUMERO FROM ORBEQ.CLAUSULA_IN "
                    "WHERE CHAVE = 1)) M"));
                insere->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(empresa);
                insere->ExecSQL();
            } catch (...) {
                // The list is reloaded even when the insert fails, so that it shows what the table
                // holds before the error goes on to the caller.
                AbreMateriaisCodBarras(empresa);
                throw;
            }
            AbreMateriaisCodBarras(empresa);
        }
    } catch (...) {
        libera();
        grdMaterialCodBarras->ExpandAll();
        throw;
    }
    libera();
    grdMaterialCodBarras->ExpandAll();
}

void TF_Parametros_Materiais_Detalhe::btnExcluiMaterialCodBarrasClick()
{
    if (!materiaisCodBarrasLigado_ || !Q_MaterialSaidaCodBarras->Active() ||
        Q_MaterialSaidaCodBarras->IsEmpty())
        return;
    // The right is asked before the question, so a user who may not exclude is not asked to
    // confirm. Delete acts on the dataset's current record, which the grid's selection handler
    // keeps on the chosen row, and AfterDelete then sends the deletion.
    ExigeDireitoSatelite(EscritaSatelite::Exclusao);
    if (Dialogs().Confirmation(QStringLiteral("Deseja excluir o registro?")) != mrYes)
        return;
    Q_MaterialSaidaCodBarras->Delete();
    grdMaterialCodBarras->ExpandAll();
}

void TF_Parametros_Materiais_Detalhe::GravaMateriaisCodBarras()
{
    // Each change is written on its own; it commits no transaction of another task.
    Q_MaterialSaidaCodBarras->ApplyUpdates(0);
    // Reached only when ApplyUpdates raised nothing; it empties the cache of changes already sent,
    // so that the next post or delete does not send them again.
    Q_MaterialSaidaCodBarras->CommitUpdates();
}
