// The files attached to a purchase request: added from a file (the request is saved first),
// described and marked for the supplier in the grid, deleted, and viewed through the safe path of
// attached documents.
#include "core/routines/sessao_biblioteca.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dialog_service.h"
#include "purchasing/comum/pasta_anexos.h"
#include "purchasing/solicitacao/sql_detalhe_solicitacao_compra.h"
#include "purchasing/solicitacao/tf_detalhe_solicitacao_compra2_novo.h"

#include <QFile>
#include <QFileInfo>

using namespace vex::platform;

namespace {

// Name and content of one stored attachment, found by its key; the content is bound to the viewer
// from this query and not from the row in the grid.
const char *const SqlLeAnexo = R"(SELECT NOME_ARQUIVO, ANEXO
  FROM ORBEQ_MAT.SOLICITACAO_COMPRA_ANEXOS
 WHERE ID_SOLICITACAO_COMPRA_ANEXOS = :ID_SOLICITACAO_COMPRA_ANEXOS)";

// True for a new row as well as a changed one, since both hold values not yet posted.
bool EmEdicao(const Dataset &d)
{
    return d.State() == dsInsert || d.State() == dsEdit;
}

} // namespace

// The dataset is closed first so that Open reads again with the request's current year and number;
// adding a file relies on this to make the new row appear.
void TF_Detalhe_Solicitacao_Compra2_Novo::AbreAnexos()
{
    Q_Anexos->Close();
    Q_Anexos->ParamByName(QStringLiteral("ANO_SOLICITACAO"))
        .SetValue(Campo("ANO_SOLICITACAO")->Value());
    Q_Anexos->ParamByName(QStringLiteral("NUMERO_SOLICITACAO"))
        .SetValue(Campo("NUMERO_SOLICITACAO")->Value());
    Q_Anexos->Open();
    Q_Anexos->FieldByName(QStringLiteral("DATA"))->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
}

