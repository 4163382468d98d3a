// The daily jobs a parameters save schedules, checked by the rows of orbeq.job_servidor (number,
// first run to the second, interval and work exactly) and by the row's job and hour columns,
// with the server's clock standing at a chosen moment.
#include "core/routines/sessao_biblioteca.h"
#include "parameters/agenda_jobs.h"
#include "parameters/tf_parametros_materiais_detalhe.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "tests/parameters/parametros_fixture.h"

#include <QScopeGuard>

using namespace vex::test;
using vex::platform::DateTime;
using vex::platform::Message;
using vex::platform::Variant;
namespace ui = vex::platform;

namespace {

const QString TrabalhoReserva = AgendaJobsParametros::TrabalhoReserva();

std::string Prazo(int empresa)
{
    return AgendaJobsParametros::TrabalhoPrazoEntrega(empresa).toStdString();
}

std::string Cancela(int empresa)
{
    return AgendaJobsParametros::TrabalhoCancelaRequisicao(empresa).toStdString();
}

class AgendaJobs : public ParametrosTeste {
protected:
    void SetUp() override
    {
        ParametrosTeste::SetUp();
        AbreLista();
        lista->Editor = lista->Detalhe;
        e = lista->Detalhe;
        lista->Agenda->RelogioServidor = [this] { return relogio; };
        Hora(8, 0, 0);
    }

    void Hora(int h, int m, int s)
    {
        relogio = DateTime::EncodeDateTime(2026, 3, 10, h, m, s);
    }

    // A company's row, new or the stored one in edit, with the columns given.
    void Linha(int empresa, std::initializer_list<std::pair<const char *, Variant>> colunas)
    {
        if (lista->Q_Parametros->Locate("CODIGO_EMPRESA", Variant(empresa)))
            lista->Q_Parametros->Edit();
        else
            NovaLinhaValida(empresa);
        for (const auto &[coluna, valor] : colunas)
            Define(coluna, valor);
    }

    // Saves through the editor's save button; false when refused or failed.
    bool Salva()
    {
        e->FormShow();
        e->show();
        const auto esconde = qScopeGuard([this] { e->hide(); });
        try {
            e->B_GravaClick();
            return lista->Q_Parametros->State() == ui::dsBrowse;
        } catch (const ui::EAbort &) {
            return false;
        } catch (const std::exception &erro) {
            erros << ui::ExceptionMessage(erro);
            return false;
        }
    }

    // Every job: number|first run|interval|work, by number.
    static std::vector<std::string> Jobs()
    {
        std::vector<std::string> jobs;
        for (const auto &linha : SuiteDatabase::Get().Admin().Rows(
                 "SELECT job || '|' || to_char(next_date, 'YYYY-MM-DD HH24:MI:SS') || '|' || "
                 "interval || '|' || what FROM orbeq.job_servidor WHERE job <> 200000 "
                 "ORDER BY job"))
            jobs.push_back(linha[0]);
        return jobs;
    }

    static std::string Job(int numero, const char *primeira, const std::string &intervalo,
                           const std::string &trabalho)
    {
        return std::to_string(numero) + "|" + primeira + "|" + intervalo + "|" + trabalho;
    }

