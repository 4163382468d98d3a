// The lookup fields of the parameters editor: leaving a code looks it up by its member's kind
// (description only, checked description, checked movement type, auto text, layout), the
// button searches and writes the chosen code, and F3 searches only an open field.
#include "core/dialogs/tf_pesquisa_global.h"
#include "core/dialogs/tf_pesquisa_global5.h"
#include "parameters/campo_pesquisa.h"
#include "parameters/tf_parametros_materiais_detalhe.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_radio_group.h"
#include "platform/ui/db_text.h"
#include "tests/parameters/parametros_fixture.h"

#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace vex::test;
using vex::platform::Message;
using vex::platform::Variant;

namespace {

class CamposPesquisa : public ParametrosTeste {
protected:
    void SetUp() override
    {
        ParametrosTeste::SetUp();
        SuiteDatabase::Get().Admin().Exec(
            "INSERT INTO orbeq.auto_texto (id_auto_texto, id_processo_notificacao, nome) "
            "VALUES (2, 3, 'DE OUTRO PROCESSO') ON CONFLICT DO NOTHING");
        if (!F_PesquisaGlobal5)
            vex::platform::Application::Instance().CreateForm(F_PesquisaGlobal5);
        if (!F_PesquisaGlobal)
            vex::platform::Application::Instance().CreateForm(F_PesquisaGlobal);
        AbreLista();
        e = lista->Detalhe;
        e->FormShow();
        NovaLinhaValida(1);
    }

    // Leaves the field of a column; false when leaving was refused.
    bool Sai(const char *coluna)
    {
        try {
            e->CamposPesquisa.at(coluna)->Saida();
            return true;
        } catch (const vex::platform::EAbort &) {
            return false;
        }
    }

    QString Campo(const char *coluna)
    {
        return lista->Q_Parametros->FieldByName(coluna)->AsString();
    }

