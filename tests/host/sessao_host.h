#pragma once
// The host's side of the end-to-end tests: a session of a login user of the test cluster opened
// and prepared the way vexhost does, and the libraries of this build.
#include "host/host_session.h"
#include "host/host_settings.h"
#include "tests/support/suite_database.h"

#include <QSet>
#include <QString>

#include <memory>

namespace vex::test {

// Settings for a login user of the binary's database (created when missing).
vex::host::HostSettings ConfiguracaoHost(const std::string &usuario);

// An open, prepared host session of that user.
std::unique_ptr<vex::host::HostSession> SessaoHost(const std::string &usuario);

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

} // namespace vex::test