    TF_Parametros_Materiais_Detalhe *e = nullptr;
    DateTime relogio;
};

// One per-company job: the delivery deadlines (hour as text) or the cancellation (hour as a
// fraction of a day, typed into its edit).
struct TipoJob {
    const char *nome;
    const char *opcao;
    const char *numero;
    std::string (*trabalho)(int);
    // Columns that switch it on at the hour.
    std::vector<std::pair<const char *, Variant>> (*liga)(const char *hora);
};

std::vector<std::pair<const char *, Variant>> LigaPrazo(const char *hora)
{
    return {{"ENVIA_NOTIF_PRAZO_ENTREGA", Variant(1)},
            {"ID_AUTO_TEXTO_PRAZO_ENTREGA", Variant(1)},
            {"HR_EXECUCAO_PRAZO_ENTREGA", Variant(hora)}};
}

std::vector<std::pair<const char *, Variant>> LigaCancelamento(const char *hora)
{
    return {{"CANCELAR_REQUISICAO_AUTOMATIC", Variant(1)},
            {"DIAS_REQUISICAO", Variant(5)},
            {"DESC_HR_EXECUCAO_CANCELA_REQ", Variant(hora)}};
}

const TipoJob TiposJob[] = {
    {"prazo", "ENVIA_NOTIF_PRAZO_ENTREGA", "NUMERO_JOB_PRAZO_ENTREGA", &Prazo, &LigaPrazo},
    {"cancelamento", "CANCELAR_REQUISICAO_AUTOMATIC", "NUMERO_JOB_CANCELAMENTO_REQ", &Cancela,
     &LigaCancelamento},
};

class AgendaJobEmpresa : public AgendaJobs {
protected:
    void Liga(int empresa, const TipoJob &t, const char *hora)
    {
        if (lista->Q_Parametros->Locate("CODIGO_EMPRESA", Variant(empresa)))
            lista->Q_Parametros->Edit();
        else
            NovaLinhaValida(empresa);
        for (const auto &[coluna, valor] : t.liga(hora))
            Define(coluna, valor);
    }
    std::string Numero(int empresa, const TipoJob &t)
    {
        return Armazenado(empresa, t.numero);
    }
};

// A new row with the option on: the first run today at the hour, or tomorrow once that moment
// passed (at exactly the hour: today).
TEST_F(AgendaJobEmpresa, FirstRunFollowsTheClock)
{
    const struct {
        int h, m, s;
        const char *primeira;
    } casos[] = {
        {8, 0, 0, "2026-03-10 08:30:00"},
        {8, 30, 0, "2026-03-10 08:30:00"},
        {9, 0, 0, "2026-03-11 08:30:00"},
    };
    for (const TipoJob &t : TiposJob) {
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(t.nome) + " " + c.primeira);
            SuiteDatabase::Get().Admin().Exec(
                "DELETE FROM orbeq.job_servidor; DELETE FROM orbeq_mat.parametro_materiais");
            lista->Q_Parametros->Close();
            lista->Q_Parametros->Open();
            Hora(c.h, c.m, c.s);
            Liga(1, t, "08:30");
            ASSERT_TRUE(Salva()) << erros.join(u'\n').toStdString();
            EXPECT_EQ(Jobs(), (std::vector<std::string>{
                                  Job(1, c.primeira, " sysdate + 1", t.trabalho(1))}));
            EXPECT_EQ(Numero(1, t), "1");
        }
    }
}

// Edits: unchanged saves create nothing (even with the job deleted by hand); a changed hour
// drops and re-creates under the highest number plus 1; switching off drops; switching on again
// with a stored number that no longer exists reuses it; a number that names another job now is
// left alone and a new one taken.
TEST_F(AgendaJobEmpresa, EditsOfTheRow)
{
    for (const TipoJob &t : TiposJob) {
        SCOPED_TRACE(t.nome);
        SuiteDatabase::Get().Admin().Exec(
            "DELETE FROM orbeq.job_servidor; DELETE FROM orbeq_mat.parametro_materiais");
        lista->Q_Parametros->Close();
        lista->Q_Parametros->Open();
        Liga(1, t, "08:30");
        ASSERT_TRUE(Salva()) << erros.join(u'\n').toStdString();
        const std::string as0830 = Job(1, "2026-03-10 08:30:00", " sysdate + 1", t.trabalho(1));
        ASSERT_EQ(Jobs(), std::vector<std::string>{as0830});

        // Unchanged: nothing, even without its job.
        SuiteDatabase::Get().Admin().Exec("DELETE FROM orbeq.job_servidor");
        Linha(1, {{"COMPLEMENTO_TITULO", Variant("OUTRO")}});
        ASSERT_TRUE(Salva()) << erros.join(u'\n').toStdString();
        EXPECT_TRUE(Jobs().empty());
        SuiteDatabase::Get().Admin().Exec(
            "INSERT INTO orbeq.job_servidor (job, what, next_date, interval) VALUES "
            "(1, '" + t.trabalho(1) + "', '2026-03-10 08:30:00', ' sysdate + 1')");

        // The hour changed: dropped and created anew under the same (highest) number.
        Liga(1, t, "10:15");
        ASSERT_TRUE(Salva()) << erros.join(u'\n').toStdString();
        EXPECT_EQ(Jobs(), (std::vector<std::string>{
                              Job(1, "2026-03-10 10:15:00", " sysdate + 1", t.trabalho(1))}));
        EXPECT_EQ(Numero(1, t), "1");

        // Off: dropped, number cleared.
        Linha(1, {{t.opcao, Variant(0)}});
        ASSERT_TRUE(Salva()) << erros.join(u'\n').toStdString();
        EXPECT_TRUE(Jobs().empty());
        EXPECT_EQ(Numero(1, t), "");

        // A stored number whose job is gone is used again.
        SuiteDatabase::Get().Admin().Exec(std::string("UPDATE orbeq_mat.parametro_materiais SET ") +
                                          t.numero + " = 7");
        lista->Q_Parametros->Close();
        lista->Q_Parametros->Open();
        Liga(1, t, "10:15");
        ASSERT_TRUE(Salva()) << erros.join(u'\n').toStdString();
        EXPECT_EQ(Jobs(), (std::vector<std::string>{
                              Job(7, "2026-03-10 10:15:00", " sysdate + 1", t.trabalho(1))}));
        EXPECT_EQ(Numero(1, t), "7");

        // Number 7 now runs company 2's work: a change leaves it and takes 8.
        SuiteDatabase::Get().Admin().Exec("UPDATE orbeq.job_servidor SET what = '" +
                                          t.trabalho(2) + "' WHERE job = 7");
        Liga(1, t, "11:00");
        ASSERT_TRUE(Salva()) << erros.join(u'\n').toStdString();
        EXPECT_EQ(Jobs(), (std::vector<std::string>{
                              Job(7, "2026-03-10 10:15:00", " sysdate + 1", t.trabalho(2)),
                              Job(8, "2026-03-10 11:00:00", " sysdate + 1", t.trabalho(1))}));
        EXPECT_EQ(Numero(1, t), "8");
    }
}