    TF_Parametros_Materiais_Detalhe *e = nullptr;
};

struct CasoSaida {
    const char *nome;
    const char *coluna;
    Variant codigo;
    const char *descricao; // the column expected to hold the description
    QString esperado;      // the description afterwards
    Message tipo;
    QString mensagem; // empty: none
    bool aceito;
};

// Leaving each kind of field, found, unknown, of the wrong kind and empty.
TEST_F(CamposPesquisa, LeavingLooksTheCodeUp)
{
    const QString mismatch = QStringLiteral(
        "É necessário informar um tipo de movimentação que a \"Classificação\" seja \"Devolução\" "
        "e a \"Operação\" de \"Saída\" !");
    const CasoSaida casos[] = {
        {"K1 found", "REQUISICAO_SAIDA", 4, "DESCRICAO_REQUISICAO", "SAÍDA POR BALANÇO",
         Message::Information, "", true},
        {"K1 unknown", "REQUISICAO_SAIDA", 77, "DESCRICAO_REQUISICAO", "", Message::Information, "",
         true},
        {"K1 exit balance with an entry type", "SAIDA_BALANCO", 3, "DESCRICAO_SAIDA", "",
         Message::Information, "", true},
        {"K1 exit balance with an exit type", "SAIDA_BALANCO", 4, "DESCRICAO_SAIDA",
         "SAÍDA POR BALANÇO", Message::Information, "", true},
        {"K3 found", "TIPO_MOV_DEVOLUCAO_ENTRADA", 6, "DESCRICAO_DEVOL_ENTRADA",
         "DEVOLUÇÃO DE NOTA DE ENTRADA", Message::Information, "", true},
        {"K3 mismatch", "TIPO_MOV_DEVOLUCAO_ENTRADA", 3, "DESCRICAO_DEVOL_ENTRADA", "",
         Message::Error, mismatch, false},
        {"K3 unknown", "TIPO_MOV_DEVOLUCAO_ENTRADA", 77, "DESCRICAO_DEVOL_ENTRADA", "",
         Message::Error, "É necessário informar um tipo de movimentação!", false},
        {"K3 unknown referenced note", "TIPO_MOV_NOTA_REFERENCIADA", 77, "DESC_TIPO_MOVIMENTO_REF",
         "", Message::Error,
         "É necessário informar um tipo de movimentação para Notas Referenciadas!", false},
        {"K3 referenced note", "TIPO_MOV_NOTA_REFERENCIADA", 12, "DESC_TIPO_MOVIMENTO_REF",
         "ENTRADA DE NOTA REFERENCIADA", Message::Information, "", true},
        {"K3 empty", "TIPO_MOV_DEVOLUCAO_ENTRADA", Variant(), "DESCRICAO_DEVOL_ENTRADA", "",
         Message::Information, "", true},
        {"K2 found", "CODIGO_EMPRESA_LOCAL_TIT", 2, "EMPRESA_LOCAL_TIT", "ALIMENTOS TESTE S.A.",
         Message::Information, "", true},
        {"K2 unknown", "CODIGO_EMPRESA_LOCAL_TIT", 9, "EMPRESA_LOCAL_TIT", "", Message::Warning,
         "ATENÇÃO! Empresa Local não encontrada. Por favor verifique.", false},
        {"K2 empty", "CODIGO_EMPRESA_LOCAL_TIT", Variant(), "EMPRESA_LOCAL_TIT", "",
         Message::Information, "", true},
        {"K2 with its condition", "ID_MOTIVO_INATIVAR_INCLUSAO", 3, "DESC_MOTIVO_INATIVAR_INCLUSAO",
         "", Message::Warning,
         "Atenção! Motivo Bloqueio Inclusão não localizado. Por favor verifique!", false},
        {"K2 agent found", "CODIGO_REPRESENTANTE_TIT", 1, "DESC_REPRESENTANTE_TIT", "AGENTE ATIVO",
         Message::Information, "", true},
        {"K2 inactive agent", "CODIGO_REPRESENTANTE_TIT", 2, "DESC_REPRESENTANTE_TIT",
         "AGENTE INATIVO", Message::Error,
         "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de "
         "Entidades! ",
         false},
        {"layout inactive", "ID_LAYOUT_ETQ_MATERIAL", 99, "DESCRICAO_LAYOUT_EXP", "",
         Message::Error, "O Layout (99) encontra-se inativo! Por favor, verifique! ", false},
        {"layout active", "ID_LAYOUT_ETQ_MATERIAL", 1, "DESCRICAO_LAYOUT_EXP", "ETIQUETA ATIVA",
         Message::Information, "", true},
        {"title kind with its key", "CODIGO_ESPECIE_TITULO_TIT", "XX", "DESC_ESPECIE_TITULO_TIT",
         "", Message::Warning, "ATENÇÃO! Espécie Título não encontrada. Por favor verifique.",
         false},
    };
    for (const CasoSaida &c : casos) {
        SCOPED_TRACE(c.nome);
        Define(c.descricao, Variant("ANTERIOR"));
        Define(c.coluna, c.codigo);
        if (!c.mensagem.isEmpty())
            dialogs->Expect(c.tipo, c.mensagem);
        EXPECT_EQ(Sai(c.coluna), c.aceito);
        dialogs->Verify();
        if (QString(c.nome) != "K3 empty" && QString(c.nome) != "K2 empty") {
            EXPECT_EQ(Campo(c.descricao), c.esperado);
        }
    }
}

// An empty checked field clears its description and its stored key; a browsed row is not
// looked up by the members that act only while it is edited.
TEST_F(CamposPesquisa, EmptyAndBrowsedRows)
{
    Define("CODIGO_ESPECIE_TITULO_TIT", Variant());
    Define("DESC_ESPECIE_TITULO_TIT", Variant("ANTERIOR"));
    Define("SEQUENCIAL_ESPECIE_TITULO_TIT", Variant(5));
    EXPECT_TRUE(Sai("CODIGO_ESPECIE_TITULO_TIT"));
    EXPECT_EQ(Campo("DESC_ESPECIE_TITULO_TIT"), "");
    EXPECT_EQ(Campo("SEQUENCIAL_ESPECIE_TITULO_TIT"), "");

    ASSERT_TRUE(Grava()) << erros.join(u'\n').toStdString();
    lista->Q_Parametros->Edit();
    Define("CODIGO_EMPRESA_LOCAL_TIT", Variant(9));
    lista->Q_Parametros->Post();                  // (no rule looks at it)
    EXPECT_TRUE(Sai("CODIGO_EMPRESA_LOCAL_TIT")); // browsing: no lookup, no message
    EXPECT_EQ(lista->Q_Parametros->State(), vex::platform::dsBrowse);
}

// Auto texts of process 2 only; the Processo Web one warns but lets the user leave.
TEST_F(CamposPesquisa, AutoTextsOfTheNotificationProcess)
{
    Define("ID_AUTO_TEXTO_COTACAO", Variant(1));
    EXPECT_TRUE(Sai("ID_AUTO_TEXTO_COTACAO"));
    EXPECT_EQ(e->DescricaoDaColuna("ID_AUTO_TEXTO_COTACAO")->text(), "AVISO DE COMPRAS");

    Define("ID_AUTO_TEXTO_COTACAO", Variant(2));
    dialogs->Expect(Message::Warning, "ATENÇÃO! Auto Texto não localizado. Por favor verifique.");
    EXPECT_FALSE(Sai("ID_AUTO_TEXTO_COTACAO"));
    EXPECT_EQ(e->DescricaoDaColuna("ID_AUTO_TEXTO_COTACAO")->text(), "");

    Define("ID_AUTO_TEXTO_PROCESSO_WEB", Variant(2));
    dialogs->Expect(Message::Warning, "ATENÇÃO! Auto Texto não localizado. Por favor verifique.");
    EXPECT_TRUE(Sai("ID_AUTO_TEXTO_PROCESSO_WEB"));
    EXPECT_EQ(e->TextoAutoTextoProcessoWeb(), "");
}

// The button writes the chosen code and leaves the field; a cancelled search changes nothing.
TEST_F(CamposPesquisa, ButtonWritesTheChosenCode)
{
    dialogs->ExpectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5 &f) {
        ASSERT_TRUE(f.Query->Locate("Código", Variant(6)));
        f.SetModalResult(vex::platform::mrOk);
    });
    e->BotaoDaColuna("TIPO_MOV_DEVOLUCAO_ENTRADA")->click();
    EXPECT_EQ(Campo("TIPO_MOV_DEVOLUCAO_ENTRADA"), "6");
    EXPECT_EQ(Campo("DESCRICAO_DEVOL_ENTRADA"), QStringLiteral("DEVOLUÇÃO DE NOTA DE ENTRADA"));

    dialogs->ExpectModal<TF_PesquisaGlobal5>(
        [](TF_PesquisaGlobal5 &f) { f.SetModalResult(vex::platform::mrCancel); });
    e->BotaoDaColuna("TIPO_MOV_DEVOLUCAO_ENTRADA")->click();
    EXPECT_EQ(Campo("TIPO_MOV_DEVOLUCAO_ENTRADA"), "6");
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

