// The database users who may write off divergences of entry notes, per company, in the editor's
// page "Compras/Usuários": written at once, apart from the row's save.
#include "core/bases/barra_ferramentas.h"
#include "core/dialogs/tf_pesquisa_global.h"
#include "core/routines/sessao_biblioteca.h"
#include "parameters/tf_parametros_materiais.h"
#include "parameters/tf_parametros_materiais_detalhe.h"
#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/modal_result.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace vex::platform;

// Builds the list of users inside grpUsuarios with its buttons and menu. grpUsuarios and
// DBCheckBox6 must exist by then. The query is left closed and without a company; AbreUsuarios
// gives it one and opens it.
void TF_Parametros_Materiais_Detalhe::CriaUsuarios()
{
    Q_Compras_Usuarios = new Query(this);
    Q_Compras_Usuarios->setObjectName(QStringLiteral("Q_Compras_Usuarios"));
    Q_Compras_Usuarios->SetDatabaseName(QString::fromLatin1(NomeSessaoBiblioteca));
    Q_Compras_Usuarios->SQL.SetText(
        QStringLiteral("SELECT ID_PARAMETRO_MATERIAIS_USUARIO, USUARIO, CODIGO_EMPRESA\n"
                       "  FROM ORBEQ_MAT.PARAMETRO_MATERIAIS_USUARIO_CP\n"
                       " WHERE CODIGO_EMPRESA = :codigo_empresa"));
    dsCompras_Usuarios = new DataSource(this);
    dsCompras_Usuarios->SetDataSet(Q_Compras_Usuarios);
    // The list is only read: its grid never edits it.
    dsCompras_Usuarios->AutoEdit = false;

    auto *linha = new QHBoxLayout;
    dbgUsuarios = new DBGrid(grpUsuarios);
    dbgUsuarios->setObjectName(QStringLiteral("dbgUsuarios"));
    dbgUsuarios->SetReadOnly(true);
    dbgUsuarios->SetDataSource(dsCompras_Usuarios);
    // Only the name is shown. The query also selects the record's ID, because
    // btnExcluiUsuarioClick needs it to delete the right row.
    dbgUsuarios->AddColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 240);
    dbgUsuarios->View()->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto *botoes = new QVBoxLayout;
    btnIncluiUsuario = new QToolButton(grpUsuarios);
    btnIncluiUsuario->setObjectName(QStringLiteral("btnIncluiUsuario"));
    btnIncluiUsuario->setText(QStringLiteral("+"));
    btnIncluiUsuario->setToolTip(QStringLiteral("Inclui Usuário"));
    btnExcluiUsuario = new QToolButton(grpUsuarios);
    btnExcluiUsuario->setObjectName(QStringLiteral("btnExcluiUsuario"));
    btnExcluiUsuario->setText(QStringLiteral("-"));
    btnExcluiUsuario->setToolTip(QStringLiteral("Exclui Usuário"));
    botoes->addWidget(btnIncluiUsuario);
    botoes->addWidget(btnExcluiUsuario);
    botoes->addStretch();
    linha->addWidget(dbgUsuarios, 1);
    linha->addLayout(botoes);
    // This layout is installed on the group box itself, which must not have one yet, as Qt gives a
    // widget a single layout. It takes over the nested layouts added to it.
    auto *coluna = new QVBoxLayout(grpUsuarios);
    coluna->addLayout(linha);

    // The grid's own menu: its shortcuts act only inside the grid.
    const auto item = [this](const char *nome, const QString &legenda, const QKeySequence &atalho) {
        auto *acao = new QAction(legenda, dbgUsuarios);
        acao->setObjectName(QString::fromLatin1(nome));
        acao->setShortcut(atalho);
        acao->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Attaching the action to the grid does two jobs: it makes the shortcut work there and
        // puts the entry into the menu that ActionsContextMenu shows.
        dbgUsuarios->addAction(acao);
        return acao;
    };
    AdicionaUsuario1 = item("AdicionaUsuario1", QStringLiteral("&Adiciona"), Qt::Key_Insert);
    ModificaUsuario1 = item("ModificaUsuario1", QStringLiteral("&Modifica"),
                            QKeySequence(Qt::ALT | Qt::Key_Return));
    ModificaUsuario1->setVisible(false);
    ModificaUsuario1->setEnabled(false);
    ExcluiUsuario1 =
        item("ExcluiUsuario1", QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    dbgUsuarios->setContextMenuPolicy(Qt::ActionsContextMenu);

    // Buttons and menu entries lead to the same handlers, so both ways go through the same checks.
    Connect(btnIncluiUsuario, &QAbstractButton::clicked, this,
            &TF_Parametros_Materiais_Detalhe::btnIncluiUsuarioClick);
    Connect(btnExcluiUsuario, &QAbstractButton::clicked, this,
            &TF_Parametros_Materiais_Detalhe::btnExcluiUsuarioClick);
    Connect(AdicionaUsuario1, &QAction::triggered, this,
            &TF_Parametros_Materiais_Detalhe::btnIncluiUsuarioClick);
    Connect(ExcluiUsuario1, &QAction::triggered, this,
            &TF_Parametros_Materiais_Detalhe::btnExcluiUsuarioClick);
    // A click on the box changes what may be done with the list, so the controls are set again at
    // once, before the row is saved.
    DBCheckBox6->OnClick = [this](QObject *) { HabilitaUsuarios(); };
}