// More combinations, each from a stored row whose job 1 exists: the option and hour saved as
// given, and the jobs and number that result.
TEST_F(AgendaJobEmpresa, CombinationsFromAStoredJob)
{
    const struct {
        const char *caso;
        bool liga;        // the option after the change
        const char *hora; // the hour after the change
        bool esperaJob;
        const char *primeira;
        const char *numero;
    } casos[] = {
        {"unchanged, on", true, "08:30", true, "2026-03-10 08:30:00", "1"},
        {"hour changed, on", true, "09:45", true, "2026-03-10 09:45:00", "1"},
        {"off, hour unchanged", false, "08:30", false, nullptr, ""},
        {"off, hour changed", false, "09:45", false, nullptr, ""},
    };
    for (const TipoJob &t : TiposJob) {
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(t.nome) + ": " + c.caso);
            SuiteDatabase::Get().Admin().Exec(
                "DELETE FROM orbeq.job_servidor; DELETE FROM orbeq_mat.parametro_materiais");
            lista->Q_Parametros->Close();
            lista->Q_Parametros->Open();
            Liga(1, t, "08:30");
            ASSERT_TRUE(Salva()) << erros.join(u'\n').toStdString();
            Liga(1, t, c.hora);
            Define(t.opcao, Variant(c.liga ? 1 : 0));
            ASSERT_TRUE(Salva()) << erros.join(u'\n').toStdString();
            if (c.esperaJob)
                EXPECT_EQ(Jobs(), (std::vector<std::string>{
                                      Job(1, c.primeira, " sysdate + 1", t.trabalho(1))}));
            else
                EXPECT_TRUE(Jobs().empty());
            EXPECT_EQ(Numero(1, t), c.numero);
        }
        // A new row with the option off schedules nothing.
        SuiteDatabase::Get().Admin().Exec(
            "DELETE FROM orbeq.job_servidor; DELETE FROM orbeq_mat.parametro_materiais");
        lista->Q_Parametros->Close();
        lista->Q_Parametros->Open();
        NovaLinhaValida(2);
        ASSERT_TRUE(Salva()) << erros.join(u'\n').toStdString();
        EXPECT_TRUE(Jobs().empty());
        EXPECT_EQ(Numero(2, t), "");
    }
}

class AgendaReserva : public AgendaJobs {
protected:
    void Reserva(int empresa, int ligado, const Variant &hora)
    {
        Linha(empresa, {{"GERA_RESERVA_PREVENTIVA", Variant(ligado)},
                        {"ALMOXARIFADO_RESERVA", Variant(1)},
                        {"DIAS_EXECUCAO_RESERVA", Variant(3)},
                        {"HR_EXECUCAO_RESERVA", hora}});
    }
    std::string JobReserva(int numero, const char *primeira, const char *fracao)
    {
        return Job(numero, primeira, std::string("trunc(SYSDATE) + 1 +  ") + fracao,
                   TrabalhoReserva.toStdString());
    }
    static std::string Pergunta(const char *hora)
    {
        return std::string("Atenção! Já existe um outro JOB cadastrado no horário: ") + hora +
               "  , deseja realmente alterar o horário do JOB?";
    }
};

