// Sending marked direct orders on the test cluster through the scripted dialogs: the suppliers'
// rows and ticks, e-mailed orders queued with their PDF and marked, the refusals of the e-mail
// step, the size limit, a failing mark, and printed orders marked only once printed.
#include "core_xe/reports/tcf_preview_xe.h"
#include "directorder/ordem/tf_ordem_compra_direta.h"
#include "directorder/ordem/tf_ordem_compra_direta_enviar.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/print_job.h"
#include "tests/directorder/ordem_compra_direta_fixture.h"

#include <QDate>
#include <QPrinter>
#include <QTemporaryDir>
#include <QComboBox>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vex::platform;
using vex::test::OrdemCompraDiretaTeste;
using Envio = TF_OrdemCompraDiretaEnviar;

namespace {

const QString Pergunta = "Deseja enviar o E-Mail para todos os fornecedores selecionados ?";

class EnvioOrdemTest : public OrdemCompraDiretaTeste {
protected:
    static void SetUpTestSuite()
    {
        OrdemCompraDiretaTeste::SetUpTestSuite();
        Admin(R"(
INSERT INTO orbeq_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (710, 710, 'ACOS DO SUL'),
    (720, 720, 'PARAFUSOS NORTE') ON CONFLICT DO NOTHING;
UPDATE orbeq_mat.fornecedor SET id_entidade = 710 WHERE codigo_fornecedor = 10;
UPDATE orbeq_mat.fornecedor SET id_entidade = 720 WHERE codigo_fornecedor = 20;
INSERT INTO orbeq.processo_notificacao (id_processo_notificacao, descricao, remetente_default) VALUES
    (2, 'COMPRAS', 'compras@metalurgica.example') ON CONFLICT DO NOTHING;
INSERT INTO orbeq.auto_texto (id_auto_texto, id_processo_notificacao, nome, assunto, mensagem) VALUES
    (7, 2, 'ORDEM', 'Ordem <NUMERO_ORDEM_COMPRA>', 'Segue <LISTA_ANEXO> para <RAZAO_SOCIAL_FORNECEDOR>')
    ON CONFLICT DO NOTHING;
SELECT 1)");
    }
    void SetUp() override
    {
        OrdemCompraDiretaTeste::SetUp();
        DadosEnvio();
    }
    // Addresses, sender, auto text and size limit as every case starts from.
    static void DadosEnvio()
    {
        Admin(R"(
DELETE FROM orbeq.notificacao;
DELETE FROM orbeq_ven.entidade_email WHERE id_entidade IN (710, 720);
INSERT INTO orbeq_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) VALUES
    (7101, 710, 'CP', 'compras@acos.example'), (7102, 710, 'FI', 'financeiro@acos.example'),
    (7103, 710, 'CP', 'pedidos@acos.example');
UPDATE orbeq_mat.fornecedor SET forma_envio_cotacao = 'E';
INSERT INTO orbeq_mat.parametro_materiais (id_parametro_materiais, codigo_empresa) VALUES (1, 1)
    ON CONFLICT (codigo_empresa) DO NOTHING;
UPDATE orbeq_mat.parametro_materiais SET id_auto_texto_ordem_compra = 7, tamanho_maximo_anexo = 5,
    ativa_validacao_pagamento_oc = 0 WHERE codigo_empresa = 1;
UPDATE orbeq.processo_notificacao SET remetente_default = 'compras@metalurgica.example';
SELECT 1)");
    }
    // An approved order of company 1 of supplier 10 with one approved item.
    static void Ordem(int numero, int enviada = 0, int fornecedor = 10)
    {
        InsereOrdem(numero, "'S'", 0, enviada, "trunc(sysdate()) + 7", 100);
        Admin("UPDATE orbeq_mat.item_compra SET aprovado = 1 WHERE numero_ordem_compra = " + std::to_string(numero) +
              "; UPDATE orbeq_mat.ordem_compra SET codigo_fornecedor = " + std::to_string(fornecedor) +
              " WHERE numero_ordem_compra = " + std::to_string(numero) + "; SELECT 1");
    }
    // Opens the list, marks the orders and presses "En&viar O.C.", driving the screen.
    void Envia(std::initializer_list<int> numeros, const std::function<void(Envio &)> &passo)
    {
        AbreLista();
        for (int numero : numeros) {
            VaiPara(numero);
            lista->defineMarca(1);
        }
        dialogs->ExpectModal<Envio>([&](Envio &f) {
            passo(f);
            f.B_Sair->click();
        });
        lista->btnEnviarOrdemCompra->click();
    }
    static std::string Enviadas()
    {
        return Admin("SELECT coalesce(string_agg(numero_ordem_compra || ':' || enviada || ':' || "
                     "coalesce(CAST(data_envio = trunc(sysdate()) AS text), '-'), ',' ORDER BY numero_ordem_compra), '') "
                     "FROM orbeq_mat.ordem_compra");
    }
    static std::string Ano() { return std::to_string(QDate::currentDate().year()); }
};

