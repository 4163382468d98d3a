/*
 * Lists the rule sets of ORBEQ_GER.ALCADA_WF and changes their state together with the workflow
 * rows generated from them. The delete, apply, copy and switch handlers check the user's right, do
 * their database work in one transaction through GravaConjunto or EmTransacao, and finish with
 * Atualiza, which reads the list again. ATIVO tells whether a set is switched on and SITUACAO
 * whether its rules are applied (0 no, 1 yes, 2 changed since); EstadoDosBotoes derives the
 * buttons from both. Editing is handed to F_Alcadas_Compra_Detalhe, which receives this form's
 * MainTable.
 */
#include "approval/forms/tf_alcadas_compra.h"

#include "approval/forms/tf_alcadas_compra_copia.h"
#include "approval/forms/tf_alcadas_compra_detalhe.h"
#include "core_xe/bases/botoes_xe.h"
#include "core_xe/routines/u_orbeq7.h"
#include "core_xe/shell/tglobal_library.h"
#include "platform/db/cached_save.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_grid_model.h"
#include "platform/ui/dialog_service.h"

#include <QLayout>
#include <QTableView>
#include <QToolButton>

using namespace vex::platform;

TF_Alcadas_Compra *F_Alcadas_Compra = nullptr;

namespace {

// Runs the steps in one transaction of the library's connection; a failure rolls it back whole.
void EmTransacao(const std::function<void()> &passos)
{
    // The steps must use this same connection, or their statements fall outside the transaction.
    Database &conexao = ConexaoXE();
    conexao.StartTransaction();
    try {
        passos();
        // Commit is inside the try, so a commit that fails is handled like a failed step. The
        // handler asks InTransaction first because the transaction may have ended by then.
        conexao.Commit();
    } catch (...) {
        if (conexao.InTransaction())
            conexao.Rollback();
        throw;
    }
}

} // namespace

