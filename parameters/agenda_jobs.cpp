/*
 * Keeps the database's scheduled jobs in step with a parameters row being saved or deleted. Two
 * jobs belong to one company each and share AgendaJobEmpresa, which drops and recreates them when
 * the hour or the option changes. The reservation job is shared by all companies, so
 * AgendaJobReservaPreventiva also moves the other rows' hour and drops the job only when no other
 * company uses it. A job is recognised by its work text as well as its number, and the row's
 * number field links the two. AposExcluir cleans up by work text alone.
 */
#include "parameters/agenda_jobs.h"

#include "core/routines/rotinas.h"
#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dialog_service.h"

#include <cmath>
#include <memory>

using namespace vex::platform;

namespace {

// Lists the other companies with the reservation on, lowest company first; the caller uses the
// first row's hour as the shared one. A TIPO other than 'R' returns no rows.
const char *const SqlValidaJob = R"(
SELECT HR_EXECUCAO_RESERVA HORARIO_JOB,
       substr(ORBEQ.CONVERTE_NUMERO_EM_HORAS(HR_EXECUCAO_RESERVA), 1, 10) DESC_HR_EXECUCAO_JOB
  FROM ORBEQ_MAT.PARAMETRO_MATERIAIS
 WHERE CODIGO_EMPRESA <> :CODIGO_EMPRESA
   AND GERA_RESERVA_PREVENTIVA = 1
   AND :TIPO = 'R'
 ORDER BY CODIGO_EMPRESA)";

// Overwrites the hour of the other companies that have the reservation on; the current row is left
// out because its dataset saves it.
const char *const SqlAtualizaParametrosReserva = R"(
UPDATE ORBEQ_MAT.PARAMETRO_MATERIAIS
   SET HR_EXECUCAO_RESERVA = :HR_EXECUCAO_RESERVA
 WHERE CODIGO_EMPRESA <> :CODIGO_EMPRESA
   AND GERA_RESERVA_PREVENTIVA = 1)";

// Compares as a number, so 1 and 1.0 are both on; null and empty are off.
bool Ligado(Dataset &linha, const char *coluna)
{
    const Variant valor = linha.FieldByName(QString::fromLatin1(coluna))->Value();
    return !valor.IsNullOrEmpty() && valor.AsFloat() == 1;
}

// The job of that number, when its work is the given one.
bool JobExiste(const Variant &numero, const QString &trabalho)
{
    if (numero.IsNullOrEmpty())
        return false;
    // The number alone is not enough: ProximoJob can hand out a dropped job's number again, so the
    // work text must match too.
    const std::unique_ptr<Query> job = NovaQuerySessao(
        QStringLiteral("SELECT 1 FROM DBA_JOBS WHERE JOB = :JOB AND WHAT = :WHAT"));
    job->ParamByName(QStringLiteral("JOB")).SetValue(numero);
    job->ParamByName(QStringLiteral("WHAT")).SetAsString(trabalho);
    job->Open();
    return !job->IsEmpty();
}

// Gives 1 when DBA_JOBS is empty and 42 when the highest job is 41. It only reads, so the number
// is taken once CriaJob has run with it.
long long ProximoJob()
{
    const std::unique_ptr<Query> maior =
        NovaQuerySessao(QStringLiteral("SELECT COALESCE(MAX(JOB), 0) + 1 PROXIMO FROM DBA_JOBS"));
    maior->Open();
    return maior->FieldByName(QStringLiteral("PROXIMO"))->AsInteger();
}

void CriaJob(const Variant &numero, const DateTime &primeira, const QString &intervalo,
             const QString &trabalho)
{
    const std::unique_ptr<Query> cria = NovaQuerySessao(QStringLiteral(
        "CALL PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(CAST(:JOB AS numeric), "
        "CAST(:NEXT_DATE AS oracle.date), CAST(:INTERVAL AS varchar2), CAST(:WHAT AS varchar2))"));
    cria->ParamByName(QStringLiteral("JOB")).SetValue(numero);
    cria->ParamByName(QStringLiteral("NEXT_DATE")).SetAsDateTime(primeira);
    cria->ParamByName(QStringLiteral("INTERVAL")).SetAsString(intervalo);
    cria->ParamByName(QStringLiteral("WHAT")).SetAsString(trabalho);
    cria->ExecSQL();
}

