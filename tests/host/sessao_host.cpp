/*
 * Sets up host sessions on the suite database, queries them, inspects built libraries and works
 * the windows that those libraries show. ConfiguracaoHost supplies the settings from which both
 * SessaoHost and TextoConexaoXE open a session, and ValorNaSessao then runs SQL on such a
 * session's own connection. The window helpers look through the application's top-level widgets,
 * so they belong on the GUI thread. RespondeMensagem and FechaErro handle at most one window per
 * call and append what it said to the caller's list, which lets a repeating timer work through a
 * chain of dialogs in order.
 */
#include "tests/host/sessao_host.h"

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>

#include <dlfcn.h>
#include <libpq-fe.h>

#include <stdexcept>

namespace vex::test {

vex::host::HostSettings ConfiguracaoHost(const std::string &usuario)
{
    SuiteDatabase::Get().EnsureLoginUser(usuario);
    vex::host::HostSettings configuracao;
    configuracao.user = QString::fromStdString(usuario);
    configuracao.host = QString::fromStdString(ClusterSocketDir());
    configuracao.database = QString::fromStdString(SuiteDatabase::Get().Name());
    configuracao.company = 1;
    configuracao.language = QStringLiteral("1");
    return configuracao;
}

std::unique_ptr<vex::host::HostSession> SessaoHost(const std::string &usuario)
{
    auto sessao = std::make_unique<vex::host::HostSession>(ConfiguracaoHost(usuario));
    sessao->Open();
    sessao->PrepareForLibrary();
    return sessao;
}

// Uses a session of its own that closes on return; the text is taken while it is still open, and
// PrepareForLibrary is not called.
QByteArray TextoConexaoXE(const std::string &usuario, double empresa)
{
    auto configuracao = ConfiguracaoHost(usuario);
    configuracao.company = empresa;
    vex::host::HostSession sessao(configuracao);
    sessao.Open();
    return sessao.ConnectionText();
}

std::string CarregaDemo()
{
    std::string saida;
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        QProcess carga;
        carga.setProcessChannelMode(QProcess::MergedChannels);
        carga.start(QStringLiteral("bash"),
                    {QString::fromStdString(SourceDir()) + QStringLiteral("/scripts/cluster.sh"),
                     QStringLiteral("load-demo"), QString::fromStdString(SuiteDatabase::Get().Name())});
        // Only a load that ends with a nonzero exit code is tried again; one that cannot start or
        // runs past 120 seconds returns at once. An empty result means success, and after three
        // failures only the last output is kept.
        if (!carga.waitForFinished(120000))
            return "the demo load did not finish";
        if (carga.exitCode() == 0)
            return {};
        saida = carga.readAll().toStdString();
    }
    return saida;
}

// A statement that yields no row throws just like a failed one, so commands such as SET cannot be
// run through here.
std::string ValorNaSessao(vex::host::HostSession &sessao, const std::string &sql)
{
    PGresult *resultado = PQexec(sessao.Handle(), sql.c_str());
    if (PQresultStatus(resultado) != PGRES_TUPLES_OK || PQntuples(resultado) < 1) {
        // The message belongs to the result, so it is copied before PQclear frees it.
        const std::string erro = PQresultErrorMessage(resultado);
        PQclear(resultado);
        throw std::runtime_error("query failed: " + erro + sql);
    }
    std::string valor = PQgetisnull(resultado, 0, 0) ? "" : PQgetvalue(resultado, 0, 0);
    PQclear(resultado);
    return valor;
}

std::string ChaveDaSessaoHost(vex::host::HostSession &sessao)
{
    return ValorNaSessao(sessao, "SELECT orbeq.sessao_atual()");
}

QString BibliotecaVexmat()
{
    return QStringLiteral(VEX_TESTE_VEXMAT_SO);
}

QString BibliotecaVexmatTeste()
{
    return QStringLiteral(VEX_TESTE_VEXMAT_TESTE_SO);
}

QString BibliotecaVexord()
{
    return QStringLiteral(VEX_TESTE_VEXORD_SO);
}

QString BibliotecaVexordTeste()
{
    return QStringLiteral(VEX_TESTE_VEXORD_TESTE_SO);
}

QString BibliotecaVexalc()
{
    return QStringLiteral(VEX_TESTE_VEXALC_SO);
}

QString BibliotecaVexalcTeste()
{
    return QStringLiteral(VEX_TESTE_VEXALC_TESTE_SO);
}

QSet<QString> Exportacoes(const QString &biblioteca)
{
    QProcess nm;
    nm.start("nm", {"-D", "--defined-only", biblioteca});
    if (!nm.waitForFinished(30000))
        throw std::runtime_error("nm did not finish");
    QSet<QString> nomes;
    for (const QString &linha : QString::fromLocal8Bit(nm.readAllStandardOutput()).split('\n')) {
        const QStringList partes = linha.split(' ', Qt::SkipEmptyParts);
        // A defined symbol prints as address, type and name, as in "0000000000001139 T DBSync",
        // giving three parts; the empty piece after the last newline gives none and is skipped.
        if (partes.size() == 3)
            nomes.insert(partes[2]);
    }
    return nomes;
}

bool BibliotecaCarregada(const QString &caminho)
{
    // RTLD_NOLOAD loads nothing, but a hit still adds a reference; without the dlclose below, this
    // check would itself keep the library mapped.
    void *handle = dlopen(caminho.toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}

bool RespondeMensagem(QStringList &mostradas)
{
    for (QWidget *janela : QApplication::topLevelWidgets()) {
        auto *caixa = qobject_cast<QMessageBox *>(janela);
        if (!caixa || !caixa->isVisible())
            continue;
        // The text is read before the click, which may close the box.
        mostradas << caixa->text();
        for (QAbstractButton *botao : caixa->buttons()) {
            const auto papel = caixa->buttonRole(botao);
            if (papel == QMessageBox::YesRole || papel == QMessageBox::AcceptRole) {
                botao->click();
                return true;
            }
        }
        // Reached when no button has the Yes or Accept role, as with a lone Cancel; the first
        // button is clicked so the box cannot block the test.
        caixa->buttons().front()->click();
        return true;
    }
    return false;
}

bool FechaErro(QStringList &mostradas)
{
    QWidget *erro = JanelaVisivel(QStringLiteral("F_Erro"));
    if (!erro)
        return false;
    const auto *texto = erro->findChild<QPlainTextEdit *>();
    mostradas << QStringLiteral("F_Erro: ") + (texto ? texto->toPlainText() : QString());
    erro->close();
    return true;
}

void ClicaDepois(QAbstractButton *botao)
{
    QMetaObject::invokeMethod(botao, &QAbstractButton::click, Qt::QueuedConnection);
}

QWidget *JanelaVisivel(const QString &nome)
{
    for (QWidget *janela : QApplication::topLevelWidgets()) {
        if (janela->objectName() == nome && janela->isVisible())
            return janela;
    }
    return nullptr;
}

} // namespace vex::test