// F3 searches an open field; a field whose button is disabled or whose edit is read-only is not
// searched, whatever its guard.
TEST_F(CamposPesquisa, F3SearchesOnlyAnOpenField)
{
    e->show();
    e->PageControl1->setCurrentWidget(e->Aba("Tipo Movimentação Estoque"));
    e->DBEdit10->setFocus();
    dialogs->ExpectModal<TF_PesquisaGlobal5>(
        [](TF_PesquisaGlobal5 &f) { f.SetModalResult(vex::platform::mrCancel); });
    QTest::keyClick(e->DBEdit10, Qt::Key_F3);
    dialogs->Verify();

    e->BotaoDaColuna("TIPO_MOV_DEVOLUCAO_ENTRADA")->setEnabled(false);
    QTest::keyClick(e->DBEdit10, Qt::Key_F3); // no search: an unexpected one fails the test
    e->BotaoDaColuna("TIPO_MOV_DEVOLUCAO_ENTRADA")->setEnabled(true);
    e->DBEdit10->setReadOnly(true);
    QTest::keyClick(e->DBEdit10, Qt::Key_F3);
    e->DBEdit10->setReadOnly(false);
}

// A refused code keeps the focus in its edit.
TEST_F(CamposPesquisa, RefusedExitKeepsTheFocus)
{
    e->show();
    e->activateWindow();
    e->PageControl1->setCurrentWidget(e->Aba("Tipo Movimentação Estoque"));
    e->DBEdit10->setFocus();
    QApplication::processEvents();
    e->DBEdit10->selectAll();
    QTest::keyClicks(e->DBEdit10, "77");
    dialogs->Expect(Message::Error, "É necessário informar um tipo de movimentação!");
    e->DBEdit11->setFocus();
    QApplication::processEvents();
    dialogs->Verify();
    EXPECT_EQ(QApplication::focusWidget(), e->DBEdit10);
}