TF_Alcadas_Compra::TF_Alcadas_Compra(QWidget *owner) : TCF_EntryGridXE(owner)
{
    setObjectName(QStringLiteral("F_Alcadas_Compra"));
    setWindowTitle(QStringLiteral("Alçadas de Compras Suprimentos"));
    btnCopiar = CriaBotaoXE(ToolBar1, "btnCopiar", QStringLiteral("&Copiar"),
                            QStringLiteral("Copia Alçada"));
    btnAplicar = CriaBotaoXE(ToolBar1, "btnAplicar", QStringLiteral("Ap&licar"),
                             QStringLiteral("Aplica Alçada"));
    btnDesativar = CriaBotaoXE(ToolBar1, "btnDesativar", QStringLiteral("Desativa&r"),
                               QStringLiteral("Desativar as regras de Alçada"));
    btnFiltro->hide();
    btnImprime->hide();

    // Only the sets of companies the session may use; the display columns are never written.
    MainTable->SQL.SetText(QStringLiteral(R"(
SELECT A.ID_ALCADA_WF, A.CODIGO_EMPRESA, A.SITUACAO, A.ATIVO,
       A.DATA_CRIACAO, A.USUARIO_CRIACAO, A.DATA_ALTERACAO, A.USUARIO_ALTERACAO,
       CASE A.SITUACAO WHEN 0 THEN 'Não aplicado' WHEN 1 THEN 'Regras aplicadas'
            WHEN 2 THEN 'Possui alterações pendentes' END SITUACAO_DESCRICAO,
       E.RAZAO_SOCIAL,
       TO_CHAR(COALESCE(A.DATA_ALTERACAO, A.DATA_CRIACAO), 'DD/MM/YYYY HH24:mi:ss') || ' - ' ||
       COALESCE(A.USUARIO_ALTERACAO, A.USUARIO_CRIACAO) ULTIMA_ALTERACAO,
       TO_CHAR(COALESCE(A.DATA_ALTERACAO, A.DATA_CRIACAO), 'DD/MM/YYYY HH24:mi') DATA_ULTIMA_ALTERACAO,
       COALESCE(A.USUARIO_ALTERACAO, A.USUARIO_CRIACAO) USUARIO_ULTIMA_ALTERACAO
  FROM ORBEQ_GER.ALCADA_WF A
  JOIN ORBEQ_FIS.EMPRESA E ON E.CODIGO_EMPRESA = A.CODIGO_EMPRESA
 WHERE ORBEQ.PERMISSAO_EMPRESA(A.CODIGO_EMPRESA) = 1
 ORDER BY A.CODIGO_EMPRESA
)"));
    MainTable->UpdateOptions.UpdateTableName = QStringLiteral("orbeq_ger.alcada_wf");
    // With cached updates a changed row waits in memory until ApplyUpdates, which lets the row be
    // written in the same transaction as the server calls around it.
    MainTable->SetCachedUpdates(true);
    MainTable->AfterOpen = [this](Dataset &) {
        SetFlagKey(MainTable, {QStringLiteral("ID_ALCADA_WF")});
        // These columns are expressions or come from the joined EMPRESA, so a write to alcada_wf
        // must not name them. The detail form still reads SITUACAO_DESCRICAO and ULTIMA_ALTERACAO
        // from this query.
        SetFlagField(MainTable,
                     {QStringLiteral("SITUACAO_DESCRICAO"), QStringLiteral("RAZAO_SOCIAL"),
                      QStringLiteral("ULTIMA_ALTERACAO"), QStringLiteral("DATA_ULTIMA_ALTERACAO"),
                      QStringLiteral("USUARIO_ULTIMA_ALTERACAO")},
                     0);
        MainTableAfterOpen();
        EstadoDosBotoes();
    };
    MainTable->AfterScroll = [this](Dataset &) { MainTableAfterScroll(); };
    MainTable->OnNewRecord = [this](Dataset &) { MainTableNewRecord(); };

    cxGrid1DBTableView1 = new DBGrid(this);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->SetReadOnly(true);
    cxGrid1DBTableView1->SetDataSource(dsMainTable);
    cxGrid1DBTableView1->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 60);
    cxGrid1DBTableView1->AddColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"),
                                   260);
    cxGrid1DBTableView1->AddColumn(QStringLiteral("DATA_ULTIMA_ALTERACAO"),
                                   QStringLiteral("Última Atualização"), 120);
    cxGrid1DBTableView1->AddColumn(QStringLiteral("USUARIO_ULTIMA_ALTERACAO"),
                                   QStringLiteral("Usuário"), 100);
    cxGrid1DBTableView1->AddColumn(QStringLiteral("SITUACAO_DESCRICAO"), QStringLiteral("Situação"),
                                   180);
    // Column 4 is the fifth one added above, SITUACAO_DESCRICAO; a change in the order of the
    // AddColumn calls must be carried over here. Situations 0 and 2 are painted red, 1 keeps the
    // default colour.
    cxGrid1DBTableView1->OnGetCellStyle = [this](int, int column, CellStyle &style) {
        if (column == 4 && MainTable->FieldByName(QStringLiteral("SITUACAO"))->AsInteger() != 1)
            style.foreground = Qt::red;
    };
    layout()->addWidget(cxGrid1DBTableView1);
    Grid = cxGrid1DBTableView1;

    Connect(btnNovo, &QToolButton::clicked, this, &TF_Alcadas_Compra::btnNovoClick);
    Connect(btnAltera, &QToolButton::clicked, this, &TF_Alcadas_Compra::btnAlteraClick);
    Connect(btnExclui, &QToolButton::clicked, this, &TF_Alcadas_Compra::btnExcluiClick);
    Connect(btnLocaliza, &QToolButton::clicked, this, &TF_Alcadas_Compra::btnLocalizaClick);
    Connect(btnAplicar, &QToolButton::clicked, this, &TF_Alcadas_Compra::btnAplicarClick);
    Connect(btnCopiar, &QToolButton::clicked, this, &TF_Alcadas_Compra::btnCopiarClick);
    Connect(btnDesativar, &QToolButton::clicked, this, &TF_Alcadas_Compra::btnDesativarClick);
    Connect(cxGrid1DBTableView1->View(), &QTableView::doubleClicked, this,
            &TF_Alcadas_Compra::btnAlteraClick);
}

void TF_Alcadas_Compra::FormCreate()
{
    TCF_EntryGridXE::FormCreate();
    F_Alcadas_Compra_Detalhe = CreateForm<TF_Alcadas_Compra_Detalhe>(this);
    // The global is emptied when the form is destroyed, so the null test in MainTableAfterScroll
    // holds while this window is being taken down.
    QObject::connect(F_Alcadas_Compra_Detalhe, &QObject::destroyed,
                     [] { F_Alcadas_Compra_Detalhe = nullptr; });
    Atualiza(Variant());
}

void TF_Alcadas_Compra::FormShow()
{
    TCF_EntryGridXE::FormShow();
    // SetAtual is evaluated before Atualiza closes the table, so the key is still readable and the
    // list comes back on the same set.
    Atualiza(SetAtual());
}

