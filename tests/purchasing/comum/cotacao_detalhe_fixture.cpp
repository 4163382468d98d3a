/*
 * Builds the database state behind the detail form's tests and drives that form through the list.
 * Everything is written over the suite's administrator connection: reference rows once per suite,
 * then whatever processes, requests and prices a test asks for. A process has to be inserted
 * before its quotation rows, because their ids are worked out from the process number and the
 * participant's slot. ComDetalhe then opens the form on that data, and Vencedores reads the result
 * back from the tables. RecusaEscrita makes chosen writes fail for as long as the object is
 * active.
 */
#include "tests/purchasing/comum/cotacao_detalhe_fixture.h"

#include "core/dialogs/tf_pesquisa_global2.h"
#include "platform/ui/application.h"

#include <QToolButton>

namespace vex::test {

RecusaEscrita::RecusaEscrita(const std::string &tabela, const std::string &evento,
                             const std::string &condicao, const std::string &mensagem)
    : tabela_(tabela)
{
    // A BEFORE row trigger that returns NULL silently skips the row, and NEW is null on a delete,
    // so a delete that passes the condition has to return OLD.
    const std::string linha = evento == "DELETE" ? "OLD" : "NEW";
    // The function and trigger names are fixed, so only one of these objects can be active at a
    // time. The texts are pasted in unescaped: a quote in the message must come doubled, and a %
    // would be read by RAISE as a placeholder.
    SuiteDatabase::Get().Admin().Exec(
        "CREATE FUNCTION public.recusa_teste() RETURNS trigger LANGUAGE plpgsql AS $$\n"
        "BEGIN\n    IF " + condicao + " THEN\n        RAISE EXCEPTION '" + mensagem +
        "';\n    END IF;\n    RETURN " + linha + ";\nEND $$;\n"
        "CREATE TRIGGER recusa_teste BEFORE " + evento + " ON " + tabela +
        " FOR EACH ROW EXECUTE FUNCTION public.recusa_teste();");
}

RecusaEscrita::~RecusaEscrita()
{
    Remove();
}

void RecusaEscrita::Remove()
{
    if (!ativa_)
        return;
    // Cleared before the drop, so that the destructor does nothing after an explicit Remove(),
    // even one whose drop failed.
    ativa_ = false;
    // The trigger goes first: the server refuses to drop a function that a trigger still depends
    // on.
    SuiteDatabase::Get().Admin().Exec("DROP TRIGGER recusa_teste ON " + tabela_ +
                                      "; DROP FUNCTION public.recusa_teste()");
}

void CotacaoDetalheTeste::SetUpTestSuite()
{
    CotacaoCompraTeste::SetUpTestSuite();
    // Rows already present are kept as they are, so several suites can run this on one database.
    // The two dollar rates let the opening date matter: a process opened 2 days ago has 5.123456
    // as its latest earlier rate, one opened 100 days ago only 4.000000. Even-numbered suppliers
    // have no trade name, and only supplier 1 has a salesman.
    SuiteDatabase::Get().Admin().Exec(R"(
INSERT INTO orbeq_fin.indice (codigo_indice, descricao, cifra) VALUES
    (1, 'REAL', 'R$'), (2, 'DOLAR', 'US$') ON CONFLICT DO NOTHING;
INSERT INTO orbeq_fin.cotacao_indice (codigo_indice, data, valor) VALUES
    (2, trunc(sysdate()) - 400, 4.000000), (2, trunc(sysdate()) - 30, 5.123456)
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.fornecedor (codigo_fornecedor, razao_social, nome_fantasia, nome_vendedor, fone)
SELECT k, 'FORNECEDOR ' || k || ' LTDA', CASE WHEN k % 2 = 1 THEN 'FORN ' || k END,
       CASE WHEN k = 1 THEN 'JOAO' END, '1133' || k
  FROM generate_series(1, 25) k ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo,
                                codigo_unidade_medida)
SELECT k, 'MATERIAL ' || chr(64 + k), 1, 1, 'UN' FROM generate_series(1, 5) k
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.conversao_unidade (codigo_material, unidade_medida_conversao, fator_conversao)
    VALUES (3, 'CX', 12) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_rh.funcionario (codigo_funcionario, nome, username, permite_prorrogar_entr_venc)
    VALUES (7001, 'SOLICITANTE', 'SOLICITANTE', 0) ON CONFLICT DO NOTHING;
)");
    // The global form outlives the suite, so a later suite finds it set and does not create it
    // again.
    if (!F_PesquisaGlobal2)
        vex::platform::Application::Instance().CreateForm(F_PesquisaGlobal2);
}

