/*
 * Builds the database rows and drives the form for tests that send purchase orders to suppliers.
 * The suite setup inserts shared reference rows, and the per-test setup resets configuration and
 * supplier e-mails. A test then creates a process with its orders, optionally adds attachments,
 * and opens the sending form through ComEnvio, whose callback can use Marca and Formato to edit
 * the supplier grid. The rows are tied together by computed numbers, so the seeding steps must
 * agree on how those numbers are formed.
 */
#include "tests/purchasing/envio/envio_ordem_fixture.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QToolButton>

namespace vex::test {

namespace {

// Gives the plain decimal digits, used both as SQL literals and as pieces glued together to form
// ids.
std::string N(long long valor)
{
    return std::to_string(valor);
}

} // namespace

void EnvioTeste::SetUpTestSuite()
{
    CotacaoCompraTeste::SetUpTestSuite();
    // Supplier k belongs to entity 9000 + k, the same offset SetUp uses for e-mail addresses. ON
    // CONFLICT DO NOTHING keeps rows that already exist, so a changed value here does not update
    // them. Employee 7100 is the requester written by ProcessoAprovado.
    Exec(R"(
INSERT INTO orbeq_fin.indice (codigo_indice, descricao, cifra) VALUES
    (1, 'REAL', 'R$'), (2, 'DOLAR', 'US$'), (3, 'GUARANI', 'G') ON CONFLICT DO NOTHING;
INSERT INTO orbeq_ven.entidade (id_entidade, codigo_entidade, nome)
SELECT 9000 + k, 9000 + k, 'ENTIDADE ' || k FROM generate_series(1, 5) k ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, nome_fantasia, cgc,
                                  inscricao_estadual, cidade, nome_vendedor, e_mail)
SELECT k, 9000 + k, 'FORNECEDOR ' || k || ' LTDA', 'FORN ' || k, '12.345.678/0001-9' || k,
       '123.456.789.01' || k, 'CIDADE ' || k, 'VENDEDOR ' || k, 'forn' || k || '@x.example'
  FROM generate_series(1, 5) k ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo,
                                codigo_unidade_medida)
SELECT k, 'MATERIAL ' || chr(64 + k), 1, 1, 'UN' FROM generate_series(1, 5) k
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) VALUES
    (1, '30 DIAS', 30) ON CONFLICT DO NOTHING;
INSERT INTO orbeq.processo_notificacao (id_processo_notificacao, descricao, remetente_default)
    VALUES (2, 'COMPRAS', 'compras@empresa.example') ON CONFLICT DO NOTHING;
INSERT INTO orbeq.auto_texto (id_auto_texto, id_processo_notificacao, nome, assunto, mensagem)
    VALUES (1, 2, 'ORDEM', 'Ordem de Compra <NUMERO_ORDEM_COMPRA>',
            'Prezado <RAZAO_SOCIAL_FORNECEDOR>, segue a ordem <NUMERO_ORDEM_COMPRA> do processo <NUMERO_PROCESSO>. Anexos: <LISTA_ANEXO>')
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_rh.funcionario (codigo_funcionario, nome, username, id_entidade)
    VALUES (7100, 'SOLICITANTE DO ENVIO', 'SOLICITANTE_ENVIO', NULL) ON CONFLICT DO NOTHING;
)");
}

void EnvioTeste::SetUp()
{
    CotacaoCompraTeste::SetUp();
    // Configuration is emptied and rewritten so that changes made by one test do not reach the
    // next. The parameter row points to auto text 1 from the suite setup. Each supplier gets two
    // 'CP' addresses and one 'FI' address: supplier 3 has ids 103, 203 and 303.
    Exec(R"(
TRUNCATE orbeq.notificacao, orbeq.notificacao_anexo, orbeq_mat.solicitacao_compra_anexos,
         orbeq_ven.entidade_email CASCADE;
DELETE FROM orbeq.config_orbeq;
INSERT INTO orbeq.config_orbeq (ativa_log_auditoria, mascara_cnpj, codigo_pais_empresa,
                                plano_contas_unificado) VALUES (1, NULL, 1058, 0);
INSERT INTO orbeq_mat.parametro_materiais (id_parametro_materiais, codigo_empresa,
    id_auto_texto_ordem_compra, tamanho_maximo_anexo, imprime_prazo_pgto_oc)
    VALUES (1, 1, 1, 5, 'D');
INSERT INTO orbeq_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email)
SELECT 100 + k, 9000 + k, 'CP', 'compras' || k || '@forn.example' FROM generate_series(1, 5) k
UNION ALL
SELECT 200 + k, 9000 + k, 'CP', 'vendas' || k || '@forn.example' FROM generate_series(1, 5) k
UNION ALL
SELECT 300 + k, 9000 + k, 'FI', 'financeiro' || k || '@forn.example' FROM generate_series(1, 5) k;
)");
}