void TF_Alcadas_Compra::MainTableNewRecord()
{
    // The key is drawn when the record is inserted, not when it is saved, so the detail form can
    // already use it as a query parameter for a set that is not yet written.
    MainTable->FieldByName("ID_ALCADA_WF")->SetAsFloat(ProximoSequencial("ORBEQ_GER.SQ_ALCADA_WF"));
    MainTable->FieldByName("CODIGO_EMPRESA")->SetValue(EmpresaAtual());
    MainTable->FieldByName("DATA_CRIACAO")->SetAsDateTime(DataServidor());
    MainTable->FieldByName("USUARIO_CRIACAO")->SetAsString(UsuarioAtual());
    // A new set starts unapplied and switched off. btnAplicar therefore stays disabled for it
    // until btnDesativar, which then reads "Ativar", has set ATIVO to 1.
    MainTable->FieldByName("SITUACAO")->SetAsInteger(0);
    MainTable->FieldByName("ATIVO")->SetAsInteger(0);
}

void TF_Alcadas_Compra::MainTableAfterScroll()
{
    EstadoDosBotoes();
    // The detail form's situation label follows the current set. The form may not exist yet or any
    // more, and without a row there is no SITUACAO to read.
    if (F_Alcadas_Compra_Detalhe && MainTable->Active() && !MainTable->IsEmpty())
        F_Alcadas_Compra_Detalhe->PintaSituacao(
            int(MainTable->FieldByName("SITUACAO")->AsInteger()));
}

void TF_Alcadas_Compra::EstadoDosBotoes()
{
    // Each field read below depends on this test; with no current row the flags fall to false and
    // 0, and the row buttons are disabled.
    const bool linha = MainTable->Active() && !MainTable->IsEmpty();
    const bool ativo = linha && MainTable->FieldByName("ATIVO")->AsInteger() != 0;
    const int situacao = linha ? int(MainTable->FieldByName("SITUACAO")->AsInteger()) : 0;
    btnAltera->setEnabled(linha);
    btnExclui->setEnabled(linha && !NO_Delete);
    // Changing a set's state needs the update right.
    btnCopiar->setEnabled(linha && !NO_Update);
    btnDesativar->setEnabled(linha && !NO_Update);
    // Only a set that is on and not yet applied can be applied: ATIVO 1 with SITUACAO 0 or 2
    // enables the button, ATIVO 1 with SITUACAO 1 does not, and ATIVO 0 never does.
    btnAplicar->setEnabled(linha && !NO_Update && situacao != 1 && ativo);
    btnDesativar->setText(ativo ? QStringLiteral("Desativa&r") : QStringLiteral("Ativa&r"));
    btnDesativar->setToolTip(ativo ? QStringLiteral("Desativar as regras de Alçada")
                                   : QStringLiteral("Ativar as regras de Alçada"));
    // The menu entries copy the state of the buttons, so they have to be set after them.
    Altera1->setEnabled(btnAltera->isEnabled());
    Exclui1->setEnabled(btnExclui->isEnabled());
}

Variant TF_Alcadas_Compra::SetAtual() const
{
    // Null stands for "no current set"; Atualiza takes it as a request to reopen without looking
    // for a row.
    if (!MainTable->Active() || MainTable->IsEmpty())
        return Variant();
    return MainTable->FieldByName("ID_ALCADA_WF")->Value();
}

void TF_Alcadas_Compra::Atualiza(const Variant &idAlcada)
{
    MainTable->Close();
    MainTable->Open();
    // Back on the same set, found by its key: a copy adds rows and shifts positions.
    if (!idAlcada.IsNull())
        MainTable->Locate(QStringLiteral("ID_ALCADA_WF"), idAlcada);
    // Comes last so that the buttons match the row on which Locate left the list.
    EstadoDosBotoes();
}

void TF_Alcadas_Compra::GravaConjunto(const Variant &idAlcada, const std::function<void()> &passos)
{
    ApplyInTransaction(
        *MainTable,
        [&] {
            // The steps run between Edit and Post, so the field values they set belong to this
            // row's write, and an exception in a step leaves before Post.
            MainTable->Edit();
            passos();
            MainTable->Post();
        },
        nullptr,
        [&] {
            // The cached change is dropped before the list is read again, so a later write does
            // not send it once more.
            MainTable->CancelUpdates();
            Atualiza(idAlcada);
        });
}

void TF_Alcadas_Compra::btnNovoClick()
{
    F_Alcadas_Compra_Detalhe->NovoRegistro(MainTable);
    // Back on the new set when it was written (whatever company was chosen), else on the row
    // the list was on.
    Atualiza(SetAtual());
}

void TF_Alcadas_Compra::btnAlteraClick()
{
    if (MainTable->IsEmpty())
        return;
    // The key is taken before the dialog opens, because that form can go on to other sets with its
    // own new button. The list returns to the set the user chose here.
    const Variant id = SetAtual();
    F_Alcadas_Compra_Detalhe->AlteraRegistro(MainTable);
    Atualiza(id);
}

