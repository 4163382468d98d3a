// The library's error form: once the host has handed over its session, an error escaping a
// handler of a library form is shown as the server words it, with the technical text kept for
// support; a failed online accounting lists this session's inconsistencies and clears them.
#include "core/dialogs/tf_erro.h"
#include "core/dialogs/tf_processar_contabilizacao_inconsistencia.h"
#include "core/shell/tdatamodule_library.h"
#include "core/shell/vexmat_biblioteca.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/core/routines/sessao_teste.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <functional>

using namespace vex::platform;
using vex::test::SuiteDatabase;

namespace {

constexpr const char *Duplicado = "Registro já cadastrado. Verifique o código informado.";

// A screen of the library whose button runs whatever the test gives it.
class TelaTeste : public Form {
public:
    explicit TelaTeste(std::function<void()> acao) : acao_(std::move(acao))
    {
        Botao = new QPushButton("Executa", this);
        Connect(Botao, &QPushButton::clicked, this, [this] { acao_(); });
    }
    QPushButton *Botao;

private:
    std::function<void()> acao_;
};

class ErroTest : public testing::Test {
public:
    static void SetUpTestSuite()
    {
        SuiteDatabase::Get().Admin().Exec(
            "DELETE FROM orbeq.erro_mensagem;"
            "INSERT INTO orbeq.erro_mensagem (padrao, mensagem) VALUES "
            "('duplicate key value', '" +
            std::string(Duplicado) +
            "'), ('ctb_online', 'Falha de integração contábil.'), "
            "('sem texto', ''), ('em branco', '   ');");
    }

    void SetUp() override
    {
        conexao->Exec("CREATE TEMP TABLE erro_teste (k integer PRIMARY KEY)");
        InicializaBiblioteca();
        SincronizaSessao(conexao->get());
    }

    void TearDown() override
    {
        FinalizaBiblioteca();
        SuiteDatabase::Get().Admin().Exec("DELETE FROM orbeq_fis.inconsistencia_simulada;"
                                          "DELETE FROM orbeq_fis.inconsistencia_contabilizacao");
    }

    Database &Sessao() { return *DataModule_Library->Database1; }

    // Clicks the button of a library screen whose handler runs the action.
    void ClicaEmTela(std::function<void()> acao)
    {
        TelaTeste tela(std::move(acao));
        tela.Botao->click();
    }

    void InsereDuplicado()
    {
        Sessao().Exec("INSERT INTO erro_teste VALUES (1)");
        Sessao().Exec("INSERT INTO erro_teste VALUES (1)");
    }

    void Simula(const std::string &linhas)
    {
        SuiteDatabase::Get().Admin().Exec(
            std::string("INSERT INTO orbeq_fis.inconsistencia_simulada "
                        "(codigo_empresa, data, chave, especie, documento, descricao_erro) "
                        "VALUES ") +
            linhas);
    }

    long long Linhas(vex::test::Connection &c)
    {
        return std::stoll(c.Value("SELECT count(*) FROM orbeq_fis.inconsistencia_contabilizacao"));
    }

