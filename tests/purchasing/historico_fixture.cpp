/*
 * Builds the database rows and the application state that the purchase history tests run on.
 * Companies, warehouses, suppliers and the buyer are seeded once per suite and kept, while
 * materials 1 to 3 and the configuration row are rebuilt before each test, over emptied request,
 * order, receipt and stock tables. Rows are written through the administrator's connection, and a
 * separate session is opened for the buyer. Errors that reach the application's handler collect in
 * a list, and datasets can be flattened to text for comparison.
 */
#include "tests/purchasing/historico_fixture.h"

#include "core/dialogs/tf_pesquisa_global2.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/ui/application.h"

namespace vex::test {

using namespace vex::platform;

void HistoricoTeste::SetUpTestSuite()
{
    SuiteDatabase &banco = SuiteDatabase::Get();
    banco.EnsureLoginUser(CompradorHistorico);
    // ON CONFLICT DO NOTHING lets the seed run again over the same cluster, but a value changed
    // here does not reach a row that was seeded earlier.
    banco.Admin().Exec(R"(
INSERT INTO orbeq_fis.empresa (codigo_empresa, razao_social) VALUES
    (1, 'METALURGICA TESTE LTDA'), (2, 'ALIMENTOS TESTE S.A.'), (3, 'EMPRESA SEM PERMISSAO')
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.familia (codigo_familia, nome) VALUES (1, 'ACOS') ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (1, 1, 'CHAPAS')
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_rh.funcionario (codigo_funcionario, nome, username, permite_prorrogar_entr_venc)
    VALUES (7101, 'MARIA REQUISITANTE', 'MARIA', 0) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa) VALUES
    (10, 'CENTRAL', 1), (11, 'MANUTENCAO', 1), (20, 'FILIAL', 2), (30, 'OUTRA', 3)
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.fornecedor (codigo_fornecedor, razao_social, cgc, fone, nome_vendedor)
    VALUES (501, 'ACOS DO SUL COMERCIO DE CHAPAS E PERFIS LIMITADA', '11.222.333/0001-44',
            '1133445566', 'CARLOS VENDAS'),
           (502, 'PERFIS NORTE LTDA', '55.666.777/0001-88', '4133221100', 'ANA VENDAS')
    ON CONFLICT DO NOTHING;
)");
    // Company 3 gets no row here, although it has a warehouse, so tests have a company the buyer
    // is not linked to.
    banco.Admin().Exec(std::string("INSERT INTO orbeq.empresa_usuario (username, codigo_empresa) "
                                   "VALUES ('") +
                       CompradorHistorico + "', 1), ('" + CompradorHistorico +
                       "', 2) ON CONFLICT DO NOTHING");
}

void HistoricoTeste::SetUp()
{
    // CASCADE also empties tables that reference the listed ones. The configuration row goes too,
    // so UsaBaixa has to run afterwards to put one back.
    Exec(R"(
TRUNCATE orbeq_mat.solicitacao_compra, orbeq_mat.ordem_compra, orbeq_mat.item_compra,
    orbeq_mat.estoque, orbeq_mat.saldo_estoque, orbeq_mat.nota_entrada, orbeq_mat.item_entrada,
    orbeq_mat.ordem_compra_entregue, orbeq_mat.participante_compra, orbeq.config_orbeq CASCADE;
DELETE FROM orbeq_mat.material WHERE codigo_material BETWEEN 1 AND 9;
INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo,
        codigo_unidade_medida, estoque_minimo, lead_time, icms_entrada, ipi_entrada)
    VALUES (1, 'CHAPA DE ACO CARBONO 3MM', 1, 1, 'KG', 25, 12, 18, 5),
           (2, 'PERFIL U 4 POLEGADAS', 1, 1, 'BR', 4, 30, 12, 0),
           (3, 'BARRA CHATA SEM COMPRAS', 1, 1, 'BR', NULL, NULL, NULL, NULL);
)");
    Exec(std::string("DELETE FROM orbeq.direito_usuario WHERE username = '") + CompradorHistorico +
         "'");
    UsaBaixa(false);
    sessao = std::make_unique<SessaoDaBiblioteca>(CompradorHistorico);
    dialogs = std::make_unique<ScriptedDialogs>();
    Application::Instance().SetOnException(
        [this](QObject *, const std::exception &erro) { erros << ExceptionMessage(erro); });
    // The form is created by the first test that finds none and is not destroyed in TearDown, so
    // later tests reuse it.
    if (!F_PesquisaGlobal2)
        Application::Instance().CreateForm(F_PesquisaGlobal2);
}

void HistoricoTeste::TearDown()
{
    dialogs.reset();
    // The handler captures this fixture, so it must be removed before the fixture is destroyed.
    Application::Instance().ClearOnException();
    sessao.reset();
}

void HistoricoTeste::Exec(const std::string &sql)
{
    SuiteDatabase::Get().Admin().Exec(sql);
}

void HistoricoTeste::Solicitacao(int ano, int numero, int empresa, int material,
                                 const std::string &quantidade, const std::string &data)
{
    // The quantity enters the SQL unquoted, so it must be a numeric literal such as 12.5. Delivery
    // is forecast 20 days after the date: 2024-03-01 gives 2024-03-21.
    Exec("INSERT INTO orbeq_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, "
         "codigo_empresa, codigo_material, codigo_unidade_medida, quantidade, data, "
         "previsao_entrega, tipo, forma, aprovado, codigo_funcionario, codigo_almoxarifado, "
         "observacao) VALUES (" +
         std::to_string(ano) + ", " + std::to_string(numero) + ", " + std::to_string(empresa) +
         ", " + std::to_string(material) + ", 'KG', " + quantidade + ", to_date('" + data +
         "', 'YYYY-MM-DD'), to_date('" + data + "', 'YYYY-MM-DD') + 20, 1, 1, 'S', 7101, " +
         std::to_string(empresa * 10) + ", 'Reposição da linha de prensas')");
}

void HistoricoTeste::UsaBaixa(bool usa)
{
    // Replacing the whole row leaves exactly one, with the other columns back at their defaults.
    Exec(std::string("DELETE FROM orbeq.config_orbeq; INSERT INTO orbeq.config_orbeq "
                     "(utiliza_baixa_solicit_compra) VALUES (") +
         (usa ? "1" : "0") + ")");
}

QStringList HistoricoTeste::Linhas(Dataset &dataset, const QStringList &campos)
{
    QStringList linhas;
    // Rewinds first, so the cursor's position does not matter, and leaves it at the end. Each text
    // holds the values alone, in the order of the requested fields; an empty dataset gives an
    // empty list.
    for (dataset.First(); !dataset.Eof(); dataset.Next()) {
        QStringList valores;
        for (const QString &campo : campos)
            valores << dataset.FieldByName(campo)->AsString();
        linhas << valores.join('|');
    }
    return linhas;
}

} // namespace vex::test