void EnvioTeste::Exec(const std::string &sql)
{
    SuiteDatabase::Get().Admin().Exec(sql);
}

// Collects the inserts for all orders in one string and runs them together after the process row
// exists. The status argument affects only the process; the orders are written with aprovado 'S'
// regardless.
void EnvioTeste::ProcessoAprovado(int processo, const std::vector<OrdemEnvio> &ordens,
                                  const std::string &situacaoLista)
{
    ProcessoTeste p;
    p.numero = processo;
    p.situacao = situacaoLista;
    InsereProcesso(p);
    const std::string pr = N(processo);
    std::string sql;
    for (size_t k = 0; k < ordens.size(); ++k) {
        const OrdemEnvio &o = ordens[k];
        // The order number depends on the position in the vector, so reordering the entries
        // renumbers the orders.
        const std::string numero = N(NumeroOrdem(processo, static_cast<int>(k)));
        const std::string f = N(o.fornecedor);
        // The id is joined as text: process 12 and supplier 3 give 1203. Listing a supplier twice
        // in one call would repeat the id, and this insert has no conflict clause.
        sql += "INSERT INTO orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, "
               "id_cotacao_compra, codigo_fornecedor, ordem, encerrada, formato_envio) VALUES (" +
               pr + "0" + f + ", " + pr + ", " + f + ", " + f + ", 1, '" + o.formato + "');\n";
        sql +=
            "INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, "
            "sequencial_ordem_compra, codigo_empresa, codigo_fornecedor, ano_processo, "
            "numero_processo, codigo_indice, tipo_frete, data_emissao, prazo_entrega, "
            "previsao_entrega, sequencial_local_entrega, aprovado, enviada, frete) VALUES (2024, " +
            numero + ", " + numero + ", 1, " + f + ", 2024, " + pr + ", " + N(o.moeda) +
            ", 'C', DATE '2024-03-01', 10, DATE '2024-03-11', 1, 'S', " + N(o.enviada) + ", 10);\n";
        for (size_t i = 0; i < o.itens.size(); ++i) {
            // Item ids are the order number followed by the item index, so order 51, index 2
            // becomes 512. Indexes above 9 add a digit and can collide: order 5, index 10 and
            // order 51, index 0 both give 510.
            const std::string id = numero + N(static_cast<long long>(i));
            // Quantity is 1, so the same text serves as unit price and total; it goes into the SQL
            // unquoted and must be a valid numeric literal. The material is index + 1, and the
            // suite seeds materials 1 to 5.
            sql +=
                "INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, "
                "numero_ordem_compra, codigo_material, codigo_unidade_medida, quantidade, "
                "valor_unitario, valor_total, percentual_icms, percentual_ipi, aprovado) VALUES (" +
                id + ", 2024, " + numero + ", " + N(static_cast<long long>(i) + 1) + ", 'UN', 1, " +
                o.itens[i] + ", " + o.itens[i] + ", 0, 0, 1);\n";
            // The request takes the item id as its own number, which is what lets Anexo work out
            // the request it attaches to.
            sql += "INSERT INTO orbeq_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, "
                   "codigo_empresa, codigo_material, quantidade, data, codigo_funcionario, "
                   "ano_processo, numero_processo, id_item_compra, observacao) VALUES (2024, " +
                   id + ", 1, " + N(static_cast<long long>(i) + 1) +
                   ", 1, DATE '2024-02-20', 7100, 2024, " + pr + ", " + id + ", 'URGENTE " + id +
                   "');\n";
        }
        sql += "INSERT INTO orbeq_mat.pagamento_compra (ano_processo, numero_processo, "
               "codigo_fornecedor, codigo_forma_pagamento, data_vencimento, valor_parcela) "
               "VALUES (2024, " +
               pr + ", " + f +
               ", 1, DATE '2024-04-10', 100.00) "
               "ON CONFLICT DO NOTHING;\n";
    }
    Exec(sql);
}

