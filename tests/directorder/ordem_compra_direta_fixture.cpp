/*
 * Puts the test database into a known state and opens the direct order list for the tests that
 * derive from the fixture. Rows shared by the suite are inserted once and left alone if they
 * exist, while orders, holidays and the buyer's rights are wiped before each test. Statements go
 * through the suite database's Admin connection, and the screens run on the connection opened by
 * Conecta. A test adds orders first, then opens the list, then moves to a row. TearDown frees the
 * list before it verifies the scripted dialogs and removes the exception handler.
 */
#include "tests/directorder/ordem_compra_direta_fixture.h"

#include "directorder/ordem/tf_ordem_compra_direta.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"

namespace vex::test {

using namespace vex::platform;

// The parent rows come before the rows that refer to them, such as currencies before companies and
// conditions before their items. ON CONFLICT DO NOTHING lets several suites run this on the same
// database. The items of condition 1 add up to 100 (33.3333 + 33.3333 + 33.3334), as do those of
// condition 4 (40 + 60).
void OrdemCompraDiretaTeste::SetUpTestSuite()
{
    SuiteDatabase &banco = SuiteDatabase::Get();
    banco.EnsureLoginUser(CompradorOrdem);
    banco.EnsureLoginUser("OC_LEITOR");
    banco.Admin().Exec(R"(
INSERT INTO orbeq_fin.indice (codigo_indice, descricao, cifra) VALUES
    (1, 'REAL', 'R$'), (2, 'DOLAR', 'US$') ON CONFLICT DO NOTHING;
INSERT INTO orbeq_fis.empresa (codigo_empresa, razao_social, codigo_indice) VALUES
    (1, 'METALURGICA UM', 1), (2, 'METALURGICA DOIS', 2) ON CONFLICT DO NOTHING;
INSERT INTO orbeq.empresa_usuario (username, codigo_empresa) VALUES
    ('OC_COMPRADOR', 1), ('OC_COMPRADOR', 2), ('OC_LEITOR', 1) ON CONFLICT DO NOTHING;
INSERT INTO orbeq.direito_usuario (username, no_insert, no_update, no_delete) VALUES
    ('OC_LEITOR', 1, 1, 1) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.fornecedor (codigo_fornecedor, razao_social, cgc, cidade) VALUES
    (10, 'ACOS DO SUL LTDA', '1', 'JOINVILLE'), (20, 'PARAFUSOS NORTE', '2', 'MANAUS')
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.categoria_compra_direta (id_categoria_compra_direta, codigo, descricao,
    solicita_justificativa, aplicacao) VALUES
    (1, 'PROC', 'PROCESSO', 0, 'E'), (2, 'GERAL', 'COMPRA GERAL', 0, 'E'),
    (3, 'JUST', 'COM JUSTIFICATIVA', 1, 'D') ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.local_entrega (sequencial_local_entrega, descricao_local, local_default) VALUES
    (1, 'ALMOXARIFADO', 0), (2, 'PATIO', 1) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_ven.transportadora (sequencial_transportadora, razao_social) VALUES
    (1, 'TRANSPORTES RAPIDOS') ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.forma_pagamento (codigo_forma_pagamento, descricao, tipo, data, dias) VALUES
    (1, 'A VISTA', 'VI', 0, 0), (3, '30 DIAS', 'PR', 0, 30), (7, 'ANTECIPADO', 'AN', 0, NULL)
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao, desconto,
    codigo_fornecedor) VALUES
    (1, 'TRES VEZES', 0, NULL), (2, 'A VISTA COM DESCONTO', 5, NULL), (3, 'SO DO FORNECEDOR 20', 0, 20),
    (4, 'SINAL E SALDO', 0, NULL)
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.condicao_pagamento_compra_item (id_condicao_pagamento_compra_i,
    id_condicao_pagamento_compra, codigo_forma_pagamento, percentual_pagamento, gerar_adiantamento) VALUES
    (11, 1, 1, 33.3333, 0), (12, 1, 3, 33.3333, 0), (13, 1, 3, 33.3334, 0),
    (21, 2, 1, 100, 0), (31, 3, 1, 100, 0), (41, 4, 7, 40, 1), (42, 4, 3, 60, 0)
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo) VALUES
    (900, 'CHAPA DE ACO', 1, 1) ON CONFLICT DO NOTHING;
)");
}