void CotacaoDetalheTeste::SetUp()
{
    CotacaoCompraTeste::SetUp();
    Exec("TRUNCATE orbeq_mat.nota_entrada, orbeq_mat.item_entrada, orbeq_fin.credito_pagar");
}

void CotacaoDetalheTeste::Exec(const std::string &sql)
{
    SuiteDatabase::Get().Admin().Exec(sql);
}

void CotacaoDetalheTeste::NovoProcesso(int numero, int participantes, int dias)
{
    ProcessoTeste p;
    p.numero = numero;
    p.diasAbertura = dias;
    p.participantes = participantes;
    InsereProcesso(p);
    // Runs after the insert because it changes the participants just written; without participants
    // it matches no row.
    Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET codigo_moeda = 1 "
         "WHERE id_cotacao_compra = " +
         std::to_string(numero));
}

void CotacaoDetalheTeste::Solicitacao(int processo, int numeroSolicitacao, int material,
                                      const std::string &quantidade, const std::string &unidade)
{
    // The quantity goes in as a bare SQL literal, the unit inside quotes. Employee 7001 comes from
    // SetUpTestSuite.
    Exec("INSERT INTO orbeq_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, "
         "codigo_empresa, codigo_material, codigo_unidade_medida, quantidade, data, "
         "codigo_funcionario, ano_processo, numero_processo) VALUES (2024, " +
         std::to_string(numeroSolicitacao) + ", 1, " + std::to_string(material) + ", '" + unidade +
         "', " + quantidade + ", trunc(sysdate()) - 5, 7001, " + std::to_string(AnoTeste) + ", " +
         std::to_string(processo) + ")");
}

std::string CotacaoDetalheTeste::Vencedores(int processo)
{
    // string_agg over no rows gives NULL, which coalesce turns into an empty string. Slot 2
    // winning material 1 and slot 1 winning material 3 reads "1:2 3:1".
    return SuiteDatabase::Get().Admin().Value(
        "SELECT coalesce(string_agg(cm.codigo_material || ':' || cf.ordem, ' ' "
        "ORDER BY cm.codigo_material, cf.ordem), '') FROM orbeq_mat.cotacao_compra_material cm "
        "JOIN orbeq_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra_fornecedor = "
        "cm.id_cotacao_compra_fornecedor WHERE cm.vencedor = 1 AND cf.id_cotacao_compra = " +
        std::to_string(processo));
}

void CotacaoDetalheTeste::Parametros(const std::string &variosVencedores, const std::string &brc)
{
    // Repeated calls overwrite the switches of the same row, so a test can change them midway.
    Exec("INSERT INTO orbeq_mat.parametro_materiais (id_parametro_materiais, codigo_empresa, "
         "permite_varios_vencedores, utiliza_normativa_brc) VALUES (1, 1, " +
         variosVencedores + ", " + brc +
         ") ON CONFLICT (id_parametro_materiais) DO UPDATE SET permite_varios_vencedores = "
         "EXCLUDED.permite_varios_vencedores, utiliza_normativa_brc = "
         "EXCLUDED.utiliza_normativa_brc");
}

std::string CotacaoDetalheTeste::IdParticipante(int processo, int ordem)
{
    // Slot 3 of process 7 is 703. Slots must stay below 100, or they run into the ids of the next
    // process.
    return std::to_string(processo * 100LL + ordem);
}

