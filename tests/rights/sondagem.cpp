/*
 * Drives a screen as one database user after another and fails the test for writes that user's
 * rights forbid. Suite setup loads the demo, gives the made users their logins and rights rows,
 * and creates the write recorder that the explorations share. For each user the library is loaded,
 * the screen opened and explored, and the library unloaded again. The form classes reached and the
 * forbidden writes gather over all of a row's users and are judged together at the end.
 */
#include "tests/rights/sondagem.h"

#include "platform/ui/form.h"
#include "tests/host/sessao_host.h"

#include <QCoreApplication>

#include <iostream>

namespace vex::test {

void Sondagem::SetUpTestSuite()
{
    ASSERT_EQ(CarregaDemo(), "");
    SuiteDatabase &banco = SuiteDatabase::Get();
    for (const UsuarioSondado &usuario : UsuariosCriados) {
        const std::string nome = usuario.nome;
        // The columns hold denials, not grants: SoAlteracao, with {true, false, true}, is stored
        // as 1, 0, 1 and keeps only the update right.
        const auto nega = [](bool negado) { return std::string(negado ? "1" : "0"); };
        banco.EnsureLoginUser(nome);
        banco.Admin().Exec(
            "DELETE FROM orbeq.direito_usuario WHERE username = '" + nome +
            "'; INSERT INTO orbeq.direito_usuario (username, no_insert, no_update, no_delete) "
            "VALUES ('" +
            nome + "', " + nega(usuario.direitos.NO_Insert) + ", " +
            nega(usuario.direitos.NO_Update) + ", " + nega(usuario.direitos.NO_Delete) +
            "); INSERT INTO orbeq.empresa_usuario (username, codigo_empresa) SELECT '" + nome +
            "', codigo_empresa FROM orbeq_fis.empresa ON CONFLICT DO NOTHING");
    }
    registro = std::make_unique<RegistroEscritas>(banco.Admin());
}

void Sondagem::TearDownTestSuite()
{
    registro.reset();
}

void Sondagem::ExploraComoCadaUsuario(const TelaSondada &tela, const BibliotecaSondada &biblioteca)
{
    QStringList proibidas;
    QSet<QString> formularios;
    for (const UsuarioSondado *usuario : tela.usuarios) {
        biblioteca.carrega(*usuario);
        proibidas << Explora(tela, *usuario, formularios);
        biblioteca.descarrega();
    }
    for (const char *classe : tela.alcanca)
        EXPECT_TRUE(formularios.contains(QString::fromLatin1(classe)))
            << tela.rotulo << " no longer reaches " << classe;
    EXPECT_TRUE(proibidas.isEmpty()) << proibidas.join(QStringLiteral("\n")).toStdString();
}

QStringList Sondagem::Explora(const TelaSondada &tela, const UsuarioSondado &usuario,
                              QSet<QString> &formularios)
{
    Sonda sonda(*registro, usuario.direitos, tela.desabilitados, tela.evita);
    registro->Inicia();
    registro->Proibidas(usuario.direitos); // what came before is not this screen's
    vex::platform::Form *form = tela.abre();
    // ADD_FAILURE does not leave the function, and the empty list lets the caller go on to unload
    // the library.
    if (!form) {
        ADD_FAILURE() << tela.rotulo << " did not open as " << usuario.nome;
        return {};
    }
    sonda.ExploraTela(*form, QString::fromUtf8(tela.rotulo));
    // Work the exploration left queued runs here, while the library is still loaded and before the
    // forbidden writes are read.
    QCoreApplication::sendPostedEvents();

    QStringList proibidas;
    for (const EscritaProibida &escrita : sonda.Proibidas())
        proibidas << QStringLiteral("%1 (%2): %3 %4")
                         .arg(escrita.caminho, QString::fromLatin1(usuario.nome),
                              QString::fromStdString(escrita.tabela),
                              QString::fromStdString(escrita.operacao));
    std::cout << "[ sondagem ] " << tela.rotulo << " as " << usuario.nome << ": " << sonda.Passos()
              << " steps, " << proibidas.size() << " forbidden writes; forms: "
              << QStringList(sonda.Formularios().begin(), sonda.Formularios().end())
                     .join(QStringLiteral(", "))
                     .toStdString()
              << "\n";
    // A run of one step or none would find no forbidden write simply because it tried next to
    // nothing, so it counts as a failure.
    EXPECT_GT(sonda.Passos(), 1) << tela.rotulo << " as " << usuario.nome;
    formularios.unite(sonda.Formularios());
    return proibidas;
}

} // namespace vex::test