const double H0830 = 8.5 / 24;

// The first company creates the shared job tomorrow at the hour; a second one at the same hour
// joins it.
TEST_F(AgendaReserva, FirstCompanyCreatesTheSharedJob)
{
    EXPECT_EQ(AgendaJobsParametros::IntervaloReserva(H0830), "trunc(SYSDATE) + 1 +  0.354166666666667");
    Reserva(1, 1, Variant(H0830));
    ASSERT_TRUE(Salva()) << erros.join(u'\n').toStdString();
    const std::string job = JobReserva(1, "2026-03-11 08:30:00", "0.354166666666667");
    EXPECT_EQ(Jobs(), std::vector<std::string>{job});
    EXPECT_EQ(Armazenado(1, "numero_job_reserva"), "1");
    Reserva(2, 1, Variant(H0830));
    ASSERT_TRUE(Salva()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Jobs(), std::vector<std::string>{job});
    EXPECT_EQ(Armazenado(2, "numero_job_reserva"), "1");
}

// Another company at another hour: the question with the other hour; No writes nothing at all;
// Yes moves the other companies' hour and the job.
TEST_F(AgendaReserva, AnotherHourAsksFirst)
{
    Reserva(1, 1, Variant(H0830));
    ASSERT_TRUE(Salva());
    const std::vector<std::string> antes = Jobs();
    Reserva(2, 1, Variant(9.0 / 24));
    dialogs->Expect(Message::Confirmation, QString::fromStdString(Pergunta("08:30")))
        .Answer(ui::mrNo);
    EXPECT_FALSE(Salva());
    dialogs->Verify();
    EXPECT_EQ(Jobs(), antes);
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.parametro_materiais"), 1);
    EXPECT_EQ(Armazenado(1, "round(hr_execucao_reserva * 1440)"), "510");

    dialogs->Expect(Message::Confirmation, QString::fromStdString(Pergunta("08:30")))
        .Answer(ui::mrYes);
    EXPECT_TRUE(Salva()) << erros.join(u'\n').toStdString();
    dialogs->Verify();
    EXPECT_EQ(Armazenado(1, "round(hr_execucao_reserva * 1440)"), "540");
    EXPECT_EQ(Jobs(), std::vector<std::string>{JobReserva(1, "2026-03-11 09:00:00", "0.375")});
    EXPECT_EQ(Armazenado(2, "numero_job_reserva"), "1");
}

// The only company changing its hour moves the job: dropped and created anew at the new hour.
TEST_F(AgendaReserva, ChangedHourMovesTheJob)
{
    Reserva(1, 1, Variant(H0830));
    ASSERT_TRUE(Salva());
    Reserva(1, 1, Variant(9.0 / 24));
    ASSERT_TRUE(Salva()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Jobs(), std::vector<std::string>{JobReserva(1, "2026-03-11 09:00:00", "0.375")});
    EXPECT_EQ(Armazenado(1, "numero_job_reserva"), "1");
    // Saved again unchanged: the job stays as it is.
    Reserva(1, 1, Variant(9.0 / 24));
    Hora(10, 0, 0);
    ASSERT_TRUE(Salva());
    EXPECT_EQ(Jobs(), std::vector<std::string>{JobReserva(1, "2026-03-11 09:00:00", "0.375")});
}

// Hours that round alike to 4 decimals are asked about (exact) but move nothing.
TEST_F(AgendaReserva, HoursEqualToFourDecimalsMoveNothing)
{
    Reserva(1, 1, Variant(0.354166666666667));
    ASSERT_TRUE(Salva());
    Reserva(2, 1, Variant(0.354166666666667));
    ASSERT_TRUE(Salva());
    const std::vector<std::string> antes = Jobs();
    Reserva(2, 1, Variant(0.35418));
    dialogs->Expect(Message::Confirmation, QString::fromStdString(Pergunta("08:30")))
        .Answer(ui::mrYes);
    EXPECT_TRUE(Salva()) << erros.join(u'\n').toStdString();
    dialogs->Verify();
    EXPECT_EQ(Jobs(), antes);
    EXPECT_EQ(Armazenado(1, "hr_execucao_reserva"), "0.354166666666667");
    EXPECT_EQ(Armazenado(2, "numero_job_reserva"), "1");
}