class CamposRessarcimento : public CamposPesquisa {
protected:
    void SetUp() override
    {
        SuiteDatabase::Get().Admin().Exec(R"(
INSERT INTO orbeq_fin.banco (codigo_banco, nome, sequencial_conta_corrente) VALUES
    (341, 'BANCO ITAU', 10), (237, 'BANCO BRADESCO', NULL) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_fin.conta_corrente (sequencial_conta_corrente, numero_conta, nome, codigo_banco) VALUES
    (10, '1234', 'CONTA PRINCIPAL', 341), (11, '5555', 'CONTA ITAU 5555', 341),
    (12, '5555', 'CONTA BRADESCO 5555', 237) ON CONFLICT DO NOTHING;
)");
        CamposPesquisa::SetUp();
    }
};

// A collection kind of type 'CO' opens the bank and account; another type clears and locks them;
// an unknown one is told, clears them, and lets the user go on.
TEST_F(CamposRessarcimento, CollectionKindOpensTheBank)
{
    Define("RESSARCIMENTO_AUTOMATICO", Variant("G"));
    Define("ID_ESPECIE_COBRANCA", Variant(1));
    EXPECT_TRUE(Sai("ID_ESPECIE_COBRANCA"));
    EXPECT_EQ(Campo("TIPO_ESPECIE_COBRANCA"), "CO");
    EXPECT_EQ(Campo("DESCRICAO_ESPECIE_COBRANCA"), "CARTEIRA");
    EXPECT_TRUE(e->Edt_CodigoBanco->isEnabled());
    EXPECT_FALSE(e->Edt_CodigoBanco->isReadOnly());
    EXPECT_TRUE(e->BotaoDaColuna("CODIGO_BANCO")->isEnabled());

    Define("CODIGO_BANCO", Variant(341));
    EXPECT_TRUE(Sai("CODIGO_BANCO"));
    Define("ID_ESPECIE_COBRANCA", Variant(2));
    EXPECT_TRUE(Sai("ID_ESPECIE_COBRANCA"));
    EXPECT_EQ(Campo("TIPO_ESPECIE_COBRANCA"), "CA");
    EXPECT_EQ(Campo("CODIGO_BANCO"), "");
    EXPECT_EQ(Campo("SEQUENCIAL_CONTA_CORRENTE"), "");
    EXPECT_FALSE(e->Edt_CodigoBanco->isEnabled());
    EXPECT_FALSE(e->BotaoDaColuna("NUMERO_CONTA_CORRENTE")->isEnabled());

    Define("ID_ESPECIE_COBRANCA", Variant(9));
    dialogs->Expect(Message::Error, "Espécie Cobrança informada não cadastrada!");
    EXPECT_TRUE(Sai("ID_ESPECIE_COBRANCA"));
    EXPECT_EQ(Campo("TIPO_ESPECIE_COBRANCA"), "");
    EXPECT_EQ(Campo("DESCRICAO_ESPECIE_COBRANCA"), "");
}

