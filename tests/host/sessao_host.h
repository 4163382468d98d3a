#pragma once
// The host's side of the end-to-end tests: a session of a login user of the test cluster opened
// and prepared the way vexhost does, and the libraries of this build.
#include "host/host_session.h"
#include "host/host_settings.h"
#include "tests/support/suite_database.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <string>

namespace vex::test {

// Settings for a login user of the binary's database (created when missing).
vex::host::HostSettings ConfiguracaoHost(const std::string &usuario);

// An open, prepared host session of that user.
std::unique_ptr<vex::host::HostSession> SessaoHost(const std::string &usuario);

// The connection text vexhost hands a second-generation library for a login user and company.
QByteArray TextoConexaoXE(const std::string &usuario, double empresa = 1);

// Loads the demo data into the binary's database. The demo's login users belong to the whole
// cluster: another binary loading the demo at the same time can make a load fail (it keeps
// nothing then), so it is tried again. Returns the script's output when every try failed.
std::string CarregaDemo();

// Runs a statement on a host session and returns the first column of the first row ("" for NULL).
std::string ValorNaSessao(vex::host::HostSession &sessao, const std::string &sql);

// The key of the session's private rows.
std::string ChaveDaSessaoHost(vex::host::HostSession &sessao);

// libvexmat.so as shipped, and its test build with the screen Ex_F_Teste and the test hooks.
QString BibliotecaVexmat();
QString BibliotecaVexmatTeste();
// libvexord.so and libvexalc.so as shipped, and their test builds with Ex_F_Teste and the hooks.
QString BibliotecaVexord();
QString BibliotecaVexordTeste();
QString BibliotecaVexalc();
QString BibliotecaVexalcTeste();

// The names a library exports (nm -D --defined-only).
QSet<QString> Exportacoes(const QString &biblioteca);

// Whether a library is still mapped into the process.
bool BibliotecaCarregada(const QString &caminho);

// A top-level window of that object name while it is shown, or nullptr.
QWidget *JanelaVisivel(const QString &nome);

// Answers the message box on screen, if any, as a user saying yes to everything: its text goes
// to `mostradas` and its Yes (or OK) button is clicked. False when none is shown.
bool RespondeMensagem(QStringList &mostradas);

// Closes the library's error form, if shown, noting "F_Erro: " and its text in `mostradas`.
// False when it is not shown.
bool FechaErro(QStringList &mostradas);

// Clicks a button once the event loop runs again, so that the caller (a timer driving a modal
// window) keeps running while the click's own questions are shown.
void ClicaDepois(QAbstractButton *botao);

// The end of a test that drove a library: it is told to end and unloaded (when loaded), pending
// events run, and no window may be left behind.
template <class Plugin> void DescarregaSemJanelas(Plugin &plugin)
{
    if (plugin.Loaded()) {
        plugin.LibExit();
        plugin.Unload();
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

} // namespace vex::test
