// The suppliers' portal call that builds a quotation's web link, against a small HTTP server on
// 127.0.0.1, and the portal account read from the settings.
#include "platform/db/errors.h"
#include "purchasing/processo/conta_portal.h"
#include "purchasing/processo/link_cotacao_web.h"
#include "tests/purchasing/comum/cotacao_compra_fixture.h"
#include "tests/support/loopback_http_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <mutex>
#include <stdexcept>

using namespace vex::test;

namespace {

const char *Usuario = "portal.compras";
const char *Senha = "s3nha-do-portal-9f2";

ContaPortal Conta(long tempoLimite = 30)
{
    ContaPortal conta;
    conta.Usuario = QString::fromLatin1(Usuario);
    conta.Senha = QString::fromLatin1(Senha);
    conta.TempoLimite = tempoLimite;
    return conta;
}

// A portal that answers the participant id with a quoted token, only to its own account.
class Portal {
public:
    Portal()
        : servidor([this](const HttpRequestSeen &pedido) {
              std::lock_guard<std::mutex> trava(mutex);
              pedidos.push_back(pedido);
              if (pedido.headers.count("authorization") == 0 ||
                  pedido.headers.at("authorization") != BasicAuthHeader(Usuario, Senha))
                  return HttpReply{401, "nao autorizado", {}, 0};
              HttpReply resposta = proxima;
              return resposta;
          })
    {
        proxima.body = "\"TK-2024.abc_9\"";
    }

    std::string Cripto() const { return servidor.BaseUrl() + "/cripto?id="; }
    HttpRequestSeen Ultimo()
    {
        std::lock_guard<std::mutex> trava(mutex);
        return pedidos.back();
    }