void DropJob(const Variant &numero)
{
    const std::unique_ptr<Query> remove = NovaQuerySessao(
        QStringLiteral("CALL PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(CAST(:JOB AS numeric))"));
    remove->ParamByName(QStringLiteral("JOB")).SetValue(numero);
    remove->ExecSQL();
}

// The live reservation job: listed as some row's number and running the reservation work.
long long JobReserva()
{
    // The inner join ignores a job with the right work text that no parameters row refers to.
    // Several matches resolve to the lowest company's, and 0 means there is none.
    const std::unique_ptr<Query> job = NovaQuerySessao(QStringLiteral(
        "SELECT J.JOB FROM DBA_JOBS J\n"
        " INNER JOIN ORBEQ_MAT.PARAMETRO_MATERIAIS P ON P.NUMERO_JOB_RESERVA = J.JOB\n"
        " WHERE J.WHAT = :WHAT\n"
        " ORDER BY P.CODIGO_EMPRESA"));
    job->ParamByName(QStringLiteral("WHAT")).SetAsString(AgendaJobsParametros::TrabalhoReserva());
    job->Open();
    return job->IsEmpty() ? 0 : job->FieldByName(QStringLiteral("JOB"))->AsInteger();
}

double Arredonda4(double valor)
{
    // Four decimals of a day are steps of 8.64 seconds, which hides small differences between
    // stored fractions: 0.33333 and 0.3333 are equal, while 08:00 (0.3333) and 08:01 (0.3340)
    // still differ.
    return std::round(valor * 10000.0) / 10000.0;
}

double FracaoDeTexto(const Variant &hora)
{
    return ConverteHoraTexto(hora.AsString().trimmed()).Value();
}

// A missing hour counts as 0, which is midnight.
double FracaoDeNumero(const Variant &hora)
{
    return hora.IsNullOrEmpty() ? 0.0 : hora.AsFloat();
}

bool Igual(const Variant &a, const Variant &b)
{
    // Null and empty count as the same value, so passing from one to the other is no change; a
    // value present on one side only is.
    if (a.IsNullOrEmpty() || b.IsNullOrEmpty())
        return a.IsNullOrEmpty() == b.IsNullOrEmpty();
    if (a.IsNumeric() && b.IsNumeric())
        return a.AsFloat() == b.AsFloat();
    return a.AsString() == b.AsString();
}

} // namespace

// The clock is held as a callable and asked anew for each first run. Both queries have this object
// as parent, so Qt deletes them with it.
AgendaJobsParametros::AgendaJobsParametros(QObject *parent)
    : QObject(parent), RelogioServidor([] { return DataServidor(); })
{
    const QString sessao = QString::fromLatin1(NomeSessaoBiblioteca);
    Q_ValidaJob = new Query(this);
    Q_ValidaJob->setObjectName(QStringLiteral("Q_ValidaJob"));
    Q_ValidaJob->SetDatabaseName(sessao);
    Q_ValidaJob->SQL.SetText(QString::fromLatin1(SqlValidaJob));
    Q_AtualizaParametrosReserva = new Query(this);
    Q_AtualizaParametrosReserva->setObjectName(QStringLiteral("Q_AtualizaParametrosReserva"));
    Q_AtualizaParametrosReserva->SetDatabaseName(sessao);
    Q_AtualizaParametrosReserva->SQL.SetText(QString::fromLatin1(SqlAtualizaParametrosReserva));
}

