// Approved pending requests attached to a purchase process: which requests are offered, the
// traceability and approval-rule checks that refuse one, contract suppliers joining, that a
// request lands in one process only, whole or not at all, and the request's view and history
// opened on the current row.
#include "core/dialogs/tf_filtro_global.h"
#include "core/reports/tf_preview.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_grid_model.h"
#include "purchasing/solicitacao/tf_cotacao_compra_detalhe_solicitacao.h"
#include "purchasing/solicitacao/tf_detalhe_solicitacao_compra2_novo.h"
#include "purchasing/solicitacao/tf_solicitacao_compra2_novo.h"
#include "tests/platform/report/page_texts.h"
#include "tests/purchasing/comum/cotacao_detalhe_fixture.h"
#include "tests/support/formulario_erro.h"
#include "tests/support/sonda_mensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTableView>
#include <QThread>
#include <QToolButton>

#include <libpq-fe.h>

#include <algorithm>

using namespace vex::test;
using vex::platform::Message;
using vex::platform::Variant;

namespace {

constexpr int Processo = 90;

// A request waiting for a process, its columns as SQL literals.
struct Pedido {
    int numero;
    int material;
    int empresa = 1;
    int tipo = 1;
    std::string objeto = "NULL";
    int prioridade = 0;
    std::string aprovado = "'S'";
    int forma = 1;
    bool baixada = false;
};

class InclusaoSolicitacao : public CotacaoDetalheTeste {
protected:
    void SetUp() override
    {
        CotacaoDetalheTeste::SetUp();
        Exec(R"(
TRUNCATE orbeq_mat.contrato_fornecedor, orbeq_mat.contrato_fornecedor_item,
         orbeq_mat.brc_homolog_fornecedor, orbeq_mat.brc_homolog_fornec_material,
         orbeq_ger.alcada_wf, orbeq_ger.alcada_wf_grupo, orbeq_ger.alcada_wf_custo CASCADE;
DROP TRIGGER IF EXISTS recusa_material ON orbeq_mat.cotacao_compra_material;
INSERT INTO orbeq_mat.familia (codigo_familia, nome) VALUES (1, 'FERRAGENS'), (2, 'EMBALAGENS')
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES
    (1, 1, 'PARAFUSOS'), (1, 2, 'PORCAS'), (2, 1, 'CAIXAS') ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.brc_tipo_material VALUES (7, 'CONTATO COM ALIMENTO') ON CONFLICT DO NOTHING;
INSERT INTO orbeq_ger.objeto_custo (codigo_objeto_custo, descricao) VALUES
    (301, 'MANUTENCAO'), (302, 'PRODUCAO') ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo,
                                codigo_unidade_medida, id_tipo_material_brc) VALUES
    (11, 'PARAFUSO M6', 1, 1, 'UN', NULL), (12, 'PORCA M6', 1, 2, 'UN', NULL),
    (13, 'CAIXA ALIMENTO', 2, 1, 'UN', 7), (14, 'PARAFUSO INOX', 1, 1, 'UN', 7),
    (15, 'ARRUELA M6', 1, 1, 'UN', NULL)
    ON CONFLICT (codigo_material) DO UPDATE SET codigo_familia = EXCLUDED.codigo_familia,
        codigo_grupo = EXCLUDED.codigo_grupo, id_tipo_material_brc = EXCLUDED.id_tipo_material_brc;
)");
        NovoProcesso(Processo, 2);
    }

    void TearDown() override
    {
        if (picker)
            picker->Free();
        picker = nullptr;
        Exec("DROP TRIGGER IF EXISTS recusa_material ON orbeq_mat.cotacao_compra_material");
        CotacaoDetalheTeste::TearDown();
    }

    static void Pendente(const Pedido &p)
    {
        Exec("INSERT INTO orbeq_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, "
             "codigo_empresa, codigo_material, codigo_unidade_medida, quantidade, data, tipo, "
             "forma, aprovado, codigo_funcionario, codigo_objeto_custo_orcamento, prioridade, "
             "data_baixa) VALUES (2024, " +
             std::to_string(p.numero) + ", " + std::to_string(p.empresa) + ", " +
             std::to_string(p.material) + ", 'UN', 5, trunc(sysdate()) - 3, " +
             std::to_string(p.tipo) + ", " + std::to_string(p.forma) + ", " + p.aprovado +
             ", 7001, " + p.objeto + ", " + std::to_string(p.prioridade) + ", " +
             (p.baixada ? "trunc(sysdate())" : "NULL") + ")");
    }

    // A request already in the process, with its material rows for every participant.
    static void NoProcesso(int numero, int material, int tipo = 1, const std::string &objeto = "NULL")
    {
        Pendente({.numero = numero, .material = material, .tipo = tipo, .objeto = objeto});
        Exec("UPDATE orbeq_mat.solicitacao_compra SET ano_processo = 2024, numero_processo = " +
             std::to_string(Processo) + " WHERE numero_solicitacao = " + std::to_string(numero));
        GeraLinhas(Processo);
    }

    static void Parametros(int brc, int alcadas)
    {
        Exec("INSERT INTO orbeq_mat.parametro_materiais (id_parametro_materiais, codigo_empresa, "
             "utiliza_normativa_brc, ativar_alcadas_compras) VALUES (1, 1, " +
             std::to_string(brc) + ", " + std::to_string(alcadas) + ")");
    }

    // The picker over the process, opened from the process list.
    TF_CotacaoCompraDetalheSolicitacao &Abre()
    {
        if (!lista) {
            AbreLista();
            MarcaSomente({"ckbPendente", "ckbLiberadoAprovacao", "ckbAprovado", "ckbReprovado",
                          "ckbAguardandoRecebimento", "ckbRecebidas", "ckbBaixadas"});
        }
        VaiPara(Processo);
        picker = vex::platform::CreateForm<TF_CotacaoCompraDetalheSolicitacao>(lista);
        picker->OnSolicitacoesIncluidas = [this] { ++atualizacoes; };
        picker->Show();
        return *picker;
    }

