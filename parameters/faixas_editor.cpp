// The numeric code ranges of the configuration row, in the editor's tab "Geral": the group, its
// dataset and the checks and writing of its post.
#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "parameters/faixas_numericas.h"
#include "parameters/tf_parametros_materiais_detalhe.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/notify/gravacao_unidade.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/dialog_service.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>

#include <memory>

using namespace vex::platform;

namespace {

// The SELECT, the UPDATE and GravaFaixas's comparison under the lock all take their columns from
// this list, so a column added here is read, written and checked for conflicts together.
const char *const ColunasFaixas[] = {
    "FAIXA_NUMERICA_ATIVAR",      "FAIXA_NUMERICA_SUPRIMENTO_INI", "FAIXA_NUMERICA_SUPRIMENTO_FIM",
    "FAIXA_NUMERICA_PRODUTO_INI", "FAIXA_NUMERICA_PRODUTO_FIM",    "FAIXA_NUMERICA_SERVICO_INI",
    "FAIXA_NUMERICA_SERVICO_FIM", "FAIXA_NUMERICA_USUARIO",        "FAIXA_NUMERICA_DATA_ATIVACAO",
};

// The column name fills each %1 of prefixo: "%1 = :%1" gives FAIXA_NUMERICA_USUARIO =
// :FAIXA_NUMERICA_USUARIO for the update, and a plain "%1" gives the select list.
QString ListaColunas(const QString &prefixo, const QString &separador)
{
    QStringList itens;
    for (const char *coluna : ColunasFaixas)
        itens << prefixo.arg(QString::fromLatin1(coluna));
    return itens.join(separador);
}

} // namespace

