#pragma once
// The second library's shell in tests: its main block run in-process, and the connection text a
// host would hand over for a login user of the test cluster.
#include "tests/support/suite_database.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace vex::test {

// The cluster's password of a login user (created when missing), as libpq reads it.
std::string SenhaDoUsuario(const std::string &usuario);

// The text a host writes for a login user of the binary's database, with CR LF breaks.
QByteArray TextoConexao(const std::string &usuario, const QString &empresa = QStringLiteral("1"));

// The first column of the first row of a statement on the library's connection, as text.
QString ValorXE(const QString &sql);

// Loads the shell (InicializaBiblioteca) for each test and ends it (FinalizaBiblioteca) after.
class BibliotecaXETest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // DBSyncXE with a login user's text.
    void Conecta(const std::string &usuario, const QString &empresa = QStringLiteral("1"));
};

} // namespace vex::test