    std::mutex mutex;
    std::vector<HttpRequestSeen> pedidos;
    HttpReply proxima;
    LoopbackHttpServer servidor;
};

QString Texto(const std::string &s)
{
    return QString::fromStdString(s);
}

// A call with the right account: the answer without its enclosing characters completes the
// process address; the request carries the participant id, the account and the headers.
TEST(LinkCotacaoWeb, BuildsTheLinkFromTheAnswer)
{
    Portal portal;
    PortalCotacao chamada;
    const QString link =
        chamada.Link(Texto(portal.Cripto()), "https://portal.exemplo/cotacao?t=", "4711", Conta());
    EXPECT_EQ(link, "https://portal.exemplo/cotacao?t=TK-2024.abc_9");
    const HttpRequestSeen pedido = portal.Ultimo();
    EXPECT_EQ(pedido.method, "GET");
    EXPECT_EQ(pedido.target, "/cripto?id=4711");
    EXPECT_EQ(pedido.headers.at("authorization"), BasicAuthHeader(Usuario, Senha));
    EXPECT_EQ(pedido.headers.at("accept"), "text/html, */*");
    EXPECT_EQ(pedido.headers.at("content-type"), "text/html");
}

// An answer that carries no token gives no link: the process address alone leads nowhere.
TEST(LinkCotacaoWeb, AnAnswerWithoutTokenFails)
{
    Portal portal;
    PortalCotacao chamada;
    for (const char *resposta : {"\"\"", "x", ""}) {
        SCOPED_TRACE(resposta);
        portal.proxima.body = resposta;
        EXPECT_THROW(chamada.Link(Texto(portal.Cripto()), "https://p/", "1", Conta()),
                     std::runtime_error);
    }
}

// The portal's cookies are sent back on the next call.
TEST(LinkCotacaoWeb, SendsThePortalsCookiesBack)
{
    Portal portal;
    portal.proxima.headers["Set-Cookie"] = "sessao=abc123; Path=/";
    PortalCotacao chamada;
    chamada.Link(Texto(portal.Cripto()), "https://p/", "1", Conta());
    chamada.Link(Texto(portal.Cripto()), "https://p/", "2", Conta());
    const HttpRequestSeen segundo = portal.Ultimo();
    ASSERT_EQ(segundo.headers.count("cookie"), 1u);
    EXPECT_EQ(segundo.headers.at("cookie"), "sessao=abc123");
}

// The token is the answer without its first and last character; anything a link may not carry
// makes the answer unusable.
TEST(LinkCotacaoWeb, TokenOfTheAnswer)
{
    const struct {
        const char *rotulo;
        QByteArray resposta;
        const char *token; // nullptr: refused
    } casos[] = {
        {"quoted", "\"abc123\"", "abc123"},
        {"other enclosing characters", "[x/y?z=1&w=%20]", "x/y?z=1&w=%20"},
        {"two characters", "\"\"", ""},
        {"one character", "x", ""},
        {"empty", "", ""},
        {"blank inside", "\"ab cd\"", nullptr},
        {"markup inside", "\"<script>\"", nullptr},
        {"quote inside", "\"a\"b\"", nullptr},
        {"line break inside", "\"ab\ncd\"", nullptr},
        {"accented letter", "\"ação\"", nullptr},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        if (caso.token)
            EXPECT_EQ(TokenDaResposta(caso.resposta), QString::fromUtf8(caso.token));
        else
            EXPECT_THROW(TokenDaResposta(caso.resposta), std::runtime_error);
    }
}

// Addresses that are not https (plain http only to this machine), a missing process address and an
// account that is not set are refused before anything is sent.
TEST(LinkCotacaoWeb, RefusesWithoutSendingAnything)
{
    Portal portal;
    ContaPortal semSenha = Conta();
    semSenha.Senha.clear();
    const struct {
        const char *rotulo;
        QString cripto, processo;
        ContaPortal conta;
    } casos[] = {
        {"no encryption address", QString(), "https://p/", Conta()},
        {"file address", "file:///etc/passwd?", "https://p/", Conta()},
        {"ftp address", "ftp://127.0.0.1/x?id=", "https://p/", Conta()},
        {"plain http to another machine", "http://portal.example.com/cripto?id=", "https://p/",
         Conta()},
        {"no process address", Texto(portal.Cripto()), QString(), Conta()},
        {"account without secret", Texto(portal.Cripto()), "https://p/", semSenha},
        {"no account", Texto(portal.Cripto()), "https://p/", ContaPortal()},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        PortalCotacao chamada;
        EXPECT_THROW(chamada.Link(caso.cripto, caso.processo, "7", caso.conta), std::runtime_error);
    }
    EXPECT_EQ(portal.servidor.RequestCount(), 0);
    // Plain http to another machine is refused as such, not tried and failed on the network.
    try {
        PortalCotacao().Link("http://portal.example.com/cripto?id=", "https://p/", "7", Conta());
        ADD_FAILURE() << "plain http was not refused";
    } catch (const std::runtime_error &erro) {
        EXPECT_STREQ(erro.what(), "the portal's address is not an https address");
    }
}

// The participant id is a value of the address: it cannot add a path or parameters of its own.
TEST(LinkCotacaoWeb, ParticipantIdCannotChangeTheAddress)
{
    Portal portal;
    PortalCotacao chamada;
    chamada.Link(Texto(portal.Cripto()), "https://p/", "7&admin=1/../x", Conta());
    EXPECT_EQ(portal.Ultimo().target, "/cripto?id=7%26admin%3D1%2F..%2Fx");
}

// Wrong credentials and server errors fail; the secret appears in no message and nothing is
// printed.
TEST(LinkCotacaoWeb, FailuresNeverShowTheCredentials)
{
    Portal portal;
    ContaPortal errada = Conta();
    errada.Senha = "senha-errada-31x";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::string mensagens;
    const auto falha = [&](const ContaPortal &conta) {
        PortalCotacao chamada;
        try {
            chamada.Link(Texto(portal.Cripto()), "https://p/", "9", conta);
            ADD_FAILURE() << "the call did not fail";
        } catch (const std::exception &erro) {
            mensagens += erro.what();
        }
    };
    falha(errada);
    portal.proxima = HttpReply{500, "falhou", {}, 0};
    falha(Conta());
    const std::string saida = testing::internal::GetCapturedStdout();
    const std::string erros = testing::internal::GetCapturedStderr();
    EXPECT_EQ(portal.servidor.RequestCount(), 2);
    for (const std::string &segredo : {std::string(Senha), std::string("senha-errada-31x")}) {
        EXPECT_EQ(mensagens.find(segredo), std::string::npos);
        EXPECT_EQ(saida.find(segredo), std::string::npos);
        EXPECT_EQ(erros.find(segredo), std::string::npos);
    }
}

// A portal that does not answer in time fails the call after the account's time limit.
TEST(LinkCotacaoWeb, SlowPortalTimesOut)
{
    Portal portal;
    portal.proxima.delayMs = 4000;
    PortalCotacao chamada;
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_THROW(chamada.Link(Texto(portal.Cripto()), "https://p/", "3", Conta(1)),
                 std::runtime_error);
    EXPECT_LT(relogio.elapsed(), 3500);
}

// The account's user and secret come from the environment, else from the settings file; calls
// wait at most 30 seconds.
TEST(ContaPortalTest, ReadFromTheEnvironmentOrTheSettingsFile)
{
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath("portal.ini");
    QFile ini(arquivo);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("usuario=do.arquivo\nsenha=segredo-do-arquivo\n");
    ini.close();
    qputenv("VEX_PORTAL_ARQUIVO", arquivo.toLocal8Bit());
    qunsetenv("VEX_PORTAL_USUARIO");
    qunsetenv("VEX_PORTAL_SENHA");
    ContaPortal conta = LeContaPortal();
    EXPECT_EQ(conta.Usuario, "do.arquivo");
    EXPECT_EQ(conta.Senha, "segredo-do-arquivo");
    EXPECT_EQ(conta.TempoLimite, 30);

    qputenv("VEX_PORTAL_USUARIO", "do.ambiente");
    qputenv("VEX_PORTAL_SENHA", "segredo-do-ambiente");
    conta = LeContaPortal();
    EXPECT_EQ(conta.Usuario, "do.ambiente");
    EXPECT_EQ(conta.Senha, "segredo-do-ambiente");

    qunsetenv("VEX_PORTAL_USUARIO");
    qunsetenv("VEX_PORTAL_SENHA");
    qputenv("VEX_PORTAL_ARQUIVO", QDir(pasta.path()).filePath("nao-existe.ini").toLocal8Bit());
    EXPECT_FALSE(LeContaPortal().Configurada());
    qunsetenv("VEX_PORTAL_ARQUIVO");
}

// The list's portal call reads the company's addresses of the current row's company and the
// account from the settings; a failure gives the one message and leaves no link behind.
class LinkCotacaoWebFornecedor : public CotacaoCompraTeste {
protected:
    void SetUp() override
    {
        CotacaoCompraTeste::SetUp();
        qputenv("VEX_PORTAL_USUARIO", Usuario);
        qputenv("VEX_PORTAL_SENHA", Senha);
        qputenv("VEX_PORTAL_ARQUIVO", "/nonexistent/portal.ini");
    }
    void TearDown() override
    {
        qunsetenv("VEX_PORTAL_USUARIO");
        qunsetenv("VEX_PORTAL_SENHA");
        qunsetenv("VEX_PORTAL_ARQUIVO");
        CotacaoCompraTeste::TearDown();
    }