// Must run before AbreFaixas and after the "Geral" tab has its layout, because the group is
// inserted there and the other range methods use the dataset and controls made here. The dataset
// stays closed until AbreFaixas.
void TF_Parametros_Materiais_Detalhe::CriaFaixas()
{
    Q_CONFIG_ORBEQ = new Query(this);
    Q_CONFIG_ORBEQ->setObjectName(QStringLiteral("Q_CONFIG_ORBEQ"));
    Q_CONFIG_ORBEQ->SetDatabaseName(QString::fromLatin1(NomeSessaoBiblioteca));
    Q_CONFIG_ORBEQ->SQL.SetText(QStringLiteral("SELECT ") +
                                ListaColunas(QStringLiteral("%1"), QStringLiteral(", ")) +
                                QStringLiteral("\n  FROM ORBEQ.CONFIG_ORBEQ"));
    // With cached updates a Post stays in memory; the UPDATE goes out when the AfterPost handler
    // applies it, and ConcluiFaixas drops the pending change once the transaction is committed.
    Q_CONFIG_ORBEQ->SetCachedUpdates(true);
    upd_CONFIG_ORBEQ = new UpdateSQL(Q_CONFIG_ORBEQ);
    upd_CONFIG_ORBEQ->setObjectName(QStringLiteral("upd_CONFIG_ORBEQ"));
    // The table has one row.
    upd_CONFIG_ORBEQ->ModifySQL.SetText(
        QStringLiteral("UPDATE ORBEQ.CONFIG_ORBEQ\n   SET ") +
        ListaColunas(QStringLiteral("%1 = :%1"), QStringLiteral(",\n       ")));
    Q_CONFIG_ORBEQ->SetUpdateObject(upd_CONFIG_ORBEQ);
    dsCONFIG_ORBEQ = new DataSource(this);
    dsCONFIG_ORBEQ->setObjectName(QStringLiteral("dsCONFIG_ORBEQ"));
    dsCONFIG_ORBEQ->SetDataSet(Q_CONFIG_ORBEQ);
    Q_CONFIG_ORBEQ->BeforePost = [this](Dataset &d) { Q_CONFIG_ORBEQBeforePost(d); };
    Q_CONFIG_ORBEQ->AfterPost = [this](Dataset &d) { Q_CONFIG_ORBEQAfterPost(d); };

    auto *grupo = new QGroupBox(
        QStringLiteral(
            " Controle de Faixas Numéricas para Código de Suprimentos, Produtos e Serviços "),
        Aba(QStringLiteral("Geral")));
    grupo->setObjectName(QStringLiteral("grpFaixasNumericas"));
    auto *formulario = new QFormLayout(grupo);
    const auto edicao = [&](const char *nome, const char *coluna) {
        auto *e = new DBEdit(grupo);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(9);
        e->SetDataSource(dsCONFIG_ORBEQ);
        e->SetDataField(QString::fromLatin1(coluna));
        return e;
    };
    const auto faixa = [&](const char *legenda, DBEdit *inicial, DBEdit *final) {
        auto *linha = new QWidget(grupo);
        auto *horizontal = new QHBoxLayout(linha);
        horizontal->setContentsMargins(0, 0, 0, 0);
        horizontal->addWidget(inicial);
        horizontal->addWidget(new QLabel(QStringLiteral("a"), linha));
        horizontal->addWidget(final);
        formulario->addRow(QString::fromUtf8(legenda), linha);
    };
    edtFaixaSuprimentoIni = edicao("edtFaixaSuprimentoIni", "FAIXA_NUMERICA_SUPRIMENTO_INI");
    edtFaixaSuprimentoFim = edicao("edtFaixaSuprimentoFim", "FAIXA_NUMERICA_SUPRIMENTO_FIM");
    edtFaixaProdutoIni = edicao("edtFaixaProdutoIni", "FAIXA_NUMERICA_PRODUTO_INI");
    edtFaixaProdutoFim = edicao("edtFaixaProdutoFim", "FAIXA_NUMERICA_PRODUTO_FIM");
    edtFaixaServicoIni = edicao("edtFaixaServicoIni", "FAIXA_NUMERICA_SERVICO_INI");
    edtFaixaServicoFim = edicao("edtFaixaServicoFim", "FAIXA_NUMERICA_SERVICO_FIM");
    faixa("Suprimentos", edtFaixaSuprimentoIni, edtFaixaSuprimentoFim);
    faixa("Produtos", edtFaixaProdutoIni, edtFaixaProdutoFim);
    faixa("Serviços", edtFaixaServicoIni, edtFaixaServicoFim);
    cbControleFaixaNumAtiva = new DBCheckBox(grupo);
    cbControleFaixaNumAtiva->setObjectName(QStringLiteral("cbControleFaixaNumAtiva"));
    cbControleFaixaNumAtiva->setText(QStringLiteral("Ativar"));
    cbControleFaixaNumAtiva->SetValueChecked(QStringLiteral("1"));
    cbControleFaixaNumAtiva->SetValueUnchecked(QStringLiteral("0"));
    cbControleFaixaNumAtiva->SetDataSource(dsCONFIG_ORBEQ);
    cbControleFaixaNumAtiva->SetDataField(QStringLiteral("FAIXA_NUMERICA_ATIVAR"));
    cbControleFaixaNumAtiva->OnClick = [this](QObject *) { cbControleFaixaNumAtivaClick(); };
    formulario->addRow(cbControleFaixaNumAtiva);
    // The tab has to keep a vertical box layout, as the cast gives null for any other type. Index
    // 1 makes the group the second item of the column.
    auto *coluna = qobject_cast<QVBoxLayout *>(Aba(QStringLiteral("Geral"))->layout());
    coluna->insertWidget(1, grupo);
}

// The six bounds open for typing only with the box ticked and the update right held. AbreFaixas
// calls this too, because loading a row must set the edits even when nobody clicks.
void TF_Parametros_Materiais_Detalhe::cbControleFaixaNumAtivaClick()
{
    const bool ativo =
        cbControleFaixaNumAtiva->isChecked() && PodeGravarSatelite(EscritaSatelite::Alteracao);
    for (DBEdit *e : {edtFaixaSuprimentoIni, edtFaixaSuprimentoFim, edtFaixaProdutoIni,
                      edtFaixaProdutoFim, edtFaixaServicoIni, edtFaixaServicoFim})
        e->SetReadOnly(!ativo);
}

