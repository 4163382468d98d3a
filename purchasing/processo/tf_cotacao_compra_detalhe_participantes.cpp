// Participants of the purchase process detail form: adding a supplier with its terms and slot,
// removing one, its BRC homologation, and its attached document.
#include "core/reports/tf_loading.h"
#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_text.h"
#include "platform/ui/dialog_service.h"
#include "purchasing/comum/pasta_anexos.h"
#include "purchasing/comum/transacao_sessao.h"
#include "purchasing/consulta/tf_cotacao_compra_detalhe_credito.h"
#include "purchasing/processo/leitura_participantes.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe_fornecedor.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe_participante.h"
#include "purchasing/processo/tf_cotacao_compra_observacao.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

using namespace vex::platform;

namespace {

const QString MensagemArquivoNaoEncontrado = QStringLiteral("O arquivo não foi encontrado!");
const QString MensagemErroAnexo = QStringLiteral("Erro ao Anexar o Arquivo. Por favor verifique.");

// The function does the insert and reports it as a value, 1 meaning inserted, so this SELECT
// changes data each time it is opened. It must be opened exactly once per supplier.
const char *const SqlInsereFornecedor = R"(
SELECT /*PRG #7128*/ orbeq_mat.insere_fornecedor_cotacao(:id_cotacao_compra_fornecedor,
       :id_cotacao_compra, :codigo_fornecedor, :ordem, :codigo_material, :codigo_empresa) inserido
  FROM DUAL
)";

// Orders 1, 2 and 4 give 5, and a quotation with no participant gives 1. Two sessions reading this
// at once would get the same number, so InsereFornecedor runs it only under the quotation's lock.
const char *const SqlProximaOrdem = R"(
select /*PRG# 7131*/ nvl(max(ordem),0) + 1 ordem
  from ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR
 where ID_COTACAO_COMPRA = :id_cotacao_compra
)";

const char *const SqlOrdemDoParticipante = R"(
SELECT /*PRG# 7131*/ ORDEM FROM ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR
 WHERE ID_COTACAO_COMPRA_FORNECEDOR = :id_cotacao_compra_fornecedor
)";

// Serves both for attaching and for removing: the removal binds nulls to both columns.
const char *const SqlGravaAnexo = R"(
UPDATE ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR
   SET ANEXO = :anexo,
       NOME_ANEXO = :nome_anexo
 WHERE ID_COTACAO_COMPRA_FORNECEDOR = :id_cotacao_compra_fornecedor
)";

const char *const SqlLeAnexo = R"(
SELECT /*PRG# 7131*/ ANEXO, NOME_ANEXO FROM ORBEQ_MAT.COTACAO_COMPRA_FORNECEDOR
 WHERE ID_COTACAO_COMPRA_FORNECEDOR = :id_cotacao_compra_fornecedor
)";

bool EmEdicao(const Dataset *d)
{
    return d->State() == dsEdit || d->State() == dsInsert;
}

// Runs `acao` through the application's handler wrapper when the label is clicked.
class CliqueRotulo : public QObject {
public:
    // A QLabel has no clicked signal, so the mouse release is caught by an event filter. The
    // object is a child of its label and is deleted with it, which is why callers keep no pointer.
    CliqueRotulo(QLabel *rotulo, std::function<void()> acao)
        : QObject(rotulo), acao_(std::move(acao))
    {
        rotulo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (evento->type() == QEvent::MouseButtonRelease)
            Application::Of(alvo).Guard(alvo, acao_);
        // The event is passed on and not swallowed, so the label still handles the release itself.
        return QObject::eventFilter(alvo, evento);
    }

private:
    std::function<void()> acao_;
};