    // The pending requests listed, as their numbers, in order.
    std::vector<int> Listadas() const
    {
        std::vector<int> numeros;
        vex::platform::Query *q = picker->Q_Solicitacao_Pendente;
        for (int linha = 0; linha < q->RecordCount(); ++linha)
            numeros.push_back(
                int(q->ValueAt(linha, q->FieldByName(QStringLiteral("NUMERO_SOLICITACAO")))
                        .AsInteger()));
        return numeros;
    }

    // Shows every family and group, then ticks the requests given.
    void Seleciona(const std::vector<int> &numeros)
    {
        vex::platform::Query *q = picker->Q_Solicitacao_Pendente;
        for (int numero : numeros) {
            const int linha = q->FindRow(QStringLiteral("NUMERO_SOLICITACAO"), {Variant(numero)});
            ASSERT_GE(linha, 0) << numero;
            picker->DBGrid1->View()->selectionModel()->select(
                picker->DBGrid1->Model()->index(linha, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    // Lists the requests of one family and group.
    void Grupo(int familia, int grupo)
    {
        ASSERT_TRUE(picker->Q_Familia_Grupo->Locate(QStringLiteral("CODIGO_FAMILIA;CODIGO_GRUPO"),
                                                    {Variant(familia), Variant(grupo)}));
    }

    // Runs "&Adicionar" on the given requests of one family and group.
    void Adiciona(int familia, int grupo, const std::vector<int> &numeros)
    {
        Grupo(familia, grupo);
        Seleciona(numeros);
        picker->B_OK->click();
    }

    static std::string Anexadas()
    {
        return Valor("SELECT coalesce(string_agg(CAST(numero_solicitacao AS text), ',' ORDER BY "
                     "numero_solicitacao), '-') FROM orbeq_mat.solicitacao_compra WHERE "
                     "numero_processo = " +
                     std::to_string(Processo) + " AND numero_solicitacao > 100");
    }

    // "material:participants" for each material of the quotation.
    static std::string Linhas()
    {
        return Valor("SELECT coalesce(string_agg(m, ',' ORDER BY m), '-') FROM (SELECT "
                     "cm.codigo_material || ':' || count(*) m FROM "
                     "orbeq_mat.cotacao_compra_material cm JOIN "
                     "orbeq_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra_fornecedor = "
                     "cm.id_cotacao_compra_fornecedor WHERE cf.id_cotacao_compra = " +
                     std::to_string(Processo) + " GROUP BY cm.codigo_material) x");
    }

    static std::string Participantes()
    {
        return Valor("SELECT string_agg(codigo_fornecedor || ':' || ordem, ',' ORDER BY ordem) "
                     "FROM orbeq_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = " +
                     std::to_string(Processo));
    }

    TF_CotacaoCompraDetalheSolicitacao *picker = nullptr;
    int atualizacoes = 0;
};

// Only approved, unattached, not written-off requests of the usual form are offered, of the
// company chosen (every permitted one with "(0) <Todas>") and of the types ticked; the family
// list holds only families and groups with such requests.
TEST_F(InclusaoSolicitacao, OffersPickableRequests)
{
    Pendente({.numero = 101, .material = 11});
    Pendente({.numero = 102, .material = 11, .tipo = 2, .objeto = "301"});
    Pendente({.numero = 103, .material = 12, .empresa = 2});
    Pendente({.numero = 104, .material = 11, .empresa = 3});
    Pendente({.numero = 105, .material = 11, .aprovado = "'P'"});
    Pendente({.numero = 106, .material = 11, .forma = 2});
    Pendente({.numero = 107, .material = 11, .baixada = true});
    Pendente({.numero = 108, .material = 13});
    NoProcesso(109, 11);
    Abre();
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Adiciona Solicitação na Cotação de Compra"));
    EXPECT_EQ(picker->B_OK->text(), QStringLiteral("&Adicionar"));
    EXPECT_EQ(picker->B_Cancela->text(), QStringLiteral("&Sair"));
    EXPECT_TRUE(picker->DBLookupComboBox1->currentText().endsWith(
        QStringLiteral("METALURGICA TESTE LTDA")));

    struct Caso {
        const char *rotulo;
        int empresa; // row of the company list: 0 "(0) <Todas>", else the company
        bool estoque, aplicacao;
        std::vector<int> familia11, familia21;
        int familiasGrupos;
    };
    const Caso casos[] = {
        {"company 1, both types", 1, true, true, {101, 102}, {108}, 2},
        {"company 1, stock only", 1, true, false, {101}, {108}, 2},
        {"company 1, direct application only", 1, false, true, {102}, {}, 1},
        {"every permitted company", 0, true, true, {101, 102}, {108}, 3},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        picker->cbEstoque->setChecked(caso.estoque);
        picker->cbAplicacaoDireta->setChecked(caso.aplicacao);
        const int linha = picker->Q_Empresa->FindRow(QStringLiteral("CODIGO_EMPRESA"),
                                                     {Variant(caso.empresa)});
        ASSERT_GE(linha, 0);
        picker->DBLookupComboBox1->setCurrentIndex(linha);
        picker->DBLookupComboBox1CloseUp(linha);
        EXPECT_EQ(picker->Q_Familia_Grupo->RecordCount(), caso.familiasGrupos);
        if (!caso.familia11.empty()) {
            Grupo(1, 1);
            EXPECT_EQ(Listadas(), caso.familia11);
        }
        if (!caso.familia21.empty()) {
            Grupo(2, 1);
            EXPECT_EQ(Listadas(), caso.familia21);
        }
    }
    EXPECT_EQ(picker->Q_Empresa->RecordCount(), 3); // "(0) <Todas>", 1 and 2, never 3
}

// Without a selection nothing happens but the message.
TEST_F(InclusaoSolicitacao, NoSelectionWritesNothing)
{
    Pendente({.numero = 101, .material = 11});
    Abre();
    dialogs->Expect(Message::Error, "Selecione pelo menos uma Solicitação");
    picker->B_OK->click();
    EXPECT_EQ(picker->FLoading, nullptr);
    EXPECT_EQ(Anexadas(), "-");
    EXPECT_EQ(atualizacoes, 0);
}

// Two chosen requests are attached with one row of their material per participant; they leave
// the list and the process is refreshed; the dialog stays open.
TEST_F(InclusaoSolicitacao, AttachesWithMaterialRows)
{
    Pendente({.numero = 101, .material = 11});
    Pendente({.numero = 102, .material = 11, .tipo = 2, .objeto = "301"});
    Pendente({.numero = 103, .material = 11, .prioridade = 1});
    Abre();
    Adiciona(1, 1, {101, 102});
    EXPECT_EQ(Anexadas(), "101,102");
    EXPECT_EQ(Linhas(), "11:2");
    EXPECT_EQ(Listadas(), std::vector<int>{103});
    EXPECT_TRUE(picker->DBGrid1->SelectedRows().isEmpty());
    EXPECT_EQ(atualizacoes, 1);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();

    // An urgent request reads red; a selected one, in the grid being worked in, white.
    vex::platform::CellStyle estilo;
    picker->DBGrid1->OnGetCellStyle(0, 0, estilo);
    EXPECT_EQ(estilo.foreground, QColor(Qt::red));
    QApplication::setActiveWindow(picker);
    picker->DBGrid1->View()->setFocus();
    Seleciona({103});
    vex::platform::CellStyle selecionada;
    picker->DBGrid1->OnGetCellStyle(0, 0, selecionada);
    EXPECT_EQ(selecionada.foreground, QColor(Qt::white));
}

// The traceability rules: an untracked item among tracked ones and the other way round are
// refused, as is a tracked item while a participant's homologation is not in force or does not
// cover the material's type; the refused request is not written.
TEST_F(InclusaoSolicitacao, TraceabilityRules)
{
    struct Caso {
        const char *rotulo;
        int noProcesso;      // material already in the process, 0 for none
        int material;        // candidate
        const char *homolog; // homologations of suppliers 1 and 2: V valid, C covering type 7
        const char *mensagem;
    };
    const Caso casos[] = {
        {"empty process, untracked", 0, 11, "", nullptr},
        {"empty process, tracked, both homologated", 0, 14, "VC,VC", nullptr},
        {"tracked items, untracked candidate", 14, 11, "VC,VC",
         "ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não "
         "rastreado. Por favor verifique."},
        {"untracked items, tracked candidate", 12, 14, "VC,VC",
         "ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir um item "
         "rastreado. Por favor verifique."},
        {"a participant without homologation in force", 0, 14, "VC,",
         "ATENÇÃO! Não é permitido inserir um item rastreado pois existe(m) fornecedor(es) com "
         "homologação BRC não vigente . Por favor verifique."},
        {"type not homologated for a participant", 0, 14, "VC,V",
         "ATENÇÃO! O Tipo de Material 7 - CONTATO COM ALIMENTO não está homologado para o "
         "fornecedor 2 - FORNECEDOR 2 LTDA. Por favor verifique."},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        TearDown();
        SetUp();
        Parametros(1, 0);
        if (caso.noProcesso)
            NoProcesso(50, caso.noProcesso);
        const QStringList homologacoes = QString::fromLatin1(caso.homolog).split(u',');
        for (int i = 0; i < homologacoes.size(); ++i) {
            if (!homologacoes[i].contains(u'V'))
                continue;
            Exec("INSERT INTO orbeq_mat.brc_homolog_fornecedor (id_homolog_fornecedor, "
                 "codigo_fornecedor, data_final) VALUES (" +
                 std::to_string(60 + i) + ", " + std::to_string(i + 1) +
                 ", trunc(sysdate()) + 30)");
            Exec("INSERT INTO orbeq_mat.brc_homolog_fornec_material VALUES (" +
                 std::to_string(70 + i) + ", " + std::to_string(60 + i) + ", " +
                 (homologacoes[i].contains(u'C') ? "7" : "8") + ")");
        }
        Pendente({.numero = 101, .material = caso.material});
        Abre();
        const int familia = caso.material == 13 ? 2 : 1;
        if (caso.mensagem)
            dialogs->Expect(Message::Error, QString::fromUtf8(caso.mensagem));
        Adiciona(familia, caso.material == 12 ? 2 : 1, {101});
        EXPECT_EQ(Anexadas(), caso.mensagem ? "-" : "101");
        EXPECT_EQ(picker->FLoading, nullptr);
    }
}

// A participant whose supplier is not registered takes part in neither homologation check.
TEST_F(InclusaoSolicitacao, ParticipantWithoutSupplierIsNotChecked)
{
    Parametros(1, 0);
    Exec("INSERT INTO orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, "
         "id_cotacao_compra, codigo_fornecedor, ordem) VALUES (9003, 90, 999, 3)");
    for (int i : {0, 1}) {
        Exec("INSERT INTO orbeq_mat.brc_homolog_fornecedor (id_homolog_fornecedor, "
             "codigo_fornecedor, data_final) VALUES (" +
             std::to_string(60 + i) + ", " + std::to_string(i + 1) + ", trunc(sysdate()) + 30)");
        Exec("INSERT INTO orbeq_mat.brc_homolog_fornec_material VALUES (" + std::to_string(70 + i) +
             ", " + std::to_string(60 + i) + ", 7)");
    }
    Pendente({.numero = 101, .material = 14});
    Abre();
    Adiciona(1, 1, {101});
    EXPECT_EQ(Anexadas(), "101");
}

// The approval rules of the process list's company: a request needs a rule for its family and
// group (stock) or cost object (direct application), and that rule must equal the rule of the
// first item of its type already in the process.
TEST_F(InclusaoSolicitacao, ApprovalRules)
{
    const std::string semRegraEstoque =
        "Essa solicitação não pode ser incluída no processo de compras porque não possui Regras "
        "de Alçada de compras tipo \"Estoque\" para a Família: 1 - FERRAGENS e o Grupo: 2 - "
        "PORCAS";
    const std::string divergeEstoque =
        "Essa solicitação não pode ser incluída no processo de compras porque a Regra de Alçada "
        "para a Família 1 - FERRAGENS e Grupo 2 - PORCAS diverge da regra dos ítens já incluídos!";
    const std::string semRegraCusto =
        "Essa solicitação não pode ser incluída no processo de compras porque não possui Regras "
        "de Alçada de compras tipo \"Aplicação Direta\" para o\rObjeto de Custo: 302 - PRODUCAO";
    const std::string divergeCusto =
        "Essa solicitação não pode ser incluída no processo de compras porque a Regra de Alçada "
        "para o Objeto de Custo 302 - PRODUCAO diverge da regra dos ítens já incluídos!";
    struct Caso {
        const char *rotulo;
        int alcadas;            // the company's switch; -1 without a parameters row
        bool primeiroNoProcesso; // a request of the same type already in the process
        int tipo;
        const char *regras;     // rules written for this case
        int empresaEscolhida;   // the picker's company
        std::string mensagem;
    };
    // Rules of company 1: group (1,1) -> level A; cost object 301 -> level A.
    const Caso casos[] = {
        {"switch off", 0, true, 1, "", 1, ""},
        {"no parameters row", -1, true, 1, "", 1, ""},
        {"stock, no rule", 1, true, 1, "", 1, semRegraEstoque},
        {"stock, same rule", 1, true, 1, "G12A", 1, ""},
        {"stock, different levels", 1, true, 1, "G12B", 1, divergeEstoque},
        {"stock, first of its type", 1, false, 1, "G12B", 1, ""},
        {"stock, first of its type with a two-row rule", 1, false, 1, "G12A,G12B", 1,
         divergeEstoque},
        {"direct, no rule", 1, true, 2, "", 1, semRegraCusto},
        {"direct, same rule", 1, true, 2, "C302A", 1, ""},
        {"direct, different rule", 1, true, 2, "C302B", 1, divergeCusto},
        {"every company: the list's company decides", 1, true, 1, "G12B", 0, divergeEstoque},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        TearDown();
        SetUp();
        if (caso.alcadas >= 0)
            Parametros(0, caso.alcadas);
        Exec("INSERT INTO orbeq_ger.alcada_wf (id_alcada_wf, codigo_empresa) VALUES (1, 1), (2, 2);"
             "INSERT INTO orbeq_ger.alcada_wf_grupo (id_alcada_wf_grupo, id_alcada_wf, "
             "codigo_familia, codigo_grupo, nivel_1) VALUES (1, 1, 1, 1, 'A'), (2, 2, 1, 2, 'A');"
             "INSERT INTO orbeq_ger.alcada_wf_custo (id_alcada_wf_custo, id_alcada_wf, "
             "codigo_objeto_custo, nivel_1) VALUES (1, 1, 301, 'A'), (2, 2, 302, 'A')");
        int id = 10;
        for (const QString &regra : QString::fromLatin1(caso.regras).split(u',', Qt::SkipEmptyParts)) {
            const std::string nivel = regra.right(1).toStdString();
            if (regra.startsWith(u'G'))
                Exec("INSERT INTO orbeq_ger.alcada_wf_grupo (id_alcada_wf_grupo, id_alcada_wf, "
                     "codigo_familia, codigo_grupo, nivel_1) VALUES (" +
                     std::to_string(id++) + ", 1, 1, 2, '" + nivel + "')");
            else
                Exec("INSERT INTO orbeq_ger.alcada_wf_custo (id_alcada_wf_custo, id_alcada_wf, "
                     "codigo_objeto_custo, nivel_1) VALUES (" +
                     std::to_string(id++) + ", 1, 302, '" + nivel + "')");
        }
        if (caso.primeiroNoProcesso)
            NoProcesso(50, 11, caso.tipo, caso.tipo == 2 ? "301" : "NULL");
        Pendente({.numero = 101, .material = 12, .tipo = caso.tipo,
                  .objeto = caso.tipo == 2 ? "302" : "NULL"});
        Abre();
        const int linha = picker->Q_Empresa->FindRow(QStringLiteral("CODIGO_EMPRESA"),
                                                     {Variant(caso.empresaEscolhida)});
        picker->DBLookupComboBox1CloseUp(linha);
        if (!caso.mensagem.empty())
            dialogs->Expect(Message::Warning, QString::fromStdString(caso.mensagem));
        Adiciona(1, 2, {101});
        EXPECT_EQ(Anexadas(), caso.mensagem.empty() ? "101" : "-");
    }
}

// Suppliers with a valid contract for the material join when they all fit in the five places;
// one with two contract items joins once, one already participating is not counted.
TEST_F(InclusaoSolicitacao, ContractSuppliersJoin)
{
    struct Caso {
        const char *rotulo;
        int participantes;
        std::vector<int> contratos; // suppliers with a contract item for material 11
        const char *mensagem;       // I information, W warning, empty none
        const char *esperado;
    };
    const Caso casos[] = {
        {"four participants, two contracts: none joins", 4, {7, 8}, "W", "1:1,2:2,3:3,4:4"},
        {"four participants, one contract: it joins", 4, {7}, "I", "1:1,2:2,3:3,4:4,7:5"},
        {"a contract supplier already in is not counted", 4, {2, 7}, "I",
         "1:1,2:2,3:3,4:4,7:5"},
        {"two items of one supplier: it joins once", 2, {7, 7}, "I", "1:1,2:2,7:3"},
        {"no contract", 2, {}, "", "1:1,2:2"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        TearDown();
        SetUp();
        Exec("DELETE FROM orbeq_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = 90");
        for (int k = 1; k <= caso.participantes; ++k)
            Exec("INSERT INTO orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, "
                 "id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda) VALUES (" +
                 std::to_string(9000 + k) + ", 90, " + std::to_string(k) + ", " +
                 std::to_string(k) + ", 1)");
        int item = 1;
        for (int fornecedor : caso.contratos) {
            Exec("INSERT INTO orbeq_mat.contrato_fornecedor (id_contrato_fornecedor, "
                 "codigo_fornecedor, codigo_empresa, data_validade, tipo_frete, prazo_entrega) "
                 "VALUES (" +
                 std::to_string(fornecedor) + ", " + std::to_string(fornecedor) +
                 ", 1, trunc(sysdate()) + 60, 'C', 12) ON CONFLICT DO NOTHING");
            Exec("INSERT INTO orbeq_mat.contrato_fornecedor_item (id_contrato_fornecedor_item, "
                 "id_contrato_fornecedor, codigo_material, valor_unitario) VALUES (" +
                 std::to_string(item++) + ", " + std::to_string(fornecedor) + ", 11, 3.5)");
        }
        Pendente({.numero = 101, .material = 11});
        Abre();
        if (std::string(caso.mensagem) == "W")
            dialogs->Expect(Message::Warning,
                            "Não é possivel adicionar todos os fornecedores com contrato "
                            "automaticamente, pois ultrapassa o limite máximo de 5 fornecedores "
                            "na cotação. Por favor, adicione manualmente!");
        else if (std::string(caso.mensagem) == "I")
            dialogs->Expect(Message::Information,
                            "Existe fornecedor com contrato para esse material. Será incluso "
                            "automaticamente.");
        Adiciona(1, 1, {101});
        EXPECT_EQ(Anexadas(), "101");
        EXPECT_EQ(Participantes(), caso.esperado);
        // Every participant has its row of the material; a joined one at the contract's price.
        const std::string esperado = caso.esperado;
        const int total = int(std::count(esperado.begin(), esperado.end(), ',')) + 1;
        EXPECT_EQ(Linhas(), "11:" + std::to_string(total));
        if (esperado.find("7:") != std::string::npos) {
            EXPECT_EQ(Valor("SELECT cm.valor_unitario FROM orbeq_mat.cotacao_compra_material cm "
                            "JOIN orbeq_mat.cotacao_compra_fornecedor cf ON "
                            "cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor "
                            "WHERE cf.id_cotacao_compra = 90 AND cf.codigo_fornecedor = 7"),
                      "3.50000");
        }
    }
}

// Another user takes the last free place between the announcement of the contract supplier and
// the save: the supplier announced is not added, and the buyer is told which one to add by hand;
// when the other user added that very supplier, nothing is missing and nothing more is said.
TEST_F(InclusaoSolicitacao, ContractSupplierLeftOutWhenThePlacesFillMeanwhile)
{
    struct Caso {
        const char *rotulo;
        int outroUsuarioInclui; // the supplier the other user adds as the fifth participant
        const char *aviso;      // empty: none
        const char *esperado;
    };
    const Caso casos[] = {
        {"another supplier took the place", 9,
         "ATENÇÃO! Não foi possível incluir automaticamente o(s) fornecedor(es) com contrato 7 - "
         "FORNECEDOR 7 LTDA, pois as vagas da cotação foram ocupadas por outro usuário. Por favor, "
         "adicione manualmente!",
         "1:1,2:2,3:3,4:4,9:5"},
        {"the contract supplier itself was added", 7, "", "1:1,2:2,3:3,4:4,7:5"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        TearDown();
        SetUp();
        Exec("DELETE FROM orbeq_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = 90");
        for (int k = 1; k <= 4; ++k)
            Exec("INSERT INTO orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, "
                 "id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda) VALUES (" +
                 std::to_string(9000 + k) + ", 90, " + std::to_string(k) + ", " +
                 std::to_string(k) + ", 1)");
        Exec(
            "INSERT INTO orbeq_mat.contrato_fornecedor (id_contrato_fornecedor, codigo_fornecedor, "
            "codigo_empresa, data_validade, tipo_frete, prazo_entrega) VALUES (7, 7, 1, "
            "trunc(sysdate()) + 60, 'C', 12)");
        Exec("INSERT INTO orbeq_mat.contrato_fornecedor_item (id_contrato_fornecedor_item, "
             "id_contrato_fornecedor, codigo_material, valor_unitario) VALUES (1, 7, 11, 3.5)");
        // The other user's participant lands as the request is being attached.
        Exec("CREATE FUNCTION public.ocupa_vaga_teste() RETURNS trigger LANGUAGE plpgsql AS $$ "
             "BEGIN INSERT INTO orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, "
             "id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda) VALUES (9005, 90, " +
             std::to_string(caso.outroUsuarioInclui) +
             ", 5, 1); RETURN NEW; END $$; "
             "CREATE TRIGGER ocupa_vaga_teste AFTER UPDATE OF numero_processo ON "
             "orbeq_mat.solicitacao_compra FOR EACH ROW WHEN (OLD.numero_processo IS NULL) "
             "EXECUTE FUNCTION public.ocupa_vaga_teste()");
        const auto remove = qScopeGuard([] {
            Exec("DROP TRIGGER ocupa_vaga_teste ON orbeq_mat.solicitacao_compra; "
                 "DROP FUNCTION public.ocupa_vaga_teste()");
        });
        Pendente({.numero = 101, .material = 11});
        Abre();
        dialogs->Expect(Message::Information,
                        "Existe fornecedor com contrato para esse material. Será incluso "
                        "automaticamente.");
        if (*caso.aviso)
            dialogs->Expect(Message::Warning, QString::fromUtf8(caso.aviso));
        Adiciona(1, 1, {101});
        dialogs->Verify();
        EXPECT_EQ(Anexadas(), "101");
        EXPECT_EQ(Participantes(), caso.esperado);
        EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    }
}

// A request another user attached after the list was read is not taken again: the message
// names it, it stays in the other process, and nothing of it is written here.
TEST_F(InclusaoSolicitacao, RequestTakenByAnotherUser)
{
    NovoProcesso(91, 1);
    Pendente({.numero = 101, .material = 11});
    Abre();
    Grupo(1, 1);
    Exec("UPDATE orbeq_mat.solicitacao_compra SET ano_processo = 2024, numero_processo = 91 "
         "WHERE numero_solicitacao = 101");
    Seleciona({101});
    dialogs->Expect(Message::Error, "A Solicitação 2024/101 não está mais pendente.");
    picker->B_OK->click();
    EXPECT_EQ(Valor("SELECT numero_processo FROM orbeq_mat.solicitacao_compra "
                    "WHERE numero_solicitacao = 101"),
              "91");
    EXPECT_EQ(Linhas(), "-");
    EXPECT_EQ(picker->FLoading, nullptr);
}

std::string Resultado(PGconn *conexao)
{
    std::string valor;
    while (PGresult *r = PQgetResult(conexao)) {
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0)
            valor = PQgetvalue(r, 0, 0);
        else if (PQresultStatus(r) != PGRES_COMMAND_OK)
            valor = PQresultErrorMessage(r);
        PQclear(r);
    }
    return valor;
}

// Two sessions attaching the same request at once: the second waits for the first to commit,
// then is refused; the request ends up in one process with one set of rows.
TEST_F(InclusaoSolicitacao, ConcurrentAttachWaitsThenIsRefused)
{
    NovoProcesso(91, 1);
    Pendente({.numero = 101, .material = 11});
    auto primeira = SuiteDatabase::Get().Connect();
    auto segunda = SuiteDatabase::Get().Connect();
    const auto inclui = [](int processo) {
        return "SELECT orbeq_mat.inclui_solicitacao_cotacao(2024, 101, 2024, " +
               std::to_string(processo) + ", " + std::to_string(processo) + ", 1, 0)";
    };
    primeira->Exec("BEGIN");
    EXPECT_EQ(primeira->Value(inclui(91)), "0");
    ASSERT_EQ(PQsendQuery(*segunda, inclui(Processo).c_str()), 1);
    QThread::msleep(200);
    PQconsumeInput(*segunda);
    EXPECT_EQ(PQisBusy(*segunda), 1);
    primeira->Exec("COMMIT");
    EXPECT_NE(Resultado(*segunda).find("A Solicitação 2024/101 não está mais pendente."),
              std::string::npos);
    EXPECT_EQ(Valor("SELECT numero_processo FROM orbeq_mat.solicitacao_compra "
                    "WHERE numero_solicitacao = 101"),
              "91");
    EXPECT_EQ(Linhas(), "-");
}

// The process moved on under another user: a winner or an order refuses the attach.
TEST_F(InclusaoSolicitacao, RefusedOnceWinnerOrOrderExists)
{
    struct Caso {
        const char *rotulo;
        const char *sql;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"winner", "UPDATE orbeq_mat.cotacao_compra_material SET vencedor = 1",
         "O Vencedor já foi apurado por outro usuário! Por favor, saia e entre novamente neste "
         "Processo de Compra para Atualizar sua tela! "},
        {"order",
         "INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, "
         "sequencial_ordem_compra, codigo_empresa, codigo_fornecedor, ano_processo, "
         "numero_processo) VALUES (2024, 9901, 9901, 1, 1, 2024, 90)",
         "Esta Compra já foi fechada por outro usuário! Por favor, saia e entre novamente neste "
         "Processo de Compra para Atualizar sua tela! "},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        TearDown();
        SetUp();
        NoProcesso(50, 12);
        Pendente({.numero = 101, .material = 11});
        Abre();
        Exec(caso.sql);
        dialogs->Expect(Message::Error, QString::fromUtf8(caso.mensagem));
        Adiciona(1, 1, {101});
        EXPECT_EQ(Anexadas(), "-");
        EXPECT_EQ(Linhas(), "12:2");
    }
}

// A failure in the material rows of the second of three requests: the first stays attached with
// its rows, the second leaves nothing behind, the third is not reached; the list and the
// process show what the database holds.
TEST_F(InclusaoSolicitacao, FailureLeavesOnlyWholeRequests)
{
    Exec(R"(
CREATE OR REPLACE FUNCTION orbeq_mat.recusa_material_teste() RETURNS trigger
LANGUAGE plpgsql AS $$ BEGIN
    IF NEW.codigo_material = 15 THEN RAISE EXCEPTION 'linha de material recusada no teste'; END IF;
    RETURN NEW;
END; $$;
CREATE TRIGGER recusa_material BEFORE INSERT ON orbeq_mat.cotacao_compra_material
    FOR EACH ROW EXECUTE FUNCTION orbeq_mat.recusa_material_teste();
)");
    Pendente({.numero = 101, .material = 11});
    Pendente({.numero = 102, .material = 15});
    Pendente({.numero = 103, .material = 14});
    Abre();
    Adiciona(1, 1, {101, 102, 103});
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("linha de material recusada no teste")) << erros[0].toStdString();
    EXPECT_EQ(Anexadas(), "101");
    EXPECT_EQ(Linhas(), "11:2");
    EXPECT_EQ(Participantes(), "1:1,2:2");
    EXPECT_EQ(Listadas(), (std::vector<int>{102, 103}));
    EXPECT_EQ(atualizacoes, 1);
    EXPECT_EQ(picker->FLoading, nullptr);
}

// A filter narrows both lists to what it selects, a criterion differing only in letter case is
// a new filter, the check boxes still apply while it is in force, and clearing it brings back
// every family and group with pickable requests.
TEST_F(InclusaoSolicitacao, FilterAppliedThenCleared)
{
    Pendente({.numero = 101, .material = 11});
    Pendente({.numero = 102, .material = 12});
    Pendente({.numero = 103, .material = 13, .tipo = 2, .objeto = "301"});
    Abre();
    const auto filtra = [this](const char *criterio) {
        dialogs->ExpectModal<TF_FiltroGlobal>([criterio](TF_FiltroGlobal &f) {
            f.MemoWhere->setPlainText(QString::fromUtf8(criterio));
            f.B_OK->click();
        });
        picker->B_Filtro->click();
        dialogs->Verify();
    };
    const auto grupos = [this] {
        std::vector<std::pair<int, int>> lista;
        vex::platform::Query *q = picker->Q_Familia_Grupo;
        for (int linha = 0; linha < q->RecordCount(); ++linha)
            lista.emplace_back(
                int(q->ValueAt(linha, q->FieldByName(QStringLiteral("CODIGO_FAMILIA"))).AsInteger()),
                int(q->ValueAt(linha, q->FieldByName(QStringLiteral("CODIGO_GRUPO"))).AsInteger()));
        return lista;
    };
    using Grupos = std::vector<std::pair<int, int>>;
    EXPECT_EQ(grupos(), (Grupos{{1, 1}, {1, 2}, {2, 1}}));

    filtra("NOME_MATERIAL = 'PORCA M6'");
    EXPECT_EQ(grupos(), (Grupos{{1, 2}}));
    EXPECT_EQ(Listadas(), std::vector<int>{102});

    filtra("NOME_MATERIAL = 'porca m6'");
    EXPECT_EQ(grupos(), Grupos{});
    EXPECT_TRUE(Listadas().empty());

    filtra("CODIGO_MATERIAL IN (11, 13)");
    EXPECT_EQ(grupos(), (Grupos{{1, 1}, {2, 1}}));
    picker->cbEstoque->setChecked(false);
    picker->cbEstoqueClick();
    EXPECT_EQ(grupos(), (Grupos{{2, 1}}));
    EXPECT_EQ(Listadas(), std::vector<int>{103});

    filtra("");
    EXPECT_EQ(grupos(), (Grupos{{2, 1}}));
    picker->cbEstoque->setChecked(true);
    picker->cbEstoqueClick();
    EXPECT_EQ(grupos(), (Grupos{{1, 1}, {1, 2}, {2, 1}}));
    Grupo(1, 2);
    EXPECT_EQ(Listadas(), std::vector<int>{102});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// The request of the current row, which the two views below are given. Company 2's request is
// listed under "(0) <Todas>", so the company passed on must be the row's, not the list's.
class VistasSolicitacao : public InclusaoSolicitacao {
protected:
    void SetUp() override
    {
        InclusaoSolicitacao::SetUp();
        Pendente({.numero = 101, .material = 11});
        Pendente({.numero = 102, .material = 15});
        Pendente({.numero = 103, .material = 13, .empresa = 2});
        // Approved on the day they were made, as the request form records an approval.
        Exec("UPDATE orbeq_mat.solicitacao_compra SET data = DATE '2024-05-10' "
             "WHERE numero_solicitacao = 102;"
             "UPDATE orbeq_mat.solicitacao_compra SET data_aprovacao = data");
        Abre();
        const int todas =
            picker->Q_Empresa->FindRow(QStringLiteral("CODIGO_EMPRESA"), {Variant(0)});
        picker->DBLookupComboBox1->setCurrentIndex(todas);
        picker->DBLookupComboBox1CloseUp(todas);
    }

    struct Atual {
        const char *rotulo;
        int familia, grupo, numero;
        int empresa, material;
    };
    static constexpr Atual Casos[] = {
        {"first row of its group", 1, 1, 101, 1, 11},
        {"second row of its group", 1, 1, 102, 1, 15},
        {"request of another company", 2, 1, 103, 2, 13},
    };

    // Goes to the request; 101 stays selected, to show that the views leave the list alone.
    void VaiPara(const Atual &caso)
    {
        Grupo(caso.familia, caso.grupo);
        if (caso.familia == 1)
            Seleciona({101});
        ASSERT_TRUE(picker->Q_Solicitacao_Pendente->Locate(QStringLiteral("NUMERO_SOLICITACAO"),
                                                           {Variant(caso.numero)}));
    }

    // The list is neither reopened nor moved, its selection kept, and the process untouched.
    void ListaIntacta(const Atual &caso)
    {
        vex::platform::Query *q = picker->Q_Solicitacao_Pendente;
        EXPECT_EQ(q->FieldByName(QStringLiteral("NUMERO_SOLICITACAO"))->AsInteger(), caso.numero);
        EXPECT_EQ(picker->DBGrid1->View()->selectionModel()->selectedRows().size(),
                  caso.familia == 1 ? 1 : 0);
        EXPECT_EQ(atualizacoes, 0);
        EXPECT_EQ(Anexadas(), "-");
    }

    // Empties the list: neither type ticked.
    void SemSolicitacoes()
    {
        picker->cbEstoque->setChecked(false);
        picker->cbEstoqueClick();
        picker->cbAplicacaoDireta->setChecked(false);
        picker->cbAplicacaoDiretaClick();
        ASSERT_TRUE(picker->Q_Solicitacao_Pendente->IsEmpty());
    }
};

// "Detalhe Solicitação" shows the current request, read-only, and then the picker carries on
// where it was.
TEST_F(VistasSolicitacao, DetailShowsTheCurrentRequestReadOnly)
{
    for (const Atual &caso : Casos) {
        SCOPED_TRACE(caso.rotulo);
        VaiPara(caso);
        int mostradas = -1;
        Variant numero, empresa, material;
        bool gravavel = true;
        dialogs->ExpectModal<TF_Detalhe_Solicitacao_Compra2_Novo>(
            [&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
                mostradas = f.MainTable->RecordCount();
                numero = f.MainTable->FieldByName(QStringLiteral("NUMERO_SOLICITACAO"))->Value();
                empresa = f.MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
                material = f.MainTable->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value();
                gravavel = f.B_Grava->isVisibleTo(&f) || f.B_Novo->isVisibleTo(&f);
                f.B_Sair->click();
            });
        picker->BtnDetalhe->click();
        dialogs->Verify();
        EXPECT_EQ(mostradas, 1);
        EXPECT_EQ(numero.AsInteger(), caso.numero);
        EXPECT_EQ(empresa.AsInteger(), caso.empresa);
        EXPECT_EQ(material.AsInteger(), caso.material);
        EXPECT_FALSE(gravavel);
        // The view's list went with it.
        EXPECT_EQ(F_Solicitacao_Compra2_Novo, nullptr);
        EXPECT_EQ(F_Detalhe_Solicitacao_Compra2_Novo, nullptr);
        ListaIntacta(caso);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// "Últimas Compras" previews the history of the current request: its material, its company and
// that request alone.
TEST_F(VistasSolicitacao, LastPurchasesPreviewTheCurrentRequest)
{
    for (const Atual &caso : Casos) {
        SCOPED_TRACE(caso.rotulo);
        VaiPara(caso);
        vex::platform::PageModel modelo;
        dialogs->ExpectModal<TF_Preview>([&](TF_Preview &p) {
            p.ppViewer1->Generate();
            modelo = p.ppViewer1->Model();
            p.B_Sair->click();
        });
        picker->b_UltimaCompra->click();
        dialogs->Verify();
        EXPECT_EQ(ItemTexts(modelo, "QRLabelSolicitacao"),
                  std::vector<std::string>{"2024/" + std::to_string(caso.numero)});
        EXPECT_EQ(ItemTexts(modelo, "QRDBTextCodigoMaterial"),
                  std::vector<std::string>{std::to_string(caso.material)});
        EXPECT_EQ(ItemTexts(modelo, "QRDBTextEmpresa").size(), 1u);
        ListaIntacta(caso);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// A request gone since the list was read has no history in its six months: the box names them,
// counted back from the row's date.
TEST_F(VistasSolicitacao, LastPurchasesOfARequestGoneSinceListed)
{
    const Atual caso = Casos[1];
    VaiPara(caso);
    Exec("DELETE FROM orbeq_mat.solicitacao_compra WHERE numero_solicitacao = 102");
    dialogs->Expect(Message::Information, "Não Houve Compras no Período de 10/11/2023 à 10/05/2024")
        .Title("Informação");
    picker->b_UltimaCompra->click();
    dialogs->Verify();
    ListaIntacta(caso);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// With no current request neither button opens anything or says anything.
TEST_F(VistasSolicitacao, NoCurrentRequestOpensNothing)
{
    SemSolicitacoes();
    picker->BtnDetalhe->click();
    picker->b_UltimaCompra->click();
    dialogs->Verify();
    EXPECT_EQ(F_Solicitacao_Compra2_Novo, nullptr);
    EXPECT_EQ(F_Detalhe_Solicitacao_Compra2_Novo, nullptr);
    EXPECT_EQ(atualizacoes, 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Every message the picker shows while requests are attached, as the situations that refuse one
// arise (another user took the request or moved the process on, the traceability and approval
// rules, the server refusing a material row): each is in the user's words, never the server's
// text, English or a column name.
TEST_F(InclusaoSolicitacao, ProbeOfThePickersMessages)
{
    struct Caso {
        const char *rotulo;
        const char *antes;  // run before the picker opens
        const char *depois; // run once it lists the request, as another user's work
        int material;
        int grupo;
        const char *desfaz; // run once the case is over
    };
    const Caso casos[] = {
        {"taken by another user", "",
         "UPDATE orbeq_mat.solicitacao_compra SET ano_processo = 2024, numero_processo = 91 "
         "WHERE numero_solicitacao = 101",
         11, 1, ""},
        {"winner determined meanwhile", "",
         "UPDATE orbeq_mat.cotacao_compra_material SET vencedor = 1", 11, 1, ""},
        {"order made meanwhile", "",
         "INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, "
         "sequencial_ordem_compra, codigo_empresa, codigo_fornecedor, ano_processo, "
         "numero_processo) VALUES (2024, 9901, 9901, 1, 1, 2024, 90)",
         11, 1, ""},
        {"traceability",
         "INSERT INTO orbeq_mat.parametro_materiais (id_parametro_materiais, codigo_empresa, "
         "utiliza_normativa_brc, ativar_alcadas_compras) VALUES (1, 1, 1, 0)",
         "", 14, 1, ""},
        {"approval rule missing",
         "INSERT INTO orbeq_mat.parametro_materiais (id_parametro_materiais, codigo_empresa, "
         "utiliza_normativa_brc, ativar_alcadas_compras) VALUES (1, 1, 0, 1)",
         "", 12, 2, ""},
        {"the server refuses the material row",
         "ALTER TABLE orbeq_mat.cotacao_compra_material ADD CONSTRAINT sonda_recusa "
         "CHECK (codigo_material <> 15) NOT VALID",
         "", 15, 1,
         "ALTER TABLE orbeq_mat.cotacao_compra_material DROP CONSTRAINT IF EXISTS sonda_recusa"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        TearDown();
        SetUp();
        NoProcesso(50, caso.material == 14 || caso.material == 11 ? 12 : 11);
        NovoProcesso(91, 1);
        if (*caso.antes)
            Exec(caso.antes);
        const auto desfaz = qScopeGuard([&] {
            if (*caso.desfaz)
                Exec(caso.desfaz);
        });
        Pendente({.numero = 101, .material = caso.material});
        Abre();
        if (*caso.depois)
            Exec(caso.depois);
        {
            ComFormularioDeErro erro;
            DialogosGravados gravados;
            gravados.prossegue = true;
            Adiciona(1, caso.grupo, {101});
            EXPECT_FALSE(gravados.mensagens.isEmpty());
            EsperaSemDefeitos(gravados.mensagens, ColunasDaJanela(*picker));
        }
        EXPECT_EQ(Anexadas(), "-");
    }
}

} // namespace
