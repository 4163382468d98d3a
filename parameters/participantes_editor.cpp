// The value bands saying how many suppliers a quotation needs, in the editor's page
// "Compras/Geral/Cotação/Participantes": each band is checked against the stored ones and
// written at once, apart from the row's save.
#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "parameters/tf_parametros_materiais.h"
#include "parameters/tf_parametros_materiais_detalhe.h"
#include "platform/db/data_source.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/connect.h"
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

namespace {

const QString FormatoValor = QStringLiteral("#,###,###,##0.00");
const QString TituloAdvertencia = QStringLiteral(".:: Adivertência ::.");

// The limits a band's field takes.
void Limites(Field *campo, double minimo, double maximo)
{
    // An empty value passes, so a field can be cleared while typing; Q_ParticipantesBeforePost
    // refuses the gaps later. The limits themselves are allowed: with 1 and 5, a 5 passes and a 6
    // is refused.
    campo->OnValidate = [minimo, maximo](Field &f) {
        if (f.IsNull())
            return;
        const double valor = f.AsFloat();
        // In the message, format 'f' without decimals writes the upper limit out as 999999999,
        // where QString's default format would give 1e+09.
        if (valor < minimo || valor > maximo)
            throw Exception(QStringLiteral("%1 não é um valor válido. Informe um valor entre %2 e "
                                           "%3.")
                                .arg(f.DisplayText(), QString::number(minimo, 'f', 0),
                                     QString::number(maximo, 'f', 0)));
    };
}

} // namespace