// This text is also the job's identity: JobExiste and AposExcluir compare it with WHAT character
// by character. Changing it, even by a space, would leave jobs already scheduled unrecognised.
QString AgendaJobsParametros::TrabalhoPrazoEntrega(long long Empresa)
{
    return QStringLiteral("BEGIN ORBEQ.SET_NLS_PARAMETERS; ORBEQ_MAT.PKG_ORDEM_COMPRA."
                          "NOTIFICAR_PRAZO_OC(%1); COMMIT; END;")
        .arg(Empresa);
}

QString AgendaJobsParametros::TrabalhoCancelaRequisicao(long long Empresa)
{
    return QStringLiteral("BEGIN ORBEQ.SET_NLS_PARAMETERS; ORBEQ_MAT.PKG_REQUISICAO."
                          "CANCELAR_REQUISICAO_AUTOMATICA(%1); COMMIT; END;")
        .arg(Empresa);
}

// Carries no company number, because a single job does this work for all of them.
QString AgendaJobsParametros::TrabalhoReserva()
{
    return QStringLiteral(
        "BEGIN ORBEQ_MAN.PKG_PREVENTIVA_EQUIPAMENTO.GERA_REQUISICAO_RESERVADO; COMMIT; END;");
}

// For 0.25 this gives "trunc(SYSDATE) + 1 +  0.25", the next day at 06:00. Being counted from
// midnight, the run time does not drift with the moment the job actually ran.
QString AgendaJobsParametros::IntervaloReserva(double Hora)
{
    // A point as decimal separator, whatever the locale.
    return QStringLiteral("trunc(SYSDATE) + 1 +  ") + QString::number(Hora, 'g', 15);
}

DateTime AgendaJobsParametros::PrimeiraExecucao(const DateTime &Agora, double Hora)
{
    // Both to the second: at exactly the hour the job runs today.
    const auto segundos = [](double fracao) { return std::llround(fracao * 86400.0); };
    // Splits the date from the time and compares in whole seconds, so floating-point noise cannot
    // push a run to the next day. At 10:00 (36000) an hour of 0.25 (21600) has passed and falls
    // tomorrow, while 0.5 (43200) is still due today.
    const double hoje = Agora.DatePart().Value();
    const long long momento = segundos(Hora);
    const long long agora = segundos(Agora.Value() - hoje);
    return DateTime(hoje + (agora > momento ? 1 : 0) + double(momento) / 86400.0);
}

// Drops the company's old job if its hour or option changed, then creates a new one if the option
// is on. Job supplies the column names, the work text and the way the hour is read, so the two
// public callers differ only in that data.
void AgendaJobsParametros::AgendaJobEmpresa(Dataset &Linha, const JobEmpresa &Job)
{
    Field *opcao = Linha.FieldByName(QString::fromLatin1(Job.opcao));
    Field *hora = Linha.FieldByName(QString::fromLatin1(Job.hora));
    Field *numero = Linha.FieldByName(QString::fromLatin1(Job.numero));
    // An unchanged row does nothing, even when its job has disappeared.
    if (Linha.State() != dsInsert && Igual(hora->OldValue(), hora->Value()) &&
        Igual(opcao->OldValue(), opcao->Value()))
        return;
    const long long empresa = Linha.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
    const QString trabalho = Job.trabalho(empresa);
    if (!numero->IsNull()) {
        // Three outcomes: the job is ours, so it is dropped and the number cleared; the number
        // belongs to other work, so it is only cleared; or no job has the number, and it stays to
        // be reused below.
        if (JobExiste(numero->Value(), trabalho)) {
            DropJob(numero->Value());
            numero->Clear();
        } else {
            // A number that names another job now is neither dropped nor reused.
            const std::unique_ptr<Query> outro =
                NovaQuerySessao(QStringLiteral("SELECT 1 FROM DBA_JOBS WHERE JOB = :JOB"));
            outro->ParamByName(QStringLiteral("JOB")).SetValue(numero->Value());
            outro->Open();
            if (!outro->IsEmpty())
                numero->Clear();
        }
    }
    // Switching the option off ends here, with the old job already dropped.
    if (!Ligado(Linha, Job.opcao))
        return;
    const Variant novo = numero->IsNull() ? Variant(ProximoJob()) : numero->Value();
    const DateTime primeira = PrimeiraExecucao(RelogioServidor(), Job.fracao(hora->Value()));
    // The number reaches the row only after the job is created, so a call that throws does not
    // leave the row naming a job that was never made.
    CriaJob(novo, primeira, QStringLiteral(" sysdate + 1"), trabalho);
    numero->SetValue(novo);
}