// Does nothing while the dataset is closed or only browsing, so a caller needs no check of its
// own.
void TF_Detalhe_Solicitacao_Compra2_Novo::GravaAnexoPendente()
{
    if (Q_Anexos->Active() && EmEdicao(*Q_Anexos))
        Q_Anexos->Post();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_AdicionaAnexoClick()
{
    // Attachments refer to a stored request: one being entered or changed is saved first.
    if (Editando()) {
        // If saving ends in an exception, neither the file dialog nor the insert is reached, so no
        // attachment is stored for a request that failed to save.
        Grava();
        Altera();
    }
    // Tested after the save, because the attachment row is tied to the request by year and number
    // and cannot be written without them.
    if (!MainTable->Active() || MainTable->IsEmpty() || Campo("NUMERO_SOLICITACAO")->IsNull())
        return;
    const QString caminho =
        Dialogs().OpenFileName(QString(), QStringLiteral("Todos os arquivos (*)"), QString());
    const QString nome = NomeBaseAnexo(caminho);
    // A cancelled dialog gives an empty path and ends here without a message, as does a path that
    // leaves no file name or names no existing file.
    if (caminho.trimmed().isEmpty() || nome.isEmpty() || !QFileInfo::exists(caminho))
        return;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        Dialogs().Error(QStringLiteral("Não foi possível abrir o arquivo ") + nome);
        Abort();
    }
    // The size is taken before any content is read, so a file over the limit is refused without
    // being loaded into memory; it also serves to check the read below.
    const qint64 tamanho = arquivo.size();
    if (tamanho > LimiteAnexoBytes) {
        Dialogs().Error(QStringLiteral("O arquivo ") + nome + QStringLiteral(" tem ") +
                        TamanhoEmMB(tamanho) +
                        QStringLiteral(" e passa do limite de 100 MB dos anexos."));
        Abort();
    }
    // peek leaves the read position at the start, so readAll still returns the whole file; a plain
    // read here would cut the first 64 bytes from the stored copy.
    if (AnexoExecutavel(nome, arquivo.peek(64))) {
        Dialogs().Error(MensagemAnexoExecutavel(nome));
        Abort();
    }
    const QByteArray conteudo = arquivo.readAll();
    // A read that fails midway, or a file that changes size meanwhile, gives a different count;
    // storing it would keep a damaged attachment.
    if (conteudo.size() != tamanho) {
        Dialogs().Error(QStringLiteral("Não foi possível abrir o arquivo ") + nome);
        Abort();
    }
    // Above the company's limit the file is kept, but the order e-mail will not carry it.
    const auto limite = NovaQuerySessao(QString::fromUtf8(SqlTamanhoMaximoAnexo));
    limite->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .SetValue(Campo("CODIGO_EMPRESA")->Value());
    limite->Open();
    if (!limite->IsEmpty() && !limite->FieldByName(QStringLiteral("TAMANHO_MAXIMO_ANEXO"))->IsNull()) {
        // The company's limit is in megabytes: 10 gives 10 * 1024 * 1024 = 10485760 bytes, and a
        // file of exactly that size brings no warning. No row or a Null limit means no warning
        // either.
        const double maximo =
            limite->FieldByName(QStringLiteral("TAMANHO_MAXIMO_ANEXO"))->AsFloat();
        if (double(tamanho) > maximo * 1024.0 * 1024.0)
            Dialogs().Warning(QStringLiteral("O arquivo ") + nome + QStringLiteral(" tem ") +
                              TamanhoEmMB(tamanho) +
                              QStringLiteral(", acima do tamanho máximo de anexo da empresa (") +
                              TamanhoEmMB(qint64(maximo * 1024.0 * 1024.0)) +
                              QStringLiteral("): ele será gravado, mas não irá no e-mail da "
                                             "ordem de compra."));
    }
    // The insert goes straight to the database and not through Q_Anexos, which is why the list is
    // reopened afterwards.
    const auto insere = NovaQuerySessao(QString::fromUtf8(SqlInsereAnexo));
    insere->ParamByName(QStringLiteral("ANO_SOLICITACAO"))
        .SetValue(Campo("ANO_SOLICITACAO")->Value());
    insere->ParamByName(QStringLiteral("NUMERO_SOLICITACAO"))
        .SetValue(Campo("NUMERO_SOLICITACAO")->Value());
    insere->ParamByName(QStringLiteral("NOME_ARQUIVO")).SetValue(Variant(nome));
    insere->ParamByName(QStringLiteral("ANEXO")).SetValue(Variant::Blob(conteudo));
    insere->ExecSQL();
    AbreAnexos();
    // Relies on the list's order placing the new row last; it is left in edit so that its
    // description and send flag can be filled in, and GravaAnexoPendente posts them later.
    Q_Anexos->Last();
    Q_Anexos->Edit();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_ExcluiAnexoClick()
{
    if (!Q_Anexos->Active() || Q_Anexos->IsEmpty())
        return;
    if (Dialogs().Confirmation(QStringLiteral("Deseja excluir o arquivo?")) != mrYes)
        return;
    // An unposted change to the row is dropped, as the row is about to be deleted.
    if (EmEdicao(*Q_Anexos))
        Q_Anexos->Cancel();
    Database &sessao = SessaoBiblioteca();
    // A transaction is started, committed or rolled back here only when none was open; otherwise
    // its outcome is left to the code that began it.
    const bool propria = !sessao.InTransaction();
    if (propria)
        sessao.StartTransaction();
    try {
        Q_Anexos->Delete();
        // Delete only marks the row in the cached updates; this call sends the deletion to the
        // database.
        Q_Anexos->ApplyUpdates(0);
        if (propria)
            sessao.Commit();
    } catch (...) {
        // InTransaction is asked again because a failed commit may already have ended the
        // transaction. CancelUpdates then brings the row back to the grid, and the error goes on
        // to the caller.
        if (propria && sessao.InTransaction())
            sessao.Rollback();
        Q_Anexos->CancelUpdates();
        throw;
    }
    // The cached changes are forgotten only once the database has accepted them; earlier,
    // CancelUpdates could no longer restore the row.
    Q_Anexos->CommitUpdates();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_VisualizaAnexoClick()
{
    if (!Q_Anexos->Active() || Q_Anexos->IsEmpty())
        return;
    GravaAnexoPendente();
    const auto le = NovaQuerySessao(QString::fromUtf8(SqlLeAnexo));
    le->ParamByName(QStringLiteral("ID_SOLICITACAO_COMPRA_ANEXOS"))
        .SetValue(Q_Anexos->FieldByName(QStringLiteral("ID_SOLICITACAO_COMPRA_ANEXOS"))->Value());
    le->Open();
    // The row may have been deleted by someone else since the list was read.
    if (le->IsEmpty())
        return;
    VisualizaAnexo(pastaAnexos_, le->FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString(),
                   le->FieldByName(QStringLiteral("ANEXO"))->AsBlob());
}