// Closing first makes Open read the row again, which ConcluiFaixas and the conflict path of
// GravaFaixas rely on. The click handler runs last because it reads the box, which shows the new
// row only after the open.
void TF_Parametros_Materiais_Detalhe::AbreFaixas()
{
    Q_CONFIG_ORBEQ->Close();
    Q_CONFIG_ORBEQ->Open();
    // The ranges are changed only by a session that may update.
    cbControleFaixaNumAtiva->SetReadOnly(!PodeGravarSatelite(EscritaSatelite::Alteracao));
    cbControleFaixaNumAtivaClick();
}

// True means the ranges were posted inside the transaction Grava opened and still await its
// commit; false means no edit was in progress. Grava uses the result to decide whether
// ConcluiFaixas follows the commit, or RetomaFaixas the rollback.
bool TF_Parametros_Materiais_Detalhe::GravaFaixas()
{
    if (!Q_CONFIG_ORBEQ->Active() || Q_CONFIG_ORBEQ->State() != dsEdit)
        return false;
    GravaEmUnidade(SessaoBiblioteca(), QStringLiteral("faixas_numericas"), [this] {
        // The ranges are global: the row is read again under a lock, and a change another session
        // saved since it was read is not overwritten.
        const std::unique_ptr<Query> atual = NovaQuerySessao(
            QStringLiteral("SELECT ") + ListaColunas(QStringLiteral("%1"), QStringLiteral(", ")) +
            QStringLiteral("\n  FROM ORBEQ.CONFIG_ORBEQ FOR UPDATE"));
        atual->Open();
        // A row that has disappeared counts as changed too, since there would be nothing to
        // update.
        bool alterado = atual->IsEmpty();
        for (const char *coluna : ColunasFaixas) {
            const QString nome = QString::fromLatin1(coluna);
            // The locked value is compared with the value first read, not with the one typed. If
            // 100 was read and the user typed 150, a locked 100 lets the save go on, while a
            // locked 120 means another session wrote in between.
            if (!atual->IsEmpty() &&
                atual->FieldByName(nome)->Value() != Q_CONFIG_ORBEQ->FieldByName(nome)->OldValue())
                alterado = true;
        }
        if (alterado) {
            Dialogs().Warning(QStringLiteral("Atenção! As Faixas Numéricas foram alteradas por "
                                             "outro usuário. Os valores gravados serão "
                                             "exibidos."));
            // The edit is dropped before the reload so that the stored values are shown; Abort
            // then leaves to Grava, whose rollback releases the row lock.
            Q_CONFIG_ORBEQ->Cancel();
            AbreFaixas();
            Abort();
        }
        Q_CONFIG_ORBEQ->Post();
    });
    return true;
}

void TF_Parametros_Materiais_Detalhe::ConcluiFaixas()
{
    Q_CONFIG_ORBEQ->CommitUpdates();
    AbreFaixas();
}

// After a rollback the dataset is already posted and back in browse state although nothing was
// saved. Returning it to edit keeps the next save from taking GravaFaixas's early return and
// leaving the ranges out.
void TF_Parametros_Materiais_Detalhe::RetomaFaixas()
{
    if (Q_CONFIG_ORBEQ->Active() && Q_CONFIG_ORBEQ->State() == dsBrowse)
        Q_CONFIG_ORBEQ->Edit();
}

