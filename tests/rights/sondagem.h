#pragma once
// What the probe binaries share: the demo loaded once, the two users the screens are driven as,
// and the verdict on a screen's row of the table.
#include "platform/db/direitos_sessao.h"
#include "tests/rights/sonda.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vex::platform {
class Form;
}

namespace vex::test {

// A user the screens are driven as, with the rights the server gives it.
struct UsuarioSondado {
    const char *nome;
    DireitosSessao direitos;
};

// One with no insert, update or delete right, and the demo's buyer without the update right:
// every screen is driven as both.
inline const UsuarioSondado SemDireitos{"SONDA_SEM_DIREITOS", {true, true, true}};
inline const UsuarioSondado SemAlteracao{"COMPRADOR2", {false, true, false}};
// Users who edit, with a right missing: the forms that open only to a user who may write
// something (a closed process's closing form, the request picker and entry, a cost line) are
// driven as them. One may only change rows, the other may do all but delete.
inline const UsuarioSondado SoAlteracao{"SONDA_SO_ALTERACAO", {true, false, true}};
inline const UsuarioSondado SemExclusao{"SONDA_SEM_EXCLUSAO", {false, false, true}};
// The users the probe makes, besides the demo's.
inline const UsuarioSondado UsuariosCriados[] = {SemDireitos, SoAlteracao, SemExclusao};

// A row of a library's table: a screen, opened as the host opens it (and on the record the row
// names), then explored; it fails on any write the user's rights forbid.
struct TelaSondada {
    const char *rotulo;
    std::function<vex::platform::Form *()> abre;
    // The buttons and menu items the forms the screen opens disabled are clicked too, as if
    // enabled by mistake.
    bool desabilitados = false;
    // The users the screen is driven as, in turn.
    std::vector<const UsuarioSondado *> usuarios = {&SemDireitos, &SemAlteracao};
    // The classes of forms the exploration must reach, as one of the users or another: the row
    // fails when one is no longer reached.
    std::vector<const char *> alcanca = {};
    // Controls left alone (by name), so that the record stays in the state the row needs.
    QStringList evita = {};
};

// How a probe binary's library is loaded and connected as a user, and unloaded.
struct BibliotecaSondada {
    std::function<void(const UsuarioSondado &)> carrega;
    std::function<void()> descarrega;
};

// The rows of a table, for a parameterised test.
template <size_t N> std::vector<const TelaSondada *> Linhas(const TelaSondada (&telas)[N])
{
    std::vector<const TelaSondada *> linhas;
    for (const TelaSondada &tela : telas)
        linhas.push_back(&tela);
    return linhas;
}

// The demo loaded into the binary's database, the user without rights made, the triggers set.
class Sondagem : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    // Explores the row's screen as each user, the library loaded anew for each, and gives the
    // row's verdict on the forbidden writes found.
    static void ExploraComoCadaUsuario(const TelaSondada &tela,
                                       const BibliotecaSondada &biblioteca);

    static inline std::unique_ptr<RegistroEscritas> registro;

private:
    // Opens the row's screen and explores it as the user; the screen is closed afterwards.
    // Answers the forbidden writes, each with the steps that led to it, and adds the classes of
    // the forms explored to `formularios`.
    static QStringList Explora(const TelaSondada &tela, const UsuarioSondado &usuario,
                               QSet<QString> &formularios);
};

} // namespace vex::test