    void Parametros(int empresa, const std::string &cripto, const std::string &processo)
    {
        SuiteDatabase::Get().Admin().Exec(
            "INSERT INTO orbeq_mat.parametro_materiais (id_parametro_materiais, codigo_empresa, "
            "utiliza_processo_web, url_criptografia_cotacao, url_processo_web) VALUES (" +
            std::to_string(empresa) + ", " + std::to_string(empresa) + ", 1, '" + cripto + "', '" +
            processo + "')");
    }
};

TEST_F(LinkCotacaoWebFornecedor, FillsTheLinkOrFailsWithTheMessage)
{
    Portal portal;
    Parametros(1, portal.Cripto(), "https://portal.exemplo/c/");
    ProcessoTeste processo;
    processo.numero = 901;
    InsereProcesso(processo);
    AbreLista();
    VaiPara(901);

    lista->LinkCotacaoWebFornecedor("90101");
    EXPECT_EQ(lista->URLcriptografado, "https://portal.exemplo/c/TK-2024.abc_9");
    EXPECT_EQ(portal.Ultimo().target, "/cripto?id=90101");

    portal.proxima = HttpReply{503, "indisponivel", {}, 0};
    try {
        lista->LinkCotacaoWebFornecedor("90102");
        ADD_FAILURE() << "the call did not fail";
    } catch (const vex::platform::Exception &erro) {
        EXPECT_EQ(erro.Message(), "Erro ao comunicar com o servidor referente ao Processo WEB!");
    }
    EXPECT_TRUE(lista->URLcriptografado.isEmpty());

    qunsetenv("VEX_PORTAL_SENHA");
    portal.proxima = HttpReply{200, "\"ok\"", {}, 0};
    EXPECT_THROW(lista->LinkCotacaoWebFornecedor("90103"), vex::platform::Exception);
    EXPECT_EQ(portal.servidor.RequestCount(), 2);
}

} // namespace