void TF_Alcadas_Compra::btnExcluiClick()
{
    if (MainTable->IsEmpty())
        return;
    VerificaDireito(ukDelete);
    if (Dialogs().Confirmation(QStringLiteral("Deseja excluir registro?"), Buttons::YesNo) != mrYes)
        return;
    const Variant id = SetAtual();
    // The set's generated workflow goes with it; its rules and bands go by the table's trigger.
    try {
        EmTransacao([&] {
            // The rows go from the bottom up, since each DELETE finds its rows through the table
            // emptied after it: items by WORKFLOW, workflows by GRUPO_WORKFLOW, then the groups
            // and last the set. COALESCE counts a group with a Null ORIGEM as 'M', so only groups
            // marked 'A' are deleted and the others stay.
            Query grupos;
            grupos.SetDatabase(&ConexaoXE());
            grupos.SQL.SetText(QStringLiteral(
                "SELECT ID_GRUPO_WORKFLOW FROM ORBEQ_GER.GRUPO_WORKFLOW "
                "WHERE ID_ALCADA_WF = :ID_ALCADA_WF AND COALESCE(ORIGEM, 'M') = 'A'"));
            grupos.ParamByName(QStringLiteral("ID_ALCADA_WF")).SetValue(id);
            grupos.Open();
            for (grupos.First(); !grupos.Eof(); grupos.Next())
                ConexaoXE().Exec(QStringLiteral("DELETE FROM ORBEQ_GER.WORKFLOW_ITEM WHERE "
                                                "ID_WORKFLOW IN (SELECT ID_WORKFLOW FROM "
                                                "ORBEQ_GER.WORKFLOW WHERE ID_GRUPO_WORKFLOW = :1)"),
                                 {grupos.FieldByNumber(0)->Value()});
            ConexaoXE().Exec(QStringLiteral("DELETE FROM ORBEQ_GER.WORKFLOW WHERE "
                                            "ID_GRUPO_WORKFLOW IN (SELECT ID_GRUPO_WORKFLOW FROM "
                                            "ORBEQ_GER.GRUPO_WORKFLOW WHERE ID_ALCADA_WF = :1 AND "
                                            "COALESCE(ORIGEM, 'M') = 'A')"),
                             {id});
            ConexaoXE().Exec(QStringLiteral("DELETE FROM ORBEQ_GER.GRUPO_WORKFLOW WHERE "
                                            "ID_ALCADA_WF = :1 AND COALESCE(ORIGEM, 'M') = 'A'"),
                             {id});
            // Delete only marks the row in the cache; ApplyUpdates sends it while the transaction
            // is still open, so the set and its workflow disappear together.
            MainTable->Delete();
            MainTable->ApplyUpdates(0);
        });
        // The cache is settled only after the commit. If anything fails before that, the list is
        // read again, which brings the row back, and the error goes on to the caller.
        MainTable->CommitUpdates();
    } catch (...) {
        Atualiza(id);
        throw;
    }
    // The deleted key can no longer be found, so the list is reopened without one.
    Atualiza(Variant());
}

void TF_Alcadas_Compra::btnLocalizaClick()
{
    // This button reads the list again in place; it opens no search.
    Atualiza(SetAtual());
}

void TF_Alcadas_Compra::btnAplicarClick()
{
    VerificaDireito(ukModify);
    if (Dialogs().Confirmation(QStringLiteral("Confirma a aplicação das regras de alçada para o "
                                              "registro selecionado?"),
                               Buttons::YesNo) != mrYes)
        return;
    // A group with a Null ORIGEM counts as made by hand. One active group of that kind is enough
    // to refuse the application, and the count is not limited to the selected set.
    const Variant manual = ConexaoXE().Value(QStringLiteral(
        "SELECT COUNT(*) FROM ORBEQ_GER.GRUPO_WORKFLOW WHERE ID_TABELA_BASE = 2 AND ATIVO = 1 "
        "AND COALESCE(ORIGEM, 'M') <> 'A'"));
    if (manual.AsInteger() > 0) {
        Dialogs().Warning(QStringLiteral(
            "Existem configurações de workflow feitas para compra de suprimentos. É necessário "
            "que elas sejam eliminadas para que as novas regras sejam aplicadas."));
        return;
    }
    const Variant id = SetAtual();
    // Generation, marks and the set's state stand or fall together.
    GravaConjunto(id, [&] {
        ConexaoXE().Exec(QStringLiteral("CALL pkg_regras_workflow.gerar_regras(:id_alcada_wf)"),
                         {id});
        ConexaoXE().Exec(QStringLiteral("SELECT orbeq_ger.limpa_alteracao_alcada(:1)"), {id});
        // With SITUACAO at 1 btnAplicar is disabled, until a change in the detail form puts the
        // set at 2 again.
        MainTable->FieldByName("SITUACAO")->SetAsInteger(1);
    });
    Dialogs().Information(QStringLiteral("As Regras de Alçada foram aplicadas com sucesso."));
    Atualiza(id);
}