// The box governs the whole list, and the rights to insert and delete are added on top. With the
// box ticked and only the insert right, the grid, the plus button and its menu entry are on, while
// the minus button and its entry are off. Each button and its menu entry must change together.
void TF_Parametros_Materiais_Detalhe::HabilitaUsuarios()
{
    const bool permite = DBCheckBox6->isChecked();
    const bool inclui = permite && PodeGravarSatelite(EscritaSatelite::Inclusao);
    const bool exclui = permite && PodeGravarSatelite(EscritaSatelite::Exclusao);
    dbgUsuarios->setEnabled(permite);
    btnIncluiUsuario->setEnabled(inclui);
    AdicionaUsuario1->setEnabled(inclui);
    btnExcluiUsuario->setEnabled(exclui);
    ExcluiUsuario1->setEnabled(exclui);
}

// Also serves as the reload after an insert or delete, since closing and opening runs the
// statement again. A row without a company is searched as -1, which gives an empty list as long as
// no company has that code.
void TF_Parametros_Materiais_Detalhe::AbreUsuarios(const vex::platform::Variant &Empresa)
{
    Q_Compras_Usuarios->Close();
    Q_Compras_Usuarios->ParamByName(QStringLiteral("codigo_empresa"))
        .SetValue(Empresa.IsNull() ? Variant(-1) : Empresa);
    Q_Compras_Usuarios->Open();
}

// Adds a user to the company of the current row: it saves pending changes, lets the user pick a
// name, inserts it and reloads the list.
void TF_Parametros_Materiais_Detalhe::btnIncluiUsuarioClick()
{
    if (!DBCheckBox6->isChecked())
        return;
    ExigeDireitoSatelite(EscritaSatelite::Inclusao);
    // The state is read before Grava, which may change it. The row is saved first because the new
    // record refers to its company, and it then returns to edit so that work can go on. A row that
    // was being inserted also comes back in edit, since it exists by then.
    const DataSetState estado = MainTable->State();
    if (estado == dsEdit || estado == dsInsert) {
        Grava();
        MainTable->Edit();
    }
    const Variant empresa = MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    F_PesquisaGlobal->Query->Close();
    // Offers the users who hold the role ORBEQ_USER directly; a grant that comes through another
    // role is not followed. Users already listed for this company are left out, so nobody is
    // offered twice, but the same user can still be added to another company.
    F_PesquisaGlobal->Query->SQL.SetText(
        QStringLiteral("SELECT U.NAME \"Usuário\", U.USER_NR \"Código\"\n"
                       "  FROM SYS.USER$ U\n"
                       " WHERE EXISTS (SELECT 1\n"
                       "                 FROM SYS.SYSAUTH$ A\n"
                       "                INNER JOIN SYS.USER$ R ON R.USER_NR = A.PRIVILEGE_NR\n"
                       "                WHERE A.GRANTEE_NR = U.USER_NR\n"
                       "                  AND R.NAME = 'ORBEQ_USER')\n"
                       "   AND NOT EXISTS (SELECT 1\n"
                       "                     FROM ORBEQ_MAT.PARAMETRO_MATERIAIS_USUARIO_CP P\n"
                       "                    WHERE P.USUARIO = U.NAME\n"
                       "                      AND P.CODIGO_EMPRESA = :codigo_empresa)\n"
                       "   AND U.NAME LIKE :WordSearch"));
    F_PesquisaGlobal->Query->ParamByName(QStringLiteral("codigo_empresa")).SetValue(empresa);
    // The first column is the name, and the name is what the table stores in USUARIO, not the
    // user's number.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    // If the user picks nothing, no record is added, but a save made above stands.
    const Variant usuario = F_PesquisaGlobal->Open();
    if (usuario.IsNull())
        return;
    // Written at once, on its own: it does not wait for the row's save.
    const std::unique_ptr<Query> insere = NovaQuerySessao(QStringLiteral(
        "INSERT INTO ORBEQ_MAT.PARAMETRO_MATERIAIS_USUARIO_CP\n"
        "       (ID_PARAMETRO_MATERIAIS_USUARIO, USUARIO, CODIGO_EMPRESA)\n"
        "VALUES (nextval('orbeq_mat.sq_parametro_materiais_usuario'), :USUARIO, :CODIGO_EMPRESA)"));
    insere->ParamByName(QStringLiteral("USUARIO")).SetValue(usuario);
    insere->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(empresa);
    insere->ExecSQL();
    // Reads the list again so that the new user shows up in the grid.
    AbreUsuarios(empresa);
}

// Deletes the current record of the list. It needs the box ticked and an open list with at least
// one row, because the key comes from that row. MainTable stays in the state it is in, unlike in
// the insert.
void TF_Parametros_Materiais_Detalhe::btnExcluiUsuarioClick()
{
    if (!DBCheckBox6->isChecked() || !Q_Compras_Usuarios->Active() || Q_Compras_Usuarios->IsEmpty())
        return;
    ExigeDireitoSatelite(EscritaSatelite::Exclusao);
    // Only a clear yes goes on; closing the question any other way leaves the record alone.
    if (Dialogs().Confirmation(QStringLiteral("Deseja excluir registro?")) != mrYes)
        return;
    const std::unique_ptr<Query> exclui = NovaQuerySessao(
        QStringLiteral("DELETE FROM ORBEQ_MAT.PARAMETRO_MATERIAIS_USUARIO_CP\n"
                       " WHERE ID_PARAMETRO_MATERIAIS_USUARIO = :ID_PARAMETRO_MATERIAIS_USUARIO"));
    // The key is taken from the list before AbreUsuarios closes it.
    exclui->ParamByName(QStringLiteral("ID_PARAMETRO_MATERIAIS_USUARIO"))
        .SetValue(Q_Compras_Usuarios->FieldByName(QStringLiteral("ID_PARAMETRO_MATERIAIS_USUARIO"))
                      ->Value());
    exclui->ExecSQL();
    AbreUsuarios(MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
}