    std::unique_ptr<vex::test::Connection> conexao = vex::test::ConexaoDeUsuario("ERRO_TESTE");
    ScriptedDialogs dialogs;
};

// A database error in a handler reaches the error form with the server's wording, and the
// technical text is kept; the copy command puts both on the clipboard under their headings.
TEST_F(ErroTest, HandlerErrorIsShownAsTheServerWordsIt)
{
    QString tecnica;
    dialogs.ExpectModal<TF_Erro>([&](TF_Erro &f) {
        EXPECT_EQ(f.Memo1->toPlainText(), Duplicado);
        tecnica = f.sMensagemTecnica;
        EXPECT_TRUE(tecnica.contains("duplicate key value violates unique constraint"))
            << tecnica.toStdString();
        f.Copiarinformaestcnicas1->trigger();
        f.SpeedButton1->click();
    });
    ClicaEmTela([this] { InsereDuplicado(); });
    EXPECT_EQ(dialogs.Clipboard(), "****** Mensagem Exibida ******\n" + QString(Duplicado) +
                                       "\n\n****** Mensagem Técnica ******\n" + tecnica);
    EXPECT_EQ(F_Erro->windowTitle(), "Mensagem");
}

// The translation asks the server through the library's session. When that session cannot
// answer (a transaction already failed, the connection was lost), the form still shows, with the
// platform's plain words for a kind of error it knows and the technical text otherwise, the
// technical text kept; nothing escapes the handler.
TEST_F(ErroTest, FailedTranslationShowsPlainWordsOrTheTechnicalText)
{
    struct Caso {
        const char *rotulo;
        std::function<void(ErroTest &)> prepara;
        std::function<void(ErroTest &)> acao;
        const char *exibida; // the text shown
        const char *tecnica; // part of the technical text kept
    };
    const Caso casos[] = {
        {"transacao abortada", [](ErroTest &t) { t.Sessao().StartTransaction(); },
         [](ErroTest &t) { t.InsereDuplicado(); }, "Este registro já está cadastrado.",
         "duplicate key value violates"},
        {"sessao perdida",
         [](ErroTest &t) {
             SuiteDatabase::Get().Admin().Exec("SELECT pg_terminate_backend(" +
                                               std::to_string(PQbackendPID(t.conexao->get())) +
                                               ")");
         },
         [](ErroTest &) { throw Exception("Saldo insuficiente para a baixa"); },
         "Saldo insuficiente para a baixa", "Saldo insuficiente para a baixa"},
        {"conexao perdida num comando", [](ErroTest &) {},
         [](ErroTest &t) { t.Sessao().Exec("SELECT 1"); },
         "A conexão com o banco de dados foi perdida. Os valores digitados continuam na tela, "
         "mas não foram gravados.",
         ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.rotulo);
        c.prepara(*this);
        dialogs.ExpectModal<TF_Erro>([&](TF_Erro &f) {
            EXPECT_EQ(f.Memo1->toPlainText(), QString::fromUtf8(c.exibida));
            EXPECT_TRUE(f.sMensagemTecnica.contains(QString::fromUtf8(c.tecnica)))
                << f.sMensagemTecnica.toStdString();
            f.Fechar1->trigger();
        });
        ClicaEmTela([&] { c.acao(*this); });
        dialogs.Verify();
    }
}

// The server's wording is Portuguese: in a Spanish or English session an error the platform
// knows is worded in the session's language instead.
TEST_F(ErroTest, OtherLanguagesGetThePlatformsWords)
{
    const struct {
        int idioma;
        const char *exibida;
    } casos[] = {{LangDispatcher::Spanish, "Este registro ya está registrado."},
                 {LangDispatcher::English, "This record is already registered."},
                 {LangDispatcher::Portuguese, Duplicado}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.idioma);
        Application::Instance().Language().SetActiveLanguage(c.idioma);
        dialogs.ExpectModal<TF_Erro>([&](TF_Erro &f) {
            EXPECT_EQ(f.Memo1->toPlainText(), QString::fromUtf8(c.exibida));
            f.SpeedButton1->click();
        });
        ClicaEmTela([this] {
            Sessao().Exec("DELETE FROM erro_teste");
            InsereDuplicado();
        });
        dialogs.Verify();
    }
}