// The base class is set up first. The sequence is put back to 500, so the next number drawn from
// it is 501 whatever earlier tests consumed.
void OrdemCompraDiretaTeste::SetUp()
{
    BibliotecaXETest::SetUp();
    SuiteDatabase::Get().Admin().Exec(R"(
DELETE FROM orbeq_mat.ordem_compra_entregue;
DELETE FROM orbeq_mat.ordem_compra;
DELETE FROM orbeq_fin.feriado;
DELETE FROM orbeq.direito_usuario WHERE username = 'OC_COMPRADOR';
SELECT setval('orbeq_mat.sq_numero_ordem_compra', 500);
)");
    dialogs = std::make_unique<ScriptedDialogs>();
    // The handler captures this fixture, so it must not outlive it; TearDown clears it. Exceptions
    // that reach the application are kept in `erros`, where a test can look at them.
    Application::Instance().SetOnException(
        [this](QObject *, const std::exception &erro) { erros << ExceptionMessage(erro); });
}

// The list goes first, while the dialogs and the handler are still in place, and the base class is
// torn down last. Both pointers to the list are reset, because the global one would otherwise
// point to a freed form in the next test.
void OrdemCompraDiretaTeste::TearDown()
{
    if (lista)
        lista->Free();
    lista = nullptr;
    F_OrdemCompraDireta = nullptr;
    if (dialogs)
        dialogs->Verify();
    dialogs.reset();
    Application::Instance().ClearOnException();
    BibliotecaXETest::TearDown();
}

// The connection has to exist before the form is created. The global pointer is set before
// FormShow, so code that runs while the list is shown can already reach it.
void OrdemCompraDiretaTeste::AbreLista(const std::string &usuario)
{
    Conecta(usuario);
    lista = CreateForm<TF_OrdemCompraDireta>();
    F_OrdemCompraDireta = lista;
    lista->FormShow();
}

// `aprovado` and `previsao` are pasted into the statement as SQL expressions, so a text needs its
// own quotes ("'S'") and NULL or "trunc(sysdate()) + 7" work as they are. The order number also
// serves as sequence, printed number and item id, so it must be unique within a test.
void OrdemCompraDiretaTeste::InsereOrdem(int numero, const std::string &aprovado, int workflow,
                                         int enviada, const std::string &previsao, double valor,
                                         int dias)
{
    const std::string n = std::to_string(numero);
    SuiteDatabase::Get().Admin().Exec(
        "INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, "
        "sequencial_ordem_compra, numero_ordem, codigo_empresa, codigo_fornecedor, "
        "id_categoria_compra_direta, codigo_indice, data_emissao, previsao_entrega, workflow, enviada, "
        "aprovado, direta, origem, valor_total, tipo_desconto, tipo_acrescimo, id_condicao_pagamento_compra) "
        "VALUES (extract(year FROM current_date), " + n + ", " + n + ", '" + n + "', 1, 10, 2, 1, "
        "trunc(sysdate()) - " + std::to_string(dias) + ", " + previsao + ", " + std::to_string(workflow) +
        ", " + std::to_string(enviada) + ", " + aprovado + ", 1, 'C', " + std::to_string(valor) +
        ", 'P', 'P', 1)");
    if (valor != 0)
        SuiteDatabase::Get().Admin().Exec(
            "INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra, "
            "codigo_material, quantidade, valor_unitario, valor_total, valor_ipi, valor_icms_st) "
            "VALUES (" + n + ", extract(year FROM current_date), " + n + ", 900, 1, " +
            std::to_string(valor) + ", " + std::to_string(valor) + ", 0, 0)");
}

std::string OrdemCompraDiretaTeste::Admin(const std::string &sql)
{
    return SuiteDatabase::Get().Admin().Value(sql);
}

// ASSERT_TRUE leaves only this helper when the order is not in the list; the calling test records
// the failure and goes on.
void OrdemCompraDiretaTeste::VaiPara(int numero)
{
    ASSERT_TRUE(lista->MainTable->Locate(QStringLiteral("NUMERO_ORDEM_COMPRA"), Variant(numero)));
}

} // namespace vex::test
