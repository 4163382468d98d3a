/*
 * Seeds the reference rows once per suite, puts switches and counters back before each test, and
 * gives the tests short ways to store orders and drive the editors. Rows are written straight to
 * the tables, so the editors meet them as stored data. A test first stores its order, items and
 * cost lines and sets its switches, then calls NaOrdem, and inside that step IncluiItem or
 * AlteraItem opens the item editor on top. Each editor runs modally inside the call that opens it,
 * so its step is registered beforehand.
 */
#include "tests/directorder/itens_ordem_fixture.h"

#include "directorder/item/tf_ordem_compra_direta_detalhe_item.h"
#include "directorder/ordem/tf_ordem_compra_direta.h"
#include "directorder/ordem/tf_ordem_compra_direta_detalhe.h"
#include "platform/db/query.h"

#include <QToolButton>

namespace vex::test {

using namespace vex::platform;

void ItensOrdemTeste::SetUpTestSuite()
{
    // Static methods do not override: googletest calls only this class's version, so the base's
    // suite setup has to be called by name.
    OrdemCompraDiretaTeste::SetUpTestSuite();
    // The rows differ on purpose. Group 71/1 carries its own account 4110101, 72/1 has none but is
    // linked to 4110102 with cost object 7103, and 72/2 allows all accounts. The buyer has direct
    // purchase in each group except 73/1. Object 7199 is inactive yet linked to ledger account
    // 7101, and 4110104 has no ledger account here. Table 71 adds up to 33.3333 + 33.3333 +
    // 33.3334 = 100, while table 72 has no lines.
    SuiteDatabase::Get().Admin().Exec(R"(
INSERT INTO orbeq_mat.categoria_compra_direta (id_categoria_compra_direta, codigo, descricao,
    solicita_justificativa, aplicacao) VALUES (4, 'APL', 'APLICACAO ESCOLHIDA', 0, 'A')
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.familia (codigo_familia, nome) VALUES
    (71, 'FIXADORES'), (72, 'INGREDIENTES'), (73, 'PROTECAO') ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.grupo (codigo_familia, codigo_grupo, nome, codigo_empenho, permite_todas_contas_consumo)
    VALUES (71, 1, 'PARAFUSOS', 4110101, 0), (72, 1, 'FARINHAS', NULL, 0), (72, 2, 'ACUCARES', NULL, 1),
           (73, 1, 'LUVAS', NULL, 1) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.grupo_objeto_empenho (codigo_familia, codigo_grupo, codigo_empenho, codigo_objeto_custo)
    VALUES (72, 1, 4110102, 7103);
INSERT INTO orbeq_mat.brc_tipo_material (id_tipo_material_brc, descricao) VALUES
    (5, 'INGREDIENTE SECO'), (6, 'ADITIVO') ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo, codigo_unidade_medida,
    situacao, forma_compra, id_tipo_material_brc) VALUES
    (7101, 'PARAFUSO SEXTAVADO', 71, 1, 'UN', 'D', 'DI', NULL),
    (7102, 'PORCA SEXTAVADA', 71, 1, 'UN', 'D', 'CO', NULL),
    (7109, 'PARAFUSO DESATIVADO', 71, 1, 'UN', 'I', 'DI', NULL),
    (7201, 'FARINHA DE TRIGO', 72, 1, 'KG', 'D', 'AM', 5),
    (7202, 'ACUCAR CRISTAL', 72, 2, 'KG', 'D', 'DI', 6),
    (7301, 'LUVA DE RASPA', 73, 1, 'PR', 'D', 'DI', NULL) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.grupo_usuario (codigo_familia, codigo_grupo, usuario, permite_compra_direta) VALUES
    (71, 1, 'OC_COMPRADOR', 1), (72, 1, 'OC_COMPRADOR', 1), (72, 2, 'OC_COMPRADOR', 1),
    (73, 1, 'OC_COMPRADOR', 0) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.parametro_materiais (id_parametro_materiais, codigo_empresa) VALUES
    (71, 1), (72, 2) ON CONFLICT DO NOTHING;

INSERT INTO orbeq_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES
    (7101, 'PRODUCAO', 1), (7102, 'MANUTENCAO', 1), (7103, 'ADMINISTRACAO', 1), (7104, 'QUALIDADE', 1),
    (7199, 'ENCERRADO', 0)
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) VALUES
    (71, 'DESPESAS', 'D'), (72, 'RECUPERACOES', 'R') ON CONFLICT DO NOTHING;
INSERT INTO orbeq_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, codigo_grupo_empenho)
    VALUES (4110101, 'MATERIAL DE CONSUMO', 1, 1, 71), (4110102, 'MATERIAL DE MANUTENCAO', 1, 1, 71),
           (4110103, 'DESPESAS SEM CENTRO', 1, 1, 71), (4110104, 'RECUPERACAO', 1, 1, 72),
           (4110105, 'CONTA INATIVA', 0, 1, 71), (4110100, 'CONTA SINTETICA', 1, 1, 71)
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_fis.conta_contabil (codigo_conta_contabil, conta, descricao, codigo_empresa,
    possui_centro_custo, codigo_conta_contabil_pai) VALUES
    (7100, 4110100, 'SINTETICA', 1, 1, NULL), (7101, 4110101, 'CONSUMO', 1, 1, 7100),
    (7102, 4110102, 'MANUTENCAO', 1, 1, 7100), (7103, 4110103, 'SEM CENTRO', 1, 0, 7100)
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo) VALUES
    (7101, 7101), (7101, 7102), (7101, 7199), (7102, 7103) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_ger.tabela_rateio (id_tabela_rateio, descricao) VALUES
    (71, 'TRES PARTES'), (72, 'SEM LINHAS') ON CONFLICT DO NOTHING;