// A value the server refuses in a row a screen writes is shown naming the field as the screen's
// grid heads it, before any wording of the server; the technical text stays for the copy.
TEST_F(ErroTest, RefusedValueOfARowNamesItsField)
{
    Sessao().Exec("CREATE TEMP TABLE desconto_teste (k integer PRIMARY KEY, "
                  "pct numeric(9,4) CHECK (pct >= 0), valor numeric(5,2))");
    Sessao().Exec("INSERT INTO desconto_teste VALUES (1, 10, 1)");
    Query q;
    q.SetDatabase(&Sessao());
    q.SQL.SetText("SELECT k, pct, valor + 0 valor FROM desconto_teste");
    q.UpdateOptions.UpdateTableName = "desconto_teste";
    q.SetCachedUpdates(true);
    q.Open();
    DataSource ds;
    ds.SetDataSet(&q);
    const struct {
        const char *rotulo;
        const char *campo;
        const char *valor;
        const char *exibida;
        const char *tecnica;
    } casos[] = {
        {"check", "PCT", "-5", "O valor do campo \"% Desconto\" não é aceito.",
         "violates check constraint"},
        {"overflow", "VALOR", "1234,5",
         "O valor 1.234,5 excede o limite do campo \"Valor\". O maior valor aceito é 999,99.",
         "numeric field overflow"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.rotulo);
        TelaTeste tela([&] {
            q.Edit();
            q.FieldByName(c.campo)->SetAsString(c.valor);
            q.Post();
            q.ApplyUpdates(0);
        });
        auto *grade = new DBGrid(&tela);
        grade->AddColumn("PCT", "% Desconto");
        grade->AddColumn("VALOR", "Valor");
        grade->SetDataSource(&ds);
        dialogs.ExpectModal<TF_Erro>([&](TF_Erro &f) {
            EXPECT_EQ(f.Memo1->toPlainText(), QString::fromUtf8(c.exibida));
            EXPECT_TRUE(f.sMensagemTecnica.contains(c.tecnica)) << f.sMensagemTecnica.toStdString();
            f.SpeedButton1->click();
        });
        tela.Botao->click();
        dialogs.Verify();
        q.CancelUpdates();
    }
}

// A message row that is empty or blank does not empty the box: the technical text is shown.
TEST_F(ErroTest, EmptyTranslationShowsTheTechnicalText)
{
    for (const char *tecnica : {"falha sem texto no lote 3", "falha em branco no lote 4"}) {
        SCOPED_TRACE(tecnica);
        dialogs.ExpectModal<TF_Erro>([&](TF_Erro &f) {
            EXPECT_EQ(f.Memo1->toPlainText(), tecnica);
            f.SpeedButton1->click();
        });
        ClicaEmTela([&] { throw Exception(tecnica); });
        dialogs.Verify();
    }
}

// Only the marker in capitals takes the accounting road; in lower case the text is translated
// like any other. A silent abort shows nothing at all.
TEST_F(ErroTest, LowerCaseMarkerIsTranslatedAndAbortIsSilent)
{
    dialogs.ExpectModal<TF_Erro>([](TF_Erro &f) {
        EXPECT_EQ(f.Memo1->toPlainText(), "Falha de integração contábil.");
        f.SpeedButton1->click();
    });
    ClicaEmTela([] { throw Exception("erro ctb_online no lote 7"); });
    ClicaEmTela([] { Abort(); });
}

