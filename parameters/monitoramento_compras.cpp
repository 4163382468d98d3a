/*
 * Keeps database job 200000 in step with the companies' monitoring flags and tells the user once
 * the change has lasted. After a row is posted, AposPostar creates or drops the job, notes the
 * transaction's id and the message to show, and starts a timer. The timer runs AvisaQuandoGravado
 * until the transaction has ended, and its outcome decides whether the message appears.
 */
#include "parameters/monitoramento_compras.h"

#include "core/routines/sessao_biblioteca.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/connect.h"
#include "platform/ui/dialog_service.h"

#include <QTimer>

#include <memory>

using namespace vex::platform;

namespace {

// While the save's transaction is still open, the check comes back after this pause.
constexpr int EsperaTransacaoMs = 50;

bool Existe(const QString &sql, const char *parametro = nullptr, const Variant &valor = Variant())
{
    const std::unique_ptr<Query> consulta = NovaQuerySessao(sql);
    if (parametro)
        consulta->ParamByName(QString::fromLatin1(parametro)).SetValue(valor);
    consulta->Open();
    return !consulta->IsEmpty();
}

void Executa(const QString &sql)
{
    NovaQuerySessao(sql)->ExecSQL();
}

} // namespace

MonitoramentoCompras::MonitoramentoCompras(QObject *parent)
    : QObject(parent), espera_(new QTimer(this))
{
    // Single shot, because AvisaQuandoGravado starts the timer again itself as long as it has to
    // wait.
    espera_->setSingleShot(true);
    Connect(espera_, &QTimer::timeout, this, &MonitoramentoCompras::AvisaQuandoGravado);
}

void MonitoramentoCompras::AposPostar(Dataset &Linha)
{
    const bool monitora =
        Linha.FieldByName(QStringLiteral("MONITORAR_PROCESSA_COMPRA"))->AsInteger() == 1;
    const bool existe = Existe(QStringLiteral("SELECT 1 FROM DBA_JOBS WHERE JOB = 200000"));
    Aviso aviso = Aviso::Nenhum;
    // With the flag at 1 and the job present, or the flag off and the job absent, nothing runs. A
    // company that turns the flag off leaves the job in place if another company's row still has
    // 1.
    if (!existe && monitora) {
        Executa(QStringLiteral("CALL PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO()"));
        aviso = Aviso::Criado;
    } else if (existe && !monitora &&
               !Existe(QStringLiteral("select 1 from orbeq_mat.parametro_materiais where "
                                      "MONITORAR_PROCESSA_COMPRA = 1 and codigo_empresa <> "
                                      ":codigo_empresa"),
                       "codigo_empresa",
                       Linha.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value())) {
        Executa(QStringLiteral("CALL PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO()"));
        aviso = Aviso::Excluido;
    }
    if (aviso == Aviso::Nenhum)
        return;
    // The id has to be read while the save is still open; a query made later would run in another
    // transaction.
    const std::unique_ptr<Query> transacao =
        NovaQuerySessao(QStringLiteral("SELECT txid_current() TRANSACAO"));
    transacao->Open();
    transacao_ = transacao->FieldByName(QStringLiteral("TRANSACAO"))->AsInteger();
    aviso_ = aviso;
    // Zero milliseconds still waits for the event loop, so the save's own code goes on first.
    espera_->start(0);
}

void MonitoramentoCompras::AvisaQuandoGravado()
{
    if (aviso_ == Aviso::Nenhum)
        return;
    if (SessaoBiblioteca().InTransaction()) {
        espera_->start(EsperaTransacaoMs);
        return;
    }
    const Aviso aviso = aviso_;
    aviso_ = Aviso::Nenhum;
    const std::unique_ptr<Query> situacao =
        NovaQuerySessao(QStringLiteral("SELECT txid_status(CAST(:TRANSACAO AS bigint)) SITUACAO"));
    situacao->ParamByName(QStringLiteral("TRANSACAO")).SetValue(Variant(transacao_));
    situacao->Open();
    // PostgreSQL answers "aborted" after a rollback and null for a transaction too old to look up;
    // both end here without a message.
    if (situacao->FieldByName(QStringLiteral("SITUACAO"))->AsString() !=
        QStringLiteral("committed"))
        return;
    Dialogs().Information(aviso == Aviso::Criado
                              ? QStringLiteral("Serviço de monitoramento CRIADO com sucesso! (Job "
                                               "200000)")
                              : QStringLiteral("Serviço de monitoramento EXCLUÍDO com sucesso! "
                                               "(Job 200000)"));
}