// Saves the participant's pending edit and commits its cached updates; the participant goes
// back into edit when the document work ends, also on a failure.
class DocumentoDoParticipante {
public:
    explicit DocumentoDoParticipante(Query &participante) : q_(participante)
    {
        // Post applies only to a dataset in edit or insert, so a participant that is merely being
        // shown skips it.
        if (EmEdicao(&q_))
            q_.Post();
        q_.CommitUpdates();
    }
    ~DocumentoDoParticipante()
    {
        // Edit needs a row and a dataset at rest. If the work was interrupted while the row was
        // still in edit, it is left in that state.
        if (q_.State() == dsBrowse && !q_.IsEmpty())
            q_.Edit();
    }
    // A copy would run the closing step a second time on the same dataset.
    DocumentoDoParticipante(const DocumentoDoParticipante &) = delete;
    DocumentoDoParticipante &operator=(const DocumentoDoParticipante &) = delete;

private:
    Query &q_;
};

} // namespace

void TF_CotacaoCompraDetalhe::LigaParticipante(SlotFornecedor &s)
{
    // The handlers capture the slot number and not the reference `s`. Each click looks the slot up
    // again, and the handlers check for a slot that no longer exists.
    const int n = s.n;
    Connect(s.btnExcluiFornecedor, &QAbstractButton::clicked, this,
            [this, n] { ExcluiParticipante(n); });
    Connect(s.btnAdicDocumento, &QAbstractButton::clicked, this,
            [this, n] { AnexarDocumentoFornecedor(n); });
    Connect(s.btnExcDocumento, &QAbstractButton::clicked, this,
            [this, n] { ExcluirDocumentoFornecedor(n); });
    Connect(s.btnObservacao, &QAbstractButton::clicked, this, [this, n] { AlterarObservacao(n); });
    new CliqueRotulo(s.txtAnexo, [this, n] { VisualizarDocumentoFornecedor(n); });
    new CliqueRotulo(s.txtRazaoFornecedor, [this, n] { AlteraParticipante(n); });
    new CliqueRotulo(s.lblCreditoFornecedor, [this, n] { VerificarCreditos(n); });
}

// Rights and the state of the requests are checked before the picker opens. The refresh is set up
// as a guard, so it also runs when ShowModal ends with an exception.
void TF_CotacaoCompraDetalhe::IncluiParticipante()
{
    VerificaDireitoProcesso(ukInsert);
    AtualizaDadosMateriais();
    VerificaEstadoSolicitacoes();
    // A pending process row is saved first, since the picker and the inserts work with its keys.
    // Edit then returns the form to the state the user left.
    if (EmEdicao(MainTable)) {
        Grava();
        MainTable->Edit();
    }
    // Stays true for as long as the picker is open; the guard below clears it before the
    // participants are read again.
    FInserindoFornecedor = true;
    LiberaCarregando();
    FLoading = CreateForm<TF_Loading>();
    F_CotacaoCompraDetalheParticipante = CreateForm<TF_CotacaoCompraDetalheParticipante>(this);
    // The participants and materials are read again whatever the picker did.
    const auto atualiza = qScopeGuard([this] {
        if (F_CotacaoCompraDetalheParticipante)
            F_CotacaoCompraDetalheParticipante->Free();
        F_CotacaoCompraDetalheParticipante = nullptr;
        LiberaCarregando();
        FInserindoFornecedor = false;
        // This runs inside a scope guard's destructor, where an escaping exception would end the
        // program. Errors from the refresh are therefore reported here.
        try {
            OpenQueryFornecedor();
            // The freight handler is run again for every slot, after the participants have been
            // reopened.
            for (auto &[n, s] : slots_)
                rdgFretePorContaClick(n);
            MontarAbrirQueryMaterial();
            HabilitaDesabilitaBotaoVencedor();
        } catch (...) {
            Application::Of(this).HandleException(this, std::current_exception());
        }
    });
    F_CotacaoCompraDetalheParticipante->ShowModal();
}