// Builds the band query with its write statements, the conflict query, the grid, the buttons and
// the menu. No band is read here; AbreParticipantes opens the query with the key of the parameters
// row.
void TF_Parametros_Materiais_Detalhe::CriaParticipantes()
{
    const QString sessao = QString::fromLatin1(NomeSessaoBiblioteca);
    Q_Participantes = new Query(this);
    Q_Participantes->setObjectName(QStringLiteral("Q_Participantes"));
    Q_Participantes->SetDatabaseName(sessao);
    Q_Participantes->SQL.SetText(
        QStringLiteral("SELECT ID_PARAMETRO_MATERIAIS, ID_PARAM_COTACAO_PARTICIPANTE, "
                       "VALOR_INICIAL, VALOR_FINAL,\n"
                       "       QUANTIDADE_PARTICIPANTE\n"
                       "  FROM ORBEQ_MAT.PARAMETRO_COTACAO_PARTICIPANTE\n"
                       " WHERE ID_PARAMETRO_MATERIAIS = :ID_PARAMETRO_MATERIAIS\n"
                       " ORDER BY VALOR_INICIAL"));
    Q_Participantes->SetCachedUpdates(true);
    updParticipantes = new UpdateSQL(Q_Participantes);
    updParticipantes->setObjectName(QStringLiteral("updParticipantes"));
    updParticipantes->InsertSQL.SetText(QStringLiteral(
        "INSERT INTO ORBEQ_MAT.PARAMETRO_COTACAO_PARTICIPANTE\n"
        "       (ID_PARAMETRO_MATERIAIS, ID_PARAM_COTACAO_PARTICIPANTE, VALOR_INICIAL, "
        "VALOR_FINAL,\n"
        "        QUANTIDADE_PARTICIPANTE)\n"
        "VALUES (:ID_PARAMETRO_MATERIAIS, :ID_PARAM_COTACAO_PARTICIPANTE, :VALOR_INICIAL,\n"
        "        :VALOR_FINAL, :QUANTIDADE_PARTICIPANTE)"));
    // The OLD_ parameters carry the key as it was read, so the stored row is found by its former
    // key even if the SET part writes another.
    updParticipantes->ModifySQL.SetText(QStringLiteral(
        "UPDATE ORBEQ_MAT.PARAMETRO_COTACAO_PARTICIPANTE\n"
        "   SET ID_PARAMETRO_MATERIAIS = :ID_PARAMETRO_MATERIAIS,\n"
        "       ID_PARAM_COTACAO_PARTICIPANTE = :ID_PARAM_COTACAO_PARTICIPANTE,\n"
        "       VALOR_INICIAL = :VALOR_INICIAL, VALOR_FINAL = :VALOR_FINAL,\n"
        "       QUANTIDADE_PARTICIPANTE = :QUANTIDADE_PARTICIPANTE\n"
        " WHERE ID_PARAMETRO_MATERIAIS = :OLD_ID_PARAMETRO_MATERIAIS\n"
        "   AND ID_PARAM_COTACAO_PARTICIPANTE = :OLD_ID_PARAM_COTACAO_PARTICIPANTE"));
    updParticipantes->DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM ORBEQ_MAT.PARAMETRO_COTACAO_PARTICIPANTE\n"
        " WHERE ID_PARAMETRO_MATERIAIS = :OLD_ID_PARAMETRO_MATERIAIS\n"
        "   AND ID_PARAM_COTACAO_PARTICIPANTE = :OLD_ID_PARAM_COTACAO_PARTICIPANTE"));
    Q_Participantes->SetUpdateObject(updParticipantes);
    dsParticipantes = new DataSource(this);
    dsParticipantes->setObjectName(QStringLiteral("dsParticipantes"));
    dsParticipantes->SetDataSet(Q_Participantes);
    // Bands are added and deleted, never changed by typing.
    dsParticipantes->AutoEdit = false;
    Q_Participantes->AfterOpen = [this](Dataset &d) { Q_ParticipantesAfterOpen(d); };
    Q_Participantes->BeforePost = [this](Dataset &d) { Q_ParticipantesBeforePost(d); };
    Q_Participantes->AfterPost = [this](Dataset &d) { Q_ParticipantesAfterPost(d); };

    // Looks for stored bands of the same parameters row that clash with the one being posted.
    // BETWEEN includes both ends, so bands may not even touch: with 1 to 1000 stored, a new 1000
    // to 2000 is caught as situation 1, and the new band has to start above 1000, for example at
    // 1000.01. Situation 2 finds a band with the same number of suppliers, so two bands cannot
    // share one.
    Q_Confirmacao = new Query(this);
    Q_Confirmacao->setObjectName(QStringLiteral("Q_Confirmacao"));
    Q_Confirmacao->SetDatabaseName(sessao);
    // A stored band that encloses the new one conflicts too (situation 0); the order makes the
    // message and the focus the same every time.
    Q_Confirmacao->SQL.SetText(QStringLiteral(
        "SELECT 0 SITUACAO, VALOR_INICIAL, VALOR_FINAL, QUANTIDADE_PARTICIPANTE\n"
        "  FROM ORBEQ_MAT.PARAMETRO_COTACAO_PARTICIPANTE\n"
        " WHERE ID_PARAMETRO_MATERIAIS = :ID_PARAMETRO_MATERIAIS\n"
        "   AND (VALOR_INICIAL BETWEEN :VALOR_INICIAL AND :VALOR_FINAL\n"
        "        OR (VALOR_INICIAL <= :VALOR_INICIAL AND VALOR_FINAL >= :VALOR_FINAL))\n"
        "UNION\n"
        "SELECT 1 SITUACAO, VALOR_INICIAL, VALOR_FINAL, QUANTIDADE_PARTICIPANTE\n"
        "  FROM ORBEQ_MAT.PARAMETRO_COTACAO_PARTICIPANTE\n"
        " WHERE ID_PARAMETRO_MATERIAIS = :ID_PARAMETRO_MATERIAIS\n"
        "   AND VALOR_FINAL BETWEEN :VALOR_INICIAL AND :VALOR_FINAL\n"
        "UNION\n"
        "SELECT 2 SITUACAO, VALOR_INICIAL, VALOR_FINAL, QUANTIDADE_PARTICIPANTE\n"
        "  FROM ORBEQ_MAT.PARAMETRO_COTACAO_PARTICIPANTE\n"
        " WHERE ID_PARAMETRO_MATERIAIS = :ID_PARAMETRO_MATERIAIS\n"
        "   AND QUANTIDADE_PARTICIPANTE = :QUANTIDADE_PARTICIPANTE\n"
        " ORDER BY 1, 2"));

    dbgParticipantes = new DBGrid(grpParticipantes);
    dbgParticipantes->setObjectName(QStringLiteral("dbgParticipantes"));
    dbgParticipantes->SetDataSource(dsParticipantes);
    // The order of the columns matters: positions 0, 1 and 2 are what FocaColunaParticipantes is
    // given and what SITUACAO stands for.
    for (const auto &[campo, titulo] :
         {std::pair{"VALOR_INICIAL", "Valor Inicial"}, std::pair{"VALOR_FINAL", "Valor Final"},
          std::pair{"QUANTIDADE_PARTICIPANTE", "Quantidade Participantes"}})
        dbgParticipantes->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), 140);
    // The view takes focus by click but not by Tab. setFocus from code still works, and
    // B_ExcluiClick asks whether this view holds the focus.
    dbgParticipantes->View()->setFocusPolicy(Qt::ClickFocus);
    B_Adiciona = new QToolButton(grpParticipantes);
    B_Adiciona->setObjectName(QStringLiteral("B_Adiciona"));
    B_Adiciona->setText(QStringLiteral("+"));
    B_Adiciona->setToolTip(QStringLiteral("Inclui Itens Pedido"));
    B_Exclui = new QToolButton(grpParticipantes);
    B_Exclui->setObjectName(QStringLiteral("B_Exclui"));
    B_Exclui->setText(QStringLiteral("-"));
    B_Exclui->setToolTip(QStringLiteral("Exclui Itens Pedido"));
    // The delete button takes no focus, so that it knows whether the list had it.
    B_Exclui->setFocusPolicy(Qt::NoFocus);
    auto *botoes = new QVBoxLayout;
    botoes->addWidget(B_Adiciona);
    botoes->addWidget(B_Exclui);
    botoes->addStretch();
    auto *linha = new QHBoxLayout(grpParticipantes);
    linha->addWidget(dbgParticipantes, 1);
    linha->addLayout(botoes);

    // Builds an action owned by the grid. Its shortcut counts only while the focus is in the grid
    // or a child of it, so Insert keeps its usual meaning in the editor's other fields.
    const auto item = [this](const char *nome, const QString &legenda, const QKeySequence &atalho) {
        auto *acao = new QAction(legenda, dbgParticipantes);
        acao->setObjectName(QString::fromLatin1(nome));
        acao->setShortcut(atalho);
        acao->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        dbgParticipantes->addAction(acao);
        return acao;
    };
    AdicionaBanda1 = item("AdicionaBanda1", QStringLiteral("&Adiciona"), Qt::Key_Insert);
    ModificaBanda1 = item("ModificaBanda1", QStringLiteral("&Modifica"), QKeySequence());
    ModificaBanda1->setVisible(false);
    ExcluiBanda1 =
        item("ExcluiBanda1", QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    dbgParticipantes->setContextMenuPolicy(Qt::ActionsContextMenu);
    Connect(B_Adiciona, &QAbstractButton::clicked, this,
            &TF_Parametros_Materiais_Detalhe::B_AdicionaClick);
    Connect(B_Exclui, &QAbstractButton::clicked, this,
            &TF_Parametros_Materiais_Detalhe::B_ExcluiClick);
    Connect(AdicionaBanda1, &QAction::triggered, this,
            &TF_Parametros_Materiais_Detalhe::B_AdicionaClick);
    Connect(ExcluiBanda1, &QAction::triggered, this,
            &TF_Parametros_Materiais_Detalhe::B_ExcluiClick);
}