void TF_Parametros_Materiais_Detalhe::Q_CONFIG_ORBEQBeforePost(Dataset &)
{
    if (const QString recusa = RecusaSatelite(EscritaSatelite::Alteracao); !recusa.isEmpty()) {
        // Refused and given up: the next save goes on without them.
        Dialogs().Warning(recusa);
        Q_CONFIG_ORBEQ->Cancel();
        Abort();
    }
    const auto campo = [this](const char *coluna) {
        return Q_CONFIG_ORBEQ->FieldByName(QString::fromLatin1(coluna));
    };
    // With the control off, who activated it and when are cleared and the remaining checks are
    // skipped, so incomplete or overlapping ranges can be stored while inactive.
    if (campo("FAIXA_NUMERICA_ATIVAR")->AsInteger() != 1) {
        campo("FAIXA_NUMERICA_USUARIO")->Clear();
        campo("FAIXA_NUMERICA_DATA_ATIVACAO")->Clear();
        return;
    }
    const Variant cadastro = ValorConfig(QStringLiteral("ATIVA_CAD_PRODUTO_SUPRIMENTO"));
    // Only an explicit 0 refuses the activation; a setting that is null or empty lets it through.
    if (!cadastro.IsNullOrEmpty() && cadastro.AsInteger() == 0) {
        Dialogs().Error(QStringLiteral(
            "Atenção! para ativar o controle de faixas numéricas é necessario que esteja ativa a "
            "utilização da versão mais recente do cadastro de Produtos, Suprimentos e "
            "Serviços."));
        edtFaixaSuprimentoIni->setFocus();
        Abort();
    }
    const FaixasNumericas faixas{
        {campo("FAIXA_NUMERICA_SUPRIMENTO_INI")->AsString(),
         campo("FAIXA_NUMERICA_SUPRIMENTO_FIM")->AsString()},
        {campo("FAIXA_NUMERICA_PRODUTO_INI")->AsString(),
         campo("FAIXA_NUMERICA_PRODUTO_FIM")->AsString()},
        {campo("FAIXA_NUMERICA_SERVICO_INI")->AsString(),
         campo("FAIXA_NUMERICA_SERVICO_FIM")->AsString()},
    };
    if (const auto recusa = VerificaFaixas(faixas)) {
        Dialogs().Error(recusa->mensagem);
        DBEdit *foco = recusa->foco == FaixaCodigo::Suprimentos ? edtFaixaSuprimentoIni
                       : recusa->foco == FaixaCodigo::Produtos  ? edtFaixaProdutoIni
                                                                : edtFaixaServicoIni;
        foco->setFocus();
        Abort();
    }
    // Catches what VerificaFaixas lets pass: with supplies 100 to 199, products 200 to 299 and
    // services blank, services read as 0 to 0 and conflict with nothing, yet an active control
    // needs all six bounds.
    for (const char *coluna : {"FAIXA_NUMERICA_SUPRIMENTO_INI", "FAIXA_NUMERICA_SUPRIMENTO_FIM",
                               "FAIXA_NUMERICA_PRODUTO_INI", "FAIXA_NUMERICA_PRODUTO_FIM",
                               "FAIXA_NUMERICA_SERVICO_INI", "FAIXA_NUMERICA_SERVICO_FIM"}) {
        if (campo(coluna)->IsNull()) {
            Dialogs().Error(QStringLiteral(
                "Atenção! Informe as Faixas Numéricas para Suprimentos, Produtos e Serviços!"));
            edtFaixaSuprimentoIni->setFocus();
            Abort();
        }
    }
    // Stamped on each post that leaves the control active, not just on the one that turns it on,
    // and only after the checks have passed.
    campo("FAIXA_NUMERICA_USUARIO")->SetValue(Variant(UsuarioAtual()));
    campo("FAIXA_NUMERICA_DATA_ATIVACAO")->SetValue(Variant(DateTime::Now()));
}

void TF_Parametros_Materiais_Detalhe::Q_CONFIG_ORBEQAfterPost(Dataset &)
{
    // Written inside the save's transaction; the save commits it with the row.
    Q_CONFIG_ORBEQ->ApplyUpdates(0);
}