void TF_Alcadas_Compra::btnCopiarClick()
{
    if (MainTable->IsEmpty())
        return;
    // The copy is a new set of another company.
    VerificaDireito(ukInsert);
    const Variant id = SetAtual();
    // The dialog is freed on both ways out, after an answer and after an exception. The answer is
    // held in destino, so it outlives the form.
    auto *copia = CreateForm<TF_Alcadas_Compra_Copia>(this);
    Variant destino;
    try {
        destino = copia->Executa(MainTable->FieldByName("CODIGO_EMPRESA")->Value());
    } catch (...) {
        copia->Free();
        throw;
    }
    copia->Free();
    // Null means the user left the dialog without choosing; then nothing is copied and the list is
    // only read again.
    if (!destino.IsNull()) {
        try {
            EmTransacao([&] {
                // The destination is checked inside the copy's transaction. A company that has at
                // least one set raises the exception, which rolls back and is shown as a warning
                // by the outer catch.
                if (ConexaoXE()
                        .Value(QStringLiteral("SELECT COUNT(*) FROM ORBEQ_GER.ALCADA_WF "
                                              "WHERE CODIGO_EMPRESA = :1"),
                               {destino})
                        .AsInteger() > 0)
                    throw vex::platform::Exception(
                        QStringLiteral("Empresa destino possui parametrizações feitas. Elimine as "
                                       "configurações antes de efetuar a cópia."));
                ConexaoXE().Exec(
                    QStringLiteral(
                        "CALL regras_workflow.copiar_regras(:p_id_alcada_wf, :p_empresa_destino)"),
                    {id, destino});
            });
            Dialogs().Information(QStringLiteral("Cópia realizada com sucesso."));
        } catch (const std::exception &erro) {
            Dialogs().Warning(ExceptionMessage(erro));
        }
    }
    Atualiza(id);
}

void TF_Alcadas_Compra::btnDesativarClick()
{
    VerificaDireito(ukModify);
    // Read once, before the question, so that the wording, the branch taken and the closing
    // message all speak of the same state. From here on it means the state before the switch.
    const bool ativo = MainTable->FieldByName("ATIVO")->AsInteger() != 0;
    const QString acao = ativo ? QStringLiteral("desativação") : QStringLiteral("ativação");
    if (Dialogs().Confirmation("Confirma a " + acao +
                                   " das regras de alçada para o registro selecionado?",
                               Buttons::YesNo) != mrYes)
        return;
    const Variant id = SetAtual();
    GravaConjunto(id, [&] {
        // Switching off also deactivates the set's generated groups and returns SITUACAO to 0, so
        // the rules have to be applied again later. Switching on changes ATIVO alone and generates
        // nothing, as the closing message tells the user.
        if (ativo) {
            // Only this set's generated workflow: another company's stays whole.
            Query grupos;
            grupos.SetDatabase(&ConexaoXE());
            grupos.SQL.SetText(QStringLiteral(
                "SELECT ID_GRUPO_WORKFLOW FROM ORBEQ_GER.GRUPO_WORKFLOW "
                "WHERE ID_TABELA_BASE = 2 AND ATIVO = 1 AND COALESCE(ORIGEM, 'M') = 'A' "
                "AND ID_ALCADA_WF = :ID_ALCADA_WF"));
            grupos.ParamByName(QStringLiteral("ID_ALCADA_WF")).SetValue(id);
            grupos.Open();
            for (grupos.First(); !grupos.Eof(); grupos.Next())
                ConexaoXE().Exec(QStringLiteral("SELECT orbeq_ger.desativa_grupo_workflow(:1)"),
                                 {grupos.FieldByNumber(0)->Value()});
            MainTable->FieldByName("SITUACAO")->SetAsInteger(0);
        }
        MainTable->FieldByName("ATIVO")->SetAsInteger(ativo ? 0 : 1);
    });
    Dialogs().Information(ativo ? QStringLiteral("As Regras de Alçada foram desativadas.")
                                : QStringLiteral("As Regras de Alçada estão ativas, mas ainda não "
                                                 "foram aplicadas ."));
    Atualiza(id);
}