// Reads the bands of MainTable's current row afresh, closing the query first so that Open runs
// with the new key. B_ExcluiClick ends with it too, which brings back the stored order by
// VALOR_INICIAL.
void TF_Parametros_Materiais_Detalhe::AbreParticipantes()
{
    Q_Participantes->Close();
    Q_Participantes->ParamByName(QStringLiteral("ID_PARAMETRO_MATERIAIS"))
        .SetValue(MainTable->FieldByName(QStringLiteral("ID_PARAMETRO_MATERIAIS"))->Value());
    Q_Participantes->Open();
    HabilitaParticipantes();
}

// Sets what the user can reach each time the bands are opened. This is only the visible side: the
// handlers call ExigeDireitoSatelite themselves before they add, post or delete a stored band.
void TF_Parametros_Materiais_Detalhe::HabilitaParticipantes()
{
    const bool inclui = PodeGravarSatelite(EscritaSatelite::Inclusao);
    // The delete button also drops a band being typed.
    const bool exclui = inclui || PodeGravarSatelite(EscritaSatelite::Exclusao);
    dbgParticipantes->SetReadOnly(!inclui);
    B_Adiciona->setEnabled(inclui);
    AdicionaBanda1->setEnabled(inclui);
    B_Exclui->setEnabled(exclui);
    ExcluiBanda1->setEnabled(exclui);
}