// A bank with a default account fills the account on every exit; one without clears it.
TEST_F(CamposRessarcimento, BankBringsItsDefaultAccount)
{
    Define("NUMERO_CONTA_CORRENTE", Variant("5555"));
    Define("SEQUENCIAL_CONTA_CORRENTE", Variant(11));
    Define("CODIGO_BANCO", Variant(341));
    EXPECT_TRUE(Sai("CODIGO_BANCO"));
    EXPECT_EQ(Campo("DESCRICAO_BANCO"), "BANCO ITAU");
    EXPECT_EQ(Campo("SEQUENCIAL_CONTA_CORRENTE"), "10");
    EXPECT_EQ(Campo("NUMERO_CONTA_CORRENTE"), "1234");
    EXPECT_EQ(Campo("DESCRICAO_CONTA_CORRENTE"), "CONTA PRINCIPAL");

    Define("CODIGO_BANCO", Variant(237));
    EXPECT_TRUE(Sai("CODIGO_BANCO"));
    EXPECT_EQ(Campo("SEQUENCIAL_CONTA_CORRENTE"), "");
    EXPECT_EQ(Campo("NUMERO_CONTA_CORRENTE"), "");

    Define("CODIGO_BANCO", Variant(999));
    dialogs->Expect(Message::Error, "Banco informado não cadastrado!");
    EXPECT_TRUE(Sai("CODIGO_BANCO"));
    EXPECT_EQ(Campo("DESCRICAO_BANCO"), "");
}

// An account number two banks share is taken under the row's bank.
TEST_F(CamposRessarcimento, AccountNumberUnderTheRowsBank)
{
    const struct {
        int banco;
        const char *conta;
    } casos[] = {{237, "12"}, {341, "11"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.banco);
        Define("CODIGO_BANCO", Variant(c.banco));
        Define("NUMERO_CONTA_CORRENTE", Variant("5555"));
        EXPECT_TRUE(Sai("NUMERO_CONTA_CORRENTE"));
        EXPECT_EQ(Campo("SEQUENCIAL_CONTA_CORRENTE"), c.conta);
    }
    Define("NUMERO_CONTA_CORRENTE", Variant("9999"));
    dialogs->Expect(Message::Error, "Conta Corrente informada não cadastrada!");
    EXPECT_TRUE(Sai("NUMERO_CONTA_CORRENTE"));
    EXPECT_EQ(Campo("SEQUENCIAL_CONTA_CORRENTE"), "");
    EXPECT_EQ(Campo("DESCRICAO_CONTA_CORRENTE"), "");
}

// The employee: a text that is no code and an unknown code are told alike; an inactive one is
// refused.
TEST_F(CamposRessarcimento, EmployeeOfAutomaticRequests)
{
    const QString inexistente = QStringLiteral("Funcionário Inexistente !");
    e->DBEUsuarioSolicitacaoAutomatica->setText("abc");
    dialogs->Expect(Message::Error, inexistente);
    EXPECT_TRUE(Sai("USUARIO_SOLICITACAO_AUTOMATICA"));
    Define("USUARIO_SOLICITACAO_AUTOMATICA", Variant(9));
    dialogs->Expect(Message::Error, inexistente);
    EXPECT_TRUE(Sai("USUARIO_SOLICITACAO_AUTOMATICA"));
    EXPECT_EQ(Campo("NOME_FUNCIONARIO_SOLIC_AUTOM"), "");
    Define("USUARIO_SOLICITACAO_AUTOMATICA", Variant(2));
    dialogs->Expect(Message::Error,
                    "Atenção! Esse Funcionário encontra-se inativado no Sistema. Verificar o "
                    "Cadastro de Entidades! ");
    EXPECT_FALSE(Sai("USUARIO_SOLICITACAO_AUTOMATICA"));
    Define("USUARIO_SOLICITACAO_AUTOMATICA", Variant(1));
    EXPECT_TRUE(Sai("USUARIO_SOLICITACAO_AUTOMATICA"));
    EXPECT_EQ(Campo("NOME_FUNCIONARIO_SOLIC_AUTOM"), "FUNCIONARIO ATIVO");

    // The search by name of the first-generation dialog.
    Define("USUARIO_SOLICITACAO_AUTOMATICA", Variant());
    dialogs->ExpectModal<TF_PesquisaGlobal>([](TF_PesquisaGlobal &f) {
        f.Word_Search->setText("FUNCIONARIO ATIVO");
        f.B_Pesquisa->click();
        ASSERT_EQ(f.Query->RecordCount(), 1);
        f.SetModalResult(vex::platform::mrOk);
    });
    e->BotaoDaColuna("USUARIO_SOLICITACAO_AUTOMATICA")->click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Campo("USUARIO_SOLICITACAO_AUTOMATICA"), "1");
}