void CotacaoDetalheTeste::Preco(int processo, int ordem, const PrecoTeste &preco)
{
    const std::string id = IdParticipante(processo, ordem);
    // The row id is the participant id followed by the material: 703 and material 2 give 7032. On
    // a row that already exists, such as one from GeraLinhas, only the total, winner and purchase
    // quantity change.
    Exec("INSERT INTO orbeq_mat.cotacao_compra_material (id_cotacao_compra_material, "
         "id_cotacao_compra_fornecedor, codigo_material, codigo_unidade_medida, quantidade, "
         "quantidade_compra, valor_unitario, valor_total, vencedor) VALUES (" +
         id + std::to_string(preco.material) + ", " + id + ", " + std::to_string(preco.material) +
         ", 'UN', 10, " + preco.quantidadeCompra + ", 0, " + preco.total + ", " +
         std::to_string(preco.vencedor) +
         ") ON CONFLICT (id_cotacao_compra_fornecedor, codigo_material) DO UPDATE SET "
         "valor_total = EXCLUDED.valor_total, vencedor = EXCLUDED.vencedor, "
         "quantidade_compra = EXCLUDED.quantidade_compra");
}

void CotacaoDetalheTeste::GeraLinhas(int processo)
{
    const std::string n = std::to_string(processo);
    // Requests for the same material are summed, so 10 and 5 give one row of 15 per participant.
    // The id matches the one Preco builds (703 * 10 + 2 = 7032) only while material codes have a
    // single digit. Rows already priced are left untouched.
    Exec("INSERT INTO orbeq_mat.cotacao_compra_material (id_cotacao_compra_material, "
         "id_cotacao_compra_fornecedor, codigo_material, codigo_unidade_medida, quantidade, "
         "quantidade_compra, valor_total) "
         "SELECT f.id_cotacao_compra_fornecedor * 10 + s.codigo_material, "
         "f.id_cotacao_compra_fornecedor, s.codigo_material, 'UN', sum(s.quantidade), "
         "sum(s.quantidade), 0 FROM orbeq_mat.cotacao_compra_fornecedor f "
         "JOIN orbeq_mat.solicitacao_compra s ON s.numero_processo = " +
         n + " WHERE f.id_cotacao_compra = " + n +
         " GROUP BY f.id_cotacao_compra_fornecedor, s.codigo_material ON CONFLICT DO NOTHING");
}

void CotacaoDetalheTeste::ComDetalhe(int processo,
                                     const std::function<void(TF_CotacaoCompraDetalhe &)> &trabalho)
{
    // A second call in the same test reuses the open list and its filters.
    if (!lista) {
        AbreLista();
        // Every status, so that processes with orders are listed too.
        MarcaSomente({"ckbPendente", "ckbLiberadoAprovacao", "ckbAprovado", "ckbReprovado",
                      "ckbAguardandoRecebimento", "ckbRecebidas", "ckbBaixadas"});
    }
    VaiPara(processo);
    // A fatal assertion inside VaiPara returns only from VaiPara, so without this check Altera
    // would run on whatever row is current.
    if (testing::Test::HasFatalFailure())
        return;
    bool trabalhou = false;
    // Registered before the click, since the modal form runs inside it; the captured locals are
    // still alive then.
    dialogs->ExpectModal<TF_CotacaoCompraDetalhe>([&](TF_CotacaoCompraDetalhe &detalhe) {
        trabalhou = true;
        trabalho(detalhe);
        // The work may have closed the form itself, so Sair is clicked only while it is still open
        // with no result set.
        if (detalhe.isVisible() && detalhe.ModalResult() == vex::platform::mrNone)
            detalhe.B_Sair->click();
    });
    lista->B_Altera->click();
    // Fails the test when Altera never showed the form, as the checks inside the work would
    // otherwise be skipped unnoticed.
    EXPECT_TRUE(trabalhou);
}

std::unique_ptr<Connection> CotacaoDetalheTeste::OutraSessao()
{
    return SuiteDatabase::Get().Connect();
}

} // namespace vex::test