// A failed online accounting lists the inconsistencies recorded for this session (not another
// session's), with their count in the footer; afterwards this session's rows are gone and the
// other session's rows are still there. The error form itself is not shown.
TEST_F(ErroTest, OnlineAccountingFailureListsThenClearsOnlyThisSessionsRows)
{
    const std::string longa(300, 'x');
    Simula("(1, to_date('02/05/2024', 'DD/MM/YYYY'), 'NF 100', 'NFE', '100', 'Conta sem centro "
           "de custo'),"
           "(1, to_date('01/05/2024', 'DD/MM/YYYY'), 'NF 101', 'NFE', '101', '" +
           longa +
           "'),"
           "(2, to_date('01/05/2024', 'DD/MM/YYYY'), 'CP 7', 'CP', '7', 'Histórico ausente')");
    auto outra = vex::test::ConexaoDeUsuario("ERRO_OUTRA");
    outra->Exec("INSERT INTO orbeq_fis.inconsistencia_contabilizacao (codigo_empresa, chave, "
                "descricao_erro) VALUES (9, 'OUTRA', 'de outra sessão')");

    dialogs.ExpectModal<TF_ProcessarContabilizacaoInconsistencia>(
        [&](TF_ProcessarContabilizacaoInconsistencia &f) {
            EXPECT_EQ(f.windowTitle(), "Inconsistências Contábeis");
            Query &q = *f.Q_Inconsistencia;
            ASSERT_EQ(q.RecordCount(), 3);
            EXPECT_EQ(f.DBGrid1->FooterText(0), "Total:3");
            q.First();
            EXPECT_EQ(q.FieldByName("DOCUMENTO")->AsString(), "7");
            q.Next();
            EXPECT_EQ(q.FieldByName("DOCUMENTO")->AsString(), "101");
            EXPECT_EQ(q.FieldByName("DESCRICAO")->AsString().size(), 250);
            EXPECT_EQ(q.FieldByName("DESCRICAO_ERRO")->AsString().size(), 300);
            EXPECT_EQ(f.DBGrid1->Column(5).Caption(), "Descrição");
            f.B_Sair->click();
        });
    ClicaEmTela([this] { Sessao().Exec("SELECT orbeq_fis.simula_ctb_online('lote 7')"); });

    EXPECT_EQ(Linhas(*conexao), 0);
    EXPECT_EQ(Linhas(*outra), 1);
    EXPECT_EQ(std::stoll(SuiteDatabase::Get().Admin().Value(
                  "SELECT count(*) FROM orbeq_fis.inconsistencia_contabilizacao")),
              1);
}

// With nothing recorded, nothing is shown, and the server's clearing is still called.
TEST_F(ErroTest, OnlineAccountingFailureWithoutRowsShowsNothing)
{
    auto &admin = SuiteDatabase::Get().Admin();
    admin.Exec("CREATE TABLE public.zera_chamadas (n integer);"
               "GRANT INSERT ON public.zera_chamadas TO orbeq_user;"
               "CREATE OR REPLACE PROCEDURE pkg_inconsistencia_contabil.zera_inconsistencia() "
               "LANGUAGE sql AS 'INSERT INTO public.zera_chamadas VALUES (1)'");
    ClicaEmTela([] { throw DatabaseError("ORA-20001: CTB_ONLINE: lote 8", "P0001"); });
    const std::string chamadas = admin.Value("SELECT count(*) FROM public.zera_chamadas");
    admin.Exec("CREATE OR REPLACE PROCEDURE pkg_inconsistencia_contabil.zera_inconsistencia() "
               "LANGUAGE plpgsql AS 'BEGIN NULL; END';"
               "DROP TABLE public.zera_chamadas");
    EXPECT_EQ(chamadas, "1");
}

// When the accounting calls cannot run (the session was lost), the technical text is shown.
TEST_F(ErroTest, OnlineAccountingFailureOnALostSessionShowsTheTechnicalText)
{
    Simula("(1, sysdate(), 'NF 1', 'NFE', '1', 'x')");
    SuiteDatabase::Get().Admin().Exec("SELECT pg_terminate_backend(" +
                                      std::to_string(PQbackendPID(conexao->get())) + ")");
    dialogs.ExpectModal<TF_Erro>([](TF_Erro &f) {
        EXPECT_EQ(f.Memo1->toPlainText(), "CTB_ONLINE: lote 10");
        f.SpeedButton1->click();
    });
    ClicaEmTela([] { throw DatabaseError("CTB_ONLINE: lote 10", "P0001"); });
}

// Once the library is gone, nothing reaches the freed error form.
TEST_F(ErroTest, HandlerGoesWithTheLibrary)
{
    FinalizaBiblioteca();
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_FALSE(Application::Instance().HasExceptionHandler());
    InicializaBiblioteca(); // for TearDown
}

} // namespace