// The current account's search lists the row's bank's accounts and writes the chosen one's id
// and number.
TEST_F(CamposRessarcimento, CurrentAccountSearchUnderTheBank)
{
    // The bank's fields are open under a reimbursement collected by a 'CO' kind.
    Define("TIPO_ESPECIE_COBRANCA", Variant("CO"));
    e->RdG_RessarcimentoAutomatico->Button(2)->click();
    Define("CODIGO_BANCO", Variant(237));
    dialogs->ExpectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5 &f) {
        ASSERT_EQ(f.Query->RecordCount(), 1);
        f.SetModalResult(vex::platform::mrOk);
    });
    e->BotaoDaColuna("NUMERO_CONTA_CORRENTE")->click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Campo("SEQUENCIAL_CONTA_CORRENTE"), "12");
    EXPECT_EQ(Campo("NUMERO_CONTA_CORRENTE"), "5555");
    EXPECT_EQ(Campo("DESCRICAO_CONTA_CORRENTE"), "CONTA BRADESCO 5555");
}

class CamposContas : public CamposPesquisa {
protected:
    void SetUp() override
    {
        SuiteDatabase::Get().Admin().Exec(R"(
INSERT INTO orbeq_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES
    (41, 'PRODUÇÃO', 1) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_fis.conta_contabil (codigo_conta_contabil, conta, descricao, codigo_empresa,
    possui_centro_custo, ativa, visivel_financeiro) VALUES
    (601, 4101, 'ADIANTAMENTO SEM OBJETOS', 1, 1, 1, 1),
    (602, 4102, 'ADIANTAMENTO UM OBJETO', 1, 1, 1, 1),
    (603, 4103, 'ADIANTAMENTO DOIS OBJETOS', 1, 1, 1, 1),
    (604, 4104, 'ADIANTAMENTO SEM CENTRO', 1, 0, 1, 1),
    (605, 4105, 'CONTA DA OUTRA EMPRESA', 2, 0, 1, 1) ON CONFLICT DO NOTHING;
INSERT INTO orbeq_ger.empenho (codigo_empenho, descricao) VALUES
    (4101, 'A'), (4102, 'B'), (4103, 'C'), (4104, 'D'), (4105, 'E') ON CONFLICT DO NOTHING;
INSERT INTO orbeq_fis.conta_contabil_objeto_custo VALUES
    (602, 40), (603, 40), (603, 41), (501, 40) ON CONFLICT DO NOTHING;
DELETE FROM orbeq.config_orbeq;
INSERT INTO orbeq.config_orbeq (plano_contas_unificado) VALUES (1);
)");
        CamposPesquisa::SetUp();
    }
    void TearDown() override
    {
        SuiteDatabase::Get().Admin().Exec("DELETE FROM orbeq.config_orbeq");
        CamposPesquisa::TearDown();
    }

    // The DIFAL title's fields, its cost object included, open under the switch and 'N'.
    void AbreTituloDifal()
    {
        Define("BUSCA_TIPO_IMPOSTO_DIFAL", Variant("N"));
        Define("GERAR_TITULO_PAGAR_DIFAL", Variant(1));
    }
};