// Returns -1 for a code that is not positive, 0 when the supplier has no homologation row, and
// otherwise what HomologacaoVigente makes of the situation and the id. The supplier picker refuses
// every result below 1.
int TF_CotacaoCompraDetalhe::VerificaHologBRCFornecedor(double codigoFornecedor)
{
    // Written as a negated comparison so that a NaN is turned away as well.
    if (!(codigoFornecedor > 0))
        return -1;
    Q_FornecedorHomologBRC->Close();
    Q_FornecedorHomologBRC->ParamByName(QStringLiteral("codigo_fornecedor"))
        .SetValue(Variant(static_cast<long long>(codigoFornecedor)));
    Q_FornecedorHomologBRC->Open();
    if (Q_FornecedorHomologBRC->IsEmpty())
        return 0;
    return HomologacaoVigente(
        Q_FornecedorHomologBRC->FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->AsString(),
        static_cast<int>(
            Q_FornecedorHomologBRC->FieldByName(QStringLiteral("ID_HOMOLOG_FORNECEDOR"))
                ->AsInteger()));
}

// Adds one supplier, then builds its panel. The database work is finished before any message or
// panel appears, and the two locals `motivo` and `inserido` carry the outcome out of the
// transaction block.
void TF_CotacaoCompraDetalhe::InsereFornecedor(double codigo_material, double codigo_fornecedor)
{
    VerificaDireitoProcesso(ukInsert);
    const Variant cotacao = Processo("ID_COTACAO_COMPRA");
    // The id is drawn before the transaction because the insert, the quotation rows and the later
    // reading of the slot all need it. If the supplier is not inserted, the number is simply not
    // used.
    const Variant id = Variant(static_cast<long long>(
        ProximoSequencial(QStringLiteral("orbeq_mat.sq_cotacao_compra_fornecedor"))));
    bool inserido = false;
    QString motivo;
    // The participant, its payment options and its quotation rows, all or none, after the state
    // was read under the quotation's lock: a determination of the winners under way ends first.
    EmTransacaoSessao(QStringLiteral("insere_fornecedor"), [&] {
        BloqueiaCotacao();
        motivo = MotivoEstadoCotacao();
        // Returns from the transaction block only; nothing has been written yet, and the reason is
        // handled after it.
        if (!motivo.isEmpty())
            return;
        const std::unique_ptr<Query> ordem = NovaQuerySessao(QString::fromUtf8(SqlProximaOrdem));
        ordem->ParamByName(QStringLiteral("id_cotacao_compra")).SetValue(cotacao);
        ordem->Open();
        const std::unique_ptr<Query> insere =
            NovaQuerySessao(QString::fromUtf8(SqlInsereFornecedor));
        insere->ParamByName(QStringLiteral("id_cotacao_compra_fornecedor")).SetValue(id);
        insere->ParamByName(QStringLiteral("id_cotacao_compra")).SetValue(cotacao);
        insere->ParamByName(QStringLiteral("codigo_fornecedor"))
            .SetValue(Variant(static_cast<long long>(codigo_fornecedor)));
        insere->ParamByName(QStringLiteral("ordem"))
            .SetValue(ordem->FieldByName(QStringLiteral("ordem"))->Value());
        insere->ParamByName(QStringLiteral("codigo_material"))
            .SetValue(Variant(static_cast<long long>(codigo_material)));
        insere->ParamByName(QStringLiteral("codigo_empresa")).SetValue(Processo("CODIGO_EMPRESA"));
        insere->Open();
        inserido = insere->FieldByName(QStringLiteral("inserido"))->AsInteger() == 1;
        // Without a new participant row there is nothing to generate quotation rows for.
        if (!inserido)
            return;
        Q_GeraCotacao->ParamByName(QStringLiteral("id_cotacao_compra")).SetValue(cotacao);
        Q_GeraCotacao->ParamByName(QStringLiteral("tipo")).SetValue(Variant(QStringLiteral("F")));
        Q_GeraCotacao->ParamByName(QStringLiteral("chave")).SetValue(id);
        Q_GeraCotacao->ExecSQL();
    });
    // The refusal is shown once the lock is given back.
    if (!motivo.isEmpty()) {
        Dialogs().Error(motivo);
        Abort();
    }
    // A supplier who already takes part changes nothing.
    if (!inserido)
        return;
    // The pending process data is saved before the panel is built, and the form goes back into
    // edit.
    if (EmEdicao(MainTable)) {
        Grava();
        MainTable->Edit();
    }
    const std::unique_ptr<Query> slot = NovaQuerySessao(QString::fromUtf8(SqlOrdemDoParticipante));
    slot->ParamByName(QStringLiteral("id_cotacao_compra_fornecedor")).SetValue(id);
    slot->Open();
    // ORDEM doubles as the slot number: a participant stored with order 4 gets the panel of slot
    // 4. It is read back by id after the transaction, so the panel follows what the row holds.
    const int n = static_cast<int>(slot->FieldByName(QStringLiteral("ORDEM"))->AsInteger());
    CriaPainelFornecedor(n);
    // A slot built later takes the quoting state from the form.
    if (SlotFornecedor *s = SlotCriado(n); s && s->Completo()) {
        // A new participant starts out quoting: the two winner buttons are off, while closing the
        // quotation and handling its document are possible.
        s->btnVencedor->setEnabled(false);
        s->btnAlteraVencedor->setEnabled(false);
        s->btnEncerrarCotacao->setEnabled(true);
        s->btnAdicDocumento->setEnabled(true);
        s->btnExcDocumento->setEnabled(true);
        s->PanelFornecedorBotoes->setEnabled(true);
    }
}