INSERT INTO orbeq_ger.tabela_rateio_item (id_tabela_rateio_item, id_tabela_rateio, codigo_empenho,
    codigo_objeto_custo, percentual) VALUES
    (711, 71, 4110101, 7101, 33.3333), (712, 71, 4110101, 7102, 33.3333), (713, 71, 4110102, 7103, 33.3334)
    ON CONFLICT DO NOTHING;
)");
}

void ItensOrdemTeste::SetUp()
{
    OrdemCompraDiretaTeste::SetUp();
    // Undoes what an earlier test switched on or stored. Deleting and inserting config_orbeq
    // leaves exactly one row, which PlanoUnificado counts on. The sequence restarts at 100000, so
    // generated cost line ids stay clear of the small ones tests pass to NovaLinha.
    SuiteDatabase::Get().Admin().Exec(R"(
DELETE FROM orbeq_mat.brc_homolog_fornec_material;
DELETE FROM orbeq_mat.brc_homolog_fornecedor;
DELETE FROM orbeq_ger.alcada_wf;
UPDATE orbeq_mat.parametro_materiais SET utiliza_normativa_brc = 0, ativar_alcadas_compras = 0;
DELETE FROM orbeq.config_orbeq;
INSERT INTO orbeq.config_orbeq (plano_contas_unificado) VALUES (0);
SELECT setval('orbeq_mat.sq_item_compra_custo', 100000);
)");
}

void ItensOrdemTeste::NovaOrdem(int numero, int categoria)
{
    // The category is set by a second statement, which finds the order by number alone, without
    // the year; use a number for one order per test.
    InsereOrdem(numero, "NULL", 0, 0, "trunc(sysdate()) + 5", 0);
    SuiteDatabase::Get().Admin().Exec("UPDATE orbeq_mat.ordem_compra SET id_categoria_compra_direta = " +
                                      std::to_string(categoria) +
                                      " WHERE numero_ordem_compra = " + std::to_string(numero));
}

int ItensOrdemTeste::NovoItem(int numero, int material, double valor, const std::string &aplicacao)
{
    // The id is the order number times ten plus the items already stored: order 311 gets 3110,
    // then 3111. An eleventh item would get 3120, the first id of order 312, so keep to ten items
    // and delete none between calls.
    const int id = numero * 10 + static_cast<int>(std::stoi(Admin(
                                     "SELECT count(*) FROM orbeq_mat.item_compra WHERE numero_ordem_compra = " +
                                     std::to_string(numero))));
    // With quantity 1 and no taxes the total equals the unit value. The unit is 'UN' whatever the
    // material's own unit is.
    SuiteDatabase::Get().Admin().Exec(
        "INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra, "
        "codigo_material, codigo_unidade_medida, quantidade, quantidade_gerada, valor_unitario, tipo_ipi, "
        "percentual_ipi, valor_ipi, valor_icms_st, valor_total, tipo_aplicacao) VALUES (" +
        std::to_string(id) + ", extract(year FROM current_date), " + std::to_string(numero) + ", " +
        std::to_string(material) + ", 'UN', 1, 1, " + std::to_string(valor) + ", 'P', 0, 0, 0, " +
        std::to_string(valor) + ", '" + aplicacao + "')");
    return id;
}