// The advance's cost object follows its account: whether the account demands one is stored,
// one linked object is filled and locked, several leave it open, none demanded clears and locks.
TEST_F(CamposContas, CostObjectFollowsTheAdvanceAccount)
{
    const struct {
        int conta;
        const char *possui;
        const char *objeto;
        bool aberto;
    } casos[] = {
        {4104, "0", "", false},
        {4102, "1", "40", false},
        {4103, "1", "", true},
        {4101, "1", "", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.conta);
        Define("CODIGO_OBJETO_CUSTO_ADTO", Variant());
        Define("CONTA_CONTABIL_ADTO", Variant(c.conta));
        EXPECT_TRUE(Sai("CONTA_CONTABIL_ADTO"));
        EXPECT_EQ(Campo("POSSUI_CENTRO_CUSTO_ADTO"), c.possui);
        EXPECT_EQ(Campo("CODIGO_OBJETO_CUSTO_ADTO"), c.objeto);
        EXPECT_EQ(e->edtObjetoCustoAdto->isReadOnly(), !c.aberto);
        EXPECT_EQ(e->BotaoDaColuna("CODIGO_OBJETO_CUSTO_ADTO")->isEnabled(), c.aberto);
    }
    EXPECT_EQ(Campo("CODIGO_CONTA_CONTABIL_ADTO"), "601");
    EXPECT_EQ(Campo("DESC_CONTA_CONTABIL_ADTO"), "ADIANTAMENTO SEM OBJETOS");

    // With two links and none chosen, the row is refused before posting. The advance is the only
    // financial return while the user may not choose the defaults.
    Define("GERAR_OCORRENCIA", Variant(0));
    Define("GERA_ADIANTAMENTO_DEVOLUCAO", Variant(1));
    Define("CODIGO_EMPRESA_LOCAL_ADTO", Variant(1));
    Define("CODIGO_ESPECIE_ADTO", Variant("AD"));
    Define("CODIGO_TIPO_BAIXA_ADTO", Variant(1));
    Define("CONTA_CONTABIL_ADTO", Variant(4103));
    EXPECT_TRUE(Sai("CONTA_CONTABIL_ADTO"));
    dialogs->Expect(Message::Error, "Atenção! Ao marcar o campo Gerar Adiantamento deve ser "
                                    "preenchido o campo Objeto Custo. Verifique!");
    EXPECT_FALSE(Grava());

    Define("CONTA_CONTABIL_ADTO", Variant(9999));
    dialogs->Expect(Message::Warning,
                    "ATENÇÃO! Conta Contabil não encontrada. Por favor verifique.");
    EXPECT_FALSE(Sai("CONTA_CONTABIL_ADTO"));
    EXPECT_EQ(Campo("CODIGO_CONTA_CONTABIL_ADTO"), "");
}

// With the unified chart, the DIFAL cost object is one of the DIFAL account's objects when it is
// typed; the button's exit does not check it and the check is on again afterwards.
TEST_F(CamposContas, DifalCostObjectRestrictedByTheAccount)
{
    e->FormShow();
    AbreTituloDifal();
    ASSERT_EQ(e->plano_contas_unificado, 1);
    Define("CODIGO_CONTA_CONTABIL_DIFAL", Variant(3101));
    EXPECT_TRUE(Sai("CODIGO_CONTA_CONTABIL_DIFAL"));
    EXPECT_EQ(Campo("CONTA_CONTABIL_DIFAL"), "501");

    Define("CODIGO_OBJETO_CUSTO_DIFAL", Variant(41));
    dialogs->Expect(Message::Warning, "ATENÇÃO! Objeto de Custo não encontrado.");
    EXPECT_FALSE(Sai("CODIGO_OBJETO_CUSTO_DIFAL"));
    Define("CODIGO_OBJETO_CUSTO_DIFAL", Variant(40));
    EXPECT_TRUE(Sai("CODIGO_OBJETO_CUSTO_DIFAL"));
    EXPECT_EQ(Campo("DESCRICAO_OBJETO_CUSTO_DIFAL"), QStringLiteral("ADMINISTRAÇÃO"));

    dialogs->ExpectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5 &f) {
        EXPECT_EQ(f.Query->RecordCount(), 1); // only the account's object
        f.SetModalResult(vex::platform::mrOk);
    });
    e->BotaoDaColuna("CODIGO_OBJETO_CUSTO_DIFAL")->click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Campo("CODIGO_OBJETO_CUSTO_DIFAL"), "40");
    EXPECT_TRUE(e->ValidaObjetoCustoDaContaContabil);

    // Without the unified chart every active object goes.
    SuiteDatabase::Get().Admin().Exec("UPDATE orbeq.config_orbeq SET plano_contas_unificado = 0");
    e->FormShow();
    Define("CODIGO_OBJETO_CUSTO_DIFAL", Variant(41));
    EXPECT_TRUE(Sai("CODIGO_OBJETO_CUSTO_DIFAL"));
}