// The last company switching the reservation off drops the live job, whatever number its row
// kept; an earlier one does not.
TEST_F(AgendaReserva, LastCompanyOffDropsTheLiveJob)
{
    Reserva(1, 1, Variant(H0830));
    ASSERT_TRUE(Salva());
    Reserva(2, 1, Variant(H0830));
    ASSERT_TRUE(Salva());
    Reserva(1, 0, Variant(H0830));
    ASSERT_TRUE(Salva()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Jobs().size(), 1U);
    // Company 2's row kept a stale number: the live job still goes.
    SuiteDatabase::Get().Admin().Exec(
        "UPDATE orbeq_mat.parametro_materiais SET numero_job_reserva = 55 WHERE codigo_empresa = 2;"
        "UPDATE orbeq_mat.parametro_materiais SET numero_job_reserva = 1 WHERE codigo_empresa = 1");
    lista->Q_Parametros->Close();
    lista->Q_Parametros->Open();
    Reserva(2, 0, Variant(H0830));
    ASSERT_TRUE(Salva()) << erros.join(u'\n').toStdString();
    EXPECT_TRUE(Jobs().empty());
    EXPECT_EQ(Armazenado(2, "numero_job_reserva"), "");
}

// A rule after the scheduling failing rolls the jobs back with the row; the next good save
// schedules from what the row holds.
TEST_F(AgendaJobs, LaterRuleFailureRollsTheJobsBack)
{
    Linha(1, {{"ENVIA_NOTIF_PRAZO_ENTREGA", Variant(1)},
              {"ID_AUTO_TEXTO_PRAZO_ENTREGA", Variant(1)},
              {"HR_EXECUCAO_PRAZO_ENTREGA", Variant("08:30")},
              {"UTILIZA_WORKFLOW_PRODUTOS", Variant(1)}});
    dialogs->Expect(Message::Warning, "Ao marcar a opção \"Utiliza Workflow para Produtos\", o "
                                      "Motivo Inativar Inclusão torna-se obrigatório");
    EXPECT_FALSE(Salva());
    dialogs->Verify();
    EXPECT_TRUE(Jobs().empty());
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.parametro_materiais"), 0);
    Define("UTILIZA_WORKFLOW_PRODUTOS", Variant(0));
    ASSERT_TRUE(Salva()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Jobs(), (std::vector<std::string>{
                          Job(1, "2026-03-10 08:30:00", " sysdate + 1", Prazo(1))}));
    EXPECT_EQ(Armazenado(1, "numero_job_prazo_entrega"), "1");
}

// Deleting a row drops its per-company jobs and, when it was the last with them on, the
// reservation and monitoring jobs; another company's jobs stay.
TEST_F(AgendaJobs, DeletedRowTakesItsJobs)
{
    Linha(2, {{"ENVIA_NOTIF_PRAZO_ENTREGA", Variant(1)},
              {"ID_AUTO_TEXTO_PRAZO_ENTREGA", Variant(1)},
              {"HR_EXECUCAO_PRAZO_ENTREGA", Variant("07:00")}});
    ASSERT_TRUE(Salva()) << erros.join(u'\n').toStdString();
    Linha(1, {{"ENVIA_NOTIF_PRAZO_ENTREGA", Variant(1)},
              {"ID_AUTO_TEXTO_PRAZO_ENTREGA", Variant(1)},
              {"HR_EXECUCAO_PRAZO_ENTREGA", Variant("08:30")},
              {"CANCELAR_REQUISICAO_AUTOMATIC", Variant(1)},
              {"DIAS_REQUISICAO", Variant(5)},
              {"DESC_HR_EXECUCAO_CANCELA_REQ", Variant("06:00")},
              {"GERA_RESERVA_PREVENTIVA", Variant(1)},
              {"ALMOXARIFADO_RESERVA", Variant(1)},
              {"DIAS_EXECUCAO_RESERVA", Variant(3)},
              {"HR_EXECUCAO_RESERVA", Variant(H0830)},
              {"MONITORAR_PROCESSA_COMPRA", Variant(1)},
              {"ID_AUTO_TEXTO_MONITORAR", Variant(1)},
              {"QTD_HORAS_SOLICITACAO_URGENTE", Variant(2)},
              {"QTD_HORAS_SOLICITACAO_NORMAL", Variant(2)},
              {"QTD_HORAS_PROCESSO_COMPRA", Variant(2)},
              {"QTD_HORAS_REQUISICAO_MATERIAL", Variant(2)},
              {"EMAIL_DESTINATARIO", Variant("compras@teste.com.br")}});
    dialogs->Expect(Message::Information,
                    "Serviço de monitoramento CRIADO com sucesso! (Job 200000)");
    ASSERT_TRUE(Salva()) << erros.join(u'\n').toStdString();
    ProcessaEventos();
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq.job_servidor"), 5);
    ASSERT_TRUE(lista->Q_Parametros->Locate("CODIGO_EMPRESA", Variant(1)));
    dialogs->Expect(Message::Confirmation, "Deseja excluir registro?").Answer(ui::mrYes);
    lista->B_Exclui->click();
    dialogs->Verify();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.parametro_materiais"), 1);
    // Company 2's job, scheduled at 08:00 for 07:00: tomorrow.
    EXPECT_EQ(Jobs(), (std::vector<std::string>{
                          Job(1, "2026-03-11 07:00:00", " sysdate + 1", Prazo(2))}));
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq.job_servidor WHERE job = 200000"), 0);
}

