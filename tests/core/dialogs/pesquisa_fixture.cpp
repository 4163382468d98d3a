/*
 * Builds a small table of materials once per test suite and gives the tests two ways to read it:
 * the codes a dataset holds, and the whole table as text. Rows a test changes stay changed for the
 * suite's later tests.
 */
#include "tests/core/dialogs/pesquisa_fixture.h"

#include "platform/db/dataset.h"

using vex::test::SuiteDatabase;

void PesquisaFixture::SetUpTestSuite()
{
    auto &admin = SuiteDatabase::Get().Admin();
    // Dropping first lets the suite run again on the same database. Codes 20 and 22 tell a literal
    // percent from a wildcard: "50%" used as a LIKE pattern would also find "Tubo 500 mm".
    admin.Exec(R"(
DROP TABLE IF EXISTS public.pesquisa_teste;
CREATE TABLE public.pesquisa_teste (
    codigo numeric(10) PRIMARY KEY,
    nome varchar2(100),
    data oracle.date
);
GRANT SELECT, INSERT, UPDATE, DELETE ON public.pesquisa_teste TO orbeq_user;
INSERT INTO public.pesquisa_teste VALUES
    (1, 'Parafuso sextavado', to_date('05/01/2024', 'DD/MM/YYYY')),
    (2, 'PORCA SEXTAVADA', to_date('10/02/2024', 'DD/MM/YYYY')),
    (10, 'arruela lisa', to_date('15/03/2024', 'DD/MM/YYYY')),
    (20, 'Tubo 50% PVC', to_date('31/12/2023', 'DD/MM/YYYY')),
    (21, 'Luva d''água', to_date('20/01/2024', 'DD/MM/YYYY')),
    (22, 'Tubo 500 mm', to_date('01/06/2024', 'DD/MM/YYYY')),
    (23, NULL, NULL);
)");
}

std::vector<long long> PesquisaFixture::Codigos(vex::platform::Dataset &dados, const QString &campo)
{
    std::vector<long long> codigos;
    const vex::platform::Field *codigo = dados.FieldByName(campo);
    // Rows are read by index, so the codes keep the dataset's order; an empty dataset gives an
    // empty vector.
    for (int linha = 0; linha < dados.RecordCount(); ++linha)
        codigos.push_back(dados.ValueAt(linha, codigo).AsInteger());
    return codigos;
}

std::string PesquisaFixture::ConteudoDaTabela()
{
    std::string conteudo;
    // The fixed order makes two snapshots comparable as plain strings.
    for (const auto &linha : SuiteDatabase::Get().Admin().Rows(
             "SELECT codigo, nome, data FROM public.pesquisa_teste ORDER BY codigo")) {
        for (const auto &coluna : linha)
            conteudo += coluna + "|";
        conteudo += "\n";
    }
    return conteudo;
}