void ItensOrdemTeste::NovaLinha(int id, int item, double valor, int objeto, long long conta)
{
    // Only the line is written; the item's value is not adjusted, so a test can store lines that
    // do not add up to it.
    SuiteDatabase::Get().Admin().Exec(
        "INSERT INTO orbeq_mat.item_compra_custo (id_item_compra_custo, id_item_compra, codigo_empenho, "
        "codigo_objeto_custo, valor) VALUES (" +
        std::to_string(id) + ", " + std::to_string(item) + ", " + std::to_string(conta) + ", " +
        std::to_string(objeto) + ", " + std::to_string(valor) + ")");
}

void ItensOrdemTeste::NaOrdem(int numero, const std::function<void(Ordem &)> &passo)
{
    // The first call opens the list; later calls in the same test search again, so that orders
    // stored since then are found.
    if (!lista) {
        AbreLista();
    } else {
        lista->B_LocalizaClick();
    }
    VaiPara(numero);
    // The handler must be in place before AlteraRegistro opens the editor. A failed ASSERT in
    // `passo` returns from `passo` only, so the editor is still cancelled and closed. What `passo`
    // itself wrote to the database, such as generated instalments, stays.
    dialogs->ExpectModal<Ordem>([&](Ordem &f) {
        passo(f);
        f.Cancela();
        f.Close();
    });
    lista->Detalhe->AlteraRegistro(lista->MainTable);
}

void ItensOrdemTeste::IncluiItem(Ordem &ordem, const std::function<void(Item &)> &passo)
{
    // Unlike NaOrdem, nothing is cancelled or closed here: `passo` has to leave the item editor
    // itself.
    dialogs->ExpectModal<Item>(passo);
    ordem.B_Adiciona->click();
}

void ItensOrdemTeste::AlteraItem(Ordem &ordem, const std::function<void(Item &)> &passo)
{
    dialogs->ExpectModal<Item>(passo);
    ordem.B_Altera->click();
}

ItensOrdemTeste::DireitosDoComprador::DireitosDoComprador(const std::string &direitos)
{
    // The text is pasted in as the three column values, where 1 forbids: "1, 0, 1" leaves only
    // changing records.
    Admin(std::string("INSERT INTO orbeq.direito_usuario (username, no_insert, no_update, "
                      "no_delete) VALUES ('") +
          CompradorOrdem + "', " + direitos + ") RETURNING 1");
}

ItensOrdemTeste::DireitosDoComprador::~DireitosDoComprador()
{
    // Runs even when a failed ASSERT leaves the test early, which matters because SetUp does not
    // clear this table. It deletes by user name, so keep one such object alive at a time.
    Admin(std::string("DELETE FROM orbeq.direito_usuario WHERE username = '") + CompradorOrdem +
          "' RETURNING 1");
}

void ItensOrdemTeste::Normativa(int ativa)
{
    SuiteDatabase::Get().Admin().Exec("UPDATE orbeq_mat.parametro_materiais SET utiliza_normativa_brc = " +
                                      std::to_string(ativa) + " WHERE codigo_empresa = 1");
}

void ItensOrdemTeste::Alcadas(int ativa, int empresa)
{
    // Only an existing parameter row is changed; the other companies keep the 0 set by SetUp.
    SuiteDatabase::Get().Admin().Exec("UPDATE orbeq_mat.parametro_materiais SET ativar_alcadas_compras = " +
                                      std::to_string(ativa) + " WHERE codigo_empresa = " + std::to_string(empresa));
}

void ItensOrdemTeste::PlanoUnificado(int ativo)
{
    SuiteDatabase::Get().Admin().Exec("UPDATE orbeq.config_orbeq SET plano_contas_unificado = " +
                                      std::to_string(ativo));
}

} // namespace vex::test