// The schedule accepts only the three works and their two interval forms.
TEST_F(AgendaJobs, RefusedWorkText)
{
    const struct {
        const char *intervalo;
        std::string trabalho;
        bool aceito;
    } casos[] = {
        {" sysdate + 1", Prazo(3), true},
        {"trunc(SYSDATE) + 1 +  0.375", TrabalhoReserva.toStdString(), true},
        {" sysdate + 1", "BEGIN DELETE FROM orbeq.log_orbeq; COMMIT; END;", false},
        {" sysdate + 1", "BEGIN ORBEQ.SET_NLS_PARAMETERS; ORBEQ_MAT.PKG_ORDEM_COMPRA."
                         "NOTIFICAR_PRAZO_OC(1); DROP TABLE x; COMMIT; END;",
         false},
        {"sysdate + 1/86400", Prazo(3), false},
    };
    int numero = 100;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.trabalho);
        const std::unique_ptr<ui::Query> cria = NovaQuerySessao(QStringLiteral(
            "CALL PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(CAST(:JOB AS numeric), "
            "CAST(:NEXT_DATE AS oracle.date), CAST(:INTERVAL AS varchar2), "
            "CAST(:WHAT AS varchar2))"));
        cria->ParamByName("JOB").SetValue(Variant(++numero));
        cria->ParamByName("NEXT_DATE").SetAsDateTime(relogio);
        cria->ParamByName("INTERVAL").SetAsString(QString::fromUtf8(c.intervalo));
        cria->ParamByName("WHAT").SetAsString(QString::fromStdString(c.trabalho));
        bool aceito = true;
        try {
            cria->ExecSQL();
        } catch (const std::exception &) {
            aceito = false;
        }
        EXPECT_EQ(aceito, c.aceito);
        EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq.job_servidor WHERE job = " +
                           std::to_string(numero)),
                  c.aceito ? 1 : 0);
    }
}

// Two saves that take the same new number: the second fails on the key and is rolled back whole.
TEST_F(AgendaJobs, SameNumberTakenMeanwhileFailsTheSave)
{
    // Another session takes number 1 while this save has read it as free.
    lista->Agenda->RelogioServidor = [this] {
        SuiteDatabase::Get().Admin().Exec(
            "INSERT INTO orbeq.job_servidor (job, what, next_date, interval) VALUES "
            "(1, '" + Prazo(2) + "', '2026-03-10 07:00:00', ' sysdate + 1') "
            "ON CONFLICT DO NOTHING");
        return relogio;
    };
    Linha(1, {{"ENVIA_NOTIF_PRAZO_ENTREGA", Variant(1)},
              {"ID_AUTO_TEXTO_PRAZO_ENTREGA", Variant(1)},
              {"HR_EXECUCAO_PRAZO_ENTREGA", Variant("08:30")},
              {"COMPLEMENTO_TITULO", Variant("DIGITADO")}});
    EXPECT_FALSE(Salva());
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.parametro_materiais"), 0);
    EXPECT_EQ(Jobs(), (std::vector<std::string>{
                          Job(1, "2026-03-10 07:00:00", " sysdate + 1", Prazo(2))}));
    EXPECT_EQ(lista->Q_Parametros->FieldByName("COMPLEMENTO_TITULO")->AsString(), "DIGITADO");
}

} // namespace