// Emptying the DIFAL supplier clears its name only.
TEST_F(CamposContas, EmptiedDifalSupplierKeepsTheAccount)
{
    SuiteDatabase::Get().Admin().Exec(
        "INSERT INTO orbeq_mat.fornecedor (codigo_fornecedor, razao_social) VALUES "
        "(1, 'FORNECEDOR DIFAL') ON CONFLICT DO NOTHING");
    Define("CODIGO_CONTA_CONTABIL_DIFAL", Variant(3101));
    EXPECT_TRUE(Sai("CODIGO_CONTA_CONTABIL_DIFAL"));
    Define("CODIGO_FORNECEDOR_DIFAL", Variant(1));
    EXPECT_TRUE(Sai("CODIGO_FORNECEDOR_DIFAL"));
    EXPECT_EQ(Campo("RAZAO_SOCIAL_FORNECEDOR_DIFAL"), "FORNECEDOR DIFAL");
    Define("CODIGO_FORNECEDOR_DIFAL", Variant());
    EXPECT_TRUE(Sai("CODIGO_FORNECEDOR_DIFAL"));
    EXPECT_EQ(Campo("RAZAO_SOCIAL_FORNECEDOR_DIFAL"), "");
    EXPECT_EQ(Campo("CODIGO_CONTA_CONTABIL_DIFAL"), "3101");
    EXPECT_EQ(Campo("CONTA_CONTABIL_DIFAL"), "501");
    Define("CODIGO_FORNECEDOR_DIFAL", Variant(77));
    dialogs->Expect(Message::Warning, "ATENÇÃO! Fornecedor não encontrado.");
    EXPECT_FALSE(Sai("CODIGO_FORNECEDOR_DIFAL"));
}

// The title account is one of the session's company, the order advance's one of the row's.
TEST_F(CamposContas, AccountsOfTheirCompany)
{
    const QString naoEncontrada =
        QStringLiteral("ATENÇÃO! Conta Contabil não encontrada. Por favor verifique.");
    Define("CONTA_CONTABIL_TIT", Variant(4105));
    dialogs->Expect(Message::Warning, naoEncontrada);
    EXPECT_FALSE(Sai("CONTA_CONTABIL_TIT"));
    Define("CONTA_CONTABIL_TIT", Variant(4104));
    EXPECT_TRUE(Sai("CONTA_CONTABIL_TIT"));
    EXPECT_EQ(Campo("CODIGO_CONTA_CONTABIL_TIT"), "604");

    Define("CONTA_ADTO_OC", Variant(4105));
    dialogs->Expect(Message::Warning, naoEncontrada);
    EXPECT_FALSE(Sai("CONTA_ADTO_OC"));
    Define("CODIGO_EMPRESA", Variant(2));
    EXPECT_TRUE(Sai("CONTA_ADTO_OC"));
    EXPECT_EQ(Campo("CONTA_CONTABIL_ADTO_OC"), "605");
}

// The DIFAL cost object's check is on again after the button's exit refused the object.
TEST_F(CamposContas, DifalSwitchOnAgainAfterARefusal)
{
    e->FormShow();
    AbreTituloDifal();
    Define("CODIGO_CONTA_CONTABIL_DIFAL", Variant(3101));
    EXPECT_TRUE(Sai("CODIGO_CONTA_CONTABIL_DIFAL"));
    dialogs->ExpectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5 &f) {
        // The object stops being active while the user chooses it.
        SuiteDatabase::Get().Admin().Exec(
            "UPDATE orbeq_ger.objeto_custo SET ativo = 0 WHERE codigo_objeto_custo = 40");
        f.SetModalResult(vex::platform::mrOk);
    });
    dialogs->Expect(Message::Warning, "Objeto de Custo não esta Ativo!!");
    e->BotaoDaColuna("CODIGO_OBJETO_CUSTO_DIFAL")->click();
    SuiteDatabase::Get().Admin().Exec(
        "UPDATE orbeq_ger.objeto_custo SET ativo = 1 WHERE codigo_objeto_custo = 40");
    dialogs->Verify();
    EXPECT_TRUE(e->ValidaObjetoCustoDaContaContabil);
}

} // namespace