// Runs after each open and gives the fields their labels, formats and limits: 1 to 999999999 for
// the two values, 1 to 5 for the number of suppliers.
void TF_Parametros_Materiais_Detalhe::Q_ParticipantesAfterOpen(Dataset &)
{
    const struct {
        const char *campo;
        const char *rotulo;
        double maximo;
    } campos[] = {{"VALOR_INICIAL", "Valor Inicial", 999999999},
                  {"VALOR_FINAL", "Valor Final", 999999999},
                  {"QUANTIDADE_PARTICIPANTE", "Quantidade", 5}};
    for (const auto &c : campos) {
        Field *campo = Q_Participantes->FieldByName(QString::fromLatin1(c.campo));
        campo->SetDisplayLabel(QString::fromUtf8(c.rotulo));
        // Only the two value columns have a maximum above 5, so the quantity keeps its plain
        // display; raising its limit past 5 would also give it the money format.
        if (c.maximo > 5)
            campo->SetDisplayFormat(FormatoValor);
        Limites(campo, 1, c.maximo);
    }
}

// Goes to the given column of the current row, or of the first row when none is current, and puts
// the focus there. The checks use it to lead the user back to the cell that a message is about.
void TF_Parametros_Materiais_Detalhe::FocaColunaParticipantes(int Coluna)
{
    QTableView *grade = dbgParticipantes->View();
    const QModelIndex atual = grade->currentIndex();
    grade->setCurrentIndex(grade->model()->index(atual.isValid() ? atual.row() : 0, Coluna));
    grade->setFocus();
}

// Starts a band and fills only its two keys; the user types the rest, and
// Q_ParticipantesBeforePost judges it. The right is asked for ahead of Append, before there is a
// new row.
void TF_Parametros_Materiais_Detalhe::B_AdicionaClick()
{
    ExigeDireitoSatelite(EscritaSatelite::Inclusao);
    Q_Participantes->Append();
    // AbreParticipantes finds the band again by this key, and the conflict check uses it to look
    // only at bands of the same parameters row.
    Q_Participantes->FieldByName(QStringLiteral("ID_PARAMETRO_MATERIAIS"))
        ->SetValue(MainTable->FieldByName(QStringLiteral("ID_PARAMETRO_MATERIAIS"))->Value());
    Q_Participantes->FieldByName(QStringLiteral("ID_PARAM_COTACAO_PARTICIPANTE"))
        ->SetValue(Variant(static_cast<long long>(
            ProximoSequencial(QStringLiteral("ORBEQ_MAT.SQ_PARAM_COTACAO_PARTICIPANTE")))));
    FocaColunaParticipantes(0);
}