// Removes the participant in the slot and renumbers the rest. Since ORDEM is also the slot number,
// the others may change slots, so the participants are read again at the end.
void TF_CotacaoCompraDetalhe::ExcluiParticipante(int slot)
{
    VerificaDireitoProcesso(ukDelete);
    SlotFornecedor *s = Slot(slot);
    if (!s)
        return;
    // Only a process not yet stored has to be saved here; one already in edit is left alone.
    if (MainTable->State() == dsInsert) {
        Grava();
        MainTable->Edit();
    }
    Query *q = s->Q_Fornecedor;
    if (!q->Active() || q->IsEmpty())
        return;
    if (Dialogs().Confirmation(
            QStringLiteral("Deseja excluir o participante ") +
            q->FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"))->AsString() +
            QStringLiteral(" ?")) != mrYes)
        return;
    AtualizaDadosMateriais();
    ExibeCarregando(QStringLiteral("Excluindo participante. Por favor aguarde..."));
    const auto libera = qScopeGuard([this] { LiberaCarregando(); });
    const Variant cotacao = Processo("ID_COTACAO_COMPRA");
    QString motivo;
    // The delete and the renumbering of the others are one change, made after the state was read
    // under the quotation's lock: a determination of the winners under way ends first.
    try {
        EmTransacaoSessao(QStringLiteral("exclui_fornecedor"), [&] {
            BloqueiaCotacao();
            motivo = MotivoEstadoCotacao();
            if (!motivo.isEmpty())
                return;
            // An unfinished edit is dropped so that the delete acts on the row as it was read.
            if (EmEdicao(q))
                q->Cancel();
            q->Delete();
            // The query caches its changes, so Delete alone does not reach the database. Sending
            // it here puts it in the same transaction as the renumbering.
            q->ApplyUpdates(0);
            const std::unique_ptr<Query> reorganiza = NovaQuerySessao(QStringLiteral(
                "CALL pkg_cotacao_compra_fornecedor.reorganiza_ordem(:id_cotacao_compra)"));
            reorganiza->ParamByName(QStringLiteral("id_cotacao_compra")).SetValue(cotacao);
            reorganiza->ExecSQL();
        });
    } catch (...) {
        // The transaction failed, so the cached delete is undone too; otherwise the form would go
        // on without a participant that still exists in the database.
        q->CancelUpdates();
        throw;
    }
    if (!motivo.isEmpty()) {
        // The loading window goes before the message appears. The guard calls LiberaCarregando
        // once more on the way out, so it has to bear a second call.
        LiberaCarregando();
        Dialogs().Error(motivo);
        Abort();
    }
    // The cached delete is settled only after the transaction has ended, because until then
    // CancelUpdates might still be needed.
    q->CommitUpdates();
    s->pnlFornecedor->hide();
    MontarAbrirQueryMaterial();
    OpenQueryFornecedor();
    HabilitaDesabilitaBotaoVencedor();
}

