#pragma once
// The daily server jobs a parameters row asks for, scheduled while the row is posted: one job per
// company for the e-mail of delivery deadlines and for the cancellation of pending requisitions,
// and one job shared by every company for the reservation of materials for preventive
// maintenance. `orbeq.job_servidor` (listed by DBA_JOBS) is the schedule; the rows are written in
// the save's transaction. A job counts as this system's only when its work text is the expected
// one: a stored number that came to name another job is never dropped nor reused.
#include "platform/db/datetime.h"
#include "platform/db/variant.h"

#include <QObject>
#include <QString>

#include <functional>

namespace vex::platform {
class Dataset;
class Query;
} // namespace vex::platform

class AgendaJobsParametros : public QObject {
    Q_OBJECT
public:
    explicit AgendaJobsParametros(QObject *parent = nullptr);

    // The other companies with the reservation on (parameters CODIGO_EMPRESA and TIPO 'R'):
    // HORARIO_JOB and DESC_HR_EXECUCAO_JOB, by company.
    vex::platform::Query *Q_ValidaJob;
    // Moves the reservation hour of every other company with the reservation on.
    vex::platform::Query *Q_AtualizaParametrosReserva;

    // The server's clock (DataServidor unless replaced).
    std::function<vex::platform::DateTime()> RelogioServidor;

    void AgendaJobCancelaRequisicao(vex::platform::Dataset &Linha);
    void AgendaJobPrazoEntrega(vex::platform::Dataset &Linha);
    void AgendaJobReservaPreventiva(vex::platform::Dataset &Linha);

    // A deleted row's jobs, inside the delete's transaction (the row is already gone from the
    // table): its two per-company jobs dropped, the reservation and monitoring jobs settled as a
    // save with those options off would.
    void AposExcluir(const vex::platform::Variant &Empresa);

    // The work texts of the three jobs.
    static QString TrabalhoPrazoEntrega(long long Empresa);
    static QString TrabalhoCancelaRequisicao(long long Empresa);
    static QString TrabalhoReserva();
    // The interval text of the reservation job at hour H (a fraction of a day).
    static QString IntervaloReserva(double Hora);
    // The first run of a per-company job at hour H: today, or tomorrow once that moment passed.
    static vex::platform::DateTime PrimeiraExecucao(const vex::platform::DateTime &Agora,
                                                    double Hora);

private:
    struct JobEmpresa {
        const char *opcao;
        const char *hora;
        const char *numero;
        QString (*trabalho)(long long);
        // The hour column as a fraction of a day.
        double (*fracao)(const vex::platform::Variant &);
    };
    void AgendaJobEmpresa(vex::platform::Dataset &Linha, const JobEmpresa &Job);
};