void EnvioTeste::Anexo(int processo, int id, const std::string &nome, int bytes,
                       bool paraFornecedor)
{
    // Targets the request of the first item in the first order, so ProcessoAprovado must have
    // created that order with at least one item.
    const std::string solicitacao = N(NumeroOrdem(processo, 0)) + "0";
    // Repeating the hex pair 41 gives exactly the requested size: 3 bytes come from '414141'.
    Exec("INSERT INTO orbeq_mat.solicitacao_compra_anexos (id_solicitacao_compra_anexos, "
         "ano_solicitacao, numero_solicitacao, nome_arquivo, anexo, enviar_fornecedor) VALUES (" +
         N(id) + ", 2024, " + solicitacao + ", '" + nome + "', decode(repeat('41', " + N(bytes) +
         "), 'hex'), " + (paraFornecedor ? "1" : "0") + ")");
}

void EnvioTeste::ComEnvio(int processo,
                          const std::function<void(TF_CotacaoCompraEnviarOrdemCompra &)> &trabalho)
{
    // The list is opened once, with all these status boxes ticked; later calls only search again,
    // which picks up rows inserted since.
    if (!lista) {
        AbreLista();
        MarcaSomente({"ckbPendente", "ckbLiberadoAprovacao", "ckbAprovado", "ckbReprovado",
                      "ckbAguardandoRecebimento", "ckbRecebidas", "ckbBaixadas"});
    } else {
        lista->B_LocalizaClick();
    }
    VaiPara(processo);
    // A fatal assertion in a helper only leaves that helper, so this check stops the click from
    // acting on the wrong process.
    if (testing::Test::HasFatalFailure())
        return;
    bool trabalhou = false;
    // The handler must be registered before the click that opens the form. It captures locals by
    // reference, so it has to run before this method returns.
    dialogs->ExpectModal<TF_CotacaoCompraEnviarOrdemCompra>(
        [&](TF_CotacaoCompraEnviarOrdemCompra &f) {
            trabalhou = true;
            trabalho(f);
            // Closes the form only if the callback left it open, so the modal call can end.
            if (f.isVisible() && f.ModalResult() == vex::platform::mrNone)
                f.B_Sair->click();
        });
    lista->b_EnviarOrdemCompra->click();
    EXPECT_TRUE(trabalhou);
}

// Writes every row, so those not listed are cleared: {0, 2} over three rows gives 1, 0, 1. An
// empty list clears all, and indexes past the end are ignored. The query is left at its end.
void EnvioTeste::Marca(TF_CotacaoCompraEnviarOrdemCompra &f, const std::vector<int> &linhas)
{
    vex::platform::Query *q = f.Q_Fornecedor;
    int linha = 0;
    for (q->First(); !q->Eof(); q->Next(), ++linha) {
        const bool marcada = std::find(linhas.begin(), linhas.end(), linha) != linhas.end();
        q->Edit();
        q->FieldByName(QStringLiteral("ENVIAR_ORDEM"))
            ->SetValue(vex::platform::Variant(marcada ? 1 : 0));
        q->Post();
    }
}

// Changes a single row and leaves its ENVIAR_ORDEM mark alone, so it can be combined with Marca.
void EnvioTeste::Formato(TF_CotacaoCompraEnviarOrdemCompra &f, int linha, const QString &formato)
{
    f.Q_Fornecedor->MoveTo(linha);
    f.Q_Fornecedor->Edit();
    f.Q_Fornecedor->FieldByName(QStringLiteral("FORMA_ENVIO"))
        ->SetValue(vex::platform::Variant(formato));
    f.Q_Fornecedor->Post();
}

} // namespace vex::test