void TF_CotacaoCompraDetalhe::AnexarDocumentoFornecedor(int slot)
{
    VerificaDireitoProcesso(ukModify);
    SlotFornecedor *s = Slot(slot);
    if (!s || !s->Q_Fornecedor->Active() || s->Q_Fornecedor->IsEmpty())
        return;
    const QString caminho =
        Dialogs().OpenFileName(QString(), QStringLiteral("All Files (*.*)"), QString());
    // An empty path means that the file dialog was cancelled.
    if (caminho.isEmpty())
        return;
    if (!QFileInfo::exists(caminho)) {
        Dialogs().Error(MensagemArquivoNaoEncontrado);
        Abort();
    }
    Query *q = s->Q_Fornecedor;
    // Created only once a file has been chosen and found, so a cancelled choice leaves the
    // participant's pending edit alone.
    const DocumentoDoParticipante documento(*q);
    if (caminho.trimmed().isEmpty())
        return;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        Dialogs().Error(MensagemArquivoNaoEncontrado);
        Abort();
    }
    const QString nome = QFileInfo(caminho).fileName();
    try {
        const std::unique_ptr<Query> grava = NovaQuerySessao(QString::fromUtf8(SqlGravaAnexo));
        // The file is read into memory as a whole and written by a separate statement, not through
        // the participant's dataset.
        grava->ParamByName(QStringLiteral("anexo")).SetAsBlob(arquivo.readAll());
        grava->ParamByName(QStringLiteral("nome_anexo")).SetValue(Variant(nome));
        grava->ParamByName(QStringLiteral("id_cotacao_compra_fornecedor"))
            .SetValue(q->FieldByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR"))->Value());
        grava->ExecSQL();
    } catch (const vex::platform::Exception &erro) {
        // The stored document and its name stay as they were.
        Dialogs().Error(MensagemErroAnexo + ExceptionMessage(erro));
        Abort();
    }
    // The UPDATE has already stored the name; these steps bring the loaded row in line with it.
    // After the Post the dataset is at rest, so the end of `documento` puts it back into edit.
    q->Edit();
    q->FieldByName(QStringLiteral("NOME_ANEXO"))->SetValue(Variant(nome));
    q->Post();
    q->CommitUpdates();
}