void AgendaJobsParametros::AgendaJobPrazoEntrega(Dataset &Linha)
{
    // This hour column holds text, hence FracaoDeTexto; the cancellation job below stores a number
    // and uses FracaoDeNumero.
    AgendaJobEmpresa(Linha, {"ENVIA_NOTIF_PRAZO_ENTREGA", "HR_EXECUCAO_PRAZO_ENTREGA",
                             "NUMERO_JOB_PRAZO_ENTREGA", &TrabalhoPrazoEntrega, &FracaoDeTexto});
}

void AgendaJobsParametros::AgendaJobCancelaRequisicao(Dataset &Linha)
{
    AgendaJobEmpresa(Linha, {"CANCELAR_REQUISICAO_AUTOMATIC", "HR_EXECUCAO_CANCELAMENTO_REQ",
                             "NUMERO_JOB_CANCELAMENTO_REQ", &TrabalhoCancelaRequisicao,
                             &FracaoDeNumero});
}

// Settles the hour with the user, finds the shared job, spreads the hour to the other companies,
// then moves, joins, creates or drops the job. The questions come before the first write, so a
// refusal leaves both the jobs and the rows as they were.
void AgendaJobsParametros::AgendaJobReservaPreventiva(Dataset &Linha)
{
    Field *horaCampo = Linha.FieldByName(QStringLiteral("HR_EXECUCAO_RESERVA"));
    Field *numero = Linha.FieldByName(QStringLiteral("NUMERO_JOB_RESERVA"));
    const double hora = FracaoDeNumero(horaCampo->Value());
    const bool reserva = Ligado(Linha, "GERA_RESERVA_PREVENTIVA");
    const bool editando = Linha.State() == dsEdit;
    const bool novo = Linha.State() == dsInsert;
    const Variant empresa = Linha.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();

    // 1. and 2. The previous hour, or the other companies' hour the user agrees to move.
    double anterior = editando && !horaCampo->OldValue().IsNullOrEmpty()
                          ? horaCampo->OldValue().AsFloat()
                          : 0.0;
    Q_ValidaJob->Close();
    Q_ValidaJob->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(empresa);
    Q_ValidaJob->ParamByName(QStringLiteral("TIPO")).SetAsString(QStringLiteral("R"));
    Q_ValidaJob->Open();
    // Used twice: here to detect a conflicting hour, and in step 8 to know whether this was the
    // last company with the reservation.
    const bool outraEmpresa = !Q_ValidaJob->IsEmpty();
    bool confirmado = false;
    if (outraEmpresa && reserva) {
        const double horarioJob =
            Q_ValidaJob->FieldByName(QStringLiteral("HORARIO_JOB"))->AsFloat();
        if (hora != horarioJob) {
            if (Dialogs().Confirmation(
                    QStringLiteral("Atenção! Já existe um outro JOB cadastrado no horário: ") +
                    Q_ValidaJob->FieldByName(QStringLiteral("DESC_HR_EXECUCAO_JOB"))->AsString() +
                    QStringLiteral("  , deseja realmente alterar o horário do JOB?")) != mrYes)
                Abort();
            // From here the change is measured against the hour the shared job runs at. A new row
            // at 0.5 joining others at 0.25 gets anterior 0.25, so horaMudou is true and, with
            // confirmado, step 5 moves the job.
            anterior = horarioJob;
            confirmado = true;
        }
    }
    // 3. The shared job.
    const long long compartilhado = JobReserva();
    bool existe = compartilhado != 0;
    const bool horaMudou = Arredonda4(hora) != Arredonda4(anterior);
    // 4. Every other company takes the hour.
    if (existe && reserva && (novo || (editando && horaMudou))) {
        Q_AtualizaParametrosReserva->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(empresa);
        Q_AtualizaParametrosReserva->ParamByName(QStringLiteral("HR_EXECUCAO_RESERVA"))
            .SetValue(Variant(hora));
        Q_AtualizaParametrosReserva->ExecSQL();
    }
    // 5. A moved hour moves the job: an edited row, or a new row whose user agreed to move it.
    if (existe && reserva && horaMudou && (editando || (novo && confirmado))) {
        DropJob(Variant(compartilhado));
        numero->Clear();
        // Sends step 6 down the creation path, with a number read after the drop.
        existe = false;
    }
    // 6. and 7.
    if (reserva) {
        // With shared job 17 still live the row just takes 17 and nothing is scheduled; otherwise
        // a new number is taken and the job is created under it.
        numero->SetValue(Variant(existe ? compartilhado : ProximoJob()));
        if (!existe) {
            // The first run is tomorrow at the hour even if today's has not passed yet, in line
            // with the interval, which also counts from the next midnight.
            const DateTime primeira(RelogioServidor().DatePart().Value() + 1 + hora);
            CriaJob(numero->Value(), primeira, IntervaloReserva(hora), TrabalhoReserva());
        }
        return;
    }
    // 8. The last company switching the reservation off drops the live job.
    if (!outraEmpresa) {
        // While another company still has the reservation on, neither the job nor this row's
        // number is touched.
        if (existe)
            DropJob(Variant(compartilhado));
        if (!numero->IsNull())
            numero->Clear();
    }
}