// Checks a band before it is kept: the right, the filled fields, the order of its two ends, then
// the stored bands. The conflict query reads the database, not the grid, so it relies on
// Q_ParticipantesAfterPost writing each band at once.
void TF_Parametros_Materiais_Detalhe::Q_ParticipantesBeforePost(Dataset &)
{
    ExigeDireitoSatelite(EscritaSatelite::Inclusao);
    const auto campo = [this](const char *nome) {
        return Q_Participantes->FieldByName(QString::fromLatin1(nome));
    };
    // A refusal does not come back: Abort leaves the post by an exception, and the checks below
    // rely on that, having no return of their own. The focus is moved first, since nothing after
    // Abort runs.
    const auto recusa = [this](const QString &texto, int coluna) {
        Dialogs().MessageBox(texto, TituloAdvertencia, Message::Information, Buttons::Ok);
        FocaColunaParticipantes(coluna);
        Abort();
    };
    if (campo("VALOR_INICIAL")->IsNull())
        recusa(QStringLiteral("Valor inicial deve ser informado."), 0);
    if (campo("VALOR_FINAL")->IsNull())
        recusa(QStringLiteral("Valor final deve ser informado."), 1);
    if (campo("QUANTIDADE_PARTICIPANTE")->IsNull())
        recusa(QStringLiteral("Quantidade participantes deve ser informado."), 2);
    // Reached only with both ends filled. Equal ends are refused too: 100 to 100 stops here, 100
    // to 100.01 goes on.
    if (campo("VALOR_FINAL")->AsDecimal() <= campo("VALOR_INICIAL")->AsDecimal())
        recusa(QStringLiteral("Valor inicial não pode ser menor ou igual ao valor final."), 0);

    Q_Confirmacao->Close();
    for (const char *nome : {"VALOR_INICIAL", "VALOR_FINAL", "QUANTIDADE_PARTICIPANTE"})
        Q_Confirmacao->ParamByName(QString::fromLatin1(nome)).SetValue(campo(nome)->Value());
    Q_Confirmacao->ParamByName(QStringLiteral("ID_PARAMETRO_MATERIAIS"))
        .SetValue(campo("ID_PARAMETRO_MATERIAIS")->Value());
    Q_Confirmacao->Open();
    if (Q_Confirmacao->IsEmpty())
        return;
    const auto texto = [this](const char *nome) {
        Field *f = Q_Confirmacao->FieldByName(QString::fromLatin1(nome));
        f->SetDisplayFormat(FormatoValor);
        return f->DisplayText();
    };
    // Of several clashes only the first row is reported: the lowest SITUACAO and, within it, the
    // lowest VALOR_INICIAL.
    const QString linha =
        QStringLiteral("VALOR INICIAL %1  -  VALOR FINAL %2  -  PARTICIPANTES %3")
            .arg(texto("VALOR_INICIAL"), texto("VALOR_FINAL"),
                 Q_Confirmacao->FieldByName(QStringLiteral("QUANTIDADE_PARTICIPANTE"))->AsString());
    // The situation doubles as the grid column to focus: 0 for the initial value, 1 for the final
    // value, 2 for the number of suppliers.
    const int situacao =
        static_cast<int>(Q_Confirmacao->FieldByName(QStringLiteral("SITUACAO"))->AsInteger());
    Dialogs().Information(
        QStringLiteral("Operação não realizada! Dados conflitante com registros já cadastrados.") +
        QLatin1Char('\r') + linha);
    FocaColunaParticipantes(situacao);
    Abort();
}

void TF_Parametros_Materiais_Detalhe::Q_ParticipantesAfterPost(Dataset &)
{
    // Written at once, on its own: saving or cancelling the row does not undo it.
    Q_Participantes->ApplyUpdates(0);
    // Has to follow ApplyUpdates: it marks the cached change as done, so that the next
    // ApplyUpdates does not send the same INSERT again.
    Q_Participantes->CommitUpdates();
}

// Either drops the band being typed or, after asking, deletes the stored one that is current. Both
// ways end by reading the list again; the early returns leave it untouched.
void TF_Parametros_Materiais_Detalhe::B_ExcluiClick()
{
    const DataSetState estado = Q_Participantes->State();
    if (estado == dsInsert || estado == dsEdit) {
        // A band being typed is dropped unasked.
        Q_Participantes->Cancel();
        Q_Participantes->CancelUpdates();
    } else {
        // Without the focus in the grid the click does nothing, so a stored band is deleted only
        // while the user is working in the list.
        if (focusWidget() != dbgParticipantes->View() || Q_Participantes->IsEmpty())
            return;
        // Needed although the button was enabled, because HabilitaParticipantes also enables it
        // for users who may only insert.
        ExigeDireitoSatelite(EscritaSatelite::Exclusao);
        if (Dialogs().Confirmation(QStringLiteral("Deseja excluir registro?")) != mrYes)
            return;
        Q_Participantes->Delete();
        Q_Participantes->ApplyUpdates(0);
        Q_Participantes->CommitUpdates();
    }
    AbreParticipantes();
}