void TF_CotacaoCompraDetalhe::ExcluirDocumentoFornecedor(int slot)
{
    VerificaDireitoProcesso(ukModify);
    SlotFornecedor *s = Slot(slot);
    if (!s || !s->Q_Fornecedor->Active() || s->Q_Fornecedor->IsEmpty())
        return;
    Query *q = s->Q_Fornecedor;
    const DocumentoDoParticipante documento(*q);
    const std::unique_ptr<Query> limpa = NovaQuerySessao(QString::fromUtf8(SqlGravaAnexo));
    limpa->ParamByName(QStringLiteral("anexo")).SetAsBlob(QByteArray());
    // The null must be set last. An empty blob would be a value, and VisualizarDocumentoFornecedor
    // recognises a participant without a document by ANEXO being null.
    limpa->ParamByName(QStringLiteral("anexo")).SetValue(Variant());
    limpa->ParamByName(QStringLiteral("nome_anexo")).SetValue(Variant());
    limpa->ParamByName(QStringLiteral("id_cotacao_compra_fornecedor"))
        .SetValue(q->FieldByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR"))->Value());
    limpa->ExecSQL();
    // The loaded row still carries the old file name, so it is cleared here as well.
    q->Edit();
    q->FieldByName(QStringLiteral("NOME_ANEXO"))->SetValue(Variant());
    q->Post();
    q->CommitUpdates();
}

void TF_CotacaoCompraDetalhe::VisualizarDocumentoFornecedor(int slot)
{
    SlotFornecedor *s = Slot(slot);
    if (!s || !s->Q_Fornecedor->Active() || s->Q_Fornecedor->IsEmpty())
        return;
    Query *q = s->Q_Fornecedor;
    const DocumentoDoParticipante documento(*q);
    // The document is fetched from the database at each click, by the participant's id. A
    // participant without one ends the method without a message.
    const std::unique_ptr<Query> le = NovaQuerySessao(QString::fromUtf8(SqlLeAnexo));
    le->ParamByName(QStringLiteral("id_cotacao_compra_fornecedor"))
        .SetValue(q->FieldByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR"))->Value());
    le->Open();
    if (le->IsEmpty() || le->FieldByName(QStringLiteral("ANEXO"))->IsNull())
        return;
    // Only the stored name's base name is used, inside a folder of this form's own.
    VisualizaAnexo(pastaAnexos_, le->FieldByName(QStringLiteral("NOME_ANEXO"))->AsString(),
                   le->FieldByName(QStringLiteral("ANEXO"))->AsBlob());
}

void TF_CotacaoCompraDetalhe::AlteraParticipante(int slot)
{
    AtualizaDadosMateriais();
    SlotFornecedor *s = Slot(slot);
    if (!s || !s->Q_Fornecedor->Active() || s->Q_Fornecedor->IsEmpty())
        return;
    // The pointer is global, so the guard both frees the form and resets the pointer; code that
    // tests it then never meets a form already freed.
    F_CotacaoCompraDetalheFornecedor = CreateForm<TF_CotacaoCompraDetalheFornecedor>(this);
    const auto libera = qScopeGuard([] {
        if (F_CotacaoCompraDetalheFornecedor)
            F_CotacaoCompraDetalheFornecedor->Free();
        F_CotacaoCompraDetalheFornecedor = nullptr;
    });
    Query *q = F_CotacaoCompraDetalheFornecedor->Q_Fornecedor;
    q->Close();
    // The dialog edits through its own query, opened by supplier code. The participant's row in
    // the slot is not touched, which is why the participants are read again afterwards.
    q->ParamByName(QStringLiteral("codigo_fornecedor"))
        .SetValue(s->Q_Fornecedor->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
    q->Open();
    F_CotacaoCompraDetalheFornecedor->AlteraRegistro(q);
    // The panels show the salesperson and telephone as saved.
    OpenQueryFornecedor();
}

void TF_CotacaoCompraDetalhe::VerificarCreditos(int slot)
{
    AtualizaDadosMateriais();
    SlotFornecedor *s = Slot(slot);
    if (!s || !s->Q_Fornecedor->Active() || s->Q_Fornecedor->IsEmpty())
        return;
    auto *creditos = CreateForm<TF_CotacaoCompraDetalheCredito>(this);
    // Frees the form also when opening the query or showing the window throws.
    const auto libera = qScopeGuard([creditos] { creditos->Free(); });
    creditos->Q_Credito->Close();
    creditos->Q_Credito->ParamByName(QStringLiteral("codigo_fornecedor"))
        .SetValue(s->Q_Fornecedor->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
    creditos->Q_Credito->Open();
    creditos->ShowModal();
}

void TF_CotacaoCompraDetalhe::AlterarObservacao(int slot)
{
    AtualizaDadosMateriais();
    SlotFornecedor *s = Slot(slot);
    if (!s || !s->Q_Fornecedor->Active() || s->Q_Fornecedor->IsEmpty())
        return;
    // Both memos are bound to the participant's row, so the panel shows the saved text at once.
    F_CotacaoCompraObservacao->AbreParticipante(s->DS_Fornecedor);
    Query *participante = s->Q_Fornecedor;
    F_CotacaoCompraObservacao->AlteraRegistro(participante);
}