// Takes the company's code because its row is already gone, and with it the job numbers; the jobs
// are therefore found by their work text.
void AgendaJobsParametros::AposExcluir(const Variant &Empresa)
{
    const long long empresa = Empresa.AsInteger();
    const auto dropaPorTrabalho = [](const QString &trabalho) {
        const std::unique_ptr<Query> jobs =
            NovaQuerySessao(QStringLiteral("SELECT JOB FROM DBA_JOBS WHERE WHAT = :WHAT"));
        jobs->ParamByName(QStringLiteral("WHAT")).SetAsString(trabalho);
        jobs->Open();
        // Drops every job with that text, so duplicates go as well; finding none is no error.
        for (jobs->First(); !jobs->Eof(); jobs->Next())
            DropJob(jobs->FieldByName(QStringLiteral("JOB"))->Value());
    };
    dropaPorTrabalho(TrabalhoPrazoEntrega(empresa));
    dropaPorTrabalho(TrabalhoCancelaRequisicao(empresa));
    const auto outraEmpresa = [&Empresa](const QString &sql) {
        const std::unique_ptr<Query> consulta = NovaQuerySessao(sql);
        consulta->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(Empresa);
        consulta->Open();
        return !consulta->IsEmpty();
    };
    // The shared job survives as long as one other company has the reservation on; the monitoring
    // check below follows the same rule with its own option.
    if (!outraEmpresa(QStringLiteral("SELECT 1 FROM ORBEQ_MAT.PARAMETRO_MATERIAIS\n"
                                     " WHERE GERA_RESERVA_PREVENTIVA = 1\n"
                                     "   AND CODIGO_EMPRESA <> :CODIGO_EMPRESA")))
        dropaPorTrabalho(TrabalhoReserva());
    if (!outraEmpresa(QStringLiteral("SELECT 1 FROM ORBEQ_MAT.PARAMETRO_MATERIAIS\n"
                                     " WHERE MONITORAR_PROCESSA_COMPRA = 1\n"
                                     "   AND CODIGO_EMPRESA <> :CODIGO_EMPRESA")))
        NovaQuerySessao(QStringLiteral("CALL PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO()"))->ExecSQL();
}