// A supplier with one sent and one unsent order comes ticked; only the unsent one is e-mailed,
// with the key of year and number, the 'CP' addresses, the tags replaced and the PDF attached.
TEST_F(EnvioOrdemTest, EmailsTheUnsentOrdersWithTheirPdf)
{
    Ordem(701);
    Ordem(702, 1);
    Envia({701, 702}, [&](Envio &f) {
        ASSERT_EQ(f.Q_FornecedorGrid->RecordCount(), 1);
        EXPECT_EQ(f.Q_FornecedorGrid->FieldByName("FORMA_ENVIO")->AsString(), "E-Mail");
        EXPECT_EQ(f.Q_FornecedorGrid->FieldByName("ENVIAR_ORDEM")->AsString(), "1");
        EXPECT_EQ(f.cmbRemetente->currentText(), "compras@metalurgica.example");
        dialogs->Expect(Message::Confirmation, Pergunta).Answer(mrYes);
        f.b_Enviar->click();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(Admin("SELECT string_agg(chave || '|' || destinatario || '|' || remetente || '|' || assunto || '|' || "
                    "tabela, ',') FROM orbeq.notificacao"),
              Ano() + "701|compras@acos.example;pedidos@acos.example|compras@metalurgica.example|Ordem " + Ano() +
                  "/701|ORBEQ_MAT.ORDEM_COMPRA");
    EXPECT_EQ(Admin("SELECT nome_arquivo || '|' || (substr(anexo, 1, 4) = '%PDF'::bytea) FROM orbeq.notificacao_anexo"),
              "ORDEM_COMPRA.PDF|true");
    EXPECT_EQ(Enviadas(), "701:1:true,702:1:-");
}

// "Se&lecionar Todos" ticks the sent order too; answering No queues and marks nothing.
TEST_F(EnvioOrdemTest, SelectAllAndAnsweringNo)
{
    Ordem(711, 1);
    Ordem(712, 1);
    Envia({711, 712}, [&](Envio &f) {
        EXPECT_EQ(f.Q_FornecedorGrid->FieldByName("ENVIAR_ORDEM")->AsString(), "0");
        dialogs->Expect(Message::Error, "É necessário informar o(s) fornecedor(es) que deseja enviar a ordem de compra !");
        f.b_Enviar->click();
        f.b_SelecionarTodos->click();
        EXPECT_EQ(f.Q_FornecedorGrid->FieldByName("ENVIAR_ORDEM")->AsString(), "1");
        dialogs->Expect(Message::Confirmation, Pergunta).Answer(mrNo);
        f.b_Enviar->click();
        EXPECT_EQ(vex::test::ValorXE("SELECT count(*) FROM orbeq.clausula_in WHERE chave = 2"), "2");
    });
    EXPECT_EQ(Admin("SELECT count(*) FROM orbeq.notificacao"), "0");
    EXPECT_EQ(Admin("SELECT string_agg(CAST(data_envio IS NULL AS text), ',') FROM orbeq_mat.ordem_compra"), "true,true");
}

// The refusals of the e-mail step, each ending the run with nothing queued or marked.
TEST_F(EnvioOrdemTest, RefusalsOfTheEmailStep)
{
    Ordem(721);
    const struct {
        const char *rotulo;
        const char *prepara;
        Message tipo;
        QString texto;
    } casos[] = {
        {"no sender", "UPDATE orbeq.processo_notificacao SET remetente_default = ' '", Message::Error,
         "ATENÇÃO! O Remetente não foi informado no cadastro de Processo notificação. Por favor verifique."},
        {"no auto text", "UPDATE orbeq_mat.parametro_materiais SET id_auto_texto_ordem_compra = NULL", Message::Error,
         "ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra, aba Compras nos Parâmetros Materiais. "
         "Por favor verifique."},
        {"no parameters row", "DELETE FROM orbeq_mat.parametro_materiais", Message::Warning,
         "ATENÇÃO: Não existe dados para o Envio do email. Por favor verifique os parâmetros no Cadastro de Empresa."},
        {"no purchasing address", "DELETE FROM orbeq_ven.entidade_email WHERE tipo_mail = 'CP'", Message::Warning,
         "ATENÇÃO: O Fornecedor ACOS DO SUL LTDA não possui e-mail de Compras cadastrado. A Ordem de Compra " +
             QString::fromStdString(Ano()) + "/721 não foi enviada."},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        DadosEnvio();
        Admin(std::string(caso.prepara) + "; SELECT 1");
        if (lista)
            lista->Free();
        lista = nullptr;
        Envia({721}, [&](Envio &f) {
            dialogs->Expect(Message::Confirmation, Pergunta).Answer(mrYes);
            dialogs->Expect(caso.tipo, caso.texto);
            f.b_Enviar->click();
        });
        EXPECT_EQ(Admin("SELECT count(*) FROM orbeq.notificacao"), "0");
        EXPECT_EQ(Enviadas(), "721:0:-");
    }
}

// A size limit of 0 refuses every PDF with the warning naming "0 Mb"; the e-mail is queued
// without it and the order marked.
TEST_F(EnvioOrdemTest, SizeLimitZeroQueuesWithoutTheFile)
{
    Ordem(731);
    Admin("UPDATE orbeq_mat.parametro_materiais SET tamanho_maximo_anexo = NULL RETURNING 1");
    Envia({731}, [&](Envio &f) {
        dialogs->Expect(Message::Confirmation, Pergunta).Answer(mrYes);
        dialogs->Expect(Message::Warning, "ATENÇÃO: Cada arquivo anexado deverá ter no máximo 0 Mb.\rOs Arquivos "
                                          "abaixo não serão anexados.\rArquivo: ORDEM_COMPRA.PDF Ordem Compra: 731");
        f.b_Enviar->click();
    });
    EXPECT_EQ(Admin("SELECT count(*) FROM orbeq.notificacao"), "1");
    EXPECT_EQ(Admin("SELECT count(*) FROM orbeq.notificacao_anexo"), "0");
    EXPECT_EQ(Enviadas(), "731:1:true");
}

// The mark of the second of three orders fails: its e-mail is not queued and it stays unsent;
// the other two are queued and marked.
TEST_F(EnvioOrdemTest, AFailingMarkLeavesThatOrderUnqueued)
{
    Ordem(741);
    Ordem(742);
    Ordem(743);
    auto &admin = vex::test::SuiteDatabase::Get().Admin();
    admin.Exec(R"(
CREATE OR REPLACE FUNCTION public.falha_marca_742() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.numero_ordem_compra = 742 AND NEW.enviada = 1 THEN RAISE EXCEPTION 'marca recusada'; END IF;
    RETURN NEW;
END $$;
CREATE TRIGGER falha_marca_742 BEFORE UPDATE ON orbeq_mat.ordem_compra
    FOR EACH ROW EXECUTE FUNCTION public.falha_marca_742();
)");
    Envia({741, 742, 743}, [&](Envio &f) {
        dialogs->Expect(Message::Confirmation, Pergunta).Answer(mrYes);
        dialogs->Expect(Message::Error, "ATENÇÃO: Erro ao gerar a notificação de email. Por favor tente novamente.");
        f.b_Enviar->click();
    });
    admin.Exec("DROP TRIGGER falha_marca_742 ON orbeq_mat.ordem_compra");
    EXPECT_EQ(Admin("SELECT string_agg(chave, ',' ORDER BY chave) FROM orbeq.notificacao"),
              Ano() + "741," + Ano() + "743");
    EXPECT_EQ(Enviadas(), "741:1:true,742:0:-,743:1:true");
}

// An order without approved items has no page: it is neither e-mailed nor marked.
TEST_F(EnvioOrdemTest, AnOrderWithoutApprovedItemsIsNotSent)
{
    Ordem(761);
    Admin("UPDATE orbeq_mat.item_compra SET aprovado = NULL WHERE numero_ordem_compra = 761 RETURNING 1");
    Envia({761}, [&](Envio &f) {
        dialogs->Expect(Message::Confirmation, Pergunta).Answer(mrYes);
        f.b_Enviar->click();
    });
    EXPECT_EQ(Admin("SELECT count(*) FROM orbeq.notificacao"), "0");
    EXPECT_EQ(Enviadas(), "761:0:-");
}

// Printed orders: a closed preview marks nothing; printed from the preview, they are marked with
// today's date without time, and the list shows them waiting for receipt.
TEST_F(EnvioOrdemTest, PrintedOrdersAreMarkedOncePrinted)
{
    Ordem(751);
    Admin("UPDATE orbeq_mat.fornecedor SET forma_envio_cotacao = 'F' WHERE codigo_fornecedor = 10 RETURNING 1");
    Envia({751}, [&](Envio &f) {
        EXPECT_EQ(f.Q_FornecedorGrid->FieldByName("FORMA_ENVIO")->AsString(), "Impresso");
        dialogs->ExpectModal<TCF_PreviewXE>([](TCF_PreviewXE &p) { p.B_Sair->click(); });
        f.b_Enviar->click();
    });
    EXPECT_EQ(Enviadas(), "751:0:-");

    QTemporaryDir pasta;
    PrinterFactory anterior = InstallPrinterFactory([&](const PrintRequest &) {
        auto printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pasta.filePath("ordem.pdf"));
        return printer;
    });
    lista->Free();
    lista = nullptr;
    Envia({751}, [&](Envio &f) {
        dialogs->ExpectModal<TCF_PreviewXE>([&](TCF_PreviewXE &p) {
            dialogs->ExpectPrint();
            p.NumEdit1Enter();
            p.B_Imprime->click();
            p.B_Sair->click();
        });
        f.b_Enviar->click();
    });
    InstallPrinterFactory(anterior);
    EXPECT_EQ(Enviadas(), "751:1:true");
    VaiPara(751);
    EXPECT_EQ(lista->MainTable->FieldByName("SITUACAO_COMPRA")->AsString(), "Aguardando Recebimento");
}

} // namespace
