// The request entry form: the checks of its code fields, the date warning of saving, the
// controls of a request in a process or approved, the stock figures and their server functions,
// the attachments, and the read-only view the request picker opens.
#include "core/dialogs/tf_pesquisa_global.h"
#include "platform/db/datetime.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_date_edit.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/db_radio_group.h"
#include "purchasing/comum/pasta_anexos.h"
#include "tests/platform/ui/qstring_printer.h"
#include "tests/purchasing/solicitacao/solicitacao_compra_fixture.h"
#include "tests/support/formulario_erro.h"
#include "tests/support/sonda_mensagens.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <sys/stat.h>

#include <algorithm>

namespace vex::test {
namespace {

using namespace vex::platform;

// Runs an exit handler; false when it aborted.
bool Sai(const std::function<void()> &saida)
{
    try {
        saida();
        return true;
    } catch (const EAbort &) {
        return false;
    }
}

Field *Campo(TF_Detalhe_Solicitacao_Compra2_Novo &f, const char *nome)
{
    return f.MainTable->FieldByName(QString::fromLatin1(nome));
}

struct CasoMaterial {
    const char *rotulo;
    const char *config;
    int tipo;
    int material; // 0: none
    const char *mensagem; // nullptr: accepted
    const char *previsao; // the forecast afterwards ("" none, "+12" the date plus 12 days)
};

const CasoMaterial CasosMaterial[] = {
    {"blocked", "", 1, MaterialBloqueado,
     "Não é possível realizar esta operação com um material bloqueado !", "keep"},
    {"unknown", "", 1, 999, "Material não Existente !", "keep"},
    {"unknown with write-off", "utiliza_baixa_solicit_compra = 1", 1, 999,
     "Material não cadastrado para o almoxarifado informado ou não Existente !", "keep"},
    {"direct application for stock", "", 1, MaterialAplicacaoDireta, "Material não Existente !",
     "keep"},
    {"identification forbids purchase", "", 1, MaterialSemCompra,
     "ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! ",
     "keep"},
    {"released, lead time in use", "utiliza_lead_time = 1", 1, MaterialLiberado, nullptr, "+12"},
    {"released, no lead time", "", 1, MaterialLiberado, nullptr, ""},
    {"direct application as such", "", 2, MaterialAplicacaoDireta, nullptr, ""},
    {"no material clears the forecast", "utiliza_lead_time = 1", 1, 0, nullptr, ""},
};

// The material field's exit as a table: the refusal with its text and the focus kept, or the
// material's names copied and the forecast of a new request set from the lead time or cleared.
TEST_F(SolicitacaoCompraTeste, MaterialExitChecksTheMaterial)
{
    for (const CasoMaterial &c : CasosMaterial) {
        SCOPED_TRACE(c.rotulo);
        SuiteDatabase::Get().Admin().Exec("UPDATE orbeq.config_orbeq SET utiliza_lead_time = 0, "
                                          "utiliza_baixa_solicit_compra = 0");
        if (*c.config)
            Config(c.config);
        NovaSolicitacao([&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
            Campo(f, "TIPO")->SetValue(Variant(c.tipo));
            Campo(f, "CODIGO_ALMOXARIFADO")->SetValue(Variant(Almoxarifado));
            const DateTime previsao = DateTime::EncodeDate(2030, 1, 1);
            Campo(f, "PREVISAO_ENTREGA")->SetValue(Variant(previsao));
            if (c.material)
                Campo(f, "CODIGO_MATERIAL")->SetValue(Variant(c.material));
            if (c.mensagem)
                dialogs->Expect(Message::Error, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(Sai([&] { f.DBEdit2Exit(); }), c.mensagem == nullptr);
            dialogs->Verify();
            const std::string esperado = c.previsao;
            if (esperado == "keep")
                EXPECT_EQ(Campo(f, "PREVISAO_ENTREGA")->AsDateTime().Value(), previsao.Value());
            else if (esperado.empty())
                EXPECT_TRUE(Campo(f, "PREVISAO_ENTREGA")->IsNull());
            else
                EXPECT_EQ(Campo(f, "PREVISAO_ENTREGA")->AsDateTime().Value(),
                          Campo(f, "DATA")->AsDateTime().DatePart().Value() + 12);
            if (!c.mensagem && c.material) {
                EXPECT_FALSE(Campo(f, "MATERIAL")->AsString().isEmpty());
                EXPECT_EQ(Campo(f, "GRUPO")->AsString(), "CHAPAS");
                EXPECT_EQ(Campo(f, "UNIDADE_MEDIDA")->AsString(), "UNIDADE");
            }
        });
    }
}

// The warehouse's exit: an unknown or inactive warehouse is cleared with its warning; one whose
// stock row of the material is inactive is refused; a good one shows its name.
TEST_F(SolicitacaoCompraTeste, WarehouseExitChecksTheWarehouse)
{
    const struct {
        int almoxarifado;
        Message tipo;
        const char *mensagem;
        const char *rotulo;
        bool limpa;
    } casos[] = {
        {70, Message::Warning, "Almoxarifado não cadastrado ou inativo no Sistema!", "", true},
        {999, Message::Warning, "Almoxarifado não cadastrado ou inativo no Sistema!", "", true},
        {AlmoxarifadoInativo, Message::Error,
         "Operação não permitida! Almoxarifado 51 desativado para o Material 100! Verifique o "
         "cadastro de Materiais!",
         "ANTIGO", false},
        {AlmoxarifadoFilial, Message::Error,
         "ATENÇÃO: O almoxarifado 60 não pertence a empresa 1, ou não pertence ao material 100! "
         "Por favor, verifique! ",
         "FILIAL", false},
        {Almoxarifado, Message::Error, nullptr, "CENTRAL", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.almoxarifado);
        NovaSolicitacao([&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
            Campo(f, "CODIGO_MATERIAL")->SetValue(Variant(MaterialLiberado));
            Campo(f, "CODIGO_ALMOXARIFADO")->SetValue(Variant(c.almoxarifado));
            if (c.mensagem)
                dialogs->Expect(c.tipo, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(Sai([&] { f.DBEdit13Exit(); }), c.mensagem == nullptr);
            dialogs->Verify();
            EXPECT_EQ(f.lblAlmoxarifado->text(), QString::fromUtf8(c.rotulo));
            EXPECT_EQ(Campo(f, "CODIGO_ALMOXARIFADO")->IsNull(), c.limpa);
        });
    }
}

// Moving from a warehouse that does not belong to the material to the material field, whose own
// exit refuses that warehouse too: the refusal is shown once, in a message box that takes the
// active window and gives it back as a real one does, and the focus stays in the warehouse; the
// material field is neither entered nor left (the two fields used to send the focus to each other
// until the stack ran out).
TEST_F(SolicitacaoCompraTeste, WarehouseRefusalLeavesTheMaterialFieldAlone)
{
    dialogs->MessagesSwitchWindows();
    const struct {
        const char *rotulo;
        Qt::FocusReason motivo;
    } casos[] = {
        {"by Tab", Qt::TabFocusReason},
        {"by a click", Qt::MouseFocusReason},
    };
    NovaSolicitacao([&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
        QApplication::setActiveWindow(&f);
        Campo(f, "CODIGO_MATERIAL")->SetValue(Variant(MaterialLiberado));
        Campo(f, "CODIGO_ALMOXARIFADO")->SetValue(Variant(AlmoxarifadoFilial));
        QStringList registro;
        // Each exit is logged; a runaway exchange is cut short so that the test fails instead
        // of overflowing the stack.
        const auto registra = [&](DBEdit *controle, const char *nome) {
            controle->OnEnter = [&registro, nome](QObject *) {
                registro << QStringLiteral("entra ") + nome;
            };
            controle->OnExit = [&registro, nome, saida = controle->OnExit](QObject *o) {
                registro << QStringLiteral("sai ") + nome;
                if (registro.size() <= 20)
                    saida(o);
            };
        };
        registra(f.DBEdit13, "almoxarifado");
        registra(f.DBEdit2, "material");
        f.DBEdit13->setFocus(Qt::TabFocusReason);
        for (const auto &c : casos) {
            SCOPED_TRACE(c.rotulo);
            registro.clear();
            dialogs->Expect(Message::Error,
                            "ATENÇÃO: O almoxarifado 60 não pertence a empresa 1, ou não pertence "
                            "ao material 100! Por favor, verifique! ");
            f.DBEdit2->setFocus(c.motivo);
            dialogs->Verify();
            EXPECT_EQ(registro, QStringList{"sai almoxarifado"});
            EXPECT_TRUE(f.DBEdit13->hasFocus());
        }
        // A warehouse that belongs to the material lets the focus go, and the material field is
        // entered.
        Campo(f, "CODIGO_ALMOXARIFADO")->SetValue(Variant(Almoxarifado));
        registro.clear();
        f.DBEdit2->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(registro, (QStringList{"sai almoxarifado", "entra material"}));
        EXPECT_TRUE(f.DBEdit2->hasFocus());
        for (DBEdit *controle : {f.DBEdit13, f.DBEdit2})
            controle->OnEnter = controle->OnExit = nullptr;
    });
}

// The account's exit under the unified chart for a direct-application request: unknown and
// inactive accounts, an account outside the valid list with the message of the list's first
// kind ('0': none configured for the group; '1': the group's configured accounts), and a valid
// one. Without the unified chart an unknown account says "Empenho".
TEST_F(SolicitacaoCompraTeste, AccountExitByKind)
{
    const struct {
        const char *rotulo;
        int unificado;
        bool configurada; // the group has its consumption account 3100 configured
        int conta;
        Message tipo;
        const char *mensagem;
        const char *descricao;
    } casos[] = {
        {"unknown, unified", 1, false, 9999, Message::Error, "Conta contábil inexistente !", ""},
        {"unknown", 0, false, 9999, Message::Error, "Empenho Inexistente !", ""},
        {"inactive", 1, false, 3400, Message::Warning, "Empenho Desativado!!", "DESATIVADO"},
        {"kind 0: another company's account", 1, false, 3300, Message::Warning,
         "Conta contábil inválida para esta empresa", ""},
        {"kind 0: any account of the company", 1, false, 3200, Message::Error, nullptr,
         "MANUTENCAO"},
        {"kind 1: not among the configured", 1, true, 3200, Message::Warning,
         "Conta contábil inválida para o material informado (Material: CHAPA SOB MEDIDA).\rSó "
         "serão permitidas o uso das contas contábeis configuradas na aba \"Consumo\" do cadastro "
         "do grupo deste material(Grupo: CHAPAS).",
         ""},
        {"kind 1: configured", 1, true, 3100, Message::Error, nullptr, "CONSUMO"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.rotulo);
        SuiteDatabase::Get().Admin().Exec(
            "DELETE FROM orbeq_mat.grupo_objeto_empenho; UPDATE orbeq.config_orbeq SET "
            "plano_contas_unificado = " +
            std::to_string(c.unificado));
        if (c.configurada)
            SuiteDatabase::Get().Admin().Exec(
                "INSERT INTO orbeq_mat.grupo_objeto_empenho VALUES (10, 1, 3100, NULL)");
        NovaSolicitacao([&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
            Campo(f, "TIPO")->SetValue(Variant(2));
            f.AdrockDBRadioGroup1Click();
            ASSERT_TRUE(f.ClassificacaoConsumoVisivel());
            Campo(f, "CODIGO_MATERIAL")->SetValue(Variant(MaterialAplicacaoDireta));
            Campo(f, "CODIGO_ALMOXARIFADO")->SetValue(Variant(Almoxarifado));
            ASSERT_TRUE(Sai([&] { f.DBEdit2Exit(); }));
            Campo(f, "CODIGO_EMPENHO")->SetValue(Variant(c.conta));
            if (c.mensagem)
                dialogs->Expect(c.tipo, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(Sai([&] { f.DBEdit14Exit(); }), c.mensagem == nullptr);
            dialogs->Verify();
            EXPECT_EQ(f.lblEmpenho->text(), QString::fromUtf8(c.descricao));
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Under the unified chart the form takes its height with the classification group when the type
// turns to direct application while it is open, and without it back on stock, its fixed border
// notwithstanding.
TEST_F(SolicitacaoCompraTeste, HeightFollowsTheClassificationGroup)
{
    Config("plano_contas_unificado = 1");
    NovaSolicitacao([&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
        const int grupo = f.GroupBox1->sizeHint().height();
        EXPECT_GT(grupo, 0);
        EXPECT_EQ(f.height(), 660 - grupo);
        Campo(f, "TIPO")->SetValue(Variant(2));
        f.AdrockDBRadioGroup1Click();
        EXPECT_EQ(f.height(), 660);
        Campo(f, "TIPO")->SetValue(Variant(1));
        f.AdrockDBRadioGroup1Click();
        EXPECT_EQ(f.height(), 660 - grupo);
        EXPECT_EQ(f.minimumSize(), f.maximumSize());
    });
}

// Under the unified chart "Classificação Consumo" shows for direct application only, with the
// account captioned "Conta Contábil"; without it the group always shows, captioned "Empenho".
// Choosing "Estoque" clears the work order and turns it off.
TEST_F(SolicitacaoCompraTeste, ClassificationFollowsTheType)
{
    for (const int unificado : {1, 0}) {
        SCOPED_TRACE(unificado);
        Config("plano_contas_unificado = " + std::to_string(unificado));
        NovaSolicitacao([&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
            EXPECT_EQ(f.ClassificacaoConsumoVisivel(), unificado == 0);
            EXPECT_EQ(f.LabelEmpenho->text(), unificado ? "Conta Contábil" : "Empenho");
            EXPECT_FALSE(f.edtOrdemServico->isEnabled());
            Campo(f, "TIPO")->SetValue(Variant(2));
            f.AdrockDBRadioGroup1Click();
            EXPECT_TRUE(f.ClassificacaoConsumoVisivel());
            EXPECT_TRUE(f.edtOrdemServico->isEnabled());
            Campo(f, "SEQUENCIAL_ORDEM_SERVICO")->SetValue(Variant(1));
            ASSERT_TRUE(Sai([&] { f.edtOrdemServicoExit(); }));
            EXPECT_EQ(f.txtOrdemServico->text(), "TROCA DE ROLAMENTOS");
            Campo(f, "TIPO")->SetValue(Variant(1));
            f.AdrockDBRadioGroup1Click();
            EXPECT_EQ(f.ClassificacaoConsumoVisivel(), unificado == 0);
            EXPECT_FALSE(f.edtOrdemServico->isEnabled());
            EXPECT_TRUE(Campo(f, "SEQUENCIAL_ORDEM_SERVICO")->IsNull());
            EXPECT_TRUE(f.txtOrdemServico->text().isEmpty());
        });
    }
}

// A group with exactly one valid account fills it in by itself when the material is given.
TEST_F(SolicitacaoCompraTeste, SingleValidAccountIsProposed)
{
    SuiteDatabase::Get().Admin().Exec(
        "INSERT INTO orbeq_mat.grupo_objeto_empenho VALUES (10, 1, 3100, NULL)");
    NovaSolicitacao([&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
        Campo(f, "TIPO")->SetValue(Variant(2));
        Campo(f, "CODIGO_MATERIAL")->SetValue(Variant(MaterialAplicacaoDireta));
        Campo(f, "CODIGO_ALMOXARIFADO")->SetValue(Variant(Almoxarifado));
        Campo(f, "CODIGO_EMPENHO")->Clear();
        // The configured rows alone give no proposal for a direct request.
        ASSERT_TRUE(Sai([&] { f.DBEdit2Exit(); }));
        EXPECT_TRUE(Campo(f, "CODIGO_EMPENHO")->IsNull());
    });
    SuiteDatabase::Get().Admin().Exec("DELETE FROM orbeq_mat.grupo_objeto_empenho;"
                                      "UPDATE orbeq_ger.empenho SET tipo_empenho_financeiro = 0 "
                                      "WHERE codigo_empenho <> 3100");
    NovaSolicitacao([&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
        Campo(f, "TIPO")->SetValue(Variant(2));
        Campo(f, "CODIGO_MATERIAL")->SetValue(Variant(MaterialAplicacaoDireta));
        Campo(f, "CODIGO_ALMOXARIFADO")->SetValue(Variant(Almoxarifado));
        ASSERT_TRUE(Sai([&] { f.DBEdit2Exit(); }));
        EXPECT_EQ(Campo(f, "CODIGO_EMPENHO")->AsString(), "3100");
        EXPECT_EQ(f.lblEmpenho->text(), "CONSUMO");
    });
    SuiteDatabase::Get().Admin().Exec(
        "UPDATE orbeq_ger.empenho SET tipo_empenho_financeiro = 1");
}

// The cost object's exit: unknown (two messages), inactive, and a known one.
TEST_F(SolicitacaoCompraTeste, CostObjectExit)
{
    NovaSolicitacao([&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
        Campo(f, "CODIGO_OBJETO_CUSTO_ORCAMENTO")->SetValue(Variant(999));
        dialogs->Expect(Message::Error, "Objeto de Custo Inexistente !");
        dialogs->Expect(Message::Warning, "Objeto de Custo não esta Ativo!!");
        EXPECT_FALSE(Sai([&] { f.DBEdit12Exit(); }));
        Campo(f, "CODIGO_OBJETO_CUSTO_ORCAMENTO")->SetValue(Variant(9));
        dialogs->Expect(Message::Warning, "Objeto de Custo não esta Ativo!!");
        EXPECT_FALSE(Sai([&] { f.DBEdit12Exit(); }));
        Campo(f, "CODIGO_OBJETO_CUSTO_ORCAMENTO")->SetValue(Variant(10));
        EXPECT_TRUE(Sai([&] { f.DBEdit12Exit(); }));
        EXPECT_EQ(f.lblObjetoCusto->text(), "MANUTENCAO");
        dialogs->Verify();
    });
}

// The searches list what the field may take: the user's active cost objects (those of an
// account allowing several only when the unified chart is in force), and the materials of the
// typed warehouse the user may request, never a blocked one; the choice fills the field.
TEST_F(SolicitacaoCompraTeste, SearchesListWhatTheFieldMayTake)
{
    const auto oferecidos = [&](std::function<void()> abre, const char *coluna, int escolha) {
        std::vector<std::string> r;
        dialogs->ExpectModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal &p) {
            if (p.Word_Search->isVisibleTo(&p))
                p.B_Pesquisa->click();
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                r.push_back(p.Query->FieldByName(coluna)->AsString().toStdString());
            ASSERT_TRUE(p.Query->Locate(coluna, Variant(escolha)));
            p.SetModalResult(mrOk);
        });
        abre();
        dialogs->Verify();
        return r;
    };
    NovaSolicitacao([&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
        EXPECT_EQ(oferecidos([&] { f.SpeedButton4->click(); }, "Objeto de Custo", 10),
                  (std::vector<std::string>{"7", "8", "10"}));
        EXPECT_EQ(Campo(f, "CODIGO_OBJETO_CUSTO_ORCAMENTO")->AsString(), "10");
        EXPECT_EQ(f.lblObjetoCusto->text(), "MANUTENCAO");
        // The unified chart with an account allowing two cost objects lists those two only.
        f.plano_contas_unificado = 1;
        Campo(f, "CODIGO_EMPENHO")->SetValue(Variant(3200));
        f.verifica_conta_contabil(Variant(3200));
        EXPECT_EQ(oferecidos([&] { f.SpeedButton4->click(); }, "Objeto de Custo", 7),
                  (std::vector<std::string>{"7", "10"}));
        f.plano_contas_unificado = 0;
        Campo(f, "CODIGO_EMPRESA")->SetValue(Variant(2));
        Campo(f, "CODIGO_ALMOXARIFADO")->SetValue(Variant(AlmoxarifadoFilial));
        EXPECT_EQ(oferecidos([&] { f.SpeedButton6->click(); }, "Código", MaterialLiberado),
                  (std::vector<std::string>{"100"}));
        Campo(f, "CODIGO_EMPRESA")->SetValue(Variant(1));
        Campo(f, "CODIGO_ALMOXARIFADO")->SetValue(Variant(Almoxarifado));
        // Stock requests leave out direct-application materials; the blocked one never shows.
        const auto materiais =
            oferecidos([&] { f.SpeedButton6->click(); }, "Código", MaterialLiberado);
        EXPECT_EQ(std::count(materiais.begin(), materiais.end(), "104"), 0);
        EXPECT_EQ(std::count(materiais.begin(), materiais.end(), "105"), 0);
        EXPECT_EQ(std::count(materiais.begin(), materiais.end(), "101"), 1);
        EXPECT_EQ(Campo(f, "MATERIAL")->AsString(), "CHAPA 3MM");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Saving a request dated after its forecast says so with both dates and writes nothing; no
// forecast at all is refused first.
TEST_F(SolicitacaoCompraTeste, SavingChecksTheForecastAgainstTheDate)
{
    InsereSolicitacao(1, "aprovado, previsao_entrega", "'P', DATE '2024-05-01'");
    CriaLista();
    lista->situacao = "A";
    dialogs->ExpectModal<TF_Detalhe_Solicitacao_Compra2_Novo>(
        [&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
            dialogs->Expect(Message::Warning,
                            "A data de solicitação (10/05/2024)\rnão pode ser maior do que a\r"
                            "data prevista para entrega (01/05/2024).");
            f.B_Grava->click();
            dialogs->Verify();
            EXPECT_EQ(f.ModalResult(), mrNone);
            Campo(f, "PREVISAO_ENTREGA")->Clear();
            dialogs->Expect(Message::Error, "Atenção! A Previsão de Entrega deve ser preenchida. "
                                            "Por favor, verifique!");
            f.B_Grava->click();
            dialogs->Verify();
            Campo(f, "PREVISAO_ENTREGA")->SetValue(Variant(DateTime::EncodeDate(2024, 5, 10)));
            EXPECT_EQ(f.ModalResult(), mrNone);
            f.B_Grava->click();
            EXPECT_NE(f.ModalResult(), mrNone);
        });
    lista->B_AlteraClick();
    dialogs->Verify();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(Valor("SELECT to_char(previsao_entrega, 'DD/MM/YYYY') "
                    "FROM orbeq_mat.solicitacao_compra"),
              "10/05/2024");
}

// Two users on one request: what the other saved after this form read it is never written over.
// The save is refused with a message, the typed brand stays on screen and the other user's
// change stays in the database. An approval given meanwhile is taken into the row instead (the
// rule book reads the stored approval), and a row nobody touched saves as before.
TEST_F(SolicitacaoCompraTeste, SaveNeverRevertsAnotherUsersChange)
{
    struct Caso {
        const char *rotulo;
        const char *outroUsuario; // empty: nothing
        const char *mensagem;     // nullptr: saved
        Linhas esperado;          // quantity, brand, observation, approval afterwards
    };
    const Caso casos[] = {
        {"nobody else saved", "", nullptr, {{"10.0000", "MARCA NOVA", "", "P"}}},
        {"the other changed the quantity",
         "UPDATE orbeq_mat.solicitacao_compra SET quantidade = 20",
         "ATENÇÃO! Esta Solicitação de Compra foi alterada por outro usuário! Por favor, saia e "
         "entre novamente nesta Solicitação de Compra para Atualizar sua tela!",
         {{"20.0000", "", "", "P"}}},
        {"the other changed the brand too",
         "UPDATE orbeq_mat.solicitacao_compra SET marca = 'MARCA DO OUTRO', observacao = 'VER'",
         "ATENÇÃO! Esta Solicitação de Compra foi alterada por outro usuário! Por favor, saia e "
         "entre novamente nesta Solicitação de Compra para Atualizar sua tela!",
         {{"10.0000", "MARCA DO OUTRO", "VER", "P"}}},
        {"the other approved it",
         "UPDATE orbeq_mat.solicitacao_compra SET aprovado = 'S', data_aprovacao = "
         "trunc(sysdate())",
         nullptr,
         {{"10.0000", "MARCA NOVA", "", "S"}}},
        {"the other deleted it",
         "DELETE FROM orbeq_mat.solicitacao_compra",
         "ATENÇÃO! Esta Solicitação de Compra foi excluída por outro usuário. Por favor verifique.",
         {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        TearDown();
        SetUp();
        InsereSolicitacao(1, "aprovado, previsao_entrega", "'P', DATE '2024-05-20'");
        CriaLista();
        lista->situacao = "A";
        auto outro = ConexaoDeUsuario(Solicitante);
        outro->Exec("SET statement_timeout = 5000");
        dialogs->ExpectModal<TF_Detalhe_Solicitacao_Compra2_Novo>(
            [&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
                Campo(f, "MARCA")->SetAsString("MARCA NOVA");
                if (*caso.outroUsuario)
                    outro->Exec(caso.outroUsuario);
                if (!caso.mensagem) {
                    f.B_Grava->click();
                    EXPECT_NE(f.ModalResult(), mrNone);
                    return;
                }
                dialogs->Expect(Message::Error, QString::fromUtf8(caso.mensagem));
                f.B_Grava->click();
                dialogs->Verify();
                EXPECT_EQ(f.ModalResult(), mrNone);
                EXPECT_EQ(f.MainTable->State(), dsEdit);
                EXPECT_EQ(Campo(f, "MARCA")->AsString(), "MARCA NOVA");
                // The lock went with the refusal: the other user is not kept waiting.
                outro->Exec("UPDATE orbeq_mat.solicitacao_compra SET marca = marca");
                Fecha(f);
            });
        lista->B_AlteraClick();
        dialogs->Verify();
        EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
        EXPECT_EQ(Linhas_("SELECT quantidade, marca, observacao, aprovado FROM "
                          "orbeq_mat.solicitacao_compra"),
                  caso.esperado);
    }
}

// A request in a process cannot change its material or quantity; an approved one has its data
// controls off, viewing attachments and leaving still on.
TEST_F(SolicitacaoCompraTeste, ProcessAndApprovalLockTheControls)
{
    InsereSolicitacao(1, "aprovado, ano_processo, numero_processo", "'P', 2024, 40");
    InsereSolicitacao(2, "aprovado, data_aprovacao", "'S', DATE '2024-05-11'");
    CriaLista();
    lista->situacao = "A";
    for (const int numero : {1, 2}) {
        SCOPED_TRACE(numero);
        ASSERT_TRUE(lista->MainTable->Locate("NUMERO_SOLICITACAO", Variant(numero)));
        dialogs->ExpectModal<TF_Detalhe_Solicitacao_Compra2_Novo>(
            [&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
                EXPECT_FALSE(f.DBEdit2->isEnabled());
                EXPECT_FALSE(f.DBEdit3->isEnabled());
                EXPECT_FALSE(f.SpeedButton6->isEnabled());
                EXPECT_EQ(f.DBEdit5->isEnabled(), numero == 1);
                EXPECT_EQ(f.DBEdit13->isEnabled(), numero == 1);
                EXPECT_EQ(f.DBMemo1->isEnabled(), numero == 1);
                EXPECT_EQ(f.B_AdicionaAnexo->isEnabled(), numero == 1);
                EXPECT_TRUE(f.B_VisualizaAnexo->isEnabled());
                EXPECT_TRUE(f.B_Sair->isEnabled());
                EXPECT_FALSE(f.AdrockDBRadioGroup1->isEnabled());
                Fecha(f);
            });
        lista->B_AlteraClick();
        dialogs->Verify();
    }
}

// The server functions behind the stock figures, each over rows the test writes.
TEST_F(SolicitacaoCompraTeste, StockFigureFunctions)
{
    SuiteDatabase::Get().Admin().Exec(R"(
UPDATE orbeq_mat.estoque SET quantidade_atual = 40 WHERE codigo_material = 100;
INSERT INTO orbeq_mat.saldo_estoque VALUES
    (100, 50, DATE '2024-05-01', 7), (100, 50, DATE '2024-04-01', 5), (100, 50, DATE '2024-03-01', 4),
    (100, 50, DATE '2024-02-01', 3), (100, 50, DATE '2024-01-01', 100), (100, 60, DATE '2024-04-01', 1000);
INSERT INTO orbeq_mat.nota_entrada (sequencial_nota_entrada, data_entrada, codigo_empresa) VALUES
    (1, DATE '2024-04-02', 1), (2, DATE '2024-05-20', 1), (3, DATE '2024-04-03', 2);
INSERT INTO orbeq_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada,
    codigo_material, quantidade, valor_total) VALUES
    (1, 1, 100, 4, 50), (2, 2, 100, 2, 99), (3, 3, 100, 1, 999);
INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, sequencial_ordem_compra,
    codigo_empresa, codigo_fornecedor, aprovado, data_baixa) VALUES
    (2024, 1, 1, 1, 1, 'S', NULL), (2024, 2, 2, 1, 1, NULL, NULL), (2024, 3, 3, 1, 1, 'S', DATE '2024-05-01');
INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra,
    codigo_material, quantidade, quantidade_recebida) VALUES
    (11, 2024, 1, 100, 10, 4), (21, 2024, 2, 100, 50, 0), (31, 2024, 3, 100, 70, 0);
)");
    InsereSolicitacao(1, "aprovado", "'S'");
    InsereSolicitacao(2, "aprovado", "'P'");
    InsereSolicitacao(3, "aprovado", "'N'");
    InsereSolicitacao(4, "aprovado, id_item_compra", "'S', 11");
    InsereSolicitacao(5, "aprovado, data_baixa", "'S', DATE '2024-05-11'");
    SuiteDatabase::Get().Admin().Exec(
        "UPDATE orbeq_mat.solicitacao_compra SET quantidade = numero_solicitacao;"
        "UPDATE orbeq_mat.solicitacao_compra SET data = DATE '2024-06-01' WHERE numero_solicitacao "
        "= 2");
    const struct {
        const char *chamada;
        const char *resultado;
    } casos[] = {
        {"orbeq_mat.estoque_atual_almoxarifado(100, 50, sysdate())", "40.0000"},
        {"orbeq_mat.estoque_atual_almoxarifado(100, 51, sysdate())", "0"},
        {"orbeq_mat.saidas(100, DATE '2024-04-15', DATE '2024-05-02', 1)", "12.0000"},
        {"orbeq_mat.saidas(100, DATE '2024-04-15', DATE '2024-05-02', 2)", "1000.0000"},
        {"round(pkg_solicitacao_compra.consumo_medio_trimestre(100, DATE '2024-05-20', 1), 4)",
         "4.0000"},
        {"pkg_solicitacao_compra.quantidade_solicitacao(100, 0, 1, DATE '2024-05-31', 0, 0)",
         "1.0000"},
        {"pkg_solicitacao_compra.quantidade_solicitacao(100, 50, 1, DATE '2024-06-01', 2024, 1)",
         "2.0000"},
        {"pkg_solicitacao_compra.quantidade_solicitacao(100, 60, 1, DATE '2024-06-01', 0, 0)", "0"},
        {"pkg_solicitacao_compra.valor_ultima_compra(100, DATE '2024-05-01', 1)",
         "12.5000000000000000"},
        {"pkg_solicitacao_compra.valor_ultima_compra(100, DATE '2024-05-31', 1)",
         "49.5000000000000000"},
        {"pkg_solicitacao_compra.valor_ultima_compra(100, DATE '2024-01-01', 1)", ""},
        {"pkg_ordem_compra.quantidade_pendente(100, 1)", "6.0000"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.chamada);
        EXPECT_EQ(Valor(std::string("SELECT (") + c.chamada + ")::text"), c.resultado);
    }
}

// The figures shown: "0.00" without a material; the query's values in "###,##0.00"; the pending
// button only with requests pending.
TEST_F(SolicitacaoCompraTeste, StockFiguresAndThePendingButton)
{
    SuiteDatabase::Get().Admin().Exec(R"(
UPDATE orbeq_mat.estoque SET quantidade_atual = 1234.5, estoque_minimo = 3, estoque_maximo = 30
 WHERE codigo_material = 100 AND codigo_almoxarifado = 50;
INSERT INTO orbeq_mat.saldo_estoque VALUES
    (100, 50, trunc(sysdate(), 'MM'), 7), (100, 50, add_months(trunc(sysdate(), 'MM'), -1), 5);
)");
    NovaSolicitacao([&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
        f.AtualizaDadosEstoque();
        EXPECT_EQ(f.lblEstoqueAtual->text(), "0.00");
        EXPECT_FALSE(f.B_SolicitacoesPendentes->isVisibleTo(&f));
        Campo(f, "CODIGO_MATERIAL")->SetValue(Variant(MaterialLiberado));
        Campo(f, "CODIGO_ALMOXARIFADO")->SetValue(Variant(Almoxarifado));
        f.AtualizaDadosEstoque();
        EXPECT_EQ(f.lblEstoqueAtual->text(), "1.234,50");
        EXPECT_EQ(f.lblEstoqueMinimo->text(), "3,00");
        EXPECT_EQ(f.lblEstoqueMaximo->text(), "30,00");
        EXPECT_EQ(f.lblConsumoMesAtual->text(), "7,00");
        EXPECT_EQ(f.lblConsumoMesAnterior->text(), "5,00");
        EXPECT_EQ(f.lblSolicitacoesPendentes->text(), "0,00");
        EXPECT_FALSE(f.B_SolicitacoesPendentes->isVisibleTo(&f));
        SuiteDatabase::Get().Admin().Exec(
            "INSERT INTO orbeq_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, "
            "codigo_empresa, codigo_material, quantidade, data, aprovado, codigo_almoxarifado) "
            "VALUES (2024, 1, 1, 100, 0.004, DATE '2024-01-01', 'S', 50)");
        f.AtualizaDadosEstoque();
        // A figure too small to show as anything but zero still is a pending request.
        EXPECT_EQ(f.lblSolicitacoesPendentes->text(), "0,00");
        EXPECT_TRUE(f.B_SolicitacoesPendentes->isVisibleTo(&f));
    });
}

// ---- attachments

class AnexoTeste : public SolicitacaoCompraTeste {
protected:
    void SetUp() override
    {
        SolicitacaoCompraTeste::SetUp();
        InsereSolicitacao(1, "aprovado", "'P'");
        ASSERT_TRUE(pasta.isValid());
    }

    QString Arquivo(const QString &nome, const QByteArray &conteudo)
    {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        return caminho;
    }

    // Works the entry form on the stored request.
    void Altera(const std::function<void(TF_Detalhe_Solicitacao_Compra2_Novo &)> &drive)
    {
        if (!lista)
            CriaLista();
        lista->situacao = "A";
        ASSERT_TRUE(lista->MainTable->Locate("NUMERO_SOLICITACAO", Variant(1)));
        dialogs->ExpectModal<TF_Detalhe_Solicitacao_Compra2_Novo>(
            [&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
                drive(f);
                if (f.isVisible())
                    Fecha(f);
            });
        lista->B_AlteraClick();
        dialogs->Verify();
    }

    QTemporaryDir pasta;
};

// Every byte value and an empty file go into the database and come back unchanged, stored under
// their base name with the send flag on; viewing writes them into a private folder (0700) as
// files no one else can read or run (0600), and the folder goes when the form closes.
TEST_F(AnexoTeste, BytesStoredAndViewedUnchanged)
{
    QByteArray todos;
    for (int i = 0; i < 256; ++i)
        todos.append(char(i));
    todos += todos;
    const QString cheio = Arquivo("todos.bin.pdf", todos);
    const QString vazio = Arquivo("vazio.txt", QByteArray());
    QString pastaVista;
    Altera([&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
        for (const QString &caminho : {cheio, vazio}) {
            dialogs->ExpectOpenFile().Answer(caminho);
            f.B_AdicionaAnexo->click();
        }
        // The request being changed was saved first and is back in edit.
        EXPECT_EQ(f.MainTable->State(), dsEdit);
        ASSERT_EQ(f.Q_Anexos->RecordCount(), 2);
        for (int linha = 0; linha < 2; ++linha) {
            f.Q_Anexos->MoveTo(linha);
            f.B_VisualizaAnexo->click();
        }
        ASSERT_EQ(dialogs->OpenedDocuments().size(), 2);
        const QString lido = dialogs->OpenedDocuments()[0];
        pastaVista = QFileInfo(lido).absolutePath();
        QFile a(lido);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.readAll(), todos);
        EXPECT_EQ(QFileInfo(dialogs->OpenedDocuments()[1]).size(), 0);
        struct stat info {};
        ASSERT_EQ(stat(QFile::encodeName(pastaVista).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        ASSERT_EQ(stat(QFile::encodeName(lido).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    });
    EXPECT_FALSE(QFileInfo::exists(pastaVista));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(Linhas_("SELECT nome_arquivo, length(anexo)::text, enviar_fornecedor::text, usuario, "
                      "(data = trunc(sysdate()))::text FROM orbeq_mat.solicitacao_compra_anexos "
                      "ORDER BY 1"),
              (Linhas{{"todos.bin.pdf", "512", "1", Solicitante, "true"},
                      {"vazio.txt", "0", "1", Solicitante, "true"}}));
    EXPECT_EQ(Valor("SELECT (anexo = (SELECT string_agg(set_byte('\\x00'::bytea, 0, i % 256), "
                    "''::bytea ORDER BY i) FROM generate_series(0, 511) i))::text "
                    "FROM orbeq_mat.solicitacao_compra_anexos WHERE nome_arquivo = 'todos.bin.pdf'"),
              "true");
}

// A stored name with folders lands in the private folder under its base name only; files that
// run code are refused on viewing.
TEST_F(AnexoTeste, StoredNamesNeverLeaveThePrivateFolder)
{
    SuiteDatabase::Get().Admin().Exec(R"(
INSERT INTO orbeq_mat.solicitacao_compra_anexos (id_solicitacao_compra_anexos, ano_solicitacao,
    numero_solicitacao, nome_arquivo, anexo, enviar_fornecedor) VALUES
    (1, 2024, 1, '../../x.txt', 'conteudo', 1),
    (2, 2024, 1, 'C:\temp\..\instalar.desktop', '[Desktop Entry]', 1),
    (3, 2024, 1, 'leia.txt', '#!/bin/sh', 1),
    (4, 2024, 1, 'planilha.xyz', 'dados', 1);
)");
    Altera([&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
        f.Q_Anexos->MoveTo(0);
        f.B_VisualizaAnexo->click();
        ASSERT_EQ(dialogs->OpenedDocuments().size(), 1);
        const QFileInfo visto(dialogs->OpenedDocuments()[0]);
        EXPECT_EQ(visto.fileName(), "x.txt");
        EXPECT_TRUE(visto.absolutePath().startsWith(QDir::tempPath() + "/vex-anexos-"));
        EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + "/x.txt"));
        f.Q_Anexos->MoveTo(1);
        dialogs->Expect(Message::Error, MensagemAnexoExecutavel("instalar.desktop"));
        f.B_VisualizaAnexo->click();
        f.Q_Anexos->MoveTo(2);
        dialogs->Expect(Message::Error, MensagemAnexoExecutavel("leia.txt"));
        f.B_VisualizaAnexo->click();
        f.Q_Anexos->MoveTo(3);
        dialogs->Expect(Message::Error,
                        "O arquivo planilha.xyz não é um documento e não será aberto.");
        f.B_VisualizaAnexo->click();
        dialogs->Verify();
        EXPECT_EQ(dialogs->OpenedDocuments().size(), 1);
    });
}

// Adding refuses files that run code and files above 100 MB, naming them, and writes nothing;
// above the company's limit the file is kept with a warning.
TEST_F(AnexoTeste, AddingRefusesCodeAndOversizedFiles)
{
    SuiteDatabase::Get().Admin().Exec("INSERT INTO orbeq_mat.parametro_materiais "
                                      "(id_parametro_materiais, codigo_empresa, "
                                      "tamanho_maximo_anexo) VALUES (1, 1, 0.01)");
    const QString script = Arquivo("rotina.sh", "echo oi");
    const QString disfarcado = Arquivo("nota.pdf", "\x7f" "ELF\x02\x01");
    const QString grande = pasta.filePath("grande.pdf");
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(LimiteAnexoBytes + 1024 * 1024));
    }
    const QString medio = Arquivo("medio.pdf", QByteArray(20 * 1024, 'a'));
    Altera([&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
        dialogs->ExpectOpenFile().Answer(script);
        dialogs->Expect(Message::Error, MensagemAnexoExecutavel("rotina.sh"));
        f.B_AdicionaAnexo->click();
        dialogs->ExpectOpenFile().Answer(disfarcado);
        dialogs->Expect(Message::Error, MensagemAnexoExecutavel("nota.pdf"));
        f.B_AdicionaAnexo->click();
        dialogs->ExpectOpenFile().Answer(grande);
        dialogs->Expect(Message::Error,
                        "O arquivo grande.pdf tem 101,00 MB e passa do limite de 100 MB dos "
                        "anexos.");
        f.B_AdicionaAnexo->click();
        dialogs->ExpectOpenFile().Answer(medio);
        dialogs->Expect(Message::Warning,
                        "O arquivo medio.pdf tem 0,02 MB, acima do tamanho máximo de anexo da "
                        "empresa (0,01 MB): ele será gravado, mas não irá no e-mail da ordem de "
                        "compra.");
        f.B_AdicionaAnexo->click();
        dialogs->ExpectOpenFile().Cancel();
        f.B_AdicionaAnexo->click();
        dialogs->Verify();
    });
    EXPECT_EQ(Linhas_("SELECT nome_arquivo FROM orbeq_mat.solicitacao_compra_anexos"),
              (Linhas{{"medio.pdf"}}));
}

// The description and the send flag are written when the row is posted (also by closing); a
// delete asks first and only Yes deletes.
TEST_F(AnexoTeste, DescriptionSendFlagAndDelete)
{
    SuiteDatabase::Get().Admin().Exec(R"(
INSERT INTO orbeq_mat.solicitacao_compra_anexos (id_solicitacao_compra_anexos, ano_solicitacao,
    numero_solicitacao, nome_arquivo, anexo, enviar_fornecedor) VALUES
    (1, 2024, 1, 'a.pdf', 'a', 1), (2, 2024, 1, 'b.pdf', 'b', 1);
)");
    Altera([&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
        DBGrid *grade = f.DBGridAnexos;
        f.Q_Anexos->MoveTo(0);
        grade->Model()->setData(
            grade->Model()->index(0, grade->ColumnIndex("ENVIAR_FORNECEDOR")), Qt::Unchecked,
            Qt::CheckStateRole);
        grade->Model()->setData(grade->Model()->index(0, grade->ColumnIndex("OBSERVACAO")),
                                "Desenho", Qt::EditRole);
        f.Q_Anexos->MoveTo(1);
        dialogs->Expect(Message::Confirmation, "Deseja excluir o arquivo?").Answer(mrNo);
        f.B_ExcluiAnexo->click();
        EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.solicitacao_compra_anexos"), "2");
        dialogs->Expect(Message::Confirmation, "Deseja excluir o arquivo?").Answer(mrYes);
        f.B_ExcluiAnexo->click();
        dialogs->Verify();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(Linhas_("SELECT id_solicitacao_compra_anexos::text, observacao, "
                      "enviar_fornecedor::text FROM orbeq_mat.solicitacao_compra_anexos"),
              (Linhas{{"1", "Desenho", "0"}}));
}

// ---- the read-only view of the request picker

// The picker's view shows one request with its controls off, "Novo" and "Grava" hidden and the
// attachment view on; its menu's "Novo" and "Grava" still enter a new request through the rule
// book. A text typed where a code goes is refused by the field and changes nothing.
TEST_F(SolicitacaoCompraTeste, ReadOnlyViewThenNewRequestFromItsMenu)
{
    InsereSolicitacao(1, "aprovado, data_aprovacao, observacao, previsao_entrega",
                      "'S', DATE '2024-05-11', 'Chapas da prensa', DATE '2024-06-01'");
    SuiteDatabase::Get().Admin().Exec(
        "INSERT INTO orbeq_mat.solicitacao_compra_anexos (id_solicitacao_compra_anexos, "
        "ano_solicitacao, numero_solicitacao, nome_arquivo, anexo) VALUES "
        "(1, 2024, 1, 'desenho.pdf', 'pdf')");
    dialogs->ExpectModal<TF_Detalhe_Solicitacao_Compra2_Novo>(
        [&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
            EXPECT_EQ(f.MainTable->RecordCount(), 1);
            EXPECT_EQ(f.MainTable->State(), dsBrowse);
            EXPECT_EQ(f.DBMemo1->toPlainText(), "Chapas da prensa");
            EXPECT_TRUE(f.DBMemo1->ReadOnly());
            EXPECT_TRUE(f.AdrockDBRadioGroup1->ReadOnly());
            EXPECT_TRUE(f.DBEdit2->ReadOnly() || !f.DBEdit2->isEnabled());
            EXPECT_FALSE(f.B_Novo->isVisibleTo(&f));
            EXPECT_FALSE(f.B_Grava->isVisibleTo(&f));
            EXPECT_FALSE(f.B_AdicionaAnexo->isEnabled());
            EXPECT_FALSE(f.B_ExcluiAnexo->isEnabled());
            EXPECT_FALSE(f.DBCheckBox1->isEnabled());
            EXPECT_TRUE(f.B_VisualizaAnexo->isEnabled());
            EXPECT_TRUE(f.B_Sair->isEnabled());
            f.B_VisualizaAnexo->click();
            EXPECT_EQ(QFileInfo(dialogs->OpenedDocuments().value(0)).fileName(), "desenho.pdf");

            // A code field takes no text: the field refuses it and nothing reaches the server.
            f.Novo1->trigger();
            ASSERT_EQ(f.MainTable->State(), dsInsert);
            EXPECT_TRUE(f.DBEdit2->isEnabled());
            EXPECT_FALSE(f.DBEdit2->ReadOnly());
            EXPECT_THROW(
                Campo(f, "CODIGO_MATERIAL")->SetText("100; DELETE FROM orbeq_mat.solicitacao_compra"),
                ConvertError);
            EXPECT_TRUE(Campo(f, "CODIGO_MATERIAL")->IsNull());
            EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_mat.solicitacao_compra"), "1");

            // As a user types it: the material first (its exit clears the forecast of a new
            // request), then the forecast.
            PreencheValida(f);
            ASSERT_TRUE(Sai([&] { f.DBEdit2Exit(); }));
            EXPECT_TRUE(Campo(f, "PREVISAO_ENTREGA")->IsNull());
            Campo(f, "PREVISAO_ENTREGA")
                ->SetValue(Variant(Campo(f, "DATA")->AsDateTime().DatePart() + 3.0));
            // The request on view is of the same material and still pending.
            dialogs
                ->Expect(Message::Confirmation,
                         "Já existem Solicitações de Compra/Ordens de Compra pendentes deste "
                         "material. Realmente deseja continuar? ")
                .Answer(mrYes);
            f.Grava1->trigger();
        });
    TF_Solicitacao_Compra2_Novo::ExibeSolicitacao(nullptr, Variant(1), Variant(2024), Variant(1));
    dialogs->Verify();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    // The list of the view is gone with it.
    EXPECT_EQ(F_Solicitacao_Compra2_Novo, nullptr);
    EXPECT_EQ(F_Detalhe_Solicitacao_Compra2_Novo, nullptr);
    EXPECT_EQ(Linhas_("SELECT numero_solicitacao::text, aprovado, codigo_empenho::text "
                      "FROM orbeq_mat.solicitacao_compra ORDER BY 1"),
              (Linhas{{"1", "S", ""}, {"7001", "S", "1110"}}));
}

// Every editable place of a new request, fed the inputs users type: no message carries the
// server's text, English or an internal column name.
TEST_F(SolicitacaoCompraTeste, ProbeOfTheEntryForm)
{
    NovaSolicitacao([&](TF_Detalhe_Solicitacao_Compra2_Novo &f) {
        ComFormularioDeErro erro;
        const auto desfaz = [&] {
            // A new request again, as the form holds it.
            DesfazDados(f);
            if (f.MainTable->State() == dsBrowse)
                f.MainTable->Insert();
        };
        desfaz();
        SondaSemDefeitos(f, desfaz, 6);
        DesfazDados(f);
    });
}

} // namespace
} // namespace vex::test
