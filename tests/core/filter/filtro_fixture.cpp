/*
 * Builds the test schema once per suite, then gives each test freshly loaded rows, a reset
 * sequence and its own library session, with exceptions collected as text. Schema, data and most
 * state readings go through the administrator's connection; the company setting is written and
 * read on the session under test. The free functions read codes out of a query and imitate a
 * user's pick in a list.
 */
#include "tests/core/filter/filtro_fixture.h"

#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/db_combo_box.h"

#include <algorithm>

namespace vex::test {

void FiltroTeste::SetUpTestSuite()
{
    // Each statement tolerates objects that already exist, so several suites can run this against
    // the same database.
    SuiteDatabase::Get().Admin().Exec(R"(
CREATE SCHEMA IF NOT EXISTS teste_filtro;
GRANT USAGE ON SCHEMA teste_filtro TO orbeq_user;
CREATE TABLE IF NOT EXISTS teste_filtro.item (
    codigo numeric(6) PRIMARY KEY,
    descricao varchar2(60),
    preco numeric(12,2),
    cadastro oracle.date,
    obs varchar2(40)
);
CREATE TABLE IF NOT EXISTS teste_filtro.sentinela (marca varchar2(40));
CREATE SEQUENCE IF NOT EXISTS teste_filtro.sq_sentinela;
CREATE OR REPLACE FUNCTION public.grava_sentinela() RETURNS integer LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO teste_filtro.sentinela VALUES ('gravado');
    RETURN 1;
END $$;
GRANT SELECT, INSERT, UPDATE, DELETE ON teste_filtro.item, teste_filtro.sentinela TO orbeq_user;
GRANT USAGE, SELECT, UPDATE ON SEQUENCE teste_filtro.sq_sentinela TO orbeq_user;
GRANT EXECUTE ON FUNCTION public.grava_sentinela() TO orbeq_user;
)");
}

void FiltroTeste::SetUp()
{
    Connection &admin = SuiteDatabase::Get().Admin();
    admin.Exec(R"(
TRUNCATE teste_filtro.item, teste_filtro.sentinela;
ALTER SEQUENCE teste_filtro.sq_sentinela RESTART;
INSERT INTO teste_filtro.item VALUES
    (1, 'Parafuso sextavado', 10.50, '2024-01-05', NULL),
    (2, 'Porca', 2.00, '2024-01-31', 'aço'),
    (3, 'Arruela lisa', 0.75, '2024-02-01', NULL),
    (4, 'O''Brien adaptador', 150.00, '2023-12-31', 'importado'),
    (5, 'Parafuso allen', 12.00, '2024-03-10', 'x'),
    (1500, 'Acima do limite', 1.00, '2024-01-10', NULL);
)");
    sessao = std::make_unique<SessaoDaBiblioteca>(UsuarioFiltro);
    // The false makes the setting last for the session instead of ending with the transaction.
    sessao->Conexao().Exec("SELECT set_config('orbeq.empresa', '1', false)");
    vex::platform::Application::Instance().SetOnException(
        [this](QObject *, const std::exception &erro) {
            erros << vex::platform::ExceptionMessage(erro);
        });
}

void FiltroTeste::TearDown()
{
    // The handler captures this fixture, so it is removed before the fixture goes away.
    vex::platform::Application::Instance().ClearOnException();
    sessao.reset();
}

std::string FiltroTeste::EstadoBanco()
{
    std::string estado;
    Connection &admin = SuiteDatabase::Get().Admin();
    for (const auto &linha :
         admin.Rows("SELECT codigo, descricao, preco, cadastro, obs FROM teste_filtro.item "
                    "ORDER BY codigo")) {
        for (const auto &coluna : linha)
            estado += coluna + "|";
        estado += "\n";
    }
    estado += "sentinela=" + admin.Value("SELECT count(*) FROM teste_filtro.sentinela") + "\n";
    // The first nextval leaves last_value at 1 and only flips is_called, so both are needed:
    // 1/false becomes 1/true.
    estado += "sequencia=" +
              admin.Value("SELECT last_value || '/' || is_called FROM teste_filtro.sq_sentinela") +
              "\n";
    // pg_locks covers the whole server, so advisory locks held by other sessions count too.
    estado +=
        "travas=" + admin.Value("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory'") + "\n";
    estado +=
        "empresa=" + sessao->Conexao().Value("SELECT current_setting('orbeq.empresa', true)") +
        "\n";
    return estado;
}

std::vector<int> Codigos(vex::platform::Query &Query)
{
    std::vector<int> codigos;
    // Rewinds first, so the starting row does not matter, and leaves the query at its end.
    for (Query.First(); !Query.Eof(); Query.Next())
        codigos.push_back(int(Query.FieldByName("CODIGO")->AsInteger()));
    return codigos;
}

std::vector<int> CodigosOrdenados(vex::platform::Query &Query)
{
    std::vector<int> codigos = Codigos(Query);
    std::sort(codigos.begin(), codigos.end());
    return codigos;
}

void Escolhe(vex::platform::DBComboBox *Lista, const QString &Texto)
{
    const int indice = Lista->findText(Texto);
    // A missing text gives -1; the assertion then leaves only this function, and the calling test
    // goes on.
    ASSERT_GE(indice, 0) << Texto.toStdString();
    Lista->setCurrentIndex(indice);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is sent by hand.
    emit Lista->activated(indice);
}

} // namespace vex::test
